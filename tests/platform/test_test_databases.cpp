// The test databases of a PostgreSQL run: the template a run names is found under the name the
// server keeps, whatever letters the run's name has.
#include "support/TestDatabase.h"

#include "platform/db/Connection.h"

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
