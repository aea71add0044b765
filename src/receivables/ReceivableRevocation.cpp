/*
 * Takes one line of the posted list through checks, dialogs and approval, and then posts its
 * reversal. What is left of the charge is read first, so a line that cannot be revoked is refused
 * before the user is asked anything. The answers of the user validation and the supervisor
 * approval are gathered into one Reversal, which is posted together with callbacks for package
 * items. Those callbacks run inside the posting's transaction and return the package's stock items
 * through the routines that issued them.
 */
#include "receivables/ReceivableRevocation.h"

#include "access/ActionApproval.h"
#include "access/UserValidation.h"
#include "charging/ChargeRevocation.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"
#include "receivables/ReceivablePackageItems.h"
#include "receivables/ReceivableSaveSlip.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/UserRights.h"
#include "shared/modGlobalsRoutines.h"

namespace {
const QString kMessage = QStringLiteral("Message");
const QString kNothingLeft = QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!");
const QString kRevokeQuestion = QStringLiteral("Are you sure you want to revoke this item?");
using Outcome = ReceivableRevocationOutcome;
} // namespace

void CancelPackageItemsOfCharge(const OpenTransaction& tx, const ReceivableSlipHeader& header, const QString& userId, const QDateTime& when,
                                const QString& item, const QString& slip)
{
    // Read through the transaction's own connection, so reversals already posted in it count. A
    // charge that issued no package items gives an empty list, and nothing is posted.
    const PackageItemRows items = ReadIssuedPackageItems(tx.connection(), header.idNum, slip, item);
    PostPackageStockItems(tx, {header.hospNum, header.idNum, header.room, userId, when}, slip, items, true);
}

ChargeRevocation::PackageReversals LateChargePackageReversals(const ReceivableSlipHeader& header)
{
    ChargeRevocation::PackageReversals packages;
    // The header is captured by value because the callback outlives this call. Both steps share
    // the transaction: the first reverses what the charging entry recorded, the second what a
    // receivable save put on the stock card.
    packages.package = [header](const OpenTransaction& tx, const ChargeRevocation::Reversal& r) {
        ChargeRevocation::RevokePackage(tx, r);
        CancelPackageItemsOfCharge(tx, header, r.userID, r.when, r.charge.item, r.charge.slip);
    };
    return packages;
}

ReceivableRevocationOutcome RevokeReceivableCharge(Connection& c, const ReceivableSlipHeader& header, const ListGrid& list, int row)
{
    if (row < 1 || row >= list.Rows()) return Outcome::NotRevoked;
    const PostedCharge charge = PostedCharge::FromList(list, row);
    if (charge.IsBlank()) return Outcome::NotRevoked; // the list shows no posted line
    try {
        // When this gives no value, the three checks below are passed over and the flow goes
        // straight to the question.
        const std::optional<ChargeRevocation::Remaining> left = ChargeRevocation::RemainingOf(c, header.idNum, charge);
        if (left && left->reversedBeyond()) {
            MsgBox(ChargeRevocation::ReversedBeyondWords(*left), vbOKOnly | vbExclamation, kMessage);
            return Outcome::NotRevoked;
        }
        if (left && left->nothingLeft()) {
            MsgBox(kNothingLeft, vbOKOnly | vbCritical, kMessage);
            return Outcome::NothingLeft;
        }
        if (const QString words = left ? ChargeRevocation::RecordsDisagreement(charge, *left) : QString(); !words.isEmpty()) {
            MsgBox(words, vbOKOnly | vbExclamation, kMessage);
            return Outcome::NotRevoked;
        }
        if (MsgBox(kRevokeQuestion, vbYesNo | vbQuestion) != vbYes) return Outcome::NotRevoked;
        const std::optional<ValidatedUser> validated =
            ValidateUser({.postOrCancel = 1, // a cancellation: the dialog asks for the reason
                          .reasonMaxLength = ReasonRoom(QStringLiteral("STATION..tbBillAdjustInfo"), QStringLiteral("Remarks"), true),
                          .retryQuestion = QStringLiteral("Item was not revoked! ") + QStringLiteral("\r\n") + kRevokeQuestion,
                          .retryTitle = kMessage});
        if (!validated) return Outcome::NotRevoked;
        const QString user = validated->userID;
        // The right is checked for the user who just validated, who need not be the one logged in.
        if (!HasUserRight(c, QStringLiteral("22"), user)) {
            MsgBox(QStringLiteral("Sorry, you don't have access right to revoke charges!"), vbInformation, kMessage);
            return Outcome::NotRevoked;
        }
        // The validated reason is handed to the approval, and the reversal records the reason and
        // supervisor that come back from it.
        const std::optional<Approval> approval =
            ApproveBySupervisor(validated->reason, QStringLiteral("Selected charge(s) will not be cancelled! ") + QStringLiteral("\r\n") + kRevokeQuestion,
                                vbInformation, kMessage);
        if (!approval) return Outcome::NotRevoked;
        ChargeRevocation::Reversal r;
        r.hospNum = header.hospNum;
        r.idNum = header.idNum;
        r.room = header.room;
        r.patientType = IsOutPatientNumber(header.idNum) ? QStringLiteral("O") : QStringLiteral("I");
        r.userID = user;
        r.supervisorID = approval->supervisorID;
        r.reason = approval->reason;
        // Taken after the dialogs, so the time they stayed open does not make the posting time
        // stale.
        r.when = GetServerDate();
        r.charge = charge;
        // Column 11 exists only when the list has at least 12 columns; a narrower list leaves the
        // dosage empty.
        r.dosageID = list.Cols() > 11 ? list.TextMatrix(row, 11) : QString();
        r.lateCharge = true;
        // Nothing may be left by now even though the check above passed, since the line can be
        // revoked elsewhere while the dialogs are open.
        if (ChargeRevocation::Post(c, r, LateChargePackageReversals(header)) == ChargeRevocation::Outcome::NothingLeft) {
            MsgBox(kNothingLeft, vbOKOnly | vbCritical, kMessage);
            return Outcome::NothingLeft;
        }
        return Outcome::Revoked;
    } catch (const ChargeRevocation::RecordsDisagree& e) {
        MsgBox(e.description(), vbOKOnly | vbExclamation, kMessage); // changed at another workstation since the check above
        return Outcome::NotRevoked;
    } catch (const std::exception& e) {
        // The common notice appears only if the error was not already shown as an invoiced-account
        // refusal, so the user sees one message.
        if (!ShowInvoicedAccountRefusal(e)) ShowErrorNotice(e);
        return Outcome::NotRevoked;
    }
}
