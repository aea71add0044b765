#include "hospital/procedures/CaseListPages.h"

#include "hospital/procedures/ListDateText.h"
#include "hospital/procedures/PatientListFilter.h"
#include "platform/db/Connection.h"
#include "platform/db/KeySql.h"
#include "platform/db/OneRowRead.h"

#include <iterator>
#include <type_traits>

namespace CaseListPages {
namespace {

// The list's columns by name, as every read gives them (a read that gives no rows of its own, their
// names alone).
const char* const kListNames[] = {"HospNum", "IDNum", "PatientName", "AdmDate", "DcrDate", "BillingDate", "CashBasis", "CashBasisText"};
constexpr int kListColumns = int(std::size(kListNames));
QStringList listNames()
{
    QStringList names;
    for (const char* name : kListNames) names << QLatin1String(name);
    return names;
}
// Columns as the station's patient list gives them. The discharge date is the department's
// discharge when there is one, else the stay's. A case on cash basis: an in-patient whose
// Cathlab flag is off, an out-patient of an OPD cash registration.
QString columns(Engine engine)
{
    const auto stored = [engine](const char* column) { return ListDateText::storedSql(engine, QString::fromLatin1(column)); };
    const QString values[] = {
        QStringLiteral("C.HospNum"), QStringLiteral("C.IDNum"),
        QStringLiteral("COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '')"),
        stored("COALESCE(P.AdmDate, O.AdmDate)"), stored("COALESCE(C.DateDischarged, P.DcrDate, O.DcrDate)"),
        stored("COALESCE(P.BillingDate, O.BillingDate)"),
        QStringLiteral("CASE WHEN P2.IDNum IS NOT NULL AND COALESCE(P2.OkeyCL, 0) = 0 THEN 1 "
                       "     WHEN O.IDNum IS NOT NULL AND COALESCE(O.OPDClass, '') = 'A' THEN 1 ELSE 0 END"),
        QStringLiteral("CASE WHEN P2.IDNum IS NOT NULL AND COALESCE(P2.OkeyCL, 0) = 0 THEN 'CASH BASIS: CATHLAB,' "
                       "     WHEN O.IDNum IS NOT NULL AND COALESCE(O.OPDClass, '') = 'A' THEN 'OPD CASH REGISTRATION,' ELSE '' END")};
    static_assert(std::extent_v<decltype(values)> == kListColumns);
    QString sql = QStringLiteral("SELECT ");
    for (int i = 0; i < kListColumns; ++i)
        sql += (i > 0 ? QStringLiteral(", ") : QString()) + values[i] + QStringLiteral(" AS ") + QLatin1String(kListNames[i]);
    return sql + QLatin1Char(' ');
}
// A page's rows by the case (SortCase, after the list's columns and the names), its dates read as
// shown: a stay another program stored twice under the case's number gives the case once, its name
// marked, never twice, and a date the two stay rows give differently shows both, marked.
constexpr int kSortCaseColumn = kListColumns + 3;
Recordset eachCaseOnce(Recordset page)
{
    return OneRowRead::oneRowPerLine(ListDateText::withDateColumns(std::move(page), {3, 4, 5}), kSortCaseColumn, {2, 3, 4, 5}, true);
}
const QString kStays = QStringLiteral("LEFT JOIN PATIENT_DATA..tbPatient P ON P.IDNum = C.IDNum "
                                      "LEFT JOIN PATIENT_DATA..TBOUTPATIENT O ON O.IDNum = C.IDNum "
                                      "LEFT JOIN PATIENT_DATA..tbPatient2 P2 ON P2.IDNum = C.IDNum ");
const QString kOrder = QStringLiteral(" ORDER BY M.LastName, M.FirstName, M.MiddleName, C.CathLabNum DESC");
// The sort key of each row, after the list's columns: where the next page starts.
const QString kSortKey = QStringLiteral(", M.LastName AS SortLast, M.FirstName AS SortFirst, M.MiddleName AS SortMiddle, "
                                        "C.CathLabNum AS SortCase ");
const QString kUnnamed = QStringLiteral("(M.LastName IS NULL AND M.FirstName IS NULL AND M.MiddleName IS NULL)");

// Revoked cases are never listed; without a search text only the active ones.
QString condition(Engine engine, const PatientListFilter& f)
{
    return QStringLiteral("C.RecordStatus <> 'R' AND ") +
           f.condition(engine, QStringLiteral("C.IDNum"), QStringLiteral("C.HospNum"), QStringLiteral("M.LastName"),
                       QStringLiteral("C.RecordStatus = 'X'"));
}

QString wholeStatement(Engine engine, const PatientListFilter& f)
{
    QString sql = columns(engine) + kSortKey;
    if (f.kind == PatientListFilter::ByLastName)
        sql += QStringLiteral("FROM PATIENT_DATA..tbMaster M JOIN CLINICAL_AREA..TBCLPATIENT C ON C.HospNum = M.HospNum ");
    else
        sql += QStringLiteral("FROM CLINICAL_AREA..TBCLPATIENT C LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = C.HospNum ");
    return sql + kStays + QStringLiteral("WHERE ") + condition(engine, f) + kOrder;
}

// The parts of the list in the order they are read: absent names sort first on SQLite (its unnamed
// cases lead the list, Position::leads) and last on PostgreSQL, which keeps an absent last name
// after every other one (and so in a part of its own, as the name index's range cannot reach it).
enum Part { Whole, Unnamed, Named, NamedWithLast, NamedWithoutLast };
QVector<Part> parts(Engine engine, const PatientListFilter& f)
{
    if (f.kind == PatientListFilter::ByAdmission || f.kind == PatientListFilter::ByHospital) return {Whole};
    // a last name searched for is never absent, and the master is joined, not looked for
    if (f.kind == PatientListFilter::ByLastName) return {engine == Engine::PostgreSQL ? NamedWithLast : Named};
    if (engine == Engine::PostgreSQL) return {NamedWithLast, NamedWithoutLast, Unnamed};
    return {Named, Unnamed};
}

// A name after the last one read, and the same name, as the engine sorts an absent one.
QString after(Engine engine, const QString& column, const QVariant& last, QVariantList& params)
{
    const bool pg = engine == Engine::PostgreSQL;
    if (last.isNull()) return pg ? QStringLiteral("1 = 0") : column + QStringLiteral(" IS NOT NULL");
    params << last;
    return pg ? QStringLiteral("(%1 > ? OR %1 IS NULL)").arg(column) : column + QStringLiteral(" > ?");
}
QString same(const QString& column, const QVariant& last, QVariantList& params)
{
    if (last.isNull()) return column + QStringLiteral(" IS NULL");
    params << last;
    return column + QStringLiteral(" = ?");
}
// After the last row read among those of its last name: a later first name, middle name, or case
// number (compared as stored, as the list sorts it). `mastersOnly`: the same names or later ones, a
// condition of the master's alone, which the name index's entries are passed over by before their
// cases are looked up (a hospital's last names are few, each shared by thousands of patients).
QString afterInLastName(Engine engine, const Position& at, QVariantList& params, bool mastersOnly = false)
{
    const QString first = QStringLiteral("M.FirstName"), middle = QStringLiteral("M.MiddleName");
    QString sql = QStringLiteral("(") + after(engine, first, at.firstName, params) + QStringLiteral(" OR (");
    sql += same(first, at.firstName, params) + QStringLiteral(" AND (");
    sql += after(engine, middle, at.middleName, params) + QStringLiteral(" OR ");
    if (mastersOnly) return sql + same(middle, at.middleName, params) + QStringLiteral(")))");
    sql += QStringLiteral("(") + same(middle, at.middleName, params) + QStringLiteral(" AND ") +
           KeySql::exact(QStringLiteral("C.CathLabNum")) + QStringLiteral(" < ?))))");
    params << at.caseNum;
    return sql;
}
// The rows of the part that walks the master's name index, after `at` (`lastName`: the column
// the position compares).
QString namedCondition(Engine engine, Part part, const Position& at, QVariantList& params, const QString& lastName)
{
    if (part == NamedWithoutLast) {
        QString sql = QStringLiteral("M.LastName IS NULL AND NOT ") + kUnnamed;
        if (!at.started) return sql;
        sql += QStringLiteral(" AND ") + afterInLastName(engine, at, params, true);
        return sql + QStringLiteral(" AND ") + afterInLastName(engine, at, params);
    }
    if (!at.started) return part == NamedWithLast ? QStringLiteral("M.LastName IS NOT NULL") : QStringLiteral("NOT ") + kUnnamed;
    if (at.lastName.isNull()) { // SQLite: the absent last names come first
        QString sql = QStringLiteral("NOT ") + kUnnamed + QStringLiteral(" AND ((M.LastName IS NULL AND ");
        return sql + afterInLastName(engine, at, params) + QStringLiteral(") OR M.LastName IS NOT NULL)");
    }
    // the range lets the name index start where the page before ended
    params << at.lastName << at.lastName;
    QString sql = QStringLiteral("%1 >= ? AND (%1 > ? OR ").arg(lastName) + afterInLastName(engine, at, params, true);
    params << at.lastName;
    return sql + QStringLiteral(") AND (%1 > ? OR ").arg(lastName) + afterInLastName(engine, at, params) + QStringLiteral(")");
}

// The rows a page of a part that walks the name index takes.
int pageRows(const Position& at, int limit) { return qMax(qMax(limit, 1), at.wider); }
// The next page of a part that walks the master's name index: its statement, its values added to params.
// One row more than the page takes is read: where it comes, the page's last case may hold more rows
// than the page reached (a stay another program stored twice), and is read whole by the next page.
QString namedPage(Engine engine, const PatientListFilter& f, Part part, const Position& at, int limit, QVariantList& params)
{
    // Walked from the master's name index (CROSS JOIN keeps SQLite from starting at the cases and
    // sorting them all); the cases of each patient found by their own index.
    QString sql = columns(engine) + kSortKey +
                  QStringLiteral("FROM PATIENT_DATA..tbMaster M CROSS JOIN CLINICAL_AREA..TBCLPATIENT C ") + kStays +
                  QStringLiteral("WHERE C.HospNum = M.HospNum AND ") + condition(engine, f) + QStringLiteral(" AND ");
    // A search by last name on SQLite walks the index from each spelling of the name found
    // (PatientListFilter): the position, compared as "+M.LastName", offers SQLite no range of the
    // index to walk instead, which would run past every later name to the end of the index.
    const bool spellings = f.kind == PatientListFilter::ByLastName && engine == Engine::SQLite;
    sql += namedCondition(engine, part, at, params, spellings ? QStringLiteral("+M.LastName") : QStringLiteral("M.LastName")) + kOrder;
    const int rows = pageRows(at, limit) + 1;
    // A part's first page (a Refresh's takes no other value) has its row count written as a number:
    // PostgreSQL planned a kept statement whose only value is its LIMIT afresh at every run (its plan
    // for any value costs the limit as unknown), 2 ms of the first rows' wait at a million
    // admissions. Later pages, sized by what reads took, keep one statement whatever their size. A
    // size not read before goes ahead prepared on the way: its preparing never waits in the click.
    if (!at.started) return sql + QStringLiteral(" LIMIT ") + QString::number(rows);
    params << rows;
    return sql + QStringLiteral(" LIMIT ?");
}

// The case numbers one step over the unnamed cases passes.
int stepSpan(int limit, int stepCases) { return stepCases > 0 ? stepCases : qMax(limit, 1) * kUnnamedStepPages; }
// The lowest case number of the next step over the unnamed cases.
QString stepStatement(const Position& at, int span, QVariantList& params)
{
    QString step = QStringLiteral("SELECT CathLabNum FROM CLINICAL_AREA..TBCLPATIENT ");
    if (at.started) {
        step += QStringLiteral("WHERE ") + KeySql::exact(QStringLiteral("CathLabNum")) + QStringLiteral(" < ? ");
        params << at.caseNum;
    }
    params << span - 1;
    return step + QStringLiteral("ORDER BY CathLabNum DESC LIMIT 1 OFFSET ?");
}
// The unnamed cases of the step whose lowest case number was found.
QString unnamedStatement(Engine engine, const PatientListFilter& f, const Position& at, QVariantList& params)
{
    QString sql = columns(engine) + kSortKey +
                  QStringLiteral("FROM CLINICAL_AREA..TBCLPATIENT C LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = C.HospNum ") +
                  kStays + QStringLiteral("WHERE ") + condition(engine, f) + QStringLiteral(" AND (M.HospNum IS NULL OR ") + kUnnamed +
                  QStringLiteral(")");
    if (at.started) {
        sql += QStringLiteral(" AND ") + KeySql::exact(QStringLiteral("C.CathLabNum")) + QStringLiteral(" < ?");
        params << at.caseNum;
    }
    if (!at.stepLowest.isNull()) {
        sql += QStringLiteral(" AND ") + KeySql::exact(QStringLiteral("C.CathLabNum")) + QStringLiteral(" >= ?");
        params << at.stepLowest;
    }
    return sql + QStringLiteral(" ORDER BY C.CathLabNum DESC");
}

// The page's first `rows` rows (-1: all), their sort key columns moved into `at`, and the list's
// columns alone given back.
Recordset listColumns(const Recordset& rs, Position& at, int rows = -1)
{
    const int n = rows < 0 ? rs.recordCount() : qMin(rows, rs.recordCount());
    if (n > 0) {
        at.started = true;
        at.lastName = rs.valueAt(n - 1, kListColumns);
        at.firstName = rs.valueAt(n - 1, kListColumns + 1);
        at.middleName = rs.valueAt(n - 1, kListColumns + 2);
        at.caseNum = DbValue::text(rs.valueAt(n - 1, kListColumns + 3));
    }
    QVector<QVector<QVariant>> out(n);
    for (int r = 0; r < n; ++r) {
        out[r].resize(kListColumns);
        for (int c = 0; c < kListColumns; ++c) out[r][c] = rs.valueAt(r, c);
    }
    return Recordset(rs.fieldNames().mid(0, kListColumns), std::move(out));
}

void nextPart(Position& at, qsizetype parts)
{
    at = Position{.part = at.part + 1, .done = at.part + 1 >= parts, .leads = at.leads};
}

// The statement of the next read of a part other than Whole, with its values: a page of the named
// cases; over the unnamed ones, the lowest case number of the next step, else the step's cases.
// The read sent ahead and the read that takes its answer are made by it alike.
struct Read {
    QString sql;
    QVariantList params;
};
Read nextRead(Engine engine, const PatientListFilter& f, Part part, const Position& at, int limit, int stepCases)
{
    Read read{{}, f.params};
    if (part != Unnamed) {
        read.sql = namedPage(engine, f, part, at, limit, read.params);
    } else if (at.stepFound) {
        read.sql = unnamedStatement(engine, f, at, read.params);
    } else {
        read.params.clear();
        read.sql = stepStatement(at, stepSpan(limit, stepCases), read.params);
    }
    return read;
}

} // namespace

Recordset whole(Connection& c, const Search& search)
{
    const PatientListFilter f = PatientListFilter::from(search.lastName, search.hospNum, search.idNum);
    Position ignored;
    return listColumns(eachCaseOnce(c.query(wholeStatement(c.engine(), f), f.params)), ignored);
}

bool sendAhead(Connection& c, const Search& search, const Position& at, int limit, int stepCases)
{
    if (at.done || c.engine() != Engine::PostgreSQL) return false;
    const PatientListFilter f = PatientListFilter::from(search.lastName, search.hospNum, search.idNum);
    const Part part = parts(c.engine(), f).value(at.part, Whole);
    // a search's few rows too: read on the spot, a table another session held kept the window from
    // painting through the lock wait
    const Read read = part == Whole ? Read{wholeStatement(c.engine(), f), f.params} : nextRead(c.engine(), f, part, at, limit, stepCases);
    c.sendAhead(read.sql, read.params);
    return true;
}

bool readsWhole(Engine engine, const Search& search)
{
    return parts(engine, PatientListFilter::from(search.lastName, search.hospNum, search.idNum)) == QVector<Part>{Whole};
}

Recordset next(Connection& c, const Search& search, Position& at, int limit, int stepCases)
{
    at.stepped = 0;
    if (at.done) return {};
    const Engine engine = c.engine();
    const PatientListFilter f = PatientListFilter::from(search.lastName, search.hospNum, search.idNum);
    const QVector<Part> order = parts(engine, f);
    const Part part = order.value(at.part, Whole);
    at.leads = part == Unnamed && engine == Engine::SQLite;
    Recordset page;
    if (part == Whole) {
        page = whole(c, search);
        nextPart(at, order.size());
        return page;
    }
    const Read read = nextRead(engine, f, part, at, limit, stepCases);
    if (part == Unnamed) {
        if (!at.stepFound) {
            // one step down the case numbers: the lowest of the step found first, by their own index
            at.stepLowest = c.scalar(read.sql, read.params);
            at.stepFound = true;
            at.stepSpan = stepSpan(limit, stepCases);
            at.stepped = at.stepSpan;
            return Recordset(listNames(), {});
        }
        page = eachCaseOnce(c.query(read.sql, read.params));
        const int span = at.stepSpan;
        if (at.stepLowest.isNull()) {
            nextPart(at, order.size());
        } else {
            at.started = true;
            at.caseNum = DbValue::text(at.stepLowest);
            at.stepFound = false;
            at.stepLowest = {};
        }
        at.stepped = span;
        Position ignored;
        return listColumns(page, ignored);
    }
    // A page's limit counts the joined rows, and the next page starts after the page's last case:
    // a page that reads past its limit keeps its last case (its rows made one) back for the next.
    // One case alone holding more rows than the page takes gives no row: the next page has room.
    const int rows = pageRows(at, limit);
    page = c.query(read.sql, read.params);
    const bool last = page.recordCount() <= rows;
    page = eachCaseOnce(std::move(page));
    if (last) {
        Recordset shown = listColumns(page, at);
        nextPart(at, order.size());
        return shown;
    }
    if (page.recordCount() == 1) {
        at.wider = rows * 2;
        return listColumns(page, at, 0);
    }
    at.wider = 0;
    return listColumns(page, at, page.recordCount() - 1);
}

bool ReadAhead::serves(const Connection& c)
{
    return !c.inTransaction() && (c.engine() == Engine::PostgreSQL ||
                                  (!c.settings().sqlitePath.isEmpty() && c.settings().sqlitePath != QLatin1String(":memory:")));
}

ReadAhead::ReadAhead(const Connection& c) : m_settings(c.settings()), m_connection(c.database().connectionName())
{
    m_thread = std::thread([this] { run(); });
}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        // the window closing waits for no page
        if (m_running != 0 && m_open) m_open->interrupt();
    }
    m_changed.notify_all();
    m_thread.join();
}

bool ReadAhead::readsFor(const Connection& c) const { return c.database().connectionName() == m_connection; }

void ReadAhead::send(const Connection& c, const Search& search, const Position& at, int limit, int stepCases)
{
    {
        const std::lock_guard lock(m_mutex);
        m_job = Job{search, at, limit, stepCases, c.lockWait(), ++m_serial};
        m_sent = true;
        m_read = m_unopened = false;
        m_page = Recordset();
        m_failed = nullptr;
    }
    m_changed.notify_all();
}

bool ReadAhead::answered(int waitMs)
{
    std::unique_lock lock(m_mutex);
    return !m_sent || m_changed.wait_for(lock, std::chrono::milliseconds(qMax(0, waitMs)), [this] { return m_read; });
}

std::optional<Recordset> ReadAhead::take(Position& at)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_read || !m_sent; });
    if (!std::exchange(m_sent, false) || std::exchange(m_unopened, false)) return std::nullopt;
    m_read = false;
    if (const std::exception_ptr failed = std::exchange(m_failed, nullptr)) std::rethrow_exception(failed);
    at = m_after;
    return std::exchange(m_page, Recordset());
}

void ReadAhead::letGo()
{
    const std::lock_guard lock(m_mutex);
    m_job.reset();
    // a read under way stops (it would slow the window's own read that comes next)
    if (m_running == m_serial && m_open) m_open->interrupt();
    ++m_serial;
    m_sent = m_read = m_unopened = false;
    m_page = Recordset();
    m_failed = nullptr;
}

std::unique_ptr<Connection> ReadAhead::openSession(const ConnectionSettings& settings)
{
    std::unique_ptr<Connection> c = Connection::open(settings);
    c->markHelperSession();
    if (c->engine() == Engine::PostgreSQL) c->keepSessionSetting(QStringLiteral("SET max_parallel_workers_per_gather = 0"));
    return c;
}

void ReadAhead::run()
{
    // a server's session with nothing to read is ended after this
    constexpr auto kIdleSession = std::chrono::seconds(30);
    std::unique_ptr<Connection> reader;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            const bool woken = m_changed.wait_for(lock, kIdleSession, [this] { return m_stop || m_job; });
            if (m_stop) break;
            if (!woken) {
                if (reader && reader->engine() == Engine::PostgreSQL) {
                    m_open = nullptr;
                    lock.unlock();
                    reader.reset();
                }
                continue;
            }
            job = *std::exchange(m_job, std::nullopt);
            m_running = job.serial;
        }
        Recordset page;
        std::exception_ptr failed;
        bool unopened = false;
        try {
            if (!reader) {
                try {
                    reader = openSession(m_settings);
                    const std::lock_guard lock(m_mutex);
                    m_open = reader.get();
                } catch (const DbError&) {
                    unopened = true;
                }
            }
            if (reader) {
                if (reader->lockWait() != job.lockWait) reader->setLockWait(job.lockWait);
                page = next(*reader, job.search, job.at, job.limit, job.stepCases);
            }
        } catch (...) {
            failed = std::current_exception();
        }
        {
            const std::lock_guard lock(m_mutex);
            m_running = 0;
            if (job.serial != m_serial || !m_sent) continue; // let go meanwhile
            m_page = std::move(page);
            m_after = job.at;
            m_failed = failed;
            m_unopened = unopened;
            m_read = true;
        }
        m_changed.notify_all();
    }
    {
        const std::lock_guard lock(m_mutex);
        m_open = nullptr;
    }
    reader.reset(); // closed in the thread that opened it
}

} // namespace CaseListPages
