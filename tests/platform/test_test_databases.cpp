// The test databases: the template a PostgreSQL run names is found under the name the server
// keeps, whatever letters the run's name has; every test finds the template as it was made.
#include "support/TestDatabase.h"
#include "support/TableOutOfReach.h"

#include "components/login/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "shared/modGlobals.h"

#include <QCoreApplication>

TEST(TestDatabases, ARunNamedWithCapitalsFindsTheTemplateTheServerKeeps)
{
    EXPECT_EQ(TestDatabase::pgTemplateName(QStringLiteral("Run-42"), true), QStringLiteral("cltmpl_run_42_demo"));
    EXPECT_EQ(TestDatabase::pgTemplateName(QStringLiteral("run42"), false), QStringLiteral("cltmpl_run42_schema"));
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "the server's names";
    auto admin = Connection::open(ConnectionSettings::postgres(qEnvironmentVariable("CATHLAB_TEST_PG"), QStringLiteral("postgres")));
    const QString name =
        TestDatabase::pgTemplateName(QStringLiteral("CaseTest%1").arg(QCoreApplication::applicationPid()), false);
    admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    admin->execute(QStringLiteral("CREATE DATABASE %1").arg(name)); // unquoted, as the run makes it
    EXPECT_TRUE(admin->scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name}).isValid());
    admin->execute(QStringLiteral("DROP DATABASE %1").arg(name));
}

namespace {
// The lock wait the server holds for the session, in milliseconds.
long long serverLockWait(Connection& c)
{
    return DbValue::toLong(c.scalar(c.engine() == Engine::PostgreSQL
                                        ? QStringLiteral("SELECT CAST(setting AS INTEGER) FROM pg_settings WHERE name = 'lock_timeout'")
                                        : QStringLiteral("PRAGMA busy_timeout")));
}

// Hands the test's connection back as the end of a test does, and takes the next test's database.
std::unique_ptr<Connection> asTheNextTest()
{
    TestDatabase::giveBack(Session.CurrentUser->releaseConnection());
    return TestDatabase::create(true);
}
}

// Outside the anonymous namespace: the classes TEST_F makes derive from it and have external linkage.
class NextTest : public DbTest {};

TEST_F(NextTest, FindsTheTemplateWhateverTheLastOneLeft)
{
    const QString setting = QStringLiteral("SELECT value FROM STATION..tbNurseSetup WHERE Field = 'CathLabMainRevenueID'");
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseSetup");
    const QVariant before = conn().scalar(setting);
    const int setupRows = count(rows);
    ASSERT_GT(setupRows, 1);
    const auto log = [](Connection& c) {
        c.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES ('X', 'left behind')"));
        return DbValue::toLong(c.scalar(QStringLiteral("SELECT MAX(LogID) FROM STATION..tbStationLogs")));
    };
    const qint64 firstLog = log(conn());
    {
        auto other = TestDatabase::openAnother(); // another workstation's rows are gone too
        other->execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field <> 'CathLabMainRevenueID'"));
        other->execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = 'LEFT BEHIND'"));
    }
    if (TestDatabase::usingPostgres()) conn().execute(QStringLiteral("SET default_transaction_read_only = on"));
    const QString database = TestDatabase::lastSettings().database;

    auto next = asTheNextTest();
    EXPECT_EQ(next->scalar(setting), before);
    EXPECT_EQ(DbValue::toLong(next->scalar(rows)), setupRows);
    EXPECT_EQ(DbValue::toLong(next->scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = 'X'"))), 0);
    EXPECT_FALSE(next->isReadOnly());
    EXPECT_EQ(log(*next), firstLog) << "the numbering starts where the template's does";
    EXPECT_EQ(TestDatabase::lastSettings().database.toStdString(), database.toStdString()) << "the database is kept";
    Session.CurrentUser->adoptConnection(std::move(next));
}

// A change of the schema that stays has the next test find a database made afresh; one that was
// put back keeps the database.
TEST_F(NextTest, FindsTheTemplatesSchemaAfterAChangeThatStayed)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "every test has a file of its own";
    const QString database = TestDatabase::lastSettings().database;
    { TableOutOfReach away(conn(), QStringLiteral("STATION..tbStationLogs")); }
    auto next = asTheNextTest();
    EXPECT_EQ(TestDatabase::lastSettings().database.toStdString(), database.toStdString());

    next->execute(QStringLiteral("CREATE TABLE STATION..tbLeftBehind (x INTEGER)"));
    Session.CurrentUser->adoptConnection(std::move(next));
    next = asTheNextTest();
    EXPECT_NE(TestDatabase::lastSettings().database.toStdString(), database.toStdString());
    EXPECT_ANY_THROW(next->scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbLeftBehind")));
    EXPECT_EQ(DbValue::toLong(next->scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs"))), 0);
    Session.CurrentUser->adoptConnection(std::move(next));
}

// A new session waits a bounded time for what another holds: the connection's open sets it.
TEST(TestDatabases, ANewSessionHasTheBoundedLockWait)
{
    const auto db = TestDatabase::create(false);
    const auto fresh = Connection::open(TestDatabase::lastSettings());
    EXPECT_EQ(fresh->lockWait(), Connection::kDefaultLockWait);
    EXPECT_EQ(serverLockWait(*fresh), Connection::kDefaultLockWait);
}

// The next test's session has the wait a new session has, whatever the last test set: the reset
// between tests must not leave the server's default (no wait), under which every test of a wait
// would pass and a save would wait for the statement time-out.
TEST_F(NextTest, HasTheLockWaitOfANewSession)
{
    conn().setLockWait(300);
    if (TestDatabase::usingPostgres()) conn().execute(QStringLiteral("SET client_min_messages = NOTICE"));
    const qint64 process = conn().serverProcess();
    auto next = asTheNextTest();
    EXPECT_EQ(next->serverProcess(), process) << "the same session, reset";
    EXPECT_EQ(next->lockWait(), Connection::kDefaultLockWait);
    EXPECT_EQ(serverLockWait(*next), Connection::kDefaultLockWait);
    if (TestDatabase::usingPostgres())
        EXPECT_EQ(next->scalar(QStringLiteral("SELECT current_setting('client_min_messages')")).toString(), QStringLiteral("warning"));
    Session.CurrentUser->adoptConnection(std::move(next));
}
