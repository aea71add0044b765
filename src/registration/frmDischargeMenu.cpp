/*
 * Runs two separate actions on one stay, a discharge and a room transfer, each on its own tab with
 * its own save and cancel. Form_Load reads the admission time, which bounds the discharge date,
 * and the room values that a later transfer is compared with. Both saves check first, then ask the
 * user, then write with a second check, because another workstation may change the stay while a
 * question is open. Completed saves end in accept(), and Transferred tells the opener that it was
 * a transfer.
 */
#include "registration/frmDischargeMenu.h"

#include "components/login/clsCurrentuser.h"
#include "components/patient_search/clsPatientSearch.h"
#include "hospital/procedures/station/DischargeOrderProcedures.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "registration/DischargeData.h"
#include "registration/Pickers.h"
#include "registration/RegistrationData.h"
#include "registration/RegistrationKeys.h"
#include "shared/CheckedSave.h"
#include "access/UserValidation.h"
#include "shared/modGlobals.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobalsRoutines.h"
#include "platform/ui/TextLimit.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace {
// The order of both lists matters: SaveDischarge stores position plus one as the code, so
// "Recovered" gives "1" and "Diagnosis Only" gives "5". "Died" and "Autopsied" both sit at index
// 3, which the click handlers test by number, so moving a label changes both the saved codes and
// the pairing.
const char* const kResults[] = {"Recovered", "Improved", "Unimproved", "Died", "Diagnosis Only"};
const char* const kDispositions[] = {"Discharged", "Transferred", "Absconded", "Autopsied", "DAMA/HAMA", "HPR"};

QLineEdit* lockedBox(QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    b->setReadOnly(true);
    return b;
}
} // namespace

frmDischargeMenu::frmDischargeMenu(const PatientContext& patient, QWidget* parent) : QDialog(parent), Patient(patient)
{
    setWindowTitle(QStringLiteral("Discharges /Room Transfer"));
    auto* layout = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    layout->addWidget(SSTab1);

    auto* discharge = new QWidget(SSTab1);
    auto* dl = new QGridLayout(discharge);
    auto* info = new QGroupBox(QStringLiteral("Discharge Information"), discharge);
    auto* il = new QGridLayout(info);
    txtAdmDate = lockedBox(info);
    txtADMTime = lockedBox(info);
    dtpDCR0 = DatePicker(info);
    dtpDCR1 = TimePicker(info);
    il->addWidget(new QLabel(QStringLiteral("Admission Date")), 0, 0);
    il->addWidget(txtAdmDate, 0, 1);
    il->addWidget(new QLabel(QStringLiteral("Admission Time")), 1, 0);
    il->addWidget(txtADMTime, 1, 1);
    il->addWidget(new QLabel(QStringLiteral("Discharge Date")), 2, 0);
    il->addWidget(dtpDCR0, 2, 1);
    il->addWidget(new QLabel(QStringLiteral("Discharge Time")), 3, 0);
    il->addWidget(dtpDCR1, 3, 1);
    auto* result = new QGroupBox(QStringLiteral("Result"), discharge);
    auto* rl = new QVBoxLayout(result);
    for (int i = 0; i < 5; ++i) {
        optResults[i] = new QRadioButton(QString::fromLatin1(kResults[i]), result);
        // Qt does not let code uncheck the checked button of an auto-exclusive group. The handlers
        // need to clear results, even down to none, so they keep the buttons exclusive themselves.
        // The dispositions below keep Qt's own exclusion.
        optResults[i]->setAutoExclusive(false);
        rl->addWidget(optResults[i]);
        // The clicked signal comes from the user's click and not from setChecked, so the two
        // handlers can set each other's buttons without calling one another.
        connect(optResults[i], &QRadioButton::clicked, this, [this, i] { optResults_Click(i); });
    }
    auto* disposition = new QGroupBox(QStringLiteral("Disposition"), discharge);
    auto* pl = new QVBoxLayout(disposition);
    for (int i = 0; i < 6; ++i) {
        optDisposition[i] = new QRadioButton(QString::fromLatin1(kDispositions[i]), disposition);
        pl->addWidget(optDisposition[i]);
        connect(optDisposition[i], &QRadioButton::clicked, this, [this, i] { optDisposition_Click(i); });
    }
    cmdOptions[0] = new QPushButton(QStringLiteral("Save Discharge"), discharge);
    cmdOptions[1] = new QPushButton(QStringLiteral("Cancel"), discharge);
    dl->addWidget(info, 0, 0, 1, 2);
    dl->addWidget(result, 1, 0);
    dl->addWidget(disposition, 1, 1);
    auto* db = new QHBoxLayout;
    db->addStretch(1);
    db->addWidget(cmdOptions[0]);
    db->addWidget(cmdOptions[1]);
    dl->addLayout(db, 2, 0, 1, 2);
    SSTab1->addTab(discharge, QStringLiteral("Discharge Patient"));

    auto* transfer = new QWidget(SSTab1);
    auto* tl = new QGridLayout(transfer);
    txtOldRoom = lockedBox(transfer);
    txtOldStation = lockedBox(transfer);
    txtNewRoom = new QLineEdit(transfer);
    SetMaxLength(txtNewRoom, 20);
    txtNewStation = lockedBox(transfer);
    dtpTimeTransfer = TimePicker(transfer);
    tl->addWidget(new QLabel(QStringLiteral("Old Room Number")), 0, 0);
    tl->addWidget(txtOldRoom, 0, 1);
    tl->addWidget(new QLabel(QStringLiteral("Old Station")), 1, 0);
    tl->addWidget(txtOldStation, 1, 1);
    tl->addWidget(new QLabel(QStringLiteral("New Room Number")), 2, 0);
    tl->addWidget(txtNewRoom, 2, 1);
    tl->addWidget(new QLabel(QStringLiteral("New Station")), 3, 0);
    tl->addWidget(txtNewStation, 3, 1);
    tl->addWidget(new QLabel(QStringLiteral("Time Transferrred")), 4, 0);
    tl->addWidget(dtpTimeTransfer, 4, 1);
    cmdTransfer[0] = new QPushButton(QStringLiteral("Save New Room"), transfer);
    cmdTransfer[1] = new QPushButton(QStringLiteral("Cancel"), transfer);
    auto* tb = new QHBoxLayout;
    tb->addStretch(1);
    tb->addWidget(cmdTransfer[0]);
    tb->addWidget(cmdTransfer[1]);
    tl->addLayout(tb, 5, 0, 1, 2);
    SSTab1->addTab(transfer, QStringLiteral("Room Transfer"));

    UpperCaseKeys(txtNewRoom);
    txtNewRoom->installEventFilter(this);
    RegistrationKeys::DropApostrophes(this);
    for (int i = 0; i < 2; ++i) {
        connect(cmdOptions[i], &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
        connect(cmdTransfer[i], &QPushButton::clicked, this, [this, i] { cmdTransfer_Click(i); });
    }
    // Comes after all widgets exist, since it fills boxes on both tabs.
    Form_Load();
}

// Gives an invalid date when the admission could not be read; callers must test isValid() before
// comparing.
QDate frmDischargeMenu::admissionDay() const { return m_admitted.date(); }

// The two reads fail separately: each shows its error and the dialog still opens. Without an
// admission date the two admission boxes are blank and the discharge date gets no lower limit.
void frmDischargeMenu::Form_Load()
{
    // The stay of the patient the dialog was given, read by its number.
    try {
        m_admitted = StayAdmissionDate(SharedConnection(), Patient.IDNum).toDateTime();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    const QDateTime admitted = m_admitted;
    txtAdmDate->setText(admitted.isValid() ? admitted.toString(QStringLiteral("MM/dd/yyyy")) : QString());
    txtADMTime->setText(admitted.isValid() ? admitted.toString(QStringLiteral("hh:mm:ss AP")) : QString());
    // The session's server date is preferred to the workstation clock, which serves only when the
    // session has none. SaveDischarge works out today in the same way, so the picker and the check
    // agree.
    const QDate today = Session.ServerDate.isValid() ? Session.ServerDate.date() : QDate::currentDate();
    // qMin keeps the lower limit from passing the upper one. If the stay is dated March 10 and
    // today is March 9, the minimum becomes March 9.
    if (admitted.isValid()) dtpDCR0->setMinimumDate(qMin(admitted.date(), today));
    dtpDCR0->setMaximumDate(today);
    dtpDCR0->setDate(today);
    txtOldRoom->setText(Patient.Room);
    txtOldStation->setText(Session.CurrentStationName.toString());
    // the room a transfer moves the patient from, as the dialog read it
    try {
        // Kept as the basis for SaveTransfer, which compares it with the database to notice a move
        // made after this point.
        m_roomRead = ReadBasis(SharedConnection(), RegistrationData::RoomBasis(Patient.IDNum));
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// Clears the other results, then lets the disposition decide. With "Autopsied" chosen, a click on
// "Improved" checks it, rechecks "Died" and clears "Improved" again, so "Died" alone remains. With
// another disposition, a click on "Died" leaves no result checked.
void frmDischargeMenu::optResults_Click(int index)
{
    // "Died" goes with "Autopsied" and with nothing else.
    for (int i = 0; i < 5; ++i)
        if (i != index) optResults[i]->setChecked(false);
    // Without auto-exclusion a click on a checked button unchecks it, so the clicked result is set
    // again here. "Died" is left out because the next line sets it from the disposition.
    if (index != 3) optResults[index]->setChecked(true);
    optResults[3]->setChecked(optDisposition[3]->isChecked());
    if (optDisposition[3]->isChecked())
        for (int i = 0; i < 5; ++i)
            if (i != 3) optResults[i]->setChecked(false);
}

void frmDischargeMenu::optDisposition_Click(int index)
{
    // "Autopsied" forces "Died" as the one result. Any other disposition only removes "Died" and
    // keeps a different result: going from "Autopsied" to "Discharged" leaves no result, while
    // "Improved" survives a change from "Discharged" to "Transferred".
    if (index == 3) {
        for (int i = 0; i < 5; ++i) optResults[i]->setChecked(i == 3);
    } else {
        optResults[3]->setChecked(false);
    }
}

void frmDischargeMenu::cmdOptions_Click(int index)
{
    if (index == 0) SaveDischarge();
    else reject();
}

void frmDischargeMenu::cmdTransfer_Click(int index)
{
    if (index == 0) SaveTransfer();
    else reject();
}

// Refusals come before the question, so the user is not asked to confirm a discharge that is
// already known to be impossible. Each refusal here, an exception, or answering No returns with
// the dialog open and nothing written.
void frmDischargeMenu::SaveDischarge()
{
    const QString id = Patient.IDNum.trimmed();
    const auto refuse = [](const QString& text) { MsgBox(text, vbOKOnly | vbExclamation, QStringLiteral("Notification")); };
    try {
        Connection& c = SharedConnection();
        if (const QString refusal = DischargeData::DischargeOrderRefusal(c, id); !refusal.isEmpty()) return refuse(refusal);
        const QDate day = dtpDCR0->date();
        const QDate today = Session.ServerDate.isValid() ? Session.ServerDate.date() : QDate::currentDate();
        const QDate admitted = admissionDay();
        // Both ends are allowed: a discharge on the admission day or today passes. When the
        // admission date is unknown only the upper limit is tested.
        if ((admitted.isValid() && day < admitted) || day > today) return refuse(QStringLiteral("Invalid Discharged Date."));
        if (!StationDb::List_PendingRequest(c, id).isEmpty())
            return refuse(QStringLiteral("Patient Has Pending Request(s)! Can't Discharge this Patient."));
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return;
    }
    // Codes count from 1 while the buttons count from 0, so "Died" at index 3 is stored as "4".
    for (int i = 0; i < 5; ++i)
        if (optResults[i]->isChecked()) DischargeResultCode = QString::number(i + 1);
    for (int i = 0; i < 6; ++i)
        if (optDisposition[i]->isChecked()) DispositionCode = QString::number(i + 1);
    const QDateTime dischargeAt(dtpDCR0->date(), dtpDCR1->time());
    if (MsgBox(QStringLiteral("The Patient is about to be discharged. Do you want to proceed?"), vbYesNo | vbCritical,
               QStringLiteral("WARNING")) == vbNo)
        return;
    DischargeData::DischargeOutcome outcome;
    try {
        // The order checked again as it stands now, the stay and the order held: the billing may
        // have revoked it since the question was asked.
        outcome = DischargeData::DischargeStay(
            SharedConnection(), {.idNum = id, .at = dischargeAt, .resultCode = DischargeResultCode, .dispositionCode = DispositionCode,
                                 .employeeCode = Session.CurrentUser ? Session.CurrentUser->EmployeeCode() : QString(),
                                 .room = Patient.Room, .doctorCode = Patient.AttendingDoctorCode});
    } catch (const std::exception& e) {
        // its answer lost and found kept: the dialog ends as after the discharge, where it stayed
        // open on a stay already discharged
        TellSaveFailed(
            this, e, [&e] { MsgBox(QStringLiteral("Error While Discharging Patient  ") + ErrorDescription(e), vbOKOnly); },
            [this] { accept(); });
        return;
    }
    // An order refusal must be tested before the discharged flag, because it keeps the dialog
    // open. Any other refusal is shown and then the dialog closes, as it does after a discharge.
    if (!outcome.orderRefusal.isEmpty()) return refuse(outcome.orderRefusal); // nothing written; the dialog stays
    if (outcome.discharged) MsgBox(QStringLiteral("Patient Successfully Discharged !"), vbOKOnly);
    else MsgBox(outcome.refusal, vbOKOnly | vbExclamation, QStringLiteral("Notification"));
    accept();
}

// Looks the typed room up and, when it is accepted, replaces the text with the room's own ID and
// fills in its station and rate. Enter, leaving the box and SaveTransfer all come through here.
// False means no search component, a room not accepted or an error, and then the station and rate
// keep their former values, so callers must not use them.
bool frmDischargeMenu::txtNewRoom_Validate()
{
    try {
        if (!Session.PatientSearch || !Session.PatientSearch->ValidateRoom(txtNewRoom->text())) return false;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
    // Read straight after the successful lookup and copied out at once, since the session's search
    // component is shared and its room can change with another search.
    const clsRoom* room = Session.PatientSearch->Room();
    txtNewRoom->setText(room->RoomID);
    txtNewStation->setText(room->Station.Description);
    NewRoomRate = room->RoomRate;
    return true;
}

// Order of steps: blank check, room lookup, comparison with the room read at load, confirmation,
// user validation, write. Nothing is written before the last step, so each earlier return leaves
// the patient in the old room.
void frmDischargeMenu::SaveTransfer()
{
    // Holds the text from before the lookup and serves only the blank test. The validation may
    // rewrite the box, so the later steps read it again.
    const QString room = txtNewRoom->text();
    if (room.isEmpty()) {
        MsgBox(QStringLiteral("Can't save a blank new room."), vbInformation, QStringLiteral("Notification"));
        return;
    }
    // The rate and station are those of the room as typed now, never of a room accepted earlier.
    if (!txtNewRoom_Validate()) {
        txtNewRoom->setFocus();
        return;
    }
    const QString id = Patient.IDNum.trimmed();
    const QString moved = ReplaceChangeQuestion(QStringLiteral("The room of this patient was changed"));
    // moved at another workstation since the dialog read the room: asked now, before the questions
    try {
        // Compares with the values handed in as read rather than with m_roomRead directly, so
        // SaveOverChanges decides which basis is checked.
        const auto check = [&](const BasisValues& read) { RequireUnchanged(SharedConnection(), RegistrationData::RoomBasis(id), read); };
        if (!SaveOverChanges(m_roomRead, moved, check)) return;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return;
    }
    // No closes the whole dialog here, unlike No at the discharge question, which leaves it open.
    if (MsgBox(QStringLiteral("Are you sure you want to Transfer this patient ") + QStringLiteral(" to Room ") + txtNewRoom->text() +
                   QStringLiteral("?"),
               vbYesNo | vbQuestion, QStringLiteral("Confirmation")) == vbNo) {
        reject();
        return;
    }
    const std::optional<ValidatedUser> validated =
        ValidateUser({.retryQuestion = QStringLiteral("Selected patient will not be transfered to room ") + txtNewRoom->text() +
                                       QStringLiteral(" \n") + QStringLiteral("Are you sure you want to transfer this patient?"),
                      .retryTitle = QStringLiteral("Notification!")});
    // Without a validated user the transfer stops and the dialog stays open with its entries. The
    // validated ID, not the session's user, is the one passed to the save.
    if (!validated) return;
    const QString user = validated->userID;
    try {
        // The tab has only a time, so the day comes from the server at the moment of saving: 14:30
        // in the picker on March 5 is stored as March 5, 14:30.
        const QDate today = GetServerDate().date();
        Connection& c = SharedConnection();
        // moved elsewhere while the user answered and validated, or at the same moment: asked again
        if (!SaveOverChanges(m_roomRead, moved, [&](const BasisValues& read) {
                // The returned values replace the basis only when the save succeeds; if it throws,
                // m_roomRead keeps what it held.
                m_roomRead = RegistrationData::SaveRoomTransfer(
                    c, {.idNum = id, .room = txtNewRoom->text(), .when = QDateTime(today, dtpTimeTransfer->time()), .userID = user,
                        .rate = NewRoomRate},
                    read);
            }))
            return; // No: the patient stays where the other workstation put it
    } catch (const std::exception& e) {
        // its answer lost and found kept: the dialog ends as after the transfer, where saving again
        // asked about the user's own transfer as another workstation's
        ReadAgainIfKept(this, [this, room = txtNewRoom->text()] { transferSaved(room); });
        ShowErrorNotice(e);
        return;
    }
    MsgBox(QStringLiteral("Patient Successfully Transfered to ") + txtNewRoom->text() + QStringLiteral("."), vbInformation,
           QStringLiteral("Notification"));
    transferSaved(txtNewRoom->text());
}

// Shared ending for a transfer that succeeded and for one whose save reported an error but was
// found kept.
void frmDischargeMenu::transferSaved(const QString& room)
{
    // the workspace shows the new room and reads the stay again
    Patient.Room = room;
    // Must be set before accept(), which a discharge uses too: the dialog result alone can't tell
    // the opener which of the two took place.
    Transferred = true;
    accept();
}

bool frmDischargeMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != txtNewRoom) return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The result is ignored because Enter is consumed either way; passed on, it could
            // press the dialog's default button.
            txtNewRoom_Validate();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or a popup does not mean the user has finished with the
        // box. Validating then would run a lookup, and perhaps show a message, each time the user
        // switches windows.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !isActiveWindow()) return false;
        // An empty box may be left freely, so the user can move on without naming a room. For a
        // rejected room the focus is returned through a zero timer, after the current focus change
        // has finished; with txtNewRoom as its context, the call is dropped if the box is
        // destroyed first.
        if (!txtNewRoom->text().isEmpty() && !txtNewRoom_Validate())
            QTimer::singleShot(0, txtNewRoom, [this] { txtNewRoom->setFocus(); });
    }
    return false;
}
