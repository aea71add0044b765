// The charging window's returned package items: the posted line of a charged package opens the
// returned-items dialog while the package is still on the patient's bill.
#include "charging/frmCharge.h"

#include "charging/ChargeReturnedItems.h"
#include "charging/frmPackageReturnedItems.h"
#include "platform/db/Connection.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/packages/PackageLookups.h"

#include <QLineEdit>

// Takes slip and item code from the current posted line, has the database confirm that the charge
// is still billed under the department's own code, and looks up its package code. Only then is the
// dialog filled and shown, so a refusal or a database error leaves it untouched.
void frmCharge::cmdReturned_Click()
{
    const int row = MSHFlexList->Row();
    if (row < 1) return;
    const QString slip = MSHFlexList->TextMatrix(row, 6);
    const QString item = MSHFlexList->TextMatrix(row, 2);
    Connection& c = SharedConnection();
    QString packageCode;
    try {
        if (!IsChargeStillBilled(c, Patient.IDNum, slip, StationParameters().MainRevenueID(), item)) {
            MsgBox(QStringLiteral("Please select a valid package."), vbInformation, QStringLiteral("Notification"));
            return;
        }
        packageCode = GetChargedPackageCode(c, item);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return;
    }
    frmPackageReturnedItems* dialog = frmPackageReturnedItems::instance();
    // The instance may have been shown before, so set every field before showing it; one left out
    // could keep an earlier package's value. The patient comes from the window's own copy.
    dialog->HospNo = Patient.HospNum;
    dialog->AdmNo = Patient.IDNum;
    dialog->PxName = Patient.PatientName;
    dialog->RefNo = slip;
    dialog->PackageCode = packageCode;
    dialog->PackageItem = item;
    dialog->PackageName = MSHFlexList->TextMatrix(row, 3);
    dialog->ShowModal();
}
