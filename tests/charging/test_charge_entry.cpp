// The charging entry driven as a nurse drives it: department and item codes typed into the floating
// box, Enter, Up, Down and F3 on the real window; the prices by rate class, option, mark-up and
// international rate; the refusals of the look-up and of the quantity.
#include "support/ListItems.h"
#include "support/OneRowRule.h"
#include "charging/ChargeWindowTest.h"
#include "support/ServerLink.h"
#include "support/ScriptedValidation.h"
#include "support/TableOutOfReach.h"
#include "support/TypeKeys.h"

#include "charging/ChargingComponents.h"

#include "charging/ChargeEntryRow.h"
#include "charging/ChargePricing.h"
#include "charging/frmCharge.h"
#include "platform/ui/ListGrid.h"
#include "components/Component.h"
#include "components/Drugs.h"
#include "components/StationComponents.h"
#include "components/code_search/frmCodeSearchList.h"
#include "shared/KeptReads.h"
#include "shared/MainWindowLinks.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryGrid.h"
#include "platform/text/Money.h"
#include "platform/ui/MessageBox.h"
#include "platform/report/ReportLog.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/packages/PackageLookups.h"
#include "shared/search/frmSearchCodes.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using namespace ChargeEntryRow;

namespace {

class ChargeEntryTest : public ChargeWindowTest {
protected:
    void SetUp() override
    {
        ChargeWindowTest::SetUp();
        setStationParameter(QStringLiteral("CathlabAllowEditAmount"), QStringLiteral("0")); // the unit price is typed only where the item allows it
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, NationalityID) "
                                      "VALUES ('T9001', 'SMITH', 'JOHN', 'USA'), ('T9002', 'SANTOS', 'MARIA', 'FIL')"));
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID) VALUES "
                                      "('TX0001', 'T9002', '205'), ('TX0002', 'T9001', '205'), ('TX0003', 'T9003', '205')"));
        // the registration keeps the nationality in the master's further details, the master's own left as it was
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, NationalityID) "
                                      "VALUES ('T9003', 'JONES', 'MARY', 'FIL')"));
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, NationalityID) VALUES ('T9003', 'USA')"));
        // Items with a rate per class letter: A 100, B 200, ... H 800; over-time 150, on-call 175.
        const QString item = QStringLiteral(
            "INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA, RateB, RateC, RateD, "
            "RateE, RateF, RateG, RateH, CathOverTimeRate, CathOnCallRate, FixRate, Status) "
            "VALUES (?, ?, ?, 100, 200, 300, 400, 500, 600, 700, 800, ?, ?, ?, 'A')");
        conn().execute(item, {"HS", "TST01", "TEST PROCEDURE", 150, 175, "Y"});
        conn().execute(item, {"HS", "TST02", "TEST PROCEDURE TWO", QVariant(), QVariant(), "N"});
        conn().execute(item, {"CO", "TST03", "TEST MARKED-UP ITEM", 150, 175, "Y"});
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, "
                                      "FixRate, Status) VALUES ('HS', 'TST09', 'UNPRICED SERVICE', 'Y', 'A')"));
        conn().execute(QStringLiteral("INSERT INTO STATION..tbCLChargingCodes (RevenueID, Description, Status) VALUES "
                                      "('CO', 'CATH LAB OTHERS', 'A')"));
    }
    // The stock room's list (opened for a code that is no number) answered with the code typed in its box.
    static void pickFromStockList(const QString& code)
    {
        UiScript::queueDialog(QStringLiteral("frmSearchCodes"), [code](QDialog* d) {
            auto* f = static_cast<frmSearchCodes*>(d);
            f->txtSearchStr->selectAll();
            QTest::keyClicks(f->txtSearchStr, code);
            QTest::keyClick(f->txtSearchStr, Qt::Key_Return);
        });
    }
};

TEST_F(ChargeEntryTest, PricesByRateClassOptionAndInternationalRate)
{
    struct Case {
        const char *idNum, *room;
        int option; // 0 Regular, 1 Over Time, 2 On-Call
        bool international;
        const char *code, *unit, *base;
    } cases[] = {
        {"TX0001", "205", 0, false, "TST01", "300", "300"},    // room of class C
        {"TX0001", "215", 0, false, "TST01", "800", "800"},    // class H
        {"TX0001", "NOROOM", 0, false, "TST01", "100", "100"}, // no class: rate A
        {"TX0001", "205", 1, false, "TST01", "150", "300"},    // over-time rate; the base keeps the class rate
        {"TX0001", "205", 2, false, "TST01", "175", "300"},    // on-call
        {"TX0001", "205", 1, false, "TST02", "0", "300"},      // no over-time rate set: 0
        {"TX0002", "205", 0, true, "TST01", "330", "300"},     // an American patient: a tenth more
        {"TX0002", "205", 0, false, "TST01", "300", "300"},    // the station does not allow it
        {"TX0001", "205", 0, true, "TST01", "300", "300"},     // a Filipino patient
        {"TX0003", "205", 0, true, "TST01", "330", "300"},     // registered here as American: kept in the further details
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.room + " option " + std::to_string(c.option));
        setStationParameter(QStringLiteral("CLAllowInternationalRate"), c.international ? QStringLiteral("1") : QStringLiteral("0"));
        open(QString::fromLatin1(c.idNum), QString::fromLatin1(c.room));
        w()->Option1[c.option]->click();
        enterItem(QStringLiteral("HS"), QString::fromLatin1(c.code));
        EXPECT_EQ(cell(1, ItemCode), c.code);
        EXPECT_EQ(cell(1, UnitPrice), c.unit);
        EXPECT_EQ(cell(1, BasePrice), c.base);
        EXPECT_EQ(cell(1, Amount), c.unit);
        EXPECT_EQ(cell(1, Qty), "1");
        EXPECT_EQ(cell(1, ARCode).isEmpty(), false);
        delete frmCharge::existing();
    }
}

// Another program's second row of the patient's nationality code, saying otherwise whether it is
// international: the line's rate is refused in words naming the code, never one row's flag taken.
TEST_F(ChargeEntryTest, AnInternationalRateOverANationalityTwoRowsHoldIsRefusedInWords)
{
    setStationParameter(QStringLiteral("CLAllowInternationalRate"), QStringLiteral("1"));
    LoseOneRowRule(conn(), QStringLiteral("build_file"), QStringLiteral("ux_tbCoNationality_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoNationality (NationalityID, Nationality, isInternational) "
                                  "VALUES ('usa ', 'AMERICAN', 'N')"));
    open(QStringLiteral("TX0002"), QStringLiteral("205"));
    UiScript::reset();
    enterItem(QStringLiteral("HS"), QStringLiteral("TST01"));
    const QString texts = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(texts.contains(QStringLiteral("The database holds 2 rows for USA in BUILD_FILE..tbCoNationality"))) << texts.toStdString();
    EXPECT_EQ(cell(1, UnitPrice), "");
    EXPECT_EQ(cell(1, Amount), "");
}

// A row without a price is complete only in a stock department; a look-up of the department that
// fails shows the notice in the window and the row stays incomplete.
TEST_F(ChargeEntryTest, AStockDepartmentThatCannotBeReadShowsTheNotice)
{
    open();
    const QStringList row = {"PH", "100101", "ITEM", "1", "0", "0"};
    for (int c = 0; c < row.size(); ++c) grid()->setTextMatrix(1, Dept + c, row[c]);
    ASSERT_TRUE(w()->CompleteRow(1));
    UiScript::reset();
    TableOutOfReach away(conn(), QStringLiteral("BUILD_FILE..tbCoRevenueCode"));
    bool complete = true;
    EXPECT_NO_THROW(complete = w()->CompleteRow(1));
    away.restore();
    EXPECT_FALSE(complete);
    ASSERT_FALSE(UiScript::shown().isEmpty());
    EXPECT_TRUE(UiScript::lastText().endsWith(QStringLiteral("Please notify your IT department.")));
}

// Boxes that only show (the patient's header, the total) take no key: Tab round the window from the
// entry box back to it passes them by.
TEST_F(ChargeEntryTest, TabRoundTheWindowPassesTheBoxesThatOnlyShow)
{
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w()));
    w()->txtEntry->setFocus(); // where the window stands when a line is begun
    ASSERT_EQ(QApplication::focusWidget(), w()->txtEntry);
    QList<QWidget*> passed;
    QTest::keyClick(w()->txtEntry, Qt::Key_Tab);
    ASSERT_TRUE(tabTo(w()->txtEntry, &passed));
    EXPECT_TRUE(passed.contains(w()->cmdOption[1]));
    for (QWidget* box : passed) {
        const auto* line = qobject_cast<QLineEdit*>(box);
        EXPECT_FALSE(line && line->isReadOnly()) << box->objectName().toStdString();
    }
    // the entry grid is no stop of its own while its box is open: the keys go to the box, either way
    EXPECT_FALSE(passed.contains(w()->mshflexEntry));
    passed.clear();
    QTest::keyClick(w()->txtEntry, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(tabTo(w()->txtEntry, &passed, true));
    EXPECT_FALSE(passed.contains(w()->mshflexEntry));
    EXPECT_TRUE(passed.contains(w()->lvwDepartments));
}

// The next admission empties the entry grid and keeps its columns: none is resized (a resized
// column redraws the whole grid on the view's next turn, after the window was drawn), but one that
// a long line widened, which goes back to the width the window gives it.
TEST_F(ChargeEntryTest, TheNextAdmissionKeepsTheEntryGridsColumns)
{
    open();
    EntryGrid* g = w()->mshflexEntry;
    QList<int> widths;
    for (int col = 0; col < g->Cols(); ++col) widths << g->columnWidth(col);
    QList<int> resized;
    QObject::connect(g->horizontalHeader(), &QHeaderView::sectionResized, g, [&resized](int col, int, int) { resized << col; });
    for (const bool widened : {false, true}) {
        SCOPED_TRACE(widened ? "a column widened" : "as given");
        resized.clear();
        if (widened) {
            g->setTextMatrix(1, Description, QString(90, QLatin1Char('W')));
            ASSERT_GT(g->columnWidth(Description), widths[Description]);
            resized.clear();
            UiScript::queueAnswer(vbYes); // the line typed may go
        }
        open(widened ? QStringLiteral("TX0001") : QStringLiteral("TX0002"));
        QList<int> now;
        for (int col = 0; col < g->Cols(); ++col) now << g->columnWidth(col);
        EXPECT_EQ(now, widths);
        EXPECT_EQ(resized, widened ? QList<int>{Description} : QList<int>{});
    }
}

TEST_F(ChargeEntryTest, RepricingFollowsTheRateOptionAndTotals)
{
    open();
    enterItem("HS", "TST01");
    enter("3"); // quantity; the row ends and a new one is appended
    EXPECT_EQ(cell(1, Amount), "900");
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(w()->txtGross->text(), "900.00");
    w()->Option1[1]->click();
    EXPECT_EQ(cell(1, UnitPrice), "150");
    EXPECT_EQ(cell(1, Amount), "450");
    EXPECT_EQ(w()->txtGross->text(), "450.00");
    w()->Option1[0]->click(); // back to the class rate kept in the base price
    EXPECT_EQ(cell(1, UnitPrice), "300");
    EXPECT_EQ(w()->txtGross->text(), "900.00");
}

// A rate of a service is read one way whichever window reads it: the charging entry's option and
// package rates and the request processing's rates give the same centavos, the stored amount
// rounded once (never first to fifteen digits of text, then again to the centavo).
TEST_F(ChargeEntryTest, ServiceRatesReadTheSameOnEveryRoad)
{
    const struct {
        const char* code;
        double stored;
        qint64 centavos;
    } cases[] = {{"TRD01", 1.005, 101}, {"TRD02", 123456789012.3449, 12345678901234}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA, "
                                      "CathOverTimeRate, CathOnCallRate, Status) VALUES ('CL', ?, 'TEST RATE', ?, ?, ?, 'A')"),
                       {c.code, c.stored, c.stored, c.stored});
        const QString code = QString::fromLatin1(c.code);
        const Money expected = Money::fromCentavos(c.centavos);
        EXPECT_EQ(ChargePackageRate(conn(), RateOption::Regular, code, QStringLiteral("CL")), expected);
        EXPECT_EQ(ChargePackageRate(conn(), RateOption::OnCall, code, QStringLiteral("CL")), expected);
        EXPECT_EQ(ChargeOptionRate(conn(), RateOption::OverTime, code, QStringLiteral("CL")), expected);
        EXPECT_EQ(GetOtherRevenueRate(conn(), code), expected);
        EXPECT_EQ(GetCathOverTimeRateFor(conn(), code, QStringLiteral("CL")), expected);
        EXPECT_EQ(GetCathOnCallRate(conn(), code), expected);
    }
}

TEST_F(ChargeEntryTest, TotalsCountEachPackageOnce)
{
    open();
    FlexGrid& g = *grid();
    g.setRows(6);
    // two rows of one package (5,000), one of another (2,000) of which 3 are charged and 2 included
    // at 100: 100 more; a service of 250; an amount that is no number counts 0
    const struct { const char *package, *packageAmount, *qty, *included, *unit, *amount; } rows[] = {
        {"P1", "5000", "1", "1", "10", "10"}, {"P1", "5000", "1", "1", "20", "20"}, {"P2", "2000", "3", "2", "100", "300"},
        {"", "", "1", "", "250", "250"},       {"", "", "1", "", "", "abc"}};
    for (int r = 1; r <= 5; ++r) {
        const auto& x = rows[r - 1];
        g.setTextMatrix(r, PackageCode, x.package);
        g.setTextMatrix(r, PackageAmount, x.packageAmount);
        g.setTextMatrix(r, Qty, x.qty);
        g.setTextMatrix(r, PackageQty, x.included);
        g.setTextMatrix(r, UnitPrice, x.unit);
        g.setTextMatrix(r, Amount, x.amount);
    }
    w()->ComputeTotals();
    EXPECT_EQ(w()->txtGross->text(), "7,350.00");
}

TEST_F(ChargeEntryTest, MarkUpBeforeTheInternationalRate)
{
    setHospitalFlag(QStringLiteral("clientname"), QStringLiteral("QOLTA"));
    setStationParameter(QStringLiteral("UseNewCLMarkUp"), QStringLiteral("1"));
    setStationParameter(QStringLiteral("CLAllowInternationalRate"), QStringLiteral("1"));
    struct Case { int op; double value; const char* idNum; const char* unit; bool chosen = true; } cases[] = {
        {1, 0.3, "TX0001", "390"},   // 300 × 1.3
        {2, 50, "TX0001", "350"},    // 300 + 50
        {1, 0, "TX0001", "300"},     // no value: no mark-up
        {3, 10, "TX0001", "300"},    // an unknown operation
        {1, 0.3, "TX0002", "429"},   // 390, then a tenth more for an international patient
        {0, 0, "TX0001", "300", false}, // the choice cancelled: no mark-up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        MainWindowLinks::Host host;
        host.showMarkUpChoice = [c] { return c.chosen ? std::optional<MarkupChoice>(MarkupChoice{c.op, c.value}) : std::nullopt; };
        MainWindowLinks::setHost(host);
        open(QString::fromLatin1(c.idNum));
        enterItem("CO", "TST03");
        EXPECT_EQ(cell(1, UnitPrice), c.unit);
        EXPECT_EQ(cell(1, BasePrice), "300");
        delete frmCharge::existing();
    }
    // another client is asked nothing
    setHospitalFlag(QStringLiteral("clientname"), QStringLiteral("OTHER"));
    open();
    enterItem("CO", "TST03");
    EXPECT_EQ(cell(1, UnitPrice), "300");
}

TEST(ChargePricing, MarkUpOperationsAndLeadingNumbers)
{
    const auto markedUp = [](double price, int operation, double value) {
        return ApplyChargeMarkup(Money::fromDouble(price), operation, value).toDouble();
    };
    EXPECT_DOUBLE_EQ(markedUp(100, 1, 0.3), 130);
    EXPECT_DOUBLE_EQ(markedUp(100, 2, 50), 150);
    EXPECT_DOUBLE_EQ(markedUp(100, 1, 0), 100);
    EXPECT_DOUBLE_EQ(markedUp(100, 2, -5), 100);
    EXPECT_DOUBLE_EQ(markedUp(33.33, 1, 0.15), 38.33); // rounded to cents
    EXPECT_DOUBLE_EQ(LeadingNumber("12abc"), 12);
    EXPECT_DOUBLE_EQ(LeadingNumber("abc"), 0);
    EXPECT_DOUBLE_EQ(LeadingNumber("."), 0);
    EXPECT_DOUBLE_EQ(LeadingNumber("2.5"), 2.5);
}

TEST_F(ChargeEntryTest, QuantityRefusals)
{
    struct Case { const char *typed, *message, *qty, *amount; } cases[] = {
        {"0", "Quantity should be greater than Zero(0).", "1", "300"},
        {".", "Quantity should be greater than Zero(0).", "1", "300"},
        {"1.5", "You are only allowed to enter whole number for quantity.", "1", "300"},
        {"2", "", "2", "600"},
        // no more than a row's quantity can be: the box takes seven characters, the range the rest
        {"99999999999", "Quantity must be a number from 0 to 9,999.", "1", "300"},
        {"1.2.3", "Quantity must be a number from 0 to 9,999.", "1", "300"},
        {"9999", "", "9999", "2999700"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open();
        enterItem("HS", "TST01");
        ASSERT_EQ(grid()->Col(), Qty);
        UiScript::reset();
        enter(QString::fromLatin1(c.typed));
        EXPECT_EQ(UiScript::lastText(), c.message);
        EXPECT_EQ(cell(1, Qty), c.qty);
        EXPECT_EQ(cell(1, Amount), c.amount);
        delete frmCharge::existing();
    }
    // the box takes only digits and the point in the quantity column
    open();
    enterItem("HS", "TST01");
    w()->txtEntry->clear();
    QTest::keyClicks(w()->txtEntry, "2a-b3");
    EXPECT_EQ(w()->txtEntry->text(), "23");
}

TEST_F(ChargeEntryTest, LookUpRefusals)
{
    struct Case { const char *dept, *code, *message, *title; int row1Col; } cases[] = {
        {"ZZ", "", "Revenue code does not exist.", "Notification", Dept},
        {"EQ", "", "Department code does not exist. Please refer to the list of department codes.", "Notification!", Dept},
        {"HS", "NOSUCH", "Sorry, no items built yet for this revenue.", "Notification", ItemCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        open();
        UiScript::reset();
        enter(QString::fromLatin1(c.dept));
        if (QString::fromLatin1(c.code).size()) enter(QString::fromLatin1(c.code));
        ASSERT_FALSE(UiScript::shown().isEmpty());
        EXPECT_EQ(LastShown().text, c.message);
        EXPECT_EQ(LastShown().title, c.title);
        EXPECT_EQ(grid()->Col(), c.row1Col);
        EXPECT_EQ(cell(1, Description), "");
        delete frmCharge::existing();
    }
    // A list closed without a choice is no refusal: nothing is said and the row waits for its item.
    open();
    enter("HS");
    UiScript::reset();
    UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [](QDialog* d) {
        QTest::mouseClick(static_cast<frmCodeSearchList*>(d)->cmdCancel, Qt::LeftButton);
    });
    enter("TST");
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmCodeSearchList")});
    EXPECT_TRUE(UiScript::shown().isEmpty());
    EXPECT_EQ(cell(1, Description), "");
    EXPECT_EQ(grid()->Col(), ItemCode);
    delete frmCharge::existing();
    // The same item twice
    open();
    enterItem("HS", "TST01");
    enter("1");
    UiScript::reset();
    enterItem("HS", "TST01");
    EXPECT_EQ(UiScript::lastText(), "Can't charge the same item!");
    EXPECT_EQ(cell(2, Description), "");
    // F3 then takes the refused row away; what is typed next is a new line, the first one untouched
    QTest::keyClick(w()->txtEntry, Qt::Key_F3);
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), int(Dept));
    UiScript::reset();
    enterItem("HS", "TST02");
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
    EXPECT_EQ(cell(1, ItemCode), "TST01");
    EXPECT_EQ(cell(2, ItemCode), "TST02");
    delete frmCharge::existing();
    // A zero price with amounts hidden empties the row
    setHospitalFlag(QStringLiteral("IsShowAmount"), 0);
    open();
    UiScript::reset();
    enterItem("HS", "TST09");
    EXPECT_EQ(UiScript::lastText(), "Record(s) indicate that the amount of the item is zero! \r\nPlease contact EDP for further assistance.");
    EXPECT_EQ(cell(1, Dept), "");
    EXPECT_EQ(grid()->Col(), Dept);
    // a priced row changed to such an item leaves the grid, and the total with it
    enterItem("HS", "TST01");
    enter("1");
    EXPECT_EQ(w()->txtGross->text(), "300.00");
    grid()->MoveTo(1, ItemCode);
    enter("TST09");
    EXPECT_EQ(cell(1, ItemCode), "");
    EXPECT_EQ(w()->txtGross->text(), "0.00");
}

// Supplies of the department's stock room (location 35): 100101 has 10 on hand, 100102 is
// inactive, 100103 has none.
TEST_F(ChargeEntryTest, StockItemsByCatalogueAndSellingPrice)
{
    struct Case {
        const char *code, *priceClass;
        bool zeroOnHandCheck;
        const char *message, *unit;
    } cases[] = {
        {"100101", "I", true, "", "4500"},
        {"100101", "O", true, "", "4100.5"}, // a cash out-patient pays the out-patient price
        {"100102", "I", false, "Record is inactive. Please check build file of items.", ""},
        {"100103", "I", true, "INFLATION DEVICE has no stocks left. The system can't process the specified item.", ""},
        {"100103", "I", false, "", "5200"}, // stock checks off
        {"999999", "I", false, "Code does not exist.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.priceClass);
        setHospitalFlag(QStringLiteral("AllowZeroOnHand"), int(c.zeroOnHandCheck));
        open();
        w()->PricePatientClass = QString::fromLatin1(c.priceClass);
        UiScript::reset();
        enterItem("SR", QString::fromLatin1(c.code));
        EXPECT_EQ(UiScript::lastText(), c.message);
        EXPECT_EQ(cell(1, UnitPrice), c.unit);
        EXPECT_EQ(cell(1, Location), QString::fromLatin1(c.unit).isEmpty() ? "" : "35");
        EXPECT_EQ(grid()->Col(), QString::fromLatin1(c.unit).isEmpty() ? ItemCode : Qty);
        delete frmCharge::existing();
    }
    // More than on hand is refused and the quantity emptied, except for the client "ZUB"
    setHospitalFlag(QStringLiteral("AllowZeroOnHand"), 1);
    for (const char* client : {"", "ZUB"}) {
        SCOPED_TRACE(client);
        setHospitalFlag(QStringLiteral("clientname"), QString::fromLatin1(client));
        open();
        enterItem("SR", "100101");
        UiScript::reset();
        enter("11");
        const bool zub = QString::fromLatin1(client) == QLatin1String("ZUB");
        EXPECT_EQ(UiScript::lastText(), zub ? "" : "Stock is not enough for the quantity entered. Remaining stock is: 10");
        EXPECT_EQ(cell(1, Qty), zub ? "11" : "");
        delete frmCharge::existing();
    }
}

// A price held twice, stored before the database kept one per key: MED0401's selling price at
// 85.50 and another program's "med0401 " at 99.50; the rate of service TST01 and another
// program's "hs" / "tst01 " at 999. The charge takes neither row's price but names the key and the
// table, and the row waits for another item.
TEST_F(ChargeEntryTest, AnItemPricedTwiceIsNamedNeverPricedFromWhicheverRowComesFirst)
{
    const struct {
        const char *index, *table, *second, *dept, *code, *key, *rule;
        bool fromList; // a code that is no number of a stock room: its list gives it
        QStringList after; // the words that follow the refusal: the notice's, or the code search's
    } cases[] = {
        {"ux_tbInvSellingPrice_OneRow", "INVENTORY..tbInvSellingPrice",
         "INSERT INTO INVENTORY..tbInvSellingPrice (ItemID, SellingPriceIn, SellingPriceOut) VALUES ('med0401 ', 99.50, 99.50)", "PH",
         "MED0401", "MED0401", "one selling price per item", true, {}},
        {"ux_TBCOOTHERREVENUE_OneRow", "BUILD_FILE..TBCOOTHERREVENUE",
         "INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA, FixRate, Status) "
         "VALUES ('hs', 'tst01 ', 'TEST PROCEDURE', 999, 'Y', 'A')",
         "HS", "TST01", "HS / TST01", "one other-revenue item per section and code", false,
         {QStringLiteral("Sorry, no items built yet for this revenue.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString index = QString::fromLatin1(c.index);
        conn().execute(conn().engine() == Engine::SQLite
                           ? QStringLiteral("DROP INDEX IF EXISTS %1").arg(index)
                           : QStringLiteral("DROP INDEX IF EXISTS %1.%2").arg(QString::fromLatin1(c.table).section(QLatin1Char('.'), 0, 0), index));
        conn().execute(QString::fromLatin1(c.second));
        open();
        UiScript::reset();
        if (c.fromList) pickFromStockList(QString::fromLatin1(c.code));
        enterItem(QString::fromLatin1(c.dept), QString::fromLatin1(c.code));
        const QString refusal = QStringLiteral("The database holds 2 rows for %1 in %2, where it keeps %3: rows stored before the database "
                                               "kept that rule. This workstation cannot tell which one is right, so it used none of them and "
                                               "nothing was saved.\n\nAsk your IT department to put those rows right (one row for each).")
                                    .arg(QLatin1String(c.key), QLatin1String(c.table), QLatin1String(c.rule));
        // told as written: its words already say whom to ask
        EXPECT_EQ(UiScript::texts(), QStringList{refusal} + c.after);
        EXPECT_EQ(cell(1, UnitPrice), "");
        EXPECT_EQ(cell(1, Amount), "");
        EXPECT_EQ(grid()->Col(), ItemCode);
        delete frmCharge::existing();
    }
}

// The window reads the hospital's and the station's settings again each time it opens: what was
// changed where they are kept while the program ran is followed by the next opening.
TEST_F(ChargeEntryTest, OpeningReadsTheSettingsAgain)
{
    open();
    EXPECT_FALSE(w()->Command1[1]->isVisible());
    EXPECT_EQ(grid()->ColWidth(DosageID), 0);
    delete frmCharge::existing();
    // changed in the tables only, as another workstation's control panel changes them
    for (const char* field : {"CLEnableOldPackageCharging", "CLShowDosagePostMedicines"})
        if (conn().execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = '1', status = '1' WHERE Field = ?"), {field}) == 0)
            conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"), {field});
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET AllowZeroOnHand = 1"));
    KeptReads::forget(); // the program learns of them: its main window activated again
    open();
    EXPECT_TRUE(w()->Command1[1]->isVisible());
    EXPECT_EQ(grid()->ColWidth(DosageID) > 0, true);
    UiScript::reset();
    enterItem("SR", "100103");
    EXPECT_EQ(UiScript::lastText(), "INFLATION DEVICE has no stocks left. The system can't process the specified item.");
}

// With dosages asked, a medicine of the pharmacy takes its dosage from the dosage list, the dosage's
// frequency being the quantity charged; none chosen refuses the row, a frequency beyond the stock
// empties it; the medicine so entered is saved with its dosage.
TEST_F(ChargeEntryTest, AMedicineTakesItsDosageFromTheList)
{
    setStationParameter(QStringLiteral("CLShowDosagePostMedicines"), QStringLiteral("1"));
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDosage (DosageID, Dosage, Frequency, Status) VALUES "
                                  "('TST3', 'THREE TIMES', 3, 'A'), ('TSTX', 'ENDLESS', 100000, 'A')"));
    const auto pickDosage = [](const QString& code) {
        UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [code](QDialog* d) {
            auto* list = static_cast<frmCodeSearchList*>(d);
            if (code.isEmpty()) return; // closed without a choice
            const int row = list->FindRow(code);
            ASSERT_GE(row, 0);
            list->grdList->setCurrentCell(row, 0);
            QTest::mouseClick(list->cmdSelect, Qt::LeftButton);
        });
    };
    const struct {
        const char *dosage, *zeroOnHand, *message, *code, *qty, *dosageID;
        int col;
    } cases[] = {
        {"TST3", "0", "", "MED0201", "3", "TST3", Qty},
        {"", "0", "DOSAGE ID for HEPARIN 5000IU/ML is empty. The system can't process the specified item.", "MED0201", "1", "", ItemCode},
        {"TSTX", "1", "There is no stock left for HEPARIN 5000IU/ML. The system can't process the specified item.", "", "", "", ItemCode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dosage);
        setHospitalFlag(QStringLiteral("AllowZeroOnHand"), QString::fromLatin1(c.zeroOnHand).toInt());
        open();
        UiScript::reset();
        // the code is no number: the pharmacy's list gives it, then the dosage list opens
        pickFromStockList(QStringLiteral("MED0201"));
        pickDosage(QString::fromLatin1(c.dosage));
        enterItem("PH", "MED0201");
        EXPECT_EQ(UiScript::dialogsRun(), (QStringList{"frmSearchCodes", "frmCodeSearchList"}));
        EXPECT_EQ(UiScript::lastText(), c.message);
        EXPECT_EQ(cell(1, ItemCode), c.code);
        EXPECT_EQ(cell(1, Qty), c.qty);
        EXPECT_EQ(cell(1, DosageID), c.dosageID);
        EXPECT_EQ(grid()->Col(), c.col);
        if (QByteArray(c.dosage) == "TST3") {
            EXPECT_EQ(Money::fromText(cell(1, Amount)), Money::fromText(cell(1, UnitPrice)).times(3));
            UiScript::reset();
            queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            w()->Command1[0]->click();
            EXPECT_TRUE(UiScript::texts().filter(QStringLiteral("DOSAGE ID")).isEmpty()) << UiScript::lastText().toStdString();
            EXPECT_EQ(DbValue::text(conn().scalar(QStringLiteral("SELECT DosageID FROM INVENTORY..tbInvStockCard WHERE IDNum = 'TX0001' "
                                                                 "AND ItemID = 'MED0201'"))),
                      "TST3");
        }
        delete frmCharge::existing();
    }
}

// A code that is no number opens the stock room's list: it lists the items whose code or name
// begins with what was typed, narrows as the picker's box is typed into, and Enter takes its top row.
TEST_F(ChargeEntryTest, TheStockItemPickerListsWhatMatchesTheTypedText)
{
    struct Case {
        const char *typed, *typedInPicker; // "" : the picker's box is left alone
        QStringList listed;                 // the codes listed when the picker opens
        QStringList narrowed;               // after typing in its box
        const char* charged;                // "" : nothing was chosen
    } cases[] = {
        {"GUIDE", "", {"100101", "SUP0001"}, {}, "100101"},
        {"S", "GUIDE W", {"SUP0003", "SUP0004", "SUP0001", "SUP0002"}, {"SUP0001"}, "SUP0001"},
        {"i", "", {"100103", "SUP0002"}, {}, "100103"},  // lower case and by name
        {"ZZ", "", {}, {}, ""},                        // nothing matches: nothing to take
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open();
        QStringList listed, narrowed;
        const auto codes = [](frmSearchCodes* f) {
            QStringList out;
            for (int r = 1; r < f->GridRows(); ++r) out << f->TextMatrix(r, 1);
            return out;
        };
        UiScript::reset();
        UiScript::queueDialog(QStringLiteral("frmSearchCodes"), [&](QDialog* d) {
            auto* f = static_cast<frmSearchCodes*>(d);
            listed = codes(f);
            if (*c.typedInPicker) {
                f->txtSearchStr->selectAll();
                QTest::keyClicks(f->txtSearchStr, QString::fromLatin1(c.typedInPicker));
                narrowed = codes(f);
            }
            QTest::keyClick(f->txtSearchStr, Qt::Key_Return);
        });
        enter("SR");
        w()->txtEntry->setText(QString::fromLatin1(c.typed)); // as typed, before the key filter
        key(Qt::Key_Return);
        EXPECT_EQ(listed, c.listed);
        if (*c.typedInPicker) EXPECT_EQ(narrowed, c.narrowed);
        EXPECT_EQ(cell(1, ItemCode), c.charged);
        delete frmCharge::existing();
    }
}

TEST_F(ChargeEntryTest, AFailedPriceLookUpStopsTheRowWithTheErrorNotice)
{
    open();
    // the room class cannot be read: nothing is priced on a guess (the table comes back with the rollback)
    conn().beginTrans();
    conn().execute(QStringLiteral("DROP TABLE BUILD_FILE..tbCoRoom"));
    UiScript::reset();
    enterItem("HS", "TST01");
    ASSERT_FALSE(UiScript::shown().isEmpty());
    EXPECT_TRUE(UiScript::lastText().endsWith("Please notify your IT department.")) << UiScript::lastText().toStdString();
    EXPECT_EQ(cell(1, Description), "");
    EXPECT_EQ(cell(1, UnitPrice), "");
    EXPECT_EQ(grid()->Col(), ItemCode);
    conn().rollbackTrans();
}

TEST_F(ChargeEntryTest, KeysMoveCompleteAppendAndDelete)
{
    open();
    EXPECT_EQ(w()->lblMessage->text(), "Enter Department Code.");
    enterItem("HS", "TST01");
    EXPECT_EQ(grid()->Col(), Qty); // description and amount are skipped; price fixed
    enter("2");
    // the row is complete: one row appended, the cursor at its department
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(cell(2, Number), " 2");
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), Dept);
    // Up from the department is always allowed; Down goes back
    key(Qt::Key_Up);
    EXPECT_EQ(grid()->Row(), 1);
    key(Qt::Key_Down);
    EXPECT_EQ(grid()->Row(), 2);
    // a price that may be edited ("N" from the build file) goes on to the unit price
    setStationParameter(QStringLiteral("NurseUseBFileFixRate"), QStringLiteral("1"));
    enterItem("HS", "TST02");
    EXPECT_EQ(grid()->Col(), Qty);
    enter("1");
    EXPECT_EQ(grid()->Col(), UnitPrice);
    enter("250");
    EXPECT_EQ(cell(2, Amount), "250");
    EXPECT_EQ(grid()->Rows(), 4);
    EXPECT_EQ(w()->txtGross->text(), "850.00");
    grid()->MoveTo(3, Dept);
    enter("HS");
    EXPECT_EQ(grid()->Col(), ItemCode);
    key(Qt::Key_Down); // the last row: nothing
    EXPECT_EQ(grid()->Row(), 3);
    // F3 on row 2 removes it (the rows numbered anew); on row 1 it empties the row
    grid()->MoveTo(2, Dept);
    QTest::keyClick(w()->txtEntry, Qt::Key_F3);
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(cell(2, Number), "2");
    grid()->MoveTo(1, Dept);
    QTest::keyClick(w()->txtEntry, Qt::Key_F3);
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(cell(1, Dept), "");
    // an apostrophe is swallowed
    grid()->MoveTo(1, Dept);
    w()->txtEntry->clear();
    QTest::keyClicks(w()->txtEntry, "c'l");
    EXPECT_EQ(w()->txtEntry->text(), "CL");
}

// Tab after a typed code takes it as Enter does, the focus staying in the grid; a code refused keeps
// the box and what was typed; with nothing typed, Tab leaves the grid for the buttons.
TEST_F(ChargeEntryTest, TabTakesWhatWasTypedAsEnterDoes)
{
    frmCharge* f = open();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_EQ(QApplication::focusWidget(), f->txtEntry); // where the window puts the focus
    const auto typeThenTab = [](const char* text) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    typeThenTab("zz");
    EXPECT_FALSE(UiScript::shown().isEmpty()) << "the unknown department was not refused";
    EXPECT_EQ(cell(1, Dept), "");
    ASSERT_EQ(QApplication::focusWidget(), f->txtEntry);
    EXPECT_EQ(f->txtEntry->text(), "ZZ");
    f->txtEntry->selectAll();
    UiScript::reset();
    typeThenTab("hs");
    EXPECT_EQ(cell(1, Dept), "HS");
    EXPECT_EQ(grid()->Col(), ItemCode);
    ASSERT_EQ(QApplication::focusWidget(), f->txtEntry);
    typeThenTab("TST01");
    EXPECT_EQ(cell(1, ItemCode), "TST01");
    EXPECT_EQ(grid()->Col(), Qty);
    EXPECT_EQ(QApplication::focusWidget(), f->txtEntry);
    EXPECT_EQ(UiScript::texts(), QStringList());
    // nothing typed over the quantity: Tab goes on to the buttons
    f->txtEntry->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), f->txtEntry);
    EXPECT_EQ(cell(1, ItemCode), "TST01");
}

// A typed unit price shows as the amount uses it: to the centavo.
TEST_F(ChargeEntryTest, ATypedUnitPriceShowsAsItIsUsed)
{
    setStationParameter(QStringLiteral("NurseUseBFileFixRate"), QStringLiteral("1")); // the price of TST02 may be edited
    const struct {
        const char *qty, *typed, *unit, *amount;
    } cases[] = {{"3", "33.333", "33.33", "99.99"}, {"2", "150.50", "150.5", "301"}, {"1", "250", "250", "250"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        open();
        enterItem("HS", "TST02");
        enter(QString::fromLatin1(c.qty));
        ASSERT_EQ(grid()->Col(), UnitPrice);
        enter(QString::fromLatin1(c.typed));
        EXPECT_EQ(cell(1, UnitPrice), c.unit);
        EXPECT_EQ(cell(1, Amount), c.amount);
        delete frmCharge::existing();
    }
}

// A number pasted into the unit price is taken whole, with its thousands grouped or not; a text that
// is no plain number is refused with the price's message and leaves the price as it was, never read
// up to its first other sign. The save posts the price the row shows.
TEST_F(ChargeEntryTest, APastedPriceIsTakenWholeOrRefusedAndTheSavePostsIt)
{
    setStationParameter(QStringLiteral("NurseUseBFileFixRate"), QStringLiteral("1")); // the price of TST02 may be edited
    const QString refused = QStringLiteral("Unit price must be a number from 0 to 999,999.99.");
    const struct {
        const char* pasted;
        bool taken;
        const char* amount; // posted
    } cases[] = {{"1,234.56", true, "1234.56"}, {" 10,000 ", true, "10000"}, {"250.5", true, "250.5"}, {"1.234,56", false, "300"},
                 {"1,5", false, "300"},       {"12A", false, "300"},        {"-5", false, "300"},      {"1e5", false, "300"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        open();
        enterItem("HS", "TST02");
        enter(QStringLiteral("1"));
        ASSERT_EQ(grid()->Col(), UnitPrice);
        ASSERT_EQ(w()->txtEntry->text(), "300");
        UiScript::reset();
        paste(QString::fromLatin1(c.pasted));
        EXPECT_EQ(UiScript::texts(), c.taken ? QStringList() : QStringList{refused});
        key(Qt::Key_Return);
        EXPECT_EQ(cell(1, UnitPrice), QString::fromLatin1(c.amount));
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w()->Command1[0]->click();
        const QString slip = w()->CurrentSlipNumber;
        ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(conn().query(QStringLiteral("SELECT Amount FROM BILLING..tbBillDailyBill WHERE Refnum = ? AND ItemID = 'TST02'"), {slip})
                      .toMoney(QStringLiteral("Amount")),
                  Money::fromText(QString::fromLatin1(c.amount)));
        delete frmCharge::existing();
    }
}

TEST_F(ChargeEntryTest, DeleteAndIgnoreAllAskFirst)
{
    open();
    enterItem("HS", "TST01");
    enter("1");
    enterItem("HS", "TST02");
    enter("2"); // the price is fixed: the row ends at the quantity
    grid()->MoveTo(3, Dept);
    UiScript::reset();
    w()->Command1[4]->click();
    EXPECT_EQ(UiScript::lastText(), "Row cannot be deleted because there are no entries yet.");
    grid()->MoveTo(1, Dept);
    UiScript::queueAnswer(vbNo);
    w()->Command1[4]->click();
    EXPECT_EQ(UiScript::lastText(), "Are you sure to delete TEST PROCEDURE?");
    EXPECT_EQ(cell(1, ItemCode), "TST01");
    grid()->MoveTo(1, Dept);
    w()->Command1[4]->click(); // Yes: removed, the rows numbered anew, the total follows
    EXPECT_EQ(cell(1, ItemCode), "TST02");
    EXPECT_EQ(cell(1, Number), "1");
    EXPECT_EQ(cell(2, Number), "2");
    EXPECT_EQ(w()->txtGross->text(), "600.00");
    UiScript::queueAnswer(vbNo);
    w()->Command1[5]->click();
    EXPECT_EQ(UiScript::lastText(), "This will delete all unsaved items. Do you want to continue?");
    EXPECT_EQ(cell(1, ItemCode), "TST02");
    w()->Command1[5]->click();
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(cell(1, ItemCode), "");
    EXPECT_EQ(w()->txtGross->text(), "0.00");
    UiScript::reset();
    w()->Command1[5]->click(); // an empty grid: no question
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

// However a row leaves the grid (F3 without a question, Delete after one), the total and the row
// numbers follow what is left.
TEST_F(ChargeEntryTest, EveryWayARowLeavesTheGridRecomputesTheTotalAndTheNumbers)
{
    const struct Case {
        const char* how;
        int row;
        QStringList itemsLeft; // rows 1 to the last, the blank last row included
        const char* total;
    } cases[] = {
        {"F3", 2, {"TST01", ""}, "300.00"},
        {"F3", 1, {"", "TST02", ""}, "600.00"}, // row 1 is emptied, not removed
        {"Delete", 2, {"TST01", ""}, "300.00"},
        {"Delete", 1, {"TST02", ""}, "600.00"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " on row " + std::to_string(c.row));
        w()->SetupEntryGrid();
        enterItem("HS", "TST01");
        enter("1");
        enterItem("HS", "TST02");
        enter("2");
        ASSERT_EQ(grid()->Rows(), 4);
        ASSERT_EQ(w()->txtGross->text(), "900.00");
        grid()->MoveTo(c.row, Dept);
        if (QLatin1String(c.how) == QLatin1String("F3")) {
            UiScript::reset();
            QTest::keyClick(w()->txtEntry, Qt::Key_F3);
            EXPECT_TRUE(UiScript::shown().isEmpty()); // F3 asks nothing
        } else {
            UiScript::queueAnswer(vbYes);
            w()->Command1[4]->click();
        }
        QStringList items, numbers, expectedNumbers;
        for (int r = 1; r < grid()->Rows(); ++r) {
            items << cell(r, ItemCode);
            numbers << cell(r, Number).trimmed();
            expectedNumbers << QString::number(r);
        }
        EXPECT_EQ(items, c.itemsLeft);
        EXPECT_EQ(numbers, expectedNumbers);
        EXPECT_EQ(w()->txtGross->text(), QString::fromLatin1(c.total));
    }
}

TEST_F(ChargeEntryTest, ChangingTheDepartmentAsksBeforeEmptyingTheRow)
{
    open();
    enterItem("HS", "TST01");
    grid()->MoveTo(1, Dept);
    UiScript::queueAnswer(vbNo);
    enter("CO");
    EXPECT_EQ(UiScript::lastText(), "This will remove TEST PROCEDURE.\r\n\r\nAre you sure you want to continue?");
    EXPECT_EQ(cell(1, Dept), "HS");
    EXPECT_EQ(cell(1, ItemCode), "TST01");
    grid()->MoveTo(1, Dept);
    UiScript::queueAnswer(vbYes);
    enter("CO");
    EXPECT_EQ(cell(1, Dept), "CO");
    EXPECT_EQ(cell(1, ItemCode), "");
    EXPECT_EQ(cell(1, UnitPrice), "");
}

// A No to "This will remove ..." gives the box back over the kept department, with the focus: the
// box hidden let the focus fall through to the buttons, where the next Enter saved.
TEST_F(ChargeEntryTest, ANoToRemovingTheItemKeepsTheKeysInTheDepartmentCell)
{
    open();
    refuseRemovingTheItem({"HS", "TST01", "1"}, QStringLiteral("CO"), QStringLiteral("TEST PROCEDURE"), Dept, ItemCode);
}

// A refused quantity gives the box back over it with the row's quantity selected: the box hidden let
// the focus fall to Ignore All, whose Enter offered to delete every unsaved line.
TEST_F(ChargeEntryTest, ARefusedQuantityKeepsTheKeysInItsCell)
{
    // the quantity box takes digits only, so zero is the refusal a nurse meets by keys
    open();
    retypeRefusedQuantity({"HS", "TST01", "0", "Quantity should be greater than Zero(0)."}, Qty);
}

TEST_F(ChargeEntryTest, TheWindowPricesAndSavesForItsOwnHeader)
{
    open(QStringLiteral("TX0001"), QStringLiteral("205"));
    // the patient lists select another patient meanwhile: the window prices and charges its own
    Selection.SelectedIDNum = QStringLiteral("TX0002");
    Selection.SelectedRoom = QStringLiteral("215");
    Selection.SelectedPatientType = QStringLiteral("O");
    enterItem("HS", "TST01");
    EXPECT_EQ(cell(1, UnitPrice), "300");
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND ItemID = 'TST01' "
                                   "AND RoomID = '205' AND Amount = 300")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE ItemID = 'TST01'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0002'")), 0);
    EXPECT_EQ(cell(1, ItemCode), ""); // a new grid
}

// The save's commit is made and its answer lost (the server ends the session under the COMMIT): the
// program asks the database and says the save was kept under its slip, the list shows the line and
// the entry is emptied, as after a save; Save again posts nothing.
TEST_F(ChargeEntryTest, ASaveWhoseCommitAnswerWasLostIsToldKeptListedAndNotPostedAgain)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    const QString lines = QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND ItemID = 'TST01'");
    open();
    enterItem("HS", "TST01");
    UiScript::reset();
    {
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        lost.runWhileCommitting([&] { w()->Command1[0]->click(); });
    }
    const QString slip = conn().scalar(QStringLiteral("SELECT Refnum FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND ItemID = 'TST01'")).toString();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: saved as slip %1.").arg(slip));
    EXPECT_EQ(count(lines), 1);
    EXPECT_EQ(cell(1, ItemCode), "");
    QStringList listed;
    for (int c = 0; c < w()->MSHFlexList->Cols(); ++c) listed << w()->MSHFlexList->TextMatrix(1, c);
    EXPECT_TRUE(listed.contains(QStringLiteral("TST01"))) << listed.join(QLatin1Char('|')).toStdString();

    UiScript::reset();
    w()->Command1[0]->click();
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    EXPECT_EQ(count(lines), 1);
}

// Another program's second row of the admission's number (stored before the one-row rule): the
// save, which rests on the stay's row, refuses in words and charges nothing, rather than charging
// an admission two rows claim.
TEST_F(ChargeEntryTest, ASaveForAnAdmissionTwoRowsHoldIsRefusedInWords)
{
    open();
    enterItem("HS", "TST01");
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbPatient_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES ('tx0001 ', 'T9003', GETDATE())"));
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    const QString texts = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(texts.contains(QStringLiteral("The database holds 2 rows for TX0001 in PATIENT_DATA..tbPatient"))) << texts.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE ItemID = 'TST01'")), 0);
    EXPECT_EQ(cell(1, ItemCode), "TST01"); // what was typed stays
}

// The header boxes can be typed over; the window goes on pricing, charging and printing the slip
// for the patient it was handed.
TEST_F(ChargeEntryTest, WhatIsTypedOverTheHeaderChangesNeitherThePriceNorTheSlip)
{
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..TBOUTPATIENT (IDNum, HospNum, OPDClass) VALUES ('TX0003B', 'T9002', 'A')"));
    setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 1);
    struct Case {
        const char *idNum, *room, *patientType;
        const char *typedID, *typedRoom;
        const char *unit, *priceClass, *billTable;
    } cases[] = {
        {"TX0001", "205", "I", "TX0003B", "215", "300", "I", "BILLING..tbBillDailyBill"},   // its room's class C, not H
        {"TX0003B", "ER/OPD", "O", "TX0001", "215", "100", "O", "BILLING..tbBillOPDailyOut"}, // the visit's class A, cash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idNum);
        open(QString::fromLatin1(c.idNum), QString::fromLatin1(c.room));
        w()->setPatient({.HospNum = QStringLiteral("T9002"), .IDNum = QString::fromLatin1(c.idNum), .PatientType = QString::fromLatin1(c.patientType),
                         .Room = QString::fromLatin1(c.room), .AttendingDoctor = QStringLiteral("DR. CRUZ"),
                         .PatientName = QStringLiteral("SANTOS, MARIA"), .Sex = QStringLiteral("F"), .Age = QStringLiteral("54")});
        const std::pair<QLineEdit*, const char*> typed[] = {{w()->txtID, c.typedID},          {w()->txtRoom, c.typedRoom},
                                                            {w()->txtPno, "T9001"},           {w()->txtPatient, "SMITH, JOHN"},
                                                            {w()->txtAge, "30"},              {w()->txtSex, "M"},
                                                            {w()->txtDoctor2, "DR. SOMEONE ELSE"}};
        for (const auto& [box, text] : typed) box->setText(QString::fromLatin1(text));
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w(), &activate);
        EXPECT_EQ(w()->PricePatientClass, c.priceClass);
        enterItem("HS", "TST01");
        EXPECT_EQ(cell(1, UnitPrice), c.unit);

        ReportLog::clear();
        UiScript::reset();
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w()->Command1[0]->click();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNum = ? AND ItemID = 'TST01'").arg(QString::fromLatin1(c.billTable)),
                        {QString::fromLatin1(c.idNum)}),
                  1);
        ASSERT_EQ(ReportLog::calls().size(), 1);
        const QVariantList& values = LastReportCall().params;
        ASSERT_EQ(values.size(), 16);
        EXPECT_EQ(values[1].toString(), "SANTOS, MARIA");
        EXPECT_EQ(values[2].toString(), "T9002");
        EXPECT_EQ(values[3].toString(), "54 / F");
        EXPECT_EQ(values[6].toString(), c.room);
        EXPECT_EQ(values[7].toString(), c.idNum);
        EXPECT_EQ(values[10].toString(), "DR. CRUZ");
        delete frmCharge::existing();
    }
}

} // namespace

// Each entry window keeps its own rule for a typed unit price: the charging entry takes it row by
// row (with CLEditAmtMainRev, main-revenue rows only), the cash assessment from the station setting,
// whatever row the charging entry stands on meanwhile.
