// The numbers the request record gives out: each from its counter inside the caller's transaction,
// passing over a number already stored, so that a counter set back never gives one twice.
#include "support/TestDatabase.h"

#include "hospital/procedures/RequestNumbers.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class RequestNumbers : public DbTest {};

TEST_F(RequestNumbers, ACounterSetBackPassesOverTheNumbersStored)
{
    // processed: the demo has a CBC of the admission pending, and an exam is pending once
    conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID, ReferenceNum, "
                                  "RecordStatus) VALUES ('RQ7001', '2026000001', 'LB', 'CBC', 'LR7001', 'X')"));
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID) VALUES ('RQ7002', '2026000001', "
                                  "'LB', 'PLT')"));
    const struct {
        const char *counter, *first, *second;
        std::function<QString(Connection&)> take;
    } cases[] = {
        // RQ7001 is in the communication file, RQ7002 only in the log book
        {"REQUEST", "RQ7003", "RQ7004", TakeRequestNumber},
        {"REFERENCE", "LR7002", "LR7003", TakeLabReferenceNumber},
        // the demo's cases CL0000051 to CL0000055
        {"CLCASE", "CL0000056", "CL0000057", TakeCaseRequestNumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        const qint64 setBack = QString::fromLatin1(c.counter) == QLatin1String("CLCASE") ? 50 : 7000;
        conn().execute(QStringLiteral("UPDATE STATION..tbNurseRequestCounter SET LastNumber = ? WHERE CounterID = ?"),
                       {setBack, QString::fromLatin1(c.counter)});
        {
            TransactionGuard tx(conn());
            EXPECT_EQ(c.take(conn()), c.first);
            EXPECT_EQ(c.take(conn()), c.second);
            tx.commit();
        }
        EXPECT_EQ(count(QStringLiteral("SELECT LastNumber FROM STATION..tbNurseRequestCounter WHERE CounterID = ?"),
                        {QString::fromLatin1(c.counter)}),
                  QString::fromLatin1(c.second).mid(2).toInt());
    }
}

} // namespace

namespace {

// A take looks each candidate number up in the tables that store it; with a million requests a
// look-up that passes over the whole table made the order save wait a fifth of a second.
TEST_F(RequestNumbers, EachLookUpOfAStoredNumberIsFoundByAnIndex)
{
    if (conn().engine() != Engine::SQLite) GTEST_SKIP() << "the planner of a tiny PostgreSQL table reads it whole anyway";
    for (const auto& take : {TakeRequestNumber, TakeLabReferenceNumber, TakeCaseRequestNumber}) {
        QList<std::pair<QString, QVariantList>> sent;
        conn().setStatementObserver([&](const QString& sql, const QVariantList& values) { sent.append({sql, values}); });
        {
            TransactionGuard tx(conn());
            take(conn());
        }
        conn().setStatementObserver({});
        int lookUps = 0;
        for (const auto& [sql, values] : sent) {
            if (!sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) continue;
            ++lookUps;
            const Recordset plan = conn().query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
            for (int r = 0; r < plan.recordCount(); ++r)
                EXPECT_FALSE(plan.textAt(r, QStringLiteral("detail")).startsWith(QLatin1String("SCAN"))) << qPrintable(sql);
        }
        EXPECT_GT(lookUps, 0);
    }
}

} // namespace
