// The records the hospital keeps single, kept by rules of the database that any program's insert
// and update (and, where removing a row breaks a rule, delete) meets, whatever spelling of the keys
// it writes: each rule refuses the second row (and names itself), leaves free what it does not keep
// single, and is made again at sign-in and at Refresh when it was lost or bent; rows stored before
// that break a rule are named to the user at sign-in.
#include "support/CapturedWarnings.h"
#include "support/TestDatabase.h"
#include "support/Workstations.h"

#include "hospital/ChargePostings.h"
#include "hospital/Schema.h"
#include "platform/db/DbError.h"
#include "platform/db/KeyColumns.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

// A row as another program writes it, and the rule that refuses it once the rows before stand.
struct Rule {
    const char* name;
    const char* table;
    QStringList before;  // rows the rule lets stand
    const char* refused; // one more that breaks it, under other spellings of the keys
    QStringList free;    // rows the rule leaves free after `before`
    QStringList refusedToo = {}; // more rows it refuses after `before`, each on its own
};

const QString kSlip = QStringLiteral("C1004\u00C3");

QList<Rule> rules()
{
    const QString bill = QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) VALUES ");
    const QString outBill = QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                           "ChargeSlip, Amount) VALUES ");
    const QString advice = QStringLiteral("INSERT INTO BILLING..tbCashCMAdvise (CMAdviseNum, ORNumber, ItemID, RevenueID, Amount, Processed, "
                                          "AssessLineID) VALUES ");
    const QString tank = QStringLiteral("INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR) VALUES ");
    const QString stock = QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RefNum, Quantity, Amount) VALUES ");
    // an issue of one, and its return under credit memo CM1001 (the amount with the bill's sign, as a return posts it)
    const QString issue = QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RefNum, Quantity, Amount, CreditMemoNum) "
                                         "VALUES ('%1', '30101', '21', '%2', -1, 12, NULL)");
    const QString returned = QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RefNum, Quantity, Amount, CreditMemoNum) "
                                            "VALUES ('%1', '30101', '21', '%2', 1, -12, 'CM1001')");
    return {
        // a slip's item reversed no further than charged: +1, -1 stand; a second -1 (or a credit) does not
        {"tr_tbBillDailyBill_Reversals", "BILLING..tbBillDailyBill",
         {bill + QStringLiteral("('TX7001', 'CS', 'D', '30101', 1, '%1', 12)").arg(kSlip),
          bill + QStringLiteral("('TX7001', 'CS', 'D', '30101', -1, '%1', -12)").arg(kSlip)},
         "INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) "
         "VALUES ('tx7001 ', 'cs', 'D', ' 30101', -1, 'C1004\u00C3  ', -12)",
         {bill + QStringLiteral("('TX7001', 'CS', 'D', '30101', 2, '%1', 24)").arg(kSlip), // charged again: reversible again
          bill + QStringLiteral("('TX7001', 'CS', 'C', '30101', 1, '%1', 12)").arg(kSlip),
          issue.arg(QStringLiteral("TX7001"), kSlip), returned.arg(QStringLiteral("TX7001"), kSlip),
          bill + QStringLiteral("('TX7001', 'CS', 'D', '30101', -1, 'CM1001', -12)"), // a return, under its credit memo
          bill + QStringLiteral("('TX7001', 'HS', 'D', 'TST01', 1, 'C2001', 1500)")},
         // a reversal of nothing: an item the slip never charged, a credit under a slip no line holds, a
         // return no stock card line brought back, a reversal under no slip number
         {bill + QStringLiteral("('TX7001', 'HS', 'D', 'HS002', -1, '%1', -3500)").arg(kSlip),
          bill + QStringLiteral("('TX7001', 'CL', 'C', 'CL101', 1, 'C9999\u00C3', 42000)"),
          bill + QStringLiteral("('TX7001', 'PH', 'D', 'MED9999', -1, '%1', -100)").arg(kSlip),
          bill + QStringLiteral("('TX7001', 'CS', 'D', '30101', -1, 'CM1002', -12)"),
          bill + QStringLiteral("('TX7001', 'CS', 'D', '30101', -1, '', -12)"),
          bill + QStringLiteral("('TX7001', 'CS', 'D', '30101', -1, NULL, -12)")}},
        {"tr_tbBillOPDailyOut_Reversals", "BILLING..tbBillOPDailyOut",
         {outBill + QStringLiteral("('T9002', 'TX7005B', 'CS', 'D', '30101', 1, '%1', '%1', 12)").arg(kSlip),
          outBill + QStringLiteral("('T9002', 'TX7005B', 'CS', 'D', '30101', -1, '%1', '%1', -12)").arg(kSlip)},
         // an older line: its slip in Refnum only
         "INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, ChargeSlip, Amount) "
         "VALUES ('T9002', 'tx7005b', 'CS', 'D', '30101', -1, 'c1004\u00C3', '', -12)",
         {issue.arg(QStringLiteral("TX7005B"), kSlip), returned.arg(QStringLiteral("TX7005B"), kSlip),
          outBill + QStringLiteral("('T9002', 'TX7005B', 'CS', 'D', '30101', -1, 'CM1001', 'CM1001', -12)")},
         {outBill + QStringLiteral("('T9002', 'TX7005B', 'HS', 'D', 'HS002', -1, '%1', '%1', -3500)").arg(kSlip),
          outBill + QStringLiteral("('T9002', 'TX7005B', 'CL', 'C', 'CL101', 1, 'C9999\u00C3', 'C9999\u00C3', 42000)"),
          outBill + QStringLiteral("('T9002', 'TX7005B', 'CS', 'D', '30101', -1, '', '', -12)"),
          outBill + QStringLiteral("('T9002', 'TX7005B', 'CS', 'D', '30101', -1, NULL, NULL, -12)")}},
        // one advice per paid line; an advice naming no line stands for every line of its item
        {"tr_tbCashCMAdvise_OneAdvice", "BILLING..tbCashCMAdvise",
         {advice + QStringLiteral("('OR2', 'OR556012', 'HS001', 'HS', 450, 1, 8)"),
          advice + QStringLiteral("('OR1', 'OR556012', 'HS001', 'HS', 450, 0, 7)")},
         "INSERT INTO BILLING..tbCashCMAdvise (CMAdviseNum, ORNumber, ItemID, RevenueID, Amount, Processed, AssessLineID) "
         "VALUES ('OR3', 'or556012 ', 'hs001', 'HS', 450, 0, 7)",
         {advice + QStringLiteral("('OR4', 'OR556012', 'HS001', 'HS', 450, 0, 9)"), advice + QStringLiteral("('OR5', 'OR556012', 'HS003', 'HS', 12, 0, NULL)"),
          advice + QStringLiteral("('OR6', 'OR556013', 'HS001', 'HS', 450, 0, 7)")}},
        // one use per reading of a tank left partly full, whatever time either use carries
        {"tr_tbCSROxygen_OneReading", "INVENTORY..tbCSROxygen",
         {tank + QStringLiteral("('OX001', 'T1', '2026-12-10 08:00:00', 2000, 1750)"),
          tank + QStringLiteral("('OX001', 'T1', '2026-12-10 09:00:00', 1750, 1500)"),
          tank + QStringLiteral("('OX001', 'T1', '2026-12-10 10:00:00', 1500, 1400)")},
         "INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR) VALUES ('ox001', ' t1', '2026-12-10 09:00:00', 1750, 1600)",
         {tank + QStringLiteral("('OX001', 'T1', '2026-12-10 11:00:00', 1400, 0)"), // where the last use left it, emptied
          tank + QStringLiteral("('OX001', 'T1', '2026-12-11 08:00:00', 1500, 1000)"), // refilled to a reading used before
          tank + QStringLiteral("('OX001', 'T2', '2026-12-10 09:00:00', 1750, 1600)")},
         // stamped a minute before the latest use, or before the first, or as late as any
         {tank + QStringLiteral("('OX001', 'T1', '2026-12-10 09:59:00', 1500, 1300)"),
          tank + QStringLiteral("('OX001', 'T1', '2026-12-10 07:00:00', 2000, 1900)"),
          tank + QStringLiteral("('OX001', 'T1', '2026-12-12 08:00:00', 1750, 1700)")}},
        // a slip number's lines under one admission: DIZON's line under SANTOS's slip, in small letters
        {"tr_tbBillDailyBill_OneAdmission", "BILLING..tbBillDailyBill",
         {bill + QStringLiteral("('TX7001', 'CS', 'D', '30101', 1, 'C1005\u00C3', 12)")},
         "INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) "
         "VALUES ('TX7002', 'CS', 'D', '30101', 1, 'c1005\u00E3', 12)",
         {bill + QStringLiteral("('TX7001', 'HS', 'D', 'TST01', 1, 'C1005\u00C3', 1500)"),
          bill + QStringLiteral("('TX7002', 'CS', 'D', '30101', 1, 'C1006\u00C3', 12)")}},
        {"tr_tbBillOPDailyOut_OneAdmission", "BILLING..tbBillOPDailyOut",
         {outBill + QStringLiteral("('T9002', 'TX7005B', 'CS', 'D', '30101', 1, 'C1005\u00C3', 'C1005\u00C3', 12)")},
         "INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, ChargeSlip, Amount) "
         "VALUES ('T9003', 'TX7006B', 'CS', 'D', '30101', 1, '', 'c1005\u00E3 ', 12)",
         {outBill + QStringLiteral("('T9003', 'TX7006B', 'CS', 'D', '30101', 1, 'C1006\u00C3', 'C1006\u00C3', 12)")}},
        // one package per admission: the package's own code after an item linked to it (demo: PKG-RHC, CL101)
        {"tr_tbBillDailyBill_OnePackage", "BILLING..tbBillDailyBill",
         {bill + QStringLiteral("('TX7001', 'CL', 'D', 'CL101', 1, 'C3001', 42000)")},
         "INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) "
         "VALUES ('tx7001 ', 'cl', 'D', 'pkg-rhc', 1, 'C3002', 42000)",
         {bill + QStringLiteral("('TX7002', 'CL', 'D', 'CL101', 1, 'C3003', 42000)"), // another admission
          bill + QStringLiteral("('TX7001', 'CL', 'D', 'CL105', 1, 'C3004', 9000)"),   // no package
          bill + QStringLiteral("('TX7001', 'CL', 'D', 'CL101', -1, 'C3001', -42000)"), // revoked: chargeable again
          bill + QStringLiteral("('TX7001', 'CL', 'D', 'PKG-RHC', 1, 'C3005', 42000)"),
          // the Heart Station's HOLTER MONITORING (code CL101 there) is a service, done as often as asked
          bill + QStringLiteral("('TX7001', 'HS', 'D', 'CL101', 1, 'C3006', 4800)"), bill + QStringLiteral("('TX7001', 'HS', 'D', 'CL101', 1, 'C3007', 4800)"),
          // the temporary pacemaker (CL104, an old link of PKG-PPI never given a status) is no charge of the package
          bill + QStringLiteral("('TX7002', 'CL', 'D', 'CL104', 1, 'C3008', 25000)"), bill + QStringLiteral("('TX7002', 'CL', 'D', 'CL103', 1, 'C3009', 115000)")}},
        {"tr_tbBillOPDailyOut_OnePackage", "BILLING..tbBillOPDailyOut",
         {outBill + QStringLiteral("('T9002', 'TX7005B', 'CL', 'D', 'CL101', 1, 'C3001', 'C3001', 42000)")},
         "INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, ChargeSlip, Amount) "
         "VALUES ('T9002', 'tx7005b', 'CL', 'D', 'PKG-RHC ', 1, 'C3002', 'C3002', 42000)",
         {outBill + QStringLiteral("('T9003', 'TX7006B', 'CL', 'D', 'CL101', 1, 'C3003', 'C3003', 42000)"),
          outBill + QStringLiteral("('T9002', 'TX7005B', 'HS', 'D', 'CL101', 1, 'C3006', 'C3006', 4800)"),
          outBill + QStringLiteral("('T9002', 'TX7005B', 'HS', 'D', 'CL101', 1, 'C3007', 'C3007', 4800)")}},
        // a return within what was issued: one tablet issued, taken back once
        {"tr_tbInvStockCard_Returns", "INVENTORY..tbInvStockCard",
         {stock + QStringLiteral("('TX7001', 'MED0101', '20', 'C4001', -1, -5)"), stock + QStringLiteral("('TX7001', 'MED0101', '20', 'C4001', 1, 5)")},
         "INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RefNum, Quantity, Amount) VALUES ('tx7001 ', 'med0101', '20', 'c4001', 1, 5)",
         {stock + QStringLiteral("('TX7001', 'MED0101', '20', 'C4001', -2, -10)"), // issued again: returnable again
          stock + QStringLiteral("('TX7001', 'MED0101', '20', 'C4001', 2, 10)"),
          stock + QStringLiteral("('', 'MED0101', '20', 'RR0001', 100, 500)")}, // stock received, no admission
         // a return of what was never issued: another item, into another stock room than it left, under no slip
         {stock + QStringLiteral("('TX7001', 'MED0999', '20', 'C4001', 3, 15)"), stock + QStringLiteral("('TX7001', 'MED0101', '21', 'C4001', 1, 5)"),
          stock + QStringLiteral("('TX7001', 'MED0101', '20', '', 1, 5)"), stock + QStringLiteral("('TX7001', 'MED0101', '20', NULL, 1, 5)")}},
        {"ux_tbGenericResults_OneResult", "CLINICAL_AREA..tbGenericResults",
         {QStringLiteral("INSERT INTO CLINICAL_AREA..tbGenericResults (ResultID, RevenueID) VALUES ('TQ0000001', 'CL')")},
         "INSERT INTO CLINICAL_AREA..tbGenericResults (ResultID, RevenueID) VALUES ('tq0000001 ', 'cl')",
         {QStringLiteral("INSERT INTO CLINICAL_AREA..tbGenericResults (ResultID, RevenueID) VALUES ('TQ0000001', 'XR')")}},
        {"ux_tbCLImage_OneDiagram", "CLINICAL_AREA..tbCLImage",
         {QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLImage (IDNum, RequestNum, FileSize) VALUES ('2026000006', 'TQ0000001', 1)")},
         "INSERT INTO CLINICAL_AREA..tbCLImage (IDNum, RequestNum, FileSize) VALUES ('2026000006  ', 'tq0000001', 1)",
         {QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLImage (IDNum, RequestNum, FileSize) VALUES ('2026000006', 'TQ0000002', 1)")}},
        {"ux_TBCLINTERPRETATION_OneTemplate", "CLINICAL_AREA..TBCLINTERPRETATION",
         {QStringLiteral("INSERT INTO CLINICAL_AREA..TBCLINTERPRETATION (ExamID, Interpretation) VALUES ('CL199', 'FIRST')")},
         "INSERT INTO CLINICAL_AREA..TBCLINTERPRETATION (ExamID, Interpretation) VALUES (' cl199', 'SECOND')",
         {QStringLiteral("INSERT INTO CLINICAL_AREA..TBCLINTERPRETATION (ExamID, Interpretation) VALUES ('CL198', 'OTHER')")}},
        {"ux_tbCLPatient_OneCaseNumber", "CLINICAL_AREA..tbCLPatient",
         {QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RecordStatus) VALUES ('TQ7001', 'TX7001', 'T9002', 'D')")},
         "INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RecordStatus) VALUES ('tq7001 ', 'TX7002', 'T9003', 'D')",
         {QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RecordStatus) VALUES ('TQ7002', 'TX7001', 'T9002', 'D')")}},
        {"ux_tbNurseDeptClearance_OneClearance", "STATION..tbNurseDeptClearance",
         {QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearedBy) VALUES ('TX7001', 'CL', 'CL001')")},
         "INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearedBy) VALUES ('tx7001  ', 'cl', 'BL001')",
         {QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearedBy) VALUES ('TX7001', 'XR', 'XR001')")}},
    };
}

Rule rule(const char* name)
{
    for (const Rule& r : rules())
        if (QLatin1String(r.name) == QLatin1String(name)) return r;
    throw std::runtime_error(name);
}

class DatabaseRules : public DbTest {
protected:
    int rows(const char* table) { return count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))); }
    // Every row of the table, each as its values' text, in order.
    QStringList stored(const char* table)
    {
        QStringList out;
        const Recordset rs = conn().query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        for (int i = 0; i < rs.recordCount(); ++i) {
            QStringList row;
            for (int f = 0; f < rs.fieldCount(); ++f) row << DbValue::text(rs.valueAt(i, f));
            out << row.join(QLatin1Char('|'));
        }
        out.sort();
        return out;
    }
    // Whether the database has the rule (an index or a trigger) by its name in the schema files.
    bool has(const QString& name)
    {
        const QString n = name.toLower();
        if (conn().engine() == Engine::SQLite)
            return count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('index', 'trigger') AND lower(name) = ?"), {n}) > 0;
        return count(QStringLiteral("SELECT (SELECT COUNT(*) FROM pg_indexes WHERE indexname = ?) + "
                                    "(SELECT COUNT(*) FROM pg_trigger WHERE tgname = ? AND tgenabled <> 'D')"),
                     {n, n}) > 0;
    }
    // Another program's role (PostgreSQL), given `grants` ("USAGE ON SCHEMA billing", ...) and the
    // tests' own mark of a table written, which every insert makes; dropped, with what it owns, when
    // the answer goes.
    auto otherRole(const QString& name, const QStringList& grants)
    {
        QStringList script{QStringLiteral("DROP ROLE IF EXISTS %1"), QStringLiteral("CREATE ROLE %1")};
        for (const QString& grant : grants) script << QStringLiteral("GRANT ") + grant + QStringLiteral(" TO %1");
        script << QStringLiteral("GRANT USAGE ON SCHEMA cltest TO %1") << QStringLiteral("GRANT INSERT ON cltest.changed TO %1");
        conn().executeScript(script.join(QStringLiteral(";\n")).arg(name) + QLatin1Char(';'));
        return qScopeGuard([this, name] { conn().executeScript(QStringLiteral("DROP OWNED BY %1;\nDROP ROLE %1;").arg(name)); });
    }
    // The rule lost, and then its rows stored with one that breaks it, as another program writes them
    // while it is gone.
    void breakWhileLost(const Rule& r)
    {
        lose(r);
        for (const QString& row : r.before) conn().execute(row);
        conn().execute(QString::fromUtf8(r.refused));
    }
    // Every other rule of the rule's table lost, so that what the rule keeps is kept by it alone.
    void loseTheOthersOf(const Rule& r)
    {
        for (const Rule& other : rules())
            if (QLatin1String(other.table) == QLatin1String(r.table) && QLatin1String(other.name) != QLatin1String(r.name)) lose(other);
    }
    // The rule's last row before held open by another session, the row it refuses added meanwhile by
    // a second in the other isolation (firstRepeatable: the first's transaction REPEATABLE READ, the
    // second read committed; otherwise the other way round): the second waits for the first and,
    // once the first commits, is refused, by the rule or as a concurrent change, and the table keeps
    // the first's row only.
    void heldAgainstAnotherWriter(const Rule& r, bool firstRepeatable)
    {
        TestDatabase::removeRows(conn(), QLatin1String(r.table));
        for (qsizetype i = 0; i + 1 < r.before.size(); ++i) conn().execute(r.before[i]);
        auto first = TestDatabase::openAnother();
        if (firstRepeatable) first->beginReadView();
        else first->beginTrans();
        first->execute(r.before.last());
        QString refusal;
        CommitOnceAnotherWaits(*first, [&](Connection& c) {
            if (!firstRepeatable) {
                c.beginReadView();
                c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(r.table))); // the snapshot, before the first commits
            } else {
                c.beginTrans();
            }
            try {
                c.execute(QString::fromUtf8(r.refused));
                refusal = QStringLiteral("accepted");
            } catch (const DbError& e) {
                refusal = e.description();
                EXPECT_TRUE(HospitalSchema::refusedByRule(e, QString::fromLatin1(r.name)) || e.code() == QLatin1String("40001"))
                    << e.code().toStdString() << " " << e.serverText().toStdString();
            }
            c.rollbackTrans();
        });
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("The database refused this change: "))) << refusal.toStdString();
        EXPECT_EQ(rows(r.table), r.before.size());
    }
    // The rule lost, as after a restore without it.
    void lose(const Rule& r)
    {
        const QString table = Dialect::tableName(conn().engine(), QString::fromLatin1(r.table));
        const QString name = QString::fromLatin1(r.name);
        if (name.startsWith(QLatin1String("ux_")))
            conn().execute(conn().engine() == Engine::SQLite ? QStringLiteral("DROP INDEX %1").arg(name)
                                                              : QStringLiteral("DROP INDEX %1.%2").arg(table.section(QLatin1Char('.'), 0, 0), name));
        else
            conn().execute(conn().engine() == Engine::SQLite ? QStringLiteral("DROP TRIGGER %1").arg(name)
                                                              : QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table));
    }
};

// Each rule refuses another program's second row under other spellings of its keys, naming itself,
// and leaves free what it does not keep single.
TEST_F(DatabaseRules, EachRuleRefusesTheSecondRowWhateverItsSpellingAndLeavesTheRestFree)
{
    for (const Rule& r : rules()) {
        SCOPED_TRACE(r.name);
        TestDatabase::removeRows(conn(), QLatin1String(r.table));
        for (const QString& row : r.before) EXPECT_EQ(conn().execute(row), 1) << row.toStdString();
        try {
            conn().execute(QString::fromUtf8(r.refused));
            ADD_FAILURE() << "accepted: " << r.refused;
        } catch (const DbError& e) {
            EXPECT_TRUE(HospitalSchema::refusedByRule(e, QString::fromLatin1(r.name))) << e.serverText().toStdString();
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("The database refused this change: it breaks a rule"))) << e.description().toStdString();
            // another program's writer reads what a rule trigger keeps and what to do, not its name alone
            if (!QLatin1String(r.name).startsWith(QLatin1String("ux_")))
                EXPECT_TRUE(e.serverText().contains(QStringLiteral(" keeps ")) &&
                            e.serverText().contains(QStringLiteral("this row would break it; nothing of the statement was written")))
                    << e.serverText().toStdString();
            if (QLatin1String(r.name) == QLatin1String("tr_tbBillDailyBill_OneAdmission"))
                EXPECT_TRUE(e.serverText().contains(QStringLiteral("keeps each slip number's lines under one admission"))) << e.serverText().toStdString();
        }
        for (const QString& row : r.refusedToo) {
            try {
                conn().execute(row);
                ADD_FAILURE() << "accepted: " << row.toStdString();
            } catch (const DbError& e) {
                EXPECT_TRUE(HospitalSchema::refusedByRule(e, QString::fromLatin1(r.name))) << row.toStdString() << ": " << e.serverText().toStdString();
            }
        }
        EXPECT_EQ(rows(r.table), r.before.size());
        for (const QString& row : r.free) EXPECT_EQ(conn().execute(row), 1) << row.toStdString();
    }
}

// A restore without them: each rule, and the plain unique indexes the checks rely on, are made
// again when the program connects, and hold again.
TEST_F(DatabaseRules, ARuleLostIsMadeAgainAtSignIn)
{
    const QList<Rule> all = rules();
    for (const Rule& r : all) lose(r);
    conn().execute(conn().engine() == Engine::SQLite ? QStringLiteral("DROP INDEX ux_tbCLImage_Request")
                                                      : QStringLiteral("DROP INDEX clinical_area.ux_tbCLImage_Request"));
    const QHash<QString, int> applied = HospitalSchema::appliedSteps(conn());
    EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList());
    EXPECT_EQ(HospitalSchema::appliedSteps(conn()), applied);
    EXPECT_TRUE(has(QStringLiteral("ux_tbCLImage_Request")));
    for (const Rule& r : all) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(has(QString::fromLatin1(r.name)));
        TestDatabase::removeRows(conn(), QLatin1String(r.table));
        for (const QString& row : r.before) conn().execute(row);
        EXPECT_THROW(conn().execute(QString::fromUtf8(r.refused)), DbError);
    }
}

// Two diagrams of one request stored before the rule (one under the admission number padded): the
// sign-in names them to the user with what to do, the database opens all the same, and once they
// are put right the next sign-in makes the rule.
TEST_F(DatabaseRules, RowsThatBreakARuleAreNamedToTheUserAtSignInUntilPutRight)
{
    const Rule diagram = rule("ux_tbCLImage_OneDiagram");
    breakWhileLost(diagram);
    QStringList told;
    {
        CapturedWarnings warnings;
        told = HospitalSchema::prepare(conn(), false);
        EXPECT_TRUE(warnings.lines().join(QLatin1Char('\n')).contains(QStringLiteral("The index ux_tbCLImage_OneDiagram of CLINICAL_AREA..tbCLImage is not made")));
    }
    EXPECT_EQ(told, QStringList{QStringLiteral(
                        "The database cannot make its rule that keeps one heart diagram per admission and request yet: rows stored "
                        "before break it: 2026000006 / TQ0000001 (2 rows). Until they are put right, this workstation's own check stands "
                        "alone, and another program's row may be added beside one of these.\n\nAsk your IT department to put those rows "
                        "right (one row for each); the next sign-in then makes the rule.\n\nFor your IT department: the index "
                        "ux_tbCLImage_OneDiagram of CLINICAL_AREA..tbCLImage.")});
    EXPECT_FALSE(has(QString::fromLatin1(diagram.name)));
    EXPECT_EQ(HospitalSchema::prepare(conn(), false), told); // said at every sign-in until then

    conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage WHERE (IDNum) = '2026000006  '")); // as spelled
    EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList());
    EXPECT_TRUE(has(QString::fromLatin1(diagram.name)));
    EXPECT_THROW(conn().execute(QString::fromUtf8(diagram.refused)), DbError);
}

// More keys than a box names break the rule, stored out of their order: the box names the first
// ones in the keys' order, the same at every look, and a Refresh does not tell them again.
TEST_F(DatabaseRules, TheRowsThatBreakARuleAreNamedInTheirKeysOrder)
{
    const Rule diagram = rule("ux_tbCLImage_OneDiagram");
    lose(diagram);
    TestDatabase::removeRows(conn(), QStringLiteral("CLINICAL_AREA..tbCLImage"));
    // (the second of each padded, as the plain index of the requests leaves it free)
    for (const int request : {7, 3, 6, 1, 5, 2, 4})
        for (const char* idNum : {"2026000006", "2026000006  "})
            conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLImage (IDNum, RequestNum, UserID, FileSize) VALUES (?, ?, 'CL001', 1)"),
                           {QString::fromLatin1(idNum), QStringLiteral("TQ000000%1").arg(request)});
    const QStringList told = HospitalSchema::prepare(conn(), false);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("rows stored before break it: 2026000006 / TQ0000001 (2 rows), 2026000006 / TQ0000002 "
                                                     "(2 rows), 2026000006 / TQ0000003 (2 rows), 2026000006 / TQ0000004 (2 rows), "
                                                     "2026000006 / TQ0000005 (2 rows). Until")))
        << told.first().toStdString();
    EXPECT_EQ(HospitalSchema::prepare(conn(), false), told);
    EXPECT_EQ(HospitalSchema::guardsAgain(conn()), QStringList());
}

// The declared one-row tables: a row another program writes, each declared column given its key,
// every other column that must have a value given one of its type.
class OneRowRules : public DatabaseRules {
protected:
    struct Column {
        QString name, type;
    };
    // The columns of the table that must be written (no null, no default, not numbered by the database).
    QList<Column> required(const QString& table)
    {
        const QString name = Dialect::tableName(conn().engine(), table).toLower();
        const Recordset rs =
            conn().engine() == Engine::SQLite
                ? conn().query(QStringLiteral("SELECT name AS col, lower(type) AS kind FROM pragma_table_info(?) WHERE \"notnull\" = 1 "
                                              "AND dflt_value IS NULL AND pk = 0"),
                               {name})
                : conn().query(QStringLiteral("SELECT column_name AS col, lower(data_type) AS kind FROM information_schema.columns "
                                              "WHERE table_schema = ? AND table_name = ? AND is_nullable = 'NO' AND column_default IS NULL "
                                              "AND is_identity = 'NO'"),
                               {name.section(QLatin1Char('.'), 0, 0), name.section(QLatin1Char('.'), 1)});
        QList<Column> out;
        for (int r = 0; r < rs.recordCount(); ++r) out << Column{rs.textAt(r, QStringLiteral("col")), rs.textAt(r, QStringLiteral("kind"))};
        return out;
    }
    // Inserts a row of the declared table whose key columns hold `key` and whose other declared
    // columns hold "A".
    int insert(const KeyColumns::OneRow& r, const QString& key)
    {
        QStringList names, marks;
        QVariantList values;
        for (const QString& column : r.columns) {
            names << column;
            values << (KeyColumns::isKey(r.table, column) ? key : QStringLiteral("A"));
        }
        for (const Column& c : required(r.table)) {
            if (names.contains(c.name, Qt::CaseInsensitive)) continue;
            names << c.name;
            const bool text = c.type.contains(QLatin1String("char")) || c.type.contains(QLatin1String("text"));
            const bool date = c.type.contains(QLatin1String("date")) || c.type.contains(QLatin1String("time"));
            values << (text ? QVariant(QStringLiteral("A")) : date ? QVariant(QDateTime(QDate(2026, 12, 14), QTime(8, 0))) : QVariant(1));
        }
        for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
        return conn().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(r.table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                              values);
    }
    void dropIndex(const KeyColumns::OneRow& r)
    {
        const QString table = Dialect::tableName(conn().engine(), r.table);
        conn().execute(conn().engine() == Engine::SQLite ? QStringLiteral("DROP INDEX IF EXISTS %1").arg(r.index)
                                                          : QStringLiteral("DROP INDEX IF EXISTS %1.%2").arg(table.section(QLatin1Char('.'), 0, 0), r.index));
    }
    static const KeyColumns::OneRow& declared(const char* table)
    {
        const KeyColumns::OneRow* r = KeyColumns::oneRowOf(QString::fromLatin1(table));
        if (!r) throw DbError(QStringLiteral("not declared: ") + QLatin1String(table));
        return *r;
    }
};

// For every declared table: a second row of a key another program writes in small letters with a
// trailing blank is refused by the database, naming the rule's index; another key stands beside it.
TEST_F(OneRowRules, EveryDeclaredTableRefusesASecondRowOfAKeyInAnotherSpelling)
{
    for (const KeyColumns::OneRow& r : KeyColumns::oneRowTables()) {
        SCOPED_TRACE(r.table.toStdString());
        // a key that fits the narrowest key column (two letters) with its blank
        ASSERT_EQ(insert(r, QStringLiteral("Q")), 1);
        try {
            insert(r, QStringLiteral("q "));
            ADD_FAILURE() << "accepted a second row of the key in " << r.table.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(HospitalSchema::refusedByRule(e, r.index)) << e.serverText().toStdString();
        }
        EXPECT_EQ(insert(r, QStringLiteral("QZ")), 1);
    }
}

// The rooms' stock and the selling prices as another program writes them: room 20's MED0201 as
// "20 " / "med0201", MED0401's price as "med0401 " at 99.50 beside 85.50, are refused; the one row
// each is what the program reads.
TEST_F(OneRowRules, AnotherProgramsSecondStockOrPriceRowIsRefused)
{
    const struct {
        const char* table;
        const char* write;
        const char* read;
        const char* stands;
    } cases[] = {
        {"INVENTORY..tbInvLocationStock", "INSERT INTO INVENTORY..tbInvLocationStock (LocationID, ItemID, OnHand) VALUES ('20 ', 'med0201', 5)",
         "SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = '20' AND ItemID = 'MED0201'", "240"},
        {"INVENTORY..tbInvSellingPrice", "INSERT INTO INVENTORY..tbInvSellingPrice (ItemID, SellingPriceIn, SellingPriceOut) VALUES ('med0401 ', 99.50, 99.50)",
         "SELECT SellingPriceIn FROM INVENTORY..tbInvSellingPrice WHERE ItemID = 'MED0401'", "85.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        try {
            conn().execute(QString::fromLatin1(c.write));
            ADD_FAILURE() << "accepted: " << c.write;
        } catch (const DbError& e) {
            EXPECT_TRUE(HospitalSchema::refusedByRule(e, declared(c.table).index)) << e.serverText().toStdString();
        }
        const Recordset rs = conn().query(QString::fromLatin1(c.read));
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(DbValue::text(rs.valueAt(0, 0)).toDouble(), QString::fromLatin1(c.stands).toDouble());
    }
}

// A database of the build before these rules, with a second on-hand row of room 20's MED0201
// stored as "20 " / "med0201": it signs in, is told which rows break which rule, gets every other
// table's rule, and gets that one at the first sign-in after the rows are put right. An index
// another program drops is made again at the next sign-in.
TEST_F(OneRowRules, AnEarlierDatabaseGetsTheRulesAtSignInAndIsToldOfTheRowsThatBreakOne)
{
    for (const KeyColumns::OneRow& r : KeyColumns::oneRowTables())
        if (!r.byStep) dropIndex(r);
    const KeyColumns::OneRow& stock = declared("INVENTORY..tbInvLocationStock");
    conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvLocationStock (LocationID, ItemID, OnHand) VALUES ('20 ', 'med0201', 5)"));
    const QString toldStock = QStringLiteral(
        "The database cannot make its rule that keeps one on-hand row per stock room and item yet: rows stored before break it: "
        "20 / MED0201 (2 rows). Until they are put right, this workstation's own check stands alone, and another program's row may "
        "be added beside one of these.\n\nAsk your IT department to put those rows right (one row for each); the next sign-in "
        "then makes the rule.\n\nFor your IT department: the index ux_tbInvLocationStock_OneRow of INVENTORY..tbInvLocationStock.");
    const QHash<QString, int> applied = HospitalSchema::appliedSteps(conn());
    {
        CapturedWarnings warnings;
        EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList{toldStock});
    }
    EXPECT_EQ(HospitalSchema::appliedSteps(conn()), applied);
    for (const KeyColumns::OneRow& r : KeyColumns::oneRowTables()) EXPECT_EQ(has(r.index), &r != &stock) << r.index.toStdString();
    {
        CapturedWarnings warnings;
        EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList{toldStock}); // at every sign-in until then
    }

    conn().execute(QStringLiteral("DELETE FROM INVENTORY..tbInvLocationStock WHERE LocationID = '20' AND ItemID = 'MED0201' AND OnHand = 5"));
    EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList());
    EXPECT_TRUE(has(stock.index));
    EXPECT_THROW(conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvLocationStock (LocationID, ItemID, OnHand) VALUES ('20 ', 'med0201', 5)")),
                 DbError);

    const KeyColumns::OneRow& price = declared("INVENTORY..tbInvSellingPrice");
    dropIndex(price);
    EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList());
    EXPECT_TRUE(has(price.index));
}

} // namespace

namespace {

// Each rule against a writer in another isolation, on PostgreSQL: another session's row that the
// refused one meets is held open while a second session, its transaction REPEATABLE READ (whose
// snapshot never shows the first's row), adds the refused row; and the other way round, the held
// row written in REPEATABLE READ and the second a read-committed save. The second waits for the
// first and, once the first commits, is refused (by the rule, or as a concurrent change): the table
// keeps the first's row only.
TEST_F(DatabaseRules, EachRuleHoldsAgainstAWriterInRepeatableReadAndAnInsertHeldOpen)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "SQLite's writers take the file one at a time";
    for (const bool firstRepeatable : {false, true}) {
        for (const Rule& r : rules()) {
            SCOPED_TRACE(std::string(r.name) + (firstRepeatable ? " (held open in REPEATABLE READ)" : " (second in REPEATABLE READ)"));
            heldAgainstAnotherWriter(r, firstRepeatable);
        }
    }
}

// The same with each rule alone on its table: a bill line meets three rules, two of them held by
// its slip, and the second writer's wait and refusal must come from the rule's own key, never from
// another rule's write of the same slip (the reversals' second writer in REPEATABLE READ was
// refused as a concurrent change by the one-admission rule's key with the reversals' rule gone).
TEST_F(DatabaseRules, EachRuleAloneOnItsTableHoldsAgainstAWriterOnItsOwnKey)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "SQLite's writers take the file one at a time";
    for (const Rule& r : rules()) {
        loseTheOthersOf(r);
        for (const bool firstRepeatable : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (firstRepeatable ? " alone (held open in REPEATABLE READ)" : " alone (second in REPEATABLE READ)"));
            heldAgainstAnotherWriter(r, firstRepeatable);
        }
        TestDatabase::removeRows(conn(), QLatin1String(r.table));
        HospitalSchema::prepare(conn(), false); // the others made again
    }
}

// Each rule's cases are its own: with that rule alone lost (the other rules of its table standing),
// the row it refuses, and each other row it refuses, goes in. So no rule is held by a test that
// passes because another rule refuses the same row.
TEST_F(DatabaseRules, EachRulesRefusedRowsGoInWithThatRuleAloneLost)
{
    for (const Rule& r : rules()) {
        SCOPED_TRACE(r.name);
        lose(r);
        for (const QString& row : QStringList{QString::fromUtf8(r.refused)} + r.refusedToo) {
            TestDatabase::removeRows(conn(), QLatin1String(r.table));
            for (const QString& before : r.before) conn().execute(before);
            try {
                EXPECT_EQ(conn().execute(row), 1) << row.toStdString();
            } catch (const DbError& e) {
                ADD_FAILURE() << row.toStdString() << ": " << e.serverText().toStdString();
            }
        }
        TestDatabase::removeRows(conn(), QLatin1String(r.table));
        HospitalSchema::prepare(conn(), false); // the rule made again
        EXPECT_TRUE(has(QString::fromLatin1(r.name)));
    }
}

// A serialization failure that a save meets is told in words, not in the server's.
TEST_F(DatabaseRules, AConcurrentChangeRefusedByTheServerIsToldInWords)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's refusal";
    const Rule reversal = rule("tr_tbBillDailyBill_Reversals");
    TestDatabase::removeRows(conn(), QStringLiteral("BILLING..tbBillDailyBill"));
    conn().execute(reversal.before.first());
    auto first = TestDatabase::openAnother();
    first->beginTrans();
    first->execute(reversal.before.last());
    QString told;
    CommitOnceAnotherWaits(*first, [&](Connection& c) {
        c.beginReadView();
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill"));
        try {
            c.execute(QString::fromUtf8(reversal.refused));
        } catch (const DbError& e) {
            told = e.description();
        }
        c.rollbackTrans();
    });
    EXPECT_EQ(told, QStringLiteral("The database refused this change: another program or workstation changed the same records at the same "
                                   "moment. What was being saved was not saved. Please try again."));
}

// Another program's role that may write only the billing table still meets the rules (their
// functions write the key's row as the tables' owner): a reversal past its charge is refused by the
// rule, not by a want of rights, and a reversal within it goes in.
TEST_F(DatabaseRules, AnotherProgramsRoleThatMayWriteOnlyTheBillingTableMeetsTheRules)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's roles";
    const Rule reversal = rule("tr_tbBillDailyBill_Reversals");
    TestDatabase::removeRows(conn(), QStringLiteral("BILLING..tbBillDailyBill"));
    conn().execute(reversal.before.first());
    conn().executeScript(QStringLiteral("DROP ROLE IF EXISTS cathlab_billing_writer;\n"
                                        "CREATE ROLE cathlab_billing_writer;\n"
                                        "GRANT USAGE ON SCHEMA billing, cathlab TO cathlab_billing_writer;\n"
                                        "GRANT SELECT, INSERT ON billing.tbbilldailybill TO cathlab_billing_writer;\n"
                                        "GRANT USAGE ON ALL SEQUENCES IN SCHEMA billing TO cathlab_billing_writer;\n"
                                        // the tests' own mark of a table written, which every insert makes
                                        "GRANT USAGE ON SCHEMA cltest TO cathlab_billing_writer;\n"
                                        "GRANT INSERT ON cltest.changed TO cathlab_billing_writer;"));
    auto other = TestDatabase::openAnother();
    other->execute(QStringLiteral("SET ROLE cathlab_billing_writer"));
    EXPECT_EQ(other->execute(reversal.before.last()), 1);
    try {
        other->execute(QString::fromUtf8(reversal.refused));
        ADD_FAILURE() << "accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(HospitalSchema::refusedByRule(e, QString::fromLatin1(reversal.name))) << e.serverText().toStdString();
    }
    other->execute(QStringLiteral("RESET ROLE"));
    other.reset();
    conn().executeScript(QStringLiteral("DROP OWNED BY cathlab_billing_writer;\nDROP ROLE cathlab_billing_writer;"));
}

// A reversal of ESGUERRA's line written under DIZON, who was never charged, is refused; ESGUERRA's
// own revocation goes in once, and a second is refused.
TEST_F(DatabaseRules, AReversalMustReverseAChargeOfItsOwnAdmission)
{
    const QString bill = QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) VALUES ");
    TestDatabase::removeRows(conn(), QStringLiteral("BILLING..tbBillDailyBill"));
    conn().execute(bill + QStringLiteral("('TX7003', 'CL', 'D', 'CL105', 1, 'C1007', 6175)"));
    EXPECT_THROW(conn().execute(bill + QStringLiteral("('TX7004', 'CL', 'D', 'CL105', -1, 'C1007', -6175)")), DbError);
    EXPECT_EQ(conn().execute(bill + QStringLiteral("('TX7003', 'CL', 'D', 'CL105', -1, 'C1007', -6175)")), 1);
    EXPECT_THROW(conn().execute(bill + QStringLiteral("('TX7003', 'CL', 'D', 'CL105', -1, 'C1007', -6175)")), DbError);
    EXPECT_EQ(rows("BILLING..tbBillDailyBill"), 2);
}

// A slip another program shared between two admissions before the rule came (told at sign-in):
// each admission's reversal of its own line on it goes through, as it makes the slip no worse; a
// new charge on it, and a reversal of the other admission's item, are refused.
TEST_F(DatabaseRules, AReversalOfAnAdmissionsOwnLineOnASharedSlipGoesThrough)
{
    const QString bill = QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) VALUES ");
    TestDatabase::removeRows(conn(), QStringLiteral("BILLING..tbBillDailyBill"));
    lose(rule("tr_tbBillDailyBill_OneAdmission"));
    conn().execute(bill + QStringLiteral("('TX7001', 'CL', 'D', 'CL105', 1, 'C9005\u00C3', 18000)"));
    conn().execute(bill + QStringLiteral("('TX7002', 'HS', 'D', 'HS001', 1, 'c9005\u00E3', 450)"));
    {
        CapturedWarnings warnings;
        const QStringList told = HospitalSchema::prepare(conn(), false);
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(told.first().contains(QStringLiteral("tr_tbBillDailyBill_OneAdmission"))) << told.first().toStdString();
    }
    // a save takes its lines' lock by an update that changes nothing (HoldChargeLines): no change the
    // rule meets; a change of a value it reads is checked
    EXPECT_EQ(conn().execute(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET ItemID = ItemID WHERE ItemID = 'CL105' AND IDNum = 'TX7001'")), 1);
    EXPECT_THROW(conn().execute(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Quantity = 2 WHERE ItemID = 'CL105'")), DbError);
    EXPECT_EQ(conn().execute(bill + QStringLiteral("('TX7001', 'CL', 'D', 'CL105', -1, 'C9005\u00C3', -18000)")), 1);
    EXPECT_EQ(conn().execute(bill + QStringLiteral("('TX7002', 'HS', 'C', 'HS001', 1, 'C9005\u00C3', 450)")), 1);
    for (const char* refused : {"('TX7001', 'CL', 'D', 'CL106', 1, 'C9005\u00C3', 12500)", "('TX7001', 'HS', 'D', 'HS001', -1, 'C9005\u00C3', -450)"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(conn().execute(bill + QString::fromUtf8(refused)), DbError);
    }
    EXPECT_EQ(rows("BILLING..tbBillDailyBill"), 4);
}

// A return is billed under its credit memo number: its lines take back no more than the stock card
// brought back under that memo for the admission, in quantity and in money.
TEST_F(DatabaseRules, AReturnsBillLinesTakeBackNoMoreThanCameBackUnderItsMemo)
{
    const QString bill = QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) VALUES ");
    const QString card = QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RefNum, Quantity, Amount, CreditMemoNum) VALUES ");
    TestDatabase::removeRows(conn(), QStringLiteral("BILLING..tbBillDailyBill"));
    TestDatabase::removeRows(conn(), QStringLiteral("INVENTORY..tbInvStockCard"));
    conn().execute(card + QStringLiteral("('TX7001', 'MED0101', '20', 'C4001', -3, 15, NULL)"));
    conn().execute(card + QStringLiteral("('TX7001', 'MED0101', '20', 'C4001', 2, -10, 'CM2001')"));
    EXPECT_EQ(conn().execute(bill + QStringLiteral("('TX7001', 'PC', 'D', 'MED0101', -1, 'CM2001', -5)")), 1);
    const struct {
        const char* row;
        bool refused;
    } cases[] = {
        {"('TX7002', 'PC', 'D', 'MED0101', -1, 'CM2001', -5)", true},   // another admission's memo line
        {"('TX7001', 'PC', 'D', 'MED0102', -1, 'CM2001', -5)", true},   // an item that did not come back
        {"('TX7001', 'PC', 'D', 'MED0101', -2, 'cm2001 ', -10)", true}, // three of two
        {"('TX7001', 'PC', 'D', 'MED0101', -1, 'CM2001', -5.01)", true}, // more money than came back
        {"('TX7001', 'PC', 'D', 'MED0101', -1, 'CM2001', -5)", false},  // the second of two
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        if (c.refused) EXPECT_THROW(conn().execute(bill + QString::fromLatin1(c.row)), DbError);
        else EXPECT_EQ(conn().execute(bill + QString::fromLatin1(c.row)), 1);
    }
}

// Amounts in centavos: another program's line of 100.005 is reversed by the 100.01 a revocation
// writes, and nothing more after that.
TEST_F(DatabaseRules, AHalfCentavoChargeIsReversedByItsRoundedAmount)
{
    const QString bill = QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) VALUES ");
    TestDatabase::removeRows(conn(), QStringLiteral("BILLING..tbBillDailyBill"));
    for (const char* amount : {"100.005", "450.005", "42000.005"}) {
        SCOPED_TRACE(amount);
        const QString slip = QStringLiteral("H") + QString::fromLatin1(amount).left(3);
        conn().execute(bill + QStringLiteral("('TX7001', 'CL', 'D', 'CL105', 1, ?, ?)"), {slip, QString::fromLatin1(amount).toDouble()});
        const double rounded = -(qRound64(QString::fromLatin1(amount).toDouble() * 100)) / 100.0;
        EXPECT_EQ(conn().execute(bill + QStringLiteral("('TX7001', 'CL', 'D', 'CL105', -1, ?, ?)"), {slip, rounded}), 1);
        EXPECT_THROW(conn().execute(bill + QStringLiteral("('TX7001', 'CL', 'C', 'CL105', 0, ?, 0.01)"), {slip}), DbError);
    }
}

// Rows stored before a rule trigger that break it (a line reversed past its charge, two advices
// of one paid line, two uses of one tank reading, a slip under two admissions, a package charged
// twice, a return past the issue) are named to the user at every sign-in.
TEST_F(DatabaseRules, RowsThatBreakARuleTriggerAreNamedAtSignIn)
{
    for (const char* name : {"tr_tbBillDailyBill_Reversals", "tr_tbCashCMAdvise_OneAdvice", "tr_tbCSROxygen_OneReading",
                             "tr_tbBillDailyBill_OneAdmission", "tr_tbBillDailyBill_OnePackage", "tr_tbInvStockCard_Returns"}) {
        SCOPED_TRACE(name);
        const Rule r = rule(name);
        TestDatabase::removeRows(conn(), QLatin1String(r.table));
        breakWhileLost(r); // as stored before the rule came
        QStringList told;
        {
            CapturedWarnings warnings;
            told = HospitalSchema::prepare(conn(), false);
        }
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(told.first().startsWith(QStringLiteral("Rows stored before the database's rule that keeps "))) << told.first().toStdString();
        // its name once, in the last line, for the IT department
        EXPECT_EQ(told.first().count(QString::fromLatin1(name)), 1) << told.first().toStdString();
        EXPECT_TRUE(told.first().contains(QStringLiteral("\n\nFor your IT department: the trigger %1 of ").arg(QLatin1String(name))))
            << told.first().toStdString();
        EXPECT_TRUE(has(QString::fromLatin1(name))); // made again all the same: new rows meet it
        EXPECT_EQ(HospitalSchema::prepare(conn(), false), told);
        TestDatabase::removeRows(conn(), QLatin1String(r.table));
        EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList());
    }
}

// A tank whose stored uses broke the rule before it was made (two uses from one reading) is named
// at sign-in, and still takes its next use from where the last one ended: the rule refuses only a
// use that makes the tank's uses break it further, as the sign-in's words promise.
TEST_F(DatabaseRules, ATankWhoseStoredUsesBreakTheRuleStillTakesItsNextUse)
{
    const Rule r = rule("tr_tbCSROxygen_OneReading");
    TestDatabase::removeRows(conn(), QLatin1String(r.table));
    lose(r);
    const QString use = QStringLiteral("INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR) VALUES "
                                       "('OX001', 'T7', ?, ?, ?)");
    const QDateTime at(QDate(2026, 12, 10), QTime(8, 0));
    conn().execute(use, {at, 2000, 1750});
    conn().execute(use, {at.addSecs(3600), 1750, 1500});
    conn().execute(use, {at.addSecs(7200), 1750, 1600}); // another program's second use from 1750
    {
        CapturedWarnings warnings;
        const QStringList told = HospitalSchema::prepare(conn(), false);
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(told.first().contains(QStringLiteral("OX001/T7"))) << told.first().toStdString();
    }
    ASSERT_TRUE(has(QString::fromLatin1(r.name)));
    EXPECT_EQ(conn().execute(use, {at.addSecs(10800), 1500, 1300}), 1); // on from where a use ended
    EXPECT_EQ(conn().execute(use, {at.addSecs(14400), 1600, 1550}), 1);
    try {
        conn().execute(use, {at.addSecs(18000), 1750, 1700}); // a third use from 1750
        ADD_FAILURE() << "a use that breaks the rule further was taken";
    } catch (const DbError& e) {
        EXPECT_TRUE(HospitalSchema::refusedByRule(e, QString::fromLatin1(r.name))) << e.serverText().toStdString();
    }
    try {
        conn().execute(use, {at.addSecs(18000), 1300, 1200});
        conn().execute(use, {at.addSecs(21600), 1300, 1100}); // the new use's reading taken twice
        ADD_FAILURE() << "a second use from one reading was taken";
    } catch (const DbError& e) {
        EXPECT_TRUE(HospitalSchema::refusedByRule(e, QString::fromLatin1(r.name))) << e.serverText().toStdString();
    }
}

// A rule trigger that found no row breaking it when it was made refuses every row that would since:
// a sign-in does not read the stored rows again (on a bill of a million lines that took seconds at
// every sign-in). One made where rows break it reads them again at each sign-in, to tell them until
// they are put right (above).
TEST_F(DatabaseRules, ASignInReadsNoStoredRowsForARuleThatFoundNoneBroken)
{
    HospitalSchema::prepare(conn(), false);
    QStringList read;
    conn().setStatementObserver([&](const QString& sql, const QVariantList&) {
        for (const char* table : {"tbbilldailybill", "tbbillopdailyout", "tbcashcmadvise", "tbcsroxygen", "tbinvstockcard"})
            if (sql.contains(QLatin1String(table), Qt::CaseInsensitive)) read << sql;
    });
    const QStringList told = HospitalSchema::prepare(conn(), false);
    conn().setStatementObserver({});
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(read.isEmpty()) << read.join(QLatin1Char('\n')).toStdString();
}

// A rule replaced by another program with one that keeps nothing (a rule trigger's function that
// refuses nothing, a rule's index made again without UNIQUE) is noticed at sign-in by what it runs,
// made again, and holds again.
TEST_F(DatabaseRules, ARuleReplacedByOneThatRunsSomethingElseIsMadeAgainAtSignIn)
{
    const bool pg = conn().engine() == Engine::PostgreSQL;
    const struct {
        const char* rule;
        QStringList replacement;
    } cases[] = {
        {"tr_tbBillDailyBill_Reversals",
         pg ? QStringList{QStringLiteral("CREATE OR REPLACE FUNCTION billing.tr_tbbilldailybill_reversals() RETURNS trigger LANGUAGE plpgsql "
                                         "AS $$ BEGIN RETURN NULL; END $$")}
            : QStringList{QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_Reversals"),
                          QStringLiteral("CREATE TRIGGER tr_tbBillDailyBill_Reversals AFTER INSERT ON billing__tbbilldailybill BEGIN SELECT 1; END")}},
        {"ux_tbCLImage_OneDiagram",
         {pg ? QStringLiteral("DROP INDEX clinical_area.ux_tbCLImage_OneDiagram") : QStringLiteral("DROP INDEX ux_tbCLImage_OneDiagram"),
          QStringLiteral("CREATE INDEX ux_tbCLImage_OneDiagram ON CLINICAL_AREA..tbCLImage (IDNum, RequestNum)")}},
        // unique on the fold still, but only over the diagrams of more than one unit
        {"ux_tbCLImage_OneDiagram",
         {pg ? QStringLiteral("DROP INDEX clinical_area.ux_tbCLImage_OneDiagram") : QStringLiteral("DROP INDEX ux_tbCLImage_OneDiagram"),
          QStringLiteral("CREATE UNIQUE INDEX ux_tbCLImage_OneDiagram ON CLINICAL_AREA..tbCLImage (KEYTEXT(IDNum), KEYTEXT(RequestNum)) "
                         "WHERE FileSize > 1")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.rule);
        const Rule r = rule(k.rule);
        for (const QString& sql : k.replacement) conn().execute(sql);
        TestDatabase::removeRows(conn(), QLatin1String(r.table));
        for (const QString& row : r.before) conn().execute(row);
        EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList());
        EXPECT_THROW(conn().execute(QString::fromUtf8(r.refused)), DbError);
    }
}

// The key function dropped with all that stands on it: the sign-in makes it again, with the
// rules' indexes and the views over it, and says nothing (it said the server's text and ended).
TEST_F(DatabaseRules, TheKeyFunctionDroppedIsMadeAgainAtSignInWithTheIndexesAndViewsOverIt)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "SQLite's fold is the connection's own";
    const QString views = QStringLiteral("SELECT COUNT(*) FROM pg_views WHERE schemaname NOT IN ('pg_catalog', 'information_schema')");
    const QString indexes = QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexdef LIKE '%keytext(%'");
    const int viewsBefore = count(views), indexesBefore = count(indexes);
    conn().execute(QStringLiteral("DROP FUNCTION cathlab.keytext(text) CASCADE"));
    ASSERT_LT(count(indexes), indexesBefore);
    EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList());
    EXPECT_EQ(count(views), viewsBefore);
    EXPECT_EQ(count(indexes), indexesBefore);
    const Rule diagram = rule("ux_tbCLImage_OneDiagram"); // an index over the fold holds again
    conn().execute(diagram.before.first());
    EXPECT_THROW(conn().execute(QString::fromUtf8(diagram.refused)), DbError);
}

// Another program's role with a schema of its own whose upper() comes first on its search path
// (it keeps the text as it is): the key fold names every function it runs, so that role's rows fold
// as anyone's, and a second request number, or a second pending exam of an admission, in another
// spelling is refused as it is for the program.
TEST_F(DatabaseRules, ARoleWithItsOwnUpperFirstOnItsSearchPathMeetsTheRulesAsAnyone)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's roles and search path";
    const QString request = QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID, RecordStatus) "
                                           "VALUES (?, ?, ?, ?, ?)");
    const struct {
        const char* rule;
        QVariantList first, second; // the program's row, then the role's of the same key
    } cases[] = {
        {"ux_TBNURSECOMMUNICATIONFILE_OneRow", {"TQ9000101", "2026000006", "LB", "NA", "X"}, {"tq9000101", "2026000007", "LB", "K", "X"}},
        {"ux_tbNurseCommunicationFile_Pending", {"TQ9000102", "2026000006", "LB", "CBC", ""}, {"TQ9000103", "2026000006 ", "lb", "cbc", ""}},
    };
    conn().executeScript(QStringLiteral("DROP SCHEMA IF EXISTS otherprog CASCADE;\nCREATE SCHEMA otherprog;\n"
                                        "CREATE FUNCTION otherprog.upper(text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT $1 $$;"));
    const auto dropSchema = qScopeGuard([this] { conn().execute(QStringLiteral("DROP SCHEMA otherprog CASCADE")); });
    const auto dropRole = otherRole(QStringLiteral("cathlab_own_path"),
                                    {QStringLiteral("USAGE ON SCHEMA otherprog, station, cathlab"),
                                     QStringLiteral("SELECT, INSERT ON station.tbnursecommunicationfile"),
                                     QStringLiteral("USAGE ON ALL SEQUENCES IN SCHEMA station")});
    auto other = TestDatabase::openAnother();
    other->execute(QStringLiteral("SET ROLE cathlab_own_path"));
    other->execute(QStringLiteral("SET search_path = otherprog, pg_catalog, public"));
    ASSERT_EQ(DbValue::text(other->scalar(QStringLiteral("SELECT upper('abc')"))), QStringLiteral("abc")); // the role's own upper
    for (const auto& k : cases) {
        SCOPED_TRACE(k.rule);
        EXPECT_EQ(conn().execute(request, k.first), 1);
        try {
            other->execute(request, k.second);
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            EXPECT_TRUE(HospitalSchema::refusedByRule(e, QString::fromLatin1(k.rule))) << e.serverText().toStdString();
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum IN ('TQ9000101', 'TQ9000102', "
                                   "'TQ9000103')")),
              2);
    // and the role's own look-up by the index finds the program's row under its spelling
    other->execute(QStringLiteral("SET enable_seqscan = off"));
    EXPECT_EQ(DbValue::toLong(other->scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE "
                                                           "WHERE KEYTEXT(RequestNum) = KEYTEXT(?)"),
                                            {QStringLiteral(" tq9000101")})),
              1);
    other->execute(QStringLiteral("RESET ROLE"));
    other.reset();
}

// The key function replaced by another program for a while (with one that keeps the text as it
// is), a second diet D191 and a bill line under a slip in small letters written meanwhile: the
// Refresh that puts the function back builds the indexes over it again, so that a look-up by an
// index finds every row and no index holds a key where none looks, and names the diet rule that the
// two D191 rows break, its index not made (before, the indexes kept the rows under the other fold:
// the look-ups missed them and the one-row index was damaged).
TEST_F(DatabaseRules, TheKeyFunctionReplacedAndPutBackHasItsIndexesBuiltAgainAndTheRowsThatBreakARuleNamed)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's fold function";
    const QString diet = QStringLiteral("INSERT INTO BUILD_FILE..tbCoDiet (DietID, Diet) VALUES (?, ?)");
    const QString line = QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) "
                                        "VALUES ('TX7001', 'HS', 'D', 'TST01', 1, ?, 1500)");
    conn().execute(diet, {QStringLiteral("D191"), QStringLiteral("SOFT")});
    HospitalSchema::guardsAgain(conn()); // the rules as this workstation found them
    {
        auto other = TestDatabase::openAnother();
        other->execute(QStringLiteral("CREATE OR REPLACE FUNCTION cathlab.keytext(stored text) RETURNS text LANGUAGE sql IMMUTABLE "
                                      "AS $$ SELECT stored $$"));
        other->execute(diet, {QStringLiteral("d191 "), QStringLiteral("SOFT AGAIN")});
        other->execute(line, {QStringLiteral("c7001\u00E3 ")});
    }
    // one box: the fold made again, the diet rule not, with its rows
    const QStringList told = HospitalSchema::guardsAgain(conn());
    ASSERT_EQ(told.size(), 1) << told.join(QStringLiteral("\n")).toStdString();
    // the diet rule's index was dropped by this workstation's own rebuild: never told as another program's
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("While you were signed in, another program dropped or changed the function by which the "
                                                       "program compares keys (cathlab.keytext). It was made again now, and what is saved from "
                                                       "here on meets it again. The rule that keeps one diet per diet code could not be made "
                                                       "again: rows stored since then break it: D191 (2 rows).")))
        << told.first().toStdString();
    EXPECT_TRUE(told.first().endsWith(QStringLiteral("\n\nFor your IT department: the index ux_tbCoDiet_OneRow of BUILD_FILE..tbCoDiet.")))
        << told.first().toStdString();
    EXPECT_FALSE(has(QStringLiteral("ux_tbCoDiet_OneRow")));

    conn().execute(QStringLiteral("SET enable_seqscan = off"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoDiet WHERE DietID = ?"), {QStringLiteral("D191")}), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = ?"), {QStringLiteral("C7001\u00C3")}), 1);
    conn().execute(QStringLiteral("SET enable_seqscan = on"));
    // every index over the fold holds each row where the fold puts it
    conn().execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS amcheck"));
    const Recordset indexes = conn().query(QStringLiteral(
        "SELECT DISTINCT format('%I.%I', n.nspname, x.relname) AS name FROM pg_depend d JOIN pg_class x ON x.oid = d.objid "
        "JOIN pg_am a ON a.oid = x.relam AND a.amname = 'btree' JOIN pg_namespace n ON n.oid = x.relnamespace "
        "WHERE d.refobjid = to_regprocedure('cathlab.keytext(text)') AND x.relkind = 'i'"));
    ASSERT_GT(indexes.recordCount(), 0);
    for (int r = 0; r < indexes.recordCount(); ++r) {
        const QString name = indexes.textAt(r, QStringLiteral("name"));
        EXPECT_NO_THROW(conn().query(QStringLiteral("SELECT bt_index_check(to_regclass(?), true)"), {name})) << name.toStdString();
    }
}

// A workstation whose database user may write the bill but not make the rules (another user owns
// them): a posting made while another program has dropped the reversal rule finds it gone inside
// its transaction and is refused in words naming the rule and whom to ask; nothing is posted.
TEST_F(DatabaseRules, APostingWhoseUserMayNotMakeALostRuleAgainIsRefusedInWords)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's roles";
    const Rule reversal = rule("tr_tbBillDailyBill_Reversals");
    TestDatabase::removeRows(conn(), QStringLiteral("BILLING..tbBillDailyBill"));
    conn().execute(reversal.before.first());
    const auto dropRole = otherRole(QStringLiteral("cathlab_clerk"),
                                    {QStringLiteral("USAGE ON SCHEMA billing, cathlab"), QStringLiteral("SELECT, INSERT ON billing.tbbilldailybill"),
                                     QStringLiteral("USAGE ON ALL SEQUENCES IN SCHEMA billing"), QStringLiteral("SELECT ON cathlab.tbschemasteps")});
    auto clerk = TestDatabase::openAnother();
    clerk->execute(QStringLiteral("SET ROLE cathlab_clerk"));
    conn().execute(QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_Reversals ON billing.tbbilldailybill"));
    BillingLine line;
    line.IDNum = QStringLiteral("TX7001");
    line.RevenueID = QStringLiteral("CS");
    line.DrCr = QStringLiteral("D");
    line.ItemID = QStringLiteral("30101");
    line.Quantity = -1;
    line.RefNum = kSlip;
    line.Amount = Money::fromDouble(-12);
    try {
        TransactionGuard tx(*clerk);
        InsertBillingLine(tx, line);
        tx.commit();
        ADD_FAILURE() << "posted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Nothing was posted: while you were signed in, another program dropped or changed the "
                                                  "database's rule that keeps the reversals of a charge slip's item within what was charged, "
                                                  "which this posting relies on, and the database user cathlab_clerk may not make it again.\n\nAsk "
                                                  "your IT department to start this version of the program once as %1; until then "
                                                  "nothing that relies on it can be posted here.")
                                       .arg(DbValue::text(conn().scalar(QStringLiteral("SELECT current_user")))));
    }
    EXPECT_EQ(rows("BILLING..tbBillDailyBill"), 1);
    clerk->execute(QStringLiteral("RESET ROLE"));
    clerk.reset();
}

} // namespace

namespace {

// Another program's UPDATE meets each rule as its insert does: the rule's rows before (and a row or
// two more), then an update that breaks the rule is refused, naming it, and one that keeps it goes
// in. A charge or an issue changed under what takes it back is checked over the rows it leaves.
TEST_F(DatabaseRules, EachRuleRefusesAnUpdateThatBreaksItAndTakesOneThatKeepsIt)
{
    const QString bill = QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) VALUES ");
    const QString outBill = QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                           "ChargeSlip, Amount) VALUES ");
    const struct {
        const char* rule;
        QStringList also; // rows added after the rule's own
        QString update;
        bool refused;
    } cases[] = {
        // a reversal's amount made larger than the charge, by a centavo; or smaller
        {"tr_tbBillDailyBill_Reversals", {}, QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Amount = -12.01 WHERE Quantity < 0"), true},
        {"tr_tbBillDailyBill_Reversals", {}, QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Amount = -11.99 WHERE Quantity < 0"), false},
        // the charge made smaller under its reversal, or moved to another slip from under it
        {"tr_tbBillDailyBill_Reversals", {}, QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Amount = 11 WHERE Quantity > 0"), true},
        {"tr_tbBillDailyBill_Reversals", {}, QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Refnum = 'C2001' WHERE Quantity > 0"), true},
        // the reversal made one of an item the slip never charged
        {"tr_tbBillDailyBill_Reversals", {}, QStringLiteral("UPDATE BILLING..tbBillDailyBill SET ItemID = 'HS002' WHERE Quantity < 0"), true},
        {"tr_tbBillOPDailyOut_Reversals", {}, QStringLiteral("UPDATE BILLING..tbBillOPDailyOut SET Quantity = -2 WHERE Quantity < 0"), true},
        {"tr_tbBillOPDailyOut_Reversals", {}, QStringLiteral("UPDATE BILLING..tbBillOPDailyOut SET Amount = -6 WHERE Quantity < 0"), false},
        // the advice of line 8 moved onto line 7, which has one
        {"tr_tbCashCMAdvise_OneAdvice", {}, QStringLiteral("UPDATE BILLING..tbCashCMAdvise SET AssessLineID = 7 WHERE CMAdviseNum = 'OR2'"), true},
        {"tr_tbCashCMAdvise_OneAdvice", {}, QStringLiteral("UPDATE BILLING..tbCashCMAdvise SET AssessLineID = 9 WHERE CMAdviseNum = 'OR2'"), false},
        // the second use made to start again from the reading the first started from; or made to end
        // where the third ends, which leaves the third starting at a reading no use ended at; the
        // latest use read further down keeps every use starting where one ended
        {"tr_tbCSROxygen_OneReading", {}, QStringLiteral("UPDATE INVENTORY..tbCSROxygen SET InitialR = 2000, LastR = 1900 WHERE InitialR = 1750"), true},
        {"tr_tbCSROxygen_OneReading", {}, QStringLiteral("UPDATE INVENTORY..tbCSROxygen SET LastR = 1400 WHERE InitialR = 1750"), true},
        {"tr_tbCSROxygen_OneReading", {}, QStringLiteral("UPDATE INVENTORY..tbCSROxygen SET LastR = 1300 WHERE InitialR = 1500"), false},
        // DIZON's line moved under SANTOS's slip, in small letters
        {"tr_tbBillDailyBill_OneAdmission", {bill + QStringLiteral("('TX7002', 'CS', 'D', '30101', 1, 'C1006\u00C3', 85.50)")},
         QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Refnum = 'c1005\u00E3' WHERE IDNum = 'TX7002'"), true},
        {"tr_tbBillDailyBill_OneAdmission", {bill + QStringLiteral("('TX7002', 'CS', 'D', '30101', 1, 'C1006\u00C3', 85.50)")},
         QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Refnum = 'C1007\u00C3' WHERE IDNum = 'TX7002'"), false},
        {"tr_tbBillOPDailyOut_OneAdmission", {outBill + QStringLiteral("('T9003', 'TX7006B', 'CS', 'D', '30101', 1, 'C1006', 'C1006', 12)")},
         QStringLiteral("UPDATE BILLING..tbBillOPDailyOut SET ChargeSlip = 'c1005\u00E3 ' WHERE IDNum = 'TX7006B'"), true},
        // a line of no package made the package's own code
        {"tr_tbBillDailyBill_OnePackage", {bill + QStringLiteral("('TX7001', 'CL', 'D', 'CL105', 1, 'C3004', 9000)")},
         QStringLiteral("UPDATE BILLING..tbBillDailyBill SET ItemID = 'pkg-rhc' WHERE ItemID = 'CL105'"), true},
        {"tr_tbBillDailyBill_OnePackage", {bill + QStringLiteral("('TX7001', 'CL', 'D', 'CL105', 1, 'C3004', 9000)")},
         QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Amount = 9500 WHERE ItemID = 'CL105'"), false},
        {"tr_tbBillOPDailyOut_OnePackage", {outBill + QStringLiteral("('T9002', 'TX7005B', 'CL', 'D', 'CL105', 1, 'C3004', 'C3004', 9000)")},
         QStringLiteral("UPDATE BILLING..tbBillOPDailyOut SET ItemID = 'PKG-RHC ' WHERE ItemID = 'CL105'"), true},
        // a return made larger than the issue, or the issue made smaller under its return
        {"tr_tbInvStockCard_Returns", {}, QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET Quantity = 2 WHERE Quantity > 0"), true},
        {"tr_tbInvStockCard_Returns", {}, QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET Quantity = -0.5 WHERE Quantity < 0"), true},
        {"tr_tbInvStockCard_Returns", {}, QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET Quantity = 0.5 WHERE Quantity > 0"), false},
        // the return moved into another stock room than the issue left
        {"tr_tbInvStockCard_Returns", {}, QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET LocationID = '21' WHERE Quantity > 0"), true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.rule + std::string(": ") + k.update.toStdString());
        const Rule r = rule(k.rule);
        TestDatabase::removeRows(conn(), QLatin1String(r.table));
        for (const QString& row : r.before + k.also) conn().execute(row);
        const QStringList rowsBefore = stored(r.table);
        try {
            EXPECT_GE(conn().execute(k.update), 1);
            EXPECT_FALSE(k.refused) << "accepted";
        } catch (const DbError& e) {
            EXPECT_TRUE(k.refused) << e.serverText().toStdString();
            EXPECT_TRUE(HospitalSchema::refusedByRule(e, QString::fromLatin1(r.name))) << e.serverText().toStdString();
        }
        if (k.refused) EXPECT_EQ(stored(r.table), rowsBefore);
    }
}

// A charge, or an issue, deleted under what takes it back is refused; once the reversal or the
// return goes first, the charge or the issue may go too, and on PostgreSQL in the same statement.
TEST_F(DatabaseRules, ARowDeletedUnderWhatTakesItBackIsRefused)
{
    const struct {
        const char* rule;
        const char* charge; // the columns and values of one charge or issue, of which two stand
        const char* back;   // and of its reversal or return, two of them
        const char* which;  // the statement's condition that picks a charge, or a reversal
    } cases[] = {
        {"tr_tbBillDailyBill_Reversals", "(IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) VALUES ('TX7001', 'CS', 'D', '30101', 1, 'C1004', 100.005)",
         "(IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) VALUES ('tx7001', 'CS', 'D', '30101 ', -1, 'c1004', -100.01)", "BillLineID"},
        {"tr_tbBillOPDailyOut_Reversals",
         "(HospNum, IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, ChargeSlip, Amount) VALUES ('T9002', 'TX7005B', 'CS', 'D', '30101', 1, 'C1004', 'C1004', 12)",
         "(HospNum, IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, ChargeSlip, Amount) VALUES ('T9002', 'TX7005B', 'CS', 'C', '30101', 1, 'C1004', 'C1004', 12)",
         "BillLineID"},
        {"tr_tbInvStockCard_Returns", "(IDNum, ItemID, LocationID, RefNum, Quantity, Amount) VALUES ('TX7001', 'MED0101', '20', 'C4001', -1, -5)",
         "(IDNum, ItemID, LocationID, RefNum, Quantity, Amount) VALUES ('TX7001', 'MED0101', '20', 'C4001', 1, 5)", "SequenceNumber"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.rule);
        const Rule r = rule(k.rule);
        const QString table = QString::fromLatin1(r.table);
        TestDatabase::removeRows(conn(), table);
        for (const char* row : {k.charge, k.charge, k.back, k.back}) conn().execute(QStringLiteral("INSERT INTO %1 ").arg(table) + QLatin1String(row));
        const QString id = QString::fromLatin1(k.which);
        // the first line is a charge (or an issue), the last a reversal (or a return)
        const QString first = QStringLiteral("DELETE FROM %1 WHERE %2 = (SELECT MIN(%2) FROM %1)").arg(table, id);
        const QString last = QStringLiteral("DELETE FROM %1 WHERE %2 = (SELECT MAX(%2) FROM %1)").arg(table, id);
        try {
            conn().execute(first);
            ADD_FAILURE() << "a charge deleted under its reversal";
        } catch (const DbError& e) {
            EXPECT_TRUE(HospitalSchema::refusedByRule(e, QString::fromLatin1(r.name))) << e.serverText().toStdString();
        }
        EXPECT_EQ(rows(r.table), 4);
        EXPECT_EQ(conn().execute(last), 1);
        EXPECT_EQ(conn().execute(first), 1);
        EXPECT_EQ(rows(r.table), 2);
        // a charge and its reversal left: PostgreSQL checks a statement's rows once it is done, so
        // one DELETE of both goes; SQLite checks each row as it goes, so the reversal goes first
        if (conn().engine() == Engine::PostgreSQL) EXPECT_EQ(conn().execute(QStringLiteral("DELETE FROM %1").arg(table)), 2);
        else TestDatabase::removeRows(conn(), table);
        EXPECT_EQ(rows(r.table), 0);
    }
}

// The reversal rule bent by another program in each way that leaves its trigger in place but the
// rule not kept (or kept by something else): not firing, firing only on replicas or always, fired
// for the inserts alone, its function's fixed search path reset, its function given to every role,
// or the key of the rules' table dropped (every charge then failed). Refresh notices each, makes the
// rule again and says so; so does the sign-in. Then an update that breaks the rule is refused.
TEST_F(DatabaseRules, ARuleBentInAnyWayIsMadeAgainAtRefreshAndAtSignIn)
{
    const bool pg = conn().engine() == Engine::PostgreSQL;
    const QString name = QStringLiteral("tr_tbBillDailyBill_Reversals");
    const QString table = pg ? QStringLiteral("billing.tbbilldailybill") : QStringLiteral("billing__tbbilldailybill");
    const QString function = QStringLiteral("billing.tr_tbbilldailybill_reversals()");
    struct Bend {
        const char* what;
        QStringList statements;
        bool everyRule; // every rule trigger is bent by it
    };
    const QList<Bend> pgCases = {
        {"disabled", {QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER %2").arg(table, name)}, false},
        {"set for replicas", {QStringLiteral("ALTER TABLE %1 ENABLE REPLICA TRIGGER %2").arg(table, name)}, false},
        {"set to fire always", {QStringLiteral("ALTER TABLE %1 ENABLE ALWAYS TRIGGER %2").arg(table, name)}, false},
        {"made again for inserts", {QStringLiteral("DROP TRIGGER %2 ON %1").arg(table, name),
                                    QStringLiteral("CREATE TRIGGER %2 AFTER INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION %3").arg(table, name, function)}, false},
        {"its search path reset", {QStringLiteral("ALTER FUNCTION %1 RESET search_path").arg(function)}, false},
        {"run as its caller", {QStringLiteral("ALTER FUNCTION %1 SECURITY INVOKER").arg(function)}, false},
        {"given to every role", {QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO PUBLIC").arg(function)}, false},
        {"its key's table written by every role", {QStringLiteral("GRANT INSERT, DELETE ON cathlab.tbrulekeys TO PUBLIC")}, true},
        {"its key's table read by every role", {QStringLiteral("GRANT SELECT ON cathlab.tbrulekeys TO PUBLIC")}, true},
        {"its key's table without its key", {QStringLiteral("ALTER TABLE cathlab.tbrulekeys DROP CONSTRAINT tbrulekeys_pkey")}, true},
    };
    const QList<Bend> sqliteCases = {
        {"its update trigger dropped", {QStringLiteral("DROP TRIGGER %1_upd").arg(name)}, false},
        {"its delete trigger dropped", {QStringLiteral("DROP TRIGGER %1_del").arg(name)}, false},
        {"its update trigger made for another column",
         {QStringLiteral("DROP TRIGGER %1_upd").arg(name),
          QStringLiteral("CREATE TRIGGER %1_upd AFTER UPDATE OF UserID ON %2 BEGIN SELECT 1; END").arg(name, table)}, false},
    };
    const Rule reversal = rule("tr_tbBillDailyBill_Reversals");
    const QString breaks = QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Amount = -12.01 WHERE Quantity < 0");
    const auto refusedAgain = [&] {
        TestDatabase::removeRows(conn(), QStringLiteral("BILLING..tbBillDailyBill"));
        for (const QString& row : reversal.before) conn().execute(row);
        try {
            conn().execute(breaks);
            ADD_FAILURE() << "accepted: " << breaks.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(HospitalSchema::refusedByRule(e, name)) << e.serverText().toStdString();
        }
    };
    EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList());
    for (const Bend& k : pg ? pgCases : sqliteCases) {
        SCOPED_TRACE(k.what);
        for (const QString& sql : k.statements) conn().execute(sql);
        EXPECT_FALSE(HospitalSchema::rulesStand(conn(), {name}));
        const QStringList told = HospitalSchema::guardsAgain(conn());
        ASSERT_EQ(told.size(), 1);
        if (k.everyRule)
            EXPECT_TRUE(told.first().contains(QStringLiteral("They were made again now, and what is saved from here on meets them again.")))
                << told.first().toStdString();
        else
            EXPECT_EQ(told.first(), QStringLiteral("While you were signed in, another program dropped or changed the database's rule that keeps "
                                                   "the reversals of a charge slip's item within what was charged. It was made again now, and "
                                                   "what is saved from here on meets it again.\n\nIf this happens again, tell your IT department."));
        EXPECT_TRUE(HospitalSchema::rulesStand(conn(), {name}));
        EXPECT_EQ(HospitalSchema::guardsAgain(conn()), QStringList()); // said once
        refusedAgain();

        for (const QString& sql : k.statements) conn().execute(sql);
        EXPECT_FALSE(HospitalSchema::rulesStand(conn(), {name}));
        EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList());
        EXPECT_TRUE(HospitalSchema::rulesStand(conn(), {name}));
        refusedAgain();
    }
    EXPECT_THROW(HospitalSchema::rulesStand(conn(), {QStringLiteral("tr_NoSuchRule")}), DbError);
}

// The save marks bent by another program in each way that leaves a role able to reach them, or a
// workstation unable to write its mark: the table given to every role, a function replaced by one
// that removes every mark, its search path or time zone reset, run as its caller, dropped, or taken
// from the workstations. Refresh notices each, makes the marks' functions and rights again and says so
// once; so does the sign-in. Then a role of its own reaches the marks only through the functions.
TEST_F(DatabaseRules, TheSaveMarksBentInAnyWayAreMadeAgainAtRefreshAndAtSignIn)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's roles";
    const QString role = QStringLiteral("cltest_%1_marks").arg(QCoreApplication::applicationPid());
    conn().executeScript(QStringLiteral("DROP ROLE IF EXISTS %1;\nCREATE ROLE %1;").arg(role));
    const auto dropRole = qScopeGuard([&] { conn().executeScript(QStringLiteral("DROP OWNED BY %1;\nDROP ROLE %1;").arg(role)); });
    const struct {
        const char* what;
        const char* sql;
    } bends[] = {
        {"its table given to every role", "GRANT SELECT, INSERT, DELETE ON cathlab.tbsaves TO PUBLIC"},
        {"its table given to a role", "GRANT DELETE ON cathlab.tbsaves TO %1"},
        {"the prune replaced by one that removes every mark",
         "CREATE OR REPLACE FUNCTION cathlab.tbsaves_prune() RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp "
         "AS $$ DELETE FROM cathlab.tbsaves $$"},
        {"its search path reset", "ALTER FUNCTION cathlab.tbsaves_kept(text) RESET search_path"},
        {"run as its caller", "ALTER FUNCTION cathlab.tbsaves_mark(text, text, text) SECURITY INVOKER"},
        {"dropped", "DROP FUNCTION cathlab.tbsaves_kept(text)"},
        {"taken from the workstations", "REVOKE EXECUTE ON FUNCTION cathlab.tbsaves_mark(text, text, text) FROM PUBLIC"},
        {"its time zone let go", "ALTER FUNCTION cathlab.tbsaves_prune() RESET TimeZone"},
    };
    const QString made = QStringLiteral("While you were signed in, another program dropped or changed the database's rule that keeps the save "
                                        "marks out of other programs' reach. It was made again now, and what is saved from here on meets it "
                                        "again.\n\nIf this happens again, tell your IT department.");
    // a fresh mark of the workstation's, which the role may ask after and never remove; nor may it
    // stamp a mark of another time, or prune the fresh ones, by a time zone set a week off either way
    const QString id = QStringLiteral("cltest-mark-%1").arg(QCoreApplication::applicationPid());
    const QString stampedAway = id + QStringLiteral("-away");
    const auto marksKeptFromTheRole = [&] {
        conn().execute(QStringLiteral("DELETE FROM CATHLAB..tbSaves WHERE SaveID IN (?, ?)"), {id, stampedAway});
        conn().scalar(QStringLiteral("SELECT cathlab.tbsaves_mark(?, 'saved as a test', 'CL001')"), {id});
        auto other = TestDatabase::openAnother();
        other->execute(QStringLiteral("SET ROLE %1").arg(role));
        EXPECT_THROW(other->execute(QStringLiteral("DELETE FROM cathlab.tbsaves")), DbError);
        EXPECT_THROW(other->query(QStringLiteral("SELECT * FROM cathlab.tbsaves")), DbError);
        other->execute(QStringLiteral("SET timezone = '<W>+167<WS>,J1/0,J365/25'"));
        other->scalar(QStringLiteral("SELECT cathlab.tbsaves_mark(?, 'saved as a test', 'CL002')"), {stampedAway});
        other->execute(QStringLiteral("SET timezone = '<E>-167<ES>,J1/0,J365/25'"));
        other->scalar(QStringLiteral("SELECT cathlab.tbsaves_prune()"));
        for (const QString& mark : {id, stampedAway})
            EXPECT_EQ(DbValue::toLong(other->scalar(QStringLiteral("SELECT CASE WHEN cathlab.tbsaves_kept(?) THEN 1 ELSE 0 END"), {mark})), 1)
                << mark.toStdString();
        other->execute(QStringLiteral("RESET ROLE"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cathlab.tbsaves WHERE saveid = ? "
                                       "AND abs(extract(epoch FROM savedon - (now() AT TIME ZONE 'UTC'))) < 600"),
                        {stampedAway}),
                  1);
    };
    EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList());
    marksKeptFromTheRole();
    for (const auto& k : bends) {
        SCOPED_TRACE(k.what);
        const QString bend = QString::fromLatin1(k.sql).arg(role);
        conn().execute(bend);
        EXPECT_EQ(HospitalSchema::guardsAgain(conn()), QStringList{made});
        EXPECT_EQ(HospitalSchema::guardsAgain(conn()), QStringList()); // said once
        marksKeptFromTheRole();

        conn().execute(bend);
        EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList());
        EXPECT_EQ(HospitalSchema::guardsAgain(conn()), QStringList());
        marksKeptFromTheRole();
    }
}

// The save marks bent by another program while a workstation whose database user may not make them
// again is signed in: its Refresh says what that costs in words of their own (every save fails at its
// commit while a function is gone; a lost answer may be misread while only another role reaches
// their table), not that the program's own checks stand alone.
TEST_F(DatabaseRules, ARefreshWhoseUserMayNotMakeTheSaveMarksAgainSaysWhatThatCosts)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's roles";
    const QString role = QStringLiteral("cltest_%1_clerk").arg(QCoreApplication::applicationPid());
    const auto dropRole = otherRole(role, {QStringLiteral("USAGE ON SCHEMA cathlab"), QStringLiteral("SELECT ON cathlab.tbschemasteps")});
    const QString owner = DbValue::text(conn().scalar(QStringLiteral("SELECT current_user")));
    const struct {
        const char* what;
        const char* sql;
        const char* costs;
    } bends[] = {
        {"a function dropped", "DROP FUNCTION cathlab.tbsaves_prune()", "nothing can be saved here."},
        {"its table given to every role", "GRANT SELECT ON cathlab.tbsaves TO PUBLIC",
         "a save here whose commit's answer is lost may be taken for lost though it was kept."},
    };
    for (const auto& b : bends) {
        SCOPED_TRACE(b.what);
        EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList());
        auto clerk = TestDatabase::openAnother();
        clerk->execute(QStringLiteral("SET ROLE %1").arg(role));
        conn().execute(QString::fromLatin1(b.sql));
        EXPECT_EQ(HospitalSchema::guardsAgain(*clerk),
                  QStringList{QStringLiteral("The database (%1) lacks its rule that keeps the save marks out of other programs' reach (as after "
                                             "a restore), and the database user %2 may not make it again: only their owner, %3, may. Until the "
                                             "save marks are made again, %4\n\nAsk your IT department to start this version of the program "
                                             "once as %3.")
                                  .arg(clerk->settings().describe(), role, owner, QString::fromLatin1(b.costs))});
        clerk->execute(QStringLiteral("RESET ROLE"));
    }
    EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList());
}

// A role of this PostgreSQL server without any right on the bill hangs a rule's function on a table
// of its own, to learn from which rows are refused what the bill holds (the admissions charged a
// package, the admission a slip belongs to): the server refuses it the function; and the function,
// hung there by a role that may, refuses to run for any table but its own. Neither writes a row of
// the rules' tables, which the role may neither read nor write.
TEST_F(DatabaseRules, ARoleWithoutRightsOnTheBillCannotRunARuleFunctionOnATableOfItsOwn)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's roles";
    // one name per test run: the test binaries of a run share the server
    const QString role = QStringLiteral("cltest_%1_prober").arg(QCoreApplication::applicationPid());
    conn().executeScript(QStringLiteral("DROP ROLE IF EXISTS %1;\nCREATE ROLE %1;\nCREATE SCHEMA %1 AUTHORIZATION %1;\n"
                                        // the tests' own mark of a table written or made
                                        "GRANT USAGE ON SCHEMA cltest TO %1;\nGRANT INSERT ON cltest.changed TO %1;")
                             .arg(role));
    const auto dropRole = qScopeGuard([&] { conn().executeScript(QStringLiteral("DROP SCHEMA %1 CASCADE;\nDROP OWNED BY %1;\nDROP ROLE %1;").arg(role)); });
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) "
                                  "VALUES ('TX7001', 'CL', 'D', 'CL101', 1, 'C3001', 42000)"));
    const QString keys = QStringLiteral("SELECT COUNT(*) FROM CATHLAB..tbRuleKeys");
    const int keysBefore = count(keys);
    {
        auto other = TestDatabase::openAnother();
        other->execute(QStringLiteral("SET ROLE %1").arg(role));
        other->execute(QStringLiteral("CREATE TABLE %1.probe (BillLineID INTEGER, IDNum VARCHAR(20), RevenueID VARCHAR(10), DrCr VARCHAR(1), "
                                      "ItemID VARCHAR(20), Quantity NUMERIC, Refnum VARCHAR(20), ChargeSlip VARCHAR(20), Amount NUMERIC)")
                           .arg(role));
        for (const char* function : {"billing.tr_tbbilldailybill_onepackage", "billing.tr_tbbilldailybill_oneadmission",
                                     "billing.tr_tbbilldailybill_reversals", "inventory.tr_tbinvstockcard_returns"}) {
            SCOPED_TRACE(function);
            try {
                other->execute(QStringLiteral("CREATE TRIGGER probe AFTER INSERT ON %1.probe FOR EACH ROW EXECUTE FUNCTION %2()")
                                   .arg(role, QLatin1String(function)));
                ADD_FAILURE() << "the role hung the rule's function on its table";
            } catch (const DbError& e) {
                EXPECT_EQ(e.code(), QStringLiteral("42501")) << e.serverText().toStdString();
            }
        }
        for (const QString& sql : {QStringLiteral("SELECT COUNT(*) FROM cathlab.tbrulekeys"), QStringLiteral("SELECT COUNT(*) FROM cathlab.tbrulerows"),
                                   QStringLiteral("INSERT INTO cathlab.tbrulekeys (RuleName, KeyText) VALUES ('tr_tbbilldailybill_onepackage', 'TX7001')"),
                                   QStringLiteral("DELETE FROM cathlab.tbrulerows")}) {
            SCOPED_TRACE(sql.toStdString());
            EXPECT_THROW(other->execute(sql), DbError);
        }
        // hung there by the tables' owner: it runs for its own table only
        other->execute(QStringLiteral("RESET ROLE"));
        other->execute(QStringLiteral("CREATE TRIGGER probe AFTER INSERT ON %1.probe FOR EACH ROW EXECUTE FUNCTION "
                                      "billing.tr_tbbilldailybill_onepackage()")
                           .arg(role));
        try {
            other->execute(QStringLiteral("INSERT INTO %1.probe (BillLineID, IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) "
                                          "VALUES (1, 'TX7001', 'CL', 'D', 'PKG-RHC', 1, 'P1', 42000)")
                               .arg(role));
            ADD_FAILURE() << "the rule's function ran for another table";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), QStringLiteral("42501")) << e.serverText().toStdString();
            EXPECT_FALSE(HospitalSchema::refusedByRule(e, QStringLiteral("tr_tbBillDailyBill_OnePackage")));
        }
    }
    EXPECT_EQ(count(keys), keysBefore);
}

// A rule's index dropped by another program, and rows stored meanwhile that break it (a second
// result of one request): Refresh cannot make it again, and says so with the rows, never "made
// again"; a rule trigger dropped and made again names, in the same box, the rows written while it
// was gone.
TEST_F(DatabaseRules, RefreshSaysNotMadeForARuleTheRowsBreakAndNamesRowsWrittenWhileATriggerWasGone)
{
    EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList());
    const Rule result = rule("ux_tbGenericResults_OneResult");
    breakWhileLost(result);
    QStringList told;
    {
        CapturedWarnings warnings;
        told = HospitalSchema::guardsAgain(conn());
    }
    EXPECT_EQ(told, QStringList{QStringLiteral(
                        "While you were signed in, another program dropped or changed the database's rule that keeps one result per "
                        "request and department. It could not be made again: rows stored since then break it: TQ0000001 / CL (2 rows). Until "
                        "they are put right, this workstation's own check stands alone, and another program's row may be added beside one "
                        "of these.\n\nAsk your IT department to put those rows right (one row for each; the next sign-in then makes the "
                        "rule it could not make), and tell them that this happened.\n\nFor your IT department: the index "
                        "ux_tbGenericResults_OneResult of CLINICAL_AREA..tbGenericResults.")});
    EXPECT_FALSE(has(QString::fromLatin1(result.name)));
    conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbGenericResults"));
    EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList());
    EXPECT_TRUE(has(QString::fromLatin1(result.name)));

    const Rule reversal = rule("tr_tbBillDailyBill_Reversals");
    TestDatabase::removeRows(conn(), QStringLiteral("BILLING..tbBillDailyBill"));
    breakWhileLost(reversal);
    {
        CapturedWarnings warnings;
        told = HospitalSchema::guardsAgain(conn());
    }
    EXPECT_EQ(told, QStringList{QString::fromUtf8(
                        "While you were signed in, another program dropped or changed the database's rule that keeps the reversals of a "
                        "charge slip's item within what was charged. It was made again now, and what is saved from here on meets it again. "
                        "Rows written while it was gone break it: C1004\u00C3 (2 rows). The rule refuses every new row that would break it "
                        "further, but what those rows hold stands as it was stored.\n\nAsk your IT department to put those rows right, and "
                        "tell them that this happened.\n\nFor your IT department: the trigger tr_tbBillDailyBill_Reversals of "
                        "BILLING..tbBillDailyBill.")});
    EXPECT_TRUE(has(QString::fromLatin1(reversal.name)));
}

// The rule as the earlier build made it, firing on inserts alone: another program's update reverses
// a slip's item past its charge and goes in. The sign-in makes the rule for every statement, and
// names the rows that update broke, in the box it shows.
TEST_F(DatabaseRules, RowsAnUpdateBrokeUnderTheEarlierBuildsRuleAreToldWhenItIsMadeForUpdates)
{
    const bool pg = conn().engine() == Engine::PostgreSQL;
    const Rule reversal = rule("tr_tbBillDailyBill_Reversals");
    TestDatabase::removeRows(conn(), QStringLiteral("BILLING..tbBillDailyBill"));
    for (const QString& row : reversal.before) conn().execute(row);
    if (pg)
        conn().executeScript(QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_Reversals ON billing.tbbilldailybill;\n"
                                            "CREATE TRIGGER tr_tbBillDailyBill_Reversals AFTER INSERT ON billing.tbbilldailybill FOR EACH ROW "
                                            "EXECUTE FUNCTION billing.tr_tbbilldailybill_reversals();"));
    else
        conn().executeScript(QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_Reversals_upd;\nDROP TRIGGER tr_tbBillDailyBill_Reversals_del;"));
    EXPECT_EQ(conn().execute(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Amount = -200.01 WHERE Quantity < 0")), 1);
    QStringList told;
    {
        CapturedWarnings warnings;
        told = HospitalSchema::prepare(conn(), false);
    }
    EXPECT_EQ(told, QStringList{QString::fromUtf8(
                        "Rows stored before the database's rule that keeps the reversals of a charge slip's item within what was charged "
                        "break it: C1004\u00C3 (1 row). The rule refuses every new row that would break it further, but what those rows hold "
                        "stands as it was stored.\n\nAsk your IT department to put those rows right.\n\nFor your IT department: the trigger "
                        "tr_tbBillDailyBill_Reversals of BILLING..tbBillDailyBill.")});
    EXPECT_TRUE(HospitalSchema::rulesStand(conn(), {QString::fromLatin1(reversal.name)}));
    EXPECT_THROW(conn().execute(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Amount = -300 WHERE Quantity < 0")), DbError);
}

// A return credits back no more than its issue charged, whoever writes it, as well as taking back no
// more than was issued: a return within the quantity whose credit is above the charge is refused,
// as is an update of a return's or an issue's amount, or an issue removed, that leaves more credited
// than charged; returns of part of an issue, each credit rounded once, go in up to the charge, in
// this program's signs (an issue's amount positive, its return's negative) and in the quantity's.
TEST_F(DatabaseRules, AReturnCreditsBackNoMoreThanItsIssueCharged)
{
    const QString card = QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RefNum, Quantity, Amount) VALUES ");
    const QString issue = card + QStringLiteral("('TX7001', 'MED0101', '20', 'C4001', -3, 1000)");
    const auto back = [&card](const char* quantity, const char* amount) {
        return card + QStringLiteral("('tx7001 ', 'med0101', '20', 'c4001', %1, %2)").arg(QLatin1String(quantity), QLatin1String(amount));
    };
    const struct {
        const char* name;
        QStringList before; // each goes in
        QString last;
        bool refused;
    } cases[] = {
        {"three returns of one, the last taking the centavo left", {issue, back("1", "-333.33"), back("1", "-333.33")}, back("1", "-333.34"), false},
        {"two and then one", {issue, back("2", "-666.67")}, back("1", "-333.33"), false},
        {"one of three credited above the whole charge", {issue}, back("1", "-1000.01"), true},
        {"the last of three a centavo above what is left", {issue, back("1", "-333.33"), back("1", "-333.33")}, back("1", "-333.35"), true},
        {"another program's signs, within", {card + QStringLiteral("('TX7001', 'MED0101', '20', 'C4001', -3, -1000)")}, back("1", "500"), false},
        {"another program's signs, above", {card + QStringLiteral("('TX7001', 'MED0101', '20', 'C4001', -3, -1000)")}, back("1", "1000.01"), true},
        {"a return's credit raised above the charge", {issue, back("1", "-333.33")},
         QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET Amount = -1000.01 WHERE Quantity > 0"), true},
        {"a return's credit raised within it", {issue, back("1", "-333.33")},
         QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET Amount = -1000 WHERE Quantity > 0"), false},
        {"the issue's charge lowered below what came back", {issue, back("2", "-666.67")},
         QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET Amount = 666.66 WHERE Quantity < 0"), true},
        {"the issue's charge lowered to what came back", {issue, back("2", "-666.67")},
         QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET Amount = 666.67 WHERE Quantity < 0"), false},
        // a second issue of one keeps the quantity, not the money
        {"the issue removed from under its return", {issue, card + QStringLiteral("('TX7001', 'MED0101', '20', 'C4001', -1, 10)"), back("1", "-333.33")},
         QStringLiteral("DELETE FROM INVENTORY..tbInvStockCard WHERE Quantity = -3"), true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TestDatabase::removeRows(conn(), QStringLiteral("INVENTORY..tbInvStockCard"));
        for (const QString& row : k.before) ASSERT_EQ(conn().execute(row), 1) << row.toStdString();
        const QStringList before = stored("INVENTORY..tbInvStockCard");
        try {
            EXPECT_EQ(conn().execute(k.last), 1);
            EXPECT_FALSE(k.refused) << "accepted";
        } catch (const DbError& e) {
            EXPECT_TRUE(k.refused) << e.serverText().toStdString();
            EXPECT_TRUE(HospitalSchema::refusedByRule(e, QStringLiteral("tr_tbInvStockCard_Returns"))) << e.serverText().toStdString();
            EXPECT_EQ(stored("INVENTORY..tbInvStockCard"), before);
        }
    }
}

} // namespace
