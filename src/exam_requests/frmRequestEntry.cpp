// The exam request entry's key handling: Enter commits the box to the current column (the code
// is looked up, priced, checked and given its remarks; quantity, STAT and remarks are checked and
// stored) and moves on; the navigation keys move the box.
#include "shared/orders/ExamPricing.h"
#include "exam_requests/RequestEntryRow.h"
#include "exam_requests/frmRequest.h"
#include "components/StationComponents.h"
#include "ordering/frmRemarks.h"
#include "platform/text/Format.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/lookups/LookupSupport.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/orders/ExamOrderChecks.h"
#include "shared/orders/RequestChecks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace RequestEntryRow;

namespace {

// The exam the code search found, whatever its section.
struct FoundExam {
    QString code, description, section;
    CodeSearchRates rates;
};

std::optional<FoundExam> searchExam(const QString& department, const QString& text)
{
    clsCodeSearch* search = Session.CodeSearch;
    if (!search) return std::nullopt;
    // the laboratory, x-ray and ultrasound catalogues; every other section lists its own items
    const int kind = department == QLatin1String("LB") ? 18 : department == QLatin1String("XR") ? 29 : department == QLatin1String("US") ? 27 : 0;
    if (kind) {
        const auto e = OrSearchWarning([&] { return search->SearchExams(text, kind); });
        if (!e) return std::nullopt;
        return FoundExam{e->ResultCode, e->Exam, e->LabSectionID, *e};
    }
    const auto r = OrSearchWarning([&] { return search->SearchOtherRevenue(department, text); });
    if (!r) return std::nullopt;
    return FoundExam{r->ResultCode, r->OtherRevenue, QString(), *r};
}

// The largest quantity of the exam in the sections that take one; 1 elsewhere.
double maxQuantity(const QString& department, const QString& code)
{
    if (department == QLatin1String("LB")) return GetLabExamMaxQty(SharedConnection(), code);
    if (department == QLatin1String("XR")) return GetXrayExamMaxQty(SharedConnection(), code);
    if (department == QLatin1String("US")) return GetUltraExamMaxQty(SharedConnection(), code);
    return 1;
}

bool takesQuantity(const QString& department)
{
    return department == QLatin1String("LB") || department == QLatin1String("XR") || department == QLatin1String("US");
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

bool frmRequest::EnterExamItem(int key)
{
    if (key != Qt::Key_Return) return mshflexEntry->Navigate(key);
    const int row = mshflexEntry->Row(), col = mshflexEntry->Col();
    if (row < 1) return true;
    switch (col) {
    case Code:
        if (!enterCode(row)) return true;
        break;
    case Qty:
        if (!enterQuantity(row)) return true;
        break;
    case Stat:
        enterStat(row);
        break;
    case Remarks:
        setCell(row, Remarks, txtEntry->text());
        break;
    default:
        break;
    }
    moveOn(row, col);
    return true;
}

void frmRequest::moveOn(int row, int col)
{
    if (CompleteRow(row) && col < 8) AddRow(row);
    if (col == Remarks)
        mshflexEntry->MoveTo(row < mshflexEntry->Rows() - 1 ? row + 1 : row, Code);
    else
        mshflexEntry->MoveTo(row, mshflexEntry->NextOpenColumn(col, Remarks));
}

// A refused exam leaves an empty row behind, its profile members gone with it.
void frmRequest::rejectRow(int row)
{
    forgetProfile(cell(row, Code));
    mshflexEntry->ClearRow(row, Code, MaxQty);
}

// False when the handler ends here: the cursor stays in the code cell.
bool frmRequest::enterCode(int row)
{
    const QString department = dept();
    const std::optional<FoundExam> found = searchExam(department, txtEntry->text().trimmed());
    if (!found) return false;
    const FoundExam& exam = *found;
    // A new exam on a coded row replaces the old one and the old one's profile members.
    forgetProfile(cell(row, Code));
    txtEntry->setText(exam.code);
    setCell(row, Code, exam.code);
    setCell(row, Description, exam.description);
    try {
        const ExamPrice price = PriceExam(SharedConnection(), exam.rates, Patient.IDNum, Patient.PatientType, Patient.Room);
        // An unpriced row has no amount: it never completes, and goes to the orders without one.
        setCell(row, Amount, price.priced ? AmountText(price.unit) : QString());
        setCell(row, UnitPrice, price.priced ? AmountText(price.unit) : QString());
        if (department == QLatin1String("LB")) setCell(row, Section, exam.section);
        setCell(row, Qty, QStringLiteral("1"));
        setCell(row, Stat, QStringLiteral("N"));
        setCell(row, MaxQty, QString());

        if (Check_Code(exam.code)) {
            MsgBox(QStringLiteral("Can't Request the Same Examination!"), vbExclamation, QStringLiteral("Notification"));
            txtEntry->clear();
            rejectRow(row);
            return false;
        }
        if (IsInOrdersList(exam.code)) {
            MsgBox(QStringLiteral("Examination is already in the Orders List!"), vbExclamation, QStringLiteral("Notification"));
            txtEntry->clear();
            rejectRow(row);
            return false;
        }
        const QString code = cell(row, Code).trimmed();
        if (CheckExamRequestStatus(SharedConnection(), Patient.IDNum, code, department) ||
            !ExamProcessedTodayAccepted(SharedConnection(), Patient.IDNum, code, department, m_answer.processedSeen)) {
            rejectRow(row);
            return false;
        }
        if (department == QLatin1String("LB") && !labProfileChecks(row)) return false;
    } catch (const std::exception& e) {
        // A look-up that could not be made stops the row: it is never priced or passed on a guess.
        ShowErrorNotice(e);
        rejectRow(row);
        return false;
    }
    // An exam without a price for this patient is requested all the same, and the user is told.
    if (cell(row, Amount).isEmpty())
        MsgBox(QStringLiteral("No price is set for ") + exam.description.trimmed() +
                   QStringLiteral(" at this patient's rate: it will be requested without an amount."),
               vbInformation, QStringLiteral("Notification"));
    if (!askRemarks(row)) {
        rejectRow(row);
        return false;
    }
    if (takesQuantity(department)) {
        setCell(row, MaxQty, Fmt::shortNumber(maxQuantity(department, cell(row, Code))));
        setRowExemptions(row);
    }
    return true;
}

bool frmRequest::labProfileChecks(int row)
{
    if (LoadExamProfiles(SharedConnection(), txtEntry->text().trimmed(), *mshflexProfileList)) {
        if (CheckOrderExamInProfile(*mshflexProfileList, *mshflexEntry, Code)) {
            RemoveOrdersInProfiles(*mshflexProfileList, *mshflexEntry, Code);
            return false;
        }
        QStringList ordered;
        for (const OrderLine& o : m_ordered) ordered << o.code;
        if (CheckOrderExamInProfile(*mshflexProfileList, ordered)) {
            takeOffOrdersInProfiles();
            return false;
        }
        return true;
    }
    const QString code = cell(row, Code).trimmed();
    if (CheckExamInProfile(code, *mshflexProfileList) || CheckExamInProfile(code, m_orderedProfiles)) {
        rejectRow(row);
        return false;
    }
    return true;
}

// False when the dialog was closed other than by its Enter button: the exam is not taken.
bool frmRequest::askRemarks(int row)
{
    frmRemarks* dlg = frmRemarks::instance();
    // Only a laboratory exam has specimens.
    const bool laboratory = dept() == QLatin1String("LB");
    if (!laboratory) dlg->DisableSpecimen();
    // The dialog is gone when this returns, so the next exam opens a fresh one.
    const std::optional<ExamOrderAnswer> answer = dlg->ShowModal(
        laboratory ? RemarksRequest(QStringLiteral("LB"), cell(row, Code).trimmed(), Patient) : RemarksRequest(Department, QString(), Patient));
    if (!answer) return false;
    Patient.TransplantID = answer->transplantID;
    Patient.DialysisID = answer->dialysisID;
    QString remarks = answer->remarks;
    remarks.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    setCell(row, Stat, answer->stat);
    setCell(row, Remarks, remarks);
    setCell(row, Specimen, answer->specimen);
    setCell(row, Transplant, Patient.TransplantID);
    setCell(row, Dialysis, Patient.DialysisID);
    setCell(row, AMPickUp, flag(answer->amPickUp));
    setCell(row, PortableMachine, flag(answer->portable));
    setCell(row, ReasonOfProcedure, answer->reason);
    return true;
}

// False when the quantity is refused: the box is refilled from the cell and the cursor stays.
bool frmRequest::enterQuantity(int row)
{
    const QString department = dept();
    if (!takesQuantity(department)) return true;
    const double max = maxQuantity(department, cell(row, Code));
    const QString typed = txtEntry->text();
    const double quantity = Fmt::val(typed);
    if (quantity <= 0 || quantity > max) {
        QString text;
        if (max == 1)
            text = department == QLatin1String("LB") ? QStringLiteral("You may only enter one(1) as quantity for this procedure.")
                                                      : QStringLiteral("You can only enter one(1) as quantity for this procedure.");
        else
            text = QStringLiteral("Quantity should be > 0 and <= ") + Lookup::signedNumberText(max) + QStringLiteral("!");
        MsgBox(text, vbInformation, QStringLiteral("Notification"));
        mshflexEntry_EnterCell();
        return false;
    }
    setCell(row, Qty, typed);
    // The amount comes from the row's own unit price, so a second quantity never multiplies twice.
    const QString unit = cell(row, UnitPrice);
    setCell(row, Amount, unit.isEmpty() ? QString() : AmountText(QuantityAmount(quantity, Money::fromDouble(unit.toDouble()))));
    return true;
}

void frmRequest::enterStat(int row)
{
    const QString text = txtEntry->text().toUpper();
    if (text == QLatin1String("Y") || text == QLatin1String("N")) {
        setCell(row, Stat, text);
        return;
    }
    txtEntry->clear();
    MsgBox(QStringLiteral("Please enter Y (STAT) or N (Routine)."), vbInformation, QStringLiteral("Notification"));
}
