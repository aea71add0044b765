#pragma once
// The CLINICAL_AREA routine of the department's case list: the cases of CLINICAL_AREA..TBCLPATIENT with their
// stays (in-patient admission or out-patient visit), read whole (the window reads it in pages:
// CaseListPages, whose statement this is).
#include "platform/db/Routine.h"

#include <QString>

namespace ClinicalAreaDb {
// Last name, hospital number, admission number.
extern const Routine<const QString&, const QString&, const QString&> CL_LoadPatientList;
}
