/*
 * Percent-encodes bytes or text by asking the caller's predicate about each unit. Refused units go
 * through one shared writer that emits "+" or "%XX", and text is first mapped to its Windows-1252
 * code.
 */
#include "transport/PercentEncoding.h"

#include "platform/Cp1252.h"

namespace zv::transport {

namespace {

// How one byte that is not kept is written: "+" or "%XX".
QLatin1StringView codificado(uchar byte, Space space, char (&buffer)[3])
{
    static const char kHex[] = "0123456789ABCDEF";
    // A space becomes "+" only under Space::AsPlus; otherwise it falls through to "%20".
    if (byte == ' ' && space == Space::AsPlus)
        return QLatin1StringView("+");
    buffer[0] = '%';
    // High nibble first, then low nibble: byte 0xE7 gives "%E7".
    buffer[1] = kHex[byte >> 4];
    buffer[2] = kHex[byte & 0xF];
    return QLatin1StringView(buffer, 3);
}

} // namespace

QByteArray percentEncoded(const QByteArray& bytes, BytesKept kept, Space space)
{
    QByteArray encoded;
    // Three times the input covers the worst case, where every byte becomes "%XX".
    encoded.reserve(bytes.size() * 3);
    char buffer[3];
    for (char b : bytes) {
        if (kept(uchar(b))) {
            encoded.append(b);
        } else {
            const QLatin1StringView escrito = codificado(uchar(b), space, buffer);
            encoded.append(escrito.data(), escrito.size());
        }
    }
    return encoded;
}

QString percentEncoded(const QString& text, CharactersKept kept, Space space)
{
    QString encoded;
    encoded.reserve(text.size() * 3);
    char buffer[3];
    for (QChar c : text) {
        if (kept(c)) {
            encoded.append(c);
            continue;
        }
        // A character outside Windows-1252 gives a negative code. It is written as "?", and
        // because the writer always encodes, that "?" becomes "%3F".
        const int code = platform::cp1252Code(c);
        encoded.append(codificado(code < 0 ? uchar('?') : uchar(code), space, buffer));
    }
    return encoded;
}

} // namespace zv::transport
