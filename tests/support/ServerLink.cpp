/*
 * Ends a PostgreSQL session at the moment it waits for something, so that a test sees what the
 * workstation does when the server goes away under it. The test's thread runs the work while a
 * watcher thread polls pg_stat_activity over its own connection and acts once the awaited wait
 * shows. LostCommitAnswer builds on this: its constructor arranges for commits to be held, its run
 * methods end the session during the hold, and the destructor of Held undoes the arrangement.
 * ServerAway also keeps the workstation from connecting again.
 */
#include "support/ServerLink.h"

#include "support/TestDatabase.h"

#include "platform/db/Connection.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>

namespace {
// Only the database differs from the test's settings: a session on "postgres" still gets in while
// the test database refuses connections, which is how they are allowed again.
std::unique_ptr<Connection> admin()
{
    ConnectionSettings s = TestDatabase::lastSettings();
    s.database = QStringLiteral("postgres");
    return Connection::open(s);
}

// This setting stops new connections only; sessions already open go on, so ServerAway has to end
// the workstation's session as well.
void allowConnections(bool allow)
{
    // the database's name is the test's own, made by TestDatabase
    admin()->execute(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                         .arg(TestDatabase::lastSettings().database, allow ? QStringLiteral("true") : QStringLiteral("false")));
}

// Runs a statement on the workstation's own connection, so it must be called before that session
// is kept waiting, not during the wait.
qint64 serverProcessOf(Connection& workstation)
{
    return DbValue::toLong(workstation.scalar(QStringLiteral("SELECT pg_backend_pid()")));
}
}

namespace ServerLink {
void endSession(Connection& workstation) { endSession(serverProcessOf(workstation)); }

void endSession(qint64 serverProcess)
{
    // With the timeout the call waits up to 10000 ms for the process to end; without it, it would
    // return as soon as the signal is sent.
    admin()->scalar(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {serverProcess});
}

namespace {
// Runs act and, once `waits` finds the session of the server process waiting (asked on a connection
// of its own), then, on a thread of its own.
void whileFound(const QString& what, const QString& waits, const QVariantList& params, const std::function<void()>& act,
                const std::function<void()>& then)
{
    // Set by the test's thread and read by the watcher, hence atomic. The failure text needs no
    // lock: the watcher alone writes it, and it is read after the join.
    std::atomic_bool over{false};
    QString failure;
    std::thread watcher([&] {
        try {
            const auto asker = admin();
            QElapsedTimer clock;
            clock.start();
            while (!over) {
                // An exception thrown by `then` is caught below and becomes the failure text,
                // since one that left the thread would end the program.
                if (asker->query(waits, params).recordCount() > 0) return then();
                if (clock.elapsed() > 30000) {
                    failure = QStringLiteral("the session never waited for %1").arg(what);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            // Reached when act has returned before a poll saw the wait; a wait shorter than the 2
            // ms between polls can be missed this way.
            failure = QStringLiteral("the session finished without waiting for %1").arg(what);
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
    });
    try {
        act();
    } catch (...) {
        // The watcher is stopped and joined before the exception goes on: destroying a thread that
        // is still joinable ends the program.
        over = true;
        watcher.join();
        throw;
    }
    over = true;
    watcher.join();
    if (!failure.isEmpty()) ADD_FAILURE() << "while the session waited: " << failure.toStdString();
}
} // namespace

void whileWaiting(qint64 serverProcess, const std::function<void()>& act, const std::function<void()>& then)
{
    whileFound(QStringLiteral("a lock"), QStringLiteral("SELECT 1 AS Waits FROM pg_stat_activity WHERE pid = ? AND wait_event_type = 'Lock'"),
               {serverProcess}, act, then);
}

void whileCommitWaits(qint64 serverProcess, const QString& waitEvent, const std::function<void()>& act, const std::function<void()>& then)
{
    // The text tells a COMMIT from other statements with the same wait: " commit " matches, while
    // an INSERT committing on its own does not and needs whileStatementCommitWaits.
    whileFound(QStringLiteral("its commit"),
               QStringLiteral("SELECT 1 AS Waits FROM pg_stat_activity WHERE pid = ? AND wait_event = ? AND UPPER(TRIM(query)) = 'COMMIT'"),
               {serverProcess, waitEvent}, act, then);
}

void whileStatementCommitWaits(qint64 serverProcess, const QString& waitEvent, const std::function<void()>& act,
                               const std::function<void()>& then)
{
    whileFound(QStringLiteral("its statement's commit"), QStringLiteral("SELECT 1 AS Waits FROM pg_stat_activity WHERE pid = ? AND wait_event = ?"),
               {serverProcess, waitEvent}, act, then);
}
}

// The server's setting and the lock that lets one test at a time hold it, on a session of the
// server's own database (advisory locks are per database: every test binary's meet there).
struct LostCommitAnswer::Held {
    explicit Held(Connection& workstation) : workstation(workstation) {}
    ~Held();
    Connection& workstation;
    // An advisory lock belongs to its session, so this one connection takes the turn, keeps it and
    // gives it back.
    std::unique_ptr<Connection> server = admin();
    std::optional<ServerAway> away;
    bool standby = false; // the server's setting made, and the turn taken
    bool trigger = false; // the check deferred to the commit made
};

namespace {
// The key has to be the same in every binary that takes turns, or their locks would not meet.
constexpr int kStandbyTurn = 20261215;
// The commit of a probe session waits for the standby: the server's checkpointer has taken the
// setting (it does so a moment after the reload). The probe's wait is cancelled (its commit made
// without the standby, as a cancel does).
bool standbyAwaited(Connection& server, int probe)
{
    const std::unique_ptr<Connection> prober = admin();
    prober->execute(QStringLiteral("SET synchronous_commit = on"));
    // Read before the thread starts, because the connection is then busy with the statement whose
    // commit waits.
    const qint64 pid = prober->serverProcess();
    std::atomic_bool done{false};
    std::thread commit([&] {
        try {
            // a catalogue change is written to the log, so its commit waits
            prober->execute(QStringLiteral("CREATE TEMP TABLE lost_answer_probe_%1 (x INTEGER)").arg(probe));
        } catch (const std::exception& e) {
            qWarning("The probe of the standby failed: %s", e.what());
        }
        // Set after a failure too, or the cancelling loop below would never end.
        done = true;
    });
    bool waited = false;
    QElapsedTimer clock;
    clock.start();
    while (!done && !waited && clock.elapsed() < 1000) {
        waited = server.query(QStringLiteral("SELECT 1 AS Waits FROM pg_stat_activity WHERE pid = ? AND wait_event = 'SyncRep'"), {pid})
                     .recordCount() > 0;
        if (!waited) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Repeated until the thread is through, as a cancel that arrives while the session is idle has
    // no effect.
    while (!done) {
        server.query(QStringLiteral("SELECT pg_cancel_backend(?)"), {pid});
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    commit.join();
    return waited;
}
} // namespace

LostCommitAnswer::LostCommitAnswer(Connection& workstation, Outcome outcome)
    : m_workstation(workstation), m_outcome(outcome), m_held(std::make_unique<Held>(workstation))
{
    if (outcome == Outcome::NotKept) {
        // held at the commit, before anything of the save is kept
        m_held->trigger = true;
        // The flag is set first, so that a failure in either statement still has Held's destructor
        // drop what was made.
        TestDatabase::changeSchema(workstation,
                                   QStringLiteral("CREATE FUNCTION public.lost_answer_hold() RETURNS trigger LANGUAGE plpgsql AS "
                                                  "'BEGIN PERFORM pg_sleep(60); RETURN NULL; END'"),
                                   false);
        TestDatabase::changeSchema(workstation,
                                   QStringLiteral("CREATE CONSTRAINT TRIGGER lost_answer_hold AFTER INSERT ON CATHLAB..tbSaves "
                                                  "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION public.lost_answer_hold()"),
                                   false);
        return;
    }
    Connection& server = *m_held->server;
    // Waits while another test holds the turn. The flag follows the lock, so a failure here never
    // resets a setting another test is using.
    server.query(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kStandbyTurn));
    m_held->standby = true;
    server.execute(QStringLiteral("ALTER SYSTEM SET synchronous_standby_names = 'never_comes'"));
    server.query(QStringLiteral("SELECT pg_reload_conf()"));
    QElapsedTimer clock;
    clock.start();
    // The reload returns before the setting is in force, so probes repeat until one is seen
    // waiting; after 10 seconds the test is marked failed.
    for (int probe = 0; !standbyAwaited(server, probe); ++probe)
        if (clock.elapsed() > 10000) {
            ADD_FAILURE() << "the server never waited for the standby";
            break;
        }
    workstation.execute(QStringLiteral("SET synchronous_commit = on")); // this session's alone: it ends with the session
}

// Defined here because the unique_ptr needs the complete type of Held to destroy it.
LostCommitAnswer::~LostCommitAnswer() = default;

LostCommitAnswer::Held::~Held()
{
    try {
        // Connections are let in first, since the workstation may have to connect again for the
        // statements below.
        away.reset();
        if (trigger) {
            workstation.scalar(QStringLiteral("SELECT 1")); // a session ended under the commit is made again first
            // The trigger goes before its function, which the server will not drop while a trigger
            // depends on it.
            TestDatabase::changeSchema(workstation, QStringLiteral("DROP TRIGGER IF EXISTS lost_answer_hold ON CATHLAB..tbSaves"), true);
            TestDatabase::changeSchema(workstation, QStringLiteral("DROP FUNCTION IF EXISTS public.lost_answer_hold()"), true);
        }
        if (standby) {
            server->execute(QStringLiteral("ALTER SYSTEM RESET synchronous_standby_names"));
            server->query(QStringLiteral("SELECT pg_reload_conf()"));
            // The turn is given back last, so the next test to take it does not have its own
            // setting reset by this one.
            server->query(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kStandbyTurn));
        }
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the server's setting was not restored: " << e.what();
    }
}

void LostCommitAnswer::runWhileCommitting(const std::function<void()>& act, bool serverAway)
{
    const qint64 session = m_workstation.serverProcess();
    ServerLink::whileCommitWaits(session, m_outcome == Outcome::Kept ? QStringLiteral("SyncRep") : QStringLiteral("PgSleep"), act,
                                 [this, session, serverAway] {
                                     // Made on the watcher's thread but kept in Held, so the
                                     // database stays closed after the run, until reachableAgain()
                                     // or the end of this object.
                                     if (serverAway) m_held->away.emplace(session);
                                     else ServerLink::endSession(session);
                                 });
}

void LostCommitAnswer::runWhileAStatementCommits(const std::function<void()>& act)
{
    const qint64 session = m_workstation.serverProcess();
    ServerLink::whileStatementCommitWaits(session, m_outcome == Outcome::Kept ? QStringLiteral("SyncRep") : QStringLiteral("PgSleep"), act,
                                          [session] { ServerLink::endSession(session); });
}

void LostCommitAnswer::reachableAgain() { m_held->away.reset(); }

ServerAway::ServerAway(Connection& workstation) : ServerAway(serverProcessOf(workstation)) {}

ServerAway::ServerAway(qint64 serverProcess)
{
    // Closed before the session is ended; the other way round, the workstation could connect again
    // in between.
    allowConnections(false);
    ServerLink::endSession(serverProcess);
}

ServerAway::~ServerAway()
{
    try {
        allowConnections(true);
    } catch (const std::exception& e) {
        qWarning("Letting connections in again failed: %s", e.what());
    }
}
