/*
 * Prepares the daemon's folders at start. It creates the private data folder and the spool folder,
 * stores the printer's output path in the registry, and empties the working folders. Each
 * statement runs in its own ErrorTrap under its procedure's name, so a failure is reported and the
 * next statement still runs.
 */
#include "daemon/SpoolConfiguration.h"

#include "core/ErrorTrap.h"
#include "core/Folders.h"
#include "daemon/AvisoFalha.h"
#include "platform/ErrorNumbers.h"
#include "platform/PrivateFiles.h"
#include "platform/RawFiles.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zv::daemon {

using platform::Failure;

namespace {

const QString kForm = QStringLiteral("frmMainDaemon");

// An existing folder is left as it is. mkpath also creates missing parents, and its failure
// becomes a path/file access failure.
void criaPasta(const QString& path)
{
    if (!QDir(path).exists() && !QDir().mkpath(path))
        throw Failure(platform::kErrPathFileAccess);
}

// The data folder holds the session's traces (ERRO.LOG, documents).
void criaPastaPrivada(const QString& path)
{
    if (!platform::PrivateFiles::makeFolder(path))
        throw Failure(platform::kErrPathFileAccess);
}

// Every file, whatever bytes its name is made of; a file's own permissions
// do not keep it (removing it is a change of the folder).
void esvaziaPasta(const QString& path, core::ErrorTrap& trap)
{
    namespace RawFiles = platform::RawFiles;
    // Names stay as encoded bytes, so files whose names are not valid text are still reached. The
    // trailing slash lets each path be built by appending.
    const QByteArray folder = QFile::encodeName(path) + '/';
    // Entries are collected first and removed afterwards, so the folder is not changed while it is
    // being read.
    QList<QByteArray> files;
    RawFiles::forEachEntry(folder, [&](QByteArrayView name, bool isFolder) {
        if (!isFolder)
            files << folder + name.toByteArray();
    });
    for (const QByteArray& file : std::as_const(files)) {
        // A second check by status skips anything that is a folder when looked at directly, so
        // sub-folders stay.
        if (RawFiles::status(file).kind == RawFiles::Status::Kind::Folder)
            continue;
        // Each removal has its own trap, so a file that cannot be removed is reported and the rest
        // are still tried.
        trap([&] {
            if (const int error = RawFiles::remove(file))
                throw Failure(RawFiles::failureNumber(error));
        });
    }
}

} // namespace

QString SpoolConfiguration::suRegistros()
{
    core::ErrorTrap trap(kForm, QStringLiteral("suRegistros"));
    QString vCaminho = core::Folders::daemon();
    trap([&] { criaPastaPrivada(vCaminho); });
    // From here on vCaminho holds the spool folder, which is returned even when creating it
    // failed.
    vCaminho = core::Folders::spool();
    trap([&] { criaPasta(vCaminho); });
    // The stored value is the spool folder joined with the numbered pattern, such as
    // <spool>/file%03d.pdf.
    trap([&] { ConfRegistro(kOutputFileKey, vCaminho + QLatin1Char('/') + kOutputPattern, QStringLiteral("REG_SZ")); });
    return vCaminho;
}

void SpoolConfiguration::ConfRegistro(const QString& key, const QString& value, const QString& type)
{
    try {
        const auto current = platform::Registry::read(key);
        // Writes only when nothing is stored or the stored value differs, so an unchanged value is
        // not rewritten at every start.
        if (!current || *current != value)
            platform::Registry::write(key, value, type);
    } catch (...) {
        // The printer's setting is best effort: nothing is shown or logged.
    }
}

void SpoolConfiguration::LimpaProc()
{
    core::ErrorTrap trap(kForm, QStringLiteral("LimpaProc"));
    for (const QString& folder : {core::Folders::proc(), core::Folders::temp(), core::Folders::spoolProc()}) {
        // An existing folder is emptied. A missing path, or one that is not a folder, goes to
        // criaPasta.
        if (trap.test([&] { return QFileInfo(folder).isDir(); }))
            esvaziaPasta(folder, trap);
        else
            trap([&] { criaPasta(folder); });
    }
}

void SpoolConfiguration::AvisaPastaSemGravacao(const QString& folder)
{
    AvisaFalha(platform::kErrPermissionDenied, QStringLiteral("Form_Load"),
               QStringLiteral("Não é possível gravar na pasta\n%1\n\n"
                              "O Zorvelanta Printer precisa gravar nela para funcionar. Verifique se a pasta "
                              "pertence ao seu usuário e se permite gravação.")
                   .arg(QDir::toNativeSeparators(folder)));
}

} // namespace zv::daemon
