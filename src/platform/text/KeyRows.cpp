#include "platform/text/KeyRows.h"

#include "platform/text/Key.h"

#include <QHash>

QString TwinMark(qsizetype rows) { return QStringLiteral(" (%1 rows)").arg(rows); }

QList<qsizetype> RowsOfEachKey(const QStringList& codes)
{
    QHash<Key, qsizetype> rows;
    for (const QString& code : codes) ++rows[Key(code)];
    QList<qsizetype> out;
    out.reserve(codes.size());
    for (const QString& code : codes) out << rows.value(Key(code));
    return out;
}
