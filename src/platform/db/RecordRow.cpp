#include "platform/db/RecordRow.h"

#include "platform/db/Connection.h"
#include "platform/db/KeySql.h"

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

RecordRow HoldRecordRow(const OpenTransaction& tx, const RecordKey& key)
{
    Connection& c = tx.connection();
    // holds them first (and refuses names that are no plain names), then reads them as they stand
    if (holdRows(c, key.table, key.columns, key.values) == 0) return {};
    QStringList conditions;
    for (const QString& column : key.columns) conditions << column + QStringLiteral(" = ?");
    const Recordset rs = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                     .arg(key.columns.join(QStringLiteral(", ")), key.table, conditions.join(QStringLiteral(" AND "))),
                                 key.values);
    if (rs.recordCount() > 1) {
        QStringList spellings;
        for (int r = 0; r < rs.recordCount(); ++r) spellings << spelling(rs, r, key.columns);
        throw RowsOfOneKey(key.table, spellings);
    }
    if (rs.isEmpty()) return {};
    RecordRow row{.found = true, .where = {}, .params = {}};
    QStringList exactly;
    for (int f = 0; f < key.columns.size(); ++f) {
        exactly << KeySql::exact(key.columns[f]) + QStringLiteral(" = ?");
        row.params << rs.valueAt(0, f);
    }
    row.where = exactly.join(QStringLiteral(" AND "));
    return row;
}

bool UpdateRecordRow(const OpenTransaction& tx, const RecordKey& key, const QString& sets, const QVariantList& values, const QString& insert)
{
    const RecordRow row = HoldRecordRow(tx, key);
    if (row.found) tx.connection().execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(key.table, sets, row.where), values + row.params);
    else if (!insert.isEmpty()) tx.connection().execute(insert, values + key.values);
    return row.found;
}
