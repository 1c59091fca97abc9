#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zv::publishing {

class classEnviar;

// The queue as a table: one row of eleven texts per queued document, in
// file order, and one empty row after the last.
using TabelaFila = QList<QStringList>;

// The local store of documents waiting to be published: the index file
// "zvmf.rlx" (Windows-1252, one CR LF line per document) in the queue
// folder, and a private copy of each document in its files folder, named
// file001, file002 ... Loading never writes; a record leaves the queue only
// through Remover, which rewrites the index whole.
class FilaEnvio {
public:
    static constexpr int kMaiorCopia = 999;
    static inline const QString kIndice = QStringLiteral("zvmf.rlx");

    // The queue folder and its copies folder (created on demand).
    FilaEnvio(QString pastaFila, QString pastaCopias);

    QString arquivoIndice() const;
    const QString& pastaCopias() const { return m_copias; }

    struct Documento {
        const classEnviar& enviar; // validated record, read through its getters
        QString titulo;            // the environment's title and type
        QString tipo;
    };

    // Queues every non-empty entry of arquivos under the record's metadata.
    // arquivo follows each entry as it is queued. On failure mensagem holds
    // the reason; records written for earlier entries stay.
    bool Enfileirar(const Documento& documento, const QStringList& arquivos, QString& arquivo, QString& mensagem) const;

    struct Carga {
        TabelaFila tabela; // empty on failure
        bool erro = false; // missing index file, unreadable file, failed synchronisation
        QString mensagem;  // the reason of a failure
        QString aviso;     // damaged lines left out of an otherwise loaded queue
    };
    using Sincronizacao = std::function<bool()>;
    using NomeCliente = std::function<QString(const QString& id)>;

    // Loads the whole queue. The reference lists are synchronised first when
    // there is at least one record; a record's companies field is shown as
    // its client's name, or "(n)Empresas" for several companies.
    Carga CarregaFila(const Sincronizacao& sincroniza, const NomeCliente& nomeCliente) const;

    // The records as they stand in the index (companies as IDs, nothing
    // synchronised), in file order. erro: the index is missing or unreadable.
    // A damaged line is left out and its number (from 1) listed.
    struct Leitura {
        TabelaFila registros;
        QList<int> danificadas;
        bool erro = false;
    };
    Leitura LeRegistros() const;

    // The path of a queued copy by its name ("file007"); empty for a name
    // that is no copy name.
    QString caminhoCopia(const QString& copia) const;

    // Takes the record whose copy is `copia` out of the queue and deletes
    // the copy. The index is replaced whole and atomically (a crash leaves
    // the old or the new index), the other lines keep their bytes and their
    // order. A missing or damaged index, or a record that is not there, is
    // refused with the reason in mensagem and nothing is changed.
    bool Remover(const QString& copia, QString& mensagem) const;

    // Title of a queued document: title.type, the title alone, or the
    // file's own name when there is no title.
    static QString tituloDoDocumento(const QString& titulo, const QString& tipo, const QString& arquivo);

private:
    void preparaPastas() const;
    int proximaCopia() const;
    QString campoEmpresas(const QString& campo, const NomeCliente& nomeCliente) const;

    QString m_fila;
    QString m_copias;
};

} // namespace zv::publishing
