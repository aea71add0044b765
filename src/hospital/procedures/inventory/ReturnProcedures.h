#pragma once
// The INVENTORY routines the returns read: the unit amount of an issue and the lines of a credit
// memo for its slip.
#include "platform/db/Routine.h"

#include <QString>

namespace InventoryDb {
// Charge slip, item, admission (empty: any). The unit amount the item was issued at under that slip
// (Amount), to that admission when given (a slip number is one admission's); no row when the slip
// holds no issue of it.
extern const Routine<const QString&, const QString&, const QString&> Pharma_GetActualAmount;
// Admission, credit memo. One row per stock-card line of the memo (ItemID, Quantity, Amount, REFNUM
// the charge slip it came back under), with who issued the items of that slip (DispenserName) and
// who entered the return (Encoder), each by last, first and middle name.
extern const Routine<const QString&, const QString&> Pharma_GetCMPrint;
}
