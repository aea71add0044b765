#pragma once
// The STATION routine that lists the standard credit-memo remarks.
#include "platform/db/Routine.h"

namespace StationDb {
// 1 lists the active remarks, any other value every remark. Columns: RemarksCode, Remarks (the text
// the pickers take).
extern const Routine<int> sp_Nurse_Get_CMRemarks;
}
