/*
 * Locks rows by setting ItemID to itself, which changes no stored value; the locks last only as
 * long as the caller's transaction.
 */
#include "hospital/ChargeLocks.h"

#include "hospital/StayTables.h"
#include "platform/db/Connection.h"

void HoldChargeLines(Connection& c, const QString& idNum, const QString& itemID)
{
    // When no line matches, no row is updated and the call still returns normally.
    c.execute(QStringLiteral("UPDATE %1 SET ItemID = ItemID WHERE IDNum = ? AND ItemID = ?").arg(StayTables::Of(idNum).charges),
              {idNum.trimmed(), itemID.trimmed()});
}

void HoldIssuedLines(Connection& c, const QString& idNum, const QString& chargeSlip, const QString& itemID, const QString& location)
{
    c.execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET ItemID = ItemID WHERE IDNum = ? AND RefNum = ? AND ItemID = ? "
                             "AND LocationID = ?"),
              {idNum.trimmed(), chargeSlip.trimmed(), itemID.trimmed(), location.trimmed()});
}
