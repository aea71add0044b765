// What the main window opens of the patient lists: the lists themselves, the patient information
// box, the NHI census charging and its form type dialog, and the control panel from the lists.
#include "support/CaseListRead.h"
#include "support/ListItems.h"
#include "shell/ShellTest.h"

#include "patients/GridDriver.h"
#include "shared/MainWindowLinks.h"
#include "patients/frmCathPatients.h"
#include "patients/frmListERAdmission.h"
#include "patients/frmSearch.h"
#include "patients/frmCensusFormat.h"
#include "shell/frmInfo.h"
#include "shell/settings/frmControlPanel.h"
#include "workspace/frmFinal.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>

namespace {

using GridDriver::clickRow;
using GridDriver::rowOf;

class PatientWindows : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        connectPatientSearch();
        w->show();
    }
    void TearDown() override
    {
        delete frmCathPatients::existing();
        delete frmSearch::existing();
        delete frmListERAdmission::existing();
        delete frmCensusFormat::existing();
        delete frmControlPanel::existing();
        ShellTest::TearDown();
    }
    bool isChild(QWidget* window)
    {
        for (QMdiSubWindow* s : w->mdiArea->subWindowList())
            if (s->widget() == window) return true;
        return false;
    }
    void choose(PatientListWindow* list, const QString& idNum)
    {
        list->Command1_Click();
        if (auto* cases = dynamic_cast<frmCathPatients*>(list)) ASSERT_TRUE(ReadWhole(cases));
        const int row = rowOf(list->MSHFlexList, idNum);
        ASSERT_GT(row, 0) << idNum.toStdString();
        clickRow(list->MSHFlexList, row);
        UiScript::reset();
    }
    // The Patient's Ledger by its menu item: the patient it prints (name, address, account, company,
    // admission, hospital number, dates, room); nothing when nothing was printed.
    QStringList ledger()
    {
        ReportLog::clear();
        w->mnuLedger->trigger();
        QStringList printed;
        if (!ReportLog::calls().isEmpty())
            for (const QVariant& v : LastReportCall().params.mid(4, 9)) printed << v.toString();
        return printed;
    }
};

TEST_F(PatientWindows, OpenFollowsTheParameterAndRegistrationAlwaysTheGeneralList)
{
    w->mnuOpen_Click(); // the demo registers its own cases
    ASSERT_TRUE(frmCathPatients::isLoaded());
    EXPECT_TRUE(isChild(frmCathPatients::existing()));
    EXPECT_FALSE(frmSearch::isLoaded());

    w->mnuRegister_Click();
    ASSERT_TRUE(frmSearch::isLoaded());
    EXPECT_TRUE(isChild(frmSearch::existing()));

    delete frmCathPatients::existing();
    delete frmSearch::existing();
    setParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("0"));
    w->toolbarButton(QStringLiteral("Open"))->trigger();
    EXPECT_TRUE(frmSearch::isLoaded());
    EXPECT_FALSE(frmCathPatients::isLoaded());

    w->mnuAdmission_Click();
    EXPECT_TRUE(UiScript::dialogsRun().contains(QStringLiteral("frmListERAdmission")));
}

// A list read in pages shows the main window's progress bar while its rows are still coming (from
// the page after the first rows, which are painted without it), and hides it once the last page is in.
TEST_F(PatientWindows, TheCaseListReadInPagesShowsTheProgressBarUntilItsLastPage)
{
    const int first = frmCathPatients::firstRows, later = frmCathPatients::pageRows;
    frmCathPatients::firstRows = 3, frmCathPatients::pageRows = 2;
    struct Restore {
        int first, later;
        ~Restore() { frmCathPatients::firstRows = first, frmCathPatients::pageRows = later; }
    } restore{first, later};
    w->toolbarButton(QStringLiteral("Open"))->trigger();
    ASSERT_TRUE(frmCathPatients::isLoaded());
    frmCathPatients* list = frmCathPatients::existing();
    ASSERT_TRUE(list->isLoading()) << "the demo's cases should take more than one page";
    ASSERT_TRUE(w->ProgressBar1);
    bool shown = false;
    QElapsedTimer waited;
    waited.start();
    while (list->isLoading() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        shown = shown || (list->isLoading() && w->ProgressBar1->isVisible());
    }
    ASSERT_FALSE(list->isLoading());
    EXPECT_TRUE(shown);
    EXPECT_GT(list->MSHFlexList->Rows() - 1, 3);
    EXPECT_FALSE(w->ProgressBar1->isVisible());

    // closed while its rows are still coming (its window's X): the reading stops, and its bar goes
    // (it stayed, busy, over the empty main window)
    shown = false;
    for (int tries = 0; !shown && tries < 20; ++tries) { // a reading may end within one turn of the loop
        list->Command2->click();
        while (!shown && list->isLoading()) {
            QCoreApplication::processEvents();
            shown = list->isLoading() && w->ProgressBar1->isVisible();
        }
    }
    ASSERT_TRUE(shown);
    auto* sub = qobject_cast<QMdiSubWindow*>(list->parentWidget());
    ASSERT_TRUE(sub);
    sub->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    if (frmCathPatients* still = frmCathPatients::existing()) EXPECT_FALSE(still->isLoading());
}

TEST_F(PatientWindows, TheFirstTickOpensTheList)
{
    w->Timer1_Timer();
    EXPECT_EQ(UiScript::dialogsRun().value(0), QStringLiteral("frmSplash"));
    EXPECT_TRUE(frmCathPatients::isLoaded());
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
}

TEST_F(PatientWindows, PersonalInfoShowsTheChosenRow)
{
    frmCathPatients* list = frmCathPatients::instance();
    list->show();
    struct Case { const char* id; const char* hosp; const char* room; };
    for (const Case c : {Case{"2026900001", "900001", "201"}, Case{"900101B", "900006", "ER/OPD"}}) {
        choose(list, QString::fromLatin1(c.id));
        QStringList shown;
        UiScript::queueDialog(QStringLiteral("frmInfo"), [&shown](QDialog* d) {
            auto* f = static_cast<frmInfo*>(d);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Patient Information"));
            shown << f->lblInfo[0]->text() << f->lblInfo[1]->text() << f->lblInfo[2]->text() << f->lblInfo[3]->text()
                  << f->lblPatient->text();
        });
        w->mnuInfo_Click();
        ASSERT_EQ(shown.size(), 5);
        EXPECT_EQ(shown[0], QString::fromLatin1(c.hosp));
        EXPECT_EQ(shown[1], QString::fromLatin1(c.id));
        EXPECT_EQ(shown[3], QString::fromLatin1(c.room));
        EXPECT_EQ(shown[4], list->MSHFlexList->TextMatrix(Selection.SelectedListRow, 3));
        // the admission date in the general date form
        EXPECT_EQ(shown[2], frmInfo::AdmissionDateText(list->MSHFlexList->TextMatrix(Selection.SelectedListRow, 4)));
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d [AP]M$)")).match(shown[2]).hasMatch())
            << shown[2].toStdString();
    }
}

// The box shows the row the list recorded, whatever another window wrote into the program's
// selection meanwhile.
TEST_F(PatientWindows, PersonalInfoShowsTheListsRowNotTheSharedSelection)
{
    frmCathPatients* list = frmCathPatients::instance();
    list->show();
    choose(list, QStringLiteral("900101B"));
    const int other = rowOf(list->MSHFlexList, QStringLiteral("2026900001"));
    ASSERT_GT(other, 0);
    Selection.SelectedListRow = Selection.SelectedGridRow = other;
    QString hospNum, idNum, name;
    UiScript::queueDialog(QStringLiteral("frmInfo"), [&](QDialog* d) {
        auto* f = static_cast<frmInfo*>(d);
        hospNum = f->lblInfo[0]->text();
        idNum = f->lblInfo[1]->text();
        name = f->lblPatient->text();
    });
    w->mnuInfo_Click();
    EXPECT_EQ(hospNum, QStringLiteral("900006"));
    EXPECT_EQ(idNum, QStringLiteral("900101B"));
    EXPECT_EQ(name, list->MSHFlexList->TextMatrix(list->RecordedRow, 3));
}

// The box shows the room of the recorded row's own stay: a click in the department's case list,
// which has the patient search component read another in-patient, gives the general list's box no
// other stay's room.
TEST_F(PatientWindows, PersonalInfoShowsTheRoomOfTheRecordedRowsOwnStay)
{
    setParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("0"));   // the general list is the station's
    frmSearch* general = frmSearch::instance();
    general->show();
    choose(general, QStringLiteral("2026900001"));   // room 201
    frmCathPatients* cases = frmCathPatients::instance();
    cases->show();
    choose(cases, QStringLiteral("2026900003"));   // room 305
    QString idNum, room;
    UiScript::queueDialog(QStringLiteral("frmInfo"), [&](QDialog* d) {
        auto* f = static_cast<frmInfo*>(d);
        idNum = f->lblInfo[1]->text();
        room = f->lblInfo[3]->text();
    });
    w->mnuInfo_Click();
    EXPECT_EQ(idNum, QStringLiteral("2026900001"));
    EXPECT_EQ(room, QStringLiteral("201"));
}

TEST_F(PatientWindows, NhiCensusChargingByTheNumberOfPackages)
{
    // two packages: the case list offers them
    Selection.SelectedIDNum = QStringLiteral("2026900001");
    Selection.SelectedHospNum = QStringLiteral("900001");
    w->mnuNHI_Click();
    ASSERT_TRUE(frmCathPatients::isLoaded());
    EXPECT_FALSE(frmCathPatients::existing()->pctMultiPackage->isHidden());
    EXPECT_TRUE(ReportLog::calls().isEmpty());

    // none
    Selection.SelectedIDNum = QStringLiteral("2026000004");
    w->mnuNHI_Click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("No cathlab case record for this patient."));
    EXPECT_EQ(LastShown().title, QStringLiteral("Notification"));

    // one (a revoked posting does not count): printed at once with its eight subreports
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCathLabLogBook (IDNum, HospNum, PackageID, RefNum, TransDate, "
                                  "UserID, RecordStatus) VALUES ('2026000003', '100002', 'PKG-RHC', 'CS000101', ?, 'CL001', 'X'), "
                                  "('2026000003', '100002', 'PKG-PTCA', 'CS000199', ?, 'CL001', 'R')"),
                   {Session.ServerDate, Session.ServerDate});
    Selection.SelectedIDNum = QStringLiteral("2026000003 ");
    Selection.SelectedHospNum = QStringLiteral("100002");
    UiScript::reset();
    w->mnuNHI_Click();
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const ReportCall& call = LastReportCall();
    EXPECT_EQ(call.fileName(), QStringLiteral("NHICensusCharging.rpt"));
    const QVariantList three{QStringLiteral("2026000003"), QStringLiteral("100002"), QString()};
    EXPECT_EQ(call.params, three);
    const QStringList names = {"AddtionalSupplies.rpt", "AddtionalSupplies.rpt - 02", "AddtionalSupplies.rpt - 01",
                               "NHICensussUBrEPORT.rpt", "AddtionalSupplies.rpt - 01 - 01", "AddtionalSupplies.rpt - 01 - 02",
                               "AddtionalSupplies.rpt - 01 - 03", "SubReturnedItems.rpt"};
    ASSERT_EQ(call.subreports.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(call.subreports[i].name, names[i]);
        const QVariantList two{QStringLiteral("2026000003"), QString()};
        EXPECT_EQ(call.subreports[i].params, i < 7 ? three : two);
    }
    EXPECT_EQ(call.caption, QStringLiteral("NHI Census Charging"));
    EXPECT_EQ(call.shown, ReportShown::Viewer);
    // the admission's one case: its package is on the form
    EXPECT_TRUE(call.text.contains(QStringLiteral("RIGHT HEART CATHETERIZATION PACKAGE"))) << call.text.toStdString();
}

TEST_F(PatientWindows, TheCensusFormTypeChoosesTheLayout)
{
    frmCensusFormat* f = frmCensusFormat::instance();
    f->setIDNo(QStringLiteral(" 2026900001 "));
    f->setHospNo(QStringLiteral("900001"));
    f->show();
    EXPECT_TRUE(f->optNew->isChecked());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Census Form Type"));
    f->cmdView->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Please select patient case to print."));
    EXPECT_TRUE(ReportLog::calls().isEmpty());

    f->setRefNo(QStringLiteral("0000102"));
    for (bool newForm : {true, false}) {
        ReportLog::clear();
        (newForm ? f->optNew : f->Option1)->setChecked(true);
        f->cmdView->click();
        ASSERT_EQ(ReportLog::calls().size(), 1);
        const ReportCall& call = LastReportCall();
        EXPECT_EQ(call.fileName(), frmCensusFormat::reportFile(newForm));
        EXPECT_TRUE(call.error.isEmpty()) << call.error.toStdString();
        const QVariantList three{QStringLiteral("2026900001"), QStringLiteral("900001"), QStringLiteral("0000102")};
        EXPECT_EQ(call.params, three);
        ASSERT_EQ(call.subreports.size(), 8);
        EXPECT_EQ(call.subreports[7].params, (QVariantList{QStringLiteral("2026900001"), QStringLiteral("0000102")}));
        EXPECT_EQ(call.shown, ReportShown::MedicationSheet);
        EXPECT_TRUE(call.text.contains(newForm ? QStringLiteral("SUMMARY OF CHARGES") : QStringLiteral("PACKAGE")))
            << call.text.toStdString();
        EXPECT_TRUE(f->isVisible()); // stays open for another layout
    }
    EXPECT_EQ(frmCensusFormat::reportFile(false), QStringLiteral("NHICensusCharging.rpt"));
}

TEST_F(PatientWindows, TheGeneralListPrintsThroughTheFormTypeWhenAsked)
{
    setParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("0"));
    for (const char* ask : {"1", "0"}) {
        setParameter(QStringLiteral("CLShowSelectCensusFormat"), QString::fromLatin1(ask));
        UiScript::reset();
        ReportLog::clear();
        frmSearch* list = frmSearch::instance(); // its load empties the selection
        Selection.SelectedIDNum = QStringLiteral("2026900001");
        Selection.SelectedHospNum = QStringLiteral("900001");
        list->ShowMultiPackageSelection();
        UiScript::queueDialog(QStringLiteral("frmCensusFormat"), [](QDialog* d) { static_cast<frmCensusFormat*>(d)->cmdView_Click(); });
        list->cmdSelect->click();
        ASSERT_EQ(ReportLog::calls().size(), 1) << ask;
        if (QLatin1String(ask) == QLatin1String("1")) {
            EXPECT_EQ(UiScript::dialogsRun().value(0), QStringLiteral("frmCensusFormat"));
            EXPECT_EQ(LastReportCall().fileName(), QStringLiteral("NHICensusCharging_New.rpt"));
        } else {
            EXPECT_FALSE(UiScript::dialogsRun().contains(QStringLiteral("frmCensusFormat")));
            EXPECT_EQ(LastReportCall().fileName(), QStringLiteral("NHICensusCharging.rpt"));
        }
    }
}

TEST_F(PatientWindows, F10InTheListsOpensTheControlPanel)
{
    MainWindowLinks::ShowControlPanel();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList(QStringLiteral("frmControlPanel")));
}

// The patient's ledger prints the patient the list handed to the workspace, with the stay as the
// workspace read it, until a list selects another; the workspace reading its patient again, or
// closing, is no new choice.
TEST_F(PatientWindows, TheLedgerPrintsTheWorkspacesPatientUntilTheListsSelectAnother)
{
    frmCathPatients* list = frmCathPatients::instance();
    list->show();
    choose(list, QStringLiteral("2026900001"));
    const SelectionState a = Selection;
    GridDriver::doubleClickRow(list->MSHFlexList, rowOf(list->MSHFlexList, QStringLiteral("2026900001")));
    ASSERT_TRUE(frmFinal::isLoaded());
    frmFinal* ws = frmFinal::existing();
    const auto listed = [](const SelectionState& s) {
        return QStringList{s.SelectedPatientName, s.SelectedPatientAddress, s.SelectedAccountNum, s.SelectedCompany,
                           s.SelectedIDNum.trimmed(), s.SelectedHospNum.trimmed(), s.SelectedAdmissionDate,
                           s.SelectedDischargeDate, s.SelectedRoom};
    };
    QStringList expected = listed(a);
    expected[6] = ws->Patient.AdmissionDate;
    expected[7] = ws->Patient.DischargeDate;
    EXPECT_NE(expected[6], listed(a)[6]); // the workspace's date form
    EXPECT_EQ(ledger(), expected);
    EXPECT_TRUE(Selection == a);

    choose(list, QStringLiteral("900101B"));
    const QStringList b = listed(Selection);
    EXPECT_EQ(ledger(), b);
    ws->Form_KeyDown(116); // F5
    QMetaObject::invokeMethod(ws->Timer1, "timeout");
    EXPECT_EQ(ws->Patient.IDNum, QStringLiteral("2026900001"));
    EXPECT_EQ(ledger(), b);
    ws->close();
    EXPECT_EQ(ledger(), b);
}

// A search after a patient was chosen makes its first row current without choosing it: the ledger
// is not printed with the chosen patient's name, address and dates beside the row's numbers (it
// printed CABRERA's details under ABELLERA's admission); once the row is chosen it prints that row's
// patient whole.
// PostgreSQL's rows may also come on a later turn, the keys gone elsewhere meanwhile: they are shown
// with no row current, and the menus still printed the patient chosen before.
TEST_F(PatientWindows, ASearchAfterAChoiceLeavesNoLedgerOfTwoPatients)
{
    frmCathPatients* list = frmCathPatients::instance();
    list->show();
    for (const bool later : {false, true}) {
        if (later && !TestDatabase::usingPostgres()) continue; // SQLite reads in the click
        SCOPED_TRACE(later ? "the rows on a later turn, the keys elsewhere" : "the rows in the click");
        for (QLineEdit* box : list->txtSearch) box->clear(); // every active case
        choose(list, QStringLiteral("2026900003")); // CABRERA
        ASSERT_TRUE(w->mnuLedger->isEnabled());
        list->txtSearch[0]->setFocus();
        list->txtSearch[0]->clear();
        QTest::keyClicks(list->txtSearch[0], QStringLiteral("ABELLERA"));
        // later: the server holds the rows until the keys went elsewhere
        TestDatabase::Workstation holder;
        if (later) {
            holder = TestDatabase::openAnother();
            holder->beginTrans();
            holder->execute(QStringLiteral("LOCK TABLE PATIENT_DATA..tbPatient IN ACCESS EXCLUSIVE MODE"));
        }
        const FirstAnswerWithin inTheClick(later ? 0 : 30000);
        QTest::keyClick(list->txtSearch[0], Qt::Key_Return);
        if (later) {
            ASSERT_TRUE(list->isLoading());
            list->Command2->setFocus();
            holder->rollbackTrans();
        }
        ASSERT_TRUE(ReadWhole(list));
        ASSERT_EQ(list->MSHFlexList->TextMatrix(1, 2), QStringLiteral("2026900001"));
        EXPECT_FALSE(w->mnuLedger->isEnabled());
        EXPECT_EQ(ledger(), QStringList());
        EXPECT_TRUE(Selection.SelectedPatientName.isEmpty()) << Selection.SelectedPatientName.toStdString();
    }

    clickRow(list->MSHFlexList, 1);
    ASSERT_TRUE(w->mnuLedger->isEnabled());
    const QStringList printed = ledger();
    ASSERT_EQ(printed.size(), 9);
    EXPECT_TRUE(printed[0].startsWith(QStringLiteral("ABELLERA"))) << printed[0].toStdString();
    EXPECT_EQ(printed[4], QStringLiteral("2026900001"));
    EXPECT_EQ(printed[5], QStringLiteral("900001"));
}

} // namespace
