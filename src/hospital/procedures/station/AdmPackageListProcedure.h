#pragma once
// The STATION routine that lists the packages the department may charge.
#include "platform/db/Routine.h"

#include <QString>
#include <optional>

namespace StationDb {
// Price class ("O" the cash out-patient price, anything else or none the in-patient price). One row
// per package the department may charge, by code: 0 package code, 1 description, 2 gross amount: the sum over its
// active items of quantity times unit price at that class, each line rounded to the centavo as the
// rows of the package are.
extern const Routine<const std::optional<QString>&> sp_Get_AdmPackages;
}
