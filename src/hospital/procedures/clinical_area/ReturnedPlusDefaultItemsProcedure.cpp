// Stand-in of the CLINICAL_AREA procedure that lists what a charged package issued on its slip,
// with the items recorded as returned.
#include "hospital/procedures/clinical_area/ReturnedPlusDefaultItemsProcedure.h"
#include "hospital/ChargePostings.h"
#include "hospital/procedures/PackageCodes.h"
#include "platform/db/Connection.h"
#include "platform/db/KeySql.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"
#include "platform/text/Key.h"
#include "platform/text/Money.h"

#include <QList>
#include <algorithm>

namespace {

// A quantity in hundredths (the stored quantities carry two decimals).
qint64 hundredths(double quantity) { return qRound64(quantity * 100.0); }

// One item of the package as the slip issued it: the department's log-book lines of the item,
// whatever spelling of its codes each line's writer stored (the first line's kept).
struct Issued {
    Key revenueKey, itemKey, locationKey;
    QString revenue, item, location;
    qint64 quantity = 0; // hundredths
    Money amount, unitPrice;
};

QList<Issued> issuedOnSlip(Connection& c, const QString& idNum, const QString& slip, const QString& package)
{
    const QStringList codes = CodesOfPackage(c, package);
    QVariantList params{idNum, slip};
    QStringList marks;
    for (const QString& code : codes) {
        params << code;
        marks << QStringLiteral("?");
    }
    const Recordset rs = c.query(QStringLiteral("SELECT RevenueID, ItemID, COALESCE(LocationID, '') AS LocationID, Quantity, Amount, UnitPrice "
                                                "FROM CLINICAL_AREA..tbCathLabLogBook WHERE IDNum = ? AND RefNum = ? AND PackageID IN (%1) "
                                                "AND COALESCE(RecordStatus, '') <> 'R' AND COALESCE(ItemID, '') <> '' ORDER BY LogID")
                                     .arg(marks.join(QStringLiteral(", "))),
                                 params);
    QList<Issued> items;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const Key revenue = rs.keyAt(r, QStringLiteral("RevenueID")), item = rs.keyAt(r, QStringLiteral("ItemID")),
                  location = rs.keyAt(r, QStringLiteral("LocationID"));
        auto same = std::find_if(items.begin(), items.end(), [&](const Issued& i) {
            return i.revenueKey == revenue && i.itemKey == item && i.locationKey == location;
        });
        if (same == items.end()) {
            items.append({revenue, item, location, revenue.stored().trimmed(), item.stored().trimmed(), location.stored().trimmed(), 0, Money(),
                          Money::fromStored(rs.valueAt(r, QStringLiteral("UnitPrice")))});
            same = items.end() - 1;
        }
        same->quantity += hundredths(DbValue::toDouble(rs.valueAt(r, QStringLiteral("Quantity"))));
        same->amount += Money::fromStored(rs.valueAt(r, QStringLiteral("Amount")));
    }
    return items;
}

// What is still out of stock of a stock item under the admission's slip: its issues less what came
// back, another admission's lines under the same slip number left out.
qint64 stillIssued(Connection& c, const QString& idNum, const QString& slip, const Issued& i)
{
    return -hundredths(DbValue::toDouble(c.scalar(QStringLiteral("SELECT SUM(Quantity) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? "
                                                                 "AND ItemID = ? AND LocationID = ? AND %1")
                                                      .arg(OwnOrUnnamedSql(QStringLiteral("IDNum"))),
                                                  {slip, i.item, i.location, idNum})));
}

// The amount of part of what was issued, at the price it was issued, rounded once.
Money shareOf(Money amount, qint64 part, qint64 whole)
{
    if (part == whole || whole == 0) return amount;
    const __int128 product = __int128(amount.centavos()) * part;
    const __int128 magnitude = product < 0 ? -product : product;
    const __int128 rounded = (magnitude * 2 + whole) / (2 * whole);
    return Money::fromCentavos(qint64(product < 0 ? -rounded : rounded));
}

QString description(Connection& c, const QString& package, const Issued& i)
{
    // a catalogue another program gave a second row of the item names it once, marked
    const QVariant name = c.scalar(
        QStringLiteral("SELECT COALESCE((SELECT Description FROM CLINICAL_AREA..tbCLPackageItems WHERE PackageCode = ? AND ItemID = ? "
                       "ORDER BY LineNo, LineID LIMIT 1), %1, %2, ?)")
            .arg(OneRowRead::valueSql(QStringLiteral("INVENTORY..TBINVMASTER"), QStringLiteral("M"), QStringLiteral("M.ItemName"),
                                      QStringLiteral("M.ItemID = ?")),
                 OneRowRead::valueSql(QStringLiteral("BUILD_FILE..TBCOOTHERREVENUE"), QStringLiteral("O"), QStringLiteral("O.OtherRevenue"),
                                      QStringLiteral("O.OtherSectionID = ? AND ") + KeySql::is(QStringLiteral("O.OtherRevenueID")))),
        {package, i.item, i.item, i.revenue, KeyText(i.item), i.item});
    return DbValue::text(name);
}

Recordset returnedPlusDefaultItems(Connection& c, const QString& admission, const QString& chargeSlip, const QString& packageCode)
{
    const QString idNum = admission.trimmed(), slip = chargeSlip.trimmed(), package = packageCode.trimmed();
    Recordset out({QStringLiteral("Mark"), QStringLiteral("RevenueID"), QStringLiteral("ItemID"), QStringLiteral("Description"),
                   QStringLiteral("Quantity"), QStringLiteral("UnitPrice"), QStringLiteral("Amount"), QStringLiteral("ForReturn")},
                  {});
    if (package.isEmpty()) return out;
    for (const Issued& i : issuedOnSlip(c, idNum, slip, package)) {
        const qint64 left = i.location.isEmpty() ? i.quantity : qMin(i.quantity, stillIssued(c, idNum, slip, i));
        if (left <= 0) continue;
        const bool recorded = !c.query(QStringLiteral("SELECT 1 AS Recorded FROM CLINICAL_AREA..tbCLReturnedItems WHERE IDNum = ? AND RefNum = ? "
                                                      "AND ItemID = ? AND RevenueID = ? LIMIT 1"),
                                       {idNum, slip, i.item, i.revenue})
                                   .isEmpty();
        out.addRow({QString(), i.revenue, i.item, description(c, package, i), double(left) / 100.0, i.unitPrice.plain(),
                    shareOf(i.amount, left, i.quantity).plain(), recorded ? QStringLiteral("1") : QStringLiteral("0")});
    }
    return out;
}

} // namespace

const Routine<const QString&, const QString&, const QString&> ClinicalAreaDb::CLReturnedPlusDefaultItems{&returnedPlusDefaultItems};

// By name the patient type comes fourth: the prices are those the slip charged whatever it says, but
// a call without it is refused, as the server refuses one.
CATHLAB_PROCEDURE("CLINICAL_AREA..CLReturnedPlusDefaultItems", [](Connection& c, const ProcedureArgs& a) {
    a.at(3);
    return ClinicalAreaDb::CLReturnedPlusDefaultItems.run(c, a.text(0), a.text(1), a.text(2));
});
