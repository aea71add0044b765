#include "charging/ChargeRevocation.h"

#include "charging/ChargePostedList.h"
#include "charging/ChargePricing.h"
#include "hospital/RowLocks.h"
#include "hospital/Schema.h"
#include "hospital/PostingRoutines.h"
#include "hospital/StayTables.h"
#include "hospital/StockLocations.h"
#include "hospital/procedures/station/CLPostedChargesProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/KeySql.h"
#include "platform/db/Recordset.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Key.h"
#include "platform/text/StoredKey.h"
#include "platform/ui/ListGrid.h"
#include "shared/inventory/InventoryLookups.h"
#include "shared/inventory/StockCharges.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/orders/RequestChecks.h"

namespace {
// A medicine or supply goes back to its stock location: a stock-card line bringing the quantity
// back, the stock on hand raised, and a negative line on the account under the charge's own
// department, written as the save wrote the charge, so the charge's lines add up to nothing.
qint64 returnToStock(const OpenTransaction& tx, const ChargeRevocation::Reversal& r, const QString& location, const QString& stockKind,
                     double quantity, Money amount, const QVariant& exactAmount, const QString& arCode)
{
    const PostedCharge& ch = r.charge;
    // the same stock-card writer as the save, the movement the other way
    StockCardLine back;
    back.HospNum = r.hospNum.trimmed();
    back.IDNum = r.idNum.trimmed();
    back.ItemID = ch.item.trimmed();
    back.LocationID = location.trimmed();
    back.StockSection = stockKind;
    back.TransDate = r.when;
    back.RefNum = ch.slip.trimmed();
    back.Quantity = -quantity;
    back.Amount = -amount;
    if (!exactAmount.isNull()) back.ExactAmount = -exactAmount.toDouble();
    back.UserID = r.userID;
    back.DosageID = r.dosageID;
    back.RoomID = r.room.trimmed();
    back.PatientType = r.patientType;
    back.Reversal = true;
    return PostStockCharge(tx, back, ch.dept, arCode);
}
} // namespace

PostedCharge PostedCharge::FromList(const ListGrid& list, int row)
{
    auto cell = [&](int col) { return col < list.Cols() ? list.TextMatrix(row, col) : QString(); };
    PostedCharge p;
    p.dept = cell(PostedChargeRow::Dept);
    p.item = cell(PostedChargeRow::ItemCode);
    p.description = cell(PostedChargeRow::Description);
    p.quantity = cell(PostedChargeRow::Qty);
    // the list separates thousands; the reversal takes the plain amount
    p.amount = cell(PostedChargeRow::Amount).remove(QLatin1Char(','));
    p.slip = cell(PostedChargeRow::ChargeSlip);
    p.location = cell(PostedChargeRow::Location);
    p.packageID = cell(PostedChargeRow::PackageID);
    p.lineID = cell(PostedChargeRow::LineID);
    return p;
}

bool PostedCharge::IsBlank() const
{
    return dept.trimmed().isEmpty() && item.trimmed().isEmpty() && slip.trimmed().isEmpty();
}

namespace ChargeRevocation {

std::optional<Remaining> RemainingOf(Connection& c, const QString& idNum, const PostedCharge& charge)
{
    const Recordset rs = StationDb::sp_VerifyCL_Charges(c, idNum, charge.item, charge.slip, charge.dept,
                                                        StationDb::PostedLineID(charge.lineID));
    if (rs.isEmpty()) return std::nullopt;
    return Remaining{rs.toMoney(QStringLiteral("Amount")), rs.toDouble(QStringLiteral("Quantity")), rs.text(QStringLiteral("LocationID")).trimmed(),
                     rs.fieldCount() > 3 ? rs.toLong(QStringLiteral("LogID")) : 0,
                     rs.fieldCount() > 4 ? rs.text(QStringLiteral("PackageID")).trimmed() : QString(),
                     rs.fieldCount() > 5 ? rs.text(QStringLiteral("IssueRoom")).trimmed() : QString(),
                     rs.fieldCount() > 6 ? rs.value(QStringLiteral("StoredAmount")) : QVariant()};
}

namespace {
QString lineWords(const PostedCharge& charge)
{
    return QStringLiteral("%1 (%2) of charge slip %3").arg(charge.description.trimmed(), charge.item.trimmed(), charge.slip.trimmed());
}
} // namespace

QString RecordsDisagreement(const PostedCharge& charge, const Remaining& left)
{
    if (left.logID <= 0 || Key(left.issueRoom) == Key(left.location)) return QString();
    const QString line = lineWords(charge);
    const QString stockCard = left.issueRoom.isEmpty() ? QStringLiteral("the stock card holds no issue of it under this line")
                                                       : QStringLiteral("its issue on the stock card left stock room %1").arg(left.issueRoom);
    const QString slip = left.location.isEmpty() ? QStringLiteral("the slip reads it as a service")
                                                 : QStringLiteral("the slip reads it as taken from stock room %1").arg(left.location);
    return QStringLiteral("The records of %1 do not agree: %2, but %3. Nothing was revoked. Please have the slip's stock card checked.")
        .arg(line, stockCard, slip);
}

NotThisAdmission::NotThisAdmission(const PostedCharge& charge, const QString& idNum)
    : DbError(QStringLiteral("%1 (%2) of charge slip %3 is not a charge of admission %4 as stored now: the list shown was read for "
                             "another admission, or the charge was moved to another admission since. Nothing was revoked. Click "
                             "Refresh and choose the line again.")
                  .arg(charge.description.trimmed(), charge.item.trimmed(), charge.slip.trimmed(), idNum.trimmed()))
{
}

namespace {
// The database's rule that a slip's item is never reversed beyond its charge refused the reversal:
// another program reversed the line meanwhile (its row waited for, then read).
bool refusedAsReversedBeyondItsCharge(const DbError& e)
{
    return HospitalSchema::refusedByRule(e, QStringLiteral("tr_tbBillDailyBill_Reversals")) ||
           HospitalSchema::refusedByRule(e, QStringLiteral("tr_tbBillOPDailyOut_Reversals"));
}

// The revocation as Post describes it, the database's refusal left to Post.
Outcome PostChecked(Connection& c, const Reversal& r, const PackageReversals& packages)
{
    const PostedCharge& ch = r.charge;
    TransactionGuard tx(c);
    c.nameSave(QStringLiteral("%1 of slip %2 revoked").arg(ch.description.trimmed(), ch.slip.trimmed())); // told if its answer is lost
    // The stay, then the charge's lines: billing closing the account, or another workstation
    // revoking (or returning) the same charge at once, goes before or after this revocation.
    HoldStay(c, r.idNum);
    if (!r.lateCharge) { // late charges are those of a closed account, cleared
        RefuseClosedAccount(c, r.idNum);
        RefuseClearedDepartment(c, r.idNum, QStringLiteral("CL"));
        // the admission's cases of the slip, as a result's save holds its case: a result saved meanwhile stops it
        holdRows(c, QStringLiteral("Clinical_Area..tbCathLabMaster"), {QStringLiteral("RefNum"), QStringLiteral("IDNum")},
                 {ch.slip.trimmed(), r.idNum.trimmed()});
        if (IsCathRequestStatusDOrW(c, r.idNum, ch.slip)) return Outcome::ResultExists;
    } else {
        RefuseInvoicedAccount(c, r.idNum); // as the late-charge save
    }
    HoldChargeLines(c, r.idNum, ch.item);
    // the line chosen is one of this admission's, as stored now: a list of another admission's
    // lines, or a line moved to another admission since, reverses nothing here
    if (const std::optional<qint64> line = StationDb::PostedLineID(ch.lineID)) {
        const QString table = StayTables::Of(r.idNum).charges;
        const Recordset own = c.query(QStringLiteral("SELECT B.BillLineID FROM %1 B WHERE B.BillLineID = ? AND %2")
                                          .arg(table, KeySql::is(QStringLiteral("B.IDNum"))),
                                      {*line, KeyText(r.idNum)});
        if (own.isEmpty()) throw NotThisAdmission(ch, r.idNum);
    }
    const std::optional<Remaining> left = RemainingOf(c, r.idNum, ch);
    if (left && left->reversedBeyond()) throw RecordsDisagree(ReversedBeyondWords(*left));
    if (left && left->nothingLeft()) return Outcome::NothingLeft;
    if (const QString words = left ? RecordsDisagreement(ch, *left) : QString(); !words.isEmpty()) throw RecordsDisagree(words);
    // what is still charged, as stored; a line the procedure does not find is reversed as listed
    const double quantity = left ? left->quantity : LeadingNumber(ch.quantity);
    const Money amount = left ? left->amount : Money::fromText(ch.amount);
    // a line another program stored with more than whole centavos is reversed as it stands (-100.005,
    // not -100.01): it nets exactly zero, and the reversal rule sees nothing taken beyond its charge
    const QVariant exactAmount = left ? left->storedAmount : QVariant();
    // the room the line left from, as stored: a slip may issue the item under another department from another room
    const QString location = left ? left->location : ch.location.trimmed();
    const QString arCode = GetARCode(c, ch.dept, QStringLiteral("CL"), QStringLiteral("2"));
    if (!location.isEmpty()) {
        const QString stockKind = GetInventoryType(c, location) == QLatin1String("C") ? QStringLiteral("CS") : QStringLiteral("PH");
        const qint64 sequence = returnToStock(tx, r, location, stockKind, quantity, amount, exactAmount, arCode);
        // what comes back is the line's own: tagged with its package, as its issue is
        if (left && !left->packageID.isEmpty())
            TagStockCardLine(tx, r.idNum, sequence, left->packageID);
        AppendBillAdjustment(tx, {.idNum = r.idNum.trimmed(), .revenueID = stockKind, .itemID = ch.item.trimmed(), .amount = -amount,
                                  .supervisorID = r.supervisorID.trimmed(), .quantity = -quantity, .requestNum = ch.slip,
                                  .remarks = r.reason.trimmed()});
    } else {
        ServiceReversal s;
        s.hospNum = r.hospNum;
        s.idNum = r.idNum;
        s.itemID = ch.item;
        s.amount = amount;
        s.quantity = quantity;
        s.when = r.when;
        s.revenueID = ch.dept;
        s.userID = r.userID;
        s.patientType = r.patientType;
        s.roomID = IsOutPatientNumber(r.idNum) ? QStringLiteral("OPD/ER") : r.room;
        s.slip = ch.slip;
        s.arCode = arCode;
        s.supervisorID = r.supervisorID.trimmed();
        s.reason = r.reason.trimmed();
        s.exactAmount = exactAmount;
        ReverseServiceCharge(tx, s);
    }
    // the line's own log-book line says it is revoked: the other lines of the item on the slip stand
    if (left && left->logID > 0)
        RevokeLogBookLine(tx, r.idNum, left->logID, r.userID.trimmed(), r.when);
    // What the line's save issued under the slip goes back, found in what that save recorded (the
    // package's log book, the panel items it used), never decided by the station's codes or the
    // package charging it uses now: each reversal finds nothing for a line that recorded none.
    for (const auto* reversal : {&packages.package, &packages.consigned, &packages.included})
        if (*reversal) (*reversal)(tx, r);
    if (!r.lateCharge) ClearReturnedItems(tx, r.idNum, ch.slip);
    tx.commit();
    return Outcome::Revoked;
}
} // namespace

QString ReversedBeyondWords(const Remaining& left)
{
    return QStringLiteral("Can't revoke this item. Its lines already take back more than was charged (they add up to %1), so it has "
                          "nothing left to revoke and nothing was revoked.\n\nPlease ask the Billing staff to put the slip's lines right.")
        .arg(left.amount.text());
}

Outcome Post(Connection& c, const Reversal& r, const PackageReversals& packages)
{
    try {
        return PostChecked(c, r, packages);
    } catch (const DbError& e) {
        // the stock card's rule: the reversal would bring back more than was issued under the slip
        // (the stock card holds less issued than the slip's lines say, another program's writing)
        if (HospitalSchema::refusedByRule(e, QStringLiteral("tr_tbInvStockCard_Returns")))
            throw RecordsDisagree(QStringLiteral("The records of %1 do not agree: its revocation would bring back to stock more than the "
                                                 "stock card issued of it under the slip. Nothing was revoked. Please have the slip's "
                                                 "stock card checked.")
                                      .arg(lineWords(r.charge)));
        if (!refusedAsReversedBeyondItsCharge(e)) throw;
        // another program's reversal meanwhile: told as the check inside tells a line with nothing
        // left, nothing posted; with something left, the rule and this reading disagree, and the
        // user is told so, never that the amount is already zero
        const std::optional<Remaining> left = RemainingOf(c, r.idNum, r.charge);
        if (!left || left->nothingLeft()) return Outcome::NothingLeft;
        throw RecordsDisagree(QStringLiteral("The records of %1 do not agree: %2 is left of it, but the database refused its reversal "
                                             "as taking back more than the slip charged. Nothing was revoked. Please have the slip's "
                                             "lines checked.")
                                  .arg(lineWords(r.charge), left->amount.text()));
    }
}

} // namespace ChargeRevocation
