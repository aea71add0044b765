// ShowReport and PrepareReport: the report job every printing window hands over, and how it is shown.
#include "support/CapturedWarnings.h"
#include "support/ListItems.h"
#include "support/ScopedEnv.h"
#include "support/TestDatabase.h"

#include "components/login/clsCurrentuser.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportHost.h"
#include "platform/report/ReportLog.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramFolder.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/frmReportMedicationsheet.h"
#include "shared/reports/frmReportViewer.h"
#include "shared/reports/modReports.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <sys/stat.h>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QCompleter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QAction>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// The order under [parameters] is the order in which a job's values are handed out: IDNum, Amount,
// Remarks. Section 2 places the subreport, whose query is bound to a parameter of its own, and
// section 6 is where a job's picture goes. Sections 3 to 5 let the tests see that nothing lands
// elsewhere and that printing goes on after the subreport.
const char* const kSlip = R"([report]
title = TEST SLIP

[parameters]
IDNum = text
Amount = number
Remarks = text

[data adm]
@bind IDNum
SELECT IDNum, HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?

[section 1]
<p>Adm {?IDNum} of {adm.HospNum}; amount {?Amount:#,##0.00}; remarks [{?Remarks}]</p>

[subreport Items]
[parameters]
RoomClass = text
[data items]
@bind RoomClass
SELECT RoomID FROM BUILD_FILE..tbCoRoom WHERE RoomClass = ? ORDER BY RoomID
[section 1]
@repeat items
<p>item {items.RoomID}</p>
[end subreport]

[section 2]
{#subreport Items}
[section 3]
<p>three</p>
[section 4]
<p>four</p>
[section 5]
<p>five</p>
[section 6]
<p>diagram</p>
)";

// Gives the tests a temporary folder with two report files, a hospital name and address in the
// session, and a documents folder inside the temporary one, so that printed files do not land in
// the user's own.
class ReportRoutinesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Reports")));
        // Saved under a spelling that slip() does not use, so the jobs that open it also show that
        // the letter case of a file name does not matter.
        write(QStringLiteral("Reports/Test_Slip.RPT"), QString::fromUtf8(kSlip));
        // Has one section only, which makes it the report without a section 6 in the picture test.
        write(QStringLiteral("Reports/Short.rpt"), QStringLiteral("[section 1]\n<p>short {@HospitalName}</p>"));
        Session.HospName = QStringLiteral("ST. BRIGID MEDICAL CENTER");
        Session.HospAddress = QStringLiteral("1450 Rizal Avenue, San Isidro City");
        // Only named here, not created. One test relies on the folder still being absent after a
        // cancelled print.
        m_docs = m_dir.filePath(QStringLiteral("Documents"));
        ReportOutput::setDocumentsFolder(m_docs);
    }
    void TearDown() override
    {
        // An empty name goes back to the account's own documents folder. The setting outlives the
        // test, and m_dir is deleted with the fixture.
        ReportOutput::setDocumentsFolder(QString());
        // The main window is a local of the test body and is already gone here, so the host must
        // let go of its area and status bar before the next test shows a report.
        ReportHost::attach(nullptr, nullptr);
        DbTest::TearDown();
    }
    void write(const QString& name, const QString& text)
    {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    // A main window whose area the viewers open in and whose status bar takes the notices.
    static QMdiArea* showMainWindow(QMainWindow& main)
    {
        // The main window owns the area, so the pointer returned is good only as long as the
        // caller's window lives.
        auto* area = new QMdiArea(&main);
        main.setCentralWidget(area);
        ReportHost::attach(area, main.statusBar());
        main.show();
        return area;
    }
    QString slip() const { return m_dir.filePath(QStringLiteral("Reports/test_slip.rpt")); } // spelled otherwise on disk
    // The slip opened in the general viewer of the main window's area, as the program shows it.
    frmReportViewer* slipInViewer(QMdiArea* area)
    {
        // The general viewer is modeless: the call returns with the window open, and the viewer
        // can then be looked up in the area.
        ShowReport({.file = slip(), .params = {QStringLiteral("2026000001")}, .view = ReportView::Viewer, .caption = QStringLiteral("Test Slip")});
        EXPECT_EQ(area->subWindowList().size(), 1);
        // EXPECT above does not stop the helper, so an empty list gives a null pointer here; the
        // callers assert on it before using the viewer.
        return area->subWindowList().isEmpty() ? nullptr : qobject_cast<frmReportViewer*>(ItemAt(area->subWindowList(), -1)->widget());
    }
    QString picture(const QString& name)
    {
        // QImage chooses the file format by the suffix of the name, so the name passed in must end
        // in one it can write, such as .png.
        QImage image(96, 48, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString file = m_dir.filePath(name);
        image.save(file);
        return file;
    }
    // What a printing window does: the whole job in one handler, failures as the common notice.
    bool callerPrints(const ReportJob& job)
    {
        // Stands in for a printing window's handler: true when ShowReport came back normally,
        // false when it threw and the notice was shown instead. Tests that expect the exception
        // itself call ShowReport directly.
        try {
            ShowReport(job);
            return true;
        } catch (const std::exception& e) {
            ShowErrorNotice(e);
            return false;
        }
    }
    QTemporaryDir m_dir;
    QString m_docs;
};

// Tells a field that was given no value from one whose value happens to be empty; the text of the
// report would look the same for both.
bool filled(const Report& r, int i) { return r.parameterFields()[i].hasCurrentValue(); }

TEST_F(ReportRoutinesTest, ElementIGoesToTheIthParameterField)
{
    // The amount is passed as text on purpose. The field is a number field, so "1234.5" becomes
    // the number 1234.5, and the format #,##0.00 prints it as 1,234.50.
    const QVariantList params{QStringLiteral("2026000001"), QStringLiteral("1234.5"), QStringLiteral("STAT")};
    const std::shared_ptr<Report> report = PrepareReport({.file = slip(), .params = params});
    ASSERT_TRUE(report);
    EXPECT_EQ(report->parameterFields()[0].currentValue(), QStringLiteral("2026000001"));
    EXPECT_EQ(report->parameterFields()[1].currentValue(), 1234.5);
    EXPECT_EQ(report->parameterFields()[2].currentValue(), QStringLiteral("STAT"));
    EXPECT_EQ(report->hospitalName(), Session.HospName);
    EXPECT_EQ(report->hospitalAddress(), Session.HospAddress);

    // The same job again, this time through to the printed text; above, only the prepared report
    // was looked at.
    ShowReport({.file = slip(), .params = params, .view = ReportView::DirectPrint, .caption = QStringLiteral("Test Slip")});
    const ReportCall& call = LastReportCall();
    // The record keeps both spellings: the name as the job gave it, and the path as the file is
    // named on disk.
    EXPECT_EQ(call.fileName(), QStringLiteral("test_slip.rpt"));
    EXPECT_TRUE(call.openedFile.endsWith(QStringLiteral("Reports/Test_Slip.RPT")));
    EXPECT_TRUE(call.text.contains(QStringLiteral("Adm 2026000001 of ")));
    EXPECT_TRUE(call.text.contains(QStringLiteral("amount 1,234.50; remarks [STAT]")));
    EXPECT_TRUE(call.text.contains(QStringLiteral("ST. BRIGID MEDICAL CENTER")));
    EXPECT_TRUE(call.text.contains(QStringLiteral("1450 Rizal Avenue, San Isidro City")));
}

TEST_F(ReportRoutinesTest, AFileNameIsOneOfTheProgramsReportFolder)
{
    // The program folder is global to the process, so the old one is kept and put back.
    // EXPECT_NO_THROW lets the test go on after a failure, so that line is still reached.
    const QString kept = ProgramFolder::path();
    ProgramFolder::setPath(m_dir.path());
    EXPECT_NO_THROW(ShowReport({.file = QStringLiteral("short.rpt"), .view = ReportView::DirectPrint}));
    // Worked out while the folder is still switched; after the old path is back, the same call
    // would name a file elsewhere.
    const QString expectedPath = ReportFilePath(QStringLiteral("short.rpt"));
    ProgramFolder::setPath(kept);
    const ReportCall& call = LastReportCall();
    EXPECT_EQ(call.file, expectedPath);
    // Compared as files and not as text, because the name asked for and the name on disk differ in
    // letter case.
    EXPECT_EQ(QFileInfo(call.openedFile), QFileInfo(m_dir.filePath(QStringLiteral("Reports/Short.rpt"))));
    EXPECT_EQ(call.shown, ReportShown::Printed);
}

TEST_F(ReportRoutinesTest, FewerMoreOrNoParameterValues)
{
    struct Case { QVariantList params; bool f0, f1, f2; const char* shows; };
    // Values are matched by position. With one value, Amount and Remarks stay unset and print as
    // nothing; with five, the last two have no field and are dropped without an error. With none,
    // the query finds no stay either, so number and hospital number are both blank and the line
    // reads "Adm of ; amount ; remarks []".
    const Case cases[] = {
        {{QStringLiteral("2026000001")}, true, false, false, "amount ; remarks []"},
        {{QStringLiteral("2026000001"), 5, QStringLiteral("A"), QStringLiteral("extra"), 9}, true, true, true, "amount 5.00; remarks [A]"},
        {{}, false, false, false, "Adm of ; amount ; remarks []"},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<Report> report = PrepareReport({.file = slip(), .params = c.params});
        ASSERT_TRUE(report);
        EXPECT_EQ(filled(*report, 0), c.f0);
        EXPECT_EQ(filled(*report, 1), c.f1);
        EXPECT_EQ(filled(*report, 2), c.f2);
        ShowReport({.file = slip(), .params = c.params, .view = ReportView::DirectPrint});
        EXPECT_TRUE(LastReportCall().text.contains(QString::fromUtf8(c.shows))) << c.shows;
        // The record keeps the list as the job gave it, surplus values included, not just those
        // that found a field.
        EXPECT_EQ(LastReportCall().params, c.params);
    }
}

TEST_F(ReportRoutinesTest, TablesLogOnWithTheLogInsServerAndSubreportsOnlyWhenNamed)
{
    const std::shared_ptr<Report> report = PrepareReport({.file = slip(), .params = {QStringLiteral("2026000001")}});
    // The report's own table is logged on as part of preparing it, with connection, server,
    // database and user taken from the session's current user.
    const ReportTable& t = report->tables()[0];
    EXPECT_TRUE(t.loggedOn());
    EXPECT_EQ(t.connection(), Session.CurrentUser->sqlConnection());
    EXPECT_EQ(t.logOnInfo().server, Session.CurrentUser->servername());
    EXPECT_EQ(t.logOnInfo().database, Session.CurrentUser->Database());
    EXPECT_EQ(t.logOnInfo().user, Session.CurrentUser->UserID());
    // Preparing leaves a subreport alone unless the job names it, so its table is not logged on
    // yet.
    EXPECT_FALSE(report->openSubreport(QStringLiteral("Items")).tables()[0].loggedOn());

    // A subreport's values go by position as well: "H" fills RoomClass, and the second value finds
    // no field and is dropped, as in the main report.
    const ReportJob job{.file = slip(),
                        .params = {QStringLiteral("2026000001")},
                        .subreports = {{QStringLiteral("Items"), {QStringLiteral("H"), QStringLiteral("ignored")}}},
                        .view = ReportView::DirectPrint};
    // Prepared separately so that the subreport can be looked into; ShowReport below takes the
    // job, not this report, and readies it anew.
    const std::shared_ptr<Report> readied = PrepareReport(job);
    Report& items = readied->openSubreport(QStringLiteral("Items"));
    EXPECT_TRUE(items.tables()[0].loggedOn());
    EXPECT_EQ(items.parameterFields()[0].currentValue(), QStringLiteral("H"));
    ShowReport(job);
    const ReportCall& call = LastReportCall();
    ASSERT_EQ(call.subreports.size(), 1);
    EXPECT_EQ(call.subreports[0].name, QStringLiteral("Items"));
    EXPECT_EQ(call.subreports[0].params, QVariantList({QStringLiteral("H"), QStringLiteral("ignored")}));
    for (const char* room : {"item 215", "item 216", "item 315", "item 316"})
        EXPECT_TRUE(call.text.contains(QString::fromLatin1(room))) << room;
    // A room outside the class asked for. If RoomClass were not bound to "H", the query would not
    // leave it out.
    EXPECT_FALSE(call.text.contains(QStringLiteral("item 214")));
}

TEST_F(ReportRoutinesTest, ASubreportNobodyReadiedReadsOverItsReportsLogOnWithEmptyFields)
{
    // RoomClass has no value, so the subreport's query matches no room and prints no item. That is
    // not an error: "three" from the section after it must still appear.
    ShowReport({.file = slip(), .params = {QStringLiteral("2026000001")}, .view = ReportView::DirectPrint});
    EXPECT_TRUE(LastReportCall().subreports.isEmpty());
    EXPECT_FALSE(LastReportCall().text.contains(QStringLiteral("item ")));
    EXPECT_TRUE(LastReportCall().text.contains(QStringLiteral("three")));
}

TEST_F(ReportRoutinesTest, AnUnknownSubreportReachesTheCaller)
{
    // The subreports are readied before the report is shown, so the outcome must be the same for
    // the three ways of showing it.
    for (ReportView view : {ReportView::DirectPrint, ReportView::Viewer, ReportView::ModalViewer}) {
        try {
            ShowReport({.file = slip(), .subreports = {{QStringLiteral("NoSuchPart"), {}}}, .view = view});
            FAIL() << "an unknown subreport was readied";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("no subreport \"NoSuchPart\""))) << e.what();
        }
        // The job is recorded even though it failed, with the error and the subreport that was
        // asked for, but as not shown.
        const ReportCall& call = LastReportCall();
        EXPECT_EQ(call.shown, ReportShown::NotShown);
        EXPECT_FALSE(call.error.isEmpty());
        ASSERT_EQ(call.subreports.size(), 1);
        EXPECT_EQ(call.subreports[0].name, QStringLiteral("NoSuchPart"));
    }
    // The modal viewer would have been listed here, so the failure came before the window opened.
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
}

TEST_F(ReportRoutinesTest, APictureGoesIntoSectionSixOfItsOwnReportOnly)
{
    const std::shared_ptr<Report> report = PrepareReport({.file = slip(), .picture = picture(QStringLiteral("heart.png"))});
    // A reference into the report: it stays good because the shared pointer above lives to the end
    // of the test.
    ReportSection& six = report->section(6);
    ASSERT_EQ(six.pictures.size(), 1);
    EXPECT_EQ(six.pictures[0].left, 500);
    EXPECT_EQ(six.pictures[0].top, 0);
    // The section grows to hold the picture and leaves 500 below it; a picture 1000 high, for
    // example, makes the section 1500 high.
    EXPECT_EQ(six.height, six.pictures[0].height + 500);
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(report->section(n).pictures.isEmpty());
    EXPECT_TRUE(LastReportCall().picture.endsWith(QStringLiteral("heart.png")));
    // the next report has none
    EXPECT_TRUE(PrepareReport({.file = slip()})->section(6).pictures.isEmpty());
    // Preparing the second report has replaced the record, so this is about the job without a
    // picture.
    EXPECT_TRUE(LastReportCall().picture.isEmpty());
}

TEST_F(ReportRoutinesTest, ABlankPicturePathIsNotPlaced)
{
    // A path of blanks counts as no picture. It must not be tried as a file name, which would fail
    // like the missing file in the next test.
    const std::shared_ptr<Report> report = PrepareReport({.file = slip(), .picture = QStringLiteral("   ")});
    EXPECT_TRUE(report->section(6).pictures.isEmpty());
    EXPECT_TRUE(LastReportCall().picture.isEmpty());
    EXPECT_TRUE(LastReportCall().error.isEmpty());
}

TEST_F(ReportRoutinesTest, APictureThatCannotBePlacedReachesTheCaller)
{
    struct Case { QString path; QString report; };
    // Two different causes: a file that does not exist, and a good picture for a report that has
    // no sixth section to take it. The second needs a real image, or it would fail for the first
    // reason.
    const Case cases[] = {
        {m_dir.filePath(QStringLiteral("missing.png")), slip()},                           // unreadable
        {picture(QStringLiteral("ok.png")), m_dir.filePath(QStringLiteral("Reports/SHORT.RPT"))}, // no section 6
    };
    for (const Case& c : cases) {
        // Clears the boxes recorded in the round before, so that exactly one notice is counted for
        // each case.
        UiScript::reset();
        EXPECT_FALSE(callerPrints({.file = c.report, .view = ReportView::Viewer, .picture = c.path}));
        ASSERT_EQ(UiScript::shown().size(), 1);
        EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
        EXPECT_TRUE(UiScript::lastText().endsWith(QStringLiteral("\r\n\r\nPlease notify your IT department.")));
        EXPECT_FALSE(LastReportCall().error.isEmpty());
        EXPECT_EQ(LastReportCall().shown, ReportShown::NotShown);
    }
}

TEST_F(ReportRoutinesTest, AMissingReportFileIsTheCallersErrorNotice)
{
    EXPECT_FALSE(callerPrints({.file = m_dir.filePath(QStringLiteral("Reports/Audit_report.RPT")), .view = ReportView::ModalViewer}));
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_TRUE(UiScript::lastText().contains(QStringLiteral("Audit_report.RPT\" was not found"))) << UiScript::lastText().toStdString();
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    // Nothing was opened, unlike in the next test, where the file is found and the job stops
    // later. The record thus shows how far a job got.
    EXPECT_TRUE(LastReportCall().openedFile.isEmpty());
}

TEST_F(ReportRoutinesTest, AValueThatDoesNotFitIsTheCallersErrorNotice)
{
    // The third value is missing as well, but that alone is allowed; it is the word "twelve" in a
    // number field that stops the job.
    EXPECT_FALSE(callerPrints({.file = slip(), .params = {QStringLiteral("2026000001"), QStringLiteral("twelve")}, .view = ReportView::DirectPrint}));
    EXPECT_TRUE(UiScript::lastText().startsWith(
        QStringLiteral("The value \"twelve\" does not fit the number parameter field \"Amount\".")));
    EXPECT_FALSE(LastReportCall().openedFile.isEmpty()); // opened, then stopped at the value
    EXPECT_EQ(LastReportCall().shown, ReportShown::NotShown);
}

TEST_F(ReportRoutinesTest, DirectPrintShowsNoWindowWhateverTheOtherOptions)
{
    // Caption and group tree concern a window, and this view has none; giving them must neither
    // open one nor fail.
    ShowReport({.file = slip(), .params = {QStringLiteral("2026000001")}, .view = ReportView::DirectPrint,
                .caption = QStringLiteral("ignored"), .groupTree = true});
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    const ReportCall& call = LastReportCall();
    EXPECT_EQ(call.shown, ReportShown::Printed);
    // Without a printer the output becomes a file in the documents folder. Its path is kept in the
    // record and also told to the user in the notice.
    EXPECT_TRUE(call.printedTo.startsWith(m_docs)) << call.printedTo.toStdString();
    EXPECT_TRUE(QFileInfo::exists(call.printedTo));
    EXPECT_TRUE(ReportHost::lastNotice().contains(QDir::toNativeSeparators(call.printedTo)));
}

TEST_F(ReportRoutinesTest, APrinterFailureReachesTheCaller)
{
    // An ordinary file is put where the documents path needs a folder. No folder can be made below
    // a file, so the print fails whatever rights the test runs with.
    QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ReportOutput::setDocumentsFolder(m_dir.filePath(QStringLiteral("blocker/Documents")));
    EXPECT_FALSE(callerPrints({.file = slip(), .params = {QStringLiteral("2026000001")}, .view = ReportView::DirectPrint}));
    EXPECT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(LastReportCall().shown, ReportShown::NotShown);
}

TEST_F(ReportRoutinesTest, TheModalViewerIsTheMedicationSheet)
{
    // Set inside the dialog's handler and checked afterwards: if the window did not come up, the
    // checks in the handler would not run and the test would otherwise pass.
    bool checked = false;
    // Queued before ShowReport, because the modal viewer holds that call until the window closes;
    // the checks can only run from inside.
    UiScript::queueDialog(QStringLiteral("frmReportMedicationsheet"), [&](QDialog* d) {
        auto* w = static_cast<frmReportMedicationsheet*>(d);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Print Registration Form"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->CRViewer1->reportSource());
        EXPECT_TRUE(w->CRViewer1->groupTree->isVisible());
        EXPECT_TRUE(w->CRViewer1->enableGroupTree());
        EXPECT_TRUE(w->CRViewer1->enableExportButton());
        EXPECT_EQ(w->CRViewer1->zoomPercent(), 100);
        EXPECT_GE(w->CRViewer1->pageCount(), 1);
        EXPECT_TRUE(w->CRViewer1->text().contains(QStringLiteral("remarks [R]")));
        // The job is already recorded as shown while the window is still open, not only once it
        // has been closed.
        EXPECT_EQ(LastReportCall().shown, ReportShown::MedicationSheet);
        checked = true;
        // Ends the modal window; ShowReport returns only after this.
        w->close();
    });
    ShowReport({.file = slip(), .params = {QStringLiteral("2026000001"), 1, QStringLiteral("R")}, .view = ReportView::ModalViewer,
                .caption = QStringLiteral("Print Registration Form"), .groupTree = true});
    EXPECT_TRUE(checked);
    EXPECT_EQ(UiScript::dialogsRun(), QStringList(QStringLiteral("frmReportMedicationsheet")));
    const ReportCall& call = LastReportCall();
    EXPECT_EQ(call.caption, QStringLiteral("Print Registration Form"));
    EXPECT_TRUE(call.showGroupTree);
}

TEST_F(ReportRoutinesTest, TwoGeneralViewersStaySideBySideInTheMainWindow)
{
    QMainWindow main;
    QMdiArea* area = showMainWindow(main);

    // "FIRST" is no admission number, so the query finds nothing, but the parameter itself still
    // prints. That makes this viewer's text easy to tell from the other's.
    ShowReport({.file = slip(), .params = {QStringLiteral("FIRST")}, .view = ReportView::Viewer, .caption = QStringLiteral("First")});
    ShowReport({.file = m_dir.filePath(QStringLiteral("Reports/short.RPT")), .view = ReportView::Viewer,
                .caption = QStringLiteral("Second"), .groupTree = true});
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty()); // modeless: nothing waited for them

    const QList<QMdiSubWindow*> subs = area->subWindowList();
    ASSERT_EQ(subs.size(), 2);
    auto* v1 = qobject_cast<frmReportViewer*>(subs[0]->widget());
    auto* v2 = qobject_cast<frmReportViewer*>(subs[1]->widget());
    ASSERT_TRUE(v1 && v2);
    EXPECT_NE(v1, v2);
    EXPECT_EQ(v1->windowTitle(), QStringLiteral("First"));
    EXPECT_EQ(v2->windowTitle(), QStringLiteral("Second"));
    EXPECT_TRUE(subs[1]->isMaximized());
    // A pointer of its own to the second report, to be compared again once the first viewer has
    // been closed and deleted.
    const std::shared_ptr<Report> second = v2->CRViewer1->reportSource();
    ASSERT_TRUE(v1->CRViewer1->reportSource() && second);
    EXPECT_NE(v1->CRViewer1->reportSource(), second);
    EXPECT_TRUE(v1->CRViewer1->text().contains(QStringLiteral("Adm FIRST of")));
    EXPECT_FALSE(v1->CRViewer1->groupTree->isVisible());
    // Asks whether the tree would show if its viewer does, so the answer does not depend on the
    // state of the windows around it.
    EXPECT_TRUE(v2->CRViewer1->groupTree->isVisibleTo(v2));
    EXPECT_EQ(v1->CRViewer1->zoomPercent(), 100);

    // closing the first leaves the second showing its own report
    subs[0]->close();
    // A closed viewer is deleted through a deferred delete event, which needs an event loop to be
    // carried out. None is running here, so the events are sent by hand; before that the area may
    // still list the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(v2->CRViewer1->reportSource(), second);
    EXPECT_TRUE(v2->CRViewer1->text().contains(QStringLiteral("short ST. BRIGID MEDICAL CENTER")));

    v2->close(); // closed from inside: its frame goes too
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

TEST_F(ReportRoutinesTest, WithoutAMainWindowTheViewerIsAWindowOfItsOwn)
{
    ShowReport({.file = slip(), .view = ReportView::Viewer, .caption = QStringLiteral("Alone")});
    frmReportViewer* viewer = nullptr;
    // ShowReport hands back no window, so the viewer has to be found by its caption among the
    // top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmReportViewer*>(w); v && v->windowTitle() == QLatin1String("Alone")) viewer = v;
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    // Nothing else owns this window. Left open, it would still be among the top-level widgets when
    // the next test runs.
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ReportRoutinesTest, AJobWithoutAReportFileIsAnError)
{
    // The check for a file comes first for each of the views: the error is thrown before any
    // window opens.
    for (ReportView view : {ReportView::DirectPrint, ReportView::Viewer, ReportView::ModalViewer})
        EXPECT_THROW(ShowReport({.view = view}), ReportError);
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
}

TEST_F(ReportRoutinesTest, AViewerWindowAskedToPrintGoesThroughThePrinterDialog)
{
    const std::shared_ptr<Report> report = PrepareReport({.file = slip(), .params = {QStringLiteral("2026000001")}});
    // Built by hand and not through ShowReport, so report and print flag have to be set before
    // Form_Load, which acts on them.
    frmReportViewer viewer;
    viewer.setReport(report);
    viewer.setDirectPrint(true);
    viewer.Form_Load();
    // the report still asks for the printer: the dialog comes, and cancelled, nothing is printed
    EXPECT_EQ(UiScript::dialogsRun(), QStringList(QStringLiteral("QPrintDialog")));
    EXPECT_FALSE(QDir(m_docs).exists());
    // once a direct print has switched the question off, the viewer prints at once
    report->promptForPrinter = false;
    // printReport gives back the path it wrote to, so the beginning of the path shows both that it
    // printed and where.
    EXPECT_TRUE(viewer.CRViewer1->printReport().startsWith(m_docs));
}

TEST_F(ReportRoutinesTest, TheGeneralViewersPrintWithoutAPrinterGoesToTheDocumentsFolderAndSaysWhere)
{
    QMainWindow main;
    QMdiArea* area = showMainWindow(main);
    frmReportViewer* viewer = slipInViewer(area);
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->CRViewer1->enableExportButton()); // the same export as the medication sheet

    QString offered;
    UiScript::queueDialog(QStringLiteral("QPrintDialog"), [&offered](QDialog* d) {
        // Read while the dialog is open, since the printer is reached through it; the name offered
        // is the one the user would see and could accept.
        offered = static_cast<QPrintDialog*>(d)->printer()->outputFileName();
        d->accept();
    });
    viewer->CRViewer1->actPrint->trigger();
    // A print that went well is told in the status bar and not in a message box.
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
    EXPECT_TRUE(offered.startsWith(m_docs)) << offered.toStdString();
    const QStringList pdfs = QDir(m_docs).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(pdfs[0].startsWith(QStringLiteral("Test_Slip_"))) << pdfs[0].toStdString(); // the file, not the title
    const QString where = QDir::toNativeSeparators(QDir(m_docs).filePath(pdfs[0]));
    // The notice is a label in the status bar, found by its object name; renaming the label means
    // changing it here too.
    auto* notice = main.statusBar()->findChild<QLabel*>(QStringLiteral("ReportNotice"));
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->text().contains(where)) << notice->text().toStdString();
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The print dialog's output file box completes names without reading the files it lists: a file with
// no extension is typed by its name alone, never by what it holds. (Typed under /proc/, the box read
// a file that never ends and the program hung; a database file listed so would lose its locks.)
TEST_F(ReportRoutinesTest, ThePrintDialogsFileBoxCompletesNamesWithoutReadingTheFiles)
{
    QMainWindow main;
    QMdiArea* area = showMainWindow(main);
    frmReportViewer* viewer = slipInViewer(area);
    ASSERT_TRUE(viewer);
    QTemporaryDir folder;
    // The name has no extension while the content is that of a PDF, so only a look into the file
    // could type it as PDF.
    QFile pdfWithoutName(folder.filePath(QStringLiteral("slip")));
    ASSERT_TRUE(pdfWithoutName.open(QIODevice::WriteOnly));
    pdfWithoutName.write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n");
    pdfWithoutName.close();
    QStringList types;
    // Counts the file completers found. Without the count the test would pass when the dialog has
    // none, as the loop over the types would have nothing to check.
    int models = 0;
    UiScript::queueDialog(QStringLiteral("QPrintDialog"), [&](QDialog* d) {
        for (QCompleter* completer : d->findChildren<QCompleter*>())
            if (auto* files = qobject_cast<QFileSystemModel*>(completer->model())) {
                ++models;
                // Asks the model's own icon provider, the part that types a file for the list. An
                // answer that mentions PDF would mean the content had been read.
                types << files->iconProvider()->type(QFileInfo(pdfWithoutName.fileName()));
            }
        d->reject();
    });
    viewer->CRViewer1->actPrint->trigger();
    EXPECT_GE(models, 1);
    for (const QString& type : types) EXPECT_FALSE(type.contains(QStringLiteral("PDF"), Qt::CaseInsensitive)) << type.toStdString();
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The print dialog's output file typed as the program's own database file, or one of its journals:
// refused in words before the dialog's own check of the file, nothing written, and the locks SQLite
// holds on the file kept (a file this process opens and closes drops them). The slip's PDF was written
// over the database, and every later save was told as saved into a file that was no longer a database.
TEST_F(ReportRoutinesTest, AReportIsNeverPrintedOverTheProgramsDatabaseFile)
{
    if (conn().engine() != Engine::SQLite) GTEST_SKIP() << "a server's database is no file of this program";
    const QString database = conn().settings().sqlitePath;
    ASSERT_TRUE(QFileInfo::exists(database));
    // Opens and closes the database file, which by the POSIX rules drops the locks this process
    // holds on it. It may therefore be called only after the last count of the locks.
    const auto head = [&] {
        QFile f(database);
        return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray(); // read once the locks are looked at
    };
    // the POSIX locks this process holds on the file, as the kernel lists them
    const auto locksHeld = [&] {
        // "struct" is needed here because stat is also the name of the function called on the next
        // line.
        struct stat st {};
        // -1 means that the locks cannot be told, for example where there is no /proc/locks. Both
        // counts are then -1 and compare equal, so the rest of the test still has its say.
        if (::stat(QFile::encodeName(database).constData(), &st) != 0) return -1;
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly)) return -1;
        // The kernel writes the file as major:minor:inode followed by a blank. With the colon and
        // the blank around it, inode 12 does not match 112 or 123; the process number is fenced by
        // blanks for the same reason.
        const QByteArray inode = ":" + QByteArray::number(qulonglong(st.st_ino)) + " ";
        const QByteArray pid = " " + QByteArray::number(QCoreApplication::applicationPid()) + " ";
        int n = 0;
        for (const QByteArray& line : locks.readAll().split('\n'))
            if (line.contains("POSIX") && line.contains(inode) && line.contains(pid)) ++n;
        return n;
    };
    conn().query(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient")); // the connection reading
    // The number to compare with at the end: the prints tried below must leave the count as it is.
    const int held = locksHeld();
    QMainWindow main;
    QMdiArea* area = showMainWindow(main);
    frmReportViewer* viewer = slipInViewer(area);
    ASSERT_TRUE(viewer);
    // The second name is the one SQLite gives its rollback journal. It need not exist at this
    // moment to be refused.
    for (const QString& target : {database, database + QStringLiteral("-journal")}) {
        SCOPED_TRACE(target.toStdString());
        UiScript::reset();
        bool refused = false;
        UiScript::queueDialog(QStringLiteral("QPrintDialog"), [&](QDialog* d) {
            // "filename" is the object name Qt gives the box inside its own dialog, not a name set
            // by the program.
            auto* box = d->findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_TRUE(box);
            static_cast<QPrintDialog*>(d)->printer()->setOutputFormat(QPrinter::PdfFormat); // printing to a file
            box->setEnabled(true);
            box->setText(target);
            QDialogButtonBox* buttons = d->findChild<QDialogButtonBox*>();
            ASSERT_TRUE(buttons);
            // Clicked, not accepted by a direct call, so that the entry runs through the same
            // checks as a user's click.
            buttons->button(QDialogButtonBox::Ok)->click(); // the dialog's own Print button
            // Two things have to hold at once: the dialog is still open, and the refusal was told
            // in words. Both are read before the dialog is rejected below, which would hide it.
            refused = d->isVisible() && UiScript::lastText().contains(QStringLiteral("it is the program's database. Nothing was written."));
            d->reject();
        });
        viewer->CRViewer1->actPrint->trigger();
        EXPECT_TRUE(refused) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    }
    // Has to stay ahead of the check of the file's first bytes, since reading them opens and
    // closes the file and so drops the locks.
    EXPECT_EQ(locksHeld(), held);
    EXPECT_TRUE(head().startsWith("SQLite format 3"));
    // Read through the open connection, which shows that the program can still work with its data
    // and not just that the header survived.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient")), 0);
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Qt's own warnings (the printer dialog's refusal of a file name) are no MsgBox of the program: any
// such box that comes up while `act` runs is read and closed.
QStringList QtWarningsDuring(const std::function<void()>& act)
{
    // A message box run modally holds `act` until it is closed, so the texts cannot be read after
    // the call. The timer goes on firing in the box's own event loop, reads the text and closes
    // the box, which lets `act` return. Several boxes in a row are caught one by one.
    QStringList seen;
    // Declared after the list it writes to, so it is destroyed first and cannot fire into a list
    // that is gone.
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen << box->text();
            box->reject();
        }
    });
    watch.start();
    act();
    return seen;
}

// A new account has no documents folder: the printer dialog offers its file in one made for it,
// and the dialog's own OK, which refuses a file in a folder that does not exist, takes it.
TEST_F(ReportRoutinesTest, PrintWithoutAPrinterOnAnAccountWithoutADocumentsFolder)
{
    // Must run before HOME is changed: Qt works out the folder of the user's settings once and
    // keeps it.
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName(); // Qt's own settings stay where they were
    QTemporaryDir home;
    const ScopedEnv homeVariable("HOME", QFile::encodeName(home.path()));
    // Qt looks in the configuration folder for a list of the user's folders. This one is empty, so
    // the documents folder falls back to "Documents" below the new HOME, as asserted further down.
    const ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    ReportOutput::setDocumentsFolder(QString()); // the account's own
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_EQ(documents, home.filePath(QStringLiteral("Documents")));
    ASSERT_FALSE(QFileInfo::exists(documents));

    QMainWindow main;
    QMdiArea* area = showMainWindow(main);
    frmReportViewer* viewer = slipInViewer(area);
    ASSERT_TRUE(viewer);
    QStringList refusals;
    bool offeredThere = false;
    UiScript::queueDialog(QStringLiteral("QPrintDialog"), [&](QDialog* d) {
        offeredThere = static_cast<QPrintDialog*>(d)->printer()->outputFileName().startsWith(documents + QLatin1Char('/'));
        // Direct children only, to get the dialog's own row of buttons and not one belonging to a
        // widget inside it.
        auto* buttons = d->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(buttons);
        // The click closes the dialog if Qt accepts the file name. If it refuses, its warning box
        // is read and closed, and the text ends up in the failure message.
        refusals = QtWarningsDuring([buttons] { buttons->button(QDialogButtonBox::Ok)->click(); });
    });
    viewer->CRViewer1->actPrint->trigger();
    EXPECT_TRUE(offeredThere);
    EXPECT_TRUE(refusals.isEmpty()) << refusals.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
    const QStringList pdfs = QDir(documents).entryList({QStringLiteral("Test_Slip_*.pdf")});
    ASSERT_EQ(pdfs.size(), 1);
    auto* notice = main.statusBar()->findChild<QLabel*>(QStringLiteral("ReportNotice"));
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->text().contains(QDir::toNativeSeparators(QDir(documents).filePath(pdfs[0])))) << notice->text().toStdString();

    // the export offers the same folder; a printer dialog left without printing leaves no folder made for it
    QString exportFolder;
    UiScript::queueDialog(QStringLiteral("QFileDialog"), [&exportFolder](QDialog* d) { exportFolder = static_cast<QFileDialog*>(d)->directory().path(); });
    viewer->CRViewer1->actExport->trigger();
    EXPECT_EQ(exportFolder, documents);
    // The print above has created the folder. It is removed again so that the next dialog meets
    // the same new account as the first one did.
    ASSERT_TRUE(QDir(documents).removeRecursively());
    UiScript::queueDialog(QStringLiteral("QPrintDialog"), [](QDialog* d) { d->reject(); });
    viewer->CRViewer1->actPrint->trigger();
    EXPECT_FALSE(QFileInfo::exists(documents));
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program keeps no file beyond its settings: Qt's file dialog remembers what it showed in a
// settings file of its own, which must not land in the user's configuration folder. Nor does the
// export print a warning (its dialog's pictures were empty without a desktop icon theme).
TEST_F(ReportRoutinesTest, TheExportDialogLeavesNothingInTheUsersConfiguration)
{
    const QFileInfo qtState(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("QtProject.conf")));
    // State and time are taken before the dialog opens. The user may already have such a file, so
    // the test asks for no change and not for its absence.
    const bool existed = qtState.exists();
    const QDateTime written = qtState.lastModified();
    QMainWindow main;
    QMdiArea* area = showMainWindow(main);
    frmReportViewer* viewer = slipInViewer(area);
    ASSERT_TRUE(viewer);
    const QString pdf = m_dir.filePath(QStringLiteral("slip.pdf"));
    UiScript::queueDialog(QStringLiteral("QFileDialog"), [pdf](QDialog* d) {
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setText(pdf);
        // Return in the name box confirms the dialog as a user would, and the export then writes
        // to the path typed.
        QTest::keyClick(name, Qt::Key_Return);
    });
    QStringList warnings;
    {
        // The inner block keeps the capture to the export alone, and the lines are copied out
        // before the object goes.
        const CapturedWarnings captured;
        viewer->CRViewer1->actExport->trigger();
        warnings = captured.lines();
    }
    // the test platform's own word on every window it shows is not the program's
    warnings.removeIf([](const QString& line) { return line.startsWith(QLatin1String("This plugin does not support")); });
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    // A new object, because QFileInfo remembers what it has read about a file and the old one
    // could answer with the state from before.
    const QFileInfo after(qtState.filePath());
    EXPECT_EQ(after.exists(), existed) << qtState.filePath().toStdString();
    if (existed) EXPECT_EQ(after.lastModified(), written);
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The viewers by keys: they open with the focus on the pages; Ctrl+P prints and Ctrl+E exports (in
// the viewer in front only, when several are open), and both buttons are Tab stops that Space
// presses; each viewer closes on Escape (Ctrl+F4 is the main window's: the window keys' tests).
TEST_F(ReportRoutinesTest, TheViewersPrintExportAndCloseByKeys)
{
    const auto focus = [] { return QApplication::focusWidget(); };
    // Also false when no widget has the focus, so a lost focus fails the check and is not followed
    // as a null pointer.
    const auto inPages = [&](frmReportViewer* v) { return focus() && v->CRViewer1->preview->isAncestorOf(focus()); };
    QMainWindow main;
    QMdiArea* area = showMainWindow(main);
    main.resize(1200, 800); // room for the whole toolbar
    // in front, as after each dialog a viewer opens (the test platform does not give it back)
    const auto forward = [&main] {
        main.activateWindow();
        return QTest::qWaitForWindowActive(&main);
    };
    ASSERT_TRUE(forward());
    frmReportViewer* viewers[2] = {};
    // Taken by reference, so the loop fills the array. The second viewer ends up in front, and
    // each one must have the focus on its pages right after opening.
    for (frmReportViewer*& v : viewers) {
        ShowReport({.file = slip(), .params = {QStringLiteral("2026000001")}, .view = ReportView::Viewer, .caption = QStringLiteral("Slip")});
        v = qobject_cast<frmReportViewer*>(ItemAt(area->subWindowList(), -1)->widget());
        ASSERT_TRUE(v);
        EXPECT_TRUE(inPages(v));
    }
    // A QPointer turns null when its widget is deleted. The checks after Escape can thus tell a
    // deleted viewer from one that is merely hidden.
    QPointer<frmReportViewer> first = viewers[0], second = viewers[1];

    // The handler does nothing, as only the fact that the dialog came up matters here; it is read
    // from dialogsRun below.
    UiScript::queueDialog(QStringLiteral("QPrintDialog"), [](QDialog*) {});
    QTest::keyClick(focus(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(forward());
    ASSERT_TRUE(inPages(second));
    UiScript::queueDialog(QStringLiteral("QFileDialog"), [](QDialog*) {});
    QTest::keyClick(focus(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(forward());
    // Two viewers with the same shortcuts are open. Exactly one dialog per key shows that neither
    // did both answer nor did the two shortcuts block each other.
    EXPECT_EQ(UiScript::dialogsRun(), QStringList({"QPrintDialog", "QFileDialog"}));

    // Tab walks on from the pages to the toolbar's buttons, Print and Export among them.
    ReportViewer* viewer = second->CRViewer1;
    QWidget* buttons[] = {viewer->toolbar->widgetForAction(viewer->actPrint), viewer->toolbar->widgetForAction(viewer->actExport)};
    QList<QWidget*> stops;
    // Ends as soon as Export has the focus. The limit of 20 keeps the loop finite should Tab go
    // round without ever reaching that button.
    for (int i = 0; i < 20 && !stops.contains(buttons[1]); ++i) {
        QTest::keyClick(focus(), Qt::Key_Tab);
        stops << focus();
    }
    // Print was passed on the way to Export, so it is a Tab stop too.
    EXPECT_TRUE(stops.contains(buttons[0]));
    ASSERT_EQ(focus(), buttons[1]);
    UiScript::queueDialog(QStringLiteral("QFileDialog"), [](QDialog*) {});
    QTest::keyClick(focus(), Qt::Key_Space);
    ASSERT_TRUE(forward());
    EXPECT_EQ(UiScript::dialogsRun().size(), 3);
    ASSERT_TRUE(focus() && second->isAncestorOf(focus()));

    QTest::keyClick(focus(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    ASSERT_FALSE(first.isNull());
    ASSERT_EQ(area->subWindowList().size(), 1);
    // With the front viewer gone, the focus is set by hand, so that the key press below has a
    // widget inside this viewer to go to.
    first->CRViewer1->preview->setFocus(); // the viewer left in front
    QTest::keyClick(focus(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(area->subWindowList().isEmpty());

    // The modal viewer: the focus on its pages, Ctrl+P, then Escape.
    bool onPages = false;
    UiScript::queueDialog(QStringLiteral("frmReportMedicationsheet"), [&](QDialog* d) {
        auto* sheet = static_cast<frmReportMedicationsheet*>(d);
        onPages = focus() && sheet->CRViewer1->preview->isAncestorOf(focus());
        // Queued from inside the handler, since this dialog opens on top of the sheet while the
        // sheet is still being handled.
        UiScript::queueDialog(QStringLiteral("QPrintDialog"), [](QDialog*) {});
        QTest::keyClick(focus(), Qt::Key_P, Qt::ControlModifier);
        // The sheet and not the main window must be brought forward here, or Escape would not
        // reach it.
        sheet->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
        QTest::keyClick(focus(), Qt::Key_Escape);
        EXPECT_FALSE(sheet->isVisible());
    });
    ShowReport({.file = slip(), .params = {QStringLiteral("2026000001")}, .view = ReportView::ModalViewer, .caption = QStringLiteral("Slip")});
    EXPECT_TRUE(onPages);
    // The first three entries belong to the modeless viewers: one print and two exports. The sheet
    // is listed ahead of the print dialog because it was opened first and was still open.
    EXPECT_EQ(UiScript::dialogsRun().mid(3), QStringList({"frmReportMedicationsheet", "QPrintDialog"}));
}

} // namespace
