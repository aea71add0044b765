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

// Commits the first workstation's open transaction on a thread of its own once the second waits for
// a lock the first holds, once asked (due), or once the second's act has finished; the act runs on
// the caller's thread meanwhile.
class Committer {
public:
    Committer(Connection& first, Connection& second)
        : m_first(first), m_firstPid(first.engine() == Engine::PostgreSQL ? DbValue::toLong(first.scalar(QStringLiteral("SELECT pg_backend_pid()"))) : 0),
          m_lockWait(second), m_thread([this] { run(); })
    {
    }
    ~Committer() { finish(); }
    Committer(const Committer&) = delete;
    Committer& operator=(const Committer&) = delete;

    // Asks for the commit now and waits until it is made.
    void commitNow()
    {
        std::unique_lock lock(m_mutex);
        m_due = true;
        m_told.wait(lock, [this] { return m_committed; });
    }
    // The second's act is over: the commit is made now if it was not, and told.
    void finish()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_due = true;
        }
        if (m_thread.joinable()) m_thread.join();
    }
    bool waited() const { return m_waited; }
    // After finish: what went wrong, for the test to fail with.
    void report() const
    {
        if (m_timedOut) ADD_FAILURE() << "the second workstation neither waited for the first one's lock nor finished";
        if (!m_error.isEmpty()) ADD_FAILURE() << "first workstation's commit: " << m_error.toStdString();
    }

private:
    void run()
    {
        QElapsedTimer clock;
        clock.start();
        try {
            for (;;) {
                {
                    const std::lock_guard lock(m_mutex);
                    if (m_due) break;
                }
                if (m_lockWait.waitsFor(m_first, m_firstPid)) {
                    m_waited = true;
                    break;
                }
                if (clock.elapsed() > 30000) {
                    m_timedOut = true;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            m_first.commitTrans();
        } catch (const std::exception& e) {
            m_error = QString::fromLocal8Bit(e.what());
        }
        {
            const std::lock_guard lock(m_mutex);
            m_committed = true;
        }
        m_told.notify_all();
    }

    Connection& m_first;
    const qint64 m_firstPid;
    LockWait m_lockWait;
    std::mutex m_mutex;
    std::condition_variable m_told;
    bool m_due = false, m_committed = false, m_waited = false, m_timedOut = false;
    QString m_error;
    std::thread m_thread; // last: it starts once the rest is made
};

} // namespace

void CommitOnceWaitedFor(Connection& first, Connection& second, const std::function<void()>& act)
{
    Committer committer(first, second);
    try {
        act();
    } catch (...) {
        committer.finish();
        throw;
    }
    committer.finish();
    committer.report();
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
    Committer committer(first, second);
    int seen = 0;
    second.setStatementObserver([&](const QString& sql, const QVariantList&) {
        if (sql.contains(table, Qt::CaseInsensitive) && ++seen == nth) committer.commitNow();
    });
    const auto stop = [&] {
        second.setStatementObserver({});
        committer.finish();
    };
    try {
        act();
    } catch (...) {
        stop();
        throw;
    }
    stop();
    committer.report();
    if (!committer.waited() && seen < nth)
        ADD_FAILURE() << "the second workstation read " << table.toStdString() << " " << seen << " times, not " << nth;
}

QSet<QString> Distinct(const std::vector<QStringList>& lists)
{
    QSet<QString> all;
    for (const QStringList& list : lists)
        for (const QString& text : list) all.insert(text);
    return all;
}
