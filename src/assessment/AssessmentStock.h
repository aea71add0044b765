#pragma once
// The stock checks of the two assessment entries where the hospital keeps to the stock on hand
// (AllowZeroOnHand). Each shows its own notice and answers true when it refuses.
class QString;
struct DrugItem;

// An item picked with no stock left.
bool RefuseItemWithoutStock(const DrugItem& item);

// A quantity above the stock on hand of the row's own item at the row's own location (none when
// the item is not found there), for a row of a stock room's department; a failed look-up of the
// department shows the error notice and checks nothing.
bool RefuseQuantityAboveStock(double quantity, const QString& department, const QString& itemCode, const QString& location);
