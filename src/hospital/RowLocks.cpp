#include "hospital/RowLocks.h"

#include "hospital/StayTables.h"
#include "platform/db/Connection.h"

void HoldChargeLines(Connection& c, const QString& idNum, const QString& itemID)
{
    holdRows(c, StayTables::Of(idNum).charges, {QStringLiteral("ItemID"), QStringLiteral("IDNum")}, {itemID.trimmed(), idNum.trimmed()});
}

void HoldIssuedLines(Connection& c, const QString& idNum, const QString& chargeSlip, const QString& itemID, const QString& location)
{
    holdRows(c, QStringLiteral("INVENTORY..tbInvStockCard"),
             {QStringLiteral("ItemID"), QStringLiteral("IDNum"), QStringLiteral("RefNum"), QStringLiteral("LocationID")},
             {itemID.trimmed(), idNum.trimmed(), chargeSlip.trimmed(), location.trimmed()});
}

void HoldStay(Connection& c, const QString& idNum)
{
    holdRows(c, StayTables::Of(idNum).stay, {QStringLiteral("IDNum")}, {idNum.trimmed()});
}

void HoldPerson(Connection& c, const QString& hospNum)
{
    holdRows(c, QStringLiteral("PATIENT_DATA..tbMaster"), {QStringLiteral("HospNum")}, {hospNum.trimmed()});
}
