/*
 * Forwards every setting read and write to the platform settings store under the application
 * kSistema. The key-record overloads unpack section, key and default, and call the name-based
 * overloads.
 */
#include "core/Settings.h"

#include "platform/SettingsStore.h"

namespace zv::core::Settings {

QString read(const ChaveConfiguracao& chave)
{
    return read(chave.secao, chave.chave, chave.padrao);
}

QString readAsStored(const ChaveConfiguracao& chave)
{
    // No default is passed here, so the name-based read uses its empty default argument.
    return read(chave.secao, chave.chave);
}

void write(const ChaveConfiguracao& chave, const QString& value)
{
    write(chave.secao, chave.chave, value);
}

QString read(const QString& section, const QString& key, const QString& defaultValue)
{
    return platform::SettingsStore::read(kSistema, section, key, defaultValue);
}

void write(const QString& section, const QString& key, const QString& value)
{
    platform::SettingsStore::write(kSistema, section, key, value);
}

} // namespace zv::core::Settings
