#pragma once
#include <QWidget>
#include <memory>

class Report;
class ReportViewer;

// Loads a viewer window's control: the report as its source, the group tree, then prints it
// (directPrint) or shows it at 100 per cent. Both viewers offer the export button.
void LoadReportViewerControl(ReportViewer* viewer, std::shared_ptr<Report> report, bool showGroupTree, bool directPrint);

// The general report viewer: a child window of the main window, opened maximized, modeless.
// A new one for every report shown; several may be open side by side.
class frmReportViewer : public QWidget {
    Q_OBJECT
public:
    frmReportViewer();

    ReportViewer* CRViewer1;

    // The report it shows; the window keeps it until it is gone.
    void setReport(std::shared_ptr<Report> report) { m_report = std::move(report); }
    void setShowGroupTree(bool on) { m_showGroupTree = on; }
    void setDirectPrint(bool on) { m_directPrint = on; }

    // Errors (the report cannot be read or printed) reach the caller.
    void Form_Load();
    // Shows it maximized inside the main window, in front of the other children (a window of its
    // own without one).
    void showInMainWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::shared_ptr<Report> m_report;
    bool m_showGroupTree = false;
    bool m_directPrint = false;
};
