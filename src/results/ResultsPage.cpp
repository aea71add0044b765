/*
 * Builds the patient's results page, eleven tabs of result lists with their detail boxes, and
 * fills the lists from the database. Choosing a tab runs tabSSTab2_Click, which calls that
 * section's load while its stale flag is raised. The loads here hand a grid layout and a query to
 * LoadSection, which resets the grid, fills it and turns an exception into -1. ClearForNewPatient
 * empties a visible page at once and marks a hidden one, to be emptied at its next show or load.
 * The constructor must build the tabs first, since the loads and EmptyAll use the widgets without
 * null checks.
 */
#include "results/ResultsPage.h"

#include "components/NurseActivity.h"
#include "hospital/procedures/station/ResultViewingProcedures.h"
#include "platform/db/Connection.h"
#include "platform/text/Twips.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "results/ResultGrids.h"
#include "results/WorkspacePageFlags.h"
#include "shared/EntryWindowParts.h"
#include "shared/patient/PatientContext.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

// The run's result component (start-up's, else one of the page's own) on the run's connection.
clsResults& ResultsPage::ResultComponent()
{
    // The fallback is created at the first call and then shared by later calls, whichever page
    // makes them.
    static clsResults local(QStringLiteral("Nurse_activity.clsResults"));
    // qobject_cast gives null when the session holds no service or one of another type, and the
    // local component then steps in.
    auto* shared = qobject_cast<clsResults*>(Session.ResultService);
    clsResults& r = shared ? *shared : local;
    // Attached at each call, so the component works on the connection SharedConnection() returns
    // now, not on one kept from an earlier call.
    r.attach(&SharedConnection());
    return r;
}

namespace {

QTextEdit* newInterpretationBox(QWidget* parent, const char* name)
{
    auto* t = new QTextEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setReadOnly(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return t;
}

// Makes a sunken label for one value, at least 1800 twips (1.25 inch) wide so that an empty box
// still shows. The text can be selected with the mouse for copying, though not edited.
QLabel* valueBox(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(TwipsToPixels(1800));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// A header block of caption labels, each beside its value box.
void addInfoBlock(QWidget* parent, QGridLayout* g, QLabel** arr, const char* arrayName,
                  const QList<QPair<int, QString>>& captions, const QList<int>& values)
{
    // Captions and values are paired by position, and the shorter list ends the loop. The numbers
    // are indexes into arr and also go into the object names, so arr must reach the highest one
    // used.
    for (int i = 0; i < captions.size() && i < values.size(); ++i) {
        const int ci = captions[i].first, vi = values[i];
        arr[ci] = new QLabel(captions[i].second, parent);
        arr[ci]->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(arrayName)).arg(ci));
        arr[vi] = valueBox(parent, QStringLiteral("%1%2").arg(QString::fromLatin1(arrayName)).arg(vi));
        // Fills three rows downwards, then moves two columns right. Pair i = 4 lands in row 4 % 3
        // = 1, with its caption in column (4 / 3) * 2 = 2 and its value in column 3.
        g->addWidget(arr[ci], i % 3, (i / 3) * 2);
        g->addWidget(arr[vi], i % 3, (i / 3) * 2 + 1);
    }
}

// Both ends are included, so 6 to 11 clears six labels. Null entries are skipped.
void clearLabels(QLabel* const* arr, int from, int to)
{
    for (int i = from; i <= to; ++i)
        if (arr[i]) arr[i]->clear();
}

} // namespace

// Gathers one imaging section's grid, interpretation box, View button and value labels, so shared
// code need not know the section. The six numbers are label indexes in a fixed order: transaction
// number, transaction date, result date, exam name, doctor, films. Doctor comes before films here,
// while the screen shows films first; hence 11, 10 for X-ray. They must agree with the index lists
// in buildImagingTab.
ResultsPage::ImagingControls ResultsPage::controlsOf(Imaging s) const
{
    switch (s) {
    case Imaging::Xray: return {mshflexXray, txtXrayInterp, cmdResultX[2], 6, 7, 8, 9, 11, 10, lblXrayInfo};
    case Imaging::Ultrasound: return {mshflexUltra, txtUltraInterp, cmdResultU[2], 17, 16, 15, 14, 12, 13, lblXrayInfo};
    case Imaging::CT: return {mshflexCT, txtCTInterp, cmdCtexit[2], 29, 28, 27, 26, 24, 25, lblXrayInfo};
    case Imaging::MRI: return {MSHFlexMRI, txtMRIInterp, cmdMRIResult[2], 6, 7, 8, 9, 11, 10, lblMRIInfo};
    case Imaging::WomenCentre: return {mshWCResults, txtWCInterpretation, cmdResultWC[1], 41, 40, 39, 38, 36, 37, lblXrayInfo};
    }
    return {};
}

// Tabs are added in the order that the table in tabSSTab2_Click relies on: the position of a tab
// is its row there. Moving or inserting a tab means changing that table and its range check too.
ResultsPage::ResultsPage(const PatientContext& patient, WorkspacePageFlags* pages, QWidget* parent)
    : QWidget(parent), m_patient(patient), m_pages(pages)
{
    setObjectName(QStringLiteral("ResultsPage"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    tabSSTab2 = new QTabWidget(this);
    tabSSTab2->setObjectName(QStringLiteral("tabSSTab2"));
    v->addWidget(tabSSTab2);
    tabSSTab2->addTab(buildImagingTab(Imaging::Xray), QStringLiteral("&X-ray"));
    tabSSTab2->addTab(buildImagingTab(Imaging::Ultrasound), QStringLiteral("&Ultrasound"));
    tabSSTab2->addTab(buildImagingTab(Imaging::CT), QStringLiteral("CT-Scan"));
    tabSSTab2->addTab(buildLabTab(), QStringLiteral("Lab&oratory"));
    tabSSTab2->addTab(buildHeartTab(), QStringLiteral("Heart Station"));
    tabSSTab2->addTab(buildPTTab(), QStringLiteral("Rehab. Medicine"));
    // The captions run in another order than on the pulmonary tab, but the values 5, 8, 6, 9, 7
    // keep the same meaning per index on both: 5 number, 6 transaction date, 7 result date, 8 exam
    // name, 9 doctor.
    tabSSTab2->addTab(buildSimpleTab(mshflexNuclear, "mshflexNuclear", lblNuclearInfo, "lblNuclearInfo",
                                     {{0, QStringLiteral("Trans. No.")}, {1, QStringLiteral("Exam. Name")}, {2, QStringLiteral("Trans. Date")},
                                      {3, QStringLiteral("Attending Dr.")}, {4, QStringLiteral("Result Date")}},
                                     {5, 8, 6, 9, 7}, txtNucInterp, "txtNucInterp", cmdNuclear, "cmdNuclear0"),
                      QStringLiteral("Nuclear"));
    tabSSTab2->addTab(buildSimpleTab(mshflexPulmo, "mshflexPulmo", lblPulmoInfo, "lblPulmoInfo",
                                     {{0, QStringLiteral("Trans. No.")}, {1, QStringLiteral("Trans. Date")}, {2, QStringLiteral("Result Date")},
                                      {3, QStringLiteral("Exam. Name")}, {4, QStringLiteral("Doctor")}},
                                     {5, 6, 7, 8, 9}, txtPulmoInterpretation, "txtPulmoInterpretation", cmdPulmo, "cmdPulmo0"),
                      QStringLiteral("Pulmonary"));
    tabSSTab2->addTab(buildNeuroTab(), QStringLiteral("Neurology"));
    tabSSTab2->addTab(buildImagingTab(Imaging::MRI), QStringLiteral("MRI"));
    tabSSTab2->addTab(buildImagingTab(Imaging::WomenCentre), QStringLiteral("Center for Women"));
    // Connected after the tabs are in place, because adding the first tab already changes the
    // current index and would call the slot while the page is still being built.
    connect(tabSSTab2, &QTabWidget::currentChanged, this, [this] { tabSSTab2_Click(); });

    // buildSimpleTab makes no connections of its own, so the nuclear and pulmonary tabs are wired
    // here, once it has set their grid and button pointers.
    connect(cmdNuclear[0], &QPushButton::clicked, this, [this] { cmdNuclear_Click(0); });
    connect(cmdPulmo[0], &QPushButton::clicked, this, [this] { cmdPulmo_Click(0); });
    onRowChosen(mshflexNuclear, [this] { mshflexNuclear_Click(); });
    onRowChosen(mshflexPulmo, [this] { mshflexPulmo_Click(); });
}

// Whole rows are selected, one at a time, because a row stands for one result and the details
// beside the grid describe a single one.
FlexGrid* ResultsPage::newGrid(QWidget* parent, const char* name)
{
    auto* g = new FlexGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setMinimumHeight(TwipsToPixels(2500));
    return g;
}

// Runs the same function for a mouse click and for the row choice keys, so both ways of choosing a
// row show the same details.
void ResultsPage::onRowChosen(FlexGrid* grid, std::function<void()> show)
{
    // The lambda takes its copy of show before the next statement moves the original away;
    // swapping the two would connect an empty function.
    connect(grid, &QTableWidget::cellClicked, this, [show] { show(); });
    RowChoiceKeys(grid, std::move(show)); // a result is read by keys too
}

QPushButton* ResultsPage::newButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Builds the tab of one imaging section. The first switch creates the section's own widgets and
// stores them in the members while keeping local pointers, so the layout and wiring below are
// written once for the five sections. Ultrasound, CT and the centre for women share the label
// array of X-ray, each with its own range: X-ray 0 to 11, ultrasound 12 to 23, CT 24 to 35, the
// centre 36 to 47. MRI has an array of its own.
QWidget* ResultsPage::buildImagingTab(Imaging s)
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    auto* info = new QGridLayout;
    FlexGrid* grid = nullptr;
    QTextEdit* interp = nullptr;
    QPushButton** group = nullptr;
    // Positions of the two buttons in the section's array. They become part of the object name and
    // are the number the click handler receives, and controlsOf picks the View button by the same
    // position.
    int refreshIndex = 0, viewIndex = 2;
    const char* groupName = "";
    const QString films = QStringLiteral("No. of Films");
    switch (s) {
    case Imaging::Xray:
        addInfoBlock(page, info, lblXrayInfo, "lblXrayInfo",
                     {{0, QStringLiteral("Trans. No.")}, {1, QStringLiteral("Trans.Date")}, {2, QStringLiteral("Result Date")},
                      {3, QStringLiteral("Exam. Name")}, {4, films}, {5, QStringLiteral("Radiologist")}},
                     {6, 7, 8, 9, 10, 11});
        grid = mshflexXray = newGrid(page, "mshflexXray");
        interp = txtXrayInterp = newInterpretationBox(page, "txtXrayInterp");
        group = cmdResultX, groupName = "cmdResultX";
        break;
    case Imaging::Ultrasound:
        addInfoBlock(page, info, lblXrayInfo, "lblXrayInfo",
                     {{23, QStringLiteral("Trans. No.")}, {22, QStringLiteral("Trans.Date")}, {21, QStringLiteral("Result Date")},
                      {20, QStringLiteral("Exam. Name")}, {19, films}, {18, QStringLiteral("Sonologist")}},
                     {17, 16, 15, 14, 13, 12});
        grid = mshflexUltra = newGrid(page, "mshflexUltra");
        interp = txtUltraInterp = newInterpretationBox(page, "txtUltraInterp");
        group = cmdResultU, groupName = "cmdResultU";
        break;
    case Imaging::CT:
        addInfoBlock(page, info, lblXrayInfo, "lblXrayInfo",
                     {{35, QStringLiteral("Trans. No.")}, {34, QStringLiteral("Trans.Date")}, {33, QStringLiteral("Result Date")},
                      {32, QStringLiteral("Exam. Name")}, {31, films}, {30, QStringLiteral("Radiologist")}},
                     {29, 28, 27, 26, 25, 24});
        grid = mshflexCT = newGrid(page, "mshflexCT");
        interp = txtCTInterp = newInterpretationBox(page, "txtCTInterp");
        group = cmdCtexit, groupName = "cmdCtexit";
        break;
    case Imaging::MRI:
        // Caption 5 is the films and caption 4 the radiologist, the reverse of X-ray. Listing 5
        // before 4 keeps value 10 for films and 11 for the radiologist, as in the X-ray block.
        addInfoBlock(page, info, lblMRIInfo, "lblMRIInfo",
                     {{0, QStringLiteral("Trans. No.")}, {1, QStringLiteral("Trans. Date")}, {2, QStringLiteral("Result Date")},
                      {3, QStringLiteral("Exam Name")}, {5, QStringLiteral(" No. of Films")}, {4, QStringLiteral("Radiologist")}},
                     {6, 7, 8, 9, 10, 11});
        grid = MSHFlexMRI = newGrid(page, "MSHFlexMRI");
        interp = txtMRIInterp = newInterpretationBox(page, "txtMRIInterp");
        group = cmdMRIResult, groupName = "cmdMRIResult";
        break;
    case Imaging::WomenCentre:
        addInfoBlock(page, info, lblXrayInfo, "lblXrayInfo",
                     {{47, QStringLiteral("Trans. No.")}, {46, QStringLiteral("Trans. Date")}, {45, QStringLiteral("Result Date")},
                      {44, QStringLiteral("Exam Name")}, {43, QStringLiteral(" No. of Films")}, {42, QStringLiteral("Radiologist")}},
                     {41, 40, 39, 38, 37, 36});
        grid = mshWCResults = newGrid(page, "mshWCResults");
        interp = txtWCInterpretation = newInterpretationBox(page, "txtWCInterpretation");
        group = cmdResultWC, groupName = "cmdResultWC";
        // The centre for women has Refresh at 3 and View at 1, so cmdResultWC_Click gets these
        // numbers and controlsOf returns cmdResultWC[1].
        refreshIndex = 3, viewIndex = 1;
        break;
    }
    v->addLayout(info);
    auto* body = new QHBoxLayout;
    body->addWidget(grid, 3);
    auto* frame = new QGroupBox(QStringLiteral("Interpretation"), page);
    auto* fl = new QVBoxLayout(frame);
    // The box was created as a child of the page; adding it to the frame's layout makes the frame
    // its parent.
    fl->addWidget(interp);
    body->addWidget(frame, 2);
    v->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    group[refreshIndex] = newButton(page, QStringLiteral("%1%2").arg(QString::fromLatin1(groupName)).arg(refreshIndex), QStringLiteral("Refresh"));
    group[viewIndex] = newButton(page, QStringLiteral("%1%2").arg(QString::fromLatin1(groupName)).arg(viewIndex), QStringLiteral("View"));
    // View starts disabled because no row is chosen yet; EmptyAll puts it back to this state.
    group[viewIndex]->setEnabled(false);
    buttons->addWidget(group[refreshIndex]);
    buttons->addWidget(group[viewIndex]);
    v->addLayout(buttons);

    std::function<void(int)> handler;
    switch (s) {
    case Imaging::Xray: handler = [this](int i) { cmdResultX_Click(i); }; break;
    case Imaging::Ultrasound: handler = [this](int i) { cmdResultU_Click(i); }; break;
    case Imaging::CT: handler = [this](int i) { cmdCtexit_Click(i); }; break;
    case Imaging::MRI: handler = [this](int i) { cmdMRIResult_Click(i); }; break;
    case Imaging::WomenCentre: handler = [this](int i) { cmdResultWC_Click(i); }; break;
    }
    // Each connection holds its own copy of the handler and index, since both locals are gone when
    // the button is clicked.
    for (int i : {refreshIndex, viewIndex}) connect(group[i], &QPushButton::clicked, this, [handler, i] { handler(i); });
    // The section is captured by value, and the choice is made at click time.
    onRowChosen(grid, [this, s] {
        switch (s) {
        case Imaging::Xray: return mshflexXray_Click();
        case Imaging::Ultrasound: return mshflexUltra_Click();
        case Imaging::CT: return mshflexCT_Click();
        case Imaging::MRI: return MSHFlexMRI_Click();
        case Imaging::WomenCentre: return mshWCResults_Click();
        }
    });
    return page;
}

// Builds a tab with a grid, a label block, an interpretation box and a Refresh button but no View.
// The grid and box come back through reference parameters and the button through refresh[0], so
// the caller can connect them only after this returns.
QWidget* ResultsPage::buildSimpleTab(FlexGrid*& grid, const char* name, QLabel** info, const char* infoName,
                                     const QList<QPair<int, QString>>& captions, const QList<int>& values, QTextEdit*& interp,
                                     const char* interpName, QPushButton** refresh, const char* refreshName)
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    auto* g = new QGridLayout;
    addInfoBlock(page, g, info, infoName, captions, values);
    v->addLayout(g);
    auto* body = new QHBoxLayout;
    grid = newGrid(page, name);
    body->addWidget(grid, 3);
    auto* frame = new QGroupBox(QStringLiteral("Interpretation"), page);
    auto* fl = new QVBoxLayout(frame);
    interp = newInterpretationBox(frame, interpName);
    fl->addWidget(interp);
    body->addWidget(frame, 2);
    v->addLayout(body, 1);
    refresh[0] = newButton(page, QString::fromLatin1(refreshName), QStringLiteral("Refresh"));
    v->addWidget(refresh[0], 0, Qt::AlignRight);
    return page;
}

// Builds the heart tab, which has no interpretation box: a row shows its labels, and View or a
// double click goes further. Its buttons sit at 1 (Refresh) and 2 (View), the numbers
// cmdExitResultE_Click receives.
QWidget* ResultsPage::buildHeartTab()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    auto* g = new QGridLayout;
    addInfoBlock(page, g, lblHEart, "lblHEart",
                 {{0, QStringLiteral("Request No.")}, {1, QStringLiteral("Exam. Date")}, {2, QStringLiteral("Result Date")},
                  {3, QStringLiteral("Exam. Name")}, {4, QStringLiteral("Attending Doctor")}, {5, QStringLiteral("Cardiologist")}},
                 {6, 7, 8, 9, 10, 11});
    v->addLayout(g);
    mshflexHeart = newGrid(page, "mshflexHeart");
    v->addWidget(mshflexHeart, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdExitResultE[1] = newButton(page, QStringLiteral("cmdExitResultE1"), QStringLiteral("Refresh"));
    cmdExitResultE[2] = newButton(page, QStringLiteral("cmdExitResultE2"), QStringLiteral("View"));
    cmdExitResultE[2]->setEnabled(false);
    buttons->addWidget(cmdExitResultE[1]);
    buttons->addWidget(cmdExitResultE[2]);
    v->addLayout(buttons);
    for (int i : {1, 2}) connect(cmdExitResultE[i], &QPushButton::clicked, this, [this, i] { cmdExitResultE_Click(i); });
    onRowChosen(mshflexHeart, [this] { mshflexHeart_Click(); });
    // A double click begins with a single one, so mshflexHeart_Click has already run for the row
    // when this handler is called.
    connect(mshflexHeart, &QTableWidget::cellDoubleClicked, this, [this] { mshflexHeart_DblClick(); });
    return page;
}

// Builds the rehabilitation tab: a grid above three text boxes, with no buttons and no label
// block. Box i sits in frame i, so the caption order fixes which text belongs in which txtPT
// entry.
QWidget* ResultsPage::buildPTTab()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    mshflexPT = newGrid(page, "mshflexPT");
    v->addWidget(mshflexPT, 1);
    auto* boxes = new QHBoxLayout;
    const char* captions[] = {"Result", "Initial Evaluation", "Endorsement"};
    for (int i = 0; i < 3; ++i) {
        fraPT[i] = new QGroupBox(QString::fromLatin1(captions[i]), page);
        fraPT[i]->setObjectName(QStringLiteral("fraPT%1").arg(i));
        auto* fl = new QVBoxLayout(fraPT[i]);
        // The name given here is the same for the three boxes; the next line replaces it with a
        // numbered one, txtPT0 to txtPT2.
        txtPT[i] = newInterpretationBox(fraPT[i], "txtPT");
        txtPT[i]->setObjectName(QStringLiteral("txtPT%1").arg(i));
        fl->addWidget(txtPT[i]);
        boxes->addWidget(fraPT[i]);
    }
    v->addLayout(boxes, 1);
    onRowChosen(mshflexPT, [this] { mshflexPT_Click(); });
    return page;
}

// Builds the neurology tab, a grid with Refresh at 0 and View at 1. It has neither labels nor an
// interpretation box, so its load has only the grid and the View button to look after.
QWidget* ResultsPage::buildNeuroTab()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    mshflexNeuro = newGrid(page, "mshflexNeuro");
    v->addWidget(mshflexNeuro, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdNeuro[0] = newButton(page, QStringLiteral("cmdNeuro0"), QStringLiteral("Refresh"));
    cmdNeuro[1] = newButton(page, QStringLiteral("cmdNeuro1"), QStringLiteral("View"));
    cmdNeuro[1]->setEnabled(false);
    buttons->addWidget(cmdNeuro[0]);
    buttons->addWidget(cmdNeuro[1]);
    v->addLayout(buttons);
    for (int i : {0, 1}) connect(cmdNeuro[i], &QPushButton::clicked, this, [this, i] { cmdNeuro_Click(i); });
    onRowChosen(mshflexNeuro, [this] { mshflexNeuro_Click(); });
    return page;
}

// ---- loading -------------------------------------------------------------------------------

int ResultsPage::LoadSection(FlexGrid* grid, const ResultGridLayout& layout, const std::function<Recordset()>& fetch, bool warning)
{
    // A pending emptying must happen before the rows arrive. Left for later, the next showEvent
    // would wipe the list just loaded.
    EmptyIfPending();
    try {
        // Reset before the query, so the previous rows are gone even while the new ones are being
        // fetched.
        ResultGrids::Reset(*grid, layout);
        // The query runs inside the try, so a database error in the caller's lambda ends in the
        // handler below rather than in the click that started the load.
        const Recordset rs = fetch();
        return ResultGrids::Fill(*grid, layout, rs);
    } catch (const std::exception& e) {
        // The grid keeps its layout and stays drawable; no row stays, and its widest column says the
        // list was not read, where it read as no results.
        ResultGrids::Reset(*grid, layout);
        // Finds the widest column from 1 on; column 0 is not considered. The comparison is strict,
        // so the leftmost of equal widths wins: widths 900, 2400, 2400 for columns 1 to 3 give
        // column 2.
        int widest = 1;
        for (int c = 2; c < grid->Cols(); ++c)
            if (grid->ColWidth(c) > grid->ColWidth(widest)) widest = c;
        grid->setTextMatrix(1, widest, ListNotReadWords());
        // Only the MRI and centre-for-women loads here pass warning as true and get the critical
        // message box; the others report through ShowErrorNotice.
        if (warning) MsgBox(ErrorDescription(e) + QStringLiteral(" Please notify IT department."), vbCritical, QStringLiteral("Warning"));
        else ShowErrorNotice(e);
        // -1 keeps a failed read apart from 0, an empty list. Callers use the difference for the
        // grid's enabled state and for their return value.
        return -1;
    }
}

// Returns true when the list was read, even if it is empty, and false when the read failed. The
// other loads follow the same rule, which tabSSTab2_Click needs.
bool ResultsPage::LoadXrayResults()
{
    // The value boxes of X-ray, ultrasound and CT in their shared array. The gaps between the
    // ranges, such as 18 to 23, are captions and must keep their text.
    clearLabels(lblXrayInfo, 6, 11);
    clearLabels(lblXrayInfo, 12, 17);
    clearLabels(lblXrayInfo, 24, 29);
    txtXrayInterp->clear();
    return LoadSection(mshflexXray, ResultGrids::LayoutA(QStringLiteral("TRANS. NO"), false), [this] {
        return ResultComponent().GetResults(SharedConnection().connectionString(), m_patient.IDNum, QStringLiteral("1"));
    }, false) >= 0;
}

bool ResultsPage::LoadUltrasoundResults()
{
    txtUltraInterp->clear();
    // The list query takes 2 for ultrasound and 3 for CT, while the declaration of
    // ResultsData::RadiologyResult numbers CT 2 and ultrasound 3. A section number must not be
    // carried over from one call to the other.
    return LoadSection(mshflexUltra, ResultGrids::LayoutA(QStringLiteral("TRANS. NO"), true), [this] {
        return ResultComponent().GetResults(SharedConnection().connectionString(), m_patient.IDNum, QStringLiteral("2"));
    }, false) >= 0;
}

bool ResultsPage::LoadCTResults()
{
    txtCTInterp->clear();
    return LoadSection(mshflexCT, ResultGrids::LayoutA(QStringLiteral("TRANS. NO"), true), [this] {
        return ResultComponent().GetResults(SharedConnection().connectionString(), m_patient.IDNum, QStringLiteral("3"));
    }, false) >= 0;
}

bool ResultsPage::Get_HeartResults()
{
    clearLabels(lblHEart, 6, 11);
    const int n = LoadSection(mshflexHeart, ResultGrids::LayoutB(), [this] {
        return StationDb::Nurse_GetHrt(SharedConnection(), m_patient.IDNum);
    }, false);
    // An empty list disables the grid so its blank row cannot be chosen. After a failed read (-1)
    // the grid keeps the state it had. The rehabilitation, nuclear and pulmonary loads do the
    // same.
    if (n >= 0) mshflexHeart->setEnabled(n > 0);
    return n >= 0;
}

bool ResultsPage::Get_PTResults()
{
    for (QTextEdit* t : txtPT) t->clear();
    const int n = LoadSection(mshflexPT, ResultGrids::LayoutC(), [this] {
        return StationDb::Nurse_GetPT(SharedConnection(), m_patient.IDNum);
    }, false);
    if (n >= 0) mshflexPT->setEnabled(n > 0);
    return n >= 0;
}

bool ResultsPage::Get_NuclearResults()
{
    clearLabels(lblNuclearInfo, 5, 9);
    txtNucInterp->clear();
    const int n = LoadSection(mshflexNuclear, ResultGrids::LayoutA(QStringLiteral("TRANS. NO."), true), [this] {
        return StationDb::Nurse_GetNuclear(SharedConnection(), m_patient.IDNum);
    }, false);
    if (n >= 0) mshflexNuclear->setEnabled(n > 0);
    return n >= 0;
}

bool ResultsPage::LoadPulmonaryResults()
{
    clearLabels(lblPulmoInfo, 5, 9);
    txtPulmoInterpretation->clear();
    const int n = LoadSection(mshflexPulmo, ResultGrids::LayoutA(QStringLiteral("TRANS. NO."), true), [this] {
        return StationDb::Nurse_GetPulmo(SharedConnection(), m_patient.IDNum);
    }, false);
    if (n >= 0) mshflexPulmo->setEnabled(n > 0);
    return n >= 0;
}

bool ResultsPage::LoadNeurologyResults()
{
    const int n = LoadSection(mshflexNeuro, ResultGrids::LayoutD(), [this] {
        return StationDb::Nurse_GetNeuro(SharedConnection(), m_patient.IDNum);
    }, false);
    // With no results View is disabled along with the grid. When rows arrive only the grid is
    // enabled, as no row is chosen yet; a failed read changes neither.
    if (n == 0) {
        mshflexNeuro->setEnabled(false);
        cmdNeuro[1]->setEnabled(false);
    } else if (n > 0) {
        mshflexNeuro->setEnabled(true);
    }
    return n >= 0;
}

bool ResultsPage::LoadMRIResults()
{
    clearLabels(lblMRIInfo, 6, 11);
    txtMRIInterp->clear();
    const int n = LoadSection(MSHFlexMRI, ResultGrids::LayoutA(QStringLiteral("TRANS. NO"), false), [this] {
        return StationDb::Nurse_GetMRI(SharedConnection(), m_patient.IDNum.trimmed());
    }, true);
    // Unlike the heart load, a failed read also disables the grid here, since -1 > 0 is false. The
    // centre for women behaves alike.
    MSHFlexMRI->setEnabled(n > 0);
    return n >= 0;
}

bool ResultsPage::LoadWomenCentreResults()
{
    clearLabels(lblXrayInfo, 36, 41);
    txtWCInterpretation->clear();
    const int n = LoadSection(mshWCResults, ResultGrids::LayoutA(QStringLiteral("TRANS. NO"), false), [this] {
        return StationDb::Nurse_GetWC(SharedConnection(), m_patient.IDNum.trimmed());
    }, true);
    mshWCResults->setEnabled(n > 0);
    return n >= 0;
}

// Loads a section when its tab is opened and its data is out of date. The table pairs the flag and
// load function of each tab by member pointer, with the tab position as the row number; row 0 is a
// placeholder that keeps the numbers aligned.
void ResultsPage::tabSSTab2_Click()
{
    struct Page { bool WorkspacePageFlags::*flag; bool (ResultsPage::*load)(); };
    static const Page pages[] = {{nullptr, nullptr},
                                 {&WorkspacePageFlags::UltrasoundResultsStale, &ResultsPage::LoadUltrasoundResults},
                                 {&WorkspacePageFlags::CTResultsStale, &ResultsPage::LoadCTResults},
                                 {&WorkspacePageFlags::LabResultsStale, &ResultsPage::LoadLabResults},
                                 {&WorkspacePageFlags::HeartResultsStale, &ResultsPage::Get_HeartResults},
                                 {&WorkspacePageFlags::PTResultsStale, &ResultsPage::Get_PTResults},
                                 {&WorkspacePageFlags::NuclearResultsStale, &ResultsPage::Get_NuclearResults},
                                 {&WorkspacePageFlags::PulmoResultsStale, &ResultsPage::LoadPulmonaryResults},
                                 {&WorkspacePageFlags::NeuroResultsStale, &ResultsPage::LoadNeurologyResults},
                                 {&WorkspacePageFlags::MRIResultsStale, &ResultsPage::LoadMRIResults}};
    const int tab = tabSSTab2->currentIndex();
    // Also keeps -1 (no current tab) and the null row 0 away from the calls below. X-ray (0) and
    // the centre for women (10) are therefore not loaded by a tab change.
    if (tab < 1 || tab > 9) return;
    // Without shared flags nothing tells whether the list is current, so each visit loads it.
    if (!m_pages) {
        (this->*(pages[tab].load))();
        return;
    }
    // A reference, so the assignment below changes the shared flag itself. A list read with no
    // rows returns true and lowers the flag; an exception in the read returns false and leaves it
    // raised.
    bool& stale = m_pages->*(pages[tab].flag);
    if (!stale) return;
    // A failed load leaves the section marked, so its next visit tries again.
    stale = !(this->*(pages[tab].load))();
}

// Empties the page for a change of patient, at once if it is visible and otherwise when it is next
// shown or loaded. It raises no stale flag, so whoever changes the patient must see to the reload
// separately.
void ResultsPage::ClearForNewPatient()
{
    m_emptyPending = true;
    if (isVisible()) EmptyIfPending();
}

// The emptying comes before the page is painted, so the previous patient's results do not appear
// even briefly.
void ResultsPage::showEvent(QShowEvent* event)
{
    EmptyIfPending();
    QWidget::showEvent(event);
}

void ResultsPage::EmptyIfPending()
{
    if (!m_emptyPending) return;
    // Lowered before the work, so a call that comes back here during the emptying finds nothing
    // pending.
    m_emptyPending = false;
    EmptyAll();
}

// Brings the lists, values, texts and View buttons back to their state without a patient's
// results. Captions, Refresh buttons and the enabled state of the grids are left alone. A new
// section that shows patient data must be added here, or its old content would stay.
void ResultsPage::EmptyAll()
{
    // The imaging, heart, rehabilitation, nuclear, pulmonary and neurology layouts repeat those
    // their loads pass to LoadSection. Change both together, or the columns would differ between
    // an emptied and a loaded grid.
    const std::pair<FlexGrid*, ResultGridLayout> grids[] = {
        {mshflexXray, ResultGrids::LayoutA(QStringLiteral("TRANS. NO"), false)},
        {mshflexUltra, ResultGrids::LayoutA(QStringLiteral("TRANS. NO"), true)},
        {mshflexCT, ResultGrids::LayoutA(QStringLiteral("TRANS. NO"), true)},
        {mshflexLab, ResultGrids::LabList()},
        {mshflexHeart, ResultGrids::LayoutB()},
        {mshflexPT, ResultGrids::LayoutC()},
        {mshflexNuclear, ResultGrids::LayoutA(QStringLiteral("TRANS. NO."), true)},
        {mshflexPulmo, ResultGrids::LayoutA(QStringLiteral("TRANS. NO."), true)},
        {mshflexNeuro, ResultGrids::LayoutD()},
        {MSHFlexMRI, ResultGrids::LayoutA(QStringLiteral("TRANS. NO"), false)},
        {mshWCResults, ResultGrids::LayoutA(QStringLiteral("TRANS. NO"), false)}};
    for (const auto& [grid, layout] : grids) ResultGrids::Reset(*grid, layout);
    // clearContents removes the cells but keeps the headers; the row count is then cut back to
    // one.
    mshflexLabTabular->clearContents();
    mshflexLabTabular->setRows(1);
    // The value boxes (the captions stay).
    for (int from : {6, 12, 24, 36}) clearLabels(lblXrayInfo, from, from + 5);
    clearLabels(lblMRIInfo, 6, 11);
    clearLabels(lblHEart, 6, 11);
    clearLabels(lblNuclearInfo, 5, 9);
    clearLabels(lblPulmoInfo, 5, 9);
    for (QTextEdit* t : {txtXrayInterp, txtUltraInterp, txtCTInterp, txtNucInterp, txtPulmoInterpretation, txtMRIInterp,
                         txtWCInterpretation, txtPT[0], txtPT[1], txtPT[2]})
        t->clear();
    // These buttons act on a chosen result, and after the reset there is none.
    for (QPushButton* b : {cmdResultX[2], cmdResultU[2], cmdCtexit[2], cmdMRIResult[2], cmdResultWC[1], cmdExitResultE[2], cmdNeuro[1],
                           cmdLabView[0], cmdLabView[1], cmdTabular})
        b->setEnabled(false);
    // Cleared with the rows, so a reference chosen for the previous patient does not outlive its
    // list.
    SelectedLabReference.clear();
}

// Refresh reloads whatever the stale flag says and does not change it. After a failed tab visit
// and a successful Refresh the flag is still raised, so the next visit loads once more.
void ResultsPage::cmdNuclear_Click(int index)
{
    if (index == 0) Get_NuclearResults();
}

void ResultsPage::cmdPulmo_Click(int index)
{
    if (index == 0) LoadPulmonaryResults();
}
