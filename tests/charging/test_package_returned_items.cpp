// Returned items of a charged package: the charge must still be billed, the dialog lists the
// package's items with the ones recorded before marked, and a save replaces the recorded set.
#include "support/ListItems.h"
#include "charging/ChargeWindowTest.h"
#include "support/ScriptedValidation.h"
#include "support/TableOutOfReach.h"

#include "charging/ChargeEntryRow.h"
#include "charging/ChargeReturnedItems.h"
#include "charging/frmPackageReturnedItems.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QPushButton>
#include <functional>

namespace {

const QString kReturnedSlip = QStringLiteral("0000777");

class ReturnedItemsTest : public ChargeWindowTest {
protected:
    void SetUp() override
    {
        ChargeWindowTest::SetUp();
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('T9002', 'SANTOS', 'MARIA')"));
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID) VALUES ('TX0001', 'T9002', '205')"));
        conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPackageItems (PackageCode, LineNo, ItemID, RevenueID, Description, Quantity, "
                                      "PriceIn, PriceOut, LocationID, Status) VALUES "
                                      "('TPKG-R', 1, 'HS001', 'HS', 'ECG 12 LEADS', 1, 1250, 1100, '', 'A'), "
                                      "('TPKG-R', 2, 'SUP0002', 'CS', 'INTRODUCER SHEATH 6FR', 2, 700.5, 650, '21', 'A'), "
                                      "('TPKG-R', 3, 'SUP0009', 'CS', 'TAKEN OUT', 1, 99, 99, '21', 'I')"));
        conn().execute(QStringLiteral("INSERT INTO STATION..tbCLPackage_CodeLink (PackageCode, NurseItemCode, Status) VALUES ('TPKG-R', 'TPK05', 'A')"));
        // the package charged on one slip and reversed, then charged on another and still billed (the
        // database keeps one package per admission)
        const QString line = QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Refnum, Amount) "
                                            "VALUES ('TX0001', ?, ?, ?, ?, ?)");
        const QString main = StationParameters().MainRevenueID();
        conn().execute(line, {main, "TPK05", 1, "0000778", 100});
        conn().execute(line, {main, "TPK05", -1, "0000778", -100});
        conn().execute(line, {main, "TPK05", 1, kReturnedSlip, 100});
        // what the package issued on the slip: the department's log book, the supply off the stock card
        conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCathLabLogBook (IDNum, RefNum, ItemID, Quantity, Amount, RevenueID, "
                                      "LocationID, PackageID, UnitPrice, RecordStatus) VALUES "
                                      "('TX0001', ?, 'HS001', 1, 1250, 'HS', '', 'TPK05', 1250, 'X'), "
                                      "('TX0001', ?, 'SUP0002', 2, 1401, 'CS', '21', 'TPK05', 700.5, 'X')"),
                       {kReturnedSlip, kReturnedSlip});
        conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RevenueID, TransDate, RefNum, Quantity, "
                                      "Amount, UserID) VALUES ('', 'SUP0002', '21', 'CS', ?, ?, -2, 0, 'CL001')"),
                       {QDateTime(QDate(2026, 12, 10), QTime(8, 0)), kReturnedSlip});
    }
    void TearDown() override
    {
        delete frmPackageReturnedItems::existing();
        ChargeWindowTest::TearDown();
    }
    // Opens the dialog for the slip and runs `drive` while it is shown.
    void openDialog(const std::function<void(frmPackageReturnedItems*)>& drive)
    {
        openDialogFor(kReturnedSlip, QStringLiteral("TPKG-R"), drive);
    }
    void openDialogFor(const QString& slip, const QString& package, const std::function<void(frmPackageReturnedItems*)>& drive)
    {
        delete frmPackageReturnedItems::existing(); // a closed dialog is deleted only by the event loop
        frmPackageReturnedItems* d = frmPackageReturnedItems::instance();
        d->HospNo = QStringLiteral("T9002");
        d->AdmNo = QStringLiteral("TX0001");
        d->PxName = QStringLiteral("SANTOS, MARIA");
        d->RefNo = slip;
        d->PackageCode = package;
        // the posted line's item, as the list of charges entered hands it over: the package's line on the bill
        d->PackageItem = DbValue::text(conn().scalar(QStringLiteral("SELECT ItemID FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' "
                                                                    "AND Refnum = ? AND RevenueID = ? AND Quantity > 0 LIMIT 1"),
                                                     {slip, StationParameters().MainRevenueID()}));
        d->PackageName = QStringLiteral("TEST PACKAGE R");
        UiScript::queueDialog(QStringLiteral("frmPackageReturnedItems"), [drive](QDialog* dlg) { drive(static_cast<frmPackageReturnedItems*>(dlg)); });
        d->ShowModal();
    }
    QStringList recorded(const QString& slip = kReturnedSlip)
    {
        QStringList r;
        const Recordset rs = conn().query(QStringLiteral("SELECT RevenueID, ItemID, Quantity, UnitPrice, Amount, UserID FROM "
                                                         "CLINICAL_AREA..tbCLReturnedItems WHERE IDNum = 'TX0001' AND RefNum = ? ORDER BY ItemID"),
                                          {slip});
        for (int i = 0; i < rs.recordCount(); ++i)
            r << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(rs.textAt(i, QStringLiteral("RevenueID")), rs.textAt(i, QStringLiteral("ItemID")))
                     .arg(DbValue::toDouble(rs.valueAt(i, QStringLiteral("Quantity"))))
                     .arg(DbValue::toDouble(rs.valueAt(i, QStringLiteral("UnitPrice"))))
                     .arg(DbValue::toDouble(rs.valueAt(i, QStringLiteral("Amount"))))
                     .arg(rs.textAt(i, QStringLiteral("UserID")));
        return r;
    }
};

TEST_F(ReturnedItemsTest, OnlyAPackageStillOnTheBillOpensTheDialog)
{
    const QString main = StationParameters().MainRevenueID();
    EXPECT_TRUE(IsChargeStillBilled(conn(), QStringLiteral("TX0001"), kReturnedSlip, main, QStringLiteral("TPK05")));
    EXPECT_FALSE(IsChargeStillBilled(conn(), QStringLiteral("TX0001"), QStringLiteral("0000778"), main, QStringLiteral("TPK05")));
    EXPECT_FALSE(IsChargeStillBilled(conn(), QStringLiteral("TX0001"), kReturnedSlip, main, QStringLiteral("TPK06")));
    // an out-patient's charges are on the out-patient bill
    EXPECT_FALSE(IsChargeStillBilled(conn(), QStringLiteral("TX0001B"), kReturnedSlip, main, QStringLiteral("TPK05")));
}

TEST_F(ReturnedItemsTest, MarkedItemsReplaceTheRecordedSet)
{
    open();
    UiScript::reset();
    openDialog([this](frmPackageReturnedItems* d) {
        ASSERT_EQ(d->Items().size(), 2); // the item taken out of the package is not listed
        EXPECT_EQ(d->lblAmountReturned->text(), "0.00");
        EXPECT_EQ(d->mshflexPackageItems->TextMatrix(1, 7), "1,250.00");
        d->mshflexPackageItems_Click(1, 2); // not the mark column: nothing changes
        EXPECT_EQ(d->lblAmountReturned->text(), "0.00");
        d->mshflexPackageItems_Click(1, 1);
        EXPECT_EQ(d->lblAmountReturned->text(), "1,250.00");
        // a cancelled validation writes nothing and keeps the dialog and its marks
        UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [](QDialog* v) { v->reject(); });
        d->cmdOption_Click(1);
        EXPECT_TRUE(recorded().isEmpty());
        EXPECT_TRUE(d->isVisible());
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        d->cmdOption_Click(1);
    });
    EXPECT_EQ(UiScript::lastText(), "Successfully updated returned items.");
    EXPECT_EQ(recorded(), QStringList({"HS HS001 1 1250 1250 CL001"}));

    // opened again: the recorded item is marked; one more marked and saved rewrites the set
    openDialog([this](frmPackageReturnedItems* d) {
        EXPECT_EQ(ItemAt(d->Items(), 0).forReturn, "1");
        EXPECT_EQ(d->lblAmountReturned->text(), "1,250.00");
        d->mshflexPackageItems_Click(2, 1);
        EXPECT_EQ(d->lblAmountReturned->text(), "2,651.00");
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        d->cmdOption_Click(1);
    });
    EXPECT_EQ(recorded(), QStringList({"HS HS001 1 1250 1250 CL001", "CS SUP0002 2 700.5 1401 CL001"}));

    // nothing marked: the recorded set is cleared, and the save still says so
    UiScript::reset();
    openDialog([](frmPackageReturnedItems* d) {
        d->mshflexPackageItems_Click(1, 1);
        d->mshflexPackageItems_Click(2, 1);
        EXPECT_EQ(d->lblAmountReturned->text(), "0.00");
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        d->cmdOption_Click(1);
    });
    EXPECT_EQ(UiScript::lastText(), "Successfully updated returned items.");
    EXPECT_TRUE(recorded().isEmpty());
}

TEST_F(ReturnedItemsTest, AFailedSaveKeepsWhatWasRecordedAndTheDialogOpen)
{
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLReturnedItems (IDNum, RefNum, RevenueID, ItemID, Quantity, UnitPrice, Amount, UserID) "
                                  "VALUES ('TX0001', ?, 'HS', 'HS001', 1, 1250, 1250, 'CL001')"),
                   {kReturnedSlip});
    open();
    UiScript::reset();
    openDialog([this](frmPackageReturnedItems* d) {
        d->mshflexPackageItems_Click(2, 1);
        {
            // the clearing works, the writing of the marked items fails
            TableOutOfReach away(conn(), QStringLiteral("CLINICAL_AREA..tbCLReturnedItems"), QStringLiteral("UserID"));
            queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            d->cmdOption_Click(1);
        }
        EXPECT_TRUE(UiScript::lastText().endsWith("Please notify your IT department.")) << UiScript::lastText().toStdString();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(ItemAt(d->Items(), 1).forReturn, "1");
        d->cmdOption_Click(0);
    });
    EXPECT_EQ(recorded(), QStringList({"HS HS001 1 1250 1250 CL001"}));
}

// Another program wrote DIZON's lines under the fixture's slip number, padded (a database that
// could not yet keep the rule of one admission per slip): one sheath issued to DIZON. SANTOS's
// dialog offers what is left of SANTOS's own sheaths (two issued, one back). Then another program
// moves SANTOS's package line to DIZON while the dialog is open: the save is refused in words,
// with nothing recorded.
TEST_F(ReturnedItemsTest, AnotherAdmissionsLinesUnderTheSlipNumberAreNeitherOfferedNorMarked)
{
    conn().execute(conn().engine() == Engine::SQLite ? QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_OneAdmission")
                                                      : QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_OneAdmission ON billing.tbbilldailybill"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('T9003', 'DIZON', 'JOSE')"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID) VALUES ('TX0002', 'T9003', '206')"));
    const QString padded = kReturnedSlip + QStringLiteral("  ");
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Refnum, Amount) "
                                  "VALUES ('TX0002', 'CS', 'SUP0002', 1, ?, 650)"),
                   {padded});
    const QString card = QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RevenueID, TransDate, RefNum, Quantity, "
                                        "Amount, UserID) VALUES (?, 'SUP0002', '21', 'CS', ?, ?, ?, ?, 'CL001')");
    conn().execute(card, {QStringLiteral(""), QDateTime(QDate(2026, 12, 11), QTime(8, 0)), kReturnedSlip, 1, 0});
    conn().execute(card, {QStringLiteral("TX0002"), QDateTime(QDate(2026, 12, 11), QTime(9, 0)), padded, -1, 650});
    open();
    // the package's line on SANTOS's list of charges entered opens the dialog
    ListGrid* list = w()->MSHFlexList;
    int row = 0;
    for (int r = 1; r < list->Rows() && !row; ++r)
        if (list->TextMatrix(r, 2) == QLatin1String("TPK05") && list->TextMatrix(r, 6) == kReturnedSlip) row = r;
    ASSERT_GT(row, 0);
    list->setRow(row);
    w()->MSHFlexList_Click();
    UiScript::reset();
    QStringList offered;
    UiScript::queueDialog(QStringLiteral("frmPackageReturnedItems"), [&](QDialog* dlg) {
        auto* d = static_cast<frmPackageReturnedItems*>(dlg);
        for (const ReturnedItem& i : d->Items()) offered << QStringList{i.code, i.quantity, i.amount.plain()}.join(QLatin1Char(' '));
        d->mshflexPackageItems_Click(2, 1);
        conn().execute(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET IDNum = 'TX0002', Refnum = ? WHERE IDNum = 'TX0001' AND Refnum = ?"),
                       {padded, kReturnedSlip});
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        d->cmdOption_Click(1);
        d->cmdOption_Click(0);
    });
    w()->cmdReturned->click();
    EXPECT_EQ(offered, QStringList({"HS001 1 1250.00", "SUP0002 1 700.50"}));
    EXPECT_EQ(UiScript::lastText(),
              QStringLiteral("The package TPK05 of charge slip %1 is not a charge of admission TX0001 as stored now: the package was read "
                             "for another admission, or moved to another admission since. The returned items were not saved. "
                             "Please close this window and choose the package again.")
                  .arg(kReturnedSlip));
    EXPECT_TRUE(recorded().isEmpty());
}

// The dialog offers what the slip issued, not the package's definition: the demo's right heart
// package charged with one catheter of the two it includes offers one, at the price it was issued,
// and a catheter back in stock under the slip is no longer offered.
TEST_F(ReturnedItemsTest, WhatTheSlipIssuedLessWhatCameBackIsOffered)
{
    open();
    enterItem("CL", "CL101");
    int catheter = 0;
    for (int r = 1; r < grid()->Rows(); ++r)
        if (cell(r, ChargeEntryRow::ItemCode) == QLatin1String("SUP0003")) catheter = r;
    ASSERT_GT(catheter, 0);
    ASSERT_EQ(cell(catheter, ChargeEntryRow::Qty), "2");
    grid()->MoveTo(catheter, ChargeEntryRow::Qty);
    enter("1");
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    const QString slip = w()->CurrentSlipNumber;
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCathLabLogBook WHERE RefNum = ? AND ItemID = 'SUP0003' "
                                   "AND Quantity = 1"),
                    {slip}),
              1);
    const auto offered = [&] {
        QStringList rows;
        openDialogFor(slip, QStringLiteral("PKG-RHC"), [&](frmPackageReturnedItems* d) {
            FlexGrid* g = d->mshflexPackageItems;
            for (int r = 1; r < g->Rows(); ++r)
                if (!g->TextMatrix(r, 3).isEmpty())
                    rows << QStringList{g->TextMatrix(r, 2), g->TextMatrix(r, 3), g->TextMatrix(r, 5), g->TextMatrix(r, 6), g->TextMatrix(r, 7)}
                                .join(QLatin1Char(' '));
            if (d->mshflexPackageItems->Rows() > 3) d->mshflexPackageItems_Click(3, 1);
            queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            d->cmdOption_Click(1);
        });
        return rows;
    };
    EXPECT_EQ(offered(), QStringList({"HS HS001 1 450.00 450.00", "SR SUP0002 1 2,400.00 2,400.00", "SR SUP0003 1 3,200.00 3,200.00",
                                      "PH MED0201 2 410.75 821.50"}));
    EXPECT_EQ(recorded(slip), QStringList({"SR SUP0003 1 3200 3200 CL001"}));

    // the catheter back in stock under the slip: nothing of it is left to offer
    conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RevenueID, TransDate, RefNum, Quantity, "
                                  "Amount, UserID) VALUES ('', 'SUP0003', '35', 'CS', ?, ?, 1, 0, 'CL001')"),
                   {QDateTime(QDate(2026, 12, 11), QTime(9, 0)), slip});
    EXPECT_EQ(offered(), QStringList({"HS HS001 1 450.00 450.00", "SR SUP0002 1 2,400.00 2,400.00", "PH MED0201 2 410.75 821.50"}));
}

// What is left of each item, at the price it was issued: the supply (two at 700.50) after some came
// back under the slip, and the items of the slip's log book that count.
TEST_F(ReturnedItemsTest, EachItemOffersWhatIsLeftOfItAtItsIssuedPrice)
{
    struct Case {
        const char* name;
        int back;            // sheaths back in stock under the slip
        const char* logSql;  // a change to the log book, or nullptr
        QStringList listed;  // code quantity unit price amount
    } cases[] = {
        {"all still out", 0, nullptr, {"HS001 1 1250.00 1250.00", "SUP0002 2 700.50 1401.00"}},
        {"one back", 1, nullptr, {"HS001 1 1250.00 1250.00", "SUP0002 1 700.50 700.50"}},
        {"both back", 2, nullptr, {"HS001 1 1250.00 1250.00"}},
        {"a revoked line", 0, "UPDATE CLINICAL_AREA..tbCathLabLogBook SET RecordStatus = 'R' WHERE ItemID = 'HS001'",
         {"SUP0002 2 700.50 1401.00"}},
        {"another package's line on the slip", 0,
         "INSERT INTO CLINICAL_AREA..tbCathLabLogBook (IDNum, RefNum, ItemID, Quantity, Amount, RevenueID, PackageID) "
         "VALUES ('TX0001', '0000777', 'HS002', 1, 3500, 'HS', 'TPK09')",
         {"HS001 1 1250.00 1250.00", "SUP0002 2 700.50 1401.00"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TransactionGuard undone(conn()); // each case starts from the fixture
        if (k.back)
            conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RevenueID, TransDate, RefNum, "
                                          "Quantity, Amount, UserID) VALUES ('', 'SUP0002', '21', 'CS', ?, ?, ?, 0, 'CL001')"),
                           {QDateTime(QDate(2026, 12, 11), QTime(8, 0)), kReturnedSlip, k.back});
        if (k.logSql) conn().execute(QString::fromLatin1(k.logSql));
        QStringList listed;
        for (const ReturnedItem& i : ReadReturnedItems(conn(), QStringLiteral("TX0001"), kReturnedSlip, QStringLiteral("TPKG-R")))
            listed << QStringList{i.code, i.quantity, i.unitPrice.plain(), i.amount.plain()}.join(QLatin1Char(' '));
        EXPECT_EQ(listed, k.listed);
    }
}

TEST_F(ReturnedItemsTest, ThePostedLineOfAPackageOpensTheDialogWhileItIsBilled)
{
    const QString main = StationParameters().MainRevenueID();
    open();
    ListGrid* list = w()->MSHFlexList;
    list->setRows(4);
    const struct { const char *dept, *item, *description, *slip; } lines[] = {
        {"", "TPK05", "TEST PACKAGE R", "0000777"}, // the department's own code, filled in below
        {"", "TPK05", "TEST PACKAGE R", "0000778"}, // charged and reversed
        {"HS", "HS001", "ECG 12 LEADS", "0000777"},
    };
    for (int r = 1; r <= 3; ++r) {
        const auto& l = lines[r - 1];
        list->setTextMatrix(r, 1, *l.dept ? QString::fromLatin1(l.dept) : main);
        list->setTextMatrix(r, 2, QString::fromLatin1(l.item));
        list->setTextMatrix(r, 3, QString::fromLatin1(l.description));
        list->setTextMatrix(r, 6, QString::fromLatin1(l.slip));
    }
    for (const auto& [row, shown] : {std::pair{3, false}, std::pair{1, true}}) {
        list->setRow(row);
        w()->MSHFlexList_Click();
        EXPECT_EQ(w()->cmdReturned->isVisible(), shown) << row;
    }
    QString package, name, slip;
    UiScript::reset();
    UiScript::queueDialog(QStringLiteral("frmPackageReturnedItems"), [&](QDialog* d) {
        auto* dialog = static_cast<frmPackageReturnedItems*>(d);
        package = dialog->PackageCode;
        name = dialog->lblPackage->text();
        slip = dialog->txtRefNo->text();
        dialog->cmdOption_Click(0);
    });
    w()->cmdReturned->click();
    EXPECT_EQ(package, "TPKG-R");
    EXPECT_EQ(name, "TEST PACKAGE R");
    EXPECT_EQ(slip, kReturnedSlip);
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();

    list->setRow(2);
    w()->MSHFlexList_Click();
    w()->cmdReturned->click();
    EXPECT_EQ(UiScript::lastText(), "Please select a valid package.");
    EXPECT_EQ(UiScript::dialogsRun().count(QStringLiteral("frmPackageReturnedItems")), 1);

    // with the old package scheme the button stays hidden
    setStationParameter(QStringLiteral("CLEnableOldPackageCharging"), QStringLiteral("1"));
    list->setRow(1);
    w()->MSHFlexList_Click();
    EXPECT_FALSE(w()->cmdReturned->isVisible());
}

// Another program's log-book line of the supply, its code stored in small letters and padded, is
// the same item as the station's: listed once, with what is still out of it, and saved at that.
TEST_F(ReturnedItemsTest, AnItemAnotherProgramSpelledOtherwiseIsListedOnce)
{
    const QString slip = QStringLiteral("0000779");
    // the package taken back on the fixture's slip first: the database keeps one package per admission
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Refnum, Amount) "
                                  "VALUES ('TX0001', ?, 'TPK05', -1, ?, -100)"),
                   {StationParameters().MainRevenueID(), kReturnedSlip});
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Refnum, Amount) "
                                  "VALUES ('TX0001', ?, 'TPK05', 1, ?, 100)"),
                   {StationParameters().MainRevenueID(), slip});
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCathLabLogBook (IDNum, RefNum, ItemID, Quantity, Amount, RevenueID, "
                                  "LocationID, PackageID, UnitPrice, RecordStatus) VALUES "
                                  "('TX0001', ?, 'SUP0002', 1, 700.5, 'CS', '21', 'TPK05', 700.5, 'X'), "
                                  "('TX0001', ?, 'sup0002 ', 1, 700.5, 'cs', '21 ', 'TPK05', 700.5, 'X')"),
                   {slip, slip});
    // two issued, one back: one sheath is still out
    conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RevenueID, TransDate, RefNum, Quantity, "
                                  "Amount, UserID) VALUES ('', 'SUP0002', '21', 'CS', ?, ?, -2, 0, 'CL001'), "
                                  "('', 'SUP0002', '21', 'CS', ?, ?, 1, 0, 'CL001')"),
                   {QDateTime(QDate(2026, 12, 10), QTime(8, 0)), slip, QDateTime(QDate(2026, 12, 11), QTime(8, 0)), slip});
    open();
    UiScript::reset();
    openDialogFor(slip, QStringLiteral("TPKG-R"), [this](frmPackageReturnedItems* d) {
        FlexGrid* g = d->mshflexPackageItems;
        QStringList rows;
        for (int r = 1; r < g->Rows(); ++r)
            if (!g->TextMatrix(r, 3).isEmpty()) rows << QStringList{g->TextMatrix(r, 3), g->TextMatrix(r, 5), g->TextMatrix(r, 7)}.join(QLatin1Char(' '));
        EXPECT_EQ(rows, QStringList({"SUP0002 1 700.50"}));
        for (int r = 1; r < g->Rows(); ++r) d->mshflexPackageItems_Click(r, 1);
        EXPECT_EQ(d->lblAmountReturned->text(), "700.50");
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        d->cmdOption_Click(1);
    });
    EXPECT_EQ(UiScript::lastText(), "Successfully updated returned items.");
    EXPECT_EQ(recorded(slip), QStringList({"CS SUP0002 1 700.5 700.5 CL001"}));
}

} // namespace
