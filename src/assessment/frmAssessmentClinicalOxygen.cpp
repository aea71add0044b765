// The quantity of an oxygen row: read in PSI through the reading dialog, or typed.
#include "assessment/ClinicalAssessmentData.h"
#include "assessment/frmAssessmentClinical.h"
#include "platform/text/Money.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/oxygen/frmPSIReading.h"

#include <QLineEdit>

namespace CR = ClinicalRow;

// Both answers set the PSI mark and blank the four reading cells before anything else, so a row
// changed from one kind to the other keeps no old reading. Returns false when a typed quantity is
// refused, otherwise whatever askStat returns.
bool frmAssessmentClinical::enterOxygenQuantity(int row)
{
    const QString typed = txtEntry->text();
    const Money price = Money::fromText(cell(row, CR::UnitPrice));
    // The second button is the default, so Enter alone means No and the typed quantity is used.
    if (MsgBox(QStringLiteral("Is this a PSI Oxygen?"), vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Confirmation")) == vbYes) {
        setCell(row, CR::PSIMark, QStringLiteral("1"));
        for (int c : {CR::InitialReading, CR::LastReading, CR::TankNumber, CR::TankRead}) setCell(row, c, QString());
        const PSIReadingAnswer reading = frmPSIReading::Read(cell(row, CR::ItemCode), cell(row, CR::Description));
        WritePSIReading(*mshflexEntry, row, {CR::PSIMark, CR::InitialReading, CR::LastReading, CR::TankNumber, CR::TankRead}, reading);
        const int consumed = reading.consumed();
        // A closed or empty reading that gives 0 leaves the quantity blank instead of writing "0";
        // the row check in SaveClinicalAssessment then stops at this row and names it.
        setCell(row, CR::Qty, consumed > 0 ? QString::number(consumed) : QString());
        setCell(row, CR::Amount, AssessmentAmountText(ClinicalPSIAmount(price, consumed)));
        return askStat(row);
    }
    setCell(row, CR::PSIMark, QStringLiteral("0"));
    for (int c : {CR::InitialReading, CR::LastReading, CR::TankNumber, CR::TankRead}) setCell(row, c, QString());
    // On refusal this method has written neither quantity nor amount, though the PSI mark is
    // already "0".
    if (ClinicalCellNumber(typed) <= 0) {
        MsgBox(QStringLiteral("Quantity should be greater than Zero(0)!"), vbInformation, QStringLiteral("Notification"));
        mshflexEntry->RefillBox();
        return false;
    }
    setCell(row, CR::Qty, typed);
    setRowAmount(row);
    return askStat(row);
}
