#pragma once
// The CLINICAL_AREA routine that tells whether a package is already charged.
#include "platform/db/Routine.h"

#include <QString>

namespace ClinicalAreaDb {
// Admission, package code, section. The net amount of the package's charges to the
// admission under that section (Amount, null when never charged); revocations post negative lines.
// A package is billed under the code it was charged by: its own code (the package picker) or an
// item actively linked to it (typed), so the lines of every such code of the same package count;
// an item of an inactive link is charged as a service (the database's rule reads it so too).
extern const Routine<const QString&, const QString&, const QString&> CLCheckPackageAlreadyCharged;
}
