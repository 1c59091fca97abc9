#pragma once
#include "core/ChavesConfiguracao.h"

#include <QString>

namespace zv::core {

// The system name: the settings application, the title of every message
// box and the first line of every successful portal answer.
inline const QString kSistema = QStringLiteral("Zorvelanta Printer");

// The program's settings, always under the application kSistema. The
// program names its settings from the table of ChavesConfiguracao.h.
namespace Settings {
// The stored text, or the key's default when it was never written.
QString read(const ChaveConfiguracao& chave);
// The stored text, empty when the key was never written, for a reader that
// names no default of its own.
QString readAsStored(const ChaveConfiguracao& chave);
void write(const ChaveConfiguracao& chave, const QString& value);

// A setting by its names, for tests and tools outside the program.
QString read(const QString& section, const QString& key, const QString& defaultValue = {});
void write(const QString& section, const QString& key, const QString& value);
} // namespace Settings

} // namespace zv::core
