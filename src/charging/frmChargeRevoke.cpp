// The charging window's revocation of a posted charge: its refusals, questions, the user
// validation and the supervisor; the posting itself is ChargeRevocation::Post.
#include "charging/frmCharge.h"

#include "access/ActionApproval.h"
#include "access/UserValidation.h"
#include "charging/ChargePostedList.h"
#include "charging/ChargePricing.h"
#include "charging/ChargeRevocation.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/UserRights.h"
#include "shared/clsParameters.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/orders/RequestChecks.h"

#include <QPushButton>

namespace {
const QString kRevokeNotice = QStringLiteral("Notification");

void refuseCleared()
{
    MsgBox(QStringLiteral("Patient is already cleared by (Cathlab Department). ") +
               QStringLiteral("If you have charges to make, notify the Billing staff") + QStringLiteral(" immediately for further instructions."),
           vbOKOnly | vbInformation, kRevokeNotice);
}
const QString kNothingLeftToRevoke = QStringLiteral("Can't revoke this item. The Total Amount is already zero (0)!");
} // namespace

void frmCharge::RevokeCharge()
{
    if (!MSHFlexList->isEnabled()) return;
    const int row = qMax(1, MSHFlexList->Row());
    if (row >= MSHFlexList->Rows()) return;
    const PostedCharge charge = PostedCharge::FromList(*MSHFlexList, row);
    if (charge.IsBlank()) return;
    Connection& c = SharedConnection();
    const clsParameters& p = StationParameters();
    // The window's own patient names the account and its kind, whatever the lists select meanwhile.
    const QString idNum = Patient.IDNum;
    const QString patientType = PatientTypeOfNumber(idNum);
    const bool package = !charge.packageID.trimmed().isEmpty();
    try {
        if (IsAccountClosed(c, idNum, patientType)) return;
        if (IsDepartmentCleared(c, idNum, QStringLiteral("CL"))) return refuseCleared();
        if (p.NoPackageItemExclude() && package) {
            MsgBox(QStringLiteral("Sorry, you are not allowed to revoke package items."), vbInformation, kRevokeNotice);
            return;
        }
        if (Session.HospClientName == QLatin1String("QOLTA") && LeadingNumber(charge.amount) == 0 && package) {
            MsgBox(QStringLiteral("Sorry, this package is already revoked."), vbInformation, kRevokeNotice);
            return;
        }
        cmdOption[0]->setEnabled(false);
        cmdOption[1]->setEnabled(true);
        const std::optional<ChargeRevocation::Remaining> left = ChargeRevocation::RemainingOf(c, idNum, charge);
        if (left && left->reversedBeyond()) {
            MsgBox(ChargeRevocation::ReversedBeyondWords(*left), vbOKOnly | vbExclamation, kRevokeNotice);
            return;
        }
        if (left && left->nothingLeft()) {
            MsgBox(kNothingLeftToRevoke, vbOKOnly | vbCritical, QStringLiteral("Message"));
            return;
        }
        if (const QString words = left ? ChargeRevocation::RecordsDisagreement(charge, *left) : QString(); !words.isEmpty()) {
            MsgBox(words, vbOKOnly | vbExclamation, kRevokeNotice);
            return;
        }
        const auto refuseResult = [this] {
            MsgBox(QStringLiteral("Can't proceed to revoke exam. Result already exist."), vbInformation, kRevokeNotice);
            Get_Charges();
        };
        if (IsCathRequestStatusDOrW(c, idNum, charge.slip)) return refuseResult();
        if (MsgBox(QStringLiteral("Are you sure you want to revoke ") + charge.description + QStringLiteral("?"), vbYesNo | vbQuestion,
                   QStringLiteral("Confirmation"))
            != vbYes)
            return;
        const std::optional<ValidatedUser> validated =
            ValidateUser({.postOrCancel = 1,
                          .reasonMaxLength = ReasonRoom(QStringLiteral("STATION..tbBillAdjustInfo"), QStringLiteral("Remarks"), true),
                          .retryQuestion = QStringLiteral("Selected charge(s) will not be revoked! ") + QStringLiteral("\r\n") +
                                           QStringLiteral("Are you sure you want to revoke this charge?")});
        if (!validated) return;
        const QString user = validated->userID;
        if (!HasUserRight(c, QStringLiteral("22"), user)) {
            MsgBox(QStringLiteral("Sorry, you don't have access right to revoke charges."), vbInformation, kRevokeNotice);
            return;
        }
        // Revoking a package needs right 38 of the user who revokes, the one just validated.
        if (p.CheckRevokePackageRight() && package && !HasUserRight(c, QStringLiteral("38"), user)) {
            MsgBox(QStringLiteral("Sorry, you are not allowed to revoke packages."), vbInformation, kRevokeNotice);
            return;
        }
        const std::optional<Approval> approval =
            ApproveBySupervisor(validated->reason,
                                QStringLiteral("Selected charge was not revoked! ") + QStringLiteral("\r\n") +
                                    QStringLiteral("Are you sure you want to revoke this charge?"),
                                vbInformation);
        if (!approval) return;
        ChargeRevocation::Reversal r;
        r.hospNum = Patient.HospNum;
        r.idNum = idNum;
        r.room = Patient.Room;
        r.patientType = patientType;
        r.userID = user;
        r.supervisorID = approval->supervisorID;
        r.reason = approval->reason;
        r.when = GetServerDate();
        r.charge = charge;
        r.dosageID = MSHFlexList->Cols() > PostedChargeRow::DosageID ? MSHFlexList->TextMatrix(row, PostedChargeRow::DosageID) : QString();
        // a revocation reloads the list through the ledger's notice; a refusal shows the list as it stands
        switch (ChargeRevocation::Post(c, r)) {
        case ChargeRevocation::Outcome::Revoked:
            // the keys go back to the list read anew, where the next line is chosen; clicked, Revoke
            // kept them and the window came back with them on nothing the user could see
            MSHFlexList->setFocus();
            break;
        case ChargeRevocation::Outcome::NothingLeft:
            MsgBox(kNothingLeftToRevoke, vbOKOnly | vbCritical, QStringLiteral("Message"));
            Get_Charges();
            break;
        case ChargeRevocation::Outcome::ResultExists: refuseResult(); break; // saved at another workstation since the check
        }
    } catch (const DepartmentClearedRefusal&) {
        refuseCleared(); // cleared at another workstation since the check above
    } catch (const ChargeRevocation::RecordsDisagree& e) {
        MsgBox(e.description(), vbOKOnly | vbExclamation, kRevokeNotice); // changed at another workstation since the check above
    } catch (const ChargeRevocation::NotThisAdmission& e) {
        MsgBox(e.description(), vbOKOnly | vbExclamation, kRevokeNotice);
        ReloadPostedList(false); // the admission's own lines as they stand
    } catch (const std::exception& e) {
        if (!ShowClosedAccountRefusal(e)) ShowErrorNotice(e);
    }
}
