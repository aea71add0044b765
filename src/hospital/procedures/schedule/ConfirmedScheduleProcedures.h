#pragma once
// The SCHEDULE routines behind the list of confirmed operation schedules.
#include "platform/db/Routine.h"

#include <QString>

namespace ScheduleDb {
// The confirmed operation schedules, soonest first. Columns by position: 0 patient, 1 procedure,
// 2 surgeon, 3 requesting station, 4 the schedule ("mm/dd/yyyy hh:mm:ss AM/PM"), 5 request number
// and 6 admission number (what the revoke takes), 7 hospital number, 8 remarks.
extern const Routine<> sp_List_ConfirmedORSchedule;
// Request number, admission number, employee. Revokes the schedule only while it is confirmed and
// its time has not come: returns Revoked, the number revoked (0 or 1).
extern const Routine<const QString&, const QString&, const QString&> sp_Revoke_Confirmed_ORSchedule;
}
