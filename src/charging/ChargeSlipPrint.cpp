/*
 * Fills the charge slip report and opens it in a viewer, for a fresh save, for a reprint or for
 * values the caller has ready. A save brings its own time and user name, while a reprint finds the
 * user in the log book and parses the posting time from text. Both lay their values out through
 * ChargeSlipValues. Where the slip's print lines are made afresh, that step comes before the
 * report opens.
 */
#include "charging/ChargeSlipPrint.h"

#include "access/AccessCheck.h"
#include "hospital/procedures/station/ChargePostingProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Format.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/modReports.h"

#include <QLocale>

namespace {
const QString kSlipReport = QStringLiteral("Charge_Slip_BlankForm.RPT");
const QString kPreprintedSlipReport = QStringLiteral("Charge_Slip_New.RPT");
}

void ShowChargeSlip(bool preprinted, const QVariantList& values, const QString& caption)
{
    ShowReport({.file = preprinted ? kPreprintedSlipReport : kSlipReport, .params = values, .view = ReportView::Viewer, .caption = caption});
}

QVariantList ChargeSlipValues(const ChargeSlipHeader& h, const QString& slip, const QString& postedAt, const QString& userName,
                              const QString& copyMark)
{
    // The order follows the report's parameter fields, so a value moved here prints in another
    // field. The repeats count as places too: postedAt fills the 9th and 10th, userName the 13th
    // to 15th, and copyMark the 16th.
    return {slip,     h.patientName, h.hospNum, h.ageSex,  h.membership, h.company,
            h.room,   h.idNum,       postedAt,  postedAt,  h.doctor,     h.admType,
            userName, userName,      userName,  copyMark};
}

void PrintChargeSlip(Connection& c, const ChargeSlipHeader& h, const QString& slip, const QDateTime& postedAt,
                     const QString& userName)
{
    if (StationParameters().OnlyShowPackageCSlip())
        RunPrint(c, [&] { StationDb::sp_CL_ReprintChargeSlip(c, slip, h.idNum); });
    // Tested after the lines are rebuilt, so a hospital that prints no slips still gets the
    // rebuilt lines.
    if (!Session.HospitalInfo.IsPrintChargeSlip) return;
    ShowReport({.file = kSlipReport,
                .params = ChargeSlipValues(h, slip, Fmt::serverDateText(postedAt), userName, QStringLiteral("ORIGINAL COPY")),
                .view = ReportView::ModalViewer, .caption = QStringLiteral("Print ChargeSlip")});
}

void ReprintChargeSlip(Connection& c, const ChargeSlipHeader& h, const QString& slip, const QString& postedAt)
{
    // the slip's lines of this admission alone: a number is one admission's
    RunPrint(c, [&] { StationDb::sp_CL_ReprintChargeSlip(c, slip, h.idNum); });
    const QString user = ChargeSlipUserName(c, slip, h.idNum);
    ShowReport({.file = kSlipReport,
                .params = ChargeSlipValues(h, slip.trimmed(), ChargeSlipDateText(postedAt), user, QStringLiteral("REPRINTED COPY")),
                .view = ReportView::Viewer, .caption = QStringLiteral("Reprint Charge Slip")});
}

QString ChargeSlipUserName(Connection& c, const QString& slip, const QString& idNum)
{
    // The log book takes a line for every row a save posts, by the validated user; later lines under
    // the same slip (returns) come after it.
    const Recordset rs = c.query(QStringLiteral("SELECT L.ProcessBy, U.EmployeeID, U.LastName, U.FirstName, U.MiddleName "
                                                "FROM STATION..tbNurseLogbook L "
                                                "LEFT JOIN PASSWORD..tbPasswordMain U ON U.EmployeeID = L.ProcessBy "
                                                "WHERE L.ReferenceNum = ? AND L.IDNum = ? ORDER BY L.LogID LIMIT 1"),
                                 {slip.trimmed(), idNum.trimmed()});
    if (rs.isEmpty()) return QString();
    // The LEFT JOIN keeps a log line whose user has no password row; EmployeeID is then empty, and
    // the logged ID stands in for the name.
    if (rs.text(QStringLiteral("EmployeeID")).isEmpty()) return rs.text(QStringLiteral("ProcessBy")).trimmed();
    return UserFullName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")), rs.text(QStringLiteral("MiddleName")));
}

QString ChargeSlipDateText(const QString& postedAt)
{
    const QString t = postedAt.trimmed();
    const QLocale c = QLocale::c();
    // The first form that fits the whole text wins. "03/04/2024 14:05" has no seconds, so it falls
    // through to "MM/dd/yyyy HH:mm" and is read month first, as 4 March.
    for (const char* form : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "MM/dd/yyyy hh:mm:ss AP", "MM/dd/yyyy h:mm:ss AP",
                             "M/d/yyyy h:mm:ss AP", "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy HH:mm", "yyyy-MM-dd HH:mm"}) {
        const QDateTime dt = c.toDateTime(t, QString::fromLatin1(form));
        if (dt.isValid()) return Fmt::serverDateText(dt);
    }
    // Tried only once no form with a time has fitted; a bare date is shown as midnight of that
    // day.
    for (const char* form : {"yyyy-MM-dd", "MM/dd/yyyy", "M/d/yyyy"}) {
        const QDate d = c.toDate(t, QString::fromLatin1(form));
        if (d.isValid()) return Fmt::serverDateText(QDateTime(d, QTime(0, 0)));
    }
    return t;
}
