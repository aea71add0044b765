#pragma once
#include <QtGlobal>
#include <functional>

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
}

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
