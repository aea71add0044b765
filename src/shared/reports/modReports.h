#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

class Report;

// How a report is shown.
enum class ReportView {
    DirectPrint, // to the default printer at once (a PDF in the documents folder without one)
    Viewer,      // a new modeless viewer window inside the main window; several may stand side by side
    ModalViewer, // a new modal viewer window of its own (frmReportMedicationsheet), opened maximized
};

struct SubreportJob {
    QString name{};
    QVariantList params{};
};

// One print or view of a report, as a value: every window describes it whole and hands it to
// ShowReport in one handler, reporting a failure with the common error notice:
//
//     try {
//         ShowReport({.file = QStringLiteral("CLRegistrationForm.RPT"), .params = {RegIDNum},
//                     .view = ReportView::ModalViewer, .caption = QStringLiteral("Print Registration Form")});
//     } catch (const std::exception& e) {
//         ShowErrorNotice(e);
//     }
struct ReportJob {
    QString file{};                   // a file of the program's report folder, or a full path
    QVariantList params{};            // element i to the i-th parameter field; missing ones stay empty, extra ones are ignored
    QList<SubreportJob> subreports{}; // readied by name like the report; one not named reads with empty fields
    ReportView view = ReportView::Viewer;
    QString caption{};                // the viewer's title
    bool groupTree = false;           // the viewer shows and offers its group tree
    QString picture{};                // a picture file placed into section 6; blank: none
};

// The full path of a file of the program's report folder.
QString ReportFilePath(const QString& fileName);

// Opens the job's report and readies it without showing it: the hospital's name and address, the
// picture, the log-on of its tables and of its subreports' tables, and the parameter fields.
// The call is recorded (ReportLog). Errors reach the caller.
std::shared_ptr<Report> PrepareReport(const ReportJob& job);

// Readies the job's report and shows it as its view says. Errors reach the caller.
void ShowReport(const ReportJob& job);
