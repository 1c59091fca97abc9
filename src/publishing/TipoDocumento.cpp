/*
 * Maps the three document type codes 0 to 2 to their display names and wire letters through one
 * table indexed by code, and maps a letter back to its code. Every lookup by code goes through
 * tipoValido before it indexes the table.
 */
#include "publishing/TipoDocumento.h"

namespace zv::publishing {

namespace {
struct Tipo {
    const char16_t* nome;
    const char16_t* letra;
};
constexpr Tipo kTipos[] = {{u"Pagamento", u"P"}, {u"Relatório", u"R"}, {u"Diversos", u"D"}};
} // namespace

bool tipoValido(int codigo)
{
    return codigo >= 0 && codigo <= 2;
}

QString nomeTipo(int codigo)
{
    return tipoValido(codigo) ? QString::fromUtf16(kTipos[codigo].nome) : QString();
}

QString letraTipo(int codigo)
{
    return tipoValido(codigo) ? QString::fromUtf16(kTipos[codigo].letra) : QString();
}

int codigoDaLetra(const QString& letra)
{
    // A linear search over the three entries, so "P" gives 0 and "X" falls through to -1.
    for (int i = 0; i < 3; ++i)
        if (letra == QString::fromUtf16(kTipos[i].letra))
            return i;
    return -1;
}

} // namespace zv::publishing
