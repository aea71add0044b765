#pragma once
// The CLINICAL_AREA routine that totals the cath lab's charges of an admission.
#include "platform/db/Routine.h"

#include <QString>

namespace ClinicalAreaDb {
// Hospital number, admission number, item ('' for all). One row (Amount: charges less
// credits under the cath lab's revenue code) when the admission has cath lab lines.
extern const Routine<const QString&, const QString&, const QString&> CheckForCathLabCharges;
}
