/*
 * Turns the text cells of one charge row into typed values. fromGrid collects the cells in column
 * order and fromCells picks them by ChargeEntryRow number, so both depend on that numbering.
 */
#include "charging/ChargeEntryLine.h"

#include "charging/ChargeEntryRow.h"
#include "charging/ChargePricing.h"
#include "platform/ui/FlexGrid.h"

using namespace ChargeEntryRow;

ChargeEntryLine ChargeEntryLine::fromCells(const QStringList& cells)
{
    // value() gives an empty string for an index past the end, so a row shorter than the enum
    // reads as empty cells.
    const auto cell = [&](int col) { return cells.value(col); };
    ChargeEntryLine l;
    l.dept = cell(Dept);
    l.itemCode = cell(ItemCode);
    l.description = cell(Description);
    l.quantity = LeadingNumber(cell(Qty));
    l.unitPrice = Money::fromText(cell(UnitPrice));
    l.amount = Money::fromText(cell(Amount));
    l.location = cell(Location);
    l.arCode = cell(ARCode);
    l.requestNum = cell(RequestNum);
    l.basePrice = Money::fromText(cell(BasePrice));
    l.readInPSI = LeadingNumber(cell(PSIMark)) > 0;
    l.initialReading = LeadingNumber(cell(InitialReading));
    l.lastReading = LeadingNumber(cell(LastReading));
    l.tankText = cell(TankNumber);
    l.tankRead = cell(TankRead);
    l.packageCode = cell(PackageCode);
    l.packageAmount = Money::fromText(cell(PackageAmount));
    l.packageQty = LeadingNumber(cell(PackageQty));
    l.dosageID = cell(DosageID);
    l.fixRate = cell(FixRate);
    return l;
}

ChargeEntryLine ChargeEntryLine::fromGrid(const FlexGrid& grid, int row)
{
    QStringList cells;
    // No column may be skipped, even an unused one: a cell's place in the list is its column
    // number.
    for (int col = 0; col < ColumnCount; ++col) cells << grid.TextMatrix(row, col);
    return fromCells(cells);
}
