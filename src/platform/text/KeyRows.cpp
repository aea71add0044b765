/*
 * Counts the rows that share a key, and writes or finds the mark showing that count.
 */
#include "platform/text/KeyRows.h"

#include "platform/text/Key.h"

#include <QHash>
#include <QRegularExpression>

QString TwinMark(qsizetype rows) { return QStringLiteral(" (%1 rows)").arg(rows); }

QString TwinMarkOf(const QString& text)
{
    static const QRegularExpression mark(QStringLiteral(" \\([0-9]+ rows\\)$"));
    return mark.match(text).captured();
}

QList<qsizetype> RowsOfEachKey(const QStringList& codes)
{
    QHash<Key, qsizetype> rows;
    // Counting must finish before the first answer: "a" and "A " are one key, so both get 2.
    for (const QString& code : codes) ++rows[Key(code)];
    QList<qsizetype> out;
    out.reserve(codes.size());
    for (const QString& code : codes) out << rows.value(Key(code));
    return out;
}
