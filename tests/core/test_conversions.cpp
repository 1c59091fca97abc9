/*
 * Checks the core text conversions of integers, doubles and dates. Each failure comes back as a
 * platform::Failure that carries an error number. Integers accept surrounding spaces and a decimal
 * comma or point, and round a half to even, so 2,5 gives 2 and 3.5 gives 4. In 1.234,56 the point
 * groups thousands and the comma separates decimals, giving 1234.56.
 */
#include "core/Conversions.h"
#include "platform/ErrorNumbers.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace zv;

TEST(Conversions, NumbersThatConvertAndThoseThatDoNot)
{
    EXPECT_EQ(core::toInt32(QStringLiteral(" 123 ")), 123);
    EXPECT_EQ(core::toInt32(QStringLiteral("-7")), -7);
    EXPECT_EQ(core::toInt16(QStringLiteral("5")), 5);
    EXPECT_EQ(core::toInt32(QStringLiteral("2,5")), 2); // half to even
    EXPECT_EQ(core::toInt32(QStringLiteral("3.5")), 4);
    EXPECT_DOUBLE_EQ(core::toDouble(QStringLiteral("1.234,56")), 1234.56);

    struct Bad { const char* text; bool sixteenBits; int number; };
    // Empty, alphabetic and partly numeric text fail with number 13. The digits 70000 read as a
    // 16-bit value, and eleven digits read as a 32-bit value, both fail with number 6.
    const Bad bad[] = {{"", false, 13}, {"abc", false, 13}, {"12x", false, 13},
                       {"70000", true, 6}, {"99999999999", false, 6}};
    for (const Bad& b : bad) {
        try {
            const QString text = QLatin1String(b.text);
            b.sixteenBits ? void(core::toInt16(text)) : void(core::toInt32(text));
            ADD_FAILURE() << b.text << " converted";
        } catch (const platform::Failure& f) {
            EXPECT_EQ(f.number(), b.number) << b.text;
        }
    }
    // isNumeric returns false rather than throwing, including for a null string.
    EXPECT_TRUE(core::isNumeric(QStringLiteral("1")));
    EXPECT_FALSE(core::isNumeric(QStringLiteral("abc")));
    EXPECT_FALSE(core::isNumeric(QString()));
}

// Sixteen million sevens and a 1. followed by 600 zeros are refused with kErrOverflow, and sixteen
// million x's with kErrTypeMismatch. All three must finish within the three-second limit. A 1
// followed by 300 zeros still converts to 1e300.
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
    for (const auto& c : cases) {
        try {
            core::toInt32(c.text);
            ADD_FAILURE() << "converted";
        } catch (const platform::Failure& f) {
            EXPECT_EQ(f.number(), c.number);
        }
    }
    EXPECT_LT(clock.elapsed(), 3000); // a bound, not a speed
    // The longest sound form still reads.
    EXPECT_DOUBLE_EQ(core::toDouble(QStringLiteral("1") + QString(300, QLatin1Char('0'))), 1e300);
}

TEST(Conversions, DatesInTheRegionalForm)
{
    // Dates read day first, so 11/12/2026 is 11 December 2026. The year-first form and an empty
    // text both throw.
    EXPECT_EQ(core::toDate(QStringLiteral("11/12/2026")), QDate(2026, 12, 11));
    EXPECT_EQ(core::toDateTime(QStringLiteral("11/12/2026 08:00:01")), QDateTime(QDate(2026, 12, 11), QTime(8, 0, 1)));
    EXPECT_THROW(core::toDate(QStringLiteral("2026-12-11")), platform::Failure);
    EXPECT_THROW(core::toDateTime(QString()), platform::Failure);
}
