// Amounts another program stored with half a centavo (100.005): a revocation reverses what stands as
// stored, so the line nets exactly zero, never half a centavo over (-100.01) nor refused as "already
// zero" by the database's rule that a reversal takes back no more than was charged.
#include "LedgerWindows.h"

#include "hospital/StayTables.h"

namespace {

class HalfCentavo : public LedgerWindows {};

TEST_F(HalfCentavo, ARevocationReversesWhatStandsAsStoredAndTheLineNetsZero)
{
    struct Case {
        const char* slip;
        double stored;
        const char* listed;
    };
    const Case cases[] = {{"EXT0101", 100.005, "100.01"}, {"EXT0102", 450.005, "450.01"}, {"EXT0103", 42000.005, "42,000.01"}};
    const QString bill = StayTables::Of(kInPatient).charges;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slip);
        const QString slip = QString::fromLatin1(c.slip);
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount, "
                                      "UserID, RoomID) VALUES (?, ?, 'HS', 'D', 'HS001', 1, ?, ?, 'BILL01', '316')"),
                       {kInPatient, conn().serverDateTime().addSecs(-3600), slip, c.stored});
        frmCharge* w = charging(kInPatient);
        ASSERT_TRUE(w);
        const int row = postedRow(w->MSHFlexList, QStringLiteral("HS001"), slip);
        ASSERT_GT(row, 0);
        EXPECT_EQ(w->MSHFlexList->TextMatrix(row, PostedChargeRow::Amount), QString::fromLatin1(c.listed));

        revoke(QStringLiteral("HS001"), slip);
        const QString texts = UiScript::texts().join(QStringLiteral(" | "));
        EXPECT_FALSE(texts.contains(QStringLiteral("already zero"))) << texts.toStdString();
        const Recordset reversal = conn().query(QStringLiteral("SELECT Amount FROM %1 WHERE Refnum = ? AND Amount < 0").arg(bill), {slip});
        ASSERT_EQ(reversal.recordCount(), 1) << texts.toStdString();
        EXPECT_EQ(DbValue::toDouble(reversal.value(QStringLiteral("Amount"))), -c.stored);
        EXPECT_EQ(DbValue::toDouble(conn().scalar(QStringLiteral("SELECT SUM(Amount) FROM %1 WHERE Refnum = ?").arg(bill), {slip})), 0.0);
    }
}

} // namespace
