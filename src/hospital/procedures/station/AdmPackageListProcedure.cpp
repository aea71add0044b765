// Stand-in of the STATION procedure that lists the packages the department may charge.
#include "hospital/procedures/station/AdmPackageListProcedure.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/text/Key.h"
#include "platform/text/Money.h"

#include <QHash>

namespace {

Recordset admPackages(Connection& c, const std::optional<QString>& priceClass)
{
    const bool cash = priceClass.value_or(QString()).trimmed().toUpper() == QLatin1String("O");
    const Recordset items = c.query(QStringLiteral("SELECT PackageCode, Quantity, COALESCE(CASE WHEN ? = 1 THEN PriceOut ELSE PriceIn END, 0) "
                                                   "AS Price FROM CLINICAL_AREA..tbCLPackageItems WHERE COALESCE(Status, 'A') = 'A'"),
                                    {cash ? 1 : 0});
    // by the package's key: another program may spell an item row's package code otherwise
    QHash<Key, Money> gross;
    for (int r = 0; r < items.recordCount(); ++r)
        gross[items.keyAt(r, 0)] +=
            Money::fromStored(items.valueAt(r, 2)).times(DbValue::toDouble(items.valueAt(r, 1)));
    Recordset packages = c.query(QStringLiteral("SELECT PackageID, COALESCE(Package, '') AS Package FROM BUILD_FILE..tbCoAdmPackage "
                                                "WHERE CLActive = 'Y' ORDER BY PackageID"));
    Recordset out({QStringLiteral("PackageID"), QStringLiteral("Package"), QStringLiteral("Gross")}, {});
    for (int r = 0; r < packages.recordCount(); ++r) {
        const QVariant code = packages.valueAt(r, 0);
        out.addRow({code, packages.valueAt(r, 1), gross.value(packages.keyAt(r, 0)).toStored()});
    }
    return out;
}

} // namespace

const Routine<const std::optional<QString>&> StationDb::sp_Get_AdmPackages{&admPackages};
// By name a listing mode comes before the price class (the callers send 12); every mode lists the
// same packages.
CATHLAB_PROCEDURE("STATION..sp_Get_AdmPackages", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Get_AdmPackages.run(c, a.count() > 1 ? std::optional<QString>(DbValue::text(a.at(1))) : std::nullopt);
});
