// The patient profile page: allergies, histories, brief history and physical examination.
#include "workspace/frmFinal.h"

#include "access/UserValidation.h"
#include "components/login/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobalsRoutines.h"
#include "workspace/ProfileData.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>

namespace {

// The caption, the code in kAllergyCodes and the box in chkAllergy share one index: Penicillin is
// entry 7 here, its code is M1 and its box is chkAllergy[7]. Reordering one table without the
// other would tie saved codes to the wrong caption.
const char* const kAllergies[] = {"Fish (tuna)", "Eggs", "Shrimps", "Crabs", "Chicken", "Salted Fish", "Anchovy Sauce",
                                  "Penicillin", "Aspirin", "Urobison (IVP)", "Pollens", "House Dust"};
const char* const kAllergyCodes[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "M1", "M2", "M3", "O1", "O2"};
// No code table goes with these histories: the position counted from 1 is the code. Asthma, at
// index 11, is saved as "12". A new entry belongs at the end, since one put in the middle would
// shift the meaning of the codes after it, and the count 18 used further down must grow with it.
const char* const kPast[] = {"Measles", "Whooping Cough", "Mumps", "Chicken Pox", "Tonsilitis", "Scarlet Fever",
                             "Diptheria", "Rhuematic Fever", "Typhoid Fever", "Malaria", "Pleurisy", "Asthma",
                             "Influenza", "Arthritis", "Amoebiasis", "HIV", "Gonorrhea", "Syphilis"};
const char* const kFamily[] = {"Cancer", "Tuberculosis", "Kidney Disease", "Heart Disease", "Diabetes", "Henophilia",
                               "Arthritis", "Nervous"};
const char* const kPersonal[] = {"Smoking", "Alcohol Intake", "Use/Abuse of Prohibited Drugs"};

// Gives "1" to "n" in box order, the counterpart of checkNumbered, which turns such a number back
// into a box.
QStringList numberCodes(int n)
{
    QStringList c;
    for (int i = 1; i <= n; ++i) c << QString::number(i);
    return c;
}

// N is deduced from the array, so this works only on real array members, not on a pointer to the
// first box. Position i in the result is box i, which lets it line up with a code list of the same
// order.
template <int N>
QList<bool> states(QCheckBox* const (&boxes)[N])
{
    QList<bool> s;
    for (QCheckBox* b : boxes) s << b->isChecked();
    return s;
}

// Checks box n-1 for each slot holding "n".
template <int N>
void checkNumbered(QCheckBox* const (&boxes)[N], const QStringList& codes)
{
    for (const QString& c : codes) {
        bool ok = false;
        const int n = c.trimmed().toInt(&ok);
        // An empty or non-numeric slot leaves ok false, and a number outside 1 to N would index
        // beyond the array, so both are skipped. With 18 boxes "18" checks index 17 and "19"
        // checks nothing. A repeated code does no harm.
        if (ok && n >= 1 && n <= N) boxes[n - 1]->setChecked(true);
    }
}

// Enter in the lymph-node box moves on to the next box instead of starting a new line.
class EnterMovesOn : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key, so the text box never sees Enter and adds no line; false
    // lets the other events go on to it as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        // The Tab goes to the window, which moves the focus on; a QPlainTextEdit given the Tab
        // would by default insert a tab character. sendEvent finishes before it returns, so the
        // event can live on the stack.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(static_cast<QWidget*>(watched)->window(), &tab);
        return true;
    }
};

} // namespace

// Creates the boxes and buttons that the other profile methods reach through members, so it must
// run before them. It needs tabPatientProfile to exist, admitting to be installed on a widget
// already, and rows 4 to 8 of that grid to be free.
void frmFinal::buildProfilePage(QWidget* page, QGridLayout* admitting)
{
    QWidget* adm = admitting->parentWidget();
    auto text = [](QWidget* parent, const char* name) {
        auto* e = new QPlainTextEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return e;
    };
    // Fills boxes[0] to boxes[n-1], so n must fit both the member array and the captions. Boxes
    // run three to a row: index 7 lands in row 2, column 1. The inner layout is returned so that a
    // caller can add a free-text box below them.
    auto group = [&](const char* title, QCheckBox** boxes, const char* const* captions, int n, const char* name, int row) {
        auto* g = new QGroupBox(QString::fromLatin1(title), adm);
        auto* l = new QGridLayout(g);
        for (int i = 0; i < n; ++i) {
            boxes[i] = new QCheckBox(QString::fromLatin1(captions[i]), g);
            boxes[i]->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(i));
            l->addWidget(boxes[i], i / 3, i % 3);
        }
        admitting->addWidget(g, row, 0, 1, 2);
        return l;
    };
    QGridLayout* al = group("Allergies:", chkAllergy, kAllergies, 12, "chkAllergy", 4);
    txtAllergyOthers = text(adm, "txtAllergyOthers");
    // Twelve boxes take rows 0 to 3, so the free text goes in row 4; the eight family boxes end in
    // row 2 and theirs goes in row 3. A longer list needs that row moved down.
    al->addWidget(txtAllergyOthers, 4, 0, 1, 3);
    QGridLayout* fl = group("Family History:", chkFH, kFamily, 8, "chkFH", 5);
    txtFMOthers = text(adm, "txtFMOthers");
    fl->addWidget(txtFMOthers, 3, 0, 1, 3);
    // A single & in a group box title would mark a shortcut key; the doubled one shows as one &.
    group("Personal && Social History", chkPSH, kPersonal, 3, "chkPSH", 6);
    group("Past History:", chkPH, kPast, 18, "chkPH", 7);
    // The signal is clicked, not toggled, so only the user's own clicks are counted. setChecked,
    // as used when loading, clearing or taking back a tick, does not call the handler.
    for (int i = 0; i < 18; ++i)
        connect(chkPH[i], &QCheckBox::clicked, this, [this, i] { chkHistory_Click(chkPH, i); });
    for (int i = 0; i < 8; ++i)
        connect(chkFH[i], &QCheckBox::clicked, this, [this, i] { chkHistory_Click(chkFH, i); });
    admitting->addWidget(new QLabel(QStringLiteral("Brief History:"), adm), 8, 0);
    txtBriefHistory = text(adm, "txtBriefHistory");
    txtBriefHistory->setReadOnly(true);
    admitting->addWidget(txtBriefHistory, 8, 1);

    QWidget* pe = new QWidget(tabPatientProfile);
    tabPatientProfile->addTab(pe, QStringLiteral("Physical Examination"));
    auto* pl = new QGridLayout(pe);
    // Each entry holds the address of the member pointer, so the loop below can both create the
    // box and store it in its member.
    const struct { QPlainTextEdit** box; const char* name; const char* label; } exams[] = {
        {&txtSkin, "txtSkin", "Skin"}, {&txtHeadNeck, "txtHeadNeck", "Head/ Neck"}, {&txtThorax, "txtThorax", "Thorax"},
        {&txtAbdomen, "txtAbdomen", "Abdo- men"}, {&txtExtremeties, "txtExtremeties", "Extre- meties"},
        {&txtLympNodes, "txtLympNodes", "Lymp Nodes"}, {&txtGenitalia, "txtGenitalia", "Genitalia"},
        {&txtRectal, "txtRectal", "Rectal"}, {&txtNeurological, "txtNeurological", "Neuro Exam"},
        {&txtOtherPE, "txtOtherPE", "Other Physical Examination Data"}};
    int r = 0;
    for (const auto& e : exams) {
        *e.box = text(pe, e.name);
        // Two examinations share a row, each with a label and a box. The fourth, r = 3, goes in
        // row 1 with its label in column 2 and its box in column 3.
        pl->addWidget(new QLabel(QString::fromLatin1(e.label), pe), r / 2, (r % 2) * 2);
        pl->addWidget(*e.box, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    // The text box is the filter's parent, so the filter is deleted along with it.
    txtLympNodes->installEventFilter(new EnterMovesOn(txtLympNodes));
    auto* buttons = new QHBoxLayout;
    cmdUpdate = new QPushButton(QStringLiteral("&Edit"), page);
    cmdSaveprofile = new QPushButton(QStringLiteral("&Save"), page);
    cmdProfileRefresh = new QPushButton(QStringLiteral("Refresh"), page);
    cmdEXitProfile = new QPushButton(QStringLiteral("Exit"), page);
    cmdSaveprofile->setEnabled(false);
    for (QPushButton* b : {cmdUpdate, cmdSaveprofile, cmdProfileRefresh, cmdEXitProfile}) buttons->addWidget(b);
    // The cast is unchecked: the page must already have a QVBoxLayout as its layout.
    static_cast<QVBoxLayout*>(page->layout())->addLayout(buttons);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmFinal::cmdUpdate_Click);
    connect(cmdSaveprofile, &QPushButton::clicked, this, &frmFinal::cmdSaveprofile_Click);
    // Refresh calls the load directly: what was typed on the tabs gives way to the stored profile,
    // while the read-only state and the Save button stay as they were.
    connect(cmdProfileRefresh, &QPushButton::clicked, this, &frmFinal::LoadPatientProfile);
    connect(cmdEXitProfile, &QPushButton::clicked, this, &frmFinal::cmdEXitProfile_Click);
}

// Empties the tabs only. The admission diagnosis and chief complaints keep their text, and whether
// the boxes are open for editing is left to the caller.
void frmFinal::ClearPatientProfile()
{
    tabPatientProfile->setCurrentIndex(0);
    for (QCheckBox* b : chkAllergy) b->setChecked(false);
    for (QCheckBox* b : chkPH) b->setChecked(false);
    for (QCheckBox* b : chkFH) b->setChecked(false);
    for (QCheckBox* b : chkPSH) b->setChecked(false);
    // A box already empty, with nothing to undo or redo, is left as it is: emptying it lays out
    // its document again, thirteen times at every change of patient.
    for (QPlainTextEdit* b : {txtBriefHistory, txtSkin, txtHeadNeck, txtThorax, txtAbdomen, txtExtremeties, txtLympNodes,
                              txtGenitalia, txtRectal, txtNeurological, txtAllergyOthers, txtOtherPE, txtFMOthers}) {
        const QTextDocument* d = b->document();
        // clear() also drops the undo history. A box typed in and then emptied by hand looks
        // empty, yet undo could bring the previous patient's text back, so it is cleared too.
        if (!d->isEmpty() || d->isUndoAvailable() || d->isRedoAvailable()) b->clear();
    }
}

// Opens or closes the thirteen text boxes and Save together; the check boxes are not touched. It
// reads Patient.IDNum, so the patient must be set before the call.
void frmFinal::SetProfileEditing(bool on)
{
    for (QPlainTextEdit* b : {txtBriefHistory, txtSkin, txtHeadNeck, txtThorax, txtAbdomen, txtExtremeties, txtLympNodes,
                              txtGenitalia, txtRectal, txtNeurological, txtAllergyOthers, txtOtherPE, txtFMOthers})
        b->setReadOnly(!on);
    // For an out-patient number the diagnosis and complaints stay read-only even when editing is
    // turned on.
    const bool inPatient = !IsOutPatientNumber(Patient.IDNum);
    txtADMDiagnosis->setReadOnly(!on || !inPatient);
    txtChiefComplaints->setReadOnly(!on || !inPatient);
    cmdSaveprofile->setEnabled(on);
}

// Drops what was typed without saving or reading the database.
void frmFinal::DropProfileEdit()
{
    // back to the state of a fresh opening: Save off until Edit, the boxes Edit opens closed
    cmdSaveprofile->setEnabled(false);
    txtBriefHistory->setReadOnly(true);
    txtADMDiagnosis->setReadOnly(true);
    txtChiefComplaints->setReadOnly(true);
    ClearPatientProfile();
}

// Clearing comes first because the reads below only ever tick boxes; without it the ticks of the
// previous patient would remain.
void frmFinal::LoadPatientProfile()
{
    ClearPatientProfile();
    // The order must match pe[0] to pe[8] in the profile data and the same list in
    // cmdSaveprofile_Click, or a finding would be saved under another examination.
    QPlainTextEdit* const exams[] = {txtSkin, txtHeadNeck, txtThorax, txtAbdomen, txtExtremeties, txtLympNodes,
                                     txtGenitalia, txtRectal, txtNeurological};
    // Each read fills its boxes before the next one, so a failure keeps what was filled before it.
    try {
        Connection& c = SharedConnection();
        ProfileRead = ProfileData::ProfileAsRead(c, Patient.HospNum, Patient.IDNum); // first: a change after it makes the save ask
        const ProfileData::Allergies allergies = ProfileData::ReadAllergies(c, Patient.HospNum);
        txtAllergyOthers->setPlainText(allergies.others);
        // Codes are compared exactly, and one missing from the table ticks nothing. "M1" matches
        // index 7 and ticks Penicillin.
        for (const QString& code : allergies.codes)
            for (int i = 0; i < 12; ++i)
                if (code == QLatin1String(kAllergyCodes[i])) chkAllergy[i]->setChecked(true);
        const ProfileData::NurseProfile p = ProfileData::ReadNurseProfile(c, Patient.HospNum, Patient.IDNum);
        if (p.found) {
            txtBriefHistory->setPlainText(p.briefHistory);
            for (int i = 0; i < 9; ++i) exams[i]->setPlainText(p.pe[i]);
            txtOtherPE->setPlainText(p.peOthers);
            txtFMOthers->setPlainText(p.fhOthers);
        }
        const ProfileData::HistoryTexts h = ProfileData::ReadHistoryTexts(c, Patient.IDNum);
        // These texts are read after the nurse profile so that they win: when found, they replace
        // its brief history and other examination data, even with an empty text.
        if (h.found) {
            txtBriefHistory->setPlainText(h.briefHistory);
            txtOtherPE->setPlainText(h.physicalExamination);
        }
        checkNumbered(chkPH, p.ph);
        checkNumbered(chkFH, p.fh);
        checkNumbered(chkPSH, p.psh);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    // Placed after the catch, so it runs after a failed read as well.
    Work.settle({tabPatientProfile}); // the profile as read: what is typed from here on is work
}

// Runs after the box has changed, so the count includes the new tick: a fifth one gives 5, the
// message appears and that box is unticked, back to 4. Unticking lowers the count and passes.
void frmFinal::chkHistory_Click(QCheckBox* const* group, int index)
{
    // The group is told by its address. Anything but chkPH is counted as eight boxes, so a smaller
    // group must not be connected here.
    const int n = group == chkPH ? 18 : 8;
    int checked = 0;
    for (int i = 0; i < n; ++i) checked += group[i]->isChecked() ? 1 : 0;
    if (checked > 4) {
        MsgBox(QStringLiteral("You may only choose four(4) items."), vbInformation, QStringLiteral("Notification"));
        group[index]->setChecked(false);
    }
}

void frmFinal::cmdUpdate_Click()
{
    SetProfileEditing(true);
}

void frmFinal::cmdSaveprofile_Click()
{
    ProfileData::SaveArgs a;
    Connection& c = SharedConnection();
    // what follows a save: the header as the profile now makes it, the page's work settled
    const auto afterSave = [this] {
        // The profile is already stored at this point, so a header that fails to load shows its
        // own notice and is not taken for a failed save.
        try {
            LoadPatientHeader();
        } catch (const std::exception& e) {
            ShowErrorNotice(e);
        }
        Work.settle({tabPatientProfile});
    };
    try {
        QStringList allergyCodes;
        for (const char* code : kAllergyCodes) allergyCodes << QString::fromLatin1(code);
        // States and codes both run in box order, so state i belongs to code i. The four passed
        // for the past and family histories matches the limit in chkHistory_Click.
        a.allergies = ProfileData::Slots(states(chkAllergy), allergyCodes, 5);
        a.ph = ProfileData::Slots(states(chkPH), numberCodes(18), 4);
        a.fh = ProfileData::Slots(states(chkFH), numberCodes(8), 4);
        a.psh = ProfileData::Slots(states(chkPSH), numberCodes(3), 3);
        // A refusal returns before anything is written, with the page still open and Save still
        // enabled.
        if (!ValidateUser({.retryQuestion = QStringLiteral("Unable to continue this transaction! \r\nAre you sure you want to update the Patient Profile?"), .retryTitle = QStringLiteral("Message")})) return;
        a.serverTime = GetServerDate();
        a.hospNum = Patient.HospNum;
        a.idNum = Patient.IDNum;
        a.allergyOthers = txtAllergyOthers->toPlainText();
        a.briefHistory = txtBriefHistory->toPlainText();
        QPlainTextEdit* const exams[] = {txtSkin, txtHeadNeck, txtThorax, txtAbdomen, txtExtremeties, txtLympNodes,
                                         txtGenitalia, txtRectal, txtNeurological};
        for (int i = 0; i < 9; ++i) a.pe[i] = exams[i]->toPlainText();
        a.fhOthers = txtFMOthers->toPlainText();
        a.peOthers = txtOtherPE->toPlainText();
        // These two fields lie outside the tabs but are saved with the profile.
        a.admDiagnosis = txtADMDiagnosis->text();
        a.chiefComplaint = txtChiefComplaints->text();
        a.employeeCode = Session.CurrentUser ? Session.CurrentUser->EmployeeCode() : QString();
        // Another workstation may have changed the profile since the page read it: the user decides.
        const auto save = [&](const BasisValues& read) { ProfileRead = ProfileData::SaveProfileChecked(c, a, read); };
        cmdSaveprofile->setEnabled(false); // while it saves; a save that fails leaves it so
        // The callback puts the basis returned by SaveProfileChecked in ProfileRead, so the next
        // save is compared with that and not with the values read at load.
        const bool saved = SaveOverChanges(ProfileRead, ReplaceChangeQuestion(QStringLiteral("The patient profile was changed")), save);
        if (!saved) {
            cmdSaveprofile->setEnabled(true); // nothing written; the page stays open for editing
            return;
        }
    } catch (const std::exception& e) {
        // its answer lost and found kept: the page ends its editing and reads the profile again, as
        // after a save (a second Save asked about the user's own save as another workstation's
        // change), unless the workspace holds another patient by then
        TellSaveFailed(
            this, e, [&e] { MsgBox(QStringLiteral("Error While Saving Patient Profile  ") + QString::fromUtf8(e.what()), vbOKOnly); },
            forThisPatient([this, afterSave] {
                // Editing is closed before the reload, then the stored values replace the typed
                // ones and the header follows.
                SetProfileEditing(false);
                LoadPatientProfile(); // the profile as stored: what the next save is checked against
                afterSave();
            }));
        // Leaves out the success message and the normal steps after a save.
        return;
    }
    // Success is told only once the profile is committed.
    MsgBox(QStringLiteral("Patient Profile Successfully Updated!"), vbInformation, QStringLiteral("Message"));
    // No reload is needed here: the boxes hold what was just saved and ProfileRead was renewed by
    // the save.
    SetProfileEditing(false);
    afterSave();
}

void frmFinal::cmdEXitProfile_Click()
{
    // A name that starts with a space keeps the form open; an empty name does not, as startsWith
    // finds no space in it.
    if (Patient.PatientName.startsWith(QLatin1Char(' '))) return;
    cmdExit_Click();
}
