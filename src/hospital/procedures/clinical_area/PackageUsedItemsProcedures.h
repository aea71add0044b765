#pragma once
// The CLINICAL_AREA routines that list what was used under a charge, for its reversal: the items of
// a package (from the department's log book) and the items used under a consigned package or with
// an equipment charge (from the panel items the save issued). Every list has the same columns: key,
// revenue, item, description, quantity, amount, the log-book sequence number, and the stock
// location the save issued the item from ("" for none).
#include "platform/db/Routine.h"

#include <QString>

namespace ClinicalAreaDb {
// Admission, slip, the package's item code. The package's items still posted.
extern const Routine<const QString&, const QString&, const QString&> Get_PackageUsedItems;
// Admission, slip. The panel items of the kind the slip issued to the admission and
// that are not returned yet; after the columns every list has, the charge line each was used under
// (its department and item, '' for a row that did not record it) and the log-book line of its issue
// (0 for none). The rows carry no admission: a row is the admission's when the admission's bill
// holds the charge line it was used under on the slip (any line of the slip, for a row that did not
// record it); where another admission's bill holds such a line too (a slip number two writers
// took), only when the admission's line was written with the row, by the same save.
// Get_UsedConsignedItems lists the consigned package's items, Get_UsedEquipmentItems those used
// with an equipment charge.
extern const Routine<const QString&, const QString&> Get_UsedConsignedItems;
extern const Routine<const QString&, const QString&> Get_UsedEquipmentItems;
}
