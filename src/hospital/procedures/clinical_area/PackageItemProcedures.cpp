// Stand-in of the CLINICAL_AREA procedure that lists the items of a package.
#include "hospital/procedures/clinical_area/PackageItemProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

Recordset packageItems(Connection& c, const QString& packageCode, const QString& priceClass)
{
    const bool cash = priceClass.trimmed().toUpper() == QLatin1String("O");
    return c.query(QStringLiteral("SELECT LineNo AS LineMarker, ItemID, RevenueID, COALESCE(Description, '') AS Description, "
                                  "Quantity, COALESCE(CASE WHEN ? = 1 THEN PriceOut ELSE PriceIn END, 0) AS Price, "
                                  "COALESCE(LocationID, '') AS LocationID, '1' AS Included, '' AS SpecimenID, '' AS LabSectionID, "
                                  "COALESCE(DosageID, '') AS DosageID "
                                  "FROM CLINICAL_AREA..tbCLPackageItems "
                                  "WHERE PackageCode = ? AND COALESCE(Status, 'A') = 'A' ORDER BY LineNo, LineID"),
                   {cash ? 1 : 0, packageCode.trimmed()});
}

} // namespace

const Routine<const QString&, const QString&> ClinicalAreaDb::CLGet_ADMPackage_Items{&packageItems};
// By name a listing mode comes between the package and the price class (the callers send 12); every
// mode lists the same items.
CATHLAB_PROCEDURE("CLINICAL_AREA..CLGet_ADMPackage_Items", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::CLGet_ADMPackage_Items.run(c, a.text(0), a.text(2));
});
