/*
 * Shows one patient's open requests and processes those left on the list. The caller sets txtIDNum
 * before the window is shown; the first showEvent then loads the patient, the requests and their
 * doctor. The request grid is the working state: excluding a row, the package menu, the total and
 * the save read and change its cells, so its column numbers bind all of them. ProcessRequestRows
 * checks the rows, asks who is processing, hands over the request numbers in one call and reports
 * what became of them. The window ends with accept() when the save has run its course.
 */
#include "exam_requests/frmProcessRequests.h"

#include "shared/EntryWindowParts.h"

#include "access/UserValidation.h"
#include "components/StationComponents.h"
#include "exam_requests/RequestProcessingData.h"
#include "hospital/procedures/clinical_area/PackageItemProcedures.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/text/Twips.h"
#include "platform/ui/DotsButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "shared/GridBinding.h"
#include "shared/clsParameters.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/modGlobals.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/packages/PackageLookups.h"
#include "shared/reports/modReports.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The colour is also a flag: popUpRowMenu recognises a package row by this exact background, so
// rows must not be painted with it for another reason. The package panel's style sheet repeats the
// value.
const QColor kPackageBack(255, 192, 192);
// Columns of width 0 are still read: 4 is the amount that is totalled and checked for zero, 7 the
// doctor's code, and 9 the amount that the Regular option puts back.
const int kRequestWidths[10] = {50, 1000, 6000, 500, 0, 1500, 1500, 0, 0, 0};
// One caption for each column, parted by bars, with a leading "<" for left alignment.
// LoadRequestsForProcessing splits the same text and drops the first character, so "<Item Code"
// becomes "Item Code"; the bar at the end yields an eighth, empty caption.
const char* const kRequestHeader = "<# |<Item Code|<Description    |<Quantity |<Amount  |<Request No. |<Revenue ID|";

QLineEdit* box(QWidget* parent, const char* name, bool readOnly = true)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

// The box widens to its whole text (the window with it) and shows it from its start.
void showWholeText(QLineEdit* box)
{
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const QMargins margins = box->textMargins();
    // The text, both frame edges, the margins and 8 pixels to spare: a text of 200 pixels with a
    // frame of 1 and no margins needs 210. The minimum only grows, so a shorter name later does
    // not shrink the box.
    const int needed = box->fontMetrics().horizontalAdvance(box->text()) + 2 * frame + margins.left() + margins.right() + 8;
    if (box->minimumWidth() < needed) box->setMinimumWidth(needed);
    box->setCursorPosition(0);
}
} // namespace

frmProcessRequests::frmProcessRequests(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProcessRequests"));
    setWindowTitle(QStringLiteral("Process Requests"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;
    auto* hospital = new QGroupBox(QStringLiteral("Hospital Information"), this);
    auto* hf = new QFormLayout(hospital);
    txtHospNum = box(hospital, "txtHospNum");
    txtIDNum = box(hospital, "txtIDNum");
    txtAdmDate = box(hospital, "txtAdmDate");
    txtRoom = box(hospital, "txtRoom");
    txtCompany = box(hospital, "txtCompany");
    txtDoctorID = box(hospital, "txtDoctorID", false);
    txtDoctor = box(hospital, "txtDoctor");
    cmdDoctor = DotsButton(hospital);
    cmdDoctor->setObjectName(QStringLiteral("cmdDoctor"));
    // A doctor's code is short and the name long: the code box and the button keep to their
    // contents (the code box keeps its width when a long name widens the row), so the row's room goes
    // to the name.
    txtDoctorID->setFixedWidth(txtDoctorID->fontMetrics().averageCharWidth() * 10 + 12);
    cmdDoctor->setFixedWidth(cmdDoctor->fontMetrics().horizontalAdvance(cmdDoctor->text()) + 16);
    hf->addRow(QStringLiteral("Hospital No."), txtHospNum);
    hf->addRow(QStringLiteral("Admission No."), txtIDNum);
    hf->addRow(QStringLiteral("Admission Date"), txtAdmDate);
    hf->addRow(QStringLiteral("Room No."), txtRoom);
    hf->addRow(QStringLiteral("Company"), txtCompany);
    auto* doctorRow = new QHBoxLayout;
    doctorRow->addWidget(txtDoctorID);
    doctorRow->addWidget(cmdDoctor);
    doctorRow->addWidget(txtDoctor, 1);
    hf->addRow(QStringLiteral("Req. Doctor"), doctorRow);
    // Tab goes as the row reads: the code, its search button, the name
    setTabOrder(txtDoctorID, cmdDoctor);
    setTabOrder(cmdDoctor, txtDoctor);
    auto* patient = new QGroupBox(QStringLiteral("Patient Information"), this);
    auto* pf = new QFormLayout(patient);
    txtLname = box(patient, "txtLname");
    txtFname = box(patient, "txtFname");
    txtMname = box(patient, "txtMname");
    txtSex = box(patient, "txtSex");
    txtBdate = box(patient, "txtBdate");
    txtAge = box(patient, "txtAge");
    pf->addRow(QStringLiteral("Last Name "), txtLname);
    pf->addRow(QStringLiteral("First Name  "), txtFname);
    pf->addRow(QStringLiteral("Middle Name "), txtMname);
    pf->addRow(QStringLiteral("Sex"), txtSex);
    pf->addRow(QStringLiteral("Birth Date"), txtBdate);
    pf->addRow(QStringLiteral("Age"), txtAge);
    frames->addWidget(hospital, 1);
    frames->addWidget(patient, 1);
    root->addLayout(frames);

    fraRequests = new QGroupBox(QStringLiteral("Exams Requested"), this);
    auto* rl = new QVBoxLayout(fraRequests);
    mshflexRequests = new FlexGrid(fraRequests);
    mshflexRequests->setObjectName(QStringLiteral("mshflexRequests"));
    // Mouse presses arrive at the grid's viewport and key presses at the grid itself, so
    // eventFilter has to watch both.
    mshflexRequests->viewport()->installEventFilter(this);
    mshflexRequests->installEventFilter(this); // the menu key
    rl->addWidget(mshflexRequests);
    root->addWidget(fraRequests, 1);

    pctPackageItems = new QFrame(this);
    pctPackageItems->setObjectName(QStringLiteral("pctPackageItems"));
    pctPackageItems->setAutoFillBackground(true);
    pctPackageItems->setStyleSheet(QStringLiteral("QFrame#pctPackageItems { background: rgb(255, 192, 192); }"));
    auto* pl = new QVBoxLayout(pctPackageItems);
    lblPackageName = new QLabel(QStringLiteral("Package Name"), pctPackageItems);
    mshFlexPackageItems = new FlexGrid(pctPackageItems);
    mshFlexPackageItems->setObjectName(QStringLiteral("mshFlexPackageItems"));
    cmdClosePackageItems = new QPushButton(QStringLiteral("Close"), pctPackageItems);
    cmdClosePackageItems->setAutoDefault(false);
    pl->addWidget(lblPackageName);
    pl->addWidget(mshFlexPackageItems, 1);
    pl->addWidget(cmdClosePackageItems, 0, Qt::AlignRight);
    pctPackageItems->hide();
    root->addWidget(pctPackageItems, 1);

    // The rate options, mark-up, holiday and STAT boxes and the total are never shown: the
    // amounts processed are the requested amounts as loaded.
    fraRateOption = new QGroupBox(this);
    auto* ol = new QHBoxLayout(fraRateOption);
    const char* options[] = {"Regular", "On-Call", "Over Time"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(options[i]), fraRateOption);
        ol->addWidget(Option1[i]);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { ApplyRateOption(i); });
    }
    // setChecked does not emit clicked, so this sets the starting option without running
    // ApplyRateOption on a grid that is not loaded yet.
    Option1[0]->setChecked(true);
    chkMarkUp = new QCheckBox(QStringLiteral("&Mark Up Fee"), this);
    chkHolidaySundayAfter5pm = new QCheckBox(QStringLiteral("&Holiday/Sunday/After 5 P.M."), this);
    chkStat = new QCheckBox(QStringLiteral("&Stat"), this);
    pctMarkup = new QFrame(this);
    auto* ml = new QVBoxLayout(pctMarkup);
    grdMarkup = new FlexGrid(pctMarkup);
    cmdCloseMarkUp = new QPushButton(QStringLiteral("X"), pctMarkup);
    ml->addWidget(cmdCloseMarkUp, 0, Qt::AlignRight);
    ml->addWidget(grdMarkup);
    lblAmount = new QLabel(QStringLiteral("Total Charges :"), this);
    txtGross = box(this, "txtGross");
    txtGross->setText(QStringLiteral("0.00"));
    for (QWidget* w : std::initializer_list<QWidget*>{fraRateOption, chkMarkUp, chkHolidaySundayAfter5pm, chkStat, pctMarkup, lblAmount, txtGross})
        w->hide();
    connect(chkMarkUp, &QCheckBox::toggled, pctMarkup, &QWidget::setVisible);
    connect(cmdCloseMarkUp, &QPushButton::clicked, pctMarkup, &QWidget::hide);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSavePrint = new QPushButton(QStringLiteral("Save/Print"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton* b : {cmdSave, cmdSavePrint, cmdClose}) {
        // Otherwise Enter in one of the window's boxes could press a button, in the worst case
        // Save.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    mnuPop = new QMenu(this);
    mnuExclude = mnuPop->addAction(QStringLiteral("Exclude"));
    mnuItems = mnuPop->addAction(QStringLiteral("View Package Items"));

    txtDoctorID->installEventFilter(this);
    // The name belongs to the code: what changes the code (a typed key, a paste, a cut) empties it,
    // and nothing else does (Tab, the arrows).
    connect(txtDoctorID, &QLineEdit::textEdited, txtDoctor, &QLineEdit::clear);
    connect(cmdDoctor, &QPushButton::clicked, this, &frmProcessRequests::SearchDoctor);
    connect(mnuExclude, &QAction::triggered, this, &frmProcessRequests::mnuExclude_Click);
    connect(mnuItems, &QAction::triggered, this, &frmProcessRequests::mnuItems_Click);
    connect(cmdClosePackageItems, &QPushButton::clicked, this, &frmProcessRequests::cmdClosePackageItems_Click);
    connect(cmdSave, &QPushButton::clicked, this, [this] { ProcessRequestRows(0); });
    connect(cmdSavePrint, &QPushButton::clicked, this, [this] { ProcessRequestRows(1); });
    connect(cmdClose, &QPushButton::clicked, this, &frmProcessRequests::cmdClose_Click);
    resize(TwipsToPixels(11500), TwipsToPixels(7500));
    // Leaves a blank row 1, so that the tests of cell (1, 1) in showEvent and ProcessRequestRows
    // have a cell to read even if the loading fails.
    SetUpRequestGrid();
}

void frmProcessRequests::SetUpRequestGrid()
{
    mshflexRequests->clearContents();
    mshflexRequests->setFixedRows(1);
    mshflexRequests->setRows(2);
    mshflexRequests->setFormatString(QString::fromLatin1(kRequestHeader));
    mshflexRequests->setCols(10);
    mshflexRequests->setTextMatrix(1, 0, QStringLiteral(" 1"));
    for (int c = 0; c < 10; ++c) mshflexRequests->setColWidth(c, kRequestWidths[c]);
    mshflexRequests->setCurrentCell(1, 1);
}

void frmProcessRequests::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded) return;
    // Set before the loading, so that a window hidden and shown again does not read the list anew
    // and bring back excluded rows, and a failed loading is not repeated.
    m_loaded = true;
    try {
        LoadProcessingPatientHeader();
        LoadRequestsForProcessing();
    } catch (const std::exception& e) {
        // An empty item code in row 1 means that the error came before the requests were in the
        // grid. If it came later, from the doctor's search for instance, the list is complete and
        // stays usable.
        if (mshflexRequests->TextMatrix(1, 1).trimmed().isEmpty()) {
            // the requests not read: the list says so (it read as none), and nothing can be processed
            mshflexRequests->setTextMatrix(1, 2, ListNotReadWords());
            mshflexRequests->setEnabled(false);
            cmdSave->setEnabled(false);
            cmdSavePrint->setEnabled(false);
        }
        ShowErrorNotice(e);
    }
}

void frmProcessRequests::LoadProcessingPatientHeader()
{
    // A failed look-up of the hospital number is told and leaves the box empty. An error of the
    // header itself goes on to showEvent, which then does not load the requests.
    txtHospNum->setText(OrErrorNotice(QString(), [&] { return GetHospNum(SharedConnection(), txtIDNum->text()); }));
    const RequestProcessingData::ProcessingHeader h =
        RequestProcessingData::LoadProcessingHeader(SharedConnection(), txtIDNum->text(), txtHospNum->text());
    if (!h.found) return; // the boxes keep what they held
    // the person of the admission whose numbers are shown, as read now: the list's row named the
    // request's, read earlier (another program may have written it under another person since)
    txtLname->setText(h.patient.LastName.trimmed());
    txtFname->setText(h.patient.FirstName.trimmed());
    txtMname->setText(h.patient.MiddleName.trimmed());
    txtSex->setText(h.patient.Sex);
    // An invalid date shows as an empty box.
    txtBdate->setText(h.patient.BirthDate.isValid() ? h.patient.BirthDate.toString(QStringLiteral("MM/dd/yyyy")) : QString());
    txtAdmDate->setText(h.admissionDate);
    txtAge->setText(h.age);
    txtRoom->setText(h.room);
    txtCompany->setText(h.company);
}

void frmProcessRequests::LoadRequestsForProcessing()
{
    const Recordset rs = RequestProcessingData::RequestsForProcessing(SharedConnection(), txtIDNum->text(),
                                                                      StationParameters().MainRevenueID());
    if (rs.isEmpty()) {
        mshflexRequests->setEnabled(false);
        mshflexRequests->setRows(2);
    } else {
        BindRecordset(mshflexRequests, rs);
        // Other methods read up to column 9 and the width loop sets ten columns, so the grid keeps
        // at least ten even if the result has fewer.
        mshflexRequests->setCols(qMax(10, mshflexRequests->Cols()));
        const QStringList heads = QString::fromLatin1(kRequestHeader).split(QLatin1Char('|'));
        // The binding comes first and the captions after it, so that the window's own captions
        // stand over the columns.
        for (int c = 0; c < heads.size(); ++c) mshflexRequests->setTextMatrix(0, c, heads[c].mid(1).trimmed());
        for (int c = 0; c < 10; ++c) mshflexRequests->setColWidth(c, kRequestWidths[c]);
        mshflexRequests->setEnabled(true);
        mshflexRequests->setCurrentCell(1, 1);
    }
    // The doctor comes from the current row, which is row 1 after a loading: the first request
    // stands for the whole list. Without a code no search is started.
    txtDoctorID->setText(mshflexRequests->TextMatrix(qMax(1, mshflexRequests->currentRow()), 7));
    if (!txtDoctorID->text().trimmed().isEmpty()) SearchDoctor();
    ComputeTotals();
    MarkPackageRows();
}

// Adds up column 4 from row 1 on, so amounts of 150.00 and 75.50 make 225.50. It has to run again
// whenever rows or amounts change, as after an exclusion or a change of rate.
void frmProcessRequests::ComputeTotals()
{
    Money total;
    for (int r = 1; r < mshflexRequests->Rows(); ++r) total += Money::fromText(mshflexRequests->TextMatrix(r, 4));
    txtGross->setText(total.text());
}

// Asks for the linked package code of each row's item; a code that is not empty makes the row a
// package. Column 0 is left unpainted. popUpRowMenu later reads the result from the colour of
// column 1.
void frmProcessRequests::MarkPackageRows()
{
    for (int r = 1; r < mshflexRequests->Rows(); ++r) {
        bool package = false;
        try {
            package = !GetLinkedPackageCode(SharedConnection(), mshflexRequests->TextMatrix(r, 1)).isEmpty();
        } catch (const std::exception& e) {
            ShowErrorNotice(e); // once: the rows left are shown unmarked
            return;
        }
        for (int c = 1; c < mshflexRequests->Cols(); ++c) {
            // A cell never written has no item to paint; writing an empty text creates one.
            if (!mshflexRequests->item(r, c)) mshflexRequests->setTextMatrix(r, c, QString());
            mshflexRequests->item(r, c)->setBackground(package ? kPackageBack : QColor(Qt::white));
        }
    }
}

// Looks the code up and fills both boxes from the answer. With no search component, or no doctor
// returned, the boxes stay as they are. Errors not dealt with by OrSearchWarning go to the caller,
// which is why the Enter handler catches them.
void frmProcessRequests::SearchDoctor()
{
    clsCodeSearch* search = Session.CodeSearch;
    if (!search) return;
    const auto d = OrSearchWarning([&] { return search->SearchDoctors(txtDoctorID->text()); });
    if (!d) return;
    txtDoctor->setText(d->LastName + QStringLiteral(",") + d->FirstName + QStringLiteral(" ") + d->MiddleName);
    // setText does not emit textEdited, so replacing the code here does not clear the name set
    // just before.
    txtDoctorID->setText(d->ResultCode);
    showWholeText(txtDoctor);
}

void frmProcessRequests::txtDoctorID_KeyPress(QKeyEvent* key)
{
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return;
    // The code stays "0", which also satisfies the check for a doctor in ProcessRequestRows.
    if (txtDoctorID->text() == QLatin1String("0")) {
        // A doctor who is not on file is typed by name.
        cmdDoctor->setEnabled(false);
        txtDoctor->setReadOnly(false);
        txtDoctor->clear();
        txtDoctor->setFocus();
        return;
    }
    try {
        SearchDoctor();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// Returning true ends the event here, and false lets the watched widget handle it. Three sources
// are told apart: keys in the doctor's code box, keys in the request grid, and mouse presses on
// the grid's viewport.
bool frmProcessRequests::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDoctorID && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        txtDoctorID_KeyPress(key);
        if (SendKeyInUpperCase(txtDoctorID, key)) return true;
        // Enter has done its work in txtDoctorID_KeyPress and is kept from the box and the dialog;
        // other keys go on to the box as usual.
        return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    }
    if (watched == mshflexRequests && event->type() == QEvent::KeyPress) {
        // The keyboard's right button: the menu key, or Shift+F10, opens the row's menu below its cell.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            const int row = mshflexRequests->currentRow();
            // Column 0 is only a narrow strip, so the menu is placed at column 1 or beyond.
            const QRect cell = mshflexRequests->visualRect(mshflexRequests->model()->index(row, qMax(1, mshflexRequests->currentColumn())));
            if (row >= 1) popUpRowMenu(row, mshflexRequests->viewport()->mapToGlobal(cell.bottomLeft()));
            return true;
        }
    }
    if (watched == mshflexRequests->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            mshflexRequests_RightClick(mouse->position().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The row under the pointer is made current before the menu opens, because both menu actions work
// on the current row and would otherwise hit the one selected before. A click on the captions or
// below the last row opens nothing; a click right of the last column counts as column 1.
void frmProcessRequests::mshflexRequests_RightClick(const QPoint& pos)
{
    mshflexRequests->setFocus();
    const int row = mshflexRequests->rowAt(pos.y());
    if (row < 1) return;
    mshflexRequests->setCurrentCell(row, qMax(1, mshflexRequests->columnAt(pos.x())));
    popUpRowMenu(row, mshflexRequests->viewport()->mapToGlobal(pos));
}

// Serves the mouse and the keyboard alike. A row without a description is the blank row of an
// empty list and gets no menu. The entry for package items shows only where MarkPackageRows
// painted the row.
void frmProcessRequests::popUpRowMenu(int row, const QPoint& at)
{
    if (mshflexRequests->TextMatrix(row, 2).isEmpty()) return;
    const QTableWidgetItem* it = mshflexRequests->item(row, 1);
    mnuItems->setVisible(it && it->background().color() == kPackageBack);
    mnuPop->popup(at);
}

void frmProcessRequests::mnuExclude_Click()
{
    const int row = mshflexRequests->currentRow();
    if (row < 1) return;
    if (MsgBox(QStringLiteral("Are you sure you want to exclude ") + mshflexRequests->TextMatrix(row, 2) + QStringLiteral("?"),
               vbYesNo | vbQuestion, QStringLiteral("Confirmation")) != vbYes)
        return;
    // The caption row is taken off the count: a grid of 2 rows holds one item, which cannot be
    // excluded, while with 3 rows one of the two may go.
    if (mshflexRequests->Rows() - 1 <= 1) {
        MsgBox(QStringLiteral("There must be at least one item to process."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
        return;
    }
    // Only the list changes: the request stays open.
    mshflexRequests->RemoveItem(row);
    ComputeTotals();
}

// While the package items are open, the list and the save and close buttons are locked, so the row
// they belong to cannot be excluded or processed. Each opening needs its closing call, or the
// window stays locked.
void frmProcessRequests::setPanelOpen(bool open)
{
    for (QWidget* w : std::initializer_list<QWidget*>{fraRequests, fraRateOption, cmdSavePrint, cmdSave, cmdClose}) w->setEnabled(!open);
    pctPackageItems->setVisible(open);
}

// The panel opens before the items are read. If the reading fails, it stays open after the notice,
// and its own Close button unlocks the window.
void frmProcessRequests::mnuItems_Click()
{
    const int row = qMax(1, mshflexRequests->currentRow());
    setPanelOpen(true);
    try {
        ShowPackageItems(GetLinkedPackageCode(SharedConnection(), mshflexRequests->TextMatrix(row, 1)));
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    lblPackageName->setText(mshflexRequests->TextMatrix(row, 2));
}

void frmProcessRequests::ShowPackageItems(const QString& packageCode)
{
    FlexGrid* g = mshFlexPackageItems;
    g->hide();
    g->clearContents();
    g->setCols(11);
    g->setRows(2);
    const int widths[11] = {0, 350, 600, 1000, 3500, 500, 1000, 0, 0, 0, 0};
    const char* heads[11] = {"", "#", "Code", "Revenue", "Description", "Qty", "Amt", "Location", "", "Specimen", ""};
    g->show();
    const Recordset rs = ClinicalAreaDb::CLGet_ADMPackage_Items(SharedConnection(), packageCode.trimmed(), QStringLiteral("I"));
    if (!rs.isEmpty()) BindRecordset(g, rs);
    g->setEnabled(!rs.isEmpty());
    // Captions and widths are set after the binding, so they are the same with and without items.
    // An empty package leaves one blank row in a disabled grid.
    for (int c = 0; c < 11; ++c) {
        g->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        g->setColWidth(c, widths[c]);
    }
    // Column 1 is the running number, overwritten with the grid row: the first item, in row 1,
    // gets 1.
    for (int r = 1; r < g->Rows(); ++r)
        if (!rs.isEmpty()) g->setTextMatrix(r, 1, QString::number(r));
}

void frmProcessRequests::cmdClosePackageItems_Click()
{
    setPanelOpen(false);
}

// The index follows the order of the option buttons: 0 Regular copies back the amount in column 9,
// 1 On-Call and 2 Over Time look up a rate by item and revenue ID. Column 4 alone changes. The
// total is computed again even after an error, since rows before the failing one already have
// their new amount.
void frmProcessRequests::ApplyRateOption(int index)
{
    try {
        for (int r = 1; r < mshflexRequests->Rows(); ++r) {
            const QString item = mshflexRequests->TextMatrix(r, 1), section = mshflexRequests->TextMatrix(r, 6);
            if (index == 0) mshflexRequests->setTextMatrix(r, 4, mshflexRequests->TextMatrix(r, 9));
            else if (index == 2) mshflexRequests->setTextMatrix(r, 4, GetCathOverTimeRateFor(SharedConnection(), item, section).decimal());
            else mshflexRequests->setTextMatrix(r, 4, GetCathOnCallRateFor(SharedConnection(), item, section).decimal());
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    ComputeTotals();
}

// A printChoice of 1 also prints the request forms. The checks that need no database come first,
// then the user's validation, then the look-ups and the single call that processes. Until that
// call, leaving the method has changed nothing.
void frmProcessRequests::ProcessRequestRows(int printChoice)
{
    FlexGrid* g = mshflexRequests;
    // Two grid rows with an empty item code are the blank state left by SetUpRequestGrid or an
    // empty result.
    if (g->TextMatrix(1, 1).trimmed().isEmpty() && g->Rows() == 2) {
        MsgBox(QStringLiteral("Can't save a blank data! Please enter charges first."), vbOKOnly | vbExclamation, QStringLiteral("Notification"));
        g->setFocus();
        return;
    }
    for (int r = 1; r < g->Rows(); ++r) {
        // One row amounting to zero, such as "0.00", stops the whole save, not just that row; the
        // user can exclude it and save again.
        if (Fmt::val(g->TextMatrix(r, 4)) == 0) {
            MsgBox(QStringLiteral("Zero amount is not allowed for processing."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
            return;
        }
    }
    // The doctor is only asked for; each request keeps the one its station gave it.
    if (txtDoctorID->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please provide requesting doctor."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
        txtDoctorID->setFocus(); // where the missing code is typed
        return;
    }
    // This save's own answers: later dialogs never change who processed it.
    const ValidatedUser validated = ValidateUser().value_or(ValidatedUser{});
    const QString user = validated.userID, userName = validated.userName;
    // A validation that was left gives an empty ValidatedUser, so the empty ID stands for "not
    // confirmed" and the window stays open.
    if (user.isEmpty()) {
        MsgBox(QStringLiteral("Requests were not processed."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
        return;
    }
    const QString idNum = txtIDNum->text();
    QVector<RequestProcessingData::ProcessRow> rows;
    RequestProcessingData::ProcessOutcome outcome;
    bool anySkipped = false;
    try {
        // Read once, so the requests of one save are handed over with the same date and time, that
        // of the server and not of this workstation.
        const QDateTime serverDate = GetServerDate();
        // Every row is checked before anything is written.
        for (int r = 1; r < g->Rows(); ++r) {
            if (IsPackageAlreadyCharged(SharedConnection(), g->TextMatrix(r, 1), idNum, g->TextMatrix(r, 6).trimmed())) {
                MsgBox(g->TextMatrix(r, 2) + QStringLiteral(" was previously charged. Please double-check list of charges."),
                       vbOKOnly | vbInformation, QStringLiteral("Notification"));
                anySkipped = true;
                continue;
            }
            // Only the request number and the description are handed on, so what is shown as
            // amount or doctor does not reach the processing. A skipped package is left out here;
            // if every row was skipped, the call below gets an empty list.
            rows << RequestProcessingData::ProcessRow{g->TextMatrix(r, 5).trimmed(), g->TextMatrix(r, 2)};
        }
        outcome = RequestProcessingData::ProcessRequests(SharedConnection(), rows, user, serverDate, printChoice == 1);
    } catch (const std::exception& e) {
        // its answer lost and found kept: the window ends as after a save, where saving again would
        // name its own requests as processed at another workstation
        ReadAgainIfKept(this, [this] { accept(); });
        ShowErrorNotice(e); // nothing was processed; the list stays as it is
        return;
    }
    // The case was open when the patient was chosen but may have been closed since. Nothing was
    // processed then, and the window ends so that the caller reads its list again.
    if (outcome.noOpenCase) {
        MsgBox(QStringLiteral("The Cathlab case of ") + txtLname->text().trimmed() + QStringLiteral(" ") + txtFname->text().trimmed() +
                   QStringLiteral(" was discharged or revoked at another workstation after these requests were chosen. No request "
                                  "was processed."),
               vbOKOnly | vbInformation, QStringLiteral("Notification"));
        accept();
        return;
    }
    // A partial result is normal: requests taken elsewhere are named here, while the others were
    // processed and go on to printing.
    if (!outcome.changed.isEmpty()) {
        QStringList names;
        for (const auto& row : outcome.changed) names << QStringLiteral("   ") + row.description;
        MsgBox(QStringLiteral("These requests were processed or revoked at another workstation meanwhile and were left as they were:\r\n") +
                   names.join(QStringLiteral("\r\n")),
               vbOKOnly | vbInformation, QStringLiteral("Notification"));
    }
    // (requests all taken at another workstation are told above, as theirs, not as skipped here)
    if (outcome.processed.isEmpty() && anySkipped)
        MsgBox(QStringLiteral("No request was processed: every item on the list was skipped."), vbOKOnly | vbInformation,
               QStringLiteral("Notification"));
    if (printChoice == 1) {
        for (const auto& row : outcome.processed) {
            // Each form has its own try, so one that fails is told and the next still prints. The
            // requests are already processed by then, and a printing error does not undo that.
            try {
                ShowReport({.file = QStringLiteral("CathLabRequestForm.RPT"),
                            .params = {Session.HospName, Session.HospAddress, userName, row.requestNum, QStringLiteral("0")},
                            .view = ReportView::ModalViewer, .caption = QStringLiteral("Print Request Form")});
            } catch (const std::exception& e) {
                ShowErrorNotice(e);
            }
        }
    }
    // Reached also when nothing was processed; frmCommunication reads its list again after this
    // window however it ends.
    accept();
}

// Closing here processes nothing, and exclusions are forgotten: the excluded requests are listed
// again next time, as long as they are still open.
void frmProcessRequests::cmdClose_Click()
{
    if (MsgBox(QStringLiteral("Are you sure to close this window?"), vbYesNo | vbQuestion, QStringLiteral("Confirmation")) == vbYes)
        reject();
}
