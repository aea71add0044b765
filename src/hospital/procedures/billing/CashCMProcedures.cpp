// Stand-ins of the cash credit memo: the paid items of a receipt with their credit memo state,
// and the record of one credited item.
#include "hospital/Schema.h"
#include "hospital/procedures/RowsAffected.h"
#include "hospital/procedures/billing/CashCMAdvice.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/text/Money.h"

namespace {

// Arguments: admission, station, receipt. One row per paid cash assessment line of the receipt, in the columns the credit memo
// window lays out: state picture (empty), item, department, description, quantity, amount, state
// ("0" none, "1" processed by the cashier, "2" pending), selection mark (empty), advice number, and
// the line's own key. A line's advice is the one that names the line; an advice naming none
// (written before, or by another program) stands for every line of its item on the receipt.
Recordset patientCashCM(Connection& c, const ProcedureArgs& a)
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
                   {a.text(0).trimmed(), a.text(2).trimmed()});
}

// Arguments: item, advice number, receipt, patient name, department, unit price, quantity, amount,
// user, and (optional) the cash assessment line credited. An item of the receipt is credited once,
// a line given once: a second advice (another workstation's, made since the list was read) is
// refused, and the caller's whole save with it. An advice of the item naming no line stands for
// all its lines.
Recordset saveCMAdvise(Connection& c, const ProcedureArgs& a)
{
    const QString item = a.text(0).trimmed(), receipt = a.text(2).trimmed(), department = a.text(4).trimmed();
    const QString lineText = DbValue::text(a.optional(9)).trimmed();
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
                                      {a.text(1).trimmed(), receipt, item, department, a.text(3), a.at(5), a.at(6), a.money(7).toStored(),
                                       a.text(8).trimmed(), line}));
    } catch (const DbError& e) {
        // the database's one advice per paid line: another program's advice of the line, added at
        // the same moment, was waited for; refused as the look above refuses one found
        if (HospitalSchema::refusedByRule(e, QStringLiteral("tr_tbCashCMAdvise_OneAdvice"))) throw advisedAlready;
        throw;
    }
}

} // namespace

CATHLAB_PROCEDURE("PATIENT_DATA..sp_Get_Patient_CashCM", patientCashCM);
CATHLAB_PROCEDURE("BILLING..spCash_SaveCMAdvise", saveCMAdvise);
