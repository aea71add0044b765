// The records the hospital keeps single, kept by rules of the database that any program's insert
// meets, whatever spelling of the keys it writes: each rule refuses the second row (and names
// itself), leaves free what it does not keep single, and is made again at sign-in when it was lost;
// rows stored before that break a rule are named to the user at sign-in.
#include "support/CapturedWarnings.h"
#include "support/TestDatabase.h"

#include "hospital/Schema.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

namespace {

// A row as another program writes it, and the rule that refuses it once the rows before stand.
struct Rule {
    const char* name;
    const char* table;
    QStringList before;  // rows the rule lets stand
    const char* refused; // one more that breaks it, under other spellings of the keys
    QStringList free;    // rows the rule leaves free after `before`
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
    return {
        // a slip's item reversed no further than charged: +1, -1 stand; a second -1 (or a credit) does not
        {"tr_tbBillDailyBill_Reversals", "BILLING..tbBillDailyBill",
         {bill + QStringLiteral("('TX7001', 'CS', 'D', '30101', 1, '%1', 12)").arg(kSlip),
          bill + QStringLiteral("('TX7001', 'CS', 'D', '30101', -1, '%1', -12)").arg(kSlip)},
         "INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) "
         "VALUES ('tx7001 ', 'cs', 'D', ' 30101', -1, 'C1004\u00C3  ', -12)",
         {bill + QStringLiteral("('TX7001', 'CS', 'D', '30101', 2, '%1', 24)").arg(kSlip), // charged again: reversible again
          bill + QStringLiteral("('TX7001', 'CS', 'C', '30101', 1, '%1', 12)").arg(kSlip),
          bill + QStringLiteral("('TX7001', 'CS', 'D', '30101', -1, 'CM1001', -12)"), // a return, under its credit memo
          bill + QStringLiteral("('TX7001', 'HS', 'D', 'TST01', 1, 'C2001', 1500)")}},
        {"tr_tbBillOPDailyOut_Reversals", "BILLING..tbBillOPDailyOut",
         {outBill + QStringLiteral("('T9002', 'TX7005B', 'CS', 'D', '30101', 1, '%1', '%1', 12)").arg(kSlip),
          outBill + QStringLiteral("('T9002', 'TX7005B', 'CS', 'D', '30101', -1, '%1', '%1', -12)").arg(kSlip)},
         // an older line: its slip in Refnum only
         "INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, ChargeSlip, Amount) "
         "VALUES ('T9002', 'tx7005b', 'CS', 'D', '30101', -1, 'c1004\u00C3', '', -12)",
         {outBill + QStringLiteral("('T9002', 'TX7005B', 'CS', 'D', '30101', -1, 'CM1001', 'CM1001', -12)")}},
        // one advice per paid line; an advice naming no line stands for every line of its item
        {"tr_tbCashCMAdvise_OneAdvice", "BILLING..tbCashCMAdvise",
         {advice + QStringLiteral("('OR1', 'OR556012', 'HS001', 'HS', 450, 0, 7)"),
          advice + QStringLiteral("('OR2', 'OR556012', 'HS001', 'HS', 450, 1, 8)")},
         "INSERT INTO BILLING..tbCashCMAdvise (CMAdviseNum, ORNumber, ItemID, RevenueID, Amount, Processed, AssessLineID) "
         "VALUES ('OR3', 'or556012 ', 'hs001', 'HS', 450, 0, 7)",
         {advice + QStringLiteral("('OR4', 'OR556012', 'HS001', 'HS', 450, 0, 9)"), advice + QStringLiteral("('OR5', 'OR556012', 'HS003', 'HS', 12, 0, NULL)"),
          advice + QStringLiteral("('OR6', 'OR556013', 'HS001', 'HS', 450, 0, 7)")}},
        // one use per reading of a tank left partly full
        {"tr_tbCSROxygen_OneReading", "INVENTORY..tbCSROxygen",
         {tank + QStringLiteral("('OX001', 'T1', '2026-12-10 08:00:00', 2000, 1750)"),
          tank + QStringLiteral("('OX001', 'T1', '2026-12-10 09:00:00', 1750, 1500)")},
         "INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR) VALUES ('ox001', ' t1', '2026-12-10 09:00:00', 1750, 1600)",
         {tank + QStringLiteral("('OX001', 'T1', '2026-12-10 10:00:00', 1500, 0)"), // where the last use left it, emptied
          tank + QStringLiteral("('OX001', 'T1', '2026-12-11 08:00:00', 1500, 1000)"), // refilled to the same reading
          tank + QStringLiteral("('OX001', 'T2', '2026-12-10 09:00:00', 1750, 1600)")}},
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

class DatabaseRules : public DbTest {
protected:
    int rows(const char* table) { return count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))); }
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
        conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(r.table)));
        for (const QString& row : r.before) EXPECT_EQ(conn().execute(row), 1) << row.toStdString();
        try {
            conn().execute(QString::fromUtf8(r.refused));
            ADD_FAILURE() << "accepted: " << r.refused;
        } catch (const DbError& e) {
            EXPECT_TRUE(HospitalSchema::refusedByRule(e, QString::fromLatin1(r.name))) << e.serverText().toStdString();
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("The database refused this change: it breaks a rule"))) << e.description().toStdString();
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
        conn().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(r.table)));
        for (const QString& row : r.before) conn().execute(row);
        EXPECT_THROW(conn().execute(QString::fromUtf8(r.refused)), DbError);
    }
}

// Two diagrams of one request stored before the rule (one under the admission number padded): the
// sign-in names them to the user with what to do, the database opens all the same, and once they
// are put right the next sign-in makes the rule.
TEST_F(DatabaseRules, RowsThatBreakARuleAreNamedToTheUserAtSignInUntilPutRight)
{
    const Rule diagram = rules()[5];
    ASSERT_STREQ(diagram.name, "ux_tbCLImage_OneDiagram");
    lose(diagram);
    conn().execute(diagram.before.first());
    conn().execute(QString::fromUtf8(diagram.refused));
    QStringList told;
    {
        CapturedWarnings warnings;
        told = HospitalSchema::prepare(conn(), false);
        EXPECT_TRUE(warnings.lines().join(QLatin1Char('\n')).contains(QStringLiteral("The index ux_tbCLImage_OneDiagram of CLINICAL_AREA..tbCLImage is not made")));
    }
    EXPECT_EQ(told, QStringList{QStringLiteral(
                        "The database cannot keep its rule of one heart diagram per admission and request yet (the index "
                        "ux_tbCLImage_OneDiagram of CLINICAL_AREA..tbCLImage): rows stored before break it: 2026000006 / TQ0000001 "
                        "(2 rows). Until they are put right, this workstation's own check stands alone, and another program's row may "
                        "be added beside one of these.\n\nAsk your IT department to put those rows right (one row for each); the next "
                        "sign-in then makes the rule.")});
    EXPECT_FALSE(has(QString::fromLatin1(diagram.name)));
    EXPECT_EQ(HospitalSchema::prepare(conn(), false), told); // said at every sign-in until then

    conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage WHERE (IDNum) = '2026000006  '")); // as spelled
    EXPECT_EQ(HospitalSchema::prepare(conn(), false), QStringList());
    EXPECT_TRUE(has(QString::fromLatin1(diagram.name)));
    EXPECT_THROW(conn().execute(QString::fromUtf8(diagram.refused)), DbError);
}

} // namespace
