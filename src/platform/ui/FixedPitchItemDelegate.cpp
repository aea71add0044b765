#include "platform/ui/FixedPitchItemDelegate.h"

#include "platform/ui/PlainItemDelegate.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStyle>
#include <algorithm>
#include <array>
#include <bitset>
#include <numeric>
#include <vector>

namespace {
constexpr qsizetype kLongestKept = 1024; // a longer text goes to the style
}

// Which Latin-1 characters a font draws with its advance.
struct FixedPitchItemDelegate::Advances {
    QFont font;
    bool valid = false;
    bool fixedPitch = false;
    qreal advance = 0;
    std::bitset<256> oneAdvance; // the Latin-1 characters drawn with the font's advance
    // A font that lays Latin text out glyph by glyph (no shaping, so no kerning, and no spacing of
    // its own): a text of such characters is as wide as its characters' advances together.
    bool glyphByGlyph = false;
    std::array<qreal, 256> widths{}; // each such Latin-1 character's advance; 0: laid out otherwise
};

// Where the style puts an item's tick box and text, from the item's top left: the same for every
// item of a height in one font and style (nothing of it hangs on the text but the text's width).
struct FixedPitchItemDelegate::ItemLayout {
    const QStyle* style = nullptr;
    QFont font;
    int height = -1;
    bool check = false;
    bool decorationSelected = false;
    QRect checkBox, text; // the text's left, top and height
};

// What the kept sizes were measured with; any change of it forgets them.
struct FixedPitchItemDelegate::Measure {
    QFont font;
    const QStyle* style = nullptr;
    QStyle::State state;
    // by the item's check state (none, unchecked, partly, checked), then by the text's length
    std::array<std::vector<QSize>, 4> sizes;
};

FixedPitchItemDelegate::FixedPitchItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent), m_measure(std::make_unique<Measure>()), m_advances(std::make_unique<Advances>()),
      m_layout(std::make_unique<ItemLayout>())
{
}

FixedPitchItemDelegate::~FixedPitchItemDelegate() = default;

const FixedPitchItemDelegate::Advances& FixedPitchItemDelegate::advancesOf(const QFont& font) const
{
    Advances& a = *m_advances;
    if (a.valid && a.font == font) return a;
    a = Advances{font, true, QFontInfo(font).fixedPitch(), 0, {}, false, {}};
    a.glyphByGlyph = (font.styleStrategy() & QFont::PreferNoShaping) && font.letterSpacing() == 0 && font.wordSpacing() == 0;
    if (!a.fixedPitch && !a.glyphByGlyph) return a;
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(QLatin1Char('0'));
    a.advance = advance;
    for (char16_t c = 0x20; c < 0x100; ++c) {
        // controls, the no-break space and the soft hyphen are laid out otherwise
        if ((c >= 0x7f && c <= 0xa0) || c == 0xad || !metrics.inFont(QChar(c))) continue;
        const qreal width = metrics.horizontalAdvance(QChar(c));
        a.oneAdvance[c] = a.fixedPitch && width == advance;
        if (a.glyphByGlyph) a.widths[c] = width;
    }
    return a;
}

FixedPitchItemDelegate::Measure& FixedPitchItemDelegate::measureFor(const QStyleOptionViewItem& option) const
{
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    Measure& m = *m_measure;
    if (m.style == style && m.state == option.state && m.font == option.font) return m;
    m = Measure{option.font, style, option.state, {}};
    return m;
}

bool FixedPitchItemDelegate::oneSizePerLength(const QFont& font, QStringView text) const
{
    const Advances& a = advancesOf(font);
    return a.fixedPitch && !text.isEmpty() && text.size() <= kLongestKept &&
           std::all_of(text.cbegin(), text.cend(), [&a](QChar ch) { return ch.unicode() < 0x100 && a.oneAdvance[ch.unicode()]; });
}

QSize FixedPitchItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (option.features & QStyleOptionViewItem::WrapText) return QStyledItemDelegate::sizeHint(option, index);
    Measure& m = measureFor(option);
    const QVariant display = index.data(Qt::DisplayRole);
    if (display.typeId() != QMetaType::QString) return QStyledItemDelegate::sizeHint(option, index);
    const QString& text = *static_cast<const QString*>(display.constData());
    if (!oneSizePerLength(option.font, text)) return QStyledItemDelegate::sizeHint(option, index);
    const qsizetype length = qMax(text.size(), m_uniformLength);
    const QVariant check = index.data(Qt::CheckStateRole);
    int state = 0;
    if (check.isValid() && !check.isNull()) {
        const int value = check.toInt();
        if (value < Qt::Unchecked || value > Qt::Checked) return QStyledItemDelegate::sizeHint(option, index);
        state = 1 + value;
    }
    if (index.data(Qt::DecorationRole).isValid() || index.data(Qt::FontRole).isValid() || index.data(Qt::SizeHintRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    std::vector<QSize>& sizes = m.sizes[size_t(state)];
    if (sizes.size() <= size_t(length)) sizes.resize(size_t(length) + 1);
    QSize& size = sizes[size_t(length)];
    if (!size.isValid()) {
        // the style's size of a text of that length: this one, or one as long of its first character
        if (length == text.size()) {
            size = QStyledItemDelegate::sizeHint(option, index);
        } else {
            QStyleOptionViewItem sized = option;
            initStyleOption(&sized, index);
            sized.text = QString(length, text.front());
            const QWidget* widget = option.widget;
            size = (widget ? widget->style() : QApplication::style())->sizeFromContents(QStyle::CT_ItemViewItem, &sized, QSize(), widget);
        }
    }
    return size;
}

const FixedPitchItemDelegate::ItemLayout& FixedPitchItemDelegate::layoutFor(const QStyle* style, const QStyleOptionViewItem& option) const
{
    ItemLayout& l = *m_layout;
    const bool check = option.features & QStyleOptionViewItem::HasCheckIndicator;
    if (l.style == style && l.height == option.rect.height() && l.check == check && l.decorationSelected == option.showDecorationSelected &&
        l.font == option.font)
        return l;
    const QPoint origin = option.rect.topLeft();
    l = ItemLayout{style, option.font, option.rect.height(), check, option.showDecorationSelected,
                   check ? style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, option.widget).translated(-origin) : QRect(),
                   style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget).translated(-origin)};
    return l;
}

void FixedPitchItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const auto others = QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasDecoration;
    if ((opt.features & others) || (opt.state & (QStyle::State_HasFocus | QStyle::State_Editing)) ||
        opt.displayAlignment != (Qt::AlignLeft | Qt::AlignVCenter) || opt.direction != Qt::LeftToRight)
        return QStyledItemDelegate::paint(painter, option, index);
    // Each character's advance, where the text's width is theirs together: of fixed pitch, each the
    // font's advance; laid out glyph by glyph, each its own.
    const Advances& a = advancesOf(opt.font);
    const bool fixed = oneSizePerLength(opt.font, opt.text);
    const auto advanceOf = [&](QChar ch) { return fixed ? a.advance : a.widths[ch.unicode()]; };
    if (!fixed && (!a.glyphByGlyph || opt.text.isEmpty() || opt.text.size() > kLongestKept ||
                   !std::all_of(opt.text.cbegin(), opt.text.cend(), [&a](QChar ch) { return ch.unicode() < 0x100 && a.widths[ch.unicode()] > 0; })))
        return QStyledItemDelegate::paint(painter, option, index);
    const qreal width = fixed ? a.advance * qreal(opt.text.size())
                              : std::accumulate(opt.text.cbegin(), opt.text.cend(), qreal(0), [&](qreal w, QChar ch) { return w + advanceOf(ch); });
    const ItemLayout& at = layoutFor(style, opt);
    // the text's area as the style draws in it: from the text's left, less its margins, to the
    // item's right; a text as wide as that, give or take a pixel, is the style's to elide
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const int left = opt.rect.left() + at.text.left() + margin;
    const QRect area(left, opt.rect.top() + at.text.top(), opt.rect.right() - margin - left + 1, at.text.height());
    if (width + (fixed ? 0 : 1) >= area.width()) return QStyledItemDelegate::paint(painter, option, index);

    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (at.check) {
        QStyleOptionViewItem box = opt;
        box.rect = at.checkBox.translated(opt.rect.topLeft());
        box.state &= ~QStyle::State_HasFocus;
        box.state |= opt.checkState == Qt::Unchecked ? QStyle::State_Off
                   : opt.checkState == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                           : QStyle::State_On;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
    }
    // Only the characters up to the view's right edge, and two more.
    qsizetype shown = opt.text.size();
    if (const auto* view = qobject_cast<const QAbstractScrollArea*>(widget)) {
        const qreal room = view->viewport()->width() - area.left();
        if (room <= 0) {
            shown = 0;
        } else if (fixed) {
            shown = qMin(shown, qsizetype(room / a.advance) + 2);
        } else {
            qreal reached = 0;
            qsizetype within = 0;
            while (within < opt.text.size() && reached <= room) reached += advanceOf(opt.text[within++]);
            shown = qMin(shown, within + 2);
        }
    }
    if (shown > 0) DrawPlainItemText(painter, opt, area, shown == opt.text.size() ? opt.text : opt.text.left(shown), PlainItemTextColour(opt));
}
