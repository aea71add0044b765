#include "hospital/procedures/PackageCodes.h"

#include "platform/db/Connection.h"

QStringList CodesOfPackage(Connection& c, const QString& code)
{
    const QString links = QStringLiteral("SELECT PackageCode, NurseItemCode FROM STATION..tbCLPackage_CodeLink UNION "
                                         "SELECT PackageCode, NurseItemCode FROM CLINICAL_AREA..tbCLOtherPackageLink");
    const Recordset related = c.query(QStringLiteral("SELECT L.PackageCode, L.NurseItemCode FROM (%1) L WHERE L.PackageCode IN "
                                                     "(SELECT K.PackageCode FROM (%1) K WHERE K.PackageCode = ? OR K.NurseItemCode = ?)")
                                          .arg(links),
                                      {code, code});
    QStringList codes{code};
    for (int r = 0; r < related.recordCount(); ++r)
        for (int f = 0; f < 2; ++f) {
            const QString linked = DbValue::text(related.valueAt(r, f));
            if (!codes.contains(linked)) codes << linked;
        }
    return codes;
}
