/*
 * Indexes the client table by the ID in column 1, using open addressing with linear probing. The
 * constructor stores each row number in the slot that posicao finds, nome probes the same way and
 * returns column 3, and porCarga puts off building until its first call.
 */
#include "publishing/NomesClientes.h"

#include <QHashFunctions>

#include <memory>
#include <optional>

namespace zv::publishing {

NomesClientes::NomesClientes(const Tabela& clientes)
    : m_clientes(clientes)
{
    size_t tamanho = 16;
    // The table keeps at least twice as many slots as rows, so probing always meets an empty slot.
    // For 20 rows the size grows 16, 32, 64, and the mask is 63.
    while (tamanho < size_t(clientes.size()) * 2)
        tamanho *= 2;
    m_linhas.assign(tamanho, -1);
    m_mascara = tamanho - 1;
    for (qsizetype i = 0; i < clientes.size(); ++i) {
        const QStringView id = idDaLinha(clientes[i]);
        if (id.isEmpty())
            continue;
        qint32& linha = m_linhas[posicao(id)];
        if (linha < 0)
            linha = qint32(i);
    }
}

QStringView NomesClientes::idDaLinha(const QStringList& linha)
{
    return linha.size() > 1 ? QStringView(linha[1]) : QStringView();
}

size_t NomesClientes::posicao(QStringView id) const
{
    size_t p = qHash(id, size_t(0)) & m_mascara;
    while (m_linhas[p] >= 0 && idDaLinha(m_clientes[m_linhas[p]]) != id)
        p = (p + 1) & m_mascara;
    return p;
}

QString NomesClientes::nome(const QString& id) const
{
    if (id.isEmpty())
        return {};
    const qint32 linha = m_linhas[posicao(id)];
    return linha < 0 ? QString() : m_clientes[linha].value(3);
}

std::function<QString(const QString& id)> NomesClientes::porCarga(const Tabela& clientes)
{
    auto indice = std::make_shared<std::optional<NomesClientes>>();
    // Every copy of the function shares one index through this pointer.
    return [&clientes, indice](const QString& id) {
        if (!*indice)
            indice->emplace(clientes);
        return (*indice)->nome(id);
    };
}

} // namespace zv::publishing
