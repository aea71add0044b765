#pragma once
// Both assessment lists after a reprint or a revocation: read again once the window is active (as
// the window manager makes it when the slip or the last question closes), the list stands on no
// line, Reprint and Revoke are off and the keys are on the list, so the next Enter prints and
// revokes nothing; the arrows and Space choose a line, which turns them on again.
#include "support/FocusMark.h"

#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// What is done on the chosen line: the button of the list (0 Reprint, 1 Revoke).
struct ListAction {
    int button;
    const char* what;
};
inline constexpr ListAction kListActions[] = {{0, "reprint"}, {1, "revocation"}};

// The line chosen by the arrows and Space from the list holding the keys, then Tab to the button
// and Space on it.
inline void PressForLineByKeys(FlexGrid* list, int row, QPushButton* button)
{
    for (int n = 0; n < 5 && list->currentRow() != row; ++n) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_EQ(list->currentRow(), row);
    ASSERT_TRUE(tabTo(button));
    QTest::keyClick(button, Qt::Key_Space);
}

inline void ExpectTheListWaitsForAChoice(FlexGrid* list, QPushButton* reprint, QPushButton* revoke)
{
    ExpectKeysOnTheListOnceActive(list);
    EXPECT_TRUE(list->selectedItems().isEmpty()) << "a line shown chosen";
    EXPECT_FALSE(reprint->isEnabled());
    EXPECT_FALSE(revoke->isEnabled());
    const qsizetype printed = ReportLog::calls().size();
    const qsizetype asked = UiScript::shown().size();
    const qsizetype dialogs = UiScript::dialogsRun().size();
    // what presses a focused button (Enter too, in the program)
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(ReportLog::calls().size(), printed);
    EXPECT_EQ(UiScript::shown().size(), asked);
    EXPECT_EQ(UiScript::dialogsRun().size(), dialogs);
    // a line chosen by the keys turns them on again
    for (int n = 0; n < 5 && list->currentRow() != 2; ++n) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_TRUE(reprint->isEnabled());
    EXPECT_TRUE(revoke->isEnabled() || !revoke->isVisible());
}
