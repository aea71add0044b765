// Stand-ins of the PATIENT_DATA procedures that classify an admission: the out-patient rate type
// and whether billing has closed the account (late charges then go through the receivable update).
#include "hospital/procedures/patient_data/AdmissionClassProcedures.h"
#include "hospital/StayTables.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"

namespace {

Recordset opdClassification(Connection& c, const QString& idNum)
{
    return c.query(QStringLiteral("SELECT C.RateType, C.Description FROM PATIENT_DATA..TBOUTPATIENT O "
                                  "JOIN BUILD_FILE..tbCoOPDClass C ON C.OPDClassID = O.OPDClass WHERE O.IDNum = ?"),
                   {idNum});
}

Recordset receivableUpdate(Connection& c, const QString& idNum)
{
    const QString table = StayTables::Of(idNum).stay;
    const Recordset rs = c.query(QStringLiteral("SELECT CASE WHEN BillingDate IS NULL OR InvoiceDate IS NOT NULL THEN 0 ELSE 1 END "
                                                "AS IsReceivableUpdate FROM %1 WHERE IDNum = ? LIMIT 2").arg(table),
                                 {idNum});
    // the one stay's account: two rows of the number are told, never the first one's state taken
    OneRowRead::refuseMore(rs, table, {idNum.trimmed()});
    return rs;
}

} // namespace

const Routine<const QString&> PatientDataDb::sp_Get_OPD_Classification{&opdClassification};
const Routine<const QString&> PatientDataDb::sp_Check_Patient_For_ReceivableUpdate{&receivableUpdate};

CATHLAB_PROCEDURE("PATIENT_DATA..sp_Get_OPD_Classification", [](Connection& c, const ProcedureArgs& a) {
    return PatientDataDb::sp_Get_OPD_Classification.run(c, a.text(0));
});
CATHLAB_PROCEDURE("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate", [](Connection& c, const ProcedureArgs& a) {
    return PatientDataDb::sp_Check_Patient_For_ReceivableUpdate.run(c, a.text(0));
});
