/*
 * Reads the paid items of a receipt and saves a credit memo advice for those chosen.
 * SaveCashCMAdvice first checks every item with CashCMItemRefusal, then opens a transaction, takes
 * the number, and for each item reads the stored payment through paidOnReceipt and writes one
 * line. The list's own quantity serves only for the check; what is credited comes from the
 * database.
 */
#include "assessment/CashCMData.h"

#include "hospital/PostingRoutines.h"
#include "hospital/procedures/billing/CashCMProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "shared/SaveOutcome.h"
#include "shared/assessment/AssessmentNumbers.h"

Recordset CashCMPaidItems(Connection& c, const QString& idNum, const QString& orNumber)
{
    return PatientDataDb::sp_Get_Patient_CashCM(c, idNum.trimmed(), orNumber.trimmed());
}

namespace {

// What was paid: on the chosen line, or for a line the list did not name, on every paid line of
// the item on the receipt; each amount read to the centavo, added.
struct Paid {
    double quantity = 0;
    Money amount;
};

// Only CASH lines still at status PAID count. Without a line key, all matching lines are added up:
// 2 for 100.00 and 1 for 50.00 give quantity 3 and amount 150.00.
Paid paidOnReceipt(Connection& c, const QString& orNumber, const CashCMItem& item)
{
    QString sql = QStringLiteral("SELECT Quantity, Amount FROM STATION..tbCLAssessment WHERE ORNumber = ? AND RevenueID = ? "
                                 "AND ItemID = ? AND AssessType = 'CASH' AND Status = 'PAID'");
    QVariantList values{orNumber.trimmed(), item.department.trimmed(), item.item.trimmed()};
    // The extra condition and its value are appended together, last in both, because the
    // placeholders are filled by position.
    if (!item.line.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND LineID = ?");
        values << item.line.trimmed().toLongLong();
    }
    const Recordset rs = c.query(sql + QStringLiteral(" ORDER BY LineID"), values);
    Paid paid;
    for (int r = 0; r < rs.recordCount(); ++r) {
        paid.quantity += DbValue::toDouble(rs.valueAt(r, QStringLiteral("Quantity")));
        paid.amount += rs.moneyAt(r, QStringLiteral("Amount"));
    }
    return paid;
}

} // namespace

QString CashCMNumberText(double value) { return QString::number(value, 'g', 15); }

// The quotient goes through its 15-digit text and back, so the stored rate equals the number that
// text shows. The quantity test also prevents a division by zero.
double CashCMUnitPrice(Money amount, double quantity)
{
    return quantity > 0 ? CashCMNumberText(amount.toDouble() / quantity).toDouble() : 0;
}

// Judges the quantity as the list shows it, so "0" or a negative number is refused here, before
// anything is read from the receipt.
QString CashCMItemRefusal(const CashCMItem& item)
{
    if (Fmt::val(item.quantity.trimmed()) <= 0)
        return QStringLiteral("%1 has no quantity to credit. Please ask the cashier to check the receipt.").arg(item.description.trimmed());
    return QString();
}

QString SaveCashCMAdvice(Connection& c, const QString& idNum, const QString& orNumber, const QString& patientName, const QString& userID,
                         const QList<CashCMItem>& items)
{
    // All items are checked before the transaction opens, so one refused item stops the whole
    // advice with no number taken and no line written.
    for (const CashCMItem& i : items) {
        const QString refusal = CashCMItemRefusal(i);
        if (!refusal.isEmpty()) throw DbError(refusal);
    }
    TransactionGuard tx(c);
    const QString advice = TakeCashCMAdviceNumber(c);
    // told so if the commit's answer is lost and it was kept; its slip is printed after the commit, so then it never was
    c.nameSave(QStringLiteral("saved as credit memo advice %1").arg(advice) +
               SlipNotPrinted(QStringLiteral("slip"), QStringLiteral("choose its line and Re-print CM")));
    for (const CashCMItem& i : items) {
        // Read inside the transaction, for this item alone; the unit price, quantity and amount
        // below all come from this one reading and so agree with each other.
        const Paid paid = paidOnReceipt(c, orNumber, i);
        CashCMAdviceLine line;
        line.itemID = i.item.trimmed();
        line.adviceNumber = advice;
        line.orNumber = orNumber.trimmed();
        line.patientName = patientName.trimmed();
        line.revenueID = i.department.trimmed();
        line.unitPrice = CashCMUnitPrice(paid.amount, paid.quantity);
        line.quantity = paid.quantity;
        line.amount = paid.amount;
        line.userID = userID.trimmed();
        line.idNum = idNum;
        line.assessLineID = i.line.trimmed();
        SaveCashCMAdviceLine(tx, line);
    }
    tx.commit();
    return advice;
}
