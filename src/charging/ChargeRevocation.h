#pragma once
// Revoking one posted charge: the reversal lines it posts, all in one transaction, with the check
// that something is left of the charge made again inside it. The window's part (refusals,
// questions, the user validation and the supervisor) is frmCharge::RevokeCharge (frmChargeRevoke.cpp).
#include "platform/db/DbError.h"
#include "platform/text/Money.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Connection;
class OpenTransaction;
class ListGrid;

// A posted charge as the revocation reads it from a line of the posted list.
struct PostedCharge {
    QString dept, item, description, quantity, amount, slip, location, packageID;
    QString lineID; // the line's own key in the list; empty: the line is known by its department

    static PostedCharge FromList(const ListGrid& list, int row);
    // The blank line of a list with nothing posted: nothing to revoke.
    bool IsBlank() const;
};

namespace ChargeRevocation {

// What is left of a charge after its reversals and the returns of its items under credit memos into
// the stock room it left from; that room ("" for a service).
struct Remaining {
    Money amount;
    double quantity = 0;
    QString location;
    qint64 logID = 0;  // the line's log-book line (0: none of its own)
    QString packageID; // the package its log book tags it with
    QString issueRoom; // the room of the issue its save recorded under it ("" for none), with logID
    // What is left as the lines store it, where another program stored more than whole centavos
    // (100.005, which `amount` rounds to 100.01); null: `amount` says it all.
    QVariant storedAmount;
    bool nothingLeft() const { return amount <= Money(); }
    // reversed beyond its charge (stored before the database kept its rule, or by another program)
    bool reversedBeyond() const { return amount < Money(); }
};

// The words of a charge reversed beyond itself: nothing is revoked over it.
QString ReversedBeyondWords(const Remaining& left);

// What is left of the charge as stored (STATION..sp_VerifyCL_Charges): of the line itself when the
// list gave its key, else of its department's lines of the item on the slip; nothing when the
// procedure finds no line of it. Errors reach the caller.
std::optional<Remaining> RemainingOf(Connection& c, const QString& idNum, const PostedCharge& charge);

// Where a line's own records (its log-book line and the issue its save recorded under it) and the
// room the slip's stock card gives it do not agree, the words that say so; "" where they agree or
// the line has no records of its own. Nothing is revoked over such a line: reversed as a service,
// its stock would stay issued; into the other room, it would come back where it never left.
QString RecordsDisagreement(const PostedCharge& charge, const Remaining& left);

// The revocation refused for that reason, with nothing written.
class RecordsDisagree : public DbError {
public:
    explicit RecordsDisagree(const QString& words) : DbError(words) {}
};

// The revocation refused because the line chosen is not one of the admission's own as stored (the
// list was another admission's, or the line was moved since), with nothing written.
class NotThisAdmission : public DbError {
public:
    NotThisAdmission(const PostedCharge& charge, const QString& idNum);
};

// One revocation as the window hands it over: its own patient header, the acting (validated)
// user, the supervisor (empty without that step), the reason and the server's time.
struct Reversal {
    QString hospNum, idNum, room, patientType, userID, supervisorID, reason;
    QDateTime when;
    PostedCharge charge;
    QString dosageID;          // carried by a medicine's stock-card line back
    // A late charge of the receivable update: the account's invoicing is checked instead of its
    // closing, clearance and results, and the slip's returned items stay.
    bool lateCharge = false;
};

// The reversal of what was used under the revoked charge (ChargePackageItems.cpp): the items of a
// package (back to stock, billed back, tagged with the package, marked revoked in the department's
// and the nurses' log books, the package's case marked revoked), the items used under a consigned package and the items
// included with an equipment package (back to stock, exactly as the save issued them, their
// issues' log-book lines revoked). Each is given every revoked line and finds what that line's
// save recorded under the slip, nothing for a line that recorded none. They run inside the
// revocation's transaction: a failure of theirs undoes the whole revocation.
void RevokePackage(const OpenTransaction& tx, const Reversal& r);
void RevokeConsignedItems(const OpenTransaction& tx, const Reversal& r);
void RevokeIncludedItems(const OpenTransaction& tx, const Reversal& r);

struct PackageReversals {
    std::function<void(const OpenTransaction&, const Reversal&)> package = RevokePackage;
    std::function<void(const OpenTransaction&, const Reversal&)> consigned = RevokeConsignedItems;
    std::function<void(const OpenTransaction&, const Reversal&)> included = RevokeIncludedItems;
};

enum class Outcome { Revoked, NothingLeft, ResultExists };

// Posts the revocation in one transaction. The stay's row is held first and, unless it is a late
// charge, the window's checks are made again under it: the account closed by billing
// (AccountClosedRefusal), the patient cleared by the department (DepartmentClearedRefusal), and,
// under the lock of the slip's cases, a result saved for one of them (ResultExists). Then what is
// left of the charge is read again under the lock of its lines (NothingLeft, with nothing posted,
// when its amount is zero or less; NotThisAdmission thrown for a line the list gave that is not the
// admission's own; RecordsDisagree thrown where its records disagree), and that,
// not the listed line, is reversed: a medicine or supply back on its stock card into the room it
// left from, with a negative line on the account and a bill-adjustment note; any other line
// reversed by
// STATION..Nurse_UpdateCharging; then the package reversals, each finding what the line's save
// recorded (whatever package charging and department codes the station uses now), and, unless it
// is a late charge, the removal of the items recorded as returned under the slip. Another program's
// reversal of the line at the same moment, which the read could not see yet, is met by the
// database's rule that a slip's item is never reversed beyond its charge: waited for, then
// NothingLeft with nothing posted. Any other failure, a look-up's included, rolls everything back
// and reaches the caller.
Outcome Post(Connection& c, const Reversal& r, const PackageReversals& packages = {});

} // namespace ChargeRevocation
