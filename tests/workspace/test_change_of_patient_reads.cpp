// A change of patient on the user's road: the case list's row clicked and double-clicked, the
// workspace handed the stay. An admission's master record and stay come in one statement for the
// list's selection, its header with its membership and package notes in one more, beside the
// request status's lists; what the screen and the globals show is what the separate reads give.
#include "support/ListItems.h"
#include "patients/GridDriver.h"
#include "support/PatientsFixture.h"
#include "support/EventCounter.h"

#include "components/patient_search/clsPatientSearch.h"
#include "patients/PatientSelection.h"
#include "patients/frmCathPatients.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shared/lookups/PatientPackageInfo.h"
#include "shared/modGlobals.h"
#include "shared/patient/PatientContext.h"
#include "workspace/frmFinal.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <functional>

using namespace GridDriver;

namespace {

// What a change of patient shows beyond the header's boxes: the PHIC label, the caption, the
// sections open, the notes the windows opened from the workspace get, the lists' selection.
struct Shown {
    QString philhealth, caption;
    bool labOpen = false;
    QString membership, admType, transplant, dialysis, room;
    QString selectedName, selectedAddress, selectedRoom, selectedClass, selectedRate, selectedAdmitted;
};

Shown shown(const frmFinal* w)
{
    const PatientContext& p = w->Patient;
    return {w->lblPhilhealth[1]->text(), w->windowTitle(), w->lstListLaboratory->isEnabled(), p.Membership, p.AdmType, p.TransplantText,
            p.DialysisText, p.Room, Selection.SelectedPatientName, Selection.SelectedPatientAddress, Selection.SelectedRoom,
            Selection.SelectedRoomClass, Selection.SelectedRoomRate, Selection.SelectedAdmissionDate};
}

// The records of the patient search component, as the windows opened later read them.
QStringList records(clsPatientSearch* search, bool inPatient)
{
    const clsPatientMaster* m = search->PatientMaster();
    QStringList r{m->LastName, m->FirstName, m->MiddleName, m->Sex, m->BirthDate.toString(), m->Address.CompleteAddress,
                  QString::number(m->loaded)};
    if (!inPatient) {
        const clsOutPatient* v = search->PatientClass()->clsOutPatient();
        return r << v->IDNumber << v->HospitalNumber << v->PackageID << v->OPDClass << v->Account.AccountNumber << v->Account.Company
                 << v->AdmissionDate.toString() << v->DischargeDate.toString() << v->BillingDate.toString() << QString::number(v->loaded);
    }
    const clsAdmission* a = search->Admission();
    return r << a->IDNumber << a->HospitalNumber << a->PackageID << a->Room.RoomID << a->Room.RoomClassID
             << QString::number(a->Room.RoomRate) << a->Account.AccountNumber << a->Account.Company << a->AdmissionDate.toString()
             << a->DischargeDate.toString() << a->BillingDate.toString() << a->History.AdmittingDiagnosis << a->History.ChiefComplaint
             << a->History.FinalDiagnosis << a->History.Procedures << QString::number(a->loaded);
}

} // namespace

class ChangeOfPatientReads : public PatientsTest {
protected:
    // The stay's package notes and membership as another program files them: the row keys as given.
    void fileNotes(const QString& idKey, const QString& packageKey)
    {
        conn().execute("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PackageID, transplantID, dialysisID, VIP, OkeyLab, OkeyXray, "
                       "OkeyUltra, OkeyPH, OkeyCS, OkeyCT, OkeyPT, OkeyHS, OkeyRTS, OkeyNU, OkeyAU) "
                       "VALUES (?, ?, '1', '2', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)",
                       {idKey, packageKey});
        conn().execute("INSERT INTO MEDICARE..tbPHICMembership (IDNum, PHICNumber, MemberType, Status) VALUES (?, '19-1-5', 'MEMBER', 'A')",
                       {idKey});
    }
    void dropNotes(const QString& id)
    {
        for (const char* table : {"PATIENT_DATA..tbPatient2", "MEDICARE..tbPHICMembership", "PATIENT_DATA..tbPatientHistory"})
            conn().execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ?").arg(QString::fromLatin1(table)), {id});
    }
    QString hospNumOfStay(const QString& id)
    {
        return conn().query("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?", {id}).text("HospNum");
    }
};

// Each case: the workspace holds another patient, the stay's row is double-clicked. An admission
// sends its selection's statement, its header's, and the request status's lists; what shows is
// what the separate reads of each record give (the membership's procedure, the package notes, the
// component's master and stay loads), and for a stay with every note filed, the notes themselves.
TEST_F(ChangeOfPatientReads, ARowDoubleClickedReadsItsSelectionInOneStatementAndShowsWhatTheSeparateReadsGive)
{
    const QString executiveCaption =
        QStringLiteral("Executive Package Type : EXECUTIVE CARDIAC CATH          ( Patient is Tag As VIP PATIENT ) "
                       "( Patient is Senior Citizen ) Executive Package Type : CORONARY ANGIOGRAM PACKAGE");
    conn().execute("INSERT INTO BUILD_FILE..tbExecPackageCode (PackageID, Description) VALUES ('PKG-CAG', 'EXECUTIVE CARDIAC CATH')");
    const struct Case {
        const char* what;
        QString id, before; // the stay double-clicked, the patient the workspace held
        std::function<void()> file;
        int statements;
        QString caption, philhealth; // empty: as the separate reads give them
    } cases[] = {
        {"an in-patient with every note filed", QStringLiteral("2026900001"), QStringLiteral("900101B"),
         [&] {
             const QString id = QStringLiteral("2026900001");
             dropNotes(id);
             fileNotes(id, QStringLiteral("PKG-CAG"));
             conn().execute("UPDATE PATIENT_DATA..tbPatient SET AdmType = 'ADM' WHERE IDNum = ?", {id});
             conn().execute("UPDATE PATIENT_DATA..tbMaster SET BirthDate = '1950-03-01 00:00:00' WHERE HospNum = ?", {hospNumOfStay(id)});
         },
         7, executiveCaption, QStringLiteral(" MEMBER")},
        {"an in-patient without flags, package, membership or history rows", QStringLiteral("2026900001"), QStringLiteral("900101B"),
         [&] { dropNotes(QStringLiteral("2026900001")); }, 7, QStringLiteral("Clinical Procedure"), QStringLiteral(" NON-PHIC")},
        {"an in-patient whose notes and master record another program filed padded and in small letters",
         QStringLiteral("2026900003"), QStringLiteral("900101B"),
         [&] {
             const QString id = QStringLiteral("2026900003"), hosp = hospNumOfStay(id);
             dropNotes(id);
             fileNotes(QStringLiteral("  ") + id + QStringLiteral(" "), QStringLiteral(" pkg-cag  "));
             conn().execute("UPDATE PATIENT_DATA..tbPatient SET AdmType = 'ADM' WHERE IDNum = ?", {id});
             conn().execute("UPDATE PATIENT_DATA..tbMaster SET BirthDate = '1950-03-01 00:00:00', HospNum = ? WHERE HospNum = ?",
                            {QStringLiteral(" ") + hosp.toLower() + QStringLiteral("  "), hosp});
         },
         7, executiveCaption, QStringLiteral(" MEMBER")},
        {"an out-patient", QStringLiteral("900101B"), QStringLiteral("2026900001"), [] {}, 17, QString(), QString()},
    };
    frmCathPatients* list = caseList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.file();
        const bool inPatient = !c.id.endsWith(QLatin1Char('B'));
        doubleClickRow(list->MSHFlexList, rowOf(list->MSHFlexList, c.before));
        ASSERT_TRUE(frmFinal::isLoaded());
        ASSERT_EQ(frmFinal::existing()->Patient.IDNum, c.before);

        QStringList statements;
        conn().setStatementObserver([&](const QString& sql, const QVariantList&) { statements << sql; });
        doubleClickRow(list->MSHFlexList, rowOf(list->MSHFlexList, c.id));
        conn().setStatementObserver({});
        const frmFinal* w = frmFinal::existing();
        ASSERT_EQ(w->Patient.IDNum, c.id) << UiScript::lastText().toStdString();
        EXPECT_EQ(statements.size(), c.statements) << statements.join(QStringLiteral("\n")).toStdString();
        const Shown s = shown(w);

        // the separate reads of each record, as other windows still make them
        const QString hosp = Selection.SelectedHospNum;
        clsPatientSearch separate(QStringLiteral("MasterSearch.clsPatientSearch"));
        separate.InitConnection(&conn(), QString());
        ASSERT_TRUE(separate.ValidatePatient(hosp.trimmed()));
        if (inPatient) ASSERT_TRUE(separate.ValidateAdmission(c.id));
        else ASSERT_TRUE(separate.PatientClass()->clsOutPatient()->OpenOutPatient(c.id, hosp));
        EXPECT_EQ(records(Session.PatientSearch, inPatient), records(&separate, inPatient));
        const PatientContextData::Membership m = PatientContextData::AdmTypeMembership(conn(), c.id);
        EXPECT_EQ(s.membership, m.membership);
        EXPECT_EQ(s.admType, m.admType);
        const PatientOtherInfo notes = LoadPatientPackageInfo(conn(), c.id);
        EXPECT_EQ(s.caption, notes.caption);
        EXPECT_EQ(s.transplant, notes.found ? TransplantText(notes.transplantID) : QString());
        EXPECT_EQ(s.dialysis, notes.found ? DialysisText(notes.dialysisID) : QString());
        EXPECT_EQ(s.selectedName, PatientSelection::SelectionName(separate.PatientMaster()->LastName, separate.PatientMaster()->FirstName,
                                                                  separate.PatientMaster()->MiddleName));
        EXPECT_EQ(s.selectedAddress, separate.PatientMaster()->Address.CompleteAddress);
        EXPECT_FALSE(separate.PatientMaster()->LastName.isEmpty());
        EXPECT_EQ(w->txtPatient->text(), s.selectedName);
        if (inPatient) {
            const clsAdmission* a = separate.Admission();
            EXPECT_EQ(s.selectedRoom, a->Room.RoomID);
            EXPECT_EQ(s.selectedClass, a->Room.RoomClassID);
            EXPECT_EQ(s.selectedRate, QString::number(a->Room.RoomRate));
            EXPECT_EQ(s.selectedAdmitted, PatientSelection::GeneralDateText(a->AdmissionDate));
            EXPECT_EQ(s.room, a->Room.RoomID);
            EXPECT_TRUE(s.labOpen); // no flags row, or every section open
        }
        // and what the stay's own notes say
        if (!c.caption.isEmpty()) EXPECT_EQ(s.caption, c.caption);
        if (!c.philhealth.isEmpty()) EXPECT_EQ(s.philhealth, c.philhealth);
        if (c.philhealth == QLatin1String(" MEMBER")) {
            EXPECT_EQ(s.admType, QStringLiteral("ADM"));
            EXPECT_EQ(s.transplant, QStringLiteral("Transplant"));
            EXPECT_EQ(s.dialysis, QStringLiteral("Post-Dialysis"));
        }
        if (c.philhealth == QLatin1String(" NON-PHIC")) {
            EXPECT_EQ(s.membership, QString());
            EXPECT_EQ(s.admType, QString());
            EXPECT_EQ(s.transplant, QString());
            EXPECT_EQ(w->txtAdiet->text(), QString());
            EXPECT_EQ(w->txtADMDiagnosis->text(), QString());
        }
    }
}

// A row whose master record is missing: the case list stops at "No Records Found!" and the
// component keeps the stay or visit it held (as when the stay was read only after the master);
// a selection that goes on without the master record (the general lists' way) reads the stay.
TEST_F(ChangeOfPatientReads, AMissingMasterRecordThatStopsTheSelectionLeavesTheComponentsStayAsItWas)
{
    frmCathPatients* list = caseList();
    const struct {
        QString held, missing; // the row selected first, the row whose master record is gone
    } cases[] = {{QStringLiteral("2026900001"), QStringLiteral("2026900003")}, {QStringLiteral("900101B"), QStringLiteral("900102B")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing.toStdString());
        const bool inPatient = !c.held.endsWith(QLatin1Char('B'));
        const auto stayId = [&] {
            return inPatient ? Session.PatientSearch->Admission()->IDNumber : Session.PatientSearch->PatientClass()->clsOutPatient()->IDNumber;
        };
        const int missingRow = rowOf(list->MSHFlexList, c.missing);
        ASSERT_GT(missingRow, 0);
        const QString hosp = list->MSHFlexList->TextMatrix(missingRow, 1);
        clickRow(list->MSHFlexList, rowOf(list->MSHFlexList, c.held));
        ASSERT_EQ(stayId(), c.held);
        conn().execute("DELETE FROM PATIENT_DATA..tbMaster WHERE HospNum = ?", {hosp});
        UiScript::reset();
        clickRow(list->MSHFlexList, missingRow);
        EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("No Records Found!")});
        EXPECT_EQ(stayId(), c.held);
        EXPECT_FALSE(Session.PatientSearch->PatientMaster()->loaded);

        EXPECT_EQ(PatientSelection::SelectRow(hosp, c.missing, missingRow,
                                              inPatient ? PatientSelection::Kind::InPatient : PatientSelection::Kind::OutPatient,
                                              /*reportMissingMaster*/ false, true),
                  PatientSelection::Result::Selected);
        EXPECT_EQ(stayId(), c.missing);
        EXPECT_EQ(Selection.SelectedPatientName, QString());
    }
}

// A change of patient sets each box of the header, the PHIC label and the caption once (each set
// is a repaint, and the caption renames the main window). A load that fails part way leaves none of
// the patient before it: what the load had not set yet is emptied.
TEST_F(ChangeOfPatientReads, TheHeaderIsSetOnceAndALoadThatFailsPartWayLeavesNothingOfThePatientBefore)
{
    frmCathPatients* list = caseList();
    const QString first = QStringLiteral("2026900001"), second = QStringLiteral("2026900003");
    const QString emptyCaption = WorkspaceCaption(QString());
    doubleClickRow(list->MSHFlexList, rowOf(list->MSHFlexList, first));
    ASSERT_TRUE(frmFinal::isLoaded());
    frmFinal* w = frmFinal::existing();
    const QString firstName = w->txtPatient->text();
    ASSERT_FALSE(firstName.isEmpty());
    int captions = 0, names = 0;
    QObject::connect(w, &QWidget::windowTitleChanged, w, [&] { ++captions; });
    QObject::connect(w->txtPatient, &QLineEdit::textChanged, w, [&] { ++names; });
    QObject::connect(w->txtDateAdmitted, &QLineEdit::textChanged, w, [&] { ++names; });
    conn().execute("UPDATE PATIENT_DATA..tbMaster SET BirthDate = '1950-03-01 00:00:00' WHERE HospNum = ?", {hospNumOfStay(second)});
    conn().execute("UPDATE PATIENT_DATA..tbMaster SET BirthDate = '1990-03-01 00:00:00' WHERE HospNum = ?", {hospNumOfStay(first)});
    doubleClickRow(list->MSHFlexList, rowOf(list->MSHFlexList, first));
    ASSERT_EQ(w->windowTitle(), emptyCaption);
    captions = names = 0;
    doubleClickRow(list->MSHFlexList, rowOf(list->MSHFlexList, second));
    ASSERT_EQ(w->Patient.IDNum, second);
    const QString secondName = w->txtPatient->text(), secondCaption = w->windowTitle();
    ASSERT_NE(secondName, firstName);
    ASSERT_NE(secondCaption, emptyCaption); // a senior citizen's caption says so
    EXPECT_EQ(captions, 1);
    EXPECT_EQ(names, 2); // the name and the admission date, once each

    // the load fails at the header's read, or after it at the request status's (whose notice the
    // load goes on after)
    const struct {
        const char* what;
        const char* failing; // a text of the statement that fails
        bool headerRead;     // the header was read before the failure
    } cases[] = {{"the header's read fails", "P.AttendingDr1", false}, {"the request status's read fails", "AS ItemDescription", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doubleClickRow(list->MSHFlexList, rowOf(list->MSHFlexList, first));
        ASSERT_EQ(w->txtPatient->text(), firstName);
        UiScript::reset();
        bool failed = false;
        conn().setStatementObserver([&](const QString& sql, const QVariantList&) {
            if (!failed && sql.contains(QLatin1String(c.failing))) {
                failed = true;
                throw DbError(QStringLiteral("The patient's records cannot be read."));
            }
        });
        doubleClickRow(list->MSHFlexList, rowOf(list->MSHFlexList, second));
        conn().setStatementObserver({});
        ASSERT_TRUE(failed);
        EXPECT_TRUE(UiScript::lastText().contains(QStringLiteral("cannot be read"))) << UiScript::lastText().toStdString();
        EXPECT_EQ(w->txtPatient->text(), c.headerRead ? secondName : QString());
        EXPECT_EQ(w->txtDateAdmitted->text().isEmpty(), !c.headerRead);
        EXPECT_EQ(w->lblPhilhealth[1]->text(), c.headerRead ? QStringLiteral(" NON-PHIC") : QStringLiteral(" "));
        EXPECT_EQ(w->windowTitle(), c.headerRead ? secondCaption : emptyCaption);
    }
}

// The loading panel shown and hidden around the request status's load lays nothing of the workspace
// out again: the same admission handed over again (nothing of the header changes its size) asks
// no new layout of the window.
TEST_F(ChangeOfPatientReads, TheLoadingPanelLaysNothingOfTheWorkspaceOutAgain)
{
    frmCathPatients* list = caseList();
    const QString id = QStringLiteral("2026900001");
    doubleClickRow(list->MSHFlexList, rowOf(list->MSHFlexList, id));
    ASSERT_TRUE(frmFinal::isLoaded());
    frmFinal* w = frmFinal::existing();
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents(); // the first load's layouts done
    EventCounter requests(QEvent::LayoutRequest);
    w->installEventFilter(&requests);
    doubleClickRow(list->MSHFlexList, rowOf(list->MSHFlexList, id));
    QCoreApplication::processEvents();
    w->removeEventFilter(&requests);
    EXPECT_EQ(w->Patient.IDNum, id);
    EXPECT_FALSE(w->pctMeter->isVisible());
    EXPECT_EQ(requests.count, 0);
}
