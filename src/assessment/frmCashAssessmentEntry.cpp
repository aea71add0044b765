// The item entry of the cash assessment: Enter in the floating box takes the department, looks
// the item up and prices it for the window's own patient (stock item, professional fee, service or
// package, oxygen by PSI), then moves the cursor on.
#include "assessment/frmCashAssessment.h"

#include "assessment/AssessmentStock.h"

#include "charging/pickers/frmListPackage.h"
#include "components/Drugs.h"
#include "components/StationComponents.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/doctors/ProfessionalFeePick.h"
#include "shared/inventory/InventoryLookups.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/oxygen/frmPSIReading.h"
#include "shared/text/TextUtilities.h"

#include <QLineEdit>

namespace CA = CashRow;

namespace {
const QString kEntryNotice = QStringLiteral("Notification");

double num(const QString& text) { return Fmt::val(text); }
Money money(const QString& text) { return Money::fromText(text); }
} // namespace

QString frmCashAssessment::rateClass() const
{
    Connection& c = SharedConnection();
    const QString id = Patient.IDNum.trimmed();
    return IsOutPatientNumber(id) ? GetOPDRateType(c, id) : GetRoomClassification(c, Patient.Room);
}

bool frmCashAssessment::txtEntry_KeyDown(int key)
{
    if (key != Qt::Key_Return) return false; // the grid moves on the other keys (moveKeys)
    EntryGrid& g = *mshflexEntry;
    const int row = g.Row(), col = g.Col();
    if (row < 1) return true;
    bool goOn = true;
    switch (col) {
    case CA::Dept:
        goOn = enterDepartment(row);
        break;
    case CA::ItemCode:
        goOn = enterItem(row);
        break;
    case CA::Qty:
        goOn = enterQuantity(row);
        break;
    case CA::UnitPrice:
        goOn = enterUnitPrice(row);
        break;
    default:
        break;
    }
    if (goOn) moveOn(row, col);
    return true;
}

bool frmCashAssessment::enterDepartment(int row)
{
    const QString old = cell(row, CA::Dept), typed = txtEntry->text();
    setCell(row, CA::Dept, typed);
    if (!CheckDepartment(typed.trimmed())) {
        MsgBox(QStringLiteral("Department code does not exist! Please refer to the list of department codes."), vbInformation,
               QStringLiteral("Notification!"));
        setCell(row, CA::Dept, old);
        return false;
    }
    if (!old.isEmpty() && old != typed && !cell(row, CA::Description).trimmed().isEmpty()) {
        if (MsgBox(QStringLiteral("This will remove ") + cell(row, CA::Description) + QStringLiteral(".\r\n\r\nAre you sure you want to continue?"),
                   vbYesNo | vbQuestion, QStringLiteral("Confirmation"))
            != vbYes) {
            setCell(row, CA::Dept, old);
            mshflexEntry->RefillBox(); // the kept department back in the box, with the focus
            return false;
        }
        Remove_PackageItems(old, cell(row, CA::ItemCode)); // the package goes with the row's item
        mshflexEntry->ClearRow(row, CA::ItemCode, mshflexEntry->Cols() - 1);
    }
    return true;
}

bool frmCashAssessment::enterItem(int row)
{
    if (!CheckDepartment(cell(row, CA::Dept))) return true;
    if (const auto location = StockLocationOrNotice(SharedConnection(), cell(row, CA::Dept).trimmed())) return enterStockItem(row, *location);
    if (cell(row, CA::Dept) == QLatin1String("MD")) return enterProfessionalFee(row);
    return enterService(row);
}

bool frmCashAssessment::enterStockItem(int row, const QString& location)
{
    clsDrug* catalog = Session.DrugCatalog;
    if (!catalog) return false;
    QString code = txtEntry->text();
    if (!(num(code) > 0)) {
        code = Session.DrugListCSR ? Session.DrugListCSR->ShowList(code, false, location) : QString();
        txtEntry->setText(code);
    }
    if (!catalog->SearchDrug(code.trimmed(), location)) {
        MsgBox(QStringLiteral("Code does not exist!"), vbInformation, kEntryNotice);
        return false;
    }
    const DrugItem item = catalog->Drug;
    if (item.Status) {
        MsgBox(QStringLiteral("Record is inactive. Please enter an active item."), vbExclamation, kEntryNotice);
        return false;
    }
    if (RefuseItemWithoutStock(item)) return false;
    txtEntry->setText(item.DrugCode);
    if (Check_Code(item.DrugCode)) {
        MsgBox(QStringLiteral("Can't charge the same Medicine/Supply!"), vbInformation, kEntryNotice);
        setCell(row, CA::Description, QString());
        return false;
    }
    Connection& c = SharedConnection();
    const QString id = Patient.IDNum.trimmed();
    Money price = item.Invent.SellingPriceIn;
    if (IsOutPatientNumber(id) && GetOPDRateType(c, id) == QLatin1String("A")) price = item.Invent.SellingPriceOut;
    if (cell(row, CA::Dept) == QLatin1String("PH") && Session.HospClientName == QLatin1String("QOLTA")) price = item.Invent.SellingPriceOut;
    writeItem(row, item.DrugCode, item.DrugName + QStringLiteral(" ") + item.Description);
    setCell(row, CA::UnitPrice, AssessmentAmountText(price));
    setCell(row, CA::Qty, QStringLiteral("1"));
    setRowAmount(row);
    setCell(row, CA::Location, location);
    setCell(row, CA::ARCode, GetARCode(c, cell(row, CA::Dept).trimmed(), QStringLiteral("ERM"), QStringLiteral("1")));
    return lookedUpPrice(row);
}

bool frmCashAssessment::enterProfessionalFee(int row)
{
    const auto doctor = SearchFeeDoctor(txtEntry->text());
    if (!doctor) return false;
    // one the save would refuse is refused now, before a fee is asked for a line that could never be saved
    if (RefuseDoctorTheSaveRefuses(doctor->code)) return false;
    txtEntry->setText(doctor->code);
    // the fee is settled before the row changes
    const QString& name = doctor->name;
    const ProfessionalFeeAnswer picked =
        PickProfessionalFee({.doctorCode = doctor->code, .doctorName = name, .rateClass = [this] { return rateClass(); },
                             .noRecordText = QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\nPlease contact EDP for further assistance."),
                             .noRecordTitle = QStringLiteral("Message"), .closedIsZero = true, .noticeFailedLookUp = true});
    if (picked.noRecord) {
        emptyRow(row);
        return false;
    }
    const Money fee = picked.fee.value_or(Money());
    writeItem(row, doctor->code, name);
    setCell(row, CA::Qty, QStringLiteral("1"));
    setCell(row, CA::UnitPrice, AssessmentAmountText(fee));
    setCell(row, CA::Amount, cell(row, CA::UnitPrice));
    return lookedUpPrice(row);
}

bool frmCashAssessment::enterService(int row)
{
    clsCodeSearch* search = Session.CodeSearch;
    if (!search) return false;
    const CodeSearchPick<CodeSearchOtherRevenue> item =
        OrSearchWarning([&] { return search->SearchOtherRevenue(cell(row, CA::Dept).trimmed(), txtEntry->text().trimmed()); });
    if (!item) {
        // nothing chosen, the list closed or found empty: the cash window says so either way
        MsgBox(QStringLiteral("Sorry, no items built yet for this revenue."), vbInformation, kEntryNotice);
        return false;
    }
    const CodeSearchOtherRevenue record = *item;
    txtEntry->setText(record.ResultCode);
    if (Check_Code(record.ResultCode)) {
        MsgBox(QStringLiteral("Can't charge the same Service!"), vbInformation, kEntryNotice);
        return false;
    }
    const QString letter = rateClass().trimmed();
    Remove_PackageItems(cell(row, CA::Dept), cell(row, CA::ItemCode)); // the package this row held before, if any
    Check_If_Package(cell(row, CA::Dept), record.ResultCode);
    writeItem(row, record.ResultCode, record.OtherRevenue);
    const QVariant rate = record.rate(letter);
    if (rate.isValid()) setCell(row, CA::UnitPrice, AssessmentAmountText(Money::fromStored(rate)));
    setCell(row, CA::Qty, QStringLiteral("1"));
    setRowAmount(row);
    setCell(row, CA::ARCode, GetARCode(SharedConnection(), cell(row, CA::Dept).trimmed(), QStringLiteral("ERM"), QStringLiteral("1")));
    return lookedUpPrice(row);
}

// A new item on the row: the stat question of its quantity is still to come.
void frmCashAssessment::writeItem(int row, const QString& code, const QString& description)
{
    setCell(row, CA::ItemCode, code);
    setCell(row, CA::Description, description);
    setCell(row, CA::StatMark, QString());
}

bool frmCashAssessment::lookedUpPrice(int row)
{
    setCell(row, CA::ListPrice, cell(row, CA::UnitPrice));
    if (num(cell(row, CA::UnitPrice)) > 0 || Session.HospitalInfo.IsShowAmount) return true;
    MsgBox(QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\nPlease contact EDP for further assistance."), vbCritical,
           QStringLiteral("Message"));
    emptyRow(row);
    return false;
}

void frmCashAssessment::emptyRow(int row)
{
    Remove_PackageItems(cell(row, CA::Dept), cell(row, CA::ItemCode));
    mshflexEntry->ClearRow(row, CA::Dept, CA::TankNumber);
    txtEntry->clear();
    mshflexEntry->MoveTo(row, CA::Dept);
}

bool frmCashAssessment::enterQuantity(int row)
{
    if (cell(row, CA::Dept).trimmed() == QLatin1String("OX")
        && MsgBox(QStringLiteral("Is this a PSI Oxygen?"), vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Confirmation")) == vbYes)
        return enterOxygenQuantity(row);
    if (cell(row, CA::Dept).trimmed() == QLatin1String("OX")) {
        setCell(row, CA::PSIMark, QStringLiteral("0"));
        for (int c : {CA::InitialReading, CA::LastReading, CA::TankNumber, CA::TankRead}) setCell(row, c, QString());
        IsPSIOxygen = false;
    }
    const QString typed = txtEntry->text();
    if (num(typed) <= 0) {
        MsgBox(QStringLiteral("Quantity should be greater than Zero(0)!"), vbInformation, kEntryNotice);
        mshflexEntry->RefillBox();
        return false;
    }
    if (!IsAllDigits(typed)) {
        MsgBox(QStringLiteral("You are only allowed to enter whole number for quantity."), vbInformation, kEntryNotice);
        mshflexEntry->RefillBox();
        return false;
    }
    if (RefuseQuantityAboveStock(num(typed), cell(row, CA::Dept), cell(row, CA::ItemCode), cell(row, CA::Location))) {
        setCell(row, CA::Qty, QString());
        txtEntry->clear();
        mshflexEntry->HideBox();
        mshflexEntry->MoveTo(row, CA::Qty);
        return false;
    }
    setCell(row, CA::Qty, typed);
    setRowAmount(row);
    askStat(row);
    return true;
}

bool frmCashAssessment::enterOxygenQuantity(int row)
{
    IsPSIOxygen = true;
    setCell(row, CA::PSIMark, QStringLiteral("1"));
    for (int c : {CA::InitialReading, CA::LastReading, CA::TankNumber, CA::TankRead}) setCell(row, c, QString());
    const PSIReadingAnswer reading = frmPSIReading::Read(cell(row, CA::ItemCode), cell(row, CA::Description));
    WritePSIReading(*mshflexEntry, row, {CA::PSIMark, CA::InitialReading, CA::LastReading, CA::TankNumber, CA::TankRead}, reading);
    const int consumed = reading.consumed();
    setCell(row, CA::Qty, consumed > 0 ? QString::number(consumed) : QStringLiteral("1"));
    if (consumed <= 0) {
        // left without readings: one unit price, and no PSI row
        setCell(row, CA::PSIMark, QStringLiteral("0"));
        for (int c : {CA::InitialReading, CA::LastReading, CA::TankNumber, CA::TankRead}) setCell(row, c, QString());
        setRowAmount(row);
    } else if (Session.HospitalInfo.PSIOxygenComputationType == 1) {
        setRowAmount(row); // per PSI
    } else {
        setCell(row, CA::Amount, AssessmentAmountText(ClinicalPSIAmount(money(cell(row, CA::UnitPrice)), consumed)));
    }
    askStat(row);
    return true;
}

// The stat or holiday surcharge of 30%. A row read in PSI surcharges its own PSI amount; any other
// row is priced (P + P x 0.3) x Q: its amount P x Q and 30 % of that amount, rounded once. The
// answer stays with the row, so that a price typed afterwards keeps the surcharge.
void frmCashAssessment::askStat(int row)
{
    if (!Session.HospitalInfo.isstat) return;
    const bool yes = MsgBox(QStringLiteral("Is it Stat/Holiday?"), vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Confirmation")) == vbYes;
    setCell(row, CA::StatMark, yes ? QStringLiteral("1") : QString());
    if (num(cell(row, CA::PSIMark)) <= 0) return setRowAmount(row);
    if (!yes) return;
    const Money amount = money(cell(row, CA::Amount));
    setCell(row, CA::Amount, AssessmentAmountText(amount + StatSurcharge(amount)));
}

// Quantity times unit price, rounded once to the centavo; with the stat surcharge the row was
// given, (P + P x 0.3) x Q. A PSI row's amount is its readings', priced where they are taken.
void frmCashAssessment::setRowAmount(int row)
{
    const Money amount = money(cell(row, CA::UnitPrice)).times(num(cell(row, CA::Qty)));
    const bool stat = cell(row, CA::StatMark) == QLatin1String("1") && num(cell(row, CA::PSIMark)) <= 0;
    setCell(row, CA::Amount, AssessmentAmountText(stat ? amount + StatSurcharge(amount) : amount));
}

bool frmCashAssessment::enterUnitPrice(int row)
{
    // a row read in PSI keeps the price its readings were charged at
    if (cell(row, CA::Dept).trimmed() == QLatin1String("OX") || num(cell(row, CA::PSIMark)) > 0) return true;
    const double typed = num(txtEntry->text());
    if (num(cell(row, CA::ListPrice)) > typed) {
        MsgBox(QStringLiteral("Unit Price should be greater >= ") + cell(row, CA::ListPrice), vbInformation, kEntryNotice);
        setCell(row, CA::UnitPrice, cell(row, CA::ListPrice));
        setRowAmount(row);
        txtEntry->setText(cell(row, CA::ListPrice));
        return false;
    }
    if (cell(row, CA::Dept) == QLatin1String("MD") && typed <= 0) {
        MsgBox(QStringLiteral("Amount should be greater than zero(0)."), vbInformation, kEntryNotice);
        return false;
    }
    setCell(row, CA::UnitPrice, AssessmentAmountText(money(txtEntry->text()))); // the price as it is charged: to the centavo
    setRowAmount(row);
    return true;
}

void frmCashAssessment::moveOn(int row, int col)
{
    EntryGrid& g = *mshflexEntry;
    if (CompleteRow(row)) AddRow(row);
    const bool show = Session.HospitalInfo.IsShowAmount, md = cell(row, CA::Dept) == QLatin1String("MD");
    const bool finished = show ? (Session.AllowEditAmount ? col == CA::UnitPrice : (md ? col == CA::UnitPrice : col == CA::Qty)) : col == CA::Qty;
    if (finished) {
        g.MoveTo(row < g.Rows() - 1 ? row + 1 : row, CA::Dept);
        return;
    }
    setRowExemptions(row);
    g.MoveTo(row, g.NextOpenColumn(col, CA::Amount));
}

void frmCashAssessment::viewPackages()
{
    frmListPackage* picker = frmListPackage::instance();
    picker->SourceGrid = mshflexEntry;
    picker->PackageGrid = mshflexPackageItems;
    // the price class of this window's own patient
    QString priceClass = QStringLiteral("I");
    try {
        const QString id = Patient.IDNum.trimmed();
        if (IsOutPatientNumber(id) && GetOPDRateType(SharedConnection(), id) == QLatin1String("A")) priceClass = QStringLiteral("O");
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return;
    }
    picker->PricePatientClass = priceClass;
    picker->ShowModal();
    ColourPackageRows();
    EntryGrid& g = *mshflexEntry;
    EntryRowCount = g.Rows() - 1;
    // Accepted, the package's items fill the grid to its end: a new empty row follows them for
    // the next line (the box over the last item made a department typed there ask to remove it).
    if (!cell(g.Rows() - 1, CA::PackageCode).isEmpty()) {
        g.setRows(g.Rows() + 1);
        g.rowAdded(g.Rows() - 1);
    }
    g.MoveTo(g.Rows() - 1, CA::Dept);
}
