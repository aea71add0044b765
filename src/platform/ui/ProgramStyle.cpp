#include "platform/ui/ProgramStyle.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

namespace {
// The name the application's style had when the program's style was laid over it.
QString& keptBaseName()
{
    static QString name;
    return name;
}

class GroupFrameStyle : public QProxyStyle {
public:
    explicit GroupFrameStyle(QStyle* base) : QProxyStyle(base) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box || !(box->subControls & SC_GroupBoxFrame))
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        // The frame around the contents as the style places them (two pixels out, as Fusion draws
        // its own frame), so the contents and the title keep their places.
        const QRect contents = proxy()->subControlRect(CC_GroupBox, box, SC_GroupBoxContents, widget);
        const QRect frame = contents.adjusted(-2, -2, 2, 2).intersected(box->rect);
        if (box->features & QStyleOptionFrame::Flat) {
            qDrawShadeLine(painter, frame.left(), frame.top(), frame.right(), frame.top(), box->palette, true, 1, 0);
        } else if (frame.width() > 1 && frame.height() > 1) {
            // sunken, one pixel wide, no middle line: the etched line (dark, then light inside)
            qDrawShadeRect(painter, frame, box->palette, true, 1, 0);
        }
        QStyleOptionGroupBox rest = *box;
        rest.subControls &= ~SC_GroupBoxFrame;
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        // A button holding the keys shows a focus frame inside it: the base style marks it only by
        // the outline it also gives the default button, so the default button holding the keys
        // (a dialog's "OK" that opens with them) looked as if it had none.
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const State keys = State_HasFocus | State_KeyboardFocusChange;
        if (element != CE_PushButton || !button || (option->state & keys) != keys) return;
        const QRect inside = proxy()->subElementRect(SE_PushButtonFocusRect, option, widget).adjusted(2, 2, -3, -3);
        painter->save();
        painter->setPen(QPen(option->palette.buttonText().color(), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(inside);
        painter->restore();
    }
};

QStyle* newBase()
{
    const QString name = ProgramStyle::baseName();
    QStyle* base = name.isEmpty() ? nullptr : QStyleFactory::create(name);
    return base ? base : QStyleFactory::create(QStringLiteral("Fusion"));
}
} // namespace

namespace ProgramStyle {
void install()
{
    if (!keptBaseName().isEmpty()) return;
    const QString name = QApplication::style()->name();
    keptBaseName() = name.isEmpty() ? QStringLiteral("fusion") : name;
    QApplication::setStyle(create());
}

QStyle* create() { return new GroupFrameStyle(newBase()); }

QString baseName() { return keptBaseName().isEmpty() ? QApplication::style()->name() : keptBaseName(); }
} // namespace ProgramStyle
