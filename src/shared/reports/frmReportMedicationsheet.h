#pragma once
#include <QDialog>
#include <memory>

class Report;
class ReportViewer;

// The medication-sheet viewer: the report viewer as a modal window of its own, opened maximized,
// with its export button. Most slips and forms are shown in it.
class frmReportMedicationsheet : public QDialog {
    Q_OBJECT
public:
    explicit frmReportMedicationsheet(QWidget* parent = nullptr);

    ReportViewer* CRViewer1;

    // The report it shows; the window keeps it until it is gone.
    void setReport(std::shared_ptr<Report> report) { m_report = std::move(report); }
    void setShowGroupTree(bool on) { m_showGroupTree = on; }
    void setDirectPrint(bool on) { m_directPrint = on; }

    // Errors (the report cannot be read or printed) reach the caller.
    void Form_Load();

private:
    std::shared_ptr<Report> m_report;
    bool m_showGroupTree = false;
    bool m_directPrint = false;
};
