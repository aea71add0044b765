/*
 * Builds the entry window for assessing clinical services and fees, lays out its rows and lists
 * the patient's earlier lines. The constructor wires the buttons, the list and the grid hooks,
 * then Form_Load gives the grid one empty numbered row. Enter in the grid goes to
 * txtEntry_KeyDown, while the hooks decide which columns may open and when a row is complete. The
 * list is read on showing, on activation, on Refresh and on a ledger notice for this patient. Grid
 * rows and EntryRowCount have to change together whenever a row is added or removed.
 */
#include "assessment/frmAssessmentClinical.h"

#include "assessment/ClinicalAssessmentData.h"
#include "assessment/frmCdfViewing.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Key.h"
#include "platform/text/Money.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/EntryWindowParts.h"
#include "shared/LedgerNotice.h"
#include "shared/PatientHeader.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/text/TypedNumbers.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace CR = ClinicalRow;

namespace {
const QString kClinicalWindowNotice = QStringLiteral("Notification");
}

// The hooks are set before Form_Load moves to the first cell, so they are in place from that first
// move on.
frmAssessmentClinical::frmAssessmentClinical()
{
    setObjectName(QStringLiteral("frmAssessmentClinical"));
    setWindowTitle(QStringLiteral("Assessment Entry For Clinical Department"));
    auto* outer = new QVBoxLayout(this);

    frame3 = new PatientHeader(this);
    // Copies the header's member pointers into the window's own base, so the header boxes can be
    // reached as members of the window. It has to follow the creation of frame3.
    static_cast<PatientHeaderMembers&>(*this) = *frame3;
    outer->addWidget(frame3);

    auto* middle = new QHBoxLayout;
    auto* Frame1 = new QGroupBox(QStringLiteral("Department Codes"), this);
    auto* f1 = new QVBoxLayout(Frame1);
    lvwDepartments = new QTreeWidget(Frame1);
    lvwDepartments->setObjectName(QStringLiteral("lvwDepartments"));
    lvwDepartments->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Department")});
    lvwDepartments->setRootIsDecorated(false);
    KeysShowOnARow(lvwDepartments); // Shift+Tab from the entry box comes here
    f1->addWidget(lvwDepartments);
    middle->addWidget(Frame1);

    auto* fraCharges = new QGroupBox(this);
    auto* fc = new QVBoxLayout(fraCharges);
    mshflexEntry = new EntryGrid(fraCharges);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    txtEntry = mshflexEntry->txtEntry;
    fc->addWidget(mshflexEntry);
    fraMessage = new QGroupBox(QStringLiteral("Message"), fraCharges);
    auto* fm = new QVBoxLayout(fraMessage);
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    fm->addWidget(lblMessage);
    fc->addWidget(fraMessage);
    middle->addWidget(fraCharges, 1);

    auto* side = new QVBoxLayout;
    // A caption's position is the index Command1_Click switches on, so a button added or moved
    // here needs its case changed there too.
    const char* captions[] = {"&Save", "&Ignore", "E&xit", "Refresh", "&Delete"};
    for (int b = 0; b < 5; ++b) {
        auto* button = new QPushButton(QString::fromLatin1(captions[b]), this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(b));
        button->setAutoDefault(false);
        Command1[b] = button;
        side->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, b] { Command1_Click(b); });
    }
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    cmdCDF->setObjectName(QStringLiteral("cmdCDF"));
    cmdCDF->setEnabled(false);
    side->addWidget(cmdCDF);
    side->addStretch(1);
    middle->addLayout(side);
    outer->addLayout(middle, 1);

    fraList = new QGroupBox(QStringLiteral("List of Assessment"), this);
    auto* fl = new QVBoxLayout(fraList);
    MSHFlexList = new FlexGrid(fraList);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHFlexList->setRowFocusMark(true); // the line the arrows chose, seen while the list has the keys
    txtMessage = new QLineEdit(QStringLiteral("No Assessment Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setFocusPolicy(Qt::ClickFocus); // a notice over the list, no Tab stop
    txtMessage->setAlignment(Qt::AlignCenter);
    fl->addWidget(MSHFlexList);
    fl->addWidget(txtMessage);
    auto* options = new QHBoxLayout;
    lblNote = new QLabel(QStringLiteral("Note  :  To cancel assessment, click on the list of cash assessment entered.Use the Arrow Keys "
                                        "to choose and then press the Enter Key or Double Click the Assessment.."),
                         fraList);
    lblNote->setWordWrap(true);
    options->addWidget(lblNote, 1);
    const char* optionCaptions[] = {"Reprint", "Revoke"};
    for (int o = 0; o < 2; ++o) {
        cmdOption[o] = new QPushButton(QString::fromLatin1(optionCaptions[o]), fraList);
        cmdOption[o]->setObjectName(QStringLiteral("cmdOption_%1").arg(o));
        cmdOption[o]->setAutoDefault(false);
        cmdOption[o]->setEnabled(false);
        options->addWidget(cmdOption[o]);
        connect(cmdOption[o], &QPushButton::clicked, this, [this, o] { cmdOption_Click(o); });
    }
    fl->addLayout(options);
    outer->addWidget(fraList, 1);

    connect(cmdCDF, &QPushButton::clicked, this, [this] {
        frmCdfViewing cdf(this);
        cdf.ShowModal();
    });
    connect(MSHFlexList, &QTableWidget::cellClicked, this, &frmAssessmentClinical::MSHFlexList_Click);
    connect(MSHFlexList, &QTableWidget::cellDoubleClicked, this, &frmAssessmentClinical::MSHFlexList_DblClick);
    // the note's arrows and Enter: Enter on a line chosen asks its revocation, as the double-click does
    RowChoiceKeys(MSHFlexList, [this] { MSHFlexList_Click(); }, cmdOption[1]);
    // an assessment of the admission saved or revoked in any window is listed at once
    LedgerNotice::followLedger(this, [this](const QString& idNum) {
        // Notices come for other admissions as well; only one for the patient held costs a read of
        // the list.
        if (LedgerNotice::isFor(idNum, Patient.IDNum)) LoadAssessmentStatus();
    });

    // The entry grid's tables and hooks.
    EntryGrid& g = *mshflexEntry;
    g.setColumnMaxLength(CR::Dept, 3);
    g.setColumnMaxLength(CR::ItemCode, 8);
    g.setColumnMaxLength(CR::Description, 35);
    g.setColumnKeys(CR::Qty, EntryGrid::Keys::Numeric);
    BoundEntryNumbers(g, CR::Qty, CR::UnitPrice, CR::Amount);
    g.setColumnPrompt(CR::Dept, QStringLiteral("Type the Department Code.(See Department Codes for the list)"));
    g.setColumnPrompt(CR::ItemCode, QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key."));
    g.setColumnPrompt(CR::Qty, QStringLiteral("Type quantity to charge."));
    g.setColumnPrompt(CR::Amount, QStringLiteral("Type the total amount to charge."));
    g.setPromptLabel(lblMessage, EntryGrid::PromptMode::OnPlaceKeepOthers);
    g.AddRowBelowColumn = 8;
    g.completeRule = [this](int row) { return CompleteRow(row); };
    // openRule receives the column first and the row second, while enteringCell below gets the row
    // first.
    g.openRule = [this](int col, int row) { return boxMayOpen(col, row); };
    g.enteringCell = [this](int row, int) { enteringCell(row); };
    g.rowAdded = [this](int row) {
        // The count is raised before it is written: with one row in the grid, the added row is
        // numbered 2.
        ++EntryRowCount;
        setCell(row, CR::Number, QStringLiteral(" ") + QString::number(EntryRowCount));
    };
    g.keyDown = KeyHandlerWithNotice([this](int key) { return txtEntry_KeyDown(key); });
    g.moveKeys.homeEnd = EntryGrid::EndKeys::InBox; // the arrows refill the box, Home and End move its caret
    g.f3 = [this] { DeleteRow(mshflexEntry->Row()); };
    g.WatchWindowKeys(this);

    resize(1000, 700);
    Form_Load();
    Work.settle(); // as a fresh window holds it: a save and a fresh start lay it out so again
}

QString frmAssessmentClinical::cell(int row, int col) const { return mshflexEntry->TextMatrix(row, col); }
void frmAssessmentClinical::setCell(int row, int col, const QString& text) { mshflexEntry->setTextMatrix(row, col, text); }
QString frmAssessmentClinical::dept(int row) const { return cell(row, CR::Dept).trimmed(); }

// Lays the grid out with one empty row numbered 1 and brings EntryRowCount back to 1 with it. It
// serves both the constructor and startAfresh, so it may not rely on the grid being new.
void frmAssessmentClinical::Form_Load()
{
    EntryGrid& g = *mshflexEntry;
    txtEntry->clear();
    EntryRowCount = 1;
    g.EmptyToOneRow();
    g.setFormatString(QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount "));
    // The format string names seven headings; the grid is widened to all 18 columns before the
    // loop below writes to cells 7 to 17.
    g.setCols(CR::ColumnCount);
    for (int c = 1; c < CR::ColumnCount; ++c) setCell(1, c, QString());
    setCell(1, CR::Number, QStringLiteral(" 1"));
    g.setColWidth(CR::Qty, 1000);
    g.setColWidth(CR::Number, 450);
    g.setColWidth(CR::Dept, 2 * 450 - 300 + 400);
    g.setColWidth(CR::ItemCode, 2 * 450 - 300 + 400);
    g.setColWidth(CR::Description, 4 * 1000);
    // Called before IsShowAmount is read, so the price and amount widths follow the settings as
    // this call leaves them.
    LoadHospitalInfo();
    const bool showAmount = Session.HospitalInfo.IsShowAmount;
    // Hidden by width only: the cells are still filled and CompleteRow still requires them.
    g.setColWidth(CR::UnitPrice, showAmount ? 1000 : 0);
    g.setColWidth(CR::Amount, showAmount ? 1000 : 0);
    // Columns 7 to 17 are working storage of the row (location, marks, readings, remarks), kept in
    // the grid at width 0 so that they move and vanish with their row.
    for (int c = CR::Location; c <= 10; ++c) g.setColWidth(c, 0);
    for (int c = CR::PSIMark; c < CR::ColumnCount; ++c) g.setColWidth(c, 0);
    g.setUpdatesEnabled(true);
    // The list stays disabled until LoadAssessmentStatus finds lines.
    MSHFlexList->setEnabled(false);
    g.MoveTo(1, CR::Dept);
}

// The list is read here unless OpenerActivates holds the window; the current cell is entered in
// either case.
void frmAssessmentClinical::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!OpenerActivates::holds(this)) Form_Activate();
    mshflexEntry->EnterCell();
}

// Coming back to the visible window rereads the list, so lines changed meanwhile show up. The
// event is passed on to QWidget afterwards, which is what dispatches it to handlers such as
// showEvent.
bool frmAssessmentClinical::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && isVisible() && !OpenerActivates::holds(this)) Form_Activate();
    return QWidget::event(e);
}

// After a failed read an activation does nothing. Closing a message box can activate the window
// again, and without this test a lasting failure could be read and told over and over.
void frmAssessmentClinical::Form_Activate()
{
    if (!m_listFailed) LoadAssessmentStatus();
}

// Rebuilds the list from nothing: the grid is cleared and sized, the record set's field names
// become row 0, and its lines follow from row 1. The outcome of ReadPatientList sets m_listFailed,
// so a good read here, by Refresh for instance, lets activations read again.
void frmAssessmentClinical::LoadAssessmentStatus()
{
    FlexGrid& l = *MSHFlexList;
    l.clear();
    l.setRows(2);
    l.setCols(13);
    // One width for each of the 13 columns. Column 0 carries no field, and column 5 disappears
    // when amounts are not to be shown.
    const int widths[] = {1, 1000, 2500, 1000, 1000, Session.HospitalInfo.IsShowAmount ? 3000 : 0, 1000, 1000, 2500, 1000, 1000, 1000, 0};
    for (int c = 0; c < 13; ++c) l.setColWidth(c, widths[c]);
    int lines = 0;
    m_listFailed = !ReadPatientList(
        txtMessage, QStringLiteral("No Assessment Entered"),
        [&] {
            const Recordset rs = ClinicalAssessmentStatus(SharedConnection(), Patient.IDNum);
            // Field f goes to column f + 1, so at most 12 fields fit the 13 columns; further ones
            // are left out.
            const int fields = qMin(rs.fieldCount(), 12);
            for (int f = 0; f < fields; ++f) l.setTextMatrix(0, f + 1, rs.fieldName(f));
            lines = rs.recordCount();
            // Row 0 is the heading: three lines give four rows, no lines give the heading alone.
            l.setRows(lines + 1 < 2 ? 1 : lines + 1);
            for (int r = 0; r < lines; ++r)
                for (int f = 0; f < fields; ++f) l.setTextMatrix(r + 1, f + 1, DbValue::text(rs.valueAt(r, f)));
            return lines > 0;
        },
        [&] { l.setRows(1); });
    l.setEnabled(lines > 0);
    // no line chosen (it stood on the first with Reprint on, and the next Enter reprinted it)
    l.setCurrentCell(-1, -1);
    if (lines > 0) cmdOption[1]->setVisible(true);
    AwaitLineChoice(&l, {cmdOption[0], cmdOption[1]});
}

void frmAssessmentClinical::MSHFlexList_Click()
{
    // Row 0 is the heading, and LoadAssessmentStatus leaves the current row at -1, so both buttons
    // stay as they are until a real line is chosen.
    if (MSHFlexList->Rows() < 2 || MSHFlexList->currentRow() < 1) return; // no line chosen yet
    cmdOption[0]->setEnabled(Session.HospitalInfo.IsPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
}

// ---- grid routines ----

void frmAssessmentClinical::enteringCell(int row)
{
    QVector<int>& t = mshflexEntry->ExemptColumnTable;
    t = QVector<int>(8, 0);
    t[1] = CR::Description;
    t[2] = CR::Amount;
    const bool priceOpen = row >= 1 && row < mshflexEntry->Rows() && (dept(row) == QLatin1String("MD") || Session.AllowEditAmount);
    t[3] = priceOpen ? 0 : int(CR::UnitPrice);
}

// Keeps a row filled from left to right. With LB as department and no description yet, ItemCode
// (2) may open but Qty (4) may not. Refusals elsewhere rely on this by emptying the description.
bool frmAssessmentClinical::boxMayOpen(int col, int row) const
{
    if (cell(row, CR::Dept).isEmpty() && col > CR::Dept) return false;
    if (cell(row, CR::Description).isEmpty() && col > CR::Description) return false;
    return true;
}

// Columns 1, 2, 4, 5 and 6 filled; a doctor's row also needs a fee above 0.
bool frmAssessmentClinical::CompleteRow(int row) const
{
    if (row < 1 || row >= mshflexEntry->Rows()) return false;
    for (int c : {CR::Dept, CR::ItemCode, CR::Qty, CR::UnitPrice, CR::Amount})
        if (cell(row, c).isEmpty()) return false;
    // enterDoctor writes a unit price of 0, so a doctor's row remains incomplete until a fee has
    // been typed.
    if (dept(row) == QLatin1String("MD") && ClinicalCellNumber(cell(row, CR::Amount)) <= 0) return false;
    return true;
}

bool frmAssessmentClinical::AddRow(int row) { return mshflexEntry->AddRow(row); }

// Removes the row without asking and goes to the department of the last row. Row 1 is emptied
// instead of removed, so there is always a row to type in, and EntryRowCount stays unchanged in
// that case.
void frmAssessmentClinical::DeleteRow(int row)
{
    EntryGrid& g = *mshflexEntry;
    if (row < 1) return;
    g.HideBox();
    if (row == 1) {
        g.ClearRow(1, CR::Dept, g.Cols() - 1); // the row keeps its number
    } else {
        g.RemoveItem(row);
        --EntryRowCount;
    }
    const int last = g.Rows() - 1;
    txtEntry->setText(cell(last, CR::Dept));
    g.MoveTo(last, CR::Dept);
}

bool frmAssessmentClinical::CheckDepartment(const QString& code) const { return DepartmentListed(lvwDepartments, code); }

// Tells whether another row holds this code under the same department; the same code under a
// different department is no duplicate. The current row is skipped, so an item can be entered
// again on its own row.
bool frmAssessmentClinical::Check_Code(const QString& code) const
{
    const int current = mshflexEntry->Row();
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (r != current && Key(dept(r)) == Key(dept(current)) && Key(cell(r, CR::ItemCode)) == Key(code)) return true;
    return false;
}

bool frmAssessmentClinical::QualifiedRow(int row) const { return mshflexEntry->QualifiedRow(row); }

Money frmAssessmentClinical::GetPFAmountByClass(const QString& itemCode) const
{
    return ClinicalPFAmountByClass(SharedConnection(), Patient.IDNum, Patient.Room, itemCode);
}

// ---- buttons ----

void frmAssessmentClinical::ignoreRows()
{
    EntryGrid& g = *mshflexEntry;
    g.HideBox();
    while (g.Rows() > 2) {
        g.RemoveItem(g.Rows() - 1);
        --EntryRowCount;
    }
    // one empty row numbered 1, as a fresh opening has it
    g.ClearRow(1, 0, g.Cols() - 1);
    setCell(1, CR::Number, QStringLiteral(" 1"));
    txtEntry->clear();
    g.MoveTo(1, CR::Dept);
}

void frmAssessmentClinical::deleteCurrentRow()
{
    EntryGrid& g = *mshflexEntry;
    const int row = g.Row();
    if (row < 1 || !QualifiedRow(row)) {
        MsgBox(QStringLiteral("Row can not be deleted because there are no entries yet."), vbInformation, kClinicalWindowNotice);
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure to delete this item?"), vbYesNo | vbQuestion, QStringLiteral("Confirmation")) != vbYes) return;
    // Rows() counts the heading too, so more than 2 means that another entry row remains. The only
    // entry row is emptied from column 1 on, and the count keeps its 1.
    if (g.Rows() > 2) {
        g.HideBox();
        g.RemoveItem(row);
        --EntryRowCount;
    } else {
        txtEntry->clear();
        g.ClearRow(row, 1, g.Cols() - 1);
    }
    g.HideBox();
    // Renumbers from the top, closing the gap a removed row leaves: after row 2 of 3 goes, the old
    // row 3 becomes 2.
    for (int r = 1; r < g.Rows(); ++r) setCell(r, CR::Number, QString::number(r));
}

void frmAssessmentClinical::Command1_Click(int index)
{
    switch (index) {
    case 0:
        SaveClinicalAssessment();
        break;
    case 1:
        ignoreRows();
        break;
    case 2:
        close();
        break;
    case 3:
        // Called directly and not through Form_Activate, so the user can retry after a failed
        // read.
        LoadAssessmentStatus();
        break;
    case 4:
        deleteCurrentRow();
        break;
    default:
        break;
    }
}

bool frmAssessmentClinical::setPatient(const PatientContext& patient)
{
    m_listFailed = false; // a hand-off reads the list again, whatever the last read did
    // The patient, header, department list and Work are handed over together, and startAfresh goes
    // along as the callback that empties the rows. The result tells the caller whether the patient
    // was taken.
    return TakeHandedPatient({Patient, frame3, lvwDepartments, m_departments, Work}, patient, [this] { startAfresh(); });
}

// Resets the entry rows and their count, but does not read the list again.
void frmAssessmentClinical::startAfresh()
{
    Form_Load();
}
