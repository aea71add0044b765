/*
 * Works out where Tab and Ctrl+Tab take the keys in and around the grids. Step finds a cell by
 * counting and leaves the move to its caller, while the two event filters move the focus
 * themselves through NextStop. Each filter is a child of the widget it watches and is deleted with
 * it.
 */
#include "platform/ui/GridTab.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTableView>
#include <QWidget>

namespace GridTab {
namespace {

bool stop(const QTableView& grid, int row, int col)
{
    return !grid.isRowHidden(row) && !grid.isColumnHidden(col) && grid.columnWidth(col) > 0
           && (grid.model()->flags(grid.model()->index(row, col)) & Qt::ItemIsEnabled);
}

} // namespace

QModelIndex Step(const QTableView& grid, bool forward, int fixedRows, int fixedCols)
{
    const QAbstractItemModel* model = grid.model();
    if (!model) return {};
    const int rows = model->rowCount(), cols = model->columnCount();
    const int width = cols - fixedCols;
    if (rows <= fixedRows || width <= 0) return {};
    const QModelIndex current = grid.currentIndex();
    // This needs a current cell: a list without one still gets its first stop from the search
    // below.
    if (current.isValid() && grid.selectionBehavior() == QAbstractItemView::SelectRows) return {};
    // the data cells in reading order, numbered from 0; the current cell's place (a fixed cell
    // counts as standing before the data cells of its row)
    const qint64 last = qint64(rows - fixedRows) * width - 1;
    // One place outside the range, so that the first step of the loop lands on the first or the
    // last cell.
    qint64 at = forward ? -1 : last + 1;
    if (current.isValid()) {
        const qint64 row = qMax(current.row(), fixedRows) - fixedRows;
        const int col = current.column() - fixedCols;
        at = row * width + (col < 0 ? (forward ? -1 : 0) : col);
        // A cell in a fixed row stands before all data: forward starts at cell 0, backward leaves
        // the grid.
        if (current.row() < fixedRows) at = forward ? -1 : 0;
    }
    // With 4 rows and 4 columns, one of each fixed, width is 3 and last is 8. From row 2, column
    // 3, at is 1 * 3 + 2 = 5; forward, n = 6 gives row 3, column 1.
    for (qint64 n = forward ? at + 1 : at - 1; n >= 0 && n <= last; n += forward ? 1 : -1) {
        const int row = int(n / width) + fixedRows, col = int(n % width) + fixedCols;
        if (stop(grid, row, col)) return model->index(row, col);
    }
    return {};
}

int ControlTab(const QKeyEvent& key)
{
    if (!(key.modifiers() & Qt::ControlModifier)) return 0;
    // Shift+Tab may arrive as Backtab or as Tab with Shift; both must be caught before the plain
    // Tab below.
    if (key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && (key.modifiers() & Qt::ShiftModifier))) return -1;
    return key.key() == Qt::Key_Tab ? 1 : 0;
}

QWidget* NextStop(QWidget* from, bool forward)
{
    QWidget* w = from;
    do {
        // The focus chain is a ring, so the walk ends at `from` at the latest. A widget with a
        // focus proxy is passed over, as it would hand the focus on.
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w != from && !(w->window() == from->window() && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                            !w->focusProxy()));
    return w;
}

namespace {
class ControlTabLeaves : public QObject {
public:
    explicit ControlTabLeaves(QWidget* editor) : QObject(editor), m_editor(editor) { editor->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_editor || event->type() != QEvent::KeyPress) return false;
        const int step = ControlTab(*static_cast<QKeyEvent*>(event));
        if (step == 0) return false;
        NextStop(m_editor, step > 0)->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // Taking the event keeps the editor from handling the key as well.
        return true;
    }

private:
    QWidget* m_editor;
};
} // namespace

void LeaveByControlTab(QWidget* editor) { new ControlTabLeaves(editor); }

namespace {
class BoxStop : public QObject {
public:
    BoxStop(QWidget* grid, QWidget* box) : QObject(grid), m_grid(grid), m_box(box) { grid->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_grid || event->type() != QEvent::FocusIn || !m_box->isVisible() || !m_box->isEnabled()) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The reason tells the direction. Focus that came by a click or from the program stays on
        // the grid.
        if (reason == Qt::TabFocusReason) m_box->setFocus(Qt::TabFocusReason);
        else if (reason == Qt::BacktabFocusReason) NextStop(m_grid, false)->setFocus(Qt::BacktabFocusReason);
        else return false;
        return true;
    }

private:
    QWidget* m_grid;
    QWidget* m_box;
};
} // namespace

void BoxTakesTheGridsStop(QWidget* grid, QWidget* box) { new BoxStop(grid, box); }

} // namespace GridTab
