#pragma once
// The STATION routine the clinical assessment reads: the professional fee of a laboratory exam by
// class.
#include "platform/db/Routine.h"

#include <QString>

namespace StationDb {
// Laboratory exam, rate class. One row with Rate, none when the exam has no fee for it.
extern const Routine<const QString&, const QString&> Nurse_GetPFAmountByClass;
}
