/*
 * Enters, sends and revokes the discharge order of one stay. The constructor builds the controls,
 * reads the admission date that limits the date pickers, and then loads the stored order or the
 * defaults for a new one. Each load also takes a basis of the stored values, and a save is checked
 * against it so that another workstation's change is not overwritten unasked. A preliminary save
 * reloads the window; a final save or a revocation closes it. Both saving and revoking need a
 * validated user first.
 */
#include "registration/frmHBPS.h"

#include "access/ActionApproval.h"
#include "components/login/clsCurrentuser.h"
#include "components/patient_search/clsPatientSearch.h"
#include "hospital/procedures/station/DischargeOrderProcedures.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/ui/GridTab.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "registration/DischargeData.h"
#include "registration/RegistrationData.h"
#include "registration/RegistrationKeys.h"
#include "access/UserValidation.h"
#include "registration/Pickers.h"
#include "shared/modGlobals.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/text/ColumnFit.h"
#include "shared/text/TextUtilities.h"
#include "shared/patient/PatientContext.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>

namespace {
QPlainTextEdit* textBox(QWidget* parent)
{
    auto* t = new QPlainTextEdit(parent);
    UpperCaseKeys(t);
    GridTab::LeaveByControlTab(t); // Tab types a tab: Ctrl+Tab moves on
    return t;
}
} // namespace

// The order of the last steps matters: the stay's number is set first, the admission date is read
// by it, and Form_Load comes last because its date limits use that date.
frmHBPS::frmHBPS(const PatientContext& patient, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Discharge Order"));
    auto* layout = new QGridLayout(this);
    auto* info = new QGroupBox(QStringLiteral("Discharge Information"), this);
    auto* il = new QGridLayout(info);
    dtpOrder = DatePicker(info);
    dtpOrderTime = TimePicker(info);
    dtpBill = DatePicker(info);
    il->addWidget(new QLabel(QStringLiteral("Ordered Date")), 0, 0);
    il->addWidget(dtpOrder, 0, 1);
    il->addWidget(new QLabel(QStringLiteral("Ordered Time ")), 1, 0);
    il->addWidget(dtpOrderTime, 1, 1);
    il->addWidget(new QLabel(QStringLiteral("Bill Up To")), 2, 0);
    il->addWidget(dtpBill, 2, 1);
    auto* operation = new QGroupBox(QStringLiteral("Operation Information"), this);
    auto* ol = new QGridLayout(operation);
    optWithOperation[0] = new QRadioButton(QStringLiteral("Yes"), operation);
    optWithOperation[1] = new QRadioButton(QStringLiteral("No"), operation);
    dtpOperation = DatePicker(operation);
    dtpOperTime = TimePicker(operation);
    txtOperation = textBox(operation);
    ol->addWidget(new QLabel(QStringLiteral("With Operation ?")), 0, 0);
    ol->addWidget(optWithOperation[0], 0, 1);
    ol->addWidget(optWithOperation[1], 0, 2);
    ol->addWidget(new QLabel(QStringLiteral("Operation Date")), 1, 0);
    ol->addWidget(dtpOperation, 1, 1, 1, 2);
    ol->addWidget(new QLabel(QStringLiteral("Operation Time")), 2, 0);
    ol->addWidget(dtpOperTime, 2, 1, 1, 2);
    ol->addWidget(new QLabel(QStringLiteral("Operation Procedure ")), 3, 0);
    ol->addWidget(txtOperation, 3, 1, 1, 2);
    auto* diagnosis = new QGroupBox(QStringLiteral("Medical Diagnosis"), this);
    (new QVBoxLayout(diagnosis))->addWidget(txtMedDiagnosis = textBox(diagnosis));
    auto* fees = new QGroupBox(QStringLiteral("Medical Fees"), this);
    auto* fl = new QVBoxLayout(fees);
    fl->addWidget(new QLabel(QStringLiteral("Doctor' Name                                   Amount"), fees));
    fl->addWidget(txtMedicalFees = textBox(fees));
    auto* remarks = new QGroupBox(QStringLiteral("Remarks"), this);
    (new QVBoxLayout(remarks))->addWidget(txtRemarks = textBox(remarks));
    // These are the columns LoadDischargeOrder shows in the same four boxes, so a box moved to
    // another column has to change in both places.
    const QString notice = QStringLiteral("STATION..TBNURSEDISCHARGENOTICE");
    FitToColumn(txtOperation, notice, QStringLiteral("Procedures"));
    FitToColumn(txtMedDiagnosis, notice, QStringLiteral("FinalDiagnosis"));
    FitToColumn(txtMedicalFees, notice, QStringLiteral("MedicalFees"));
    FitToColumn(txtRemarks, notice, QStringLiteral("Remarks"));
    layout->addWidget(info, 0, 0);
    layout->addWidget(operation, 0, 1);
    layout->addWidget(diagnosis, 1, 0);
    layout->addWidget(fees, 1, 1);
    layout->addWidget(remarks, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    // The position is the index Command1_Click receives: 0 preliminary, 1 final, 2 cancel. The
    // doubled ampersand shows as a single one, where a lone one would mark a shortcut key.
    const char* captions[] = {"Save As Preliminary Data", "Save && Send Final Discharge Notice to Billing", "Cancel"};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        buttons->addWidget(Command1[i]);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    cmdRevoke = new QPushButton(QStringLiteral("Revoke Discharge Order"), this);
    // Placed between the final save and Cancel on screen only; the Command1 indexes stay as they
    // are.
    buttons->insertWidget(2, cmdRevoke);
    layout->addLayout(buttons, 3, 0, 1, 2);
    StatusBar1 = new QStatusBar(this);
    const char* captionsBar[] = {"USERID", "", "BILLING DATE", "", "NOTICE DATE", ""};
    // Panels count from 1 while the captions count from 0. Odd panels are fixed captions; even
    // ones stretch and hold values: 2 the user, 4 the billing date, 6 the notice date.
    for (int i = 1; i <= 6; ++i) {
        panel[i] = new QLabel(QString::fromLatin1(captionsBar[i - 1]), StatusBar1);
        StatusBar1->addWidget(panel[i], i % 2 == 0 ? 1 : 0);
    }
    layout->addWidget(StatusBar1, 4, 0, 1, 2);
    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, &frmHBPS::Timer1_Timer);
    connect(cmdRevoke, &QPushButton::clicked, this, &frmHBPS::cmdRevoke_Click);
    // clicked fires for the user's action and not for setChecked, so the loading code has to call
    // setOperationEnabled itself after setting these buttons.
    for (QRadioButton* o : optWithOperation) connect(o, &QRadioButton::clicked, this, &frmHBPS::optWithOperation_Click);
    for (QDateEdit* d : {dtpOrder, dtpBill, dtpOperation}) {
        // Setting a range can move the date and so fire this signal again. The nested call sets
        // the same limits, nothing moves any more, and it ends there.
        connect(d, &QDateEdit::dateChanged, this, [this, d] { applyLimits(d != dtpOperation); });
        d->installEventFilter(this);
    }
    RegistrationKeys::DropApostrophes(this);

    m_id = patient.IDNum;
    m_patientName = patient.PatientName;
    m_patientType = patient.PatientType;
    // The type goes out with every saved order, so it is derived from the admission number when
    // the caller's context lacks it.
    if (m_patientType.isEmpty()) m_patientType = PatientTypeOfNumber(m_id);
    // The stay of the patient the order was given, read by its number, before the dates are limited.
    try {
        // If the read fails or gives no date, m_admitted stays invalid and applyLimits starts the
        // ranges at today instead.
        m_admitted = StayAdmissionDate(SharedConnection(), m_id).toDateTime().date();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    Form_Load();
}

QDate frmHBPS::admissionDate() const { return m_admitted; }

// The server's date comes first, so that a wrong workstation clock does not shift the limits; the
// local date serves only while the session has none.
QDate frmHBPS::today() const { return Session.ServerDate.isValid() ? Session.ServerDate.date() : QDate::currentDate(); }

// Keeps the dates within the stay. Admitted on the 3rd with today the 10th, order and operation
// may run from the 3rd to the 10th. An admission day later than today, or an unknown one, makes
// today the start. The billing date gets only a lower limit here, so it may lie ahead. A date
// outside a new range is moved to the nearest end.
void frmHBPS::applyLimits(bool orderAndBill)
{
    const QDate from = admissionDate().isValid() ? qMin(admissionDate(), today()) : today();
    if (orderAndBill) {
        dtpOrder->setDateRange(from, qMax(from, today()));
        dtpBill->setMinimumDate(from);
    }
    dtpOperation->setDateRange(from, qMax(from, today()));
}

// Disabling does not empty the fields. What they hold is ignored at saving time when No is chosen.
void frmHBPS::setOperationEnabled(bool on)
{
    dtpOperation->setEnabled(on);
    dtpOperTime->setEnabled(on);
    txtOperation->setEnabled(on);
}

// Runs at opening and again after each preliminary save, so every path has to set the panels and
// the operation fields anew.
void frmHBPS::Form_Load()
{
    panel[4]->clear();
    panel[6]->clear();
    setOperationEnabled(false);
    try {
        // Read before the order itself. A change made elsewhere between the two reads then makes
        // the next save ask; with the reads swapped it would pass unnoticed.
        m_read = ReadBasis(SharedConnection(), RegistrationData::DischargeOrderBasis(m_id));
        if (LoadDischargeOrder()) {
            QVariant billing;
            // Out-patient visits and admissions are loaded through different classes, and the
            // admission number tells which one applies. If the load fails, billing stays null and
            // the panel is blank.
            if (IsOutPatientNumber(m_id)) {
                clsOutPatient visit;
                if (visit.load(&SharedConnection(), m_id)) billing = visit.BillingDate;
            } else {
                clsAdmission stay;
                if (stay.load(&SharedConnection(), m_id)) billing = stay.BillingDate;
            }
            const QDateTime bill = billing.toDateTime();
            // A date no later than the first day of 1900 counts as no billing date and leaves the
            // panel blank.
            panel[4]->setText(bill.isValid() && bill.date() > QDate(1900, 1, 1) ? bill.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))
                                                                               : QString());
        } else {
            optWithOperation[0]->setChecked(false);
            optWithOperation[1]->setChecked(true);
            setOperationEnabled(false);
            // One reading of the server clock serves every field, so the dates and times of a new
            // order agree with each other.
            const QDateTime now = GetServerDate();
            // A new order starts with today as the earliest date. A later date change or loss of
            // focus runs applyLimits, which can take the start back to the admission day.
            for (QDateEdit* d : {dtpOrder, dtpBill, dtpOperation}) d->setMinimumDate(now.date());
            dtpOperation->setMaximumDate(now.date());
            for (QDateEdit* d : {dtpOrder, dtpBill, dtpOperation}) d->setDate(now.date());
            dtpOrderTime->setTime(now.time());
            dtpOperTime->setTime(now.time());
            clsAdmission stay;
            // An in-patient's new order begins with the diagnosis and procedures of the stay's
            // history. The procedures are filled in although No is selected, ready for a change to
            // Yes; they are not sent otherwise. Out-patients and stays that cannot be loaded start
            // blank.
            if (!IsOutPatientNumber(m_id) && stay.load(&SharedConnection(), m_id)) {
                txtMedDiagnosis->setPlainText(stay.History.FinalDiagnosis);
                txtOperation->setPlainText(stay.History.Procedures);
            } else {
                txtMedDiagnosis->clear();
                txtOperation->clear();
            }
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    panel[2]->setText(Session.CurrentUser ? Session.CurrentUser->EmployeeCode() : QString());
    Timer1->setInterval(1000);
    Timer1->start();
}

// Returns False, with no control touched, when the stay has no notice; Form_Load then fills in the
// defaults. Errors pass up to the try block there.
bool frmHBPS::LoadDischargeOrder()
{
    const Recordset rs = StationDb::Nurse_CheckDcrNotice(SharedConnection(), m_id.trimmed());
    if (rs.isEmpty()) return false;
    const QString status = rs.text(QStringLiteral("RecordStatus")).trimmed();
    const bool p = status == QLatin1String("P"), f = status == QLatin1String("F"), r = status == QLatin1String("R");
    // The status decides which actions are open. P closes all three; F leaves sending again and
    // revoking; R leaves only the preliminary save; other values, such as the S of a preliminary
    // save, leave all three. Cancel is not affected.
    Command1[0]->setEnabled(!p && !f);
    Command1[1]->setEnabled(!p && !r);
    cmdRevoke->setEnabled(!p && !r);
    // Limits go before dates: a picker moves a date outside its range to the nearest end, so a
    // stored date set first could be changed by the old limits.
    applyLimits(true);
    const QDate bill = rs.toDate(QStringLiteral("BillUpTo"));
    if (bill.isValid()) dtpBill->setDate(bill);
    // The operation date alone tells whether there was an operation, matching Command1_Click,
    // which passes an empty date and time when No is chosen.
    const bool withOperation = !rs.isNull(QStringLiteral("OperationDate"));
    optWithOperation[0]->setChecked(withOperation);
    optWithOperation[1]->setChecked(!withOperation);
    setOperationEnabled(withOperation);
    if (withOperation) {
        const QDateTime op = rs.toDateTime(QStringLiteral("OperationDate"));
        dtpOperation->setDate(op.date());
        dtpOperTime->setTime(op.time());
        txtOperation->setPlainText(rs.text(QStringLiteral("Procedures")));
    }
    const QDateTime ordered = rs.toDateTime(QStringLiteral("OrderedDate"));
    if (ordered.isValid()) {
        dtpOrder->setDate(ordered.date());
        dtpOrderTime->setTime(ordered.time());
    }
    txtMedicalFees->setPlainText(rs.text(QStringLiteral("MedicalFees")));
    txtRemarks->setPlainText(rs.text(QStringLiteral("Remarks")));
    txtMedDiagnosis->setPlainText(rs.text(QStringLiteral("FinalDiagnosis")));
    const QDateTime notice = rs.toDateTime(QStringLiteral("Noticedate"));
    // The notice date appears only for statuses P and F; for others the panel is blank even if the
    // row has a date.
    panel[6]->setText((p || f) && notice.isValid() ? notice.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString());
    QVariant raw = rs.value(QStringLiteral("RecordStatus"));
    // Kept for Timer1_Timer, which tests it every second.
    m_status = NullToStr(raw);
    return true;
}

void frmHBPS::optWithOperation_Click()
{
    applyLimits(false);
    setOperationEnabled(optWithOperation[0]->isChecked());
}

// Confirms, validates the user, gathers the fields and saves. Any index other than 0 or 1 is
// Cancel and stores nothing.
void frmHBPS::Command1_Click(int index)
{
    if (index != 0 && index != 1) {
        reject();
        return;
    }
    const bool final = index == 1;
    QString user;
    // Repeats until a user is validated or a question is answered No. For a final order the first
    // question returns on every round, so after a failed validation the user answers two questions
    // before trying again. No is the default button there, so a stray Enter does not send the
    // order.
    for (;;) {
        if (final &&
            MsgBox(QStringLiteral("Are you sure you want to send FINAL DISCHARGE ORDER to the Billing department?"),
                   vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Notification!")) == vbNo)
            return;
        if (const std::optional<ValidatedUser> validated = ValidateUser()) {
            // The order is recorded under the user validated here, who need not be the one signed
            // on.
            user = validated->userID;
            break;
        }
        const QString question =
            final ? QStringLiteral("You have entered invalid user information! Selected transaction(s) will not be saved! \n"
                                   "Are you sure you want to Send Final Discharge Order to the Billing department?")
                  : QStringLiteral("You have entered invalid user information!\nAre you sure you want to save DISCHARGE ORDER?");
        if (MsgBox(question, vbYesNo | vbInformation, QStringLiteral("Notification!")) == vbNo) return;
    }
    const bool withOperation = optWithOperation[0]->isChecked();
    try {
        const QDateTime now = GetServerDate();
        Connection& c = SharedConnection();
        // The billing date goes out at midnight, as its picker holds no time. With No selected,
        // the operation time and procedures are sent empty whatever the disabled fields still
        // show. Designated initializers must follow the order in which the members are declared,
        // so a new one goes in its declared place.
        const DischargeNotice order{
            .idNum = m_id, .userID = user, .sent = now, .ordered = QDateTime(dtpOrder->date(), dtpOrderTime->time()),
            .billUpTo = QDateTime(dtpBill->date(), QTime(0, 0)),
            .operation = withOperation ? QDateTime(dtpOperation->date(), dtpOperTime->time()) : QDateTime(),
            .diagnosis = txtMedDiagnosis->toPlainText(), .procedures = withOperation ? txtOperation->toPlainText() : QString(),
            .medicalFees = txtMedicalFees->toPlainText(), .remarks = txtRemarks->toPlainText(),
            .status = final ? QStringLiteral("F") : QStringLiteral("S"), .patientName = m_patientName.trimmed(),
            .patientType = m_patientType};
        // The basis to check against comes in as an argument, and the one returned replaces
        // m_read, so a later save is compared with what this one stored.
        const auto save = [&](const BasisValues& read) { m_read = RegistrationData::SaveDischargeOrder(c, order, read); };
        // The order may have been saved, sent or revoked at another workstation since it was read:
        // the user decides, with the stay held so that two saves go one after the other.
        if (!SaveOverChanges(m_read, ReplaceChangeQuestion(QStringLiteral("This discharge order was changed")), save)) return;
    } catch (const std::exception& e) {
        // its answer lost and found kept: as after the save, where saving again asked about the
        // user's own order as another workstation's change
        ReadAgainIfKept(this, [this, final] { orderSaved(final); });
        ShowErrorNotice(e);
        return;
    }
    orderSaved(final);
}

// Shared by the normal save and by one whose answer was lost but which is found stored, so both
// end alike.
void frmHBPS::orderSaved(bool final)
{
    if (final) accept();
    else Form_Load(); // the order as stored: what the next save is checked against
}

void frmHBPS::cmdRevoke_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to Revoke the Discharge Order?"), vbYesNo | vbQuestion, QStringLiteral("Message")) ==
        vbNo)
        return;
    // The retry question is handed to ValidateUser, so there is no loop here as in Command1_Click.
    // An empty result ends the method with the order unchanged.
    const std::optional<ValidatedUser> validated = ValidateUser(
        {.postOrCancel = 1,
         .reasonMaxLength = ReasonRoom(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"), QStringLiteral("RevokeReason"), false),
         .retryQuestion = QStringLiteral("You have entered invalid user information! \nAre you sure you want to revoke  Discharge Order?"),
         .retryTitle = QStringLiteral("Notification!")});
    if (!validated) return;
    DischargeData::OrderRevocation revocation{};
    try {
        // the order read again inside, its row held: one the billing printed since is not revoked
        revocation = DischargeData::RevokeOrder(SharedConnection(), m_id, validated->userID, validated->reason);
    } catch (const std::exception& e) {
        // its answer lost and found kept: the window ends as after the revocation, where revoking
        // again was told as revoked before
        ReadAgainIfKept(this, [this] { accept(); });
        ShowErrorNotice(e);
        return;
    }
    // The three outcomes differ only in their message. The window closes after each, since the
    // order it shows no longer matches the stored one or can no longer be revoked.
    if (revocation == DischargeData::OrderRevocation::Printed)
        MsgBox(QStringLiteral("The billing printed the processing sheet of this discharge order after this window read it. The order "
                              "was not revoked."),
               vbExclamation);
    else if (revocation == DischargeData::OrderRevocation::AlreadyRevoked)
        MsgBox(QStringLiteral("The discharge order had already been revoked."), vbExclamation);
    else MsgBox(QStringLiteral("Discharge Order Successfully Revoked!"), vbExclamation);
    accept();
}

void frmHBPS::Timer1_Timer()
{
    // Tests the status stored by the last load; the tick itself reads nothing from the database.
    if (m_status != QLatin1String("Y")) return;
    // Stopped before the message: a message box runs its own event loop, and a timer still running
    // would open another one each second.
    Timer1->stop();
    MsgBox(QStringLiteral("The Patient`s Processing Sheet Has Been Forwarded To Billing..."), vbOKOnly);
    accept();
}

bool frmHBPS::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the order or billing date renews all the limits, leaving the operation date only its
    // own.
    if (event->type() == QEvent::FocusOut) applyLimits(watched != dtpOperation);
    // False passes the event on, so the picker still does its own work on losing the focus.
    return false;
}
