#include "shared/oxygen/OxygenTanks.h"

#include "hospital/PostingRoutines.h"
#include "platform/db/Connection.h"
#include "platform/db/KeySql.h"
#include "platform/text/StoredKey.h"
#include "platform/text/Format.h"

#include <limits>

OxygenTankUse LatestTankUse(Connection& c, const QString& itemCode, const QString& tankNum)
{
    const Recordset rs = c.query(QStringLiteral("SELECT TankNum, InitialR, LastR FROM INVENTORY..tbCSROxygen WHERE ItemID = ? AND %1 "
                                                "ORDER BY TransDate DESC, OxygenID DESC LIMIT 1")
                                     .arg(KeySql::is(QStringLiteral("TankNum"))),
                                 {itemCode.trimmed(), KeyText(tankNum)});
    OxygenTankUse use;
    if (rs.isEmpty()) return use;
    use.found = true;
    use.tankNum = rs.text(QStringLiteral("TankNum"));
    use.initialR = rs.toDouble(QStringLiteral("InitialR"));
    use.lastR = rs.toDouble(QStringLiteral("LastR"));
    return use;
}

SaveBasis TankBasis(const QString& itemCode, const QString& tankNum)
{
    // the tank by the key rule, as the database's one use per tank reading reads it
    const QString item = itemCode.trimmed(), tank = tankNum.trimmed();
    const QString latest = QStringLiteral("FROM INVENTORY..tbCSROxygen WHERE ItemID = ? AND %1 ORDER BY TransDate DESC, OxygenID DESC LIMIT 1")
                               .arg(KeySql::is(QStringLiteral("TankNum")));
    return {{.select = QStringLiteral("SELECT OxygenID, TankNum, InitialR, LastR ") + latest,
             .params = {item, KeyText(tank)},
             .lastChange = LastChangeFrom(QStringLiteral("SELECT UserID, TransDate ") + latest, {item, KeyText(tank)}, QStringLiteral("UserID"),
                                          QStringLiteral("TransDate")),
             .refusal = QStringLiteral("Oxygen tank ") + tank +
                        QStringLiteral(" was read%1 at another workstation after you read it. Nothing was saved: please read the tank "
                                       "again.")}};
}

TankLookup ReadTank(Connection& c, const QString& itemCode, const QString& tankNum)
{
    TankLookup tank;
    const BasisValues read = ReadWithBasis(c, [&] {
        tank.use = LatestTankUse(c, itemCode, tankNum);
        return TankBasis(itemCode, tankNum);
    });
    tank.read = read.parts.value(0);
    return tank;
}

void SaveTankReading(const OpenTransaction& tx, const OxygenReading& reading, const QString& tankNum, const QString& read)
{
    Connection& c = tx.connection();
    const QString item = reading.itemID.trimmed(), tank = tankNum.trimmed();
    holdRows(c, QStringLiteral("BUILD_FILE..TBCOOTHERREVENUE"), {QStringLiteral("OtherRevenueID")}, {item});
    holdRows(c, QStringLiteral("INVENTORY..tbCSROxygen"), {QStringLiteral("ItemID"), QStringLiteral("TankNum")}, {item, tank});
    const SaveBasis basis = TankBasis(item, tank);
    RequireUnchanged(c, basis, BasisValues{{read}});
    // another program's use of the tank added at the same moment is met by the database's one use
    // per tank reading, which waits for it: then told as the use recorded since
    WriteChecked(c, basis, BasisValues{{read}}, [&] { SaveOxygenReading(tx, reading); });
}

int ConsumedPressure(double initialReading, double lastReading)
{
    const double consumed = Fmt::roundHalfEven(initialReading - lastReading, 0);
    // the reading boxes take nine characters, so this bound is never reached by what can be typed
    if (consumed >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (consumed <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(consumed);
}
