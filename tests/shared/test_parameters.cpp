// The station parameters: every setting by its row in STATION..tbNurseSetup.
#include "support/TestDatabase.h"

#include "components/login/clsCurrentuser.h"
#include "platform/db/DbError.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"

#include <functional>

namespace {
// One setup row to insert. The short form {field, value} takes the default status, so a test names
// a status just to put a row out of force.
struct Row {
    QString field;
    QVariant value;
    // "1" is the status under which a row counts. The exact-name test gives "0" and a null string
    // here, and the load passes both rows over.
    QString status = QStringLiteral("1");
};

class ParametersTest : public DbTest {
protected:
    // The setup table holds exactly these rows, in this order.
    void setRows(const QList<Row>& rows)
    {
        // The test database comes with setup rows of its own (the failed-read test needs one of
        // them), so the table is emptied first. Otherwise a setting the test did not name could
        // still be read.
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
        for (const Row& r : rows)
            conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, ?)"),
                           {r.field, r.value, r.status});
    }
    // The object is shared, not made for each call: what one load leaves in it is still there
    // before the next. The first call creates it, which the test of the unloaded state depends on.
    clsParameters& p() { return StationParameters(); }
};

using FlagGetter = std::function<bool(const clsParameters&)>;
using TextGetter = std::function<QString(const clsParameters&)>;

// Pairs a row name with the getter that must answer for it. The two names may differ:
// CLRegularDrugsPostCharge is read through CheckS2LicenseForRegulatedDrugs. A new flag has to be
// added here, or neither the test of the unloaded state nor the one of single rows looks at it.
const QList<QPair<QString, FlagGetter>>& flags()
{
    // The entries are pointers to member functions; std::function calls them on the object it is
    // given. Since the signature takes a const clsParameters, a getter must be const to fit.
    static const QList<QPair<QString, FlagGetter>> list = {
        {"NurseUseBFileFixRate", &clsParameters::UseBFileFixRate},
        {"CLAllowInternationalRate", &clsParameters::AllowInternationalRate},
        {"CLRequireCF4Discharge", &clsParameters::RequireCF4Discharge},
        {"CLShowCF4", &clsParameters::ShowCF4},
        {"NoPNFByPass", &clsParameters::NoPNFByPass},
        {"CheckPNF", &clsParameters::CheckPNF},
        {"CLCheckRevokePackageRight", &clsParameters::CheckRevokePackageRight},
        {"CLShowSelectCensusFormat", &clsParameters::ShowSelectCensusFormat},
        {"EnableWCResult", &clsParameters::EnableWCResult},
        {"CLDontAllowINCPackage", &clsParameters::DontAllowINCPackage},
        {"UseNewCLMarkUp", &clsParameters::UseNewCLMarkUp},
        {"ClinAssessRequireDx", &clsParameters::ClinAssessRequireDx},
        {"NoDirectReturnSupplies", &clsParameters::NoDirectReturnSupplies},
        {"CLAllowPostReturn", &clsParameters::AllowPostReturnInCL},
        {"HidePackageItemPrice", &clsParameters::HidePackageItemPrice},
        {"OnlyShowPackageCSlip", &clsParameters::OnlyShowPackageCSlip},
        {"DontMixPackages", &clsParameters::DontMixPackages},
        {"NoPackageRevoke", &clsParameters::NoPackageRevoke},
        {"NoPackageItemExclude", &clsParameters::NoPackageItemExclude},
        {"CLEnableOldPackageCharging", &clsParameters::EnableOldPackageCharging},
        {"CLAllowRequestPersonalPx", &clsParameters::CLAllowRequestPersonalPx},
        {"CLEditAmtMainRev", &clsParameters::EditAmtMainRev},
        {"EnableCLSched", &clsParameters::EnableCLSched},
        {"CLDontSaveResultToGenericTB", &clsParameters::DontSaveResultToGenericTB},
        {"CLRegularDrugsPostCharge", &clsParameters::CheckS2LicenseForRegulatedDrugs},
        {"CLByPassPersonalPostCharge", &clsParameters::ByPassPersonalPostCharge},
        {"EnableCathLabRegistration", &clsParameters::EnableCathLabRegistration},
        {"CLShowDosagePostMedicines", &clsParameters::ShowDosagePostMedicines},
        {"NurseClinicalAssessmentGetPF", &clsParameters::NurseClinicalAssessmentGetPF},
    };
    return list;
}

// Text keeps the value as stored, and an empty later row overwrites it. Trimmed drops the blanks
// at both ends. WhenNotEmpty also keeps the value as stored, but an empty row leaves the earlier
// value standing.
enum class TextKind { Text, Trimmed, WhenNotEmpty };
struct TextSetting {
    QString field;
    TextGetter get;
    TextKind kind;
};

const QList<TextSetting>& texts()
{
    // CathLabMainRevenueID is the odd one: it is plain Text, yet a load that finds no row for it
    // gives "CL" instead of an empty string.
    static const QList<TextSetting> list = {
        {"CSlipFormat", &clsParameters::NewCSlipFormat, TextKind::WhenNotEmpty},
        {"CF4RequireStart", &clsParameters::RequireCF4Start, TextKind::WhenNotEmpty},
        {"RegulatedDrugsClassID", &clsParameters::RegulatedDrugsClassID, TextKind::Trimmed},
        {"CLPackageAdjustmentRev", &clsParameters::CLPackageAdjustmentRev, TextKind::Trimmed},
        {"CLEquipmentRev", &clsParameters::CLEquipmentRev, TextKind::Trimmed},
        {"CLConsignedMedicinesRev", &clsParameters::CLConsignedMedicinesRev, TextKind::Trimmed},
        {"CLConsignedSuppliesRev", &clsParameters::CLConsignedSuppliesRev, TextKind::Trimmed},
        {"CLNHIMedicinesRev", &clsParameters::CLNHIMedicinesRev, TextKind::Trimmed},
        {"CLNHISuppliesRev", &clsParameters::CLNHISuppliesRev, TextKind::Trimmed},
        {"CLHospitalMedsRev", &clsParameters::CLHospitalMedsRev, TextKind::Trimmed},
        {"CLHospitalSuppliesRev", &clsParameters::CLHospitalSuppliesRev, TextKind::Trimmed},
        {"CLCustomHospitalName", &clsParameters::CustomHospitalName, TextKind::Text},
        {"CLCustomHospitalAddress", &clsParameters::CustomHospitalAddress, TextKind::Text},
        {"CathLabMainRevenueID", &clsParameters::MainRevenueID, TextKind::Text},
        {"CLConsignedPackagesRevenueID", &clsParameters::ConsignedPackagesRevenueID, TextKind::Trimmed},
    };
    return list;
}

TEST_F(ParametersTest, BeforeTheFirstLoadEverythingIsFalseOrEmpty)
{
    // Must come before the first p(), because that call creates the object; the last line then
    // sees it created. The main revenue code is empty here too, as "CL" comes with a load and not
    // with the object.
    EXPECT_FALSE(StationParametersCreated());
    for (const auto& [field, get] : flags()) EXPECT_FALSE(get(p())) << field.toStdString();
    for (const TextSetting& t : texts()) EXPECT_TRUE(t.get(p()).isEmpty()) << t.field.toStdString();
    EXPECT_TRUE(StationParametersCreated());
}

TEST_F(ParametersTest, EachFlagIsSetByItsOwnRowOnly)
{
    bool wcSeen = false; // EnableWCResult, once read, stays set for the run
    // One load per flag, with that flag's row alone in the table, and after it a look at the whole
    // list. A getter wired to another setting's row fails twice: in its own pass and in the
    // other's.
    for (const auto& [field, get] : flags()) {
        setRows({{field, QStringLiteral("1")}});
        p().LoadParameters();
        // EnableWCResult is ninth in the list. In passes one to eight it is expected false, in the
        // ninth its own row sets it, and from the tenth on it is expected true although its row is
        // gone.
        wcSeen = wcSeen || field == QLatin1String("EnableWCResult");
        for (const auto& [other, otherGet] : flags())
            EXPECT_EQ(otherGet(p()), other == field || (other == QLatin1String("EnableWCResult") && wcSeen))
                << "row " << field.toStdString() << ", flag " << other.toStdString();
    }
}

TEST_F(ParametersTest, EachTextTakesItsValueByItsKind)
{
    for (const TextSetting& t : texts()) {
        // The blank inside the value tells trimming from removing blanks altogether: a Trimmed
        // setting gives "AB 1", the others give back all eight characters.
        setRows({{t.field, QStringLiteral("  AB 1  ")}});
        p().LoadParameters();
        const QString expected = t.kind == TextKind::Trimmed ? QStringLiteral("AB 1") : QStringLiteral("  AB 1  ");
        EXPECT_EQ(t.get(p()), expected) << t.field.toStdString();
        // The other texts must not pick up this row. They are empty after the load, except the
        // main revenue code, which falls back to "CL" while its own row is missing.
        for (const TextSetting& other : texts())
            if (other.field != t.field)
                EXPECT_EQ(other.get(p()), other.field == QLatin1String("CathLabMainRevenueID") ? QStringLiteral("CL") : QString())
                    << "row " << t.field.toStdString() << ", text " << other.field.toStdString();
    }
}

TEST_F(ParametersTest, OnlyTheExactTextOneSetsAFlag)
{
    // A comparison that trimmed would accept " 1" and "1 ", and one that converted to a number
    // would also accept "01". The flag stays false for them, so the text is compared as it stands.
    for (const char* value : {"True", "Y", " 1", "1 ", "01", "-1", "yes", ""}) {
        setRows({{QStringLiteral("CLShowCF4"), QString::fromLatin1(value)}});
        p().LoadParameters();
        EXPECT_FALSE(p().ShowCF4()) << '"' << value << '"';
    }
    // The counterpart to the loop: without it the test would also pass if the row were not read at
    // all.
    setRows({{QStringLiteral("CLShowCF4"), QStringLiteral("1")}});
    p().LoadParameters();
    EXPECT_TRUE(p().ShowCF4());
}

TEST_F(ParametersTest, NamesMatchExactlyAndOnlyRowsInForceAreRead)
{
    // In order: a name in other letter case, a name with a leading blank, status "0", a null
    // status, and a name no getter knows. The last one must be passed over without an error.
    setRows({{QStringLiteral("clshowcf4"), QStringLiteral("1")},
             {QStringLiteral(" CLShowCF4"), QStringLiteral("1")},
             {QStringLiteral("EnableCLSched"), QStringLiteral("1"), QStringLiteral("0")},
             {QStringLiteral("CLEquipmentRev"), QStringLiteral("EQ"), QString()},
             {QStringLiteral("NoSuchSetting"), QStringLiteral("1")}});
    p().LoadParameters();
    EXPECT_FALSE(p().ShowCF4());
    EXPECT_FALSE(p().EnableCLSched());
    EXPECT_TRUE(p().CLEquipmentRev().isEmpty());
}

TEST_F(ParametersTest, TheMainRevenueCodeDefaultsToCLAndIsTakenUnchanged)
{
    struct Case { QList<Row> rows; QString expected; };
    // The default "CL" belongs to a missing row only. A row that is there with an empty or null
    // value gives an empty code, and " XR " keeps its blanks.
    const Case cases[] = {
        {{}, QStringLiteral("CL")},
        {{{QStringLiteral("CathLabMainRevenueID"), QStringLiteral("HS")}}, QStringLiteral("HS")},
        {{{QStringLiteral("CathLabMainRevenueID"), QString()}}, QString()},
        {{{QStringLiteral("CathLabMainRevenueID"), QVariant(QMetaType(QMetaType::QString))}}, QString()},
        {{{QStringLiteral("CathLabMainRevenueID"), QStringLiteral(" XR ")}}, QStringLiteral(" XR ")},
    };
    for (const Case& c : cases) {
        setRows(c.rows);
        p().LoadParameters();
        EXPECT_EQ(p().MainRevenueID(), c.expected);
    }
}

TEST_F(ParametersTest, SeveralRowsOfOneSetting)
{
    // The order within each pair matters, as setRows inserts the rows as listed. The second row is
    // the one that could undo the first: an empty text, another value, or a "0" after a "1".
    setRows({{QStringLiteral("CSlipFormat"), QStringLiteral("CLChargeSlip")},
             {QStringLiteral("CSlipFormat"), QString()},
             {QStringLiteral("CLEquipmentRev"), QStringLiteral("EQ")},
             {QStringLiteral("CLEquipmentRev"), QStringLiteral(" EX ")},
             {QStringLiteral("CLCustomHospitalName"), QStringLiteral("FIRST")},
             {QStringLiteral("CLCustomHospitalName"), QString()},
             {QStringLiteral("CheckPNF"), QStringLiteral("1")},
             {QStringLiteral("CheckPNF"), QStringLiteral("0")}});
    p().LoadParameters();
    EXPECT_EQ(p().NewCSlipFormat(), QStringLiteral("CLChargeSlip")); // the last one that was not empty
    EXPECT_EQ(p().CLEquipmentRev(), QStringLiteral("EX"));           // the last one
    EXPECT_TRUE(p().CustomHospitalName().isEmpty());                  // the last one, empty too
    EXPECT_TRUE(p().CheckPNF());                                      // any "1"
}

TEST_F(ParametersTest, AReloadResetsAllButEnableWCResultAndAllowEditAmountFollowsTheRows)
{
    setRows({{QStringLiteral("EnableWCResult"), QStringLiteral("1")},
             {QStringLiteral("CathlabAllowEditAmount"), QStringLiteral("1")},
             {QStringLiteral("EnableCLSched"), QStringLiteral("1")},
             {QStringLiteral("CLEquipmentRev"), QStringLiteral("EQ")},
             {QStringLiteral("CathLabMainRevenueID"), QStringLiteral("HS")}});
    // Cleared by hand first, so that the true expected below can come from nothing but the load.
    Session.AllowEditAmount = false;
    p().LoadParameters();
    EXPECT_TRUE(p().EnableWCResult());
    EXPECT_TRUE(Session.AllowEditAmount);
    EXPECT_TRUE(p().EnableCLSched());

    // Only one row is left, so whatever the first load set through the other four now depends on
    // the reset at the start of a load.
    setRows({{QStringLiteral("CathlabAllowEditAmount"), QStringLiteral("0")}});
    p().LoadParameters();
    EXPECT_TRUE(p().EnableWCResult()); // never reset
    EXPECT_FALSE(Session.AllowEditAmount);     // follows the setting as last read
    EXPECT_FALSE(p().EnableCLSched());
    EXPECT_TRUE(p().CLEquipmentRev().isEmpty());
    EXPECT_EQ(p().MainRevenueID(), QStringLiteral("CL"));

    // allowed again, then the row is gone
    setRows({{QStringLiteral("CathlabAllowEditAmount"), QStringLiteral("1")}});
    p().LoadParameters();
    EXPECT_TRUE(Session.AllowEditAmount);
    // Here the setting has no row at all, where before it had a "0". The right must still be
    // withdrawn, so the load clears it by itself and does not wait for a row to do so.
    setRows({{QStringLiteral("EnableCLSched"), QStringLiteral("1")}});
    p().LoadParameters();
    EXPECT_FALSE(Session.AllowEditAmount);
}

TEST_F(ParametersTest, AFailedReadLeavesTheResetValuesAndReachesTheCaller)
{
    // Loads the rows the test database comes with. The flag must be true at this point, or finding
    // it false after the failed read would prove nothing.
    p().LoadParameters();
    ASSERT_TRUE(p().EnableCathLabRegistration());
    // Without a current user the read throws DbError. The pointer is kept to be put back, because
    // the session is shared with the fixture and the other tests.
    clsCurrentuser* user = Session.CurrentUser;
    Session.CurrentUser = nullptr;
    EXPECT_THROW(p().LoadParameters(), DbError);
    // Put back before the checks. EXPECT_THROW does not end the test when it fails, so this line
    // is reached either way.
    Session.CurrentUser = user;
    // The old value must be gone: the reset comes before the read, so a failure leaves the
    // defaults and not the settings of the previous load.
    EXPECT_FALSE(p().EnableCathLabRegistration());
    EXPECT_TRUE(p().CLEquipmentRev().isEmpty());
    EXPECT_EQ(p().MainRevenueID(), QStringLiteral("CL"));
    EXPECT_FALSE(Session.AllowEditAmount); // a failed read allows nothing
}

} // namespace
