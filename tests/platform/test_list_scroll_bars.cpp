// A list's scroll bars, their groove kept: drawn to the same pixels as the style draws them, and
// drawn again without the widgets behind them.
#include "platform/ui/ListScrollBars.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/ProgramStyle.h"
#include "support/EventCounter.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

bool fusion() { return ProgramStyle::baseName().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0; }

struct BarCase {
    Qt::Orientation orientation;
    QSize size;
    int maximum, page, value;
    bool enabled;
};

TEST(ListScrollBars, DrawTheSamePixelsAsTheStyle)
{
    if (!fusion()) GTEST_SKIP() << "the groove is kept under Fusion only";
    // short and tall handles, at the top, the middle and the end, across the bands they are drawn in
    const BarCase cases[] = {
        {Qt::Vertical, {17, 300}, 500, 12, 0, true},     {Qt::Vertical, {17, 300}, 500, 12, 250, true},
        {Qt::Vertical, {17, 300}, 500, 12, 500, true},   {Qt::Vertical, {17, 90}, 3, 10, 1, true},
        {Qt::Vertical, {17, 517}, 100, 400, 0, true},    {Qt::Vertical, {17, 517}, 100, 400, 37, true},
        {Qt::Vertical, {17, 301}, 100, 50, 100, true},   {Qt::Vertical, {17, 128}, 100, 90, 50, true},
        {Qt::Vertical, {17, 300}, 500, 12, 100, false},  {Qt::Vertical, {17, 300}, 0, 12, 0, true},
        {Qt::Horizontal, {640, 17}, 900, 600, 300, true}, {Qt::Horizontal, {640, 17}, 0, 600, 0, true},
        {Qt::Horizontal, {200, 17}, 50, 20, 50, false},  {Qt::Horizontal, {515, 14}, 100, 400, 60, true},
    };
    for (const BarCase& c : cases) {
        QScrollBar kept(c.orientation);
        KeepScrollBarGroove(&kept);
        QScrollBar plain(c.orientation); // as the style draws it
        for (QScrollBar* b : {&kept, &plain}) {
            b->resize(c.size);
            b->setRange(0, c.maximum);
            b->setPageStep(c.page);
            b->setValue(c.value);
            b->setEnabled(c.enabled);
        }
        // drawn twice: the second time from what was kept
        for (int pass = 0; pass < 2; ++pass)
            EXPECT_EQ(kept.grab().toImage(), plain.grab().toImage())
                << (c.orientation == Qt::Vertical ? "vertical " : "horizontal ") << c.size.width() << "x" << c.size.height()
                << " value " << c.value << " of " << c.maximum << (c.enabled ? "" : " disabled") << ", pass " << pass;
        // moved: its handle drawn where it now is, not as kept for the last value
        for (QScrollBar* b : {&kept, &plain}) b->setValue(c.maximum - c.value);
        EXPECT_EQ(kept.grab().toImage(), plain.grab().toImage()) << "moved to " << c.maximum - c.value << " of " << c.maximum;
        EXPECT_TRUE(kept.testAttribute(Qt::WA_OpaquePaintEvent));
    }
}

// A list's range changes on every reload: its scroll bar is drawn again, and the group box it
// sits in is not.
TEST(ListScrollBars, ARangeChangedLeavesTheWidgetsBehindAlone)
{
    if (!fusion()) GTEST_SKIP() << "the groove is kept under Fusion only";
    QWidget window;
    auto* box = new QGroupBox(QStringLiteral("List of Assessment Entered"), &window);
    auto* grid = new ListGrid(box);
    (new QVBoxLayout(box))->addWidget(grid);
    (new QVBoxLayout(&window))->addWidget(box);
    grid->setCols(3);
    grid->setRows(200);
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
    EXPECT_TRUE(grid->verticalScrollBar()->testAttribute(Qt::WA_OpaquePaintEvent));

    EventCounter boxPaints, barPaints;
    box->installEventFilter(&boxPaints);
    grid->verticalScrollBar()->installEventFilter(&barPaints);
    for (const int rows : {150, 320, 90}) {
        grid->setRows(rows);
        QApplication::processEvents();
    }
    EXPECT_GE(barPaints.count, 3);
    EXPECT_EQ(boxPaints.count, 0);
}

// A list with both scroll bars laid out again (a posted layout, columns widened within its range,
// rows of another result): a scroll bar is drawn again when its range changed, and only then.
TEST(ListScrollBars, ALayoutDrawsAgainOnlyTheScrollBarsThatChanged)
{
    ListGrid grid;
    grid.setCols(12);
    grid.setRows(200);
    grid.resize(300, 160);
    grid.show();
    QApplication::processEvents();
    QScrollBar* const bars[] = {grid.horizontalScrollBar(), grid.verticalScrollBar()};
    ASSERT_TRUE(bars[0]->isVisible() && bars[1]->isVisible());
    const struct {
        const char* what;
        std::function<void()> change;
        bool horizontalDrawn, verticalDrawn;
    } cases[] = {
        {"a posted layout", [&] { QApplication::postEvent(&grid, new QEvent(QEvent::LayoutRequest)); }, false, false},
        {"a column widened", [&] { grid.setColWidth(3, 1500); }, false, false},
        {"more rows", [&] { grid.setRows(320); }, false, true},
        {"more columns", [&] { grid.setCols(20); }, true, false},
    };
    for (const auto& c : cases) {
        EventCounter paints[2];
        for (int i = 0; i < 2; ++i) bars[i]->installEventFilter(&paints[i]);
        c.change();
        QApplication::processEvents();
        EXPECT_EQ(paints[0].count > 0, c.horizontalDrawn) << c.what;
        EXPECT_EQ(paints[1].count > 0, c.verticalDrawn) << c.what;
        for (int i = 0; i < 2; ++i) bars[i]->removeEventFilter(&paints[i]);
    }
}

TEST(ListScrollBars, ASecondCallAndAnotherStyleChangeNothing)
{
    QTableView view;
    KeepScrollBarGrooves(&view);
    QStyle* const first = view.verticalScrollBar()->style();
    KeepScrollBarGrooves(&view);
    EXPECT_EQ(view.verticalScrollBar()->style(), first);

    // a scroll bar given a style of its own keeps it
    QTableView own;
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    if (!windows) GTEST_SKIP() << "no second style";
    own.verticalScrollBar()->setStyle(windows.get());
    KeepScrollBarGrooves(&own);
    EXPECT_EQ(own.verticalScrollBar()->style(), windows.get());
    EXPECT_FALSE(own.verticalScrollBar()->testAttribute(Qt::WA_OpaquePaintEvent));
    own.verticalScrollBar()->setStyle(nullptr);
}

} // namespace
