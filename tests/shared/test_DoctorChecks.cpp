/*
 * Checks the doctor and drug look-ups against the test database, first with good answers and then
 * with a table taken away. The rate and bill look-ups throw DbError and show nothing, so telling
 * the user is left to their caller. The licence and regulated-drug checks handle the failure
 * themselves: they log it under the user's code, show one notice and give the answer that refuses.
 * A TableOutOfReach keeps its table unreadable while the object lives, so it is created after the
 * checks that need the table.
 */
#include "SharedTestSupport.h"

#include "shared/clsParameters.h"
#include "shared/doctors/DoctorChecks.h"
#include "shared/doctors/DoctorFees.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"

class DoctorChecksTest : public SharedTest {
protected:
    // Rows without a message are not counted, so a log entry that lost its error text fails the
    // test. The values are bound in the order of the marks, user before source, which reverses the
    // parameters.
    int errorLogRows(const char* source, const char* user)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseErrLog WHERE ModuleName = 'Nerovia' AND UserID = ? "
                                    "AND ErrSource = ? AND ErrMessage <> ''"),
                     {QString::fromLatin1(user), QString::fromLatin1(source)});
    }
};

TEST_F(DoctorChecksTest, RateOfTheDoctorForTheClass)
{
    struct Case { const char *doctor, *rateClass; double rate; };
    // D004's rate is 8000 less seven steps of 8 percent: 8000 * 0.44 = 3520. An unknown doctor or
    // class gives 0, and so does a code with a quote in it.
    const Case cases[] = {{"D001", "A", 12000}, {" D001 ", " B ", 11040}, {"D004", "H", 8000 * (1 - 0.08 * 7)},
                          {"D005", "A", 0}, {"D001", "Z", 0}, {"NOPE", "A", 0}, {"D'01", "A", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DoctorRateForClass(conn(), QString::fromLatin1(c.doctor), QString::fromLatin1(c.rateClass)), Money::fromDouble(c.rate)) << c.doctor;
    TableOutOfReach away(conn(), QStringLiteral("BUILD_FILE..tbCoDoctorRate"));
    EXPECT_THROW(DoctorRateForClass(conn(), QStringLiteral("D001"), QStringLiteral("A")), DbError); // the window shows the notice
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(DoctorChecksTest, DoctorBillOnlyForActiveRowsWithAnAmount)
{
    struct Case { const char* doctor; bool bill; };
    const Case cases[] = {{"D003", true}, {" D003 ", true}, {"D005", false}, {"D001", false}, {"NOPE", false}};
    for (const Case& c : cases) EXPECT_EQ(DoctorHasFeeItems(conn(), QString::fromLatin1(c.doctor)), c.bill) << c.doctor;
    TableOutOfReach away(conn(), QStringLiteral("BUILD_FILE..tbCoDoctorBill"));
    EXPECT_THROW(DoctorHasFeeItems(conn(), QStringLiteral("D003")), DbError);
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(DoctorChecksTest, S2LicenceByTheDoctorsCodeReadByTheKeyRule)
{
    // Puts a null licence number among the cases below: it has to count as no licence and raise no
    // notice.
    exec(QStringLiteral("UPDATE BUILD_FILE..tbCoDoctor SET S2Number = NULL WHERE DoctorID = 'D005'"));
    struct Case { const char* doctor; bool licensed; };
    const Case cases[] = {{"D001", true}, {"D007", true}, {"D003", false}, {"D005", false}, {" D001", true}, {"NOPE", false}};
    for (const Case& c : cases) EXPECT_EQ(DoctorHasS2License(conn(), QString::fromLatin1(c.doctor), QStringLiteral("CL002")), c.licensed) << c.doctor;
    EXPECT_EQ(errorNotices(), 0);
}

TEST_F(DoctorChecksTest, FailedLicenceCheckIsLoggedShownAndRefuses)
{
    TableOutOfReach away(conn(), QStringLiteral("BUILD_FILE..tbCoDoctor"));
    EXPECT_FALSE(DoctorHasS2License(conn(), QStringLiteral("D001"), QStringLiteral("CL002")));
    EXPECT_EQ(errorNotices(), 1);
    EXPECT_EQ(errorLogRows("CheckS2License (fn)", "CL002"), 1);
}

TEST_F(DoctorChecksTest, RegulatedDrugByTheStationsClass)
{
    EXPECT_EQ(StationParameters().RegulatedDrugsClassID(), QStringLiteral("DD"));
    struct Case { const char* item; bool regulated; };
    const Case cases[] = {{"MED0101", true}, {"MED0103", true}, {"MED0201", false}, {"MED0401", false}, {"NOPE", false},
                          {" med0101", true}};
    for (const Case& c : cases) EXPECT_EQ(IsRegulatedDrug(conn(), QString::fromLatin1(c.item), QStringLiteral("CL002")), c.regulated) << c.item;

    // Without the parameter no item is regulated, an unclassified one included.
    exec(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'RegulatedDrugsClassID'"));
    // Loads the parameters again after the deletion, so that the checks below run without the
    // class.
    StationParameters().LoadParameters();
    EXPECT_FALSE(IsRegulatedDrug(conn(), QStringLiteral("MED0101"), QStringLiteral("CL002")));
    EXPECT_FALSE(IsRegulatedDrug(conn(), QStringLiteral("MED0401"), QStringLiteral("CL002")));
    EXPECT_EQ(errorNotices(), 0);
}

TEST_F(DoctorChecksTest, FailedRegulatedDrugCheckKeepsTheLicenceCheck)
{
    {
        TableOutOfReach away(conn(), QStringLiteral("INVENTORY..TBINVMASTER"));
        // MED0201 is not regulated when the table can be read, so true here comes from the
        // failure: the drug is taken as regulated.
        EXPECT_TRUE(IsRegulatedDrug(conn(), QStringLiteral("MED0201"), QStringLiteral("CL003")));
        EXPECT_EQ(errorNotices(), 1);
        EXPECT_EQ(errorLogRows("CheckRegulatedDrug (fn)", "CL003"), 1);
    }
    // When the log cannot be written either, the user is still told and the answer still refuses.
    TableOutOfReach logAway(conn(), QStringLiteral("STATION..tbNurseErrLog"));
    TableOutOfReach away(conn(), QStringLiteral("INVENTORY..TBINVMASTER"));
    EXPECT_TRUE(IsRegulatedDrug(conn(), QStringLiteral("MED0201"), QStringLiteral("CL003")));
    // Notices add up over the test: one from the block above and one from here.
    EXPECT_EQ(errorNotices(), 2);
}
