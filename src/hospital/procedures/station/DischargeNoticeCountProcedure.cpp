// Stand-in of the STATION procedure that counts the discharge notices waiting for the department.
#include "hospital/procedures/station/DischargeNoticeCountProcedure.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

Recordset loadDischargeNoticeCount(Connection& c)
{
    // NOT EXISTS counts a notice once however many clearance rows match, and a clearance without a
    // ClearDate still leaves it waiting. With notices F, P and S, and only the P one cleared,
    // RecCount is 1; with none waiting, the row holds 0.
    return c.query(QStringLiteral(
        "SELECT COUNT(*) AS RecCount FROM STATION..TBNURSEDISCHARGENOTICE n "
        "WHERE n.RecordStatus IN ('F', 'P') AND NOT EXISTS (SELECT 1 FROM STATION..tbNurseDeptClearance d "
        "WHERE d.IDNum = n.IDNum AND d.DepartmentID = 'CL' AND d.ClearDate IS NOT NULL)"));
}

} // namespace

const Routine<> StationDb::spCL_LoadDischargeNoticeCount{&loadDischargeNoticeCount};
CATHLAB_PROCEDURE("STATION..spCL_LoadDischargeNoticeCount",
                  [](Connection& c, const ProcedureArgs&) { return StationDb::spCL_LoadDischargeNoticeCount.run(c); });
