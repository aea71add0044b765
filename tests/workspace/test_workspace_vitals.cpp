/*
 * Checks how a patient's vital signs are questioned on entry, saved, listed in a grid and printed
 * from the workspace window. Two sets of limits are at work: Enter asks about a reading outside
 * the usual range and accepts it on a yes, while Save refuses readings outside a wider range
 * outright. The window runs against a test database, and UiScript answers its message boxes, so an
 * answer has to be queued before the key that raises the question. A successful save writes one
 * row, empties the entry and reloads the grid, so several tests compare both the table and the
 * grid.
 */
#include "support/ListItems.h"
#include "WorkspaceFixture.h"
#include "support/TableOutOfReach.h"
#include "support/ServerLink.h"

#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"
#include "workspace/ChartData.h"

#include <QPushButton>
#include <QTest>

using ChartData::VitalBox;

// Both ends of a range are inclusive: systolic 70 and 200 pass, 69 and 201 are questioned. Zero
// gets no special treatment, so it passes for respiration, whose range starts at 0, and is
// questioned for pulse and temperature.
TEST(VitalRanges, BoundsPassAndTheNextValuesAreQuestioned)
{
    const struct { VitalBox box; double value; bool asked; } cases[] = {
        {VitalBox::Systolic, 200, false},   {VitalBox::Systolic, 70, false},     {VitalBox::Systolic, 201, true},
        {VitalBox::Systolic, 69, true},     {VitalBox::Diastolic, 150, false},   {VitalBox::Diastolic, 50, false},
        {VitalBox::Diastolic, 151, true},   {VitalBox::Diastolic, 49, true},     {VitalBox::Temperature, 41, false},
        {VitalBox::Temperature, 35, false}, {VitalBox::Temperature, 41.1, true}, {VitalBox::Temperature, 0, true},
        {VitalBox::Respiratory, 100, false}, {VitalBox::Respiratory, 0, false},  {VitalBox::Respiratory, 101, true},
        {VitalBox::Pulse, 110, false},      {VitalBox::Pulse, 50, false},        {VitalBox::Pulse, 111, true},
        {VitalBox::Pulse, 0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(!ChartData::VitalQuestion(c.box, c.value).isEmpty(), c.asked) << int(c.box) << " " << c.value;
    // Temperature has its own capitalised wording; the blood pressure, respiration and pulse boxes
    // ask in lower case, as the Enter tests below check.
    EXPECT_EQ(ChartData::VitalQuestion(VitalBox::Temperature, 42), "Is this Entry Correct ?");
}

class WorkspaceVitals : public WorkspaceTest {};

TEST_F(WorkspaceVitals, KeysAndEnterInTheEntryBoxes)
{
    frmFinal* w = open(admission(0));
    w->show();
    w->tabSSTab1->setTabEnabled(3, true);
    w->tabSSTab1->setCurrentIndex(3);
    // Sent as key events because the filter acts on typing: the letter, dash, quote and space are
    // dropped and 120 remains. setText would bypass it.
    QTest::keyClicks(w->txtBloodPressure[0], "1a2-0' ");
    EXPECT_EQ(w->txtBloodPressure[0]->text(), "120");
    // 130 lies inside the diastolic range of 50 to 150, so the message comes from the comparison
    // with the systolic 120. It is a plain refusal, with no question to answer.
    QTest::keyClicks(w->txtBloodPressure[1], "130");
    QTest::keyClick(w->txtBloodPressure[1], Qt::Key_Return);
    EXPECT_EQ(UiScript::lastText(), "Invalid entry.");
    EXPECT_EQ(LastShown().title, "Notification");
    UiScript::reset();
    w->txtBloodPressure[1]->setText("120"); // equal passes
    QTest::keyClick(w->txtBloodPressure[1], Qt::Key_Return);
    EXPECT_TRUE(UiScript::shown().isEmpty());
    UiScript::queueAnswer(vbNo);
    QTest::keyClick(w->txtPulserate, Qt::Key_Return); // empty pulse counts as 0
    EXPECT_EQ(UiScript::lastText(), "Is this entry correct?");
    EXPECT_EQ(LastShown().title, "Message");
}

TEST_F(WorkspaceVitals, SaveNeedsTemperatureAndSystolicAndStampsTheUser)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    w->Get_VitalSigns();
    // With no records the grid still has two rows, the header and one more, so the row count alone
    // cannot tell an empty list from a single record.
    EXPECT_EQ(w->mshflexProcessed3->Rows(), 2);
    EXPECT_FALSE(on(w->cmdPrintVitalSigns));
    w->txtBloodPressure[0]->setText("120");
    w->cmdSaveVitalSign_Click();
    EXPECT_EQ(UiScript::lastText(), "Can't Save Incomplete Vital Signs");
    // Counts the whole table without a patient filter, so the test relies on starting with no
    // vital signs stored.
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseVitalSigns"), 0);
    // The refused save left the systolic 120 in its box, so adding a temperature is enough for the
    // next one to go through.
    w->txtTemperature->setText("37.5");
    w->cmdSaveVitalSign_Click();
    Recordset rs = conn().query("SELECT BloodPressure, Temperature, PulseRate, RespiratoryRate, UserID FROM STATION..tbNurseVitalSigns "
                                "WHERE IDNum = ?", {id});
    ASSERT_EQ(rs.recordCount(), 1);
    // The two pressure boxes are stored as one text joined by a slash. An empty diastolic leaves
    // "120/", and the slash stays.
    EXPECT_EQ(rs.text("BloodPressure"), "120/");
    EXPECT_EQ(rs.text("Temperature"), "37.5");
    EXPECT_EQ(rs.text("PulseRate"), "");
    EXPECT_EQ(rs.text("UserID"), Session.CurrentUser->EmployeeCode());
    EXPECT_TRUE(w->txtTemperature->text().isEmpty());
    EXPECT_EQ(w->mshflexProcessed3->TextMatrix(1, 2), "120/");
    EXPECT_TRUE(on(w->cmdPrintVitalSigns));
    w->cmdPrintVitalSigns_Click();
    // Asserted so that the test stops here if no report ran, before call 0 is read.
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(ReportCallAt(0).params.size(), 8);
    EXPECT_EQ(ItemAt(ReportCallAt(0).params, 3).toString(), id);
    EXPECT_TRUE(ReportCallAt(0).error.isEmpty()) << ReportCallAt(0).error.toStdString();
    EXPECT_TRUE(ReportCallAt(0).text.contains("37.5"));
}

TEST_F(WorkspaceVitals, ASaveRefusesReadingsNoPersonHasAndWritesNothing)
{
    frmFinal* w = open(admission(0));
    // Save's limits are wider than those of Enter: a temperature of 42 is merely questioned on
    // Enter, but 370, a lost decimal point, is refused here. "3.7." is no number at all, and 1.5
    // is a number but not a whole one.
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* message;
    } cases[] = {
        {w->txtTemperature, "3.7.", "Temperature must be a number from 20 to 45."},
        {w->txtTemperature, "370", "Temperature must be a number from 20 to 45."},
        {w->txtBloodPressure[0], "999", "Blood Pressure must be a whole number from 0 to 300."},
        {w->txtBloodPressure[1], "8/0", "Blood Pressure must be a whole number from 0 to 300."},
        {w->txtPulserate, "1.5", "Pulse Rate must be a whole number from 0 to 300."},
        {w->txtRespiratoryrate, "200", "Respiratory Rate must be a whole number from 0 to 150."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each round refills all five boxes with good readings before spoiling one, so the single
        // message expected can come from that box alone.
        w->txtBloodPressure[0]->setText("120");
        w->txtBloodPressure[1]->setText("80");
        w->txtTemperature->setText("37");
        w->txtPulserate->setText("72");
        w->txtRespiratoryrate->setText("18");
        c.box->setText(QString::fromLatin1(c.typed));
        UiScript::reset();
        w->cmdSaveVitalSign_Click();
        // Compares the full list of messages, so a second one, or a success notice after the
        // refusal, would fail the test.
        EXPECT_EQ(UiScript::texts(), QStringList{QString::fromLatin1(c.message)});
        // The refused text stays in its box for the user to correct.
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseVitalSigns"), 0);
    }
}

TEST_F(WorkspaceVitals, AFailedSaveLeavesNoTransactionOpen)
{
    frmFinal* w = open(admission(0));
    w->txtBloodPressure[0]->setText("120");
    w->txtTemperature->setText("37");
    // Taken away after the window is open and the boxes are filled, so the save is the step that
    // meets the missing table.
    TableOutOfReach away(conn(), "STATION..tbNurseVitalSigns");
    w->cmdSaveVitalSign_Click();
    EXPECT_EQ(LastShown().title, "Notification");
    EXPECT_EQ(w->txtTemperature->text(), "37");
    // A transaction left open would take in whatever the same connection runs next, so the failing
    // path has to end it.
    EXPECT_FALSE(conn().inTransaction());
}

namespace {
// The vitals page of an open workspace, on screen so that focus moves can be seen.
frmFinal* showVitals(frmFinal* w)
{
    w->show();
    // A disabled tab disables its page too, and the boxes on it would then take neither keys nor
    // focus.
    w->tabSSTab1->setTabEnabled(3, true);
    w->tabSSTab1->setCurrentIndex(3);
    return w;
}
}

TEST_F(WorkspaceVitals, EnterAsksOutsideTheRangesAndMovesTheFocus)
{
    frmFinal* w = showVitals(open(admission(0)));
    QLineEdit* sys = w->txtBloodPressure[0];
    QLineEdit* dia = w->txtBloodPressure[1];
    // Refusing a diastolic reading sends the focus back to the systolic box, so the pair is
    // entered again; the other boxes keep the focus on a no. An empty respiration counts as 0,
    // which is in range, and raises no question.
    const struct {
        QLineEdit* box;
        const char* text;
        int answer;          // 0: no question expected
        QLineEdit* focusAfter; // nullptr: the Save button
    } cases[] = {
        {sys, "200", 0, dia},
        {sys, "201", vbNo, sys},
        {sys, "69", vbYes, dia},
        {dia, "50", 0, w->txtTemperature},
        {dia, "151", vbNo, sys},
        {w->txtTemperature, "37.5", 0, w->txtRespiratoryrate},
        {w->txtTemperature, "34.9", vbNo, w->txtTemperature},
        {w->txtRespiratoryrate, "", 0, w->txtPulserate},
        {w->txtRespiratoryrate, "101", vbYes, w->txtPulserate},
        {w->txtPulserate, "111", vbNo, w->txtPulserate},
        {w->txtPulserate, "80", 0, nullptr},
    };
    for (const auto& c : cases) {
        UiScript::reset();
        // Diastolic rows need a systolic at least as high, or the "Invalid entry." check would
        // come first: the earlier row leaves 69 there, and 151 would fail against it. For other
        // rows this line rewrites the text already present.
        sys->setText(c.box == dia ? "200" : sys->text());
        c.box->setText(c.text);
        c.box->setFocus();
        if (c.answer) UiScript::queueAnswer(c.answer);
        QTest::keyClick(c.box, Qt::Key_Return);
        const QString what = c.box->objectName() + " " + c.text;
        EXPECT_EQ(UiScript::shown().size(), c.answer ? 1 : 0) << what.toStdString();
        if (c.answer) {
            EXPECT_EQ(ShownBox(0).title, "Message");
            EXPECT_EQ(ShownBox(0).text, c.box == w->txtTemperature ? "Is this Entry Correct ?" : "Is this entry correct?");
        }
        EXPECT_EQ(c.box->text(), c.text) << what.toStdString(); // Yes keeps the value, Enter adds nothing
        // The cast gives both branches one type, since a line edit pointer and a button pointer do
        // not convert to each other.
        QWidget* expected = c.focusAfter ? static_cast<QWidget*>(c.focusAfter) : w->cmdSaveVitalSign;
        EXPECT_EQ(w->focusWidget(), expected) << what.toStdString();
    }
}

TEST_F(WorkspaceVitals, AcceptedPulseEnablesSaveForAnyPatient)
{
    // Opens a visit where the other tests open an admission. 110 is the upper bound for pulse, so
    // it is accepted without a question and no answer is queued.
    frmFinal* w = showVitals(open(visit(0)));
    EXPECT_FALSE(on(w->cmdSaveVitalSign));
    w->txtPulserate->setText("110");
    QTest::keyClick(w->txtPulserate, Qt::Key_Return);
    EXPECT_TRUE(on(w->cmdSaveVitalSign));
}

TEST_F(WorkspaceVitals, TheListShowsEachRecordOldestFirstAndSaveStampsTheServerClock)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    // Inserted behind the window's back once it is open, so the row can reach the grid through the
    // reload that follows the save. Its user code also lets the query below leave it out.
    conn().execute("INSERT INTO STATION..tbNurseVitalSigns (IDNum, TransDate, BloodPressure, Temperature, PulseRate, "
                   "RespiratoryRate, UserID) VALUES (?, ?, '110/70', '36.8', NULL, '18', 'CL002')",
                   {id, QDateTime(QDate(2026, 1, 2), QTime(9, 5, 0))});
    w->txtBloodPressure[0]->setText("130");
    // The leading space must not reach the table: the stored text is "130/85".
    w->txtBloodPressure[1]->setText(" 85");
    w->txtTemperature->setText("38");
    w->txtPulserate->setText("90");
    w->txtRespiratoryrate->setText("20");
    w->cmdSaveVitalSign_Click();
    EXPECT_FALSE(conn().inTransaction());
    Recordset rs = conn().query("SELECT TransDate, BloodPressure, PulseRate, RespiratoryRate FROM STATION..tbNurseVitalSigns "
                                "WHERE IDNum = ? AND UserID <> 'CL002'", {id});
    ASSERT_EQ(rs.recordCount(), 1);
    // Rebuilt from hour, minute and second to drop the milliseconds, as the stored time is
    // compared to the whole second.
    const QDateTime server(Session.ServerDate.date(), QTime(Session.ServerDate.time().hour(), Session.ServerDate.time().minute(), Session.ServerDate.time().second()));
    EXPECT_EQ(rs.toDateTime("TransDate"), server) << "the date-time read just before the save";
    EXPECT_EQ(rs.text("BloodPressure"), "130/85");
    EXPECT_EQ(rs.text("PulseRate"), "90");
    EXPECT_EQ(rs.text("RespiratoryRate"), "20");
    ASSERT_EQ(w->mshflexProcessed3->Rows(), 3);
    // The grid shows respiration before pulse, the reverse of the column order in the insert
    // above, so 18 comes first and the NULL pulse follows as an empty cell.
    const QStringList first = {"01/02/2026 09:05:00 AM", "110/70", "36.8", "18", "", "CL002"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(w->mshflexProcessed3->TextMatrix(1, c + 1), first[c]) << c;
    EXPECT_EQ(w->mshflexProcessed3->TextMatrix(2, 1), Fmt::serverDateText(Session.ServerDate));
    EXPECT_EQ(w->mshflexProcessed3->TextMatrix(2, 4), "20");
    EXPECT_EQ(w->mshflexProcessed3->TextMatrix(2, 5), "90");
    EXPECT_EQ(w->mshflexProcessed3->TextMatrix(0, 3).trimmed(), "Temperature");
}

TEST_F(WorkspaceVitals, PrintTakesTheHeaderInItsOrderIntoTheModelessViewer)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    // Calls the handler directly, so the report is requested even though no vital signs have been
    // stored.
    w->cmdPrintVitalSigns_Click();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const ReportCall& call = ReportCallAt(0);
    EXPECT_EQ(call.fileName(), "Vital Signs.rpt");
    // The parameters are matched by position, and the admission id appears twice, first and
    // fourth.
    const QStringList expected = {id, w->txtPatient->text(), w->txtDateAdmitted->text(), id, w->txtPno->text(),
                                  w->txtRoom->text(), w->txtSex->text(), w->txtAge->text()};
    ASSERT_EQ(call.params.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(call.params[i].toString(), expected[i]) << i;
    EXPECT_EQ(call.shown, ReportShown::Viewer);
    EXPECT_EQ(call.caption, "Vital Signs");
    EXPECT_FALSE(call.showGroupTree);
}

// Signs whose commit's answer is lost and that the database kept: they are read again as after a
// save, where the entry stayed and its next Save made the record twice.
TEST_F(WorkspaceVitals, SignsWhoseAnswerWasLostAndThatWereKeptAreListedAndTheEntryCleared)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    const QString id = admission(0);
    frmFinal* w = showVitals(open(id));
    QTest::keyClicks(w->txtBloodPressure[0], "118");
    QTest::keyClicks(w->txtTemperature, "36.8");
    QTest::keyClicks(w->txtPulserate, "80");
    // Enter on an accepted pulse enables Save. This matters here because click() does nothing on a
    // disabled button, whereas the other tests call the handler itself.
    QTest::keyClick(w->txtPulserate, Qt::Key_Return);
    ASSERT_TRUE(on(w->cmdSaveVitalSign));
    UiScript::reset();
    {
        // The inner braces end the simulated loss before the checks below use the connection
        // again.
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        lost.runWhileCommitting([w] { w->cmdSaveVitalSign->click(); });
    }
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: vital signs of admission %1 saved.").arg(id));
    EXPECT_TRUE(w->txtTemperature->text().isEmpty());
    EXPECT_EQ(w->mshflexProcessed3->TextMatrix(1, 2), "118/");
    // One row shows that the kept record was not written a second time. With the temperature
    // cleared, another press of Save would be refused as incomplete.
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseVitalSigns WHERE IDNum = ?", {id}), 1);
}
