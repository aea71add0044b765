// The package item panels of the charging window (the items used under a consigned package, the
// items included with equipment): their refusals, the save that issues their items with the
// package's row and the revocation that returns exactly those; the reversal of a package's own
// items; and the consigned mark-up panel with its cancel.
#include "support/ListItems.h"
#include "ChargeWindowTest.h"
#include "access/AccessTestSupport.h"
#include "patients/GridDriver.h"
#include "support/ScriptedValidation.h"
#include "support/StockListPick.h"

#include "charging/ChargeEntryRow.h"
#include "charging/ChargePostedList.h"
#include "charging/ChargeRevocation.h"
#include "charging/ChargePackageItems.h"
#include "charging/ChargeSave.h"
#include "charging/PackageItemPanel.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

class PackagePanelTest : public ChargeWindowTest {
protected:
    void SetUp() override
    {
        ChargeWindowTest::SetUp();
        setHospitalFlag(QStringLiteral("AllowZeroOnHand"), 0);
        const QString master = QStringLiteral("INSERT INTO INVENTORY..TBINVMASTER (ItemID, ItemName, UnitOfMeasure, Status) VALUES (?, ?, ?, ?)");
        const QString price = QStringLiteral("INSERT INTO INVENTORY..tbInvSellingPrice (ItemID, SellingPriceIn, SellingPriceOut) VALUES (?, ?, ?)");
        const QString stock = QStringLiteral("INSERT INTO INVENTORY..tbInvLocationStock (LocationID, ItemID, OnHand) VALUES (?, ?, ?)");
        conn().execute(master, {"9001", "CORONARY BALLOON 2.5X15", "PC", "A"});
        conn().execute(master, {"9002", "OLD GUIDING CATHETER", "PC", "I"});
        conn().execute(master, {"9003", "CONTRAST 300 50ML", "BOT", "A"});
        conn().execute(price, {"9001", 750, 700});
        conn().execute(price, {"9002", 100, 100});
        conn().execute(price, {"9003", 1200, 1100});
        conn().execute(stock, {"36", "9001", 10});
        conn().execute(stock, {"36", "9003", 10});
        conn().execute(stock, {"20", "9003", 50});
        conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvPNFList (ItemID) VALUES ('9001'), ('9003')"));
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('T9002', 'SANTOS', 'MARIA')"));
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID, AccountNum) VALUES ('TX0001', 'T9002', '205', 'T9002')"));
    }
    frmCharge* openWithPanels()
    {
        frmCharge* win = open(QStringLiteral("TX0001"), QStringLiteral("205"), QStringLiteral("T9002"));
        for (const char* d : {"CM", "CU", "NM", "NU", "EQ"}) (new QTreeWidgetItem(win->lvwDepartments))->setText(0, QString::fromLatin1(d));
        return win;
    }
    // The consigned package's row, as the item entry leaves it.
    void consignedPackageRow()
    {
        const QStringList cells = {"", "CP", "CP103", "CONSIGNED BALLOON CATHETER PACKAGE", "1", "42000", "42000"};
        for (int c = 1; c < cells.size(); ++c) grid()->setTextMatrix(1, c, cells[c]);
        grid()->setCurrentCell(1, ChargeEntryRow::Dept);
    }
    void panelEnter(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The revocation of a posted line, by a validated user, with a reason.
    static ChargeRevocation::Reversal reversal(const QString& dept, const QString& item, const QString& amount, const QString& slip,
                                               const QString& packageID = QString())
    {
        ChargeRevocation::Reversal r;
        r.hospNum = "T9002";
        r.idNum = "TX0001";
        r.room = "205";
        r.patientType = "I";
        r.userID = "CL002";
        r.reason = "NOT DONE";
        r.when = QDateTime(QDate(2026, 12, 11), QTime(10, 0));
        r.charge = {dept, item, item, "1", amount, slip, QString(), packageID};
        return r;
    }
    // Double-clicks the mark-up of the given factor in the open panel; false when none is listed.
    bool chooseMarkup(const char* factor)
    {
        FlexGrid* list = w()->grdMarkup;
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, 3) == QLatin1String(factor)) {
                list->setCurrentCell(r, 2);
                w()->grdMarkup_DblClick();
                return true;
            }
        return false;
    }
    double onHand(const char* location, const char* item)
    {
        return DbValue::toDouble(conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = ? AND ItemID = ?"),
                                               {location, item}));
    }
};

TEST_F(PackagePanelTest, EachRefusalShowsItsMessageAndWritesNothing)
{
    struct Case { bool consigned; const char *dept, *item, *message, *title; const char* before; };
    const Case cases[] = {
        {true, "ZZ", nullptr, "Department code does not exist! Please refer to the list of department codes.", "Notification!", nullptr},
        {true, "NM", "9003", "Sorry, you may only enter consigned items.", "Notification", nullptr},
        {false, "CU", "9001", "Sorry, you may only enter NHI items.", "Notification", nullptr},
        {true, "CU", "9001", "Sorry, you may only enter supplies and medicines.", "Notification",
         "UPDATE BUILD_FILE..tbCoRevenueCode SET LocationID = '' WHERE RevenueID = 'CU'"},
        {true, "CU", "99999", "Code does not exist.", "Notification", nullptr},
        {true, "CU", "9002", "Record is inactive. Please check build file of items.", "Message",
         "INSERT INTO INVENTORY..tbInvLocationStock (LocationID, ItemID, OnHand) VALUES ('36', '9002', 1)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.dept) + " " + (k.item ? k.item : "") + (k.consigned ? " consigned" : " included"));
        openWithPanels();
        if (k.before) conn().execute(QString::fromLatin1(k.before));
        consignedPackageRow();
        k.consigned ? w()->LoadConsignedItems() : w()->LoadEquipmentItems();
        PackageItemPanel* panel = k.consigned ? w()->pctConsigned : w()->pctEquipment;
        UiScript::reset();
        panelEnter(panel->box, QString::fromLatin1(k.dept));
        if (k.item) panelEnter(panel->box, QString::fromLatin1(k.item));
        ASSERT_EQ(UiScript::shown().size(), 1);
        EXPECT_EQ(UiScript::lastText(), QString::fromLatin1(k.message));
        EXPECT_EQ(ShownBox(0).title, QString::fromLatin1(k.title));
        EXPECT_EQ(panel->grid->TextMatrix(1, PackageItemPanel::ItemCode), "");
        EXPECT_EQ(panel->grid->Rows(), 2);
        delete frmCharge::existing();
        conn().execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRevenueCode SET LocationID = '36' WHERE RevenueID = 'CU'"));
    }
}

TEST_F(PackagePanelTest, ItemsAreEnteredPricedAndCheckedRowByRow)
{
    openWithPanels();
    consignedPackageRow();
    // what the entry grid's row skips (here its item code, as on a package adjustment) is not the panel's
    grid()->ExemptColumnTable[3] = ChargeEntryRow::ItemCode;
    w()->LoadConsignedItems();
    PackageItemPanel* panel = w()->pctConsigned;
    EXPECT_EQ(panel->lblTitle->text(), "CONSIGNED BALLOON CATHETER PACKAGE - CONSIGNED ITEMS");
    EXPECT_EQ(panel->grid->TextMatrix(1, 0), " 1");
    EXPECT_EQ(panel->grid->Col(), PackageItemPanel::Dept);
    UiScript::reset();
    panelEnter(panel->box, "CU");
    panelEnter(panel->box, "9001");
    const QStringList row1 = {"CU", "9001", "CORONARY BALLOON 2.5X15 PC", "1", "750", "750", "36"};
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(panel->grid->TextMatrix(1, c), row1[c - 1]) << c;
    EXPECT_EQ(panel->grid->Rows(), 3);
    EXPECT_EQ(panel->grid->TextMatrix(2, 0), " 2");
    EXPECT_EQ(panel->grid->Col(), PackageItemPanel::Qty);
    panelEnter(panel->box, "0");
    EXPECT_EQ(UiScript::lastText(), "Quantity should be greater than zero(0)!");
    EXPECT_EQ(panel->grid->TextMatrix(1, PackageItemPanel::Qty), "1");
    panelEnter(panel->box, "2");
    EXPECT_EQ(panel->grid->TextMatrix(1, PackageItemPanel::Amount), "1500");
    EXPECT_EQ(panel->grid->Row(), 2);
    EXPECT_EQ(panel->grid->Col(), PackageItemPanel::Dept);
    // the same item again under the same department is refused; under the other one it is taken
    panelEnter(panel->box, "CU");
    panelEnter(panel->box, "9001");
    EXPECT_EQ(UiScript::lastText(), "You can't enter the same item.");
    panel->grid->MoveTo(2, PackageItemPanel::Dept);
    panelEnter(panel->box, "CM");
    panelEnter(panel->box, "9001");
    EXPECT_EQ(panel->grid->TextMatrix(2, PackageItemPanel::ItemCode), "9001");
    // panel amounts are not the window's
    w()->ComputeTotals();
    EXPECT_EQ(w()->txtGross->text(), "42,000.00");
    // Delete removes the current row and renumbers; Ignore All empties the consigned panel
    panel->grid->setCurrentCell(1, PackageItemPanel::Dept);
    panel->cmdDelete_Click();
    EXPECT_EQ(panel->grid->Rows(), 3);
    EXPECT_EQ(panel->grid->TextMatrix(1, PackageItemPanel::Dept), "CM");
    EXPECT_EQ(panel->grid->TextMatrix(1, 0), "1");
    EXPECT_EQ(panel->grid->TextMatrix(2, 0), "2");
    UiScript::queueAnswer(vbYes);
    w()->Command1[5]->click();
    EXPECT_EQ(panel->grid->Rows(), 2);
    EXPECT_EQ(panel->grid->TextMatrix(1, PackageItemPanel::ItemCode), "");
}

// A No to "This will remove ..." in a panel gives its box back over the kept department, with the
// focus: the box hidden let the focus fall through to the window's buttons.
TEST_F(PackagePanelTest, ANoToRemovingAnItemKeepsTheKeysInTheDepartmentCell)
{
    openWithPanels();
    consignedPackageRow();
    w()->LoadConsignedItems();
    PackageItemPanel* panel = w()->pctConsigned;
    ASSERT_EQ(focused(), panel->box); // where opening the panel puts it
    for (const char* typed : {"CU", "9001", "1"}) typeAtFocus(QString::fromLatin1(typed));
    ASSERT_EQ((QList<int>{panel->grid->Row(), panel->grid->Col()}), (QList<int>{2, PackageItemPanel::Dept}));
    QTest::keyClick(focused(), Qt::Key_Up);
    ASSERT_EQ((QList<int>{panel->grid->Row(), panel->grid->Col()}), (QList<int>{1, PackageItemPanel::Dept}));
    UiScript::reset();
    UiScript::queueAnswer(vbNo);
    typeAtFocus(QStringLiteral("CM"));
    EXPECT_EQ(UiScript::lastText(), "This will remove CORONARY BALLOON 2.5X15 PC.\r\n\r\nAre you sure you want to continue?");
    EXPECT_EQ(panel->grid->TextMatrix(1, PackageItemPanel::Dept), "CU");
    EXPECT_EQ(panel->grid->TextMatrix(1, PackageItemPanel::ItemCode), "9001");
    EXPECT_EQ(focused(), panel->box);
    EXPECT_TRUE(panel->box->isVisible());
    EXPECT_EQ(panel->box->selectedText(), QStringLiteral("CU"));
    EXPECT_EQ((QList<int>{panel->grid->Row(), panel->grid->Col()}), (QList<int>{1, PackageItemPanel::Dept}));
    typeAtFocus(QStringLiteral("CU")); // the same department again asks nothing and goes on to the item
    EXPECT_EQ(UiScript::texts().size(), 1) << UiScript::texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(focused(), panel->box);
    EXPECT_EQ(panel->grid->Col(), PackageItemPanel::ItemCode);
}

// Letters typed for a consigned item open the stock list of the department's location narrowed to
// them, through the supplies list as start-up leaves it without listing by generic name (given no
// connection of its own), so that the consigned package can be saved with what was used.
TEST_F(PackagePanelTest, TypedLettersOpenTheStockListNarrowedToThem)
{
    const UnconnectedSupplyList supplies;
    // The consigned supplies and medicines share one stock room: each list is titled for the
    // department entered.
    const struct { const char *dept, *letters, *code, *title; } entries[] = {
        {"CM", "CONTRAST", "9003", "Medicines"},
        {"CU", "DRUG", "SUP0004", "Supplies"},
    };
    PackageItemPanel* panel = nullptr;
    for (const auto& e : entries) {
        SCOPED_TRACE(e.dept);
        delete frmCharge::existing();
        openWithPanels();
        consignedPackageRow();
        w()->LoadConsignedItems();
        panel = w()->pctConsigned;
        UiScript::reset();
        QStringList listed;
        QString title;
        queueStockListPick(QString::fromLatin1(e.code), listed, &title);
        panelEnter(panel->box, e.dept);
        panelEnter(panel->box, e.letters);
        EXPECT_EQ(listed, QStringList({e.code}));
        EXPECT_EQ(title, QString::fromLatin1(e.title));
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
        EXPECT_EQ(panel->grid->TextMatrix(1, PackageItemPanel::ItemCode), e.code);
    }
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    EXPECT_FALSE(UiScript::texts().contains(QStringLiteral("Please enter consigned items used.")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPanelUsedItems WHERE ItemID = 'SUP0004'")), 1);
}

// The save issues the panel items with the consigned package's row, under its slip and time; the
// revocation of that row returns exactly those, once.
TEST_F(PackagePanelTest, ASavedPanelIsIssuedAndItsRevocationReturnsExactlyThoseItems)
{
    openWithPanels();
    consignedPackageRow();
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    EXPECT_EQ(UiScript::lastText(), "Please enter consigned items used.");
    w()->LoadConsignedItems();
    PackageItemPanel* panel = w()->pctConsigned;
    panelEnter(panel->box, "CU");
    panelEnter(panel->box, "9001");
    panelEnter(panel->box, "2");
    panelEnter(panel->box, "CU");
    panelEnter(panel->box, "9003");
    // another slip's consigned items, which the revocation must leave alone
    PanelPosting other;
    other.slip = QStringLiteral("C9999\u00C3");
    other.when = QDateTime(QDate(2026, 12, 1), QTime(8, 0));
    PanelItemLine otherLine;
    otherLine.dept = "CU";
    otherLine.item = "9001";
    otherLine.quantity = 1;
    otherLine.location = "36";
    {
        TransactionGuard tx(conn());
        PostPanelItems(tx, PanelKind::Consigned, {otherLine}, other);
        tx.commit();
    }
    const double before1 = onHand("36", "9001"), before3 = onHand("36", "9003");

    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    const QString slip = w()->CurrentSlipNumber;
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(" | ").toStdString();
    const Recordset card = conn().query(QStringLiteral("SELECT ItemID, LocationID, Quantity, Amount, IDNum, RevenueID, TransDate "
                                                       "FROM INVENTORY..tbInvStockCard WHERE RefNum = ? ORDER BY SequenceNumber"),
                                        {slip});
    ASSERT_EQ(card.recordCount(), 2);
    EXPECT_EQ(card.textAt(0, "ItemID"), "9001");
    EXPECT_EQ(DbValue::toDouble(card.valueAt(0, "Quantity")), -2);
    EXPECT_EQ(card.textAt(1, "ItemID"), "9003");
    EXPECT_EQ(DbValue::toDouble(card.valueAt(1, "Quantity")), -1);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(card.textAt(r, "LocationID"), "36");
        EXPECT_EQ(DbValue::toDouble(card.valueAt(r, "Amount")), 0);
        EXPECT_EQ(card.textAt(r, "IDNum"), "");
        EXPECT_EQ(card.textAt(r, "RevenueID"), "PH");
    }
    // one time for the whole save: the package's bill line and the items
    const QVariant billed = conn().scalar(QStringLiteral("SELECT TransDate FROM BILLING..tbBillDailyBill WHERE RefNum = ?"), {slip});
    EXPECT_EQ(DbValue::toDateTime(card.valueAt(0, "TransDate")), DbValue::toDateTime(billed));
    EXPECT_EQ(onHand("36", "9001"), before1 - 2);
    EXPECT_EQ(panel->grid->Rows(), 2); // the panel starts afresh
    EXPECT_EQ(panel->grid->TextMatrix(1, PackageItemPanel::ItemCode), "");

    const ChargeRevocation::Reversal r = reversal("CP", "CP103", "42000", slip);
    ASSERT_EQ(ChargeRevocation::Post(conn(), r), ChargeRevocation::Outcome::Revoked);
    EXPECT_EQ(onHand("36", "9001"), before1);
    EXPECT_EQ(onHand("36", "9003"), before3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND Quantity > 0"), {slip}), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = ?"), {other.slip}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPanelUsedItems WHERE RefNum = ? AND RecordStatus = 'R'"),
                    {slip}),
              2);
    // nothing is returned twice
    {
        TransactionGuard tx(conn());
        ChargeRevocation::RevokeConsignedItems(tx, r);
        tx.commit();
    }
    EXPECT_EQ(onHand("36", "9001"), before1);
}

// SANTOS's consigned package saved with its items; another program wrote DIZON's consigned package
// and its item under the same slip number in small letters (a database that could not yet keep
// the rule of one admission per slip). SANTOS's revocation from the list takes back SANTOS's items
// alone: DIZON's use of the balloon stays issued.
TEST_F(PackagePanelTest, ARevocationTakesBackOnlyItsAdmissionsItemsUnderASharedSlipNumber)
{
    openWithPanels();
    consignedPackageRow();
    w()->LoadConsignedItems();
    PackageItemPanel* panel = w()->pctConsigned;
    panelEnter(panel->box, "CU");
    panelEnter(panel->box, "9001");
    panelEnter(panel->box, "2");
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    const QString slip = w()->CurrentSlipNumber;
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(" | ").toStdString();

    conn().execute(conn().engine() == Engine::SQLite ? QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_OneAdmission")
                                                      : QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_OneAdmission ON billing.tbbilldailybill"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('T9003', 'DIZON', 'JOSE')"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID, AccountNum) VALUES ('TX0002', 'T9003', '206', 'T9003')"));
    const QString small = slip.toLower() + QStringLiteral(" ");
    const QDateTime dizonTime(QDate(2026, 12, 9), QTime(14, 0));
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount, UserID) "
                                  "VALUES ('TX0002', ?, 'cp', 'D', 'cp103', 1, ?, 42000, 'OTHER1')"),
                   {dizonTime, small});
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPanelUsedItems (RefNum, PanelKind, RevenueID, ItemID, Description, Quantity, "
                                  "Amount, LocationID, StockSection, TransDate, UserID, RecordStatus, ChargeRevenueID, ChargeItemID) "
                                  "VALUES (?, 'C', 'CU', '9001', 'CORONARY BALLOON 2.5X15', 1, 700, '36', 'PH', ?, 'OTHER1', 'X', 'cp', 'cp103')"),
                   {small, dizonTime});
    const double before = onHand("36", "9001");

    // the line as the save's reload listed it (a Refresh would make the rule again and meet DIZON's rows)
    const int row = GridDriver::rowOf(w()->MSHFlexList, QStringLiteral("CP103"));
    ASSERT_GT(row, 0);
    GridDriver::clickRow(w()->MSHFlexList, row);
    UiScript::reset();
    AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("NOT DONE"));
    w()->cmdOption[1]->click();
    ASSERT_EQ(count(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND RefNum = ?"), {slip}), 0)
        << UiScript::texts().join(" | ").toStdString();
    EXPECT_EQ(onHand("36", "9001"), before + 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPanelUsedItems WHERE (RefNum) = ? AND RecordStatus = 'X'"), {small}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPanelUsedItems WHERE (RefNum) = ? AND RecordStatus = 'R'"), {slip}), 1);
}

// What a charge's save issued under its slip goes back with the charge's revocation as the save
// recorded it, whatever the station's department codes are by then: the items included with an
// equipment, the items used under a consigned package charged as one service, and the items of a
// consigned package billed under the department's own code. The bill, the list, the stock (back on
// its own rows), the log books and the used items all say so.
TEST_F(PackagePanelTest, ARevocationReturnsWhatItsSaveIssuedWhateverTheCodesAreNow)
{
    for (const char* field : {"NoPackageItemExclude", "CLCheckRevokePackageRight", "CLEnableOldPackageCharging"})
        setStationParameter(QString::fromLatin1(field), QStringLiteral("0"));
    const QString stock = QStringLiteral("UPDATE INVENTORY..tbInvLocationStock SET OnHand = 30 WHERE LocationID = ? AND ItemID = ?");
    conn().execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRevenueCode SET LocationID = '36' WHERE RevenueID = 'NU'"));
    for (const auto& [location, item] : {std::pair{"36", "SUP0004"}, {"20", "MED0201"}})
        if (conn().execute(stock, {location, item}) == 0)
            conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvLocationStock (LocationID, ItemID, OnHand) VALUES (?, ?, 30)"), {location, item});
    struct Issue {
        const char *location, *item;
        double quantity;
    };
    const struct Case {
        const char* what;
        const char *parameter, *code, *codeNow; // the station's code of the line's kind when saved, and when revoked
        std::function<void()> enter;
        const char *dept, *item; // the posted line
        QList<Issue> issued;
        bool panel; // issued from a panel: the issues' log-book lines are the admission's too
    } cases[] = {
        {"equipment", "CLEquipmentRev", "EQ", "EX",
         [this] {
             enterItem("EQ", "EQ001");
             w()->LoadEquipmentItems();
             for (const char* typed : {"NU", "9003", "2"}) panelEnter(w()->pctEquipment->box, QString::fromLatin1(typed));
             w()->pctEquipment->cmdClose->click();
         },
         "EQ", "EQ001", {{"36", "9003", 2}}, true},
        {"consigned package charged as one service", "CLConsignedPackagesRevenueID", "CP", "CX",
         [this] {
             enterItem("CP", "CP103");
             w()->LoadConsignedItems();
             for (const char* typed : {"CU", "9001", "2"}) panelEnter(w()->pctConsigned->box, QString::fromLatin1(typed));
         },
         "CP", "CP103", {{"36", "9001", 2}}, true},
        {"consigned package billed under the department's code", "CathLabMainRevenueID", "CL", "CX",
         [this] { enterItem("CP", "CP101"); },
         "CL", "CP101", {{"36", "SUP0004", 1}, {"20", "MED0201", 1}}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        setStationParameter(QString::fromLatin1(k.parameter), QString::fromLatin1(k.code));
        QList<double> before;
        QList<int> rows;
        for (const Issue& i : k.issued) {
            before << onHand(i.location, i.item);
            rows << count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvLocationStock WHERE ItemID = ?"), {QString::fromLatin1(i.item)});
        }
        frmCharge* w = openWithPanels();
        k.enter();
        UiScript::reset();
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->Command1[0]->click();
        const QString slip = w->CurrentSlipNumber;
        ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(" | ").toStdString();
        for (int n = 0; n < k.issued.size(); ++n)
            ASSERT_EQ(onHand(k.issued[n].location, k.issued[n].item), before[n] - k.issued[n].quantity) << k.issued[n].item;

        // the station's code of that kind changed since the save; the nurse revokes the line
        setStationParameter(QString::fromLatin1(k.parameter), QString::fromLatin1(k.codeNow));
        w->cmdRefresh->click();
        const int row = GridDriver::rowOf(w->MSHFlexList, QString::fromLatin1(k.item));
        ASSERT_GT(row, 0);
        ASSERT_EQ(w->MSHFlexList->TextMatrix(row, PostedChargeRow::Dept), QString::fromLatin1(k.dept));
        GridDriver::clickRow(w->MSHFlexList, row);
        UiScript::reset();
        AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("NOT DONE"));
        w->cmdOption[1]->click();
        EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Are you sure you want to revoke ") + w->MSHFlexList->TextMatrix(row, PostedChargeRow::Description) + QStringLiteral("?")});

        // the bill and the list: the line and its reversal
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RefNum = ? AND ItemID = ?"), {slip, QString::fromLatin1(k.item)}), 2);
        EXPECT_EQ(count(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE RefNum = ? AND ItemID = ?"), {slip, QString::fromLatin1(k.item)}), 0);
        EXPECT_EQ(GridDriver::rowOf(w->MSHFlexList, QString::fromLatin1(k.item)), row);
        ASSERT_EQ(w->MSHFlexList->Rows(), row + 2);
        EXPECT_TRUE(w->MSHFlexList->TextMatrix(row + 1, PostedChargeRow::Amount).startsWith(QLatin1Char('-')));
        // every item back where it was issued from, on its own row of the location's stock
        for (int n = 0; n < k.issued.size(); ++n) {
            const Issue& i = k.issued[n];
            SCOPED_TRACE(i.item);
            EXPECT_EQ(onHand(i.location, i.item), before[n]);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvLocationStock WHERE ItemID = ?"), {QString::fromLatin1(i.item)}), rows[n]);
            EXPECT_EQ(count(QStringLiteral("SELECT SUM(Quantity) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND ItemID = ? AND LocationID = ?"),
                            {slip, QString::fromLatin1(i.item), QString::fromLatin1(i.location)}),
                      0);
        }
        // nothing of the slip still reads as done in the log books, nothing used is left to return
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE ReferenceNum = ? AND (IDNum = 'TX0001' OR ? = 1) "
                                       "AND COALESCE(RecordStatus, '') <> 'R'"),
                        {slip, k.panel ? 1 : 0}),
                  0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCathLabLogBook WHERE RefNum = ? AND COALESCE(RecordStatus, '') <> 'R'"),
                        {slip}),
                  0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPanelUsedItems WHERE RefNum = ? AND COALESCE(RecordStatus, '') <> 'R'"),
                        {slip}),
                  0);
        setStationParameter(QString::fromLatin1(k.parameter), QString::fromLatin1(k.code));
        delete frmCharge::existing();
    }
}

// A package's items: the stock items go back with a bill adjustment, every item is tagged and
// marked revoked in the log book, the package's case is marked revoked; the other package's
// lines are untouched.
TEST_F(PackagePanelTest, APackagesItemsAreReturnedTaggedAndMarkedRevoked)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLPackage_CodeLink (PackageCode, NurseItemCode, Status) VALUES ('PKG-T1', 'TPKG1', 'A')"));
    auto row = [](const char* dept, const char* item, double qty, const char* amount, const char* location) {
        ChargeEntryLine r;
        r.dept = dept;
        r.itemCode = item;
        r.description = item;
        r.quantity = qty;
        r.unitPrice = r.amount = Money::fromText(QString::fromLatin1(amount));
        r.location = location;
        r.packageCode = "TPKG1";
        r.packageAmount = Money::fromCentavos(5800000);
        r.packageQty = qty;
        r.dosageID = item;
        return r;
    };
    ChargeSaveInput in;
    in.hospNum = "T9002";
    in.idNum = "TX0001";
    in.room = "205";
    in.stationCode = "CL";
    in.patientType = "I";
    in.userId = "CL001";
    in.counterStation = "CL";
    in.lines = {row("HS", "HS001", 1, "450", ""), row("CU", "9001", 2, "1500", "36"), row("PH", "9003", 1, "1200", "20")};
    const ChargeSaveResult saved = SaveChargeRows(conn(), in);
    ASSERT_FALSE(saved.slipNumber.isEmpty());
    const double before = onHand("36", "9001");

    const ChargeRevocation::Reversal r = reversal("CL", "TPKG1", "58000", saved.slipNumber, "TPKG1");
    ASSERT_EQ(ChargeRevocation::Post(conn(), r), ChargeRevocation::Outcome::Revoked);
    EXPECT_EQ(onHand("36", "9001"), before + 2);
    // billed back: the stock items with their own section, amount and quantity; not the service
    const Recordset adjust = conn().query(QStringLiteral("SELECT ItemID, RevenueID, Amount, Quantity, SupervisorID FROM STATION..tbBillAdjustInfo "
                                                         "WHERE RequestNum = ? AND ItemID <> 'TPKG1' ORDER BY AdjustID"),
                                          {saved.slipNumber});
    ASSERT_EQ(adjust.recordCount(), 2);
    EXPECT_EQ(adjust.textAt(0, "ItemID"), "9001");
    EXPECT_EQ(adjust.textAt(0, "RevenueID"), "PH");
    EXPECT_EQ(DbValue::toDouble(adjust.valueAt(0, "Amount")), -1500);
    EXPECT_EQ(DbValue::toDouble(adjust.valueAt(0, "Quantity")), -2);
    EXPECT_EQ(adjust.textAt(0, "SupervisorID"), "CL002");
    EXPECT_EQ(adjust.textAt(1, "ItemID"), "9003");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND Quantity > 0 "
                                   "AND PackageID = 'TPKG1'"),
                    {saved.slipNumber}),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCathLabLogBook WHERE RefNum = ? AND RecordStatus = 'R'"),
                    {saved.slipNumber}),
              3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCathLabMaster WHERE RefNum = ? AND RequestStatus = 'R'"),
                    {saved.slipNumber}),
              1);
}

TEST_F(PackagePanelTest, AConsignedMarkUpMultipliesTheAmountAndItsCancelLeavesIt)
{
    enum Action { Choose, ChooseByKeys, Cancel, NoMarkups, NotConsigned };
    struct Case { Action action; const char* dept; const char* amount; bool panel; };
    const Case cases[] = {{Choose, "CU", "1650", true},        {ChooseByKeys, "CU", "1650", true}, {Cancel, "CU", "1500", true},
                          {NoMarkups, "CU", "1500", false}, {NotConsigned, "NU", "1500", false}};
    conn().execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRevenueCode SET LocationID = '36' WHERE RevenueID = 'NU'"));
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.action));
        if (k.action == NoMarkups) conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLMarkUp"));
        openWithPanels();
        UiScript::reset();
        enterItem(QString::fromLatin1(k.dept), "9001");
        enter("2");
        EXPECT_EQ(w()->pctMarkup->isVisible(), k.panel);
        EXPECT_EQ(w()->Command1[0]->isEnabled(), !k.panel);
        EXPECT_EQ(w()->fraList->isEnabled(), !k.panel);
        EXPECT_EQ(w()->cmdOption[1]->isEnabled(), !k.panel);
        EXPECT_EQ(w()->cmdReturned->isEnabled(), !k.panel);
        if (k.action == Choose) {
            ASSERT_TRUE(chooseMarkup("1.1"));
        } else if (k.action == ChooseByKeys) {
            // the list holds the keys: the arrows go to the factor, Return chooses it
            FlexGrid* list = w()->grdMarkup;
            ASSERT_EQ(w()->focusWidget(), list);
            int target = 0;
            for (int r = 1; r < list->Rows() && !target; ++r)
                if (list->TextMatrix(r, 3) == QLatin1String("1.1")) target = r;
            ASSERT_GT(target, 0);
            for (int r = list->currentRow(); r < target; ++r) QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        } else if (k.action == Cancel) {
            w()->cmdHideMarkUp->click();
        }
        EXPECT_EQ(cell(1, ChargeEntryRow::Amount), QString::fromLatin1(k.amount));
        EXPECT_EQ(cell(1, ChargeEntryRow::UnitPrice), "750");
        EXPECT_FALSE(w()->pctMarkup->isVisible());
        EXPECT_TRUE(w()->Command1[0]->isEnabled());
        EXPECT_TRUE(w()->fraCharges->isEnabled());
        EXPECT_TRUE(w()->cmdReturned->isEnabled());
        EXPECT_EQ(w()->txtGross->text(), k.action == Choose || k.action == ChooseByKeys ? "1,650.00" : "1,500.00");
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
        // typing goes on in the entry box, not in a box of the header
        EXPECT_TRUE(w()->txtEntry->isVisible());
        EXPECT_EQ(w()->focusWidget(), w()->txtEntry) << (w()->focusWidget() ? w()->focusWidget()->objectName().toStdString() : "none");
        delete frmCharge::existing();
    }
}

// After a mark-up the cursor rests on an editable unit price: Enter there on the price as shown
// keeps the marked-up amount; a new price prices the row afresh.
TEST_F(PackagePanelTest, EnterOnTheUnitPriceKeepsAConsignedMarkUp)
{
    struct Case { const char* typed; const char* amount; const char* gross; };
    const Case cases[] = {{nullptr, "1650", "1,650.00"}, {"750", "1650", "1,650.00"}, {"800", "1600", "1,600.00"}};
    Session.AllowEditAmount = true;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed ? k.typed : "as shown");
        openWithPanels();
        enterItem("CU", "9001");
        enter("2");
        ASSERT_TRUE(chooseMarkup("1.1"));
        ASSERT_EQ(grid()->Col(), ChargeEntryRow::UnitPrice);
        if (k.typed) enter(QString::fromLatin1(k.typed));
        else key(Qt::Key_Return);
        EXPECT_EQ(cell(1, ChargeEntryRow::Amount), QString::fromLatin1(k.amount));
        EXPECT_EQ(w()->txtGross->text(), QString::fromLatin1(k.gross));
        delete frmCharge::existing();
    }
}

// A mark-up on a row of a consigned package adds what it adds to the row to the package's own
// amount, which is what the total counts and the save bills: the row, the total and the bill agree.
TEST_F(PackagePanelTest, AMarkUpOnAConsignedPackageRowReachesTheTotalAndTheBill)
{
    openWithPanels();
    enterItem("CP", "CP101");
    ASSERT_EQ(cell(1, ChargeEntryRow::ItemCode), "SUP0004");
    ASSERT_EQ(cell(1, ChargeEntryRow::Amount), "68000");
    EXPECT_EQ(w()->txtGross->text(), "78,000.00");
    grid()->MoveTo(1, ChargeEntryRow::Qty);
    enter("1");
    ASSERT_TRUE(w()->pctMarkup->isVisible());
    EXPECT_GT(w()->grdMarkup->ColWidth(3), 1); // the factor shows beside each name
    ASSERT_TRUE(chooseMarkup("1.1"));
    EXPECT_EQ(cell(1, ChargeEntryRow::Amount), "74800");
    EXPECT_EQ(w()->txtGross->text(), "84,800.00");
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    EXPECT_EQ(DbValue::toDouble(conn().scalar(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' "
                                                             "AND ItemID = 'CP101'"))),
              84800);
}

// The included-items panel is set up afresh after each save with the widths it first opened with:
// the quantity and the price stay in sight however many saves it has seen.
TEST_F(PackagePanelTest, TheIncludedItemsPanelOpensAfterASaveAsItFirstDid)
{
    conn().execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRevenueCode SET LocationID = '36' WHERE RevenueID = 'NU'"));
    openWithPanels();
    QList<int> first;
    for (int save = 1; save <= 3; ++save) {
        SCOPED_TRACE(save);
        enterItem("EQ", "EQ001");
        w()->LoadEquipmentItems();
        PackageItemPanel* panel = w()->pctEquipment;
        ASSERT_TRUE(panel->isVisible());
        QList<int> widths;
        QStringList headings;
        for (int c = 0; c <= PackageItemPanel::Amount; ++c) {
            widths << panel->grid->ColWidth(c);
            headings << panel->grid->TextMatrix(0, c);
        }
        if (first.isEmpty()) first = widths;
        EXPECT_EQ(widths, first);
        EXPECT_EQ(headings, (QStringList{"# ", "Dept.Code", "Item Code", " Item   Description    ", "Quantity ", "Unit Price", "Amount "}));
        for (int c : {int(PackageItemPanel::Qty), int(PackageItemPanel::UnitPrice)})
            EXPECT_LE(panel->grid->columnViewportPosition(c) + panel->grid->columnWidth(c), panel->grid->viewport()->width()) << c;
        for (const char* typed : {"NU", "9001", "1"}) panelEnter(panel->box, QString::fromLatin1(typed));
        ASSERT_EQ(panel->grid->TextMatrix(1, PackageItemPanel::ItemCode), "9001") << UiScript::texts().join(" | ").toStdString();
        panel->cmdClose->click();
        UiScript::reset();
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        const QString before = w()->CurrentSlipNumber;
        w()->Command1[0]->click();
        ASSERT_NE(w()->CurrentSlipNumber, before) << UiScript::texts().join(" | ").toStdString();
    }
}

// Only one equipment with included items goes into one charge; an equipment without included
// items may join it.
TEST_F(PackagePanelTest, OneEquipmentWithIncludedItemsPerCharge)
{
    const struct { bool withItems; const char* message; } cases[] = {
        {false, nullptr},
        {true, "Sorry, you may only enter one equipment with included items per transaction."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.withItems);
        if (k.withItems)
            conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLEquipmentPackage (PackageCode, Description) VALUES "
                                          "('EQ002', 'TEMPORARY PACEMAKER GENERATOR')"));
        openWithPanels();
        enterItem("EQ", "EQ001");
        ASSERT_EQ(cell(1, ChargeEntryRow::ItemCode), "EQ001");
        grid()->MoveTo(2, ChargeEntryRow::Dept);
        UiScript::reset();
        enterItem("EQ", "EQ002");
        if (k.message) {
            ASSERT_FALSE(UiScript::shown().isEmpty());
            EXPECT_EQ(UiScript::lastText(), QString::fromLatin1(k.message));
            EXPECT_EQ(LastShown().title, "Notification");
            EXPECT_EQ(cell(2, ChargeEntryRow::ItemCode), "");
        } else {
            EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
            EXPECT_EQ(cell(2, ChargeEntryRow::ItemCode), "EQ002");
        }
        delete frmCharge::existing();
    }
}

} // namespace
