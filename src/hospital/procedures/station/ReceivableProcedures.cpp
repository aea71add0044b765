// Stand-ins of the procedures behind the receivable patient search: the discharged patients of a
// search key, and whether an account is under cash basis for the department.
#include "hospital/procedures/station/ReceivableProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/LikePattern.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"
#include "platform/text/Format.h"

namespace {

// Finds discharged stays by name, hospital number or admission number, and tells whether an
// account is on cash basis. The search picks the in-patient or out-patient table, lets the
// database filter, reduces the rows to one per stay, and copies them under the headings the list
// shows, passing the three dates through a helper that gives an empty string for a missing or
// unreadable date. The cash-basis check is separate and answers by the presence of a row. Both are
// reachable as typed routines and by procedure name.
QVariant dateCell(const QVariant& v)
{
    const QDateTime when = DbValue::toDateTime(v);
    return when.isValid() ? QVariant(Fmt::serverDateText(when)) : QVariant(QString());
}

Recordset receivablePatients(Connection& c, const QString& kind, const QString& lastName, const QString& hospNum, const QString& admission)
{
    // A kind other than "O", blank included, searches the in-patients.
    const bool outPatients = kind.trimmed().toUpper() == QLatin1String("O");
    const QString stay = outPatients ? QStringLiteral("PATIENT_DATA..TBOUTPATIENT") : QStringLiteral("PATIENT_DATA..tbPatient");
    // Each key is bound twice: the first placeholder switches its condition off when the key is
    // empty, the second does the matching. With all three empty, every discharged stay of the
    // table qualifies. A last name also excludes stays without a master row, as their M.LastName
    // is null. The ESCAPE character has to agree with the one Like::startsWith puts into the
    // pattern.
    const QString sql = QStringLiteral(
        "SELECT P.HospNum AS HospNum, P.IDNum AS IDNum, "
        "COALESCE(M.LastName, '') || ' ,' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') || %2 AS PatientName, "
        "P.AdmDate AS AdmDate, P.DcrDate AS DcrDate, P.BillingDate AS BillingDate "
        "FROM %1 P LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum "
        "WHERE P.DcrDate IS NOT NULL "
        "AND (? = '' OR UPPER(M.LastName) LIKE UPPER(?) ESCAPE '!') "
        "AND (? = '' OR P.HospNum = ?) AND (? = '' OR P.IDNum = ?) "
        "ORDER BY P.DcrDate DESC, P.IDNum")
                              // each stay another program stored under the same number listed marked
                              .arg(stay, OneRowRead::twinMarkSql(stay, QStringLiteral("W"), QStringLiteral("W.IDNum = P.IDNum")));
    // Trimming comes before the empty test in the SQL, so a key of blanks counts as not given.
    const QString last = lastName.trimmed(), hosp = hospNum.trimmed(), id = admission.trimmed();
    // a stay once, whatever second row another program stored of its patient (the name marked)
    const Recordset rs = OneRowRead::oneRowPerLine(c.query(sql, {last, Like::startsWith(last), hosp, hosp, id, id}), 1, {2});
    // The headings pair with the query's columns by position, so a change to the select list has
    // to be repeated here and in the loop below.
    Recordset out({QStringLiteral("Hospital #"), QStringLiteral("Admission #"), QStringLiteral("Patient Name"),
                   QStringLiteral("Admission Date"), QStringLiteral("Discharged Date"), QStringLiteral("Billing Date")},
                  {});
    for (int r = 0; r < rs.recordCount(); ++r)
        out.addRow({rs.valueAt(r, 0), rs.valueAt(r, 1), rs.valueAt(r, 2), dateCell(rs.valueAt(r, 3)), dateCell(rs.valueAt(r, 4)),
                    dateCell(rs.valueAt(r, 5))});
    return out;
}

Recordset cashBasis(Connection& c, const QString& admission, const QString& patientType)
{
    // An out-patient qualifies through the RateType of its class, not the class code itself; a
    // stay whose class has no row in tbCoOPDClass gives no row.
    if (patientType.trimmed().toUpper() == QLatin1String("O"))
        return c.query(QStringLiteral("SELECT O.IDNum FROM PATIENT_DATA..TBOUTPATIENT O "
                                      "JOIN BUILD_FILE..tbCoOPDClass C ON C.OPDClassID = O.OPDClass "
                                      "WHERE O.IDNum = ? AND C.RateType = 'A'"),
                       {admission.trimmed()});
    // A null OkeyCL is read as 1, so only a stored 0 returns the row that means cash basis.
    return c.query(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ? AND COALESCE(OkeyCL, 1) = 0"),
                   {admission.trimmed()});
}

} // namespace

const Routine<const QString&, const QString&, const QString&, const QString&> StationDb::sp_Get_Recievable_DRPatient{&receivablePatients};
CATHLAB_PROCEDURE("STATION..sp_Get_Recievable_DRPatient", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Get_Recievable_DRPatient.run(c, a.text(0), a.text(1), a.text(2), a.text(3));
});
const Routine<const QString&, const QString&> StationDb::sp_Nurse_Check_Patient_If_CashBasis{&cashBasis};
CATHLAB_PROCEDURE("Station..sp_Nurse_Check_Patient_If_CashBasis", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Nurse_Check_Patient_If_CashBasis.run(c, a.text(0), a.text(1));
});
