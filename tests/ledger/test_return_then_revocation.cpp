// A return, then a revocation of the same charge, on the demo hospital: the revocation reverses only
// what is still charged on the slip (in quantity, money and stock), and nothing once everything
// came back.
#include "returns/ReturnsFixture.h"

#include "charging/ChargeRevocation.h"
#include "platform/db/Connection.h"
#include "platform/db/MoneySum.h"
#include "returns/ReturnPosting.h"

namespace {

// Both tests read the item's net with net(), post a return, build the revocation request from the
// stored charge line, then read the net again.
class ReturnThenRevocationTest : public ReturnsTest {
protected:
    // Money is held as whole centavos so that it compares exactly. Stock keeps the card's sign:
    // issues are negative, and returns and revocations bring it back towards zero.
    struct Net {
        qint64 billCentavos = 0;
        double stock = 0;
    };
    // The item's net on the admission's bill (charges, return credits, reversals) and on the stock card.
    Net net(const QString& idNum, const QString& item)
    {
        // The sums cover the item on the whole admission, whatever the slip. The tests can read
        // them as one slip's figures only while the item stands on that slip alone.
        Net n;
        n.billCentavos = MoneyFromCentavos(conn().scalar(QStringLiteral("SELECT %1 FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND ItemID = ?")
                                                             .arg(SumOfCentavos(QStringLiteral("Amount"))),
                                                         {idNum, item}))
                             .centavos();
        n.stock = DbValue::toDouble(conn().scalar(QStringLiteral("SELECT SUM(Quantity) FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = ?"),
                                                  {idNum, item}));
        return n;
    }
    // The charge's line as the posted list shows it, as the window hands it to the revocation.
    ChargeRevocation::Reversal revocationOf(const QString& idNum, const QString& item, const QString& slip)
    {
        // Amount > 0 finds the charge itself, so after a return the request still carries the full
        // quantity charged. Working out what is left falls to ChargeRevocation::Post.
        const Recordset line = conn().query(QStringLiteral("SELECT RevenueID, Quantity, Amount FROM BILLING..tbBillDailyBill "
                                                           "WHERE IDNum = ? AND ItemID = ? AND Refnum = ? AND Amount > 0"),
                                            {idNum, item, slip});
        // An ASSERT cannot be used in a function that returns a value, so a missing line is
        // recorded as a failure and the code runs on.
        EXPECT_FALSE(line.isEmpty());
        ChargeRevocation::Reversal r;
        r.hospNum = QStringLiteral("H-TEST");
        r.idNum = idNum;
        r.room = QStringLiteral("301");
        r.patientType = QStringLiteral("I");
        r.userID = QStringLiteral("CL001");
        r.reason = QStringLiteral("WRONG PATIENT");
        r.when = QDateTime(QDate(2026, 12, 11), QTime(10, 0));
        // Filled by position, so the values must keep the order of the fields in the charge's
        // type.
        r.charge = {line.text(QStringLiteral("RevenueID")), item, QStringLiteral("X"), line.text(QStringLiteral("Quantity")),
                    line.toMoney(QStringLiteral("Amount")).plain(), slip, QStringLiteral("20"), QString()};
        return r;
    }
};

TEST_F(ReturnThenRevocationTest, TheRevocationReversesOnlyWhatTheReturnLeft)
{
    const QString id = QStringLiteral("2026000005"), item = QStringLiteral("MED0201"), slip = QStringLiteral("CS000201");
    const Net before = net(id, item);
    ASSERT_GT(before.billCentavos, 0);
    const double issued = -before.stock; // 4 issued on the slip
    ASSERT_EQ(issued, 4);
    // The price comes from the stored bill, so the test does not depend on a fixed amount.
    const Money unit = Money::fromCentavos(before.billCentavos).dividedBy(issued);
    // 4 is the quantity issued and 1 the quantity returned; the money is for the returned
    // quantity.
    ReturnPosting::Post(conn(), returnOf(false, id, {{slip, item, "", 4, 1, unit, ""}}));
    const ChargeRevocation::Reversal r = revocationOf(id, item, slip);
    ASSERT_EQ(ChargeRevocation::Post(conn(), r), ChargeRevocation::Outcome::Revoked);
    const Net after = net(id, item);
    EXPECT_EQ(after.billCentavos, 0) << "the bill of the item after a return of 1 and the revocation";
    EXPECT_EQ(after.stock, 0) << "the stock card: 4 issued, 1 returned, 3 revoked";
    // the revocation's own lines: three units and what they cost
    const Recordset rev = conn().query(QStringLiteral("SELECT Quantity, Amount FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND ItemID = ? "
                                                      "AND Refnum = ? AND Amount < 0"),
                                       {id, item, slip});
    // One row means that the return's own credit must not match this filter; only the revocation's
    // line may.
    ASSERT_EQ(rev.recordCount(), 1);
    EXPECT_EQ(rev.toDouble(QStringLiteral("Quantity")), -3);
    // The bill less one unit, not three times the unit, so a rounded division still nets to
    // exactly zero.
    EXPECT_EQ(rev.toMoney(QStringLiteral("Amount")), -(Money::fromCentavos(before.billCentavos) - unit));
    // The same request is posted again unchanged, so the refusal has to come from the stored
    // lines.
    EXPECT_EQ(ChargeRevocation::Post(conn(), r), ChargeRevocation::Outcome::NothingLeft);
}

TEST_F(ReturnThenRevocationTest, NothingIsRevokedOnceEverythingCameBack)
{
    const QString id = QStringLiteral("2026000005"), item = QStringLiteral("MED0201"), slip = QStringLiteral("CS000201");
    const Net before = net(id, item);
    // All 4 come back, so the money is the whole bill of the item.
    ReturnPosting::Post(conn(), returnOf(false, id, {{slip, item, "", 4, 4, Money::fromCentavos(before.billCentavos), ""}}));
    const Net returned = net(id, item);
    EXPECT_EQ(returned.billCentavos, 0);
    const ChargeRevocation::Reversal r = revocationOf(id, item, slip);
    const std::optional<ChargeRevocation::Remaining> left = ChargeRevocation::RemainingOf(conn(), id, r.charge);
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->nothingLeft());
    EXPECT_EQ(left->quantity, 0);
    EXPECT_EQ(ChargeRevocation::Post(conn(), r), ChargeRevocation::Outcome::NothingLeft);
    // Read again after the refusal: a reversal written anyway would take the bill below zero and
    // the stock above it.
    const Net after = net(id, item);
    EXPECT_EQ(after.billCentavos, 0);
    EXPECT_EQ(after.stock, 0);
}

} // namespace
