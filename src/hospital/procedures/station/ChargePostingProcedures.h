#pragma once
// The STATION routines of the charging save: a service charge, the slip's lines, and a slip's
// reprint from what was posted under it.
#include "platform/db/Routine.h"

#include <QString>

struct ServiceCharge;
struct ChargePrintLine;

namespace StationDb {
// A service, package or doctor's fee: on the bill (not for a package item, which comes without an
// admission number: the package is billed once), into the station's log book, and onto the slip.
extern const Routine<const ServiceCharge&> Nurse_AppendCharging;
// One line of the slip.
extern const Routine<const ChargePrintLine&> sp_CL_SaveChargePrint;
// Slip, admission. The slip's lines made afresh from what was posted under it for that admission
// alone: the medicines and supplies moved on the stock card, each under the department it was
// charged under (a return under its own code), then the services, packages and doctors' fees on the
// bill. A revocation's lines come in with their minus signs, so the slip adds up to what is left of
// it, as the posted list does.
extern const Routine<const QString&, const QString&> sp_CL_ReprintChargeSlip;
}
