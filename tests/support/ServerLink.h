#pragma once

class Connection;

// A PostgreSQL server that goes away under a workstation, as a restart or an administrator does it.
namespace ServerLink {
// Ends the connection's session from another one and waits until it is gone.
void endSession(Connection& workstation);
}

// While it lives, the test database takes no new connections (the server is away); the
// workstation's session is ended first. Its end lets connections in again.
class ServerAway {
public:
    explicit ServerAway(Connection& workstation);
    ~ServerAway();
    ServerAway(const ServerAway&) = delete;
    ServerAway& operator=(const ServerAway&) = delete;
};
