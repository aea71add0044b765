// The list grid keeps a bound result and reads its rows from it: what it shows, and what is
// written into it afterwards, must read exactly as a grid filled cell by cell.
#include "platform/ui/ListGrid.h"
#include "platform/db/Recordset.h"
#include "platform/text/Twips.h"
#include "support/EventCounter.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QPixmap>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

Recordset threeRows()
{
    return Recordset({QStringLiteral("HospNum"), QStringLiteral("IDNum"), QStringLiteral("CashBasis"), QStringLiteral("Text")},
                     {{QStringLiteral("100001"), QStringLiteral("2026000001"), QVariant(qint64(1)), QStringLiteral("CASH BASIS: CATHLAB,")},
                      {QStringLiteral("100002"), QVariant(), QVariant(qint64(0)), QString("")},
                      {QStringLiteral("100003"), QStringLiteral("2026000003"), QVariant(2.5), QVariant()}});
}

ListGrid* boundGrid(ListGrid& g)
{
    g.setFormatString(QStringLiteral("  |<Hospital #|<ADM. Num."));
    g.bind(threeRows());
    return &g;
}

TEST(PatientGridBinding, ShowsTheResultAndWhatIsWrittenAfter)
{
    ListGrid g;
    boundGrid(g);
    ASSERT_EQ(g.Rows(), 4);
    ASSERT_EQ(g.Cols(), 5);
    struct Cell { int row, col; const char* text; };
    const Cell shown[] = {{0, 1, "Hospital #"}, {0, 2, "ADM. Num."}, {0, 3, ""}, {1, 1, "100001"}, {1, 3, "1"},
                          {1, 4, "CASH BASIS: CATHLAB,"}, {2, 2, ""}, {2, 3, "0"}, {3, 3, "2.5"}, {3, 4, ""}, {3, 0, ""}};
    for (const Cell& c : shown) EXPECT_EQ(g.TextMatrix(c.row, c.col), QString::fromUtf8(c.text)) << c.row << "," << c.col;
    EXPECT_EQ(g.TextMatrix(4, 1), QString()); // outside the grid

    g.setTextMatrix(2, 3, QStringLiteral("X"));
    g.setTextMatrix(0, 3, QStringLiteral("Cash"));
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("X"));
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("1"));
    EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral("Cash"));
    EXPECT_EQ(g.model()->data(g.model()->index(1, 3)).toString(), QStringLiteral("X")); // what the view draws

    // a new result shows its own rows: nothing written over the last one stays
    g.bind(threeRows());
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("0"));
    EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral("Cash")); // the captions stay
}

TEST(PatientGridBinding, ReshapingAndClearingKeepWhatFits)
{
    {
        ListGrid g;
        boundGrid(g);
        g.setTextMatrix(3, 2, QStringLiteral("gone"));
        g.setTextMatrix(1, 2, QStringLiteral("kept"));
        g.setRows(2);
        ASSERT_EQ(g.Rows(), 2);
        EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("100001"));
        EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("kept"));
        g.setRows(4);
        EXPECT_EQ(g.TextMatrix(3, 2), QString()); // a row given up and taken again starts empty
        EXPECT_EQ(g.TextMatrix(2, 1), QString());
    }
    {
        ListGrid g;
        boundGrid(g);
        g.setTextMatrix(1, 2, QStringLiteral("kept"));
        g.setCols(3);
        ASSERT_EQ(g.Cols(), 3);
        EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("kept"));
        EXPECT_EQ(g.TextMatrix(3, 1), QStringLiteral("100003"));
        EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("2026000003"));
        g.setCols(5);
        EXPECT_EQ(g.TextMatrix(1, 4), QString());
        g.setTextMatrix(2, 4, QStringLiteral("new"));
        EXPECT_EQ(g.TextMatrix(2, 4), QStringLiteral("new"));
    }
    {
        ListGrid g;
        boundGrid(g);
        g.setTextMatrix(2, 1, QStringLiteral("written"));
        g.Clear();
        EXPECT_EQ(g.Rows(), 4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c) EXPECT_EQ(g.TextMatrix(r, c), QString()) << r << "," << c;
    }
}

TEST(PatientGridBinding, RowColoursAndCellColours)
{
    ListGrid g;
    boundGrid(g);
    for (int r = 1; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.CellForeColor(r, c), -1);
    g.setRowColours(1, 0xFF0000, 0xFFFFFF);
    g.setCellForeColor(1, 2, 0xFF);
    g.setCellBackColor(2, 0, 0x00FF00);
    EXPECT_EQ(g.CellForeColor(1, 0), -1); // the hidden leading column keeps its own
    EXPECT_EQ(g.CellForeColor(1, 1), 0xFF0000);
    EXPECT_EQ(g.CellForeColor(1, 2), 0xFF);
    EXPECT_EQ(g.CellBackColor(1, 4), 0xFFFFFF);
    EXPECT_EQ(g.CellBackColor(2, 0), 0x00FF00);
    EXPECT_EQ(g.CellBackColor(2, 1), -1);
    EXPECT_EQ(g.model()->data(g.model()->index(0, 2), Qt::ForegroundRole).value<QColor>(), VbColor(0xFF));
    EXPECT_EQ(g.model()->data(g.model()->index(0, 3), Qt::BackgroundRole).value<QColor>(), VbColor(0xFFFFFF));

    g.setRows(3); // colours of the rows that stay, stay
    EXPECT_EQ(g.CellForeColor(1, 2), 0xFF);
    EXPECT_EQ(g.CellBackColor(2, 0), 0x00FF00);
    g.setRowColours(1, vbWindowText, 0xFEE2C5); // a whole row again: its cells' own colours go
    EXPECT_EQ(g.CellForeColor(1, 2), vbWindowText);
    g.setCols(4);
    EXPECT_EQ(g.CellBackColor(1, 3), 0xFEE2C5);
    g.Clear();
    EXPECT_EQ(g.CellForeColor(1, 1), -1);
    EXPECT_EQ(g.CellBackColor(2, 0), -1);
}

TEST(PatientGridBinding, TheGridKeepsTheResultItShows)
{
    ListGrid g;
    {
        Recordset rs = threeRows();
        g.bind(rs);
        rs.mapColumn(0, [](const QVariant&) { return QVariant(QStringLiteral("changed")); }); // the caller's copy changes later
    }
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("100001"));
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("2026000003"));
}

// What a shown grid put on the screen, as drawn on its own.
QImage onScreen(ListGrid& g)
{
    QCoreApplication::processEvents();
    return g.screen()->grabWindow(g.winId()).toImage();
}

// What a grid of the patient list's columns shows when it is given only this result (after
// `before` is done to it).
QImage shownAlone(const Recordset& rs, int height, const std::function<void(ListGrid&)>& before = {}, int width = 520)
{
    ListGrid g;
    g.resize(width, height);
    g.setFormatString(QStringLiteral("  |<Hospital #|<ADM. Num."));
    if (before) before(g);
    g.bind(rs);
    g.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&g));
    return onScreen(g);
}

// A result of the shape the grid has, bound over the one it shows, is on the screen as if the grid
// had been given it alone: its texts, its columns' widths, no colour of the rows before.
TEST(PatientGridBinding, AResultOfTheSameShapeIsShownAsIfBoundAlone)
{
    const Recordset other({QStringLiteral("HospNum"), QStringLiteral("IDNum"), QStringLiteral("CashBasis"), QStringLiteral("Text")},
                          {{QStringLiteral("200001"), QStringLiteral("2026100001"), QVariant(qint64(0)), QStringLiteral("MUCH LONGER NOTE THAN BEFORE")},
                           {QStringLiteral("200002"), QStringLiteral("2026100002"), QVariant(qint64(1)), QStringLiteral("A")},
                           {QStringLiteral("200003"), QVariant(), QVariant(), QVariant()}});
    const QImage alone = shownAlone(other, 120);
    ListGrid g;
    g.resize(520, 120);
    boundGrid(g);
    g.setRowColours(2, 0xFF0000, 0xFEE2C5);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    (void)onScreen(g);
    g.bind(other);
    const QImage rebound = onScreen(g);
    ASSERT_EQ(rebound.size(), alone.size());
    EXPECT_TRUE(rebound == alone);
}

// Columns fitted to a result wider or narrower than the one shown, bound in place or while drawing
// is off, are laid out and drawn as if the grid had been given it alone (its scroll bar too).
TEST(PatientGridBinding, ColumnsFittedToAnotherResultAreLaidOutAsIfBoundAlone)
{
    const Recordset narrow = threeRows();
    const Recordset wide({QStringLiteral("HospNum"), QStringLiteral("IDNum"), QStringLiteral("CashBasis"), QStringLiteral("Text")},
                         {{QStringLiteral("200001"), QStringLiteral("2026100001"), QVariant(qint64(0)),
                           QStringLiteral("A NOTE MUCH WIDER THAN THE GRID ITSELF, WHICH SCROLLS")},
                          {QStringLiteral("200002"), QStringLiteral("2026100002222"), QVariant(qint64(1)), QStringLiteral("A")},
                          {QStringLiteral("200003"), QVariant(), QVariant(), QVariant()}});
    const struct {
        const char* name;
        const Recordset& before;
        const Recordset& after;
        bool drawingOff;
    } cases[] = {{"wider, in place", narrow, wide, false},
                 {"narrower, in place", wide, narrow, false},
                 {"wider, drawing off", narrow, wide, true},
                 {"narrower, drawing off", wide, narrow, true}};
    for (const auto& c : cases) {
        const QImage alone = shownAlone(c.after, 120, {}, 260);
        ListGrid g;
        g.resize(260, 120);
        g.setFormatString(QStringLiteral("  |<Hospital #|<ADM. Num."));
        g.bind(c.before);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        (void)onScreen(g);
        if (c.drawingOff) g.setRedraw(false);
        g.bind(c.after);
        if (c.drawingOff) g.setRedraw(true);
        const QImage rebound = onScreen(g);
        ASSERT_EQ(rebound.size(), alone.size());
        EXPECT_TRUE(rebound == alone) << c.name;
    }
}

// Rows of a result of the grid's columns: "100001", "2026000001", a number, a note.
Recordset numberedRows(int count, int first = 0)
{
    QVector<QVector<QVariant>> rows;
    for (int r = first; r < first + count; ++r)
        rows.append({QString::number(100001 + r), QString::number(2026000001 + r), QVariant(qint64(r % 3)),
                     r % 7 ? QStringLiteral("NOTE %1").arg(r) : QVariant()});
    return Recordset({QStringLiteral("HospNum"), QStringLiteral("IDNum"), QStringLiteral("CashBasis"), QStringLiteral("Text")}, rows);
}

// The same rows with the first column's texts made wider by the words given.
Recordset widenedRows(Recordset rows, const QString& wider = QStringLiteral(" OF A HOSPITAL NUMBER FAR WIDER THAN THE REST OF THE LIST"))
{
    rows.mapColumn(0, [&wider](const QVariant& v) { return QVariant(v.toString() + wider); });
    return rows;
}

// A result of the grid's columns with more or fewer rows than it shows (another patient's list)
// is on the screen as if the grid had been given it alone.
TEST(PatientGridBinding, AResultWithMoreOrFewerRowsIsShownAsIfBoundAlone)
{
    const struct { int before, after; } cases[] = {{3, 40}, {40, 3}, {40, 25}, {25, 1}, {1, 0}, {0, 12}};
    for (const auto& c : cases) {
        const QImage alone = shownAlone(numberedRows(c.after, 500), 200);
        ListGrid g;
        g.resize(520, 200);
        g.setFormatString(QStringLiteral("  |<Hospital #|<ADM. Num."));
        g.bind(numberedRows(c.before));
        g.setRowColours(1, 0xFF0000, 0xFEE2C5);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        (void)onScreen(g);
        g.bind(numberedRows(c.after, 500));
        EXPECT_EQ(g.Rows(), c.after + 1);
        EXPECT_EQ(g.TextMatrix(1, 1), c.after ? QStringLiteral("100501") : QString());
        const QImage rebound = onScreen(g);
        ASSERT_EQ(rebound.size(), alone.size());
        EXPECT_TRUE(rebound == alone) << c.before << " rows, then " << c.after;
    }
}

// Another list of the same columns (another patient's): the list starts at its top with its first
// row current, and no move is reported to the window.
TEST(PatientGridBinding, AnotherListOfTheSameColumnsStartsAtItsTop)
{
    ListGrid g;
    g.resize(420, 200);
    g.setFormatString(QStringLiteral("  |<Hospital #|<ADM. Num."));
    g.bind(numberedRows(200));
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QCoreApplication::processEvents();
    int moves = 0;
    QObject::connect(&g, &ListGrid::RowColChange, [&moves] { ++moves; });
    for (const int rows : {120, 300, 150, 2}) {
        g.verticalScrollBar()->setValue(100);
        g.setRow(g.Rows() - 1);
        QCoreApplication::processEvents();
        g.bind(numberedRows(rows, 1000 - rows));
        QCoreApplication::processEvents();
        EXPECT_EQ(g.Row(), 1) << rows;
        EXPECT_EQ(g.currentIndex().row(), 0) << rows;
        EXPECT_EQ(g.verticalScrollBar()->value(), 0) << rows;
        EXPECT_EQ(g.TextMatrix(1, 2), QString::number(2026000001 + 1000 - rows)) << rows;
    }
    EXPECT_EQ(moves, 0);
}

// A list read again unchanged (the same values, in columns fitted to them) is not laid out or
// drawn again, and its first row is current again; a changed value, a colour given since or a
// cell written since has it shown as if bound alone.
TEST(PatientGridBinding, AListReadAgainUnchangedIsNotDrawnAgain)
{
    const struct {
        const char* what;
        std::function<void(ListGrid&)> since; // done to the shown list before it is read again
        bool valuesChanged; // the result read again has other texts in its last column
        bool drawn;
    } cases[] = {
        {"nothing", [](ListGrid&) {}, false, false},
        {"values changed", [](ListGrid&) {}, true, true},
        {"a row coloured", [](ListGrid& g) { g.setRowColours(2, 0xFF0000, 0xFEE2C5); }, false, true},
        {"a cell written", [](ListGrid& g) { g.setTextMatrix(3, 4, QStringLiteral("WRITTEN")); }, false, true},
        {"a width given", [](ListGrid& g) { g.setColWidth(2, 3000); }, false, true},
    };
    for (const auto& c : cases) {
        Recordset again = numberedRows(40);
        if (c.valuesChanged) again.mapColumn(3, [](const QVariant& v) { return v.isNull() ? v : QVariant(QStringLiteral("CHANGED")); });
        const QImage alone = shownAlone(again, 200, c.since);
        ListGrid g;
        g.resize(520, 200);
        g.setFormatString(QStringLiteral("  |<Hospital #|<ADM. Num."));
        g.bind(numberedRows(40));
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        (void)onScreen(g);
        c.since(g);
        (void)onScreen(g);
        g.setRow(5);
        (void)onScreen(g);
        g.setRow(1);
        (void)onScreen(g);
        EventCounter paints;
        g.viewport()->installEventFilter(&paints);
        g.bind(again);
        const QImage rebound = onScreen(g);
        g.viewport()->removeEventFilter(&paints);
        EXPECT_EQ(paints.count > 0, c.drawn) << c.what;
        EXPECT_EQ(g.Row(), 1) << c.what;
        EXPECT_EQ(g.TextMatrix(8, 4), again.textAt(7, QStringLiteral("Text"))) << c.what;
        ASSERT_EQ(rebound.size(), alone.size()) << c.what;
        EXPECT_TRUE(rebound == alone) << c.what;
    }
}

// The rule a list colours its rows by: a row whose column 3 reads 1 is red and its column 4 is
// written "seen"; the rest blue. Each row counts how often it was handed to the rule.
struct CountingRule {
    ListGrid* grid;
    std::map<int, int>* calls;
    void operator()(int row) const
    {
        ++(*calls)[row];
        const bool flagged = grid->TextMatrix(row, 3) == QStringLiteral("1");
        if (flagged) grid->setTextMatrix(row, 4, QStringLiteral("seen"));
        grid->setRowColours(row, flagged ? 0xFF : 0xFF0000, row % 2 ? 0xFFFFFF : 0xFEE2C5);
    }
};

TEST(ListGridRowRule, EachRowIsGivenToTheRuleOnceWhenFirstReadOrWritten)
{
    // What is done to the grid after the rule is set, and what row 1 and row 3 then read.
    enum class Step { ReadText, ReadColour, DrawnColour, WriteFlag, WholeRowColours, Clear, NewResult, FewerColumns };
    struct Case {
        const char* what;
        Step step;
        const char* row1Col4; // row 1's column 4 afterwards
        qint64 row1Fore;
        qint64 row3Back;
    };
    const Case cases[] = {
        {"read a text", Step::ReadText, "seen", 0xFF, 0xFFFFFF},
        {"read a colour", Step::ReadColour, "seen", 0xFF, 0xFFFFFF},
        {"drawn", Step::DrawnColour, "seen", 0xFF, 0xFFFFFF},
        // a write comes after the rule, as when every row was coloured at once
        {"a write over the rule's own", Step::WriteFlag, "mine", 0xFF, 0xFFFFFF},
        {"whole-row colours given after", Step::WholeRowColours, "seen", vbWindowText, 0xFFFFFF},
        {"cleared", Step::Clear, "", -1, -1},
        {"a new result", Step::NewResult, "CASH BASIS: CATHLAB,", -1, -1},
        {"a column given up (the rule ran before it went)", Step::FewerColumns, "", 0xFF, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        ListGrid g;
        boundGrid(g);
        std::map<int, int> calls;
        g.setRowRule(CountingRule{&g, &calls});
        EXPECT_TRUE(calls.empty()) << c.what << ": no row is walked when the rule is set";
        switch (c.step) {
        case Step::ReadText: (void)g.TextMatrix(1, 1); break;
        case Step::ReadColour: (void)g.CellBackColor(1, 2); break;
        case Step::DrawnColour: (void)g.model()->data(g.model()->index(0, 2), Qt::ForegroundRole); break;
        case Step::WriteFlag: g.setTextMatrix(1, 4, QStringLiteral("mine")); break;
        case Step::WholeRowColours: g.setRowColours(1, vbWindowText, 0xFFFFFF); break;
        case Step::Clear: g.Clear(); break;
        case Step::NewResult: g.bind(threeRows()); break;
        case Step::FewerColumns: g.setCols(5); g.setCols(4); break;
        }
        EXPECT_EQ(g.TextMatrix(1, 4), QString::fromUtf8(c.row1Col4)) << c.what;
        EXPECT_EQ(g.CellForeColor(1, 1), c.row1Fore) << c.what;
        EXPECT_EQ(g.CellBackColor(3, 2), c.row3Back) << c.what;
        EXPECT_EQ(g.TextMatrix(2, 4), QString()) << c.what; // row 2 is not flagged
        for (const auto& [row, n] : calls) EXPECT_EQ(n, 1) << c.what << ": row " << row;
        EXPECT_EQ(calls.count(0), 0u) << c.what << ": the header row is no data row";
    }
}

TEST(ListGridRowRule, RowsAddedAfterTheRuleAreNotGivenToIt)
{
    ListGrid g;
    boundGrid(g);
    std::map<int, int> calls;
    g.setRowRule(CountingRule{&g, &calls});
    g.setRows(6);
    EXPECT_EQ(g.CellForeColor(5, 1), -1);
    EXPECT_EQ(calls.count(5), 0u);
    EXPECT_EQ(g.CellForeColor(3, 1), 0xFF0000);
}

// Rows as a list reads them a page at a time: a hospital number, an admission (none in every third
// row), a cash-basis flag and a name, the widest of the first thousand beyond Latin-1.
Recordset casePage(int from, int count)
{
    QVector<QVector<QVariant>> rows;
    for (int r = from; r < from + count; ++r)
        rows.push_back({QString::number(100000 + r), r % 3 ? QVariant(QStringLiteral("2026%1").arg(r, 6, 10, QLatin1Char('0'))) : QVariant(),
                        QVariant(qint64(r % 2)),
                        r == 500    ? QStringLiteral("ŽOFIA DELA CRUZ-SANTISTEBAN Y MONTEMAYOR, MARIA")
                        : r == 2700 ? QStringLiteral("DELA CRUZ-SANTISTEBAN Y MONTEMAYOR, MARIA CONCEPCION")
                                    : QStringLiteral("CASE %1").arg(r)});
    return Recordset({QStringLiteral("HospNum"), QStringLiteral("IDNum"), QStringLiteral("CashBasis"), QStringLiteral("Text")}, rows);
}

// A list read a page at a time shows, colours and measures its rows as the same rows bound at once;
// rows given up and added again are rows of their own; rows put before them come first.
TEST(ListGridPages, PagesAddedAfterTheBoundRowsReadAsOneResult)
{
    const int pages[] = {3, 100, 1, 2900, 40}; // a short first page, then pages of every size
    int all = 0;
    for (const int n : pages) all += n;
    ListGrid whole, paged;
    for (ListGrid* g : {&whole, &paged}) {
        g->resize(520, 200);
        g->setFormatString(QStringLiteral("  |<Hospital #|<ADM. Num."));
    }
    // filled with drawing off, as the case list fills its first rows: measured when drawing is on
    std::map<int, int> calls, callsWhole;
    whole.setRedraw(false);
    whole.bind(casePage(0, all));
    whole.setRowRule(CountingRule{&whole, &callsWhole});
    whole.setRedraw(true);
    paged.setRedraw(false);
    paged.bind(casePage(0, pages[0]));
    paged.setRowRule(CountingRule{&paged, &calls});
    int shown = pages[0];
    for (size_t p = 1; p < std::size(pages); ++p) {
        paged.appendBound(casePage(shown, pages[p]));
        shown += pages[p];
    }
    paged.setRedraw(true);
    ASSERT_EQ(paged.Rows(), all + 1);
    for (const int r : {1, 3, 4, 103, 104, 105, 501, 2000, 2701, all})
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(paged.TextMatrix(r, c), whole.TextMatrix(r, c)) << r << "," << c;
            EXPECT_EQ(paged.CellForeColor(r, c), whole.CellForeColor(r, c)) << r << "," << c;
            EXPECT_EQ(paged.CellBackColor(r, c), whole.CellBackColor(r, c)) << r << "," << c;
        }
    EXPECT_EQ(calls, callsWhole); // each row read given to the rule once, no row before it is read
    EXPECT_EQ(calls.count(2000), 1u);
    EXPECT_EQ(calls.count(2001), 0u);
    // measured over the pages (the grid measures its first thousand rows): the name beyond Latin-1
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(paged.columnWidth(c), whole.columnWidth(c)) << c;
    paged.setRowColours(2990, 0xFF, 0xFFFFFF);
    EXPECT_EQ(paged.CellForeColor(2990, 2), 0xFF);

    // rows given up, then added again from the list: their own texts, no colour of the rows before,
    // given to the rule anew
    paged.setRows(2901);
    paged.appendBound(casePage(2900, 144));
    ASSERT_EQ(paged.Rows(), all + 1);
    EXPECT_EQ(calls[2990], 1);
    EXPECT_EQ(paged.CellForeColor(2990, 2), whole.CellForeColor(2990, 2));
    EXPECT_EQ(calls[2990], 2);
    EXPECT_EQ(paged.TextMatrix(2990, 1), QStringLiteral("102989"));
    ListGrid plain; // no rule to colour it again
    plain.bind(casePage(0, 10));
    plain.appendBound(casePage(10, 10));
    plain.setRowColours(15, 0xFF, 0xFFFFFF);
    plain.setRows(11);
    plain.appendBound(casePage(10, 10));
    EXPECT_EQ(plain.CellForeColor(15, 1), -1);
    EXPECT_EQ(plain.CellBackColor(15, 1), -1);
    EXPECT_EQ(plain.TextMatrix(15, 1), QStringLiteral("100014"));

    // rows that lead the list, put before it; rows given up before that do not come back
    paged.setRows(all);
    paged.prependBound(casePage(-2, 2));
    ASSERT_EQ(paged.Rows(), all + 2);
    EXPECT_EQ(paged.TextMatrix(all + 1, 1), whole.TextMatrix(all - 1, 1)); // the last row kept
    paged.bind(casePage(0, 0));
    paged.bind(casePage(0, pages[0]));
    shown = pages[0];
    for (size_t p = 1; p < std::size(pages); ++p) {
        paged.appendBound(casePage(shown, pages[p]));
        shown += pages[p];
    }
    paged.prependBound(casePage(-2, 2));
    ASSERT_EQ(paged.Rows(), all + 3);
    EXPECT_EQ(paged.TextMatrix(1, 1), QStringLiteral("99998"));
    EXPECT_EQ(paged.TextMatrix(3, 1), QStringLiteral("100000"));
    EXPECT_EQ(paged.TextMatrix(all + 2, 1), whole.TextMatrix(all, 1));

    // a new result in place of a list of many pages: only its own rows
    paged.appendBound(casePage(all - 2, 20));
    for (int p = 0; p < 40; ++p) paged.appendBound(casePage(all + 18 + p, 1));
    paged.bind(threeRows());
    ASSERT_EQ(paged.Rows(), 4);
    EXPECT_EQ(paged.TextMatrix(3, 2), QStringLiteral("2026000003"));
    QThreadPool::globalInstance()->waitForDone(); // the rows let go of, freed
}

// Rows added below those in view draw nothing in view (a long list reads a page a turn while it is
// shown), yet the grid then shows and scrolls as one given them at once; rows added where the list
// ends in view are drawn.
TEST(ListGridPages, RowsAddedBelowTheViewDrawNothingButTheScrollBar)
{
    const struct {
        int first, added;
        bool drawn;
    } cases[] = {{30, 30, false}, {3, 3, true}, {9, 40, true}};
    const auto shownGrid = [](ListGrid& g, int rows) {
        g.resize(520, 200); // some ten rows in view
        g.setFocusPolicy(Qt::NoFocus); // the two grids drawn alike, whichever window is active
        g.setFormatString(QStringLiteral("  |<Hospital #|<ADM. Num."));
        g.bind(casePage(0, rows));
        g.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&g));
        return onScreen(g);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const int all = c.first + c.added;
        ListGrid whole, paged;
        const QImage wholeTop = shownGrid(whole, all);
        (void)shownGrid(paged, c.first);
        EventCounter paints;
        paged.viewport()->installEventFilter(&paints);
        paged.appendBound(casePage(c.first, c.added));
        for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents(); // the view's own layout is on a timer
        EXPECT_TRUE(onScreen(paged) == wholeTop);
        EXPECT_EQ(paints.count > 0, c.drawn);
        EXPECT_EQ(paged.verticalScrollBar()->maximum(), whole.verticalScrollBar()->maximum());
        // the rows added are reached as in the grid given them at once
        for (ListGrid* g : {&whole, &paged}) g->setTopRow(all);
        EXPECT_TRUE(onScreen(paged) == onScreen(whole));
        EXPECT_EQ(paged.TopRow(), whole.TopRow());
    }
}

// What the style itself draws for the grid's cells: the grid's own options, drawn by the style.
class StyleDrawnCells : public QStyledItemDelegate {
public:
    explicit StyleDrawnCells(ListGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
        if ((option->state & QStyle::State_Selected) && m_grid->ForeColorSel() >= 0)
            option->palette.setColor(QPalette::HighlightedText, VbColor(m_grid->ForeColorSel()));
    }

private:
    ListGrid* m_grid;
};

TEST(ListGridPainting, CellsLookAsTheStyleDrawsThem)
{
    struct Case {
        const char* what;
        bool enabled;
        bool activeWindow;
        int currentRow;
        qint64 foreColorSel;
        int narrowColumnPixels; // column 4 drawn this narrow (0: as measured), so that its text is cut
    };
    const Case cases[] = {{"coloured rows, the second current in its own colour", true, false, 2, 0xFF, 0},
                          {"the highlight's default text colour", true, false, 1, -1, 0},
                          {"a disabled grid", false, false, 3, -1, 0},
                          {"an active window", true, true, 3, -1, 0},
                          {"a text too long for its column", true, false, 1, 0xFF0000, 40}};
    for (const Case& c : cases) {
        ListGrid g;
        g.resize(520, 120);
        if (c.activeWindow) {
            g.show();
            g.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&g)) << c.what;
        }
        boundGrid(g);
        g.setRowColours(1, 0xFF0000, 0xFFFFFF);
        g.setRowColours(2, 0xEE, 0xFEE2C5);
        g.setCellForeColor(3, 2, 0x00AA00);
        g.setCellBackColor(3, 1, 0xEEDCBF);
        // a tab, letters beyond ASCII and pairs a font may kern
        g.setTextMatrix(2, 4, QString::fromUtf8("MUÑOZ\tAV"));
        g.setTextMatrix(3, 4, QString::fromUtf8("ŁUKASZ, Wa To"));
        g.setRow(c.currentRow);
        g.setForeColorSel(c.foreColorSel);
        g.setEnabled(c.enabled);
        if (c.narrowColumnPixels > 0) g.setColumnWidth(4, c.narrowColumnPixels);
        const QImage drawn = g.grab().toImage();
        g.setItemDelegate(new StyleDrawnCells(&g));
        const QImage byStyle = g.grab().toImage();
        ASSERT_EQ(drawn.size(), byStyle.size()) << c.what;
        EXPECT_TRUE(drawn == byStyle) << c.what;
    }
}

// The grid's lines are drawn where the view draws them (the list fills them as rectangles): rows
// scrolled, a column hidden, right to left, the last column short of the list's right side, and a
// part of the list drawn again.
TEST(ListGridLines, AreWhereTheViewDrawsThem)
{
    struct Case {
        const char* what;
        std::function<void(ListGrid&)> set;
        QRect part; // drawn again; the whole list when empty
    } cases[] = {
        {"the top", [](ListGrid&) {}, {}},
        {"scrolled to the middle", [](ListGrid& g) { g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum() / 2); }, {}},
        {"scrolled to the right", [](ListGrid& g) { g.horizontalScrollBar()->setValue(60); }, {}},
        {"a column hidden", [](ListGrid& g) { g.setColWidth(2, 0); }, {}},
        {"right to left", [](ListGrid& g) { g.setLayoutDirection(Qt::RightToLeft); }, {}},
        {"a part drawn again", [](ListGrid&) {}, QRect(37, 21, 90, 50)},
        {"a part beyond the last column", [](ListGrid& g) { g.setColumnWidth(3, 40); }, QRect(100, 0, 400, 30)},
    };
    for (const Case& c : cases) {
        ListGrid g;
        g.resize(520, 220);
        g.setFormatString(QStringLiteral("  |<Hospital #|<ADM. Num.|<Text"));
        for (int i = 0; i < 6; ++i) g.bind(threeRows()); // fitted once bound
        g.setRows(40);
        for (int r = 1; r < 40; ++r) g.setTextMatrix(r, 1, QString::number(100000 + r));
        c.set(g);
        QCoreApplication::processEvents();
        const auto drawn = [&] {
            QImage image(g.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            g.viewport()->render(&image, QPoint(), c.part.isEmpty() ? QRegion() : QRegion(c.part), QWidget::RenderFlags());
            return image;
        };
        const QImage ours = drawn();
        g.setGridStyle(Qt::SolidLine); // the view's own lines
        EXPECT_TRUE(ours == drawn()) << c.what;
    }
}

// A width of 0 hides a column for good; a column given no width is shown at the default, whether
// it comes with a wider shape or with a result of more fields.
TEST(ListGridWidths, AZeroWidthStaysHiddenAndAColumnGivenNoneIsShown)
{
    struct Case {
        const char* name;
        std::function<void(ListGrid&)> widen;
    } cases[] = {
        {"more columns", [](ListGrid& g) { g.setCols(5); }},
        {"a result of more fields", [](ListGrid& g) { g.bind(threeRows()); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ListGrid g;
        g.setCols(3);
        g.setColWidth(1, 0);
        g.setColWidth(2, 1500);
        k.widen(g);
        ASSERT_EQ(g.Cols(), 5);
        EXPECT_EQ(g.ColWidth(1), 0);
        EXPECT_TRUE(g.isColumnHidden(1));
        EXPECT_EQ(g.ColWidth(2), 1500);
        EXPECT_FALSE(g.isColumnHidden(2));
        for (int c : {3, 4}) {
            EXPECT_GT(g.ColWidth(c), 0) << c;
            EXPECT_FALSE(g.isColumnHidden(c)) << c;
        }
    }
}

// Draws as the default delegate does, counting the cells it is asked to measure.
class CountingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    mutable int measured = 0;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++measured;
        return QStyledItemDelegate::sizeHint(option, index);
    }
};

// A column given its width again and again (a window stretching one at every resize or show) is
// measured once, and again only when its texts, the rows or the font change; then it still holds
// its widest text.
TEST(ListGridWidths, AColumnIsMeasuredAgainOnlyWhenItsTextsRowsOrFontChange)
{
    ListGrid g;
    auto* counting = new CountingDelegate(&g);
    g.setItemDelegate(counting);
    g.setFormatString(QStringLiteral("  |<Name|<ADM. Num."));
    g.setRows(301);
    for (int r = 1; r < g.Rows(); ++r) g.setTextMatrix(r, 1, QStringLiteral("SANTOS, ANA %1").arg(r));
    counting->measured = 0;
    g.setColWidth(1, 100);
    ASSERT_GE(counting->measured, 300);
    const QString longest = QStringLiteral("DELA CRUZ-MANALASTAS, MARIA TERESA");
    const struct {
        const char* change;
        std::function<void()> make;
        bool measuredAgain;
    } cases[] = {
        {"nothing", [] {}, false},
        {"shown and resized", [&] { g.show(); g.resize(640, 300); QCoreApplication::processEvents(); }, false},
        {"a cell of another column written", [&] { g.setTextMatrix(5, 2, QStringLiteral("2026000005")); }, false},
        {"a longer text written into the column", [&] { g.setTextMatrix(7, 1, longest); }, true},
        {"a row added", [&] { g.setRows(g.Rows() + 1); }, true},
        {"another font", [&] { QFont f = g.font(); f.setPointSizeF(f.pointSizeF() + 4); g.setFont(f); }, true},
        {"rows taken away", [&] { g.setRows(50); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        counting->measured = 0;
        g.setColWidth(1, 100);
        EXPECT_EQ(counting->measured > 0, c.measuredAgain) << counting->measured << " cells measured";
        counting->measured = 0;
        g.setColWidth(1, 100);
        EXPECT_EQ(counting->measured, 0) << "measured again with nothing changed";
        if (g.TextMatrix(7, 1) == longest) EXPECT_GE(g.columnWidth(1), QFontMetrics(g.font()).horizontalAdvance(longest));
    }
}

} // namespace

// A bound column is drawn wide enough for its widest text among the rows measured (also one of as
// many characters as the others, only wider), whether the result keeps it as Latin-1 or as wider
// characters, in a short result or a long one, and a text written over a bound cell counts too;
// also when the list is set up and bound while drawing is off and fitted when it is on again.
// A column of whole numbers (ints, long longs, negative ones, nulls among them) is as wide as the
// same column given their texts, in a short result and a long one.
TEST(ListGridWidths, ANumberColumnIsAsWideAsItsTexts)
{
    const QList<QVariantList> columns = {
        {QVariant(1), QVariant(171), QVariant(0), QVariant(QMetaType(QMetaType::Int)), QVariant(45)},
        {QVariant(qint64(2026000001)), QVariant(qint64(-9000000000)), QVariant(qint64(7))},
        {QVariant(-3), QVariant(88888), QVariant(qint64(-1))},
    };
    for (const QVariantList& values : columns)
        for (const int rows : {3, 150}) {
            QVector<QVector<QVariant>> numbers, texts;
            for (int r = 0; r < rows; ++r) {
                const QVariant& v = values[r % values.size()];
                numbers.push_back({QStringLiteral("A"), v});
                texts.push_back({QStringLiteral("A"), v.isNull() ? QVariant() : QVariant(v.toString())});
            }
            int widths[2];
            for (int i = 0; i < 2; ++i) {
                ListGrid g;
                g.setFormatString(QStringLiteral("  |<Name|<N"));
                g.setColWidth(2, 15);
                g.bind(Recordset({QStringLiteral("Name"), QStringLiteral("N")}, i == 0 ? numbers : texts));
                widths[i] = g.columnWidth(2);
            }
            EXPECT_EQ(widths[0], widths[1]) << values.first().toString().toStdString() << ", " << rows << " rows";
        }
}

namespace {
// A list of items (2000 twips given) and numbers (the width given), bound to the rows.
void bindItemsAndNumbers(ListGrid& g, const QVector<QVector<QVariant>>& rows, int numberTwips, int itemTwips = 2000)
{
    g.setFormatString(QStringLiteral("  |<Item|<N"));
    g.setColWidth(0, 1);
    g.setColWidth(1, itemTwips);
    g.setColWidth(2, numberTwips);
    g.bind(Recordset({QStringLiteral("Item"), QStringLiteral("N")}, rows));
}
} // namespace

// A column given a width wide enough for most of its texts still widens for the one that is not,
// whatever its letters, wherever it stands; and stays as given when every text fits it.
TEST(ListGridWidths, AColumnGivenAWideWidthWidensOnlyForATextWiderThanIt)
{
    struct Case {
        const char* wider; // none: every text fits
        int at;
    };
    const Case cases[] = {{nullptr, 0},
                          {"CORONARY ANGIOGRAPHY WITH LEFT VENTRICULOGRAPHY", 0},
                          {"CORONARY ANGIOGRAPHY WITH LEFT VENTRICULOGRAPHY", 999},
                          {"ŁUKASZEWICZ-ŻÓŁTOWSKA ÉMILIE OF THE LONG NAMES", 500},
                          {"2026000001202600000120260000012026000001", 37}};
    for (const Case& c : cases) {
        QVector<QVector<QVariant>> rows;
        for (int r = 0; r < 1000; ++r) rows.push_back({QStringLiteral("CL%1").arg(r % 50, 3, 10, QLatin1Char('0')), QVariant(qint64(r))});
        if (c.wider) rows[c.at][0] = QString::fromUtf8(c.wider);
        ListGrid g;
        bindItemsAndNumbers(g, rows, 2000);
        const QFontMetrics fm(g.font());
        if (c.wider) {
            EXPECT_GE(g.columnWidth(1), fm.horizontalAdvance(QString::fromUtf8(c.wider))) << c.wider;
            EXPECT_GT(g.columnWidth(1), TwipsToPixels(2000)) << c.wider;
        } else {
            EXPECT_EQ(g.columnWidth(1), TwipsToPixels(2000));
        }
        EXPECT_EQ(g.columnWidth(2), TwipsToPixels(2000)) << (c.wider ? c.wider : "every text fits");
    }
}

// A column given room to spare is left as given without its texts measured one by one, and still
// holds each of them whole as the grid's delegate sizes the cell (its margins and focus frame
// included): texts of the font's widest letters of every length up to past the room, accented
// capitals, digits, a tab the style lays out, and wider characters, in columns from narrow, where
// the margins are most of the room, to wide.
TEST(ListGridWidths, AColumnGivenRoomToSpareStillHoldsEachText)
{
    QStringList texts;
    for (int n = 1; n <= 24; ++n) texts << QString(n, QLatin1Char('W')) << QString(n, QChar(0x00C6)) << QString(n, QLatin1Char('M'));
    texts << QStringLiteral("2026000001") << QStringLiteral("A\tB\tC") << QStringLiteral("\u0141\u00D3D\u0179") << QString(12, QChar(0x0428));
    for (const int given : {2000, 300, 400, 500, 600, 700, 900})
    for (const QString& text : texts) {
        QVector<QVector<QVariant>> rows;
        for (int r = 0; r < 300; ++r) rows.push_back({r == 150 ? QVariant(text) : QVariant(QStringLiteral("CL")), QVariant(qint64(r))});
        ListGrid g;
        bindItemsAndNumbers(g, rows, 500, given);
        const QFontMetrics fm(g.font());
        EXPECT_GE(g.columnWidth(1), TwipsToPixels(given)) << text.toStdString() << " in " << given;
        EXPECT_GT(g.columnWidth(1), fm.horizontalAdvance(text) + 2) << text.toStdString() << " in " << given;
        EXPECT_GE(g.columnWidth(1), g.sizeHintForIndex(g.model()->index(150, 1)).width()) << text.toStdString() << " in " << given;
        EXPECT_GE(g.columnWidth(2), g.sizeHintForIndex(g.model()->index(299, 2)).width());
    }
}

// A caption written over a column of a given width, or a list whose captions changed bound again,
// is shown whole: the column widens for it as for a value, and a caption that fits leaves it as given.
TEST(ListGridWidths, ACaptionChangedOverAColumnOfAGivenWidthIsShownWhole)
{
    const QString longCaption = QStringLiteral("QUANTITY ISSUED TO THE PATIENT TODAY");
    QVector<QVector<QVariant>> rows;
    for (int r = 0; r < 40; ++r) rows.push_back({QStringLiteral("CL%1").arg(r), QVariant(qint64(r))});
    for (const bool boundAgain : {false, true}) {
        SCOPED_TRACE(boundAgain ? "bound again" : "written over the bound list");
        ListGrid g;
        bindItemsAndNumbers(g, rows, 500);
        const int given = g.columnWidth(2);
        ASSERT_EQ(given, TwipsToPixels(500));
        g.setTextMatrix(0, 2, QStringLiteral("Q")); // fits: the width stays as given
        EXPECT_EQ(g.columnWidth(2), given);
        g.setTextMatrix(0, 2, longCaption);
        if (boundAgain) {
            g.setColWidth(2, 500);
            g.bind(Recordset({QStringLiteral("Item"), QStringLiteral("N")}, rows));
        }
        EXPECT_EQ(g.TextMatrix(0, 2), longCaption);
        EXPECT_GE(g.columnWidth(2), g.horizontalHeader()->sectionSizeHint(2));
        EXPECT_GT(g.columnWidth(2), QFontMetrics(g.horizontalHeader()->font()).horizontalAdvance(longCaption));
        EXPECT_EQ(g.ColWidth(2), 500); // the width given is still answered
    }
}

TEST(ListGridWidths, ABoundColumnHoldsItsWidestText)
{
    struct Case {
        int rows;
        const char* widest;
        int at;
        bool written;
    };
    const Case cases[] = {{10, "DELA CRUZ-MANALASTAS, MARIA", 9, false},   {200, "DELA CRUZ-MANALASTAS, MARIA", 150, false},
                          {10, "ŁUKASZEWICZ-ŻÓŁTOWSKA, ÉMILIE", 3, false}, {200, "ŁUKASZEWICZ-ŻÓŁTOWSKA, ÉMILIE", 199, false},
                          {200, "MUÑOZ-VILLAREAL, JOSÉ MARÍA", 0, false},
                          {200, "MWAMBA, MAWWM", 120, false},    {200, "SANTOS, WRITTEN OVER A BOUND CELL", 40, true}};
    for (const bool drawingOff : {false, true})
    for (const Case& c : cases) {
        const QString widest = QString::fromUtf8(c.widest);
        QVector<QVector<QVariant>> rows;
        for (int r = 0; r < c.rows; ++r)
            rows.push_back({QStringLiteral("SANTOS, ANA %1").arg(r % 7), QString::number(2026000000 + r)});
        if (!c.written) rows[c.at][0] = widest;
        ListGrid g;
        if (drawingOff) {
            g.setRows(40); // an earlier, longer list the view still counts
            g.setRedraw(false);
        }
        g.setFormatString(QStringLiteral("  |<Name|<ADM. Num."));
        g.setColWidth(0, 1);
        g.setColWidth(1, 100);
        g.bind(Recordset({QStringLiteral("Name"), QStringLiteral("IDNum")}, rows));
        if (drawingOff) {
            g.setRedraw(true);
            EXPECT_TRUE(g.isColumnHidden(0));
            EXPECT_EQ(g.model()->rowCount(), c.rows);
        }
        if (c.written) {
            g.setTextMatrix(c.at + 1, 1, widest);
            g.setColWidth(1, 100);
        }
        const QFontMetrics fm(g.font());
        EXPECT_GE(g.columnWidth(1), fm.horizontalAdvance(widest)) << c.widest << " in " << c.rows << (drawingOff ? ", drawing off" : "");
        EXPECT_GE(g.columnWidth(2), fm.horizontalAdvance(QStringLiteral("2026000000"))) << c.rows;
        EXPECT_LT(g.columnWidth(2), g.columnWidth(1)) << c.rows;
    }
}

// Another result bound starts from its first column as from its first row, whatever sideways scroll
// the list before was left at; the same values bound again (a list read again unchanged) stay where
// they are.
TEST(ListGridPages, AnotherResultBoundStartsFromItsFirstColumn)
{
    const auto result = [](const QString& name) {
        QVector<QVector<QVariant>> rows;
        for (int r = 0; r < 5; ++r) rows.push_back({name, QString::number(2026000000 + r), QStringLiteral("A LONG REMARK ABOUT THE STAY")});
        return Recordset({QStringLiteral("Name"), QStringLiteral("IDNum"), QStringLiteral("Remarks")}, rows);
    };
    ListGrid g;
    g.setFormatString(QStringLiteral("  |<Name|<ADM. Num.|<Remarks"));
    g.resize(160, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    g.bind(result(QStringLiteral("SANTOS, ANA")));
    QCoreApplication::processEvents();
    QScrollBar* sideways = g.horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0);
    sideways->setValue(sideways->maximum());
    g.bind(result(QStringLiteral("SANTOS, ANA")));
    EXPECT_EQ(sideways->value(), sideways->maximum());
    g.bind(result(QStringLiteral("DELA CRUZ, JUAN")));
    EXPECT_EQ(sideways->value(), 0);
}

// A column of many shapes of text, each met again and again in turn through a long list, is as
// wide as the same texts bound once each: its widest text found whether it is among the first shapes
// met or after many others, in the middle or last, beside narrower texts of as many letters.
TEST(ListGridWidths, AColumnOfManyShapesHoldsItsWidestWhereverItComes)
{
    QStringList shapes;
    for (const char letter : {'i', 'l', 'j', 'f', 't', 'r', 's', 'c', 'e', 'a', 'o', 'n'}) shapes << QString(8, QLatin1Char(letter));
    const QString widest = QStringLiteral("WWWWWWWW");
    for (const int at : {0, 3, 8, 9, 12}) {
        QStringList texts = shapes;
        texts.insert(at, widest);
        QVector<QVector<QVariant>> once, cycled;
        for (const QString& t : texts) once.push_back({t});
        for (int r = 0; r < 600; ++r) cycled.push_back({texts[(r * 5) % texts.size()]}); // every shape, out of order
        int widths[2], advance = 0;
        for (int i = 0; i < 2; ++i) {
            ListGrid g;
            g.setFormatString(QStringLiteral("  |<Name"));
            g.setColWidth(1, 100);
            g.bind(Recordset({QStringLiteral("Name")}, i == 0 ? once : cycled));
            widths[i] = g.columnWidth(1);
            advance = QFontMetrics(g.font()).horizontalAdvance(widest);
        }
        EXPECT_GE(widths[1], advance) << "the widest met " << at << " shapes in";
        EXPECT_EQ(widths[1], widths[0]) << "the widest met " << at << " shapes in";
    }
}

// A list filled again with drawing off, in a group box as the charging window holds its list, is on
// the screen as the same box given that list alone: the grid, its frame, its scroll bars and the
// box behind them, whatever changed while drawing was off.
TEST(ListGridPainting, AListFilledWithDrawingOffIsOnTheScreenAsIfFilledAlone)
{
    struct InBox {
        QGroupBox box{QStringLiteral("Charges")};
        ListGrid* grid = new ListGrid(&box);
        InBox(int height)
        {
            (new QVBoxLayout(&box))->addWidget(grid);
            box.resize(520, height);
            grid->setFormatString(QStringLiteral("  |<Hospital #|<ADM. Num."));
        }
    };
    const QString captions = QStringLiteral("  |<Hospital #|<ADM. Num.");
    const struct {
        const char* what;
        int before, after, height; // rows shown, then filled; the box's height when filled
        bool enabled;              // the grid's state when filled
        QString format = QStringLiteral("  |<Hospital #|<ADM. Num."); // the captions filled
        bool wider = false;        // texts that widen the first column past the box
        bool changedJustBefore = false; // the captions and the rows changed to those filled just before drawing was turned off
        bool scrolledAcross = false; // the list shown scrolled to its right end (its texts as wide as those filled)
    } cases[] = {{"as many rows", 40, 40, 240, true},
                 {"rows bringing the scroll bar", 3, 40, 240, true},
                 {"rows taking it away", 40, 3, 240, true},
                 {"the grid disabled meanwhile", 40, 25, 240, false},
                 {"the box made taller meanwhile", 40, 40, 320, true},
                 {"other captions", 40, 40, 240, true, QStringLiteral("  |<Hospital Number|<Admission")},
                 {"wider texts bringing the scroll bar across", 40, 40, 240, true, captions, true},
                 {"captions and rows changed just before", 40, 60, 240, true, QStringLiteral("  |<Hospital Number|<Admission"), false, true},
                 {"the list shown scrolled across", 40, 40, 240, true, captions, true, false, true},
                 {"the list shown scrolled across, fewer rows", 40, 3, 240, true, captions, true, false, true}};
    for (const auto& c : cases) {
        const auto filledRows = [&c] { return c.wider ? widenedRows(numberedRows(c.after, 500)) : numberedRows(c.after, 500); };
        InBox alone(c.height);
        alone.grid->setFormatString(c.format);
        alone.grid->bind(filledRows());
        alone.grid->setEnabled(c.enabled);
        alone.box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&alone.box));
        QCoreApplication::processEvents();
        const QImage expected = alone.box.screen()->grabWindow(alone.box.winId()).toImage();

        InBox shown(240);
        shown.grid->bind(c.scrolledAcross ? widenedRows(numberedRows(c.before)) : numberedRows(c.before));
        shown.box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.box));
        QCoreApplication::processEvents();
        if (c.scrolledAcross) {
            shown.grid->horizontalScrollBar()->setValue(shown.grid->horizontalScrollBar()->maximum());
            QCoreApplication::processEvents();
            ASSERT_GT(shown.grid->horizontalScrollBar()->value(), 0);
        }
        if (c.changedJustBefore) {
            shown.grid->setFormatString(c.format);
            shown.grid->bind(filledRows());
        }
        shown.grid->setRedraw(false);
        shown.grid->setRows(2);
        shown.grid->Clear();
        shown.grid->setFormatString(c.format);
        shown.grid->bind(filledRows());
        shown.grid->setEnabled(c.enabled);
        shown.box.resize(520, c.height);
        shown.grid->setRedraw(true);
        QCoreApplication::processEvents();
        const QImage filled = shown.box.screen()->grabWindow(shown.box.winId()).toImage();
        ASSERT_EQ(filled.size(), expected.size()) << c.what;
        EXPECT_TRUE(filled == expected) << c.what;
    }
}

// A list filled again with drawing off draws again its cells, and its header and scroll bars only
// where they changed: another list of the same columns and rows leaves them as they are.
TEST(ListGridPainting, AListFilledWithDrawingOffDrawsItsHeaderAndScrollBarsOnlyWhenTheyChanged)
{
    const QString format = QStringLiteral("  |<Hospital #|<ADM. Num.");
    const struct {
        const char* what;
        QString format;
        Recordset rows;
        bool headerDrawn, barDrawn; // the header; the scroll bar down
    } cases[] = {
        {"another list of the same columns and rows", format, numberedRows(40, 600), false, false},
        {"more rows", format, numberedRows(60, 600), false, true},
        {"other captions", QStringLiteral("  |<Hospital Number|<Admission"), numberedRows(40, 600), true, false},
        {"wider texts", format, widenedRows(numberedRows(40, 600), QStringLiteral(" (WIDER)")), true, false},
    };
    for (const auto& c : cases) {
        ListGrid g;
        g.resize(520, 240);
        g.setFormatString(format);
        g.bind(numberedRows(40, 500)); // texts as wide as those filled after
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        QCoreApplication::processEvents();
        EventCounter cells, header, bar;
        g.viewport()->installEventFilter(&cells);
        g.horizontalHeader()->viewport()->installEventFilter(&header);
        g.verticalScrollBar()->installEventFilter(&bar);
        g.setRedraw(false);
        g.setRows(2);
        g.Clear();
        g.setFormatString(c.format);
        g.bind(c.rows);
        g.setRedraw(true);
        QCoreApplication::processEvents();
        EXPECT_GT(cells.count, 0) << c.what;
        EXPECT_EQ(header.count > 0, c.headerDrawn) << c.what;
        EXPECT_EQ(bar.count > 0, c.barDrawn) << c.what;
        g.viewport()->removeEventFilter(&cells);
        g.horizontalHeader()->viewport()->removeEventFilter(&header);
        g.verticalScrollBar()->removeEventFilter(&bar);
    }
}
