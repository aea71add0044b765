#include "platform/ui/ListGrid.h"

#include "platform/db/Recordset.h"
#include "platform/text/Twips.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridTab.h"
#include "platform/ui/ListScrollBars.h"
#include "platform/ui/PlainItemDelegate.h"
#include "platform/ui/RowFocusMark.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

QColor VbColor(qint64 value)
{
    if (value < 0) return {};
    if (value & 0x80000000) {
        const QPalette pal = QApplication::palette();
        switch (value & 0xFF) {
        case 5: return pal.color(QPalette::Base);
        case 8: return pal.color(QPalette::Text);
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x0F: return pal.color(QPalette::Button);
        case 0x12: return pal.color(QPalette::ButtonText);
        default: return pal.color(QPalette::WindowText);
        }
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

constexpr Qt::Alignment kCellAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// A bound result as the parts it came in: the first, then each added after it (a list's later
// pages). A part added is kept as it is, not copied onto the end of one growing result: at a
// hundred thousand rows each doubling of that result's columns moved megabytes in one turn.
class BoundRows {
public:
    BoundRows() = default;
    explicit BoundRows(const Recordset& first) : m_parts{first}, m_starts{0}, m_rows(first.recordCount()) {}

    void add(const Recordset& more)
    {
        if (more.recordCount() == 0) return;
        m_parts.push_back(more);
        m_starts.push_back(m_rows);
        m_rows += more.recordCount();
    }
    int fieldCount() const { return m_parts.empty() ? 0 : m_parts.front().fieldCount(); }
    size_t parts() const { return m_parts.size(); }
    int recordCount() const { return m_rows; }
    QVariant valueAt(int r, int c) const
    {
        const Recordset& part = partOf(r);
        return part.valueAt(r, c);
    }
    bool viewText(int r, int c, QAnyStringView& text) const
    {
        const Recordset& part = partOf(r);
        return part.viewText(r, c, text);
    }
    bool wholeNumber(int r, int c, qint64& number) const
    {
        const Recordset& part = partOf(r);
        return part.wholeNumber(r, c, number);
    }
    // count rows of a column from row 0, each part's in one call
    void viewColumn(int c, int count, Recordset::CellView* out) const
    {
        for (size_t p = 0; p < m_parts.size() && m_starts[p] < count; ++p)
            m_parts[p].viewColumn(c, 0, qMin(m_parts[p].recordCount(), count - m_starts[p]), out + m_starts[p]);
    }
    // The same values as rs, told as the result's own comparison tells them; a result added to
    // since it was bound is told apart (a list read again is bound whole).
    bool sameValues(const Recordset& rs) const { return m_parts.size() == 1 && m_parts.front().sameValues(rs); }
    // The first count rows as one result.
    Recordset whole(int count) const
    {
        Recordset out(m_parts.empty() ? QStringList() : m_parts.front().fieldNames(), {});
        for (size_t p = 0; p < m_parts.size() && m_starts[p] < count; ++p) out.addRows(m_parts[p], count - m_starts[p]);
        return out;
    }

private:
    // The part row r is in, r made its row there. Rows are mostly read near the last read.
    const Recordset& partOf(int& r) const
    {
        if (m_last >= m_parts.size() || r < m_starts[m_last] || r >= m_starts[m_last] + m_parts[m_last].recordCount())
            m_last = size_t(std::upper_bound(m_starts.begin(), m_starts.end(), r) - m_starts.begin()) - 1;
        r -= m_starts[m_last];
        return m_parts[m_last];
    }

    std::vector<Recordset> m_parts;
    std::vector<int> m_starts; // the first row of each part
    int m_rows = 0;
    mutable size_t m_last = 0;
};

// A value of each row, None where the row has none, kept in blocks made as rows are given one:
// rows added to a list of a hundred thousand cost nothing until they are given a value (one
// array by row had its megabytes moved and faulted in afresh at each doubling, in one turn).
template <class T, T None>
class RowValues {
public:
    T get(int r) const
    {
        const size_t b = size_t(r) >> kShift;
        return b < m_blocks.size() && m_blocks[b] ? (*m_blocks[b])[size_t(r) & kMask] : None;
    }
    void set(int r, T value)
    {
        const size_t b = size_t(r) >> kShift;
        if (b >= m_blocks.size()) {
            if (value == None) return;
            m_blocks.resize(b + 1);
        }
        std::unique_ptr<Block>& block = m_blocks[b];
        if (!block) {
            if (value == None) return;
            block = std::make_unique<Block>();
            block->fill(None);
        }
        (*block)[size_t(r) & kMask] = value;
    }
    // The rows from `from` up to `to` given value (None takes theirs away).
    void fill(int from, int to, T value)
    {
        for (int r = from; r < to; ++r) {
            const size_t b = size_t(r) >> kShift;
            if (value == None && (b >= m_blocks.size() || !m_blocks[b])) {
                r = int((b + 1) << kShift) - 1; // a block never made holds none already
                continue;
            }
            set(r, value);
        }
    }
    // Whether a row below rows has a value.
    bool anyBelow(int rows) const
    {
        for (size_t b = 0; b < m_blocks.size(); ++b)
            if (m_blocks[b])
                for (size_t i = 0; i < kBlock && (b << kShift) + i < size_t(rows); ++i)
                    if ((*m_blocks[b])[i] != None) return true;
        return false;
    }
    void clear() { m_blocks.clear(); }

private:
    static constexpr size_t kShift = 10, kBlock = size_t(1) << kShift, kMask = kBlock - 1;
    using Block = std::array<T, kBlock>;
    std::vector<std::unique_ptr<Block>> m_blocks;
};
using RowColours = RowValues<qint64, -1>;
constexpr size_t kPartsFreedHere = 16;

// Cells of the grid, header row included. Either every cell is kept as its text (a grid filled
// cell by cell), or the rows are read from a bound result as they are shown, with the cells
// written since kept apart: a list of hundreds of thousands of rows is not held twice. Colours
// are kept by row (a list colours whole rows), with the cells given their own beside them.
class ListGridModel : public QAbstractTableModel {
public:
    int rows = 2, cols = 2;
    QVector<QString> text{4};          // every cell; only the header row while bound
    bool bound = false;
    BoundRows source;                  // while bound: row r of the grid is its record r - 1, column c its field c - 1
    int sourceRows = 0;                // the rows still read from it (a row given up and taken again is empty)
    QHash<qint64, QString> written;    // while bound: cells written since
    RowColours rowFore, rowBack;       // columns 1 onward
    QHash<qint64, qint64> cellFore, cellBack;
    bool frozen = false, dirty = false;
    std::function<void(int)> rowRule;  // handed each data row once, when the row is first read or written
    mutable RowValues<bool, false> settled; // by row: handed to the rule already (or never to be)
    mutable bool settling = false;

    void settle(int r) const
    {
        if (!rowRule || r < 1 || r >= rows || settled.get(r)) return;
        settled.set(r, true);
        settling = true;
        struct Done { bool& flag; ~Done() { flag = false; } } done{settling};
        rowRule(r);
    }

    // The rows bound from now on. The rows let go of are freed on a thread of the pool: a list of a
    // hundred thousand rows came in hundreds of parts, whose freeing held up the click of a Refresh.
    void takeSource(BoundRows next)
    {
        BoundRows old = std::exchange(source, std::move(next));
        if (old.parts() > kPartsFreedHere) QThreadPool::globalInstance()->start([old = std::move(old)]() mutable { old = BoundRows(); });
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows - 1; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols; }

    qint64 at(int r, int c) const { return qint64(r) * cols + c; }
    bool valid(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < cols; }

    QString cell(int r, int c) const
    {
        settle(r);
        if (!bound || r == 0) return text[at(r, c)];
        if (!written.isEmpty()) {
            auto it = written.constFind(at(r, c));
            if (it != written.constEnd()) return it.value();
        }
        if (c < 1 || c > source.fieldCount() || r > sourceRows) return {};
        return DbValue::text(source.valueAt(r - 1, c - 1));
    }
    // The cell's characters without making a string where the result keeps them as text; other
    // cells are made into holder, which the view then shows.
    QAnyStringView cellView(int r, int c, QString& holder) const
    {
        QAnyStringView view;
        if (bound && r > 0 && written.isEmpty() && c >= 1 && c <= source.fieldCount() && r <= sourceRows) {
            settle(r);
            if (written.isEmpty() && source.viewText(r - 1, c - 1, view)) return view;
        }
        holder = cell(r, c);
        return holder;
    }
    // The cell's whole number where the result keeps one, without the text the view shows made of it.
    bool cellNumber(int r, int c, qint64& number) const
    {
        if (!bound || r < 1 || !written.isEmpty() || c < 1 || c > source.fieldCount() || r > sourceRows) return false;
        settle(r);
        return written.isEmpty() && source.wholeNumber(r - 1, c - 1, number);
    }
    // The first count data rows of a bound column read from the result in one call, each row
    // handed to the rule first; false when a cell of them may come from elsewhere (a cell written
    // since, a column or a row beyond the result).
    bool columnViews(int c, int count, std::vector<Recordset::CellView>& out) const
    {
        if (!bound || c < 1 || c > source.fieldCount() || count > sourceRows) return false;
        for (int r = 1; r <= count; ++r) settle(r);
        if (!written.isEmpty()) return false;
        out.resize(size_t(count));
        source.viewColumn(c - 1, count, out.data());
        return true;
    }
    void setCell(int r, int c, const QString& t)
    {
        if (!bound || r == 0) text[at(r, c)] = t;
        else written.insert(at(r, c), t);
    }
    qint64 colour(const RowColours& byRow, const QHash<qint64, qint64>& byCell, int r, int c) const
    {
        settle(r);
        if (!byCell.isEmpty()) {
            auto it = byCell.constFind(at(r, c));
            if (it != byCell.constEnd()) return it.value();
        }
        return c >= 1 ? byRow.get(r) : -1;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const int r = index.row() + 1, c = index.column();
        switch (role) {
        case Qt::DisplayRole: return cell(r, c);
        case Qt::ForegroundRole: {
            const qint64 fore = colour(rowFore, cellFore, r, c);
            return fore < 0 ? QVariant() : QVariant(VbColor(fore));
        }
        case Qt::BackgroundRole: {
            const qint64 back = colour(rowBack, cellBack, r, c);
            return back < 0 ? QVariant() : QVariant(VbColor(back));
        }
        case Qt::TextAlignmentRole: return int(kCellAlignment);
        default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || section < 0 || section >= cols) return {};
        if (role == Qt::DisplayRole) return text[section];
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }

    // Changes the shape, keeping what fits.
    void reshape(int newRows, int newCols)
    {
        newRows = qMax(newRows, 1);
        newCols = qMax(newCols, 1);
        if (newRows == rows && newCols == cols) return;
        if (bound && newCols != cols) unbind();
        auto keep = [&](auto& byCell) {
            if (byCell.isEmpty()) return;
            std::remove_reference_t<decltype(byCell)> kept;
            for (auto it = byCell.cbegin(); it != byCell.cend(); ++it) {
                const int r = int(it.key() / cols), c = int(it.key() % cols);
                if (r < newRows && c < newCols) kept.insert(qint64(r) * newCols + c, it.value());
            }
            byCell = std::move(kept);
        };
        keep(cellFore);
        keep(cellBack);
        if (bound) {
            keep(written);
            sourceRows = qMin(sourceRows, newRows - 1);
        } else {
            QVector<QString> t(qsizetype(newRows) * newCols);
            const int keepR = qMin(rows, newRows), keepC = qMin(cols, newCols);
            for (int r = 0; r < keepR; ++r)
                for (int c = 0; c < keepC; ++c) t[qsizetype(r) * newCols + c] = std::move(text[at(r, c)]);
            text = std::move(t);
        }
        begin();
        rowFore.fill(rows, newRows, -1);
        rowBack.fill(rows, newRows, -1);
        if (rowRule) settled.fill(rows, newRows, true); // rows added later were never given to the rule
        rows = newRows;
        cols = newCols;
        end();
    }
    // Every cell as its own text again.
    void unbind()
    {
        QVector<QString> t(qsizetype(rows) * cols);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) t[at(r, c)] = cell(r, c);
        text = std::move(t);
        bound = false;
        takeSource(BoundRows());
        sourceRows = 0;
        written.clear();
    }
    // Binds the rows of a result, keeping the header's captions; no colours. A result of the
    // grid's own columns takes the old rows' place, the rows it has more or fewer added or taken
    // away, and the views are not told that the cells changed yet (true): they are to redraw the
    // cells without laying the grid out anew (its header, its columns, its scroll bars).
    bool bindRows(const Recordset& rs)
    {
        const int newCols = rs.fieldCount() + 1, newRows = rs.recordCount() + 1;
        const bool sameColumns = !frozen && newCols == cols;
        QVector<QString> header(newCols);
        for (int c = 0; c < newCols && c < cols; ++c) header[c] = text[c];
        const auto take = [&] {
            bound = true;
            takeSource(BoundRows(rs));
            sourceRows = rs.recordCount();
            written.clear();
            text = std::move(header);
            rows = newRows;
            cols = newCols;
            clearColours();
        };
        if (!sameColumns) {
            begin();
            take();
            end();
        } else if (newRows > rows) {
            beginInsertRows({}, rows - 1, newRows - 2);
            take();
            endInsertRows();
        } else if (newRows < rows) {
            beginRemoveRows({}, newRows - 1, rows - 2);
            take();
            endRemoveRows();
        } else {
            take();
        }
        return sameColumns;
    }
    // More rows of the bound result's columns after the bound rows; false when the grid holds no
    // bound result that ends at its last row.
    bool appendRows(const Recordset& more)
    {
        const int n = more.recordCount(), width = source.fieldCount();
        if (!bound || sourceRows != rows - 1 || more.fieldCount() != width) return false;
        if (n == 0) return true;
        if (!frozen) beginInsertRows({}, rows - 1, rows - 2 + n);
        source.add(more);
        sourceRows += n;
        rows += n;
        rowFore.fill(rows - n, rows, -1);
        rowBack.fill(rows - n, rows, -1);
        settled.fill(rows - n, rows, false);
        if (frozen) dirty = true;
        else endInsertRows();
        return true;
    }
    // Bound to a result of the same values as rs, no cell written or coloured since: rows are
    // coloured only by the rule, if any.
    bool showsValues(const Recordset& rs) const
    {
        return bound && !frozen && sourceRows == source.recordCount() && rows == rs.recordCount() + 1 &&
               cols == rs.fieldCount() + 1 && written.isEmpty() && cellFore.isEmpty() && cellBack.isEmpty() && source.sameValues(rs);
    }
    // As showsValues, shown as it was bound: no colour given, no rule.
    bool showsAsBound(const Recordset& rs) const
    {
        return showsValues(rs) && !rowRule && !rowFore.anyBelow(rows) && !rowBack.anyBelow(rows);
    }
    // Every data cell changed, the shape not.
    void cellsChanged()
    {
        if (rows > 1) Q_EMIT dataChanged(index(0, 0), index(rows - 2, cols - 1));
    }
    // Empties every cell and its colours.
    void clearCells()
    {
        begin();
        if (bound) {
            takeSource(BoundRows());
            sourceRows = 0;
            written.clear();
            for (int c = 0; c < cols; ++c) text[c].clear();
        } else {
            std::fill(text.begin(), text.end(), QString());
        }
        clearColours();
        end();
    }
    void clearColours()
    {
        rowFore.clear();
        rowBack.clear();
        cellFore.clear();
        cellBack.clear();
        rowRule = nullptr;
        settled.clear();
    }
    void begin() { if (!frozen) beginResetModel(); }
    void end()
    {
        if (frozen) dirty = true;
        else endResetModel();
    }
    // A cell's own text or background colour (byCell: cellFore or cellBack).
    void setCellColour(QHash<qint64, qint64>& byCell, int r, int c, qint64 colour)
    {
        if (!valid(r, c)) return;
        settle(r);
        byCell.insert(at(r, c), colour);
        cellChanged(r, c);
    }
    void cellChanged(int r, int c)
    {
        if (settling) return; // the row is being read: it shows what the rule gave it
        if (frozen) { dirty = true; return; }
        if (r == 0) Q_EMIT headerDataChanged(Qt::Horizontal, c, c);
        else Q_EMIT dataChanged(index(r - 1, c), index(r - 1, c));
    }
    void rowChanged(int r)
    {
        if (settling) return;
        if (frozen) { dirty = true; return; }
        if (r > 0) Q_EMIT dataChanged(index(r - 1, 0), index(r - 1, cols - 1));
    }
    void thaw()
    {
        frozen = false;
        if (dirty) {
            dirty = false;
            beginResetModel();
            endResetModel();
        }
    }
};

namespace {
// The header of the grid's columns. The view asks its size on every layout, and the header
// measures every caption to answer, again after any column was widened; the answer depends on the
// captions, the columns hidden, the font and the style alone: it is kept until one of them changes.
class CaptionHeader : public QHeaderView {
public:
    explicit CaptionHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    // The layout a reset of the model asks for the next turn, made now: made then, it draws the
    // header again whether or not it changed.
    void layOutNow() { executeDelayedItemsLayout(); }
    QSize sizeHint() const override
    {
        QString key = isSortIndicatorShown() ? QStringLiteral("%1%2").arg(sortIndicatorSection()).arg(int(sortIndicatorOrder())) : QString();
        for (int i = 0; i < count(); ++i) {
            key += isSectionHidden(i) ? u'-' : u'+';
            key += model() ? model()->headerData(i, orientation()).toString() : QString();
            key += QChar(0);
        }
        if (m_hintStyle != style() || m_hintFont != font() || m_hintKey != key) {
            m_hint = QHeaderView::sizeHint();
            m_hintStyle = style();
            m_hintFont = font();
            m_hintKey = std::move(key);
        }
        return m_hint;
    }

private:
    mutable QSize m_hint;
    mutable QString m_hintKey;
    mutable QFont m_hintFont;
    mutable const QStyle* m_hintStyle = nullptr;
};

// A column no width was given for takes the default; a width of 0 is a hidden column.
constexpr int kListWidthNotGiven = -1, kListDefaultWidth = 960;

// The highlighted row takes the grid's selection text colour when one is set; no focus rectangle.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(ListGrid* grid, const ListGridModel* model) : QStyledItemDelegate(grid), m_grid(grid), m_model(model) {}
    // A pixel of padding each side of a cell's contents. Kept here rather than in a style sheet,
    // which would put every cell's drawing through the sheet's rules.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(2 * kCellPadding, 0);
    }
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
        if ((option->state & QStyle::State_Selected) && m_grid->ForeColorSel() >= 0)
            option->palette.setColor(QPalette::HighlightedText, VbColor(m_grid->ForeColorSel()));
    }
    // A cell whose text fits is drawn as the style draws it, without the style laying the text out
    // three times (place, elide, draw) and without a copy of the palette for its colour: the grid's
    // cells hold a text, its alignment and two colours, nothing else, read here from the cells
    // themselves. A cell not chosen has its background filled as the common style fills it; any
    // other cell goes to the style.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        const int r = index.row() + 1, c = index.column();
        const QString text = m_model->cell(r, c);
        const QRect textRect = PlainItemTextArea(style, option);
        if (!PlainItemTextFits(option, textRect, text)) {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        const qint64 back = m_model->colour(m_model->rowBack, m_model->cellBack, r, c);
        if (selected) {
            QStyleOptionViewItem opt = option;
            opt.index = index;
            opt.state &= ~QStyle::State_HasFocus;
            opt.displayAlignment = kCellAlignment;
            if (back >= 0) opt.backgroundBrush = VbColor(back);
            opt.features |= QStyleOptionViewItem::HasDisplay;
            opt.text = text;
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
        } else if (back >= 0) {
            painter->fillRect(option.rect, VbColor(back));
        }
        if (text.isEmpty()) return;
        QPalette::ColorGroup group = (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(option.state & QStyle::State_Active)) group = QPalette::Inactive;
        QColor pen;
        if (selected) {
            pen = m_grid->ForeColorSel() >= 0 ? VbColor(m_grid->ForeColorSel()) : option.palette.color(group, QPalette::HighlightedText);
        } else {
            const qint64 fore = m_model->colour(m_model->rowFore, m_model->cellFore, r, c);
            pen = fore >= 0 ? VbColor(fore) : option.palette.color(group, QPalette::Text);
        }
        DrawPlainItemText(painter, option, textRect, text, pen);
    }

private:
    static constexpr int kCellPadding = 1;
    ListGrid* m_grid;
    const ListGridModel* m_model;
};

// Whether a column's cells drawn by the grid's own delegate cannot need more than the width given
// it: every text of printable Latin-1 characters (or a whole number), the longest no wider than the
// width were each of its characters the font's widest, with a pixel each and the cell's margins to
// spare. Most columns of a list are given room to spare, and are then not measured text by text.
bool FitsGiven(const std::vector<Recordset::CellView>& cells, const QStyleOptionViewItem& option, const QTableView& view, int given,
               int& widestLatin1)
{
    if (given <= 0 || !dynamic_cast<const GridDelegate*>(view.itemDelegate())) return false;
    if (widestLatin1 < 0) {
        int widest = 0;
        for (char16_t u = 0x20; u <= 0xFF; ++u)
            if (u < 0x7F || u >= 0xA0) widest = qMax(widest, option.fontMetrics.horizontalAdvance(QChar(u)));
        widestLatin1 = widest;
    }
    const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) + 16;
    const qsizetype longest = (given - margins) / (widestLatin1 + 1); // characters that surely fit
    for (const Recordset::CellView& cell : cells) {
        switch (cell.kind) {
        case Recordset::CellView::Null: break;
        case Recordset::CellView::Number:
            if (longest < 20 && QByteArray::number(cell.number).size() > longest) return false;
            break;
        case Recordset::CellView::Text: {
            if (cell.text.size() > longest) return false;
            const bool printable = cell.text.visit([](auto chars) {
                if constexpr (std::is_same_v<decltype(chars), QLatin1StringView>) {
                    // the style lays out the control characters
                    return std::all_of(chars.begin(), chars.end(), [](char ch) { return uchar(ch) >= 0x20 && (uchar(ch) < 0x7F || uchar(ch) >= 0xA0); });
                } else {
                    return false; // wider characters are measured
                }
            });
            if (!printable) return false;
            break;
        }
        case Recordset::CellView::Other: return false;
        }
    }
    return true;
}
}

ListGrid::ListGrid(QWidget* parent) : QTableView(parent), m_model(new ListGridModel)
{
    m_model->setParent(this);
    setModel(m_model);
    setHorizontalHeader(new CaptionHeader(this));
    KeepScrollBarGrooves(this);
    setItemDelegate(new GridDelegate(this, m_model));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setAlternatingRowColors(false);
    setGridStyle(Qt::NoPen); // the grid's lines are drawn by drawGridLines
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(17);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    disconnect(verticalHeader(), &QHeaderView::sectionCountChanged, this, nullptr);
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, &ListGrid::rowsCounted);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(0);
    // The small type of the station's grids, so that the columns' widths hold their texts.
    QFont small = font();
    small.setPointSizeF(8);
    // Plain Latin texts are drawn glyph by glyph, without kerning, as the old grids drew them: the
    // shaping was most of a list's drawing time.
    small.setStyleStrategy(QFont::PreferNoShaping);
    setFont(small);
    horizontalHeader()->setFont(small);
    // A pale highlight, so that the blue and red rows stay readable when chosen.
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, QColor(0xFF, 0xF2, 0xB3));
    pal.setColor(QPalette::HighlightedText, pal.color(QPalette::Text));
    setPalette(pal);
    m_widths = {15, 15};
    // what the columns' values need is measured again once their cells or rows change
    const auto forgetAll = [this] { forgetContentWidths(); };
    connect(m_model, &QAbstractItemModel::modelReset, this, forgetAll);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, forgetAll);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, forgetAll);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, forgetAll);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, forgetAll);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, forgetAll);
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { forgetContentWidths(from.column(), to.column()); });
    connect(m_model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation, int first, int last) { forgetContentWidths(first, last); });
}

int ListGrid::Rows() const { return m_model->rows; }
int ListGrid::Cols() const { return m_model->cols; }

void ListGrid::setRows(int rows)
{
    m_fitted = false;
    m_model->reshape(rows, m_model->cols);
    if (m_row >= Rows()) m_row = Rows() - 1;
    syncView();
}

void ListGrid::setCols(int cols)
{
    m_fitted = false;
    m_model->reshape(m_model->rows, cols);
    m_widths.resize(Cols(), kListWidthNotGiven);
    for (int& w : m_widths)
        if (w == kListWidthNotGiven) w = kListDefaultWidth;
    for (int c = 0; c < Cols(); ++c) setColWidth(c, m_widths[c]);
    syncView();
}

void ListGrid::setFormatString(const QString& format)
{
    const QStringList parts = format.split(QLatin1Char('|'));
    if (parts.size() > Cols()) setCols(int(parts.size()));
    for (int c = 0; c < parts.size(); ++c) {
        QString caption = parts[c];
        if (caption.startsWith(QLatin1Char('<')) || caption.startsWith(QLatin1Char('^')) || caption.startsWith(QLatin1Char('>')))
            caption.remove(0, 1);
        setTextMatrix(0, c, caption);
        // the caption's length gives the column's first width, as the layout string does
        setColWidth(c, qMax(15, int(caption.size()) * 120));
    }
}

void ListGrid::setColWidth(int col, int twips)
{
    if (col < 0) return;
    m_fitted = false;
    if (col >= m_widths.size()) m_widths.resize(col + 1, kListWidthNotGiven);
    m_widths[col] = twips;
    if (col >= Cols()) return;
    // While drawing is off the view still counts the rows it showed last: the column is measured
    // once drawing is on again, over the rows it will show.
    if (m_model->frozen) {
        if (col >= m_widthsPending.size()) m_widthsPending.resize(col + 1);
        m_widthsPending[col] = true;
        return;
    }
    const bool hide = twips <= kTwipsPerPixel;
    setColumnHidden(col, hide);
    if (!hide) setColumnWidth(col, qMax(TwipsToPixels(twips), contentWidth(col)));
}

// The column's values and caption as the view measures them (WholeColumnWidth), kept until its
// cells, the rows or the fonts change: a window that gives a column its width on every resize or
// show does not measure a thousand rows each time.
int ListGrid::contentWidth(int col) const
{
    keepMeasures();
    if (col >= m_contentWidths.size()) m_contentWidths.resize(Cols(), -1);
    int& width = m_contentWidths[col];
    if (width < 0) width = WholeColumnWidth(this, col, 0);
    return width;
}

void ListGrid::forgetContentWidths(int first, int last)
{
    if (first < 0) {
        m_contentWidths.clear();
        return;
    }
    for (int c = first; c <= last && c < m_contentWidths.size(); ++c) m_contentWidths[c] = -1;
}

// A value written into a cell widens its column when the given width cannot show it whole.
void ListGrid::widenFor(int row, int col)
{
    if (col < 0 || col >= Cols() || isColumnHidden(col)) return;
    int needed = 0;
    if (row == 0) {
        needed = captionWidth(col);
    } else {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        needed = itemDelegate()->sizeHint(option, m_model->index(row - 1, col)).width();
    }
    if (needed > columnWidth(col)) setColumnWidth(col, needed);
}

int ListGrid::ColWidth(int col) const { return col >= 0 && col < m_widths.size() ? qMax(0, m_widths[col]) : 0; }

QString ListGrid::TextMatrix(int row, int col) const
{
    return m_model->valid(row, col) ? m_model->cell(row, col) : QString();
}

QAnyStringView ListGrid::TextView(int row, int col, QString& holder) const
{
    if (!m_model->valid(row, col)) return {};
    return m_model->cellView(row, col, holder);
}

void ListGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (!m_model->valid(row, col)) return;
    m_fitted = false;
    m_model->settle(row);
    m_model->setCell(row, col, text);
    m_model->cellChanged(row, col);
    widenFor(row, col);
}

qint64 ListGrid::CellForeColor(int row, int col) const
{
    return m_model->valid(row, col) ? m_model->colour(m_model->rowFore, m_model->cellFore, row, col) : -1;
}

void ListGrid::setCellForeColor(int row, int col, qint64 colour) { m_model->setCellColour(m_model->cellFore, row, col, colour); }

qint64 ListGrid::CellBackColor(int row, int col) const
{
    return m_model->valid(row, col) ? m_model->colour(m_model->rowBack, m_model->cellBack, row, col) : -1;
}

void ListGrid::setCellBackColor(int row, int col, qint64 colour) { m_model->setCellColour(m_model->cellBack, row, col, colour); }

void ListGrid::setRowColours(int row, qint64 fore, qint64 back)
{
    if (!m_model->valid(row, 0)) return;
    m_model->settle(row);
    m_model->rowFore.set(row, fore);
    m_model->rowBack.set(row, back);
    for (int c = 1; c < Cols() && !(m_model->cellFore.isEmpty() && m_model->cellBack.isEmpty()); ++c) {
        m_model->cellFore.remove(m_model->at(row, c));
        m_model->cellBack.remove(m_model->at(row, c));
    }
    m_model->rowChanged(row);
}

void ListGrid::setRowRule(std::function<void(int row)> rule)
{
    m_model->rowRule = std::move(rule);
    m_model->settled.clear();
    if (Rows() > 1) {
        if (m_model->frozen) m_model->dirty = true;
        else Q_EMIT m_model->dataChanged(m_model->index(0, 0), m_model->index(Rows() - 2, Cols() - 1));
    }
}

void ListGrid::setForeColorSel(qint64 colour)
{
    // the same colour again (each entry of a cell sets it) draws nothing again
    if (m_foreColorSel == colour) return;
    m_foreColorSel = colour;
    viewport()->update();
}

void ListGrid::setRow(int row)
{
    if (row < 0 || row >= Rows()) return;
    m_row = row;
    syncView();
}

int ListGrid::TopRow() const
{
    const int r = QTableView::rowAt(0);
    return r < 0 ? 1 : r + 1;
}

void ListGrid::setTopRow(int row)
{
    if (row < 1 || row >= Rows()) return;
    verticalScrollBar()->setValue(row - 1);
}

int ListGrid::dataRowAt(const QPoint& pos) const
{
    const int r = QTableView::rowAt(pos.y());
    return r < 0 ? 0 : r + 1;
}

void ListGrid::setRedraw(bool on)
{
    m_redraw = on;
    if (on) {
        m_model->thaw();
        const QVector<bool> pending = std::exchange(m_widthsPending, {});
        if (std::exchange(m_fitBound, false)) {
            fitBoundColumns(); // every column, with the widths given while drawing was off
            startFromFirstColumn();
        } else {
            for (int c = 0; c < pending.size() && c < Cols(); ++c)
                if (pending[c]) setColWidth(c, m_widths[c]);
            syncView();
        }
        thawDrawing();
    } else {
        m_model->frozen = true;
        if (updatesEnabled()) {
            m_frozenLook = frameLook();
            m_frozenParts = partLooks();
        }
        setUpdatesEnabled(false);
    }
}

// (with the corner between the scroll bars, which the grid draws itself)
ListGrid::FrameLook ListGrid::frameLook() const
{
    return {geometry(), viewport()->geometry(), isVisible(), isEnabled(), isActiveWindow(), horizontalScrollBar()->isVisible(),
            verticalScrollBar()->isVisible()};
}

QVector<ListGrid::PartLook> ListGrid::partLooks() const
{
    QVector<PartLook> looks;
    const QHeaderView* header = horizontalHeader();
    if (header->parentWidget() == this) {
        PartLook look{header, header->geometry(), header->isVisible(), header->isEnabled(), {header->offset()}, {}};
        for (int c = 0; c < header->count(); ++c) look.values << (header->isSectionHidden(c) ? -1 : header->sectionSize(c));
        look.captions = m_model->text.mid(0, m_model->cols);
        looks << look;
    }
    for (const QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        // a bar stands in a holder of the scroll area's, which is the grid's child
        const QWidget* holder = bar->parentWidget();
        if (!holder || holder->parentWidget() != this || holder->children().size() != 2) continue; // its layout and the bar
        looks << PartLook{holder, holder->geometry(), holder->isVisible(), bar->isEnabled(),
                          {bar->minimum(), bar->maximum(), bar->pageStep(), bar->value(), bar->geometry().width(), bar->geometry().height()}, {}};
    }
    return looks;
}

namespace {
// Drawing turned on again for a part and what it holds, without drawing it (Qt's own turning on
// draws every part again).
void EnableQuietly(QWidget* w)
{
    w->setAttribute(Qt::WA_UpdatesDisabled, false);
    for (QObject* child : w->children())
        if (auto* c = qobject_cast<QWidget*>(child); c && !c->isWindow() && !c->testAttribute(Qt::WA_ForceUpdatesDisabled)) EnableQuietly(c);
}
} // namespace

// What the grid holds is drawn again, as Qt's setUpdatesEnabled(true) does it, but its frame only
// when it may look otherwise: the whole grid's update also drew what lies behind its frame (the
// group box or window it stands on) for nothing.
void ListGrid::thawDrawing()
{
    if (updatesEnabled() || !testAttribute(Qt::WA_ForceUpdatesDisabled) || (parentWidget() && !parentWidget()->updatesEnabled()) ||
        frameLook() != m_frozenLook)
        return setUpdatesEnabled(true);
    setAttribute(Qt::WA_ForceUpdatesDisabled, false);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    if (auto* header = dynamic_cast<CaptionHeader*>(horizontalHeader())) header->layOutNow(); // while it is not drawn
    const QVector<PartLook> parts = partLooks();
    for (QObject* child : children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && !w->testAttribute(Qt::WA_ForceUpdatesDisabled)) {
            const auto part = std::find_if(parts.cbegin(), parts.cend(), [w](const PartLook& p) { return p.part == w; });
            if (part != parts.cend() && m_frozenParts.contains(*part)) EnableQuietly(w);
            else w->setUpdatesEnabled(true);
        }
}

void ListGrid::Clear()
{
    m_fitted = false;
    m_model->clearCells();
    syncView();
}

void ListGrid::bind(const Recordset& rs)
{
    // The same values as those shown, in columns fitted to them (a list read again unchanged): only
    // the current row goes back to the first, nothing is measured, laid out or drawn again.
    if (m_fitted && m_model->showsAsBound(rs)) {
        m_model->takeSource(BoundRows(rs));
        m_row = Rows() > 1 ? 1 : 0;
        syncView();
        return;
    }
    // Rows taken away take the current row with them: the view's choosing another is no move of
    // the user's, and the list starts again from its first row.
    m_moving = true;
    if (Rows() > rs.recordCount() + 1) selectionModel()->clearCurrentIndex();
    m_fitted = false;
    const bool inPlace = m_model->bindRows(rs);
    m_moving = false;
    m_widthsPending.clear(); // every column is measured from the result
    m_row = Rows() > 1 ? 1 : 0;
    // While drawing is off the view does not count the new rows yet: the columns are fitted to
    // them once it is on again.
    if (m_model->frozen) {
        m_fitBound = true;
        return;
    }
    fitBoundColumns();
    startFromFirstColumn();
    if (inPlace) {
        // the rows added or taken away are laid out now, not on the view's next turn, and the
        // cells are redrawn where the columns now are
        executeDelayedItemsLayout();
        m_model->cellsChanged();
    }
}

void ListGrid::startFromFirstColumn()
{
    // The sideways scroll is the view's own, kept through new rows: a list scrolled to its last
    // column for one patient showed the next one's without its first columns. (While drawing is
    // off the view has not taken the new rows: it is set once they are in.)
    horizontalScrollBar()->setValue(0);
}

void ListGrid::appendBound(const Recordset& more)
{
    m_moving = true; // the view keeps its current row: no move of the user's
    const bool added = m_model->appendRows(more);
    m_moving = false;
    if (added) m_fitted = false;
}

void ListGrid::rowsCounted(int was, int now)
{
    // Rows added below those in view change nothing in view but the scroll bar: the view would lay
    // itself out and draw every cell in view again, at each page of a list read while it is shown.
    if (now > was && isVisible() && rowViewportPosition(was) >= viewport()->height()) {
        updateGeometries();
        return;
    }
    rowCountChanged(was, now);
}

void ListGrid::prependBound(const Recordset& rows)
{
    if (!m_model->bound || rows.fieldCount() != m_model->source.fieldCount()) return;
    Recordset merged(rows.fieldNames(), {});
    merged.addRows(rows);
    merged.addRows(m_model->source.whole(m_model->sourceRows));
    bind(merged);
}

bool ListGrid::showsBound(const Recordset& rs) const { return m_fitted && m_model->showsValues(rs); }

void ListGrid::fitBoundColumns()
{
    const int newCols = Cols();
    m_widths.resize(newCols, kListWidthNotGiven);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QHeaderView* header = horizontalHeader();
    bool resized = false;
    {
        // The view answers each column resized with a pass over its geometries on its next turn;
        // the columns are fitted together, and the view laid out once for them all.
        const QSignalBlocker quiet(header);
        for (int c = 0; c < newCols; ++c) {
            if (m_widths[c] == kListWidthNotGiven) m_widths[c] = kListDefaultWidth;
            const bool hide = m_widths[c] <= kTwipsPerPixel;
            const int before = header->isSectionHidden(c) ? -1 : header->sectionSize(c);
            setColumnHidden(c, hide);
            const int given = TwipsToPixels(m_widths[c]);
            if (!hide) setColumnWidth(c, qMax(given, qMax(measuredWidth(c, option, given), captionWidth(c))));
            resized |= (header->isSectionHidden(c) ? -1 : header->sectionSize(c)) != before;
        }
    }
    if (resized) scheduleDelayedItemsLayout();
    syncView();
    m_fitted = true;
}

// Measures are kept while the fonts, the style and the delegate that gave them stay.
void ListGrid::keepMeasures() const
{
    const QHeaderView* header = horizontalHeader();
    if (m_measuredFont == font() && m_measuredHeaderFont == header->font() && m_measuredStyle == style() &&
        m_measuredHeaderStyle == header->style() && m_measuredDelegate == itemDelegate() && m_shapes.size() < kMeasuresKept &&
        m_captions.size() < kMeasuresKept)
        return;
    m_shapes.clear();
    m_captions.clear();
    m_contentWidths.clear();
    m_widestLatin1 = -1;
    m_measuredFont = font();
    m_measuredHeaderFont = header->font();
    m_measuredStyle = style();
    m_measuredHeaderStyle = header->style();
    m_measuredDelegate = itemDelegate();
}

int ListGrid::captionWidth(int col) const
{
    const QHeaderView* header = horizontalHeader();
    if (header->isSectionHidden(col)) return 0;
    keepMeasures();
    const QString caption = m_model->cell(0, col);
    auto it = m_captions.constFind(caption);
    if (it != m_captions.constEnd()) return it.value();
    const int width = header->sectionSizeHint(col);
    m_captions.insert(caption, width);
    return width;
}

// The width the first rows of a column need (as many as the view measures to fit a column).
// Texts alike but for their digits are measured once, with a pixel or two to spare: the digits of
// the lists' fonts are of one width, and a list repeats its shapes (numbers, dates, names). Each
// shape's advance is read from the font, and only the widest few are measured as the view measures
// a cell: that width grows with the advance, give or take a pixel of rounding. Shapes met in an
// earlier list are not measured again.
int ListGrid::measuredWidth(int col, const QStyleOptionViewItem& option, int given) const
{
    constexpr int kRowsMeasured = 1000, kDigitSlack = 2, kRoundingSlack = 4, kShortText = 128;
    keepMeasures();
    struct Shape {
        QString text; // digits 1 to 9 written as 0
        int advance;  // with the digits' slack
        int row;      // the first row of the shape
        bool digits;
    };
    // A cell's shape is written into a buffer of its own and looked up by its characters: a
    // thousand cells are read without a string made for each, and a shape met again costs a look-up.
    // The keys view the shapes' own texts, which a growing vector moves without copying.
    std::vector<Shape> shapes;
    shapes.reserve(64);
    QHash<QStringView, int> byShape;
    // A column's shapes are mostly few (codes, dates, amounts, quantities): looked for among them in
    // turn, the length first, where hashing each row's shape took as long as the rest of the row.
    constexpr size_t kShapesScanned = 8;
    const auto findShape = [&](QStringView shape) -> int {
        if (shapes.size() > kShapesScanned) return byShape.value(shape, -1);
        for (size_t i = 0; i < shapes.size(); ++i)
            if (shapes[i].text.size() == shape.size() && QStringView(shapes[i].text) == shape) return int(i);
        return -1;
    };
    int widest = 0, last = -1;
    QString holder, longShape;
    char16_t buffer[kShortText];
    // A Latin-1 view's characters are bytes; a UTF-16 one's are QChars. Results keep no UTF-8.
    const auto unit = [](auto ch) -> char16_t {
        if constexpr (std::is_same_v<decltype(ch), QChar>) return ch.unicode();
        else return char16_t(uchar(ch));
    };
    const int rows = qMin(Rows() - 1, kRowsMeasured);
    // a bound column's cells are read from the result at once, not one call each
    thread_local std::vector<Recordset::CellView> cells;
    const bool viewed = m_model->columnViews(col, rows, cells);
    if (viewed && FitsGiven(cells, option, *this, given, m_widestLatin1)) return 0;
    char16_t decimal[24];
    for (int r = 0; r < rows; ++r) {
        // a whole number's text (as its variant writes it) straight from the number
        qint64 number;
        QAnyStringView view;
        bool isNumber;
        if (viewed) {
            const Recordset::CellView& cell = cells[size_t(r)];
            isNumber = cell.kind == Recordset::CellView::Number;
            number = cell.number;
            if (cell.kind == Recordset::CellView::Text) view = cell.text;
            else if (cell.kind == Recordset::CellView::Other) view = holder = m_model->cell(r + 1, col);
        } else {
            isNumber = m_model->cellNumber(r + 1, col, number);
        }
        if (isNumber) {
            char16_t* const end = decimal + std::size(decimal);
            char16_t* from = end;
            quint64 magnitude = number < 0 ? 0 - quint64(number) : quint64(number);
            do {
                *--from = char16_t(u'0' + magnitude % 10);
                magnitude /= 10;
            } while (magnitude);
            if (number < 0) *--from = u'-';
            view = QStringView(from, end - from);
        } else if (!viewed) {
            view = m_model->cellView(r + 1, col, holder);
        }
        char16_t* out = buffer;
        if (view.size() > kShortText) {
            longShape.resize(view.size());
            out = reinterpret_cast<char16_t*>(longShape.data());
        }
        bool digits = false;
        view.visit([&](auto chars) {
            char16_t* o = out;
            for (auto ch : chars) {
                const char16_t u = unit(ch);
                const bool digit = char16_t(u - u'1') < 9;
                digits |= digit;
                *o++ = digit ? u'0' : u;
            }
        });
        const QStringView shape(out, view.size());
        // a row often has the shape of the row above (dates, codes, user numbers): no look-up then
        if (last < 0 || shape != QStringView(shapes[size_t(last)].text)) {
            last = findShape(shape);
            if (last < 0) {
                QString text = shape.toString();
                auto known = m_shapes.find(text);
                if (known == m_shapes.end())
                    known = m_shapes.insert(text, {option.fontMetrics.horizontalAdvance(text) + (digits ? kDigitSlack : 0), -1});
                const int advance = known->advance;
                last = int(shapes.size());
                shapes.push_back(Shape{std::move(text), advance, r, digits});
                byShape.insert(QStringView(shapes.back().text), last);
            }
        }
        widest = qMax(widest, shapes[size_t(last)].advance);
    }
    int needed = 0;
    for (const Shape& s : shapes) {
        if (s.advance < widest - kRoundingSlack) continue;
        int& width = m_shapes[s.text].width;
        if (width < 0) width = itemDelegate()->sizeHint(option, m_model->index(s.row, col)).width() + (s.digits ? kDigitSlack : 0);
        needed = qMax(needed, width);
    }
    return showGrid() ? needed + 1 : needed;
}

// Puts the view's highlight on the current row without reporting a move.
void ListGrid::syncView()
{
    if (m_model->frozen) return;
    m_moving = true;
    if (m_row >= 1 && m_row < Rows()) {
        // in a column the grid shows: from a hidden one (the lists' fixed column 0) the arrow keys
        // find no cell to move to
        int col = qBound(0, m_col, Cols() - 1);
        for (int c = col; c < Cols() && isColumnHidden(col); ++c)
            if (!isColumnHidden(c)) col = c;
        const QModelIndex idx = m_model->index(m_row - 1, col);
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selectionModel()->clearSelection();
    }
    m_moving = false;
}

bool ListGrid::event(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) m_fitted = false;
    return QTableView::event(event);
}

void ListGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    drawGridLines(event->region());
    // The cells draw no focus of their own, and the row is highlighted alike with or without it.
    if (hasFocus()) DrawRowFocusMark(this, m_row - 1);
}

// The view's grid lines where it draws them, as filled rectangles: the view strokes each column's
// line down the list a pixel row at a time. Its own grid is kept with no pen, so that the cells keep
// the room of their lines; another pen set on it is the view's to draw.
void ListGrid::drawGridLines(const QRegion& region)
{
    if (!showGrid() || gridStyle() != Qt::NoPen) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color = QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* cols = horizontalHeader();
    const bool rightToLeft = isRightToLeft();
    // the last pixels the rows and the columns reach
    const int lastY = rows->length() - rows->offset() - 1;
    const int lastX = cols->length() - cols->offset() - (rightToLeft ? 0 : 1);
    QPainter painter(viewport());
    for (QRect area : region) {
        area.setBottom(qMin(area.bottom(), lastY));
        if (rightToLeft) area.setLeft(qMax(area.left(), viewport()->width() - lastX));
        else area.setRight(qMin(area.right(), lastX));
        if (!area.isValid()) continue;
        int left = cols->visualIndexAt(area.left()), right = cols->visualIndexAt(area.right());
        if (rightToLeft) std::swap(left, right);
        if (left == -1) left = 0;
        if (right == -1) right = cols->count() - 1;
        const int top = rows->visualIndexAt(area.top());
        int bottom = rows->visualIndexAt(area.bottom());
        if (bottom == -1) bottom = rows->count() - 1;
        if (top == -1 || top > bottom) continue;
        while (bottom > 0 && rows->isSectionHidden(rows->logicalIndex(bottom))) --bottom;
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (!rows->isSectionHidden(row))
                painter.fillRect(QRect(area.left(), rowViewportPosition(row) + rowHeight(row) - 1, area.width(), 1), color);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int col = cols->logicalIndex(visual);
            if (!cols->isSectionHidden(col))
                painter.fillRect(QRect(columnViewportPosition(col) + (rightToLeft ? 0 : columnWidth(col) - 1), area.top(), 1, area.height()), color);
        }
    }
}

void ListGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
}

void ListGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void ListGrid::updateGeometries()
{
    LayOutKeepingScrollBars(this, [this] { QTableView::updateGeometries(); });
}

void ListGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_moving || !current.isValid()) return;
    const int row = current.row() + 1, col = current.column();
    if (row == m_row && col == m_col) return;
    m_row = row;
    m_col = col;
    Q_EMIT RowColChange();
}

// The view's own asks the display server where the pointer is, to hover the row a scroll brought
// under it: a round trip that waits behind every frame the server has still to draw (a Page Down
// held up 10 to 40 ms while a long list came in). The list shows no hovered or entered row, and its
// model holds every row it has (nothing to fetch at the end): a scroll asks nothing more.
void ListGrid::verticalScrollbarValueChanged(int) {}

void ListGrid::horizontalScrollbarValueChanged(int) {}

void ListGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        Q_EMIT RightButtonDown(event->globalPosition().toPoint(), dataRowAt(event->position().toPoint()));
        return;
    }
    m_pressOnGrid = true;
    QTableView::mousePressEvent(event);
}

void ListGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_pressOnGrid) {
        m_pressOnGrid = false;
        Q_EMIT Click();
    }
}

void ListGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    m_pressOnGrid = false; // the second press of a double-click is no new click
    Q_EMIT DblClick();
}

void ListGrid::keyPressEvent(QKeyEvent* event)
{
    if (const int leave = GridTab::ControlTab(*event)) {
        QWidget::focusNextPrevChild(leave > 0);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT EnterPressed();
        return;
    }
    QTableView::keyPressEvent(event);
}

QModelIndex ListGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action == MoveNext || action == MovePrevious) return GridTab::Step(*this, action == MoveNext, 0, 1);
    return QTableView::moveCursor(action, modifiers);
}

bool ListGrid::focusNextPrevChild(bool next)
{
    // A grid disabled while it has the focus gives the focus up instead of passing it on: the
    // next control could be a search box, whose entry empties the other boxes.
    if (!isEnabled()) return false;
    return QTableView::focusNextPrevChild(next);
}
