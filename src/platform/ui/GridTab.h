#pragma once
#include <QModelIndex>

class QKeyEvent;
class QTableView;
class QWidget;

// Tab in the windows' grids lets the focus go on, as Qt's item views do. In a grid of cells Tab
// walks the data cells row by row and leaves the grid after the last one, Shift+Tab before the
// first; the fixed rows and columns, hidden rows and hidden or zero-width columns are no stops. A
// list that selects whole rows is one stop: Tab leaves it at once. Ctrl+Tab and Ctrl+Shift+Tab
// leave any grid at once, and a text editor given LeaveByControlTab.
namespace GridTab {

// Where Tab (forward) or Shift+Tab goes from the grid's current cell; an invalid index: out of
// the grid. From no current cell, the first stop (the last, backward).
QModelIndex Step(const QTableView& grid, bool forward, int fixedRows, int fixedCols);

// The next control that Tab (forward) or Shift+Tab stops at from `from` in its window, as Qt's own
// Tab finds it; `from` itself when there is none.
QWidget* NextStop(QWidget* from, bool forward);

// Ctrl+Tab: 1, Ctrl+Shift+Tab: -1, any other key: 0.
int ControlTab(const QKeyEvent& key);

// A text editor is left as a grid of cells is, whatever its Tab does: Ctrl+Tab goes on to the next
// control of its window, Ctrl+Shift+Tab back to the one before.
void LeaveByControlTab(QWidget* editor);

// A grid whose entry box (a child of the grid, after it in the Tab order) is open is no stop of its
// own, as the entry grids are not: Tab into the grid goes on to the box, and Shift+Tab out of the
// box on past the grid, which would hold the keys with nothing to show where they are. With its box
// closed the grid keeps the keys.
void BoxTakesTheGridsStop(QWidget* grid, QWidget* box);

} // namespace GridTab
