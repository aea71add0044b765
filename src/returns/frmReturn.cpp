/*
 * Takes in the medicines or supplies one admission gives back, row by row, and posts them as one
 * credit memo. The entry grid is the working store: PickIssuedItem fills a row from what was
 * issued, StoreQuantity checks the quantity and works out the credit, and CompleteRow decides
 * which rows count. PostReturnedItems then goes through the account check and the approvals of the
 * user and a supervisor, writes the memo, prints its slip and clears the form through StartAfresh.
 * Form_Load serves both the first show and later fresh starts, and keeps the buttons off until the
 * patient has been read.
 */
#include "returns/frmReturn.h"

#include "platform/text/AdmissionNumber.h"
#include "access/ActionApproval.h"
#include "access/UserValidation.h"
#include "components/Drugs.h"
#include "components/StationComponents.h"
#include "components/login/clsCurrentuser.h"
#include "hospital/procedures/inventory/ReturnProcedures.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "platform/text/Key.h"
#include "platform/text/NumberRange.h"
#include "platform/text/Twips.h"
#include "platform/ui/DotsButton.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "returns/FirstLoad.h"
#include "returns/ReturnPosting.h"
#include "returns/frmListPosted.h"
#include "shared/SaveOutcome.h"
#include "shared/clsParameters.h"
#include "shared/inventory/CreditMemo.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/modReports.h"
#include "shared/text/ColumnFit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kReturnNotice = QStringLiteral("Notification");
const QString kReturnConfirm = QStringLiteral("Confirmation");
const QString kReturnTooMany = QStringLiteral("Quantity returned is greater than quantity issued.");
// What the returned-quantity box takes (five characters); the issued quantity bounds it further.
const NumberRange kReturnedRange{QStringLiteral("Quantity returned"), 0, 99999, 2};
constexpr int kReturnGridTwips = 11400;

// A line's amount as the grid shows and posts it: money in two decimals, as the total sums it.
QString returnAmountText(Money v) { return v.plain(); }
}

frmReturn::frmReturn(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReturn"));
    setWindowTitle(QStringLiteral("Post Returned Medicines"));
    auto* root = new QVBoxLayout(this);

    fraPatInfo = new QGroupBox(QStringLiteral("Patient Information"), this);
    auto* head = new QGridLayout(fraPatInfo);
    const QStringList captions{QStringLiteral("&Admission No."), QStringLiteral("Hospital No."), QStringLiteral("Station"),
                               QStringLiteral("Name"),           QStringLiteral("Room No."),    QStringLiteral("Doctor"),
                               QStringLiteral("Credit Memo"),    QStringLiteral("Total Charges")};
    // Only slots 0 to 7, 10 and 12 of Label1 get a label here; code that uses it by index has to
    // keep to those.
    for (int i = 0; i < 8; ++i) Label1[i] = new QLabel(captions[i], fraPatInfo);
    Label1[10] = new QLabel(QStringLiteral("Age"), fraPatInfo);
    Label1[12] = new QLabel(QStringLiteral("Sex"), fraPatInfo);
    for (int i = 0; i < 10; ++i) {
        lblPatInfo[i] = new QLabel(QStringLiteral(" "), fraPatInfo);
        lblPatInfo[i]->setFrameShape(QFrame::Panel);
        lblPatInfo[i]->setFrameShadow(QFrame::Sunken);
    }
    // caption, value label: admission, name, credit memo / hospital no., doctor, total / room, station, age, sex
    const int layout[][2] = {{0, 9}, {3, 2}, {6, 5}, {1, 0}, {5, 3}, {7, 6}, {4, 4}, {2, 1}, {10, 7}, {12, 8}};
    for (int i = 0; i < 10; ++i) {
        const int line = i < 3 ? 0 : i < 6 ? 1 : 2, pos = i < 3 ? i : i < 6 ? i - 3 : i - 6;
        head->addWidget(Label1[layout[i][0]], line, pos * 2);
        head->addWidget(lblPatInfo[layout[i][1]], line, pos * 2 + 1);
    }
    root->addWidget(fraPatInfo);

    fraList = new QGroupBox(QStringLiteral("&List of Requests"), this);
    auto* listLayout = new QVBoxLayout(fraList);
    flexMSEntry = new EntryGrid(fraList);
    flexMSEntry->setObjectName(QStringLiteral("flexMSEntry"));
    txtEntry = flexMSEntry->txtEntry;
    cmdEntry = DotsButton(flexMSEntry->viewport());
    cmdEntry->setObjectName(QStringLiteral("cmdEntry"));
    cmdEntry->hide();
    UpDown = new QWidget(flexMSEntry->viewport());
    UpDown->setObjectName(QStringLiteral("UpDown"));
    auto* ud = new QVBoxLayout(UpDown);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->setSpacing(0);
    UpDownUp = new QToolButton(UpDown);
    UpDownUp->setArrowType(Qt::UpArrow);
    UpDownDown = new QToolButton(UpDown);
    UpDownDown->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {UpDownUp, UpDownDown}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        ud->addWidget(b);
    }
    UpDown->setFixedWidth(18);
    UpDown->hide();
    cmdEntry->setFixedWidth(24);
    listLayout->addWidget(flexMSEntry);
    Label1[0]->setBuddy(flexMSEntry); // its "&" is a mnemonic, not a character
    root->addWidget(fraList, 1);

    auto* buttons = new QHBoxLayout;
    cmdPrintSave = new QPushButton(QStringLiteral("&Post"), this);
    cmdPrintSave->setToolTip(QStringLiteral("Print/Save Entry"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setToolTip(QStringLiteral("Save Entry"));
    cmdSave->hide();
    cmdSave->setEnabled(false);
    // Alt+R: Alt+C is "&Close"
    cmdClearRow = new QPushButton(QStringLiteral("Clear &Row"), this);
    cmdClearRow->setToolTip(QStringLiteral("Cancel Request"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setToolTip(QStringLiteral("Close this Window"));
    cmdPosted = new QPushButton(QStringLiteral("Lis&t of Posted Medicines"), this); // Alt+L is "&List of Requests"
    cmdPosted->setToolTip(QStringLiteral("Posted Mediciines"));
    // QDialog presses an auto-default button on Enter, and Enter in this window commits a grid
    // cell.
    for (QPushButton* b : {cmdPrintSave, cmdClearRow, cmdClose, cmdPosted}) b->setAutoDefault(false);
    buttons->addWidget(cmdPosted);
    buttons->addStretch();
    buttons->addWidget(cmdPrintSave);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClearRow);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);

    mshflexReturnDrugs = new FlexGrid(this);
    mshflexReturnDrugs->setFixedCols(0);
    mshflexReturnDrugs->hide();

    // The grid's tables: the box stands over the code (with the pick button), the quantity
    // returned (with the up-down) and the remark.
    flexMSEntry->setFixedCols(0);
    // Of columns 0 to 11 this leaves out 1, 4 and 7, the three cells open to entry. The closing 0
    // is the charge slip, which comes from the picked item.
    flexMSEntry->ExemptColumnTable = {2, 3, 5, 6, 8, 9, 10, 11, 0};
    flexMSEntry->ExemptSearched = 9;
    flexMSEntry->setColumnMaxLength(QtyIssued, 8);
    flexMSEntry->setColumnMaxLength(QtyReturned, 5);
    flexMSEntry->setColumnKeys(Code, EntryGrid::Keys::None);
    flexMSEntry->setColumnKeys(QtyReturned, EntryGrid::Keys::Numeric);
    flexMSEntry->NumericChars = QStringLiteral("0123456789.");
    flexMSEntry->setColumnKeys(Remarks, EntryGrid::Keys::Upper);
    // the row's remark goes with the return's request record
    flexMSEntry->setColumnMaxLength(Remarks, ColumnRoom(QStringLiteral("STATION..TBNURSECOMMUNICATIONFILE"), QStringLiteral("Remarks")));
    flexMSEntry->setColumnSideWidget(Code, cmdEntry);
    flexMSEntry->setColumnSideWidget(QtyReturned, UpDown);
    flexMSEntry->SwallowApostrophe = false; // the remark is sent bound, an apostrophe and all
    flexMSEntry->AddRowBelowColumn = 0;     // thirty rows, never more
    flexMSEntry->f3 = {};
    // The grid asks the same question as the posting, so a row it takes as finished is one that
    // would be posted.
    flexMSEntry->completeRule = [this](int row) { return CompleteRow(row); };
    flexMSEntry->keyDown = [this](int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CommitCell();
            return true;
        }
        return false;
    };
    // Scrolling keeps a typed quantity, under the same check as Enter.
    flexMSEntry->userScrolling = [this] {
        // With tell false a quantity out of range brings no message, and the cell keeps what it
        // had.
        if (flexMSEntry->Col() == QtyReturned && flexMSEntry->Row() >= 1) StoreQuantity(flexMSEntry->Row(), txtEntry->text(), false);
    };
    connect(flexMSEntry, &QTableWidget::currentCellChanged, this, [this] { SetButtons(); });
    txtEntry->installEventFilter(this);

    connect(cmdEntry, &QPushButton::clicked, this, [this] { cmdEntry_Click(); });
    connect(UpDownUp, &QToolButton::clicked, this, [this] { UpDown_UpClick(); });
    connect(UpDownDown, &QToolButton::clicked, this, [this] { UpDown_DownClick(); });
    connect(cmdPrintSave, &QPushButton::clicked, this, [this] { cmdPrintSave_Click(); });
    connect(cmdClearRow, &QPushButton::clicked, this, [this] { cmdClearRow_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdPosted, &QPushButton::clicked, this, [this] { cmdPosted_Click(); });
    resize(TwipsToPixels(kReturnGridTwips + 900), TwipsToPixels(7800));
}

void frmReturn::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    RunFirstLoad(m_loaded, [this] { Form_Load(); });
}

// The item search and the credit both take the location from here, so they cannot speak of
// different stocks.
QString frmReturn::stockLocation() const { return ReturnPosting::Location(m_isCSRMode); }

// Runs on the first show and again after a post, so it resets flags, titles, grid and buttons
// itself instead of counting on the constructor's state. The mode members and the patient number
// must be set beforehand.
void frmReturn::Form_Load()
{
    ReturnValidated = ReturnWritten = ReturnPosted = false;
    const QString kind = m_isCSRMode ? QStringLiteral("Supplies") : QStringLiteral("Medicines");
    // 1 is a return and 2 an adjustment; another value leaves the title as it stands.
    if (m_returnOrAdjustment == 1) setWindowTitle(QStringLiteral("Post Returned ") + kind);
    else if (m_returnOrAdjustment == 2) setWindowTitle(QStringLiteral("Adjust Posted ") + kind);
    if (m_inOrOut == 1) Label1[0]->setText(QStringLiteral("Admission No."));
    else if (m_inOrOut == 2) Label1[0]->setText(QStringLiteral("OPD No."));
    cmdPosted->setText(QStringLiteral("Lis&t of Posted ") + kind);

    flexMSEntry->clear();
    flexMSEntry->setRows(EntryRows + 1);
    flexMSEntry->setFormatString(QStringLiteral("<Charge Slip |<Code |<Product Description |<Qty. Issued |<Qty. Returned|<Stock |<Amount |"
                                                "<Remarks/Reason||||"));
    // 11400 / 16 is 712.5, rounded to 713, which gives the slip column 1276 and the code column
    // 1113.
    const int u = qRound(kReturnGridTwips / 16.0);
    const int widths[] = {2 * u - 150, u + 400, 5 * u, 2 * u - 150, 2 * u + 100, 2 * u - 500, 2 * u, 4 * u + 1700, 0, 0, 0, 0};
    for (int c = 0; c < 12; ++c) flexMSEntry->setColWidth(c, widths[c]);
    for (int c = Price; c <= Unused11; ++c) flexMSEntry->setColumnHidden(c, true);
    flexMSEntry->setEnabled(false);
    FillReturnPrintGrid();
    // Nothing acts on the patient until the read below has shown him: a read refused (two rows of
    // the admission) leaves the window blank with nothing to post or list.
    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdClearRow->setEnabled(false);
    cmdPosted->setEnabled(false);

    if (!m_patientID.isEmpty() && Session.PatientRecord && Session.PatientRecord->LoadInfo(m_patientID.trimmed())) {
        const Patient& p = *Session.PatientRecord;
        lblPatInfo[0]->setText(QLatin1Char(' ') + p.HospitalNumber);
        lblPatInfo[1]->setText(QLatin1Char(' ') + p.StationID + QStringLiteral(" - ") + p.Station);
        lblPatInfo[2]->setText(QLatin1Char(' ') + p.PatientName);
        lblPatInfo[3]->setText(QLatin1Char(' ') + p.Doctor);
        lblPatInfo[4]->setText(QLatin1Char(' ') + p.RoomNumber);
        lblPatInfo[7]->setText(QLatin1Char(' ') + p.Age);
        lblPatInfo[8]->setText(QLatin1Char(' ') + p.Sex.left(1));
        lblPatInfo[9]->setText(QLatin1Char(' ') + p.AdmissionNumber);
        // a return shows the number its post will take (used numbers passed over), not the counter's next
        if (m_returnOrAdjustment == 1) lblPatInfo[5]->setText(QLatin1Char(' ') + NextCreditMemoNumber(SharedConnection()));
        else if (Session.DrugCatalog) lblPatInfo[5]->setText(QLatin1Char(' ') + Session.DrugCatalog->CurrentAdjustmentSlip());
        flexMSEntry->setEnabled(true);
        for (int r = 1; r <= EntryRows; ++r)
            for (int c = 0; c < 12; ++c) flexMSEntry->setTextMatrix(r, c, QString());
        flexMSEntry->HideBox();
        flexMSEntry->setCurrentCell(1, Code);
        ReturnWritten = ReturnPosted = false;
        cmdPosted->setEnabled(true);
    }
}

QString frmReturn::cell(int row, int col) const { return flexMSEntry->TextMatrix(row, col); }
void frmReturn::setCell(int row, int col, const QString& text) { flexMSEntry->setTextMatrix(row, col, text); }

// The one rule for a row that can be posted, shared by the buttons, the print grid, the exit
// question and the post. An amount of zero fails it even with a quantity, so 2 pieces with a
// credit of 0.00 are not posted.
bool frmReturn::CompleteRow(int row) const
{
    return Fmt::val(cell(row, QtyReturned)) > 0 && Fmt::val(cell(row, Amount)) > 0 && !cell(row, Code).trimmed().isEmpty() &&
        !cell(row, ChargeSlip).trimmed().isEmpty();
}

bool frmReturn::HasCompleteRow() const
{
    for (int r = 1; r <= EntryRows && r < flexMSEntry->Rows(); ++r)
        if (CompleteRow(r)) return true;
    return false;
}

// Column 0 is left out, so a charge slip alone does not make a row count as filled.
bool frmReturn::IsBlankRow(int row) const
{
    for (int c = 1; c < 12; ++c)
        if (!cell(row, c).trimmed().isEmpty()) return false;
    return true;
}

// Adds up the amount column whether or not a row is complete: 45.50 and 12.25 show as 57.75.
QString frmReturn::TotalAmount() const
{
    Money sum;
    for (int r = 1; r <= EntryRows && r < flexMSEntry->Rows(); ++r) sum += Money::fromText(cell(r, Amount));
    return sum.text();
}

// Gives the first row with this slip and code, or 0 for none, which is free because entry rows
// start at 1. Both must match, so one item issued on two slips may stand in two rows.
int frmReturn::Check_Code(const QString& code, const QString& chargeSlip) const
{
    for (int r = 1; r <= EntryRows && r < flexMSEntry->Rows(); ++r)
        if (Key(cell(r, ChargeSlip)) == Key(chargeSlip) && Key(cell(r, Code)) == Key(code)) return r;
    return 0;
}

// Post looks at the whole grid, Clear Row at the current row, so one complete row anywhere is
// enough to post.
void frmReturn::SetButtons()
{
    const bool complete = HasCompleteRow();
    cmdPrintSave->setEnabled(complete);
    cmdSave->setEnabled(complete);
    const int row = flexMSEntry->Row();
    cmdClearRow->setEnabled(row >= 1 && row <= EntryRows && !IsBlankRow(row));
}

// Gives the amount as text for the hidden column. An error is shown and answered with 0, so
// picking the item goes on.
QString frmReturn::GetActualAmount(const QString& chargeSlip, const QString& itemID)
{
    QString result = QStringLiteral("0");
    try {
        const Recordset rs = InventoryDb::Pharma_GetActualAmount(SharedConnection(), chargeSlip, itemID,
                                                                 m_patientID.trimmed()); // the slip's issue to this admission
        // Fixed notation with 12 decimals, since QString::number alone keeps six significant
        // digits and would turn 1234.5678 into 1234.57.
        if (!rs.isEmpty()) result = QString::number(rs.toDouble(QStringLiteral("Amount")), 'f', 12);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    return result;
}

// Fills the current row with an item chosen from the session's issued list. The row is written
// only after the choice has passed the duplicate check and the item search, so a cancelled or
// refused pick leaves its cells as they were.
void frmReturn::PickIssuedItem()
{
    const int row = flexMSEntry->Row();
    if (row < 1 || row > EntryRows || !Session.DrugCatalog || !Session.IssuedMedicineList) return;
    const QString id = m_patientID.trimmed();
    QString code = txtEntry->text().trimmed();
    const QString ownSlip = cell(row, ChargeSlip).trimmed();
    // A row that holds an item keeps its own slip and issued quantity.
    if (!code.isEmpty() && !ownSlip.isEmpty() && code == cell(row, Code).trimmed()) {
        flexMSEntry->MoveTo(row, QtyReturned);
        return;
    }
    try {
        // The message does not end the pick: the list still opens so that an issued item can be
        // chosen.
        if (!code.isEmpty() && Session.DrugCatalog->QuantityIssued(id, code) == 0)
            MsgBox(QStringLiteral("That medicine was not posted to the patient."), vbOKOnly | vbInformation, kReturnNotice);
        clsIssuedMedicines& list = *Session.IssuedMedicineList;
        QString slip;
        // A row without a slip chooses among the admission's issued items and takes the slip from
        // the list; a row with a slip chooses within that slip and keeps it.
        if (ownSlip.isEmpty()) {
            // True stands for medicines, so the flag is the reverse of m_isCSRMode.
            list.DrugsORCSR = !m_isCSRMode;
            code = list.ListIssuedbyDrugs(id, m_isCSRMode ? QStringLiteral("List of Issued Supplies") : QStringLiteral("List of Issued Medicines"))
                       .trimmed();
            slip = list.Chargeslip;
        } else {
            list.DrugsORCSR = !m_isCSRMode;
            code = list.ShowList(id, ownSlip, lblPatInfo[2]).trimmed();
            slip = ownSlip;
        }
        if (code.isEmpty()) {
            flexMSEntry->MoveTo(row, Code);
            return;
        }
        const int found = Check_Code(code, slip);
        if (found != 0 && found != row) {
            MsgBox(QStringLiteral("Drug code is already in line  ") + QString::number(found) + QStringLiteral("."), vbOKOnly | vbInformation,
                   kReturnNotice);
            flexMSEntry->MoveTo(row, Code);
            return;
        }
        // The row already holds this item on this slip; its quantity and credit are kept.
        if (found == row) {
            flexMSEntry->MoveTo(row, QtyReturned);
            return;
        }
        if (!Session.DrugCatalog->SearchDrug(code, stockLocation())) {
            flexMSEntry->MoveTo(row, Code);
            return;
        }
        const DrugItem& item = Session.DrugCatalog->Drug;
        setCell(row, ChargeSlip, slip);
        setCell(row, Code, code);
        setCell(row, Description, item.DrugName + QLatin1Char(' ') + item.Description);
        setCell(row, Stock, QString::number(item.Invent.StockOnHand));
        setCell(row, Price, QString::number(item.Invent.SellingPriceIn.toDouble()));
        setCell(row, ActualAmount, list.IssuedQuantity > 0 ? GetActualAmount(slip.trimmed(), code) : QStringLiteral("0"));
        // This cell is the ceiling that StoreQuantity checks against.
        setCell(row, QtyIssued, QString::number(list.IssuedQuantity));
        // A new item starts without a quantity: the old one may exceed what this one was issued.
        setCell(row, QtyReturned, QString());
        // Zero keeps the row incomplete until StoreQuantity works out a credit, and the total is
        // redone in case the row held another item's amount.
        setCell(row, Amount, returnAmountText(Money()));
        lblPatInfo[6]->setText(QLatin1Char(' ') + TotalAmount());
        flexMSEntry->MoveTo(row, QtyReturned);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    SetButtons();
}

// Checks a typed quantity, then writes it with its credit and the new total; false means it was
// not accepted, and tell decides whether a message says why. With 10 issued, 12 is refused and 4
// goes on to the credit. Blank text skips the range check, which allows a quantity to be wiped
// out.
bool frmReturn::StoreQuantity(int row, const QString& typed, bool tell)
{
    // the posting reads the cell as a number: "1.2.3" would post 1.2 under a slip that shows 1.2.3
    if (!typed.trimmed().isEmpty() && !kReturnedRange.accepts(typed)) {
        if (tell) MsgBox(kReturnedRange.message(), vbOKOnly | vbExclamation, kReturnNotice);
        return false;
    }
    const double q = Fmt::val(typed);
    if (q < 0 || q > Fmt::val(cell(row, QtyIssued))) {
        if (tell) MsgBox(kReturnTooMany, vbOKOnly | vbExclamation, kReturnNotice);
        return false;
    }
    setCell(row, QtyReturned, typed);
    // what the post will credit: a share of the amount, or all that is left of it
    Money credit;
    try {
        credit = ReturnCredit(SharedConnection(), m_patientID, cell(row, ChargeSlip), cell(row, Code), stockLocation(), q);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
    setCell(row, Amount, returnAmountText(credit));
    lblPatInfo[6]->setText(QLatin1Char(' ') + TotalAmount());
    return true;
}

// On the last entry row the cursor goes back to that row's code cell, since there is no row to
// add.
void frmReturn::moveToNextRow(int row)
{
    flexMSEntry->MoveTo(row < EntryRows ? row + 1 : row, Code);
}

// Enter and a double click both end up here. The code cell hands over to PickIssuedItem, which
// moves the cursor itself; a quantity or remark is stored and the cursor goes on to the next row.
void frmReturn::CommitCell()
{
    const int row = flexMSEntry->Row(), col = flexMSEntry->Col();
    if (row < 1 || row > EntryRows) return;
    if (col == Code) {
        PickIssuedItem();
        return;
    }
    if (col == QtyReturned) {
        if (!StoreQuantity(row, txtEntry->text(), true)) {
            // The refused text stays in the box for correction, so the row is not left.
            txtEntry->setFocus();
            return;
        }
    } else if (col == Remarks) {
        setCell(row, Remarks, txtEntry->text());
    } else {
        return;
    }
    flexMSEntry->HideBox();
    moveToNextRow(row);
    SetButtons();
}

// Rounds to a whole number before adding one, so 2.4 becomes 3. The issued quantity is not looked
// at here; StoreQuantity does that when the cell is committed.
void frmReturn::UpDown_UpClick()
{
    txtEntry->setText(QString::number(Fmt::roundHalfEven(Fmt::val(txtEntry->text())) + 1));
}

// Takes one off without rounding the result, so 2.5 becomes 1.5. The rounded value decides whether
// to act: 0.8 counts as 1 and drops to 0, while 0.3 is left alone.
void frmReturn::UpDown_DownClick()
{
    const double v = Fmt::val(txtEntry->text());
    // never below nothing returned
    if (Fmt::roundHalfEven(v) > 0) txtEntry->setText(QString::number(qMax(0.0, v - 1)));
}

// Blanks the row where it stands and moves no rows up; gaps are allowed because the print grid and
// the post skip rows that are not complete.
void frmReturn::cmdClearRow_Click()
{
    const int row = flexMSEntry->Row();
    if (row < 1 || row > EntryRows || IsBlankRow(row)) return;
    if (MsgBox(QStringLiteral("Are you sure to delete the item?"), vbYesNo | vbQuestion, kReturnConfirm) != vbYes) return;
    for (int c = 0; c < 12; ++c) setCell(row, c, QString());
    lblPatInfo[6]->setText(QLatin1Char(' ') + TotalAmount());
    cmdClearRow->setEnabled(false);
    flexMSEntry->HideBox();
    if (flexMSEntry->isEnabled()) flexMSEntry->setFocus();
    FillReturnPrintGrid();
    SetButtons();
}

void frmReturn::cmdClose_Click()
{
    if (MsgBox(QStringLiteral("Are you sure to leave this window?"), vbYesNo | vbQuestion, kReturnConfirm) == vbYes) reject();
}

// Also reached from the window's own close button, which QDialog turns into a reject, so entered
// rows are not lost without a question. After a Yes in cmdClose_Click this is a second question,
// asked when a complete row remains.
void frmReturn::reject()
{
    if (HasCompleteRow() &&
        MsgBox(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), vbYesNo | vbQuestion, kReturnConfirm) != vbYes)
        return;
    QDialog::reject();
}

void frmReturn::keyPressEvent(QKeyEvent* e)
{
    // QDialog would reject at once on Escape; this puts the Close question first.
    if (e->key() == Qt::Key_Escape) {
        cmdClose_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmReturn::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtEntry && e->type() == QEvent::MouseButtonDblClick) {
        CommitCell();
        // True stops the edit box from selecting the word under the double click.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void frmReturn::cmdPosted_Click()
{
    frmListPosted list(this);
    list.setIsCSRMode(m_isCSRMode);
    list.setIDNum(m_patientID.trimmed());
    runModal(&list);
}

// Copies the first seven columns of complete rows, without the remarks.
void frmReturn::FillReturnPrintGrid()
{
    FlexGrid* g = mshflexReturnDrugs;
    g->clear();
    g->setRows(2);
    g->setFormatString(QStringLiteral("<Charge Slip |<Code |<Product Description |<Qty. Issued |<Qty. Returned|<Stock#|<Amount "));
    const int widths[] = {1000, 600, 2000, 1000, 1000, 1000, 1000};
    for (int c = 0; c < 7; ++c) g->setColWidth(c, widths[c]);
    for (int r = 1; r <= EntryRows && r < flexMSEntry->Rows(); ++r) {
        if (!CompleteRow(r)) continue;
        // Row 1 starts blank and takes the first item. A complete row has a charge slip, so text
        // in that cell means another row is needed: entry rows 2 and 5 land in print rows 1 and 2.
        if (!g->TextMatrix(1, 0).trimmed().isEmpty()) g->setRows(g->Rows() + 1);
        for (int c = 0; c < 7; ++c) g->setTextMatrix(g->Rows() - 1, c, cell(r, c));
    }
}

// The steps are ordered so that the account, the user, the supervisor and the unfinished rows are
// settled before anything is posted. Cancelling either approval ends it with the grid untouched.
// Once Post has returned, the memo stands, whatever becomes of its slip.
void frmReturn::PostReturnedItems()
{
    Connection& c = SharedConnection();
    const QString idNum = m_patientID.trimmed();
    ReturnPosting::Return ret;
    ReturnPosting::SlipPeople people;
    try {
        // The account of this window's own admission.
        if (IsAccountClosed(c, idNum, PatientTypeOfNumber(idNum))) return;
        const std::optional<ValidatedUser> validated =
            ValidateUser({.postOrCancel = 1,
                          .reasonMaxLength = ReasonRoom(QStringLiteral("STATION..tbBillAdjustInfo"), QStringLiteral("Remarks"), true),
                          .retryQuestion = QStringLiteral("Selected transaction(s) will not be saved. ") + QStringLiteral("\r\n") +
                                           QStringLiteral("Are you sure you want to return this medicine(s)?"),
                          .retryStyle = vbQuestion});
        if (!validated) return;
        ret.userID = validated->userID;
        const std::optional<Approval> approval =
            ApproveBySupervisor(validated->reason,
                                QStringLiteral("Selected transaction(s) will not be saved. ") + QStringLiteral("\r\n") +
                                    QStringLiteral("Are you sure you want to save/continue this transaction(s)?"),
                                vbQuestion);
        if (!approval) return;
        // The reason used is the one that comes back from the approval, not the one first given
        // with the user's validation.
        ret.reason = approval->reason;
        ret.supervisorID = approval->supervisorID;
        if (ReturnPosted) return;
        cmdPrintSave->setEnabled(false);
        cmdSave->setEnabled(false);
        ReturnValidated = true;
        // Looks for rows that hold an item but are not complete. Yes puts the cursor on that row's
        // quantity and ends the post; No goes on, and the row is left out below.
        for (int r = 1; r <= EntryRows; ++r) {
            if (cell(r, QtyIssued).isEmpty() || cell(r, Description).isEmpty() || cell(r, Code).isEmpty() || cell(r, ChargeSlip).isEmpty() ||
                CompleteRow(r))
                continue;
            if (MsgBox(QStringLiteral("Row  ") + QString::number(r) +
                           QStringLiteral(" can't be saved. Please enter the quantity to be returned. Do you want to enter the quantity now?"),
                       vbYesNo | vbCritical, kReturnConfirm)
                == vbYes) {
                flexMSEntry->setFocus();
                flexMSEntry->MoveTo(r, QtyReturned);
                return;
            }
        }
        FillReturnPrintGrid();
        QList<int> rows;
        for (int r = 1; r <= EntryRows; ++r) {
            if (!CompleteRow(r)) continue;
            rows << r;
            ret.lines << ReturnPosting::Line{cell(r, ChargeSlip), cell(r, Code), cell(r, Description), Fmt::val(cell(r, QtyIssued)),
                                             Fmt::val(cell(r, QtyReturned)), Money::fromText(cell(r, Amount)), cell(r, Remarks)};
        }
        if (ret.lines.isEmpty()) return;
        ret.supplies = m_isCSRMode;
        // Patient details come from the labels filled at load, since Session.PatientRecord is
        // shared and may have been read again for another window; trimming takes off the leading
        // space.
        ret.hospNum = lblPatInfo[0]->text().trimmed();
        ret.idNum = idNum;
        ret.doctor = lblPatInfo[3]->text().trimmed();
        ret.room = lblPatInfo[4]->text().trimmed();
        ret.stationID = Session.CurrentStationID.toString();
        ret.noDirectReturn = StationParameters().NoDirectReturnSupplies();
        ret.when = GetServerDate();
        const QString cm = ReturnPosting::Post(c, ret, &people);
        ReturnWritten = true;
        // Replaces the number shown at load with the one the post really took.
        lblPatInfo[5]->setText(QLatin1Char(' ') + cm);
    } catch (const ReturnPosting::Refused& refused) {
        // Another workstation returned or revoked some of it first: the rows, their stock and the
        // memo number shown are no longer what a post would take.
        MsgBox(refused.message, vbOKOnly | vbExclamation, kReturnNotice);
        StartAfresh();
        return;
    } catch (const std::exception& e) {
        ReadAgainIfKept(this, [this] { StartAfresh(); }); // a post whose answer was lost and that was kept
        if (!ShowClosedAccountRefusal(e)) ShowErrorNotice(e);
        SetButtons();
        return;
    }
    // With noDirectReturn set no slip is printed here, though the post has gone through.
    if (!ret.noDirectReturn) {
        // A failed print has its own handler because the return is written by then; the form still
        // starts afresh, and the slip can be reprinted from the posted list.
        try {
            ShowReport({.file = QStringLiteral("CMSlip.rpt"),
                        .params = {lblPatInfo[2]->text().trimmed(), idNum, ret.room, ret.hospNum, people.dispenser.trimmed(), people.encoder.trimmed(),
                           ret.userID.trimmed(), lblPatInfo[5]->text().trimmed(), Session.HospName, Session.HospAddress, ret.reason.trimmed()},
                        .view = ReportView::ModalViewer, .caption = QStringLiteral("Credit Memo Slip")});
        } catch (const std::exception& e) {
            ShowErrorNotice(e);
        }
    }
    ReturnPosted = true;
    StartAfresh();
}

// Catches its own errors because it also runs from the handlers of a failed post. The total is
// reset here since Form_Load leaves that label alone, and this happens even when the load fails.
void frmReturn::StartAfresh()
{
    try {
        Form_Load();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    lblPatInfo[6]->setText(QStringLiteral(" 0.00"));
}
