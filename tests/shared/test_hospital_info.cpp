// LoadHospitalInfo: which shared variables each read refreshes, resets or leaves alone.
#include "support/TestDatabase.h"

#include "components/login/clsCurrentuser.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

namespace {
// Puts rows in the database or values in Session, calls LoadHospitalInfo, and checks what became
// of each Session member: read, reset or kept. Session lives on between two loads of the same
// test, and that is how a kept value is told from a freshly read one. The hospital row and the
// nursing settings supply the flags, and the custom entries in tbNurseSetup can override the name
// and address. The loader also reloads the station parameters, so two tests check those as well.
class HospitalInfoTest : public DbTest {
protected:
    // Deletes before inserting so that repeated calls for one field, as in a loop over cases,
    // leave a single row. A null variant is stored as NULL.
    void setCustom(const QString& field, const QVariant& value)
    {
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {field});
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"), {field, value});
    }
    // Leaves tbNurseSetup alone, so a custom name still applies after the hospital row is gone.
    void emptyTables()
    {
        conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..TBHOSPITALINFO"));
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNursing_Settings"));
    }
};

// The pointer leads into Session itself, so the same entry can plant a value before a load and
// read the result after it. With reset true, a load that finds no value leaves the flag false;
// otherwise the earlier value stays.
struct FlagCase {
    const char* name;
    bool* flag;
    bool reset;
};

// Every flag of both tables, with whether a read resets it first.
QList<FlagCase> allFlags()
{
    // These have to be references: the list stores addresses of members, and those of a local copy
    // would dangle after the return. A flag added to either struct is covered by the loops only
    // once it has a row here.
    HospitalInfoFlags& h = Session.HospitalInfo;
    NursingSettingsFlags& n = Session.NursingSettings;
    return {
        {"Bygeneric", &h.Bygeneric, false},
        {"IsNursePrint", &h.IsNursePrint, true},
        {"IsLBDirectCharging", &h.IsLBDirectCharging, false},
        {"IsXRDirectCharging", &h.IsXRDirectCharging, false},
        {"IsUSDirectCharging", &h.IsUSDirectCharging, false},
        {"IsCTDirectCharging", &h.IsCTDirectCharging, false},
        {"IsHSDirectCharging", &h.IsHSDirectCharging, false},
        {"IsShowAmount", &h.IsShowAmount, true},
        {"IsPrintChargeSlip", &h.IsPrintChargeSlip, false},
        {"IsAllowSupervisorCodeForCancellationOfCharges", &h.IsAllowSupervisorCodeForCancellationOfCharges, true},
        {"IsAllowClinicalAssessmentWithoutValidation", &h.IsAllowClinicalAssessmentWithoutValidation, true},
        {"IsAllowEntryOfReasonForCancellation", &h.IsAllowEntryOfReasonForCancellation, true},
        {"isstat", &h.isstat, true},
        {"AllowZeroOnHand", &h.AllowZeroOnHand, true},
        {"IsCompanyPrice", &h.IsCompanyPrice, true},
        {"HighAlert", &h.HighAlert, true},
        {"IsAllowOPDShowLabSpecimen", &h.IsAllowOPDShowLabSpecimen, true},
        {"ShowPrecautions", &n.ShowPrecautions, true},
        {"ValidateUnusedMedClearance", &n.ValidateUnusedMedClearance, true},
        {"NoRequestingAfterFinalNotice", &n.NoRequestingAfterFinalNotice, true},
        {"PrintPHCSRequest", &n.PrintPHCSRequest, true},
    };
}

// Reads the test database's rows as they come, so the literals here and in the later tests depend
// on that data.
TEST_F(HospitalInfoTest, ReadsTheHospitalRowAndTheNursingSettings)
{
    LoadHospitalInfo();
    EXPECT_EQ(Session.HospName, QStringLiteral("ST. BRIGID MEDICAL CENTER"));
    EXPECT_EQ(Session.HospAddress, QStringLiteral("1450 Rizal Avenue, San Isidro City"));
    EXPECT_EQ(Session.HospPhone, QStringLiteral("(02) 8555-0142"));
    EXPECT_EQ(Session.HospClientName, QStringLiteral("SBMC"));
    EXPECT_EQ(Session.DcomServerName, QStringLiteral("APPSERVER01"));
    EXPECT_TRUE(Session.HospitalInfo.IsShowAmount);
    EXPECT_TRUE(Session.HospitalInfo.IsPrintChargeSlip);
    EXPECT_TRUE(Session.HospitalInfo.IsNursePrint);
    EXPECT_FALSE(Session.HospitalInfo.Bygeneric);
    EXPECT_EQ(Session.HospitalInfo.PSIOxygenComputationType, 2);
    EXPECT_TRUE(Session.HospitalInfo.HighAlert);
    EXPECT_TRUE(Session.NursingSettings.ShowPrecautions);
    EXPECT_FALSE(Session.NursingSettings.PrintPHCSRequest);
    // the station parameters come with it
    EXPECT_EQ(StationParameters().MainRevenueID(), QStringLiteral("CL"));
    EXPECT_TRUE(StationParameters().EnableCathLabRegistration());
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(HospitalInfoTest, EmptyTablesResetOnlyTheResetVariables)
{
    // Every variable gets a value that an empty table cannot supply, so afterwards a kept one
    // still shows its old text and a reset one does not.
    Session.HospName = QStringLiteral("OLD NAME");
    Session.HospAddress = QStringLiteral("OLD ADDRESS");
    Session.HospPhone = QStringLiteral("OLD PHONE");
    Session.HospClientName = QStringLiteral("QOLTA");
    Session.DcomServerName = QStringLiteral("OLDSERVER");
    Session.HospitalInfo.PSIOxygenComputationType = 2;
    // All flags start true, because a flag that was already false would look the same whether it
    // was reset or kept.
    for (const FlagCase& f : allFlags()) *f.flag = true;
    emptyTables();

    LoadHospitalInfo();
    // The expected value is the opposite of the reset mark: IsShowAmount is reset and must be
    // false, Bygeneric is not and must still be true.
    for (const FlagCase& f : allFlags()) EXPECT_EQ(*f.flag, !f.reset) << f.name;
    EXPECT_EQ(Session.HospitalInfo.PSIOxygenComputationType, 0);
    EXPECT_EQ(Session.HospName, QStringLiteral("OLD NAME"));
    EXPECT_EQ(Session.HospAddress, QStringLiteral("OLD ADDRESS"));
    EXPECT_EQ(Session.HospPhone, QStringLiteral("OLD PHONE"));
    EXPECT_EQ(Session.HospClientName, QStringLiteral("QOLTA"));
    EXPECT_EQ(Session.DcomServerName, QStringLiteral("OLDSERVER"));
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

// No load comes before the tables are emptied, so the flags that are not reset must be false from
// the session's own starting state.
TEST_F(HospitalInfoTest, AtStartUpEmptyTablesLeaveEverythingEmptyAndFalse)
{
    emptyTables();
    LoadHospitalInfo();
    EXPECT_TRUE(Session.HospName.isEmpty());
    EXPECT_TRUE(Session.HospAddress.isEmpty());
    for (const FlagCase& f : allFlags()) EXPECT_FALSE(*f.flag) << f.name;
}

TEST_F(HospitalInfoTest, ANullColumnKeepsTheResetOrThePreviousValue)
{
    // The first load supplies the earlier values. The two asserts make sure both flags are true
    // beforehand, since otherwise the reset and the kept result could not be told apart.
    LoadHospitalInfo();
    ASSERT_TRUE(Session.HospitalInfo.IsShowAmount);
    ASSERT_TRUE(Session.HospitalInfo.IsPrintChargeSlip);
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsShowAmount = NULL, IsPrintChargeSlip = NULL, "
                                  "clientname = NULL, Company = NULL, PSIOxygenComputationType = NULL, HighAlert = 0"));
    // PrintPHCSRequest is false in the original row, so finding it true later proves that this row
    // was still read although ShowPrecautions is null.
    conn().execute(QStringLiteral("UPDATE STATION..tbNursing_Settings SET ShowPrecautions = NULL, PrintPHCSRequest = 1"));

    LoadHospitalInfo();
    EXPECT_FALSE(Session.HospitalInfo.IsShowAmount);     // reset, then nothing read
    EXPECT_TRUE(Session.HospitalInfo.IsPrintChargeSlip); // not reset: the earlier value stays
    // Texts are not reset, so the null clientname and Company leave what the first load read.
    EXPECT_EQ(Session.HospClientName, QStringLiteral("SBMC"));
    EXPECT_EQ(Session.HospName, QStringLiteral("ST. BRIGID MEDICAL CENTER"));
    // Unlike the texts, this number is reset before the read, so a null gives 0 and not the
    // earlier 2.
    EXPECT_EQ(Session.HospitalInfo.PSIOxygenComputationType, 0);
    EXPECT_FALSE(Session.HospitalInfo.HighAlert);
    // the columns after a null one are still read
    EXPECT_EQ(Session.HospAddress, QStringLiteral("1450 Rizal Avenue, San Isidro City"));
    EXPECT_TRUE(Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges);
    EXPECT_FALSE(Session.NursingSettings.ShowPrecautions);
    EXPECT_TRUE(Session.NursingSettings.PrintPHCSRequest);
}

TEST_F(HospitalInfoTest, AWholeNumberBeyondItsRangeStaysAtItsReset)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET PSIOxygenComputationType = 40000"));
    // With 3 planted, a result of 0 can only come from the reset: neither the old value nor 40000
    // got through.
    Session.HospitalInfo.PSIOxygenComputationType = 3;
    LoadHospitalInfo();
    EXPECT_EQ(Session.HospitalInfo.PSIOxygenComputationType, 0);
    // A value within range is taken again by the next load, so the refused one has no lasting
    // effect.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET PSIOxygenComputationType = 2"));
    LoadHospitalInfo();
    EXPECT_EQ(Session.HospitalInfo.PSIOxygenComputationType, 2);
}

TEST_F(HospitalInfoTest, TheFirstRowIsTheOneRead)
{
    // The added row holds the opposite of the first in both columns checked, so reading it instead
    // would flip both results.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNursing_Settings (ShowPrecautions, ValidateUnusedMedClearance, "
                                  "NoRequestingAfterFinalNotice, PrintPHCSRequest) VALUES (0, 1, 1, 1)"));
    LoadHospitalInfo();
    EXPECT_TRUE(Session.NursingSettings.ShowPrecautions);
    EXPECT_FALSE(Session.NursingSettings.ValidateUnusedMedClearance);
}

TEST_F(HospitalInfoTest, CustomNameAndAddressReplaceTheHospitalsUnlessBlank)
{
    // The blank cases follow custom ones, so Session still holds a custom name when they load.
    // They therefore also show that the hospital's own name comes back, not merely that the blank
    // is ignored.
    struct Case { QVariant custom; QString name; };
    const Case cases[] = {
        {QStringLiteral("ST. BRIGID HEART INSTITUTE"), QStringLiteral("ST. BRIGID HEART INSTITUTE")},
        {QStringLiteral(" HEART INSTITUTE"), QStringLiteral(" HEART INSTITUTE")}, // untrimmed
        {QStringLiteral("   "), QStringLiteral("ST. BRIGID MEDICAL CENTER")},
        {QString(), QStringLiteral("ST. BRIGID MEDICAL CENTER")},
        {QVariant(QMetaType(QMetaType::QString)), QStringLiteral("ST. BRIGID MEDICAL CENTER")},
    };
    // The same text serves as name and address. Blanks count only in deciding whether to replace:
    // three spaces fall back to the hospital's values, while " HEART INSTITUTE" is taken with its
    // leading space.
    for (const Case& c : cases) {
        setCustom(QStringLiteral("CLCustomHospitalName"), c.custom);
        setCustom(QStringLiteral("CLCustomHospitalAddress"), c.custom);
        LoadHospitalInfo();
        EXPECT_EQ(Session.HospName, c.name) << c.custom.toString().toStdString();
        // A case expecting the hospital's own name expects its own address too; any other expects
        // the custom text in both.
        EXPECT_EQ(Session.HospAddress, c.name == QLatin1String("ST. BRIGID MEDICAL CENTER")
                                   ? QStringLiteral("1450 Rizal Avenue, San Isidro City") : c.name);
    }
}

TEST_F(HospitalInfoTest, ACustomNameStandsInForAnEmptyHospitalTable)
{
    emptyTables();
    setCustom(QStringLiteral("CLCustomHospitalName"), QStringLiteral("CATH LAB ANNEX"));
    LoadHospitalInfo();
    EXPECT_EQ(Session.HospName, QStringLiteral("CATH LAB ANNEX"));
    // No custom address was set and there is no hospital row, so nothing fills the address.
    EXPECT_TRUE(Session.HospAddress.isEmpty());
}

TEST_F(HospitalInfoTest, WithoutAConnectionNothingIsShownAndTheResetsStillHappen)
{
    LoadHospitalInfo();
    // Taking the user away is how the loader is left without a connection. The pointer is put back
    // straight after the call, before anything else needs it.
    clsCurrentuser* user = Session.CurrentUser;
    Session.CurrentUser = nullptr;
    LoadHospitalInfo();
    Session.CurrentUser = user;
    // Both flags were true after the first load: the reset one has dropped to false and the other
    // has kept its value.
    EXPECT_FALSE(Session.HospitalInfo.IsShowAmount);
    EXPECT_TRUE(Session.HospitalInfo.IsPrintChargeSlip);
    EXPECT_EQ(Session.HospName, QStringLiteral("ST. BRIGID MEDICAL CENTER"));
    // the parameters were reset by the failed reload
    EXPECT_EQ(StationParameters().MainRevenueID(), QStringLiteral("CL"));
    // This is the line that shows the reset, as the flag is true after a good load. MainRevenueID
    // is "CL" either way.
    EXPECT_FALSE(StationParameters().EnableCathLabRegistration());
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

} // namespace
