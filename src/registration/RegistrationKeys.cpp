#include "registration/RegistrationKeys.h"

#include "platform/ui/KeyFilters.h"
#include "shared/text/TextUtilities.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

// The name filter as a rule for one character: its capital, or 0 when it is kept out.
int NameCharacter(int code)
{
    FilterNameKey(code);
    return code;
}

class ApostropheFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        return static_cast<QKeyEvent*>(event)->text() == QLatin1String("'");
    }
};

} // namespace

namespace RegistrationKeys {

void FilterNames(QLineEdit* box) { FilterEntry(box, NameCharacter); }

void DropApostrophes(QWidget* window)
{
    auto* filter = new ApostropheFilter(window);
    for (QWidget* w : window->findChildren<QWidget*>()) w->installEventFilter(filter);
}

} // namespace RegistrationKeys
