/*
 * Hands the patient list windows' look-ups to the database on the caller's connection, catching no
 * failure itself.
 */
#include "patients/PatientListData.h"

#include "hospital/procedures/clinical_area/CathLabCaseProcedures.h"
#include "hospital/procedures/station/PatientListProcedures.h"
#include "platform/db/Connection.h"

namespace PatientListData {

Recordset StationPatients(Connection& conn, bool inPatients, const QString& lastName, const QString& hospNum,
                          const QString& idNum)
{
    return StationDb::sp_Get_CL_PatientList(conn, inPatients ? QStringLiteral("A") : QStringLiteral("O"), lastName, hospNum, idNum);
}

Recordset CathLabCases(Connection& conn, const QString& lastName, const QString& hospNum, const QString& idNum)
{
    return ClinicalAreaDb::CL_LoadPatientList(conn, lastName, hospNum, idNum);
}

Recordset PostedPackages(Connection& conn, const QString& idNum)
{
    // COALESCE gives a null PackageID the very value it is compared with, so such rows drop out.
    // DISTINCT works on the pair: a package posted under two RefNums comes back twice.
    return conn.query(QStringLiteral("SELECT DISTINCT PackageID, RefNum FROM Clinical_Area..tbCathLabLogBook "
                                     "WHERE IDNum = ? AND RecordStatus = 'X' AND COALESCE(PackageID, '') <> ''"),
                      {idNum.trimmed()});
}

} // namespace PatientListData
