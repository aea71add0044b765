/*
 * Carries the stock items of charged packages between the package table, a hidden grid, the stock
 * card and the unused-item records. A typed package code fills the grid and a deleted entry row
 * takes its items out again. For a save, SortPackageItems splits the grid's items into those to
 * issue and those left unused, and both lists are written inside the caller's transaction. For a
 * revocation, ReadIssuedPackageItems rebuilds the items from the stock card, and the routine that
 * issued them posts their reversal. A blank RevenueID in row 1 marks an empty grid.
 */
#include "receivables/ReceivablePackageItems.h"

#include "hospital/ChargePostings.h"
#include "hospital/PostingRoutines.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Format.h"
#include "platform/text/Key.h"
#include "platform/ui/FlexGrid.h"
#include "shared/modGlobalsRoutines.h"

#include <QSet>

namespace {

QString cellText(const FlexGrid& g, int row, int col) { return g.TextMatrix(row, col); }

void writeRow(FlexGrid& g, int row, const PackageItemsRow& r)
{
    g.setTextMatrix(row, PackageItemsRow::RevenueID, r.revenueID);
    g.setTextMatrix(row, PackageItemsRow::SummaryCode, r.summaryCode);
    g.setTextMatrix(row, PackageItemsRow::ItemID, r.itemID);
    // Fifteen significant digits keep the quantity intact through its cell text; with the default
    // six, 1234567 would become 1.23457e+06.
    g.setTextMatrix(row, PackageItemsRow::Quantity, QString::number(r.quantity, 'g', 15));
    g.setTextMatrix(row, PackageItemsRow::Amount, r.amount.decimal());
    g.setTextMatrix(row, PackageItemsRow::LocationID, r.locationID);
    g.setTextMatrix(row, PackageItemsRow::PackageID, r.packageID);
}

} // namespace

PackageItemsRow PackageItemsRow::fromGrid(const FlexGrid& g, int row)
{
    const auto cell = [&](int col) { return cellText(g, row, col); };
    return {.revenueID = cell(RevenueID), .summaryCode = cell(SummaryCode), .itemID = cell(ItemID),
            .quantity = Fmt::val(cell(Quantity).trimmed()), .amount = Money::fromText(cell(Amount)),
            .locationID = cell(LocationID), .packageID = cell(PackageID)};
}

void SetUpPackageGrid(FlexGrid& g)
{
    g.setRows(2);
    // The columns must be set before ClearPackageGrid runs, because it blanks as many cells as the
    // grid has columns at that moment.
    g.setCols(PackageItemsRow::ColumnCount);
    g.setFixedRows(1);
    g.setFixedCols(1);
    ClearPackageGrid(g);
    g.setVisible(false);
}

PackageItemRows PackageGridRows(const FlexGrid& g)
{
    PackageItemRows rows;
    if (g.Cols() < PackageItemsRow::ColumnCount) return rows;
    for (int r = 1; r < g.Rows(); ++r) {
        if (cellText(g, r, PackageItemsRow::RevenueID).trimmed().isEmpty()) continue;
        rows << PackageItemsRow::fromGrid(g, r);
    }
    return rows;
}

void ClearPackageGrid(FlexGrid& g)
{
    g.setRows(2);
    for (int col = 0; col < g.Cols(); ++col) g.setTextMatrix(1, col, QString());
}

void AppendPackageGridRows(FlexGrid& g, const PackageItemRows& rows)
{
    for (const PackageItemsRow& r : rows) {
        int row = 1;
        // Tested afresh for each item: on an empty grid the first fills row 1, then the second
        // raises Rows from 2 to 3 and lands in row 2. Row 1 must exist beforehand.
        if (!cellText(g, 1, PackageItemsRow::RevenueID).trimmed().isEmpty()) {
            g.setRows(g.Rows() + 1);
            row = g.Rows() - 1;
        }
        writeRow(g, row, r);
    }
}

bool IsPackageRevenue(Connection& c, const QString& revenueID)
{
    return !c.query(QStringLiteral("SELECT 1 AS Found FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ? AND Ispackage = 1"),
                    {revenueID.trimmed()})
                .isEmpty();
}

PackageItemRows ReadPackageStockItems(Connection& c, const QString& packageCode)
{
    // The fields are read below by position, so this select order must match the indexes 0 to 6. A
    // null amount becomes 0 and passes the null check; items without a location are left out.
    const Recordset rs = c.query(QStringLiteral("SELECT RevenueID, SummaryCode, ItemID, Quantity, COALESCE(Amount, 0) AS Amount, "
                                                "LocationID, PackageID FROM BUILD_FILE..tbCoPackageItems "
                                                "WHERE PackageID = ? AND COALESCE(LocationID, '') <> '' ORDER BY PackageItemID"),
                                 {packageCode.trimmed()});
    PackageItemRows rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        // One null field fails the whole package, so a partly read package cannot reach the grid.
        for (int f = 0; f < rs.fieldCount(); ++f)
            if (rs.valueAt(r, f).isNull())
                throw DbError(QStringLiteral("Item %1 of package %2 lacks its %3.").arg(r + 1).arg(packageCode.trimmed(), rs.fieldNames().value(f)));
        auto text = [&](int f) { return DbValue::text(rs.valueAt(r, f)).trimmed(); };
        rows << PackageItemsRow{.revenueID = text(0), .summaryCode = text(1), .itemID = text(2),
                                .quantity = DbValue::toDouble(rs.valueAt(r, 3)), .amount = Money::fromStored(rs.valueAt(r, 4)),
                                .locationID = text(5), .packageID = text(6)};
    }
    return rows;
}

void Check_If_Package(Connection& c, const QString& revenueID, const QString& itemCode, FlexGrid& grid)
{
    try {
        if (!IsPackageRevenue(c, revenueID)) return;
        AppendPackageGridRows(grid, ReadPackageStockItems(c, itemCode));
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void Remove_PackageItems(Connection& c, const QString& revenueID, const QString& itemCode, FlexGrid& grid)
{
    if (!IsPackageRevenue(c, revenueID)) return;
    const Key package(itemCode);
    // Going from the bottom up keeps the indexes of the rows still to be visited valid after a
    // removal.
    for (int r = grid.Rows() - 1; r >= 1; --r) {
        if (Key(cellText(grid, r, PackageItemsRow::PackageID)) != package) continue;
        // If a grid of four rows holds only this package, rows 3 and 2 are removed and row 1 is
        // blanked, so the next append starts at row 1 again.
        if (grid.Rows() > 2) grid.removeRow(r);
        else for (int col = 1; col < grid.Cols(); ++col) grid.setTextMatrix(r, col, QString());
    }
}

bool HasPackageEntryRows(const ReceivableEntryRows& rows)
{
    for (const ReceivableEntryRow& r : rows)
        if (r.isPackageRow()) return true;
    return false;
}

// Picked outranks typed. Say the entry rows pick item A of package P1 and type package P2, while
// the grid holds A and B of P1 and C of P2: A goes to neither list because it has its own entry
// row, B is unused and C is issued. An item whose package is in no entry row is dropped.
PackageItemsOfSave SortPackageItems(const PackageItemRows& grid, const ReceivableEntryRows& rows)
{
    // codes by the key rule: the package's item rows may spell them otherwise than the entry rows
    QSet<Key> typed, picked;
    QSet<std::pair<Key, Key>> pickedItems;
    for (const ReceivableEntryRow& r : rows) {
        typed.insert(Key(r.itemCode));
        if (!r.isPackageRow()) continue;
        picked.insert(Key(r.packageCode));
        pickedItems.insert({Key(r.packageCode), Key(r.itemCode)});
    }
    PackageItemsOfSave out;
    for (const PackageItemsRow& item : grid) {
        const Key package(item.packageID);
        if (picked.contains(package)) {
            if (!pickedItems.contains({package, Key(item.itemID)})) out.unused << item;
        } else if (typed.contains(package)) {
            out.issued << item;
        }
    }
    return out;
}

void PostPackageStockItems(const OpenTransaction& tx, const PackageStockPosting& p, const QString& slip, const PackageItemRows& rows,
                           bool reversal)
{
    // An item of 3 at 150.00 is posted as 3 and 150.00 when issued and as -3 and -150.00 when
    // reversed, so callers pass unsigned rows both times.
    const double sign = reversal ? -1.0 : 1.0;
    for (const PackageItemsRow& r : rows) {
        StockCardLine line;
        line.HospNum = p.hospNum.trimmed();
        line.IDNum = p.idNum.trimmed();
        line.ItemID = r.itemID.trimmed();
        line.TransDate = p.when;
        line.RefNum = slip.trimmed();
        line.Quantity = sign * r.quantity;
        line.Amount = reversal ? -r.amount : r.amount;
        line.UserID = p.userId;
        line.LocationID = r.locationID.trimmed();
        line.RoomID = p.room.trimmed();
        line.StockSection = r.summaryCode.trimmed();
        line.PatientType = IsOutPatientNumber(p.idNum) ? QStringLiteral("O") : QStringLiteral("I");
        line.Reversal = reversal;
        // Tagging needs the sequence number of the line just written. ReadIssuedPackageItems
        // selects by package code and remark, so an untagged line would be missed by a later
        // revocation.
        const qint64 sequence = AppendStockCardLine(tx, line);
        TagStockCardLine(tx, p.idNum, sequence, r.packageID.trimmed(), PackageIssueRemark());
    }
}

void SaveUnusedPackageItems(const OpenTransaction& tx, const QString& idNum, const QString& userId, const QString& slip,
                            const PackageItemRows& rows)
{
    for (const PackageItemsRow& r : rows)
        SaveUnusedPackageItem(tx, {.idNum = idNum.trimmed(), .packageID = r.packageID.trimmed(), .revenueID = r.revenueID.trimmed(),
                                   .summaryCode = r.summaryCode.trimmed(), .quantity = r.quantity,
                                   .amount = r.amount, .locationID = r.locationID.trimmed(), .userID = userId,
                                   .slip = slip, .itemID = r.itemID.trimmed()});
}

// Nets issues against reversals per section, item and location. An issue of 3 stands on the card
// as -3; after 1 is brought back the sum is -2 and the row returns quantity 2. Once all 3 are back
// the sum is 0 and HAVING drops the group, so nothing is reversed twice.
PackageItemRows ReadIssuedPackageItems(Connection& c, const QString& idNum, const QString& slip, const QString& packageCode)
{
    // The stock card keeps an issue as a negative quantity and its amount as given; the package's
    // reversals bring both back.
    const Recordset rs = c.query(
        QStringLiteral("SELECT S.RevenueID, S.ItemID, S.LocationID, -SUM(S.Quantity) AS Quantity, SUM(S.Amount) AS Amount "
                       "FROM INVENTORY..tbInvStockCard S "
                       "WHERE S.IDNum = ? AND S.RefNum = ? AND S.PackageID = ? AND S.Remarks = ? "
                       "GROUP BY S.RevenueID, S.ItemID, S.LocationID HAVING SUM(S.Quantity) < 0 ORDER BY MIN(S.SequenceNumber)"),
        {idNum.trimmed(), slip.trimmed(), packageCode.trimmed(), PackageIssueRemark()});
    PackageItemRows rows;
    for (int r = 0; r < rs.recordCount(); ++r)
    {
        // the stock card keeps the summary code under which the item was issued
        const QString section = rs.textAt(r, QStringLiteral("RevenueID")).trimmed();
        // Indexes 3 and 4 are Quantity and Amount in the select above and must follow any change
        // of its order.
        rows << PackageItemsRow{.revenueID = section, .summaryCode = section, .itemID = rs.textAt(r, QStringLiteral("ItemID")).trimmed(),
                                .quantity = DbValue::toDouble(rs.valueAt(r, 3)), .amount = Money::fromStored(rs.valueAt(r, 4)),
                                .locationID = rs.textAt(r, QStringLiteral("LocationID")).trimmed(), .packageID = packageCode.trimmed()};
    }
    return rows;
}
