#pragma once
// The CLINICAL_AREA routine that clears the items recorded as returned from a charged package.
#include "platform/db/Routine.h"

#include <QString>

namespace ClinicalAreaDb {
// Admission number, charge slip. Leaves no returned item recorded for that admission and slip.
extern const Routine<const QString&, const QString&> CLDeleteCurrentReturned;
}
