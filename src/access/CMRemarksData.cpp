/*
 * Reads the standard credit-memo remarks through the station procedure, asking for active ones
 * only.
 */
#include "access/CMRemarksData.h"

#include "hospital/procedures/station/CMRemarksProcedures.h"
#include "platform/db/Connection.h"
#include "shared/modGlobals.h"

Recordset GetCMRemarks(Connection& c)
{
    const bool activeOnly = true;
    return StationDb::sp_Nurse_Get_CMRemarks(c, activeOnly);
}
