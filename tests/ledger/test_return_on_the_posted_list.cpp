// A medicine or supply charged on a slip, then some or all of it returned through Post Returned
// Medicines (Supplies): Charging Entry's list of charges entered shows the return's own line under
// the slip it came back from, as the reprinted slip does, so the slip's lines on the list add up to
// what the bill keeps of it; revoking what is left brings list, bill, stock card and stock room to
// nothing, and a line with nothing left is refused in the usual words.
#include "LedgerWindows.h"

namespace {

class ReturnOnThePostedListTest : public LedgerWindows {
protected:
    static inline const QString kNothingLeft = QStringLiteral("Can't revoke this item. The Total Amount is already zero (0)!");

    void SetUp() override
    {
        LedgerWindows::SetUp();
        setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 1);
    }
    // The list's lines under the slip, as the reprint's lines read: department, quantity, amount.
    static QStringList listedOnSlip(const QString& slip)
    {
        const ListGrid* list = frmCharge::existing()->MSHFlexList;
        QStringList out;
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, PostedChargeRow::ChargeSlip) == slip)
                out << QStringLiteral("%1 %2 %3")
                           .arg(list->TextMatrix(r, PostedChargeRow::Dept), list->TextMatrix(r, PostedChargeRow::Qty),
                                Money::fromText(list->TextMatrix(r, PostedChargeRow::Amount).remove(QLatin1Char(','))).plain());
        return out;
    }
    static Money listedTotal(const QString& slip)
    {
        Money total;
        for (const QString& line : listedOnSlip(slip)) total += Money::fromText(line.section(QLatin1Char(' '), 2));
        return total;
    }
    // The row of the list under the slip of the department whose amount has the sign asked for.
    static int rowOf(const QString& slip, const QString& dept, bool reversal)
    {
        const ListGrid* list = frmCharge::existing()->MSHFlexList;
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, PostedChargeRow::ChargeSlip) == slip && list->TextMatrix(r, PostedChargeRow::Dept) == dept
                && list->TextMatrix(r, PostedChargeRow::Amount).startsWith(QLatin1Char('-')) == reversal)
                return r;
        return 0;
    }
    // Revoke pressed on a line of the list: the messages it showed.
    static QStringList revokeShows(int row)
    {
        frmCharge* w = frmCharge::existing();
        EXPECT_GT(row, 0);
        w->MSHFlexList->setRow(row);
        UiScript::reset();
        w->cmdOption[1]->click();
        return UiScript::texts();
    }
    int billLines() { return count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ?"), {kInPatient}); }
};

TEST_F(ReturnOnThePostedListTest, TheSlipsLinesAddUpToTheBillAfterAReturnAndToNothingAfterTheRevocation)
{
    struct Case {
        const char *dept, *item, *room;
        bool supplies;
        const char* returned;
        QStringList afterReturn, afterRevocation; // the slip's lines on the list
    };
    const Case cases[] = {
        {"PH", "MED0201", "20", false, "1", {"PH 3 1232.25", "PC -1 -410.75"}, {"PH 3 1232.25", "PC -1 -410.75", "PH -2 -821.50"}},
        {"CS", "SUP0002", "21", true, "2", {"CS 3 7200.00", "CC -2 -4800.00"}, {"CS 3 7200.00", "CC -2 -4800.00", "CS -1 -2400.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const QString dept = QString::fromLatin1(c.dept), item = QString::fromLatin1(c.item), room = QString::fromLatin1(c.room);
        const QString returnDept = c.afterReturn[1].section(QLatin1Char(' '), 0, 0);
        const double stockBefore = onHand(room, item);
        ASSERT_TRUE(charging(kInPatient));
        chargeItem(dept, item, QStringLiteral("3"));
        const QString slip = saveCharges();
        ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();

        returnIssued(kInPatient, c.supplies, item, slip, QString::fromLatin1(c.returned));
        ASSERT_TRUE(charging(kInPatient));
        EXPECT_EQ(listedOnSlip(slip), c.afterReturn);
        EXPECT_EQ(listedTotal(slip), slipNet(kInPatient, slip)) << "the slip's lines on the list against the bill";
        reprint(item, slip, dept);
        EXPECT_EQ(reprintedLines(slip), listedOnSlip(slip)) << "the list shows the slip as its reprint does";

        revoke(item, slip, dept);
        EXPECT_EQ(listedOnSlip(slip), c.afterRevocation);
        EXPECT_EQ(listedTotal(slip), Money());
        EXPECT_EQ(slipNet(kInPatient, slip), Money());
        EXPECT_EQ(onHand(room, item), stockBefore);
        reprint(item, slip, dept);
        EXPECT_EQ(reprintedLines(slip), listedOnSlip(slip));
        expectLedger(kInPatient, "a return, then the revocation of what was left");

        // nothing is left of the charge, and the return's own line is no charge to revoke
        const int lines = billLines();
        EXPECT_EQ(revokeShows(rowOf(slip, dept, false)), QStringList{kNothingLeft});
        EXPECT_EQ(revokeShows(rowOf(slip, returnDept, true)), QStringList{kNothingLeft});
        EXPECT_EQ(billLines(), lines);
        EXPECT_EQ(listedOnSlip(slip), c.afterRevocation);
    }
}

TEST_F(ReturnOnThePostedListTest, EverythingReturnedLeavesNothingOnTheListAndRevokeIsRefused)
{
    const double stockBefore = onHand(QStringLiteral("20"), QStringLiteral("MED0201"));
    ASSERT_TRUE(charging(kInPatient));
    chargeItem(QStringLiteral("PH"), QStringLiteral("MED0201"), QStringLiteral("3"));
    const QString slip = saveCharges();
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    returnIssued(kInPatient, false, QStringLiteral("MED0201"), slip, QStringLiteral("3"));
    EXPECT_EQ(onHand(QStringLiteral("20"), QStringLiteral("MED0201")), stockBefore);

    ASSERT_TRUE(charging(kInPatient));
    EXPECT_EQ(listedOnSlip(slip), (QStringList{"PH 3 1232.25", "PC -3 -1232.25"}));
    EXPECT_EQ(listedTotal(slip), Money());
    EXPECT_EQ(slipNet(kInPatient, slip), Money());

    const int lines = billLines();
    EXPECT_EQ(revokeShows(rowOf(slip, QStringLiteral("PH"), false)), QStringList{kNothingLeft});
    EXPECT_EQ(revokeShows(rowOf(slip, QStringLiteral("PC"), true)), QStringList{kNothingLeft});
    EXPECT_EQ(billLines(), lines);
    EXPECT_EQ(onHand(QStringLiteral("20"), QStringLiteral("MED0201")), stockBefore);
    expectLedger(kInPatient, "everything returned");
}

} // namespace
