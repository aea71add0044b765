#pragma once
// The CLINICAL_AREA routine that lists the items of a package.
#include "platform/db/Routine.h"

#include <QString>

namespace ClinicalAreaDb {
// Package code, price class ("O" the cash out-patient price, anything else the in-patient price).
// One row per active item in line order, columns by position: 0 line number, 1 item code, 2 department code,
// 3 description, 4 quantity included, 5 the item's unit price, 6 stock location ('' for a service),
// 7 inclusion state ("1" included), 8 specimen, 9 laboratory section, 10 dosage ID.
extern const Routine<const QString&, const QString&> CLGet_ADMPackage_Items;
}
