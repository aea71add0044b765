// The Alt letters of the main window, window by window as the program opens them: with a child
// window in front, on every page it shows, no letter is given to two things at once (the menu bar's
// items take the same keys), and in a window of pages a letter means one thing whatever page is
// shown. (Alt+S was "&Save" on one page of the workspace and the "&Send Requests" tab on the others,
// Alt+C "&Central Supply" or the "&Clinical Summary" tab, and the charging entry's "&Refresh" kept
// Alt+R from the bar's "&Receivable Update".)
#include "shell/ShellTest.h"

#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmCashAssessment.h"
#include "receivables/frmRecievable.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace {

// The Alt letters a window shows as it stands, each with what takes it, named by its kind and
// caption: the bar's items shown and the window's controls shown and enabled (buttons, labels with
// a buddy, group boxes, tabs, Alt shortcuts). A switched-off tab shows its letter greyed and takes
// no key: those apart.
struct Letters {
    QMap<QString, QStringList> taken;
    QMap<QString, QStringList> greyed;
};

Letters lettersShown(const QMenuBar* bar, QWidget* child)
{
    Letters letters;
    const auto add = [](QMap<QString, QStringList>& to, const QString& caption, const QString& owner) {
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (!key.isEmpty()) to[key.toString()] << owner + QLatin1Char(' ') + caption;
    };
    for (QAction* a : bar->actions())
        if (a->isVisible() && a->isEnabled()) add(letters.taken, a->text(), QStringLiteral("bar"));
    for (QWidget* c : child->findChildren<QWidget*>()) {
        if (auto* t = qobject_cast<QTabBar*>(c); t && t->isVisible()) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i)) add(t->isEnabled() && t->isTabEnabled(i) ? letters.taken : letters.greyed, t->tabText(i), QStringLiteral("tab"));
        }
        if (!c->isVisible() || !c->isEnabled()) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(c)) add(letters.taken, b->text(), QStringLiteral("button"));
        else if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy()) add(letters.taken, l->text(), QStringLiteral("label"));
        else if (auto* g = qobject_cast<QGroupBox*>(c)) add(letters.taken, g->title(), QStringLiteral("group"));
    }
    for (QShortcut* s : child->findChildren<QShortcut*>()) {
        auto* owner = qobject_cast<QWidget*>(s->parent());
        if (!s->isEnabled() || !owner || !owner->isVisible() || !owner->isEnabled()) continue;
        for (const QKeySequence& key : s->keys())
            if (key.count() == 1 && key[0].keyboardModifiers() == Qt::AltModifier)
                letters.taken[key.toString()] << QStringLiteral("shortcut ") + key.toString();
    }
    return letters;
}

// Every page the window can show: each enabled tab of its tab widgets (those not on another's
// page) in turn, and on each page each enabled tab of the tab widgets it shows. `visit` gets the
// page's name.
void eachPage(QWidget* window, const std::function<void(const QString&)>& visit)
{
    const auto outer = [window](const QTabWidget* t) {
        for (QWidget* p = t->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<QTabWidget*>(p)) return false;
        return true;
    };
    QList<QTabWidget*> tops = window->findChildren<QTabWidget*>();
    tops.removeIf([&](const QTabWidget* t) { return !outer(t) || !t->isVisible(); });
    if (tops.isEmpty()) return visit(QStringLiteral("the window"));
    for (QTabWidget* top : tops) {
        for (int i = 0; i < top->count(); ++i) {
            if (!top->isTabEnabled(i)) continue;
            top->setCurrentIndex(i);
            QCoreApplication::processEvents();
            QList<QTabWidget*> inner = top->widget(i)->findChildren<QTabWidget*>();
            inner.removeIf([](const QTabWidget* t) { return !t->isVisible(); });
            if (inner.isEmpty()) visit(top->tabText(i));
            for (QTabWidget* t : inner)
                for (int j = 0; j < t->count(); ++j) {
                    if (!t->isTabEnabled(j)) continue;
                    t->setCurrentIndex(j);
                    QCoreApplication::processEvents();
                    visit(top->tabText(i) + QStringLiteral(" / ") + t->tabText(j));
                }
        }
    }
}

class AltLetters : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        showMainWindow();
        // a stay on cash basis for the pharmacy (the clinical assessment shows), no patient's medicines notice
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyNU = 0, PatientsMed = 0 WHERE IDNum = ?"), {kStay});
    }
    void TearDown() override
    {
        delete frmCashAssessment::existing();
        delete frmAssessmentClinical::existing();
        delete frmRecievable::existing();
        ShellTest::TearDown();
    }
    // The window a menu bar item opens.
    QWidget* fromMenu(QAction* item)
    {
        item->trigger();
        settle();
        return front();
    }
    // The window a button of the workspace's action bar opens, the department's charges on cash
    // basis or not (the cash assessment's gate, and the charging entry's).
    QWidget* fromWorkspace(int element, bool cathlabCash = false)
    {
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = ? WHERE IDNum = ?"), {cathlabCash ? 0 : 1, kStay});
        frmFinal* ws = openWorkspace(kStay);
        ws->cmdNextPatient[element]->click();
        settle();
        return front();
    }
    static inline const QString kStay = QStringLiteral("2026000002"); // not cleared by the department
};

TEST_F(AltLetters, NoLetterIsGivenToTwoThingsAtOnceAndEachMeansOneThingOnEveryPage)
{
    const struct {
        const char* window;
        std::function<QWidget*()> open;
    } windows[] = {
        {"case list", [this] { return static_cast<QWidget*>(caseListByToolbar()); }},
        {"general list", [this] { return fromMenu(w->mnuRegister); }},
        {"workspace", [this] { return static_cast<QWidget*>(openWorkspace(kStay)); }},
        {"charging entry", [this] { return fromWorkspace(5); }},
        {"cash assessment", [this] { return fromWorkspace(7, true); }},
        {"clinical assessment", [this] { return fromWorkspace(9); }},
        {"receivable update", [this] { return fromMenu(w->mnuRecvbles); }},
    };
    for (const auto& win : windows) {
        SCOPED_TRACE(win.window);
        QWidget* child = win.open();
        ASSERT_TRUE(child && child->isVisible()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
        QMap<QString, QSet<QString>> meanings; // each letter, what takes it on some page
        QMap<QString, QSet<QString>> greyed;
        eachPage(child, [&](const QString& page) {
            const Letters shown = lettersShown(w->menuBar(), child);
            for (auto it = shown.taken.cbegin(); it != shown.taken.cend(); ++it) {
                EXPECT_EQ(it.value().size(), 1) << page.toStdString() << ": " << it.key().toStdString() << " is "
                                                << it.value().join(QStringLiteral(", ")).toStdString();
                for (const QString& owner : it.value()) meanings[it.key()].insert(owner);
            }
            for (auto it = shown.greyed.cbegin(); it != shown.greyed.cend(); ++it)
                for (const QString& owner : it.value()) greyed[it.key()].insert(owner);
        });
        for (auto it = meanings.cbegin(); it != meanings.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << " is "
                                            << QStringList(it.value().begin(), it.value().end()).join(QStringLiteral(" or ")).toStdString()
                                            << " by the page shown";
        // a letter shown greyed on a switched-off tab is none that something else takes
        for (auto it = greyed.cbegin(); it != greyed.cend(); ++it)
            EXPECT_FALSE(meanings.contains(it.key())) << QStringList(it.value().begin(), it.value().end()).join(QStringLiteral(", ")).toStdString()
                                                      << " shows the letter of "
                                                      << QStringList(meanings[it.key()].begin(), meanings[it.key()].end()).join(QStringLiteral(", ")).toStdString();
    }
}

// Every item of the File and Reports menus has a letter of its own there, and with the menu opened
// by its Alt key the letter chooses the item (arrows and Enter were the only way).
TEST_F(AltLetters, EveryItemOfTheFileAndReportsMenusIsChosenByItsLetter)
{
    const struct {
        QMenu* menu;
        Qt::Key opens;
    } menus[] = {{w->mnuFile, Qt::Key_F}, {w->mnuReports, Qt::Key_E}};
    for (const auto& m : menus) {
        SCOPED_TRACE(m.menu->title().toStdString());
        QStringList letters;
        for (QAction* item : m.menu->actions()) {
            if (item->isSeparator()) continue;
            SCOPED_TRACE(item->text().toStdString());
            const QKeySequence letter = QKeySequence::mnemonic(item->text());
            ASSERT_FALSE(letter.isEmpty()); // hidden items too: rights may show them
            EXPECT_FALSE(letters.contains(letter.toString()));
            letters << letter.toString();
            if (!item->isVisible() || !item->isEnabled()) continue;
            QSignalSpy chosen(item, &QAction::triggered);
            // the main window in front again after what the last item opened
            w->activateWindow();
            QApplication::setActiveWindow(w); // the platform may grant it later, or not offscreen
            settle();
            QWidget* keys = QApplication::focusWidget();
            QTest::keyClick(keys ? keys : static_cast<QWidget*>(w), m.opens, Qt::AltModifier);
            ASSERT_EQ(QApplication::activePopupWidget(), m.menu);
            QTest::keyClick(m.menu, letter[0].key());
            settle();
            EXPECT_EQ(chosen.count(), 1);
            EXPECT_FALSE(QApplication::activePopupWidget());
            w->mdiArea->closeAllSubWindows(); // what it opened, the next item's menu opened from the main window
            settle();
        }
    }
}

// Alt+R is the menu bar's "&Receivable Update" with the charging entry or the receivable update in
// front, and their refresh buttons take Alt+H, as the patient lists' does.
TEST_F(AltLetters, AltROpensReceivableUpdateFromTheEntryWindowsAndAltHRefreshes)
{
    const struct {
        const char* window;
        std::function<QWidget*()> open;
        std::function<QPushButton*(QWidget*)> refresh;
    } windows[] = {
        {"charging entry", [this] { return fromWorkspace(5); }, [](QWidget* w) { return static_cast<frmCharge*>(w)->cmdRefresh; }},
        {"receivable update", [this] { return fromMenu(w->mnuRecvbles); },
         [](QWidget* w) { return static_cast<frmRecievable*>(w)->Command1[5]; }},
    };
    for (const auto& win : windows) {
        SCOPED_TRACE(win.window);
        QWidget* child = win.open();
        ASSERT_TRUE(child && child->isVisible()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
        QWidget* keys = QApplication::focusWidget();
        ASSERT_TRUE(keys && child->isAncestorOf(keys));
        QSignalSpy receivables(w->mnuRecvbles, &QAction::triggered);
        QSignalSpy refreshed(win.refresh(child), &QPushButton::clicked);
        QTest::keyClick(keys, Qt::Key_R, Qt::AltModifier);
        QTest::qWait(200); // a button's Alt key presses it for a tenth of a second, then clicks
        settle();
        EXPECT_EQ(receivables.count(), 1);
        EXPECT_EQ(refreshed.count(), 0);
        EXPECT_EQ(front(), frmRecievable::existing());

        w->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget()));
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return refreshed.count() > 0; }, 3000)); // however slow the run
        settle();
        EXPECT_EQ(refreshed.count(), 1);
        EXPECT_EQ(receivables.count(), 1);
    }
}

} // namespace
