#pragma once
// Drives an entry window's grid as a user does (the charging entry, the cash and the clinical
// assessment): the window that exists once, its grid's cells, and a text typed into the floating
// box over what it held, then Enter.
#include "platform/ui/EntryGrid.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

// What Ctrl+V, Shift+Insert and the box's menu do, over the box's whole text (as a cell entered
// selects it); a message the paste brings shows once the box has taken the paste back.
inline void pasteInto(QLineEdit* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    box->selectAll();
    box->paste();
    QCoreApplication::processEvents();
}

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
    static void paste(const QString& text) { pasteInto(w()->txtEntry, text); }
};
