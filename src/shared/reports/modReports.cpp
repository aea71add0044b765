/*
 * Turns a ReportJob value into an opened, filled report and prints or shows it. PrepareReport
 * resolves the path, starts a log record, then adds the picture, the table log-ons and the
 * parameters, first to the report and then to its subreports. ShowReport takes that report and
 * goes one of three ways: straight to the printer, a modal window or a modeless one. The log
 * record started by PrepareReport is the shared state: later steps and failures are written to the
 * current one, and errors are rethrown after being noted.
 */
#include "shared/reports/modReports.h"

#include "components/login/clsCurrentuser.h"
#include "platform/report/Report.h"
#include "platform/report/ReportHost.h"
#include "platform/report/ReportLog.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramFolder.h"
#include "shared/modGlobals.h"
#include "shared/reports/frmReportMedicationsheet.h"
#include "shared/reports/frmReportViewer.h"

#include <QFileInfo>

namespace {
// Strips spaces only; tabs and line breaks stay. For "  a b " the ends stop at a = 2 and b = 5,
// giving "a b"; a string of spaces gives an empty one.
QString trimBlanks(const QString& s)
{
    int a = 0, b = int(s.size());
    while (a < b && s[a] == QLatin1Char(' ')) ++a;
    while (b > a && s[b - 1] == QLatin1Char(' ')) --b;
    return s.mid(a, b - a);
}

void noteError(const std::exception& e)
{
    if (ReportCall* call = ReportLog::current()) call->error = QString::fromUtf8(e.what());
}

// Every table logs on with the log-in component's server, database, user and password, over
// the run's connection.
void logOnTables(Report& report)
{
    // With no current user the tables get an empty log-on and a null connection.
    ReportLogOn logOn;
    Connection* connection = nullptr;
    if (Session.CurrentUser) {
        logOn = {Session.CurrentUser->servername(), Session.CurrentUser->Database(), Session.CurrentUser->UserID(), Session.CurrentUser->serverpassword()};
        connection = Session.CurrentUser->sqlConnection();
    }
    for (ReportTable& table : report.tables()) table.setLogOnInfo(logOn, connection);
}

// Element i goes to the i-th parameter field, as far as the list reaches.
void fillParameters(Report& report, const QVariantList& params)
{
    QList<ReportParameterField>& fields = report.parameterFields();
    for (int i = 0; i < fields.size(); ++i) {
        // With three fields and two parameters the loop stops at i = 2, leaving the third field
        // without a value.
        if (i > params.size() - 1) break;
        fields[i].addCurrentValue(params[i]);
    }
}

void placePicture(Report& report, const QString& path)
{
    if (trimBlanks(path).isEmpty()) return;
    const ReportPicture picture = ReportPicture::load(path); // before the report changes
    ReportSection& section = report.section(6);
    ReportPicture& placed = section.addPicture(picture, 0, 0);
    placed.left = 500;
    placed.top = 0;
    // The height follows the picture and replaces the section's own: a picture 1200 high makes the
    // section 1700 high.
    section.height = placed.height + 500;
    if (ReportCall* call = ReportLog::current()) call->picture = path;
}

void readySubreport(Report& report, const SubreportJob& job)
{
    // Recorded before the subreport is opened, so the log names it even when opening it fails.
    if (ReportCall* call = ReportLog::current()) call->subreports.append({job.name, job.params});
    Report& subreport = report.openSubreport(job.name);
    logOnTables(subreport);
    fillParameters(subreport, job.params);
}
}

QString ReportFilePath(const QString& fileName)
{
    return ProgramFolder::file(QStringLiteral("Reports/") + fileName);
}

std::shared_ptr<Report> PrepareReport(const ReportJob& job)
{
    const QString path = QFileInfo(job.file).isAbsolute() ? job.file : ReportFilePath(job.file);
    // The record has to exist before the report is opened: noteError and the helpers below write
    // to the current one.
    ReportLog::begin(path, job.params);
    try {
        std::shared_ptr<Report> report = Report::open(path);
        ReportLog::current()->openedFile = report->filePath;
        report->setHospitalName(Session.HospName);
        report->setHospitalAddress(Session.HospAddress);
        placePicture(*report, job.picture);
        logOnTables(*report);
        fillParameters(*report, job.params);
        for (const SubreportJob& subreport : job.subreports) readySubreport(*report, subreport);
        return report;
    } catch (const std::exception& e) {
        noteError(e);
        throw;
    }
}

void ShowReport(const ReportJob& job)
{
    // Stays outside the try below, because PrepareReport has already noted its own errors.
    const std::shared_ptr<Report> report = PrepareReport(job);
    auto record = [&](ReportShown shown, const QString& text) {
        if (ReportCall* call = ReportLog::current()) {
            call->shown = shown;
            call->caption = job.caption;
            call->showGroupTree = job.groupTree;
            call->text = text;
        }
    };
    try {
        switch (job.view) {
        case ReportView::DirectPrint: {
            report->promptForPrinter = false;
            const auto rendered = ReportRenderer::render(*report);
            const QString where = ReportOutput::printDirect(*rendered);
            // Written only after printing has returned, so a failed print leaves an error in the
            // record and no Printed mark.
            record(ReportShown::Printed, ReportDocument(*rendered, ReportOutput::pageLayout(rendered->page)).plainText());
            if (ReportCall* call = ReportLog::current()) call->printedTo = where;
            return;
        }
        case ReportView::ModalViewer: {
            auto window = std::make_unique<frmReportMedicationsheet>(ReportHost::mainWindow());
            window->setReport(report);
            window->setShowGroupTree(job.groupTree);
            window->setWindowTitle(job.caption);
            // Loads before anything is shown: the recorded text comes from the loaded viewer, and
            // if loading throws, the unique_ptr destroys the unseen window.
            window->Form_Load();
            record(ReportShown::MedicationSheet, window->CRViewer1->text());
            window->setWindowState(window->windowState() | Qt::WindowMaximized);
            runModal(window.get());
            return;
        }
        case ReportView::Viewer: {
            auto window = std::make_unique<frmReportViewer>();
            window->setReport(report);
            window->setShowGroupTree(job.groupTree);
            window->setWindowTitle(job.caption);
            window->Form_Load();
            record(ReportShown::Viewer, window->CRViewer1->text());
            // From here the window owns itself and is deleted on close. Until this point the
            // unique_ptr holds it, so a failed load does not leave it behind.
            window.release()->showInMainWindow();
            return;
        }
        }
    } catch (const std::exception& e) {
        noteError(e);
        throw;
    }
}
