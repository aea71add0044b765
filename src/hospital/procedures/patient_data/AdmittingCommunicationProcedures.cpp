// Stand-in of the request to admit the patient of an out-patient visit.
#include "hospital/procedures/patient_data/AdmittingCommunicationProcedures.h"
#include "hospital/RowLocks.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

Recordset saveAdmittingCommunication(Connection& c, const QString& hospNum, const QString& opdIdNum, const QString& userID)
{
    // The visit's row first: a tag at another workstation at the same moment is committed, or
    // waits, before the look for a pending request below.
    TransactionGuard tx(c);
    HoldStay(c, opdIdNum);
    const int rows = c.execute(QStringLiteral(
        "INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDNum, RequestedBy, RequestDate, RecordStatus) "
        "SELECT ?, ?, ?, GETDATE(), '' WHERE NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbER_Admitting_Communication "
        "WHERE OPDIDNum = ? AND COALESCE(RecordStatus, '') = '')"),
        {hospNum, opdIdNum, userID, opdIdNum});
    tx.commit();
    Recordset rs(QStringList{QStringLiteral("RowsAffected")}, {});
    rs.addRow({rows});
    return rs;
}

} // namespace

const Routine<const QString&, const QString&, const QString&> PatientDataDb::sp_ER_Save_Admitting_Communication{&saveAdmittingCommunication};
CATHLAB_PROCEDURE("PATIENT_DATA..sp_ER_Save_Admitting_Communication", [](Connection& c, const ProcedureArgs& a) {
    return PatientDataDb::sp_ER_Save_Admitting_Communication.run(c, a.text(0), a.text(1), a.text(2));
});
