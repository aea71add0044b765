// The receivable update's item entry: Enter on a cell of the entry grid checks and prices what was
// typed (stock items, professional fees "MD", services of the other departments, oxygen "OX") and
// moves the box on; Home, End, Up and Down move it between the typed columns.
#include "receivables/frmRecievable.h"

#include "charging/ChargePricing.h"
#include "charging/StockItemEntry.h"
#include "components/Drugs.h"
#include "components/StationComponents.h"
#include "components/patient_search/clsPatientSearch.h"
#include "shared/orders/ExamPricing.h"
#include "shared/MainWindowLinks.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Format.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "receivables/ReceivablePSI.h"
#include "shared/oxygen/frmPSIReading.h"
#include "shared/clsParameters.h"
#include "shared/doctors/ProfessionalFeePick.h"
#include "hospital/StockLocations.h"
#include "shared/inventory/DosageChoice.h"
#include "shared/inventory/InventoryLookups.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/text/TextUtilities.h"

#include <QLineEdit>
#include <cmath>
#include <optional>

using Col = ReceivableEntryRow::Column;

namespace {
const QString kNotice = QStringLiteral("Notification");
const QString kConfirm = QStringLiteral("Confirmation");
const QString kEntryTitle = QStringLiteral("Message");
// Blanks around the code are ignored but case counts: " OX " is oxygen, "ox" is not.
bool isOxygen(const QString& dept) { return dept.trimmed() == QLatin1String("OX"); }
}

// True for an out-patient number whose rate type is "A". The rate type is queried only once the
// number has proved to be an out-patient's. Stock prices here and the price class given to the
// package picker both rest on this answer.
bool frmRecievable::cashOutPatient() const
{
    const QString id = txtID->text().trimmed();
    return IsOutPatientNumber(id) && GetOPDRateType(SharedConnection(), id).trimmed() == QLatin1String("A");
}

// Worked out on each call from the number and room in the header, so it follows the patient now
// shown.
QString frmRecievable::rateClass() const { return ChargeRateClass(SharedConnection(), txtID->text(), txtRoom->text()); }

// Sends Enter to the check of the current column and moves on only when that check agrees. The
// result tells whether the key was taken, not whether the entry was accepted: a refused entry
// returns true as well, and moveOn is then skipped.
bool frmRecievable::EnterReceivableItem(int key)
{
    if (key != Qt::Key_Return) return false; // the grid moves on the other keys (moveKeys)
    const int row = mshflexEntry->Row(), col = mshflexEntry->Col();
    if (row < 1) return true;
    bool go = true;
    switch (col) {
    case Col::Dept:
        go = enterDepartment(row);
        break;
    case Col::ItemCode:
        go = enterItem(row);
        break;
    case Col::Qty:
        go = enterQuantity(row);
        break;
    case Col::UnitPrice:
        go = enterUnitPrice(row);
        break;
    case Col::Amount:
        go = enterAmount(row);
        break;
    // A column without a check of its own lets the box move on.
    default:
        break;
    }
    if (go) moveOn(col);
    return true;
}

// Chooses the next cell after an accepted entry: the next open column of the row or, at the row's
// end, the department of the next row. For example, with the description skipped, Enter on the
// item code lands on the quantity.
void frmRecievable::moveOn(int col)
{
    EntryGrid& g = *mshflexEntry;
    const int row = g.Row();
    // This must come before the target is chosen: the step to row + 1 below is taken only if that
    // row is already in the grid.
    if (col < 8 && CompleteRow(row)) AddRow(row);
    // The row ends at the amount only when amounts are both shown and editable; otherwise Enter on
    // the quantity already ends it.
    const int last = Session.HospitalInfo.IsShowAmount && Session.AllowEditAmount ? int(Col::Amount) : int(Col::Qty);
    int targetRow = row, targetCol = col;
    bool rowEnd = col >= last;
    if (!rowEnd) {
        // The next typed column of the row; none left (only hidden ones) ends the row.
        rowEnd = true;
        for (int c = col + 1; c < g.Cols(); ++c)
            if (!ExcemptCol(c)) {
                targetCol = c;
                rowEnd = false;
                break;
            }
    }
    if (rowEnd) {
        targetCol = Col::Dept;
        // On the grid's last row, as when the row is still incomplete and got no successor, the
        // box returns to the department of the same row.
        if (row < g.Rows() - 1) targetRow = row + 1;
    }
    g.MoveTo(targetRow, targetCol);
}

void frmRecievable::placeBox() { mshflexEntry->EnterCell(); }

// ---- department ----

bool frmRecievable::enterDepartment(int row)
{
    // Kept because the cell is overwritten before the checks; an unknown code and a declined
    // removal both put it back.
    const QString old = cell(row, Col::Dept);
    const QString typed = txtEntry->text();
    setCell(row, Col::Dept, typed);
    if (!CheckDepartment(typed.trimmed())) {
        MsgBox(QStringLiteral("Department code does not exist! Please refer to the list of department codes."), vbInformation,
               QStringLiteral("Notification!"));
        setCell(row, Col::Dept, old);
        return false;
    }
    // The columns the box skips follow the department entered last.
    QVector<int>& t = mshflexEntry->ExemptColumnTable;
    // Without the right to edit amounts, "MD" leaves the unit price open and skips the amount,
    // while other departments skip both. With that right, the unit price is skipped and the amount
    // is open for every department. A 0 closes nothing further, as column 0 is never open.
    const bool doctor = typed.trimmed() == QLatin1String("MD");
    t[1] = Col::Description;
    if (Session.AllowEditAmount) {
        t[2] = Col::UnitPrice;
        t[3] = 0;
    } else {
        t[2] = doctor ? int(Col::Amount) : int(Col::UnitPrice);
        t[3] = doctor ? 0 : int(Col::Amount);
    }
    const QString description = cell(row, Col::Description).trimmed();
    // The question comes only when a described item would be lost: typing the same code again, or
    // changing the department of a row without a description, passes without it.
    if (!old.isEmpty() && old != typed && !description.isEmpty()) {
        if (MsgBox(QStringLiteral("This will remove ") + description + QStringLiteral(".\r\n\r\nAre you sure you want to continue?"),
                   vbYesNo | vbQuestion, kConfirm)
            != vbYes) {
            setCell(row, Col::Dept, old);
            mshflexEntry->RefillBox(); // the kept department back in the box, with the focus
            return false;
        }
        // What stands from the item code on belongs to the former department's item; left in
        // place, its price, location and AR code would be posted under the new department.
        mshflexEntry->ClearRow(row, Col::ItemCode, mshflexEntry->Cols() - 1);
    }
    return true;
}

// ---- item ----

bool frmRecievable::enterItem(int row)
{
    const QString dept = cell(row, Col::Dept).trimmed();
    // With an unlisted department nothing is looked up or priced, and the box simply moves on.
    if (!CheckDepartment(dept)) return true;
    // The stock location is asked first, so the "MD" and service branches are reached only by
    // departments that have none.
    if (const auto location = StockLocationOrNotice(SharedConnection(), dept)) return enterStockItem(row, *location);
    if (dept == QLatin1String("MD")) return enterProfessionalFee(row);
    return enterService(row, dept);
}

// Settles the item first, then fills the row, then asks the dosage. Until the item code is
// written, a refusal leaves the row's former code and prices in place.
bool frmRecievable::enterStockItem(int row, const QString& location)
{
    clsDrug* catalog = Session.DrugCatalog;
    if (!catalog) return false;
    Connection& c = SharedConnection();
    const QString dept = cell(row, Col::Dept).trimmed();
    // Text that does not begin with a number above zero is taken as part of a name and opens the
    // list, whose answer replaces it. "1023" is looked up directly; "PARA" or an empty box opens
    // the list.
    if (!(LeadingNumber(txtEntry->text()) > 0) && Session.DrugListCSR)
        txtEntry->setText(Session.DrugListCSR->ShowList(txtEntry->text(), false, location));
    const std::optional<DrugItem> found = ActiveStockItem(*catalog, txtEntry->text().trimmed(), location);
    if (!found) return false;
    const DrugItem& item = *found;
    // With this setting on, an item whose stock is zero or less is refused; with it off, the stock
    // is not considered.
    if (Session.HospitalInfo.AllowZeroOnHand && item.Invent.StockOnHand <= 0) {
        MsgBox(item.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."), vbCritical, kNotice);
        return false;
    }
    txtEntry->setText(item.DrugCode);
    const clsParameters& p = StationParameters();
    // The values handed to OrErrorNotice, false for listed and true for required, are the ones
    // that lead to the notice below and not past it.
    if (p.CheckPNF() && !item.DrugCode.isEmpty() && GetInventoryType(c, location) != QLatin1String("C") && !OrErrorNotice(false, [&] { return IsPNFItem(c, item.DrugCode); })
        && OrErrorNotice(true, [&] { return IsCF4Required(c, txtID->text()); })) {
        // With this parameter set the item is refused outright; otherwise the user decides.
        if (p.NoPNFByPass()) {
            MsgBox(QStringLiteral("Item is not under PNF list."), vbInformation, kNotice);
            return false;
        }
        if (MsgBox(QStringLiteral("Item is not under PNF list. Would you like to continue?"), vbYesNo | vbQuestion, kConfirm) != vbYes)
            return false;
    }
    // Check_Code leaves out the current row and compares department and code together, so an item
    // can be entered again on its own row, and the same code may stand under another department.
    if (Check_Code(item.DrugCode)) {
        MsgBox(QStringLiteral("Can't charge the same item."), vbInformation, kNotice);
        setCell(row, Col::Description, QString());
        return false;
    }
    // Only an out-patient of rate type "A" gets the out price; other out-patients are charged the
    // in price like in-patients.
    const Money price = cashOutPatient() ? item.Invent.SellingPriceOut : item.Invent.SellingPriceIn;
    setCell(row, Col::ItemCode, item.DrugCode);
    setCell(row, Col::Description, item.DrugName + QStringLiteral(" ") + item.Description);
    setCell(row, Col::UnitPrice, AmountText(price));
    // Entering an item starts its quantity afresh: a row that had 5 goes back to 1, and the amount
    // with it.
    setCell(row, Col::Qty, QStringLiteral("1"));
    setCell(row, Col::Amount, AmountText(QuantityAmount(1, price)));
    setCell(row, Col::Location, location);
    setCell(row, Col::ARCode, GetARCode(c, dept, QStringLiteral("CL"), QStringLiteral("3")));
    // The price found here becomes the floor that enterUnitPrice holds a typed price to.
    setCell(row, Col::BasePrice, cell(row, Col::UnitPrice));
    setCell(row, Col::PackageCode, QString());
    // The row is already filled at this point, so each outcome has to say what becomes of it:
    // Missing keeps it and goes back to the item code, NoStock empties all but the department.
    const DosageChoice dosage = AskDosage(c, dept, item, cell(row, Col::DosageID));
    switch (dosage.outcome) {
    case DosageChoice::Missing:
        mshflexEntry->MoveTo(row, Col::ItemCode);
        return false;
    case DosageChoice::NoStock:
        mshflexEntry->ClearRow(row, Col::ItemCode, mshflexEntry->Cols() - 1);
        mshflexEntry->HideBox();
        mshflexEntry->setCurrentCell(row, Col::ItemCode);
        return false;
    case DosageChoice::Chosen:
        setCell(row, Col::DosageID, dosage.dosageID);
        // Replaces the 1 written above: a frequency of "3" at a price of 12.50 gives an amount of
        // 37.50.
        setCell(row, Col::Qty, dosage.frequency);
        // a frequency is a quantity as well: the amount follows it
        setCell(row, Col::Amount, AmountText(QuantityAmount(LeadingNumber(cell(row, Col::Qty)), price)));
        break;
    default:
        break;
    }
    return priceCheck(row);
}

// Finds the doctor from the typed text, has the fee picked, and writes the doctor as the row's
// item with a quantity of 1.
bool frmRecievable::enterProfessionalFee(int row)
{
    const auto doctor = SearchFeeDoctor(txtEntry->text());
    if (!doctor) return false;
    const QString& name = doctor->name;
    // The fee is settled before the row changes: a cancelled pick leaves the row as it was.
    const ProfessionalFeeAnswer picked = PickProfessionalFee(
        {.doctorCode = doctor->code, .doctorName = name, .rateClass = [this] { return rateClass(); },
         .noRecordText = QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\nPlease contact EDP for further assistance."),
         .noRecordTitle = kEntryTitle});
    // Unlike a cancelled pick, a doctor without a fee record empties the row, so no earlier item
    // remains in it.
    if (picked.noRecord) {
        emptyRowToDepartment(row);
        return false;
    }
    if (!picked.fee) return false;
    const Money fee = *picked.fee;
    txtEntry->setText(doctor->code);
    setCell(row, Col::ItemCode, doctor->code);
    setCell(row, Col::Description, name);
    setCell(row, Col::Qty, QStringLiteral("1"));
    setCell(row, Col::UnitPrice, AmountText(fee));
    // With a quantity of 1 the amount equals the fee. The base price takes it too, so the fee
    // picked is the lowest unit price that can be typed afterwards.
    setCell(row, Col::Amount, cell(row, Col::UnitPrice));
    setCell(row, Col::BasePrice, cell(row, Col::UnitPrice));
    setCell(row, Col::PackageCode, QString());
    return priceCheck(row);
}

// Looks the item up within its department, then builds the price in steps: the rate of the
// patient's class, the markup, the international rate. Amount and base price are taken from the
// result, so they must stay after these steps.
bool frmRecievable::enterService(int row, const QString& department)
{
    clsCodeSearch* search = Session.CodeSearch;
    if (!search) return false;
    const auto item = OrSearchWarning([&] { return search->SearchOtherRevenue(department, txtEntry->text().trimmed()); });
    if (!item) {
        MsgBox(QStringLiteral("Sorry, no items built yet for this revenue."), vbInformation, kNotice);
        return false;
    }
    const CodeSearchOtherRevenue record = *item;
    txtEntry->setText(record.ResultCode);
    if (Check_Code(record.ResultCode)) {
        MsgBox(QStringLiteral("Can't charge the same item."), vbInformation, kNotice);
        return false;
    }
    Connection& c = SharedConnection();
    // Done only after the duplicate check, so that a refused item leaves nothing in the hidden
    // package grid.
    Check_If_Package(department, record.ResultCode, mshflexPackageItems);
    setCell(row, Col::ItemCode, record.ResultCode);
    setCell(row, Col::Description, record.OtherRevenue);
    setCell(row, Col::PackageCode, QString());
    if (Session.PatientSearch) {
        if (IsOutPatientNumber(txtID->text().trimmed()))
            Session.PatientSearch->PatientClass()->clsOutPatient()->Refresh();
        else
            Session.PatientSearch->Admission()->Refresh();
    }
    // A class outside "A" to "H" has no rate: the price the row had stays.
    const QVariant rate = record.rate(rateClass());
    if (!rate.isNull()) setCell(row, Col::UnitPrice, AmountText(Money::fromStored(rate)));
    setCell(row, Col::Qty, QStringLiteral("1"));
    const clsParameters& p = StationParameters();
    if (Session.HospClientName == QLatin1String("QOLTA") && p.UseNewCLMarkUp()
        && (department == QLatin1String("CO") || department == QLatin1String("CQ"))) {
        // If no choice comes back, a default-built MarkupChoice is applied.
        const MarkupChoice markup = MainWindowLinks::ShowMarkUpChoice().value_or(MarkupChoice{});
        setCell(row, Col::UnitPrice, AmountText(ApplyChargeMarkup(Money::fromText(cell(row, Col::UnitPrice)), markup.operation, markup.value)));
    }
    // Works on the cell's price, which already includes any markup.
    if (p.AllowInternationalRate() && OrErrorNotice(false, [&] { return IsInternationalPatient(c, txtID->text()); }))
        setCell(row, Col::UnitPrice, AmountText(InternationalRate(Money::fromText(cell(row, Col::UnitPrice)))));
    setCell(row, Col::Amount,
            AmountText(QuantityAmount(LeadingNumber(cell(row, Col::Qty)), Money::fromText(cell(row, Col::UnitPrice)))));
    setCell(row, Col::ARCode, GetARCode(c, department, QStringLiteral("CL"), QStringLiteral("3")));
    // Taken after the adjustments, so the floor for a typed price is the adjusted price and not
    // the bare rate.
    setCell(row, Col::BasePrice, cell(row, Col::UnitPrice));
    return priceCheck(row);
}

// A price of zero is refused only while amounts are hidden. Where they are shown the row passes,
// as enterAmount can still derive a unit price from a typed amount; until then CompleteRow keeps
// the row out of a save.
bool frmRecievable::priceCheck(int row)
{
    if (LeadingNumber(cell(row, Col::UnitPrice)) > 0 || Session.HospitalInfo.IsShowAmount) return true;
    MsgBox(QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\nPlease contact EDP for further assistance."),
           vbCritical, kEntryTitle);
    emptyRowToDepartment(row);
    return false;
}

// Empties the department along with the item, so the row starts over from its first typed column.
void frmRecievable::emptyRowToDepartment(int row)
{
    mshflexEntry->ClearRow(row, Col::Dept, Col::PackageCode);
    txtEntry->clear();
    mshflexEntry->MoveTo(row, Col::Dept);
}

// ---- quantity, unit price, amount ----

bool frmRecievable::enterQuantity(int row)
{
    // Oxygen branches off first, so neither the quantity rule nor the stock check below applies to
    // it.
    if (isOxygen(cell(row, Col::Dept))) return enterOxygenQuantity(row);
    const QString text = txtEntry->text();
    // An empty text means the quantity is accepted; otherwise it is the message to show.
    const QString refusal = QuantityRefusal(text);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbInformation, kNotice);
        mshflexEntry->RefillBox();
        return false;
    }
    Connection& c = SharedConnection();
    if (Session.HospitalInfo.AllowZeroOnHand && Session.DrugCatalog && StockLocationOrNotice(c, cell(row, Col::Dept).trimmed())) {
        // the stock of the row's own item, not of the item looked up last
        const bool found = Session.DrugCatalog->SearchDrug(cell(row, Col::ItemCode).trimmed(), cell(row, Col::Location).trimmed());
        // An item not found counts as having no stock, so any quantity above zero is refused. With
        // 5 on hand, 5 passes and 6 does not.
        const double onHand = found ? Session.DrugCatalog->Drug.Invent.StockOnHand : 0;
        if (LeadingNumber(text) > onHand) {
            MsgBox(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") + Fmt::shortNumber(onHand),
                   vbInformation, kNotice);
            // Emptying the quantity makes the row incomplete, so it cannot be saved with the
            // quantity it had before.
            setCell(row, Col::Qty, QString());
            mshflexEntry->RefillBox();
            return false;
        }
    }
    setCell(row, Col::Amount, AmountText(QuantityAmount(LeadingNumber(text), Money::fromText(cell(row, Col::UnitPrice)))));
    setCell(row, Col::Qty, text);
    return true;
}

// Asks whether the oxygen is charged by a PSI reading. If not, the typed quantity times the unit
// price applies; if so, quantity and amount come from the reading and the typed text is not used.
bool frmRecievable::enterOxygenQuantity(int row)
{
    const Money unit = Money::fromText(cell(row, Col::UnitPrice));
    // Cleared before the question, so a row that changes from PSI to ordinary oxygen keeps no
    // earlier reading.
    for (int c : {Col::InitialReading, Col::LastReading, Col::TankNumber, Col::TankRead}) setCell(row, c, QString());
    // The second button, No, is the default: a plain Enter means ordinary oxygen.
    if (MsgBox(QStringLiteral("Is this a PSI Oxygen?"), vbYesNo | vbQuestion | vbDefaultButton2, kEntryTitle) != vbYes) {
        setCell(row, Col::PSIMark, QStringLiteral("0"));
        setCell(row, Col::Amount, AmountText(QuantityAmount(LeadingNumber(txtEntry->text()), unit)));
        setCell(row, Col::Qty, txtEntry->text());
        return true;
    }
    setCell(row, Col::PSIMark, QStringLiteral("1"));
    const PSIReadingAnswer reading = frmPSIReading::Read(cell(row, Col::ItemCode), cell(row, Col::Description));
    WritePSIReading(*mshflexEntry, row, {Col::PSIMark, Col::InitialReading, Col::LastReading, Col::TankNumber, Col::TankRead}, reading);
    const int psi = reading.consumed();
    // A consumption of 300 becomes the quantity "300"; zero or less becomes "1", because
    // CompleteRow turns down an empty quantity.
    setCell(row, Col::Qty, psi > 0 ? QString::number(psi) : QStringLiteral("1"));
    const PSIAmount a = OxygenPSIAmount(Session.HospitalInfo.PSIOxygenComputationType, psi, unit);
    setCell(row, Col::Amount, AmountText(a.amount));
    // Without a usable reading the row goes back to being unmarked and without readings, but keeps
    // the quantity and amount just set.
    if (!a.read) {
        setCell(row, Col::PSIMark, QStringLiteral("0"));
        for (int c : {Col::InitialReading, Col::LastReading, Col::TankNumber, Col::TankRead}) setCell(row, c, QString());
    }
    return true;
}

bool frmRecievable::enterUnitPrice(int row)
{
    // Multiplying quantity by price here would overwrite the amount that a PSI reading gave.
    if (isOxygen(cell(row, Col::Dept))) return true;
    const QString floor = cell(row, Col::BasePrice);
    // With a floor of 120.00, typing 100 puts 120.00 back in both cell and box and the box stays;
    // 120 itself passes.
    if (LeadingNumber(floor) > LeadingNumber(txtEntry->text())) {
        MsgBox(QStringLiteral("Unit Price should be greater >= ") + floor, vbInformation, kNotice);
        setCell(row, Col::UnitPrice, floor);
        txtEntry->setText(floor);
        return false;
    }
    // The price is written first and read back from the cell, so the amount follows the price as
    // shown.
    setCell(row, Col::UnitPrice, TypedPriceText(txtEntry->text()));
    setCell(row, Col::Amount,
            AmountText(QuantityAmount(LeadingNumber(cell(row, Col::Qty)), Money::fromText(cell(row, Col::UnitPrice)))));
    return true;
}

bool frmRecievable::enterAmount(int row)
{
    // The amount of an oxygen row stays as enterOxygenQuantity left it, whatever is typed here.
    if (isOxygen(cell(row, Col::Dept))) return true;
    const double typed = LeadingNumber(txtEntry->text());
    if (typed <= 0) {
        MsgBox(QStringLiteral("Amount should be greater than zero(0)!"), vbInformation, kNotice);
        return false;
    }
    const double qty = LeadingNumber(cell(row, Col::Qty));
    const double unit = LeadingNumber(cell(row, Col::UnitPrice));
    // the typed amount is kept as the centavos it rounds to: the cell is what is billed
    const Money rounded = Money::fromDouble(typed);
    // With 4 at 12.50 the least is 50.00: 49.99 is refused, while 60 is accepted and leaves the
    // unit price alone. Without a unit price the typed amount is its own minimum.
    const Money least = unit == 0 ? rounded : Money::fromDouble(unit).times(qty);
    // The test against zero is needed again after rounding: 0.004 passes the first check but
    // rounds to 0.00. In a row without a unit price, 150 for a quantity of 3 gives 50.00 each.
    if (rounded > Money() && rounded >= least) {
        setCell(row, Col::Amount, AmountText(rounded));
        // a row without a unit price takes it from the amount (none for a quantity of 0)
        if (unit == 0)
            if (const std::optional<Money> u = UnitPriceFromAmount(rounded, qty)) setCell(row, Col::UnitPrice, AmountText(*u));
        return true;
    }
    MsgBox(QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price!"), vbInformation, kNotice);
    // The refused amount is replaced by quantity times unit price in both box and cell, so the two
    // agree when the user tries again.
    const QString amount = AmountText(QuantityAmount(qty, Money::fromDouble(unit)));
    txtEntry->setText(amount);
    setCell(row, Col::Amount, amount);
    return false;
}
