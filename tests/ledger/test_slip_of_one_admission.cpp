// A slip number's lines belong to one admission: another program's lines under the same number
// (spelled in small letters) for another admission are never printed on this admission's slip.
#include "LedgerWindows.h"


#include "platform/report/ReportLog.h"

namespace {

class SlipOfOneAdmission : public LedgerWindows {};

// SANTOS's slip of a service reprinted from the charging entry's list after another program wrote
// a service and a medicine for DIZON under the same number: the print rows and the slip's total
// are SANTOS's alone.
TEST_F(SlipOfOneAdmission, TheReprintPrintsThisAdmissionsLinesOnly)
{
    setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 1);
    ASSERT_TRUE(charging(kInPatient));
    charge(QStringLiteral("HS"), QStringLiteral("HS001"));
    const QString slip = saveCharges();
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    const Money own = slipNet(kInPatient, slip);
    ASSERT_GT(own, Money());
    const QString small = slip.toLower() + QStringLiteral(" ");
    // a database that could not yet keep its rule of one admission per slip (rows stored before it)
    conn().execute(conn().engine() == Engine::SQLite ? QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_OneAdmission")
                                                      : QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_OneAdmission ON billing.tbbilldailybill"));
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount, UserID) "
                                  "VALUES (?, 'HS', 'D', 'HS002', 1, ?, 12, 'BILL01')"),
                   {kCashBasis, small});
    conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RefNum, Quantity, Amount) "
                                  "VALUES (?, 'MED0401', '20', ?, -1, 85.5)"),
                   {kCashBasis, small});

    ASSERT_TRUE(charging(kInPatient));
    ReportLog::clear();
    UiScript::reset();
    const QString text = reprint(QStringLiteral("HS001"), slip, QString()); // from the posted list's line
    EXPECT_TRUE(text.contains(own.text())) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("HS002"))) << text.toStdString();
    QStringList printed;
    Money printedTotal;
    const Recordset rs = conn().query(QStringLiteral("SELECT ChargeSlip, ItemID, Amount FROM STATION..tbCLChargePrint ORDER BY LineID"));
    for (int r = 0; r < rs.recordCount(); ++r) {
        if (!SameKey(rs.textAt(r, QStringLiteral("ChargeSlip")), slip)) continue;
        printed << KeyText(rs.textAt(r, QStringLiteral("ItemID")));
        printedTotal += rs.moneyAt(r, QStringLiteral("Amount"));
    }
    EXPECT_EQ(printed, QStringList{QStringLiteral("HS001")});
    EXPECT_EQ(printedTotal, own);
}

} // namespace
