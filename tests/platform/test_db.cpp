#include "support/CapturedWarnings.h"
#include "support/ServerLink.h"
#include "support/TestDatabase.h"
#include "support/Workstations.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/KeySql.h"
#include "platform/db/Dialect.h"
#include "platform/db/LikePattern.h"
#include "platform/db/MoneySum.h"
#include "platform/db/Procedures.h"
#include "platform/text/StoredKey.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

TEST(Dialect, MapsCrossDatabaseNamesOutsideLiterals)
{
    struct Case { const char* house; const char* sqlite; const char* pg; };
    const Case cases[] = {
        {"SELECT * FROM STATION..tbStationLogs", "SELECT * FROM station__tbstationlogs", "SELECT * FROM station.tbstationlogs"},
        {"select a from Station.dbo.tbX x join BUILD_FILE .. tbCoRoom r on 1=1",
         "select a from station__tbx x join build_file__tbcoroom r on 1=1", "select a from station.tbx x join build_file.tbcoroom r on 1=1"},
        {"SELECT 'STATION..tbX', 'it''s..here' FROM A..b", "SELECT 'STATION..tbX', 'it''s..here' FROM a__b",
         "SELECT 'STATION..tbX', 'it''s..here' FROM a.b"},
        {"select GETDATE() as d, host_name()", "select datetime('now','localtime') as d, host_name()",
         "select LOCALTIMESTAMP(0) as d, current_setting('application_name')"},
        {"SELECT 'GETDATE()'", "SELECT 'GETDATE()'", "SELECT 'GETDATE()'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Dialect::translate(Engine::SQLite, QString::fromUtf8(c.house)).toStdString(), c.sqlite);
        EXPECT_EQ(Dialect::translate(Engine::PostgreSQL, QString::fromUtf8(c.house)).toStdString(), c.pg);
    }
    EXPECT_EQ(Dialect::normalizeObjectName(QStringLiteral("Station.dbo.SP_X")), QStringLiteral("station.sp_x"));
    EXPECT_EQ(Dialect::normalizeObjectName(QStringLiteral(" STATION..sp_x")), QStringLiteral("station.sp_x"));
}

// Every comparison of a key column is read by the key rule on both sides; what is stored, set,
// searched with a pattern or compared with an expression is left as written.
TEST(Dialect, ComparesKeyColumnsByTheKeyRule)
{
    struct Case { const char* house; const char* keyed; };
    const Case cases[] = {
        {"SELECT * FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND Quantity = ?",
         "SELECT * FROM BILLING..tbBillDailyBill WHERE KEYTEXT(IDNum) = KEYTEXT(?) AND Quantity = ?"},
        {"SELECT 1 FROM a JOIN b ON a.ItemID=b.ItemID AND b.RevenueID <> 'EQ'",
         "SELECT 1 FROM a JOIN b ON KEYTEXT(a.ItemID)=KEYTEXT(b.ItemID) AND KEYTEXT(b.RevenueID) <> KEYTEXT('EQ')"},
        {"UPDATE INVENTORY..tbStock SET ItemID = ?, OnHand = OnHand + ? WHERE LocationID = ? AND ItemID = ?",
         "UPDATE INVENTORY..tbStock SET ItemID = ?, OnHand = OnHand + ? WHERE KEYTEXT(LocationID) = KEYTEXT(?) AND "
         "KEYTEXT(ItemID) = KEYTEXT(?)"},
        {"UPDATE t SET Status = (SELECT s FROM u WHERE u.IDNum = t.IDNum) WHERE IDNum IN (?, ?)",
         "UPDATE t SET Status = (SELECT s FROM u WHERE KEYTEXT(u.IDNum) = KEYTEXT(t.IDNum)) WHERE KEYTEXT(IDNum) IN "
         "(KEYTEXT(?), KEYTEXT(?))"},
        {"SELECT a FROM t WHERE t.IDNum NOT IN (SELECT DISTINCT IDNum FROM u) AND x.HospNum IN (SELECT HospNum + 1 FROM v)",
         "SELECT a FROM t WHERE KEYTEXT(t.IDNum) NOT IN (SELECT DISTINCT KEYTEXT(IDNum) FROM u) AND x.HospNum IN "
         "(SELECT HospNum + 1 FROM v)"},
        {"INSERT INTO t (IDNum) VALUES (?) ON CONFLICT (IDNum) DO UPDATE SET IDNum = excluded.IDNum",
         "INSERT INTO t (IDNum) VALUES (?) ON CONFLICT (IDNum) DO UPDATE SET IDNum = excluded.IDNum"},
        // left as written: a pattern, an expression, a number, a function of the column, brackets
        {"SELECT 1 FROM t WHERE IDNum LIKE ? AND LENGTH(ItemID) = ? AND RefNum = 5 AND KEYTEXT(ORNumber) = ? AND (IDNum) = ?",
         "SELECT 1 FROM t WHERE IDNum LIKE ? AND LENGTH(ItemID) = ? AND RefNum = 5 AND KEYTEXT(ORNumber) = ? AND (IDNum) = ?"},
        {"SELECT 1 FROM t WHERE Status = ? AND UserID = ? AND IDNum >= ?", "SELECT 1 FROM t WHERE Status = ? AND UserID = ? AND IDNum >= ?"},
        // the counters' numbers are no keys
        {"SELECT HospNum FROM PATIENT_DATA..tbAdmLastNumber WHERE HospNum = ?", "SELECT HospNum FROM PATIENT_DATA..tbAdmLastNumber WHERE HospNum = ?"},
        {"SELECT 'IDNum = ?' FROM t WHERE -- IDNum = ?\n ChargeSlip=?", "SELECT 'IDNum = ?' FROM t WHERE -- IDNum = ?\n KEYTEXT(ChargeSlip)=KEYTEXT(?)"},
        {"SELECT CASE WHEN b.ItemID = ? THEN 1 ELSE 0 END FROM b", "SELECT CASE WHEN KEYTEXT(b.ItemID) = KEYTEXT(?) THEN 1 ELSE 0 END FROM b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.house);
        EXPECT_EQ(KeySql::keyed(QString::fromUtf8(c.house)).toStdString(), c.keyed);
    }
    // the engine's text carries the rule too
    EXPECT_EQ(Dialect::translate(Engine::PostgreSQL, QStringLiteral("SELECT 1 FROM A..b WHERE IDNum = ?")).toStdString(),
              "SELECT 1 FROM a.b WHERE cathlab.keytext(IDNum) = cathlab.keytext(?)");
    EXPECT_EQ(Dialect::translate(Engine::SQLite, QStringLiteral("SELECT 1 FROM A..b WHERE IDNum = ? AND x = 'KEYTEXT(y)'")).toStdString(),
              "SELECT 1 FROM a__b WHERE keytext(IDNum) = keytext(?) AND x = 'KEYTEXT(y)'");
}

// The key columns are declared by table: a key kept under another name is found through the
// statement's tables and aliases, and the rule covers expressions of keys, grouping and DISTINCT.
TEST(Dialect, ReadsDeclaredKeysWhateverTheirNames)
{
    struct Case { const char* house; const char* keyed; };
    const Case cases[] = {
        // a table's own key, through its alias or unqualified; the same name elsewhere is no key
        {"SELECT LastR FROM INVENTORY..tbCSROxygen o WHERE o.ItemID = ? AND o.TankNum = ?",
         "SELECT LastR FROM INVENTORY..tbCSROxygen o WHERE KEYTEXT(o.ItemID) = KEYTEXT(?) AND KEYTEXT(o.TankNum) = KEYTEXT(?)"},
        {"SELECT 1 FROM STATION..tbNurseOxygenMonitoring WHERE TankNum = ?", "SELECT 1 FROM STATION..tbNurseOxygenMonitoring WHERE TankNum = ?"},
        {"SELECT 1 FROM CLINICAL_AREA..tbGenericResults WHERE ResultID = ? AND RevenueID IN ('CL', ?)",
         "SELECT 1 FROM CLINICAL_AREA..tbGenericResults WHERE KEYTEXT(ResultID) = KEYTEXT(?) AND KEYTEXT(RevenueID) IN "
         "(KEYTEXT('CL'), KEYTEXT(?))"},
        {"SELECT 1 FROM RADIOLOGY..tbXRResult WHERE ResultID = ?", "SELECT 1 FROM RADIOLOGY..tbXRResult WHERE ResultID = ?"},
        {"SELECT D.LastName FROM SCHEDULE..tbORRequest R LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = R.SurgeonCode",
         "SELECT D.LastName FROM SCHEDULE..tbORRequest R LEFT JOIN BUILD_FILE..tbCoDoctor D ON KEYTEXT(D.DoctorID) = KEYTEXT(R.SurgeonCode)"},
        {"SELECT 1 FROM CLINICAL_AREA..tbCLPatient p WHERE EXISTS (SELECT 1 FROM X..y WHERE CathLabNum = ?)",
         "SELECT 1 FROM CLINICAL_AREA..tbCLPatient p WHERE EXISTS (SELECT 1 FROM X..y WHERE KEYTEXT(CathLabNum) = KEYTEXT(?))"},
        // a key against an expression of keys, an empty key however many blanks
        {"SELECT 1 FROM a JOIN b ON a.IDNum = COALESCE(b.IDNum, c.IDNum) WHERE a.ItemID = b.RevenueID || b.ItemID",
         "SELECT 1 FROM a JOIN b ON KEYTEXT(a.IDNum) = KEYTEXT(COALESCE(b.IDNum, c.IDNum)) WHERE KEYTEXT(a.ItemID) = "
         "KEYTEXT(b.RevenueID || b.ItemID)"},
        {"SELECT 1 FROM INVENTORY..tbInvStockCard S WHERE COALESCE(S.CreditMemoNum, '') = '' AND S.IDNum = (SELECT MAX(IDNum) FROM u)",
         "SELECT 1 FROM INVENTORY..tbInvStockCard S WHERE KEYTEXT(COALESCE(S.CreditMemoNum, '')) = KEYTEXT('') AND "
         "KEYTEXT(S.IDNum) = KEYTEXT((SELECT MAX(IDNum) FROM u))"},
        // grouped and distinct keys: one row a key, read under the column's name on both engines
        {"SELECT HospNum, SUM(Amount) AS Amount FROM PATIENT_DATA..tbAdmOldAccounts WHERE HospNum = ? GROUP BY HospNum ORDER BY HospNum",
         "SELECT KEYTEXT(HospNum) AS HospNum, SUM(Amount) AS Amount FROM PATIENT_DATA..tbAdmOldAccounts WHERE KEYTEXT(HospNum) = "
         "KEYTEXT(?) GROUP BY KEYTEXT(HospNum) ORDER BY HospNum"},
        {"SELECT c.ItemID, COALESCE(o.OtherRevenue, c.ItemID) ItemID, MAX(c.ItemID) AS ItemID FROM t c LEFT JOIN u o ON o.X = 1 GROUP BY c.ItemID",
         "SELECT KEYTEXT(c.ItemID) AS ItemID, COALESCE(o.OtherRevenue, KEYTEXT(c.ItemID)) ItemID, MAX(c.ItemID) AS ItemID FROM t c "
         "LEFT JOIN u o ON o.X = 1 GROUP BY KEYTEXT(c.ItemID)"},
        {"SELECT COALESCE(NULLIF(B.ChargeSlip, ''), B.RefNum) AS Slip, SUM(B.Amount) FROM t B GROUP BY B.ItemID, COALESCE(NULLIF(B.ChargeSlip, ''), B.RefNum)",
         "SELECT KEYTEXT(COALESCE(NULLIF(B.ChargeSlip, ''), B.RefNum)) AS Slip, SUM(B.Amount) FROM t B GROUP BY KEYTEXT(B.ItemID), "
         "KEYTEXT(COALESCE(NULLIF(B.ChargeSlip, ''), B.RefNum))"},
        {"SELECT p.ProfileID AS Profile, COUNT(DISTINCT p.LabExamID) FROM BUILD_FILE..tbCoLabProfile p GROUP BY p.ProfileID",
         "SELECT KEYTEXT(p.ProfileID) AS Profile, COUNT(DISTINCT KEYTEXT(p.LabExamID)) FROM BUILD_FILE..tbCoLabProfile p GROUP BY "
         "KEYTEXT(p.ProfileID)"},
        {"SELECT DISTINCT s.RefNum, s.Quantity FROM INVENTORY..tbInvStockCard s ORDER BY s.RefNum DESC",
         "SELECT DISTINCT KEYTEXT(s.RefNum) AS RefNum, s.Quantity FROM INVENTORY..tbInvStockCard s ORDER BY KEYTEXT(s.RefNum) DESC"},
        {"SELECT 1 FROM t R WHERE R.IDNum IN (SELECT IDNum FROM u WHERE x = 1 UNION SELECT DISTINCT OPDIDNum FROM v)",
         "SELECT 1 FROM t R WHERE KEYTEXT(R.IDNum) IN (SELECT KEYTEXT(IDNum) FROM u WHERE x = 1 UNION SELECT DISTINCT "
         "KEYTEXT(OPDIDNum) FROM v)"},
        {"SELECT COUNT(*) FROM STATION..tbCLPackage_CodeLink WHERE ? IN (PackageCode, NurseItemCode) AND RefNum IN (NULL, ?)",
         "SELECT COUNT(*) FROM STATION..tbCLPackage_CodeLink WHERE KEYTEXT(?) IN (KEYTEXT(PackageCode), KEYTEXT(NurseItemCode)) AND "
         "KEYTEXT(RefNum) IN (NULL, KEYTEXT(?))"},
        // the counters' numbers, a number compared, and a function that makes a number of a key
        {"SELECT AssessNum FROM STATION..tbCLChargeSlip WHERE AssessNum = ? GROUP BY AssessNum",
         "SELECT AssessNum FROM STATION..tbCLChargeSlip WHERE AssessNum = ? GROUP BY AssessNum"},
        {"SELECT 1 FROM t WHERE ItemID || 'X' = ? AND COUNT(IDNum) = ? AND CAST(RefNum AS INTEGER) = ?",
         "SELECT 1 FROM t WHERE KEYTEXT(ItemID || 'X') = KEYTEXT(?) AND COUNT(IDNum) = ? AND CAST(RefNum AS INTEGER) = ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.house);
        EXPECT_EQ(KeySql::keyed(QString::fromUtf8(c.house)).toStdString(), c.keyed);
        EXPECT_TRUE(KeySql::outsideTheRule(KeySql::keyed(QString::fromUtf8(c.house))).isEmpty());
    }
}

// The check every statement of the tests meets: a declared key compared, joined, listed for IN,
// grouped or made distinct without the rule, unless written exact.
TEST(Dialect, TellsKeysOutsideTheRule)
{
    struct Case { const char* sql; const char* outside; };
    const Case cases[] = {
        {"SELECT 1 FROM t WHERE a.IDNum = ? AND x = ?", "a.IDNum compared"},
        {"SELECT 1 FROM t WHERE UPPER(IDNum) = UPPER(?) AND TRIM(ItemID) <> ''", "IDNum compared|ItemID compared"},
        {"SELECT 1 FROM INVENTORY..tbInvStockCard S WHERE COALESCE(S.CreditMemoNum, '') = ''", "S.CreditMemoNum compared"},
        {"SELECT 1 FROM t WHERE RefNum = 5 OR ? = IDNum || '-'", "RefNum compared|IDNum compared"},
        {"SELECT 1 FROM t WHERE IDNum NOT IN (SELECT IDNum FROM u) AND ItemID IN ('A', ItemCode)",
         "IDNum compared IN|IDNum selected for IN|ItemID compared IN|ItemCode in an IN list"},
        {"SELECT 1 FROM t WHERE KEYTEXT(IDNum) IN (SELECT KEYTEXT(IDNum) FROM u UNION ALL SELECT OPDIDNum FROM v)",
         "OPDIDNum selected for IN"},
        {"SELECT 1 FROM t WHERE (ItemID) IN (SELECT ItemCode FROM u UNION SELECT ItemID FROM v)", ""},
        {"SELECT HospNum, SUM(x) FROM t GROUP BY HospNum", "HospNum grouped"},
        {"SELECT DISTINCT b.ItemID AS Item, COUNT(DISTINCT RefNum) FROM t b", "b.ItemID made distinct|RefNum counted distinct"},
        {"SELECT 1 FROM INVENTORY..tbCSROxygen WHERE TankNum = ?", "TankNum compared"},
        // read by the rule, written exact, set, stored, searched or shown: nothing to tell
        {"SELECT 1 FROM t WHERE KEYTEXT(IDNum) = KEYTEXT(?) AND (ItemID) = ? AND KEYTEXT(COALESCE(a.RefNum, b.RefNum)) = ?", ""},
        {"UPDATE t SET IDNum = ?, ItemID = ItemID WHERE (RefNum) = ?", ""},
        {"INSERT INTO t (IDNum, ItemID) VALUES (?, ?) ON CONFLICT (IDNum) DO NOTHING", ""},
        {"SELECT IDNum, MAX(ItemID) FROM t WHERE IDNum LIKE ? AND LENGTH(RefNum) = 8 ORDER BY IDNum", ""},
        {"SELECT 1 FROM STATION..tbNurseOxygenMonitoring WHERE TankNum = ?", ""},
        {"SELECT AssessNum FROM STATION..tbCLChargeSlip WHERE AssessNum = ?", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(KeySql::outsideTheRule(QString::fromUtf8(c.sql)).join(QLatin1Char('|')).toStdString(), c.outside);
    }
}

// The server's numbered parameters, never inside quoted text; a statement with a bound pattern is
// planned with its values.
TEST(Dialect, NumbersParametersOutsideQuotesAndTellsPatternSearches)
{
    struct Case { const char* sql; const char* numbered; bool planWithValues; };
    const Case cases[] = {
        {"SELECT a FROM t WHERE a = ? AND b = ?", "SELECT a FROM t WHERE a = $1 AND b = $2", false},
        {"SELECT '?', \"x?\" FROM t WHERE a = ?", "SELECT '?', \"x?\" FROM t WHERE a = $1", false},
        {"SELECT 'it''s ?' FROM t WHERE a=?", "SELECT 'it''s ?' FROM t WHERE a=$1", false},
        {"SELECT a FROM t WHERE a >= ? AND a LIKE ? ESCAPE '!'", "SELECT a FROM t WHERE a >= $1 AND a LIKE $2 ESCAPE '!'", true},
        {"select a from t where a like\n  ?", "select a from t where a like\n  $1", true},
        {"SELECT a FROM t WHERE a LIKE 'X%' AND b = ?", "SELECT a FROM t WHERE a LIKE 'X%' AND b = $1", false},
        {"SELECT a FROM t WHERE unlike = ?", "SELECT a FROM t WHERE unlike = $1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(Dialect::numberedParameters(QString::fromLatin1(c.sql)).toStdString(), c.numbered);
        EXPECT_EQ(Dialect::planWithValues(QString::fromLatin1(c.sql)), c.planWithValues);
    }
}

// A read without values is kept prepared on PostgreSQL; SET, BEGIN and texts of several statements
// run as they are.
TEST(Dialect, KeepsReadsWithoutValuesPrepared)
{
    struct Case { const char* sql; bool kept; };
    const Case cases[] = {
        {"SELECT a FROM t", true},
        {"  select a from t order by a", true},
        {"WITH x AS (SELECT 1 AS a) SELECT a FROM x", true},
        {"SELECTED", false},
        {"BEGIN", false},
        {"SET TIME ZONE 'UTC'", false},
        {"SELECT 1; SELECT 2", false},
        {"DELETE FROM t", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(Dialect::keptWithoutValues(QString::fromLatin1(c.sql)), c.kept);
    }
}

class DataLayer : public DbTest {
protected:
    bool withDemo() const override { return false; }
    // A counter table of the test's own (the PostgreSQL test database outlives one test).
    void makeCounterTable()
    {
        conn().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS STATION..tbTestCounter (Name VARCHAR(10), LastNo INTEGER)"));
        conn().execute(QStringLiteral("DELETE FROM STATION..tbTestCounter"));
    }
};

TEST_F(DataLayer, ValuesGoThroughUnchanged)
{
    const QStringList values = {QStringLiteral("O'Neil"), QStringLiteral("a''b"), QStringLiteral("back\\slash"),
                                QStringLiteral("Muñoz Peña – ŽŸ"), QStringLiteral("x'); DROP TABLE station..tbStationLogs; --"),
                                QStringLiteral("?"), QStringLiteral("line\nbreak"),
                                // longer than a look-up's key, and more bytes than characters
                                QString(400, QChar(0x00F1)) + QStringLiteral("\u20AC end")};
    for (const QString& v : values)
        conn().execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks, StationID) VALUES (?, ?, 'CL')"), {v.left(30), v});
    Recordset rs = conn().query(QStringLiteral("SELECT Idnum, Remarks FROM STATION..tbStationLogs ORDER BY LogID"));
    ASSERT_EQ(rs.recordCount(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        EXPECT_EQ(rs.textAt(i, QStringLiteral("IDNUM")), values[i].left(30));
        EXPECT_EQ(rs.textAt(i, QStringLiteral("remarks")), values[i]);
    }
    // a quote in a WHERE finds exactly its row
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ?"), {QStringLiteral("O'Neil")}), 1);
}

TEST_F(DataLayer, RecordsetReadsByNameAndPositionWithNulls)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights, UpdatedOn) VALUES (?, NULL, ?)"),
                   {QStringLiteral("E1"), QDateTime(QDate(2026, 3, 4), QTime(13, 5, 6))});
    Recordset rs = conn().query(QStringLiteral("SELECT EmployeeID, EmployeeRights, UpdatedOn FROM STATION..tbNurseUserRights"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.fieldCount(), 3);
    EXPECT_EQ(rs.text(QStringLiteral("employeeid")), QStringLiteral("E1"));
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("E1"));
    EXPECT_TRUE(rs.isNull(QStringLiteral("EmployeeRights")));
    EXPECT_EQ(rs.text(QStringLiteral("EmployeeRights")), QString());
    EXPECT_EQ(rs.toDouble(QStringLiteral("EmployeeRights")), 0.0);
    EXPECT_EQ(rs.toDateTime(QStringLiteral("UpdatedOn")), QDateTime(QDate(2026, 3, 4), QTime(13, 5, 6)));
    EXPECT_THROW(rs.value(QStringLiteral("NoSuchField")), DbError);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.value(0), DbError);
}

// A grid headed by a row set's names reads the same on both engines: a column is named as the
// statement spells it (PostgreSQL would fold it to lower case), with or without values to bind,
// and a literal that spells the name otherwise is not taken for it.
TEST_F(DataLayer, ColumnsAreNamedAsTheStatementSpellsThem)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('E1', 'R')"));
    const struct {
        const char* sql;
        QVariantList values;
        QStringList names;
    } cases[] = {
        {"SELECT EmployeeID AS ExamID, EmployeeRights, 'EXAMID' AS Shown FROM STATION..tbNurseUserRights", {},
         {"ExamID", "EmployeeRights", "Shown"}},
        {"SELECT R.EmployeeID AS Code, 'code' AS LabExamName FROM STATION..tbNurseUserRights R WHERE R.EmployeeID = ?", {"E1"},
         {"Code", "LabExamName"}},
        {"SELECT COUNT(*) AS RowsOfE1 FROM STATION..tbNurseUserRights WHERE EmployeeID = 'E1'", {}, {"RowsOfE1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        for (int run = 0; run < 2; ++run) // the statement kept prepared names them alike
            EXPECT_EQ(conn().query(QString::fromLatin1(c.sql), c.values).fieldNames(), c.names);
    }
}

TEST_F(DataLayer, DatesCompareAsTimestamps)
{
    for (int d = 1; d <= 5; ++d)
        conn().execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate) VALUES (?, ?)"),
                       {QString::number(d), QDateTime(QDate(2026, 1, d), QTime(23, 59, 59))});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Transdate >= ? AND Transdate < ?"),
                    {QDate(2026, 1, 2), QDate(2026, 1, 4)}),
              2);
}

TEST_F(DataLayer, RollbackOnErrorLeavesNothing)
{
    auto save = [&] {
        TransactionGuard tx(conn());
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('A', '|1')"));
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES ('A', '|2')")); // duplicate key
        tx.commit();
    };
    EXPECT_THROW(save(), DbError);
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseUserRights")), 0);
    // the connection is usable afterwards
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID) VALUES ('B')"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseUserRights")), 1);
}

TEST_F(DataLayer, NestedTransactionRollsBackOnlyItsPart)
{
    TransactionGuard outer(conn());
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID) VALUES ('A')"));
    {
        TransactionGuard inner(conn());
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID) VALUES ('B')"));
    } // not committed
    outer.commit();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseUserRights")), 1);
}

TEST_F(DataLayer, ServerDateAndHostName)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-5);
    const QDateTime server = conn().serverDateTime();
    EXPECT_GE(server, before);
    EXPECT_LE(server, QDateTime::currentDateTime().addSecs(5));
    const QString host = conn().scalar(QStringLiteral("SELECT HOST_NAME()")).toString();
    EXPECT_FALSE(host.isEmpty());
}

TEST_F(DataLayer, UnknownProcedureIsAnError)
{
    try {
        conn().call(QStringLiteral("STATION..sp_NoSuchThing"), {1});
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("sp_NoSuchThing")));
    }
}

TEST_F(DataLayer, ProceduresAreFoundWhateverTheirSpelling)
{
    ProcedureRegistry::add(QStringLiteral("STATION..sp_Test_Echo"), [](Connection&, const ProcedureArgs& a) {
        Recordset rs({QStringLiteral("Value"), QStringLiteral("Named")}, {});
        rs.addRow({a.optional(0), a.named_(QStringLiteral("@Code"))});
        return rs;
    });
    EXPECT_EQ(conn().call(QStringLiteral("Station.dbo.SP_TEST_ECHO"), {QStringLiteral("x'y")}).text(QStringLiteral("value")),
              QStringLiteral("x'y"));
    EXPECT_EQ(conn().callNamed(QStringLiteral("station..sp_test_echo"), {{QStringLiteral("code"), 7}}).toInt(QStringLiteral("Named")), 7);
}

// A stand-in called with fewer arguments than it reads refuses the call, as the server does,
// instead of reading NULL for the ones left out; a parameter with a default may be left out.
TEST_F(DataLayer, AProcedureCalledWithTooFewArgumentsIsAnError)
{
    ProcedureRegistry::add(QStringLiteral("STATION..sp_Test_Pair"), [](Connection&, const ProcedureArgs& a) {
        Recordset rs({QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}, {});
        rs.addRow({a.at(0), a.at(1), a.optional(2, QStringLiteral("default"))});
        return rs;
    });
    const Recordset full = conn().call(QStringLiteral("STATION..sp_Test_Pair"), {1, 2, 3});
    EXPECT_EQ(full.toInt(QStringLiteral("Second")), 2);
    EXPECT_EQ(full.toInt(QStringLiteral("Third")), 3);
    EXPECT_EQ(conn().call(QStringLiteral("STATION..sp_Test_Pair"), {1, 2}).text(QStringLiteral("Third")), QStringLiteral("default"));
    for (const QVariantList& args : {QVariantList{1}, QVariantList{}}) {
        try {
            conn().call(QStringLiteral("STATION..sp_Test_Pair"), args);
            FAIL() << "no error with " << args.size() << " arguments";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains(QStringLiteral("STATION..sp_Test_Pair"))) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QStringLiteral("expects argument %1").arg(args.size() + 1))) << e.description().toStdString();
        }
    }
}

TEST_F(DataLayer, CounterMissingRowIsAnError)
{
    makeCounterTable();
    EXPECT_THROW(takeNextNumber(conn(), QStringLiteral("STATION..tbTestCounter"), QStringLiteral("LastNo"),
                                QStringLiteral("Name"), QStringLiteral("CS")),
                 DbError);
}

TEST_F(DataLayer, CounterTakesOnlyTheRowOfItsBoundKey)
{
    makeCounterTable();
    conn().execute(QStringLiteral("INSERT INTO STATION..tbTestCounter VALUES ('CS', 100), ('X''Y', 5), ('OTHER', 7)"));
    const QString table = QStringLiteral("STATION..tbTestCounter");
    EXPECT_EQ(takeNextNumber(conn(), table, QStringLiteral("LastNo"), QStringLiteral("Name"), QStringLiteral("X'Y")), 6);
    EXPECT_EQ(takeNextNumber(conn(), table, QStringLiteral("LastNo"), QStringLiteral("Name"), QStringLiteral("CS")), 101);
    EXPECT_THROW(takeNextNumber(conn(), table, QStringLiteral("LastNo"), QStringLiteral("Name"), QStringLiteral("CS' OR '1'='1")),
                 DbError);
    // Only names go into the statement's text: a fragment in their place is refused before it runs.
    EXPECT_THROW(takeNextNumber(conn(), table, QStringLiteral("LastNo"), QStringLiteral("Name = 'CS' OR 1 = 1 OR Name"),
                                QStringLiteral("CS")),
                 DbError);
    EXPECT_THROW(takeNextNumber(conn(), table + QStringLiteral(" SET LastNo = 0 --"), QStringLiteral("LastNo"),
                                QStringLiteral("Name"), QStringLiteral("CS")),
                 DbError);
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(LastNo) FROM STATION..tbTestCounter")), 101 + 6 + 7);
}

// A hold takes the rows of its bound key and changes nothing in them; names only go into the text.
TEST_F(DataLayer, HoldingRowsTakesThoseOfItsKeysAndChangesNone)
{
    makeCounterTable();
    conn().execute(QStringLiteral("INSERT INTO STATION..tbTestCounter VALUES ('CS', 100), ('X''Y', 5), ('OTHER', 7)"));
    const QString table = QStringLiteral("STATION..tbTestCounter");
    TransactionGuard tx(conn());
    EXPECT_EQ(holdRows(conn(), table, {QStringLiteral("Name")}, {QStringLiteral("X'Y")}), 1);
    EXPECT_EQ(holdRows(conn(), table, {QStringLiteral("Name"), QStringLiteral("LastNo")}, {QStringLiteral("CS"), 100}), 1);
    EXPECT_EQ(holdRows(conn(), table, {QStringLiteral("Name")}, {QStringLiteral("CS' OR '1'='1")}), 0);
    EXPECT_THROW(holdRows(conn(), table, {QStringLiteral("Name = Name OR 1 = 1 OR Name")}, {QStringLiteral("CS")}), DbError);
    EXPECT_THROW(holdRows(conn(), table + QStringLiteral(" SET LastNo = 0 --"), {QStringLiteral("Name")}, {QStringLiteral("CS")}), DbError);
    EXPECT_THROW(holdRows(conn(), table, {QStringLiteral("Name")}, {}), DbError);
    tx.commit();
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(LastNo) FROM STATION..tbTestCounter")), 100 + 5 + 7);
}

TEST_F(DataLayer, LikePatternsFindTypedWildcardsAsText)
{
    for (const char* r : {"10% OFF", "100 OFF", "A_B", "AXB", "A!B", "A!!B"})
        conn().execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks, StationID) VALUES ('L', ?, 'CL')"),
                       {QString::fromLatin1(r)});
    struct Case { QString pattern; QStringList found; };
    const Case cases[] = {
        {Like::startsWith(QStringLiteral("10%")), {QStringLiteral("10% OFF")}},
        {Like::contains(QStringLiteral("_")), {QStringLiteral("A_B")}},
        {Like::startsWith(QStringLiteral("A!")), {QStringLiteral("A!!B"), QStringLiteral("A!B")}},
        {Like::contains(QStringLiteral("!!")), {QStringLiteral("A!!B")}},
        {Like::contains(QStringLiteral("0 O")), {QStringLiteral("100 OFF")}},
        {Like::startsWith(QString()), {QStringLiteral("10% OFF"), QStringLiteral("100 OFF"), QStringLiteral("A!!B"),
                                       QStringLiteral("A!B"), QStringLiteral("AXB"), QStringLiteral("A_B")}},
    };
    for (const Case& c : cases) {
        const Recordset rs = conn().query(
            QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Remarks LIKE ? ESCAPE '!'"), {c.pattern});
        QStringList found;
        for (int r = 0; r < rs.recordCount(); ++r) found << rs.textAt(r, QStringLiteral("Remarks"));
        found.sort(); // by code point: the server's collation may order punctuation otherwise
        EXPECT_EQ(found, c.found) << c.pattern.toStdString();
    }
}

// A stored key compared by the key rule finds every spelling another program may have stored
// (blanks around it, small letters) on both engines; the stored spelling of a key is the exact one
// when there is one, else the first of the others, else none.
TEST_F(DataLayer, KeysAreFoundWhateverBlanksAndLetterCaseTheyWereStoredWith)
{
    for (const char* id : {"7026000001", "7026000001   ", " 790101b", "790101B  ", "7026000002 ", "7901011"})
        conn().execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks, StationID) VALUES (?, ?, 'CL')"),
                       {QString::fromLatin1(id), QStringLiteral("[") + QString::fromLatin1(id) + QStringLiteral("]")});
    struct Case {
        const char* key;
        QStringList found;  // the stored spellings, in brackets
        QString stored;     // StoredKeyOf
    };
    const Case cases[] = {
        {"7026000001", {"[7026000001   ]", "[7026000001]"}, QStringLiteral("7026000001")},
        {" 7026000001  ", {"[7026000001   ]", "[7026000001]"}, QStringLiteral("7026000001")},
        {"790101B", {"[ 790101b]", "[790101B  ]"}, QString()}, // no exact spelling: one of the others
        {"7026000002", {"[7026000002 ]"}, QStringLiteral("7026000002 ")},
        {"790101", {}, QString()},
        {"   ", {}, QString()},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        const Recordset rs = conn().query(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE %1").arg(KeySql::is(QStringLiteral("Idnum"))),
                                          {KeyText(key)});
        QStringList found;
        for (int r = 0; r < rs.recordCount(); ++r) found << rs.textAt(r, QStringLiteral("Remarks"));
        found.sort();
        EXPECT_EQ(found, c.found) << c.key;
        const QString stored = StoredKeyOf(conn(), QStringLiteral("STATION..tbStationLogs"), QStringLiteral("Idnum"), key);
        if (c.found.isEmpty()) EXPECT_TRUE(stored.isNull()) << c.key;
        else if (!c.stored.isNull()) EXPECT_EQ(stored, c.stored) << c.key;
        else EXPECT_TRUE(c.found.contains(QStringLiteral("[") + stored + QStringLiteral("]"))) << c.key << " gave " << stored.toStdString();
    }
    // a condition of the row narrows the spellings looked at
    EXPECT_TRUE(StoredKeyOf(conn(), QStringLiteral("STATION..tbStationLogs"), QStringLiteral("Idnum"), QStringLiteral("7026000001"),
                            QStringLiteral("StationID = ?"), {QStringLiteral("HS")})
                    .isNull());
}

TEST_F(DataLayer, TwoConnectionsNeverShareACounterNumber)
{
    makeCounterTable();
    conn().execute(QStringLiteral("INSERT INTO STATION..tbTestCounter VALUES ('CS', 100)"));
    const int perWorker = 40;
    const auto numbers = RunWorkstationsAtOnce(2, [&](Connection& c, int) {
        QStringList out;
        for (int i = 0; i < perWorker; ++i) {
            TransactionGuard tx(c);
            out << QString::number(takeNextNumber(c, QStringLiteral("STATION..tbTestCounter"), QStringLiteral("LastNo"),
                                                  QStringLiteral("Name"), QStringLiteral("CS")));
            tx.commit();
        }
        return out;
    });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Distinct(numbers).size(), 2 * perWorker);
    EXPECT_EQ(count(QStringLiteral("SELECT LastNo FROM STATION..tbTestCounter")), 100 + 2 * perWorker);
}

TEST_F(DataLayer, QuotesInScriptCommentsDoNotHideNames)
{
    // the PostgreSQL test database outlives one test: the table may be there from an earlier run
    conn().executeScript(QStringLiteral("-- the hospital's own table\n"
                                        "CREATE TABLE IF NOT EXISTS STATION..tbTestScript (Code VARCHAR(10));\n"
                                        "-- and its index's name\n"
                                        "CREATE INDEX IF NOT EXISTS ix_tbTestScript_Code ON STATION..tbTestScript (Code);\n"));
    conn().execute(QStringLiteral("DELETE FROM STATION..tbTestScript"));
    conn().execute(QStringLiteral("INSERT INTO STATION..tbTestScript (Code) VALUES ('A')"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbTestScript")), 1);
}

// A script runs the schema's statements alone: a row written through it would skip the write check
// and the key rule. A script with such a statement is refused whole, its schema statements too.
TEST_F(DataLayer, AScriptRunsOnlyTheSchemasStatements)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES ('X', 'kept')"));
    const auto logs = [this] {
        const Recordset rs = conn().query(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs ORDER BY LogID"));
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) out << rs.textAt(r, QStringLiteral("Remarks"));
        return out;
    };
    const QStringList before = logs();
    ASSERT_FALSE(before.isEmpty());
    const char* scripts[] = {
        "INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES ('X', 'through a script');",
        "update STATION..tbStationLogs SET Remarks = 'SCRIPTED';",
        "DELETE FROM STATION..tbStationLogs;",
        "WITH gone AS (SELECT 1 AS x) DELETE FROM STATION..tbStationLogs;",
        "CREATE TABLE STATION..tbTestScriptFirst (K INTEGER);\n-- then a row of the records\nINSERT INTO STATION..tbStationLogs "
        "(Idnum, Remarks) VALUES ('X', 'after the schema');\n",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        EXPECT_THROW(conn().executeScript(QString::fromLatin1(script)), DbError);
        EXPECT_EQ(logs(), before);
    }
    EXPECT_THROW(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbTestScriptFirst")), DbError) << "the script ran in part";
}

TEST_F(DataLayer, EmptyTextBindsAsTextAndNullAsNull)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                   {QStringLiteral("A"), QString()});
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                   {QStringLiteral("B"), QVariant()});
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                   {QStringLiteral("C"), QVariant(QMetaType(QMetaType::QString))});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseUserRights WHERE EmployeeRights = ''")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseUserRights WHERE EmployeeRights IS NULL")), 2);
}

// A date travels to the second, and a date or a date-time that is none (invalid, or a typed null)
// binds as NULL on both engines: the routines bind theirs as they hold them.
TEST_F(DataLayer, DatesBindToTheSecondAndOneThatIsNoneAsNull)
{
    const QDateTime withMilliseconds(QDate(2026, 3, 4), QTime(13, 5, 6, 789));
    const struct {
        const char* employee;
        QVariant bound;
        QVariant stored; // null: NULL
    } cases[] = {
        {"E1", withMilliseconds, QDateTime(QDate(2026, 3, 4), QTime(13, 5, 6))},
        {"E2", QDate(2026, 3, 4), QDateTime(QDate(2026, 3, 4), QTime(0, 0))},
        {"E3", QDateTime(), QVariant()},
        {"E4", QDate(), QVariant()},
        {"E5", QVariant(QMetaType(QMetaType::QDateTime)), QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.employee);
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, UpdatedOn) VALUES (?, ?)"),
                       {QString::fromLatin1(c.employee), c.bound});
        const Recordset rs = conn().query(QStringLiteral("SELECT UpdatedOn FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"),
                                          {QString::fromLatin1(c.employee)});
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.isNull(QStringLiteral("UpdatedOn")), c.stored.isNull());
        if (!c.stored.isNull()) EXPECT_EQ(rs.toDateTime(QStringLiteral("UpdatedOn")), c.stored.toDateTime());
    }
    // the date-time is found by its value to the second, as a save that read it back compares it
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseUserRights WHERE UpdatedOn = ?"),
                    {withMilliseconds.addMSecs(-789)}),
              1);
}

// A write the database refuses for a reason the user can act on (a rule of the tables, no right to
// write, a full disk) is worded for the user, the engine's code kept and its own text logged;
// inside a transaction it says the save was not saved.
TEST_F(DataLayer, ARefusedWriteIsToldInWords)
{
    const bool pg = conn().engine() == Engine::PostgreSQL;
    const QString insert = QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)");
    conn().execute(insert, {QStringLiteral("A"), QStringLiteral("|1")});
    struct Case {
        const char* name;
        QString before, after;
        QVariantList values;
        const char* told;
        const char* code;
        const char* logged;
        QString beforeInTransaction; // when it differs from before
    };
    QList<Case> cases = {
        {"a key used twice", QString(), QString(), {QStringLiteral("A"), QStringLiteral("|2")},
         "The database refused this change: it breaks a rule the database keeps for its records", pg ? "23505" : "19",
         pg ? "duplicate key" : "UNIQUE constraint failed"},
        {"a database that may not be written",
         pg ? QStringLiteral("SET default_transaction_read_only = on") : QStringLiteral("PRAGMA query_only = 1"),
         pg ? QStringLiteral("SET default_transaction_read_only = off") : QStringLiteral("PRAGMA query_only = 0"),
         {QStringLiteral("B"), QStringLiteral("|2")}, "The database refused this change: this workstation may not write to it",
         pg ? "25006" : "8", pg ? "read-only transaction" : "readonly", pg ? QStringLiteral("SET TRANSACTION READ ONLY") : QString()},
    };
    if (!pg) {
        // the file may grow no further than it is: a long text needs pages it cannot have
        const qint64 pages = DbValue::toLong(conn().scalar(QStringLiteral("PRAGMA page_count")));
        cases.append({"a full disk", QStringLiteral("PRAGMA max_page_count = %1").arg(pages),
                      QStringLiteral("PRAGMA max_page_count = 4294967294"), {QStringLiteral("C"), QString(200000, QLatin1Char('x'))},
                      "The database could not take this change: the disk that holds it is full.", "13", "full", QString()});
    }
    for (const bool inTransaction : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inTransaction ? " in a transaction" : ""));
            // the transaction is begun first: a database that may not be written refuses no BEGIN
            if (inTransaction) conn().beginTrans();
            const QString before = inTransaction && !c.beforeInTransaction.isEmpty() ? c.beforeInTransaction : c.before;
            if (!before.isEmpty()) conn().execute(before);
            CapturedWarnings warnings;
            QString told, code, serverText;
            try {
                conn().execute(insert, c.values);
                ADD_FAILURE() << "the write was taken";
            } catch (const DbError& e) {
                told = e.description();
                code = e.code();
                serverText = e.serverText(); // what the engine said, for the code that reads it
            }
            // SQLite rolls a transaction back itself after a full disk: the rollback finds it ended
            if (conn().inTransaction()) conn().rollbackTrans();
            if (!c.after.isEmpty()) conn().execute(c.after);
            EXPECT_TRUE(told.startsWith(QString::fromLatin1(c.told))) << told.toStdString();
            EXPECT_TRUE(told.endsWith(inTransaction ? QStringLiteral(" What was being saved was not saved.")
                                                    : QStringLiteral(" The change was not made.")))
                << told.toStdString();
            EXPECT_EQ(code, QString::fromLatin1(c.code));
            EXPECT_TRUE(serverText.contains(QString::fromLatin1(c.logged), Qt::CaseInsensitive)) << serverText.toStdString();
            EXPECT_TRUE(warnings.lines().join(QLatin1Char('\n')).contains(QString::fromLatin1(c.logged), Qt::CaseInsensitive))
                << warnings.lines().join(QLatin1Char('\n')).toStdString();
        }
    }
    // any other failure keeps the server's text
    try {
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNoSuchTable (A) VALUES (?)"), {1});
        ADD_FAILURE() << "the write was taken";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("tbnosuchtable"), Qt::CaseInsensitive)) << e.what();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseUserRights")), 1);
}

// PostgreSQL: a read the database refuses because the program's database user has no right to read
// the table is told as a read refused, never as a change refused; a write so refused stays a change.
TEST_F(DataLayer, AReadWithoutTheRightIsToldAsARead)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "a database user's rights";
    conn().execute(QStringLiteral("DROP ROLE IF EXISTS cathlab_test_reader"));
    conn().execute(QStringLiteral("CREATE ROLE cathlab_test_reader"));
    conn().execute(QStringLiteral("GRANT USAGE ON SCHEMA station TO cathlab_test_reader"));
    conn().execute(QStringLiteral("SET ROLE cathlab_test_reader"));
    const auto told = [&](const QString& sql) {
        try {
            conn().query(sql);
        } catch (const DbError& e) {
            return e.description();
        }
        return QStringLiteral("taken");
    };
    const QString read = told(QStringLiteral("SELECT EmployeeID FROM STATION..tbNurseUserRights"));
    const QString write = told(QStringLiteral("DELETE FROM STATION..tbNurseUserRights"));
    conn().execute(QStringLiteral("RESET ROLE"));
    conn().execute(QStringLiteral("REVOKE USAGE ON SCHEMA station FROM cathlab_test_reader"));
    conn().execute(QStringLiteral("DROP ROLE cathlab_test_reader"));
    EXPECT_EQ(read, QStringLiteral("The database refused to let this workstation read these records: its database user has no right to "
                                   "read them."));
    EXPECT_TRUE(write.startsWith(QStringLiteral("The database refused this change: this workstation may not write to it"))) << write.toStdString();
}

TEST_F(DataLayer, AReadOnlyDatabaseIsToldApart)
{
    EXPECT_FALSE(conn().isReadOnly());
    if (conn().engine() == Engine::PostgreSQL) {
        // a server or session that writes nothing (a standby, a read-only role)
        conn().execute(QStringLiteral("SET default_transaction_read_only = on"));
        EXPECT_TRUE(conn().isReadOnly());
        conn().execute(QStringLiteral("SET default_transaction_read_only = off"));
        EXPECT_FALSE(conn().isReadOnly());
        return;
    }
    // SQLite: a file that SQLite opens read-only whoever runs the program (root included), here
    // by a write version above 2 in its header
    ConnectionSettings s = TestDatabase::lastSettings();
    s.sqlitePath += QStringLiteral(".ro");
    ASSERT_TRUE(QFile::copy(TestDatabase::lastSettings().sqlitePath, s.sqlitePath));
    {
        QFile f(s.sqlitePath);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(18));
        ASSERT_EQ(f.write("\x03", 1), 1);
    }
    auto readOnly = Connection::open(s);
    EXPECT_TRUE(readOnly->isReadOnly());
    EXPECT_GT(DbValue::toLong(readOnly->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))), 0); // still read
    EXPECT_THROW(readOnly->execute(QStringLiteral("DELETE FROM PASSWORD..tbPasswordMain")), DbError);
}

TEST_F(DataLayer, ValuesComeBackTypedAsTheDriverTypesThem)
{
    struct Case { const char* sql; QMetaType::Type sqliteType; bool null; const char* text; };
    const Case cases[] = {
        {"SELECT 7 AS V", QMetaType::LongLong, false, "7"},
        {"SELECT 2.5 AS V", QMetaType::Double, false, "2.5"},
        {"SELECT 'Pe\xc3\xb1" "a' AS V", QMetaType::QString, false, "Pe\xc3\xb1" "a"},
        {"SELECT '' AS V", QMetaType::QString, false, ""},
        {"SELECT NULL AS V", QMetaType::QString, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const Recordset rs = conn().query(QString::fromUtf8(c.sql));
        ASSERT_EQ(rs.recordCount(), 1);
        const QVariant v = rs.value(QStringLiteral("v"));
        EXPECT_EQ(v.isNull(), c.null);
        EXPECT_EQ(rs.text(QStringLiteral("V")), QString::fromUtf8(c.text));
        // an empty text is a text, not a missing one
        if (!c.null) EXPECT_FALSE(v.toString().isNull());
        if (conn().engine() == Engine::SQLite) EXPECT_EQ(v.typeId(), int(c.sqliteType));
    }
    // a bound parameter as the only value of the row: its type follows what was bound
    if (conn().engine() == Engine::SQLite) {
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ?"), {QByteArray("\x01\x02", 2)}), QVariant(QByteArray("\x01\x02", 2)));
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ?"), {true}), QVariant(qint64(1)));
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ?"), {QTime(7, 8, 9)}), QVariant(QStringLiteral("07:08:09.000")));
    }
}

// SQLite: a result keeps its texts of Latin-1 and its whole numbers without a variant made first;
// each value reads back as the driver's UTF-8 decodes it, alone in a short result and in every row
// of a long one, and among values of other types in one column.
TEST_F(DataLayer, EveryValueReadsBackAsItsUtf8DecodesInShortAndLongResults)
{
    if (conn().engine() != Engine::SQLite) GTEST_SKIP() << "SQLite's values";
    const auto text = [](const char* utf8) { return QVariant(QString::fromUtf8(utf8)); };
    struct Case { const char* sql; QVariant expected; };
    const Case cases[] = {
        {"'Pe\xc3\xb1" "a'", text("Pe\xc3\xb1" "a")},                                 // Latin-1 beyond ASCII
        {"'\xc2\x80 \xc3\xbf'", text("\xc2\x80 \xc3\xbf")},                         // the first and last of them
        {"'Pe\xc3\xb1" "a \xe2\x82\xac'", text("Pe\xc3\xb1" "a \xe2\x82\xac")},     // beyond Latin-1
        {"CAST(X'50C3' AS TEXT)", text("\x50\xc3")},                                     // a sequence cut short
        {"CAST(X'C3C3' AS TEXT)", text("\xc3\xc3")},                                     // a lead byte without its follower
        {"CAST(X'C0AF' AS TEXT)", text("\xc0\xaf")},                                     // an overlong form
        {"'plain'", text("plain")},
        {"''", text("")},
        {"NULL", QVariant(QMetaType::fromType<QString>())},
        {"7", QVariant(qint64(7))},
        {"-9000000000", QVariant(qint64(-9000000000LL))},
        {"2.5", QVariant(2.5)},
    };
    const auto check = [](const QVariant& v, const QVariant& expected) {
        EXPECT_EQ(v.typeId(), expected.typeId());
        EXPECT_EQ(v.isNull(), expected.isNull());
        EXPECT_EQ(v, expected);
    };
    const QString rows = QStringLiteral("WITH RECURSIVE G(N) AS (SELECT 0 UNION ALL SELECT N + 1 FROM G WHERE N < 99) ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString value = QString::fromUtf8(c.sql);
        check(conn().scalar(QStringLiteral("SELECT ") + value + QStringLiteral(" AS V")), c.expected);
        const Recordset rs = conn().query(rows + QStringLiteral("SELECT N, ") + value + QStringLiteral(" AS V FROM G ORDER BY N"));
        ASSERT_EQ(rs.recordCount(), 100);
        for (int r : {0, 1, 99}) check(rs.valueAt(r, 1), c.expected);
    }
    QString mixed = rows + QStringLiteral("SELECT N, CASE N % ") + QString::number(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) mixed += QStringLiteral(" WHEN %1 THEN %2").arg(i).arg(QString::fromUtf8(cases[i].sql));
    const Recordset rs = conn().query(mixed + QStringLiteral(" END AS V FROM G ORDER BY N"));
    ASSERT_EQ(rs.recordCount(), 100);
    for (int r = 0; r < 100; ++r) {
        SCOPED_TRACE(r);
        check(rs.valueAt(r, 1), cases[size_t(r) % std::size(cases)].expected);
    }
}

TEST_F(DataLayer, AFailureAtALaterRowFailsTheStatement)
{
    conn().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS STATION..tbTestRows (N INTEGER, V BIGINT)"));
    conn().execute(QStringLiteral("DELETE FROM STATION..tbTestRows"));
    conn().execute(QStringLiteral("INSERT INTO STATION..tbTestRows (N, V) VALUES (?, ?)"), {1, qint64(5)});
    conn().execute(QStringLiteral("INSERT INTO STATION..tbTestRows (N, V) VALUES (?, ?)"), {2, std::numeric_limits<qint64>::min()});
    // the first row reads (in the order stored: a sort would compute every row before the first);
    // the second's value overflows: no half result may pass for the whole
    EXPECT_THROW(conn().query(QStringLiteral("SELECT N, ABS(V) AS A FROM STATION..tbTestRows WHERE N > ?"), {0}), DbError);
    EXPECT_EQ(conn().query(QStringLiteral("SELECT N, ABS(V) AS A FROM STATION..tbTestRows WHERE N < ? ORDER BY N"), {2}).recordCount(), 1);
}

// A statement read again takes its reply whole when the last one was short, row by row when it was
// long: either way every row comes, and a failure at a later row fails the whole statement.
TEST_F(DataLayer, AStatementReadAgainGivesEveryRowWhateverTheLengthOfItsLastReply)
{
    conn().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS STATION..tbTestRows (N INTEGER, V BIGINT)"));
    conn().execute(QStringLiteral("DELETE FROM STATION..tbTestRows"));
    conn().execute(QStringLiteral("INSERT INTO STATION..tbTestRows (N, V) VALUES (?, ?)"), {1, qint64(5)});
    const QString read = QStringLiteral("SELECT N, ABS(V) AS A FROM STATION..tbTestRows WHERE N > ?");
    ASSERT_EQ(conn().query(read, {0}).recordCount(), 1);
    conn().execute(QStringLiteral("INSERT INTO STATION..tbTestRows (N, V) VALUES (?, ?)"), {2, std::numeric_limits<qint64>::min()});
    EXPECT_THROW(conn().query(read, {0}), DbError);
    conn().execute(QStringLiteral("DELETE FROM STATION..tbTestRows WHERE N = 2"));
    conn().execute(QStringLiteral("INSERT INTO STATION..tbTestRows (N, V) WITH RECURSIVE S(K) AS (SELECT 3 UNION ALL "
                                  "SELECT K + 1 FROM S WHERE K < 9002) SELECT K, K FROM S"));
    const auto sum = [](const Recordset& rs) {
        qint64 total = 0;
        for (int i = 0; i < rs.recordCount(); ++i) total += rs.valueAt(i, QStringLiteral("A")).toLongLong();
        return total;
    };
    const qint64 whole = 5 + (qint64(3) + 9002) * 9000 / 2;
    for (int run = 0; run < 2; ++run) { // after a short reply, then after a long one
        const Recordset rs = conn().query(read, {0});
        EXPECT_EQ(rs.recordCount(), 9001) << run;
        EXPECT_EQ(sum(rs), whole) << run;
    }
    conn().execute(QStringLiteral("DELETE FROM STATION..tbTestRows WHERE N > ?"), {1});
    EXPECT_EQ(conn().query(read, {0}).recordCount(), 1);
}

TEST_F(DataLayer, AKeptStatementSeesColumnsAddedAfterIt)
{
    struct Case { const char* sql; QVariantList params; };
    const Case cases[] = {
        {"SELECT * FROM STATION..tbTestColumns", {}},
        {"SELECT * FROM STATION..tbTestColumns WHERE A = ?", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        conn().execute(QStringLiteral("DROP TABLE IF EXISTS STATION..tbTestColumns"));
        conn().execute(QStringLiteral("CREATE TABLE STATION..tbTestColumns (A INTEGER)"));
        conn().execute(QStringLiteral("INSERT INTO STATION..tbTestColumns (A) VALUES (1)"));
        const QString sql = QString::fromLatin1(c.sql);
        ASSERT_EQ(conn().query(sql, c.params).fieldCount(), 1);
        conn().execute(QStringLiteral("ALTER TABLE STATION..tbTestColumns ADD COLUMN B INTEGER"));
        conn().execute(QStringLiteral("UPDATE STATION..tbTestColumns SET B = 2"));
        const Recordset rs = conn().query(sql, c.params);
        ASSERT_EQ(rs.fieldCount(), 2);
        EXPECT_EQ(rs.toInt(QStringLiteral("b")), 2);
        EXPECT_EQ(rs.toInt(QStringLiteral("a")), 1);
    }
}

// The tables change under a save (a newer build brings them up to date at another workstation):
// the server refuses the statements it prepared before and ends the save's transaction. The save
// fails in plain words, nothing of it is kept, and the same save made again goes through, every
// statement prepared afresh (not only the one that failed).
TEST_F(DataLayer, TablesChangedUnderASaveFailItInWordsAndTheSameSaveThenWorks)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "SQLite parses a statement again by itself";
    conn().execute(QStringLiteral("DROP TABLE IF EXISTS STATION..tbTestColumns"));
    conn().execute(QStringLiteral("CREATE TABLE STATION..tbTestColumns (A INTEGER)"));
    conn().execute(QStringLiteral("INSERT INTO STATION..tbTestColumns (A) VALUES (1)"));
    const QString insert = QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES (?, ?)");
    const QStringList reads = {QStringLiteral("SELECT * FROM STATION..tbTestColumns WHERE A = ?"),
                               QStringLiteral("SELECT * FROM STATION..tbTestColumns WHERE A >= ?")};
    const auto save = [&] {
        TransactionGuard tx(conn());
        conn().execute(insert, {QStringLiteral("T1"), QStringLiteral("saved")});
        int columns = 0;
        for (const QString& read : reads) columns += conn().query(read, {1}).fieldCount();
        tx.commit();
        return columns;
    };
    ASSERT_EQ(save(), 2);
    conn().execute(QStringLiteral("DELETE FROM STATION..tbStationLogs WHERE Idnum = 'T1'"));
    {
        TestDatabase::Workstation other = TestDatabase::openAnother();
        other->execute(QStringLiteral("ALTER TABLE STATION..tbTestColumns ADD COLUMN B INTEGER"));
    }
    CapturedWarnings warnings;
    try {
        save();
        ADD_FAILURE() << "the save went on";
    } catch (const DbTablesChanged& e) {
        EXPECT_EQ(e.description(), QStringLiteral("The database's tables were changed while this was being saved, so nothing was "
                                                  "saved. Please save again."));
    }
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ?"), {QStringLiteral("T1")}), 0);
    EXPECT_EQ(save(), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ?"), {QStringLiteral("T1")}), 1);
}

// The server parses and plans a read without values once, not on every run: it is kept prepared
// as a statement with values is.
TEST_F(DataLayer, AReadWithoutValuesIsPreparedOnce)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "SQLite keeps every statement";
    const QString read = QStringLiteral("SELECT Idnum FROM STATION..tbStationLogs ORDER BY Idnum");
    conn().query(read);
    conn().query(read);
    const QString translated = Dialect::translate(Engine::PostgreSQL, read);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement = ?"), {translated}), 1);
}

TEST(SqliteConnection, ClosingTheDatabaseUnderKeptStatementsReleasesTheFile)
{
    if (TestDatabase::usingPostgres()) GTEST_SKIP() << "a SQLite file";
    QTemporaryDir dir;
    ConnectionSettings s;
    s.sqlitePath = dir.filePath(QStringLiteral("closing.sqlite"));
    auto c = Connection::open(s);
    c->useWriteAheadLog();
    c->execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    c->execute(QStringLiteral("INSERT INTO t (a) VALUES (?)"), {1});
    EXPECT_EQ(c->query(QStringLiteral("SELECT a FROM t WHERE a = ?"), {1}).recordCount(), 1);
    ASSERT_TRUE(QFile::exists(s.sqlitePath + QStringLiteral("-wal")));
    c->database().close();
    EXPECT_THROW(c->query(QStringLiteral("SELECT a FROM t WHERE a = ?"), {1}), DbError);
    // the last connection to the file is closed: it folded its log into the file and removed it
    EXPECT_FALSE(QFile::exists(s.sqlitePath + QStringLiteral("-wal")));
}

// PostgreSQL: every column type reads back as the same value of the same type, whether the
// statement ran with bound values or without, in a short result and in a long one.
TEST_F(DataLayer, ServerColumnsReadBackAsTheirTypes)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "the server's column types";
    struct Case { const char* expr; QVariant expected; };
    const Case cases[] = {
        {"CAST(7 AS SMALLINT)", QVariant(7)},
        {"CAST(-7 AS INTEGER)", QVariant(-7)},
        {"CAST(2147483647 AS INTEGER)", QVariant(2147483647)},
        {"CAST(-2147483648 AS INTEGER)", QVariant(int(-2147483647 - 1))},
        {"CAST(99999999999999.9999 AS NUMERIC(18,4))", QVariant(99999999999999.9999)},
        {"CAST(9000000000 AS BIGINT)", QVariant(qulonglong(9000000000ULL))},
        {"CAST(-9000000000 AS BIGINT)", QVariant(qlonglong(-9000000000LL))},
        {"CAST(12.3456 AS NUMERIC(18,4))", QVariant(12.3456)},
        {"CAST(-0.5 AS NUMERIC)", QVariant(-0.5)},
        {"CAST(0.1 AS REAL)", QVariant(0.1)},
        {"CAST(2.5 AS DOUBLE PRECISION)", QVariant(2.5)},
        {"CAST('-Infinity' AS DOUBLE PRECISION)", QVariant(-qInf())},
        {"TRUE", QVariant(true)},
        {"FALSE", QVariant(false)},
        {"CAST('2026-03-04' AS DATE)", QVariant(QDate(2026, 3, 4))},
        {"CAST('2026-03-04 13:05:06' AS TIMESTAMP(0))", QVariant(QDateTime(QDate(2026, 3, 4), QTime(13, 5, 6)))},
        {"CAST('2026-12-31 23:59:58.25' AS TIMESTAMP)", QVariant(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58, 250)))},
        {"CAST('0099-01-02 00:00:00' AS TIMESTAMP(0))", QVariant(QDateTime(QDate(99, 1, 2), QTime(0, 0)))},
        {"CAST('07:08:09' AS TIME)", QVariant(QTime(7, 8, 9))},
        {"CAST('\\x00012700ff' AS BYTEA)", QVariant(QByteArray("\x00\x01\x27\x00\xff", 5))},
        {"'Pe\xc3\xb1" "a \xe2\x82\xac'", QVariant(QString::fromUtf8("Pe\xc3\xb1" "a \xe2\x82\xac"))},
        {"'C1001\xc3\x83'", QVariant(QString::fromUtf8("C1001\xc3\x83"))}, // beyond ASCII, within Latin-1
        {"REPEAT('\xc3\x91', 300)", QVariant(QString(300, QChar(0x00D1)))},      // longer than a name's box
        {"CAST('plain ' AS CHAR(8))", QVariant(QStringLiteral("plain   "))},
        {"''", QVariant(QStringLiteral(""))},
        {"CAST(NULL AS INTEGER)", QVariant(QMetaType(QMetaType::Int))},
        {"CAST(NULL AS BIGINT)", QVariant(QMetaType(QMetaType::LongLong))},
        {"CAST(NULL AS NUMERIC)", QVariant(QMetaType(QMetaType::Double))},
        {"CAST(NULL AS TIMESTAMP(0))", QVariant(QMetaType(QMetaType::QDateTime))},
        {"CAST(NULL AS DATE)", QVariant(QMetaType(QMetaType::QDate))},
        {"CAST(NULL AS SMALLINT) IS NULL", QVariant(true)},
        {"CAST(NULL AS VARCHAR(5))", QVariant(QMetaType(QMetaType::QString))},
        {"CAST(NULL AS BYTEA)", QVariant(QMetaType(QMetaType::QByteArray))},
    };
    auto check = [](const QVariant& v, const QVariant& expected) {
        EXPECT_EQ(v.typeId(), expected.typeId());
        EXPECT_EQ(v.isNull(), expected.isNull());
        if (!expected.isNull()) EXPECT_EQ(v, expected);
    };
    for (const Case& c : cases) {
        const QString expr = QString::fromUtf8(c.expr);
        SCOPED_TRACE(c.expr);
        check(conn().scalar(QStringLiteral("SELECT ") + expr + QStringLiteral(" AS V")), c.expected);
        check(conn().scalar(QStringLiteral("SELECT ") + expr + QStringLiteral(" AS V WHERE 1 = ?"), {1}), c.expected);
        // a long result, every row of it (the first and the last) alike
        const Recordset rs = conn().query(QStringLiteral("SELECT g, ") + expr + QStringLiteral(" AS V FROM generate_series(1, ?) g ORDER BY g"), {100});
        ASSERT_EQ(rs.recordCount(), 100);
        check(rs.valueAt(0, QStringLiteral("v")), c.expected);
        check(rs.valueAt(99, QStringLiteral("v")), c.expected);
    }
}

// PostgreSQL: a session the server or the role gives another date style reads its dates and times
// as they are stored all the same, also once the session is made again after the server ended it;
// the order of days and months it reads in a text stays its own.
TEST_F(DataLayer, DatesReadBackWhateverTheSessionsDateStyle)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "the server's date style";
    const TestDatabase::SessionOptions dayFirst("-c DateStyle=SQL,DMY");
    const auto c = Connection::open(TestDatabase::lastSettings());
    for (const bool madeAgain : {false, true}) {
        SCOPED_TRACE(madeAgain ? "made again" : "first");
        if (madeAgain) ServerLink::endSession(*c);
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT CAST('2026-03-04 13:05:06' AS TIMESTAMP(0))")),
                  QVariant(QDateTime(QDate(2026, 3, 4), QTime(13, 5, 6))));
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT CAST('2026-03-04' AS DATE) WHERE 1 = ?"), {1}), QVariant(QDate(2026, 3, 4)));
        EXPECT_EQ(c->scalar(QStringLiteral("SELECT CAST('04/03/2026' AS DATE)")), QVariant(QDate(2026, 3, 4)));
    }
}

// PostgreSQL: a session the server, the database or the role puts in another time zone reads the
// server's clock in the workstation's zone all the same (the day's postings and checks are the
// hospital's day), also once the session is made again after the server ended it.
TEST_F(DataLayer, TheServersClockIsReadInTheWorkstationsZoneWhateverTheSessionsZone)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "the server's time zone";
    // fourteen hours east of UTC and ten west: one of them is far from any workstation's zone
    for (const char* zone : {"Pacific/Kiritimati", "Pacific/Honolulu"}) {
        SCOPED_TRACE(zone);
        const TestDatabase::SessionOptions elsewhere(QByteArray("-c TimeZone=") + zone);
        const auto c = Connection::open(TestDatabase::lastSettings());
        for (const bool madeAgain : {false, true}) {
            SCOPED_TRACE(madeAgain ? "made again" : "first");
            if (madeAgain) ServerLink::endSession(*c);
            const QDateTime server = c->serverDateTime();
            EXPECT_LT(qAbs(server.secsTo(QDateTime::currentDateTime())), 120) << server.toString(Qt::ISODate).toStdString();
        }
    }
}

// PostgreSQL: a bound value reaches the column as the server takes it, in its own type.
TEST_F(DataLayer, BoundValuesReachServerColumnsAsTheyTakeThem)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "the server's column types";
    conn().execute(QStringLiteral("DROP TABLE IF EXISTS station.tbtestbind"));
    conn().execute(QStringLiteral("CREATE TABLE station.tbtestbind (I INTEGER, B BIGINT, S SMALLINT, T VARCHAR(40), "
                                  "D DOUBLE PRECISION, N NUMERIC(30,4), TS TIMESTAMP(0), BY BYTEA)"));
    struct Case { const char* column; QVariant bound; QVariant expected; };
    const Case cases[] = {
        {"I", QVariant(2.5), QVariant(3)},
        {"I", QVariant(-2.5), QVariant(-3)},
        {"I", QVariant(qlonglong(-12)), QVariant(-12)},
        {"B", QVariant(qlonglong(9000000000LL)), QVariant(qulonglong(9000000000ULL))},
        {"S", QVariant(true), QVariant(1)},
        {"S", QVariant(false), QVariant(0)},
        {"T", QVariant(7), QVariant(QStringLiteral("7"))},
        {"T", QVariant(2.5), QVariant(QStringLiteral("2.5"))},
        {"T", QVariant(QStringLiteral("it's \\ ?")), QVariant(QStringLiteral("it's \\ ?"))},
        {"T", QVariant(QString()), QVariant(QStringLiteral(""))},
        {"T", QVariant(), QVariant(QMetaType(QMetaType::QString))},
        {"D", QVariant(0.1), QVariant(0.1)},
        {"D", QVariant(1e-300), QVariant(1e-300)},
        {"N", QVariant(1e20), QVariant(1e20)},
        {"N", QVariant(QStringLiteral("12.5")), QVariant(12.5)},
        // an amount: its decimal into a numeric or text column, rounded to the peso into a whole one
        {"N", Money::fromCentavos(123456789).toStored(), QVariant(1234567.89)},
        {"T", Money::fromCentavos(123450).toStored(), QVariant(QStringLiteral("1234.5"))},
        {"I", Money::fromCentavos(250).toStored(), QVariant(3)},
        {"I", Money::fromCentavos(-250).toStored(), QVariant(-3)},
        {"TS", QVariant(QDateTime(QDate(2026, 3, 4), QTime(13, 5, 6))), QVariant(QDateTime(QDate(2026, 3, 4), QTime(13, 5, 6)))},
        {"TS", QVariant(QDate(2026, 3, 4)), QVariant(QDateTime(QDate(2026, 3, 4), QTime(0, 0)))},
        {"TS", QVariant(QMetaType(QMetaType::QDateTime)), QVariant(QMetaType(QMetaType::QDateTime))},
        {"BY", QVariant(QByteArray("\x00\x01'\\\xff", 5)), QVariant(QByteArray("\x00\x01'\\\xff", 5))},
    };
    for (const Case& c : cases) {
        const QString column = QString::fromLatin1(c.column);
        SCOPED_TRACE(c.column + (" " + c.bound.toString()).toStdString());
        conn().execute(QStringLiteral("DELETE FROM station.tbtestbind"));
        conn().execute(QStringLiteral("INSERT INTO station.tbtestbind (%1) VALUES (?)").arg(column), {c.bound});
        const QVariant v = conn().scalar(QStringLiteral("SELECT %1 FROM station.tbtestbind").arg(column));
        EXPECT_EQ(v.typeId(), c.expected.typeId());
        EXPECT_EQ(v.isNull(), c.expected.isNull());
        if (!c.expected.isNull()) EXPECT_EQ(v, c.expected);
    }
}

// A failed statement fails with the server's own words; inside a transaction the rest of it
// fails too until it is rolled back, and the connection then works again.
TEST_F(DataLayer, AFailedStatementGivesTheServersMessage)
{
    struct Case { const char* sql; QVariantList params; const char* words; };
    const Case cases[] = {
        {"SELECT * FROM STATION..tbNoSuchTable", {}, "tbnosuchtable"},
        {"SELECT * FROM STATION..tbNoSuchTable WHERE 1 = ?", {1}, "tbnosuchtable"},
        {"SELECT NoSuchColumn FROM STATION..tbStationLogs WHERE Idnum = ?", {QStringLiteral("x")}, "nosuchcolumn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            conn().query(QString::fromLatin1(c.sql), c.params);
            ADD_FAILURE() << "no error";
        } catch (const DbError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.words), Qt::CaseInsensitive)) << e.what();
        }
    }
    if (conn().engine() != Engine::PostgreSQL) return;
    conn().beginTrans();
    conn().execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES (?, ?)"), {QStringLiteral("T1"), QStringLiteral("kept?")});
    EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO STATION..tbNoSuchTable (A) VALUES (?)"), {1}), DbError);
    try {
        conn().query(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ?"), {QStringLiteral("T1")});
        ADD_FAILURE() << "a statement after the failure ran";
    } catch (const DbError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("aborted"))) << e.what();
    }
    conn().rollbackTrans();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ?"), {QStringLiteral("T1")}), 0);
}

// The server ends the session between actions (a restart, an administrator): the next statement
// runs on a session made again, with the session's settings and with statements kept before.
TEST_F(DataLayer, ASessionTheServerEndedIsMadeAgainBeforeTheNextStatement)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "a server's session";
    conn().setCommandTimeout(120);
    const QString byId = QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ?");
    EXPECT_EQ(conn().scalar(byId, {QStringLiteral("T1")}).toInt(), 0); // kept on the first session
    const QVariant before = conn().scalar(QStringLiteral("SELECT pg_backend_pid()"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ServerLink::endSession(conn());
        EXPECT_TRUE(conn().isOpen());
        conn().execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES (?, ?)"),
                       {QStringLiteral("T1"), QStringLiteral("after")});
        EXPECT_EQ(conn().scalar(byId, {QStringLiteral("T1")}).toInt(), round + 1);
    }
    EXPECT_NE(conn().scalar(QStringLiteral("SELECT pg_backend_pid()")), before);
    EXPECT_EQ(conn().scalar(QStringLiteral("SHOW statement_timeout")).toString(), QStringLiteral("2min"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SHOW client_min_messages")).toString(), QStringLiteral("warning"));
}

// A session ended inside a save takes the save with it: the statement fails in words, nothing is
// kept, the rollback has nothing left to do, and the next action works.
TEST_F(DataLayer, ASessionEndedInsideASaveFailsItInWords)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "a server's session";
    const QString insert = QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES (?, ?)");
    CapturedWarnings warnings;
    try {
        TransactionGuard tx(conn());
        conn().execute(insert, {QStringLiteral("T1"), QStringLiteral("first line")});
        ServerLink::endSession(conn());
        conn().execute(insert, {QStringLiteral("T1"), QStringLiteral("second line")});
        ADD_FAILURE() << "the save went on";
    } catch (const DbLinkLost& e) {
        EXPECT_EQ(e.description(), QStringLiteral("The connection to the database server was lost. What was being saved was not saved. "
                                                  "The program connects again at your next action."));
        EXPECT_FALSE(e.toldBefore());
    }
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_FALSE(warnings.lines().join(QLatin1Char('\n')).contains(QLatin1String("Rolling back"))) << warnings.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ?"), {QStringLiteral("T1")}), 0);
}

// While the server cannot be reached every statement says so (the first that the link is lost,
// the later ones that it still cannot be reached); once it is back the next statement works.
TEST_F(DataLayer, WhileTheServerIsAwayStatementsSaySoThenWorkWhenItIsBack)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "a server's session";
    const QString byId = QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ?");
    for (int outage = 0; outage < 2; ++outage) {
        SCOPED_TRACE(outage);
        {
            ServerAway away(conn());
            struct Case { const char* start; bool toldBefore; };
            const Case cases[] = {{"The connection to the database server was lost, and it cannot be made again now. "
                                   "The program tries again at your next action.\n\n", false},
                                  {"The database server still cannot be reached. The program tries again at your next action.\n\n", true},
                                  {"The database server still cannot be reached.", true}};
            for (const Case& c : cases) {
                try {
                    conn().scalar(byId, {QStringLiteral("T1")});
                    ADD_FAILURE() << "ran while the server was away";
                } catch (const DbLinkLost& e) {
                    EXPECT_TRUE(e.description().startsWith(QLatin1String(c.start))) << e.what();
                    EXPECT_FALSE(e.description().contains(QLatin1String("terminating connection"))) << e.what();
                    EXPECT_EQ(e.toldBefore(), c.toldBefore);
                }
                EXPECT_TRUE(conn().isOpen());
            }
        }
        EXPECT_EQ(conn().scalar(byId, {QStringLiteral("T1")}).toInt(), 0);
        TransactionGuard tx(conn());
        conn().execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES (?, ?)"),
                       {QStringLiteral("T2"), QStringLiteral("back")});
        tx.commit();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ?"), {QStringLiteral("T2")}), 2);
}

// A session ended under a read (a restart) and then a server that refuses the new one: the first
// try to connect again says that the link was lost and cannot be made again, not that it "still"
// cannot be reached, whatever the window made of the read's own failure.
TEST_F(DataLayer, TheFirstTryToConnectAgainAfterASessionEndedUnderAReadIsNotSaidAsStill)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "a server's session";
    const QString byId = QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ?");
    auto holder = TestDatabase::openAnother();
    holder->beginTrans();
    holder->execute(QStringLiteral("LOCK TABLE STATION..tbStationLogs IN ACCESS EXCLUSIVE MODE"));
    const qint64 session = conn().serverProcess();
    std::optional<ServerAway> away;
    ServerLink::whileWaiting(
        session,
        [&] {
            try {
                conn().scalar(byId, {QStringLiteral("T1")});
                ADD_FAILURE() << "read while the server went away";
            } catch (const DbLinkLost&) {
                // the window took it as a list not read
            }
        },
        [&away, session] { away.emplace(session); });
    holder.reset();
    {
        const char* const said[] = {"The connection to the database server was lost, and it cannot be made again now.",
                                    "The database server still cannot be reached."};
        for (const char* start : said) {
            try {
                conn().scalar(byId, {QStringLiteral("T1")});
                ADD_FAILURE() << "ran while the server was away";
            } catch (const DbLinkLost& e) {
                EXPECT_TRUE(e.description().startsWith(QLatin1String(start))) << e.what();
            }
        }
        away.reset();
    }
    EXPECT_EQ(conn().scalar(byId, {QStringLiteral("T1")}).toInt(), 0);
}

// Another process keeps the file's write-ahead log index locked (the locks every reader and writer
// of the file takes for a moment) past SQLite's own retries: its "locking protocol" failure is told
// as a wait past the lock wait, in words, not as the engine's text; once let go the file reads.
TEST_F(DataLayer, ALogIndexAnotherProcessKeepsLockedIsToldAsAWait)
{
    if (conn().engine() != Engine::SQLite || conn().settings().sqlitePath == QLatin1String(":memory:"))
        GTEST_SKIP() << "an SQLite file's locks";
    const QString byId = QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ?");
    ASSERT_EQ(conn().scalar(byId, {QStringLiteral("T1")}).toInt(), 0);
    const QByteArray index = QFile::encodeName(conn().settings().sqlitePath + QStringLiteral("-shm"));
    ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(index)));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // the other process: every lock of the index (bytes 120 to 127), then nothing until killed
        const int fd = open(index.constData(), O_RDWR);
        struct flock all = {};
        all.l_type = F_WRLCK;
        all.l_whence = SEEK_SET;
        all.l_start = 120;
        all.l_len = 8;
        const char held = fd >= 0 && fcntl(fd, F_SETLK, &all) == 0 ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        for (;;) pause();
    }
    auto letGo = qScopeGuard([holder] {
        kill(holder, SIGKILL);
        waitpid(holder, nullptr, 0);
    });
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(held, 'y');
    conn().setLockWait(200);
    try {
        conn().scalar(byId, {QStringLiteral("T1")});
        ADD_FAILURE() << "read while the log index was kept locked";
    } catch (const DbWaitedTooLong& e) {
        EXPECT_FALSE(e.description().contains(QLatin1String("locking protocol"))) << e.what();
    }
    conn().setLockWait(Connection::kDefaultLockWait);
    letGo.dismiss();
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(conn().scalar(byId, {QStringLiteral("T1")}).toInt(), 0);
}

// Amounts added in the statement come back as the centavos the lines are read as, on both engines:
// whole-centavo lines add up exactly, and an older line stored with more decimals (a REAL on
// SQLite) counts as it reads, 39.585 as 39.59, 12.625 as 12.63, -0.005 as -0.01.
TEST_F(DataLayer, StoredAmountsAddUpAsTheyRead)
{
    conn().execute(QStringLiteral("CREATE TABLE IF NOT EXISTS STATION..tbTestAmounts (Grp INTEGER, Amount NUMERIC(12,4))"));
    conn().execute(QStringLiteral("DELETE FROM STATION..tbTestAmounts"));
    struct Case { int group; QList<double> amounts; };
    const QList<Case> cases{{1, {0.1, 0.2, 0.3, 2053.75, -821.5}}, {2, {39.585}}, {3, {12.625, 12.625}}, {4, {-0.005}}};
    for (const Case& k : cases)
        for (double a : k.amounts)
            conn().execute(QStringLiteral("INSERT INTO STATION..tbTestAmounts (Grp, Amount) VALUES (?, ?)"), {k.group, a});
    for (const Case& k : cases) {
        Money expected;
        for (double a : k.amounts) expected += Money::fromDouble(a);
        const QVariant total = conn().scalar(QStringLiteral("SELECT %1 FROM STATION..tbTestAmounts WHERE Grp = ?")
                                                 .arg(SumOfCentavos(QStringLiteral("Amount"))),
                                             {k.group});
        EXPECT_EQ(MoneyFromCentavos(total), expected) << k.group;
        const Recordset line = conn().query(QStringLiteral("SELECT Amount FROM STATION..tbTestAmounts WHERE Grp = ? LIMIT 1"), {k.group});
        EXPECT_EQ(line.toMoney(QStringLiteral("Amount")), Money::fromDouble(k.amounts.first())) << k.group;
    }
}

// An amount bound as Money::toStored reaches a NUMERIC or MONEY column as its decimal and reads
// back as the same centavos on both engines; in a statement's comparisons and arithmetic it acts as
// the number it is, and the lines it made add up to the centavo.
TEST_F(DataLayer, BoundAmountsKeepTheirCentavos)
{
    // the house's MONEY, as a schema file declares it
    conn().executeScript(QStringLiteral("CREATE TABLE IF NOT EXISTS STATION..tbTestBoundAmounts (K INTEGER, N NUMERIC(12,2), M MONEY);"));
    conn().execute(QStringLiteral("DELETE FROM STATION..tbTestBoundAmounts"));
    const QList<Money> amounts{Money::fromCentavos(29), Money::fromCentavos(123456789), Money::fromCentavos(-7),
                               Money::fromCentavos(999999999999), Money::fromCentavos(10), Money::fromCentavos(20)};
    Money total;
    for (int k = 0; k < amounts.size(); ++k) {
        conn().execute(QStringLiteral("INSERT INTO STATION..tbTestBoundAmounts (K, N, M) VALUES (?, ?, ?)"),
                       {k, amounts[k].toStored(), amounts[k].toStored()});
        total += amounts[k];
    }
    for (int k = 0; k < amounts.size(); ++k) {
        const Money a = amounts[k];
        SCOPED_TRACE(a.plain().toStdString());
        const Recordset line = conn().query(QStringLiteral("SELECT N, M FROM STATION..tbTestBoundAmounts WHERE K = ?"), {k});
        EXPECT_EQ(line.toMoney(QStringLiteral("N")), a);
        EXPECT_EQ(line.toMoney(QStringLiteral("M")), a);
        // found by the amount, and the amount taken from it leaves nothing
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbTestBoundAmounts WHERE N = ? AND M = ?"),
                                {a.toStored(), a.toStored()})
                      .toInt(),
                  1);
        EXPECT_EQ(Money::fromStored(conn().scalar(QStringLiteral("SELECT N - ? FROM STATION..tbTestBoundAmounts WHERE K = ?"),
                                                  {a.toStored(), k})),
                  Money());
        // compared as a number where no column gives it a type
        EXPECT_EQ(DbValue::toLong(conn().scalar(QStringLiteral("SELECT CASE WHEN ? < 0.0 THEN 1 ELSE 0 END"), {a.toStored()})),
                  a < Money() ? 1 : 0);
    }
    EXPECT_EQ(MoneyFromCentavos(conn().scalar(QStringLiteral("SELECT %1 FROM STATION..tbTestBoundAmounts").arg(SumOfCentavos(QStringLiteral("N"))))),
              total);
    EXPECT_EQ(MoneyFromCentavos(conn().scalar(QStringLiteral("SELECT %1 FROM STATION..tbTestBoundAmounts").arg(SumOfCentavos(QStringLiteral("M"))))),
              total);
    if (conn().engine() == Engine::PostgreSQL) {
        // the server takes the decimal itself, even one that no double holds to the centavo
        const Money large = Money::fromCentavos(9999999999999999);
        EXPECT_EQ(DbValue::text(conn().scalar(QStringLiteral("SELECT CAST(CAST(? AS NUMERIC(18,2)) AS VARCHAR(30))"), {large.toStored()})),
                  QStringLiteral("99999999999999.99"));
    }
}

// What waits for a commit runs once the outermost level commits, at once outside a transaction,
// and never for what a rollback undid.
TEST_F(DataLayer, WorkAfterACommitRunsOnlyForWhatWasCommitted)
{
    QStringList ran;
    conn().afterCommit([&] { ran << QStringLiteral("outside"); });
    EXPECT_EQ(ran, QStringList{QStringLiteral("outside")});
    ran.clear();
    {
        TransactionGuard outer(conn());
        conn().afterCommit([&] { ran << QStringLiteral("outer"); });
        {
            TransactionGuard kept(conn());
            conn().afterCommit([&] { ran << QStringLiteral("kept savepoint"); });
            kept.commit();
        }
        {
            TransactionGuard undone(conn());
            conn().afterCommit([&] { ran << QStringLiteral("undone savepoint"); });
        }
        EXPECT_TRUE(ran.isEmpty()) << "nothing before the outer commit";
        outer.commit();
    }
    EXPECT_EQ(ran, (QStringList{QStringLiteral("outer"), QStringLiteral("kept savepoint")}));
    ran.clear();
    {
        TransactionGuard rolledBack(conn());
        conn().afterCommit([&] { ran << QStringLiteral("rolled back"); });
    }
    conn().afterCommit([&] { ran << QStringLiteral("after"); });
    EXPECT_EQ(ran, QStringList{QStringLiteral("after")});
}

// Work asked under a key runs once per key for what the transaction commits, the first asked
// standing for the rest; outside a transaction each runs at once.
TEST_F(DataLayer, WorkAfterACommitUnderAKeyRunsOncePerKey)
{
    QStringList ran;
    {
        TransactionGuard tx(conn());
        conn().afterCommit(QStringLiteral("a"), [&] { ran << QStringLiteral("a first"); });
        conn().afterCommit(QStringLiteral("b"), [&] { ran << QStringLiteral("b"); });
        conn().afterCommit(QStringLiteral("a"), [&] { ran << QStringLiteral("a again"); });
        tx.commit();
    }
    EXPECT_EQ(ran, (QStringList{QStringLiteral("a first"), QStringLiteral("b")}));
    ran.clear();
    conn().afterCommit(QStringLiteral("a"), [&] { ran << QStringLiteral("outside"); });
    conn().afterCommit(QStringLiteral("a"), [&] { ran << QStringLiteral("outside again"); });
    EXPECT_EQ(ran, (QStringList{QStringLiteral("outside"), QStringLiteral("outside again")}));
}

// Work after a commit that fails is its own failure: the commit is made and reported made, the
// work after it still runs, and the connection takes the next transaction.
TEST_F(DataLayer, WorkAfterACommitThatFailsLeavesTheCommitMade)
{
    QStringList ran;
    CapturedWarnings warnings;
    {
        TransactionGuard tx(conn());
        conn().execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES ('T3', 'COMMITTED')"));
        conn().afterCommit([] { throw std::runtime_error("a view could not reload"); });
        conn().afterCommit([&] { ran << QStringLiteral("second"); });
        EXPECT_NO_THROW(tx.commit());
    }
    EXPECT_EQ(ran, QStringList{QStringLiteral("second")});
    EXPECT_TRUE(warnings.lines().join(QLatin1Char('|')).contains(QStringLiteral("a view could not reload")));
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = 'T3'")), 1);
    // outside a transaction too
    EXPECT_NO_THROW(conn().afterCommit([] { throw std::runtime_error("again"); }));
    TransactionGuard next(conn());
    EXPECT_NO_THROW(next.commit());
}

// A read sent ahead: the query of the same statement and values takes its answer (the server gets it
// once); any other statement first lets it go, so a query after a write of this connection reads
// the write; a read that fails tells its failure at its query; nothing goes ahead inside a
// transaction, for a statement never run that takes values, or on SQLite.
// A window takes a read it sent ahead once the server has answered it, and paints meanwhile: the
// answer is told not in while the server works on it, in once it is (the query then takes it), and
// a read let go is sent again by its query.
TEST_F(DataLayer, AReadSentAheadTellsWhetherItsAnswerIsIn)
{
    EXPECT_TRUE(conn().answerAheadIn()); // nothing sent ahead: the query sends it
    if (conn().engine() != Engine::PostgreSQL) return; // nothing goes ahead on SQLite
    const QString slow = QStringLiteral("SELECT LENGTH(CAST(pg_sleep(?) AS TEXT)) AS N"); // the server sleeps the seconds given
    int sent = 0;
    conn().setStatementObserver([&](const QString&, const QVariantList&) { ++sent; });
    EXPECT_EQ(conn().query(slow, {0}).value(QStringLiteral("N")).toInt(), 0); // prepared
    sent = 0;
    conn().sendAhead(slow, {0.3});
    EXPECT_FALSE(conn().answerAheadIn());
    EXPECT_FALSE(conn().answerAheadIn(10));
    EXPECT_TRUE(conn().answerAheadIn(5000));
    QElapsedTimer taken;
    taken.start();
    EXPECT_EQ(conn().query(slow, {0.3}).value(QStringLiteral("N")).toInt(), 0);
    EXPECT_LT(taken.elapsed(), 200); // its answer was in: no second wait of 300 ms
    EXPECT_EQ(sent, 1);
    // let go: its query sends it again
    conn().sendAhead(slow, {0});
    conn().letAheadGo();
    EXPECT_TRUE(conn().answerAheadIn());
    EXPECT_EQ(conn().query(slow, {0}).value(QStringLiteral("N")).toInt(), 0);
    EXPECT_EQ(sent, 3);
    conn().setStatementObserver({});
}

// A read never run that takes no values goes ahead all the same, prepared on the way: sending it
// does not wait while another session holds its table (preparing it on its own waited there), its
// query takes the answer once the table is let go, and it is kept from then on. A preparing that
// fails, or waits past the lock wait, is told at its query; one let go is kept all the same.
TEST_F(DataLayer, AReadNeverRunThatTakesNoValuesGoesAheadPreparedOnTheWay)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "reads sent ahead";
    const auto read = [](const char* remarks) {
        return QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbStationLogs WHERE Remarks = '%1'").arg(QLatin1String(remarks));
    };
    // the server's kept statements of that read (the look's own text holds none of its words)
    const auto keptAtServer = [&](const char* remarks) {
        return conn().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE ?"),
                             {QStringLiteral("%'") + QLatin1String(remarks) + QStringLiteral("'%")}).toInt();
    };
    int sent = 0;
    conn().setStatementObserver([&](const QString&, const QVariantList&) { ++sent; });
    auto holder = TestDatabase::openAnother();
    holder->beginTrans();
    holder->execute(QStringLiteral("LOCK TABLE STATION..tbStationLogs IN ACCESS EXCLUSIVE MODE"));
    QElapsedTimer took;
    took.start();
    conn().sendAhead(read("held"), {});
    EXPECT_FALSE(conn().answerAheadIn(100));
    EXPECT_LT(took.elapsed(), 1000); // the lock wait is ten seconds
    holder->rollbackTrans();
    EXPECT_TRUE(conn().answerAheadIn(5000));
    EXPECT_EQ(conn().query(read("held")).value(QStringLiteral("N")).toInt(), 0);
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(conn().query(read("held")).value(QStringLiteral("N")).toInt(), 0); // run again, as kept
    EXPECT_EQ(keptAtServer("held"), 1);

    // its preparing refused: told at its query, and the session reads on
    const QString wrong = QStringLiteral("SELECT NoSuchColumn AS N FROM STATION..tbStationLogs");
    conn().sendAhead(wrong, {});
    EXPECT_THROW(conn().query(wrong), DbError);
    EXPECT_EQ(conn().query(read("held")).value(QStringLiteral("N")).toInt(), 0);

    // let go by another statement before its answer was taken: prepared all the same, and kept
    conn().sendAhead(read("let go"), {});
    EXPECT_EQ(conn().query(read("held")).value(QStringLiteral("N")).toInt(), 0);
    EXPECT_EQ(conn().query(read("let go")).value(QStringLiteral("N")).toInt(), 0);
    EXPECT_EQ(keptAtServer("let go"), 1);

    // its preparing waited past the lock wait: told so at its query, and read once the table is let go
    holder->beginTrans();
    holder->execute(QStringLiteral("LOCK TABLE STATION..tbStationLogs IN ACCESS EXCLUSIVE MODE"));
    conn().setLockWait(200);
    conn().sendAhead(read("waited"), {});
    EXPECT_THROW(conn().query(read("waited")), DbWaitedTooLong);
    holder->rollbackTrans();
    conn().setLockWait(Connection::kDefaultLockWait);
    EXPECT_EQ(conn().query(read("waited")).value(QStringLiteral("N")).toInt(), 0);

    // the session ended by the server while its preparing waits for the table: answered before it
    // ended, or the link told lost; the next read is made and prepared on a new session
    const qint64 session = conn().serverProcess();
    holder->beginTrans();
    holder->execute(QStringLiteral("LOCK TABLE STATION..tbStationLogs IN ACCESS EXCLUSIVE MODE"));
    conn().sendAhead(read("ended"), {});
    ServerLink::endSession(session);
    holder->rollbackTrans();
    took.restart();
    try {
        EXPECT_EQ(conn().query(read("ended")).value(QStringLiteral("N")).toInt(), 0);
    } catch (const DbLinkLost&) {
        // told once, the read gone with the session
    }
    EXPECT_LT(took.elapsed(), 5000); // no wait for the lock wait
    EXPECT_EQ(conn().query(read("ended")).value(QStringLiteral("N")).toInt(), 0);
    EXPECT_EQ(keptAtServer("ended"), 1);
    conn().setStatementObserver({});
}

TEST_F(DataLayer, AReadSentAheadIsTakenByItsQueryAndLetGoByAnyOtherStatement)
{
    const QString byId = QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbStationLogs WHERE Idnum = ?");
    const QString insert = QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks) VALUES (?, 'x')");
    const QString failing = QStringLiteral("SELECT 1 / (COUNT(*) - COUNT(*)) AS N FROM STATION..tbStationLogs WHERE Idnum = ?");
    const bool pg = conn().engine() == Engine::PostgreSQL;
    QStringList sent;
    conn().setStatementObserver([&](const QString& sql, const QVariantList&) { sent << sql; });
    const auto countOf = [&](const QString& id) { return conn().query(byId, {id}).value(QStringLiteral("N")).toInt(); };

    EXPECT_EQ(countOf(QStringLiteral("A1")), 0); // prepared on its first run
    sent.clear();
    conn().sendAhead(byId, {QStringLiteral("A1")});
    EXPECT_EQ(sent.size(), pg ? 1 : 0);
    EXPECT_EQ(countOf(QStringLiteral("A1")), 0);
    EXPECT_EQ(sent.size(), 1); // the ahead's answer taken, or (SQLite) the query's own

    const struct {
        const char* what;
        std::function<void()> between; // what the connection sends after the read went ahead
        int expected;                  // the count its query then reads
    } cases[] = {
        {"a write of the rows it counts", [&] { conn().execute(insert, {QStringLiteral("A1")}); }, 1},
        {"a read of other values", [&] { EXPECT_EQ(countOf(QStringLiteral("A2")), 0); }, 1},
        {"a transaction that writes and commits",
         [&] {
             conn().beginTrans();
             conn().execute(insert, {QStringLiteral("A1")});
             conn().commitTrans();
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        conn().sendAhead(byId, {QStringLiteral("A1")});
        c.between();
        EXPECT_EQ(countOf(QStringLiteral("A1")), c.expected);
    }

    // another value, or (PostgreSQL's) a statement whose answer is a failure
    conn().sendAhead(byId, {QStringLiteral("A2")});
    EXPECT_EQ(countOf(QStringLiteral("A1")), 2);
    if (pg) {
        EXPECT_ANY_THROW(conn().query(failing, {QStringLiteral("A1")})); // prepared, and fails
        conn().sendAhead(failing, {QStringLiteral("A1")});
        EXPECT_ANY_THROW(conn().query(failing, {QStringLiteral("A1")}));
        EXPECT_EQ(countOf(QStringLiteral("A1")), 2);
    }

    // several ahead: taken in the order sent, a failure among them its own; out of that order
    // every answer is let go and each query sends its own
    conn().execute(insert, {QStringLiteral("A2")});
    const QString number = QStringLiteral("SELECT CAST(? AS INTEGER) AS N"); // fails for a text that is no number
    const struct {
        const char* what;
        QStringList ahead, asked; // the values sent ahead, then asked ("x": the number that fails)
        int sent;                 // statements the server got
    } orders[] = {
        {"in the order sent", {"A1", "A2", "A3"}, {"A1", "A2", "A3"}, 3},
        {"a failure between", {"A1", "x", "A2"}, {"A1", "x", "A2"}, 3},
        {"out of that order", {"A1", "A2"}, {"A2", "A1"}, 4},
        {"one asked, then another statement", {"A1", "A2"}, {"A1", "A3", "A2"}, 4},
    };
    const QHash<QString, int> counts{{"A1", 2}, {"A2", 1}, {"A3", 0}};
    for (const auto& o : orders) {
        SCOPED_TRACE(o.what);
        if (o.ahead.contains("x")) {
            if (!pg) continue; // SQLite casts any text
            EXPECT_EQ(conn().query(number, {QStringLiteral("7")}).value(QStringLiteral("N")).toInt(), 7); // kept
        }
        sent.clear();
        for (const QString& v : o.ahead) conn().sendAhead(v == "x" ? number : byId, {v});
        for (const QString& v : o.asked) {
            if (v == "x") EXPECT_ANY_THROW(conn().query(number, {v}));
            else EXPECT_EQ(countOf(v), counts.value(v)) << v.toStdString();
        }
        if (pg) EXPECT_EQ(sent.size(), o.sent);
    }

    // nothing goes ahead inside a transaction, for a write (which the server would do even when its
    // answer is let go), or for a statement never run whose value is written as the type its
    // parameter takes (an amount, a fraction): its query prepares it first
    const auto sentReads = [&] { return sent.filter(QStringLiteral("tbstationlogs"), Qt::CaseInsensitive).size(); };
    conn().execute(insert, {QStringLiteral("W1")});
    sent.clear();
    conn().sendAhead(insert, {QStringLiteral("W1")});
    EXPECT_EQ(sentReads(), 0);
    EXPECT_EQ(countOf(QStringLiteral("W1")), 1);
    sent.clear();
    conn().beginTrans();
    conn().sendAhead(byId, {QStringLiteral("A1")});
    EXPECT_EQ(sentReads(), 0);
    conn().rollbackTrans();
    conn().sendAhead(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE LENGTH(Idnum) > ?"), {1.4});
    EXPECT_EQ(sentReads(), 0);
    if (pg) {
        // one never run whose values any type takes: prepared, described and run in one trip, its
        // answer taken by its query, and its values' types kept for the runs after it (a fraction
        // for a whole number is written rounded; written as it is, the server refused it)
        const QString longer = QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbStationLogs WHERE LENGTH(Idnum) > ? AND Idnum <> ?");
        conn().sendAhead(longer, {1, QStringLiteral("x")});
        EXPECT_EQ(sentReads(), 1);
        const int longerThanOne = conn().query(longer, {1, QStringLiteral("x")}).value(QStringLiteral("N")).toInt();
        EXPECT_EQ(sentReads(), 1);
        EXPECT_GT(longerThanOne, 0);
        EXPECT_EQ(conn().query(longer, {1.4, QStringLiteral("x")}).value(QStringLiteral("N")).toInt(), longerThanOne);
    }

    // refused before it went out (here by a layer that sees every statement): its query is refused
    // so, in its turn, and the next one reads
    bool refuse = true;
    conn().setStatementObserver([&](const QString& sql, const QVariantList&) {
        if (refuse && sql.contains(QStringLiteral("tbstationlogs"), Qt::CaseInsensitive)) {
            refuse = false;
            throw DbError(QStringLiteral("Refused."));
        }
    });
    conn().sendAhead(byId, {QStringLiteral("A1")});
    EXPECT_THROW(countOf(QStringLiteral("A1")), DbError);
    EXPECT_EQ(countOf(QStringLiteral("A1")), 2);

    // the session ended by the server while reads wait ahead: each is answered, or the link is told
    // lost once, and the next read is made on a new session
    if (pg) {
        conn().setStatementObserver({});
        conn().sendAhead(byId, {QStringLiteral("A1")});
        conn().sendAhead(byId, {QStringLiteral("A2")});
        ServerLink::endSession(conn());
        try {
            EXPECT_EQ(countOf(QStringLiteral("A1")), 2); // answered before the session ended
        } catch (const DbLinkLost&) {
            // or not: told once, the reads still waiting gone with it
        }
        EXPECT_EQ(countOf(QStringLiteral("A2")), 1);
        EXPECT_EQ(countOf(QStringLiteral("A1")), 2);
    }
    conn().setStatementObserver({});
}

// A server that stops answering (its process stopped, its host gone) held the program for ever in
// the driver's wait: past the statement's limit and a margin the session is given up in words, and
// the next action connects again.
TEST_F(DataLayer, AServerThatStopsAnsweringIsGivenUpAfterTheStatementsLimit)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "a server's session";
    const auto c = Connection::open(TestDatabase::lastSettings());
    c->setCommandTimeout(1);
    const pid_t server = pid_t(c->serverProcess());
    if (::kill(server, SIGSTOP) != 0) GTEST_SKIP() << "the test may not stop the server's process";
    const auto resume = qScopeGuard([server] { ::kill(server, SIGCONT); });
    CapturedWarnings warnings;
    QElapsedTimer waited;
    waited.start();
    try {
        c->scalar(QStringLiteral("SELECT 1"));
        ADD_FAILURE() << "answered by a stopped server";
    } catch (const DbLinkLost& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("The connection to the database server was lost."))) << e.description().toStdString();
    }
    EXPECT_GE(waited.elapsed(), 5000);
    EXPECT_LT(waited.elapsed(), 20000);
    EXPECT_TRUE(warnings.lines().join(QLatin1Char('\n')).contains(QStringLiteral("gave no answer in 6 seconds")))
        << warnings.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT 2")).toInt(), 2);
    EXPECT_NE(c->serverProcess(), qint64(server));
}
