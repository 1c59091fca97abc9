#pragma once
#include <QByteArray>
#include <QString>

namespace zv::transport {

// The one percent-encoder family of the program. Each caller keeps its own
// set of what stays as it is; everything else is written as "%" and two
// upper-case hexadecimal digits ("%09", "%E7"), or as "+" for the space
// when `space` says so.

// Which bytes, or which characters, stay as they are.
using BytesKept = bool (*)(uchar byte);
using CharactersKept = bool (*)(QChar c);

enum class Space { Encoded, AsPlus };

// Bytes: every byte `kept` refuses is encoded.
QByteArray percentEncoded(const QByteArray& bytes, BytesKept kept, Space space = Space::Encoded);

// Text: every character `kept` refuses is encoded as its Windows-1252 code,
// or as "?" (itself encoded, "%3F") when the code page lacks it.
QString percentEncoded(const QString& text, CharactersKept kept, Space space = Space::Encoded);

} // namespace zv::transport
