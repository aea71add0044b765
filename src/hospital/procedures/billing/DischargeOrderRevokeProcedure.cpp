// Stand-in of the billing office's revoke of a discharge order.
#include "hospital/procedures/RowsAffected.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"

namespace {

// Arguments: admission number, user, reason. Revokes the order unless it is revoked already.
Recordset revokeHBPS(Connection& c, const ProcedureArgs& a)
{
    // the admission's one order, by its identity: another program's second order of the number is refused
    TransactionGuard tx(c);
    const RecordRow order = HoldRecordRow(tx, {.table = QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"), .columns = {QStringLiteral("IDNum")},
                                               .values = {a.text(0).trimmed()}});
    const int n = order.found ? c.execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RecordStatus = 'R', RevokedBy = ?, "
                                                         "RevokeDate = GETDATE(), RevokeReason = ? WHERE %1 AND COALESCE(RecordStatus, '') <> 'R'")
                                              .arg(order.where),
                                          QVariantList{a.text(1), a.text(2)} + order.params)
                              : 0;
    tx.commit();
    return RowsAffected(n);
}

} // namespace

CATHLAB_PROCEDURE("Billing..sp_Billing_RevokeHBPS", revokeHBPS);
