#pragma once
#include <QStyledItemDelegate>

// The item delegate of a tree or a grid of one-line texts (the charging entry's departments, the
// entry grids). An item of a text alone that fits its column, left-aligned and centred in its
// height, neither being edited nor holding the keys' focus frame, is drawn as the style draws it,
// without the style laying its text out three times (to place it, to elide it and to draw it), the
// most of a tree's drawing: its glyphs, shaped once, are kept (ShapedText). Any other item goes to
// the style.
class PlainItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Where the style puts the text of an item that has nothing else (no icon, no tick box): the item
// less the style's text margin each side.
QRect PlainItemTextArea(const QStyle* style, const QStyleOptionViewItem& option);

// Whether the text is one line of no control character that the style would draw whole in that
// area (nothing elided).
bool PlainItemTextFits(const QStyleOptionViewItem& option, const QRect& textArea, const QString& text);

// The pen the style gives an item's text: the text's or the highlighted text's colour of the
// item's state (enabled, in an active window, chosen).
QColor PlainItemTextColour(const QStyleOptionViewItem& option);

// One line of an item's text that fits its area, left-aligned (right-aligned from right to left)
// and centred in its height, in `pen`, as the style draws it; the painter's pen and font are put
// back.
void DrawPlainItemText(QPainter* painter, const QStyleOptionViewItem& option, const QRect& textArea, const QString& text, const QColor& pen);
