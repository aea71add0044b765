#pragma once
// The STATION routine that lists the standard credit-memo remarks.
#include "platform/db/Routine.h"

namespace StationDb {
// Whether only the active remarks are listed (else every remark). Columns: RemarksCode, Remarks (the
// text the pickers take).
extern const Routine<bool> sp_Nurse_Get_CMRemarks;
}
