// Stand-in of the admitting office's load of a person's details, as the master patient search
// reads it for a pick.
#include "hospital/procedures/hemodialysis/PatientLoadProcedures.h"
#include "hospital/CivilStatusText.h"
#include "hospital/PersonNationality.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

Recordset loadAdmittingPatient(Connection& c, const QString& hospNum)
{
    const QString nationality = PersonNationalityIDSql(QStringLiteral("M"), QStringLiteral("M2"));
    return c.query(QStringLiteral(
        "SELECT M.BirthDate AS BirthDate, M2.BirthPlace AS BirthPlace, "
        "COALESCE(TRIM(Z.Town) || ', ' || COALESCE(Z.Province, ''), M.City) AS Town, M.ZipCode AS ZipCode, %1 AS CivilStatusName, "
        "M.CivilStatus AS CivilStatus, M.HouseStreet AS HouseStreet, M.Barangay AS Barangay, M.Occupation AS Occupation, "
        "%2 AS NationalityID, N.Nationality AS NationalityName, M2.ReligionID AS ReligionID, R.Religion AS ReligionName "
        "FROM PATIENT_DATA..tbMaster M LEFT JOIN PATIENT_DATA..tbMaster2 M2 ON M2.HospNum = M.HospNum "
        "LEFT JOIN BUILD_FILE..tbCoNationality N ON N.NationalityID = %2 "
        "LEFT JOIN BUILD_FILE..tbCoReligion R ON R.ReligionID = M2.ReligionID "
        "LEFT JOIN BUILD_FILE..tbCoAddress Z ON Z.ZipCode = M.ZipCode WHERE M.HospNum = ?")
                       .arg(CivilStatusNameSql(QStringLiteral("M.CivilStatus")), nationality),
                   {hospNum.trimmed()});
}

} // namespace

const Routine<const QString&> HemodialysisDb::sp_Adm_LoadPatient{&loadAdmittingPatient};

CATHLAB_PROCEDURE("HemoDialysis..sp_Adm_LoadPatient", [](Connection& c, const ProcedureArgs& a) {
    return HemodialysisDb::sp_Adm_LoadPatient.run(c, a.text(0));
});
