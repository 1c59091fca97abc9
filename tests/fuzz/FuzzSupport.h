#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the input read as the request reads a
// portal answer, the process's stand-in home, a fixed clock and silent
// dialogs, and the check that a reader keeps its promises.
namespace zv::fuzz {

inline const QString kSistema = QStringLiteral("Zorvelanta Printer");
inline const QString kBaseUrl = QStringLiteral("http://127.0.0.1:9/");

// Once per process: HOME, XDG_CONFIG_HOME and XDG_DATA_HOME in a temporary
// folder, a Qt application object, the clock standing at kHoje 10:00:00 and
// a dialog service that answers every box at once without showing it.
void prepara();
// The temporary home and its APPDATA.
QString home();
QString appData();
// The day the clock stands on; the seeds carry it as the portal's date.
QDate hoje();

// The bytes of the input, and the text the request answers for them: one
// Windows-1252 character per byte.
QByteArray bytes(const std::uint8_t* data, std::size_t size);
QString resposta(const std::uint8_t* data, std::size_t size);

// An input that stands for several answers in a row: the answers are
// separated by the byte 0x1E (record separator), which no portal answer
// carries. There is always at least one answer.
inline constexpr char kSeparador = '\x1e';
QStringList respostas(const std::uint8_t* data, std::size_t size);

// A promise of the reader that this input broke: printed, then the process
// aborts, which the fuzzer and the replay both report as a finding.
void confere(bool condicao, const char* promessa);

// How many boxes the dialog service was asked to show since the last call.
int caixasMostradas();

} // namespace zv::fuzz
