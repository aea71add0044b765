#pragma once
#include <QString>
#include <QStringList>

// House SQL names tables the hospital's way (DATABASE..table, Database.dbo.table) and uses a few
// server functions (GETDATE(), HOST_NAME()). A dialect turns that into what one engine accepts.
enum class Engine { SQLite, PostgreSQL };

namespace Dialect {
// Statement text for the engine: key columns compared by the key rule (KeySql::keyed),
// cross-database names mapped, server functions replaced. Text between single quotes is never touched.
QString translate(Engine engine, const QString& houseSql);
// DDL text of the schema files: also maps the house column types (IDENTITY, DATETIME, MONEY, BIT).
QString translateDdl(Engine engine, const QString& houseDdl);
// The engine's name of a house table name such as "STATION..tbStationLogs".
QString tableName(Engine engine, const QString& houseName);
// "STATION..sp_X", "Station.dbo.sp_X" and "station.sp_x" all give "station.sp_x".
QString normalizeObjectName(const QString& houseName);
// PostgreSQL numbers its parameters: each "?" outside quotes becomes $1, $2, ...
QString numberedParameters(const QString& sql);
// Whether a statement compares a text with a bound pattern (LIKE ?). How many rows a pattern
// finds differs by thousands from one value to the next, so such a statement is planned with its
// values on every run: a plan kept for any value would be the one for a few rows.
bool planWithValues(const QString& sql);
// Whether a statement without values is kept prepared on PostgreSQL: one read (SELECT or WITH),
// which the server would otherwise parse and plan on every run. SET, BEGIN and the like, and texts
// of several statements, run as they are.
bool keptWithoutValues(const QString& sql);
// PostgreSQL folds the names of a statement's columns to lower case. Each folded name is given back
// as the statement spells it (its alias, else where the name first stands outside quotes), so a
// grid headed by a row set's names reads the same on both engines.
QStringList writtenNames(const QString& sql, const QStringList& folded);
}
