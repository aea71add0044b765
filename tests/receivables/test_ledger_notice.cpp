// An open Charging Entry follows what other windows post to its admission: its posted list reloads
// after the commit of a late charge or a revocation made elsewhere, for its own admission only, and
// never for a posting that was rolled back.
#include "receivables/LateChargeFixture.h"

#include "charging/ChargeRevocation.h"
#include "charging/ChargePostedList.h"
#include "charging/frmCharge.h"
#include "platform/ui/ListGrid.h"

#include <QLineEdit>

namespace {

class LedgerNoticeTest : public LateChargeTest {
protected:
    void TearDown() override
    {
        delete frmCharge::existing();
        LateChargeTest::TearDown();
    }
    // Charging Entry left open on an admission, its list loaded and then marked, so a reload shows.
    frmCharge* openCharging(const QString& idNum)
    {
        frmCharge* w = frmCharge::instance();
        // the patient handed over as the workspace hands it
        w->setPatient({.HospNum = QStringLiteral("T9002"), .IDNum = idNum, .Room = QStringLiteral("205")});
        w->Get_Charges();
        mark(w);
        return w;
    }
    static void mark(frmCharge* w) { w->MSHFlexList->setTextMatrix(0, PostedChargeRow::Dept, QStringLiteral("STALE")); }
    static bool reloaded(frmCharge* w) { return w->MSHFlexList->TextMatrix(0, PostedChargeRow::Dept) != QLatin1String("STALE"); }
    static QStringList items(frmCharge* w)
    {
        QStringList out;
        for (int r = 1; r < w->MSHFlexList->Rows(); ++r) out << w->MSHFlexList->TextMatrix(r, PostedChargeRow::ItemCode);
        return out;
    }
};


TEST_F(LedgerNoticeTest, TheOpenPostedListReloadsAfterALateChargeOrARevocationOfItsAdmissionElsewhere)
{
    frmCharge* w = openCharging(QStringLiteral("TX0001"));
    // a late charge of another admission leaves it as it is
    SaveReceivableRows(conn(), input(lateRows({{"HS", "HS001", "ECG 12 LEADS", "1", "450"}}), QStringLiteral("TX0002B")));
    EXPECT_FALSE(reloaded(w));
    // a late charge of its own admission shows at once
    SaveReceivableRows(conn(), input(lateRows({{"HS", "HS002", "TREADMILL STRESS TEST", "1", "3500"}})));
    EXPECT_TRUE(reloaded(w));
    EXPECT_TRUE(items(w).contains(QStringLiteral("HS002")));
    // a posting rolled back announces nothing
    mark(w);
    {
        TransactionGuard tx(conn());
        SaveReceivableRows(conn(), input(lateRows({{"HS", "HS001", "ECG 12 LEADS", "1", "450"}})));
        EXPECT_FALSE(reloaded(w)) << "before the commit";
    }
    EXPECT_FALSE(reloaded(w)) << "after the rollback";
    // a revocation made in another window (the receivable update's) shows its reversal
    ChargeRevocation::Reversal r;
    r.hospNum = QStringLiteral("T9002");
    r.idNum = QStringLiteral("TX0001");
    r.room = QStringLiteral("205");
    r.patientType = QStringLiteral("I");
    r.userID = QStringLiteral("CL002");
    r.reason = QStringLiteral("ENTERED TWICE");
    r.when = conn().serverDateTime().addSecs(1);
    r.charge = {QStringLiteral("HS"), QStringLiteral("HS002"), QStringLiteral("TREADMILL STRESS TEST"), QStringLiteral("1"),
                QStringLiteral("3500"), conn().scalar(QStringLiteral("SELECT Refnum FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND ItemID = 'HS002'")).toString(),
                QString(), QString()};
    r.lateCharge = true;
    ASSERT_EQ(ChargeRevocation::Post(conn(), r), ChargeRevocation::Outcome::Revoked);
    EXPECT_TRUE(reloaded(w));
    EXPECT_EQ(items(w).count(QStringLiteral("HS002")), 2);
}

} // namespace
