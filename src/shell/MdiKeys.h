#pragma once
#include <QObject>
#include <QPointer>

class QMdiArea;
class QMenuBar;

// The main window's keys over its child windows, seen before any widget sees them:
// - an Alt+letter that both the menu bar and the child window in front (the one holding the
//   focus) answer to is the child's, as a dialog's own keys are: its one button, label, group
//   box, tab or shortcut of that key acts; an item the menu bar hides never takes a key from one
//   it shows;
// - of several in the child with one letter, the nearest acts: a control of the page a tab widget
//   shows, else a tab (the one already shown takes no key), else a control beside the tabs; only
//   several of the same kind take the focus by turns;
// - Ctrl+Tab and Ctrl+Shift+Tab walk every child window in the order they were opened, forwards
//   and back, from the one in front; in a grid whose Tab walks its cells they are the grid's, and
//   leave it; in a dialog they are the dialog's, and the windows behind it stay;
// - Ctrl+F4 closes the child window holding the focus, as its frame's close button does, where the
//   platform's own close keys (Ctrl+W here) leave it out; a dialog or a menu open keeps it;
// - a key the window system read for a window that a modal dialog now covers (typed while the
//   program was busy, before a notice came up, the window manager not yet having given the notice
//   the keys) reaches nothing, and no shortcut of the covered window acts on it: Qt matches such a
//   key against the shortcuts of the window still active, and Alt+S saved from under the notice;
// - the menu bar left by its keys gives the focus back to the widget that had it last: a second
//   Alt key pressed while the bar was in keyboard mode makes Qt remember the bar itself as the
//   widget to go back to, and the keys would stay in the bar; a menu closed by Escape may leave the
//   bar holding the focus with no item chosen, where the keys went nowhere.
class MdiKeys : public QObject {
public:
    MdiKeys(QMdiArea* area, QMenuBar* menuBar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool answerClash(QEvent* event);
    bool walkWindows(QEvent* event);
    bool closeWindow(QEvent* event);
    static bool coveredByDialog(QObject* watched, QEvent* event);
    static bool isControlTab(const QEvent* event);
    void noteFocus(QObject* watched, QEvent* event);

    QMdiArea* m_area;
    QMenuBar* m_menuBar;
    QPointer<QWidget> m_lastFocus; // the last widget of the main window, other than its bar, with the focus
};
