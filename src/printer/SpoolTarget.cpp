#include "printer/SpoolTarget.h"

#include "core/Folders.h"
#include "daemon/SpoolConfiguration.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "printer/JobRefused.h"
#include "printer/PrinterUser.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

namespace zv::printer {

namespace {

// The user's folders as the daemon sees them when it runs in the user's
// session with nothing set: the config and data folders under the home.
void useHomeOf(const PrinterUser& user)
{
    setenv("HOME", user.home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
}

bool inside(const QString& path, const QString& folder)
{
    return path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

std::string realPath(const QString& path, const std::string& what)
{
    char resolved[PATH_MAX];
    if (!realpath(QFile::encodeName(path).constData(), resolved))
        throw JobRefused(what + " \"" + path.toStdString() + "\" não pode ser aberta (" + describeError(errno)
                         + "); nada foi gravado.");
    return resolved;
}

// The nearest folder of `path` that exists, so that what is created below it
// can be checked before anything is created.
QString nearestExisting(QString path)
{
    while (!QFileInfo::exists(path) && path != QLatin1String("/"))
        path = QFileInfo(path).path();
    return path;
}

// The spool folder and the file-name pattern: the stored output value, or
// the defaults before the daemon ever ran for the user.
std::pair<QString, std::string> outputValue()
{
    const auto value = platform::Registry::read(daemon::SpoolConfiguration::kOutputFileKey);
    if (!value) {
        return {platform::applicationDataFolder() + QLatin1Char('/') + core::Folders::kRoot + QLatin1Char('/')
                    + core::Folders::kSpool,
                daemon::SpoolConfiguration::kOutputPattern.toStdString()};
    }
    const QFileInfo info(*value);
    if (!info.isAbsolute())
        throw JobRefused("o valor OutputFile \"" + value->toStdString()
                         + "\" não é um caminho completo; nada foi gravado.");
    return {info.path(), info.fileName().toStdString()};
}

// The real path of `path`, made when missing, provided that it lies inside
// the user's home, before and after every symbolic link on the way.
std::string userFolder(const QString& path, const PrinterUser& user)
{
    const QString folder = QDir::cleanPath(path);
    const QString home = QDir::cleanPath(QString::fromStdString(user.home));
    const std::string outside = "a pasta de spool \"" + folder.toStdString() + "\" fica fora da pasta pessoal de \""
        + user.name + "\"; nada foi gravado.";
    // A home of "/" (system accounts) would hold every folder of the machine.
    if (home.isEmpty() || home == QLatin1String("/") || !inside(folder, home))
        throw JobRefused(outside);
    const QString realHome = QString::fromStdString(realPath(home, "a pasta pessoal"));
    const QString existing = QString::fromStdString(realPath(nearestExisting(folder), "a pasta"));
    if (existing != realHome && !inside(existing, realHome))
        throw JobRefused(outside);
    if (!QDir().mkpath(folder))
        throw JobRefused("a pasta de spool \"" + folder.toStdString() + "\" não pode ser criada; nada foi gravado.");
    const std::string realFolder = realPath(folder, "a pasta de spool");
    if (!inside(QString::fromStdString(realFolder), realHome))
        throw JobRefused(outside);
    return realFolder;
}

} // namespace

SpoolTarget findSpool(const PrinterUser& user)
{
    useHomeOf(user);
    const auto [folder, fileName] = outputValue();
    const auto pattern = OutputPattern::parse(fileName);
    if (!pattern)
        throw JobRefused("o modelo de nome \"" + fileName + "\" do valor OutputFile não é válido; nada foi gravado.");
    return {userFolder(folder, user), *pattern};
}

} // namespace zv::printer
