#include "components/Drugs.h"

#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Recordset.h"
#include "components/code_search/frmCodeSearchList.h"
#include "hospital/StockLocations.h"
#include "platform/ui/MessageBox.h"

CATHLAB_COMPONENT("prjDrugDLL.clsDrug", clsDrug);
CATHLAB_COMPONENT("prjListDrugs.clsListDrugs", clsListDrugs);
CATHLAB_COMPONENT("prjListDrugsByGeneric.clsListGeneric", clsListDrugs);

namespace {
// The classification of the item's (M) generic name, one value: generics are kept by their code, so
// that several may share a name; where they give it different classifications, the least is
// marked with their count (TwinMark), never one of them taken as the only one.
QString genericClassification()
{
    return QStringLiteral("(SELECT MIN(G.ClassificationName) || CASE WHEN COUNT(DISTINCT G.ClassificationName) > 1 "
                          "THEN ' (' || CAST(COUNT(*) AS VARCHAR(20)) || ' rows)' ELSE '' END "
                          "FROM INVENTORY..tbInvGeneric G WHERE G.GenericName = M.GenericName)");
}
} // namespace

bool clsDrug::SearchDrug(const QString& code, const QString& location)
{
    if (!m_conn) return false;
    const Recordset rs = m_conn->query(
        QStringLiteral("SELECT M.ItemID, M.ItemName, M.UnitOfMeasure, M.Status, M.GenericName, M.ItemClassificationID, "
                       "%1 AS ClassificationName, S.OnHand, P.SellingPriceIn, P.SellingPriceOut "
                       "FROM INVENTORY..TBINVMASTER M "
                       "LEFT OUTER JOIN INVENTORY..tbInvLocationStock S ON S.ItemID = M.ItemID AND S.LocationID = ? "
                       "LEFT OUTER JOIN INVENTORY..tbInvSellingPrice P ON P.ItemID = M.ItemID "
                       "WHERE M.ItemID = ?")
            .arg(genericClassification()),
        {location.trimmed(), code.trimmed()});
    if (rs.isEmpty()) return false;
    if (rs.recordCount() > 1) {
        // a record kept once per key held twice (stored before the database kept the rule): named
        // rather than the first row's price or stock taken
        OneRowRead::requireOne(*m_conn, QStringLiteral("INVENTORY..TBINVMASTER"), {code.trimmed()});
        OneRowRead::requireOne(*m_conn, QStringLiteral("INVENTORY..tbInvLocationStock"), {location.trimmed(), code.trimmed()});
        OneRowRead::requireOne(*m_conn, QStringLiteral("INVENTORY..tbInvSellingPrice"), {code.trimmed()});
    }
    Drug = DrugItem{};
    Drug.DrugCode = DbValue::text(rs.value(QStringLiteral("ItemID"))).trimmed();
    Drug.DrugName = DbValue::text(rs.value(QStringLiteral("ItemName"))).trimmed();
    Drug.Description = DbValue::text(rs.value(QStringLiteral("UnitOfMeasure"))).trimmed();
    Drug.Status = DbValue::text(rs.value(QStringLiteral("Status"))).trimmed() == QLatin1String("I");
    Drug.GenericName = rs.text(QStringLiteral("GenericName"));
    Drug.Classification.ClassificationCode = rs.text(QStringLiteral("ItemClassificationID")).trimmed();
    Drug.Classification.Classification = rs.text(QStringLiteral("ClassificationName")).trimmed();
    Drug.Invent.StockOnHand = DbValue::toDouble(rs.value(QStringLiteral("OnHand")));
    Drug.Invent.SellingPriceIn = rs.moneyAt(0, QStringLiteral("SellingPriceIn"));
    Drug.Invent.SellingPriceOut = rs.moneyAt(0, QStringLiteral("SellingPriceOut"));
    return true;
}

bool DrugGeneric::Search(const QString& code)
{
    Connection* c = m_owner->catalogConnection();
    if (!c || code.trimmed().isEmpty()) return false;
    const Recordset rs = c->query(QStringLiteral("SELECT GenericName, ClassificationName FROM INVENTORY..tbInvGeneric "
                                                 "WHERE GenericID = ? AND COALESCE(Status, 'A') = 'A'"),
                                  {code.trimmed()});
    if (rs.isEmpty()) return false;
    GenericName = rs.text(QStringLiteral("GenericName")).trimmed();
    ClassificationName = rs.text(QStringLiteral("ClassificationName")).trimmed();
    return true;
}

QString clsListDrugs::ShowList(const QString& typed, bool, const QString& location, StockTitle title)
{
    // Start-up connects the supplies list only when the hospital lists by generic name; a list
    // given no connection of its own works on the run's, so that it opens wherever an item is typed.
    Connection* c = m_conn ? m_conn : ConnectionRegistry::runConnection();
    if (!c) return QString();
    const bool generic = progId() == QLatin1String("prjListDrugsByGeneric.clsListGeneric");
    const QString stock = location.trimmed().isEmpty() ? clsDrug::PharmacyLocation : location.trimmed();
    const Recordset rs =
        generic ? c->query(QStringLiteral("SELECT GenericID, GenericName, ClassificationName FROM INVENTORY..tbInvGeneric "
                                          "WHERE COALESCE(Status, 'A') = 'A' ORDER BY GenericName"))
                : c->query(QStringLiteral("SELECT M.ItemID, M.ItemName, M.UnitOfMeasure FROM INVENTORY..tbInvLocationStock S "
                                          "JOIN INVENTORY..TBINVMASTER M ON M.ItemID = S.ItemID "
                                          "WHERE S.LocationID = ? AND COALESCE(M.Status, 'A') = 'A' ORDER BY M.ItemName"),
                           {stock});
    const QString wanted = typed.trimmed();
    QList<QStringList> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList row;
        for (int f = 0; f < rs.fieldCount(); ++f) row << DbValue::text(rs.valueAt(r, f)).trimmed();
        if (wanted.isEmpty() || row[0].startsWith(wanted, Qt::CaseInsensitive) || row[1].startsWith(wanted, Qt::CaseInsensitive))
            rows << row;
    }
    if (rows.isEmpty()) return QString();
    // Titled for what the caller takes, else for what the location stocks: central supply's
    // supplies, the pharmacy's medicines.
    const bool supplies = title == StockTitle::ByLocation ? GetInventoryType(*c, stock) == QLatin1String("C")
                                                          : title == StockTitle::Supplies;
    const QString caption = generic ? QStringLiteral("Generic Names") : supplies ? QStringLiteral("Supplies") : QStringLiteral("Medicines");
    const QStringList headers = generic ? QStringList{QStringLiteral("Code"), QStringLiteral("Generic Name"), QStringLiteral("Classification")}
                                        : QStringList{QStringLiteral("Code"), QStringLiteral("Item Name"), QStringLiteral("Unit")};
    frmCodeSearchList list(caption, headers, rows);
    runModal(&list);
    return list.ChosenRow < 0 ? QString() : rows[list.ChosenRow][0];
}
