/*
 * Runs the entry window for a patient's cash charges: a grid of charge rows, the list of
 * assessments already entered for the admission, and the buttons that act on both. The constructor
 * builds the widgets and gives the entry grid its rules as callbacks into this class. Form_Load
 * returns the grid to one empty row, at opening and on a fresh start. LoadAssessments fills the
 * list, and the line chosen there decides between revoking and a credit memo. Package items live
 * in a hidden grid beside the entry rows, so code that removes rows must remove their items too.
 */
#include "assessment/frmCashAssessment.h"
#include "assessment/frmCashCM.h"
#include "hospital/procedures/station/AssessmentProcedures.h"
#include "receivables/ReceivablePackageItems.h"

#include "assessment/AssessmentRevokeReprint.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "platform/text/Key.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "shared/EntryWindowParts.h"
#include "shared/LedgerNotice.h"
#include "shared/PatientHeader.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/text/TypedNumbers.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace CA = CashRow;

namespace {
const QString kCashNotice = QStringLiteral("Notification");
const QString kCashConfirm = QStringLiteral("Confirmation");
const int kListStatus = 11; // the list's status column: the receipt number once paid
} // namespace

// Form_Load comes near the end because it writes to both grids and the entry box, which must exist
// by then. Work.settle has to follow it, since the layout it records is the one Form_Load leaves.
frmCashAssessment::frmCashAssessment()
{
    setObjectName(QStringLiteral("frmCashAssessment"));
    setWindowTitle(QStringLiteral("Cash Assessment Entry"));
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);

    frame3 = new PatientHeader(this);
    // Copies the header's PatientHeaderMembers part into this window's own base, so the code here
    // can use those members directly. It has to follow the creation of frame3.
    static_cast<PatientHeaderMembers&>(*this) = *frame3;
    left->addWidget(frame3);

    auto* middle = new QHBoxLayout;
    auto* fraCharges = new QGroupBox(this);
    auto* chargesLayout = new QVBoxLayout(fraCharges);
    mshflexEntry = new EntryGrid(fraCharges);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    // The box belongs to the grid; this is only a second pointer to it.
    txtEntry = mshflexEntry->txtEntry;
    chargesLayout->addWidget(mshflexEntry);
    middle->addWidget(fraCharges, 1);
    auto* side = new QVBoxLayout;
    const char* captions[] = {"&Save", "&Ignore", "E&xit", "Refresh", "&Delete", "View Package"};
    // The loop order is the order on screen: Save, Ignore, Delete, View Package, Refresh, Exit.
    // The number b remains the index into captions and the one Command1_Click switches on, so
    // buttons can be moved by reordering this list alone.
    for (int b : {0, 1, 4, 5, 3, 2}) {
        auto* button = new QPushButton(QString::fromLatin1(captions[b]), this);
        button->setAutoDefault(false);
        Command1[b] = button;
        side->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, b] { Command1_Click(b); });
    }
    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    (new QVBoxLayout(fraMessage))->addWidget(lblMessage);
    side->addWidget(fraMessage);
    side->addStretch(1);
    middle->addLayout(side);
    left->addLayout(middle, 1);

    auto* fraList = new QGroupBox(QStringLiteral("List of Charges Entered"), this);
    auto* listLayout = new QVBoxLayout(fraList);
    MSHFlexList = new FlexGrid(fraList);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHFlexList->setRowFocusMark(true); // the line the arrows chose, seen while the list has the keys
    MSHFlexList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    txtMessage = new QLineEdit(QStringLiteral("No Assessment Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setFocusPolicy(Qt::ClickFocus); // a notice over the list, no Tab stop
    listLayout->addWidget(txtMessage);
    listLayout->addWidget(MSHFlexList);
    lblNote = new QLabel(QStringLiteral("Note  :  To cancel assessment, click on the list of cash assessment entered.Use the Arrow Keys "
                                        "to choose and then press the Enter Key or Double Click the Assessment.."),
                         fraList);
    lblNote->setWordWrap(true);
    listLayout->addWidget(lblNote);
    left->addWidget(fraList);
    connect(MSHFlexList, &QTableWidget::cellClicked, this, [this] { MSHFlexList_Click(); });
    connect(MSHFlexList, &QTableWidget::cellDoubleClicked, this, [this] { MSHFlexList_DblClick(); });
    // an assessment of the admission saved or revoked in any window is listed at once
    LedgerNotice::followLedger(this, [this](const QString& idNum) {
        if (LedgerNotice::isFor(idNum, Patient.IDNum)) LoadAssessments();
    });

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    cmdOption[0] = new QPushButton(QStringLiteral("Reprint"), this);
    cmdOption[1] = new QPushButton(QStringLiteral("Revoke"), this);
    // the note's arrows and Enter: Enter on a line chosen asks its revocation, as the double-click does
    RowChoiceKeys(MSHFlexList, [this] { MSHFlexList_Click(); }, cmdOption[1]);
    cmdCashCM = new QPushButton(QStringLiteral("Cash Credit Memo"), this);
    cmdCDF = new QPushButton(QStringLiteral("CDF"), this);
    // Both start disabled, and MSHFlexList_Click enables them once a line is chosen.
    for (int o = 0; o < 2; ++o) {
        cmdOption[o]->setEnabled(false);
        connect(cmdOption[o], &QPushButton::clicked, this, [this, o] { cmdOption_Click(o); });
    }
    cmdCashCM->setObjectName(QStringLiteral("cmdCashCM"));
    // This button and Revoke take turns: a paid line shows the memo, a line not yet paid shows
    // Revoke.
    cmdCashCM->hide();
    cmdCashCM->setEnabled(false);
    connect(cmdCashCM, &QPushButton::clicked, this, [this] { cmdCashCM_Click(); });
    cmdCDF->setEnabled(false); // nothing in this window enables the fund balance
    for (QPushButton* b : {cmdCDF, cmdOption[0], cmdOption[1], cmdCashCM}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    left->addLayout(bottom);

    mshflexPackageItems = new FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    mshflexPackageItems->setCols(8);
    mshflexPackageItems->setRows(2);
    mshflexPackageItems->hide();
    mshflexCancelPackageItems = new FlexGrid(this);
    mshflexCancelPackageItems->hide();

    auto* Frame1 = new QGroupBox(QStringLiteral("Department Codes"), this);
    lvwDepartments = new QTreeWidget(Frame1);
    lvwDepartments->setObjectName(QStringLiteral("lvwDepartments"));
    lvwDepartments->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Department")});
    lvwDepartments->setRootIsDecorated(false);
    KeysShowOnARow(lvwDepartments); // Shift+Tab from the entry box comes here
    (new QVBoxLayout(Frame1))->addWidget(lvwDepartments);
    Frame1->setMinimumWidth(280);
    outer->addWidget(Frame1);

    EntryGrid& g = *mshflexEntry;
    g.setColumnMaxLength(CA::Dept, 3);
    g.setColumnMaxLength(CA::ItemCode, 8);
    g.setColumnMaxLength(CA::Description, 35);
    g.setColumnKeys(CA::Qty, EntryGrid::Keys::Numeric);
    g.NumericChars = QStringLiteral("0123456789./");
    BoundEntryNumbers(g, CA::Qty, CA::UnitPrice, CA::Amount);
    g.setColumnPrompt(CA::Dept, QStringLiteral("Enter Department Code."));
    g.setColumnPrompt(CA::ItemCode, QStringLiteral("Enter the Service Code or First letters of Service Name then Press the <Enter> Key"));
    g.setColumnPrompt(CA::Qty, QStringLiteral("Enter quantity to charge."));
    g.setColumnPrompt(CA::UnitPrice, QStringLiteral("Enter unit price."));
    g.setColumnPrompt(CA::Amount, QStringLiteral("Enter total amount to charge."));
    g.setPromptLabel(lblMessage, EntryGrid::PromptMode::OnPlaceKeepOthers);
    g.AddRowBelowColumn = CA::ARCode;
    g.completeRule = [this](int row) { return CompleteRow(row); };
    // The exempt columns depend on the row's department, so they are worked out again at each cell
    // entered and not once per row.
    g.enteringCell = [this](int row, int) { setRowExemptions(row); };
    g.openRule = [this](int col, int row) { return boxMayOpen(col, row); };
    // The count is raised before it is written: with one row present EntryRowCount is 1, and the
    // added row is numbered 2. Methods that remove rows must therefore keep the count in step.
    g.rowAdded = [this](int row) { setCell(row, CA::Number, QString::number(++EntryRowCount)); };
    g.keyDown = KeyHandlerWithNotice([this](int key) { return txtEntry_KeyDown(key); });
    g.moveKeys.homeEnd = EntryGrid::EndKeys::InBox; // the arrows refill the box, Home and End move its caret
    g.f3 = [this] {
        // Row 0 is the heading and cannot be deleted.
        if (mshflexEntry->Row() >= 1) DeleteRow(mshflexEntry->Row());
    };
    g.WatchWindowKeys(this);
    resize(1100, 640);
    Form_Load();
    Work.settle(); // as a fresh window holds it: a save and a fresh start lay it out so again
}

QString frmCashAssessment::cell(int row, int col) const { return mshflexEntry->TextMatrix(row, col); }
void frmCashAssessment::setCell(int row, int col, const QString& text) { mshflexEntry->setTextMatrix(row, col, text); }

// Brings the entry grid back to one empty row numbered 1 and sets its columns again. It does not
// touch the package grid, which startAfresh empties before calling here.
void frmCashAssessment::Form_Load()
{
    txtEntry->clear();
    EntryRowCount = 1;
    EntryGrid& g = *mshflexEntry;
    g.EmptyToOneRow();
    g.setFormatString(QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount "));
    // The format string names only seven columns, so the full count is set after it. The further
    // columns, from Location on, hold values for the code and get a width of 0 below.
    g.setCols(CA::ColumnCount);
    for (int c = 0; c < CA::ColumnCount; ++c) setCell(1, c, QString());
    setCell(1, CA::Number, QStringLiteral("1"));
    g.setColWidth(CA::Qty, 1000);
    g.setColWidth(CA::Number, 533);
    // wide enough for their headings and the 3 and 8 characters they take
    g.setColWidth(CA::Dept, 950);
    g.setColWidth(CA::ItemCode, 1100);
    g.setColWidth(CA::Description, 4000);
    // A failure is shown but does not stop the layout, which goes on with the hospital settings
    // the session already holds. IsShowAmount is read only after this call.
    try {
        LoadHospitalInfo();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    const bool show = Session.HospitalInfo.IsShowAmount;
    // A width of 0 hides price and amount but their cells stay in use: CompleteRow still requires
    // both to be above zero.
    g.setColWidth(CA::UnitPrice, show ? 1000 : 0);
    g.setColWidth(CA::Amount, show ? 1000 : 0);
    for (int c = CA::Location; c < CA::ColumnCount; ++c) g.setColWidth(c, 0);
    g.setUpdatesEnabled(true);
    // The list stays off until LoadAssessments finds lines to put in it.
    MSHFlexList->setEnabled(false);
    g.MoveTo(1, CA::Dept);
}

// After a failed read the list is not read again just because the window became active. Closing a
// message box activates the window too, so without the flag a failing read could repeat itself at
// each return. The Refresh button reads regardless, and setPatient clears the flag.
void frmCashAssessment::Form_Activate()
{
    if (!m_listFailed) LoadAssessments();
}

// While OpenerActivates holds the window, neither this nor event() runs Form_Activate; that is
// left to the opener. EnterCell runs in both cases, once the window is being shown.
void frmCashAssessment::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!OpenerActivates::holds(this)) Form_Activate();
    mshflexEntry->EnterCell();
}

// Repeats the activation each time the window becomes the active one, so the list is refreshed on
// return from another window. The event is still passed on to QWidget.
bool frmCashAssessment::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && isVisible() && !OpenerActivates::holds(this)) Form_Activate();
    return QWidget::event(e);
}

// Description and amount are never typed; the unit price only on a professional fee or where the
// station lets every price be typed.
void frmCashAssessment::setRowExemptions(int row)
{
    // The table holds column numbers, not flags. Slot 3 receives the unit price's own number to
    // exempt it, or 0 where the price may be typed.
    QVector<int>& t = mshflexEntry->ExemptColumnTable;
    t = QVector<int>(8, 0);
    t[1] = CA::Description;
    t[2] = CA::Amount;
    // The range check comes first, so a row outside the grid is never read and simply counts as
    // not being a professional fee.
    const bool md = row >= 1 && row < mshflexEntry->Rows() && cell(row, CA::Dept) == QLatin1String("MD");
    t[3] = (md || Session.AllowEditAmount) ? 0 : int(CA::UnitPrice);
}

// Makes a row fill from left to right. Without a department no column after it opens; with a
// department but no description, the item code opens while quantity, price and amount stay shut.
bool frmCashAssessment::boxMayOpen(int col, int row) const
{
    if (cell(row, CA::Dept).isEmpty() && col > CA::Dept) return false;
    if (cell(row, CA::Description).isEmpty() && col > CA::Description) return false;
    return true;
}

// A row counts as complete only with a department, an item code, a quantity, and a price and
// amount above zero. For example, quantity 2 at 50 with amount 100 passes, while the same row with
// price 0 does not. The heading and rows past the end are never complete.
bool frmCashAssessment::CompleteRow(int row) const
{
    if (row < 1 || row >= mshflexEntry->Rows()) return false;
    return Fmt::val(cell(row, CA::UnitPrice)) > 0 && Fmt::val(cell(row, CA::Amount)) > 0 && !cell(row, CA::Qty).isEmpty() && !cell(row, CA::ItemCode).isEmpty()
           && !cell(row, CA::Dept).isEmpty();
}

bool frmCashAssessment::AddRow(int row) { return mshflexEntry->AddRow(row); }

bool frmCashAssessment::QualifiedRow(int row) const { return mshflexEntry->QualifiedRow(row); }

// Deletes without asking, for F3; the Delete button goes through deleteCurrentRow, which asks
// first. The package items must go before the row does, because the row's own cells say which
// package they belong to.
void frmCashAssessment::DeleteRow(int row)
{
    EntryGrid& g = *mshflexEntry;
    if (row < 1 || row >= g.Rows()) return;
    // a package row takes its stock items with it
    Remove_PackageItems(cell(row, CA::Dept), cell(row, CA::ItemCode));
    g.HideBox();
    // Row 1 is emptied and never removed, so the grid keeps at least one entry row.
    if (row == 1) {
        g.ClearRow(1, CA::Dept, g.Cols() - 1); // the row keeps its number
    } else {
        g.RemoveItem(row);
        --EntryRowCount;
    }
    g.MoveTo(g.Rows() - 1, CA::Dept);
}

bool frmCashAssessment::CheckDepartment(const QString& code) const { return DepartmentListed(lvwDepartments, code); }

// Tells whether another row already holds this item under the current row's department. The same
// item code under a different department is not a duplicate.
bool frmCashAssessment::Check_Code(const QString& code) const
{
    const int current = mshflexEntry->Row();
    // The last row is left out along with the heading: with Rows() at 5 the loop looks at rows 1
    // to 3, and skips the current row if it is among them.
    for (int r = 1; r <= mshflexEntry->Rows() - 2; ++r)
        if (r != current && Key(cell(r, CA::Dept)) == Key(cell(current, CA::Dept)) && Key(cell(r, CA::ItemCode)) == Key(code)) return true;
    return false;
}

// The package grid is the one the late charges keep: the same department flag and item table.
void frmCashAssessment::Check_If_Package(const QString& revenue, const QString& package)
{
    ::Check_If_Package(SharedConnection(), revenue, package, *mshflexPackageItems);
}

void frmCashAssessment::Remove_PackageItems(const QString& revenue, const QString& package)
{
    // Rows without an item code end here before the database is asked, so callers may pass each
    // row without checking it.
    if (package.trimmed().isEmpty()) return;
    try {
        ::Remove_PackageItems(SharedConnection(), revenue, package, *mshflexPackageItems);
    } catch (const std::exception& e) {
        // The error is shown and goes no further, so the calling method carries on with removing
        // its row.
        ShowErrorNotice(e);
    }
}

// Colours rows by whether they carry a package code. Under the old package charging, ordinary rows
// are skipped and keep the colour they have; otherwise they are given the tooltip background.
void frmCashAssessment::ColourPackageRows()
{
    const clsParameters& p = StationParameters();
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        const bool package = !cell(r, CA::PackageCode).isEmpty();
        QColor colour;
        if (p.EnableOldPackageCharging()) {
            if (!package) continue;
            colour = QColor(0xFF, 0xC0, 0xC0);
        } else if (!package) {
            colour = palette().color(QPalette::ToolTipBase);
        } else {
            const QString d = cell(r, CA::Dept);
            // The last two comparisons settle stations where parameters share a code: if the
            // hospital and NHI medicines departments are the same, the row is not a hospital item
            // and turns pink, not light blue.
            const bool hospitalItem = (d == p.CLHospitalMedsRev() || d == p.CLHospitalSuppliesRev()) && d != p.CLNHIMedicinesRev()
                                      && d != p.CLNHISuppliesRev();
            colour = hospitalItem ? QColor(0xC0, 0xC0, 0xFF) : QColor(0xFF, 0xC0, 0xC0);
        }
        // Starts at 1 so the number column keeps its look. A table cell that was never given an
        // item returns null and is passed over.
        for (int c = 1; c < mshflexEntry->Cols(); ++c)
            if (QTableWidgetItem* it = mshflexEntry->item(r, c)) it->setBackground(colour);
    }
}

// ---- the list of assessments ----

void frmCashAssessment::LoadAssessments()
{
    // The first callback reads the lines and reports whether there are any; the second leaves an
    // empty, disabled list. A failed read is remembered in m_listFailed, which Form_Activate looks
    // at.
    FlexGrid& g = *MSHFlexList;
    m_listFailed = !ReadPatientList(
        txtMessage, QStringLiteral("No Assessment Entered"),
        [&] {
            g.clear();
            g.setRows(2);
            g.setCols(12);
            const Recordset rs = StationDb::sp_CL_AssessmentStatus(SharedConnection(), Patient.IDNum);
            // One row more than the records, for the heading; with no records only the heading is
            // left and the list is disabled below.
            g.setRows(rs.recordCount() + 1);
            // Fields are shifted one column to the right, so column 0 stays blank and the 12
            // columns take 11 fields at most. The eleventh field lands in column 11, which is
            // kListStatus: a change in the procedure's field order would break the paid and
            // revoked checks.
            const int fields = qMin(rs.fieldCount(), g.Cols() - 1);
            for (int f = 0; f < fields; ++f) g.setTextMatrix(0, f + 1, rs.fieldName(f));
            for (int r = 0; r < rs.recordCount(); ++r)
                for (int f = 0; f < fields; ++f) g.setTextMatrix(r + 1, f + 1, DbValue::text(rs.valueAt(r, f)));
            // Column 5 shrinks to nothing when the station hides amounts.
            const int widths[] = {1, 1000, 2500, 1000, 1000, Session.HospitalInfo.IsShowAmount ? 3000 : 0, 1000, 1000, 2500, 1000, 1000, 1000};
            for (int c = 0; c < 12; ++c) g.setColWidth(c, widths[c]);
            g.setEnabled(g.Rows() > 1);
            // no line chosen (it stood on the first with Reprint on, and the next Enter reprinted it)
            g.setCurrentCell(-1, -1);
            cmdOption[1]->setVisible(true);
            cmdCashCM->hide();
            AwaitLineChoice(&g, {cmdOption[0], cmdOption[1], cmdCashCM});
            ColourRevokedRows();
            return g.Rows() > 1;
        },
        [&] {
            g.setRows(1);
            g.setEnabled(false);
            cmdCashCM->hide();
            AwaitLineChoice(&g, {cmdOption[0], cmdOption[1], cmdCashCM});
        });
}

void frmCashAssessment::ColourRevokedRows()
{
    FlexGrid& g = *MSHFlexList;
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.TextMatrix(r, kListStatus).trimmed() != QLatin1String("REVOKED")) continue;
        for (int c = 0; c < g.Cols(); ++c)
            if (QTableWidgetItem* it = g.item(r, c)) it->setForeground(QColor(255, 0, 0));
    }
}

// Sets the buttons for the chosen line. LoadAssessments clears the choice, so they have to be
// earned again after each reading of the list.
void frmCashAssessment::MSHFlexList_Click()
{
    const int row = MSHFlexList->currentRow();
    if (row < 1) return; // no line chosen yet: the buttons stay off
    const QString status = MSHFlexList->TextMatrix(row, kListStatus).trimmed();
    // Paid is found by exclusion: the status column holds PENDING, REVOKED or a receipt number, so
    // a value such as 12345 is neither word and brings up the credit memo.
    const bool paid = status.toUpper() != QLatin1String("PENDING") && status != QLatin1String("REVOKED");
    cmdOption[1]->setVisible(!paid);
    cmdOption[1]->setEnabled(!paid);
    cmdCashCM->setVisible(paid);
    cmdCashCM->setEnabled(paid);
    // Reprinting depends on the station printing charge slips at all, not on the status of the
    // line.
    cmdOption[0]->setEnabled(Session.HospitalInfo.IsPrintChargeSlip);
}

AssessmentSlipHeader frmCashAssessment::SlipHeader() const
{
    return AssessmentSlipHeaderOf(Patient);
}

namespace {
// Gathers what the shared revoke and reprint routines need. The reload callback keeps a bare
// pointer to the window, so the result must not outlive it.
AssessmentListWindow listWindow(frmCashAssessment* w)
{
    AssessmentListWindow l;
    l.list = w->MSHFlexList;
    l.header = w->SlipHeader();
    l.reload = [w] { w->LoadAssessments(); };
    return l;
}
} // namespace

void frmCashAssessment::MSHFlexList_DblClick() { RevokeAssessment(listWindow(this), CashAssessmentTexts()); }

void frmCashAssessment::cmdOption_Click(int index)
{
    if (index == 0) ReprintAssessmentSlip(listWindow(this), CashAssessmentTexts());
    else MSHFlexList_DblClick();
}

// A paid line's status column holds its official receipt; the list is not reloaded afterwards.
void frmCashAssessment::cmdCashCM_Click()
{
    const int row = MSHFlexList->currentRow();
    if (row < 1) return;
    // The dialog lives only for this call, and its patient and receipt number must be set before
    // ShowModal opens it.
    frmCashCM cm(this);
    cm.IDNum = Patient.IDNum;
    cm.Patient = Patient.PatientName;
    cm.ORNumber = MSHFlexList->TextMatrix(row, kListStatus).trimmed();
    cm.ShowModal();
}

// ---- buttons ----

void frmCashAssessment::ignoreRows()
{
    // The package items are removed first, while the rows still hold their codes; after that the
    // rows go from the bottom up until the heading and one row are left.
    EntryGrid& g = *mshflexEntry;
    g.HideBox();
    // the removed rows take their packages' stock items with them
    for (int r = 1; r < g.Rows(); ++r) Remove_PackageItems(cell(r, CA::Dept), cell(r, CA::ItemCode));
    while (g.Rows() > 2) g.RemoveItem(g.Rows() - 1);
    // one empty row numbered 1, as a fresh opening has it
    g.ClearRow(1, 0, g.Cols() - 1);
    // ClearRow above started at column 0 and so wiped the number too, which is why it is written
    // back here. With the count at 1, the next row added becomes 2.
    setCell(1, CA::Number, QStringLiteral("1"));
    EntryRowCount = 1;
    g.MoveTo(1, CA::Dept);
}

// Deletes the row the entry stands on after a confirmation, and refuses a row the grid does not
// regard as qualified.
void frmCashAssessment::deleteCurrentRow()
{
    EntryGrid& g = *mshflexEntry;
    const int row = g.Row();
    if (row < 1) return;
    if (!QualifiedRow(row)) {
        MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), vbInformation, kCashNotice);
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure to delete this entry?"), vbYesNo | vbQuestion, kCashConfirm) != vbYes) return;
    Remove_PackageItems(cell(row, CA::Dept), cell(row, CA::ItemCode));
    g.HideBox();
    // With more than one entry row even row 1 is removed; only the last one left is emptied in
    // place, so there is still a row to type in.
    if (g.Rows() > 2) g.RemoveItem(row);
    else g.ClearRow(row, CA::Dept, g.Cols() - 1);
    g.HideBox();
    // Closes the gap in the numbers. Deleting row 2 of 4 leaves 1, 3 and 4, which become 1, 2 and
    // 3; the count is then 3, so the next row added is numbered 4.
    for (int r = 1; r < g.Rows(); ++r) setCell(r, CA::Number, QString::number(r));
    EntryRowCount = g.Rows() - 1;
}

// The index is the place in the constructor's captions, not the position on screen. Refresh, index
// 3, calls LoadAssessments directly and so reads again even after a failed read.
void frmCashAssessment::Command1_Click(int index)
{
    switch (index) {
    case 0:
        SaveAssessment();
        break;
    case 1:
        ignoreRows();
        break;
    case 2:
        if (MsgBox(QStringLiteral("Are you sure to leave Cash Assessment entry?"), vbYesNo | vbQuestion, kCashConfirm) == vbYes) close();
        break;
    case 3:
        LoadAssessments();
        break;
    case 4:
        deleteCurrentRow();
        break;
    case 5:
        viewPackages();
        break;
    default:
        break;
    }
}

// startAfresh is not called here but handed on as a callback, so it is TakeHandedPatient that runs
// it.
bool frmCashAssessment::setPatient(const PatientContext& patient)
{
    m_listFailed = false; // a hand-off reads the list again, whatever the last read did
    return TakeHandedPatient({Patient, frame3, lvwDepartments, m_departments, Work}, patient, [this] { startAfresh(); });
}

void frmCashAssessment::startAfresh()
{
    // the package items leave with the rows
    mshflexPackageItems->setRows(1);
    // Shrinking to the heading and growing back gives one empty item row, as the constructor left
    // it; setting 2 rows directly would keep the first item of the former entry.
    mshflexPackageItems->setRows(2);
    IsPSIOxygen = false;
    Form_Load();
}
