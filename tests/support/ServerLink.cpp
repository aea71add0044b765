#include "support/ServerLink.h"

#include "support/TestDatabase.h"

#include "platform/db/Connection.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>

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

qint64 serverProcessOf(Connection& workstation)
{
    return DbValue::toLong(workstation.scalar(QStringLiteral("SELECT pg_backend_pid()")));
}
}

namespace ServerLink {
void endSession(Connection& workstation) { endSession(serverProcessOf(workstation)); }

void endSession(qint64 serverProcess)
{
    admin()->scalar(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {serverProcess});
}

void whileWaiting(qint64 serverProcess, const std::function<void()>& act, const std::function<void()>& then)
{
    std::atomic_bool over{false};
    QString failure;
    std::thread watcher([&] {
        try {
            const auto asker = admin();
            QElapsedTimer clock;
            clock.start();
            while (!over) {
                if (asker->query(QStringLiteral("SELECT 1 AS Waits FROM pg_stat_activity WHERE pid = ? AND wait_event_type = 'Lock'"),
                                 {serverProcess})
                        .recordCount() > 0)
                    return then();
                if (clock.elapsed() > 30000) {
                    failure = QStringLiteral("the session never waited for a lock");
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            failure = QStringLiteral("the session finished without waiting for a lock");
        } catch (const std::exception& e) {
            failure = QString::fromLocal8Bit(e.what());
        }
    });
    try {
        act();
    } catch (...) {
        over = true;
        watcher.join();
        throw;
    }
    over = true;
    watcher.join();
    if (!failure.isEmpty()) ADD_FAILURE() << "while the session waited: " << failure.toStdString();
}
}

ServerAway::ServerAway(Connection& workstation) : ServerAway(serverProcessOf(workstation)) {}

ServerAway::ServerAway(qint64 serverProcess)
{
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
