/*
 * Checks how a new diet is posted for a stay, from picking it in the code list through user
 * validation to the saved record, the station log and the workspace's display. Modal dialogs are
 * scripted: a handler is queued under the dialog's name first, and it runs when the code under
 * test opens that dialog, so queueing has to come before the click. The tests reach the diet
 * dialog either through the workspace button or by building it from a patient context. Expected
 * outcomes are read back from the database and from the recorded messages.
 */
#include "support/ListItems.h"
#include "WorkspaceFixture.h"
#include "support/TableOutOfReach.h"
#include "support/OneRowRule.h"
#include "support/ServerLink.h"

#include "access/frmTransaction_UserValidation.h"
#include "support/ScriptedValidation.h"
#include "components/StationComponents.h"
#include "components/code_search/frmCodeSearchList.h"
#include "workspace/frmPostDiet.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

// Adds a working code search to the workspace fixture, because the diet dialog's search button
// needs one to list the diets.
class WorkspaceDiet : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        m_search = std::make_unique<clsCodeSearch>(QStringLiteral("CodeSearchform.clsCodeSearch"));
        m_search->setConnection(&conn());
        // Session gets a bare pointer while m_search keeps ownership, so the object has to outlive
        // every use made through Session.
        Session.CodeSearch = m_search.get();
    }
    void TearDown() override
    {
        // Cleared before the reset below, so that Session does not point at a freed object while
        // the base fixture tears down.
        Session.CodeSearch = nullptr;
        m_search.reset();
        WorkspaceTest::TearDown();
    }
    // Queues the answer to the next code list: the row of the given code is selected and the list
    // accepted. Call it before cmdSearchDiet_Click, which opens the list.
    static void choose(const char* code)
    {
        const QString c = QString::fromLatin1(code);
        // The code is captured by value because the handler runs after choose has returned.
        UiScript::queueDialog("frmCodeSearchList", [c](QDialog* d) {
            auto* l = static_cast<frmCodeSearchList*>(d);
            l->ChosenRow = l->FindRow(c);
            l->accept();
        });
    }
    std::unique_ptr<clsCodeSearch> m_search;
};

TEST_F(WorkspaceDiet, ChangesTheDietInOneTransactionAndLogsIt)
{
    // Right 6 is what the workspace asks for before it opens the diet dialog; the next test shows
    // the refusal with right 1 alone.
    setRights("|6");
    const QString id = admission(1); // NPO in the demo
    frmFinal* w = open(id);
    // The expectations inside this handler run during cmdNextPatient_Click(3) below, while the
    // dialog is open. The handler plays the whole visit, queueing the inner dialogs just before
    // the clicks that open them.
    UiScript::queueDialog("frmPostDiet", [](QDialog* d) {
        auto* dlg = static_cast<frmPostDiet*>(d);
        EXPECT_EQ(dlg->txtOldDiet->text(), "NOTHING PER OREM");
        EXPECT_EQ(dlg->txtDietCode->text(), "NPO");
        dlg->txtRemarks->setText("TYPED");
        choose("LSLF");
        dlg->cmdSearchDiet_Click();
        EXPECT_EQ(dlg->txtRemarks->text(), "NO ADDED SALT"); // the catalogue's remarks replace the typed ones
        dlg->txtRemarks->setText("PATIENT'S REQUEST");
        dlg->chkExtraMeal->setChecked(true);
        // Validation is asked for during the save, so its handler must be waiting before
        // Command1_Click(0). Return is pressed after each entry, as a user would do.
        UiScript::queueDialog("frmTransaction_UserValidation", [](QDialog* v) {
            auto* u = static_cast<frmTransaction_UserValidation*>(v);
            QTest::keyClicks(u->txtUserID, "CL002");
            QTest::keyClick(u->txtUserID, Qt::Key_Return);
            QTest::keyClicks(u->txtAccessCode, "CATH2");
            QTest::keyClick(u->txtAccessCode, Qt::Key_Return);
        });
        dlg->Command1_Click(0);
    });
    // Index 3 opens the diet dialog and comes back once it is finished, so the checks below see
    // the state after the save.
    w->cmdNextPatient_Click(3);
    EXPECT_EQ(UiScript::lastText(), "Successfully updated patient's diet.");
    EXPECT_EQ(w->txtAdiet->text(), "LOW SALT, LOW FAT DIET");
    EXPECT_EQ(w->Patient.Diet, "LOW SALT, LOW FAT DIET"); // what the entry windows opened next show
    Recordset rs = conn().query("SELECT DietID, DietRemarks, ExtraMeal FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {id});
    EXPECT_EQ(rs.text("DietID"), "LSLF");
    // The record stores the apostrophe as a backquote, while the log entry checked below keeps the
    // apostrophe as typed.
    EXPECT_EQ(rs.text("DietRemarks"), "PATIENT`S REQUEST");
    EXPECT_EQ(rs.text("ExtraMeal"), "Y");
    // The log is written under the validating user and joins old and new values in one text.
    // OLDREMARKS is empty here because the stay had no remarks before; the count of 1 also rules
    // out a double entry.
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ? AND UserID = 'CL002' AND Remarks = ?",
                    {id, "OLDDIET:NOTHING PER OREM OLDREMARKS: NEWDIET:LOW SALT, LOW FAT DIET NEWREMARKS:PATIENT'S REQUEST"}),
              1);
    EXPECT_FALSE(conn().inTransaction());
}

TEST_F(WorkspaceDiet, RefusedValidationWritesNothingAndNeedsRightSix)
{
    setRights("|1");
    frmFinal* w = open(admission(1));
    w->cmdNextPatient_Click(3);
    EXPECT_EQ(UiScript::lastText(), "Sorry you don't have access right to Post New Diet!");
    // Building the dialog directly goes past the workspace's check of right 6, so the refused
    // validation can be tested on its own.
    frmPostDiet dlg(frmFinal::instance()->Patient);
    choose("SOFT");
    dlg.cmdSearchDiet_Click();
    UiScript::queueDialog("frmTransaction_UserValidation", [](QDialog* v) { v->reject(); });
    dlg.Command1_Click(0);
    EXPECT_EQ(conn().query("SELECT DietID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {admission(1)}).text("DietID"), "NPO");
    // Counted over all stays, so a log entry written under a wrong admission number would be
    // noticed too.
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'OLDDIET:%'"), 0);
}

// Another program's second row of the stay's diet record stored after the workspace read the
// patient (its number padded, another diet; the rule of one row per admission lost): the diet
// window refuses the two rows in words and shows neither diet as the current one, where it showed
// whichever row came first.
TEST_F(WorkspaceDiet, ADietRecordTwoRowsHoldIsRefusedInWords)
{
    const QString id = admission(1); // NPO in the demo
    open(id);
    // The one-row rule has to go first, or the insert of the second row could be refused.
    LoseOneRowRule(conn(), "patient_data", "ux_tbPatient2_OneRow");
    conn().execute("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, DietID, DietRemarks) VALUES (LOWER(?) || ' ', 'SOFT', 'ANOTHER PATIENT''S DIET')", {id});
    // Forgets the messages shown while the workspace opened, so the texts read below come from
    // building the dialog.
    UiScript::reset();
    frmPostDiet dlg(frmFinal::instance()->Patient);
    const QString texts = UiScript::texts().join(" | ");
    EXPECT_TRUE(texts.contains("The database holds 2 rows for " + id + " in PATIENT_DATA..tbPatient2")) << texts.toStdString();
    EXPECT_TRUE(dlg.txtDietCode->text().isEmpty()) << dlg.txtDietCode->text().toStdString();
    EXPECT_TRUE(dlg.txtRemarks->text().isEmpty()) << dlg.txtRemarks->text().toStdString();
}

TEST_F(WorkspaceDiet, WithoutADietRecordSaveOpensTheWholeListFirst)
{
    const QString id = admission(1);
    conn().execute("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {id});
    open(id);
    frmPostDiet dlg(frmFinal::instance()->Patient);
    EXPECT_TRUE(dlg.txtDietCode->text().isEmpty());
    EXPECT_TRUE(dlg.txtRemarks->text().isEmpty());
    // With no diet chosen, saving offers the code list instead. Rejecting it ends the save, so no
    // row is made.
    UiScript::queueDialog("frmCodeSearchList", [](QDialog* d) { d->reject(); });
    dlg.Command1_Click(0);
    EXPECT_EQ(UiScript::dialogsRun(), QStringList({"frmCodeSearchList"})); // no validation asked
    EXPECT_EQ(count("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {id}), 0);
}

TEST_F(WorkspaceDiet, SavingForAStayWithoutARecordMakesOneWithEverySectionOpen)
{
    const QString id = admission(1);
    conn().execute("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {id});
    open(id);
    {
        // A failed save leaves no row behind: the row is made inside the save's transaction.
        frmPostDiet dlg(frmFinal::instance()->Patient);
        choose("SOFT");
        dlg.cmdSearchDiet_Click();
        // Placed after the diet is picked, so only the save meets the missing log table. The block
        // ends before the second attempt, which needs the table back.
        TableOutOfReach away(conn(), "STATION..tbStationLogs");
        queueValidationAs("CL002", "CATH2");
        dlg.Command1_Click(0);
        EXPECT_TRUE(UiScript::lastText().startsWith("Error While Saving New Diet  "));
        EXPECT_EQ(count("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {id}), 0);
    }
    frmPostDiet dlg(frmFinal::instance()->Patient);
    choose("SOFT");
    dlg.cmdSearchDiet_Click();
    queueValidationAs("CL002", "CATH2");
    dlg.Command1_Click(0);
    EXPECT_EQ(UiScript::lastText(), "Successfully updated patient's diet.");
    Recordset rs = conn().query("SELECT * FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {id});
    ASSERT_FALSE(rs.isEmpty());
    EXPECT_EQ(rs.text("DietID"), "SOFT");
    EXPECT_EQ(rs.text("DietRemarks"), "");
    // The new row keeps the stay off cash basis, for the lists and the workspace alike.
    for (const char* f : {"OkeyCL", "OkeyLab", "OkeyXray", "OkeyUltra", "OkeyPH", "OkeyCS", "OkeyCT", "OkeyPT", "OkeyHS", "OkeyRTS",
                          "OkeyNU"})
        EXPECT_TRUE(rs.toBool(QString::fromLatin1(f))) << f;
    // Opened again because the workspace was last opened while the stay had no diet record.
    frmFinal* w = open(id);
    EXPECT_EQ(w->txtAdiet->text(), "SOFT DIET");
    EXPECT_TRUE(w->lstListLaboratory->isEnabled());
}

TEST_F(WorkspaceDiet, ExtraMealFlagAndTheDietNameCheck)
{
    const QString id = admission(1);
    open(id);
    struct Case { bool extra; const char* extraSent; };
    // An unticked box is stored as empty text and a ticked one as Y. The second pass posts SOFT
    // over SOFT, so this also shows that saving an unchanged diet is accepted.
    for (const Case& c : {Case{false, ""}, Case{true, "Y"}}) {
        frmPostDiet dlg(frmFinal::instance()->Patient);
        choose("SOFT");
        dlg.cmdSearchDiet_Click();
        dlg.chkExtraMeal->setChecked(c.extra);
        queueValidationAs("CL002", "CATH2");
        dlg.Command1_Click(0);
        EXPECT_EQ(UiScript::lastText(), "Successfully updated patient's diet.");
        Recordset rs = conn().query("SELECT DietID, ExtraMeal, DietBy FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {id});
        EXPECT_EQ(rs.text("DietID"), "SOFT");
        EXPECT_EQ(rs.text("ExtraMeal"), QString::fromLatin1(c.extraSent));
        // The diet record keeps the validating user's name, whereas the station log keeps the user
        // ID.
        EXPECT_EQ(rs.text("DietBy"), "REYES, JOSE LUNA"); // CL002, who validated
    }
    // A name typed over the chosen one is refused before anything is asked.
    frmPostDiet dlg(frmFinal::instance()->Patient);
    choose("REG");
    dlg.cmdSearchDiet_Click();
    dlg.txtNewDiet->setText("REGULAR DIET PLUS");
    // Clears the dialogs recorded by the loop and the search, so an empty dialogsRun below proves
    // that no validation was asked.
    UiScript::reset();
    dlg.Command1_Click(0);
    EXPECT_EQ(UiScript::lastText(), "Invalid Diet Name!");
    EXPECT_EQ(LastShown().title, "Notification");
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    // SOFT is what the loop saved last, so the refused REG left the record alone.
    EXPECT_EQ(conn().query("SELECT DietID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {id}).text("DietID"), "SOFT");
}

TEST_F(WorkspaceDiet, FailedSaveRollsBothStatementsBackAndKeepsTheDialogOpen)
{
    const QString id = admission(1); // NPO
    frmFinal* w = open(id);
    frmPostDiet dlg(frmFinal::instance()->Patient);
    choose("LSLF");
    dlg.cmdSearchDiet_Click();
    TableOutOfReach away(conn(), "STATION..tbStationLogs"); // the second statement fails
    queueValidationAs("CL002", "CATH2");
    dlg.Command1_Click(0);
    // Stops here if no message was shown, since the checks below have nothing to read without one.
    ASSERT_FALSE(UiScript::shown().isEmpty());
    const ShownMessage m = LastShown();
    EXPECT_TRUE(m.text.startsWith("Error While Saving New Diet  ")) << m.text.toStdString();
    // Longer than the fixed opening words, so the message must also carry some text about the
    // error itself.
    EXPECT_GT(m.text.size(), QString("Error While Saving New Diet  ").size());
    EXPECT_EQ(m.style, int(vbOKOnly));
    EXPECT_EQ(m.title, QCoreApplication::applicationName());
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.txtNewDiet->text(), "LOW SALT, LOW FAT DIET");
    // The diet update came before the failing log insert, so finding NPO again shows that the
    // rollback undid it.
    EXPECT_EQ(conn().query("SELECT DietID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {id}).text("DietID"), "NPO");
    EXPECT_EQ(w->txtAdiet->text(), "NOTHING PER OREM");
    EXPECT_FALSE(conn().inTransaction());
}

// The dialog acts on the patient it was given, whatever patient the workspace has opened since.
TEST_F(WorkspaceDiet, PostsForThePatientItWasGiven)
{
    const QString given = admission(1), other = admission(0);
    frmFinal* w = open(given);
    // A copy, not a reference, so that opening the other admission cannot change the patient
    // handed to the dialog.
    const PatientContext patient = w->Patient;
    open(other);
    const QString otherDiet = conn().query("SELECT DietID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {other}).text("DietID");
    // If the other stay already had SOFT, a save made to the wrong patient would go unnoticed.
    ASSERT_NE(otherDiet, "SOFT");
    std::optional<QString> posted;
    UiScript::queueDialog("frmPostDiet", [](QDialog* d) {
        auto* dlg = static_cast<frmPostDiet*>(d);
        EXPECT_EQ(dlg->txtOldDiet->text(), "NOTHING PER OREM");
        EXPECT_EQ(dlg->txtDietCode->text(), "NPO");
        choose("SOFT");
        dlg->cmdSearchDiet_Click();
        queueValidationAs("CL002", "CATH2");
        dlg->Command1_Click(0);
    });
    {
        frmPostDiet dlg(patient);
        posted = dlg.ShowModal();
    }
    // ShowModal answers with the name of the posted diet, not its code: SOFT is picked and SOFT
    // DIET comes back.
    EXPECT_EQ(posted, std::optional<QString>("SOFT DIET"));
    EXPECT_EQ(conn().query("SELECT DietID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {given}).text("DietID"), "SOFT");
    EXPECT_EQ(conn().query("SELECT DietID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {other}).text("DietID"), otherDiet);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ? AND Remarks LIKE 'OLDDIET:NOTHING PER OREM %'", {given}), 1);
    // A dialog closed without a save answers nothing.
    UiScript::queueDialog("frmPostDiet", [](QDialog*) {});
    frmPostDiet again(patient);
    EXPECT_FALSE(again.ShowModal().has_value());
}

// A diet whose commit's answer is lost and that the database kept: the dialog ends as after the save
// and the workspace shows the diet, where the dialog stayed and saving again asked about the user's
// own diet as another workstation's change.
TEST_F(WorkspaceDiet, ADietWhoseAnswerWasLostAndThatWasKeptEndsTheDialogAsASave)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    setRights("|6");
    const QString id = admission(1); // NPO
    frmFinal* w = open(id);
    UiScript::reset();
    // Starts as true so the test fails if the handler never runs. It is captured by reference,
    // which is sound because the handler runs inside cmdNextPatient_Click(3) while this variable
    // is alive.
    bool openAfter = true;
    UiScript::queueDialog("frmPostDiet", [&](QDialog* d) {
        auto* dlg = static_cast<frmPostDiet*>(d);
        choose("LSLF");
        dlg->cmdSearchDiet_Click();
        {
            LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
            queueValidationAs("CL002", "CATH2");
            // The save button is clicked while the commit's answer is being lost, so the dialog
            // has to find out for itself that the database kept the diet.
            lost.runWhileCommitting([dlg] { dlg->Command1[0]->click(); });
        }
        // Read inside the handler, straight after the save, to tell whether the dialog closed
        // itself.
        openAfter = dlg->isVisible();
    });
    w->cmdNextPatient_Click(3);
    EXPECT_FALSE(openAfter);
    EXPECT_EQ(UiScript::lastText(), "The last save was kept: diet of admission " + id + " saved.");
    EXPECT_EQ(w->txtAdiet->text(), "LOW SALT, LOW FAT DIET");
    EXPECT_EQ(conn().query("SELECT DietID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {id}).text("DietID"), "LSLF");
    // Exactly one entry shows that the diet was not saved a second time to settle the lost answer.
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ? AND Remarks LIKE 'OLDDIET:%'", {id}), 1);
}
