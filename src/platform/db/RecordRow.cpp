/*
 * Writes records by key where the stored spelling of the key may differ from the one asked for.
 * HoldRecordRow holds the rows that match by the key rule, reads the key as stored and returns a
 * condition on exactly that spelling, which UpdateRecordRow then writes through. HoldRecordRows
 * does the same for a set of rows, and UpdateRecordRows and DeleteRecordRows work through the
 * conditions it collected. The conditions describe rows as they stood when held, so hold and write
 * within the same transaction.
 */
#include "platform/db/RecordRow.h"

#include "platform/db/Connection.h"
#include "platform/db/KeyColumns.h"
#include "platform/db/KeySql.h"

#include <algorithm>

namespace {
// A row's key as stored, quoted so that its blanks show: 'cl-26-0002 ', or IDNum '1 ' / RequestNum 'X'.
QString spelling(const Recordset& rs, int row, const QStringList& columns)
{
    QStringList parts;
    for (int f = 0; f < columns.size(); ++f) {
        const QString quoted = QLatin1Char('\'') + rs.textAt(row, columns[f]) + QLatin1Char('\'');
        parts << (columns.size() == 1 ? quoted : columns[f] + QLatin1Char(' ') + quoted);
    }
    return parts.join(QStringLiteral(" / "));
}

// "A = ?" for each column of a key, compared by the key rule.
QStringList keyConditions(const QStringList& columns)
{
    QStringList conditions;
    for (const QString& column : columns) conditions << column + QStringLiteral(" = ?");
    return conditions;
}

// The key as a statement names it: its own columns, else those the table is declared to keep one row by.
RecordKey declaredKey(const RecordKey& key)
{
    if (!key.columns.isEmpty()) return key;
    const KeyColumns::OneRow* declared = KeyColumns::oneRowOf(key.table);
    if (!declared) throw DbError(QStringLiteral("%1 is not declared to hold one row per key: name the key's columns.").arg(key.table));
    // The values are taken in the order of the declared columns; nothing matches them by name.
    return {.table = key.table, .columns = declared->columns, .values = key.values};
}

// "INSERT INTO t (A, B, Key) VALUES (?, ?, ?)": the record's columns, then its key's.
QString insertSql(const RecordKey& key, const RecordColumns& columns)
{
    const QStringList names = columns.names + key.columns;
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(key.table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// Checked before any statement is built. With no columns the update would read "SET  = ?", and
// with uneven lists the values would bind to the wrong marks. The key must already have its
// columns, so callers run declaredKey first.
void requireValues(const RecordKey& key, const RecordColumns& columns)
{
    if (columns.names.isEmpty() || columns.names.size() != columns.values.size() || key.columns.size() != key.values.size())
        throw DbError(QStringLiteral("A write of %1 names %2 columns with %3 values.")
                          .arg(key.table)
                          .arg(columns.names.size() + key.columns.size())
                          .arg(columns.values.size() + key.values.size()));
}

// The row whose `columns` hold `values` exactly as stored, named by them: "(A) = ? AND (B) = ?".
RecordRow rowAsStored(const QStringList& columns, const QVariantList& values)
{
    QStringList exactly;
    // The brackets keep KeySql::keyed from folding the comparison; a plain "A = ?" would match the
    // key's other spellings too. The values must therefore be as read from the table, and not
    // null, since "=" matches no NULL.
    for (const QString& column : columns) exactly << KeySql::exact(column) + QStringLiteral(" = ?");
    return {.found = true, .where = exactly.join(QStringLiteral(" AND ")), .params = values};
}
} // namespace

RowsOfOneKey::RowsOfOneKey(const QString& table, const QStringList& spellings)
    : DbError(QStringLiteral("This record is stored in %1 rows of %2, as %3: another program wrote one beside the other, and the "
                             "program cannot tell which of them to change. Nothing was saved. Please ask the IT department to put the "
                             "rows right (one row for the record), then try again.")
                  .arg(spellings.size())
                  .arg(table, spellings.join(QStringLiteral(" and ")))),
      m_table(table), m_spellings(spellings)
{
}

RecordRow HoldRecordRow(const OpenTransaction& tx, const RecordKey& named)
{
    Connection& c = tx.connection();
    const RecordKey key = declaredKey(named);
    // holds them first (and refuses names that are no plain names), then reads them as they stand
    if (holdRows(c, key.table, key.columns, key.values) == 0) return {};
    const QStringList conditions = keyConditions(key.columns);
    const Recordset rs = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                     .arg(key.columns.join(QStringLiteral(", ")), key.table, conditions.join(QStringLiteral(" AND "))),
                                 key.values);
    // Rows holding '1' and '1 ' are one key by the rule, so both come back here. The refusal comes
    // before any write and quotes each spelling.
    if (rs.recordCount() > 1) {
        QStringList spellings;
        for (int r = 0; r < rs.recordCount(); ++r) spellings << spelling(rs, r, key.columns);
        throw RowsOfOneKey(key.table, spellings);
    }
    if (rs.isEmpty()) return {};
    // From here on the stored spelling counts, not the one asked for: asked for 'cl-26-0002', a
    // row holding 'CL-26-0002 ' is named by 'CL-26-0002 '.
    QVariantList stored;
    for (int f = 0; f < key.columns.size(); ++f) stored << rs.valueAt(0, f);
    return rowAsStored(key.columns, stored);
}

bool UpdateRecordRow(const OpenTransaction& tx, const RecordKey& named, const RecordColumns& columns, MissingRow missing)
{
    // Resolved before the check, because a key given without columns would fail the count of
    // columns against values.
    const RecordKey key = declaredKey(named);
    requireValues(key, columns);
    const RecordRow row = HoldRecordRow(tx, key);
    if (row.found) {
        // The join puts " = ?, " between names and the last one gets its own " = ?": A and B give
        // "A = ?, B = ?". The assigned values are bound first, then those of the condition.
        const QString sets = columns.names.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?");
        tx.connection().execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(key.table, sets, row.where), columns.values + row.params);
    } else if (missing == MissingRow::Added) {
        AddRecordRow(tx, key, columns);
    }
    // Tells whether the row was there before the call, so it is false also when a row has just
    // been added.
    return row.found;
}

void AddRecordRow(const OpenTransaction& tx, const RecordKey& named, const RecordColumns& columns)
{
    const RecordKey key = declaredKey(named);
    requireValues(key, columns);
    // No existing row is looked for here; a caller that must not add a second one holds the key
    // first, as UpdateRecordRow does. The key is stored as the caller spelled it.
    tx.connection().execute(insertSql(key, columns), columns.values + key.values);
}

RecordRows HoldRecordRows(const OpenTransaction& tx, const RecordKey& set, const QStringList& identity, const QString& condition,
                          const QVariantList& params)
{
    Connection& c = tx.connection();
    RecordRows held{.table = set.table, .rows = {}};
    // Holds by the set's key alone, so rows that the extra condition leaves out are held as well.
    if (holdRows(c, set.table, set.columns, set.values) == 0) return held;
    QStringList conditions = keyConditions(set.columns);
    // The brackets keep an OR inside the condition from reaching past the set's key: "K = ? AND (A
    // OR B)".
    if (!condition.isEmpty()) conditions << QStringLiteral("(%1)").arg(condition);
    const Recordset rs = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                     .arg(identity.join(QStringLiteral(", ")), set.table, conditions.join(QStringLiteral(" AND "))),
                                 set.values + params);
    // a row's own number has no other spelling: it names its row as read, the rows being held already
    const bool spelled = std::any_of(identity.begin(), identity.end(), KeySql::isKeyColumn);
    for (int r = 0; r < rs.recordCount(); ++r) {
        RecordKey one{.table = set.table, .columns = identity, .values = {}};
        for (int f = 0; f < identity.size(); ++f) one.values << rs.valueAt(r, f);
        // With a key column in the identity, each row is looked up again by the key rule, so a
        // twin of it anywhere in the table, even outside this set, throws RowsOfOneKey. Without
        // one, the values just read name the row and no further query is made.
        held.rows << (spelled ? HoldRecordRow(tx, one) : rowAsStored(identity, one.values));
    }
    return held;
}

// Runs one statement per held row and returns the sum of rows changed; an empty set runs nothing
// and gives 0. The marks in the assignments are bound before the row's own. If they change an
// identity column, the set still names the old values and must be held again before further use.
int UpdateRecordRows(const OpenTransaction& tx, const RecordRows& set, const QString& sets, const QVariantList& values)
{
    int changed = 0;
    for (const RecordRow& row : set.rows)
        changed += tx.connection().execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(set.table, sets, row.where), values + row.params);
    return changed;
}

int DeleteRecordRows(const OpenTransaction& tx, const RecordRows& set)
{
    int deleted = 0;
    // Deletes just the rows held earlier: one that joined the set since then is not touched.
    for (const RecordRow& row : set.rows)
        deleted += tx.connection().execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(set.table, row.where), row.params);
    return deleted;
}
