#pragma once
// Bulk rows for the scaled hospitals: one INSERT ... SELECT over a numbered series per table, so
// that millions of lines take seconds, not a statement each.
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <exception>
#include <stdexcept>

namespace BulkFill {
// "WITH ... seq(n)": the numbers 0 to count - 1 (the count is the statement's first parameter).
inline QString series(const Connection& c)
{
    return c.engine() == Engine::PostgreSQL ? QStringLiteral("WITH seq(n) AS (SELECT generate_series(0, CAST(? AS bigint) - 1)) ")
                                            : QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM seq WHERE n + 1 < ?) ");
}
// "WITH ... seq(n)": the numbers from the statement's first parameter to its second, less one.
inline QString seriesBetween(const Connection& c)
{
    return c.engine() == Engine::PostgreSQL
               ? QStringLiteral("WITH seq(n) AS (SELECT generate_series(CAST(? AS bigint), CAST(? AS bigint) - 1)) ")
               : QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT CAST(? AS INTEGER) UNION ALL SELECT n + 1 FROM seq WHERE n + 1 < ?) ");
}
// A time the given number of seconds after a bound starting time (one parameter, text 'yyyy-MM-dd HH:mm:ss').
inline QString plusSeconds(const Connection& c, const QString& seconds)
{
    return c.engine() == Engine::PostgreSQL ? QStringLiteral("(CAST(? AS timestamp) + (%1) * INTERVAL '1 second')").arg(seconds)
                                            : QStringLiteral("datetime(?, '+' || (%1) || ' seconds')").arg(seconds);
}
// The stays of a stay table numbered from 0 in a temporary table (k, IDNum, HospNum), so that the
// n-th bulk row can take stay n % count.
inline int numberStays(Connection& c, const QString& table, const QString& stayTable)
{
    c.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    c.execute(QStringLiteral("CREATE TEMPORARY TABLE %1 AS SELECT ROW_NUMBER() OVER (ORDER BY IDNum) - 1 AS k, IDNum, HospNum FROM %2")
                  .arg(table, stayTable));
    c.execute(QStringLiteral("CREATE INDEX %1_k ON %1 (k)").arg(table));
    return int(DbValue::toLong(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table))));
}

// The triggers of the tables a fill writes, set aside while it writes and put back before its
// transaction ends: the bulk rows stand for what a hospital stored before its rules (a slip's lines
// spread over stays, a package charged again), and a trigger a row would make the million-scale
// fill take hours. Statements of the engine's own, on the fill's transaction.
class TriggersAside {
public:
    TriggersAside(Connection& c, const QStringList& houseTables) : m_conn(c)
    {
        for (const QString& house : houseTables) {
            const QString table = Dialect::tableName(c.engine(), house).toLower();
            if (c.engine() == Engine::PostgreSQL) {
                run(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER USER").arg(table));
                m_back << QStringLiteral("ALTER TABLE %1 ENABLE TRIGGER USER").arg(table);
                continue;
            }
            QSqlQuery q(c.database());
            q.prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND lower(tbl_name) = ?"));
            q.addBindValue(table);
            if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
            QStringList names;
            while (q.next()) {
                names << q.value(0).toString();
                m_back << q.value(1).toString();
            }
            for (const QString& name : std::as_const(names)) run(QStringLiteral("DROP TRIGGER %1").arg(name));
        }
    }
    ~TriggersAside() noexcept(false)
    {
        // a fill that failed is rolled back whole, the triggers' removal with it (DDL is part of the
        // transaction on both engines): nothing to put back, and a throw now would end the program
        if (std::uncaught_exceptions() > 0) return;
        for (const QString& statement : std::as_const(m_back)) run(statement);
    }
    TriggersAside(const TriggersAside&) = delete;
    TriggersAside& operator=(const TriggersAside&) = delete;

private:
    void run(const QString& statement)
    {
        QSqlQuery q(m_conn.database());
        if (!q.exec(statement)) throw std::runtime_error(q.lastError().text().toStdString() + ": " + statement.toStdString());
    }
    Connection& m_conn;
    QStringList m_back;
};
}
