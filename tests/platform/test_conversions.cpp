#include "platform/Conversions.h"
#include "platform/ErrorNumbers.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace zv;

TEST(Conversions, NumbersThatConvertAndThoseThatDoNot)
{
    EXPECT_EQ(platform::toInt32(QStringLiteral(" 123 ")), 123);
    EXPECT_EQ(platform::toInt32(QStringLiteral("-7")), -7);
    EXPECT_EQ(platform::toInt16(QStringLiteral("5")), 5);
    // A comma reads as the decimal mark, and rounding to an integer goes half to even: 2.5 gives
    // 2, while 3.5 on the next line gives 4.
    EXPECT_EQ(platform::toInt32(QStringLiteral("2,5")), 2); // half to even
    EXPECT_EQ(platform::toInt32(QStringLiteral("3.5")), 4);
    // With both marks present, the dot groups thousands and the comma is decimal.
    EXPECT_DOUBLE_EQ(platform::toDouble(QStringLiteral("1.234,56")), 1234.56);

    struct Bad {
        const char* text;
        bool sixteenBits;
        int number;
    };
    // Texts that are not numbers expect one error number. Values out of range expect the other:
    // 70000 for sixteen bits, and eleven digits for 32 bits.
    const Bad bad[]
        = {{"", false, 13}, {"abc", false, 13}, {"12x", false, 13}, {"70000", true, 6}, {"99999999999", false, 6}};
    for (const Bad& b : bad) {
        try {
            const QString text = QLatin1String(b.text);
            // Both arms are cast to void so the conditional has a single type; the converted value
            // is thrown away because only the throw matters.
            b.sixteenBits ? void(platform::toInt16(text)) : void(platform::toInt32(text));
            // Reached only when the conversion did not throw.
            ADD_FAILURE() << b.text << " converted";
        } catch (const platform::Failure& f) {
            EXPECT_EQ(f.number(), b.number) << b.text;
        }
    }
    EXPECT_TRUE(platform::isNumeric(QStringLiteral("1")));
    EXPECT_FALSE(platform::isNumeric(QStringLiteral("abc")));
    EXPECT_FALSE(platform::isNumeric(QString()));
}

TEST(Conversions, AGiantTextIsRefusedAtOnce)
{
    // Sixteen million digits once cost ten seconds of conversion.
    const struct {
        QString text;
        int number;
    } cases[] = {
        {QString(16 << 20, QLatin1Char('7')), platform::kErrOverflow},
        {QStringLiteral("1.") + QString(600, QLatin1Char('0')), platform::kErrOverflow},
        {QString(16 << 20, QLatin1Char('x')), platform::kErrTypeMismatch},
    };
    QElapsedTimer clock;
    clock.start();
    // The second text's value is 1, which fits easily, so its overflow comes from the length of
    // the text alone; the 16,777,216 x's get a type mismatch rather than overflow.
    for (const auto& c : cases) {
        try {
            platform::toInt32(c.text);
            ADD_FAILURE() << "converted";
        } catch (const platform::Failure& f) {
            EXPECT_EQ(f.number(), c.number);
        }
    }
    EXPECT_LT(clock.elapsed(), 3000); // a bound, not a speed
    // The longest sound form still reads.
    EXPECT_DOUBLE_EQ(platform::toDouble(QStringLiteral("1") + QString(300, QLatin1Char('0'))), 1e300);
}

TEST(Conversions, DatesInTheRegionalForm)
{
    // Dates read day first, so 11/12/2026 is 11 December.
    EXPECT_EQ(platform::toDate(QStringLiteral("11/12/2026")), QDate(2026, 12, 11));
    EXPECT_EQ(platform::toDateTime(QStringLiteral("11/12/2026 08:00:01")),
              QDateTime(QDate(2026, 12, 11), QTime(8, 0, 1)));
    EXPECT_THROW(platform::toDate(QStringLiteral("2026-12-11")), platform::Failure);
    EXPECT_THROW(platform::toDateTime(QString()), platform::Failure);
}

TEST(Conversions, ABadNumberIsNoneForTheLenientReading)
{
    const struct {
        QString text;
        std::optional<double> number;
    } cases[] = {
        {QStringLiteral(" 1536 "), 1536.0},    {QStringLiteral("12.5"), 12.5},
        {QStringLiteral("1.234,50"), 1234.5},  {QStringLiteral(""), std::nullopt},
        {QStringLiteral("abc"), std::nullopt}, {QStringLiteral("1") + QString(600, QLatin1Char('0')), std::nullopt},
    };
    for (const auto& c : cases) {
        // A 1 followed by 600 zeros lies beyond the range of a double, so it reads as none, and
        // isNumeric must agree with the lenient reading case by case.
        EXPECT_EQ(platform::toDoubleOrNone(c.text), c.number) << c.text.toStdString();
        EXPECT_EQ(platform::isNumeric(c.text), c.number.has_value()) << c.text.toStdString();
    }
}
