// The keys of the windows' grids: Tab walks the data cells of a grid of cells and lets the focus go
// on after the last one; a list of whole rows is one Tab stop; Ctrl+Tab leaves at once; the fixed
// header row and column are no place for the keys; Enter is the window's when the grid does not
// listen for it.
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListGrid.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window of a box, the grid and a box: the grid's neighbours in the Tab order.
template <class Grid>
struct GridWindow {
    QDialog window;
    QLineEdit* before = new QLineEdit(&window);
    Grid* grid = new Grid(&window);
    QLineEdit* after = new QLineEdit(&window);
    GridWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
    }
    void show()
    {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Where the focus is: "before", "after", or the grid's current cell "row,col".
    QString focus() const
    {
        QWidget* f = QApplication::focusWidget();
        if (f == before) return QStringLiteral("before");
        if (f == after) return QStringLiteral("after");
        if (f == grid) return QStringLiteral("%1,%2").arg(grid->currentIndex().row()).arg(grid->currentIndex().column());
        return QStringLiteral("elsewhere");
    }
};

// Header row 0, fixed column 0, two data rows; column 2 has no width (a hidden field).
void layOut(FlexGrid& g)
{
    g.setRows(3);
    g.setCols(4);
    g.setFormatString(QStringLiteral(" |<DEPT|<HIDDEN|<DESCRIPTION"));
    for (int r = 1; r < 3; ++r)
        for (int c = 1; c < 4; ++c) g.setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    g.setColWidth(0, 1);
    g.setColWidth(1, 900);
    g.setColWidth(2, 0);
    g.setColWidth(3, 2000);
}

TEST(GridKeys, TabWalksTheDataCellsAndTheFocusGoesOn)
{
    struct Case {
        const char* name;
        int row, col; // the current cell before the key
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* focus; // where the focus is after it
    };
    const Case cases[] = {
        {"Tab skips the column without width", 1, 1, Qt::Key_Tab, Qt::NoModifier, "1,3"},
        {"Tab goes on to the next row past the fixed column", 1, 3, Qt::Key_Tab, Qt::NoModifier, "2,1"},
        {"Tab from the last cell leaves the grid", 2, 3, Qt::Key_Tab, Qt::NoModifier, "after"},
        {"Shift+Tab walks back", 2, 1, Qt::Key_Backtab, Qt::ShiftModifier, "1,3"},
        {"Shift+Tab from the first cell leaves backwards", 1, 1, Qt::Key_Backtab, Qt::ShiftModifier, "before"},
        {"Tab from the header row goes to the first data cell", 0, 3, Qt::Key_Tab, Qt::NoModifier, "1,1"},
        {"Ctrl+Tab leaves at once", 1, 1, Qt::Key_Tab, Qt::ControlModifier, "after"},
        {"Ctrl+Shift+Tab leaves backwards at once", 2, 3, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "before"},
        {"Up from the first data row stays off the header", 1, 3, Qt::Key_Up, Qt::NoModifier, "1,3"},
        {"Left from the first data column stays off the fixed column", 2, 1, Qt::Key_Left, Qt::NoModifier, "2,1"},
        {"Home stays off the fixed column", 2, 3, Qt::Key_Home, Qt::NoModifier, "2,1"},
        {"Down moves as before", 1, 3, Qt::Key_Down, Qt::NoModifier, "2,3"},
    };
    for (const Case& c : cases) {
        GridWindow<FlexGrid> w;
        layOut(*w.grid);
        w.show();
        w.grid->setFocus();
        w.grid->setCurrentCell(c.row, c.col);
        QTest::keyClick(w.grid, c.key, c.modifiers);
        EXPECT_EQ(w.focus(), QString::fromLatin1(c.focus)) << c.name;
    }
}

TEST(GridKeys, TabFromTheBoxBeforeEntersAtTheFirstDataCellAndWalksOut)
{
    GridWindow<FlexGrid> w;
    layOut(*w.grid);
    w.show();
    w.before->setFocus();
    QStringList walked;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << w.focus();
    }
    EXPECT_EQ(walked, QStringList({"1,1", "1,3", "2,1", "2,3", "after", "before"}));
}

// A list that selects whole rows is one Tab stop, the patient lists' grid and a flexible grid alike.
TEST(GridKeys, AListOfWholeRowsIsOneTabStop)
{
    {
        GridWindow<FlexGrid> w;
        layOut(*w.grid);
        w.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        w.show();
        w.before->setFocus();
        QTest::keyClick(w.before, Qt::Key_Tab);
        EXPECT_EQ(w.focus(), "1,1"); // the first data row, not the header
        QTest::keyClick(w.grid, Qt::Key_Down);
        QTest::keyClick(w.grid, Qt::Key_Tab);
        EXPECT_EQ(w.focus(), "after");
        QTest::keyClick(w.after, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(w.grid, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(w.focus(), "before");
    }
    GridWindow<ListGrid> w;
    w.grid->setFormatString(QStringLiteral("  |<Hospital #|<ADM. Num.|<Name"));
    w.grid->setRows(4);
    for (int r = 1; r < 4; ++r)
        for (int c = 1; c < 4; ++c) w.grid->setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
    w.show();
    w.before->setFocus();
    QTest::keyClick(w.before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.grid);
    QTest::keyClick(w.grid, Qt::Key_Down);
    EXPECT_EQ(w.grid->Row(), 2);
    QTest::keyClick(w.grid, Qt::Key_Tab);
    EXPECT_EQ(w.focus(), "after");
    w.grid->setFocus();
    QTest::keyClick(w.grid, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.focus(), "after");
    w.grid->setFocus();
    QTest::keyClick(w.grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w.focus(), "before");
    EXPECT_EQ(w.grid->Row(), 2); // the row chosen stays chosen
}

// Enter on a grid whose window listens for it runs that (its main action); otherwise it goes on
// to the window, whose default button takes it.
TEST(GridKeys, EnterIsTheGridsWhenItsWindowListensElseTheDefaultButtons)
{
    for (bool listening : {true, false}) {
        GridWindow<FlexGrid> w;
        layOut(*w.grid);
        auto* ok = new QPushButton(QStringLiteral("OK"), &w.window);
        ok->setDefault(true);
        w.window.layout()->addWidget(ok);
        int entered = 0, clicked = 0;
        if (listening) QObject::connect(w.grid, &FlexGrid::EnterPressed, [&] { ++entered; });
        QObject::connect(ok, &QPushButton::clicked, [&] { ++clicked; });
        w.show();
        w.grid->setFocus();
        w.grid->setCurrentCell(2, 3);
        QTest::keyClick(w.grid, Qt::Key_Return);
        QTest::keyClick(w.grid, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(entered, listening ? 2 : 0) << listening;
        EXPECT_EQ(clicked, listening ? 0 : 2) << listening;
    }
}

} // namespace
