// Every write of a shared record goes through one of two roads, a checked save (a live
// CheckedWrite) or a posting call, and the connection tells of any other where the statement is
// sent (Connection::setWriteRuleCheck), however its text was made: split over literals, its table
// added to it or given as an argument, an upsert, a replace, a MERGE, a write inside a WITH, a
// stored routine's. In the tests the check fails the test that sent the program's statement (every
// test binary sets it in its main), so a new write that skips its check fails the first test that
// takes its road.
#include "support/TestDatabase.h"
#include "support/WriteRule.h"

#include "hospital/PostingRoutines.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "shared/CheckedSave.h"

#include <QDir>
#include <functional>
#include <gtest/gtest-spi.h>
#include <source_location>

namespace {

// What the connection told, in place of the tests' check: the statement is not sent.
struct Told {
    QString table, sentFrom;
};
struct Refused : std::runtime_error {
    Refused() : std::runtime_error("refused by the write check") {}
};

class WriteRule : public DbTest {
protected:
    void TearDown() override
    {
        Connection::setWriteRuleCheck(FailUncheckedWrite);
        DbTest::TearDown();
    }
    // From here on the connection's word goes to `told`, and the statement it tells of is refused.
    void listen()
    {
        told.clear();
        Connection::setWriteRuleCheck([this](const QString&, const QString& table, const char* sentFrom) {
            told.append({table, QString::fromUtf8(sentFrom)});
            throw Refused();
        });
    }
    double markUp() { return DbValue::toDouble(conn().scalar(QStringLiteral("SELECT MarkUp FROM STATION..tbCLMarkUp WHERE MarkupID = '002'"))); }
    QList<Told> told;
};

const QString kStay = QStringLiteral("2026900001");

// The ways a write reaches the connection, each of a shared table.
struct Form {
    const char* name;
    std::function<void(Connection&)> send;
    const char* table;
};

QList<Form> writeForms()
{
    return {
        {"an UPDATE split over two literals",
         [](Connection& c) {
             c.execute(QStringLiteral("UPDATE STATION"
                                      "..tbCLMarkUp SET MarkUp = 0.75 WHERE MarkupID = '002'"));
         },
         "station..tbclmarkup"},
        {"an UPDATE whose table is added to its text",
         [](Connection& c) {
             const QString table = QStringLiteral("STATION..tbCLMarkUp");
             c.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET MarkUp = 0.75 WHERE MarkupID = ?"), {QStringLiteral("002")});
         },
         "station..tbclmarkup"},
        {"a DELETE whose table is an argument",
         [](Connection& c) {
             c.execute(QStringLiteral("delete from %1 where MarkupID = ?").arg(QStringLiteral("Station.dbo.tbCLMarkUp")), {QStringLiteral("002")});
         },
         "station..tbclmarkup"},
        {"an INSERT under the engine's own name of the table",
         [](Connection& c) {
             c.execute(QStringLiteral("INSERT INTO %1 (ItemID, RVSCode) VALUES ('CL002', '99999')")
                           .arg(Dialect::tableName(c.engine(), QStringLiteral("CLINICAL_AREA..tbCLRVS"))));
         },
         "clinical_area..tbclrvs"},
        {"an upsert",
         [](Connection& c) {
             c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLRVS (ItemID, RVSCode) VALUES ('CL002', '99999') "
                                      "ON CONFLICT (ItemID, RVSCode) DO UPDATE SET RVSCode = excluded.RVSCode"));
         },
         "clinical_area..tbclrvs"},
        {"an INSERT OR REPLACE",
         [](Connection& c) {
             c.execute(QStringLiteral("INSERT OR REPLACE INTO STATION..tbCLMarkUp (MarkupID, MarkUp) VALUES ('002', 0.75)"));
         },
         "station..tbclmarkup"},
        {"a MERGE",
         [](Connection& c) {
             c.execute(QStringLiteral("MERGE INTO STATION..tbCLMarkUp m USING (SELECT '002' AS MarkupID) n ON m.MarkupID = n.MarkupID "
                                      "WHEN MATCHED THEN UPDATE SET MarkUp = 0.75"));
         },
         "station..tbclmarkup"},
        {"a write inside a WITH",
         [](Connection& c) {
             c.query(QStringLiteral("WITH gone AS (DELETE FROM CLINICAL_AREA..tbCLRVS WHERE ItemID = 'CL002' RETURNING RVSCode) "
                                    "SELECT COUNT(*) FROM gone"));
         },
         "clinical_area..tbclrvs"},
        {"a stored routine's write",
         [](Connection& c) {
             c.call(QStringLiteral("STATION..Nurse_Save_Allergy"),
                    {QStringLiteral("900006"), QStringLiteral("F1"), QString(), QString(), QString(), QString(), QString()});
         },
         "patient_data..tbmasterallergies"},
        {"a counter taken from a shared table",
         [](Connection& c) {
             takeNextNumber(c, QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("LateCharges"), QStringLiteral("IDNum"), kStay);
         },
         "patient_data..tbpatient"},
    };
}

// Each form, sent outside both roads, is told with its table and with the file that sent it (a
// routine's and a counter's statements are their caller's), and never reaches the database.
TEST_F(WriteRule, EveryFormOfAWriteOutsideBothRoadsIsTold)
{
    const double before = markUp();
    for (const Form& f : writeForms()) {
        SCOPED_TRACE(f.name);
        listen();
        EXPECT_THROW(f.send(conn()), Refused);
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0].table, QString::fromLatin1(f.table));
        EXPECT_TRUE(told[0].sentFrom.endsWith(QStringLiteral("test_write_rule.cpp"))) << told[0].sentFrom.toStdString();
    }
    EXPECT_EQ(markUp(), before);
}

// Reads, holds of rows and the tables each workstation keeps for itself (its logs, print rows,
// counters) are no write of a shared record, whatever their text holds.
TEST_F(WriteRule, ReadsHoldsAndTheStationsOwnTablesAreNotTold)
{
    listen();
    const std::function<void()> statements[] = {
        [&] { conn().query(QStringLiteral("SELECT MarkUp FROM STATION..tbCLMarkUp WHERE Description <> 'UPDATE STATION..tbCLMarkUp SET MarkUp = 1'")); },
        [&] { holdRows(conn(), QStringLiteral("STATION..tbCLMarkUp"), {QStringLiteral("MarkupID")}, {QStringLiteral("002")}); },
        [&] {
            conn().execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) "
                                          "VALUES ('System', GETDATE(), 'TEST', 'CL001', HOST_NAME(), 'CL')"));
        },
        [&] { conn().execute(QStringLiteral("DELETE FROM STATION..tbCLChargePrint WHERE ChargeSlip = 'NONE'")); },
        [&] { takeNextNumber(conn(), QStringLiteral("STATION..tbNurseRequestCounter"), QStringLiteral("LastNumber"), QStringLiteral("CounterID"), QStringLiteral("CLCASE")); },
    };
    for (const auto& s : statements) EXPECT_NO_THROW(s());
    EXPECT_TRUE(told.isEmpty()) << told.value(0).table.toStdString();
}

// The same writes inside a checked save and inside a posting call are on their road; once the road
// ends, the same statement is told again.
TEST_F(WriteRule, TheCheckedSaveAndThePostingCallAreTheRoads)
{
    const SaveBasis basis{{.select = QStringLiteral("SELECT MarkUp FROM STATION..tbCLMarkUp WHERE MarkupID = ?"), .params = {QStringLiteral("002")}},
                          {.select = QStringLiteral("SELECT RVSCode FROM CLINICAL_AREA..tbCLRVS WHERE ItemID = 'CL002'")},
                          {.select = QStringLiteral("SELECT * FROM PATIENT_DATA..tbMasterAllergies WHERE HospNum = '900006'")}};
    const BasisValues read = ReadBasis(conn(), basis);
    const QList<Form> forms = writeForms();
    const QStringList runsOnBoth{QStringLiteral("an UPDATE split over two literals"), QStringLiteral("an UPDATE whose table is added to its text"),
                                 QStringLiteral("an upsert"), QStringLiteral("a stored routine's write")};
    listen();
    SaveChecked(conn(), basis, read, {}, [&](const CheckedWrite&) {
        for (const Form& f : forms)
            if (runsOnBoth.contains(QString::fromLatin1(f.name))) f.send(conn());
    });
    EXPECT_TRUE(told.isEmpty()) << told.value(0).table.toStdString();
    EXPECT_EQ(markUp(), 0.75);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLRVS WHERE RVSCode = '99999'")), 1);
    {
        TransactionGuard tx(conn());
        ClearLateCharges(tx, kStay);
        EXPECT_TRUE(told.isEmpty()) << told.value(0).table.toStdString();
        tx.rollback();
    }
    EXPECT_THROW(forms[0].send(conn()), Refused);
    EXPECT_EQ(told.size(), 1);
}

// The tests' check fails the running test for a statement the program sent, and passes what the
// tests send themselves (by the path the compiler gave their file, as the connection gets it).
TEST(WriteRuleOfTheTests, FailsTheProgramsWriteAndLetsTheTestsOwnPass)
{
    const QByteArray program =
        QDir(qEnvironmentVariable("CATHLAB_SOURCE_DIR")).filePath(QStringLiteral("src/registration/RegistrationData.cpp")).toUtf8();
    const char* const ownFile = std::source_location::current().file_name();
    EXPECT_TRUE(SentByTheTests(ownFile)) << ownFile;
    EXPECT_FALSE(SentByTheTests(program.constData()));
    EXPECT_FALSE(SentByTheTests(""));
    const QString sql = QStringLiteral("UPDATE STATION..tbCLMarkUp SET MarkUp = 0.75");
    const QString table = QStringLiteral("station..tbclmarkup");
    EXPECT_NONFATAL_FAILURE(FailUncheckedWrite(sql, table, program.constData()), "outside a checked save or a posting call");
    FailUncheckedWrite(sql, table, ownFile); // no failure
}

} // namespace
