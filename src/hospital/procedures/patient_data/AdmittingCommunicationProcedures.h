#pragma once
// The PATIENT_DATA routine of the request to admit the patient of an out-patient visit.
#include "platform/db/Routine.h"

#include <QString>

namespace PatientDataDb {
// Hospital number, admission number of the visit, user ID. Records a pending request unless the
// visit already has one; one row with the number of requests recorded (RowsAffected, 0 or 1).
extern const Routine<const QString&, const QString&, const QString&> sp_ER_Save_Admitting_Communication;
}
