#include "support/Workstations.h"

#include "platform/db/Connection.h"
#include "support/StartingLine.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

std::vector<QStringList> RunWorkstationsAtOnce(int workstations, const std::function<QStringList(Connection& c, int workstation)>& body)
{
    std::vector<QStringList> results(static_cast<size_t>(workstations));
    std::vector<QString> errors(static_cast<size_t>(workstations));
    StartingLine line(workstations);
    {
        std::vector<std::jthread> threads;
        for (int k = 0; k < workstations; ++k)
            threads.emplace_back([&, k] {
                StartingLine::Place place(line);
                try {
                    auto c = TestDatabase::openAnother();
                    place.wait();
                    results[size_t(k)] = body(*c, k);
                } catch (const std::exception& e) {
                    errors[size_t(k)] = QString::fromLocal8Bit(e.what());
                }
            });
    } // the threads join here
    for (int k = 0; k < workstations; ++k)
        if (!errors[size_t(k)].isEmpty()) ADD_FAILURE() << "workstation " << k + 1 << ": " << errors[size_t(k)].toStdString();
    return results;
}

namespace {

// Tells when a workstation's connection is kept waiting for a lock held by another one. Made and
// ended on the connection's own thread, before it acts and after.
class LockWait {
public:
    explicit LockWait(Connection& c)
    {
        if (c.engine() == Engine::PostgreSQL) {
            m_pid = DbValue::toLong(c.scalar(QStringLiteral("SELECT pg_backend_pid()")));
            return;
        }
        const QVariant handle = c.database().driver()->handle();
        m_lite = handle.isValid() ? *static_cast<sqlite3* const*>(handle.constData()) : nullptr;
        if (!m_lite) throw std::runtime_error("the SQLite connection has no handle");
        // In place of the connection's busy time-out while it lasts: the same patience, and word of each wait.
        sqlite3_busy_handler(
            m_lite,
            [](void* self, int tries) {
                static_cast<LockWait*>(self)->m_waited = true;
                sqlite3_sleep(1);
                return tries < kPatience ? 1 : 0;
            },
            this);
    }
    ~LockWait()
    {
        if (m_lite) sqlite3_busy_timeout(m_lite, kPatience);
    }
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

    // Whether the connection waits for a lock that `holder` holds (PostgreSQL: asked of the server
    // on the holder's own connection), or has waited for one (SQLite: only one writer holds it).
    bool waitsFor(Connection& holder, qint64 holderPid) const
    {
        if (!m_lite)
            return holder.query(QStringLiteral("SELECT 1 AS Waits WHERE ? = ANY(pg_blocking_pids(?))"), {holderPid, m_pid}).recordCount() > 0;
        return m_waited;
    }

private:
    static constexpr int kPatience = 10000; // milliseconds, as the connection's own busy time-out
    qint64 m_pid = 0;
    sqlite3* m_lite = nullptr;
    std::atomic_bool m_waited{false};
};

} // namespace

void CommitOnceWaitedFor(Connection& first, Connection& second, const std::function<void()>& act)
{
    const qint64 firstPid =
        first.engine() == Engine::PostgreSQL ? DbValue::toLong(first.scalar(QStringLiteral("SELECT pg_backend_pid()"))) : 0;
    LockWait lockWait(second);
    std::atomic_bool finished{false};
    bool timedOut = false;
    QString commitError;
    std::thread committer([&] {
        QElapsedTimer clock;
        clock.start();
        try {
            while (!finished && !lockWait.waitsFor(first, firstPid)) {
                if (clock.elapsed() > 30000) {
                    timedOut = true;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            first.commitTrans();
        } catch (const std::exception& e) {
            commitError = QString::fromLocal8Bit(e.what());
        }
    });
    const auto stop = [&] {
        finished = true;
        committer.join();
    };
    try {
        act();
    } catch (...) {
        stop();
        throw;
    }
    stop();
    if (timedOut) ADD_FAILURE() << "the second workstation neither waited for the first one's lock nor finished";
    if (!commitError.isEmpty()) ADD_FAILURE() << "first workstation's commit: " << commitError.toStdString();
}

void CommitOnceAnotherWaits(Connection& first, const std::function<void(Connection& c)>& second)
{
    QString error;
    std::thread other([&] {
        try {
            auto c = TestDatabase::openAnother();
            CommitOnceWaitedFor(first, *c, [&] { second(*c); });
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        }
    });
    other.join();
    if (!error.isEmpty()) ADD_FAILURE() << "second workstation: " << error.toStdString();
}

void CommitWhileRead(Connection& first, Connection& second, const QString& table, int nth, const std::function<void()>& act)
{
    const qint64 firstPid =
        first.engine() == Engine::PostgreSQL ? DbValue::toLong(first.scalar(QStringLiteral("SELECT pg_backend_pid()"))) : 0;
    LockWait lockWait(second);
    std::mutex m;
    std::condition_variable told;
    bool reached = false, committed = false, finished = false, timedOut = false, waited = false;
    QString commitError;
    std::thread committer([&] {
        QElapsedTimer clock;
        clock.start();
        try {
            for (;;) {
                {
                    const std::lock_guard lock(m);
                    if (reached || finished) break;
                }
                if (lockWait.waitsFor(first, firstPid)) {
                    waited = true;
                    break;
                }
                if (clock.elapsed() > 30000) {
                    timedOut = true;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            first.commitTrans();
        } catch (const std::exception& e) {
            commitError = QString::fromLocal8Bit(e.what());
        }
        {
            const std::lock_guard lock(m);
            committed = true;
        }
        told.notify_all();
    });
    int seen = 0;
    second.setStatementObserver([&](const QString& sql, const QVariantList&) {
        if (!sql.contains(table, Qt::CaseInsensitive) || ++seen != nth) return;
        std::unique_lock lock(m);
        reached = true;
        told.wait(lock, [&] { return committed; });
    });
    const auto stop = [&] {
        second.setStatementObserver({});
        {
            const std::lock_guard lock(m);
            finished = true;
        }
        committer.join();
    };
    try {
        act();
    } catch (...) {
        stop();
        throw;
    }
    stop();
    if (timedOut) ADD_FAILURE() << "the second workstation neither read " << table.toStdString() << " " << nth << " times nor waited";
    if (!commitError.isEmpty()) ADD_FAILURE() << "first workstation's commit: " << commitError.toStdString();
    if (!waited && seen < nth) ADD_FAILURE() << "the second workstation read " << table.toStdString() << " " << seen << " times, not " << nth;
}

QSet<QString> Distinct(const std::vector<QStringList>& lists)
{
    QSet<QString> all;
    for (const QStringList& list : lists)
        for (const QString& text : list) all.insert(text);
    return all;
}
