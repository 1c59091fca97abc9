#include "platform/SettingsStore.h"

#include "platform/PrivateFiles.h"

#include <QSettings>
#include <QStandardPaths>

namespace zv::platform {

namespace {

QString keyPath(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

} // namespace

QString SettingsStore::filePath(const QString& application)
{
    // Computed on every call, not cached by Qt's default paths, so that a
    // change of XDG_CONFIG_HOME (a test's temporary home) takes effect.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QLatin1Char('/') + application + QLatin1Char('/') + application + QStringLiteral(".conf");
}

QString SettingsStore::read(const QString& application, const QString& section, const QString& key,
                            const QString& defaultValue)
{
    QSettings s(filePath(application), QSettings::IniFormat);
    s.sync();
    return s.value(keyPath(section, key), defaultValue).toString();
}

void SettingsStore::write(const QString& application, const QString& section, const QString& key, const QString& value)
{
    // The store holds the session number: the user's alone before the
    // first byte goes in, and again after (another program may have
    // recreated the file).
    const QString file = filePath(application);
    PrivateFiles::makeFile(file);
    QSettings s(file, QSettings::IniFormat);
    s.sync();
    s.setValue(keyPath(section, key), value);
    s.sync();
    PrivateFiles::restrict(file);
}

bool SettingsStore::contains(const QString& application, const QString& section, const QString& key)
{
    QSettings s(filePath(application), QSettings::IniFormat);
    s.sync();
    return s.contains(keyPath(section, key));
}

void SettingsStore::remove(const QString& application, const QString& section, const QString& key)
{
    const QString file = filePath(application);
    QSettings s(file, QSettings::IniFormat);
    s.sync();
    s.remove(keyPath(section, key));
    s.sync();
    PrivateFiles::restrict(file);
}

} // namespace zv::platform
