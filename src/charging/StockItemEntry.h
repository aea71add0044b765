#pragma once
// What the entry grid and the package item panels do alike when a medicine or supply is found for
// a row: the look-up of the typed code, the question before another item replaces the row's, and
// the price of the window's class.
#include "platform/text/Money.h"

#include <QString>

#include <optional>

class clsDrug;
struct DrugItem;

// The active item of the code at the location; none, after its notice, when the code is not
// there or the item is inactive.
std::optional<DrugItem> ActiveStockItem(clsDrug& catalog, const QString& code, const QString& location);

// True when the row holds no item yet, holds this one, or the user answers Yes to replacing
// its description with the item found.
bool ReplacementConfirmed(const QString& currentCode, const QString& currentDescription, const DrugItem& found);
// The out-patient selling price for price class "O", else the in-patient one.
Money StockSellingPrice(const DrugItem& item, const QString& priceClass);
