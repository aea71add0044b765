/*
 * Finds what kind of stock a location holds and which revenue code keeps its stock cards. The type
 * stored with the location wins; only when that is blank does the first function call the second
 * and derive the type from the keeper's code.
 */
#include "hospital/StockLocations.h"

#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/text/Key.h"

QString GetInventoryType(Connection& c, const QString& locationID)
{
    // LIMIT 2 is enough for refuseMore to notice a second row of the same location; LIMIT 1 would
    // hide it.
    Recordset rs = c.query(
        QStringLiteral("SELECT COALESCE(InventoryType,'') AS InventoryType FROM INVENTORY..tbInvLocation "
                       "WHERE LocationID = ? LIMIT 2"),
        {locationID.trimmed()});
    OneRowRead::refuseMore(rs, QStringLiteral("INVENTORY..tbInvLocation"), {locationID.trimmed()});
    QString type = rs.isEmpty() ? QString() : rs.text(QStringLiteral("InventoryType"));
    if (!type.trimmed().isEmpty()) return type;
    // the department that keeps the room's stock cards, a key another program may have stored padded
    // or in small letters
    const Key keeper(GetStockCardRevenueID(c, locationID));
    if (keeper == Key(QStringLiteral("CS"))) return QStringLiteral("C");
    if (keeper == Key(QStringLiteral("PH"))) return QStringLiteral("P");
    // A location with neither a type nor one of the two known keepers gives back the blank it had.
    return type;
}

QString GetStockCardRevenueID(Connection& c, const QString& locationID)
{
    // Several revenue codes may name one location; the order makes the lowest RevenueID answer
    // each time.
    Recordset rs = c.query(
        QStringLiteral("SELECT COALESCE(StockCardRevenueID,'') AS StockCardRevenueID FROM BUILD_FILE..tbCoRevenueCode "
                       "WHERE LocationID = ? ORDER BY RevenueID LIMIT 1"),
        {locationID.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("StockCardRevenueID"));
}
