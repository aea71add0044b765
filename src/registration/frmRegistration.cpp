/*
 * Runs the registration entry window: it fills a form with one person's details, checks them, and
 * saves them as a new case or as an edit of an existing one. The openers at the top ask for a
 * fresh window and set the person and the mode on it before it loads, because the load picks its
 * road from those fields. The load then keeps its own record of the case it stands for and of what
 * the database held, and the save works from these two. A successful save prints the form, closes
 * the window and brings the patient lists up to date.
 */
#include "registration/frmRegistration.h"

#include "registration/frmMasterSearch.h"
#include "shared/SaveOutcome.h"
#include "shared/UnsavedWork.h"
#include "shared/WindowOpener.h"
#include "shared/patient/PatientContext.h"

#include "components/StationComponents.h"
#include "components/login/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Format.h"
#include "platform/text/Key.h"
#include "platform/text/UpperCaseKey.h"
#include "platform/ui/DotsButton.h"
#include "platform/ui/KeyFilters.h"
#include "patients/frmCathPatients.h"
#include "patients/frmSearch.h"
#include "platform/ui/MessageBox.h"
#include "registration/RegistrationData.h"
#include "registration/RegistrationKeys.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/modReports.h"
#include "shared/text/TextUtilities.h"
#include "platform/ui/TextLimit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>
#include <optional>
#include <utility>

namespace {
// The patient lists open the registration: to edit a case of the case list (modal, every frame
// open) or to register a patient of the general list as a new case (shown); and the master search.
// A window shown for one person is never handed another: the road closes it first (asking when
// something was typed), and a window shown modelessly is never run modally as well.
const bool kRegistrationOpeners = [] {
    using WindowOpener::RegistrationRequest;
    // Answers true when the window was shown or brought forward, and false when the user stayed
    // with the window already open or when an edit could not be loaded. For an edit the answer
    // comes after the modal run and does not tell whether something was saved.
    WindowOpener::install<RegistrationRequest>([](const PatientContext& patient, const RegistrationRequest& request) -> bool {
        const bool edit = request.mode == RegistrationRequest::Mode::EditCase;
        // the general list's road to the person already shown: brought forward with what was typed
        if (frmRegistration* shown = frmRegistration::existing();
            !edit && shown && shown->isVisible() && shown->CurrentlyRegistered && !shown->EditCathLabPatient &&
            Key(shown->Pno) == Key(patient.HospNum) && Key(shown->IDNo) == Key(patient.IDNum)) {
            // Nothing is reloaded on this road: returning before Afresh leaves the typed text and
            // the window's earlier reading of the database as they are.
            shown->raise();
            shown->activateWindow();
            return true;
        }
        // Null means the user chose to stay with the window already shown. Nothing has been
        // assigned at this point, so that window keeps its person.
        frmRegistration* reg = frmRegistration::Afresh(patient.PatientName);
        if (!reg) return false;
        // These fields must be in place before Form_Load runs, which reads them to choose between
        // an edit and a new registration and to find the person.
        reg->Pno = patient.HospNum;
        reg->IDNo = patient.IDNum;
        reg->CurrentlyRegistered = true;
        if (edit) {
            reg->EditCathLabPatient = true;
            for (QGroupBox* frame : {reg->Frame3, reg->Frame4, reg->Frame5, reg->Frame7, reg->Frame8, reg->Frame9})
                frame->setEnabled(true);
            // a case whose person could not be read (told) is not opened for editing: the form showed
            // nobody, and leaving it was held at its empty birth date
            if (!reg->Form_Load()) {
                delete reg;
                return false;
            }
            // The load has already been done above, and m_loaded keeps showEvent from doing it a
            // second time.
            runModal(reg);
        } else {
            // The person's frames and the attending physician, which the save's checks read, are
            // open; the names and the stay's account stay as the stay has them.
            for (QGroupBox* frame : {reg->Frame3, reg->Frame7, reg->Frame8, reg->Frame9}) frame->setEnabled(true);
            // Here showEvent does the load, so the numbers and the CurrentlyRegistered flag have
            // to be set by now.
            reg->show();
            reg->raise();
        }
        return true;
    });
    // No value comes back either when the user keeps the registration already open or when the
    // search itself ends with no known person.
    WindowOpener::install<WindowOpener::MasterSearchRequest>(
        [](const PatientContext&, const WindowOpener::MasterSearchRequest&) -> std::optional<QString> {
            // the registration the search opens needs the window: one shown is closed first
            if (!frmRegistration::Afresh(QString())) return std::nullopt;
            return frmMasterSearch::ShowModal();
        });
    return true;
}();
}

namespace {

// What the birth date box displays when nothing is typed: the mask 99/99/9999 with blanks for its
// digits, ten characters in all. It is written for a person without a birth date and compared in
// ValidateRegistration, so it has to agree with the mask set in the constructor.
const QString kEmptyDate = QStringLiteral("  /  /    ");

// A locked box shows what it holds and takes no key, so it is no Tab stop: text typed after a
// Tab into it was lost without a word. A click still selects its text.
void lock(QLineEdit* b, bool locked)
{
    b->setReadOnly(locked);
    b->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
}

// A maxLength of 0 sets no limit and leaves the line edit's own in place. The parent owns the box,
// and disabling that parent disables the box with it.
QLineEdit* box(QWidget* parent, int maxLength = 0, bool locked = false)
{
    auto* b = new QLineEdit(parent);
    if (maxLength > 0) SetMaxLength(b, maxLength);
    lock(b, locked);
    return b;
}

QPushButton* dots(QWidget* parent)
{
    QPushButton* b = DotsButton(parent);
    b->setFixedWidth(28);
    return b;
}

// The label goes in column col and the widget in col + 1, so a second pair in the same row starts
// at col 2: the date's label sits in column 2 and its editor in column 3.
void row(QGridLayout* g, int r, const QString& label, QWidget* w, int span = 1, int col = 0)
{
    g->addWidget(new QLabel(label), r, col);
    g->addWidget(w, r, col + 1, 1, span);
}

// The second widget takes the spare width, which gives a short code box a long name box beside it;
// the button is optional.
QHBoxLayout* pair(QWidget* a, QWidget* b, QWidget* c = nullptr)
{
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(a);
    h->addWidget(b, 1);
    if (c) h->addWidget(c);
    return h;
}

// The list says "Widow" where the stored value is "WIDOW/ER". MatchCivilStatus compares without
// regard to case, so a stored "Widow/er" finds the item "Widow"; the other items are compared
// under their own text.
QString civilItemKey(const QString& item)
{
    return item == QLatin1String("Widow") ? QStringLiteral("WIDOW/ER") : item;
}

} // namespace

frmRegistration::frmRegistration()
{
    setWindowTitle(QStringLiteral("Cathlab Registration Entry"));
    setObjectName(QStringLiteral("frmRegistration"));
    auto* main = new QGridLayout(this);

    Frame1 = new QGroupBox(QStringLiteral("Patient Name"), this);
    auto* g1 = new QGridLayout(Frame1);
    txtLastName = box(Frame1, 60, true);
    txtFirstName = box(Frame1, 60, true);
    txtMiddleName = box(Frame1, 60, true);
    row(g1, 0, QStringLiteral("Last Name"), txtLastName);
    row(g1, 1, QStringLiteral("First Name"), txtFirstName);
    row(g1, 2, QStringLiteral("Middle Name"), txtMiddleName);

    Frame2 = new QGroupBox(QStringLiteral("Hospital Information"), this);
    auto* g2 = new QGridLayout(Frame2);
    txtHospNum = box(Frame2, 0, true);
    txtIDNum = box(Frame2, 0, true);
    txtCLNum = box(Frame2, 0, true);
    // More than a display: txtBirthDate_Validate takes this date as the latest birth date it
    // accepts.
    dtAdmDate = new QDateEdit(Frame2);
    dtAdmDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtAdmDate->setCalendarPopup(true);
    txtTime = box(Frame2, 0, true);
    row(g2, 0, QStringLiteral("Hospital #"), txtHospNum);
    row(g2, 1, QStringLiteral("Admission #"), txtIDNum);
    row(g2, 2, QStringLiteral("Cathlab #"), txtCLNum);
    row(g2, 0, QStringLiteral("Date"), dtAdmDate, 1, 2);
    row(g2, 1, QStringLiteral("Time"), txtTime, 1, 2);

    Frame7 = new QGroupBox(QStringLiteral("Gender"), this);
    auto* g7 = new QHBoxLayout(Frame7);
    optMale = new QRadioButton(QStringLiteral("Male"), Frame7);
    optFemale = new QRadioButton(QStringLiteral("Female"), Frame7);
    g7->addWidget(optMale);
    g7->addWidget(optFemale);

    Frame8 = new QGroupBox(QString(), this);
    auto* g8 = new QGridLayout(Frame8);
    txtBirthDate = new QLineEdit(Frame8);
    // The character after the semicolon makes a blank the filler for digits not yet typed. The
    // slashes belong to the mask and stay in the displayed text, which birthDateText depends on.
    txtBirthDate->setInputMask(QStringLiteral("99/99/9999; "));
    txtAge = box(Frame8, 0, true);
    txtAge->setEnabled(false);
    cboCivilStatus = new QComboBox(Frame8);
    // The save is given the index of the chosen item, not its text, so the order of these items is
    // part of the data: "Child" is 0 and "Divorced" is 5. Reordering or inserting items changes
    // what a number means.
    cboCivilStatus->addItems({QStringLiteral("Child"), QStringLiteral("Single"), QStringLiteral("Married"), QStringLiteral("Widow"),
                              QStringLiteral("Separated"), QStringLiteral("Divorced")});
    cboCivilStatus->setCurrentIndex(-1);
    row(g8, 0, QStringLiteral("Birth Date"), txtBirthDate);
    row(g8, 1, QStringLiteral("Age"), txtAge);
    row(g8, 2, QStringLiteral("Civil Status"), cboCivilStatus);

    Frame3 = new QGroupBox(QStringLiteral("Personal Information"), this);
    auto* g3 = new QGridLayout(Frame3);
    txtBirthPlace = box(Frame3, 100);
    txtHouseStreet = box(Frame3, 100);
    txtBarangay = box(Frame3, 100);
    txtZipCode = box(Frame3, 6);
    // Locked, so its text comes from a load or from LookUpCode and not from typing.
    // ValidateRegistration asks for this name as well as for the code; the nationality, religion
    // and doctor boxes work the same way.
    txtZipCodeName4 = box(Frame3, 30, true);
    cmdSearchZip = dots(Frame3);
    txtOccupation = box(Frame3, 30);
    txtNationalityID = box(Frame3, 10);
    txtNationality = box(Frame3, 0, true);
    cmdSearchNationality = dots(Frame3);
    txtEmail = box(Frame3, 100);
    // The limit of 11 meets the least length of 11 that txtMobile_Validate asks for; a smaller
    // limit here would leave no number that could be typed and pass.
    txtMobile = box(Frame3, 11);
    txtTelNum = box(Frame3, 12);
    txtReligionID = box(Frame3, 10);
    txtReligion = box(Frame3, 0, true);
    cmdSearchReligion = dots(Frame3);
    row(g3, 0, QStringLiteral("Birth Place"), txtBirthPlace, 3);
    row(g3, 1, QStringLiteral("House/St.#"), txtHouseStreet, 3);
    row(g3, 2, QStringLiteral("Barangay"), txtBarangay, 3);
    g3->addWidget(new QLabel(QStringLiteral("Town/Prov.")), 3, 0);
    g3->addLayout(pair(txtZipCode, txtZipCodeName4, cmdSearchZip), 3, 1, 1, 3);
    row(g3, 4, QStringLiteral("Occupation"), txtOccupation, 3);
    g3->addWidget(new QLabel(QStringLiteral("Nationality")), 5, 0);
    g3->addLayout(pair(txtNationalityID, txtNationality, cmdSearchNationality), 5, 1, 1, 3);
    row(g3, 6, QStringLiteral("E-mail "), txtEmail, 3);
    row(g3, 7, QStringLiteral("Mobile #"), txtMobile);
    row(g3, 7, QStringLiteral("Tel.#"), txtTelNum, 1, 2);
    g3->addWidget(new QLabel(QStringLiteral("Religion")), 8, 0);
    g3->addLayout(pair(txtReligionID, txtReligion, cmdSearchReligion), 8, 1, 1, 3);

    // This group and the two after it are not among the frames disabled below, so the spouse, the
    // parents and the contact person can be typed on each road.
    auto* spouse = new QGroupBox(QStringLiteral("Spouse Information"), this);
    auto* gs = new QGridLayout(spouse);
    txtSpouse = box(spouse, 100);
    txtSpouseEmployer = box(spouse, 100);
    row(gs, 0, QStringLiteral("Name"), txtSpouse);
    row(gs, 1, QStringLiteral("Employer"), txtSpouseEmployer);
    auto* parents = new QGroupBox(QStringLiteral("Name of Parents (if minor/child)"), this);
    auto* gp = new QGridLayout(parents);
    txtFather = box(parents, 100);
    txtMother = box(parents, 100);
    row(gp, 0, QStringLiteral("Father"), txtFather);
    row(gp, 1, QStringLiteral("Mother"), txtMother);
    auto* contact = new QGroupBox(QStringLiteral("Person to notify in case of emergency"), this);
    auto* gc = new QGridLayout(contact);
    txtContactName = box(contact, 100);
    txtContactRelation = box(contact, 100);
    txtContactContact = box(contact, 100);
    txtContactAddress = box(contact, 100);
    row(gc, 0, QStringLiteral("Name"), txtContactName);
    row(gc, 1, QStringLiteral("Relationship"), txtContactRelation);
    row(gc, 2, QStringLiteral("Contact No."), txtContactContact);
    row(gc, 3, QStringLiteral("Address"), txtContactAddress);

    Frame4 = new QGroupBox(QStringLiteral("Hospital Plan"), this);
    auto* g4 = new QGridLayout(Frame4);
    optHospPlan[0] = new QRadioButton(QStringLiteral("Personal"), Frame4);
    optHospPlan[1] = new QRadioButton(QStringLiteral("Company / HMO"), Frame4);
    txtAccountID = box(Frame4, 20, true);
    txtAccount = box(Frame4, 0, true);
    cmdSearchAccount = dots(Frame4);
    cmdSearchAccount->setEnabled(false);
    g4->addWidget(optHospPlan[0], 0, 0);
    g4->addWidget(optHospPlan[1], 0, 1);
    g4->addWidget(new QLabel(QStringLiteral("Account #")), 1, 0);
    g4->addLayout(pair(txtAccountID, txtAccount, cmdSearchAccount), 1, 1, 1, 2);

    Frame9 = new QGroupBox(QString(), this);
    auto* g9 = new QGridLayout(Frame9);
    txtDoctorID = box(Frame9, 6);
    txtDoctorName = box(Frame9, 30, true);
    cmdDoctor = dots(Frame9);
    g9->addWidget(new QLabel(QStringLiteral("Attending Physician")), 0, 0);
    g9->addLayout(pair(txtDoctorID, txtDoctorName, cmdDoctor), 0, 1);

    Frame5 = new QGroupBox(QStringLiteral("Admitting Diagnosis"), this);
    auto* g5 = new QVBoxLayout(Frame5);
    txtChiefComplain = box(Frame5, 1000);
    g5->addWidget(txtChiefComplain);

    // Each road opens what it allows: an edit and OpenForEntry enable all six, while a
    // registration from the general list leaves the hospital plan and the diagnosis closed. The
    // name boxes are locked one by one instead, as Frame1 itself stays enabled.
    for (QGroupBox* f : {Frame3, Frame4, Frame5, Frame7, Frame8, Frame9}) f->setEnabled(false);

    cmdSave = new QPushButton(QStringLiteral("&Save/Print"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    main->addWidget(Frame1, 0, 0);
    main->addWidget(Frame2, 0, 1);
    main->addWidget(Frame7, 1, 0);
    main->addWidget(Frame8, 1, 1);
    main->addWidget(Frame3, 2, 0, 3, 1);
    main->addWidget(spouse, 2, 1);
    main->addWidget(parents, 3, 1);
    main->addWidget(contact, 4, 1);
    main->addWidget(Frame4, 5, 0);
    main->addWidget(Frame9, 5, 1);
    main->addWidget(Frame5, 6, 0, 1, 2);
    main->addLayout(buttons, 7, 0, 1, 2);

    for (QLineEdit* b : {txtZipCode, txtNationalityID, txtReligionID, txtAccountID, txtDoctorID, txtMobile, txtTelNum})
        b->setMaximumWidth(110);
    for (QLineEdit* b : {txtHospNum, txtIDNum, txtCLNum, txtTime, txtLastName, txtFirstName, txtMiddleName}) b->setMinimumWidth(150);
    resize(1040, 820);

    for (QLineEdit* b : {txtLastName, txtFirstName, txtMiddleName, txtChiefComplain}) RegistrationKeys::FilterNames(b);
    // a paste goes through the same rule as a typed key; the birth place takes no emoji, the
    // address and occupation boxes take what they took typed (an emoji included)
    FilterEntry(txtBirthPlace, UpperCaseCharacter);
    for (QLineEdit* b : {txtHouseStreet, txtBarangay, txtOccupation}) FilterEntry(b, UpperCaseKeyCode);
    // eventFilter hears only from the widgets listed here. A box that is to get an Enter move or a
    // check on leaving needs an entry here as well as a branch there.
    for (QWidget* w : std::initializer_list<QWidget*>{txtLastName, txtFirstName, txtMiddleName, optMale, optFemale, txtBirthDate,
                                                      txtBirthPlace, txtHouseStreet, txtBarangay, txtZipCode, txtOccupation,
                                                      txtNationalityID, txtEmail, txtMobile, txtReligionID, cboCivilStatus,
                                                      txtAccountID, txtDoctorID})
        w->installEventFilter(this);

    // The timer rewrites this box once a second; counted as work, it would make an untouched
    // window look changed.
    Work.exclude({txtTime}); // the clock
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmRegistration::Timer1_Timer);
    connect(cmdSave, &QPushButton::clicked, this, &frmRegistration::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmRegistration::cmdClose_Click);
    // The signal is clicked, which Qt does not send when code calls setChecked. That is why the
    // loads call optHospPlan_Click themselves after checking a button.
    connect(optHospPlan[0], &QRadioButton::clicked, this, [this] { optHospPlan_Click(0); });
    connect(optHospPlan[1], &QRadioButton::clicked, this, [this] { optHospPlan_Click(1); });
    connect(cmdSearchAccount, &QPushButton::clicked, this, [this] { LookUpCode(3); });
    connect(cmdSearchNationality, &QPushButton::clicked, this, [this] { LookUpCode(7); });
    connect(cmdSearchReligion, &QPushButton::clicked, this, [this] { LookUpCode(2); });
    connect(cmdSearchZip, &QPushButton::clicked, this, [this] { LookUpCode(0); });
    connect(cmdDoctor, &QPushButton::clicked, this, [this] { LookUpCode(1); });
}

// Hands back a window with nothing loaded yet, or null when the user will not give up what was
// typed in the one shown. The caller sets the person on it before showing it. The name in
// handedOver goes into the question beside the name of the person shown, and may be empty.
frmRegistration* frmRegistration::Afresh(const QString& handedOver)
{
    if (frmRegistration* shown = existing()) {
        if (shown->isVisible()) {
            if (!shown->Work.mayDrop(shown->PersonShown(), handedOver)) {
                shown->raise();
                shown->activateWindow();
                return nullptr;
            }
            shown->cmdClose_Click();
        }
        // closed, its unloading not yet run, or never shown: unloaded now, so that the window the
        // road fills loads at its showing for the person the road gives it
        delete shown;
    }
    return instance();
}

// With last name CRUZ, first name ANA and middle name REYES the result is "CRUZ, ANA REYES".
// Without a middle name the outer trim removes the blank that joined the two; with only one side
// filled that side stands alone without a comma, and an empty form gives an empty string.
QString frmRegistration::PersonShown() const
{
    const QString given = (txtFirstName->text().trimmed() + QLatin1Char(' ') + txtMiddleName->text().trimmed()).trimmed();
    const QString last = txtLastName->text().trimmed();
    return given.isEmpty() ? last : last.isEmpty() ? given : last + QStringLiteral(", ") + given;
}

void frmRegistration::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, for instance after being hidden. The first showing
    // does the work below; a later one must not reload over typed text or move the focus.
    if (m_focusPlaced) return;
    m_focusPlaced = true;
    // The answer is not needed here: a failed read has already been told, and the window is on
    // screen by now. The edit road calls Form_Load before its showing because it acts on the
    // answer.
    if (!m_loaded) Form_Load();
    // the person's first box to type in: the last name when open, else the birth date (a case of a
    // stay keeps the names; on the gender's button the focus showed nothing and a key went nowhere)
    QLineEdit* first = !txtLastName->isReadOnly() ? txtLastName : txtBirthDate;
    // isEnabled also counts the frame around the box, so on a road that left Frame8 closed the
    // focus is not sent to the birth date.
    if (first->isEnabled()) first->setFocus();
}

void frmRegistration::closeEvent(QCloseEvent* event)
{
    // m_for holds its own copy of the edit flag, so clearing this one does not turn the loaded
    // case into a new registration.
    EditCathLabPatient = false;
    // Each tick asks for the server's time; a closed window that is still in memory has no use for
    // that.
    Timer1->stop();
    QDialog::closeEvent(event);
}

// For the road on which the names may be typed too. Call it before the window is shown: showEvent
// puts the cursor in the last name when that box is unlocked, and in the birth date otherwise.
void frmRegistration::OpenForEntry()
{
    for (QLineEdit* b : {txtLastName, txtFirstName, txtMiddleName}) lock(b, false);
    for (QGroupBox* f : {Frame3, Frame4, Frame5, Frame7, Frame8, Frame9}) f->setEnabled(true);
}

// False means that a read threw and the error was shown. A person who is not found leaves the
// boxes unfilled and still gives true. The steps after the catch run either way, so a window whose
// load failed also has its record in m_for and a running clock.
bool frmRegistration::Form_Load()
{
    // Set before the reads, so that a load that fails is not tried again when the window is shown.
    m_loaded = true;
    bool read = true;
    try {
        // Today by the server is the starting value; LoadPatientByIDNo replaces it with the stay's
        // own registration date when there is one, so this has to come first.
        dtAdmDate->setDate(GetServerDate().date());
        if (RegisterByHospNum) {
            // The card road: the carded person (the master search gives the number in Pno).
            LoadPatientByHospNum(Pno);
            // kAuto stands for a number the window does not have yet. SaveRegistration recognises
            // it through IsAuto, and Save hands back the numbers that were used.
            txtIDNum->setText(RegistrationData::kAuto);
            txtCLNum->setText(RegistrationData::kAuto);
            PatientType = QStringLiteral("O");
        }
        // The edit of a case wins over the registration of its admission.
        if (EditCathLabPatient) {
            // The type has to be known before the load, which passes it to the query and uses it
            // to pick the column names.
            PatientType = PatientTypeOfNumber(IDNo);
            LoadPatientByIDNo();
            txtCLNum->setText(OrErrorNotice(QString(), [this] { return GetCathLabNum(SharedConnection(), IDNo); }));
        } else if (CurrentlyRegistered) {
            PatientType = PatientTypeOfNumber(IDNo);
            LoadPatientByIDNo();
            // The stay exists but its case does not, so the case number is left for the save.
            txtCLNum->setText(RegistrationData::kAuto);
        }
    } catch (const std::exception& e) {
        read = false;
        ShowErrorNotice(e);
    }
    // Taken after the boxes are filled, because the case number is read from its box. From here on
    // an edit saves by this record, so a later change to the window's public fields does not move
    // the save to another case.
    m_for = {Pno, IDNo, txtCLNum->text(), EditCathLabPatient};
    // Comes after the fill, so that what the load put in the boxes is not taken for something the
    // user typed.
    Work.settle();
    Timer1->start();
    return read;
}

// Shared by both loads. With matchCivilStatus set, a person without a civil status is shown as
// "Single"; without it the list is left unselected, and ValidateRegistration then asks for a
// choice.
void frmRegistration::fillPerson(const Recordset& rs, bool matchCivilStatus)
{
    txtLastName->setText(rs.text(QStringLiteral("LastName")).trimmed());
    txtFirstName->setText(rs.text(QStringLiteral("FirstName")).trimmed());
    txtMiddleName->setText(rs.text(QStringLiteral("MiddleName")).trimmed());
    // A stored value other than M or F checks neither button in a fresh window, and the save's
    // check then asks for the gender.
    optMale->setChecked(rs.text(QStringLiteral("Sex")) == QLatin1String("M"));
    optFemale->setChecked(rs.text(QStringLiteral("Sex")) == QLatin1String("F"));
    const QString civil = rs.text(QStringLiteral("CivilStatus"));
    if (matchCivilStatus) MatchCivilStatus(civil.isEmpty() ? QStringLiteral("Single") : civil);
    else MatchCivilStatus(civil);
    const QDate birth = rs.toDate(QStringLiteral("BirthDate"));
    txtBirthDate->setText(birth.isValid() ? birth.toString(QStringLiteral("MM/dd/yyyy")) : kEmptyDate);
    // The age is the birth date's as of today, as the birth date check makes it (the age on file
    // may be missing or years old); without a birth date it is the age on file.
    if (birth.isValid() && birth <= GetServerDate().date())
        txtAge->setText(QString::number(GetAgeYears(birth.toString(QStringLiteral("MM/dd/yyyy")))));
    else
        txtAge->setText(rs.text(QStringLiteral("Age")));
    txtBirthPlace->setText(rs.text(QStringLiteral("BirthPlace")));
    txtHouseStreet->setText(rs.text(QStringLiteral("HouseStreet")));
    txtBarangay->setText(rs.text(QStringLiteral("Barangay")));
    txtOccupation->setText(rs.text(QStringLiteral("Occupation")));
    txtNationalityID->setText(rs.text(QStringLiteral("NationalityID")));
    txtNationality->setText(rs.text(QStringLiteral("Nationality")));
    txtEmail->setText(rs.text(QStringLiteral("Email")));
    txtMobile->setText(rs.text(QStringLiteral("CellNum")));
    txtTelNum->setText(rs.text(QStringLiteral("TelNum")));
    txtReligionID->setText(rs.text(QStringLiteral("ReligionID")));
    txtReligion->setText(rs.text(QStringLiteral("Religion")));
    txtZipCode->setText(rs.text(QStringLiteral("ZipCode")));
    SetNameText(txtZipCodeName4, rs.text(QStringLiteral("Address")));
    txtSpouse->setText(rs.text(QStringLiteral("Spouse")));
    txtSpouseEmployer->setText(rs.text(QStringLiteral("SpouseEmpName")));
    txtContactName->setText(rs.text(QStringLiteral("ContactName")));
    txtContactRelation->setText(rs.text(QStringLiteral("ContactRelation")));
    txtContactAddress->setText(rs.text(QStringLiteral("ContactAddress")));
    txtContactContact->setText(rs.text(QStringLiteral("ContactTelNum")));
    txtFather->setText(rs.text(QStringLiteral("Father")));
    txtMother->setText(rs.text(QStringLiteral("Mother")));
}

void frmRegistration::LoadPatientByIDNo()
{
    KeepRead(Pno, IDNo); // first: a change between the two reads makes the save ask
    const Recordset rs = RegistrationData::LoadByIDNo(SharedConnection(), PatientType, Pno, IDNo);
    // With no record the boxes keep what they held, and the plan and the account are not touched
    // either.
    if (rs.isEmpty()) return;
    fillPerson(rs, true);
    txtIDNum->setText(IDNo);
    // Must be filled before the plan handler below, which copies this box into the account number
    // for a personal plan.
    txtHospNum->setText(Pno);
    const bool personal = rs.text(QStringLiteral("Account")) == QLatin1String("PERSONAL");
    optHospPlan[personal ? 0 : 1]->setChecked(true);
    // Called by hand because setChecked sends no click. The stored account is written after it,
    // since the handler empties both account boxes for a company and puts its own values in them
    // for a personal plan; in the other order the stored account would be lost.
    optHospPlan_Click(personal ? 0 : 1);
    txtAccountID->setText(rs.text(QStringLiteral("AccountNum")));
    txtAccount->setText(rs.text(QStringLiteral("Account")));
    const QDate registered = rs.toDate(QStringLiteral("DateRegistered"));
    if (registered.isValid()) dtAdmDate->setDate(registered);
    const bool inPatient = PatientType == QLatin1String("I");
    txtDoctorID->setText(rs.text(inPatient ? QStringLiteral("attendingdr1") : QStringLiteral("DoctorID1")));
    txtChiefComplain->setText(rs.text(inPatient ? QStringLiteral("ChiefComplaint") : QStringLiteral("ChiefComplaints")));
    SetNameText(txtDoctorName, rs.text(QStringLiteral("DoctorName")));
}

void frmRegistration::LoadPatientByHospNum(const QString& hospNum)
{
    // There is no admission on this road, so the reading is kept under an empty one; the save
    // looks for it under the same key when the admission number is still to be given.
    KeepRead(hospNum, QString());
    const Recordset rs = RegistrationData::LoadByHospNum(SharedConnection(), hospNum);
    if (rs.isEmpty()) return;
    fillPerson(rs, false);
    if (rs.text(QStringLiteral("Account")) == QLatin1String("PERSONAL")) {
        optHospPlan[0]->setChecked(true);
        optHospPlan_Click(0);
    }
    txtHospNum->setText(hospNum);
    // Has to follow the plan handler: for a personal plan that handler copied the hospital number
    // box before it was filled just above, so the account gets its number here.
    txtAccountID->setText(hospNum);
}

// m_read and m_readFor belong together and are changed only here. The read comes first, so when it
// throws, the earlier reading keeps its own key.
void frmRegistration::KeepRead(const QString& hospNum, const QString& idNum)
{
    m_read = RegistrationData::RegistrationAsRead(SharedConnection(), hospNum, idNum);
    // For hospital number 123 and admission 456 the key is "123|456"; with no admission it is
    // "123|". SaveRegistration builds the same text to see whether the reading fits the numbers it
    // is about to save, so the two must be kept alike, trimming included.
    m_readFor = hospNum.trimmed() + QLatin1Char('|') + idNum.trimmed();
}

// An empty value or one that matches no item leaves the selection as it was.
void frmRegistration::MatchCivilStatus(const QString& value)
{
    if (value.trimmed().isEmpty()) return;
    for (int i = 0; i < cboCivilStatus->count(); ++i)
        if (civilItemKey(cboCivilStatus->itemText(i)).compare(value.trimmed(), Qt::CaseInsensitive) == 0) {
            cboCivilStatus->setCurrentIndex(i);
            return;
        }
}

// With a mask, text() drops the blanks of digits not typed, while displayText() keeps them. The
// comparison with kEmptyDate and the fixed positions of MM/dd/yyyy both need the full ten
// characters.
QString frmRegistration::birthDateText() const { return txtBirthDate->displayText(); }

// Personal uses the person's hospital number as the account and locks the box, so that number must
// be filled beforehand. Company opens the box and the look-up button and empties the old account,
// so that a personal number is not left standing as a company's.
void frmRegistration::optHospPlan_Click(int index)
{
    if (index == 1) {
        lock(txtAccountID, false);
        txtAccountID->clear();
        cmdSearchAccount->setEnabled(true);
        txtAccount->clear();
    } else {
        txtAccountID->setText(txtHospNum->text());
        txtAccount->setText(QStringLiteral("PERSONAL"));
        lock(txtAccountID, true);
        cmdSearchAccount->setEnabled(false);
    }
}

void frmRegistration::Timer1_Timer()
{
    try {
        txtTime->setText(GetServerDate().toString(QStringLiteral("hh:mm:ss AP")));
    } catch (const std::exception&) {
        // the clock shows the last time read; the next tick tries again
    }
}

// The call waits until the current event has been handled. Set directly during a focus change, the
// focus would be taken away again by the move still under way. The widget is also the timer's
// context, so nothing runs if it is destroyed first.
void frmRegistration::keepFocus(QWidget* w)
{
    QTimer::singleShot(0, w, [w] { w->setFocus(); });
}

// The kind chooses the boxes and the search: 0 zip code, 2 religion, 3 account, 7 nationality, and
// the doctor for the rest, called with 1. The typed code starts the search, and the chosen row
// replaces both code and name. True means a row was chosen. With none chosen both boxes are
// emptied; when the search throws they stay as they were.
bool frmRegistration::LookUpCode(int kind, bool leaving)
{
    clsCodeSearch* search = Session.CodeSearch;
    QLineEdit* code = kind == 3 ? txtAccountID : kind == 7 ? txtNationalityID : kind == 2 ? txtReligionID : kind == 0 ? txtZipCode : txtDoctorID;
    QLineEdit* name = kind == 3 ? txtAccount : kind == 7 ? txtNationality : kind == 2 ? txtReligion : kind == 0 ? txtZipCodeName4 : txtDoctorName;
    // The chosen row's code and name, as the two boxes show them.
    using Chosen = std::optional<std::pair<QString, QString>>;
    const QString typed = code->text();
    const auto lookUp = [&]() -> Chosen {
        // Each search answers with a row type of its own. This turns a row into the common pair of
        // code and name, and passes on an empty pick as no choice, so that the steps after the
        // look-up are the same for the five kinds.
        const auto take = [](const auto& pick, auto&& texts) -> Chosen {
            if (!pick) return std::nullopt;
            return texts(*pick);
        };
        if (kind == 3)
            return take(OrSearchWarning([&] { return search->SearchCompanies(typed); }),
                        [](const CodeSearchCompany& r) { return std::make_pair(r.AccountNumber, r.CompanyName); });
        if (kind == 7)
            return take(OrSearchWarning([&] { return search->SearchNationalities(typed); }),
                        [](const CodeSearchNationality& r) { return std::make_pair(r.ResultCode, r.Nationality); });
        if (kind == 2)
            return take(OrSearchWarning([&] { return search->SearchReligions(typed); }),
                        [](const CodeSearchReligion& r) { return std::make_pair(r.ResultCode, r.Religion); });
        if (kind == 0)
            return take(OrSearchWarning([&] { return search->SearchAddresses(typed); }), [](const CodeSearchAddress& r) {
                return std::make_pair(r.ResultCode, r.Town.trimmed() + QStringLiteral(", ") + r.Province);
            });
        return take(OrSearchWarning([&] { return search->SearchDoctors(typed); }), [](const CodeSearchDoctor& r) {
            return std::make_pair(r.ResultCode,
                                  QStringLiteral("DR. ") + r.LastName + QStringLiteral(", ") + r.FirstName + QLatin1Char(' ') + r.MiddleName);
        });
    };
    Chosen chosen;
    try {
        // Without a search object in the session nothing is chosen, and the look-up ends like one
        // with an unknown code.
        if (search) chosen = lookUp();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
    if (!chosen) {
        MsgBox(QStringLiteral("Invalid code."), vbInformation, QStringLiteral("Message"));
        // Both go together: an old name left beside a new code would pass ValidateRegistration,
        // which asks only that neither box is empty.
        code->clear();
        name->clear();
        if (kind == 7) keepFocus(txtNationalityID);
        return false;
    }
    code->setText(chosen->first);
    name->setText(chosen->second);
    // A click elsewhere is not undone: a look-up run on leaving moving on would take the focus from
    // the box clicked (the mobile number's check, on losing it, would send it back here, and so on).
    if (leaving) return true;
    // After Enter or the button the focus goes on to the next box of the form. The account and
    // doctor look-ups leave it where it is.
    if (kind == 7) keepFocus(txtEmail);
    else if (kind == 2) keepFocus(txtChiefComplain);
    else if (kind == 0) keepFocus(cboCivilStatus);
    return true;
}

// Runs on leaving the box and on Enter there. False means the focus is being sent back; a date
// that is accepted also refreshes the age shown, which the save takes from its box.
bool frmRegistration::txtBirthDate_Validate()
{
    txtAge->setEnabled(false);
    const QString text = birthDateText();
    // A blank box displays two blanks, a slash, two blanks, a slash and four blanks; trimmed at
    // both ends, that is a slash, two blanks and a slash. One typed digit makes it differ. The
    // flag also keeps the second message, about an invalid date, from following the first.
    const bool empty = text.trimmed() == QLatin1String("/  /");
    bool keep = false;
    if (empty) {
        MsgBox(QStringLiteral("Please enter patient's birth date"), vbOKOnly, QStringLiteral("Notification"));
        keep = true;
    }
    try {
        const QDate birth = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
        const QDate upper = dtAdmDate->date();
        // With a registration date of 03/10/2020 a birth date of 03/11/2020 is refused here, while
        // 03/10/2020 itself goes on, so a child born that day can be registered.
        if (!birth.isValid() || birth > upper) {
            if (!empty) {
                MsgBox(QStringLiteral("Invalid date."), vbInformation, QStringLiteral("Notification"));
                keep = true;
            }
        } else if (birth <= GetServerDate().date()) {
            const int age = GetAgeYears(birth.toString(QStringLiteral("MM/dd/yyyy")));
            txtAge->setText(QString::number(age));
            // An age of 150 passes without a question; from 151 the user has to confirm, and No
            // sends the focus back to the date.
            if (age > 150 &&
                MsgBox(QStringLiteral("The patient is more than '%1' years old. Is this true?").arg(age), vbYesNo | vbInformation,
                       QStringLiteral("Notification")) == vbNo)
                keep = true;
        } else {
            MsgBox(QStringLiteral("Birthdate must not be greater than date today."), vbInformation, QStringLiteral("Notification"));
        }
    } catch (const std::exception& e) {
        // A server date that could not be read is told but does not by itself hold the user in the
        // box.
        MsgBox(ErrorDescription(e), vbCritical, QStringLiteral("Error"));
    }
    if (keep) keepFocus(txtBirthDate);
    return !keep;
}

bool frmRegistration::txtMobile_Validate()
{
    const QString number = txtMobile->text();
    // '09191234567' has 11 characters and passes; '0919123456' has 10 and is refused whatever its
    // characters are.
    if (number.size() >= 11 && Fmt::isNumeric(number)) {
        keepFocus(txtTelNum);
        return true;
    }
    MsgBox(QStringLiteral("Invalid mobile number. Format should look like this '09191234567'"), vbInformation,
           QStringLiteral("Message"));
    keepFocus(txtReligionID);
    return false;
}

// Two jobs for the watched boxes. Losing the focus runs a box's check or look-up and returns
// false, so that the box still handles the event itself. Enter moves along the form and returns
// true, which uses up the key.
bool frmRegistration::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // The checks below open message boxes and pick lists, which take the focus away
        // themselves; without the test on the reason a check could set itself off again.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving for another window (a message box, a pick list) is not leaving the box.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !isActiveWindow()) return false;
        if (watched == txtBirthDate) txtBirthDate_Validate();
        else if (watched == txtMobile) txtMobile_Validate();
        else if (watched == txtNationalityID) LookUpCode(7, true);
        else if (watched == txtReligionID) LookUpCode(2, true);
        else if (watched == txtZipCode) LookUpCode(0, true);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter goes on to the birth date and a printable key moves to the other button. Tab and the
    // arrow keys carry no printable text and keep their usual effect.
    if (watched == optMale || watched == optFemale) {
        if (enter) txtBirthDate->setFocus();
        else if (!key->text().isEmpty() && key->text().at(0).isPrint()) (watched == optMale ? optFemale : optMale)->setFocus();
        else return false;
        return true;
    }
    if (watched == cboCivilStatus && !enter) return false;
    if (!enter) return false;
    // Plain moves only. Boxes that need a check or a look-up on Enter are handled after the table,
    // because there the next box depends on the outcome.
    const struct {
        QWidget* from;
        QWidget* to;
    } moves[] = {{txtLastName, txtFirstName},     {txtFirstName, txtMiddleName},    {txtBirthPlace, txtHouseStreet},
                 {txtHouseStreet, txtBarangay},   {txtBarangay, txtZipCode},        {txtOccupation, txtNationalityID},
                 {txtEmail, txtMobile},           {cboCivilStatus, txtDoctorID}};
    for (const auto& m : moves)
        if (watched == m.from) {
            m.to->setFocus();
            return true;
        }
    if (watched == txtMiddleName) {
        // With the gender frame closed the key is still used up and the focus stays on the middle
        // name.
        if (Frame7->isEnabled()) optMale->setFocus();
    } else if (watched == txtBirthDate) {
        txtBirthPlace->setFocus();
        txtBirthDate_Validate();
    } else if (watched == txtMobile) {
        txtMobile_Validate();
    } else if (watched == txtZipCode) {
        LookUpCode(0);
    } else if (watched == txtNationalityID) {
        LookUpCode(7);
    } else if (watched == txtReligionID) {
        LookUpCode(2);
    } else if (watched == txtAccountID) {
        LookUpCode(3);
    } else if (watched == txtDoctorID) {
        LookUpCode(1);
    } else {
        return false;
    }
    // Reported as handled, so that the dialog does not also take Enter as a press of its default
    // button.
    return true;
}

// The checks stop at the first one that fails, tell the user and answer false; nothing is written
// here. The question to the database comes last, so it is asked only for a form that is otherwise
// complete.
bool frmRegistration::ValidateRegistration()
{
    // Answers false so that a check can tell and return in one statement. The focus is set from a
    // queued call, and a null widget leaves it where it is.
    const auto refuse = [](const QString& text, int style, const QString& title, QWidget* focus) {
        MsgBox(text, style, title);
        if (focus) QTimer::singleShot(0, focus, [focus] { focus->setFocus(); });
        return false;
    };
    const QString notification = QStringLiteral("Notification");
    if (txtLastName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Last name should not be empty."), vbInformation | vbCritical, notification, txtLastName);
    if (txtFirstName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("First name should not be empty."), vbInformation | vbCritical, notification, txtFirstName);
    if (!optMale->isChecked() && !optFemale->isChecked()) {
        refuse(QStringLiteral("Gender is required."), vbInformation, notification, optMale);
        return false;
    }
    // The second test also catches a full but impossible date: 02/30/2001 has its digits but is no
    // day of the calendar.
    if (birthDateText() == kEmptyDate || !QDate::fromString(birthDateText(), QStringLiteral("MM/dd/yyyy")).isValid())
        return refuse(QStringLiteral("Please enter patient's birth date."), vbOKOnly, notification, txtBirthDate);
    // Both are asked for because a code that was typed but not looked up has no name beside it.
    if (txtZipCode->text().trimmed().isEmpty() || txtZipCodeName4->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Zip code is required."), vbOKOnly, notification, txtZipCode);
    // Only an item of the list is a civil status.
    if (cboCivilStatus->currentIndex() < 0 || cboCivilStatus->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("Civil status is required."), vbOKOnly, notification, nullptr);
    if (txtNationalityID->text().trimmed().isEmpty() || txtNationality->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Nationality is required."), vbOKOnly, notification, txtNationalityID);
    if (txtReligionID->text().trimmed().isEmpty() || txtReligion->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Religion is required."), vbOKOnly, notification, txtReligionID);
    if (txtDoctorID->text().trimmed().isEmpty() || txtDoctorName->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Attending doctor is required."), vbOKOnly, notification, txtDoctorID);
    // The person being registered, whichever road brought them (a new person has no case yet).
    // The save checks again under its lock: another workstation may register the person meanwhile.
    if (!m_for.editCase && !RegistrationData::IsAuto(txtHospNum->text())) {
        // a check that could not be made refuses the save with its error notice alone
        const std::optional<bool> open = OrErrorNotice(std::optional<bool>(), [&]() -> std::optional<bool> {
            return HasOpenCathCase(SharedConnection(), txtHospNum->text().trimmed());
        });
        // Empty means the question itself failed. That must not be read as "no open case", so it
        // is kept apart from a false answer.
        if (!open) return false;
        if (*open) {
            // The same type is thrown by the save, so the user reads the same words whether the
            // open case is found here or during the save.
            const RegistrationData::AlreadyRegistered refusal;
            return refuse(refusal.text, refusal.style, refusal.title, nullptr);
        }
    }
    return true;
}

// True means the data is stored and RegHospNum, RegIDNum and RegOPDNum hold its numbers. On false,
// m_failureTold tells cmdSave_Click whether the user has had the last word on it already or still
// needs the general failure message.
bool frmRegistration::SaveRegistration()
{
    using namespace RegistrationData;
    Entry e;
    // An edit saves the case the window loaded; a registration the person its road filled in.
    e.editCase = m_for.editCase;
    e.hospNum = e.editCase ? m_for.hospNum : txtHospNum->text();
    e.idNum = e.editCase ? m_for.idNum : txtIDNum->text();
    e.caseNum = e.editCase ? m_for.caseNum : txtCLNum->text();
    // With a number still to be given the type is O, whatever was set before. When both are known,
    // the type that Form_Load derived from the admission number stands.
    if (IsAuto(e.hospNum) || IsAuto(e.idNum)) PatientType = QStringLiteral("O");
    e.patientType = PatientType;
    e.lastName = txtLastName->text();
    e.firstName = txtFirstName->text();
    e.middleName = txtMiddleName->text();
    e.sex = optMale->isChecked() ? QStringLiteral("M") : optFemale->isChecked() ? QStringLiteral("F") : QString();
    e.birthDate = QDate::fromString(birthDateText(), QStringLiteral("MM/dd/yyyy"));
    e.age = txtAge->text();
    // The index in the list, which ValidateRegistration has made sure is not -1.
    e.civilStatus = cboCivilStatus->currentIndex();
    e.houseStreet = txtHouseStreet->text();
    e.barangay = txtBarangay->text();
    e.zipCode = txtZipCode->text();
    e.occupation = txtOccupation->text();
    e.cellNum = txtMobile->text();
    e.telNum = txtTelNum->text();
    e.email = txtEmail->text();
    e.birthPlace = txtBirthPlace->text();
    e.nationalityID = txtNationalityID->text();
    e.religionID = txtReligionID->text();
    e.spouse = txtSpouse->text();
    e.spouseEmployer = txtSpouseEmployer->text();
    e.contactName = txtContactName->text();
    e.contactRelation = txtContactRelation->text();
    e.contactAddress = txtContactAddress->text();
    e.contactTelNum = txtContactContact->text();
    e.father = txtFather->text();
    e.mother = txtMother->text();
    e.accountID = txtAccountID->text();
    e.doctorID = txtDoctorID->text();
    e.chiefComplaint = txtChiefComplain->text();
    e.employeeCode = Session.CurrentUser ? Session.CurrentUser->EmployeeCode() : QString();
    // Cleared for each attempt, so that a failure told last time does not silence this one.
    m_failureTold = false;
    try {
        // Asked before anything is taken: a cancel uses no number.
        if (IsAuto(e.hospNum) &&
            HasSimilarPersons(SharedConnection(), e.lastName.trimmed(), e.firstName.trimmed(), int(Fmt::val(e.age))) &&
            MsgBox(QStringLiteral("There is a registered patient(s) with the same last name, first name and age. Would you like to "
                                  "continue?"),
                   vbYesNo, QStringLiteral("NOTIFICATION")) == vbNo) {
            MsgBox(QStringLiteral("Registration Cancelled."), vbOKOnly);
            QApplication::restoreOverrideCursor();
            return false;
        }
        // What the window loaded is what the save may replace; numbers it did not load it has no
        // earlier reading of.
        const QString visit = IsAuto(e.idNum) ? QString() : e.idNum.trimmed();
        // Read again only when the kept reading is for other numbers. If the load read hospital
        // number 123 without an admission, the key is "123|" on both sides and that reading stays.
        // Reading afresh here regardless would take in a change made since the window was loaded,
        // and the user would not be asked about it.
        if (!IsAuto(e.hospNum) && m_readFor != e.hospNum.trimmed() + QLatin1Char('|') + visit) KeepRead(e.hospNum, visit);
        Numbers n;
        if (!SaveOverChanges(m_read, ReplaceChangeQuestion(QStringLiteral("This patient's registration details were changed")), [&](const BasisValues& read) {
                e.read = read;
                n = Save(SharedConnection(), e);
            })) {
            m_failureTold = true; // the user kept the other workstation's change: no failure to report
            return false;
        }
        // These replace the marks for numbers to be given; cmdSave_Click needs RegIDNum to print
        // the form.
        RegHospNum = n.hospNum;
        RegIDNum = n.idNum;
        RegOPDNum = n.opdNum;
        return true;
    } catch (const AlreadyRegistered& refusal) {
        // registered at another workstation since the check: the check's own answer, and no more
        MsgBox(refusal.text, refusal.style, refusal.title);
        m_failureTold = true;
    } catch (const SaveStopped& stop) {
        // m_failureTold stays false here, so cmdSave_Click adds its general failure message after
        // this one.
        MsgBox(stop.text, stop.style, stop.title);
    } catch (const std::exception& ex) {
        // its commit's answer lost and found kept: the window goes as after a save, so the person
        // is not registered or the case edited a second time
        ReadAgainIfKept(this, [this, edit = e.editCase] { CloseAsSaved(edit); });
        // a lost connection, a full disk: the error notice is the one word on it
        ShowErrorNotice(ex);
        m_failureTold = true;
    }
    return false;
}

void frmRegistration::cmdSave_Click()
{
    if (!ValidateRegistration()) return;
    const bool edit = m_for.editCase;
    if (!SaveRegistration()) {
        if (!m_failureTold) MsgBox(QStringLiteral("Registration failed."), vbInformation, QStringLiteral("Message"));
        return;
    }
    if (edit) MsgBox(QStringLiteral("Registration details updated."), vbInformation, QStringLiteral("Notification"));
    else MsgBox(QStringLiteral("Successfully registered as Cathlab patient."), vbInformation, QStringLiteral("Message"));
    // The registration is already stored, so a report that fails is told and the window still
    // closes. Staying open would invite a second save of the same person.
    try {
        ShowReport({.file = QStringLiteral("CLRegistrationForm.RPT"), .params = {RegIDNum}, .view = ReportView::ModalViewer,
                    .caption = QStringLiteral("Print Registration Form")});
    } catch (const std::exception& ex) {
        ShowErrorNotice(ex);
    }
    CloseAsSaved(edit);
}

// Reached after the printing, and also when a save whose answer was lost turns out to have been
// kept. The kind of save comes as a parameter because the window's own flag is cleared at once.
void frmRegistration::CloseAsSaved(bool edit)
{
    EditCathLabPatient = false;
    CurrentlyRegistered = false;
    RegisterByHospNum = false;
    Pno.clear();
    IDNo.clear();
    close();
    // The general patient list closes after a registration; the case list shows the new case at
    // once (an edit is reloaded by the case list that opened it).
    if (frmSearch::isLoaded()) frmSearch::existing()->close();
    // The list is asked for only when it is loaded, so a registration made without it open does
    // not bring it up.
    if (!edit && frmCathPatients::isLoaded()) frmCathPatients::existing()->Command1_Click();
}

// Also called by Afresh, which has asked about typed text before it gets here.
void frmRegistration::cmdClose_Click()
{
    EditCathLabPatient = false;
    close();
}
