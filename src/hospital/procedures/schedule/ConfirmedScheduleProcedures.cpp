// Stand-ins of the SCHEDULE procedures behind the list of confirmed operation schedules.
#include "hospital/procedures/schedule/ConfirmedScheduleProcedures.h"
#include "hospital/procedures/ListDateText.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

// Lists the confirmed operating-room requests of SCHEDULE..tbORRequest and turns one of them to
// revoked. The list gives the request number as text and a missing admission number as empty text,
// and the revoke compares with the same expressions, so a caller passes back the two cells it
// read. Both steps run through Routine objects, and the by-name registrations only unpack
// positional arguments into them.
Recordset listConfirmedORSchedules(Connection& c)
{
    const Recordset rs = c.query(QStringLiteral(
        "SELECT TRIM(COALESCE(M.LastName, '')) || ', ' || TRIM(COALESCE(M.FirstName, '')) AS Patient, "
        "COALESCE(R.Description, '') AS ProcedureName, COALESCE(D.LastName || ', ' || D.FirstName, R.SurgeonCode, '') AS Surgeon, "
        "COALESCE(R.StationID, '') AS Station, R.ScheduleDate, CAST(R.RequestID AS VARCHAR(20)) AS RequestNo, "
        "COALESCE(R.IDNum, '') AS IDNum, COALESCE(R.HospNum, '') AS HospNum, COALESCE(R.Remarks, '') AS Remarks "
        "FROM SCHEDULE..tbORRequest R "
        "LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = R.HospNum "
        "LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = R.SurgeonCode "
        "WHERE R.RecordStatus = 'C' ORDER BY R.ScheduleDate, R.RequestID"));
    // Index 4 is ScheduleDate, counted from 0 in the SELECT above; a column added before it has to
    // move this index too.
    return ListDateText::withDateColumns(rs, {4});
}

Recordset revokeConfirmedORSchedule(Connection& c, const QString& requestNo, const QString& idNum, const QString& employee)
{
    // One server time serves as both the limit and the stamp, so RevokeDate is earlier than the
    // ScheduleDate it was tested against.
    const QDateTime now = c.serverDateTime();
    // State and time are tested in the UPDATE itself, so a request revoked or begun since the list
    // was read matches no row and n is 0.
    const int n = c.execute(QStringLiteral("UPDATE SCHEDULE..tbORRequest SET RecordStatus = 'R', RevokedBy = ?, RevokeDate = ? "
                                           "WHERE CAST(RequestID AS VARCHAR(20)) = ? AND COALESCE(IDNum, '') = ? "
                                           "AND RecordStatus = 'C' AND ScheduleDate > ?"),
                            {employee.trimmed(), now, requestNo.trimmed(), idNum.trimmed(), now});
    Recordset out({QStringLiteral("Revoked")}, {});
    out.addRow({n});
    return out;
}

} // namespace

const Routine<> ScheduleDb::sp_List_ConfirmedORSchedule{&listConfirmedORSchedules};
const Routine<const QString&, const QString&, const QString&> ScheduleDb::sp_Revoke_Confirmed_ORSchedule{&revokeConfirmedORSchedule};

CATHLAB_PROCEDURE("SCHEDULE..sp_List_ConfirmedORSchedule",
                  [](Connection& c, const ProcedureArgs&) { return ScheduleDb::sp_List_ConfirmedORSchedule.run(c); });
CATHLAB_PROCEDURE("SCHEDULE..sp_Revoke_Confirmed_ORSchedule", [](Connection& c, const ProcedureArgs& a) {
    return ScheduleDb::sp_Revoke_Confirmed_ORSchedule.run(c, a.text(0), a.text(1), a.text(2));
});
