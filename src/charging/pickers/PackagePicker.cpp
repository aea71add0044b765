/*
 * Reads a price class's packages and the items of one package, decides whether those items may go
 * onto a charge grid, and writes them there. The caller runs CheckPackageAccept first and
 * CopyPackageItems only when the refusal text is empty, because the copy itself tests neither
 * quantities nor duplicates. Both work on the same PickerItem list, whose states the caller may
 * change between reading and copying. Read failures are thrown to the caller, while IsOutOfStock
 * turns its own look-up failures into an answer.
 */
#include "charging/pickers/PackagePicker.h"

#include "charging/ChargeEntryRow.h"
#include "charging/ChargePackages.h"
#include "hospital/procedures/clinical_area/PackageItemProcedures.h"
#include "hospital/procedures/station/AdmPackageListProcedure.h"
#include "shared/orders/ExamPricing.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/text/Format.h"
#include "platform/text/Key.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/inventory/InventoryLookups.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

using namespace ChargeEntryRow;

namespace {

// A column the result does not have reads as empty text, so a shorter result still fills the
// record.
QString pickerField(const Recordset& rs, int row, int position)
{
    return position < rs.fieldCount() ? DbValue::text(rs.valueAt(row, position)).trimmed() : QString();
}

QString pickerGridText(const EntryGrid& g, int row, int col) { return g.TextMatrix(row, col).trimmed(); }

bool isIncludedItem(const PickerItem& item) { return item.state.trimmed() == QLatin1String("1"); }

} // namespace

QList<PickerPackage> ReadPickerPackages(Connection& c, const QString& priceClass)
{
    QList<PickerPackage> packages;
    // the gross at the price class its items come at, so that the rows landing add up to it
    const Recordset rs = StationDb::sp_Get_AdmPackages(c, priceClass);
    for (int r = 0; r < rs.recordCount(); ++r)
        packages.append({pickerField(rs, r, 0), pickerField(rs, r, 1), rs.fieldCount() > 2 ? Money::fromStored(rs.valueAt(r, 2)) : Money()});
    return packages;
}

QList<PickerItem> ReadPickerItems(Connection& c, const QString& packageCode, const QString& priceClass)
{
    QList<PickerItem> items;
    const Recordset rs = ClinicalAreaDb::CLGet_ADMPackage_Items(c, packageCode.trimmed(), priceClass);
    // Returns before the column check, so a package without items is an empty list and not an
    // error.
    if (rs.isEmpty()) return items;
    // The first seven columns, marker to location, are required; state to dosage, positions 7 to
    // 10, may be absent and then come out empty.
    if (rs.fieldCount() < 7) throw DbError(QStringLiteral("The package item list gives too few columns."));
    for (int r = 0; r < rs.recordCount(); ++r) {
        // The positions follow the declaration order of PickerItem's fields: reordering the struct
        // would shift the values with no compile error.
        items.append({pickerField(rs, r, 0), pickerField(rs, r, 1), pickerField(rs, r, 2), pickerField(rs, r, 3), pickerField(rs, r, 4), pickerField(rs, r, 5),
                      pickerField(rs, r, 6), pickerField(rs, r, 7), pickerField(rs, r, 8), pickerField(rs, r, 9), pickerField(rs, r, 10)});
    }
    return items;
}

PickerRefusal CheckPackageAccept(const QList<PickerItem>& items, const EntryGrid& grid, const QString& packageCode,
                                 bool dontMixPackages)
{
    // Counts down from the whole list: three items with two excluded leave 1 and pass, while an
    // empty list gives 0 and is refused.
    int left = int(items.size());
    for (const PickerItem& item : items)
        if (item.state.trimmed() == QLatin1String("2")) --left;
    if (left < 1) return {QStringLiteral("Please select package items."), vbCritical};
    // Row 1 alone stands for what the grid already holds: a package code there means package rows,
    // a Dept without a code means ordinary items.
    const bool hasRow1 = grid.Rows() > 1;
    const QString firstPackage = hasRow1 ? pickerGridText(grid, 1, PackageCode) : QString();
    const QString firstDept = hasRow1 ? pickerGridText(grid, 1, Dept) : QString();
    if (dontMixPackages && firstPackage.isEmpty() && !firstDept.isEmpty())
        return {QStringLiteral("Please don't mix non-package and package items."), vbInformation};
    // Runs whether or not packages may be mixed, and before the two-package check, so that adding
    // the same package again gets its own message.
    for (int r = 1; r < grid.Rows(); ++r)
        if (Key(pickerGridText(grid, r, PackageCode)) == Key(packageCode))
            return {QStringLiteral("Package was previously added to the list of charges."), vbInformation};
    if (dontMixPackages && !firstPackage.isEmpty())
        return {QStringLiteral("Please don't mix two or more packages in a single chargeslip."), vbInformation};
    // an included item must be charged for something: a quantity above zero
    for (const PickerItem& item : items)
        if (isIncludedItem(item) && !(Fmt::isNumeric(item.quantity) && Fmt::val(item.quantity) > 0))
            return {QStringLiteral("The quantity of ") + item.description +
                        QStringLiteral(" is not a number above zero. The package cannot be added."),
                    vbCritical};
    return {};
}

// A row counts as empty when its Dept cell is blank. With a blank row 1 as the only row, three
// included items land in row 1 and in new rows 2 and 3, as long as each written row fills its Dept
// cell.
int CopyPackageItems(EntryGrid& grid, const QList<PickerItem>& items, const PickerPackage& package)
{
    int written = 0;
    for (const PickerItem& item : items) {
        if (!isIncludedItem(item)) continue;
        int row;
        if (grid.Rows() > 1 && pickerGridText(grid, 1, Dept).isEmpty()) {
            row = 1;
        } else if (grid.Rows() > 1 && pickerGridText(grid, grid.Rows() - 1, Dept).isEmpty()) {
            row = grid.Rows() - 1;
        } else {
            grid.setRows(grid.Rows() + 1);
            row = grid.Rows() - 1;
        }
        // Priced by the same call as the picker's "Amt" column, so the amount written is the one
        // the user saw.
        const PackageLinePrice price = PricePackageLine(item.quantity, item.price);
        const QString unit = AmountText(price.unitPrice);
        // an item the list gives no dosage keeps its own code there, as on a package typed by its
        // code: the save takes it as the package's own item, neither missing a dosage nor replaced
        const QString dosage = item.dosage.trimmed().isEmpty() ? item.code : item.dosage;
        WritePackageRow(grid, row, {item.revenue, item.code, item.description, item.quantity, unit, AmountText(price.amount),
                                    item.location, QString(), unit, package.code, AmountText(package.gross), dosage});
        ++written;
    }
    return written;
}

bool IsOutOfStock(Connection& c, const PickerItem& item)
{
    // Without a location the on-hand query is not run and the answer is false. The 0 that replaces
    // a failed query is below 1, hence true.
    const std::optional<QString> location = StockLocationOrNotice(c, item.revenue.trimmed());
    return location && OrErrorNotice(0, [&] { return GetDrugOnHand(c, *location, item.code); }) < 1;
}
