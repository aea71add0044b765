#pragma once
// The prices of a charge row: the class rate of the patient's rate letter, the over-time and
// on-call rates of a department's item, the mark-up and the international rate, in whole cents,
// and the leniently read numbers of the grid's cells.
#include "platform/text/Money.h"

#include <QList>
#include <QString>
#include <optional>

class Connection;
struct CodeSearchRates;

// The leading number of a cell's text ("12abc" is 12, "abc" is 0).
double LeadingNumber(const QString& text);
// A typed unit price as the amounts use it, which is what its cell shows: the leading number to
// the centavo ("33.333" is 33.33, "150.50" is 150.5).
QString TypedPriceText(const QString& typed);

// The rate letter of the account: an out-patient case (number ending "B") by its out-patient rate
// type, an in-patient by its room's class. A failed look-up throws.
QString ChargeRateClass(Connection& c, const QString& idNum, const QString& room);
// The rate of a letter "A" to "H"; every other letter, the empty one included, takes rate A. An
// empty rate counts 0.
Money ChargeClassRate(const CodeSearchRates& rates, const QString& letter);

// 0 Regular, 1 Over Time, 2 On-Call.
enum class RateOption { Regular = 0, OverTime = 1, OnCall = 2 };
// The item's over-time or on-call rate in a department (0 when not set); Regular gives none (the
// class rate stays). A failed look-up throws.
std::optional<Money> ChargeOptionRate(Connection& c, RateOption option, const QString& itemCode, const QString& department);
// A package of the department's own services (its section, the station's main revenue code) at a
// rate option: its rate A, over-time or on-call rate; 0 without a row. Another program's second row of
// the package is refused in words. A failed look-up throws.
Money ChargePackageRate(Connection& c, RateOption option, const QString& packageCode, const QString& section);

// Mark-up operation 1 multiplies by (1 + value), 2 adds the value; a value of 0 or less or any
// other operation leaves the price. Rounded to cents.
Money ApplyChargeMarkup(Money price, int operation, double value);

// A mark-up a consigned package's amount may take, as the hospital's list keeps it.
struct ConsignedMarkup {
    QString id, name; // trimmed
    double factor = 0;
};
// The consigned mark-ups, in the list's order. A failed read throws.
QList<ConsignedMarkup> ReadConsignedMarkups(Connection& c);

// The unit price of an amount charged for a quantity, rounded to the centavo; none for a quantity
// of 0 or less (nothing to divide by).
std::optional<Money> UnitPriceFromAmount(Money amount, double quantity);

// The refusal of a typed quantity ("" when it is taken).
QString QuantityRefusal(const QString& text);
