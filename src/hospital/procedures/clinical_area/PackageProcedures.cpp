// Stand-in of the CLINICAL_AREA procedure that tells whether a package is already charged.
#include "hospital/StayTables.h"
#include "hospital/procedures/PackageCodes.h"
#include "platform/db/Connection.h"
#include "platform/db/MoneySum.h"
#include "platform/db/Procedures.h"

namespace {

// Arguments: admission, package code, section. The net amount of the package's charges to the
// admission under that section (Amount, null when never charged); revocations post negative lines.
// A package is billed under the code it was charged by: its own code (the package picker) or an
// item actively linked to it (typed), so the lines of every such code of the same package count;
// an item of an inactive link is charged as a service (the database's rule reads it so too).
Recordset checkPackageAlreadyCharged(Connection& c, const ProcedureArgs& a)
{
    const QString idNum = a.text(0);
    QVariantList params{idNum, a.text(2)};
    QStringList marks;
    for (const QString& code : CodesOfPackage(c, a.text(1), PackageLinks::Active)) {
        params << code;
        marks << QStringLiteral("?");
    }
    return c.query(QStringLiteral("SELECT %3 AS Amount FROM %1 WHERE IDNum = ? AND RevenueID = ? AND ItemID IN (%2)")
                       .arg(StayTables::Of(idNum).charges, marks.join(QStringLiteral(", ")), SumOfAmounts(QStringLiteral("Amount"))),
                   params);
}

} // namespace

CATHLAB_PROCEDURE("Clinical_Area..CLCheckPackageAlreadyCharged", checkPackageAlreadyCharged);
