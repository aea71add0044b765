// Stand-ins of the STATION procedures that check who may act for a department.
#include "hospital/procedures/station/AccessProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

// Decides whether a user may act for a department with one query joining the employee's password
// row to the department rows granted to that employee. Code, department and status must all match,
// so an empty result does not tell which one failed. The access code is compared exactly as
// passed, and a null status counts as 'A'.
Recordset checkUserDepartmentAccess(Connection& c, const QString& userID, const QString& accessCode, const QString& stationID)
{
    return c.query(QStringLiteral(
        "SELECT m.LastName, m.FirstName, m.MiddleName FROM PASSWORD..tbPasswordMain m "
        "JOIN PASSWORD..tbPasswordDepartment d ON d.EmployeeID = m.EmployeeID "
        "WHERE m.EmployeeID = ? AND m.AccessCode = ? AND d.DeptCode = ? AND COALESCE(m.Status, 'A') = 'A'"),
        {userID, accessCode, stationID});
}

} // namespace

const Routine<const QString&, const QString&, const QString&> StationDb::sp_Check_User_Department_Access{&checkUserDepartmentAccess};
CATHLAB_PROCEDURE("STATION..sp_Check_User_Department_Access", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Check_User_Department_Access.run(c, a.text(0), a.text(1), a.text(2));
});
