// Stand-in of the admitting office's load of a person's details, as the master patient search
// reads it for a pick.
#include "hospital/procedures/hemodialysis/PatientLoadProcedures.h"
#include "hospital/CivilStatusText.h"
#include "hospital/PersonNationality.h"
#include "hospital/PersonReligion.h"
#include "hospital/PersonTown.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

Recordset loadAdmittingPatient(Connection& c, const QString& hospNum)
{
    // the catalogues' names one value each, marked where another program's catalogue holds the code
    // twice: the person's one row, never whichever of two comes first
    const QString nationality = PersonNationalityIDSql(QStringLiteral("M"), QStringLiteral("M2"));
    const QString town = QStringLiteral("COALESCE(%1, M.City)")
                             .arg(PersonBookValueSql(QStringLiteral("M"), QStringLiteral("Z"), TownAndProvinceSql(QStringLiteral("Z")),
                                                     QStringLiteral("M.City")));
    return c.query(QStringLiteral(
        "SELECT M.BirthDate AS BirthDate, M2.BirthPlace AS BirthPlace, "
        "%3 AS Town, M.ZipCode AS ZipCode, %1 AS CivilStatusName, "
        "M.CivilStatus AS CivilStatus, M.HouseStreet AS HouseStreet, M.Barangay AS Barangay, M.Occupation AS Occupation, "
        "%2 AS NationalityID, %4 AS NationalityName, M2.ReligionID AS ReligionID, %5 AS ReligionName "
        "FROM PATIENT_DATA..tbMaster M LEFT JOIN PATIENT_DATA..tbMaster2 M2 ON M2.HospNum = M.HospNum WHERE M.HospNum = ?")
                       .arg(CivilStatusNameSql(QStringLiteral("M.CivilStatus")), nationality, town, NationalityNameSql(nationality),
                            ReligionNameSql(QStringLiteral("M2.ReligionID"))),
                   {hospNum.trimmed()});
}

} // namespace

const Routine<const QString&> HemodialysisDb::sp_Adm_LoadPatient{&loadAdmittingPatient};

CATHLAB_PROCEDURE("HemoDialysis..sp_Adm_LoadPatient", [](Connection& c, const ProcedureArgs& a) {
    return HemodialysisDb::sp_Adm_LoadPatient.run(c, a.text(0));
});
