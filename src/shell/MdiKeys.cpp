#include "shell/MdiKeys.h"

#include "platform/ui/GridTab.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace {

// What answers an access key inside a window: a widget (a button, a label's buddy, a group box),
// a tab of a tab bar, or a shortcut.
struct KeyTarget {
    QWidget* widget = nullptr;
    int tab = -1;
    QShortcut* shortcut = nullptr;
    // Where the focus goes when several answer the same key.
    QWidget* focusTarget() const
    {
        if (shortcut) return nullptr;
        if (auto* label = qobject_cast<QLabel*>(widget)) return label->buddy();
        return widget;
    }
};

bool answers(const QString& caption, const QKeySequence& key) { return !caption.isEmpty() && QKeySequence::mnemonic(caption) == key; }

// A control on the page a tab widget shows (the page in view), not one beside the tabs.
bool onATabPage(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QStackedWidget*>(p) && qobject_cast<const QTabWidget*>(p->parentWidget())) return true;
    return false;
}

// Of several answering one key in a window, the nearest to what is worked on: the controls of the
// page in view, then the tabs, then the controls beside them (a window's action bar). A tab whose
// page is already shown has nothing to do and takes no key.
QList<KeyTarget> nearest(QList<KeyTarget> targets, const QWidget* window)
{
    targets.removeIf([](const KeyTarget& t) {
        const auto* bar = qobject_cast<const QTabBar*>(t.widget);
        return bar && t.tab == bar->currentIndex();
    });
    const auto rank = [window](const KeyTarget& t) {
        if (t.tab >= 0) return 1;
        return t.widget && onATabPage(t.widget, window) ? 0 : 2;
    };
    int best = 3;
    for (const KeyTarget& t : targets) best = std::min(best, rank(t));
    targets.removeIf([&](const KeyTarget& t) { return rank(t) != best; });
    return targets;
}

QList<KeyTarget> targetsIn(QWidget* window, const QKeySequence& key, QWidget* focus)
{
    QList<KeyTarget> targets;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled()) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (answers(button->text(), key)) targets.append({w});
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->buddy() && answers(label->text(), key)) targets.append({w});
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            if (answers(group->title(), key)) targets.append({w});
        } else if (auto* bar = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabEnabled(i) && bar->isTabVisible(i) && answers(bar->tabText(i), key)) targets.append({w, i});
        }
    }
    for (QShortcut* s : window->findChildren<QShortcut*>()) {
        auto* owner = qobject_cast<QWidget*>(s->parent());
        if (!s->isEnabled() || !owner || !owner->isVisible() || !owner->isEnabled() || !s->keys().contains(key)) continue;
        const bool inContext = s->context() == Qt::WidgetShortcut ? owner == focus
                               : s->context() == Qt::WidgetWithChildrenShortcut ? (owner == focus || owner->isAncestorOf(focus))
                                                                                : true;
        if (inContext) targets.append({nullptr, -1, s});
    }
    return targets;
}

// As the target does when its key is its own.
void act(const KeyTarget& t)
{
    if (t.shortcut) {
        Q_EMIT t.shortcut->activated();
    } else if (auto* bar = qobject_cast<QTabBar*>(t.widget)) {
        bar->setCurrentIndex(t.tab);
    } else if (auto* button = qobject_cast<QAbstractButton*>(t.widget)) {
        button->animateClick();
    } else if (auto* label = qobject_cast<QLabel*>(t.widget)) {
        QWidget* buddy = label->buddy();
        if (buddy->focusPolicy() != Qt::NoFocus) buddy->setFocus(Qt::ShortcutFocusReason);
        if (auto* b = qobject_cast<QAbstractButton*>(buddy)) b->animateClick();
    } else if (auto* group = qobject_cast<QGroupBox*>(t.widget)) {
        if (group->isCheckable()) group->setChecked(!group->isChecked());
        // the group's first control that takes the focus
        if (QWidget* w = GridTab::NextStop(group, true); group->isAncestorOf(w)) w->setFocus(Qt::ShortcutFocusReason);
    }
}

QMdiSubWindow* subWindowOf(QWidget* w, const QMdiArea* area)
{
    for (; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub->mdiArea() == area ? sub : nullptr;
    return nullptr;
}

} // namespace

MdiKeys::MdiKeys(QMdiArea* area, QMenuBar* menuBar) : QObject(area), m_area(area), m_menuBar(menuBar)
{
    // The area watches the whole application for its Ctrl+Tab, even in a dialog over one of its
    // windows (it brought another window forward behind the dialog): it is given every event but
    // those from here.
    qApp->removeEventFilter(area);
    qApp->installEventFilter(this);
}

bool MdiKeys::eventFilter(QObject* watched, QEvent* event)
{
    noteFocus(watched, event);
    if (coveredByDialog(watched, event)) return true;
    if (event->type() == QEvent::Shortcut) return answerClash(event);
    if (event->type() == QEvent::KeyPress && (walkWindows(event) || closeWindow(event))) return true;
    if (isControlTab(event)) return false; // the widget's own: a grid's or a dialog's
    return static_cast<QObject*>(m_area)->eventFilter(watched, event);
}

bool MdiKeys::isControlTab(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier);
}

bool MdiKeys::answerClash(QEvent* event)
{
    const auto* se = static_cast<QShortcutEvent*>(event);
    if (!se->isAmbiguous()) return false;
    // only the main window's clashes: inside the child in front, or with the menu bar (it holds a
    // key for every item of the bar, the hidden ones too)
    if (QApplication::activeModalWidget() || QApplication::activeWindow() != m_menuBar->window()) return false;
    const QKeySequence key = se->key();
    QList<QAction*> items = m_menuBar->actions();
    items.removeIf([&](const QAction* a) { return !answers(a->text(), key); });

    QWidget* focus = QApplication::focusWidget();
    if (QMdiSubWindow* front = subWindowOf(focus, m_area)) {
        const QList<KeyTarget> targets = nearest(targetsIn(front, key, focus), front);
        if (targets.size() == 1) {
            act(targets.first());
            return true;
        }
        if (!targets.isEmpty()) {
            // several in the window: each press gives the next of them the focus
            QList<QWidget*> stops;
            for (const KeyTarget& t : targets)
                if (QWidget* w = t.focusTarget(); w && w->focusPolicy() != Qt::NoFocus) stops.append(w);
            if (!stops.isEmpty()) stops[(stops.indexOf(focus) + 1) % stops.size()]->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    if (items.isEmpty()) return false;
    // the menu bar's own clash: a hidden item has no key
    items.removeIf([](const QAction* a) { return !a->isVisible() || !a->isEnabled(); });
    if (items.size() != 1) return false;
    if (QMenu* menu = items.first()->menu()) {
        m_menuBar->setActiveAction(items.first());
        // as the bar's own key opens a menu: its first item chosen, so that Enter acts on it
        for (QAction* a : menu->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
                menu->setActiveAction(a);
                break;
            }
    } else
        items.first()->trigger();
    return true;
}

void MdiKeys::noteFocus(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::FocusIn && watched != m_menuBar) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == m_menuBar->window()) m_lastFocus = widget;
        return;
    }
    // Escape that ends the bar's keyboard mode, a menu of the bar closed, or the bar given the
    // focus again with its window (which ends its keyboard mode): once Qt has handled it, a bar
    // left holding the focus with nothing chosen gives it back.
    const bool escapeOnBar = t == QEvent::KeyPress && watched == m_menuBar && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    const QMenu* menu = t == QEvent::Hide ? qobject_cast<QMenu*>(watched) : nullptr;
    const bool barMenuClosed = menu && m_menuBar->actions().contains(menu->menuAction());
    if (!escapeOnBar && !barMenuClosed && !(t == QEvent::FocusIn && watched == m_menuBar)) return;
    QTimer::singleShot(0, this, [this] {
        if (QApplication::focusWidget() != m_menuBar || QApplication::activePopupWidget() || m_menuBar->activeAction()) return;
        if (m_lastFocus && m_lastFocus->isVisible() && m_lastFocus->isEnabled()) m_lastFocus->setFocus(Qt::MenuBarFocusReason);
    });
}

bool MdiKeys::walkWindows(QEvent* event)
{
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != Qt::ControlModifier) return false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !m_area->isAncestorOf(focus) || QApplication::activeModalWidget()) return false;
    // A grid whose Tab walks its cells is left by Ctrl+Tab (its own key).
    if (const auto* grid = qobject_cast<QAbstractItemView*>(focus);
        grid && grid->tabKeyNavigation() && grid->selectionBehavior() != QAbstractItemView::SelectRows)
        return false;
    QList<QMdiSubWindow*> windows = m_area->subWindowList(QMdiArea::CreationOrder);
    windows.removeIf([](const QMdiSubWindow* w) { return w->isHidden(); });
    if (windows.size() < 2) return true;
    const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    const qsizetype at = std::max<qsizetype>(0, windows.indexOf(m_area->activeSubWindow()));
    const qsizetype n = windows.size();
    m_area->setActiveSubWindow(windows[(at + (back ? n - 1 : 1)) % n]);
    return true;
}

bool MdiKeys::coveredByDialog(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::Shortcut && t != QEvent::ShortcutOverride && t != QEvent::KeyPress && t != QEvent::KeyRelease) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    // an open menu has the keys wherever it belongs
    if (!modal || QApplication::activePopupWidget()) return false;
    // A shortcut is its owner's: Qt asks the covered window's focus widget whether it takes the key
    // (which the dialog keeps from it), then matches the key against the shortcuts of the window
    // still active, as if no dialog were up.
    QObject* owner = watched;
    if (t == QEvent::Shortcut && (qobject_cast<QShortcut*>(watched) || qobject_cast<QAction*>(watched))) owner = watched->parent();
    const auto* widget = qobject_cast<const QWidget*>(owner);
    if (!widget) return false;
    // the dialog's own controls, and the lists it drops down (windows of their own under it)
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == modal) return false;
    // an override taken: no shortcut of the covered window is tried
    event->accept();
    return true;
}

bool MdiKeys::closeWindow(QEvent* event)
{
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->keyCombination() != QKeyCombination(Qt::ControlModifier, Qt::Key_F4)) return false;
    // a dialog or an open menu has the keys, not the window behind it
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    QMdiSubWindow* front = subWindowOf(QApplication::focusWidget(), m_area);
    if (!front) return false;
    // the frame's own close: the window's questions about what it holds come first
    front->close();
    return true;
}
