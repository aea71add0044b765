// The demo's oxygen service "OXYGEN PER 100 PSI" (150 a unit) is charged by the demo's own setting
// as its paid cash assessment CL1998 was: 250 PSI for 375.00, not 37,500.00.
#include "support/TestDatabase.h"

#include "receivables/ReceivablePSI.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <gtest/gtest.h>

namespace {

class DemoOxygen : public DbTest {};

TEST_F(DemoOxygen, TheOxygenSettingChargesThePaidAssessmentsAmount)
{
    const Recordset line = conn().query(QStringLiteral("SELECT Quantity, Amount FROM STATION..tbCLAssessment WHERE AssessNum = 'CL1998' "
                                                       "AND ItemID = 'OX001'"));
    ASSERT_EQ(line.recordCount(), 1);
    const double price = DbValue::toDouble(conn().scalar(QStringLiteral("SELECT RateA FROM BUILD_FILE..TBCOOTHERREVENUE "
                                                                        "WHERE OtherSectionID = 'OX' AND OtherRevenueID = 'OX001'")));
    EXPECT_EQ(price, 150);
    LoadHospitalInfo();
    const PSIAmount charged = OxygenPSIAmount(Session.HospitalInfo.PSIOxygenComputationType, int(DbValue::toLong(line.value(0))), Money::fromDouble(price));
    EXPECT_EQ(charged.amount, Money::fromStored(line.value(1)));
}

} // namespace
