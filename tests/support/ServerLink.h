#pragma once
#include <QtGlobal>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Connection;

// A PostgreSQL server that goes away under a workstation, as a restart or an administrator does it.
namespace ServerLink {
// Ends the connection's session from another one and waits until it is gone.
void endSession(Connection& workstation);
// The same for the session of a server process (Connection::serverProcess), from any thread: it
// works on connections of its own.
void endSession(qint64 serverProcess);
// Runs `act` on this thread and, once the session of the server process waits for a lock another
// session holds (a read or a save kept waiting), `then` on a thread of its own, on connections of its
// own. A session that does not wait within half a minute fails the test, `then` not run.
void whileWaiting(qint64 serverProcess, const std::function<void()>& act, const std::function<void()>& then);
// The same once the session waits so in its COMMIT (pg_stat_activity's wait_event: "SyncRep" for a
// standby, "PgSleep" for a check deferred to the commit).
void whileCommitWaits(qint64 serverProcess, const QString& waitEvent, const std::function<void()>& act, const std::function<void()>& then);
// The same for a statement that commits on its own (outside a transaction): whatever its text.
void whileStatementCommitWaits(qint64 serverProcess, const QString& waitEvent, const std::function<void()>& act,
                               const std::function<void()>& then);
}

// A save's commit whose answer is lost (PostgreSQL): the server holds the workstation's COMMIT and
// then ends its session (runWhileCommitting), as a restart or an administrator does while it runs.
// Kept: the commit is made durable and then waits for a standby that never comes (the server's
// synchronous_standby_names names one, the workstation's session alone commits synchronously; the
// other sessions of the cluster commit without waiting), so the save was kept. NotKept: a check
// deferred to the commit (a trigger on the save's mark) holds it before anything is kept. The
// server's setting is restored at the end; tests that set it take turns (an advisory lock).
class LostCommitAnswer {
public:
    enum class Outcome { Kept, NotKept };
    LostCommitAnswer(Connection& workstation, Outcome outcome);
    ~LostCommitAnswer();
    LostCommitAnswer(const LostCommitAnswer&) = delete;
    LostCommitAnswer& operator=(const LostCommitAnswer&) = delete;
    // Runs act (a save as the user makes it) and ends the workstation's session once its COMMIT
    // waits. serverAway: the database then takes no new connections until reachableAgain().
    void runWhileCommitting(const std::function<void()>& act, bool serverAway = false);
    // The same where act writes outside a transaction: the statement's own commit is held.
    void runWhileAStatementCommits(const std::function<void()>& act);
    void reachableAgain();

private:
    struct Held;
    Connection& m_workstation;
    Outcome m_outcome;
    std::unique_ptr<Held> m_held;
};

// While it lives, the test database takes no new connections (the server is away); the
// workstation's session is ended first. Its end lets connections in again.
class ServerAway {
public:
    explicit ServerAway(Connection& workstation);
    // The same for the session of a server process, from any thread (connections of its own).
    explicit ServerAway(qint64 serverProcess);
    ~ServerAway();
    ServerAway(const ServerAway&) = delete;
    ServerAway& operator=(const ServerAway&) = delete;
};
