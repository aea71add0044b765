/*
 * Wraps one report viewer in a dialog of its own. The setters only store the report and the two
 * flags; Form_Load hands them to the viewer, so they have to be set before it is called.
 */
#include "shared/reports/frmReportMedicationsheet.h"

#include "platform/report/ReportViewer.h"
#include "shared/reports/frmReportViewer.h"

#include <QVBoxLayout>

frmReportMedicationsheet::frmReportMedicationsheet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReportMedicationsheet"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0); // the viewer fills the window
    CRViewer1 = new ReportViewer(this);
    layout->addWidget(CRViewer1);
    resize(900, 650);
}

void frmReportMedicationsheet::Form_Load()
{
    LoadReportViewerControl(CRViewer1, m_report, m_showGroupTree, m_directPrint);
}
