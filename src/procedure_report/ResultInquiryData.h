#pragma once
#include "platform/db/Recordset.h"

#include <QDate>

class Connection;

// The result inquiry's two lists.
namespace ResultInquiryData {
// Patients with department requests (Clinical_Area..GetCL_ResultList): last name, hospital and
// admission number as typed, the request date (none: every date), the status.
Recordset SearchPatients(Connection& c, const QString& lastName, const QString& hospNum, const QString& idNum,
                         const QDate& date, const QString& status);
// The department's exams of one admission (Clinical_Area..GetCLPatientExams).
Recordset LoadPatientExams(Connection& c, const QString& idNum, const QString& mainRevenueID);
// The admission chosen from the patients' list, read with its patient's master record before its
// exams are shown: a stay, visit or master record two rows hold is refused in words (OneRowRead),
// so that the window never shows one row's data as the patient's.
void RequireOnePatient(Connection& c, const QString& idNum);
// A date of the lists ("mm/dd/yyyy hh:mm:ss AM/PM") as "mm/dd/yyyy"; other text unchanged.
QString ShortDateOf(const QString& listDate);
}
