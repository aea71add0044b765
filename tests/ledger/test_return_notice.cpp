// A return posted in the returns window reaches every open view of its admission after its commit:
// Charging Entry's list of charges entered reloads with the return's line, and an open list of
// posted medicines lists the returned line; views of another admission stay as they are.
#include "returns/ReturnsFixture.h"

#include "charging/ChargePostedList.h"
#include "charging/frmCharge.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListGrid.h"
#include "returns/frmListPosted.h"
#include "shared/patient/PatientContext.h"

namespace {

class ReturnNoticeTest : public ReturnsTest {
protected:
    void TearDown() override
    {
        delete frmCharge::existing();
        ReturnsTest::TearDown();
    }
    static QStringList column(const FlexGrid& g, int col)
    {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r) out << g.TextMatrix(r, col).trimmed();
        return out;
    }
};

TEST_F(ReturnNoticeTest, AReturnShowsInTheOpenViewsOfItsAdmissionOnly)
{
    const QString id = QStringLiteral("2026000005"), item = QStringLiteral("MED0201"), slip = QStringLiteral("CS000201");
    frmCharge* charging = frmCharge::instance();
    // the admission handed over as the workspace hands it
    charging->setPatient(PatientContextData::Load(conn(), QString(), id, QString()));
    charging->Get_Charges();
    const int linesBefore = charging->MSHFlexList->Rows();
    charging->MSHFlexList->setTextMatrix(0, PostedChargeRow::Dept, QStringLiteral("STALE")); // a reload writes the header again

    frmListPosted own, other;
    own.setIDNum(id);
    other.setIDNum(QStringLiteral("2026000002"));
    own.show();
    other.show();
    const int ownBefore = own.flexMSHList->Rows(), otherBefore = other.flexMSHList->Rows();

    ReturnPosting::Post(conn(), returnOf(false, id, {{slip, item, "", 4, 1, Money::fromCentavos(41075), ""}}));

    EXPECT_NE(charging->MSHFlexList->TextMatrix(0, PostedChargeRow::Dept), QStringLiteral("STALE")) << "Charging Entry's list reloaded";
    // the return's own line, under the slip it came back from
    EXPECT_EQ(charging->MSHFlexList->Rows(), linesBefore + 1);
    QStringList credits;
    for (int r = 1; r < charging->MSHFlexList->Rows(); ++r)
        if (charging->MSHFlexList->TextMatrix(r, PostedChargeRow::Dept) == QLatin1String("PC"))
            credits << QStringList{charging->MSHFlexList->TextMatrix(r, PostedChargeRow::ItemCode), charging->MSHFlexList->TextMatrix(r, PostedChargeRow::Qty),
                                   charging->MSHFlexList->TextMatrix(r, PostedChargeRow::ChargeSlip)}
                           .join(QLatin1Char(' '));
    EXPECT_EQ(credits, QStringList{item + QStringLiteral(" -1 ") + slip});
    EXPECT_EQ(own.flexMSHList->Rows(), ownBefore + 1) << "the returned line in the open list of posted medicines";
    EXPECT_EQ(other.flexMSHList->Rows(), otherBefore) << "another admission's list";
}

} // namespace
