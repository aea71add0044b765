#pragma once
// The STATION routines behind the user rights window.
#include "platform/db/Routine.h"

#include <QString>

namespace StationDb {
// Station ID, search text (as typed). The active users who may act for the station whose code, last
// name or full name begins with the text (any letter case); all of them for an empty text. Columns:
// EmployeeCode, EmployeeName, Position.
extern const Routine<const QString&, const QString&> spNurse_SearchNurseUsers;
// Employee ID, rights text, the user who validated the change. Replaces the employee's rights text in
// one statement.
extern const Routine<const QString&, const QString&, const QString&> spNurse_SaveUserRights;
}
