#pragma once
// The windows as the user meets them: the program's main window with its area of child windows,
// shown as start-up shows it, its toolbar's buttons, and a row of a list double-clicked with the
// mouse, so that a benchmark times what the user waits for, windows coming forward included.
#include "BenchRun.h"

#include "patients/frmCathPatients.h"
#include "platform/ui/ListGrid.h"
#include "shell/mdiCathLabMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <stdexcept>

// The main window, made and shown maximised as start-up makes and shows it (the log-in is the
// benchmark's own start of the run).
inline mdiCathLabMenu* shownMainWindow()
{
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    if (!w->isVisible()) {
        w->showMaximized();
        PostedEventsDrain::run();
    }
    return w;
}

// A button of the main window's toolbar pressed ("Open": the patient list forward).
inline void pressToolbarButton(mdiCathLabMenu* w, const char* key)
{
    QAction* button = w->toolbarButton(QString::fromLatin1(key));
    if (!button) throw std::runtime_error(std::string("the toolbar has no button ") + key);
    button->trigger();
}

// The mouse pressed (or let go) at the middle of a button, handed to the event loop as the window
// system hands it.
inline void postMouse(QAbstractButton* button, QEvent::Type type)
{
    const QPointF at = QRectF(button->rect()).center();
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QCoreApplication::postEvent(button, new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier));
}

// The mouse pressed on a button and the press taken (the button drawn down, the keys given to it):
// untimed, as the user's wait starts at the release.
inline void pressMouseOn(QAbstractButton* button)
{
    postMouse(button, QEvent::MouseButtonPress);
    PostedEventsDrain::run();
}

// The mouse let go over a button pressed with pressMouseOn: the click's work is a turn of the loop,
// and what it asks to be painted is painted on the next, as on the desktop (a click made at once
// was timed with that painting).
inline void postMouseRelease(QAbstractButton* button) { postMouse(button, QEvent::MouseButtonRelease); }

// A key pressed and let go, handed to the event loop as the window system hands it.
inline void postKey(QWidget* to, Qt::Key key)
{
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

// The case list read to its end, as a user waits for a row further down: its pages come one a
// turn of the event loop.
inline void caseListReadWhole(frmCathPatients* list)
{
    while (list->isLoading()) QApplication::processEvents();
    PostedEventsDrain::run();
}

// The grid row that lists the admission in column 2 (0 when none).
inline int rowListing(const ListGrid* grid, const QString& idNum)
{
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 2) == idNum) return r;
    return 0;
}

// The row scrolled into view, as the user finds it before clicking it.
inline void scrollToRow(ListGrid* grid, int row)
{
    grid->scrollTo(grid->model()->index(row - 1, 1));
}

// A double-click on a row in view, as the mouse gives it: press, release, the second press (the
// double-click) and its release, each sent to the grid where the row is drawn.
inline void doubleClickRow(ListGrid* grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
    if (!cell.isValid() || !grid->viewport()->rect().contains(cell.center()))
        throw std::runtime_error("the row to double-click is not in view");
    QWidget* target = grid->viewport();
    const QPointF at = cell.center();
    const QPointF global = target->mapToGlobal(at.toPoint());
    const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent e(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
}
