// The main window's keys over its child windows: an Alt key that the menu bar and the window in
// front both have is the window's, every menu has its Alt key, and Ctrl+Tab walks every child.
#include "shell/ShellTest.h"

#include "patients/frmCathPatients.h"
#include "patients/frmSearch.h"
#include "patients/WorkspaceHandOff.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListGrid.h"
#include "shared/orders/OrderRow.h"
#include "workspace/frmFinal.h"
#include "workspace/frmPrecautions.h"
#include "exam_requests/RequestReprintWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/EntryGrid.h"
#include "receivables/frmRecievable.h"
#include "shared/PatientHeader.h"
#include "support/TypeKeys.h"
#include "charging/ChargingComponents.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMap>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QShortcut>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <QTabBar>
#include <QTabWidget>
#include <memory>
#include <functional>
#include <string>
#include <QTest>

namespace {

class WindowKeys : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        showMainWindow();
    }
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        settle();
        ShellTest::TearDown();
    }
    // The case list as the toolbar opens it, the focus in its last-name box.
    frmCathPatients* openCaseList()
    {
        w->toolbarButton(QStringLiteral("Open"))->trigger();
        frmCathPatients* list = frmCathPatients::existing();
        EXPECT_TRUE(ReadWhole(list)); // its rows in, which take the keys to the list when they come
        list->txtSearch[0]->setFocus(Qt::OtherFocusReason);
        settle();
        return list;
    }
    static QAction* firstItem(const QMenu* menu)
    {
        for (QAction* a : menu->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator()) return a;
        return nullptr;
    }
};

TEST_F(WindowKeys, AnAltKeyOfTheMenuBarAndOfTheWindowInFrontIsTheWindows)
{
    const FirstPageInTheClick inTheClick; // the searches' rows in their clicks: a test of the keys
    frmCathPatients* list = openCaseList();
    QSignalSpy search(list->Command1, &QPushButton::clicked);
    QTest::keyClicks(list->txtSearch[0], QStringLiteral("ABELLERA"));
    // Twice each: a clash that Qt leaves ambiguous gives the key to each owner by turns.
    for (int press = 1; press <= 2; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier); // "&Search" and "Operation &Schedule "
        EXPECT_TRUE(QTest::qWaitFor([&] { return search.count() == press; }, 2000)) << press;
    }
    ASSERT_TRUE(ReadWhole(list));
    EXPECT_EQ(list->MSHFlexList->TextMatrix(1, 3).left(8), QStringLiteral("ABELLERA"));

    // the case list's own keys: "R&eports" never opens over them
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier); // Cathlab Registration: the general list
    settle();
    ASSERT_TRUE(frmSearch::isLoaded());
    EXPECT_EQ(front(), frmSearch::existing());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The case list, nearly always in front, takes no letter of a menu the bar shows: each Alt key is
// the bar's or the list's alone, from a search box and from the list alike. (Its "Edit
// Registration" took Alt+E, and "R&eports" was out of reach whenever the list was in front.)
TEST_F(WindowKeys, TheCaseListAndTheMenuBarShareNoLetter)
{
    frmCathPatients* list = openCaseList();
    QSet<QKeySequence> bar;
    for (QAction* a : w->menuBar()->actions())
        if (a->isVisible() && !QKeySequence::mnemonic(a->text()).isEmpty()) bar << QKeySequence::mnemonic(a->text());
    ASSERT_GE(bar.size(), 5);
    for (QAbstractButton* b : list->findChildren<QAbstractButton*>())
        EXPECT_FALSE(bar.contains(QKeySequence::mnemonic(b->text()))) << b->text().toStdString();
    for (QShortcut* s : list->findChildren<QShortcut*>())
        EXPECT_FALSE(bar.contains(s->key())) << s->key().toString().toStdString();

    QSignalSpy receivables(w->mnuRecvbles, &QAction::triggered);
    QSignalSpy discharges(w->mnuListDischargeNotice, &QAction::triggered);
    QSignalSpy refresh(list->Command2, &QPushButton::clicked);
    struct Case {
        Qt::Key key;
        const char* what;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {Qt::Key_E, "R&eports", [&] { return QApplication::activePopupWidget() == w->mnuReports; }},
        {Qt::Key_F, "&File", [&] { return QApplication::activePopupWidget() == w->mnuFile; }},
        {Qt::Key_M, "&Maintenance", [&] { return QApplication::activePopupWidget() == w->mnuMaintenance; }},
        {Qt::Key_R, "&Receivable Update", [&] { return receivables.count() == 1; }},
        {Qt::Key_L, "&List Discharge Notices", [&] { return discharges.count() == 1; }},
        {Qt::Key_I, "Ed&it Registration", [] { return UiScript::dialogsRun() == QStringList{QStringLiteral("frmRegistration")}; }},
        {Qt::Key_H, "Refres&h", [&] { return refresh.count() == 1; }},
    };
    for (QWidget* from : std::initializer_list<QWidget*>{list->txtSearch[0], list->MSHFlexList}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " from " + from->metaObject()->className());
            receivables.clear();
            discharges.clear();
            refresh.clear();
            UiScript::reset();
            UiScript::queueDialog(QStringLiteral("frmRegistration"), [](QDialog*) {}); // the list's case, closed by its frame
            QApplication::setActiveWindow(w);
            w->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(list->parentWidget()));
            from->setFocus(Qt::OtherFocusReason);
            settle();
            ASSERT_EQ(front(), list);
            QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor(c.done, 2000));
            if (QWidget* popup = QApplication::activePopupWidget()) {
                QTest::keyClick(popup, Qt::Key_Escape);
                QTest::keyClick(w->menuBar(), Qt::Key_Escape);
            }
            settle();
            for (QMdiSubWindow* child : w->mdiArea->subWindowList())
                if (child->widget() != list) child->close(); // what the bar's item opened
            settle();
        }
    }
}

// A Refresh by its Alt key from the list's rows leaves the keys with the rows it reads, whether the
// first of them come in the key's own turn or on a later one (a server's answer): Down Down then
// stands on the third case. (On a later turn the keys went nowhere and Down did nothing.)
TEST_F(WindowKeys, ARefreshFromTheListsRowsLeavesTheKeysWithItsRows)
{
    frmCathPatients* list = openCaseList();
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later ? "first rows after the key" : "first rows in the key's turn");
        const FirstAnswerWithin wait(later ? 0 : 30000);
        ASSERT_GE(list->MSHFlexList->Rows() - 1, 3);
        QApplication::setActiveWindow(w);
        list->MSHFlexList->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list->MSHFlexList, Qt::Key_Down); // a row chosen
        ASSERT_GT(list->MSHFlexList->Row(), 1);
        QSignalSpy refresh(list->Command2, &QPushButton::clicked);
        QTest::keyClick(list->MSHFlexList, Qt::Key_H, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return refresh.count() == 1; }, 2000));
        ASSERT_TRUE(ReadWhole(list));
        settle();
        ASSERT_EQ(QApplication::focusWidget(), list->MSHFlexList);
        QTest::keyClick(list->MSHFlexList, Qt::Key_Down);
        QTest::keyClick(list->MSHFlexList, Qt::Key_Down);
        EXPECT_EQ(list->MSHFlexList->Row(), 3);
        EXPECT_TRUE(list->lblRecNum->text().startsWith(QStringLiteral("3  out of  "))) << list->lblRecNum->text().toStdString();
    }
}

// The same Refresh whose rows the server holds past the key, and one begun while nothing had the
// keys (as when the main window has just been shown): the user goes to a box, then the keys go
// nowhere (as while a prompt or another program is in front). The rows that come leave the keys
// alone, and the list does not take the front. (Taken back whenever nothing had the keys, or
// nothing had them at the load, they brought the list in front of a report opened meanwhile.)
TEST_F(WindowKeys, RowsHeldPastTheLoadLeaveTheKeysAloneOnceTheUserWentElsewhere)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "rows held past the key: a server's answer";
    frmCathPatients* list = openCaseList();
    for (const bool fromRows : {true, false}) {
        SCOPED_TRACE(fromRows ? "Alt+H from the list's rows" : "Refresh clicked while nothing had the keys");
        QApplication::setActiveWindow(w);
        auto holder = TestDatabase::openAnother();
        holder->beginTrans();
        holder->execute(QStringLiteral("LOCK TABLE CLINICAL_AREA..TBCLPATIENT IN ACCESS EXCLUSIVE MODE"));
        QSignalSpy refresh(list->Command2, &QPushButton::clicked);
        if (fromRows) {
            list->MSHFlexList->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(list->MSHFlexList, Qt::Key_H, Qt::AltModifier);
        } else {
            if (QWidget* keys = QApplication::focusWidget()) keys->clearFocus();
            ASSERT_EQ(QApplication::focusWidget(), nullptr);
            list->Command2->click();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return refresh.count() == 1; }, 2000));
        ASSERT_TRUE(list->isLoading());
        list->txtSearch[1]->setFocus(Qt::OtherFocusReason);
        list->txtSearch[1]->clearFocus();
        ASSERT_EQ(QApplication::focusWidget(), nullptr);
        holder->rollbackTrans();
        ASSERT_TRUE(ReadWhole(list));
        settle();
        EXPECT_NE(QApplication::focusWidget(), list->MSHFlexList);
        EXPECT_EQ(list->lblRecNum->text(), QString());
    }
}

// A Refresh by Alt+H from the last-name box whose rows the server holds past the key, a name typed
// into the box meanwhile: the rows that come leave the keys in the box, and what is typed after them
// goes on into it. (Taken from where the load began, the letters after them went to the list.)
TEST_F(WindowKeys, ABoxTypedIntoWhileTheRowsAreHeldKeepsTheKeys)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "rows held past the key: a server's answer";
    frmCathPatients* list = openCaseList();
    QApplication::setActiveWindow(w);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), list->txtSearch[0]);
    auto holder = TestDatabase::openAnother();
    holder->beginTrans();
    holder->execute(QStringLiteral("LOCK TABLE CLINICAL_AREA..TBCLPATIENT IN ACCESS EXCLUSIVE MODE"));
    QSignalSpy refresh(list->Command2, &QPushButton::clicked);
    QTest::keyClick(list->txtSearch[0], Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return refresh.count() == 1; }, 2000));
    ASSERT_TRUE(list->isLoading());
    ASSERT_EQ(QApplication::focusWidget(), list->txtSearch[0]);
    QTest::keyClicks(list->txtSearch[0], QStringLiteral("AQ"));
    holder->rollbackTrans();
    ASSERT_TRUE(ReadWhole(list));
    settle();
    EXPECT_EQ(QApplication::focusWidget(), list->txtSearch[0]);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("UINO"));
    EXPECT_EQ(list->txtSearch[0]->text().toUpper(), QStringLiteral("AQUINO"));
}

// The case list's first rows held by the server past its showing (its first page goes ahead, as at
// sign-in or by the toolbar's Open) while its window was not yet in front: once it is, the keys are
// in the last-name box, as where the rows came in the click. (Taken by the rows while nothing had
// the keys yet, the window came in front with its rows holding them.)
TEST_F(WindowKeys, FirstRowsHeldPastTheListsShowingLeaveTheKeysToItsFirstBox)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "rows held past the showing: a server's answer";
    if (frmCathPatients* open = frmCathPatients::existing()) {
        open->close();
        settle();
    }
    // the list opened while the main window is not yet shown, which then shows without the keys
    // (as at sign-in, before the window system makes it the active one)
    w->hide();
    const auto shown = qScopeGuard([this] {
        w->setAttribute(Qt::WA_ShowWithoutActivating, false);
        w->show();
        QApplication::setActiveWindow(w);
        settle();
    });
    settle();
    auto holder = TestDatabase::openAnother();
    holder->beginTrans();
    holder->execute(QStringLiteral("LOCK TABLE CLINICAL_AREA..TBCLPATIENT IN ACCESS EXCLUSIVE MODE"));
    w->toolbarButton(QStringLiteral("Open"))->trigger();
    frmCathPatients* list = frmCathPatients::existing();
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->isLoading());
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->show();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    ASSERT_TRUE(list->MSHFlexList->isVisible());
    holder->rollbackTrans();
    ASSERT_TRUE(ReadWhole(list));
    settle();
    QApplication::setActiveWindow(w);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), list->txtSearch[0]);
    EXPECT_EQ(list->lblRecNum->text(), QString());
}

// An Alt key that nothing of the list or the bar answers types nothing where the keys are: Alt+P
// put "P" into the last-name box. Each box keeps its text, and the list stays on its row.
TEST_F(WindowKeys, AnAltLetterNothingAnswersTypesNothing)
{
    frmCathPatients* list = openCaseList();
    list->txtSearch[1]->setText(QStringLiteral("12"));
    for (QWidget* from : std::initializer_list<QWidget*>{list->txtSearch[0], list->txtSearch[1], list->MSHFlexList}) {
        for (Qt::KeyboardModifiers held : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier}) {
            SCOPED_TRACE(std::string(from->objectName().toLatin1().constData()) + (held & Qt::ShiftModifier ? " Alt+Shift+P" : " Alt+P"));
            from->setFocus(Qt::OtherFocusReason);
            settle();
            const int row = list->MSHFlexList->currentIndex().row();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, held);
            QTest::qWait(200);
            settle();
            EXPECT_EQ(list->txtSearch[0]->text(), QString());
            EXPECT_EQ(list->txtSearch[1]->text(), QStringLiteral("12"));
            EXPECT_EQ(list->MSHFlexList->currentIndex().row(), row);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget(), from);
        }
    }
    // plain letters are typed as ever
    QTest::keyClicks(list->txtSearch[0], QStringLiteral("aba"));
    EXPECT_EQ(list->txtSearch[0]->text().toUpper(), QStringLiteral("ABA"));
}

TEST_F(WindowKeys, EveryMenuOfTheBarOpensOnItsAltKeyWhereNoWindowHasTheKey)
{
    // nothing in front: the menu bar's keys are its own, each press alike ("R&eports" beside the
    // hidden "&Exit")
    struct Case { Qt::Key key; QMenu* menu; };
    for (const Case& c : {Case{Qt::Key_F, w->mnuFile}, Case{Qt::Key_E, w->mnuReports}, Case{Qt::Key_M, w->mnuMaintenance}}) {
        for (int press = 1; press <= 2; ++press) {
            SCOPED_TRACE(c.menu->title().toStdString() + " " + std::to_string(press));
            QApplication::setActiveWindow(w);
            QTest::keyClick(w, c.key, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == c.menu; }, 2000));
            // opened by its key, a menu has its first item shown chosen, so that Enter acts at once
            EXPECT_EQ(c.menu->activeAction(), firstItem(c.menu));
            if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
            QTest::keyClick(w->menuBar(), Qt::Key_Escape);
            settle();
        }
    }
}

// Alt+E, which the menu bar shares with its hidden "&Exit", then Enter: the first item of
// "R&eports", the census report, asks for its dates, as Alt+F then Enter opens the first of "&File".
TEST_F(WindowKeys, EnterOnAMenuOpenedByItsAltKeyActsOnItsFirstItem)
{
    UiScript::queueDialog(QStringLiteral("frmReport"), [](QDialog*) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == w->mnuReports; }, 2000));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmReport")});
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(WindowKeys, CtrlTabWalksEveryChildWindowAndCtrlShiftTabWalksBack)
{
    frmCathPatients* cases = openCaseList();
    w->mnuRegister->trigger(); // the general list
    settle();
    frmSearch* general = frmSearch::existing();
    ASSERT_TRUE(general);
    // a third: the census report's viewer, after its date prompt
    answerDates(nullptr, today(), today());
    w->mnuCLCensus->trigger();
    settle();
    QWidget* viewer = front();
    ASSERT_TRUE(viewer && viewer != cases && viewer != general);

    // each Ctrl+Tab (the Ctrl let go in between) goes on to the next window, never back to the last one
    auto ctrlTab = [](Qt::KeyboardModifiers extra) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier | extra);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
        settle();
    };
    const QList<QWidget*> forwards{cases, general, viewer, cases};
    for (QWidget* expected : forwards) {
        ctrlTab(Qt::NoModifier);
        EXPECT_EQ(front(), expected);
        EXPECT_TRUE(expected->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == expected);
    }
    const QList<QWidget*> backwards{viewer, general, cases};
    for (QWidget* expected : backwards) {
        ctrlTab(Qt::ShiftModifier);
        EXPECT_EQ(front(), expected);
    }
}

// Ctrl+F4 closes the child window holding the keys, whichever it is, as its frame's close button
// does: the platform's own close keys leave it out here.
TEST_F(WindowKeys, CtrlF4ClosesTheChildWindowInFront)
{
    frmCathPatients* cases = openCaseList();
    w->mnuRegister->trigger(); // the general list
    settle();
    QPointer<QWidget> general = frmSearch::existing();
    answerDates(nullptr, today(), today());
    w->mnuCLCensus->trigger(); // and a report's viewer
    settle();
    QPointer<QWidget> viewer = front();
    ASSERT_TRUE(general && viewer && viewer != cases && viewer != general);
    // The frames' own close keys as the X11 desktops have them (Ctrl+W alone): the test platform
    // counts Ctrl+F4 among them, where the frame would answer it itself.
    const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
    for (QMdiSubWindow* sub : w->mdiArea->subWindowList())
        for (QAction* a : sub->systemMenu()->actions())
            if (a->shortcuts().contains(ctrlF4)) {
                QList<QKeySequence> keys = a->shortcuts();
                keys.removeAll(ctrlF4);
                a->setShortcuts(keys);
            }

    // a menu of the bar dropped down has the keys: the window behind it stays
    w->mnuReports->popup(w->mapToGlobal(QPoint(40, 30)));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_F4, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(viewer.isNull());
    EXPECT_EQ(front(), viewer.data());
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    settle();

    for (const QPointer<QWidget>& closing : {viewer, general}) {
        ASSERT_EQ(front(), closing.data());
        ASSERT_TRUE(closing->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == closing);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        settle();
        EXPECT_TRUE(closing.isNull() || !closing->isVisible());
    }
    EXPECT_EQ(front(), cases);
    cases->txtSearch[0]->setFocus(Qt::OtherFocusReason); // the keys in its last-name box
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(frmCathPatients::isLoaded());
    EXPECT_TRUE(w->mdiArea->subWindowList().isEmpty() || !w->mdiArea->activeSubWindow());
}

TEST_F(WindowKeys, ThePatientListAndExitButtonsHaveThePlatformsKeys)
{
    frmCathPatients* list = openCaseList();
    list->parentWidget()->close(); // the list closed, the toolbar's "Patient List" opens it again
    settle();
    ASSERT_FALSE(frmCathPatients::isLoaded());
    QApplication::setActiveWindow(w);
    QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(frmCathPatients::isLoaded());
    EXPECT_EQ(front(), frmCathPatients::existing());

    // "Exit Application": its question, from wherever the focus is
    UiScript::queueAnswer(vbNo);
    QTest::keyClick(frmCathPatients::existing()->txtSearch[0], Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Are you sure you want to close Ostrivan?")});
    EXPECT_TRUE(w->isVisible());
}

// Ctrl+O brings the station's patient list forward with the keys in its first field, the last-name
// box, all of it chosen so that the next name typed replaces the last: from the list's own rows
// after a search, from the workspace in front, with the list closed, and for the general list where
// the station lists its patients there. (The keys stayed on the case list's rows, and the name
// typed next went nowhere.)
TEST_F(WindowKeys, CtrlOPutsTheKeysInThePatientListsFirstField)
{
    const FirstPageInTheClick inTheClick; // the searches' rows in their clicks: a test of the keys
    // a search by a last name the list holds: its rows take the keys
    const auto searched = [this](PatientListWindow* list) {
        list->txtSearch[0]->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(list->txtSearch[0], qobject_cast<frmSearch*>(list) ? QStringLiteral("CO") : QStringLiteral("ABELLERA"));
        QTest::keyClick(list->txtSearch[0], Qt::Key_Return);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), list->MSHFlexList);
    };
    const auto thenWorkspace = [&](PatientListWindow* list) {
        searched(list);
        ASSERT_TRUE(openWorkspace());
    };
    const struct {
        const char* from;
        bool generalList; // the station lists its patients in the general list
        std::function<void(PatientListWindow*)> before;
    } cases[] = {
        {"the list's rows", false, searched},
        {"the workspace", false, thenWorkspace},
        {"the list closed", false, [this](PatientListWindow* list) {
             list->parentWidget()->close();
             settle();
         }},
        {"the workspace over the general list", true, thenWorkspace},
        // the last-name box holding the keys and a name typed: the name typed next replaces it
        {"the last-name box", false, [](PatientListWindow* list) {
             list->txtSearch[0]->setFocus(Qt::OtherFocusReason);
             QTest::keyClicks(list->txtSearch[0], QStringLiteral("QX"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        setParameter(QStringLiteral("EnableCathLabRegistration"), c.generalList ? QStringLiteral("0") : QStringLiteral("1"));
        const auto shownList = [&c]() -> PatientListWindow* {
            if (c.generalList) return frmSearch::isLoaded() ? frmSearch::existing() : nullptr;
            return frmCathPatients::isLoaded() ? frmCathPatients::existing() : nullptr;
        };
        run(c.generalList ? &mdiCathLabMenu::mnuRegister_Click : &mdiCathLabMenu::mnuOpen_Click);
        settle();
        ASSERT_TRUE(shownList());
        c.before(shownList());
        if (HasFatalFailure()) return;
        QApplication::setActiveWindow(w);
        QWidget* keys = QApplication::focusWidget();
        QTest::keyClick(keys ? keys : static_cast<QWidget*>(w), Qt::Key_O, Qt::ControlModifier);
        settle();
        PatientListWindow* list = shownList();
        ASSERT_TRUE(list);
        EXPECT_EQ(front(), list);
        EXPECT_EQ(QApplication::focusWidget(), list->txtSearch[0]);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("UY"));
        EXPECT_EQ(list->txtSearch[0]->text(), QStringLiteral("UY"));
        delete frmFinal::existing();
        delete frmCathPatients::existing();
        delete frmSearch::existing();
        settle();
    }
}

// In a grid whose Tab walks its cells Ctrl+Tab is the grid's (it leaves it); elsewhere in the
// window it walks on to the next one.
TEST_F(WindowKeys, CtrlTabLeavesAGridOfCellsThenWalksTheWindows)
{
    frmCathPatients* cases = openCaseList();
    const QString id = QStringLiteral("2026900001");
    Selection.SelectedIDNum = id;
    Selection.SelectedHospNum = cases->MSHFlexList->TextMatrix(1, 1);
    WorkspaceHandOff::OpenFromList(Selection.SelectedHospNum, id);
    settle();
    frmFinal* ws = frmFinal::existing();
    ASSERT_EQ(front(), ws);
    FlexGrid* orders = ws->mshflexOrders;
    orders->setFocus(Qt::TabFocusReason);
    orders->setCurrentCell(1, OrderRow::Code);
    QTest::keyClick(orders, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
    settle();
    EXPECT_EQ(front(), ws);
    EXPECT_NE(QApplication::focusWidget(), orders);
    EXPECT_TRUE(ws->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
    settle();
    EXPECT_EQ(front(), cases);
    ws->close();
    settle();
}

// In a dialog over a child window Ctrl+Tab and Ctrl+Shift+Tab are the dialog's: the windows behind it
// stay as they are, and a text box that takes Tab as a character is left by them. (They brought the
// case list forward behind the workspace's precautions, the dialog then standing over the list; in
// the precautions' details they did nothing.)
TEST_F(WindowKeys, CtrlTabInADialogLeavesTheWindowsBehindIt)
{
    frmCathPatients* cases = openCaseList();
    frmFinal* ws = workspaceFromList(QStringLiteral("2026900001"));
    ASSERT_TRUE(ws);
    ASSERT_EQ(front(), ws);
    QStringList seen;
    UiScript::queueDialog(QStringLiteral("frmPrecautions"), [&](QDialog* d) {
        auto* p = static_cast<frmPrecautions*>(d);
        p->cmdBtn[1]->click(); // Edit: the keys in the details
        for (Qt::KeyboardModifiers extra : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            p->txtPrecautions->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(p->txtPrecautions, Qt::Key_Tab, Qt::ControlModifier | extra);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
            settle();
            QWidget* keys = QApplication::focusWidget();
            seen << (front() == ws ? QStringLiteral("workspace") : front() == cases ? QStringLiteral("case list") : QStringLiteral("other"))
                 << (d->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"))
                 << (keys == p->txtPrecautions ? QStringLiteral("in the details") : keys && d->isAncestorOf(keys) ? QStringLiteral("moved on")
                                                                                                                  : QStringLiteral("lost"));
        }
        EXPECT_FALSE(p->txtPrecautions->toPlainText().contains(QLatin1Char('\t')));
        d->reject();
    });
    ws->cmdPrecautions->click();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("workspace"), QStringLiteral("open"), QStringLiteral("moved on"), QStringLiteral("workspace"),
                                 QStringLiteral("open"), QStringLiteral("moved on")}));
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmPrecautions")});
    ws->close();
    settle();
}

// With the workspace in front, every Alt letter the main window shows reaches exactly one thing, on
// every page the workspace offers: a button pressed, a tab shown, or an item of the menu bar (its
// menu opened, or the item run), the same thing whatever page is shown; and every control with a
// letter is reached on some page. (Alt+S gave the focus to "&Save" and the "&Send Requests" tab by
// turns, Alt+C to "&Central Supply" and the "&Clinical Summary" tab, and none of them acted; then
// Alt+S saved on one page and showed the "&Send Requests" tab on the others.)
TEST_F(WindowKeys, EveryAltLetterShownWithTheWorkspaceInFrontReachesOneThing)
{
    openCaseList();
    const QString id = QStringLiteral("2026900001");
    // a section on cash basis: "Clinical Assessment" shows too; no notice of the patient's own medicines
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyNU = 0, PatientsMed = 0 WHERE IDNum = ?"), {id});
    frmFinal* ws = openWorkspace(id);
    ASSERT_EQ(front(), ws);
    ASSERT_TRUE(ws->cmdNextPatient[9]->isVisible());
    auto* wsWindow = qobject_cast<QMdiSubWindow*>(ws->parentWidget());
    ASSERT_NE(wsWindow, nullptr);

    // what a letter can reach: a name for each
    struct Owner {
        QString name;
        Qt::Key key;
    };
    const auto keyOf = [](const QString& caption) {
        const QKeySequence m = QKeySequence::mnemonic(caption);
        return m.isEmpty() ? Qt::Key_unknown : m[0].key();
    };
    const auto owners = [&] {
        QList<Owner> all;
        for (QAction* a : w->menuBar()->actions())
            if (a->isVisible() && keyOf(a->text()) != Qt::Key_unknown) all.append({QStringLiteral("bar ") + a->text(), keyOf(a->text())});
        for (QWidget* c : ws->findChildren<QWidget*>()) {
            if (!c->isVisible() || !c->isEnabled()) continue;
            if (auto* b = qobject_cast<QAbstractButton*>(c); b && keyOf(b->text()) != Qt::Key_unknown)
                all.append({QStringLiteral("button ") + b->text(), keyOf(b->text())});
            if (auto* bar = qobject_cast<QTabBar*>(c))
                for (int i = 0; i < bar->count(); ++i)
                    if (i != bar->currentIndex() && bar->isTabEnabled(i) && keyOf(bar->tabText(i)) != Qt::Key_unknown)
                        all.append({QStringLiteral("tab ") + bar->tabText(i), keyOf(bar->tabText(i))});
        }
        return all;
    };

    QSet<QString> everyOwner, reachedSomewhere;
    QMap<int, QSet<QString>> reachedByKey; // what each letter reached, page by page
    for (int page = 0; page < ws->tabSSTab1->count(); ++page) {
        if (!ws->tabSSTab1->isTabEnabled(page)) continue;
        const auto show = [&] {
            w->mdiArea->setActiveSubWindow(wsWindow);
            ws->tabSSTab1->setCurrentIndex(page);
            ws->tabSSTab1->tabBar()->setFocus(Qt::TabFocusReason);
            settle();
        };
        show();
        QSet<int> keys;
        for (const Owner& o : owners()) {
            keys.insert(o.key);
            everyOwner.insert(o.name);
        }
        for (const int key : keys) {
            const QString trace = QStringLiteral("page %1, Alt+%2").arg(ws->tabSSTab1->tabText(page), QKeySequence(key).toString());
            SCOPED_TRACE(trace.toStdString());
            show();
            ASSERT_EQ(front(), ws);
            UiScript::reset();
            UiScript::queueAnswer(vbNo); // "Do you want to exit?": the workspace stays
            QList<std::pair<QString, std::shared_ptr<QSignalSpy>>> spies;
            for (QAbstractButton* b : ws->findChildren<QAbstractButton*>())
                spies.append({QStringLiteral("button ") + b->text(), std::make_shared<QSignalSpy>(b, &QAbstractButton::clicked)});
            for (QAction* a : w->menuBar()->actions())
                spies.append({QStringLiteral("bar ") + a->text(), std::make_shared<QSignalSpy>(a, &QAction::triggered)});
            QMap<QTabBar*, int> tabsBefore;
            for (QTabBar* bar : ws->findChildren<QTabBar*>()) tabsBefore.insert(bar, bar->currentIndex());

            const auto reachedNow = [&] {
                QStringList out;
                for (const auto& [name, spy] : spies)
                    if (!spy->isEmpty()) out << name;
                for (auto it = tabsBefore.cbegin(); it != tabsBefore.cend(); ++it)
                    if (it.key()->currentIndex() != it.value()) out << QStringLiteral("tab ") + it.key()->tabText(it.key()->currentIndex());
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) out << QStringLiteral("bar ") + menu->title();
                return out;
            };
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
            // a button's Alt key presses it for a tenth of a second, then clicks: waited for as long
            // as a slow run needs, then a little more for a second one
            (void)QTest::qWaitFor([&] { return !reachedNow().isEmpty(); }, 3000); // none reached: told below
            QTest::qWait(200);
            const QStringList reached = reachedNow();
            EXPECT_EQ(reached.size(), 1) << reached.join(QStringLiteral(", ")).toStdString();
            for (const QString& r : reached) {
                reachedSomewhere.insert(r);
                reachedByKey[key].insert(r);
            }

            // back as it was: the bar's menu closed, what the key opened closed
            if (QWidget* popup = QApplication::activePopupWidget()) {
                QTest::keyClick(popup, Qt::Key_Escape);
                QTest::keyClick(w->menuBar(), Qt::Key_Escape);
            }
            settle();
            for (QMdiSubWindow* child : w->mdiArea->subWindowList())
                if (child != wsWindow && child->widget() != frmCathPatients::existing()) child->close();
            settle();
            ASSERT_TRUE(frmFinal::existing());
        }
    }
    for (auto it = reachedByKey.cbegin(); it != reachedByKey.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << "Alt+" << QKeySequence(it.key()).toString().toStdString() << " reached "
                                        << QStringList(it.value().begin(), it.value().end()).join(QStringLiteral(" or ")).toStdString()
                                        << " by the page shown";
    const QSet<QString> unreached = everyOwner - reachedSomewhere;
    EXPECT_TRUE(unreached.isEmpty()) << QStringList(unreached.begin(), unreached.end()).join(QStringLiteral(", ")).toStdString();
}

// The menu bar left by Escape gives the keys back to the window, also after one menu's Escape
// then another menu's Alt key (Qt would keep the bar as the widget to go back to).
TEST_F(WindowKeys, EscapeFromTheMenuBarGivesTheKeysBackToTheWindow)
{
    frmCathPatients* cases = openCaseList();
    QLineEdit* box = cases->txtSearch[0];
    ASSERT_EQ(QApplication::focusWidget(), box);
    const auto press = [this](Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* popup = QApplication::activePopupWidget();
        QWidget* target = popup ? popup : QApplication::focusWidget();
        QTest::keyClick(target ? target : w, key, m);
        settle();
    };
    struct Case { const char* keys; QList<QPair<Qt::Key, Qt::KeyboardModifiers>> presses; };
    const Case cases_[] = {
        {"Alt+F Esc Esc", {{Qt::Key_F, Qt::AltModifier}, {Qt::Key_Escape, {}}, {Qt::Key_Escape, {}}}},
        {"Alt+F Esc Alt+M Esc Esc",
         {{Qt::Key_F, Qt::AltModifier}, {Qt::Key_Escape, {}}, {Qt::Key_M, Qt::AltModifier}, {Qt::Key_Escape, {}}, {Qt::Key_Escape, {}}}},
    };
    for (const Case& c : cases_) {
        SCOPED_TRACE(c.keys);
        box->clear();
        for (const auto& [key, m] : c.presses) press(key, m);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("UY"));
        EXPECT_EQ(box->text(), QStringLiteral("UY"));
    }
}

TEST_F(WindowKeys, EscapeClosesTheReprintWindowsWhereverTheFocusIs)
{
    // Escape is the window's close wherever the focus is, the search type's list included.
    for (QAction* menu : {w->mnuReprintNHI, w->mnuRequestForm}) {
        SCOPED_TRACE(menu->text().toStdString());
        bool closed = false;
        const QString name = menu == w->mnuReprintNHI ? QStringLiteral("frmRequestCensusCharging") : QStringLiteral("frmRequestReprint");
        UiScript::queueDialog(name, [&closed](QDialog* d) {
            auto* reprint = static_cast<RequestReprintWindow*>(d);
            for (QWidget* where : {static_cast<QWidget*>(reprint->cboSearchType), static_cast<QWidget*>(reprint->txtKey)}) {
                reprint->show();
                where->setFocus(Qt::TabFocusReason);
                QTest::keyClick(where, Qt::Key_Down); // the last type stays chosen
                EXPECT_EQ(reprint->cboSearchType->currentText(), QStringLiteral("Lastname"));
                QTest::keyClick(where, Qt::Key_Escape);
                closed = !reprint->isVisible() && reprint->result() == QDialog::Rejected;
                if (!closed) return;
            }
        });
        menu->trigger();
        EXPECT_TRUE(closed);
    }
}

// Receivable Update opens where typing works, the entry box over the first row's department, and
// "Search Patient" has its Alt key.
TEST_F(WindowKeys, ReceivableUpdateOpensInItsEntryBox)
{
    w->mnuRecvbles->trigger();
    settle();
    frmRecievable* r = frmRecievable::existing();
    ASSERT_TRUE(r && r->isVisible());
    QWidget* at = QApplication::focusWidget();
    ASSERT_EQ(at, r->txtEntry) << (at ? at->objectName().toStdString() : std::string());
    EXPECT_TRUE(r->txtEntry->isVisible());
    EXPECT_EQ((QList<int>{r->mshflexEntry->Row(), r->mshflexEntry->Col()}), (QList<int>{1, 1}));
    QTest::keyClicks(at, QStringLiteral("hs"));
    EXPECT_EQ(r->txtEntry->text(), QStringLiteral("HS"));
    UiScript::queueDialog(QStringLiteral("frmSearchRecievable"), [](QDialog* d) { d->reject(); });
    QTest::keyClick(at, Qt::Key_P, Qt::AltModifier);
    QTest::qWait(200); // a button's Alt key presses it for a tenth of a second, then clicks
    settle();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmSearchRecievable")});
    EXPECT_EQ(r->focusWidget(), r->txtEntry); // back in the entry box, as after every search
    r->close();
}

// The patient header's boxes show the patient and take no key: Tab round the window, from the
// entry box back to it, passes them by, not through sixteen stops where typing goes nowhere.
TEST_F(WindowKeys, ReceivableUpdateTabsPastItsPatientHeader)
{
    w->mnuRecvbles->trigger();
    settle();
    frmRecievable* r = frmRecievable::existing();
    ASSERT_TRUE(r && r->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), r->txtEntry);
    QList<QWidget*> passed;
    QTest::keyClick(r->txtEntry, Qt::Key_Tab);
    EXPECT_TRUE(tabTo(r->txtEntry, &passed));
    EXPECT_TRUE(passed.contains(r->Command1[3])); // "Search Patient" on the way
    const QList<QLineEdit*> header = r->frame3->findChildren<QLineEdit*>();
    ASSERT_EQ(header.size(), 16);
    for (QLineEdit* box : header) EXPECT_FALSE(passed.contains(box)) << box->objectName().toStdString();
    r->close();
}


// Keys typed while the window was busy (a look-up that failed) come to the program once its
// notice is up, before the window manager has given the notice the keys: Alt+S, meant for the
// entry, never saves from under the notice.
TEST_F(WindowKeys, KeysTypedBeforeANoticeCameUpNeverActOnTheWindowUnderIt)
{
    const QString id = QStringLiteral("2026900001"); // on account, its charges not cleared
    conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = ?"), {id});
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = 1 WHERE IDNum = ?"), {id});
    const ChargingComponents components(conn()); // the item look-ups, as start-up makes them
    openWorkspace(id);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    QTest::qWait(200); // a button's Alt key presses it for a tenth of a second
    settle();
    frmCharge* charging = frmCharge::existing();
    ASSERT_TRUE(charging && front() == charging);
    ASSERT_EQ(QApplication::focusWidget(), charging->txtEntry);
    for (const char* typed : {"HS", "HS001", "", "", "HS"}) { // a line of HS001 (its quantity and price kept), then HS
        QTest::keyClicks(charging->txtEntry, QString::fromLatin1(typed));
        QTest::keyClick(charging->txtEntry, Qt::Key_Return);
        settle();
    }
    ASSERT_EQ((QList<int>{charging->mshflexEntry->Row(), charging->mshflexEntry->Col()}), (QList<int>{2, 2}))
        << UiScript::texts().join(QLatin1Char('|')).toStdString();
    QSignalSpy saves(charging->Command1[0], &QAbstractButton::clicked);

    TableOutOfReach charges(conn(), QStringLiteral("BILLING..tbBillDailyBill")); // the look-up of what was posted today fails
    QStringList shown; // the notice, and what came up after it
    bool typedAhead = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && !std::exchange(typedAhead, true)) {
            // the main window still active, as the desktop leaves it until it activates the notice:
            // the key offered to the entry's box, then matched against the shortcuts of the window
            // still active (on X11 the covered window is offered it, and the notice keeps it from it)
            QApplication::setActiveWindow(w);
            QTest::keyClick(w->focusWidget(), Qt::Key_S, Qt::AltModifier);
            QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
            return;
        }
        shown << (box ? box->text() : QString::fromLatin1(modal->metaObject()->className()));
        // the notice read; a save Alt+S started is answered No (its access code closed)
        if (QAbstractButton* no = box ? box->button(QMessageBox::No) : nullptr) no->click();
        else if (box) QTest::keyClick(box, Qt::Key_Return);
        else modal->close();
    });
    answer.start(0);
    UiScript::setActive(false);
    QTest::keyClicks(charging->txtEntry, QStringLiteral("HS002"));
    QTest::keyClick(charging->txtEntry, Qt::Key_Return);
    QTest::qWait(300); // a click Alt+S started would have come by now
    UiScript::setActive(true);
    answer.stop();
    settle();
    ASSERT_TRUE(typedAhead) << "no notice came up";
    EXPECT_EQ(saves.count(), 0);
    ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.first().contains(QStringLiteral("Please notify your IT department."))) << shown.first().toStdString();
}

// The workspace opened from the case list, in its window of the main window, takes the keys in a
// control that takes them: the window's activation put them in the first box of its patient header
// (read-only, no Tab stop), where Ctrl+A and typing went nowhere.
TEST_F(WindowKeys, TheWorkspaceOpensWithTheKeysOutsideItsPatientHeader)
{
    for (const char* id : {"2026900003", "2026000003"}) {
        SCOPED_TRACE(id);
        frmFinal* ws = workspaceFromList(QString::fromLatin1(id));
        ASSERT_TRUE(ws && ws->isVisible());
        QWidget* keys = QApplication::focusWidget();
        ASSERT_NE(keys, nullptr);
        EXPECT_TRUE(ws->isAncestorOf(keys)) << keys->objectName().toStdString();
        const QList<QWidget*> header = {ws->txtID,         ws->txtPno,       ws->txtPatient,        ws->txtSex,     ws->txtStatus,
                                        ws->txtDob,        ws->txtAge,       ws->txtRoom,           ws->txtPxAccount, ws->txtDoctor1,
                                        ws->txtDoctor2,    ws->txtDoctor3,   ws->txtDateAdmitted,   ws->txtDateDischarged,
                                        ws->txtDiagnosis,  ws->txtAdiet,     ws->txtBloodType};
        EXPECT_FALSE(header.contains(keys)) << keys->objectName().toStdString();
        EXPECT_TRUE(keys->focusPolicy() & Qt::TabFocus) << keys->objectName().toStdString();
        ws->close();
        settle();
    }
}

} // namespace
