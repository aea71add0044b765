// Stand-in of the CLINICAL_AREA procedure that totals the cath lab's charges of an admission.
#include "hospital/procedures/clinical_area/CathLabChargeProcedures.h"
#include "hospital/ChargePostings.h"
#include "platform/db/Connection.h"
#include "platform/db/MoneySum.h"
#include "platform/db/Procedures.h"
#include "platform/text/AdmissionNumber.h"

namespace {

// The hospital number comes first here but is bound second in the query. Both must match, so an
// admission paired with another patient's hospital number gives no row.
Recordset cathLabCharges(Connection& c, const QString& hospNum, const QString& idNum, const QString& itemID)
{
    const bool outPatient = IsOutPatientNumber(idNum);
    // The out-patient bill carries the hospital number itself, while the in-patient one reaches it
    // through the admission's row in tbPatient. A sum without GROUP BY gives a row even over no
    // lines; HAVING drops that row, so an admission without charges gives an empty list.
    const QString sql = outPatient
        ? QStringLiteral("SELECT %1 AS Amount FROM BILLING..tbBillOPDailyOut B "
                         "WHERE B.IDNum = ? AND B.HospNum = ? AND B.RevenueID = 'CL' AND (B.ItemID = ? OR ? = '') HAVING COUNT(*) > 0")
              .arg(SumOfAmounts(SignedBillAmountSql(QStringLiteral("B"))))
        : QStringLiteral("SELECT %1 AS Amount FROM BILLING..tbBillDailyBill B "
                         "JOIN PATIENT_DATA..tbPatient P ON P.IDNum = B.IDNum "
                         "WHERE B.IDNum = ? AND P.HospNum = ? AND B.RevenueID = 'CL' AND (B.ItemID = ? OR ? = '') HAVING COUNT(*) > 0")
              .arg(SumOfAmounts(SignedBillAmountSql(QStringLiteral("B"))));
    // A null text may be bound as SQL NULL, which equals neither an item nor '', and the filter
    // would then match nothing instead of all items.
    const QString item = itemID.isNull() ? QStringLiteral("") : itemID;
    return c.query(sql, {idNum, hospNum, item, item});
}

} // namespace

const Routine<const QString&, const QString&, const QString&> ClinicalAreaDb::CheckForCathLabCharges{&cathLabCharges};

CATHLAB_PROCEDURE("CLINICAL_AREA..CheckForCathLabCharges", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::CheckForCathLabCharges.run(c, a.text(0), a.text(1), a.text(2));
});
