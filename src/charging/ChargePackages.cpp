/*
 * Turns a package's item list into rows of the entry grid and colours them. ReadPackageLoad does
 * the database reading and hands back plain texts; WritePackageRows prices each item through
 * PricePackageLine and passes the finished texts to WritePackageRow. ColourPackageRows works later
 * from the grid alone: a row counts as a package row when its PackageCode cell is filled, so the
 * link written there decides its colour.
 */
#include "charging/ChargePackages.h"

#include "charging/ChargeEntryRow.h"
#include "charging/GridMarks.h"
#include "hospital/procedures/clinical_area/PackageItemProcedures.h"
#include "shared/orders/ExamPricing.h"
#include "shared/packages/PackageLookups.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/text/Format.h"
#include "platform/ui/EntryGrid.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"

#include <QBrush>
#include <QColor>
#include <QTableWidgetItem>

using namespace ChargeEntryRow;

namespace {

const QColor kPackageRed(255, 192, 192);
const QColor kHospitalItemBlue(192, 192, 255);

// A station parameter naming a department; an empty parameter never matches.
bool isDepartmentParameter(const QString& department, const QString& parameter)
{
    // Without the first test, a row with a blank department would equal a parameter that is not
    // set and take its colour.
    return !parameter.isEmpty() && department == parameter;
}

void colourRow(EntryGrid& g, int row, const QColor& back)
{
    // Starts at column 1, so the number column keeps its own background.
    for (int c = 1; c < g.Cols(); ++c) GridCell(g, row, c)->setBackground(back);
}

} // namespace

PackageLinePrice PricePackageLine(const QString& quantity, const QString& unitPrice)
{
    // The unit price is rounded to the centavo before it is multiplied, so the amount agrees with
    // the price shown: 10.004 for a quantity of 3 gives 10.00 and 30.00, not 30.01.
    const Money unit = Money::fromDouble(Fmt::val(unitPrice));
    return {unit, unit.times(Fmt::val(quantity))};
}

PackageLoad ReadPackageLoad(Connection& c, const QString& packageCode, const QString& priceClass)
{
    PackageLoad load;
    const Recordset rs = ClinicalAreaDb::CLGet_ADMPackage_Items(c, packageCode.trimmed(), priceClass);
    if (rs.isEmpty()) return load;
    // Positions 1 to 6 are read below, hence seven columns. The test follows the one for an empty
    // result, so a package without items is no failure whatever its columns.
    if (rs.fieldCount() < 7) throw DbError(QStringLiteral("The package item list gives too few columns."));
    for (int r = 0; r < rs.recordCount(); ++r) {
        // Sized 7 so that an index is the column's position; v[0] stays unused.
        QString v[7];
        for (int k = 1; k <= 6; ++k) {
            const QVariant value = rs.valueAt(r, k);
            // Only a NULL is refused here; an empty text passes. One bad item gives up the whole
            // package, and the message counts items from 1.
            if (value.isNull()) throw DbError(QStringLiteral("Item %1 of package %2 lacks its code, department, description, quantity, price or location.")
                                  .arg(r + 1)
                                  .arg(packageCode.trimmed()));
            v[k] = DbValue::text(value).trimmed();
        }
        load.items.append({v[1], v[2], v[3], Fmt::shortNumber(Fmt::val(v[4])), AmountText(Money::fromDouble(Fmt::val(v[5]))), v[6]});
    }
    // The package's link by the trimmed code (the department's own table), its amount by the
    // catalogue's code as the key rule reads it, as repricing reads it.
    load.packageLink = GetNurseItemCode(c, packageCode.trimmed()).trimmed();
    load.packageAmount = AmountText(GetOtherRevenueRate(c, packageCode));
    return load;
}

void WritePackageRow(EntryGrid& g, int row, const PackageRowTexts& t)
{
    // The number comes from the row count, not from the row argument, so it is right only while
    // the row is the grid's last: with a header and one blank row, row 1 gets 1.
    g.setTextMatrix(row, Number, QStringLiteral(" %1").arg(g.Rows() - 1));
    g.setTextMatrix(row, Dept, t.department);
    g.setTextMatrix(row, ItemCode, t.itemCode);
    g.setTextMatrix(row, Description, t.description);
    g.setTextMatrix(row, Qty, t.quantity);
    g.setTextMatrix(row, UnitPrice, t.unitPrice);
    g.setTextMatrix(row, Amount, t.amount);
    g.setTextMatrix(row, Location, t.location);
    g.setTextMatrix(row, ARCode, QString());
    g.setTextMatrix(row, RequestNum, t.requestNum);
    g.setTextMatrix(row, BasePrice, t.basePrice);
    // Clears what an earlier entry may have left in a row that is used again.
    for (int c = 11; c <= 14; ++c) g.setTextMatrix(row, c, QString());
    g.setTextMatrix(row, PackageCode, t.packageCode);
    g.setTextMatrix(row, PackageAmount, t.packageAmount);
    g.setTextMatrix(row, PackageQty, t.quantity);
    g.setTextMatrix(row, DosageID, t.dosageID);
}

int WritePackageRows(EntryGrid& g, const PackageLoad& load, const QString& requestNum, int startRow)
{
    int row = startRow;
    for (const PackageItemLine& item : load.items) {
        const PackageLinePrice price = PricePackageLine(item.quantity, item.price);
        const QString amount = AmountText(price.amount);
        // package rows keep the amount as their base price; it is not read again
        WritePackageRow(g, row, {item.department, item.itemCode, item.description, item.quantity, AmountText(price.unitPrice),
                                 amount, item.location, requestNum, amount, load.packageLink, load.packageAmount, item.itemCode});
        // The new row is the one the next item is written to. Two items from row 1 of a two-row
        // grid fill rows 1 and 2, leave a blank row 3 numbered 3, and return 2.
        g.setRows(g.Rows() + 1);
        g.setTextMatrix(g.Rows() - 1, Number, QStringLiteral(" %1").arg(g.Rows() - 1));
        ++row;
    }
    return row - startRow;
}

void ColourPackageRows(EntryGrid& g)
{
    const clsParameters& p = StationParameters();
    const QColor plain = g.palette().color(QPalette::ToolTipBase);
    for (int r = 1; r < g.Rows(); ++r) {
        const bool package = !g.TextMatrix(r, PackageCode).isEmpty();
        // The old scheme leaves rows outside a package untouched, while the current one repaints
        // them with the plain colour.
        if (p.EnableOldPackageCharging()) {
            if (package) colourRow(g, r, kPackageRed);
            continue;
        }
        if (!package) {
            colourRow(g, r, plain);
            continue;
        }
        const QString d = g.TextMatrix(r, Dept);
        // The insurance departments win over the hospital ones: where a station names the same
        // department for both, the row turns red, not blue.
        const bool hospitalItem = (isDepartmentParameter(d, p.CLHospitalMedsRev()) || isDepartmentParameter(d, p.CLHospitalSuppliesRev()))
                                  && !isDepartmentParameter(d, p.CLNHIMedicinesRev()) && !isDepartmentParameter(d, p.CLNHISuppliesRev());
        colourRow(g, r, hospitalItem ? kHospitalItemBlue : kPackageRed);
    }
    if (!p.EnableOldPackageCharging() || !p.HidePackageItemPrice()) return;
    // the prices stay in the cells; only their text takes the row's colour
    for (int r = 1; r < g.Rows(); ++r)
        if (!g.TextMatrix(r, PackageCode).isEmpty())
            for (int c : {int(UnitPrice), int(Amount)}) GridCell(g, r, c)->setForeground(kPackageRed);
}
