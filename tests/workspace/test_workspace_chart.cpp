/*
 * Drives the patient workspace window through its confinement list and summary, its precautions
 * button and dialog, and its nurse reports. The tests open a window on a seeded admission, call
 * the slots and timer handlers directly instead of waiting for events, then read the widgets, the
 * tables or two recorders: ReportLog for printed reports and UiScript for messages and dialogs.
 * Both recorders pile up entries within a test, so a test clears them, or counts on from the
 * earlier entries, before judging a later step. Answers and dialog handlers have to be queued
 * before the call that opens the dialog.
 */
#include "support/ListItems.h"
#include "WorkspaceFixture.h"

#include "support/ServerLink.h"

#include "access/frmTransaction_UserValidation.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"
#include "shared/reports/frmReport.h"
#include "workspace/frmPrecautions.h"
#include "support/OneRowRule.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cmath>
#include <QLabel>

class WorkspaceChart : public WorkspaceTest {
protected:
    // The text of the report of `type` that the report list's double-click on its row prints (the
    // date prompt, where the type has one, answered first by the test).
    static QString printedReport(frmFinal* w, const QString& type)
    {
        // Row 0 holds the headings, so the search starts at 1 and -1 is left standing when no row
        // has the type.
        int row = -1;
        for (int r = 1; r < w->mshflexReports->Rows(); ++r)
            if (w->mshflexReports->TextMatrix(r, 1) == type) row = r;
        // A helper that returns a value can't use the ASSERT macros, which return void, so a
        // missing row is recorded here with its type and the function goes on.
        EXPECT_GT(row, 0) << type.toStdString();
        // Clearing the log makes index 0 the report of this double-click, whatever the test
        // printed before.
        ReportLog::clear();
        // The double-click slot takes no row, so the report is chosen by moving the current cell
        // first.
        w->mshflexReports->setCurrentCell(row, 3);
        w->mshflexReports_DblClick();
        EXPECT_EQ(ReportLog::calls().size(), 1);
        // Without this return a report that was never logged would be asked for by index below.
        if (ReportLog::calls().size() != 1) return QString();
        EXPECT_TRUE(ReportCallAt(0).error.isEmpty()) << ReportCallAt(0).error.toStdString();
        return ReportCallAt(0).text;
    }
};

TEST_F(WorkspaceChart, ConfinementsListEveryStayAndVisitOfThePatient)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    // Bringing this tab to the front is what loads the list: nothing here calls LoadConfinements,
    // yet the stale flag must be down afterwards.
    w->tabSSTab1->setCurrentIndex(6);
    EXPECT_FALSE(w->Pages.ConfinementsStale);
    // The expected number is counted from the tables, in-patient stays and out-patient visits
    // under one hospital number, so the test holds for whatever is seeded.
    const int stays = count("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient WHERE HospNum = ?", {hospNumOf(id)}) +
                      count("SELECT COUNT(*) FROM PATIENT_DATA..TBOUTPATIENT WHERE HospNum = ?", {hospNumOf(id)});
    EXPECT_EQ(w->mshflexClin->Rows(), 1 + stays);
    EXPECT_TRUE(on(w->mshflexClin));
    // The row count could be right with somebody else's rows, so the opened admission itself must
    // be among them.
    bool listed = false;
    for (int r = 1; r < w->mshflexClin->Rows(); ++r) listed |= w->mshflexClin->TextMatrix(r, 1) == id;
    EXPECT_TRUE(listed);
    EXPECT_FALSE(w->lblClinHEad[9]->text().isEmpty());
    // Loading the list chooses no confinement, so Print stays off until a row is clicked.
    EXPECT_FALSE(on(w->cmdClinicalOption[1]));
}

TEST_F(WorkspaceChart, PatientWithoutConfinementsGetsAnEmptyDisabledGrid)
{
    frmFinal* w = open(admission(0));
    // Only the hospital number of the open window is changed, to one expected to have no stays,
    // and the list is then reloaded by hand.
    w->Patient.HospNum = "999999";
    w->LoadConfinements();
    // An empty list still has the heading and one blank row. Two rows would also be right for a
    // single stay, which is why the disabled grid and button are checked as well.
    EXPECT_EQ(w->mshflexClin->Rows(), 2);
    EXPECT_FALSE(on(w->mshflexClin));
    EXPECT_FALSE(on(w->cmdClinical[0]));
    EXPECT_TRUE(w->rtbClinical->toPlainText().isEmpty());
}

TEST_F(WorkspaceChart, SummaryOfAStayWithMedicinesAndExaminations)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    w->LoadConfinements();
    // The row is looked up by its number, so the test doesn't depend on the order of the list.
    int row = 1;
    while (w->mshflexClin->TextMatrix(row, 1) != id) ++row;
    // The summary is built for the grid's current row, so the cell has to be set before the
    // button's slot runs.
    w->mshflexClin->setCurrentCell(row, 1);
    w->cmdClinical_Click(0);
    const QString text = w->rtbClinical->toPlainText();
    EXPECT_TRUE(text.contains("Clinical Summary"));
    EXPECT_TRUE(text.contains("Admission Number : " + id));
    EXPECT_TRUE(text.contains("Admitting Diagnosis  :     CORONARY ARTERY DISEASE"));
    EXPECT_TRUE(text.contains("Medications :"));
    EXPECT_TRUE(text.contains("FENTANYL 50MCG/ML"));
    EXPECT_TRUE(text.contains("Xray Examinations :"));
    EXPECT_TRUE(text.contains("          CHEST PA "));
    EXPECT_TRUE(text.contains("Ultrasound Examinations :"));
    // A section without examinations leaves out its heading too; this stay has x-ray and
    // ultrasound results but no CT scan.
    EXPECT_FALSE(text.contains("CT-Scan Examinations :"));
    // The hospital name is centred on 80 columns, halves rounded to the even number.
    const QString name = Session.HospName.trimmed();
    // A name of 25 letters gives 12.5, rounded to 12, and so 28 blanks; 27 letters give 13.5,
    // rounded to 14, and so 26. The line break in front of the blanks below makes the indent
    // exact, not just a minimum.
    const int indent = 40 - int(std::nearbyint(name.size() / 2.0));
    EXPECT_TRUE(text.contains("\n" + QString(indent, ' ') + name + "\n")) << indent;
}

TEST_F(WorkspaceChart, PrintsTheChosenConfinementAndThenDisablesPrint)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    w->LoadConfinements();
    w->mshflexClin->setCurrentCell(1, 1);
    // Print is enabled by the click slot; moving the current cell isn't relied on for that.
    w->mshflexClin_Click();
    EXPECT_TRUE(on(w->cmdClinicalOption[1]));
    w->cmdClinicalOption_Click(1);
    ASSERT_EQ(ReportLog::calls().size(), 1);
    // The report gets the admission number of the clicked row first and the hospital's address
    // second.
    EXPECT_EQ(ReportCallAt(0).params, QVariantList({w->mshflexClin->TextMatrix(1, 1).trimmed(), Session.HospAddress}));
    EXPECT_EQ(ReportCallAt(0).caption, "Clinical Summary");
    EXPECT_TRUE(ReportCallAt(0).error.isEmpty()) << ReportCallAt(0).error.toStdString();
    // Printing uses up the choice, so another click is needed before the next print.
    EXPECT_FALSE(on(w->cmdClinicalOption[1]));
    // This button needs no chosen row: it prints the window's own admission, as the second report
    // in the log.
    w->cmdViewSummary_Click();
    EXPECT_EQ(ItemAt(ReportCallAt(1).params, 0).toString(), id);
}

TEST_F(WorkspaceChart, PrecautionsBlinkWhileRecorded)
{
    const QString id = admission(0); // "ALLERGIC TO IODINE CONTRAST" in the demo
    // Set before the window opens, so that opening alone has to show the button and start both
    // timers.
    Session.NursingSettings.ShowPrecautions = true;
    frmFinal* w = open(id);
    EXPECT_FALSE(w->cmdPrecautions->isHidden());
    EXPECT_TRUE(w->tmrPrecautions->isActive());
    EXPECT_TRUE(w->tmrBlinkPrecautions->isActive());
    // 11 is the last step of the blink: one more tick wraps to 0 instead of reaching 12, and at 0
    // the button is painted pale yellow.
    w->BlinkStep = 11;
    w->tmrBlinkPrecautions_Timer();
    EXPECT_EQ(w->BlinkStep, 0);
    EXPECT_EQ(w->cmdPrecautions->palette().color(QPalette::Button), QColor(0xFF, 0xFF, 0xC0));
    // Blanks instead of NULL, because a text of blanks alone must count as no precautions.
    conn().execute("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = '   ' WHERE IDNum = ?", {id});
    // The check reads the table again, so the change made behind the window's back stops the blink
    // without reopening it.
    w->tmrPrecautions_Timer();
    EXPECT_FALSE(w->tmrBlinkPrecautions->isActive());
}

// The precautions check on its minute while the server is away: logged, never shown (a timed
// check nobody asked for), the blink stopped meanwhile and back once the server is.
TEST_F(WorkspaceChart, PrecautionsCheckWhileTheServerIsAwayIsQuiet)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server that goes away";
    Session.NursingSettings.ShowPrecautions = true;
    frmFinal* w = open(admission(0));
    // Forgets anything shown while the window opened, so that the checks below judge the timed
    // reads alone.
    UiScript::reset();
    {
        // The server is away for the life of this object; the end of the block brings it back
        // before the last check.
        ServerAway away(conn());
        // Three minutes in a row, so that a message shown only on a repeated failure would be
        // caught too.
        for (int minute = 0; minute < 3; ++minute) w->tmrPrecautions_Timer();
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(w->tmrBlinkPrecautions->isActive());
    }
    w->tmrPrecautions_Timer();
    EXPECT_TRUE(UiScript::shown().isEmpty());
    EXPECT_TRUE(w->tmrBlinkPrecautions->isActive());
}

// Another program's second row of the stay's history (its number padded, another patient's
// precautions; the rule of one row per admission lost): the precautions window says they could not
// be read and cannot be edited, the two rows refused in words, and the workspace's button stops
// blinking at its next check, where both showed the first row's precautions as the patient's.
TEST_F(WorkspaceChart, PrecautionsTwoHistoryRowsHoldAreRefusedInWords)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    // The unique index has to go first, or the database would refuse the second row.
    LoseOneRowRule(conn(), "patient_data", "ux_tbPatientHistory_OneRow");
    // The added blank makes the stored number differ from the admission's, so the two rows are
    // found together only by a lookup that ignores padding and case.
    conn().execute("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, Precautions) VALUES (LOWER(?) || ' ', 'ANOTHER PATIENT''S PRECAUTIONS')", {id});
    UiScript::reset();
    // The expectations inside the handler prove nothing if the dialog never opens; this flag shows
    // that it did.
    bool shown = false;
    UiScript::queueDialog("frmPrecautions", [&shown](QDialog* d) {
        shown = true;
        auto* p = static_cast<frmPrecautions*>(d);
        EXPECT_EQ(p->txtPrecautions->toPlainText(), "The precautions could not be read.");
        EXPECT_FALSE(p->cmdBtn[1]->isEnabled());
        // Closes the dialog so that the click which opened it can return.
        p->reject();
    });
    w->cmdPrecautions->click();
    EXPECT_TRUE(shown);
    const QString texts = UiScript::texts().join(" | ");
    EXPECT_TRUE(texts.contains("The database holds 2 rows for " + id + " in PATIENT_DATA..tbPatientHistory")) << texts.toStdString();
    // The refusal told by the dialog is forgotten here, because the timed check that follows must
    // stop the blink without a message of its own.
    UiScript::reset();
    w->tmrPrecautions_Timer();
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
    EXPECT_FALSE(w->tmrBlinkPrecautions->isActive());
}

TEST_F(WorkspaceChart, PrecautionsSaveAfterConfirmationAndValidation)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    // The dialog is built directly on the window's patient and not run modally, so its button can
    // be pressed step by step.
    frmPrecautions dlg(w->Patient);
    EXPECT_EQ(dlg.txtPrecautions->toPlainText(), "ALLERGIC TO IODINE CONTRAST");
    EXPECT_TRUE(dlg.txtPrecautions->isReadOnly());
    // One button does both jobs: the first press opens the text for editing and turns the button
    // into Save, later presses save.
    dlg.cmdBtn_Click(1);
    EXPECT_EQ(dlg.cmdBtn[1]->text(), "Save");
    dlg.txtPrecautions->setPlainText("PATIENT'S FAMILY REFUSES TRANSFUSION");
    // Answering No keeps the dialog in editing, with the button still reading Save.
    UiScript::queueAnswer(vbNo);
    dlg.cmdBtn_Click(1);
    EXPECT_EQ(dlg.cmdBtn[1]->text(), "Save");
    UiScript::queueAnswer(vbYes);
    // Yes to the question isn't enough: with the user validation cancelled, the old text must
    // still be in the table.
    UiScript::queueDialog("frmTransaction_UserValidation", [](QDialog* d) { d->reject(); });
    dlg.cmdBtn_Click(1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ? AND Precautions LIKE 'ALLERGIC%'", {id}), 1);
    UiScript::queueAnswer(vbYes);
    // Return confirms the user ID before the access code is typed, and the second Return completes
    // the validation.
    UiScript::queueDialog("frmTransaction_UserValidation", [](QDialog* d) {
        auto* v = static_cast<frmTransaction_UserValidation*>(d);
        QTest::keyClicks(v->txtUserID, "CL001");
        QTest::keyClick(v->txtUserID, Qt::Key_Return);
        QTest::keyClicks(v->txtAccessCode, "CATH1");
        QTest::keyClick(v->txtAccessCode, Qt::Key_Return);
    });
    dlg.cmdBtn_Click(1);
    EXPECT_EQ(UiScript::lastText(), "Successfully updated precautions for the patient.");
    EXPECT_EQ(conn().query("SELECT Precautions FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?", {id}).text("Precautions"),
              "PATIENT'S FAMILY REFUSES TRANSFUSION");
    // A save also leaves one station log entry with the new text. The apostrophe in the text shows
    // that it reaches both tables unharmed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks = ?",
                    {"UPDATE PRECAUTIONS: PATIENT'S FAMILY REFUSES TRANSFUSION"}),
              1);
    (void)w;
}

TEST_F(WorkspaceChart, NurseReportsByType)
{
    // With these rights type 8 is refused below, while the other types tried here print.
    setRights("|10");
    frmFinal* w = open(admission(0));
    auto rowOf = [&](const char* type) {
        for (int r = 1; r < w->mshflexReports->Rows(); ++r)
            if (w->mshflexReports->TextMatrix(r, 1) == type) return r;
        return -1;
    };
    w->mshflexReports->setCurrentCell(rowOf("4"), 3);
    w->mshflexReports_DblClick();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(ReportCallAt(0).fileName(), "Posted Medicines.RPT");
    EXPECT_EQ(ReportCallAt(0).params, QVariantList({admission(0), Session.HospitalInfo.IsShowAmount}));
    EXPECT_TRUE(ReportCallAt(0).error.isEmpty()) << ReportCallAt(0).error.toStdString();
    w->mshflexReports->setCurrentCell(rowOf("8"), 3);
    w->mshflexReports_DblClick();
    EXPECT_EQ(UiScript::lastText(), "Sorry, you don't have access right to view Detailed Income Report!");
    w->mshflexReports->setCurrentCell(rowOf("1"), 3);
    w->mshflexReports_DblClick();
    // Two reports, not three: the refused type 8 logged nothing between type 4 and type 1.
    ASSERT_EQ(ReportLog::calls().size(), 2);
    EXPECT_EQ(ReportCallAt(1).caption, "Census Report by Station");
    EXPECT_TRUE(ReportCallAt(1).error.isEmpty()) << ReportCallAt(1).error.toStdString();
    // These types are checked only for printing without an error from a report file that was
    // opened. Type 3 asks for dates first and has its own test.
    for (const char* t : {"0", "2", "5", "6", "7"}) {
        w->mshflexReports->setCurrentCell(rowOf(t), 3);
        w->mshflexReports_DblClick();
        EXPECT_TRUE(LastReportCall().error.isEmpty()) << t << LastReportCall().error.toStdString();
        EXPECT_FALSE(LastReportCall().openedFile.isEmpty()) << t;
    }
}

// The list of requests and orders prints the station's requests made within the dates the prompt
// took, both days whole, and none made before or after them. (It printed every request of the
// station under a heading naming the dates.)
TEST_F(WorkspaceChart, TheRequestListPrintsTheRequestsOfItsDatesAlone)
{
    frmFinal* w = open(admission(0));
    // The requests stand one second either side of the range: 03/09 23:59:59 is out, 03/10
    // 00:00:00 in, 03/12 23:59:59 in and 03/13 00:00:00 out. An end taken as the midnight that
    // begins 03/12 would lose RQDATE3.
    const QDate from(2026, 3, 10), to(2026, 3, 12);
    // each of another exam (one pending request per exam)
    const struct { const char* number; const char* exam; QDateTime made; bool listed; } requests[] = {
        {"RQDATE1", "CL101", QDateTime(from.addDays(-1), QTime(23, 59, 59)), false},
        {"RQDATE2", "CL102", QDateTime(from, QTime(0, 0)), true},
        {"RQDATE3", "CL103", QDateTime(to, QTime(23, 59, 59)), true},
        {"RQDATE4", "CL104", QDateTime(to.addDays(1), QTime(0, 0)), false},
    };
    // Takes the requests this admission already has out of the pending ones, so that the new ones
    // can't clash with them.
    conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RecordStatus = 'X' WHERE IDNum = ?", {admission(0)});
    for (const auto& r : requests)
        conn().execute("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID, Quantity, RequestDate, "
                       "StationID, UserID) VALUES (?, ?, 'CL', ?, 1, ?, ?, 'CL002')",
                       {QString::fromLatin1(r.number), admission(0), QString::fromLatin1(r.exam), r.made,
                        Session.CurrentStationID.toString().trimmed()});
    // The date prompt opens inside the double-click that printedReport makes, so its answer is
    // queued beforehand.
    UiScript::queueDialog("frmReport", [&](QDialog* d) {
        auto* f = static_cast<frmReport*>(d);
        f->dtpFrom->setDate(from);
        f->dtpTo->setDate(to);
        f->cmdOption[0]->click();
    });
    const QString text = printedReport(w, "3");
    EXPECT_TRUE(text.contains("03/10/2026 to 03/12/2026")) << text.toStdString();
    for (const auto& r : requests) EXPECT_EQ(text.contains(QString::fromLatin1(r.number)), r.listed) << r.number;
}

// Discharges for the day: the stays of the station's rooms discharged today (the server's day), and
// none of another day or another station's rooms. (It printed the last fifty discharges of every
// station under the station's name.)
TEST_F(WorkspaceChart, TheDischargesOfTheDayAreTheStationsOfThatDay)
{
    frmFinal* w = open(admission(0));
    // Puts the room in station CL, and the insert below adds it only where there was no such room
    // to update.
    conn().execute("UPDATE BUILD_FILE..tbCoRoom SET StationID = 'CL' WHERE RoomID = 'CLRM1'");
    if (count("SELECT COUNT(*) FROM BUILD_FILE..tbCoRoom WHERE RoomID = 'CLRM1'") == 0)
        conn().execute("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID) VALUES ('CLRM1', 'CL')");
    // MIN picks one room of another station; if there were none the result would be empty and the
    // third stay would test nothing, hence the ASSERT.
    const QString otherRoom = conn().query("SELECT MIN(RoomID) AS R FROM BUILD_FILE..tbCoRoom WHERE StationID <> 'CL'").text("R");
    ASSERT_FALSE(otherRoom.isEmpty());
    const QDateTime now = conn().query("SELECT GETDATE() AS Now").toDateTime("Now"); // the server's day
    // The first stay left in the first second of today and is listed; the second left two seconds
    // earlier, yesterday, and isn't; the third left today from another station's room, which the
    // null room stands for, and isn't either.
    const struct { int stay; const char* room; QDateTime discharged; bool listed; } stays[] = {
        {1, "CLRM1", QDateTime(now.date(), QTime(0, 0, 1)), true},
        {2, "CLRM1", QDateTime(now.date().addDays(-1), QTime(23, 59, 59)), false},
        {3, nullptr, QDateTime(now.date(), QTime(0, 0, 2)), false},
    };
    for (const auto& s : stays)
        conn().execute("UPDATE PATIENT_DATA..tbPatient SET RoomID = ?, DcrDate = ? WHERE IDNum = ?",
                       {s.room ? QString::fromLatin1(s.room) : otherRoom, s.discharged, admission(s.stay)});
    const QString text = printedReport(w, "2");
    for (const auto& s : stays) EXPECT_EQ(text.contains(admission(s.stay)), s.listed) << s.stay << text.toStdString();
}
