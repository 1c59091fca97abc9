/*
 * Maps a full registry path onto a key of one INI file under the user's config folder, and reads
 * or writes text values there. settingsKey does the mapping for both read and write, and the file
 * path is worked out again on each call. A write creates the file private before the value goes in
 * and restricts it again afterwards.
 */
#include "platform/Registry.h"

#include "platform/PrivateFiles.h"

#include <QSettings>
#include <QStandardPaths>

namespace zv::platform {

namespace {

// "ROOT\a\b\Name" -> "ROOT/a/b/Name": QSettings' own separator.
std::optional<QString> settingsKey(const QString& fullPath)
{
    // Empty pieces are dropped, so doubled backslashes split like single ones. Fewer than two
    // parts, or a first part not starting with "HKEY_", means no value under a root key:
    // "HKEY_CURRENT_USER\Software\X" gives "HKEY_CURRENT_USER/Software/X".
    const QStringList parts = fullPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.size() < 2 || !parts.first().startsWith(QLatin1String("HKEY_")))
        return std::nullopt;
    return parts.join(QLatin1Char('/'));
}

} // namespace

QString Registry::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/ZorvelantaPrinter/registry.conf");
}

std::optional<QString> Registry::read(const QString& fullPath)
{
    const auto key = settingsKey(fullPath);
    if (!key)
        return std::nullopt;
    QSettings s(filePath(), QSettings::IniFormat);
    // Re-reads the file from disk before the lookup, so values written by other programs are seen.
    s.sync();
    if (!s.contains(*key))
        return std::nullopt;
    return s.value(*key).toString();
}

bool Registry::write(const QString& fullPath, const QString& value, const QString& type)
{
    const auto key = settingsKey(fullPath);
    // Any type but "REG_SZ", or a path settingsKey rejects, answers false and leaves the file
    // untouched.
    if (!key || type != QLatin1String("REG_SZ"))
        return false;
    // The user's alone, like the settings store beside it.
    PrivateFiles::makeFile(filePath());
    QSettings s(filePath(), QSettings::IniFormat);
    s.setValue(*key, value);
    s.sync();
    // Restricted again after the write, in case the file on disk was recreated meanwhile.
    PrivateFiles::restrict(filePath());
    return s.status() == QSettings::NoError;
}

} // namespace zv::platform
