/*
 * Writes a charge twice from one StockCardLine, first to the stock card and then to the bill, both
 * in the caller's open transaction.
 */
#include "shared/inventory/StockCharges.h"

#include "hospital/PostingRoutines.h"
#include "hospital/ChargePostings.h"

qint64 PostStockCharge(const OpenTransaction& tx, const StockCardLine& card, const QString& revenueID, const QString& arCode, qint64* logID)
{
    const qint64 sequence = AppendStockCardLine(tx, card, logID);
    BillingLine line;
    line.HospNum = card.HospNum.trimmed();
    line.IDNum = card.IDNum.trimmed();
    line.TransDate = card.TransDate;
    line.RevenueID = revenueID.trimmed();
    // A reversal is also written as "D": its negative quantity and amount, copied unchanged from
    // the card, take the charge off the bill.
    line.DrCr = QStringLiteral("D");
    line.ItemID = card.ItemID.trimmed();
    line.Quantity = card.Quantity;
    line.RefNum = card.RefNum.trimmed();
    line.Amount = card.Amount;
    line.ExactAmount = card.ExactAmount;
    line.UserID = card.UserID;
    line.RoomID = card.RoomID.trimmed();
    line.RequestDocID = card.RequestDocID;
    line.ARCode = arCode.trimmed();
    InsertBillingLine(tx, line);
    return sequence;
}
