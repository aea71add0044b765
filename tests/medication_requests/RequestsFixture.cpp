/*
 * Prepares the database rows, component objects and global state that the request window tests run
 * against. SetUp creates the components on the test connection and publishes them as bare pointers
 * in Session, while the fixture's own members keep ownership; TearDown takes the pointers out
 * again. The flag setters write straight to the settings tables and then drop the kept reads, so
 * they belong before the step that is to see the new value. The other helpers script a dialog or
 * the entry box, count rows, or fill a request save for the in-patient.
 */
#include "RequestsFixture.h"

#include "components/Component.h"
#include "components/Drugs.h"
#include "components/StationComponents.h"
#include "components/code_search/frmCodeSearchList.h"
#include "components/patient_search/clsPatientSearch.h"
#include "platform/ui/MessageBox.h"
#include "shared/KeptReads.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

void RequestsTest::SetUp()
{
    DbTest::SetUp();
    StationParameters().LoadParameters();
    m_drugs.reset(ComponentFactory::createAs<clsDrug>(QStringLiteral("prjDrugDLL.clsDrug")));
    m_drugs->setConnection(&conn());
    Session.DrugCatalog = m_drugs.get();
    // Two separate objects of the same class are made, one for each Session slot, so that the two
    // lists do not share state.
    m_list.reset(ComponentFactory::createAs<clsListDrugs>(QStringLiteral("prjListDrugs.clsListDrugs")));
    m_list->setConnection(&conn());
    Session.DrugList = m_list.get();
    m_listCSR.reset(ComponentFactory::createAs<clsListDrugs>(QStringLiteral("prjListDrugs.clsListDrugs")));
    m_listCSR->setConnection(&conn());
    Session.DrugListCSR = m_listCSR.get();
    m_search.reset(ComponentFactory::createAs<clsCodeSearch>(QStringLiteral("CodeSearchform.clsCodeSearch")));
    m_search->setConnection(&conn());
    Session.CodeSearch = m_search.get();
    // One person gets both an in-patient admission and an out-patient visit, so both rows carry
    // T9001. The trailing B of TX0002B matters: patient() goes by it.
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('T9001', 'REYES', 'JUAN')"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, AccountNum) "
                                  "VALUES ('TX0001', 'T9001', ?, '205', 'T9001')"),
                   {QDateTime(QDate(2026, 12, 1), QTime(8, 0))});
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..TBOUTPATIENT (IDNum, HospNum, AdmDate, AccountNum) "
                                  "VALUES ('TX0002B', 'T9001', ?, 'T9001')"),
                   {QDateTime(QDate(2026, 12, 2), QTime(8, 0))});
    // The search is loaded after the inserts because it is asked for exactly these three keys.
    m_patients.reset(ComponentFactory::createAs<clsPatientSearch>(QStringLiteral("MasterSearch.clsPatientSearch")));
    m_patients->InitConnection(&conn(), QString());
    m_patients->LoadPatient(QStringLiteral("T9001"));
    m_patients->LoadAdmission(QStringLiteral("TX0001"));
    m_patients->LoadOutPatient(QStringLiteral("TX0002B"));
    Session.PatientSearch = m_patients.get();
    // Matches TX0001; a test that works on the visit has to set "O" itself.
    Selection.SelectedPatientType = QStringLiteral("I");
}

void RequestsTest::TearDown()
{
    // Cleared while the components still exist: the members are destroyed only with the fixture,
    // after TearDown, so Session is not left pointing at freed objects.
    Session.DrugCatalog = nullptr;
    Session.DrugList = Session.DrugListCSR = nullptr;
    Session.CodeSearch = nullptr;
    Session.PatientSearch = nullptr;
    DbTest::TearDown();
}

RequestPatient RequestsTest::patient(const QString& idNum) const
{
    RequestPatient p;
    p.HospNum = QStringLiteral("T9001");
    p.IDNum = idNum;
    p.PatientName = QStringLiteral("REYES, JUAN");
    p.Age = QStringLiteral("61");
    p.Sex = QStringLiteral("M");
    p.Account = QStringLiteral("PERSONAL");
    p.Room = QStringLiteral("205");
    // TX0002B gives "O" and TX0001 gives "I"; everything else, the room included, is the same for
    // both.
    p.PatientType = idNum.endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I");
    return p;
}

void RequestsTest::setHospitalFlag(const char* column, bool on)
{
    // A column name can't be a bound parameter, so it is put into the statement text and must be a
    // plain column name. Without a WHERE the flag is set in every row of the table.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET %1 = ?").arg(QString::fromLatin1(column)), {on ? 1 : 0});
    KeptReads::forget(); // as the program learns of a change made elsewhere (the main window activated again)
}

void RequestsTest::setNursingFlag(const char* column, bool on)
{
    conn().execute(QStringLiteral("UPDATE STATION..tbNursing_Settings SET %1 = ?").arg(QString::fromLatin1(column)), {on ? 1 : 0});
    KeptReads::forget(); // as the program learns of a change made elsewhere (the main window activated again)
}

void RequestsTest::enter(QLineEdit* box, const QString& text)
{
    // Selecting and deleting first empties the box even when the new text is empty, since
    // keyClicks then sends nothing and Enter falls on an empty box.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

void RequestsTest::queuePick(const QString& code)
{
    // Must be called before the action that opens the list. The code is captured by value because
    // the handler runs after this function has returned.
    UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [code](QDialog* d) {
        auto* list = static_cast<frmCodeSearchList*>(d);
        const int row = list->FindRow(code);
        if (row < 0) return; // not listed: the list is closed without a choice
        list->grdList->setCurrentCell(row, 0);
        list->cmdSelect->click();
    });
}

qint64 RequestsTest::requestCounter()
{
    return conn().query(QStringLiteral("SELECT LastNumber FROM STATION..tbNurseRequestCounter WHERE CounterID = 'REQUEST'"))
        .toLong(QStringLiteral("LastNumber"));
}

int RequestsTest::requestsOf(const QString& revenue)
{
    // Counts over both test admissions, so a row saved under the wrong one of them is counted too.
    return count(QStringLiteral("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum IN ('TX0001', 'TX0002B') "
                                "AND RevenueID = ?"),
                 {revenue});
}

MedicationRequestData::RequestSave RequestsTest::requestSave(const QString& revenue)
{
    MedicationRequestData::RequestSave in;
    in.hospNum = QStringLiteral("T9001");
    in.idNum = QStringLiteral("TX0001");
    in.patientType = QStringLiteral("I");
    in.revenue = revenue;
    in.userId = QStringLiteral("CL001");
    in.stationId = QStringLiteral("CL");
    return in;
}
