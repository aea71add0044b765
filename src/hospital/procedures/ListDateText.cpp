#include "hospital/procedures/ListDateText.h"

#include <QDateTime>

namespace ListDateText {
namespace {
void write(char* buf, int y, int mo, int d, int h, int mi, int s)
{
    const bool pm = h >= 12;
    int h12 = h % 12;
    if (h12 == 0) h12 = 12;
    auto two = [&buf](int at, int v) { buf[at] = char('0' + v / 10); buf[at + 1] = char('0' + v % 10); };
    two(0, mo); buf[2] = '/'; two(3, d); buf[5] = '/';
    two(6, y / 100); two(8, y % 100); buf[10] = ' ';
    two(11, h12); buf[13] = ':'; two(14, mi); buf[16] = ':'; two(17, s); buf[19] = ' ';
    buf[20] = pm ? 'P' : 'A'; buf[21] = 'M';
}

QString build(int y, int mo, int d, int h, int mi, int s)
{
    char buf[22];
    write(buf, y, mo, d, h, mi, s);
    return QString::fromLatin1(buf, 22);
}
} // namespace

QString format(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return QString();
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid()) return QString();
        const QDate d = dt.date();
        const QTime t = dt.time();
        return build(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
    }
    // SQLite keeps "yyyy-MM-dd HH:mm:ss" (with any fraction of a second after it)
    const QString s = value.toString();
    if (DbValue::StoredDateTime t; s.size() >= 19 && DbValue::readStored(QStringView(s).first(19), t))
        return build(t.year, t.month, t.day, t.hour, t.minute, t.second);
    const QDateTime dt = DbValue::toDateTime(value);
    return dt.isValid() ? format(QVariant(dt)) : s;
}

bool writeStored(QAnyStringView stored, char* out)
{
    DbValue::StoredDateTime t;
    if (stored.size() != 19 || !DbValue::readStored(stored, t)) return false;
    write(out, t.year, t.month, t.day, t.hour, t.minute, t.second);
    return true;
}

Recordset withDateColumns(Recordset rs, std::initializer_list<int> dateColumns)
{
    // in place: a list of many rows is not held twice, and a stored text is written over without a
    // string made of it
    const auto stored = [](QAnyStringView text, char* out) {
        return text.size() >= 19 && text.visit([out](auto chars) { return writeStored(chars.first(19), out); }) ? 22 : -1;
    };
    for (int c : dateColumns) rs.mapColumn(c, stored, [](const QVariant& v) { return QVariant(format(v)); });
    return rs;
}

QString storedSql(Engine engine, const QString& column)
{
    // the seconds cut as to_char cut them, in the text of the session's ISO date style (the driver
    // sets it on every connection): to_char took twice as long, a third of a long list's statement
    return engine == Engine::PostgreSQL ? QStringLiteral("CAST(date_trunc('second', CAST(%1 AS TIMESTAMP)) AS TEXT)").arg(column) : column;
}
}
