#pragma once
// The STATION routines that the exam ordering and request checks call.
#include "platform/db/Routine.h"

#include <QString>

namespace StationDb {
// A laboratory exam code. One row per member when the exam is a profile (ExamID, ExamName, ProfileID,
// ProfileName), in the profile's order; no row otherwise.
extern const Routine<const QString&> sp_Nurse_Get_ProfileList;
// A laboratory exam code. One row per specimen it may be taken from (Code, Description).
extern const Routine<const QString&> sp_Nurse_GetLabExam_Specimen;
// Admission, item, section. The open requests of the item (Requestdate), latest first.
extern const Routine<const QString&, const QString&, const QString&> Nurse_CheckExamStatus;
// Admission, item, section. When the item was processed by its department or posted to the patient's
// bill today by the server's clock (ProcessDate), latest first.
extern const Routine<const QString&, const QString&, const QString&> Nurse_CheckExam_Posted;
// A request number. Who asked for it and what became of it: the request row gives the station, the
// status and who revoked it and when (its log-book line for a request revoked before the request kept
// them), its log-book line who processed it and when.
extern const Routine<const QString&> sp_Nurse_Check_Request;
// Admission, item, mode. Units issued to the patient and not yet administered (Unused): mode 1
// counts every medicine of the admission, any other mode only the item.
extern const Routine<const QString&, const QString&, int> Check_NotAdministeredMeds;
}
