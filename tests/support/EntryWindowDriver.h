#pragma once
// Drives an entry window's grid as a user does (the charging entry, the cash and the clinical
// assessment): the window that exists once, its grid's cells, and a text typed into the floating
// box over what it held, then Enter.
#include "platform/ui/EntryGrid.h"

#include <QLineEdit>
#include <QTest>

template <class Window>
struct EntryWindowDriver {
    static Window* w() { return Window::instance(); }
    static EntryGrid* grid() { return w()->mshflexEntry; }
    static QString cell(int row, int col) { return grid()->TextMatrix(row, col); }
    static void key(Qt::Key k) { QTest::keyClick(w()->txtEntry, k); }
    static void enter(const QString& text)
    {
        w()->txtEntry->selectAll();
        QTest::keyClick(w()->txtEntry, Qt::Key_Backspace);
        QTest::keyClicks(w()->txtEntry, text);
        key(Qt::Key_Return);
    }
};
