// The laboratory sub-tab: the list coloured by section, the table by day with its graph, and the
// laboratory's own result viewer.
#include "results/ResultsPage.h"

#include "components/NurseActivity.h"
#include "components/StationComponents.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "results/LabGraph.h"
#include "results/SignedInUser.h"
#include "results/ResultGrids.h"
#include "results/clsLabTabularFormat.h"
#include "shared/patient/PatientContext.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/modReports.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// Gives the session's viewer when one is set, else a local one that lives until the program ends.
// Either way the same object serves later calls and keeps its properties, so cmdLabView_Click sets
// them all each time.
Labresultviewer& LabViewer()
{
    static Labresultviewer local(QStringLiteral("LabResultInquiry.Labresultviewer"));
    return Session.LabResultViewer ? *Session.LabResultViewer : local;
}

// The shared formatter, created on first use; the main window releases it.
clsLabTabularFormat& TabularFormatter()
{
    // The cast yields null for an unset pointer, which is how first use is recognised. The
    // formatter is shared, so its AdmissionNumber must be set again before each load.
    auto* f = qobject_cast<clsLabTabularFormat*>(Session.LabTabularFormatter);
    if (!f) {
        f = new clsLabTabularFormat;
        Session.LabTabularFormatter = f;
    }
    return *f;
}

QString cellOf(const FlexGrid* grid, int col)
{
    const int row = grid->currentRow();
    if (row < 1 || row >= grid->Rows() || col >= grid->Cols()) return QString();
    return grid->TextMatrix(row, col);
}

} // namespace

// Both grids sit in one layout and take turns: the list shows first, and cmdTabular_Click swaps
// them. The buttons start disabled because they depend on a loaded table or a clicked row. Index 0
// of cmdExitResultL gets no button and stays null.
QWidget* ResultsPage::buildLabTab()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    mshflexLab = newGrid(page, "mshflexLab");
    mshflexLabTabular = newGrid(page, "mshflexLabTabular");
    mshflexLabTabular->setSelectionBehavior(QAbstractItemView::SelectItems);
    mshflexLabTabular->hide();
    v->addWidget(mshflexLab, 1);
    v->addWidget(mshflexLabTabular, 1);
    auto* buttons = new QHBoxLayout;
    cmdLabView[0] = newButton(page, QStringLiteral("cmdLabView0"), QStringLiteral("View Result Per Exam"));
    cmdLabView[1] = newButton(page, QStringLiteral("cmdLabView1"), QStringLiteral("View Result Per ChargeSlip"));
    cmdTabular = newButton(page, QStringLiteral("cmdTabular"), QStringLiteral("View Tabular Format"));
    cmdExitResultL[1] = newButton(page, QStringLiteral("cmdExitResultL1"), QStringLiteral("Refresh"));
    cmdTabular->setEnabled(false);
    for (QPushButton* b : cmdLabView) b->setEnabled(false);
    buttons->addWidget(cmdLabView[0]);
    buttons->addWidget(cmdLabView[1]);
    buttons->addStretch();
    buttons->addWidget(cmdTabular);
    buttons->addWidget(cmdExitResultL[1]);
    v->addLayout(buttons);
    // The index is captured by value, as the loop variable is gone by the time a button is
    // clicked.
    for (int i : {0, 1}) connect(cmdLabView[i], &QPushButton::clicked, this, [this, i] { cmdLabView_Click(i); });
    connect(cmdExitResultL[1], &QPushButton::clicked, this, [this] { cmdExitResultL_Click(1); });
    connect(cmdTabular, &QPushButton::clicked, this, [this] { cmdTabular_Click(); });
    onRowChosen(mshflexLab, [this] { mshflexLab_Click(); });
    onRowChosen(mshflexLabTabular, [this] { mshflexLabTabular_Click(); });
    return page;
}

// Fills the list, colours it, then loads the day table from the same admission. The result is true
// only when all of it succeeded, so a failure in the table returns false even though the list is
// already filled.
bool ResultsPage::LoadLabResults()
{
    // A pending emptying has to happen before the fill; left until the page is shown, it would
    // wipe the list just loaded.
    EmptyIfPending();
    for (QPushButton* b : cmdLabView) b->setEnabled(false);
    const ResultGridLayout layout = ResultGrids::LabList();
    mshflexLab->setUpdatesEnabled(false);
    bool loaded = false;
    try {
        ResultGrids::Reset(*mshflexLab, layout);
        const Recordset rs = ResultComponent().GetResults(SharedConnection().connectionString(), m_patient.IDNum,
                                                             QStringLiteral("4"));
        mshflexLab->setEnabled(!rs.isEmpty());
        ResultGrids::Fill(*mshflexLab, layout, rs);
        // Column 5 decides the row's colour, which covers columns 1 to 6. A section without a
        // valid colour leaves its row as it is. Row 0, the headings, is skipped.
        for (int r = 1; r < mshflexLab->Rows(); ++r) {
            const QColor colour = ResultGrids::LabSectionColour(mshflexLab->TextMatrix(r, 5));
            if (!colour.isValid()) continue;
            for (int c = 1; c <= 6; ++c) mshflexLab->item(r, c)->setBackground(colour);
        }
        clsLabTabularFormat& tabular = TabularFormatter();
        // Load_Results takes no admission argument, so the number must be set on the formatter
        // first.
        tabular.AdmissionNumber = m_patient.IDNum;
        tabular.Load_Results(mshflexLabTabular);
        // The table is offered when row 2 exists and its first cell has text. The row count is
        // tested first, so that cell is not read in a grid of two rows or fewer.
        cmdTabular->setEnabled(mshflexLabTabular->Rows() > 2 && !mshflexLabTabular->TextMatrix(2, 0).isEmpty());
        loaded = true;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    // Drawn again after a failure too: the grid shows what was written.
    mshflexLab->setUpdatesEnabled(true);
    return loaded;
}

void ResultsPage::mshflexLab_Click()
{
    // Kept for cmdLabView_Click, which passes it to the viewer as the charge slip number.
    SelectedLabReference = cellOf(mshflexLab, 6).trimmed();
    for (QPushButton* b : cmdLabView) b->setEnabled(true);
}

// Button 0 sends the charge slip with the row's request number and asks for automatic printing;
// button 1 sends the slip with a blank request number and no automatic printing.
void ResultsPage::cmdLabView_Click(int index)
{
    try {
        Labresultviewer& v = LabViewer();
        v.CSnumber = SelectedLabReference;
        v.RequestNum = index == 0 ? cellOf(mshflexLab, 1).trimmed() : QString();
        v.AutoPrint = index == 0;
        v.ViewMode = 0;
        v.sqlConnection = &SharedConnection();
        v.HospitalNumber = m_patient.HospNum.trimmed();
        v.IDNumber = m_patient.IDNum.trimmed();
        v.RoomNumber = m_patient.Room.trimmed();
        v.PatientName = m_patient.PatientName;
        v.Age = m_patient.Age;
        v.Sex = m_patient.Sex;
        v.Status = QString();
        v.UserID = SignedInEmployeeCode();
        v.StationID = QStringLiteral("ER");
        v.Show_Results();
    } catch (const std::exception& e) {
        MsgBox(ErrorDescription(e), vbCritical, QStringLiteral("Warning"));
    }
}

void ResultsPage::cmdExitResultL_Click(int index)
{
    if (index == 1) LoadLabResults();
}

void ResultsPage::cmdTabular_Click()
{
    // isHidden tells whether the table itself was hidden, where isVisible would also be false when
    // a parent is not shown. It is read once, before the swap, so the grids, caption and buttons
    // follow one answer.
    const bool toTable = mshflexLabTabular->isHidden();
    mshflexLabTabular->setVisible(toTable);
    mshflexLab->setVisible(!toTable);
    cmdTabular->setText(toTable ? QStringLiteral("View Complete List") : QStringLiteral("View Tabular Format"));
    for (QPushButton* b : cmdLabView) b->setEnabled(!toTable);
}

void ResultsPage::mshflexLabTabular_Click()
{
    // A row with nothing in column 1 has no exam to graph, so the question is not asked.
    if (cellOf(mshflexLabTabular, 1).trimmed().isEmpty()) return;
    if (MsgBox(QStringLiteral("View Graph?"), vbYesNo, QStringLiteral("Message")) != vbYes) return;
    const QString idNum = m_patient.IDNum.trimmed();
    // The exam code sits in the table's last column, wherever that falls: with 9 columns it is
    // column 8.
    const QString examCode = cellOf(mshflexLabTabular, mshflexLabTabular->Cols() - 1).trimmed();
    try {
        // The graph goes into the report as its picture; the file lives only until the report has it.
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("labgraph.png"));
        // The folder is tested first, so without one no results are read or drawn. A failed save
        // also ends in the exception, which is caught below and reported, and no report opens.
        if (!dir.isValid() || !LabGraph::Draw(LabGraph::Read(SharedConnection(), idNum, examCode)).save(picture))
            throw std::runtime_error("The graph could not be drawn.");
        ShowReport({.file = QStringLiteral("LaboratoryResult_InTabularFormat_Graph.rpt"), .params = {idNum, examCode},
                    .view = ReportView::Viewer, .picture = picture});
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}
