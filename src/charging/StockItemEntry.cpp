/*
 * Holds the shared steps for putting a stock item on a row: find it, confirm a replacement, price
 * it. None of them touches a grid, so callers write the cells after all three.
 */
#include "charging/StockItemEntry.h"

#include "components/Drugs.h"
#include "platform/ui/MessageBox.h"

std::optional<DrugItem> ActiveStockItem(clsDrug& catalog, const QString& code, const QString& location)
{
    if (!catalog.SearchDrug(code, location)) {
        MsgBox(QStringLiteral("Code does not exist."), vbInformation, QStringLiteral("Notification"));
        return std::nullopt;
    }
    if (catalog.Drug.Status) {
        MsgBox(QStringLiteral("Record is inactive. Please check build file of items."), vbExclamation, QStringLiteral("Message"));
        return std::nullopt;
    }
    // Returned by value, so a later search on the shared catalogue does not change the item a
    // caller holds.
    return catalog.Drug;
}

bool ReplacementConfirmed(const QString& currentCode, const QString& currentDescription, const DrugItem& found)
{
    const QString current = currentCode.trimmed();
    // Entering the row's own code again passes without a question.
    if (current.isEmpty() || current == found.DrugCode) return true;
    return MsgBox(QStringLiteral("Do you really want to replace ") + currentDescription + QStringLiteral(" with ") + found.DrugName +
                      QStringLiteral(" ") + found.Description + QStringLiteral("?"),
                  vbYesNo | vbQuestion, QStringLiteral("Confirmation"))
           == vbYes;
}

Money StockSellingPrice(const DrugItem& item, const QString& priceClass)
{
    return priceClass == QLatin1String("O") ? item.Invent.SellingPriceOut : item.Invent.SellingPriceIn;
}
