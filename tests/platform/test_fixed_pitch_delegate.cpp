// The fixed-pitch delegate keeps one size per text length: it must still give every item the
// size the style gives it, whatever texts come in whatever order, so that a list's widest entry
// stays fully reachable.
#include "platform/ui/FixedPitchItemDelegate.h"
#include "platform/ui/Fonts.h"

#include <QFontInfo>
#include <QListWidget>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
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

} // namespace
