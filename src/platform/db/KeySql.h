#pragma once
#include <QString>
#include <QVariantList>

class Connection;

// A stored key column compared by the key rule (platform/text/StoredKey.h), in house SQL both
// engines read: bind KeyText of the value. A function on a column leaves its plain index unused,
// so a statement on a large table that matches so has an index on the same expression (the
// schema's ix_..._Key indexes), and a write that needs one row first tries the exact spelling
// (StoredKeyOf).
namespace KeySql {
// "UPPER(TRIM(column))": the column as the rule reads it.
QString of(const QString& column);
// "UPPER(TRIM(column)) = ?".
QString is(const QString& column);
}

// The key as `table` stores it in `column` (blanks and letter case as written there) on a row
// where `where` also holds (house SQL, its "?" bound from `params`; empty: any row): the exact
// spelling looked up first, by the column's index, then any spelling by the key rule. A null
// QString when no row holds it. A write keyed by this lands on the row another program stored
// instead of adding a second one beside it.
QString StoredKeyOf(Connection& c, const QString& table, const QString& column, const QString& key, const QString& where = {},
                    const QVariantList& params = {});
