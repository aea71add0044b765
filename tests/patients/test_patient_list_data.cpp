// The list procedures: which stays a search finds, the columns the grid relies on, and the
// cash-basis flag and text.
#include "support/PatientsFixture.h"

#include "hospital/procedures/CaseListPages.h"
#include "patients/PatientListData.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/text/KeyRows.h"
#include "support/OneRowRule.h"
#include "support/ServerLink.h"

#include <QRegularExpression>

namespace {
QStringList ids(const Recordset& rs)
{
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r) out << DbValue::text(rs.valueAt(r, 1));
    return out;
}
QStringList rowTexts(const Recordset& rs)
{
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.fieldCount(); ++c) cells << DbValue::text(rs.valueAt(r, c));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}
// The case list read in pages of `pageRows`, steps over the unnamed cases of `stepCases`, each read
// sent ahead first or not, its rows put where the list has them.
QStringList pagedList(Connection& c, const CaseListPages::Search& search, int pageRows, int stepCases, bool ahead)
{
    CaseListPages::Position at;
    QStringList paged;
    qsizetype leading = 0; // the rows read that lead the list
    for (int reads = 0; !at.done; ++reads) {
        if (reads >= 1000) {
            ADD_FAILURE() << "the list never ends";
            break;
        }
        int sentAhead = 0, sentByRead = 0;
        c.setStatementObserver([&](const QString&, const QVariantList&) { ++(c.observingAhead() ? sentAhead : sentByRead); });
        if (ahead) CaseListPages::sendAhead(c, search, at, pageRows, stepCases);
        const Recordset page = CaseListPages::next(c, search, at, pageRows, stepCases);
        c.setStatementObserver({});
        // a read sent ahead is the read's own statement: its answer taken, not sent again
        if (sentAhead > 0) EXPECT_EQ(sentByRead, 0) << "read " << reads;
        EXPECT_EQ(page.fieldCount(), 8);
        EXPECT_LE(page.recordCount(), qMax(pageRows, 1000)); // a step over unnamed cases keeps to its step
        const QStringList read = rowTexts(page);
        for (qsizetype i = 0; i < read.size(); ++i) paged.insert(at.leads ? leading++ : paged.size(), read[i]);
    }
    return paged;
}
}

class PatientListData_ : public PatientsTest {};

TEST_F(PatientListData_, StationListFindsByEachSearchText)
{
    struct Case {
        bool inPatients;
        const char *last, *hosp, *adm;
        QStringList expected;
    };
    const Case cases[] = {
        {true, "", "", "2026900004", {"2026900004"}},                   // admission number: discharged too
        {true, "", "900009", "", {"2026900009"}},                       // hospital number
        {true, "ABELL", "", "", {"2026900001"}},                        // beginning of the last name
        {true, "abellera", "", "", {"2026900001"}},                     // letter case aside
        {true, "", " 900001 ", "", {"2026900001"}},                     // blanks around a number
        {true, "ABELLERA", "900002", "", {"2026900002"}},               // the hospital number wins over the name
        {true, "", "", "900101B", {}},                                  // a visit is no in-patient stay
        {false, "", "", "900101B", {"900101B"}},
        {false, "FAJ", "", "", {"900101B"}},
        {false, "", "900009", "", {"900104B"}},
        {true, "AB%", "", "", {}},                                      // a typed wildcard is a plain character
    };
    for (const Case& c : cases) {
        const Recordset rs = PatientListData::StationPatients(conn(), c.inPatients, QString::fromLatin1(c.last),
                                                              QString::fromLatin1(c.hosp), QString::fromLatin1(c.adm));
        EXPECT_EQ(ids(rs), c.expected) << c.last << "|" << c.hosp << "|" << c.adm;
    }
}

TEST_F(PatientListData_, EmptySearchListsThePatientsStillInTheHospital)
{
    const Recordset rs = PatientListData::StationPatients(conn(), true, QString(), QString(), QString());
    const QStringList found = ids(rs);
    EXPECT_TRUE(found.contains(QStringLiteral("2026900001")));
    EXPECT_TRUE(found.contains(QStringLiteral("2026900002")));  // billed but not yet discharged
    EXPECT_FALSE(found.contains(QStringLiteral("2026900004"))); // discharged
    EXPECT_EQ(rs.recordCount(), count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient WHERE DcrDate IS NULL")));
}

TEST_F(PatientListData_, ColumnsAreThoseOfTheGrid)
{
    const Recordset rs = PatientListData::StationPatients(conn(), true, QString(), QStringLiteral("900003"), QString());
    ASSERT_EQ(rs.recordCount(), 1);
    ASSERT_EQ(rs.fieldCount(), 8);
    EXPECT_EQ(DbValue::text(rs.valueAt(0, 0)), QStringLiteral("900003"));
    EXPECT_EQ(DbValue::text(rs.valueAt(0, 2)), QStringLiteral("CABRERA, DANILO "));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d (AM|PM)$"))
                    .match(DbValue::text(rs.valueAt(0, 3))).hasMatch())
        << DbValue::text(rs.valueAt(0, 3)).toStdString();
    EXPECT_EQ(DbValue::text(rs.valueAt(0, 4)), QString());
    EXPECT_EQ(DbValue::text(rs.valueAt(0, 5)), QString());
    EXPECT_EQ(DbValue::text(rs.valueAt(0, 6)), QStringLiteral("1"));
    EXPECT_EQ(DbValue::text(rs.valueAt(0, 7)), QStringLiteral("CASH BASIS: CATHLAB, PHARMACY,"));
}

TEST_F(PatientListData_, CashBasisFlagsOfStaysAndVisits)
{
    struct Case {
        bool inPatients;
        const char* idNum;
        const char* flag;
        const char* text;
    };
    const Case cases[] = {
        {true, "2026900001", "0", ""},
        {true, "2026900002", "1", "CASH BASIS: CATHLAB,"}, // the list colours it as billed
        {false, "900101B", "1", "OPD CASH REGISTRATION,"},
        {false, "900102B", "0", ""},
    };
    for (const Case& c : cases) {
        const Recordset rs = PatientListData::StationPatients(conn(), c.inPatients, QString(), QString(), QString::fromLatin1(c.idNum));
        ASSERT_EQ(rs.recordCount(), 1) << c.idNum;
        EXPECT_EQ(DbValue::text(rs.valueAt(0, 6)), QString::fromLatin1(c.flag)) << c.idNum;
        EXPECT_EQ(DbValue::text(rs.valueAt(0, 7)), QString::fromLatin1(c.text)) << c.idNum;
    }
}

// The department's own flag decides: cleared (1) shows nothing whatever the other sections' flags,
// not cleared (0) or never set (null) shows them, and a stay without flags shows nothing.
TEST_F(PatientListData_, CashBasisFollowsTheDepartmentFlagWhateverItsValue)
{
    struct Case {
        const char* okeyCL; // null: a NULL flag; "none": no row of flags
        const char* flag;
        const char* text;
    };
    const Case cases[] = {
        {"1", "0", ""},
        {"0", "1", "CASH BASIS: CATHLAB, LABORATORY, PHARMACY,"},
        {nullptr, "1", "CASH BASIS: CATHLAB, LABORATORY, PHARMACY,"},
        {"none", "0", ""},
    };
    const QString id = QStringLiteral("2026900001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.okeyCL ? c.okeyCL : "null");
        conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"), {id});
        if (!c.okeyCL || qstrcmp(c.okeyCL, "none") != 0)
            conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyCL, OkeyLab, OkeyXray, OkeyUltra, OkeyCT, "
                                          "OkeyHS, OkeyPH, OkeyCS) VALUES (?, ?, 0, 1, 1, 1, 1, NULL, 1)"),
                           {id, c.okeyCL ? QVariant(QString::fromLatin1(c.okeyCL).toInt()) : QVariant()});
        // found by admission number, and by name among others
        for (const Recordset& rs : {PatientListData::StationPatients(conn(), true, QString(), QString(), id),
                                    PatientListData::StationPatients(conn(), true, QStringLiteral("A"), QString(), QString())}) {
            const QStringList found = ids(rs);
            const int row = int(found.indexOf(id));
            ASSERT_GE(row, 0);
            EXPECT_EQ(DbValue::text(rs.valueAt(row, 6)), QString::fromLatin1(c.flag));
            EXPECT_EQ(DbValue::text(rs.valueAt(row, 7)), QString::fromLatin1(c.text));
        }
    }
}

TEST_F(PatientListData_, CaseListShowsActiveCasesAndFindsDischargedOnesButNeverRevoked)
{
    const QStringList active = ids(PatientListData::CathLabCases(conn(), QString(), QString(), QString()));
    EXPECT_TRUE(active.contains(QStringLiteral("2026900001")));
    EXPECT_TRUE(active.contains(QStringLiteral("900101B")));
    EXPECT_FALSE(active.contains(QStringLiteral("2026900004"))); // discharged from the department
    EXPECT_FALSE(active.contains(QStringLiteral("2026900005"))); // revoked
    EXPECT_EQ(active.size(), count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..TBCLPATIENT WHERE RecordStatus = 'X'")));

    EXPECT_EQ(ids(PatientListData::CathLabCases(conn(), QString(), QString(), QStringLiteral("2026900004"))),
              QStringList{QStringLiteral("2026900004")});
    EXPECT_EQ(ids(PatientListData::CathLabCases(conn(), QStringLiteral("ESGUERRA"), QString(), QString())), QStringList());
    // the department's discharge date is shown for a discharged case
    const Recordset d = PatientListData::CathLabCases(conn(), QString(), QStringLiteral("900008"), QString());
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_FALSE(DbValue::text(d.valueAt(0, 4)).isEmpty());
    EXPECT_FALSE(DbValue::text(d.valueAt(0, 5)).isEmpty()); // billed visit
}

// The case list read in pages of any size gives the rows of the list read whole, in its order:
// patients without a master row or without any name (sorted where the engine puts an absent
// name), without a last name, of one name twice, and with several cases each, across the pages'
// ends and the steps over the case numbers (of any span), each read sent ahead first or not.
TEST_F(PatientListData_, CaseListPagesGiveTheWholeListInItsOrder)
{
    const auto addCase = [&](const char* num, const char* idNum, const char* hospNum) {
        conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..TBCLPATIENT (CathLabNum, IDNum, HospNum, RegistryDate, RecordStatus, "
                                      "UserID) VALUES (?, ?, ?, ?, 'X', 'CL001')"),
                       {QString::fromLatin1(num), QString::fromLatin1(idNum), QString::fromLatin1(hospNum),
                        QDateTime(QDate(2026, 11, 2), QTime(9, 0))});
    };
    const auto addMaster = [&](const char* hospNum, const QVariant& last, const QVariant& first, const QVariant& middle) {
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES (?, ?, ?, ?)"),
                       {QString::fromLatin1(hospNum), last, first, middle});
    };
    const QVariant none(QMetaType(QMetaType::QString));
    addCase("CL-PG-01", "PG0000001", "990001"); // no master row
    addCase("CL-PG-02", "PG0000002", "990002"); // no master row
    addMaster("990003", none, none, none);
    addCase("CL-PG-03", "PG0000003", "990003"); // a master without any name
    addMaster("990004", none, QStringLiteral("ROSA"), none);
    addCase("CL-PG-04", "PG0000004", "990004"); // no last name
    addMaster("990005", none, QStringLiteral("ROSA"), QStringLiteral("CRUZ"));
    addCase("CL-PG-05", "PG0000005", "990005");
    addMaster("990006", QStringLiteral("ABAD"), QStringLiteral("JUAN"), none); // no middle name
    addCase("CL-PG-06", "PG0000006", "990006");
    addMaster("990007", QStringLiteral("ABAD"), QStringLiteral("JUAN"), none); // the same names again
    addCase("CL-PG-07", "PG0000007", "990007");
    addCase("CL-PG-08", "PG0000008", "990007");                              // and a second case
    addMaster("990009", QStringLiteral("ABAD"), none, QStringLiteral("LIM"));
    addCase("CL-PG-09", "PG0000009", "990009");
    // with the statistics a hospital's database has, with which SQLite plans otherwise
    conn().execute(QStringLiteral("ANALYZE"));

    const CaseListPages::Search searches[] = {{}, {QStringLiteral("AB"), {}, {}}, {{}, QStringLiteral("990007"), {}}};
    for (const CaseListPages::Search& search : searches) {
        const QStringList whole = rowTexts(PatientListData::CathLabCases(conn(), search.lastName, search.hospNum, search.idNum));
        ASSERT_FALSE(whole.isEmpty()) << search.lastName.toStdString();
        // pages of any size; steps over the unnamed cases of their own span; each read sent ahead
        // first (PostgreSQL: taken by the read)
        const struct {
            int pageRows, stepCases;
            bool ahead;
        } ways[] = {{1, 0, false}, {2, 0, false}, {3, 0, false}, {1000, 0, false},
                    {1, 1, true},  {2, 5, true},  {3, 0, true},  {1000, 3, false}};
        for (const auto& way : ways) {
            SCOPED_TRACE(search.lastName.toStdString() + "|" + search.hospNum.toStdString() + " pages of " + std::to_string(way.pageRows) +
                         ", steps of " + std::to_string(way.stepCases) + (way.ahead ? ", sent ahead" : ""));
            EXPECT_EQ(pagedList(conn(), search, way.pageRows, way.stepCases, way.ahead), whole);
        }
    }
    // the unnamed cases where the engine sorts an absent name: first on SQLite, last on PostgreSQL
    const QStringList all = ids(PatientListData::CathLabCases(conn(), QString(), QString(), QString()));
    const QStringList unnamed = {QStringLiteral("PG0000003"), QStringLiteral("PG0000002"), QStringLiteral("PG0000001")};
    EXPECT_EQ(conn().engine() == Engine::PostgreSQL ? all.mid(all.size() - 3) : all.mid(0, 3), unnamed);
}

// The reader's own session starts no parallel workers for its pages, even where the database asks
// for a worker on every statement that can take one; a session opened plainly would start one.
TEST_F(PatientListData_, TheReadersSessionStartsNoParallelWorkers)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "a server's workers";
    const auto onDatabase = [&](const QString& setting) {
        conn().execute(QStringLiteral("DO $$ BEGIN EXECUTE format('ALTER DATABASE %I %1', current_database()); END $$").arg(setting));
    };
    // the setting's name since PostgreSQL 16; before, force_parallel_mode
    const QString workerOnEvery = conn().scalar(QStringLiteral("SELECT current_setting('server_version_num')")).toInt() >= 160000
                                      ? QStringLiteral("debug_parallel_query")
                                      : QStringLiteral("force_parallel_mode");
    onDatabase(QStringLiteral("SET %1 = on").arg(workerOnEvery));
    const std::shared_ptr<void> reset(nullptr, [&](void*) { onDatabase(QStringLiteral("RESET ") + workerOnEvery); });
    const auto plan = [](Connection& session) {
        const Recordset rows = session.query(QStringLiteral("EXPLAIN SELECT C.HospNum, C.IDNum FROM CLINICAL_AREA..TBCLPATIENT C "
                                                            "WHERE C.RecordStatus = 'X' ORDER BY C.CathLabNum LIMIT 200"));
        QStringList lines;
        for (int r = 0; r < rows.recordCount(); ++r) lines << DbValue::text(rows.valueAt(r, 0));
        return lines.join(QLatin1Char('\n'));
    };
    const std::unique_ptr<Connection> plain = Connection::open(conn().settings());
    ASSERT_TRUE(plan(*plain).contains(QStringLiteral("Gather"))) << plan(*plain).toStdString();
    const std::unique_ptr<Connection> reader = CaseListPages::ReadAhead::openSession(conn().settings());
    EXPECT_FALSE(plan(*reader).contains(QStringLiteral("Gather"))) << plan(*reader).toStdString();
    // its session ended by the server: the session made again starts none either
    const qint64 ended = reader->serverProcess();
    ServerLink::endSession(*reader);
    try {
        (void)plan(*reader);
    } catch (const DbLinkLost&) {
        // told lost where the end was not seen before the read: the next read makes the session again
    }
    const QString again = plan(*reader);
    EXPECT_NE(reader->serverProcess(), ended);
    EXPECT_FALSE(again.contains(QStringLiteral("Gather"))) << again.toStdString();
}

// A read that waits past the lock wait names who kept the tables, but never the case list's reader:
// this program's own session beside the window's, which only reads (the words told the user to have
// their own workstation's session ended, and named a table nobody waited for).
TEST_F(PatientListData_, AWaitsWordsNameAnotherProgramsLockNotTheListsReader)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "the server's sessions";
    const std::unique_ptr<Connection> reader = CaseListPages::ReadAhead::openSession(conn().settings());
    auto other = TestDatabase::openAnother();
    const int wait = conn().lockWait();
    reader->beginTrans();
    (void)reader->query(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster")); // a page under way
    other->beginTrans();
    other->execute(QStringLiteral("LOCK TABLE PATIENT_DATA..tbPatient IN ACCESS EXCLUSIVE MODE"));
    conn().setLockWait(200);
    const std::shared_ptr<void> undo(nullptr, [&](void*) {
        other->rollbackTrans();
        reader->rollbackTrans();
        conn().setLockWait(wait);
    });
    try {
        (void)conn().query(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient"));
        ADD_FAILURE() << "the read did not wait for the table held";
    } catch (const DbWaitedTooLong& e) {
        const std::string words = e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QStringLiteral("another session kept the tables in use"))) << words;
        EXPECT_TRUE(e.description().contains(QStringLiteral("locking PATIENT_DATA..tbPatient"))) << words;
        EXPECT_FALSE(e.description().contains(QStringLiteral("tbMaster"))) << words;
    }
}

// A case whose stay another program stored in two rows (its number padded) is read whole by one page
// whatever the pages' size, where the page's end would fall between its rows: listed once, its name
// marked and both its admission dates shown, beside every other case once.
TEST_F(PatientListData_, ACaseWhoseStayTwoRowsHoldIsReadWholeByOnePage)
{
    const QString id = ActiveCaseWithoutItsStayRule(conn());
    ASSERT_FALSE(id.isEmpty());
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES (?, 'T9003', ?)"),
                   {id + QStringLiteral(" "), QDateTime(QDate(2020, 1, 15), QTime(8, 0))});
    const qint64 cases = count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..TBCLPATIENT WHERE RecordStatus = 'X'"));
    const QString admitted = QStringLiteral("01/15/2020 08:00:00 AM / 03/02/2026 09:15:00 AM") + TwinMark(2);
    QStringList first;
    for (int pageRows : {1, 2, 3, 4, 5, 1000}) {
        for (bool ahead : {false, true}) {
            SCOPED_TRACE("pages of " + std::to_string(pageRows) + (ahead ? ", sent ahead" : ""));
            const QStringList paged = pagedList(conn(), {}, pageRows, 0, ahead);
            EXPECT_EQ(paged.size(), cases);
            const QStringList lines = paged.filter(QLatin1Char('|') + id + QLatin1Char('|'));
            ASSERT_EQ(lines.size(), 1) << paged.join(QStringLiteral(" || ")).toStdString();
            const QStringList cells = lines.first().split(QLatin1Char('|'));
            EXPECT_TRUE(cells[2].endsWith(TwinMark(2))) << cells[2].toStdString();
            EXPECT_EQ(cells[3], admitted);
            if (first.isEmpty()) first = paged;
            EXPECT_EQ(paged, first); // the same list in the same order, whatever the pages
        }
    }
}

// The same case found by its hospital or admission number, by its last name, or in the list read
// whole: listed once, marked, as the list read in pages lists it (a search by a number listed it
// once per stay row, unmarked).
TEST_F(PatientListData_, ACaseWhoseStayTwoRowsHoldIsListedOnceBySearchesAndWhole)
{
    const Recordset c = conn().query(QStringLiteral("SELECT C.IDNum, C.HospNum, M.LastName FROM CLINICAL_AREA..TBCLPATIENT C "
                                                    "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = C.HospNum WHERE C.RecordStatus = 'X' "
                                                    "AND C.IDNum NOT LIKE '%B' ORDER BY C.CathLabNum LIMIT 1"));
    ASSERT_EQ(c.recordCount(), 1);
    const QString id = DbValue::text(c.valueAt(0, 0));
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbPatient_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES (?, 'T9003', GETDATE())"),
                   {id + QStringLiteral(" ")});
    const CaseListPages::Search searches[] = {
        {{}, {}, id}, {{}, DbValue::text(c.valueAt(0, 1)), {}}, {DbValue::text(c.valueAt(0, 2)), {}, {}}, {}};
    for (const CaseListPages::Search& search : searches) {
        SCOPED_TRACE(search.lastName.toStdString() + "|" + search.hospNum.toStdString() + "|" + search.idNum.toStdString());
        const Recordset whole = PatientListData::CathLabCases(conn(), search.lastName, search.hospNum, search.idNum);
        const QStringList found = ids(whole);
        ASSERT_EQ(found.count(id), 1) << found.join(QLatin1Char(' ')).toStdString();
        const QString name = DbValue::text(whole.valueAt(int(found.indexOf(id)), 2));
        EXPECT_TRUE(name.endsWith(TwinMark(2))) << name.toStdString();
        EXPECT_EQ(pagedList(conn(), search, 3, 0, true), rowTexts(whole));
    }
}

// A quote is a character of the name like any other: the name that holds it is found by it, and
// texts that would end or widen a statement find nothing and change nothing.
TEST_F(PatientListData_, QuotesInSearchTextsAreOnlyText)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = ? WHERE HospNum = ?"),
                   {QStringLiteral("O'NEIL"), QStringLiteral("900001")});
    const QStringList cases900001 = ids(PatientListData::CathLabCases(conn(), QString(), QStringLiteral("900001"), QString()));
    ASSERT_TRUE(cases900001.contains(QStringLiteral("2026900001")));
    for (const char* name : {"O'NEIL", "O'"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ids(PatientListData::StationPatients(conn(), true, QString::fromUtf8(name), QString(), QString())),
                  QStringList{QStringLiteral("2026900001")});
        EXPECT_EQ(ids(PatientListData::CathLabCases(conn(), QString::fromUtf8(name), QString(), QString())), cases900001);
    }

    const int masters = count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster"));
    for (const char* text : {"'; DELETE FROM PATIENT_DATA..tbMaster; --", "' OR '1'='1", "900001' OR HospNum <> '", "\\"}) {
        SCOPED_TRACE(text);
        const QString t = QString::fromUtf8(text);
        EXPECT_EQ(ids(PatientListData::StationPatients(conn(), true, t, QString(), QString())), QStringList());
        EXPECT_EQ(ids(PatientListData::StationPatients(conn(), false, QString(), t, QString())), QStringList());
        EXPECT_EQ(ids(PatientListData::CathLabCases(conn(), QString(), t, QString())), QStringList());
        EXPECT_EQ(ids(PatientListData::CathLabCases(conn(), QString(), QString(), t)), QStringList());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster")), masters);
}

TEST_F(PatientListData_, PostedPackagesAreDistinctPairsOfPostedRows)
{
    const Recordset rs = PatientListData::PostedPackages(conn(), QStringLiteral("2026900001 "));
    QStringList pairs;
    for (int r = 0; r < rs.recordCount(); ++r)
        pairs << rs.textAt(r, QStringLiteral("PackageID")) + QLatin1Char('/') + rs.textAt(r, QStringLiteral("RefNum"));
    pairs.sort();
    EXPECT_EQ(pairs, (QStringList{QStringLiteral("CL101/0000101"), QStringLiteral("CL101/0000103"),
                                  QStringLiteral("CL102/0000102")}));
}
