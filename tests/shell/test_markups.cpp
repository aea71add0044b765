// Mark-up settings and the mark-up choice dialog.
#include "support/ListItems.h"
#include "support/ServerLink.h"
#include "support/TestDatabase.h"
#include "support/TypeKeys.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shell/settings/MarkupData.h"
#include "shell/settings/frmMarkUp.h"
#include "shell/settings/frmMarkupSettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// Drives the mark-up settings window and the mark-up choice dialog through their own widgets, then
// checks what the user sees and what the database holds. Message boxes and modal dialogs are
// answered by UiScript, so an answer or dialog script has to be queued before the click that needs
// it. The tests count on four stored mark-ups at the start, so a newly added one is looked for
// under code 005.
class Markups : public DbTest {
protected:
    // All four fields are text, so a default-made Row, four empty strings, stands for a code that
    // is not stored.
    struct Row { QString value, description, status, op; };
    // Reads the table itself, not the window, so a save is proved by what was stored. The value
    // goes through MarkupValueText and compares as a short decimal such as "0.25" or "750".
    Row stored(const QString& code)
    {
        Recordset rs = conn().query(QStringLiteral("SELECT MarkUp, Description, Status, Operation FROM STATION..tbCLMarkUp "
                                                   "WHERE MarkupID = ?"), {code});
        // A missing code gives empty strings, which makes the caller's comparison fail instead of
        // reading fields from an empty recordset.
        if (rs.isEmpty()) return {};
        return {MarkupValueText(rs.value(QStringLiteral("MarkUp"))), rs.text(QStringLiteral("Description")),
                rs.text(QStringLiteral("Status")), rs.text(QStringLiteral("Operation"))};
    }
    // Finds a code in the list as the window now shows it. Row 0 holds the headings, so a found
    // row is 1 or more and callers test for greater than 0.
    int rowOf(frmMarkupSettings& f, const QString& code)
    {
        for (int r = 1; r < f.grdListing->Rows(); ++r)
            if (f.grdListing->TextMatrix(r, 1) == code) return r;
        return -1;
    }
    // The cell has to be set before the handler is called: grdListing_Click is given no row and
    // can only work from the grid's current one.
    void clickRow(frmMarkupSettings& f, int row)
    {
        f.grdListing->setCurrentCell(row, 1);
        f.grdListing_Click();
    }
};

TEST_F(Markups, TheListShowsEveryMarkupByCode)
{
    frmMarkupSettings f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Mark Up Settings"));
    // Five rows are the heading row and the four stored mark-ups.
    ASSERT_EQ(f.grdListing->Rows(), 5);
    EXPECT_EQ(f.grdListing->TextMatrix(0, 1), QStringLiteral("Code"));
    EXPECT_EQ(f.grdListing->TextMatrix(1, 1), QStringLiteral("001"));
    EXPECT_EQ(f.grdListing->TextMatrix(1, 2), QStringLiteral("0.3"));
    EXPECT_EQ(f.grdListing->TextMatrix(3, 3), QStringLiteral("SPECIAL HANDLING FEE"));
    EXPECT_EQ(f.grdListing->TextMatrix(4, 4), QStringLiteral("I"));
    // The entry boxes stay off until Add or Edit opens them, so browsing cannot change a mark-up.
    EXPECT_FALSE(f.txtDesc->isEnabled());
    EXPECT_FALSE(f.txtMarkup->isEnabled());
    EXPECT_FALSE(f.chkActive->isEnabled());
    EXPECT_TRUE(f.chkActive->isChecked());
    EXPECT_TRUE(f.txtCode->text().isEmpty());
    EXPECT_EQ(f.tlbbtnSearch->toolTip(), QStringLiteral("Search Patient"));

    // the search matches the beginning of the description; no match leaves the list as it was
    typeKeys(f.txtSearch, QStringLiteral("\u00FAs"));   // accented letters as the patient list takes them
    EXPECT_EQ(f.txtSearch->text(), QStringLiteral("\u00DAS"));
    f.txtSearch->clear();
    QTest::keyClicks(f.txtSearch, QStringLiteral("sp"));
    EXPECT_EQ(f.txtSearch->text(), QStringLiteral("SP"));
    f.tlbbtnSearch->click();
    // Only SPECIAL HANDLING FEE begins with SP, so the list shrinks to the heading and one row.
    ASSERT_EQ(f.grdListing->Rows(), 2);
    EXPECT_EQ(f.grdListing->TextMatrix(1, 1), QStringLiteral("003"));
    f.txtSearch->setText(QStringLiteral("HANDLING"));
    f.tlbbtnSearch->click();
    EXPECT_EQ(f.grdListing->Rows(), 2);
    // Taken as a pattern, "%" would bring back all four mark-ups, five rows with the heading, and
    // "S_" would find both SPECIAL HANDLING FEE and STAT PROCEDURE. Two rows mean the list of the
    // "SP" search was left alone.
    for (const char* wildcard : {"%", "_", "S_"}) { // typed wildcards are characters to find: no match
        f.txtSearch->setText(QString::fromLatin1(wildcard));
        f.tlbbtnSearch_Click();
        EXPECT_EQ(f.grdListing->Rows(), 2) << wildcard;
    }
    // A search without a match is silent: no message box was shown in the whole test.
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(Markups, AddSavesANewRowWithTheNextCode)
{
    frmMarkupSettings f;
    clickRow(f, 1); // "*" 0.3, active: Add keeps value, state and operation
    f.cmdAdd->click();
    // NEW stands in the code box while the entry is open; the real code, here 005, is given by the
    // save.
    EXPECT_EQ(f.txtCode->text(), QStringLiteral("NEW"));
    EXPECT_TRUE(f.txtDesc->text().isEmpty());
    EXPECT_EQ(f.txtMarkup->text(), QStringLiteral("0.3"));
    EXPECT_TRUE(f.optMarkup[0]->isChecked());
    // Add and the list are off during an entry, so a click on another row cannot replace what is
    // being typed.
    EXPECT_FALSE(f.cmdAdd->isEnabled());
    EXPECT_FALSE(f.grdListing->isEnabled());
    // Typed key by key in lower case, because the upper-casing expected below, the accented letter
    // included, happens as the keys arrive.
    typeKeys(f.txtDesc, QStringLiteral("o'neil surcharge \u00F1"));
    f.txtMarkup->setText(QStringLiteral("0.25"));
    f.cmdSave->click();
    // No answer is queued for the question and the save goes ahead, so both boxes appear in this
    // order. A test that wants a refusal has to queue vbNo.
    EXPECT_EQ(UiScript::texts(), (QStringList{QStringLiteral("Are you sure you want to save this entry?"),
                                              QStringLiteral("Mark up successfully saved.")}));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
    const Row r = stored(QStringLiteral("005"));
    EXPECT_EQ(r.description, QStringLiteral("O'NEIL SURCHARGE \u00D1")); // a quote is kept as typed
    EXPECT_EQ(r.value, QStringLiteral("0.25"));
    EXPECT_EQ(r.status, QStringLiteral("A"));
    EXPECT_EQ(r.op, QStringLiteral("*"));
    // back to browsing, the boxes emptied, the list read again
    EXPECT_TRUE(f.txtCode->text().isEmpty());
    // Neither operation stays chosen, so the next Add starts without one unless a row is clicked
    // first.
    EXPECT_FALSE(f.optMarkup[0]->isChecked() || f.optMarkup[1]->isChecked());
    EXPECT_TRUE(f.cmdAdd->isEnabled());
    EXPECT_TRUE(f.grdListing->isEnabled());
    EXPECT_GT(rowOf(f, QStringLiteral("005")), 0);
}

// The largest mark-up the column holds, and its smallest step, are kept as the decimal typed: the
// stored value equals that decimal on either engine, and the list and the edit box show it.
TEST_F(Markups, AMarkupIsStoredAsTheDecimalTyped)
{
    // NUMERIC(12,4) leaves eight digits before the point and four after it: 99999999.9999 is its
    // largest value and 0.0001 its smallest step.
    for (const char* typed : {"99999999.999", "99999999.9999", "0.0001", "12345678.1234"}) {
        SCOPED_TRACE(typed);
        // The row of the previous turn has to go first, or the next save would not get code 005
        // again.
        conn().execute(QStringLiteral("DELETE FROM STATION..tbCLMarkUp WHERE MarkupID = '005'"));
        UiScript::reset();
        frmMarkupSettings f;
        f.cmdAdd->click();
        f.txtDesc->setText(QStringLiteral("LARGEST"));
        f.txtMarkup->setText(QString::fromLatin1(typed));
        f.cmdSave->click();
        ASSERT_EQ(UiScript::lastText(), QStringLiteral("Mark up successfully saved."));
        // The typed text is bound as a string and cast by the database, so the comparison never
        // passes through a binary floating-point number in the test.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLMarkUp WHERE MarkupID = '005' AND "
                                       "MarkUp = CAST(? AS NUMERIC(12,4))"),
                        {QString::fromLatin1(typed)}),
                  1);
        // The subtraction shows a remainder the equality could hide: a value stored one step off
        // would read as 0.0001 or its negative, not as "0".
        EXPECT_EQ(DbValue::text(conn().scalar(QStringLiteral("SELECT CAST(MarkUp AS NUMERIC(12,4)) - CAST(? AS NUMERIC(12,4)) "
                                                             "FROM STATION..tbCLMarkUp WHERE MarkupID = '005'"),
                                              {QString::fromLatin1(typed)})),
                  QStringLiteral("0"));
        const int row = rowOf(f, QStringLiteral("005"));
        ASSERT_GT(row, 0);
        EXPECT_EQ(f.grdListing->TextMatrix(row, 2), QString::fromLatin1(typed));
        // Loading the row back into the edit box matters as much as the list: a shortened value
        // there would be stored by the next edit.
        clickRow(f, row);
        EXPECT_EQ(f.txtMarkup->text(), QString::fromLatin1(typed));
    }
}

TEST_F(Markups, ANewRowWithoutAnOperationIsAdded)
{
    frmMarkupSettings f;
    // No row is clicked before Add, so there is no operation to carry over and both options are
    // clear; the save then stores "+".
    f.cmdAdd->click();
    f.txtDesc->setText(QStringLiteral("OXYGEN HANDLING"));
    f.txtMarkup->setText(QStringLiteral("150"));
    // The box starts checked, so it has to be cleared for the new row to be stored with status I.
    f.chkActive->setChecked(false);
    f.cmdSave->click();
    const Row r = stored(QStringLiteral("005"));
    EXPECT_EQ(r.op, QStringLiteral("+"));
    EXPECT_EQ(r.status, QStringLiteral("I"));
}

TEST_F(Markups, EditChangesTheChosenRow)
{
    frmMarkupSettings f;
    // Only the current cell is set, without the click handler: Edit itself has to load the row's
    // values into the boxes.
    f.grdListing->setCurrentCell(3, 1);
    f.cmdEdit->click();
    EXPECT_EQ(f.txtCode->text(), QStringLiteral("003"));
    EXPECT_EQ(f.txtDesc->text(), QStringLiteral("SPECIAL HANDLING FEE"));
    // Option 1 is "+" and option 0 is "*", as the stored operations in these tests show.
    EXPECT_TRUE(f.optMarkup[1]->isChecked());
    EXPECT_TRUE(f.txtDesc->isEnabled());
    EXPECT_FALSE(f.cmdEdit->isEnabled());
    f.txtMarkup->setText(QStringLiteral("750"));
    f.optMarkup[0]->setChecked(true);
    f.cmdSave->click();
    const Row r = stored(QStringLiteral("003"));
    EXPECT_EQ(r.value, QStringLiteral("750"));
    EXPECT_EQ(r.op, QStringLiteral("*"));
    // Still four rows: the edit changed 003 in place and added nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLMarkUp")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")), 0); // the window logs nothing
}

TEST_F(Markups, RefusalsSaveNothing)
{
    struct Case { const char* description; const char* value; const char* message; };
    // Each case breaks one rule. The fourteen digits of 99999999999999 exceed the eight the column
    // holds before the point, 0.12345 has a fifth decimal place, and 1e5 is refused although many
    // number parsers would read it as 100000.
    const Case cases[] = {
        {"", "0.5", "Can't save blank description."},
        {"HOLIDAY", "ten percent", "Please enter the mark up as a number (for example 0.10 or 50)."},
        {"HOLIDAY", "", "Please enter the mark up as a number (for example 0.10 or 50)."},
        {"HOLIDAY", "-5", "Please enter the mark up as a number (for example 0.10 or 50)."},
        {"HOLIDAY", "0.1'; DELETE FROM x", "Please enter the mark up as a number (for example 0.10 or 50)."},
        // no more than the mark-up column holds, written plainly
        {"HOLIDAY", "99999999999999", "Please enter the mark up as a number (for example 0.10 or 50)."},
        {"HOLIDAY", "1.2.3", "Please enter the mark up as a number (for example 0.10 or 50)."},
        {"HOLIDAY", "1e5", "Please enter the mark up as a number (for example 0.10 or 50)."},
        {"HOLIDAY", "0.12345", "Please enter the mark up as a number (for example 0.10 or 50)."},
    };
    for (const Case& c : cases) {
        UiScript::reset();
        // A new window for each case, so no text or state of the previous refusal is carried into
        // the next.
        frmMarkupSettings f;
        f.cmdAdd->click();
        f.txtDesc->setText(QString::fromUtf8(c.description));
        f.txtMarkup->setText(QString::fromUtf8(c.value));
        f.cmdSave->click();
        EXPECT_EQ(UiScript::lastText(), QString::fromLatin1(c.message)) << c.value;
        // The mask 0x70 keeps the icon bits of a message box style and drops the button bits, so
        // only the icon is compared.
        EXPECT_EQ(LastShown().style & 0x70, int(vbExclamation));
        EXPECT_EQ(f.txtCode->text(), QStringLiteral("NEW")); // still editing
        EXPECT_TRUE(f.txtDesc->isEnabled());
    }
    // Counted once after all the cases: a single refusal that still saved would make it five.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLMarkUp")), 4);

    // "No" at the question reloads the list and keeps the boxes
    UiScript::reset();
    frmMarkupSettings f;
    f.cmdAdd->click();
    f.txtDesc->setText(QStringLiteral("NEVER SAVED"));
    f.txtMarkup->setText(QStringLiteral("1"));
    UiScript::queueAnswer(vbNo);
    f.cmdSave->click();
    // Only the question was shown; a second box would be the notice of a save.
    EXPECT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(f.txtDesc->text(), QStringLiteral("NEVER SAVED"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLMarkUp")), 4);
}

TEST_F(Markups, EditWithoutACodeAndAMissingRow)
{
    // Emptied before the window is made, so its list has no row from which Edit could take a code.
    conn().execute(QStringLiteral("DELETE FROM STATION..tbCLMarkUp"));
    frmMarkupSettings f;
    f.cmdEdit->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Sorry, no code to edit."));
    EXPECT_EQ(LastShown().style & 0x70, int(vbCritical));
    EXPECT_FALSE(f.txtDesc->isEnabled());

    // a row deleted by another workstation since the list was read
    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLMarkUp (MarkupID, MarkUp, Description, Status, Operation) "
                                  "VALUES ('009', 1, 'GONE', 'A', '+')"));
    // The list is read while 009 exists and the row is deleted afterwards, which leaves the grid
    // showing a mark-up the table no longer has.
    f.load_Normalvalues();
    conn().execute(QStringLiteral("DELETE FROM STATION..tbCLMarkUp"));
    UiScript::reset();
    // The click goes back to the database for the row, which is why it can find it missing while
    // the grid still lists it.
    clickRow(f, 1);
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("No data found."));
    EXPECT_EQ(LastShown().title, QStringLiteral("Message"));
}

TEST_F(Markups, TheChoiceAnswersTheChosenMarkup)
{
    // In an answer, op 1 is "*", 2 is "+" and 0 is none; row counts from 1 below the heading.
    struct Case { int row; bool ok; int op; double value; };
    // active rows by description: HOLIDAY SURCHARGE (*0.3), SPECIAL HANDLING FEE (+500), STAT PROCEDURE (*0.6)
    const Case cases[] = {{1, true, 1, 0.3}, {2, true, 2, 500}, {3, true, 1, 0.6}, {2, false, 0, 0}};
    frmMarkUp kept; // shown again for every case: no answer of an earlier showing carries over
    for (const Case& c : cases) {
        // The script is queued before runModal, which runs it once the dialog is open. It captures
        // the case by value, so it does not depend on the loop variable.
        UiScript::queueDialog(QStringLiteral("frmMarkUp"), [c](QDialog* d) {
            auto* f = static_cast<frmMarkUp*>(d);
            EXPECT_FALSE(f->answer()); // none until it is answered
            EXPECT_FALSE(f->cmdOption->isEnabled());
            // Four rows are the heading and the three active mark-ups.
            EXPECT_EQ(f->mshFlexMarkUp->Rows(), 4); // the inactive row is not offered
            f->chkMarkup->click();
            EXPECT_TRUE(f->cmdOption->isEnabled());
            f->mshFlexMarkUp->setCurrentCell(c.row, 1);
            if (c.ok) f->cmdOption->click();
            else f->cmdCancel->click();
        });
        frmMarkUp dlg;
        runModal(&dlg);
        // A cancelled dialog has no answer at all, which differs from an answer that carries no
        // mark-up.
        ASSERT_EQ(dlg.answer().has_value(), c.ok) << c.row;
        if (c.ok) {
            EXPECT_EQ(dlg.answer()->operation, c.op) << c.row;
            EXPECT_DOUBLE_EQ(dlg.answer()->value, c.value) << c.row;
        }
        // the dialog made once and shown again: only this showing's answer counts
        UiScript::queueDialog(QStringLiteral("frmMarkUp"), [c](QDialog* d) {
            auto* f = static_cast<frmMarkUp*>(d);
            EXPECT_FALSE(f->answer());
            // The tick may remain from the previous showing. A click made regardless would then
            // clear it and turn OK off.
            if (!f->chkMarkup->isChecked()) f->chkMarkup->click();
            f->mshFlexMarkUp->setCurrentCell(c.row, 1);
            // In the last case nothing is clicked and the dialog closes by its frame; the third
            // case's answer must not show through.
            if (c.ok) f->cmdOption->click();
        });
        runModal(&kept);
        ASSERT_EQ(kept.answer().has_value(), c.ok) << c.row;
        if (c.ok) EXPECT_EQ(kept.answer()->operation, c.op) << c.row;
    }
}

TEST_F(Markups, TheChoiceRefusesAnUnknownOperationAndClosingByTheFrame)
{
    // Code 003 is given an operation that is neither "*" nor "+". It is SPECIAL HANDLING FEE, the
    // second row of the choice by description.
    conn().execute(QStringLiteral("UPDATE STATION..tbCLMarkUp SET Operation = '-' WHERE MarkupID = '003'"));
    UiScript::queueDialog(QStringLiteral("frmMarkUp"), [](QDialog* d) {
        auto* f = static_cast<frmMarkUp*>(d);
        f->chkMarkup->click();
        f->chkMarkup->click(); // unchecked again: OK is off
        EXPECT_FALSE(f->cmdOption->isEnabled());
        f->chkMarkup->click();
        f->mshFlexMarkUp->setCurrentCell(2, 1);
        f->cmdOption->click();
    });
    frmMarkUp dlg;
    runModal(&dlg);
    ASSERT_TRUE(dlg.answer()); // accepted, with no mark-up
    EXPECT_EQ(dlg.answer()->operation, 0);
    EXPECT_EQ(dlg.answer()->value, 0.0);

    frmMarkUp closed;
    // With no script queued, the dialog is closed as if by its frame, which counts as no answer.
    runModal(&closed); // left open: closed by its frame
    EXPECT_FALSE(closed.answer());
}

TEST_F(Markups, TheHolidayBoxFollowsTheServersWeekday)
{
    frmMarkUp dlg;
    runModal(&dlg);
    // The expectation is worked out from the session's server date, so the test holds on whatever
    // weekday it runs.
    const bool sunday = Session.ServerDate.date().dayOfWeek() == Qt::Sunday;
    EXPECT_EQ(dlg.chkHoliday->isEnabled(), !sunday);
    EXPECT_EQ(dlg.opt30[0]->isEnabled(), sunday);
    EXPECT_FALSE(dlg.opt30[0]->isChecked() || dlg.opt30[1]->isChecked());
    // On other days the options wait for the holiday box: ticking it enables them, and clearing it
    // both disables and unchecks them, so no hidden choice is left behind.
    if (!sunday) {
        dlg.chkHoliday->click();
        EXPECT_TRUE(dlg.opt30[1]->isEnabled());
        dlg.opt30[1]->setChecked(true);
        dlg.chkHoliday->click();
        EXPECT_FALSE(dlg.opt30[1]->isEnabled());
        EXPECT_FALSE(dlg.opt30[1]->isChecked());
    }
}

// A mark up whose commit's answer is lost and that the database kept: the window goes back to
// browsing as after a save, where the entry stayed and saving it again added the new mark up twice,
// or asked about the user's own change as another workstation's.
TEST_F(Markups, AMarkupWhoseAnswerWasLostAndThatWasKeptIsSavedOnce)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    // The add case clicks row 1 first so that Add has an operation to keep; the edit case changes
    // 003 in place.
    const struct {
        const char* what;
        int row;
        bool add;
        const char* kept;
        const char* code; // where it is stored
    } cases[] = {
        {"added", 1, true, "new mark up NIGHT SURCHARGE saved", "005"},
        {"edited", 3, false, "mark up 003 saved", "003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frmMarkupSettings f;
        clickRow(f, c.row);
        if (c.add) {
            f.cmdAdd->click();
            f.txtDesc->setText(QStringLiteral("NIGHT SURCHARGE"));
        } else {
            f.cmdEdit->click();
        }
        f.txtMarkup->setText(QStringLiteral("750"));
        UiScript::reset();
        {
            // The inner block ends the lost-answer setup before the checks below read through the
            // same connection.
            LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
            lost.runWhileCommitting([&] { f.cmdSave->click(); });
        }
        EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: %1.").arg(QString::fromLatin1(c.kept)));
        EXPECT_TRUE(f.txtCode->text().isEmpty());
        EXPECT_FALSE(f.txtDesc->isEnabled());
        EXPECT_TRUE(f.cmdAdd->isEnabled());
        EXPECT_TRUE(f.grdListing->isEnabled());
        EXPECT_EQ(stored(QString::fromLatin1(c.code)).value, QStringLiteral("750"));
        const int listed = rowOf(f, QString::fromLatin1(c.code)); // the list read again
        ASSERT_GT(listed, 0);
        EXPECT_EQ(f.grdListing->TextMatrix(listed, 2), QStringLiteral("750"));
    }
    // One row after both cases: the lost answer did not lead to a second insert.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLMarkUp WHERE Description = 'NIGHT SURCHARGE'")), 1);
}

} // namespace
