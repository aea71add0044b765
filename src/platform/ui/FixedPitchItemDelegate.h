#pragma once
#include <QStyledItemDelegate>
#include <memory>

// The item delegate of a list drawn in a fixed-pitch font (pick lists of thousands of entries).
// A view without uniform item sizes asks the size of every item when it lays them out, and the
// style lays each text out to answer. In a fixed-pitch font a one-line text of characters that
// all have the font's advance is as wide as any other of its length: the style's size of the
// first such text of each length is kept and given to the others. Any other text (a character
// of another advance or from another font, a control character), a font not of fixed pitch, an
// item with an icon, a font or a size of its own, or a wrapping view goes to the style as before.
class FixedPitchItemDelegate : public QStyledItemDelegate {
public:
    explicit FixedPitchItemDelegate(QObject* parent = nullptr);
    ~FixedPitchItemDelegate() override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // An item of such a text (or of Latin-1 text in a font that lays it out glyph by glyph, without
    // shaping) that fits, with a tick box or none and nothing else, neither edited nor holding the
    // keys' focus frame, from left to right, is drawn as the style draws it without its laying the
    // text out (its three layouts of a long padded text were most of a list's drawing), and only
    // the characters that can show in the view; any other item goes to the style.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Whether the text is given the size every text of its length is given in this font (what
    // sizeHint keeps): the font of fixed pitch, every character of its advance.
    bool oneSizePerLength(const QFont& font, QStringView text) const;
    // A list whose items all pass, all with a tick box and nothing else of their own, may be laid
    // out as of one size, the size of its longest text (QListView::setUniformItemSizes, which asks
    // the size of one item for all): a list draws every item as wide as its widest, so only the
    // height and the widest width count. 0: every item is given its own size.
    void setUniformLength(qsizetype length) { m_uniformLength = length; }
    qsizetype uniformLength() const { return m_uniformLength; }

private:
    struct Measure;
    struct Advances;
    struct ItemLayout;
    const ItemLayout& layoutFor(const QStyle* style, const QStyleOptionViewItem& option) const;
    Measure& measureFor(const QStyleOptionViewItem& option) const;
    const Advances& advancesOf(const QFont& font) const;
    std::unique_ptr<Measure> m_measure;
    std::unique_ptr<Advances> m_advances;
    std::unique_ptr<ItemLayout> m_layout;
    qsizetype m_uniformLength = 0;
};
