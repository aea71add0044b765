#pragma once
// The STATION routine that counts the discharge notices waiting for the department.
#include "platform/db/Routine.h"

namespace StationDb {
// One row with RecCount: the notices sent to billing (final "F", or "P" once billing printed the
// processing sheet) whose admission the cath lab has not cleared yet.
extern const Routine<> spCL_LoadDischargeNoticeCount;
}
