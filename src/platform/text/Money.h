#pragma once
// An amount of money in whole centavos. Every amount the program computes (quantity times price, a
// mark-up, a rate, a share) is rounded once, half away from zero to the centavo, where it is
// computed; what is shown, stored, printed and reversed is that value, so a charge and its reversal
// always add up to nothing.
#include <QtGlobal>
#include <compare>

class QString;
class QVariant;

class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCentavos(qint64 centavos)
    {
        Money m;
        m.m_centavos = centavos;
        return m;
    }
    // A number as written: 12.625 is twelve point six two five (not its binary neighbour), so it
    // rounds to 12.63. A value stored with more decimals reads back rounded the same way.
    static Money fromDouble(double value);
    // The leading amount of a typed, listed or shown text: "1,234.565" is 1,234.57, "-12.5" is
    // -12.50, "12abc" is 12.00; blanks, a text without digits and an empty text are zero.
    static Money fromText(const QString& text);
    // A value read from the database (a number, a numeric text or NULL, which is zero).
    static Money fromStored(const QVariant& value);

    constexpr qint64 centavos() const { return m_centavos; }
    double toDouble() const { return double(m_centavos) / 100.0; }
    // The value to bind to a statement: this amount itself, which the connection binds as the
    // exact decimal (Connection.cpp says how on each engine). Read as a text it is decimal(), as a
    // number toDouble().
    QVariant toStored() const;
    // "#,##0.00": thousands separated by commas, two decimals ("-1,234.50").
    QString text() const;
    // "0.00": no separators ("-1234.50"), for the plain texts lists and procedures pass on.
    QString plain() const;
    // The exact decimal without trailing zeros ("385", "32.5", "-0.07"): what an amount cell of an
    // entry grid holds.
    QString decimal() const;

    // This amount times a factor taken as written (a quantity, a mark-up of 1.25, a rate), rounded
    // once to the centavo.
    Money times(double factor) const;
    // This amount divided by a count taken as written (a unit price from an amount), rounded once.
    Money dividedBy(double divisor) const;
    // The share of this amount that `part` of `whole` units carries (part x amount / whole), rounded
    // once: 1 of 3 units of 100.00 is 33.33.
    Money share(double part, double whole) const;

    constexpr bool isZero() const { return m_centavos == 0; }
    constexpr Money operator-() const { return fromCentavos(-m_centavos); }
    constexpr Money operator+(Money o) const { return fromCentavos(m_centavos + o.m_centavos); }
    constexpr Money operator-(Money o) const { return fromCentavos(m_centavos - o.m_centavos); }
    constexpr Money& operator+=(Money o)
    {
        m_centavos += o.m_centavos;
        return *this;
    }
    constexpr Money& operator-=(Money o)
    {
        m_centavos -= o.m_centavos;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;

private:
    qint64 m_centavos = 0;
};
