#pragma once
#include <QString>
#include <QStringList>

// Which stored columns hold a key of the rule (platform/text/StoredKey.h), declared once by table
// and column: the names that are keys in every table that has them, the tables where such a name
// is a number instead (the counters), and the keys that only their own table keeps under another
// name (a tank number, a case number, the doctor codes of a stay). KeySql reads this declaration
// for every statement, so a key is compared, joined and grouped by the rule whatever it is called.
namespace KeyColumns {
// A table as statements name it ("INVENTORY..tbCSROxygen", "Inventory.dbo.tbcsroxygen") in the
// form the declaration is looked up by: lower case, "database..table".
QString tableKey(const QString& table);
// Whether `column` of `table` holds a key. An empty table is one the statement does not name (a
// derived table, a fragment): there only the names that are keys in every table count.
bool isKey(const QString& table, const QString& column);
// Whether the name alone is a key wherever it stands (but for the tables that hold it as a number).
bool isKeyName(const QString& column);
// Whether some table holds a key under this name.
bool isDeclared(const QString& column);
// Every declared table with its own key columns, "DATABASE..table" -> names as the schema spells them.
QList<QPair<QString, QStringList>> tableKeys();

// A record the hospital keeps one of per key: its table, the columns of that key (a key column
// compared by the rule, any other as stored), what the rule means in words, and the unique index
// that keeps it. The sign-in makes that index from here; the few rules older builds made by a step
// of the schema files (byStep) are listed so that every one-row rule stands in one place.
struct OneRow {
    QString table;       // "INVENTORY..tbInvLocationStock"
    QStringList columns; // as the schema spells them
    QString words;       // "one on-hand row per stock room and item"
    QString index;       // "ux_tbInvLocationStock_OneRow"
    bool byStep = false;
};
const QList<OneRow>& oneRowTables();
// The declared rule of the table (as statements name it), or none.
const OneRow* oneRowOf(const QString& table);
}
