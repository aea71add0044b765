// Discharge and room transfer, the discharge order, and the notices' clearance.
#include "support/ListItems.h"
#include "support/OneRowRule.h"
#include "support/RegistrationFixture.h"
#include "support/ScriptedValidation.h"
#include "support/ServerLink.h"
#include "support/Workstations.h"

#include "components/patient_search/clsPatientSearch.h"
#include "hospital/RowLocks.h"
#include "platform/db/DbError.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "registration/frmDischargeMenu.h"
#include "registration/frmDischargeNotice.h"
#include "registration/frmHBPS.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTreeWidget>

#include <functional>

namespace {

// Shared setup for the discharge tests, which click the windows' own buttons and then read back
// the rows left in the database. workspaceOn builds the patient handed to a window, while notice
// and pendingRequest write the rows that allow or stop a discharge. A click runs its whole chain
// of message boxes and dialogs before it returns, so answers and sign-ins have to be queued with
// UiScript before the click, and the texts shown are compared after it.
class Discharge : public RegistrationTest {
protected:
    // The patient as the workspace gives it; the lists point elsewhere: the patient search
    // component holds another in-patient's stay.
    void workspaceOn(const QString& idNum, const QString& room)
    {
        // Starts from a blank context because some tests call this once per case, and a field set
        // for one case must not reach the next.
        patient = PatientContext();
        patient.IDNum = idNum;
        patient.Room = room;
        patient.PatientName = QStringLiteral("PATIENT, THE");
        patient.PatientType = QStringLiteral("I");
        // The search is loaded with a stay other than the one under test: 2026900003 when the
        // patient is 2026900002, otherwise 2026900002. A window that took its admission from the
        // search instead of the context it was given would then act on the wrong stay, and the
        // checks by number would fail.
        Session.PatientSearch->ValidateAdmission(idNum == QLatin1String("2026900002") ? QStringLiteral("2026900003")
                                                                                       : QStringLiteral("2026900002"));
        // The selection globals disagree with the context too, in type ("O" against "I") and in
        // number, so a window that falls back on them is caught in the same way.
        Selection.SelectedPatientType = QStringLiteral("O");
        Selection.SelectedIDNum = QStringLiteral("2026000001B");
        GetServerDate();
    }
    PatientContext patient;
    void notice(const QString& idNum, const QString& status)
    {
        // The old order is removed first, so the admission has exactly one order, with the status
        // asked for, whatever the seed data or an earlier case left. It is written as CL002, which
        // keeps it apart from what the tests save as CL001.
        conn().execute(QStringLiteral("DELETE FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ?"), {idNum});
        conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, RecordStatus, OrderedDate, Noticedate, "
                                      "Remarks, UserID) VALUES (?, ?, GETDATE(), GETDATE(), 'GO HOME', 'CL002')"),
                       {idNum, status});
    }
    void pendingRequest(const QString& idNum)
    {
        // The fixed request number is what the tests delete by when they need the patient free of
        // requests again.
        conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID, Quantity, "
                                      "RequestDate, StationID, RecordStatus) VALUES ('RQTEST1', ?, 'LB', 'CBC', 1, GETDATE(), 'CL', NULL)"),
                       {idNum});
    }
    bool discharged(const QString& idNum)
    {
        // True only for exactly one stay with a discharge date. A number that has no stay counts 0
        // and reads as not discharged.
        return count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient WHERE IDNum = ? AND DcrDate IS NOT NULL"), {idNum}) == 1;
    }
};

// Each case starts from a state with a "P" order and no request, then spoils one thing. The text
// shown therefore tells which check stopped the discharge.
TEST_F(Discharge, TheChecksRunInTheirOrderBeforeTheQuestion)
{
    const QString noOrder = QStringLiteral("You are not allowed to discharge this patient. Please process/send first the Discharge "
                                           "Order to Billing Dept.");
    const QString notProcessed = QStringLiteral("You are not allowed to discharge this patient. Wait for the Billing to print the "
                                                "Processing Sheet.");
    // The preparation gets the open dialog, because one case changes a field of the window while
    // the others change rows in the database.
    struct Case { const char* what; std::function<void(frmDischargeMenu&)> prepare; QString text; };
    const Case cases[] = {
        {"no order", [this](frmDischargeMenu&) { conn().execute(QStringLiteral("DELETE FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = '2026900001'")); },
         noOrder},
        {"final, not processed", [this](frmDischargeMenu&) { notice(QStringLiteral("2026900001"), QStringLiteral("F")); }, notProcessed},
        {"before the admission",
         [](frmDischargeMenu& d) {
             // The minimum is lowered first because a date edit does not take a date below its
             // minimum. Without this line the 2 January 2000 set next might not stay in the field,
             // and the case would not test a date before the admission.
             d.dtpDCR0->setMinimumDate(QDate(2000, 1, 1));
             d.dtpDCR0->setDate(QDate(2000, 1, 2));
         },
         QStringLiteral("Invalid Discharged Date.")},
        {"pending request", [this](frmDischargeMenu&) { pendingRequest(QStringLiteral("2026900001")); },
         QStringLiteral("Patient Has Pending Request(s)! Can't Discharge this Patient.")},
    };
    for (const Case& c : cases) {
        workspaceOn(QStringLiteral("2026900001"), QStringLiteral("201"));
        // The database carries over from case to case, so the order is put back to "P" and the
        // test request removed each time round. The "no order" and "F" cases would otherwise
        // decide the outcome of the ones after them.
        notice(QStringLiteral("2026900001"), QStringLiteral("P"));
        conn().execute(QStringLiteral("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'RQTEST1'"));
        frmDischargeMenu dialog(patient);
        // Runs after the window is built, so the rows change while it is already open. The refusal
        // expected below comes only if the click reads the order and the requests at that moment.
        c.prepare(dialog);
        UiScript::reset();
        dialog.cmdOptions[0]->click();
        // Comparing with a list of exactly one text also proves that the confirmation question was
        // not reached.
        EXPECT_EQ(UiScript::texts(), QStringList{c.text}) << c.what;
        // value(0) gives an empty entry when no box was shown, so the case fails with its name
        // instead of stopping the run on a bad index.
        EXPECT_EQ(UiScript::shown().value(0).title, QStringLiteral("Notification")) << c.what;
        EXPECT_EQ(UiScript::shown().value(0).style, int(vbExclamation)) << c.what;
        EXPECT_FALSE(discharged(QStringLiteral("2026900001"))) << c.what;
    }
}

// No order is written here: the test relies on the seeded data for 2026900001 already letting the
// patient go.
TEST_F(Discharge, AProcessedOrderLetsThePatientGoWithResultAndDisposition)
{
    workspaceOn(QStringLiteral("2026900001"), QStringLiteral("201"));
    frmDischargeMenu dialog(patient);
    EXPECT_EQ(dialog.txtOldRoom->text(), QStringLiteral("201"));
    // The latest date that can be chosen comes from the server's date, not from the workstation's
    // clock.
    EXPECT_EQ(dialog.dtpDCR0->maximumDate(), Session.ServerDate.date());
    // "Autopsied" takes "Died" with it; another result cannot be chosen beside it
    dialog.optDisposition[3]->click();
    EXPECT_TRUE(dialog.optResults[3]->isChecked());
    dialog.optResults[1]->click();
    EXPECT_TRUE(dialog.optResults[3]->isChecked());
    EXPECT_FALSE(dialog.optResults[1]->isChecked());
    // Leaving "Autopsied" for another disposition must also take back the "Died" it had set, or
    // the patient would keep a result nobody chose.
    dialog.optDisposition[0]->click();
    EXPECT_FALSE(dialog.optResults[3]->isChecked());
    dialog.optResults[3]->click(); // "Died" alone is not a result
    EXPECT_FALSE(dialog.optResults[3]->isChecked());
    dialog.optResults[1]->click();
    dialog.dtpDCR1->setTime(QTime(10, 15));
    UiScript::queueAnswer(vbYes);
    dialog.cmdOptions[0]->click();
    EXPECT_EQ(UiScript::texts(), (QStringList{QStringLiteral("The Patient is about to be discharged. Do you want to proceed?"),
                                              QStringLiteral("Patient Successfully Discharged !")}));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("WARNING"));
    // The stored codes are the button's index plus one: optResults[1] is saved as 2 and
    // optDisposition[0] as 1, which with the user gives "2/1/CL001". Reordering the buttons would
    // change what is stored.
    EXPECT_EQ(text(QStringLiteral("SELECT DischargeResult || '/' || Disposition || '/' || DischargedBy FROM PATIENT_DATA..tbPatient "
                                  "WHERE IDNum = '2026900001'")),
              QStringLiteral("2/1/CL001"));
    EXPECT_TRUE(discharged(QStringLiteral("2026900001")));
}

// Calls the admission directly, without the window and its own checks, so the refusal can only
// come from the discharge itself.
TEST_F(Discharge, TheDischargeChecksThePendingRequestsAgainInsideItsTransaction)
{
    // The search is loaded with the stay under test here, unlike in workspaceOn, because
    // Admission() is taken from it.
    Session.PatientSearch->ValidateAdmission(QStringLiteral("2026900001"));
    clsAdmission* a = Session.PatientSearch->Admission();
    pendingRequest(QStringLiteral("2026900001"));
    EXPECT_FALSE(a->DischargePatient(QStringLiteral("2026900001"), QDateTime::currentDateTime(), QStringLiteral("1"),
                                     QStringLiteral("1"), QStringLiteral("CL001"), QStringLiteral("201"), QString()));
    EXPECT_EQ(a->DischargeRefusal, QStringLiteral("Patient Has Pending Request(s)! Can't Discharge this Patient."));
    EXPECT_FALSE(discharged(QStringLiteral("2026900001")));
    // A refusal has to end its transaction. Left open on the shared connection, it would take in
    // the statements that follow and keep its locks.
    EXPECT_FALSE(conn().inTransaction());
    // a stay discharged already is not discharged twice
    conn().execute(QStringLiteral("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'RQTEST1'"));
    // The same call as before succeeds once the request is gone, which shows that the request
    // alone was the obstacle. The repeat after it must fail and give a reason, but its wording is
    // left open.
    EXPECT_TRUE(a->DischargePatient(QStringLiteral("2026900001"), QDateTime::currentDateTime(), QStringLiteral("1"), QStringLiteral("1"),
                                    QStringLiteral("CL001"), QStringLiteral("201"), QString()));
    EXPECT_FALSE(a->DischargePatient(QStringLiteral("2026900001"), QDateTime::currentDateTime(), QStringLiteral("1"),
                                     QStringLiteral("1"), QStringLiteral("CL001"), QStringLiteral("201"), QString()));
    EXPECT_FALSE(a->DischargeRefusal.isEmpty());
}

// An order saved at another workstation while the discharge runs (the stay's row held, the request
// written, not yet committed): the discharge waits for it, then finds the request and is refused.
TEST_F(Discharge, ADischargeWaitsForARequestSavedAtTheSameMomentAndIsRefused)
{
    const QString id = QStringLiteral("2026900001");
    // A second connection plays the other workstation. Its work has to stay uncommitted in its own
    // transaction, because that is what the discharge on conn() must wait for.
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    HoldStay(*other, id); // as an order's save takes the stay
    other->execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID, Quantity, "
                                  "RequestDate, StationID) VALUES ('RQTEST2', ?, 'LB', 'CBC', 1, GETDATE(), 'CL')"),
                   {id});
    Session.PatientSearch->ValidateAdmission(id);
    clsAdmission* a = Session.PatientSearch->Admission();
    // Starts as true so that the check below fails if the discharge never ran.
    bool done = true;
    // The discharge cannot return while the other transaction holds the stay, so that transaction
    // has to be committed while the call is still waiting. A plain commit before the call would
    // test no waiting, and one after it would never be reached.
    CommitOnceWaitedFor(*other, conn(), [&] {
        done = a->DischargePatient(id, QDateTime::currentDateTime(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("CL001"),
                                   QStringLiteral("201"), QString());
    });
    // A fatal assertion inside a helper leaves only the helper, not the test. This stops the test
    // when the waiting itself went wrong, before the results are judged.
    ASSERT_FALSE(HasFailure());
    EXPECT_FALSE(done);
    EXPECT_EQ(a->DischargeRefusal, QStringLiteral("Patient Has Pending Request(s)! Can't Discharge this Patient."));
    EXPECT_FALSE(discharged(id));
}

// A room transfer at the moment another workstation transfers or discharges the same stay waits for
// it and works on the stay it left: the transfer from the room the other one chose, or no transfer
// of a stay discharged meanwhile.
TEST_F(Discharge, ARoomTransferAtTheSameMomentAsAnotherWaitsForIt)
{
    const QString id = QStringLiteral("2026900001");
    // Both workstations go through the same stored procedure, and only the connection, room and
    // user differ. The windows are left out, so the waiting seen here is the database's own.
    const auto transfer = [&](Connection& c, const char* room, const char* user) {
        c.call(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer"),
               {id, QString::fromLatin1(room), QDateTime::currentDateTime(), QString::fromLatin1(user), 1500.0, QStringLiteral("0")});
    };
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    transfer(*other, "305", "CL002");
    CommitOnceWaitedFor(*other, conn(), [&] { transfer(conn(), "303", "CL001"); });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(text(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {id}), QStringLiteral("303"));
    // The stay begins in room 201. The other workstation moves it to 305 without committing, and
    // this one asks for 303. The history must say 305/303: a transfer that had read the stay
    // before waiting would record 201/303.
    EXPECT_EQ(text(QStringLiteral("SELECT OldRoomID || '/' || NewRoomID FROM PATIENT_DATA..tbPatientRoomTransfer WHERE IDNum = ? "
                                  "AND UserID = 'CL001'"),
                   {id}),
              QStringLiteral("305/303"));

    // The second half opens a new transaction on the same connection, the one from the first half
    // having been committed during the wait.
    other->beginTrans();
    clsAdmission leaving;
    // This admission object works on the other workstation's connection, so its discharge belongs
    // to the transaction just begun and is not yet visible to conn().
    leaving.setConnection(other.get());
    // Asserted rather than expected: without this discharge the transfer below would have nothing
    // to wait for and nothing to be refused by.
    ASSERT_TRUE(leaving.DischargePatient(id, QDateTime::currentDateTime(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("CL002"),
                                         QStringLiteral("303"), QString()));
    QString refusal;
    CommitOnceWaitedFor(*other, conn(), [&] {
        // The refusal arrives as an exception and is caught inside the call, so the helper can
        // finish its work and the text can be judged afterwards.
        try {
            transfer(conn(), "201", "CL001");
        } catch (const DbError& e) {
            refusal = e.description();
        }
    });
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(refusal.contains(QStringLiteral("is not an open in-patient stay"))) << refusal.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {id}), QStringLiteral("303"));
    // Two rows are the transfers to 305 and 303 from the first half. The refused move to 201 must
    // leave no third row behind, as well as leaving the room at 303.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientRoomTransfer WHERE IDNum = ?"), {id}), 2);
}

// A nurse station another program stored twice (its key lost) is a catalogue's name: the new room
// typed is taken, its station marked, where the room was refused as two rows of nothing named.
TEST_F(Discharge, ARoomWhoseStationTwoRowsHoldIsTakenWithTheStationMarked)
{
    workspaceOn(QStringLiteral("2026900001"), QStringLiteral("201"));
    // The station is read from room 305's own row, so the duplicate stored below is certain to be
    // the one the window looks up for that room.
    const QString station = text(QStringLiteral("SELECT StationID FROM BUILD_FILE..tbCoRoom WHERE RoomID = '305'"));
    ASSERT_FALSE(station.isEmpty());
    // The table's key and its one-row rule both forbid a second row with the same StationID, so
    // both must be gone before the insert.
    LoseTableKey(conn(), QStringLiteral("STATION..tbNurseStation"));
    LoseOneRowRule(conn(), "station", "ux_tbNurseStation_OneRow");
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseStation (StationID, Station) VALUES (?, 'OTHER WING')"), {station});
    frmDischargeMenu dialog(patient);
    UiScript::reset();
    dialog.txtNewRoom->setText(QStringLiteral("305"));
    // Setting the text is not enough: the room is looked up when Return is pressed in the field,
    // as a user would do it.
    QTest::keyClick(dialog.txtNewRoom, Qt::Key_Return);
    EXPECT_TRUE(UiScript::texts().isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(dialog.txtNewRoom->text(), QStringLiteral("305"));
    // Only the ending is compared, because which of the two names stands before the mark is not
    // fixed.
    EXPECT_TRUE(dialog.txtNewStation->text().endsWith(QStringLiteral(" (2 rows)"))) << dialog.txtNewStation->text().toStdString();
}

TEST_F(Discharge, ARoomTransferMovesTheStayAndTheWorkspace)
{
    workspaceOn(QStringLiteral("2026900001"), QStringLiteral("201"));
    frmDischargeMenu dialog(patient);
    // A blank room is refused before anything else. The single text shows that neither the
    // question nor its outcome followed.
    dialog.cmdTransfer[0]->click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Can't save a blank new room.")});
    // a refused validation, then No: nothing moves and the dialog stays
    dialog.txtNewRoom->setText(QStringLiteral("305"));
    UiScript::reset();
    UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [](QDialog* d) { d->reject(); });
    // Answers are used in the order they are queued. The Yes is for the transfer question; without
    // it the No would be spent there and the refused validation would never be reached. The No
    // then declines to try again.
    UiScript::queueAnswer(vbYes);
    UiScript::queueAnswer(vbNo);
    dialog.cmdTransfer[0]->click();
    EXPECT_EQ(ItemAt(UiScript::texts(), -1),
              QStringLiteral("Selected patient will not be transfered to room 305 \nAre you sure you want to transfer this patient?"));
    EXPECT_EQ(text(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = '2026900001'")), QStringLiteral("201"));

    UiScript::reset();
    // No answer is queued for the transfer question this time, so the reply the box gives by
    // default must let the transfer go on to the validation.
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    dialog.dtpTimeTransfer->setTime(QTime(11, 40));
    dialog.cmdTransfer[0]->click();
    EXPECT_EQ(UiScript::texts(), (QStringList{QStringLiteral("Are you sure you want to Transfer this patient  to Room 305?"),
                                              QStringLiteral("Patient Successfully Transfered to 305.")}));
    EXPECT_EQ(text(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = '2026900001'")), QStringLiteral("305"));
    EXPECT_EQ(text(QStringLiteral("SELECT OldRoomID || '/' || NewRoomID || '/' || UserID FROM PATIENT_DATA..tbPatientRoomTransfer "
                                  "WHERE IDNum = '2026900001'")),
              QStringLiteral("201/305/CL001"));
    EXPECT_EQ(dialog.txtNewStation->text(), QStringLiteral("THIRD FLOOR NURSING"));
    // The window reports its outcome through this flag and its own copy of the patient, which the
    // caller reads once it has closed.
    EXPECT_TRUE(dialog.Transferred);
    EXPECT_EQ(dialog.Patient.Room, QStringLiteral("305")); // the workspace shows it and reads the stay again
}

TEST_F(Discharge, TheOrdersButtonsFollowItsStatus)
{
    struct Case { const char* status; bool preliminary, final, revoke; bool noticeShown; };
    // Each row gives the status and then whether preliminary, final, revoke and the notice text
    // are expected. With "R", for example, only the preliminary button is open, so a revoked order
    // can only be started again from there. "P" locks the three buttons, and "F" locks only the
    // preliminary one.
    const Case cases[] = {{"P", false, false, false, true}, {"F", false, true, true, true}, {"R", true, false, false, false},
                          {"Y", true, true, true, false},   {"S", true, true, true, false}};
    workspaceOn(QStringLiteral("2026900005"), QStringLiteral("303"));
    for (const Case& c : cases) {
        // The status is stored before the window is built, because the buttons are checked
        // straight after construction, with no further reading asked for.
        notice(QStringLiteral("2026900005"), QString::fromLatin1(c.status));
        frmHBPS order(patient);
        EXPECT_EQ(order.Command1[0]->isEnabled(), c.preliminary) << c.status;
        EXPECT_EQ(order.Command1[1]->isEnabled(), c.final) << c.status;
        EXPECT_EQ(order.cmdRevoke->isEnabled(), c.revoke) << c.status;
        EXPECT_EQ(!order.panel[6]->text().isEmpty(), c.noticeShown) << c.status;
        UiScript::reset();
        // The timer's handler is called directly, so the test need not wait for it to fire. Only
        // status "Y" may raise a box, and the reset above keeps anything shown earlier out of the
        // count.
        order.Timer1_Timer();
        EXPECT_EQ(UiScript::texts().size(), QString::fromLatin1(c.status) == QLatin1String("Y") ? 1 : 0) << c.status;
    }
}

TEST_F(Discharge, AnOrderIsSavedAsPreliminaryThenSentThenRevoked)
{
    workspaceOn(QStringLiteral("2026900005"), QStringLiteral("303"));
    // Without a stored order the window starts as for a new one: no operation chosen and its date
    // field closed.
    conn().execute(QStringLiteral("DELETE FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = '2026900005'"));
    frmHBPS order(patient);
    EXPECT_TRUE(order.optWithOperation[1]->isChecked());
    EXPECT_FALSE(order.dtpOperation->isEnabled());
    order.txtMedDiagnosis->setPlainText(QStringLiteral("STABLE ANGINA"));
    order.txtRemarks->setPlainText(QStringLiteral("PATIENT'S WIFE INFORMED"));
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    order.Command1[0]->click();
    // No order existed when the window read the admission and none was saved since, so there is
    // nothing to ask about before saving.
    EXPECT_TRUE(UiScript::shown().isEmpty());
    // The apostrophe in the remarks must come back as typed. The clearance window differs here,
    // storing a backquote in its place.
    EXPECT_EQ(text(QStringLiteral("SELECT RecordStatus || '/' || FinalDiagnosis || '/' || Remarks || '/' || UserID FROM "
                                  "STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = '2026900005'")),
              QStringLiteral("S/STABLE ANGINA/PATIENT'S WIFE INFORMED/CL001"));
    // saved without an operation, it reads back without one
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = '2026900005' "
                                   "AND OperationDate IS NULL")),
              1);
    EXPECT_TRUE(order.optWithOperation[1]->isChecked());
    EXPECT_TRUE(order.Command1[1]->isEnabled());

    // the final send asks again after a refused validation
    UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [](QDialog* d) { d->reject(); });
    // Dialogs of one name are served in the order queued: the first validation is refused and the
    // second signed. The other way round, the order would be sent at once and the repeat never
    // tested.
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    for (int i = 0; i < 3; ++i) UiScript::queueAnswer(vbYes); // No is the first question's default
    order.Command1[1]->click();
    // Three boxes are answered Yes, and the last of them is the send question, brought up again by
    // the refused validation.
    EXPECT_EQ(UiScript::texts().size(), 3);
    EXPECT_EQ(ItemAt(UiScript::texts(), -1), QStringLiteral("Are you sure you want to send FINAL DISCHARGE ORDER to the Billing department?"));
    EXPECT_EQ(text(QStringLiteral("SELECT RecordStatus FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = '2026900005'")),
              QStringLiteral("F"));
    EXPECT_TRUE(HasDischargeNotice(conn(), QStringLiteral("2026900005")));

    // A new window is built so that it reads the order in its sent state, "F", in which revoking
    // is allowed.
    frmHBPS again(patient);
    UiScript::reset();
    queueCancellationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("WRONG PATIENT"));
    again.cmdRevoke->click();
    EXPECT_EQ(ItemAt(UiScript::texts(), -1), QStringLiteral("Discharge Order Successfully Revoked!"));
    EXPECT_EQ(text(QStringLiteral("SELECT RecordStatus || '/' || RevokedBy || '/' || RevokeReason FROM "
                                  "STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = '2026900005'")),
              QStringLiteral("R/CL001/WRONG PATIENT"));

    // a revoked order saved again is the admission's one order once more, no longer revoked
    frmHBPS third(patient);
    UiScript::reset();
    third.txtMedDiagnosis->setPlainText(QStringLiteral("STABLE ANGINA"));
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    third.Command1[0]->click();
    // Joining a NULL with || makes the whole text NULL, so each emptied column is turned into '-'
    // first. COUNT(*) OVER () adds the number of rows: the final 1 in "S/-/-/-/1" shows that the
    // revoked row was used again instead of a second one being added.
    EXPECT_EQ(text(QStringLiteral("SELECT RecordStatus || '/' || COALESCE(RevokedBy, '-') || '/' || COALESCE(RevokeReason, '-') || '/' || "
                                  "CASE WHEN RevokeDate IS NULL THEN '-' ELSE 'dated' END || '/' || COUNT(*) OVER () FROM "
                                  "STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = '2026900005'")),
              QStringLiteral("S/-/-/-/1"));
}

TEST_F(Discharge, ANoticeIsClearedOnceWithItsRemarks)
{
    notice(QStringLiteral("2026900005"), QStringLiteral("F"));
    frmDischargeNotice list;
    list.cmdSelect->click(); // nothing chosen: nothing happens
    EXPECT_FALSE(list.Valid);
    QTreeWidgetItem* item = nullptr;
    // The row is found by its admission number in column 2, not by position, because the list may
    // hold other patients' notices.
    for (int i = 0; i < list.lvwRequest->topLevelItemCount(); ++i)
        if (list.lvwRequest->topLevelItem(i)->text(2) == QLatin1String("2026900005")) item = list.lvwRequest->topLevelItem(i);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->data(0, Qt::UserRole).toString(), QStringLiteral("open"));
    list.lvwRequest->setCurrentItem(item);
    list.cmdSelect->click();
    EXPECT_TRUE(list.Valid);
    // The chosen number is what the list hands on, and the clearance window below is opened with
    // it.
    EXPECT_EQ(list.IDNum, QStringLiteral("2026900005"));

    {
        frmClearPatient clearance;
        // The number has to be set before show(), which is when the window fills its fields from
        // it. The same order is kept wherever this window is opened.
        clearance.IDNum = list.IDNum;
        clearance.show();
        EXPECT_EQ(clearance.txtSname->text(), QStringLiteral("ESGUERRA"));
        // the admission date as every date shows: month and day in two digits
        const QDateTime admitted = conn().query(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                                                {list.IDNum}).toDateTime(QStringLiteral("AdmDate"));
        EXPECT_EQ(clearance.txtAdmDate->text(), admitted.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
        EXPECT_EQ(clearance.txtClearDate->text(), QStringLiteral("For clearing"));
        EXPECT_EQ(clearance.txtClearedBy->text(), QStringLiteral("(CL001) DELA CRUZ, ANA MARQUEZ"));
        // The apostrophe is typed on purpose: the clearance stores it as a backquote, so "NO CL'S
        // CHARGES" is read back below as "NO CL`S CHARGES".
        clearance.txtClearRemarks->setPlainText(QStringLiteral("NO CL'S CHARGES"));
        clearance.cmdSave->click();
        EXPECT_EQ(UiScript::lastText(), QStringLiteral("Patient has been cleared for discharge."));
    }
    EXPECT_EQ(text(QStringLiteral("SELECT ClearedBy || '/' || Remarks FROM STATION..tbNurseDeptClearance "
                                  "WHERE IDNum = '2026900005' AND DepartmentID = 'CL' AND ClearDate IS NOT NULL")),
              QStringLiteral("CL001/NO CL`S CHARGES"));
    // Opened again, the cleared notice can only be looked at: saving is off, the remarks are
    // read-only and the other button now says Close. That is what keeps one window after another
    // from clearing the notice twice.
    frmClearPatient cleared;
    cleared.IDNum = QStringLiteral("2026900005");
    cleared.show();
    EXPECT_FALSE(cleared.cmdSave->isEnabled());
    EXPECT_EQ(cleared.cmdIgnore->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(cleared.txtClearRemarks->isReadOnly());
    // an admission without a notice cannot be cleared
    frmClearPatient none;
    none.IDNum = QStringLiteral("2026900009");
    none.show();
    EXPECT_FALSE(none.cmdSave->isEnabled());
}

// Two workstations clear one notice at the same moment: the second waits for the first and finds
// it cleared; the notice keeps the first clearance, once, and the second is told who cleared it and
// that its remarks were not saved (no error). The first may be another station's program that
// writes the clearance row alone, its admission number padded and the department in small letters:
// the database's one clearance per department is what this one waits on.
TEST_F(Discharge, TwoWorkstationsClearingOneNoticeAtOnceClearItOnce)
{
    const QString id = QStringLiteral("2026900005");
    // The two ways the first workstation may clear the notice. Each runs on the other connection
    // and is left uncommitted, so the second workstation meets it only when it tries to save.
    const struct {
        const char* name;
        std::function<void(Connection&)> clear;
    } firsts[] = {
        {"this program", [&](Connection& c) {
             c.call(QStringLiteral("STATION..spCL_ClearPatientForDischarge"), {id, QStringLiteral("CL002"), QStringLiteral("FIRST")});
         }},
        {"another program", [&](Connection& c) {
             c.execute(QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearDate, ClearedBy, Remarks) "
                                      "VALUES (?, 'cl', GETDATE(), 'CL002', 'FIRST')"),
                       {id + QStringLiteral("  ")});
         }},
    };
    for (const auto& first : firsts) {
        SCOPED_TRACE(first.name);
        // The clearance kept from the case before would open the window with Save disabled, so it
        // is removed and the notice written afresh.
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = ?"), {id});
        notice(id, QStringLiteral("F"));
        auto other = TestDatabase::openAnother();
        other->beginTrans();
        first.clear(*other);
        frmClearPatient clearance;
        clearance.IDNum = id;
        clearance.show();
        // The first clearance is written but not committed, so this window still reads the notice
        // as open. If Save were disabled here, the clash below could not happen.
        ASSERT_TRUE(clearance.cmdSave->isEnabled());
        clearance.txtClearRemarks->setPlainText(QStringLiteral("SECOND"));
        UiScript::reset();
        CommitOnceWaitedFor(*other, conn(), [&] { clearance.cmdSave->click(); });
        ASSERT_FALSE(HasFailure());
        ASSERT_EQ(UiScript::texts().size(), 1);
        EXPECT_TRUE(UiScript::lastText().startsWith(QStringLiteral("This patient was cleared for discharge by CL002 on ")))
            << UiScript::lastText().toStdString();
        EXPECT_TRUE(UiScript::lastText().endsWith(QStringLiteral(" at another workstation after this window read it. Your remarks were "
                                                                 "not saved.")));
        // The style combines several flags in one number, so only the critical bits are looked at:
        // the message informs and is not an error.
        EXPECT_EQ(LastShown().style & vbCritical, 0);
        // With one row the MIN values are simply that row's own, and a second clearance would show
        // in the count. "1/CL002/FIRST" therefore means the first clearance stands untouched by
        // the remarks "SECOND".
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || '/' || MIN(ClearedBy) || '/' || MIN(Remarks) FROM STATION..tbNurseDeptClearance "
                                      "WHERE IDNum = ? AND DepartmentID = 'CL'"),
                       {id}),
                  QStringLiteral("1/CL002/FIRST"));
    }
}

} // namespace

namespace {

// A preliminary order saved from a window read before another workstation saved its own order:
// the save asks, naming who saved the other and when, before replacing it; No keeps the other's.
TEST_F(Discharge, AnOrderSavedElsewhereSinceTheWindowReadItIsNotReplacedUnasked)
{
    workspaceOn(QStringLiteral("2026900005"), QStringLiteral("303"));
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "yes" : "no");
        conn().execute(QStringLiteral("DELETE FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = '2026900005'"));
        // Built while no order exists, and before the other workstation saves one. This sequence
        // is what makes the window's reading out of date by the time it saves.
        frmHBPS order(patient);
        order.txtMedDiagnosis->setPlainText(QStringLiteral("MINE"));
        {
            auto other = TestDatabase::openAnother();
            // The three times differ on purpose: the message expected below names 10:15, so it
            // would show if the 10:00 or the midnight value were used instead. The operation date
            // is a null that keeps its date type.
            other->call(QStringLiteral("STATION..Nurse_SendDcrNotice"),
                        {QStringLiteral("2026900005"), QStringLiteral("CL002"), QDateTime(QDate(2026, 12, 12), QTime(10, 15)),
                         QDateTime(QDate(2026, 12, 12), QTime(10, 0)), QDateTime(QDate(2026, 12, 12), QTime(0, 0)),
                         QVariant(QMetaType(QMetaType::QDateTime)), QStringLiteral("THEIRS"), QString(), QString(), QString(),
                         QStringLiteral("S"), QStringLiteral("OTHER"), QStringLiteral("I")});
        }
        UiScript::reset();
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        UiScript::queueAnswer(answer);
        order.Command1[0]->click();
        ASSERT_EQ(UiScript::texts().size(), 1);
        EXPECT_EQ(ItemAt(UiScript::texts(), 0),
                  QStringLiteral("This discharge order was changed by CL002 on 12/12/2026 10:15 AM at another workstation after this "
                                 "window read it. Saving now replaces that change with what is on your screen. Would you like to proceed?"));
        // Yes puts this window's diagnosis and user in place of the other's. No must leave both as
        // CL002 saved them, with no mixture of the two.
        EXPECT_EQ(text(QStringLiteral("SELECT FinalDiagnosis || '/' || UserID FROM STATION..TBNURSEDISCHARGENOTICE "
                                      "WHERE IDNum = '2026900005'")),
                  answer == vbYes ? QStringLiteral("MINE/CL001") : QStringLiteral("THEIRS/CL002"));
        // Checked for both answers, since a transaction left open after No would go on holding
        // what it had locked.
        EXPECT_FALSE(conn().inTransaction());
    }
}

} // namespace

namespace {

// Rows another program stored under the admission number padded with blanks are the admission's
// rows: the department's clearance clears the row the ward wrote, and the history update writes
// into the stay's history and flags rows, never a second row beside them.
TEST_F(Discharge, RowsAnotherProgramStoredUnderAPaddedNumberAreUpdatedNeverDoubled)
{
    const QString id = QStringLiteral("2026900005"), padded = QStringLiteral("2026900005   ");
    const auto rowsOf = [&](const char* table, const char* columns) {
        // Matches the number in whatever padding or case it was stored, so a second row under the
        // plain number would appear as a second entry in the list. Table and column names cannot
        // be bound as parameters and are put into the text, while the number is bound.
        const Recordset rs = conn().query(QStringLiteral("SELECT %1 FROM %2 WHERE UPPER(TRIM(IDNum)) = ?")
                                              .arg(QLatin1String(columns), QLatin1String(table)),
                                          {id});
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList values;
            for (int f = 0; f < rs.fieldCount(); ++f) values << DbValue::text(rs.valueAt(r, f));
            rows << values.join(QLatin1Char('/'));
        }
        return rows;
    };

    // the ward's program listed the department for clearance under its padded number
    notice(id, QStringLiteral("F"));
    conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseDeptClearance WHERE UPPER(TRIM(IDNum)) = ?"), {id});
    // The row has no clearing date, so the department is listed but not yet cleared, and Save must
    // still be open.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID) VALUES (?, 'CL')"), {padded});
    {
        frmClearPatient clearance;
        clearance.IDNum = id;
        clearance.show();
        ASSERT_TRUE(clearance.cmdSave->isEnabled());
        clearance.txtClearRemarks->setPlainText(QStringLiteral("NO CHARGES LEFT"));
        UiScript::reset();
        clearance.cmdSave->click();
        EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Patient has been cleared for discharge.")});
    }
    // The number is compared with its blanks still on it: the clearance fills in the row as it was
    // stored, without changing its key or adding another.
    EXPECT_EQ(rowsOf("STATION..tbNurseDeptClearance", "IDNum, DepartmentID, ClearedBy, Remarks"),
              QStringList{padded + QStringLiteral("/CL/CL001/NO CHARGES LEFT")});

    // the stay's history and flags as another program keyed them
    for (const char* table : {"PATIENT_DATA..tbPatientHistory", "PATIENT_DATA..tbPatient2"})
        conn().execute(QStringLiteral("UPDATE %1 SET IDNum = ? WHERE UPPER(TRIM(IDNum)) = ?").arg(QLatin1String(table)), {padded, id});
    // The seeded stay may have no history row, in which case one is added under the padded number.
    // The flags row has to be there already, and the assertion after this stops the test if it is
    // not.
    if (count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?"), {padded}) == 0)
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum) VALUES (?)"), {padded});
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"), {padded}), 1);
    // the hospital's history update (no window of this program calls it) keeps to those rows too
    conn().call(QStringLiteral("STATION..Nurse_UpdatePatientHistory"),
                {id, QStringLiteral("SD"), QStringLiteral("UNSTABLE ANGINA"), QStringLiteral("CHEST PAIN")});
    EXPECT_EQ(rowsOf("PATIENT_DATA..tbPatientHistory", "IDNum, AdmittingDiagnosis, ChiefComplaint"),
              QStringList{padded + QStringLiteral("/UNSTABLE ANGINA/CHEST PAIN")});
    EXPECT_EQ(rowsOf("PATIENT_DATA..tbPatient2", "IDNum, DietID"), QStringList{padded + QStringLiteral("/SD")});
}

} // namespace

namespace {

// A discharge, a room transfer, a final discharge order sent or revoked, or a clearance whose
// commit's answer is lost and that the database kept: its window ends as after it, where it stayed
// open and doing it again was refused as done before, or asked about as another workstation's.
TEST_F(Discharge, AnActionWhoseAnswerWasLostAndThatWasKeptEndsItsWindowAsTheAction)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    const QString first = QStringLiteral("2026900001"), fifth = QStringLiteral("2026900005");
    const struct {
        const char* what;
        const char* window;
        QString idNum, room;
        std::function<void()> prepare;
        std::function<void(QDialog*)> act; // the clicks and answers of the action
        QString kept;
        QString storedQuery, stored; // what the database keeps of it
    } cases[] = {
        {"transfer", "frmDischargeMenu", first, QStringLiteral("201"), {},
         [](QDialog* d) {
             auto* menu = static_cast<frmDischargeMenu*>(d);
             menu->txtNewRoom->setText(QStringLiteral("305"));
             // Answers and sign-ins are queued inside the action, just before the click, because
             // the test resets the script before it opens the window.
             UiScript::queueAnswer(vbYes);
             queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
             menu->cmdTransfer[0]->click();
         },
         QStringLiteral("transfer of admission 2026900001 to room 305 saved"),
         QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = '2026900001'"), QStringLiteral("305")},
        {"discharge", "frmDischargeMenu", first, QStringLiteral("305"), {},
         [](QDialog* d) {
             auto* menu = static_cast<frmDischargeMenu*>(d);
             menu->optResults[1]->click();
             UiScript::queueAnswer(vbYes);
             menu->cmdOptions[0]->click();
         },
         QStringLiteral("discharge of admission 2026900001 saved"),
         QStringLiteral("SELECT CASE WHEN DcrDate IS NULL THEN 'in' ELSE 'out' END FROM PATIENT_DATA..tbPatient WHERE IDNum = '2026900001'"),
         QStringLiteral("out")},
        {"order sent", "frmHBPS", fifth, QStringLiteral("303"),
         [this] { conn().execute(QStringLiteral("DELETE FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = '2026900005'")); },
         [](QDialog* d) {
             auto* order = static_cast<frmHBPS*>(d);
             order->txtMedDiagnosis->setPlainText(QStringLiteral("STABLE ANGINA"));
             UiScript::queueAnswer(vbYes);
             queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
             order->Command1[1]->click();
         },
         QStringLiteral("discharge order of admission 2026900005 sent to the billing"),
         QStringLiteral("SELECT RecordStatus || '/' || FinalDiagnosis FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = '2026900005'"),
         QStringLiteral("F/STABLE ANGINA")},
        {"order revoked", "frmHBPS", fifth, QStringLiteral("303"), [this, fifth] { notice(fifth, QStringLiteral("F")); },
         [](QDialog* d) {
             UiScript::queueAnswer(vbYes);
             queueCancellationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("WRONG PATIENT"));
             static_cast<frmHBPS*>(d)->cmdRevoke->click();
         },
         QStringLiteral("discharge order of admission 2026900005 revoked"),
         QStringLiteral("SELECT RecordStatus || '/' || RevokedBy FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = '2026900005'"),
         QStringLiteral("R/CL001")},
        {"clearance", "frmClearPatient", fifth, QStringLiteral("303"), [this, fifth] { notice(fifth, QStringLiteral("F")); },
         [](QDialog* d) {
             auto* clearance = static_cast<frmClearPatient*>(d);
             clearance->txtClearRemarks->setPlainText(QStringLiteral("NO CL CHARGES"));
             clearance->cmdSave->click();
         },
         QStringLiteral("admission 2026900005 cleared for discharge"),
         QStringLiteral("SELECT ClearedBy || '/' || Remarks FROM STATION..tbNurseDeptClearance WHERE IDNum = '2026900005' "
                        "AND DepartmentID = 'CL' AND ClearDate IS NOT NULL"),
         QStringLiteral("CL001/NO CL CHARGES")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        workspaceOn(c.idNum, c.room);
        if (c.prepare) c.prepare();
        UiScript::reset();
        // Starts as true, and the result below as Rejected, so a handler that never ran or a
        // window that ended otherwise fails the checks.
        bool openAfter = true;
        // Queued before the window opens, because runModal does not return until the window has
        // ended. The handler is the only place where the test can act on it.
        UiScript::queueDialog(QString::fromLatin1(c.window), [&](QDialog* d) {
            {
                // Lives only for the action. It makes the answer to the commit go missing although
                // the database keeps the work, and the inner block ends it before the window's
                // state is read.
                LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
                lost.runWhileCommitting([&] { c.act(d); });
            }
            openAfter = d->isVisible();
        });
        int result = QDialog::Rejected;
        bool transferred = false;
        // each window opened as the program opens it: the workspace's patient, or the notice's number
        if (c.window == QLatin1String("frmDischargeMenu")) {
            frmDischargeMenu menu(patient);
            result = runModal(&menu);
            // Both the flag and the new room must have been set, as after a transfer whose answer
            // arrived.
            transferred = menu.Transferred && menu.Patient.Room == QLatin1String("305");
        } else if (c.window == QLatin1String("frmHBPS")) {
            frmHBPS order(patient);
            result = runModal(&order);
        } else {
            frmClearPatient clearance;
            clearance.IDNum = c.idNum;
            result = runModal(&clearance);
        }
        // The window must name what was kept, for example "The last save was kept: transfer of
        // admission 2026900001 to room 305 saved."
        EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: ") + c.kept + QStringLiteral("."))
            << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(openAfter);
        EXPECT_EQ(result, QDialog::Accepted);
        // True for the transfer case alone. The discharge uses the same window and must not report
        // a transfer.
        EXPECT_EQ(transferred, QLatin1String(c.what) == QLatin1String("transfer")); // the workspace takes the new room
        EXPECT_EQ(text(c.storedQuery), c.stored);
    }
}

// A preliminary order whose commit's answer is lost and that the database kept: the window reads the
// order again as after the save, where saving it again asked about the user's own order as another
// workstation's change.
TEST_F(Discharge, APreliminaryOrderWhoseAnswerWasLostAndThatWasKeptIsReadAgain)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    workspaceOn(QStringLiteral("2026900005"), QStringLiteral("303"));
    conn().execute(QStringLiteral("DELETE FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = '2026900005'"));
    QStringList afterKept, afterSecondSave;
    UiScript::queueDialog(QStringLiteral("frmHBPS"), [&](QDialog* d) {
        auto* order = static_cast<frmHBPS*>(d);
        order->txtMedDiagnosis->setPlainText(QStringLiteral("STABLE ANGINA"));
        {
            LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
            queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            lost.runWhileCommitting([order] { order->Command1[0]->click(); });
        }
        // The texts are copied before the reset, so the message about the lost answer and any
        // question from the second save can be judged apart.
        afterKept = UiScript::texts();
        UiScript::reset();
        // The second save carries a change of its own. Had the window kept its reading from before
        // the first save, it would find a newer order in the database and ask about it as someone
        // else's.
        order->txtRemarks->setPlainText(QStringLiteral("FETCHED BY HIS SON"));
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        order->Command1[0]->click();
        afterSecondSave = UiScript::texts();
        // A preliminary save leaves this window open, so it is closed here; otherwise runModal
        // below would not return.
        order->reject();
    });
    frmHBPS order(patient);
    runModal(&order);
    EXPECT_EQ(ItemAt(afterKept, -1), QStringLiteral("The last save was kept: discharge order of admission 2026900005 saved."));
    EXPECT_EQ(afterSecondSave, QStringList()); // saved without a question
    // The diagnosis from the first save and the remarks from the second stand in a single row,
    // still with status "S", so the second save updated the order the first one had left.
    EXPECT_EQ(text(QStringLiteral("SELECT RecordStatus || '/' || FinalDiagnosis || '/' || Remarks || '/' || COUNT(*) OVER () FROM "
                                  "STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = '2026900005'")),
              QStringLiteral("S/STABLE ANGINA/FETCHED BY HIS SON/1"));
}

} // namespace
