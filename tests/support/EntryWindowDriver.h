#pragma once
// Drives an entry window's grid as a user does (the charging entry, the cash and the clinical
// assessment): the window that exists once, its grid's cells, and a text typed into the floating
// box over what it held, then Enter.
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>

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
    // Where a person's keys go: the widget holding the focus. A dialog closed leaves no window
    // active on the test platform; the window gets the activation back, as a window system gives it.
    static QWidget* focused()
    {
        if (!QApplication::focusWidget()) {
            w()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w()));
        }
        return QApplication::focusWidget();
    }
    // A text typed and Enter, wherever the focus is.
    static void typeAtFocus(const QString& text)
    {
        QWidget* at = focused();
        ASSERT_NE(at, nullptr) << "no widget holds the focus";
        QTest::keyClicks(at, text);
        QTest::keyClick(at, Qt::Key_Return);
    }
    struct RefusedQuantity {
        const char *dept, *code, *typed, *message;
    };
    // A line typed by keys from where the window puts the focus, its quantity refused: the box is
    // back over the quantity the row had, with the focus, and the next keys retype it. `beforeCode`
    // scripts what the item code brings up.
    static void retypeRefusedQuantity(const RefusedQuantity& c, int qtyCol, const std::function<void()>& beforeCode = {})
    {
        SCOPED_TRACE(std::string(c.dept) + " " + c.typed);
        ASSERT_EQ(focused(), w()->txtEntry);
        typeAtFocus(QString::fromLatin1(c.dept));
        if (beforeCode) beforeCode();
        typeAtFocus(QString::fromLatin1(c.code));
        ASSERT_EQ(grid()->Col(), qtyCol);
        typeAtFocus(QString::fromLatin1(c.typed));
        EXPECT_EQ(UiScript::lastText(), QString::fromLatin1(c.message));
        EXPECT_EQ(focused(), w()->txtEntry);
        EXPECT_TRUE(w()->txtEntry->isVisible());
        EXPECT_EQ(w()->txtEntry->selectedText(), QStringLiteral("1")); // the quantity the row had, to be typed over
        EXPECT_EQ((QList<int>{grid()->Row(), grid()->Col()}), (QList<int>{1, qtyCol}));
        typeAtFocus(QStringLiteral("1"));
        EXPECT_TRUE(w()->CompleteRow(1));
        EXPECT_EQ(grid()->Row(), 2);
    }
    // A line typed by keys into row 1 from where the window puts the focus, then Up to its
    // department, another one typed and No to "This will remove ...": the line is kept and the box
    // is back over its department, with the focus, so the same department again goes on to the item.
    static void refuseRemovingTheItem(const QStringList& line, const QString& other, const QString& description, int deptCol,
                                      int itemCol)
    {
        ASSERT_EQ(focused(), w()->txtEntry);
        for (const QString& typed : line) typeAtFocus(typed);
        ASSERT_EQ((QList<int>{grid()->Row(), grid()->Col()}), (QList<int>{2, deptCol}));
        QTest::keyClick(focused(), Qt::Key_Up);
        ASSERT_EQ((QList<int>{grid()->Row(), grid()->Col()}), (QList<int>{1, deptCol}));
        UiScript::reset();
        UiScript::queueAnswer(vbNo);
        typeAtFocus(other);
        EXPECT_EQ(UiScript::lastText(), QStringLiteral("This will remove ") + description + QStringLiteral(".\r\n\r\nAre you sure you want to continue?"));
        EXPECT_EQ(cell(1, deptCol), line[0]);
        EXPECT_EQ(cell(1, itemCol), line[1]);
        EXPECT_EQ(focused(), w()->txtEntry);
        EXPECT_TRUE(w()->txtEntry->isVisible());
        EXPECT_EQ(w()->txtEntry->selectedText(), line[0]); // the department kept, to be typed over
        EXPECT_EQ((QList<int>{grid()->Row(), grid()->Col()}), (QList<int>{1, deptCol}));
        typeAtFocus(line[0]); // the same department again asks nothing and goes on to the item
        EXPECT_EQ(UiScript::texts().size(), 1) << UiScript::texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(cell(1, itemCol), line[1]);
        EXPECT_EQ(focused(), w()->txtEntry);
        EXPECT_EQ(grid()->Col(), itemCol);
    }
};
