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
