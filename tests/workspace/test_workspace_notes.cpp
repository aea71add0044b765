/*
 * Writes, edits and lists nurses' notes through the workspace's notes page and compares the
 * controls with the rows of STATION..tbNurseNotes. In cmdSaveNotes, button 0 saves a new note,
 * button 1 opens the picked note for editing and button 2 writes the edit. Buttons 0 and 1 ask for
 * a user validation, which a test queues before the click; button 2 relies on the one given to
 * button 1. Several queries read the table without a filter, so those tests need it to hold no
 * other notes.
 */
#include "WorkspaceFixture.h"
#include "support/TableOutOfReach.h"
#include "support/ScriptedValidation.h"
#include "support/ServerLink.h"

#include "access/UserValidation.h"
#include "access/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "workspace/ChartData.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QLabel>

TEST(NoteShift, ByTheHourOfTheServerClock)
{
    // The hours sit on the edges of the shifts: 6 to 14 is the morning, 15 to 22 the afternoon and
    // 23 to 5 the night. Hour 14 therefore still counts as 6AM-2PM and hour 22 as 2PM-10PM.
    const struct { int hour; const char* shift; } cases[] = {{5, "10PM-6AM"}, {6, "6AM-2PM"},  {14, "6AM-2PM"}, {15, "2PM-10PM"},
                                                              {22, "2PM-10PM"}, {23, "10PM-6AM"}, {0, "10PM-6AM"}};
    for (const auto& c : cases) EXPECT_EQ(ChartData::ShiftOfHour(c.hour), c.shift) << c.hour;
}

class WorkspaceNotes : public WorkspaceTest {};

TEST_F(WorkspaceNotes, SaveRefusesAnEmptyNoteAndKeepsTextWhenValidationIsGivenUp)
{
    frmFinal* w = open(admission(0));
    w->LoadNursesNotes();
    // An empty list still has two rows, the headings and a blank one, the same count as a list
    // with one note. Whether the grid is enabled tells the two apart.
    EXPECT_EQ(w->mshflexPrevNotes->Rows(), 2);
    EXPECT_FALSE(on(w->mshflexPrevNotes));
    EXPECT_EQ(w->dtpNotes[0]->maximumDate(), Session.ServerDate.date());
    w->cmdSaveNotes_Click(0);
    EXPECT_EQ(UiScript::lastText(), "No Data to Save?");
    // The refusal switches the button off, and typing text switches it on again.
    EXPECT_FALSE(on(w->cmdSaveNotes[0]));
    w->txtNotesEntry->setPlainText("PATIENT'S BP STABLE");
    EXPECT_TRUE(on(w->cmdSaveNotes[0]));
    UiScript::queueDialog("frmTransaction_UserValidation", [](QDialog* d) { d->reject(); });
    // No to the retry question ends the save; the note stays in the box and nothing reaches the
    // table.
    UiScript::queueAnswer(vbNo);
    w->cmdSaveNotes_Click(0);
    EXPECT_EQ(UiScript::lastText(), "Unable to continue this transaction! \r\nAre you sure you want to save this Nurses Notes?");
    EXPECT_EQ(w->txtNotesEntry->toPlainText(), "PATIENT'S BP STABLE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseNotes"), 0);
}

TEST_F(WorkspaceNotes, SavedNoteCarriesTheValidatedNurseAndBackTicks)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    w->LoadNursesNotes();
    w->cboShift[0]->setCurrentText("2PM-10PM");
    w->txtNotesEntry->setPlainText("PATIENT'S BP STABLE");
    validateAs("CL002", "CATH2");
    w->cmdSaveNotes_Click(0);
    Recordset rs = conn().query("SELECT Notes, UserID, StationID, Dayshift FROM STATION..tbNurseNotes WHERE IDNum = ?", {id});
    ASSERT_EQ(rs.recordCount(), 1);
    // Apostrophes are stored as back ticks: PATIENT'S becomes PATIENT`S.
    EXPECT_EQ(rs.text("Notes"), "PATIENT`S BP STABLE");
    // The author is the nurse who validated this save.
    EXPECT_EQ(rs.text("UserID"), "CL002");
    EXPECT_EQ(rs.text("StationID"), "CL");
    EXPECT_EQ(rs.text("Dayshift"), "2PM-10PM");
    EXPECT_TRUE(w->txtNotesEntry->toPlainText().isEmpty());
    EXPECT_EQ(w->mshflexPrevNotes->Rows(), 2);
    EXPECT_TRUE(on(w->mshflexPrevNotes));
    // Column 4 is the User ID, so the list was read again after the save.
    EXPECT_EQ(w->mshflexPrevNotes->TextMatrix(1, 4), "CL002");
}

TEST_F(WorkspaceNotes, OnlyTheAuthorEditsANote)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    // Written past the page, which fixes the author as CL002 whoever validates later.
    ChartData::SaveNote(conn(), id, QDate::currentDate(), QTime(8, 0), "FIRST NOTE", "6AM-2PM", "CL002", "CL");
    w->LoadNursesNotes();
    w->mshflexPrevNotes->setCurrentCell(1, 1);
    w->mshflexPrevNotes_Click();
    EXPECT_EQ(w->txtPrevNotes->toPlainText(), "FIRST NOTE");
    validateAs("CL001", "CATH1");
    w->cmdSaveNotes_Click(1);
    EXPECT_TRUE(UiScript::lastText().startsWith("You are not allowed to edit this notes entered by: "));
    EXPECT_FALSE(on(w->cmdSaveNotes[1]));
    // The refusal left button 1 disabled, so the note is picked again before its author tries.
    w->mshflexPrevNotes_Click();
    validateAs("CL002", "CATH2");
    w->cmdSaveNotes_Click(1);
    EXPECT_TRUE(on(w->cmdSaveNotes[2]));
    w->txtPrevNotes->setPlainText("FIRST NOTE, CORRECTED");
    // No validation is queued for this click: the one accepted by button 1 covers the update.
    w->cmdSaveNotes_Click(2);
    EXPECT_EQ(UiScript::lastText(), "Nurses notes successfully updated.");
    EXPECT_EQ(conn().query("SELECT Notes FROM STATION..tbNurseNotes").text("Notes"), "FIRST NOTE, CORRECTED");
}

namespace {
// A note of the given nurse on the patient, and the notes page loaded with that note shown.
void showFirstNote(frmFinal* w)
{
    // The note must be saved before this is called, since the load reads the list and row 1 is the
    // first below the headings.
    w->LoadNursesNotes();
    w->mshflexPrevNotes->setCurrentCell(1, 1);
    w->mshflexPrevNotes_Click();
}
}

TEST_F(WorkspaceNotes, LoadingPresetsTheShiftAndLimitsTheDateToTheStay)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    // Switched on beforehand so that the load has to switch it off, as no past note is picked yet.
    w->cmdSaveNotes[1]->setEnabled(true);
    w->LoadNursesNotes();
    EXPECT_EQ(w->cboShift[0]->currentText(), ChartData::ShiftOfHour(Session.ServerDate.time().hour()));
    EXPECT_EQ(w->dtpNotes[0]->date(), Session.ServerDate.date());
    EXPECT_EQ(w->dtpNotes[0]->maximumDate(), Session.ServerDate.date());
    // The first ten characters of the admission text are its date, as in 01/31/2026; any time
    // behind it is cut off.
    const QDate admitted = QDate::fromString(w->txtDateAdmitted->text().left(10), "MM/dd/yyyy");
    ASSERT_TRUE(admitted.isValid()) << w->txtDateAdmitted->text().toStdString();
    EXPECT_EQ(w->dtpNotes[0]->minimumDate(), admitted);
    // A day outside the stay is not refused but pulled to the nearest limit: the day before
    // admission becomes the admission date, and tomorrow becomes the server's today.
    w->dtpNotes[0]->setDate(admitted.addDays(-1));
    EXPECT_EQ(w->dtpNotes[0]->date(), admitted);
    w->dtpNotes[0]->setDate(Session.ServerDate.date().addDays(1));
    EXPECT_EQ(w->dtpNotes[0]->date(), Session.ServerDate.date());
    EXPECT_FALSE(on(w->cmdSaveNotes[1]));
    const char* heads[] = {"Date / Time", "Day Shift", "Entered By", "User ID"};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(w->mshflexPrevNotes->TextMatrix(0, c + 1), heads[c]);
    // Column 5 is kept in the grid at zero width, out of the user's sight.
    EXPECT_EQ(w->mshflexPrevNotes->ColWidth(5), 0);
}

TEST_F(WorkspaceNotes, ABlankNoteIsSavedWithTheDateAndShiftChosen)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    w->LoadNursesNotes();
    const QDate day = w->dtpNotes[0]->minimumDate();
    w->dtpNotes[0]->setDate(day);
    w->dtpNotes[1]->setTime(QTime(23, 15, 0));
    w->cboShift[0]->setCurrentText("10PM-6AM");
    // Three spaces count as a note. Only a box with no characters at all is refused, and the
    // spaces are stored untrimmed.
    w->txtNotesEntry->setPlainText("   ");
    validateAs("CL002", "CATH2");
    w->cmdSaveNotes_Click(0);
    Recordset rs = conn().query("SELECT Transdate, Dayshift, Notes FROM STATION..tbNurseNotes WHERE IDNum = ?", {id});
    ASSERT_EQ(rs.recordCount(), 1);
    // The stored moment joins two controls: the day from dtpNotes[0] and 23:15 from dtpNotes[1].
    EXPECT_EQ(rs.toDateTime("Transdate"), QDateTime(day, QTime(23, 15, 0)));
    EXPECT_EQ(rs.text("Dayshift"), "10PM-6AM");
    EXPECT_EQ(rs.text("Notes"), "   ");
    // After the save the date goes back to the server's day, so the next note does not inherit the
    // earlier one.
    EXPECT_EQ(w->dtpNotes[0]->date(), Session.ServerDate.date());
    EXPECT_FALSE(conn().inTransaction());
}

TEST_F(WorkspaceNotes, AFailedSaveIsRolledBackAndKeepsTheNote)
{
    frmFinal* w = open(admission(0));
    w->LoadNursesNotes();
    w->txtNotesEntry->setPlainText("STABLE");
    // Stays in force until the test ends, so the save and the checks after it all run with the
    // table out of reach.
    TableOutOfReach away(conn(), "STATION..tbNurseNotes");
    validateAs("CL002", "CATH2");
    w->cmdSaveNotes_Click(0);
    EXPECT_TRUE(UiScript::lastText().startsWith("Error While Saving Nurses Notes  ")) << UiScript::lastText().toStdString();
    // An open transaction would take in whatever the connection does next, so a failed save must
    // have ended its own.
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(w->txtNotesEntry->toPlainText(), "STABLE");
    // The text and the button both survive, so the nurse can save again without retyping.
    EXPECT_TRUE(on(w->cmdSaveNotes[0]));
}

TEST_F(WorkspaceNotes, UpdateWritesTheEditedNoteWithBackTicksAndTheShiftShown)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    ChartData::SaveNote(conn(), id, QDate::currentDate(), QTime(8, 0), "FIRST NOTE", "6AM-2PM", "CL002", "CL");
    showFirstNote(w);
    EXPECT_EQ(w->cboShift[1]->currentText(), "6AM-2PM");
    // A picked note is shown locked; button 1 unlocks it once its author has validated.
    EXPECT_FALSE(on(w->txtPrevNotes));
    validateAs("CL002", "CATH2");
    w->cmdSaveNotes_Click(1);
    ASSERT_TRUE(on(w->cmdSaveNotes[2]));
    EXPECT_TRUE(on(w->txtPrevNotes));
    EXPECT_FALSE(w->txtPrevNotes->isReadOnly());
    w->txtPrevNotes->setPlainText("PATIENT'S NOTE");
    w->cboShift[1]->setCurrentText("2PM-10PM");
    // dtpNotes[3] holds the time of the past note, as dtpNotes[1] does for a new one.
    w->dtpNotes[3]->setTime(QTime(16, 45, 0));
    validateAs("CL001", "CATH1"); // a later validation elsewhere does not change whose edit this is
    // Uses up the queued CL001 validation here, so CL001 is the latest user validated when the
    // update runs.
    ASSERT_TRUE(ValidateUser());
    w->cmdSaveNotes_Click(2);
    EXPECT_EQ(UiScript::lastText(), "Nurses notes successfully updated.");
    Recordset rs = conn().query("SELECT Transdate, Dayshift, Notes FROM STATION..tbNurseNotes");
    EXPECT_EQ(rs.text("Notes"), "PATIENT`S NOTE");
    EXPECT_EQ(rs.text("Dayshift"), "2PM-10PM");
    EXPECT_EQ(rs.toDateTime("Transdate").time(), QTime(16, 45, 0));
    // After the update the page is locked again: both edit buttons are off and the text is
    // read-only until a note is picked anew.
    EXPECT_FALSE(on(w->cmdSaveNotes[1]));
    EXPECT_FALSE(on(w->cmdSaveNotes[2]));
    EXPECT_TRUE(w->txtPrevNotes->isReadOnly());
    EXPECT_EQ(w->mshflexPrevNotes->TextMatrix(1, 2), "2PM-10PM");
    EXPECT_FALSE(conn().inTransaction());
}

TEST_F(WorkspaceNotes, AFailedUpdateIsRolledBackAndShowsNoSuccess)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    ChartData::SaveNote(conn(), id, QDate::currentDate(), QTime(8, 0), "FIRST NOTE", "6AM-2PM", "CL002", "CL");
    showFirstNote(w);
    validateAs("CL002", "CATH2");
    w->cmdSaveNotes_Click(1);
    w->txtPrevNotes->setPlainText("CHANGED");
    // Set up only after button 1 has opened the note, so that the failure falls on the update and
    // not on the steps before it.
    TableOutOfReach away(conn(), "STATION..tbNurseNotes", "Notes");
    w->cmdSaveNotes_Click(2);
    EXPECT_TRUE(UiScript::lastText().startsWith("Error While Saving Nurses Notes  ")) << UiScript::lastText().toStdString();
    EXPECT_FALSE(UiScript::texts().contains("Nurses notes successfully updated."));
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(w->txtPrevNotes->toPlainText(), "CHANGED");
    EXPECT_TRUE(on(w->cmdSaveNotes[2])); // still open for another try
}

TEST_F(WorkspaceNotes, AnotherPatientsPastNoteIsNotLeftOnThePage)
{
    const QString first = admission(0);
    frmFinal* w = open(first);
    ChartData::SaveNote(conn(), first, QDate::currentDate(), QTime(8, 0), "FIRST PATIENT", "6AM-2PM", "CL002", "CL");
    showFirstNote(w);
    ASSERT_EQ(w->txtPrevNotes->toPlainText(), "FIRST PATIENT");
    // The same window takes the second patient, who has no notes, so text of the first could only
    // be left over from before.
    w->setPatient(patientOf(admission(1)));
    w->LoadNursesNotes();
    EXPECT_TRUE(w->txtPrevNotes->toPlainText().isEmpty());
    EXPECT_TRUE(w->lblInfo13->text().isEmpty());
    EXPECT_FALSE(on(w->mshflexPrevNotes));
}

TEST_F(WorkspaceNotes, TypingDoesNotEnableSaveForAnOutPatient)
{
    frmFinal* w = open(visit(0));
    w->LoadNursesNotes();
    // Forced off first, so that only the typing could switch it on, as it does for an admission.
    w->cmdSaveNotes[0]->setEnabled(false);
    w->txtNotesEntry->setPlainText("OPD NOTE");
    EXPECT_FALSE(on(w->cmdSaveNotes[0]));
}

// A note whose commit's answer is lost and that the database kept: the notes are read again as after
// a save, where the note stayed in the box and its next Save made it twice.
TEST_F(WorkspaceNotes, ANoteWhoseAnswerWasLostAndThatWasKeptIsClearedAndListed)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    const QString id = admission(0);
    frmFinal* w = open(id);
    w->show();
    // This test uses real key presses and a real button click, so the window is shown and the
    // notes page, number 4, is enabled and brought to the front.
    w->tabSSTab1->setTabEnabled(4, true);
    w->tabSSTab1->setCurrentIndex(4);
    QTest::keyClicks(w->txtNotesEntry, "PATIENT RESTING, NO BLEEDING AT THE SITE");
    ASSERT_TRUE(on(w->cmdSaveNotes[0]));
    // Drops the messages so far, so that the last text below belongs to the save.
    UiScript::reset();
    {
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        validateAs("CL002", "CATH2");
        // The click runs inside the helper, so the answer is lost during this save's own commit.
        lost.runWhileCommitting([w] { w->cmdSaveNotes[0]->click(); });
    }
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: nurse's note of admission %1 saved.").arg(id));
    EXPECT_TRUE(w->txtNotesEntry->toPlainText().isEmpty());
    EXPECT_EQ(w->mshflexPrevNotes->TextMatrix(1, 4), "CL002");
    // Exactly one row: the commit was kept and the page did not write the note a second time.
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseNotes WHERE IDNum = ?", {id}), 1);
}
