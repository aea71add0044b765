#pragma once
// The row a save changes, found by its key and then named by its identity. Where another program
// stored a second row of the same key in another spelling ('cl-26-0002' beside 'CL-26-0002'), a
// write that goes by the key (the key rule folds it) would change both: a save holds the rows of its
// key, refuses when there is more than one, and writes the one it found by the spellings stored in
// it, compared exactly. Every save, delete and status change of a record goes through here.
#include "platform/db/DbError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class OpenTransaction;

// One record named by its key: the rows of `table` ("DATABASE..table") whose `columns` hold
// `values` by the key rule. No columns: those of the table's declared one-row key
// (KeyColumns::oneRowTables), `values` in their order.
struct RecordKey {
    QString table;
    QStringList columns;
    QVariantList values;
};

// The one row of a key: `where` ("(IDNum) = ? AND (RequestNum) = ?") with `params` (its stored
// spellings) names that row alone. None found: `found` is false and `where` names nothing.
struct RecordRow {
    bool found = false;
    QString where;
    QVariantList params;
};

// More than one row holds the key of the record a save would change: nothing was written. Its words
// name the table and the spellings stored, and ask for IT to put the rows right.
class RowsOfOneKey : public DbError {
public:
    RowsOfOneKey(const QString& table, const QStringList& spellings);
    // The same refusal in other words (a record read by its key, OneRowRead).
    RowsOfOneKey(const QString& words, const QString& table, const QStringList& spellings)
        : DbError(words), m_table(table), m_spellings(spellings)
    {
    }
    const QString& table() const { return m_table; }
    const QStringList& spellings() const { return m_spellings; }

private:
    QString m_table;
    QStringList m_spellings;
};

// Inside the save's transaction, before it writes: holds the rows of the key (another writer of
// them waits until this one commits), and answers the one row by its identity; throws
// RowsOfOneKey when there are two or more. Names that are no plain names are an error.
RecordRow HoldRecordRow(const OpenTransaction& tx, const RecordKey& key);

// The columns a save writes in its record's row, each `names[i]` given `values[i]`, bound: the
// statements are made from the names, so that the SET and the INSERT of one record never differ.
struct RecordColumns {
    QStringList names;
    QVariantList values;
};

// What becomes of a record whose key has no row: left so, or added.
enum class MissingRow { Left, Added };

// The record's one row written by its identity (HoldRecordRow), its `columns` set; where the key has
// no row and `missing` is Added, the row is added (AddRecordRow). Whether the row was there.
bool UpdateRecordRow(const OpenTransaction& tx, const RecordKey& key, const RecordColumns& columns,
                     MissingRow missing = MissingRow::Left);
// The record's row added, holding its `columns` and then its key as `key` spells it: for a key this
// save numbered itself, or one the save found without a row.
void AddRecordRow(const OpenTransaction& tx, const RecordKey& key, const RecordColumns& columns);

// The rows a write changes on purpose as a set (every case of an admission, every pending request of
// a visit): `table` and each row's identity.
struct RecordRows {
    QString table;
    QList<RecordRow> rows;
};

// Inside the write's transaction: holds the rows of the set's key `set` (by the key rule) and reads
// those that `condition` (house SQL over the table, "?" bound from `params`; empty: all) also
// names, each named by its identity, the `identity` columns. An identity that is a key (a case or
// request number) is held as a record (HoldRecordRow): a row whose identity another row also holds
// in another spelling refuses the write (RowsOfOneKey), never a silent merge; a row's own number
// (LogID, SequenceNumber) names its row as read. The write then changes exactly the rows read.
RecordRows HoldRecordRows(const OpenTransaction& tx, const RecordKey& set, const QStringList& identity, const QString& condition = {},
                          const QVariantList& params = {});

// Each row of the set written by its identity: `sets` ("A = ?, B = ?") with `values`; the rows changed.
int UpdateRecordRows(const OpenTransaction& tx, const RecordRows& set, const QString& sets, const QVariantList& values);
// Each row of the set deleted by its identity: the rows deleted.
int DeleteRecordRows(const OpenTransaction& tx, const RecordRows& set);
