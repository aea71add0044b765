#include "platform/ui/ButtonKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {
class EnterOnButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier)) return false;
        // Seen again on its way up: the focused button left the key unused (its own filters and
        // a default button's Enter come before).
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (!button || watched == button || !static_cast<QWidget*>(watched)->isAncestorOf(button)) return false;
        if (!button->isVisible() || !button->isEnabled()) return false;
        key->accept();
        button->click();
        return true;
    }
};
}

void EnterPressesFocusedButtons()
{
    static EnterOnButton* filter = nullptr;
    if (filter || !qApp) return;
    filter = new EnterOnButton(qApp);
    qApp->installEventFilter(filter);
}
