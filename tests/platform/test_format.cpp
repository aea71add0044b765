/*
 * Pins down, through tables of inputs and expected texts, how numbers, totals and dates are
 * written and how typed text is read back as a number. Doubles go in as literals and are expected
 * to round as the decimal that was typed, not as the binary value stored. The tests share no state
 * and need no order. EXPECT macros let a table run on after a failure, with the streamed input
 * telling which row broke.
 */
#include "platform/text/Format.h"
#include "platform/text/Money.h"

#include <gtest/gtest.h>

TEST(Format, Amounts)
{
    struct Case { double v; const char* text; };
    // 1.005 and 2.675 are stored slightly below the half cent, so rounding the binary value would
    // give 1.00 and 2.67. -0.001 rounds to zero and must lose its minus sign.
    const Case cases[] = {{0, "0.00"}, {1234.5, "1,234.50"}, {-1234567.891, "-1,234,567.89"}, {999.995, "1,000.00"},
                          {1.005, "1.01"}, {2.675, "2.68"}, {-0.001, "0.00"}, {100, "100.00"}};
    for (const auto& c : cases) EXPECT_EQ(Money::fromDouble(c.v).text().toStdString(), c.text) << c.v;
    EXPECT_EQ(Fmt::number(1234.5, QStringLiteral("0.00")), QStringLiteral("1234.50"));
    // With no rounding argument a half goes away from zero: half-even would give 1,234 here.
    EXPECT_EQ(Fmt::number(1234.5, QStringLiteral("#,##0")), QStringLiteral("1,235"));
}

// A quantity, a stock on hand or a mark-up factor shows to the hundredth without trailing zeros, as
// an amount cell does (Money::decimal).
TEST(Format, ShortNumbers)
{
    struct Case { double v; const char* text; };
    const Case cases[] = {{12, "12"}, {2.5, "2.5"}, {0.333, "0.33"}, {2.675, "2.68"}, {-0.07, "-0.07"}, {-0.001, "0"}, {0.1 + 0.2, "0.3"}, {100.10, "100.1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Fmt::shortNumber(c.v).toStdString(), c.text) << c.v;
        // Both formatters run on one table, so a change to either that makes them differ fails
        // here.
        EXPECT_EQ(Money::fromDouble(c.v).decimal().toStdString(), c.text) << c.v;
    }
}

// Values taken as typed at every magnitude: large amounts and quantities keep their digits, and a
// half cent goes away from zero on the screens and to the even cent on the prints.
TEST(Format, NumbersAreExactAtEveryMagnitude)
{
    using R = Fmt::Rounding;
    struct Case { double v; const char* pattern; const char* away; const char* even; };
    // 1e12 + 0.005 is stored a little above the half cent, so the even result ending in .00 comes
    // out only if the value is taken as its short decimal. 9999999999.995 rounds up in both modes
    // because its last kept digit, 9, is odd, and the carry runs through every digit.
    const Case cases[] = {
        {0.005, "#,##0.00", "0.01", "0.00"},
        {0.015, "#,##0.00", "0.02", "0.02"},
        {0.025, "#,##0.00", "0.03", "0.02"},
        {2.675, "#,##0.00", "2.68", "2.68"},
        {-2.675, "#,##0.00", "-2.68", "-2.68"},
        {-0.005, "#,##0.00", "-0.01", "0.00"},
        {1e12 + 0.005, "#,##0.00", "1,000,000,000,000.01", "1,000,000,000,000.00"},
        {-(1e12 + 0.005), "#,##0.00", "-1,000,000,000,000.01", "-1,000,000,000,000.00"},
        {9999999999.995, "#,##0.00", "10,000,000,000.00", "10,000,000,000.00"},
        {319999999996800.0, "#,##0.00", "319,999,999,996,800.00", "319,999,999,996,800.00"},
        {-319999999996800.0, "#,##0.00", "-319,999,999,996,800.00", "-319,999,999,996,800.00"},
        {99999999999.0, "#,##0.00", "99,999,999,999.00", "99,999,999,999.00"},
        {99999999999.0, "0", "99999999999", "99999999999"},
        {1e15 + 0.5, "#,##0", "1,000,000,000,000,001", "1,000,000,000,000,000"},
        {123456789.125, "0.00", "123456789.13", "123456789.12"},
        {0.1 + 0.2, "0.00", "0.30", "0.30"},
    };
    for (const auto& c : cases) {
        const QString pattern = QString::fromLatin1(c.pattern);
        EXPECT_EQ(Fmt::number(c.v, pattern, R::HalfAwayFromZero).toStdString(), c.away) << c.v;
        EXPECT_EQ(Fmt::number(c.v, pattern, R::HalfEven).toStdString(), c.even) << c.v;
    }
}

// A total is as exact as its lines: no binary error of adding doubles reaches the cents.
TEST(Format, TotalsAddTheTypedValues)
{
    struct Case { QList<double> values; const char* even; };
    // Near 3.2e14 doubles are 0.0625 apart, so a plain double sum of the third case would end in
    // .6875 and print .69. The exact total ends in .675, a tie that goes to the even .68. No
    // values at all still give 0.00.
    const Case cases[] = {
        {{}, "0.00"},
        {{0.1, 0.2}, "0.30"},
        {{319999999996800.0, 450, 2.675}, "319,999,999,997,252.68"},
        {{1e12, 0.005}, "1,000,000,000,000.00"},
        {{1e12, 0.015}, "1,000,000,000,000.02"},
        {{820, -820, 450}, "450.00"},
        {{-0.005, -2}, "-2.00"},
        {{99999999999.0, 1}, "100,000,000,000.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fmt::sum(c.values, QStringLiteral("#,##0.00"), Fmt::Rounding::HalfEven).toStdString(), c.even) << c.values.size();
}

TEST(Format, ServerDateText)
{
    // The hour is on a 12-hour clock, so 13 becomes 01 PM and midnight becomes 12 AM; a year below
    // 1000 is padded to four digits.
    EXPECT_EQ(Fmt::serverDateText(QDateTime(QDate(2026, 1, 5), QTime(13, 4, 5))), QStringLiteral("01/05/2026 01:04:05 PM"));
    EXPECT_EQ(Fmt::serverDateText(QDateTime(QDate(2026, 12, 31), QTime(0, 0, 0))), QStringLiteral("12/31/2026 12:00:00 AM"));
    EXPECT_EQ(Fmt::serverDateText(QDateTime(QDate(2026, 7, 4), QTime(12, 30, 0))), QStringLiteral("07/04/2026 12:30:00 PM"));
    EXPECT_EQ(Fmt::serverDateText(QDateTime(QDate(2026, 10, 29), QTime(23, 59, 59))), QStringLiteral("10/29/2026 11:59:59 PM"));
    EXPECT_EQ(Fmt::serverDateText(QDateTime(QDate(999, 2, 3), QTime(11, 0, 9))), QStringLiteral("02/03/0999 11:00:09 AM"));
    // An invalid date and time gives empty text.
    EXPECT_EQ(Fmt::serverDateText(QDateTime()), QString());
}

TEST(Format, ValReadsTheLeadingNumber)
{
    struct Case { const char* text; double v; };
    // Blanks are skipped even between digits, so " 1 2" reads as 12. A second point or a comma
    // ends the number, and an exponent without digits is dropped, leaving 1 for "1e".
    const Case cases[] = {{"12abc", 12}, {"abc", 0}, {" 1 2", 12}, {"-3.5x", -3.5}, {"1.2.3", 1.2}, {"", 0},
                          {"1e3", 1000}, {"1e", 1}, {"  .5", 0.5}, {"+7", 7}, {"1,000", 1}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Fmt::val(QString::fromUtf8(c.text)), c.v) << c.text;
}

TEST(Format, RoundHalfEven)
{
    struct Case { double v; int d; double r; };
    // 2.5 and 3.5 go to 2 and 4, while 2.51 is past the half and goes up to 3. 123456789012 does
    // not fit in 32 bits, so a narrower integer on the way would spoil it.
    const Case cases[] = {{2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {2.51, 0, 3}, {1.125, 2, 1.12}, {1.135, 2, 1.14},
                          {0.5, 0, 0}, {1.5, 0, 2}, {12.3449, 2, 12.34},
                          // large whole numbers stay what they are; large halves still go to the even one
                          {999999999, 0, 999999999}, {123456789012, 0, 123456789012}, {1000000001.5, 0, 1000000002},
                          {2.675, 2, 2.68}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Fmt::roundHalfEven(c.v, c.d), c.r) << c.v;
}

TEST(Format, IsNumeric)
{
    EXPECT_TRUE(Fmt::isNumeric(QStringLiteral(" 12.5 ")));
    // Accepted here although Fmt::val stops at the comma and reads 1, so a true result does not
    // mean that val takes in the whole text.
    EXPECT_TRUE(Fmt::isNumeric(QStringLiteral("1,000")));
    EXPECT_FALSE(Fmt::isNumeric(QStringLiteral("")));
    EXPECT_FALSE(Fmt::isNumeric(QStringLiteral("12a")));
}
