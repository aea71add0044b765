#include "components/login/clsCurrentuser.h"

#include "components/login/frmLogin.h"
#include "hospital/Schema.h"
#include "hospital/procedures/station/AccessProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/text/Encryption.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrivateFiles.h"

#include <QFileInfo>
#include <QDir>

namespace {
QString& settingsPath()
{
    static QString p;
    return p;
}

// What SQLite's refusal of the file means to the user, naming the file and what to do; empty for a
// failure of another kind.
QString sqliteFileFailure(const DbError& e, const QString& file)
{
    const int code = e.code().isEmpty() ? 0 : e.code().toInt();
    switch (code) {
    case 8: // SQLITE_READONLY: the file itself was found writable, its folder is not
        return QStringLiteral("The database file %1 cannot be written: its folder %2 is read-only, and the database keeps its "
                              "journal files beside it. Nothing could be saved. Ask your IT department to give this workstation "
                              "write access to the folder.")
            .arg(file, QFileInfo(file).absolutePath());
    case 13: // SQLITE_FULL: opening the file (its log and the log's index beside it) or making the demo in it
        return QStringLiteral("The disk that holds the database file %1 is full: the program could not open the database "
                              "there. Nothing was changed in it. Free some space on that disk, or ask your IT department, then "
                              "log in again.")
            .arg(file);
    case 11: // SQLITE_CORRUPT
        return QStringLiteral("The database file %1 is damaged and cannot be read. Nothing was changed in it. Ask your IT "
                              "department to restore it from its last backup.")
            .arg(file);
    case 26: // SQLITE_NOTADB
        return QStringLiteral("The file %1 is not a database of this program. Nothing was changed in it. Check the database "
                              "path in the settings file %2, or ask your IT department.")
            .arg(file, clsCurrentuser::settingsFile());
    default:
        return {};
    }
}

// Opens the database the settings file names. The engine's refusal to open it (no folder for a new
// file, a folder that may not be written, a server that does not answer) is told with that file and
// what to do; the engine's own words stay in the text or go to the log, for the IT department.
std::unique_ptr<Connection> openNamed(const ConnectionSettings& cs, const QString& settings)
{
    try {
        return Connection::open(cs);
    } catch (const DbError& e) {
        // a file SQLite opened and refused (damaged, no database, read-only, another SQLite library)
        // is worded by the caller
        if (cs.engine == Engine::SQLite && QFileInfo::exists(cs.sqlitePath)) throw;
        // a service is looked for in the client's service file first: that file may lack it
        if (cs.engine != Engine::SQLite && !cs.service.isEmpty())
            throw DbError(e.description() + QStringLiteral(" No database was opened. Check the service %1 that the settings file %2 "
                                                           "names, in the PostgreSQL client's service file (~/.pg_service.conf, or the "
                                                           "file PGSERVICEFILE names), and that its server is running and reachable "
                                                           "from this workstation; or ask your IT department.")
                                                .arg(cs.service, settings));
        // the server answered and asked for a password the client found nowhere: not a server away
        if (cs.engine != Engine::SQLite && e.description().contains(QLatin1String("no password supplied")))
            throw DbError(e.description() + QStringLiteral(" No database was opened. The server asks the database user%1 for a password, "
                                                           "and none was found: put it in the PostgreSQL client's password file (~/.pgpass, "
                                                           "or the file PGPASSFILE names, readable by its owner alone) as README shows, or "
                                                           "ask your IT department.")
                                                .arg(cs.user.isEmpty() ? QString() : QLatin1Char(' ') + cs.user));
        if (cs.engine != Engine::SQLite)
            throw DbError(e.description() + QStringLiteral(" No database was opened. Check the server the settings file %1 names, and "
                                                           "that it is running and reachable from this workstation; or ask your IT "
                                                           "department.")
                                                .arg(settings));
        const QFileInfo file(cs.sqlitePath);
        QString why = QStringLiteral("its folder %1 may not be written").arg(file.absolutePath());
        if (!file.absoluteDir().exists()) {
            // the first part of the path that is there stands in the way: a file where a folder should be
            QFileInfo above(file.absolutePath());
            while (!above.exists() && !above.isRoot()) above = QFileInfo(above.absolutePath());
            why = QStringLiteral("its folder %1 could not be made").arg(file.absolutePath()) +
                  (above.isFile() ? QStringLiteral(" (%1 is a file)").arg(above.filePath()) : QString());
        }
        qWarning("Log-in: SQLite said: %s", qUtf8Printable(e.description())); // the detail, for the IT department
        throw DbError(QStringLiteral("The database file %1 cannot be made: %2. No database was opened or created. Correct the path in "
                                     "the settings file %3, or have the folder made writable; or ask your IT department.")
                          .arg(cs.sqlitePath, why, settings));
    }
}
} // namespace

void clsCF4::ShowEntry()
{
    ComponentTrace::record(QStringLiteral("clsCF4.ShowEntry"));
    MsgBox(QStringLiteral("The claim-form entry is not available at this workstation."), vbInformation,
           QStringLiteral("Notification"));
}

bool clsCF4::ValidateRequirements()
{
    ComponentTrace::record(QStringLiteral("clsCF4.ValidateRequirements"));
    return true;
}

void TalveroClasses::initwithdb()
{
    ComponentTrace::record(QStringLiteral("TALVEROClasses.initwithdb"));
    initialized = UseClasses;
}

clsCF4* TalveroClasses::clsCF4Object()
{
    if (!m_cf4) m_cf4 = std::make_unique<clsCF4>();
    return m_cf4.get();
}

clsCurrentuser::clsCurrentuser(const QString& progId) : Component(progId) {}

clsCurrentuser::~clsCurrentuser()
{
    if (m_conn) ConnectionRegistry::remove(m_conn.get());
}

void clsCurrentuser::setSettingsFile(const QString& file) { settingsPath() = file; }

QString clsCurrentuser::settingsFile()
{
    return settingsPath().isEmpty() ? LoginSettings::defaultFile() : settingsPath();
}

QString clsCurrentuser::servername() const
{
    if (!m_conn) return {};
    const auto& s = m_conn->settings();
    if (s.engine == Engine::SQLite) return QStringLiteral("(local)");
    return s.host.isEmpty() ? s.service : s.host; // a server named by its service only
}

QString clsCurrentuser::Database() const
{
    if (!m_conn) return {};
    const auto& s = m_conn->settings();
    return s.engine == Engine::SQLite ? s.sqlitePath : s.database;
}

QString clsCurrentuser::UserID() const { return m_conn ? m_conn->settings().user : QString(); }
QString clsCurrentuser::serverpassword() const { return m_conn ? m_conn->settings().password : QString(); }

void clsCurrentuser::warnOfFilesOthersMayRead()
{
    if (m_filesChecked) return;
    m_filesChecked = true;
    const LoginSettings& s = settings();
    QStringList files{s.file};
    if (s.connection.engine == Engine::SQLite) files << s.connection.sqlitePath;
    const QStringList readable = PrivateFiles::ReadableByOthers(files);
    if (readable.isEmpty()) return;
    // Left as they are: the files may be shared on purpose, and changing them is the IT department's call.
    const QString text = QStringLiteral("Other users of this workstation can read %1. The database holds patient data and "
                                        "the settings say how to reach it: ask your IT department to make %2 readable by "
                                        "you alone.")
                             .arg(readable.join(QStringLiteral(" and ")),
                                  readable.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    qWarning("%s", qUtf8Printable(text));
    MsgBox(text, vbExclamation, QStringLiteral("Warning"));
}

void clsCurrentuser::ShowMain()
{
    m_connected = false;
    // Settings the program cannot follow are named before anything else, and nothing is opened
    // or created: a log-in could only end in the same words.
    try {
        settings();
    } catch (const std::exception& e) {
        const QString text = QString::fromStdString(e.what());
        qWarning("Log-in: %s", qUtf8Printable(text));
        MsgBox(text, vbCritical, QStringLiteral("Warning"));
        return;
    }
    warnOfFilesOthersMayRead();
    frmLogin dialog(this);
    runModal(&dialog);
}

void clsCurrentuser::adoptConnection(std::unique_ptr<Connection> conn)
{
    if (m_conn) ConnectionRegistry::remove(m_conn.get());
    m_conn = std::move(conn);
    ConnectionRegistry::add(m_conn.get());
}

std::unique_ptr<Connection> clsCurrentuser::releaseConnection()
{
    if (m_conn) ConnectionRegistry::remove(m_conn.get());
    m_connected = false;
    return std::move(m_conn);
}

void clsCurrentuser::setIdentity(const QString& employeeCode, const QString& employeeName, const QString& initial)
{
    m_employeeCode = employeeCode;
    m_employeeName = employeeName;
    m_initial = initial;
    m_station = PasswordDeptCode.isEmpty() ? QStringLiteral("CL") : PasswordDeptCode;
    m_connected = m_conn != nullptr;
}

const LoginSettings& clsCurrentuser::settings()
{
    if (!m_settingsLoaded) {
        m_settings = LoginSettings::load(settingsFile());
        m_settingsLoaded = true;
    }
    return m_settings;
}

QStringList clsCurrentuser::openDatabase()
{
    const ConnectionSettings& cs = settings().connection;
    const auto readOnly = [](const QString& database) {
        return DbError(QStringLiteral("%1 is read-only; nothing could be saved. "
                                      "Ask your IT department to give this workstation write access.").arg(database));
    };
    const QString sqliteFile = QStringLiteral("The database file %1").arg(cs.sqlitePath);
    if (cs.engine == Engine::SQLite && cs.sqlitePath != QLatin1String(":memory:")) {
        QFileInfo info(cs.sqlitePath);
        if (info.exists() && !info.isWritable()) throw readOnly(sqliteFile);
        if (!info.exists() && !m_settings.createDemo)
            throw DbError(QStringLiteral("The database file %1 does not exist. No database was opened or created. Correct the "
                                         "path in the settings file %2, or ask your IT department.")
                              .arg(cs.sqlitePath, settingsFile()));
        if (!info.exists()) QDir().mkpath(info.absolutePath());
    }
    std::unique_ptr<Connection> conn;
    QStringList told;
    try {
        conn = openNamed(cs, settingsFile());
        // Root, an immutable file or a read-only mount get past the permission test above.
        if (conn->isReadOnly())
            throw readOnly(cs.engine == Engine::SQLite ? sqliteFile : QStringLiteral("The database %1").arg(cs.describe()));
        // A database of an earlier build gets the tables and demo sections added since; a newer one is refused.
        told = HospitalSchema::prepare(*conn, m_settings.createDemo);
        conn->useWriteAheadLog(); // the file is the program's now
    } catch (const HospitalSchema::NotTheHospitals& e) {
        // the settings file chose the database: the user is told which file to correct
        const QString advice =
            e.empty() ? QStringLiteral(" Nothing was written to it. Check the database the settings file %1 names, or set "
                                       "createDemo=true there to make the demo hospital in it; or ask your IT department.")
                      : QStringLiteral(" Check the database the settings file %1 names, or ask your IT department.");
        throw DbError(e.description() + advice.arg(settingsFile()));
    } catch (const DbError& e) {
        if (cs.engine != Engine::SQLite) {
            // 22P05: a letter the program writes (its key function folds Œ, Š, Ÿ) has no place in the
            // database's encoding (LATIN1 has none): told in words, not as the server's text
            if (e.code() != QLatin1String("22P05")) throw;
            qWarning("Log-in: PostgreSQL said: %s", qUtf8Printable(e.description())); // the detail, for the IT department
            const QVariant encoding = conn ? conn->scalar(QStringLiteral("SELECT current_setting('server_encoding')")) : QVariant();
            throw DbError(QStringLiteral("The database %1 keeps its texts in the encoding %2, which cannot hold every letter this "
                                         "program writes. The program's tables were not made in it. Name a database made with "
                                         "ENCODING 'UTF8' in the settings file %3, or ask your IT department.")
                              .arg(cs.describe(), encoding.toString(), settingsFile()));
        }
        const QString words = sqliteFileFailure(e, cs.sqlitePath);
        if (words.isEmpty()) throw;
        qWarning("Log-in: SQLite said: %s", qUtf8Printable(e.description())); // the detail, for the IT department
        throw DbError(words, e.code());
    }
    adoptConnection(std::move(conn));
    return told;
}

QString clsCurrentuser::logIn(const QString& userId, const QString& accessCode)
{
    m_connected = false;
    m_mayTryAgain = false;
    if (!m_conn) {
        QStringList told;
        try {
            told = openDatabase();
        } catch (const std::exception& e) {
            m_conn.reset();
            // another session held the tables past the bounded wait, or the disk was full: the work
            // may be over soon, the room made
            const auto* refused = dynamic_cast<const DbError*>(&e);
            m_mayTryAgain = dynamic_cast<const DbWaitedTooLong*>(&e) != nullptr || (refused && refused->diskFull());
            const QString text = QString::fromStdString(e.what());
            qWarning("Log-in: %s", qUtf8Printable(text)); // for the IT department: where it tried, and why it failed
            MsgBox(text, vbCritical, QStringLiteral("Warning"));
            return text;
        }
        // rules of the database it cannot keep yet: the user is told in one box, the log-in goes on
        if (!told.isEmpty()) MsgBox(told.join(QStringLiteral("\n\n")), vbExclamation, QStringLiteral("Warning"));
    }
    const QString user = userId.trimmed();
    const QString code = EncryptDecrypt(QStringLiteral("E"), QString::fromLatin1(kAccessCodeKey), accessCode.trimmed()).trimmed();
    try {
        Recordset rs = StationDb::sp_Check_User_Department_Access(*m_conn, user, code, PasswordDeptCode.trimmed());
        if (user.isEmpty() || rs.isEmpty()) {
            // A right code of another department's user is not a typing error: say why instead.
            const bool otherStation =
                !user.isEmpty() &&
                DbValue::toLong(m_conn->scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ? "
                                                              "AND AccessCode = ? AND COALESCE(Status, 'A') = 'A'"),
                                               {user, code})) > 0;
            const QString text = otherStation ? QStringLiteral("User %1 may not sign in at this station.").arg(user)
                                              : QStringLiteral("Invalid user ID or access code.");
            MsgBox(text, vbExclamation, QStringLiteral("Warning"));
            return text;
        }
        m_employeeCode = user;
        m_employeeName = rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName")) +
                         QLatin1Char(' ') + rs.text(QStringLiteral("MiddleName"));
        m_employeeName = m_employeeName.trimmed();
        m_initial = m_conn->scalar(QStringLiteral("SELECT Initial FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"), {user})
                        .toString().trimmed();
        m_station = PasswordDeptCode.trimmed();
        m_conn->setSavingUser(user); // on each save's mark
        m_connected = true;
        return {};
    } catch (const DbError& e) {
        MsgBox(e.description(), vbCritical, QStringLiteral("Warning"));
        return e.description();
    }
}

CATHLAB_COMPONENT("Talvero_User.clsCurrentuser", clsCurrentuser);
