#include "platform/db/Procedures.h"
#include "platform/db/Recordset.h"
#include "platform/text/Money.h"

#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

// Amounts are taken as written and rounded once, half away from zero: the consigned supply at
// 10.10 with a 1.25 mark-up is 12.63 wherever it is shown, stored or reversed.
TEST(Money, RoundsOnceHalfAwayFromZeroAsWritten)
{
    struct Case { double v; qint64 centavos; };
    const Case cases[] = {{12.625, 1263}, {-12.625, -1263}, {2.675, 268}, {1.005, 101}, {0.005, 1}, {-0.005, -1},
                          {0.0049, 0}, {10.1 * 1.25, 1263}, {410339.25, 41033925}, {1e12 + 0.005, 100000000000001}};
    for (const auto& c : cases) EXPECT_EQ(Money::fromDouble(c.v).centavos(), c.centavos) << c.v;
}

TEST(Money, ComputedAmountsRoundOnceWhereTheyAreComputed)
{
    const Money price = Money::fromText(QStringLiteral("10.10"));
    EXPECT_EQ(price.times(1.25).centavos(), 1263);           // mark-up
    EXPECT_EQ(price.times(5).centavos(), 5050);              // quantity
    EXPECT_EQ(Money::fromCentavos(41075).times(5).text(), QStringLiteral("2,053.75"));
    EXPECT_EQ(Money::fromCentavos(1005).times(1.1).centavos(), 1106); // 11.055 away from zero
    EXPECT_EQ(Money::fromCentavos(-1005).times(1.1).centavos(), -1106);
    EXPECT_EQ(Money::fromCentavos(10).times(0.15).centavos(), 2);     // 1.5 centavos, not its binary 1.4999
    EXPECT_EQ(Money::fromCentavos(8550).dividedBy(2).centavos(), 4275);
    EXPECT_EQ(Money::fromCentavos(100).dividedBy(3).centavos(), 33);
    EXPECT_EQ(Money::fromCentavos(200).dividedBy(3).centavos(), 67);
    EXPECT_EQ(Money::fromCentavos(100).dividedBy(0).centavos(), 0);
    EXPECT_EQ(Money::fromCentavos(10000).share(1, 3).centavos(), 3333);
    EXPECT_EQ(Money::fromCentavos(10000).share(2, 3).centavos(), 6667);
    EXPECT_EQ(Money::fromCentavos(205375).share(2, 5).centavos(), 82150);
    EXPECT_EQ(Money::fromCentavos(-205375).share(2, 5).centavos(), -82150);
    EXPECT_EQ(Money::fromCentavos(100).share(1, 0).centavos(), 0);
}

TEST(Money, TextsReadAndWritten)
{
    struct Case { const char* in; qint64 centavos; const char* text; const char* plain; };
    const Case cases[] = {{"1,234.565", 123457, "1,234.57", "1234.57"}, {"-12.5", -1250, "-12.50", "-12.50"},
                          {"12abc", 1200, "12.00", "12.00"},          {"", 0, "0.00", "0.00"},
                          {"  42000", 4200000, "42,000.00", "42000.00"}, {"abc", 0, "0.00", "0.00"},
                          {"0.004", 0, "0.00", "0.00"},                {"1234567.8", 123456780, "1,234,567.80", "1234567.80"}};
    for (const auto& c : cases) {
        const Money m = Money::fromText(QString::fromUtf8(c.in));
        EXPECT_EQ(m.centavos(), c.centavos) << c.in;
        EXPECT_EQ(m.text().toStdString(), c.text) << c.in;
        EXPECT_EQ(m.plain().toStdString(), c.plain) << c.in;
    }
}

// What the engines give back: a REAL of SQLite, a NUMERIC text with four decimals, a whole
// number, NULL; an amount stored with more decimals reads back rounded.
TEST(Money, StoredValuesReadBackAsWholeCentavos)
{
    EXPECT_EQ(Money::fromStored(QVariant(12.625)).centavos(), 1263);
    EXPECT_EQ(Money::fromStored(QVariant(QStringLiteral("12.6250"))).centavos(), 1263);
    EXPECT_EQ(Money::fromStored(QVariant(qlonglong(36))).centavos(), 3600);
    EXPECT_EQ(Money::fromStored(QVariant()).centavos(), 0);
    EXPECT_EQ(Money::fromStored(Money::fromCentavos(-82150).toStored()).centavos(), -82150);
    Money sum;
    for (int i = 0; i < 1000; ++i) sum += Money::fromText(QStringLiteral("0.10"));
    EXPECT_EQ(sum.centavos(), 10000);
}

// A stored amount (what a statement or a procedure is given) is the amount itself: read back as an
// amount it is the same centavos, read as a text its exact decimal, as a number the double nearest
// it, as code that takes any value reads it (DbValue, a procedure's arguments).
TEST(Money, AStoredAmountReadsAsItsDecimal)
{
    const struct {
        qint64 centavos;
        const char* text;
    } cases[] = {{29, "0.29"}, {123456789, "1234567.89"}, {-7, "-0.07"}, {123450, "1234.5"}, {38500, "385"}, {0, "0"}, {999999999999, "9999999999.99"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Money m = Money::fromCentavos(c.centavos);
        const QVariant stored = m.toStored();
        EXPECT_EQ(Money::fromStored(stored), m);
        EXPECT_EQ(DbValue::text(stored), QString::fromLatin1(c.text));
        EXPECT_EQ(DbValue::toDouble(stored), double(c.centavos) / 100);
        const ProcedureArgs args{.positional = {stored}};
        EXPECT_EQ(args.money(0), m);
        EXPECT_EQ(args.text(0), QString::fromLatin1(c.text));
    }
}
