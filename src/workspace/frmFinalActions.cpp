// The workspace's action bar and function keys.
#include "workspace/frmFinal.h"

#include "results/frmReprintLabForm.h"
#include "medication_requests/RequestPatient.h"
#include "medication_requests/frmPharmacyRequest.h"

#include "components/StationComponents.h"
#include "components/patient_search/PatientHeaderRecords.h"
#include "components/patient_search/clsPatientSearch.h"
#include "components/login/clsCurrentuser.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Key.h"
#include "platform/ui/MessageBox.h"
#include "registration/frmDischargeMenu.h"
#include "registration/frmHBPS.h"
#include "shared/UserRights.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/modReports.h"
#include "shared/patient/AccountState.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListGrid.h"
#include "shared/patient/PatientContext.h"
#include "workspace/WorkspaceData.h"
#include "workspace/frmPostDiet.h"

#include <QLineEdit>
#include <QTimer>

namespace {

// Returns void so that a case in RunActionBarElement, itself void, can show the refusal and leave
// in one "return refuseRight(...)" statement. Form_KeyDown returns an int and therefore calls it
// first and returns separately.
void refuseRight(const QString& text, const QString& title = QStringLiteral("Message"))
{
    MsgBox(text, vbOKOnly | vbInformation, title);
}

// Asks HasUserRight again at each call and keeps no answer here. The id is the right's number as
// text, for example "1" for both medicine and supply requests.
bool right(const char* id) { return HasUserRight(SharedConnection(), QString::fromLatin1(id)); }

// The header's date texts ("mm/dd/yyyy hh:mm:ss AM/PM" or "mm/dd/yyyy") read back.
QDateTime headerDateTime(const QString& text)
{
    // The long form is tried first and the bare date second, taken as midnight: "03/05/2024"
    // becomes 03/05/2024 00:00:00. Empty text, or text in neither form, gives an invalid
    // QDateTime, which callers must test before formatting.
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    QDateTime dt = QDateTime::fromString(t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (!dt.isValid()) dt = QDateTime(QDate::fromString(t, QStringLiteral("MM/dd/yyyy")), QTime(0, 0));
    return dt;
}

// Text that cannot be read back gives an empty string, so a stay with no discharge date leaves its
// place in the statement blank.
QString datePart(const QString& text)
{
    const QDateTime dt = headerDateTime(text);
    return dt.isValid() ? dt.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// A text holding a date alone comes out as "12:00:00 AM", because headerDateTime sets midnight;
// only unreadable or empty text gives an empty string.
QString timePart(const QString& text)
{
    const QDateTime dt = headerDateTime(text);
    return dt.isValid() ? dt.toString(QStringLiteral("hh:mm:ss AP")) : QString();
}

} // namespace

// Exceptions are stopped here because Qt does not support throwing through its event loop.
// RunActionBarElement has no catch of its own and relies on this one.
void frmFinal::cmdNextPatient_Click(int index)
{
    // A failed look-up or record refresh of a button is told, and the button does nothing more.
    try {
        // The check stands inside the try, so an error raised while checking also ends as a
        // notice, and no button's work starts unless it returns true.
        if (!PatientReadOrRefused()) return;
        RunActionBarElement(index);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// Each case tests its right, where it has one, before opening a window. Failures of a look-up are
// thrown to cmdNextPatient_Click, which abandons the rest of the case; an index without a case
// does nothing.
void frmFinal::RunActionBarElement(int index)
{
    // A copy taken before any window runs, so the steps after a modal dialog still work on the
    // stay the button was pressed for.
    const QString id = Patient.IDNum;
    switch (index) {
    case 1:
    case 2: {
        // Medicines (1) and central supplies (2) share one path and differ in the texts, the
        // department code PH or CS and the medicine notice below.
        const bool pharmacy = index == 1;
        if (!right("1"))
            return refuseRight(pharmacy ? QStringLiteral("Sorry you don't have access right to Request Medicines!")
                                        : QStringLiteral("Sorry you don't have access right to Request Central Supplies!"));
        if (IsDepartmentCleared(SharedConnection(), id, pharmacy ? QStringLiteral("PH") : QStringLiteral("CS"))) {
            MsgBox(QStringLiteral("Patient is already cleared by (%1 Department). ")
                           .arg(pharmacy ? QStringLiteral("Pharmacy") : QStringLiteral("Central Supply")) +
                       QStringLiteral("If you have requests to make, notify the Billing staff") +
                       QStringLiteral(" immediately for further instructions."),
                   vbOKOnly | vbInformation, QStringLiteral("Message"));
            return;
        }
        // A notice, not a refusal: there is no return, and the request goes on after OK.
        if (pharmacy && GetPatientsMedFlag(SharedConnection(), id))
            MsgBox(QStringLiteral("Records indicate that this Patient is under patients medicine."), vbOKOnly | vbInformation,
                   QStringLiteral("Message"));
        // Placed ahead of the closed-account test and after the clearance refusal, so a cleared
        // patient causes no refresh. If it throws, the request window does not open.
        AccountState::RefreshPatientRecord(Patient.isInPatient());
        if (AccountClosed(SharedConnection(), id, Patient.PatientType)) {
            MsgBox(QStringLiteral("The patient's account has already been closed . ") +
                       QStringLiteral("If you have charges to make, notify the Billing staff") +
                       QStringLiteral(" immediately for further instructions."),
                   vbOKOnly | vbExclamation, QStringLiteral("Message"));
            return;
        }
        {
            // The inner braces destroy the window before the request status is read again below.
            frmPharmacyRequest menu(pharmacy ? QStringLiteral("PH") : QStringLiteral("CS"), RequestPatient::Of(Patient), this);
            // Lets the request window call this form's CSR(). The lambda holds a bare "this",
            // which is sound because the window is a local of this form's own method and ends
            // first.
            menu.CentralSupplyGate = [this] { CSR(); };
            runModal(&menu);
        }
        // Runs however the window was closed, since requests may have been made before it was
        // left.
        LoadRequestStatus();
        return;
    }
    case 5:
        if (!right("3")) return refuseRight(QStringLiteral("Sorry, you don't have access right to Charging Entry!"));
        return OpenChargingEntry();
    case 7:
        if (!right("9")) return refuseRight(QStringLiteral("Sorry you don't have access right for Assessment Entry!"));
        return OpenCashAssessment();
    case 9:
        return OpenClinicalAssessment();
    case 0: {
        // Filled by position, so this order must follow the member order of ReprintPatient; two
        // neighbouring texts swapped here would still compile.
        ReprintPatient patient{Patient.IDNum, Patient.HospNum, Patient.PatientName, Patient.Age, Patient.Sex, Patient.Room,
                               Patient.AttendingDoctor, Patient.AccountNumber, Patient.AttendingDoctorCode};
        frmReprintLabForm dialog(patient, this);
        runModal(&dialog);
        return;
    }
    case 3:
        if (!right("6")) return refuseRight(QStringLiteral("Sorry you don't have access right to Post New Diet!"));
        {
            // ShowModal gives a value when a diet was posted and nothing otherwise, so a cancelled
            // dialog leaves the box alone until the stored diet is read just below.
            frmPostDiet dialog(Patient, this);
            if (const std::optional<QString> posted = dialog.ShowModal()) txtAdiet->setText(*posted);
        }
        // The box shows the diet as stored: the catalogue's name of the code posted, or what
        // another workstation posted meanwhile.
        Patient.Diet = PatientContextData::AdmissionDiet(SharedConnection(), id);
        txtAdiet->setText(Patient.Diet);
        return;
    case 4:
        // Either right is enough to open the menu, since it serves both discharge and transfer;
        // the refusal needs both to be missing.
        if (!right("4") && !right("5"))
            return refuseRight(QStringLiteral("Sorry you don't have access right to Discharge and Transfer Room of Patient!"));
        {
            frmDischargeMenu dialog(Patient, this);
            runModal(&dialog);
            // A transfer shows the new room at once and reads the stay again.
            if (dialog.Transferred) {
                Patient.Room = dialog.Patient.Room;
                txtRoom->setText(Patient.Room);
                // Starting a QTimer that already runs restarts its interval, so the reading comes
                // one full interval after the transfer.
                Timer1->start();
            }
        }
        return;
    case 6:
        if (!right("6")) return refuseRight(QStringLiteral("Sorry you don't have access right to Send Clearance/Discharge Order!"));
        // Must come before the grid test: the test reads the cells this call brings up to date,
        // and a failed load would leave them meaningless.
        if (!LoadRequestStatus()) return; // told: the pending requests are not known
        // Row 0 holds the headings, so text in row 1, column 1 means at least one request is
        // pending. One cell is enough to decide.
        if (!mshflexProcessed[1]->TextMatrix(1, 1).isEmpty()) {
            MsgBox(QStringLiteral("You can`t send discharge order at this time.There are still pending requests."), vbOKOnly,
                   QStringLiteral("Message"));
            return;
        }
        {
            frmHBPS dialog(Patient, this);
            runModal(&dialog);
        }
        // Runs whether or not an order was sent. The in-patient flag is worked out from the number
        // copied at the start, not from Patient after the dialog.
        AccountState::RefreshPatientRecord(!IsOutPatientNumber(id));
        return;
    default:
        return;
    }
}

// Builds 17 values that carry no names, so position alone identifies them. The two empty strings
// keep places 14 and 15, which leaves the employee name at 16 and the attending doctor at 17;
// removing one would shift those after it.
QVariantList frmFinal::StatementOfAccountParams() const
{
    HeaderMaster m;
    PatientHeaderRecords::LoadPatientMaster(SharedConnection(), Patient.HospNum, m);
    const QString account = m.AccountNumber.trimmed();
    // the patient's own account however its writer spelled the number (the key rule)
    const QString company = Key(Patient.HospNum) == Key(account) ? QStringLiteral("PERSONAL") : m.Company.trimmed();
    return {Patient.IDNum,
            Session.HospAddress,
            Patient.PatientName,
            m.CompleteAddress.trimmed(),
            account,
            company,
            Patient.HospNum,
            datePart(Patient.DateAdmitted),
            datePart(Patient.DateDischarged),
            Patient.Room,
            Patient.RoomRate,
            timePart(Patient.DateAdmitted),
            timePart(Patient.DateDischarged),
            QString(),
            QString(),
            Session.CurrentUser ? Session.CurrentUser->EmployeeName() : QString(),
            Patient.AttendingDoctor};
}

// Gives keyCode back only when F6 or F7 is refused for a missing right. Every other path gives 0,
// including unhandled keys, a refused F11 and a failure caught below.
int frmFinal::Form_KeyDown(int keyCode)
{
    try {
        switch (keyCode) {
        case 116: // F5
            // Reads nothing itself: it restarts the timer's interval, and the work follows when
            // the timer fires. No patient check is made for this key.
            Timer1->start();
            return 0;
        case 117: // F6
            if (!PatientReadOrRefused()) return 0;
            if (!right("1")) {
                refuseRight(QStringLiteral("Sorry, you don't have access right to Request Medicines!"), QStringLiteral("Notification"));
                return keyCode;
            }
            OpenPharmacyEntry();
            return 0;
        case 118: // F7
            if (!PatientReadOrRefused()) return 0;
            if (!right("1")) {
                refuseRight(QStringLiteral("Sorry, you don't have access right to request from Central Supplies!"),
                            QStringLiteral("Notification"));
                return keyCode;
            }
            CSR();
            return 0;
        case 121: // F10
            // Does nothing until the session has an ICD search object, and asks for neither a
            // patient nor a right.
            if (Session.ICDCodeSearch) Session.ICDCodeSearch->ValidateICDCode();
            return 0;
        case 122: // F11
            if (!PatientReadOrRefused()) return 0;
            if (!right("19")) {
                refuseRight(QStringLiteral("Sorry you don't have access right to View Statement Of Account!"));
                return 0;
            }
            // The main report takes the full positional list, while each of the two subreports
            // takes the admission number alone. The list is built first, so a failed read of the
            // patient master goes to the catch and no report opens.
            ShowReport({.file = QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.RPT"),
                        .params = StatementOfAccountParams(),
                        .subreports = {{QStringLiteral("HospitalBill"), {Patient.IDNum}}, {QStringLiteral("MedicalFee"), {Patient.IDNum}}},
                        .view = ReportView::Viewer, .caption = QStringLiteral("Statement Of Accounts")});
            return 0;
        default:
            return 0;
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    return 0;
}
