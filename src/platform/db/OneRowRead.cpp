#include "platform/db/OneRowRead.h"

#include "platform/db/Connection.h"
#include "platform/db/KeyColumns.h"
#include "platform/text/StoredKey.h"

namespace {

const KeyColumns::OneRow& declared(const QString& table)
{
    const KeyColumns::OneRow* r = KeyColumns::oneRowOf(table);
    if (!r) throw DbError(QStringLiteral("%1 is not declared to hold one row per key.").arg(table));
    return *r;
}

} // namespace

RowsOfOneKey OneRowRead::moreThanOne(const QString& table, const QVariantList& key, long long rows)
{
    const KeyColumns::OneRow& r = declared(table);
    // each key as the rule has it (the one form the rows share), whatever spelling was asked for
    QStringList named;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QString text = DbValue::text(key[i]);
        named << (i < r.columns.size() && KeyColumns::isKey(r.table, r.columns[i]) ? KeyText(text) : text.trimmed());
    }
    return RowsOfOneKey(QStringLiteral("The database holds %1 rows for %2 in %3, where it keeps %4: rows stored before the database kept "
                                       "that rule. This workstation cannot tell which one is right, so it used none of them and nothing was "
                                       "saved.\n\nAsk your IT department to put those rows right (one row for each).")
                            .arg(rows)
                            .arg(named.join(QStringLiteral(" / ")), r.table, r.words),
                        r.table, {named.join(QStringLiteral(" / "))});
}

void OneRowRead::requireOne(Connection& c, const QString& table, const QVariantList& key)
{
    const KeyColumns::OneRow& r = declared(table);
    QStringList where;
    for (const QString& column : r.columns) where << column + QStringLiteral(" = ?");
    const long long rows = DbValue::toLong(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(r.table, where.join(QStringLiteral(" AND "))), key));
    if (rows > 1) throw moreThanOne(table, key, rows);
}

void OneRowRead::refuseMore(const Recordset& read, const QString& table, const QVariantList& key)
{
    if (read.recordCount() > 1) throw moreThanOne(table, key, read.recordCount());
}
