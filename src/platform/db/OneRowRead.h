#pragma once
#include "platform/db/RecordRow.h"

#include <QVariantList>

class Connection;
class Recordset;

// A record the hospital keeps one of (KeyColumns::oneRowTables), read by its key. Rows stored before
// the database kept that rule may hold one key twice; what reads the record then refuses in words
// naming the key, never taking whichever row comes first.
namespace OneRowRead {
// The refusal for `rows` rows of `key` (values in the order of the declared columns) in `table`,
// told as a write's refusal of two rows of one key is (RowsOfOneKey).
RowsOfOneKey moreThanOne(const QString& table, const QVariantList& key, long long rows);
// Throws moreThanOne when the table holds more than one row of the key.
void requireOne(Connection& c, const QString& table, const QVariantList& key);
// Throws moreThanOne when what was read of the key (by a statement that lets a second row show,
// "LIMIT 2" rather than "LIMIT 1") holds more than one row.
void refuseMore(const Recordset& read, const QString& table, const QVariantList& key);
// The `column` of the one row of `key` in `table` (a null QVariant when no row holds it), as a save
// reads it in its transaction: throws moreThanOne when more than one row does.
QVariant valueOf(Connection& c, const QString& table, const QString& column, const QVariantList& key);

// SQL giving what the row of `table` (under `alias`) that `where` names says (`value`, house SQL
// over `alias`; NULL when no row does), for a print, a total or a list that shows a line beside its
// master's row: one value however many rows hold the key, so that the line is never counted once
// per row, followed by TwinMark() (platform/text/KeyRows.h) when more than one does.
QString valueSql(const QString& table, const QString& alias, const QString& value, const QString& where);
// SQL giving TwinMark() where more than one row of `table` (under `alias`) answers `where`, else '':
// what a list puts after a row's name where another program's row holds the row's key too, so that
// each of them is listed marked, never one as if it were the only one.
QString twinMarkSql(const QString& table, const QString& alias, const QString& where);

// A record read by its key with what it joins (each a record the hospital keeps one of): `table` and
// the values of its declared key columns.
struct Joined {
    QString table;
    QVariantList key;
};
// A read meant to give one row (a record and the records it joins by their keys) that gave `read`
// more: throws moreThanOne for the first of `joined` whose key more than one row holds, or, where
// none of them does (a table that keeps no such rule), a refusal naming the first one's key and no
// table. One row or none: nothing happens. A catalogue's name is read by valueSql, never joined here.
void refuseJoinedTwins(Connection& c, const Recordset& read, const QList<Joined>& joined);
// The rows of a statement that joins a master to its lines, each line once: where the master holds a
// line's key in more than one row, the statement gives the line once per row, one after the other
// (ordered by the line's identity, column `lineID`); they are made one row. Of the `shown` columns
// (what the master names: a description, a patient's name), each whose rows differ shows each text
// of theirs once (" / " between), followed by TwinMark(); where none differs the first is marked (and
// always, when markFirst: the line's name carries the mark whatever else differs). A result without
// such rows comes back as it is.
Recordset oneRowPerLine(const Recordset& rs, int lineID, const QList<int>& shown, bool markFirst = false);
}
