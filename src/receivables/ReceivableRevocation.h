#pragma once
// Revoking one posted late charge from the receivable update's posted list: the verification,
// the question, the user validation (with a reason), right "22" of the validated user, the
// supervisor where the hospital asks for one, then the reversal in one transaction (a medicine
// or supply back on its stock card with a bill-adjustment note, any other line through the
// charging update, a package's stock items back on the stock card).
#include "charging/ChargeRevocation.h"

#include <QDateTime>
#include <QString>

class Connection;
class OpenTransaction;
class ListGrid;
struct ReceivableSlipHeader;

// What became of a revocation: posted; refused because nothing of the line is left (revoked
// elsewhere since the list was read, so the list is out of date); or nothing posted for any other
// reason (a refusal, a cancel, an error shown with the common error notice).
enum class ReceivableRevocationOutcome { Revoked, NothingLeft, NotRevoked };

// Runs the revocation of the list's row with its messages and dialogs; only Revoked posts anything.
ReceivableRevocationOutcome RevokeReceivableCharge(Connection& c, const ReceivableSlipHeader& header, const ListGrid& list, int row);

// The reversal of a revoked package's stock items, inside the revocation's transaction: the items
// a late charge of the package's code issued under the slip (what its save recorded, whatever the
// revenue codes say now) go back on the stock card with quantity and amount negated, each tagged
// with the package. A line that issued none brings nothing back.
void CancelPackageItemsOfCharge(const OpenTransaction& tx, const ReceivableSlipHeader& header, const QString& userId, const QDateTime& when,
                                const QString& item, const QString& slip);

// The package reversals of a late charge's revocation: the items of a package charged in the
// charging entry (its log book) and of one charged here, each found in what its own save recorded;
// the panel items as any revocation returns them.
ChargeRevocation::PackageReversals LateChargePackageReversals(const ReceivableSlipHeader& header);
