// A tree of one-line texts drawn by the plain item delegate looks as the style's own delegate draws
// it: items chosen or not, the one holding the keys, a text too long for its column, an icon, a
// colour of its own, a disabled tree, an inactive window, right to left.
#include "platform/ui/PlainItemDelegate.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QHeaderView>
#include <utility>
#include <functional>
#include <gtest/gtest.h>

namespace {

void fill(QTreeWidget& tree)
{
    tree.setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Department")});
    tree.setRootIsDecorated(false);
    const char* rows[][2] = {{"CL", "CATH LABORATORY"}, {"LB", "LABORATORY"}, {"XR", "X-RAY"}, {"PH", "PHARMACY"},
                             {"CS", "CENTRAL SUPPLY"},  {"MD", "DOCTOR'S FEE"}, {"OR", "OPERATING ROOM AND RECOVERY ROOM SERVICES"}};
    for (const auto& r : rows) new QTreeWidgetItem(&tree, {QString::fromLatin1(r[0]), QString::fromLatin1(r[1])});
    tree.resize(260, 200);
    tree.setColumnWidth(0, 50);
}

TEST(PlainItemDelegate, DrawsAsTheStylesDelegate)
{
    const struct Case {
        const char* what;
        std::function<void(QTreeWidget&)> set;
        bool activeWindow;
    } cases[] = {
        {"items", [](QTreeWidget&) {}, false},
        {"an item chosen", [](QTreeWidget& t) { t.setCurrentItem(t.topLevelItem(2)); }, false},
        {"an item chosen in the active window", [](QTreeWidget& t) { t.setCurrentItem(t.topLevelItem(2)); }, true},
        {"the keys on an item", [](QTreeWidget& t) { t.setCurrentItem(t.topLevelItem(1)); t.setFocus(); }, true},
        {"an icon", [](QTreeWidget& t) { QPixmap p(10, 10); p.fill(Qt::red); t.topLevelItem(3)->setIcon(1, QIcon(p)); }, false},
        {"colours of its own", [](QTreeWidget& t) {
             t.topLevelItem(4)->setForeground(1, QColor(0, 128, 0));
             t.topLevelItem(5)->setBackground(0, QColor(250, 230, 200));
         }, false},
        {"a disabled tree", [](QTreeWidget& t) { t.setCurrentItem(t.topLevelItem(2)); t.setEnabled(false); }, false},
        {"alternate rows", [](QTreeWidget& t) { t.setAlternatingRowColors(true); }, false},
        {"words wrapped", [](QTreeWidget& t) { t.setWordWrap(true); }, false},
        {"right to left", [](QTreeWidget& t) { t.setLayoutDirection(Qt::RightToLeft); t.setCurrentItem(t.topLevelItem(0)); }, false},
        {"centred", [](QTreeWidget& t) { t.topLevelItem(1)->setTextAlignment(1, Qt::AlignCenter); }, false},
        {"control characters", [](QTreeWidget& t) {
             t.topLevelItem(2)->setText(1, QStringLiteral("X-RAY\rROOM"));
             t.topLevelItem(3)->setText(1, QStringLiteral("PHAR\tMACY"));
             t.topLevelItem(4)->setText(1, QStringLiteral("CENTRAL\nSUPPLY"));
         }, false},
    };
    for (const Case& c : cases) {
        QTreeWidget tree;
        fill(tree);
        tree.setItemDelegate(new PlainItemDelegate(&tree));
        if (c.activeWindow) {
            tree.show();
            tree.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&tree)) << c.what;
        }
        c.set(tree);
        QCoreApplication::processEvents();
        const QImage plain = tree.grab().toImage();
        tree.setItemDelegate(new QStyledItemDelegate(&tree));
        EXPECT_TRUE(plain == tree.grab().toImage()) << c.what;
    }
}

// A grid's cells (the entry grids): a heading row of its own colour and bold, a cell chosen, a number
// aligned right, a text too long for its column, columns of no width (with texts, between others
// and last) and one narrower than the style's margins; the words wrapped (as a table view has them)
// or not; rows of even and odd heights.
TEST(PlainItemDelegate, DrawsAGridsCellsAsTheStylesDelegate)
{
    for (const auto& [wrapped, rowHeight] : {std::pair{true, 30}, {false, 30}, {true, 23}, {true, 24}}) {
        QTableWidget grid(4, 7);
        grid.setWordWrap(wrapped);
        grid.verticalHeader()->setMinimumSectionSize(rowHeight);
        grid.verticalHeader()->setDefaultSectionSize(rowHeight);
        grid.resize(420, 140);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 7; ++c) grid.setItem(r, c, new QTableWidgetItem(QStringLiteral("R%1C%2").arg(r).arg(c)));
        QFont bold = grid.font();
        bold.setBold(true);
        for (int c = 0; c < 7; ++c) {
            grid.item(0, c)->setBackground(QColor(212, 208, 200));
            grid.item(0, c)->setFont(bold);
        }
        grid.item(0, 2)->setText(QStringLiteral("Amount "));
        grid.item(2, 3)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid.item(3, 1)->setText(QStringLiteral("ANGIOGRAM, CORONARY, WITH LEFT HEART CATHETERIZATION"));
        grid.item(1, 4)->setText(QString());
        for (int c : {4, 6}) grid.setColumnWidth(c, 0);
        grid.setColumnWidth(5, 2);
        grid.setCurrentCell(1, 2);
        grid.setItemDelegate(new PlainItemDelegate(&grid));
        const QImage plain = grid.grab().toImage();
        grid.setItemDelegate(new QStyledItemDelegate(&grid));
        EXPECT_TRUE(plain == grid.grab().toImage()) << wrapped << " " << rowHeight;
    }
}

} // namespace
