#pragma once
// The STATION routines behind the procedures workspace's header.
#include "platform/db/Routine.h"

#include <QString>

namespace StationDb {
// Admission number. One row (Membership, ADMType) when the stay exists: the PHIC member type of the
// stay and its admission type.
extern const Routine<const QString&> sp_Get_Patient_ADMTypeMembership;
}
