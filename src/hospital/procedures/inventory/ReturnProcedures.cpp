// Stand-ins of the INVENTORY procedures the returns read: the unit amount of an issue and the
// lines of a credit memo for its slip.
#include "hospital/procedures/inventory/ReturnProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

// Divides the line's whole amount by its quantity, so an issue of -4 at an amount of 100 gives 100
// * 1.0 / 4 = 25. The 1.0 keeps the database from dividing integers and losing the cents. Quantity
// < 0 picks the issues and also keeps zero out of the divisor. Of several issues of the item, the
// lowest SequenceNumber counts.
Recordset actualAmount(Connection& c, const QString& chargeSlip, const QString& itemID, const QString& admission)
{
    const QString idNum = admission.trimmed();
    // Without an admission the IDNum condition is left out altogether; comparing it with an empty
    // text would find only lines whose IDNum is blank.
    if (idNum.isEmpty())
        return c.query(QStringLiteral("SELECT ABS(Amount) * 1.0 / -Quantity AS Amount FROM INVENTORY..tbInvStockCard "
                                      "WHERE RefNum = ? AND ItemID = ? AND Quantity < 0 ORDER BY SequenceNumber LIMIT 1"),
                       {chargeSlip.trimmed(), itemID.trimmed()});
    return c.query(QStringLiteral("SELECT ABS(Amount) * 1.0 / -Quantity AS Amount FROM INVENTORY..tbInvStockCard "
                                  "WHERE RefNum = ? AND ItemID = ? AND IDNum = ? AND Quantity < 0 ORDER BY SequenceNumber LIMIT 1"),
                   {chargeSlip.trimmed(), itemID.trimmed(), idNum});
}

// The dispenser comes from a subquery limited to one issue line, not from a join, so an item
// issued twice under a slip still prints its return once. The outer join keeps a line whose
// encoder has no password record; Encoder is then the bare UserID, while an unknown dispenser
// gives an empty name.
Recordset creditMemoPrint(Connection& c, const QString& idNum, const QString& cmNumber)
{
    return c.query(
        QStringLiteral("SELECT S.ItemID, S.Quantity, ABS(S.Amount) AS Amount, S.RefNum AS REFNUM, "
                       "COALESCE((SELECT TRIM(U.LastName || ', ' || U.FirstName || ' ' || COALESCE(U.MiddleName, '')) FROM INVENTORY..tbInvStockCard I "
                       "  JOIN PASSWORD..tbPasswordMain U ON U.EmployeeID = I.UserID "
                       "  WHERE I.IDNum = S.IDNum AND I.RefNum = S.RefNum AND I.ItemID = S.ItemID AND I.Quantity < 0 "
                       "  ORDER BY I.SequenceNumber LIMIT 1), '') AS DispenserName, "
                       "COALESCE(TRIM(E.LastName || ', ' || E.FirstName || ' ' || COALESCE(E.MiddleName, '')), S.UserID) AS Encoder "
                       "FROM INVENTORY..tbInvStockCard S LEFT OUTER JOIN PASSWORD..tbPasswordMain E ON E.EmployeeID = S.UserID "
                       "WHERE S.IDNum = ? AND S.CreditMemoNum = ? ORDER BY S.SequenceNumber"),
        {idNum.trimmed(), cmNumber.trimmed()});
}

} // namespace

const Routine<const QString&, const QString&, const QString&> InventoryDb::Pharma_GetActualAmount{&actualAmount};
const Routine<const QString&, const QString&> InventoryDb::Pharma_GetCMPrint{&creditMemoPrint};

// By name the admission may be left out.
CATHLAB_PROCEDURE("INVENTORY..Pharma_GetActualAmount", [](Connection& c, const ProcedureArgs& a) {
    return InventoryDb::Pharma_GetActualAmount.run(c, a.text(0), a.text(1), DbValue::text(a.optional(2)));
});
CATHLAB_PROCEDURE("Inventory.dbo.Pharma_GetCMPrint",
                  [](Connection& c, const ProcedureArgs& a) { return InventoryDb::Pharma_GetCMPrint.run(c, a.text(0), a.text(1)); });
