// A slip number's lines belong to one admission: another program's lines under the same number
// (spelled in small letters) for another admission are never printed on this admission's slip,
// nor offered or taken back by this admission's return.
#include "LedgerWindows.h"


#include "platform/report/ReportLog.h"

namespace {

class SlipOfOneAdmission : public LedgerWindows {
protected:
    // A database that could not yet keep its rule of one admission per slip (rows stored before it).
    void loseOneAdmissionRule()
    {
        conn().execute(conn().engine() == Engine::SQLite ? QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_OneAdmission")
                                                          : QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_OneAdmission ON billing.tbbilldailybill"));
    }
    // Another program's lines for DIZON under SANTOS's slip number in small letters, the rule lost
    // first: a bill line of the department's item and a medicine issued from the pharmacy (20).
    QString writeDizonsLines(const QString& slip, const QString& dept, const QString& billed, double billedAmount, const QString& issued,
                             double issuedAmount)
    {
        const QString small = slip.toLower() + QStringLiteral(" ");
        loseOneAdmissionRule();
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount, UserID) "
                                      "VALUES (?, ?, 'D', ?, 1, ?, ?, 'BILL01')"),
                       {kCashBasis, dept, billed, small, billedAmount});
        conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RefNum, Quantity, Amount) "
                                      "VALUES (?, ?, '20', ?, -1, ?)"),
                       {kCashBasis, issued, small, issuedAmount});
        return small;
    }
};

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
    writeDizonsLines(slip, QStringLiteral("HS"), QStringLiteral("HS002"), 12, QStringLiteral("MED0401"), 85.5);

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

// SANTOS's medicine charged on a slip, and another program's medicine for DIZON under the same
// number in small letters: SANTOS's returns window offers SANTOS's issue alone. The issue chosen is
// moved to DIZON's number by another program before the post: the post is refused in words, with
// nothing written for either admission.
TEST_F(SlipOfOneAdmission, AReturnTakesBackOnlyThisAdmissionsIssue)
{
    ASSERT_TRUE(charging(kInPatient));
    chargeItem(QStringLiteral("PH"), QStringLiteral("MED0201"), QStringLiteral("3"));
    const QString slip = saveCharges();
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    const QString small = writeDizonsLines(slip, QStringLiteral("PH"), QStringLiteral("MED0401"), 85.5, QStringLiteral("MED0401"), 85.5);
    EXPECT_EQ(offeredForReturn(kInPatient).filter(QLatin1Char(' ') + KeyText(slip) + QLatin1Char(' ')),
              QStringList{QStringLiteral("MED0201 %1 3").arg(KeyText(slip))});

    // the credits of both admissions: stock-card lines under a credit memo, negative bill lines
    const auto credits = [this] {
        return count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum IS NOT NULL AND IDNum IN (?, ?)"),
                     {kInPatient, kCashBasis})
               + count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum IN (?, ?) AND Quantity < 0"),
                       {kInPatient, kCashBasis});
    };
    const int creditsBefore = credits();
    const double stockBefore = onHand(QStringLiteral("20"), QStringLiteral("MED0201"));
    UiScript::reset();
    openReturns(kInPatient, false, [&](frmReturn* r) {
        queuePick(QStringLiteral("MED0201"), slip);
        QTest::keyClick(r->txtEntry, Qt::Key_Return);
        r->txtEntry->selectAll();
        QTest::keyClicks(r->txtEntry, QStringLiteral("1"));
        QTest::keyClick(r->txtEntry, Qt::Key_Return);
        // another program moves the issue to DIZON's number meanwhile
        conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET IDNum = ?, RefNum = ? WHERE RefNum = ? AND ItemID = 'MED0201'"),
                       {kCashBasis, small, slip});
        queueValidationWithReason(QStringLiteral("NOT USED"));
        AccessTest::queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        r->cmdPrintSave->click();
    });
    const QString refusal = UiScript::texts().filter(QStringLiteral("is not an issue to admission")).value(0);
    EXPECT_TRUE(refusal.contains(QStringLiteral("(MED0201) of charge slip %1 is not an issue to admission %2 as stored now").arg(slip, kInPatient)))
        << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("Nothing was saved."))) << refusal.toStdString();
    EXPECT_EQ(credits(), creditsBefore);
    EXPECT_EQ(onHand(QStringLiteral("20"), QStringLiteral("MED0201")), stockBefore);
}

// SANTOS's department package charged and revoked from the list, after another program wrote
// DIZON's medicine under the same slip number in small letters, on the stock card and in the
// nurses' log book, with no package, and DIZON's case under that number with its result verified:
// DIZON's result does not stop SANTOS's revocation, which tags and revokes SANTOS's package items
// alone.
TEST_F(SlipOfOneAdmission, APackagesRevocationLeavesAnotherAdmissionsLinesUnderTheNumber)
{
    setStationParameter(QStringLiteral("CLEnableOldPackageCharging"), QStringLiteral("0"));
    // DIZON's log-book line of the medicine, written before SANTOS's save under no slip yet
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus, "
                                  "ReferenceNum) VALUES ('', ?, 'PH', 'MED0201', 1, 'X', '')"),
                   {kCashBasis});
    const int dizonsEarlier = count(QStringLiteral("SELECT MAX(LogID) FROM STATION..tbNurseLogbook WHERE IDNum = ?"), {kCashBasis});
    ASSERT_TRUE(charging(kInPatient));
    charge(QStringLiteral("CL"), QStringLiteral("CL101"));
    const QString slip = saveCharges();
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    const QString small = writeDizonsLines(slip, QStringLiteral("PH"), QStringLiteral("MED0201"), 410.75, QStringLiteral("MED0201"), 410.75);
    // the other program files that earlier line under the number, tagged with the package as SANTOS's is
    const QString santosLine = QStringLiteral("SELECT %1 FROM STATION..tbNurseLogbook WHERE (ReferenceNum) = ? AND ItemID = 'MED0201'");
    const QString package = DbValue::text(conn().scalar(santosLine.arg(QStringLiteral("PackageID")), {slip}));
    ASSERT_FALSE(package.isEmpty());
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseLogbook SET ReferenceNum = ?, PackageID = ? WHERE LogID = ?"),
                   {small, package, dizonsEarlier});
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus, "
                                  "ReferenceNum) VALUES ('', ?, 'PH', 'MED0201', 1, 'X', ?)"),
                   {kCashBasis, small});
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCathLabMaster (RequestNum, RefNum, IDNum, ItemID, RevenueID, RequestDate, "
                                  "RequestStatus) VALUES ('CL0099001', ?, ?, 'CL101', 'CL', ?, 'D')"),
                   {small, kCashBasis, conn().serverDateTime()});

    ASSERT_TRUE(charging(kInPatient));
    revoke(QStringLiteral("CL101"), slip);
    ASSERT_EQ(billed(kInPatient, QStringLiteral("CL101")), 0) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND (RefNum) = ? "
                                   "AND COALESCE(PackageID, '') = ''"),
                    {kCashBasis, small}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE IDNum = ? AND (ReferenceNum) = ? "
                                   "AND COALESCE(PackageID, '') = '' AND RecordStatus = 'X'"),
                    {kCashBasis, small}),
              1);
    // the package item's own log-book line is the one revoked, DIZON's earlier one stands
    EXPECT_EQ(DbValue::text(conn().scalar(santosLine.arg(QStringLiteral("RecordStatus")), {slip})), QStringLiteral("R"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE LogID = ? AND RecordStatus = 'X'"), {dizonsEarlier}), 1);
}

} // namespace
