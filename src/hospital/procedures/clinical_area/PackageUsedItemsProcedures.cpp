// Stand-ins of the CLINICAL_AREA procedures that list what was used under a charge, for its
// reversal: the items of a package (from the department's log book) and the items used under a
// consigned package or with an equipment charge (from the panel items the save issued). Every
// list has the same columns: key, revenue, item, description, quantity, amount, the log-book
// sequence number, and the stock location the save issued the item from ("" for none).
#include "hospital/ChargePostings.h"
#include "hospital/StayTables.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"
#include "platform/text/AdmissionNumber.h"

namespace {

// Arguments: admission, slip, the package's item code. The package's items still posted.
Recordset packageUsedItems(Connection& c, const ProcedureArgs& a)
{
    // each item used once, whatever second row another program gave it in a catalogue (its name marked)
    return c.query(QStringLiteral("SELECT L.LogID AS UsedID, L.RevenueID, L.ItemID, "
                                  "COALESCE(%1, %2, L.ItemID) AS Description, L.Quantity, L.Amount, "
                                  "L.LogID AS SequenceNo, COALESCE(L.LocationID, '') AS LocationID "
                                  "FROM CLINICAL_AREA..tbCathLabLogBook L "
                                  "WHERE L.IDNum = ? AND L.RefNum = ? AND L.PackageID = ? AND COALESCE(L.RecordStatus, '') <> 'R' "
                                  "ORDER BY L.LogID")
                       .arg(OneRowRead::valueSql(QStringLiteral("INVENTORY..TBINVMASTER"), QStringLiteral("M"), QStringLiteral("M.ItemName"),
                                                 QStringLiteral("M.ItemID = L.ItemID")),
                            OneRowRead::valueSql(QStringLiteral("BUILD_FILE..TBCOOTHERREVENUE"), QStringLiteral("O"),
                                                 QStringLiteral("O.OtherRevenue"),
                                                 QStringLiteral("O.OtherSectionID = L.RevenueID AND O.OtherRevenueID = L.ItemID"))),
                   {a.text(0).trimmed(), a.text(1).trimmed(), a.text(2).trimmed()});
}

// Arguments: admission, slip. The panel items of one kind the slip issued to the admission and
// that are not returned yet; after the columns every list has, the charge line each was used under
// (its department and item, '' for a row that did not record it) and the log-book line of its issue
// (0 for none). The rows carry no admission: a row is the admission's when the admission's bill
// holds the charge line it was used under on the slip (any line of the slip, for a row that did not
// record it); where another admission's bill holds such a line too (a slip number two writers
// took), only when the admission's line was written with the row, by the same save.
Recordset panelUsedItems(Connection& c, const ProcedureArgs& a, const QString& kind)
{
    const QString idNum = a.text(0).trimmed();
    const bool outPatient = IsOutPatientNumber(idNum);
    const QString bill = StayTables::Of(idNum).charges;
    const QString usedUnder = QStringLiteral("FROM %1 B WHERE %2 = P.RefNum AND ((COALESCE(P.ChargeRevenueID, '') = '' "
                                             "AND COALESCE(P.ChargeItemID, '') = '') OR (B.RevenueID = P.ChargeRevenueID "
                                             "AND B.ItemID = P.ChargeItemID))")
                                  .arg(bill, BillSlipSql(QStringLiteral("B"), outPatient));
    return c.query(QStringLiteral("SELECT P.UsedID, P.RevenueID, P.ItemID, P.Description, P.Quantity, P.Amount, '' AS SequenceNo, "
                                  "COALESCE(P.LocationID, '') AS LocationID, COALESCE(P.ChargeRevenueID, '') AS ChargeRevenueID, "
                                  "COALESCE(P.ChargeItemID, '') AS ChargeItemID, COALESCE(P.LogID, 0) AS LogID "
                                  "FROM CLINICAL_AREA..tbCLPanelUsedItems P "
                                  "WHERE P.RefNum = ? AND P.PanelKind = ? AND COALESCE(P.RecordStatus, '') <> 'R' "
                                  "AND EXISTS (SELECT 1 %1 AND B.IDNum = ?) "
                                  "AND (NOT EXISTS (SELECT 1 %1 AND B.IDNum <> ?) OR EXISTS (SELECT 1 %1 AND B.IDNum = ? "
                                  "AND B.TransDate = P.TransDate)) ORDER BY P.UsedID")
                       .arg(usedUnder),
                   {a.text(1).trimmed(), kind, idNum, idNum, idNum});
}

Recordset usedConsignedItems(Connection& c, const ProcedureArgs& a) { return panelUsedItems(c, a, QStringLiteral("C")); }
Recordset usedEquipmentItems(Connection& c, const ProcedureArgs& a) { return panelUsedItems(c, a, QStringLiteral("E")); }

} // namespace

CATHLAB_PROCEDURE("CLINICAL_AREA..Get_PackageUsedItems", packageUsedItems);
CATHLAB_PROCEDURE("CLINICAL_AREA..Get_UsedConsignedItems", usedConsignedItems);
CATHLAB_PROCEDURE("CLINICAL_AREA..Get_UsedEquipmentItems", usedEquipmentItems);
