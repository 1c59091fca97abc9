/*
 * Photographs the sending window with a queue of three documents. filaDeTres logs in at the demo
 * portal, synchronises the office's lists, takes up to two client IDs and calls enfileira once per
 * document. enfileira writes a tiny PDF, fills the environment's Enviar order between Try and
 * Catch, queues the file and deletes it. The plain shot builds no queue of its own, so it depends
 * on running after the toolbar shot.
 */
#include "Shots.h"

#include "core/Globals.h"
#include "core/classAmbiente.h"
#include "windows/frmMEnvio.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace zv::tools {

namespace {

// One document to queue: tipo is 0, 1 or 2 here, and vencimento is in dd/MM/yyyy, empty when there
// is none.
struct Documento {
    QString nome;
    qint16 tipo;
    QString descricao;
    QString vencimento;
    double valor;
};

// Queues one document for some of the office's client companies, as a
// sender would, from a small PDF in the program's throw-away data folder.
void enfileira(const Documento& d, const QList<qint32>& clientes)
{
    core::classAmbiente& a = core::ambienteAtual();
    const QString pasta = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/documentos");
    QDir().mkpath(pasta);
    const QString arquivo = pasta + QLatin1Char('/') + d.nome;
    QFile f(arquivo);
    // If the file cannot be opened, nothing is written, and queueing still goes on.
    if (f.open(QIODevice::WriteOnly))
        f.write("%PDF-1.4\n%%EOF\n");
    f.close();
    a.Enviar.Try();
    for (qint32 c : clientes)
        a.Enviar.AddCliente(c);
    a.Enviar.setTipoArquivo(d.tipo);
    a.Enviar.setDescricao(d.descricao);
    a.Enviar.setAtivacao(QString());
    a.Enviar.setExpiracao(QString());
    a.Enviar.setVencimento(d.vencimento);
    a.Enviar.setValor(d.valor);
    a.Enviar.setObservacao(QString());
    a.pasta = QStringLiteral("Fiscal");
    a.Enviar.Validar(d.nome, a.pasta, a.ControleValidacao);
    QString motivo;
    // A validation reason is only printed; the document is queued anyway.
    if (a.Enviar.Catch(motivo))
        std::fprintf(stderr, "%s: %s\n", qPrintable(d.nome), qPrintable(motivo));
    QString titulo;
    a.setTitulo(titulo);
    a.LimpaListaArquivos();
    a.AddListaArquivos(arquivo);
    if (!a.Enfileirar())
        std::fprintf(stderr, "queueing %s failed: %s\n", qPrintable(d.nome), qPrintable(a.Erro()));
    // The file is removed after Enfileirar returns, whether queueing succeeded or not.
    QFile::remove(arquivo);
}

// A queue of three documents, the office's lists synchronised.
void filaDeTres()
{
    loggedInEnvironment();
    core::classAmbiente& a = core::ambienteAtual();
    if (!a.Sincroniza(nullptr, false, false))
        std::fprintf(stderr, "the office's lists: %s\n", qPrintable(a.Erro()));
    QList<qint32> clientes;
    // Rows from Clientes(0) carry the ID in column 0. With fewer than two clients, clientes.mid(1,
    // 1) is empty and the contract is queued for no company.
    for (const QStringList& c : a.Clientes(0))
        if (clientes.size() < 2)
            clientes << c.value(0).toInt();
    enfileira({QStringLiteral("guia-icms-marco.pdf"), 0, QStringLiteral("Guia de ICMS"), QStringLiteral("20/03/2026"),
               1234.56},
              clientes.mid(0, 1));
    enfileira({QStringLiteral("balancete-fevereiro.pdf"), 1, QStringLiteral("Balancete de fevereiro"), QString(), 0},
              clientes);
    enfileira({QStringLiteral("contrato-social.pdf"), 2, QStringLiteral("Alteração do contrato social"), QString(), 0},
              clientes.mid(1, 1));
}

} // namespace

std::vector<Shot> sendingWindowShots()
{
    return {
        {QStringLiteral("frmMEnvio-toolbar-rows"),
         [] {
             presentToolbar();
             filaDeTres();
         },
         [] { return std::make_unique<windows::frmMEnvio>(); }},
        {QStringLiteral("frmMEnvio-plain-rows"),
         [] {
             presentPlainButtons();
             // The same queue: the one on disk from the shot before.
             loggedInEnvironment();
         },
         [] { return std::make_unique<windows::frmMEnvio>(); }},
    };
}

} // namespace zv::tools
