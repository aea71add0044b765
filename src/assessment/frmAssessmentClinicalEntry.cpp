// Item entry and pricing of the clinical assessment: what Enter does in each column of the entry
// grid.
#include "assessment/AssessmentStock.h"
#include "assessment/ClinicalAssessmentData.h"
#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmClinicalAssessmentRemarks.h"
#include "components/Drugs.h"
#include "components/StationComponents.h"
#include "platform/db/Connection.h"
#include "platform/text/Money.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/inventory/InventoryLookups.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/orders/ExamOrderChecks.h"
#include "shared/text/TextUtilities.h"

#include <QLineEdit>

namespace CR = ClinicalRow;

namespace {
const QString kClinicalNotice = QStringLiteral("Notification");
const QString kConfirm = QStringLiteral("Confirmation");
const QString kQuantityRefusal = QStringLiteral("Quantity should be greater than Zero(0)!");

Money cellAmount(const QString& text) { return Money::fromText(text); }
} // namespace

// Dispatches Enter by column. Each step returns false when it refused the input or placed the
// cursor itself, and then moveOn is skipped so the box stays where the step left it. True is
// returned even after a refusal, because the key has been dealt with and the grid must not act on
// it as well.
bool frmAssessmentClinical::txtEntry_KeyDown(int key)
{
    if (key != Qt::Key_Return) return false; // the grid moves on the other keys (moveKeys)
    EntryGrid& g = *mshflexEntry;
    const int row = g.Row();
    if (row < 1) return true;
    bool goOn = true;
    switch (g.Col()) {
    case CR::Dept:
        goOn = enterDepartment(row);
        break;
    case CR::ItemCode:
        goOn = enterItem(row);
        break;
    case CR::Qty:
        goOn = enterQuantity(row);
        break;
    case CR::UnitPrice:
        goOn = enterUnitPrice(row);
        break;
    default:
        break;
    }
    if (goOn) moveOn();
    return true;
}

// Decides where the cursor goes after an accepted cell. A complete row first gets a new row
// beneath it, so the move below can find it: on row 1 of a two-row grid (heading and entry), the
// added row makes Rows() 3, and the cursor goes to row 2. Without a row below, it returns to the
// department of the same row.
void frmAssessmentClinical::moveOn()
{
    EntryGrid& g = *mshflexEntry;
    const int row = g.Row(), col = g.Col();
    if (col < 8 && CompleteRow(row)) AddRow(row);
    // The last column to type is the unit price for a doctor or where amounts may be edited,
    // otherwise the quantity.
    const bool finished = dept(row) == QLatin1String("MD") ? col == CR::UnitPrice
                                                             : col == (Session.AllowEditAmount ? int(CR::UnitPrice) : int(CR::Qty));
    if (finished) {
        g.MoveTo(row < g.Rows() - 1 ? row + 1 : row, CR::Dept);
        return;
    }
    // The department may have just been typed, so the exempt columns are worked out again before
    // the next open one is sought.
    enteringCell(row);
    g.MoveTo(row, g.NextOpenColumn(col, CR::Remarks));
}

// Empties the row but leaves its number, and clears the box as well so that the old text is not
// taken for the new department.
void frmAssessmentClinical::clearRowFromDepartment(int row)
{
    mshflexEntry->ClearRow(row, CR::Dept, CR::Remarks);
    txtEntry->clear();
    mshflexEntry->MoveTo(row, CR::Dept);
}

QString frmAssessmentClinical::rateClass() const { return ClinicalRateClass(SharedConnection(), Patient.IDNum, Patient.Room); }

// The class rate into the unit price; a letter outside "A" to "H" (or no rate) leaves it as it was.
bool frmAssessmentClinical::setClassRate(int row, const QVariant& rate)
{
    if (!rate.isNull()) setCell(row, CR::UnitPrice, AssessmentAmountText(Money::fromStored(rate)));
    return true;
}

// ---- department ----

bool frmAssessmentClinical::enterDepartment(int row)
{
    // The cell takes the typed code before it is checked; an unlisted code then clears the row
    // again and keeps the cursor from moving on.
    const QString typed = txtEntry->text();
    setCell(row, CR::Dept, typed);
    if (CheckDepartment(typed)) return true;
    MsgBox(QStringLiteral("Department code does not exist."), vbInformation, kClinicalNotice);
    mshflexEntry->ClearRow(row, CR::Number, CR::Remarks);
    return false;
}

// ---- item code ----

bool frmAssessmentClinical::enterItem(int row)
{
    const QString department = dept(row);
    if (!CheckDepartment(department)) return true;
    if (const auto location = StockLocationOrNotice(SharedConnection(), department)) return enterStockItem(row, department, *location);
    if (cell(row, CR::Dept) == QLatin1String("MD")) return enterDoctor(row);
    return enterService(row, department);
}

// Finds a stock item by code or from the list, refuses duplicates and items without stock, then
// writes the row with quantity 1, its price and its location. Unlike finishPricedRow, it asks for
// no remarks or specimen.
bool frmAssessmentClinical::enterStockItem(int row, const QString& department, const QString& location)
{
    clsDrug* catalog = Session.DrugCatalog;
    if (!catalog) return false;
    const QString typed = txtEntry->text();
    // Text with a leading number above 0 is searched as a code; anything else opens the list. So
    // 1204 is looked up directly, while an empty box or the first letters of a name bring up the
    // list.
    const bool byNumber = ClinicalCellNumber(typed) > 0;
    if (byNumber) {
        if (!catalog->SearchDrug(typed.trimmed(), location)) {
            MsgBox(QStringLiteral("Code does not exist."), vbInformation, kClinicalNotice);
            return false;
        }
    } else {
        const QString code = Session.DrugListCSR ? Session.DrugListCSR->ShowList(typed, false, location) : QString();
        txtEntry->setText(code);
        if (code.isEmpty() || !catalog->SearchDrug(code, location)) {
            MsgBox(QStringLiteral("Code does not exist!"), vbInformation, kClinicalNotice);
            return false;
        }
    }
    // A copy, so a later search in the session's shared catalog cannot change the item being
    // entered.
    const DrugItem item = catalog->Drug;
    txtEntry->setText(item.DrugCode);
    if (Check_Code(item.DrugCode)) {
        MsgBox(byNumber ? QStringLiteral("Can't charge the same Medicine/Supply.") : QStringLiteral("Can't charge the same Medicine/Supply!"),
               vbInformation, kClinicalNotice);
        // With the description empty, boxMayOpen keeps the columns after it closed until another
        // item is found.
        setCell(row, CR::Description, QString());
        return false;
    }
    if (RefuseItemWithoutStock(item)) return false;
    writeItem(row, item.DrugCode, item.DrugName + QStringLiteral(" ") + item.Description);
    // A package is priced for this window's own patient, by its class.
    if (item.DrugCode.trimmed().endsWith(QLatin1Char('P')))
        setCell(row, CR::UnitPrice, AssessmentAmountText(cellAmount(GetPackageRate(SharedConnection(), cell(row, CR::ItemCode), rateClass()))));
    else
        setCell(row, CR::UnitPrice, AssessmentAmountText(item.Invent.SellingPriceIn));
    // Tested last, so for this client the outside price replaces whichever price was set above,
    // the package rate included.
    if (cell(row, CR::Dept) == QLatin1String("PH") && Session.HospClientName == QLatin1String("QOLTA"))
        setCell(row, CR::UnitPrice, AssessmentAmountText(item.Invent.SellingPriceOut));
    // setRowAmount multiplies the cells, so price and quantity must both be in place first.
    // writeItem has cleared the stat mark, so a price of 32.5 gives an amount of 32.5.
    setCell(row, CR::Qty, QStringLiteral("1"));
    setRowAmount(row);
    // enterQuantity reads this location back to check the quantity against the stock.
    setCell(row, CR::Location, location);
    setCell(row, CR::Spare, QString());
    Q_UNUSED(department);
    return !zeroPriceRefused(row);
}

// Writes the doctor's code and name with a fee of 0 to be typed later. The zero price refusal is
// therefore not called here; enterUnitPrice and CompleteRow insist on the fee instead.
bool frmAssessmentClinical::enterDoctor(int row)
{
    clsCodeSearch* search = Session.CodeSearch;
    if (!search) return false;
    const auto found = OrSearchWarning([&] { return search->SearchDoctors(txtEntry->text()); });
    if (!found) return false;
    const CodeSearchDoctor doctor = *found;
    // Refused before the row is touched, so a doctor the save would turn down never gets into the
    // grid from here.
    if (RefuseDoctorTheSaveRefuses(doctor.ResultCode)) return false;
    txtEntry->setText(doctor.ResultCode);
    writeItem(row, doctor.ResultCode, doctor.LastName.trimmed() + QStringLiteral(", ") + doctor.FirstName.trimmed());
    setCell(row, CR::UnitPrice, QStringLiteral("0"));
    return true;
}

// Looks for the code among the department's other revenue items and goes on to enterExam when
// there is no result. The price is the item's rate for the patient's class letter.
bool frmAssessmentClinical::enterService(int row, const QString& department)
{
    clsCodeSearch* search = Session.CodeSearch;
    if (!search) return false;
    const auto item = OrSearchWarning([&] { return search->SearchOtherRevenue(department, txtEntry->text().trimmed()); });
    if (!item) return enterExam(row, department);
    const CodeSearchOtherRevenue record = *item;
    txtEntry->setText(record.ResultCode);
    if (Check_Code(record.ResultCode)) {
        MsgBox(QStringLiteral("Can't charge the same service!"), vbInformation, kClinicalNotice);
        return false;
    }
    const QString letter = rateClass(); // a failed look-up stops the row before anything is written
    writeItem(row, record.ResultCode, record.OtherRevenue);
    setClassRate(row, record.rate(letter));
    setCell(row, CR::Spare, QString());
    setCell(row, CR::Qty, QStringLiteral("1"));
    return finishPricedRow(row);
}

// Searches the exam catalogue of the department, prices the exam by the patient's class and adds
// any extra fees to the unit price. PH and CS arrive here only when they have no stock location,
// and are looked up as drugs.
bool frmAssessmentClinical::enterExam(int row, const QString& department)
{
    if (department == QLatin1String("PH") || department == QLatin1String("CS")) return enterCatalogueDrug(row, department);
    struct Catalogue {
        const char* dept;
        int kind;
    };
    // Pairs a department code with the kind number that SearchExams expects.
    static const Catalogue catalogues[] = {{"LB", 18}, {"XR", 29}, {"US", 27}, {"CT", 14}, {"HS", 17}, {"NU", 20}, {"PT", 23}, {"PA", 25}};
    int kind = -1;
    for (const Catalogue& c : catalogues)
        if (department == QLatin1String(c.dept)) kind = c.kind;
    if (kind < 0) return finishPricedRow(row);
    clsCodeSearch* search = Session.CodeSearch;
    const auto exam = OrSearchWarning([&] { return search->SearchExams(txtEntry->text().trimmed(), kind); });
    if (!exam) return false;
    // Read before the row is written: a failed look-up throws, and the row then keeps what it had.
    const QString letter = rateClass();
    txtEntry->setText(exam->ResultCode);
    writeItem(row, exam->ResultCode, exam->Exam);
    setClassRate(row, exam->rate(letter));
    setCell(row, CR::Spare, QString());
    setCell(row, CR::Qty, QStringLiteral("1"));
    // The fee is added to the unit price and so is multiplied by the quantity: a rate of 200 and a
    // fee of 50 make 250, and a quantity of 2 makes 500. A fee of 0 changes nothing.
    if (department == QLatin1String("LB") && StationParameters().NurseClinicalAssessmentGetPF())
        setCell(row, CR::UnitPrice, AssessmentAmountText(cellAmount(cell(row, CR::UnitPrice)) + GetPFAmountByClass(cell(row, CR::ItemCode))));
    if (department == QLatin1String("XR")
        && MsgBox(QStringLiteral("Use Portable Machine?"), vbYesNo | vbInformation, kConfirm) == vbYes)
        setCell(row, CR::UnitPrice, AssessmentAmountText(cellAmount(cell(row, CR::UnitPrice)) + Money::fromCentavos(100 * 100)));
    return finishPricedRow(row);
}

// Finds a drug or supply without a stock location from the row: PH searches the typed code
// directly, CS picks from the list at location 21. An inactive item is refused before the row is
// written, and the inside selling price is used.
bool frmAssessmentClinical::enterCatalogueDrug(int row, const QString& department)
{
    clsDrug* catalog = Session.DrugCatalog;
    if (!catalog) return false;
    bool found = false;
    if (department == QLatin1String("PH")) {
        found = catalog->SearchDrug(txtEntry->text().trimmed());
    } else {
        const QString code = Session.DrugListCSR ? Session.DrugListCSR->ShowList(txtEntry->text(), false, QStringLiteral("21")) : QString();
        found = !code.isEmpty() && catalog->SearchDrug(code, QStringLiteral("21"));
    }
    if (!found) {
        MsgBox(QStringLiteral("Code does not exist!"), vbInformation, kClinicalNotice);
        return false;
    }
    const DrugItem item = catalog->Drug;
    if (item.Status) {
        MsgBox(department == QLatin1String("PH") ? QStringLiteral("Record is inactive. Please enter an active item.")
                                                 : QStringLiteral("Record is inactive. Please check build file of items."),
               vbExclamation, kClinicalNotice);
        return false;
    }
    txtEntry->setText(item.DrugCode);
    writeItem(row, item.DrugCode, item.DrugName + QStringLiteral(" ") + item.Description);
    setCell(row, CR::UnitPrice, AssessmentAmountText(item.Invent.SellingPriceIn));
    setCell(row, CR::Spare, QString());
    setCell(row, CR::Qty, QStringLiteral("1"));
    return finishPricedRow(row);
}

// A new item on the row: the stat question of its quantity is still to come.
void frmAssessmentClinical::writeItem(int row, const QString& code, const QString& description)
{
    setCell(row, CR::ItemCode, code);
    setCell(row, CR::Description, description);
    // Otherwise setRowAmount would put the surcharge accepted for the earlier item on the new one.
    setCell(row, CR::StatMark, QString());
}

// The amount, the remarks and specimen of the line, then the refusal of a zero price.
bool frmAssessmentClinical::finishPricedRow(int row)
{
    setRowAmount(row);
    frmClinicalAssessmentRemarks remarks(this);
    remarks.ExamID = cell(row, CR::ItemCode).trimmed();
    remarks.DeptID = dept(row);
    // A dialog closed without an answer gives empty texts, so remarks of an earlier item do not
    // stay on the row.
    const AssessmentLineRemarks answer = remarks.ShowModal().value_or(AssessmentLineRemarks{});
    setCell(row, CR::Specimen, answer.specimen);
    setCell(row, CR::Remarks, answer.remarks);
    return !zeroPriceRefused(row);
}

// A price of 0 or less: the row is emptied and the box goes back to its department.
bool frmAssessmentClinical::zeroPriceRefused(int row)
{
    if (ClinicalCellNumber(cell(row, CR::UnitPrice)) > 0) return false;
    MsgBox(QStringLiteral("Record(s) indicate that the amount of the item is zero! ") + QStringLiteral("\r\n")
               + QStringLiteral("Please contact EDP for further assistance."),
           vbCritical, QStringLiteral("Message"));
    clearRowFromDepartment(row);
    return true;
}

// ---- quantity ----

bool frmAssessmentClinical::enterQuantity(int row)
{
    const QString typed = txtEntry->text();
    const double value = ClinicalCellNumber(typed);
    if (dept(row) == QLatin1String("OX")) return enterOxygenQuantity(row);
    if (dept(row) == QLatin1String("LB")) {
        const double limit = GetLabExamMaxQty(SharedConnection(), cell(row, CR::ItemCode));
        // The limit itself is allowed: with a limit of 3, a quantity of 3 passes while 0 and 4 are
        // refused.
        if (value <= 0 || value > limit) {
            MsgBox(QStringLiteral("Quantity should be > 0 and <= ") + ClinicalNumberText(limit) + QStringLiteral("!"), vbInformation, kClinicalNotice);
            mshflexEntry->RefillBox();
            return false;
        }
    } else {
        if (value <= 0) {
            MsgBox(kQuantityRefusal, vbInformation, kClinicalNotice);
            mshflexEntry->RefillBox();
            return false;
        }
        // The leading number alone is not enough: 2.5 and 12abc are both above 0 but are stopped
        // here.
        if (!IsAllDigits(typed)) {
            MsgBox(QStringLiteral("You are only allowed to enter whole number for quantity."), vbInformation, kClinicalNotice);
            mshflexEntry->RefillBox();
            return false;
        }
        if (RefuseQuantityAboveStock(value, dept(row), cell(row, CR::ItemCode), cell(row, CR::Location))) {
            // Emptying the quantity makes the row incomplete, so CompleteRow does not accept it
            // with the amount of an earlier quantity.
            setCell(row, CR::Qty, QString());
            txtEntry->clear();
            mshflexEntry->HideBox();
            mshflexEntry->MoveTo(row, CR::Qty);
            return false;
        }
    }
    setCell(row, CR::Qty, typed);
    // Needed even though askStat may compute the amount again, because askStat returns at once
    // when the stat question is switched off.
    setRowAmount(row);
    return askStat(row);
}

// Stat or holiday: 30 % of one unit price on top; a PSI row surcharges its own PSI amount. The
// answer stays with the row, so that a price typed afterwards keeps the surcharge.
bool frmAssessmentClinical::askStat(int row)
{
    if (!Session.HospitalInfo.isstat) return true;
    const bool psi = cell(row, CR::PSIMark) == QLatin1String("1");
    const bool yes = MsgBox(QStringLiteral("Is it Stat/Holiday?"), vbYesNo | vbQuestion | vbDefaultButton2, kConfirm) == vbYes;
    setCell(row, CR::StatMark, yes ? QStringLiteral("1") : QString());
    // Computed after both answers, so No also takes off a surcharge accepted before. With a price
    // of 100 and a quantity of 3, Yes gives 330 and No gives 300.
    if (!psi) setRowAmount(row);
    else if (yes)
        setCell(row, CR::Amount, AssessmentAmountText(ClinicalPSIStatAmount(cellAmount(cell(row, CR::Amount)), cellAmount(cell(row, CR::UnitPrice)))));
    return true;
}

// Quantity times unit price, rounded once to the centavo; with the stat surcharge the row was
// given, 30 % of one unit price on top. A PSI row's amount is its readings', priced where they are taken.
void frmAssessmentClinical::setRowAmount(int row)
{
    const Money price = cellAmount(cell(row, CR::UnitPrice));
    const double quantity = ClinicalCellNumber(cell(row, CR::Qty));
    const bool stat = cell(row, CR::StatMark) == QLatin1String("1") && cell(row, CR::PSIMark) != QLatin1String("1");
    setCell(row, CR::Amount, AssessmentAmountText(stat ? ClinicalStatAmount(price, quantity) : price.times(quantity)));
}

// ---- unit price ----

bool frmAssessmentClinical::enterUnitPrice(int row)
{
    // an oxygen row (read in PSI or not) keeps its price
    if (dept(row) == QLatin1String("OX") || cell(row, CR::PSIMark) == QLatin1String("1")) return true;
    const QString typed = txtEntry->text();
    if (ClinicalCellNumber(typed) <= 0) {
        MsgBox(kQuantityRefusal, vbInformation, kClinicalNotice);
        return false;
    }
    if (ClinicalCellNumber(cell(row, CR::Qty)) <= 0) {
        // the fee of a row without its quantity yet: the quantity first
        MsgBox(kQuantityRefusal, vbInformation, kClinicalNotice);
        // The typed fee is not stored at this point; it has to be entered again once the quantity
        // is there.
        mshflexEntry->MoveTo(row, CR::Qty);
        return false;
    }
    setCell(row, CR::UnitPrice, AssessmentAmountText(cellAmount(typed))); // the price as it is charged: to the centavo
    // The stat mark is still on the row, so the surcharge follows the new price: with a quantity
    // of 1, a fee of 600 gives 780.
    setRowAmount(row);
    return true;
}
