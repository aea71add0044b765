#include "hospital/PersonTown.h"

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
