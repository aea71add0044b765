/*
 * Sets up the pharmacy version of the shared request window and fills its rows from a brand or
 * generic code. Keys pass from the grid through EnterPharmacyItem to the base's EnterItem;
 * EnterCode and EnterDosage supply the pharmacy's own handling of those two columns. A code is
 * resolved against the session's catalogue, then checked for earlier requests, unadministered
 * medicines and the PNF rule before the row is written. A generic row gets its quantity from the
 * dosage entered afterwards, while a brand row starts with one unit and the dosage PRN.
 */
#include "medication_requests/frmPHEntry.h"

#include "components/Drugs.h"
#include "components/StationComponents.h"
#include "shared/orders/ExamPricing.h"
#include "medication_requests/MedicationRequestData.h"
#include "platform/db/DbError.h"
#include "platform/text/Format.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/frmMessage.h"
#include "shared/inventory/InventoryLookups.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/orders/RequestChecks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kPharmacyNotice = QStringLiteral("Notification");

RequestEntryWindow::Kind pharmacyKind()
{
    RequestEntryWindow::Kind k;
    k.revenue = QStringLiteral("PH");
    k.department = QStringLiteral("Pharmacy");
    k.location = QStringLiteral("20");
    // Must stay 9: pharmacy() compares this value to decide which sheet it is, and the grid below
    // has ten columns, 0 to 9, with STAT last.
    k.statColumn = 9;
    k.nothingEntered = QStringLiteral("Please enter medicines to request.");
    k.validationQuestion = QStringLiteral("Entered request(s) will not be saved! ") + QStringLiteral("\r\n") +
                           QStringLiteral("Do you want to save and send the request(s)?");
    k.errorText = QStringLiteral("Error While Saving Pharmacy Requests  ");
    k.errorTitle = kPharmacyNotice;
    k.errorIcon = vbInformation;
    k.formCaption = QStringLiteral("PHARMACY REQUEST FORM");
    k.quantityRefusal = QStringLiteral("Quantity should be greater than zero(0)!");
    k.statRefusal = QStringLiteral("Invalid entry! Please enter <Y> STAT and <N> Non STAT.");
    return k;
}

clsDrug& catalog()
{
    // Throwing turns a missing catalogue into an error the key handler can report, instead of a
    // null pointer being dereferenced.
    if (!Session.DrugCatalog) throw DbError(QStringLiteral("The drug catalogue is not available."));
    return *Session.DrugCatalog;
}
} // namespace

frmPHEntry::frmPHEntry(const RequestPatient& patient, QWidget* parent) : RequestEntryWindow(pharmacyKind(), parent)
{
    Patient = patient;
    setObjectName(QStringLiteral("frmPHEntry"));
    setWindowTitle(QStringLiteral("Pharmacy Request Entry"));
    LayOutColumns(QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks    |"),
                  {0, 800, 4900, 800, 1000, 0, 2200, 1, 1, 600}, QStringLiteral("Pharmacy"));
    EntryGrid* g = mshflexEntry;
    // Amount, the generic flag and the unit price take no entry; the description none once a code was typed.
    g->ExemptColumnTable = {0, 0, 5, 7, 8, 0, 0, 0, 0, 0};
    g->ExemptSearched = 7;
    // A listed column is skipped unless the row's code cell holds "00"; in such a row even the
    // description and the amount are open to entry.
    g->exemptRule = [this](int col) { return mshflexEntry->ListedExempt(col) && cell(mshflexEntry->Row(), 1) != QLatin1String("00"); };
    g->setColumnPrompt(1, QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>."));
    g->setColumnPrompt(3, QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>."));
    g->setColumnPrompt(6, QStringLiteral("Type additional remarks and then press <Enter>."));
    g->keyDown = KeyHandlerWithNotice([this](int key) { return EnterPharmacyItem(key); });
    finishGrid();
    lblMessage->setText(QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>...."));
}

bool frmPHEntry::EnterPharmacyItem(int key) { return EnterItem(key); }

void frmPHEntry::EnterCode(int row)
{
    Connection& c = SharedConnection();
    // "00" skips the catalogue and all the checks below. It has to be tested first, since its
    // numeric value is 0 and it would otherwise open the drug list.
    if (txtEntry->text().trimmed() == QLatin1String("00")) {
        txtEntry->clear();
        moveOn(1);
        return;
    }
    mshflexEntry->ExemptColumnTable[1] = 2; // the description is taken from the catalogue from now on
    const bool typed = Fmt::val(txtEntry->text()) > 0;
    if (!typed) {
        const QString chosen = Session.DrugList ? Session.DrugList->ShowList(txtEntry->text(), false) : QString();
        if (chosen.isEmpty()) return;
        mshflexEntry->SetBoxText(chosen);
    }
    clsDrug& drugs = catalog();
    const bool genericMode = Session.HospitalInfo.Bygeneric;
    // Generics are searched only in generic mode. On a match the brand block is passed over and
    // item stays at its defaults, so the row is filled from drugs.Generic further down.
    const bool generic = genericMode && drugs.Generic.Search(txtEntry->text());
    DrugItem item;
    if (!generic) {
        if (!drugs.SearchDrug(txtEntry->text())) {
            MsgBox(typed == genericMode ? QStringLiteral("Code does not exist.") : QStringLiteral("Code does not exist!"), vbInformation, kPharmacyNotice);
            return;
        }
        item = drugs.Drug;
        if (item.Status) {
            MsgBox(QStringLiteral("Item is inactive. Please check build file of items."), vbExclamation, kPharmacyNotice);
            // The row is left standing in one case only: an inactive item picked from the list
            // outside generic mode.
            if (typed || genericMode) DeleteRow();
            return;
        }
        mshflexEntry->SetBoxText(item.DrugCode);
        if (Check_Code(item.DrugCode)) {
            MsgBox(QStringLiteral("Can't request the same medicine! Please check previous requests."), vbInformation, kPharmacyNotice);
            DeleteRow();
            return;
        }
    }
    // Read only now because the box may have been rewritten above: for a brand it holds the
    // catalogue's code, for a generic the text that matched.
    const QString code = txtEntry->text();
    const QString id = Patient.IDNum;
    if (CheckExamRequestStatus(c, id, code, QStringLiteral("PH"))) return DeleteRow();
    if (!AcceptedIfProcessedToday(code)) {
        // Only a code typed in generic mode loses its row when the repeat is declined; otherwise
        // the code is emptied and the row waits for another one.
        if (typed && genericMode) return DeleteRow();
        txtEntry->clear();
        setCell(row, 1, QString());
        return;
    }
    if (CheckUnadministeredMedicines(code)) return DeleteRow();
    if (!pnfAllows(code)) return;
    if (generic) {
        // Amount and unit price start at zero and column 7 flags the row as generic with "1".
        // Dosage and quantity are left to EnterDosage.
        setCell(row, 1, code);
        setCell(row, 2, drugs.Generic.GenericName + QStringLiteral("(") + drugs.Generic.ClassificationName + QStringLiteral(")"));
        setCell(row, 5, QStringLiteral("0"));
        setCell(row, 8, QStringLiteral("0"));
        setCell(row, 7, QStringLiteral("1"));
        setCell(row, 9, QStringLiteral("N"));
    } else {
        // WriteItem covers code, description, amount, unit price and STAT; the lines after it add
        // the rest. The PRN remark is the same text EnterDosage writes for that dosage.
        WriteItem(row, item, 8);
        setCell(row, 3, QStringLiteral("PRN"));
        setCell(row, 4, QStringLiteral("1"));
        setCell(row, 6, QStringLiteral("PRN/REPLACEMENT"));
        setCell(row, 7, QStringLiteral("0"));
        // The refusal takes the row back itself, so nothing more may be written to it here.
        if (RefusedForNoStock(item)) return;
    }
    // Shown only once the row is filled and accepted; it informs and cannot refuse the item.
    if (Session.HospitalInfo.HighAlert) ShowHighAlertWarning(code);
    moveOn(1);
}

// Decides whether an item off the PNF list may be requested. It passes at once when the check is
// off, the code is empty, the item is listed or the CF4 lookup gives false, which is asked only
// for unlisted items. What remains is refused outright under NoPNFByPass, or else left to the
// user, where only Yes lets it through.
bool frmPHEntry::pnfAllows(const QString& code)
{
    Connection& c = SharedConnection();
    const clsParameters& p = StationParameters();
    if (!p.CheckPNF() || code.isEmpty()) return true;
    if (OrErrorNotice(false, [&] { return IsPNFItem(c, code); }) || !OrErrorNotice(true, [&] { return IsCF4Required(c, Patient.IDNum); })) return true;
    if (p.NoPNFByPass()) {
        MsgBox(QStringLiteral("Item is not under PNF list."), vbInformation, kPharmacyNotice);
        return false;
    }
    return MsgBox(QStringLiteral("Item is not under PNF list. Would you like to continue?"), vbYesNo | vbQuestion,
                  QStringLiteral("Confirmation")) == vbYes;
}

// Looks up the dosage and derives quantity, remarks and amount from it; false stops the key. The
// quantity is written before the stock check because the check reads it back from the cell, so a
// refusal must empty both cells again. With a Frequency of "3" and 2 on hand, 3 > 2 refuses; with
// 3 on hand it is accepted.
bool frmPHEntry::EnterDosage(int row)
{
    clsCodeSearch* search = Session.CodeSearch;
    if (!search) throw DbError(QStringLiteral("The code search is not available."));
    const auto dosage = OrSearchWarning([&] { return search->SearchDosages(txtEntry->text()); });
    if (!dosage) {
        MsgBox(QStringLiteral("Dosage code does not exist!"), vbInformation, kPharmacyNotice);
        return false;
    }
    setCell(row, 3, dosage->ResultCode);
    setCell(row, 4, dosage->Frequency);
    DrugItem item;
    if (Session.HospitalInfo.AllowZeroOnHand && RowItem(row, item) && Fmt::val(cell(row, 4)) > item.Invent.StockOnHand) {
        MsgBox(QStringLiteral("There is no enough stock left for ") + item.DrugName + QStringLiteral(". Remaining stock is ") +
                   Fmt::shortNumber(item.Invent.StockOnHand) + QStringLiteral(". The system can't process the specified item."),
               vbCritical, kPharmacyNotice);
        setCell(row, 3, QString());
        setCell(row, 4, QString());
        backTo(row, 3);
        return false;
    }
    // Each accepted dosage rewrites the remarks, so a remark typed earlier in the row is replaced,
    // by an empty text unless the dosage is PRN.
    setCell(row, 6, cell(row, 3).trimmed() == QLatin1String("PRN") ? QStringLiteral("PRN/REPLACEMENT") : QString());
    // The quantity now comes from the dosage, and the amount follows it.
    setCell(row, 5, AmountText(QuantityAmount(Fmt::val(cell(row, 4)), Money::fromDouble(Fmt::val(cell(row, 8))))));
    return true;
}

// True means the request is refused and the user has been told; the caller then takes the row
// back. With the setting off it returns before any database work. The patient's medicines are
// inserted before the lookup that follows.
bool frmPHEntry::CheckUnadministeredMedicines(const QString& code)
{
    if (!Session.NursingSettings.ValidateUnusedMedClearance) return false;
    Connection& c = SharedConnection();
    MedicationRequestData::InsertPatientMedicines(c, Patient.IDNum);
    if (!HasNotAdministeredMeds(c, Patient.IDNum, code, 2)) return false;
    MsgBox(QStringLiteral("Please administer previously requested medicines before requesting again. ") + QStringLiteral("\r\n") +
               QStringLiteral("Please check list of medicines for this patient."),
           vbInformation, kPharmacyNotice);
    return true;
}

void frmPHEntry::ShowHighAlertWarning(const QString& code)
{
    const QString notice = MedicationRequestData::HighAlertNotice(SharedConnection(), code);
    // No notice for the code means no box at all.
    if (notice.isEmpty()) return;
    frmMessage box;
    // The message box is cut down to one button: the second is renamed to OK and the first hidden.
    box.cmdOption[1]->setText(QStringLiteral("OK"));
    box.cmdOption[0]->hide();
    box.lblMessage->setText(notice);
    box.lblMessage->setAlignment(Qt::AlignCenter);
    runModal(&box);
}

