// Stand-ins of the CLINICAL_AREA procedures that list what was used under a charge, for its
// reversal: the items of a package (from the department's log book) and the items used under a
// consigned package or with an equipment charge (from the panel items the save issued). Every
// list has the same columns: key, revenue, item, description, quantity, amount, the log-book
// sequence number, and the stock location the save issued the item from ("" for none).
#include "hospital/procedures/clinical_area/PackageUsedItemsProcedures.h"
#include "hospital/ChargePostings.h"
#include "hospital/StayTables.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"
#include "platform/text/AdmissionNumber.h"

namespace {

Recordset packageUsedItems(Connection& c, const QString& idNum, const QString& slip, const QString& packageItem)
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
                   {idNum.trimmed(), slip.trimmed(), packageItem.trimmed()});
}

Recordset panelUsedItems(Connection& c, const QString& admission, const QString& slip, const QString& kind)
{
    const QString idNum = admission.trimmed();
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
                   {slip.trimmed(), kind, idNum, idNum, idNum});
}

Recordset usedConsignedItems(Connection& c, const QString& idNum, const QString& slip)
{
    return panelUsedItems(c, idNum, slip, QStringLiteral("C"));
}
Recordset usedEquipmentItems(Connection& c, const QString& idNum, const QString& slip)
{
    return panelUsedItems(c, idNum, slip, QStringLiteral("E"));
}

} // namespace

const Routine<const QString&, const QString&, const QString&> ClinicalAreaDb::Get_PackageUsedItems{&packageUsedItems};
const Routine<const QString&, const QString&> ClinicalAreaDb::Get_UsedConsignedItems{&usedConsignedItems};
const Routine<const QString&, const QString&> ClinicalAreaDb::Get_UsedEquipmentItems{&usedEquipmentItems};

CATHLAB_PROCEDURE("CLINICAL_AREA..Get_PackageUsedItems", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::Get_PackageUsedItems.run(c, a.text(0), a.text(1), a.text(2));
});
CATHLAB_PROCEDURE("CLINICAL_AREA..Get_UsedConsignedItems", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::Get_UsedConsignedItems.run(c, a.text(0), a.text(1));
});
CATHLAB_PROCEDURE("CLINICAL_AREA..Get_UsedEquipmentItems", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::Get_UsedEquipmentItems.run(c, a.text(0), a.text(1));
});
