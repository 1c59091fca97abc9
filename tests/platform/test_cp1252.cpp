#include "platform/Cp1252.h"

#include <gtest/gtest.h>

using namespace zv::platform;

TEST(Cp1252, EncodesLatinLettersAndTheWindowsOnlyCharacters)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("ação"), QByteArray("a\xE7\xE3o")},
        {QStringLiteral("Relatório"), QByteArray("Relat\xF3rio")},
        {QStringLiteral("€ – “x” …"), QByteArray("\x80 \x96 \x93x\x94 \x85")},
        {QStringLiteral("tab\tCR\r\n"), QByteArray("tab\tCR\r\n")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toCp1252(c.text), c.bytes) << qPrintable(c.text);
        EXPECT_EQ(fromCp1252(c.bytes), c.text) << qPrintable(c.text);
    }
}

TEST(Cp1252, CharacterWithoutCodeBecomesQuestionMark)
{
    EXPECT_EQ(toCp1252(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    EXPECT_EQ(cp1252Code(QChar(0x4E2D)), -1);
}

TEST(Cp1252, EveryByteReadsAsOneCharacterAndRoundTrips)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString text = fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    // The five unassigned codes read as their own control characters and
    // come back as the same bytes, like every other byte.
    EXPECT_EQ(toCp1252(text), all);
    for (int code : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(cp1252Code(QChar(code)), code);
}

TEST(Cp1252, PiecesAppendedAtAnyOffsetReadAsTheWholeDoes)
{
    // Bytes of every kind mixed, so that some runs of sixteen hold only
    // Latin-1 bytes and others a byte of 0x80..0x9F at any position.
    QByteArray bytes;
    quint32 x = 12345;
    for (int i = 0; i < 4000; ++i) {
        x = x * 1103515245u + 12345u;
        bytes.append(char(i % 50 < 30 ? 0x20 + (x >> 16) % 0x60 : (x >> 16) & 0xFF));
    }
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString porByte = fromCp1252(all);
    QString esperado;
    for (char b : bytes)
        esperado.append(porByte[uchar(b)]);

    EXPECT_EQ(fromCp1252(bytes), esperado);
    for (int pedaco : {1, 7, 15, 16, 17, 2048}) {
        QString texto;
        for (qsizetype i = 0; i < bytes.size(); i += pedaco)
            appendCp1252(texto, bytes.constData() + i, std::min<qsizetype>(pedaco, bytes.size() - i));
        EXPECT_EQ(texto, esperado) << pedaco;
    }
}
