#pragma once
// The STATION routine that checks who may act for a department.
#include "platform/db/Routine.h"

#include <QString>

namespace StationDb {
// User ID, enciphered access code, station ID. A row (LastName, FirstName, MiddleName) when the user's
// code matches and the user may act for the station; no row otherwise.
extern const Routine<const QString&, const QString&, const QString&> sp_Check_User_Department_Access;
}
