#include "support/ServerLink.h"

#include "support/TestDatabase.h"

#include "platform/db/Connection.h"

namespace {
std::unique_ptr<Connection> admin()
{
    ConnectionSettings s = TestDatabase::lastSettings();
    s.database = QStringLiteral("postgres");
    return Connection::open(s);
}

void allowConnections(bool allow)
{
    // the database's name is the test's own, made by TestDatabase
    admin()->execute(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                         .arg(TestDatabase::lastSettings().database, allow ? QStringLiteral("true") : QStringLiteral("false")));
}
}

namespace ServerLink {
void endSession(Connection& workstation)
{
    const QVariant pid = workstation.scalar(QStringLiteral("SELECT pg_backend_pid()"));
    admin()->scalar(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {pid});
}
}

ServerAway::ServerAway(Connection& workstation)
{
    const QVariant pid = workstation.scalar(QStringLiteral("SELECT pg_backend_pid()"));
    allowConnections(false);
    admin()->scalar(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {pid});
}

ServerAway::~ServerAway()
{
    try {
        allowConnections(true);
    } catch (const std::exception& e) {
        qWarning("Letting connections in again failed: %s", e.what());
    }
}
