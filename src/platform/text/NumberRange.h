#pragma once
#include <QString>

#include <optional>

// What a typed number may be: plain digits with at most one point (no sign, no exponent, no
// grouping), at most `decimals` places after the point, from min to max. Boxes that store a
// number keep to the bounds of their column and of what a person can be.
struct NumberRange {
    QString label;    // the box's name as the user sees it: "Weight", "Quantity"
    double min = 0;
    double max = 0;
    int decimals = 2;

    // Whether the text is such a number (an empty or blank text is not).
    bool accepts(const QString& text) const;
    // The longest text such a number takes: the whole digits of max, the point and the decimals.
    int width() const;
    // The refusal: "Weight must be a number from 0 to 500." (whole numbers: "a whole number").
    QString message() const;
};

// The plain number a text writes, as a number box takes it: blanks around it left out and the
// thousands grouped by commas joined ("1,234.56" gives "1234.56", "10,000" gives "10000"); none for
// a text that is no such number ("1,5", "1.234,56", "-5", "1e5", "12A"), which is never read as
// another amount.
std::optional<QString> PlainNumberText(const QString& text);
