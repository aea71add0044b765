#pragma once
// The CLINICAL_AREA routine that lists what a charged package issued on its slip,
// with the items recorded as returned.
#include "platform/db/Routine.h"

#include <QString>

namespace ClinicalAreaDb {
// Admission, charge slip, package code (the prices are those the slip charged). One row per item the
// package issued on the slip, in the order charged, with what is left of it: the quantity issued less
// what came back to stock under the slip, and its amount at the price it was issued. Items with
// nothing left are not listed. Columns: 0 empty, 1 department, 2 item, 3 description, 4 quantity,
// 5 unit price, 6 amount, 7 "1" when the item is recorded as returned for that admission and slip,
// else "0". No package: no rows.
extern const Routine<const QString&, const QString&, const QString&> CLReturnedPlusDefaultItems;
}
