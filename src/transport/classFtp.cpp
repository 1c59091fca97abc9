/*
 * Carries out three FTP jobs, each over a fresh FtpSessao: sending a local file, deleting a remote
 * one and fetching one to disk. conecta() runs open, login, an optional "CWD /" and "PWD" in that
 * order and returns the name of the step that failed. relataErro() turns that name into a Situacao
 * signal carrying the session's code and message. encerra() closes the session and ends with the
 * end signal. Status reaches listeners through Situacao with the codes 1 (a step), 2 (the end) and
 * 3 (an error), and an upload's progress through Progresso.
 */
#include "transport/classFtp.h"

#include "platform/DialogService.h"
#include "platform/FileNames.h"
#include "transport/FtpBlocos.h"
#include "transport/FtpErros.h"
#include "transport/FtpSessao.h"
#include "transport/classURL.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zv::transport {

namespace {

// The system name, which is also the agent name of every connection.
const QString kSistema = QString::fromLatin1(classURL::kAgente);

constexpr quint8 kSituacaoPasso = 1;
constexpr quint8 kSituacaoFim = 2;
constexpr quint8 kSituacaoErro = 3;

// The step names of the error report.
const QString kEtapaAbertura = QStringLiteral("InternetOpen");
const QString kEtapaConexao = QStringLiteral("InternetConnect");
const QString kEtapaPastaRaiz = QStringLiteral("FtpSetCurrentDirectory");
const QString kEtapaPastaAtual = QStringLiteral("FtpGetCurrentDirectory");
const QString kEtapaArquivoRemoto = QStringLiteral("FtpOpenFile");
const QString kEtapaEscrita = QStringLiteral("InternetWriteFile!");

// The download goes to a temporary file beside vLocalFile that takes its
// place only once the whole file has arrived.
bool baixa(FtpSessao& sessao, const QString& vLocalFile, const QString& vRemoteFile)
{
    // QSaveFile writes to a temporary file, and vLocalFile is not touched until commit().
    QSaveFile destino(vLocalFile);
    if (!destino.open(QIODevice::WriteOnly))
        return false;
    if (!sessao.recebe(vRemoteFile, destino)) {
        // Discarding the temporary file leaves any earlier vLocalFile as it was.
        destino.cancelWriting();
        return false;
    }
    // The replacement itself can still fail, and then the download counts as failed.
    return destino.commit();
}

} // namespace

classFtp::classFtp(QObject* parent)
    : QObject(parent)
{}

classFtp::~classFtp() = default;

bool classFtp::Transmite(const QString& vServer, const QString& vUser, const QString& vPws, const QString& vFile,
                         const QString& vTitulo)
{
    QFile local(vFile);
    // A missing path and a folder are both refused with a message box before any connection is
    // made.
    if (!QFileInfo(vFile).isFile() || !local.open(QIODevice::ReadOnly)) {
        platform::Dialogs::messageBox(QStringLiteral("Arquivo não existe"), kSistema, platform::Icon::Critical);
        return false;
    }
    // An empty vTitulo sends the file under its local file name.
    const QString nomeRemoto = vTitulo.isEmpty() ? platform::fileNameOf(vFile) : vTitulo;

    FtpSessao sessao;
    bool transmitido = false;
    // A failed connection is reported here, and encerra() still runs afterwards, so listeners get
    // the closing signals in both cases.
    if (const QString etapa = conecta(sessao, vServer, vUser, vPws, true); !etapa.isEmpty())
        relataErro(etapa, sessao);
    else
        transmitido = envia(sessao, local, nomeRemoto);
    local.close();
    encerra(sessao);
    return transmitido;
}

void classFtp::Deleta(const QString& vServer, const QString& vUser, const QString& vPws, const QString& vFile)
{
    FtpSessao sessao;
    // Passes false, so DELE acts in the folder the login lands in, not in the root.
    if (const QString etapa = conecta(sessao, vServer, vUser, vPws, false); !etapa.isEmpty()) {
        relataErro(etapa, sessao);
        return;
    }
    // A refused DELE returns without encerra(): no closing signals are emitted, and the session
    // closes in its destructor.
    if (!sessao.comando(QStringLiteral("DELE ") + vFile))
        return;
    encerra(sessao);
}

bool classFtp::Recebe(const QString& vServer, const QString& vUser, const QString& vPws, const QString& vLocalFile,
                      const QString& vRemoteFile)
{
    FtpSessao sessao;
    // Goes to the root folder first, as Transmite does, so vRemoteFile is looked up from there.
    if (const QString etapa = conecta(sessao, vServer, vUser, vPws, true); !etapa.isEmpty()) {
        relataErro(etapa, sessao);
        return false;
    }
    // A failed download is not reported through Situacao; only the false result shows it.
    const bool recebido = baixa(sessao, vLocalFile, vRemoteFile);
    encerra(sessao);
    return recebido;
}

void classFtp::Mensagem(qint16 vCodigo, const QString& vMensagem)
{
    Q_EMIT Informe(vCodigo, vMensagem);
}

QString classFtp::conecta(FtpSessao& sessao, const QString& vServer, const QString& vUser, const QString& vPws,
                          bool vaiParaRaiz)
{
    // Each step runs only after the one before it succeeded, so the name returned is that of the
    // first failure; an empty string means every step passed.
    if (!sessao.abre())
        return kEtapaAbertura;
    if (!sessao.conecta(vServer, vUser, vPws))
        return kEtapaConexao;
    Q_EMIT Situacao(kSituacaoPasso, QStringLiteral("Conectado"));
    // "CWD /" is sent only when vaiParaRaiz is set; the deletion skips it.
    if (vaiParaRaiz && !sessao.comando(QStringLiteral("CWD /")))
        return kEtapaPastaRaiz;
    // The current folder is asked for as a check of the connection; its
    // name is not needed.
    if (!sessao.comando(QStringLiteral("PWD")))
        return kEtapaPastaAtual;
    Q_EMIT Situacao(kSituacaoPasso, QStringLiteral("Transmitindo"));
    return {};
}

// Only the failures before the last block are reported: one of the
// remote file's opening or of a block's write. A failure at the very end
// shows only in the result.
bool classFtp::envia(FtpSessao& sessao, QFile& local, const QString& nomeRemoto)
{
    // The block sender gets two callbacks: one lets the event loop run, the other emits Progresso
    // with the sent and total counts it hands over.
    EnvioEmBlocos blocos(local, local.size(),
                         {[] { QCoreApplication::processEvents(); },
                          [this](qint32 enviados, qint32 total) { Q_EMIT Progresso(enviados, total); }});
    const bool transmitido
        = sessao.envia(nomeRemoto, [&blocos](char* destino, qint64 maximo) { return blocos.proximo(destino, maximo); });
    // The blocks taken decide which step is named. If no block was taken, the remote file never
    // opened; if a block was taken but not the last, a write failed.
    if (!transmitido && !blocos.comecou())
        relataErro(kEtapaArquivoRemoto, sessao);
    else if (!transmitido && !blocos.ultimoEntregue())
        relataErro(kEtapaEscrita, sessao);
    return transmitido;
}

void classFtp::relataErro(const QString& etapa, const FtpSessao& sessao)
{
    // The report joins the step name, the session's last code and its message for that code.
    Q_EMIT Situacao(kSituacaoErro, textoDoErro(etapa, sessao.ultimoErro(), sessao.mensagemDoErro()));
}

void classFtp::encerra(FtpSessao& sessao)
{
    // The signals always come in this order: "Arquivo Fechado", the close, "Internet Fechada",
    // then the end with an empty text.
    Q_EMIT Situacao(kSituacaoPasso, QStringLiteral("Arquivo Fechado"));
    sessao.fecha();
    Q_EMIT Situacao(kSituacaoPasso, QStringLiteral("Internet Fechada"));
    Q_EMIT Situacao(kSituacaoFim, QString());
}

} // namespace zv::transport
