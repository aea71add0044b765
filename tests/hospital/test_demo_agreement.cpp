// The demo hospital agrees with itself: every number counter stands past the numbers its rows
// already hold. A demo made by an earlier build is brought to agree when it next connects: its
// counters, and its oxygen setting (its pricing: tests/receivables/test_demo_oxygen.cpp).
#include "support/TestDatabase.h"

#include "hospital/DemoData.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class DemoAgreement : public DbTest {
protected:
    // The highest number of the series among the texts the statements give (0 when none).
    qint64 highestStored(const QStringList& statements, const QString& pattern)
    {
        const QRegularExpression series(QStringLiteral("^") + pattern + QStringLiteral("$"));
        qint64 highest = 0;
        for (const QString& sql : statements) {
            const Recordset rs = conn().query(sql);
            for (int r = 0; r < rs.recordCount(); ++r) {
                const QRegularExpressionMatch m = series.match(DbValue::text(rs.valueAt(r, 0)).trimmed());
                if (m.hasMatch()) highest = qMax(highest, m.captured(1).toLongLong());
            }
        }
        return highest;
    }
    qint64 number(const QString& sql) { return DbValue::toLong(conn().scalar(sql)); }
};

TEST_F(DemoAgreement, EveryCounterStandsPastTheNumbersItsRowsHold)
{
    const struct {
        const char* name;
        const char* next; // the number the counter gives next
        const char* pattern;
        QStringList stored;
    } counters[] = {
        {"charge slip", "SELECT Chargeslip FROM STATION..tbCLChargeSlip WHERE StationID = 'CL'", "C(\\d+)\u00C3",
         {"SELECT Refnum FROM BILLING..tbBillDailyBill", "SELECT Refnum FROM BILLING..tbBillOPDailyOut",
          "SELECT ChargeSlip FROM BILLING..tbBillOPDailyOut", "SELECT RefNum FROM INVENTORY..tbInvStockCard",
          "SELECT ChargeSlip FROM STATION..tbCLChargePrint"}},
        {"assessment", "SELECT AssessNum FROM STATION..tbCLChargeSlip WHERE StationID = 'CL'", "CL(\\d+)",
         {"SELECT AssessNum FROM STATION..tbCLAssessment"}},
        {"cash credit memo advice", "SELECT CMAdvisenum FROM BILLING..tbAssessmentNum", "OR(\\d+)",
         {"SELECT CMAdviseNum FROM BILLING..tbCashCMAdvise"}},
        {"transcription", "SELECT AssessmentNum FROM BILLING..tbAssessmentNum", "AS(\\d+)",
         {"SELECT AssessNum FROM STATION..tbNurseTranscriptionNote"}},
        {"credit memo", "SELECT LastNumber + 1 FROM INVENTORY..tbInvSlipCounter WHERE CounterID = 'CREDITMEMO'", "(\\d+)",
         {"SELECT CreditMemoNum FROM INVENTORY..tbInvStockCard"}},
        {"case", "SELECT LastCathLabNum + 1 FROM CLINICAL_AREA..tbCLCaseCounter WHERE CounterID = 1", "(\\d+)",
         {"SELECT CathLabNum FROM CLINICAL_AREA..tbCLPatient"}},
        {"out-patient", "SELECT opdID + 1 FROM PATIENT_DATA..tbAdmLastNumber WHERE CounterID = 1", "(\\d+)B",
         {"SELECT IDNum FROM PATIENT_DATA..TBOUTPATIENT"}},
        {"hospital number", "SELECT HospNum + 1 FROM PATIENT_DATA..tbAdmLastNumber WHERE CounterID = 1", "(\\d+)",
         {"SELECT HospNum FROM PATIENT_DATA..tbMaster"}},
        {"request", "SELECT LastNumber + 1 FROM STATION..tbNurseRequestCounter WHERE CounterID = 'REQUEST'", "RQ(\\d+)",
         {"SELECT RequestNum FROM STATION..TBNURSECOMMUNICATIONFILE", "SELECT RequestNum FROM STATION..tbNurseLogbook"}},
        {"laboratory reference", "SELECT LastNumber + 1 FROM STATION..tbNurseRequestCounter WHERE CounterID = 'REFERENCE'", "LR(\\d+)",
         {"SELECT ReferenceNum FROM STATION..TBNURSECOMMUNICATIONFILE", "SELECT ReferenceNum FROM STATION..tbNurseLogbook"}},
        {"case of a charged package", "SELECT LastNumber + 1 FROM STATION..tbNurseRequestCounter WHERE CounterID = 'CLCASE'",
         "CL(\\d+)", {"SELECT RequestNum FROM CLINICAL_AREA..tbCathLabMaster"}},
    };
    for (const auto& k : counters) {
        SCOPED_TRACE(k.name);
        const qint64 next = number(QString::fromUtf8(k.next));
        EXPECT_GT(next, 0);
        EXPECT_GT(next, highestStored(k.stored, QString::fromUtf8(k.pattern)));
    }
}

// What the demo's rows say of one thing they say alike: a person's town and province are those
// of the person's zip code; every class of the rooms has its class row (the request forms print
// its accommodation); no catalogue item's name already ends in its unit, which every entry
// grid and slip adds after the name.
TEST_F(DemoAgreement, RowsThatDescribeOneThingAgree)
{
    const struct {
        const char* what;
        const char* disagreeing; // SELECT of the rows that disagree
    } checks[] = {
        {"a person's town is not the zip code's",
         "SELECT M.HospNum FROM PATIENT_DATA..tbMaster M LEFT JOIN BUILD_FILE..tbCoAddress Z ON Z.ZipCode = M.ZipCode "
         "WHERE COALESCE(M.ZipCode, '') <> '' AND (Z.ZipCode IS NULL OR M.City <> Z.Town OR M.Province <> Z.Province)"},
        {"a room class has no class row",
         "SELECT R.RoomID FROM BUILD_FILE..tbCoRoom R WHERE NOT EXISTS "
         "(SELECT 1 FROM BUILD_FILE..tbCoRoomClass K WHERE K.RoomClass = R.RoomClass)"},
        {"an item's name ends in its unit",
         "SELECT ItemID FROM INVENTORY..TBINVMASTER WHERE COALESCE(UnitOfMeasure, '') <> '' "
         "AND UPPER(ItemName) LIKE '% ' || UPPER(UnitOfMeasure)"},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.what);
        const Recordset rs = conn().query(QString::fromLatin1(c.disagreeing));
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r) rows << DbValue::text(rs.valueAt(r, 0));
        EXPECT_EQ(rows, QStringList()) << c.what;
    }
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster WHERE City IS NOT NULL")), 60);
}

TEST_F(DemoAgreement, AnEarlierDemoIsBroughtToAgreeAndAChangedOneIsLeft)
{
    const auto earlierDemo = [this](int psiType, int adviceCounter, int creditMemoCounter) {
        conn().execute(QStringLiteral("DELETE FROM CATHLAB..tbDemoSections WHERE SectionName LIKE 'an earlier demo agreeing%'"));
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET PSIOxygenComputationType = ?"), {psiType});
        conn().execute(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET CMAdvisenum = ?"), {adviceCounter});
        conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvSlipCounter SET LastNumber = ? WHERE CounterID = 'CREDITMEMO'"),
                       {creditMemoCounter});
        ASSERT_TRUE(DemoData::sectionsMissing(conn()));
        DemoData::fillMissing(conn());
        EXPECT_FALSE(DemoData::sectionsMissing(conn()));
    };
    // the PSI setting, the advice counter and the credit memo counter
    const auto state = [this] {
        return QStringList{conn().scalar(QStringLiteral("SELECT PSIOxygenComputationType FROM PATIENT_DATA..TBHOSPITALINFO")).toString(),
                           conn().scalar(QStringLiteral("SELECT CMAdvisenum FROM BILLING..tbAssessmentNum")).toString(),
                           conn().scalar(QStringLiteral("SELECT LastNumber FROM INVENTORY..tbInvSlipCounter WHERE CounterID = 'CREDITMEMO'"))
                               .toString()}
            .join(QLatin1Char(' '))
            .toStdString();
    };
    earlierDemo(1, 2, 100500);
    EXPECT_EQ(state(), "2 13 100501");
    // settings and counters the hospital has changed since are not set back
    earlierDemo(0, 40, 100900);
    EXPECT_EQ(state(), "0 40 100900");
}

} // namespace
