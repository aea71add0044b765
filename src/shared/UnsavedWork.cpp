#include "shared/UnsavedWork.h"

#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

#include <algorithm>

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
        if (any) rows << cells.join(QLatin1Char('\t'));
    }
    return rows.join(QLatin1Char('\n'));
}

QString tickedItems(const QListWidget* list)
{
    QStringList ticked;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* it = list->item(i);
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
}

void UnsavedWork::hold(const QTableWidget* grid) { m_grids.insert(grid); }

void UnsavedWork::collect(const QWidget* w, QHash<const QWidget*, QString>& into) const
{
    if ((w != m_window && w->isWindow()) || m_excluded.contains(w)) return;
    // An editor is read whole: the boxes inside a drop-down, a date box or a grid are its own.
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return void(into.insert(w, e->text()));
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w)) return void(into.insert(w, e->toPlainText()));
    if (const auto* e = qobject_cast<const QTextEdit*>(w)) return void(into.insert(w, e->toPlainText()));
    if (const auto* e = qobject_cast<const QAbstractSpinBox*>(w)) return void(into.insert(w, e->text()));
    if (const auto* e = qobject_cast<const QComboBox*>(w)) return void(into.insert(w, e->currentText()));
    if (const auto* e = qobject_cast<const QCheckBox*>(w)) return void(into.insert(w, e->checkState() == Qt::Unchecked ? QString() : QStringLiteral("ticked")));
    if (const auto* e = qobject_cast<const QRadioButton*>(w)) return void(into.insert(w, e->isChecked() ? QStringLiteral("chosen") : QString()));
    if (const auto* e = qobject_cast<const QListWidget*>(w)) return void(into.insert(w, tickedItems(e)));
    if (const auto* e = qobject_cast<const QTableWidget*>(w)) {
        if (qobject_cast<const EntryGrid*>(w) || m_grids.contains(e)) into.insert(w, gridRows(e));
        return;
    }
    // other lists and a calendar are looked at, not typed into
    if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QCalendarWidget*>(w)) return;
    for (const QObject* o : w->children())
        if (o->isWidgetType()) collect(static_cast<const QWidget*>(o), into);
}

QHash<const QWidget*, QString> UnsavedWork::editors(const QWidget* from) const
{
    QHash<const QWidget*, QString> found;
    collect(from, found);
    return found;
}

void UnsavedWork::settle() { m_settled = editors(m_window); }

void UnsavedWork::settle(std::initializer_list<const QWidget*> widgets)
{
    for (const QWidget* w : widgets) m_settled.insert(editors(w));
}

QStringList UnsavedWork::held() const
{
    QStringList names;
    const QHash<const QWidget*, QString> now = editors(m_window);
    for (auto it = now.begin(); it != now.end(); ++it)
        if (!shownOnly(it.key()) && it.value() != m_settled.value(it.key())) names << nameOf(it.key());
    std::sort(names.begin(), names.end());
    return names;
}

bool UnsavedWork::mayDrop(const QString& heldFor, const QString& handedOver) const
{
    return held().isEmpty() || AskToDropUnsavedWork(heldFor, handedOver);
}
