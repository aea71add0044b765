// The clinical save: every complete row under one number in one transaction, then the slip with its
// summary of remarks; a failure leaves nothing and keeps the rows; no complete row, no number.
#include "support/LostSave.h"
#include "support/ListItems.h"
#include "ClinicalWindowTest.h"
#include "SavedAmount.h"
#include "ListChoice.h"

#include "assessment/ClinicalAssessmentData.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportLog.h"
#include "shared/doctors/frmRequestingDoctor.h"
#include "shared/oxygen/frmPSIReading.h"
#include "support/ScriptedValidation.h"
#include "support/ServerLink.h"
#include "support/TestDatabase.h"
#include "support/TableOutOfReach.h"
#include "support/FocusMark.h"
#include "support/TypeKeys.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace ClinicalRow;

class ClinicalSaveTest : public ClinicalWindowTest {
protected:
    void SetUp() override
    {
        ClinicalWindowTest::SetUp();
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsPrintChargeSlip = 1, IsShowAmount = 1"));
        conn().execute(QStringLiteral("UPDATE STATION..tbCLChargeSlip SET AssessNum = 1523 WHERE StationID = 'CL'"));
        setStationParameter(QStringLiteral("NewCSlipFormat"), QString());
        ReportLog::clear();
    }
    // A laboratory line with remarks (unless told none) and an x-ray line without, then the empty row.
    void enterTwoLines(const QString& labRemarks = QStringLiteral("FASTING"))
    {
        open();
        enter(QStringLiteral("LB"));
        queueRemarks(labRemarks);
        enter(QStringLiteral("CBC"));
        enter(QStringLiteral("1"));
        enter(QStringLiteral("XR"));
        queueRemarks();
        UiScript::queueAnswer(vbNo);
        enter(QStringLiteral("CXRPA"));
        enter(QStringLiteral("1"));
        ASSERT_EQ(grid()->Rows(), 4);
    }
    int lines(const QString& where)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE IDNum = 'TX0031' AND ") + where);
    }
    int counter() { return count(QStringLiteral("SELECT AssessNum FROM STATION..tbCLChargeSlip WHERE StationID = 'CL'")); }
    // The next validation: CL001 with a reason typed, then OK.
    static void queueValidationWithReason()
    {
        UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [](QDialog* d) {
            auto* v = static_cast<frmTransaction_UserValidation*>(d);
            QTest::keyClicks(v->txtUserID, "CL001");
            QTest::keyClicks(v->txtAccessCode, "CATH1");
            v->txtRemarks->setPlainText(QStringLiteral("WRONG PATIENT"));
            v->cmdOK->click();
        });
    }
};

TEST_F(ClinicalSaveTest, CompleteRowsUnderOneNumberAndTheSlipNamesEachLine)
{
    enterTwoLines();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    EXPECT_EQ(w()->LastAssessmentNumber, "CL1523");
    EXPECT_EQ(counter(), 1524);
    EXPECT_EQ(lines(QStringLiteral("AssessNum = 'CL1523' AND AssessType = 'CLINICAL' AND Status = 'PENDING' AND UserID = 'CL001'")), 2);
    EXPECT_EQ(lines(QStringLiteral("RevenueID = 'LB' AND Remarks = 'FASTING' AND SpecimenID = 'BLD'")), 1);
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const ReportCall& slip = ReportCallAt(0);
    EXPECT_EQ(slip.fileName().toLower(), "assessment_slip_blankform.rpt");
    EXPECT_EQ(slip.caption, "Print Assessment Slip");
    ASSERT_EQ(slip.params.size(), 17);
    EXPECT_EQ(slip.params[0].toString(), "CL1523");
    EXPECT_EQ(slip.params[3].toString(), "54 / F");
    EXPECT_EQ(slip.params[15].toString(), "ORIGINAL COPY");
    EXPECT_EQ(slip.params[16].toString(), "FOR LB: FASTING, FOR XR: ");
    EXPECT_EQ(slip.params[8], slip.params[9]);
    // the window is laid out afresh and lists the new lines
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(cell(1, Dept), QString());
    EXPECT_GE(w()->MSHFlexList->Rows(), 3);
    EXPECT_EQ(w()->MSHFlexList->TextMatrix(1, 6), "CL1523");
    EXPECT_EQ(w()->MSHFlexList->TextMatrix(1, 11), "PENDING");
}

// A slip whose lines carry no remarks prints no summary: not the bare "FOR LB: , FOR XR: " names.
TEST_F(ClinicalSaveTest, NoRemarksOnAnyLinePrintsNoSummary)
{
    enterTwoLines(QString());
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    EXPECT_EQ(lines(QStringLiteral("AssessNum = 'CL1523'")), 2);
    ASSERT_EQ(ReportLog::calls().size(), 1);
    ASSERT_EQ(ReportCallAt(0).params.size(), 17);
    EXPECT_EQ(ItemAt(ReportCallAt(0).params, 16).toString(), QString());
}

// Without the diagnosis rule the save asks for no doctor: one chosen meanwhile for another save
// (a charge of another window) is not this save's.
TEST_F(ClinicalSaveTest, WithoutTheDoctorQuestionTheLinesCarryNoDoctorOfAnotherSave)
{
    enterTwoLines();
    ASSERT_FALSE(StationParameters().ClinAssessRequireDx());
    UiScript::queueDialog(QStringLiteral("frmRequestingDoctor"), [](QDialog* d) {
        auto* r = static_cast<frmRequestingDoctor*>(d);
        r->txtRequestingDoctor[1]->setText(QStringLiteral("0"));
        r->txtRequestingDoctor[0]->setText(QStringLiteral("DR. ELSEWHERE"));
        r->cmdOption->click();
    });
    ASSERT_TRUE(frmRequestingDoctor::Ask(QString()));
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    ASSERT_EQ(w()->LastAssessmentNumber, "CL1523");
    EXPECT_EQ(lines(QStringLiteral("AssessNum = 'CL1523' AND COALESCE(RequestDocID, '') = '' AND COALESCE(RequestDocName, '') = ''")), 2);
}

TEST_F(ClinicalSaveTest, AFailureLeavesNothingAndTheRowsOnScreen)
{
    enterTwoLines();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    {
        TableOutOfReach gone(conn(), QStringLiteral("STATION..tbCLAssessment"), QStringLiteral("SpecimenID"));
        w()->Command1[0]->click();
    }
    EXPECT_TRUE(UiScript::lastText().contains(QStringLiteral("Please notify your IT department."))) << UiScript::lastText().toStdString();
    EXPECT_EQ(counter(), 1523);
    EXPECT_EQ(lines(QStringLiteral("1 = 1")), 0);
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    EXPECT_EQ(cell(1, ItemCode), "CBC");
    EXPECT_EQ(cell(2, ItemCode), "CXRPA");
}

// The assessment's commit is made and its answer lost (the server ends the session under the
// COMMIT): the program says it was kept under its number, the list shows the line and the entry is
// emptied as after a save; Save again assesses nothing twice.
TEST_F(ClinicalSaveTest, AnAssessmentWhoseCommitAnswerWasLostIsToldKeptListedAndNotSavedAgain)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    open();
    enter(QStringLiteral("HS"));
    queueRemarks();
    enter(QStringLiteral("TST01"));
    enter(QStringLiteral("1"));
    ASSERT_EQ(grid()->Rows(), 3);
    SaveWhileTheAnswerIsLost(conn(), w()->Command1[0]);
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: saved as assessment CL1523; its slip was not printed: choose its line in the list and Reprint it."));
    EXPECT_EQ(lines(QStringLiteral("1 = 1")), 1);
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_TRUE(cell(1, Dept).isEmpty());
    EXPECT_TRUE(cell(1, ItemCode).isEmpty());
    ASSERT_GE(w()->MSHFlexList->Rows(), 2);
    EXPECT_EQ(w()->MSHFlexList->TextMatrix(1, 6), QStringLiteral("CL1523"));

    UiScript::reset();
    UiScript::setActive(true);
    w()->Command1[0]->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Can't save a blank charge! Please enter charges."));
    EXPECT_EQ(lines(QStringLiteral("1 = 1")), 1);
    EXPECT_EQ(counter(), 1524);
}

TEST_F(ClinicalSaveTest, RefusalsBeforeAnythingIsWritten)
{
    open();
    w()->Command1[0]->click();
    EXPECT_EQ(UiScript::lastText(), "Can't save a blank charge! Please enter charges.");
    EXPECT_EQ(LastShown().title, "Notification");
    // a row without its item is no line: no number, no slip
    enter(QStringLiteral("HS"));
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    EXPECT_EQ(counter(), 1523);
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    // a refused validation answered No saves nothing
    enterTwoLines();
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("WRONG"));
    UiScript::queueAnswer(vbOK);
    UiScript::queueAnswer(vbNo);
    w()->Command1[0]->click();
    EXPECT_EQ(UiScript::lastText(), "You have entered invalid user information. Entered charges were not saved! \r\n"
                                    "Are you sure you want to save these charges?");
    EXPECT_EQ(counter(), 1523);
    EXPECT_EQ(lines(QStringLiteral("1 = 1")), 0);
}

// An oxygen row whose PSI reading was closed without a reading keeps no quantity; a save then names
// it and posts nothing (no line of the assessment is lost without a word), and the cursor waits on
// its quantity. The quantity given, the save posts every line.
TEST_F(ClinicalSaveTest, AnItemWithoutItsQuantityIsNamedAndNothingIsPosted)
{
    enterTwoLines();
    enter(QStringLiteral("OX"));
    queueRemarks();
    enter(QStringLiteral("OX001"));
    UiScript::queueAnswer(vbYes); // "Is this a PSI Oxygen?"
    UiScript::queueDialog(QStringLiteral("frmPSIReading"), [](QDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
    enter(QStringLiteral("1"));
    ASSERT_EQ(cell(3, ItemCode), QStringLiteral("OX001"));
    EXPECT_EQ(cell(3, Qty), QString());
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Please enter the quantity of OXYGEN PER 100 PSI.")});
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty()) << "no validation asked";
    EXPECT_EQ(counter(), 1523);
    EXPECT_EQ(lines(QStringLiteral("1 = 1")), 0);
    EXPECT_EQ((QList<int>{grid()->Row(), grid()->Col()}), (QList<int>{3, Qty}));
    EXPECT_EQ(cell(1, ItemCode), QStringLiteral("CBC")); // every row stays on screen

    UiScript::reset();
    UiScript::queueAnswer(vbNo); // not read in PSI this time
    enter(QStringLiteral("2"));
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    EXPECT_EQ(lines(QStringLiteral("AssessNum = 'CL1523'")), 3);
    EXPECT_EQ(lines(QStringLiteral("AssessNum = 'CL1523' AND RevenueID = 'OX' AND Quantity = 2")), 1);
}

} // namespace

namespace {

// The list's note: "Use the Arrow Keys to choose and then press the Enter Key or Double Click the
// Assessment": a line chosen by the arrows, marked while the list has the focus; Space or Enter
// sets the buttons as a click does and Revoke acts on that line; Enter on the line chosen asks as
// the double-click does.
TEST_F(ClinicalSaveTest, ALineChosenByKeysIsRevokedByKeys)
{
    enterTwoLines();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    FlexGrid* list = w()->MSHFlexList;
    ASSERT_EQ(list->Rows(), 3);
    UiScript::reset();
    ASSERT_TRUE(focused());
    ASSERT_TRUE(tabTo(list));
    EXPECT_FALSE(w()->cmdOption[1]->isEnabled());
    // Enter on the list as it was read, standing on a line nobody chose: nothing asked
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(UiScript::shown().isEmpty());
    QTest::keyClick(list, Qt::Key_Down); // the first line: none is chosen as the list is read
    QTest::keyClick(list, Qt::Key_Down);
    ExpectCurrentRowMarkedWhileFocused(list);
    ASSERT_EQ(list->currentRow(), 2);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(w()->cmdOption[0]->isEnabled()); // slips are printed here
    ASSERT_TRUE(w()->cmdOption[1]->isEnabled());
    EXPECT_TRUE(UiScript::shown().isEmpty());
    ASSERT_TRUE(tabTo(w()->cmdOption[1]));
    UiScript::queueAnswer(vbYes); // "Are you sure you want to revoke ...?"
    queueValidationWithReason();
    QTest::keyClick(w()->cmdOption[1], Qt::Key_Space);
    EXPECT_EQ(UiScript::texts().value(0), QStringLiteral("Are you sure you want to revoke CHEST PA?")); // the second line
    EXPECT_EQ(lines(QStringLiteral("Status = 'REVOKED'")), 1);
    EXPECT_EQ(lines(QStringLiteral("Status = 'REVOKED' AND RevenueID = 'XR'")), 1);
    // the disabled Revoke hands the keys back to the list, where the next line is chosen
    EXPECT_FALSE(w()->cmdOption[1]->isEnabled());
    ExpectKeysOnTheListOnceActive(list);

    // the first line, chosen by the arrows and Enter, then Enter: the question; No revokes nothing
    UiScript::reset();
    for (int n = 0; n < 3 && list->currentRow() != 1; ++n) QTest::keyClick(list, list->currentRow() > 1 ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(list->currentRow(), 1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(UiScript::shown().isEmpty());
    UiScript::queueAnswer(vbNo);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(UiScript::texts().size(), 1);
    EXPECT_TRUE(UiScript::texts().value(0).startsWith(QStringLiteral("Are you sure you want to revoke "))) << UiScript::texts().value(0).toStdString();
    EXPECT_EQ(lines(QStringLiteral("Status = 'REVOKED'")), 1);
}

// A reprint or a revocation done by keys leaves the list waiting for the next line to be chosen:
// it came back on its first line with Reprint on, and the next Enter reprinted a slip nobody chose.
TEST_F(ClinicalSaveTest, AfterAReprintOrARevocationTheListWaitsForAChoice)
{
    enterTwoLines();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    FlexGrid* list = w()->MSHFlexList;
    ASSERT_EQ(list->Rows(), 3);
    for (const ListAction& c : kListActions) {
        SCOPED_TRACE(c.what);
        UiScript::reset();
        ReportLog::clear();
        ASSERT_TRUE(focused());
        list->setFocus(Qt::TabFocusReason);
        if (c.button == 1) UiScript::queueAnswer(vbYes); // "Are you sure you want to revoke ...?"
        queueValidationWithReason();
        PressForLineByKeys(list, 2, w()->cmdOption[c.button]);
        EXPECT_EQ(ReportLog::calls().size(), c.button == 0 ? 1 : 0);
        EXPECT_EQ(lines(QStringLiteral("Status = 'REVOKED'")), c.button);
        ExpectTheListWaitsForAChoice(list, w()->cmdOption[0], w()->cmdOption[1]);
    }
}

TEST_F(ClinicalSaveTest, ThePostedLineIsRevokedFromTheListAndThenCannotBeReprinted)
{
    open();
    enter(QStringLiteral("HS"));
    queueRemarks();
    enter(QStringLiteral("TST01"));
    enter(QStringLiteral("1"));
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w()->Command1[0]->click();
    ASSERT_EQ(w()->MSHFlexList->Rows(), 2);
    EXPECT_FALSE(w()->cmdOption[1]->isEnabled());
    w()->MSHFlexList->setCurrentCell(1, 2);
    w()->MSHFlexList_Click();
    ASSERT_TRUE(w()->cmdOption[1]->isEnabled());
    EXPECT_TRUE(w()->cmdOption[0]->isEnabled()); // slips are printed here
    UiScript::reset();
    UiScript::queueAnswer(vbYes); // "Are you sure you want to revoke ...?"
    UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [](QDialog* d) {
        auto* v = static_cast<frmTransaction_UserValidation*>(d);
        EXPECT_EQ(v->PostOrCancel, 1);
        QTest::keyClicks(v->txtUserID, "CL001");
        QTest::keyClicks(v->txtAccessCode, "CATH1");
        v->txtRemarks->setPlainText(QStringLiteral("WRONG PATIENT"));
        v->cmdOK->click();
    });
    w()->cmdOption[1]->click();
    EXPECT_EQ(lines(QStringLiteral("AssessNum = 'CL1523' AND Status = 'REVOKED'")), 1);
    EXPECT_FALSE(w()->cmdOption[1]->isEnabled());
    EXPECT_EQ(w()->MSHFlexList->TextMatrix(1, 11), "REVOKED");
    UiScript::reset();
    w()->MSHFlexList->setCurrentCell(1, 2);
    w()->MSHFlexList_Click(); // chosen anew: the list read again waits for a choice
    w()->cmdOption[0]->click();
    EXPECT_EQ(UiScript::lastText(), "Can't reprint this asssessment! It is already been REVOKED.");
    EXPECT_EQ(ReportLog::calls().size(), 1); // the first print only
}

} // namespace

namespace {

// Each amount is rounded to the centavo where it is computed, half away from zero: the grid shows
// it, the assessment line and the slip's line keep it, and the slip prints it. The stat surcharge
// is 30 % of one unit price, an amount of its own.
TEST_F(ClinicalSaveTest, AmountsAreWholeCentavosFromTheGridToTheSlip)
{
    const struct {
        const char *dept, *code, *price, *qty;
        bool stat;
        const char *initial, *last; // a PSI reading ("" none)
        const char *grid, *printed;
    } cases[] = {
        {"HS", "TST01", "10.15", "3", true, "", "", "33.5", "33.50"},   // 30.45 + 3.045
        {"HS", "TST01", "0.05", "1", true, "", "", "0.07", "0.07"},     // 0.05 + 0.015
        {"HS", "TST01", "33.335", "2", false, "", "", "66.68", "66.68"}, // a rate kept with more decimals
        {"OX", "OX001", "33.33", "9", false, "2000", "1850", "50", "50.00"}, // 150 PSI: 49.995
        {"OX", "OX001", "33.33", "9", true, "2000", "1850", "60", "60.00"},  // 50.00 shown + 10.00 (9.999)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dept) + " " + c.price + " x " + c.qty + (c.stat ? " stat" : ""));
        conn().execute(QStringLiteral("UPDATE BUILD_FILE..TBCOOTHERREVENUE SET RateC = ? WHERE OtherRevenueID = ?"),
                       {QString::fromLatin1(c.price).toDouble(), QString::fromLatin1(c.code)});
        conn().execute(QStringLiteral("DELETE FROM INVENTORY..tbCSROxygen")); // each reading starts afresh on tank 31
        open(true, c.stat);
        UiScript::reset();
        enter(QString::fromLatin1(c.dept));
        queueRemarks();
        enter(QString::fromLatin1(c.code));
        if (*c.initial) {
            UiScript::queueAnswer(vbYes);
            UiScript::queueDialog(QStringLiteral("frmPSIReading"), [c](QDialog* d) {
                auto* p = static_cast<frmPSIReading*>(d);
                QTest::keyClicks(p->txtTank, QStringLiteral("31"));
                QTest::keyClick(p->txtTank, Qt::Key_Return);
                QTest::keyClicks(p->txtInitialReading, QString::fromLatin1(c.initial));
                QTest::keyClicks(p->txtLastReading, QString::fromLatin1(c.last));
                p->lblExit[1]->click();
            });
        }
        if (c.stat) UiScript::queueAnswer(vbYes);
        enter(QString::fromLatin1(c.qty));
        EXPECT_EQ(cell(1, Amount).toStdString(), c.grid);
        ReportLog::clear();
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w()->Command1[0]->click();
        ExpectSavedAndPrinted(conn(), c.grid, QString::fromLatin1(c.printed));
        delete w();
    }
}

} // namespace
