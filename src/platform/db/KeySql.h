#pragma once
#include <QString>
#include <QVariantList>

class Connection;

// A stored key column compared by the key rule (platform/text/StoredKey.h), in house SQL both
// engines read. Every statement goes through `keyed` on its way to the engine (Dialect::translate),
// so a statement compares a key column by writing it plainly ("IDNum = ?"): the data layer makes
// the comparison the rule's. A function on a column leaves its plain index unused, so each index
// that begins with a key column has a twin on the same expression (the schema's ..._Key indexes).
namespace KeySql {
// "UPPER(TRIM(column))": the column as the rule reads it.
QString of(const QString& column);
// "UPPER(TRIM(column)) = ?".
QString is(const QString& column);
// Whether a column of this name holds a key of the rule (admission, hospital and visit numbers,
// item and catalogue codes, receipt, slip, request and account numbers), in every table that has
// it but those `keyed` is told about.
bool isKeyColumn(const QString& name);
// The statement with every comparison of a key column (=, <>, !=, IN (...), IN (SELECT key ...))
// read by the rule on both sides: "a.IDNum = ?" becomes "UPPER(TRIM(a.IDNum)) = UPPER(TRIM(?))".
// Assignments (UPDATE ... SET IDNum = ?), inserted values, LIKE, ordering and grouping are left as
// written: what a program stores is kept as it wrote it. A comparison whose other side is not a
// bound value, a quoted text or another key column (an expression, a number) is left too, and so
// is a column written in brackets: "(IDNum) = ?" compares the spelling as stored (`exact`).
QString keyed(const QString& houseSql);
// "(column)": the column compared as stored, which `keyed` leaves alone.
QString exact(const QString& column);
}

// The key as `table` stores it in `column` (blanks and letter case as written there) on a row
// where `where` also holds (house SQL, its "?" bound from `params`; empty: any row): the exact
// spelling looked up first, by the column's index, then any spelling by the key rule. A null
// QString when no row holds it. A write keyed by this lands on the row another program stored
// instead of adding a second one beside it.
QString StoredKeyOf(Connection& c, const QString& table, const QString& column, const QString& key, const QString& where = {},
                    const QVariantList& params = {});
