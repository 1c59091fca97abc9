/*
 * Turns a queued-document record (a QStringList indexed by RegistroFila::Campo) into the display
 * text of one row of the queue table, and supplies that table's column layout. celulas builds the
 * row by passing raw fields through the text formatters. Column widths come from a saved setting
 * when it holds a positive number of twips, and otherwise from kLayout. Dates, currency and type
 * names fall back to kSemData or to the raw field when a value does not parse.
 */
#include "windows/ApresentacaoFila.h"

#include "core/Settings.h"
#include "platform/Conversions.h"
#include "platform/Regional.h"
#include "publishing/RegistroFila.h"
#include "publishing/TipoDocumento.h"
#include "transport/RespostaPortal.h"

namespace zv::windows::ApresentacaoFila {

namespace {

using publishing::RegistroFila::Campo;

constexpr Qt::Alignment kCentro = Qt::AlignCenter;
constexpr Qt::Alignment kEsquerda = Qt::AlignLeft | Qt::AlignVCenter;

// One entry per column, in the order celulas fills its cells: header, default width in twips and
// alignment. The column at index 9 has no header and zero width, and celulas never fills it or
// column 0.
const Coluna kLayout[kColunas] = {
    {QStringLiteral("."), 200, kCentro},
    {QStringLiteral("Tipo"), 850, kCentro},
    {QStringLiteral("Empresa"), 2000, kEsquerda},
    {QStringLiteral("Titulo"), 1500, kCentro},
    {QStringLiteral("Descrição"), 2400, kEsquerda},
    {QStringLiteral("Ativação"), 1300, kCentro},
    {QStringLiteral("Expiração"), 1300, kCentro},
    {QStringLiteral("Vencimento"), 1300, kCentro},
    {QStringLiteral("Valor"), 1300, kCentro},
    {QString(), 0, kEsquerda},
    {QStringLiteral("Aviso"), 400, kCentro},
};

using transport::kSemData;

bool pagamento(const QStringList& registro)
{
    // Only a Tipo field that trims to "0" counts, so " 0 " matches and "00" does not.
    return registro.value(Campo::Tipo).trimmed() == QLatin1String("0");
}

} // namespace

const Coluna& coluna(int c)
{
    // c is not range-checked here and must lie in 0..kColunas-1.
    return kLayout[c];
}

namespace {
int larguraDaConfiguracao(int c)
{
    const QString valor = core::Settings::read(core::Chave::mEnvio::coluna(c));
    bool ok = false;
    const int twips = valor.trimmed().toInt(&ok);
    // A missing, non-numeric, zero or negative setting gives 0, which callers read as no saved
    // width; "1800" gives 1800 and "abc" gives 0.
    return ok && twips > 0 ? twips : 0;
}
} // namespace

bool larguraGuardada(int c)
{
    return larguraDaConfiguracao(c) > 0;
}

int larguraTwips(int c)
{
    const int guardada = larguraDaConfiguracao(c);
    return guardada > 0 ? guardada : kLayout[c].larguraTwips;
}

QString nomeDoTipo(const QString& codigo)
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    // A non-numeric or unknown code is shown exactly as given, so a bad code still appears in the
    // table.
    return ok && publishing::tipoValido(n) ? publishing::nomeTipo(n) : codigo;
}

QString textoData(const QString& campo)
{
    const auto momento = platform::Regional::parseDateTime(campo);
    return momento ? platform::Regional::generalDate(*momento) : kSemData;
}

QString textoValor(const QString& campo)
{
    try {
        return platform::Regional::currency(platform::toDouble(campo));
    } catch (...) {
        return campo;
    }
}

QString textoAviso(const QString& observacao)
{
    return observacao.trimmed().isEmpty() ? QStringLiteral("NÃO") : QStringLiteral("SIM");
}

QString textoObservacao(const QString& campo)
{
    QString texto = campo;
    // replace works on the local copy, so the caller's string is untouched.
    return texto.replace(transport::Delimitador::QuebraLinha, QStringLiteral("\n"));
}

QStringList celulas(const QStringList& registro)
{
    // Starts with kColunas empty strings, so cells 0 and 9, which are never assigned, stay empty.
    QStringList c(kColunas);
    c[1] = nomeDoTipo(registro.value(Campo::Tipo));
    c[2] = registro.value(Campo::Empresas);
    c[3] = registro.value(Campo::Titulo);
    c[4] = registro.value(Campo::Descricao);
    c[5] = textoData(registro.value(Campo::Ativacao));
    c[6] = textoData(registro.value(Campo::Expiracao));
    // The payment columns only mean something for a payment document.
    c[7] = pagamento(registro) ? textoData(registro.value(Campo::Vencimento)) : kSemData;
    c[8] = pagamento(registro) ? textoValor(registro.value(Campo::Valor)) : kSemData;
    c[10] = textoAviso(registro.value(Campo::Observacao));
    return c;
}

} // namespace zv::windows::ApresentacaoFila
