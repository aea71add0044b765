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
}
