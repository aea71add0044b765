// Credit memos: the staging procedures run in the caller's transaction, and the numbers come
// from the counter so that two workstations never share one.
#include "support/LookupFixture.h"
#include "support/Workstations.h"

#include "platform/db/DbError.h"
#include "shared/inventory/CreditMemo.h"

#include <QSet>

class CreditMemos : public LookupTest {
protected:
    // The condition is joined into the SQL as it stands, so values belong in params. Without
    // arguments it counts every staged line.
    int staged(const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {})
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvCMPrint WHERE ") + where, params);
    }
    // Stages two lines and opens no transaction of its own, so the caller decides whether they
    // last. Mind the order: this helper takes the admission before the memo number, while
    // AppendCreditMemo takes the number early and the admission last.
    void stageTwo(const QString& user, const QString& idNum, const QString& cm)
    {
        AppendCreditMemo(conn(), user, cm, QStringLiteral("HEPARIN 5,000 IU/ML VIAL"), 2, Money::fromCentavos(76000), QStringLiteral("CS000104"), 0, idNum);
        AppendCreditMemo(conn(), user, cm, QStringLiteral("NITROGLYCERIN 5 MG/ML AMPULE"), 1, Money::fromCentavos(18550), QStringLiteral("CS000104"), 0, idNum);
    }
};

TEST_F(CreditMemos, StagedLinesFollowTheCallersTransaction)
{
    {
        TransactionGuard tx(conn());
        EraseCreditMemo(conn(), QStringLiteral("CL001"), QStringLiteral("2026000006"), QStringLiteral("100777"));
        stageTwo(QStringLiteral("CL001"), QStringLiteral("2026000006"), QStringLiteral("100777"));
        // The lines are visible on the connection that staged them even before a commit.
        EXPECT_EQ(staged(), 2);
        // the guard goes out of scope without a commit
    }
    EXPECT_EQ(staged(), 0);
    {
        // Same staging, this time committed. It starts from an empty table because the first block
        // was rolled back, so the two rows read below can only come from here.
        TransactionGuard tx(conn());
        stageTwo(QStringLiteral("CL001"), QStringLiteral("2026000006"), QStringLiteral("100777"));
        tx.commit();
    }
    // Sorting by LineID returns the lines in the order they were staged, heparin first.
    Recordset rs = conn().query(QStringLiteral("SELECT UserID, RefNum, Description, Quantity, Amount, ChargeSlip, QtyIssued, IDNum "
                                               "FROM INVENTORY..tbInvCMPrint ORDER BY LineID"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text(QStringLiteral("UserID")), QStringLiteral("CL001"));
    EXPECT_EQ(rs.text(QStringLiteral("RefNum")), QStringLiteral("100777"));
    EXPECT_EQ(rs.text(QStringLiteral("Description")), QStringLiteral("HEPARIN 5,000 IU/ML VIAL"));
    EXPECT_EQ(rs.toDouble(QStringLiteral("Quantity")), 2);
    // Money goes in as centavos and is stored in whole units: 76000 becomes 760, and 18550 on the
    // next row becomes 185.5.
    EXPECT_EQ(rs.toDouble(QStringLiteral("Amount")), 760);
    EXPECT_EQ(rs.text(QStringLiteral("ChargeSlip")), QStringLiteral("CS000104"));
    EXPECT_EQ(rs.toInt(QStringLiteral("QtyIssued")), 0);
    EXPECT_EQ(rs.text(QStringLiteral("IDNum")), QStringLiteral("2026000006"));
    rs.moveNext();
    EXPECT_DOUBLE_EQ(rs.toDouble(QStringLiteral("Amount")), 185.5);
}

TEST_F(CreditMemos, EraseRemovesOnlyThatUsersMemoOfThatAdmission)
{
    // Four memos of two lines each. The last three differ from the first in exactly one part of
    // the key: the user, the admission or the number. Erasing the first must therefore leave 6 of
    // 8 lines; a condition that ignored any one part would leave fewer.
    stageTwo(QStringLiteral("CL001"), QStringLiteral("2026000006"), QStringLiteral("100777"));
    stageTwo(QStringLiteral("CL002"), QStringLiteral("2026000006"), QStringLiteral("100777"));
    stageTwo(QStringLiteral("CL001"), QStringLiteral("2026000007"), QStringLiteral("100777"));
    stageTwo(QStringLiteral("CL001"), QStringLiteral("2026000006"), QStringLiteral("100778"));
    EraseCreditMemo(conn(), QStringLiteral("CL001"), QStringLiteral("2026000006"), QStringLiteral("100777"));
    EXPECT_EQ(staged(), 6);
    EXPECT_EQ(staged(QStringLiteral("UserID = ? AND IDNum = ? AND RefNum = ?"), {"CL001", "2026000006", "100777"}), 0);
    // a number spelled with blanks around it is the same memo's
    EraseCreditMemo(conn(), QStringLiteral("CL001"), QStringLiteral("2026000006"), QStringLiteral(" 100778"));
    // Two more lines go, from 6 to 4, although the number was passed with a leading blank.
    EXPECT_EQ(staged(), 4);
}

TEST_F(CreditMemos, DescriptionIsCutTo90AndOversizedTextsAreRefused)
{
    // Five characters over the 90 that are kept. Only the description may be shortened; an
    // overlong memo number or admission is refused, because a cut one could point to a different
    // memo.
    const QString longText = QString(95, QLatin1Char('D'));
    AppendCreditMemo(conn(), QStringLiteral("CL001"), QStringLiteral("100777"), longText, 1, Money::fromCentavos(1000), QStringLiteral("CS1"), 0,
                     QStringLiteral("2026000006"));
    EXPECT_EQ(DbValue::text(conn().scalar(QStringLiteral("SELECT Description FROM INVENTORY..tbInvCMPrint"))), longText.left(90));
    // a number longer than the procedure takes is an error, never cut short silently
    EXPECT_THROW(EraseCreditMemo(conn(), QStringLiteral("CL001"), QStringLiteral("2026000006"), QStringLiteral("12345678901")), DbError);
    EXPECT_THROW(AppendCreditMemo(conn(), QStringLiteral("CL001"), QStringLiteral("100777"), QStringLiteral("X"), 1, Money::fromCentavos(100),
                                  QStringLiteral("CS1"), 0, QStringLiteral("2026000006-XX")),
                 DbError);
    // Only the line with the shortened description is there: the refused append left nothing
    // behind.
    EXPECT_EQ(staged(), 1);
}

TEST_F(CreditMemos, UsedNumbersAreThoseOnTheStockCardOrTheBill)
{
    // two items issued on a slip and returned under one memo
    conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, RefNum, Quantity, CreditMemoNum) VALUES "
                                  "('2026000007', 'SUP0001', 'CS000107', -1, NULL), ('2026000007', 'SUP0002', 'CS000107', -1, NULL), "
                                  "('2026000007', 'SUP0001', 'CS000107', 1, '100600'), ('2026000007', 'SUP0002', 'CS000107', 1, '100600')"));
    // another program's bill lines under numbers the stock card never carried
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) VALUES "
                                  "('2026000003', 'CC', 'D', 'SUP0009', 1, '100700', 150)"));
    // Here Refnum is empty and the number stands in ChargeSlip, so 100701 is found only if that
    // column is searched as well.
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, ChargeSlip, "
                                  "Amount) VALUES ('H1', '500003B', 'CC', 'D', 'SUP0009', 1, '', '100701', 150)"));
    struct Case { const char* number; bool used; };
    // Blanks around a number do not hide it. The empty number must count as unused even though the
    // outpatient line above has an empty Refnum that a plain comparison would match.
    const Case cases[] = {{"100501", true}, {" 100501 ", true}, {"100600", true}, {"100700", true}, {"100701 ", true},
                          {"100502", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(IsCreditMemoUsed(conn(), QString::fromLatin1(c.number)), c.used) << c.number;
}

TEST_F(CreditMemos, NumbersComeFromTheCounterInsideTheTransactionAndSkipUsedOnes)
{
    // A number may be taken only inside a transaction, since the rollback is what returns an
    // unused one to the counter.
    EXPECT_THROW(TakeCreditMemoNumber(conn()), DbError);  // outside a transaction
    // a counter set back: it stands at 100500 and 100501 is already on the stock card
    conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvSlipCounter SET LastNumber = 100500 WHERE CounterID = 'CREDITMEMO'"));
    {
        TransactionGuard tx(conn());
        // The counter moves from 100500 to 100501, finds that one used and goes on to 100502. The
        // guard then ends without a commit.
        EXPECT_EQ(TakeCreditMemoNumber(conn()), QStringLiteral("100502"));
    }
    {
        TransactionGuard tx(conn());
        EXPECT_EQ(TakeCreditMemoNumber(conn()), QStringLiteral("100502"));  // the rollback gave it back
        // The second number differs although 100502 is not on any stock card yet: the counter
        // itself has moved on within the transaction.
        EXPECT_EQ(TakeCreditMemoNumber(conn()), QStringLiteral("100503"));
        tx.commit();
    }
    // The counter holds the last number handed out, not the next one. count() serves here simply
    // to read a single integer.
    EXPECT_EQ(count(QStringLiteral("SELECT LastNumber FROM INVENTORY..tbInvSlipCounter WHERE CounterID = 'CREDITMEMO'")), 100503);

    // Without its counter row the function must fail and not begin a new series, which could
    // repeat numbers already in use.
    conn().execute(QStringLiteral("DELETE FROM INVENTORY..tbInvSlipCounter WHERE CounterID = 'CREDITMEMO'"));
    TransactionGuard tx(conn());
    EXPECT_THROW(TakeCreditMemoNumber(conn()), DbError);
}

TEST_F(CreditMemos, TwoWorkstationsNeverShareANumber)
{
    constexpr int perWorkstation = 15;
    // Each workstation works on the connection it is handed, not on the fixture's, so the two
    // really compete for the counter row.
    const QSet<QString> all = Distinct(RunWorkstationsAtOnce(2, [](Connection& c, int) {
        QStringList out;
        for (int i = 0; i < perWorkstation; ++i) {
            // One transaction per number, so that the workstations can alternate instead of one
            // holding the counter for all 15.
            TransactionGuard tx(c);
            const QString number = TakeCreditMemoNumber(c);
            // an issue on a slip of its own, and its return under the number
            c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, RefNum, Quantity, CreditMemoNum) "
                                     "VALUES ('2026000007', 'SUP0002', ?, -1, NULL), ('2026000007', 'SUP0002', ?, 1, ?)"),
                      {QStringLiteral("CS") + number, QStringLiteral("CS") + number, number});
            tx.commit();
            // Recorded only after the commit, so the list holds no number that a rollback could
            // hand out again.
            out.append(number);
        }
        return out;
    }));
    // Stops at a failure inside the workstations, because the counts below would then mean little.
    ASSERT_FALSE(HasFailure());
    // A shared number would collapse in the set and leave fewer than 30.
    EXPECT_EQ(all.size(), 2 * perWorkstation);
    EXPECT_FALSE(all.contains(QStringLiteral("100501")));
    // The used number was passed over by both workstations: its one original stock card line is
    // still the only one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = ?"), {"100501"}), 1);
}

TEST_F(CreditMemos, FailuresReachTheCaller)
{
    loseConnection();
    EXPECT_THROW(EraseCreditMemo(conn(), QStringLiteral("CL001"), QStringLiteral("2026000006"), QStringLiteral("100777")), DbError);
    EXPECT_THROW(AppendCreditMemo(conn(), QStringLiteral("CL001"), QStringLiteral("100777"), QStringLiteral("X"), 1, Money::fromCentavos(100), QStringLiteral("CS1"),
                                  0, QStringLiteral("2026000006")),
                 DbError);
    // Returning false on a lost connection would pass a used number off as free, so this check has
    // to throw as well.
    EXPECT_THROW(IsCreditMemoUsed(conn(), QStringLiteral("100501")), DbError);
    // These functions show no box of their own; telling the user is left to whoever catches the
    // error.
    EXPECT_TRUE(UiScript::shown().isEmpty());
}
