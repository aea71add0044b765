// The Alt letters of the main window, window by window as the program opens them: with a child
// window in front, on every page it shows, no letter is given to two things at once (the menu bar's
// items take the same keys), in a window of pages a letter means one thing whatever page is shown,
// and the entry windows' buttons, options and tabs each have one. (Alt+S was "&Save" on one page of
// the workspace and the "&Send Requests" tab on the others, Alt+C "&Central Supply" or the
// "&Clinical Summary" tab, and the charging entry's "&Refresh" kept Alt+R from the bar's
// "&Receivable Update".)
#include "shell/ShellTest.h"

#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmCashAssessment.h"
#include "components/StationComponents.h"
#include "medication_requests/frmPharmacyRequest.h"
#include "platform/ui/FlexGrid.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "returns/frmReturn.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace {

// The Alt letters a window shows as it stands, each with what takes it, named by its kind and
// caption: the bar's items shown (none over a modal dialog, which keeps the keys from the bar) and
// the window's controls shown and enabled (buttons, labels with a buddy, group boxes, tabs, Alt
// shortcuts). A switched-off tab shows its letter greyed and takes no key: those apart.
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
    if (bar)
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

// The buttons, options and tabs under `within` (itself included) shown and enabled, each named by
// its kind and caption: those whose caption has no letter in `missing`, and all of them by their
// words in `shown`. A button with no word to take a letter from (the tab row's arrows) apart.
void lettersOfControls(QWidget* within, QStringList& missing, QSet<QString>& shown)
{
    QList<QWidget*> all = within->findChildren<QWidget*>();
    all.prepend(within);
    const auto look = [&](const QString& kind, const QString& caption) {
        if (QKeySequence::mnemonic(caption).isEmpty()) missing << kind + QLatin1Char(' ') + caption;
        shown.insert(QString(caption).remove(QLatin1Char('&')));
    };
    for (QWidget* c : all) {
        if (auto* t = qobject_cast<QTabBar*>(c); t && t->isVisible() && t->isEnabled())
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i) && t->isTabEnabled(i)) look(QStringLiteral("tab"), t->tabText(i));
        auto* b = qobject_cast<QAbstractButton*>(c);
        if (!b || !b->isVisible() || !b->isEnabled() || !b->text().contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) continue;
        look(qobject_cast<QRadioButton*>(b) ? QStringLiteral("option") : QStringLiteral("button"), b->text());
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
        // the patient component start-up connects, which the returns read their patient through
        m_patient = std::make_unique<Patient>(QStringLiteral("prjpatientdll.Patient"));
        m_patient->InitConnect(conn().connectionString());
        Session.PatientRecord = m_patient.get();
    }
    void TearDown() override
    {
        delete frmCashAssessment::existing();
        delete frmAssessmentClinical::existing();
        delete frmRecievable::existing();
        frmSearchRecievable::Unload();
        Session.PatientRecord = nullptr;
        m_patient.reset();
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

    // A window as the program opens it, handed to `look` while it shows: a child in front of the
    // main window, or a modal dialog in its own loop.
    using Look = std::function<void(QWidget*)>;
    struct Window {
        const char* name;
        std::function<void(const Look&)> open;
        // what turns on the controls it keeps off until the nurse chooses something, as she does it
        std::function<void(QWidget*)> turnOn;
        // where every button, option and tab shown and enabled has a letter (none: not asked of the
        // window here), and the captions the walk must have found so
        std::function<QWidget*(QWidget*)> lettered;
        QStringList reached;
    };
    std::vector<Window> windows()
    {
        const auto child = [this](std::function<QWidget*()> open) {
            return [open](const Look& look) { look(open()); };
        };
        // the pharmacy's or the central supply's menu from the workspace of a stay with issued
        // items, and its "Post Returned ..."
        const auto returns = [this](int element) {
            return [this, element](const Look& look) {
                UiScript::queueDialog(QStringLiteral("frmPharmacyRequest"),
                                      [](QDialog* d) { static_cast<frmPharmacyRequest*>(d)->cmdRequest[3]->click(); });
                UiScript::queueDialog(QStringLiteral("frmReturn"), [look](QDialog* d) { look(d); });
                openWorkspace(kIssuedStay)->cmdNextPatient[element]->click();
                settle();
            };
        };
        const auto window = [](QWidget* w) { return w; };
        return {
            {"case list", child([this] { return static_cast<QWidget*>(caseListByToolbar()); }), nullptr, nullptr, {}},
            {"general list", child([this] { return fromMenu(w->mnuRegister); }), nullptr, window,
             {QStringLiteral("New Registration"), QStringLiteral("In Patient"), QStringLiteral("Out Patient")}},
            {"workspace", child([this] { return static_cast<QWidget*>(openWorkspace(kStay)); }), nullptr,
             // its own row of tabs: the buttons of its pages and the results' tabs are many, and the
             // letters nothing takes would not go round
             [](QWidget* w) -> QWidget* { return static_cast<frmFinal*>(w)->tabSSTab1->tabBar(); },
             {QStringLiteral("Nurses Activity Request")}},
            {"charging entry", child([this] { return fromWorkspace(5); }),
             // a posted line chosen in the list: Reprint on
             [](QWidget* w) {
                 ListGrid* list = static_cast<frmCharge*>(w)->MSHFlexList;
                 ASSERT_GT(list->Rows(), 1);
                 GridDriver::clickRow(list, 1);
                 settle();
             },
             window,
             {QStringLiteral("Revoke"), QStringLiteral("Reprint"), QStringLiteral("Regular"), QStringLiteral("Over Time"),
              QStringLiteral("On-Call"), QStringLiteral("YES"), QStringLiteral("NO")}},
            {"cash assessment", child([this] { return fromWorkspace(7, true); }), nullptr, nullptr, {}},
            {"clinical assessment", child([this] { return fromWorkspace(9); }), nullptr, nullptr, {}},
            {"receivable update", child([this] { return fromMenu(w->mnuRecvbles); }),
             // a discharged patient with late charges picked through "Search Patient", and a
             // posted line chosen: Reprint and Revoke
             [](QWidget* w) {
                 auto* f = static_cast<frmRecievable*>(w);
                 UiScript::queueDialog(QStringLiteral("frmSearchRecievable"), [](QDialog* d) {
                     auto* s = static_cast<frmSearchRecievable*>(d);
                     s->txtSearch[2]->setText(kLateChargedStay);
                     s->Command1->click();
                     for (int r = 1; r < s->MSHFlexList->Rows(); ++r)
                         if (s->MSHFlexList->TextMatrix(r, 2) == kLateChargedStay) s->MSHFlexList->setCurrentCell(r, 1);
                     QTest::keyClick(s->MSHFlexList, Qt::Key_Return);
                 });
                 f->Command1[3]->click();
                 settle();
                 ASSERT_GT(f->MSHFlexList->Rows(), 1) << UiScript::texts().join(QLatin1Char('|')).toStdString();
                 GridDriver::clickRow(f->MSHFlexList, 1);
                 settle();
             },
             window, {QStringLiteral("Reprint"), QStringLiteral("Revoke")}},
            {"post returned medicines", returns(1), nullptr, window, {QStringLiteral("List of Posted Medicines")}},
            {"post returned supplies", returns(2), nullptr, window, {QStringLiteral("List of Posted Supplies")}},
        };
    }
    // Opens the window its way and runs `look` on each of its pages as opened and, where the window
    // has controls to turn on, again once they are on; `where` names the state and the page.
    void eachStateAndPage(const Window& win, const std::function<void(QWidget* child, const QString& where)>& look)
    {
        bool looked = false;
        win.open([&](QWidget* child) {
            ASSERT_TRUE(child && child->isVisible()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
            looked = true;
            const auto walk = [&](const QString& state) {
                eachPage(child, [&](const QString& page) { look(child, state + QStringLiteral(", ") + page); });
            };
            walk(QStringLiteral("as opened"));
            if (!win.turnOn) return;
            win.turnOn(child);
            walk(QStringLiteral("a line chosen"));
        });
        ASSERT_TRUE(looked) << UiScript::dialogsRun().join(QLatin1Char('|')).toStdString() << " "
                            << UiScript::texts().join(QLatin1Char('|')).toStdString();
    }
    static inline const QString kStay = QStringLiteral("2026000002"); // not cleared by the department
    static inline const QString kIssuedStay = QStringLiteral("2026000005"); // medicines and supplies issued, to return
    static inline const QString kLateChargedStay = QStringLiteral("2026000901"); // discharged, billed, late charges posted
    std::unique_ptr<Patient> m_patient;
};

TEST_F(AltLetters, NoLetterIsGivenToTwoThingsAtOnceAndEachMeansOneThingOnEveryPage)
{
    for (const Window& win : windows()) {
        SCOPED_TRACE(win.name);
        QMap<QString, QSet<QString>> meanings; // each letter, what takes it on some page
        QMap<QString, QSet<QString>> greyed;
        eachStateAndPage(win, [&](QWidget* child, const QString& where) {
            // a modal dialog keeps the keys from the main window's bar
            const QMenuBar* bar = QApplication::activeModalWidget() == child ? nullptr : w->menuBar();
            const Letters shown = lettersShown(bar, child);
            for (auto it = shown.taken.cbegin(); it != shown.taken.cend(); ++it) {
                EXPECT_EQ(it.value().size(), 1) << where.toStdString() << ": " << it.key().toStdString() << " is "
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

// In the entry windows, the general list, the returns and the workspace's row of tabs, every
// button, option and tab shown and enabled has a letter, on every page and with the controls a
// chosen line turns on; the captions a nurse reaches there are among them. ("Revoke", the rate and stat options, the receivable
// update's "Reprint" and "Revoke", "Nurses Activity Request", "New Registration" and the patient
// types had none; the returns' posted list lost its letter as the window loaded.)
TEST_F(AltLetters, EveryButtonOptionAndTabShownHasALetter)
{
    for (const Window& win : windows()) {
        if (!win.lettered) continue;
        SCOPED_TRACE(win.name);
        QSet<QString> shown;
        eachStateAndPage(win, [&](QWidget* child, const QString& where) {
            QStringList missing;
            lettersOfControls(win.lettered(child), missing, shown);
            EXPECT_TRUE(missing.isEmpty()) << where.toStdString() << ": " << missing.join(QStringLiteral(", ")).toStdString();
        });
        for (const QString& caption : win.reached)
            EXPECT_TRUE(shown.contains(caption)) << caption.toStdString() << " was not shown and enabled";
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
