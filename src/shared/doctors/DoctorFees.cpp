/*
 * Reads a doctor's fees: the doctor's own fee items from a table and the rate of a class from a
 * stored procedure. The existence test and the list share one FROM and WHERE text, so they cannot
 * disagree on which items count.
 */
#include "shared/doctors/DoctorFees.h"

#include "hospital/procedures/station/SharedLookupProcedures.h"
#include "shared/lookups/LookupSupport.h"

namespace {
const QString kCountingItems = QStringLiteral("FROM BUILD_FILE..tbCoDoctorBill WHERE DoctorID = ? AND Status = 1 AND Amount > 0");
}

bool DoctorHasFeeItems(Connection& c, const QString& doctorID)
{
    return !c.query(QStringLiteral("SELECT 1 AS Found ") + kCountingItems + QStringLiteral(" LIMIT 1"), {doctorID.trimmed()}).isEmpty();
}

QList<DoctorFeeItem> DoctorFeeItems(Connection& c, const QString& doctorID)
{
    // DoctorBillID settles ties, so items with equal descriptions keep their order from one load
    // to the next.
    const Recordset rs = c.query(QStringLiteral("SELECT Description, Amount ") + kCountingItems +
                                     QStringLiteral(" ORDER BY Description, DoctorBillID"),
                                 {doctorID.trimmed()});
    QList<DoctorFeeItem> items;
    for (int r = 0; r < rs.recordCount(); ++r)
        items.append({DbValue::text(rs.valueAt(r, 0)), Money::fromStored(rs.valueAt(r, 1))});
    return items;
}

Money DoctorRateForClass(Connection& c, const QString& doctorID, const QString& rateClass)
{
    const Recordset rs = StationDb::sp_Nurse_Get_Doctors_Rate(c, doctorID.trimmed(), rateClass.trimmed());
    // A missing rate and a stored rate of 0 look the same to the caller.
    return rs.isEmpty() ? Money() : Money::fromStored(rs.value(QStringLiteral("Amount")));
}
