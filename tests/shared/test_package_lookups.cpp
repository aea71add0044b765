// Package look-ups and the rates of the department's services.
#include "support/LookupFixture.h"

#include "platform/db/DbError.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/packages/PackageLookups.h"

// Runs the package and rate look-ups against the fixture's database and compares each answer with
// a fixed one, mostly through tables of arguments and expected results walked by a loop. Some
// answers depend on station parameters, so a test may rewrite a parameter halfway through; the
// checks before and after that step hold only in that order. The last two tests lose the
// connection first and expect each look-up to throw. Several tests end by checking that no message
// box was shown.
class PackageLookups : public LookupTest {
protected:
    void setParameter(const QString& field, const QString& value)
    {
        // Deleting first leaves one row for the field whether or not the database already held
        // one, so no older value can compete with the new one.
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {field});
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"), {field, value});
        // The row is written straight to the table, so the shared parameters have to be loaded
        // again, and only after both statements have run.
        StationParameters().LoadParameters();
    }
};

TEST_F(PackageLookups, PackageNameFromTheSectionOrFromAdmissionPackages)
{
    struct Case { const char* package; const char* section; const char* expected; };
    // The section is part of the key: CL101 has one name under CL and another under HS, and none
    // when the section is empty. PKG-RHC finds nothing in this mode.
    const Case current[] = {{"CL101", "CL", "LEFT HEART CATHETERIZATION"}, {"CL101", "HS", "HOLTER MONITORING"},
                            {"PKG-RHC", "CL", ""}, {"CL101", "", ""}};
    for (const Case& c : current)
        EXPECT_EQ(GetPackageName(conn(), QString::fromLatin1(c.package), QString::fromLatin1(c.section)), QString::fromLatin1(c.expected))
            << c.package << "/" << c.section;
    // From here the same function answers by package code from the other source. PKG-RHC, empty
    // above, now has a name even under section ZZ, and CL101 has none. The first loop must
    // therefore run before this line.
    setParameter(QStringLiteral("CLEnableOldPackageCharging"), QStringLiteral("1"));
    const Case old[] = {{"PKG-RHC", "ZZ", "RIGHT HEART CATHETERIZATION PACKAGE"}, {"PKG-PTCA", "CL", "PTCA PACKAGE (TWO STENTS)"},
                        {"CL101", "CL", ""}};
    for (const Case& c : old)
        EXPECT_EQ(GetPackageName(conn(), QString::fromLatin1(c.package), QString::fromLatin1(c.section)), QString::fromLatin1(c.expected))
            << c.package << "/" << c.section;
}

TEST_F(PackageLookups, LinksBetweenPackagesAndNurseItems)
{
    // Both look-ups share one signature, so a function pointer lets a single table cover the two
    // directions of the link.
    struct Case { QString (*fn)(Connection&, const QString&); const char* arg; const char* expected; };
    // The two directions are not mirror images. PKG-PPI leads to CL104 because status is ignored
    // on that side, yet CL104 leads to no package, and it is CL103 that leads back to PKG-PPI. The
    // argument with a leading space and small letters must still match.
    const Case cases[] = {
        {GetNurseItemCode, "PKG-RHC", "CL101"},
        {GetNurseItemCode, "PKG-PPI", "CL104"},    // the first link, whatever its status
        {GetNurseItemCode, "PKG-IABP", "CL106"},   // inactive
        {GetNurseItemCode, " pkg-rhc", "CL101"},
        {GetNurseItemCode, "NOSUCH", ""},
        {GetLinkedPackageCode, "CL101", "PKG-RHC"},
        {GetLinkedPackageCode, "CL103", "PKG-PPI"},
        {GetLinkedPackageCode, "CL104", ""},       // null status counts as inactive
        {GetLinkedPackageCode, "CL106", ""},       // inactive
        {GetLinkedPackageCode, "CL105", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fn(conn(), QString::fromLatin1(c.arg)), QString::fromLatin1(c.expected)) << c.arg;
    EXPECT_EQ(GetOtherLinkedPackageCode(conn(), QStringLiteral("CL102")), QStringLiteral("CPKG-STENT"));
    // CL103 does have a package through GetLinkedPackageCode, so the empty result shows that the
    // two look-ups answer separately.
    EXPECT_EQ(GetOtherLinkedPackageCode(conn(), QStringLiteral("CL103")), QString());
    EXPECT_TRUE(IsEquipmentPackage(conn(), QStringLiteral("PKG-IABP")));
    EXPECT_FALSE(IsEquipmentPackage(conn(), QStringLiteral("PKG-RHC")));
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(PackageLookups, PackageAlreadyChargedWhenItsAmountIsAboveZero)
{
    // One patient gets three packages at 0.01, 0 and null, to pin the limit just above zero. The
    // other is charged only for the service CL104, with no package row at all.
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, RefNum, Amount) VALUES "
                                  "('2026000008', 'CL', 'D', 'PKG-PPI', 1, 'CS000110', 0.01), "
                                  "('2026000008', 'CL', 'D', 'PKG-RHC', 1, 'CS000111', 0), "
                                  "('2026000008', 'CL', 'D', 'PKG-PTCA', 1, 'CS000112', NULL), "
                                  "('2026000009', 'CL', 'D', 'CL104', 1, 'CS000113', 25000)"));
    struct Case { const char* package; const char* idNum; const char* revenue; bool charged; };
    // In the last row PKG-PPI stays uncharged although GetNurseItemCode leads from it to CL104,
    // which this patient was charged 25000 for: the service's charge does not count for the
    // package.
    const Case cases[] = {
        {"PKG-RHC", "2026000003", "CL", true},
        {"PKG-PTCA", "2026000005", "CL", false},  // charged, then revoked
        {"PKG-RHC", "500003B", "CL", true},       // out-patient
        {"PKG-RHC", "2026000003", "HS", false},   // no charge under that section
        {"PKG-PPI", "2026000008", "CL", true},    // 0.01
        {"PKG-RHC", "2026000008", "CL", false},   // 0
        {"PKG-PTCA", "2026000008", "CL", false},  // null amount
        {"CL103", "2026000009", "CL", false},     // CL104's link to the package has no status: charged as a service
        {"PKG-PPI", "2026000009", "CL", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPackageAlreadyCharged(conn(), QString::fromLatin1(c.package), QString::fromLatin1(c.idNum), QString::fromLatin1(c.revenue)),
                  c.charged) << c.package << " " << c.idNum << " " << c.revenue;
}

TEST_F(PackageLookups, RatesOfTheDepartmentsServices)
{
    struct Case { Money value; double expected; const char* what; };
    // The look-ups run while this table is being built, before the loop, so all of them use the
    // section in force at this point. CL101 exists in both sections: its overtime rate is 50400
    // for the department's own and 5760 for HS.
    const Case cases[] = {
        {GetOtherRevenueRate(conn(), QStringLiteral("CL101")), 42000, "regular"},
        {GetCathOverTimeRate(conn(), QStringLiteral("CL101")), 50400, "overtime"},
        {GetCathOnCallRate(conn(), QStringLiteral("CL101")), 54600, "on call"},
        {GetCathOnCallRate(conn(), QStringLiteral("CL104")), 0, "null on-call rate"},
        {GetCathOverTimeRate(conn(), QStringLiteral("CL105")), 0, "null overtime rate"},
        {GetOtherRevenueRate(conn(), QStringLiteral("CL106")), 12500.5, "decimals"},
        {GetCathOnCallRate(conn(), QStringLiteral("CL106")), 16250.25, "decimals"},
        {GetOtherRevenueRate(conn(), QStringLiteral("HS001")), 0, "another section's service"},
        {GetOtherRevenueRate(conn(), QStringLiteral("NOSUCH")), 0, "no service"},
        {GetCathOverTimeRateFor(conn(), QStringLiteral("HS001"), QStringLiteral("HS")), 540, "for HS"},
        {GetCathOnCallRateFor(conn(), QStringLiteral("HS002"), QStringLiteral("HS")), 4550, "for HS"},
        {GetCathOverTimeRateFor(conn(), QStringLiteral("CL101"), QStringLiteral("HS")), 5760, "same code, other section"},
        {GetCathOnCallRateFor(conn(), QStringLiteral("HS001"), QStringLiteral("CL")), 0, "not a service of CL"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, Money::fromDouble(c.expected)) << c.what;

    // the department's own section follows the station parameter
    setParameter(QStringLiteral("CathLabMainRevenueID"), QStringLiteral("HS"));
    // 480000 centavos is 4800.00, where the same call gave 42000 before the parameter changed.
    EXPECT_EQ(GetOtherRevenueRate(conn(), QStringLiteral("CL101")), Money::fromCentavos(480000));
    EXPECT_EQ(GetCathOverTimeRate(conn(), QStringLiteral("HS002")), Money::fromCentavos(420000));
    // CL102 brings no on-call rate under HS, and the result is a zero amount, not an error.
    EXPECT_TRUE(GetCathOnCallRate(conn(), QStringLiteral("CL102")).isZero());
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

// A failed look-up is never an answer: the error reaches the window, which shows the notice; no
// message box opens down here.
TEST_F(PackageLookups, FailuresReachTheCallerWithoutANotice)
{
    loseConnection();
    // Wrapping each call in a lambda delays it until the loop, where EXPECT_THROW can catch its
    // error; called here directly, the first throw would end the test.
    const QList<std::function<void()>> lookUps = {
        [this] { GetPackageName(conn(), QStringLiteral("CL101"), QStringLiteral("CL")); },
        [this] { GetNurseItemCode(conn(), QStringLiteral("PKG-RHC")); },
        [this] { GetLinkedPackageCode(conn(), QStringLiteral("CL101")); },
        [this] { GetOtherLinkedPackageCode(conn(), QStringLiteral("CL102")); },
        [this] { GetChargedPackageCode(conn(), QStringLiteral("CL101")); },
        [this] { IsEquipmentPackage(conn(), QStringLiteral("PKG-IABP")); },
        [this] { GetOtherRevenueRate(conn(), QStringLiteral("CL101")); },
        [this] { GetCathOverTimeRate(conn(), QStringLiteral("CL101")); },
        [this] { GetCathOnCallRate(conn(), QStringLiteral("CL101")); },
        [this] { GetCathOverTimeRateFor(conn(), QStringLiteral("HS001"), QStringLiteral("HS")); },
        [this] { GetCathOnCallRateFor(conn(), QStringLiteral("HS001"), QStringLiteral("HS")); },
    };
    // The printed index counts from zero in the list's order, so a failure marked 4 is
    // GetChargedPackageCode.
    for (int i = 0; i < lookUps.size(); ++i) EXPECT_THROW(lookUps[i](), DbError) << i;
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

// A package that could not be checked is never charged again as if it were new.
TEST_F(PackageLookups, AlreadyChargedCheckLeavesFailuresToTheCaller)
{
    loseConnection();
    // With the connection up these arguments give true. A bool has no value for "unknown", so a
    // false returned here would read as not yet charged.
    EXPECT_THROW(IsPackageAlreadyCharged(conn(), QStringLiteral("PKG-RHC"), QStringLiteral("2026000003"), QStringLiteral("CL")), DbError);
    EXPECT_TRUE(UiScript::shown().isEmpty());
}
