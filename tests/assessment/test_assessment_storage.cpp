// What the assessments keep: numbers taken forward atomically (and given back by a rollback), lines
// listed with their status, print lines kept per assessment, revocation only of a pending
// line, and the oxygen record with its tank number as typed.
#include "support/TestDatabase.h"
#include "support/Workstations.h"

#include "platform/db/Connection.h"
#include "shared/assessment/AssessmentNumbers.h"

#include <QSet>
#include <functional>

namespace {

// Calls the number functions and the stored procedures of the assessments directly, without the
// save code or a window, and reads the tables back. A test lays down its lines with addLine or
// plain SQL, runs the procedure in question and compares its answer, the stored rows or both. Most
// of the state lies in the station's counter row and in tbCLAssessment, whose LineID is the key a
// revocation goes by. Two tests bring in further connections, to see what happens when
// workstations take numbers or change one line at the same moment.
class AssessmentStorageTest : public DbTest {
protected:
    // This is the number the next take will start from, so n takes without a rollback or a number
    // passed over raise it by n.
    qint64 counter() { return conn().scalar(QStringLiteral("SELECT AssessNum FROM STATION..tbCLChargeSlip WHERE StationID = 'CL'")).toLongLong(); }
    // One pending line through the stand-in, as the saves send it.
    void addLine(Connection& c, const QString& number, const QString& idNum, const QString& dept, const QString& item,
                 const QString& amount)
    {
        // The arguments go by position. These twelve make a cash line; the clinical line further
        // down sends two more, the remarks and the specimen.
        c.call(QStringLiteral("STATION..sp_CL_AssessmentEntry"),
               {QStringLiteral("100001"), idNum, QStringLiteral("DELA CRUZ, JUAN"), QDateTime(QDate(2026, 12, 1), QTime(9, 30)), item,
                QStringLiteral("1"), number, amount, QStringLiteral("CL001"), dept, QString(), QString()});
    }
    // Gives one "number=status" text per row in the order the procedure returns them, so a
    // comparison with a list checks the order of the rows as well as their content.
    QStringList statusColumn(const QString& procedure, const QVariantList& args)
    {
        const Recordset rs = conn().call(procedure, args);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) out << rs.textAt(r, QStringLiteral("AssessNum")) + QLatin1Char('=') + rs.textAt(r, QStringLiteral("Status"));
        return out;
    }
};

TEST_F(AssessmentStorageTest, NumbersFollowTheCounterAndItsMask)
{
    conn().execute(QStringLiteral("UPDATE STATION..tbCLChargeSlip SET AssessNum = 1523 WHERE StationID = 'CL'"));
    // Without a mask the number follows the station code unpadded, as CL1523; the mask of six
    // zeros in the next take pads 1524 to 001524.
    EXPECT_EQ(TakeAssessmentNumber(conn(), QStringLiteral("CL"), QString()), QStringLiteral("CL1523"));
    EXPECT_EQ(TakeAssessmentNumber(conn(), QStringLiteral("CL"), QStringLiteral("000000")), QStringLiteral("CL001524"));
    EXPECT_EQ(counter(), 1525);
    // a number already carried by a line is passed over
    addLine(conn(), QStringLiteral("CL1525"), QStringLiteral("2026000001"), QStringLiteral("HS"), QStringLiteral("HS001"), QStringLiteral("450"));
    // The counter stands at 1525 and CL1525 is in use, so the take must move on to 1526 instead of
    // giving a number that two assessments would share.
    EXPECT_EQ(TakeAssessmentNumber(conn(), QStringLiteral("CL"), QString()), QStringLiteral("CL1526"));
}

TEST_F(AssessmentStorageTest, MissingCounterRowIsAnErrorAndRollbackGivesTheNumberBack)
{
    EXPECT_THROW(TakeAssessmentNumber(conn(), QStringLiteral("XX"), QString()), MissingAssessmentCounter);
    const qint64 before = counter();
    {
        // The guard goes out of scope without a commit, which rolls the take back. The number is
        // then free for the next save, and the counter reads as it did before.
        TransactionGuard tx(conn());
        TakeAssessmentNumber(conn(), QStringLiteral("CL"), QString());
    }
    EXPECT_EQ(counter(), before);
    // The cash CM advice number has a table of its own, so emptying that table must raise the same
    // error although the station's counter row is still there.
    conn().execute(QStringLiteral("DELETE FROM BILLING..tbAssessmentNum"));
    EXPECT_THROW(TakeCashCMAdviceNumber(conn()), MissingAssessmentCounter);
    // CMAdvisenum also holds the next number to give: 77 comes out as OR77 and the take after it
    // as OR78. The 1 beside it plays no part in the result.
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbAssessmentNum (AssessmentNum, CMAdvisenum) VALUES (1, 77)"));
    EXPECT_EQ(TakeCashCMAdviceNumber(conn()), QStringLiteral("OR77"));
    EXPECT_EQ(TakeCashCMAdviceNumber(conn()), QStringLiteral("OR78"));
}

TEST_F(AssessmentStorageTest, TwoWorkstationsNeverGetTheSameNumber)
{
    const int takes = 15;
    const qint64 before = counter();
    // Each workstation works on the connection handed to it, never on conn(), because the takes
    // have to meet in the database as those of two separate users would.
    const auto numbers = RunWorkstationsAtOnce(2, [&](Connection& c, int) {
        QStringList out;
        for (int i = 0; i < takes; ++i) {
            // Each take is a transaction of its own, so the takes of the two workstations can
            // alternate. Without the commit the guard would roll the take back and the same number
            // would come out again.
            TransactionGuard tx(c);
            out << TakeAssessmentNumber(c, QStringLiteral("CL"), QString());
            tx.commit();
        }
        return out;
    });
    // A failure noted while the workstations ran ends the test here, before the counts below are
    // compared on incomplete lists.
    ASSERT_FALSE(HasFailure());
    // Two workstations with 15 takes each must give 30 different numbers, and the counter must
    // have moved by exactly 30, so no take was lost or counted twice.
    EXPECT_EQ(Distinct(numbers).size(), 2 * takes);
    EXPECT_EQ(counter(), before + 2 * takes);
}

TEST_F(AssessmentStorageTest, ListsShowTheirOwnLinesWithStatus)
{
    const QString id = QStringLiteral("TX0009");
    addLine(conn(), QStringLiteral("CL5001"), id, QStringLiteral("HS"), QStringLiteral("HS001"), QStringLiteral("450"));
    // The two values after the blanks, remarks and specimen, are what sets this line apart from
    // those of addLine: it must appear in the clinical list and stay out of the cash list.
    conn().call(QStringLiteral("STATION..sp_CL_AssessmentEntry"),
                {QStringLiteral("100001"), id, QStringLiteral("DELA CRUZ, JUAN"), QDateTime::currentDateTime(), QStringLiteral("LB001"),
                 QStringLiteral("1"), QStringLiteral("CL5002"), QStringLiteral("300"), QStringLiteral("CL001"), QStringLiteral("LB"),
                 QString(), QString(), QStringLiteral("FASTING"), QStringLiteral("BLD")});
    addLine(conn(), QStringLiteral("CL5003"), id, QStringLiteral("HS"), QStringLiteral("HS002"), QStringLiteral("900"));
    // A paid line has two faces: the cash list shows its OR number in place of the status, while
    // the request page's list shows the word Given.
    conn().execute(QStringLiteral("UPDATE STATION..tbCLAssessment SET Status = 'PAID', ORNumber = 'OR1234' WHERE AssessNum = 'CL5003'"));

    EXPECT_EQ(statusColumn(QStringLiteral("STATION..sp_CL_AssessmentStatus"), {id}),
              (QStringList{QStringLiteral("CL5001=PENDING"), QStringLiteral("CL5003=OR1234")}));
    // The second argument narrows the list to the clinical lines; the same procedure called with
    // the patient alone returns all three.
    EXPECT_EQ(statusColumn(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), {id, QStringLiteral("CL")}),
              QStringList{QStringLiteral("CL5002=PENDING")});
    // the request page's list holds both kinds, a paid line as given
    EXPECT_EQ(statusColumn(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), {id}).size(), 3);
    EXPECT_TRUE(statusColumn(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), {id}).contains(QStringLiteral("CL5003=Given")));
    const Recordset clinical = conn().call(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), {id, QStringLiteral("CL")});
    // Field names count from zero, so index 11 is the twelfth column. These checks pin the places
    // of the columns, and a column put in before them would fail here.
    EXPECT_EQ(clinical.fieldName(11), QStringLiteral("Remarks"));
    EXPECT_EQ(clinical.textAt(0, QStringLiteral("Remarks")), QStringLiteral("FASTING"));
    EXPECT_EQ(clinical.fieldName(10), QStringLiteral("Status")); // column 11 of the list
    EXPECT_EQ(clinical.fieldName(5), QStringLiteral("AssessNum")); // column 6
}

TEST_F(AssessmentStorageTest, PrintLinesAreKeptPerAssessment)
{
    addLine(conn(), QStringLiteral("CL6001"), QStringLiteral("TX0009"), QStringLiteral("HS"), QStringLiteral("HS001"), QStringLiteral("450"));
    addLine(conn(), QStringLiteral("CL6001"), QStringLiteral("TX0009"), QStringLiteral("OX"), QStringLiteral("OX001"), QStringLiteral("375"));
    addLine(conn(), QStringLiteral("CL6002"), QStringLiteral("TX0010"), QStringLiteral("HS"), QStringLiteral("HS002"), QStringLiteral("900"));
    conn().call(QStringLiteral("STATION..sp_CL_PrintAssessment"), {QStringLiteral("CL6001")});
    conn().call(QStringLiteral("STATION..sp_CL_PrintAssessment"), {QStringLiteral("CL6002")});
    // CL6001 is printed again after CL6002, so the counts show two things: its two lines were not
    // added a second time, and the other assessment's line was left in place.
    conn().call(QStringLiteral("STATION..sp_CL_PrintAssessment"), {QStringLiteral("CL6001")}); // a reprint does not double
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessPrint WHERE AssessNum = 'CL6001'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessPrint WHERE AssessNum = 'CL6002'")), 1);
    // The entry sent just the item code, so the description must have been looked up by the
    // procedures.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT Description FROM STATION..tbCLAssessPrint WHERE AssessNum = 'CL6001' AND ItemID = 'OX001'")).toString(),
              QStringLiteral("OXYGEN PER 100 PSI"));
}

// Lines kept from before with more decimals than centavos: the slip's lines and the lists hold
// them rounded half away from zero, as they were written (39.585 is not its binary neighbour).
TEST_F(AssessmentStorageTest, AmountsStoredWithMoreDecimalsReadBackRounded)
{
    // The two texts differ in form as well as in rounding: the print line gives the bare number,
    // as 1234.5, and the list gives two decimals with a thousands comma, as 1,234.50. 12.625 is an
    // exact half in binary, so rounding half to even would give 12.62 and fail.
    const struct {
        const char *item;
        double stored;
        const char *printed, *listed;
    } cases[] = {{"HS001", 12.625, "12.63", "12.63"}, {"HS002", 39.585, "39.59", "39.59"}, {"HS003", 0.005, "0.01", "0.01"},
                 {"HS004", 1234.5, "1234.5", "1,234.50"}};
    // The rows go straight into the table, so no entry procedure can touch the decimals before
    // they are read back.
    for (const auto& c : cases)
        conn().execute(QStringLiteral("INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, IDNum, TransDate, RevenueID, ItemID, "
                                      "Quantity, Amount, Status) VALUES ('CL6101', 'CASH', 'TX0011', ?, 'HS', ?, 1, ?, 'PENDING')"),
                       {QDateTime(QDate(2026, 12, 1), QTime(9, 0)), QString::fromLatin1(c.item), c.stored});
    conn().call(QStringLiteral("STATION..sp_CL_PrintAssessment"), {QStringLiteral("CL6101")});
    const Recordset listed = conn().call(QStringLiteral("STATION..sp_CL_AssessmentStatus"), {QStringLiteral("TX0011")});
    ASSERT_EQ(listed.recordCount(), 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(DbValue::text(conn().scalar(QStringLiteral("SELECT Amount FROM STATION..tbCLAssessPrint WHERE AssessNum = 'CL6101' AND ItemID = ?"),
                                              {QString::fromLatin1(c.item)}))
                      .toStdString(),
                  c.printed);
        // The row is found by its item code, so the test does not depend on the order in which the
        // list returns the four lines.
        for (int r = 0; r < listed.recordCount(); ++r)
            if (listed.textAt(r, QStringLiteral("ItemCode")) == QLatin1String(c.item))
                EXPECT_EQ(listed.textAt(r, QStringLiteral("Amount")).toStdString(), c.listed);
    }
}

TEST_F(AssessmentStorageTest, OnlyThePendingLineChosenIsRevoked)
{
    const QString id = QStringLiteral("TX0009");
    addLine(conn(), QStringLiteral("CL7001"), id, QStringLiteral("HS"), QStringLiteral("HS001"), QStringLiteral("450"));
    addLine(conn(), QStringLiteral("CL7001"), id, QStringLiteral("HS"), QStringLiteral("HS002"), QStringLiteral("900"));
    addLine(conn(), QStringLiteral("CL7001"), id, QStringLiteral("PK"), QStringLiteral("PK01"), QStringLiteral("6500"));
    // This stock item belongs to the package line PK01 through its last argument and the shared
    // assessment number; that link is what lets the revocation of the package reach it.
    conn().call(QStringLiteral("STATION..sp_CL_AssessmentEntry_PackageItems"),
                {QStringLiteral("100001"), id, QStringLiteral("DELA CRUZ, JUAN"), QDateTime(QDate(2026, 12, 1), QTime(9, 30)),
                 QStringLiteral("SUP0001"), QStringLiteral("2"), QStringLiteral("CL7001"), QStringLiteral("0"), QStringLiteral("CL001"),
                 QStringLiteral("CS"), QStringLiteral("PK01")});
    conn().execute(QStringLiteral("UPDATE STATION..tbCLAssessment SET Status = 'PAID', ORNumber = 'OR9' WHERE AssessNum = 'CL7001' AND ItemID = 'HS002'"));
    auto key = [&](const char* item) {
        return conn()
            .scalar(QStringLiteral("SELECT LineID FROM STATION..tbCLAssessment WHERE AssessNum = 'CL7001' AND ItemID = ?"), {QString::fromLatin1(item)})
            .toString();
    };
    // Puts the state of the whole assessment into one text: the three lines in the order they were
    // added, then a slash and the status of the package's stock item. A change to a line other
    // than the chosen one therefore shows too.
    auto lines = [&] {
        const Recordset rs = conn().query(QStringLiteral("SELECT Status FROM STATION..tbCLAssessment WHERE AssessNum = 'CL7001' ORDER BY LineID"));
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) out << rs.textAt(r, QStringLiteral("Status"));
        const Recordset items = conn().query(QStringLiteral("SELECT Status FROM STATION..tbCLAssessPackageItems WHERE AssessNum = 'CL7001'"));
        return (out.join(QLatin1Char(',')) + QStringLiteral(" / ") + items.text(QStringLiteral("Status"))).toStdString();
    };
    // The cases run in order on the same lines and each builds on the one before: HS001 is revoked
    // by the second case, which is why the third, with the same key, must be refused. The last
    // case passes an assessment number as the key and must get a plain refusal, not an error.
    const struct { QString key; int revoked; const char* status; const char* lines; } cases[] = {
        {key("HS002"), 0, "PAID", "PENDING,PAID,PENDING / PENDING"},     // paid: never
        {key("HS001"), 1, "REVOKED", "REVOKED,PAID,PENDING / PENDING"},  // the pending line beside it
        {key("HS001"), 0, "REVOKED", "REVOKED,PAID,PENDING / PENDING"},  // once only
        {key("PK01"), 1, "REVOKED", "REVOKED,PAID,REVOKED / REVOKED"},   // with its package's stock items
        {QStringLiteral("999999"), 0, "", "REVOKED,PAID,REVOKED / REVOKED"}, // no such line
        {QStringLiteral("CL7001"), 0, "", "REVOKED,PAID,REVOKED / REVOKED"}, // no line key
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        const Recordset rs = conn().call(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"),
                                         {id, c.key, QStringLiteral("CL001"), QStringLiteral("WRONG ITEM")});
        // The procedure answers with a row even when it refuses: Revoked is 0 and Status tells
        // what the line is now, or is empty when no line has that key.
        EXPECT_EQ(rs.toInt(QStringLiteral("Revoked")), c.revoked);
        EXPECT_EQ(rs.text(QStringLiteral("Status")), QString::fromLatin1(c.status));
        EXPECT_EQ(lines(), c.lines);
    }
    // The two are HS001 and PK01. The paid line must not carry the user or the reason of the
    // attempt that was refused.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE AssessNum = 'CL7001' AND Status = 'REVOKED' "
                                   "AND RevokeBy = 'CL001' AND RevokeReason = 'WRONG ITEM'")),
              2);
}

// A revocation at the moment another workstation revokes the same line, or the cashier takes its
// payment, waits for it and answers as it would after it: already revoked, or paid, with no line of
// the assessment changed by it.
TEST_F(AssessmentStorageTest, ARevocationAtTheMomentOfAnotherOrOfThePaymentWaitsAndIsRefused)
{
    const QString id = QStringLiteral("TX0010");
    struct Case {
        const char* what;
        // The change the other workstation makes inside its open transaction; it gets that
        // connection and the key of the line that conn() will then try to revoke.
        std::function<void(Connection&, const QString& line)> meanwhile;
        const char* status;
        const char* lines; // the statuses of the assessment's lines afterwards
    };
    // Both sides revoke through this, and the user code tells them apart afterwards: CL002 is the
    // other workstation and CL001 the one that has to wait.
    const auto revoke = [&](Connection& c, const QString& key, const char* user) {
        return c.call(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"), {id, key, QString::fromLatin1(user), QStringLiteral("WRONG ITEM")});
    };
    // LineID rises as lines are added, so the smallest one is the HS001 line and the HS002 line
    // beside it must stay pending.
    const auto firstLine = [&](const QString& number) {
        return conn().scalar(QStringLiteral("SELECT MIN(LineID) FROM STATION..tbCLAssessment WHERE AssessNum = ?"), {number}).toString();
    };
    const Case cases[] = {
        {"revoked", [&](Connection& c, const QString& line) { revoke(c, line, "CL002"); }, "REVOKED", "REVOKED,PENDING"},
        {"paid",
         [](Connection& c, const QString& line) {
             c.execute(QStringLiteral("UPDATE STATION..tbCLAssessment SET Status = 'PAID', ORNumber = 'OR10' WHERE LineID = ?"),
                       {line.toLongLong()});
         },
         "PAID", "PAID,PENDING"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pads the case's count to two digits, giving CL7301 and CL7302, so each case has fresh
        // lines of its own under the same patient.
        const QString number = QStringLiteral("CL73%1").arg(++n, 2, 10, QLatin1Char('0'));
        addLine(conn(), number, id, QStringLiteral("HS"), QStringLiteral("HS001"), QStringLiteral("450"));
        addLine(conn(), number, id, QStringLiteral("HS"), QStringLiteral("HS002"), QStringLiteral("900"));
        auto other = TestDatabase::openAnother();
        other->beginTrans();
        // The key is read on conn() before the change starts, since arguments are evaluated first.
        // The change then stays uncommitted on the other connection, which is what the revocation
        // below runs into.
        c.meanwhile(*other, firstLine(number));
        Recordset answer;
        CommitOnceWaitedFor(*other, conn(), [&] { answer = revoke(conn(), firstLine(number), "CL001"); });
        // The answer must describe the line as the other workstation left it, so a status of
        // PENDING here would mean that the revocation had judged by the state before the commit.
        EXPECT_EQ(answer.toInt(QStringLiteral("Revoked")), 0);
        EXPECT_EQ(answer.text(QStringLiteral("Status")), QString::fromLatin1(c.status));
        QStringList lines;
        const Recordset rs = conn().query(QStringLiteral("SELECT Status, RevokeBy FROM STATION..tbCLAssessment WHERE AssessNum = ? ORDER BY LineID"),
                                          {number});
        for (int r = 0; r < rs.recordCount(); ++r) {
            lines << rs.textAt(r, QStringLiteral("Status"));
            // In the first case the line is revoked, but by CL002; the late attempt must not write
            // its own user over that.
            EXPECT_NE(rs.textAt(r, QStringLiteral("RevokeBy")), QStringLiteral("CL001"));
        }
        EXPECT_EQ(lines.join(QLatin1Char(',')).toStdString(), c.lines);
    }
}

TEST_F(AssessmentStorageTest, OxygenRecordKeepsTheTankAsTypedAndTheReadingsInPlace)
{
    // The readings go in as numbers and the tank as text. The quantity matches the readings, 2000
    // less 1750 being 250.
    conn().call(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"),
                {QStringLiteral("TX0009"), QStringLiteral("CL8001"), QStringLiteral("OX001"), 2000.0, 1750.0, QStringLiteral("250"),
                 QStringLiteral("375"), QStringLiteral("0105"), QStringLiteral("CL001"), QStringLiteral("CL")});
    const Recordset m = conn().query(QStringLiteral("SELECT TankNumber, InitialReading, LastReading, Quantity FROM STATION..tbNurseOxygenMonitoring "
                                                    "WHERE RefNum = 'CL8001'"));
    ASSERT_EQ(m.recordCount(), 1);
    // The leading zero has to survive, since kept as a number the tank would read 105.
    EXPECT_EQ(m.text(QStringLiteral("TankNumber")), QStringLiteral("0105"));
    EXPECT_EQ(m.toDouble(QStringLiteral("InitialReading")), 2000);
    EXPECT_EQ(m.toDouble(QStringLiteral("LastReading")), 1750);
    EXPECT_EQ(m.toDouble(QStringLiteral("Quantity")), 250);
    // The save also updates the tank's own record in the inventory, found by the tank number as
    // typed, and its last reading must be the 1750 just entered.
    const Recordset t = conn().query(QStringLiteral("SELECT InitialR, LastR FROM INVENTORY..tbCSROxygen WHERE TankNum = '0105'"));
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.toDouble(QStringLiteral("LastR")), 1750);
}

} // namespace
