#include "RawFloor.h"

#include "platform/db/Dialect.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>
#include <string>

namespace {
QByteArray conninfo(const ConnectionSettings& s)
{
    auto quoted = [](const QString& v) { return QStringLiteral("'%1'").arg(QString(v).replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"))); };
    QString text = QStringLiteral("host=%1 port=%2 dbname=%3").arg(quoted(s.host)).arg(s.port).arg(quoted(s.database));
    if (!s.user.isEmpty()) text += QStringLiteral(" user=") + quoted(s.user);
    if (!s.password.isEmpty()) text += QStringLiteral(" password=") + quoted(s.password);
    return text.toUtf8();
}
}

// Where every value read goes: each value is read where the driver keeps it (no copy), and the
// sink keeps the reading from being left out.
struct ValueSink {
    quint64 sum = 0;
    void add(const void* p, size_t n)
    {
        if (n) sum += size_t(*static_cast<const unsigned char*>(p)) + n;
    }
};

struct RawFloor::Impl {
    Engine engine = Engine::SQLite;
    sqlite3* lite = nullptr;
    PGconn* pg = nullptr;
    // a statement compared with a bound pattern is planned with its values on every run, as the
    // data layer plans it: prepared once on a connection of its own that plans every run anew
    PGconn* pgCustom = nullptr;
    QByteArray pgInfo;
    QHash<QString, sqlite3_stmt*> liteStatements;
    QHash<QString, QByteArray> pgStatements, pgCustomStatements; // statement text -> prepared name
    ValueSink sink;

    long runSqlite(const RawStatement& st)
    {
        sqlite3_stmt*& stmt = liteStatements[st.sql];
        if (!stmt) {
            const QByteArray text = st.sql.toUtf8();
            if (sqlite3_prepare_v2(lite, text.constData(), -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(lite));
        }
        sqlite3_reset(stmt);
        for (int i = 0; i < st.values.size(); ++i) {
            const QVariant& v = st.values[i];
            if (v.isNull()) sqlite3_bind_null(stmt, i + 1);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
            else if (v.typeId() == QMetaType::Double) sqlite3_bind_double(stmt, i + 1, v.toDouble());
            else {
                const QByteArray b = v.toString().toUtf8();
                sqlite3_bind_text(stmt, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
        }
        long rows = 0;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            ++rows;
            // each value by its stored type, where SQLite keeps it
            for (int col = 0, n = sqlite3_column_count(stmt); col < n; ++col) {
                switch (sqlite3_column_type(stmt, col)) {
                case SQLITE_INTEGER: sink.sum += quint64(sqlite3_column_int64(stmt, col)); break;
                case SQLITE_FLOAT: sink.sum += quint64(sqlite3_column_double(stmt, col)); break;
                case SQLITE_TEXT: sink.add(sqlite3_column_text(stmt, col), size_t(sqlite3_column_bytes(stmt, col))); break;
                case SQLITE_BLOB: sink.add(sqlite3_column_blob(stmt, col), size_t(sqlite3_column_bytes(stmt, col))); break;
                default: break;
                }
            }
        }
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(lite));
        return rows;
    }

    PGconn* connect(const char* options)
    {
        QByteArray info = pgInfo;
        if (options) info += QByteArray(" options='") + options + '\'';
        PGconn* c = PQconnectdb(info.constData());
        if (PQstatus(c) != CONNECTION_OK) {
            const std::string message = PQerrorMessage(c);
            PQfinish(c);
            throw std::runtime_error(message);
        }
        return c;
    }

    long runPostgres(const RawStatement& st, bool inTransaction)
    {
        std::vector<QByteArray> texts(size_t(st.values.size()));
        std::vector<const char*> params(size_t(st.values.size()), nullptr);
        for (int i = 0; i < st.values.size(); ++i) {
            if (st.values[i].isNull()) continue;
            texts[size_t(i)] = st.values[i].toString().toUtf8();
            params[size_t(i)] = texts[size_t(i)].constData();
        }
        PGresult* res = nullptr;
        if (st.values.isEmpty()) {
            res = PQexec(pg, st.sql.toUtf8().constData());
        } else {
            // prepared once: the server types the parameters as it types the data layer's
            const bool custom = !inTransaction && Dialect::planWithValues(st.sql);
            if (custom && !pgCustom) pgCustom = connect("-c plan_cache_mode=force_custom_plan");
            PGconn* on = custom ? pgCustom : pg;
            QByteArray& name = (custom ? pgCustomStatements : pgStatements)[st.sql];
            if (name.isEmpty()) {
                name = "raw" + QByteArray::number(pgStatements.size() + pgCustomStatements.size());
                PGresult* prep = PQprepare(on, name.constData(), Dialect::numberedParameters(st.sql).toUtf8().constData(), 0, nullptr);
                const bool ok = PQresultStatus(prep) == PGRES_COMMAND_OK;
                PQclear(prep);
                if (!ok) throw std::runtime_error(PQerrorMessage(on));
            }
            res = PQexecPrepared(on, name.constData(), int(params.size()), params.data(), nullptr, nullptr, 0);
        }
        const ExecStatusType status = PQresultStatus(res);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            const std::string message = PQresultErrorMessage(res);
            PQclear(res);
            throw std::runtime_error(message);
        }
        // every value read where libpq keeps it
        const int rows = PQntuples(res), cols = PQnfields(res);
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < cols; ++col)
                if (!PQgetisnull(res, r, col)) sink.add(PQgetvalue(res, r, col), size_t(PQgetlength(res, r, col)));
        PQclear(res);
        return rows;
    }
};

RawFloor::RawFloor(const ConnectionSettings& settings) : d(std::make_unique<Impl>())
{
    d->engine = settings.engine;
    if (d->engine == Engine::SQLite) {
        // opened as the data layer opens its own: one thread, the same page cache (64 MB), so
        // that only the layer differs between the two
        if (sqlite3_open_v2(settings.sqlitePath.toUtf8().constData(), &d->lite, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the benchmark's SQLite file");
        sqlite3_busy_timeout(d->lite, 10000);
        sqlite3_exec(d->lite, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    } else {
        d->pgInfo = conninfo(settings);
        d->pg = d->connect(nullptr);
    }
}

RawFloor::~RawFloor()
{
    for (sqlite3_stmt* st : std::as_const(d->liteStatements)) sqlite3_finalize(st);
    if (d->lite) sqlite3_close(d->lite);
    if (d->pg) PQfinish(d->pg);
    if (d->pgCustom) PQfinish(d->pgCustom);
}

long RawFloor::run(const RawStatement& st, bool inTransaction)
{
    return d->engine == Engine::SQLite ? d->runSqlite(st) : d->runPostgres(st, inTransaction);
}

void RawFloor::replay(const std::vector<RawStatement>& statements, bool inTransaction)
{
    if (inTransaction) run({QStringLiteral("BEGIN"), {}}, true);
    for (const RawStatement& st : statements) run(st, inTransaction);
    if (inTransaction) run({QStringLiteral("ROLLBACK"), {}}, true);
}
