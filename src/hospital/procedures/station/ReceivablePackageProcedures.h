#pragma once
// The STATION routine that only the receivable update calls.
#include "platform/db/Routine.h"

struct UnusedPackageItem;

namespace StationDb {
// One unused stock item of a package, kept with the slip of the late charge that left it unused.
extern const Routine<const UnusedPackageItem&> sp_Save_PackageItems_Unused;
}
