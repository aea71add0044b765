// The procedure schedule: a request saved, confirmed and revoked with its rows, and a row changed at
// another station meanwhile refused with a word.
#include "support/ListItems.h"
#include "support/OneRowRule.h"
#include "support/RegistrationFixture.h"
#include "support/ScriptedValidation.h"
#include "support/ServerLink.h"
#include "support/FocusMark.h"
#include "support/TypeKeys.h"
#include "support/Workstations.h"
#include "support/TableOutOfReach.h"

#include "platform/db/Connection.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "patients/frmSearchCurrent.h"
#include "platform/ui/ListGrid.h"
#include "registration/frmCathlabSched.h"
#include "shared/reports/frmReport.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHash>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QTest>
#include <optional>

namespace {

class Schedule : public RegistrationTest {
protected:
    // The row of the list that holds the request of that procedure (0: none).
    int rowOf(FlexGrid* grid, const QString& procedure)
    {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 7) == procedure) return r;
        return 0;
    }
    QString statusOf(const QString& procedure)
    {
        return text(QStringLiteral("SELECT RECORDSTATUS FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName = ?"), {procedure});
    }
    // Pending requests of one admission, forty days ahead.
    void addPending(std::initializer_list<const char*> procedures)
    {
        for (const char* procedure : procedures)
            conn().execute(QStringLiteral("INSERT INTO SCHEDULE..TBCLSCHEDULE (IDNum, HospNum, RequestedBy, ScheduleDate, StartTime, "
                                          "ProcedureName, RECORDSTATUS, RequestDate, StationID) "
                                          "VALUES ('2026900003', '900003', 'CL001', ?, '09:00:00', ?, 'P', ?, 'CL')"),
                           {QDateTime(QDate::currentDate().addDays(40), QTime(0, 0)), QString::fromLatin1(procedure),
                            QDateTime::currentDateTime()});
    }
    // A save clicked by a validated user, its notices from here on.
    void saveAsUser(QPushButton* save)
    {
        UiScript::reset();
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        save->click();
    }
    // A save whose commit answer is lost while the server goes away: reachable again, its outcome is
    // learnt at the next save.
    void saveWithAnswerLostAway(QPushButton* save)
    {
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        lost.runWhileCommitting([&] { saveAsUser(save); }, true);
        lost.reachableAgain();
    }
};

TEST_F(Schedule, ARequestIsSavedThenConfirmedThenRevoked)
{
    frmCathlabSched dialog;
    EXPECT_TRUE(UiScript::shown().isEmpty()); // both lists load without a word
    dialog.cmdSaveReq->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Please select patient to schedule."));
    EXPECT_EQ(LastShown().title, QStringLiteral("Required Data"));
    dialog.txtID->setText(QStringLiteral("2026900003"));
    dialog.cmdSaveReq->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Please enter procedure to schedule."));

    dialog.txtOperation1->setText(QStringLiteral("RIGHT HEART CATHETERIZATION"));
    dialog.txtRemarks->setPlainText(QStringLiteral("PATIENT'S CONSENT SIGNED"));
    const QDate day = dialog.dtpSchedule0->date().addDays(1);
    dialog.dtpSchedule0->setDate(day);
    dialog.dtpSchedule1->setTime(QTime(14, 30));
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    dialog.cmdSaveReq->click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Successfully saved schedule request.")});
    EXPECT_EQ(statusOf(QStringLiteral("RIGHT HEART CATHETERIZATION")), QStringLiteral("P"));
    EXPECT_EQ(text(QStringLiteral("SELECT IDNum || '/' || HospNum || '/' || StartTime || '/' || Remarks || '/' || RequestedBy "
                                  "FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName = 'RIGHT HEART CATHETERIZATION'")),
              QStringLiteral("2026900003/900003/14:30:00/PATIENT'S CONSENT SIGNED/CL001"));
    EXPECT_TRUE(dialog.txtID->text().isEmpty()); // the entry is back to its defaults
    const int row = rowOf(dialog.grdPending, QStringLiteral("RIGHT HEART CATHETERIZATION"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(dialog.grdPending->TextMatrix(row, 5), day.toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(dialog.grdPending->TextMatrix(row, 6), QStringLiteral("02:30:00 PM"));

    // confirm with a later time
    dialog.grdPending->setCurrentCell(row, 1);
    dialog.cmdEdit->click();
    EXPECT_TRUE(dialog.pctConfirm->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.cmdClose->isEnabled());
    dialog.dtpStartTimeConfirm->setTime(QTime(15, 0));
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    dialog.cmdConfirmSave->click();
    EXPECT_EQ(ItemAt(UiScript::texts(), -1), QStringLiteral("Request successfully confirmed."));
    EXPECT_EQ(statusOf(QStringLiteral("RIGHT HEART CATHETERIZATION")), QStringLiteral("C"));
    EXPECT_EQ(text(QStringLiteral("SELECT StartTime || '/' || ConfirmedBy FROM SCHEDULE..TBCLSCHEDULE "
                                  "WHERE ProcedureName = 'RIGHT HEART CATHETERIZATION'")),
              QStringLiteral("15:00:00/CL001"));
    EXPECT_FALSE(dialog.pctConfirm->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.cmdClose->isEnabled());

    // revoke from the confirmed list, with the reason
    const int confirmed = rowOf(dialog.grdConfirmed, QStringLiteral("RIGHT HEART CATHETERIZATION"));
    ASSERT_GT(confirmed, 0);
    dialog.grdConfirmed->setCurrentCell(confirmed, 1);
    UiScript::reset();
    queueCancellationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("PATIENT REFUSED"));
    dialog.cmdRevokeConfirmed->click();
    EXPECT_EQ(UiScript::texts(), (QStringList{QStringLiteral("Are you sure you want to revoke schedule for patient CABRERA, DANILO ?"),
                                              QStringLiteral("Schedule successfully revoked.")}));
    EXPECT_EQ(text(QStringLiteral("SELECT RECORDSTATUS || '/' || RevokedBy || '/' || RevokeReason FROM SCHEDULE..TBCLSCHEDULE "
                                  "WHERE ProcedureName = 'RIGHT HEART CATHETERIZATION'")),
              QStringLiteral("R/CL001/PATIENT REFUSED"));
    EXPECT_EQ(rowOf(dialog.grdConfirmed, QStringLiteral("RIGHT HEART CATHETERIZATION")), 0);
}

// Another program's second row of the admission ('2026900003 ', another patient's hospital number):
// the save reads the request's patient by the admission's key inside its transaction and refuses the
// two rows in words, on either engine, rather than filing the request under whichever row came first.
TEST_F(Schedule, ARequestOfAnAdmissionTwoRowsHoldIsRefusedInWords)
{
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbPatient_OneRow"));
    const QString other = text(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = '2026900002'"));
    ASSERT_NE(other, QStringLiteral("900003"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES ('2026900003 ', ?, GETDATE())"), {other});
    conn().execute(QStringLiteral("INSERT INTO SCHEDULE..TBCLSCHEDULE (IDNum, HospNum, RequestedBy, ScheduleDate, StartTime, "
                                  "ProcedureName, RECORDSTATUS, RequestDate, StationID) "
                                  "VALUES ('2026900003', '900003', 'CL001', ?, '09:00:00', 'PTCA STORED', 'P', ?, 'CL')"),
                   {QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)), QDateTime::currentDateTime()});
    frmCathlabSched dialog;
    // the request stored before is listed once, its patient marked as held by two rows
    int listed = 0;
    for (int r = 1; r < dialog.grdPending->Rows(); ++r)
        if (dialog.grdPending->TextMatrix(r, 7) == QStringLiteral("PTCA STORED")) {
            ++listed;
            const QString name = dialog.grdPending->TextMatrix(r, 4);
            EXPECT_TRUE(name.contains(QStringLiteral("CABRERA")) && name.contains(QStringLiteral(" / ")) && name.endsWith(QStringLiteral(" (2 rows)")))
                << name.toStdString();
        }
    EXPECT_EQ(listed, 1);
    dialog.txtID->setText(QStringLiteral("2026900003"));
    dialog.txtOperation1->setText(QStringLiteral("RIGHT HEART CATHETERIZATION"));
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    dialog.cmdSaveReq->click();
    const QString texts = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(texts.contains(QStringLiteral("The database holds 2 rows for 2026900003 in PATIENT_DATA..tbPatient"))) << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Successfully"))) << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("more than one row"))) << texts.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName = 'RIGHT HEART CATHETERIZATION'")),
              QStringLiteral("0"));
    EXPECT_EQ(dialog.txtID->text(), QStringLiteral("2026900003")); // what was typed stays for another try
}

// A save whose commit's answer was lost and that the database kept: the user is told so, and the
// lists are read again as after a save, so the request stands listed once and the window does not
// look unsaved (a second Save filed the same request twice).
TEST_F(Schedule, ARequestWhoseCommitAnswerWasLostIsToldKeptAndListed)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    frmCathlabSched dialog;
    dialog.txtID->setText(QStringLiteral("2026900003"));
    dialog.txtOperation1->setText(QStringLiteral("LOST ANSWER CASE"));
    dialog.dtpSchedule1->setTime(QTime(14, 30));
    // the day and time of the request, as the entry held them (it is emptied once the save is found kept)
    const QString when = dialog.dtpSchedule0->date().toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" 02:30 PM");
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    {
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        lost.runWhileCommitting([&] { dialog.cmdSaveReq->click(); });
    }
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: schedule request saved for %1.").arg(when))
        << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName = 'LOST ANSWER CASE'")), QStringLiteral("1"));
    int listed = 0;
    for (int r = 1; r < dialog.grdPending->Rows(); ++r)
        if (dialog.grdPending->TextMatrix(r, 7) == QStringLiteral("LOST ANSWER CASE")) ++listed;
    EXPECT_EQ(listed, 1);
}

// The same for a confirmation: the user is told which request's confirmation was kept, by its day
// and time as confirmed.
TEST_F(Schedule, AConfirmationWhoseCommitAnswerWasLostIsToldKeptByItsDayAndTime)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    frmCathlabSched dialog;
    const QString procedure = dialog.grdPending->TextMatrix(1, 7);
    ASSERT_FALSE(procedure.isEmpty());
    dialog.grdPending->setCurrentCell(1, 1);
    dialog.cmdEdit->click();
    dialog.dtpStartTimeConfirm->setTime(QTime(7, 45));
    const QString when = dialog.dtpScheduleConfirm->date().toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" 07:45 AM");
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    {
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        lost.runWhileCommitting([&] { dialog.cmdConfirmSave->click(); });
    }
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: schedule request confirmed for %1.").arg(when))
        << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT RECORDSTATUS FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName = ?"), {procedure}), QStringLiteral("C"));
}

// A confirmation whose answer was lost and found kept is followed as a confirmation is: the patient's
// next pending request is the one chosen, never whatever row came first after the lists were read.
TEST_F(Schedule, AConfirmationFoundKeptChoosesThePatientsNextRequest)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    addPending({"FIRST OF TWO", "SECOND OF TWO"});
    frmCathlabSched dialog;
    const int first = rowOf(dialog.grdPending, QStringLiteral("FIRST OF TWO"));
    ASSERT_GT(first, 0);
    ASSERT_GT(rowOf(dialog.grdPending, QStringLiteral("SECOND OF TWO")), 0);
    dialog.grdPending->setCurrentCell(first, 1);
    dialog.cmdEdit->click();
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    {
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        lost.runWhileCommitting([&] { dialog.cmdConfirmSave->click(); });
    }
    ASSERT_TRUE(UiScript::lastText().startsWith(QStringLiteral("The last save was kept"))) << UiScript::texts().join(" | ").toStdString();
    EXPECT_EQ(statusOf(QStringLiteral("FIRST OF TWO")), QStringLiteral("C"));
    EXPECT_FALSE(dialog.pctConfirm->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.grdPending->currentRow(), rowOf(dialog.grdPending, QStringLiteral("SECOND OF TWO")));
}

// A confirmation whose answer was lost while the server went away, then another request opened in
// the panel and confirmed before the outcome is learnt: that confirmation learns it and is refused
// in its words; the panel stays on that request as edited, and confirms it next.
TEST_F(Schedule, AConfirmationFoundKeptAtAnotherRequestsConfirmationLeavesThatPanel)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    addPending({"FIRST OF TWO", "SECOND OF TWO"});
    frmCathlabSched dialog;
    dialog.grdPending->setCurrentCell(rowOf(dialog.grdPending, QStringLiteral("FIRST OF TWO")), 1);
    dialog.cmdEdit->click();
    saveWithAnswerLostAway(dialog.cmdConfirmSave);
    ASSERT_TRUE(conn().saveOutcomeUnknown());
    dialog.cmdCancel->click();
    dialog.grdPending->setCurrentCell(rowOf(dialog.grdPending, QStringLiteral("SECOND OF TWO")), 1);
    dialog.cmdEdit->click();
    dialog.txtRemarksConfirm->setPlainText(QStringLiteral("BRING THE FILMS"));
    saveAsUser(dialog.cmdConfirmSave);
    const QString texts = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(texts.contains(QStringLiteral("The last save was kept"))) << texts.toStdString();
    EXPECT_EQ(statusOf(QStringLiteral("FIRST OF TWO")), QStringLiteral("C"));
    EXPECT_EQ(rowOf(dialog.grdPending, QStringLiteral("FIRST OF TWO")), 0); // the lists read again
    EXPECT_TRUE(dialog.pctConfirm->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.txtProcedureConfirm->text(), QStringLiteral("SECOND OF TWO"));
    EXPECT_EQ(dialog.txtRemarksConfirm->toPlainText(), QStringLiteral("BRING THE FILMS"));
    saveAsUser(dialog.cmdConfirmSave);
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Request successfully confirmed."));
    EXPECT_EQ(statusOf(QStringLiteral("SECOND OF TWO")), QStringLiteral("C"));
}

// A confirmation whose answer was lost while the server went away, the panel then cancelled and a
// request typed for another patient: its save learns the confirmation kept and reads the lists
// again, leaving the focus in the entry and choosing no request for the user, never the confirmed
// patient's next one with the focus on the list (where Enter opened it).
TEST_F(Schedule, AConfirmationFoundKeptAfterItsPanelWasCancelledOnlyReadsTheListsAgain)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    addPending({"FIRST OF TWO", "SECOND OF TWO"});
    frmCathlabSched dialog;
    dialog.show();
    dialog.grdPending->setCurrentCell(rowOf(dialog.grdPending, QStringLiteral("FIRST OF TWO")), 1);
    dialog.cmdEdit->click();
    saveWithAnswerLostAway(dialog.cmdConfirmSave);
    ASSERT_TRUE(conn().saveOutcomeUnknown());
    dialog.cmdCancel->click();
    dialog.txtID->setText(QStringLiteral("2026900002"));
    dialog.txtOperation1->setText(QStringLiteral("ANOTHER PATIENT'S CASE"));
    dialog.txtOperation1->setFocus();
    saveAsUser(dialog.cmdSaveReq);
    const QString texts = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(texts.contains(QStringLiteral("The last save was kept"))) << texts.toStdString();
    EXPECT_EQ(statusOf(QStringLiteral("FIRST OF TWO")), QStringLiteral("C"));
    EXPECT_EQ(rowOf(dialog.grdPending, QStringLiteral("FIRST OF TWO")), 0); // the lists read again
    const int second = rowOf(dialog.grdPending, QStringLiteral("SECOND OF TWO"));
    ASSERT_GT(second, 0);
    EXPECT_NE(dialog.grdPending->currentRow(), second);
    EXPECT_EQ(dialog.focusWidget(), dialog.txtOperation1);
    EXPECT_EQ(dialog.txtOperation1->text(), QStringLiteral("ANOTHER PATIENT'S CASE"));
}

// A request whose answer was lost while the server went away, then an entry typed for another
// patient before the outcome is learnt: that patient's save learns it and is refused in its words;
// the entry stays as typed, and saves next.
TEST_F(Schedule, ARequestFoundKeptAtAnotherPatientsSaveLeavesThatEntry)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    frmCathlabSched dialog;
    dialog.txtID->setText(QStringLiteral("2026900003"));
    dialog.txtOperation1->setText(QStringLiteral("LOST ANSWER CASE"));
    saveWithAnswerLostAway(dialog.cmdSaveReq);
    ASSERT_TRUE(conn().saveOutcomeUnknown());
    dialog.txtID->setText(QStringLiteral("2026900002"));
    dialog.txtOperation1->setText(QStringLiteral("ANOTHER PATIENT'S CASE"));
    saveAsUser(dialog.cmdSaveReq);
    const QString texts = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(texts.contains(QStringLiteral("The last save was kept"))) << texts.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName = 'LOST ANSWER CASE'")), QStringLiteral("1"));
    EXPECT_GT(rowOf(dialog.grdPending, QStringLiteral("LOST ANSWER CASE")), 0);
    EXPECT_EQ(dialog.txtID->text(), QStringLiteral("2026900002"));
    EXPECT_EQ(dialog.txtOperation1->text(), QStringLiteral("ANOTHER PATIENT'S CASE"));
    saveAsUser(dialog.cmdSaveReq);
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Successfully saved schedule request."));
    EXPECT_EQ(text(QStringLiteral("SELECT IDNum FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName = 'ANOTHER PATIENT''S CASE'")),
              QStringLiteral("2026900002"));
}

// A request whose answer was lost while the server went away, then a pending request opened in the
// confirmation panel and confirmed before the outcome is learnt: the entry empties as after a save,
// the panel keeps its request, and its confirmation is made next.
TEST_F(Schedule, ARequestFoundKeptAtAConfirmationLeavesThePanelsRequest)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    addPending({"TO CONFIRM"});
    frmCathlabSched dialog;
    dialog.txtID->setText(QStringLiteral("2026900003"));
    dialog.txtOperation1->setText(QStringLiteral("LOST ANSWER CASE"));
    saveWithAnswerLostAway(dialog.cmdSaveReq);
    ASSERT_TRUE(conn().saveOutcomeUnknown());
    dialog.grdPending->setCurrentCell(rowOf(dialog.grdPending, QStringLiteral("TO CONFIRM")), 1);
    dialog.cmdEdit->click();
    saveAsUser(dialog.cmdConfirmSave);
    const QString texts = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(texts.contains(QStringLiteral("The last save was kept"))) << texts.toStdString();
    EXPECT_TRUE(dialog.txtOperation1->text().isEmpty());
    EXPECT_TRUE(dialog.pctConfirm->isVisibleTo(&dialog));
    saveAsUser(dialog.cmdConfirmSave);
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Request successfully confirmed."));
    EXPECT_EQ(statusOf(QStringLiteral("TO CONFIRM")), QStringLiteral("C"));
}

// The reason of a revocation is kept whole: its box takes no more than the reason's column holds,
// a line break counted as the two characters it is stored as, so what the box shows is what is
// stored, pasted or typed.
// The lists not read (the schedule held, the session gone): each says so, once told, where both were
// left empty with no word; the next reading fills them.
TEST_F(Schedule, ListsNotReadSaySoTold)
{
    std::optional<TableOutOfReach> away;
    away.emplace(conn(), QStringLiteral("SCHEDULE..TBCLSCHEDULE"));
    frmCathlabSched dialog;
    EXPECT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(" | ").toStdString();
    for (FlexGrid* grid : {dialog.grdPending, dialog.grdConfirmed}) {
        EXPECT_EQ(grid->Rows(), 2);
        EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("The list could not be read"));
    }
    away.reset();
    UiScript::reset();
    dialog.ReloadLists();
    EXPECT_TRUE(UiScript::shown().isEmpty());
    EXPECT_NE(dialog.grdPending->TextMatrix(1, 4), QStringLiteral("The list could not be read"));
}

TEST_F(Schedule, ARevocationReasonIsStoredAsItsBoxHoldsIt)
{
    const QString lines = QString(100, QLatin1Char('a')) + QStringLiteral("\n") + QString(100, QLatin1Char('b')) + QStringLiteral("\n") +
                          QString(150, QLatin1Char('c'));
    const struct { const char* what; QString pasted; QString shown; QString stored; } cases[] = {
        {"360 characters", QString(360, QLatin1Char('r')), QString(300, QLatin1Char('r')), QString(300, QLatin1Char('r'))},
        {"three lines", lines, lines.left(100 + 1 + 100 + 1 + 96),
         QString(100, QLatin1Char('a')) + QStringLiteral("  ") + QString(100, QLatin1Char('b')) + QStringLiteral("  ") +
             QString(96, QLatin1Char('c'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        conn().execute(QStringLiteral("INSERT INTO SCHEDULE..TBCLSCHEDULE (IDNum, HospNum, RequestedBy, ScheduleDate, StartTime, "
                                      "ProcedureName, RECORDSTATUS, RequestDate, StationID) "
                                      "VALUES ('2026900003', '900003', 'CL001', ?, '09:00:00', 'PTCA REASON', 'P', ?, 'CL')"),
                       {QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)), QDateTime::currentDateTime()});
        frmCathlabSched dialog;
        const int row = rowOf(dialog.grdPending, QStringLiteral("PTCA REASON"));
        ASSERT_GT(row, 0);
        dialog.grdPending->setCurrentCell(row, 1);
        UiScript::reset();
        UiScript::queueAnswer(vbYes);
        QString shown;
        const QString pasted = c.pasted;
        UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [pasted, &shown](QDialog* d) {
            auto* v = static_cast<frmTransaction_UserValidation*>(d);
            QTest::keyClicks(v->txtUserID, QStringLiteral("CL001"));
            QTest::keyClicks(v->txtAccessCode, QStringLiteral("CATH1"));
            QGuiApplication::clipboard()->setText(pasted);
            v->txtRemarks->setFocus();
            QTest::keyClick(v->txtRemarks, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClicks(v->txtRemarks, QStringLiteral("zz")); // the box is full
            shown = v->txtRemarks->toPlainText();
            QTest::keyClick(v->txtAccessCode, Qt::Key_Return);
        });
        dialog.cmdRevoke->click();
        EXPECT_EQ(UiScript::lastText(), QStringLiteral("Request successfully revoked."));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(text(QStringLiteral("SELECT RevokeReason FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName = 'PTCA REASON'")), c.stored);
        conn().execute(QStringLiteral("DELETE FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName = 'PTCA REASON'"));
    }
}

// A revocation whose commit's answer is lost and that the database kept, from either list: the lists
// are read again as after it, where they went on showing the request and revoking it again was told
// as another station's revocation.
TEST_F(Schedule, ARevocationWhoseAnswerWasLostAndThatWasKeptIsNoLongerListed)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    const struct {
        const char* status;
        bool confirmedList;
    } cases[] = {{"P", false}, {"C", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        conn().execute(QStringLiteral("INSERT INTO SCHEDULE..TBCLSCHEDULE (IDNum, HospNum, RequestedBy, ScheduleDate, StartTime, "
                                      "ProcedureName, RECORDSTATUS, RequestDate, StationID) "
                                      "VALUES ('2026900003', '900003', 'CL001', ?, '09:00:00', 'LOST REVOCATION', ?, ?, 'CL')"),
                       {QDateTime(QDate::currentDate(), QTime(0, 0)), QString::fromLatin1(c.status), QDateTime::currentDateTime()});
        frmCathlabSched dialog;
        FlexGrid* list = c.confirmedList ? dialog.grdConfirmed : dialog.grdPending;
        const int row = rowOf(list, QStringLiteral("LOST REVOCATION"));
        ASSERT_GT(row, 0);
        list->setCurrentCell(row, 1);
        UiScript::reset();
        UiScript::queueAnswer(vbYes);
        {
            LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
            queueCancellationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("PATIENT REFUSED"));
            lost.runWhileCommitting([&] { (c.confirmedList ? dialog.cmdRevokeConfirmed : dialog.cmdRevoke)->click(); });
        }
        EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: schedule request revoked."));
        EXPECT_EQ(statusOf(QStringLiteral("LOST REVOCATION")), QStringLiteral("R"));
        EXPECT_EQ(rowOf(list, QStringLiteral("LOST REVOCATION")), 0);
        conn().execute(QStringLiteral("DELETE FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName = 'LOST REVOCATION'"));
    }
}

// One form of start time for every row, so that the lists sort by it and read it back alike.
TEST_F(Schedule, EveryStartTimeIsKeptInTheFormTheEntrySaves)
{
    const Recordset rs = conn().query(QStringLiteral("SELECT StartTime FROM SCHEDULE..TBCLSCHEDULE"));
    ASSERT_FALSE(rs.isEmpty());
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString kept = rs.textAt(r, QStringLiteral("StartTime"));
        EXPECT_TRUE(QTime::fromString(kept, QStringLiteral("HH:mm:ss")).isValid()) << kept.toStdString();
    }
    frmCathlabSched dialog;
    const int row = rowOf(dialog.grdConfirmed, QStringLiteral("PTCA - SINGLE VESSEL"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(dialog.grdConfirmed->TextMatrix(row, 6), QStringLiteral("01:30:00 PM"));
}

TEST_F(Schedule, ARowChangedAtAnotherStationIsNotTouched)
{
    frmCathlabSched dialog;
    // the demo's pending request, confirmed elsewhere after the list was read
    const QString procedure = dialog.grdPending->TextMatrix(1, 7);
    ASSERT_FALSE(procedure.isEmpty());
    conn().execute(QStringLiteral("UPDATE SCHEDULE..TBCLSCHEDULE SET RECORDSTATUS = 'C', ConfirmedBy = 'CL002' WHERE ProcedureName = ?"),
                   {procedure});
    dialog.grdPending->setCurrentCell(1, 1);
    dialog.cmdEdit->click();
    dialog.txtProcedureConfirm->setText(QStringLiteral("CHANGED HERE"));
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    dialog.cmdConfirmSave->click();
    EXPECT_EQ(UiScript::lastText(),
              QStringLiteral("This request is no longer pending: it was confirmed or revoked at another station. Nothing was saved."));
    EXPECT_EQ(text(QStringLiteral("SELECT ConfirmedBy FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName = ?"), {procedure}),
              QStringLiteral("CL002"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName = 'CHANGED HERE'")), 0);

    // a revoke of a request revoked meanwhile changes nothing either
    const int row = rowOf(dialog.grdConfirmed, procedure);
    ASSERT_GT(row, 0);
    conn().execute(QStringLiteral("UPDATE SCHEDULE..TBCLSCHEDULE SET RECORDSTATUS = 'R', RevokedBy = 'CL002' WHERE ProcedureName = ?"),
                   {procedure});
    dialog.grdConfirmed->setCurrentCell(row, 1);
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    dialog.cmdRevokeConfirmed->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("This request had already been revoked at another station. Nothing was saved."));
    EXPECT_EQ(text(QStringLiteral("SELECT RevokedBy FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName = ?"), {procedure}),
              QStringLiteral("CL002"));
}

// A confirmation, and a revoke, made at the moment another workstation confirms or revokes the same
// request (written, not yet committed): this one waits for it, changes nothing and says so.
TEST_F(Schedule, TwoWorkstationsActingOnOneRequestAtOnceChangeItOnce)
{
    frmCathlabSched dialog;
    const QString procedure = dialog.grdPending->TextMatrix(1, 7);
    const QString key = dialog.grdPending->TextMatrix(1, 11).trimmed();
    ASSERT_FALSE(procedure.isEmpty());
    const auto other = TestDatabase::openAnother();
    other->beginTrans();
    other->call(QStringLiteral("Schedule..SaveCLScheduleRequest"),
                {QString(), QStringLiteral("CL002"), QDateTime(QDate(2026, 12, 20), QTime(0, 0)), QTime(9, 0), procedure, QString(),
                 QString(), QStringLiteral("C"), key, QString(), QString(), QStringLiteral("CL002")});
    dialog.grdPending->setCurrentCell(1, 1);
    dialog.cmdEdit->click();
    dialog.txtProcedureConfirm->setText(QStringLiteral("CHANGED HERE"));
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    UiScript::queueAnswer(vbYes);
    CommitOnceWaitedFor(*other, conn(), [&] { dialog.cmdConfirmSave->click(); });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(UiScript::lastText(),
              QStringLiteral("This request is no longer pending: it was confirmed or revoked at another station. Nothing was saved."));
    EXPECT_EQ(text(QStringLiteral("SELECT ConfirmedBy FROM SCHEDULE..TBCLSCHEDULE WHERE ScheduleID = ?"), {key.toLongLong()}),
              QStringLiteral("CL002"));

    const int row = rowOf(dialog.grdConfirmed, procedure);
    ASSERT_GT(row, 0);
    other->beginTrans();
    other->call(QStringLiteral("Schedule..SaveCLScheduleRequest"),
                {QString(), QString(), QString(), QString(), QString(), QString(), QString(), QStringLiteral("R"), key, QString(),
                 QString(), QString(), QDateTime::currentDateTime(), QStringLiteral("CL002"), QStringLiteral("FIRST")});
    dialog.grdConfirmed->setCurrentCell(row, 1);
    UiScript::reset();
    UiScript::queueAnswer(vbYes);
    queueCancellationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("SECOND"));
    CommitOnceWaitedFor(*other, conn(), [&] { dialog.cmdRevokeConfirmed->click(); });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("This request had already been revoked at another station. Nothing was saved."));
    EXPECT_EQ(text(QStringLiteral("SELECT RevokedBy || '/' || RevokeReason FROM SCHEDULE..TBCLSCHEDULE WHERE ScheduleID = ?"),
                   {key.toLongLong()}),
              QStringLiteral("CL002/FIRST"));
}

TEST_F(Schedule, ARefusedValidationWritesNothingAndEmptyListsAskForARow)
{
    conn().execute(QStringLiteral("DELETE FROM SCHEDULE..TBCLSCHEDULE"));
    frmCathlabSched dialog;
    dialog.cmdEdit->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Please select request to confirm."));
    dialog.cmdRevoke->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Please select request to revoke."));
    dialog.cmdPrintSchedDetails->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Please select confirmed schedule to print."));
    dialog.txtID->setText(QStringLiteral("2026900003"));
    dialog.txtOperation1->setText(QStringLiteral("PACEMAKER"));
    UiScript::reset();
    UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [](QDialog* d) { d->reject(); });
    dialog.cmdSaveReq->click();
    EXPECT_TRUE(UiScript::shown().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCHEDULE..TBCLSCHEDULE")), 0);
    EXPECT_EQ(dialog.txtOperation1->text(), QStringLiteral("PACEMAKER"));
}

TEST_F(Schedule, TheThreeReportsPrintWhatTheListsShow)
{
    frmCathlabSched dialog;
    // the demo's confirmed schedule of a patient still in the hospital
    const QString procedure = dialog.grdConfirmed->TextMatrix(1, 7);
    ASSERT_FALSE(procedure.isEmpty());
    dialog.cmdPrint->click();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    dialog.grdConfirmed->setCurrentCell(1, 1);
    dialog.cmdPrintSchedDetails->click();
    UiScript::queueDialog(QStringLiteral("frmReport"), [](QDialog* d) { static_cast<frmReport*>(d)->cmdOption_Click(0); });
    dialog.cmdSchedLogbook->click();
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
    ASSERT_GE(ReportLog::calls().size(), 2);
    const ReportCall& list = ReportCallAt(0);
    EXPECT_EQ(list.fileName(), QStringLiteral("ConfirmedCathlabScheds.rpt"));
    EXPECT_EQ(list.caption, QStringLiteral("Confirmed Cathlab Schedules"));
    EXPECT_TRUE(list.error.isEmpty()) << list.error.toStdString();
    EXPECT_TRUE(list.text.contains(procedure));
    const ReportCall& details = ReportCallAt(1);
    EXPECT_EQ(details.fileName(), QStringLiteral("CathlabSchedDetails.rpt"));
    EXPECT_EQ(details.params.size(), 13);
    EXPECT_EQ(details.params.value(8).toString(), procedure);
    EXPECT_TRUE(details.error.isEmpty()) << details.error.toStdString();
    for (const ReportCall& c : ReportLog::calls()) EXPECT_TRUE(c.error.isEmpty()) << c.fileName().toStdString();
}

// A confirmed schedule kept without a hospital number prints its stay's on the details sheet.
TEST_F(Schedule, TheDetailsSheetTakesTheStaysHospitalNumberWhenTheScheduleHasNone)
{
    for (const QVariant& kept : {QVariant(), QVariant(QStringLiteral("  "))}) {
        SCOPED_TRACE(kept.isNull() ? "null" : "blank");
        conn().execute(QStringLiteral("DELETE FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName = 'PTCA WITHOUT HOSPNUM'"));
        conn().execute(QStringLiteral("INSERT INTO SCHEDULE..TBCLSCHEDULE (IDNum, HospNum, RequestedBy, ScheduleDate, StartTime, "
                                      "ProcedureName, RECORDSTATUS, RequestDate, ConfirmedBy, ConfirmDate, StationID) "
                                      "VALUES ('2026900003', ?, 'CL001', ?, '09:00:00', 'PTCA WITHOUT HOSPNUM', 'C', ?, 'CL001', ?, 'CL')"),
                       {kept, QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)), QDateTime::currentDateTime(),
                        QDateTime::currentDateTime()});
        frmCathlabSched dialog;
        const int row = rowOf(dialog.grdConfirmed, QStringLiteral("PTCA WITHOUT HOSPNUM"));
        ASSERT_GT(row, 0);
        dialog.grdConfirmed->setCurrentCell(row, 1);
        ReportLog::clear();
        UiScript::reset();
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        dialog.cmdPrintSchedDetails->click();
        ASSERT_EQ(ReportLog::calls().size(), 1) << UiScript::lastText().toStdString();
        const ReportCall& details = ReportCallAt(0);
        EXPECT_EQ(details.fileName(), QStringLiteral("CathlabSchedDetails.rpt"));
        EXPECT_EQ(details.params.value(1).toString(), QStringLiteral("900003"));
        EXPECT_EQ(details.params.value(2).toString(), QStringLiteral("2026900003"));
        EXPECT_TRUE(details.error.isEmpty()) << details.error.toStdString();
    }
}

// The logbook of a day lists what was requested, confirmed and revoked that day, whatever day the
// procedures are scheduled for; what happened on other days stays out.
TEST_F(Schedule, TheLogbookListsWhatWasDoneInThePeriod)
{
    conn().execute(QStringLiteral("DELETE FROM SCHEDULE..TBCLSCHEDULE"));
    const QDateTime old = conn().serverDateTime().addDays(-10);
    conn().execute(QStringLiteral("INSERT INTO SCHEDULE..TBCLSCHEDULE (IDNum, RequestedBy, ScheduleDate, StartTime, ProcedureName, "
                                  "RECORDSTATUS, RequestDate, ConfirmedBy, ConfirmDate) "
                                  "VALUES ('2026900001', 'CL002', ?, '08:00:00', 'DONE LONG AGO', 'C', ?, 'CL002', ?)"),
                   {conn().serverDateTime(), old, old});
    frmCathlabSched dialog;
    const auto request = [&dialog](const QString& id, const QString& procedure) {
        dialog.txtID->setText(id);
        dialog.txtOperation1->setText(procedure);
        dialog.dtpSchedule0->setDate(dialog.dtpSchedule0->date().addDays(3));
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        dialog.cmdSaveReq->click();
    };
    request(QStringLiteral("2026900003"), QStringLiteral("RIGHT HEART CATHETERIZATION"));
    request(QStringLiteral("2026900002"), QStringLiteral("CORONARY ANGIOGRAPHY"));
    dialog.grdPending->setCurrentCell(rowOf(dialog.grdPending, QStringLiteral("CORONARY ANGIOGRAPHY")), 1);
    dialog.cmdEdit->click();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    dialog.cmdConfirmSave->click();
    dialog.grdPending->setCurrentCell(rowOf(dialog.grdPending, QStringLiteral("RIGHT HEART CATHETERIZATION")), 1);
    queueCancellationAs(QStringLiteral("CL003"), QStringLiteral("CATH3"), QStringLiteral("PATIENT REFUSED"));
    dialog.cmdRevoke->click();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SCHEDULE..TBCLSCHEDULE WHERE RECORDSTATUS = 'R'")), 1);

    UiScript::reset();
    ReportLog::clear();
    UiScript::queueDialog(QStringLiteral("frmReport"), [](QDialog* d) { static_cast<frmReport*>(d)->cmdOption_Click(0); });
    dialog.cmdSchedLogbook->click();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const ReportCall& book = ReportCallAt(0);
    EXPECT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    const QString text = book.text.simplified();
    EXPECT_FALSE(text.contains(QStringLiteral("No schedule requests in the period."))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("REQUESTED")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("CONFIRMED")), 1) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("REVOKED")), 1) << text.toStdString();
    for (const char* seen : {"RIGHT HEART CATHETERIZATION", "CORONARY ANGIOGRAPHY", "CL003", "PATIENT REFUSED", "CABRERA, DANILO"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(seen))) << seen << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("DONE LONG AGO"))) << text.toStdString();
}

} // namespace

namespace {

// A pending list read before another workstation confirmed its request: the revoke from that list,
// ten seconds later or at the same moment, leaves the confirmation alone and says so; the confirmed
// schedule is revoked, if at all, from its own list.
TEST_F(Schedule, APendingRevokeOfARequestConfirmedElsewhereChangesNothing)
{
    for (const bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "at the same moment" : "after the other's commit");
        conn().execute(QStringLiteral("INSERT INTO SCHEDULE..TBCLSCHEDULE (IDNum, HospNum, RequestedBy, ScheduleDate, StartTime, "
                                      "ProcedureName, RECORDSTATUS, RequestDate, StationID) "
                                      "VALUES ('2026000001', '910001', 'CL001', ?, '09:00:00', 'PTCA RACE', 'P', ?, 'CL')"),
                       {QDateTime(QDate(2026, 12, 13), QTime(0, 0)), QDateTime::currentDateTime()});
        frmCathlabSched dialog;
        const int row = rowOf(dialog.grdPending, QStringLiteral("PTCA RACE"));
        ASSERT_GT(row, 0);
        const QString key = dialog.grdPending->TextMatrix(row, 11).trimmed();
        const auto other = TestDatabase::openAnother();
        other->beginTrans();
        other->call(QStringLiteral("Schedule..SaveCLScheduleRequest"),
                    {QString(), QStringLiteral("CL002"), QDateTime(QDate(2026, 12, 13), QTime(0, 0)), QTime(9, 0),
                     QStringLiteral("PTCA RACE"), QString(), QString(), QStringLiteral("C"), key, QString(), QString(),
                     QStringLiteral("CL002")});
        if (!atOnce) other->commitTrans();
        dialog.grdPending->setCurrentCell(row, 1);
        UiScript::reset();
        UiScript::queueAnswer(vbYes);
        queueCancellationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("NOT NEEDED"));
        if (atOnce) CommitOnceWaitedFor(*other, conn(), [&] { dialog.cmdRevoke->click(); });
        else dialog.cmdRevoke->click();
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(UiScript::lastText(),
                  QStringLiteral("This request is no longer pending: it was confirmed or revoked at another station. Nothing was saved."));
        EXPECT_EQ(text(QStringLiteral("SELECT RECORDSTATUS || '/' || ConfirmedBy || '/' || COALESCE(RevokedBy, '-') "
                                      "FROM SCHEDULE..TBCLSCHEDULE WHERE ScheduleID = ?"),
                       {key.toLongLong()}),
                  QStringLiteral("C/CL002/-"));
        EXPECT_FALSE(conn().inTransaction());
        conn().execute(QStringLiteral("DELETE FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName = 'PTCA RACE'"));
    }
}

TEST_F(Schedule, APendingRequestIsConfirmedByKeysAlone)
{
    // As the menu opens it: modal, the nurse's keys only.
    frmCathlabSched dialog;
    UiScript::queueDialog(QStringLiteral("frmCathlabSched"), [this, &dialog](QDialog*) {
        // Tab goes through the remarks (typing no tab there) on to the pending list
        QList<QWidget*> passed;
        ASSERT_TRUE(tabTo(dialog.grdPending, &passed));
        EXPECT_TRUE(passed.contains(dialog.txtRemarks));
        EXPECT_EQ(dialog.txtRemarks->toPlainText(), QString());
        const int row = rowOf(dialog.grdPending, QStringLiteral("CORONARY ANGIOGRAPHY"));
        ASSERT_GT(row, 0);
        for (int r = dialog.grdPending->currentRow(); r < row; ++r) QTest::keyClick(dialog.grdPending, Qt::Key_Down);
        ASSERT_EQ(dialog.grdPending->currentRow(), row);

        // Enter opens the panel on the chosen row with the focus in it; Escape closes the panel
        // alone and gives the list the focus back
        QTest::keyClick(dialog.grdPending, Qt::Key_Return);
        ASSERT_TRUE(dialog.pctConfirm->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialog.dtpScheduleConfirm);
        EXPECT_EQ(dialog.txtProcedureConfirm->text(), QStringLiteral("CORONARY ANGIOGRAPHY"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(dialog.pctConfirm->isVisible());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialog.grdPending);

        QTest::keyClick(dialog.grdPending, Qt::Key_Return);
        ASSERT_TRUE(dialog.pctConfirm->isVisible());
        ASSERT_TRUE(tabTo(dialog.txtRemarksConfirm));
        QTest::keyClick(dialog.txtRemarksConfirm, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(dialog.txtRemarksConfirm, QStringLiteral(" WITH CONSENT"));
        ASSERT_TRUE(tabTo(dialog.cmdConfirmSave));
        UiScript::queueAnswer(vbYes);
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        QTest::keyClick(dialog.cmdConfirmSave, Qt::Key_Return);
        EXPECT_EQ(ItemAt(UiScript::texts(), -1), QStringLiteral("Request successfully confirmed."));
        EXPECT_EQ(text(QStringLiteral("SELECT RECORDSTATUS || '/' || Remarks FROM SCHEDULE..TBCLSCHEDULE "
                                      "WHERE ProcedureName = 'CORONARY ANGIOGRAPHY'")),
                  QStringLiteral("C/NPO POST MIDNIGHT WITH CONSENT"));
        EXPECT_FALSE(dialog.pctConfirm->isVisible());
        EXPECT_EQ(dialog.focusWidget(), dialog.grdPending); // once the validation has handed the dialog the focus back
        // the request gone from the list, no other is chosen for the user; the first arrow chooses
        // one, and the list holding the keys shows its current line (it held them unseen)
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_LT(dialog.grdPending->currentRow(), 1);
        QTest::keyClick(dialog.grdPending, Qt::Key_Down);
        ASSERT_GE(dialog.grdPending->currentRow(), 1);
        ExpectCurrentRowMarkedWhileFocused(dialog.grdPending);
        dialog.reject();
    });
    runModal(&dialog);
    EXPECT_FALSE(HasFailure()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
}


} // namespace

namespace {
// Runs the schedule entry modally, as the main window does, and lets the script act in it.
void runSchedule(const std::function<void(frmCathlabSched*)>& script)
{
    frmCathlabSched dialog;
    UiScript::queueDialog(QStringLiteral("frmCathlabSched"), [script](QDialog* d) { script(static_cast<frmCathlabSched*>(d)); });
    runModal(&dialog);
}

// A last name typed into the patient's name, then Enter: the picker lists that name with the focus on
// its first row, which a second Enter picks. What the picker showed goes to `listed`.
void pickByName(frmCathlabSched* s, const QString& lastName, QStringList* listed = nullptr)
{
    UiScript::queueDialog(QStringLiteral("frmSearchCurrent"), [listed](QDialog* d) {
        auto* picker = static_cast<frmSearchCurrent*>(d);
        if (listed) {
            *listed << picker->txtSearch[0]->text();
            for (int r = 1; r < picker->MSHFlexList->Rows(); ++r) *listed << picker->MSHFlexList->TextMatrix(r, 2);
        }
        ASSERT_EQ(QApplication::focusWidget(), picker->MSHFlexList);
        QTest::keyClick(picker->MSHFlexList, Qt::Key_Return);
    });
    s->txtPxName->setFocus();
    s->txtPxName->selectAll();
    typeKeys(s->txtPxName, lastName);
    QTest::keyClick(s->txtPxName, Qt::Key_Return);
}

// Another program's second row of CABRERA's stay ('2026900003 ', another patient's, in room 202):
// Schedule Entry, run as the main window runs it, shows each row of the number marked. The patient
// picker lists both rows, each name marked; the confirmed list shows the request's room as each row
// has it, marked, where it showed the first row's room alone.
TEST_F(Schedule, EachRowOfAnAdmissionTwoRowsHoldIsShownMarked)
{
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbPatient_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES ('2026900003 ', '900002', GETDATE(), '202')"));
    conn().execute(QStringLiteral("INSERT INTO SCHEDULE..TBCLSCHEDULE (IDNum, HospNum, RequestedBy, ScheduleDate, StartTime, ProcedureName, "
                                  "RECORDSTATUS, RequestDate, ConfirmedBy, ConfirmDate, StationID) "
                                  "VALUES ('2026900003', '900003', 'CL001', ?, '09:00:00', 'PTCA OF TWO ROWS', 'C', ?, 'CL001', ?, 'CL')"),
                   {QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)), QDateTime::currentDateTime(), QDateTime::currentDateTime()});
    runSchedule([this](frmCathlabSched* s) {
        const int row = rowOf(s->grdConfirmed, QStringLiteral("PTCA OF TWO ROWS"));
        ASSERT_GT(row, 0);
        EXPECT_EQ(s->grdConfirmed->TextMatrix(row, 2), QStringLiteral("202 / 305 (2 rows)"));
        EXPECT_EQ(rowOf(s->grdConfirmed, QStringLiteral("PTCA OF TWO ROWS")), row); // listed once
        int listed = 0;
        for (int r = 1; r < s->grdConfirmed->Rows(); ++r) listed += s->grdConfirmed->TextMatrix(r, 7) == QStringLiteral("PTCA OF TWO ROWS");
        EXPECT_EQ(listed, 1);

        QStringList names;
        UiScript::queueDialog(QStringLiteral("frmSearchCurrent"), [&names](QDialog* d) {
            auto* picker = static_cast<frmSearchCurrent*>(d);
            for (int r = 1; r < picker->MSHFlexList->Rows(); ++r)
                if (picker->MSHFlexList->TextMatrix(r, 2).trimmed() == QStringLiteral("2026900003"))
                    names << picker->MSHFlexList->TextMatrix(r, 3);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        s->cmdSearchPatient->click();
        // CABRERA's row and the other patient's, each marked
        ASSERT_EQ(names.size(), 2) << names.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(names.filter(QStringLiteral("CABRERA, DANILO")).size(), 1) << names.join(QStringLiteral(" | ")).toStdString();
        for (const QString& name : names) EXPECT_TRUE(name.endsWith(QStringLiteral(" (2 rows)"))) << name.toStdString();
        s->reject();
    });
}

// The name typed is what the picker searches for: typing cabrera and Enter twice picks CABRERA, not
// the list's first patient. A name typed and not picked names nobody for a save, and a picker closed
// without a pick leaves the patient shown.
TEST_F(Schedule, ANameTypedIsWhatThePatientPickerSearchesFor)
{
    runSchedule([](frmCathlabSched* s) {
        QStringList listed;
        pickByName(s, QStringLiteral("cabrera"), &listed);
        EXPECT_EQ(listed, (QStringList{QStringLiteral("CABRERA"), QStringLiteral("2026900003")}));
        EXPECT_EQ((QStringList{s->txtPxName->text(), s->txtHosp->text(), s->txtID->text()}),
                  (QStringList{QStringLiteral("CABRERA, DANILO "), QStringLiteral("900003"), QStringLiteral("2026900003")}));

        s->txtOperation1->setText(QStringLiteral("PTCA"));
        UiScript::reset();
        typeKeys(s->txtPxName, QStringLiteral("X"));
        s->cmdSaveReq->click();
        EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Please select patient to schedule.")});
        bool escaped = false;
        UiScript::queueDialog(QStringLiteral("frmSearchCurrent"), [&escaped](QDialog* d) {
            QTest::keyClick(d, Qt::Key_Escape);
            escaped = true;
        });
        QTest::keyClick(s->txtPxName, Qt::Key_Return);
        EXPECT_TRUE(escaped);
        EXPECT_EQ((QStringList{s->txtPxName->text(), s->txtID->text(), s->txtOperation1->text()}),
                  (QStringList{QStringLiteral("CABRERA, DANILO "), QStringLiteral("2026900003"), QStringLiteral("PTCA")}));
        s->reject();
    });
}

// Tab goes from the patient's name to the picker "..." and on to the date, one Tab for the date and
// one for the time: a date typed after two Tabs is the schedule's (it went into the admission
// number, shown only). Alt+C is Confirm and Alt+L Close, one letter each.
TEST_F(Schedule, TabReachesTheDateAndTimeOnceEachAndConfirmAndCloseHaveLettersOfTheirOwn)
{
    runSchedule([](frmCathlabSched* s) {
        s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        s->txtPxName->setFocus();
        const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
        tab();
        EXPECT_EQ(QApplication::focusWidget(), s->cmdSearchPatient);
        tab();
        ASSERT_EQ(QApplication::focusWidget(), s->dtpSchedule0);
        // typed as the box shows it: month, day, year; a year on from the first day offered
        const QDate day = s->dtpSchedule0->minimumDate().addYears(1);
        QTest::keyClicks(QApplication::focusWidget(), day.toString(QStringLiteral("MMddyyyy")));
        tab();
        EXPECT_EQ(QApplication::focusWidget(), s->dtpSchedule1);
        EXPECT_EQ(s->dtpSchedule0->date(), day);
        tab();
        EXPECT_EQ(QApplication::focusWidget(), s->txtOperation1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), s->dtpSchedule0);

        QSignalSpy confirm(s->cmdEdit, &QPushButton::clicked);
        QSignalSpy close(s->cmdClose, &QPushButton::clicked);
        UiScript::queueAnswer(vbNo); // "Are you sure you want to leave ...?"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return close.count() > 0; }, 2000)); // a button's Alt key clicks after a tenth of a second
        EXPECT_EQ(UiScript::lastText(), QStringLiteral("Are you sure you want to leave Cathlab schedule entry?"));
        EXPECT_EQ(confirm.count(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return confirm.count() > 0; }, 2000));
        EXPECT_EQ(close.count(), 1);
        s->reject();
    });
}

// Every button of the dialog has a letter of its own: the two Revokes, the two Prints and the logbook
// each run by their Alt key (a letter two buttons shared only took the focus to each by turns).
TEST_F(Schedule, EveryButtonRunsByAnAltLetterOfItsOwn)
{
    runSchedule([](frmCathlabSched* s) {
        s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        // no two buttons to be pressed at once share a letter, and none is without one
        QHash<QString, QString> letters;
        for (QPushButton* b : s->findChildren<QPushButton*>()) {
            if (!b->isVisible() || !b->isEnabled() || b == s->cmdSearchPatient) continue;
            const QString letter = QKeySequence::mnemonic(b->text()).toString();
            EXPECT_FALSE(letter.isEmpty()) << b->text().toStdString();
            EXPECT_FALSE(letters.contains(letter)) << b->text().toStdString() << " and " << letters.value(letter).toStdString();
            letters.insert(letter, b->text());
        }
        const struct Case {
            Qt::Key key;
            QPushButton* button;
        } cases[] = {
            {Qt::Key_R, s->cmdRevoke},
            {Qt::Key_V, s->cmdRevokeConfirmed},
            {Qt::Key_P, s->cmdPrint},
            {Qt::Key_D, s->cmdPrintSchedDetails},
            {Qt::Key_B, s->cmdSchedLogbook},
        };
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const Case& c : cases) spies.push_back(std::make_unique<QSignalSpy>(c.button, &QPushButton::clicked));
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.button->text().toStdString());
            UiScript::reset();
            // a revoke's question answered No; the dialogs a press opens (the logbook's dates, the
            // details' user, a report) close by their frames: only the press is looked at here
            UiScript::queueAnswer(vbNo);
            s->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(s));
            QTest::keyClick(s->focusWidget() ? s->focusWidget() : s, c.key, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return spies[i]->count() > 0; }, 2000)); // a button's Alt key clicks after a tenth of a second
            for (size_t j = 0; j < spies.size(); ++j) EXPECT_EQ(spies[j]->count(), j == i ? 1 : 0) << cases[j].button->text().toStdString();
            spies[i]->clear();
        }
        EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmReport")}); // the last: the logbook asks its dates
        s->reject();
    });
}

// A procedure and remarks typed for one patient are that patient's: picking another asks first. No
// keeps the patient and the text; Yes starts the entry afresh for the new patient, and the save stores
// only what was typed for it. Nothing typed, or the same patient again: no question.
TEST_F(Schedule, AnotherPatientPickedAsksBeforeTheTextTypedGoesToThem)
{
    const QString question = QStringLiteral("What was entered for ABELLERA, ROMEO SANTOS (2026900001) was not yet saved.\n"
                                            "Do you want to discard it and open CABRERA, DANILO (2026900003)?");
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer);
        conn().execute(QStringLiteral("DELETE FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName LIKE 'PROC FOR %'"));
        UiScript::reset();
        UiScript::setActive(true);
        runSchedule([&](frmCathlabSched* s) {
            pickByName(s, QStringLiteral("ABELLERA"));
            pickByName(s, QStringLiteral("CABRERA")); // nothing typed yet
            pickByName(s, QStringLiteral("ABELLERA"));
            EXPECT_TRUE(UiScript::shown().isEmpty());
            s->txtOperation1->setFocus();
            typeKeys(s->txtOperation1, QStringLiteral("PROC FOR ABELLERA"));
            s->txtRemarks->setFocus();
            typeKeys(s->txtRemarks, QStringLiteral("FASTING"));
            pickByName(s, QStringLiteral("ABELLERA")); // the same patient again
            EXPECT_TRUE(UiScript::shown().isEmpty());

            UiScript::queueAnswer(answer);
            pickByName(s, QStringLiteral("CABRERA"));
            ASSERT_EQ(UiScript::texts(), QStringList{question});
            EXPECT_EQ(LastShown().title, QStringLiteral("IMPORTANT MESSAGE"));
            const bool kept = answer == vbNo;
            const QStringList shown = kept ? QStringList{QStringLiteral("ABELLERA, ROMEO SANTOS"), QStringLiteral("2026900001"),
                                                         QStringLiteral("PROC FOR ABELLERA"), QStringLiteral("FASTING")}
                                           : QStringList{QStringLiteral("CABRERA, DANILO "), QStringLiteral("2026900003"), QString(), QString()};
            EXPECT_EQ((QStringList{s->txtPxName->text(), s->txtID->text(), s->txtOperation1->text(), s->txtRemarks->toPlainText()}), shown);
            if (!kept) {
                s->txtOperation1->setFocus();
                typeKeys(s->txtOperation1, QStringLiteral("PROC FOR CABRERA"));
            }
            queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            s->cmdSaveReq->click();
            EXPECT_EQ(UiScript::lastText(), QStringLiteral("Successfully saved schedule request."));
            s->reject();
        });
        const Recordset rs = conn().query(QStringLiteral("SELECT IDNum, ProcedureName, Remarks FROM SCHEDULE..TBCLSCHEDULE "
                                                         "WHERE ProcedureName LIKE 'PROC FOR %'"));
        ASSERT_EQ(rs.recordCount(), 1);
        const QStringList stored = answer == vbNo
                                       ? QStringList{QStringLiteral("2026900001"), QStringLiteral("PROC FOR ABELLERA"), QStringLiteral("FASTING")}
                                       : QStringList{QStringLiteral("2026900003"), QStringLiteral("PROC FOR CABRERA"), QString()};
        EXPECT_EQ((QStringList{rs.textAt(0, QStringLiteral("IDNum")), rs.textAt(0, QStringLiteral("ProcedureName")),
                               rs.textAt(0, QStringLiteral("Remarks"))}),
                  stored);
    }
}

// After "Request successfully confirmed." the pending list keeps the keys on the patient just
// confirmed: another of the admission's requests still pending is chosen, else none, and Enter on
// no row opens no panel ("Please select request to confirm."), until the arrows choose one. (The
// list came back on its first row, another patient's, and the next Enter opened that patient's
// request.)
TEST_F(Schedule, AfterAConfirmationEnterOpensNoOtherPatientsRequestUnchosen)
{
    const Recordset demo = conn().query(QStringLiteral("SELECT IDNum, ScheduleDate FROM SCHEDULE..TBCLSCHEDULE "
                                                       "WHERE ProcedureName = 'CORONARY ANGIOGRAPHY'"));
    ASSERT_EQ(demo.recordCount(), 1);
    const QString confirmed = demo.text(QStringLiteral("IDNum"));
    const QVariant day = demo.value(QStringLiteral("ScheduleDate")); // at 09:00
    const QString insert = QStringLiteral("INSERT INTO SCHEDULE..TBCLSCHEDULE (IDNum, RequestedBy, ScheduleDate, StartTime, ProcedureName, "
                                          "RECORDSTATUS, RequestDate, StationID) VALUES (?, 'CL001', ?, ?, ?, 'P', ?, 'CL')");
    // another patient's request first on the list, before the demo's CORONARY ANGIOGRAPHY
    conn().execute(insert, {QStringLiteral("2026900003"), day, QStringLiteral("07:00:00"),
                            QStringLiteral("PTCA OF ANOTHER PATIENT"), QDateTime::currentDateTime()});
    const struct {
        const char* what;
        const char* patientsNext; // another request of the admission confirmed, pending after it (none: nullptr)
    } cases[] = {
        {"none of the patient's left", nullptr},
        {"another of the patient's pending", "PTCA OF THE SAME PATIENT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        conn().execute(QStringLiteral("UPDATE SCHEDULE..TBCLSCHEDULE SET RECORDSTATUS = 'P' WHERE ProcedureName = 'CORONARY ANGIOGRAPHY'"));
        if (c.patientsNext)
            conn().execute(insert, {confirmed, day, QStringLiteral("10:00:00"),
                                    QString::fromLatin1(c.patientsNext), QDateTime::currentDateTime()});
        runSchedule([&](frmCathlabSched* s) {
            ASSERT_TRUE(tabTo(s->grdPending));
            const int row = rowOf(s->grdPending, QStringLiteral("CORONARY ANGIOGRAPHY"));
            ASSERT_GT(row, 1);
            while (s->grdPending->currentRow() < row) QTest::keyClick(s->grdPending, Qt::Key_Down);
            QTest::keyClick(s->grdPending, Qt::Key_Return);
            ASSERT_TRUE(s->pctConfirm->isVisible());
            ASSERT_TRUE(tabTo(s->cmdConfirmSave));
            UiScript::reset();
            UiScript::queueAnswer(vbYes);
            queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            QTest::keyClick(s->cmdConfirmSave, Qt::Key_Return);
            ASSERT_EQ(ItemAt(UiScript::texts(), -1), QStringLiteral("Request successfully confirmed."));
            s->activateWindow(); // as the window manager does once the message has closed
            ASSERT_TRUE(QTest::qWaitForWindowActive(s));
            ASSERT_EQ(QApplication::focusWidget(), s->grdPending);

            UiScript::reset();
            QTest::keyClick(s->grdPending, Qt::Key_Return);
            if (c.patientsNext) {
                ASSERT_TRUE(s->pctConfirm->isVisible());
                EXPECT_EQ(s->txtProcedureConfirm->text(), QString::fromLatin1(c.patientsNext));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else {
                EXPECT_FALSE(s->pctConfirm->isVisible()) << s->txtProcedureConfirm->text().toStdString();
                EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Please select request to confirm.")});
                // the arrows choose the first row; Enter opens it, the user's choice
                QTest::keyClick(s->grdPending, Qt::Key_Down);
                EXPECT_EQ(s->grdPending->currentRow(), 1);
                QTest::keyClick(s->grdPending, Qt::Key_Return);
                ASSERT_TRUE(s->pctConfirm->isVisible());
                EXPECT_EQ(s->txtProcedureConfirm->text(), QStringLiteral("PTCA OF ANOTHER PATIENT"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
            s->reject();
        });
        EXPECT_EQ(text(QStringLiteral("SELECT RECORDSTATUS FROM SCHEDULE..TBCLSCHEDULE WHERE ProcedureName = 'CORONARY ANGIOGRAPHY'")),
                  QStringLiteral("C"));
    }
}

} // namespace
