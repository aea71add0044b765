// Stand-ins of the STATION procedures that the charging look-ups call.
#include "hospital/procedures/station/ChargingLookupProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

// All three values must match and are bound exactly as passed, without trimming, so a padded code
// can miss its row. No match gives an empty recordset.
Recordset getARCodes(Connection& c, const QString& revenueID, const QString& systemID, const QString& mode)
{
    return c.query(QStringLiteral("SELECT ARCode FROM STATION..tbNurseARCodes WHERE RevenueID = ? AND SystemID = ? "
                                  "AND TransMode = ?"),
                   {revenueID, systemID, mode});
}

// The answer is whether a row comes back: the selected ItemID only repeats the argument.
Recordset checkIfPNF(Connection& c, const QString& itemID)
{
    return c.query(QStringLiteral("SELECT ItemID FROM INVENTORY..tbInvPNFList WHERE ItemID = ?"), {itemID});
}

} // namespace

const Routine<const QString&, const QString&, const QString&> StationDb::sp_Get_ARCodes{&getARCodes};
// Calls by name pass their arguments by position (department, system, mode) and run the same
// routine as typed callers.
CATHLAB_PROCEDURE("STATION..sp_Get_ARCodes",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_Get_ARCodes.run(c, a.text(0), a.text(1), a.text(2)); });
const Routine<const QString&> StationDb::CheckIfPNF{&checkIfPNF};
CATHLAB_PROCEDURE("Station..CheckIfPNF", [](Connection& c, const ProcedureArgs& a) { return StationDb::CheckIfPNF.run(c, a.text(0)); });
