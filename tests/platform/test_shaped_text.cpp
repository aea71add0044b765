// A caption drawn by the program's style from its kept glyphs looks as the base style draws it, the
// first time and every time after (drawn by the painter, then laid out and kept, then from what is
// kept): each alignment, a text wider than its place, clipped or not, a
// mnemonic, words wrapped, characters of another font, a moved, a scaled and a right-to-left
// painter, another font and another pen.
#include "platform/ui/ProgramStyle.h"
#include "platform/ui/ShapedText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

// One call of drawItemText and the painter it gets. The rows below fill the fields by position, so
// a field added or moved here shifts their values, and a row that sets a later field must also
// give those before it, if only an empty lambda.
struct Caption {
    const char* what;
    QRect rect;
    int flags;
    QString text;
    // Runs after the font and direction are set, so a row can override both.
    std::function<void(QPainter&)> set = [](QPainter&) {};
    bool enabled = true;
    // With NoRole the text is drawn in the painter's own pen; with another role the palette's
    // colour for that role replaces it. That is why the row with a red pen passes NoRole.
    QPalette::ColorRole role = QPalette::WindowText;
};

// Draws one caption on a fresh image with a fresh painter, so nothing of the painter's state
// passes from one drawing to the next. Whatever differs between repeated drawings must come from
// what the style or its text store has kept.
QImage drawn(const QStyle& style, const Caption& c)
{
    QImage image(240, 90, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without the fill two equal drawings could compare as
    // different.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(QApplication::font());
    p.setLayoutDirection(Qt::LeftToRight); // as a widget's painter has it
    c.set(p);
    style.drawItemText(&p, c.rect, c.flags, QApplication::palette(), c.enabled, c.text, c.role);
    return image;
}

TEST(ShapedText, CaptionsDrawAsTheBaseStyleDraws)
{
    // Style names are matched without regard to case. Under another base the test ends here as
    // skipped.
    if (ProgramStyle::baseName().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        GTEST_SKIP() << "captions are drawn from kept glyphs under Fusion only";
    // Both styles start from the same base name, so a difference in the pictures comes from the
    // program's own drawing. The factory hands the style over to the caller, hence the unique_ptr.
    const std::unique_ptr<QStyle> base(QStyleFactory::create(ProgramStyle::baseName()));
    // One style serves all the rows. Texts such as "Refresh" and "Charging Entry" come back with
    // other flags or another painter, so a later row may meet what an earlier one left and must
    // still follow its own settings.
    const std::unique_ptr<QStyle> program(ProgramStyle::create());
    // Much wider than the 80 pixels most of its rows give it; it serves clipping, overflow and
    // word wrap.
    const QString longText = QStringLiteral("ANGIOGRAM, CORONARY, WITH LEFT HEART CATHETERIZATION");
    const int vc = Qt::AlignVCenter;
    // Odd sizes such as 61 by 23 can leave half a pixel beside centred text, where another way of
    // rounding would move the glyphs. An ampersand is a plain character unless a mnemonic flag is
    // set: "Cash && Carry" without one keeps both signs, while with TextShowMnemonic the pair
    // stands for one sign and a single "&" underlines the next letter. Wrapped, tabbed and
    // two-line texts need more than one straight run of glyphs.
    const Caption cases[] = {
        {"left, middle", {10, 10, 120, 20}, Qt::AlignLeft | vc, QStringLiteral("Hospital No.:")},
        {"right, middle", {10, 10, 120, 20}, Qt::AlignRight | vc, QStringLiteral("62,945.00")},
        {"centred, odd sizes", {7, 9, 61, 23}, Qt::AlignHCenter | vc, QStringLiteral("Save")},
        {"centred both ways", {7, 9, 62, 24}, Qt::AlignCenter | Qt::TextShowMnemonic, QStringLiteral("Close")},
        {"top left", {3, 4, 150, 40}, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Charging Entry")},
        {"bottom right", {3, 4, 150, 41}, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Charging Entry")},
        {"top centre", {3, 4, 151, 40}, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Charging Entry")},
        {"no alignment", {3, 4, 150, 40}, 0, QStringLiteral("Remarks")},
        {"single line", {3, 4, 150, 40}, Qt::AlignLeft | vc | Qt::TextSingleLine, QStringLiteral("Remarks")},
        {"trailing spaces, right", {3, 4, 150, 20}, Qt::AlignRight | vc, QStringLiteral("Total   ")},
        {"trailing spaces, centred", {3, 4, 150, 20}, Qt::AlignHCenter | vc, QStringLiteral("Total   ")},
        {"leading spaces", {3, 4, 150, 20}, Qt::AlignLeft | vc, QStringLiteral("   Total")},
        {"wider than its place", {10, 10, 80, 20}, Qt::AlignLeft | vc, longText},
        {"wider, centred", {10, 10, 80, 20}, Qt::AlignHCenter | vc, longText},
        {"wider, not clipped", {10, 10, 80, 20}, Qt::AlignLeft | vc | Qt::TextDontClip, longText},
        {"taller than its place", {10, 10, 120, 6}, Qt::AlignLeft | vc, QStringLiteral("Remarks")},
        {"a mnemonic shown", {10, 10, 120, 20}, Qt::AlignLeft | vc | Qt::TextShowMnemonic, QStringLiteral("&Save")},
        {"a mnemonic hidden", {10, 10, 120, 20}, Qt::AlignLeft | vc | Qt::TextHideMnemonic, QStringLiteral("Sa&ve")},
        {"an ampersand", {10, 10, 120, 20}, Qt::AlignLeft | vc, QStringLiteral("Cash && Carry")},
        {"a doubled ampersand shown", {10, 10, 120, 20}, Qt::AlignLeft | vc | Qt::TextShowMnemonic, QStringLiteral("Cash && &Carry")},
        {"a mnemonic last", {10, 10, 120, 20}, Qt::AlignLeft | vc | Qt::TextShowMnemonic, QStringLiteral("Refres&h")},
        {"an ampersand at the end", {10, 10, 120, 20}, Qt::AlignLeft | vc | Qt::TextShowMnemonic, QStringLiteral("Save&")},
        {"two mnemonics", {10, 10, 120, 20}, Qt::AlignLeft | vc | Qt::TextShowMnemonic, QStringLiteral("&Save &All")},
        {"a button's mnemonic", {7, 9, 75, 25}, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::TextDontClip,
         QStringLiteral("&Receivable Update")},
        {"a menu's mnemonic", {7, 9, 75, 25}, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::TextDontClip,
         QStringLiteral("R&eports")},
        {"a mnemonic between two letters that join", {10, 10, 120, 20}, Qt::AlignLeft | vc | Qt::TextShowMnemonic, QStringLiteral("Wa&ve AV&A")},
        {"shown and hidden", {10, 10, 120, 20}, Qt::AlignLeft | vc | Qt::TextShowMnemonic | Qt::TextHideMnemonic, QStringLiteral("&Save")},
        {"words wrapped", {10, 10, 90, 70}, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, longText},
        {"two lines", {10, 10, 150, 70}, Qt::AlignLeft | vc, QStringLiteral("Patient's\nLedger")},
        {"a tab", {10, 10, 150, 20}, Qt::AlignLeft | vc, QStringLiteral("Room\tBed")},
        {"accents", {10, 10, 150, 20}, Qt::AlignLeft | vc, QStringLiteral("PE\u00d1A, JOS\u00c9 \u00c1NGEL")},
        {"another script", {10, 10, 150, 24}, Qt::AlignHCenter | vc, QStringLiteral("\u5fc3\u81d3 \u0633\u0644\u0627\u0645 ABC")},
        {"moved by a fraction", {10, 10, 120, 20}, Qt::AlignHCenter | vc, QStringLiteral("Refresh"),
         [](QPainter& p) { p.translate(3.5, 2.25); }},
        {"scaled", {10, 10, 120, 20}, Qt::AlignHCenter | vc, QStringLiteral("Refresh"), [](QPainter& p) { p.scale(1.5, 1.5); }},
        {"right to left", {10, 10, 120, 20}, Qt::AlignLeft | vc, QStringLiteral("Refresh"),
         [](QPainter& p) { p.setLayoutDirection(Qt::RightToLeft); }},
        {"left to right by its flags", {10, 10, 120, 20}, Qt::AlignRight | vc | Qt::TextForceLeftToRight, QStringLiteral("Refresh"),
         [](QPainter& p) { p.setLayoutDirection(Qt::RightToLeft); }},
        {"right to left by its flags", {10, 10, 120, 20}, Qt::AlignLeft | vc | Qt::TextForceRightToLeft, QStringLiteral("Refresh")},
        {"a label's flags", {10, 10, 120, 20}, Qt::AlignLeft | Qt::AlignAbsolute | vc | Qt::TextExpandTabs | Qt::TextForceLeftToRight,
         QStringLiteral("Attending Dr.:")},
        {"a label's flags and a tab", {10, 10, 120, 20}, Qt::AlignLeft | vc | Qt::TextExpandTabs | Qt::TextForceLeftToRight,
         QStringLiteral("Room\tBed")},
        {"bold and larger", {10, 10, 200, 40}, Qt::AlignHCenter | vc, QStringLiteral("PERSONAL INFORMATION"),
         [](QPainter& p) {
             // Works on a copy of the painter's font. Each drawing has a new painter, so the 5
             // points are added once per picture and do not pile up over the four.
             QFont f = p.font();
             f.setBold(true);
             f.setPointSize(f.pointSize() + 5);
             p.setFont(f);
         }},
        {"underlined", {10, 10, 200, 30}, Qt::AlignLeft | vc, QStringLiteral("Heart Diagram"),
         [](QPainter& p) {
             // The underline is a line beside the glyphs and not part of them, so drawing the
             // glyph shapes alone would lose it.
             QFont f = p.font();
             f.setUnderline(true);
             p.setFont(f);
         }},
        {"disabled", {10, 10, 120, 20}, Qt::AlignLeft | vc, QStringLiteral("Verify"), [](QPainter&) {}, false},
        {"the painter's own pen", {10, 10, 120, 20}, Qt::AlignLeft | vc, QStringLiteral("Verify"),
         [](QPainter& p) { p.setPen(QColor(200, 0, 0)); }, true, QPalette::NoRole},
        {"the highlighted text's pen", {10, 10, 120, 20}, Qt::AlignLeft | vc, QStringLiteral("Verify"), [](QPainter&) {}, true,
         QPalette::HighlightedText},
    };
    for (const Caption& c : cases) {
        // The base style draws the row once, and the program's four pictures are each held against
        // that one. QImage compares pixel by pixel, so a shift of one pixel or a different
        // smoothing of an edge fails.
        const QImage expected = drawn(*base, c);
        // the first two drawings are the painter's, the third lays the text out and keeps it, the
        // fourth draws the glyphs kept
        for (const char* time : {"first", "second", "third", "fourth"})
            EXPECT_TRUE(drawn(*program, c) == expected) << c.what << ", " << time;
    }
}

// More texts than are kept, measured and drawn, then the first again: measured and drawn as the
// font does.
TEST(ShapedText, TextsPastTheKeptOnesAreShapedAgain)
{
    // One font serves measuring, drawing and the reference, so the results can be compared
    // exactly.
    const QFont font = QApplication::font();
    const QFontMetrics fm(font);
    // Like drawn above, but without a style: the caller paints straight on a white image that has
    // the font set.
    const auto drawnBy = [&font](const std::function<void(QPainter&)>& draw) {
        QImage image(200, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        draw(p);
        return image;
    };
    // Left unfilled, since its pixels are never compared; it only gives the many draws below
    // somewhere to go.
    QImage scratch(200, 30, QImage::Format_ARGB32_Premultiplied);
    // Declared after the image so that it is destroyed before it: a painter must not outlive what
    // it paints on.
    QPainter onScratch(&scratch);
    onScratch.setFont(font);
    // Each text comes round four times, with 4,999 others in between, 20,000 steps in all. A text
    // that was dropped in the meantime has to be shaped again and still give the same width.
    for (int round = 0; round < 4; ++round)
        for (int i = 0; i < 5000; ++i) {
            const QString text = QStringLiteral("LINE %1 OF THE LIST").arg(i);
            // ASSERT ends the test at the first wrong width, where EXPECT could report thousands.
            // The widths are compared exactly, with no tolerance.
            ASSERT_EQ(ShapedText::advance(font, text), fm.horizontalAdvance(text)) << i;
            // The point is the start of the baseline, not the top left corner: 20 in a height of
            // 30 leaves room above and below the letters.
            ShapedText::draw(&onScratch, font, QPointF(4, 20), text);
        }
    // The same text as i = 0 in the loop, the one used longest ago by now and so the likeliest to
    // have been dropped.
    const QString text = QStringLiteral("LINE 0 OF THE LIST");
    // The reference comes from the painter's own drawText and so does not depend on the code under
    // test.
    const QImage expected = drawnBy([&](QPainter& p) { p.drawText(QPointF(4, 20), text); });
    // Repeated so that the text is drawn both when it has to be shaped anew and once it may be
    // kept again; each picture must equal the painter's.
    for (int time = 0; time < 4; ++time)
        EXPECT_TRUE(drawnBy([&](QPainter& p) { ShapedText::draw(&p, font, QPointF(4, 20), text); }) == expected) << time;
}

} // namespace
