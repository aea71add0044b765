#include "workspace/frmFinal.h"

#include "results/ResultsPage.h"

#include "components/patient_search/PatientHeaderRecords.h"
#include "components/patient_search/clsPatientSearch.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Format.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridTab.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PanelPlace.h"
#include "shared/LedgerNotice.h"
#include "shared/UnsavedWork.h"
#include "shared/UserRights.h"
#include "shared/WindowOpener.h"
#include "shared/clsParameters.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/lookups/PatientPackageInfo.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/orders/ProfileGrid.h"
#include "shared/patient/PatientContext.h"
#include "shared/reports/modReports.h"
#include "ordering/ExamOrdering.h"
#include "workspace/ReportPictures.h"
#include "workspace/WorkspaceData.h"
#include "workspace/frmPrecautions.h"
#include "shared/MainWindowLinks.h"
#include "patients/frmCathPatients.h"
#include "patients/frmSearch.h"
#include "platform/ui/ListGrid.h"
#include "shared/frmMessage.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QScopeGuard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace {

// The hand-off of the patient lists: without a tab the double-click road (tab 0, shown before and
// after the tab is chosen), else the tab of an action label.
const bool kHandOffInstalled = [] {
    using WindowOpener::WorkspaceRequest;
    WindowOpener::install<WorkspaceRequest>([](const PatientContext& patient, const WorkspaceRequest& request) {
        // The patient is loaded (every page marked stale) before a tab loads its page.
        frmFinal* w = frmFinal::instance();
        const auto forwardOnOrdering = [w] {
            MainWindowLinks::ShowChild(w);
            w->tabSSTab1->setCurrentIndex(0);
        };
        // On the double-click road the window comes forward as soon as the stay is read, while the
        // server reads the request status's lists; a load that fails before brings it here.
        if (!w->setPatient(patient, request.tab ? std::function<void()>() : forwardOnOrdering)) {
            // the user stays on the patient shown: the workspace comes forward as it was
            MainWindowLinks::ShowChild(w);
            return;
        }
        if (!w->PatientRead) {
            // a patient whose header could not be read (told) is not handed over: the workspace,
            // which holds nobody now, closes and the user stays on the list
            w->close();
            return;
        }
        if (!request.tab) {
            forwardOnOrdering();
        } else {
            w->tabSSTab1->setCurrentIndex(*request.tab);
        }
        MainWindowLinks::ShowChild(w);
    });
    return true;
}();

// The workspace's loan to the main window's patient menus. It is the workspace's rather than the
// window's: the patient handed over stays the menus' until the lists select anew, after the window
// has closed too.
const char kMenuLoan = 0;

// What the patient menus print of the workspace's patient: the lists' patient it was handed, with the
// stay its header load read (a visit's room as "OPD").
MainWindowLinks::MenuPatientOf menuPatient(const PatientContext& stay)
{
    return [stay](SelectionState lists) {
        if (!stay.Found) return lists;
        lists.SelectedRoomClass = stay.RoomClass;
        lists.SelectedAdmissionDate = stay.AdmissionDate;
        lists.SelectedDischargeDate = stay.DischargeDate;
        lists.SelectedRoomRate = stay.RoomRate;
        if (!stay.isInPatient()) lists.SelectedRoom = QStringLiteral("OPD");
        return lists;
    };
}

QLineEdit* box(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    // a loaded value shows from its beginning (names and dates are longer than the box), in a box
    // with the focus too: the window comes forward before its header is set
    QObject::connect(e, &QLineEdit::textChanged, e, [e] { e->setCursorPosition(0); });
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

frmFinal::frmFinal()
{
    setObjectName(QStringLiteral("frmFinal"));
    setWindowTitle(QStringLiteral("Clinical Procedures"));
    // The halves of the pending-request notice of the exam checks.
    Session.PendingExamMessageHead = QStringLiteral("The same exam had been requested at...");
    Session.PendingExamMessageTail = QStringLiteral("   and it is Pending...");

    auto* outer = new QGridLayout(this);
    auto* header = new QGridLayout;
    buildHeader(header);
    outer->addLayout(header, 0, 0, 1, 2);
    buildPages();
    outer->addWidget(tabSSTab1, 1, 0);
    auto* bar = new QVBoxLayout;
    buildActionBar(bar);
    outer->addLayout(bar, 1, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &frmFinal::Timer1_Timer);
    // requests of the open patient saved or revoked in another window
    LedgerNotice::followRequests(this, [this](const QString& idNum) {
        if (LedgerNotice::isFor(idNum, Patient.IDNum)) LoadRequestStatus();
    });
    // and its assessments saved or revoked in the assessment windows
    LedgerNotice::followLedger(this, [this](const QString& idNum) {
        if (LedgerNotice::isFor(idNum, Patient.IDNum)) ShowAssessmentList();
    });
    tmrPrecautions = new QTimer(this);
    tmrPrecautions->setObjectName(QStringLiteral("tmrPrecautions"));
    tmrPrecautions->setInterval(60000);
    connect(tmrPrecautions, &QTimer::timeout, this, &frmFinal::tmrPrecautions_Timer);
    tmrBlinkPrecautions = new QTimer(this);
    tmrBlinkPrecautions->setObjectName(QStringLiteral("tmrBlinkPrecautions"));
    tmrBlinkPrecautions->setInterval(50);
    connect(tmrBlinkPrecautions, &QTimer::timeout, this, &frmFinal::tmrBlinkPrecautions_Timer);
    connect(cmdPrecautions, &QPushButton::clicked, this, &frmFinal::cmdPrecautions_Click);
    // The window previews keys: every control hands its key-downs to the window first.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    // Loading: set-up; the patient comes with setPatient.
    Form_Initialize();
    tabSSTab1->setEnabled(false);
    for (int t : {3, 4, 5, 7}) setTabOn(tabSSTab1, t, false);
    for (int t : {5, 6, 7, 8}) setTabOn(tabSSTab2, t, false);
    setTabOn(tabSSTab2, 10, StationParametersCreated() && StationParameters().EnableWCResult());
    MonthView1->setSelectedDate(Session.ServerDate.date());
    for (QPushButton* b : {cmdResultX2, cmdResultU2, cmdCtexit2}) b->setVisible(Session.HospitalInfo.IsNursePrint);
    EnableChartSaves();
    Pages.markAllStale();
    // No patient yet: the package caption comes with the header load of the patient handed over.
    setWindowTitle(WorkspaceCaption(QString()));
    Work.settle();
}

bool frmFinal::setPatient(const PatientContext& patient, const std::function<void()>& whenStayRead)
{
    // A reload of the admission shown is no change of patient: its work stays.
    const bool another = !SameAdmissionNumber(patient.IDNum, Patient.IDNum);
    if (another && !Work.mayDrop(UnsavedWorkPatient(Patient.PatientName, Patient.IDNum), UnsavedWorkPatient(patient.PatientName, patient.IDNum))) {
        // the user stays on the patient shown: the menus print it, not the row chosen in the lists
        MainWindowLinks::KeepMenuPatientLoan(&kMenuLoan);
        return false;
    }
    if (another) DropUnsavedWork();
    Patient = patient;
    txtPno->setText(patient.HospNum);
    txtID->setText(patient.IDNum);
    // Nothing of the previous patient stays, on the header or on any page; the load that follows
    // also serves a reload that F5 may have armed.
    PatientChanged();
    Timer1->stop();
    LoadPatient(whenStayRead);
    // What the pages hold now is the new patient's as loaded.
    if (another) Work.settle();
    // A patient handed over is a new choice for the menus; a reload only renews what they print.
    MainWindowLinks::LendMenuPatient(&kMenuLoan, menuPatient(Patient));
    return true;
}

namespace {
// A box already empty, with nothing to undo or redo, is left as it is: emptying its document lays
// it out anew, which a change of patient paid for two empty boxes.
void EmptyNotesBox(QPlainTextEdit* box)
{
    const QTextDocument* d = box->document();
    if (!d->isEmpty() || d->isUndoAvailable() || d->isRedoAvailable()) box->clear();
}
} // namespace

void frmFinal::DropUnsavedWork()
{
    ExamOrdering::instance().DropOrders();
    EmptyNotesBox(txtNotesEntry);
    NotesShownIDNum.clear(); // the notes page empties its past note at its next load
    NotesEditUserID.clear();
    EmptyNotesBox(txtPrevNotes);
    lblInfo13->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSaveNotes[1], cmdSaveNotes[2], dtpNotes[2], dtpNotes[3], cboShift[1],
                                                      txtPrevNotes})
        w->setEnabled(false);
    txtPrevNotes->setReadOnly(true);
    for (QLineEdit* b : {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtRespiratoryrate, txtPulserate}) b->clear();
    DropProfileEdit();
    pictSchedule->hide(); // the typed request itself is emptied by the header load
}

// Each box of the header set once: to the patient's text, or emptied when there is none.
void frmFinal::ShowHeaderBoxes(const PatientContext* p)
{
    const std::pair<QLineEdit*, const QString PatientContext::*> boxes[] = {
        {txtPatient, &PatientContext::PatientName},         {txtSex, &PatientContext::Sex},
        {txtStatus, &PatientContext::CivilStatus},          {txtDob, &PatientContext::BirthDate},
        {txtAge, &PatientContext::Age},                     {txtRoom, &PatientContext::Room},
        {txtPxAccount, &PatientContext::Company},           {txtDoctor1, &PatientContext::AdmittingDoctor},
        {txtDoctor2, &PatientContext::AttendingDoctor},     {txtDoctor3, &PatientContext::AttendingDoctor2},
        {txtDiagnosis, &PatientContext::Diagnosis},         {txtADMDiagnosis, &PatientContext::AdmittingDiagnosis},
        {txtChiefComplaints, &PatientContext::ChiefComplaint}, {txtImpression, &PatientContext::Impression},
        {txtMannerOfAdmission, &PatientContext::MannerOfAdmission}, {txtDateAdmitted, &PatientContext::DateAdmitted},
        {txtDateDischarged, &PatientContext::DateDischarged}, {txtBloodType, &PatientContext::BloodType},
        {txtAdiet, &PatientContext::Diet}};
    for (const auto& [box, field] : boxes) {
        if (p) box->setText(p->*field);
        else box->clear();
    }
}

void frmFinal::PatientChanged()
{
    // The header is set by the load that follows every change (LoadPatientHeader), each box and
    // the caption once: emptied here and before the load's reads too, they were changed three times.
    rtbClinical->clear();
    Results->ClearForNewPatient();
    EnableChartSaves();
    Pages.markAllStale();
}

// The notes and vital signs are saved for in-patients only.
void frmFinal::EnableChartSaves()
{
    const bool inPatient = !IsOutPatientNumber(Patient.IDNum);
    cmdSaveNotes[0]->setEnabled(inPatient);
    cmdSaveVitalSign->setEnabled(inPatient);
}

frmFinal::~frmFinal()
{
    // The pickers may outlive the window: the ordering must not reach its controls any more.
    ExamOrdering::instance().Attach({});
}

void frmFinal::buildHeader(QGridLayout* g)
{
    struct Field { QLineEdit** target; const char* name; const char* label; };
    const Field fields[] = {
        {&txtID, "txtID", "Admission#"}, {&txtPno, "txtPno", "Hospital#"}, {&txtPatient, "txtPatient", "Patient Name"},
        {&txtSex, "txtSex", "Sex"}, {&txtStatus, "txtStatus", "Status"}, {&txtDob, "txtDob", "Birthdate"},
        {&txtAge, "txtAge", "Age"}, {&txtRoom, "txtRoom", "Room #"}, {&txtPxAccount, "txtPxAccount", ""},
        {&txtDoctor1, "txtDoctor1", "Admitting Dr.:"}, {&txtDoctor2, "txtDoctor2", "Attending Dr.:"},
        {&txtDoctor3, "txtDoctor3", "Attending Dr.:"}, {&txtDateAdmitted, "txtDateAdmitted", "ADM. Date"},
        {&txtDateDischarged, "txtDateDischarged", "DCR. Date"}, {&txtDiagnosis, "txtDiagnosis", "Diag."},
        {&txtAdiet, "txtAdiet", "Diet"}, {&txtBloodType, "txtBloodType", "B.T."},
    };
    int i = 0;
    for (const Field& f : fields) {
        *f.target = box(this, f.name);
        // a box that only shows the patient takes no key: no Tab stop, nor where the workspace puts
        // the keys when it opens (a click still selects its text)
        (*f.target)->setFocusPolicy(Qt::ClickFocus);
        // five to a row: the name and the dates get room enough to show whole
        g->addWidget(new QLabel(QString::fromLatin1(f.label), this), i / 5, (i % 5) * 2);
        g->addWidget(*f.target, i / 5, (i % 5) * 2 + 1);
        ++i;
    }
    // The stay's dates show whole (date and time).
    const int dateWidth = txtDateAdmitted->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00 AM")) + 16;
    txtDateAdmitted->setMinimumWidth(dateWidth);
    txtDateDischarged->setMinimumWidth(dateWidth);
    // Numbers and dates keep their own width; the name, account, diagnosis and doctors take the rest.
    for (int c = 1; c < 10; c += 2) g->setColumnStretch(c, c == 5 ? 3 : 2);
    txtPatient->installEventFilter(this);
    lblPhilhealth[0] = new QLabel(QStringLiteral("PHIC TYPE "), this);
    lblPhilhealth[1] = new QLabel(QStringLiteral(" "), this);
    lblPhilhealth[1]->setObjectName(QStringLiteral("lblPhilhealth1"));
    g->addWidget(lblPhilhealth[0], 3, 4);
    g->addWidget(lblPhilhealth[1], 3, 5);
    // The meter panel shown while the request status loads, over a place of its own in the grid.
    auto* meterPlace = new PanelPlace(this);
    pctMeter = new QFrame(meterPlace);
    pctMeter->setObjectName(QStringLiteral("pctMeter"));
    pctMeter->setFrameShape(QFrame::StyledPanel);
    auto* meter = new QHBoxLayout(pctMeter);
    meter->setContentsMargins(6, 0, 6, 0);
    lblMeter = new QLabel(QStringLiteral("Loading Patient Records"), pctMeter);
    lblMeter->setObjectName(QStringLiteral("lblMeter"));
    meter->addWidget(lblMeter);
    pctMeter->hide();
    g->addWidget(meterPlace, 3, 6, 1, 4);
}

void frmFinal::buildPages()
{
    tabSSTab1 = new QTabWidget(this);
    tabSSTab1->setObjectName(QStringLiteral("tabSSTab1"));
    // Each letter one thing, whatever page shows: "&Save", "&Central Supply", the bar's "&File" and
    // "&List Discharge Notices" keep theirs. The switched-off tabs show none: every letter of their
    // captions is another control's, N the requests page's.
    const char* captions[] = {"Send Re&quests", "&Nurses Activity Request", "&View  Results", "VitaL Signs",
                              "Nurses Notes", "Patient ProFile", "Clinical Summar&y", "Schedule Operation"};
    QWidget* page[8];
    for (int t = 0; t < 8; ++t) {
        // Each page scrolls rather than making the whole window taller than the screen (the
        // action bar's exit button would fall off the bottom on a small display).
        auto* scroll = new QScrollArea(tabSSTab1);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // no Tab stop of its own, drawn nowhere: the page follows the focus of its controls
        scroll->setFocusPolicy(Qt::NoFocus);
        page[t] = new QWidget(scroll);
        scroll->setWidget(page[t]);
        tabSSTab1->addTab(scroll, QString::fromLatin1(captions[t]));
    }
    // Ordering page.
    auto* order = new QGridLayout(page[0]);
    lstListLaboratory = new QListWidget(page[0]);
    lstListLaboratory->setObjectName(QStringLiteral("lstListLaboratory"));
    lstListXray = new QListWidget(page[0]);
    lstListXray->setObjectName(QStringLiteral("lstListXray"));
    lstListUltra = new QListWidget(page[0]);
    lstListUltra->setObjectName(QStringLiteral("lstListUltra"));
    lstListOthers = new QListWidget(page[0]);
    lstListOthers->setObjectName(QStringLiteral("lstListOthers"));
    // a size smaller than the pickers' so that a whole entry, code included, fits the list's width
    for (QListWidget* list : {lstListLaboratory, lstListXray, lstListUltra}) list->setFont(FixedPitchListFont(7.5));
    // the other departments' names are plain Latin texts, drawn glyph by glyph without kerning, as
    // the list grids draw theirs
    QFont plain = lstListOthers->font();
    plain.setStyleStrategy(QFont::PreferNoShaping);
    lstListOthers->setFont(plain);
    cmdLabMore = button(page[0], "cmdLabMore", QStringLiteral("Search Laboratory Exams"));
    cmdXrayMore = button(page[0], "cmdXrayMore", QStringLiteral("Search Xray Exams"));
    cmdUltraMore = button(page[0], "cmdUltraMore", QStringLiteral("Search Ultrasound Exams"));
    cmdSave = button(page[0], "cmdSave", QStringLiteral("&Save"));
    cmdDelete = button(page[0], "cmdDelete", QStringLiteral("&Delete"));
    mshflexOrders = new FlexGrid(page[0]);
    mshflexOrders->setObjectName(QStringLiteral("mshflexOrders"));
    mshflexOrders->setCols(18);
    mshflexOrders->setRows(2);
    mshflexProfileList = new FlexGrid(page[0]);
    mshflexProfileList->setObjectName(QStringLiteral("mshflexProfileList"));
    SetUpProfileGrid(*mshflexProfileList);
    mshflexProfileList->hide();
    // the orders to send are work; the lists' ticks are those orders, ticked again from the grid
    Work.hold(mshflexOrders);
    Work.exclude({lstListLaboratory, lstListXray, lstListUltra, lstListOthers});
    order->addWidget(lstListLaboratory, 0, 0);
    order->addWidget(lstListXray, 0, 1);
    order->addWidget(lstListUltra, 0, 2);
    order->addWidget(cmdLabMore, 1, 0);
    order->addWidget(cmdXrayMore, 1, 1);
    order->addWidget(cmdUltraMore, 1, 2);
    order->addWidget(lstListOthers, 2, 0);
    order->addWidget(mshflexOrders, 2, 1, 1, 2);
    order->addWidget(cmdSave, 3, 1);
    order->addWidget(cmdDelete, 3, 2);
    order->addWidget(mshflexProfileList, 4, 0);
    connect(cmdSave, &QPushButton::clicked, this, &frmFinal::cmdSave_Click);
    // Tab reads the page as it is drawn: the lists, their search buttons, the orders, then Save
    // and Delete under them
    setTabOrder(cmdUltraMore, mshflexOrders);
    buildOrdering();

    // Request status page: the nurse reports and the pending-request reports.
    auto* status = new QGridLayout(page[1]);
    mshflexReports = new FlexGrid(page[1]);
    mshflexReports->setObjectName(QStringLiteral("mshflexReports"));
    // a report is a row: one Tab stop, the arrows choose, Enter opens
    mshflexReports->setSelectionBehavior(QAbstractItemView::SelectRows);
    buildRequestStatus(page[1], status);
    setTabOrder(txtMessage, mshflexReports); // the request lists first, then the reports and Refresh
    connect(mshflexReports, &QTableWidget::cellDoubleClicked, this, [this] { mshflexReports_DblClick(); });
    connect(mshflexReports, &FlexGrid::EnterPressed, this, &frmFinal::mshflexReports_DblClick);
    const char* pending[] = {"Pending Requests Current Station", "Pending Requests All Station"};
    for (int i = 0; i < 2; ++i) {
        imgPendingRequest[i] = button(page[1], i ? "imgPendingRequest1" : "imgPendingRequest0", QString::fromLatin1(pending[i]));
        status->addWidget(imgPendingRequest[i], 11, i);
        connect(imgPendingRequest[i], &QPushButton::clicked, this, [this, i] { imgPendingRequest_Click(i); });
    }
    const char* labels[] = {"Diet List", "Census Report", "Discharges for the Day", "List of Requests / Orders",
                            "List of Medicines Posted", "List of Supplies Posted", "List of Processed Request"};
    for (int i = 0; i < 7; ++i) {
        lblReports[i] = new QLabel(QString::fromLatin1(labels[i]), page[1]);
        lblReports[i]->setObjectName(QStringLiteral("lblReports%1").arg(i));
        lblReports[i]->setMouseTracking(true);
        lblReports[i]->installEventFilter(this);
        lblReports[i]->hide();
        lblReports[i]->setEnabled(false);
        status->addWidget(lblReports[i], 12 + i, 0);
    }

    // Results page with its sub-tabs.
    auto* results = new QVBoxLayout(page[2]);
    Results = new ResultsPage(Patient, &Pages, page[2]);
    results->addWidget(Results);
    tabSSTab2 = Results->tabSSTab2;
    cmdResultX2 = Results->cmdResultX[2];
    cmdResultU2 = Results->cmdResultU[2];
    cmdCtexit2 = Results->cmdCtexit[2];

    // Chart pages.
    buildVitalsPage(page[3]);
    buildNotesPage(page[4]);
    auto* profileOuter = new QVBoxLayout(page[5]);
    tabPatientProfile = new QTabWidget(page[5]);
    tabPatientProfile->setObjectName(QStringLiteral("tabPatientProfile"));
    profileOuter->addWidget(tabPatientProfile);
    QWidget* admittingPage = new QWidget(tabPatientProfile);
    tabPatientProfile->addTab(admittingPage, QStringLiteral("Admiting Information"));
    auto* profile = new QGridLayout(admittingPage);
    txtADMDiagnosis = box(admittingPage, "txtADMDiagnosis");
    txtChiefComplaints = box(admittingPage, "txtChiefComplaints");
    txtImpression = box(admittingPage, "txtImpression");
    txtMannerOfAdmission = box(admittingPage, "txtMannerOfAdmission");
    const QPair<const char*, QLineEdit*> prof[] = {{"Manner of ADM:", txtMannerOfAdmission},
                                                   {"Adm. Diagnosis:", txtADMDiagnosis},
                                                   {"Chief Complaints:", txtChiefComplaints},
                                                   {"Impression:", txtImpression}};
    for (int i = 0; i < 4; ++i) {
        profile->addWidget(new QLabel(QString::fromLatin1(prof[i].first), admittingPage), i, 0);
        profile->addWidget(prof[i].second, i, 1);
    }
    buildProfilePage(page[5], profile);
    // Clinical summary.
    auto* clinical = new QGridLayout(page[6]);
    const char* heads[] = {"PERSONAL INFORMATION", "ADDRESS :", "BIRTH PLACE :", "NATIONALITY :", "RELIGION :",
                           "CIVIL STATUS :", "SPOUSE :", "FATHER :", "MOTHER :"};
    for (int i = 0; i < 19; ++i) {
        lblClinHEad[i] = new QLabel(page[6]);
        lblClinHEad[i]->setObjectName(QStringLiteral("lblClinHEad%1").arg(i));
    }
    for (int i = 0; i < 9; ++i) lblClinHEad[i]->setText(QString::fromLatin1(heads[i]));
    lblClinHEad[10]->setText(QStringLiteral("Clinical Summary"));
    clinical->addWidget(lblClinHEad[0], 0, 0, 1, 2);
    const int values[] = {9, 12, 13, 14, 15, 16, 17, 18};
    for (int i = 1; i <= 8; ++i) {
        clinical->addWidget(lblClinHEad[i], i, 0);
        clinical->addWidget(lblClinHEad[values[i - 1]], i, 1);
    }
    mshflexClin = new FlexGrid(page[6]);
    mshflexClin->setObjectName(QStringLiteral("mshflexClin"));
    clinical->addWidget(mshflexClin, 9, 0, 1, 2);
    clinical->addWidget(lblClinHEad[10], 0, 2);
    rtbClinical = new QTextEdit(page[6]);
    rtbClinical->setObjectName(QStringLiteral("rtbClinical"));
    Work.exclude({rtbClinical}); // the summary is built from the records, never saved from here
    // shown only: read by the arrows and selected for copying, never typed into; Tab goes on to the
    // next control, where it entered a tab character and kept the keys
    rtbClinical->setReadOnly(true);
    rtbClinical->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rtbClinical->setTabChangesFocus(true);
    clinical->addWidget(rtbClinical, 1, 2, 9, 2);
    const char* clin[] = {"Vie&w", "Exit"}; // Alt+V is the "&View  Results" tab's
    const char* opt[] = {"Refresh", "Print"};
    for (int i = 0; i < 2; ++i) {
        cmdClinical[i] = button(page[6], i ? "cmdClinical1" : "cmdClinical0", QString::fromLatin1(clin[i]));
        cmdClinicalOption[i] = button(page[6], i ? "cmdClinicalOption1" : "cmdClinicalOption0", QString::fromLatin1(opt[i]));
        clinical->addWidget(cmdClinicalOption[i], 10, i);
        clinical->addWidget(cmdClinical[i], 10, 2 + i);
        connect(cmdClinical[i], &QPushButton::clicked, this, [this, i] { cmdClinical_Click(i); });
        connect(cmdClinicalOption[i], &QPushButton::clicked, this, [this, i] { cmdClinicalOption_Click(i); });
    }
    cmdClinicalOption[1]->setEnabled(false);
    connect(mshflexClin, &QTableWidget::cellClicked, this, [this] { mshflexClin_Click(); });
    connect(mshflexClin, &QTableWidget::cellDoubleClicked, this, [this] { BuildClinicalSummary(); });
    // The summary's progress shows in the clinical summary page's layout, not over the header.
    ProgressBarMeter = new QProgressBar(page[6]);
    ProgressBarMeter->setObjectName(QStringLiteral("ProgressBarMeter"));
    clinical->addWidget(ProgressBarMeter, clinical->rowCount(), 0, 1, -1);
    cmdViewSummary = button(page[5], "cmdViewSummary", QStringLiteral("View Clinical Summary"));
    profileOuter->addWidget(cmdViewSummary);
    connect(cmdViewSummary, &QPushButton::clicked, this, &frmFinal::cmdViewSummary_Click);

    buildSchedulePage(page[7]);

    connect(tabSSTab1, &QTabWidget::currentChanged, this, [this](int) { tabSSTab1_Click(m_lastTab); });
}

void frmFinal::buildActionBar(QVBoxLayout* bar)
{
    struct Element { int index; const char* caption; bool visible, enabled; };
    // The buttons nothing shows keep their captions; the others all have a key of their own.
    const Element order[] = {{1, "&Pharmacy", true, true},
                             {2, "&Central Supply", true, true},
                             {7, "CASH &Assessment Entry", true, true},
                             {5, "Char&ging Entry", true, true},
                             {9, "Cl&inical Assessment", false, true},
                             {0, "Reprint Req. Form", false, false},
                             {3, "Change &Diet", false, false},
                             {4, "Discharge Patient / Room Transfer", false, false},
                             {6, "Send Clearance", false, true}};
    for (const Element& e : order) {
        auto* b = new QPushButton(QString::fromLatin1(e.caption), this);
        b->setObjectName(QStringLiteral("cmdNextPatient%1").arg(e.index));
        b->setVisible(e.visible);
        b->setEnabled(e.enabled);
        cmdNextPatient[e.index] = b;
        const int index = e.index;
        connect(b, &QPushButton::clicked, this, [this, index] { cmdNextPatient_Click(index); });
        bar->addWidget(b);
    }
    cmdPrecautions = new QPushButton(QStringLiteral("Precau&tions"), this);
    cmdPrecautions->setObjectName(QStringLiteral("cmdPrecautions"));
    cmdPrecautions->setVisible(false);
    bar->addWidget(cmdPrecautions);
    bar->addStretch();
    cmdExit = new QPushButton(QStringLiteral("&Back to Patient List"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    connect(cmdExit, &QPushButton::clicked, this, &frmFinal::cmdExit_Click);
    bar->addWidget(cmdExit);
}

std::function<void()> frmFinal::forThisPatient(std::function<void()> then)
{
    return [this, idNum = Patient.IDNum, then = std::move(then)] {
        if (then && SameAdmissionNumber(idNum, Patient.IDNum)) then();
    };
}

bool frmFinal::isHeaderBox(const QObject* watched) const
{
    const auto* box = qobject_cast<const QLineEdit*>(watched);
    return box && box->parentWidget() == this && box->focusPolicy() == Qt::ClickFocus;
}

void frmFinal::passKeysPastHeader(QObject* watched, Qt::FocusReason reason)
{
    // A header box takes the keys by a click (to select its text), from a menu it opened, and again
    // with its window when the user's click left them there; given them otherwise (the window's
    // activation gives them to the first box of its focus chain that takes any), they go on, once
    // that is done, to the next control a Tab would stop at.
    if (!isHeaderBox(watched)) {
        if (auto* w = qobject_cast<QWidget*>(watched); w && isAncestorOf(w)) m_headerClicked = nullptr;
        return;
    }
    auto* box = static_cast<QLineEdit*>(watched);
    if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason || box == m_headerClicked) return;
    QTimer::singleShot(0, box, [this, box] {
        if (!box->hasFocus()) return;
        if (QWidget* next = GridTab::NextStop(box, true); isAncestorOf(next)) next->setFocus(Qt::TabFocusReason);
    });
}

void frmFinal::setTabOn(QTabWidget* tabs, int index, bool on)
{
    // A switched-off tab is shown disabled and cannot be selected.
    tabs->setTabEnabled(index, on);
}

// The workspace set-up of the ordering page: the reports grid, the hospital information, the
// orders and profile grids and every exam pick list.
void frmFinal::Form_Initialize()
{
    try {
        LoadHospitalInfo();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    QList<QPair<QString, QString>> rows;
    try {
        rows = WorkspaceData::NurseReportList(SharedConnection());
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    // the list of reports read again the same is left as it is: not built and drawn again
    if (!m_reportsListShown || m_reportsShown != rows) ShowReportList(rows);
    ExamOrdering::instance().LoadOrderingLists();
}

void frmFinal::ShowReportList(const QList<QPair<QString, QString>>& rows)
{
    m_reportsShown = rows;
    m_reportsListShown = true;
    mshflexReports->setRows(1);
    mshflexReports->setCols(4);
    mshflexReports->setFixedRows(1);
    mshflexReports->setColWidth(0, 0);
    mshflexReports->setColWidth(1, 0);
    mshflexReports->setColWidth(2, 350);
    mshflexReports->setColWidth(3, 4800);
    mshflexReports->setTextMatrix(0, 3, QStringLiteral("Report Name"));
    for (const auto& r : rows) {
        const int row = mshflexReports->Rows();
        mshflexReports->setRows(row + 1);
        mshflexReports->setTextMatrix(row, 1, r.first);
        mshflexReports->setTextMatrix(row, 2, QString());
        mshflexReports->setTextMatrix(row, 3, r.second);
    }
    mshflexReports->setEnabled(!rows.isEmpty());
    if (rows.isEmpty()) {
        mshflexReports->setRows(2);
        for (int c = 1; c < 4; ++c) mshflexReports->setTextMatrix(1, c, QString());
    }
    for (int r = 1; r < mshflexReports->Rows(); ++r) {
        mshflexReports->setRowHeight(r, 280 / 15);
        mshflexReports->setTextMatrix(r, 2, QString());
        mshflexReports->item(r, 2)->setIcon(ReportListPicture(r));
    }
    // the first report is the current one, highlighted: the one Enter opens is the one shown
    if (!rows.isEmpty()) mshflexReports->setCurrentCell(1, 3);
}

void frmFinal::Timer1_Timer()
{
    Timer1->stop();
    // the reload reads again what others changed: the database's rules too
    CheckDatabaseRulesAgain(SharedConnection());
    LoadPatient();
}

void frmFinal::LoadPatient(const std::function<void()>& whenStayRead)
{
    PatientRead = false;
    try {
        LoadPatientHeader(whenStayRead);
        PatientRead = true;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    if (Session.NursingSettings.ShowPrecautions) {
        cmdPrecautions->setVisible(true);
        tmrPrecautions->start();
        if (StayPrecautions) {
            ShowPrecautions(*StayPrecautions);
        } else {
            // read with the load's own wait, and only for a patient read (a held record would be waited
            // for twice); a failure is logged, the blink off (it may be the patient before's)
            QString precautions;
            try {
                if (PatientRead) precautions = GetPrecautions(SharedConnection(), Patient.IDNum);
            } catch (const std::exception& e) {
                LogPassedOverError(QStringLiteral("LoadPatient"), e);
            }
            ShowPrecautions(precautions);
        }
    }
}

bool frmFinal::PatientReadOrRefused()
{
    if (PatientRead) return true;
    MsgBox(QStringLiteral("The record of patient %1 could not be read, so nothing is done for the patient. Press F5 to read it "
                          "again.")
               .arg(Patient.IDNum.trimmed()),
           vbOKOnly | vbExclamation, QStringLiteral("Notification"));
    return false;
}

void frmFinal::LoadPatientHeader(const std::function<void()>& whenStayRead)
{
    Connection& c = SharedConnection();
    const QString id = Patient.IDNum;
    const QString pno = Patient.HospNum;
    const bool outPatient = IsOutPatientNumber(id);
    // Every load starts clean: a record not found must not leave the texts of an earlier load, nor
    // a load that fails part way. Each box, the PHIC label and the caption are set once, emptied
    // here only when the load ends before it set them.
    bool boxesSet = false, labelSet = false, captionSet = false;
    const auto emptyWhatWasNotSet = qScopeGuard([&] {
        if (!boxesSet) ShowHeaderBoxes(nullptr);
        if (!labelSet) lblPhilhealth[1]->setText(QStringLiteral(" "));
        if (!captionSet) setWindowTitle(WorkspaceCaption(QString()));
    });
    InPatientLoaded = false;
    StayPrecautions.reset();

    // The lists' record of the stay is read again, so that the windows opened from here see a
    // billing date set since the lists chose the patient: from the header's own read when it is
    // the same admission.
    if (outPatient && Session.PatientSearch) Session.PatientSearch->PatientClass()->clsOutPatient()->Refresh();
    // The hand-off gave the numbers and the list's company; the rest is read here, once.
    HeaderAdmission stay;
    Patient = PatientContextData::Load(c, pno, id, Patient.Company, &stay);
    if (!outPatient && Session.PatientSearch) {
        clsAdmission* lists = Session.PatientSearch->Admission();
        if (Patient.Found && SameAdmissionNumber(lists->IDNumber, id)) lists->TakeStay(lists->IDNumber, stay);
        else lists->Refresh();
    }
    // the request status's lists are read while the header is set (a visit's after its PHIC read),
    // and what waits on the stay runs meanwhile
    const auto listsOnTheirWay = [&] {
        SendRequestListsAhead();
        if (whenStayRead) whenStayRead();
    };
    if (!outPatient) listsOnTheirWay();
    const PatientContext& p = Patient;
    MainWindowLinks::RenewMenuPatient(&kMenuLoan, menuPatient(p));
    ShowHeaderBoxes(p.Found ? &p : nullptr);
    boxesSet = true;
    if (p.Found) {
        InPatientLoaded = !outPatient;
        if (!outPatient) StayPrecautions = stay.Precautions;
        if (!outPatient)
            for (QWidget* w : std::initializer_list<QWidget*>{lstListLaboratory, lstListXray, lstListUltra, lstListOthers,
                                                              cmdLabMore, cmdXrayMore, cmdUltraMore, cmdSave, cmdDelete,
                                                              cmdNextPatient[1], cmdNextPatient[2], mshflexOrders})
                w->setEnabled(true);
    }

    // The membership and admission type stay with the patient value: the slips of the windows
    // opened on it print them.
    QString membership = p.Membership;
    if (!outPatient) {
        lblPhilhealth[1]->setText(QStringLiteral(" ") +
                                  (membership.trimmed().isEmpty() ? QStringLiteral("NON-PHIC") : membership.trimmed()));
    } else {
        const WorkspaceData::Philhealth ph = WorkspaceData::MasterPhilhealth(c, pno.trimmed());
        listsOnTheirWay();
        if (ph.found) membership = ph.value;
        lblPhilhealth[1]->setText(membership.trimmed() == QLatin1String("0") ? QStringLiteral(" NON-PHIC")
                                                                            : QStringLiteral(" WITH-PHIC"));
    }
    labelSet = true;

    // The remarks of this patient's orders start from the codes on its file.
    // An admission's package notes came with its header's read; a visit's, or those of a stay not
    // on file, are read after the lists. The caption is set before the lists are read: a notice of
    // theirs never stands under the caption of the patient before.
    const bool otherOfStay = !outPatient && Patient.Found;
    PatientOtherInfo other;
    if (otherOfStay) other = PatientPackageInfoOf(stay);
    setWindowTitle(otherOfStay ? other.caption : WorkspaceCaption(QString()));
    captionSet = otherOfStay;
    pctMeter->show();
    LoadRequestStatus();
    pctMeter->hide();
    if (!otherOfStay) {
        other = LoadPatientPackageInfo(c, id);
        setWindowTitle(other.caption);
        captionSet = true;
    }
    Patient.TransplantText = other.found ? TransplantText(other.transplantID) : QString();
    Patient.DialysisText = other.found ? DialysisText(other.dialysisID) : QString();
    // The day's rooms and bookings are no part of the patient: their page reads them when shown.
    ClearScheduleEntry();
    if (tabSSTab1->currentIndex() == 7) LoadSchedulePage();
    RefreshAccountFlags(stay);
}

bool frmFinal::LoadXrayResults()
{
    return Results->LoadXrayResults();
}

void frmFinal::tmrPrecautions_Timer()
{
    QString precautions;
    // a check that fails stops the blink (it may be the patient before's) until a tick reads them again
    RunTimedCheck(QStringLiteral("tmrPrecautions_Timer"), [&] { precautions = GetPrecautions(SharedConnection(), Patient.IDNum); });
    ShowPrecautions(precautions);
}

void frmFinal::ShowPrecautions(const QString& precautions)
{
    if (!precautions.trimmed().isEmpty()) {
        tmrBlinkPrecautions->start();
    } else {
        tmrBlinkPrecautions->stop();
        cmdPrecautions->setPalette(QPalette()); // the system's button face
    }
}

void frmFinal::tmrBlinkPrecautions_Timer()
{
    static const QRgb steps[12] = {0xC0FFFF, 0x80FFFF, 0xFFFF, 0xC0C0, 0x8080, 0x4040,
                                   0x4040,   0x8080,   0xC0C0, 0xFFFF, 0x80FFFF, 0xC0FFFF};
    const QRgb bgr = steps[BlinkStep];
    QPalette p = cmdPrecautions->palette();
    p.setColor(QPalette::Button, QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)));
    cmdPrecautions->setPalette(p);
    cmdPrecautions->setAutoFillBackground(true);
    BlinkStep = BlinkStep >= 11 ? 0 : BlinkStep + 1;
}

void frmFinal::cmdPrecautions_Click()
{
    if (!PatientReadOrRefused()) return;
    frmPrecautions dialog(Patient, this);
    dialog.ShowModal();
    tmrPrecautions_Timer(); // the blink follows what is stored, whoever changed it
}

void frmFinal::tabSSTab1_Click(int)
{
    const int tab = tabSSTab1->currentIndex();
    m_lastTab = tab;
    // a tab that needs a right opens only when it is held (or stays closed while it cannot be read)
    const auto held = [this](const char* right, const QString& refusal) {
        if (RightHeldOrRefused(QString::fromLatin1(right), refusal, QStringLiteral("Message"))) return true;
        tabSSTab1->setCurrentIndex(0);
        return false;
    };
    switch (tab) {
    case 2:
        if (!held("10", QStringLiteral("Sorry, you don't have access right to view results."))) return;
        // A failed load leaves the flag set: the next visit tries again.
        if (Pages.XrayResultsStale) Pages.XrayResultsStale = !LoadXrayResults();
        break;
    case 3:
        Get_VitalSigns();
        break;
    case 4:
        LoadNursesNotes();
        break;
    case 5:
        if (!held("11", QStringLiteral("Sorry, you don't have access right to Update Patient Profile."))) return;
        LoadPatientProfile();
        break;
    case 6:
        if (Pages.ConfinementsStale) {
            LoadConfinements();
            Pages.ConfinementsStale = false;
        }
        break;
    case 7:
        LoadSchedulePage(); // another workstation may have booked meanwhile
        break;
    default:
        break;
    }
}

void frmFinal::imgPendingRequest_Click(int index)
{
    try {
        ShowReport({.file = QStringLiteral("List_Of_All_PendingRequest_ByAll_Station.Rpt"),
                    .params = {index == 0 ? Session.CurrentStationID.toString() : QString()},
                    .view = ReportView::Viewer,
                    .caption = index == 0 ? QStringLiteral("List of All Pending Requests By Station")
                                          : QStringLiteral("List of All Pending Requests By All Station")});
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

bool frmFinal::HasUnsentOrder() const
{
    const int rows = mshflexOrders->Rows();
    return rows > 2 || (rows == 2 && !mshflexOrders->TextMatrix(1, 1).isEmpty());
}

void frmFinal::cmdExit_Click()
{
    if (HasUnsentOrder()) {
        if (frmMessage::instance()->Ask()) {
            tabSSTab1->setCurrentIndex(0);
            cmdSave_Click();
        }
    }
    if (MsgBox(QStringLiteral("Do you want to exit?"), vbYesNo | vbQuestion, QStringLiteral("Message")) != vbYes) return;
    unloadPickers(true);
    close();
    ReturnToPatientList();
}

void frmFinal::ReturnToPatientList()
{
    // The list may have been closed meanwhile: it is opened again rather than failing.
    if (StationParametersCreated() && StationParameters().EnableCathLabRegistration()) {
        frmCathPatients* list = frmCathPatients::instance();
        MainWindowLinks::ShowChild(list);
        list->MSHFlexList->setFocus();
        if (frmSearch::isLoaded()) frmSearch::existing()->close();
    } else {
        frmSearch* list = frmSearch::instance();
        for (QLabel* l : list->lblProcedures) l->setEnabled(false);
        MainWindowLinks::ShowChild(list);
        list->MSHFlexList->setFocus();
    }
}

void frmFinal::unloadPickers(bool withNeurology)
{
    // The section pickers of the ordering page close with the workspace; each exists only while
    // open, so the ones never opened are skipped. Only the exit button closes the neurology one.
    QStringList pickers{QStringLiteral("frmPTFile"), QStringLiteral("frmCTfile"), QStringLiteral("frmRTfile"),
                        QStringLiteral("frmAudio"),  QStringLiteral("frmHeart"),  QStringLiteral("frmNuclear")};
    if (withNeurology) pickers << QStringLiteral("frmNeuRoExams");
    for (QWidget* w : WindowRegistry::loaded())
        if (w != this && pickers.contains(w->objectName())) w->close();
}

void frmFinal::closeEvent(QCloseEvent* event)
{
    unloadPickers(false);
    tmrPrecautions->stop();
    Timer1->stop();
    event->accept();
}

bool frmFinal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) passKeysPastHeader(watched, static_cast<QFocusEvent*>(event)->reason());
    if (event->type() == QEvent::MouseButtonPress && isHeaderBox(watched)) m_headerClicked = static_cast<QLineEdit*>(watched);
    for (int i = 0; i < 7; ++i) {
        if (watched != lblReports[i]) continue;
        if (event->type() == QEvent::MouseButtonRelease) lblReports_Click(i);
        else if (event->type() == QEvent::MouseMove) lblReports_MouseMove(i);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() == QLatin1String("'")) return true; // the apostrophe is discarded everywhere
        if (ScheduleKey(watched, key) || VitalSignKey(watched, key)) return true;
        if (watched == txtPatient && SendKeyInUpperCase(txtPatient, key)) return true;
        const int code = key->key() - Qt::Key_F1 + 112;
        if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12) {
            // a key the handler leaves as it was (a refused F6 or F7) goes on to the control
            if (Form_KeyDown(code) == 0) return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
