/*
 * Checks the look-ups on patients, their visits and their packages against rows that each test
 * adds to the test database. In-patient and out-patient visits lie in different tables, and
 * several look-ups choose between them by the visit number, where a final B means out-patient. A
 * failed look-up throws DbError and shows no message box, so the tests check both the throw and
 * the empty list of shown boxes. The first fixture serves the single look-ups, the second the
 * caption and tags that LoadPatientPackageInfo gathers from a visit's further data.
 */
#include "SharedTestSupport.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/lookups/PatientPackageInfo.h"
#include "shared/modGlobals.h"

// T100 starts with an in-patient stay that is still open, TI1 in room 203, and an out-patient
// visit, TO1B. T200 starts without a visit, so that a test can give it stays of its own.
class PatientLookupsTest : public SharedTest {
protected:
    void SetUp() override
    {
        SharedTest::SetUp();
        addPerson(QStringLiteral("T100"));
        addPerson(QStringLiteral("T200"));
        // The empty value is the discharge date: TI1 stays a current admission until a test sets
        // one.
        addInPatient(QStringLiteral("TI1"), QStringLiteral("T100"), QDateTime(QDate(2026, 11, 20), QTime(9, 0)), {},
                     QStringLiteral("203"));
        addOutPatient(QStringLiteral("TO1B"), QStringLiteral("T100"), QDateTime(QDate(2026, 11, 25), QTime(10, 0)),
                      QStringLiteral("S"));
    }
    // Deletes before it inserts, so a visit that takes several values in turn has one row at a
    // time and the last value counts. The delete also drops other columns filed for that visit.
    void setSpecial(const QString& idNum, const QVariant& special)
    {
        exec(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"), {idNum});
        exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, IsSpecial) VALUES (?, ?)"), {idNum, special});
    }
};

TEST_F(PatientLookupsTest, RoomClassAndOutPatientRateType)
{
    EXPECT_EQ(GetRoomClassification(conn(), QStringLiteral("203")), QStringLiteral("B"));
    EXPECT_EQ(GetRoomClassification(conn(), QStringLiteral(" 215 ")), QStringLiteral("H"));
    EXPECT_EQ(GetRoomClassification(conn(), QStringLiteral("999")), QString());
    EXPECT_EQ(GetOPDRateType(conn(), QStringLiteral(" TO1B ")), QStringLiteral("F"));
    // The last argument decides the rate type: "S" from SetUp gives "F" above, and an empty one
    // gives an empty text.
    addOutPatient(QStringLiteral("TO2B"), QStringLiteral("T100"), QDateTime(QDate(2026, 11, 26), QTime(8, 0)), QString());
    EXPECT_EQ(GetOPDRateType(conn(), QStringLiteral("TO2B")), QString());
    // A null read straight into a text is an error that reaches the caller.
    exec(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID, RoomClass) VALUES ('299', '2F', NULL)"));
    EXPECT_THROW(GetRoomClassification(conn(), QStringLiteral("299")), DbError);
    addOutPatient(QStringLiteral("TO3B"), QStringLiteral("T100"), QDateTime(QDate(2026, 11, 26), QTime(8, 0)), QStringLiteral("X"));
    EXPECT_THROW(GetOPDRateType(conn(), QStringLiteral("TO3B")), DbError);
}

TEST_F(PatientLookupsTest, RateClass)
{
    // The special field has three forms: a null pointer files no row at all, an empty text files a
    // null, and other texts are filed as they stand.
    struct Case { const char* special; const char* idNum; const char* type; const char* room; const char* rate; };
    // Cases run in order on the same visits, each one replacing the row of the case before. TI1 in
    // room 203 shows the effect: with "0" it gets the room's class "B", with "1" or "9" it gets
    // "F" whatever the room.
    const Case cases[] = {
        {nullptr, "NONE", "I", "203", "A"},  // no row: "A"
        {"0", "TO1B", "O", "203", "A"},      // out-patient: "A" without the room
        {"0", "TI1", "I", "203", "B"},       // in-patient: the room's class
        {"0", "TI1", "I", "999", ""},        // a room without a class row
        {"1", "TI1", "I", "203", "F"},
        {"9", "TI1", "I", "203", "F"},
        {"2", "TI1", "I", "215", "H"},
        {"", "TI1", "I", "215", "H"},        // null: the room's class
        {"0", "TO1B", " O", "215", "H"},     // " O" is not "O", though the statement sends "O"
        {nullptr, "TO2B", "O", "", "A"},     // a visit just registered, without further data: no special rate
    };
    addOutPatient(QStringLiteral("TO2B"), QStringLiteral("T200"), QDateTime(QDate(2026, 11, 26), QTime(8, 0)), QString());
    for (const Case& c : cases) {
        const QString id = QString::fromLatin1(c.idNum);
        // Looks at the first character only to tell the empty text from a value: "" is filed as
        // null, "0" as the text "0".
        if (c.special) setSpecial(id, *c.special ? QVariant(QString::fromLatin1(c.special)) : nullText());
        EXPECT_EQ(GetRateClass(conn(), id, QString::fromLatin1(c.type), QString::fromLatin1(c.room)), QString::fromLatin1(c.rate))
            << c.idNum << " special " << (c.special ? c.special : "-") << " type '" << c.type << "'";
    }
    EXPECT_EQ(errorNotices(), 0);
    // Room 215 has a class, so the error can only come from the filed value.
    setSpecial(QStringLiteral("TI1"), QStringLiteral("X")); // no number: the look-up fails
    EXPECT_THROW(GetRateClass(conn(), QStringLiteral("TI1"), QStringLiteral("I"), QStringLiteral("215")), DbError);
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(PatientLookupsTest, PackageRateIsTextWithASignPosition)
{
    // The two prices cover a fraction and a negative number, which the packages in the cases below
    // do not.
    exec(QStringLiteral("INSERT INTO INVENTORY..tbInvPackage (PackageID, Description, RateA, RateB) VALUES ('TPK', 'TEST', 1500.5, -20)"));
    struct Case { const char *package, *rateClass, *out; };
    // A price that is not negative keeps a leading blank where the minus sign would stand: 85000
    // becomes " 85000", -20 becomes "-20". The rate class is trimmed but its case matters, so " B
    // " finds 80000 and " b " finds nothing. No price found gives an empty text.
    const Case cases[] = {{"PKG-CAG", "A", " 85000"}, {" PKG-CAG ", " b ", ""}, {" PKG-CAG ", " B ", " 80000"},
                          {"PKG-CAG", "F", ""}, {"PKG-CAG", "", ""}, {"NOPE", "A", ""}, {"TPK", "A", " 1500.5"},
                          {"TPK", "B", "-20"}};
    for (const Case& c : cases)
        EXPECT_EQ(GetPackageRate(conn(), QString::fromLatin1(c.package), QString::fromLatin1(c.rateClass)), QString::fromLatin1(c.out))
            << c.package << " " << c.rateClass;
    // A package without a price in this class is an error, unlike an unknown package or class,
    // which gives an empty text.
    EXPECT_THROW(GetPackageRate(conn(), QStringLiteral("PKG-PPM"), QStringLiteral("E")), DbError); // a null price
}

TEST_F(PatientLookupsTest, HospitalNumberCaseNumberAndPrecautions)
{
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, Precautions) VALUES ('TI1', 'IODINE ALLERGY')"));
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Precautions) VALUES ('TO1B', 'LATEX'), ('TI1B', NULL)"));
    EXPECT_EQ(GetHospNum(conn(), QStringLiteral("TI1")), QStringLiteral("T100"));
    EXPECT_EQ(GetHospNum(conn(), QStringLiteral("TO1B")), QStringLiteral("T100"));
    EXPECT_EQ(GetHospNum(conn(), QStringLiteral("NOPE")), QString());
    // The quotes have to be matched as part of the number. Read as part of the statement, the
    // condition would hold for every row and return some patient's number.
    EXPECT_EQ(GetHospNum(conn(), QStringLiteral("X' OR '1'='1")), QString());
    EXPECT_EQ(GetPrecautions(conn(), QStringLiteral(" TI1 ")), QStringLiteral("IODINE ALLERGY"));
    EXPECT_EQ(GetPrecautions(conn(), QStringLiteral("TO1B")), QStringLiteral("LATEX"));
    EXPECT_EQ(GetPrecautions(conn(), QStringLiteral("TO1B ")), QStringLiteral("LATEX")); // a padded visit is still a visit
    EXPECT_EQ(GetPrecautions(conn(), QStringLiteral("TI1B")), QString());  // null precautions
    // No case is filed yet, and the answer is this fixed text, its outer blanks included, not an
    // empty one.
    EXPECT_EQ(GetCathLabNum(conn(), QStringLiteral("TI1")), QStringLiteral(" A U T O "));
    exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RecordStatus) VALUES "
                        "('CL-T-1', 'TI1', 'T100', 'R'), ('CL-T-2', 'TO1B', 'T100', 'X')"));
    // TI1 now has a case, but its status "R" keeps it from counting, so the fixed text comes back.
    // TO1B's case has status "X" and gives its number.
    EXPECT_EQ(GetCathLabNum(conn(), QStringLiteral("TI1")), QStringLiteral(" A U T O "));
    EXPECT_EQ(GetCathLabNum(conn(), QStringLiteral("TO1B")), QStringLiteral("CL-T-2"));
    EXPECT_EQ(errorNotices(), 0);
}

TEST_F(PatientLookupsTest, FailedLookUpsReachTheCallerWithoutAMessageBox)
{
    {
        // Each block gives its table back at its end, so each throw below comes from the one table
        // named in its own block.
        TableOutOfReach away(conn(), QStringLiteral("CLINICAL_AREA..tbCLPatient"));
        EXPECT_THROW(GetCathLabNum(conn(), QStringLiteral("TI1")), DbError);
    }
    {
        TableOutOfReach away(conn(), QStringLiteral("PATIENT_DATA..tbPatientHistory"));
        EXPECT_THROW(GetPrecautions(conn(), QStringLiteral("TI1")), DbError);
    }
    {
        // The number ends in B, so the hospital number is looked for in the out-patient table.
        TableOutOfReach away(conn(), QStringLiteral("PATIENT_DATA..TBOUTPATIENT"));
        EXPECT_THROW(GetHospNum(conn(), QStringLiteral("TO1B")), DbError);
    }
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(PatientLookupsTest, PackageAndAccountFlags)
{
    // TI1 has a known package, TI2 nothing but nulls, and TI3 a package that the package list does
    // not have, which has to give an empty name.
    exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PackageID, OkeyCL, PatientsMed) VALUES "
                        "('TI1', 'PKG-PCI', 0, 1), ('TI2', NULL, NULL, NULL), ('TI3', 'NOPKG', 1, 0)"));
    // An out-patient's package is kept in the visit's own row, not in tbPatient2.
    exec(QStringLiteral("UPDATE PATIENT_DATA..TBOUTPATIENT SET PackageID = 'PKG-CAG' WHERE IDNum = 'TO1B'"));
    EXPECT_EQ(GetPatientPackage(conn(), QStringLiteral(" TI1 "), QStringLiteral(" I ")), QStringLiteral("PTCA WITH ONE STENT PACKAGE"));
    EXPECT_EQ(GetPatientPackage(conn(), QStringLiteral("TI3"), QStringLiteral("I")), QString());
    EXPECT_EQ(GetPatientPackage(conn(), QStringLiteral("NOPE"), QStringLiteral("I")), QString());
    EXPECT_EQ(GetPatientPackage(conn(), QStringLiteral("TO1B"), QStringLiteral("O")), QStringLiteral("CORONARY ANGIOGRAM PACKAGE"));

    struct Case { const char* idNum; bool okeyCL, ownMeds; };
    // OkeyCL answers the reverse of what is filed: 0 (TI1) and null (TI2) give true, 1 (TI3) gives
    // false. A visit without a row still gives false. PatientsMed is read directly, with null as
    // false.
    const Case cases[] = {{"TI1", true, true}, {"TI2", true, false}, {"TI3", false, false}, {"NOPE", false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetOkeyCL(conn(), QString::fromLatin1(c.idNum)), c.okeyCL) << c.idNum;
        EXPECT_EQ(GetPatientsMedFlag(conn(), QString::fromLatin1(c.idNum)), c.ownMeds) << c.idNum;
    }
}

TEST_F(PatientLookupsTest, SeniorCitizenByAgeOnAdmission)
{
    // The two birthdays are one day apart to fix the limit: T300 turns 60 on the day of admission
    // and counts, T400 is still 59 that day and does not.
    addPerson(QStringLiteral("T300"), QDate(1966, 11, 20));
    addPerson(QStringLiteral("T400"), QDate(1966, 11, 21));
    addInPatient(QStringLiteral("TI3"), QStringLiteral("T300"));
    addInPatient(QStringLiteral("TI4"), QStringLiteral("T400"));
    EXPECT_TRUE(IsSeniorCitizen(conn(), QStringLiteral("TI3")));  // 60 on the day of admission
    EXPECT_FALSE(IsSeniorCitizen(conn(), QStringLiteral("TI4")));
    EXPECT_FALSE(IsSeniorCitizen(conn(), QStringLiteral("TI1")));
    EXPECT_FALSE(IsSeniorCitizen(conn(), QStringLiteral("NOPE")));
}

TEST_F(PatientLookupsTest, ConfinedPatient)
{
    EXPECT_TRUE(IsCurrentlyConfined(conn(), QStringLiteral("T100")));
    // A stay with a discharge date does not make T200 confined, though an admission exists.
    addInPatient(QStringLiteral("TI9"), QStringLiteral("T200"), QDateTime(QDate(2026, 10, 1), QTime(8, 0)),
                 QDateTime(QDate(2026, 10, 4), QTime(8, 0)));
    EXPECT_FALSE(IsCurrentlyConfined(conn(), QStringLiteral("T200")));
    TableOutOfReach away(conn(), QStringLiteral("PATIENT_DATA..tbPatient"));
    EXPECT_THROW(IsCurrentlyConfined(conn(), QStringLiteral("T200")), DbError); // the window tells and refuses
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(PatientLookupsTest, OpenDepartmentCase)
{
    const QVariant dcr = QDateTime(QDate(2026, 11, 22), QTime(15, 0));
    // T200 has an earlier stay that has ended and a current one, so that a case can be tied to
    // either.
    addInPatient(QStringLiteral("TD1"), QStringLiteral("T200"), QDateTime(QDate(2026, 11, 18), QTime(9, 0)), dcr);
    addInPatient(QStringLiteral("TI2"), QStringLiteral("T200"), QDateTime(QDate(2026, 11, 26), QTime(9, 0)));
    // The hospital number is looked up from the visit, so the visit has to be added before its
    // case. An empty closing date is filed as a null, which means the case is open.
    auto addCase = [&](const char* no, const char* idNum, const char* status, const QVariant& closed) {
        const QString id = QString::fromLatin1(idNum);
        exec(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, DateDischarged, RecordStatus) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {QString::fromLatin1(no), id, GetHospNum(conn(), id), closed.isValid() ? closed : nullDate(), QString::fromLatin1(status)});
    };
    EXPECT_FALSE(HasOpenCathCase(conn(), QStringLiteral("T200")));      // no case
    addCase("CL-T-1", "TD1", "X", {});
    EXPECT_FALSE(HasOpenCathCase(conn(), QStringLiteral("T200")));      // open case of a discharged stay
    addCase("CL-T-2", "TI2", "R", {});
    EXPECT_FALSE(HasOpenCathCase(conn(), QStringLiteral("T200")));      // revoked
    addCase("CL-T-3", "TI2", "X", QDateTime(QDate(2026, 11, 27), QTime(8, 0)));
    EXPECT_FALSE(HasOpenCathCase(conn(), QStringLiteral("T200")));      // closed case
    addCase("CL-T-4", "TI2", "X", {});
    // The earlier cases are still filed, so the look-up has to get past a discharged stay, a
    // revoked case and a closed one to find this one.
    EXPECT_TRUE(HasOpenCathCase(conn(), QStringLiteral("T200")));       // a later open case of the current stay counts too
    addCase("CL-T-5", "TO1B", "X", {});
    EXPECT_TRUE(HasOpenCathCase(conn(), QStringLiteral("T100")));       // out-patient visit not discharged
    EXPECT_EQ(errorNotices(), 0);
    TableOutOfReach away(conn(), QStringLiteral("CLINICAL_AREA..tbCLPatient"));
    // A table that cannot be read has to throw: false would look the same as having no open case.
    EXPECT_THROW(HasOpenCathCase(conn(), QStringLiteral("T300")), DbError);
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(PatientLookupsTest, DischargedByTheLastCharacterOfTheNumberReadByTheKeyRule)
{
    const QVariant dcr = QDateTime(QDate(2026, 11, 26), QTime(15, 0));
    exec(QStringLiteral("UPDATE PATIENT_DATA..TBOUTPATIENT SET DcrDate = ? WHERE IDNum = 'TO1B'"), {dcr});
    EXPECT_TRUE(IsDischarged(conn(), QStringLiteral("TO1B")));
    // The last character has to be judged without the trailing blank and without regard to case.
    // Otherwise this number would not end in B and would be looked for among the in-patients.
    EXPECT_TRUE(IsDischarged(conn(), QStringLiteral("to1b "))); // the same visit
    EXPECT_FALSE(IsDischarged(conn(), QStringLiteral("TI1")));
    // Until now only the out-patient visit was discharged, and TI1 of the same patient was not.
    // Discharge belongs to the visit, not to the person.
    exec(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ? WHERE IDNum = 'TI1'"), {dcr});
    EXPECT_TRUE(IsDischarged(conn(), QStringLiteral("TI1")));
    TableOutOfReach away(conn(), QStringLiteral("PATIENT_DATA..tbPatient"));
    EXPECT_THROW(IsDischarged(conn(), QStringLiteral("TI1")), DbError);
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

// The two stays are opposites, so that texts of one are easily seen in the other: TI1 is a senior
// citizen and VIP on an executive package, TI2 is neither and has an ordinary package.
class PackageInfoTest : public SharedTest {
protected:
    void SetUp() override
    {
        SharedTest::SetUp();
        addPerson(QStringLiteral("T100"), QDate(1950, 1, 2));
        addPerson(QStringLiteral("T200"), QDate(1990, 1, 2));
        addInPatient(QStringLiteral("TI1"), QStringLiteral("T100"));
        addInPatient(QStringLiteral("TI2"), QStringLiteral("T200"));
        exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PackageID, transplantID, dialysisID, VIP) VALUES "
                            "('TI1', 'EX02', NULL, '2', 1), ('TI2', 'PKG-CAG', '1', '7', 0)"));
    }
};

TEST_F(PackageInfoTest, ExecutivePackageVipAndSeniorCitizen)
{
    const PatientOtherInfo info = LoadPatientPackageInfo(conn(), QStringLiteral("TI1"));
    // The order is fixed: package, ten blanks, VIP tag, senior citizen tag. EX02 gets the words
    // "Executive Package Type", while PKG-CAG in the next test gets "Package Type".
    EXPECT_EQ(info.caption, QStringLiteral("Executive Package Type : EXECUTIVE CARDIAC CHECK-UP")
                                + QString(10, QLatin1Char(' ')) + QStringLiteral("( Patient is Tag As VIP PATIENT )")
                                + QStringLiteral(" ( Patient is Senior Citizen )"));
    EXPECT_TRUE(info.found);
    // TI1's transplant tag is filed as null and is read as "0".
    EXPECT_EQ(info.transplantID, QStringLiteral("0"));
    EXPECT_EQ(info.dialysisID, QStringLiteral("2"));
}

TEST_F(PackageInfoTest, CaptionIsBuiltAfreshForTheAdmissionOnEveryCall)
{
    const PatientOtherInfo info = LoadPatientPackageInfo(conn(), QStringLiteral("TI2"));
    const QString once = QStringLiteral("Package Type : CORONARY ANGIOGRAM PACKAGE"); // the package named once
    EXPECT_EQ(info.caption, once);
    EXPECT_EQ(info.transplantID, QStringLiteral("1"));
    EXPECT_EQ(info.dialysisID, QStringLiteral("7")); // as filed: the form has no words for it
    EXPECT_EQ(LoadPatientPackageInfo(conn(), QStringLiteral("TI2")).caption, once); // a second call repeats nothing

    // The result is dropped on purpose: the call only puts TI2 right before TI1, so that anything
    // kept between calls would show in TI1's caption.
    LoadPatientPackageInfo(conn(), QStringLiteral("TI2"));
    // executive, VIP and senior: none of TI2's texts
    EXPECT_EQ(LoadPatientPackageInfo(conn(), QStringLiteral("TI1")).caption,
              QStringLiteral("Executive Package Type : EXECUTIVE CARDIAC CHECK-UP") + QString(10, QLatin1Char(' '))
                  + QStringLiteral("( Patient is Tag As VIP PATIENT )") + QStringLiteral(" ( Patient is Senior Citizen )"));
}

TEST_F(PackageInfoTest, NoRowLeavesTheTagsAndAPlainCaptionAndTagsAreStored)
{
    const PatientOtherInfo info = LoadPatientPackageInfo(conn(), QStringLiteral("NOPE"));
    EXPECT_EQ(info.caption, QStringLiteral("Clinical Procedure"));
    EXPECT_FALSE(info.found);
    // Empty here, not "0": a visit without a row differs from one whose tag is null.
    EXPECT_TRUE(info.transplantID.isEmpty());

    // the order's save stores them so (ExamOrderingData::SaveOrders)
    conn().call(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"), {QStringLiteral("TI2"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("I")});
    // SetUp filed '1' and '7' for TI2, so the count is 1 only if the procedure changed both tags
    // and took them in the order transplant, dialysis.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient2 WHERE IDNum = 'TI2' AND transplantID = '0' "
                                   "AND dialysisID = '1'")),
              1);
}
