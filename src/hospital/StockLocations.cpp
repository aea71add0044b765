#include "hospital/StockLocations.h"

#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"

QString GetInventoryType(Connection& c, const QString& locationID)
{
    Recordset rs = c.query(
        QStringLiteral("SELECT COALESCE(InventoryType,'') AS InventoryType FROM INVENTORY..tbInvLocation "
                       "WHERE LocationID = ? LIMIT 2"),
        {locationID.trimmed()});
    OneRowRead::refuseMore(rs, QStringLiteral("INVENTORY..tbInvLocation"), {locationID.trimmed()});
    QString type = rs.isEmpty() ? QString() : rs.text(QStringLiteral("InventoryType"));
    if (!type.trimmed().isEmpty()) return type;
    if (GetStockCardRevenueID(c, locationID) == QLatin1String("CS")) type = QStringLiteral("C");
    if (GetStockCardRevenueID(c, locationID) == QLatin1String("PH")) type = QStringLiteral("P");
    return type;
}

QString GetStockCardRevenueID(Connection& c, const QString& locationID)
{
    Recordset rs = c.query(
        QStringLiteral("SELECT COALESCE(StockCardRevenueID,'') AS StockCardRevenueID FROM BUILD_FILE..tbCoRevenueCode "
                       "WHERE LocationID = ? ORDER BY RevenueID LIMIT 1"),
        {locationID.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("StockCardRevenueID"));
}
