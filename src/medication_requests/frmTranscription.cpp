/*
 * Builds the window where medication orders are typed row by row into an editable grid and then
 * saved together. Each Return goes to EnterTranscriptionItem, which checks and stores the cell for
 * the current column and then lets moveOn add a row or move the cursor. Two hidden columns support
 * the visible ones: 7 marks a generic entry and 8 holds the unit price from which the amount in
 * column 5 is worked out. CompleteRow decides both when a new row may follow and which rows are
 * saved. RowNumberCounter has to follow the number of data rows, because new rows take their
 * number from it.
 */
#include "medication_requests/frmTranscription.h"

#include "components/Drugs.h"
#include "components/StationComponents.h"
#include "components/patient_search/PatientHeaderRecords.h"
#include "components/login/clsCurrentuser.h"
#include "shared/orders/ExamPricing.h"
#include "medication_requests/MedicationRequestData.h"
#include "medication_requests/frmTranscriptionStatus.h"
#include "platform/db/DbError.h"
#include "platform/text/Format.h"
#include "platform/text/Key.h"
#include "platform/text/Money.h"
#include "platform/text/Twips.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/text/TextUtilities.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kTranscriptionTitle = QStringLiteral("MESSAGE");
constexpr int kGridTwips = 11000;
constexpr int kDefaultColumnTwips = 1500;
}

frmTranscription::frmTranscription(const RequestPatient& patient, QWidget* parent) : QDialog(parent), Patient(patient)
{
    setObjectName(QStringLiteral("frmTranscription"));
    setWindowTitle(QStringLiteral("PHARMACY TRANSCRIPTION NOTES"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    // Each entry pairs the address of a member pointer with its object name, caption and first
    // value, so the loop below both creates the box and stores it in the member.
    const struct {
        QLineEdit** box;
        const char *name, *caption;
        QString value;
    } boxes[] = {{&txtPatient, "txtPatient", "Patient Name", patient.PatientName},
                 {&txtDoctor1, "txtDoctor1", "Admitting Dr.", patient.Doctor1},
                 {&txtDoctor2, "txtDoctor2", "Attending Dr.", patient.Doctor2},
                 {&txtPno, "txtPno", "Hospital #", patient.HospNum},
                 {&txtID, "txtID", "Admission #", patient.IDNum},
                 {&txtDateAdmitted, "txtDateAdmitted", "ADM Date", patient.DateAdmitted},
                 {&txtAccount, "txtAccount", "Account #", QString()},
                 {&txtDiagnosis, "txtDiagnosis", "Diagnosis", patient.AdmDiagnosis},
                 {&txtRoom, "txtRoom", "Room #", patient.Room},
                 {&txtStatus, "txtStatus", "Status", patient.Status},
                 {&txtSex, "txtSex", "Sex", patient.Sex},
                 {&txtAge, "txtAge", "Age", patient.Age},
                 {&txtAssessment, "txtAssessment", "Assessment #", QString()}};
    int i = 0;
    for (const auto& b : boxes) {
        *b.box = new QLineEdit(b.value, this);
        (*b.box)->setObjectName(QString::fromLatin1(b.name));
        (*b.box)->setReadOnly(true);
        auto* label = new QLabel(QString::fromLatin1(b.caption), this);
        label->setObjectName(QStringLiteral("lblInfo"));
        header->addWidget(label, i / 3, (i % 3) * 2);
        header->addWidget(*b.box, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    root->addLayout(header);
    try {
        HeaderMaster master;
        if (PatientHeaderRecords::LoadPatientMaster(SharedConnection(), patient.HospNum, master)) txtAccount->setText(master.AccountNumber);
    } catch (const std::exception& e) {
        LogPassedOverError(QStringLiteral("frmTranscription.Form_Load"), e); // the header shows what could be found
    }

    mshflexEntry = new EntryGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    // The grid's own editor under a second name; this window neither creates nor deletes it.
    txtEntry = mshflexEntry->txtEntry;
    mshflexEntry->setMinimumWidth(TwipsToPixels(kGridTwips));
    root->addWidget(mshflexEntry, 1);
    auto* instructions = new QGroupBox(QStringLiteral("Instructions"), this);
    auto* instructionsLayout = new QVBoxLayout(instructions);
    lblMessage = new QLabel(instructions);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    instructionsLayout->addWidget(lblMessage);
    root->addWidget(instructions);
    auto* buttons = new QHBoxLayout;
    cmdListTranscription = new QPushButton(QStringLiteral("List of Pending Transcription Notes Entered"), this);
    buttons->addWidget(cmdListTranscription);
    buttons->addStretch(1);
    const char* captions[] = {"&Save", "&Exit", "&Delete"};
    // The order 0, 2, 1 places Delete between Save and Exit while each button keeps the index that
    // cmdMedOption_Click switches on.
    for (int b : {0, 2, 1}) {
        cmdMedOption[b] = new QPushButton(QString::fromLatin1(captions[b]), this);
        cmdMedOption[b]->setObjectName(QStringLiteral("cmdMedOption%1").arg(b));
        buttons->addWidget(cmdMedOption[b]);
        connect(cmdMedOption[b], &QPushButton::clicked, this, [this, b] { cmdMedOption_Click(b); });
    }
    // In a dialog Return would otherwise press an auto-default button, and here Return is the key
    // that confirms a cell.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    connect(cmdListTranscription, &QPushButton::clicked, this, &frmTranscription::cmdListTranscription_Click);
    root->addLayout(buttons);

    EntryGrid* g = mshflexEntry;
    const int lengths[] = {0, 5, 35, 8, 3, 3, 30, 0, 0};
    for (int col = 0; col < 9; ++col) g->setColumnMaxLength(col, lengths[col]);
    g->setColumnKeys(4, EntryGrid::Keys::Numeric);
    g->setColumnKeys(5, EntryGrid::Keys::Numeric);
    // Only the amount is skipped at first; the description too once a code was confirmed.
    g->ExemptColumnTable = {0, 0, 5, 0, 0, 0, 0, 0};
    g->ExemptSearched = 6;
    // A listed column is skipped only while the row's code is not "00"; on a "00" row no column is
    // exempt.
    g->exemptRule = [this](int col) { return mshflexEntry->ListedExempt(col) && cell(mshflexEntry->Row(), 1) != QLatin1String("00"); };
    g->setFormatString(QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks    |"));
    // The headings end at Remarks in column 6; columns 7 and 8 are the hidden generic mark and
    // unit price.
    g->setCols(9);
    g->setRows(2);
    setCell(1, 0, QStringLiteral("1"));
    // quantity is 11000 / 11 = 1000 and number is 1500 / 3 + 50 = 550, which gives 550, 1050,
    // 4200, 1050, 1000 and 2500 for the visible columns, 10300 in all and so within the grid's
    // 11000. The amount and the two hidden columns get a width of 1.
    const int quantity = kGridTwips / 11, number = kDefaultColumnTwips / 3 + 50;
    const int widths[] = {number, number + 500, (number + 500) * 4, number + 500, quantity, 1, quantity * 2 + 500, 1, 1};
    for (int col = 0; col < 9; ++col) g->setColWidth(col, widths[col]);
    g->setPromptLabel(lblMessage, EntryGrid::PromptMode::OnTyping);
    g->setColumnPrompt(1, QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>...."));
    g->setColumnPrompt(3, QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>...."));
    g->setColumnPrompt(4, QStringLiteral("Type Quantity to request then Press <Enter>...."));
    g->setColumnPrompt(6, QStringLiteral("Type Addition Remarks and then Press <Enter>...."));
    g->completeRule = [this](int row) { return CompleteRow(row); };
    g->rowAdded = [this](int row) {
        // The counter starts at 1 for the row that is already there, so it is raised before use
        // and the first added row is numbered 2.
        ++RowNumberCounter;
        setCell(row, 0, QString::number(RowNumberCounter));
    };
    g->f3 = [this] {
        // Row 0 is the heading and must not be deleted.
        if (mshflexEntry->Row() >= 1) DeleteRow(mshflexEntry->Row());
    };
    g->EndLimitColumn = 6;
    g->keyDown = KeyHandlerWithNotice([this](int key) { return EnterTranscriptionItem(key); });
    g->setCurrentCell(1, 1);
    g->EnterCell();
    lblMessage->setText(QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>...."));
}

QString frmTranscription::cell(int row, int col) const { return mshflexEntry->TextMatrix(row, col); }
void frmTranscription::setCell(int row, int col, const QString& text) { mshflexEntry->setTextMatrix(row, col, text); }

// A row counts as complete with code, dosage, quantity and amount; description and remarks may
// stay blank. A generic entry passes with the amount "0", since only empty text fails.
bool frmTranscription::CompleteRow(int row) const
{
    for (int col : {1, 3, 4, 5})
        if (cell(row, col).isEmpty()) return false;
    return true;
}

// Tells whether another row already has the code. The current row is left out, so confirming its
// own code a second time is not taken for a duplicate.
bool frmTranscription::Check_Code(const QString& code) const
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (r != mshflexEntry->Row() && Key(cell(r, 1)) == Key(code)) return true;
    return false;
}

void frmTranscription::DeleteRow(int row)
{
    // The cleared range ends at Remarks, which is why columns 7 and 8 survive when row 1 is
    // emptied.
    mshflexEntry->F3FirstClearedColumn = 1;
    mshflexEntry->F3LastClearedColumn = 6;
    // Row 1 is only emptied, so the number of rows, and with it the counter, falls only for later
    // rows.
    if (row > 1) --RowNumberCounter;
    mshflexEntry->DeleteRow(row);
}

// Handles Return for the current cell; true means the key has been dealt with. A refused entry
// also returns true, but before moveOn, so the cursor stays on the cell to be corrected. Columns
// without a case store nothing and just move on.
bool frmTranscription::EnterTranscriptionItem(int key)
{
    if (key != Qt::Key_Return) return false; // the grid moves the cursor
    const int row = mshflexEntry->Row(), col = mshflexEntry->Col();
    if (row < 1) return true;
    const QString typed = txtEntry->text();
    switch (col) {
    case 1:
        if (!enterCode(row)) return true;
        break;
    case 2:
    case 6:
        setCell(row, col, typed);
        break;
    case 3: {
        clsCodeSearch* search = Session.CodeSearch;
        if (!search) throw DbError(QStringLiteral("The code search is not available."));
        const auto dosage = OrSearchWarning([&] { return search->SearchDosages(typed); });
        if (!dosage) {
            MsgBox(QStringLiteral("Dosage Code Does not Exist !"));
            return true;
        }
        setCell(row, 3, dosage->ResultCode);
        // The dosage also supplies the quantity and replaces one typed before, so the amount must
        // be worked out again: a frequency of 3 at a unit price of 12.50 in column 8 gives 37.50.
        setCell(row, 4, dosage->Frequency);
        setCell(row, 5, AmountText(QuantityAmount(Fmt::val(cell(row, 4)), Money::fromDouble(Fmt::val(cell(row, 8))))));
        break;
    }
    case 4:
        if (Fmt::val(typed) <= 0) {
            MsgBox(QStringLiteral("Quantity should be greater than zero!"));
            return true;
        }
        // The first test still lets fractions through: "2.5" is greater than zero but is refused
        // here because of its point.
        if (!IsAllDigits(typed)) {
            MsgBox(QStringLiteral("You are only allowed to enter whole number for quantity."));
            return true;
        }
        setCell(row, 4, typed);
        // The price comes from hidden column 8, not from the old amount, so changing the quantity
        // repeatedly does not build on earlier results. A generic row has price 0 and keeps amount
        // 0.
        setCell(row, 5, AmountText(QuantityAmount(Fmt::val(typed), Money::fromDouble(Fmt::val(cell(row, 8))))));
        break;
    default:
        break;
    }
    moveOn(col);
    return true;
}

// Turns the editor's text into a coded row: by list choice for names, then as a generic where the
// hospital works that way, then as a catalogue drug. False keeps the cursor on the code cell. "00"
// clears the editor and counts as accepted without writing any cell.
bool frmTranscription::enterCode(int row)
{
    if (txtEntry->text().trimmed() == QLatin1String("00")) {
        txtEntry->clear();
        return true;
    }
    // From now on the description in column 2 is listed for skipping beside the amount in column
    // 5, for the whole grid and not just this row.
    mshflexEntry->ExemptColumnTable[1] = 2;
    // Text without a positive number, such as the first letters of a name, opens the drug list and
    // the choice replaces it in the editor. An empty editor afterwards means nothing was chosen. A
    // numeric code goes straight to the lookup.
    if (Fmt::val(txtEntry->text()) <= 0) {
        mshflexEntry->SetBoxText(Session.DrugList ? Session.DrugList->ShowList(txtEntry->text(), false) : QString());
        if (txtEntry->text().isEmpty()) return false;
    }
    if (!Session.DrugCatalog) throw DbError(QStringLiteral("The drug catalogue is not available."));
    clsDrug& drugs = *Session.DrugCatalog;
    const bool preFill = Session.HospitalInfo.Bygeneric;
    // Generics are tried before drugs, so a code that matches a generic never reaches the drug
    // lookup. Such a row carries no price: amount and unit price are "0", and column 7 is "1" to
    // mark it for the save.
    if (preFill && drugs.Generic.Search(txtEntry->text())) {
        setCell(row, 1, txtEntry->text());
        setCell(row, 2, drugs.Generic.GenericName + QStringLiteral("(") + drugs.Generic.ClassificationName + QStringLiteral(")"));
        setCell(row, 5, QStringLiteral("0"));
        setCell(row, 8, QStringLiteral("0"));
        setCell(row, 7, QStringLiteral("1"));
        return true;
    }
    if (!drugs.SearchDrug(txtEntry->text())) {
        MsgBox(QStringLiteral("Code Not Exists!"));
        return false;
    }
    // Takes a copy of the record the search left in the shared catalogue object; the rest of the
    // method works from that copy.
    const DrugItem item = drugs.Drug;
    if (item.Status) {
        MsgBox(QStringLiteral("Record is inactive...please reenter..."), vbExclamation, QStringLiteral("Message"));
        return false;
    }
    // The editor takes the catalogue's spelling of the code, and that same spelling is used for
    // the duplicate check and the cell.
    mshflexEntry->SetBoxText(item.DrugCode);
    if (Check_Code(item.DrugCode)) {
        MsgBox(QStringLiteral("Can't Request the Same Medicine!"));
        txtEntry->clear();
        return false;
    }
    setCell(row, 1, item.DrugCode);
    setCell(row, 2, item.DrugName);
    setCell(row, 8, AmountText(item.Invent.SellingPriceIn));
    setCell(row, 7, QStringLiteral("0"));
    // Written before the amount is worked out, so in this mode the amount is for one unit, even
    // where the row had another quantity.
    if (preFill) {
        setCell(row, 3, QStringLiteral("PRN"));
        setCell(row, 4, QStringLiteral("1"));
    }
    // The amount is the unit price times the quantity (one unit while none is given).
    const double quantity = Fmt::val(cell(row, 4)) > 0 ? Fmt::val(cell(row, 4)) : 1;
    // With a unit price of 10.00, a row that already has quantity 4 gets 40.00, and one without a
    // quantity gets 10.00.
    setCell(row, 5, AmountText(QuantityAmount(quantity, item.Invent.SellingPriceIn)));
    return true;
}

// Chooses the next cell after an accepted entry. A completed row gets its follower first, because
// the Remarks branch looks at the row count: after Remarks on row 1, the cursor can go to the code
// of row 2 only if that row exists. On the last row it returns to that row's own code. From other
// columns it goes to the next open one, for instance from Quantity past the skipped Amount to
// Remarks.
void frmTranscription::moveOn(int col)
{
    EntryGrid* g = mshflexEntry;
    const int row = g->Row();
    if (col < 7 && CompleteRow(row)) g->AddRow(row);
    if (col == 6)
        g->MoveTo(row < g->Rows() - 1 ? row + 1 : row, 1);
    else
        g->MoveTo(row, g->NextOpenColumn(col, 6));
}

void frmTranscription::cmdMedOption_Click(int index)
{
    switch (index) {
    case 0:
        return SaveTranscriptionNotes();
    case 1:
        reject();
        return;
    case 2:
        return deleteButton();
    default:
        return;
    }
}

void frmTranscription::deleteButton()
{
    EntryGrid* g = mshflexEntry;
    const int row = g->Row();
    if (row < 1 || !g->QualifiedRow(row)) {
        MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), vbInformation, kTranscriptionTitle);
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure to delete the request?"), vbYesNo | vbQuestion, kTranscriptionTitle) == vbYes) {
        // Two rows are the heading and one data row. That last row is cleared rather than removed,
        // so there is always a row to type in; its hidden price and generic mark go too, unlike
        // with DeleteRow.
        if (g->Rows() > 2) {
            g->RemoveItem(row);
            --RowNumberCounter;
            // After the removal the current cell belongs to another row, so the editor must take
            // over that cell's text.
            g->SetBoxText(cell(g->Row(), g->Col()));
        } else {
            txtEntry->clear();
            g->ClearRow(row, 1, 8);
        }
    }
    // Removing a middle row leaves a gap: of 1, 2, 3 without the second, 1 and 3 remain and become
    // 1 and 2.
    for (int r = 1; r < g->Rows(); ++r) setCell(r, 0, QString::number(r));
}

void frmTranscription::SaveTranscriptionNotes()
{
    QString number;
    try {
        Connection& c = SharedConnection();
        MedicationRequestData::TranscriptionSave in;
        in.hospNum = Patient.HospNum;
        in.idNum = Patient.IDNum;
        HeaderAdmission admission;
        // The doctor's code comes from the admission record, not from the name in the header; if
        // the admission is not found, the code is left unset.
        if (PatientHeaderRecords::ValidateAdmission(c, Patient.IDNum.trimmed(), admission)) in.doctorCode = admission.AttendingDoctor1.Code;
        in.userCode = Session.CurrentUser ? Session.CurrentUser->EmployeeCode() : QString();
        in.stationId = Session.CurrentStationID.toString();
        in.room = txtRoom->text();
        QList<MedicationRequestData::TranscriptionRow> rows;
        for (int r = 1; r < mshflexEntry->Rows(); ++r) {
            // Skips unfinished rows without a message, such as the blank one waiting below the
            // last entry.
            if (!CompleteRow(r)) continue;
            // the amount the grid shows is the amount transcribed
            rows << MedicationRequestData::TranscriptionRow{cell(r, 1), cell(r, 2), cell(r, 3), cell(r, 4),
                                                             Money::fromText(cell(r, 5)), cell(r, 6), cell(r, 7)};
        }
        number = MedicationRequestData::SaveTranscriptionNotes(c, in, rows);
    } catch (const std::exception& e) {
        // its answer lost and found kept: the window ends as after the save, where the rows stayed
        // and saving them again made the notes twice
        ReadAgainIfKept(this, [this] { accept(); });
        ShowErrorNotice(e); // rolled back: the rows stay for another try
        return;
    }
    txtAssessment->setText(number);
    // An empty number brings no success message, but the window still closes as accepted.
    if (!number.isEmpty()) MsgBox(QStringLiteral("DATA Successfully Save!!"));
    accept();
}

void frmTranscription::cmdListTranscription_Click()
{
    // Lives on the stack, which works because runModal returns only once the window is closed.
    frmTranscriptionStatus status(Patient.IDNum, this);
    runModal(&status);
}
