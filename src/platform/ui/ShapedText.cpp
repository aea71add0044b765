#include "platform/ui/ShapedText.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

struct Shaped {
    int advance = -1;
    // One line from the left, laid out when the text is drawn a third time: a text drawn once or
    // twice (a list paged through paints its rows as it scrolls and as they come) is drawn as the
    // painter draws it, since a layout kept costs more to make.
    quint8 drawn = 0;
    std::unique_ptr<QTextLayout> layout;
};

// The texts of one font at one resolution (0: the application's default, as QFontMetrics(font)
// measures). Two generations: a text found in the older is moved into the newer, and when the newer
// is full the older is dropped, so the texts a window still paints stay shaped.
class FontTexts {
public:
    FontTexts(const QFont& font, int dpi) : font(font), dpi(dpi) {}
    const QFont font;
    const int dpi;

    Shaped& of(const QString& text)
    {
        // the text hashed once for its three looks (a text met once is looked for in both
        // generations, then added)
        const Key key{text, qHash(text)};
        if (auto it = m_newer.find(key); it != m_newer.end()) return it->second;
        if (!m_older.empty())
            if (auto node = m_older.extract(key)) return m_newer.insert(std::move(node)).position->second;
        if (m_newer.size() >= kGeneration) {
            m_older.swap(m_newer);
            m_newer.clear();
        }
        return m_newer.try_emplace(key).first->second;
    }

private:
    struct Key {
        QString text;
        size_t hash;
        bool operator==(const Key& o) const { return hash == o.hash && text == o.text; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept { return k.hash; }
    };
    static constexpr size_t kGeneration = 2048;
    std::unordered_map<Key, Shaped, KeyHash> m_newer, m_older;
};

FontTexts& textsOf(const QFont& font, int dpi)
{
    static std::vector<std::unique_ptr<FontTexts>> fonts; // the latest used first
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i]->dpi != dpi || fonts[i]->font != font) continue;
        if (i > 0) std::rotate(fonts.begin(), fonts.begin() + qsizetype(i), fonts.begin() + qsizetype(i) + 1);
        return *fonts.front();
    }
    constexpr size_t kFonts = 32;
    if (fonts.size() >= kFonts) fonts.pop_back();
    fonts.insert(fonts.begin(), std::make_unique<FontTexts>(font, dpi));
    return *fonts.front();
}

// A caption's text as drawn where its mnemonics are shown or hidden: each '&' taken out ("&&" is
// one '&'), and when shown, the place of each character that followed one.
QString withoutMnemonics(const QString& text, bool shown, QList<int>& underlined)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) break;
        if (shown && text[i] != u'&') underlined.append(int(out.size()));
        out += text[i];
    }
    return out;
}

// How a caption's '&' are taken: as they are, or as mnemonics shown (underlined) or hidden.
enum class Mnemonics : char16_t { None = 0, Shown = 1, Hidden = 2 };

// The text's one line as the painter's text drawing lays it out from the left (no wrapping: a line
// wider than any window), at the layout's top. An invalid line the first two times it is drawn.
QTextLine lineOf(const QPainter* painter, const QFont& font, const QString& text, Mnemonics mnemonics = Mnemonics::None)
{
    QPaintDevice* device = painter->device();
    // a caption's mnemonics kept apart from the same text drawn as it is: marked by a control
    // character before it, which no text kept has
    const QString key = mnemonics == Mnemonics::None ? text : QChar(char16_t(mnemonics)) + text;
    Shaped& s = textsOf(font, device ? device->logicalDpiY() : 0).of(key);
    if (!s.layout) {
        if (s.drawn < 2) {
            ++s.drawn;
            return QTextLine();
        }
        QList<int> underlined;
        const QString shown = mnemonics == Mnemonics::None ? text : withoutMnemonics(text, mnemonics == Mnemonics::Shown, underlined);
        s.layout = std::make_unique<QTextLayout>(shown, font, device);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        s.layout->setTextOption(option);
        if (!underlined.isEmpty()) {
            QTextCharFormat underline;
            underline.setFontUnderline(true);
            QList<QTextLayout::FormatRange> formats;
            for (int at : underlined) formats.append({at, 1, underline});
            s.layout->setFormats(formats);
        }
        // the glyphs kept after drawing: without it the layout frees them and shapes again
        s.layout->setCacheEnabled(true);
        s.layout->beginLayout();
        QTextLine line = s.layout->createLine();
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        s.layout->endLayout();
    }
    return s.layout->lineAt(0);
}

// The texts are kept for the painting of windows: a picture drawn in another thread shapes its own.
bool keptHere()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

namespace ShapedText {

bool oneLine(const QString& text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar ch) {
        const char16_t u = ch.unicode();
        return u < 0x20 || u == 0x9c || u == QChar::LineSeparator || u == QChar::ParagraphSeparator;
    });
}

int advance(const QFont& font, const QString& text)
{
    if (!keptHere()) return QFontMetrics(font).horizontalAdvance(text);
    Shaped& s = textsOf(font, 0).of(text);
    if (s.advance < 0) s.advance = QFontMetrics(font).horizontalAdvance(text);
    return s.advance;
}

void draw(QPainter* painter, const QFont& font, const QPointF& baseline, const QString& text)
{
    // (a text of a control character is not kept: a kept caption's mnemonics are marked by one)
    if (!keptHere() || !ShapedText::oneLine(text)) return painter->drawText(baseline, text);
    const QTextLine line = lineOf(painter, font, text);
    if (!line.isValid()) return painter->drawText(baseline, text);
    line.draw(painter, QPointF(baseline.x(), baseline.y() - line.ascent()));
}

bool drawInRect(QPainter* painter, const QRect& rect, int flags, const QString& text)
{
    // (tabs expanded or not: a text of a tab is not drawn here)
    constexpr int kPlaced = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignAbsolute | Qt::AlignTop | Qt::AlignBottom |
                            Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextShowMnemonic | Qt::TextHideMnemonic |
                            Qt::TextIncludeTrailingSpaces | Qt::TextExpandTabs | Qt::TextForceLeftToRight;
    const bool leftToRight = (flags & Qt::TextForceLeftToRight) || painter->layoutDirection() == Qt::LeftToRight;
    if (!keptHere() || (flags & ~kPlaced) || text.isEmpty() || !leftToRight || painter->transform().type() > QTransform::TxTranslate || !oneLine(text))
        return false;
    const Mnemonics mnemonics = !(flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)) || !text.contains(u'&') ? Mnemonics::None
                                : (flags & Qt::TextHideMnemonic)                                              ? Mnemonics::Hidden
                                                                                                              : Mnemonics::Shown;
    const QTextLine line = lineOf(painter, painter->font(), text, mnemonics);
    if (!line.isValid()) return false;
    const qreal width = line.naturalTextWidth(), height = line.height();
    const QRectF r(rect);
    // where the text's box goes: a centred one at whole pixels, as the painter places it
    qreal x = 0, y = 0;
    if (flags & Qt::AlignBottom)
        y = r.height() - height;
    else if (flags & Qt::AlignVCenter)
        y = -qRound(-(r.height() - height) / 2);
    if (flags & Qt::AlignRight)
        x = r.width() - width;
    else if (flags & Qt::AlignHCenter)
        x = qRound((r.width() - width) / 2);
    // a text the rectangle would clip is the painter's to draw
    if (!(flags & Qt::TextDontClip) && !r.contains(QRectF(r.x() + x, r.y() + y, width, height))) return false;
    // the line itself from its advance
    if (flags & Qt::AlignRight)
        x = r.width() - line.horizontalAdvance();
    else if (flags & Qt::AlignHCenter)
        x = (r.width() - line.horizontalAdvance()) / 2;
    else
        x = 0;
    line.draw(painter, QPointF(r.x() + x, r.y() + y));
    return true;
}

} // namespace ShapedText
