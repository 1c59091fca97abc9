/*
 * Tests OutputPattern::parse and name. A pattern with exactly one integer conversion expands a
 * number in printf style; an empty name, a slash, no conversion, two conversions, %s, %n, a '-'
 * flag or an oversized width yields no pattern.
 */
#include "printer/OutputPattern.h"

#include <gtest/gtest.h>

using zv::printer::OutputPattern;

TEST(OutputPattern, ExpandsTheNumberInPrintfStyle)
{
    struct Case {
        const char* pattern;
        unsigned long number;
        const char* name;
    };
    const Case cases[] = {
        {"file%03d.pdf", 1, "file001.pdf"},
        {"file%03d.pdf", 42, "file042.pdf"},
        {"file%03d.pdf", 999, "file999.pdf"},
        {"file%03d.pdf", 1000, "file1000.pdf"},
        {"doc%d.pdf", 7, "doc7.pdf"},
        {"%02i", 3, "03"},
        {"job%u-%%.pdf", 12, "job12-%.pdf"},
        {"a%3db", 5, "a  5b"},
        {"Relatório %04d.pdf", 12, "Relatório 0012.pdf"},
    };
    // A width pads but never cuts: %03d with 1000 gives four digits. %% becomes a single '%', and
    // text outside the conversion, including non-ASCII text, stays as given.
    for (const Case& c : cases) {
        const auto pattern = OutputPattern::parse(c.pattern);
        ASSERT_TRUE(pattern) << c.pattern;
        EXPECT_EQ(pattern->name(c.number), c.name) << c.pattern;
    }
}

TEST(OutputPattern, RefusesNamesThatAreNoNumberPattern)
{
    for (const char* bad : {"", "file.pdf", "file%s.pdf", "%d%d.pdf", "file%.pdf", "file%", "a/%03d.pdf", "%n.pdf",
                            "file%-3d.pdf", "file%99999999999999999999d.pdf", "file%%.pdf"})
        EXPECT_FALSE(OutputPattern::parse(bad)) << bad;
}
