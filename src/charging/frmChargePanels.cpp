// The charging window's package item panels: opened from the main window's "Minor Packages"
// pop-up over the entry grid, emptied after their items are posted.
#include "charging/frmCharge.h"

#include "charging/ChargeEntryRow.h"
#include "charging/ChargeSave.h"
#include "charging/PackageItemPanel.h"
#include "shared/MainWindowLinks.h"
#include "platform/ui/EntryGrid.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"

using namespace ChargeEntryRow;

// Offers the menu item that fits the current row's department; the two loaders then open the
// matching panel with that row's description. The menu and the loaders each read the grid's
// current row when they run, so it must not move in between.
bool frmCharge::mshflexEntry_MouseDown(const QPoint& globalPos)
{
    const int row = mshflexEntry->Row();
    if (row < 1) return false;
    const clsParameters& p = StationParameters();
    const QString department = mshflexEntry->TextMatrix(row, Dept).trimmed();
    bool shown = false;
    // A blank department would equal a blank parameter, hence the test for empty; the row must
    // also have its item filled in.
    if (department == p.ConsignedPackagesRevenueID().trimmed() && !department.isEmpty()
        && !mshflexEntry->TextMatrix(row, Description).trimmed().isEmpty() && !mshflexEntry->TextMatrix(row, ItemCode).trimmed().isEmpty()) {
        MainWindowLinks::PopupMinorPackageMenu(globalPos, MainWindowLinks::MinorPackageItem::ConsignedItems);
        shown = true;
    }
    // the equipment item looks at the department alone
    if (department == p.CLEquipmentRev().trimmed()) {
        MainWindowLinks::PopupMinorPackageMenu(globalPos, MainWindowLinks::MinorPackageItem::Equipment);
        shown = true;
    }
    return shown;
}

void frmCharge::LoadConsignedItems()
{
    const int row = mshflexEntry->Row();
    // Row 0 holds the headings, so without a current data row the panel gets an empty description
    // instead of heading text.
    pctConsigned->Open(row >= 1 ? mshflexEntry->TextMatrix(row, Description) : QString());
}

void frmCharge::LoadEquipmentItems()
{
    const int row = mshflexEntry->Row();
    pctEquipment->Open(row >= 1 ? mshflexEntry->TextMatrix(row, Description) : QString());
}

void frmCharge::SetupConsignedGrid() { pctConsigned->Setup(); }
void frmCharge::SetupIncludedGrid() { pctEquipment->Setup(); }
