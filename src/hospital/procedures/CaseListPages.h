#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>


// The department's case list read a page at a time, in the order and with the rows of the whole
// list (CLINICAL_AREA..CL_LoadPatientList): by the patient's last, first and middle names, then
// the case number from the highest. A hospital's active cases run to the hundred thousand: read
// whole, the sort of them all keeps the first row back until the last is read. A page walks the
// master's name index from where the page before it ended, so that its cost is its own rows'.
// Cases whose patient has no name on file (no master row, or one without any of the three names)
// sort where the engine puts an absent name (first on SQLite, last on PostgreSQL); they are read
// last, in steps over the case numbers, as the name index cannot find them (a step finds none in
// nearly every hospital, and the named cases are not kept waiting for them).
namespace CaseListPages {
// Where the reading stands: the part of the list, and the sort key of the last row read in it.
struct Position {
    int part = 0;
    bool started = false;       // a row of the part was read
    QVariant lastName, firstName, middleName;
    QString caseNum;
    bool done = false;          // the list was read to its end
    // The last page read stands before every named row (SQLite's unnamed cases): its rows go after
    // the unnamed ones read before it, ahead of the rest.
    bool leads = false;
    int stepped = 0;            // the case numbers the last read stepped over (0: it read no step)
    // The rows the next page takes at least: one case held more rows than the last page took.
    int wider = 0;
    // A step over the unnamed cases is two reads, each a turn's: the lowest case number it reaches
    // is found first (null: it reaches the lowest case), then its cases are read.
    bool stepFound = false;
    QVariant stepLowest;
    int stepSpan = 0;
};
// The three search texts as the window's boxes hold them (PatientListFilter): an admission or
// hospital number reads its few rows whole, in one page.
struct Search {
    QString lastName, hospNum, idNum;
};
// The case numbers one step over the unnamed cases passes at most, in pages' worth (of every
// status: the step walks the numbers' own index, and few of them are unnamed).
constexpr int kUnnamedStepPages = 8;
// The whole list at once.
Recordset whole(Connection& c, const Search& search);
// The next rows after `at` (at most about `limit`; a step over the unnamed cases may give none),
// the eight columns of the whole list; `at` moved past them. A step over the unnamed cases passes
// `stepCases` case numbers (0: kUnnamedStepPages pages of `limit`).
Recordset next(Connection& c, const Search& search, Position& at, int limit, int stepCases = 0);
// PostgreSQL: the statement `next` sends first for the same position, limit and step sent now
// (Connection::sendAhead), so that the server reads the page (or a search's few rows, read whole)
// while the window paints. False where it gave the connection nothing to send.
bool sendAhead(Connection& c, const Search& search, const Position& at, int limit, int stepCases = 0);
// Whether `next` reads the search's few rows whole, in one read (a search by a number).
bool readsWhole(Engine engine, const Search& search);

// The next page read in a thread of its own, on a connection of its own to the same database,
// while the window paints and takes keys: a Refresh's first page, read on the window's connection,
// then waits for no page of the reading before it (a page still at the server, on PostgreSQL, is
// let go where it is), and SQLite's writer goes on meanwhile (the write-ahead log). Kept from one
// reading to the next, so that SQLite's pages stay in memory; PostgreSQL's session is ended after
// a while with nothing to read, so that a workstation keeps one session while it reads nothing.
class ReadAhead {
public:
    // None where the rows of `c` are its own: an in-memory database, a transaction open.
    static bool serves(const Connection& c);
    // For the connection `c` (a connection opened again, of another database, wants another reader).
    explicit ReadAhead(const Connection& c);
    ~ReadAhead(); // after the read under way (SQLite's interrupted), its rows let go
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;
    bool readsFor(const Connection& c) const;
    // The page `next` would read now, read in the thread (with the lock wait `c` has now).
    void send(const Connection& c, const Search& search, const Position& at, int limit, int stepCases);
    bool sent() const { return m_sent; }
    // Whether the page sent is read, waiting at most waitMs.
    bool answered(int waitMs);
    // The page sent, `at` moved past it; throws what its read threw. None where the reader's own
    // connection could not be opened (a server at its limit of sessions): the window reads on its own.
    std::optional<Recordset> take(Position& at);
    // The page sent is no longer wanted (a new reading): its rows, read or not, are let go.
    void letGo();
    // The reader's own session to the database of `settings`, as each reading opens it. On
    // PostgreSQL its pages start no parallel workers: workers started for a page of a few hundred
    // rows cost more than they saved, and took the CPUs the window's painting and the display were
    // waiting for (the window stood for more than a frame at each).
    static std::unique_ptr<Connection> openSession(const ConnectionSettings& settings);

private:
    void run();
    struct Job {
        Search search;
        Position at;
        int limit = 0, stepCases = 0, lockWait = 0;
        int serial = 0;
    };
    const ConnectionSettings m_settings;
    const QString m_connection;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Job> m_job; // sent, its read not yet begun
    int m_serial = 0;         // the last page sent: a read of one before it is let go
    bool m_sent = false;      // sent, not yet taken
    bool m_read = false;
    bool m_stop = false;
    bool m_unopened = false; // the reader's connection could not be opened for the page sent
    Connection* m_open = nullptr; // the reader's connection, once open
    int m_running = 0;            // the page being read now (0: none)
    Recordset m_page;
    Position m_after;
    std::exception_ptr m_failed;
    std::thread m_thread;
};
}
