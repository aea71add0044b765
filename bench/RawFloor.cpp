#include "RawFloor.h"

#include "platform/db/Dialect.h"

#include <libpq-fe.h>
#include <sqlite3.h>
// after sqlite3.h
#include "platform/db/SqliteKeyText.h"
#include <algorithm>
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

// One statement of a run, ready: the driver's kept statement and its values as the driver takes them.
struct ReadyStatement {
    sqlite3_stmt* lite = nullptr; // SQLite: kept by the floor
    PGconn* on = nullptr;         // PostgreSQL: the connection it is prepared on
    QByteArray pgName;            // PostgreSQL: the prepared statement's name; empty: sent as text
    QByteArray text;              // PostgreSQL: the text of a statement not prepared (BEGIN, ROLLBACK)
    bool ahead = false;           // PostgreSQL: goes out in a pipeline with the reads beside it
    struct Value {
        enum Kind { Null, Integer, Real, Text } kind = Null;
        qint64 integer = 0;
        double real = 0;
        QByteArray text; // UTF-8
    };
    std::vector<Value> values;
    std::vector<const char*> pgParams; // PostgreSQL: each value's text, or null
};

struct RawFloor::Run {
    std::vector<ReadyStatement> statements;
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

    sqlite3_stmt* sqliteStatement(const QString& sql)
    {
        sqlite3_stmt*& stmt = liteStatements[sql];
        if (!stmt) {
            const QByteArray text = sql.toUtf8();
            if (sqlite3_prepare_v2(lite, text.constData(), -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(lite));
        }
        return stmt;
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

    // Prepared once, as the data layer keeps its own: a statement with values, or a read without
    // them; the server types the parameters as it types the data layer's.
    void preparePostgres(ReadyStatement& r, const RawStatement& st, bool inTransaction)
    {
        if (st.values.isEmpty() && !Dialect::keptWithoutValues(st.sql)) {
            r.on = pg;
            r.text = st.sql.toUtf8();
            return;
        }
        const bool custom = !inTransaction && Dialect::planWithValues(st.sql);
        if (custom && !pgCustom) pgCustom = connect("-c plan_cache_mode=force_custom_plan");
        r.on = custom ? pgCustom : pg;
        QByteArray& name = (custom ? pgCustomStatements : pgStatements)[st.sql];
        if (name.isEmpty()) {
            name = "raw" + QByteArray::number(pgStatements.size() + pgCustomStatements.size());
            PGresult* prep = PQprepare(r.on, name.constData(), Dialect::numberedParameters(st.sql).toUtf8().constData(), 0, nullptr);
            const bool ok = PQresultStatus(prep) == PGRES_COMMAND_OK;
            PQclear(prep);
            if (!ok) throw std::runtime_error(PQerrorMessage(r.on));
        }
        r.pgName = name;
    }

    ReadyStatement ready(const RawStatement& st, bool inTransaction)
    {
        ReadyStatement r;
        for (const QVariant& v : st.values) {
            ReadyStatement::Value value;
            if (v.isNull()) value.kind = ReadyStatement::Value::Null;
            else if (engine == Engine::SQLite && (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)) {
                value.kind = ReadyStatement::Value::Integer;
                value.integer = v.toLongLong();
            } else if (engine == Engine::SQLite && v.typeId() == QMetaType::Double) {
                value.kind = ReadyStatement::Value::Real;
                value.real = v.toDouble();
            } else {
                // PostgreSQL takes every value as text, as the data layer sends it
                value.kind = ReadyStatement::Value::Text;
                value.text = v.toString().toUtf8();
            }
            r.values.push_back(std::move(value));
        }
        if (engine == Engine::SQLite) {
            r.lite = sqliteStatement(st.sql);
        } else {
            r.ahead = st.ahead;
            preparePostgres(r, st, inTransaction);
            for (const ReadyStatement::Value& v : r.values) r.pgParams.push_back(v.kind == ReadyStatement::Value::Null ? nullptr : v.text.constData());
        }
        return r;
    }

    long runSqlite(const ReadyStatement& r)
    {
        sqlite3_stmt* stmt = r.lite;
        sqlite3_reset(stmt);
        for (int i = 0; i < int(r.values.size()); ++i) {
            const ReadyStatement::Value& v = r.values[size_t(i)];
            switch (v.kind) {
            case ReadyStatement::Value::Null: sqlite3_bind_null(stmt, i + 1); break;
            case ReadyStatement::Value::Integer: sqlite3_bind_int64(stmt, i + 1, v.integer); break;
            case ReadyStatement::Value::Real: sqlite3_bind_double(stmt, i + 1, v.real); break;
            case ReadyStatement::Value::Text: sqlite3_bind_text(stmt, i + 1, v.text.constData(), int(v.text.size()), SQLITE_STATIC); break;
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

    long runPostgres(const ReadyStatement& r)
    {
        PGresult* res = r.pgName.isEmpty()
                            ? PQexec(r.on, r.text.constData())
                            : PQexecPrepared(r.on, r.pgName.constData(), int(r.pgParams.size()), r.pgParams.data(), nullptr, nullptr, 0);
        return readPostgres(r, res);
    }

    // Reads sent together, as the program sends its reads ahead: each in the pipeline of its
    // connection, followed by its own end, then every answer read back in the order sent.
    void runPipelined(const ReadyStatement* first, const ReadyStatement* last)
    {
        std::vector<PGconn*> entered;
        for (const ReadyStatement* r = first; r != last; ++r) {
            if (std::find(entered.begin(), entered.end(), r->on) == entered.end()) {
                if (!PQenterPipelineMode(r->on)) throw std::runtime_error(PQerrorMessage(r->on));
                entered.push_back(r->on);
            }
            const int sent = r->pgName.isEmpty()
                                 ? PQsendQueryParams(r->on, r->text.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0)
                                 : PQsendQueryPrepared(r->on, r->pgName.constData(), int(r->pgParams.size()), r->pgParams.data(), nullptr,
                                                       nullptr, 0);
            if (!sent || !PQpipelineSync(r->on)) throw std::runtime_error(PQerrorMessage(r->on));
        }
        for (const ReadyStatement* r = first; r != last; ++r) {
            readPostgres(*r, PQgetResult(r->on));
            while (PGresult* rest = PQgetResult(r->on)) PQclear(rest); // the statement's end of results
            PGresult* end = PQgetResult(r->on);                          // its pipeline's end
            const bool synced = PQresultStatus(end) == PGRES_PIPELINE_SYNC;
            PQclear(end);
            if (!synced) throw std::runtime_error("a read sent ahead came back out of order");
        }
        for (PGconn* c : entered)
            if (!PQexitPipelineMode(c)) throw std::runtime_error(PQerrorMessage(c));
    }

    long readPostgres(const ReadyStatement& r, PGresult* res)
    {
        const ExecStatusType status = PQresultStatus(res);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            const std::string message = res ? PQresultErrorMessage(res) : PQerrorMessage(r.on);
            PQclear(res);
            throw std::runtime_error(message);
        }
        // every value read where libpq keeps it
        const int rows = PQntuples(res), cols = PQnfields(res);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                if (!PQgetisnull(res, row, col)) sink.add(PQgetvalue(res, row, col), size_t(PQgetlength(res, row, col)));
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
        RegisterSqliteKeyText(d->lite); // the statements compare keys by it
        AvoidSqliteExpressionBloomFilter(d->lite);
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

std::shared_ptr<const RawFloor::Run> RawFloor::ready(const std::vector<RawStatement>& statements, bool inTransaction)
{
    auto run = std::make_shared<Run>();
    if (inTransaction) run->statements.push_back(d->ready({QStringLiteral("BEGIN"), {}}, true));
    for (const RawStatement& st : statements) run->statements.push_back(d->ready(st, inTransaction));
    if (inTransaction) run->statements.push_back(d->ready({QStringLiteral("ROLLBACK"), {}}, true));
    return run;
}

void RawFloor::replay(const Run& run)
{
    const ReadyStatement* const end = run.statements.data() + run.statements.size();
    for (const ReadyStatement* r = run.statements.data(); r != end;) {
        if (d->engine == Engine::SQLite) {
            d->runSqlite(*r++);
        } else if (r->ahead) {
            const ReadyStatement* last = r;
            while (last != end && last->ahead) ++last;
            d->runPipelined(r, last);
            r = last;
        } else {
            d->runPostgres(*r++);
        }
    }
}
