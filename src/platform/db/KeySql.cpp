#include "platform/db/KeySql.h"

#include "platform/db/Connection.h"
#include "platform/text/StoredKey.h"

namespace KeySql {

QString of(const QString& column) { return QStringLiteral("UPPER(TRIM(%1))").arg(column); }

QString is(const QString& column) { return of(column) + QStringLiteral(" = ?"); }

} // namespace KeySql

QString StoredKeyOf(Connection& c, const QString& table, const QString& column, const QString& key, const QString& where,
                    const QVariantList& params)
{
    const QString wanted = KeyText(key);
    if (wanted.isEmpty()) return {};
    const QString also = where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(where);
    const auto first = [&](const QString& condition, const QString& value) -> QString {
        const Recordset rs = c.query(QStringLiteral("SELECT %2 FROM %1 WHERE %3%4 LIMIT 1").arg(table, column, condition, also),
                                     QVariantList{value} + params);
        return rs.isEmpty() ? QString() : DbValue::text(rs.valueAt(0, 0));
    };
    const QString exact = first(column + QStringLiteral(" = ?"), key.trimmed());
    if (!exact.isNull()) return exact;
    return first(KeySql::is(column), wanted);
}
