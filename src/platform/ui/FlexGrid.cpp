/*
 * Keeps a table whose first rows and columns are fixed headings, with text access by row and
 * column, keys that stay on the data cells and column widths held by a helper. AddItem and
 * setFormatString write through setTextMatrix, which makes a missing cell by cloning a styled
 * pattern. The fixed counts are the shared state: they decide a cell's look, where the cursor may
 * stand and which rows can be removed. Changing them restyles the cells that exist, and a cell
 * must lie within the current size before it is written.
 */
#include "platform/text/Twips.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridTab.h"
#include "platform/ui/ListScrollBars.h"
#include "platform/ui/PlainItemDelegate.h"
#include "platform/ui/RowFocusMark.h"
#include "platform/ui/WholeColumns.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <algorithm>
#include <stdexcept>

void FlexGrid::updateGeometries()
{
    LayOutKeepingScrollBars(this, [this] { QTableWidget::updateGeometries(); });
}

QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action == MoveNext || action == MovePrevious) return GridTab::Step(*this, action == MoveNext, m_fixedRows, m_fixedCols);
    // a list of rows: Home and End go to its first and last row, as in the list grids (the table's
    // own go along the row, which such a list does not show)
    if (m_rowFocusMark && (action == MoveHome || action == MoveEnd) && rowCount() > m_fixedRows)
        return model()->index(action == MoveHome ? m_fixedRows : rowCount() - 1, qMax(currentColumn(), m_fixedCols));
    // The table's own move may land on a fixed cell and is then pulled back: Up from row 1 gives
    // row 0, and with one fixed row the result is row 1 again.
    const QModelIndex to = QTableWidget::moveCursor(action, modifiers);
    if (!to.isValid() || (to.row() >= m_fixedRows && to.column() >= m_fixedCols)) return to;
    const int row = qMax(to.row(), m_fixedRows), col = qMax(to.column(), m_fixedCols);
    // Without a data row or column the pulled-back place lies past the end, so the cursor stays
    // where it is.
    if (row >= rowCount() || col >= columnCount()) return currentIndex();
    return model()->index(row, col);
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    if (const int leave = GridTab::ControlTab(*event)) {
        // past the item view's own Tab, which walks the cells
        QWidget::focusNextPrevChild(leave > 0);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::EnterPressed))) {
        Q_EMIT EnterPressed();
        // The base is not called, so the event stays accepted and the window does not act on the
        // same key.
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void FlexGrid::setRowFocusMark(bool on)
{
    m_rowFocusMark = on;
    viewport()->update();
}

void FlexGrid::paintEvent(QPaintEvent* event)
{
    QTableWidget::paintEvent(event);
    // Drawn after the cells, so that they do not cover the frame. A current row among the fixed
    // ones is passed as -1, like no row.
    if (m_rowFocusMark && hasFocus()) DrawRowFocusMark(this, currentRow() >= m_fixedRows ? currentRow() : -1);
}

// The mark spans the row: the whole view is drawn again, not only the current cell.
void FlexGrid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    if (m_rowFocusMark) viewport()->update();
}

void FlexGrid::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    if (m_rowFocusMark) viewport()->update();
}

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent), m_columns(KeepColumnsWhole(this))
{
    KeepScrollBarGrooves(this);
    // The view does not own its delegate; the parent given here frees it.
    setItemDelegate(new PlainItemDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRowCount(2);
    setColumnCount(2);
    styleFixed();
}

void FlexGrid::setRows(int rows)
{
    // Rows may equal the fixed rows, which leaves no data row. To go lower, reduce the fixed rows
    // first.
    if (rows < m_fixedRows) throw std::out_of_range("Invalid Rows value");
    setRowCount(rows);
}

void FlexGrid::setCols(int cols)
{
    if (cols < m_fixedCols) throw std::out_of_range("Invalid Cols value");
    setColumnCount(cols);
}

void FlexGrid::setFixedRows(int rows)
{
    if (rows < 0 || rows > rowCount()) throw std::out_of_range("Invalid FixedRows value");
    m_fixedRows = rows;
    styleFixed();
}

void FlexGrid::setFixedCols(int cols)
{
    if (cols < 0 || cols > columnCount()) throw std::out_of_range("Invalid FixedCols value");
    m_fixedCols = cols;
    styleFixed();
}

void FlexGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        throw std::out_of_range("Subscript out of range");
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkCell(row, col);
    const QTableWidgetItem* it = item(row, col);
    // A cell that was never written has no item and reads as empty text.
    return it ? it->text() : QString();
}

void FlexGrid::setUpdatesEnabled(bool enable)
{
    // The base function is not virtual, so a call made through a QWidget pointer would miss this
    // deferral.
    m_columns->deferWhileFilling(!enable);
    QTableWidget::setUpdatesEnabled(enable);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    QTableWidgetItem* it = item(row, col);
    // An existing item changes its text alone, so the alignment setFormatString gave a caption
    // stays.
    if (it) return it->setText(text);
    // a new cell is a copy of a styled one of its kind, written before it joins the grid: the
    // grid hears of it once
    it = styledCell(row, col).clone();
    it->setText(text);
    setItem(row, col, it);
}

void FlexGrid::AddItem(const QString& tabSeparated)
{
    const int row = rowCount();
    setRowCount(row + 1);
    // The new row stays without items; splitting an empty text would give one empty part and write
    // a cell for it.
    if (tabSeparated.isEmpty()) return;
    const QStringList cells = tabSeparated.split(QLatin1Char('\t'));
    // Surplus parts are dropped: three parts in a grid of two columns fill columns 0 and 1.
    for (int c = 0; c < cells.size() && c < columnCount(); ++c) setTextMatrix(row, c, cells[c]);
}

void FlexGrid::RemoveItem(int row)
{
    if (row < m_fixedRows || row >= rowCount()) throw std::out_of_range("Subscript out of range");
    // With 3 rows, 1 of them fixed, one removal passes (3 - 1 = 2) and the next throws (2 - 1 =
    // 1).
    if (rowCount() - m_fixedRows <= 1) throw std::logic_error("Cannot remove last non-fixed row");
    removeRow(row);
}

void FlexGrid::setFormatString(const QString& format)
{
    // What follows the first semicolon is ignored. "<Code|^Qty|>Total" makes three columns,
    // aligned left, centre and right.
    const QStringList parts = format.section(QLatin1Char(';'), 0, 0).split(QLatin1Char('|'));
    // Fewer captions than fixed columns would make setCols throw, so the count is raised to
    // theirs.
    setCols(qMax<int>(parts.size(), m_fixedCols));
    for (int c = 0; c < parts.size(); ++c) {
        QString caption = parts[c];
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        if (!caption.isEmpty()) {
            const QChar a = caption.front();
            if (a == QLatin1Char('<') || a == QLatin1Char('^') || a == QLatin1Char('>')) {
                align = (a == QLatin1Char('<') ? Qt::AlignLeft : a == QLatin1Char('^') ? Qt::AlignHCenter : Qt::AlignRight)
                        | Qt::AlignVCenter;
                caption = caption.mid(1);
            }
        }
        // Without a fixed row, row 0 holds data, and the format sets the column count alone.
        if (m_fixedRows > 0) {
            setTextMatrix(0, c, caption);
            item(0, c)->setTextAlignment(align);
        }
    }
}

void FlexGrid::setColWidth(int col, int twips)
{
    // The check uses row 0, so the grid needs at least one row before a width is set or read.
    checkCell(0, col);
    m_columns->give(col, qMax(0, TwipsToPixels(twips)));
}

int FlexGrid::ColWidth(int col) const
{
    checkCell(0, col);
    return PixelsToTwips(m_columns->givenWidth(col));
}

// Fixed cells look like a header: the button colour and bold text.
void FlexGrid::styleCell(int row, int col, QTableWidgetItem* it)
{
    const bool fixed = row < m_fixedRows || col < m_fixedCols;
    it->setBackground(fixed ? palette().button() : QBrush());
    // Bold goes by the row: a fixed column's cell below the fixed rows has the button colour but
    // plain text. The empty brush above clears the colour of a cell that was fixed before.
    it->setFont(boldOrPlain(it->font(), row < m_fixedRows));
}

const QTableWidgetItem& FlexGrid::styledCell(int row, int col)
{
    // a list writes thousands of cells of three kinds (header row, fixed column, data): each kind
    // is styled once, again when the grid's colours or the default font change
    const int kind = row < m_fixedRows ? 0 : col < m_fixedCols ? 1 : 2;
    const QFont font;
    // Comparing two fonts leaves out which of their attributes were set explicitly, so the resolve
    // masks are compared too.
    if (!(m_styledWith.first == palette().button()) || !(m_styledWith.second == font)
        || m_styledWith.second.resolveMask() != font.resolveMask()) {
        for (auto& cell : m_styledCells) cell.reset();
        m_styledWith = {palette().button(), font};
    }
    std::unique_ptr<QTableWidgetItem>& cell = m_styledCells[kind];
    if (!cell) {
        cell = std::make_unique<QTableWidgetItem>(QString());
        // Not editable, but enabled, which GridTab::Step requires of a stop; the clones carry
        // these flags.
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Any cell of the kind will do as the model, since the style depends just on which side of
        // the fixed counts it lies.
        styleCell(row, col, cell.get());
    }
    return *cell;
}

// Returns a reference to a member that a later call with another font overwrites, so copy it
// before then. m_styled covers the first call, when a default font already equals m_styledFrom but
// the two forms are not yet made.
const QFont& FlexGrid::boldOrPlain(const QFont& font, bool bold)
{
    // a list styles thousands of cells, nearly all from one font: its two forms are made once
    if (!(font == m_styledFrom) || font.resolveMask() != m_styledFrom.resolveMask() || !m_styled) {
        m_styledFrom = font;
        m_plain = font;
        // The font may come in bold, as when styleFixed restyles a header cell, so both forms set
        // the weight.
        m_plain.setBold(false);
        m_bold = font;
        m_bold.setBold(true);
        m_styled = true;
    }
    return bold ? m_bold : m_plain;
}

void FlexGrid::styleFixed()
{
    // Places without an item are skipped; they get their style when first written.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c)) styleCell(r, c, it);
}

int WholeColumnWidth(const QTableView* grid, int col, int givenPixels)
{
    const auto* view = static_cast<const QAbstractItemView*>(grid); // the measure is public there
    // With 40 pixels given, 65 needed by the cells and 50 by the header section, the width is 65.
    return std::max({givenPixels, view->sizeHintForColumn(col), grid->horizontalHeader()->sectionSizeHint(col)});
}
