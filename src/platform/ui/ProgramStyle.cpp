#include "platform/ui/ProgramStyle.h"

#include <QApplication>
#include <QImage>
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

// A frame the base style draws as straight lines along its edges (Fusion's tab widget frame), drawn
// at a small size once per palette and shape: its corners, one colour per line along each edge, and
// its inside. The raster engine hands every line the base strokes down a tall frame (one run per
// pixel row) to its pool of threads, which took as long as the whole rest of a window's frames;
// the same pixels as solid rectangles are filled at once.
class EdgeSampledFrame {
public:
    static constexpr int kEdge = 4, kSize = 2 * kEdge + 8;

    // False when the frame is too small to be drawn from its sample (the base draws it).
    bool draw(const QStyle* base, QStyle::PrimitiveElement element, const QStyleOptionTabWidgetFrame& option,
              QPainter* painter, const QWidget* widget)
    {
        const QRect r = option.rect;
        if (r.width() < kSize || r.height() < kSize) return false;
        if (sample.isNull() || paletteKey != option.palette.cacheKey() || sampledShape != option.shape) {
            sample = QImage(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
            sample.fill(Qt::transparent);
            QPainter p(&sample);
            QStyleOptionTabWidgetFrame small = option;
            small.rect = sample.rect();
            base->drawPrimitive(element, &small, &p, widget);
            p.end();
            paletteKey = option.palette.cacheKey();
            sampledShape = option.shape;
        }
        const int w = r.width(), h = r.height(), middle = kSize / 2;
        const auto line = [&](const QRect& at, QPoint from) {
            const QColor c = sample.pixelColor(from);
            if (c.alpha() != 0) painter->fillRect(at, c);
        };
        line(QRect(r.x() + kEdge, r.y() + kEdge, w - 2 * kEdge, h - 2 * kEdge), QPoint(middle, middle));
        for (int i = 0; i < kEdge; ++i) {
            line(QRect(r.x() + kEdge, r.y() + i, w - 2 * kEdge, 1), QPoint(middle, i));
            line(QRect(r.x() + kEdge, r.bottom() - kEdge + 1 + i, w - 2 * kEdge, 1), QPoint(middle, kSize - kEdge + i));
            line(QRect(r.x() + i, r.y() + kEdge, 1, h - 2 * kEdge), QPoint(i, middle));
            line(QRect(r.right() - kEdge + 1 + i, r.y() + kEdge, 1, h - 2 * kEdge), QPoint(kSize - kEdge + i, middle));
        }
        const int far = kSize - kEdge;
        painter->drawImage(r.topLeft(), sample, QRect(0, 0, kEdge, kEdge));
        painter->drawImage(QPoint(r.right() - kEdge + 1, r.y()), sample, QRect(far, 0, kEdge, kEdge));
        painter->drawImage(QPoint(r.x(), r.bottom() - kEdge + 1), sample, QRect(0, far, kEdge, kEdge));
        painter->drawImage(QPoint(r.right() - kEdge + 1, r.bottom() - kEdge + 1), sample, QRect(far, far, kEdge, kEdge));
        return true;
    }

private:
    QImage sample;
    qint64 paletteKey = 0;
    int sampledShape = -1;
};

class GroupFrameStyle : public QProxyStyle {
public:
    explicit GroupFrameStyle(QStyle* base, bool fusion) : QProxyStyle(base), fusion(fusion) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (fusion && element == PE_FrameTabWidget) {
            const auto* tab = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
            if (tab && tabFrame.draw(baseStyle(), element, *tab, painter, widget)) return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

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

private:
    // Fusion's tab widget frame is straight lines and a plain inside; another base style may not be.
    const bool fusion;
    mutable EdgeSampledFrame tabFrame;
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

QStyle* create()
{
    QStyle* base = newBase();
    return new GroupFrameStyle(base, base->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0);
}

QString baseName() { return keptBaseName().isEmpty() ? QApplication::style()->name() : keptBaseName(); }
} // namespace ProgramStyle
