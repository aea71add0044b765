/*
 * Gathers the codes tied to a package code through two link tables, in one query, then removes
 * repeats in memory. Links are followed through the packages found, not onward from their other
 * items.
 */
#include "hospital/procedures/PackageCodes.h"

#include "platform/db/Connection.h"
#include "platform/text/Key.h"

#include <QSet>

QStringList CodesOfPackage(Connection& c, const QString& code, PackageLinks which)
{
    // A link with a null status counts as inactive.
    const QString status = which == PackageLinks::Active ? QStringLiteral(" WHERE COALESCE(Status, 'I') = 'A'") : QString();
    const QString links = QStringLiteral("SELECT PackageCode, NurseItemCode FROM STATION..tbCLPackage_CodeLink%1 UNION "
                                         "SELECT PackageCode, NurseItemCode FROM CLINICAL_AREA..tbCLOtherPackageLink%1")
                              .arg(status);
    // With links P1-A and P1-B, asking for A finds package P1, then both its links, giving A, P1
    // and B.
    const Recordset related = c.query(QStringLiteral("SELECT L.PackageCode, L.NurseItemCode FROM (%1) L WHERE L.PackageCode IN "
                                                     "(SELECT K.PackageCode FROM (%1) K WHERE K.PackageCode = ? OR K.NurseItemCode = ?)")
                                          .arg(links),
                                      {code, code});
    // each code once by the key rule, as the links' rows may spell it otherwise
    QStringList codes{code};
    // Seeded with the given code, which stays first and is returned even when no link matches.
    QSet<Key> listed{Key(code)};
    for (int r = 0; r < related.recordCount(); ++r)
        for (int f = 0; f < 2; ++f) {
            const Key linked = related.keyAt(r, f);
            if (listed.contains(linked)) continue;
            listed.insert(linked);
            codes << linked.stored();
        }
    return codes;
}
