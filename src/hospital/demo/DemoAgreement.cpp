// A demo hospital made by an earlier build, brought to agree with itself: its oxygen service
// "OXYGEN PER 100 PSI" priced per 100 PSI, as its paid assessment was charged, and the counters of
// credit memo advices and credit memos past the numbers its rows already hold. A demo made now has
// all of it from its own sections; nothing is set back, and a hospital changed since is left as it is.
#include "hospital/DemoData.h"
#include "platform/db/Connection.h"

namespace {

void agreement(Connection& c, const DemoScale&)
{
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET PSIOxygenComputationType = 2 WHERE PSIOxygenComputationType = 1 "
                             "AND Company = ? AND EXISTS (SELECT 1 FROM BUILD_FILE..TBCOOTHERREVENUE WHERE OtherSectionID = 'OX' "
                             "AND OtherRevenueID = 'OX001' AND OtherRevenue = 'OXYGEN PER 100 PSI')"),
              {DemoData::hospitalName()});
    c.execute(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET CMAdvisenum = 13 WHERE COALESCE(CMAdvisenum, 0) < 13 "
                             "AND EXISTS (SELECT 1 FROM BILLING..tbCashCMAdvise WHERE CMAdviseNum = 'OR12')"));
    c.execute(QStringLiteral("UPDATE INVENTORY..tbInvSlipCounter SET LastNumber = 100501 WHERE CounterID = 'CREDITMEMO' "
                             "AND LastNumber < 100501 AND EXISTS (SELECT 1 FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = '100501')"));
}

} // namespace

CATHLAB_DEMO_SECTION(990, "an earlier demo agreeing with itself: oxygen per 100 PSI, counters past the numbers in use", agreement);
