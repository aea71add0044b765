// A database made by an earlier build is brought up to date when the program connects: the
// schema statements appended since, once each and recorded; the demo sections added since; a
// database of a newer build refused. The earlier builds are in tests/fixtures.
#include "support/CapturedWarnings.h"
#include "support/EarlierKeyFold.h"
#include "support/LandedBuild.h"
#include "support/OtherRole.h"
#include "support/RevisionTriggers.h"
#include "support/TestDatabase.h"

#include "hospital/DemoData.h"
#include "hospital/Schema.h"
#include "platform/db/DbError.h"
#include "platform/db/KeySql.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const char* const kEarlierBuilds[] = {"775cc11", "b74d7b5"};

QString readFixture(const QString& build, const QString& file)
{
    QFile f(QDir(qEnvironmentVariable("CATHLAB_SOURCE_DIR")).filePath(QStringLiteral("tests/fixtures/schema-%1/%2").arg(build, file)));
    if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("Missing fixture ") + f.fileName());
    return QString::fromUtf8(f.readAll());
}

// What the earlier build made on an empty database: its twelve schema files, in the same order.
void makeEarlierHospital(Connection& c, const QString& build, bool demo, const QString& hospital = QStringLiteral("GENERAL HOSPITAL OF THE NORTH"))
{
    for (const QString& db : HospitalSchema::databases()) {
        if (c.engine() == Engine::PostgreSQL) c.execute(QStringLiteral("CREATE SCHEMA %1").arg(db));
        c.executeScript(readFixture(build, db + QStringLiteral(".sql")));
    }
    if (demo) {
        // rows go through execute(), one statement a line, as a script runs the schema's statements alone
        for (const QString& line : readFixture(build, QStringLiteral("demo-rows.sql")).split(QLatin1Char('\n')))
            if (const QString row = line.trimmed(); !row.isEmpty() && !row.startsWith(QLatin1String("--")))
                c.execute(row.endsWith(QLatin1Char(';')) ? row.chopped(1) : row);
    } else c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..TBHOSPITALINFO (Company) VALUES (?)"), {hospital});
}

long long count(Connection& c, const QString& sql, const QVariantList& params = {})
{
    return DbValue::toLong(c.scalar(sql, params));
}

// Every column of every table of the hospital's databases, as "schema.table.column" in lower case.
QSet<QString> columns(Connection& c)
{
    QSet<QString> out;
    if (c.engine() == Engine::SQLite) {
        Recordset rs = c.query(QStringLiteral("SELECT m.name AS t, p.name AS col FROM sqlite_master m, pragma_table_info(m.name) p "
                                              "WHERE m.type IN ('table', 'view') AND m.name NOT LIKE 'sqlite%'"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out.insert((rs.text(QStringLiteral("t")) + QLatin1Char('.') + rs.text(QStringLiteral("col"))).toLower());
    } else {
        Recordset rs = c.query(QStringLiteral("SELECT table_schema || '__' || table_name || '.' || column_name AS x FROM information_schema.columns "
                                              "WHERE table_schema NOT IN ('pg_catalog', 'information_schema')"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out.insert(rs.text(QStringLiteral("x")).toLower());
    }
    return out;
}

// Whether the database has the index (by its name in the schema files).
bool hasIndex(Connection& c, const QString& name)
{
    if (c.engine() == Engine::SQLite)
        return count(c, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND lower(name) = ?"), {name.toLower()}) > 0;
    return count(c, QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = ?"), {name.toLower()}) > 0;
}

// The indexes that keep a rule over rows other programs write too.
const char* const kRuleIndexes[] = {"ux_tbCLPatient_ActiveCase", "ux_tbNurseCommunicationFile_Pending"};

QHash<QString, int> stepsPerDatabase()
{
    QHash<QString, int> out;
    for (const auto& s : HospitalSchema::steps()) out[s.database] = qMax(out.value(s.database), s.number);
    return out;
}

// A snapshot of what an upgrade writes, to see that a second connect writes nothing.
QStringList recorded(Connection& c)
{
    QStringList out;
    for (const QString& sql : {QStringLiteral("SELECT COUNT(*) FROM CATHLAB..tbSchemaSteps"), QStringLiteral("SELECT COUNT(*) FROM CATHLAB..tbDemoSections"),
                               QStringLiteral("SELECT MAX(AppliedOn) FROM CATHLAB..tbSchemaSteps"),
                               QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoICD10"), QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster"),
                               QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMasterPersonal"), QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLMarkUp")})
        out << c.scalar(sql).toString();
    return out;
}

class SchemaUpgrade : public ::testing::Test {
protected:
    std::unique_ptr<Connection> db = TestDatabase::createBlank();
    std::unique_ptr<Connection> fresh;
    void checkUpgrade(const QString& build);
};

void SchemaUpgrade::checkUpgrade(const QString& build)
{
    makeEarlierHospital(*db, build, true);
    ASSERT_FALSE(HospitalSchema::versioned(*db));
    HospitalSchema::prepare(*db, true);

    // The same tables and columns as a database this build makes from nothing.
    const QSet<QString> want = columns(*fresh), have = columns(*db);
    const auto listed = [](const QSet<QString>& names) {
        QStringList l = names.values();
        l.sort();
        return l.join(QStringLiteral(", ")).toStdString();
    };
    EXPECT_EQ(listed(want - have), "") << "missing after the upgrade";
    EXPECT_EQ(listed(have - want), "") << "left over after the upgrade";

    // Columns added to a table in its CREATE statement, appended ALTERs, a dropped table.
    for (const auto& [table, column] : {std::pair{"BUILD_FILE..tbCoDiet", "Remarks"}, {"PATIENT_DATA..tbPatient2", "DietRemarks"},
                                        {"PATIENT_DATA..tbPatient2", "ExtraMeal"}})
        EXPECT_NO_THROW(db->query(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(column), QLatin1String(table)))) << table << column;
    EXPECT_ANY_THROW(db->query(QStringLiteral("SELECT DietID FROM PATIENT_DATA..tbPatientAdmInfo")));
    EXPECT_ANY_THROW(db->query(QStringLiteral("SELECT * FROM PATIENT_DATA..tbPatientSectionFlags")));
    EXPECT_NO_THROW(db->query(QStringLiteral("SELECT * FROM CLINICAL_AREA..CLPatientsForAdmission")));

    // Every statement recorded once, up to the last one this build has.
    EXPECT_EQ(HospitalSchema::appliedSteps(*db), stepsPerDatabase());
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CATHLAB..tbSchemaSteps")), HospitalSchema::steps().size());

    // The sections the earlier build had are not filled again; the ones added since are.
    // (the procedure report's section adds its nurses and technologist of its own)
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbPasswordMain "
                                        "WHERE EmployeeID NOT IN ('N0101', 'N0102', 'N0103', 'CRU', 'RT0201')")), 1);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvLocation")), 1);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoDiet")), build == "b74d7b5" ? 1 : 4);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoICD10")),
              count(*fresh, QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoICD10")));
    EXPECT_GT(count(*db, QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLMarkUp")), 0);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMasterPersonal WHERE HospNum = '100001' AND SpouseName = 'MARIA REYES'")), 1);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CATHLAB..tbDemoSections")),
              count(*fresh, QStringLiteral("SELECT COUNT(*) FROM CATHLAB..tbDemoSections")));
    EXPECT_FALSE(DemoData::sectionsMissing(*db));

    // The rules kept by an index hold there too.
    for (const char* index : kRuleIndexes) EXPECT_TRUE(hasIndex(*db, QString::fromLatin1(index))) << index;

    // The revisions are moved by the database there too.
    db->execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLImage (IDNum, RequestNum, FileSize) VALUES ('X1', 'X1', 1)"));
    db->execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCLImage SET FileSize = 2 WHERE RequestNum = 'X1'"));
    EXPECT_EQ(count(*db, QStringLiteral("SELECT Revision FROM CLINICAL_AREA..tbCLImage WHERE RequestNum = 'X1'")), 1);
}

TEST_F(SchemaUpgrade, AnEarlierDemoHospitalGetsTheNewTablesColumnsAndDemoSections)
{
    fresh = TestDatabase::createBlank();
    HospitalSchema::prepare(*fresh, true);
    for (const QString build : kEarlierBuilds) {
        SCOPED_TRACE(build.toStdString());
        db = TestDatabase::createBlank();
        checkUpgrade(build);
    }
}

// Rows in every table and view of the hospital's databases, as "table=count".
QStringList rowCounts(Connection& c)
{
    QSet<QString> tables;
    for (const QString& column : columns(c)) tables.insert(column.section(QLatin1Char('.'), 0, 0)); // "station__tbx"
    QStringList out;
    for (const QString& t : std::as_const(tables)) {
        if (t.startsWith(QLatin1String("cathlab__"))) continue;
        const QString name = c.engine() == Engine::PostgreSQL ? QString(t).replace(QStringLiteral("__"), QStringLiteral(".")) : t;
        out << t + QLatin1Char('=') + c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + name).toString();
    }
    out.sort();
    return out;
}

TEST_F(SchemaUpgrade, TheLastDemoHospitalBeforeStepsWereRecordedIsAdoptedAsItIs)
{
    // The build before this one made the same tables and demo rows, without the CATHLAB tables.
    HospitalSchema::prepare(*db, true);
    const long long sections = count(*db, QStringLiteral("SELECT COUNT(*) FROM CATHLAB..tbDemoSections"));
    // counted first: on PostgreSQL the schema also holds the key fold, and the views over it go with it
    const QStringList before = rowCounts(*db);
    ASSERT_GT(before.size(), 50);
    if (db->engine() == Engine::PostgreSQL) {
        db->execute(QStringLiteral("DROP SCHEMA cathlab CASCADE"));
    } else {
        db->execute(QStringLiteral("DROP TABLE CATHLAB..tbSchemaSteps"));
        db->execute(QStringLiteral("DROP TABLE CATHLAB..tbDemoSections"));
    }

    HospitalSchema::prepare(*db, true);
    // every statement and section recorded, nothing run or filled again
    EXPECT_EQ(HospitalSchema::appliedSteps(*db), stepsPerDatabase());
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CATHLAB..tbDemoSections")), sections);
    EXPECT_EQ(rowCounts(*db), before);
}

TEST_F(SchemaUpgrade, AnEarlierHospitalThatIsNoDemoGetsTheTablesButNoDemoRows)
{
    makeEarlierHospital(*db, QStringLiteral("b74d7b5"), false);
    db->execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES ('555', 'GARCIA')"));
    HospitalSchema::prepare(*db, true);
    EXPECT_EQ(HospitalSchema::appliedSteps(*db), stepsPerDatabase());
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoICD10")), 0);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMasterPersonal")), 0);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CATHLAB..tbDemoSections")), 0);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster")), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT LastName FROM PATIENT_DATA..tbMaster WHERE HospNum = '555'")).toString(), "GARCIA");
}

TEST_F(SchemaUpgrade, ASecondConnectChangesNothing)
{
    makeEarlierHospital(*db, QStringLiteral("b74d7b5"), true);
    HospitalSchema::prepare(*db, true);
    const QStringList before = recorded(*db);
    HospitalSchema::prepare(*db, true);
    auto another = TestDatabase::openAnother(); // another workstation
    HospitalSchema::prepare(*another, true);
    EXPECT_EQ(HospitalSchema::upgrade(*db), 0);
    EXPECT_EQ(recorded(*db), before);
}

// A database of the build before the key fold was one function: its indexes and views compare
// keys by the engine's UPPER, which leaves "ã" as it is (the view here stands for one that holds
// no key function: this build's data layer would fold any key it compared). A sign-in makes them again on the fold,
// and a slip another program stored in small letters is found by its capitals through the index.
TEST_F(SchemaUpgrade, TheIndexesAndViewsOfTheEarlierFoldAreMadeAgainOnTheKeyFold)
{
    HospitalSchema::prepare(*db, true);
    const bool pg = db->engine() == Engine::PostgreSQL;
    const QString billIndex = pg ? QStringLiteral("billing.ix_tbBillDailyBill_RefNum_K") : QStringLiteral("ix_tbBillDailyBill_RefNum_K");
    const QString ruleIndex = pg ? QStringLiteral("clinical_area.ux_tbCLPatient_ActiveCase") : QStringLiteral("ux_tbCLPatient_ActiveCase");
    db->executeScript(QStringLiteral("DROP INDEX %1;\nCREATE INDEX ix_tbBillDailyBill_RefNum_K ON BILLING..tbBillDailyBill (UPPER(TRIM(Refnum)));\n"
                                     "DROP INDEX %2;\nCREATE UNIQUE INDEX ux_tbCLPatient_ActiveCase ON CLINICAL_AREA..tbCLPatient (UPPER(TRIM(IDNum))) "
                                     "WHERE RecordStatus = 'X' AND DateDischarged IS NULL;\n"
                                     "DROP VIEW STATION..LaboratoryExams;\nCREATE VIEW STATION..LaboratoryExams AS SELECT E.LabExamID AS Code, "
                                     "E.LabExam AS Description, E.LabSectionID AS sectioncode, E.Status AS Status, 'N' AS Common "
                                     "FROM BUILD_FILE..tbCoLabExam E;")
                          .arg(billIndex, ruleIndex));
    const auto definition = [this, pg](const QString& name) {
        return DbValue::text(db->scalar(pg ? QStringLiteral("SELECT COALESCE((SELECT indexdef FROM pg_indexes WHERE indexname = lower(?)), "
                                                            "(SELECT definition FROM pg_views WHERE viewname = lower(?)))")
                                           : QStringLiteral("SELECT sql FROM sqlite_master WHERE lower(name) = lower(?) AND ? IS NOT NULL"),
                                        {name, name}));
    };
    const QStringList names{QStringLiteral("ix_tbBillDailyBill_RefNum_K"), QStringLiteral("ux_tbCLPatient_ActiveCase"),
                            pg ? QStringLiteral("laboratoryexams") : QStringLiteral("station__laboratoryexams")};
    for (const QString& name : names) ASSERT_FALSE(definition(name).contains(QLatin1String("keytext("), Qt::CaseInsensitive)) << name.toStdString();

    HospitalSchema::prepare(*db, true);
    for (const QString& name : names) EXPECT_TRUE(definition(name).contains(QLatin1String("keytext("), Qt::CaseInsensitive)) << name.toStdString();
    const QStringList after = recorded(*db);
    HospitalSchema::prepare(*db, true); // nothing of an earlier fold is left to make
    EXPECT_EQ(recorded(*db), after);
    db->execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, Refnum, Amount) VALUES ('9001', ' c1002ã ', 12)"));
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = ?"), {QStringLiteral("C1002Ã")}), 1);
}

// A hospital whose key fold has the earlier body (translate on every key) gets this build's at the
// next sign-in. The indexes over the fold still serve the lookups by folded keys, here and at a
// workstation that read them under the earlier body, and the sign-ins after write nothing.
TEST_F(SchemaUpgrade, AKeyFoldOfTheEarlierBodyGetsThisBuildsAtTheNextSignIn)
{
    if (db->engine() != Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's fold function";
    HospitalSchema::prepare(*db, true);
    db->executeScript(EarlierKeyFold::ddl());
    ASSERT_EQ(EarlierKeyFold::sourceIn(*db), EarlierKeyFold::source());
    db->execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, Refnum, Amount) VALUES ('9001', ' c1002ã ', 12), ('9002', 'c2001 ', 5)"));
    const QString lookup = QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = ?");
    const auto byIndex = [&lookup](Connection& c) {
        c.execute(QStringLiteral("SET enable_seqscan = off"));
        const Recordset rs = c.query(QStringLiteral("EXPLAIN ") + lookup, {QStringLiteral("C2001")});
        c.execute(QStringLiteral("SET enable_seqscan = on"));
        QString plan;
        for (int r = 0; r < rs.recordCount(); ++r) plan += DbValue::text(rs.valueAt(r, 0)) + QLatin1Char('\n');
        EXPECT_TRUE(plan.contains(QLatin1String("ix_tbBillDailyBill_RefNum_K"), Qt::CaseInsensitive)) << plan.toStdString();
    };
    auto other = TestDatabase::openAnother(); // a workstation signed in before
    byIndex(*other);

    HospitalSchema::prepare(*db, true);
    EXPECT_EQ(EarlierKeyFold::sourceIn(*db), KeySql::foldFunctionSource(QStringLiteral("UTF8")));
    for (Connection* c : {db.get(), other.get()}) {
        byIndex(*c);
        EXPECT_EQ(count(*c, lookup, {QStringLiteral("C1002Ã")}), 1);
        EXPECT_EQ(count(*c, lookup, {QStringLiteral("  C2001")}), 1);
    }
    const auto made = [this] {
        return DbValue::text(db->scalar(QStringLiteral("SELECT CAST(xmin AS text) FROM pg_proc WHERE oid = to_regprocedure('cathlab.keytext(text)')")));
    };
    const QString madeAt = made();
    HospitalSchema::prepare(*db, true);
    HospitalSchema::prepare(*other, true);
    EXPECT_EQ(made(), madeAt);
}

// A database has had its steps by number, so a step once landed keeps its text (white space aside)
// however the file spells it: the rules written once for both bill tables make, table by table, the
// steps the earlier build's two texts made, so its triggers, functions and rule keys stand as made.
// Each database's steps of build 38bd6b5, by their count and a digest of their texts.
TEST(SchemaSteps, TheStepsOfAnEarlierBuildKeepTheirNumbersAndTexts)
{
    const struct {
        const char* database;
        int steps;
        const char* sha1;
    } earlier[] = {
        {"password", 3, "0005c209e674f7843dd6c03f670f0f047bcbe37d"},      {"patient_data", 110, "d9dd5c46c6da862ab1f7601a5b25cc783c607d6b"},
        {"build_file", 63, "7642b67a7e0ecda72465240a1321a285b568b292"},   {"station", 159, "d1ae7fe245bb6123d24c05344e91f1ff671c488f"},
        {"clinical_area", 101, "efabbeb8e68f230af1f2c69ae375ed795af0d608"}, {"inventory", 44, "cd928e695063555be67cc63291eeb7e13424efcd"},
        {"billing", 44, "40c82c9c32d7463448d48cb5770ead9c9b81ee32"},       {"schedule", 14, "fd3f70a57d665e4bc3dd5f39a66e28e8b3eba6bd"},
        {"radiology", 30, "0880100b404bae1e13c8898bbcd7047085fdf97c"},     {"laboratory", 9, "944f0fac1af9840975a978ae0368c3f95dc76a34"},
        {"medicare", 7, "683d30477e1654177b0d1bfabf34f5e6ae4a59ec"},
    };
    for (const auto& e : earlier) {
        SCOPED_TRACE(e.database);
        QStringList texts;
        for (const HospitalSchema::Step& s : HospitalSchema::steps())
            if (s.database == QLatin1String(e.database) && s.number <= e.steps) texts << s.sql.simplified();
        ASSERT_EQ(texts.size(), e.steps);
        EXPECT_EQ(QCryptographicHash::hash(texts.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex(), QByteArray(e.sha1));
    }
}

// A step that changes only what a rule refuses (ALTER RULE TRIGGER ... REFUSED IF) makes the rule
// whole: the returns rule keeps the rows, the deletes and the key its step before gave it.
TEST(SchemaSteps, AStepChangingWhatARuleRefusesMakesTheRuleWhole)
{
    QStringList returns;
    for (const HospitalSchema::Step& s : HospitalSchema::steps())
        if (s.sql.contains(QLatin1String("RULE TRIGGER tr_tbInvStockCard_Returns "))) returns << s.sql.simplified();
    ASSERT_GE(returns.size(), 3);
    const QString before = returns[returns.size() - 2], last = returns.last();
    EXPECT_TRUE(last.startsWith(QStringLiteral("CREATE RULE TRIGGER tr_tbInvStockCard_Returns ON INVENTORY..tbInvStockCard ROWS "))) << last.toStdString();
    EXPECT_EQ(last.left(last.indexOf(QLatin1String(" REFUSED IF "))), before.left(before.indexOf(QLatin1String(" REFUSED IF "))));
    EXPECT_TRUE(last.contains(QLatin1String(" ON DELETE ROWS OLD.Quantity < 0 "))) << last.toStdString();
    EXPECT_TRUE(last.contains(QLatin1String("G.Credited > G.Charged"))) << last.toStdString();
}

// A rule text for several tables is read entry by entry to the end of its list: an entry it cannot
// read (a table named with one dot, a slip's list left open, words after a slip, an empty entry)
// stops the steps in words, where it left that table, or every table, without the rule.
TEST(SchemaSteps, ARuleWhoseListOfTablesIsNotReadWholeIsRefused)
{
    const QString rule = QStringLiteral("CREATE RULE TRIGGER tr_{table}_Test ON %1\nROWS NEW.Amount < 0\nHELD BY KEYTEXT(NEW.IDNum)\n"
                                        "REFUSED IF NEW.Amount < -100;");
    const QStringList both = HospitalSchema::stepsOfText(
        rule.arg(QLatin1String("BILLING..tbBillDailyBill SLIP (Refnum), BILLING..tbBillOPDailyOut SLIP (ChargeSlip, Refnum)")));
    ASSERT_EQ(both.size(), 2);
    EXPECT_TRUE(both[1].startsWith(QLatin1String("CREATE RULE TRIGGER tr_tbBillOPDailyOut_Test ON BILLING..tbBillOPDailyOut\n")))
        << both[1].toStdString();
    for (const char* list : {"BILLING..tbBillDailyBill, BILLING.tbBillOPDailyOut", "BILLING..tbBillDailyBill SLIP (Refnum, BILLING..tbBillOPDailyOut",
                             "BILLING..tbBillDailyBill SLIP (Refnum) BILLING..tbBillOPDailyOut", "BILLING..tbBillDailyBill, , BILLING..tbBillOPDailyOut",
                             "BILLING..tbBillDailyBill,", "BILLING.tbBillDailyBill"}) {
        SCOPED_TRACE(list);
        EXPECT_THROW(HospitalSchema::stepsOfText(rule.arg(QLatin1String(list))), DbError);
    }
}

TEST_F(SchemaUpgrade, OnlyTheStatementsNotRecordedRun)
{
    HospitalSchema::prepare(*db, true);
    // As if the RADIOLOGY statements had come after this database was made: its tables go and its
    // steps are forgotten. Running any other statement again would fail (its table exists).
    if (db->engine() == Engine::PostgreSQL) {
        db->execute(QStringLiteral("DROP SCHEMA radiology CASCADE"));
    } else {
        Recordset rs = db->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'radiology!_!_%' ESCAPE '!'"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) db->execute(QStringLiteral("DROP TABLE ") + rs.text(QStringLiteral("name")));
    }
    db->execute(QStringLiteral("DELETE FROM CATHLAB..tbSchemaSteps WHERE DatabaseName = 'radiology'"));
    db->execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoICD10 (ICDCode, Description) VALUES ('X99', 'KEPT')"));

    EXPECT_EQ(HospitalSchema::upgrade(*db), stepsPerDatabase().value(QStringLiteral("radiology")));
    EXPECT_EQ(HospitalSchema::appliedSteps(*db), stepsPerDatabase());
    EXPECT_NO_THROW(db->query(QStringLiteral("SELECT IDNum, Interpretation FROM RADIOLOGY..tbRadExamResults")));
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoICD10 WHERE ICDCode = 'X99'")), 1);
}

TEST_F(SchemaUpgrade, ADatabaseOfANewerBuildIsRefusedUntouched)
{
    HospitalSchema::prepare(*db, true);
    const QHash<QString, int> known = stepsPerDatabase();
    const struct {
        QString database;
        int step;
        QString shown;
    } cases[] = {{QStringLiteral("station"), known.value(QStringLiteral("station")) + 1, QStringLiteral("STATION")},
                 {QStringLiteral("pharmacy"), 1, QStringLiteral("PHARMACY")}};
    for (const auto& c : cases) {
        db->execute(QStringLiteral("INSERT INTO CATHLAB..tbSchemaSteps (DatabaseName, StepNo, Statement) VALUES (?, ?, 'CREATE TABLE x')"),
                    {c.database, c.step});
        const QStringList before = recorded(*db);
        try {
            HospitalSchema::prepare(*db, true);
            ADD_FAILURE() << "accepted " << c.database.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().startsWith("This database was brought up to date by a newer build of the program (" + c.shown))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().endsWith("Use the newer build, or ask your IT department.")) << e.description().toStdString();
        }
        EXPECT_THROW(HospitalSchema::upgrade(*db), DbError);
        EXPECT_EQ(recorded(*db), before);
        EXPECT_FALSE(db->inTransaction());
        db->execute(QStringLiteral("DELETE FROM CATHLAB..tbSchemaSteps WHERE DatabaseName = ? AND StepNo = ?"), {c.database, c.step});
    }
}

TEST_F(SchemaUpgrade, AnEmptyDatabaseIsMadeOnlyWhenAskedTo)
{
    try {
        HospitalSchema::prepare(*db, false);
        ADD_FAILURE() << "an empty database was accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().endsWith("holds no hospital tables.")) << e.description().toStdString();
    }
    EXPECT_FALSE(HospitalSchema::exists(*db));
    EXPECT_FALSE(HospitalSchema::versioned(*db));

    HospitalSchema::prepare(*db, true);
    EXPECT_EQ(HospitalSchema::appliedSteps(*db), stepsPerDatabase());
    EXPECT_FALSE(DemoData::sectionsMissing(*db));
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..TBHOSPITALINFO WHERE Company = ?"), {DemoData::hospitalName()}), 1);
}

TEST_F(SchemaUpgrade, ADemoSectionAddedLaterIsFilledOnce)
{
    HospitalSchema::prepare(*db, true);
    // As if the ICD-10 section were new to this database.
    db->execute(QStringLiteral("DELETE FROM CATHLAB..tbDemoSections WHERE SectionName = 'ICD-10 codes'"));
    db->execute(QStringLiteral("DELETE FROM BUILD_FILE..tbCoICD10"));
    ASSERT_TRUE(DemoData::sectionsMissing(*db));
    HospitalSchema::prepare(*db, true);
    const long long codes = count(*db, QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoICD10"));
    EXPECT_GT(codes, 0);
    HospitalSchema::prepare(*db, true);
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoICD10")), codes);
}

// An earlier hospital whose rows already break a rule that this build keeps by an index (two active
// cases of one admission, one under its number padded; two pending requests of one exam, one in
// lower case) opens all the same: every step recorded, the rule's index left unmade and the rows
// named in the log. Once the rows are put right, the next connect makes the index, and it holds.
TEST_F(SchemaUpgrade, RowsThatBreakARuleLeaveItsIndexUnmadeUntilTheyArePutRight)
{
    makeEarlierHospital(*db, QStringLiteral("b74d7b5"), false);
    db->execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RecordStatus) "
                               "VALUES ('C1', '2026000002', '555', 'X'), ('C2', '2026000002  ', '555', 'X')"));
    db->execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID) "
                               "VALUES ('R1', '2026000002', 'LB', 'CBC'), ('R2', '2026000002', 'LB', 'cbc ')"));
    {
        CapturedWarnings warnings;
        HospitalSchema::prepare(*db, false);
        const QString logged = warnings.lines().join(QLatin1Char('\n'));
        for (const QString& said : {QStringLiteral("The index ux_tbCLPatient_ActiveCase of CLINICAL_AREA..tbCLPatient is not made"),
                                    QStringLiteral("The index ux_tbNurseCommunicationFile_Pending of STATION..TBNURSECOMMUNICATIONFILE is not made"),
                                    QStringLiteral("2026000002 (2 rows)"), QStringLiteral("2026000002 / CBC / LB (2 rows)")})
            EXPECT_TRUE(logged.contains(said)) << said.toStdString() << "\n" << logged.toStdString();
    }
    EXPECT_EQ(HospitalSchema::appliedSteps(*db), stepsPerDatabase());
    for (const char* index : kRuleIndexes) EXPECT_FALSE(hasIndex(*db, QString::fromLatin1(index))) << index;

    db->execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCLPatient SET RecordStatus = 'R' WHERE CathLabNum = 'C2'"));
    db->execute(QStringLiteral("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RecordStatus = 'R' WHERE RequestNum = 'R2'"));
    HospitalSchema::prepare(*db, false);
    for (const char* index : kRuleIndexes) EXPECT_TRUE(hasIndex(*db, QString::fromLatin1(index))) << index;
    const struct {
        const char* write;
        const char* index;
    } refused[] = {
        {"INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RecordStatus) VALUES ('C3', ' 2026000002', '555', 'X')",
         "ux_tbCLPatient_ActiveCase"},
        {"INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID) VALUES ('R3', '2026000002 ', 'LB', 'Cbc')",
         "ux_tbNurseCommunicationFile_Pending"},
    };
    for (const auto& r : refused) {
        try {
            db->execute(QString::fromLatin1(r.write));
            ADD_FAILURE() << "accepted: " << r.write;
        } catch (const DbError& e) {
            EXPECT_TRUE(HospitalSchema::refusedByRule(e, QString::fromLatin1(r.index))) << e.description().toStdString();
        }
    }
    // what the rules leave free: a case no longer active, a medicine asked again while pending
    EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RecordStatus) "
                                         "VALUES ('C4', '2026000002', '555', 'D')")),
              1);
    EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID) "
                                         "VALUES ('R4', '2026000002', 'PH', 'MED0401'), ('R5', '2026000002', 'PH', 'MED0401')")),
              2);
}

// A row of each table whose revision the database moves, and a statement that reads the revision.
struct RevisionRow {
    const char* table;
    const char* insert;    // the row, on a demo hospital
    const char* revision;  // SELECT of its revision
};
const RevisionRow kRevisionRows[] = {
    {"CLINICAL_AREA..tbCLImage",
     "INSERT INTO CLINICAL_AREA..tbCLImage (IDNum, RequestNum, UserID, FileSize) VALUES ('2026000006', 'CL0000052', 'CL001', 1)",
     "SELECT Revision FROM CLINICAL_AREA..tbCLImage WHERE RequestNum = 'CL0000052'"},
    {"CLINICAL_AREA..TBCLINTERPRETATION",
     "INSERT INTO CLINICAL_AREA..TBCLINTERPRETATION (ExamID, Interpretation, UserID) VALUES ('CL199', 'FIRST', 'CL001')",
     "SELECT Revision FROM CLINICAL_AREA..TBCLINTERPRETATION WHERE ExamID = 'CL199'"},
    {"CLINICAL_AREA..tbCathLabMaster", nullptr,
     "SELECT ResultRevision FROM CLINICAL_AREA..tbCathLabMaster WHERE RequestNum = 'CL0000052'"},
};

// Each write of a second connection (another program, an older build) and how far it moves the
// revision: every change moves it on by one, from what was stored, whoever writes and whether or
// not the statement names it; a hold of the row (a statement that changes nothing) and, for a
// request, a change of its status alone (a revocation) leave it.
void checkRevisionsMoved(Connection& c)
{
    for (const RevisionRow& r : kRevisionRows)
        if (r.insert) c.execute(QString::fromLatin1(r.insert));
    const struct {
        const char* write;
        int revisionRow;
        int moves;
    } writes[] = {
        {"UPDATE CLINICAL_AREA..tbCLImage SET FileSize = 2 WHERE RequestNum = 'CL0000052'", 0, 1},
        {"UPDATE CLINICAL_AREA..tbCLImage SET IDNum = IDNum WHERE RequestNum = 'CL0000052'", 0, 0},
        {"UPDATE CLINICAL_AREA..tbCLImage SET UserID = 'CL002', Revision = COALESCE(Revision, 0) + 1 WHERE RequestNum = 'CL0000052'", 0, 1},
        {"UPDATE CLINICAL_AREA..TBCLINTERPRETATION SET Interpretation = 'SECOND' WHERE ExamID = 'CL199'", 1, 1},
        {"UPDATE CLINICAL_AREA..TBCLINTERPRETATION SET ExamID = ExamID WHERE ExamID = 'CL199'", 1, 0},
        {"UPDATE CLINICAL_AREA..tbCathLabMaster SET RequestStatus = 'R' WHERE RequestNum = 'CL0000052'", 2, 0},
        {"UPDATE CLINICAL_AREA..tbCathLabMaster SET DateVerified = GETDATE(), VerifiedBy = 'CL002' WHERE RequestNum = 'CL0000052'", 2, 1},
    };
    auto other = TestDatabase::openAnother();
    for (const auto& w : writes) {
        SCOPED_TRACE(w.write);
        const QString revision = QString::fromLatin1(kRevisionRows[w.revisionRow].revision);
        const long long before = count(c, revision);
        EXPECT_EQ(other->execute(QString::fromLatin1(w.write)), 1);
        EXPECT_EQ(count(c, revision), before + w.moves);
    }
}

TEST_F(SchemaUpgrade, TheDatabaseMovesTheRevisionsOnEveryChangeWhoeverWrites)
{
    HospitalSchema::prepare(*db, true);
    checkRevisionsMoved(*db);
}

// A database of the build before the revision triggers, brought up to date: it gets them, every
// row kept, and the next upgrade finds nothing to do.
TEST_F(SchemaUpgrade, ADatabaseOfTheBuildBeforeTheRevisionTriggersGetsThemWithEveryRowKept)
{
    HospitalSchema::prepare(*db, true);
    // The previous build: its steps end before the first revision trigger. The triggers are one run
    // of steps; what was appended after them (a view made afresh) runs again with them.
    int first = 0;
    bool runOver = false;
    for (const HospitalSchema::Step& s : HospitalSchema::steps()) {
        if (s.database != QLatin1String("clinical_area")) continue;
        const bool trigger = s.sql.startsWith(QLatin1String("CREATE REVISION TRIGGER"));
        if (trigger && !first) first = s.number;
        if (first && !trigger) runOver = true;
        if (runOver) ASSERT_FALSE(trigger) << "a trigger after the run: " << s.sql.toStdString();
    }
    ASSERT_GT(first, 0);
    for (const RevisionRow& r : kRevisionRows)
        LoseRevisionTrigger(*db, QString::fromLatin1(r.table), QString::fromLatin1(r.revision).section(QLatin1Char(' '), 1, 1));
    // the columns steps after the run added were not there either
    static const QRegularExpression addColumn(QStringLiteral(R"(^ALTER\s+TABLE\s+(\w+\.\.\w+)\s+ADD\s+COLUMN\s+(\w+))"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (const HospitalSchema::Step& s : HospitalSchema::steps())
        if (const QRegularExpressionMatch m = addColumn.match(s.sql); s.database == QLatin1String("clinical_area") && s.number > first && m.hasMatch())
            db->execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(Dialect::tableName(db->engine(), m.captured(1)), m.captured(2)));
    db->execute(QStringLiteral("DELETE FROM CATHLAB..tbSchemaSteps WHERE DatabaseName = 'clinical_area' AND StepNo >= ?"), {first});
    const QStringList before = rowCounts(*db);

    HospitalSchema::prepare(*db, true);
    EXPECT_EQ(HospitalSchema::appliedSteps(*db), stepsPerDatabase());
    EXPECT_EQ(rowCounts(*db), before);
    EXPECT_EQ(HospitalSchema::upgrade(*db), 0);
    checkRevisionsMoved(*db);
}

// Databases as earlier landed builds left them (tests/fixtures/database-<build>): the build's own
// hospital without the demo, with the rows another program or that build left, keys in other
// spellings and rows that break the hospital's rules among them.
const char* const kLandedBuilds[] = {"024550c", "c6d5f27", "96e4431", "af7f289"};

// Rows in every table of the hospital's databases, as "table=count".
QStringList tableRows(Connection& c)
{
    const Recordset tables =
        c.engine() == Engine::SQLite
            ? c.query(QStringLiteral("SELECT name AS t FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))
            : c.query(QStringLiteral("SELECT table_schema || '.' || table_name AS t FROM information_schema.tables WHERE table_type = 'BASE TABLE' "
                                     "AND table_schema NOT IN ('pg_catalog', 'information_schema', 'cathlab')"));
    QStringList out;
    for (int r = 0; r < tables.recordCount(); ++r) {
        const QString t = tables.textAt(r, QStringLiteral("t"));
        if (t.startsWith(QLatin1String("cathlab__"))) continue;
        out << t.toLower() + QLatin1Char('=') + c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toString();
    }
    out.sort();
    return out;
}

// The blank databases a landed build's database is restored into: PostgreSQL's also made with the C
// locale, and with C.UTF-8 where the server has it.
std::vector<std::pair<QString, std::unique_ptr<Connection>>> blankDatabases()
{
    std::vector<std::pair<QString, std::unique_ptr<Connection>>> out;
    out.emplace_back(QStringLiteral("the server's locale"), TestDatabase::createBlank());
    if (!TestDatabase::usingPostgres()) return out;
    out.emplace_back(QStringLiteral("C"), TestDatabase::createBlankInLocale(QStringLiteral("C")));
    try {
        out.emplace_back(QStringLiteral("C.UTF-8"), TestDatabase::createBlankInLocale(QStringLiteral("C.UTF-8")));
    } catch (const DbError& e) {
        qInfo().noquote() << QStringLiteral("No database in the C.UTF-8 locale: ") + e.description();
    }
    return out;
}

// The rule triggers the steps make, by their names.
QStringList ruleTriggerNames()
{
    static const QRegularExpression name(QStringLiteral(R"(^CREATE\s+RULE\s+TRIGGER\s+(\w+)\s)"), QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const HospitalSchema::Step& s : HospitalSchema::steps())
        if (const QRegularExpressionMatch m = name.match(s.sql); m.hasMatch() && !out.contains(m.captured(1))) out << m.captured(1);
    return out;
}

// The sign-in of this build (createDemo either way, as a hospital's settings file or the demo's
// says) opens a database of each landed build on either engine and in each locale: every step
// recorded, every row kept, the keys another program stored in other spellings found by the fold,
// and the stored rows that break a rule this build keeps told in words (at least the ones named
// here), the sign-in going on.
TEST_F(SchemaUpgrade, TheDatabaseOfEachLandedBuildOpensWithEveryRowKept)
{
    ASSERT_TRUE(ruleTriggerNames().contains(QStringLiteral("tr_tbBillOPDailyOut_OnePackage"))) << ruleTriggerNames().join(QLatin1Char(' ')).toStdString();
    struct Told {
        const char* build;
        QStringList keys;  // rows that break a rule, by the keys the words name
        int onHandAndPrice; // rows stored of the on-hand key 20 / MED0201 and of the price of MED0401
        bool packageMaster;  // its rows hold the package CL101 in the package master
    };
    // the rows of rows.sql that break the rule triggers' rules, in every build
    const QStringList eachBuild{QStringLiteral("OXY01/105 (2 rows)"), QStringLiteral("2026000011 (2 rows)"), QStringLiteral("2026000011/C1001 (2 rows)"),
                                QStringLiteral("C1001 (2 rows)"), QStringLiteral("OR5001 (2 rows)"), QString::fromUtf8("C1005\u00C3 (2 rows)")};
    // and those that break one on-hand row and one price per key, in the builds before that rule
    const QStringList oneRow{QStringLiteral("20 / MED0201 (2 rows)"), QStringLiteral("MED0401 (2 rows)")};
    const Told told[] = {
        {"024550c",
         eachBuild + oneRow
             + QStringList{QStringLiteral("CL-26-0001 (2 rows)"), QStringLiteral("CL101 (2 rows)"), QStringLiteral("2026000011 / CL0000054 (2 rows)")},
         2, false},
        // its unique indexes kept the keys of a case, a template and a result already
        {"c6d5f27", eachBuild + oneRow, 2, false},
        // its one-row indexes refused a second on-hand row and a second price
        {"96e4431", eachBuild, 1, true},
        // and its rule triggers, which read a row added only, let another program's UPDATEs past them: a
        // line of 2026000012 moved under C2001, a reversal of C2003 made -200.01 on a 100.005 line, a use
        // of tank 106 made to start at the reading its first use started from, a return of C2004 made three
        {"af7f289",
         eachBuild
             + QStringList{QStringLiteral("C2001 (2 rows)"), QStringLiteral("C2003 (1 row)"), QStringLiteral("OXY01/106 (2 rows)"),
                           QStringLiteral("2026000012/C2004 (1 row)")},
         1, true},
    };
    for (const Told& t : told) {
        const QString build = QString::fromLatin1(t.build);
        for (auto& [locale, blank] : blankDatabases()) {
            for (const bool createDemo : {false, true}) {
                SCOPED_TRACE((build + QStringLiteral(", ") + locale + (createDemo ? QStringLiteral(", createDemo") : QString())).toStdString());
                if (createDemo && locale != QLatin1String("the server's locale")) continue;
                db = RestoreLandedBuild(createDemo ? TestDatabase::createBlank() : std::move(blank), build);
                // the hospital's package master, which the rows of the earlier fixtures leave out: CL101
                // charged twice to one admission is then a package charged twice
                if (!t.packageMaster)
                    db->execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoAdmPackage (PackageID, Package, CLActive) VALUES (?, ?, ?)"),
                                {QStringLiteral("CL101"), QStringLiteral("CARDIAC CATHETERIZATION PACKAGE"), QStringLiteral("Y")});
                const QStringList before = tableRows(*db);
                ASSERT_GT(before.size(), 50);
                QStringList said;
                try {
                    said = HospitalSchema::prepare(*db, createDemo);
                } catch (const DbError& e) {
                    ADD_FAILURE() << "the sign-in failed: " << e.description().toStdString();
                    continue;
                }
                EXPECT_EQ(HospitalSchema::appliedSteps(*db), stepsPerDatabase());
                const QStringList after = tableRows(*db);
                for (const QString& rows : before) EXPECT_TRUE(after.contains(rows)) << rows.toStdString();
                EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CATHLAB..tbDemoSections")), 0);
                const struct {
                    const char* sql;
                    QVariantList keys;
                    int rows;
                } found[] = {
                    {"SELECT COUNT(*) FROM INVENTORY..tbInvLocationStock WHERE LocationID = ? AND ItemID = ?", {"20", "MED0201"}, t.onHandAndPrice},
                    {"SELECT COUNT(*) FROM INVENTORY..tbInvSellingPrice WHERE ItemID = ?", {"MED0401"}, t.onHandAndPrice},
                    {"SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = ?", {QStringLiteral("C1005Ã")}, 2},
                    {"SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND Refnum = ? AND ItemID = ?", {"2026000011", "C1001", "MED0401"}, 3},
                    {"SELECT COUNT(*) FROM BILLING..tbCashCMAdvise WHERE ORNumber = ? AND ItemID = ?", {"OR5001", "LAB001"}, 2},
                    {"SELECT COUNT(*) FROM INVENTORY..tbCSROxygen WHERE ItemID = ? AND TankNum = ?", {"OXY01", "105"}, 2},
                    {"SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = ?", {"2026000011", "MED0401"}, 3},
                };
                for (const auto& f : found) EXPECT_EQ(count(*db, QString::fromLatin1(f.sql), f.keys), f.rows) << f.sql;
                const QString words = said.join(QLatin1Char('\n'));
                for (const QString& key : t.keys) EXPECT_TRUE(words.contains(key)) << key.toStdString() << "\n" << words.toStdString();
                // every rule trigger stands as this build makes it, under the name the earlier build gave
                // it (its function and its keys' rows by that name), the bill's rules written once included
                EXPECT_TRUE(HospitalSchema::rulesStand(*db, ruleTriggerNames()));
                // the next sign-in finds nothing to make and tells the same
                EXPECT_EQ(HospitalSchema::prepare(*db, createDemo), said);
                EXPECT_EQ(HospitalSchema::upgrade(*db), 0);
                // its rules, made at the sign-in for this build, hold for another program's update: a line of
                // 2026000012 moved under C1002, a slip of 2026000011
                db->execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount, "
                                           "UserID) VALUES ('2026000012', 'PH', 'D', 'MED0401', 1, 'U9001', 12, 'OTHER')"));
                try {
                    db->execute(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Refnum = 'c1002' WHERE Refnum = 'U9001'"));
                    ADD_FAILURE() << "a line moved under another admission's slip";
                } catch (const DbError& e) {
                    EXPECT_TRUE(HospitalSchema::refusedByRule(e, QStringLiteral("tr_tbBillDailyBill_OneAdmission"))) << e.serverText().toStdString();
                }
            }
        }
    }
}

// A database of the build before the key fold whose tables another role only reads and writes (a
// workstation signed in as a database user that owns nothing): its sign-in may not make the fold,
// and says so in words, changing nothing; the owner's sign-in then brings it up to date.
TEST_F(SchemaUpgrade, ASignInThatMayNotMakeTheKeyFoldSaysSoAndChangesNothing)
{
    if (db->engine() != Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's roles";
    db = RestoreLandedBuild(std::move(db), QStringLiteral("024550c"));
    OtherRole clerk(*db, QStringLiteral("clerk"));
    const Recordset schemas = db->query(QStringLiteral("SELECT nspname AS n FROM pg_namespace WHERE nspname NOT LIKE 'pg%' AND nspname <> 'information_schema'"));
    for (int r = 0; r < schemas.recordCount(); ++r) {
        const QString schema = schemas.textAt(r, QStringLiteral("n"));
        db->execute(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, clerk.name()));
        db->execute(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2").arg(schema, clerk.name()));
    }
    const QStringList before = tableRows(*db);
    {
        auto workstation = clerk.connect();
        try {
            HospitalSchema::prepare(*workstation, false);
            ADD_FAILURE() << "the sign-in went on without the key fold";
        } catch (const DbError& e) {
            const QString said = e.description();
            EXPECT_TRUE(said.contains(QStringLiteral("must have the function by which this version of the program finds the hospital's keys "
                                                     "(cathlab.keytext) made beside its tables, but the database user %1 may not change them")
                                          .arg(clerk.name())))
                << said.toStdString();
            EXPECT_TRUE(said.contains(QLatin1String("Nothing was changed."))) << said.toStdString();
            EXPECT_FALSE(said.contains(QLatin1String("42883"))) << said.toStdString();
        }
    }
    EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM pg_proc WHERE proname = 'keytext'")), 0);
    EXPECT_EQ(tableRows(*db), before);
    HospitalSchema::prepare(*db, false);
    EXPECT_EQ(HospitalSchema::appliedSteps(*db), stepsPerDatabase());
}

// After the upgrade another program's role, given only the billing lines to read and add, charges
// a line and reverses it: the rule of reversals that checks the reversal compares its keys through
// the fold's function, in the schema that role may use.
TEST_F(SchemaUpgrade, AnotherProgramsRoleReversesABillingLineAfterTheUpgrade)
{
    if (db->engine() != Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's roles";
    for (const char* build : kLandedBuilds) {
        SCOPED_TRACE(build);
        db = RestoreLandedBuild(TestDatabase::createBlank(), QString::fromLatin1(build));
        HospitalSchema::prepare(*db, false);
        OtherRole billing(*db, QStringLiteral("billing"));
        db->execute(QStringLiteral("GRANT USAGE ON SCHEMA billing TO %1").arg(billing.name()));
        db->execute(QStringLiteral("GRANT SELECT, INSERT ON BILLING..tbBillDailyBill TO %1").arg(billing.name()));
        // and the line numbers it takes
        db->execute(QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO %2")
                        .arg(db->scalar(QStringLiteral("SELECT pg_get_serial_sequence('billing.tbbilldailybill', 'billlineid')")).toString(),
                             billing.name()));
        auto other = billing.connect();
        const QString line = QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount, UserID) "
                                            "VALUES ('2026000012', 'PH', 'D', 'MED0401', ?, 'B9001', ?, 'BILLING')");
        for (const int quantity : {1, -1}) {
            try {
                other->execute(line, {quantity, quantity * 12});
            } catch (const DbError& e) {
                ADD_FAILURE() << quantity << ": " << e.serverText().toStdString();
            }
        }
        other.reset();
        EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = ?"), {QStringLiteral("b9001")}), 2);
    }
}

// A database of each landed build, whose save marks every role could read, add to and remove: after
// the upgrade a workstation's database user that owns nothing writes its mark, prunes and asks after
// one through the marks' functions, and may neither read nor remove the marks.
TEST_F(SchemaUpgrade, AfterTheUpgradeTheSaveMarksAreNoRolesToReachButThroughTheirFunctions)
{
    if (db->engine() != Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's roles";
    for (const char* build : kLandedBuilds) {
        SCOPED_TRACE(build);
        db = RestoreLandedBuild(TestDatabase::createBlank(), QString::fromLatin1(build));
        HospitalSchema::prepare(*db, false);
        OtherRole station(*db, QStringLiteral("station"));
        // the documented grant (a restored database may lack the one its step gave every user)
        db->execute(QStringLiteral("GRANT USAGE ON SCHEMA cathlab TO %1").arg(station.name()));
        auto other = station.connect();
        other->scalar(QStringLiteral("SELECT cathlab.tbsaves_mark('upgrade-mark', 'saved as a test', 'CL002')"));
        other->scalar(QStringLiteral("SELECT cathlab.tbsaves_prune()"));
        EXPECT_EQ(DbValue::toLong(other->scalar(QStringLiteral("SELECT CASE WHEN cathlab.tbsaves_kept('upgrade-mark') THEN 1 ELSE 0 END"))), 1);
        for (const char* sql : {"SELECT COUNT(*) FROM cathlab.tbsaves", "DELETE FROM cathlab.tbsaves"}) {
            try {
                other->execute(QString::fromLatin1(sql));
                ADD_FAILURE() << sql << ": the role reached the marks";
            } catch (const DbError& e) {
                EXPECT_EQ(e.code(), QStringLiteral("42501")) << sql << ": " << e.serverText().toStdString();
            }
        }
        other.reset();
        EXPECT_EQ(count(*db, QStringLiteral("SELECT COUNT(*) FROM CATHLAB..tbSaves WHERE SaveID = 'upgrade-mark'")), 1);
    }
}

// The first log-in of a new database meets another session that is making the hospital's schemas
// itself, its transaction open: no table of the hospital is held yet, so the words name the
// session with its uncommitted changes, never that it has finished.
TEST_F(SchemaUpgrade, AFirstLogInKeptWaitingBySchemasAnotherSessionIsMakingNamesThatSession)
{
    if (db->engine() != Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's sessions";
    auto other = TestDatabase::openAnother();
    other->execute(QStringLiteral("SET application_name = 'ADMITTING-PC1'"));
    other->beginTrans();
    other->execute(QStringLiteral("CREATE SCHEMA cathlab"));
    HospitalSchema::setLockWait(300);
    const auto waitAsBefore = qScopeGuard([] { HospitalSchema::setLockWait(10000); });
    QString said;
    try {
        HospitalSchema::prepare(*db, true);
    } catch (const DbError& e) {
        said = e.description();
    }
    other->rollbackTrans();
    EXPECT_TRUE(said.contains(QLatin1String("ADMITTING-PC1 (database user "))) << said.toStdString();
    EXPECT_TRUE(said.contains(QLatin1String("changes not yet committed"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QLatin1String("finished since"))) << said.toStdString();
    EXPECT_FALSE(HospitalSchema::exists(*db)); // nothing was made
}

} // namespace
