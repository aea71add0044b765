/*
 * Drives the patient profile page of frmFinal against a test database, checking what the page
 * shows, what it refuses and which rows a save leaves behind. A typical test opens the form on an
 * admission, runs LoadPatientProfile, opens the fields with cmdUpdate_Click, changes widgets and
 * then saves with cmdSaveprofile_Click. Answers to dialogs are queued before the click that raises
 * them, and UiScript keeps the messages shown. Results are then read through the test's own
 * connection from the allergy, nursing profile and history tables. Failures are provoked by hiding
 * a table, by throwing from a statement observer or by losing the answer to a commit.
 */
#include "support/ListItems.h"
#include "WorkspaceFixture.h"
#include "support/OneRowRule.h"
#include "support/ScriptedValidation.h"
#include "support/TableOutOfReach.h"
#include "support/ServerLink.h"

#include "access/frmTransaction_UserValidation.h"
#include "platform/db/DbError.h"
#include "workspace/ProfileData.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Slots turns a row of ticks into a fixed number of code columns. Boxes 0 and 7 carry codes "1"
// and "8", so four slots come out as "1", "8" and two blanks: codes close up to the front and the
// rest is padded.
TEST(ProfileSlots, CodesInBoxOrderThenBlanks)
{
    QList<bool> fh(8, false);
    fh[7] = fh[0] = true;
    QStringList codes;
    for (int i = 1; i <= 8; ++i) codes << QString::number(i);
    EXPECT_EQ(ProfileData::Slots(fh, codes, 4), QStringList({"1", "8", "", ""}));
    QList<bool> all(8, true);
    // Eight ticks cannot go into four slots. The call must throw, not cut the list short, because
    // a shortened list would lose choices silently.
    EXPECT_THROW(ProfileData::Slots(all, codes, 4), std::exception);
}

class WorkspaceProfile : public WorkspaceTest {
protected:
    // A column of the stay's brief history and examination text, kept beside its history row.
    QString historyExam(const QString& id, const char* column)
    {
        // A column name cannot be a bound parameter, so it is spliced into the statement while the
        // stay's number is bound. Callers must therefore pass a literal column name.
        return conn().query(QStringLiteral("SELECT %1 FROM PATIENT_DATA..tbPatientHistoryExam WHERE IDNum = ?").arg(column), {id})
            .text(QString::fromLatin1(column));
    }
};

// With rights of "|10" the change to page 5 is answered by a refusal and the tab goes back to page
// 0. No handler is called directly; the change of tab itself sets off the check.
TEST_F(WorkspaceProfile, ProfileTabNeedsRightEleven)
{
    setRights("|10");
    frmFinal* w = open(admission(0));
    w->tabSSTab1->setTabEnabled(5, true);
    w->tabSSTab1->setCurrentIndex(5);
    EXPECT_EQ(UiScript::lastText(), "Sorry, you don't have access right to Update Patient Profile.");
    EXPECT_EQ(w->tabSSTab1->currentIndex(), 0);
}

// The family of FH boxes has four columns to go to, so a fifth tick has to be undone at once,
// leaving the first four as they were.
TEST_F(WorkspaceProfile, FifthHistoryCheckIsRefused)
{
    frmFinal* w = open(admission(0));
    for (int i = 0; i < 5; ++i) {
        w->chkFH[i]->setChecked(true);
        // setChecked does not emit clicked, so the handler is called by hand after each tick. It
        // gets the whole array and the index of the box just ticked, and at index 4 it takes that
        // tick back.
        w->chkHistory_Click(w->chkFH, i);
    }
    EXPECT_EQ(UiScript::lastText(), "You may only choose four(4) items.");
    EXPECT_FALSE(w->chkFH[4]->isChecked());
    EXPECT_TRUE(w->chkFH[3]->isChecked());
}

// Follows one save through all the places it writes, then loads again to prove that the page can
// read back what it stored.
TEST_F(WorkspaceProfile, SaveWritesAllergiesProfileAndHistoryThenReloads)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    w->LoadPatientProfile();
    w->cmdUpdate_Click();
    EXPECT_TRUE(on(w->cmdSaveprofile));
    w->chkAllergy[7]->setChecked(true);
    w->chkFH[7]->setChecked(true);
    w->chkFH[0]->setChecked(true);
    w->txtBriefHistory->setPlainText("CHEST PAIN FOR 2 DAYS");
    w->txtSkin->setPlainText("WARM, DRY");
    w->txtADMDiagnosis->setText("UNSTABLE ANGINA");
    // The validation runs inside the save, so its answer has to be ready before the click.
    validateAs("CL001", "CATH1");
    w->cmdSaveprofile_Click();
    EXPECT_EQ(UiScript::lastText(), "Patient Profile Successfully Updated!");
    EXPECT_FALSE(conn().inTransaction());
    // Box 7 stands for code M1. As the one allergy ticked here it lands in the first column,
    // whatever its position on the page.
    EXPECT_EQ(conn().query("SELECT AllergyID1 FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = ?", {hospNumOf(id)}).text("AllergyID1"),
              "M1");
    Recordset p = conn().query("SELECT FH1, FH2, FH3, PEskin, UserID FROM STATION..tbNurseProfile WHERE IDNum = ?", {id});
    ASSERT_EQ(p.recordCount(), 1);
    // Boxes 0 and 7 are stored as "1" and "8", one more than their index, and the unused third
    // column holds an empty text.
    EXPECT_EQ(p.text("FH1"), "1");
    EXPECT_EQ(p.text("FH2"), "8");
    EXPECT_EQ(p.text("FH3"), "");
    EXPECT_EQ(p.text("PEskin"), "WARM, DRY");
    EXPECT_EQ(p.text("UserID"), Session.CurrentUser->EmployeeCode());
    EXPECT_EQ(conn().query("SELECT AdmittingDiagnosis FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?", {id}).text("AdmittingDiagnosis"),
              "UNSTABLE ANGINA");
    EXPECT_EQ(w->txtADMDiagnosis->text(), "UNSTABLE ANGINA");
    // Read back as saved.
    w->chkFH[0]->setChecked(false);
    w->LoadPatientProfile();
    // The box was unticked by hand before the reload, so a tick here can only come from the stored
    // FH1.
    EXPECT_TRUE(w->chkFH[0]->isChecked());
    EXPECT_TRUE(w->chkAllergy[7]->isChecked());
    EXPECT_EQ(w->txtBriefHistory->toPlainText(), "CHEST PAIN FOR 2 DAYS");
}

// Six ticks exceed the five allergy columns, AllergyID1 to AllergyID5. No validation is scripted
// in this test, unlike in the tests whose save reaches the database.
TEST_F(WorkspaceProfile, TooManyAllergiesFailWithoutWritingAnything)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    w->LoadPatientProfile();
    w->cmdUpdate_Click();
    for (int i = 0; i < 6; ++i) w->chkAllergy[i]->setChecked(true);
    w->cmdSaveprofile_Click();
    EXPECT_TRUE(UiScript::lastText().startsWith("Error While Saving Patient Profile  "));
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseProfile"), 0);
    EXPECT_FALSE(conn().inTransaction());
    // After this failure Save stays enabled, so the user can untick a box and try again. Compare
    // the failure after the procedures, which leaves it disabled.
    EXPECT_TRUE(on(w->cmdSaveprofile));
}

// The allergies and the nursing profile belong to one transaction: when the profile table fails,
// no allergy row may remain.
TEST_F(WorkspaceProfile, AFailingStatementRollsEverythingBack)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    w->LoadPatientProfile();
    w->cmdUpdate_Click();
    w->chkAllergy[0]->setChecked(true);
    // The object stays in scope to the end of the test, so the closing count looks at the allergy
    // table and not at this one.
    TableOutOfReach away(conn(), "STATION..tbNurseProfile");
    validateAs("CL001", "CATH1");
    w->cmdSaveprofile_Click();
    EXPECT_TRUE(UiScript::lastText().startsWith("Error While Saving Patient Profile  "));
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PATIENT_DATA..tbMasterAllergies"), 0);
}

// Puts known rows on file first, then checks that the load ticks the right boxes and that a
// following save tidies the allergy codes.
TEST_F(WorkspaceProfile, LoadFillsEveryGroupFromItsRow)
{
    const QString id = admission(1), hosp = hospNumOf(id);
    // The five codes are out of box order on purpose of the check: one is unknown (XX), one is
    // blank, and Others is NULL, which must show as an empty text.
    conn().execute("INSERT INTO PATIENT_DATA..tbMasterAllergies (Hospnum, AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, "
                   "Others) VALUES (?, 'O2', 'XX', 'F1', '', 'M3', NULL)",
                   {hosp});
    // The arguments are positional, so the blanks matter. Codes are one more than the box index:
    // "18" and "2" tick chkPH 17 and 1, "3" ticks chkPSH 2, "8" and "4" tick chkFH 7 and 3.
    conn().call("STATION..Nurse_Save_Profile", {hosp, id, "SMOKER FOR 20 YEARS", "PALE", "", "", "", "", "", "", "", "",
                                                "18", "2", "", "", "3", "", "", "8", "4", "", "", "12/01/2026 08:00:00 AM",
                                                "CL001", "DIABETIC MOTHER", "NONE"});
    frmFinal* w = open(id);
    // Leaves the inner tabs on their second page, so that the return to the first one below is the
    // work of the load.
    w->tabPatientProfile->setCurrentIndex(1);
    w->LoadPatientProfile();
    EXPECT_EQ(w->tabPatientProfile->currentIndex(), 0);
    QList<int> allergies;
    for (int i = 0; i < 12; ++i)
        if (w->chkAllergy[i]->isChecked()) allergies << i;
    // F1 is box 0, M3 is box 9 and O2 is box 11; the blank code ticks nothing either.
    EXPECT_EQ(allergies, QList<int>({0, 9, 11})); // "XX" checks nothing
    EXPECT_TRUE(w->chkPH[17]->isChecked());
    EXPECT_TRUE(w->chkPH[1]->isChecked());
    EXPECT_TRUE(w->chkPSH[2]->isChecked());
    EXPECT_TRUE(w->chkFH[7]->isChecked());
    EXPECT_TRUE(w->chkFH[3]->isChecked());
    EXPECT_EQ(w->txtSkin->toPlainText(), "PALE");
    EXPECT_EQ(w->txtFMOthers->toPlainText(), "DIABETIC MOTHER");
    EXPECT_TRUE(w->txtAllergyOthers->toPlainText().isEmpty());
    // The stay has a history row: its (empty) brief history and examination text replace the profile's.
    ASSERT_EQ(count("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?", {id}), 1);
    EXPECT_TRUE(w->txtBriefHistory->toPlainText().isEmpty());
    EXPECT_TRUE(w->txtOtherPE->toPlainText().isEmpty());

    // The unknown allergy code is dropped by the next save; the codes go in box order.
    w->cmdUpdate_Click();
    // No box is touched between the load and this save, so the codes written come purely from what
    // the load ticked.
    validateAs("CL001", "CATH1");
    w->cmdSaveprofile_Click();
    Recordset a = conn().query("SELECT AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5 FROM PATIENT_DATA..tbMasterAllergies "
                               "WHERE Hospnum = ?",
                               {hosp});
    // The stored order O2, F1, M3 becomes F1, M3, O2, following boxes 0, 9 and 11. The two columns
    // left over are blanked, so XX does not survive in its old place.
    EXPECT_EQ(QStringList({a.text("AllergyID1"), a.text("AllergyID2"), a.text("AllergyID3"), a.text("AllergyID4"), a.text("AllergyID5")}),
              QStringList({"F1", "M3", "O2", "", ""}));
}

// A load fills the page step by step and does not undo earlier steps when a later read fails; the
// user sees a notice beside the part that was read.
TEST_F(WorkspaceProfile, ALoadErrorKeepsWhatWasFilledBeforeIt)
{
    const QString id = admission(1), hosp = hospNumOf(id);
    // The "1" after the blanks would tick chkPH 0 in a complete load, which makes the unticked box
    // below a real sign that the load stopped early.
    conn().call("STATION..Nurse_Save_Profile", {hosp, id, "BRIEF", "PALE", "", "", "", "", "", "", "", "", "1", "", "", "", "",
                                                "", "", "", "", "", "", "12/01/2026 08:00:00 AM", "CL001", "", "OTHER PE"});
    frmFinal* w = open(id);
    // the stay's examination texts cannot be read, after the basis and the profile were
    conn().setStatementObserver([](const QString& sql, const QVariantList&) {
        // Throwing from the observer makes this one statement fail as a database error would.
        // Other statements pass, so the reads before it succeed.
        if (sql.contains("COALESCE(X.PhysicalExamination", Qt::CaseInsensitive)) throw DbError("The examination texts cannot be read.");
    });
    w->LoadPatientProfile();
    // Taken off again before the checks, so that no later statement on this connection can meet
    // the throwing observer.
    conn().setStatementObserver({});
    EXPECT_EQ(LastShown().title, "Notification");
    EXPECT_EQ(w->txtSkin->toPlainText(), "PALE");
    // In a complete load the stay's own text would replace this one. The read of that text failed,
    // so the nursing profile's text is still shown.
    EXPECT_EQ(w->txtBriefHistory->toPlainText(), "BRIEF");
    EXPECT_FALSE(w->chkPH[0]->isChecked()); // the history boxes come after the failed read
}

// An out-patient visit has its diagnosis and chief complaint locked even while editing, and its
// save writes the nursing profile without making a history examination row.
TEST_F(WorkspaceProfile, OutPatientKeepsDiagnosisLockedAndLeavesHistoryAlone)
{
    const QString id = visit(0), hosp = hospNumOf(id);
    frmFinal* w = open(id);
    w->LoadPatientProfile();
    w->cmdUpdate_Click();
    EXPECT_TRUE(w->txtADMDiagnosis->isReadOnly());
    EXPECT_TRUE(w->txtChiefComplaints->isReadOnly());
    EXPECT_FALSE(w->txtBriefHistory->isReadOnly());
    w->txtBriefHistory->setPlainText("FOR ELECTIVE ANGIOGRAM");
    w->chkPSH[0]->setChecked(true);
    validateAs("CL001", "CATH1");
    w->cmdSaveprofile_Click();
    EXPECT_EQ(UiScript::lastText(), "Patient Profile Successfully Updated!");
    Recordset p = conn().query("SELECT BriefHistory, PSH1 FROM STATION..tbNurseProfile WHERE Hospnum = ? AND IDNum = ?", {hosp, id});
    EXPECT_EQ(p.text("BriefHistory"), "FOR ELECTIVE ANGIOGRAM");
    EXPECT_EQ(p.text("PSH1"), "1");
    // The brief history typed above went to the nursing profile alone; a row here would mean the
    // visit was treated like an admission.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientHistoryExam WHERE IDNum = ?", {id}), 0);
    // A successful save ends the editing: Save is disabled and the fields are read-only until the
    // next update.
    EXPECT_FALSE(on(w->cmdSaveprofile));
    EXPECT_TRUE(w->txtBriefHistory->isReadOnly());
}

// The same typed texts go to two places under different rules: the patient history gets them
// without surrounding blanks, the nursing profile keeps them unchanged.
TEST_F(WorkspaceProfile, InPatientSaveUpdatesTheHistoryRowTrimmed)
{
    const QString id = admission(1);
    frmFinal* w = open(id);
    w->LoadPatientProfile();
    w->cmdUpdate_Click();
    EXPECT_FALSE(w->txtChiefComplaints->isReadOnly());
    w->txtChiefComplaints->setText("  CHEST HEAVINESS  ");
    w->txtBriefHistory->setPlainText(" KNOWN HYPERTENSIVE \n");
    w->txtOtherPE->setPlainText("S3 GALLOP ");
    validateAs("CL001", "CATH1");
    w->cmdSaveprofile_Click();
    EXPECT_EQ(conn().query("SELECT ChiefComplaint FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?", {id}).text("ChiefComplaint"),
              "CHEST HEAVINESS");
    // The line break at the end goes as well as the blanks: " KNOWN HYPERTENSIVE \n" is stored
    // here as "KNOWN HYPERTENSIVE".
    EXPECT_EQ(historyExam(id, "BriefHistory"), "KNOWN HYPERTENSIVE");
    EXPECT_EQ(historyExam(id, "PhysicalExamination"), "S3 GALLOP");
    // The nursing profile takes the texts as they stand.
    EXPECT_EQ(conn().query("SELECT BriefHistory FROM STATION..tbNurseProfile WHERE IDNum = ?", {id}).text("BriefHistory"),
              " KNOWN HYPERTENSIVE \n");
}

// The allergies, the nursing profile and the history examination are one row each: another program's
// second row of the key in another spelling (padded, small letters), in a database that could not make
// its rule of one row per key, is named with the first in words, and the save replaces neither.
TEST_F(WorkspaceProfile, ASaveOverARecordTwoRowsHoldIsRefusedInWords)
{
    const QString id = admission(1), hosp = hospNumOf(id);
    // One entry for each table that must hold a single row per key. All three go through the same
    // steps below, so another such table needs just another entry.
    const struct {
        const char* schema;
        const char* table;
        const char* rule;
        const char* key;    // its rows of this patient or stay are taken away first
        const char* marker; // the column that tells the two rows apart
        const char* insert;
        // Values bound to the insert, in its column order. The second set spells the same key
        // differently, with blanks added and, for the nursing profile, in small letters.
        QVariantList ours, theirs;
    } records[] = {
        {"patient_data", "PATIENT_DATA..tbMasterAllergies", "ux_tbMasterAllergies_OneRow", "Hospnum", "Others",
         "INSERT INTO PATIENT_DATA..tbMasterAllergies (Hospnum, Others) VALUES (?, ?)", {hosp, "OURS"}, {hosp + "  ", "THEIRS"}},
        {"station", "STATION..tbNurseProfile", "ux_tbNurseProfile_OneRow", "IDNum", "Others",
         "INSERT INTO STATION..tbNurseProfile (Hospnum, IDNum, Others) VALUES (?, ?, ?)", {hosp, id, "OURS"}, {hosp, id.toLower() + " ", "THEIRS"}},
        {"patient_data", "PATIENT_DATA..tbPatientHistoryExam", "ux_tbPatientHistoryExam_OneRow", "IDNum", "BriefHistory",
         "INSERT INTO PATIENT_DATA..tbPatientHistoryExam (IDNum, BriefHistory) VALUES (?, ?)", {id, "OURS"}, {id + " ", "THEIRS"}},
    };
    for (const auto& r : records) {
        SCOPED_TRACE(r.table);
        const QString table = QString::fromLatin1(r.table), marker = QString::fromLatin1(r.marker);
        // The rule has to go first, since it would refuse the second row.
        LoseOneRowRule(conn(), r.schema, r.rule);
        // Clears rows already on file for the key, so that the two inserted below are the whole
        // count and the message can say 2 rows.
        conn().execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, QString::fromLatin1(r.key)),
                       {QString::fromLatin1(r.key) == "Hospnum" ? hosp : id});
        conn().execute(r.insert, r.ours);
        conn().execute(r.insert, r.theirs);
        frmFinal* w = open(id);
        w->LoadPatientProfile();
        w->cmdUpdate_Click();
        w->txtBriefHistory->setPlainText("CHANGED");
        w->txtOtherPE->setPlainText("CHANGED");
        // Drops the messages of the load; the texts joined below are then those of the save.
        UiScript::reset();
        validateAs("CL001", "CATH1");
        w->cmdSaveprofile_Click();
        const QString texts = UiScript::texts().join(" | ");
        EXPECT_TRUE(texts.contains(QStringLiteral("This record is stored in 2 rows of %1").arg(table))) << texts.toStdString();
        EXPECT_FALSE(texts.contains("Successfully")) << texts.toStdString();
        // Both markers must still be there. A save that updated either row, or deleted one before
        // inserting, would bring this count below 2.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IN ('OURS', 'THEIRS')").arg(table, marker)), 2);
        EXPECT_FALSE(conn().inTransaction());
        // Removes the open form, so the next turn loads its own table's rows into a new one.
        delete frmFinal::existing();
        // Deletes by marker and not by key, which catches both rows however their key is spelled.
        conn().execute(QStringLiteral("DELETE FROM %1 WHERE %2 IN ('OURS', 'THEIRS')").arg(table, marker));
    }
}

// Refusing the validation leads to a question, Yes brings the validation back and No gives up.
// Giving up must write nothing and leave the page open for another try.
TEST_F(WorkspaceProfile, RefusedValidationWritesNothing)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    w->LoadPatientProfile();
    w->cmdUpdate_Click();
    w->chkAllergy[2]->setChecked(true);
    // The queue follows the order in which the save asks: dialog refused, Yes, dialog refused
    // again, No.
    UiScript::queueDialog("frmTransaction_UserValidation", [](QDialog* d) { d->reject(); });
    UiScript::queueAnswer(vbYes); // ask again
    UiScript::queueDialog("frmTransaction_UserValidation", [](QDialog* d) { d->reject(); });
    UiScript::queueAnswer(vbNo);
    w->cmdSaveprofile_Click();
    // Exactly two runs show that Yes repeated the validation and that No did not.
    EXPECT_EQ(UiScript::dialogsRun().count("frmTransaction_UserValidation"), 2);
    const ShownMessage& m = LastShown();
    EXPECT_EQ(m.text, "Unable to continue this transaction! \r\nAre you sure you want to update the Patient Profile?");
    EXPECT_EQ(m.title, "Message");
    EXPECT_EQ(m.style, vbYesNo | vbInformation);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PATIENT_DATA..tbMasterAllergies"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseProfile"), 0);
    EXPECT_TRUE(on(w->cmdSaveprofile));
}

// Fails the last write of the save, when the allergy and profile procedures have already run, so
// the empty tables below prove the rollback.
TEST_F(WorkspaceProfile, AFailureAfterTheProceduresLeavesSaveDisabledAndNothingWritten)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    w->LoadPatientProfile();
    w->cmdUpdate_Click();
    w->chkAllergy[0]->setChecked(true);
    // the examination row is written last, after the allergy and profile procedures
    conn().setStatementObserver([](const QString& sql, const QVariantList&) {
        // Matches the insert alone, by its beginning and its table name. Reads of the same table
        // during load or save still pass.
        if (sql.startsWith("INSERT INTO patient_data", Qt::CaseInsensitive) && sql.contains("tbpatienthistoryexam", Qt::CaseInsensitive))
            throw DbError("The examination row cannot be written.");
    });
    validateAs("CL001", "CATH1");
    w->cmdSaveprofile_Click();
    conn().setStatementObserver({});
    const ShownMessage& m = LastShown();
    EXPECT_TRUE(m.text.startsWith("Error While Saving Patient Profile  ")) << m.text.toStdString();
    EXPECT_EQ(m.style, vbOKOnly);
    EXPECT_EQ(m.title, QCoreApplication::applicationName());
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PATIENT_DATA..tbMasterAllergies"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseProfile"), 0);
    // Differs from the failure on too many allergies, where Save stays enabled: here the button is
    // off although the fields are still open.
    EXPECT_FALSE(on(w->cmdSaveprofile));
    EXPECT_FALSE(w->txtSkin->isReadOnly()); // what the user typed stays open
}

// A second load while editing puts the stored values back over the typed ones but does not end the
// editing.
TEST_F(WorkspaceProfile, RefreshAfterEditDiscardsTypingButStaysOpen)
{
    frmFinal* w = open(admission(0));
    w->LoadPatientProfile();
    w->cmdUpdate_Click();
    w->txtSkin->setPlainText("TYPED");
    w->chkFH[2]->setChecked(true);
    w->LoadPatientProfile(); // what "Refresh" runs
    EXPECT_TRUE(w->txtSkin->toPlainText().isEmpty());
    EXPECT_FALSE(w->chkFH[2]->isChecked());
    EXPECT_FALSE(w->txtSkin->isReadOnly());
    EXPECT_TRUE(on(w->cmdSaveprofile));
}

// Return is handled differently by two multi-line boxes: in txtLympNodes it moves the focus on and
// adds no line, in txtGenitalia it starts a new line.
TEST_F(WorkspaceProfile, EnterInLymphNodesMovesOnOtherBoxesTakeIt)
{
    frmFinal* w = open(admission(0));
    w->show();
    w->tabSSTab1->setTabEnabled(5, true);
    w->tabSSTab1->setCurrentIndex(5);
    w->tabPatientProfile->setCurrentIndex(1);
    // focusWidget reports a widget of the active window, so the form has to be shown and active
    // before the focus is checked.
    QApplication::setActiveWindow(w);
    w->txtLympNodes->setFocus();
    QTest::keyClicks(w->txtLympNodes, "NONE");
    QTest::keyClick(w->txtLympNodes, Qt::Key_Return);
    EXPECT_EQ(w->txtLympNodes->toPlainText(), "NONE");
    EXPECT_NE(QApplication::focusWidget(), w->txtLympNodes);
    QTest::keyClicks(w->txtGenitalia, "A");
    QTest::keyClick(w->txtGenitalia, Qt::Key_Return);
    QTest::keyClicks(w->txtGenitalia, "B");
    // The line break between the letters is the Return pressed between them, so this box kept both
    // the key and the focus of typing.
    EXPECT_EQ(w->txtGenitalia->toPlainText(), "A\nB");
}

// The exit question depends on the first character of the patient's name. A leading blank
// suppresses it; an empty name does not count as a leading blank and the question comes.
TEST_F(WorkspaceProfile, ExitLeavesUnlessTheNameStartsWithABlank)
{
    frmFinal* w = open(admission(0));
    w->Patient.PatientName = " DELA CRUZ ,JUAN";
    w->cmdEXitProfile_Click();
    EXPECT_TRUE(UiScript::texts().filter("Do you want to exit?").isEmpty());
    w->Patient.PatientName.clear();
    UiScript::queueAnswer(vbNo);
    w->cmdEXitProfile_Click();
    EXPECT_EQ(UiScript::lastText(), "Do you want to exit?");
}

// A profile whose commit's answer is lost and that the database kept: the page ends its editing and
// reads the profile again as after a save, where it stayed open and the next Save asked about the
// user's own save as another workstation's change.
TEST_F(WorkspaceProfile, AProfileWhoseAnswerWasLostAndThatWasKeptEndsItsEditingAsASave)
{
    // The lost answer is produced by ending a server session, so the test has no meaning on
    // another database.
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    const QString id = admission(0);
    frmFinal* w = open(id);
    w->show();
    w->tabSSTab1->setTabEnabled(5, true);
    w->tabSSTab1->setCurrentIndex(5); // the page reads the profile
    // Clicks the real button instead of calling its handler, so the connection between the two is
    // covered as well.
    w->cmdUpdate->click();
    w->txtSkin->setPlainText("WARM, DRY");
    w->chkFH[0]->setChecked(true);
    UiScript::reset();
    {
        // Confined to this block, so that the second save below commits in the ordinary way.
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        validateAs("CL001", "CATH1");
        lost.runWhileCommitting([w] { w->cmdSaveprofile->click(); });
    }
    EXPECT_EQ(UiScript::lastText(), "The last save was kept: patient profile of admission " + id + " saved.");
    // Read-only fields and a disabled Save are the same state that an ordinary successful save
    // leaves.
    EXPECT_TRUE(w->txtSkin->isReadOnly());
    EXPECT_FALSE(on(w->cmdSaveprofile));
    EXPECT_EQ(w->txtSkin->toPlainText(), "WARM, DRY");
    // edited and saved again: no question of a change made elsewhere
    UiScript::reset();
    w->cmdUpdate->click();
    w->txtSkin->setPlainText("WARM, DRY, NO RASH");
    validateAs("CL001", "CATH1");
    w->cmdSaveprofile->click();
    // Compares the whole list of messages: one extra question about a change made elsewhere would
    // fail the test, not just a missing success message.
    EXPECT_EQ(UiScript::texts(), QStringList{"Patient Profile Successfully Updated!"});
    EXPECT_EQ(conn().query("SELECT PEskin FROM STATION..tbNurseProfile WHERE IDNum = ?", {id}).text("PEskin"), "WARM, DRY, NO RASH");
}
