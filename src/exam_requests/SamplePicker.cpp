/*
 * Finds the specimen of an exam and asks the user only when there are several. Pick hands the exam
 * to LoadData, which either settles the answer itself or fills the list; the window runs only in
 * the second case, and a double-click on a row then sets the ID that Pick returns. The result is
 * empty when the exam has no specimen rows or the window is closed with nothing chosen.
 */
#include "exam_requests/SamplePicker.h"

#include "platform/db/Connection.h"
#include "platform/ui/DotsButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSpecimenEntry::frmSpecimenEntry()
{
    setObjectName(QStringLiteral("frmSpecimenEntry"));
    setWindowTitle(QStringLiteral("Specimen Entry"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    Picture1 = new QWidget(this);
    Picture1->setAutoFillBackground(true);
    Picture1->setBackgroundRole(QPalette::Highlight);
    Label1 = new QLabel(QStringLiteral("Specimen Entry"), Picture1);
    Label1->setForegroundRole(QPalette::HighlightedText);
    (new QHBoxLayout(Picture1))->addWidget(Label1);
    layout->addWidget(Picture1);

    auto* row = new QHBoxLayout;
    txtSpecimen = new QLineEdit(this);
    txtSpecimen->setObjectName(QStringLiteral("txtSpecimen"));
    cmdSearch = DotsButton(this);
    row->addWidget(txtSpecimen, 1);
    row->addWidget(cmdSearch);
    layout->addLayout(row);

    grdSpecimen = new FlexGrid(this);
    grdSpecimen->setObjectName(QStringLiteral("grdSpecimen"));
    // With no fixed rows or columns, row 0 is already a specimen, and the loops and checks below
    // count from 0.
    grdSpecimen->setFixedRows(0);
    grdSpecimen->setFixedCols(0);
    SetupSpecimenGrid();
    grdSpecimen->setRows(0);
    grdSpecimen->hide();
    layout->addWidget(grdSpecimen, 1);

    cmdEnter = new QPushButton(QStringLiteral("&Enter"), this);
    // Keeps Enter typed in the text box from pressing this button, which would close the window.
    cmdEnter->setAutoDefault(false);
    layout->addWidget(cmdEnter, 0, Qt::AlignRight);

    connect(grdSpecimen, &QTableWidget::cellDoubleClicked, this, [this] { grdSpecimen_DblClick(); });
    connect(txtSpecimen, &QLineEdit::textChanged, this, [this] { ShowListAgain(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { ShowListAgain(); });
    // Only closes: the answer was already taken by the double-click.
    connect(cmdEnter, &QPushButton::clicked, this, [this] { close(); });
    resize(300, 260);
}

void frmSpecimenEntry::SetupSpecimenGrid()
{
    grdSpecimen->setCols(2);
    // Zero width hides the ID column but keeps its text in the grid, where grdSpecimen_DblClick
    // reads it.
    grdSpecimen->setColWidth(0, 0);
    grdSpecimen->setColWidth(1, 3975);
}

QString frmSpecimenEntry::Pick(const QString& itemID)
{
    frmSpecimenEntry* picker = instance();
    picker->ItemID = itemID;
    picker->LoadData();
    if (picker->Morethan1()) runModal(picker);
    return picker->SpecimenID();
}

void frmSpecimenEntry::LoadData()
{
    // Reset first, so that an exam without rows cannot return the specimen of an exam asked about
    // earlier.
    m_moreThan1 = false;
    m_specimenID.clear();
    // The exam's specimens by name; an exam row without a specimen gives "47", a code the
    // specimen table does not know "NONE".
    const Recordset rs = SharedConnection().query(
        QStringLiteral("SELECT COALESCE(A.SpecimenID, '47') AS SpecimenID, COALESCE(B.Specimen, 'NONE') AS Specimen "
                       "FROM BUILD_FILE..tbCoLabExamSpecimen A "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoLabSpecimen B ON A.SpecimenID = B.SpecimenID "
                       "WHERE A.LabExamID = ? ORDER BY Specimen"),
        {ItemID});
    const QSignalBlocker quiet(txtSpecimen); // filling the box is no user change
    // A single row is the answer without asking. If its SpecimenID is null, the join matches
    // nothing, the box shows "NONE" and Pick returns "47".
    if (rs.recordCount() == 1) {
        txtSpecimen->setText(rs.text(QStringLiteral("Specimen")));
        m_specimenID = rs.text(QStringLiteral("SpecimenID"));
        txtSpecimen->setReadOnly(true);
        grdSpecimen->hide();
    } else if (rs.recordCount() == 0) {
        txtSpecimen->clear();
        grdSpecimen->hide();
    } else {
        grdSpecimen->setEnabled(true);
        grdSpecimen->show();
        // Undoes the read-only state that an earlier exam with one specimen may have left.
        txtSpecimen->setReadOnly(false);
        grdSpecimen->setRows(rs.recordCount());
        for (int r = 0; r < rs.recordCount(); ++r) {
            grdSpecimen->setTextMatrix(r, 0, rs.textAt(r, QStringLiteral("SpecimenID")));
            grdSpecimen->setTextMatrix(r, 1, rs.textAt(r, QStringLiteral("Specimen")));
        }
        SetupSpecimenGrid();
        // Makes Pick run the window, and lets ShowListAgain bring the list back.
        m_moreThan1 = true;
    }
}

void frmSpecimenEntry::grdSpecimen_DblClick()
{
    const int row = grdSpecimen->currentRow();
    if (row < 0 || row >= grdSpecimen->Rows()) return;
    m_specimenID = grdSpecimen->TextMatrix(row, 0);
    // Without the blocker, a specimen with a blank name would trigger ShowListAgain and reopen the
    // list just answered.
    const QSignalBlocker quiet(txtSpecimen);
    txtSpecimen->setText(grdSpecimen->TextMatrix(row, 1));
    grdSpecimen->hide();
}

// An emptied box brings the list back with its first specimen current; typed text is never an answer.
void frmSpecimenEntry::ShowListAgain()
{
    // Spaces alone count as empty. With one specimen or none there is no choice to offer, so the
    // list stays hidden.
    if (!txtSpecimen->text().trimmed().isEmpty() || !m_moreThan1) return;
    grdSpecimen->show();
    // Column 1 is the visible one; column 0 has no width.
    grdSpecimen->setCurrentCell(0, 1);
}
