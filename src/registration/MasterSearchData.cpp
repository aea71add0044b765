/*
 * Lookups for the master patient search, each a single statement or procedure call on the caller's
 * connection, with no state kept between them. The yes/no checks reduce a result to whether a row
 * came back; only the name label test works without the database.
 */
#include "registration/MasterSearchData.h"

#include "hospital/procedures/hemodialysis/PatientLoadProcedures.h"
#include "hospital/procedures/patient_data/RegistrationProcedures.h"
#include "platform/db/Connection.h"

namespace MasterSearchData {

Recordset Search(Connection& c, const MasterPatientSearch& k)
{
    return PatientDataDb::sp_Adm_MasterPatientSearch(c, k);
}

bool CheckCardNumber(Connection& c, const QString& hospNum)
{
    // COALESCE makes a null card number read as blank, so null, blanks and an unknown hospital
    // number all answer false.
    const Recordset rs = c.query(QStringLiteral("SELECT COALESCE(CardNumber, '') AS CardNumber FROM Patient_Data..tbMaster WHERE HospNum = ?"),
                                 {hospNum.trimmed()});
    return !rs.isEmpty() && !rs.text(QStringLiteral("CardNumber")).trimmed().isEmpty();
}

bool HasOpenAdmission(Connection& c, const QString& hospNum)
{
    return !c.query(QStringLiteral("SELECT 1 AS Found FROM patient_Data..tbpatient WHERE HospNum = ? AND DcrDate IS NULL LIMIT 1"),
                    {hospNum.trimmed()})
                .isEmpty();
}

bool HasOpenVisit(Connection& c, const QString& hospNum)
{
    return !c.query(QStringLiteral("SELECT 1 AS Found FROM patient_Data..tboutpatient WHERE HospNum = ? AND DcrDate IS NULL LIMIT 1"),
                    {hospNum.trimmed()})
                .isEmpty();
}

QVariant OldAccountsAmount(Connection& c, const QString& hospNum)
{
    const Recordset rs = PatientDataDb::sp_Adm_ComputePatientsOldAccounts(c, hospNum);
    // No row gives an invalid QVariant, while a row whose Amount is null gives 0, so callers can
    // tell the two apart.
    if (rs.isEmpty()) return {};
    const QVariant v = rs.value(QStringLiteral("Amount"));
    return v.isNull() ? QVariant(0) : v;
}

Recordset LoadPatient(Connection& c, const QString& hospNum)
{
    return HemodialysisDb::sp_Adm_LoadPatient(c, hospNum);
}

bool IsKnownLastName(Connection& c, const QString& name)
{
    return !PatientDataDb::sp_Adm_ValidateLastName(c, name.trimmed()).isEmpty();
}

bool HasNameLabel(const QString& name)
{
    // The padding lets a label match at either end: "CRUZ JR" becomes " CRUZ JR ", which holds "
    // JR ". Matching is case-sensitive.
    const QString padded = QLatin1Char(' ') + name + QLatin1Char(' ');
    for (const char* label : {" SR ", " JR ", " II", " IV"})
        if (padded.contains(QLatin1String(label))) return true;
    return false;
}

} // namespace MasterSearchData
