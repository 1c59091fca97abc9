/*
 * Hands a file path or web address to xdg-open when the system has it, or else to Qt's desktop
 * services. It also builds the Portuguese sentence for a target no program takes. The opener runs
 * as a separate process that is not waited on, and its exit is reported later through the caller's
 * callback.
 */
#include "ui/DesktopOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace zv::ui::DesktopOpener {

namespace {

bool isAddress(const QString& target)
{
    return target.contains(QStringLiteral("://"));
}

QUrl urlOf(const QString& target)
{
    return isAddress(target) ? QUrl(target) : QUrl::fromLocalFile(target);
}

} // namespace

QString noProgramSentence(const QString& target)
{
    if (isAddress(target))
        return QStringLiteral("Não há neste computador um programa para abrir o endereço:\r\n") + target;
    const QFileInfo file(target);
    return QStringLiteral("Não há neste computador um programa para abrir este tipo de arquivo (") + file.fileName()
        + QStringLiteral(").\r\n\r\nA cópia do documento está na pasta:\r\n")
        + QDir::toNativeSeparators(file.absolutePath());
}

bool open(const QString& target, Report onFailure)
{
    // A file target must be an existing regular file before anything is tried; addresses are not
    // checked here.
    if (!isAddress(target) && !QFileInfo(target).isFile())
        return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(urlOf(target));

    // The opener may run the program it finds in the foreground, so it is
    // not waited for: its answer comes when it ends.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({isAddress(target) ? target : QFileInfo(target).absoluteFilePath()});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The process is parented to the application so it outlives this call, and it deletes itself
    // once it finishes; a crash or non-zero exit is reported as no program found.
    QObject::connect(process, &QProcess::finished, process,
                     [process, target, onFailure](int exitCode, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || exitCode != 0) && onFailure)
                             onFailure(noProgramSentence(target));
                         process->deleteLater();
                     });
    process->start();
    // If the process has not started within 5000 ms, it is deleted at once, which also drops the
    // finished connection, so nothing is reported.
    if (!process->waitForStarted(5000)) {
        delete process;
        return false;
    }
    return true;
}

} // namespace zv::ui::DesktopOpener
