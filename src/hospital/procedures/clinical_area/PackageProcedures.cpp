// Stand-in of the CLINICAL_AREA procedure that tells whether a package is already charged.
#include "hospital/procedures/clinical_area/PackageProcedures.h"
#include "hospital/StayTables.h"
#include "hospital/procedures/PackageCodes.h"
#include "platform/db/Connection.h"
#include "platform/db/MoneySum.h"
#include "platform/db/Procedures.h"

namespace {

Recordset checkPackageAlreadyCharged(Connection& c, const QString& idNum, const QString& packageCode, const QString& revenueID)
{
    // The admission and the section go in first and the codes after them, matching the order of
    // the marks in the statement. Each code adds one parameter and one mark: two codes make IN (?,
    // ?).
    QVariantList params{idNum, revenueID};
    QStringList marks;
    for (const QString& code : CodesOfPackage(c, packageCode, PackageLinks::Active)) {
        params << code;
        marks << QStringLiteral("?");
    }
    // The stay's own charge table is chosen from the admission number. With no GROUP BY the sum
    // comes back as one row even when nothing matches, so callers must look at Amount and not at
    // the number of rows.
    return c.query(QStringLiteral("SELECT %3 AS Amount FROM %1 WHERE IDNum = ? AND RevenueID = ? AND ItemID IN (%2)")
                       .arg(StayTables::Of(idNum).charges, marks.join(QStringLiteral(", ")), SumOfAmounts(QStringLiteral("Amount"))),
                   params);
}

} // namespace

const Routine<const QString&, const QString&, const QString&> ClinicalAreaDb::CLCheckPackageAlreadyCharged{&checkPackageAlreadyCharged};

CATHLAB_PROCEDURE("Clinical_Area..CLCheckPackageAlreadyCharged", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::CLCheckPackageAlreadyCharged.run(c, a.text(0), a.text(1), a.text(2));
});
