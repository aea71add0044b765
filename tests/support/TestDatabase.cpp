#include "support/TestDatabase.h"

#include "components/Component.h"
#include "components/login/clsCurrentuser.h"
#include "hospital/DemoData.h"
#include "hospital/Schema.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/MessageBox.h"
#include "shared/KeptReads.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <vector>

#include <QSqlError>
#include <QSqlQuery>

namespace {
QTemporaryDir& tempDir()
{
    static QTemporaryDir dir;
    return dir;
}
ConnectionSettings g_last;
int g_serial = 0;
QStringList g_pgDatabases; // made by this binary, dropped at the end of its run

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

QString pgNewDatabase(const QString& suffix, const QString& fromTemplate = QString(), const QString& locale = QString(),
                      const QString& encoding = QStringLiteral("UTF8"))
{
    const QString name = QStringLiteral("cltest_%1%2").arg(pgBinaryTag(), suffix);
    pgAdmin().execute(dropStatement(name));
    if (!locale.isEmpty())
        pgAdmin().execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING '%3' LOCALE '%2'").arg(name, locale, encoding));
    else
        pgAdmin().execute(fromTemplate.isEmpty() ? QStringLiteral("CREATE DATABASE %1").arg(name)
                                                 : QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3").arg(name, fromTemplate, copyStrategy()));
    g_pgDatabases << name;
    return name;
}

// A new session costs the server tens of milliseconds, a copy of the template as much again: each
// binary keeps one database of each kind and one session to it, and brings the database back to
// the template's rows before every test. Every table records that a statement changed it; a test
// that changes the schema itself (a table renamed away, an index made) leaves a mark that has the
// database made afresh. The reset runs as a replica would, so that neither the marks nor the
// foreign keys fire on its own rows; emptied tables get new files, so their rows lie as in a copy.
const char* const kResetInPlace = R"sql(
CREATE SCHEMA cltest;
CREATE TABLE cltest.changed (tbl oid);
CREATE TABLE cltest.kept (tbl regclass PRIMARY KEY, seed regclass);
CREATE TABLE cltest.seq (seq regclass PRIMARY KEY, val bigint NOT NULL, called boolean NOT NULL);
CREATE FUNCTION cltest.mark() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN INSERT INTO cltest.changed VALUES (TG_RELID); RETURN NULL; END $f$;
CREATE FUNCTION cltest.ddl() RETURNS event_trigger LANGUAGE plpgsql AS $f$
BEGIN IF EXISTS (SELECT 1 FROM pg_event_trigger_ddl_commands()) THEN INSERT INTO cltest.changed VALUES (NULL); END IF; END $f$;
CREATE FUNCTION cltest.dropped() RETURNS event_trigger LANGUAGE plpgsql AS $f$
BEGIN INSERT INTO cltest.changed VALUES (NULL); END $f$;
DO $d$
DECLARE t record; has_rows boolean;
BEGIN
  FOR t IN SELECT c.oid, c.oid::regclass AS rel FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace
           WHERE c.relkind IN ('r', 'p') AND s.nspname NOT IN ('pg_catalog', 'information_schema', 'cltest')
             AND s.nspname NOT LIKE 'pg\_%' LOOP
    EXECUTE format('CREATE TRIGGER cltest_changed AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %s '
                   'FOR EACH STATEMENT EXECUTE FUNCTION cltest.mark()', t.rel);
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s)', t.rel) INTO has_rows;
    IF has_rows THEN
      EXECUTE format('CREATE TABLE cltest.seed_%s AS SELECT * FROM %s', t.oid, t.rel);
      INSERT INTO cltest.kept VALUES (t.rel, format('cltest.seed_%s', t.oid)::regclass);
    ELSE
      INSERT INTO cltest.kept VALUES (t.rel, NULL);
    END IF;
  END LOOP;
END $d$;
INSERT INTO cltest.seq SELECT format('%I.%I', schemaname, sequencename)::regclass, COALESCE(last_value, start_value),
  last_value IS NOT NULL FROM pg_sequences;
CREATE FUNCTION cltest.reset() RETURNS boolean LANGUAGE plpgsql SET session_replication_role = replica
  SET lock_timeout = '10s' AS $f$
DECLARE r record; names text;
BEGIN
  IF EXISTS (SELECT 1 FROM cltest.changed WHERE tbl IS NULL OR tbl = 0) THEN RETURN false; END IF;
  SELECT string_agg(k.tbl::text, ', ') INTO names FROM cltest.kept k WHERE k.tbl IN (SELECT c.tbl FROM cltest.changed c);
  IF names IS NOT NULL THEN
    EXECUTE 'TRUNCATE ' || names;
    FOR r IN SELECT k.tbl, k.seed FROM cltest.kept k
             WHERE k.seed IS NOT NULL AND k.tbl IN (SELECT c.tbl FROM cltest.changed c) LOOP
      EXECUTE format('INSERT INTO %s SELECT * FROM %s', r.tbl, r.seed);
    END LOOP;
  END IF;
  PERFORM setval(seq, val, called) FROM cltest.seq;
  DELETE FROM cltest.changed;
  RETURN true;
END $f$;
CREATE EVENT TRIGGER cltest_ddl ON ddl_command_end EXECUTE FUNCTION cltest.ddl();
CREATE EVENT TRIGGER cltest_dropped ON sql_drop EXECUTE FUNCTION cltest.dropped();
)sql";

// Installs the reset in a template being built. A server that refuses it (event triggers need a
// superuser) leaves the template as it was, and every test gets a copy of its own.
void installResetInPlace(Connection& c)
{
    QSqlQuery q(c.database());
    if (!q.exec(QStringLiteral("BEGIN; %1 COMMIT;").arg(QString::fromUtf8(kResetInPlace)))) {
        qWarning("Test databases are copied for every test: %s", qUtf8Printable(q.lastError().text()));
        QSqlQuery(c.database()).exec(QStringLiteral("ROLLBACK"));
    }
}

// PostgreSQL: the schema (and the demo hospital) are made once, in a template database, and each
// binary keeps a copy of it. scripts/test names the run (CATHLAB_TEST_PG_RUN) so that every binary of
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
                installResetInPlace(*c);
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

// The database a binary keeps for each kind of test, and the session to it between tests.
struct Kept {
    QString database;
    std::unique_ptr<Connection> session;
    const void* lentTo = nullptr; // the test that holds the session
};
Kept g_kept[2];
// Sessions of other workstations to a kept database, let go of on the tests' own thread.
std::vector<std::unique_ptr<Connection>> g_idle;
const void* currentTest() { return ::testing::UnitTest::GetInstance()->current_test_info(); }

// A kept session as a new one finds itself: no settings of an earlier test, no locks held.
void sessionAsNew(Connection& c)
{
    if (c.commandTimeout() != 0) c.setCommandTimeout(0);
    if (c.lockWait() != Connection::kDefaultLockWait) c.setLockWait(Connection::kDefaultLockWait);
    c.execute(QStringLiteral("RESET ALL"));
    // RESET ALL leaves the server's defaults: no lock wait, under which a save would wait for ever
    c.restoreSessionSettings();
    c.execute(QStringLiteral("SELECT pg_advisory_unlock_all()"));
}

// Back to the template's rows; false when the database must be made afresh.
bool resetInPlace(Connection& c)
{
    sessionAsNew(c);
    return DbValue::toBool(c.scalar(QStringLiteral("SELECT cltest.reset()")));
}

bool onTestThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

bool onKeptDatabase(const Connection& c)
{
    return std::any_of(std::begin(g_kept), std::end(g_kept),
                       [&c](const Kept& k) { return !k.database.isEmpty() && k.database == c.settings().database; });
}

std::unique_ptr<Connection> pgKeptDatabase(bool withDemo)
{
    Kept& kept = g_kept[withDemo ? 1 : 0];
    const QString fromTemplate = pgTemplate(withDemo);
    if (kept.lentTo && kept.lentTo == currentTest()) {
        // a second database in one test: a copy of its own, dropped at the end of the run
        g_last = pgSettings(pgNewDatabase(QStringLiteral("_%1").arg(++g_serial), fromTemplate));
        return Connection::open(g_last);
    }
    if (!kept.database.isEmpty()) {
        try {
            if (!kept.session) kept.session = Connection::open(pgSettings(kept.database));
            if (!resetInPlace(*kept.session)) throw DbError(QStringLiteral("the schema changed"));
        } catch (const std::exception&) {
            kept.session.reset();
            std::erase_if(g_idle, [&kept](const auto& c) { return c->settings().database == kept.database; });
            pgAdmin().execute(dropStatement(kept.database));
            g_pgDatabases.removeAll(kept.database);
            kept.database.clear();
        }
    }
    if (kept.database.isEmpty()) {
        kept.database = pgNewDatabase(QStringLiteral("_%1%2").arg(withDemo ? QStringLiteral("d") : QStringLiteral("s")).arg(++g_serial),
                                      fromTemplate);
        kept.session = Connection::open(pgSettings(kept.database));
    }
    kept.lentTo = currentTest();
    g_last = pgSettings(kept.database);
    return std::move(kept.session);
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
    if (usingPostgres()) return pgKeptDatabase(withDemo);
    const QString file = tempDir().filePath(QStringLiteral("test-%1.sqlite").arg(++g_serial));
    QFile::remove(file);
    if (!QFile::copy(sqliteTemplate(withDemo), file)) throw DbError(QStringLiteral("Cannot copy the test database."));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    g_last = ConnectionSettings();
    g_last.sqlitePath = file;
    auto conn = Connection::open(g_last);
    conn->useWriteAheadLog(); // as the log-in leaves a database of the program's
    return conn;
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
    auto conn = Connection::open(g_last);
    conn->useWriteAheadLog();
    return conn;
}

std::unique_ptr<Connection> createBlankInLocale(const QString& locale, const QString& encoding)
{
    g_last = pgSettings(pgNewDatabase(QStringLiteral("_%1").arg(++g_serial), QString(), locale, encoding));
    return Connection::open(g_last);
}

void giveBack(std::unique_ptr<Connection> conn)
{
    for (Kept& kept : g_kept) {
        if (kept.lentTo != currentTest()) continue;
        kept.lentTo = nullptr;
        // a session left inside a transaction is let go: the server rolls it back
        if (conn && !kept.session && !conn->inTransaction() && conn->settings().database == kept.database) {
            conn->setStatementObserver({});
            kept.session = std::move(conn);
        }
    }
}

void dropDatabases()
{
    g_idle.clear();
    for (Kept& kept : g_kept) kept = Kept();
    if (!g_pgDatabases.isEmpty()) {
        Connection& admin = pgAdmin();
        // FORCE: a connection a test left open (a window's component) must not keep the database.
        for (const QString& name : std::as_const(g_pgDatabases))
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        g_pgDatabases.clear();
    }
    g_admin.reset();
}

Workstation openAnother()
{
    if (usingPostgres() && onTestThread()) {
        const auto idle = std::find_if(g_idle.begin(), g_idle.end(), [](const auto& c) { return c->settings().database == g_last.database; });
        if (idle != g_idle.end()) {
            Workstation c(idle->release());
            g_idle.erase(idle);
            sessionAsNew(*c);
            return c;
        }
    }
    return Workstation(Connection::open(g_last).release());
}

void LetGo::operator()(Connection* c) const
{
    std::unique_ptr<Connection> owned(c);
    // a session left inside a transaction, or on another thread, ends: the server rolls it back
    if (!usingPostgres() || !onTestThread() || !onKeptDatabase(*c) || c->inTransaction()) return;
    c->setStatementObserver({});
    g_idle.push_back(std::move(owned));
}

void changeSchema(Connection& c, const QString& ddl, bool undoing)
{
    if (!usingPostgres()) {
        c.execute(ddl);
        return;
    }
    // The change marks the database with a mark of its own (0), taken away once it is undone; the
    // change itself runs as a replica would, which leaves none of the marks of a change for good.
    const auto raw = [&c](const QString& sql) {
        QSqlQuery q(c.database());
        if (!q.exec(sql)) throw DbError(q.lastError().text());
    };
    const QString ifKept = QStringLiteral("DO $$BEGIN IF to_regclass('cltest.changed') IS NOT NULL THEN %1; END IF; END$$");
    if (!undoing) raw(ifKept.arg(QStringLiteral("INSERT INTO cltest.changed VALUES (0)")));
    raw(QStringLiteral("SET session_replication_role = replica"));
    try {
        c.execute(ddl);
    } catch (...) {
        raw(QStringLiteral("RESET session_replication_role"));
        throw;
    }
    raw(QStringLiteral("RESET session_replication_role"));
    if (undoing)
        raw(ifKept.arg(QStringLiteral("DELETE FROM cltest.changed WHERE ctid = (SELECT ctid FROM cltest.changed WHERE tbl = 0 LIMIT 1)")));
}
ConnectionSettings lastSettings() { return g_last; }

SessionOptions::SessionOptions(const QByteArray& options) : m_before(qgetenv("PGOPTIONS")) { qputenv("PGOPTIONS", options); }
SessionOptions::~SessionOptions() { m_before.isNull() ? qunsetenv("PGOPTIONS") : qputenv("PGOPTIONS", m_before); }

void removeRows(Connection& c, const QString& houseTable, const QString& where, const QVariantList& params)
{
    // the lines that take back a charge or an issue, which a rule keeps from standing alone
    static const QHash<QString, QString> takersBack = {
        {QStringLiteral("billing..tbbilldailybill"), QStringLiteral("DrCr = 'C' OR Quantity < 0 OR Amount < 0")},
        {QStringLiteral("billing..tbbillopdailyout"), QStringLiteral("DrCr = 'C' OR Quantity < 0 OR Amount < 0")},
        {QStringLiteral("inventory..tbinvstockcard"), QStringLiteral("Quantity > 0")},
    };
    const QString rows = QStringLiteral("DELETE FROM %1").arg(houseTable) + (where.isEmpty() ? QString() : QStringLiteral(" WHERE (%1)").arg(where));
    if (houseTable.compare(QLatin1String("INVENTORY..tbCSROxygen"), Qt::CaseInsensitive) == 0) {
        // a tank's uses the latest first: SQLite checks each row as it goes, and a use removed
        // before the one that goes on from its reading would leave that one a second start
        const Recordset ids = c.query(QStringLiteral("SELECT OxygenID FROM %1%2 ORDER BY OxygenID DESC")
                                          .arg(houseTable, where.isEmpty() ? QString() : QStringLiteral(" WHERE (%1)").arg(where)),
                                      params);
        for (int r = 0; r < ids.recordCount(); ++r)
            c.execute(QStringLiteral("DELETE FROM %1 WHERE OxygenID = ?").arg(houseTable), {ids.valueAt(r, 0)});
        return;
    }
    if (const auto it = takersBack.constFind(houseTable.toLower()); it != takersBack.constEnd())
        c.execute(rows + (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + QStringLiteral("(%1)").arg(*it), params);
    c.execute(rows, params);
}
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
    if (Session.CurrentUser) TestDatabase::giveBack(Session.CurrentUser->releaseConnection());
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
    KeptReads::forget(); // as the program learns of a change made elsewhere (the main window activated again)
    StationParameters().LoadParameters();
}

void DbTest::setHospitalFlag(const QString& field, const QVariant& value)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET %1 = ?").arg(field), {value});
    KeptReads::forget(); // as the program learns of a change made elsewhere (the main window activated again)
    LoadHospitalInfo();
}

int DbTest::count(const QString& houseSql, const QVariantList& params)
{
    return int(DbValue::toLong(conn().scalar(houseSql, params)));
}
