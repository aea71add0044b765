#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

void KeepInside(QWidget* window, const QRect& room)
{
    if (!window || room.isEmpty()) return;
    // what the frame adds around the window's own area (nothing until a window manager framed it)
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const int extraW = frame.width() - inner.width();
    const int extraH = frame.height() - inner.height();
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QSize size(std::max(least.width(), std::min(inner.width(), room.width() - extraW)),
                     std::max(least.height(), std::min(inner.height(), room.height() - extraH)));
    if (size != inner.size()) window->resize(size);
    QPoint at = window->pos();
    at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - size.width() - extraW)));
    at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - size.height() - extraH)));
    if (at != window->pos()) window->move(at);
}

void KeepOnScreen(QWidget* window)
{
    if (!window) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window)) {
        if (sub->isMaximized() || !sub->mdiArea()) return;
        KeepInside(sub, sub->mdiArea()->viewport()->rect());
        return;
    }
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        KeepInside(window, screen->availableGeometry());
}

namespace {
// Windows and dialogs as they are shown; menus, tool tips and frameless tool windows (the
// announcer) place themselves, and the main window's children are placed by the area, after
// this (KeepOnScreen is called when they are shown). A window manager frames a window after it
// is shown: a window whose frame was not known then is fitted again once the frame is there, so
// its title bar never pushes its bottom (the buttons) off the screen. The place reported while it
// frames the window is not yet the window's (now and then the screen's corner, before the place
// it chose comes): the fit waits until the window shows, or a move made on it would stand.
const char* const kFramePending = "cathlabFramePending";

void fitOnceFramedAndShowing(QWidget* w)
{
    if (!w->property(kFramePending).toBool() || w->frameGeometry() == w->geometry()) return;
    const QWindow* handle = w->windowHandle();
    if (!handle || !handle->isExposed()) return;
    w->setProperty(kFramePending, false);
    // after this event's own handling: the window has its frame's place by then
    QTimer::singleShot(0, w, [w] { KeepOnScreen(w); });
}

class ScreenKeeper : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        if (type == QEvent::Expose) {
            if (const auto* handle = qobject_cast<QWindow*>(o); handle && handle->isExposed() && handle->handle())
                if (QWidget* w = QWidget::find(handle->winId())) fitOnceFramedAndShowing(w);
            return false;
        }
        if ((type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize) || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow()) return false;
        const Qt::WindowType kind = w->windowType();
        if ((kind != Qt::Window && kind != Qt::Dialog) || (w->windowFlags() & Qt::FramelessWindowHint)) return false;
        const bool framed = w->frameGeometry() != w->geometry();
        if (type == QEvent::Show) {
            // A dialog nobody placed is centred on its parent by its own show, which comes after
            // this: fitting it here is no placing of it (Qt would leave a dialog it takes for
            // placed where it stands, the screen's top-left corner).
            const bool centredByQt = qobject_cast<QDialog*>(w) && !w->testAttribute(Qt::WA_Moved);
            KeepOnScreen(w);
            if (centredByQt) w->setAttribute(Qt::WA_Moved, false);
            w->setProperty(kFramePending, !framed);
        } else {
            fitOnceFramedAndShowing(w);
        }
        return false;
    }
};
}

void KeepWindowsOnScreen()
{
    static ScreenKeeper* keeper = nullptr;
    if (keeper || !qApp) return;
    keeper = new ScreenKeeper;
    keeper->setParent(qApp);
    qApp->installEventFilter(keeper);
}

void ActivateMainWindow(QMdiArea* area)
{
    QWidget* main = area->window();
    if (!main->isActiveWindow() && !QApplication::activeModalWidget() && main->isVisible()) main->activateWindow();
}
