#pragma once
// The station's patient list: the in-patients ('A') or out-patients ('O') of the hospital, by last
// name, hospital number or admission number.
#include "platform/db/Routine.h"

#include <QString>

namespace StationDb {
// Kind ('A' in-patients, 'O' out-patients), last name, hospital number, admission number.
extern const Routine<const QString&, const QString&, const QString&, const QString&> sp_Get_CL_PatientList;
}
