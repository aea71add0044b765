// Stand-ins of the STATION procedures behind the user rights window.
#include "hospital/procedures/station/UserRightsProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

// The query fetches the whole station's users and the search text is applied afterwards in memory,
// on upper-cased copies. That way "%" or "_" in the text is an ordinary character, not a pattern.
// The text is not trimmed.
Recordset searchNurseUsers(Connection& c, const QString& stationID, const QString& searchText)
{
    Recordset all = c.query(QStringLiteral(
        "SELECT m.EmployeeID AS EmployeeCode, "
        "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '') AS EmployeeName, "
        "m.Position AS Position FROM PASSWORD..tbPasswordMain m "
        "JOIN PASSWORD..tbPasswordDepartment d ON d.EmployeeID = m.EmployeeID "
        "WHERE d.DeptCode = ? AND COALESCE(m.Status, 'A') = 'A' ORDER BY m.LastName, m.FirstName, m.EmployeeID"),
        {stationID});
    const QString text = searchText.toUpper();
    // Takes over the field names so that a search without a match still has its three columns.
    Recordset found(all.fieldNames(), {});
    for (int r = 0; r < all.recordCount(); ++r) {
        const QString code = all.textAt(r, QStringLiteral("EmployeeCode")).toUpper();
        const QString name = all.textAt(r, QStringLiteral("EmployeeName")).toUpper();
        // An empty text is a prefix of everything, so it keeps each user. The name reads "last,
        // first middle", so a first name typed alone does not match it. Rows are added in the
        // order the query sorted them.
        if (code.startsWith(text) || name.startsWith(text))
            found.addRow({all.valueAt(r, 0), all.valueAt(r, 1), all.valueAt(r, 2)});
    }
    return found;
}

Recordset saveUserRights(Connection& c, const QString& employeeID, const QString& rights, const QString& validatedBy)
{
    // The conflict clause relies on EmployeeID being unique in the table. The stored text is
    // replaced, not merged, so the caller must send the complete rights text.
    c.execute(QStringLiteral(
        "INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights, UpdatedBy, UpdatedOn) "
        "VALUES (?, ?, ?, GETDATE()) ON CONFLICT (EmployeeID) DO UPDATE SET "
        "EmployeeRights = excluded.EmployeeRights, UpdatedBy = excluded.UpdatedBy, UpdatedOn = excluded.UpdatedOn"),
        {employeeID, rights, validatedBy});
    return Recordset();
}

} // namespace

const Routine<const QString&, const QString&> StationDb::spNurse_SearchNurseUsers{&searchNurseUsers};
CATHLAB_PROCEDURE("STATION..spNurse_SearchNurseUsers",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::spNurse_SearchNurseUsers.run(c, a.text(0), a.text(1)); });
const Routine<const QString&, const QString&, const QString&> StationDb::spNurse_SaveUserRights{&saveUserRights};
CATHLAB_PROCEDURE("STATION..spNurse_SaveUserRights", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::spNurse_SaveUserRights.run(c, a.text(0), a.text(1), a.text(2));
});
