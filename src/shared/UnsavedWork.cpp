/*
 * Finds which editors of a window hold something other than when the window was last settled, and
 * asks before that work is dropped. settle() takes a snapshot of each editor's content as text;
 * held() reads the editors again and compares. The list of editors is cached and rebuilt only when
 * marked stale, by exclude(), hold() or a child watch on the containers. A window must therefore
 * settle after it has loaded or saved its data, or the loaded values count as unsaved.
 */
#include "shared/UnsavedWork.h"

#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

#include <algorithm>

// " SANTOS " with "1001" gives "SANTOS (1001)"; with one part blank the other stands alone, and
// with both blank the result is empty, which AskToDropUnsavedWork replaces with its own words.
QString UnsavedWorkPatient(const QString& name, const QString& idNum)
{
    const QString n = name.trimmed(), id = idNum.trimmed();
    if (n.isEmpty()) return id;
    return id.isEmpty() ? n : QStringLiteral("%1 (%2)").arg(n, id);
}

bool AskToDropUnsavedWork(const QString& heldFor, const QString& handedOver)
{
    const QString held = heldFor.trimmed().isEmpty() ? QStringLiteral("the patient shown") : heldFor.trimmed();
    const QString next = handedOver.trimmed().isEmpty() ? QStringLiteral("another patient") : handedOver.trimmed();
    // Both texts go in through one arg() call, so a "%2" inside a name is not taken for a place to
    // fill. The second button, No, is the default: a stray Enter keeps the work.
    return MsgBox(QStringLiteral("What was entered for %1 was not yet saved.\n"
                                 "Do you want to discard it and open %2?").arg(held, next),
                  vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("IMPORTANT MESSAGE")) == vbYes;
}

namespace {

// The rows of a grid that hold anything, below its fixed rows and right of its fixed columns.
QString gridRows(const QTableWidget* g)
{
    const auto* flex = qobject_cast<const FlexGrid*>(g);
    const int fixedRows = flex ? flex->FixedRows() : 0, fixedCols = flex ? flex->FixedCols() : 0;
    QStringList rows;
    for (int r = fixedRows; r < g->rowCount(); ++r) {
        QStringList cells;
        bool any = false;
        for (int c = fixedCols; c < g->columnCount(); ++c) {
            const QTableWidgetItem* it = g->item(r, c);
            cells << (it ? it->text().trimmed() : QString());
            any = any || !cells.last().isEmpty();
        }
        // Blank rows are left out, so an empty row added for the next entry is no change. A row of
        // "A", nothing and "5" reads "A", two tabs, "5": the empty cell keeps its place, so a
        // value moved to another column shows.
        if (any) rows << cells.join(QLatin1Char('\t'));
    }
    return rows.join(QLatin1Char('\n'));
}

QString tickedItems(const QListWidget* list)
{
    QStringList ticked;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* it = list->item(i);
        // A partly ticked item counts as ticked.
        if ((it->flags() & Qt::ItemIsUserCheckable) && it->checkState() != Qt::Unchecked) ticked << it->text();
    }
    return ticked.join(QLatin1Char('\n'));
}

// A box shown read-only: nothing can be typed into it while it is so.
bool shownOnly(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->isReadOnly();
    if (const auto* e = qobject_cast<const QTextEdit*>(w)) return e->isReadOnly();
    if (const auto* e = qobject_cast<const QAbstractSpinBox*>(w)) return e->isReadOnly();
    return false;
}

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace

void UnsavedWork::exclude(std::initializer_list<const QWidget*> widgets)
{
    for (const QWidget* w : widgets) m_excluded.insert(w);
    // The cached list may still hold these widgets, so it is built again at the next look.
    m_stale = true;
}

void UnsavedWork::hold(const QTableWidget* grid)
{
    m_grids.insert(grid);
    m_stale = true;
}

namespace {

enum class EditorKind { Line, Plain, Rich, Spin, Combo, Check, Radio, List, Grid, EntryGrid, LookedAt, Container };

// What a class of widget is to the judge; the same for every widget of the class, so each class is
// judged once and the walk over a window's hundreds of widgets costs a look-up each.
EditorKind kindOf(const QWidget* w)
{
    // Kept for the whole run and shared by all windows without a lock, so it is for the GUI thread
    // only.
    static QHash<const QMetaObject*, EditorKind> kinds;
    const QMetaObject* m = w->metaObject();
    const auto known = kinds.constFind(m);
    if (known != kinds.cend()) return *known;
    EditorKind k = EditorKind::Container;
    // The order matters below: EntryGrid is tested before QTableWidget, and the list and table
    // widgets before QAbstractItemView, which is the base of both and would claim them as only
    // looked at.
    if (qobject_cast<const QLineEdit*>(w)) k = EditorKind::Line;
    else if (qobject_cast<const QPlainTextEdit*>(w)) k = EditorKind::Plain;
    else if (qobject_cast<const QTextEdit*>(w)) k = EditorKind::Rich;
    else if (qobject_cast<const QAbstractSpinBox*>(w)) k = EditorKind::Spin;
    else if (qobject_cast<const QComboBox*>(w)) k = EditorKind::Combo;
    else if (qobject_cast<const QCheckBox*>(w)) k = EditorKind::Check;
    else if (qobject_cast<const QRadioButton*>(w)) k = EditorKind::Radio;
    else if (qobject_cast<const QListWidget*>(w)) k = EditorKind::List;
    else if (qobject_cast<const EntryGrid*>(w)) k = EditorKind::EntryGrid;
    else if (qobject_cast<const QTableWidget*>(w)) k = EditorKind::Grid;
    else if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QCalendarWidget*>(w)) k = EditorKind::LookedAt;
    kinds.insert(m, k);
    return k;
}

} // namespace

namespace {

// What an editor holds, read whole: the boxes inside a drop-down, a date box or a grid are its own.
QString heldBy(const QWidget* w)
{
    switch (kindOf(w)) {
    case EditorKind::Line: return static_cast<const QLineEdit*>(w)->text();
    case EditorKind::Plain: return static_cast<const QPlainTextEdit*>(w)->toPlainText();
    case EditorKind::Rich: return static_cast<const QTextEdit*>(w)->toPlainText();
    // The text is read, not the value, so digits typed but not yet taken over as the value count
    // too.
    case EditorKind::Spin: return static_cast<const QAbstractSpinBox*>(w)->text();
    case EditorKind::Combo: return static_cast<const QComboBox*>(w)->currentText();
    case EditorKind::Check: return static_cast<const QCheckBox*>(w)->checkState() == Qt::Unchecked ? QString() : QStringLiteral("ticked");
    case EditorKind::Radio: return static_cast<const QRadioButton*>(w)->isChecked() ? QStringLiteral("chosen") : QString();
    case EditorKind::List: return tickedItems(static_cast<const QListWidget*>(w));
    case EditorKind::EntryGrid:
    case EditorKind::Grid: return gridRows(static_cast<const QTableWidget*>(w));
    case EditorKind::LookedAt:
    case EditorKind::Container: break;
    }
    return QString();
}

// A widget added or removed under a watched widget makes the list of editors stale.
class ChildWatch : public QObject {
public:
    explicit ChildWatch(bool* stale) : m_stale(stale) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // a widget being deleted may no longer say it is one: any child removed counts
        if (e->type() == QEvent::ChildRemoved ||
            (e->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(e)->child()->isWidgetType()))
            *m_stale = true;
        // False lets the event go on to the widget: the watch only notes it. The new child is not
        // examined further here because it may still be under construction; collect() judges it at
        // the next look.
        return false;
    }

private:
    bool* m_stale;
};

} // namespace

// The watch writes straight into m_stale, so it must not outlive this object; owning it here
// ensures that, and Qt drops a deleted filter from the widgets it watched.
UnsavedWork::UnsavedWork(QWidget* window) : m_window(window), m_watch(std::make_unique<ChildWatch>(&m_stale)) {}

UnsavedWork::~UnsavedWork() = default;

void UnsavedWork::collect(const QWidget* w, std::vector<const QWidget*>& into) const
{
    // Dialogs and other windows parented to this one are left to themselves. The watched window is
    // let through, as it may be a top-level window itself. An excluded widget takes everything
    // inside it along.
    if ((w != m_window && w->isWindow()) || m_excluded.contains(w)) return;
    switch (kindOf(w)) {
    case EditorKind::Grid:
        // A plain grid counts only when named through hold(); an EntryGrid counts without that, by
        // the default case.
        if (m_grids.contains(static_cast<const QTableWidget*>(w))) into.push_back(w);
        return;
    // other lists and a calendar are looked at, not typed into
    case EditorKind::LookedAt: return;
    case EditorKind::Container: break;
    // An editor is not searched further: its inner boxes would otherwise be counted a second time.
    default: return into.push_back(w);
    }
    // Only containers are watched, since editors are not searched inside. Qt does not add a filter
    // twice to the same widget, so collecting again is harmless.
    const_cast<QWidget*>(w)->installEventFilter(m_watch.get());
    for (const QObject* o : w->children())
        if (o->isWidgetType()) collect(static_cast<const QWidget*>(o), into);
}

const std::vector<const QWidget*>& UnsavedWork::windowEditors() const
{
    if (m_stale) {
        m_stale = false;
        m_editors.clear();
        collect(m_window, m_editors);
    }
    return m_editors;
}

QHash<const QWidget*, QString> UnsavedWork::editors(const QWidget* from) const
{
    std::vector<const QWidget*> found;
    // A part of the window is collected afresh each time and leaves the cached list alone. Naming
    // a single editor works too: collect() then returns just that one.
    if (from != m_window) collect(from, found);
    const std::vector<const QWidget*>& list = from == m_window ? windowEditors() : found;
    QHash<const QWidget*, QString> held;
    held.reserve(qsizetype(list.size()));
    for (const QWidget* w : list) held.insert(w, heldBy(w));
    return held;
}

void UnsavedWork::settle() { m_settled = editors(m_window); }

void UnsavedWork::settle(std::initializer_list<const QWidget*> widgets)
{
    // Entries of these widgets are replaced and the rest of the snapshot stays, so work held
    // elsewhere in the window still shows as unsaved.
    for (const QWidget* w : widgets) m_settled.insert(editors(w));
}

QStringList UnsavedWork::held() const
{
    QStringList names;
    const QHash<const QWidget*, QString> now = editors(m_window);
    // Read-only is asked now and not when collecting, so a box that is locked or unlocked later
    // needs no new list. An editor added since settle() has no entry and is compared with an empty
    // text: it counts only once it holds something. An editor removed since is not looked at.
    for (auto it = now.begin(); it != now.end(); ++it)
        if (!shownOnly(it.key()) && it.value() != m_settled.value(it.key())) names << nameOf(it.key());
    // The hash gives its entries in no fixed order; sorting makes the same held work give the same
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

bool UnsavedWork::mayDrop(const QString& heldFor, const QString& handedOver) const
{
    // The question appears only when something is held; otherwise the answer is true at once.
    return held().isEmpty() || AskToDropUnsavedWork(heldFor, handedOver);
}
