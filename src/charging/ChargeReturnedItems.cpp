/*
 * Reads the items of a package charge that can be returned, totals the marked ones and saves them
 * in place of those stored for the slip. ReturnedItemsBasis lists the queries a save rests on, and
 * SaveReturnedItems hands them to SaveChecked together with the values read earlier, so that a
 * change made in between can be noticed. Whether the package belongs to the admission is asked
 * twice through ownPackageLines: in that basis, and again once the rows are held for the save.
 */
#include "charging/ChargeReturnedItems.h"

#include "hospital/ChargePostings.h"
#include "hospital/PostingRoutines.h"
#include "hospital/RowLocks.h"
#include "hospital/StayTables.h"
#include "hospital/procedures/clinical_area/ReturnedPlusDefaultItemsProcedure.h"
#include "platform/db/Connection.h"
#include "platform/db/KeySql.h"
#include "platform/db/Recordset.h"
#include "platform/text/Format.h"
#include "platform/text/AdmissionNumber.h"

namespace {

double returnedNumber(const QString& text)
{
    // Works on a copy because remove() changes the string it is called on. The grouping commas go
    // first, so "1,250" is read as 1250.
    QString plain = text;
    return Fmt::val(plain.remove(QLatin1Char(',')));
}

QString notThisAdmissionWords(const QString& packageItem, const QString& refNum, const QString& idNum)
{
    return QStringLiteral("The package %1 of charge slip %2 is not a charge of admission %3 as stored now: the package was read "
                          "for another admission, or moved to another admission since. The returned items were not saved. "
                          "Please close this window and choose the package again.")
        .arg(packageItem.trimmed(), refNum.trimmed(), idNum.trimmed());
}

// The admission's bill lines of the package under the slip, whatever the spelling of each key.
QString ownPackageLines(const QString& idNum)
{
    // Begins at FROM so that each caller puts its own SELECT before it and may add to its end. The
    // four parameters must come in this order: admission, slip, revenue code, item; both callers
    // pass them trimmed.
    return QStringLiteral(" FROM %1 B WHERE B.IDNum = ? AND %2 = ? AND B.RevenueID = ? AND B.ItemID = ?")
        .arg(StayTables::Of(idNum).charges, BillSlipSql(QStringLiteral("B"), IsOutPatientNumber(idNum)));
}

} // namespace

bool IsChargeStillBilled(Connection& c, const QString& idNum, const QString& refNum, const QString& revenueID, const QString& itemID)
{
    const QString table = IsOutPatientNumber(idNum) ? QStringLiteral("BILLING..TBBILLOPDAILYOUT") : QStringLiteral("BILLING..TBBILLDAILYBILL");
    // the admission's lines whatever spelling of its number their writer stored (the key rule)
    const QVariant quantity = c.scalar(QStringLiteral("SELECT SUM(QUANTITY) AS Qty FROM %1 WHERE %2 AND ITEMID = ? AND REFNUM = ? "
                                                      "AND REVENUEID = ?")
                                           .arg(table, KeySql::is(QStringLiteral("IDNum"))),
                                       {KeyText(idNum), itemID, refNum, revenueID});
    // The sum is NULL when no line matches, which counts as not billed. Lines that cancel out
    // count the same: quantities of 1 and -1 give 0.
    return !quantity.isNull() && DbValue::toDouble(quantity) > 0;
}

QList<ReturnedItem> ReadReturnedItems(Connection& c, const QString& idNum, const QString& refNum, const QString& packageCode)
{
    QList<ReturnedItem> items;
    const Recordset rs = ClinicalAreaDb::CLReturnedPlusDefaultItems(c, idNum, refNum, packageCode);
    for (int r = 0; r < rs.recordCount(); ++r) {
        QString v[8];
        // A result with fewer than eight columns leaves the remaining texts empty instead of
        // failing.
        for (int k = 0; k < 8 && k < rs.fieldCount(); ++k) v[k] = DbValue::text(rs.valueAt(r, k));
        // Only positions 5 and 6 become money here. The quantity stays a text until the save,
        // where returnedNumber reads it.
        items.append({v[0], v[1], v[2], v[3], v[4], Money::fromText(v[5]), Money::fromText(v[6]), v[7]});
    }
    return items;
}

Money ReturnedTotal(const QList<ReturnedItem>& items)
{
    Money total;
    // Items not marked "1" add nothing: 100.00 marked and 40.00 unmarked total 100.00.
    for (const ReturnedItem& item : items)
        if (item.forReturn == QLatin1String("1")) total += item.amount;
    return total;
}

SaveBasis ReturnedItemsBasis(const QString& idNum, const QString& refNum, const QString& revenueID, const QString& packageItem)
{
    const QString bill = IsOutPatientNumber(idNum) ? QStringLiteral("BILLING..TBBILLOPDAILYOUT") : QStringLiteral("BILLING..TBBILLDAILYBILL");
    // Shared by the billed check and the search for its last change, so that both look at the same
    // lines and take the same parameters.
    const QString lines = QStringLiteral(" FROM %1 WHERE IDNum = ? AND Refnum = ? AND RevenueID = ? AND ItemID = ?").arg(bill);
    const QVariantList line{idNum, refNum, revenueID, packageItem};
    const QVariantList slip{idNum, refNum};
    // Trimmed for ownPackageLines; the other two lists pass the keys as they were handed in.
    const QVariantList own{idNum.trimmed(), refNum.trimmed(), revenueID.trimmed(), packageItem.trimmed()};
    // The first two queries reduce their lines to one word, so only a change of the answer
    // matters: a billed quantity going from 2 to 1 is still "billed", and from 1 to 0 it becomes
    // "not billed". COALESCE gives "not billed" when no line is left. The third lists the slip's
    // returned items themselves, in the fixed order of ReturnedID, so that unchanged rows read the
    // same each time. The last-change queries sort the other way to find the newest line.
    return {
        // first: a package line read as the admission's and moved to another admission since is
        // refused as such, never as a revocation
        {.select = QStringLiteral("SELECT CASE WHEN COUNT(*) > 0 THEN 'own' ELSE 'not own' END AS Own") + ownPackageLines(idNum),
         .params = own,
         .refusal = notThisAdmissionWords(packageItem, refNum, idNum)},
        {.select = QStringLiteral("SELECT CASE WHEN COALESCE(SUM(Quantity), 0) > 0 THEN 'billed' ELSE 'not billed' END AS Billed") + lines,
         .params = line,
         .lastChange = LastChangeFrom(QStringLiteral("SELECT UserID, TransDate") + lines + QStringLiteral(" ORDER BY BillLineID DESC LIMIT 1"),
                                      line, QStringLiteral("UserID"), QStringLiteral("TransDate")),
         .refusal = QStringLiteral("This package was revoked%1 at another workstation after this window read it. The returned items "
                                   "were not saved.")},
        {.select = QStringLiteral("SELECT RevenueID, ItemID, Quantity, UnitPrice, Amount, UserID, Transdate FROM "
                                  "CLINICAL_AREA..tbCLReturnedItems WHERE IDNum = ? AND RefNum = ? ORDER BY ReturnedID"),
         .params = slip,
         .lastChange = LastChangeFrom(QStringLiteral("SELECT UserID, Transdate FROM CLINICAL_AREA..tbCLReturnedItems WHERE IDNum = ? "
                                                     "AND RefNum = ? ORDER BY ReturnedID DESC LIMIT 1"),
                                      slip, QStringLiteral("UserID"), QStringLiteral("Transdate"))},
    };
}

// Carries the same words as the first refusal of ReturnedItemsBasis, so the user reads one message
// whichever of the two checks finds it. Being a DbError, it also reaches handlers that catch only
// that type.
PackageNotThisAdmission::PackageNotThisAdmission(const QString& packageItem, const QString& refNum, const QString& idNum)
    : DbError(notThisAdmissionWords(packageItem, refNum, idNum))
{
}

BasisValues SaveReturnedItems(Connection& c, const QString& idNum, const QString& refNum, const QString& revenueID,
                              const QString& packageItem, const QString& userID, const QList<ReturnedItem>& items, const BasisValues& read)
{
    // The values in read must come from this same basis, built with the same four keys; values
    // read for another slip or package would be compared with the wrong rows.
    return SaveChecked(
        c, ReturnedItemsBasis(idNum, refNum, revenueID, packageItem), read,
        [&] {
            // as a revocation of the package takes them: the stay, then the package's bill lines
            HoldStay(c, idNum);
            // Keep this after the stay: two saves that take the same locks in opposite orders can
            // block each other. The ownership query follows both, so that it reads the lines once
            // they are held.
            HoldChargeLines(c, idNum, packageItem);
            // the package line is the admission's own under the slip, as stored now: another
            // admission's lines under the same number are never marked for this one
            if (c.query(QStringLiteral("SELECT 1 AS Own") + ownPackageLines(idNum) + QStringLiteral(" LIMIT 1"),
                        {idNum.trimmed(), refNum.trimmed(), revenueID.trimmed(), packageItem.trimmed()})
                    .isEmpty())
                throw PackageNotThisAdmission(packageItem, refNum, idNum);
        },
        [&](const CheckedWrite& tx) {
            c.nameSave(QStringLiteral("returned items of package %1 of slip %2 saved").arg(packageItem.trimmed(), refNum.trimmed()));
            // The stored items are cleared before the marked ones are added, so saving the same
            // list twice leaves no duplicates, and a list with nothing marked leaves the slip
            // without returned items.
            ClearReturnedItems(tx, idNum, refNum);
            for (const ReturnedItem& item : items) {
                if (item.forReturn.trimmed() != QLatin1String("1")) continue;
                // Only the quantity is converted here; unit price and amount are stored as the
                // item carries them and are not worked out again from each other.
                AppendReturnedItem(tx, {.idNum = idNum, .slip = refNum, .revenueID = item.revenue, .itemID = item.code,
                                        .quantity = returnedNumber(item.quantity), .unitPrice = item.unitPrice, .amount = item.amount,
                                        .userID = userID});
            }
        });
}
