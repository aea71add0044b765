// Posting a return under one credit memo: every line checked first, one transaction, one number
// for every line, the number taken once and never twice.
#include "returns/ReturnsFixture.h"
#include "support/TableOutOfReach.h"
#include "support/TestDatabase.h"
#include "support/Workstations.h"

#include "components/NurseActivity.h"
#include "hospital/PostingRoutines.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "returns/ReturnPosting.h"
#include "shared/inventory/StockCharges.h"

namespace {

using ReturnPosting::Line;


class ReturnPostingTest : public ReturnsTest {
protected:
    int lastMemo() { return count(QStringLiteral("SELECT LastNumber FROM INVENTORY..tbInvSlipCounter WHERE CounterID = 'CREDITMEMO'")); }
    int written()
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum IS NOT NULL")) +
            count(QStringLiteral("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RevenueID IN ('PC', 'CC')")) +
            count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo")) +
            count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RevenueID IN ('PC', 'CC')")) +
            count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvCMPrint"));
    }
};

TEST_F(ReturnPostingTest, EveryLineOfBothKindsGoesOutUnderOneMemo)
{
    struct Case {
        bool supplies;
        QString revenue, location;
        QList<Line> lines;
        double stockBefore[2];
    };
    const QList<Case> cases{
        {false, "PC", "20",
         {{"CS000201", "MED0201", "", 4, 2, Money::fromCentavos(76000), "BROKEN SEAL"}, {"CS000201", "MED0401", "", 5, 5, Money::fromCentavos(42500), "NOT USED"}}, {}},
        {true, "CC", "21", {{"CS000202", "SUP0001", "", 2, 1, Money::fromCentavos(185000), ""}}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.revenue.toStdString());
        const double onHand = DbValue::toDouble(conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = ? "
                                                                             "AND ItemID = ?"),
                                                              {k.location, k.lines[0].itemID}));
        const int before = lastMemo();
        const QString cm = ReturnPosting::Post(conn(), returnOf(k.supplies, QStringLiteral("2026000005"), k.lines));
        EXPECT_EQ(cm.toInt(), lastMemo());
        EXPECT_GT(lastMemo(), before);
        const int n = k.lines.size();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = ? AND LocationID = ? "
                                       "AND RevenueID = ? AND Quantity > 0 AND Remarks = 'Allowed NOT USED'"),
                        {cm, k.location, k.revenue}),
                  n);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE RequestNum = ? AND RevenueID = ? "
                                       "AND Remarks = 'Allowed NOT USED'"),
                        {cm, k.revenue}),
                  n);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = ? AND Amount < 0"), {cm}), n);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE ReferenceNum = ? AND RecordStatus = 'X'"),
                        {cm}),
                  n);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvCMPrint WHERE RefNum = ? AND UserID = 'CL001'"), {cm}), n);
        // the remark typed on the row stays with its request record
        for (const Line& l : k.lines)
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE ReferenceNum = ? AND ItemID = ? "
                                           "AND COALESCE(Remarks, '') = ?"),
                            {cm, l.itemID, l.remarks}),
                      1);
        const double after = DbValue::toDouble(conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = ? "
                                                                             "AND ItemID = ?"),
                                                             {k.location, k.lines[0].itemID}));
        EXPECT_DOUBLE_EQ(after, onHand + k.lines[0].returned);
    }
}

TEST_F(ReturnPostingTest, LinesAboveWhatIsStillIssuedAreRefusedBeforeAnythingIsWritten)
{
    // SUP0002: three issued under CS000204, one came back already.
    struct Case {
        const char* name;
        QList<Line> lines;
        int refusedLine;
    };
    const QList<Case> cases{
        {"more than is left", {{"CS000203", "MED0301", "", 3, 1, Money::fromCentavos(180000), ""}, {"CS000204", "SUP0002", "", 3, 3, Money::fromCentavos(690000), ""}}, 1},
        {"two lines of one slip together", {{"CS000204", "SUP0002", "", 2, 1, Money::fromCentavos(230000), ""}, {"CS000204", "SUP0002", "", 2, 2, Money::fromCentavos(460000), ""}}, 0},
        {"nothing returned", {{"CS000203", "MED0301", "", 3, 0, Money::fromCentavos(0), ""}}, 0},
        {"another slip's item", {{"CS000203", "SUP0002", "", 3, 1, Money::fromCentavos(230000), ""}}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const int memo = lastMemo(), rows = written();
        bool supplies = k.lines[0].itemID.startsWith(QLatin1String("SUP"));
        try {
            ReturnPosting::Post(conn(), returnOf(supplies, QStringLiteral("2026000005"), k.lines));
            ADD_FAILURE() << "posted";
        } catch (const ReturnPosting::Refused& r) {
            EXPECT_EQ(r.line, k.refusedLine);
        }
        EXPECT_EQ(lastMemo(), memo);
        EXPECT_EQ(written(), rows);
    }
    // what is left can still come back
    EXPECT_NO_THROW(ReturnPosting::Post(conn(), returnOf(true, QStringLiteral("2026000005"), {{"CS000204", "SUP0002", "", 2, 2, Money::fromCentavos(460000), ""}})));
}

TEST_F(ReturnPostingTest, AFailureHalfWayLeavesNothingAndGivesTheNumberBack)
{
    const int memo = lastMemo(), rows = written();
    const double onHand = DbValue::toDouble(conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = '20' "
                                                                         "AND ItemID = 'MED0201'")));
    {
        TableOutOfReach gone(conn(), QStringLiteral("BILLING..tbBillDailyBill"));
        EXPECT_ANY_THROW(ReturnPosting::Post(conn(), returnOf(false, QStringLiteral("2026000005"),
                                                              {{"CS000201", "MED0201", "", 4, 1, Money::fromCentavos(38000), "X"}})));
    }
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_EQ(lastMemo(), memo);
    EXPECT_EQ(written(), rows);
    EXPECT_DOUBLE_EQ(DbValue::toDouble(conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = '20' "
                                                                    "AND ItemID = 'MED0201'"))),
                     onHand);
}

TEST_F(ReturnPostingTest, TwoWorkstationsGetTwoNumbersAndAUsedNumberIsPassedOver)
{
    // a counter set back: it stands at 100500 and a stock-card line already carries 100501
    conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvSlipCounter SET LastNumber = 100500 WHERE CounterID = 'CREDITMEMO'"));
    auto other = TestDatabase::openAnother();
    const QString first = ReturnPosting::Post(conn(), returnOf(false, QStringLiteral("2026000005"), {{"CS000201", "MED0201", "", 4, 1, Money::fromCentavos(38000), ""}}));
    const QString second = ReturnPosting::Post(*other, returnOf(false, QStringLiteral("2026000005"), {{"CS000201", "MED0201", "", 4, 1, Money::fromCentavos(38000), ""}}));
    EXPECT_EQ(first, QStringLiteral("100502"));
    EXPECT_EQ(second, QStringLiteral("100503"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = ?"), {first}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = ?"), {second}), 1);
    // the third vial is refused: two of four came back, and the other workstation's return counts
    EXPECT_THROW(ReturnPosting::Post(*other, returnOf(false, QStringLiteral("2026000005"), {{"CS000201", "MED0201", "", 4, 3, Money::fromCentavos(114000), ""}})),
                 ReturnPosting::Refused);
}

// Two workstations returning all that is left of the same issue at the same moment: the one that
// comes second finds nothing left and is refused, with nothing written for it.
TEST_F(ReturnPostingTest, TwoWorkstationsReturningTheSameIssueAtOnceCreditItOnce)
{
    constexpr int slips = 6;
    QStringList slipNumbers;
    for (int i = 0; i < slips; ++i) {
        StockCardLine issue;
        issue.HospNum = QStringLiteral("H-TEST");
        issue.IDNum = QStringLiteral("2026000005");
        issue.ItemID = QStringLiteral("SUP0001");
        issue.TransDate = QDateTime(QDate(2026, 12, 10), QTime(8, i));
        issue.RefNum = QStringLiteral("CSRACE%1").arg(i);
        issue.Quantity = 5;
        issue.Amount = Money::fromCentavos(4250);
        issue.UserID = QStringLiteral("CL001");
        issue.LocationID = QStringLiteral("21");
        issue.StockSection = QStringLiteral("CS");
        issue.PatientType = QStringLiteral("I");
        TransactionGuard tx(conn());
        PostStockCharge(tx, issue, QStringLiteral("CS"), QString());
        tx.commit();
        slipNumbers << issue.RefNum;
    }
    const double onHand = DbValue::toDouble(conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = '21' "
                                                                         "AND ItemID = 'SUP0001'")));
    const auto outcomes = RunWorkstationsAtOnce(2, [&](Connection& c, int) {
        QStringList out;
        for (const QString& slip : slipNumbers) {
            try {
                out << ReturnPosting::Post(c, returnOf(true, QStringLiteral("2026000005"), {{slip, "SUP0001", "", 5, 5, Money::fromCentavos(4250), ""}}));
            } catch (const ReturnPosting::Refused& r) {
                out << r.message;
            }
        }
        return out;
    });
    ASSERT_FALSE(HasFailure());
    for (int i = 0; i < slips; ++i) {
        SCOPED_TRACE(slipNumbers[i].toStdString());
        const QStringList both{outcomes[0].value(i), outcomes[1].value(i)};
        // the second to post is told the issue was taken back elsewhere, not that it asked too many
        EXPECT_EQ(both.count(QStringLiteral("SUP0001 of slip %1 was returned or revoked at another workstation since this window read it: 0 "
                                            "can still be returned. Nothing was returned.").arg(slipNumbers[i])),
                  1)
            << both.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND CreditMemoNum IS NOT NULL"),
                        {slipNumbers[i]}),
                  1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE ItemID = 'SUP0001' AND Refnum IN (?, ?) AND Amount < 0"),
                        {both[0], both[1]}),
                  1);
    }
    EXPECT_DOUBLE_EQ(DbValue::toDouble(conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = '21' "
                                                                    "AND ItemID = 'SUP0001'"))),
                     onHand + 5 * slips);
}

// The returns of part of an issue each credit their share rounded once to centavos, the last what
// is left, and all go in under the database's rule that no more is credited than the issue charged:
// three of one, two and one, and another program's issue of 1.005 (on SQLite a REAL, 100.49999...
// centavos as multiplied) returned whole for the 1.01 this program reads it as.
TEST_F(ReturnPostingTest, ReturnsOfPartOfAnIssueEachRoundedOnceGoInUpToItsCharge)
{
    const struct {
        const char* slip;
        double issued;
        const char* charged;
        QList<double> returns;
        QList<qint64> credits; // centavos
    } cases[] = {
        {"CSPART1", 3, "1000", {1, 1, 1}, {-33333, -33333, -33334}},
        {"CSPART2", 3, "1000", {2, 1}, {-66667, -33333}},
        {"CSPART3", 1, "1.005", {1}, {-101}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.slip);
        // the issue as another program writes it, its bill line beside it
        conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, LocationID, RevenueID, TransDate, RefNum, "
                                      "Quantity, Amount, UserID) VALUES ('H-TEST', '2026000005', 'SUP0001', '21', 'CS', ?, ?, ?, ?, 'CL001')"),
                       {QDateTime(QDate(2026, 12, 10), QTime(8, 0)), QString::fromLatin1(k.slip), -k.issued, QString::fromLatin1(k.charged).toDouble()});
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount, UserID) "
                                      "VALUES ('2026000005', ?, 'CS', 'D', 'SUP0001', ?, ?, ?, 'CL001')"),
                       {QDateTime(QDate(2026, 12, 10), QTime(8, 0)), k.issued, QString::fromLatin1(k.slip), QString::fromLatin1(k.charged).toDouble()});
        double left = k.issued;
        for (qsizetype i = 0; i < k.returns.size(); ++i) {
            const QString cm = ReturnPosting::Post(conn(), returnOf(true, QStringLiteral("2026000005"),
                                                                    {{k.slip, "SUP0001", "", left, k.returns[i], Money(), ""}}));
            left -= k.returns[i];
            EXPECT_EQ(Money::fromStored(conn().scalar(QStringLiteral("SELECT Amount FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = ?"), {cm})),
                      Money::fromCentavos(k.credits[i]))
                << i;
            EXPECT_EQ(Money::fromStored(conn().scalar(QStringLiteral("SELECT Amount FROM BILLING..tbBillDailyBill WHERE Refnum = ?"), {cm})),
                      Money::fromCentavos(k.credits[i]))
                << i;
        }
        // nothing is left to come back
        EXPECT_THROW(ReturnPosting::Post(conn(), returnOf(true, QStringLiteral("2026000005"), {{k.slip, "SUP0001", "", 1, 1, Money(), ""}})),
                     ReturnPosting::Refused);
    }
}

} // namespace

namespace {

// Another program (holding no line of this station) writes its return of the same issue in its own
// spellings and keeps it open while this one posts: the post waits for it at the database's rule,
// and once it is committed is refused in the window's words, writing nothing.
TEST_F(ReturnPostingTest, AnotherProgramsReturnHeldOpenThenCommittedRefusesThePostInTheWindowsWords)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "SQLite lets one writer in at a time";
    const int memo = lastMemo(), rows = written();
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    other->execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, LocationID, RevenueID, RefNum, Quantity, "
                                  "Amount, UserID, CreditMemoNum) VALUES ('H-TEST', '2026000005 ', 'med0301', '20', 'PC', 'cs000203', 3, "
                                  "-5400, 'OTHER', 'X555')"));
    QString refusal;
    CommitOnceWaitedFor(*other, conn(), [&] {
        try {
            ReturnPosting::Post(conn(), returnOf(false, QStringLiteral("2026000005"),
                                                 {{"CS000203", "MED0301", "", 3, 3, Money::fromCentavos(540000), ""}}));
        } catch (const ReturnPosting::Refused& r) {
            refusal = r.message;
        }
    });
    ASSERT_FALSE(HasFailure());
    // the database's rule refused it: what is left is not read inside the failed transaction
    EXPECT_EQ(refusal, QStringLiteral("MED0301 of slip CS000203 was returned or revoked at another workstation since this window read it. "
                                      "Nothing was returned."));
    EXPECT_EQ(lastMemo(), memo);
    EXPECT_EQ(written(), rows + 1); // the other program's line alone
}

// Another program's line under the credit memo number this post takes, written at the same moment
// (held open until the post waits for it at the database's rule): the post is refused in words
// naming the number and the admission whose line holds it, writing nothing, and the next post
// passes the number over.
TEST_F(ReturnPostingTest, AnotherProgramsLineUnderTheMemoNumberAtTheSameMomentIsToldByNumberAndAdmission)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "SQLite lets one writer in at a time";
    const int rows = written();
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    other->execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) "
                                  "VALUES ('2026000003', 'PC', 'D', 'MED0999', 1, '100502', 150)"));
    QString refusal;
    CommitOnceWaitedFor(*other, conn(), [&] {
        try {
            ReturnPosting::Post(conn(), returnOf(false, QStringLiteral("2026000005"), {{"CS000201", "MED0201", "", 4, 1, Money::fromCentavos(38000), ""}}));
        } catch (const ReturnPosting::Refused& r) {
            refusal = r.message;
        }
    });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(refusal, QStringLiteral("Credit memo number 100502 holds another admission's lines (2026000003): another program posted them under "
                                      "that number. Nothing was returned. Please post the return again: it takes the next number."));
    EXPECT_EQ(written(), rows + 1); // the other program's line alone
    EXPECT_EQ(ReturnPosting::Post(conn(), returnOf(false, QStringLiteral("2026000005"), {{"CS000201", "MED0201", "", 4, 1, Money::fromCentavos(38000), ""}})),
              QStringLiteral("100503"));
}

TEST_F(ReturnPostingTest, WithoutDirectReturnsOnlyTheRequestRecordIsWritten)
{
    auto r = returnOf(true, QStringLiteral("2026000005"), {{"CS000202", "SUP0001", "", 2, 1, Money::fromCentavos(185000), "KINKED"}});
    r.noDirectReturn = true;
    conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvSlipCounter SET LastNumber = 100500 WHERE CounterID = 'CREDITMEMO'"));
    const int memo = lastMemo();
    const QString cm = ReturnPosting::Post(conn(), r);
    EXPECT_EQ(lastMemo(), memo + 2); // 100501 is taken by a stock-card line and passed over
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE ReferenceNum = ? AND Remarks = 'KINKED'"), {cm}), 1);
    for (const char* table : {"INVENTORY..tbInvStockCard WHERE CreditMemoNum = ?", "STATION..tbBillAdjustInfo WHERE RequestNum = ?",
                              "BILLING..tbBillDailyBill WHERE Refnum = ?", "INVENTORY..tbInvCMPrint WHERE RefNum = ?"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table), {cm}), 0) << table;
}

// The return's row of the request record: a request number of its own, even from a counter set
// back onto another station's request (RQ900003), and the item's name, which the workspace's list
// of processed requests shows as it shows an exam's.
TEST_F(ReturnPostingTest, TheReturnsRequestRowHasANewNumberAndTheItemsName)
{
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseRequestCounter SET LastNumber = 900002 WHERE CounterID = 'REQUEST'"));
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'RQ900003'")), 1);
    const QString cm = ReturnPosting::Post(conn(), returnOf(true, QStringLiteral("2026000005"), {{"CS000202", "SUP0001", "", 2, 1, Money::fromCentavos(185000), ""}}));
    const Recordset row = conn().query(QStringLiteral("SELECT RequestNum, Description FROM STATION..TBNURSECOMMUNICATIONFILE WHERE ReferenceNum = ?"),
                                       {cm});
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.text(QStringLiteral("RequestNum")), QStringLiteral("RQ900004"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'RQ900003'")), 1);

    clsRequest requests(QStringLiteral("Nurse_activity.clsRequest"));
    requests.attach(&conn());
    const Recordset processed = requests.GetRequests(conn().connectionString(), QStringLiteral("2026000005"), QStringLiteral("1"));
    int shown = 0;
    for (int r = 0; r < processed.recordCount(); ++r)
        if (processed.textAt(r, QStringLiteral("Code")) == QLatin1String("SUP0001")) {
            EXPECT_EQ(processed.textAt(r, QStringLiteral("ITEM DESCRIPTION")), QStringLiteral("GUIDE WIRE 0.035\""));
            ++shown;
        }
    EXPECT_EQ(shown, 1);
}

} // namespace
