// The account flags of the open patient and the gates in front of the request, charging and
// assessment entries.
#include "workspace/frmFinal.h"

#include "medication_requests/RequestPatient.h"
#include "medication_requests/frmCSREntry.h"
#include "medication_requests/frmPHEntry.h"

#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmCashAssessment.h"
#include "charging/frmCharge.h"
#include "components/patient_search/PatientHeaderRecords.h"
#include "components/patient_search/clsPatientSearch.h"
#include "shared/EntryWindowParts.h"
#include "shared/MainWindowLinks.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/KeptReads.h"
#include "shared/clsParameters.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/patient/AccountState.h"
#include "workspace/WorkspaceData.h"

#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QPushButton>

namespace {

const QString kFurther = QStringLiteral(" immediately for further instructions.");

void refuse(const QString& text, int icon)
{
    MsgBox(text, vbOKOnly | icon, QStringLiteral("Message"));
}

void refuseCleared(const QString& department, bool charges)
{
    refuse(QStringLiteral("Patient is already cleared by (%1 Department). ").arg(department) +
               (charges ? QStringLiteral("If you have charges to make, notify the Billing staff")
                        : QStringLiteral("If you have requests to make, notify the Billing staff")) +
               kFurther,
           vbInformation);
}

void refuseClosed()
{
    refuse(QStringLiteral("The patient's account has already been closed . ") +
               QStringLiteral("If you have charges to make, notify the Billing staff") + kFurther,
           vbExclamation);
}

void refuseCashBasis(const QString& charges)
{
    refuse(QStringLiteral("The patient's account has been placed under cash basis ") +
               QStringLiteral("for ( %1 ) by the Billing Officer. ").arg(charges) +
               QStringLiteral("Please advice the patient/watcher to see the Billing staff immediately for further instructions."),
           vbExclamation);
}

bool personalOpd(const QString& idNum)
{
    return GetOPDRateType(SharedConnection(), idNum.trimmed()) == QLatin1String("A");
}

bool cleared(const QString& idNum, const char* section)
{
    return IsDepartmentCleared(SharedConnection(), idNum, QString::fromLatin1(section));
}

// The billing date of the kind of patient chosen decides whether the account is closed.
bool accountClosed(const PatientContext& p)
{
    return AccountClosed(SharedConnection(), p.IDNum, p.PatientType);
}

HeaderAdmission admissionFlags(const QString& idNum)
{
    HeaderAdmission a;
    PatientHeaderRecords::ValidateAdmission(SharedConnection(), idNum, a);
    return a;
}

} // namespace

void frmFinal::RefreshAccountFlags(const HeaderAdmission& stay)
{
    if (Session.HospitalInfo.IsAllowClinicalAssessmentWithoutValidation) {
        cmdNextPatient[9]->setVisible(true);
        return;
    }
    cmdNextPatient[9]->setVisible(false);
    const QString id = Patient.IDNum.trimmed();
    // a personal visit's account where the station takes no personal requests (an admission has
    // no visit's rate type)
    const bool cashVisit = IsOutPatientNumber(id) && personalOpd(id) && !StationParameters().CLAllowRequestPersonalPx();
    if (!IsOutPatientNumber(id)) {
        const HeaderAdmission a = Patient.Found ? stay : admissionFlags(id);
        const struct { bool ok; QWidget* list; QWidget* more; } rows[] = {
            {a.OkeyLab, lstListLaboratory, cmdLabMore}, {a.OkeyXray, lstListXray, cmdXrayMore},
            {a.OkeyUltra, lstListUltra, cmdUltraMore},  {a.OkeyPH, cmdNextPatient[1], nullptr},
            {a.OkeyCS, cmdNextPatient[2], nullptr},     {a.OkeyCT, nullptr, nullptr},
            {a.OkeyPT, nullptr, nullptr},               {a.OkeyHS, nullptr, nullptr},
            {a.OkeyRTS, nullptr, nullptr},              {a.OkeyNU, nullptr, nullptr}};
        for (const auto& r : rows) {
            if (r.list) r.list->setEnabled(r.ok);
            if (r.more) r.more->setEnabled(r.ok);
            if (!r.ok) cmdNextPatient[9]->setVisible(true);
        }
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{lstListLaboratory, cmdLabMore, lstListXray, cmdXrayMore,
                                                          lstListUltra, cmdUltraMore, cmdNextPatient[1], cmdNextPatient[2]})
            w->setEnabled(!cashVisit);
        cmdNextPatient[9]->setVisible(cashVisit);
    }
    lstListOthers->setEnabled(!cashVisit);
}

void frmFinal::OpenPharmacyEntry()
{
    AccountState::RefreshPatientRecord(Patient.isInPatient());
    const QString id = Patient.IDNum;
    if (cleared(id, "PH")) return refuseCleared(QStringLiteral("Pharmacy"), false);
    if (accountClosed(Patient)) return refuseClosed();
    if (Patient.isInPatient() && !admissionFlags(id).OkeyPH)
        return refuseCashBasis(QStringLiteral("Pharmacy Charges"));
    {
        frmPHEntry entry(RequestPatient::Of(Patient), this);
        runModal(&entry);
    }
    LoadRequestStatus();
}

void frmFinal::CSR()
{
    AccountState::RefreshPatientRecord(Patient.isInPatient());
    const QString id = Patient.IDNum;
    if (cleared(id, "CS")) return refuseCleared(QStringLiteral("Central Supply"), false);
    if (accountClosed(Patient)) return refuseClosed();
    if (Patient.isInPatient() && !admissionFlags(id).OkeyCS)
        return refuseCashBasis(QStringLiteral("Central Supply Charges"));
    {
        frmCSREntry entry(RequestPatient::Of(Patient), this);
        runModal(&entry);
    }
    LoadRequestStatus();
}

void frmFinal::OpenChargingEntry()
{
    const QString id = Patient.IDNum;
    const AccountState::EntryGates gates = AccountState::RefreshWithEntryGates(id, Patient.PatientType, QStringLiteral("CL"));
    if (gates.cleared) return refuseCleared(QStringLiteral("Cathlab"), true);
    if (gates.closed) return refuseClosed();
    if (gates.cashBasis) return refuseCashBasis(QStringLiteral("Cathlab Charges"));
    // a visit's rate type (an admission has none)
    if (IsOutPatientNumber(id) && personalOpd(id) && !StationParameters().ByPassPersonalPostCharge())
        return refuse(QStringLiteral("The patient's OPD registration is tag as OPD Cash. ") +
                          QStringLiteral("Please use the Cash Assessment Entry Option to enter charges."),
                      vbExclamation);
    PrepareEntryWindow(EntryWindow::Charging);
}

void frmFinal::OpenCashAssessment()
{
    try {
        const QString id = Patient.IDNum;
        const bool outPatient = IsOutPatientNumber(id);
        const bool cashBasis = GetOkeyCL(SharedConnection(), id);
        if (!outPatient && !cashBasis)
            return refuse(QStringLiteral("The patient's account has not been placed under cash basis ") +
                              QStringLiteral("\r\n") + QStringLiteral(" for (Cathlab Charges ). Please use the Charging Entry to enter charges."),
                          vbExclamation);
        const bool personal = personalOpd(id);
        if (outPatient && !personal)
            return refuse(QStringLiteral("The patient's OPD registration is tag as OPD Charge. ") + QStringLiteral("\r\n") +
                              QStringLiteral(" Please use the Chargig Entry to enter charges."),
                          vbExclamation);
        PrepareEntryWindow(EntryWindow::CashAssessment);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void frmFinal::OpenClinicalAssessment()
{
    PrepareEntryWindow(EntryWindow::ClinicalAssessment);
}

QList<QLineEdit*> frmFinal::PatientHeaderBoxes() const
{
    return {txtPatient, txtDoctor1, txtDoctor2, txtDoctor3, txtID,   txtPno,  txtDateAdmitted, txtDateDischarged,
            txtDob,     txtRoom,    txtAge,     txtSex,     txtBloodType, txtStatus, txtAdiet, txtDiagnosis};
}

void frmFinal::FillEntryWindow(QWidget* target, QTreeWidget* list, QLabel* code,
                               const QList<QPair<QString, QString>>& departments, const QString& caption)
{
    // The list is the window's departments afresh: a window opened again while it is open keeps
    // its rows, and appending would list every code twice.
    if (list) ListDepartments(list, departments);
    if (code) code->setText(Session.CurrentStationID.toString());
    if (!caption.isEmpty()) target->setWindowTitle(caption);
}

// The charging entry and both assessments are filled with these rows, their caption (the clinical
// assessment keeps its own) and the open patient, and shown as children of the main window.
void frmFinal::PrepareEntryWindow(EntryWindow which)
{
    // the departments the station charges are the same for every patient: kept (KeptReads); the
    // clinical assessment's are read each time
    using Departments = QList<QPair<QString, QString>>;
    static KeptReads::Kept<Departments> stationDepartments;
    const Departments departments =
        which == EntryWindow::ClinicalAssessment
            ? WorkspaceData::ClinicalDepartments(SharedConnection())
        : stationDepartments.fresh() ? stationDepartments.value
                                     : stationDepartments.keep(WorkspaceData::StationDepartments(SharedConnection()));
    auto show = [&](auto* window, const QString& caption) {
        FillEntryWindow(window, window->lvwDepartments, window->lblDeptCode, departments, caption);
        window->setPatient(Patient);
        const bool shownBefore = window->isVisible();
        {
            // its showing and its activation in the area are this hand-off's: it reads its lists once, below
            const OpenerActivates once(window);
            MainWindowLinks::ShowChild(window, false);
        }
        // Opened, it is drawn before its lists are read: a read waiting for another session's records
        // kept the workspace on the screen under the entry's caption, its Precautions button blinking
        // there. (One brought forward again from behind the workspace is drawn once, after its reads.)
        if (!shownBefore) {
            if (QLayout* layout = window->layout()) layout->activate();
            window->repaint();
        }
        window->Form_Activate();
        // The keys where a fresh opening puts them, in the entry box: brought back, the window gave
        // them to the control that had them last (the list of charges, after a revocation).
        window->mshflexEntry->EnterCell();
    };
    switch (which) {
    case EntryWindow::Charging:
        return show(frmCharge::instance(), QStringLiteral("CHARGING ENTRY"));
    case EntryWindow::CashAssessment:
        return show(frmCashAssessment::instance(), QStringLiteral("Cash Assessment Entry"));
    case EntryWindow::ClinicalAssessment:
        return show(frmAssessmentClinical::instance(), QString());
    }
}
