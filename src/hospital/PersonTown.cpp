/*
 * Builds the SQL by which a person's town and province are read from the address book through the
 * master's zip code.
 */
#include "hospital/PersonTown.h"

#include "platform/db/OneRowRead.h"

QString PersonBookValueSql(const QString& master, const QString& book, const QString& bookValue, const QString& ownValue)
{
    const QString table = QStringLiteral("BUILD_FILE..tbCoAddress");
    const QString where = QStringLiteral("%1.ZipCode = %2.ZipCode").arg(book, master);
    // The row's existence decides, not its value: a known zip code with an empty town does not
    // fall back to `ownValue`.
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %1 %2 WHERE %3) THEN %4 ELSE %5 END")
        .arg(table, book, where, OneRowRead::valueSql(table, book, bookValue, where), ownValue);
}

QString TownAndProvinceSql(const QString& book)
{
    // A NULL province leaves "Town, ", while a NULL town makes the whole value NULL.
    return QStringLiteral("TRIM(%1.Town) || ', ' || COALESCE(%1.Province, '')").arg(book);
}

QString PersonTownValueSql(const QString& master, const QString& book)
{
    return PersonBookValueSql(master, book, book + QStringLiteral(".Town"), master + QStringLiteral(".City"));
}

QString PersonProvinceValueSql(const QString& master, const QString& book)
{
    return PersonBookValueSql(master, book, book + QStringLiteral(".Province"), master + QStringLiteral(".Province"));
}
