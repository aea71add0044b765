#pragma once
// A list's focus mark as drawn on the screen: the dotted line, in the list's text colour, along the
// top of the current row (the style's own focus frame on a highlighted row is too faint to see).
#include "support/TypeKeys.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

// The pixels of the row's top edge drawn in the list's text colour.
inline int FocusMarkPixels(QTableView* list, int row)
{
    const QImage top = list->viewport()->grab(QRect(0, list->rowViewportPosition(row), list->viewport()->width(), 1)).toImage();
    const QRgb text = list->palette().color(QPalette::Text).rgb();
    int marked = 0;
    for (int x = 0; x < top.width(); ++x) marked += top.pixel(x, 0) == text;
    return marked;
}

// The list holding the keys marks its current row; Tab away takes the mark with the focus, and
// Shift+Tab brings the focus back to the same row.
inline void ExpectCurrentRowMarkedWhileFocused(QTableView* list)
{
    ASSERT_EQ(QApplication::focusWidget(), list);
    const int row = list->currentIndex().row();
    EXPECT_GT(FocusMarkPixels(list, row), 0) << "no focus mark on the row the arrows chose";
    QTest::keyClick(list, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), list);
    EXPECT_EQ(FocusMarkPixels(list, row), 0);
    ASSERT_TRUE(tabTo(list, nullptr, true));
    EXPECT_EQ(list->currentIndex().row(), row);
}

// The window active again, as the window manager makes it when its last question closes: the keys
// are on the list.
inline void ExpectKeysOnTheListOnceActive(QTableView* list)
{
    list->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list->window()));
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(list));
}

// The control holding the keys as a window opens shows them as it does once Tab has moved them
// there (a focus frame, a caret, a row's mark), and differently from the same control without
// them. A box's text is selected when Tab enters it, so a box is only compared without the keys.
inline void ExpectTheKeysShownAt(QWidget* at)
{
    ASSERT_NE(at, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), at);
    const QImage opened = at->grab().toImage();
    QTest::keyClick(at, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), at) << "Tab and Shift+Tab did not come back";
    const QImage moved = at->grab().toImage();
    at->clearFocus();
    const QImage without = at->grab().toImage();
    at->setFocus(Qt::OtherFocusReason);
    EXPECT_NE(opened, without) << "nothing shows the keys";
    if (!qobject_cast<QLineEdit*>(at)) EXPECT_EQ(opened, moved) << "the keys show only once Tab has been pressed";
}
