// The receivable patient search (keys, colours, refusals) and what a pick does to the window: the
// header of an in-patient and of an out-patient, a new pick starting clean, a refusal leaving no
// patient behind, and closing the window pointing the patient search back at the workspace's patient.
#include "support/ListItems.h"
#include "support/OneRowRule.h"
#include "receivables/ReceivableTest.h"

#include "patients/PatientSelection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListGrid.h"
#include "receivables/ReceivableEntryRow.h"
#include "shared/PatientHeader.h"
#include "shared/patient/PatientContext.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

using Col = ReceivableEntryRow::Column;

namespace {

class ReceivableSearchTest : public ReceivableTest {
protected:
    frmSearchRecievable* search() { return frmSearchRecievable::instance(); }
    // In-patients searched by their admission number, as typed in the box and searched.
    static void searchInPatients(frmSearchRecievable* s, const QString& idNum)
    {
        s->optPatientType[0]->click();
        s->txtSearch[2]->setText(idNum);
        s->Command1->click();
    }
    QStringList listedIDs()
    {
        QStringList ids;
        for (int r = 1; r < search()->MSHFlexList->Rows(); ++r) ids << search()->MSHFlexList->TextMatrix(r, 2);
        return ids;
    }
    QColor colour(int row) { return search()->MSHFlexList->item(row, 3)->foreground().color(); }
};

TEST_F(ReceivableSearchTest, KeysListDischargedPatientsWithTheirColours)
{
    frmSearchRecievable* s = search();
    s->show();
    // the name box drops digits and the apostrophe and takes upper case
    s->txtSearch[0]->setFocus();
    QTest::keyClicks(s->txtSearch[0], QStringLiteral("del'1a"));
    EXPECT_EQ(s->txtSearch[0]->text(), "DELA");
    EXPECT_TRUE(s->Command1->isEnabled());
    s->Command1->click();
    EXPECT_EQ(listedIDs(), QStringList({"RX001", "RX002"})); // newest discharge first; DELMAR is not DELA
    for (int r = 1; r <= 2; ++r) {
        const QString id = s->MSHFlexList->TextMatrix(r, 2);
        SCOPED_TRACE(id.toStdString());
        // billed: blue; unbilled under cash basis: red
        EXPECT_EQ(colour(r), id == "RX001" ? frmSearchRecievable::BilledColour() : frmSearchRecievable::CashBasisColour());
    }
    EXPECT_EQ(s->MSHFlexList->TextMatrix(1, 3), "DELAROSA   ,JUAN   PONCE ");
    // another box taking the focus empties the name; the other keys keep digits
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(s->txtSearch[1], &focusIn);
    EXPECT_EQ(s->txtSearch[0]->text(), "");
    QTest::keyClicks(s->txtSearch[1], QStringLiteral("R9002"));
    EXPECT_EQ(s->txtSearch[1]->text(), "R9002");
    s->optPatientType[1]->click(); // a switch empties and disables the list
    EXPECT_FALSE(s->MSHFlexList->isEnabled());
    s->Command1->click();
    EXPECT_EQ(listedIDs(), QStringList({"RX004B"}));
    // nothing found: the list stays disabled
    s->txtSearch[1]->setText(QStringLiteral("NOBODY"));
    s->Command1->click();
    EXPECT_FALSE(s->MSHFlexList->isEnabled());
}

// A patient another program stored a second time ('r9001 ' beside R9001, the rule of one row per
// hospital number lost): the search lists the stay once, the patient's names marked.
TEST_F(ReceivableSearchTest, AStayOfAPatientTwoRowsHoldIsListedOnce)
{
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbMaster_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) "
                                  "VALUES ('r9001 ', 'DELA ROSA', 'JUAN', 'PONCE')"));
    frmSearchRecievable* s = search();
    s->show();
    s->txtSearch[0]->setFocus();
    QTest::keyClicks(s->txtSearch[0], QStringLiteral("DELA"));
    s->Command1->click();
    EXPECT_EQ(listedIDs(), QStringList({"RX001", "RX002"}));
    EXPECT_EQ(s->MSHFlexList->TextMatrix(1, 3), "DELA ROSA ,JUAN PONCE / DELAROSA   ,JUAN   PONCE (2 rows)");
}

// The key typed stays in its box through each search, by Enter or by "&Search", and for the next
// opening: the user narrows it and searches again.
TEST_F(ReceivableSearchTest, TheKeyStaysInItsBoxAfterEachSearch)
{
    open();
    QStringList kept;
    QList<QStringList> listed;
    UiScript::queueDialog(QStringLiteral("frmSearchRecievable"), [&](QDialog* d) {
        auto* s = static_cast<frmSearchRecievable*>(d);
        s->txtSearch[0]->setFocus();
        QTest::keyClicks(s->txtSearch[0], QStringLiteral("DEL"));
        QTest::keyClick(s->txtSearch[0], Qt::Key_Return);
        kept << s->txtSearch[0]->text();
        listed << listedIDs();
        s->txtSearch[0]->setFocus();
        QTest::keyClicks(s->txtSearch[0], QStringLiteral("A"));
        QTest::mouseClick(s->Command1, Qt::LeftButton);
        kept << s->txtSearch[0]->text();
        listed << listedIDs();
        QTest::mouseClick(s->Command2, Qt::LeftButton);
    });
    w()->Command1[3]->click();
    EXPECT_EQ(kept, QStringList({"DEL", "DELA"}));
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed[0].contains("RX003")); // DELMAR
    EXPECT_EQ(listed[1], QStringList({"RX001", "RX002"}));
    EXPECT_EQ(search()->txtSearch[0]->text(), "DELA");
}

TEST_F(ReceivableSearchTest, PickRefusalsLeaveNothingPicked)
{
    open();
    const struct {
        const char *idNum, *message, *title;
        bool picked;
    } cases[] = {
        {"RX003", "Record indicates that the Patient's Account was already been invoiced ! \r\n Please contact Accounts Receivable "
                  "Section......",
         "Message", false},
        {"RX001", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idNum);
        UiScript::reset();
        pickThroughSearch(QString::fromLatin1(c.idNum));
        EXPECT_EQ(UiScript::lastText(), c.message);
        if (*c.message) EXPECT_EQ(LastShown().title, c.title);
        EXPECT_EQ(w()->Patient.has_value(), c.picked);
        EXPECT_EQ(w()->txtID->text(), c.picked ? c.idNum : "");
        EXPECT_EQ(w()->Command1[0]->isEnabled(), c.picked);
    }
    ASSERT_TRUE(w()->Patient);
    EXPECT_EQ(w()->Patient->company, "PERSONAL"); // no account number of its own
    // a stay the patient search cannot find: "No Records Found!" (the program's title), nothing picked
    UiScript::reset();
    UiScript::queueDialog(QStringLiteral("frmSearchRecievable"), [](QDialog* d) {
        auto* s = static_cast<frmSearchRecievable*>(d);
        searchInPatients(s, QStringLiteral("RX001"));
        s->MSHFlexList->setTextMatrix(1, 2, QStringLiteral("RX004B")); // billed, but no in-patient stay
        s->MSHFlexList->setCurrentCell(1, 1);
        s->PickReceivablePatient();
    });
    w()->Command1[3]->click();
    EXPECT_EQ(UiScript::lastText(), "No Records Found!");
    EXPECT_FALSE(w()->Patient);
    EXPECT_FALSE(w()->Command1[0]->isEnabled());
}

TEST_F(ReceivableSearchTest, HeaderOfInAndOutPatients)
{
    open();
    pickThroughSearch(QStringLiteral("RX001"));
    EXPECT_EQ(w()->txtPatient->text(), "DELAROSA ,JUAN PONCE");
    EXPECT_EQ(w()->txtPno->text(), "R9001");
    EXPECT_EQ(w()->txtRoom->text(), "205");
    EXPECT_EQ(w()->txtSex->text(), "M");
    EXPECT_FALSE(w()->txtDateDischarged->text().isEmpty());
    // a typed row, then another patient: asked first, and going on the new pick starts clean
    w()->txtAdiet->setText(QStringLiteral("SOFT DIET"));
    enter(QStringLiteral("HS"));
    enter(QStringLiteral("TST01"));
    ASSERT_EQ(cell(1, Col::ItemCode), "TST01");
    UiScript::reset();
    UiScript::queueAnswer(vbYes);
    pickThroughSearch(QStringLiteral("RX004B"), true);
    EXPECT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(w()->txtID->text(), "RX004B");
    EXPECT_EQ(w()->txtPatient->text(), "DELACRUZ ,ANA REYES");
    EXPECT_EQ(w()->txtRoom->text(), "ER/OPD");
    EXPECT_EQ(w()->txtBloodType->text(), "");
    EXPECT_EQ(w()->txtDiagnosis->text(), "");
    EXPECT_EQ(w()->txtAdiet->text(), "");
    EXPECT_EQ(cell(1, Col::ItemCode), "");
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(MainWindowLinks::MenuPatient().SelectedRoomClass, "A");
    EXPECT_TRUE(w()->Command1[0]->isEnabled());
    // an invoiced pick after a valid one leaves no header and no Save
    pickThroughSearch(QStringLiteral("RX003"));
    EXPECT_EQ(w()->txtID->text(), "");
    EXPECT_EQ(w()->txtPatient->text(), "");
    EXPECT_FALSE(w()->Command1[0]->isEnabled());
    EXPECT_TRUE(w()->txtMessage->isVisible());
}

TEST_F(ReceivableSearchTest, ClosingPointsThePatientSearchBackAtTheWorkspacesPatient)
{
    Selection.SelectedIDNum = QStringLiteral("RX003");
    Selection.SelectedHospNum = QStringLiteral("R9003");
    open();
    pickThroughSearch(QStringLiteral("RX001"));
    EXPECT_EQ(Session.PatientSearch->Admission()->IDNumber, "RX001");
    w()->close();
    EXPECT_EQ(Session.PatientSearch->Admission()->IDNumber, "RX003");
    EXPECT_FALSE(frmSearchRecievable::isLoaded());
}

// What the patient menus print of their patient (the patient's ledger and the request status, and more).
QStringList printed(const SelectionState& s)
{
    return {s.SelectedHospNum.trimmed(), s.SelectedIDNum.trimmed(), s.SelectedPatientType, s.SelectedPatientName,
            s.SelectedPatientAddress, s.SelectedCompany, s.SelectedAdmissionDate, s.SelectedDischargeDate, s.SelectedRoom,
            s.SelectedRoomRate, s.SelectedRoomClass, s.SelectedAccountNum};
}
QStringList menus() { return printed(MainWindowLinks::MenuPatient()); }

// After a pick the patient menus print wholly the patient picked here, whatever the patient lists had
// chosen, so that the patient's ledger prints one patient; the lists' selection itself is never
// written, and closing the window gives the menus the lists' patient back.
TEST_F(ReceivableSearchTest, APickIsThePatientOfThePatientMenusUntilTheWindowCloses)
{
    ASSERT_EQ(PatientSelection::SelectRow(QStringLiteral("900001"), QStringLiteral("2026900001"), 3, PatientSelection::Kind::InPatient,
                                          false, false),
              PatientSelection::Result::Selected);
    const SelectionState lists = Selection;
    ASSERT_NE(printed(lists)[5], "PERSONAL"); // the lists' patient has a company
    const struct {
        const char *idNum, *hospNum, *type, *name, *room;
    } cases[] = {
        {"RX001", "R9001", "I", "DELAROSA ,JUAN PONCE", "205"},
        {"RX004B", "R9002", "O", "DELACRUZ ,ANA REYES", "OPD"},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idNum);
        pickThroughSearch(QString::fromLatin1(c.idNum), *c.type == 'O');
        ASSERT_EQ(w()->txtID->text(), c.idNum);
        const QStringList now = menus();
        EXPECT_EQ(now.mid(0, 4), QStringList({c.hospNum, c.idNum, c.type, c.name}));
        EXPECT_EQ(now[5], "PERSONAL");
        EXPECT_EQ(now[8], c.room);
        EXPECT_FALSE(now[6].isEmpty());
        // nothing of the lists' patient stays beside it (both may share a patient type or a class)
        for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 11})
            if (!printed(lists)[i].isEmpty()) EXPECT_NE(now[i], printed(lists)[i]) << i;
        EXPECT_TRUE(Selection == lists);
    }
    // an invoiced pick changes nothing of it
    const QStringList picked = menus();
    pickThroughSearch(QStringLiteral("RX003"));
    EXPECT_EQ(menus(), picked);
    w()->close();
    EXPECT_EQ(menus(), printed(lists));
    EXPECT_TRUE(Selection == lists);
    EXPECT_EQ(Session.PatientSearch->Admission()->IDNumber, "2026900001");
}

// A patient the lists select after the pick is the newer choice: the menus print it, before and
// after the window closes.
TEST_F(ReceivableSearchTest, ASelectionInTheListsAfterThePickIsThePatientOfTheMenus)
{
    open();
    pickThroughSearch(QStringLiteral("RX001"));
    ASSERT_EQ(MainWindowLinks::MenuPatient().SelectedIDNum, "RX001");
    ASSERT_EQ(PatientSelection::SelectRow(QStringLiteral("900001"), QStringLiteral("2026900001"), 3, PatientSelection::Kind::InPatient,
                                          false, false),
              PatientSelection::Result::Selected);
    EXPECT_EQ(MainWindowLinks::MenuPatient().SelectedIDNum, "2026900001");
    w()->close();
    EXPECT_EQ(MainWindowLinks::MenuPatient().SelectedIDNum, "2026900001");
}

// Closing the search without trying a row keeps the patient picked before: its header is read again,
// Save stays on, and the rows typed stay. A row refused keeps them too, without a question, as it
// opens nobody; only a window holding nothing is left without a patient by a refusal.
TEST_F(ReceivableSearchTest, ClosingTheSearchWithoutATryKeepsThePatientPicked)
{
    open();
    pickThroughSearch(QStringLiteral("RX001"));
    ASSERT_TRUE(w()->Patient);
    enter(QStringLiteral("HS"));
    enter(QStringLiteral("TST01"));
    ASSERT_EQ(cell(1, Col::ItemCode), "TST01");
    for (bool byFrame : {false, true}) {
        SCOPED_TRACE(byFrame);
        w()->txtPatient->clear(); // read again, not left standing
        UiScript::queueDialog(QStringLiteral("frmSearchRecievable"), [byFrame](QDialog* d) {
            if (!byFrame) static_cast<frmSearchRecievable*>(d)->Command2->click();
        });
        w()->Command1[3]->click();
        ASSERT_TRUE(w()->Patient);
        EXPECT_EQ(w()->Patient->idNum, "RX001");
        EXPECT_EQ(w()->txtPatient->text(), "DELAROSA ,JUAN PONCE");
        EXPECT_TRUE(w()->Command1[0]->isEnabled());
        EXPECT_EQ(cell(1, Col::ItemCode), "TST01");
    }
    // A refused row opens nobody: nothing is asked, and the row typed stays with its patient.
    UiScript::reset();
    UiScript::setActive(true);
    pickThroughSearch(QStringLiteral("RX003"));
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Record indicates that the Patient's Account was already been invoiced ! "
                                                            "\r\n Please contact Accounts Receivable Section......")});
    ASSERT_TRUE(w()->Patient);
    EXPECT_EQ(w()->Patient->idNum, "RX001");
    EXPECT_EQ(w()->txtPatient->text(), "DELAROSA ,JUAN PONCE");
    EXPECT_TRUE(w()->Command1[0]->isEnabled());
    EXPECT_EQ(cell(1, Col::ItemCode), "TST01");
    // With nothing typed, a refusal leaves no patient.
    grid()->MoveTo(1, Col::Dept);
    key(Qt::Key_F3);
    ASSERT_EQ(cell(1, Col::ItemCode), "");
    UiScript::reset();
    UiScript::setActive(true);
    pickThroughSearch(QStringLiteral("RX003"));
    EXPECT_EQ(UiScript::texts().size(), 1);
    EXPECT_FALSE(w()->Patient);
    EXPECT_EQ(w()->txtPatient->text(), "");
    // a refusal, then the search closed by its frame, which unloads it: no patient stays either
    pickThroughSearch(QStringLiteral("RX001"));
    ASSERT_TRUE(w()->Patient);
    UiScript::queueDialog(QStringLiteral("frmSearchRecievable"), [](QDialog* d) {
        auto* s = static_cast<frmSearchRecievable*>(d);
        s->txtSearch[2]->setText(QStringLiteral("RX003"));
        s->Command1->click();
        s->MSHFlexList->setCurrentCell(1, 1);
        s->PickReceivablePatient();
        d->close();
    });
    w()->Command1[3]->click();
    EXPECT_FALSE(w()->Patient);
    EXPECT_EQ(w()->txtPatient->text(), "");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmSearchRecievable::isLoaded());
}

// The ledger's account is that of the stay picked, even when the person's later stay has another.
TEST_F(ReceivableSearchTest, APickedStayKeepsItsOwnAccount)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNum = 'C0001' WHERE IDNum = 'RX001'"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, AccountNum) "
                                  "VALUES ('RX009', 'R9001', '2026-12-01 08:00:00', '205', 'R9001')"));
    open();
    pickThroughSearch(QStringLiteral("RX001"));
    ASSERT_EQ(w()->txtID->text(), "RX001");
    EXPECT_EQ(MainWindowLinks::MenuPatient().SelectedAccountNum, "C0001");
}

// The header is the entry windows' one header widget, laid out in this window's order (the discharge
// date after the room), fed the patient value of the pick: the stay as every window reads it, a
// visit's dates with their time, and of a visit whose patient record is missing its dates alone.
TEST_F(ReceivableSearchTest, TheHeaderShowsThePatientValueOfThePick)
{
    open();
    PatientHeader* header = w()->frame3; // the entry windows' header type
    ASSERT_TRUE(header);
    auto* grid = qobject_cast<QGridLayout*>(header->layout());
    ASSERT_TRUE(grid);
    const auto at = [grid](int place) {
        QWidget* box = grid->itemAtPosition(place / 4, (place % 4) * 2 + 1)->widget();
        auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(place / 4, (place % 4) * 2)->widget());
        return box->objectName() + ' ' + (label ? label->text() : QString());
    };
    EXPECT_EQ(QStringList({at(6), at(7), at(8), at(9)}),
              QStringList({"txtDateAdmitted ADM. Date", "txtDob Birthdate", "txtRoom Room #", "txtDateDischarged DCR. Date"}));
    EXPECT_TRUE(w()->lblDeptCode->isHidden());

    const auto shown = [this] {
        QStringList texts;
        for (QLineEdit* box : {w()->txtPatient, w()->txtDoctor1, w()->txtDoctor2, w()->txtDoctor3, w()->txtID, w()->txtPno,
                               w()->txtDateAdmitted, w()->txtDateDischarged, w()->txtDob, w()->txtRoom, w()->txtAge,
                               w()->txtSex, w()->txtBloodType, w()->txtStatus, w()->txtAdiet, w()->txtDiagnosis})
            texts << box->text();
        return texts;
    };
    pickThroughSearch(QStringLiteral("RX001"));
    const auto texts = [](const PatientContext& p) {
        const std::array<QString, 16> t = p.headerTexts();
        return QStringList(t.begin(), t.end());
    };
    EXPECT_EQ(shown(), texts(PatientContextData::Load(conn(), QStringLiteral("R9001"), QStringLiteral("RX001"), {})));

    struct Case {
        const char* what;
        bool patientRecord;
        QStringList idPnoAdmittedDischargedRoom;
    };
    const Case visits[] = {
        {"visit", true, {"RX004B", "R9002", "11/20/2026 08:00:00 AM", "11/20/2026 12:00:00 PM", "ER/OPD"}},
        {"visit without its patient record", false, {"", "", "11/20/2026 08:00:00 AM", "11/20/2026 12:00:00 PM", ""}},
    };
    for (const Case& c : visits) {
        SCOPED_TRACE(c.what);
        if (!c.patientRecord) conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbMaster WHERE HospNum = 'R9002'"));
        pickThroughSearch(QStringLiteral("RX004B"), true);
        ASSERT_TRUE(w()->Patient);
        EXPECT_EQ(shown(), texts(ReceivableHeader(conn(), *w()->Patient)));
        EXPECT_EQ(QStringList({w()->txtID->text(), w()->txtPno->text(), w()->txtDateAdmitted->text(), w()->txtDateDischarged->text(),
                               w()->txtRoom->text()}),
                  c.idPnoAdmittedDischargedRoom);
        EXPECT_EQ(w()->txtPatient->text().isEmpty(), !c.patientRecord);
    }
}


// Another program's second row of a discharged stay's number ('2026000002 ', another patient's,
// not billed): the search lists each row of the number marked, and a pick of either tells in words
// that two rows hold it and takes no patient, where the pick took whichever row came first.
TEST_F(ReceivableSearchTest, AnAdmissionTwoRowsHoldIsListedMarkedAndRefusedInWords)
{
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbPatient_OneRow"));
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = '2026-11-07 10:00:00', BillingDate = '2026-11-08 10:00:00', "
                                  "InvoiceDate = NULL WHERE IDNum = '2026000002'"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) "
                                  "VALUES ('2026000002 ', 'R9003', '2026-11-01 08:00:00', '2026-11-07 10:00:00', '206')"));
    open();
    for (const QString& spelling : {QStringLiteral("2026000002"), QStringLiteral("2026000002 ")}) {
        SCOPED_TRACE(spelling.toStdString());
        QStringList listed;
        UiScript::reset();
        UiScript::queueDialog(QStringLiteral("frmSearchRecievable"), [&listed, spelling](QDialog* d) {
            auto* s = static_cast<frmSearchRecievable*>(d);
            searchInPatients(s, QStringLiteral("2026000002"));
            for (int r = 1; r < s->MSHFlexList->Rows(); ++r) {
                listed << s->MSHFlexList->TextMatrix(r, 3);
                if (s->MSHFlexList->TextMatrix(r, 2) == spelling) s->MSHFlexList->setCurrentCell(r, 1);
            }
            QTest::keyClick(s->MSHFlexList, Qt::Key_Return);
            s->reject();
        });
        w()->Command1[3]->click();
        listed.sort();
        EXPECT_EQ(listed, QStringList({QStringLiteral("DELMAR ,LINO  (2 rows)"), QStringLiteral("SANTOS ,CORAZON LOPEZ (2 rows)")}));
        const QString texts = UiScript::texts().join(QStringLiteral(" | "));
        EXPECT_TRUE(texts.contains(QStringLiteral("The database holds 2 rows for 2026000002 in PATIENT_DATA..tbPatient"))) << texts.toStdString();
        EXPECT_FALSE(w()->Patient.has_value());
        EXPECT_TRUE(w()->frame3->txtPatient->text().isEmpty()) << w()->frame3->txtPatient->text().toStdString();
    }
}

// Another program's second master row of the stay's patient (its hospital number in small letters and
// padded, another name): a pick tells in words that two rows hold the number and takes no patient,
// where it took the first row's name and address as the patient's.
TEST_F(ReceivableSearchTest, APatientWhoseMasterTwoRowsHoldIsRefusedInWords)
{
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbMaster_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('r9001 ', 'OTHER', 'PERSON')"));
    open();
    UiScript::reset();
    UiScript::queueDialog(QStringLiteral("frmSearchRecievable"), [](QDialog* d) {
        auto* s = static_cast<frmSearchRecievable*>(d);
        searchInPatients(s, QStringLiteral("RX001"));
        s->MSHFlexList->setCurrentCell(1, 1);
        QTest::keyClick(s->MSHFlexList, Qt::Key_Return);
        s->reject();
    });
    w()->Command1[3]->click();
    const QString texts = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(texts.contains(QStringLiteral("The database holds 2 rows for R9001 in PATIENT_DATA..tbMaster"))) << texts.toStdString();
    EXPECT_FALSE(w()->Patient.has_value());
    EXPECT_TRUE(w()->frame3->txtPatient->text().isEmpty()) << w()->frame3->txtPatient->text().toStdString();
}

} // namespace
