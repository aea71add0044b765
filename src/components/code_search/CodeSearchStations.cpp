// The code search's station list (kind 10).
#include "components/StationComponents.h"
#include "components/code_search/CodeSearchRows.h"

// Goes straight to chooseRow, so the list opens even when one station is left or the code was
// typed whole.
CodeSearchPick<CodeSearchStation> clsCodeSearch::SearchStations(const QString& text)
{
    if (!m_conn) return {};
    const QList<QStringList> rows = listingRows(
        QStringLiteral("SELECT StationID, Station FROM STATION..tbNurseStation WHERE COALESCE(Status, 'A') = 'A' ORDER BY Station"),
        {}, text);
    // Returned before a window opens, with cancelled left false.
    if (rows.isEmpty()) return {};
    return PickAs<CodeSearchStation>(chooseRow(QStringLiteral("Stations"), {QStringLiteral("Code"), QStringLiteral("Station")}, rows),
                                     [](const QStringList& row) { return CodeSearchStation{row[0], row[1]}; });
}
