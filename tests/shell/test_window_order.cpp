// Which child window of the main window is in front after the moves a nurse makes: reports opened
// after their date prompt, viewers closed from the workspace, the workspace going back to the list,
// and the announcer standing clear of the buttons of the window in front and of an entry window's
// Message box.
#include "support/ListItems.h"
#include "support/TypeKeys.h"
#include "shell/ShellTest.h"

#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmCashAssessment.h"
#include "charging/frmCharge.h"
#include "shared/MainWindowLinks.h"
#include "platform/agent/Agent.h"
#include "platform/db/DbError.h"
#include "shared/reports/frmReportViewer.h"
#include "workspace/frmFinal.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

class WindowOrder : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        w->show();
        w->activateWindow();
        settle();
    }
    void TearDown() override
    {
        for (QMdiSubWindow* s : w->mdiArea->subWindowList())
            if (qobject_cast<frmReportViewer*>(s->widget())) s->close();
        if (frmFinal::isLoaded()) frmFinal::existing()->close();
        settle();
        ShellTest::TearDown();
    }
    QWidget* front() const
    {
        QMdiSubWindow* active = w->mdiArea->activeSubWindow();
        const QList<QMdiSubWindow*> stack = w->mdiArea->subWindowList(QMdiArea::StackingOrder);
        // the active child is also the one on top
        return active && !stack.isEmpty() && stack.last() == active ? active->widget() : nullptr;
    }
};

TEST_F(WindowOrder, AReportOpenedAfterItsDatePromptComesToTheFront)
{
    using Action = void (mdiCathLabMenu::*)();
    for (Action action : {&mdiCathLabMenu::mnuCLCensus_Click, &mdiCathLabMenu::mnuDetailed_Click, &mdiCathLabMenu::mnuMonthly_Click}) {
        w->mnuOpen_Click();
        frmCathPatients* list = frmCathPatients::existing();
        ASSERT_TRUE(list);
        list->txtSearch[0]->setFocus(); // where the nurse was typing
        settle();
        ASSERT_EQ(front(), list);

        answerDates(nullptr, today().addDays(-30), today());
        run(action);
        w->activateWindow(); // the main window gets its focus back from the prompt
        settle();
        auto* viewer = qobject_cast<frmReportViewer*>(front());
        ASSERT_TRUE(viewer) << (front() ? std::string(front()->metaObject()->className()) : "nothing in front");
        EXPECT_EQ(viewer->windowTitle(), LastReportCall().caption);
        w->mdiArea->activeSubWindow()->close();
        settle();
    }
}

TEST_F(WindowOrder, ClosingAViewerOpenedFromTheWorkspaceGoesBackToTheWorkspace)
{
    w->mnuOpen_Click();
    frmFinal* f = openWorkspace();
    ASSERT_EQ(front(), f);
    struct Opening { const char* name; std::function<void()> open; };
    const Opening openings[] = {
        {"Diet List", [f] { f->lblReports_Click(0); }},
        {"Statement of account (F11)", [f] { f->Form_KeyDown(122); }},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        o.open();
        settle();
        ASSERT_TRUE(qobject_cast<frmReportViewer*>(front())) << UiScript::lastText().toStdString();
        w->mdiArea->activeSubWindow()->close(); // the frame's close button
        settle();
        EXPECT_EQ(front(), f);
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, w);
        EXPECT_TRUE(f->isAncestorOf(QApplication::focusWidget()));
    }
}

TEST_F(WindowOrder, BackToThePatientListLeavesNoEmptyFrame)
{
    w->mnuOpen_Click();
    frmFinal* f = openWorkspace();
    ASSERT_EQ(w->mdiArea->subWindowList().size(), 2);
    UiScript::queueAnswer(vbYes);
    f->cmdExit->click();
    settle();
    EXPECT_FALSE(frmFinal::isLoaded());
    const QList<QMdiSubWindow*> subs = w->mdiArea->subWindowList();
    ASSERT_EQ(subs.size(), 1);
    EXPECT_EQ(subs[0]->widget(), frmCathPatients::existing());
    EXPECT_EQ(front(), frmCathPatients::existing());
    // Ctrl+Tab has nothing else to go to
    w->mdiArea->activateNextSubWindow();
    EXPECT_EQ(front(), frmCathPatients::existing());
}

// A window opened over the maximised workspace, maximised or shown as it is (the area then
// maximises it), leaves the workspace maximised when it closes, whichever way it closes.
TEST_F(WindowOrder, TheWorkspaceStaysMaximisedWhenAWindowOverItCloses)
{
    w->mnuOpen_Click();
    frmFinal* f = openWorkspace();
    ASSERT_TRUE(f->parentWidget()->isMaximized());
    struct Closing { const char* how; std::function<void(QWidget*)> close; };
    const Closing closings[] = {
        {"the window closes itself", [](QWidget* over) { over->close(); }},
        {"the frame's close button", [](QWidget* over) { over->parentWidget()->close(); }},
    };
    for (const bool shownMaximised : {true, false}) {
        for (const Closing& c : closings) {
            SCOPED_TRACE(std::string(c.how) + (shownMaximised ? ", shown maximised" : ", shown as it is"));
            auto* over = new QWidget;
            over->setAttribute(Qt::WA_DeleteOnClose);
            MainWindowLinks::ShowChild(over, shownMaximised);
            settle();
            ASSERT_EQ(front(), over);
            c.close(over);
            settle();
            EXPECT_EQ(front(), f);
            EXPECT_TRUE(f->parentWidget()->isMaximized());
        }
    }
}

// Going between the case list and the workspace (the toolbar's Patient List, a double-click's
// hand-off, Ctrl+Tab) brings the one asked for to the front maximised and leaves the other as it
// was, maximised behind it: neither is laid out anew.
TEST_F(WindowOrder, GoingBetweenTheListAndTheWorkspaceResizesNeither)
{
    w->mnuOpen_Click();
    frmFinal* f = openWorkspace();
    QWidget* list = frmCathPatients::existing();
    ASSERT_TRUE(list && f);
    struct Resizes : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Resize) ++count;
            return false;
        }
    } resizes;
    for (QWidget* window : std::initializer_list<QWidget*>{list, f, list->parentWidget(), f->parentWidget()}) window->installEventFilter(&resizes);
    const struct {
        const char* move;
        std::function<void()> make;
        QWidget* inFront;
    } moves[] = {
        {"the toolbar's Patient List", [&] { w->toolbarButton(QStringLiteral("Open"))->trigger(); }, list},
        {"the list's hand-off", [&] { openWorkspace(); }, f},
        {"Ctrl+Tab", [&] { w->mdiArea->activateNextSubWindow(); }, list},
        {"Ctrl+Tab again", [&] { w->mdiArea->activateNextSubWindow(); }, f},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.move);
        resizes.count = 0;
        m.make();
        settle();
        EXPECT_EQ(front(), m.inFront);
        EXPECT_TRUE(list->parentWidget()->isMaximized());
        EXPECT_TRUE(f->parentWidget()->isMaximized());
        EXPECT_EQ(resizes.count, 0);
    }
    for (QWidget* window : std::initializer_list<QWidget*>{list, f, list->parentWidget(), f->parentWidget()}) window->removeEventFilter(&resizes);
}

// The list's hand-off brings the workspace forward once the stay is read, before its header is set
// (the server reads the request status's lists meanwhile); a header box with the focus still shows
// its value from its beginning; a patient whose header read fails is not handed over: the workspace,
// holding nobody, closes and the list stays in front.
TEST_F(WindowOrder, TheListsHandOffBringsTheWorkspaceForwardOnceTheStayIsRead)
{
    w->mnuOpen_Click();
    frmFinal* f = openWorkspace(QStringLiteral("2026900001"));
    QWidget* list = frmCathPatients::existing();
    ASSERT_TRUE(list && f);
    QTest::mouseClick(f->txtPatient, Qt::LeftButton); // where the nurse left the workspace, by a click
    settle();
    ASSERT_EQ(QApplication::focusWidget(), f->txtPatient);
    const struct {
        const char* what;
        QString id;
        const char* failing; // a text of the header's statement made to fail, or none
    } cases[] = {{"another admission", QStringLiteral("2026900003"), nullptr},
                 {"the first again", QStringLiteral("2026900001"), nullptr},
                 {"the header's read fails", QStringLiteral("2026900003"), "P.AttendingDr1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w->toolbarButton(QStringLiteral("Open"))->trigger();
        settle();
        ASSERT_EQ(front(), list);
        const QString before = f->txtPatient->text();
        QWidget* frontAtHeader = nullptr;
        const QMetaObject::Connection header =
            QObject::connect(f->txtPatient, &QLineEdit::textChanged, f, [&] { if (!frontAtHeader) frontAtHeader = front(); });
        UiScript::reset();
        conn().setStatementObserver([&](const QString& sql, const QVariantList&) {
            if (c.failing && sql.contains(QLatin1String(c.failing))) throw DbError(QStringLiteral("The patient's records cannot be read."));
        });
        QPointer<frmFinal> shown = f;
        openWorkspace(c.id);
        conn().setStatementObserver({});
        QObject::disconnect(header);
        if (c.failing) {
            EXPECT_TRUE(UiScript::lastText().contains(QStringLiteral("cannot be read"))) << UiScript::lastText().toStdString();
            EXPECT_TRUE(!shown || !shown->isVisible());
            settle();
            EXPECT_EQ(front(), list);
            continue;
        }
        EXPECT_EQ(front(), f);
        EXPECT_TRUE(f->parentWidget()->isMaximized());
        ASSERT_NE(f->txtPatient->text(), before);
        EXPECT_EQ(frontAtHeader, f);
        EXPECT_EQ(QApplication::focusWidget(), f->txtPatient);
        EXPECT_EQ(f->txtPatient->cursorPosition(), 0) << f->txtPatient->text().toStdString();
    }
}

// The charging entry and the cash assessment entry, opened from the maximised workspace, show the
// start of the patient's texts; left by their Exit, the workspace comes back to the front maximised.
TEST_F(WindowOrder, TheWorkspaceIsMaximisedAgainWhenAnEntryWindowIsLeft)
{
    const QString id = QStringLiteral("2026900001");
    conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = ?"), {id});
    struct Entry { const char* name; int okeyCL; int element; std::function<QWidget*()> window; std::function<void()> exit; };
    const Entry entries[] = {
        {"charging entry", 1, 5, [] { return static_cast<QWidget*>(frmCharge::existing()); }, [] { frmCharge::existing()->Command1[2]->click(); }},
        {"cash assessment entry", 0, 7, [] { return static_cast<QWidget*>(frmCashAssessment::existing()); },
         [] { frmCashAssessment::existing()->Command1[2]->click(); }},
    };
    w->mnuOpen_Click();
    frmFinal* f = openWorkspace(id);
    ASSERT_TRUE(f->parentWidget()->isMaximized());
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = ? WHERE IDNum = ?"), {e.okeyCL, id});
        f->cmdNextPatient_Click(e.element);
        settle();
        QWidget* entry = e.window();
        ASSERT_TRUE(entry) << UiScript::lastText().toStdString();
        ASSERT_EQ(front(), entry);
        // its header boxes show the start of their texts (a long name is cut at its end)
        for (const char* name : {"txtPatient", "txtDoctor1", "txtDoctor2", "txtID", "txtPno", "txtDateAdmitted", "txtRoom", "txtDiagnosis"}) {
            const auto* box = entry->findChild<QLineEdit*>(QString::fromLatin1(name));
            ASSERT_TRUE(box) << name;
            EXPECT_EQ(box->cursorPosition(), 0) << name << " shows from " << box->cursorPosition() << " of " << box->text().toStdString();
        }
        UiScript::queueAnswer(vbYes);
        e.exit();
        settle();
        EXPECT_EQ(front(), f);
        EXPECT_TRUE(f->parentWidget()->isMaximized());
    }
}

// The charging entry opened over the workspace of a patient with precautions, while another session
// holds the tables of its list past the wait: from the moment it is opened the screen shows the entry,
// not the workspace under the entry's caption with its Precautions button blinking where the entry
// stands (the entry was first drawn after its reads, the notice included).
TEST_F(WindowOrder, TheChargingEntryIsDrawnOverTheWorkspaceBeforeItsListsAreRead)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a session that holds a table";
    const QString id = QStringLiteral("2026000002"); // precautions on file, charged on account
    conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = ?"), {id});
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = 1 WHERE IDNum = ?"), {id});
    w->resize(1400, 900); // the station's screen: the whole button shown
    w->mnuOpen_Click();
    frmFinal* f = openWorkspace(id);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->cmdPrecautions->isVisible());
    QTest::qWait(150); // the blink drawn
    // the part of the button the main window shows
    const QRect precautions = QRect(f->cmdPrecautions->mapTo(w, QPoint(0, 0)), f->cmdPrecautions->size()).intersected(w->rect());
    ASSERT_FALSE(precautions.isEmpty());
    // the pixels of the blink's yellows (red and green alike, less blue) on the screen where it stands
    const auto blinkShown = [&] {
        const QImage shown = w->screen()->grabWindow(w->winId()).toImage().copy(precautions);
        int pixels = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                pixels += c.red() >= 64 && qAbs(c.red() - c.green()) <= 8 && c.blue() + 40 < c.red();
            }
        return pixels;
    };
    ASSERT_GT(blinkShown(), 0);
    auto holder = TestDatabase::openAnother();
    holder->beginTrans();
    holder->execute(QStringLiteral("LOCK TABLE STATION..tbCLChargeSlip, BILLING..tbBillDailyBill IN ACCESS EXCLUSIVE MODE"));
    const int wait = conn().lockWait();
    conn().setLockWait(300);
    UiScript::reset();
    f->cmdNextPatient_Click(5);
    // what the screen shows as the notice of the held list comes up, before anything else is drawn
    const int shown = blinkShown();
    conn().setLockWait(wait);
    holder->rollbackTrans();
    EXPECT_TRUE(UiScript::lastText().startsWith(QStringLiteral("The reading waited"))) << UiScript::texts().join(" | ").toStdString();
    ASSERT_TRUE(frmCharge::existing());
    const QRect entry(frmCharge::existing()->mapTo(w, QPoint(0, 0)), frmCharge::existing()->size());
    ASSERT_TRUE(entry.contains(precautions)); // the button stood where the entry stands
    EXPECT_EQ(shown, 0) << "the workspace's Precautions button still on the screen over the charging entry";
    settle();
    EXPECT_EQ(front(), frmCharge::existing());
}

// The case list's rows that come after the user went back to the workspace (the server held the
// list's table past the click): they are listed, but the workspace stays in front with the keys, and
// the list's first row is no choice of the user's (it took the front, and the patient menus acted on it).
TEST_F(WindowOrder, RowsThatComeAfterTheUserLeftTheListTakeNeitherTheFrontNorThePatient)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a first page that comes after its click: one sent ahead to the server";
    const QString id = QStringLiteral("2026900003");
    w->mnuOpen_Click();
    frmCathPatients* list = frmCathPatients::existing();
    ASSERT_TRUE(ReadWhole(list));
    frmFinal* f = openWorkspace(id);
    ASSERT_EQ(front(), f);
    w->mnuOpen_Click();
    ASSERT_EQ(front(), list);
    auto holder = TestDatabase::openAnother();
    holder->beginTrans();
    holder->execute(QStringLiteral("LOCK TABLE CLINICAL_AREA..TBCLPATIENT IN ACCESS EXCLUSIVE MODE"));
    ASSERT_TRUE(list->txtSearch[0]->text().isEmpty());
    QTest::keyClick(list->txtSearch[0], Qt::Key_Return); // every active case
    ASSERT_TRUE(list->isLoading());
    // back to the workspace, as a click on it brings it, then the server lets the list's read go
    w->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f->parentWidget()));
    ASSERT_EQ(front(), f);
    holder->rollbackTrans();
    ASSERT_TRUE(ReadWhole(list));
    ASSERT_GT(list->MSHFlexList->Rows() - 1, 1);
    const QString first = list->MSHFlexList->TextMatrix(1, 2);
    ASSERT_NE(first, id);
    settle();
    EXPECT_EQ(front(), f);
    EXPECT_TRUE(f->isAncestorOf(QApplication::focusWidget()));
    EXPECT_NE(Selection.SelectedIDNum, first);
    EXPECT_NE(MainWindowLinks::MenuPatient().SelectedIDNum, first);
}

// The same rows after the user went on typing in another box of the list: the keys stay in that box
// with what was typed (the grid took them mid-word) and the first row is no choice.
TEST_F(WindowOrder, RowsThatComeAfterTheUserTypedOnInAnotherBoxLeaveTheKeysThere)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a first page that comes after its click: one sent ahead to the server";
    w->mnuOpen_Click();
    frmCathPatients* list = frmCathPatients::existing();
    ASSERT_TRUE(ReadWhole(list));
    auto holder = TestDatabase::openAnother();
    holder->beginTrans();
    holder->execute(QStringLiteral("LOCK TABLE CLINICAL_AREA..TBCLPATIENT IN ACCESS EXCLUSIVE MODE"));
    ASSERT_EQ(QApplication::focusWidget(), list->txtSearch[0]);
    QTest::keyClick(list->txtSearch[0], Qt::Key_Return); // every active case
    ASSERT_TRUE(list->isLoading());
    ASSERT_TRUE(tabTo(list->txtSearch[1]));
    QTest::keyClicks(list->txtSearch[1], QStringLiteral("9000"));
    holder->rollbackTrans();
    ASSERT_TRUE(ReadWhole(list));
    ASSERT_GT(list->MSHFlexList->Rows() - 1, 1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01"));
    EXPECT_EQ(QApplication::focusWidget(), list->txtSearch[1]);
    EXPECT_EQ(list->txtSearch[1]->text(), QStringLiteral("900001"));
    EXPECT_NE(Selection.SelectedIDNum, list->MSHFlexList->TextMatrix(1, 2));
}

// Leaving the charging entry by Alt+X and Yes in its real question box while the window manager
// has not yet given the main window its activation back (the box took it): once it does, the
// workspace that opened the entry is in front with the focus, not the case list, the first child.
TEST_F(WindowOrder, LeavingTheChargingEntryBeforeTheMainWindowIsActiveAgainBringsBackTheWorkspace)
{
    const QString id = QStringLiteral("2026900001"); // on account, its charges not cleared
    conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = ?"), {id});
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = 1 WHERE IDNum = ?"), {id});
    w->mnuOpen_Click();
    frmFinal* f = openWorkspace(id);
    ASSERT_EQ(front(), f);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    QTest::qWait(200); // a button's Alt key presses it for a tenth of a second
    settle();
    frmCharge* charging = frmCharge::existing();
    ASSERT_TRUE(charging && front() == charging) << UiScript::texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(charging->isAncestorOf(QApplication::focusWidget()));
    QTimer yes;
    QObject::connect(&yes, &QTimer::timeout, &yes, [&yes] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        yes.stop();
        QApplication::setActiveWindow(nullptr); // the box leaves no window active behind it
        QTest::keyClick(box, Qt::Key_Return);
    });
    yes.start(0);
    UiScript::setActive(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
    QTest::qWait(200);
    UiScript::setActive(true);
    settle();
    ASSERT_FALSE(frmCharge::isLoaded());
    // as the X11 window manager leaves the main window meanwhile: no child active, the focus gone
    // with the entry
    w->mdiArea->setActiveSubWindow(nullptr);
    if (QWidget* kept = w->focusWidget()) kept->clearFocus();
    QApplication::setActiveWindow(w);
    settle();
    EXPECT_EQ(front(), f);
    EXPECT_TRUE(f->isAncestorOf(QApplication::focusWidget()));
}

class Announcer : public WindowOrder {
protected:
    void SetUp() override
    {
        WindowOrder::SetUp();
        w->LoadAgentCharacter();
        ASSERT_TRUE(w->Agent1->isLoaded());
    }
    static QRect onScreen(const QWidget* c) { return QRect(c->mapToGlobal(QPoint(0, 0)), c->size()); }
    QWidget* agentWindow() const
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("Agent1")) return top;
        return nullptr;
    }
};

TEST_F(Announcer, StandsClearOfTheButtonsOfTheWindowInFront)
{
    w->mnuOpen_Click();
    frmFinal* f = openWorkspace();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // its home corner is where the workspace keeps its way back to the list
    ASSERT_TRUE(onScreen(f->cmdExit).intersects(QRect(screen.right() + 1 - w->Agent1->width(),
                                                      screen.bottom() + 1 - w->Agent1->height(), w->Agent1->width(),
                                                      w->Agent1->height())));
    w->AnnounceDischargeNotice();
    ASSERT_TRUE(w->Agent1->isVisible());
    const QRect agent = w->Agent1->geometry();
    EXPECT_TRUE(screen.contains(agent));
    for (const QAbstractButton* b : f->findChildren<QAbstractButton*>())
        if (b->isVisible()) EXPECT_FALSE(agent.intersects(onScreen(b))) << b->text().toStdString();
    for (const QLineEdit* e : f->findChildren<QLineEdit*>())
        if (e->isVisible()) EXPECT_FALSE(agent.intersects(onScreen(e))) << e->objectName().toStdString();

    // back on the list, it leaves the list and its buttons free
    UiScript::queueAnswer(vbYes);
    f->cmdExit->click();
    settle();
    w->AnnounceDischargeNotice();
    const QList<QRect> lists = w->ListsInView();
    ASSERT_FALSE(lists.isEmpty());
    for (const QRect& r : lists + w->ControlsInView()) EXPECT_FALSE(w->Agent1->geometry().intersects(r));
}

TEST_F(Announcer, TheUserCanDragItAsideAndItStaysThere)
{
    w->AnnounceDischargeNotice();
    settle();
    QWidget* character = agentWindow();
    ASSERT_TRUE(character);
    const QPoint start = w->Agent1->position();
    const QPoint grab = character->rect().center();
    QTest::mousePress(character, Qt::LeftButton, {}, grab);
    QTest::mouseMove(character, grab - QPoint(300, 200));
    QTest::mouseRelease(character, Qt::LeftButton, {}, grab - QPoint(300, 200));
    settle(); // a window on screen moves when the platform says so
    EXPECT_EQ(w->Agent1->position(), start - QPoint(300, 200));
    EXPECT_TRUE(w->Agent1->userPlaced());

    // the next announcement leaves it where the user put it
    w->mnuOpen_Click();
    openWorkspace();
    w->AnnounceDischargeNotice();
    settle();
    EXPECT_EQ(w->Agent1->position(), start - QPoint(300, 200));
}

TEST_F(Announcer, LeavesTheMessageBoxOfAnEntryWindowFree)
{
    // an admission in the hospital, charged to its account, whose charges the department has not cleared
    const QString open = conn().query(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbPatient WHERE DcrDate IS NULL AND IDNum IN "
                                                     "(SELECT IDNum FROM PATIENT_DATA..tbPatient2 WHERE OkeyCL = 1) AND IDNum NOT IN "
                                                     "(SELECT IDNum FROM STATION..tbNurseDeptClearance) ORDER BY IDNum LIMIT 1"))
                             .text(QStringLiteral("IDNum"));
    ASSERT_FALSE(open.isEmpty());
    struct Case {
        const char* what;
        int action; // of the workspace's action bar
        std::function<QWidget*()> window;
        std::function<QGroupBox*()> message;
    };
    const Case cases[] = {
        {"clinical assessment", 9, [] { return frmAssessmentClinical::existing(); }, [] { return frmAssessmentClinical::existing()->fraMessage; }},
        {"charging entry", 5, [] { return frmCharge::existing(); }, [] { return frmCharge::existing()->fraMessage; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->mnuOpen_Click();
        frmFinal* f = openWorkspace(open);
        f->cmdNextPatient_Click(c.action);
        settle();
        QWidget* entry = c.window();
        ASSERT_TRUE(entry && entry->isVisible()) << UiScript::texts().join(QStringLiteral(" / ")).toStdString();
        w->AnnounceDischargeNotice();
        ASSERT_TRUE(w->Agent1->isVisible());
        const QRect agent = w->Agent1->geometry();
        EXPECT_FALSE(agent.intersects(onScreen(c.message()))) << "the prompt the user reads";
        for (const QAbstractButton* b : entry->findChildren<QAbstractButton*>())
            if (b->isVisible()) EXPECT_FALSE(agent.intersects(onScreen(b))) << b->text().toStdString();
        entry->close();
        settle();
    }
}

} // namespace
