/*
 * Runs the entry grid in which medicines or supplies are requested for the current patient, from
 * the typed code to the saved and printed request. m_kind carries what differs between the kinds
 * of request, such as department, stock location, STAT column and wording. EnterItem takes a
 * Return, has the box's text checked and written to its cell, and moves on; a completed row brings
 * the next one. The grid's cells hold the entries until SaveRequests turns the complete rows into
 * request rows. LayOutColumns has to come before finishGrid, which places the cursor in the
 * finished columns.
 */
#include "medication_requests/RequestEntryWindow.h"

#include "access/UserValidation.h"
#include "components/Drugs.h"
#include "shared/SaveOutcome.h"
#include "shared/orders/ExamPricing.h"
#include "medication_requests/MedicationRequestData.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Format.h"
#include "platform/text/Key.h"
#include "platform/text/Twips.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/doctors/frmRequestingDoctor.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/modReports.h"
#include "shared/text/TextUtilities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kEntryNotice = QStringLiteral("Notification");
}

RequestEntryWindow::RequestEntryWindow(const Kind& kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    setModal(true);
    auto* root = new QVBoxLayout(this);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    root->addWidget(lblMessage);
    mshflexEntry = new EntryGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    txtEntry = mshflexEntry->txtEntry;
    root->addWidget(mshflexEntry, 1);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    root->addWidget(Label1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdMedOption[0] = new QPushButton(Session.NursingSettings.PrintPHCSRequest ? QStringLiteral("Save/&Print") : QStringLiteral("&Save"), this);
    cmdMedOption[2] = new QPushButton(QStringLiteral("&Delete"), this);
    cmdMedOption[1] = new QPushButton(QStringLiteral("&Close"), this);
    // The order on screen is Save, Delete, Close, while the indexes stay those that
    // cmdMedOption_Click switches on.
    for (int i : {0, 2, 1}) {
        cmdMedOption[i]->setObjectName(QStringLiteral("cmdMedOption%1").arg(i));
        // In a dialog Return presses an auto-default button; here Return belongs to the grid,
        // where it accepts a cell.
        cmdMedOption[i]->setAutoDefault(false);
        buttons->addWidget(cmdMedOption[i]);
        connect(cmdMedOption[i], &QPushButton::clicked, this, [this, i] { cmdMedOption_Click(i); });
    }
    root->addLayout(buttons);
    resize(TwipsToPixels(12600), 420);
}

// Gives columns 0 to 6 the same meaning for every kind: row number, code, description, dosage,
// quantity, amount, remarks. What follows up to the STAT column depends on the kind: column 7 is
// the generic flag and 8 the unit price for the pharmacy, while for supplies 7 is the unit price.
// `widths` is indexed by column, and its entry for column 5 is not used.
void RequestEntryWindow::LayOutColumns(const QString& format, const QVector<int>& widths, const QString& notifiedDepartment)
{
    Label1->setText(QStringLiteral("Upon hitting the SAVE button, all entered requests will be shown in the list of pending requests "
                                   "(Nursing Activity) and %1 department will be notified. Once processed, requests will be "
                                   "transferred to list of processed requests.")
                        .arg(notifiedDepartment));
    EntryGrid* g = mshflexEntry;
    const int lengths[] = {0, 5, 35, 8, 3, 3, 30};
    for (int col = 0; col < 7; ++col) g->setColumnMaxLength(col, lengths[col]);
    if (pharmacy()) g->setColumnMaxLength(9, 1); // the supply STAT box takes any text and checks it on Enter
    g->setFormatString(format);
    // STAT is the last column, so the grid needs one more than its index: a STAT column of 9 makes
    // ten columns.
    g->setCols(m_kind.statColumn + 1);
    g->setTextMatrix(0, m_kind.statColumn, QStringLiteral("STAT"));
    for (int col = 0; col < 5; ++col) g->setColWidth(col, widths.value(col));
    // Loaded before the next line reads IsShowAmount from it.
    LoadHospitalInfo();
    // A width of 0 only hides the amount. The cell is still filled, is required by CompleteRow and
    // is what the save takes as the amount.
    g->setColWidth(5, Session.HospitalInfo.IsShowAmount ? 800 : 0);
    for (int col = 6; col <= m_kind.statColumn; ++col) g->setColWidth(col, widths.value(col));
    // Every shown column at least as wide as its caption.
    for (int col = 1; col <= m_kind.statColumn; ++col)
        if (g->columnWidth(col) > 1) g->setColumnWidth(col, WholeColumnWidth(g, col, g->columnWidth(col)));
    g->setColumnPrompt(4, QStringLiteral("Type Quantity to request then Press <Enter>."));
    g->setColumnPrompt(m_kind.statColumn,
                       QStringLiteral("Type [Y]-YES if the medicine is STAT and [N]-NO if it is Routine and then Press <Enter>."));
}

// Connects the grid's rules to this window and opens the first row. The rules are set before the
// rows and the cursor, so that they already hold when the first cell is entered.
void RequestEntryWindow::finishGrid()
{
    EntryGrid* g = mshflexEntry;
    g->setColumnKeys(4, EntryGrid::Keys::Numeric);
    g->setColumnKeys(5, EntryGrid::Keys::Numeric);
    g->setPromptLabel(lblMessage, EntryGrid::PromptMode::OnTyping);
    g->completeRule = [this](int row) { return CompleteRow(row); };
    // Only the code can be typed on a row without an item.
    g->openRule = [this](int col, int row) { return col <= 1 || !cell(row, 2).isEmpty(); };
    // The counter holds the last number given. deleteRequest resets it to the count of entry rows,
    // so with two rows left the next one added is numbered 3.
    g->rowAdded = [this](int row) {
        ++RowNumberCounter;
        setCell(row, 0, QString::number(RowNumberCounter));
    };
    g->f3 = [this] { cmdMedOption_Click(2); };
    g->EndLimitColumn = 6; // End never reaches STAT
    // The caption row and one entry row, the fewest the grid is left with; both delete methods
    // clear the last remaining entry row instead of removing it.
    g->setRows(2);
    setCell(1, 0, QStringLiteral("1"));
    g->WatchWindowKeys(this);
    g->setCurrentCell(1, 1);
    g->EnterCell();
}

void RequestEntryWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    mshflexEntry->EnterCell();
}

QString RequestEntryWindow::cell(int row, int col) const { return mshflexEntry->TextMatrix(row, col); }
void RequestEntryWindow::setCell(int row, int col, const QString& text) { mshflexEntry->setTextMatrix(row, col, text); }

// Decides both when a new row is added and which rows are saved. The amount in column 5 is
// required even when that column is hidden.
bool RequestEntryWindow::CompleteRow(int row) const
{
    const int dosage = pharmacy() ? 3 : -1; // the supply rows have no dosage
    for (int col : {1, dosage, 4, 5})
        if (col >= 0 && cell(row, col).isEmpty()) return false;
    return true;
}

bool RequestEntryWindow::AddRow(int row) { return mshflexEntry->AddRow(row); }

bool RequestEntryWindow::QualifiedRow(int row) const { return mshflexEntry->QualifiedRow(row); }

// Compares through Key on both sides, so codes match in its normal form rather than letter by
// letter. The current row is passed over because its own code would otherwise count as a duplicate
// of itself.
bool RequestEntryWindow::Check_Code(const QString& code) const
{
    // Every row but the one being entered, the last row included.
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (r != mshflexEntry->Row() && Key(cell(r, 1)) == Key(code)) return true;
    return false;
}

bool RequestEntryWindow::HasCompanyAccount(const QString& idNum) const
{
    return MedicationRequestData::HasCompanyAccount(SharedConnection(), idNum);
}

// Drops the current row without asking, for an entry the window itself refuses. The last row is
// cleared from column 1 on rather than removed, keeping its number and leaving an empty row to
// type in. The cursor then goes to the code cell of the last row.
void RequestEntryWindow::DeleteRow()
{
    EntryGrid* g = mshflexEntry;
    txtEntry->clear();
    const int row = g->Row();
    if (row != g->Rows() - 1 && g->Rows() > 2) {
        g->HideBox();
        g->RemoveItem(row);
    } else {
        g->ClearRow(row, 1, g->Cols() - 1);
    }
    g->MoveTo(g->Rows() - 1, 1);
}

// The new row is added before the cursor moves, so that STAT on the last row has somewhere to go:
// from row 1 of a grid with one entry row, the added row 2 is reached. If the row is incomplete
// and none follows, the cursor returns to the code cell of the same row.
void RequestEntryWindow::moveOn(int col)
{
    EntryGrid* g = mshflexEntry;
    const int row = g->Row();
    if (CompleteRow(row)) AddRow(row);
    if (col == m_kind.statColumn)
        g->MoveTo(row < g->Rows() - 1 ? row + 1 : row, 1);
    else
        g->MoveTo(row, g->NextOpenColumn(col, m_kind.statColumn));
}

void RequestEntryWindow::backTo(int row, int col)
{
    mshflexEntry->HideBox();
    mshflexEntry->MoveTo(row, col);
}

// The admission number decides between the out-patient and the in-patient price.
Money RequestEntryWindow::SellingPrice(const DrugItem& item) const
{
    return IsOutPatientNumber(Patient.IDNum) ? item.Invent.SellingPriceOut : item.Invent.SellingPriceIn;
}

// The company price applies only when the hospital uses such prices, the stay is charged to
// another account and the item has one at this kind's location. When one of these fails, the
// ordinary selling price is taken. The setting is tested first, which spares the account query
// when it is off.
Money RequestEntryWindow::UnitPrice(const DrugItem& item) const
{
    if (Session.HospitalInfo.IsCompanyPrice && HasCompanyAccount(Patient.IDNum))
        if (const auto company = MedicationRequestData::CompanyPrice(SharedConnection(), item.DrugCode, m_kind.location)) return *company;
    return SellingPrice(item);
}

// Fills `item` from the catalogue's current record after a successful search; on false `item` is
// left as it was, so it may be used only after true.
bool RequestEntryWindow::RowItem(int row, DrugItem& item) const
{
    clsDrug* catalog = Session.DrugCatalog;
    const QString code = cell(row, 1).trimmed();
    // A generic is no item of the catalogue: it has no stock of its own.
    if (!catalog || code.isEmpty() || (pharmacy() && cell(row, 7).trimmed() == QLatin1String("1"))) return false;
    // Medicines are looked up at the pharmacy's fixed location, other kinds at the location of
    // their kind.
    if (!catalog->SearchDrug(code, pharmacy() ? clsDrug::PharmacyLocation : m_kind.location)) return false;
    item = catalog->Drug;
    return true;
}

// On refusal the cursor goes back to the quantity and nothing new is stored. The positive check
// comes first and has the kind's own wording; 2.5 passes it and is then refused as not a whole
// number.
bool RequestEntryWindow::EnterQuantity(int row)
{
    const QString typed = txtEntry->text();
    QString refusal;
    if (Fmt::val(typed) <= 0) refusal = m_kind.quantityRefusal;
    else if (!IsAllDigits(typed)) refusal = QStringLiteral("You are only allowed to enter whole number for quantity.");
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbInformation, kEntryNotice);
        backTo(row, 4);
        return false;
    }
    DrugItem item;
    // The stock is compared only while AllowZeroOnHand is set and the row names a catalogue item,
    // so a generic is not limited here. With 10 on hand, 10 is accepted and 11 refused.
    if (Session.HospitalInfo.AllowZeroOnHand && RowItem(row, item) && Fmt::val(typed) > item.Invent.StockOnHand) {
        MsgBox(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") + Fmt::shortNumber(item.Invent.StockOnHand),
               vbInformation, kEntryNotice);
        // The earlier quantity is cleared as well, so the row is incomplete and cannot be saved
        // with it.
        setCell(row, 4, QString());
        backTo(row, 4);
        return false;
    }
    setCell(row, 4, typed);
    // Worked out again from the unit price kept in the row, column 8 for medicines and 7 for
    // supplies, not from the amount shown: 3 at 12.50 gives 37.50, and changing 3 to 2 gives
    // 25.00.
    setCell(row, 5, AmountText(QuantityAmount(Fmt::val(typed), Money::fromDouble(Fmt::val(cell(row, pharmacy() ? 8 : 7))))));
    return true;
}

// Small letters are accepted, and the cell keeps the text as typed. A wrong answer sets the cell
// to N and returns false, so the cursor is not moved on.
bool RequestEntryWindow::EnterStat(int row)
{
    const QString typed = txtEntry->text();
    const QString flag = typed.trimmed().toUpper();
    if (flag != QLatin1String("Y") && flag != QLatin1String("N")) {
        MsgBox(m_kind.statRefusal, vbInformation, kEntryNotice);
        setCell(row, m_kind.statColumn, QStringLiteral("N"));
        return false;
    }
    setCell(row, m_kind.statColumn, typed);
    return true;
}

// True tells the grid that the key has been dealt with, even when the entry was refused; false
// leaves the key to the grid.
bool RequestEntryWindow::EnterItem(int key)
{
    if (key != Qt::Key_Return) return false; // the grid moves the cursor
    const int row = mshflexEntry->Row(), col = mshflexEntry->Col();
    if (row < 1) return true;
    // The code column is left to EnterCode altogether; neither the writing of the cell nor moveOn
    // below applies to it.
    if (col == 1) {
        EnterCode(row);
        return true;
    }
    bool accepted = true;
    if (col == 2 || col == 6) setCell(row, col, txtEntry->text());
    else if (col == 3) accepted = EnterDosage(row);
    else if (col == 4) accepted = EnterQuantity(row);
    else if (col == m_kind.statColumn) accepted = EnterStat(row);
    // A column without a branch above, such as the amount, keeps its cell and the cursor just
    // moves on. A refused entry does not get here, so the user stays with it.
    if (accepted) moveOn(col);
    return true;
}

// Fills a row from a catalogue item and sets STAT to N. The quantity in column 4 is not written
// here, yet the amount supposes it to be 1. The unit price has its own column so that later
// quantities can be multiplied from it.
void RequestEntryWindow::WriteItem(int row, const DrugItem& item, int unitPriceColumn)
{
    const QString price = AmountText(UnitPrice(item));
    setCell(row, 1, item.DrugCode);
    setCell(row, 2, item.DrugName + QStringLiteral(" ") + item.Description);
    setCell(row, 5, price); // one unit: the amount is the unit price times the quantity 1
    setCell(row, unitPriceColumn, price);
    setCell(row, m_kind.statColumn, QStringLiteral("N"));
}

// True means the user has been told and the row dropped, so the caller must not go on to fill it.
// Without AllowZeroOnHand the stock is not looked at.
bool RequestEntryWindow::RefusedForNoStock(const DrugItem& item)
{
    if (!Session.HospitalInfo.AllowZeroOnHand || item.Invent.StockOnHand > 0) return false;
    MsgBox(QStringLiteral("There is no stock left for ") + item.DrugName + QStringLiteral(". The system can't process the specified item."),
           vbCritical, kEntryNotice);
    DeleteRow();
    return true;
}

// Stops at the first row that cannot be saved, so one message is shown at a time. The order of the
// tests picks the most exact wording: a medicine lacking both dosage and quantity is first
// reported for its dosage. A row not yet begun passes.
bool RequestEntryWindow::CheckRows()
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        const QString description = cell(r, 2);
        QString refusal;
        if (pharmacy() && cell(r, 3).trimmed().isEmpty() && !description.trimmed().isEmpty())
            refusal = QStringLiteral("Please provide dosage for ") + description + QStringLiteral(".");
        else if (!description.isEmpty() && cell(r, 4).isEmpty())
            refusal = QStringLiteral("Please enter quantity to request for ") + description + QStringLiteral(".");
        // Any other row begun but not complete (a code that was not found, an amount missing) would
        // otherwise be left out of the save without a word.
        else if (QualifiedRow(r) && !CompleteRow(r))
            refusal = QStringLiteral("Please complete or delete the request for ") +
                      (description.trimmed().isEmpty() ? cell(r, 1).trimmed() : description) + QStringLiteral(".");
        if (refusal.isEmpty()) continue;
        MsgBox(refusal, vbInformation, kEntryNotice);
        mshflexEntry->HideBox();
        return false;
    }
    return true;
}

MedicationRequestData::RequestRow RequestEntryWindow::RequestRowOf(int r) const
{
    MedicationRequestData::RequestRow row;
    row.code = cell(r, 1);
    row.description = cell(r, 2);
    row.dosage = cell(r, 3);
    row.quantity = cell(r, 4);
    row.amount = Money::fromText(cell(r, 5)); // the amount the grid shows is the amount requested
    row.remarks = cell(r, 6);
    row.stat = cell(r, m_kind.statColumn);
    // A medicine with an empty STAT cell is sent as routine; for other kinds the cell goes as it
    // stands.
    if (pharmacy() && row.stat.trimmed().isEmpty()) row.stat = QStringLiteral("N");
    // Only a medicine asked by its generic name carries "1".
    row.genericFlag = pharmacy() && !cell(r, 7).trimmed().isEmpty() ? cell(r, 7).trimmed() : QStringLiteral("0");
    return row;
}

void RequestEntryWindow::cmdMedOption_Click(int index)
{
    switch (index) {
    case 0:
        return SaveRequests();
    case 1:
        reject();
        return;
    case 2:
        return deleteRequest();
    default:
        return;
    }
}

void RequestEntryWindow::deleteRequest()
{
    EntryGrid* g = mshflexEntry;
    const int row = g->Row();
    if (row < 1 || !QualifiedRow(row)) {
        MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), vbInformation, kEntryNotice);
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure to delete the request?"), vbYesNo | vbQuestion, QStringLiteral("Confirmation")) != vbYes)
        return;
    // Unlike DeleteRow, this removes the last row too, as long as another entry row remains.
    if (g->Rows() > 2) {
        g->HideBox();
        g->RemoveItem(row);
    } else {
        txtEntry->clear();
        g->ClearRow(row, 1, g->Cols() - 1);
    }
    g->HideBox();
    // Removing a row leaves a gap in the numbers, so all are written again and the counter
    // follows: after deleting row 2 of 4, the rows read 1 to 3 and the next is 4.
    for (int r = 1; r < g->Rows(); ++r) setCell(r, 0, QString::number(r));
    RowNumberCounter = g->Rows() - 1;
    // The next entry starts in the code cell of the last row, the box holding the keys: with the box
    // gone the keys fell to Save, and the next Return saved.
    g->MoveTo(g->Rows() - 1, 1);
}


// m_processedSeen keeps what the question was answered on. The save compares against it, so a
// processing that came after the answer leaves the item out.
bool RequestEntryWindow::AcceptedIfProcessedToday(const QString& item)
{
    return ExamProcessedTodayAccepted(SharedConnection(), Patient.IDNum, item, m_kind.revenue, m_processedSeen);
}

// The checks that can end the save come before the doctor and user dialogs, so nobody fills those
// in for nothing. Each early return leaves the window open with its entries. Closed account and
// repeated items are checked again inside the database save, because time passes while the dialogs
// are open.
void RequestEntryWindow::SaveRequests()
{
    // Declared outside the try block because the printed form needs the user after the save has
    // ended.
    std::optional<ValidatedUser> validated;
    try {
        Connection& c = SharedConnection();
        const QString id = Patient.IDNum;
        if (IsAccountClosed(c, id, Patient.PatientType)) return;
        if (IsDepartmentCleared(c, id, m_kind.revenue)) {
            MsgBox(QStringLiteral("Patient is already cleared by (%1 Department). ").arg(m_kind.department) +
                       QStringLiteral("If you have requests to make, notify the Billing staff") +
                       QStringLiteral(" immediately for further instructions."),
                   vbInformation, kEntryNotice);
            return;
        }
        if (Session.NursingSettings.NoRequestingAfterFinalNotice && OrErrorNotice(true, [&] { return HasDischargeNotice(c, id); })) {
            MsgBox(QStringLiteral("Final discharge order was already sent for ") + Patient.PatientName + QStringLiteral(".") +
                       QStringLiteral("\r\n\r\n") + QStringLiteral("You have to revoke the discharge order to send additional requests."),
                   vbCritical, kEntryNotice);
            return;
        }
        if (cell(1, 2).isEmpty()) {
            MsgBox(m_kind.nothingEntered, vbInformation, kEntryNotice);
            return;
        }
        if (!CheckRows()) return;
        const std::optional<RequestingDoctor> doctor = frmRequestingDoctor::Ask(Patient.AttendingDoctorCode);
        // A posting: the dialog never keeps the cancelling mode another window left it in.
        validated = ValidateUser({.retryQuestion = m_kind.validationQuestion});
        if (!validated) return;

        MedicationRequestData::RequestSave in;
        in.hospNum = Patient.HospNum;
        in.idNum = Patient.IDNum;
        in.patientType = Patient.PatientType;
        in.revenue = m_kind.revenue;
        // The doctor is optional: when none is chosen the save goes on with an empty ID and name.
        if (doctor) {
            in.doctorId = doctor->id;
            in.doctorName = doctor->name;
        }
        in.userId = validated->userID;
        in.stationId = Session.CurrentStationID.toString();
        // No supervisor approval is asked during this save, so no cash-basis bypass note is
        // written: an approval left by another window's action does not count here.
        QList<MedicationRequestData::RequestRow> rows;
        // The empty row waiting at the end of the grid is passed over here; CheckRows has already
        // refused rows that were begun and not finished.
        for (int r = 1; r < mshflexEntry->Rows(); ++r)
            if (CompleteRow(r)) rows << RequestRowOf(r);
        in.processedTodaySeen = m_processedSeen;
        QStringList alreadyPending, processedMeanwhile;
        SavedRequestNumbers = MedicationRequestData::SaveRequests(c, in, rows, &alreadyPending, &processedMeanwhile);
        TellLeftUnrequested(false, alreadyPending, processedMeanwhile);
    } catch (const std::exception& e) {
        // its answer lost and found kept: the window closes as after a save, its requests sent
        TellSaveFailed(
            this, e,
            [this, &e] {
                if (!ShowClosedAccountRefusal(e)) MsgBox(m_kind.errorText + ErrorDescription(e), m_kind.errorIcon, m_kind.errorTitle);
            },
            [this] { accept(); });
        return;
    }
    // Printing stands outside the try block, so a failed print is not reported as a failed save.
    // If every row was left unrequested there are no numbers, and no form is printed.
    if (Session.NursingSettings.PrintPHCSRequest && !SavedRequestNumbers.isEmpty()) PrintRequestForm(*validated);
    accept();
}

// Errors end here with a notice, so that the window still closes after a save that is already
// committed.
void RequestEntryWindow::PrintRequestForm(const ValidatedUser& user)
{
    try {
        ShowReport({.file = QStringLiteral("PHCSRequest.RPT"),
                    .params = {QStringLiteral("ORIGINAL COPY"), Patient.PatientName, Patient.HospNum, Patient.Age + QStringLiteral("/") + Patient.Sex,
                       QString(), Patient.Account, Patient.Room, user.userName, m_kind.revenue, Patient.IDNum,
                       user.userID, false, QString()},
                    .view = ReportView::ModalViewer, .caption = m_kind.formCaption});
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}
