#pragma once
// The INVENTORY routines the medicine and supply requests ask: the company price of
// an item at a location and the warnings an item is tagged with.
#include "platform/db/Routine.h"

#include <QString>

namespace InventoryDb {
// Item, location. One row (CompanyPrice) when the item has a company price there.
extern const Routine<const QString&, const QString&> sp_Get_CompanyPrice;
// Item. One row (HighAlert, Refrigerated) for an item of the catalogue.
extern const Routine<const QString&> CheckHAlertRefrigerated;
}
