#include "platform/ui/FixedPitchItemDelegate.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStyle>
#include <algorithm>
#include <array>
#include <bitset>
#include <vector>

namespace {
constexpr qsizetype kLongestKept = 1024; // a longer text goes to the style
}

// Which Latin-1 characters a font draws with its advance.
struct FixedPitchItemDelegate::Advances {
    QFont font;
    bool valid = false;
    bool fixedPitch = false;
    std::bitset<256> oneAdvance; // the Latin-1 characters drawn with the font's advance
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
    : QStyledItemDelegate(parent), m_measure(std::make_unique<Measure>()), m_advances(std::make_unique<Advances>())
{
}

FixedPitchItemDelegate::~FixedPitchItemDelegate() = default;

const FixedPitchItemDelegate::Advances& FixedPitchItemDelegate::advancesOf(const QFont& font) const
{
    Advances& a = *m_advances;
    if (a.valid && a.font == font) return a;
    a = Advances{font, true, QFontInfo(font).fixedPitch(), {}};
    if (!a.fixedPitch) return a;
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char16_t c = 0x20; c < 0x100; ++c) {
        // controls, the no-break space and the soft hyphen are laid out otherwise
        if ((c >= 0x7f && c <= 0xa0) || c == 0xad) continue;
        a.oneAdvance[c] = metrics.inFont(QChar(c)) && metrics.horizontalAdvance(QChar(c)) == advance;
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
