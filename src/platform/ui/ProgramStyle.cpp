#include "platform/ui/ProgramStyle.h"

#include "platform/ui/ShapedText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>
#include <vector>

namespace {
// The name the application's style had when the program's style was laid over it.
QString& keptBaseName()
{
    static QString name;
    return name;
}

// Whether what the painter fills lands on as many device pixels: not scaled, not on a high-density
// screen (a sample drawn at one pixel per unit gives other pixels there).
bool atDevicePixels(const QPainter* painter)
{
    return painter->transform().type() <= QTransform::TxTranslate && !(painter->device() && painter->device()->devicePixelRatio() != 1);
}

// A frame the base style draws the same all along each edge (lines of one colour each, whether
// straight lines or a rounded outline's sides) and shapes only at its corners: Fusion's tab widget,
// scroll area and line edit frames. It is drawn by the base once at a small size per look, and a
// frame of any size is put together from that sample: its corners copied, each line along an edge
// and the inside filled in the sample's colours. The raster engine hands every line the base strokes
// down a tall frame (one run per pixel row) to its pool of threads and anti-aliases a rounded
// outline over its whole length, which took as long as the rest of a window's painting.
class EdgeSampledFrame {
public:
    static constexpr int kEdge = 4, kSize = 2 * kEdge + 8;

    // False when the frame is too small, or the painter scaled, for the sample to give its pixels
    // (the base draws it).
    template <class Option>
    bool draw(const QStyle* base, QStyle::PrimitiveElement element, const Option& option, int variant, QPainter* painter,
              const QWidget* widget)
    {
        const QRect r = option.rect;
        if (r.width() < kSize || r.height() < kSize || !atDevicePixels(painter)) return false;
        const QImage& sample = sampleOf(base, element, option, variant, widget);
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
    // What a frame's look depends on besides its size: the element, the palette, the state (focus,
    // enabled), the direction, and what else the element reads of its option (`variant`).
    struct Look {
        int element;
        qint64 palette;
        uint state;
        int direction;
        int variant;
        bool operator==(const Look&) const = default;
    };
    struct Sample {
        Look look;
        QImage image;
    };

    template <class Option>
    const QImage& sampleOf(const QStyle* base, QStyle::PrimitiveElement element, const Option& option, int variant, const QWidget* widget)
    {
        const Look look{int(element), option.palette.cacheKey(), uint(option.state), int(option.direction), variant};
        for (const Sample& s : samples)
            if (s.look == look) return s.image;
        if (samples.size() >= kSamplesKept) samples.clear(); // palettes made and dropped over a long run
        QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        Option small = option; // its own type: the option's copy is deleted as what it is
        small.rect = image.rect();
        base->drawPrimitive(element, &small, &p, widget);
        p.end();
        samples.push_back({look, image});
        return samples.back().image;
    }

    static constexpr std::size_t kSamplesKept = 32;
    std::vector<Sample> samples;
};

class GroupFrameStyle : public QProxyStyle {
public:
    explicit GroupFrameStyle(QStyle* base, bool fusion) : QProxyStyle(base), fusion(fusion) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameFocusRect && (option->state & State_KeyboardFocusChange)) {
            // Where the keys are, as a dotted frame in the colour of the text: the base style tints
            // the spot in a pale shade of the highlight (a list's current cell, a tab, a tool button),
            // which nobody finds on a white list.
            const QPalette::ColorRole text = (option->state & State_Selected) ? QPalette::HighlightedText
                                             : qobject_cast<const QAbstractItemView*>(widget) ? QPalette::Text
                                                                                              : QPalette::WindowText;
            painter->save();
            painter->setPen(QPen(option->palette.color(text), 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
            return;
        }
        if (fusion && element == PE_FrameTabWidget) {
            const auto* tab = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
            if (tab && frames.draw(baseStyle(), element, *tab, tab->shape, painter, widget)) return;
        }
        // a scroll area's frame (Fusion draws a combo box's list in another way) and a line edit's
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (fusion && frame && (element == PE_FrameLineEdit || (element == PE_Frame && !(widget && widget->inherits("QComboBoxPrivateContainer")))) &&
            frames.draw(baseStyle(), element, *frame, frame->lineWidth, painter, widget))
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // Fusion's drawing of a caption (a label's, a button's, a title's: the painter's pen the
    // palette's role, then put back), from the text's glyphs shaped once where they serve.
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled, const QString& text,
                      QPalette::ColorRole textRole) const override
    {
        if (!fusion || text.isEmpty()) return QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        const QPen saved = painter->pen();
        if (textRole != QPalette::NoRole) painter->setPen(QPen(pal.brush(textRole), saved.widthF()));
        if (!ShapedText::drawInRect(painter, rect, flags, text)) painter->drawText(rect, flags, text);
        painter->setPen(saved);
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
            etchedFrame(painter, frame, box->palette);
        }
        QStyleOptionGroupBox rest = *box;
        rest.subControls &= ~SC_GroupBoxFrame;
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        const State keys = State_HasFocus | State_KeyboardFocusChange;
        // A tab holding the keys shows a focus frame round its text: the base style's mark of it is
        // as pale as a list's.
        if (element == CE_TabBarTabLabel && qstyleoption_cast<const QStyleOptionTab*>(option) && (option->state & keys) == keys) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(*option);
            focus.state &= ~State_Selected; // the tab shown, not a highlighted one
            focus.rect = proxy()->subElementRect(SE_TabBarTabText, option, widget).adjusted(-2, 0, 2, 0);
            proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
            return;
        }
        // A button holding the keys shows a focus frame inside it: the base style marks it only by
        // the outline it also gives the default button, so the default button holding the keys
        // (a dialog's "OK" that opens with them) looked as if it had none.
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButton || !button || (option->state & keys) != keys) return;
        const QRect inside = proxy()->subElementRect(SE_PushButtonFocusRect, option, widget).adjusted(2, 2, -3, -3);
        painter->save();
        painter->setPen(QPen(option->palette.buttonText().color(), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(inside);
        painter->restore();
    }

private:
    // Sunken, one pixel wide, no middle line (qDrawShadeRect's etched line: dark, then light inside),
    // its lines filled as rectangles: stroked, a tall box's sides were drawn a pixel row at a time.
    static void etchedFrame(QPainter* painter, const QRect& r, const QPalette& palette)
    {
        if (r.width() < 5 || r.height() < 5 || !atDevicePixels(painter)) return qDrawShadeRect(painter, r, palette, true, 1, 0);
        const QColor dark = palette.dark().color(), light = palette.light().color();
        const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom(), w = r.width(), h = r.height();
        // the dark rectangle one pixel in from the right and the bottom
        painter->fillRect(QRect(x1, y1, w - 1, 1), dark);
        painter->fillRect(QRect(x1, y2 - 1, w - 1, 1), dark);
        painter->fillRect(QRect(x1, y1 + 1, 1, h - 3), dark);
        painter->fillRect(QRect(x2 - 1, y1 + 1, 1, h - 3), dark);
        // the light lines inside it at the top and the left, and outside it at the bottom and the right
        painter->fillRect(QRect(x1 + 1, y1 + 1, w - 3, 1), light);
        painter->fillRect(QRect(x1 + 1, y1 + 2, 1, h - 4), light);
        painter->fillRect(QRect(x1, y2, w, 1), light);
        painter->fillRect(QRect(x2, y1, 1, h - 1), light);
    }

    // Fusion's frames are straight lines or rounded outlines and a plain inside; another base style's
    // may not be.
    const bool fusion;
    mutable EdgeSampledFrame frames;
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
