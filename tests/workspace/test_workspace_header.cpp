/*
 * Checks the patient header of the workspace window: its boxes, labels, caption and tabs are
 * compared with the demo records behind them. A test picks an admission or a visit, sometimes
 * changes its rows through conn() first, then loads it with open() or setPatient(). A reload goes
 * another way: F5 starts Timer1, and the tests call Timer1_Timer themselves instead of waiting for
 * the tick. frmFinal is reached as one shared window, so a test that wants a freshly built one
 * deletes the existing one first. Messages and their answers pass through UiScript, printed
 * reports through ReportLog.
 */
#include "support/ListItems.h"
#include "WorkspaceFixture.h"

#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"
#include "shared/MainWindowLinks.h"
#include "support/TableOutOfReach.h"
#include "shared/KeptReads.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QCoreApplication>
#include <QEvent>

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class WorkspaceHeader : public WorkspaceTest {};

TEST_F(WorkspaceHeader, InPatientHeaderComesFromTheStayAndItsRecords)
{
    const QString id = admission(1); // demo: no membership, NPO diet, admitting D005, attending D001 and D007
    frmFinal* w = open(id);
    // Name, room and admission date are read from the database to compare with, while the doctors,
    // diet and diagnoses below are literals that the demo data has to match.
    Recordset m = conn().query(QStringLiteral("SELECT M.LastName, M.FirstName, M.MiddleName, P.RoomID, P.AdmDate FROM "
                                              "PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum "
                                              "WHERE P.IDNum = ?"), {id});
    // The blank stands before the comma, as in "SALAZAR ,ANA FLORES", not after it as in the
    // doctors' names.
    EXPECT_EQ(w->txtPatient->text(), m.text("LastName") + " ," + m.text("FirstName") + " " + m.text("MiddleName"));
    EXPECT_EQ(w->txtRoom->text(), m.text("RoomID"));
    EXPECT_EQ(w->txtDateAdmitted->text(), Fmt::serverDateText(m.toDateTime("AdmDate")));
    EXPECT_TRUE(w->txtDateAdmitted->text().endsWith("M"));
    EXPECT_EQ(w->txtAdiet->text(), "NOTHING PER OREM");
    EXPECT_EQ(w->txtDoctor1->text(), "QUIMPO, RAFAEL LIM");
    EXPECT_EQ(w->txtDoctor2->text(), "VILLAREAL, ANTONIO CRUZ");
    EXPECT_EQ(w->txtDoctor3->text(), "PEÑAFLOR, JOSE MARTINEZ");
    EXPECT_EQ(w->Patient.AttendingDoctorCode, "D001");
    EXPECT_EQ(w->txtDiagnosis->text(), "CORONARY ARTERY DISEASE");
    EXPECT_EQ(w->txtADMDiagnosis->text(), "CORONARY ARTERY DISEASE");
    EXPECT_EQ(w->txtImpression->text(), "STABLE ANGINA");
    EXPECT_FALSE(w->txtBloodType->text().isEmpty());
    EXPECT_EQ(w->lblPhilhealth[1]->text(), " NON-PHIC");
    EXPECT_TRUE(w->Patient.Membership.isEmpty());
    EXPECT_TRUE(on(w->tabSSTab1));
}

TEST_F(WorkspaceHeader, InPatientWithMembershipShowsIt)
{
    frmFinal* w = open(admission(0));
    // The label carries a leading blank that Patient.Membership does not have, so the two are
    // compared with different texts.
    EXPECT_EQ(w->lblPhilhealth[1]->text(), " MEMBER");
    EXPECT_EQ(w->Patient.Membership, "MEMBER");
    EXPECT_EQ(w->Patient.AdmType, "ADM");
}

TEST_F(WorkspaceHeader, OutPatientLeavesTheStayBoxesEmpty)
{
    const QString id = visit(0);
    frmFinal* w = open(id);
    EXPECT_FALSE(w->txtPatient->text().isEmpty());
    EXPECT_EQ(w->txtRoom->text(), "ER/OPD");
    EXPECT_EQ(w->txtDateAdmitted->text().size(), 10); // date without time
    for (QLineEdit* b : {w->txtDiagnosis, w->txtADMDiagnosis, w->txtImpression, w->txtBloodType, w->txtAdiet})
        EXPECT_TRUE(b->text().isEmpty()) << b->objectName().toStdString();
    EXPECT_EQ(w->txtChiefComplaints->text(), "CHEST PAIN ON EXERTION");
    EXPECT_EQ(w->txtMannerOfAdmission->text(), "WALK-IN");
    // Opening a visit also writes to the shared patient menu, where the room is "OPD" although the
    // header box shows "ER/OPD".
    EXPECT_EQ(MainWindowLinks::MenuPatient().SelectedRoom, "OPD");
    EXPECT_EQ(MainWindowLinks::MenuPatient().SelectedRoomClass, "A");
    EXPECT_EQ(w->txtDoctor1->text(), "QUIMPO, RAFAEL LIM");
}

TEST_F(WorkspaceHeader, OutPatientInsuranceLabelFollowsTheMasterRecord)
{
    const QString id = visit(0);
    const QString hosp = hospNumOf(id);
    struct Case { QVariant philhealth; bool row; const char* label; };
    // A missing master row and a row with a null value give opposite labels: null counts like "0",
    // while no row counts like "1". The first value is a null of string type, so it can be bound
    // as NULL; the plain QVariant of the last case is never bound, because row is false.
    const Case cases[] = {{QVariant(QMetaType(QMetaType::QString)), true, " NON-PHIC"},
                          {QStringLiteral("0"), true, " NON-PHIC"},
                          {QStringLiteral("1"), true, " WITH-PHIC"},
                          {QVariant(), false, " WITH-PHIC"}};
    // With no membership row for the visit, the label is left to follow tbMaster2 alone.
    conn().execute("DELETE FROM MEDICARE..tbPHICMembership WHERE IDNum = ?", {id});
    for (const Case& c : cases) {
        // Each case starts without a row, so the insert cannot meet the one left by the case
        // before.
        conn().execute("DELETE FROM PATIENT_DATA..tbMaster2 WHERE HospNum = ?", {hosp});
        if (c.row) conn().execute("INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, Philhealth) VALUES (?, ?)", {hosp, c.philhealth});
        frmFinal* w = open(id);
        EXPECT_EQ(w->lblPhilhealth[1]->text(), c.label);
        // The next pass must build the window and read the changed row again. The pointer w is
        // dangling from here on.
        delete frmFinal::existing();
    }
}

TEST_F(WorkspaceHeader, ReopeningForAnotherPatientReloadsEverything)
{
    frmFinal* w = open(admission(1));
    const QString first = w->txtPatient->text();
    // Cleared by hand, so that finding the flags set again further down can only be the work of
    // setPatient.
    w->Pages.XrayResultsStale = w->Pages.ConfinementsStale = false;
    // the visit's record cannot be read: nothing of the previous patient is left on the header
    const PatientContext next = patientOf(visit(0));
    {
        // The table is unreadable only while this object lives; the end of the block brings it
        // back for the second setPatient.
        TableOutOfReach gone(conn(), QStringLiteral("PATIENT_DATA..TBOUTPATIENT"));
        w->setPatient(next);
    }
    EXPECT_TRUE(w->txtPatient->text().isEmpty());
    EXPECT_TRUE(w->txtAdiet->text().isEmpty());
    EXPECT_TRUE(w->Pages.XrayResultsStale);
    EXPECT_TRUE(w->Pages.ConfinementsStale);
    EXPECT_FALSE(w->Timer1->isActive()); // loaded at once, not on a tick
    // The same patient is handed over again after the failed load, and this time must be loaded in
    // full rather than taken as already open.
    w->setPatient(next);
    EXPECT_NE(w->txtPatient->text(), first);
    EXPECT_EQ(w->txtRoom->text(), "ER/OPD");
    EXPECT_FALSE(on(w->cmdSaveVitalSign));
}

TEST_F(WorkspaceHeader, CaptionIsThePatientsOwnAfterAHandOffAndAReload)
{
    const QString first = admission(0), second = admission(1);
    // Gives both patients a known package and birth year and clears VIP, so their captions differ
    // only by package name and the senior citizen suffix.
    auto setUp = [&](const QString& id, const char* package, int birthYear) {
        conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET PackageID = ?, VIP = 0 WHERE IDNum = ?", {QString::fromLatin1(package), id});
        conn().execute("UPDATE PATIENT_DATA..tbMaster SET BirthDate = ? WHERE HospNum = ?",
                       {QDateTime(QDate(birthYear, 1, 2), QTime(0, 0)), hospNumOf(id)});
    };
    setUp(first, "PKG-CAG", 1990);
    setUp(second, "PKG-PCI", 1940); // a senior citizen
    frmFinal* w = open(first);
    EXPECT_EQ(w->windowTitle(), "Package Type : CORONARY ANGIOGRAM PACKAGE"); // the package named once

    // the hand-off: nothing of the first patient stays, when the load fails and after it
    const PatientContext next = patientOf(second);
    {
        TableOutOfReach gone(conn(), QStringLiteral("PATIENT_DATA..tbPatient"));
        w->setPatient(next);
    }
    // After a failed load the caption falls back to the bare window title, with neither patient's
    // package in it.
    EXPECT_EQ(w->windowTitle(), "Clinical Procedure");
    w->setPatient(next);
    const QString caption = "Package Type : PTCA WITH ONE STENT PACKAGE ( Patient is Senior Citizen )";
    EXPECT_EQ(w->windowTitle(), caption);

    // F5 twice reloads the header; the caption stays as it is
    for (int i = 0; i < 2; ++i) {
        // Two rounds, because a reload that appended to the caption would show the package or the
        // suffix repeated.
        QTest::keyClick(w->txtPatient, Qt::Key_F5);
        ASSERT_TRUE(w->Timer1->isActive());
        w->Timer1_Timer();
    }
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_FALSE(w->txtPatient->text().isEmpty());
}

TEST_F(WorkspaceHeader, AReloadThatFindsNoRecordLeavesNoEarlierText)
{
    frmFinal* w = open(admission(1));
    // The header must be filled beforehand, or the empty boxes at the end would prove nothing.
    ASSERT_FALSE(w->txtPatient->text().isEmpty());
    ASSERT_EQ(w->lblPhilhealth[1]->text(), " NON-PHIC");
    // the stay is gone from the database meanwhile: F5 shows an empty header, not the old one
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET IDNum = 'GONE' WHERE IDNum = ?", {admission(1)});
    // The reload still looks for the old IDNum, which no longer matches a row.
    QTest::keyClick(w->txtPatient, Qt::Key_F5);
    w->Timer1_Timer();
    for (QLineEdit* b : {w->txtPatient, w->txtRoom, w->txtDateAdmitted, w->txtDoctor1, w->txtDiagnosis, w->txtAdiet})
        EXPECT_TRUE(b->text().isEmpty()) << b->objectName().toStdString();
}

TEST_F(WorkspaceHeader, LoadingSwitchesTabsOffAndMarksPagesStale)
{
    // Builds the window without handing it a patient, so this is the state before a first load.
    frmFinal* w = frmFinal::instance();
    EXPECT_FALSE(on(w->tabSSTab1));
    // The whole tab widget is off, yet each tab keeps its own flag, so the closed pages stay
    // closed once the widget is switched on.
    for (int t : {3, 4, 5, 7}) EXPECT_FALSE(w->tabSSTab1->isTabEnabled(t)) << t;
    for (int t : {0, 1, 2, 6}) EXPECT_TRUE(w->tabSSTab1->isTabEnabled(t)) << t;
    for (int t : {5, 6, 7, 8}) EXPECT_FALSE(w->tabSSTab2->isTabEnabled(t)) << t;
    EXPECT_TRUE(w->Pages.allStale());
    EXPECT_FALSE(w->Timer1->isActive()); // the patient comes with setPatient, not on a tick
    EXPECT_EQ(w->windowTitle(), "Clinical Procedure");
    EXPECT_TRUE(on(w->cmdSaveNotes[0]));
    // The reports grid: active catalogue rows by name, type in column 1.
    EXPECT_EQ(w->mshflexReports->Rows(), 11);
    EXPECT_EQ(w->mshflexReports->TextMatrix(1, 3), "Census Report by Station");
    EXPECT_EQ(w->mshflexReports->TextMatrix(1, 1), "1");
}

// The rights cannot be read when a tab that needs one is chosen: the failure is told, the tab stays
// closed, and the user is not told they lack the right.
TEST_F(WorkspaceHeader, ATabsRightThatCannotBeReadIsToldAndTheTabStaysClosed)
{
    // The user does hold the rights for both tabs, so a refusal here could only come from the
    // failed read.
    setRights("|10|11");
    frmFinal* w = open(admission(0));
    // This tab is off after loading, and a disabled tab would ignore the click below.
    w->tabSSTab1->setTabEnabled(5, true);
    TableOutOfReach rights(conn(), QStringLiteral("STATION..tbNurseUserRights"));
    for (int tab : {2, 5}) {
        SCOPED_TRACE(tab);
        // Drops what earlier reads kept; otherwise the right could be answered from memory without
        // touching the unreadable table.
        KeptReads::forget();
        UiScript::reset();
        QTest::mouseClick(w->tabSSTab1->tabBar(), Qt::LeftButton, {}, w->tabSSTab1->tabBar()->tabRect(tab).center());
        ASSERT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(" | ").toStdString();
        EXPECT_FALSE(UiScript::lastText().contains(QStringLiteral("access right"))) << UiScript::lastText().toStdString();
        EXPECT_EQ(w->tabSSTab1->currentIndex(), 0);
    }
}

TEST_F(WorkspaceHeader, ResultsAndProfileTabsNeedTheirRights)
{
    setRights("|1|3");
    frmFinal* w = open(admission(0));
    w->tabSSTab1->setCurrentIndex(2);
    EXPECT_EQ(UiScript::lastText(), "Sorry, you don't have access right to view results.");
    EXPECT_EQ(LastShown().title, "Message");
    EXPECT_EQ(w->tabSSTab1->currentIndex(), 0);
    // The flag is still set, which shows that the refused page was not loaded behind the message.
    EXPECT_TRUE(w->Pages.XrayResultsStale);
    // The window stays open: the new rights count from the next tab change.
    setRights("|10");
    w->tabSSTab1->setCurrentIndex(2);
    EXPECT_FALSE(w->Pages.XrayResultsStale);
    EXPECT_EQ(w->tabSSTab1->currentIndex(), 2);
}

TEST_F(WorkspaceHeader, PendingRequestReportsOfTheStationAndOfAll)
{
    frmFinal* w = open(admission(0));
    w->imgPendingRequest_Click(0);
    w->imgPendingRequest_Click(1);
    // Stops the test here if a report is missing, since the lines below index both calls.
    ASSERT_EQ(ReportLog::calls().size(), 2);
    EXPECT_EQ(ReportCallAt(0).params, QVariantList({"CL"}));
    EXPECT_EQ(ReportCallAt(0).caption, "List of All Pending Requests By Station");
    EXPECT_EQ(ReportCallAt(1).params, QVariantList({""}));
    EXPECT_EQ(ReportCallAt(1).caption, "List of All Pending Requests By All Station");
    EXPECT_TRUE(ReportCallAt(1).error.isEmpty()) << ReportCallAt(1).error.toStdString();
    EXPECT_EQ(ReportCallAt(1).shown, ReportShown::Viewer);
}

TEST_F(WorkspaceHeader, ExitAsksAndStaysOpenOnNo)
{
    frmFinal* w = open(admission(0));
    w->show();
    // The answer has to be waiting before the click, because the question is asked and answered
    // inside it.
    UiScript::queueAnswer(vbNo);
    w->cmdExit->click();
    EXPECT_EQ(UiScript::lastText(), "Do you want to exit?");
    EXPECT_TRUE(frmFinal::isLoaded());
    EXPECT_EQ(UiScript::shown().size(), 1);
    UiScript::queueAnswer(vbYes);
    w->cmdExit->click();
    // The closed window is destroyed by a deferred delete, which needs an event loop; without this
    // call it would still count as loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmFinal::isLoaded());
}
