#include "hospital/PersonTown.h"

#include "platform/db/OneRowRead.h"

QString PersonTownJoinSql(const QString& master, const QString& book)
{
    return QStringLiteral("LEFT OUTER JOIN BUILD_FILE..tbCoAddress %2 ON %2.ZipCode = %1.ZipCode").arg(master, book);
}

QString PersonTownSql(const QString& master, const QString& book)
{
    return QStringLiteral("CASE WHEN %2.ZipCode IS NULL THEN %1.City ELSE %2.Town END").arg(master, book);
}

QString PersonProvinceSql(const QString& master, const QString& book)
{
    return QStringLiteral("CASE WHEN %2.ZipCode IS NULL THEN %1.Province ELSE %2.Province END").arg(master, book);
}

namespace {
// The book's `column` for the master's zip code as one value, the master's own `ownColumn` where the
// book does not know the code (as the join above takes it).
QString bookValueSql(const QString& master, const QString& book, const QString& column, const QString& ownColumn)
{
    const QString table = QStringLiteral("BUILD_FILE..tbCoAddress");
    const QString where = QStringLiteral("%1.ZipCode = %2.ZipCode").arg(book, master);
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %1 %2 WHERE %3) THEN %4 ELSE %5.%6 END")
        .arg(table, book, where, OneRowRead::valueSql(table, book, book + QLatin1Char('.') + column, where), master, ownColumn);
}
} // namespace

QString PersonTownValueSql(const QString& master, const QString& book)
{
    return bookValueSql(master, book, QStringLiteral("Town"), QStringLiteral("City"));
}

QString PersonProvinceValueSql(const QString& master, const QString& book)
{
    return bookValueSql(master, book, QStringLiteral("Province"), QStringLiteral("Province"));
}
