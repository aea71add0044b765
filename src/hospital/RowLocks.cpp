#include "hospital/RowLocks.h"

#include "hospital/StayTables.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"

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
    // the stay is one record: a save that rests on it refuses two rows of its number in words
    // rather than acting on a stay another program's row also claims
    const QString stay = StayTables::Of(idNum).stay;
    if (const int held = holdRows(c, stay, {QStringLiteral("IDNum")}, {idNum.trimmed()}); held > 1)
        throw OneRowRead::moreThanOne(stay, {idNum.trimmed()}, held);
}

void HoldPerson(Connection& c, const QString& hospNum)
{
    holdRows(c, QStringLiteral("PATIENT_DATA..tbMaster"), {QStringLiteral("HospNum")}, {hospNum.trimmed()});
}
