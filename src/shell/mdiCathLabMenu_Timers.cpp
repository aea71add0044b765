// The main window's timers: the first tick, the requests button with its blink, and the
// discharge-notice announcer with its repeat.
#include "shell/mdiCathLabMenu.h"

#include "exam_requests/frmCommunication.h"
#include "platform/agent/Agent.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "registration/frmCathlabSched.h"
#include "registration/frmDischargeNotice.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shell/ShellData.h"
#include "shell/frmSplash.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

namespace {
const QString kCharacter = QStringLiteral("merlin");
const QString kNotice = QStringLiteral("You have discharge notice.");
}

// Runs the station's start-up in order: the splash window, then the patient list, then the two
// checks. The checks are called directly instead of being left to their timers, so their first
// result does not wait for an interval to pass.
void mdiCathLabMenu::Timer1_Timer()
{
    Timer1->stop(); // once only
    frmSplash splash(this);
    runModal(&splash);
    mnuOpen_Click(); // the patient list the station works with
    tmrNotice->start();
    tmrNotice_Timer();
    tmrRequests_Timer();
}

void mdiCathLabMenu::tmrRequests_Timer()
{
    // Stopped while the check runs and started again at the end, so the interval counts from the
    // end of one check to the start of the next and a slow query cannot pile up ticks.
    tmrRequests->stop();
    bool pending = false;
    RunTimedCheck(QStringLiteral("tmrRequests_Timer"), [&pending] { pending = QueryPendingRequests(SharedConnection()); });
    if (pending) {
        cmdRequests->setVisible(true);
        MDIForm_Resize();
        tmrButton->start();
    } else {
        cmdRequests->setVisible(false);
    }
    tmrRequests->start();
}

QColor mdiCathLabMenu::blinkColor(int step)
{
    // pale yellow through yellow and olive to dark olive and back
    static const int palette[12][3] = {{255, 255, 192}, {255, 255, 128}, {255, 255, 0}, {192, 192, 0},
                                       {128, 128, 0},   {64, 64, 0},     {64, 64, 0},   {128, 128, 0},
                                       {192, 192, 0},   {255, 255, 0},   {255, 255, 128}, {255, 255, 192}};
    // The step is clamped to the table, so -1 gives entry 0 and 40 gives entry 11. The two halves
    // mirror each other: steps 5 and 6 are the same dark olive, and 11 and 0 the same pale yellow,
    // so each end of the fade holds for two ticks and the wrap shows no jump.
    const auto& c = palette[qBound(0, step, 11)];
    return QColor(c[0], c[1], c[2]);
}

void mdiCathLabMenu::tmrButton_Timer()
{
    // Qt does not support exceptions that leave a slot for the event loop, so they end here as a
    // message.
    try {
        // tmrButton is not stopped when the requests run out. Its ticks go on, the step still
        // advances, and only the painting is skipped while the button is hidden.
        if (!cmdRequests->isHidden()) setRequestsColor(blinkColor(m_blinkStep));
        // Advanced after painting, and wrapped from 11 to 0, so the cycle is twelve ticks long.
        m_blinkStep = m_blinkStep == 11 ? 0 : m_blinkStep + 1;
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbOKOnly | vbInformation, QStringLiteral("tmrButton_Timer"));
    }
}

void mdiCathLabMenu::cmdRequests_Click()
{
    bool pending = false;
    try {
        // Asked again at the click, because the button's state is only as recent as the last tick
        // and another station may have dealt with the requests since.
        pending = QueryPendingRequests(SharedConnection());
    } catch (const std::exception& e) {
        ShowErrorNotice(e); // said in words, never as "No pending requests."
        return;
    }
    if (pending) {
        if (StationParameters().EnableCLSched()) {
            frmCathlabSched dialog(this);
            runModal(&dialog);
        } else {
            frmCommunication dialog(this);
            runModal(&dialog);
        }
    } else {
        MsgBox(QStringLiteral("No pending requests."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
        cmdRequests->setVisible(false);
    }
    tmrRequests_Timer(); // the button follows what the window changed
}

void mdiCathLabMenu::AnnounceDischargeNotice()
{
    if (!Agent1->isLoaded() || Agent1->characterId().compare(kCharacter, Qt::CaseInsensitive) != 0) return;
    // The rectangles are measured afresh for each announcement, before the character is shown,
    // since windows may have opened, moved or closed since the last one.
    KeepAnnouncerClear();
    Agent1->show();
    Agent1->play(QStringLiteral("announce"));
    Agent1->speak(kNotice);
}

namespace {
// Screen coordinates make rectangles from different windows comparable with each other.
QRect OnScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The box an entry grid's prompts show in: the frame ("Message") when the prompt stands alone in
// one, else the prompt itself.
const QWidget* PromptBox(const EntryGrid& grid)
{
    const QLabel* prompt = grid.promptLabel();
    if (!prompt) return nullptr;
    const auto* frame = qobject_cast<const QGroupBox*>(prompt->parentWidget());
    // A frame that also holds other widgets is not taken, as its rectangle would cover more than
    // the prompt. With a label and a button in the frame, the label alone is answered.
    return frame && frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size() == 1 ? static_cast<const QWidget*>(frame)
                                                                                            : prompt;
}
}

// The active child, the main window's own bars, and the other windows of the program on screen.
QList<const QWidget*> mdiCathLabMenu::PartsInView() const
{
    QList<const QWidget*> roots{Toolbar1};
    if (menuWidget()) roots << menuWidget();
    // Null when no child window is active; the bars and the other windows are then the only roots.
    if (QMdiSubWindow* sub = mdiArea->activeSubWindow()) roots << sub;
    // The main window is left out because its rectangle would take in the whole work area, and the
    // announcer's own window because it must not count as an obstacle to itself.
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top != this && top->isVisible() && top->objectName() != QLatin1String("Agent1")) roots << top;
    return roots;
}

QList<QRect> mdiCathLabMenu::ControlsInView() const
{
    QList<QRect> rects;
    for (const QWidget* root : PartsInView()) {
        // A separate window counts as a whole, title bar included. A bar or a child inside the
        // main window adds only the controls found in it.
        if (root->isWindow()) rects << root->frameGeometry();
        for (const QWidget* c : root->findChildren<QWidget*>())
            if (c->isVisible() && (qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QLineEdit*>(c)
                                   || qobject_cast<const QComboBox*>(c) || qobject_cast<const QAbstractSpinBox*>(c)))
                rects << OnScreen(c);
        // Prompts are labels or group boxes, which the type test above does not pick up.
        for (const EntryGrid* g : root->findChildren<EntryGrid*>())
            if (const QWidget* box = PromptBox(*g); box && box->isVisible()) rects << OnScreen(box);
    }
    return rects;
}

// With filledOnly each visible list is cut to the height its rows use; otherwise its full
// rectangle is given.
QList<QRect> mdiCathLabMenu::ListsInView(bool filledOnly) const
{
    QList<QRect> rects;
    for (const QWidget* root : PartsInView())
        for (const QAbstractItemView* v : root->findChildren<QAbstractItemView*>()) {
            if (!v->isVisible()) continue;
            QRect r = OnScreen(v);
            const QAbstractItemModel* m = v->model();
            if (filledOnly && m) {
                // down to the last line, when it shows (an empty list: its headings)
                QRect last;
                // Looks for the first column in which the last row has a rectangle. With no rows
                // the loop does not run and `last` stays invalid.
                for (int c = 0; c < m->columnCount() && !last.isValid() && m->rowCount() > 0; ++c)
                    last = v->visualRect(m->index(m->rowCount() - 1, c)); // a hidden column has none
                // Rows are measured within the viewport, which starts below the headings, so the
                // edge is mapped back to the view. With the viewport 25 pixels down and three rows
                // of 20, last.bottom() is 59, plus one is 60, and the list counts as 85 high. An
                // empty list ends at 25.
                const int bottom = v->viewport()->mapTo(v, QPoint(0, last.isValid() ? last.bottom() + 1 : 0)).y();
                // A last row scrolled out below the view would give more than the list's own
                // height, so the height is kept within it.
                r.setHeight(std::clamp(bottom, 0, r.height()));
            }
            rects << r;
        }
    return rects;
}

void mdiCathLabMenu::KeepAnnouncerClear()
{
    Agent1->keepClearOf({ControlsInView(), ListsInView(true), ListsInView(false)});
}

void mdiCathLabMenu::tmrNotice_Timer()
{
    tmrNotice->stop();
    // a check that fails keeps the announcement as it was until a tick reads the notices again
    RunTimedCheck(QStringLiteral("tmrNotice_Timer"), [this] {
        if (LoadDischargeNoticeCount(SharedConnection()) > 0) {
            // Stopped before the announcement and started after it, so a repeat is a full interval
            // away from this one.
            tmrMerlin->stop();
            AnnounceDischargeNotice();
            tmrMerlin->start(); // the notice repeats every 15 seconds
        } else {
            tmrMerlin->stop();
            Agent1->stop();
            Agent1->hide();
        }
    });
    tmrNotice->start();
}

// Repeats without asking the database. Whether there is still something to announce is decided in
// tmrNotice_Timer, which stops this timer once the count is zero.
void mdiCathLabMenu::tmrMerlin_Timer() { AnnounceDischargeNotice(); }

void mdiCathLabMenu::mnuListDischargeNotice_Click()
{
    Agent1->stop();
    Agent1->hide();
    QString idNum;
    bool valid = false;
    {
        frmDischargeNotice list(this);
        runModal(&list);
        // Copied out because the list ends with this block, before the clearance window opens.
        idNum = list.IDNum;
        valid = list.Valid;
    }
    tmrNotice->start(); // the list starts the notice timer again when it closes
    if (valid) {
        frmClearPatient clearance(this);
        clearance.IDNum = idNum;
        runModal(&clearance);
    }
    // Reads the count at once, so the announcement follows what was just cleared without waiting
    // for the next tick.
    tmrNotice_Timer();
}

void mdiCathLabMenu::Agent1_DblClick(const QString& characterId)
{
    if (characterId.compare(kCharacter, Qt::CaseInsensitive) != 0) return;
    mnuListDischargeNotice_Click();
}

// Fits the active window to its screen's work area after a display change. Width and height are
// handled separately, and a side that already fits keeps its place and size.
void mdiCathLabMenu::SysInfo1_DisplayChanged()
{
    QWidget* active = QApplication::activeWindow();
    QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (!active || !screen) return;
    const QRect work = screen->availableGeometry();
    QRect g = active->frameGeometry();
    if (work.width() < g.width()) {
        // setLeft moves only the left edge and so changes the width, which is why setWidth must
        // follow. A frame at 100 that is 1600 wide becomes 1700 wide at 0, then 1280 on a work
        // area of that width. Top and height work the same way.
        g.setLeft(work.left());
        g.setWidth(work.width());
    }
    if (work.height() < g.height()) {
        g.setTop(work.top());
        g.setHeight(work.height());
    }
    if (g != active->frameGeometry()) {
        active->move(g.topLeft());
        // resize() takes the size without the window frame, while g includes it, so the frame's
        // share is taken off. With a frame adding 16 by 39, a target of 1280 by 1000 becomes 1264
        // by 961.
        active->resize(g.size() - (active->frameGeometry().size() - active->size()));
    }
}
