#include "platform/ui/ListScrollBars.h"
#include "platform/ui/ProgramStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace {
bool grooveCoversWhole(const QScrollBar* bar);

// Fusion, with each scroll bar drawn once per size, look, range and value and kept.
class KeptGrooveStyle : public QProxyStyle {
public:
    // over the program's style, so that what this style leaves to its base is drawn as elsewhere
    KeptGrooveStyle() : QProxyStyle(ProgramStyle::create()) {}

    // Fusion marks its scroll bars as not opaque when it polishes them: one that its groove
    // covers whole is marked opaque again.
    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (auto* bar = qobject_cast<QScrollBar*>(widget); bar && grooveCoversWhole(bar)) bar->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void unpolish(QWidget* widget) override
    {
        QProxyStyle::unpolish(widget);
        if (qobject_cast<QScrollBar*>(widget)) widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    // fewer lines than the raster engine hands to its thread pool (96)
    static constexpr int kBand = 64;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarGroove) || bar->rect.isEmpty())
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QPixmap kept = drawn(*bar, bar->subControls, ratio, widget);
        // Drawn in bands of a few dozen lines across the scroll bar's length: the raster engine
        // draws each fill of that size itself, where it hands a longer one (Fusion draws a
        // horizontal scroll bar turned, column by column) to its thread pool.
        const QRect r = bar->rect;
        const bool horizontal = bar->state & State_Horizontal;
        const int length = horizontal ? r.width() : r.height();
        for (int from = 0; from < length; from += kBand) {
            const int size = qMin(kBand, length - from);
            const QRect b = horizontal ? QRect(r.left() + from, r.top(), size, r.height()) : QRect(r.left(), r.top() + from, r.width(), size);
            painter->drawPixmap(b.topLeft(), kept, QRectF(QPointF(b.topLeft() - r.topLeft()) * ratio, QSizeF(b.size()) * ratio));
        }
    }

    // The scroll bar's parts, as the style draws them at its place, on a transparent pixmap, kept.
    // Fusion draws the groove from the rectangle, the state and the palette; the handle and the
    // arrows also from the range, the value and the page: a list drawn again as it stood (a window
    // brought forward, a list read again unchanged) draws its scroll bars from what was kept.
    QPixmap drawn(const QStyleOptionSlider& bar, SubControls parts, qreal ratio, const QWidget* widget) const
    {
        QString key = QStringLiteral("cathlab-scroll-bar:%1x%2@%3:%4:%5:%6:%7:%8")
                          .arg(bar.rect.width())
                          .arg(bar.rect.height())
                          .arg(ratio)
                          .arg(uint(bar.state))
                          .arg(uint(bar.activeSubControls))
                          .arg(bar.palette.cacheKey())
                          .arg(int(bar.direction))
                          .arg(uint(parts));
        if (parts != SC_ScrollBarGroove)
            key += QStringLiteral(":%1:%2:%3:%4:%5").arg(bar.minimum).arg(bar.maximum).arg(bar.sliderPosition).arg(bar.pageStep).arg(bar.upsideDown);
        QPixmap kept;
        if (QPixmapCache::find(key, &kept)) return kept;
        // The handle and the arrows of a new value are drawn over a copy of the groove as kept: a
        // list scrolled does not draw its long groove again at every step.
        const bool overGroove = parts != SC_ScrollBarGroove && (parts & SC_ScrollBarGroove);
        if (overGroove) {
            kept = drawn(bar, SC_ScrollBarGroove, ratio, widget).copy();
        } else {
            kept = QPixmap(bar.rect.size() * ratio);
            kept.fill(Qt::transparent);
        }
        kept.setDevicePixelRatio(ratio);
        {
            QPainter p(&kept);
            QStyleOptionSlider only = bar;
            only.rect = QRect(QPoint(0, 0), bar.rect.size());
            only.subControls = overGroove ? parts & ~SC_ScrollBarGroove : parts;
            baseStyle()->drawComplexControl(CC_ScrollBar, &only, &p, widget);
        }
        QPixmapCache::insert(key, kept);
        return kept;
    }
};

KeptGrooveStyle* keptGrooveStyle()
{
    // for the run: the scroll bars that use it may outlive any owner it could be given
    static KeptGrooveStyle* style = new KeptGrooveStyle;
    return style;
}

// Whether the style's groove covers a scroll bar of this orientation and palette whole.
bool grooveCoversWhole(const QScrollBar* bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    const bool horizontal = bar->orientation() == Qt::Horizontal;
    option.rect = horizontal ? QRect(0, 0, 120, 16) : QRect(0, 0, 16, 120);
    if (horizontal) option.state |= QStyle::State_Horizontal;
    option.subControls = QStyle::SC_All;
    for (const bool enabled : {true, false}) {
        option.state.setFlag(QStyle::State_Enabled, enabled);
        option.palette.setCurrentColorGroup(enabled ? QPalette::Active : QPalette::Disabled);
        const QImage image = keptGrooveStyle()->drawn(option, QStyle::SC_ScrollBarGroove, 1.0, bar).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(line[x]) != 255) return false;
        }
    }
    return true;
}
} // namespace

void KeepScrollBarGroove(QScrollBar* bar)
{
    if (!bar || bar->testAttribute(Qt::WA_SetStyle) ||
        ProgramStyle::baseName().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return;
    bar->setStyle(keptGrooveStyle());
}

namespace {
// Takes the area's posted layouts, and the queued one after a scroll range changed, through
// LayOutKeepingScrollBars.
class LayoutsKeepingScrollBars : public QObject {
public:
    explicit LayoutsKeepingScrollBars(QAbstractScrollArea* area) : QObject(area), m_area(area)
    {
        setObjectName(name());
        area->installEventFilter(this);
    }
    // found by its name: the class has no meta-object of its own for a cast
    static QString name() { return QStringLiteral("cathlab-layouts-keeping-scroll-bars"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_area || m_inside || (event->type() != QEvent::LayoutRequest && event->type() != QEvent::MetaCall))
            return false;
        m_inside = true;
        LayOutKeepingScrollBars(m_area, [&] { static_cast<QObject*>(m_area)->event(event); });
        m_inside = false;
        return true; // handled here, by the area itself
    }

private:
    QAbstractScrollArea* m_area;
    bool m_inside = false;
};
} // namespace

void KeepScrollBarGrooves(QAbstractScrollArea* area)
{
    KeepScrollBarGroove(area->verticalScrollBar());
    KeepScrollBarGroove(area->horizontalScrollBar());
    if (!area->findChild<QObject*>(LayoutsKeepingScrollBars::name(), Qt::FindDirectChildrenOnly)) new LayoutsKeepingScrollBars(area);
}

void LayOutKeepingScrollBars(QAbstractScrollArea* area, const std::function<void()>& layout)
{
    struct Held {
        QWidget* box = nullptr;
        QRect geometry;
    };
    Held held[2];
    int n = 0;
    for (const QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        // the container Qt gives each scroll bar, when shown and drawing
        QWidget* box = bar ? bar->parentWidget() : nullptr;
        if (!box || box->parentWidget() != area || !box->isVisible() || box->testAttribute(Qt::WA_UpdatesDisabled)) continue;
        held[n++] = {box, box->geometry()};
        // its own drawing alone: the scroll bar inside draws itself when it changes
        box->setAttribute(Qt::WA_UpdatesDisabled, true);
    }
    const auto release = [&] {
        for (int i = 0; i < n; ++i) {
            held[i].box->setAttribute(Qt::WA_UpdatesDisabled, false);
            if (held[i].box->geometry() != held[i].geometry) held[i].box->update();
        }
    };
    try {
        layout();
    } catch (...) {
        release();
        throw;
    }
    release();
}
