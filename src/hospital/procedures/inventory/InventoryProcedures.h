#pragma once
// The INVENTORY routines of stock on hand and of the staging of credit memo prints. They run in the
// caller's transaction and never commit on their own.
#include "platform/db/Routine.h"

#include <QString>

class Money;

namespace InventoryDb {
// Location, item. The item's stock on hand there (OnHand); no row when not listed.
extern const Routine<const QString&, const QString&> Drug_Invent;
// User (@strID), admission (@strIdNum), credit memo (@strRefNum): removes the lines staged for that
// credit memo by that user. A text longer than the routine's parameter takes is refused.
extern const Routine<const QString&, const QString&, const QString&> Pharma_EraseCM;
// Stages one line of a credit memo for its print: user, credit memo, description, quantity, amount
// (its parameter named "@monQuantity"), charge slip, quantity issued, admission. A text longer than
// the routine's parameter takes is refused.
extern const Routine<const QString&, const QString&, const QString&, double, Money, const QString&, int, const QString&> Pharma_AppendCM;
}
