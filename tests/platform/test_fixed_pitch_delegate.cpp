// The fixed-pitch delegate keeps one size per text length: it must still give every item the
// size the style gives it, whatever texts come in whatever order, so that a list's widest entry
// stays fully reachable.
#include "platform/ui/FixedPitchItemDelegate.h"
#include "platform/ui/Fonts.h"

#include <QFontInfo>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A list whose view options the test can take, as the view lays its items out with them.
class List : public QListWidget {
public:
    using QListWidget::initViewItemOption;
};

// Texts in an order that tries the kept sizes: a plain text of each length first, then texts of
// the same length that the style measures otherwise.
const QString kTexts[] = {
    QStringLiteral("ABCDEFGHIJ"),
    QStringLiteral("abcdefghi "),                 // trailing blank
    QStringLiteral("   leading"),
    QStringLiteral("ABCDEFGHI\u00e9"),            // Latin-1 letter
    QStringLiteral("e\u0301bcdefghi"),            // combining mark
    QStringLiteral("\u4e2d\u6587cdefghi"),        // wide characters
    QStringLiteral("ABC\tEFGHIJ"),                // tab
    QStringLiteral("ABC\u00a0EFGHI"),             // no-break space
    QStringLiteral("ABC\u00adEFGHI"),             // soft hyphen
    QStringLiteral("two\nlines!"),                // line break
    QStringLiteral("\U0001F600cdefghi"),          // outside the basic plane
    QStringLiteral("\u00d7\u00f7\u00b5\u00df\u00ff12345"),
    QString(),
    QStringLiteral("Serum sodium") + QString(38, QLatin1Char(' ')) + QStringLiteral("LBCH    7"),
    QStringLiteral("Serum potassium") + QString(35, QLatin1Char(' ')) + QStringLiteral("LBCHEM   K"),
    QStringLiteral("CT-Scan") + QString(100, QLatin1Char(' ')) + QStringLiteral("CT"),
    QStringLiteral("CT-Scan") + QString(100, QLatin1Char(' ')),
    QString(300, QLatin1Char('x')),
    QString(2000, QLatin1Char('y')),
};

void fill(QListWidget& list, bool checkable)
{
    list.clear();
    int n = 0;
    for (const QString& text : kTexts) {
        auto* item = new QListWidgetItem(text, &list);
        if (checkable) item->setCheckState(Qt::CheckState(n++ % 3));
    }
}

// Every item's size from the delegate against the plain delegate's, in the list's options.
void expectStyleSizes(List& list, const char* what)
{
    QStyledItemDelegate plain;
    QStyleOptionViewItem option;
    list.initViewItemOption(&option);
    for (int row = 0; row < list.count(); ++row) {
        const QModelIndex index = list.model()->index(row, 0);
        EXPECT_EQ(list.itemDelegate()->sizeHint(option, index), plain.sizeHint(option, index))
            << what << ", row " << row << ": " << list.item(row)->text().left(40).toStdString();
    }
}

TEST(FixedPitchDelegate, GivesTheStyleSizeOfEveryText)
{
    ASSERT_TRUE(QFontInfo(FixedPitchListFont()).fixedPitch()); // else the kept sizes are never tried
    List list;
    list.setItemDelegate(new FixedPitchItemDelegate(&list));
    struct Case { const char* what; QFont font; bool checkable; };
    const Case cases[] = {
        {"fixed pitch", FixedPitchListFont(), false},
        {"fixed pitch, ticks", FixedPitchListFont(), true},
        {"smaller fixed pitch, ticks", FixedPitchListFont(7.5), true}, // a change of font forgets the sizes
        {"proportional", QFont(QStringLiteral("DejaVu Sans"), 10), true},
    };
    for (const Case& c : cases) {
        list.setFont(c.font);
        fill(list, c.checkable);
        expectStyleSizes(list, c.what);
        // the same texts the other way round: another text of each length comes first
        for (int i = 0; i < list.count() / 2; ++i) {
            const QString a = list.item(i)->text(), b = list.item(list.count() - 1 - i)->text();
            list.item(i)->setText(b);
            list.item(list.count() - 1 - i)->setText(a);
        }
        expectStyleSizes(list, c.what);
    }
}

TEST(FixedPitchDelegate, TheWidestEntryIsReachable)
{
    List list;
    list.setFont(FixedPitchListFont(7.5));
    list.setItemDelegate(new FixedPitchItemDelegate(&list));
    list.resize(200, 150);
    for (int i = 0; i < 200; ++i)
        list.addItem(QStringLiteral("Exam %1").arg(i, 3, 10, QLatin1Char('0')) + QString(40, QLatin1Char(' ')) + QStringLiteral("LB   X"));
    const QString widest = QStringLiteral("Exam 100") + QString(40, QLatin1Char(' ')) + QStringLiteral("LBCHEM VERYLONGEXAMCODE");
    list.addItem(widest);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.doItemsLayout();
    QStyledItemDelegate plain;
    QStyleOptionViewItem option;
    list.initViewItemOption(&option);
    const int needed = plain.sizeHint(option, list.model()->index(list.count() - 1, 0)).width();
    EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), needed);
}

// The other departments' list's font: proportional, its Latin texts drawn without shaping.
QFont glyphByGlyph()
{
    QFont font(QStringLiteral("DejaVu Sans"), 8);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// The same sizes, every item drawn by the style.
class StyleDrawn : public FixedPitchItemDelegate {
public:
    using FixedPitchItemDelegate::FixedPitchItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
    }
};

// A pick list drawn by the delegate looks as the style draws it: ticked, unticked and partly
// ticked entries of padded texts wider than the view, an entry chosen in an active or inactive
// window, the keys on one, a disabled list, scrolled sideways, and the texts the style lays out
// itself (an accented letter, a tab, a proportional font).
TEST(FixedPitchDelegate, DrawsAPickListAsTheStyleDraws)
{
    const struct Case {
        const char* what;
        std::function<void(List&)> set;
        bool activeWindow;
    } cases[] = {
        {"entries", [](List&) {}, false},
        {"an entry chosen", [](List& l) { l.setCurrentRow(2); }, false},
        {"an entry chosen in the active window", [](List& l) { l.setCurrentRow(2); }, true},
        {"the keys on an entry", [](List& l) { l.setCurrentRow(1); l.setFocus(); }, true},
        {"a disabled list", [](List& l) { l.setCurrentRow(3); l.setEnabled(false); }, false},
        {"scrolled sideways", [](List& l) { l.horizontalScrollBar()->setValue(37); }, false},
        {"scrolled to the codes", [](List& l) { l.horizontalScrollBar()->setValue(l.horizontalScrollBar()->maximum()); }, false},
        {"alternate rows", [](List& l) { l.setAlternatingRowColors(true); }, false},
        {"texts the style lays out", [](List& l) {
             l.item(0)->setText(QStringLiteral("Serum sodium \u00e9") + QString(30, QLatin1Char(' ')) + QStringLiteral("LBCH    7"));
             l.item(1)->setText(QStringLiteral("Serum\tpotassium"));
         }, false},
        {"a proportional font", [](List& l) { l.setFont(QFont(QStringLiteral("DejaVu Sans"), 8)); }, false},
        {"a font laid out glyph by glyph", [](List& l) { l.setFont(glyphByGlyph()); }, false},
        {"a font laid out glyph by glyph, each entry its own size", [](List& l) {
             l.setFont(glyphByGlyph());
             l.setUniformItemSizes(false);
             l.setCurrentRow(4);
         }, false},
        {"a font laid out glyph by glyph, scrolled to the codes", [](List& l) {
             l.setFont(glyphByGlyph());
             l.doItemsLayout();
             l.horizontalScrollBar()->setValue(l.horizontalScrollBar()->maximum());
         }, false},
    };
    for (const Case& c : cases) {
        List list;
        list.setFont(FixedPitchListFont(7.5));
        list.resize(230, 160);
        for (int i = 0; i < 12; ++i) {
            // names running past the view's edge, padded, then the section and code
            auto* item = new QListWidgetItem(QStringLiteral("ANGIOGRAM, CORONARY, WITH LEFT HEART CATHETERIZATION %1").arg(i) +
                                                 QString(8, QLatin1Char(' ')) + QStringLiteral("LBCHEM  X%1").arg(i),
                                             &list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::CheckState(i % 3));
        }
        auto* delegate = new FixedPitchItemDelegate(&list);
        delegate->setUniformLength(list.item(11)->text().size());
        list.setItemDelegate(delegate);
        list.setUniformItemSizes(true);
        if (c.activeWindow) {
            list.show();
            list.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&list)) << c.what;
        }
        c.set(list);
        list.doItemsLayout(); // a new font's sizes
        const QImage drawn = list.grab().toImage();
        auto* style = new StyleDrawn(&list);
        style->setUniformLength(delegate->uniformLength());
        list.setItemDelegate(style);
        EXPECT_TRUE(drawn == list.grab().toImage()) << c.what;
    }
}

} // namespace
