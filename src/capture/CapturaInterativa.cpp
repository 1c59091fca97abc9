#include "capture/CapturaInterativa.h"

#include "core/Folders.h"
#include "core/Globals.h"
#include "core/classAmbiente.h"
#include "platform/DialogService.h"
#include "platform/FileNames.h"
#include "windows/frmLogin.h"
#include "windows/frmMEnvio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zv::capture {

namespace {

using platform::Dialogs;
using platform::Icon;

const QString kPastaNaoEnviados = QStringLiteral("Zorvelanta Printer - não enviados");

// The end of the document: the working copy in PROC goes (the queue holds
// its own copy, and a document not sent was kept elsewhere); a file the
// environment was handed (the user's, or the capture) is never deleted.
void largaDocumento(core::classAmbiente& a)
{
    if (a.arquivo().startsWith(core::Folders::proc() + QLatin1Char('/')))
        QFile::remove(a.arquivo());
    a.setArquivo(QString());
}

void avisaGuardado(const QString& original)
{
    const QString guardado = guardaNaoEnviado(original);
    const QString texto = guardado.isEmpty()
        ? QStringLiteral("O documento não foi enviado e continua em:\r\n") + QDir::toNativeSeparators(original)
        : QStringLiteral("O documento não foi enviado e foi guardado em:\r\n") + QDir::toNativeSeparators(guardado);
    Dialogs::messageBox(texto, core::kSistema, Icon::Information);
}

} // namespace

JanelasCaptura JanelasCaptura::padrao()
{
    JanelasCaptura j;
    j.login = [] {
        windows::frmLogin janela;
        janela.exec();
    };
    j.envio = [](const QString& documento) {
        // A first capture finds no queue: it starts as an empty one rather
        // than with the sending window's "Problemas ao carregar a fila!".
        QDir().mkpath(core::Folders::queue());
        QFile indice(core::Folders::queue() + QStringLiteral("/zvmf.rlx"));
        if (!indice.exists() && indice.open(QIODevice::WriteOnly))
            indice.close();
        windows::frmMEnvio janela;
        janela.escolheDocumento(documento);
        janela.exec();
    };
    return j;
}

QString guardaNaoEnviado(const QString& arquivo)
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    const QDir pasta(base + QLatin1Char('/') + kPastaNaoEnviados);
    if (!QDir().mkpath(pasta.path()))
        return {};
    const QString nome = platform::fileNameOf(arquivo);
    QString destino = pasta.filePath(nome);
    for (int n = 1; QFileInfo::exists(destino); ++n)
        destino = pasta.filePath(QString::number(n) + QLatin1Char('_') + nome);
    return QFile::copy(arquivo, destino) ? destino : QString();
}

int abreCaptura(const QString& arquivo, const JanelasCaptura& janelas)
{
    core::classAmbiente& a = *core::Ambiente;
    if (!a.Inicia(false, arquivo)) {
        Dialogs::messageBox(a.Erro(), core::kSistema, Icon::Critical);
        return 1;
    }
    const QString original = QFileInfo(arquivo.trimmed()).absoluteFilePath();
    if (!a.Logado())
        janelas.login();
    if (!a.Logado()) {
        largaDocumento(a);
        avisaGuardado(original);
        return 0;
    }
    janelas.envio(a.arquivo());
    if (!a.Enfileirado())
        avisaGuardado(original);
    largaDocumento(a);
    return 0;
}

} // namespace zv::capture
