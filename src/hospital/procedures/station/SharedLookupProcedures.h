#pragma once
// The STATION routines behind the shared look-ups: charging codes, doctors' rates, room class,
// special-rate code, senior citizens, transplant and dialysis tags, department clearance, PHIC and
// international patients.
#include "platform/db/Routine.h"

#include <QString>
#include <optional>

namespace StationDb {
// A revenue code, or '' for all. Columns: the code, then its description.
extern const Routine<const std::optional<QString>&> sp_CL_ChargingCodes;
// Doctor code, rate class letter. One row (Amount) when the doctor has a fee for the class.
extern const Routine<const QString&, const QString&> sp_Nurse_Get_Doctors_Rate;
// Room. One row (RoomClassID) when the room exists.
extern const Routine<const QString&> sp_Nurse_Get_RoomClassification;
// Admission number, patient type. One row (isSpecial: as its further data keep it, "0" when it has
// none) when the admission exists among the admissions of that type.
extern const Routine<const QString&, const QString&> sp_Nurse_Get_PatientType;
// Admission number. One row when the patient was 60 or older on the day of admission.
extern const Routine<const QString&> sp_Nurse_Check_Patient_IsSeniorCitizen;
// Admission number, transplant code, dialysis code. Stores both tags.
extern const Routine<const QString&, const QString&, const QString&> sp_Nurse_Update_OtherInfo;
// Admission number, department. One row (ClearDate) when the department has a clearance row for the
// admission.
extern const Routine<const QString&, const QString&> sp_Nurse_Check_ClearedDepartment;
// Admission number. One row when the admission has a valid PHIC membership.
extern const Routine<const QString&> CheckIfValidPHICPatient;
// Admission number. One row (isInternational, null when the nationality is not on file) when the
// admission exists.
extern const Routine<const QString&> CheckIfInternational;
}
