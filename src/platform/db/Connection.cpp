#include "platform/db/Connection.h"
#include "platform/db/KeySql.h"
#include "platform/db/SharedTables.h"
#include "platform/db/SqlStatement.h"

#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/text/Money.h"

#include <QAtomicInt>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <QLocale>
#include <QPair>
#include <QSqlDriver>
#include <QSqlError>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QFileInfo>
#include <QMutex>
#include <QStringEncoder>
#include <QTimeZone>
#include <QUuid>
#include <QVarLengthArray>

#include <cerrno>
#include <charconv>
#include <optional>
#include <algorithm>
#include <cmath>
#include <utility>
#include <cstdlib>
#include <libpq-fe.h>
#include <mutex>
#include <poll.h>
#include <sqlite3.h>
// after sqlite3.h
#include "platform/db/SqliteKeyText.h"
#include <sys/stat.h>

namespace {

QAtomicInt g_connectionSerial;

QString errorText(const QSqlError& e)
{
    QString db = e.databaseText().trimmed();
    QString drv = e.driverText().trimmed();
    if (db.isEmpty()) return drv.isEmpty() ? QStringLiteral("Unknown database error") : drv;
    if (drv.isEmpty() || db.contains(drv)) return db;
    return db + QStringLiteral(" (") + drv + QLatin1Char(')');
}

// The SQLite library's own handle of an open connection (null for another driver).
sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(h.data());
}

QString g_linkedSqliteStandIn;

// The program works on the handle of Qt's SQLite driver with its own SQLite library: sound only
// while both are the same library. Asked of the driver before the handle is first used.
void refuseAnotherSqliteLibrary(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    const QString driver = q.exec(QStringLiteral("SELECT sqlite_version()")) && q.next() ? q.value(0).toString() : QString();
    const QString linked = Connection::linkedSqliteVersion();
    if (driver == linked) return;
    throw DbError(QStringLiteral("This program was built with SQLite %1, but the Qt database driver QSQLITE runs SQLite %2; "
                                 "the program cannot work on the database through two SQLite libraries. "
                                 "Install the program and the Qt SQLite driver of one SQLite library, or ask your IT department.")
                      .arg(linked, driver.isEmpty() ? QStringLiteral("of an unknown version") : driver));
}

// The workstation's host name, as HOST_NAME() gives it on the server.
void sqliteHostName(sqlite3_context* ctx, int, sqlite3_value**)
{
    static const QByteArray host = QSysInfo::machineHostName().toUtf8();
    sqlite3_result_text(ctx, host.constData(), host.size(), SQLITE_STATIC);
}

// Dates and times always travel as text in the stored form; the engines then compare them as
// timestamps (PostgreSQL casts the text, SQLite compares the ISO text).
QVariant bindable(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.isNull() ? QVariant(QMetaType(QMetaType::QString))
                          : QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case QMetaType::QDate:
        return v.isNull() ? QVariant(QMetaType(QMetaType::QString))
                          : QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::Bool:
        return QVariant(v.toBool() ? 1 : 0);
    case QMetaType::QString:
        // A text is a text: an empty QString that happens to be null must not reach the server as
        // NULL. A NULL is bound with QVariant().
        if (v.isNull()) return QVariant(); // a typed null stays NULL
        return v.toString().isNull() ? QVariant(QStringLiteral("")) : v;
    default:
        return v;
    }
}

// A failure of the SQLite library worded as the driver words it: the library's message, then
// what was being done.
QString sqliteError(sqlite3* handle, const char* doing)
{
    return errorText(QSqlError(QString::fromLatin1(doing), QString::fromUtf8(sqlite3_errmsg(handle))));
}

// SQLite's primary result code of a failure, as DbError::code() gives it.
QString sqliteCode(int rc) { return QString::number(rc & 0xff); }

// The same, of a failure on the connection: a write the disk had no room for is a full disk
// wherever it was met (SQLite says "disk I/O error" where it could not make or grow its log or
// the log's index, as when the program opens a file on a full disk).
QString sqliteCode(sqlite3* handle, int rc)
{
    if ((rc & 0xff) == SQLITE_IOERR && handle && sqlite3_system_errno(handle) == ENOSPC) return sqliteCode(SQLITE_FULL);
    return sqliteCode(rc);
}

// PostgreSQL's SQLSTATE of a failed result, as DbError::code() gives it.
QString postgresCode(const PGresult* res)
{
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    return state ? QString::fromLatin1(state) : QString();
}

// The words of a wait past the lock wait, as the layer above set them (Connection::setWaitWords).
Connection::WaitWords& waitWordsHook()
{
    static Connection::WaitWords words;
    return words;
}

// Another session kept what the statement needs past the lock wait: PostgreSQL's lock time-out,
// SQLite's busy time-out (or a table another connection of the process holds, or the file's log
// index another process kept locked past SQLite's own retries: its "locking protocol").
bool waitedForAnother(Engine engine, const QString& code)
{
    if (engine == Engine::SQLite) return code.toInt() == SQLITE_BUSY || code.toInt() == SQLITE_LOCKED || code.toInt() == SQLITE_PROTOCOL;
    return code == QLatin1String("55P03"); // lock_not_available
}

// A write the database refused for a reason the user can act on (one of the tables' rules, the
// user's rights or a database open read-only, a full disk), worded for the user; the server's own
// text goes to the warning output. A read refused for want of a right is told as a read. Any other
// failure keeps the server's text.
[[noreturn]] void throwStatementError(Engine engine, const QString& serverText, const QString& code, bool inTransaction, bool reading)
{
    enum class Refusal { None, Rule, Rights, Full, Concurrent };
    Refusal refusal = Refusal::None;
    // the database user's want of a right, which a read meets too (not a database open read-only)
    bool noPrivilege = false;
    if (engine == Engine::SQLite) {
        switch (code.toInt()) {
        case SQLITE_CONSTRAINT: refusal = Refusal::Rule; break;
        case SQLITE_PERM:
        case SQLITE_AUTH: noPrivilege = true; refusal = Refusal::Rights; break;
        case SQLITE_READONLY: refusal = Refusal::Rights; break;
        case SQLITE_FULL: refusal = Refusal::Full; break;
        default: break;
        }
    } else if (code.startsWith(QLatin1String("23"))) { // integrity constraint violation
        refusal = Refusal::Rule;
    } else if (code == QLatin1String("42501") || code == QLatin1String("25006")) { // no privilege; a read-only transaction
        noPrivilege = code == QLatin1String("42501");
        refusal = Refusal::Rights;
    } else if (code == QLatin1String("53100")) {
        refusal = Refusal::Full;
    } else if (code == QLatin1String("40001") || code == QLatin1String("40P01")) { // serialization failure; deadlock
        refusal = Refusal::Concurrent;
    }
    if (refusal == Refusal::None && KeySql::foldMissing(code, serverText)) {
        qWarning().noquote() << QStringLiteral("The database lacks the key function: ") + serverText;
        throw DbError(QStringLiteral("The database lacks the function by which the program compares keys (cathlab.keytext): another "
                                     "program dropped it, and nothing can be read or saved by its keys until it is made again.%1\n\n"
                                     "Press Refresh (F5), or sign in again: the program makes it again where its database user may; "
                                     "otherwise ask your IT department to start this version of the program once as the owner of the "
                                     "hospital's tables.")
                          .arg(inTransaction ? QStringLiteral(" What was being saved was not saved.") : QString()),
                      code, serverText);
    }
    QString text;
    switch (refusal) {
    case Refusal::None: throw DbError(serverText, code);
    case Refusal::Rule:
        text = QStringLiteral("The database refused this change: it breaks a rule the database keeps for its records (a number "
                              "that must be used once, or a record that must exist).");
        break;
    case Refusal::Rights:
        text = reading && noPrivilege ? QStringLiteral("The database refused to let this workstation read these records: its database user has no "
                                        "right to read them.")
                       : QStringLiteral("The database refused this change: this workstation may not write to it (its database user has no "
                                        "right to, or the database is open read-only).");
        break;
    case Refusal::Full:
        text = QStringLiteral("The database could not take this change: the disk that holds it is full.");
        break;
    case Refusal::Concurrent:
        text = QStringLiteral("The database refused this change: another program or workstation changed the same records at the same "
                              "moment.");
        break;
    }
    qWarning().noquote() << QStringLiteral("The database refused a statement: ") + serverText;
    if (inTransaction)
        text += QStringLiteral(" What was being saved was not saved.");
    else if (!(reading && noPrivilege))
        text += QStringLiteral(" The change was not made.");
    if (refusal == Refusal::Concurrent) text += QStringLiteral(" Please try again.");
    throw DbError(text, code, serverText);
}

bool isAmount(const QVariant& v) { return v.metaType() == QMetaType::fromType<Money>(); }

// A value as bindable() leaves it, in the form the SQLite driver binds it: a null (a null text,
// time or byte array too) as a null, numbers and byte arrays as they are, anything else as its text.
// An amount (Money::toStored) goes in as the REAL nearest its decimal: SQLite keeps no decimals, a
// NUMERIC column makes that REAL of the decimal's text too, and Money::fromStored reads it back as
// the decimal; bound as a text it would compare and sort as a text wherever no column's type
// applies (`? > 0`, a CASE).
QVariant sqliteBindable(const QVariant& v)
{
    if (v.isNull()) return QVariant();
    if (isAmount(v)) return QVariant(v.value<Money>().toDouble());
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull() ? QVariant() : v;
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return v;
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull() ? QVariant() : v;
    case QMetaType::QTime:
        return v.toTime().isNull() ? QVariant() : QVariant(v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    default: {
        const QString text = v.toString();
        return QVariant(text.isNull() ? QStringLiteral("") : text);
    }
    }
}

// Binds a value as sqliteBindable() leaves it. A text goes in as UTF-8 written into utf8, sized
// beforehand for every text of the statement so that it never moves; the caller keeps it, and the
// value of a byte array, until the statement has run: the library copies neither. Every run binds
// every parameter afresh, so a binding left from an earlier run is never read.
int bindSqlite(sqlite3_stmt* st, int at, const QVariant& v, QVarLengthArray<char, 512>& utf8)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return sqlite3_bind_null(st, at);
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(st, at, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(st, at, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(st, at, v.toLongLong());
    case QMetaType::QByteArray: {
        const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
        return sqlite3_bind_blob(st, at, b.constData(), int(b.size()), SQLITE_STATIC);
    }
    default: {
        const QString& text = *static_cast<const QString*>(v.constData());
        const qsizetype start = utf8.size();
        if (start + text.size() * 3 > utf8.capacity()) return SQLITE_NOMEM; // not sized for it: never rebind elsewhere
        utf8.resize(start + text.size() * 3);
        QStringEncoder toUtf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
        char* const begin = utf8.data() + start;
        char* const end = toUtf8.appendToBuffer(begin, text);
        utf8.resize(end - utf8.data());
        return sqlite3_bind_text(st, at, begin, int(end - begin), SQLITE_STATIC);
    }
    }
}

// One value of the current row, typed as the SQLite driver types it: whole numbers as qint64,
// reals as double, a NULL as a null text, text as text, a blob as bytes. (The column's value
// object is read on this thread only, as the library allows.)
bool isAscii(const char* text, int length)
{
    for (int i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

// A UTF-8 text whose characters are all Latin-1 (names with accents), as its Latin-1 bytes; false
// for any other, which goes through the general decoding.
bool latin1OfUtf8(const char* text, int length, QVarLengthArray<char, 256>& out)
{
    out.clear();
    for (int i = 0; i < length; ++i) {
        const uchar b = uchar(text[i]);
        if (b < 0x80) out.append(char(b));
        else if ((b == 0xC2 || b == 0xC3) && i + 1 < length && (uchar(text[i + 1]) & 0xC0) == 0x80)
            out.append(char(((b & 0x03) << 6) | (uchar(text[++i]) & 0x3F)));
        else return false;
    }
    return true;
}

// A null as the driver gives it: a null string.
QVariant sqliteNull() { return QVariant(QMetaType::fromType<QString>()); }

QVariant sqliteValue(sqlite3_stmt* st, int col)
{
    sqlite3_value* v = sqlite3_column_value(st, col);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL:
        return sqliteNull();
    case SQLITE_BLOB: {
        const char* data = static_cast<const char*>(sqlite3_value_blob(v));
        return QByteArray(data, sqlite3_value_bytes(v));
    }
    default: {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QString::fromUtf8(text ? text : "", sqlite3_value_bytes(v));
    }
    }
}

// The PostgreSQL driver's own connection (null for another driver, or a closed one).
PGconn* postgresHandle(const QSqlDatabase& db)
{
    const QVariant h = db.driver()->handle();
    // the driver names its handle's type by the library's declaration or by its typedef
    if (!h.isValid() || (qstrcmp(h.typeName(), "pg_conn*") != 0 && qstrcmp(h.typeName(), "PGconn*") != 0)) return nullptr;
    return *static_cast<PGconn* const*>(h.data());
}

// A failure of the server worded as the driver words it: the server's message with its error
// code, then what was being done.
QString postgresError(PGconn* pg, PGresult* res, const char* doing)
{
    QString message = QString::fromUtf8(PQerrorMessage(pg));
    if (res) message += QStringLiteral("(%1)").arg(QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE)));
    return errorText(QSqlError(QStringLiteral("QPSQL: ") + QLatin1String(doing), message));
}

// A session the server ended while idle has left its farewell on the socket (its last message,
// then the end of the stream): reading what is there, which never waits, finds it before the next
// statement goes out. A session with nothing to read is left alone.
void readFarewell(PGconn* pg)
{
    for (int reads = 0; reads < 4 && PQstatus(pg) == CONNECTION_OK && PQtransactionStatus(pg) == PQTRANS_IDLE; ++reads) {
        pollfd socket{PQsocket(pg), POLLIN, 0};
        if (socket.fd < 0 || ::poll(&socket, 1, 0) <= 0) return;
        if (!PQconsumeInput(pg)) return;
    }
}

// The types of the server that come back as other than text, as the driver types them.
enum class PgKind : quint8 { Text, Bool, Int, Int8, Real, Date, Time, Timestamp, Bytes };

PgKind postgresKind(Oid type)
{
    switch (type) {
    case 16: return PgKind::Bool;                                      // bool
    case 20: return PgKind::Int8;                                      // bigint
    case 21: case 23: case 24: case 28: case 29: case 2278: return PgKind::Int; // smallint, integer, oid-like
    case 700: case 701: case 1700: return PgKind::Real;                // real, double precision, numeric
    case 702: case 703: case 1082: return PgKind::Date;                // date
    case 1083: case 1266: return PgKind::Time;                         // time
    case 1114: case 1184: return PgKind::Timestamp;                    // timestamp
    case 17: return PgKind::Bytes;                                     // bytea
    default: return PgKind::Text;
    }
}

QMetaType postgresMetaType(PgKind kind)
{
    switch (kind) {
    case PgKind::Bool: return QMetaType::fromType<bool>();
    case PgKind::Int8: return QMetaType::fromType<qlonglong>();
    case PgKind::Int: return QMetaType::fromType<int>();
    case PgKind::Real: return QMetaType::fromType<double>();
    case PgKind::Date: return QMetaType::fromType<QDate>();
    case PgKind::Time: return QMetaType::fromType<QTime>();
    case PgKind::Timestamp: return QMetaType::fromType<QDateTime>();
    case PgKind::Bytes: return QMetaType::fromType<QByteArray>();
    case PgKind::Text: break;
    }
    return QMetaType::fromType<QString>();
}

// A number of the server's text (NaN and the infinities among them); false for a text that is none.
bool postgresReal(const char* val, int length, double& x)
{
    x = 0;
    const auto [end, ec] = std::from_chars(val, val + length, x);
    if (ec == std::errc() && end == val + length) return true;
    if (qstricmp(val, "NaN") == 0) x = qQNaN();
    else if (qstricmp(val, "Infinity") == 0) x = qInf();
    else if (qstricmp(val, "-Infinity") == 0) x = -qInf();
    else return ec == std::errc();
    return true;
}

// One value of a row (not null), typed as the driver types it. The server's dates and times in
// their plain form are read by hand; any other form goes through the general parser as before.
QVariant postgresValue(PgKind kind, const char* val, int length)
{
    switch (kind) {
    case PgKind::Bool:
        return QVariant(val[0] == 't');
    case PgKind::Int:
        return QVariant(int(std::atoi(val)));
    case PgKind::Int8:
        // the driver reads a bigint that is not negative as an unsigned one
        if (val[0] == '-') return QVariant(qlonglong(std::strtoll(val, nullptr, 10)));
        return QVariant(qulonglong(std::strtoull(val, nullptr, 10)));
    case PgKind::Real: {
        double x = 0;
        return postgresReal(val, length, x) ? QVariant(x) : QVariant();
    }
    case PgKind::Date:
        if (DbValue::StoredDateTime t; length == 10 && DbValue::readStored(QLatin1StringView(val, length), t))
            return QVariant(QDate(t.year, t.month, t.day));
        return QVariant(QDate::fromString(QString::fromLatin1(val, length), Qt::ISODate));
    case PgKind::Time:
        return QVariant(QTime::fromString(QString::fromLatin1(val, length), Qt::ISODate));
    case PgKind::Timestamp: {
        if (DbValue::StoredDateTime t; length == 19 && DbValue::readStored(QLatin1StringView(val, length), t))
            return QVariant(QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second)));
        if (length < 10) return QVariant(QDateTime());
        QString text = QString::fromLatin1(val, length);
        const QChar sign = text[text.size() - 3];
        if (sign == QLatin1Char('-') || sign == QLatin1Char('+')) text += QLatin1String(":00");
        return QVariant(QDateTime::fromString(text, Qt::ISODate).toLocalTime());
    }
    case PgKind::Bytes: {
        size_t n = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(val), &n);
        const QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(n));
        PQfreemem(bytes);
        return QVariant(out);
    }
    case PgKind::Text:
        break;
    }
    return QVariant(QString::fromUtf8(val, length));
}

// A value as bindable() leaves it, as the text the server reads for its parameter (null: NULL).
// A real number bound to a whole-number parameter is rounded as the server rounds a number it
// casts (halves away from zero).
bool postgresText(const QVariant& v, Oid paramType, QByteArray& out)
{
    if (!v.isValid() || v.isNull()) return false;
    const bool wholeParameter = paramType == 20 || paramType == 21 || paramType == 23;
    if (isAmount(v)) {
        // The exact decimal, which a numeric parameter takes as it is ("1234.5", "-0.07"); a
        // whole-number parameter takes the amount rounded to the peso, half away from zero.
        const qint64 centavos = v.value<Money>().centavos();
        if (wholeParameter) out = QByteArray::number((centavos + (centavos < 0 ? -50 : 50)) / 100);
        else out = v.value<Money>().decimal().toLatin1();
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        if (s.isNull()) return false;
        out = s.toUtf8();
        return true;
    }
    case QMetaType::QByteArray: {
        const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
        if (b.isNull()) return false;
        out = "\\x" + b.toHex();
        return true;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
        out = QByteArray::number(v.toLongLong());
        return true;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        out = QByteArray::number(v.toULongLong());
        return true;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double x = v.toDouble();
        if (std::isnan(x)) out = "NaN";
        else if (std::isinf(x)) out = x < 0 ? "-Infinity" : "Infinity";
        else if (wholeParameter && std::abs(x) < 9.2e18) out = QByteArray::number(qint64(std::round(x)));
        else out = QByteArray::number(x, 'g', QLocale::FloatingPointShortest);
        return true;
    }
    case QMetaType::QTime:
        out = v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        return true;
    default:
        out = v.toString().toUtf8();
        return true;
    }
}

// Whether the value's text is the same whatever type the server gives its parameter: postgresText
// writes an amount or a fraction rounded for a whole-number one.
bool textOfAnyType(const QVariant& v)
{
    const QVariant value = bindable(v);
    QByteArray untyped, whole;
    return postgresText(value, 0, untyped) == postgresText(value, 20, whole) && untyped == whole;
}

// The prepared statement's description: the type the server gives each parameter and the result's
// columns as the statement writes them.
void takeDescription(QVector<unsigned>& paramTypes, QStringList& columns, const PGresult* res, const QString& sql)
{
    paramTypes.resize(PQnparams(res));
    for (int i = 0; i < paramTypes.size(); ++i) paramTypes[i] = PQparamtype(res, i);
    columns.clear();
    columns.reserve(PQnfields(res));
    for (int i = 0; i < PQnfields(res); ++i) columns << QString::fromUtf8(PQfname(res, i));
    columns = Dialect::writtenNames(sql, columns);
}

// Options for the PostgreSQL driver, "key='value'" separated by ";": each value quoted, so that a
// value cannot add options of its own. The driver turns every ";" into a blank, so a value may not
// hold one.
QStringList driverOptions(const QList<QPair<QString, QString>>& options)
{
    QStringList out;
    for (const auto& [key, value] : options) {
        if (value.isEmpty()) continue;
        if (value.contains(QLatin1Char(';')))
            throw DbError(QStringLiteral("The database setting %1 may not hold a semicolon.").arg(key));
        QString quoted = value;
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
        out << QStringLiteral("%1='%2'").arg(key, quoted);
    }
    return out;
}

// Why the driver passed over its password file ("" when it did not, or there is none): it reads
// only a plain file that no one but its owner may read or change, and says so only on its own
// warning output, leaving the connection to fail for want of a password.
QString ignoredPasswordFile()
{
    QString path = qEnvironmentVariable("PGPASSFILE");
    if (path.isEmpty()) path = QDir::homePath() + QStringLiteral("/.pgpass");
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return QString();
    if (!S_ISREG(st.st_mode)) return QStringLiteral("The password file %1 was not read: it is not a plain file.").arg(path);
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QStringLiteral("The password file %1 was not read: users other than its owner may read or change it. Make it "
                              "readable and writable by its owner alone (chmod 600).")
            .arg(path);
    return QString();
}

// The driver's reason a connection failed, without the password and, when the settings give no
// password, with why the password file was not read.
QString connectFailure(const QSqlError& error, const ConnectionSettings& s)
{
    QString reason = errorText(error);
    if (!s.password.isEmpty()) reason.replace(s.password, QStringLiteral("********"));
    else if (s.engine == Engine::PostgreSQL)
        if (const QString note = ignoredPasswordFile(); !note.isEmpty()) reason += QLatin1Char(' ') + note;
    return reason;
}

} // namespace

QString ConnectionSettings::describe() const
{
    if (engine == Engine::SQLite) return QStringLiteral("SQLite: %1").arg(sqlitePath);
    QStringList parts;
    if (!service.isEmpty()) parts << QStringLiteral("service %1").arg(service);
    if (!host.isEmpty()) parts << QStringLiteral("server %1").arg(host);
    if (port > 0) parts << QStringLiteral("port %1").arg(port);
    if (!database.isEmpty()) parts << QStringLiteral("database %1").arg(database);
    if (!user.isEmpty()) parts << QStringLiteral("user %1").arg(user);
    return QStringLiteral("PostgreSQL ") + parts.join(QStringLiteral(", "));
}

ConnectionSettings ConnectionSettings::postgres(const QString& serverText, const QString& database)
{
    ConnectionSettings s;
    s.engine = Engine::PostgreSQL;
    s.database = database;
    for (const QString& p : serverText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = p.section(QLatin1Char('='), 0, 0), value = p.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host")) s.host = value;
        else if (key == QLatin1String("port")) s.port = value.toInt();
        else if (key == QLatin1String("user")) s.user = value;
        else if (key == QLatin1String("password")) s.password = value;
    }
    return s;
}

Connection::Connection(const ConnectionSettings& settings)
    : m_settings(settings),
      m_name(QStringLiteral("cathlab-%1").arg(g_connectionSerial.fetchAndAddOrdered(1)))
{
}

namespace {
// The server processes of the helper sessions open now, by connection: the reader's thread makes
// and ends its session while the window's asks who keeps the tables.
std::mutex g_helpersMutex;
QHash<const Connection*, qint64> g_helpers;

void noteHelperSession(const Connection* c, PGconn* pg)
{
    const std::lock_guard lock(g_helpersMutex);
    if (pg) g_helpers.insert(c, PQbackendPID(pg));
    else g_helpers.remove(c);
}
} // namespace

Connection::~Connection()
{
    if (m_helper) noteHelperSession(this, nullptr);
    dropStatements();
    if (m_db.isValid()) m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

namespace {
// The database files opened by this process, by their canonical paths.
QMutex g_databaseFilesLock;
QStringList g_databaseFiles;

void noteDatabaseFile(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty()) return;
    const QMutexLocker lock(&g_databaseFilesLock);
    if (!g_databaseFiles.contains(file)) g_databaseFiles << file;
}
} // namespace

std::unique_ptr<Connection> Connection::open(const ConnectionSettings& s)
{
    // Before the library's first connection: no count of its memory kept. The count has one lock,
    // taken by every allocation of every connection, and two threads read at once (the case list's
    // reader beside the window), which slowed the reading of the whole list.
    static const bool uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    Q_UNUSED(uncounted);
    auto conn = std::make_unique<Connection>(s);
    const QString driver = s.engine == Engine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw DbError(QStringLiteral("The database driver %1 is not installed.").arg(driver));
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, conn->m_name);
    if (s.engine == Engine::SQLite) {
        db.setDatabaseName(s.sqlitePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(conn->m_lockWait));
    } else {
        // Empty values are not passed: the driver's service file, password file and defaults fill them.
        db.setHostName(s.host);
        if (s.port > 0) db.setPort(s.port);
        db.setDatabaseName(s.database);
        db.setUserName(s.user);
        db.setPassword(s.password);
        // HOST_NAME() reads the workstation's name back from the session's application name.
        QString host = QSysInfo::machineHostName();
        host.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")));
        const QStringList options = QStringList{QStringLiteral("connect_timeout=10"), QStringLiteral("application_name=") + host.left(60)} +
                                    driverOptions({{QStringLiteral("service"), s.service},
                                                   {QStringLiteral("sslmode"), s.sslmode},
                                                   {QStringLiteral("sslrootcert"), s.sslrootcert}});
        db.setConnectOptions(options.join(QLatin1Char(';')));
    }
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (!db.open()) throw DbError(QStringLiteral("Cannot connect to %1. %2").arg(s.describe(), connectFailure(db.lastError(), s)));
    conn->m_db = db;
    if (s.engine == Engine::SQLite) {
        refuseAnotherSqliteLibrary(db);
        noteDatabaseFile(s.sqlitePath);
    }
    conn->install();
    return conn;
}

bool Connection::isDatabaseFile(const QString& path)
{
    if (path.trimmed().isEmpty()) return false;
    const QFileInfo f(path);
    // a file not made yet is named by its folder's canonical path
    const QString folder = QFileInfo(f.absolutePath()).canonicalFilePath();
    const QString target = f.exists() ? f.canonicalFilePath() : (folder.isEmpty() ? f.absoluteFilePath() : folder + QLatin1Char('/') + f.fileName());
    const QMutexLocker lock(&g_databaseFilesLock);
    for (const QString& file : std::as_const(g_databaseFiles))
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            if (target == file + QLatin1String(suffix)) return true;
    return false;
}

QString Connection::linkedSqliteVersion()
{
    return g_linkedSqliteStandIn.isEmpty() ? QString::fromLatin1(sqlite3_libversion()) : g_linkedSqliteStandIn;
}

void Connection::standInLinkedSqliteVersion(const QString& version) { g_linkedSqliteStandIn = version; }

namespace {
// The day and the clock are the workstation's, as on SQLite: GETDATE() and the day's checks read the
// server's clock in the workstation's zone, whatever zone the server, the database or the program's
// role gives its sessions (a role left in another zone dated a morning's charges the day before).
void UseWorkstationTimeZone(Connection& c)
{
    const QString zone = QString::fromLatin1(QTimeZone::systemTimeZoneId());
    if (!zone.isEmpty()) {
        try {
            c.scalar(QStringLiteral("SELECT set_config('TimeZone', ?, false)"), {zone});
            return;
        } catch (const DbLinkLost&) {
            throw;
        } catch (const DbError&) {
            // a zone the server knows by no such name: the workstation's offset from UTC now
        }
    }
    const int offset = QDateTime::currentDateTime().offsetFromUtc();
    c.execute(QStringLiteral("SET TIME ZONE INTERVAL '%1%2:%3' HOUR TO MINUTE")
                .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                .arg(qAbs(offset) / 3600, 2, 10, QLatin1Char('0'))
                .arg(qAbs(offset) % 3600 / 60, 2, 10, QLatin1Char('0')));
}

} // namespace

void Connection::install()
{
    QSqlDatabase db = database();
    if (engine() == Engine::SQLite) {
        if (sqlite3* handle = sqliteHandle(db)) {
            sqlite3_create_function(handle, "host_name", 0, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &sqliteHostName, nullptr,
                                    nullptr);
            RegisterSqliteKeyText(handle);
            AvoidSqliteExpressionBloomFilter(handle);
        }
    }
    restoreSessionSettings();
}

void Connection::restoreSessionSettings()
{
    if (engine() == Engine::SQLite) {
        execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        // 64 MB of pages kept in memory: list searches touch thousands of scattered rows, which
        // the default 2 MB cache reads from the file again on every search.
        execute(QStringLiteral("PRAGMA cache_size = -65536"));
    } else {
        execute(QStringLiteral("SET client_min_messages = WARNING"));
        UseWorkstationTimeZone(*this);
    }
    // A save that meets another session's uncommitted row or held lock waits this long, not for
    // the statement time-out: then it fails and the user hears who holds what.
    setLockWait(m_lockWait);
    if (m_commandTimeout != 0) setCommandTimeout(m_commandTimeout);
    for (const QString& statement : m_sessionSettings) execute(statement);
}

void Connection::keepSessionSetting(const QString& statement)
{
    execute(statement);
    m_sessionSettings << statement;
}

void Connection::useWriteAheadLog()
{
    if (engine() != Engine::SQLite || m_settings.sqlitePath == QLatin1String(":memory:")) return;
    // A file another workstation holds at that moment keeps its mode: the program works in either.
    QSqlQuery q(database());
    q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
}

bool Connection::isOpen() const { return database().isOpen() || sessionLost(); }

bool Connection::isReadOnly()
{
    if (engine() == Engine::PostgreSQL)
        return scalar(QStringLiteral("SELECT current_setting('transaction_read_only')")).toString() == QLatin1String("on");
    // Reading the catalogue reads the file's header, which may mark the file read-only.
    scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    sqlite3* handle = sqliteHandle(database());
    return handle && sqlite3_db_readonly(handle, "main") == 1;
}

QSqlDatabase Connection::database() const { return m_db; }

QString Connection::connectionString() const
{
    const auto& s = m_settings;
    if (s.engine == Engine::SQLite) return QStringLiteral("Driver=SQLite;Data Source=%1").arg(s.sqlitePath);
    return QStringLiteral("Driver=PostgreSQL;Server=%1;Port=%2;Database=%3;User ID=%4")
        .arg(s.host).arg(s.port).arg(s.database, s.user);
}

namespace {
// The run's one check of each kind the tests set (none in the program's own run).
template <typename Check>
Check& runCheck()
{
    static Check check;
    return check;
}
Connection::KeyRuleCheck& keyRuleCheck() { return runCheck<Connection::KeyRuleCheck>(); }
Connection::WriteRuleCheck& writeRuleCheck() { return runCheck<Connection::WriteRuleCheck>(); }
} // namespace

void Connection::setKeyRuleCheck(KeyRuleCheck check) { keyRuleCheck() = std::move(check); }

void Connection::setWriteRuleCheck(WriteRuleCheck check) { writeRuleCheck() = std::move(check); }

// The source file of the statement being sent, for the write check; the one before it again after.
class Connection::Sending {
public:
    Sending(Connection& c, const std::source_location& from) : m_from(c.m_statementFrom), m_before(m_from) { m_from = from.file_name(); }
    ~Sending() { m_from = m_before; }
    Sending(const Sending&) = delete;
    Sending& operator=(const Sending&) = delete;

private:
    const char*& m_from;
    const char* m_before;
};

Connection::RoutineCall::RoutineCall(Connection& c, const std::source_location& from) : m_from(c.m_routineFrom), m_before(m_from)
{
    // a routine's statements are its caller's, however deep the routines call each other
    if (!m_before) m_from = from.file_name();
}

void Connection::checkWrites(const QString& sql)
{
    auto it = m_sharedWrites.constFind(sql);
    if (it == m_sharedWrites.constEnd()) {
        if (m_sharedWrites.size() > 2000) m_sharedWrites.clear();
        QStringList tables;
        for (const SqlText::Write& w : SqlText::writes(sql))
            if (SharedTables::isShared(w.table) && !tables.contains(w.table)) tables << w.table;
        it = m_sharedWrites.insert(sql, tables);
    }
    const char* from = m_routineFrom ? m_routineFrom : m_statementFrom;
    for (const QString& table : it.value()) writeRuleCheck()(sql, table, from ? from : "");
}

const QString& Connection::translated(const QString& houseSql)
{
    auto it = m_translations.constFind(houseSql);
    if (it != m_translations.constEnd()) return it.value();
    if (m_translations.size() > 2000) m_translations.clear();
    if (keyRuleCheck()) {
        const QStringList outside = KeySql::outsideTheRule(KeySql::keyed(houseSql));
        if (!outside.isEmpty()) keyRuleCheck()(houseSql, outside);
    }
    return *m_translations.insert(houseSql, translate(houseSql));
}

void Connection::observe(const QString& engineSql, const QVariantList& params)
{
    QVariantList bound;
    for (const QVariant& v : params) bound << (engine() == Engine::SQLite && isAmount(v) ? sqliteBindable(v) : bindable(v));
    m_observer(engineSql, bound);
}

PGconn* Connection::postgresHandle()
{
    PGconn* pg = m_db.isValid() ? ::postgresHandle(m_db) : nullptr;
    if (pg && m_depth == 0) readFarewell(pg);
    if (sessionLost()) {
        if (m_depth > 0) linkLost(QString(), QString()); // the transaction ended with the session
        pg = reconnect();
    }
    if (pg != m_pg) {
        // closed, or another connection: its statements are gone with it
        m_statements.clear();
        m_pgDropped.clear();
        m_pg = pg;
        if (m_helper) noteHelperSession(this, pg);
    }
    if (!pg) throw DbError(QStringLiteral("The connection to the database is closed."));
    return pg;
}

bool Connection::sessionLost() const
{
    if (engine() != Engine::PostgreSQL || !m_db.isValid()) return false;
    PGconn* pg = ::postgresHandle(m_db);
    return pg ? PQstatus(pg) != CONNECTION_OK : m_linkDown;
}

void Connection::dropSession()
{
    m_db.close(); // lets go of the ended session
    m_statements.clear(); // the server's prepared statements went with it
    m_pgDropped.clear();
    m_ahead.clear(); // and the reads sent ahead on it
    m_pg = nullptr;
    if (m_helper) noteHelperSession(this, nullptr);
}

PGconn* Connection::reconnect()
{
    dropSession();
    if (!m_db.open()) {
        const QString reason = connectFailure(m_db.lastError(), m_settings);
        const bool told = m_linkDown;
        m_linkDown = true;
        // "still" only after a try that failed: the loss itself may have come in a read whose
        // failure the window took as a list not read
        const bool again = m_reconnectFailed;
        m_reconnectFailed = true;
        const QString details = QStringLiteral("%1 cannot be reached: %2").arg(m_settings.describe(), reason);
        throw DbLinkLost((again ? QStringLiteral("The database server still cannot be reached.")
                               : QStringLiteral("The connection to the database server was lost, and it cannot be made again now."))
                             + (m_beginning ? QStringLiteral(" Nothing was saved.") : QString())
                             + QStringLiteral(" The program tries again at your next action.\n\n") + details,
                         told);
    }
    qWarning().noquote() << QStringLiteral("The connection to the database server was made again: %1").arg(m_settings.describe());
    m_linkDown = false;
    m_reconnectFailed = false;
    install();
    return ::postgresHandle(m_db);
}

void Connection::linkLost(const QString& serverText, const QString& sql)
{
    m_ahead.clear(); // their answers went with the session
    if (!serverText.isEmpty()) qWarning().noquote() << QStringLiteral("The database server ended the session: ") + serverText;
    const bool told = m_linkDown;
    m_linkDown = true;
    QString text = QStringLiteral("The connection to the database server was lost.");
    // the session took an open transaction with it; only a commit under way leaves it unknown, and
    // a save's mark lets the program look for it itself
    const bool committing = sql.trimmed().compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0;
    if (committing && !m_committing.isEmpty())
        throw DbLinkLost(QStringLiteral("The connection to the database server was lost while the save was being committed. Whether it "
                                        "was kept is not known yet: the program asks the database as soon as it can connect again, "
                                        "before anything else is saved."),
                         told);
    if (committing)
        text += QStringLiteral(" Whether the save was kept is not known: look before saving it again.");
    else if (m_depth > 0)
        text += QStringLiteral(" What was being saved was not saved.");
    throw DbLinkLost(text + QStringLiteral(" The program connects again at your next action."), told);
}

Connection::Prepared Connection::newPostgresStatement(const QString& sql, QByteArray& text)
{
    Prepared p;
    p.pgName = "cathlab_" + QByteArray::number(++m_pgSerial);
    text = Dialect::numberedParameters(translated(sql)).toUtf8();
    if (Dialect::planWithValues(sql)) p.pgText = text;
    return p;
}

Connection::Prepared& Connection::postgresStatement(PGconn* pg, const QString& sql)
{
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) return it.value();
    // statements let go of are freed when no transaction is open: a failure inside one would
    // end it, and a statement's freeing is no part of a transaction anyway
    if (!m_pgDropped.isEmpty() && PQtransactionStatus(pg) == PQTRANS_IDLE) {
        PQclear(answerOf(pg, PQsendQuery(pg, ("DEALLOCATE " + m_pgDropped.join("; DEALLOCATE ")).constData()), sql));
        m_pgDropped.clear();
    }
    if (m_statements.size() > 200) dropStatements();
    QByteArray text;
    Prepared p = newPostgresStatement(sql, text);
    PGresult* res = answerOf(pg, PQsendPrepare(pg, p.pgName.constData(), text.constData(), 0, nullptr), sql);
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    if (!ok) {
        const QString message = postgresError(pg, res, "Unable to prepare statement");
        const QString code = postgresCode(res);
        PQclear(res);
        if (PQstatus(pg) != CONNECTION_OK) linkLost(message, sql);
        // parsing it waits for its tables as running it does: a wait past the lock wait is told so
        if (waitedForAnother(engine(), code)) failStatement(message, code, sql);
        // the key function gone fails a statement when it is prepared: told in the same words as when it runs
        if (KeySql::foldMissing(code, message)) throwStatementError(engine(), message, code, m_depth > 0, SqlText::writes(sql).empty());
        throw DbError(message, code);
    }
    PQclear(res);
    res = answerOf(pg, PQsendDescribePrepared(pg, p.pgName.constData()), sql);
    if (PQresultStatus(res) == PGRES_COMMAND_OK) takeDescription(p.pgParamTypes, p.columns, res, sql);
    PQclear(res);
    return *m_statements.insert(sql, p);
}

// Sends the statement's values to the server as a kept statement (prepared on its first run), or its
// text as it is. True when it went out.
bool Connection::sendPostgres(PGconn* pg, const QString& sql, const QVariantList& params, Prepared*& kept)
{
    kept = nullptr;
    int sent = 0;
    if (params.isEmpty() && !Dialect::keptWithoutValues(sql)) {
        // nothing to bind and nothing worth keeping: run it as it is (SET, BEGIN and the like)
        sent = PQsendQuery(pg, translated(sql).toUtf8().constData());
    } else {
        Prepared& p = postgresStatement(pg, sql);
        kept = &p;
        sent = sendPrepared(pg, p, params);
    }
    return sent != 0;
}

int Connection::sendPrepared(PGconn* pg, const Prepared& p, const QVariantList& params)
{
    QVarLengthArray<QByteArray, 8> texts(params.size());
    QVarLengthArray<const char*, 8> values(params.size());
    for (int i = 0; i < params.size(); ++i) {
        const Oid type = i < p.pgParamTypes.size() ? p.pgParamTypes[i] : 0;
        values[i] = postgresText(bindable(params[i]), type, texts[i]) ? texts[i].constData() : nullptr;
    }
    if (p.pgText.isEmpty()) return PQsendQueryPrepared(pg, p.pgName.constData(), int(params.size()), values.constData(), nullptr, nullptr, 0);
    // planned with these values, its parameters typed as the prepared statement types them
    const bool typed = p.pgParamTypes.size() == params.size();
    return PQsendQueryParams(pg, p.pgText.constData(), int(params.size()), typed ? p.pgParamTypes.constData() : nullptr, values.constData(),
                             nullptr, nullptr, 0);
}

namespace {
// Rows of a long list come one at a time and go into the result as they come: it is never held
// twice, as the server's rows and as the result. A kept statement whose last reply was short takes
// its reply whole: one result instead of one a row. Asked before the statement's first result is read.
void readRowByRow(PGconn* pg, int lastRows)
{
    constexpr int kWholeReplyRows = 5000;
    if (!(lastRows > 0 && lastRows <= kWholeReplyRows)) PQsetSingleRowMode(pg);
}
} // namespace

// What every statement meets before it goes out: the guard, the write check, the session (made
// again when the server ended it while idle), the observer. Throws what refuses it.
PGconn* Connection::beforeSending(const QString& sql, const QVariantList& params)
{
    if (m_guard) m_guard(sql);
    if (m_roads == 0 && writeRuleCheck()) checkWrites(sql);
    PGconn* pg = postgresHandle();
    if (m_observer) observe(translated(sql), params);
    return pg;
}

void Connection::sendAhead(const QString& sql, const QVariantList& params, std::source_location from)
{
    if (engine() != Engine::PostgreSQL || m_depth > 0 || m_linkDown || !m_pg || sessionLost()) return;
    if (params.isEmpty() && !Dialect::keptWithoutValues(sql)) return;
    // Reads only: a write sent ahead and then let go would have been done all the same. A statement
    // not yet prepared is prepared in the pipeline, before it, unless a value's text follows the type
    // the server gives its parameter (an amount, a fraction): its query prepares it first.
    const auto anyType = [&params] { return std::all_of(params.cbegin(), params.cend(), textOfAnyType); };
    const auto kept = m_statements.find(sql);
    if (kept == m_statements.end()) {
        if (!anyType() || !SqlText::writes(sql).empty()) return;
    } else {
        if (kept->reads < 0) kept->reads = SqlText::writes(sql).empty() ? 1 : 0;
        if (kept->reads == 0) return;
    }
    PGconn* pg = nullptr;
    try {
        const Sending sending(*this, from);
        m_observingAhead = true;
        const auto observed = qScopeGuard([this] { m_observingAhead = false; });
        pg = beforeSending(sql, params);
    } catch (const std::exception&) {
        // refused before it went out: its query is refused so, in its turn
        m_ahead.append(Ahead{sql, params, nullptr, std::current_exception()});
        return;
    }
    // a session made again just now (the server ended the last one) keeps none of the statements
    // prepared on the last: prepared in the pipeline as above, else sent by its query as usual
    const bool preparing = !m_statements.contains(sql);
    if (preparing && !anyType()) return;
    // The reads go out in a pipeline, each followed by its own end (a failure of one leaves the
    // others), and come back in the order sent.
    if (pg != m_pg || (!aheadSent() && (PQtransactionStatus(pg) != PQTRANS_IDLE || !PQenterPipelineMode(pg)))) return;
    Ahead& ahead = m_ahead.emplace_back(Ahead{sql, params, pg, {}});
    bool sent = false;
    if (preparing) {
        // prepared, described and run in one trip: preparing it on its own would wait for its tables
        // here, in the caller's turn, where a table another session holds keeps the window from
        // painting (as on the first Refresh after the server ended the session)
        QByteArray text;
        ahead.preparing = newPostgresStatement(sql, text);
        ahead.preparing.reads = 1;
        const char* name = ahead.preparing.pgName.constData();
        sent = PQsendPrepare(pg, name, text.constData(), 0, nullptr) && PQsendDescribePrepared(pg, name) &&
               sendPrepared(pg, ahead.preparing, params);
    } else {
        Prepared* kept = nullptr;
        sent = sendPostgres(pg, sql, params, kept);
    }
    // not sent: the query sends it, and tells what failed; the answers sent before are let go
    if (!sent || !PQpipelineSync(pg)) dropAhead();
}

bool Connection::takePrepared(Ahead& ahead, bool wait)
{
    if (ahead.preparing.pgName.isEmpty()) return true;
    // without waiting, an answer is taken once it is in (a session gone answers at once)
    const auto answered = [&] { return wait || !PQconsumeInput(ahead.pg) || !PQisBusy(ahead.pg); };
    if (!ahead.prepareAnswered) {
        if (!answered()) return false;
        PGresult* res = PQgetResult(ahead.pg);
        if (PQresultStatus(res) != PGRES_COMMAND_OK) {
            ahead.prepareFailure = postgresError(ahead.pg, res, "Unable to prepare statement");
            ahead.prepareCode = postgresCode(res);
        }
        PQclear(res);
        ahead.prepareAnswered = true;
        // the end of the preparing's answer; a session gone gives none, nor any description
        if (!res) {
            ahead.preparing = {};
            return true;
        }
        PQclear(PQgetResult(ahead.pg));
    }
    if (!answered()) return false;
    const Prepared prepared = std::exchange(ahead.preparing, {});
    PGresult* res = PQgetResult(ahead.pg);
    if (ahead.prepareFailure.isEmpty()) {
        if (PQresultStatus(res) == PGRES_COMMAND_OK && !m_statements.contains(ahead.sql)) {
            Prepared& kept = *m_statements.insert(ahead.sql, prepared);
            takeDescription(kept.pgParamTypes, kept.columns, res, ahead.sql);
        } else {
            m_pgDropped << prepared.pgName; // kept meanwhile by a query of its own, or not described
        }
    }
    PQclear(res);
    if (res) PQclear(PQgetResult(ahead.pg)); // the end of the description's answer
    return true;
}

bool Connection::answerAheadIn(int milliseconds)
{
    if (m_ahead.isEmpty() || !m_ahead.first().pg) return true;
    PGconn* pg = m_ahead.first().pg;
    if (pg != (m_db.isValid() ? ::postgresHandle(m_db) : nullptr)) return true; // gone with its session: the query sends it again
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // a failure to read is the query's to tell
        if (!PQconsumeInput(pg)) return true;
        if (!PQisBusy(pg)) {
            // the preparing's answers come first; the read's own is waited for after them
            if (m_ahead.first().preparing.pgName.isEmpty()) return true;
            takePrepared(m_ahead.first(), false);
            continue;
        }
        const qint64 left = milliseconds - waited.elapsed();
        if (left <= 0) return false;
        pollfd socket{PQsocket(pg), POLLIN, 0};
        if (socket.fd < 0 || (::poll(&socket, 1, int(left)) < 0 && errno != EINTR)) return true;
    }
}

PGresult* Connection::answerOf(PGconn* pg, int sent, const QString& sql)
{
    if (!sent) return nullptr; // not sent: the caller reads the connection's failure
    QElapsedTimer since;
    since.start();
    // the last of the answers, as a statement run and waited for gives it
    PGresult* last = nullptr;
    for (;;) {
        awaitPostgresAnswer(pg, sql, since);
        PGresult* res = PQgetResult(pg);
        if (!res) return last;
        PQclear(last);
        last = res;
    }
}

void Connection::awaitPostgresAnswer(PGconn* pg, const QString& sql, const QElapsedTimer& sent)
{
    if (m_commandTimeout <= 0 || !PQisBusy(pg)) return; // no limit, or the answer is in
    // the server cancels the statement itself at its limit: a quarter more, at least 5 s, for that
    const qint64 limit = qint64(m_commandTimeout) * 1000 + qMax<qint64>(5000, qint64(m_commandTimeout) * 250);
    while (PQisBusy(pg)) {
        const qint64 left = limit - sent.elapsed();
        if (left <= 0) {
            const QString why = QStringLiteral("The database server gave no answer in %1 seconds; the program stopped waiting for it.")
                                    .arg(limit / 1000);
            qWarning().noquote() << why;
            dropSession(); // this side's end of the session: the next action connects again
            linkLost(why, sql);
        }
        pollfd socket{PQsocket(pg), POLLIN, 0};
        if (socket.fd < 0) return; // the failure is the answer's to tell
        if (::poll(&socket, 1, int(qMin<qint64>(left, 1000))) < 0 && errno != EINTR) return;
        if (!PQconsumeInput(pg)) return;
    }
}

bool Connection::aheadSent() const
{
    return std::any_of(m_ahead.cbegin(), m_ahead.cend(), [](const Ahead& a) { return a.pg != nullptr; });
}

void Connection::dropAhead(bool cancelled)
{
    QList<Ahead> ahead = std::exchange(m_ahead, {});
    const auto sent = std::find_if(ahead.cbegin(), ahead.cend(), [](const Ahead& a) { return a.pg != nullptr; });
    if (sent == ahead.cend()) return;
    PGconn* pg = sent->pg;
    if (pg != (m_db.isValid() ? ::postgresHandle(m_db) : nullptr)) return; // gone with its session
    for (Ahead& a : ahead) {
        if (!a.pg || PQstatus(pg) != CONNECTION_OK) continue;
        // the statement the server works on now (this one, or one after it: all are let go); a
        // session that is idle by then ignores it
        if (cancelled)
            if (PGcancel* cancel = PQgetCancel(pg)) {
                char error[256];
                PQcancel(cancel, error, int(sizeof error));
                PQfreeCancel(cancel);
            }
        takePrepared(a); // prepared all the same, it is kept
        while (PGresult* res = PQgetResult(pg)) PQclear(res); // the statement's answer
        PQclear(PQgetResult(pg));                             // its end
    }
    PQexitPipelineMode(pg);
}

int Connection::runPostgres(const QString& sql, const QVariantList& params, Recordset* result, bool retried)
{
    Prepared* kept = nullptr; // the statement kept prepared
    PGconn* pg = nullptr;
    // the read sent ahead first is this query's, with no other statement of this connection sent since
    const bool ahead = !m_ahead.isEmpty() && result && m_ahead.first().sql == sql && m_ahead.first().params == params;
    if (ahead && m_ahead.first().refused) std::rethrow_exception(m_ahead.takeFirst().refused);
    const bool takenAhead = ahead && m_ahead.first().pg == (m_db.isValid() ? ::postgresHandle(m_db) : nullptr);
    QString failure, failureCode;
    QElapsedTimer sent;
    sent.start();
    if (takenAhead) {
        Ahead taken = m_ahead.takeFirst();
        pg = taken.pg;
        if (!taken.preparing.pgName.isEmpty()) awaitPostgresAnswer(pg, sql, sent);
        takePrepared(taken);
        // not prepared: the read's answer tells only that the pipeline was let go
        failure = taken.prepareFailure;
        failureCode = taken.prepareCode;
        const auto it = m_statements.find(sql);
        kept = it != m_statements.end() ? &it.value() : nullptr;
    } else {
        if (!m_ahead.isEmpty()) dropAhead();
        pg = beforeSending(sql, params);
        if (!sendPostgres(pg, sql, params, kept)) {
            const QString failure = postgresError(pg, nullptr, "Unable to send query");
            if (PQstatus(pg) != CONNECTION_OK) linkLost(failure, sql);
            throw DbError(failure);
        }
    }
    if (result) readRowByRow(pg, kept ? kept->lastRows : 0);
    const QStringList* names = kept ? &kept->columns : nullptr;
    int changed = 0;
    bool filling = false, filled = false, resultChanged = false;
    std::optional<Recordset::Filler> fill;
    QStringList ownNames;
    QVarLengthArray<PgKind, 16> kinds;
    QVarLengthArray<QMetaType, 16> nulls;
    QVarLengthArray<char, 256> latin1;
    for (;;) {
        awaitPostgresAnswer(pg, sql, sent);
        PGresult* res = PQgetResult(pg);
        if (!res) break;
        const ExecStatusType status = PQresultStatus(res);
        if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
            if (result && !filled && !filling) {
                // the first set of rows is the result; the columns are read from its first row
                const int n = PQnfields(res);
                if (!names || names->size() != n) {
                    for (int i = 0; i < n; ++i) ownNames << QString::fromUtf8(PQfname(res, i));
                    ownNames = Dialect::writtenNames(sql, ownNames);
                    names = &ownNames;
                    // a statement prepared ahead of its first run learns them from its first rows
                    if (kept && kept->columns.isEmpty()) kept->columns = ownNames;
                }
                kinds.resize(n);
                nulls.resize(n);
                for (int i = 0; i < n; ++i) {
                    kinds[i] = postgresKind(PQftype(res, i));
                    nulls[i] = postgresMetaType(kinds[i]);
                }
                // a list read again is kept by column from its first row, not row by row and then moved
                fill.emplace(*result, *names, kept ? kept->lastRows : 0);
                filling = true;
            }
            if (filling) {
                const int n = int(kinds.size());
                for (int r = 0, rows = PQntuples(res); r < rows; ++r) {
                    for (int i = 0; i < n; ++i) {
                        if (PQgetisnull(res, r, i)) {
                            fill->null(i, nulls[i]);
                            continue;
                        }
                        const char* val = PQgetvalue(res, r, i);
                        const int length = PQgetlength(res, r, i);
                        // the commonest kinds go in without a variant made of each value
                        double x = 0;
                        switch (kinds[i]) {
                        case PgKind::Text:
                            if (isAscii(val, length)) fill->ascii(i, val, length);
                            else if (latin1OfUtf8(val, length, latin1)) fill->ascii(i, latin1.constData(), int(latin1.size()));
                            else fill->string(i, QString::fromUtf8(val, length));
                            break;
                        case PgKind::Int: fill->integer(i, std::atoi(val)); break;
                        case PgKind::Real:
                            if (postgresReal(val, length, x)) fill->real(i, x);
                            else fill->value(i, QVariant());
                            break;
                        default: fill->value(i, postgresValue(kinds[i], val, length)); break;
                        }
                    }
                    fill->endRow();
                }
                if (status == PGRES_TUPLES_OK) {
                    filling = false;
                    filled = true;
                }
            }
        } else if (status != PGRES_COMMAND_OK && failure.isEmpty()) {
            // the first failure is the statement's; the rest of the results are read and dropped
            failure = postgresError(pg, res, "Unable to create query");
            failureCode = postgresCode(res);
            // a kept statement whose result's columns changed with its tables ("cached plan must
            // not change result type")
            const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
            const char* where = PQresultErrorField(res, PG_DIAG_SOURCE_FUNCTION);
            resultChanged = kept && state && qstrcmp(state, "0A000") == 0 && (!where || qstrcmp(where, "RevalidateCachedQuery") == 0);
        }
        if (const char* count = PQcmdTuples(res); count && *count) changed = std::atoi(count);
        PQclear(res);
    }
    if (takenAhead) {
        PQclear(PQgetResult(pg)); // the end of the statement read ahead
        if (!aheadSent()) PQexitPipelineMode(pg);
    }
    if (!failure.isEmpty()) {
        // a failure at any row fails the statement: a result cut short is no result
        if (result) *result = Recordset();
        if (PQstatus(pg) != CONNECTION_OK) linkLost(failure, sql);
        if (kept && resultChanged) {
            // the tables changed under the kept statements: every one of them is parsed afresh, the
            // reads sent ahead on them let go first (the session is idle again, so this one runs now)
            qWarning().noquote() << failure;
            if (aheadSent()) dropAhead();
            dropStatements();
            // outside a transaction nothing was undone by the failure: parsed afresh, it runs now;
            // inside one the server ended the transaction, so the save as a whole must be made again
            if (PQtransactionStatus(pg) == PQTRANS_IDLE && !retried) return runPostgres(sql, params, result, true);
            if (m_depth > 0) throw DbTablesChanged();
        } else if (kept) {
            // a statement that failed may no longer fit the tables: parse it afresh next time
            m_pgDropped << m_statements.value(sql).pgName;
            m_statements.remove(sql);
        }
        // A read that waited past the lock wait: the reads sent ahead with it (the same load's) would
        // wait their turns too. They are let go at once, and who kept what is asked while still kept.
        if (aheadSent() && waitedForAnother(engine(), failureCode)) dropAhead(true);
        failStatement(failure, failureCode, sql);
    }
    if (result && !filled && !filling) *result = Recordset();
    if (result && kept) kept->lastRows = result->recordCount();
    return changed;
}

Connection::Prepared& Connection::sqliteStatement(const QString& sql)
{
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) return it.value();
    const QString& text = translated(sql);
    if (!m_lite) m_lite = sqliteHandle(m_db);
    if (!m_lite) throw DbError(QStringLiteral("The connection to the database is closed."));
    sqlite3_stmt* st = nullptr;
    const void* tail = nullptr;
    if (const int rc = sqlite3_prepare16_v3(m_lite, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_PREPARE_PERSISTENT, &st, &tail);
        rc != SQLITE_OK) {
        const QString message = sqliteError(m_lite, "Unable to execute statement");
        const QString code = sqliteCode(m_lite, rc);
        sqlite3_finalize(st);
        failStatement(message, code, sql); // a full disk or a wait past the busy time-out in words
    }
    std::shared_ptr<sqlite3_stmt> kept(st, &sqlite3_finalize);
    const QChar* rest = tail ? static_cast<const QChar*>(tail) : text.constData() + text.size();
    if (!QStringView(rest, text.constData() + text.size()).trimmed().isEmpty())
        throw DbError(sqliteError(m_lite, "Unable to execute multiple statements at a time"));
    if (!st) throw DbError(QStringLiteral("No query (Unable to fetch row)")); // nothing but blanks or comments
    if (m_statements.size() > 200) m_statements.clear();
    Prepared p;
    p.lite = std::move(kept);
    p.engineSql = text;
    return *m_statements.insert(sql, p);
}

int Connection::runSqlite(const QString& sql, const QVariantList& params, Recordset* result)
{
    if (!m_db.isOpen()) {
        dropStatements();
        throw DbError(QStringLiteral("The connection to the database is closed."));
    }
    if (m_guard) m_guard(sql);
    if (m_roads == 0 && writeRuleCheck()) checkWrites(sql);
    if (m_observer) observe(translated(sql), params);
    Prepared& p = sqliteStatement(sql);
    sqlite3_stmt* st = p.lite.get();
    if (sqlite3_bind_parameter_count(st) != params.size()) throw DbError(QStringLiteral("Parameter count mismatch"));
    // the values as bound and their texts in UTF-8 stay here until the statement has run
    QVarLengthArray<QVariant, 8> bound(params.size());
    qsizetype textRoom = 0;
    for (int i = 0; i < params.size(); ++i) {
        bound[i] = sqliteBindable(bindable(params[i]));
        if (bound[i].typeId() == QMetaType::QString) textRoom += static_cast<const QString*>(bound[i].constData())->size() * 3;
    }
    QVarLengthArray<char, 512> utf8;
    utf8.reserve(textRoom);
    for (int i = 0; i < params.size(); ++i) {
        if (bindSqlite(st, i + 1, bound[i], utf8) != SQLITE_OK) {
            const QString message = sqliteError(m_lite, "Unable to bind parameters");
            sqlite3_reset(st);
            throw DbError(message);
        }
    }
    int rc = sqlite3_step(st);
    const int n = sqlite3_column_count(st);
    // a statement the library parsed afresh (the tables changed) may name other columns
    const int reprepared = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (p.columns.size() != n || reprepared != p.reprepared) {
        p.reprepared = reprepared;
        p.columns.clear();
        p.columns.reserve(n);
        for (int i = 0; i < n; ++i) p.columns << QString::fromUtf8(sqlite3_column_name(st, i)).remove(QLatin1Char('"'));
    }
    if (result) {
        // a list read again is kept by column from its first row, not row by row and then moved
        Recordset::Filler fill(*result, p.columns, p.lastRows);
        const QVariant nullText = sqliteNull();
        QVarLengthArray<char, 256> latin1;
        while (rc == SQLITE_ROW) {
            // texts of ASCII, whole numbers and nulls go in as they are kept, not as variants first
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_TEXT: {
                    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                    const int length = sqlite3_column_bytes(st, i);
                    if (text && isAscii(text, length)) fill.ascii(i, text, length);
                    else if (text && latin1OfUtf8(text, length, latin1)) fill.ascii(i, latin1.constData(), int(latin1.size()));
                    else fill.value(i, sqliteValue(st, i));
                    break;
                }
                case SQLITE_INTEGER: fill.number(i, sqlite3_column_int64(st, i)); break;
                case SQLITE_FLOAT: fill.real(i, sqlite3_column_double(st, i)); break;
                case SQLITE_NULL: fill.value(i, nullText); break;
                default: fill.value(i, sqliteValue(st, i));
                }
            }
            fill.endRow();
            rc = sqlite3_step(st);
        }
        p.lastRows = result->recordCount();
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        // a failure at any row fails the statement: a result cut short is no result
        sqlite3_reset(st);
        const QString message = sqliteError(m_lite, "Unable to fetch row");
        // stopped by interrupt(): its rows are no longer wanted, and nothing was refused
        if (rc == SQLITE_INTERRUPT) throw DbError(QStringLiteral("The read was stopped."), sqliteCode(rc), message);
        m_statements.remove(sql); // it may no longer fit the tables: parse it afresh next time
        failStatement(message, sqliteCode(m_lite, rc), sql);
    }
    const int changed = sqlite3_changes(m_lite);
    sqlite3_reset(st);
    return changed;
}

void Connection::interrupt()
{
    if (m_lite) sqlite3_interrupt(m_lite);
}

void Connection::dropStatements()
{
    bool keptSqlite = false;
    for (const Prepared& p : std::as_const(m_statements)) {
        keptSqlite = keptSqlite || p.lite;
        if (!p.pgName.isEmpty()) m_pgDropped << p.pgName;
    }
    m_statements.clear();
    if (m_lite && !m_db.isOpen()) {
        // Closing the database while statements of ours were open made the driver let go of its
        // handle without closing it; with the statements gone it closes now.
        if (keptSqlite) sqlite3_close(m_lite);
        m_lite = nullptr;
    }
}

int Connection::execute(const QString& sql, const QVariantList& params, std::source_location from)
{
    const Sending sending(*this, from);
    if (engine() == Engine::SQLite) return qMax(0, runSqlite(sql, params, nullptr));
    return qMax(0, runPostgres(sql, params, nullptr));
}

Recordset Connection::query(const QString& sql, const QVariantList& params, std::source_location from)
{
    const Sending sending(*this, from);
    Recordset rs;
    if (engine() == Engine::SQLite) runSqlite(sql, params, &rs);
    else runPostgres(sql, params, &rs);
    return rs;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params, std::source_location from)
{
    Recordset rs = query(sql, params, from);
    if (rs.isEmpty() || rs.fieldCount() == 0) return {};
    return rs.value(0);
}

Recordset Connection::call(const QString& procedure, const QVariantList& args, std::source_location from)
{
    const RoutineCall routine(*this, from);
    return ProcedureRegistry::invoke(*this, procedure, ProcedureArgs{args, {}});
}

Recordset Connection::callNamed(const QString& procedure, const QVariantHash& namedArgs, std::source_location from)
{
    const RoutineCall routine(*this, from);
    return ProcedureRegistry::invoke(*this, procedure, ProcedureArgs{{}, namedArgs});
}

void Connection::beginReadView()
{
    if (m_depth != 0) throw DbError(QStringLiteral("A read view cannot be begun inside a transaction."));
    execute(engine() == Engine::SQLite ? QStringLiteral("BEGIN DEFERRED") : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ"));
    ++m_depth;
    m_readView = true;
}

void Connection::beginTrans()
{
    if (m_depth == 0) {
        // a save whose answer was lost is looked for before anything else can be saved
        if (m_lostSave) learnSaveOutcome();
        m_saving = false;
        m_saveWords.clear();
        try {
            m_beginning = true;
            const auto begun = qScopeGuard([this] { m_beginning = false; });
            execute(engine() == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        } catch (const DbWaitedTooLong& e) {
            // SQLite waits for the file at the beginning: what was to be saved was not
            throw waitedTooLong(e.code(), e.serverText(), Waiting::Saving);
        }
    } else {
        execute(QStringLiteral("SAVEPOINT sp%1").arg(m_depth));
    }
    ++m_depth;
}

namespace {
// What was written stands: a step taken after the commit that fails is its own failure, never the
// commit's, and the steps after it still run.
void runCommitted(const std::function<void()>& then)
{
    try {
        then();
    } catch (const std::exception& e) {
        qWarning("A step after a commit failed: %s", e.what());
    } catch (...) {
        qWarning("A step after a commit failed.");
    }
}
} // namespace

void Connection::commitTrans()
{
    if (m_depth <= 0) throw DbError(QStringLiteral("No transaction is active."));
    if (m_depth == 1) {
        if (m_saving && engine() == Engine::PostgreSQL) m_committing = markSave();
        const auto committed = qScopeGuard([this] { m_committing.clear(); });
        try {
            execute(QStringLiteral("COMMIT"));
        } catch (const DbLinkLost&) {
            // the session ended under the COMMIT: kept or not, the server alone knows; what was to
            // follow the commit waits for the answer
            if (!m_committing.isEmpty())
                m_lostSave = LostSave{m_committing, m_saveWords, std::exchange(m_afterCommit, {}), {}};
            m_afterRollback.clear();
            throw;
        }
        m_saving = false;
    } else {
        execute(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_depth - 1));
    }
    --m_depth;
    if (m_depth == 0) m_readView = false;
    if (m_depth > 0) {
        // what a savepoint committed now belongs to the level around it
        for (auto& pending : m_afterCommit) pending.depth = std::min(pending.depth, m_depth);
        return;
    }
    m_afterRollback.clear();
    const auto pending = std::exchange(m_afterCommit, {});
    for (const auto& p : pending) runCommitted(p.then);
}

void Connection::afterRollback(std::function<void()> then)
{
    if (m_depth > 0) m_afterRollback.append(std::move(then));
}

void Connection::afterCommit(std::function<void()> then)
{
    afterCommit(QString(), std::move(then));
}

void Connection::afterCommit(const QString& key, std::function<void()> then)
{
    if (m_depth == 0) return runCommitted(then);
    // Every waiting one was asked at this level or one around it, so it stands whenever this would.
    if (!key.isEmpty())
        for (const auto& pending : std::as_const(m_afterCommit))
            if (pending.key == key) return;
    m_afterCommit.append({m_depth, key, std::move(then)});
}

void Connection::rollbackTrans()
{
    if (m_depth <= 0) throw DbError(QStringLiteral("No transaction is active."));
    --m_depth;
    if (m_depth == 0) m_readView = m_saving = false;
    m_afterCommit.removeIf([this](const auto& pending) { return pending.depth > m_depth; });
    const auto afterwards = m_depth == 0 ? std::exchange(m_afterRollback, {}) : QList<std::function<void()>>();
    if (sessionLost()) return; // the server ended the session and its transaction with it
    // SQLite ends a transaction itself after some failures (a full disk, an I/O error)
    const bool ended = engine() == Engine::SQLite && m_lite && sqlite3_get_autocommit(m_lite);
    if (m_depth == 0) {
        if (!ended) execute(QStringLiteral("ROLLBACK"));
        for (const auto& then : afterwards) runCommitted(then);
    } else if (!ended) {
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(m_depth));
        execute(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_depth));
    }
}

const QString Connection::kNothingElseSaved =
    QStringLiteral(" Nothing else was saved: look at what the window shows now before saving again.");

void Connection::nameSave(const QString& words)
{
    if (m_depth > 0) m_saveWords = words;
}

void Connection::roadOpened(bool save)
{
    if (!save || m_depth == 0 || m_readView) return;
    // learnt at this transaction's beginning and not told yet: the user hears it before saving more
    if (!m_untoldOutcome.isEmpty())
        throw DbError(takeSaveOutcome() + kNothingElseSaved);
    m_saving = true;
}

QString Connection::markSave()
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // through the marks' own functions (the table is no workstation's to write): the mark stamped with
    // the server's time and this session's workstation; a lost answer is asked after within the run,
    // so a week's marks are more than enough (PostgreSQL only)
    try {
        scalar(QStringLiteral("SELECT cathlab.tbsaves_mark(?, ?, ?)"), {id, m_saveWords, m_savingUser});
        scalar(QStringLiteral("SELECT cathlab.tbsaves_prune()"));
    } catch (const DbLinkLost&) {
        throw;
    } catch (const DbError& e) {
        // the functions (or their table or schema) dropped, or taken from this user, by another program
        // since the sign-in checked them: the save is refused in words, not in the server's
        static const QStringList gone = {QStringLiteral("42883"), QStringLiteral("42501"), QStringLiteral("42P01"), QStringLiteral("3F000")};
        if (!gone.contains(e.code())) throw;
        throw DbError(QStringLiteral("Nothing was saved: the database lacks the functions by which each save here is marked as kept "
                                     "(cathlab.tbsaves_mark and cathlab.tbsaves_prune), or this database user may not run them. Sign in "
                                     "again to have them made again; if the sign-in says it may not, ask your IT department."),
                      e.code(), e.serverText());
    }
    return id;
}

void Connection::learnSaveOutcome()
{
    if (!m_lostSave || m_depth > 0) return;
    bool kept = false;
    try {
        kept = DbValue::toLong(scalar(QStringLiteral("SELECT CASE WHEN cathlab.tbsaves_kept(?) THEN 1 ELSE 0 END"), {m_lostSave->id})) > 0;
    } catch (const DbLinkLost& e) {
        qWarning().noquote() << QStringLiteral("Whether the last save was kept could not be asked: ") + e.description();
        throw SaveOutcomeUnknown(QStringLiteral("Whether the last save was kept is not known yet: the database server cannot be reached to ask it. "
                                                "Nothing was saved now; the program asks again at your next save."));
    }
    const LostSave lost = *std::exchange(m_lostSave, std::nullopt);
    m_untoldOutcome = !kept ? QStringLiteral("The last save was not kept: nothing of it was saved.")
                      : lost.words.isEmpty() ? QStringLiteral("The last save was kept.")
                                             : QStringLiteral("The last save was kept: %1.").arg(lost.words);
    if (kept)
        for (const AfterCommit& then : lost.afterCommit) runCommitted(then.then);
    for (const auto& then : lost.learnt) runCommitted([&] { then(kept); });
}

void Connection::whenSaveOutcomeLearnt(std::function<void(bool kept)> then)
{
    if (m_lostSave) m_lostSave->learnt.append(std::move(then));
}

QDateTime Connection::serverDateTime()
{
    const QVariant v = scalar(QStringLiteral("SELECT GETDATE() AS Tdate"));
    QDateTime dt = DbValue::toDateTime(v);
    if (!dt.isValid()) throw DbError(QStringLiteral("The server did not give its date and time."));
    dt.setTime(QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
    return dt;
}

void Connection::failStatement(const QString& serverText, const QString& code, const QString& sql)
{
    if (waitedForAnother(engine(), code)) {
        qWarning().noquote() << QStringLiteral("A statement waited too long for another session: ") + serverText;
        // a read outside a save (a read view's too) is told as a read: nothing was to be changed
        const Waiting what = m_depth > 0 && !m_readView ? Waiting::Saving
                             : SqlText::writes(sql).empty() ? Waiting::Reading
                                                            : Waiting::Changing;
        throw waitedTooLong(code, serverText, what);
    }
    throwStatementError(engine(), serverText, code, m_depth > 0, SqlText::writes(sql).empty());
}

DbWaitedTooLong Connection::waitedTooLong(const QString& code, const QString& serverText, Waiting what)
{
    QString words;
    if (const WaitWords& hook = waitWordsHook()) {
        try {
            words = hook(*this, what);
        } catch (const std::exception& e) {
            qWarning("Who kept the records could not be told: %s", e.what());
        }
    }
    if (words.isEmpty())
        words = QStringLiteral("Another program or workstation kept the records this needs in use for longer than this workstation "
                               "waits for them.") +
                (what == Waiting::Saving    ? QStringLiteral(" What was being saved was not saved.")
                 : what == Waiting::Reading ? QStringLiteral(" They could not be read.")
                                            : QStringLiteral(" The change was not made."));
    return DbWaitedTooLong(words, code, serverText, what == Waiting::Saving);
}

void Connection::setWaitWords(WaitWords words) { waitWordsHook() = std::move(words); }

void Connection::markHelperSession()
{
    m_helper = true;
    if (m_pg) noteHelperSession(this, m_pg);
}

QList<qint64> Connection::helperServerProcesses()
{
    const std::lock_guard lock(g_helpersMutex);
    return g_helpers.values();
}

qint64 Connection::serverProcess() const
{
    if (engine() != Engine::PostgreSQL || !m_db.isValid()) return 0;
    PGconn* pg = ::postgresHandle(m_db);
    return pg && PQstatus(pg) == CONNECTION_OK ? PQbackendPID(pg) : 0;
}

void Connection::setLockWait(int milliseconds)
{
    m_lockWait = qMax(0, milliseconds);
    execute(engine() == Engine::SQLite ? QStringLiteral("PRAGMA busy_timeout = %1").arg(m_lockWait)
                                       : QStringLiteral("SET lock_timeout = %1").arg(m_lockWait));
}

void Connection::setCommandTimeout(int seconds)
{
    m_commandTimeout = seconds;
    if (engine() == Engine::PostgreSQL)
        execute(QStringLiteral("SET statement_timeout = %1").arg(qMax(0, seconds) * 1000));
}

void Connection::executeScript(const QString& houseDdl)
{
    // "--" comment lines are dropped before the names are translated: a quote in a comment must
    // not be taken for the start of a text. Statements end with ";" at the end of a line.
    QStringList code;
    for (const QString& raw : houseDdl.split(QLatin1Char('\n')))
        if (!raw.trimmed().startsWith(QLatin1String("--"))) code << raw;
    QStringList statements;
    QString current;
    for (const QString& raw : Dialect::translateDdl(engine(), code.join(QLatin1Char('\n'))).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("--")) || line.isEmpty()) continue;
        current += raw + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            statements << current.trimmed().chopped(1);
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) statements << current.trimmed();
    // Only the schema's own statements (and its grants, given or taken back) come here: a row written this way would
    // skip the write check and the key rule that execute() holds it to. The whole script is refused before it starts.
    static const QRegularExpression schemaStatement(QStringLiteral(R"(^(CREATE|ALTER|DROP|GRANT|REVOKE)\b)"),
                                                    QRegularExpression::CaseInsensitiveOption);
    for (const QString& statement : std::as_const(statements))
        if (!schemaStatement.match(statement).hasMatch())
            throw DbError(QStringLiteral("A script of the schema runs only CREATE, ALTER, DROP, GRANT and REVOKE statements; nothing of it was run. "
                                         "Rows are written through execute():\n%1")
                              .arg(statement));
    dropStatements(); // the tables change under the prepared statements
    for (const QString& statement : std::as_const(statements)) {
        QSqlQuery q(database());
        if (!q.exec(statement)) {
            const QSqlError e = q.lastError();
            const QString native = e.nativeErrorCode();
            throw DbError(errorText(e) + QStringLiteral("\n") + statement,
                          engine() == Engine::SQLite && !native.isEmpty() ? sqliteCode(native.toInt()) : native);
        }
    }
}

namespace {
// The names go into a statement's text, so they must be names and nothing else.
bool isPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}
bool isTableName(const QString& table)
{
    static const QRegularExpression tableName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.\\.|\\.dbo\\.)[A-Za-z_][A-Za-z0-9_]*$"),
                                              QRegularExpression::CaseInsensitiveOption);
    return tableName.match(table).hasMatch();
}
} // namespace

qint64 takeNextNumber(Connection& conn, const QString& table, const QString& column, const QString& keyColumn,
                      const QVariant& keyValue, std::source_location from)
{
    if (!isTableName(table) || !isPlainName(column) || !isPlainName(keyColumn))
        throw DbError(QStringLiteral("The counter %1 of %2 keyed by %3 is not a valid name.").arg(column, table, keyColumn));
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1 WHERE %3 = ? RETURNING %2").arg(table, column, keyColumn);
    Recordset rs = conn.query(sql, {keyValue}, from);
    if (rs.isEmpty())
        throw DbError(QStringLiteral("The counter %1 of %2 has no row; ask the IT department to add it.").arg(column, table));
    return rs.toLong(column);
}

qint64 takeUnusedNumber(Connection& conn, const QString& table, const QString& column, const QString& keyColumn,
                        const QVariant& keyValue, const std::function<bool(qint64)>& used, std::source_location from)
{
    for (;;) {
        const qint64 n = takeNextNumber(conn, table, column, keyColumn, keyValue, from);
        if (!used(n)) return n;
    }
}

int holdRows(Connection& conn, const QString& table, const QStringList& keyColumns, const QVariantList& keyValues)
{
    const bool named = isTableName(table) && !keyColumns.isEmpty() && std::all_of(keyColumns.begin(), keyColumns.end(), isPlainName);
    if (!named || keyColumns.size() != keyValues.size())
        throw DbError(QStringLiteral("The rows of %1 keyed by %2 are not a valid name and values.").arg(table, keyColumns.join(QStringLiteral(", "))));
    QStringList conditions;
    for (const QString& column : keyColumns) conditions << column + QStringLiteral(" = ?");
    return conn.execute(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3").arg(table, keyColumns.first(), conditions.join(QStringLiteral(" AND "))),
                        keyValues);
}

OpenTransaction OpenTransaction::of(Connection& c, const char* caller)
{
    if (!c.inTransaction())
        throw DbError(QStringLiteral("%1 writes only inside a transaction: nothing was written.").arg(QLatin1String(caller)));
    return OpenTransaction(c);
}
