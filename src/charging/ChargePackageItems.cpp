#include "charging/ChargePackageItems.h"

#include "charging/ChargeRevocation.h"
#include "charging/ChargeSave.h"
#include "hospital/ChargePostings.h"
#include "hospital/PostingRoutines.h"
#include "hospital/StockLocations.h"
#include "hospital/procedures/clinical_area/PackageUsedItemsProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Key.h"
#include "shared/clsParameters.h"
#include "shared/inventory/InventoryLookups.h"
#include "shared/modGlobals.h"
#include "shared/packages/PackageLookups.h"

#include <functional>
#include <optional>

namespace {

QList<UsedItem> usedItems(Connection& c, const Recordset& rs)
{
    QList<UsedItem> items;
    for (int r = 0; r < rs.recordCount(); ++r) {
        UsedItem u;
        u.usedID = DbValue::text(rs.valueAt(r, 0)).trimmed();
        u.revenue = DbValue::text(rs.valueAt(r, 1));
        u.item = DbValue::text(rs.valueAt(r, 2));
        u.description = DbValue::text(rs.valueAt(r, 3));
        u.quantity = DbValue::toDouble(rs.valueAt(r, 4));
        u.amount = Money::fromStored(rs.valueAt(r, 5));
        u.sequenceNo = DbValue::text(rs.valueAt(r, 6)).trimmed();
        // the location the save issued from; a list without it: the department's own
        u.location = rs.fieldCount() > 7 ? DbValue::text(rs.valueAt(r, 7)).trimmed()
                                         : LoadRevenueLocation(c, u.revenue).value_or(QString());
        if (rs.fieldCount() > 10) {
            u.chargeRevenueID = DbValue::text(rs.valueAt(r, 8)).trimmed();
            u.chargeItemID = DbValue::text(rs.valueAt(r, 9)).trimmed();
            u.logID = DbValue::toLong(rs.valueAt(r, 10));
        }
        items << u;
    }
    return items;
}

// The item back at the location it was issued from, the quantity the save issued; its section.
QString returnToStock(const OpenTransaction& tx, const ChargeRevocation::Reversal& r, const UsedItem& u)
{
    Connection& c = tx.connection();
    StockCardLine back;
    back.ItemID = u.item.trimmed();
    back.TransDate = r.when;
    back.RefNum = r.charge.slip;
    back.Quantity = -u.quantity;
    back.UserID = r.userID;
    back.LocationID = u.location;
    back.RoomID = r.room;
    back.StockSection = StockSectionOf(c, u.location);
    back.PatientType = r.patientType;
    back.Reversal = true;
    AppendStockCardLine(tx, back);
    return back.StockSection;
}

// Every item used under the revoked line and issued from stock goes back, once: its use is marked
// returned and its issue's log-book line revoked. The line is the one the save recorded with the
// item; a row saved without it (by an earlier build) goes with the line the station's codes name
// (`namedByCodes`, asked only for such a row).
void revokePanelItems(const OpenTransaction& tx, const ChargeRevocation::Reversal& r, const QList<UsedItem>& used,
                      const std::function<bool()>& namedByCodes)
{
    std::optional<bool> named;
    for (const UsedItem& u : used) {
        if (u.item.trimmed().isEmpty() || u.location.isEmpty()) continue;
        if (u.chargeRevenueID.isEmpty() && u.chargeItemID.isEmpty()) {
            if (!named) named = namedByCodes();
            if (!*named) continue;
        } else if (!SameKey(u.chargeRevenueID, r.charge.dept) || !SameKey(u.chargeItemID, r.charge.item)) {
            continue;
        }
        returnToStock(tx, r, u);
        ReturnPanelUsedItem(tx, r.idNum, u.usedID.toLongLong());
        if (u.logID > 0) RevokeLogBookLine(tx, r.idNum, u.logID, r.userID.trimmed(), r.when);
    }
}

// The nurses' log-book line the save wrote for one item of the package on the slip, still standing
// (the earliest, so that an item listed twice takes one line each); 0 for none. The save wrote it
// tagged with the package and without the account; another admission's line under the same slip
// number is not the admission's.
qint64 packageItemLogLine(Connection& c, const QString& idNum, const QString& slip, const QString& item, const QString& package)
{
    const Recordset rs = c.query(QStringLiteral("SELECT LogID FROM STATION..tbNurseLogbook WHERE ReferenceNum = ? AND ItemID = ? AND PackageID = ? "
                                                "AND RecordStatus = 'X' AND %1 ORDER BY LogID LIMIT 1")
                                     .arg(OwnOrUnnamedSql(QStringLiteral("IDNum"))),
                                 {slip, item, package, idNum.trimmed()});
    return rs.isEmpty() ? 0 : rs.toLong(QStringLiteral("LogID"));
}

} // namespace

QString StockSectionOf(Connection& c, const QString& location)
{
    return GetInventoryType(c, location) == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH");
}

void PostPanelItems(const OpenTransaction& tx, PanelKind kind, const QList<PanelItemLine>& items, const PanelPosting& at)
{
    Connection& c = tx.connection();
    for (const PanelItemLine& l : items) {
        StockCardLine line;
        line.ItemID = l.item;
        line.TransDate = at.when;
        line.RefNum = at.slip;
        line.Quantity = l.quantity;
        line.UserID = at.userId;
        line.LocationID = l.location;
        line.RoomID = at.room;
        line.StockSection = StockSectionOf(c, l.location);
        line.PatientType = at.patientType;
        qint64 logID = 0;
        AppendStockCardLine(tx, line, &logID);
        AppendPanelUsedItem(tx, {.slip = at.slip.trimmed(), .panelKind = kind == PanelKind::Consigned ? QStringLiteral("C") : QStringLiteral("E"),
                                 .revenueID = l.dept.trimmed(), .itemID = l.item.trimmed(), .description = l.description,
                                 .quantity = l.quantity, .amount = l.amount, .locationID = l.location.trimmed(),
                                 .stockSection = line.StockSection, .when = at.when, .userID = at.userId, .idNum = at.idNum,
                                 .chargeRevenueID = at.chargeRevenueID, .chargeItemID = at.chargeItemID, .logID = logID});
    }
}

QList<UsedItem> LoadPackageUsedItems(Connection& c, const QString& idNum, const QString& slip, const QString& packageItem)
{
    return usedItems(c, ClinicalAreaDb::Get_PackageUsedItems(c, idNum, slip, packageItem));
}

QList<UsedItem> LoadUsedConsignedItems(Connection& c, const QString& idNum, const QString& slip)
{
    return usedItems(c, ClinicalAreaDb::Get_UsedConsignedItems(c, idNum, slip));
}

QList<UsedItem> LoadUsedIncludedItems(Connection& c, const QString& idNum, const QString& slip)
{
    return usedItems(c, ClinicalAreaDb::Get_UsedEquipmentItems(c, idNum, slip));
}

namespace ChargeRevocation {

// Each item of the package: back to stock and billed back when it was a stock item; tagged with
// the package on the stock card and the ward log book, marked revoked in the department's log
// book and in the nurses' log book; then the package's case marked revoked. An empty list row
// updates nothing.
void RevokePackage(const OpenTransaction& tx, const Reversal& r)
{
    Connection& c = tx.connection();
    const QString package = r.charge.item.trimmed(), slip = r.charge.slip.trimmed();
    for (const UsedItem& u : LoadPackageUsedItems(c, r.idNum, r.charge.slip, r.charge.item)) {
        const QString item = u.item.trimmed();
        if (item.isEmpty()) continue;
        if (!u.location.isEmpty()) {
            const QString section = returnToStock(tx, r, u);
            AppendBillAdjustment(tx, {.idNum = r.idNum.trimmed(), .revenueID = section, .itemID = item, .amount = -u.amount,
                                      .supervisorID = r.userID.trimmed(), .quantity = -u.quantity, .requestNum = r.charge.slip,
                                      .remarks = r.reason.trimmed()});
        }
        TagPackageItemLines(tx, r.idNum, slip, item, package);
        if (!u.sequenceNo.isEmpty()) RevokeCathLabLogLine(tx, r.idNum, u.sequenceNo.toLongLong());
        // the item's own line in the nurses' log book says it is revoked, as a line charged by itself does
        if (const qint64 logID = packageItemLogLine(c, r.idNum, slip, item, package); logID > 0)
            RevokeLogBookLine(tx, r.idNum, logID, r.userID.trimmed(), r.when);
    }
    RevokeCathLabCase(tx, r.idNum, slip, package);
}

void RevokeConsignedItems(const OpenTransaction& tx, const Reversal& r)
{
    revokePanelItems(tx, r, LoadUsedConsignedItems(tx.connection(), r.idNum, r.charge.slip),
                     [&r] { return IsStationDepartment(r.charge.dept, StationParameters().ConsignedPackagesRevenueID()); });
}

void RevokeIncludedItems(const OpenTransaction& tx, const Reversal& r)
{
    Connection& c = tx.connection();
    revokePanelItems(tx, r, LoadUsedIncludedItems(c, r.idNum, r.charge.slip), [&] {
        return IsStationDepartment(r.charge.dept, StationParameters().CLEquipmentRev()) && IsEquipmentPackage(c, r.charge.item.trimmed());
    });
}

} // namespace ChargeRevocation
