#include "components/login/LoginSettings.h"

#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
// The keys of the [database] section, in the order the README gives them.
const QStringList& knownKeys()
{
    static const QStringList keys = {QStringLiteral("driver"),  QStringLiteral("path"),    QStringLiteral("createDemo"),
                                     QStringLiteral("service"), QStringLiteral("host"),    QStringLiteral("port"),
                                     QStringLiteral("name"),    QStringLiteral("user"),    QStringLiteral("password"),
                                     QStringLiteral("sslmode"), QStringLiteral("sslrootcert")};
    return keys;
}

// "a", "a and b", "a, b and c"
QString listed(const QStringList& items)
{
    if (items.size() < 2) return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

QString refusal(const QString& file, const QString& what)
{
    return QStringLiteral("The settings file %1 %2 No database was opened or created. Correct the file, or ask your IT department.")
        .arg(file, what);
}

// A misspelt section or key would leave its setting at the default, the demo file, and the program
// would make the demo hospital there: every name the file holds must be one the program reads.
void refuseUnknownNames(const QSettings& in, const QString& file)
{
    QStringList sections, keys, outside;
    bool database = false;
    for (const QString& key : in.allKeys()) {
        const QString section = key.section(QLatin1Char('/'), 0, 0), name = key.section(QLatin1Char('/'), 1);
        if (!key.contains(QLatin1Char('/'))) outside << key; // before any section, or in [General]
        else if (section != QLatin1String("database")) sections << QStringLiteral("[%1]").arg(section);
        else if (!knownKeys().contains(name)) keys << name;
        else database = true;
    }
    sections.removeDuplicates();
    const auto some = [](const QString& one, const QStringList& items, const QString& where) {
        return QStringLiteral("the %1%2 %3%4").arg(one, items.size() > 1 ? QStringLiteral("s") : QString(), listed(items), where);
    };
    QStringList unknown;
    if (!sections.isEmpty()) unknown << some(QStringLiteral("section"), sections, QString());
    if (!keys.isEmpty()) unknown << some(QStringLiteral("key"), keys, QStringLiteral(" in [database]"));
    if (!outside.isEmpty()) unknown << some(QStringLiteral("key"), outside, QStringLiteral(" outside any section"));
    const QString rule = QStringLiteral("The settings go in the section [database], with the keys %1.").arg(listed(knownKeys()));
    if (!unknown.isEmpty())
        throw DbError(refusal(file, QStringLiteral("has %1, which this program does not know. %2").arg(listed(unknown), rule)));
    if (!database) throw DbError(refusal(file, QStringLiteral("names no database. %1").arg(rule)));
}

// A value as it is written: QSettings takes one holding a comma for a list, whose text would be empty.
QString written(const QSettings& in, const QString& key)
{
    const QVariant value = in.value(key);
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
}

// true or false, as the usual words say them; anything else is refused rather than taken as true.
bool yesOrNo(const QSettings& in, const QString& key, bool absent, const QString& file)
{
    if (!in.contains(key)) return absent;
    const QString text = written(in, key);
    const QString word = text.trimmed().toLower();
    for (const char* yes : {"true", "yes", "on", "1"})
        if (word == QLatin1String(yes)) return true;
    for (const char* no : {"false", "no", "off", "0"})
        if (word == QLatin1String(no)) return false;
    throw DbError(refusal(file, QStringLiteral("gives %1=%2; use true or false.").arg(key, text)));
}

// The SQLite file the settings name. "~/" is the user's home folder, and a relative path is taken
// from the settings file's folder, wherever the program was started. A path that names no file the
// program could keep the day in (empty, SQLite's private ":memory:", a folder) is refused: SQLite
// would open a database that is gone when the program ends.
QString sqliteFile(const QSettings& in, const QString& file)
{
    if (!in.contains(QStringLiteral("path"))) return LoginSettings::defaultDemoDatabase();
    const QString path = written(in, QStringLiteral("path")).trimmed();
    if (path.isEmpty())
        throw DbError(refusal(file, QStringLiteral("gives path= without a file; name the database file there, or leave the line out "
                                                   "for the demo database %1.")
                                        .arg(LoginSettings::defaultDemoDatabase())));
    if (path == QLatin1String(":memory:"))
        throw DbError(refusal(file, QStringLiteral("gives path=:memory:, a database that is lost when the program ends; name the "
                                                   "database file there.")));
    const QString resolved = QDir::cleanPath(path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))
                                                 ? QDir::homePath() + path.mid(1)
                                                 : QFileInfo(file).absoluteDir().absoluteFilePath(path));
    if (QFileInfo(resolved).isDir())
        throw DbError(refusal(file, (resolved == path ? QStringLiteral("gives path=%1, which is a folder;").arg(path)
                                                      : QStringLiteral("gives path=%1, which is the folder %2;").arg(path, resolved)) +
                                        QStringLiteral(" name the database file in it.")));
    return resolved;
}

// A missing settings file is written with the defaults; what stopped that is told with what to do.
void writeDefaults(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    QString why;
    if (!QDir().mkpath(folder)) {
        why = QStringLiteral("its folder %1 could not be made").arg(folder);
    } else {
        QFile probe(file);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) why = probe.errorString();
    }
    if (why.isEmpty()) {
        QSettings out(file, QSettings::IniFormat);
        out.beginGroup(QStringLiteral("database"));
        out.setValue(QStringLiteral("driver"), QStringLiteral("sqlite"));
        out.setValue(QStringLiteral("path"), LoginSettings::defaultDemoDatabase());
        out.setValue(QStringLiteral("createDemo"), true);
        out.endGroup();
        out.sync();
        if (out.status() == QSettings::NoError) return;
        why = QStringLiteral("the writing failed");
        QFile::remove(file); // an empty file would be refused at the next start for naming no database
    }
    throw DbError(QStringLiteral("The settings file %1 could not be written: %2. No database was opened or created. Make %3 a "
                                 "folder you may write in, or name another settings file with --settings; or ask your IT department.")
                      .arg(file, why, folder));
}
} // namespace

QString LoginSettings::defaultFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("cathlab.ini"));
}

QString LoginSettings::defaultDemoDatabase()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("cathlab-demo.sqlite"));
}

LoginSettings LoginSettings::load(const QString& file)
{
    LoginSettings s;
    s.file = file;
    QFileInfo info(file);
    if (!info.exists()) {
        writeDefaults(file);
        s.wasCreated = true;
    } else if (!info.isReadable() || info.isDir()) {
        throw DbError(QStringLiteral("The settings file %1 cannot be read.").arg(file));
    }
    QSettings in(file, QSettings::IniFormat);
    if (in.status() != QSettings::NoError)
        throw DbError(QStringLiteral("The settings file %1 is not a valid settings file.").arg(file));
    refuseUnknownNames(in, file);
    in.beginGroup(QStringLiteral("database"));
    const QString driver = in.value(QStringLiteral("driver"), QStringLiteral("sqlite")).toString().trimmed().toLower();
    if (driver == QLatin1String("sqlite")) {
        s.connection.engine = Engine::SQLite;
        s.connection.sqlitePath = sqliteFile(in, file);
    } else if (driver == QLatin1String("postgresql") || driver == QLatin1String("postgres")) {
        ConnectionSettings& c = s.connection;
        c.engine = Engine::PostgreSQL;
        c.service = in.value(QStringLiteral("service")).toString().trimmed();
        // A service names the server in the driver's service file: what the file leaves out is not
        // filled with this program's defaults.
        const bool byService = !c.service.isEmpty();
        c.host = in.value(QStringLiteral("host"), byService ? QString() : QStringLiteral("127.0.0.1")).toString();
        const QString port = in.value(QStringLiteral("port")).toString().trimmed();
        bool number = true;
        c.port = port.isEmpty() ? (byService ? 0 : 5432) : port.toInt(&number);
        if (!port.isEmpty() && (!number || c.port < 1 || c.port > 65535))
            throw DbError(refusal(file, QStringLiteral("gives port=%1; use the server's port number (PostgreSQL's own is 5432).").arg(port)));
        c.database = in.value(QStringLiteral("name"), byService ? QString() : QStringLiteral("cathlab")).toString();
        c.user = in.value(QStringLiteral("user")).toString();
        c.password = in.value(QStringLiteral("password")).toString();
        c.sslmode = in.value(QStringLiteral("sslmode")).toString().trimmed().toLower();
        c.sslrootcert = in.value(QStringLiteral("sslrootcert")).toString().trimmed();
        static const QStringList sslmodes = {QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                             QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
        if (!c.sslmode.isEmpty() && !sslmodes.contains(c.sslmode))
            throw DbError(refusal(file, QStringLiteral("gives sslmode=%1; use %2 or %3.")
                                            .arg(c.sslmode, sslmodes.mid(0, sslmodes.size() - 1).join(QStringLiteral(", ")),
                                                 sslmodes.last())));
    } else {
        throw DbError(refusal(file, QStringLiteral("names the database driver \"%1\"; use sqlite or postgresql.").arg(driver)));
    }
    s.createDemo = yesOrNo(in, QStringLiteral("createDemo"), true, file);
    in.endGroup();
    return s;
}
