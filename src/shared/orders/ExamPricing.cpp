#include "shared/orders/ExamPricing.h"

#include "components/StationComponents.h"
#include "platform/text/AdmissionNumber.h"
#include "shared/clsParameters.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/modGlobals.h"


Money InternationalRate(Money rate)
{
    // a tenth more, half a centavo rounded away from zero
    return rate.times(1.1);
}

Money QuantityAmount(double quantity, Money unitPrice) { return unitPrice.times(quantity); }

QString AmountText(Money amount) { return amount.decimal(); }

ExamPrice PriceExam(Connection& c, const CodeSearchRates& rates, const QString& idNum, const QString& patientType, const QString& room)
{
    ExamPrice price;
    QString letter = GetRateClass(c, idNum, patientType, room).trimmed();
    // A visit has no room class: an out-patient the look-up gives no letter (not of a special
    // type) is priced at rate A, as the workspace's lists price every out-patient.
    if (letter.isEmpty() && IsOutPatientNumber(idNum)) letter = QStringLiteral("A");
    const QVariant rate = rates.rate(letter);
    if (rate.isNull()) return price;
    bool ok = false;
    price.unit = Money::fromDouble(rate.toDouble(&ok));
    if (!ok) return ExamPrice{};
    price.priced = true;
    if (StationParameters().AllowInternationalRate() && IsInternationalPatient(c, idNum))
        price.unit = InternationalRate(price.unit);
    return price;
}
