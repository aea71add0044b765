// The clinical summary page: the confinement list, the personal information, the summary text and
// its report.
#include "support/ListItems.h"
#include "support/OneRowRule.h"
#include "support/TableOutOfReach.h"
#include "WorkspaceFixture.h"

#include "components/patient_search/PatientHeaderRecords.h"
#include "hospital/ChargePostings.h"
#include "components/patient_search/clsPatientSearch.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"
#include "shared/text/TextUtilities.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <optional>

namespace {
const QString kHosp = QStringLiteral("990001");
// The B at the end of kVisit makes it an out-patient visit; the other two are in-patient stays.
const QString kOld = QStringLiteral("2026990001"), kVisit = QStringLiteral("2026990002B"), kNow = QStringLiteral("2026990003");
// The dates rise from kOldAdm through kVisitAdm to kNowAdm, so a list with the newest first puts
// the visit between the two stays.
const QDateTime kOldAdm(QDate(2025, 3, 4), QTime(9, 15)), kVisitAdm(QDate(2025, 11, 20), QTime(14, 5)),
    kNowAdm(QDate(2026, 12, 2), QTime(7, 30));
}

// Gives the tests a patient whose details are all known, so that whole lines of the summary can be
// compared, and helpers to find a confinement's row, build its summary and read the format of its
// text. It also puts back what the tests change in Session, which outlives them.
class WorkspaceClinical : public WorkspaceTest {
protected:
    // The base sets up first, so the name and address saved are the ones it leaves in Session.
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        savedName = Session.HospName;
        savedAddress = Session.HospAddress;
    }
    // Undoes the changes to Session before the base tears down, also after a test that stopped at
    // an ASSERT.
    void TearDown() override
    {
        Session.HospName = savedName;
        Session.HospAddress = savedAddress;
        // Session must let go of the search object before it is deleted, or it would keep a
        // pointer to freed memory. In tests that made none, both steps do nothing.
        if (Session.PatientSearch == ownSearch) Session.PatientSearch = nullptr;
        delete ownSearch;
        WorkspaceTest::TearDown();
    }
    // A patient with a discharged stay, a discharged out-patient visit and a stay still open.
    void makePatient()
    {
        // The street is stored with a leading blank on purpose: the address shown must come out
        // trimmed.
        conn().execute("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, CivilStatus, "
                       "HouseStreet, City) VALUES (?, 'BAUTISTA', 'ROMEO', 'DIZON', 'M', ?, 'WIDOWED', ' 12 RIZAL ST.', 'MALOLOS')",
                       {kHosp, QDateTime(QDate(1958, 6, 9), QTime(0, 0))});
        // The spouse is NULL, so that a missing name can be seen to show as empty text.
        conn().execute("INSERT INTO PATIENT_DATA..tbMasterPersonal (HospNum, BirthPlace, Religion, SpouseName, FatherName, MotherName) "
                       "VALUES (?, 'HAGONOY, BULACAN', 'AGLIPAYAN', NULL, 'ISIDRO BAUTISTA', 'FELISA DIZON')",
                       {kHosp});
        // The old stay is discharged after four days, and the NULL discharge date keeps kNow open.
        conn().execute("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AttendingDr1) VALUES "
                       "(?, ?, ?, ?, '305', 'D001'), (?, ?, ?, NULL, '210', 'D003')",
                       {kOld, kHosp, kOldAdm, kOldAdm.addDays(4), kNow, kHosp, kNowAdm});
        conn().execute("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, AdmittingDiagnosis, ChiefComplaint, FinalDiagnosis) VALUES "
                       "(?, 'ACUTE MI', 'CRUSHING CHEST PAIN', 'STEMI, ANTERIOR WALL'), (?, 'CAD', 'EXERTIONAL DYSPNEA', NULL)",
                       {kOld, kNow});
        // The visit ends two hours after it began, at 16:05 on the same day.
        conn().execute("INSERT INTO PATIENT_DATA..TBOUTPATIENT (IDNum, HospNum, AdmDate, DcrDate, RequestingDr) VALUES (?, ?, ?, ?, 'D002')",
                       {kVisit, kHosp, kVisitAdm, kVisitAdm.addSecs(7200)});
        conn().execute("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, ChiefComplaint, FinalDiagnosis) VALUES "
                       "(?, 'PALPITATIONS', 'ATRIAL FIBRILLATION')",
                       {kVisit});
    }
    // Returns the row that lists the number, or -1 when the list doesn't hold it; tests use the -1
    // to show that a stay has gone from the list.
    int rowOf(frmFinal* w, const QString& id)
    {
        for (int r = 1; r < w->mshflexClin->Rows(); ++r)
            if (w->mshflexClin->TextMatrix(r, 1) == id) return r;
        return -1;
    }
    // Selects the confinement and builds its summary as the button does. The list has to be loaded
    // first, because the number is looked up in the grid; it doesn't go through the click slot
    // that enables Print.
    QString summaryOf(frmFinal* w, const QString& id)
    {
        w->mshflexClin->setCurrentCell(rowOf(w, id), 1);
        w->cmdClinical_Click(0);
        return w->rtbClinical->toPlainText();
    }
    // The character format of the first piece that starts with the text.
    QTextCharFormat formatOf(frmFinal* w, const QString& start)
    {
        // Goes through the paragraphs and, in each, the fragments, which are runs of text in one
        // format. The text must begin a fragment, leading blanks included; an empty format comes
        // back when none does.
        for (QTextBlock b = w->rtbClinical->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().text().startsWith(start)) return it.fragment().charFormat();
        return {};
    }
    QString savedName, savedAddress;
    // Owned by the fixture: a test creates it and hands it to Session, and TearDown frees it.
    clsPatientSearch* ownSearch = nullptr;
};

TEST_F(WorkspaceClinical, ConfinementsFillTheGridNewestFirst)
{
    makePatient();
    frmFinal* w = open(kNow);
    w->tabSSTab1->setCurrentIndex(6);
    // The heading and the three confinements. The ASSERT stops the test before it reads rows that
    // aren't there.
    ASSERT_EQ(w->mshflexClin->Rows(), 4);
    // Stays and visits are merged into one list by admission date. The open stay has an empty
    // discharge date, and a visit shows ER/OPD in place of a room.
    const QString rows[3][4] = {{kNow, Fmt::serverDateText(kNowAdm), "", "210"},
                                {kVisit, Fmt::serverDateText(kVisitAdm), Fmt::serverDateText(kVisitAdm.addSecs(7200)), "ER/OPD"},
                                {kOld, Fmt::serverDateText(kOldAdm), Fmt::serverDateText(kOldAdm.addDays(4)), "305"}};
    // Row 0 is the heading and column 0 isn't compared, so the expected cell [0][0] stands at row
    // 1, column 1 of the grid.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(w->mshflexClin->TextMatrix(r + 1, c + 1), rows[r][c]) << r << c;
    const char* headers[] = {"Admision No.", "Admision Date/Time", "Discharged Date/Time", "Room No."};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(w->mshflexClin->TextMatrix(0, c + 1).trimmed(), headers[c]);
    EXPECT_TRUE(on(w->mshflexClin));
    EXPECT_TRUE(on(w->cmdClinical[0]));
}

TEST_F(WorkspaceClinical, PersonalInformationOfTheWorkspacePatient)
{
    makePatient();
    frmFinal* w = open(kNow);
    w->LoadConfinements();
    // Label numbers with the text expected in them. Label 9 joins the trimmed street and the city,
    // label 16 is the missing spouse, and label 14 takes the religion of the personal record,
    // since this patient has no registration row.
    const std::pair<int, const char*> values[] = {{9, "12 RIZAL ST., MALOLOS"}, {12, "HAGONOY, BULACAN"}, {14, "AGLIPAYAN"},
                                                  {15, "WIDOWED"}, {16, ""}, {17, "ISIDRO BAUTISTA"}, {18, "FELISA DIZON"}};
    for (const auto& v : values) EXPECT_EQ(w->lblClinHEad[v.first]->text(), v.second) << v.first;
    // The labels keep showing the workspace's patient whichever confinement is summarised.
    summaryOf(w, kVisit);
    EXPECT_EQ(w->lblClinHEad[17]->text(), "ISIDRO BAUTISTA");
}

// A religion code another program's catalogue holds twice: the personal information shows its name
// marked as two rows give it (it showed whichever row came first); held once, the name alone.
TEST_F(WorkspaceClinical, AReligionTwoRowsOfTheCatalogueHoldIsShownMarked)
{
    makePatient();
    // The registration row holds only the code; the name shown has to come from the catalogue.
    conn().execute("INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, ReligionID) VALUES (?, 'RC')", {kHosp});
    // The order matters: the second pass drops the index and adds the double row, and nothing
    // takes them back for a pass after it.
    for (const bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "held twice" : "held once");
        if (twice) {
            LoseOneRowRule(conn(), "build_file", "ux_tbCoReligion_OneRow");
            // The code differs in case and padding from the registered RC, yet it must count as
            // the same code and so as its second row.
            conn().execute("INSERT INTO BUILD_FILE..tbCoReligion (ReligionID, Religion) VALUES ('rc ', 'ROMAN CATHOLIC')");
        }
        // Removes the window of the pass before, so that the new one has to read its page afresh;
        // in the first pass there may be none, and deleting a null pointer does nothing.
        delete frmFinal::existing();
        frmFinal* w = open(kNow);
        w->tabSSTab1->setCurrentIndex(6);
        EXPECT_EQ(w->lblClinHEad[14]->text(), twice ? "ROMAN CATHOLIC (2 rows)" : "ROMAN CATHOLIC");
        // The doubled religion marks only its own label; the address is shown as usual.
        EXPECT_EQ(w->lblClinHEad[9]->text(), "12 RIZAL ST., MALOLOS");
    }
}

// The next patient handed over while a read of the page fails: its part shows nobody's details
// and says it could not be read (BAUTISTA's birth place and parents stayed under the new header),
// told once; the tab visited again reads nothing more, and Refresh reads the patient's own.
TEST_F(WorkspaceClinical, APartNotReadShowsNobodysDetailsAndSaysSo)
{
    makePatient();
    const QString next = admission(0);
    // A label of -1 means that the words stand in the summary box instead of a label.
    const struct {
        const char* table;
        int label; // where the words stand
        const char* words;
    } cases[] = {
        {"PATIENT_DATA..tbMasterPersonal", 9, "The personal information could not be read"},
        {"PATIENT_DATA..TBOUTPATIENT", -1, "The confinements could not be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        delete frmFinal::existing();
        frmFinal* w = open(kNow);
        w->tabSSTab1->setCurrentIndex(6);
        // The first patient's details must really be on the page, or their absence later would
        // prove nothing.
        ASSERT_EQ(w->lblClinHEad[12]->text(), "HAGONOY, BULACAN");
        w->mshflexClin->setCurrentCell(rowOf(w, kOld), 1);
        w->mshflexClin_Click(); // Print on, for BAUTISTA's stay
        w->tabSSTab1->setCurrentIndex(0);
        // Held in an optional so that the table can be brought back in the middle of the pass, by
        // reset, instead of at its end.
        std::optional<TableOutOfReach> away;
        away.emplace(conn(), QString::fromLatin1(c.table));
        UiScript::reset();
        // The patient changes while another tab is in front, so the failing read comes when the
        // clinical tab is opened again.
        w->setPatient(patientOf(next));
        w->tabSSTab1->setCurrentIndex(6);
        EXPECT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(" | ").toStdString();
        for (const int label : {9, 12, 13, 14, 15, 16, 17, 18}) {
            const QString shown = w->lblClinHEad[label]->text();
            // Looks only for words of the first patient, because the next patient's own details
            // may stand here when it is the confinements that fail.
            EXPECT_FALSE(shown.contains("BAUTISTA") || shown.contains("HAGONOY") || shown.contains("RIZAL ST.") || shown.contains("AGLIPAYAN")
                         || shown.contains("FELISA"))
                << label << " " << shown.toStdString();
        }
        if (c.label >= 0) EXPECT_EQ(w->lblClinHEad[c.label]->text(), c.words);
        else EXPECT_EQ(w->rtbClinical->toPlainText(), c.words);
        // A row left from the patient before could still be chosen and summarised under the new
        // header.
        EXPECT_EQ(rowOf(w, kOld), -1);
        EXPECT_FALSE(on(w->cmdClinicalOption[1])) << "Print of the patient before's summary";
        // visited again: nothing read, nothing told
        w->tabSSTab1->setCurrentIndex(0);
        w->tabSSTab1->setCurrentIndex(6);
        // Still one message: a failed read counts as done, so changing tabs doesn't repeat it and
        // only Refresh tries again.
        EXPECT_EQ(UiScript::shown().size(), 1);

        // The table can be read from here on, before the messages are cleared and Refresh is
        // pressed.
        away.reset();
        UiScript::reset();
        w->cmdClinicalOption_Click(0); // Refresh
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
        EXPECT_NE(w->lblClinHEad[9]->text(), "The personal information could not be read");
        EXPECT_NE(w->rtbClinical->toPlainText(), "The confinements could not be read.");
        // The list now holds the next patient's own admission, so the page was really read and not
        // just cleared of its words.
        EXPECT_GT(rowOf(w, next), 0);
    }
}

// The personal information shows what the registration keeps: the religion by its code's name (the
// code as registered or as another program spelled it), a code the catalogue lacks as it is, and
// the registered nationality before the master's own; the personal record stands in for a religion
// the registration holds none of.
TEST_F(WorkspaceClinical, TheRegisteredReligionAndNationalityShowByTheirNames)
{
    makePatient();
    // The master's own nationality, which shows as AMERICAN in the cases that register none.
    conn().execute("UPDATE PATIENT_DATA..tbMaster SET NationalityID = 'USA' WHERE HospNum = ?", {kHosp});
    // A null that still has the string type, so it is stored as NULL and not as an empty text.
    const QVariant none(QMetaType(QMetaType::QString));
    // Religion falls back from the registered code to the personal record, nationality from the
    // registered code to the master's. So ZZ shows as ZZ, because a code is registered even if it
    // has no name, while no code at all gives AGLIPAYAN.
    const struct {
        const char* name;
        QVariant religionID, nationalityID;
        const char *religion, *nationality;
    } cases[] = {
        {"registered", "RC", "JPN", "ROMAN CATHOLIC", "JAPANESE"},
        {"another program's spelling", "rc ", "jpn ", "ROMAN CATHOLIC", "JAPANESE"},
        {"a code the catalogue lacks", "ZZ", none, "ZZ", "AMERICAN"},
        {"nothing registered", none, none, "AGLIPAYAN", "AMERICAN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the registration of the pass before, so that the patient has one row with this
        // case's codes.
        conn().execute("DELETE FROM PATIENT_DATA..tbMaster2 WHERE HospNum = ?", {kHosp});
        conn().execute("INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, NationalityID, ReligionID) VALUES (?, ?, ?)",
                       {kHosp, c.nationalityID, c.religionID});
        // A fresh window for each case, since a page already read wouldn't show the changed
        // registration.
        delete frmFinal::existing();
        frmFinal* w = open(kNow);
        w->tabSSTab1->setCurrentIndex(6); // the clinical summary's tab
        EXPECT_EQ(w->lblClinHEad[4]->text(), "RELIGION :");
        EXPECT_EQ(w->lblClinHEad[14]->text(), c.religion);
        EXPECT_EQ(w->lblClinHEad[13]->text(), c.nationality);
    }
}

// The stay's header and the person's record name the town of the person's zip code, the master's
// City standing in only for a zip code the address book does not know.
TEST_F(WorkspaceClinical, TheHeaderNamesTheTownOfTheZipCode)
{
    makePatient();
    // Both codes are removed first, so that 4027 has only the row added next and 9999 has none,
    // whatever the address book held.
    conn().execute("DELETE FROM BUILD_FILE..tbCoAddress WHERE ZipCode IN ('4027', '9999')");
    conn().execute("INSERT INTO BUILD_FILE..tbCoAddress (ZipCode, Town, Province) VALUES ('4027', 'CALAMBA', 'LAGUNA')");
    // For 4027 the town and province replace the master's MALOLOS; 9999 has no entry, so MALOLOS
    // stays and no province is added.
    for (const auto& [zip, address] : {std::pair{"4027", "12 RIZAL ST., CALAMBA, LAGUNA"}, std::pair{"9999", "12 RIZAL ST., MALOLOS"}}) {
        SCOPED_TRACE(zip);
        conn().execute("UPDATE PATIENT_DATA..tbMaster SET ZipCode = ? WHERE HospNum = ?", {QString::fromLatin1(zip), kHosp});
        HeaderAdmission stay;
        // The header and the person's record are read by separate functions, and both must come to
        // the same address.
        ASSERT_TRUE(PatientHeaderRecords::ValidateAdmission(conn(), kNow, stay));
        EXPECT_EQ(stay.Master.CompleteAddress, QString::fromLatin1(address));
        HeaderMaster person;
        ASSERT_TRUE(PatientHeaderRecords::LoadPatientMaster(conn(), kHosp, person));
        EXPECT_EQ(person.CompleteAddress, QString::fromLatin1(address));
    }
}

TEST_F(WorkspaceClinical, InPatientSummaryLayout)
{
    makePatient();
    frmFinal* w = open(kNow);
    w->LoadConfinements();
    const QString text = summaryOf(w, kOld);
    // The age is worked out for today, even though the summary is of a stay in 2025, so a fixed
    // number here would go out of date.
    const QString age = PatientHeaderRecords::AgeOn(QDateTime(QDate(1958, 6, 9), QTime(0, 0)), QDate::currentDate());
    // The three lines keep their columns by padding: names fill 16 places, so BAUTISTA is followed
    // by 8 blanks and ROMEO by 11, and the middle values fill 10 and one more blank.
    EXPECT_TRUE(text.contains("Lastname   : BAUTISTA        Age         : " + age.leftJustified(10) + " Admission Number : " + kOld + "\n"));
    EXPECT_TRUE(text.contains("Firstname  : ROMEO           Sex         : Male       Hospital Number  : " + kHosp + "\n"));
    EXPECT_TRUE(text.contains("Middlename : DIZON           Civil Status: WIDOWED    Room/Ward Number : 305\n"));
    // The birth date is written without leading zeros, unlike the dates of the stay below.
    EXPECT_TRUE(text.contains("Birthdate  : 6/9/1958\n" + QString(57, '_') + "\n\n"));
    // The times are dropped, and the discharge is the admission of 03/04 plus four days.
    EXPECT_TRUE(text.contains("Date Admitted        :     03/04/2025\nDate Discharged      :     03/08/2025\n"));
    EXPECT_TRUE(text.contains("Admitting Diagnosis  :     ACUTE MI\nChief Complaints     :     CRUSHING CHEST PAIN\n"
                              "Final Diagnosis      :     STEMI, ANTERIOR WALL\n"));
    // The doctor's code D001 of this stay is shown as the name, surname first.
    EXPECT_TRUE(text.contains("Attending Physician  :     VILLAREAL, ANTONIO CRUZ\n"));
    // No medicines and no examinations: two empty lines for the medicines, one for each of the
    // x-ray and ultrasound sections, nothing for the CT-scan section.
    EXPECT_TRUE(text.endsWith("STEMI, ANTERIOR WALL\n\n\n\n\n\n")) << text.right(60).toStdString();
    EXPECT_FALSE(text.contains("Medications :"));

    // Labels and values are written as pieces with formats of their own: bold blue Courier New for
    // the label, plain Arial for the value. The five blanks before a value belong to its piece, so
    // the search below has to include them.
    const QTextCharFormat label = formatOf(w, "Date Admitted");
    EXPECT_EQ(label.fontFamilies().toStringList().value(0), "Courier New");
    EXPECT_EQ(label.fontWeight(), QFont::Bold);
    EXPECT_FALSE(label.fontItalic());
    EXPECT_EQ(label.foreground().color(), QColor(0, 0, 255));
    const QTextCharFormat value = formatOf(w, "     03/04/2025");
    EXPECT_EQ(value.fontFamilies().toStringList().value(0), "Arial");
    EXPECT_EQ(value.fontPointSize(), 8);
    EXPECT_EQ(value.fontWeight(), QFont::Normal);
    // The patient block above the details isn't bold, although it holds labels too.
    EXPECT_EQ(formatOf(w, "Lastname").fontWeight(), QFont::Normal);
    // The 62 blanks that place the heading are part of its piece, so the search text needs them.
    EXPECT_EQ(formatOf(w, QString(62, ' ') + "Clinical Summary").fontFamilies().toStringList().value(0), "Monotype Corsiva");
}

TEST_F(WorkspaceClinical, OutPatientVisitSummary)
{
    makePatient();
    frmFinal* w = open(kNow);
    w->LoadConfinements();
    const QString text = summaryOf(w, kVisit);
    // A visit has no room, so the summary writes the same ER/OPD as the list does.
    EXPECT_TRUE(text.contains("Room/Ward Number : ER/OPD\n"));
    EXPECT_TRUE(text.contains("Hospital Number  : " + kHosp + "\n"));
    EXPECT_TRUE(text.contains("Admission Number : " + kVisit + "\n"));
    // The requesting doctor of the visit, D002, stands as its attending physician. The admitting
    // doctor and diagnosis have nothing to show for a visit, but their labels and five blanks
    // stay.
    EXPECT_TRUE(text.contains("Attending Physician  :     MAGSAYSAY, ELENA REYES\nAdmitting Doctor     :     \n"
                              "Admitting Diagnosis  :     \nChief Complaints     :     PALPITATIONS\n"
                              "Final Diagnosis      :     ATRIAL FIBRILLATION\n"));
    EXPECT_TRUE(text.contains("Date Discharged      :     11/20/2025\n"));
}

TEST_F(WorkspaceClinical, OpenStayAndLowerCaseBAndUnknownNumber)
{
    makePatient();
    // Added before the window opens, so that the list already holds it. It has neither a discharge
    // date nor a history row.
    conn().execute("INSERT INTO PATIENT_DATA..TBOUTPATIENT (IDNum, HospNum, AdmDate) VALUES ('2026990004b', ?, ?)",
                   {kHosp, kNowAdm.addDays(-1)});
    frmFinal* w = open(kNow);
    w->LoadConfinements();
    // Still confined: the discharge date is empty after its five spaces.
    EXPECT_TRUE(summaryOf(w, kNow).contains("Date Discharged      :     \n"));
    // A visit another program stored with a lower-case "b" is a visit (the key rule).
    EXPECT_TRUE(summaryOf(w, "2026990004b").contains("Room/Ward Number : ER/OPD\n"));
    // A number the patient search does not find leaves out the patient block and the details.
    w->mshflexClin->setTextMatrix(1, 1, "2099000000");
    // The summary takes its number from the grid's cell, so overwriting the cell is enough to ask
    // for an admission that doesn't exist.
    w->mshflexClin->setCurrentCell(1, 1);
    w->cmdClinical_Click(0);
    const QString text = w->rtbClinical->toPlainText();
    EXPECT_FALSE(text.contains("Lastname"));
    EXPECT_FALSE(text.contains("Date Admitted"));
    // The heading and the empty lines of the sections remain, so the summary is short but not
    // blank.
    EXPECT_TRUE(text.endsWith("Clinical Summary\n\n\n\n\n\n")) << UiScript::texts().join("/").toStdString();
}

TEST_F(WorkspaceClinical, HeadingCentredOnEightyColumns)
{
    makePatient();
    frmFinal* w = open(kNow);
    w->LoadConfinements();
    struct Case { QString name; int indent; };
    // The blanks around the third name don't count: its 26 letters give 13 and so 27 blanks, where
    // all 30 characters would give 25. An empty name leaves a line of 40 blanks.
    const Case cases[] = {{QString(25, 'H'), 28}, {QString(27, 'H'), 26}, {"  " + QString(26, 'H') + "  ", 27}, {"", 40}};
    for (const Case& c : cases) {
        // The name is read when the summary is built, so one open window serves all the cases.
        Session.HospName = c.name;
        Session.HospAddress = "MALOLOS CITY";
        const QString text = summaryOf(w, kOld);
        // The address is centred in the same way: the 12 letters of MALOLOS CITY give 6, and so 34
        // blanks. The heading's 62 blanks are fixed.
        EXPECT_TRUE(text.startsWith("\n" + QString(c.indent, ' ') + c.name.trimmed() + "\n" + QString(34, ' ') + "MALOLOS CITY\n" +
                                    QString(62, ' ') + "Clinical Summary\n\n"))
            << c.indent << text.left(200).toStdString();
    }
}

TEST_F(WorkspaceClinical, MedicinesAndCTScanSections)
{
    const QString first = admission(0), second = admission(1);
    frmFinal* w = open(first);
    w->LoadConfinements();
    QString text = summaryOf(w, first);
    // The expected line is made from the billed medicine in the tables. There must be exactly one,
    // because the text compared below has room for a single line.
    const Recordset med = conn().query("SELECT B.TransDate, I.ItemName, I.UnitOfMeasure FROM BILLING..tbBillDailyBill B "
                                       "JOIN INVENTORY..TBINVMASTER I ON I.ItemID = B.ItemID WHERE B.IDNum = ? AND B.RevenueID = 'PH'",
                                       {first});
    ASSERT_EQ(med.recordCount(), 1);
    // The columns are 14, 45, 25 and 5 wide with gaps of 3, 5 and 5. The heading starts 7 blanks
    // further in than the lines under it.
    const QString header = QString(7, ' ') + QString("Rx Date").leftJustified(14) + QString(3, ' ') +
                           QString("Brand Name").leftJustified(45) + QString(5, ' ') + QString("Dosage").leftJustified(25) +
                           QString(5, ' ') + "Qty  ";
    const QString line = Fmt::shortDate(med.toDateTime("TransDate").date()).leftJustified(14) + QString(3, ' ') +
                         med.text("ItemName").trimmed().leftJustified(45) + QString(5, ' ') +
                         med.text("UnitOfMeasure").trimmed().leftJustified(25) + QString(5, ' ') + "2    " + "  ";
    EXPECT_TRUE(text.contains("Medications :\n" + header + "\n" + line + "\n\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("CT-Scan Examinations :"));
    // one of the two brought back, as the returns post it (the credit department's line): listed
    // under the medicine, where the summary counted both as given
    const QDateTime returned = med.toDateTime("TransDate").addDays(1);
    // The item, amount and slip number of the issue are reused, so that the return is tied to that
    // very issue.
    const Recordset given = conn().query("SELECT ItemID, Amount, Refnum FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND RevenueID = 'PH'", {first});
    // the issue on the stock card, then its line back in under the slip and the memo, as the returns write it
    const QString stock = QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RevenueID, TransDate, RefNum, "
                                         "Quantity, Amount, UserID, CreditMemoNum) VALUES (?, ?, '20', ?, ?, ?, ?, ?, 'CL002', ?)");
    conn().execute(stock, {first, given.text("ItemID"), "PH", med.toDateTime("TransDate"), given.text("Refnum"), -2, given.toDouble("Amount"), QVariant()});
    // The stock card counts from the shelf's side: the issue is -2 and the return 1, while the
    // billing line below holds -1. One of two came back, so the money is half the issue's with its
    // sign turned.
    conn().execute(stock, {first, given.text("ItemID"), ReturnDepartment(false), returned, given.text("Refnum"), 1, -given.toDouble("Amount") / 2, "CMX7001"});
    BillingLine back;
    back.IDNum = first;
    back.TransDate = returned;
    back.RevenueID = ReturnDepartment(false);
    back.DrCr = QStringLiteral("D");
    back.ItemID = given.text("ItemID");
    back.Quantity = -1;
    // The memo number joins the two records of the return: it is the reference of the billing line
    // and the credit memo of the stock card line.
    back.RefNum = QStringLiteral("CMX7001");
    back.Amount = Money::fromDouble(-given.toDouble("Amount") / 2);
    back.UserID = QStringLiteral("CL002");
    {
        // The billing line is written inside a transaction, which is committed and closed before
        // the summary reads billing again.
        TransactionGuard tx(conn());
        InsertBillingLine(tx, back);
        tx.commit();
    }
    text = summaryOf(w, first);
    // The return is a line of its own with its own date, one day later, and doesn't change the
    // issue's quantity. The quantity fills 5 places, so -1 has three blanks where 2 has four.
    const QString backLine = Fmt::shortDate(returned.date()).leftJustified(14) + QString(3, ' ') + med.text("ItemName").trimmed().leftJustified(45) +
                         QString(5, ' ') + med.text("UnitOfMeasure").trimmed().leftJustified(25) + QString(5, ' ') + "-1   " + "  ";
    EXPECT_TRUE(text.contains("Medications :\n" + header + "\n" + line + "\n" + backLine + "\n\n")) << text.toStdString();

    // The new patient makes the list stale, so it is loaded again before a row is looked up in it.
    w->setPatient(patientOf(second));
    w->LoadConfinements();
    text = summaryOf(w, second);
    // The date is taken from the stored result, so the expected line follows the seeded data.
    const QDateTime ct = conn().query("SELECT ExamDate FROM RADIOLOGY..tbRadExamResults WHERE IDNum = ? AND Kind = '4'", {second})
                             .toDateTime("ExamDate");
    // An examination is written with ten blanks, its name and its date on one line, and the result
    // text on the next. This section closes the summary.
    EXPECT_TRUE(text.endsWith("CT-Scan Examinations :\n          CT CORONARY ANGIOGRAPHY " + Fmt::shortDate(ct.date()) +
                              "\nCALCIUM SCORE 120. 50% STENOSIS OF THE PROXIMAL LAD.\n\n"))
        << text.right(200).toStdString();
    EXPECT_EQ(formatOf(w, "CT-Scan").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(w, "          CT CORONARY").foreground().color(), QColor(0, 0, 255));
}

TEST_F(WorkspaceClinical, PatientSearchHoldsTheWorkspacePatientAfterASummary)
{
    makePatient();
    // The search that Session shares is a real one here, working on the test's connection, so that
    // the reloading after a summary can be seen in it.
    ownSearch = new clsPatientSearch(QStringLiteral("MasterSearch.clsPatientSearch"));
    ownSearch->InitConnection(&conn(), QString());
    Session.PatientSearch = ownSearch;
    frmFinal* w = open(kNow);
    w->LoadConfinements();
    // Points the search at another stay first, so that finding kNow below can't be left over from
    // the opening of the window.
    ownSearch->ValidateAdmission(kOld);
    summaryOf(w, kVisit);
    // Building the visit's summary uses the search for another number, and afterwards it must hold
    // the workspace's own stay again.
    EXPECT_EQ(ownSearch->Admission()->IDNumber, kNow);
    // For an out-patient workspace the visit is reloaded with the workspace's hospital number.
    conn().execute("INSERT INTO PATIENT_DATA..TBOUTPATIENT (IDNum, HospNum, AdmDate) VALUES ('2026990005B', ?, ?)", {kHosp, kNowAdm});
    // The window now stands on a visit, so the summary of the in-patient stay must bring the visit
    // back.
    w = open("2026990005B");
    w->LoadConfinements();
    summaryOf(w, kOld);
    EXPECT_EQ(ownSearch->PatientClass()->clsOutPatient()->IDNumber, "2026990005B");
}

TEST_F(WorkspaceClinical, ClickChoosesTheRowAndDoubleClickBuilds)
{
    makePatient();
    frmFinal* w = open(kNow);
    w->LoadConfinements();
    const int row = rowOf(w, kVisit);
    w->mshflexClin->setCurrentCell(row, 1);
    // Sends the grid's own signal instead of calling the slot, so the connection between them is
    // tested as well.
    Q_EMIT w->mshflexClin->cellClicked(row, 1);
    EXPECT_EQ(w->ConfinementIDNum, kVisit);
    EXPECT_TRUE(on(w->cmdClinicalOption[1]));
    // Refresh keeps the chosen number but disables Print until the next click.
    w->cmdClinicalOption_Click(0);
    EXPECT_EQ(w->ConfinementIDNum, kVisit);
    EXPECT_FALSE(on(w->cmdClinicalOption[1]));
    EXPECT_TRUE(w->rtbClinical->toPlainText().isEmpty());
    // Refresh has filled the list again. The data hasn't changed, so the visit is still in the
    // same row.
    w->mshflexClin->setCurrentCell(row, 1);
    // A double-click builds the summary at once, without the button.
    Q_EMIT w->mshflexClin->cellDoubleClicked(row, 1);
    EXPECT_TRUE(w->rtbClinical->toPlainText().contains("Admission Number : " + kVisit));
    // A new patient marks the list stale and empties the summary.
    w->setPatient(patientOf(kOld));
    EXPECT_TRUE(w->Pages.ConfinementsStale);
    EXPECT_TRUE(w->rtbClinical->toPlainText().isEmpty());
}

TEST_F(WorkspaceClinical, ViewClinicalSummaryLeavesPrintAlone)
{
    makePatient();
    frmFinal* w = open(kNow);
    w->LoadConfinements();
    // Nothing is clicked yet: the report is of the window's own admission, and Print must stay off
    // as it was.
    w->cmdViewSummary_Click();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(ReportCallAt(0).params, QVariantList({kNow, Session.HospAddress}));
    EXPECT_EQ(ReportCallAt(0).caption, "Clinical Summary");
    EXPECT_FALSE(on(w->cmdClinicalOption[1]));
    w->mshflexClin->setCurrentCell(1, 1);
    w->mshflexClin_Click();
    // Run a second time with a row chosen. Unlike Print, this button doesn't use up the choice, so
    // Print stays on.
    w->cmdViewSummary_Click();
    EXPECT_TRUE(on(w->cmdClinicalOption[1]));
}

TEST_F(WorkspaceClinical, ThePrintedSummaryShowsTheScreensMedicinesAndTheAddressOnce)
{
    const QString first = admission(0);
    // Known texts, set before the window opens, so that the address can be counted in the printed
    // report.
    Session.HospName = QStringLiteral("ST. BRIGID MEDICAL CENTER");
    Session.HospAddress = QStringLiteral("1450 Rizal Avenue, San Isidro City");
    frmFinal* w = open(first);
    w->LoadConfinements();
    const QString screen = summaryOf(w, first);
    const Recordset med = conn().query("SELECT I.ItemName, I.UnitOfMeasure FROM BILLING..tbBillDailyBill B "
                                       "JOIN INVENTORY..TBINVMASTER I ON I.ItemID = B.ItemID WHERE B.IDNum = ? AND B.RevenueID = 'PH'",
                                       {first});
    ASSERT_EQ(med.recordCount(), 1);
    // The medicine must be on the screen first, since the printed report is held against it.
    ASSERT_TRUE(screen.contains(med.text("ItemName").trimmed()));

    w->mshflexClin->setCurrentCell(rowOf(w, first), 1);
    // Print needs this click: it chooses the admission and enables the button, which building the
    // summary isn't relied on to do.
    w->mshflexClin_Click();
    w->cmdClinicalOption_Click(1); // Print
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const ReportCall& call = LastReportCall();
    EXPECT_EQ(call.fileName(), QStringLiteral("Clinical_Summary.RPT"));
    EXPECT_TRUE(call.error.isEmpty()) << call.error.toStdString();
    EXPECT_EQ(call.text.count(Session.HospAddress), 1) << call.text.toStdString(); // the page header's, not again below it
    EXPECT_TRUE(call.text.contains(QStringLiteral("Medications"))) << call.text.toStdString();
    // The same four headings as the medicines table on the screen.
    for (const char* heading : {"Rx Date", "Brand Name", "Dosage", "Qty"}) EXPECT_TRUE(call.text.contains(QLatin1String(heading))) << heading;
    EXPECT_TRUE(call.text.contains(med.text("ItemName").trimmed())) << call.text.toStdString();
    EXPECT_TRUE(call.text.contains(med.text("UnitOfMeasure").trimmed()));
    // Printing can leave a viewer open as a top-level window of its own, which would stay for the
    // tests that follow. Going by the object name leaves other windows alone.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("frmReportViewer")) top->close();
}
