#include "platform/db/OneRowRead.h"

#include "platform/db/Connection.h"
#include "platform/db/KeyColumns.h"
#include "platform/text/KeyRows.h"
#include "platform/text/StoredKey.h"

#include <QHash>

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

namespace {
// "A = ? AND B = ?" over the declared key columns, compared by the key rule.
QString keyWhere(const KeyColumns::OneRow& r)
{
    QStringList where;
    for (const QString& column : r.columns) where << column + QStringLiteral(" = ?");
    return where.join(QStringLiteral(" AND "));
}
} // namespace

void OneRowRead::requireOne(Connection& c, const QString& table, const QVariantList& key)
{
    const KeyColumns::OneRow& r = declared(table);
    const long long rows = DbValue::toLong(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(r.table, keyWhere(r)), key));
    if (rows > 1) throw moreThanOne(table, key, rows);
}

void OneRowRead::refuseMore(const Recordset& read, const QString& table, const QVariantList& key)
{
    if (read.recordCount() > 1) throw moreThanOne(table, key, read.recordCount());
}

QVariant OneRowRead::valueOf(Connection& c, const QString& table, const QString& column, const QVariantList& key)
{
    const KeyColumns::OneRow& r = declared(table);
    // a second row is let show, so that it is refused rather than one of them taken
    const Recordset rs = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 2").arg(column, r.table, keyWhere(r)), key);
    refuseMore(rs, table, key);
    return rs.isEmpty() ? QVariant() : rs.valueAt(0, 0);
}

namespace {
// The mark as TwinMark writes it, over the rows an aggregate counts.
const QString kCountedMark = QStringLiteral("CASE WHEN COUNT(*) > 1 THEN ' (' || CAST(COUNT(*) AS VARCHAR(20)) || ' rows)' ELSE '' END");
} // namespace

QString OneRowRead::valueSql(const QString& table, const QString& alias, const QString& value, const QString& where)
{
    // an aggregate answers one row whatever the key holds; the least value, so that every print reads
    // the same
    return QStringLiteral("(SELECT MIN(%1) || %5 FROM %2 %3 WHERE %4)").arg(value, table, alias, where, kCountedMark);
}

QString OneRowRead::twinMarkSql(const QString& table, const QString& alias, const QString& where)
{
    return QStringLiteral("(SELECT %4 FROM %1 %2 WHERE %3)").arg(table, alias, where, kCountedMark);
}

void OneRowRead::refuseJoinedTwins(Connection& c, const Recordset& read, const QList<Joined>& joined)
{
    if (read.recordCount() < 2 || joined.isEmpty()) return;
    for (const Joined& j : joined) {
        // a blank key joined nothing: the rows of another blank key are none of this read's
        bool blank = false;
        for (const QVariant& v : j.key) blank = blank || DbValue::text(v).trimmed().isEmpty();
        if (!blank) requireOne(c, j.table, j.key);
    }
    // none of the listed records is held twice: another record the read joins is (a catalogue's), and
    // naming one of the listed tables would send IT to look at rows that are right
    QStringList named;
    for (const QVariant& v : joined.first().key) named << KeyText(DbValue::text(v));
    throw RowsOfOneKey(QStringLiteral("The database holds more than one row of what this workstation reads for %1 and the records read "
                                      "with it: rows stored before the database kept one row for each. This workstation cannot tell "
                                      "which one is right, so it used none of them.\n\nAsk your IT department to put those rows right (one row for each).")
                           .arg(named.join(QStringLiteral(" / "))),
                       QString(), {named.join(QStringLiteral(" / "))});
}

Recordset OneRowRead::oneRowPerLine(const Recordset& rs, int lineID, const QList<int>& shown, bool markFirst)
{
    // read as kept: the list of charges looks at every one of its thousands of lines here
    const auto sameLine = [&](int a, int b) {
        qint64 x = 0, y = 0;
        if (rs.wholeNumber(a, lineID, x) && rs.wholeNumber(b, lineID, y)) return x == y;
        return rs.valueAt(a, lineID) == rs.valueAt(b, lineID);
    };
    int r = 1;
    while (r < rs.recordCount() && !sameLine(r - 1, r)) ++r;
    if (r >= rs.recordCount()) return rs; // the usual case: no line twice
    Recordset out;
    Recordset::Filler fill(out, rs.fieldNames(), rs.recordCount());
    for (int first = 0; first < rs.recordCount();) {
        int end = first + 1;
        while (end < rs.recordCount() && sameLine(first, end)) ++end;
        QHash<int, QString> marked;
        if (end - first > 1) {
            // each text the rows give, once, in order: a patient's two names both shown
            for (int column : shown) {
                QStringList texts;
                for (int row = first; row < end; ++row) {
                    const QString text = DbValue::text(rs.valueAt(row, column)).trimmed();
                    if (!texts.contains(text)) texts << text;
                }
                texts.sort();
                if (texts.size() > 1) marked.insert(column, texts.join(QStringLiteral(" / ")) + TwinMark(end - first));
            }
            if ((marked.isEmpty() || markFirst) && !shown.isEmpty() && !marked.contains(shown.first()))
                marked.insert(shown.first(), DbValue::text(rs.valueAt(first, shown.first())).trimmed() + TwinMark(end - first));
        }
        for (int f = 0; f < rs.fieldCount(); ++f) fill.value(f, marked.contains(f) ? QVariant(marked.value(f)) : rs.valueAt(first, f));
        fill.endRow();
        first = end;
    }
    return out;
}
