/*
 * Reads package names, package links and service rates over the caller's connection and keeps
 * nothing between calls. Link look-ups go through firstText, which settles several matches by the
 * query's own order, while names and rates go through OneRowRead by key. The rate functions differ
 * only in the column and section they hand to rate. GetChargedPackageCode is the one that combines
 * others: it tries two link tables in turn.
 */
#include "shared/packages/PackageLookups.h"

#include "hospital/procedures/clinical_area/PackageProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/KeySql.h"
#include "platform/db/OneRowRead.h"
#include "platform/text/StoredKey.h"
#include "platform/text/Format.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

namespace {

// The first column of the first row as text; "" without a row.
QString firstText(Connection& c, const QString& sql, const QVariantList& params)
{
    const Recordset rs = c.query(sql, params);
    return rs.isEmpty() ? QString() : DbValue::text(rs.value(0));
}

// A rate column of a service, the key by the rule, as every amount is read from the database (to
// the centavo, rounded once).
Money rate(Connection& c, const QString& column, const QString& sectionID, const QString& otherRevenueID)
{
    // a price another program stored twice for the service is refused in words, never the first taken
    return Money::fromStored(OneRowRead::valueOf(c, QStringLiteral("BUILD_FILE..TBCOOTHERREVENUE"), column,
                                                 {sectionID, otherRevenueID.trimmed()}));
}

} // namespace

// The station's setting picks the table on each call. With old package charging on, sectionID
// plays no part in the key.
QString GetPackageName(Connection& c, const QString& packageID, const QString& sectionID)
{
    if (StationParameters().EnableOldPackageCharging())
        return DbValue::text(OneRowRead::valueOf(c, QStringLiteral("BUILD_FILE..tbCoAdmPackage"), QStringLiteral("Package"), {packageID.trimmed()}));
    // Key values are positional: section first, then service code, the same order rate uses for
    // this table.
    return DbValue::text(
        OneRowRead::valueOf(c, QStringLiteral("BUILD_FILE..TBCOOTHERREVENUE"), QStringLiteral("OtherRevenue"), {sectionID, packageID.trimmed()}));
}

// Inactive links count here too. With links 7 and 9 for one package, the ordering makes link 7
// answer each time.
QString GetNurseItemCode(Connection& c, const QString& packageCode)
{
    return firstText(c, QStringLiteral("SELECT NurseItemCode FROM STATION..tbCLPackage_CodeLink WHERE PackageCode = ? "
                                    "ORDER BY LinkID LIMIT 1"),
                     {packageCode});
}

// A null Status counts as inactive. With links 3 (null), 5 (A) and 8 (A), link 5 supplies the
// package.
QString GetLinkedPackageCode(Connection& c, const QString& nurseItemCode)
{
    return firstText(c, QStringLiteral("SELECT PackageCode FROM STATION..tbCLPackage_CodeLink "
                                    "WHERE NurseItemCode = ? AND COALESCE(Status,'I') = 'A' ORDER BY LinkID LIMIT 1"),
                     {nurseItemCode});
}

// Follows the status and order rule of GetLinkedPackageCode, on a separate link table.
QString GetOtherLinkedPackageCode(Connection& c, const QString& nurseItemCode)
{
    return firstText(c, QStringLiteral("SELECT PackageCode FROM Clinical_Area..tbCLOtherPackageLink "
                                    "WHERE NurseItemCode = ? AND COALESCE(Status,'I') = 'A' ORDER BY LinkID LIMIT 1"),
                     {nurseItemCode});
}

QString GetChargedPackageCode(Connection& c, const QString& nurseItemCode)
{
    const QString linked = GetLinkedPackageCode(c, nurseItemCode);
    // The second table is read only when the first gives an empty code, so an item linked in both
    // resolves to the first.
    return linked.isEmpty() ? GetOtherLinkedPackageCode(c, nurseItemCode) : linked;
}

bool IsPackageAlreadyCharged(Connection& c, const QString& packageCode, const QString& idNum, const QString& revenueID)
{
    // the procedure takes the admission first
    Recordset rs = ClinicalAreaDb::CLCheckPackageAlreadyCharged(c, idNum, packageCode, revenueID);
    // A row alone does not mean charged: its Amount must be above zero. An Amount of 1500 gives
    // true, 0 or a negative one gives false.
    return !rs.isEmpty() && Fmt::val(rs.text(QStringLiteral("Amount"))) > 0;
}

// Only the presence of a row counts, so one row is enough and its content is not read.
bool IsEquipmentPackage(Connection& c, const QString& packageCode)
{
    return !c.query(QStringLiteral("SELECT 1 AS IsEquipment FROM Clinical_Area..tbCLEquipmentPackage WHERE PackageCode = ? LIMIT 1"),
                    {packageCode})
                .isEmpty();
}

Money GetOtherRevenueRate(Connection& c, const QString& otherRevenueID)
{
    // The section comes from the station's parameters at each call, so the caller passes only the
    // service code.
    return rate(c, QStringLiteral("RateA"), StationParameters().MainRevenueID(), otherRevenueID);
}

Money GetOtherRevenueRateFor(Connection& c, const QString& otherRevenueID, const QString& sectionID)
{
    // The section is used as given; rate trims only the service code.
    return rate(c, QStringLiteral("RateA"), sectionID, otherRevenueID);
}

Money GetCathOverTimeRate(Connection& c, const QString& otherRevenueID)
{
    return rate(c, QStringLiteral("CathOverTimeRate"), StationParameters().MainRevenueID(), otherRevenueID);
}

Money GetCathOnCallRate(Connection& c, const QString& otherRevenueID)
{
    return rate(c, QStringLiteral("CathOnCallRate"), StationParameters().MainRevenueID(), otherRevenueID);
}

Money GetCathOverTimeRateFor(Connection& c, const QString& otherRevenueID, const QString& sectionID)
{
    return rate(c, QStringLiteral("CathOverTimeRate"), sectionID, otherRevenueID);
}

Money GetCathOnCallRateFor(Connection& c, const QString& otherRevenueID, const QString& sectionID)
{
    return rate(c, QStringLiteral("CathOnCallRate"), sectionID, otherRevenueID);
}
