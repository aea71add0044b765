#pragma once
#include <QFont>
#include <QHash>
#include <QTableView>
#include <QVector>

#include <functional>

class QStyleOptionViewItem;
class Recordset;
class ListGridModel;

// A colour as the windows give it: &HBBGGRR (blue in the high byte), or a system colour
// &H800000nn. -1 means the grid's default.
QColor VbColor(qint64 value);
constexpr qint64 vbWindowText = 0x80000008;

// The list grid of the patient windows, counted the way a flexible grid counts: row 0 is the
// fixed header row and column 0 the fixed (hidden) column; Rows and Cols include them. Texts and
// colours are kept per cell; a whole result can be bound at once.
class ListGrid : public QTableView {
    Q_OBJECT
public:
    explicit ListGrid(QWidget* parent = nullptr);

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    // "  |<Hospital #|<ADM. Num." and so on: the header captions, '<' for left-aligned.
    void setFormatString(const QString& format);
    // Widths in twips; a column of one twip is hidden. A column is drawn wider than its width where
    // its values or caption would be cut (ColWidth still answers the width given).
    void setColWidth(int col, int twips);
    int ColWidth(int col) const;

    QString TextMatrix(int row, int col) const;
    // The same text's characters where a bound result keeps them, without a string made of them (a
    // rule that reads every row); any other cell is made into holder. Valid while the cell stays.
    QAnyStringView TextView(int row, int col, QString& holder) const;
    void setTextMatrix(int row, int col, const QString& text);
    qint64 CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, qint64 colour);
    qint64 CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, qint64 colour);
    // The text and background colour of a whole row, columns 1 onward (the cells' own go).
    void setRowColours(int row, qint64 fore, qint64 back);
    // Each data row is handed to the rule once, when it is first read, drawn or written, instead of
    // every row at once: the rule sets the row's colours and may write its cells. Clear and a new
    // result drop it; rows added afterwards are not given to it.
    void setRowRule(std::function<void(int row)> rule);
    // Text colour of the highlighted row (-1: the cells' own colours are not kept).
    qint64 ForeColorSel() const { return m_foreColorSel; }
    void setForeColorSel(qint64 colour);

    // The current cell. Setting it moves the highlight; it runs no handler of the window.
    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col) { m_col = col; }
    int TopRow() const;
    void setTopRow(int row);
    // The data row under a point of the grid (0 when none).
    int dataRowAt(const QPoint& pos) const;

    // Drawing off while a list is rebuilt; on again shows everything at once.
    void setRedraw(bool on);
    bool Redraw() const { return m_redraw; }
    // Empties every cell and its colours; the rows and columns stay.
    void Clear();
    // The result's fields fill columns 1 onward, its records rows 1 onward; the header row keeps
    // its captions. Dates are shown as the result gives them. The grid keeps the result and reads
    // its rows as they are shown. Bound while drawing is off, the columns are fitted when it is on.
    // A result of the grid's own shape (rows and columns) bound while drawing is on takes the old
    // rows' place: only the cells are drawn again, the grid is not laid out anew. Another result
    // starts from its first row and column; the same values again are left as they are.
    void bind(const Recordset& rs);
    // The rows of a result of the bound one's columns added after the bound rows (a list read in
    // pages): the bound result grows by them (a copy of it kept elsewhere sees them too), and each is
    // handed to the row rule as the bound rows are. The current row and the columns stay.
    void appendBound(const Recordset& more);
    // The rows of such a result put before the bound rows: the list is bound again (its colours,
    // row rule and current row start again, as after bind).
    void prependBound(const Recordset& rows);
    // Bound to a result of the same values as rs, its columns fitted to them, and no cell written
    // or coloured since (the row rule's colours aside): a list read again unchanged.
    bool showsBound(const Recordset& rs) const;

Q_SIGNALS:
    void Click();
    void DblClick();
    // The user moved the current cell (click or keys).
    void RowColChange();
    void EnterPressed();
    void RightButtonDown(const QPoint& globalPos, int rowUnderPointer);

protected:
    bool event(QEvent* event) override;
    // through LayOutKeepingScrollBars: the view sets its margins, a layout of its children, every time
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void verticalScrollbarValueChanged(int value) override;
    void horizontalScrollbarValueChanged(int value) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // A list of whole rows is one Tab stop (GridTab): Tab and Shift+Tab leave it.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void drawGridLines(const QRegion& region);
    // The view's rows counted again (its row header's sections): in place of the view's own handler.
    void rowsCounted(int was, int now);
    void syncView();
    void fitBoundColumns();
    // Another result bound: shown from its first column.
    void startFromFirstColumn();
    void widenFor(int row, int col);
    // option: the view's options of a cell, made once for every column fitted
    int measuredWidth(int col, const QStyleOptionViewItem& option, int given) const;
    // The width the column's caption needs.
    int captionWidth(int col) const;
    void keepMeasures() const;
    // Drawing turned back on (setRedraw).
    void thawDrawing();
    // What a column's values and caption need, measured once until they change. Forgotten for
    // every column, or for the columns first to last.
    int contentWidth(int col) const;
    void forgetContentWidths(int first = -1, int last = -1);
    ListGridModel* m_model;
    QVector<int> m_widths;
    QVector<bool> m_widthsPending; // columns given a width while drawing was off
    int m_row = 0, m_col = 0;
    bool m_redraw = true;
    // What the grid's frame is drawn from, as drawing was turned off: unchanged when it is turned
    // back on, the frame is not drawn again.
    struct FrameLook {
        QRect geometry, viewport;
        bool visible = false, enabled = false, active = false, across = false, down = false; // the scroll bars shown
        bool operator==(const FrameLook&) const = default;
    };
    FrameLook frameLook() const;
    FrameLook m_frozenLook;
    // What a part the grid draws on its own shows (its header, a scroll bar with its holder): a part
    // that looks as it did when drawing was turned off is not drawn again when it is turned on.
    struct PartLook {
        const QWidget* part = nullptr; // the grid's own child
        QRect geometry;
        bool visible = false, enabled = false;
        QVector<int> values;  // the header: its offset, each section's size (-1 hidden); a bar: range, page, value
        QVector<QString> captions;
        bool operator==(const PartLook&) const = default;
    };
    QVector<PartLook> partLooks() const;
    QVector<PartLook> m_frozenParts;
    bool m_moving = false;
    bool m_fitBound = false; // bound while drawing was off
    bool m_fitted = false;   // the columns fitted to the bound result, and no width, caption or shape changed since
    qint64 m_foreColorSel = -1;
    bool m_pressOnGrid = false;
    // What was measured, kept while the fonts, the style and the delegate stay (a list bound again
    // measures only what it had not shown): each cell shape's advance and the width a cell of it
    // needs (-1 until measured), each caption's width.
    struct ShapeMeasure {
        int advance;
        int width;
    };
    static constexpr int kMeasuresKept = 4096;
    mutable QHash<QString, ShapeMeasure> m_shapes;
    mutable int m_widestLatin1 = -1; // the widest advance of a printable Latin-1 character in the font measured
    mutable QHash<QString, int> m_captions;
    mutable QVector<int> m_contentWidths; // by column, -1 until measured
    mutable QFont m_measuredFont, m_measuredHeaderFont;
    mutable const QStyle* m_measuredStyle = nullptr;
    mutable const QStyle* m_measuredHeaderStyle = nullptr;
    mutable const QAbstractItemDelegate* m_measuredDelegate = nullptr;
};
