/*
 * Loads an admission's diagnosis and complaint into two entry boxes, lets the user look up a diet,
 * and saves all of it through one stored procedure call. The constructor builds the widgets and
 * then runs Form_Load, which fills them from the stay and from Patient. The diet search writes a
 * name and its code as a pair, and the save sends the code while Patient receives the name.
 * Patient changes only after the commit, so a cancelled or failed save leaves it as it was given.
 */
#include "registration/frmCheckData.h"

#include "components/StationComponents.h"
#include "components/patient_search/clsPatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "registration/RegistrationKeys.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmCheckData::frmCheckData(const PatientContext& patient, QWidget* parent) : QDialog(parent), Patient(patient)
{
    setWindowTitle(QStringLiteral("Please Enter the Missing Information"));
    auto* layout = new QVBoxLayout(this);
    // The order here fixes what each index of txtEntry means: 0 is the diagnosis and 1 the
    // complaint, which Form_Load and the save both rely on.
    const char* frames[] = {"Admitting Diagnosis", "Chief Complaints"};
    for (int i = 0; i < 2; ++i) {
        auto* frame = new QGroupBox(QString::fromLatin1(frames[i]), this);
        auto* fl = new QVBoxLayout(frame);
        txtEntry[i] = new QLineEdit(frame);
        fl->addWidget(txtEntry[i]);
        layout->addWidget(frame);
    }
    auto* diet = new QGroupBox(QStringLiteral("Diet Name"), this);
    auto* dl = new QGridLayout(diet);
    txtDiet[0] = new QLineEdit(diet);
    txtDiet[1] = new QLineEdit(diet);
    txtDiet[1]->setMaximumWidth(80);
    cmdDiet = new QPushButton(QStringLiteral("..."), diet);
    dl->addWidget(txtDiet[0], 0, 0);
    dl->addWidget(txtDiet[1], 0, 1);
    dl->addWidget(cmdDiet, 0, 2);
    layout->addWidget(diet);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOption[0] = new QPushButton(QStringLiteral("&Save"), this);
    cmdOption[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    layout->addLayout(buttons);
    UpperCaseKeys(txtDiet[0]);
    txtDiet[0]->installEventFilter(this);
    RegistrationKeys::DropApostrophes(this);
    connect(cmdDiet, &QPushButton::clicked, this, &frmCheckData::cmdDiet_Click);
    connect(cmdOption[0], &QPushButton::clicked, this, [this] { cmdOption_Click(0); });
    connect(cmdOption[1], &QPushButton::clicked, this, [this] { cmdOption_Click(1); });
    // Runs last because it writes into the boxes created above.
    Form_Load();
}

// If the stay isn't found or the read throws, both entries stay blank and the dialog remains
// usable. The diet is set outside the try, so it appears in either case.
void frmCheckData::Form_Load()
{
    try {
        clsAdmission stay;   // the window's patient, whatever stay a list has the component hold
        if (stay.load(&SharedConnection(), Patient.IDNum)) {
            txtEntry[0]->setText(stay.History.AdmittingDiagnosis);
            txtEntry[1]->setText(stay.History.ChiefComplaint);
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    txtDiet[0]->setText(Patient.Diet);
}

void frmCheckData::cmdDiet_Click()
{
    try {
        if (!Session.CodeSearch) return;
        // The text already typed is the search term. When no diet comes back, both boxes keep
        // their contents.
        if (const auto diet = OrSearchWarning([&] { return Session.CodeSearch->SearchDiets(txtDiet[0]->text()); })) {
            txtDiet[0]->setText(diet->Diet);
            txtDiet[1]->setText(diet->ResultCode);
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void frmCheckData::cmdOption_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    // Only the diet is required; the diagnosis and the complaint may be saved empty.
    if (txtDiet[0]->text().isEmpty()) {
        MsgBox(QStringLiteral("Can't save a blank diet!"), vbExclamation, QStringLiteral("Notification"));
        return;
    }
    try {
        TransactionGuard tx(SharedConnection());
        SharedConnection().call(QStringLiteral("STATION..Nurse_UpdatePatientHistory"),
                                {Patient.IDNum, txtDiet[1]->text(), txtEntry[0]->text(), txtEntry[1]->text()});
        // Reached only if the call did not throw. On an exception the method returns with the
        // dialog still open and the entries intact for another try.
        tx.commit();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return;
    }
    // One entry feeds both diagnosis fields, so they agree after a save.
    Patient.AdmittingDiagnosis = Patient.Diagnosis = txtEntry[0]->text();
    Patient.ChiefComplaint = txtEntry[1]->text();
    Patient.Diet = txtDiet[0]->text();
    accept();
}

bool frmCheckData::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDiet[0] && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the diet name starts the search. Returning true consumes the key, which would
        // otherwise go on to the dialog and could press its default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdDiet_Click();
            return true;
        }
    }
    return false;
}
