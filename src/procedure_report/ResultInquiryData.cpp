/*
 * Reads the result inquiry's two lists through the ClinicalAreaDb calls and checks that a chosen
 * admission stands for one patient. RequireOnePatient returns no data: it passes or refuses, and
 * the caller loads the exams separately.
 */
#include "procedure_report/ResultInquiryData.h"

#include "hospital/procedures/clinical_area/ProcedureReportProcedures.h"
#include "hospital/StayTables.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/text/Format.h"

#include <QDateTime>

namespace ResultInquiryData {

Recordset SearchPatients(Connection& c, const QString& lastName, const QString& hospNum, const QString& idNum,
                         const QDate& date, const QString& status)
{
    return ClinicalAreaDb::GetCL_ResultList(c, lastName, hospNum, idNum, date, status);
}

Recordset LoadPatientExams(Connection& c, const QString& idNum, const QString& mainRevenueID)
{
    return ClinicalAreaDb::GetCLPatientExams(c, idNum, mainRevenueID);
}

void RequireOnePatient(Connection& c, const QString& idNum)
{
    const QString id = idNum.trimmed();
    // either table, as the list reads them
    const Recordset rs = c.query(QStringLiteral("SELECT S.HospNum AS HospNum FROM (SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ? "
                                                "UNION ALL SELECT HospNum FROM PATIENT_DATA..TBOUTPATIENT WHERE IDNum = ?) S "
                                                "LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = S.HospNum"),
                                 {id, id});
    // An admission found in neither table passes without a word: there are no two rows to tell
    // apart.
    if (rs.isEmpty()) return;
    // Each table goes with its own key value; the master record's is the hospital number of the
    // first row read above.
    OneRowRead::refuseJoinedTwins(c, rs,
                                  {{StayTables::InPatient().stay, {id}},
                                   {StayTables::OutPatient().stay, {id}},
                                   {QStringLiteral("PATIENT_DATA..tbMaster"), {rs.textAt(0, QStringLiteral("HospNum")).trimmed()}}});
}

QString ShortDateOf(const QString& listDate)
{
    const QDateTime dt = QDateTime::fromString(listDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (dt.isValid()) return Fmt::shortDate(dt.date());
    // A text whose time part does not fit the pattern still gives its date from the first ten
    // characters; without a date there, it comes back as it was.
    const QDate d = QDate::fromString(listDate.left(10), QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? Fmt::shortDate(d) : listDate;
}

}
