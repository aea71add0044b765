/*
 * Passes two questions on to station procedures: the patient search hands its keys over exactly as
 * given, while the cash basis check trims both and turns the answer into a yes or no.
 */
#include "receivables/ReceivableSearchData.h"

#include "hospital/procedures/station/ReceivableProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace ReceivableSearchData {

Recordset ReceivablePatients(Connection& c, const QString& kind, const QString& lastName, const QString& hospNum,
                             const QString& idNum)
{
    return StationDb::sp_Get_Recievable_DRPatient(c, kind, lastName, hospNum, idNum);
}

bool IsCashBasis(Connection& c, const QString& idNum, const QString& patientType)
{
    // An answer that is not empty means cash basis; its content is not looked at.
    return !StationDb::sp_Nurse_Check_Patient_If_CashBasis(c, idNum.trimmed(), patientType.trimmed()).isEmpty();
}

}
