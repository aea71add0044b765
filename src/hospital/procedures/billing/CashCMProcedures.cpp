// Stand-ins of the cash credit memo: the paid items of a receipt with their credit memo state,
// and the record of one credited item.
#include "hospital/procedures/billing/CashCMProcedures.h"
#include "hospital/PostingRoutines.h"
#include "hospital/Schema.h"
#include "hospital/procedures/RowsAffected.h"
#include "hospital/procedures/billing/CashCMAdvice.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/text/Money.h"

namespace {

Recordset patientCashCM(Connection& c, const QString& idNum, const QString& receipt)
{
    return c.query(QStringLiteral(
                       "SELECT '' AS Pic, D.ItemID, D.RevenueID, D.Description, D.Quantity, D.Amount, "
                       "CASE WHEN M.CMAdviseNum IS NULL THEN '0' WHEN COALESCE(M.Processed, 0) <> 0 THEN '1' ELSE '2' END AS CMStatus, "
                       "'' AS Selected, COALESCE(M.CMAdviseNum, '') AS CMAdviseNum, D.LineID "
                       "FROM STATION..tbCLAssessment D "
                       "LEFT JOIN BILLING..tbCashCMAdvise M ON M.LineID = COALESCE("
                       "(SELECT MIN(L.LineID) FROM BILLING..tbCashCMAdvise L WHERE L.AssessLineID = D.LineID), "
                       "(SELECT MIN(I.LineID) FROM BILLING..tbCashCMAdvise I WHERE I.ORNumber = D.ORNumber AND I.RevenueID = D.RevenueID "
                       "AND I.ItemID = D.ItemID AND I.AssessLineID IS NULL)) "
                       "WHERE D.IDNum = ? AND D.AssessType = 'CASH' AND D.Status = 'PAID' AND D.ORNumber = ? ORDER BY D.LineID"),
                   {idNum.trimmed(), receipt.trimmed()});
}

Recordset saveCMAdvise(Connection& c, const CashCMAdviceLine& l)
{
    const QString item = l.itemID.trimmed(), receipt = l.orNumber.trimmed(), department = l.revenueID.trimmed();
    const QString lineText = l.assessLineID.trimmed();
    const QVariant line = lineText.isEmpty() ? QVariant() : QVariant(lineText.toLongLong());
    const QString onReceipt = QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE ORNumber = ? AND RevenueID = ? AND ItemID = ? "
                                             "AND Status = 'PAID'");
    const QVariant paid = line.isNull() ? c.scalar(onReceipt, {receipt, department, item})
                                        : c.scalar(onReceipt + QStringLiteral(" AND LineID = ?"), {receipt, department, item, line});
    if (DbValue::toDouble(paid) <= 0)
        throw DbError(QStringLiteral("Item %1 of department %2 is not on receipt %3.").arg(item, department, receipt));
    const QString advised = QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashCMAdvise WHERE ORNumber = ? AND RevenueID = ? AND ItemID = ?");
    const QVariant credited = line.isNull() ? c.scalar(advised, {receipt, department, item})
                                            : c.scalar(advised + QStringLiteral(" AND (AssessLineID IS NULL OR AssessLineID = ?)"),
                                                       {receipt, department, item, line});
    const CashCMAdvisedBefore advisedAlready(item, receipt);
    if (DbValue::toDouble(credited) > 0) throw advisedAlready;
    try {
        return RowsAffected(c.execute(QStringLiteral("INSERT INTO BILLING..tbCashCMAdvise (CMAdviseNum, ORNumber, ItemID, RevenueID, "
                                                     "PatientName, UnitPrice, Quantity, Amount, UserID, TransDate, Processed, AssessLineID) "
                                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, GETDATE(), 0, ?)"),
                                      {l.adviceNumber.trimmed(), receipt, item, department, l.patientName, l.unitPrice, l.quantity,
                                       l.amount.toStored(), l.userID.trimmed(), line}));
    } catch (const DbError& e) {
        // the database's one advice per paid line: another program's advice of the line, added at
        // the same moment, was waited for; refused as the look above refuses one found
        if (HospitalSchema::refusedByRule(e, QStringLiteral("tr_tbCashCMAdvise_OneAdvice"))) throw advisedAlready;
        throw;
    }
}

} // namespace

const Routine<const QString&, const QString&> PatientDataDb::sp_Get_Patient_CashCM{&patientCashCM};
const Routine<const CashCMAdviceLine&> BillingDb::spCash_SaveCMAdvise{&saveCMAdvise};

// By name the station comes between the admission and the receipt; the list is the receipt's whatever it names.
CATHLAB_PROCEDURE("PATIENT_DATA..sp_Get_Patient_CashCM", [](Connection& c, const ProcedureArgs& a) {
    return PatientDataDb::sp_Get_Patient_CashCM.run(c, a.text(0), a.text(2));
});
// By name the line credited is the tenth argument, left out for every paid line of the item.
CATHLAB_PROCEDURE("BILLING..spCash_SaveCMAdvise", [](Connection& c, const ProcedureArgs& a) {
    return BillingDb::spCash_SaveCMAdvise.run(
        c, {.itemID = a.text(0), .adviceNumber = a.text(1), .orNumber = a.text(2), .patientName = a.text(3), .revenueID = a.text(4),
            .unitPrice = a.number(5), .quantity = a.number(6), .amount = a.money(7), .userID = a.text(8),
            .assessLineID = DbValue::text(a.optional(9))});
});
