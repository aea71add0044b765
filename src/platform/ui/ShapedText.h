#pragma once
#include <QString>

class QFont;
class QPainter;
class QPointF;
class QRect;

// One-line texts shaped once per font and kept: a window painted again (its captions and buttons,
// a department's name on every row, the next admission's amounts) draws and measures the glyphs it
// has, where each painting shaped every text anew (a list's cells twice, to measure and to draw).
// The latest few thousand texts of each font are kept; a text is laid out to be kept when it is
// drawn the third time. Kept for the application's thread: another thread's texts are drawn and
// measured as the painter does.
namespace ShapedText {
// Whether the text is one line as the painter draws it: no control character (a line break, a tab),
// no line or paragraph separator, no mark between a text's variants.
bool oneLine(const QString& text);
// The text's advance as QFontMetrics(font).horizontalAdvance(text) gives it.
int advance(const QFont& font, const QString& text);
// Draws the text in the painter's pen and font (which must be `font`) on one line from `baseline`,
// as QPainter::drawText(baseline, text) draws it.
void draw(QPainter* painter, const QFont& font, const QPointF& baseline, const QString& text);
// Draws the text in `rect` in the painter's pen and font, as QPainter::drawText(rect, flags, text)
// draws it, where that is one line laid out from the left: a text of one line (its '&' taken as the
// flags take mnemonics), aligned left, right or centred, at the top, the bottom or the middle, whole
// in the rectangle (or not clipped), by a painter that writes from the left and is only moved.
// Returns false, drawing nothing, for any other.
bool drawInRect(QPainter* painter, const QRect& rect, int flags, const QString& text);
} // namespace ShapedText
