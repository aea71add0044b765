#include "platform/ui/DotsButton.h"

QPushButton* DotsButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setAutoDefault(false);
    return button;
}
