#include "workspace/frmPrecautions.h"
#include "platform/ui/GridTab.h"

#include "access/UserValidation.h"
#include "platform/ui/MessageBox.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/modGlobals.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/text/ColumnFit.h"
#include "workspace/ChartRequestData.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

frmPrecautions::frmPrecautions(const PatientContext& patient, QWidget* parent) : QDialog(parent), m_patient(patient)
{
    setObjectName(QStringLiteral("frmPrecautions"));
    setWindowTitle(QStringLiteral("Precautions Entry"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Please review the precautions that should be taken for the patient."), this), 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Precaution details:"), this), 1, 0, 1, 2);
    txtPrecautions = new QPlainTextEdit(this);
    txtPrecautions->setObjectName(QStringLiteral("txtPrecautions"));
    txtPrecautions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    GridTab::LeaveByControlTab(txtPrecautions); // Tab types a tab into the details: Ctrl+Tab moves on
    FitToColumn(txtPrecautions, QStringLiteral("PATIENT_DATA..tbPatientHistory"), QStringLiteral("Precautions"));
    g->addWidget(txtPrecautions, 2, 0, 1, 2);
    cmdBtn[1] = new QPushButton(QStringLiteral("Edit"), this);
    cmdBtn[0] = new QPushButton(QStringLiteral("Close"), this);
    for (int i = 0; i < 2; ++i) {
        cmdBtn[i]->setObjectName(QStringLiteral("cmdBtn%1").arg(i));
        cmdBtn[i]->setAutoDefault(false);
        g->addWidget(cmdBtn[i], 3, 1 - i);
        connect(cmdBtn[i], &QPushButton::clicked, this, [this, i] { cmdBtn_Click(i); });
    }
    Form_Load();
}

std::optional<QString> frmPrecautions::ShowModal()
{
    m_saved.reset();
    runModal(this);
    return m_saved;
}

void frmPrecautions::Form_Load()
{
    // Not read, the box says so and cannot be edited: an empty box would read as no precautions, and a
    // text typed over it would replace what is stored unseen.
    bool read = true;
    QString precautions;
    try {
        m_read = ChartRequestData::PrecautionsAsRead(SharedConnection(), m_patient.IDNum);
        precautions = GetPrecautions(SharedConnection(), m_patient.IDNum);
    } catch (const std::exception& e) {
        read = false;
        ShowErrorNotice(e);
    }
    txtPrecautions->setPlainText(read ? precautions : QStringLiteral("The precautions could not be read."));
    cmdBtn[1]->setEnabled(read);
    txtPrecautions->setReadOnly(true);
    // locked, it still shows its caret where the keys are, and the arrows read through it
    txtPrecautions->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    cmdBtn[1]->setText(QStringLiteral("Edit"));
}

void frmPrecautions::cmdBtn_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    if (cmdBtn[1]->text() == QLatin1String("Edit")) {
        txtPrecautions->setReadOnly(false);
        txtPrecautions->setFocus();
        cmdBtn[1]->setText(QStringLiteral("Save"));
        return;
    }
    const QString id = m_patient.IDNum;
    const QString changed = ReplaceChangeQuestion(QStringLiteral("The precautions of this patient were changed"));
    // Another workstation may have changed them since they were read: the user decides at once,
    // before the question and the validation, and again inside the save. What the user agreed to
    // replace is kept for this save only; the log lines written until then count as seen.
    ChartRequestData::PrecautionsRead read = m_read;
    const auto reply = [&](const ChangedElsewhere&) {
        read.seenLine = ChartRequestData::NewestPrecautionsLine(SharedConnection(), id);
        return ChangeReply{changed};
    };
    try {
        if (!SaveOverChanges(read.values, reply, [&](const BasisValues&) {
                RequireUnchanged(SharedConnection(), ChartRequestData::PrecautionsBasis(id, read.seenLine), read.values);
            }))
            return;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return;
    }
    if (MsgBox(QStringLiteral("You are about to save the changes made. Do you want to continue?"), vbYesNo | vbInformation,
               QStringLiteral("Confirmation")) != vbYes)
        return;
    const std::optional<ValidatedUser> validated = ValidateUser();
    if (!validated) return;
    const QString text = txtPrecautions->toPlainText();
    try {
        bool found = true;
        if (!SaveOverChanges(read.values, reply, [&](const BasisValues&) {
                found = ChartRequestData::SavePrecautions(SharedConnection(), id, text, read, validated->userID,
                                                          Session.CurrentStationID.toString());
            }))
            return; // nothing written: the window stays in editing with the text as typed
        if (!found) {
            // Nothing was stored: the window stays in editing with the text as typed.
            MsgBox(QStringLiteral("The patient's history record was not found. The precautions were not saved."),
                   vbOKOnly | vbExclamation, QStringLiteral("Notification"));
            return;
        }
    } catch (const std::exception& e) {
        // its answer lost and found kept: the window ends as after a save, where saving again would
        // ask about its own save as another workstation's change
        ReadAgainIfKept(this, [this, text] {
            m_saved = text;
            accept();
        });
        ShowErrorNotice(e); // rolled back; the window stays in editing
        return;
    }
    m_saved = text;
    MsgBox(QStringLiteral("Successfully updated precautions for the patient."), vbInformation, QStringLiteral("Notification"));
    accept();
}
