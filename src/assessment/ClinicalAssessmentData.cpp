/*
 * Holds the number formats, price rules and look-ups of the clinical assessment entry. The price
 * functions are pure arithmetic on Money and build on StatSurcharge, while the fee look-up first
 * finds the rate class and then asks for the item's rate in it.
 */
#include "assessment/ClinicalAssessmentData.h"

#include "hospital/procedures/station/AssessmentProcedures.h"
#include "hospital/procedures/station/ClinicalAssessmentProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/orders/ExamPricing.h"

namespace {
// Rounded to 15 significant digits through its decimal text, as the grid keeps numbers.
double round15(double value) { return QString::number(value, 'g', 15).toDouble(); }
} // namespace

// Rounding to 15 digits drops binary noise, so 0.1 + 0.2 shows as 0.3. A negative zero would print
// as "-0" and is turned into "0".
QString ClinicalNumberText(double value)
{
    const QString text = QString::number(round15(value), 'g', 15);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString AssessmentAmountText(Money amount) { return AmountText(amount); }

double ClinicalCellNumber(const QString& text) { return Fmt::val(text); }

// Blank text is ruled out first, so an empty cell is not a number whatever the numeric test makes
// of it.
bool ClinicalCellIsNumber(const QString& text) { return !text.trimmed().isEmpty() && Fmt::isNumeric(text); }

Money StatSurcharge(Money amount) { return amount.times(0.3); }

Money ClinicalStatAmount(Money unitPrice, double quantity) { return unitPrice.times(quantity) + StatSurcharge(unitPrice); }

// The unit price covers 100 PSI and is also the minimum charge. At 80.00, 250 PSI cost 80.00 x 250
// / 100 = 200.00, while 60 PSI still cost 80.00.
Money ClinicalPSIAmount(Money unitPrice, int consumedPSI)
{
    return consumedPSI >= 100 ? unitPrice.times(consumedPSI).dividedBy(100) : unitPrice;
}

// The surcharge is taken from the unit price, not from the PSI amount: 200.00 at a unit price of
// 80.00 becomes 224.00.
Money ClinicalPSIStatAmount(Money psiAmount, Money unitPrice) { return psiAmount + StatSurcharge(unitPrice); }

// An outpatient number gets class A without a room look-up; otherwise the room decides, and the
// result may be empty.
QString ClinicalRateClass(Connection& c, const QString& idNum, const QString& room)
{
    if (IsOutPatientNumber(idNum)) return QStringLiteral("A");
    return GetRoomClassification(c, room).trimmed();
}

// Zero stands for three cases alike: no rate class, no rate row, or a failed look-up, which is
// logged and not passed on. A caller cannot tell them apart by the amount.
Money ClinicalPFAmountByClass(Connection& c, const QString& idNum, const QString& room, const QString& itemCode)
{
    try {
        const QString rateClass = ClinicalRateClass(c, idNum, room);
        if (rateClass.isEmpty()) return Money();
        const Recordset rs = StationDb::Nurse_GetPFAmountByClass(c, itemCode, rateClass);
        return rs.isEmpty() ? Money() : rs.moneyAt(0, QStringLiteral("Rate"));
    } catch (const std::exception& e) {
        // The fee is an addition: without it the exam keeps its class rate.
        LogPassedOverError(QStringLiteral("ClinicalPFAmountByClass"), e);
        return Money();
    }
}

Recordset ClinicalAssessmentStatus(Connection& c, const QString& idNum)
{
    const bool fromClinicalWindow = true;
    return StationDb::sp_Nurse_Clinical_AssessmentStatus(c, idNum, fromClinicalWindow);
}
