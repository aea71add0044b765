#include "platform/ui/PlainItemDelegate.h"

#include "platform/ui/ShapedText.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace {
constexpr Qt::Alignment kPlainAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

QRect PlainItemTextArea(const QStyle* style, const QStyleOptionViewItem& option)
{
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    return option.rect.adjusted(margin, 0, -margin, 0);
}

bool PlainItemTextFits(const QStyleOptionViewItem& option, const QRect& textArea, const QString& text)
{
    // a line break, a tab or any other control character is the style's to lay out
    return ShapedText::oneLine(text) && ShapedText::advance(option.font, text) < textArea.width();
}

QColor PlainItemTextColour(const QStyleOptionViewItem& option)
{
    QPalette::ColorGroup group = (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active)) group = QPalette::Inactive;
    return option.palette.color(group, (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
}

void DrawPlainItemText(QPainter* painter, const QStyleOptionViewItem& option, const QRect& textArea, const QString& text, const QColor& pen)
{
    // The pen, and the font where the view's painter has another, set for the text and put back:
    // a whole save of the painter's state, and a font resolved for it, cost more than the text.
    const QPen viewPen = painter->pen();
    const bool otherFont = painter->font() != option.font;
    const QFont viewFont = otherFont ? painter->font() : QFont();
    if (otherFont) painter->setFont(option.font);
    painter->setPen(pen);
    if (option.direction == Qt::LeftToRight) {
        // One line from the left, centred in the area's height as the style centres it (its line's
        // height rounded up to a whole pixel, each half taken in whole pixels), drawn from its
        // baseline: the text is not laid out into lines first.
        const QFontMetricsF fm(option.font);
        const int lineHeight = int(std::ceil(fm.ascent() + fm.descent()));
        const qreal y = textArea.top() + textArea.height() / 2 - lineHeight / 2 + fm.ascent();
        ShapedText::draw(painter, option.font, QPointF(textArea.left(), y), text);
    } else {
        painter->drawText(textArea, int(QStyle::visualAlignment(option.direction, kPlainAlignment)) | Qt::TextSingleLine, text);
    }
    painter->setPen(viewPen);
    if (otherFont) painter->setFont(viewFont);
}

void PlainItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // an item of a column of no width (the entry grids keep their unused columns so) shows nothing,
    // but the style would lay its text out all the same, at each painting
    if (option.rect.width() <= 0 || option.rect.height() <= 0) return;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect area = PlainItemTextArea(style, opt);
    // words wrapped or not, a text that fits is one line (a table view wraps its items' words unless told)
    const auto others = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    if ((opt.features & others) || (opt.state & (QStyle::State_HasFocus | QStyle::State_Editing)) || opt.displayAlignment != kPlainAlignment ||
        !PlainItemTextFits(opt, area, opt.text))
        return style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (opt.text.isEmpty()) return;
    DrawPlainItemText(painter, opt, area, opt.text, PlainItemTextColour(opt));
}
