// The Windows-1252 conversion and the URL encoders: answers read byte for
// byte come back as the same bytes, and every encoded text decodes (by the
// demo portal's own decoder) to exactly what was encoded.

#include "FuzzSupport.h"

#include "platform/Cp1252.h"
#include "portal/QueryString.h"
#include "publishing/InfoEscritorio.h"
#include "transport/CodificaURL.h"
#include "transport/ValorURL.h"
#include "transport/classURL.h"

using namespace zv;

namespace {

// The five byte values for which the round trip below accepts '?' in place of the original byte.
bool semCodigo(uchar b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// Answers the digit's value, or -1 for any other character, lower-case hexadecimal digits
// included, because indexOf answers -1 when the character is missing.
int hex(QChar c)
{
    const QString digitos = QStringLiteral("0123456789ABCDEF");
    return int(digitos.indexOf(c));
}

// CodificaURL's output back to bytes: "+" a blank, "%XY" a byte, anything
// else itself.
QByteArray decodifica(const QString& codificado)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < codificado.size(); ++i) {
        const QChar c = codificado[i];
        if (c == QLatin1Char('+')) {
            bytes.append(' ');
        } else if (c == QLatin1Char('%')) {
            // i + 2 < size proves both digit positions exist before at() reads them, so a '%'
            // among the last two characters is a finding.
            fuzz::confere(i + 2 < codificado.size(), "an escape has two digits");
            const int alto = hex(codificado.at(i + 1));
            const int baixo = hex(codificado.at(i + 2));
            fuzz::confere(alto >= 0 && baixo >= 0, "an escape is two upper-case hexadecimal digits");
            // Example: "%E9" gives 14 * 16 + 9 = 233, one byte.
            bytes.append(char(alto * 16 + baixo));
            // Skips the two digits; the loop's ++i then moves past the escape.
            i += 2;
        } else {
            // Any other character must be ASCII, so non-ASCII text can reach the output only as
            // escapes.
            fuzz::confere(c.unicode() < 0x80, "an encoded text is ASCII");
            bytes.append(char(c.unicode()));
        }
    }
    return bytes;
}

void confereCodificaURL(const QString& texto)
{
    static const QString kConjunto
        = QStringLiteral("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz:/.?=_-$(){}~&");
    const QString codificado = transport::CodificaURL(texto);
    // An empty result is allowed only for an empty text or one longer than kLimiteCodificaURL; any
    // other empty answer aborts.
    if (codificado.isEmpty()) {
        fuzz::confere(texto.isEmpty() || texto.size() > transport::kLimiteCodificaURL,
                      "CodificaURL answers empty only for an empty or an over-long text");
        return;
    }
    for (QChar c : codificado)
        fuzz::confere(kConjunto.contains(c) || c == QLatin1Char('%') || c == QLatin1Char('+'),
                      "CodificaURL writes only its set, escapes and +");
    // The expected bytes are the text's Windows-1252 form, not its UTF-8, so the encoder must
    // escape that form.
    fuzz::confere(decodifica(codificado) == platform::toCp1252(texto), "CodificaURL decodes to the text's bytes");
}

void confereValorURL(const QString& texto)
{
    const QString valor = transport::ValorURL(texto);
    for (QChar c : valor) {
        const char16_t u = c.unicode();
        // Only printable ASCII from '!' to '~' passes, and among those '&', '#' and '+' fail as
        // well.
        fuzz::confere(u > 0x20 && u < 0x7F && u != '&' && u != '#' && u != '+',
                      "a query value holds no character that changes the query");
    }
    const QByteArray noPedido = valor.toLatin1();
    // The expected text makes a trip through toCp1252 and back, so characters Windows-1252 cannot
    // hold are compared in the form they take after that trip, not as typed.
    fuzz::confere(portal::decodeComponent(std::string_view(noPedido.constData(), size_t(noPedido.size())))
                      == platform::fromCp1252(platform::toCp1252(texto)),
                  "the portal reads a query value as it was typed");
}

void confereUrlParaEnvio(const QString& texto)
{
    // Each byte of the request line must be printable ASCII, which also rules out blanks, CR and
    // LF.
    for (char b : transport::urlParaEnvio(texto))
        fuzz::confere(uchar(b) > 0x20 && uchar(b) < 0x7F, "a request line holds printable ASCII only");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::prepara();
    const QByteArray bytes = fuzz::bytes(data, size);
    const QString lido = platform::fromCp1252(bytes);
    fuzz::confere(lido.size() == bytes.size(), "one character per byte");
    fuzz::confere(publishing::bytesDaResposta(lido) == bytes, "an answer's bytes come back exactly");
    const QByteArray escrito = platform::toCp1252(lido);
    fuzz::confere(escrito.size() == bytes.size(), "one byte per character");
    // Byte by byte: each must come back unchanged, except the semCodigo bytes, which may come back
    // as '?'.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        fuzz::confere(escrito[i] == bytes[i] || (semCodigo(uchar(bytes[i])) && escrito[i] == '?'),
                      "a text read is written back as the same bytes");

    // The same input as text from the three places texts come from: a
    // portal answer, UTF-8 typed by the user, UTF-16 of any kind.
    const QString textos[] = {lido, QString::fromUtf8(bytes),
                              QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2)};
    // The third text reads the bytes as UTF-16 in host byte order and drops an odd last byte: 5
    // bytes give 5 / 2 = 2 characters.
    for (const QString& texto : textos) {
        confereCodificaURL(texto);
        confereValorURL(texto);
        confereUrlParaEnvio(texto);
    }
    return 0;
}
