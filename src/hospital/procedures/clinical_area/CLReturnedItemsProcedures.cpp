// Stand-in of the CLINICAL_AREA procedure that clears the items recorded as returned from a
// charged package.
#include "hospital/procedures/clinical_area/CLReturnedItemsProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"

namespace {

Recordset deleteCurrentReturned(Connection& c, const QString& idNum, const QString& slip)
{
    // a set: every item recorded as returned under the admission's slip, each by its own number
    TransactionGuard tx(c);
    DeleteRecordRows(tx, HoldRecordRows(tx, {.table = QStringLiteral("CLINICAL_AREA..tbCLReturnedItems"),
                                             .columns = {QStringLiteral("IDNum"), QStringLiteral("RefNum")},
                                             .values = {idNum.trimmed(), slip.trimmed()}},
                                        {QStringLiteral("ReturnedID")}));
    tx.commit();
    return Recordset();
}

} // namespace

const Routine<const QString&, const QString&> ClinicalAreaDb::CLDeleteCurrentReturned{&deleteCurrentReturned};
// By name the acting user comes third: the clearing keeps no record of it, but a call without it is
// refused, as the server refuses one.
CATHLAB_PROCEDURE("CLINICAL_AREA..CLDeleteCurrentReturned", [](Connection& c, const ProcedureArgs& a) {
    a.at(2);
    return ClinicalAreaDb::CLDeleteCurrentReturned.run(c, a.text(0), a.text(1));
});
