#pragma once
// The STATION routines behind the receivable patient search: the discharged patients of a search
// key, and whether an account is under cash basis for the department.
#include "platform/db/Routine.h"

#include <QString>

namespace StationDb {
// Kind ("A" in-patients, "O" out-patients), last name (start of), hospital number, admission number;
// an empty key is not used. The discharged stays, newest discharge first, in the columns the search
// lists.
extern const Routine<const QString&, const QString&, const QString&, const QString&> sp_Get_Recievable_DRPatient;
// Admission number, patient type ("I" or "O"). One row when the account is under cash basis: an
// in-patient whose department flag OkeyCL is clear, an out-patient of class "A".
extern const Routine<const QString&, const QString&> sp_Nurse_Check_Patient_If_CashBasis;
}
