#include "returns/ReturnPosting.h"

#include "components/Drugs.h"
#include "hospital/NumberRefusals.h"
#include "hospital/RowLocks.h"
#include "hospital/Schema.h"
#include "hospital/ChargePostings.h"
#include "hospital/PostingRoutines.h"
#include "hospital/procedures/inventory/ReturnProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Format.h"
#include "platform/text/Key.h"
#include "shared/inventory/CreditMemo.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobals.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

namespace ReturnPosting {

namespace {
const QString kPostTooMany = QStringLiteral("Quantity returned is greater than quantity issued.");

// A line within what the window showed as issued, above what is issued now: another workstation
// returned or revoked some of it since the window read it. `left`: what may still come back, when known.
QString takenBackElsewhere(const Line& l, std::optional<double> left)
{
    const QString item = l.description.trimmed().isEmpty() ? l.itemID.trimmed() : l.description.trimmed();
    return QStringLiteral("%1 of slip %2 was returned or revoked at another workstation since this window read it")
               .arg(item, l.chargeSlip.trimmed()) +
           (left ? QStringLiteral(": %1 can still be returned").arg(QString::number(std::max(0.0, *left))) : QString()) +
           QStringLiteral(". Nothing was returned.");
}

// The catalogue's look-ups run on the connection of the posting (its transaction), not the run's.
bool findItem(Connection& c, const QString& code, const QString& location, DrugItem& out)
{
    clsDrug catalogue(QStringLiteral("prjDrugDLL.clsDrug"));
    catalogue.setConnection(&c);
    if (!catalogue.SearchDrug(code, location)) return false;
    out = catalogue.Drug;
    return true;
}

// What the return checks is held before it is read, as the charge revocation holds it: another
// workstation returning or revoking the same items waits here until this one commits, then reads
// what this one left. Taken in one order (bill lines, then issued lines, each sorted), so two
// returns of the same items in another order never wait on each other.
void holdReturnedLines(Connection& c, const QString& idNum, const QList<Line>& lines, const QString& location)
{
    // each item and slip once and in one order by the key rule, however its line spelled it
    std::set<Key> items;
    std::set<std::pair<Key, Key>> issues;
    for (const Line& l : lines) {
        items.insert(Key(l.itemID));
        issues.insert({Key(l.chargeSlip), Key(l.itemID)});
    }
    for (const Key& item : items) HoldChargeLines(c, idNum, item.stored().trimmed());
    for (const auto& [slip, item] : issues) HoldIssuedLines(c, idNum, slip.stored().trimmed(), item.stored().trimmed(), location);
}

// Whether the stock card holds an issue (a line going out) of the item under the slip at the
// location for the admission, by the key rule.
bool IsIssuedToAdmission(Connection& c, const QString& idNum, const QString& chargeSlip, const QString& itemID, const QString& location)
{
    return !c.query(QStringLiteral("SELECT 1 AS Issued FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND RefNum = ? AND ItemID = ? "
                                   "AND LocationID = ? AND Quantity < 0 LIMIT 1"),
                    {idNum, chargeSlip.trimmed(), itemID.trimmed(), location})
                .isEmpty();
}

QString NotThisAdmissionWords(const Line& l, const QString& idNum)
{
    return QStringLiteral("%1 (%2) of charge slip %3 is not an issue to admission %4 as stored now: the list shown was read for "
                          "another admission, or the issue was moved to another admission since. Nothing was saved. Please choose "
                          "the item again from the list of issued items.")
        .arg(l.description.trimmed(), l.itemID.trimmed(), l.chargeSlip.trimmed(), idNum);
}
} // namespace

QString Location(bool supplies) { return supplies ? QStringLiteral("21") : QStringLiteral("20"); }

QString SlipDescription(const DrugItem& item)
{
    QString d = !item.GenericName.isEmpty()
        ? item.GenericName.trimmed() + QLatin1Char(' ') + item.Description.trimmed() + QStringLiteral(" (") + item.DrugName.trimmed() + QLatin1Char(')')
        : item.DrugName.trimmed() + QLatin1Char(' ') + item.Description.trimmed();
    if (item.Classification.ClassificationCode == QLatin1String("I"))
        d += QStringLiteral(" (") + item.Classification.Classification + QLatin1Char(')');
    return d;
}

QString Post(Connection& c, const Return& r, SlipPeople* slip)
{
    const QString revenue = ReturnDepartment(r.supplies), location = Location(r.supplies);
    const QString idNum = r.idNum.trimmed();
    TransactionGuard tx(c);
    // The stay first (billing closing the account goes before or after), then the lines checked.
    HoldStay(c, idNum);
    RefuseClosedAccount(c, idNum);
    holdReturnedLines(c, idNum, r.lines, location);
    // Every line first, against what is still issued now: another workstation may have taken some back.
    for (int i = 0; i < r.lines.size(); ++i) {
        const Line& l = r.lines[i];
        const double returned = l.returned;
        if (returned <= 0 || l.chargeSlip.trimmed().isEmpty() || l.itemID.trimmed().isEmpty())
            throw Refused(QStringLiteral("Please enter the quantity to be returned."), i);
        // The line is an issue to this admission under its slip, as stored now: another
        // admission's lines under the same slip number are never taken back for this one.
        if (!IsIssuedToAdmission(c, idNum, l.chargeSlip, l.itemID, location)) throw Refused(NotThisAdmissionWords(l, idNum), i);
        // Two lines of one slip and item count together.
        double asked = 0;
        for (const Line& o : r.lines)
            if (Key(o.chargeSlip) == Key(l.chargeSlip) && Key(o.itemID) == Key(l.itemID)) asked += o.returned;
        const double left = IssuedOnSlip(c, idNum, l.chargeSlip, l.itemID, location);
        if (asked > left + 1e-9) throw Refused(asked <= l.issued + 1e-9 ? takenBackElsewhere(l, left) : kPostTooMany, i);
    }
    const QString cm = TakeCreditMemoNumber(c);
    // told so if the commit's answer is lost and it was kept; its slip is printed after the commit, so then it never was
    c.nameSave(QStringLiteral("saved as credit memo %1").arg(cm) +
               (r.noDirectReturn ? QString()
                                 : SlipNotPrinted(QStringLiteral("credit memo slip"),
                                                  QStringLiteral("choose it in the list of posted medicines or supplies and Reprint CM"))));
    for (int i = 0; i < r.lines.size(); ++i) {
        const Line& l = r.lines[i];
        const double issued = l.issued, returned = l.returned;
        // the credit as the stock card keeps the issue, not as the row shows it
        const Money amount = ReturnCredit(c, idNum, l.chargeSlip, l.itemID, location, returned);
        if (!r.noDirectReturn) {
            StockCardLine back;
            back.HospNum = r.hospNum.trimmed();
            back.IDNum = idNum;
            back.ItemID = l.itemID.trimmed();
            back.TransDate = r.when;
            back.RefNum = l.chargeSlip.trimmed();
            back.Quantity = -returned; // the movement back into the stock location
            back.Amount = -amount;
            back.UserID = r.userID;
            back.LocationID = location;
            back.RoomID = r.room.trimmed();
            back.StockSection = revenue;
            back.Reversal = true;
            back.CreditMemoNum = cm;
            try {
                AppendStockCardLine(tx, back);
            } catch (const DbError& e) {
                // another program's return of the same issue, committed while this one waited for it
                if (HospitalSchema::refusedByRule(e, QStringLiteral("tr_tbInvStockCard_Returns")))
                    throw Refused(returned <= issued + 1e-9 ? takenBackElsewhere(l, std::nullopt) : kPostTooMany, i);
                throw;
            }
            SetLogBookStation(tx, idNum, revenue, l.itemID.trimmed(), l.chargeSlip.trimmed(), r.stationID.trimmed());
        }
        // The row's remark goes with the return's request record.
        SaveReturnRecord(tx, {.hospNum = r.hospNum.trimmed(), .idNum = idNum, .revenueID = revenue, .itemID = l.itemID,
                              .quantityIssued = issued, .quantityReturned = returned, .amount = amount, .chargeSlip = l.chargeSlip,
                              .creditMemo = cm, .remarks = l.remarks.trimmed(), .userID = r.userID, .stationID = r.stationID});
        if (!r.noDirectReturn) {
            AppendBillAdjustment(tx, {.idNum = idNum, .revenueID = revenue, .itemID = l.itemID.trimmed(), .amount = amount,
                                      .supervisorID = r.supervisorID.trimmed(), .quantity = returned, .requestNum = cm,
                                      .remarks = r.reason.trimmed()});
            BillingLine credit;
            credit.HospNum = r.hospNum.trimmed();
            credit.IDNum = idNum;
            credit.TransDate = r.when;
            credit.RevenueID = revenue;
            credit.DrCr = QStringLiteral("D");
            credit.ItemID = l.itemID.trimmed();
            credit.Quantity = -returned;
            credit.RefNum = cm;
            credit.Amount = -amount;
            credit.UserID = r.userID;
            credit.RoomID = r.room.trimmed();
            try {
                InsertBillingLine(tx, credit);
            } catch (const DbError& e) {
                // another program's bill line under the memo's number, written at the same moment
                if (RefusedAsAnotherAdmissionsNumber(e)) {
                    tx.rollback();
                    throw Refused(AnotherAdmissionsNumberWords(QStringLiteral("Credit memo number ") + cm,
                                                               AdmissionsHoldingNumber(c, cm, idNum), QStringLiteral("Nothing was returned."),
                                                               QStringLiteral("Please post the return again: it takes the next number.")),
                                  i);
                }
                // the memo's line takes back more than came back to stock under it
                if (HospitalSchema::refusedByRule(e, QStringLiteral("tr_tbBillDailyBill_Reversals")) ||
                    HospitalSchema::refusedByRule(e, QStringLiteral("tr_tbBillOPDailyOut_Reversals")))
                    throw Refused(kPostTooMany, i);
                throw;
            }
        }
    }
    if (!r.noDirectReturn) {
        if (!r.reason.trimmed().isEmpty())
            SetCreditMemoRemarks(tx, idNum, cm, r.reason.trimmed());
        const SlipPeople people = StageSlip(c, r.userID, idNum, cm, r.supplies);
        if (slip) *slip = people;
    }
    tx.commit();
    return cm;
}

SlipPeople StageSlip(Connection& c, const QString& userID, const QString& idNum, const QString& cmNumber, bool supplies)
{
    SlipPeople people;
    const Recordset rs = InventoryDb::Pharma_GetCMPrint(c, idNum.trimmed(), cmNumber.trimmed());
    if (rs.isEmpty()) return people;
    people.found = true;
    people.dispenser = rs.text(QStringLiteral("DispenserName"));
    people.encoder = rs.text(QStringLiteral("Encoder"));
    TransactionGuard tx(c);
    EraseCreditMemo(c, userID, idNum.trimmed(), cmNumber.trimmed());
    for (int r = 0; r < rs.recordCount(); ++r) {
        DrugItem item;
        if (!findItem(c, rs.textAt(r, QStringLiteral("ItemID")), Location(supplies), item)) continue;
        AppendCreditMemo(c, userID, cmNumber, SlipDescription(item), qAbs(DbValue::toDouble(rs.valueAt(r, QStringLiteral("Quantity")))),
                         rs.moneyAt(r, QStringLiteral("Amount")), rs.textAt(r, QStringLiteral("REFNUM")), 0, idNum.trimmed());
    }
    tx.commit();
    return people;
}

QString MemoRemarks(Connection& c, const QString& cmNumber)
{
    const Recordset rs = c.query(QStringLiteral("SELECT COALESCE(Remarks, '') AS Remarks FROM STATION..tbBillAdjustInfo WHERE RequestNum = ? "
                                                "ORDER BY AdjustID LIMIT 1"),
                                 {cmNumber.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Remarks"));
}

} // namespace ReturnPosting
