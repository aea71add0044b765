/*
 * Finds a patient already on record before a registration is opened, so that a known person keeps
 * their hospital number. ShowModal runs the window and hands back the chosen number, or nothing.
 * The first show runs Form_Load, which fills the boxes from the caller's fields and may search at
 * once. SearchPatient fills the grid and sets MatchesFound, which NewPatient consults before it
 * opens a blank registration. PickPatient takes a grid row and loadPatientInfo takes the typed
 * card number; both refuse a patient with an open admission or visit. eventFilter turns Enter into
 * these actions and validates boxes as the focus leaves them.
 */
#include "registration/frmMasterSearch.h"

#include "hospital/procedures/patient_data/RegistrationProcedures.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "registration/MasterSearchData.h"
#include "registration/RegistrationData.h"
#include "registration/RegistrationKeys.h"
#include "registration/frmRegistration.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/text/TextUtilities.h"
#include "platform/ui/TextLimit.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

const char* const kGuide =
    "Computer records indicate that the following patient may have been confined in this hospital. Please verify this "
    "with the patient/guardian, be certain to check the name, date of birth and address. If the patient(s) displayed does "
    "not match the current admission, press ESC or Click on the 'Close' botton to continue. If the patient appears on the "
    "list,  highlight the name and press ENTER or double click...";

// Gives the typed age as whole years. The sign is dropped after rounding, so -5 searches as 5.
int ageOf(const QLineEdit* box)
{
    return int(std::abs(Fmt::roundHalfEven(Fmt::val(box->text()))));
}

} // namespace

frmMasterSearch::frmMasterSearch()
{
    setWindowTitle(QStringLiteral(" "));
    setObjectName(QStringLiteral("frmMasterSearch"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Patient Search"), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    heading->setFont(f);
    layout->addWidget(heading);

    auto* top = new QGridLayout;
    const char* nameLabels[] = {"Last Name", "First Name", "Middle Name"};
    for (int i = 0; i < 3; ++i) {
        txtName[i] = new QLineEdit(this);
        SetMaxLength(txtName[i], 60);
        top->addWidget(new QLabel(QString::fromLatin1(nameLabels[i])), 0, i);
        top->addWidget(txtName[i], 1, i);
        RegistrationKeys::FilterNames(txtName[i]);
    }
    top->addWidget(new QLabel(QStringLiteral("Gender")), 0, 3);
    auto* gender = new QHBoxLayout;
    Option1[0] = new QRadioButton(QStringLiteral("Male"), this);
    Option1[1] = new QRadioButton(QStringLiteral("Female"), this);
    gender->addWidget(Option1[0]);
    gender->addWidget(Option1[1]);
    top->addLayout(gender, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("DATE OF BIRTH:")), 2, 0);
    auto* birth = new QHBoxLayout;
    txtBirthYear = new QLineEdit(this);
    SetMaxLength(txtBirthYear, 4);
    cboBirthMonth = new QComboBox(this);
    cboBirthDay = new QComboBox(this);
    // The blank first item makes each list's index equal its number, so Form_Load can select March
    // 5 with indexes 3 and 5. It also lets a search leave the month or day out, as the current
    // text is then empty.
    cboBirthMonth->addItem(QString());
    cboBirthDay->addItem(QString());
    for (int m = 1; m <= 12; ++m) cboBirthMonth->addItem(QString::number(m));
    for (int d = 1; d <= 31; ++d) cboBirthDay->addItem(QString::number(d));
    birth->addWidget(new QLabel(QStringLiteral("Year")));
    birth->addWidget(txtBirthYear);
    birth->addWidget(new QLabel(QStringLiteral("Month")));
    birth->addWidget(cboBirthMonth);
    birth->addWidget(new QLabel(QStringLiteral("Day")));
    birth->addWidget(cboBirthDay);
    top->addLayout(birth, 2, 1, 1, 2);
    auto* card = new QHBoxLayout;
    txtHospNum = new QLineEdit(this);
    SetMaxLength(txtHospNum, 20);
    card->addWidget(new QLabel(QStringLiteral("HOSPITAL CARD NO.")));
    card->addWidget(txtHospNum);
    card->addWidget(new QLabel(QStringLiteral("SCAN")));
    top->addLayout(card, 3, 0, 1, 3);
    layout->addLayout(top);

    // The pages choose the kind of search rather than hold all its fields: the card number box
    // sits above the tabs, and the "Hosp.No." page carries only a label. tabSearch_Click turns the
    // page into SearchKind.
    tabSearch = new QTabWidget(this);
    const char* pages[] = {"Name && Sex", "Hosp.No.", "Birth && Age"};
    for (int p = 0; p < 3; ++p) {
        auto* page = new QWidget(tabSearch);
        auto* pl = new QHBoxLayout(page);
        if (p == 1) pl->addWidget(new QLabel(QStringLiteral("Hospital Number"), page));
        if (p == 2) {
            pl->addWidget(new QLabel(QStringLiteral("AGE:"), page));
            // These buttons have the page as parent while the gender buttons have the dialog. Qt
            // makes radio buttons exclusive among those sharing a parent, so choosing an age mode
            // does not clear the gender. Moving them to the same parent without a button group
            // would break that.
            optAge[0] = new QRadioButton(QStringLiteral("Equal to"), page);
            optAge[1] = new QRadioButton(QStringLiteral("Between"), page);
            for (int i = 0; i < 3; ++i) {
                txtAge[i] = new QLineEdit(page);
                SetMaxLength(txtAge[i], 3);
            }
            pl->addWidget(optAge[0]);
            pl->addWidget(txtAge[0]);
            pl->addWidget(optAge[1]);
            pl->addWidget(txtAge[1]);
            pl->addWidget(new QLabel(QStringLiteral("and"), page));
            pl->addWidget(txtAge[2]);
        }
        pl->addStretch(1);
        tabSearch->addTab(page, QString::fromLatin1(pages[p]).replace(QStringLiteral("&&"), QStringLiteral("&&")));
    }
    layout->addWidget(tabSearch);

    auto* commands = new QHBoxLayout;
    vkCommand1[0] = new QPushButton(QStringLiteral("Search"), this);
    vkCommand1[3] = new QPushButton(QStringLiteral("New Patient"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    Animation1 = new QLabel(this);
    Animation1->setObjectName(QStringLiteral("Animation1"));
    auto* movie = new QMovie(QStringLiteral(":/registration/findfile.gif"), QByteArray(), Animation1);
    movie->setScaledSize(QSize(26, 26)); // the height of the buttons beside it: the row does not move when it shows
    Animation1->setMovie(movie);
    QSizePolicy keepPlace = Animation1->sizePolicy();
    // A hidden widget normally gives up its place in the layout; keeping it stops the row from
    // shifting when the animation comes and goes.
    keepPlace.setRetainSizeWhenHidden(true);
    Animation1->setSizePolicy(keepPlace);
    Animation1->setFixedSize(26, 26);
    Animation1->hide();
    commands->addWidget(vkCommand1[0]);
    commands->addWidget(vkCommand1[3]);
    commands->addWidget(Animation1);
    commands->addStretch(1);
    commands->addWidget(cmdClose);
    layout->addLayout(commands);

    grdPatient = new FlexGrid(this);
    grdPatient->setFixedCols(0);
    grdPatient->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPatient->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grdPatient, 1);

    auto* guide = new QGroupBox(QStringLiteral("Guideline:"), this);
    auto* gl = new QVBoxLayout(guide);
    lblGuide = new QLabel(guide);
    lblGuide->setWordWrap(true);
    gl->addWidget(lblGuide);
    layout->addWidget(guide);
    resize(1000, 620);

    // Has to follow the building of the widgets, because findChildren sees just those that exist
    // now. A box added after this loop would miss the Enter, capitals and validation handling in
    // eventFilter.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    connect(vkCommand1[0], &QPushButton::clicked, this, &frmMasterSearch::SearchPatient);
    connect(vkCommand1[3], &QPushButton::clicked, this, &frmMasterSearch::NewPatient);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(Option1[0], &QRadioButton::clicked, this, [this] { Option1_Click(0); });
    connect(Option1[1], &QRadioButton::clicked, this, [this] { Option1_Click(1); });
    connect(grdPatient, &QTableWidget::cellDoubleClicked, this, [this] { PickPatient(); });
    connect(tabSearch, &QTabWidget::currentChanged, this, &frmMasterSearch::tabSearch_Click);
    // textEdited fires on the user's typing but not on setText, so filling the boxes from code
    // does not enable Search by itself.
    for (QLineEdit* name : txtName)
        connect(name, &QLineEdit::textEdited, this, [this] { vkCommand1[0]->setEnabled(true); });
    connect(txtHospNum, &QLineEdit::textEdited, this, [this] { vkCommand1[0]->setEnabled(true); });
    connect(optAge[0], &QRadioButton::clicked, this, [this] {
        txtAge[0]->setEnabled(true);
        txtAge[1]->setEnabled(false);
        txtAge[2]->setEnabled(false);
    });
    connect(optAge[1], &QRadioButton::clicked, this, [this] {
        txtAge[0]->setEnabled(false);
        txtAge[1]->setEnabled(true);
        txtAge[2]->setEnabled(true);
    });
}

// Does not start a search. When called before the first show, the text is still replaced in
// Form_Load if LastName is not empty; otherwise it stays and Form_Load searches with it.
void frmMasterSearch::setSearchText(const QString& text) { txtName[0]->setText(text); }

// The result lives in a shared holder that this method also owns, so it can be read after the
// modal run without touching the window again. PickPatient and loadPatientInfo write to it;
// closing the window or taking NewPatient leaves it empty.
std::optional<QString> frmMasterSearch::ShowModal()
{
    frmMasterSearch* search = instance();
    const auto found = std::make_shared<std::optional<QString>>();
    search->m_found = found;
    runModal(search);
    return *found;
}

void frmMasterSearch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading happens on the first show, so the caller's fields such as LastName and BirthDate
    // must be set before that. A later show of the same window keeps what is in it.
    if (!m_loaded) Form_Load();
}

// Empties the list and lays out its seven columns. The column order is a contract: SearchPatient
// copies the result fields by position, and PickPatient reads columns 0 to 2 as the names and
// column 3 as the hospital number.
void frmMasterSearch::SetupPatientGrid()
{
    grdPatient->clearContents();
    grdPatient->setRows(1);
    grdPatient->setFormatString(
        QStringLiteral("Last Name |<FirstName |<Middle Name |<Hosp. No. |<Birth Date |<Age |<Address "));
    const int widths[] = {2000, 2000, 2000, 1000, 1100, 1000, 6400};
    for (int c = 0; c < 7; ++c) grdPatient->setColWidth(c, widths[c]);
    // One header row and one blank row. The blank row cannot be picked, since PickPatient refuses
    // a row whose return column is empty.
    grdPatient->setRows(2);
}

void frmMasterSearch::Form_Load()
{
    // Set first, so that a second show event does not load again, even if it comes while a message
    // box below is open.
    m_loaded = true;
    SetupPatientGrid();
    tabSearch->setCurrentIndex(0);
    // Set by hand because currentChanged does not fire when the first page is already in front.
    SearchKind = QStringLiteral("Name");
    m_newRegistrationFlag = false;
    vkCommand1[0]->setEnabled(false);
    // New Patient stays off until a search has passed its checks, so a new number is not asked for
    // before the records were looked through.
    vkCommand1[3]->setEnabled(false);
    txtHospNum->setReadOnly(false);
    if (!LastName.isEmpty()) txtName[0]->setText(LastName);
    if (!FirstName.isEmpty()) txtName[1]->setText(FirstName);
    if (!MiddleName.isEmpty()) txtName[2]->setText(MiddleName);
    if (!HospNumber.isEmpty()) txtHospNum->setText(HospNumber);
    // Text that does not read as a month/day/year date gives an invalid QDate, and the three birth
    // boxes are then left as they are.
    const QDate birth = QDate::fromString(BirthDate.trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (birth.isValid()) {
        txtBirthYear->setText(QString::number(birth.year()));
        cboBirthMonth->setCurrentIndex(birth.month());
        cboBirthDay->setCurrentIndex(birth.day());
    }
    // A given card number is searched first. SearchPatient then brings the number page to the
    // front, which changes SearchKind from "HospNum" to "Number"; both count as a number search,
    // because the test there is only against "Name". The search for a given last name that follows
    // therefore still carries the number.
    if (!txtHospNum->text().trimmed().isEmpty()) {
        SearchKind = QStringLiteral("HospNum");
        SearchPatient();
    }
    if (!txtName[0]->text().trimmed().isEmpty()) SearchPatient();
    lblGuide->setText(QString::fromLatin1(kGuide));
}

// Guards both SearchPatient and NewPatient. The last name and gender are required whichever page
// is in front, so a search by number needs them too; only the Enter key in the card box goes round
// this, through loadPatientInfo.
bool frmMasterSearch::searchChecksPass()
{
    if (txtName[0]->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please fill up the LastName!"), vbCritical, QApplication::applicationName());
        txtName[0]->setFocus();
        return false;
    }
    if (!Option1[0]->isChecked() && !Option1[1]->isChecked()) {
        MsgBox(QStringLiteral("Please fill up the Gender!"), vbCritical, QApplication::applicationName());
        return false;
    }
    return true;
}

void frmMasterSearch::SearchPatient()
{
    // The old list goes before the checks, so a refused search leaves an empty grid rather than
    // rows that no longer fit the boxes.
    SetupPatientGrid();
    if (!searchChecksPass()) return;
    // Painted before the statement blocks, and left playing as the search leaves the list.
    Animation1->show();
    Animation1->movie()->start();
    Animation1->repaint();
    vkCommand1[0]->setEnabled(true);
    vkCommand1[3]->setEnabled(true);
    MasterPatientSearch k;
    // The age limits follow the chosen option, not the page in front. "Equal to" 30 gives 30 for
    // both limits, "Between" 20 and 30 gives 20 and 30, and with neither chosen the limits keep
    // the defaults of the search key.
    if (optAge[0]->isChecked()) {
        k.lowerAge = k.upperAge = ageOf(txtAge[0]);
    } else if (optAge[1]->isChecked()) {
        k.lowerAge = ageOf(txtAge[1]);
        k.upperAge = ageOf(txtAge[2]);
    }
    // The number joins the key only for a number search; the names, sex and birth date below go
    // along in either case.
    if (SearchKind != QLatin1String("Name")) {
        k.hospNum = txtHospNum->text();
        tabSearch->setCurrentIndex(1);
    }
    k.birthDate = JoinDateParts(txtBirthYear->text(), cboBirthMonth->currentText(), cboBirthDay->currentText());
    k.lastName = txtName[0]->text();
    k.firstName = txtName[1]->text();
    k.middleName = txtName[2]->text();
    k.sex = Sex;
    // Cleared before the query, so a failed or empty search does not leave NewPatient warning
    // about matches from an earlier one.
    MatchesFound = false;
    Recordset rs;
    try {
        rs = MasterSearchData::Search(SharedConnection(), k);
    } catch (const std::exception& e) {
        Animation1->movie()->stop();
        Animation1->hide();
        ShowErrorNotice(e);
        return;
    }
    if (rs.isEmpty()) {
        // The disabled grid is also a signal: PickPatient refuses to pick while it is off. The
        // next search with results turns it on again.
        grdPatient->setEnabled(false);
        return;
    }
    grdPatient->setEnabled(true);
    MatchesFound = true;
    // Row 0 is the header, so record r goes to row r + 1: three records need four rows and fill
    // rows 1 to 3.
    grdPatient->setRows(rs.recordCount() + 1);
    for (int r = 0; r < rs.recordCount(); ++r)
        for (int c = 0; c < 7 && c < rs.fieldCount(); ++c) grdPatient->setTextMatrix(r + 1, c, DbValue::text(rs.valueAt(r, c)));
    // With the first match current and the grid focused, Enter picks it straight away through
    // eventFilter.
    grdPatient->setCurrentCell(1, 0);
    if (grdPatient->isVisible()) grdPatient->setFocus();
}

void frmMasterSearch::Option1_Click(int index)
{
    const QString sex = index == 0 ? QStringLiteral("M") : QStringLiteral("F");
    // A click on the gender already chosen does not repeat the query. Sex has to change before
    // SearchPatient runs, as the search key takes it from there and not from the buttons.
    if (sex == Sex) return;
    Sex = sex;
    vkCommand1[0]->setEnabled(true);
    SearchPatient();
}

void frmMasterSearch::tabSearch_Click(int page)
{
    // Only page 1 means a number search. The age page counts as a name search, narrowed by
    // whichever age option is chosen.
    SearchKind = page == 1 ? QStringLiteral("Number") : QStringLiteral("Name");
}

// Called after Afresh has supplied a window and RegisterByHospNum has been set. PickPatient and
// NewPatient fill the fields after this call, so their values stand over whatever the opening puts
// there.
void frmMasterSearch::openRegistrationForEntry()
{
    frmRegistration* reg = frmRegistration::instance();
    reg->OpenForEntry();
}

void frmMasterSearch::PickPatient()
{
    // The row is -1 when nothing is current and 0 on the header; both are refused below.
    // ReturnColumn is held to the seven columns, so a value of 9 would test column 6.
    const int row = grdPatient->currentRow();
    // A pick needs a chosen person before anything is asked about them.
    if (row < 1 || !grdPatient->isEnabled() || grdPatient->TextMatrix(row, qBound(0, ReturnColumn, 6)).trimmed().isEmpty()) {
        MsgBox(QStringLiteral("You must choose a name from the list"), vbOKOnly, QStringLiteral("Notification"));
        return;
    }
    const QString hospNum = grdPatient->TextMatrix(row, 3).trimmed();
    Recordset details;
    try {
        Connection& c = SharedConnection();
        if (MasterSearchData::HasOpenAdmission(c, hospNum) || MasterSearchData::HasOpenVisit(c, hospNum)) {
            MsgBox(QStringLiteral("This patient is already registered. Please verify on the patient's list "), vbQuestion,
                   QStringLiteral("Information"));
            return;
        }
        // An unpaid amount only informs the user; the registration goes on after the message. An
        // invalid value means there is nothing to report.
        const QVariant unpaid = MasterSearchData::OldAccountsAmount(c, hospNum);
        if (unpaid.isValid())
            MsgBox(QStringLiteral("The patient has unpaid bill of ") + DbValue::text(unpaid), vbInformation, QStringLiteral("Message"));
        details = MasterSearchData::LoadPatient(c, hospNum);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return;
    }
    // The names and gender are copied while this window is still up, because it is hidden and
    // closed before the registration runs. The gender comes from the search buttons, not from the
    // loaded record.
    const QString last = grdPatient->TextMatrix(row, 0), first = grdPatient->TextMatrix(row, 1),
                  middle = grdPatient->TextMatrix(row, 2);
    const bool male = Option1[0]->isChecked();
    *m_found = hospNum;
    hide();
    frmRegistration* reg = frmRegistration::Afresh(QString());
    if (!reg) return;
    reg->RegisterByHospNum = false;
    openRegistrationForEntry();
    reg->txtHospNum->setText(hospNum);
    reg->txtIDNum->setText(RegistrationData::kAuto);
    reg->txtCLNum->setText(RegistrationData::kAuto);
    reg->txtLastName->setText(last);
    reg->txtFirstName->setText(first);
    reg->txtMiddleName->setText(middle);
    (male ? reg->optMale : reg->optFemale)->setChecked(true);
    reg->optHospPlan[0]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to follow the change.
    reg->optHospPlan_Click(0);
    // With no stored details each field comes back as empty text, and the registration opens with
    // just the number, names and gender.
    const auto text = [&details](const char* field) {
        return details.isEmpty() ? QString() : details.text(QString::fromLatin1(field)).trimmed();
    };
    const QDate birth = details.isEmpty() ? QDate() : details.toDate(QStringLiteral("BirthDate"));
    // An unknown birth date is written as the empty date pattern with its slashes, not as an empty
    // string.
    reg->txtBirthDate->setText(birth.isValid() ? birth.toString(QStringLiteral("MM/dd/yyyy")) : QStringLiteral("  /  /    "));
    try {
        reg->txtAge->setText(birth.isValid() ? QString::number(GetAgeYears(birth.toString(QStringLiteral("MM/dd/yyyy")))) : QString());
    } catch (const std::exception& e) {
        // A failure in working out the age is shown, and the remaining fields are still filled.
        ShowErrorNotice(e);
    }
    reg->txtBirthPlace->setText(text("BirthPlace"));
    reg->txtZipCode->setText(text("ZipCode"));
    SetNameText(reg->txtZipCodeName4, text("Town"));
    // The stored code decides whether there is a civil status at all; the match is then made on
    // its name.
    if (!text("CivilStatus").isEmpty()) reg->MatchCivilStatus(text("CivilStatusName"));
    reg->txtBarangay->setText(text("Barangay"));
    reg->txtHouseStreet->setText(text("HouseStreet"));
    reg->txtOccupation->setText(text("Occupation"));
    reg->txtNationalityID->setText(text("NationalityID"));
    reg->txtNationality->setText(text("NationalityName"));
    reg->txtReligionID->setText(text("ReligionID"));
    reg->txtReligion->setText(text("ReligionName"));
    reg->CurrentlyRegistered = false;
    close();
    runModal(reg);
}

void frmMasterSearch::NewPatient()
{
    SetupPatientGrid();
    if (!searchChecksPass()) return;
    // After a search with matches, only an explicit Yes goes on. The third button, Cancel, is the
    // default, so a hasty Enter does not create a second number for the same person.
    if (MatchesFound &&
        MsgBox(QStringLiteral("There is at least one record that matches your search criteria.\r\nYou can choose to use that "
                              "registration by double-click on the person's name on the list.\r\nAre you sure you want to "
                              "create a new hospital no. instead?"),
               vbYesNoCancel | vbExclamation | vbDefaultButton3, QStringLiteral("Verification")) != vbYes)
        return;
    const QString names[3] = {txtName[0]->text(), txtName[1]->text(), txtName[2]->text()};
    const bool male = Option1[0]->isChecked();
    hide();
    frmRegistration* reg = frmRegistration::Afresh(QString());
    if (!reg) return;
    reg->RegisterByHospNum = false;
    openRegistrationForEntry();
    // Here the hospital number is also set to kAuto, whereas a pick carries over the number of the
    // existing patient.
    reg->txtHospNum->setText(RegistrationData::kAuto);
    reg->txtIDNum->setText(RegistrationData::kAuto);
    reg->txtCLNum->setText(RegistrationData::kAuto);
    reg->txtLastName->setText(names[0]);
    reg->txtFirstName->setText(names[1]);
    reg->txtMiddleName->setText(names[2]);
    (male ? reg->optMale : reg->optFemale)->setChecked(true);
    reg->optHospPlan[0]->setChecked(true);
    reg->optHospPlan_Click(0);
    close();
    runModal(reg);
}

// Runs on Enter in the card box and needs neither name nor gender. It fills none of the
// registration's fields itself, but hands over the number in Pno with RegisterByHospNum on.
void frmMasterSearch::loadPatientInfo()
{
    const QString hospNum = txtHospNum->text().trimmed();
    try {
        Connection& c = SharedConnection();
        // The empty test comes first, so a blank box gets the same message without a query.
        if (hospNum.isEmpty() || !MasterSearchData::CheckCardNumber(c, hospNum)) {
            MsgBox(QStringLiteral("Patient card does not exist."), vbCritical, QStringLiteral("MESSAGE"));
            return;
        }
        // The carded person is checked as a pick is: no second registration of an open stay.
        if (MasterSearchData::HasOpenAdmission(c, hospNum) || MasterSearchData::HasOpenVisit(c, hospNum)) {
            MsgBox(QStringLiteral("This patient is already registered. Please verify on the patient's list "), vbQuestion,
                   QStringLiteral("Information"));
            return;
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return;
    }
    *m_found = hospNum;
    frmRegistration* reg = frmRegistration::Afresh(QString());
    if (!reg) return;
    // Both values are set before the window opens for entry, so that they are already in place
    // during the opening.
    reg->RegisterByHospNum = true;
    reg->Pno = hospNum;
    openRegistrationForEntry();
    runModal(reg);
    close();
}

// Returns whether the name may stand. An empty name depends on allowBlank, a label such as Jr is
// refused outright, a known last name passes silently, and an unknown one passes if the user
// answers Yes. A database failure counts as a refusal.
bool frmMasterSearch::ChkSurname2(const QString& name, bool allowBlank, bool isLastName)
{
    if (name.isEmpty()) return allowBlank;
    if (MasterSearchData::HasNameLabel(name)) {
        MsgBox(QStringLiteral("Please enter labels like Jr, Sr, II, VI or the like in the patient's firstname..."), vbCritical);
        return false;
    }
    try {
        if (MasterSearchData::IsKnownLastName(SharedConnection(), name)) return true;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
    return MsgBox(QStringLiteral("The ") + (isLastName ? QStringLiteral("last name") : QStringLiteral("middle name")) +
                      QStringLiteral(" '") + QLatin1Char(' ') + name + QLatin1Char(' ') +
                      QStringLiteral("' may not be spelled correctly. Select the 'Yes' botton if correct or 'No' botton if not..."),
                  vbYesNo | vbCritical, QApplication::applicationName()) == vbYes;
}

bool frmMasterSearch::txtName_Validate(int index)
{
    txtName[index]->setText(txtName[index]->text().trimmed());
    // The first name is only trimmed, since that is where labels like Jr belong. A blank middle
    // name is accepted, a blank last name is not.
    if (index == 1) return true;
    return ChkSurname2(txtName[index]->text(), index == 2, index == 0);
}

bool frmMasterSearch::txtBirthYear_Validate()
{
    // The current year still passes; only a later one is refused.
    if (Fmt::roundHalfEven(Fmt::val(txtBirthYear->text())) > QDate::currentDate().year()) {
        MsgBox(QStringLiteral("Invalid year of birth..."), vbCritical);
        return false;
    }
    return true;
}

bool frmMasterSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window, to a popup such as an open combo list, or because this
        // window is being hidden is not the user leaving the box. Validating then would raise
        // messages at the wrong moment, for instance while PickPatient hides the window.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !isActiveWindow() || !isVisible())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        bool ok = true;
        for (int i = 0; i < 3; ++i)
            if (watched == txtName[i]) ok = txtName_Validate(i);
        if (watched == txtBirthYear) ok = txtBirthYear_Validate();
        // The card road needs no name: an empty last name may be left for the card box (the
        // widget taking the focus is already the application's focus widget here).
        if (watched == txtName[0] && txtName[0]->text().isEmpty() && QApplication::focusWidget() == txtHospNum) ok = true;
        // The focus is still moving while this event is handled, so the return to the refused box
        // waits for the next turn of the event loop. The box is also the timer's context, so the
        // call is dropped if the box is destroyed first.
        if (!ok) QTimer::singleShot(0, w, [w] { w->setFocus(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A typed apostrophe is swallowed in the watched widgets, so O'NEIL ends up as ONEIL.
    if (key->text() == QLatin1String("'")) return true;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter picks in the grid, looks up the card in the card box and otherwise acts like Tab in
    // edit and combo boxes. Returning true keeps it from the dialog, where it could press a
    // default button; on other widgets, such as the buttons, it keeps its normal effect.
    if (enter) {
        if (watched == grdPatient) PickPatient();
        else if (watched == txtHospNum) loadPatientInfo();
        else if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QComboBox*>(watched)) focusNextChild();
        else return false;
        return true;
    }
    // Everything typed arrives in capitals.
    if (qobject_cast<QLineEdit*>(watched) && SendKeyInUpperCase(watched, key)) return true;
    return false;
}
