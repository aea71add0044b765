/*
 * Runs the entry window for one request's angiogram result: it loads, edits, saves, verifies,
 * deletes and prints it. The first show fills the boxes from the values set on the window, then
 * reads measurements, rooms and the stored result. That read also leaves m_read, the state that
 * saves and deletes are checked against, so it has to come before them. A save or delete compares
 * with the database, asks the user, validates a user, then writes with the comparison made once
 * more. Print works from the stored row, not from the boxes.
 */
#include "procedure_report/frmAngiogram.h"

#include "access/UserValidation.h"
#include "procedure_report/AngiogramData.h"
#include "procedure_report/FormattingToolbar.h"
#include "procedure_report/Measurements.h"
#include "procedure_report/RichText.h"
#include "procedure_report/RvsPickerLink.h"
#include "procedure_report/frmHeartDiagram.h"
#include "procedure_report/frmStaff.h"

#include "components/StationComponents.h"
#include "components/login/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordRow.h"
#include "platform/text/Format.h"
#include "platform/ui/GridTab.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextLimit.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/SaveOutcome.h"
#include "shared/reports/modReports.h"
#include "shared/text/ColumnFit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSizePolicy>
#include <QTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <utility>

namespace {

// A locked box is read-only rather than disabled, so its text can still be selected and copied.
QLineEdit* box(QWidget* parent, const char* name, bool locked)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(locked);
    return b;
}

// With one widget the row spans columns 1 and 2; with two, the code box stands in column 1 and its
// name in column 2. That keeps rows of both kinds aligned in one grid.
void addRow(QGridLayout* g, int row, const QString& label, QWidget* a, QWidget* b = nullptr)
{
    g->addWidget(new QLabel(label), row, 0);
    if (b) {
        g->addWidget(a, row, 1);
        g->addWidget(b, row, 2);
    } else {
        g->addWidget(a, row, 1, 1, 2);
    }
}

// Qt tells the main Enter key (Key_Return) from the one on the number pad (Key_Enter); both start
// a lookup.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// A date-time kept for a time picker: the time on the day the server takes for "no date".
QDateTime timeValue(const QTime& t) { return QDateTime(QDate(1900, 1, 1), t); }

// The feet, inches and weight boxes take digits, the point and Backspace only.
bool measurementKeyAllowed(const QKeyEvent* k)
{
    if (k->key() == Qt::Key_Backspace) return true;
    // A key with no text or with a control character is let through, so moving keys and shortcuts
    // such as Ctrl+C keep working in these boxes.
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint()) return true; // moving keys, Tab
    // One key is judged at a time, so "1.2.3" can be typed here; whether the whole text is in
    // range is asked when the result is saved.
    return t.size() == 1 && (t.at(0).isDigit() || t.at(0) == QLatin1Char('.'));
}

} // namespace

// Builds the four frames, the report box and the buttons, then connects them. No data is read
// here: the window's values are set after construction, and Form_Load puts them in the boxes on
// the first show.
frmAngiogram::frmAngiogram()
{
    setObjectName(QStringLiteral("frmAngiogram"));
    setWindowTitle(QStringLiteral("Coronary Angiogram Format"));
    auto* main = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* hosp = new QGroupBox(QStringLiteral("Hospital Information"), this);
    auto* hg = new QGridLayout(hosp);
    txtCaseNo = box(hosp, "txtCaseNo", false);
    txtHospNum = box(hosp, "txtHospNum", true);
    txtIDNum = box(hosp, "txtIDNum", true);
    txtAdmDate = box(hosp, "txtAdmDate", true);
    txtRoom = box(hosp, "txtRoom", true);
    txtRequestNum = box(hosp, "txtRequestNum", true);
    txtTransDate = box(hosp, "txtTransDate", true);
    addRow(hg, 0, QStringLiteral("Case No."), txtCaseNo);
    addRow(hg, 1, QStringLiteral("Hospital No."), txtHospNum);
    addRow(hg, 2, QStringLiteral("Admission No."), txtIDNum);
    addRow(hg, 3, QStringLiteral("Admission Date"), txtAdmDate);
    addRow(hg, 4, QStringLiteral("Room No."), txtRoom);
    addRow(hg, 5, QStringLiteral("Trans. No."), txtRequestNum);
    addRow(hg, 6, QStringLiteral("Trans. Date"), txtTransDate);
    for (QLineEdit* b : {txtCaseNo, txtHospNum, txtIDNum, txtAdmDate, txtRoom, txtRequestNum, txtTransDate}) b->setMinimumWidth(110);
    auto* pat = new QGroupBox(QStringLiteral("Patient Information"), this);
    auto* pg = new QGridLayout(pat);
    txtPname = box(pat, "txtPname", true);
    txtBdate = box(pat, "txtBdate", true);
    txtAge = box(pat, "txtAge", true);
    txtSex = box(pat, "txtSex", true);
    txtCivilStatus = box(pat, "txtCivilStatus", true);
    addRow(pg, 0, QStringLiteral("Patient Name"), txtPname);
    addRow(pg, 1, QStringLiteral("Birth Date"), txtBdate);
    addRow(pg, 2, QStringLiteral("Age"), txtAge);
    addRow(pg, 3, QStringLiteral("Sex"), txtSex);
    addRow(pg, 4, QStringLiteral("Civil Status"), txtCivilStatus);
    // measurements beside the patient
    txtHtFt = box(pat, "txtHtFt", false);
    txtHtIn = box(pat, "txtHtIn", false);
    txtHeight = box(pat, "txtHeight", true);
    // Hidden, but the height that counts: it holds the centimetres from which the body surface
    // area and both saved heights are worked out. The feet and inches boxes are only its display
    // until someone types in them.
    txtHeight->hide();
    txtWeight = box(pat, "txtWeight", false);
    txtBSA = box(pat, "txtBSA", true);
    txtRace = box(pat, "txtRace", true);
    auto* height = new QHBoxLayout;
    height->addWidget(txtHtFt);
    height->addWidget(new QLabel(QStringLiteral("ft")));
    height->addWidget(txtHtIn);
    height->addWidget(new QLabel(QStringLiteral("in")));
    pg->addWidget(new QLabel(QStringLiteral("Height")), 5, 0);
    pg->addLayout(height, 5, 1, 1, 2);
    auto* weight = new QHBoxLayout;
    weight->addWidget(txtWeight);
    weight->addWidget(new QLabel(QStringLiteral("kg")));
    weight->addWidget(new QLabel(QStringLiteral("BSA")));
    weight->addWidget(txtBSA);
    weight->addWidget(new QLabel(QStringLiteral("m\u00B2")));
    pg->addWidget(new QLabel(QStringLiteral("Weight")), 6, 0);
    pg->addLayout(weight, 6, 1, 1, 2);
    addRow(pg, 7, QStringLiteral("Race"), txtRace);

    auto* proc = new QGroupBox(this);
    auto* prg = new QGridLayout(proc);
    txtProcedure = box(proc, "txtProcedure", true);
    txtRefNo = box(proc, "txtRefNo", true);
    // Not shown; it carries the reference number from Form_Load to the save.
    txtRefNo->hide();
    // made in the order they stand, which Tab follows
    dtpDatePerformed = new QDateEdit(proc);
    dtpTimeStart = new QTimeEdit(proc);
    dtpTimeEnded = new QTimeEdit(proc);
    dtpOutCCL = new QTimeEdit(proc);
    dtpResultDate = new QDateEdit(proc);
    for (QDateEdit* d : {dtpDatePerformed, dtpResultDate}) {
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
        TabLeavesTheBox(d);
    }
    for (QTimeEdit* t : {dtpTimeStart, dtpTimeEnded, dtpOutCCL}) {
        t->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
        TabLeavesTheBox(t);
    }
    cboCathlabRoom = new QComboBox(proc);
    // Editable, so a room that is not in the list can be typed, and a stored one that has left the
    // list can still be shown.
    cboCathlabRoom->setEditable(true);
    cboCathlabRoom->setObjectName(QStringLiteral("cboCathlabRoom"));
    addRow(prg, 0, QStringLiteral("Procedure"), txtProcedure);
    addRow(prg, 1, QStringLiteral("Date Performed"), dtpDatePerformed);
    addRow(prg, 2, QStringLiteral("Time Started"), dtpTimeStart);
    addRow(prg, 3, QStringLiteral("Time Ended"), dtpTimeEnded);
    addRow(prg, 4, QStringLiteral("Out of CCL"), dtpOutCCL);
    addRow(prg, 5, QStringLiteral("Result Date"), dtpResultDate);
    addRow(prg, 6, QStringLiteral("Cathlab Room"), cboCathlabRoom);
    txtRVSCode = box(proc, "txtRVSCode", false);
    txtRVSDesc = box(proc, "txtRVSDesc", true);
    cmdMoreRVS = new QPushButton(QStringLiteral("+"), proc);
    cmdMoreRVS->setFixedWidth(28);
    auto* rvs1 = new QHBoxLayout;
    rvs1->addWidget(txtRVSCode, 1);
    rvs1->addWidget(txtRVSDesc, 3);
    txtRVSDesc->setMinimumWidth(160); // with the other frames, the window fits a 1440-pixel screen
    txtRVSCode->setMinimumWidth(60);
    for (QLineEdit* b : {txtHtFt, txtHtIn, txtWeight, txtBSA}) b->setMinimumWidth(50);
    rvs1->addWidget(cmdMoreRVS);
    prg->addWidget(new QLabel(QStringLiteral("RVS Code 1:")), 7, 0);
    prg->addLayout(rvs1, 7, 1, 1, 2);
    pctMoreRVS = new QWidget(proc);
    pctMoreRVS->setObjectName(QStringLiteral("pctMoreRVS"));
    auto* more = new QGridLayout(pctMoreRVS);
    more->setContentsMargins(0, 0, 0, 0);
    txtRVSCode2 = box(pctMoreRVS, "txtRVSCode2", false);
    txtRVSDesc2 = box(pctMoreRVS, "txtRVSDesc2", true);
    txtRVSCode3 = box(pctMoreRVS, "txtRVSCode3", false);
    txtRVSDesc3 = box(pctMoreRVS, "txtRVSDesc3", true);
    addRow(more, 0, QStringLiteral("RVS Code 2:"), txtRVSCode2, txtRVSDesc2);
    addRow(more, 1, QStringLiteral("RVS Code 3:"), txtRVSCode3, txtRVSDesc3);
    prg->addWidget(pctMoreRVS, 8, 0, 1, 3);
    // Hidden boxes still count: codes 2 and 3 are loaded and saved whether or not this panel is
    // open.
    pctMoreRVS->hide();

    auto* staff = new QGroupBox(this);
    auto* sg = new QGridLayout(staff);
    txtDoctorID = box(staff, "txtDoctorID", false);
    txtDoctor = box(staff, "txtDoctor", true);
    txtInterventionistID = box(staff, "txtInterventionistID", false);
    txtInterventionist = box(staff, "txtInterventionist", true);
    txtAnesID = box(staff, "txtAnesID", false);
    txtAnes = box(staff, "txtAnes", true);
    txtRadTechID = box(staff, "txtRadTechID", false);
    txtRadTech = box(staff, "txtRadTech", true);
    txtScrubID = box(staff, "txtScrubID", false);
    txtScrub = box(staff, "txtScrub", true);
    txtCircID = box(staff, "txtCircID", false);
    txtCirc = box(staff, "txtCirc", true);
    txtPhysioID = box(staff, "txtPhysioID", false);
    txtPhysio = box(staff, "txtPhysio", true);
    addRow(sg, 0, QStringLiteral("Referring MD"), txtDoctorID, txtDoctor);
    addRow(sg, 1, QStringLiteral("Interventionist"), txtInterventionistID, txtInterventionist);
    addRow(sg, 2, QStringLiteral("Anesthesiologist"), txtAnesID, txtAnes);
    addRow(sg, 3, QStringLiteral("Radtech"), txtRadTechID, txtRadTech);
    addRow(sg, 4, QStringLiteral("Scrub RN"), txtScrubID, txtScrub);
    addRow(sg, 5, QStringLiteral("Circulator RN"), txtCircID, txtCirc);
    addRow(sg, 6, QStringLiteral("Physio RN"), txtPhysioID, txtPhysio);
    for (QLineEdit* name : {txtDoctor, txtInterventionist, txtAnes, txtRadTech, txtScrub, txtCirc, txtPhysio})
        name->setMinimumWidth(170);
    for (QLineEdit* code : {txtDoctorID, txtInterventionistID, txtAnesID, txtRadTechID, txtScrubID, txtCircID, txtPhysioID})
        code->setMinimumWidth(60);

    top->addWidget(hosp);
    top->addWidget(pat);
    top->addWidget(proc);
    top->addWidget(staff);
    main->addLayout(top);

    txtInterpretation = new QTextEdit(this);
    txtInterpretation->setObjectName(QStringLiteral("txtInterpretation"));
    UseReportFont(txtInterpretation);
    // Tab moves on, as from every box of the form: a nurse tabbing through typed tabs into the
    // report saved and printed; Ctrl+Tab leaves it too, as it leaves the grids
    txtInterpretation->setTabChangesFocus(true);
    GridTab::LeaveByControlTab(txtInterpretation);
    tbrFormatting = new FormattingToolbar(txtInterpretation, this);
    main->addWidget(tbrFormatting);
    main->addWidget(txtInterpretation, 1);

    auto* bar = new QHBoxLayout;
    txtUserID = box(this, "txtUserID", true);
    txtUserName = box(this, "txtUserName", true);
    bar->addWidget(txtUserID);
    bar->addWidget(txtUserName, 1);
    // made in the order they stand, which Tab follows
    cmdDiagram = new QPushButton(QStringLiteral("&Heart Diagram"), this); // Alt+H, as the other buttons have theirs
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdVerify = new QPushButton(QStringLiteral("&Verify"), this);
    cmdPrintSave = new QPushButton(QStringLiteral("&Print"), this);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton* b : {cmdDiagram, cmdSave, cmdVerify, cmdPrintSave, cmdDelete, cmdCancel}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a box
        // would then press one. Here Enter starts the code lookups, so no button may answer it.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    main->addLayout(bar);
    // Print opens only for a verified result: LoadAngiogramResult and a successful verify enable
    // it, and saving a draft disables it again.
    cmdPrintSave->setEnabled(false);
    // Delete shows only for a stored result; hidden, it keeps its place, so that no button moves
    // when it comes or goes
    QSizePolicy keepsPlace = cmdDelete->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    cmdDelete->setSizePolicy(keepsPlace);
    cmdDelete->hide();

    connect(cmdSave, &QPushButton::clicked, this, &frmAngiogram::cmdSave_Click);
    connect(cmdVerify, &QPushButton::clicked, this, &frmAngiogram::cmdVerify_Click);
    connect(cmdPrintSave, &QPushButton::clicked, this, &frmAngiogram::cmdPrintSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAngiogram::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAngiogram::cmdCancel_Click);
    connect(cmdDiagram, &QPushButton::clicked, this, &frmAngiogram::cmdDiagram_Click);
    connect(cmdMoreRVS, &QPushButton::clicked, this, &frmAngiogram::cmdMoreRVS_Click);
    // The filter sees a key before the box does. For the code boxes it turns Enter into a lookup,
    // for the three measurement boxes it holds back keys that are not part of a number.
    for (QLineEdit* b : {txtDoctorID, txtInterventionistID, txtAnesID, txtRadTechID, txtScrubID, txtCircID, txtPhysioID,
                         txtRVSCode, txtRVSCode2, txtRVSCode3, txtHtFt, txtHtIn, txtWeight})
        b->installEventFilter(this);
    // A name or description belongs to its code: what changes the code (a typed key, a paste, a cut)
    // empties it, and nothing else does (Tab, the arrows, Ctrl+C).
    const std::pair<QLineEdit*, QLineEdit*> named[] = {
        {txtDoctorID, txtDoctor}, {txtInterventionistID, txtInterventionist}, {txtAnesID, txtAnes}, {txtRadTechID, txtRadTech},
        {txtScrubID, txtScrub},   {txtCircID, txtCirc},   {txtPhysioID, txtPhysio}, {txtRVSCode, txtRVSDesc},
        {txtRVSCode2, txtRVSDesc2}, {txtRVSCode3, txtRVSDesc3}};
    // textEdited comes from the user's editing only, not from setText. With textChanged instead,
    // loading a result or taking a picked code would wipe the name beside it.
    for (const auto& [code, name] : named) connect(code, &QLineEdit::textEdited, name, &QLineEdit::clear);
    // Likewise the body surface area: a key that changes the height or weight computes it again;
    // Tab and the arrows leave it as it is. The height stays the stored centimetres until a key
    // changes the feet or inches: never rounded through them, nor written back so, unasked.
    for (QLineEdit* b : {txtHtFt, txtHtIn})
        connect(b, &QLineEdit::textEdited, this, [this] {
            // The centimetres have to be renewed first, because ComputeBSA reads the hidden
            // txtHeight and not the feet and inches.
            HeightToCentimeters();
            ComputeBSA();
        });
    // A new weight leaves the height alone, so the stored centimetres keep their full precision.
    connect(txtWeight, &QLineEdit::textEdited, this, &frmAngiogram::ComputeBSA);

    // What is typed fits the result's columns and a person's measurements.
    const QString result = QStringLiteral("CLINICAL_AREA..tbCL_Angiogram");
    const QList<QPair<QLineEdit*, const char*>> typed = {
        {txtCaseNo, "CaseNo"},       {txtDoctorID, "ReferringID"}, {txtInterventionistID, "InterventionistID"},
        {txtAnesID, "AnesID"},       {txtRadTechID, "RadTechID"},  {txtScrubID, "ScrubID"},
        {txtCircID, "CircID"},       {txtPhysioID, "PhysioID"},    {txtRVSCode, "RVSCode"},
        {txtRVSCode2, "RVSCode2"},   {txtRVSCode3, "RVSCode3"}};
    // The limits come from the result table's own columns, so each pair must name the column that
    // its box is saved to.
    for (const auto& [b, column] : typed) FitToColumn(b, result, QString::fromLatin1(column));
    FitToRange(txtHtFt, Measurements::FeetRange());
    FitToRange(txtHtIn, Measurements::InchesRange());
    FitToRange(txtWeight, Measurements::WeightRange());
}

// A window is shown again after being hidden, and each time this event comes. The flag lets
// Form_Load run once, so that a later show does not replace what has been typed with stored
// values.
void frmAngiogram::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

// Stretches the window over the free height of its screen, keeping its width and its left edge.
// The available area leaves out task bars and the like, and resize counts without the frame, so
// the frame is taken off: 1040 free with a frame of 30 gives 1010.
void frmAngiogram::MaxFormHeight(QWidget* form)
{
    // A form that has no screen yet is measured by the primary one; with neither, its size stays
    // as it is.
    if (const QScreen* s = form->screen() ? form->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        // the title bar and borders are the window manager's, inside the same screen height (none
        // known before it framed the window: the screen keeper fits it again then)
        const int frame = form->frameGeometry().height() - form->geometry().height();
        form->move(form->x(), area.top());
        form->resize(form->width(), area.height() - frame);
    }
}

// Fills the window in a fixed order: clock and defaults, the values set from outside, then the
// database reads. The reads take the request, admission and hospital numbers from the boxes, so
// those must be filled before them.
void frmAngiogram::Form_Load()
{
    QDateTime now;
    try {
        now = GetServerDate();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        // Without an answer from the server, the session's server date stands in, and this
        // workstation's clock only when there is none. The window opens either way, after the
        // notice.
        now = Session.ServerDate.isValid() ? Session.ServerDate : QDateTime::currentDateTime();
    }
    for (QDateEdit* d : {dtpDatePerformed, dtpResultDate}) {
        // Neither date can be later than the server's today, so a workstation clock that runs
        // ahead does not move the limit.
        d->setMaximumDate(now.date());
        d->setDate(now.date());
    }
    // The three times start at the present moment; a stored result replaces those it holds.
    for (QTimeEdit* t : {dtpTimeStart, dtpTimeEnded, dtpOutCCL}) t->setTime(now.time());
    if (Session.CurrentUser) {
        txtUserID->setText(Session.CurrentUser->EmployeeCode());
        txtUserName->setText(Session.CurrentUser->EmployeeName());
    }
    txtHospNum->setText(m_hospNum);
    txtIDNum->setText(m_idNum);
    txtRequestNum->setText(m_requestNo);
    txtTransDate->setText(m_transDate);
    txtPname->setText(m_pName);
    txtBdate->setText(m_bdate);
    txtAge->setText(m_age);
    txtSex->setText(m_sex);
    txtCivilStatus->setText(m_cStatus);
    txtAdmDate->setText(m_admDate);
    txtRoom->setText(m_room);
    txtProcedure->setText(m_procedure);
    // The values set from outside are a starting point: when a result is stored, its own doctor
    // code and name replace these two.
    txtDoctorID->setText(m_doctorID);
    txtDoctor->setText(m_doctor);
    txtRefNo->setText(m_refNo);
    LoadPatientMeasurements();
    // The rooms come before the result. LoadCathLabRooms empties the combo box and its text, so
    // run afterwards it would wipe the room the result has just put there.
    LoadCathLabRooms();
    // This runs inside showEvent, so the rejection is queued and closes the window once control is
    // back in the event loop. An answer of true covers a request without a result too, where the
    // entry starts empty or from the template.
    if (!LoadAngiogramResult()) {
        // The saved result cannot be read: the window does not offer an entry over it.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
    MaxFormHeight(this);
}

void frmAngiogram::LoadCathLabRooms()
{
    cboCathlabRoom->clear();
    try {
        cboCathlabRoom->addItems(AngiogramData::LoadCathLabRooms(SharedConnection()));
    } catch (const std::exception& e) {
        // A failed read leaves the list empty but the window usable, since a room can be typed.
        ShowErrorNotice(e);
    }
    // Adding items to an empty combo box selects the first one. Index -1 takes that back, so no
    // room is saved that nobody chose.
    cboCathlabRoom->setCurrentIndex(-1);
}

// Reads the stored result into the boxes, and with it m_read and m_caseRevoked. It answers false
// only when the read failed for a reason other than two rows of one key; Form_Load then closes the
// window. It is also called again after a save whose answer was lost but which was kept.
bool frmAngiogram::LoadAngiogramResult()
{
    try {
        // What the saves rest on first: a save between the two reads makes this window ask before
        // it saves, never replace a result it has not shown.
        m_read = AngiogramData::ReadResultBasis(SharedConnection(), txtRequestNum->text());
        // Kept for the buttons: both saving and deleting look at this flag before they ask or
        // check anything else.
        m_caseRevoked = AngiogramData::IsCaseRevoked(SharedConnection(), txtRequestNum->text());
        const Recordset rs = AngiogramData::LoadAngiogramResult(SharedConnection(), txtRequestNum->text());
        if (rs.isEmpty()) {
            // No stored result: the exam's template starts the report text, Delete stays hidden
            // and Print disabled, as the constructor left them.
            LoadInterpretationTemplate();
            return true;
        }
        auto date = [&](const char* f) { return rs.toDateTime(QString::fromLatin1(f)); };
        // A date or time the row does not hold leaves its picker at the value Form_Load gave it.
        if (date("DatePerformed").isValid()) dtpDatePerformed->setDate(date("DatePerformed").date());
        if (date("TimeStarted").isValid()) dtpTimeStart->setTime(date("TimeStarted").time());
        if (date("TimeEnded").isValid()) dtpTimeEnded->setTime(date("TimeEnded").time());
        if (date("Resultdate").isValid()) dtpResultDate->setDate(date("Resultdate").date());
        if (date("OutOfCCL").isValid()) dtpOutCCL->setTime(date("OutOfCCL").time());
        const QList<QPair<QLineEdit*, const char*>> boxes = {
            {txtDoctorID, "ReferringID"}, {txtDoctor, "Referring"}, {txtInterventionistID, "InterventionistID"},
            {txtInterventionist, "Interventionist"}, {txtRadTechID, "RadTechID"}, {txtRadTech, "RadTech"},
            {txtScrubID, "ScrubID"}, {txtScrub, "Scrub"}, {txtCircID, "CircID"}, {txtCirc, "Circ"},
            {txtPhysioID, "PhysioID"}, {txtPhysio, "Physio"}, {txtAnesID, "AnesID"}, {txtAnes, "Anes"},
            {txtCaseNo, "CaseNo"}, {txtRVSCode, "RVSCode"}, {txtRVSCode2, "RVSCode2"}, {txtRVSCode3, "RVSCode3"}};
        // setText does not set off textEdited, so filling a code does not clear its name, and the
        // order of the list does not matter.
        for (const auto& [b, field] : boxes) b->setText(rs.text(QString::fromLatin1(field)));
        // Set as text and not by index, since the stored room need not be in the list.
        cboCathlabRoom->setEditText(rs.text(QStringLiteral("CathLabRoom")));
        SetRichText(txtInterpretation, rs.text(QStringLiteral("ResultRTF")));
        // Of the RVS codes only the codes are taken from the row; the descriptions are looked up
        // anew. An exception from a lookup, such as DbError when no describer is installed, ends
        // in the last handler below and counts as a failed load.
        txtRVSDesc->setText(RvsPickerLink::describe(txtRVSCode->text()));
        txtRVSDesc2->setText(RvsPickerLink::describe(txtRVSCode2->text()));
        txtRVSDesc3->setText(RvsPickerLink::describe(txtRVSCode3->text()));
        cmdDelete->show();
        // A draft can be deleted but not printed, so Delete shows for a stored result of either
        // kind and Print needs a verified one.
        cmdPrintSave->setEnabled(AngiogramData::IsVerified(rs));
        return true;
    } catch (const RowsOfOneKey& e) {
        // another program's second row of the result: said, and neither row shown; the entry stays,
        // its Save and Delete refusing the two rows in words as well
        ShowErrorNotice(e);
        return true;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
}

void frmAngiogram::LoadInterpretationTemplate()
{
    try {
        const QString rtf = AngiogramData::LoadInterpretationTemplate(SharedConnection(), m_examID);
        // An exam without a template leaves the box as it is. A failure is shown and goes no
        // further, so the report can still be typed from nothing.
        if (!rtf.isEmpty()) SetRichText(txtInterpretation, rtf);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// ---- measurements ------------------------------------------------------------------------

void frmAngiogram::LoadPatientMeasurements()
{
    // a read that fails leaves no earlier patient's measurements in the boxes
    for (QLineEdit* box : {txtBSA, txtHeight, txtWeight, txtRace, txtHtFt, txtHtIn}) box->clear();
    // These two remember the weight and height as read, apart from the boxes, which the user may
    // change. The save gets both the old and the new values.
    m_readWeight.clear();
    m_readHeightCentimetres.clear();
    try {
        const AngiogramData::PatientMeasurements m =
            AngiogramData::LoadPatientMeasurements(SharedConnection(), txtIDNum->text(), txtHospNum->text());
        txtHeight->setText(m.height);
        txtWeight->setText(m.weight);
        txtRace->setText(m.race);
        m_readWeight = m.weight;
        // Brought to two decimals like the height the save sends, so that the old and the new
        // value have the same form: a stored 170.180 becomes "170.18" on both sides.
        m_readHeightCentimetres = Measurements::CentimetresTwoDecimals(m.height);
        // A blank height has no feet and inches to show, and without it the surface area would be
        // blank anyway.
        if (!txtHeight->text().trimmed().isEmpty()) {
            // A stored height that is not a number throws here. The notice is shown, while the
            // weight and race set above stay in their boxes and the feet and inches remain blank.
            HeightToFeetInches();
            ComputeBSA();
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// Shows the hidden centimetres as whole feet and inches without changing them. A stored 171 is
// 67.32 in and shows as 5 ft 7 in; turned back, that would be 170.18, which is why the way back is
// taken only when someone types.
void frmAngiogram::HeightToFeetInches()
{
    const Measurements::FeetInches fi = Measurements::HeightToFeetInches(txtHeight->text());
    txtHtFt->setText(fi.feet);
    txtHtIn->setText(fi.inches);
}

// Replaces the hidden centimetres by what the two boxes say: 5 and 7 make 67 in, times 2.54 gives
// "170.18". An empty box counts as 0.
void frmAngiogram::HeightToCentimeters() { txtHeight->setText(Measurements::HeightToCentimeters(txtHtFt->text(), txtHtIn->text())); }

// Works from the hidden centimetres, so they must be up to date. The box goes blank when the
// height or the weight is blank.
void frmAngiogram::ComputeBSA() { txtBSA->setText(Measurements::ComputeBSA(txtHeight->text(), txtWeight->text())); }

// ---- keys ----------------------------------------------------------------------------------

bool frmAngiogram::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Only the press of a forbidden key is swallowed. These boxes have no lookup, so they are done
    // with here.
    if (watched == txtHtFt || watched == txtHtIn || watched == txtWeight)
        return event->type() == QEvent::KeyPress && !measurementKeyAllowed(key);
    // Lookups answer the press alone; acting on the release as well would run each of them twice.
    if (event->type() != QEvent::KeyPress) return false;
    try {
        if (watched == txtDoctorID) return doctorKey(txtDoctorID, txtDoctor, key);
        if (watched == txtInterventionistID) return doctorKey(txtInterventionistID, txtInterventionist, key);
        if (watched == txtAnesID) return doctorKey(txtAnesID, txtAnes, key);
        if (watched == txtRadTechID) return staffKey(txtRadTechID, txtRadTech, QStringLiteral("R"), key);
        if (watched == txtScrubID) return staffKey(txtScrubID, txtScrub, QStringLiteral("N"), key);
        if (watched == txtCircID) return staffKey(txtCircID, txtCirc, QStringLiteral("N"), key);
        if (watched == txtPhysioID) return staffKey(txtPhysioID, txtPhysio, QStringLiteral("N"), key);
        if (watched == txtRVSCode) return rvsKey(1, key);
        if (watched == txtRVSCode2) return rvsKey(2, key);
        if (watched == txtRVSCode3) return rvsKey(3, key);
    } catch (const std::exception& e) {
        // Qt does not carry exceptions through its event loop, so whatever a lookup throws ends
        // here as a notice. The key counts as used and does not reach the box.
        ShowErrorNotice(e);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A search that finds no doctor leaves the code and its name as they were: typing a new code has
// already emptied the name (the code boxes' textEdited), and Tab or an arrow never does.
bool frmAngiogram::doctorKey(QLineEdit* id, QLineEdit* name, QKeyEvent* key)
{
    // Whatever is not Enter goes to SendKeyInUpperCase, and its answer becomes the filter's:
    // whether the box still gets the key.
    if (!isEnter(key)) return SendKeyInUpperCase(id, key);
    if (!Session.CodeSearch) throw DbError(QStringLiteral("The code search is not available."));
    Session.CodeSearch->SearchMode = true;
    if (const auto d = OrSearchWarning([&] { return Session.CodeSearch->SearchDoctors(id->text()); })) {
        id->setText(d->ResultCode);
        name->setText(d->LastName.trimmed() + QStringLiteral(", ") + d->FirstName.trimmed());
        // Only a doctor who was found moves the focus on; otherwise the cursor stays in the code
        // box for another try. Enter is used up in both cases.
        focusNextChild();
    }
    return true;
}

bool frmAngiogram::staffKey(QLineEdit* id, QLineEdit* name, const QString& mode, QKeyEvent* key)
{
    if (!isEnter(key)) return SendKeyInUpperCase(id, key);
    frmStaff picker(this);
    picker.setSetMode(mode);
    // What is typed so far becomes the picker's search, and the mode decides whom it lists: "R"
    // for the Radtech box, "N" for the three RN boxes.
    picker.setSearchKey(id->text());
    picker.lblHead->setText(Session.HospName);
    runModal(&picker);
    // Both boxes take what the picker holds when it closes, code and name together, so the two
    // stay a pair. Unlike doctorKey, this replaces them and moves the focus on without testing for
    // a choice.
    id->setText(picker.PickedStaffCode());
    name->setText(picker.PickedStaffName());
    focusNextChild();
    return true;
}

// Looks up one of the three RVS codes on Enter. The description doubles as the sign of success:
// while it is blank after the lookup, the picker opens.
bool frmAngiogram::rvsKey(int index, QKeyEvent* key)
{
    QLineEdit* code = index == 1 ? txtRVSCode : index == 2 ? txtRVSCode2 : txtRVSCode3;
    QLineEdit* desc = index == 1 ? txtRVSDesc : index == 2 ? txtRVSDesc2 : txtRVSDesc3;
    if (!isEnter(key)) return SendKeyInUpperCase(code, key);
    desc->clear(); // Enter looks the code up afresh
    // Only the first code has to belong to the exam. Codes 2 and 3 are just described, though a
    // picker opened for them is limited to the exam's codes too.
    if (index == 1) {
        if (!code->text().trimmed().isEmpty()) {
            bool linked = false;
            try {
                linked = AngiogramData::IsRVSValidForExam(SharedConnection(), code->text(), m_examID);
            } catch (const std::exception& e) {
                ShowErrorNotice(e);
            }
            if (linked)
                desc->setText(RvsPickerLink::describe(code->text()));
            else
                MsgBox(QStringLiteral("Invalid RVS code for the exam."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
        }
    } else {
        desc->setText(RvsPickerLink::describe(code->text()));
    }
    // Blank covers three cases: no code typed, a first code refused for this exam, and a code
    // without a description. Each leads to the picker, with the typed text as its search.
    if (desc->text().trimmed().isEmpty()) {
        const RvsPickerLink::Choice choice = RvsPickerLink::pick(code->text(), m_examID);
        // Closing the picker without a choice gives two empty texts, so the typed code is cleared
        // as well and no code stays without a description.
        code->setText(choice.code);
        desc->setText(choice.description);
    }
    return true;
}

void frmAngiogram::cmdMoreRVS_Click()
{
    // isHidden tells whether the panel itself was hidden, apart from the state of the windows
    // around it, so the button's sign follows the panel.
    const bool show = pctMoreRVS->isHidden();
    pctMoreRVS->setVisible(show);
    cmdMoreRVS->setText(show ? QStringLiteral("-") : QStringLiteral("+"));
}

// ---- save, verify, delete, print ------------------------------------------------------------

// Each action learns the outcome of a save whose answer was lost before anything is asked or
// checked: kept, the window reads the result again and the user looks at it before going on.
void frmAngiogram::cmdSave_Click()
{
    if (!TellLastSaveOutcomeFirst()) return;
    // Mode "D" stores a draft, and mode "W", used by cmdVerify_Click, a verified result. Both take
    // the same path through SaveAngiogramResult.
    SaveAngiogramResult(QStringLiteral("D"));
}

void frmAngiogram::cmdVerify_Click()
{
    if (!TellLastSaveOutcomeFirst()) return;
    // Asked before the other checks. After a Yes, a verify still has to pass each of them and can
    // end with nothing stored.
    if (MsgBox(QStringLiteral("You are about to verify the result. Would you like to proceed?"), vbYesNo | vbQuestion,
               QStringLiteral("Confirmation")) != vbYes)
        return;
    SaveAngiogramResult(QStringLiteral("W"));
}

// Tells the user and answers true when the action must stop. The caller gives the verb, so "saved"
// makes "The result was not saved." The flag dates from the last LoadAngiogramResult.
bool frmAngiogram::RefuseRevokedCase(const QString& notDone)
{
    if (!m_caseRevoked) return false;
    MsgBox(QStringLiteral("The case of this request was revoked. The result was not ") + notDone + QStringLiteral("."),
           vbOKOnly | vbInformation, QStringLiteral("Notification"));
    return true;
}

// Stores the boxes as a draft ("D") or a verified result ("W"). The checks run from cheap to
// costly: revoked case, ranges, times, changes made elsewhere, then the user's validation, and
// only then the write. A return on the way leaves the database and the boxes as they were. The
// comparison with the database comes twice, since time passes while the user is being asked and
// validated.
void frmAngiogram::SaveAngiogramResult(const QString& mode)
{
    if (RefuseRevokedCase(QStringLiteral("saved"))) return;
    // The result and the patient's history get the same measurements, so they must be numbers.
    if (RefuseOutOfRange(txtHtFt, Measurements::FeetRange(), true) || RefuseOutOfRange(txtHtIn, Measurements::InchesRange(), true)
        || RefuseOutOfRange(txtWeight, Measurements::WeightRange(), true))
        return;
    // The times carry no date: an end before the start is a typing slip, or a procedure past midnight.
    if (dtpTimeEnded->time() < dtpTimeStart->time()
        && MsgBox(QStringLiteral("Time Ended (%1) is earlier than Time Started (%2). Did the procedure end after midnight?")
                      .arg(dtpTimeEnded->text(), dtpTimeStart->text()),
                  vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Confirmation"))
               != vbYes)
        return;
    // The result as this window read it, or as the user agreed to replace it.
    BasisValues read = m_read;
    const QString request = txtRequestNum->text();
    try {
        // Set once the user has been asked about a change made elsewhere. It keeps a draft save
        // from asking a second time, through AskReopenVerified, about the same verified result.
        bool asked = false;
        const auto reply = [&](const ChangedElsewhere& e) {
            asked = true;
            return ResultChangedBeforeSave(e);
        };
        // This round only compares and writes nothing. It comes before the validation, so that
        // nobody signs for a save they would then give up. What the user agrees to replace is
        // carried in read to the real save below.
        if (!SaveOverChanges(read, reply, [&](const BasisValues& asRead) {
                RequireUnchanged(SharedConnection(), AngiogramData::ResultBasis(request, AngiogramData::ResultAction::Save), asRead);
            }))
            return;
        // A draft over a verified result returns it to draft: asked, unless the user has just agreed
        // to replace the result as it stands.
        if (!asked && mode == QLatin1String("D") && AngiogramData::ReadStoredResult(SharedConnection(), request).verified &&
            !AskReopenVerified())
            return;
    } catch (const std::exception& e) {
        // If the comparison itself fails, the save stops: without it nobody could say what would
        // be replaced.
        ShowErrorNotice(e);
        return;
    }
    const std::optional<ValidatedUser> validated =
        ValidateUser({.right = QStringLiteral("34"),
                      .rightRefusal = mode == QLatin1String("W") ? QStringLiteral("Sorry, you are not allowed to verify Cathlab results.")
                                                                 : QStringLiteral("Sorry, you are not allowed to save Cathlab results.")});
    // Without a validated user nothing is stored, and the boxes keep what was typed.
    if (!validated) return;
    // The result is stored under the user validated here, not under the one shown in txtUserID.
    const QString user = validated->userID;
    AngiogramData::ResultSave s;
    s.rtf = RichTextOf(txtInterpretation);
    s.fixedRtf = QString(s.rtf).replace(QStringLiteral("\\ulnone"), QStringLiteral("\\ul0"));
    // Gathers the row as the boxes show it. The two dates are stored at midnight, the three times
    // on the fixed day of timeValue, so a date says nothing about the hour and a time nothing
    // about the day. The height goes in whole centimetres, 170.18 as "170", while the history
    // below gets "170.18".
    s.record = {.requestNum = txtRequestNum->text(),
                .mode = mode,
                .datePerformed = QDateTime(dtpDatePerformed->date(), QTime(0, 0)),
                .timeStarted = timeValue(dtpTimeStart->time()),
                .timeEnded = timeValue(dtpTimeEnded->time()),
                .resultDate = QDateTime(dtpResultDate->date(), QTime(0, 0)),
                .bsa = txtBSA->text(),
                .height = Measurements::WholeCentimetres(txtHeight->text()),
                .weight = txtWeight->text(),
                .race = txtRace->text(),
                .userID = user,
                .outOfCCL = timeValue(dtpOutCCL->time()),
                .referringID = txtDoctorID->text(),
                .referring = txtDoctor->text(),
                .interventionistID = txtInterventionistID->text(),
                .interventionist = txtInterventionist->text(),
                .radTechID = txtRadTechID->text(),
                .radTech = txtRadTech->text(),
                .scrubID = txtScrubID->text(),
                .scrub = txtScrub->text(),
                .cathLabRoom = cboCathlabRoom->currentText(),
                .resultRtf = s.fixedRtf,
                .rvsCode = txtRVSCode->text(),
                .circID = txtCircID->text(),
                .circ = txtCirc->text(),
                .physioID = txtPhysioID->text(),
                .physio = txtPhysio->text(),
                .anesID = txtAnesID->text(),
                .anes = txtAnes->text(),
                .caseNo = txtCaseNo->text(),
                .rvsCode2 = txtRVSCode2->text(),
                .rvsCode3 = txtRVSCode3->text()};
    s.requestNo = txtRequestNum->text();
    s.refNo = txtRefNo->text();
    s.hospNum = txtHospNum->text();
    s.idNum = txtIDNum->text();
    s.examID = m_examID;
    s.userID = user;
    // The setting is worded as a "don't", hence the negation. cmdDelete_Click passes the same
    // value, so a delete treats the generic table as the save did.
    s.toGenericTable = !StationParameters().DontSaveResultToGenericTB();
    s.mainRevenueID = StationParameters().MainRevenueID();
    s.weight = txtWeight->text();
    s.heightCentimetres = Measurements::CentimetresTwoDecimals(txtHeight->text());
    // What the window read, beside the new values above. They are the last stored ones, not what
    // the boxes showed before the latest key.
    s.readWeight = m_readWeight;
    s.readHeightCentimetres = m_readHeightCentimetres;
    // The write runs with the comparison inside it, so a change since the first round leads to a
    // question and not to a silent overwrite. On success m_read becomes the state just stored;
    // without that, the next save from this window would take its own result for someone else's
    // change.
    try {
        // saved, verified or revoked elsewhere since the question was (not) asked, or at the same
        // moment: asked or refused now
        if (!SaveOverChanges(read, &ResultChangedBeforeSave,
                             [&](const BasisValues& asRead) { m_read = AngiogramData::SaveAngiogramResult(SharedConnection(), s, asRead); }))
            return;
    } catch (const std::exception& e) {
        // its commit's answer lost and found kept: the result and the measurements as now stored, so
        // that the next save neither asks about this one as another's nor passes the buttons by
        ReadAgainIfKept(this, [this] {
            // Both reads are needed: the first renews the remembered weight and height, the second
            // m_read, the boxes and the buttons.
            LoadPatientMeasurements();
            LoadAngiogramResult();
        });
        ShowErrorNotice(e);
        return;
    }
    // The values just saved are now the ones last known to be stored. Left at the old ones, a
    // second save from the same window would send measurements from before the first.
    m_readWeight = s.weight;
    m_readHeightCentimetres = s.heightCentimetres;
    if (mode == QLatin1String("W")) {
        MsgBox(QStringLiteral("Result successfully verified."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
        // What was just stored is verified, so printing opens at once, without loading the result
        // again.
        cmdPrintSave->setEnabled(true);
        cmdDelete->show();
    } else {
        MsgBox(QStringLiteral("Result successfully saved."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
        cmdPrintSave->setEnabled(false);   // a draft again, whatever it was
    }
}

// The second button, No, is the default, so pressing Enter by habit leaves the verified result as
// it is.
bool frmAngiogram::AskReopenVerified()
{
    return MsgBox(QStringLiteral("This result has already been verified. Saving it returns it to draft, and it must be "
                                 "verified again before it can be printed. Would you like to proceed?"),
                  vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Confirmation"))
           == vbYes;
}

// Words the question for a save that finds the result changed. "deleted" and "verified" have their
// own text, and another state is taken as a saved draft. The %1 is left in place here, not filled
// in.
ChangeReply frmAngiogram::ResultChangedBeforeSave(const ChangedElsewhere& e)
{
    if (e.last.state == QLatin1String("deleted"))
        return {QStringLiteral("This result was deleted at another workstation since you opened it. Saving now stores what is on "
                               "your screen as a new result. Would you like to proceed?")};
    if (e.last.state == QLatin1String("verified"))
        return {QStringLiteral("This result was verified%1 at another workstation since you opened it. Saving now replaces the "
                               "verified result with what is on your screen. Would you like to proceed?")};
    return {QStringLiteral("This result was saved%1 at another workstation since you opened it. Saving now replaces that draft with "
                           "what is on your screen. Would you like to proceed?")};
}

// The counterpart for a delete. A result already deleted leaves nothing to agree to, so that
// answer is a plain statement, marked by the second value true; the others end in a question.
ChangeReply frmAngiogram::ResultChangedBeforeDelete(const ChangedElsewhere& e)
{
    if (e.last.state == QLatin1String("deleted"))
        return {QStringLiteral("This result was deleted at another workstation since you opened it."), true};
    if (e.last.state == QLatin1String("verified"))
        return {QStringLiteral("This result was verified%1 at another workstation since you opened it. Deleting it now removes the "
                               "verified result. Would you like to proceed?")};
    return {QStringLiteral("This result was saved%1 at another workstation since you opened it. Deleting it now removes that draft. "
                           "Would you like to proceed?")};
}

// Deletes the stored result after two comparisons with the database, one before the confirmation
// and one with the delete itself. What has been typed but not saved plays no part, only the state
// in read.
void frmAngiogram::cmdDelete_Click()
{
    if (!TellLastSaveOutcomeFirst()) return;
    if (RefuseRevokedCase(QStringLiteral("deleted"))) return;
    // What is deleted is the result this window read, or the one the user agreed to delete instead.
    BasisValues read = m_read;
    const QString request = txtRequestNum->text();
    // A result deleted elsewhere is told, and takes its buttons with it.
    const auto keptStored = [&] {
        // Still stored means that the user declined, and the buttons stay. Otherwise there is
        // nothing left to delete or print.
        if (AngiogramData::ReadStoredResult(SharedConnection(), request).saved) return;
        cmdDelete->hide();
        cmdPrintSave->setEnabled(false);
    };
    try {
        // This round deletes nothing. It brings up a change made elsewhere first, so that the
        // confirmation below is about the result as it now stands.
        if (!SaveOverChanges(read, &ResultChangedBeforeDelete, [&](const BasisValues& asRead) {
                RequireUnchanged(SharedConnection(), AngiogramData::ResultBasis(request, AngiogramData::ResultAction::Delete), asRead);
            }))
            return keptStored();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return;
    }
    // Asked even when the user has just agreed to delete a changed result; only a Yes here leads
    // on to the validation.
    if (MsgBox(QStringLiteral("Are you sure to delete this result?"), vbYesNo | vbQuestion, QStringLiteral("Confirmation")) != vbYes)
        return;
    const std::optional<ValidatedUser> validated =
        ValidateUser({.right = QStringLiteral("34"), .rightRefusal = QStringLiteral("Sorry, you are not allowed to delete Cathlab results.")});
    if (!validated) return;
    const QString user = validated->userID;
    try {
        // saved, verified, deleted or revoked elsewhere at the same moment: asked or told now
        if (!SaveOverChanges(read, &ResultChangedBeforeDelete, [&](const BasisValues& asRead) {
                AngiogramData::DeleteAngiogramResult(SharedConnection(), request, txtIDNum->text(),
                                                     !StationParameters().DontSaveResultToGenericTB(), user, asRead);
            }))
            return keptStored();
    } catch (const std::exception& e) {
        ReadAgainIfKept(this, [this] { close(); }); // its answer lost and found kept: gone as after a delete
        ShowErrorNotice(e);
        return;
    }
    MsgBox(QStringLiteral("Result successfully deleted."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
    // The window closes with its result, so the boxes of a deleted result are not left open for
    // another save.
    close();
}

// Reads the row again at each click, since the enabled button only shows how things stood at the
// last load or save.
void frmAngiogram::cmdPrintSave_Click()
{
    try {
        // The stored, verified result is printed, never what the boxes hold unsaved.
        const Recordset rs = AngiogramData::LoadAngiogramResult(SharedConnection(), txtRequestNum->text());
        if (!AngiogramData::IsVerified(rs)) {
            // saved again (here or on another workstation) since it was verified
            cmdPrintSave->setEnabled(false);
            MsgBox(QStringLiteral("Please verify the result before printing."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
            return;
        }
        // The stored height is in whole centimetres: "170" is 66.93 in, rounded 67, and prints as
        // "5ft. 7in.". A blank height skips the conversion, which throws on text that is not a
        // number, and prints the units alone.
        const QString height = rs.text(QStringLiteral("Height"));
        Measurements::FeetInches fi;
        if (!height.trimmed().isEmpty()) fi = Measurements::HeightToFeetInches(height);
        // The patient's details and the procedure come from the window's locked boxes; weight,
        // surface area and race come from the row just read, so an unsaved measurement does not
        // reach the page.
        ShowReport({.file = QStringLiteral("CathLab_Result.RPT"),
                    .params = {txtRequestNum->text(), txtPname->text(), txtBdate->text(), txtAge->text(), txtSex->text(),
                               fi.feet + QStringLiteral("ft. ") + fi.inches + QStringLiteral("in."),
                               rs.text(QStringLiteral("Weight")) + QStringLiteral(" kgs."), rs.text(QStringLiteral("BSA")),
                               txtProcedure->text(), rs.text(QStringLiteral("Race"))},
                    .view = ReportView::ModalViewer, .caption = QStringLiteral("Result")});
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void frmAngiogram::cmdCancel_Click() { close(); }

// Opens the heart diagram for this request. The form comes from instance() and is not made here,
// so each value is set anew before it is shown; one left out could still be that of an earlier
// request.
void frmAngiogram::cmdDiagram_Click()
{
    frmHeartDiagram* d = frmHeartDiagram::instance();
    d->setSetRequestNo(txtRequestNum->text().trimmed());
    d->setSetIDNum(txtIDNum->text());
    d->setSetHospNum(txtHospNum->text());
    d->setSetBdate(txtBdate->text());
    d->setSetAge(txtAge->text());
    d->setSetSex(txtSex->text());
    d->setSetCivil(txtCivilStatus->text());
    d->setSetRoom(txtRoom->text());
    d->setSetInterventionist(txtInterventionist->text());
    d->setSetProcedure(txtProcedure->text());
    // The date and the interventionist are taken from the boxes as they stand, saved or not.
    d->setSetDatePerformed(Fmt::shortDate(dtpDatePerformed->date()));
    runModal(d);
}

// These three pass the call to the toolbar, which works on the report box it was made with.
void frmAngiogram::SelectAlignLeft() { tbrFormatting->SelectAlignLeft(); }
void frmAngiogram::SelectAlignCenter() { tbrFormatting->SelectAlignCenter(); }
void frmAngiogram::SelectAlignRight() { tbrFormatting->SelectAlignRight(); }
