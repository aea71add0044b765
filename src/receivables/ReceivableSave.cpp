/*
 * Turns the rows of the receivable entry grid into a charging save and adds the package stock
 * items to it. ReceivableRowsRefusal is a separate check that SaveReceivableRows does not call, so
 * the caller has to run it first. The save opens a transaction, gives each row its department's AR
 * code and hands the lines to SaveChargeRows. The package postings run from a callback that
 * receives the new slip number and server time, and the commit comes last.
 */
#include "receivables/ReceivableSave.h"

#include "charging/ChargeSave.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Key.h"
#include "shared/inventory/InventoryLookups.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The row as the charging save posts it, under the AR code given.
ChargeEntryLine lineOf(const ReceivableEntryRow& r, const QString& arCode)
{
    // Cells are placed by the entry grid's column numbers, and a column not assigned here stays
    // empty. A new grid column that the charging save needs must be added to this list.
    QStringList cells(ReceivableEntryRow::ColumnCount);
    cells[ReceivableEntryRow::Number] = QString::number(r.gridRow);
    cells[ReceivableEntryRow::Dept] = r.dept;
    cells[ReceivableEntryRow::ItemCode] = r.itemCode;
    cells[ReceivableEntryRow::Description] = r.description;
    cells[ReceivableEntryRow::Qty] = r.qty;
    cells[ReceivableEntryRow::UnitPrice] = r.unitPrice;
    cells[ReceivableEntryRow::Amount] = r.amount;
    cells[ReceivableEntryRow::Location] = r.location;
    cells[ReceivableEntryRow::ARCode] = arCode;
    cells[ReceivableEntryRow::BasePrice] = r.basePrice;
    cells[ReceivableEntryRow::PSIMark] = r.psiMark;
    cells[ReceivableEntryRow::InitialReading] = r.initialReading;
    cells[ReceivableEntryRow::LastReading] = r.lastReading;
    cells[ReceivableEntryRow::TankNumber] = r.tankNumber;
    cells[ReceivableEntryRow::TankRead] = r.tankRead;
    cells[ReceivableEntryRow::PackageCode] = r.packageCode;
    cells[ReceivableEntryRow::PackageValue] = r.packageValue;
    cells[ReceivableEntryRow::PackageQty] = r.packageQty;
    cells[ReceivableEntryRow::DosageID] = r.dosageId;
    return ChargeEntryLine::fromCells(cells);
}

bool isPlainNumber(const QString& text)
{
    // Accepts 12, 12. and .5 but refuses an empty text, -1, 1,200 and 1e3.
    static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d*)?$|^\\.\\d+$"));
    return number.match(text.trimmed()).hasMatch();
}

} // namespace

QString ReceivableRowsRefusal(Connection& c, const ReceivableEntryRows& rows)
{
    for (const ReceivableEntryRow& r : rows) {
        const QString dosage = DosageRefusal(c, r.dept, r.itemCode, r.location, r.description, r.dosageId);
        if (!dosage.isEmpty()) return dosage;
        if (r.isPSIOxygen() && !(isPlainNumber(r.tankNumber) && isPlainNumber(r.initialReading) && isPlainNumber(r.lastReading)))
            return QStringLiteral("The oxygen tank of row %1 (%2) has no valid tank number or readings. Please read the tank again.")
                .arg(r.gridRow)
                .arg(r.description.trimmed());
    }
    return QString();
}

ReceivableSaveResult SaveReceivableRows(Connection& c, const ReceivableSaveInput& in)
{
    ChargeSaveInput charge;
    charge.hospNum = in.hospNum;
    charge.idNum = in.idNum;
    charge.room = in.room;
    charge.stationCode = QStringLiteral("CL");
    charge.patientType = IsOutPatientNumber(in.idNum) ? QStringLiteral("O") : QStringLiteral("I");
    charge.userId = in.userId;
    charge.counterStation = in.counterStation;
    charge.slipMask = in.slipMask;
    charge.lateCharges = true;
    charge.keepWithinStock = in.keepWithinStock;
    // Opened before the first look-up, so an exception anywhere before the commit leaves without
    // committing.
    TransactionGuard tx(c);
    // Every row is posted under its department's late-charge AR code, however it reached the grid
    // (a row the package picker brings has none of its own).
    QHash<Key, QString> arCodes;
    for (const ReceivableEntryRow& r : in.rows) {
        const Key dept(r.dept);
        // Looked up once per department: five rows from two departments make two look-ups. Keys
        // make differently spelled codes of one department share the entry.
        if (!arCodes.contains(dept)) arCodes.insert(dept, GetARCode(c, dept.stored().trimmed(), QStringLiteral("CL"), QStringLiteral("3")));
        charge.lines << lineOf(r, arCodes.value(dept));
    }
    const PackageItemsOfSave packages = SortPackageItems(in.packageItems, in.rows);
    // Capturing by reference works because SaveChargeRows is called in this function, while the
    // input and the sorted packages still exist.
    charge.AfterRows = [&](const OpenTransaction& open, const QString& slip, const QDateTime& at) {
        PostPackageStockItems(open, {in.hospNum, in.idNum, in.room, in.userId, at}, slip, packages.issued, false);
        SaveUnusedPackageItems(open, in.idNum, in.userId, slip, packages.unused);
    };
    const ChargeSaveResult saved = SaveChargeRows(c, charge);
    tx.commit();
    return {saved.slipNumber, saved.serverDate};
}
