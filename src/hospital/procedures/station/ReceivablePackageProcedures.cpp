// Stand-ins of the STATION procedures that only the receivable update calls: the package stock
// items a late charge did not use, recorded with its charge slip.
#include "hospital/procedures/station/ReceivablePackageProcedures.h"
#include "hospital/PostingRoutines.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

Recordset savePackageItemsUnused(Connection& c, const UnusedPackageItem& i)
{
    c.execute(QStringLiteral("INSERT INTO STATION..tbCLPackageItemsUnused (IDNum, PackageID, RevenueID, SummaryCode, ItemID, Quantity, "
                             "Amount, LocationID, UserID, ChargeSlip, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {i.idNum.trimmed(), i.packageID.trimmed(), i.revenueID.trimmed(), i.summaryCode.trimmed(), i.itemID.trimmed(),
               StoredQuantity(i.quantity), i.amount.toStored(), i.locationID.trimmed(), i.userID, i.slip.trimmed(), c.serverDateTime()});
    return Recordset();
}

} // namespace

const Routine<const UnusedPackageItem&> StationDb::sp_Save_PackageItems_Unused{&savePackageItemsUnused};

// Arguments: admission number, package, revenue code, summary code, quantity, amount, location,
// user, charge slip, item; the item comes last so that callers of the nine-argument form still
// reach the same fields.
CATHLAB_PROCEDURE("STATION..sp_Save_PackageItems_Unused", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Save_PackageItems_Unused.run(c, {.idNum = a.text(0), .packageID = a.text(1), .revenueID = a.text(2),
                                                          .summaryCode = a.text(3), .quantity = a.number(4), .amount = a.money(5),
                                                          .locationID = a.text(6), .userID = a.text(7), .slip = a.text(8),
                                                          .itemID = a.text(9)});
});
