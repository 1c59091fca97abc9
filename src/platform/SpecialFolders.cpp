/*
 * Builds the program's per-user folders from Qt's standard locations, and the paths of sibling
 * executables beside the running program.
 */
#include "platform/SpecialFolders.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace zv::platform {

QString applicationDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString sendToFolder()
{
    const QString data = applicationDataFolder();
    // An empty data folder gives an empty result rather than a root-relative "/applications".
    return data.isEmpty() ? QString() : data + QStringLiteral("/applications");
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString executableName(const QString& baseName)
{
#ifdef Q_OS_WIN
    return baseName + QStringLiteral(".exe");
#else
    return baseName;
#endif
}

QString siblingProgram(const char* baseName)
{
    return siblingProgram(programFolder(), baseName);
}

QString siblingProgram(const QString& folder, const char* baseName)
{
    // Example: folder "/opt/zv" and base "ZvP" give "/opt/zv/ZvP" on this platform.
    return folder + QChar(kSeparator) + executableName(QString::fromLatin1(baseName));
}

} // namespace zv::platform
