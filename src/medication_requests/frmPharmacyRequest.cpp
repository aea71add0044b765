/*
 * Shows the menu for one patient and one revenue kind, and opens the windows behind its buttons.
 * "PH" selects the pharmacy wording and windows; any other value gives the supplies menu. A click
 * arrives in cmdRequest_Click with the button's index, and the chosen window runs modally on the
 * stack with the menu as its parent. A new pharmacy entry must first pass pharmacyGatesPass.
 * Form_Activate runs when the menu is shown and again after a window closes, so that settings are
 * read afresh.
 */
#include "medication_requests/frmPharmacyRequest.h"

#include "medication_requests/frmPHEntry.h"
#include "medication_requests/frmRequestReprintPHCS.h"
#include "medication_requests/frmTranscription.h"
#include "returns/frmReturn.h"
#include "components/patient_search/PatientHeaderRecords.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Twips.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/Placeholders.h"

#include <QShowEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <cstddef>

namespace {
const QString kMenuNotice = QStringLiteral("Notification");
}

frmPharmacyRequest::frmPharmacyRequest(const QString& revenue, const RequestPatient& patient, QWidget* parent)
    : QDialog(parent), Patient(patient), m_revenue(revenue)
{
    setObjectName(QStringLiteral("frmPharmacyRequest"));
    setModal(true);
    setWindowTitle(QString());
    const bool pharmacy = m_revenue == QLatin1String("PH");
    auto* layout = new QVBoxLayout(this);
    lblPharmacy = new QLabel(pharmacy ? QStringLiteral("Pharmacy Menu") : QStringLiteral("Supplies Menu"), this);
    lblPharmacy->setObjectName(QStringLiteral("lblPharmacy"));
    lblPharmacy->setAlignment(Qt::AlignCenter);
    QFont f = lblPharmacy->font();
    f.setBold(true);
    lblPharmacy->setFont(f);
    layout->addWidget(lblPharmacy);
    // each with an Alt letter of its own, the captions' texts kept
    const char* captions[] = {"&Transcription Request Entry", "&Charge Request Entry", "E&xit", "", "&Reprint Request Forms"};
    // The index is the button's identity: cmdRequest_Click switches on it, so the captions cannot
    // be reordered without changing the cases there. Position on screen is set separately by the
    // order array below.
    for (int i = 0; i < 5; ++i) {
        cmdRequest[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdRequest[i]->setObjectName(QStringLiteral("cmdRequest%1").arg(i));
        // Keeps Enter from pressing whichever button Qt would otherwise make the dialog's default.
        cmdRequest[i]->setAutoDefault(false);
        connect(cmdRequest[i], &QPushButton::clicked, this, [this, i] { cmdRequest_Click(i); });
    }
    cmdRequest[3]->setText(pharmacy ? QStringLiteral("&Post Returned Medicines") : QStringLiteral("&Post Returned Supplies"));
    // Nothing shows or enables the transcription button: it stands, hidden, where the entry button is.
    cmdRequest[0]->hide();
    cmdRequest[0]->setEnabled(false);
    // The reprint is offered only where request forms are printed: then it stands below the
    // returns button and Exit comes last.
    const bool reprint = Session.NursingSettings.PrintPHCSRequest;
    const std::array<int, 5> order = reprint ? std::array<int, 5>{0, 1, 3, 4, 2} : std::array<int, 5>{0, 1, 3, 2, 4};
    for (int i : order) layout->addWidget(cmdRequest[i]);
    // Tab goes down the buttons as they stand
    for (std::size_t k = 1; k < order.size(); ++k) setTabOrder(cmdRequest[order[k - 1]], cmdRequest[order[k]]);
    cmdRequest[4]->setVisible(reprint);
    // The size is fixed, so the height must allow for the reprint button: 2650 twips with it, 2115
    // without.
    setFixedSize(TwipsToPixels(3400), TwipsToPixels(reprint ? 2650 : 2115));
    // Until another function is assigned, the supplies entry button answers with the
    // not-yet-available notice.
    CentralSupplyGate = [] { ShowWindowNotYetAvailable(QStringLiteral("Central Supply Request Entry")); };
}

void frmPharmacyRequest::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

// Reloads the hospital settings and lets the station parameter decide whether returns can be
// posted.
void frmPharmacyRequest::Form_Activate()
{
    LoadHospitalInfo();
    cmdRequest[3]->setEnabled(StationParameters().AllowPostReturnInCL());
}

// Runs the checks in turn and stops at the first that fails, so later lookups are not made and at
// most one of the messages below appears.
bool frmPharmacyRequest::pharmacyGatesPass()
{
    Connection& c = SharedConnection();
    const QString id = Patient.IDNum;
    if (IsAccountClosed(c, id, Patient.PatientType)) return false;
    if (IsDepartmentCleared(c, id, QStringLiteral("PH"))) {
        MsgBox(QStringLiteral("Patient is already cleared by (Pharmacy Department). ") +
                   QStringLiteral("If you have requests to make, notify the Billing staff") +
                   QStringLiteral(" immediately for further instructions."),
               vbInformation, kMenuNotice);
        return false;
    }
    // The setting is tested first, so the discharge notice is looked up only where requests after
    // it are barred.
    if (Session.NursingSettings.NoRequestingAfterFinalNotice && OrErrorNotice(true, [&] { return HasDischargeNotice(c, id); })) {
        MsgBox(QStringLiteral("Final discharge order was already sent for ") + Patient.PatientName + QStringLiteral(".") +
                   QStringLiteral("\r\n\r\n") + QStringLiteral("You have to revoke the discharge order to send additional requests."),
               vbCritical, kMenuNotice);
        return false;
    }
    HeaderAdmission admission;
    // Outpatient numbers skip this check. For others the admission must be found and have OkeyPH
    // set; one that is not found is refused with the same cash basis message.
    if (!IsOutPatientNumber(id) && !(PatientHeaderRecords::ValidateAdmission(c, id.trimmed(), admission) && admission.OkeyPH)) {
        MsgBox(QStringLiteral("The patient's account has been placed under cash basis ") +
                   QStringLiteral("for ( Pharmacy Charges ) by the Billing Officer. ") +
                   QStringLiteral("Please advise the patient/watcher to see the Billing staff immediately for further instructions."),
               vbExclamation, kMenuNotice);
        return false;
    }
    return true;
}

void frmPharmacyRequest::cmdRequest_Click(int index)
{
    const bool pharmacy = m_revenue == QLatin1String("PH");
    // Catches failures from the checks and the opened windows alike, since an exception must not
    // escape a Qt slot; the menu stays open after the notice.
    try {
        switch (index) {
        case 0:
            // For supplies this index does nothing.
            if (pharmacy) {
                frmTranscription notes(Patient, this);
                runModal(&notes);
                Form_Activate();
            }
            return;
        case 1:
            if (!pharmacy) {
                // The supplies entry does not go through the pharmacy checks; the assigned
                // function alone decides what happens.
                if (CentralSupplyGate) CentralSupplyGate();
                Form_Activate();
                return;
            }
            if (pharmacyGatesPass()) {
                frmPHEntry entry(Patient, this);
                runModal(&entry);
                Form_Activate();
            }
            return;
        case 2:
            accept();
            return;
        case 3:
        {
            frmReturn returns(this);
            // The returns window serves both kinds, so its mode and patient have to be set before
            // it is run.
            returns.setIsCSRMode(!pharmacy);
            returns.setPatientID(Patient.IDNum);
            returns.setReturnOrAdjustment(1);
            runModal(&returns);
            Form_Activate();
            return;
        }
        case 4: {
            frmRequestReprintPHCS reprint(pharmacy ? QStringLiteral("PH") : QStringLiteral("CS"), Patient, this);
            runModal(&reprint);
            Form_Activate();
            return;
        }
        default:
            return;
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}
