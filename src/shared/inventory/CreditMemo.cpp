#include "shared/inventory/CreditMemo.h"

#include "hospital/procedures/inventory/InventoryProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shared/modGlobals.h"

namespace {
// A number is taken when the stock card holds it as a credit memo, or a bill line holds it as its
// slip (another program's return, or its slip of that number): a return's lines under it would
// share the number with another admission's, which the database refuses. Passed over, as the
// charge slip counter passes over a slip number already posted.
bool creditMemoUsed(Connection& conn, const QString& cmNumber)
{
    const QString n = cmNumber.trimmed();
    if (n.isEmpty()) return false; // no number: the lines under no slip are none of a memo's
    return !conn.query(QStringLiteral("SELECT 1 AS Used FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = ? "
                                      "UNION ALL SELECT 1 FROM BILLING..tbBillDailyBill WHERE Refnum = ? "
                                      "UNION ALL SELECT 1 FROM BILLING..tbBillOPDailyOut WHERE Refnum = ? "
                                      "UNION ALL SELECT 1 FROM BILLING..tbBillOPDailyOut WHERE ChargeSlip = ? LIMIT 1"),
                       {n, n, n, n})
                .isEmpty();
}
}

void EraseCreditMemo(Connection& c, const QString& userID, const QString& idNum, const QString& cmNumber)
{
    InventoryDb::Pharma_EraseCM(c, userID, idNum, cmNumber);
}

void AppendCreditMemo(Connection& c, const QString& userID, const QString& cmNumber, const QString& description, double quantity,
                      Money amount, const QString& chargeSlip, int qtyIssued, const QString& idNum)
{
    InventoryDb::Pharma_AppendCM(c, userID, cmNumber, description.left(90), quantity, amount, chargeSlip, qtyIssued, idNum);
}

bool IsCreditMemoUsed(Connection& c, const QString& cmNumber)
{
    return creditMemoUsed(c, cmNumber);
}

QString TakeCreditMemoNumber(Connection& conn)
{
    if (!conn.inTransaction())
        throw DbError(QStringLiteral("A credit memo number can only be taken inside the save's transaction."));
    return QString::number(takeUnusedNumber(conn, QStringLiteral("INVENTORY..tbInvSlipCounter"), QStringLiteral("LastNumber"),
                                            QStringLiteral("CounterID"), QStringLiteral("CREDITMEMO"),
                                            [&](qint64 n) { return creditMemoUsed(conn, QString::number(n)); }));
}

QString NextCreditMemoNumber(Connection& conn)
{
    const QVariant last = conn.scalar(QStringLiteral("SELECT LastNumber FROM INVENTORY..tbInvSlipCounter WHERE CounterID = ?"),
                                      {QStringLiteral("CREDITMEMO")});
    if (last.isNull()) return QString();
    for (qint64 n = DbValue::toLong(last) + 1;; ++n)
        if (!creditMemoUsed(conn, QString::number(n))) return QString::number(n);
}
