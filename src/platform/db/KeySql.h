#pragma once
#include "platform/db/Dialect.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class Connection;

// A stored key column compared by the key rule (platform/text/StoredKey.h), in house SQL both
// engines read: "KEYTEXT(x)" is the rule's fold, `KeyText` in SQL, which `expandFold` writes out
// for each engine. Every statement goes through `keyed` on its way to the engine (Dialect::translate),
// so a statement compares a key column by writing it plainly ("IDNum = ?"): the data layer makes
// the comparison the rule's. A function on a column leaves its plain index unused, so each index
// that begins with a key column has a twin on the same expression (the schema's ..._Key indexes).
namespace KeySql {
// "KEYTEXT(column)": the column as the rule reads it.
QString of(const QString& column);
// "KEYTEXT(column) = ?".
QString is(const QString& column);
// Whether some table holds a key under this name (platform/db/KeyColumns.h).
bool isKeyColumn(const QString& name);
// The statement with every key column (KeyColumns, found through the statement's tables and
// aliases) read by the rule wherever it is compared, joined, listed for IN, grouped or made
// distinct: "a.IDNum = ?" becomes "KEYTEXT(a.IDNum) = KEYTEXT(?)", and so do both sides of
// "a.IDNum = COALESCE(b.IDNum, c.IDNum)". A grouped or distinct key in the select list is read so
// under its column's name, and so is its ordering. Assignments, inserted values, LIKE and a
// comparison with a number are left as written: what a program stores is kept as it wrote it. A
// column written in brackets, "(IDNum) = ?", compares the spelling as stored (`exact`).
QString keyed(const QString& houseSql);
// "(column)": the column compared as stored, which `keyed` leaves alone.
QString exact(const QString& column);
// The key columns a statement (as `keyed` gave it) compares, joins, lists for IN, groups or makes
// distinct outside the rule, each with how ("a.TankNum compared"): what `keyed` could not read.
QStringList outsideTheRule(const QString& keyedSql);
// Every "KEYTEXT(x)" of house SQL (statements and index definitions alike) as the engine computes
// it, with one result whatever the server's locale: SQLite's "keytext(x)", which the connection
// registers (and the loadable module libcathlab_keytext gives other programs that write the file;
// the engine's UPPER folds A-Z only and nests too few REPLACEs for the rest); PostgreSQL's
// "cathlab.keytext(x)", the function `foldFunctionDdl` makes in the database, which any writer's
// index upkeep calls.
QString expandFold(Engine engine, const QString& sql);
// PostgreSQL's "cathlab.keytext(text)", immutable so that indexes may hold it: the blanks taken
// off, A-Z in capitals whatever the locale (the "C" collation), the letters beyond by TRANSLATE.
// On a UTF8 server a key of ASCII alone skips the TRANSLATE (the same result, a quarter of the
// cost); a server of another encoding (SHOW server_encoding) keeps the one body.
QString foldFunctionDdl(const QString& serverEncoding);
// The body of that function as the catalogue keeps it (pg_proc.prosrc): a database whose
// function differs was made by another build.
QString foldFunctionSource(const QString& serverEncoding);
// What the engine's catalogue shows in the definition of an index over the fold: an index made
// before the fold was one function lacks it.
QString foldMark(Engine engine);
// Whether a statement failed because the database lacks the fold's function (or its schema), which
// another program dropped: by the engine's code and words (DbError::code(), serverText()).
bool foldMissing(const QString& code, const QString& serverText);
}

// The key as `table` stores it in `column` (blanks and letter case as written there) on a row
// where `where` also holds (house SQL, its "?" bound from `params`; empty: any row): the exact
// spelling looked up first, by the column's index, then any spelling by the key rule. A null
// QString when no row holds it. A write keyed by this lands on the row another program stored
// instead of adding a second one beside it.
QString StoredKeyOf(Connection& c, const QString& table, const QString& column, const QString& key, const QString& where = {},
                    const QVariantList& params = {});
