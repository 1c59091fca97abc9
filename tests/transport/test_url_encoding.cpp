// The encoders of query text: the portal's own CodificaURL, the safe form
// of the values the portal reads as typed, the request line, and the one
// percent-encoder under them.
#include "support/TempHome.h"
#include "transport/CodificaURL.h"
#include "transport/PercentEncoding.h"
#include "transport/ValorURL.h"
#include "transport/classURL.h"

#include <gtest/gtest.h>

using namespace zv::transport;

namespace {

// One input and the exact text the encoder under test must give for it, shared by the table-driven
// tests of CodificaURL and ValorURL.
struct Case {
    QString in;
    QString out;
};

} // namespace

// The rows pin CodificaURL's set: letters, digits and characters such as & = / : ? ( ) { } ~ $ _ -
// . pass unchanged, a space becomes +, and + % # quotes | @ and the comma are encoded. Non-ASCII
// text goes as its single code page byte, so ç is %E7 and € is %80, and a character the code page
// lacks becomes an encoded question mark.
TEST(CodificaURL, EncodesOutsideItsSet)
{
    // Each CodificaURL and ValorURL test makes its own TempHome; the percentEncoded tests below do
    // without one.
    zv::test::TempHome home;
    const Case cases[] = {
        {QStringLiteral("a b"), QStringLiteral("a+b")},
        {QStringLiteral("ação"), QStringLiteral("a%E7%E3o")},
        {QStringLiteral("\t"), QStringLiteral("%09")},
        {QString(QChar(1)) + QChar(0x1F), QStringLiteral("%01%1F")},
        {QStringLiteral("x&y=1"), QStringLiteral("x&y=1")},
        {QStringLiteral("http://h/p.asp?a=(b){c}~$_-.x"), QStringLiteral("http://h/p.asp?a=(b){c}~$_-.x")},
        {QStringLiteral("+%#\"'|@"), QStringLiteral("%2B%25%23%22%27%7C%40")},
        {QStringLiteral("R$ 1.234,50 €"), QStringLiteral("R$+1.234%2C50+%80")},
        {QString(QChar(0x4E2D)), QStringLiteral("%3F")}, // not in the code page
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodificaURL(c.in), c.out) << c.in.toStdString();
}

// kLimiteCodificaURL counts input characters: an input of exactly that length is encoded, and one
// more gives an empty string rather than a cut one, even for spaces, whose encoded form (+) is no
// longer than the input.
TEST(CodificaURL, GivesEmptyBeyondItsLimit)
{
    zv::test::TempHome home;
    const QString atLimit(kLimiteCodificaURL, QLatin1Char('a'));
    EXPECT_EQ(CodificaURL(atLimit), atLimit);
    EXPECT_EQ(CodificaURL(atLimit + QLatin1Char('a')), QString());
    EXPECT_EQ(CodificaURL(QString(kLimiteCodificaURL + 1, QLatin1Char(' '))), QString());
}

// ValorURL encodes only what would change the query: & # + % and the space (as %20, not +),
// control characters and DEL, and non-ASCII as code page bytes. Punctuation such as | quotes { } =
// ? / passes unchanged, so a password like S3nh@! goes as typed.
TEST(ValorURL, ProtectsOnlyWhatWouldChangeTheQuery)
{
    zv::test::TempHome home;
    const Case cases[] = {
        {QStringLiteral("S3nh@!"), QStringLiteral("S3nh@!")},
        {QStringLiteral("a&b#c+d%e f"), QStringLiteral("a%26b%23c%2Bd%25e%20f")},
        {QStringLiteral("|\"'{}^~*()=?/:;,<>[]\\`"), QStringLiteral("|\"'{}^~*()=?/:;,<>[]\\`")},
        {QStringLiteral("ação€"), QStringLiteral("a%E7%E3o%80")},
        {QStringLiteral("\t\r\n") + QChar(0x7F), QStringLiteral("%09%0D%0A%7F")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValorURL(c.in), c.out) << c.in.toStdString();
}

// urlParaEnvio returns bytes for the request line: the URL keeps its doubled slash, its | and any
// %xx already written, and only what cannot travel on the line is encoded, such as space, tab and
// non-ASCII. A space here becomes %20, never +.
TEST(UrlParaEnvio, KeepsTheUrlAsWrittenExceptWhatCannotGoOnTheLine)
{
    zv::test::TempHome home;
    const struct {
        QString in;
        QByteArray out;
    } cases[] = {
        {QStringLiteral("http://h:1//printer/publica_b_novo.asp?a=1&b=|x|"),
         "http://h:1//printer/publica_b_novo.asp?a=1&b=|x|"},
        {QStringLiteral("http://h/p.asp?t=a b\tção"), "http://h/p.asp?t=a%20b%09%E7%E3o"},
        {QStringLiteral("http://h/p.asp?v=a%26b+c"), "http://h/p.asp?v=a%26b+c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(urlParaEnvio(c.in), c.out) << c.in.toStdString();
}

// percentEncoded takes a predicate for the bytes to keep and a Space mode; every other byte
// becomes %XX in upper-case hex. A kept space stays a space even under Space::AsPlus, as the "a c"
// row with tudo shows.
TEST(PercentEncoded, KeepsTheCallersSetAndEncodesEveryOtherByte)
{
    const auto letras = [](uchar b) { return b >= 'a' && b <= 'z'; };
    const auto nada = [](uchar) { return false; };
    const auto tudo = [](uchar) { return true; };
    // All 256 byte values in order, for the rows that cover the whole range.
    const QByteArray todos = [] {
        QByteArray b;
        for (int i = 0; i < 256; ++i)
            b.append(char(i));
        return b;
    }();
    // The same range as %00 through %FF: arg pads each value to two hex digits and toUpper gives
    // the upper-case form the encoder must match.
    const QByteArray todosCodificados = [] {
        QByteArray b;
        for (int i = 0; i < 256; ++i)
            b.append(QStringLiteral("%%1").arg(i, 2, 16, QLatin1Char('0')).toUpper().toLatin1());
        return b;
    }();
    const struct {
        QByteArray in;
        BytesKept kept;
        Space space;
        QByteArray out;
    } cases[] = {
        {"ab c", letras, Space::Encoded, "ab%20c"},
        {"ab c", letras, Space::AsPlus, "ab+c"},
        {"a c", tudo, Space::AsPlus, "a c"},
        {QByteArray("\0\xE7\xFF+%", 5), letras, Space::AsPlus, "%00%E7%FF%2B%25"},
        {todos, nada, Space::Encoded, todosCodificados},
        {todos, tudo, Space::Encoded, todos},
        {QByteArray(), nada, Space::Encoded, QByteArray()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(percentEncoded(c.in, c.kept, c.space), c.out) << c.in.toStdString();
}

// The QString form converts to the code page, but its kept set is tested per character: a ? the
// caller typed stays ?, while the ? that replaces a character the code page lacks (U+4E2D here) is
// encoded as %3F. In the "a b" row only a is kept, so b becomes %62 and the space becomes +.
TEST(PercentEncoded, TextGoesAsItsCodePageAndWhatTheCodePageLacksAsAnEncodedQuestionMark)
{
    // Keeps only ? and a, so the rows can tell the caller's ? from a substituted one.
    const auto interrogacaoFica = [](QChar c) { return c == QLatin1Char('?') || c == QLatin1Char('a'); };
    const struct {
        QString in;
        Space space;
        QString out;
    } cases[] = {
        {QStringLiteral("a?ç€ "), Space::Encoded, QStringLiteral("a?%E7%80%20")},
        {QStringLiteral("a b"), Space::AsPlus, QStringLiteral("a+%62")},
        {QString(QChar(0x4E2D)) + QLatin1Char('?'), Space::Encoded, QStringLiteral("%3F?")},
        {QString(), Space::Encoded, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(percentEncoded(c.in, interrogacaoFica, c.space), c.out) << c.in.toStdString();
}
