// The cash assessment driven as a nurse drives it: codes typed into the floating box and Enter,
// the item by kind and its price for the window's own patient, quantities, stat and PSI amounts,
// the save with its slip, and the refusals of the reprint and the revocation.
#include "support/LostSave.h"
#include "support/ServerLink.h"
#include "support/ListItems.h"
#include "support/OneRowRule.h"
#include "support/ScriptedValidation.h"
#include "support/StockListPick.h"
#include "support/TableOutOfReach.h"
#include "support/EntryWindowDriver.h"
#include "support/FocusMark.h"
#include "support/TestDatabase.h"
#include "support/TypeKeys.h"
#include "support/Workstations.h"
#include "SavedAmount.h"
#include "CodeListChoice.h"
#include "ListChoice.h"

#include "assessment/AssessmentSave.h"
#include "assessment/CashCMData.h"
#include "assessment/frmCashAssessment.h"
#include "assessment/frmCashCM.h"
#include "charging/ChargingComponents.h"
#include "components/code_search/frmCodeSearchList.h"
#include "charging/pickers/frmListPackage.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportLog.h"
#include "platform/text/Money.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/doctors/frmDoctorsFee.h"
#include "shared/modGlobals.h"
#include "shared/oxygen/OxygenTanks.h"
#include "shared/oxygen/frmPSIReading.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace {

// When the other workstation's save comes.
enum class When {
    Before,     // committed between this window's read and its save
    SameMoment, // its transaction open while this window saves, committed once the save waits for it
    Respelled,  // another program's reading, stored under the tank number padded, before the save
};

class CashAssessmentTest : public DbTest, protected EntryWindowDriver<frmCashAssessment> {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setStationParameter(QStringLiteral("CathlabAllowEditAmount"), QStringLiteral("0")); // prices typed on fee rows only
        m_components = std::make_unique<ChargingComponents>(conn());
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsShowAmount = 1, IsPrintChargeSlip = 1, isstat = 0, "
                                      "AllowZeroOnHand = 1, PSIOxygenComputationType = 0"));
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('T9002', 'SANTOS', 'MARIA')"));
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID) VALUES ('TX0001', 'T9002', '205')"));
        const QString item = QStringLiteral(
            "INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA, RateB, RateC, RateD, "
            "RateE, RateF, RateG, RateH, FixRate, Status) VALUES (?, ?, ?, 100, 200, 300, 400, 500, 600, 700, 800, 'N', 'A')");
        conn().execute(item, {"HS", "TST01", "TEST PROCEDURE"});
        conn().execute(item, {"PK", "PK01", "TEST PACKAGE"});
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, FixRate, Status) "
                                      "VALUES ('HS', 'TST09', 'UNPRICED SERVICE', 'Y', 'A')"));
        // The demo hospital may already hold the package department.
        conn().execute(QStringLiteral("DELETE FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'PK'"));
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, IsPackage, Status) VALUES ('PK', 'PACKAGES', 1, 'A')"));
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, RevenueID, SummaryCode, ItemID, Quantity, Amount, LocationID) "
                                      "VALUES ('PK01', 'SR', 'CS', 'SUP0001', 2, 90, '35'), ('PK01', 'SR', 'CS', 'SUP0004', 1, 50, '35'), "
                                      "('PK01', 'HS', 'HS', 'HS001', 1, 450, NULL)"));
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, Status) VALUES "
                                      "('T01', 'ABAD', 'LUIS', 'A'), ('T02', 'BAUTISTA', 'ROSA', 'A')"));
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Description, Amount, Status) VALUES "
                                      "('T01', 'ALPHA PROCEDURE', 750.50, 1)"));
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorRate (DoctorID, RateClass, Amount) VALUES ('T02', 'C', 3000)"));
        conn().execute(QStringLiteral("UPDATE BUILD_FILE..TBCOOTHERREVENUE SET RateA = 150, RateB = 150, RateC = 150, RateD = 150, "
                                      "RateE = 150, RateF = 150, RateG = 150, RateH = 150 WHERE OtherSectionID = 'OX' AND OtherRevenueID = 'OX001'"));
        setCounter(1523);
    }
    void TearDown() override
    {
        delete frmCashAssessment::existing();
        m_components.reset();
        DbTest::TearDown();
    }
    void setCounter(int n) { conn().execute(QStringLiteral("UPDATE STATION..tbCLChargeSlip SET AssessNum = ? WHERE StationID = 'CL'"), {n}); }
    frmCashAssessment* open()
    {
        delete frmCashAssessment::existing();
        return open(QStringLiteral("TX0001"));
    }
    // The window handed its patient as the workspace hands it.
    frmCashAssessment* open(const QString& idNum)
    {
        delete frmCashAssessment::existing();
        frmCashAssessment* w = frmCashAssessment::instance();
        w->setPatient({.HospNum = QStringLiteral("T9002"), .IDNum = idNum, .PatientType = idNum.endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I"),
                       .Room = QStringLiteral("205"), .PatientName = QStringLiteral("SANTOS, MARIA"), .Sex = QStringLiteral("F"), .Age = QStringLiteral("40")});
        for (const char* d : {"SR", "HS", "MD", "OX", "OR", "PK"}) (new QTreeWidgetItem(w->lvwDepartments))->setText(0, QString::fromLatin1(d));
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        UiScript::reset();
        UiScript::setActive(true);
        return w;
    }
    // The reading dialog of the next oxygen row: the tank typed and looked up, then `then`.
    static void readTank(const QString& tank, const std::function<void(frmPSIReading*)>& then)
    {
        UiScript::queueDialog(QStringLiteral("frmPSIReading"), [tank, then](QDialog* d) {
            auto* p = static_cast<frmPSIReading*>(d);
            QTest::keyClicks(p->txtTank, tank);
            QTest::keyClick(p->txtTank, Qt::Key_Return);
            then(p);
        });
    }
    // Tank 105 as its last use (by CL001) left it, partly used from `from` down to `left`; the window
    // opened and a row of oxygen read from it, the dialog starting at `left`, down to `typed`.
    void oxygenRowFromTank105(int from, int left, const QString& typed)
    {
        conn().execute(QStringLiteral("DELETE FROM INVENTORY..tbCSROxygen"));
        conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR, UserID) "
                                      "VALUES ('OX001', '105', ?, ?, ?, 'CL001')"),
                       {QDateTime(QDate(2026, 1, 5), QTime(8, 0)), from, left});
        open();
        enter("OX");
        enter("OX001");
        UiScript::queueAnswer(vbYes); // "Is this a PSI Oxygen?"
        readTank(QStringLiteral("105"), [left, typed](frmPSIReading* p) {
            EXPECT_EQ(p->txtInitialReading->text(), QString::number(left));
            QTest::keyClicks(p->txtLastReading, typed);
            p->lblExit[1]->click();
        });
        enter("9");
    }
    void readPSI(const char* initial, const char* last)
    {
        readTank(QStringLiteral("31"), [initial, last](frmPSIReading* p) {
            if (!*initial) return p->lblExit[0]->click();
            QTest::keyClicks(p->txtInitialReading, QString::fromLatin1(initial));
            QTest::keyClicks(p->txtLastReading, QString::fromLatin1(last));
            p->lblExit[1]->click();
        });
    }
    // A validation of a cancellation: user, access code and the reason typed.
    static void queueCancellationAs(const QString& user, const QString& code)
    {
        UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [user, code](QDialog* d) {
            auto* v = static_cast<frmTransaction_UserValidation*>(d);
            v->txtRemarks->setPlainText(QStringLiteral("WRONG ITEM"));
            QTest::keyClicks(v->txtUserID, user);
            QTest::keyClick(v->txtUserID, Qt::Key_Return);
            QTest::keyClicks(v->txtAccessCode, code);
            QTest::keyClick(v->txtAccessCode, Qt::Key_Return);
        });
    }
    // One assessment line of the patient, saved on 1 December 2026 at 9:00 and `minute` minutes.
    void addLine(const char* number, int minute, const char* description, const char* status, const char* receipt = nullptr)
    {
        conn().execute(QStringLiteral("INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, IDNum, TransDate, RevenueID, ItemID, Description, "
                                      "Quantity, Amount, UserID, Status, ORNumber) VALUES (?, 'CASH', 'TX0001', ?, 'HS', 'TST01', ?, 1, 300, 'CL001', ?, ?)"),
                       {number, QDateTime(QDate(2026, 12, 1), QTime(9, minute)), description, status,
                        receipt ? QVariant(QString::fromLatin1(receipt)) : QVariant(QMetaType(QMetaType::QString))});
    }
    std::unique_ptr<ChargingComponents> m_components;
};

// Shift+Tab from the entry box, where the window opens with the keys, goes back round to the
// department codes, which then show where the keys are: a chosen row, which the letters move
// (nothing was chosen, and the letters typed there chose a department unseen).
TEST_F(CashAssessmentTest, ShiftTabFromTheEntryBoxShowsTheKeysOnTheDepartmentCodes)
{
    frmCashAssessment* w = open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(QApplication::focusWidget(), w->txtEntry);
    QTest::keyClick(w->txtEntry, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->lvwDepartments);
    ASSERT_TRUE(w->lvwDepartments->currentItem());
    EXPECT_EQ(w->lvwDepartments->currentItem()->text(0), QStringLiteral("SR"));
    EXPECT_TRUE(w->lvwDepartments->currentItem()->isSelected());
    QTest::keyClick(w->lvwDepartments, Qt::Key_M);
    EXPECT_EQ(w->lvwDepartments->currentItem()->text(0), QStringLiteral("MD"));
    EXPECT_TRUE(w->lvwDepartments->currentItem()->isSelected());
    QTest::keyClick(w->lvwDepartments, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->txtEntry); // and Tab goes back to the entry
}

// The entry box's cell is edged in the highlight while the box holds the keys. Tab on to Save takes
// the edge with the keys (it stayed, and the box looked as if it still held them while Space and
// Enter pressed Save); Shift+Tab brings both back.
TEST_F(CashAssessmentTest, TheEntryBoxsEdgeGoesWithTheKeys)
{
    frmCashAssessment* w = open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(QApplication::focusWidget(), w->txtEntry);
    EntryGrid* g = w->mshflexEntry;
    const QRect cell = g->visualRect(g->currentIndex());
    const auto edge = [&] {
        const QImage shown = g->viewport()->grab(cell).toImage();
        const QRgb highlight = g->palette().color(QPalette::Active, QPalette::Highlight).rgb();
        int pixels = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) pixels += shown.pixel(x, y) == highlight;
        return pixels;
    };
    EXPECT_GT(edge(), 0);
    QTest::keyClick(w->txtEntry, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->Command1[0]);
    EXPECT_EQ(edge(), 0);
    QTest::keyClick(w->Command1[0], Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->txtEntry);
    EXPECT_GT(edge(), 0);
}

TEST_F(CashAssessmentTest, ItemEntryByKind)
{
    const struct {
        const char *dept, *code;
        bool showAmount;
        const char *unit, *location, *message;
        int packageItems;
    } cases[] = {
        {"SR", "100101", true, "4500", "35", "", 0},  // stock item: the in-patient's selling price
        {"MD", "T02", true, "3000", "", "", 0},       // no fee items: the rate of the room's class
        {"MD", "T01", true, "750.5", "", "", 0},      // the fee picked
        {"HS", "TST01", true, "300", "", "", 0},      // service: the class rate
        {"PK", "PK01", true, "300", "", "", 2},       // package: its stocked items wait for the save
        {"HS", "TST09", false, "", "", "Record(s) indicate that the amount of the item is zero! \r\nPlease contact EDP for further assistance.", 0},
        {"ZZ", "", true, "", "", "Department code does not exist! Please refer to the list of department codes.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dept) + " " + c.code);
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsShowAmount = ?"), {c.showAmount ? 1 : 0});
        open();
        if (QString::fromLatin1(c.code) == QLatin1String("T01"))
            UiScript::queueDialog(QStringLiteral("frmDoctorsFee"), [](QDialog* d) {
                auto* picker = static_cast<frmDoctorsFee*>(d);
                picker->mshFlexDoctorsFee->setCurrentCell(1, 1);
                QTest::keyClick(picker->mshFlexDoctorsFee, Qt::Key_Return);
            });
        enter(QString::fromLatin1(c.dept));
        if (*c.code) enter(QString::fromLatin1(c.code));
        EXPECT_EQ(UiScript::lastText(), QString::fromLatin1(c.message));
        EXPECT_EQ(cell(1, 5), QString::fromLatin1(c.unit));
        EXPECT_EQ(cell(1, 6), QString::fromLatin1(c.unit));
        EXPECT_EQ(cell(1, 7), QString::fromLatin1(c.location));
        int items = 0;
        for (int r = 1; r < w()->mshflexPackageItems->Rows(); ++r) items += w()->mshflexPackageItems->TextMatrix(r, 3).isEmpty() ? 0 : 1;
        EXPECT_EQ(items, c.packageItems);
        if (*c.unit) EXPECT_EQ(grid()->Col(), QString::fromLatin1(c.dept) == QLatin1String("MD") ? 4 : 4);
    }
}

// Letters typed for a medicine or supply open the stock list of the department's location narrowed
// to them, through the supplies list as start-up leaves it without listing by generic name: created
// but given no connection of its own.
// Ignore, by its key, leaves the grid as a fresh opening shows it: one empty row with its number,
// and the rows typed next are numbered on from it.
TEST_F(CashAssessmentTest, IgnoreLeavesTheRowsNumberedAsAFreshOpening)
{
    open();
    const QString fresh = cell(1, CashRow::Number);
    ASSERT_EQ(fresh, QStringLiteral("1"));
    for (int line = 0; line < 2; ++line) {
        enter("HS");
        enter(line == 0 ? "TST01" : "HS001");
        enter("1");
    }
    ASSERT_EQ(grid()->Rows(), 4);
    w()->activateWindow(); // in front, as the window a person types in
    ASSERT_TRUE(QTest::qWaitForWindowActive(w()));
    QTest::keyClick(focused(), Qt::Key_I, Qt::AltModifier); // "&Ignore", pressed for a moment as its key presses it
    ASSERT_TRUE(QTest::qWaitFor([] { return grid()->Rows() == 2; }, 2000));
    EXPECT_EQ(cell(1, CashRow::Number), fresh);
    EXPECT_EQ(cell(1, CashRow::Dept), QString());
    EXPECT_EQ(focused(), w()->txtEntry);
    enter("HS");
    enter("TST01");
    enter("1");
    EXPECT_EQ(cell(1, CashRow::Number), fresh);
    EXPECT_EQ(cell(2, CashRow::Number), QStringLiteral("2"));
}

TEST_F(CashAssessmentTest, TypedLettersOpenTheStockListNarrowedToThem)
{
    const UnconnectedSupplyList supplies;
    open();
    (new QTreeWidgetItem(w()->lvwDepartments))->setText(0, QStringLiteral("PH"));
    QStringList listed;
    queueStockListPick(QStringLiteral("20101"), listed);
    enter("PH");
    enter("PARA");
    EXPECT_EQ(listed, QStringList({"20101"}));
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
    EXPECT_EQ(cell(1, CashRow::ItemCode), "20101");
    EXPECT_EQ(cell(1, CashRow::UnitPrice), "4.5");
}

TEST_F(CashAssessmentTest, QuantitiesStatAndPSIAmounts)
{
    const struct {
        const char *dept, *code, *qty;
        bool stat;
        int statAnswer; // 0: not asked
        int psiAnswer;  // 0: not asked
        const char *initial, *last;
        int computation;
        const char *wantQty, *wantAmount, *mark, *message;
    } cases[] = {
        {"HS", "TST01", "2", true, vbYes, 0, "", "", 0, "2", "780", "", ""},  // (P + P x 0.3) x Q
        {"HS", "TST01", "2", true, vbNo, 0, "", "", 0, "2", "600", "", ""},
        {"HS", "TST01", "02", false, 0, 0, "", "", 0, "02", "600", "", ""},
        {"HS", "TST01", "0", false, 0, 0, "", "", 0, "1", "300", "", "Quantity should be greater than Zero(0)!"},
        {"HS", "TST01", "1.5", false, 0, 0, "", "", 0, "1", "300", "", "You are only allowed to enter whole number for quantity."},
        {"SR", "100101", "11", false, 0, 0, "", "", 0, "", "4500", "", "Stock is not enough for the quantity entered. Remaining stock is: 10"},
        {"OX", "OX001", "9", false, 0, vbYes, "2000", "1750", 0, "250", "375", "1", ""},   // per 100 PSI
        {"OX", "OX001", "9", false, 0, vbYes, "2000", "1960", 0, "40", "150", "1", ""},    // under 100 PSI: one price
        {"OX", "OX001", "9", false, 0, vbYes, "2000", "1750", 1, "250", "37500", "1", ""}, // per PSI
        {"OX", "OX001", "9", true, vbYes, vbYes, "2000", "1750", 0, "250", "487.5", "1", ""}, // the stat surcharges the PSI amount
        {"OX", "OX001", "9", false, 0, vbYes, "", "", 0, "1", "150", "0", ""},             // left without readings
        {"OX", "OX001", "3", false, 0, vbNo, "", "", 0, "3", "450", "0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dept) + " " + c.qty + " " + c.initial);
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET isstat = ?, PSIOxygenComputationType = ?"),
                       {c.stat ? -1 : 0, c.computation});
        open();
        enter(QString::fromLatin1(c.dept));
        enter(QString::fromLatin1(c.code));
        ASSERT_EQ(grid()->Col(), 4);
        UiScript::reset();
        UiScript::setActive(true);
        if (c.psiAnswer) UiScript::queueAnswer(c.psiAnswer);
        if (c.psiAnswer == vbYes) readPSI(c.initial, c.last);
        if (c.statAnswer) UiScript::queueAnswer(c.statAnswer);
        enter(QString::fromLatin1(c.qty));
        QStringList asked;
        for (const ShownMessage& m : UiScript::shown()) asked << m.text;
        EXPECT_EQ(asked.contains(QStringLiteral("Is it Stat/Holiday?")), c.statAnswer != 0);
        EXPECT_EQ(asked.contains(QStringLiteral("Is this a PSI Oxygen?")), c.psiAnswer != 0);
        if (*c.message) EXPECT_EQ(UiScript::lastText(), QString::fromLatin1(c.message));
        EXPECT_EQ(cell(1, 4), QString::fromLatin1(c.wantQty));
        EXPECT_EQ(cell(1, 6), QString::fromLatin1(c.wantAmount));
        EXPECT_EQ(cell(1, 11), QString::fromLatin1(c.mark));
        if (QString::fromLatin1(c.mark) == QLatin1String("1")) EXPECT_EQ(cell(1, 14), QStringLiteral("31"));
    }
}

// A refused quantity gives the box back over the quantity it had, with the focus, so the next
// keys retype it: a focus fallen through to the buttons made the nurse's next Enter a save.
TEST_F(CashAssessmentTest, ARefusedQuantityKeepsTheKeysInItsCell)
{
    const RefusedQuantity cases[] = {
        {"HS", "TST01", "0", "Quantity should be greater than Zero(0)!"},
        {"HS", "TST01", "1.5", "You are only allowed to enter whole number for quantity."},
        {"OX", "OX001", "0", "Quantity should be greater than Zero(0)!"}, // not read in PSI (the question's default)
    };
    for (const RefusedQuantity& c : cases) {
        open();
        retypeRefusedQuantity(c, CashRow::Qty);
    }
}

// A No to "This will remove ..." puts the old department back and gives the box back over it, with
// the focus: the box hidden let the focus fall through to the buttons, where the next Enter saved.
TEST_F(CashAssessmentTest, ANoToRemovingTheItemKeepsTheKeysInTheDepartmentCell)
{
    open();
    refuseRemovingTheItem({"HS", "TST01", "1"}, QStringLiteral("SR"), QStringLiteral("TEST PROCEDURE"), CashRow::Dept, CashRow::ItemCode);
}

// A service list left without a choice says so as a list with nothing in it does.
TEST_F(CashAssessmentTest, NoServiceChosenIsToldWhetherTheListWasShownOrNot)
{
    const struct {
        const char* typed;
        bool listShown;
    } cases[] = {{"TST", true}, {"NOSUCH", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        open();
        enter("HS");
        if (c.listShown)
            UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [](QDialog* d) {
                QTest::mouseClick(static_cast<frmCodeSearchList*>(d)->cmdCancel, Qt::LeftButton);
            });
        enter(QString::fromLatin1(c.typed));
        EXPECT_EQ(UiScript::dialogsRun().count(QStringLiteral("frmCodeSearchList")), c.listShown ? 1 : 0);
        ASSERT_FALSE(UiScript::shown().isEmpty());
        EXPECT_EQ(UiScript::lastText(), "Sorry, no items built yet for this revenue.");
        EXPECT_EQ(LastShown().title, "Notification");
        EXPECT_TRUE(cell(1, CashRow::ItemCode).isEmpty());
    }
}

// Gauge readings pasted as a log writes them ("2,000", "1,845") price the oxygen by the 155 PSI they
// mean, 150 per 100 PSI: 232.50, not one unit price for 1 PSI; the row keeps the readings whole.
TEST_F(CashAssessmentTest, PastedReadingsChargeTheOxygenTheyMean)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET isstat = 0, PSIOxygenComputationType = 0"));
    open();
    enter("OX");
    enter("OX001");
    UiScript::queueAnswer(vbYes); // "Is this a PSI Oxygen?"
    readTank(QStringLiteral("31"), [](frmPSIReading* p) {
        pasteInto(p->txtInitialReading, QStringLiteral("2,000"));
        pasteInto(p->txtLastReading, QStringLiteral("1,845"));
        QTest::keyClick(p->txtLastReading, Qt::Key_Return);
        EXPECT_EQ(p->lblConsumed->text(), QStringLiteral("155"));
        p->lblExit[1]->click();
    });
    enter("9");
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmPSIReading")});
    EXPECT_EQ((QStringList{cell(1, 4), cell(1, 6), cell(1, 12), cell(1, 13)}),
              (QStringList{QStringLiteral("155"), QStringLiteral("232.5"), QStringLiteral("2000"), QStringLiteral("1845")}));
}

// The consumed pressure becomes the row's quantity: a reading beyond what the quantity holds is
// refused in the dialog, and the row left by Exit is charged, saved and printed at one unit price.
TEST_F(CashAssessmentTest, AReadingBeyondWhatTheQuantityHoldsNeverReachesTheLine)
{
    open();
    enter("OX");
    enter("OX001");
    UiScript::queueAnswer(vbYes); // "Is this a PSI Oxygen?"
    bool refusedOpen = false;
    UiScript::queueDialog(QStringLiteral("frmPSIReading"), [&refusedOpen](QDialog* d) {
        auto* p = static_cast<frmPSIReading*>(d);
        QTest::keyClicks(p->txtTank, QStringLiteral("31"));
        QTest::keyClick(p->txtTank, Qt::Key_Return);
        QTest::keyClicks(p->txtInitialReading, QStringLiteral("999999999"));
        QTest::keyClicks(p->txtLastReading, QStringLiteral("0"));
        p->lblExit[1]->click();
        refusedOpen = p->isVisible();
        p->lblExit[0]->click();
    });
    enter("9");
    EXPECT_TRUE(refusedOpen);
    EXPECT_TRUE(UiScript::texts().contains(QStringLiteral("INVALID Initial Reading! It should not be greater than 32767")))
        << UiScript::texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cell(1, CashRow::Qty), "1");
    EXPECT_EQ(cell(1, CashRow::Amount), "150");
    ReportLog::clear();
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w()->Command1[0]->click();
    ExpectSavedAndPrinted(conn(), "150", QStringLiteral("150.00"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbCSROxygen WHERE InitialR > 32767")), 0);
}

// Each amount is rounded to the centavo where it is computed, half away from zero: the grid shows
// it, the assessment line and the slip's line keep it, and the slip prints it.
TEST_F(CashAssessmentTest, AmountsAreWholeCentavosFromTheGridToTheSlip)
{
    const struct {
        const char *dept, *code, *price, *qty;
        bool stat;
        const char *initial, *last; // a PSI reading ("" none)
        int computation;
        const char *grid, *printed;
    } cases[] = {
        {"HS", "TST01", "10.15", "3", true, "", "", 0, "39.59", "39.59"},   // (P + P x 0.3) x Q = 39.585
        {"HS", "TST01", "10.10", "3", true, "", "", 0, "39.39", "39.39"},
        {"HS", "TST01", "0.05", "1", true, "", "", 0, "0.07", "0.07"},      // 0.065
        {"HS", "TST01", "33.335", "1", false, "", "", 0, "33.34", "33.34"}, // a rate kept with more decimals
        {"OX", "OX001", "33.33", "9", false, "2000", "1850", 0, "50", "50.00"}, // 150 PSI: 49.995
        {"OX", "OX001", "33.33", "9", true, "2000", "1850", 0, "65", "65.00"},  // its 30 % on the 50.00 shown
        {"OX", "OX001", "0.01", "9", false, "2000", "1750", 1, "2.5", "2.50"},  // per PSI
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dept) + " " + c.price + " x " + c.qty + (c.stat ? " stat" : ""));
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET isstat = ?, PSIOxygenComputationType = ?"),
                       {c.stat ? -1 : 0, c.computation});
        conn().execute(QStringLiteral("UPDATE BUILD_FILE..TBCOOTHERREVENUE SET RateC = ? WHERE OtherRevenueID = ?"),
                       {QString::fromLatin1(c.price).toDouble(), QString::fromLatin1(c.code)});
        conn().execute(QStringLiteral("DELETE FROM INVENTORY..tbCSROxygen")); // each reading starts afresh on tank 31
        open();
        enter(QString::fromLatin1(c.dept));
        enter(QString::fromLatin1(c.code));
        if (*c.initial) {
            UiScript::queueAnswer(vbYes);
            readPSI(c.initial, c.last);
        }
        if (c.stat) UiScript::queueAnswer(vbYes);
        enter(QString::fromLatin1(c.qty));
        EXPECT_EQ(cell(1, 6).toStdString(), c.grid);
        ReportLog::clear();
        queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
        w()->Command1[0]->click();
        ExpectSavedAndPrinted(conn(), c.grid, QString::fromLatin1(c.printed));
    }
    // a typed fee is charged to the centavo
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET isstat = 0"));
    open();
    enter("MD");
    enter("T02");
    enter("1");
    ASSERT_EQ(grid()->Col(), 5);
    enter("3000.005");
    EXPECT_EQ(cell(1, 5).toStdString(), "3000.01");
    EXPECT_EQ(cell(1, 6).toStdString(), "3000.01");
    ReportLog::clear();
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w()->Command1[0]->click();
    ExpectSavedAndPrinted(conn(), "3000.01", QStringLiteral("3,000.01"));
}

// A doctor another program stored a second time ('t02 ' beside T02, the rule of one row per doctor
// lost): the code typed whole lists its two rows, marked; the one chosen is refused at once in the
// words the save's refusal has, no fee asked and the line left empty, where the line was taken
// and refused only at Save.
TEST_F(CashAssessmentTest, ADoctorTwoRowsHoldIsRefusedAtTheChoiceInTheSavesWords)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET isstat = 0"));
    LoseOneRowRule(conn(), QStringLiteral("build_file"), QStringLiteral("ux_tbCoDoctor_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, Status) VALUES ('t02 ', 'OTHER', 'PROGRAM', 'A')"));
    for (int chosen : {0, 1}) {
        SCOPED_TRACE(chosen);
        open();
        enter("MD");
        QStringList names;
        queueCodeListChoice(chosen, names);
        enter("T02");
        ASSERT_EQ(names.size(), 2);
        for (const QString& n : names) EXPECT_TRUE(n.endsWith(QStringLiteral(" (2 rows)"))) << n.toStdString();
        const QString texts = UiScript::texts().join(QStringLiteral(" | "));
        EXPECT_TRUE(texts.contains(QStringLiteral("The database holds 2 rows for T02 in BUILD_FILE..tbCoDoctor"))) << texts.toStdString();
        EXPECT_FALSE(UiScript::dialogsRun().contains(QStringLiteral("frmDoctorsFee")));
        EXPECT_TRUE(cell(1, 2).trimmed().isEmpty()) << cell(1, 2).toStdString();
        EXPECT_TRUE(cell(1, 3).trimmed().isEmpty()) << cell(1, 3).toStdString();
        EXPECT_NE(grid()->Col(), 5);
    }
}

// The doctor's code stored a second time by another program after the line was taken ('t02 '
// beside T02, the rule of one row per doctor lost): the save reads the line's name by the doctor's
// code inside its transaction and refuses the two rows in words, on either engine, storing nothing
// of the assessment.
TEST_F(CashAssessmentTest, ALineOfADoctorTwoRowsHoldIsRefusedInWords)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET isstat = 0"));
    LoseOneRowRule(conn(), QStringLiteral("build_file"), QStringLiteral("ux_tbCoDoctor_OneRow"));
    const int assessed = count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment"));
    open();
    enter("MD");
    enter("T02");
    enter("1");
    ASSERT_EQ(grid()->Col(), 5);
    enter("3000");
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, Status) VALUES ('t02 ', 'OTHER', 'PROGRAM', 'A')"));
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w()->Command1[0]->click();
    const QString texts = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(texts.contains(QStringLiteral("The database holds 2 rows for T02 in BUILD_FILE..tbCoDoctor"))) << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("more than one row"))) << texts.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment")), assessed);
}

// Tank 105 stands at 345 PSI. Workstation 1 reads it for this patient and types 200 (145 PSI);
// workstation 2 reads it for another admission and charges it down to 0 (345 PSI), committed
// before workstation 1 saves or at the same moment (or another program stores such a reading under
// the tank number padded). Workstation 1's save is refused in words, with nothing of it stored: the
// tank is charged 345 PSI in all, not 490.
TEST_F(CashAssessmentTest, TwoUsesOfOneTankFromTheSameReadingAreNotBothCharged)
{
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID) VALUES ('TX0002', 'T9002', '206')"));
    const QString uses = QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbCSROxygen WHERE ItemID = 'OX001' AND TankNum = '105'");
    // workstation 2: the same tank read and charged for TX0002
    const auto chargeTheTank = [](Connection& c) {
        AssessmentRow row;
        row.dept = QStringLiteral("OX");
        row.itemCode = QStringLiteral("OX001");
        row.quantity = QStringLiteral("345");
        row.amount = Money::fromText(QStringLiteral("517.5"));
        row.readInPSI = true;
        row.initialReading = 345;
        row.lastReading = 0;
        row.tankNumber = QStringLiteral("105");
        row.tankRead = ReadTank(c, QStringLiteral("OX001"), QStringLiteral("105")).read;
        AssessmentSaveInput in;
        in.hospNum = QStringLiteral("T9002");
        in.idNum = QStringLiteral("TX0002");
        in.patientName = QStringLiteral("SANTOS, MARIA");
        in.userId = in.employeeCode = QStringLiteral("CL003");
        in.counterStation = QStringLiteral("CL");
        in.rows = {row};
        SaveAssessmentRows(c, in);
    };
    for (const When when : {When::Before, When::SameMoment, When::Respelled}) {
        SCOPED_TRACE(when == When::Before ? "committed before the save" : when == When::SameMoment ? "committed at the same moment"
                                                                                                   : "stored under '105 '");
        conn().execute(QStringLiteral("DELETE FROM INVENTORY..tbCSROxygen"));
        conn().execute(QStringLiteral("DELETE FROM STATION..tbCLAssessment"));
        oxygenRowFromTank105(500, 345, QStringLiteral("200"));
        ASSERT_EQ(cell(1, CashRow::Qty), "145");
        UiScript::reset();
        UiScript::setActive(true);
        queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
        auto other = TestDatabase::openAnother();
        if (when == When::Before) {
            chargeTheTank(*other);
            w()->Command1[0]->click();
        } else if (when == When::Respelled) {
            other->execute(QStringLiteral("INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR, UserID) "
                                          "VALUES ('ox001', '105 ', ?, 345, 0, 'CL003')"),
                           {other->serverDateTime()});
            w()->Command1[0]->click();
        } else {
            other->beginTrans();
            chargeTheTank(*other);
            CommitOnceWaitedFor(*other, conn(), [&] { w()->Command1[0]->click(); });
        }
        const QStringList said = UiScript::texts();
        ASSERT_FALSE(said.isEmpty());
        EXPECT_TRUE(said.last().startsWith(QStringLiteral("Oxygen tank 105 was read by CL003 on "))) << said.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(said.last().endsWith(QStringLiteral(" at another workstation after you read it. Nothing was saved: please read the tank again.")))
            << said.last().toStdString();
        EXPECT_EQ(LastShown().title, QStringLiteral("Notification"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE IDNum = 'TX0001'")), 0);
        EXPECT_EQ(count(uses), 2); // the use read, and workstation 2's
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbCSROxygen WHERE TankNum = '105' AND InitialR = 345 AND LastR = 0")), 1);
        EXPECT_EQ(cell(1, CashRow::ItemCode), "OX001"); // the row stays on screen
        EXPECT_FALSE(conn().inTransaction());
    }
}

// Tank 105 stands at 1750 PSI, left partly full by its last use. The supply room's program records
// a use of it from 1750 to 1500 (its item and tank spelled its own way) at the moment this window
// saves one from 1750 to 1600: written, not yet committed, when the save checks the tank. The
// database keeps one use per tank reading: the save waits for the other's and is refused in the
// tank's words, naming who; 250 PSI is charged, not 400.
TEST_F(CashAssessmentTest, AUseOfTheTankAnotherProgramRecordsAtTheSameMomentIsNotChargedTwice)
{
    oxygenRowFromTank105(2000, 1750, QStringLiteral("1600"));
    ASSERT_EQ(cell(1, CashRow::Qty), "150");
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    other->execute(QStringLiteral("INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR, UserID) "
                                  "VALUES ('ox001', ' 105', GETDATE(), 1750, 1500, 'CSR01')"));
    UiScript::reset();
    UiScript::setActive(true);
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    CommitOnceWaitedFor(*other, conn(), [&] { w()->Command1[0]->click(); });
    ASSERT_FALSE(HasFailure());
    const QString said = UiScript::lastText();
    EXPECT_TRUE(said.startsWith(QStringLiteral("Oxygen tank 105 was read by CSR01 on "))) << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral(" at another workstation after you read it. Nothing was saved: please read the tank again.")))
        << said.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE IDNum = 'TX0001'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbCSROxygen WHERE InitialR = 1750")), 1); // the other's
    EXPECT_EQ(cell(1, CashRow::ItemCode), "OX001"); // the row stays on screen
    EXPECT_FALSE(conn().inTransaction());
}

TEST_F(CashAssessmentTest, SaveWritesTheRowsUnderOneNumberAndShowsTheSlip)
{
    open();
    enter("HS");
    enter("TST01");
    enter("2");
    enter("PK");
    enter("PK01");
    enter("1");
    ASSERT_EQ(grid()->Rows(), 4) << UiScript::lastText().toStdString() << " " << cell(2, 1).toStdString() << cell(2, 2).toStdString()
                                 << " " << cell(2, 4).toStdString() << " " << cell(2, 5).toStdString();
    // F3 on the package row takes its stock items with it
    grid()->MoveTo(2, 1);
    QTest::keyClick(w()->txtEntry, Qt::Key_F3);
    EXPECT_TRUE(w()->mshflexPackageItems->TextMatrix(1, 3).isEmpty());
    enter("PK");
    enter("PK01");
    enter("1");
    UiScript::reset();
    UiScript::setActive(true);
    ReportLog::clear();
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w()->Command1[0]->click();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE IDNum = 'TX0001' AND AssessNum = 'CL1523' "
                                   "AND UserID = 'CL002' AND Status = 'PENDING'")),
              2)
        << UiScript::lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessPackageItems WHERE AssessNum = 'CL1523'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessPrint WHERE AssessNum = 'CL1523'")), 2);
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Important Message"));
    ASSERT_FALSE(ReportLog::calls().isEmpty());
    const ReportCall& slip = LastReportCall();
    EXPECT_EQ(slip.fileName().toLower(), QStringLiteral("assessment_slip_blankform.rpt"));
    EXPECT_EQ(slip.caption, QStringLiteral("Print Assessment Slip"));
    ASSERT_EQ(slip.params.size(), 17);
    EXPECT_EQ(slip.params[0].toString(), QStringLiteral("CL1523"));
    EXPECT_EQ(slip.params[3].toString(), QStringLiteral("40 / F"));
    EXPECT_EQ(slip.params[13].toString(), QStringLiteral("(CL002) REYES, JOSE LUNA"));
    EXPECT_EQ(slip.params[15].toString(), QStringLiteral("ORIGINAL COPY"));
    EXPECT_TRUE(slip.text.contains(QStringLiteral("TEST PACKAGE")));
    // a new assessment starts: one empty row, the list showing the saved lines, the package grid empty
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_TRUE(w()->mshflexPackageItems->TextMatrix(1, 3).isEmpty());
    EXPECT_EQ(w()->MSHFlexList->Rows(), 3);
}

// "View Package": the picker's rows land at the window's price class, each its unit price times its
// quantity, and what they add up to, and what the save assesses, is the gross the picker showed.
TEST_F(CashAssessmentTest, APackageFromThePickerAddsUpToTheGrossItShows)
{
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOPDClass (OPDClassID, Description, RateType) VALUES ('Q', 'TEST CASH', 'A')"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..TBOUTPATIENT (IDNum, HospNum, OPDClass) VALUES ('TX0002B', 'T9002', 'Q')"));
    const struct {
        const char *idNum, *gross, *lidocaine, *total;
    } cases[] = {
        {"TX0001", "Gross: 5,671.00", "2 85.5 171", "5,671.00"},
        {"TX0002B", "Gross: 5,156.00", "2 78 156", "5,156.00"}, // a cash out-patient: out-patient prices
    };
    int assessment = 1523;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idNum);
        open(QString::fromLatin1(c.idNum));
        QString gross;
        UiScript::queueDialog(QStringLiteral("frmListPackage"), [&gross](QDialog* d) {
            auto* p = static_cast<frmListPackage*>(d);
            for (int r = 1; r < p->mshflexPackage->Rows(); ++r)
                if (p->mshflexPackage->TextMatrix(r, 1) == QLatin1String("PKG-CAG")) p->mshflexPackage_Click(r);
            gross = p->lblInfo[2]->text();
            p->cmdOption_Click(1);
        });
        w()->Command1[5]->click();
        EXPECT_EQ(gross, c.gross);
        Money landed;
        QString lidocaine;
        for (int r = 1; r < grid()->Rows(); ++r) {
            if (cell(r, CashRow::PackageCode) != QLatin1String("PKG-CAG")) continue;
            landed += Money::fromText(cell(r, CashRow::Amount));
            if (cell(r, CashRow::ItemCode) == QLatin1String("MED0401"))
                lidocaine = cell(r, CashRow::Qty) + ' ' + cell(r, CashRow::UnitPrice) + ' ' + cell(r, CashRow::Amount);
        }
        EXPECT_EQ(lidocaine, c.lidocaine);
        EXPECT_EQ(landed.text(), c.total);

        UiScript::reset();
        UiScript::setActive(true);
        queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
        w()->Command1[0]->click();
        const QString number = QStringLiteral("CL%1").arg(assessment++);
        const Recordset saved = conn().query(QStringLiteral("SELECT Amount FROM STATION..tbCLAssessment WHERE AssessNum = ?"), {number});
        ASSERT_EQ(saved.recordCount(), 4) << UiScript::lastText().toStdString();
        Money assessed;
        for (int r = 0; r < saved.recordCount(); ++r) assessed += Money::fromStored(saved.valueAt(r, 0));
        EXPECT_EQ(assessed.text(), c.total);
    }
    delete frmListPackage::instance();
}

// A package accepted by keys fills the grid to its end: the box stands over a new empty row after
// its items, with the focus, so that the next line typed is a line of its own (over the package's
// last item, a department typed asked to remove it).
TEST_F(CashAssessmentTest, AfterAPackageIsAcceptedTheBoxStandsOverANewEmptyRow)
{
    open();
    UiScript::queueDialog(QStringLiteral("frmListPackage"), [](QDialog* d) {
        auto* p = static_cast<frmListPackage*>(d);
        for (int r = 1; r < p->mshflexPackage->Rows(); ++r)
            if (p->mshflexPackage->TextMatrix(r, 1) == QLatin1String("PKG-CAG")) p->mshflexPackage_Click(r);
        p->cmdOption[1]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p->cmdOption[1], Qt::Key_Space); // "Accept "
    });
    ASSERT_EQ(focused(), w()->txtEntry);
    ASSERT_TRUE(tabTo(w()->Command1[5])); // "View Package"
    QTest::keyClick(w()->Command1[5], Qt::Key_Space);
    ASSERT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmListPackage")});
    const int rows = grid()->Rows();
    int items = 0;
    for (int r = 1; r < rows; ++r) items += cell(r, CashRow::PackageCode) == QLatin1String("PKG-CAG");
    ASSERT_EQ(items, rows - 2) << "the package's items, then one row";
    EXPECT_TRUE(cell(rows - 1, CashRow::Dept).isEmpty());
    EXPECT_EQ(cell(rows - 1, CashRow::Number), QString::number(rows - 1));
    EXPECT_EQ((QList<int>{grid()->Row(), grid()->Col()}), (QList<int>{rows - 1, CashRow::Dept}));
    EXPECT_EQ(focused(), w()->txtEntry);
    EXPECT_TRUE(w()->txtEntry->isVisible());
    UiScript::reset();
    typeAtFocus(QStringLiteral("HS"));
    typeAtFocus(QStringLiteral("TST01"));
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cell(rows - 1, CashRow::ItemCode), QStringLiteral("TST01"));
    int kept = 0;
    for (int r = 1; r < grid()->Rows(); ++r) kept += cell(r, CashRow::PackageCode) == QLatin1String("PKG-CAG");
    EXPECT_EQ(kept, items);
    delete frmListPackage::instance();
}

// The package window by keys alone: it opens with the keys on the first package, marked; the arrows
// move, Enter chooses the package as a click does, Tab goes on to its items (Space takes one out, as
// a click), then Accept and Exit; Space on Accept lands the package. Escape closes it, landing nothing.
TEST_F(CashAssessmentTest, ThePackageWindowWorksByKeysAlone)
{
    open();
    struct Seen {
        bool openedMarked = false;
        QString chosen;
        QStringList stops;
        QString itemState;
    } seen;
    const auto run = [&](const std::function<void(frmListPackage*)>& keys) {
        UiScript::queueDialog(QStringLiteral("frmListPackage"), [keys](QDialog* d) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            keys(static_cast<frmListPackage*>(d));
        });
        w()->activateWindow(); // as the window manager gives it back when the picker closes
        ASSERT_TRUE(QTest::qWaitForWindowActive(w()));
        ASSERT_TRUE(tabTo(w()->Command1[5])); // "View Package"
        QTest::keyClick(w()->Command1[5], Qt::Key_Space);
    };
    run([&seen](frmListPackage* p) {
        FlexGrid* packages = p->mshflexPackage;
        ASSERT_EQ(QApplication::focusWidget(), packages);
        ASSERT_EQ(packages->currentRow(), 1);
        seen.openedMarked = FocusMarkPixels(packages, 1) > 0;
        int row = 1;
        while (packages->TextMatrix(row, 1) != QLatin1String("PKG-CAG") && row < packages->Rows() - 1) {
            QTest::keyClick(packages, Qt::Key_Down);
            ASSERT_EQ(packages->currentRow(), ++row);
        }
        QTest::keyClick(packages, Qt::Key_Return);
        seen.chosen = p->lblInfo[1]->text();
        QList<QWidget*> passed;
        ASSERT_TRUE(tabTo(p->cmdOption[0], &passed)); // "Exit"
        for (QWidget* at : passed) seen.stops << at->objectName() + (qobject_cast<QPushButton*>(at) ? static_cast<QPushButton*>(at)->text() : QString());
        // back to the items: Space takes the first out, as a click does
        ASSERT_TRUE(tabTo(p->mshflexPackageItems, nullptr, true));
        QTest::keyClick(p->mshflexPackageItems, Qt::Key_Space);
        seen.itemState = p->Items().first().state.trimmed();
        QTest::keyClick(p->mshflexPackageItems, Qt::Key_Space); // and in again
        ASSERT_TRUE(tabTo(p->cmdOption[1]));
        QTest::keyClick(p->cmdOption[1], Qt::Key_Space); // "Accept "
    });
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(seen.openedMarked) << "no focus shown on the first package";
    EXPECT_EQ(seen.chosen, QStringLiteral("CORONARY ANGIOGRAM PACKAGE"));
    EXPECT_EQ(seen.stops, (QStringList{QStringLiteral("mshflexPackage"), QStringLiteral("mshflexPackageItems"), QStringLiteral("Accept ")}));
    EXPECT_EQ(seen.itemState, QStringLiteral("2"));
    int landed = 0;
    for (int r = 1; r < grid()->Rows(); ++r) landed += cell(r, CashRow::PackageCode) == QLatin1String("PKG-CAG");
    EXPECT_GT(landed, 0);

    // Escape: closed, nothing more lands
    const int rows = grid()->Rows();
    bool closed = false;
    run([&closed](frmListPackage* p) {
        QTest::keyClick(p->mshflexPackage, Qt::Key_Down);
        QTest::keyClick(p->mshflexPackage, Qt::Key_Return);
        QTest::keyClick(p->mshflexPackage, Qt::Key_Escape);
        closed = !p->isVisible();
        if (!closed) p->close();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(grid()->Rows(), rows);
    delete frmListPackage::instance();
}

TEST_F(CashAssessmentTest, AFailedSaveLeavesNothingAndKeepsTheRows)
{
    open();
    enter("HS");
    enter("TST01");
    enter("1");
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    {
        TableOutOfReach gone(conn(), QStringLiteral("STATION..tbCLAssessment"));
        w()->Command1[0]->click();
    }
    EXPECT_EQ(LastShown().title, QStringLiteral("Notification"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLChargeSlip WHERE AssessNum = 1523")), 1);
    EXPECT_EQ(cell(1, 2), QStringLiteral("TST01"));
    // a station without a counter row is told so
    conn().execute(QStringLiteral("DELETE FROM STATION..tbCLChargeSlip WHERE StationID = 'CL'"));
    UiScript::reset();
    UiScript::setActive(true);
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w()->Command1[0]->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("No assessment sequence number set for Station CL."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE IDNum = 'TX0001'")), 0);
    // a blank grid takes nothing
    open();
    w()->Command1[0]->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Can't save a blank charge! Please enter a charge first."));
}

// The assessment's commit is made and its answer lost (the server ends the session under the
// COMMIT): the program asks the database and says it was kept under its number, the list shows the
// line and the entry is emptied; Save again assesses nothing twice.
TEST_F(CashAssessmentTest, AnAssessmentWhoseCommitAnswerWasLostIsToldKeptListedAndNotSavedAgain)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    const QString lines = QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE IDNum = 'TX0001'");
    open();
    enter("HS");
    enter("TST01");
    enter("1");
    SaveWhileTheAnswerIsLost(conn(), w()->Command1[0]);
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: saved as assessment CL1523; its slip was not printed: choose its line in the list and Reprint it."));
    EXPECT_EQ(count(lines), 1);
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_TRUE(cell(1, 2).isEmpty());
    EXPECT_EQ(w()->MSHFlexList->Rows(), 2);

    UiScript::reset();
    UiScript::setActive(true);
    w()->Command1[0]->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Can't save a blank charge! Please enter a charge first."));
    EXPECT_EQ(count(lines), 1);
}

TEST_F(CashAssessmentTest, ReprintAndRevokeRefusals)
{
    addLine("CL0001", 0, "PENDING ONE", "PENDING");
    addLine("CL0002", 1, "PAID ONE", "PAID", "OR4455");
    addLine("CL0003", 2, "REVOKED ONE", "REVOKED");
    const struct {
        int row;
        bool revoke;
        const char* user; // "" : no validation expected
        const char* message;
    } cases[] = {
        {2, true, "", "Can't revoke this assessment! It is already been PROCESSED by the CASHIER."},
        {3, true, "", "Can't revoke this assessment! It is already been REVOKED."},
        {3, false, "", "You can't print this assessment. This assessment is already REVOKED."},
        {1, true, "CL003", "Sorry, you don't have access right to revoke assessments!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message));
        open();
        ASSERT_EQ(w()->MSHFlexList->Rows(), 4);
        w()->MSHFlexList->setCurrentCell(c.row, 1);
        w()->MSHFlexList_Click();
        UiScript::queueAnswer(vbYes);
        if (*c.user) queueCancellationAs(QString::fromLatin1(c.user), QStringLiteral("CATH3"));
        UiScript::queueAnswer(vbNo); // a refused validation is not tried again
        if (c.revoke) w()->MSHFlexList_DblClick();
        else w()->cmdOption[0]->click();
        EXPECT_EQ(UiScript::lastText(), QString::fromLatin1(c.message));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE Status = 'REVOKED'")), 1);
    }
    // a paid row offers the credit memo instead of the revocation
    open();
    w()->MSHFlexList->setCurrentCell(2, 1);
    w()->MSHFlexList_Click();
    EXPECT_FALSE(w()->cmdOption[1]->isVisible());
    EXPECT_TRUE(w()->cmdCashCM->isVisible());
    // ... which opens for the receipt of the chosen line
    QString receipt;
    UiScript::queueDialog(QStringLiteral("frmCashCM"), [&receipt](QDialog* d) {
        receipt = static_cast<frmCashCM*>(d)->ORNumber;
        d->reject();
    });
    w()->cmdCashCM->click();
    EXPECT_EQ(receipt, QStringLiteral("OR4455"));
    // the pending one is revoked by a user with the right, and the list shows it
    w()->MSHFlexList->setCurrentCell(1, 1);
    UiScript::queueAnswer(vbYes);
    queueCancellationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->MSHFlexList_DblClick();
    EXPECT_EQ(w()->MSHFlexList->TextMatrix(1, 11), QStringLiteral("REVOKED"));
    EXPECT_FALSE(w()->cmdOption[1]->isEnabled());
    // a reprint of a pending or paid one shows the slip
    ReportLog::clear();
    w()->MSHFlexList->setCurrentCell(2, 1);
    w()->MSHFlexList_Click(); // chosen anew: the list read again waits for a choice
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->cmdOption[0]->click();
    ASSERT_FALSE(ReportLog::calls().isEmpty());
    EXPECT_EQ(LastReportCall().caption, QStringLiteral("Reprint Assessment Slip"));
    EXPECT_EQ(ItemAt(LastReportCall().params, 15).toString(), QStringLiteral("REPRINTED COPY"));
    EXPECT_EQ(ItemAt(LastReportCall().params, 8).toString(), QStringLiteral("12/01/2026 09:01:00 AM"));
}


// The list's note: "Use the Arrow Keys to choose and then press the Enter Key or Double Click the
// Assessment": a line chosen by the arrows, marked while the list has the focus; Enter or Space
// sets the buttons as a click does (a paid line: its credit memo), and Revoke acts on that line;
// Enter on the line chosen asks its revocation, as the double-click does.
TEST_F(CashAssessmentTest, ALineChosenByKeysIsRevokedByKeys)
{
    addLine("CL0001", 0, "PENDING ONE", "PENDING");
    addLine("CL0002", 1, "PAID ONE", "PAID", "OR4455");
    addLine("CL0003", 2, "PENDING TWO", "PENDING");
    open();
    ASSERT_EQ(focused(), w()->txtEntry);
    ASSERT_TRUE(tabTo(w()->MSHFlexList));
    FlexGrid* list = w()->MSHFlexList;
    ASSERT_EQ(list->TextMatrix(3, 11), QStringLiteral("PENDING"));
    QTest::keyClick(list, Qt::Key_Down); // the first line: none is chosen as the list opens
    QTest::keyClick(list, Qt::Key_Down);
    ExpectCurrentRowMarkedWhileFocused(list);
    ASSERT_EQ(list->currentRow(), 2);
    QTest::keyClick(list, Qt::Key_Return); // the paid line: its credit memo, no revocation
    EXPECT_TRUE(w()->cmdCashCM->isEnabled());
    EXPECT_FALSE(w()->cmdOption[1]->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    // Enter chooses the line; Enter again asks as the double-click does; No keeps it
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(UiScript::shown().isEmpty());
    UiScript::queueAnswer(vbNo);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Are you sure you want to revoke PENDING TWO?"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE Status = 'REVOKED'")), 0);
    UiScript::reset();
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(w()->cmdOption[0]->isEnabled());
    ASSERT_TRUE(w()->cmdOption[1]->isEnabled());
    ASSERT_EQ(list->currentRow(), 3);
    ASSERT_TRUE(tabTo(w()->cmdOption[1]));
    UiScript::queueAnswer(vbYes);
    queueCancellationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    QTest::keyClick(w()->cmdOption[1], Qt::Key_Space);
    EXPECT_TRUE(UiScript::texts().contains(QStringLiteral("Are you sure you want to revoke PENDING TWO?")))
        << UiScript::texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE Status = 'REVOKED'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE Status = 'REVOKED' AND Description = 'PENDING TWO'")), 1);
    // the disabled Revoke hands the keys back to the list, where the next line is chosen
    EXPECT_FALSE(w()->cmdOption[1]->isEnabled());
    ExpectKeysOnTheListOnceActive(list);
}

// A reprint or a revocation done by keys leaves the list waiting for the next line to be chosen:
// it came back on its first line with Reprint on, and the next Enter reprinted a slip nobody chose.
TEST_F(CashAssessmentTest, AfterAReprintOrARevocationTheListWaitsForAChoice)
{
    for (const ListAction& c : kListActions) {
        SCOPED_TRACE(c.what);
        conn().execute(QStringLiteral("DELETE FROM STATION..tbCLAssessment"));
        addLine("CL0001", 0, "PENDING ONE", "PENDING");
        addLine("CL0002", 1, "PENDING TWO", "PENDING");
        addLine("CL0003", 2, "PENDING THREE", "PENDING");
        open();
        ReportLog::clear();
        FlexGrid* list = w()->MSHFlexList;
        ASSERT_EQ(focused(), w()->txtEntry);
        ASSERT_TRUE(tabTo(list));
        if (c.button == 1) {
            UiScript::queueAnswer(vbYes);
            queueCancellationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        } else {
            queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        }
        PressForLineByKeys(list, 3, w()->cmdOption[c.button]);
        EXPECT_EQ(ReportLog::calls().size(), c.button == 0 ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE Status = 'REVOKED' AND Description = 'PENDING THREE'")),
                  c.button);
        ExpectTheListWaitsForAChoice(list, w()->cmdOption[0], w()->cmdOption[1]);
    }
}

// One item paid on two assessment lines of one receipt: each line is its own paid item in the cash
// credit memo. A ticked line is advised with its own quantity and amount (the slip credits it
// once), the other stays open, and is advised in turn.
TEST_F(CashAssessmentTest, EachPaidLineOfAnItemIsCreditedOnItsOwn)
{
    const QString line = QStringLiteral("INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, IDNum, TransDate, RevenueID, ItemID, Description, "
                                        "Quantity, Amount, UserID, Status, ORNumber) VALUES (?, 'CASH', 'TX0001', ?, 'HS', 'HS001', 'ECG 12 LEADS', "
                                        "?, ?, 'CL001', 'PAID', 'OR7788')");
    const QDateTime at(QDate(2026, 12, 1), QTime(9, 0));
    conn().execute(line, {"CL2005", at, 1, 900});
    conn().execute(line, {"CL2007", at.addSecs(60), 2, 1800});
    conn().execute(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET CMAdvisenum = 13"));
    open();
    ASSERT_EQ(w()->MSHFlexList->Rows(), 3);
    // the nurse ticks one of the receipt's two lines of the item, then the other
    const struct {
        int tick; // the row of the credit memo's list
        const char *advice, *quantity, *amount, *states;
    } cases[] = {{2, "OR13", "2", "1800", "02"}, {1, "OR14", "1", "900", "22"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.advice);
        w()->MSHFlexList->setCurrentCell(1, 1);
        w()->MSHFlexList_Click();
        ReportLog::clear();
        UiScript::reset();
        UiScript::setActive(true);
        QString states;
        UiScript::queueDialog(QStringLiteral("frmCashCM"), [&](QDialog* d) {
            FlexGrid* list = static_cast<frmCashCM*>(d)->mshFlexCashCM;
            ASSERT_EQ(list->Rows(), 3);
            // the nurse clicks the line's item
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(c.tick, CashCMColumn::Item)).center());
            ASSERT_EQ(list->TextMatrix(c.tick, CashCMColumn::Mark), QStringLiteral("1"));
            queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            static_cast<frmCashCM*>(d)->lblExit[1]->click();
            for (int r = 1; r < list->Rows(); ++r) states += list->TextMatrix(r, CashCMColumn::State);
            static_cast<frmCashCM*>(d)->lblExit[0]->click();
        });
        w()->cmdCashCM->click();
        EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Item(s) Successfully Saved!")});
        EXPECT_EQ(states, QString::fromLatin1(c.states)); // the list: the line advised pending, the other open
        const Recordset advice = conn().query(QStringLiteral("SELECT ItemID, Quantity, Amount, UnitPrice FROM BILLING..tbCashCMAdvise "
                                                             "WHERE CMAdviseNum = ?"),
                                              {QString::fromLatin1(c.advice)});
        ASSERT_EQ(advice.recordCount(), 1);
        EXPECT_EQ(advice.text(QStringLiteral("Quantity")).toDouble(), QString::fromLatin1(c.quantity).toDouble());
        EXPECT_EQ(advice.moneyAt(0, QStringLiteral("Amount")), Money::fromText(QString::fromLatin1(c.amount)));
        EXPECT_DOUBLE_EQ(advice.toDouble(QStringLiteral("UnitPrice")), 900);
        // the slip credits the line once
        ASSERT_EQ(ReportLog::calls().size(), 1);
        const QString slip = ReportCallAt(0).text;
        EXPECT_EQ(slip.count(QStringLiteral("HS001")), 1) << slip.toStdString();
        EXPECT_TRUE(slip.contains(QStringLiteral("Total Credit: ") + Money::fromText(QString::fromLatin1(c.amount)).text())) << slip.toStdString();
    }
    // all that was paid, credited once
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbCashCMAdvise WHERE ORNumber = 'OR7788'")), 2700);
}

} // namespace
