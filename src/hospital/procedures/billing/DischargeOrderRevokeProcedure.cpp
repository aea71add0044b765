// Stand-in of the billing office's revoke of a discharge order.
#include "hospital/procedures/billing/DischargeOrderRevokeProcedure.h"
#include "hospital/procedures/RowsAffected.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"

namespace {

// Holds the order's row and updates it in one transaction, so the status tested by the update is
// that of the row held. The answer is 0 both when no order is found and when it is revoked
// already.
Recordset revokeHBPS(Connection& c, const QString& idNum, const QString& userID, const QString& reason)
{
    // the admission's one order, by its identity: another program's second order of the number is refused
    TransactionGuard tx(c);
    const RecordRow order = HoldRecordRow(tx, {.table = QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"), .columns = {QStringLiteral("IDNum")},
                                               .values = {idNum.trimmed()}});
    // The condition from the held row is put in after the SET list, so its parameters must follow
    // the user and the reason. COALESCE lets an order with a null status be revoked, since a null
    // compared with 'R' would not pass the test.
    const int n = order.found ? c.execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RecordStatus = 'R', RevokedBy = ?, "
                                                         "RevokeDate = GETDATE(), RevokeReason = ? WHERE %1 AND COALESCE(RecordStatus, '') <> 'R'")
                                              .arg(order.where),
                                          QVariantList{userID, reason} + order.params)
                              : 0;
    tx.commit();
    return RowsAffected(n);
}

} // namespace

const Routine<const QString&, const QString&, const QString&> BillingDb::sp_Billing_RevokeHBPS{&revokeHBPS};
CATHLAB_PROCEDURE("Billing..sp_Billing_RevokeHBPS", [](Connection& c, const ProcedureArgs& a) {
    return BillingDb::sp_Billing_RevokeHBPS.run(c, a.text(0), a.text(1), a.text(2));
});
