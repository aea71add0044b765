// The receivable update's item entry by kind of row, and the rules of its grid.
#include "support/ListItems.h"
#include "receivables/ReceivableTest.h"
#include "support/EntryWindowDriver.h"
#include "support/ScriptedValidation.h"
#include "support/StockListPick.h"

#include "components/code_search/frmCodeSearchList.h"
#include "receivables/ReceivableEntryRow.h"
#include "receivables/ReceivablePSI.h"
#include "shared/oxygen/frmPSIReading.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using Col = ReceivableEntryRow::Column;

namespace {

class ReceivableEntryTest : public ReceivableTest {
protected:
    void pickDosage(const QString& code)
    {
        UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [code](QDialog* d) {
            auto* list = static_cast<frmCodeSearchList*>(d);
            const int row = list->FindRow(code);
            ASSERT_GE(row, 0);
            list->grdList->setCurrentCell(row, 0);
            QTest::mouseClick(list->cmdSelect, Qt::LeftButton);
        });
    }
};

TEST_F(ReceivableEntryTest, ItemEntryPricesEachKindOfRow)
{
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDosage (DosageID, Dosage, Frequency, Status) VALUES ('TST3', 'THREE TIMES', 3, 'A')"));
    conn().execute(QStringLiteral("INSERT INTO MEDICARE..tbPHICMembership (IDNum, PHICNumber, Status) VALUES ('RX001', 'PH1', 'A')"));
    struct Case {
        const char* name;
        const char *idNum, *dept, *code;
        std::function<void()> prepare;
        const char *message, *qty, *unit, *amount, *location, *dosage;
    } cases[] = {
        {"stock, in-patient price", "RX001", "PH", "MED0201", nullptr, "", "1", "50", "50", "20", ""},
        {"stock, cash out-patient price", "RX004B", "PH", "MED0201", nullptr, "", "1", "70", "70", "20", ""},
        {"stock off the PNF list, no bypass", "RX001", "PH", "MED0301",
         [this] {
             setStationParameter(QStringLiteral("CheckPNF"), QStringLiteral("1"));
             setStationParameter(QStringLiteral("NoPNFByPass"), QStringLiteral("1"));
         },
         "Item is not under PNF list.", "", "", "", "", ""},
        {"stock with a dosage: the frequency is the quantity", "RX001", "PH", "MED0201",
         [this] {
             setStationParameter(QStringLiteral("CLShowDosagePostMedicines"), QStringLiteral("1"));
         },
         "", "3", "50", "150", "20", "TST3"},
        {"stock with no dosage chosen", "RX001", "PH", "MED0201",
         [this] { setStationParameter(QStringLiteral("CLShowDosagePostMedicines"), QStringLiteral("1")); },
         "DOSAGE ID for HEPARIN 5000IU/ML is empty. The system can't process the specified item.", "1", "50", "50", "20", ""},
        {"professional fee at the class rate", "RX001", "MD", "T02", nullptr, "", "1", "3000", "3000", "", ""},
        {"service at the room's class", "RX001", "HS", "TST01", nullptr, "", "1", "300", "300", "", ""},
        {"service, cash out-patient class A", "RX004B", "HS", "TST01", nullptr, "", "1", "100", "100", "", ""},
        {"service, international patient", "RX001", "HS", "TST01",
         [this] { setStationParameter(QStringLiteral("CLAllowInternationalRate"), QStringLiteral("1")); }, "",
         "1", "330", "330", "", ""},
        {"mark-up first, international rate second", "RX001", "CO", "TST03",
         [this] {
             setStationParameter(QStringLiteral("CLAllowInternationalRate"), QStringLiteral("1"));
             setStationParameter(QStringLiteral("UseNewCLMarkUp"), QStringLiteral("1"));
             Session.HospClientName = QStringLiteral("QOLTA");
             MainWindowLinks::Host host;
             host.showMarkUpChoice = [] { return std::optional<MarkupChoice>(MarkupChoice{2, 100}); };
             MainWindowLinks::setHost(host);
         },
         "", "1", "440", "440", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString::fromLatin1(c.idNum);
        open();
        pickThroughSearch(id, id.endsWith(QLatin1Char('B')));
        ASSERT_EQ(w()->txtID->text(), id) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        UiScript::reset();
        if (c.prepare) c.prepare(); // after the opening, which reads the hospital information afresh
        if (QString::fromLatin1(c.dosage) == QLatin1String("TST3")) pickDosage(QStringLiteral("TST3"));
        enter(QString::fromLatin1(c.dept));
        enter(QString::fromLatin1(c.code));
        EXPECT_EQ(UiScript::lastText(), c.message);
        if (*c.unit) EXPECT_EQ(cell(1, Col::ItemCode), c.code);
        EXPECT_EQ(cell(1, Col::Qty), c.qty);
        EXPECT_EQ(cell(1, Col::UnitPrice), c.unit);
        EXPECT_EQ(cell(1, Col::Amount), c.amount);
        EXPECT_EQ(cell(1, Col::BasePrice), c.unit);
        EXPECT_EQ(cell(1, Col::Location), c.location);
        EXPECT_EQ(cell(1, Col::DosageID), c.dosage);
        delete frmRecievable::existing();
        setStationParameter(QStringLiteral("CheckPNF"), QStringLiteral("0"));
        setStationParameter(QStringLiteral("CLShowDosagePostMedicines"), QStringLiteral("0"));
        setStationParameter(QStringLiteral("CLAllowInternationalRate"), QStringLiteral("0"));
        setStationParameter(QStringLiteral("UseNewCLMarkUp"), QStringLiteral("0"));
        Session.HospClientName.clear();
        MainWindowLinks::setHost(m_savedHost);
    }
}

// Letters typed for a medicine or supply open the stock list of the department's location narrowed
// to them and titled for what it stocks, through the supplies list as start-up leaves it without
// listing by generic name: created but given no connection of its own.
TEST_F(ReceivableEntryTest, TypedLettersOpenTheStockListNarrowedToThem)
{
    const UnconnectedSupplyList supplies;
    const struct {
        const char *dept, *typed, *code;
        QStringList listed;
        const char* title; // for what the department's location stocks
    } cases[] = {
        {"PH", "LIDO", "MED0401", {"MED0401"}, "Medicines"},
        {"PH", "L", "MED0401", {"MED0401"}, "Medicines"},
        {"CS", "GU", "SUP0001", {"SUP0001"}, "Supplies"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        open();
        pickThroughSearch(QStringLiteral("RX001"));
        UiScript::reset();
        QStringList listed;
        QString title;
        queueStockListPick(QString::fromLatin1(c.code), listed, &title);
        enter(QString::fromLatin1(c.dept));
        enter(QString::fromLatin1(c.typed));
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(title, QString::fromLatin1(c.title));
        EXPECT_FALSE(UiScript::texts().contains(QStringLiteral("Code does not exist."))) << UiScript::lastText().toStdString();
        EXPECT_EQ(cell(1, Col::ItemCode), c.code);
        delete frmRecievable::existing();
    }
}

TEST_F(ReceivableEntryTest, TypedQuantityAndAmountAreCheckedAndRefusedWithAMessage)
{
    setStationParameter(QStringLiteral("CathlabAllowEditAmount"), QStringLiteral("1"));
    open();
    pickThroughSearch(QStringLiteral("RX001"));
    struct Step {
        const char *typed, *message;
        int col; // where the box stands afterwards
        const char *qty, *amount;
    } steps[] = {
        {"HS", "", Col::ItemCode, "", ""},
        {"TST01", "", Col::Qty, "1", "300"},
        {"0", "Quantity should be greater than Zero(0).", Col::Qty, "1", "300"},
        {"1/2", "You are only allowed to enter whole number for quantity.", Col::Qty, "1", "300"},
        {"2", "", Col::Amount, "2", "600"},
        {"", "Amount should be greater than zero(0)!", Col::Amount, "2", "600"},
        {"599.99", "Total Amount should be greater than or equal to QTY * Unit Price!", Col::Amount, "2", "600"},
        {"600.004", "", Col::Dept, "2", "600"}, // equal to the centavo: kept as the centavos it rounds to
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        UiScript::reset();
        enter(QString::fromLatin1(s.typed));
        EXPECT_TRUE(w()->txtEntry->isVisible()); // a refusal leaves the box over its cell
        EXPECT_EQ(UiScript::lastText(), s.message);
        EXPECT_EQ(cell(1, Col::Qty), s.qty);
        EXPECT_EQ(cell(1, Col::Amount), s.amount);
        if (!*s.message) EXPECT_EQ(grid()->Col(), s.col);
    }
    // the complete row got its follower, and the save's seam collects exactly that row
    EXPECT_EQ(grid()->Rows(), 3);
    const ReceivableEntryRows rows = w()->CollectEntryRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].gridRow, 1);
    EXPECT_EQ(rows[0].dept, "HS");
    EXPECT_EQ(rows[0].itemCode, "TST01");
    EXPECT_EQ(rows[0].amount, "600");
    EXPECT_FALSE(rows[0].isStock());
}

// A refused quantity, and a No to "This will remove ...", give the box back over the row's cell with
// the focus: the box hidden let the focus fall through to the buttons, where the next Enter saved.
TEST_F(ReceivableEntryTest, ARefusedQuantityKeepsTheKeysInItsCell)
{
    setStationParameter(QStringLiteral("CathlabAllowEditAmount"), QStringLiteral("0")); // the quantity ends the line
    using Driver = EntryWindowDriver<frmRecievable>;
    const Driver::RefusedQuantity cases[] = {
        {"HS", "TST01", "0", "Quantity should be greater than Zero(0)."},
        {"HS", "TST01", "1/2", "You are only allowed to enter whole number for quantity."},
    };
    for (const Driver::RefusedQuantity& c : cases) {
        delete frmRecievable::existing();
        open();
        pickThroughSearch(QStringLiteral("RX001"));
        Driver::retypeRefusedQuantity(c, Col::Qty);
    }
}

// A quantity above the stock empties the quantity and gives the box back over it, with the focus.
TEST_F(ReceivableEntryTest, AQuantityAboveTheStockKeepsTheKeysInItsCell)
{
    using Driver = EntryWindowDriver<frmRecievable>;
    setStationParameter(QStringLiteral("CathlabAllowEditAmount"), QStringLiteral("0"));
    setHospitalFlag(QStringLiteral("AllowZeroOnHand"), 1);
    conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvLocationStock SET OnHand = 5 WHERE LocationID = '20' AND ItemID = 'MED0201'"));
    open();
    pickThroughSearch(QStringLiteral("RX001"));
    ASSERT_EQ(Driver::focused(), w()->txtEntry);
    for (const char* typed : {"PH", "MED0201"}) Driver::typeAtFocus(QString::fromLatin1(typed));
    ASSERT_EQ(grid()->Col(), Col::Qty);
    Driver::typeAtFocus(QStringLiteral("6"));
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: 5"));
    EXPECT_EQ(cell(1, Col::Qty), "");
    EXPECT_EQ(Driver::focused(), w()->txtEntry);
    EXPECT_TRUE(w()->txtEntry->isVisible());
    EXPECT_EQ((QList<int>{grid()->Row(), grid()->Col()}), (QList<int>{1, int(Col::Qty)}));
    Driver::typeAtFocus(QStringLiteral("1"));
    EXPECT_EQ(cell(1, Col::Qty), "1");
    EXPECT_EQ(grid()->Row(), 2);
}

TEST_F(ReceivableEntryTest, ANoToRemovingTheItemKeepsTheKeysInTheDepartmentCell)
{
    setStationParameter(QStringLiteral("CathlabAllowEditAmount"), QStringLiteral("0")); // the quantity ends the line
    open();
    pickThroughSearch(QStringLiteral("RX001"));
    EntryWindowDriver<frmRecievable>::refuseRemovingTheItem({"HS", "TST01", "1"}, QStringLiteral("CO"), QStringLiteral("TEST PROCEDURE"),
                                                           Col::Dept, Col::ItemCode);
}

// A number pasted into the amount is taken whole ("10,000" is ten thousand), or refused with the
// amount's message and the amount left as it was; the late charge posts what the row shows.
TEST_F(ReceivableEntryTest, APastedAmountIsTakenWholeOrRefusedAndTheSavePostsIt)
{
    setStationParameter(QStringLiteral("CathlabAllowEditAmount"), QStringLiteral("1"));
    const QString refused = QStringLiteral("Amount must be a number from 0 to 999,999.99.");
    const struct {
        const char* pasted;
        bool taken;
        const char* amount; // posted
    } cases[] = {{"10,000", true, "10000"}, {"10.000,00", false, "600"}, {"600 PHP", false, "600"}, {"1,0000", false, "600"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        open();
        pickThroughSearch(QStringLiteral("RX001"));
        for (const char* typed : {"HS", "TST01", "2"}) enter(QString::fromLatin1(typed));
        ASSERT_EQ(grid()->Col(), int(Col::Amount));
        UiScript::reset();
        pasteInto(w()->txtEntry, QString::fromLatin1(c.pasted));
        EXPECT_EQ(UiScript::texts(), c.taken ? QStringList() : QStringList{refused});
        key(Qt::Key_Return);
        EXPECT_EQ(cell(1, Col::Amount), QString::fromLatin1(c.amount));
        const QString last = QStringLiteral("SELECT MAX(BillLineID) FROM BILLING..tbBillDailyBill WHERE IDNum = 'RX001' AND ItemID = 'TST01'");
        const QVariant before = conn().scalar(last);
        queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
        UiScript::queueAnswer(vbYes); // the confirmation
        UiScript::queueAnswer(vbYes); // the pre-printed form
        w()->Command1[0]->click();
        const QVariant line = conn().scalar(last);
        ASSERT_NE(DbValue::toLong(line), DbValue::toLong(before)) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(conn().query(QStringLiteral("SELECT Amount FROM BILLING..tbBillDailyBill WHERE BillLineID = ?"), {line})
                      .toMoney(QStringLiteral("Amount")),
                  Money::fromText(QString::fromLatin1(c.amount)));
        delete frmRecievable::existing();
    }
}

// A typed unit price shows as the amount uses it: to the centavo.
TEST_F(ReceivableEntryTest, ATypedUnitPriceShowsAsItIsUsed)
{
    setStationParameter(QStringLiteral("CathlabAllowEditAmount"), QStringLiteral("0"));
    open();
    pickThroughSearch(QStringLiteral("RX001"));
    enter(QStringLiteral("MD"));
    enter(QStringLiteral("T02"));
    ASSERT_EQ(cell(1, Col::UnitPrice), "3000");
    grid()->MoveTo(1, Col::Qty);
    enter(QStringLiteral("3"));
    grid()->MoveTo(1, Col::UnitPrice); // a fee's price is typed over its cell
    ASSERT_EQ(grid()->Col(), int(Col::UnitPrice));
    enter(QStringLiteral("3333.333"));
    EXPECT_EQ(cell(1, Col::UnitPrice), "3333.33");
    EXPECT_EQ(cell(1, Col::Amount), "9999.99");
}

TEST_F(ReceivableEntryTest, GridRules)
{
    setStationParameter(QStringLiteral("CathlabAllowEditAmount"), QStringLiteral("0"));
    open();
    // opening: one row numbered 1, the box over its department with the prompt
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(cell(1, Col::Number), " 1");
    EXPECT_EQ(grid()->Col(), int(Col::Dept));
    EXPECT_EQ(w()->lblMessage->text(), "Type the Charging Code..(See Department Codes for the list)");
    EXPECT_FALSE(w()->Command1[0]->isEnabled());
    pickThroughSearch(QStringLiteral("RX001"));
    EXPECT_TRUE(w()->Command1[0]->isEnabled());
    UiScript::reset();
    // a department not in the list is refused and the old code kept
    enter(QStringLiteral("ZZ"));
    EXPECT_EQ(UiScript::lastText(), "Department code does not exist! Please refer to the list of department codes.");
    EXPECT_EQ(cell(1, Col::Dept), "");
    // letters come in upper case, the apostrophe never
    UiScript::reset();
    w()->txtEntry->clear();
    QTest::keyClicks(w()->txtEntry, QStringLiteral("h's"));
    EXPECT_EQ(w()->txtEntry->text(), "HS");
    key(Qt::Key_Return);
    enter(QStringLiteral("TST01"));
    // with amounts not editable the row ends at the quantity; the editor never opens over a hidden column
    enter(QStringLiteral("2"));
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), int(Col::Dept));
    grid()->MoveTo(1, Col::Qty);
    key(Qt::Key_End);
    EXPECT_LE(grid()->Col(), int(Col::Amount));
    EXPECT_GT(grid()->ColWidth(grid()->Col()), 0);
    // the same item twice in one department is refused
    grid()->MoveTo(2, Col::Dept);
    enter(QStringLiteral("HS"));
    UiScript::reset();
    enter(QStringLiteral("TST01"));
    EXPECT_EQ(UiScript::lastText(), "Can't charge the same item.");
    // F3 on the refused row leaves the box on a new empty row, not on the first line
    QTest::keyClick(w()->txtEntry, Qt::Key_F3);
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), int(Col::Dept));
    EXPECT_EQ(cell(1, Col::ItemCode), "TST01");
    // F3 on row 1 clears the whole row, hidden columns included
    grid()->setTextMatrix(1, Col::PackageQty, QStringLiteral("9"));
    grid()->MoveTo(1, Col::Dept);
    QTest::keyClick(w()->txtEntry, Qt::Key_F3);
    for (int c = 1; c < grid()->Cols(); ++c) EXPECT_EQ(cell(1, c), "") << c;
    // the department list is loaded once, each code once
    const int codes = w()->lvwDepartments->topLevelItemCount();
    w()->ResetEntry();
    EXPECT_EQ(w()->lvwDepartments->topLevelItemCount(), codes);
    QStringList seen;
    for (int i = 0; i < codes; ++i) seen << w()->lvwDepartments->topLevelItem(i)->text(0);
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), codes);
}

} // namespace

namespace {
TEST(ReceivableOxygen, AmountByConsumedPressure)
{
    const struct {
        int type, psi;
        double amount;
        bool read;
    } cases[] = {
        {1, 250, 2500, true}, // price per PSI
        {0, 250, 25, true},   // per 100 PSI: 2.5 units
        {0, 100, 10, true},
        {0, 60, 10, true},    // under 100 PSI: one unit
        {0, 0, 10, false},    // nothing read: one unit, no PSI row
        {1, 0, 10, true},     // per PSI the dialog's own Exit unmarks the row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.psi));
        const PSIAmount a = OxygenPSIAmount(c.type, c.psi, Money::fromCentavos(1000));
        EXPECT_EQ(a.amount, Money::fromDouble(c.amount));
        EXPECT_EQ(a.read, c.read);
    }
}
}

namespace {
TEST_F(ReceivableEntryTest, DeleteButtonRefusesBlankRowsAndRenumbers)
{
    setStationParameter(QStringLiteral("CathlabAllowEditAmount"), QStringLiteral("0"));
    open();
    pickThroughSearch(QStringLiteral("RX001"));
    for (const auto& [dept, code] : {std::pair{"HS", "TST01"}, std::pair{"CO", "TST03"}}) {
        enter(QString::fromLatin1(dept));
        enter(QString::fromLatin1(code));
        enter(QStringLiteral("1"));
    }
    ASSERT_EQ(grid()->Rows(), 4); // two rows and the one being entered
    // the empty last row cannot be deleted
    UiScript::reset();
    grid()->MoveTo(3, Col::Dept);
    w()->Command1[4]->click();
    EXPECT_EQ(UiScript::lastText(), "Row cannot be deleted because there are no entries yet.");
    EXPECT_EQ(LastShown().title, "MESSAGE");
    // No keeps the row; Yes removes it and the rows are numbered again from 1
    grid()->MoveTo(1, Col::Dept);
    UiScript::queueAnswer(vbNo);
    w()->Command1[4]->click();
    EXPECT_EQ(cell(1, Col::ItemCode), "TST01");
    EXPECT_EQ(cell(1, Col::Number), "1");
    grid()->MoveTo(1, Col::Dept);
    UiScript::queueAnswer(vbYes);
    w()->Command1[4]->click();
    EXPECT_EQ(UiScript::lastText(), "Are you sure to delete the request?");
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(cell(1, Col::ItemCode), "TST03");
    EXPECT_EQ(cell(1, Col::Number), "1");
    EXPECT_EQ(cell(2, Col::Number), "2");
}

// A tank another program numbered "007" is read in PSI and charged under that number: the
// charge's reading goes on the tank looked up, so its next use starts where this one ended.
TEST_F(ReceivableEntryTest, AnOxygenTankIsChargedUnderTheNumberItIsStoredAs)
{
    conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR) VALUES ('OX001', '007', ?, 2000, 1500)"),
                   {QDateTime(QDate(2026, 11, 1), QTime(8, 0))});
    open();
    pickThroughSearch(QStringLiteral("RX001"));
    enter(QStringLiteral("OX"));
    enter(QStringLiteral("OX001"));
    UiScript::reset();
    UiScript::queueAnswer(vbYes); // "Is this a PSI Oxygen?"
    UiScript::queueDialog(QStringLiteral("frmPSIReading"), [](QDialog* d) {
        auto* psi = static_cast<frmPSIReading*>(d);
        ASSERT_EQ(QApplication::focusWidget(), psi->txtTank);
        QTest::keyClicks(psi->txtTank, QStringLiteral("007"));
        QTest::keyClick(psi->txtTank, Qt::Key_Return);
        EXPECT_EQ(psi->txtInitialReading->text(), "1500"); // where the tank's last use left it
        ASSERT_EQ(QApplication::focusWidget(), psi->txtLastReading);
        QTest::keyClicks(psi->txtLastReading, QStringLiteral("1200"));
        QTest::keyClick(psi->txtLastReading, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), psi->lblExit[1]); // Save
        QTest::keyClick(psi->lblExit[1], Qt::Key_Return);
    });
    enter(QStringLiteral("1"));
    ASSERT_EQ(cell(1, Col::TankNumber), "007") << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    UiScript::queueAnswer(vbYes); // the confirmation
    UiScript::queueAnswer(vbYes); // the pre-printed form
    w()->Command1[0]->click();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseOxygenMonitoring WHERE IDNum = 'RX001'")), 1)
        << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    // the tank's uses: the stored one and this charge's, under the one number; no other tank
    const Recordset uses = conn().query(QStringLiteral("SELECT TankNum, InitialR, LastR FROM INVENTORY..tbCSROxygen WHERE ItemID = 'OX001' "
                                                       "AND TankNum <> '105' ORDER BY OxygenID"));
    QStringList listed;
    for (int r = 0; r < uses.recordCount(); ++r)
        listed << QStringLiteral("%1 %2-%3").arg(DbValue::text(uses.valueAt(r, 0))).arg(DbValue::toDouble(uses.valueAt(r, 1))).arg(DbValue::toDouble(uses.valueAt(r, 2)));
    EXPECT_EQ(listed, (QStringList{"007 2000-1500", "007 1500-1200"}));
    EXPECT_EQ(DbValue::text(conn().scalar(QStringLiteral("SELECT TankNumber FROM STATION..tbNurseOxygenMonitoring WHERE IDNum = 'RX001'"))),
              "007");
}
}
