#include "shared/reports/frmReportViewer.h"

#include "platform/report/ReportHost.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/WindowRegistry.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewWidget>
#include <QShortcut>
#include <QVBoxLayout>

void LoadReportViewerControl(ReportViewer* viewer, std::shared_ptr<Report> report, bool showGroupTree, bool directPrint)
{
    viewer->setReportSource(std::move(report));
    viewer->setDisplayGroupTree(showGroupTree);
    viewer->setEnableGroupTree(showGroupTree);
    viewer->setEnableExportButton(true);
    if (directPrint) {
        viewer->printReport();
    } else {
        viewer->viewReport();
        viewer->zoom(100);
    }
    viewer->preview->setFocus(); // the window opens with the focus on the pages
}

frmReportViewer::frmReportViewer()
{
    setObjectName(QStringLiteral("frmReportViewer"));
    setAttribute(Qt::WA_DeleteOnClose, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0); // the viewer fills the window
    CRViewer1 = new ReportViewer(this);
    layout->addWidget(CRViewer1);
    resize(900, 650);
    // Escape closes it, as it closes the modal viewer; Ctrl+F4 is the main window's, for every
    // child window
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void frmReportViewer::Form_Load()
{
    LoadReportViewerControl(CRViewer1, m_report, m_showGroupTree, m_directPrint);
}

void frmReportViewer::showInMainWindow()
{
    WindowRegistry::add(this);
    QMdiArea* area = ReportHost::mdiArea();
    if (!area) {
        showMaximized();
        raise();
        activateWindow();
        CRViewer1->preview->setFocus();
        return;
    }
    QMdiSubWindow* sub = area->addSubWindow(this);
    sub->setAttribute(Qt::WA_DeleteOnClose, true);
    sub->showMaximized();
    // Shown while a date prompt still holds the main window inactive, the new child is not made
    // active by the area itself, and the focus the main window gets back would bring the list that
    // opened the prompt to the front again: the viewer takes both.
    area->setActiveSubWindow(sub);
    sub->raise();
    CRViewer1->preview->setFocus();
    ActivateMainWindow(area);
}

void frmReportViewer::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
}
