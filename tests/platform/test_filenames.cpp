// The file name of a path, and names with the characters a use refuses
// replaced.
#include "platform/FileNames.h"

#include <gtest/gtest.h>

using namespace zv::platform;

// Under Platform only the slash separates here, so a backslash stays in the name.
// PlatformAndWindows cuts at whichever slash or backslash comes last. A trailing separator or an
// empty path gives an empty name.
TEST(FileNameOf, TakesWhatFollowsTheLastSeparator)
{
    const struct {
        QString path;
        Separators separators;
        QString name;
    } cases[] = {
        {"/home/u/docs/recibo.pdf", Separators::Platform, "recibo.pdf"},
        {"recibo.pdf", Separators::Platform, "recibo.pdf"},
        {"/t/pasta/x y.pdf", Separators::Platform, "x y.pdf"},
        {"/t/pasta/", Separators::Platform, ""},
        {"", Separators::Platform, ""},
        {"/x/a\\b.pdf", Separators::Platform, "a\\b.pdf"},
        {"C:\\x\\nota fiscal.pdf", Separators::Platform, "C:\\x\\nota fiscal.pdf"},
        {"C:\\x\\nota fiscal.pdf", Separators::PlatformAndWindows, "nota fiscal.pdf"},
        {"/x/a\\b.pdf", Separators::PlatformAndWindows, "b.pdf"},
        {"C:\\x/y\\z.pdf", Separators::PlatformAndWindows, "z.pdf"},
        {"C:\\x\\y/z.pdf", Separators::PlatformAndWindows, "z.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileNameOf(c.path, c.separators), c.name) << c.path.toStdString();
}

// Each refused character becomes one underscore, runs included, so the name keeps its length; what
// counts as refused is the caller's predicate.
TEST(WithRefusedReplaced, ReplacesEachRefusedCharacterByOneUnderscore)
{
    const auto barraOuInterrogacao = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('?'); };
    // Every code below 0x20 counts, so both tab and newline are replaced.
    const auto controle = [](QChar c) { return c.unicode() < 0x20; };
    const struct {
        QString name;
        CharacterRefused refused;
        QString replaced;
    } cases[] = {
        {"a/b?c.pdf", barraOuInterrogacao, "a_b_c.pdf"},
        {"//??", barraOuInterrogacao, "____"},
        {"ação.pdf", barraOuInterrogacao, "ação.pdf"},
        {QStringLiteral("a\tb\nc"), controle, "a_b_c"},
        {"", controle, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withRefusedReplaced(c.name, c.refused), c.replaced) << c.name.toStdString();
}
