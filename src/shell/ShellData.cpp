/*
 * Three independent reads on the caller's connection, each run afresh on every call and reduced to
 * a yes/no or a count; nothing is kept between calls.
 */
#include "shell/ShellData.h"

#include "hospital/procedures/station/DischargeNoticeCountProcedure.h"
#include "platform/db/Connection.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"

bool QueryPendingRequests(Connection& c)
{
    // Only the existence of a row matters, hence LIMIT 1. COALESCE makes a null RECORDSTATUS count
    // as open, the same as an empty one.
    Recordset rs = StationParameters().EnableCLSched()
        ? c.query(QStringLiteral("SELECT 1 FROM SCHEDULE..TBCLSCHEDULE WHERE RECORDSTATUS = 'P' LIMIT 1"))
        : c.query(QStringLiteral("SELECT 1 FROM STATION..TBNURSECOMMUNICATIONFILE "
                                 "WHERE REVENUEID = ? AND COALESCE(RECORDSTATUS, '') = '' LIMIT 1"),
                  {StationParameters().MainRevenueID()});
    return !rs.isEmpty();
}

int LoadDischargeNoticeCount(Connection& c)
{
    Recordset rs = StationDb::spCL_LoadDischargeNoticeCount(c);
    return rs.isEmpty() ? 0 : rs.toInt(QStringLiteral("RecCount"));
}

int CountLogbookPackages(Connection& c, const QString& idNum)
{
    // DISTINCT turns the row count into a package count: one package posted on three rows counts
    // once.
    Recordset rs = c.query(
        QStringLiteral("SELECT DISTINCT PackageID FROM CLINICAL_AREA..tbCathLabLogBook "
                       "WHERE IDNum = ? AND RecordStatus = 'X' AND COALESCE(PackageID, '') <> ''"),
        {idNum.trimmed()});
    return rs.recordCount();
}
