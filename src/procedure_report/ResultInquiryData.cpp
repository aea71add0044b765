#include "procedure_report/ResultInquiryData.h"

#include "hospital/procedures/clinical_area/ProcedureReportProcedures.h"
#include "platform/db/Connection.h"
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

QString ShortDateOf(const QString& listDate)
{
    const QDateTime dt = QDateTime::fromString(listDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (dt.isValid()) return Fmt::shortDate(dt.date());
    const QDate d = QDate::fromString(listDate.left(10), QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? Fmt::shortDate(d) : listDate;
}

}
