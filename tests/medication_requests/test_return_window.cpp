// The returns window: items picked by slip from what was issued, the returned quantity checked on
// every way into its cell, the post with its slip, and the posted list with its reprint.
#include "support/ServerLink.h"
#include "support/ListItems.h"
#include "support/OneRowRule.h"
#include "returns/ReturnsFixture.h"

#include "access/frmSupervisorAccessCode.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportLog.h"
#include "platform/text/Format.h"
#include "platform/ui/ButtonKeys.h"
#include "platform/ui/EntryGrid.h"
#include "medication_requests/frmPharmacyRequest.h"
#include "returns/frmListPosted.h"
#include "returns/frmReturn.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace {

class ReturnWindowTest : public ReturnsTest {
protected:
    void open(bool supplies, const QString& idNum)
    {
        w = std::make_unique<frmReturn>();
        w->setIsCSRMode(supplies);
        w->setPatientID(idNum);
        w->setReturnOrAdjustment(1);
        w->show();
    }
    // Picks the item on row 1 through the issued-items list; the box then stands over the quantity.
    void pick(const QString& code, const QString& slip = QString())
    {
        queuePick(code, slip);
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
    }
    void typeQuantity(const QString& q)
    {
        w->txtEntry->selectAll();
        QTest::keyClicks(w->txtEntry, q);
    }
    // Picks the item on row 1 and commits the quantity returned.
    void enterReturn(const QString& code, const QString& quantity)
    {
        pick(code);
        typeQuantity(quantity);
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
    }
    QString cell(int row, int col) { return w->cell(row, col); }
    std::unique_ptr<frmReturn> w;
};

TEST_F(ReturnWindowTest, PickFillsTheRowFromItsOwnSlip)
{
    open(false, QStringLiteral("2026000005"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Post Returned Medicines"));
    pick(QStringLiteral("MED0201"));
    EXPECT_EQ(cell(1, frmReturn::ChargeSlip), QStringLiteral("CS000201"));
    EXPECT_EQ(cell(1, frmReturn::Code), QStringLiteral("MED0201"));
    EXPECT_EQ(Fmt::val(cell(1, frmReturn::QtyIssued)), 4);
    EXPECT_DOUBLE_EQ(Fmt::val(cell(1, frmReturn::ActualAmount)), 380);
    EXPECT_EQ(w->flexMSEntry->Col(), int(frmReturn::QtyReturned));
    // the same item of the same slip on another row is refused, and that row keeps nothing of it
    w->flexMSEntry->MoveTo(2, frmReturn::Code);
    pick(QStringLiteral("MED0201"));
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Drug code is already in line  1.")); // two blanks before the number
    EXPECT_TRUE(cell(2, frmReturn::Code).isEmpty());
}

TEST_F(ReturnWindowTest, TheReturnedQuantityIsCheckedOnEveryRoadIntoTheCell)
{
    struct Road {
        const char* name;
        QString typed;
        std::function<void(frmReturn*)> commit;
        QString kept;     // the cell afterwards
        bool told;        // the refusal was shown
    };
    const auto enter = [](frmReturn* r) { QTest::keyClick(r->txtEntry, Qt::Key_Return); };
    const auto dblClick = [](frmReturn* r) { QTest::mouseDClick(r->txtEntry, Qt::LeftButton); };
    const auto scroll = [](frmReturn* r) { r->flexMSEntry->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); };
    const QList<Road> roads{
        {"enter above", "5", enter, "", true},
        {"enter equal", "4", enter, "4", false},
        {"double-click above", "4.5", dblClick, "", true},
        {"scroll above", "9", scroll, "", false},
        {"scroll within", "3", scroll, "3", false},
        {"enter no number", "1.2.3", enter, "", false},
        {"scroll no number", "1..", scroll, "", false},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        open(false, QStringLiteral("2026000005"));
        pick(QStringLiteral("MED0201"));
        UiScript::reset();
        typeQuantity(road.typed);
        road.commit(w.get());
        EXPECT_EQ(cell(1, frmReturn::QtyReturned), road.kept);
        EXPECT_DOUBLE_EQ(Fmt::val(cell(1, frmReturn::Amount)), 380 * Fmt::val(road.kept));
        EXPECT_EQ(UiScript::texts().contains(QStringLiteral("Quantity returned is greater than quantity issued.")), road.told);
        EXPECT_EQ(UiScript::texts().contains(QStringLiteral("Quantity returned must be a number from 0 to 99,999.")),
                  road.typed == QLatin1String("1.2.3"));
        EXPECT_EQ(w->cmdPrintSave->isEnabled(), !road.kept.isEmpty());
    }
    // the up-down never goes below nothing
    open(false, QStringLiteral("2026000005"));
    pick(QStringLiteral("MED0201"));
    typeQuantity(QStringLiteral("0.6"));
    w->UpDownDown->click();
    EXPECT_EQ(w->txtEntry->text(), QStringLiteral("0"));
    w->UpDownUp->click();
    w->UpDownUp->click();
    EXPECT_EQ(w->txtEntry->text(), QStringLiteral("2"));
}

// A line's amount is money: two decimals in the cell, and the total is the sum of what the lines show.
TEST_F(ReturnWindowTest, AmountsShowTwoDecimalsAndTheTotalAddsThem)
{
    struct Case {
        const char* name;
        QString unitAmount; // "" keeps what the issue cost
        QString quantity;
        QString amount, total;
    } cases[] = {
        {"picked, nothing returned yet", "", "", "0.00", " 0.00"},
        {"a whole amount", "", "2", "760.00", " 760.00"},
        {"part of the issue: its share of what the issue cost", "", "3", "1140.00", " 1,140.00"},
        {"the shown unit amount is not what is credited", "33.333333333333", "3", "1140.00", " 1,140.00"},
        {"all that is issued: what is left of its amount", "", "4", "1520.00", " 1,520.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(false, QStringLiteral("2026000005"));
        pick(QStringLiteral("MED0201"));
        if (!c.unitAmount.isEmpty()) w->flexMSEntry->setTextMatrix(1, frmReturn::ActualAmount, c.unitAmount);
        if (!c.quantity.isEmpty()) {
            typeQuantity(c.quantity);
            QTest::keyClick(w->txtEntry, Qt::Key_Return);
        }
        EXPECT_EQ(cell(1, frmReturn::Amount), c.amount);
        if (!c.quantity.isEmpty()) EXPECT_EQ(w->lblPatInfo[6]->text(), c.total);
    }
}

TEST_F(ReturnWindowTest, PostWritesPrintsTheNumberUsedAndStartsAfresh)
{
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false;
    open(true, QStringLiteral("2026000005"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Post Returned Supplies"));
    enterReturn(QStringLiteral("SUP0002"), QStringLiteral("2"));
    EXPECT_EQ(w->lblPatInfo[6]->text(), QStringLiteral(" 4,600.00")); // thousands separated
    queueValidationWithReason(QStringLiteral("WRONG SIZE"));
    w->cmdPrintSave->click();
    ASSERT_FALSE(ReportLog::calls().isEmpty()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
    const ReportCall& slip = LastReportCall();
    EXPECT_EQ(slip.fileName(), QStringLiteral("CMSlip.rpt"));
    ASSERT_EQ(slip.params.size(), 11);
    EXPECT_EQ(slip.params[7].toString(), QStringLiteral("100502"));
    EXPECT_EQ(slip.params[6].toString(), QStringLiteral("CL001"));
    EXPECT_EQ(slip.params[10].toString(), QStringLiteral("WRONG SIZE"));
    EXPECT_EQ(slip.caption, QStringLiteral("Credit Memo Slip")); // the first print, not a reprint
    // the returning user by last, first and middle name
    EXPECT_TRUE(slip.text.contains(QStringLiteral("Returned by: DELA CRUZ, ANA MARQUEZ (CL001)"))) << slip.text.toStdString();
    EXPECT_TRUE(slip.text.contains(QStringLiteral("4,600.00"))) << slip.text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = '100502' AND Quantity = 2")), 1);
    // the window starts again: next number, blank rows, the total back to nothing
    EXPECT_EQ(w->lblPatInfo[5]->text(), QStringLiteral(" 100503"));
    EXPECT_TRUE(cell(1, frmReturn::Code).isEmpty());
    EXPECT_EQ(w->lblPatInfo[6]->text(), QStringLiteral(" 0.00"));
    EXPECT_FALSE(w->cmdPrintSave->isEnabled());
}

// The post's commit is made and its answer lost (the server ends the session under the COMMIT):
// the program asks the database and says it was kept under its credit memo, the window starts
// afresh; nothing is returned twice.
TEST_F(ReturnWindowTest, APostWhoseCommitAnswerWasLostIsToldKeptAndTheWindowStartsAfresh)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false;
    const QString returned = QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = '100502'");
    open(true, QStringLiteral("2026000005"));
    enterReturn(QStringLiteral("SUP0002"), QStringLiteral("2"));
    UiScript::reset();
    {
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        queueValidationWithReason(QStringLiteral("WRONG SIZE"));
        lost.runWhileCommitting([&] { w->cmdPrintSave->click(); });
    }
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: saved as credit memo 100502; its credit memo slip was not "
                                                   "printed: choose it in the list of posted medicines or supplies and Reprint CM."));
    EXPECT_EQ(count(returned), 1);
    EXPECT_TRUE(cell(1, frmReturn::Code).isEmpty());
    EXPECT_EQ(w->lblPatInfo[5]->text(), QStringLiteral(" 100503"));
    EXPECT_FALSE(w->cmdPrintSave->isEnabled());
}

// The credit memo number shown is the one the post will take: a number a stock-card line already
// carries is passed over, as the post passes it over; without a counter no number is shown.
TEST_F(ReturnWindowTest, TheNumberShownIsTheOneThePostTakes)
{
    // the demo: 100499 and 100501 are on the stock card
    struct Case {
        const char* name;
        qint64 counter; // 0: no counter row
        QString shown;
    } cases[] = {
        {"the next is used", 100500, " 100502"},
        {"the next is free", 100498, " 100500"},
        {"free after the last used", 100501, " 100502"},
        {"no counter", 0, " "},
    };
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        conn().execute(QStringLiteral("DELETE FROM INVENTORY..tbInvSlipCounter WHERE CounterID = 'CREDITMEMO'"));
        if (k.counter)
            conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvSlipCounter (CounterID, Description, LastNumber) VALUES ('CREDITMEMO', "
                                          "'CREDIT MEMO', ?)"),
                           {k.counter});
        open(true, QStringLiteral("2026000005"));
        EXPECT_EQ(w->lblPatInfo[5]->text(), k.shown);
        if (!k.counter) continue;
        enterReturn(QStringLiteral("SUP0002"), QStringLiteral("1"));
        queueValidationWithReason(QStringLiteral("WRONG SIZE"));
        w->cmdPrintSave->click();
        ASSERT_FALSE(ReportLog::calls().isEmpty()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QLatin1Char(' ') + ItemAt(LastReportCall().params, 7).toString(), k.shown);
        // the number free again: its stock-card lines and the bill's lines under it gone
        conn().execute(QStringLiteral("DELETE FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = ?"), {k.shown.trimmed()});
        conn().execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE Refnum = ?"), {k.shown.trimmed()});
    }
}

// The slip printed at the return names the people its reprint names.
TEST_F(ReturnWindowTest, TheSlipOfAReturnNamesWhomItsReprintNames)
{
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false;
    open(true, QStringLiteral("2026000005"));
    enterReturn(QStringLiteral("SUP0002"), QStringLiteral("1"));
    queueValidationWithReason(QStringLiteral("WRONG SIZE"));
    w->cmdPrintSave->click();
    ASSERT_FALSE(ReportLog::calls().isEmpty()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
    const ReportCall posted = LastReportCall();
    const QString cm = posted.params[7].toString();

    frmListPosted list;
    list.setIsCSRMode(true);
    list.setIDNum(QStringLiteral("2026000005"));
    list.show();
    int row = 0;
    for (int r = 1; r < list.flexMSHList->Rows(); ++r)
        if (list.flexMSHList->TextMatrix(r, 1).trimmed() == cm) row = r;
    ASSERT_GT(row, 0);
    list.flexMSHList->setCurrentCell(row, 0);
    list.cmdPrint->click();
    const ReportCall reprint = LastReportCall();
    ASSERT_EQ(reprint.params.size(), posted.params.size());
    EXPECT_FALSE(posted.params[4].toString().isEmpty());
    EXPECT_EQ(posted.params[4].toString(), reprint.params[4].toString()); // dispensed by
    EXPECT_EQ(posted.params[5].toString(), reprint.params[5].toString()); // returned by
    EXPECT_TRUE(posted.text.contains(QStringLiteral("Dispensed by: ") + reprint.params[4].toString())) << posted.text.toStdString();
}

// The attending doctor's code another program stored a second time (in small letters and padded,
// another doctor's; the rule of one doctor per code lost): the returns window and its posted list
// name the doctor once, marked as held by two rows, where they named whichever row came first.
TEST_F(ReturnWindowTest, AnAttendingDoctorTwoRowsHoldIsShownMarked)
{
    const QString doctor = DbValue::text(conn().scalar(QStringLiteral("SELECT AttendingDr1 FROM PATIENT_DATA..tbPatient WHERE IDNum = '2026000005'")));
    const Recordset d = conn().query(QStringLiteral("SELECT LastName, FirstName FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"), {doctor});
    ASSERT_EQ(d.recordCount(), 1) << doctor.toStdString();
    const QString name = d.text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") + d.text(QStringLiteral("FirstName")).trimmed();
    ASSERT_LT(name, QStringLiteral("ZAMORA, PEDRO"));
    LoseOneRowRule(conn(), QStringLiteral("build_file"), QStringLiteral("ux_tbCoDoctor_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES (LOWER(?) || ' ', 'ZAMORA', 'PEDRO')"),
                   {doctor});
    open(true, QStringLiteral("2026000005"));
    const QString shown = w->lblPatInfo[3]->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral(" ") + name) && shown.endsWith(QStringLiteral(" (2 rows)"))) << shown.toStdString();
    frmListPosted list;
    list.setIsCSRMode(true);
    list.setIDNum(QStringLiteral("2026000005"));
    list.show();
    const QString listed = list.lblPatInfo[2]->text();
    EXPECT_TRUE(listed.startsWith(QStringLiteral(" ") + name) && listed.endsWith(QStringLiteral(" (2 rows)"))) << listed.toStdString();
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
}

// The nurse station of the stay's room another program stored twice (its key lost), spelt as the
// room spells it or otherwise (small letters, blanks around it; the station's code is read by the
// key rule): the returns window shows the station marked as held by two rows, where it was refused
// as two rows of nothing named, or compared as spelt and showed the first row's name unmarked.
TEST_F(ReturnWindowTest, AStationTwoRowsHoldIsShownMarked)
{
    const QString station = DbValue::text(conn().scalar(QStringLiteral("SELECT R.StationID FROM BUILD_FILE..tbCoRoom R JOIN PATIENT_DATA..tbPatient P "
                                                                       "ON P.RoomID = R.RoomID WHERE P.IDNum = '2026000005'")));
    ASSERT_FALSE(station.isEmpty());
    LoseTableKey(conn(), QStringLiteral("STATION..tbNurseStation"));
    LoseOneRowRule(conn(), "station", "ux_tbNurseStation_OneRow");
    const char* spellings[] = {"?", "LOWER(?) || ' '", "' ' || LOWER(?)", "' ' || ? || ' '"};
    for (const char* spelling : spellings) {
        SCOPED_TRACE(spelling);
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseStation WHERE Station = 'ZZ OTHER WING'"));
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseStation (StationID, Station) VALUES (%1, 'ZZ OTHER WING')")
                           .arg(QString::fromLatin1(spelling)),
                       {station});
        UiScript::reset();
        open(true, QStringLiteral("2026000005"));
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
        const QString shown = w->lblPatInfo[1]->text();
        EXPECT_TRUE(shown.startsWith(QStringLiteral(" ") + station + QStringLiteral(" - ")) && shown.endsWith(QStringLiteral(" (2 rows)")))
            << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("ZZ OTHER WING"))) << shown.toStdString();
        EXPECT_TRUE(w->flexMSEntry->isEnabled());
    }
}

// Another program's second row of the admission (its number padded, another patient's hospital
// number; the rule of one row per admission lost): the returns window refuses the two rows in words
// and shows nothing of either, nothing to be entered, where it showed the first row's patient and
// took returns under his number.
TEST_F(ReturnWindowTest, AnAdmissionTwoRowsHoldIsRefusedInWordsAndNothingOfEitherShown)
{
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbPatient_OneRow"));
    const QString other = DbValue::text(conn().scalar(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbMaster WHERE HospNum <> "
                                                                     "(SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = '2026000005') "
                                                                     "ORDER BY HospNum LIMIT 1")));
    ASSERT_FALSE(other.isEmpty());
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES ('2026000005 ', ?, GETDATE(), '999')"),
                   {other});
    open(true, QStringLiteral("2026000005"));
    const QString texts = UiScript::texts().join(QLatin1Char('|'));
    EXPECT_TRUE(texts.contains(QStringLiteral("The database holds 2 rows for 2026000005 in PATIENT_DATA..tbPatient"))) << texts.toStdString();
    for (int i : {0, 2, 3, 4, 9}) EXPECT_TRUE(w->lblPatInfo[i]->text().trimmed().isEmpty()) << i << " " << w->lblPatInfo[i]->text().toStdString();
    EXPECT_FALSE(w->flexMSEntry->isEnabled());
}

// The same second row of the admission, the window opened from the pharmacy's menu: after the
// refusal the window's post, row clearing and posted list are off, so Post never asks for the
// user's and supervisor's codes to end in nothing written; the list of posted items is not opened
// for a patient the window could not show.
TEST_F(ReturnWindowTest, AfterAnAdmissionTwoRowsHoldNothingActsOnThePatient)
{
    setStationParameter(QStringLiteral("CLAllowPostReturn"), QStringLiteral("1"));
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbPatient_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID) "
                                  "SELECT '2026000005 ', MIN(HospNum), GETDATE(), '999' FROM PATIENT_DATA..tbMaster WHERE HospNum <> "
                                  "(SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = '2026000005')"));
    RequestPatient p;
    p.IDNum = QStringLiteral("2026000005");
    frmPharmacyRequest menu(QStringLiteral("PH"), p);
    menu.show();
    bool opened = false;
    QStringList afterRefusal, dialogsAfter;
    UiScript::queueDialog(QStringLiteral("frmReturn"), [&](QDialog* d) {
        opened = true;
        auto* r = static_cast<frmReturn*>(d);
        EXPECT_TRUE(UiScript::texts().join(QLatin1Char('|')).contains(QStringLiteral("The database holds 2 rows for 2026000005")))
            << UiScript::texts().join(QLatin1Char('|')).toStdString();
        for (QPushButton* b : {r->cmdPrintSave, r->cmdClearRow, r->cmdPosted}) EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        const qsizetype told = UiScript::shown().size(), ran = UiScript::dialogsRun().size();
        QTest::keyClick(r, Qt::Key_P, Qt::AltModifier);
        QTest::mouseClick(r->cmdPrintSave, Qt::LeftButton);
        QTest::mouseClick(r->cmdPosted, Qt::LeftButton);
        afterRefusal = UiScript::texts().mid(told);
        dialogsAfter = UiScript::dialogsRun().mid(ran);
    });
    menu.cmdRequest[3]->click();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(afterRefusal.isEmpty()) << afterRefusal.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogsAfter.isEmpty()) << dialogsAfter.join(QLatin1Char(',')).toStdString();
}

// A regulated medicine's generic name that two generics share (generics are kept by their code):
// the credit memo slip names its classification once, marked as held by two rows where they give
// two classifications, where it printed whichever row came first; two that agree print it plain.
TEST_F(ReturnWindowTest, AGenericNameTwoGenericsShareIsClassifiedOnTheSlipMarkedWhereTheyDiffer)
{
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false;
    conn().execute(QStringLiteral("UPDATE INVENTORY..TBINVMASTER SET GenericName = 'TEST GENERIC', ItemClassificationID = 'I' WHERE ItemID = 'MED0201'"));
    const struct {
        const char *what, *second, *printed;
    } cases[] = {{"two classifications", "REGULATED", "(ANTIBIOTIC (2 rows))"}, {"one classification", "ANTIBIOTIC", "(ANTIBIOTIC)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        conn().execute(QStringLiteral("DELETE FROM INVENTORY..tbInvGeneric WHERE GenericName = 'TEST GENERIC'"));
        conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvGeneric (GenericID, GenericName, ClassificationName) VALUES "
                                      "('TG1', 'TEST GENERIC', 'ANTIBIOTIC'), ('TG2', 'TEST GENERIC', ?)"),
                       {QString::fromLatin1(c.second)});
        open(false, QStringLiteral("2026000005"));
        ReportLog::clear();
        enterReturn(QStringLiteral("MED0201"), QStringLiteral("1"));
        queueValidationWithReason(QStringLiteral("NOT USED"));
        w->cmdPrintSave->click();
        ASSERT_FALSE(ReportLog::calls().isEmpty()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
        const QString slip = LastReportCall().text;
        EXPECT_TRUE(slip.contains(QStringLiteral("TEST GENERIC"))) << slip.toStdString();
        EXPECT_TRUE(slip.contains(QString::fromLatin1(c.printed))) << slip.toStdString();
        EXPECT_FALSE(slip.contains(QStringLiteral("REGULATED"))) << slip.toStdString();
    }
}

TEST_F(ReturnWindowTest, TheLongestReasonTheBoxTakesIsPostedWholeUnderTheSupervisorsWord)
{
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = true;
    open(true, QStringLiteral("2026000005"));
    enterReturn(QStringLiteral("SUP0002"), QStringLiteral("1"));
    // more than the bill note holds: the box keeps what fits behind "Allowed "
    queueValidationWithReason(QString(400, QLatin1Char('R')));
    UiScript::queueDialog(QStringLiteral("frmSupervisorAccessCode"), [](QDialog* d) {
        auto* s = static_cast<frmSupervisorAccessCode*>(d);
        QTest::keyClicks(s->txtUserID, QStringLiteral("CL001"));
        QTest::keyClick(s->txtUserID, Qt::Key_Return);
        QTest::keyClicks(s->txtAccessCode, QStringLiteral("CATH1"));
        QTest::keyClick(s->txtAccessCode, Qt::Key_Return);
    });
    w->cmdPrintSave->click();
    const QString note = QStringLiteral("Allowed ") + QString(292, QLatin1Char('R'));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT Remarks FROM STATION..tbBillAdjustInfo WHERE ItemID = 'SUP0002'")).toString(), note)
        << UiScript::texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = '100502' AND Quantity = 1")), 1);
}

// Another workstation returned the item first: the post is refused with nothing written, and the
// window loads afresh (the memo number that one took passed over, the rows and their stock gone).
// A credit memo number another admission's bill line holds (another program's return under it) is
// passed over, as the charge slip counter passes over a slip number already posted: the window
// shows the next number and the post takes it, the other admission's line left as it was.
TEST_F(ReturnWindowTest, ACreditMemoNumberAnotherAdmissionsBillLineHoldsIsPassedOver)
{
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false;
    // the demo's counter stands before 100502; DIZON's line holds it, in its own spelling
    conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvSlipCounter SET LastNumber = 100501 WHERE CounterID = 'CREDITMEMO'"));
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) "
                                  "VALUES ('2026000003', 'CC', 'D', 'SUP0009', 1, ' 100502', 150)"));
    open(true, QStringLiteral("2026000005"));
    EXPECT_EQ(w->lblPatInfo[5]->text(), QStringLiteral(" 100503"));
    enterReturn(QStringLiteral("SUP0002"), QStringLiteral("1"));
    queueValidationWithReason(QStringLiteral("WRONG SIZE"));
    w->cmdPrintSave->click();
    ASSERT_FALSE(ReportLog::calls().isEmpty()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ItemAt(LastReportCall().params, 7).toString(), QStringLiteral("100503"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = '100503' AND IDNum = '2026000005'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = ' 100502'")), 1);
}

TEST_F(ReturnWindowTest, AReturnRefusedForAnotherWorkstationsLoadsTheWindowAfresh)
{
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false;
    open(false, QStringLiteral("2026000005"));
    enterReturn(QStringLiteral("MED0201"), QStringLiteral("4"));
    const QString shown = w->lblPatInfo[5]->text().trimmed();
    ASSERT_TRUE(w->cmdPrintSave->isEnabled());
    const QString other = ReturnPosting::Post(conn(), returnOf(false, QStringLiteral("2026000005"), {{"CS000201", "MED0201", "", 4, 1, Money::fromCentavos(38000), ""}}));
    ASSERT_EQ(other, shown);
    const int lines = count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum IS NOT NULL"));
    ReportLog::clear();
    queueValidationWithReason(QStringLiteral("NOT USED"));
    w->cmdPrintSave->click();
    // the window's four were within what it showed; one of them came back at another workstation
    EXPECT_TRUE(UiScript::lastText().endsWith(QStringLiteral(" of slip CS000201 was returned or revoked at another workstation since this "
                                                             "window read it: 3 can still be returned. Nothing was returned.")))
        << UiScript::lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum IS NOT NULL")), lines);
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    EXPECT_NE(w->lblPatInfo[5]->text().trimmed(), other);
    EXPECT_FALSE(w->lblPatInfo[5]->text().trimmed().isEmpty());
    for (const int col : {frmReturn::ChargeSlip, frmReturn::Code, frmReturn::Stock, frmReturn::QtyReturned}) EXPECT_TRUE(cell(1, col).isEmpty()) << col;
    EXPECT_EQ(w->lblPatInfo[6]->text(), QStringLiteral(" 0.00"));
    EXPECT_FALSE(w->cmdPrintSave->isEnabled());
}

TEST_F(ReturnWindowTest, ARefusedValidationWritesNothingAndKeepsTheRows)
{
    const QString returned = QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum IS NOT NULL");
    const int before = count(returned);
    open(false, QStringLiteral("2026000005"));
    enterReturn(QStringLiteral("MED0401"), QStringLiteral("1"));
    UiScript::queueAnswer(vbNo); // the validation is closed, and the question answered No
    w->cmdPrintSave->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Selected transaction(s) will not be saved. \r\nAre you sure you want to return this medicine(s)?"));
    EXPECT_EQ(count(returned), before);
    EXPECT_EQ(cell(1, frmReturn::QtyReturned), QStringLiteral("1"));
}

TEST_F(ReturnWindowTest, TheSuppliesMenuOpensTheReturnsOfItsPatientAndTheListFollows)
{
    setStationParameter(QStringLiteral("CLAllowPostReturn"), QStringLiteral("1"));
    for (const bool supplies : {false, true}) {
        SCOPED_TRACE(supplies);
        RequestPatient p;
        p.IDNum = QStringLiteral("2026000005");
        frmPharmacyRequest menu(supplies ? QStringLiteral("CS") : QStringLiteral("PH"), p);
        menu.show();
        QString title, listTitle;
        int listRows = 0;
        UiScript::queueDialog(QStringLiteral("frmReturn"), [&](QDialog* d) {
            auto* r = static_cast<frmReturn*>(d);
            title = r->windowTitle();
            UiScript::queueDialog(QStringLiteral("frmListPosted"), [&](QDialog* l) {
                listTitle = l->windowTitle();
                listRows = static_cast<frmListPosted*>(l)->flexMSHList->Rows();
            });
            r->cmdPosted->click();
        });
        menu.cmdRequest[3]->click();
        EXPECT_EQ(title, supplies ? QStringLiteral("Post Returned Supplies") : QStringLiteral("Post Returned Medicines"));
        EXPECT_EQ(listTitle, supplies ? QStringLiteral("List of Posted Supplies") : QStringLiteral("List of Posted Medicines"));
        EXPECT_EQ(listRows, 4); // guide wires, sheaths and one sheath back; three medicines
    }
}

// The "..." beside the item code is pressed by keys as a click presses it: Tab goes to it from the
// box, and Space (or Enter) there opens the list of issued items, whose pick fills the row. While
// the box holds the keys the "..." is not drawn as the dialog's default: it looked as if it held
// them, and Space, typed into the box, did nothing.
TEST_F(ReturnWindowTest, TheItemsButtonIsPressedBySpaceOrEnter)
{
    setStationParameter(QStringLiteral("CLAllowPostReturn"), QStringLiteral("1"));
    EnterPressesFocusedButtons(); // as the main window has it from the start
    for (const Qt::Key press : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(press == Qt::Key_Space ? "Space" : "Enter");
        RequestPatient p;
        p.IDNum = QStringLiteral("2026000005");
        frmPharmacyRequest menu(QStringLiteral("PH"), p);
        menu.show();
        QString code;
        QStringList dialogs;
        UiScript::queueDialog(QStringLiteral("frmReturn"), [&](QDialog* d) {
            auto* r = static_cast<frmReturn*>(d);
            ASSERT_EQ(QApplication::focusWidget(), r->txtEntry);
            ASSERT_TRUE(r->cmdEntry->isVisible());
            EXPECT_FALSE(r->cmdEntry->isDefault());
            QTest::keyClick(r->txtEntry, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), r->cmdEntry);
            queuePick(QStringLiteral("MED0201"));
            QTest::keyClick(r->cmdEntry, press);
            dialogs = UiScript::dialogsRun();
            code = r->cell(1, frmReturn::Code);
        });
        menu.cmdRequest[3]->click();
        EXPECT_TRUE(dialogs.contains(QStringLiteral("frmCodeSearchList"))) << dialogs.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(code, QStringLiteral("MED0201"));
    }
}

// The box that holds the keys in the item code and quantity cells is seen beside its "..." or its
// arrows, each within the cell: the box had no width there, so the keys sat in a box nobody saw, and
// Space, meant for the "...", went into it and did nothing.
TEST_F(ReturnWindowTest, TheBoxHoldingTheKeysIsSeenBesideItsButtons)
{
    open(false, QStringLiteral("2026000005"));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    pick(QStringLiteral("MED0201"));
    struct Cell {
        int col;
        QWidget* side;
    };
    for (const Cell& c : {Cell{frmReturn::Code, w->cmdEntry}, Cell{frmReturn::QtyReturned, w->UpDown}}) {
        SCOPED_TRACE(c.col);
        w->flexMSEntry->MoveTo(1, c.col);
        ASSERT_TRUE(w->txtEntry->isVisible());
        ASSERT_TRUE(c.side->isVisible());
        const QRect cell = w->flexMSEntry->visualRect(w->flexMSEntry->currentIndex());
        const QRect box = w->txtEntry->geometry();
        EXPECT_GE(box.width(), w->txtEntry->fontMetrics().horizontalAdvance(QStringLiteral("000"))); // a few characters seen
        EXPECT_FALSE(box.intersects(c.side->geometry()));
        EXPECT_TRUE(cell.contains(box) && cell.contains(c.side->geometry()));
    }
}

// Each Alt letter of the window is given to one thing: "&Clear Row" and "&Close" both took Alt+C,
// and with a row filled Alt+C asked to delete the item instead of closing. Alt+C closes, Alt+R
// clears the row.
TEST_F(ReturnWindowTest, EachAltLetterPressesItsOwnButton)
{
    open(false, QStringLiteral("2026000005"));
    enterReturn(QStringLiteral("MED0201"), QStringLiteral("1"));
    w->flexMSEntry->MoveTo(1, frmReturn::Code);
    w->activateWindow(); // in front again after the list the item was picked from
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ASSERT_TRUE(w->cmdClearRow->isEnabled());
    QMap<QString, QStringList> letters;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisible() || !c->isEnabled()) continue;
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(c)) caption = b->text();
        else if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy()) caption = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(c)) caption = g->title();
        if (const QKeySequence key = QKeySequence::mnemonic(caption); !key.isEmpty()) letters[key.toString()] << caption;
    }
    for (auto it = letters.cbegin(); it != letters.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << " is " << it.value().join(QStringLiteral(", ")).toStdString();
    const struct {
        Qt::Key letter;
        QPushButton* button;
        const char* question;
    } keys[] = {{Qt::Key_C, w->cmdClose, "Are you sure to leave this window?"}, {Qt::Key_R, w->cmdClearRow, "Are you sure to delete the item?"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.question);
        EXPECT_EQ(QKeySequence::mnemonic(k.button->text()), QKeySequence(Qt::ALT | k.letter));
        UiScript::reset();
        UiScript::queueAnswer(vbNo);
        QTest::keyClick(w.get(), k.letter, Qt::AltModifier);
        // a button's Alt key clicks after a tenth of a second
        ASSERT_TRUE(QTest::qWaitFor([] { return !UiScript::texts().isEmpty(); }, 2000));
        EXPECT_EQ(UiScript::texts(), QStringList{QString::fromLatin1(k.question)});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(cell(1, frmReturn::Code), QStringLiteral("MED0201"));
    }
}

TEST_F(ReturnWindowTest, AnIncompleteRowIsAskedAboutAndAClosedAccountStopsThePost)
{
    const QString returned = QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum IS NOT NULL");
    const QString question = QStringLiteral("Row  2 can't be saved. Please enter the quantity to be returned. Do you want to enter the quantity now?");
    struct Case {
        const char* name;
        bool closed;
        int answer;       // to the row question
        int linesPosted;
    };
    const QList<Case> cases{{"yes: back to the row", false, vbYes, 0}, {"no: the others go", false, vbNo, 1}, {"account closed", true, vbNo, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IDNum = '2026000005'"),
                       {k.closed ? QVariant(QDateTime(QDate(2026, 12, 1), QTime(9, 0))) : QVariant(QMetaType(QMetaType::QDateTime))});
        const int before = count(returned);
        open(false, QStringLiteral("2026000005"));
        enterReturn(QStringLiteral("MED0201"), QStringLiteral("1"));
        pick(QStringLiteral("MED0401")); // row 2, left without a quantity
        UiScript::reset();
        queueValidationWithReason(QStringLiteral("NOT USED"));
        UiScript::queueAnswer(k.answer);
        w->cmdPrintSave->click();
        EXPECT_EQ(UiScript::texts().contains(question), !k.closed);
        EXPECT_EQ(count(returned), before + k.linesPosted);
        if (k.linesPosted == 0) EXPECT_EQ(cell(1, frmReturn::QtyReturned), QStringLiteral("1"));
    }
}

class PostedListTest : public ReturnsTest {};

TEST_F(PostedListTest, TotalsAndTheReprintOfAReturn)
{
    frmListPosted list;
    list.setIsCSRMode(true);
    list.setIDNum(QStringLiteral("2026000005"));
    list.show();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("List of Posted Supplies"));
    ASSERT_EQ(list.flexMSHList->Rows(), 4);
    EXPECT_EQ(list.lblTotalPosted->text(), QStringLiteral("10,600.00"));
    EXPECT_EQ(list.lblTotalReturn->text(), QStringLiteral("2,300.00"));
    EXPECT_EQ(list.lblAdjusted->text(), QStringLiteral("0.00"));
    EXPECT_EQ(list.lblTotal->text(), QStringLiteral("8,300.00"));

    // the issue offers no reprint, the return does
    list.flexMSHList->setCurrentCell(2, 0);
    EXPECT_FALSE(list.cmdPrint->isEnabled());
    list.flexMSHList->setCurrentCell(3, 0);
    ASSERT_TRUE(list.cmdPrint->isEnabled());
    list.cmdPrint->click();
    ASSERT_FALSE(ReportLog::calls().isEmpty());
    const ReportCall& slip = LastReportCall();
    EXPECT_EQ(slip.fileName(), QStringLiteral("CMSlip.rpt"));
    EXPECT_EQ(slip.params[1].toString(), QStringLiteral("2026000005"));
    EXPECT_EQ(slip.params[7].toString(), QStringLiteral("100499"));
    EXPECT_TRUE(slip.text.contains(QStringLiteral("2,300.00"))) << slip.text.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvCMPrint WHERE RefNum = '100499' AND UserID = 'CL001'")), 1);
    // reprinting again stages the memo once, not twice
    list.cmdPrint->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvCMPrint WHERE RefNum = '100499' AND UserID = 'CL001'")), 1);
}

TEST_F(PostedListTest, KindsCountAndReprintWhateverTheirCase)
{
    frmListPosted list;
    list.setIsCSRMode(false);
    list.show();
    struct Line {
        const char *kind, *amount;
    };
    const Line lines[] = {{"ISSUED", "1,000.50"}, {"returned", "200"}, {"Returned ", "100"}, {"adjusted", "50"}, {"", "10"}};
    list.flexMSHList->setRows(6);
    for (int i = 0; i < 5; ++i) {
        list.flexMSHList->setTextMatrix(i + 1, 5, QString::fromLatin1(lines[i].kind));
        list.flexMSHList->setTextMatrix(i + 1, 7, QString::fromLatin1(lines[i].amount));
    }
    list.ComputePostedTotals();
    EXPECT_EQ(list.lblTotalPosted->text(), QStringLiteral("1,000.50"));
    EXPECT_EQ(list.lblTotalReturn->text(), QStringLiteral("310.00"));
    EXPECT_EQ(list.lblAdjusted->text(), QStringLiteral("50.00"));
    EXPECT_EQ(list.lblTotal->text(), QStringLiteral("640.50"));
    const bool reprint[] = {false, true, true, false, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list.IsReturnedLine(i + 1), reprint[i]) << i;
}

} // namespace
