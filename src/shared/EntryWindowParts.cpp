#include "shared/EntryWindowParts.h"

#include "platform/text/AdmissionNumber.h"
#include "platform/text/KeyRows.h"
#include "shared/MainWindowLinks.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/PatientHeader.h"
#include "shared/patient/PatientContext.h"
#include "shared/UnsavedWork.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVariant>


void AddPatientHeaderBoxes(QGridLayout* layout, QWidget* frame, const QList<HeaderBoxSpec>& boxes)
{
    int i = 0;
    for (const HeaderBoxSpec& b : boxes) {
        *b.box = new QLineEdit(frame);
        (*b.box)->setObjectName(QString::fromLatin1(b.name));
        (*b.box)->setReadOnly(true);
        // a box that only shows the patient takes no key, so no Tab stop; a click still selects its text
        (*b.box)->setFocusPolicy(Qt::ClickFocus);
        layout->addWidget(new QLabel(b.caption, frame), i / 4, (i % 4) * 2);
        layout->addWidget(*b.box, i / 4, (i % 4) * 2 + 1);
        ++i;
    }
}

bool DepartmentListed(const QTreeWidget* list, const QString& code)
{
    const QString wanted = code.trimmed();
    if (wanted.isEmpty()) return false;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (wanted == list->topLevelItem(i)->text(0).trimmed()) return true;
    return false;
}


HandedPatient WhenHandedPatient(const UnsavedWork& work, const QString& heldID, const QString& heldName, const QString& handedID,
                                const QString& handedName)
{
    if (SameAdmissionNumber(heldID, handedID)) return HandedPatient::Same;
    if (!work.mayDrop(UnsavedWorkPatient(heldName, heldID), UnsavedWorkPatient(handedName, handedID))) return HandedPatient::Kept;
    return HandedPatient::Another;
}

DepartmentRows ListedDepartments(const QTreeWidget* list)
{
    DepartmentRows rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) rows << qMakePair(list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1));
    return rows;
}

void ListDepartments(QTreeWidget* list, const DepartmentRows& rows)
{
    // the same rows are left standing: a list filled again is laid out and drawn again
    if (ListedDepartments(list) == rows) return;
    list->clear();
    // a code another program stored in two rows is listed marked on each
    QStringList codes;
    for (const auto& row : rows) codes << row.first;
    const QList<qsizetype> held = RowsOfEachKey(codes);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, rows[i].first);
        item->setText(1, held[i] > 1 ? rows[i].second.trimmed() + TwinMark(held[i]) : rows[i].second);
    }
}

namespace {
// The window lends the main window's patient menus the patient it took, as they printed it when it
// was handed over (the workspace's patient), for as long as the window lasts.
void LendTakenPatient(const EntryWindowPatient& window, const PatientContext& handed)
{
    const void* lender = window.departments;
    MainWindowLinks::EndMenuPatientLoan(lender);
    const SelectionState shown = MainWindowLinks::MenuPatient();
    if (!SameAdmissionNumber(shown.SelectedIDNum, handed.IDNum)) return;
    MainWindowLinks::LendMenuPatient(lender, [shown](const SelectionState&) { return shown; });
    if (window.departments->property("menuPatientLent").toBool()) return;
    window.departments->setProperty("menuPatientLent", true);
    QObject::connect(window.departments, &QObject::destroyed, [lender] { MainWindowLinks::EndMenuPatientLoan(lender); });
}
} // namespace

bool TakeHandedPatient(const EntryWindowPatient& window, const PatientContext& handed, const std::function<void()>& startAfresh)
{
    switch (WhenHandedPatient(window.work, window.held.IDNum, window.held.PatientName, handed.IDNum, handed.PatientName)) {
    case HandedPatient::Kept:
        ListDepartments(window.departments, window.listed);
        // the user stays on the patient this window shows: the menus print it, not the one handed over
        MainWindowLinks::KeepMenuPatientLoan(window.departments);
        return false;
    case HandedPatient::Another:
        startAfresh();
        break;
    case HandedPatient::Same:
        break;
    }
    window.held = handed;
    window.header->setPatient(handed);
    window.listed = ListedDepartments(window.departments);
    LendTakenPatient(window, handed);
    return true;
}

namespace {
QList<const QWidget*>& heldByOpeners()
{
    static QList<const QWidget*> held;
    return held;
}
} // namespace

OpenerActivates::OpenerActivates(const QWidget* window) : m_window(window) { heldByOpeners().append(window); }
OpenerActivates::~OpenerActivates() { heldByOpeners().removeOne(m_window); }
bool OpenerActivates::holds(const QWidget* window) { return heldByOpeners().contains(window); }

void AwaitLineChoice(QAbstractItemView* list, std::initializer_list<QPushButton*> buttons)
{
    // The list's own window: the top window, or the child of the main window that holds it.
    QWidget* own = list;
    while (!own->isWindow() && !qobject_cast<QMdiSubWindow*>(own->parentWidget())) own = own->parentWidget();
    const QWidget* keys = own->focusWidget();
    bool keysOnButton = false;
    for (QPushButton* b : buttons) {
        keysOnButton = keysOnButton || keys == b;
        b->setEnabled(false);
    }
    if (!keysOnButton || !list->isEnabled()) return;
    const QWidget* top = list->window()->focusWidget();
    auto* frame = qobject_cast<QMdiSubWindow*>(own->parentWidget());
    const bool keysInAnotherChild = frame && top && frame->mdiArea() && frame->mdiArea()->isAncestorOf(top) && !frame->isAncestorOf(top)
                                    && top != frame;
    if (!keysInAnotherChild) {
        list->setFocus();
        return;
    }
    // A slip viewer in front holds the keys: the window would give them back to the button it
    // remembers, which no longer takes them, and the keys would be nowhere once it is in front again.
    QObject::connect(frame, &QMdiSubWindow::aboutToActivate, list, [list] {
        if (list->isEnabled() && list->isVisible()) list->setFocus(Qt::ActiveWindowFocusReason);
    }, Qt::SingleShotConnection);
}

QString ListNotReadWords() { return QStringLiteral("The list could not be read"); }

bool ReadPatientList(QLineEdit* notice, const QString& none, const std::function<bool()>& read, const std::function<void()>& empty,
                     bool tell)
{
    try {
        const bool any = read();
        notice->setText(none);
        notice->setVisible(!any);
        return true;
    } catch (const std::exception& e) {
        empty();
        const QString words = ListNotReadWords();
        notice->setText(words);
        notice->setMinimumWidth(qMax(notice->minimumWidth(), notice->fontMetrics().horizontalAdvance(words) + 24));
        notice->setVisible(true);
        if (tell) ShowErrorNotice(e);
        return false;
    }
}
