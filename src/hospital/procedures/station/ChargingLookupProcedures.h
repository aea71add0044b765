#pragma once
// The STATION routines that the charging look-ups call.
#include "platform/db/Routine.h"

#include <QString>

namespace StationDb {
// Department, system, mode. The department's AR code (ARCode) for that system and mode.
extern const Routine<const QString&, const QString&, const QString&> sp_Get_ARCodes;
// An item code. A row when the item is on the national formulary list.
extern const Routine<const QString&> CheckIfPNF;
}
