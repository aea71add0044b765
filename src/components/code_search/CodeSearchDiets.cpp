// The code search's diet list (kind 6) and other-revenue list (kind 21).
#include "components/StationComponents.h"
#include "components/code_search/CodeSearchRows.h"
#include "platform/db/Connection.h"

// A search that finds a diet shows the list even for a code typed whole, because the rows go
// straight to chooseRow.
CodeSearchPick<CodeSearchDiet> clsCodeSearch::SearchDiets(const QString& text)
{
    if (!m_conn) return {};
    const QList<QStringList> rows =
        listingRows(QStringLiteral("SELECT DietID, Diet, Remarks FROM BUILD_FILE..tbCoDiet ORDER BY Diet"), {}, text);
    // An empty pick with cancelled still false tells the caller that nothing matched; closing the
    // list sets cancelled.
    if (rows.isEmpty()) return {};
    return PickAs<CodeSearchDiet>(
        chooseRow(QStringLiteral("Diets"), {QStringLiteral("Code"), QStringLiteral("Diet"), QStringLiteral("Remarks")}, rows),
        [](const QStringList& row) { return CodeSearchDiet{row[0], row[1], row[2]}; });
}

CodeSearchPick<CodeSearchOtherRevenue> clsCodeSearch::SearchOtherRevenue(const QString& section, const QString& text)
{
    if (!m_conn) return {};
    const QList<QStringList> rows =
        listingRows(QStringLiteral("SELECT OtherRevenueID, OtherRevenue, FixRate FROM BUILD_FILE..TBCOOTHERREVENUE "
                                   "WHERE OtherSectionID = ? AND COALESCE(Status, 'A') = 'A' ORDER BY OtherRevenue"),
                    {section}, text);
    if (rows.isEmpty()) return {};
    const auto item = PickAs<CodeSearchOtherRevenue>(
        exactOrChosenRow(text, QStringLiteral("Procedures"), {QStringLiteral("Code"), QStringLiteral("Description")}, rows,
                         TwinRows::RefusedByRates),
        [](const QStringList& row) {
            CodeSearchOtherRevenue r;
            r.ResultCode = row[0];
            r.OtherRevenue = row[1];
            // The list has two headers and so shows two columns; FixRate travels unseen as the
            // row's third.
            r.FixRate = row.value(2);
            return r;
        });
    // The section is bound again so that the rates come from this section's item. A pick left
    // empty by a closed list passes through unchanged and stays cancelled.
    return withRates(item, QStringLiteral("BUILD_FILE..TBCOOTHERREVENUE"), QStringLiteral("OtherRevenueID"),
                     QStringLiteral("OtherSectionID = ?"), {section});
}
