#include "platform/ui/EntryGrid.h"

#include "platform/ui/TextLimit.h"

#include "platform/text/Format.h"
#include "platform/ui/JudgedLineEdit.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace {
bool isMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// Letters to upper case; a Latin-1 letter whose capital lies outside Latin-1 stays as typed.
QString upperCased(const QString& text)
{
    QString out;
    for (QChar ch : text) {
        const QChar up = ch.toUpper();
        out += (ch.unicode() <= 0xFF && up.unicode() > 0xFF) ? ch : up;
    }
    return out;
}
} // namespace

EntryGrid::EntryGrid(QWidget* parent) : FlexGrid(parent)
{
    // what enters other than by a typed key is judged by the grid
    auto* box = new JudgedLineEdit(viewport());
    txtEntry = box;
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    txtEntry->hide();
    txtEntry->installEventFilter(this);
    box->setJudge([this](const QString& before, QString& text, int& pos) { return keepNumberEntered(before, text, pos); });
    installEventFilter(this);
    setTabKeyNavigation(false);
    f3 = [this] {
        if (Row() >= FixedRows()) DeleteRow(Row());
    };

    connect(this, &QTableWidget::currentCellChanged, this, &EntryGrid::cellChanged);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (row == Row() && col == Col()) EnterCell();
    });
    connect(txtEntry, &QLineEdit::textChanged, this, [this] {
        if (m_promptMode == PromptMode::OnTyping && txtEntry->isVisible()) setPrompt(Col());
    });
    // The user scrolling hides the box (it reopens on the next cell entry); a scroll the program
    // makes to show the current cell carries the box along.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] {
            if (userScrolling && txtEntry->isVisible()) userScrolling();
            HideBox();
            if (Row() >= FixedRows()) setCurrentCell(Row(), 0);
        });
        connect(bar, &QAbstractSlider::valueChanged, this, [this] { followCell(); });
    }
    // A column drawn wider for a value written into it carries the box along.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { followCell(); });
    // A removed current row takes its box with it; rows removed elsewhere move the box along.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int first, int last) {
        m_removing = true;
        if (m_boxRow >= first && m_boxRow <= last) HideBox();
    });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] {
        m_removing = false;
        if (txtEntry->isVisible()) {
            if (Row() < FixedRows() || Col() < 0) {
                HideBox();
            } else {
                m_boxRow = Row();
                m_boxCol = Col();
                followCell();
            }
        }
        Q_EMIT rowsLeft();
    });
}

// The table's own teardown removes rows and moves the current cell: none of that may reach the
// handlers of a grid that is half gone.
EntryGrid::~EntryGrid()
{
    model()->disconnect(this);
    if (selectionModel()) selectionModel()->disconnect(this);
    disconnect(this, nullptr, this, nullptr);
    if (txtEntry) txtEntry->removeEventFilter(this);
}

// The current cell is drawn chosen (its highlight edges the box) only while the grid or its box
// holds the keys: with the keys on a button the box still looked as if it held them.
void EntryGrid::chooseCellWithTheKeys()
{
    QItemSelectionModel* chosen = selectionModel();
    if (!chosen) return;
    if (!hasFocus() && !txtEntry->hasFocus()) chosen->clearSelection();
    else if (currentIndex().isValid() && !chosen->isSelected(currentIndex()))
        chosen->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
}

void EntryGrid::setColumnMaxLength(int col, int length) { m_maxLength[col] = length; }

void EntryGrid::setColumnRange(int col, const NumberRange& range) { m_ranges[col] = range; }

bool EntryGrid::refusedNumber()
{
    const auto it = m_ranges.constFind(Col());
    if (it == m_ranges.constEnd()) return false;
    const QString text = txtEntry->text().trimmed();
    if (!std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isDigit(); })) return false;
    // A text of digits and points must be a number of the range ("1.2.3" is none); one with
    // other signs ("1/2", "12A") is read by the window by its leading number, which must not be
    // too large.
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.isDigit() || ch == QLatin1Char('.'); });
    if (plain ? it->accepts(text) : Fmt::val(text) <= it->max) return false;
    refuseNumber(*it);
    return true;
}

void EntryGrid::refuseNumber(const NumberRange& range)
{
    MsgBox(range.message(), vbOKOnly | vbInformation, QStringLiteral("Notification"));
    txtEntry->setFocus();
    txtEntry->selectAll();
}

bool EntryGrid::keepNumberEntered(const QString& before, QString& text, int& pos)
{
    const int col = Col();
    const bool numeric = ColumnKeys(col) == Keys::Numeric;
    const auto range = m_ranges.constFind(col);
    if (!numeric && range == m_ranges.constEnd()) return true;
    // What the box then holds must be a number as it stands or with its thousands grouped.
    if (KeepPlainNumber(before, text, pos, [&](QChar ch) { return !numeric || NumericChars.contains(ch); })) return true;
    if (range != m_ranges.constEnd()) {
        // once the box has taken back the change it refused
        const NumberRange refused = *range;
        QMetaObject::invokeMethod(this, [this, refused] { refuseNumber(refused); }, Qt::QueuedConnection);
    }
    return false;
}
int EntryGrid::ColumnMaxLength(int col) const { return m_maxLength.value(col, 0); }
void EntryGrid::setColumnKeys(int col, Keys keys) { m_keys[col] = keys; }
EntryGrid::Keys EntryGrid::ColumnKeys(int col) const { return m_keys.value(col, Keys::Upper); }
void EntryGrid::setColumnPrompt(int col, const QString& prompt) { m_prompts[col] = prompt; }

void EntryGrid::setPromptLabel(QLabel* label, PromptMode mode)
{
    m_prompt = label;
    m_promptMode = mode;
}

QLabel* EntryGrid::promptLabel() const { return m_prompt; }

void EntryGrid::setColumnSideWidget(int col, QWidget* side)
{
    side->setParent(viewport());
    side->hide();
    m_sides[col] = side;
}

bool EntryGrid::ListedExempt(int col) const
{
    for (int i = 0; i < ExemptSearched && i < ExemptColumnTable.size(); ++i)
        if (ExemptColumnTable[i] == col) return true;
    return false;
}

bool EntryGrid::ExcemptCol(int col) const
{
    return exemptRule ? exemptRule(col) : ListedExempt(col);
}

QRect EntryGrid::BoxRect(int row, int col) const
{
    const QRect cell = visualRect(model()->index(row, col));
    return QRect(cell.left() + 1, cell.top() + 1, qMax(0, cell.width() - 1), qMax(0, cell.height() - 1));
}

void EntryGrid::setPrompt(int col)
{
    if (!m_prompt) return;
    if (m_prompts.contains(col))
        m_prompt->setText(m_prompts.value(col));
    else if (m_promptMode == PromptMode::OnPlaceClearOthers)
        m_prompt->clear();
}

// The box moves with its cell; what is typed in it stays.
void EntryGrid::followCell()
{
    if (!txtEntry->isVisible() || m_boxRow < 0) return;
    txtEntry->setGeometry(BoxRect(m_boxRow, m_boxCol));
    placeSide(m_boxCol);
}

void EntryGrid::placeSide(int col)
{
    for (const QPointer<QWidget>& side : std::as_const(m_sides))
        if (side) side->hide();
    QWidget* side = m_sides.value(col);
    if (!side) return;
    QRect box = txtEntry->geometry();
    // as wide as the side may be (a "..." of fixed width): its wider size hint left the box no width,
    // the keys in a box nobody saw beside the "..."
    const int width = qMin(qMin(side->sizeHint().width(), side->maximumWidth()), box.width());
    box.setWidth(box.width() - width);
    txtEntry->setGeometry(box);
    side->setGeometry(box.right() + 1, box.top(), width, box.height());
    side->show();
}

void EntryGrid::PutTextBox(int col, int row)
{
    if (row < FixedRows() || row >= Rows() || col < 0 || col >= Cols()) return;
    if (!ExcemptCol(col)) {
        // A refused cell keeps the box away; it was hidden when the last cell was left.
        if (openRule && !openRule(col, row)) return;
        if (m_promptMode != PromptMode::OnTyping) setPrompt(col);
        m_boxRow = row;
        m_boxCol = col;
        txtEntry->setGeometry(BoxRect(row, col));
        placeSide(col);
        txtEntry->show();
    }
    SetBoxText(TextMatrix(row, col));
}

void EntryGrid::SetBoxText(const QString& text)
{
    if (MaxLengthOf(txtEntry) < CharacterCount(text)) SetMaxLength(txtEntry, CharacterCount(text));
    txtEntry->setText(text);
}

void EntryGrid::EnterCell()
{
    const int row = Row(), col = Col();
    if (row < FixedRows() || row >= Rows() || col < 0) return;
    if (enteringCell) enteringCell(row, col);
    // Hidden columns (no width) never take the box.
    if (columnWidth(col) <= 0 || isColumnHidden(col)) return;
    const int length = ColumnMaxLength(col);
    SetMaxLength(txtEntry, length > 0 ? length : 32767);
    if (txtEntry->isVisible() && (m_boxRow != row || m_boxCol != col)) HideBox();
    PutTextBox(col, row);
    txtEntry->selectAll();
    if (txtEntry->isVisible()) txtEntry->setFocus();
}

void EntryGrid::MoveTo(int row, int col)
{
    if (row == Row() && col == Col())
        EnterCell();
    else
        setCurrentCell(row, col);
}

void EntryGrid::HideBox()
{
    // The grid takes the focus first: a hidden focused box would hand it on down the tab chain.
    if (txtEntry->hasFocus()) setFocus();
    txtEntry->hide();
    txtEntry->clear();
    for (const QPointer<QWidget>& side : std::as_const(m_sides))
        if (side) side->hide();
    m_boxRow = m_boxCol = -1;
}

bool EntryGrid::openMenuByKeys(QContextMenuEvent* event)
{
    txtEntry->event(event);
    // opened by keys, the menu starts on its first item: Enter or the arrows go on from there
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && !menu->activeAction()) {
        const QList<QAction*> items = menu->actions();
        const auto first = std::find_if(items.begin(), items.end(), [](QAction* a) { return a->isVisible() && a->isEnabled() && !a->isSeparator(); });
        if (first != items.end()) menu->setActiveAction(*first);
    }
    return true;
}

void EntryGrid::EmptyToOneRow()
{
    const int first = FixedRows(), before = Rows();
    if (txtEntry->isVisible() && m_boxRow == first) txtEntry->clear();
    else HideBox();
    setUpdatesEnabled(false);
    // the kept row's cells go as the row would have gone (what was set on them too), before the rows
    // below it go and tell rowsLeft
    if (before > first)
        for (int c = 0; c < Cols(); ++c) delete takeItem(first, c);
    setRows(first + 1);
}

void EntryGrid::RefillBox()
{
    HideBox();
    EnterCell();
}

QModelIndex EntryGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    return QTableWidget::moveCursor(action, modifiers);
}

void EntryGrid::cellChanged(int row, int col, int prevRow, int prevCol)
{
    if (m_removing) return; // the model is changing under the selection; the caller moves the cell next
    if (prevRow >= FixedRows() && prevRow < Rows() && prevCol >= 0) {
        HideBox();
        if (prevCol < AddRowBelowColumn && CompleteRow(prevRow)) AddRow(prevRow);
    } else {
        HideBox();
    }
    if (row == Row() && col == Col()) EnterCell();
}

bool EntryGrid::CompleteRow(int row) const
{
    return row >= FixedRows() && row < Rows() && completeRule && completeRule(row);
}

bool EntryGrid::AddRow(int row)
{
    if (Rows() > FixedRows() + 1 && !CompleteRow(Rows() - 1)) return false;
    if (!CompleteRow(row)) return false;
    setRows(Rows() + 1);
    if (rowAdded) rowAdded(Rows() - 1);
    return true;
}

void EntryGrid::ClearRow(int row, int first, int last)
{
    for (int c = first; c <= last && c < Cols(); ++c) setTextMatrix(row, c, QString());
}

void EntryGrid::DeleteRow(int row)
{
    if (row < FixedRows() || row >= Rows()) return;
    if (row == FixedRows()) {
        ClearRow(row, F3FirstClearedColumn, F3LastClearedColumn < 0 ? Cols() - 1 : F3LastClearedColumn);
        Q_EMIT rowsLeft();
    } else {
        HideBox();
        RemoveItem(row);
        // The row taken away was the one being typed: an empty row takes its place below the
        // complete ones, so that the box below never stands on a complete row.
        AddRow(Rows() - 1);
    }
    // The box goes to the code cell of the last row, and the current cell with it, so that what is
    // typed next lands where the box stands.
    MoveTo(Rows() - 1, 1);
}

bool EntryGrid::QualifiedRow(int row) const
{
    for (int c = 1; c < Cols(); ++c)
        if (!TextMatrix(row, c).trimmed().isEmpty()) return true;
    return false;
}

int EntryGrid::NextOpenColumn(int col, int last) const
{
    int c = col;
    if (c < last) ++c;
    while (ExcemptCol(c) && c < last) ++c;
    return c;
}

int EntryGrid::PreviousOpenColumn(int col) const
{
    for (int c = col - 1; c >= 1; --c)
        if (!ExcemptCol(c) && columnWidth(c) > 0) return c;
    return col;
}

bool EntryGrid::Navigate(int key)
{
    const int row = Row(), col = Col();
    if (row < FixedRows()) return false;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int target = key == Qt::Key_Up ? row - 1 : row + 1;
        if (target >= FixedRows() && target < Rows() && (!moveKeys.rowRule || moveKeys.rowRule(target, col)))
            MoveTo(target, col);
        else if (moveKeys.refillUnmoved)
            EnterCell();
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (moveKeys.leftRight == SideKeys::RefillBox)
            EnterCell();
        else
            key == Qt::Key_Left ? txtEntry->cursorBackward(false) : txtEntry->cursorForward(false);
        return true;
    case Qt::Key_Home:
        if (moveKeys.homeEnd == EndKeys::InBox)
            txtEntry->home(false);
        else
            MoveTo(row, PreviousOpenColumn(col));
        return true;
    case Qt::Key_End: {
        if (moveKeys.homeEnd == EndKeys::InBox) {
            txtEntry->end(false);
            return true;
        }
        int limit = EndLimitColumn;
        if (limit < 0)
            for (auto it = m_maxLength.cbegin(); it != m_maxLength.cend(); ++it) limit = qMax(limit, it.key());
        if (limit < 0) limit = Cols() - 1;
        int target = col;
        for (int c = col + 1; c <= limit && c < Cols(); ++c)
            if (!ExcemptCol(c) && columnWidth(c) > 0) {
                target = c;
                break;
            }
        MoveTo(row, target);
        return true;
    }
    default:
        return false;
    }
}

void EntryGrid::WatchWindowKeys(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w != txtEntry && w != this && !isAncestorOf(w)) w->installEventFilter(this);
}

void EntryGrid::keyboardSearch(const QString&)
{
    // Typing on the grid itself never moves the current cell: typing goes into the box.
}

bool EntryGrid::filterKeyPress(QKeyEvent* e)
{
    const QString text = e->text();
    if (text.isEmpty() || text.at(0).category() == QChar::Other_Control) return false; // Backspace, Delete, ...
    // A box widened for a longer text it was given still takes no more typing than the column allows.
    const int limit = ColumnMaxLength(Col());
    if (limit > 0 && MaxLengthOf(txtEntry) > limit &&
        CharacterCount(txtEntry->text()) - CharacterCount(txtEntry->selectedText()) + CharacterCount(text) > limit)
        return true;
    switch (ColumnKeys(Col())) {
    case Keys::None:
        return true;
    case Keys::Numeric:
        for (QChar ch : text)
            if (!NumericChars.contains(ch)) return true;
        return false;
    case Keys::AsTyped:
        return false;
    case Keys::Upper: {
        const QString upper = upperCased(text);
        if (upper == text) return false;
        const QScopedValueRollback<bool> typed(static_cast<JudgedLineEdit*>(txtEntry)->typing, true);
        txtEntry->insert(upper);
        return true;
    }
    }
    return false;
}

bool EntryGrid::entryPending() const
{
    if (!txtEntry->isVisible() || m_boxRow < 1 || m_boxCol < 0) return false;
    const QString typed = txtEntry->text();
    return !typed.trimmed().isEmpty() && typed != TextMatrix(m_boxRow, m_boxCol);
}

// With its box open the grid is no Tab stop of its own, where the focus would show nowhere: Tab
// into it goes on to the box, Shift+Tab (out of the box) on past it. With the box closed the grid
// keeps the keys: the arrows choose a cell and Enter opens the box there.
void EntryGrid::focusInEvent(QFocusEvent* event)
{
    if (txtEntry->isVisible() && txtEntry->isEnabled()) {
        if (event->reason() == Qt::TabFocusReason) return txtEntry->setFocus(Qt::TabFocusReason);
        if (event->reason() == Qt::BacktabFocusReason && focusNextPrevChild(false)) return;
    }
    FlexGrid::focusInEvent(event);
}

bool EntryGrid::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == txtEntry || watched == this) && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        chooseCellWithTheKeys();
    if (watched == txtEntry && event->type() == QEvent::ContextMenu && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
        return openMenuByKeys(static_cast<QContextMenuEvent*>(event));
    if (event->type() != QEvent::KeyPress) return FlexGrid::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    if (watched == txtEntry && e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier) {
        // Shift+F10 is the menu key of a keyboard without one: the box's menu (or its row's) opens
        // as the menu key opens it, at the caret
        const QPoint at = txtEntry->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, txtEntry->mapToGlobal(at), e->modifiers());
        return openMenuByKeys(&menu);
    }
    if (e->key() == Qt::Key_F3 && f3) {
        f3();
        return true;
    }
    if (SwallowApostrophe && e->text() == QLatin1String("'")) return true;
    if (watched != txtEntry) return false;
    // Tab (either way) over a typed entry the cell does not hold yet takes it as Enter does, and the
    // focus stays in the grid: what was typed is never left behind. With nothing typed Tab leaves.
    const bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
    if (isMoveKey(e->key()) || (tab && entryPending())) {
        const int key = e->key() == Qt::Key_Enter || tab ? int(Qt::Key_Return) : e->key();
        if (key == Qt::Key_Return && refusedNumber()) return true;
        if (!(keyDown && keyDown(key))) Navigate(key);
        return true;
    }
    return filterKeyPress(e);
}
