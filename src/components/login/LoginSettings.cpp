#include "components/login/LoginSettings.h"

#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <utility>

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

// The keys that name a PostgreSQL server: given without a driver= line, they mean that server.
const QStringList& serverKeys()
{
    static const QStringList keys = {QStringLiteral("service"), QStringLiteral("host"),     QStringLiteral("port"),
                                     QStringLiteral("name"),    QStringLiteral("user"),     QStringLiteral("password"),
                                     QStringLiteral("sslmode"), QStringLiteral("sslrootcert")};
    return keys;
}

// What in a value QSettings would read otherwise than written, without a word: a \ starts an escape
// ("C:\Data" loses its "\D"), and a ; outside double quotes starts a comment. One after a blank is
// taken as the comment it looks like ("path=ward.sqlite ; the ward's day"); one inside the value
// ("a;b.sqlite") would cut it there.
QString misread(const QString& key, const QString& value)
{
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('"')) quoted = !quoted;
        else if (c == QLatin1Char('\\') && value.mid(i + 1, 1) == QLatin1String("\\")) ++i; // "\\" is one \ as itself
        else if (c == QLatin1Char('\\'))
            return QStringLiteral("gives %1=%2, whose \\ this file reads as the start of an escape; separate folders with /, and "
                                  "write a \\ meant as itself as \\\\.").arg(key, value);
        else if (c == QLatin1Char(';') && !quoted && i > 0 && !value.at(i - 1).isSpace())
            return QStringLiteral("gives %1=%2, whose ; starts a comment that cuts the value there; put the whole value in double "
                                  "quotes (%1=\"%3\").").arg(key, value, value);
    }
    // the shell's $HOME is not replaced here: the day would go to a folder named "$HOME"
    static const QRegularExpression variable(QStringLiteral("\\$(\\{|[A-Za-z_])"));
    if (key == QLatin1String("path") && value.contains(variable))
        return QStringLiteral("gives path=%1, and a $ name is not replaced by its folder here; write ~/ for your home folder, or "
                              "the folder itself.").arg(value);
    return {};
}

// The file's own lines, read before QSettings, which drops or changes some without a word: a line
// that is no key=value (a "path <file>" whose = was forgotten), a key given twice (the last would
// win), a value it would read otherwise than written. Each is refused naming the line.
void refuseLinesReadOtherwise(const QString& text, const QString& file)
{
    QString section;
    QHash<QString, QString> seen; // section/key -> the line that gave it
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            section = line;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(qMax<qsizetype>(equals, 0)).trimmed();
        if (key.isEmpty())
            throw DbError(refusal(file, QStringLiteral("has the line \"%1\", which is no setting; write each setting as key=value, "
                                                       "such as path=/home/me/cathlab.sqlite.").arg(line)));
        QString& before = seen[section + QLatin1Char('/') + key];
        if (!before.isEmpty())
            throw DbError(refusal(file, QStringLiteral("gives %1 twice (%2 and %3); keep the one you mean.").arg(key, before, line)));
        before = line;
        if (const QString wrong = misread(key, line.mid(equals + 1).trimmed()); !wrong.isEmpty()) throw DbError(refusal(file, wrong));
    }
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

// The driver the file names. Without a driver= line, the server's keys alone (a service=hospital,
// say) name a PostgreSQL server, and a path or nothing the SQLite file; both together are refused
// rather than one of them left unread.
QString driverOf(const QSettings& in, const QString& file)
{
    if (in.contains(QStringLiteral("driver"))) return written(in, QStringLiteral("driver")).trimmed().toLower();
    QStringList server;
    for (const QString& key : serverKeys())
        if (in.contains(key)) server << key;
    if (server.isEmpty()) return QStringLiteral("sqlite");
    if (!in.contains(QStringLiteral("path"))) return QStringLiteral("postgresql");
    throw DbError(refusal(file, QStringLiteral("gives path with the server's %1 %2 but no driver= line; add driver=sqlite for the "
                                               "file or driver=postgresql for the server.")
                                    .arg(server.size() > 1 ? QStringLiteral("keys") : QStringLiteral("key"), listed(server))));
}

// The file's text; one that cannot be read is told with why and what to do.
QString readable(const QString& file)
{
    QFile f(file);
    QString why;
    if (QFileInfo(file).isDir()) why = QStringLiteral("it is a folder");
    else if (!f.open(QIODevice::ReadOnly)) why = f.errorString();
    if (why.isEmpty()) {
        const QByteArray bytes = f.readAll();
        // a NUL cut the refusal's text and the value read at it (a file saved as UTF-16, or a
        // database named by mistake)
        if (bytes.contains('\0'))
            throw DbError(refusal(file, QStringLiteral("is not plain text: it holds NUL characters, as a file saved as UTF-16 "
                                                       "(\"Unicode\") or a database file does. Save it as plain text (UTF-8), one "
                                                       "key=value per line, or name the settings file, not the database, with --settings.")));
        return QString::fromUtf8(bytes);
    }
    throw DbError(QStringLiteral("The settings file %1 cannot be read: %2. No database was opened or created. Make it a file you "
                                 "may read, or name another settings file with --settings; or ask your IT department.")
                      .arg(file, why));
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
    }
    refuseLinesReadOtherwise(readable(file), file);
    QSettings in(file, QSettings::IniFormat);
    refuseUnknownNames(in, file);
    in.beginGroup(QStringLiteral("database"));
    // a port is a number whichever driver the file names
    const QString port = written(in, QStringLiteral("port")).trimmed();
    bool number = true;
    const int portNumber = port.isEmpty() ? 0 : port.toInt(&number);
    if (!port.isEmpty() && (!number || portNumber < 1 || portNumber > 65535))
        throw DbError(refusal(file, QStringLiteral("gives port=%1; use the server's port number (PostgreSQL's own is 5432).").arg(port)));
    const QString driver = driverOf(in, file);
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
        // A blank host or name line is no default: the client would read it as this computer's socket,
        // or the database named as the user, and make the demo hospital there.
        for (const auto& [key, what] : {std::pair{QStringLiteral("host"), QStringLiteral("the server's name there")},
                                        std::pair{QStringLiteral("name"), QStringLiteral("the database's name there")}})
            if (in.contains(key) && in.value(key).toString().trimmed().isEmpty())
                throw DbError(refusal(file, QStringLiteral("gives %1= without a value; write %2, or leave the line out.").arg(key, what)));
        c.host = in.value(QStringLiteral("host"), byService ? QString() : QStringLiteral("127.0.0.1")).toString();
        c.port = port.isEmpty() ? (byService ? 0 : 5432) : portNumber;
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
