#pragma once
// The CLINICAL_AREA routines of the charging save: the department's log book of package items, the
// package items replaced by others, and the case a charged package opens.
#include "platform/db/Routine.h"

struct CathLabLogLine;
struct CathLabCase;
struct ReplacedItem;

namespace ClinicalAreaDb {
// An item charged under a package, in the cath lab's log book: admission, slip, item, quantity,
// amount, date, department, user, location, package amount, rate option, status, package, unit
// price, quantity the package includes.
extern const Routine<const CathLabLogLine&> SaveToCathLabLogBook;
// Admission, slip, package, the package's own item, the item charged in its place.
extern const Routine<const ReplacedItem&> SaveToCathReplacedItems;
// Hospital number, admission, request number, package, amount, date, requesting doctor, status,
// patient type, user, slip, quantity, package name, revenue code. A case without a request number
// gets the next case number of the department.
extern const Routine<const CathLabCase&> SaveToCathLabMaster;
}
