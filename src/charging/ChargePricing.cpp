/*
 * Works out the price of a charge row from the patient's rate letter, the chosen rate option, a
 * mark-up or a typed text. ChargeRateClass finds the letter by which ChargeClassRate picks one of
 * the rates already looked up, while ChargeOptionRate and ChargePackageRate share the look-ups by
 * department. The typed price and the quantity check both rest on LeadingNumber. Nothing is kept
 * between calls.
 */
#include "charging/ChargePricing.h"

#include "components/StationComponents.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/orders/ExamPricing.h"
#include "shared/packages/PackageLookups.h"
#include "shared/text/TextUtilities.h"
#include "platform/text/AdmissionNumber.h"


double LeadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    bool point = false, digits = false;
    // One sign, then digits with at most one point; the first other character ends the number. So
    // "-1.5.2" gives -1.5, and "1,200" gives 1 because a comma is not skipped.
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
    for (; end < t.size(); ++end) {
        if (t[end].isDigit()) digits = true;
        else if (t[end] == QLatin1Char('.') && !point) point = true;
        else break;
    }
    // A sign or a point alone is no number and counts 0.
    if (!digits) return 0;
    return t.left(end).toDouble();
}

QString TypedPriceText(const QString& typed) { return AmountText(Money::fromDouble(LeadingNumber(typed))); }

QString ChargeRateClass(Connection& c, const QString& idNum, const QString& room)
{
    if (IsOutPatientNumber(idNum)) return GetOPDRateType(c, idNum).trimmed();
    return GetRoomClassification(c, room).trimmed();
}

Money ChargeClassRate(const CodeSearchRates& rates, const QString& letter)
{
    QVariant rate = rates.rate(letter);
    // Only a null rate falls back to rate A; a stored 0 stands as the price.
    if (rate.isNull()) rate = rates.RateA;
    return Money::fromStored(rate);
}

Money ChargePackageRate(Connection& c, RateOption option, const QString& packageCode, const QString& section)
{
    switch (option) {
    case RateOption::Regular: return GetOtherRevenueRateFor(c, packageCode, section);
    case RateOption::OverTime: return GetCathOverTimeRateFor(c, packageCode, section);
    default: return GetCathOnCallRateFor(c, packageCode, section);
    }
}

std::optional<Money> ChargeOptionRate(Connection& c, RateOption option, const QString& itemCode, const QString& department)
{
    if (option == RateOption::Regular) return std::nullopt;
    return ChargePackageRate(c, option, itemCode, department);
}

Money ApplyChargeMarkup(Money price, int operation, double value)
{
    if (value <= 0) return price;
    // With a value of 0.25, a price of 100.00 becomes 125.00 here and 100.25 under operation 2.
    if (operation == 1) return price.times(value + 1);
    if (operation == 2) return price + Money::fromDouble(value);
    return price;
}

std::optional<Money> UnitPriceFromAmount(Money amount, double quantity)
{
    // Written as a negation so that a quantity that is not a number is refused too.
    if (!(quantity > 0)) return std::nullopt;
    return amount.dividedBy(quantity);
}

QString QuantityRefusal(const QString& text)
{
    // The order decides the message: "0" and "abc" stop here, while "0.5" and "12abc" pass as
    // positive and are refused below as not whole.
    if (LeadingNumber(text) <= 0) return QStringLiteral("Quantity should be greater than Zero(0).");
    if (!IsAllDigits(text)) return QStringLiteral("You are only allowed to enter whole number for quantity.");
    return QString();
}

QList<ConsignedMarkup> ReadConsignedMarkups(Connection& c)
{
    const Recordset rs = c.query(QStringLiteral("SELECT MarkUpID, MarkUpName, MarkUp FROM Clinical_Area..tbCLMarkUp"));
    QList<ConsignedMarkup> out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out.append({DbValue::text(rs.valueAt(r, 0)).trimmed(), DbValue::text(rs.valueAt(r, 1)).trimmed(), DbValue::toDouble(rs.valueAt(r, 2))});
    return out;
}
