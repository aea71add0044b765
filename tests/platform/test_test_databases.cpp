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
