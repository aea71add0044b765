/*
 * Tests how a patient's precautions text travels between the history row, the blinking button on
 * the workspace and the window that edits it. The window is either built directly from a Patient
 * or opened through the workspace's button, and the user's part is queued in UiScript or
 * queueValidationAs before the click that will need it. Results are then read back from the
 * history row, the station log and the message boxes UiScript recorded. The failure cases take a
 * table away, remove the row or lose the answer to a commit, and check which of those traces may
 * remain.
 */
#include "support/ListItems.h"
#include "WorkspaceFixture.h"
#include "support/TableOutOfReach.h"

#include "support/ScriptedValidation.h"
#include "support/ServerLink.h"
#include "workspace/frmPrecautions.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <optional>

class WorkspacePrecautions : public WorkspaceTest {
protected:
    // Reads the text straight from the database, so a test does not depend on what the window
    // shows. The table follows from the number's last character: a capital B means the out-patient
    // table, anything else the in-patient one.
    QString stored(const QString& id)
    {
        const QString table = id.endsWith(QLatin1Char('B')) ? QStringLiteral("PATIENT_DATA..tbOutPatientHistory")
                                                            : QStringLiteral("PATIENT_DATA..tbPatientHistory");
        return conn().query(QStringLiteral("SELECT Precautions FROM %1 WHERE IDNum = ?").arg(table), {id}).text(QStringLiteral("Precautions"));
    }
    // Counts exact matches on number, remark, user and station CL. A line written twice, or under
    // another user than the one who validated, therefore fails a test that expects 1.
    int logLines(const QString& id, const QString& remarks, const QString& user = QStringLiteral("CL002"))
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ? AND Remarks = ? AND UserID = ? "
                                    "AND StationID = 'CL'"),
                     {id, remarks, user});
    }
    // Opens the precautions window, edits the text and presses "Save".
    static void editAndSave(frmPrecautions* d, const QString& text)
    {
        d->cmdBtn[1]->click();
        d->txtPrecautions->setPlainText(text);
        d->cmdBtn[1]->click();
    }
};

TEST_F(WorkspacePrecautions, CheckBlinksOnlyWhileTextIsRecorded)
{
    const QString id = admission(0); // "ALLERGIC TO IODINE CONTRAST" in the demo
    frmFinal* w = open(id);
    EXPECT_FALSE(w->cmdPrecautions->isHidden());
    EXPECT_TRUE(w->tmrPrecautions->isActive());
    EXPECT_EQ(w->tmrPrecautions->interval(), 60000);
    EXPECT_TRUE(w->tmrBlinkPrecautions->isActive());
    EXPECT_EQ(w->tmrBlinkPrecautions->interval(), 50);

    // Text made only of blanks or line breaks counts as nothing recorded: "\n  \n" must stop the
    // blink just as "" does, while a line break between words does not matter.
    struct Case { const char* text; bool blinks; };
    const Case cases[] = {{"   ", false}, {"", false}, {"FALL RISK", true}, {"\n  \n", false}, {"LINE ONE\nLINE TWO", true}};
    for (const Case& c : cases) {
        conn().execute("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = ? WHERE IDNum = ?", {QString::fromLatin1(c.text), id});
        // The handler is called directly, as the timer itself would fire only after 60000 ms. It
        // has to read the row again to see the text just written.
        w->tmrPrecautions_Timer();
        EXPECT_EQ(w->tmrBlinkPrecautions->isActive(), c.blinks) << c.text;
        // Stopping may happen in the middle of a fade, so the button must also get its default
        // colour back and not keep the last step's.
        if (!c.blinks)
            EXPECT_EQ(w->cmdPrecautions->palette().color(QPalette::Button), QPalette().color(QPalette::Button)) << c.text;
    }
}

TEST_F(WorkspacePrecautions, BlinkStepsFadeAndGoOnWhereTheyStopped)
{
    frmFinal* w = open(admission(0));
    // One full cycle: six steps from light to dark, then the same six backwards. The darkest value
    // stands twice in the middle, and the lightest ends one cycle and starts the next.
    const QRgb bgr[12] = {0xC0FFFF, 0x80FFFF, 0xFFFF, 0xC0C0, 0x8080, 0x4040, 0x4040, 0x8080, 0xC0C0, 0xFFFF, 0x80FFFF, 0xC0FFFF};
    // Opening already started the blink timer, so the step is set to 0 to line up with index 0 of
    // the table.
    w->BlinkStep = 0;
    for (int i = 0; i < 12; ++i) {
        w->tmrBlinkPrecautions_Timer();
        // The values hold blue in the high byte and red in the low one, the reverse of QColor's
        // argument order. 0xC0FFFF gives red 255, green 255, blue 192, and 0xFFFF gives red 255,
        // green 255, blue 0.
        const QColor expect(int(bgr[i] & 0xFF), int((bgr[i] >> 8) & 0xFF), int((bgr[i] >> 16) & 0xFF));
        EXPECT_EQ(w->cmdPrecautions->palette().color(QPalette::Button), expect) << "step " << i;
    }
    // After step 11 the counter wraps to 0, so the four calls that follow leave it at 4.
    EXPECT_EQ(w->BlinkStep, 0);
    for (int i = 0; i < 4; ++i) w->tmrBlinkPrecautions_Timer();
    // A new run after the check stopped the blink goes on from step 4.
    conn().execute("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = '' WHERE IDNum = ?", {admission(0)});
    w->tmrPrecautions_Timer();
    EXPECT_EQ(w->BlinkStep, 4);
}

TEST_F(WorkspacePrecautions, SettingOffKeepsTheButtonHiddenAndNoCheckRuns)
{
    // Admission 0 has precautions recorded, so a hidden button and idle timers can only come from
    // the setting, which is changed before the workspace opens.
    conn().execute("UPDATE STATION..tbNursing_Settings SET ShowPrecautions = 0");
    frmFinal* w = open(admission(0));
    EXPECT_TRUE(w->cmdPrecautions->isHidden());
    EXPECT_FALSE(w->tmrPrecautions->isActive());
    EXPECT_FALSE(w->tmrBlinkPrecautions->isActive());
}

TEST_F(WorkspacePrecautions, WindowLoadsLockedAndEditUnlocks)
{
    open(admission(0));
    // The text is loaded while the window is constructed, so it can be checked without showing the
    // window. Tests that make a table unreachable depend on this order.
    frmPrecautions d(frmFinal::instance()->Patient);
    EXPECT_EQ(d.windowTitle(), "Precautions Entry");
    EXPECT_EQ(d.txtPrecautions->toPlainText(), "ALLERGIC TO IODINE CONTRAST");
    EXPECT_TRUE(d.txtPrecautions->isReadOnly());
    EXPECT_EQ(d.cmdBtn[1]->text(), "Edit");
    EXPECT_EQ(d.cmdBtn[0]->text(), "Close");
    d.cmdBtn_Click(1);
    EXPECT_FALSE(d.txtPrecautions->isReadOnly());
    EXPECT_EQ(d.cmdBtn[1]->text(), "Save");
}

TEST_F(WorkspacePrecautions, SaveStoresTheTextAsTypedAndLogsIt)
{
    struct Case { int which; const char* text; };
    // The first text has apostrophes and a line break, which must reach both the row and the log
    // remark unchanged. The second goes to a visit, so that the out-patient table is covered too.
    const Case cases[] = {{0, "DON'T GIVE NSAIDS\nPATIENT'S WIFE CONSENTS"}, {1, "NO LATEX"}};
    for (const Case& c : cases) {
        const QString id = c.which == 0 ? admission(0) : visit(0);
        const QString text = QString::fromLatin1(c.text);
        open(id);
        frmPrecautions d(frmFinal::instance()->Patient);
        queueValidationAs("CL002", "CATH2");
        editAndSave(&d, text);
        // The success notice is the last box shown and the confirmation the one before it, hence
        // size() - 2.
        EXPECT_EQ(ShownBox(UiScript::shown().size() - 2).text,
                  "You are about to save the changes made. Do you want to continue?");
        EXPECT_EQ(ShownBox(UiScript::shown().size() - 2).title, "Confirmation");
        EXPECT_EQ(UiScript::lastText(), "Successfully updated precautions for the patient.");
        EXPECT_EQ(LastShown().title, "Notification");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(stored(id), text);
        EXPECT_EQ(logLines(id, "UPDATE PRECAUTIONS: " + text), 1);
        EXPECT_FALSE(conn().inTransaction());
    }
}

TEST_F(WorkspacePrecautions, NoOrRefusedValidationStaysInEditingAndWritesNothing)
{
    const QString id = admission(0);
    open(id);
    frmPrecautions d(frmFinal::instance()->Patient);
    // Answering No must end the save before the user is asked to validate, which is why that
    // dialog may not appear among those run.
    UiScript::queueAnswer(vbNo);
    editAndSave(&d, "CHANGED");
    EXPECT_EQ(d.cmdBtn[1]->text(), "Save");
    EXPECT_FALSE(UiScript::dialogsRun().contains("frmTransaction_UserValidation"));

    UiScript::queueDialog("frmTransaction_UserValidation", [](QDialog* v) { v->reject(); });
    // The window is still in editing, so one click on the button is already a save; editAndSave
    // would press it twice.
    d.cmdBtn_Click(1);
    EXPECT_EQ(d.cmdBtn[1]->text(), "Save");
    EXPECT_EQ(d.txtPrecautions->toPlainText(), "CHANGED");
    EXPECT_FALSE(d.txtPrecautions->isReadOnly());
    EXPECT_EQ(stored(id), "ALLERGIC TO IODINE CONTRAST");
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'UPDATE PRECAUTIONS:%'"), 0);

    d.cmdBtn_Click(0); // "Close" discards the text
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(stored(id), "ALLERGIC TO IODINE CONTRAST");
}

TEST_F(WorkspacePrecautions, FailedSaveShowsTheNoticeAndLeavesNothingOpen)
{
    open(admission(0));
    frmPrecautions d(frmFinal::instance()->Patient);
    // Taken away only after the window has read its text, so that Edit still works and it is the
    // save that fails.
    TableOutOfReach away(conn(), "PATIENT_DATA..tbPatientHistory");
    queueValidationAs("CL002", "CATH2");
    editAndSave(&d, "FALL RISK");
    EXPECT_TRUE(UiScript::lastText().endsWith("Please notify your IT department."));
    EXPECT_EQ(LastShown().title, "Notification");
    EXPECT_EQ(d.cmdBtn[1]->text(), "Save");
    // A new QDialog already has the result Rejected, so this only shows that the failed save did
    // not accept the window.
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'UPDATE PRECAUTIONS:%'"), 0);
}

TEST_F(WorkspacePrecautions, EmptiedTextStopsTheBlinkWhenTheWindowCloses)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    ASSERT_TRUE(w->tmrBlinkPrecautions->isActive());
    // The callback plays the user while the window is open; the click on cmdPrecautions returns
    // after the window has closed.
    UiScript::queueDialog("frmPrecautions", [](QDialog* dlg) {
        queueValidationAs("CL002", "CATH2");
        editAndSave(static_cast<frmPrecautions*>(dlg), "");
    });
    w->cmdPrecautions->click();
    EXPECT_EQ(UiScript::lastText(), "Successfully updated precautions for the patient.");
    EXPECT_EQ(stored(id), "");
    // No check is triggered by hand here and the next timed one is up to a minute away, so the
    // blink has to be stopped when the window closes.
    EXPECT_FALSE(w->tmrBlinkPrecautions->isActive());
}

// A save whose commit's answer is lost and that the database kept: the window ends as after a save
// and the workspace takes what was saved, where it stayed in editing and a second Save asked about
// its own save as another workstation's change.
TEST_F(WorkspacePrecautions, ASaveWhoseAnswerWasLostAndThatWasKeptEndsTheWindowAsASave)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    const QString id = admission(0);
    frmFinal* w = open(id);
    ASSERT_TRUE(w->tmrBlinkPrecautions->isActive());
    UiScript::reset();
    // Starts as true so that the test fails if the window never opens and the callback never runs.
    bool openAfter = true;
    UiScript::queueDialog("frmPrecautions", [&](QDialog* dlg) {
        auto* d = static_cast<frmPrecautions*>(dlg);
        d->cmdBtn[1]->click();
        d->txtPrecautions->setPlainText(QString());
        {
            LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
            queueValidationAs("CL002", "CATH2");
            // Only the click that saves runs with the commit's answer lost; Edit and the typing
            // come before it.
            lost.runWhileCommitting([d] { d->cmdBtn[1]->click(); });
        }
        // Read inside the callback, right after the save, to show that the save itself closed the
        // window.
        openAfter = d->isVisible();
    });
    w->cmdPrecautions->click();
    EXPECT_FALSE(openAfter);
    EXPECT_EQ(UiScript::lastText(), "The last save was kept: precautions of admission " + id + " saved.");
    EXPECT_FALSE(UiScript::texts().join(" ").contains("at another workstation"));
    EXPECT_EQ(stored(id), "");
    // With an empty text the remark is just the prefix, including its trailing blank. Exactly one
    // line shows that the kept save was not logged a second time.
    EXPECT_EQ(logLines(id, "UPDATE PRECAUTIONS: "), 1);
    EXPECT_FALSE(w->tmrBlinkPrecautions->isActive());
}

TEST_F(WorkspacePrecautions, WithoutAHistoryRowNothingIsSavedAndTheUserIsTold)
{
    for (const QString& id : {admission(0), visit(0)}) {
        const QString table = id.endsWith('B') ? "PATIENT_DATA..tbOutPatientHistory" : "PATIENT_DATA..tbPatientHistory";
        conn().execute("DELETE FROM " + table + " WHERE IDNum = ?", {id});
        open(id);
        frmPrecautions d(frmFinal::instance()->Patient);
        queueValidationAs("CL002", "CATH2");
        editAndSave(&d, "FALL RISK");
        EXPECT_EQ(UiScript::lastText(), "The patient's history record was not found. The precautions were not saved.");
        EXPECT_EQ(LastShown().title, "Notification");
        EXPECT_FALSE(UiScript::texts().contains("Successfully updated precautions for the patient."));
        // The save must not create the missing row in place of updating it.
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + table + " WHERE IDNum = ?", {id}), 0);
        EXPECT_EQ(logLines(id, "UPDATE PRECAUTIONS: FALL RISK"), 0); // no audit line for a change that never happened
        // the window stays in editing with the text as typed
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.cmdBtn[1]->text(), "Save");
        EXPECT_EQ(d.txtPrecautions->toPlainText(), "FALL RISK");
        EXPECT_FALSE(conn().inTransaction());
        // Clears the recorded boxes, so that the second pass does not judge those of the first.
        UiScript::reset();
    }
}

// A history row another program stored under the number spelled otherwise (padded, small
// letters) is the patient's: its precautions blink and are shown, and a save changes that row.
TEST_F(WorkspacePrecautions, AHistoryRowSpelledOtherwiseIsShownAndSavedInPlace)
{
    for (const QString& id : {admission(0), visit(0)}) {
        const QString table = id.endsWith('B') ? "PATIENT_DATA..tbOutPatientHistory" : "PATIENT_DATA..tbPatientHistory";
        // A visit number ending in B is now stored with a small b and two blanks after it, while
        // the workspace is still opened with the plain number.
        conn().execute("UPDATE " + table + " SET IDNum = LOWER(IDNum) || '  ', Precautions = 'ON WARFARIN - CHECK INR' WHERE IDNum = ?", {id});
        frmFinal* w = open(id);
        EXPECT_TRUE(w->tmrBlinkPrecautions->isActive()) << id.toStdString();
        frmPrecautions d(w->Patient);
        EXPECT_EQ(d.txtPrecautions->toPlainText(), "ON WARFARIN - CHECK INR");
        queueValidationAs("CL002", "CATH2");
        editAndSave(&d, "ON WARFARIN - INR 2.5");
        EXPECT_EQ(UiScript::lastText(), "Successfully updated precautions for the patient.") << UiScript::texts().join(" | ").toStdString();
        // Asked for by the plain number, the table must still give one row after the save: neither
        // none nor a second one added beside the respelled row.
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + table + " WHERE IDNum = ?", {id}), 1);
        EXPECT_EQ(stored(id), "ON WARFARIN - INR 2.5");
        UiScript::reset();
    }
}

// The station log out of reach when the window saves, or already when it reads: the precautions
// are shown and saved all the same, and the lost line goes to the error log.
TEST_F(WorkspacePrecautions, ARefusedLogLineKeepsTheSaveAndGoesToTheErrorLog)
{
    const QString id = admission(0);
    for (const bool awayWhenRead : {false, true}) {
        SCOPED_TRACE(awayWhenRead ? "away when read" : "away when saved");
        // Both passes use the same admission, so the error line and the text left by the first are
        // cleared before the second.
        conn().execute("DELETE FROM STATION..tbNurseErrLog");
        conn().execute("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = 'ALLERGIC TO IODINE CONTRAST' WHERE IDNum = ?", {id});
        open(id);
        // Being optional, the window can be built before the log is taken away in one pass and
        // after it in the other.
        std::optional<frmPrecautions> d;
        if (!awayWhenRead) d.emplace(frmFinal::instance()->Patient);
        {
            // The inner block gives the table back before logLines has to read it.
            TableOutOfReach away(conn(), "STATION..tbStationLogs");
            if (awayWhenRead) d.emplace(frmFinal::instance()->Patient);
            EXPECT_EQ(d->txtPrecautions->toPlainText(), "ALLERGIC TO IODINE CONTRAST");
            UiScript::reset();
            queueValidationAs("CL002", "CATH2");
            editAndSave(&*d, "FALL RISK");
        }
        // The whole list is compared, so an additional box about the lost log line would fail the
        // test.
        EXPECT_EQ(UiScript::texts(), (QStringList{"You are about to save the changes made. Do you want to continue?",
                                                  "Successfully updated precautions for the patient."}));
        EXPECT_EQ(stored(id), "FALL RISK");
        EXPECT_EQ(logLines(id, "UPDATE PRECAUTIONS: FALL RISK"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseErrLog WHERE ErrSource = 'WriteStationLog' AND UserID = 'CL002' "
                        "AND ErrMessage LIKE ?",
                        {"%" + id + " (UPDATE PRECAUTIONS: FALL RISK)%"}),
                  1);
    }
}

// The window reads and saves the precautions of the admission it was given, whatever patient the
// workspace has opened since.
TEST_F(WorkspacePrecautions, SavesForTheAdmissionItWasGiven)
{
    const QString given = admission(0), other = admission(1);
    // Held as a copy, because the workspace's own Patient changes when the other admission is
    // opened.
    const PatientContext patient = open(given)->Patient;
    open(other);
    const QString before = stored(other);
    UiScript::queueDialog("frmPrecautions", [](QDialog* dlg) {
        auto* d = static_cast<frmPrecautions*>(dlg);
        EXPECT_EQ(d->txtPrecautions->toPlainText(), "ALLERGIC TO IODINE CONTRAST");
        queueValidationAs("CL002", "CATH2");
        editAndSave(d, "FALL RISK");
    });
    frmPrecautions d(patient);
    // ShowModal hands back the saved text, here "FALL RISK".
    EXPECT_EQ(d.ShowModal(), std::optional<QString>("FALL RISK"));
    EXPECT_EQ(stored(given), "FALL RISK");
    EXPECT_EQ(stored(other), before);
    EXPECT_EQ(logLines(given, "UPDATE PRECAUTIONS: FALL RISK"), 1);
}

// The precautions not read (their record held, the session gone): the window says so and offers no
// Edit, where an empty box read as none and a text typed over it replaced what was stored unseen.
TEST_F(WorkspacePrecautions, PrecautionsNotReadSaySoAndCannotBeEdited)
{
    const QString id = admission(0); // "ALLERGIC TO IODINE CONTRAST" in the demo
    frmFinal* w = open(id);
    // Taken away after the workspace has opened but before the window does, so that it is the
    // window's own read that fails.
    TableOutOfReach away(conn(), QStringLiteral("PATIENT_DATA..tbPatientHistory"));
    UiScript::reset();
    // The checks inside the callback count for nothing if the window never opens, so the flag
    // proves that it did.
    bool shown = false;
    UiScript::queueDialog(QStringLiteral("frmPrecautions"), [&shown](QDialog* d) {
        shown = true;
        auto* p = static_cast<frmPrecautions*>(d);
        EXPECT_EQ(p->txtPrecautions->toPlainText(), QStringLiteral("The precautions could not be read."));
        EXPECT_FALSE(p->cmdBtn[1]->isEnabled());
        p->cmdBtn[0]->click();
    });
    w->cmdPrecautions_Click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(UiScript::shown().isEmpty());
    // stored() reads the same table, so it has to be back before the text can be compared.
    away.restore();
    EXPECT_EQ(stored(id), QStringLiteral("ALLERGIC TO IODINE CONTRAST"));
}
