#pragma once
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QList>
#include <QHash>
#include <QByteArrayList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>
#include <QVariantList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <type_traits>
#include <utility>

class DbWaitedTooLong;
class QElapsedTimer;
struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

// Where the hospital's databases are: one SQLite file, or a PostgreSQL server with one schema per
// hospital database.
// PostgreSQL: an empty host, database or user (and a port of 0) is left to the driver, which takes
// it from the service (`service`, the driver's service file) or its own defaults; an empty password
// lets the driver read its password file. `sslmode` and `sslrootcert` go to the driver as they are.
struct ConnectionSettings {
    Engine engine = Engine::SQLite;
    QString sqlitePath;          // ":memory:" for a private in-memory database
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString database;
    QString user;
    QString password;
    QString service;
    QString sslmode;
    QString sslrootcert;

    // Where the database is, for messages, the log and the status bar: never the password.
    QString describe() const;
    // A PostgreSQL database of a server given as a libpq-style "host=... port=... user=..." text
    // (the test and benchmark runs name their server so).
    static ConnectionSettings postgres(const QString& serverText, const QString& database);
};

// The run's one database connection. Statements are house SQL (see Dialect); every value goes in
// as a bound parameter (positional "?"). Failures throw DbError with the server's description.
// PostgreSQL: a session that the server ended (a restart, an administrator) is found before the
// next statement outside a transaction and made again, so the action goes on; when the server
// cannot be reached, or the session ends under a statement, DbLinkLost says so. A statement is
// never sent again: inside a transaction the session took the transaction with it.
class Connection {
public:
    explicit Connection(const ConnectionSettings& settings);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the connection; throws DbError when the database cannot be reached, or when Qt's
    // SQLite driver runs another SQLite library than the program's (whose handle it works on).
    // Opening writes nothing to a SQLite file: the file may be another program's.
    static std::unique_ptr<Connection> open(const ConnectionSettings& settings);
    // A SQLite file known to be this program's keeps a write-ahead log from here on (the mode stays
    // with the file), so that several workstations read while one writes. Nothing on PostgreSQL.
    void useWriteAheadLog();
    // The SQLite library the program linked (sqlite3_libversion()). A test stands another version
    // in to see the refusal; an empty text puts the library's own back.
    static QString linkedSqliteVersion();
    // Whether the path names the file of a SQLite database this process opened, or one of its
    // journals ("-wal", "-shm", "-journal"): no output of the program may be written over one (a
    // report printed to the file destroyed the data the program went on saving into).
    static bool isDatabaseFile(const QString& path);
    static void standInLinkedSqliteVersion(const QString& version);

    Engine engine() const { return m_settings.engine; }
    const ConnectionSettings& settings() const { return m_settings; }
    // Open, or its link to the server lost and made again at the next statement.
    bool isOpen() const;
    // Whether the server lets this connection write nothing: a SQLite file opened read-only (its
    // permissions, an immutable file, a read-only mount, or a file SQLite itself marks read-only),
    // a PostgreSQL session or server in read-only mode.
    bool isReadOnly();
    // The text other in-house components are given to reach the same database.
    QString connectionString() const;

    // Runs a statement; returns the number of rows it changed. (`from`, left to its default, is
    // where the program sent it: the write check below names it.)
    int execute(const QString& sql, const QVariantList& params = {}, std::source_location from = std::source_location::current());
    // Runs a query and fetches every row.
    Recordset query(const QString& sql, const QVariantList& params = {}, std::source_location from = std::source_location::current());
    // The first column of the first row (null when no row).
    QVariant scalar(const QString& sql, const QVariantList& params = {}, std::source_location from = std::source_location::current());

    // Stored procedures of the hospital, by their cross-database name (see ProcedureRegistry).
    Recordset call(const QString& procedure, const QVariantList& args = {}, std::source_location from = std::source_location::current());
    Recordset callNamed(const QString& procedure, const QVariantHash& namedArgs,
                        std::source_location from = std::source_location::current());
    // Held while a routine the program calls by its C++ name runs (Routine.h): its statements are
    // told as sent from its caller, as a call by name tells them.
    class RoutineCall {
    public:
        RoutineCall(Connection& c, const std::source_location& from);
        ~RoutineCall() { m_from = m_before; }
        RoutineCall(const RoutineCall&) = delete;
        RoutineCall& operator=(const RoutineCall&) = delete;

    private:
        const char*& m_from;
        const char* m_before;
    };

    // Transactions nest through savepoints; a rollback of the outer level undoes everything.
    void beginTrans();
    // Outside a transaction: a transaction that only reads, every read of it seeing the database as
    // it stood at its first (PostgreSQL: repeatable read; SQLite: a deferred transaction over the
    // write-ahead log). It neither waits for a writer nor holds one up. Ended as any transaction.
    void beginReadView();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return m_depth > 0; }
    int transactionDepth() const { return m_depth; }
    // Runs `then` once what is written now is committed: at once outside a transaction, after the
    // outermost commit inside one; a rollback of the level it was asked at drops it. Notices that
    // other windows act on go through here, so nobody reloads what was never committed. A `then`
    // that throws after the commit is warned about and passed over: the commit stands and is
    // reported as made, and the others still run.
    void afterCommit(std::function<void()> then);
    // The same, once per key for what the transaction commits: a `then` under a key already
    // waiting is dropped, the waiting one standing for both (postings of one transaction that
    // change the same thing tell it once).
    void afterCommit(const QString& key, std::function<void()> then);
    // Runs `then` once the outermost transaction is rolled back (never after a commit, nor when the
    // session ended under it): what the transaction did that must stand whatever becomes of it (a
    // rule of the database made again inside a posting that is then refused) is done again there, in
    // a transaction of its own. A `then` that throws is warned about and passed over. Outside a
    // transaction: nothing.
    void afterRollback(std::function<void()> then);

    // A save is a transaction that wrote through a road that checks it (WriteRoad): on PostgreSQL it
    // writes a mark of its own (CATHLAB..tbSaves: an identity made here, its words, who, where, when)
    // just before its COMMIT, so that a commit whose answer is lost (the session ended under it) can
    // be looked for. Until its outcome is learnt no other save is made: the next transaction learns
    // it first, and the next save is refused in its words. (SQLite commits in the program: its answer
    // is never lost, and no mark is written.)
    // What the save open now does, in words that end "The last save was kept: ..." ("saved as slip
    // C1001Ã"), said when its answer is lost and it proves kept.
    void nameSave(const QString& words);
    // Said after the last save's outcome where a save was asked for and, for that, not made.
    static const QString kNothingElseSaved;
    // Who saves from this workstation (the signed-in user), written on each save's mark.
    void setSavingUser(const QString& userID) { m_savingUser = userID; }
    // A save's commit was sent and its answer lost: whether it was kept is not known yet.
    bool saveOutcomeUnknown() const { return m_lostSave.has_value(); }
    // Outside a transaction: asks the database whether the save whose answer was lost was kept, and
    // when it learns it, runs what was to follow that commit (when kept) and what waits for the
    // outcome (whenSaveOutcomeLearnt), and keeps the outcome in words for takeSaveOutcome. Throws
    // SaveOutcomeUnknown while the server cannot be reached. Nothing when no save's outcome waits.
    void learnSaveOutcome();
    // The outcome learnt and not yet told ("The last save was kept: saved as slip C1001Ã."), then
    // forgotten; empty when none waits to be told.
    QString takeSaveOutcome() { return std::exchange(m_untoldOutcome, {}); }
    bool saveOutcomeUntold() const { return !m_untoldOutcome.isEmpty(); }
    // Runs then(kept) once the outcome of the save whose answer was lost is learnt: the window that
    // made it reads its data again. Dropped when no save's outcome waits.
    void whenSaveOutcomeLearnt(std::function<void(bool kept)> then);

    // The database server's current date and time (whole seconds).
    QDateTime serverDateTime();

    // Seconds a statement may run before it is cancelled (0: no limit).
    void setCommandTimeout(int seconds);
    int commandTimeout() const { return m_commandTimeout; }
    // How long a statement waits for what another session holds (rows, a table; the SQLite file)
    // before it fails with DbWaitedTooLong, in milliseconds: 10 seconds unless set. PostgreSQL's lock
    // time-out, SQLite's busy time-out, kept for the session (made again with it).
    static constexpr int kDefaultLockWait = 10000;
    void setLockWait(int milliseconds);
    int lockWait() const { return m_lockWait; }
    // A setting of this connection's own (a SET), made now and again on every session it makes
    // after one the server ended, as the lock wait is.
    void keepSessionSetting(const QString& statement);
    // Sets again what the connection sets on a session (the lock wait, the command time-out, the
    // settings kept): on each session it makes, and after a RESET ALL, which takes a PostgreSQL
    // session back to the server's defaults.
    void restoreSessionSettings();
    // What a statement that waited past the lock wait was doing: a read (outside a save: its records
    // could not be read), a change made on its own, or a part of a save's transaction (or its beginning).
    enum class Waiting { Reading, Changing, Saving };
    // The words of a statement that waited past the lock wait (who kept what, and what was not done),
    // made by the layer that knows the hospital's tables when the failure is thrown; without it the
    // words say only that it waited.
    using WaitWords = std::function<QString(Connection& failed, Waiting what)>;
    static void setWaitWords(WaitWords words);
    // PostgreSQL: the server process of this session, from the driver without a statement (0 on
    // SQLite or without a session).
    qint64 serverProcess() const;
    // This program's own session beside the window's (the case list's reader): a wait's words
    // never name it as another session keeping the tables (it only reads, and blocks no one).
    void markHelperSession();
    // PostgreSQL: the server processes of this program's helper sessions open now.
    static QList<qint64> helperServerProcesses();
    // Kept for the callers that set it; every recordset here is client-side and fully fetched.
    int cursorLocation = 3;

    QString translate(const QString& houseSql) const { return Dialect::translate(engine(), houseSql); }
    QSqlDatabase database() const;

    // Sees every statement as the engine gets it (the dialect's text, the values as bound): the
    // benchmarks replay them through the raw driver to measure the floor of an action.
    using StatementObserver = std::function<void(const QString& engineSql, const QVariantList& boundValues)>;
    void setStatementObserver(StatementObserver observer) { m_observer = std::move(observer); }
    // While the observer sees a statement: whether it goes out ahead of its query, in the pipeline of
    // reads sent together (PostgreSQL), so that a floor sends the same reads together.
    bool observingAhead() const { return m_observingAhead; }
    // Sees every statement before it runs, in house SQL, and refuses it by throwing: a layer above
    // sets one for the span of a step that may run only some statements. Empty: none.
    using StatementGuard = std::function<void(const QString& houseSql)>;
    void setStatementGuard(StatementGuard guard) { m_guard = std::move(guard); }
    const StatementGuard& statementGuard() const { return m_guard; }
    // Told of every statement, once per connection, whose key columns the data layer could not
    // read by the key rule (KeySql::outsideTheRule), with how each is used: the tests set one for
    // the whole run, so a statement that escapes the rule fails the test that sent it. Empty: none.
    using KeyRuleCheck = std::function<void(const QString& houseSql, const QStringList& outside)>;
    static void setKeyRuleCheck(KeyRuleCheck check);
    // Told of every statement that writes a table of the shared records (SharedTables: rows added,
    // changed or deleted, however the statement's text was made) while no road that checks such a
    // write is open on the connection (WriteRoad), with the table and the source file that sent it:
    // the file of its call of execute, query or scalar (a stored routine's statements are its
    // outermost call's; a counter's, takeNextNumber's caller's). The tests set one for the whole
    // run, so that a write that skips its check fails the test that takes its road. Empty (the
    // program's own run): nothing is read.
    using WriteRuleCheck = std::function<void(const QString& houseSql, const QString& table, const char* sentFrom)>;
    static void setWriteRuleCheck(WriteRuleCheck check);

    // PostgreSQL, outside a transaction: sends a read now, so that the server works on it while the
    // program does other work; the query of the same statement and values that comes next takes its
    // answer. Several go in the order their queries will come. Any other statement first reads
    // their answers and lets them go, so nothing read ahead is taken after another statement of
    // this connection. Nothing is sent on SQLite, inside a transaction, for a statement that writes,
    // or for a statement not yet prepared that takes values: the query then sends it as usual. One
    // not yet prepared that takes none is prepared on the way, in the same trip.
    void sendAhead(const QString& sql, const QVariantList& params, std::source_location from = std::source_location::current());
    // Waits at most `milliseconds` for the answer of the first read sent ahead. True when its query
    // takes it without waiting for the server (its answer is in, or failed, or nothing was sent
    // ahead and the query sends it): a window reads it then, and paints meanwhile.
    bool answerAheadIn(int milliseconds = 0);
    // The reads sent ahead are no longer wanted (the window that sent them reads something else):
    // each is cancelled and its answer let go now, not before the next statement. (Only read, one
    // that waited for a table another session held kept the next search waiting out the lock wait.)
    void letAheadGo() { dropAhead(true); }

    // SQLite: the statement running now fails as interrupted; called from another thread while this
    // connection is kept open (a reader's page no longer wanted). Nothing on PostgreSQL.
    void interrupt();

    // Runs a script of statements separated by ";" at line ends (schema files).
    void executeScript(const QString& houseDdl);

private:
    friend class WriteRoad;
    struct Prepared;
    // Where the statements sent now come from: a stored routine's, its outermost call; else each
    // statement's own call.
    class Sending;
    // Tells the write check of the shared tables the statement writes.
    void checkWrites(const QString& sql);
    // PostgreSQL: runs the statement through the library on the driver's own connection, values
    // bound as text, a statement with values or a read without them prepared once and kept; every row read into result
    // (null: none wanted). Returns the rows it changed. retried: run again once after its tables
    // changed its result's columns.
    int runPostgres(const QString& sql, const QVariantList& params, Recordset* result, bool retried = false);
    // Waits for the statement's next answer while the server owes one: a server that stops answering
    // (its host gone, its process stopped) would hold the program for ever. Past the statement's own
    // limit (commandTimeout) and a margin, the session is given up as lost. No limit set: no wait.
    void awaitPostgresAnswer(pg_conn* pg, const QString& sql, const QElapsedTimer& sent);
    // A statement's answer as PQexec gives it (its last result; null when it was not sent, or the
    // session went), waited for as awaitPostgresAnswer says.
    pg_result* answerOf(pg_conn* pg, int sent, const QString& sql);
    Prepared& postgresStatement(pg_conn* pg, const QString& engineSql);
    pg_conn* beforeSending(const QString& sql, const QVariantList& params);
    bool sendPostgres(pg_conn* pg, const QString& sql, const QVariantList& params, Prepared*& kept);
    // Sends the run of a prepared statement with its values, written as its parameters' types (not
    // yet described: as any type takes them). Nonzero when it went out.
    int sendPrepared(pg_conn* pg, const Prepared& p, const QVariantList& params);
    // Reads the answers of the reads sent ahead and lets them go. cancelled: each is cancelled
    // first (after a read of the same load that waited past the lock wait, so that none of the others
    // waits it out again; or let go by the window that sent them).
    void dropAhead(bool cancelled = false);
    // A read sent ahead is waiting for its query (one refused before it went out is not).
    bool aheadSent() const;
    // The driver's connection, checked open; kept statements of an earlier connection are dropped.
    // Outside a transaction a session the server ended is made again first.
    pg_conn* postgresHandle();
    // PostgreSQL: the server ended the session, or it could not be made again.
    bool sessionLost() const;
    // Opens the session again with the same settings (throws DbLinkLost when it cannot).
    // Lets go of the session and all that went with it (kept statements, reads sent ahead).
    void dropSession();
    pg_conn* reconnect();
    // Throws the failure of the statement sql, worded for the user where the user can act on it.
    [[noreturn]] void failStatement(const QString& serverText, const QString& code, const QString& sql);
    // Another session kept what a statement needs past the lock wait.
    DbWaitedTooLong waitedTooLong(const QString& code, const QString& serverText, Waiting what);
    // A road that checks its writes opened (WriteRoad): a save's, or the demo hospital's (no save).
    void roadOpened(bool save);
    // Writes the open save's mark and lets go of marks older than a week; answers its identity.
    QString markSave();
    // Throws DbLinkLost for a session ended under a statement; serverText goes to the log only.
    [[noreturn]] void linkLost(const QString& serverText, const QString& sql);
    // SQLite: runs the statement straight through the library on the driver's own handle, each
    // value read into the result as it comes. result: where every row goes (null: the first step
    // only, as for a statement that returns nothing); returns the rows it changed.
    int runSqlite(const QString& sql, const QVariantList& params, Recordset* result);
    Prepared& sqliteStatement(const QString& sql);
    // Finalizes the kept statements (before the connection closes, or when the tables change).
    void dropStatements();
    void install();
    const QString& translated(const QString& houseSql);
    void observe(const QString& engineSql, const QVariantList& params);

    // Translations and prepared statements are kept per statement text: the same look-up runs
    // many times, and neither the dialect's rewriting nor the server's parse need repeating.
    QHash<QString, QString> m_translations;
    QSqlDatabase m_db;
    struct Prepared {
        QByteArray pgName;                  // PostgreSQL: the server's name of the prepared statement
        QByteArray pgText;                  // PostgreSQL, when planned with its values on every run: its text

        QVector<unsigned> pgParamTypes;     // PostgreSQL: the type the server gave each parameter
        std::shared_ptr<sqlite3_stmt> lite; // SQLite, on m_lite
        QString engineSql;                  // SQLite: the text as the engine gets it
        QStringList columns;                // the result's column names, read at the first run
        int reprepared = 0;                 // SQLite: how often the library had parsed it afresh when they were read
        int lastRows = 0;                   // the rows its last run gave: the next result expects as many
        int reads = -1;                     // PostgreSQL: 1 when it writes nothing, 0 when it writes; -1: not yet read
    };
    // By the house text, which spares the translation's look-up on every run.
    QHash<QString, Prepared> m_statements;
    sqlite3* m_lite = nullptr; // the SQLite driver's own handle
    pg_conn* m_pg = nullptr;   // the PostgreSQL driver's own connection, when statements were kept on it
    int m_pgSerial = 0;        // names the next prepared statement
    QByteArrayList m_pgDropped; // kept statements let go of, freed on the server outside a transaction
    struct Ahead {
        QString sql;
        QVariantList params;
        pg_conn* pg;                 // the session it went out on; null: it was refused before
        std::exception_ptr refused; // what refused it, which its query throws
        Prepared preparing;         // prepared and described before it, in the pipeline (no name: kept before)
        bool prepareAnswered = false; // the preparing's answer taken; its description's is next
        QString prepareFailure, prepareCode; // what refused its preparing, once its answer is taken
    };
    // A statement to prepare on the server: its name, and its text as the server takes it.
    Prepared newPostgresStatement(const QString& sql, QByteArray& text);
    // Takes the answers of the preparing and the description sent ahead of the read (waiting for them,
    // else only those already in; true once both are taken): the statement is kept from now on,
    // with its values' types and its columns, or what refused it stays with the read.
    bool takePrepared(Ahead& ahead, bool wait = true);
    QList<Ahead> m_ahead; // reads sent ahead (sendAhead) whose answers nothing took yet, in the order sent

    ConnectionSettings m_settings;
    QString m_name;
    int m_depth = 0;
    bool m_readView = false; // the open transaction is a read view (beginReadView)
    struct AfterCommit {
        int depth; // the level it was asked at
        QString key; // empty: none
        std::function<void()> then;
    };
    QList<AfterCommit> m_afterCommit;
    QList<std::function<void()>> m_afterRollback;
    bool m_saving = false;     // the open transaction wrote through a save's road
    QString m_saveWords;       // what it saves, in words (nameSave)
    QString m_committing;      // the identity of the save whose COMMIT is under way
    QString m_savingUser;
    struct LostSave {
        QString id;
        QString words;
        QList<AfterCommit> afterCommit; // what was to follow the commit
        QList<std::function<void(bool kept)>> learnt;
    };
    std::optional<LostSave> m_lostSave; // a save whose commit's answer was lost
    QString m_untoldOutcome;
    int m_commandTimeout = 0;
    int m_lockWait = kDefaultLockWait;
    QStringList m_sessionSettings; // keepSessionSetting's
    bool m_linkDown = false; // a lost link was told and is not made again yet
    bool m_helper = false;   // markHelperSession
    bool m_reconnectFailed = false; // the last try to make it again failed: said as "still cannot be reached"
    bool m_beginning = false; // a save's transaction is being begun: a link not made again leaves it unsaved
    StatementObserver m_observer;
    bool m_observingAhead = false;
    StatementGuard m_guard;
    int m_roads = 0;                       // WriteRoads open now
    const char* m_statementFrom = nullptr; // the source file of the statement running now
    const char* m_routineFrom = nullptr;   // the source file of the outermost stored routine's call running now
    QHash<QString, QStringList> m_sharedWrites; // per statement text: the shared tables it writes
};

// A span of a connection's statements that write the shared records on a road that checks them.
// Only these open one: a checked save's write (shared/CheckedSave.h, CheckedWrite: the basis found
// as read inside the transaction), a posting call (hospital/PostingChanges.h, PostingCall: inside
// the posting's transaction, which checks what it rests on under its held rows) and the demo
// hospital's sections (hospital/DemoData.cpp, written before any workstation works on them). The
// write check (Connection::setWriteRuleCheck) is told of a shared table's write made while none is
// open.
class WriteRoad {
public:
    ~WriteRoad() { --m_conn.m_roads; }
    WriteRoad(const WriteRoad&) = delete;
    WriteRoad& operator=(const WriteRoad&) = delete;

private:
    friend class CheckedWrite;
    friend class PostingCall;
    friend class DemoSections;
    // save: the writes are a save's (posting calls, checked saves), whose commit is marked so that
    // a lost answer can be looked for; the demo hospital's are none. Opening a save's road while the
    // outcome of an earlier save is learnt but not yet told refuses it in those words.
    explicit WriteRoad(Connection& c, bool save = true) : m_conn(c)
    {
        m_conn.roadOpened(save);
        ++m_conn.m_roads;
    }
    Connection& m_conn;
};

// Proof that a transaction is open on a connection, and the connection it is open on. Only an open
// transaction hands one out: a TransactionGuard (which converts to it), or the connection's own
// check for code that a stored routine's stand-in runs inside its caller's transaction. What must
// write inside a transaction (the posting calls) takes one, so such a call made with a bare
// connection does not compile.
class OpenTransaction {
public:
    // The transaction open on the connection now; a DbError naming the caller when none is.
    static OpenTransaction of(Connection& c, const char* caller);
    Connection& connection() const { return m_conn; }

private:
    friend class TransactionGuard;
    explicit OpenTransaction(Connection& c) : m_conn(c) {}
    Connection& m_conn;
};

// Rolls back unless committed: a save that leaves its scope by an exception leaves nothing behind.
class TransactionGuard {
public:
    explicit TransactionGuard(Connection& c) : m_conn(c), m_open(c) { m_conn.beginTrans(); }
    ~TransactionGuard()
    {
        if (!m_done) {
            try {
                m_conn.rollbackTrans();
            } catch (const std::exception& e) {
                qWarning("Rolling back a save failed: %s", e.what());
            }
        }
    }
    void commit() { m_conn.commitTrans(); m_done = true; }
    void rollback() { m_done = true; m_conn.rollbackTrans(); }
    // The open transaction, for the calls that write only inside one.
    operator const OpenTransaction&() const { return m_open; }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

private:
    Connection& m_conn;
    OpenTransaction m_open;
    bool m_done = false;
};

// Runs `write` in a transaction of its own, handed the open transaction (what the posting calls
// take), and commits once it returns; one that throws leaves nothing. Answers what `write` answers.
template <typename Write>
auto InTransaction(Connection& c, Write&& write)
{
    TransactionGuard tx(c);
    const OpenTransaction& open = tx;
    if constexpr (std::is_void_v<std::invoke_result_t<Write, const OpenTransaction&>>) {
        write(open);
        tx.commit();
    } else {
        auto answer = write(open);
        tx.commit();
        return answer;
    }
}

// Takes the next number of a counter row atomically: "UPDATE table SET column = column + 1 WHERE
// keyColumn = ? RETURNING column", the key bound. Call it inside the save's transaction. A missing
// counter row is an error; so is a table or column that is no plain name. (`from`: where the
// program took it, for the write check.)
qint64 takeNextNumber(Connection& conn, const QString& table, const QString& column, const QString& keyColumn,
                      const QVariant& keyValue, std::source_location from = std::source_location::current());

// takeNextNumber again and again until `used` does not know the number: a counter set back, or
// numbers stored before the counter was, never give a stored number twice. Each number passed over
// stays taken, so the counter ends past it.
qint64 takeUnusedNumber(Connection& conn, const QString& table, const QString& column, const QString& keyColumn,
                        const QVariant& keyValue, const std::function<bool(qint64)>& used,
                        std::source_location from = std::source_location::current());

// Takes the write lock of the rows whose key columns hold the values ("UPDATE table SET first =
// first WHERE first = ? AND second = ? ..."), inside the caller's transaction and before the check
// those rows guard: another workstation doing the same waits there until this one commits, then
// reads what it left, so a check and the write it allows are one step. (SQLite's write transaction
// already runs such saves one after the other.) Returns the rows held; rows not on file hold
// nothing. Names that are no plain names are an error, as for takeNextNumber.
int holdRows(Connection& conn, const QString& table, const QStringList& keyColumns, const QVariantList& keyValues);
