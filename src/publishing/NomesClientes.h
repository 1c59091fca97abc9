#pragma once
#include "publishing/ListasReferencia.h"

#include <QString>

#include <functional>
#include <vector>

namespace zv::publishing {

// The names of the client table by client ID, looked up in constant time.
// Built once from the table (columns 1 and 3: ID and name), which it reads
// in place and which must outlive it; the first client of an ID wins and
// rows without an ID are left out.
class NomesClientes {
public:
    explicit NomesClientes(const Tabela& clientes);

    // The name of the first client whose ID is `id`; empty when none.
    QString nome(const QString& id) const;

    // The lookup of one queue load: built from `clientes` at its first use,
    // so after the load's synchronisation. The table must outlive it.
    static std::function<QString(const QString& id)> porCarga(const Tabela& clientes);

private:
    static QStringView idDaLinha(const QStringList& linha);
    // The slot of `id`: the one holding its row, or the empty one where it would go.
    size_t posicao(QStringView id) const;

    const Tabela& m_clientes;
    // Row numbers in an open-addressed array of a power-of-two size, -1 for
    // an empty slot: one allocation for the whole index, not one per client.
    std::vector<qint32> m_linhas;
    size_t m_mascara = 0;
};

} // namespace zv::publishing
