// The log-in at start-up as a workstation's user meets it: the settings file read strictly and named
// with what is wrong before any database is opened, the demo hospital made only where it may be, and
// the log-in dialog after a wrong access code.
#include "support/CapturedWarnings.h"
#include "support/ListItems.h"
#include "support/OtherRole.h"
#include "support/ScopedEnv.h"
#include "support/TestDatabase.h"
#include "support/TypeKeys.h"
#include "shell/LogInSettings.h"

#include "components/login/LoginSettings.h"
#include "components/login/clsCurrentuser.h"
#include "components/login/frmLogin.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shell/StartArguments.h"
#include "shell/mdiCathLabMenu.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <sqlite3.h>

namespace {

// The program as a workstation's user starts it, without --settings: the settings file and the demo
// database in the user's own folders, here the test's.
class LogInStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        UiScript::reset();
        mdiCathLabMenu::setInstanceLockFile(m_dir.filePath(QStringLiteral("cathlab.lock")));
        clsCurrentuser::setSettingsFile(QString());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(LoginSettings::defaultFile()).absolutePath()));
    }
    void TearDown() override
    {
        if (mdiCathLabMenu::isLoaded()) delete mdiCathLabMenu::existing();
        clsCurrentuser::setSettingsFile(QString());
        mdiCathLabMenu::setInstanceLockFile(QString());
        UiScript::reset();
        ResetGlobals();
    }

    void writeHomeSettings(const QString& text)
    {
        QFile f(LoginSettings::defaultFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // Starts the program; a log-in dialog, should one come, gets the head nurse's ID and code.
    static mdiCathLabMenu::StartResult start()
    {
        UiScript::queueDialog(QStringLiteral("frmLogin"), [](QDialog* d) {
            auto* dlg = static_cast<frmLogin*>(d);
            QTest::keyClicks(dlg->txtUserID, QStringLiteral("CL001"));
            QTest::keyClicks(dlg->txtAccessCode, QStringLiteral("CATH1"));
            dlg->cmdOK->click();
        });
        return mdiCathLabMenu::instance()->MDIForm_Load();
    }
    static QString refusal(const QString& what)
    {
        return QStringLiteral("The settings file %1 %2 No database was opened or created. Correct the file, or ask your IT department.")
            .arg(LoginSettings::defaultFile(), what);
    }
    static QString bytesOf(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QString();
    }
    static QStringList journalsBeside(const QString& file)
    {
        QStringList found;
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            if (QFileInfo::exists(file + QLatin1String(suffix))) found << file + QLatin1String(suffix);
        return found;
    }

    QTemporaryDir m_dir;
    ScopedEnv m_config{"XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home/.config")))};
    ScopedEnv m_data{"XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home/.local/share")))};
};

// A settings file the program cannot follow is named with what is wrong before anything else: no
// log-in dialog, no database opened, and no demo hospital made in the default file instead. That
// holds for a database path that names no file the day could be kept in (nothing, blanks, SQLite's
// private ":memory:", a folder), whatever createDemo says: SQLite would otherwise open a database
// that is gone when the program ends.
TEST_F(LogInStart, SettingsItCannotFollowAreNamedAndNoDatabaseIsMade)
{
    const QString ward = m_dir.filePath(QStringLiteral("ward.sqlite"));
    const QString home = m_dir.filePath(QStringLiteral("me"));
    ASSERT_TRUE(QDir().mkpath(home));
    const ScopedEnv homeEnv("HOME", QFile::encodeName(home));
    const QString noFile = refusal(QStringLiteral("gives path= without a file; name the database file there, or leave the line out for "
                                                  "the demo database %1.")
                                       .arg(LoginSettings::defaultDemoDatabase()));
    const QString keys = QStringLiteral("The settings go in the section [database], with the keys driver, path, createDemo, service, host, "
                                        "port, name, user, password, sslmode and sslrootcert.");
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {QStringLiteral("[databse]\ndriver=sqlite\npath=%1\ncreateDemo=true\n").arg(ward),
         refusal(QStringLiteral("has the section [databse], which this program does not know. ") + keys)},
        {QStringLiteral("[database]\ndrvier=sqlite\npath=%1\n").arg(ward),
         refusal(QStringLiteral("has the key drvier in [database], which this program does not know. ") + keys)},
        {QStringLiteral("driver=sqlite\n[database]\npath=%1\n[Database]\nport=5432\n").arg(ward),
         refusal(QStringLiteral("has the section [Database] and the key driver outside any section, which this program does not know. ") +
                 keys)},
        {QString(), refusal(QStringLiteral("names no database. ") + keys)},
        {QStringLiteral("[database]\npath=%1\ncreateDemo=ture\n").arg(ward), refusal(QStringLiteral("gives createDemo=ture; use true or false."))},
        {QStringLiteral("[database]\npath=%1\ncreateDemo=\n").arg(ward), refusal(QStringLiteral("gives createDemo=; use true or false."))},
        {QStringLiteral("[database]\ndriver=postgresql\nhost=db.hospital.local\nport=543two\n"),
         refusal(QStringLiteral("gives port=543two; use the server's port number (PostgreSQL's own is 5432)."))},
        {QStringLiteral("[database]\ndriver=sqlite\npath=\ncreateDemo=true\n"), noFile},
        {QStringLiteral("[database]\ndriver=sqlite\npath=   \n"), noFile},
        {QStringLiteral("[database]\ndriver=sqlite\npath=\ncreateDemo=false\n"), noFile},
        {QStringLiteral("[database]\npath=\"  \"\n"), noFile},
        {QStringLiteral("[database]\ndriver=sqlite\npath=:memory:\n"),
         refusal(QStringLiteral("gives path=:memory:, a database that is lost when the program ends; name the database file there."))},
        {QStringLiteral("[database]\ndriver=sqlite\npath=%1\n").arg(m_dir.path()),
         refusal(QStringLiteral("gives path=%1, which is a folder; name the database file in it.").arg(m_dir.path()))},
        {QStringLiteral("[database]\ndriver=sqlite\npath=~/\ncreateDemo=false\n"),
         refusal(QStringLiteral("gives path=~/, which is the folder %1; name the database file in it.").arg(home))},
        // lines QSettings would drop or read otherwise, without a word
        {QStringLiteral("[database]\ndriver=sqlite\npath %1\n").arg(ward),
         refusal(QStringLiteral("has the line \"path %1\", which is no setting; write each setting as key=value, such as "
                                "path=/home/me/cathlab.sqlite.").arg(ward))},
        {QStringLiteral("[database]\n=%1\n").arg(ward),
         refusal(QStringLiteral("has the line \"=%1\", which is no setting; write each setting as key=value, such as "
                                "path=/home/me/cathlab.sqlite.").arg(ward))},
        {QStringLiteral("[database]\ndriver=sqlite\npath=C:\\Data\\cath.sqlite\n"),
         refusal(QStringLiteral("gives path=C:\\Data\\cath.sqlite, whose \\ this file reads as the start of an escape; separate "
                                "folders with /, and write a \\ meant as itself as \\\\."))},
        {QStringLiteral("[database]\ndriver=sqlite\npath=%1;old\n").arg(ward),
         refusal(QStringLiteral("gives path=%1;old, whose ; starts a comment that cuts the value there; put the whole value in double "
                                "quotes (path=\"%1;old\").").arg(ward))},
        {QStringLiteral("[database]\ndriver=sqlite\npath=$HOME/cath.sqlite\n"),
         refusal(QStringLiteral("gives path=$HOME/cath.sqlite, and a $ name is not replaced by its folder here; write ~/ for your home "
                                "folder, or the folder itself."))},
        {QStringLiteral("[database]\ndriver=sqlite\npath=${HOME}/cath.sqlite\n"),
         refusal(QStringLiteral("gives path=${HOME}/cath.sqlite, and a $ name is not replaced by its folder here; write ~/ for your home "
                                "folder, or the folder itself."))},
        {QStringLiteral("[database]\ndriver=sqlite\npath=%1\npath = %1.old\n").arg(ward),
         refusal(QStringLiteral("gives path twice (path=%1 and path = %1.old); keep the one you mean.").arg(ward))},
        {QStringLiteral("[database]\ndriver=postgresql\nhost=db.hospital.local\nname=\nuser=cathlab\n"),
         refusal(QStringLiteral("gives name= without a value; write the database's name there, or leave the line out."))},
        {QStringLiteral("[database]\nhost=  \nname=hospital\ncreateDemo=true\n"),
         refusal(QStringLiteral("gives host= without a value; write the server's name there, or leave the line out."))},
        {QStringLiteral("[database]\ndriver=sqlite\npath=%1\nport=abc\n").arg(ward),
         refusal(QStringLiteral("gives port=abc; use the server's port number (PostgreSQL's own is 5432)."))},
        // a NUL cut the value read at it (and the refusal's own text): a file saved as UTF-16, a database
        {QStringLiteral("[database]\ndriver=sqlite\npath=%1").arg(ward) + QChar(0) + QStringLiteral("junk\n"),
         refusal(QStringLiteral("is not plain text: it holds NUL characters, as a file saved as UTF-16 (\"Unicode\") or a database "
                                "file does. Save it as plain text (UTF-8), one key=value per line, or name the settings file, not the "
                                "database, with --settings."))},
        // without a driver= line, a file and a server together leave one of them unread
        {QStringLiteral("[database]\npath=%1\nhost=db.hospital.local\nname=hospital\n").arg(ward),
         refusal(QStringLiteral("gives path with the server's keys host and name but no driver= line; add driver=sqlite for the file "
                                "or driver=postgresql for the server."))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        UiScript::reset();
        ResetGlobals();
        writeHomeSettings(c.text);
        CapturedWarnings warnings;
        EXPECT_EQ(start(), mdiCathLabMenu::StartResult::ConnectionFailed);
        for (const QString& line : warnings.lines()) EXPECT_FALSE(line.startsWith(QStringLiteral("QString::arg"))) << line.toStdString();
        EXPECT_FALSE(UiScript::dialogsRun().contains(QStringLiteral("frmLogin")));
        EXPECT_EQ(UiScript::texts(), (QStringList{c.expected, QStringLiteral("Connection failed!")}));
        if (!UiScript::shown().isEmpty()) {
            EXPECT_EQ(ShownBox(0).title, QStringLiteral("Warning"));
            EXPECT_EQ(ShownBox(0).style & 0x70, int(vbCritical));
        }
        EXPECT_FALSE(QFileInfo::exists(LoginSettings::defaultDemoDatabase()));
        EXPECT_FALSE(QFileInfo::exists(ward));
        delete mdiCathLabMenu::existing();
    }
    EXPECT_EQ(QDir(QFileInfo(LoginSettings::defaultFile()).absolutePath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

// The program's arguments: a settings file named without --settings was passed over, and the user's
// own settings (or a new demo hospital) were opened instead, with no word; a mistyped option was told
// on a terminal no one sees when started from an icon. Each is refused in words.
TEST(StartArgumentsRead, ASettingsFileComesWithItsOptionAndAnythingElseIsRefusedInWords)
{
    const QString howToStart = QStringLiteral(" Start it as cathlab, or as cathlab --settings FILE to use another settings file. "
                                              "No database was opened or created.");
    const struct {
        QStringList arguments;
        QString settings, refusal;
    } cases[] = {
        {{"cathlab"}, QString(), QString()},
        {{"cathlab", "--settings", "/srv/ward.ini"}, "/srv/ward.ini", QString()},
        {{"cathlab", "--settings=/srv/ward.ini"}, "/srv/ward.ini", QString()},
        {{"cathlab", "/srv/ward.ini"}, QString(),
         "The program cannot start as asked: it takes nothing without an option (/srv/ward.ini)." + howToStart},
        {{"cathlab", "--setting", "/srv/ward.ini"}, QString(), "The program cannot start as asked: Unknown option 'setting'." + howToStart},
        {{"cathlab", "--settings"}, QString(), "The program cannot start as asked: Missing value after '--settings'." + howToStart},
        {{"cathlab", "--settings="}, QString(), "The program cannot start as asked: it was given --settings without a file." + howToStart},
        {{"cathlab", "--settings", "/srv/a.ini", "--settings", "/srv/b.ini"}, QString(),
         "The program cannot start as asked: it was given --settings 2 times (/srv/a.ini, /srv/b.ini)." + howToStart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const StartArguments read = ReadStartArguments(c.arguments);
        EXPECT_EQ(read.settingsFile, c.settings);
        EXPECT_EQ(read.refusal, c.refusal);
    }
}

// The server's keys without a driver= line name the PostgreSQL server (a service of the client's
// service file alone, as the README shows it), never the demo file; a server that does not answer is
// told with the settings file that named it and what to do.
TEST_F(LogInStart, ServerKeysWithoutADriverLineNameTheServer)
{
    const QString services = m_dir.filePath(QStringLiteral("pg_service.conf"));
    {
        QFile f(services);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[ward]\nhost=127.0.0.1\nport=1\ndbname=hospital\n"); // nothing listens on port 1
    }
    const ScopedEnv serviceFile("PGSERVICEFILE", QFile::encodeName(services));
    const QString server = QStringLiteral(" No database was opened. Check the server the settings file %1 names, and that it is running "
                                          "and reachable from this workstation; or ask your IT department.")
                               .arg(LoginSettings::defaultFile());
    // a service is checked in the service file first: the advice names it and that file
    const auto service = [](const char* name) {
        return QStringLiteral(" No database was opened. Check the service %1 that the settings file %2 names, in the PostgreSQL client's "
                              "service file (~/.pg_service.conf, or the file PGSERVICEFILE names), and that its server is running and "
                              "reachable from this workstation; or ask your IT department.")
            .arg(QLatin1String(name), LoginSettings::defaultFile());
    };
    const struct {
        const char* text;
        const char* server;
        QString advice;
    } cases[] = {
        {"[database]\nservice=ward\n", "PostgreSQL service ward", service("ward")},
        {"[database]\nservice=hospital\n", "PostgreSQL service hospital", service("hospital")},
        {"[database]\nhost=127.0.0.1\nport=1\nname=hospital\nuser=cathlab\ncreateDemo=false\n",
         "PostgreSQL server 127.0.0.1, port 1, database hospital, user cathlab", server},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        UiScript::reset();
        ResetGlobals();
        writeHomeSettings(QString::fromLatin1(c.text));
        EXPECT_EQ(start(), mdiCathLabMenu::StartResult::ConnectionFailed);
        ASSERT_EQ(UiScript::texts().size(), 2) << UiScript::texts().join(QLatin1Char('|')).toStdString();
        const QString told = UiScript::texts().first();
        EXPECT_TRUE(told.startsWith(QStringLiteral("Cannot connect to %1. ").arg(QLatin1String(c.server)))) << told.toStdString();
        EXPECT_TRUE(told.endsWith(c.advice)) << told.toStdString();
        EXPECT_FALSE(QFileInfo::exists(LoginSettings::defaultDemoDatabase()));
        delete mdiCathLabMenu::existing();
    }
}

// A settings file that cannot be read says why and what to do, and nothing is opened.
TEST_F(LogInStart, ASettingsFileThatCannotBeReadSaysWhyAndWhatToDo)
{
    const QString unreadable = m_dir.filePath(QStringLiteral("unreadable.ini"));
    {
        QFile f(unreadable);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[database]\ndriver=sqlite\n");
        f.setPermissions(QFileDevice::Permissions());
    }
    const struct {
        QString file;
        QString why;
    } cases[] = {
        {m_dir.path(), QStringLiteral("it is a folder")},
        {unreadable, QStringLiteral("Permission denied")}, // not for root, who reads it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        if (c.file == unreadable && QFileInfo(unreadable).isReadable()) continue;
        UiScript::reset();
        ResetGlobals();
        clsCurrentuser::setSettingsFile(c.file); // as --settings names it
        EXPECT_EQ(start(), mdiCathLabMenu::StartResult::ConnectionFailed);
        EXPECT_FALSE(UiScript::dialogsRun().contains(QStringLiteral("frmLogin")));
        EXPECT_EQ(UiScript::texts(), (QStringList{QStringLiteral("The settings file %1 cannot be read: %2. No database was opened or "
                                                                 "created. Make it a file you may read, or name another settings file "
                                                                 "with --settings; or ask your IT department.")
                                                      .arg(c.file, c.why),
                                                  QStringLiteral("Connection failed!")}));
        EXPECT_FALSE(QFileInfo::exists(LoginSettings::defaultDemoDatabase()));
        delete mdiCathLabMenu::existing();
    }
}

// createDemo takes true and false in the words people write them: a "no" makes no demo hospital.
TEST_F(LogInStart, CreateDemoTakesTrueAndFalseInTheirUsualWords)
{
    const struct {
        const char* value;
        bool demo;
    } cases[] = {{"no", false}, {"OFF", false}, {"False", false}, {"0", false}, {"Yes", true}, {"on", true}, {"TRUE", true}, {"1", true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        UiScript::reset();
        ResetGlobals();
        const QString file = m_dir.filePath(QStringLiteral("new-%1.sqlite").arg(++n));
        writeHomeSettings(QStringLiteral("[database]\ndriver=sqlite\npath=%1\ncreateDemo=%2\n").arg(file, QString::fromLatin1(c.value)));
        if (c.demo) {
            EXPECT_EQ(start(), mdiCathLabMenu::StartResult::Running) << UiScript::lastText().toStdString();
            EXPECT_EQ(Session.HospName, QStringLiteral("ST. BRIGID MEDICAL CENTER"));
        } else {
            EXPECT_EQ(start(), mdiCathLabMenu::StartResult::ConnectionFailed);
            EXPECT_EQ(UiScript::texts(), (QStringList{QStringLiteral("The database file %1 does not exist. No database was opened or "
                                                                     "created. Correct the path in the settings file %2, or ask your IT "
                                                                     "department.")
                                                          .arg(file, LoginSettings::defaultFile()),
                                                      QStringLiteral("Connection failed!")}));
        }
        EXPECT_EQ(QFileInfo::exists(file), c.demo);
        delete mdiCathLabMenu::existing();
    }
}

// Another program's SQLite database, or an empty file, is never written: not the demo hospital,
// not even the journal mode in its header.
TEST_F(LogInStart, AnotherProgramsDatabaseIsNeverWritten)
{
    // another program's database, in SQLite's own journal mode
    const auto notesFile = [this](const QString& name) {
        const QString file = m_dir.filePath(name);
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE notes (id INTEGER, body TEXT); CREATE TABLE people (name TEXT); "
                                   "INSERT INTO notes VALUES (1, 'keep me');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        return file;
    };
    const QString empty = m_dir.filePath(QStringLiteral("empty.sqlite"));
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    const auto foreign = [](const QString& file) {
        return QStringLiteral("SQLite: %1 holds tables this program did not make (notes, people) and none of the hospital's: it is "
                              "another program's database. Nothing was written to it. Check the database the settings file %2 names, "
                              "or ask your IT department.")
            .arg(file, LoginSettings::defaultFile());
    };
    const QString withDemo = notesFile(QStringLiteral("notes-demo.sqlite"));
    const QString withoutDemo = notesFile(QStringLiteral("notes.sqlite"));
    const struct {
        QString file;
        bool createDemo;
        QString expected;
    } cases[] = {
        {withDemo, true, foreign(withDemo)},
        {withoutDemo, false, foreign(withoutDemo)},
        {empty, false,
         QStringLiteral("SQLite: %1 holds no hospital tables. Nothing was written to it. Check the database the settings file %2 "
                        "names, or set createDemo=true there to make the demo hospital in it; or ask your IT department.")
             .arg(empty, LoginSettings::defaultFile())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString() + (c.createDemo ? " createDemo=true" : " createDemo=false"));
        UiScript::reset();
        ResetGlobals();
        writeHomeSettings(QStringLiteral("[database]\ndriver=sqlite\npath=%1\ncreateDemo=%2\n")
                              .arg(c.file, c.createDemo ? QStringLiteral("true") : QStringLiteral("false")));
        const QString before = bytesOf(c.file);
        EXPECT_EQ(start(), mdiCathLabMenu::StartResult::ConnectionFailed);
        EXPECT_EQ(UiScript::texts(), (QStringList{c.expected, QStringLiteral("Connection failed!")}));
        delete mdiCathLabMenu::existing();
        EXPECT_EQ(bytesOf(c.file), before) << "the file was written";
        EXPECT_EQ(journalsBeside(c.file), QStringList());
    }
}

// What a PostgreSQL database holds that a write would change: its schemas, every relation and
// routine outside the server's own, and the rows of the tables named.
QStringList catalogueOf(Connection& c, const QStringList& tables)
{
    QStringList out;
    const QString ours = QStringLiteral("n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg_toast%' "
                                        "AND n.nspname NOT LIKE 'pg_temp%'");
    for (const QString& sql :
         {QStringLiteral("SELECT 'schema ' || nspname AS line FROM pg_namespace ORDER BY 1"),
          QStringLiteral("SELECT 'relation ' || n.nspname || '.' || c.relname || ' ' || CAST(c.relkind AS TEXT) AS line FROM pg_class c JOIN pg_namespace n "
                         "ON n.oid = c.relnamespace WHERE %1 ORDER BY 1")
              .arg(ours),
          QStringLiteral("SELECT 'routine ' || n.nspname || '.' || p.proname AS line FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                         "WHERE %1 ORDER BY 1")
              .arg(ours),
          QStringLiteral("SELECT 'trigger ' || tgname AS line FROM pg_trigger WHERE NOT tgisinternal ORDER BY 1"),
          QStringLiteral("SELECT 'extension ' || extname AS line FROM pg_extension ORDER BY 1")}) {
        const Recordset rs = c.query(sql);
        for (int r = 0; r < rs.recordCount(); ++r) out << rs.textAt(r, QStringLiteral("line"));
    }
    for (const QString& table : tables) {
        const Recordset rs = c.query(QStringLiteral("SELECT CAST(t AS TEXT) AS line FROM %1 t ORDER BY 1").arg(table));
        for (int r = 0; r < rs.recordCount(); ++r) out << table + QStringLiteral(" row ") + rs.textAt(r, QStringLiteral("line"));
    }
    return out;
}

// The same on PostgreSQL: a database whose schemas named like the hospital's databases hold
// another program's tables (and none of the hospital's), those of another database user out of
// the signing-in user's reach too, is refused at the log-in in words naming those tables, and
// nothing is written to it, whether or not the demo hospital may be made: no schema, table,
// routine or row added.
TEST_F(LogInStart, AnotherProgramsPostgresDatabaseIsNeverWritten)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "the SQLite file is the test above";
    const auto foreign = [](const ConnectionSettings& s, const QString& named) {
        return QStringLiteral("%1 holds tables this program did not make (%2) and none of the hospital's: it is another program's "
                              "database. Nothing was written to it. Check the database the settings file %3 names, or ask your IT "
                              "department.")
            .arg(s.describe(), named, LoginSettings::defaultFile());
    };
    // the ward's own program: its notes and people in schemas the hospital's databases are named
    // after, and a table of its own in public, which no one names
    const std::unique_ptr<Connection> ward = TestDatabase::createBlank();
    const ConnectionSettings wardSettings = TestDatabase::lastSettings();
    for (const char* sql : {"CREATE SCHEMA station", "CREATE SCHEMA patient_data", "CREATE TABLE station.notes (id INTEGER, body TEXT)",
                            "CREATE TABLE patient_data.people (name TEXT)", "CREATE TABLE public.orders (id INTEGER)",
                            "INSERT INTO station.notes VALUES (1, 'keep me')", "INSERT INTO patient_data.people VALUES ('REYES')"})
        ward->execute(QString::fromLatin1(sql));
    const QStringList wardTables{QStringLiteral("station.notes"), QStringLiteral("patient_data.people"), QStringLiteral("public.orders")};
    // a store's program with seven tables across four of them: five named, the rest counted
    const std::unique_ptr<Connection> store = TestDatabase::createBlank();
    const ConnectionSettings storeSettings = TestDatabase::lastSettings();
    QStringList storeTables;
    for (const char* schema : {"inventory", "billing", "cathlab", "password"})
        store->execute(QStringLiteral("CREATE SCHEMA %1").arg(QLatin1String(schema)));
    for (const char* table : {"inventory.bins", "inventory.shelves", "billing.invoices", "billing.payments", "billing.refunds",
                              "cathlab.settings", "password.accounts"}) {
        store->execute(QStringLiteral("CREATE TABLE %1 (id INTEGER)").arg(QLatin1String(table)));
        store->execute(QStringLiteral("INSERT INTO %1 VALUES (7)").arg(QLatin1String(table)));
        storeTables << QString::fromLatin1(table);
    }
    // the billing office's: its ledger, and a table of a hospital table's name, owned by another
    // database user, out of reach of the user the settings name, who may still make schemas there
    const std::unique_ptr<Connection> office = TestDatabase::createBlank();
    ConnectionSettings officeSettings = TestDatabase::lastSettings();
    const OtherRole newcomer(*office, QStringLiteral("newcomer"));
    office->execute(QStringLiteral("GRANT CREATE ON DATABASE \"%1\" TO %2").arg(officeSettings.database, newcomer.name()));
    for (const char* sql : {"CREATE SCHEMA billing AUTHORIZATION %1", "CREATE TABLE billing.ledger (id INTEGER PRIMARY KEY)",
                            "INSERT INTO billing.ledger VALUES (7)", "CREATE SCHEMA patient_data AUTHORIZATION %1",
                            "CREATE TABLE patient_data.tbmaster (hospnum TEXT)", "INSERT INTO patient_data.tbmaster VALUES ('100046')"})
        office->execute(QString::fromLatin1(sql).arg(newcomer.name()));
    officeSettings.user = newcomer.name();
    const struct {
        const char* name;
        Connection& db;
        ConnectionSettings settings;
        QStringList tables;
        bool createDemo;
        QString expected;
    } cases[] = {
        {"the ward's, demo allowed", *ward, wardSettings, wardTables, true, foreign(wardSettings, QStringLiteral("patient_data.people, station.notes"))},
        {"the ward's, no demo", *ward, wardSettings, wardTables, false, foreign(wardSettings, QStringLiteral("patient_data.people, station.notes"))},
        {"the store's, demo allowed", *store, storeSettings, storeTables, true,
         foreign(storeSettings, QStringLiteral("billing.invoices, billing.payments, billing.refunds, cathlab.settings, inventory.bins and 2 more"))},
        {"the billing office's, its table out of the user's reach", *office, officeSettings,
         {QStringLiteral("billing.ledger"), QStringLiteral("patient_data.tbmaster")}, true,
         foreign(officeSettings, QStringLiteral("billing.ledger, patient_data.tbmaster"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiScript::reset();
        ResetGlobals();
        writeHomeSettings(QStringLiteral("[database]\ndriver=postgresql\nhost=%1\nport=%2\nname=%3\nuser=%4\ncreateDemo=%5\n")
                              .arg(c.settings.host)
                              .arg(c.settings.port)
                              .arg(c.settings.database, c.settings.user, c.createDemo ? QStringLiteral("true") : QStringLiteral("false")));
        const QStringList before = catalogueOf(c.db, c.tables);
        ASSERT_TRUE(before.contains(QStringLiteral("relation %1 r").arg(c.tables.first()))) << before.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(start(), mdiCathLabMenu::StartResult::ConnectionFailed);
        EXPECT_EQ(UiScript::texts(), (QStringList{c.expected, QStringLiteral("Connection failed!")}));
        delete mdiCathLabMenu::existing();
        EXPECT_EQ(catalogueOf(c.db, c.tables), before) << "the database was written";
    }
}

// A PostgreSQL database whose encoding cannot hold every letter the program writes (LATIN1) is
// refused at the log-in in words naming the encoding and what to do, not in the server's own text,
// and nothing of the program's is left in it.
TEST_F(LogInStart, ADatabaseWhoseEncodingCannotHoldTheProgramsLettersIsRefusedInWords)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a PostgreSQL encoding";
    const std::unique_ptr<Connection> latin = TestDatabase::createBlankInLocale(QStringLiteral("C"), QStringLiteral("LATIN1"));
    const ConnectionSettings s = TestDatabase::lastSettings();
    writeHomeSettings(QStringLiteral("[database]\ndriver=postgresql\nhost=%1\nport=%2\nname=%3\nuser=%4\ncreateDemo=true\n")
                          .arg(s.host)
                          .arg(s.port)
                          .arg(s.database, s.user));
    EXPECT_EQ(start(), mdiCathLabMenu::StartResult::ConnectionFailed);
    EXPECT_EQ(UiScript::texts(),
              (QStringList{QStringLiteral("The database %1 keeps its texts in the encoding LATIN1, which cannot hold every letter this program "
                                          "writes. The program's tables were not made in it. Name a database made with ENCODING 'UTF8' in "
                                          "the settings file %2, or ask your IT department.")
                               .arg(s.describe(), LoginSettings::defaultFile()),
                           QStringLiteral("Connection failed!")}));
    delete mdiCathLabMenu::existing();
    EXPECT_EQ(DbValue::toLong(latin->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname IN ('cathlab', 'billing', "
                                                           "'station', 'patient_data')"))),
              0);
}

// Every refusal of the database the settings name says what is wrong, names the settings file and
// ends with what to do, as the refusals of the file's own words do.
TEST_F(LogInStart, ARefusedDatabaseNamesTheSettingsFileAndEndsWithWhatToDo)
{
    const QString notes = m_dir.filePath(QStringLiteral("notes.sqlite"));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(notes).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (id INTEGER);", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        QFile::setPermissions(notes, QFile::ReadOwner | QFile::WriteOwner);
    }
    const QString empty = m_dir.filePath(QStringLiteral("empty.sqlite"));
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    const QString missing = m_dir.filePath(QStringLiteral("missing.sqlite"));
    const QString settings = LoginSettings::defaultFile();
    const QString correctTheFile = QStringLiteral(" No database was opened or created. Correct the file, or ask your IT department.");
    const struct {
        const char* name;
        QString text;
        QString wrong; // the start: what is wrong
        QString todo;  // the end: what to do
    } cases[] = {
        {"an unknown driver", QStringLiteral("[database]\ndriver=sqlit\npath=%1\n").arg(missing),
         QStringLiteral("The settings file %1 names the database driver \"sqlit\"; use sqlite or postgresql.").arg(settings), correctTheFile},
        {"a TLS mode the server does not know", QStringLiteral("[database]\ndriver=postgresql\nhost=127.0.0.1\nsslmode=secure\n"),
         QStringLiteral("The settings file %1 gives sslmode=secure; use disable, allow, prefer, require, verify-ca or verify-full.")
             .arg(settings),
         correctTheFile},
        {"a database without tables", QStringLiteral("[database]\ndriver=sqlite\npath=%1\ncreateDemo=false\n").arg(empty),
         QStringLiteral("SQLite: %1 holds no hospital tables.").arg(empty),
         QStringLiteral(" Check the database the settings file %1 names, or set createDemo=true there to make the demo hospital in it; "
                        "or ask your IT department.")
             .arg(settings)},
        {"a file that does not exist", QStringLiteral("[database]\ndriver=sqlite\npath=%1\ncreateDemo=false\n").arg(missing),
         QStringLiteral("The database file %1 does not exist.").arg(missing),
         QStringLiteral(" Correct the path in the settings file %1, or ask your IT department.").arg(settings)},
        {"another program's database", QStringLiteral("[database]\ndriver=sqlite\npath=%1\ncreateDemo=true\n").arg(notes),
         QStringLiteral("SQLite: %1 holds tables this program did not make (notes)").arg(notes),
         QStringLiteral(" Check the database the settings file %1 names, or ask your IT department.").arg(settings)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UiScript::reset();
        ResetGlobals();
        writeHomeSettings(c.text);
        EXPECT_EQ(start(), mdiCathLabMenu::StartResult::ConnectionFailed);
        ASSERT_EQ(UiScript::texts().size(), 2) << UiScript::texts().join(QLatin1Char('|')).toStdString();
        const QString told = UiScript::texts().first();
        EXPECT_TRUE(told.startsWith(c.wrong)) << told.toStdString();
        EXPECT_TRUE(told.endsWith(c.todo)) << told.toStdString();
        EXPECT_TRUE(told.contains(settings)) << told.toStdString();
        EXPECT_EQ(UiScript::texts().last(), QStringLiteral("Connection failed!"));
        EXPECT_FALSE(QFileInfo::exists(missing));
        delete mdiCathLabMenu::existing();
    }
}

// A relative path is taken from the settings file's folder, not from wherever the program was
// started, and "~/" is the user's home folder: the day goes where the next start finds it again.
TEST_F(LogInStart, ARelativePathIsTakenFromTheSettingsFilesFolderAndTildeIsTheHome)
{
    const QString home = m_dir.filePath(QStringLiteral("me"));
    const QString startedIn = m_dir.filePath(QStringLiteral("started-in"));
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_TRUE(QDir().mkpath(startedIn));
    const ScopedEnv homeEnv("HOME", QFile::encodeName(home));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(startedIn));
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    const QString settingsFolder = QFileInfo(LoginSettings::defaultFile()).absolutePath();
    const struct {
        const char* path;
        QString file;
    } cases[] = {
        {"ward/relative.sqlite", settingsFolder + QStringLiteral("/ward/relative.sqlite")},
        {"../day.sqlite", QFileInfo(settingsFolder).absolutePath() + QStringLiteral("/day.sqlite")},
        {"~/cath/x.sqlite", home + QStringLiteral("/cath/x.sqlite")},
        // a comment after the value and a blank, and a ; inside double quotes, as the README has them
        {"ward/commented.sqlite   ; the ward's day", settingsFolder + QStringLiteral("/ward/commented.sqlite")},
        {"\"ward/a;b.sqlite\"", settingsFolder + QStringLiteral("/ward/a;b.sqlite")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        UiScript::reset();
        ResetGlobals();
        writeHomeSettings(QStringLiteral("[database]\ndriver=sqlite\npath=%1\n").arg(QLatin1String(c.path)));
        ASSERT_EQ(start(), mdiCathLabMenu::StartResult::Running) << UiScript::texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Session.CurrentUser->Database(), c.file);
        EXPECT_TRUE(QFileInfo::exists(c.file));
        delete mdiCathLabMenu::existing();
        // and the next start finds the day made there, wherever it is started from
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        UiScript::reset();
        ResetGlobals();
        ASSERT_EQ(start(), mdiCathLabMenu::StartResult::Running) << UiScript::texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Session.CurrentUser->Database(), c.file);
        delete mdiCathLabMenu::existing();
        ASSERT_TRUE(QDir::setCurrent(startedIn));
    }
    EXPECT_EQ(QDir(startedIn).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
    EXPECT_FALSE(QFileInfo::exists(settingsFolder + QStringLiteral("/~")));
}

// A settings file that is missing and cannot be written says why and what to do, and nothing is opened.
TEST_F(LogInStart, ASettingsFileThatCannotBeWrittenSaysWhyAndWhatToDo)
{
    const QString blocked = m_dir.filePath(QStringLiteral("blocked"));
    {
        QFile f(blocked); // a file where the settings file's folder should be
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString file = blocked + QStringLiteral("/cathlab.ini");
    clsCurrentuser::setSettingsFile(file); // as --settings names it
    EXPECT_EQ(start(), mdiCathLabMenu::StartResult::ConnectionFailed);
    EXPECT_FALSE(UiScript::dialogsRun().contains(QStringLiteral("frmLogin")));
    EXPECT_EQ(UiScript::texts(),
              (QStringList{QStringLiteral("The settings file %1 could not be written: its folder %2 could not be made. No database was "
                                          "opened or created. Make %2 a folder you may write in, or name another settings file with "
                                          "--settings; or ask your IT department.")
                               .arg(file, blocked),
                           QStringLiteral("Connection failed!")}));
    EXPECT_FALSE(QFileInfo::exists(LoginSettings::defaultDemoDatabase()));
}

// After a wrong access code the user ID stays and the code is typed again in its own box, where it
// does not show: the keys go where the dialog puts the focus.
TEST_F(LogInStart, AfterAWrongCodeTheIdStaysAndTheCodeIsTypedAgain)
{
    UiScript::queueDialog(QStringLiteral("frmLogin"), [](QDialog* d) {
        auto* dlg = static_cast<frmLogin*>(d);
        const auto typeAndEnter = [](const QString& text) {
            QWidget* at = QApplication::focusWidget();
            ASSERT_NE(at, nullptr);
            typeKeys(at, text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        ASSERT_EQ(QApplication::focusWidget(), dlg->txtUserID);
        typeAndEnter(QStringLiteral("CL001"));
        typeAndEnter(QStringLiteral("WRONG"));
        ASSERT_EQ(UiScript::texts(), QStringList{QStringLiteral("Invalid user ID or access code.")});
        EXPECT_EQ(QApplication::focusWidget(), dlg->txtAccessCode);
        EXPECT_EQ(dlg->txtUserID->text(), QStringLiteral("CL001"));
        EXPECT_EQ(dlg->txtAccessCode->text(), QString());
        typeAndEnter(QStringLiteral("CATH1"));
        EXPECT_EQ(dlg->txtUserID->text(), QStringLiteral("CL001")); // the code never showed in the ID's box
    });
    const std::unique_ptr<Connection> db = TestDatabase::create(true);
    WriteLogInSettings(m_dir.filePath(QStringLiteral("cathlab.ini")), TestDatabase::lastSettings());
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    ASSERT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::Running) << UiScript::texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Invalid user ID or access code.")});
    EXPECT_EQ(Session.CurrentUser->EmployeeCode(), QStringLiteral("CL001"));
    EXPECT_EQ(DbValue::toLong(db->scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'Log In:%'"))), 1);
}

// On a fresh start the window manager may not yet have activated the log-in dialog when the wrong
// code is answered: the message box still belongs to the dialog, centred on it, and not left without
// a parent at the screen's corner.
TEST_F(LogInStart, TheWrongCodeBoxBelongsToTheLogInDialogWhenNoWindowIsActiveYet)
{
    QPointer<QWidget> boxParent;
    QPoint boxCentre;
    QPoint dialogCentre;
    UiScript::queueDialog(QStringLiteral("frmLogin"), [&](QDialog* d) {
        auto* dlg = static_cast<frmLogin*>(d);
        dialogCentre = dlg->frameGeometry().center();
        typeKeys(QApplication::focusWidget(), QStringLiteral("CL001"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        typeKeys(QApplication::focusWidget(), QStringLiteral("WRONG"));
        // the box is a real one here, in its own loop: it is read and answered once it shows
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            poll.stop();
            boxParent = box->parentWidget();
            boxCentre = box->frameGeometry().center();
            box->accept();
        });
        poll.start(0);
        QApplication::setActiveWindow(nullptr);
        UiScript::setActive(false);
        // Return where the focus was when the window manager took the activation away
        QTest::keyClick(dlg->txtAccessCode, Qt::Key_Return);
        UiScript::setActive(true);
        QApplication::setActiveWindow(dlg);
        EXPECT_EQ(boxParent, dlg) << "the box was shown without the log-in dialog under it";
        EXPECT_LE((boxCentre - dialogCentre).manhattanLength(), 2) << "the box is not centred on the dialog";
        ASSERT_EQ(QApplication::focusWidget(), dlg->txtAccessCode);
        typeKeys(dlg->txtAccessCode, QStringLiteral("CATH1"));
        QTest::keyClick(dlg->txtAccessCode, Qt::Key_Return);
    });
    const std::unique_ptr<Connection> db = TestDatabase::create(true);
    WriteLogInSettings(m_dir.filePath(QStringLiteral("cathlab.ini")), TestDatabase::lastSettings());
    ASSERT_EQ(mdiCathLabMenu::instance()->MDIForm_Load(), mdiCathLabMenu::StartResult::Running);
    EXPECT_EQ(Session.CurrentUser->EmployeeCode(), QStringLiteral("CL001"));
}

} // namespace
