#pragma once
// The PATIENT_DATA routines that classify an admission: the out-patient rate type
// and whether billing has closed the account (late charges then go through the receivable update).
#include "platform/db/Routine.h"

#include <QString>

namespace PatientDataDb {
// Out-patient admission number. One row (RateType) when the visit has a classification.
extern const Routine<const QString&> sp_Get_OPD_Classification;
// Admission number. One row (IsReceivableUpdate 1 when billed and not yet invoiced by
// the receivable section, else 0) when the admission or visit exists; two rows of it refused in words.
extern const Routine<const QString&> sp_Check_Patient_For_ReceivableUpdate;
}
