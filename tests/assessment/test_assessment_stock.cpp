// The stock checks both assessment entries make: an item with none left, and a quantity above
// what the row's own item has at the row's own location.
#include "support/TestDatabase.h"

#include "assessment/AssessmentStock.h"
#include "charging/ChargingComponents.h"
#include "components/Drugs.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"

#include <memory>

namespace {
const QString kNotEnough = QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ");
}

class AssessmentStockTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_components = std::make_unique<ChargingComponents>(conn());
        Session.HospitalInfo.AllowZeroOnHand = true;
    }
    void TearDown() override
    {
        m_components.reset();
        DbTest::TearDown();
    }
    std::unique_ptr<ChargingComponents> m_components;
};

TEST_F(AssessmentStockTest, AQuantityIsHeldToTheRowsOwnItemAtItsOwnLocation)
{
    // 100101 has 10 on hand in the stock room "35" that department SR draws on.
    const struct {
        double quantity;
        const char *dept, *code, *location;
        bool keepsToStock;
        const char* message; // "" none
    } cases[] = {
        {10, "SR", "100101", "35", true, ""},
        {11, "SR", "100101", "35", true, "10"},
        {1, "SR", "100101", "99", true, "0"},    // not stocked where the row draws from
        {1, "SR", "NOSUCH", "35", true, "0"},
        {11, "HS", "100101", "35", true, ""},    // not a stock room's department
        {11, "SR", "100101", "35", false, ""},   // the hospital does not keep to its stock
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + std::string(" ") + c.dept + " " + std::to_string(c.quantity));
        UiScript::reset();
        Session.HospitalInfo.AllowZeroOnHand = c.keepsToStock;
        // another item looked up last must not stand in for the row's
        Session.DrugCatalog->SearchDrug(QStringLiteral("100101"), QStringLiteral("35"));
        const bool refused = RefuseQuantityAboveStock(c.quantity, QString::fromLatin1(c.dept), QString::fromLatin1(c.code),
                                                      QString::fromLatin1(c.location));
        EXPECT_EQ(refused, *c.message != '\0');
        if (refused) EXPECT_EQ(UiScript::lastText(), kNotEnough + QString::fromLatin1(c.message));
        else EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
    }
}

TEST_F(AssessmentStockTest, AnItemWithNoneLeftIsRefusedWhereTheHospitalKeepsToItsStock)
{
    DrugItem item;
    item.DrugName = QStringLiteral("GUIDE WIRE");
    for (double onHand : {0.0, -1.0, 1.0}) {
        for (bool keepsToStock : {true, false}) {
            UiScript::reset();
            Session.HospitalInfo.AllowZeroOnHand = keepsToStock;
            item.Invent.StockOnHand = onHand;
            const bool refused = RefuseItemWithoutStock(item);
            EXPECT_EQ(refused, keepsToStock && onHand <= 0) << onHand << keepsToStock;
            if (refused) EXPECT_EQ(UiScript::lastText(), "GUIDE WIRE has no stocks left. The system can't process the specified item.");
        }
    }
}
