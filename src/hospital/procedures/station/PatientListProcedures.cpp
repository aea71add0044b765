// Stand-in of the station's patient list: the in-patients ('A') or out-patients ('O') of the
// hospital, by last name, hospital number or admission number.
#include "hospital/procedures/station/PatientListProcedures.h"
#include "hospital/procedures/ListDateText.h"
#include "hospital/procedures/PatientListFilter.h"
#include "hospital/StayTables.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"

namespace {

// Result columns, in the order the lists show them: hospital number, admission number, name,
// admission, discharge and billing dates (text), cash-basis flag (1/0), cash-basis text (each
// section followed by a comma). The name is marked where another row of the stay's table holds its
// number too, or another master row the patient's (%2): each of them is listed so, never one as if it
// were the patient's only stay or record.
const char* const kInPatientColumns =
    "SELECT P.HospNum AS HospNum, P.IDNum AS IDNum, "
    "COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') || %2 AS PatientName, %1"
    "CASE WHEN P2.IDNum IS NOT NULL AND COALESCE(P2.OkeyCL, 0) = 0 THEN 1 ELSE 0 END AS CashBasis, "
    "CASE WHEN P2.IDNum IS NOT NULL AND COALESCE(P2.OkeyCL, 0) = 0 THEN RTRIM('CASH BASIS: CATHLAB, ' "
    "|| CASE WHEN COALESCE(P2.OkeyLab, 0) = 0 THEN 'LABORATORY, ' ELSE '' END "
    "|| CASE WHEN COALESCE(P2.OkeyXray, 0) = 0 THEN 'X-RAY, ' ELSE '' END "
    "|| CASE WHEN COALESCE(P2.OkeyUltra, 0) = 0 THEN 'ULTRASOUND, ' ELSE '' END "
    "|| CASE WHEN COALESCE(P2.OkeyCT, 0) = 0 THEN 'CT-SCAN, ' ELSE '' END "
    "|| CASE WHEN COALESCE(P2.OkeyHS, 0) = 0 THEN 'HEART STATION, ' ELSE '' END "
    "|| CASE WHEN COALESCE(P2.OkeyPH, 0) = 0 THEN 'PHARMACY, ' ELSE '' END "
    "|| CASE WHEN COALESCE(P2.OkeyCS, 0) = 0 THEN 'CENTRAL SUPPLY, ' ELSE '' END) ELSE '' END AS CashBasisText ";

const char* const kOutPatientColumns =
    "SELECT O.HospNum AS HospNum, O.IDNum AS IDNum, "
    "COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') || %2 AS PatientName, %1"
    "CASE WHEN COALESCE(O.OPDClass, '') = 'A' THEN 1 ELSE 0 END AS CashBasis, "
    "CASE WHEN COALESCE(O.OPDClass, '') = 'A' THEN 'OPD CASH REGISTRATION,' ELSE '' END AS CashBasisText ";

// The stay's three dates in the stored form (ListDateText::storedSql).
QString dateColumns(Engine engine, const QString& stay)
{
    QString out;
    for (const char* name : {"AdmDate", "DcrDate", "BillingDate"}) {
        const QString column = stay + QLatin1Char('.') + QLatin1String(name);
        out += ListDateText::storedSql(engine, column);
        out += QStringLiteral(" AS %1, ").arg(QLatin1String(name));
    }
    return out;
}

QString statement(Engine engine, bool inPatients, const PatientListFilter& f)
{
    const QString stay = inPatients ? QStringLiteral("P") : QStringLiteral("O");
    const QString stayName = (inPatients ? StayTables::InPatient() : StayTables::OutPatient()).stay;
    QString sql = QString::fromLatin1(inPatients ? kInPatientColumns : kOutPatientColumns)
                      .arg(dateColumns(engine, stay),
                           QStringLiteral("COALESCE(NULLIF(%1, ''), %2)")
                               .arg(OneRowRead::twinMarkSql(stayName, QStringLiteral("W"), QStringLiteral("W.IDNum = %1.IDNum").arg(stay)),
                                    OneRowRead::twinMarkSql(QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("W"),
                                                            QStringLiteral("W.HospNum = M.HospNum"))));
    const QString stayTable = stayName + QLatin1Char(' ') + stay;
    // A name search starts from the master file's name index; the others from the stays.
    if (f.kind == PatientListFilter::ByLastName)
        sql += QStringLiteral("FROM PATIENT_DATA..tbMaster M JOIN %1 ON %2.HospNum = M.HospNum ").arg(stayTable, stay);
    else
        sql += QStringLiteral("FROM %1 LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = %2.HospNum ").arg(stayTable, stay);
    // Only a stay on cash basis for the department shows flags: the others are left out of the
    // join, so that the small index of those stays alone serves it.
    if (inPatients)
        sql += QStringLiteral("LEFT JOIN PATIENT_DATA..tbPatient2 P2 ON P2.IDNum = P.IDNum AND (P2.OkeyCL IS NULL OR P2.OkeyCL = 0) ");
    sql += QStringLiteral("WHERE ") +
           f.condition(engine, stay + QStringLiteral(".IDNum"), stay + QStringLiteral(".HospNum"), QStringLiteral("M.LastName"),
                       stay + QStringLiteral(".DcrDate IS NULL"));
    sql += QStringLiteral(" ORDER BY M.LastName, M.FirstName, M.MiddleName, %1.AdmDate DESC").arg(stay);
    return sql;
}

Recordset getPatientList(Connection& c, const QString& kind, const QString& lastName, const QString& hospNum, const QString& admission)
{
    const bool inPatients = kind.trimmed().toUpper() != QLatin1String("O");
    const PatientListFilter f = PatientListFilter::from(lastName, hospNum, admission);
    return ListDateText::withDateColumns(c.query(statement(c.engine(), inPatients, f), f.params), {3, 4, 5});
}

} // namespace

const Routine<const QString&, const QString&, const QString&, const QString&> StationDb::sp_Get_CL_PatientList{&getPatientList};
CATHLAB_PROCEDURE("STATION..sp_Get_CL_PatientList", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Get_CL_PatientList.run(c, a.text(0), a.text(1), a.text(2), a.text(3));
});
