#include "access/CMRemarksData.h"

#include "hospital/procedures/station/CMRemarksProcedures.h"
#include "platform/db/Connection.h"
#include "shared/modGlobals.h"

Recordset GetCMRemarks(Connection& c)
{
    return StationDb::sp_Nurse_Get_CMRemarks(c, 1);
}
