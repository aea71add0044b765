// Stand-ins of the INVENTORY procedures the medicine and supply requests ask: the company price of
// an item at a location and the warnings an item is tagged with.
#include "hospital/procedures/inventory/RequestPricingProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

Recordset companyPrice(Connection& c, const QString& itemID, const QString& locationID)
{
    return c.query(QStringLiteral("SELECT CompanyPrice FROM INVENTORY..tbInvCompanyPrice WHERE ItemID = ? AND LocationID = ? "
                                  "AND CompanyPrice IS NOT NULL"),
                   {itemID.trimmed(), locationID.trimmed()});
}

Recordset highAlertRefrigerated(Connection& c, const QString& itemID)
{
    return c.query(QStringLiteral("SELECT HighAlert, Refrigerated FROM INVENTORY..TBINVMASTER WHERE ItemID = ?"), {itemID.trimmed()});
}

} // namespace

const Routine<const QString&, const QString&> InventoryDb::sp_Get_CompanyPrice{&companyPrice};
const Routine<const QString&> InventoryDb::CheckHAlertRefrigerated{&highAlertRefrigerated};

CATHLAB_PROCEDURE("Inventory..sp_Get_CompanyPrice", [](Connection& c, const ProcedureArgs& a) {
    return InventoryDb::sp_Get_CompanyPrice.run(c, a.text(0), a.text(1));
});
CATHLAB_PROCEDURE("Inventory..CheckHAlertRefrigerated", [](Connection& c, const ProcedureArgs& a) {
    return InventoryDb::CheckHAlertRefrigerated.run(c, a.text(0));
});
