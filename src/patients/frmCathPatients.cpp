#include "patients/frmCathPatients.h"

#include "components/login/clsCurrentuser.h"
#include "hospital/Schema.h"
#include "patients/CaseActionsData.h"
#include "patients/CaseChecks.h"
#include "shared/MainWindowLinks.h"
#include "platform/ui/ListGrid.h"
#include "patients/PatientListCommon.h"
#include "patients/PatientListData.h"
#include "patients/PatientSelection.h"
#include "patients/WorkspaceHandOff.h"
#include "patients/frmSearch.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Key.h"
#include "platform/ui/MessageBox.h"
#include "shared/WindowOpener.h"
#include "shared/patient/PatientContext.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobalsRoutines.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

using namespace PatientListCommon;

namespace {
constexpr int kAdmissionColumnWidth = 1200;
constexpr qint64 kShapeNormal = 0xBC7200;
constexpr qint64 kShapeLit = 0xFF0000;
// What a turn of the event loop may spend on reads that show nothing yet before the window
// paints (the first read: at least three reads).
constexpr qint64 kFirstReadMs = 8;
// What a page's read may take, so that the turn that reads, shows and paints it stays within a
// frame (16.7 ms at 60 Hz): the rows of a page follow from what the reads before took a row.
constexpr qint64 kPageReadNs = 6'000'000;
constexpr int kLeastPageRows = 20;
// As many rows (or case numbers) as a page's read may take at what one took before (all where none
// was read yet).
int forTurn(qint64 ns, int most)
{
    if (ns <= 0) return most;
    return int(qBound(qint64(qMin(kLeastPageRows, most)), kPageReadNs / ns, qint64(most)));
}
// After the click's wait for the first page (firstAnswerMs) the window paints; a later turn that
// finds the page sent ahead not yet answered looks again after this, the event loop waiting
// meanwhile (painting, taking keys) rather than the turn, or turning empty.
constexpr int kAnswerLookMs = 1;
// A frame at 60 Hz: the first rows of a Refresh wait no longer for their painting before the next
// page is read.
constexpr int kFrameMs = 17;

void notify(const QString& text, const QString& title = QStringLiteral("Notification"))
{
    MsgBox(text, vbOKOnly | vbInformation, title);
}

bool confirmed(const QString& question)
{
    return MsgBox(question, vbYesNo | vbQuestion, QStringLiteral("Confirmation")) == vbYes;
}
}

int frmCathPatients::firstRows = 200;
int frmCathPatients::pageRows = 200;
int frmCathPatients::firstAnswerMs = 4;
int frmCathPatients::searchAnswerMs = 250;

frmCathPatients::frmCathPatients()
    : PatientListWindow({kAdmissionColumnWidth, 0xEEDCBF, 0xEE, /*stretchBillingColumn*/ true, /*trapPackageErrors*/ true})
{
    setWindowTitle(QStringLiteral("Cathlab Patients"));
    // Drawn as links; each is also a key of the window (Alt+letter, its letter underlined and the
    // key told in its tool tip) and a stop of the Tab chain after the search buttons, where Enter
    // or Space runs it. No letter is one of the menu bar's: the list, nearly always in front,
    // would take it from the bar (Alt+E for Edit Registration kept "R&eports" out of reach).
    struct Action {
        QLabel** label;
        QFrame** shape;
        const char* caption;
        Qt::Key key;
        void (frmCathPatients::*run)();
    };
    const Action actions[] = {
        {&lblRegister, &Shape6, "Cathlab Registration", Qt::Key_C, &frmCathPatients::lblRegister_Click},
        {&lblEdit, &Shape4, "Edit Registration", Qt::Key_I, &frmCathPatients::lblEdit_Click},
        {&lblRevoke, &Shape3, "Revoke Registration", Qt::Key_V, &frmCathPatients::lblRevoke_Click},
        {&lblAdmit, &Shape5, "For Admission", Qt::Key_A, &frmCathPatients::lblAdmit_Click},
        {&lblDischarge, &Shape7, "Discharge (Cathlab)", Qt::Key_D, &frmCathPatients::lblDischarge_Click},
    };
    actionArea()->addSpacing(12);
    QWidget* previous = Command2;
    for (const Action& a : actions) {
        QFrame* shape = new QFrame(Picture1);
        shape->setAutoFillBackground(true);
        shape->setMouseTracking(true);
        auto* layout = new QVBoxLayout(shape);
        layout->setContentsMargins(8, 4, 8, 4);
        const QString caption = QString::fromLatin1(a.caption);
        const qsizetype letter = caption.indexOf(QChar(a.key), 0, Qt::CaseInsensitive);
        QLabel* label = new QLabel(caption.left(letter).toHtmlEscaped() + QStringLiteral("<u>") + caption.at(letter) +
                                       QStringLiteral("</u>") + caption.mid(letter + 1).toHtmlEscaped(),
                                   shape);
        label->setTextFormat(Qt::RichText);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(pal);
        label->setCursor(Qt::PointingHandCursor);
        label->setMouseTracking(true);
        label->installEventFilter(this);
        const QKeySequence key(Qt::ALT | a.key);
        label->setFocusPolicy(Qt::TabFocus);
        label->setToolTip(caption + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QStringLiteral(")"));
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        const int index = int(m_actions.size());
        connect(shortcut, &QShortcut::activated, this, [this, index] { runAction(index); });
        setTabOrder(previous, label);
        previous = label;
        layout->addWidget(label);
        actionArea()->addWidget(shape);
        *a.label = label;
        *a.shape = shape;
        m_actions.append({label, shape, a.run});
    }
    setTabOrder(previous, MSHFlexList);
    MSHFlexList->viewport()->installEventFilter(this);
    // a row the user moves to is the row: the case wanted again is no longer looked for
    connect(MSHFlexList, &ListGrid::RowColChange, this, [this] { m_wanted = {}; });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now) m_keysTakenSinceLoad = true;
    });
    for (QLineEdit* box : txtSearch) connect(box, &QLineEdit::textEdited, this, [this] { leaveKeysWhereTheyAre(); });
    Picture1->installEventFilter(this);
    ResetShapes();
    finishBuilding();
    Form_Load();
}

void frmCathPatients::Form_Load()
{
    Selection.SelectedListRow = 0;
    ShowCashBasisText(lblLegend[1], QString());
    SetupPatientGrid();
    Command1_Click();
}

void frmCathPatients::Command2_Click()
{
    // PostgreSQL answers the rules' question with the first page (one wait at the server, not two),
    // and the answer is taken on the turn it is in, before the page
    m_askRules = SharedConnection().engine() == Engine::PostgreSQL;
    if (!m_askRules) CheckDatabaseRulesAgain(SharedConnection());
    Command1_Click();
    m_askRules = false;
}

void frmCathPatients::SetupPatientGrid()
{
    // Not drawn while it is rebuilt (hiding it would move the focus into a search box, which
    // empties the other boxes); a load that fills it turns drawing on again once it is filled.
    const bool drawn = MSHFlexList->Redraw();
    MSHFlexList->setRedraw(false);
    SetupListGrid(MSHFlexList, kAdmissionColumnWidth);
    MSHFlexList->setEnabled(false);
    if (drawn) MSHFlexList->setRedraw(true);
    Form_Resize();
}

void frmCathPatients::LoadCathLabPatientList()
{
    stopLoading();
    if (std::exchange(m_askRules, false)) {
        HospitalSchema::askGuardsAhead(SharedConnection());
        m_rulesAhead = true;
    }
    m_clickNotRead = false; // a click on the list read before does not stand for the rows read now
    m_readerUnopened = false;
    m_wanted = {};
    showNoRow();
    m_search = {txtSearch[0]->text(), txtSearch[1]->text(), txtSearch[2]->text()};
    m_keysAtLoad = QApplication::focusWidget();
    m_keysTakenSinceLoad = false;
    // a list not yet shown (opened, or at sign-in) takes no keys with its rows, late or not, as in
    // the click: its showing puts them in its first box
    if (!MSHFlexList->isVisible()) leaveKeysWhereTheyAre();
    m_at = {};
    // PostgreSQL reads the first page while the grid is made ready
    const int first = screenRows();
    sendNextAhead(first);
    MSHFlexList->setEnabled(true);
    // Set up and filled with drawing off, and drawn once: drawn between, the emptied grid's
    // layout showed a scroll bar that the filled grid's took away, and the list was painted twice.
    MSHFlexList->setRedraw(false);
    SetupPatientGrid();
    m_readAfterPaint = MSHFlexList->isVisible();
    if (!answersIn(CaseListPages::readsWhole(SharedConnection().engine(), m_search) ? searchAnswerMs : firstAnswerMs)) {
        // the window paints meanwhile, and takes the page when the server has answered
        MSHFlexList->setRedraw(true);
        m_loading = true;
        m_readAfterPaint = false;
        readOnNextTurn();
        return;
    }
    try {
        // The first page at once (a small list whole). Each part of the list takes a read of its
        // own, and a step over the unnamed cases may bring no row, so a few are read now; once
        // rows are shown, no more than a page's time. A page its size cut (its part holds more
        // rows) is followed by another only when it took under half that time: two such reads
        // kept the first rows from the screen for two pages' time.
        QElapsedTimer spent;
        spent.start();
        bool cut = false;
        for (int reads = 0; !m_at.done && MSHFlexList->Rows() - 1 < first; ++reads) {
            const qint64 budget = cut ? kPageReadNs / 2 : kPageReadNs;
            const bool more = ListIsFilled(MSHFlexList) ? spent.nsecsElapsed() < budget : reads < 3 || spent.elapsed() < kFirstReadMs;
            if (reads > 0 && !more) break;
            const int part = m_at.part;
            readPage(first);
            cut = !m_at.done && m_at.part == part && m_at.stepped == 0;
        }
    } catch (const std::exception& e) {
        MSHFlexList->setRedraw(true);
        stopLoading();
        ShowListNotRead(MSHFlexList, lblRecNum);
        ShowErrorNotice(e);
        return;
    }
    continueOrFinish();
    MSHFlexList->setRedraw(true);
}

void frmCathPatients::ReadCost::learn(bool ahead, qint64 ns, int n)
{
    // the last reads of the kind weighed alike
    qint64& cost = ahead ? aheadNs : onSpotNs;
    cost = cost > 0 ? (cost + ns / n) / 2 : ns / n;
}

qint64 frmCathPatients::ReadCost::of(bool ahead) const
{
    const qint64 own = ahead ? aheadNs : onSpotNs;
    return own > 0 ? own : (ahead ? onSpotNs : aheadNs);
}

int frmCathPatients::rowsForTurn(int most, bool ahead) const { return forTurn(m_rowCost.of(ahead), most); }

bool frmCathPatients::answersIn(int waitMs)
{
    if (m_rulesAhead) {
        QElapsedTimer waited;
        waited.start();
        if (!SharedConnection().answerAheadIn(waitMs)) return false;
        takeRulesAnswer();
        waitMs = int(qMax(qint64(0), waitMs - waited.elapsed()));
    }
    if (m_reader && m_reader->sent()) return m_reader->answered(waitMs);
    return SharedConnection().answerAheadIn(waitMs);
}

void frmCathPatients::takeRulesAnswer()
{
    if (!std::exchange(m_rulesAhead, false)) return;
    QWidget* keys = QApplication::focusWidget();
    CheckDatabaseRulesAgain(SharedConnection());
    // a notice of what the rules' look did had the keys; until its window gives them back they are
    // still where the load began
    if (keys && keys == m_keysAtLoad.data() && QApplication::focusWidget() != keys) m_noticeHadKeys = true;
}

int frmCathPatients::screenRows() const
{
    // a hospital's page of 200 took the first rows as long again to the screen as the demo's whole list
    const int shown = MSHFlexList->viewport()->height() / qMax(1, MSHFlexList->verticalHeader()->defaultSectionSize()) + 1;
    return qMin(firstRows, qMax(kLeastPageRows, shown));
}

int frmCathPatients::stepForTurn(int most, bool ahead) const
{
    // a step passes every case number of its span, found by their own index, to find the few unnamed
    return forTurn(m_stepCost.of(ahead), most * CaseListPages::kUnnamedStepPages);
}

void frmCathPatients::readPage(int most)
{
    const bool ahead = std::exchange(m_nextAhead, false);
    const int rows = std::exchange(m_nextRows, 0);
    QElapsedTimer spent;
    spent.start();
    std::optional<Recordset> read;
    if (m_reader && m_reader->sent()) {
        read = m_reader->take(m_at);
        // the reader's connection could not be opened: this reading's pages are read here
        m_readerUnopened = !read;
    }
    const Recordset page = read ? *std::move(read)
                                : CaseListPages::next(SharedConnection(), m_search, m_at, rows > 0 ? rows : rowsForTurn(most, false),
                                                      stepForTurn(most, ahead));
    if (m_at.stepped > 0) m_stepCost.learn(ahead, spent.nsecsElapsed(), m_at.stepped);
    else if (page.recordCount() > 0) m_rowCost.learn(ahead, spent.nsecsElapsed(), page.recordCount());
    showPage(page);
}

void frmCathPatients::sendNextAhead(int most)
{
    // sized as a read sent ahead; where none is sent (SQLite, a search's few rows) as one on the spot
    m_nextAhead = CaseListPages::sendAhead(SharedConnection(), m_search, m_at, rowsForTurn(most, true), stepForTurn(most, true));
    m_nextRows = rowsForTurn(most, m_nextAhead);
}

void frmCathPatients::sendNextPage()
{
    Connection& c = SharedConnection();
    if (!CaseListPages::ReadAhead::serves(c) || m_readerUnopened) return sendNextAhead(pageRows);
    if (!m_reader || !m_reader->readsFor(c)) m_reader = std::make_unique<CaseListPages::ReadAhead>(c);
    m_nextRows = rowsForTurn(pageRows, true);
    m_nextAhead = true;
    // a Refresh's first rows are painted first: a read beside the painting slowed it
    m_readerWaits = m_readAfterPaint;
    if (!m_readerWaits) handToReader();
}

void frmCathPatients::handToReader() { m_reader->send(SharedConnection(), m_search, m_at, m_nextRows, stepForTurn(pageRows, true)); }

void frmCathPatients::readOnNextTurn(int afterMs)
{
    const int generation = m_loadGeneration;
    if (m_readAfterPaint) {
        // the viewport's painting sends it (eventFilter); a window not drawn (covered, minimised) reads
        // on after a frame
        QTimer::singleShot(kFrameMs, this, [this, generation] {
            if (generation == m_loadGeneration && std::exchange(m_readAfterPaint, false)) readOnNextTurn();
        });
        return;
    }
    QTimer::singleShot(afterMs, Qt::PreciseTimer, this, [this, generation] {
        if (generation == m_loadGeneration && m_loading) readNextPage();
    });
}

void frmCathPatients::showPage(const Recordset& page)
{
    if (page.recordCount() == 0) return;
    if (m_at.leads && ListIsFilled(MSHFlexList)) {
        if (m_leading.fieldCount() == 0) m_leading = Recordset(page.fieldNames(), {});
        m_leading.addRows(page);
        return;
    }
    if (!ListIsFilled(MSHFlexList)) {
        // in the click the load's own; on a later turn only while the keys are where the load began
        // or left them: the user may have gone to another window (the list would come in front of
        // it, its first row taken for the patient the menus act on) or typed on in another box
        QWidget* keys = QApplication::focusWidget();
        const bool keysAsLeft = keys ? keys == m_keysAtLoad.data()
                                     : !m_keysTakenSinceLoad && (!m_keysAtLoad || m_keysAtLoad.data() == MSHFlexList);
        fillList(page, !m_loading || keysAsLeft || (m_noticeHadKeys && !keys));
        if (!selectWanted(1) && awaitingWanted()) awaitWanted();
        return;
    }
    const int first = MSHFlexList->Rows();
    MSHFlexList->appendBound(page);
    if (!lblRecNum->text().isEmpty() && MSHFlexList->Row() >= 1) lblRecNum->setText(RecNumText(MSHFlexList->Row(), MSHFlexList->Rows() - 1));
    selectWanted(first);
}

void frmCathPatients::readNextPage()
{
    if (std::exchange(m_readerWaits, false)) {
        handToReader();
        readOnNextTurn(kAnswerLookMs);
        return;
    }
    // the page sent ahead is taken once the server has answered: until then the window paints
    if (!answersIn(0)) {
        readOnNextTurn(kAnswerLookMs);
        return;
    }
    try {
        // steps that bring no row (over the unnamed cases, before the first) take the rest of the turn
        QElapsedTimer spent;
        spent.start();
        do readPage(pageRows);
        while (!m_at.done && !ListIsFilled(MSHFlexList) && spent.elapsed() < kFirstReadMs);
    } catch (const std::exception& e) {
        // a list read in part would pass for the whole: emptied, and the failure told (Refresh reads it again)
        stopLoading();
        m_wanted = {};
        showNoRow();
        SetupPatientGrid();
        MainWindowLinks::HideProgressBar();
        ShowErrorNotice(e);
        return;
    }
    continueOrFinish();
}

void frmCathPatients::leaveKeysWhereTheyAre()
{
    m_keysAtLoad = nullptr;
    m_keysTakenSinceLoad = true;
}

void frmCathPatients::continueOrFinish()
{
    if (m_at.done) {
        m_loading = false;
        m_readAfterPaint = false;
        placeLeadingRows();
        // the case wanted is no longer listed (discharged meanwhile): row 1, as any list
        const bool wantedNotListed = awaitingWanted() && MSHFlexList->Row() < 1;
        m_wanted = {};
        if (wantedNotListed && ListIsFilled(MSHFlexList)) {
            MSHFlexList->setRow(1);
            if (MSHFlexList->hasFocus()) MSHFlexList_RowColChange();
        }
        MainWindowLinks::HideProgressBar();
        return;
    }
    m_loading = true;
    // shown from the page after a Refresh's first rows: not painted in their frame
    if (!m_readAfterPaint) MainWindowLinks::ShowProgressBar(MSHFlexList->Rows() - 1, 0);
    sendNextPage();
    readOnNextTurn();
}

void frmCathPatients::closeEvent(QCloseEvent* event)
{
    if (m_loading) {
        stopLoading();
        MainWindowLinks::HideProgressBar();
    }
    PatientListWindow::closeEvent(event);
}

void frmCathPatients::stopLoading()
{
    // the rules' question sent ahead is answered before the reads after it are let go
    takeRulesAnswer();
    m_noticeHadKeys = false;
    ++m_loadGeneration;
    m_loading = false;
    m_readAfterPaint = false;
    m_leading = Recordset();
    // a page sent ahead for the reading stopped would hold up the next read behind it
    m_nextAhead = false;
    m_readerWaits = false;
    if (m_reader) m_reader->letGo();
    if (std::exchange(m_nextRows, 0) > 0) SharedConnection().letAheadGo();
}

void frmCathPatients::placeLeadingRows()
{
    if (m_leading.recordCount() == 0) return;
    const Recordset leading = m_leading;
    m_leading = Recordset();
    // the case chosen is looked for again where the rows now stand (unless another is wanted)
    if (m_wanted.idNum.trimmed().isEmpty() && MSHFlexList->Row() >= 1) m_wanted = currentCase();
    MSHFlexList->prependBound(leading);
    ColourPatientRows();
    if (!selectWanted(1)) {
        MSHFlexList->setRow(1);
        MSHFlexList_RowColChange();
    }
}

frmCathPatients::CaseRow frmCathPatients::currentCase() const
{
    const int row = MSHFlexList->Row();
    if (row < 1) return {}; // no row chosen (row 0 holds the captions)
    return {MSHFlexList->TextMatrix(row, 1), MSHFlexList->TextMatrix(row, 2), MSHFlexList->TextMatrix(row, 3)};
}

void frmCathPatients::MSHFlexList_Click()
{
    const int row = MSHFlexList->Row();
    if (row < 1) return; // Enter with no row chosen
    RecordedRow = row;
    const QString idNum = MSHFlexList->TextMatrix(row, 2);
    m_clickNotRead = PatientSelection::SelectRow(MSHFlexList->TextMatrix(row, 1), idNum, row,
                                                 IsOutPatientNumber(idNum) ? PatientSelection::Kind::OutPatient
                                                                           : PatientSelection::Kind::InPatient,
                                                 /*reportMissingMaster*/ true, /*requireHospitalNumber*/ true) ==
                     PatientSelection::Result::Failed;
}

void frmCathPatients::MSHFlexList_DblClick()
{
    if (m_clickNotRead || RecordedRow < 1) return;
    const PatientListRow row = RecordedPatient();
    WorkspaceHandOff::OpenFromList(row.hospNum, row.idNum, row.name);
}

void frmCathPatients::MSHFlexList_MouseDownRight(const QPoint& globalPos, int rowUnderPointer)
{
    if (rowUnderPointer >= 1 && MSHFlexList->isEnabled()) {
        MSHFlexList->setRow(rowUnderPointer);
        MSHFlexList_RowColChange();
    }
    MainWindowLinks::PopupInquiryMenu(globalPos);
}

void frmCathPatients::lblAdmit_Click()
{
    try {
        const CaseRow row = currentCase();
        if (row.hospNum.trimmed().isEmpty()) {
            notify(QStringLiteral("Please select patient to tag for admission."));
            return;
        }
        if (!IsOutPatientNumber(row.idNum)) {
            notify(QStringLiteral("Sorry, patient ") + row.name + QStringLiteral(" is currently confined."));
            return;
        }
        if (CaseChecks::IsCurrentlyConfined(row.hospNum)) return;
        const QString user = CaseChecks::AskUserValidation();
        if (user.isEmpty()) return;
        if (!confirmed(QStringLiteral("Are you sure you want to tag ") + row.name + QStringLiteral(" as for admission?")))
            return;
        if (CaseActionsData::TagForAdmission(SharedConnection(), row.hospNum, row.idNum, user) > 0)
            notify(QStringLiteral("Patient successfully tagged for admission."));
        else
            notify(QStringLiteral("Patient is already tagged for admission."));
    } catch (const std::exception& e) {
        readAgainIfKept();
        ShowErrorNotice(e);
    }
}

void frmCathPatients::lblDischarge_Click()
{
    try {
        const CaseRow row = currentCase();
        if (row.hospNum.trimmed().isEmpty()) {
            notify(QStringLiteral("Please select patient to discharge from Cathlab."));
            return;
        }
        if (!confirmed(QStringLiteral("Are you sure you want to discharge ") + row.name + QStringLiteral(" from Cathlab?")))
            return;
        const QString user = CaseChecks::AskUserValidation();
        if (user.isEmpty()) return;
        const QString idNum = row.idNum.trimmed();
        if (StationParameters().RequireCF4Discharge()) {
            clsCF4* cf4 = Session.CurrentUser->TALVEROClasses()->clsCF4Object();
            cf4->IDNum = idNum;
            cf4->EmployeeCode = user;
            if (!cf4->ValidateRequirements()) return;
        }
        const QString caseNum = CaseChecks::GetCathLabNum(idNum).trimmed();
        if (caseNum.isEmpty()) return; // the look-up's failure was told
        if (caseNum == QLatin1String("A U T O")) {
            // discharged or revoked at another workstation: nothing to say, but the list shows it so
            searchAgainOn(row);
            return;
        }
        if (CaseActionsData::DischargeCase(SharedConnection(), caseNum, user) > 0)
            notify(QStringLiteral("Patient successfully discharged from Cathlab."));
        else
            notify(QStringLiteral("Patient was not discharged: the case is no longer active."));
        Command1_Click();
    } catch (const std::exception& e) {
        readAgainIfKept();
        ShowErrorNotice(e);
    }
}

void frmCathPatients::lblEdit_Click()
{
    const CaseRow row = currentCase();
    if (row.hospNum.trimmed().isEmpty()) {
        notify(QStringLiteral("Please select patient to edit."), QStringLiteral("Message"));
    } else {
        PatientContext patient;
        patient.HospNum = row.hospNum;
        patient.IDNum = row.idNum;
        patient.PatientName = row.name;
        try {
            // a case whose person could not be read opened nothing (told): the list stands as read, and
            // reading it again over the same held records waited as long again to tell it twice
            if (!WindowOpener::open(patient, WindowOpener::RegistrationRequest{.mode = WindowOpener::RegistrationRequest::Mode::EditCase}))
                return;
        } catch (const std::exception& e) {
            ShowErrorNotice(e);
            return;
        }
    }
    searchAgainOn(row);
}

void frmCathPatients::searchAgainOn(const CaseRow& row)
{
    Command1_Click();
    if (row.idNum.trimmed().isEmpty() || (!MSHFlexList->isEnabled() && !m_loading)) return;
    m_wanted = row;
    if (!selectWanted(1) && m_loading) awaitWanted();
}

void frmCathPatients::readAgainIfKept()
{
    ReadAgainIfKept(this, [this] { Command1_Click(); });
}

void frmCathPatients::awaitWanted()
{
    // (the view keeps its current cell: without one, the view's next focus would enter row 1 as
    // though the user had chosen it)
    MSHFlexList->setRow(0);
    RecordedRow = 0;
    showNoRow();
}

void frmCathPatients::showNoRow()
{
    // the patient chosen before is not in the rows to come, or not yet: rows that come on a later
    // turn, the keys gone elsewhere, are shown with none of them current, and the menus printed the
    // patient chosen before beside them
    forgetChosenPatient();
    ShowNoRowState(lblLegend[1], lblRecNum);
}

bool frmCathPatients::selectWanted(int from)
{
    if (m_wanted.idNum.trimmed().isEmpty()) return false;
    const Key hospNum(m_wanted.hospNum), idNum(m_wanted.idNum);
    for (int r = qMax(1, from); r < MSHFlexList->Rows(); ++r) {
        if (Key(MSHFlexList->TextMatrix(r, 1)) != hospNum || Key(MSHFlexList->TextMatrix(r, 2)) != idNum) continue;
        m_wanted = {};
        MSHFlexList->setRow(r);
        MSHFlexList_RowColChange();
        return true;
    }
    return false;
}

void frmCathPatients::lblRegister_Click() { MainWindowLinks::ShowChild(frmSearch::instance()); }

void frmCathPatients::lblRevoke_Click()
{
    try {
        const CaseRow row = currentCase();
        if (row.hospNum.trimmed().isEmpty()) {
            notify(QStringLiteral("Please select patient to revoke."));
            return;
        }
        const auto refuseCharges = [] {
            MsgBox(QStringLiteral("Cant revoke registration with cathlab charges."), vbOKOnly | vbQuestion,
                   QStringLiteral("information"));
        };
        const auto refuseOpenRequest = [] {
            notify(QStringLiteral("There's a pending package request from the stations for this patient, please check the "
                                  "notification."));
        };
        if (CaseChecks::HasCathLabCharges(row.hospNum, row.idNum)) return refuseCharges();
        if (CaseChecks::HasOpenCommunication(row.idNum)) return refuseOpenRequest();
        if (!confirmed(QStringLiteral("Are you sure you want to revoke registration of ") + row.name + QStringLiteral("?")))
            return;
        const QString user = CaseChecks::AskUserValidation();
        if (user.isEmpty()) return;
        // The revocation checks again inside its transaction: a charge or request may come meanwhile.
        using CaseActionsData::RevokeOutcome;
        switch (CaseActionsData::RevokeRegistration(SharedConnection(), row.hospNum, row.idNum, user)) {
        case RevokeOutcome::Revoked:
            MsgBox(QStringLiteral("Patient registration was successfully revoked."), vbOKOnly, QStringLiteral("Information"));
            break;
        case RevokeOutcome::AlreadyRevoked:
            MsgBox(QStringLiteral("Patient registration was already revoked."), vbOKOnly, QStringLiteral("Information"));
            break;
        case RevokeOutcome::HasCharges: refuseCharges(); break;
        case RevokeOutcome::HasOpenRequest: refuseOpenRequest(); break;
        }
        Command1_Click();
    } catch (const std::exception& e) {
        readAgainIfKept();
        ShowErrorNotice(e);
    }
}

void frmCathPatients::setShapeColour(QFrame* shape, qint64 colour)
{
    QPalette pal = shape->palette();
    pal.setColor(QPalette::Window, VbColor(colour));
    shape->setPalette(pal);
    shape->setProperty("BackColor", colour);
}

qint64 frmCathPatients::ShapeColour(const QFrame* shape) const { return shape->property("BackColor").toLongLong(); }

void frmCathPatients::ResetShapes()
{
    for (const CaseAction& a : m_actions) setShapeColour(a.shape, kShapeNormal);
}

void frmCathPatients::runAction(int index)
{
    // through a local, as the menus call theirs (gcc 12's -fsanitize=undefined miscompiles some member-pointer calls)
    void (frmCathPatients::*const run)() = m_actions[index].run;
    (this->*run)();
}

bool frmCathPatients::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MSHFlexList->viewport() && event->type() == QEvent::Paint) {
        // the first rows of a Refresh painted: the next page is read on the next turn
        if (std::exchange(m_readAfterPaint, false) && m_loading) readOnNextTurn();
        return false;
    }
    if (watched == Picture1 && event->type() == QEvent::MouseMove) {
        ResetShapes();
        return false;
    }
    for (int i = 0; i < m_actions.size(); ++i) {
        QLabel* label = m_actions[i].label;
        if (watched != label) continue;
        switch (event->type()) {
        case QEvent::MouseMove:
            // kept from the search panel behind, which would put the shapes back
            setShapeColour(m_actions[i].shape, kShapeLit);
            return true;
        case QEvent::Enter: setShapeColour(m_actions[i].shape, kShapeLit); break;
        case QEvent::MouseButtonPress: {
            QFont f = label->font();
            f.setPointSize(f.pointSize() + 1);
            f.setUnderline(true);
            label->setFont(f);
            break;
        }
        case QEvent::MouseButtonRelease: {
            QFont f = label->font();
            f.setPointSize(f.pointSize() - 1);
            f.setUnderline(false);
            label->setFont(f);
            if (label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) runAction(i);
            break;
        }
        // the focus shows as the pointer does
        case QEvent::FocusIn: setShapeColour(m_actions[i].shape, kShapeLit); break;
        case QEvent::FocusOut: setShapeColour(m_actions[i].shape, kShapeNormal); break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) break;
            runAction(i);
            return true;
        }
        default: break;
        }
    }
    return PatientListWindow::eventFilter(watched, event);
}
