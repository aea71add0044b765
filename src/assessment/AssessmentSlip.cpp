/*
 * Prepares an assessment's slip and opens it in the report viewer. AssessmentSlipHeaderOf copies
 * the patient's particulars into a header, and ShowAssessmentSlip runs the print procedure for the
 * number, looks up the account and passes the values from AssessmentSlipValues to the report. The
 * procedure has to run before the report is shown, since it makes the lines the slip prints.
 */
#include "assessment/AssessmentSlip.h"

#include "hospital/procedures/station/AssessmentProcedures.h"
#include "platform/db/Connection.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/modReports.h"

// The report takes these by position, so an entry added, dropped or moved shifts all that follow.
// Age "34 " and sex "F" become "34 / F"; user id "12" with name "Cruz" becomes "(12) Cruz" in the
// fourteenth place, between two plain copies of the name.
QVariantList AssessmentSlipValues(const AssessmentSlipHeader& h, const QString& number, const QString& company,
                                  const QString& dateText, const QString& userId, const QString& userName, const QString& copyMark,
                                  const QString& summary)
{
    return {number,
            h.patientName,
            h.hospNum,
            h.age.trimmed() + QStringLiteral(" / ") + h.sex.trimmed(),
            h.membership,
            company,
            h.room,
            h.idNum,
            dateText,
            dateText,
            h.attendingDoctor,
            h.admType,
            userName,
            QStringLiteral("(") + userId.trimmed() + QStringLiteral(") ") + userName,
            userName,
            copyMark,
            summary};
}

void ShowAssessmentSlip(Connection& c, const AssessmentSlipHeader& h, const QString& number, const QString& dateText,
                        const QString& userId, const QString& userName, const QString& copyMark, const QString& summary,
                        const QString& caption)
{
    RunPrint(c, [&] { StationDb::sp_CL_PrintAssessment(c, number); });
    QString company = GetPatientAccount(c, h.idNum);
    // An admission without an account prints as PERSONAL, so the sixth value is not left empty.
    if (company.isEmpty()) company = QStringLiteral("PERSONAL");
    ShowReport({.file = QStringLiteral("Assessment_Slip_BlankForm.rpt"),
                .params = AssessmentSlipValues(h, number, company, dateText, userId, userName, copyMark, summary),
                .view = ReportView::Viewer, .caption = caption});
}

// Designated initializers must follow the order in which the struct declares its fields, so a new
// field goes in at the same place here.
AssessmentSlipHeader AssessmentSlipHeaderOf(const PatientContext& patient)
{
    return {.patientName = patient.PatientName,
            .hospNum = patient.HospNum,
            .age = patient.Age,
            .sex = patient.Sex,
            .room = patient.Room,
            .idNum = patient.IDNum,
            .attendingDoctor = patient.AttendingDoctor,
            .membership = patient.Membership,
            .admType = patient.AdmType};
}
