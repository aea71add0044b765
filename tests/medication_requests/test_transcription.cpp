// The pharmacy transcription notes: the entry by keys, the numbering of a save under one
// transcription number taken inside the save, and the status list with its revocation.
#include "support/ListItems.h"
#include "RequestsFixture.h"
#include "support/ServerLink.h"

#include "medication_requests/MedicationRequestData.h"
#include "medication_requests/frmTranscription.h"
#include "medication_requests/frmTranscriptionStatus.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The entry window, the save function and the status list are tested against the note table and
// the counter table of the test database. A save takes the counter's value as its number, gives it
// to each complete row and leaves the counter one higher, so most tests first set the counter to
// 57 and expect AS57. Tests about numbering fill the grid directly or call the save function
// without a window, while the key test goes through the text box. Messages are read from UiScript,
// which also supplies the answers to questions.
class TranscriptionTest : public RequestsTest {
protected:
    std::unique_ptr<frmTranscription> open()
    {
        auto w = std::make_unique<frmTranscription>(patient());
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    static QStringList rowCells(frmTranscription* w, int row)
    {
        QStringList out;
        for (int c = 1; c < 9; ++c) out << w->mshflexEntry->TextMatrix(row, c);
        return out;
    }
    // Writes the cells straight into the grid, without the steps of the text box. The grid is
    // sized to the header plus the given rows, so no blank row trails them, and list index 0 goes
    // to column 1.
    static void fillRows(frmTranscription* w, const QList<QStringList>& rows)
    {
        w->mshflexEntry->setRows(int(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) w->mshflexEntry->setTextMatrix(r + 1, c + 1, rows[r][c]);
    }
    // Ordered by NoteID so that the list can be compared as a whole; each entry reads item/number,
    // such as 20103/AS57.
    QStringList notes()
    {
        const Recordset rs = conn().query("SELECT ItemID, AssessNum FROM STATION..tbNurseTranscriptionNote WHERE IDNum = 'TX0001' "
                                          "ORDER BY NoteID");
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) out << rs.textAt(r, "ItemID") + "/" + rs.textAt(r, "AssessNum");
        return out;
    }
    // The counter holds the number the next save will try, not the last one given: 57 before a
    // save that yields AS57, 58 after it.
    qint64 counter() { return conn().query("SELECT AssessmentNum FROM BILLING..tbAssessmentNum").toLong("AssessmentNum"); }
};

// Cells run code, description, dosage, quantity, amount, remarks, a 0/1 flag and unit price; in
// the first row 30 x 38 = 1140. The second row counts as complete although its amount is 0. The
// third has no dosage and no quantity, so a save leaves it out.
const QList<QStringList> kTwoCompleteOneNot = {{"20103", "CLOPIDOGREL 75MG", "OD", "30", "1140", "", "0", "38"},
                                               {"9001", "PARACETAMOL(ANALGESIC)", "Q6H", "4", "0", "", "1", "0"},
                                               {"20101", "PARACETAMOL 500MG", "", "", "4.5", "", "0", "4.5"}};

TEST_F(TranscriptionTest, EachSaveTakesTheNextNumberForAllItsRows)
{
    conn().execute("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = 57");
    auto w = open();
    EXPECT_EQ(w->txtPatient->text(), "REYES, JUAN");
    EXPECT_EQ(w->txtAccount->text(), "T9001");
    fillRows(w.get(), kTwoCompleteOneNot);
    w->cmdMedOption[0]->click();
    // Both complete rows share one number, and the counter moves by one for the save, not by one
    // for each row.
    EXPECT_EQ(notes(), QStringList({"20103/AS57", "9001/AS57"}));
    EXPECT_EQ(counter(), 58);
    EXPECT_EQ(w->txtAssessment->text(), "AS57");
    EXPECT_EQ(UiScript::texts(), QStringList({"DATA Successfully Save!!"}));
    EXPECT_FALSE(w->isVisible());
    // User, room and patient type are not in the grid rows, so these checks show that the save
    // adds them from elsewhere.
    const Recordset first = conn().query("SELECT HospNum, PatientType, Quantity, Dosage, RevenueID, UserID, StationID, Stat, GenericFlag, "
                                         "RoomID FROM STATION..tbNurseTranscriptionNote WHERE ItemID = '20103'");
    EXPECT_EQ(first.text("PatientType"), "I");
    EXPECT_EQ(first.text("Dosage"), "OD");
    EXPECT_EQ(first.text("RevenueID"), "PH");
    EXPECT_EQ(first.text("UserID"), "CL001");
    EXPECT_EQ(first.text("Stat"), "Y");
    EXPECT_EQ(first.text("RoomID"), "205");

    UiScript::reset();
    // The counter is deliberately not set again: the second window must go on from 58.
    auto again = open();
    fillRows(again.get(), {kTwoCompleteOneNot[0]});
    again->cmdMedOption[0]->click();
    EXPECT_EQ(ItemAt(notes(), -1), "20103/AS58");
    EXPECT_EQ(counter(), 59);
}

TEST_F(TranscriptionTest, ANoteKeepsTheAmountShownToTheCentavo)
{
    MedicationRequestData::TranscriptionSave in{"T9001", "TX0001", "D01", "ADC", "CL", "205"};
    // 13.75 for a quantity of 3 does not divide into whole centavos (3 x 4.58 = 13.74), so the
    // stored amount has to be the one passed in, not one rebuilt from a rounded unit price.
    MedicationRequestData::SaveTranscriptionNotes(conn(), in, {{"20101", "PARACETAMOL", "OD", "3", Money::fromCentavos(1375), "", "0"}});
    const Recordset rs = conn().query("SELECT Amount FROM STATION..tbNurseTranscriptionNote WHERE ItemID = '20101'");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.toMoney("Amount"), Money::fromCentavos(1375));
}

// A counter set back over a number on file passes over it: no transcription number is given twice.
TEST_F(TranscriptionTest, ACounterSetBackPassesOverTheNumbersOnFile)
{
    MedicationRequestData::TranscriptionSave in{"T9001", "TX0001", "D01", "ADC", "CL", "205"};
    const QList<MedicationRequestData::TranscriptionRow> row{{"20101", "PARACETAMOL", "OD", "3", Money::fromCentavos(1350), "", "0"}};
    conn().execute("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = 57");
    EXPECT_EQ(MedicationRequestData::SaveTranscriptionNotes(conn(), in, row), "AS57");
    conn().execute("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = 57");
    // 57 is already on a note, so the save moves on to 58 and leaves the counter at 59, past both.
    EXPECT_EQ(MedicationRequestData::SaveTranscriptionNotes(conn(), in, row), "AS58");
    EXPECT_EQ(notes(), QStringList({"20101/AS57", "20101/AS58"}));
    EXPECT_EQ(counter(), 59);
}

TEST_F(TranscriptionTest, NothingCompleteTakesNoNumberAndSaysNothing)
{
    conn().execute("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = 57");
    auto w = open();
    fillRows(w.get(), {kTwoCompleteOneNot[2]});
    w->cmdMedOption[0]->click();
    EXPECT_TRUE(notes().isEmpty());
    // With no row to write the counter must stay put; otherwise an empty save would leave a gap in
    // the numbers.
    EXPECT_EQ(counter(), 57);
    EXPECT_TRUE(UiScript::texts().isEmpty());
    EXPECT_EQ(w->txtAssessment->text(), "");
}

TEST_F(TranscriptionTest, AMissingCounterRowIsAnErrorAndNothingIsWritten)
{
    conn().execute("DELETE FROM BILLING..tbAssessmentNum");
    auto w = open();
    fillRows(w.get(), kTwoCompleteOneNot);
    // The save fails as a whole: one message naming the table, no notes, and the window stays open
    // with its rows still in the grid.
    w->cmdMedOption[0]->click();
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_TRUE(UiScript::lastText().contains("BILLING..tbAssessmentNum")) << UiScript::lastText().toStdString();
    EXPECT_TRUE(UiScript::lastText().endsWith("Please notify your IT department."));
    EXPECT_TRUE(notes().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(rowCells(w.get(), 2)[0], "9001");
}

// Notes whose commit's answer is lost and that the database kept: the window ends as after the save,
// where the rows stayed and saving them again made the notes twice under a second number.
TEST_F(TranscriptionTest, NotesWhoseAnswerWasLostAndThatWereKeptEndTheWindowAsASave)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    conn().execute("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = 57");
    bool openAfter = true;
    // runModal does not return until the dialog ends, so the user's part is queued first and runs
    // inside it. The lambda writes to openAfter by reference, which is fine because the variable
    // outlives the runModal call.
    UiScript::queueDialog("frmTranscription", [&](QDialog* d) {
        auto* w = static_cast<frmTranscription*>(d);
        fillRows(w, kTwoCompleteOneNot);
        {
            // The inner block ends the lost answer before the window's state is read.
            LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
            lost.runWhileCommitting([w] { w->cmdMedOption[0]->click(); });
        }
        // Read while the dialog is still running, because after runModal it would be closed in
        // either case. The variable starts as true, so a callback that never ran also fails the
        // test.
        openAfter = w->isVisible();
    });
    frmTranscription window(patient()); // as the pharmacy request menu runs it
    EXPECT_EQ(runModal(&window), QDialog::Accepted);
    EXPECT_FALSE(openAfter);
    EXPECT_EQ(UiScript::lastText(), "The last save was kept: saved as transcription AS57.");
    // Each item appears once, which shows that the lost answer did not lead to a second save.
    EXPECT_EQ(notes(), QStringList({"20103/AS57", "9001/AS57"}));
}

TEST_F(TranscriptionTest, KeysWalkARowAndF3TakesItBack)
{
    auto w = open();
    enter(w->txtEntry, "20103");
    // The price 38 is filled in at once as both amount and unit price, while the quantity waits
    // for the dosage.
    EXPECT_EQ(rowCells(w.get(), 1), QStringList({"20103", "CLOPIDOGREL 75MG", "", "", "38", "", "0", "38"}));
    ASSERT_EQ(w->mshflexEntry->Col(), 3); // the description is skipped from now on
    enter(w->txtEntry, "BID");
    // BID sets the quantity to 2, and the amount becomes 2 x 38 = 76.
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 4), "2");
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 5), "76");
    ASSERT_EQ(w->mshflexEntry->Col(), 4);
    // Both refusals must leave the quantity at 2 and the cursor on column 4, so the second value
    // is typed into the same cell as the first.
    for (const auto& [typed, message] : {std::pair{"0", "Quantity should be greater than zero!"},
                                         std::pair{"1.5", "You are only allowed to enter whole number for quantity."}}) {
        UiScript::reset();
        enter(w->txtEntry, typed);
        EXPECT_EQ(UiScript::lastText(), message);
        EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 4), "2");
        EXPECT_EQ(w->mshflexEntry->Col(), 4);
    }
    enter(w->txtEntry, "5");
    // A typed quantity replaces the one derived from the dosage: 5 x 38 = 190.
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 5), "190");
    enter(w->txtEntry, "with food");
    // Remarks end the row: the next row's code, on the row that completion appended.
    ASSERT_EQ(w->mshflexEntry->Rows(), 3);
    EXPECT_EQ(w->mshflexEntry->Row(), 2);
    EXPECT_EQ(w->mshflexEntry->Col(), 1);
    EXPECT_EQ(w->mshflexEntry->TextMatrix(2, 0), "2");
    // The same brand again is refused; the box is emptied.
    UiScript::reset();
    enter(w->txtEntry, "20103");
    EXPECT_EQ(UiScript::lastText(), "Can't Request the Same Medicine!");
    EXPECT_EQ(w->txtEntry->text(), "");
    // F3 from the box: row 1 is emptied, not removed.
    w->mshflexEntry->MoveTo(1, 3);
    // Row 1 is not the last row, so F3 clears its cells and the row count stays at 3.
    QTest::keyClick(w->txtEntry, Qt::Key_F3);
    EXPECT_EQ(w->mshflexEntry->Rows(), 3);
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 1), "");
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 8), "38"); // the hidden columns keep their values
    // F3 from the grid on row 2 removes it.
    w->mshflexEntry->setCurrentCell(2, 1);
    w->mshflexEntry->setFocus();
    // The key goes to the grid this time, hence the focus call before it. Row 2 is the last row,
    // so it is removed and the counter falls to 1, the one row left under the header.
    QTest::keyClick(w->mshflexEntry, Qt::Key_F3);
    EXPECT_EQ(w->mshflexEntry->Rows(), 2);
    EXPECT_EQ(w->RowNumberCounter, 1);
}

TEST_F(TranscriptionTest, RevokeRefusalsByStatus)
{
    // An empty refusal means the note may be revoked. Spaces around REVOKED are ignored, a leading
    // OR is enough to count as processed, and the comparison is case-sensitive, so "revoked" and
    // "or12345" pass.
    struct Case {
        const char *status, *refusal;
    } cases[] = {
        {"REVOKED", "Can't Revoke this Transcription! It is already been REVOKED.."},
        {" REVOKED ", "Can't Revoke this Transcription! It is already been REVOKED.."},
        {"OR12345", "Can't Revoke this Transcription! It is already been PROCESSED BY the PHARMACY.."},
        {"OR", "Can't Revoke this Transcription! It is already been PROCESSED BY the PHARMACY.."},
        {"or12345", ""},
        {"", ""},
        {"PENDING", ""},
        {"revoked", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MedicationRequestData::TranscriptionRevokeRefusal(c.status), c.refusal) << c.status;
}

TEST_F(TranscriptionTest, StatusListRevokesAPendingNoteOnce)
{
    // A patient without notes leaves both the list and the revoke button disabled, so there is no
    // row to act on.
    auto empty = std::make_unique<frmTranscriptionStatus>("TX0001");
    EXPECT_FALSE(empty->MSHFlexAssess->isEnabled());
    EXPECT_FALSE(empty->cmdOption[0]->isEnabled());

    MedicationRequestData::TranscriptionSave in{"T9001", "TX0001", "D01", "ADC", "CL", "205"};
    const QString number = MedicationRequestData::SaveTranscriptionNotes(
        conn(), in, {{"20103", "CLOPIDOGREL 75MG", "OD", "30", Money::fromCentavos(114000), "", "0"},
                      {"20101", "PARACETAMOL", "OD", "3", Money::fromCentavos(1350), "", "0"}});
    // Changed before the window is built, so that the list already holds the processed status when
    // it is first read.
    conn().execute("UPDATE STATION..tbNurseTranscriptionNote SET Status = 'OR0099' WHERE ItemID = '20101'");
    frmTranscriptionStatus w("TX0001");
    ASSERT_EQ(w.MSHFlexAssess->Rows(), 3);
    EXPECT_EQ(w.MSHFlexAssess->TextMatrix(1, 3), "20103");
    EXPECT_EQ(w.MSHFlexAssess->TextMatrix(1, 5), number);
    EXPECT_EQ(w.MSHFlexAssess->TextMatrix(1, 2), "REYES, JUAN");
    // The processed note is refused before anything is asked.
    w.MSHFlexAssess->setCurrentCell(2, 1);
    w.cmdOption[0]->click();
    // Comparing the whole list of messages proves that the confirmation question was not shown as
    // well.
    EXPECT_EQ(UiScript::texts(), QStringList({"Can't Revoke this Transcription! It is already been PROCESSED BY the PHARMACY.."}));
    EXPECT_EQ(LastShown().title, "Message");
    // The pending one: No sends nothing, Yes revokes it and the list shows it.
    w.MSHFlexAssess->setCurrentCell(1, 1);
    UiScript::reset();
    // The question is asked inside the click, so its answer has to be waiting before the button is
    // pressed.
    UiScript::queueAnswer(vbNo);
    w.cmdOption[0]->click();
    EXPECT_EQ(UiScript::lastText(), "Are you sure to revoke?");
    // Checked in the table and not only in the list, since No must leave the stored status alone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseTranscriptionNote WHERE Status = 'REVOKED'"), 0);
    UiScript::queueAnswer(vbYes);
    w.cmdOption[0]->click();
    // The same window shows the new status without being opened again.
    EXPECT_EQ(w.MSHFlexAssess->TextMatrix(1, 7), "REVOKED");
    w.MSHFlexAssess->setCurrentCell(1, 1);
    UiScript::reset();
    w.cmdOption[0]->click();
    // The second attempt stops at the refusal, with no question before it.
    EXPECT_EQ(UiScript::texts(), QStringList({"Can't Revoke this Transcription! It is already been REVOKED.."}));
}

} // namespace
