/*
 * Dialog that replaces a patient's diet and returns the posted name to its caller. Opening it
 * loads the current diet code and remarks along with the values they were read from; a search then
 * overwrites name, code and remarks together. Saving checks the name against the code, has the
 * user validated, and writes the change against the values first read, so that a change made
 * elsewhere in the meantime is put to the user. The result is set once the save is known to be
 * kept, and cancelling leaves it empty.
 */
#include "workspace/frmPostDiet.h"

#include "access/UserValidation.h"
#include "components/StationComponents.h"
#include "platform/db/Connection.h"
#include "platform/ui/DotsButton.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/text/ColumnFit.h"
#include "workspace/ChartRequestData.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmPostDiet::frmPostDiet(const PatientContext& patient, QWidget* parent) : QDialog(parent), m_patient(patient)
{
    setObjectName(QStringLiteral("frmPostDiet"));
    setWindowTitle(QStringLiteral("Post New Diet"));
    auto* g = new QGridLayout(this);
    // The four text boxes made here report their keys to eventFilter, which depends on this filter
    // being installed.
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->installEventFilter(this);
        return e;
    };
    txtOldDiet = edit("txtOldDiet");
    txtOldDiet->setReadOnly(true);
    txtNewDiet = edit("txtNewDiet");
    txtDietCode = edit("txtDietCode");
    txtDietCode->setReadOnly(true);
    txtRemarks = edit("txtRemarks");
    FitToColumn(txtRemarks, QStringLiteral("PATIENT_DATA..tbPatient2"), QStringLiteral("DietRemarks"));
    cmdSearchDiet = DotsButton(this);
    chkExtraMeal = new QCheckBox(QStringLiteral("Extra Meal"), this);
    Command1[0] = new QPushButton(QStringLiteral("Save New diet"), this);
    Command1[1] = new QPushButton(QStringLiteral("Cancel"), this);
    g->addWidget(new QLabel(QStringLiteral("Old Diet"), this), 0, 0);
    g->addWidget(txtOldDiet, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("New Diet"), this), 1, 0);
    g->addWidget(txtNewDiet, 1, 1);
    g->addWidget(cmdSearchDiet, 1, 2);
    g->addWidget(txtDietCode, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Remarks"), this), 3, 0);
    g->addWidget(txtRemarks, 3, 1, 1, 2);
    g->addWidget(chkExtraMeal, 4, 1);
    g->addWidget(Command1[0], 5, 1);
    g->addWidget(Command1[1], 5, 2);
    for (int i = 0; i < 2; ++i) {
        // Enter pressed in a text box also reaches the dialog, which would press an auto-default
        // button. Switching that off keeps Enter in the New Diet box for the search, without
        // saving or cancelling as well.
        Command1[i]->setAutoDefault(false);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    connect(cmdSearchDiet, &QPushButton::clicked, this, &frmPostDiet::cmdSearchDiet_Click);
    // Comes last because it fills boxes that must exist by then.
    Form_Load();
}

std::optional<QString> frmPostDiet::ShowModal()
{
    // Cleared first, so a dialog shown a second time does not return the earlier result. No value
    // means that nothing was posted; an empty text means a save with the New Diet box left blank.
    m_posted.reset();
    runModal(this);
    return m_posted;
}

void frmPostDiet::Form_Load()
{
    txtOldDiet->setText(m_patient.Diet);
    // False covers both a patient without a diet and a failed reading; either way the code ends up
    // empty, and Save then opens the search first.
    if (!LoadCurrentDiet()) {
        txtDietCode->clear();
        txtRemarks->clear();
    }
    // Kept apart because choosing a diet overwrites the remarks box, and the log entry still needs
    // the old remarks.
    m_loadedRemarks = txtRemarks->text();
}

bool frmPostDiet::LoadCurrentDiet()
{
    try {
        const ChartRequestData::DietRead read = ChartRequestData::ReadDiet(SharedConnection(), m_patient.IDNum);
        // Stored before the test for a found diet, so the save has something to compare with even
        // when the patient had none.
        m_read = read.read;
        const ChartRequestData::CurrentDiet& d = read.diet;
        if (!d.found) return false;
        txtDietCode->setText(d.dietID);
        txtRemarks->setText(d.remarks);
        return true;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
}

void frmPostDiet::searchDiet(const QString& text)
{
    if (!Session.CodeSearch) return;
    // Without a choice all three boxes keep their content. With one, the remarks typed so far are
    // replaced by those of the chosen diet.
    if (const auto diet = OrSearchWarning([&] { return Session.CodeSearch->SearchDiets(text); })) {
        txtNewDiet->setText(diet->Diet);
        txtDietCode->setText(diet->ResultCode);
        txtRemarks->setText(diet->Remarks);
    }
}

// Searches with empty text, whatever the New Diet box holds; Enter in that box searches by what
// was typed.
void frmPostDiet::cmdSearchDiet_Click() { searchDiet(QString()); }

bool frmPostDiet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The apostrophe is stopped as a keystroke in all four boxes, before any handling of a
        // single box.
        if (k->text() == QLatin1String("'")) return true;
        if (watched == txtNewDiet) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                searchDiet(txtNewDiet->text());
                // The search has run, but Enter is still passed on to the box.
                return false;
            }
            if (SendKeyInUpperCase(txtNewDiet, k)) return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPostDiet::Command1_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    // With no code there is nothing to save, so Save opens the search instead. The user then
    // presses Save again, which gives a chance to look over the diet and remarks filled in.
    if (txtDietCode->text().isEmpty()) {
        cmdSearchDiet_Click();
        return;
    }
    Connection& c = SharedConnection();
    // The name check reads the database, so it belongs in the try as well. A blank New Diet box
    // skips the check: the loaded code stays, and new remarks or an extra meal can be saved alone.
    try {
        // A diet name the catalogue does not know under the chosen code (typed over after the choice) is refused.
        if (!txtNewDiet->text().trimmed().isEmpty() && !ChartRequestData::DietNameMatches(c, txtDietCode->text(), txtNewDiet->text())) {
            MsgBox(QStringLiteral("Invalid Diet Name!"), vbInformation, QStringLiteral("Notification"));
            return;
        }
        const QString extra = chkExtraMeal->isChecked() ? QStringLiteral("Y") : QString();
        // The returned value is not used; the change takes its time from Session.ServerDate below.
        // The call comes before the user is asked to validate, so waiting at that prompt does not
        // move the time.
        GetServerDate();
        const std::optional<ValidatedUser> validated = ValidateUser();
        // Without a validated user nothing is written, and the dialog stays open with the entry as
        // typed.
        if (!validated) return;
        ChartRequestData::DietChange d;
        d.idNum = m_patient.IDNum;
        d.hospNum = m_patient.HospNum;
        d.dietID = txtDietCode->text();
        d.when = Session.ServerDate;
        d.remarks = txtRemarks->text();
        d.validatedUserName = validated->userName;
        d.extraMeal = extra;
        // Old and new values go into one line, for example "OLDDIET:SOFT OLDREMARKS:NO SALT
        // NEWDIET:LOW FAT NEWREMARKS:NONE". The old remarks are those kept at loading, not what
        // the box holds now.
        d.logRemarks = QStringLiteral("OLDDIET:") + txtOldDiet->text() + QStringLiteral(" ") + QStringLiteral("OLDREMARKS:") +
                       m_loadedRemarks + QStringLiteral(" ") + QStringLiteral("NEWDIET:") + txtNewDiet->text() + QStringLiteral(" ") +
                       QStringLiteral("NEWREMARKS:") + txtRemarks->text();
        d.validatedUserID = validated->userID;
        d.stationID = Session.CurrentStationID.toString();
        // Another workstation may have changed the diet since it was read: the user decides.
        if (!SaveOverChanges(m_read, ReplaceChangeQuestion(QStringLiteral("The diet of this patient was changed")), [&](const BasisValues& read) {
                // The values to compare with come from the call and not straight from m_read, so
                // each attempt is saved against what SaveOverChanges hands it.
                d.read = read;
                ChartRequestData::SaveDiet(c, d);
            }))
            return;
    } catch (const std::exception& e) {
        // its answer lost and found kept: the dialog ends as after the save, where saving again
        // asked about the user's own diet as another workstation's change
        TellSaveFailed(
            this, e, [&e] { MsgBox(QStringLiteral("Error While Saving New Diet  ") + QString::fromUtf8(e.what()), vbOKOnly); },
            [this, posted = txtNewDiet->text()] {
                // The name was copied when the failure was handled, so the result does not depend
                // on what the box holds by the time this runs.
                m_posted = posted;
                accept();
            });
        return;
    }
    m_posted = txtNewDiet->text();
    MsgBox(QStringLiteral("Successfully updated patient's diet."), vbInformation, QStringLiteral("Notification"));
    accept();
}
