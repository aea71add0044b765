#include "support/TestDatabase.h"

#include "components/Component.h"
#include "components/login/clsCurrentuser.h"
#include "hospital/DemoData.h"
#include "hospital/Schema.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <utility>

namespace {
QTemporaryDir& tempDir()
{
    static QTemporaryDir dir;
    return dir;
}
ConnectionSettings g_last;
int g_serial = 0;
QStringList g_pgDatabases; // made by this binary, dropped at the end of its run
QString g_lastCopy;         // the database of the running test (PostgreSQL)

ConnectionSettings pgSettings(const QString& database)
{
    return ConnectionSettings::postgres(qEnvironmentVariable("CATHLAB_TEST_PG"), database);
}

// SQLite: a template file per kind, built once per test binary and copied for each test.
QString sqliteTemplate(bool withDemo)
{
    static QString paths[2];
    QString& path = paths[withDemo ? 1 : 0];
    if (path.isEmpty()) {
        path = tempDir().filePath(withDemo ? QStringLiteral("template-demo.sqlite") : QStringLiteral("template.sqlite"));
        ConnectionSettings s;
        s.sqlitePath = path;
        auto c = Connection::open(s);
        HospitalSchema::create(*c);
        if (withDemo) DemoData::fill(*c);
        c->execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        c->execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    return path;
}

QString pgBinaryTag()
{
    return QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(qHash(QCoreApplication::applicationFilePath()) % 100000);
}

// The binary's connection to the server's own database, for making and dropping databases: kept
// for the run, not opened again for every test.
std::unique_ptr<Connection> g_admin;
Connection& pgAdmin()
{
    if (!g_admin) g_admin = Connection::open(pgSettings(QStringLiteral("postgres")));
    return *g_admin;
}

// Statements about whole databases that a test need not wait for run in a thread of their own, on
// a connection of their own, in the order they were asked: the copy the next test will take is
// made, and the last test's copy dropped, while a test runs. A drop waits for every session of the
// server to let go of the database's files, and costs as much as the copy.
class Keeper {
public:
    ~Keeper()
    {
        try {
            finish();
        } catch (const std::exception&) {
            // the end of the run has reported what failed
        }
    }
    // Runs the statements one after the other; the future holds their end, or their failure.
    std::shared_future<void> run(QStringList statements)
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable()) m_thread = std::thread([this] { work(); });
        m_jobs.push_back(Job{std::move(statements), {}});
        std::shared_future<void> done = m_jobs.back().done.get_future().share();
        m_wake.notify_one();
        return done;
    }
    // Waits for every statement asked for; the first failure of a drop is thrown.
    void finish()
    {
        {
            std::lock_guard lock(m_mutex);
            m_closing = true;
            m_wake.notify_one();
        }
        if (m_thread.joinable()) m_thread.join();
        m_closing = false;
        if (!m_failure.isEmpty()) throw DbError(std::exchange(m_failure, QString()));
    }

private:
    struct Job {
        QStringList statements;
        std::promise<void> done;
    };
    void work()
    {
        std::unique_ptr<Connection> admin;
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_closing || !m_jobs.empty(); });
                if (m_jobs.empty()) break;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            try {
                if (!admin) admin = Connection::open(pgSettings(QStringLiteral("postgres")));
                for (const QString& sql : std::as_const(job.statements)) admin->execute(sql);
                job.done.set_value();
            } catch (const std::exception& e) {
                {
                    std::lock_guard lock(m_mutex);
                    if (m_failure.isEmpty() && job.statements.first().startsWith(QLatin1String("DROP")) && job.statements.size() == 1)
                        m_failure = QString::fromUtf8(e.what());
                }
                job.done.set_exception(std::current_exception());
            }
        }
        admin.reset(); // in the thread that opened it
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_closing = false;
    QString m_failure;
    std::thread m_thread;
};
Keeper& keeper()
{
    static Keeper k;
    return k;
}

QString dropStatement(const QString& name) { return QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name); }

// A copy of a small template is made fastest by copying its files (a server of version 15 and
// later would write every page of it to its log first). The test servers run without fsync, so
// the checkpoints this asks for cost little.
QString copyStrategy()
{
    static const QString strategy =
        DbValue::toLong(pgAdmin().scalar(QStringLiteral("SELECT CAST(current_setting('server_version_num') AS integer)"))) >= 150000
            ? QStringLiteral(" STRATEGY FILE_COPY")
            : QString();
    return strategy;
}

QString pgDatabaseName(const QString& suffix) { return QStringLiteral("cltest_%1%2").arg(pgBinaryTag(), suffix); }

// The statements that make the database afresh, empty or as a copy of the template.
QStringList pgMaking(const QString& name, const QString& fromTemplate)
{
    return {dropStatement(name), fromTemplate.isEmpty() ? QStringLiteral("CREATE DATABASE %1").arg(name)
                                                        : QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3").arg(name, fromTemplate, copyStrategy())};
}

QString pgNewDatabase(const QString& suffix, const QString& fromTemplate = QString())
{
    const QString name = pgDatabaseName(suffix);
    for (const QString& sql : pgMaking(name, fromTemplate)) pgAdmin().execute(sql);
    g_pgDatabases << name;
    return name;
}

// The copy the next test of the binary will take, made while this one runs.
struct NextCopy {
    QString name, fromTemplate;
    std::shared_future<void> made;
};
NextCopy g_nextCopy;

// PostgreSQL: the schema (and the demo hospital) are made once, in a template database, and each
// test gets a copy of it. scripts/test names the run (CATHLAB_TEST_PG_RUN) so that every binary of
// the run shares one template; a binary run alone makes its own and drops it at the end.
QString pgTemplate(bool withDemo)
{
    static QString names[2];
    QString& name = names[withDemo ? 1 : 0];
    if (!name.isEmpty()) return name;
    const QString run = qEnvironmentVariable("CATHLAB_TEST_PG_RUN");
    const bool shared = !run.isEmpty();
    const QString target = TestDatabase::pgTemplateName(shared ? run : pgBinaryTag(), withDemo);
    Connection* admin = &pgAdmin();
    // One binary builds it while the others of the run wait; it appears under its name only whole.
    admin->scalar(QStringLiteral("SELECT pg_advisory_lock(?)"), {qint64(qHash(target))});
    try {
        if (!admin->scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {target}).isValid()) {
            const QString building = target + QStringLiteral("_building");
            admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building));
            admin->execute(QStringLiteral("CREATE DATABASE %1").arg(building));
            {
                auto c = Connection::open(pgSettings(building));
                HospitalSchema::create(*c);
                if (withDemo) DemoData::fill(*c);
                c->execute(QStringLiteral("ANALYZE"));
            }
            admin->execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, target));
            if (!shared) g_pgDatabases << target;
        }
    } catch (...) {
        admin->scalar(QStringLiteral("SELECT pg_advisory_unlock(?)"), {qint64(qHash(target))});
        throw;
    }
    admin->scalar(QStringLiteral("SELECT pg_advisory_unlock(?)"), {qint64(qHash(target))});
    name = target;
    return name;
}
}

namespace TestDatabase {
QString pgTemplateName(const QString& run, bool withDemo)
{
    // Unquoted in the statements, the name is kept by the server in lower case: looked up as such.
    const QString tag = QString(run).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_")).toLower();
    return QStringLiteral("cltmpl_%1_%2").arg(tag, withDemo ? QStringLiteral("demo") : QStringLiteral("schema"));
}

bool usingPostgres() { return !qEnvironmentVariable("CATHLAB_TEST_PG").isEmpty(); }

std::unique_ptr<Connection> create(bool withDemo)
{
    if (usingPostgres()) {
        const QString fromTemplate = pgTemplate(withDemo);
        QString copy;
        if (!g_nextCopy.name.isEmpty() && g_nextCopy.fromTemplate == fromTemplate) {
            const NextCopy taken = std::exchange(g_nextCopy, {});
            taken.made.get(); // made while the last test ran; its failure is this test's
            copy = taken.name;
        } else {
            if (!g_nextCopy.name.isEmpty()) { // a copy of the other template
                keeper().run({dropStatement(g_nextCopy.name)});
                g_pgDatabases.removeAll(g_nextCopy.name);
                g_nextCopy = {};
            }
            copy = pgNewDatabase(QStringLiteral("_t%1").arg(++g_serial), fromTemplate);
        }
        // the next test's copy is made, and this test's predecessor dropped, while this test runs:
        // a binary keeps three at most
        const QString next = pgDatabaseName(QStringLiteral("_t%1").arg(++g_serial));
        g_nextCopy = {next, fromTemplate, keeper().run(pgMaking(next, fromTemplate))};
        g_pgDatabases << next;
        if (!g_lastCopy.isEmpty()) {
            keeper().run({dropStatement(g_lastCopy)});
            g_pgDatabases.removeAll(g_lastCopy);
        }
        g_lastCopy = copy;
        g_last = pgSettings(g_lastCopy);
        return Connection::open(g_last);
    }
    const QString file = tempDir().filePath(QStringLiteral("test-%1.sqlite").arg(++g_serial));
    QFile::remove(file);
    if (!QFile::copy(sqliteTemplate(withDemo), file)) throw DbError(QStringLiteral("Cannot copy the test database."));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    g_last = ConnectionSettings();
    g_last.sqlitePath = file;
    return Connection::open(g_last);
}

std::unique_ptr<Connection> createBlank()
{
    if (usingPostgres()) {
        g_last = pgSettings(pgNewDatabase(QStringLiteral("_%1").arg(++g_serial)));
        return Connection::open(g_last);
    }
    g_last = ConnectionSettings();
    g_last.sqlitePath = tempDir().filePath(QStringLiteral("blank-%1.sqlite").arg(++g_serial));
    QFile::remove(g_last.sqlitePath);
    return Connection::open(g_last);
}

void dropDatabases()
{
    g_nextCopy = {};
    keeper().finish();
    if (!g_pgDatabases.isEmpty()) {
        Connection& admin = pgAdmin();
        // FORCE: a connection a test left open (a window's component) must not keep the database.
        for (const QString& name : std::as_const(g_pgDatabases))
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        g_pgDatabases.clear();
    }
    g_admin.reset();
}

std::unique_ptr<Connection> openAnother() { return Connection::open(g_last); }
ConnectionSettings lastSettings() { return g_last; }
}

void DbTest::SetUp()
{
    ResetGlobals();
    UiScript::reset();
    ReportLog::clear();
    ComponentTrace::clear();
    auto* user = new clsCurrentuser(QStringLiteral("Talvero_User.clsCurrentuser"));
    user->PasswordDeptCode = QStringLiteral("CL");
    user->adoptConnection(TestDatabase::create(withDemo()));
    user->setIdentity(QStringLiteral("CL001"), QStringLiteral("DELA CRUZ, ANA MARQUEZ"), QStringLiteral("ADC"));
    Session.CurrentUser = user;
    m_conn = user->sqlConnection();
    Session.CurrentStationID = QStringLiteral("CL");
    Session.CurrentStationName = QStringLiteral("CATH LABORATORY");
}

void DbTest::TearDown()
{
    UiScript::reset();
    delete Session.CurrentUser;
    ResetGlobals();
    m_conn = nullptr;
}

void DbTest::signIn(const QString& employee)
{
    Recordset rs = conn().query(QStringLiteral("SELECT LastName, FirstName, MiddleName, Initial FROM PASSWORD..tbPasswordMain "
                                               "WHERE EmployeeID = ?"), {employee});
    ASSERT_FALSE(rs.isEmpty()) << employee.toStdString();
    Session.CurrentUser->setIdentity(employee, rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName")),
                             rs.text(QStringLiteral("Initial")));
}

void DbTest::setStationParameter(const QString& field, const QString& value)
{
    if (conn().execute(QStringLiteral("UPDATE STATION..tbNurseSetup SET value = ? WHERE Field = ?"), {value, field}) == 0)
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                       {field, value});
    StationParameters().LoadParameters();
}

int DbTest::count(const QString& houseSql, const QVariantList& params)
{
    return int(DbValue::toLong(conn().scalar(houseSql, params)));
}
