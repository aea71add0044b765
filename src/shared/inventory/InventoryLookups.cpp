#include "shared/inventory/InventoryLookups.h"

#include "hospital/procedures/inventory/InventoryProcedures.h"
#include "hospital/procedures/station/ChargingLookupProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/KeySql.h"
#include "platform/db/OneRowRead.h"
#include "platform/text/Format.h"
#include "platform/ui/FlexGrid.h"
#include "shared/modGlobals.h"

QString GetARCode(Connection& c, const QString& code, const QString& systemID, const QString& mode)
{
    Recordset rs = StationDb::sp_Get_ARCodes(c, code.trimmed(), systemID.trimmed(), mode.trimmed());
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("ARCode"));
}

std::optional<QString> LoadRevenueLocation(Connection& c, const QString& revenueID)
{
    // the room stock moves from: a code another program stored twice is refused in words
    const QString location = DbValue::text(OneRowRead::valueOf(c, QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                                                               QStringLiteral("COALESCE(LocationID, '')"), {revenueID.trimmed()}));
    if (location.isEmpty()) return std::nullopt;
    return location;
}

int GetDrugOnHand(Connection& c, const QString& locationID, const QString& itemID)
{
    Recordset rs = InventoryDb::Drug_Invent(c, locationID, itemID);
    return rs.isEmpty() ? 0 : int(Fmt::roundHalfEven(rs.toDouble(QStringLiteral("OnHand"))));
}

QString GetLabSectionID(Connection& c, const QString& labExamID)
{
    return DbValue::text(OneRowRead::valueOf(c, QStringLiteral("BUILD_FILE..tbCoLabExam"), QStringLiteral("LabSectionID"), {labExamID.trimmed()}))
        .trimmed();
}

QString GetRevenueItemName(Connection& c, const QString& revenueID)
{
    // one name however many rows another program stored for the code, marked where more than one does
    return DbValue::text(c.scalar(QStringLiteral("SELECT %1 AS ItemName")
                                      .arg(OneRowRead::valueSql(QStringLiteral("BUILD_FILE..tbCoRevenueCode"), QStringLiteral("R"),
                                                                QStringLiteral("R.ItemName"), QStringLiteral("R.RevenueID = ?"))),
                                  {revenueID}));
}

bool IsPharmacyRevenue(Connection& c, const QString& revenueID)
{
    Recordset rs = c.query(
        QStringLiteral("SELECT 1 AS IsPharmacy FROM BUILD_FILE..tbCoRevenueCode "
                       "WHERE RevenueID = ? AND StockCardRevenueID = 'PH'"),
        {revenueID});
    return !rs.isEmpty();
}

bool IsPNFItem(Connection& c, const QString& itemID)
{
    return !StationDb::CheckIfPNF(c, itemID).isEmpty();
}

bool IsRefNumPosted(Connection& c, const QString& refNum)
{
    return !PostedRefNums(c, {refNum}).isEmpty();
}

QSet<Key> PostedRefNums(Connection& c, const QStringList& refNums)
{
    if (refNums.isEmpty()) return {};
    // the numbers go folded, each column by the rule's own function: the server then folds no
    // value of the list at each planning, which made a batch of 200 numbers cost eight times its reading
    QVariantList folded;
    for (const QString& n : refNums) folded << KeyText(n);
    const QString list = QLatin1Char('(') + QStringList(refNums.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    const auto in = [&](const char* column) { return KeySql::of(QLatin1String(column)) + QStringLiteral(" IN ") + list; };
    // UNION, not UNION ALL: a slip's many lines come back as one row, and PostgreSQL then plans
    // no parallel workers, whose start cost a batch four times its reading
    const Recordset rs = c.query(QStringLiteral("SELECT RefNum FROM BILLING..tbBillDailyBill WHERE %1 "
                                                "UNION SELECT RefNum FROM BILLING..tbBillOPDailyOut WHERE %2 "
                                                "UNION SELECT ChargeSlip FROM BILLING..tbBillOPDailyOut WHERE %3 "
                                                "UNION SELECT RefNum FROM INVENTORY..tbInvStockCard WHERE %2")
                                     .arg(in("RefNum"), in("RefNum"), in("ChargeSlip")),
                                 folded + folded + folded + folded);
    QSet<Key> posted;
    for (int row = 0; row < rs.recordCount(); ++row) posted.insert(rs.keyAt(row, 0));
    return posted;
}

bool GridHasOR(const FlexGrid& grid)
{
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, 1).trimmed() == QLatin1String("OR")) return true;
    return false;
}
