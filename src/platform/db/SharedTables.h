#pragma once
#include <QString>
#include <QStringList>

// Which tables hold the shared records: rows that the station's other workstations, a workstation
// of an older build or another of the hospital's programs read and write too. Every table of the
// hospital's databases holds them, but the few each workstation keeps for itself: the program's two
// logs (a line appended by any action), the print and staging rows keyed by their own slip, number,
// session or user, and the counters (a number taken atomically is the whole write). Declared once,
// beside the key columns (KeyColumns.h), and read by the write check (Connection::setWriteRuleCheck)
// and by a checked save's guard (shared/CheckedSave.h). A table added to the schema is a shared
// record unless it is named here.
namespace SharedTables {
// Whether `table` ("Station.dbo.tbX", "STATION..tbX", as KeyColumns::tableKey reads it) holds
// shared records.
bool isShared(const QString& table);
// The hospital's tables that are no shared record, "DATABASE..table" as the schema spells them.
QStringList stationsOwn();
}
