// The current patient chosen by a click on a list row, and the hand-off to the workspace.
#include "support/CaseListRead.h"
#include "support/ListItems.h"
#include "patients/GridDriver.h"
#include "support/OneRowRule.h"
#include "support/RegistrationEntry.h"
#include "support/PatientsFixture.h"
#include "support/TableOutOfReach.h"

#include "components/patient_search/clsPatientSearch.h"

#include "shared/MainWindowLinks.h"
#include "patients/frmCathPatients.h"
#include "patients/frmSearch.h"
#include "platform/ui/MessageBox.h"
#include "registration/frmRegistration.h"
#include "shared/modGlobals.h"
#include "shared/patient/PatientContext.h"
#include "workspace/frmFinal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <optional>

using namespace GridDriver;

namespace {
struct ListChoice {
    QString hosp, id, type, name, room, roomClass, rate, account, company, address;
};
ListChoice current()
{
    return {Selection.SelectedHospNum, Selection.SelectedIDNum, Selection.SelectedPatientType, Selection.SelectedPatientName, Selection.SelectedRoom, Selection.SelectedRoomClass,
            Selection.SelectedRoomRate, Selection.SelectedAccountNum, Selection.SelectedCompany, Selection.SelectedPatientAddress};
}
// The page flags of the open workspace.
WorkspacePageFlags& pages() { return frmFinal::existing()->Pages; }
bool allPagesStale()
{
    const WorkspacePageFlags& p = pages();
    return p.XrayResultsStale && p.UltrasoundResultsStale && p.CTResultsStale && p.LabResultsStale && p.HeartResultsStale &&
           p.PTResultsStale && p.NuclearResultsStale && p.PulmoResultsStale && p.NeuroResultsStale && p.MRIResultsStale &&
           p.ConfinementsStale;
}
}

class Selection_ : public PatientsTest {
protected:
    frmSearch* generalList(bool outPatients = false)
    {
        setParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("0"));
        frmSearch* w = frmSearch::instance();
        w->show();
        if (outPatients) QTest::mouseClick(w->optPatientType[1], Qt::LeftButton);
        else w->Command1_Click();
        return w;
    }
};

TEST_F(Selection_, CaseListClickSelectsInAndOutPatients)
{
    struct Case {
        const char* id;
        ListChoice expected;
    };
    const Case cases[] = {
        {"2026900001",
         {"900001", "2026900001", "I", "ABELLERA ,ROMEO SANTOS", "201", "A", "4500", "C0001", "PACIFIC HEALTH CARE INC.",
          "10 RIZAL ST., POBLACION, MALOLOS, BULACAN"}},
        {"2026900003",
         {"900003", "2026900003", "I", "CABRERA ,DANILO ", "305", "C", "3600", "900003", "PERSONAL",
          "24 RIZAL ST., POBLACION, QUEZON CITY, METRO MANILA"}},
        {"900101B",
         {"900006", "900101B", "O", "FAJARDO ,AMPARO LIM", "OPD", "A", "", "900006", "PERSONAL",
          "45 RIZAL ST., POBLACION, CALAMBA, LAGUNA"}},
    };
    frmCathPatients* w = caseList();
    for (const Case& c : cases) {
        UiScript::reset();
        const int row = rowOf(w->MSHFlexList, QString::fromLatin1(c.id));
        ASSERT_GT(row, 0) << c.id;
        clickRow(w->MSHFlexList, row);
        const ListChoice s = current();
        const ListChoice& e = c.expected;
        EXPECT_EQ(s.hosp, e.hosp);
        EXPECT_EQ(s.id, e.id);
        EXPECT_EQ(s.type, e.type);
        EXPECT_EQ(s.name, e.name);
        EXPECT_EQ(s.room, e.room);
        EXPECT_EQ(s.roomClass, e.roomClass);
        EXPECT_EQ(s.rate, e.rate);
        EXPECT_EQ(s.account, e.account);
        EXPECT_EQ(s.company, e.company);
        EXPECT_EQ(s.address, e.address);
        EXPECT_FALSE(Selection.SelectedAdmissionDate.isEmpty());
        EXPECT_EQ(Selection.SelectedGridRow, row);
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
        EXPECT_TRUE(MainWindowLinks::PatientMenusEnabled());
    }
}

// The lists alone write their selection: the hand-off and the workspace's header load leave it as the
// list made it, and the stay the workspace read reaches the patient menus as a loan, which a new
// selection ends.
TEST_F(Selection_, ANewSelectionKeepsNothingTheWorkspaceReadForThePreviousPatient)
{
    frmCathPatients* w = caseList();
    const int row = rowOf(w->MSHFlexList, QStringLiteral("2026900001"));
    clickRow(w->MSHFlexList, row);
    const SelectionState listed = Selection;
    doubleClickRow(w->MSHFlexList, row);
    ASSERT_TRUE(frmFinal::isLoaded());
    const PatientContext& stay = frmFinal::existing()->Patient;
    ASSERT_TRUE(stay.Found);
    EXPECT_TRUE(Selection == listed);
    // the stay as the workspace read it, over the lists' patient
    SelectionState expected = listed;
    expected.SelectedAdmissionDate = stay.AdmissionDate;
    expected.SelectedDischargeDate = stay.DischargeDate;
    expected.SelectedRoomClass = stay.RoomClass;
    expected.SelectedRoomRate = stay.RoomRate;
    EXPECT_NE(stay.AdmissionDate, listed.SelectedAdmissionDate); // the workspace's date form, not the list's
    EXPECT_TRUE(MainWindowLinks::MenuPatient() == expected);

    clickRow(w->MSHFlexList, rowOf(w->MSHFlexList, QStringLiteral("900101B")));
    EXPECT_EQ(Selection.SelectedIDNum, QStringLiteral("900101B"));
    EXPECT_TRUE(MainWindowLinks::MenuPatient() == Selection);
    EXPECT_EQ(frmFinal::existing()->Patient.IDNum, QStringLiteral("2026900001"));
}

TEST_F(Selection_, AdmissionDatesInTheGeneralDateForm)
{
    frmCathPatients* w = caseList();
    clickRow(w->MSHFlexList, rowOf(w->MSHFlexList, QStringLiteral("2026900001")));
    EXPECT_EQ(Selection.SelectedAdmissionDate, QStringLiteral("11/28/2026 9:00:00 AM"));
    EXPECT_EQ(Selection.SelectedDischargeDate, QString());
}

TEST_F(Selection_, AFailedSelectionLeavesNoOtherPatientBehind)
{
    frmCathPatients* w = caseList();
    clickRow(w->MSHFlexList, rowOf(w->MSHFlexList, QStringLiteral("2026900001")));
    ASSERT_EQ(Selection.SelectedRoom, QStringLiteral("201"));
    MainWindowLinks::EnablePatientMenus(false);
    UiScript::reset();
    // the stay of this case is no longer on file
    const int row = rowOf(w->MSHFlexList, QStringLiteral("2026900012"));
    ASSERT_GT(row, 0);
    clickRow(w->MSHFlexList, row);
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("No Records Found!")});
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
    EXPECT_EQ(ShownBox(0).style, int(vbOKOnly | vbInformation));
    EXPECT_EQ(Selection.SelectedHospNum, QStringLiteral("900012"));
    EXPECT_EQ(Selection.SelectedIDNum, QStringLiteral("2026900012"));
    EXPECT_EQ(Selection.SelectedPatientType, QString());
    EXPECT_EQ(Selection.SelectedPatientName, QStringLiteral("MACARAEG ,PURITA SALAZAR")); // found in the master file
    EXPECT_EQ(Selection.SelectedRoom, QString());
    EXPECT_EQ(Selection.SelectedAccountNum, QString());
    EXPECT_EQ(Selection.SelectedCompany, QString());
    EXPECT_FALSE(MainWindowLinks::PatientMenusEnabled());
}

// Another program's second row of a record the lists' click reads for the patient (stored before the
// rule of one row per key, in another spelling): the click tells which table holds the key twice, in
// the words the workspace's hand-off uses, and takes nothing of either row, neither into the
// selection nor into the patient search component (it took whichever row came first).
TEST_F(Selection_, ARecordOfThePatientTwoRowsHoldIsRefusedInWordsAndNothingOfItIsTaken)
{
    const struct {
        const char *id, *schema, *index, *insert, *words, *undo;
    } cases[] = {
        {"2026900001", "patient_data", "ux_tbPatient_OneRow",
         "INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, AccountNum) VALUES ('2026900001 ', '900003', GETDATE(), '305', '900003')",
         "The database holds 2 rows for 2026900001 in PATIENT_DATA..tbPatient", "DELETE FROM PATIENT_DATA..tbPatient WHERE (IDNum) = '2026900001 '"},
        {"2026900001", "patient_data", "ux_tbMaster_OneRow",
         "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('900001 ', 'OTHER', 'PERSON')",
         "The database holds 2 rows for 900001 in PATIENT_DATA..tbMaster", "DELETE FROM PATIENT_DATA..tbMaster WHERE (HospNum) = '900001 '"},
        {"2026900001", "patient_data", "ux_tbPatientHistory_OneRow",
         "INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, ChiefComplaint) VALUES ('2026900001 ', 'ANOTHER PROGRAM''S')",
         "The database holds 2 rows for 2026900001 in PATIENT_DATA..tbPatientHistory",
         "DELETE FROM PATIENT_DATA..tbPatientHistory WHERE (IDNum) = '2026900001 '"},
        {"2026900001", "build_file", "ux_tbCoRoom_OneRow", "INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClass, RoomRate) VALUES ('201 ', 'B', 9999)",
         "The database holds 2 rows for 201 in BUILD_FILE..tbCoRoom", "DELETE FROM BUILD_FILE..tbCoRoom WHERE (RoomID) = '201 '"},
        {"900101B", "patient_data", "ux_TBOUTPATIENT_OneRow",
         "INSERT INTO PATIENT_DATA..TBOUTPATIENT (IDNum, HospNum, AdmDate, AccountNum) VALUES ('900101b ', '900006', GETDATE(), 'C0001')",
         "The database holds 2 rows for 900101B in PATIENT_DATA..TBOUTPATIENT", "DELETE FROM PATIENT_DATA..TBOUTPATIENT WHERE (IDNum) = '900101b '"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        LoseOneRowRule(conn(), QString::fromLatin1(c.schema), QString::fromLatin1(c.index));
        conn().execute(QString::fromLatin1(c.insert));
        frmCathPatients* w = caseList();
        // the component holds the patient chosen before
        clickRow(w->MSHFlexList, rowOf(w->MSHFlexList, QStringLiteral("2026900003")));
        ASSERT_TRUE(Session.PatientSearch->Admission()->loaded);
        MainWindowLinks::EnablePatientMenus(false);
        UiScript::reset();
        const int row = rowOf(w->MSHFlexList, QString::fromLatin1(c.id));
        ASSERT_GT(row, 0);
        clickRow(w->MSHFlexList, row);
        const QString texts = UiScript::texts().join(QStringLiteral(" | "));
        EXPECT_EQ(UiScript::shown().size(), 1) << texts.toStdString();
        EXPECT_TRUE(texts.contains(QString::fromLatin1(c.words))) << texts.toStdString();
        EXPECT_EQ(Selection.SelectedIDNum, QString::fromLatin1(c.id));
        EXPECT_EQ(Selection.SelectedPatientName, QString());
        EXPECT_EQ(Selection.SelectedRoom, QString());
        EXPECT_EQ(Selection.SelectedAccountNum, QString());
        EXPECT_EQ(Selection.SelectedAdmissionDate, QString());
        EXPECT_FALSE(MainWindowLinks::PatientMenusEnabled());
        EXPECT_FALSE(Session.PatientSearch->PatientMaster()->loaded);
        EXPECT_FALSE(Session.PatientSearch->Admission()->loaded);
        EXPECT_FALSE(Session.PatientSearch->PatientClass()->clsOutPatient()->loaded);
        conn().execute(QString::fromLatin1(c.undo));
        delete w;
    }
}

// Enter on a patient whose stay another program stored twice, in either list: the click's read tells
// it once, and the hand-off that Enter makes next opens nothing rather than read and tell it again.
TEST_F(Selection_, EnterOnAPatientTwoRowsHoldTellsItOnceAndHandsNothingOver)
{
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbPatient_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, AccountNum) "
                                  "VALUES ('2026900001 ', '900003', GETDATE(), '305', '900003')"));
    for (const bool caseListWindow : {true, false}) {
        SCOPED_TRACE(caseListWindow ? "case list" : "general list");
        PatientListWindow* w = caseListWindow ? static_cast<PatientListWindow*>(caseList()) : generalList();
        const int row = rowOf(w->MSHFlexList, QStringLiteral("2026900001"));
        ASSERT_GT(row, 0);
        QTest::keyClick(w->MSHFlexList, Qt::Key_Home);
        w->MSHFlexList->setRow(row);
        w->MSHFlexList_RowColChange();
        UiScript::reset();
        QTest::keyClick(w->MSHFlexList, Qt::Key_Return); // the click, then the double-click
        const QString texts = UiScript::texts().join(QStringLiteral(" | "));
        EXPECT_EQ(UiScript::shown().size(), 1) << texts.toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("The database holds 2 rows for 2026900001 in PATIENT_DATA..tbPatient"))) << texts.toStdString();
        EXPECT_FALSE(frmFinal::isLoaded() && frmFinal::existing()->isVisible());
        delete w;
    }
}

// A company's account number that another program stored twice is a catalogue's name, not the
// patient's record: the patient is chosen, the company read as one value and marked as held by two
// rows, never one row's name as the only one.
TEST_F(Selection_, ACompanyTwoRowsHoldIsChosenMarked)
{
    LoseOneRowRule(conn(), QStringLiteral("build_file"), QStringLiteral("ux_TBCOCOMPANY_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..TBCOCOMPANY (AccountNum, Company) VALUES ('c0001 ', 'OTHER COMPANY')"));
    frmCathPatients* w = caseList();
    UiScript::reset();
    clickRow(w->MSHFlexList, rowOf(w->MSHFlexList, QStringLiteral("2026900001")));
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
    EXPECT_EQ(Selection.SelectedRoom, QStringLiteral("201"));
    EXPECT_EQ(Selection.SelectedAccountNum, QStringLiteral("C0001"));
    EXPECT_TRUE(Selection.SelectedCompany.endsWith(QStringLiteral(" (2 rows)"))) << Selection.SelectedCompany.toStdString();
    EXPECT_EQ(Session.PatientSearch->Admission()->Account.Company, Selection.SelectedCompany);
}

// A zip code an address book kept without its key holds twice is a catalogue's twin, not the
// patient's: the click takes the patient, the town and province marked.
TEST_F(Selection_, AZipCodeTwoRowsOfTheAddressBookHoldIsTakenMarked)
{
    LoseTableKey(conn(), "BUILD_FILE..tbCoAddress");
    conn().execute(QStringLiteral("DELETE FROM BUILD_FILE..tbCoAddress WHERE ZipCode = '4027'"));
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoAddress (ZipCode, Town, Province) VALUES ('4027', 'CALAMBA', 'LAGUNA'), "
                                  "('4027', 'CALAMBA CITY', 'LAGUNA')"));
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET ZipCode = '4027' WHERE HospNum = "
                                  "(SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = '2026900001')"));
    frmCathPatients* w = caseList();
    UiScript::reset();
    clickRow(w->MSHFlexList, rowOf(w->MSHFlexList, QStringLiteral("2026900001")));
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
    ASSERT_TRUE(Session.PatientSearch->PatientMaster()->loaded);
    EXPECT_TRUE(Session.PatientSearch->Admission()->loaded);
    const QString address = Session.PatientSearch->PatientMaster()->Address.CompleteAddress;
    EXPECT_TRUE(address.endsWith(QStringLiteral("CALAMBA (2 rows), LAGUNA (2 rows)"))) << address.toStdString();
}

namespace {
// A table another session holds past the read's wait (PostgreSQL); on SQLite, whose reads do not
// wait for a writer, the table out of reach: either way the window's read of it fails.
class TableHeld {
public:
    TableHeld(Connection& c, const QString& table) : m_conn(c)
    {
        if (!TestDatabase::usingPostgres()) {
            m_away.emplace(c, table);
            return;
        }
        m_holder = TestDatabase::openAnother();
        m_holder->beginTrans();
        m_holder->execute(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
        m_conn.setLockWait(300);
    }
    ~TableHeld()
    {
        if (!m_holder) return;
        m_conn.setLockWait(Connection::kDefaultLockWait);
        m_holder->rollbackTrans();
    }
    TableHeld(const TableHeld&) = delete;
    TableHeld& operator=(const TableHeld&) = delete;

private:
    Connection& m_conn;
    TestDatabase::Workstation m_holder;
    std::optional<TableOutOfReach> m_away;
};

bool labelsOn(const frmSearch* w)
{
    return w->lblProcedures[0]->isEnabled() && w->lblProcedures[1]->isEnabled() && w->lblProcedures[2]->isEnabled();
}
bool labelsOff(const frmSearch* w)
{
    return !w->lblProcedures[0]->isEnabled() && !w->lblProcedures[1]->isEnabled() && !w->lblProcedures[2]->isEnabled();
}
} // namespace

// The general list's read of the patient chosen, or of the list, fails (a table held past the wait):
// the hand-off labels are off and say under them why and how to read again, the failure told once;
// choosing the patient again, or Refresh, once the read goes through, turns them on (they stayed off
// with no word).
TEST_F(Selection_, HandOffLabelsAfterAReadThatFailedSaySoUntilReadAgain)
{
    frmSearch* w = generalList();
    const int row = rowOf(w->MSHFlexList, QStringLiteral("2026900001"));
    ASSERT_GT(row, 0);
    const struct {
        const char* name;
        const char* table;
        std::function<void()> fail, readAgain;
        const char* words;
    } cases[] = {
        {"the patient's read, chosen again", "PATIENT_DATA..tbMaster", [&] { clickRow(w->MSHFlexList, row); },
         [&] { clickRow(w->MSHFlexList, row); }, "The patient's records could not be read. Choose the patient again, or press Refresh."},
        {"the patient's read, then Refresh", "PATIENT_DATA..tbMaster", [&] { clickRow(w->MSHFlexList, row); },
         [&] { w->Command2->click(); }, "The patient's records could not be read. Choose the patient again, or press Refresh."},
        {"the list's read, then Refresh", "PATIENT_DATA..tbPatient", [&] { w->Command2->click(); }, [&] { w->Command2->click(); },
         "The list could not be read. Press Refresh to read it again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clickRow(w->MSHFlexList, row);
        ASSERT_TRUE(labelsOn(w));
        {
            TableHeld held(conn(), QString::fromLatin1(c.table));
            UiScript::reset();
            c.fail();
            EXPECT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(" | ").toStdString();
            EXPECT_TRUE(labelsOff(w));
            EXPECT_TRUE(w->lblNotRead->isVisibleTo(w));
            EXPECT_EQ(w->lblNotRead->text(), QString::fromLatin1(c.words));
        }
        UiScript::reset();
        c.readAgain();
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
        EXPECT_TRUE(labelsOn(w));
        EXPECT_FALSE(w->lblNotRead->isVisibleTo(w));
    }
    // the reads sent ahead with a failed one are the connection's to let go, at its next statement
    conn().scalar(QStringLiteral("SELECT 1"));
}

TEST_F(Selection_, CaseListBlankRowAsksForNothing)
{
    frmCathPatients* w = caseList();
    w->txtSearch[1]->setText(QStringLiteral("NOSUCH"));
    w->Command1_Click();
    ASSERT_TRUE(ReadWhole(w));
    MainWindowLinks::EnablePatientMenus(false);
    UiScript::reset();
    w->MSHFlexList_Click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("No record found.")});
    EXPECT_FALSE(MainWindowLinks::PatientMenusEnabled());
}

TEST_F(Selection_, GeneralListFollowsItsOptionNotTheNumber)
{
    frmSearch* w = generalList(/*outPatients*/ true);
    const int row = rowOf(w->MSHFlexList, QStringLiteral("900102B"));
    ASSERT_GT(row, 0);
    clickRow(w->MSHFlexList, row);
    EXPECT_EQ(Selection.SelectedPatientType, QStringLiteral("O"));
    EXPECT_EQ(Selection.SelectedRoom, QStringLiteral("OPD"));
    for (QLabel* label : w->lblProcedures) EXPECT_TRUE(label->isEnabled());
}

TEST_F(Selection_, GeneralListGoesOnWithoutAMasterRecord)
{
    conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbMaster WHERE HospNum = '900001'"));
    frmSearch* w = generalList();
    w->txtSearch[2]->setText(QStringLiteral("2026900001"));
    w->Command1_Click();
    Selection.SelectedPatientName = QStringLiteral("SOMEONE ELSE");
    UiScript::reset();
    clickRow(w->MSHFlexList, 1);
    EXPECT_TRUE(UiScript::shown().isEmpty());
    EXPECT_EQ(Selection.SelectedPatientType, QStringLiteral("I"));
    EXPECT_EQ(Selection.SelectedRoom, QStringLiteral("201"));
    EXPECT_EQ(Selection.SelectedPatientName, QString()); // never another patient's name
}

TEST_F(Selection_, DoubleClickHandsTheRowToTheWorkspace)
{
    frmCathPatients* w = caseList();
    const int row = rowOf(w->MSHFlexList, QStringLiteral("900101B"));
    doubleClickRow(w->MSHFlexList, row);
    ASSERT_TRUE(frmFinal::isLoaded());
    frmFinal* ws = frmFinal::existing();
    EXPECT_EQ(ws->txtPno->text(), QStringLiteral("900006"));
    EXPECT_EQ(ws->txtID->text(), QStringLiteral("900101B"));
    EXPECT_EQ(ws->tabSSTab1->currentIndex(), 0);
    EXPECT_TRUE(ws->isVisible());
    EXPECT_TRUE(allPagesStale());
}

// Another window may write the program's selection meanwhile (a patient picker, the receivable
// search): the double-click hands over the row the list recorded.
TEST_F(Selection_, DoubleClickHandsOverTheRowTheListRecorded)
{
    for (const bool caseListWindow : {true, false}) {
        SCOPED_TRACE(caseListWindow ? "case list" : "general list");
        PatientListWindow* w = caseListWindow ? static_cast<PatientListWindow*>(caseList()) : generalList();
        const int row = rowOf(w->MSHFlexList, QStringLiteral("2026900003"));
        const int other = rowOf(w->MSHFlexList, QStringLiteral("2026900001"));
        ASSERT_GT(row, 0);
        ASSERT_GT(other, 0);
        clickRow(w->MSHFlexList, row);
        Selection.SelectedGridRow = Selection.SelectedListRow = other;
        Selection.SelectedHospNum = QStringLiteral("900001");
        Selection.SelectedIDNum = QStringLiteral("2026900001");
        w->MSHFlexList_DblClick();
        ASSERT_TRUE(frmFinal::isLoaded());
        EXPECT_EQ(frmFinal::existing()->Patient.IDNum, QStringLiteral("2026900003"));
        EXPECT_EQ(frmFinal::existing()->Patient.HospNum, QStringLiteral("900003"));
        delete frmFinal::existing();
        delete w;
    }
}

TEST_F(Selection_, HandOffDoesNotNeedASuccessfulSelection)
{
    frmCathPatients* w = caseList();
    const int row = rowOf(w->MSHFlexList, QStringLiteral("2026900012"));
    UiScript::reset();
    QTest::keyClick(w->MSHFlexList, Qt::Key_Home);
    w->MSHFlexList->setRow(row);
    w->MSHFlexList_RowColChange();
    QTest::keyClick(w->MSHFlexList, Qt::Key_Return); // the click, then the double-click
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("No Records Found!")});
    ASSERT_TRUE(frmFinal::isLoaded());
    EXPECT_EQ(frmFinal::existing()->txtID->text(), QStringLiteral("2026900012"));
}

TEST_F(Selection_, ActionLabelsOpenTheirTabs)
{
    frmSearch* w = generalList();
    const int row = rowOf(w->MSHFlexList, QStringLiteral("2026900001"));
    clickRow(w->MSHFlexList, row);
    const int tabs[3] = {0, 2, 6};
    for (int i = 0; i < 3; ++i) {
        if (frmFinal::isLoaded()) pages().XrayResultsStale = pages().MRIResultsStale = pages().NeuroResultsStale = false;
        QTest::mouseClick(w->lblProcedures[i], Qt::LeftButton);
        ASSERT_TRUE(frmFinal::isLoaded());
        EXPECT_EQ(frmFinal::existing()->tabSSTab1->currentIndex(), tabs[i]);
        EXPECT_EQ(frmFinal::existing()->txtID->text(), QStringLiteral("2026900001"));
        // every page marked stale; the selected tab has loaded its own page at once
        const bool xray = pages().XrayResultsStale, confinements = pages().ConfinementsStale;
        EXPECT_EQ(xray, i != 1);
        EXPECT_EQ(confinements, i != 2);
        pages().XrayResultsStale = pages().ConfinementsStale = true;
        EXPECT_TRUE(allPagesStale());
    }
}

TEST_F(Selection_, RegistrationModeClickSelectsNothing)
{
    setParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("1"));
    frmSearch* w = frmSearch::instance();
    w->show();
    w->txtSearch[2]->setText(QStringLiteral("2026900001"));
    w->Command1_Click();
    Selection.SelectedPatientName = QStringLiteral("KEPT");
    clickRow(w->MSHFlexList, 1);
    EXPECT_EQ(Selection.SelectedPatientName, QStringLiteral("KEPT"));
    EXPECT_FALSE(w->lblProcedures[0]->isEnabled());
}

TEST_F(Selection_, RegistrationModeDoubleClickRefusesAnOpenCaseElseOpensRegistration)
{
    setParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("1"));
    frmSearch* w = frmSearch::instance();
    w->show();
    w->txtSearch[2]->setText(QStringLiteral("2026900001"));
    w->Command1_Click();
    UiScript::reset();
    doubleClickRow(w->MSHFlexList, 1);
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("This patient is already registered as Cathlab patient.")});
    EXPECT_EQ(UiScript::shown().value(0).title, QStringLiteral("Message"));
    EXPECT_FALSE(frmRegistration::isLoaded());
    EXPECT_FALSE(frmFinal::isLoaded());

    // a patient without an open case (the case of this stay was revoked)
    w->txtSearch[2]->setText(QStringLiteral("2026900005"));
    w->Command1_Click();
    UiScript::reset();
    doubleClickRow(w->MSHFlexList, 1);
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
    ASSERT_TRUE(frmRegistration::isLoaded());
    EXPECT_TRUE(frmRegistration::existing()->CurrentlyRegistered);
    EXPECT_EQ(frmRegistration::existing()->Pno, QStringLiteral("900005"));
    EXPECT_EQ(frmRegistration::existing()->IDNo, QStringLiteral("2026900005"));
    EXPECT_FALSE(frmFinal::isLoaded());
}

// An in-patient of the general list becomes a case: every box the save's checks read can be
// reached on that road (JAVIER's file has no nationality, religion or attending doctor).
TEST_F(Selection_, RegistrationModeRegistersAnInPatientWhoseFileLacksDetails)
{
    setParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("1"));
    frmSearch* w = frmSearch::instance();
    w->show();
    w->txtSearch[2]->setText(QStringLiteral("2026900010"));
    w->Command1_Click();
    doubleClickRow(w->MSHFlexList, 1);
    ASSERT_TRUE(frmRegistration::isLoaded());
    frmRegistration* reg = frmRegistration::existing();
    EXPECT_EQ(reg->txtLastName->text(), QStringLiteral("JAVIER"));
    EXPECT_TRUE(reg->txtNationalityID->text().isEmpty());
    struct Reach { const char* what; QWidget* box; };
    const Reach boxes[] = {{"gender", reg->optFemale},         {"birth date", reg->txtBirthDate},
                           {"civil status", reg->cboCivilStatus}, {"zip code", reg->txtZipCode},
                           {"zip look-up", reg->cmdSearchZip},   {"nationality", reg->txtNationalityID},
                           {"nationality look-up", reg->cmdSearchNationality}, {"religion", reg->txtReligionID},
                           {"religion look-up", reg->cmdSearchReligion},       {"doctor", reg->txtDoctorID},
                           {"doctor look-up", reg->cmdDoctor}};
    for (const Reach& r : boxes) EXPECT_TRUE(r.box->isEnabled()) << r.what;
    // the names and the stay's account stay as the stay has them
    EXPECT_TRUE(reg->txtLastName->isReadOnly());
    EXPECT_FALSE(reg->optHospPlan[1]->isEnabled());

    FillCaseDetails(reg);
    UiScript::reset();
    reg->cmdSave->click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Successfully registered as Cathlab patient.")});
    EXPECT_EQ(scalarText(QStringLiteral("SELECT DoctorID FROM CLINICAL_AREA..tbCLPatient WHERE IDNum = '2026900010' "
                                        "AND RecordStatus = 'X'")),
              QStringLiteral("D001"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT NationalityID FROM PATIENT_DATA..tbMaster2 WHERE HospNum = '900010'")),
              QStringLiteral("FIL"));
}

// A visit that another program stored with its number in small letters ("900107b") is a visit
// (its letter, case aside): the general list shows it, and the registration entry it opens reads
// the person and the visit, not an empty in-patient record.
TEST_F(Selection_, RegistrationModeOpensAVisitStoredInSmallLetters)
{
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..TBOUTPATIENT (HospNum, IDNum, AdmDate, AccountNum, UserID, DoctorID1, OPDClass) "
                                  "VALUES ('900005', '900107b', ?, '900005', 'OPD01', 'D002', 'B')"),
                   {conn().serverDateTime()});
    setParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("1"));
    frmSearch* w = frmSearch::instance();
    w->show();
    QTest::mouseClick(w->optPatientType[1], Qt::LeftButton);
    int row = 0;
    for (int r = 1; r < w->MSHFlexList->Rows() && !row; ++r)
        if (w->MSHFlexList->TextMatrix(r, 2) == QStringLiteral("900107b")) row = r;
    ASSERT_GT(row, 0) << "the visit is not listed";
    UiScript::reset();
    doubleClickRow(w->MSHFlexList, row);
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
    ASSERT_TRUE(frmRegistration::isLoaded());
    frmRegistration* reg = frmRegistration::existing();
    EXPECT_EQ(reg->IDNo, QStringLiteral("900107b"));
    EXPECT_EQ(reg->PatientType, QStringLiteral("O"));
    EXPECT_EQ(reg->txtLastName->text(), scalarText(QStringLiteral("SELECT LastName FROM PATIENT_DATA..tbMaster WHERE HospNum = '900005'")));
    EXPECT_FALSE(reg->txtLastName->text().isEmpty());
    EXPECT_EQ(reg->txtIDNum->text(), QStringLiteral("900107b"));
    EXPECT_EQ(reg->txtDoctorID->text(), QStringLiteral("D002"));
}
