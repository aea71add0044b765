// Stand-in of the CLINICAL_AREA procedure that clears the items recorded as returned from a
// charged package.
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"

namespace {

// Arguments: admission number, charge slip, acting user. Leaves no returned item recorded for that
// admission and slip.
Recordset deleteCurrentReturned(Connection& c, const ProcedureArgs& a)
{
    // a set: every item recorded as returned under the admission's slip, each by its own number
    TransactionGuard tx(c);
    DeleteRecordRows(tx, HoldRecordRows(tx, {.table = QStringLiteral("CLINICAL_AREA..tbCLReturnedItems"),
                                             .columns = {QStringLiteral("IDNum"), QStringLiteral("RefNum")},
                                             .values = {a.text(0).trimmed(), a.text(1).trimmed()}},
                                        {QStringLiteral("ReturnedID")}));
    tx.commit();
    return Recordset();
}

} // namespace

CATHLAB_PROCEDURE("CLINICAL_AREA..CLDeleteCurrentReturned", deleteCurrentReturned);
