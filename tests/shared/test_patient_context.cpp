/*
 * Loads patients from the demo database by hospital number and admission number and checks the
 * record handed back. An inpatient stay, an outpatient visit and two numbers not on file go
 * through the same checks, with the expected values read by separate queries where the demo data
 * may vary. The record is also compared with the sixteen header texts made from it. A second test
 * respells a stored diet code and expects the same diet name, and a last one, which needs no
 * database, turns transplant and dialysis codes into words.
 */
#include "support/TestDatabase.h"

#include "platform/db/Connection.h"
#include "shared/patient/PatientContext.h"

namespace {

class PatientContextLoad : public DbTest {
protected:
    // The IDNum of the first row the statement gives; the ORDER BY in the statement is what makes
    // that the same row on each run.
    QString first(const char* sql) { return conn().query(QString::fromLatin1(sql)).text(QStringLiteral("IDNum")); }
};

TEST_F(PatientContextLoad, AStayAVisitAndANumberNotOnFile)
{
    // The second demo stay: NPO diet, admitting D005, attending D001 and D007.
    const QString stay = conn().query("SELECT IDNum FROM PATIENT_DATA..tbPatient ORDER BY IDNum").textAt(1, "IDNum");
    // The room is joined from the left, so a stay whose room is not in the room table would still
    // give its hospital number and name.
    const Recordset s = conn().query("SELECT P.HospNum, P.RoomID, R.RoomClass, M.LastName FROM PATIENT_DATA..tbPatient P "
                                     "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum "
                                     "LEFT OUTER JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID WHERE P.IDNum = ?", {stay});
    const QString visit = first("SELECT IDNum FROM PATIENT_DATA..TBOUTPATIENT ORDER BY IDNum");
    const QString visitHosp = conn().query("SELECT HospNum FROM PATIENT_DATA..TBOUTPATIENT WHERE IDNum = ?", {visit}).text("HospNum");

    struct Case {
        QString hospNum, idNum, company;
        bool found;
        QString type, room, roomClass, account, shownCompany, diet, doctorCode;
    };
    // A number not on file still gets a patient type, told by its form: "1999999999" counts as a
    // stay (I), and the same number with a B at its end as a visit (O). The company passed in is
    // shown for the visit found, but not for a number that was not found.
    const Case cases[] = {
        {s.text("HospNum"), stay, "IGNORED", true, "I", s.text("RoomID"), s.text("RoomClass"), "", "", "NOTHING PER OREM", "D001"},
        {visitHosp, visit, "PACIFIC HEALTH CARE INC.", true, "O", "ER/OPD", "A", "ER/OPD", "PACIFIC HEALTH CARE INC.", "", ""},
        {"H-NONE", "1999999999", "X", false, "I", "", "", "", "", "", ""},
        {"H-NONE", "1999999999B", "X", false, "O", "", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idNum.toStdString());
        const PatientContext p = PatientContextData::Load(conn(), c.hospNum, c.idNum, c.company);
        EXPECT_EQ(p.Found, c.found);
        EXPECT_EQ(p.HospNum, c.hospNum); // the numbers given, found or not
        EXPECT_EQ(p.IDNum, c.idNum);
        EXPECT_EQ(p.PatientType, c.type);
        EXPECT_EQ(p.Room, c.room);
        EXPECT_EQ(p.RoomClass, c.roomClass);
        // Account number and company are compared only where the table gives a real expectation;
        // for the stay those two columns are left blank and are not checked.
        if (c.type == "O") EXPECT_EQ(p.AccountNumber, c.account);
        if (c.type == "O" || !c.found) EXPECT_EQ(p.Company, c.shownCompany);
        EXPECT_EQ(p.Diet, c.diet);
        EXPECT_EQ(p.Address.isEmpty(), !c.found); // a visit's too: its printed results carry it
        if (!c.doctorCode.isEmpty()) EXPECT_EQ(p.AttendingDoctorCode, c.doctorCode);
        EXPECT_EQ(p.TransplantID, "0");
        EXPECT_EQ(p.DialysisID, "0");
        // The entry windows' header, box by box.
        const std::array<QString, 16> h = p.headerTexts();
        EXPECT_EQ(h[0], p.PatientName);
        EXPECT_EQ(h[4], c.idNum);
        EXPECT_EQ(h[5], c.hospNum);
        EXPECT_EQ(h[9], c.room);
        EXPECT_EQ(h[14], c.diet);
    }
    const PatientContext p = PatientContextData::Load(conn(), s.text("HospNum"), stay, QString());
    EXPECT_TRUE(p.PatientName.startsWith(s.text("LastName") + " ,"));
    EXPECT_EQ(p.AdmittingDoctor, "QUIMPO, RAFAEL LIM");
    EXPECT_EQ(p.AttendingDoctor, "VILLAREAL, ANTONIO CRUZ");
    EXPECT_EQ(p.AttendingDoctor2, "PEÑAFLOR, JOSE MARTINEZ");
    EXPECT_EQ(p.Diagnosis, "CORONARY ARTERY DISEASE");
}

// A diet code another program stored in small letters and padded is the catalogue's diet: the
// patient handed over carries its name.
TEST_F(PatientContextLoad, ADietCodeRespelledByAnotherProgramIsNamed)
{
    const QString stay = conn().query("SELECT IDNum FROM PATIENT_DATA..tbPatient ORDER BY IDNum").textAt(1, "IDNum");
    const QString hosp = conn().query("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?", {stay}).text("HospNum");
    // The code is changed in the table itself, lowered and with two blanks added, so the match has
    // to allow for both at once.
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET DietID = LOWER(DietID) || '  ' WHERE IDNum = ?", {stay});
    EXPECT_EQ(PatientContextData::Load(conn(), hosp, stay, QString()).Diet, "NOTHING PER OREM");
}

} // namespace

TEST(LabFormWords, TransplantAndDialysisCodes)
{
    struct Case { const char *code, *transplant, *dialysis; };
    // " 1 " shows that blanks around a code are ignored. "2" has a word for dialysis but none for
    // transplant, and an unknown or empty code gives an empty text, not an error.
    const Case cases[] = {{"0", "Non_Transplant", "None"}, {" 1 ", "Transplant", "Pre-Dialysis"}, {"2", "", "Post-Dialysis"},
                          {"7", "", ""}, {"", "", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(TransplantText(QString::fromLatin1(c.code)), QString::fromLatin1(c.transplant)) << c.code;
        EXPECT_EQ(DialysisText(QString::fromLatin1(c.code)), QString::fromLatin1(c.dialysis)) << c.code;
    }
}
