// Stand-in of the STATION procedure that lists the standard credit-memo remarks.
#include "hospital/procedures/station/CMRemarksProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

Recordset getCMRemarks(Connection& c, bool activeOnly)
{
    return c.query(QStringLiteral("SELECT RemarksCode, Remarks FROM STATION..tbNurseCMRemarks WHERE Status = 'A' OR ? = 0 "
                                  "ORDER BY RemarksCode"),
                   {activeOnly ? 1 : 0});
}

} // namespace

const Routine<bool> StationDb::sp_Nurse_Get_CMRemarks{&getCMRemarks};
// By name a mode: 1 lists the active remarks, any other value every remark.
CATHLAB_PROCEDURE("STATION..sp_Nurse_Get_CMRemarks", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Nurse_Get_CMRemarks.run(c, a.text(0).trimmed() == QLatin1String("1"));
});
