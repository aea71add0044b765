// The charging window's professional fees: department "MD" and a doctor in place of an item; the fee
// comes from the doctor's rate for the patient's class or from the doctor's own fee items.
#include "charging/frmCharge.h"

#include "charging/ChargeEntryRow.h"
#include "charging/ChargePricing.h"
#include "shared/orders/ExamPricing.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/doctors/ProfessionalFeePick.h"
#include "shared/inventory/InventoryLookups.h"
#include "shared/modGlobals.h"

#include <QLineEdit>

using namespace ChargeEntryRow;

// The fee is settled before the row changes: a cancelled pick or a failed look-up (thrown to the
// key handler's notice) leaves the row as it was.
bool frmCharge::enterProfessionalFee(int row)
{
    const auto doctor = SearchFeeDoctor(txtEntry->text());
    if (!doctor) return false;
    const QString& name = doctor->name;
    const QString current = cell(row, ItemCode).trimmed();
    if (!current.isEmpty() && current != doctor->code
        && MsgBox(QStringLiteral("Do you really want to replace ") + cell(row, Description) + QStringLiteral(" with ") + name +
                      QStringLiteral("?"),
                  vbYesNo | vbQuestion, QStringLiteral("Confirmation"))
               != vbYes) {
        mshflexEntry->HideBox();
        return false;
    }
    Connection& c = SharedConnection();
    const ProfessionalFeeAnswer picked = PickProfessionalFee(
        {.doctorCode = doctor->code, .doctorName = name,
         .rateClass = [&] { return ChargeRateClass(c, Patient.IDNum, Patient.Room); },
         .noRecordText = QStringLiteral("No Record(s) found in the Doctor's Fee table. \r\nPlease contact EDP for further assistance."),
         .noRecordTitle = QStringLiteral("Message")});
    if (picked.noRecord) {
        emptyRowFromDepartment(row);
        return false;
    }
    if (!picked.fee) return false; // closed without a pick: nothing charged
    const Money fee = *picked.fee;
    // billed under its department's charge code, as its revocation is under the revocation code
    const QString arCode = GetARCode(c, cell(row, Dept), QStringLiteral("CL"), QStringLiteral("1"));
    const QString feeText = AmountText(fee);
    txtEntry->setText(doctor->code);
    setCell(row, ItemCode, doctor->code);
    setCell(row, Description, name);
    setCell(row, Qty, QStringLiteral("1"));
    setCell(row, UnitPrice, feeText);
    setCell(row, Amount, feeText);
    setCell(row, BasePrice, feeText);
    setCell(row, ARCode, arCode);
    return zeroPriceCheck(row);
}
