// The stock items of late-charge packages: the package grid filled and pruned as rows are typed
// and deleted, what a save issues and records as unused, and the reversal of a package's items.
#include "support/ListItems.h"
#include "receivables/LateChargeFixture.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "receivables/ReceivablePackageItems.h"
#include "receivables/ReceivableRevocation.h"
#include "receivables/ReceivableSaveSlip.h"

namespace {

// The grid as "package:item" per row, blank rows as "".
QStringList gridText(const FlexGrid& g)
{
    // Row 0 holds the grid's headings, so the walk starts at 1. A blank row comes out as a null
    // QString, which Qt compares equal to the "" of the expected lists.
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r)
        out << (g.TextMatrix(r, PackageItemsRow::ItemID).isEmpty()
                    ? QString()
                    : g.TextMatrix(r, PackageItemsRow::PackageID) + QLatin1Char(':') + g.TextMatrix(r, PackageItemsRow::ItemID));
    return out;
}

} // namespace

// The steps share one grid and are not reset between runs, so each expected list builds on the
// step before it. Moving or removing a step changes what the later ones must show.
TEST_F(LateChargeTest, ThePackageGridFollowsTheTypedPackages)
{
    FlexGrid grid;
    SetUpPackageGrid(grid);
    // An emptied grid is expected as {""}, not as an empty list: one blank row stays, and the next
    // package must fill that row instead of landing below it. Department HS neither adds nor
    // removes rows, even with a real package code. PKT1 is deleted with blanks around its code, so
    // the match must ignore them.
    const struct {
        const char* step;
        bool add;
        const char *dept, *item;
        QStringList expected;
    } steps[] = {
        {"not a package revenue", true, "HS", "PKT1", {""}},
        {"first package, located items only", true, "PK", "PKT1", {"PKT1:MED0201", "PKT1:SUP0002"}},
        {"second package after it", true, "PK", "PKT2", {"PKT1:MED0201", "PKT1:SUP0002", "PKT2:SUP0001"}},
        {"deleting a row of another revenue", false, "HS", "PKT2", {"PKT1:MED0201", "PKT1:SUP0002", "PKT2:SUP0001"}},
        {"deleting the first package", false, "PK", " PKT1 ", {"PKT2:SUP0001"}},
        {"deleting the only package", false, "PK", "PKT2", {""}},
        {"the next package fills row 1", true, "PK", "PKT2", {"PKT2:SUP0001"}},
        {"a package added and deleted last", true, "PK", "PKT1", {"PKT2:SUP0001", "PKT1:MED0201", "PKT1:SUP0002"}},
        {"...leaves the others", false, "PK", "PKT1", {"PKT2:SUP0001"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        if (s.add) Check_If_Package(conn(), QString::fromLatin1(s.dept), QString::fromLatin1(s.item), grid);
        else Remove_PackageItems(conn(), QString::fromLatin1(s.dept), QString::fromLatin1(s.item), grid);
        EXPECT_EQ(gridText(grid), s.expected);
    }
    // an item without an amount is worth 0
    Check_If_Package(conn(), QStringLiteral("PK"), QStringLiteral("PKT1"), grid);
    // The steps left only PKT2:SUP0001, so PKT1 is appended after it and the last row is
    // PKT1:SUP0002, the item whose missing amount must read as zero.
    EXPECT_EQ(PackageGridRows(grid).last().amount, Money());
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

// Filling a package is all or nothing. PKT1 has two located items and only SUP0002 is spoiled, yet
// MED0201 must not land either, and the PKT2 row put there earlier has to survive.
TEST_F(LateChargeTest, APackageThatCannotBeReadLeavesTheGridAsItWas)
{
    FlexGrid grid;
    SetUpPackageGrid(grid);
    Check_If_Package(conn(), QStringLiteral("PK"), QStringLiteral("PKT2"), grid);
    conn().execute(QStringLiteral("UPDATE BUILD_FILE..tbCoPackageItems SET Quantity = NULL WHERE ItemID = 'SUP0002'"));
    Check_If_Package(conn(), QStringLiteral("PK"), QStringLiteral("PKT1"), grid);
    EXPECT_EQ(gridText(grid), QStringList{"PKT2:SUP0001"});
    // Stops the test here if no message came up, since the next check reads the last one shown.
    // Exactly one is expected: the PKT2 fill, done before the quantity was spoiled, must be
    // silent.
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(LastShown().title, "Notification");
}

TEST_F(LateChargeTest, WhatASaveDoesWithThePackageItems)
{
    // Two packages over three rows, used both for the sorting cases and for the real save further
    // down. The entry rows passed alongside decide what becomes of each row.
    const PackageItemRows grid = {{.revenueID = "PH", .summaryCode = "PH", .itemID = "MED0201", .quantity = 2, .amount = Money::fromCentavos(48000), .locationID = "20", .packageID = "PKT1"},
                                  {.revenueID = "CS", .summaryCode = "CS", .itemID = "SUP0002", .quantity = 1, .amount = Money::fromCentavos(0), .locationID = "21", .packageID = "PKT1"},
                                  {.revenueID = "CS", .summaryCode = "CS", .itemID = "SUP0001", .quantity = 3, .amount = Money::fromCentavos(27000), .locationID = "21", .packageID = "PKT2"}};
    auto items = [](const PackageItemRows& rows) {
        QStringList out;
        for (const PackageItemsRow& r : rows) out << r.packageID + QLatin1Char(':') + r.itemID;
        return out;
    };
    // In the entry rows the seventh field is the package an item was picked from. In the second
    // case MED0201 carries PKT1, so PKT1 counts as picked: MED0201 is left to its own row and only
    // SUP0002 is unused. Without such a row the package is issued whole. Grid rows of a package
    // that is not among the entry rows belong in neither list, as PKT1's in the third case.
    const struct {
        const char* name;
        ReceivableEntryRows rows;
        QStringList issued, unused;
    } cases[] = {
        {"typed packages are issued whole", lateRows({{"PK", "PKT1", "P1", "1", "5000"}, {"PK", "PKT2", "P2", "1", "900"}}),
         {"PKT1:MED0201", "PKT1:SUP0002", "PKT2:SUP0001"}, {}},
        {"a picked package leaves the items not picked unused",
         lateRows({{"PK", "PKT1", "P1", "1", "5000"}, {"PH", "MED0201", "HEPARIN", "2", "820", "20", "PKT1"}}), {}, {"PKT1:SUP0002"}},
        {"a package no longer on the rows", lateRows({{"PK", "PKT2", "P2", "1", "900"}}), {"PKT2:SUP0001"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PackageItemsOfSave sorted = SortPackageItems(grid, c.rows);
        EXPECT_EQ(items(sorted.issued), c.issued);
        EXPECT_EQ(items(sorted.unused), c.unused);
    }

    // the save records the unused items with its slip, the item named
    ReceivableSaveInput in = input(lateRows({{"PK", "PKT1", "P1", "1", "5000"}, {"PH", "MED0201", "HEPARIN", "2", "820", "20", "PKT1"}}));
    // The grid still holds PKT2:SUP0001 although no entry row names PKT2. It must not be recorded
    // as unused, which is why a single record is expected below.
    in.packageItems = grid;
    const QString slip = SaveReceivableRows(conn(), in).slipNumber;
    const Recordset unused = conn().query(QStringLiteral("SELECT IDNum, PackageID, ItemID, Quantity, LocationID, UserID "
                                                         "FROM STATION..tbCLPackageItemsUnused WHERE ChargeSlip = ?"),
                                          {slip});
    ASSERT_EQ(unused.recordCount(), 1);
    EXPECT_EQ(unused.text("ItemID"), "SUP0002");
    EXPECT_EQ(unused.text("PackageID"), "PKT1");
    EXPECT_EQ(unused.text("UserID"), "CL002");
    // the picked item went once, on its own row
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = ?"), {slip}), 1);
}

// An unused item keeps its grid quantity and amount as shown, centavos and fractions included.
TEST_F(LateChargeTest, AnUnusedItemKeepsItsQuantityAndAmount)
{
    {
        TransactionGuard tx(conn());
        // Called directly with a made-up slip number, so no charge is saved here. The admission
        // number has blanks around it and is expected back without them.
        SaveUnusedPackageItems(tx, " TX0002 ", "CL002", "S0001",
                               {{.revenueID = "CS", .summaryCode = "CS", .itemID = "SUP0002", .quantity = 2.5,
                                 .amount = Money::fromCentavos(123456), .locationID = "21", .packageID = "PKT1"}});
        tx.commit();
    }
    const Recordset unused = conn().query(QStringLiteral("SELECT IDNum, Quantity, Amount FROM STATION..tbCLPackageItemsUnused "
                                                         "WHERE ChargeSlip = 'S0001'"));
    ASSERT_EQ(unused.recordCount(), 1);
    EXPECT_EQ(unused.text("IDNum"), "TX0002");
    // 2.5 has an exact binary form, so comparing doubles for equality is sound here. A quantity
    // such as 0.1 would need a tolerance if it passed through arithmetic.
    EXPECT_EQ(unused.toDouble("Quantity"), 2.5);
    EXPECT_EQ(unused.toMoney("Amount"), Money::fromCentavos(123456));
}

TEST_F(LateChargeTest, RevokingATypedPackageBringsItsStockItemsBack)
{
    // Read before the save, because the final stock check is relative to it: the save takes 2 for
    // the package and 1 for the separate row, the reversal returns 2, which leaves one less than
    // at the start.
    const double onHand = conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = '20' "
                                                       "AND ItemID = 'MED0201'")).toDouble();
    // The same item leaves the same location in two ways. The heparin row has no package code, so
    // PKT1 still counts as typed and its grid item is issued under PKT1, apart from that row.
    ReceivableSaveInput in = input(lateRows({{"PK", "PKT1", "P1", "1", "5000"}, {"PH", "MED0201", "HEPARIN", "1", "410", "20"}}));
    in.packageItems = {{.revenueID = "PH", .summaryCode = "PH", .itemID = "MED0201", .quantity = 2, .amount = Money::fromCentavos(48000), .locationID = "20", .packageID = "PKT1"}};
    const ReceivableSaveResult saved = SaveReceivableRows(conn(), in);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND PackageID = 'PKT1'"),
                    {saved.slipNumber}),
              1);
    ReceivableSlipHeader header;
    header.hospNum = QStringLiteral("T9002");
    header.idNum = QStringLiteral("TX0001");
    header.room = QStringLiteral("205");
    {
        TransactionGuard tx(conn());
        // The reversal is given the slip number and server date that the save returned, together
        // with the package code, so it can find the lines this save issued.
        CancelPackageItemsOfCharge(tx, header, QStringLiteral("CL001"), saved.serverDate, QStringLiteral("PKT1"),
                                   saved.slipNumber);
        tx.commit();
    }
    const Recordset card = conn().query(QStringLiteral("SELECT ItemID, SUM(Quantity) AS Moved, SUM(Amount) AS Amount, COUNT(*) AS Lines "
                                                       "FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND PackageID = 'PKT1' "
                                                       "GROUP BY ItemID ORDER BY ItemID"),
                                        {saved.slipNumber});
    ASSERT_EQ(card.recordCount(), 1);
    EXPECT_EQ(card.textAt(0, "ItemID"), "MED0201");
    EXPECT_EQ(DbValue::toDouble(card.valueAt(0, "Moved")), 0); // issued 2, brought back 2
    EXPECT_EQ(DbValue::toDouble(card.valueAt(0, "Amount")), 0);
    // The reversal adds an opposite line and keeps the issued one, so quantity and amount sum to
    // zero over two lines. Checking the sums alone would also pass if the lines had been blanked.
    EXPECT_EQ(DbValue::toLong(card.valueAt(0, "Lines")), 2);
    // the heparin charged on its own row (with its bill line) stays issued
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = '20' AND ItemID = 'MED0201'"))
                  .toDouble(),
              onHand - 1);
    // a second reversal finds nothing left to bring back
    {
        TransactionGuard tx(conn());
        CancelPackageItemsOfCharge(tx, header, QStringLiteral("CL001"), saved.serverDate, QStringLiteral("PKT1"),
                                   saved.slipNumber);
        tx.commit();
    }
    // Still the two lines of the first round. A reversal that looked only at the issued line, not
    // at what was already returned, would add a third and raise the stock by another 2.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND PackageID = 'PKT1'"),
                    {saved.slipNumber}),
              2);
}
