// The arrow, Home and End keys of each entry grid, typed into the box of the window as the program
// opens it: which cell each key reaches, and whether the box then holds the cell's text again or
// what was typed, with its caret where the key put it.
#include "EntryWindowsFixture.h"

#include "charging/PackageItemPanel.h"
#include "platform/ui/EntryGrid.h"

#include <QLineEdit>

namespace {

// The columns every one of these grids shares.
enum { Dept = 1, ItemCode = 2, Description = 3, Qty = 4 };

class EntryKeys : public EntryWindowsTest {
protected:
    // Two filled rows and an empty third one; the filled quantities read "2".
    static void fill(EntryGrid* g)
    {
        g->setRows(4);
        for (int r = 1; r <= 2; ++r) {
            const QStringList cells = {"HS", "HS001", "ROUTINE SERVICE", "2"};
            for (int c = Dept; c <= Qty; ++c) g->setTextMatrix(r, c, cells[c - 1]);
        }
        for (int c = Dept; c < g->Cols(); ++c) g->setTextMatrix(3, c, QString());
    }
};

TEST_F(EntryKeys, EachKeyReachesTheCellItsWindowMovesTo)
{
    struct Window {
        const char* name;
        std::function<EntryGrid*()> open;
    };
    const Window windows[] = {
        {"Charging Entry",
         [this] {
             throughWorkspace(ChargingEntry)(QStringLiteral("2026000030"));
             return frmCharge::existing()->mshflexEntry;
         }},
        {"Package Items",
         [this] {
             throughWorkspace(ChargingEntry)(QStringLiteral("2026000030"));
             frmCharge::existing()->LoadConsignedItems();
             return frmCharge::existing()->pctConsigned->grid;
         }},
        {"Cash Assessment Entry",
         [this] {
             throughWorkspace(CashAssessment)(QStringLiteral("2026900003"));
             return frmCashAssessment::existing()->mshflexEntry;
         }},
        {"Assessment Entry For Clinical Department",
         [this] {
             throughWorkspace(ClinicalAssessment)(QStringLiteral("2026900003"));
             return frmAssessmentClinical::existing()->mshflexEntry;
         }},
        {"Receivable Update",
         [] {
             pickInReceivableSearch(QStringLiteral("2026900004"));
             return frmRecievable::existing()->mshflexEntry;
         }},
    };
    enum { Charging, Package, Cash, Clinical, Receivable };
    // From a cell, "7" typed over its text, then the key: the cell reached, the box's text and
    // caret (-1: the caret is not looked at).
    struct Case {
        int window;
        Qt::Key key;
        int row, col, toRow, toCol;
        const char* box;
        int caret;
    } cases[] = {
        // the charging entry and its package panels: Up and Down only onto a filled row, and
        // neither at the first or last row; the other keys move the caret in the box
        {Charging, Qt::Key_Up, 1, Qty, 1, Qty, "7", -1},
        {Charging, Qt::Key_Down, 1, Qty, 2, Qty, "2", -1},
        {Charging, Qt::Key_Down, 2, Qty, 2, Qty, "7", -1},
        {Charging, Qt::Key_Left, 2, Qty, 2, Qty, "7", 0},
        {Charging, Qt::Key_Home, 2, Qty, 2, Qty, "7", 0},
        {Charging, Qt::Key_End, 2, ItemCode, 2, ItemCode, "7", 1},
        {Package, Qt::Key_Up, 1, Qty, 1, Qty, "7", -1},
        {Package, Qt::Key_Down, 1, Qty, 2, Qty, "2", -1},
        {Package, Qt::Key_Down, 2, Qty, 2, Qty, "7", -1},
        {Package, Qt::Key_Left, 2, Qty, 2, Qty, "7", 0},
        {Package, Qt::Key_Home, 2, Qty, 2, Qty, "7", 0},
        {Package, Qt::Key_End, 2, ItemCode, 2, ItemCode, "7", 1},
        // the assessments: Up, Down, Left and Right give the box its cell's text back, moved or
        // not; Home and End move the caret
        {Cash, Qt::Key_Up, 1, Qty, 1, Qty, "2", -1},
        {Cash, Qt::Key_Down, 1, Qty, 2, Qty, "2", -1},
        {Cash, Qt::Key_Down, 2, Qty, 3, Qty, "", -1},
        {Cash, Qt::Key_Left, 2, Qty, 2, Qty, "2", -1},
        {Cash, Qt::Key_Home, 2, Qty, 2, Qty, "7", 0},
        {Cash, Qt::Key_End, 2, ItemCode, 2, ItemCode, "7", 1},
        {Clinical, Qt::Key_Up, 1, Qty, 1, Qty, "2", -1},
        {Clinical, Qt::Key_Down, 2, Qty, 3, Qty, "", -1},
        {Clinical, Qt::Key_Right, 2, Qty, 2, Qty, "2", -1},
        {Clinical, Qt::Key_Home, 2, Qty, 2, Qty, "7", 0},
        {Clinical, Qt::Key_End, 2, ItemCode, 2, ItemCode, "7", 1},
        // the receivable update: Home and End go to the previous / next column its table leaves
        // open (here the description: no department was entered to close it), Left and Right
        // move the caret
        {Receivable, Qt::Key_Up, 1, Qty, 1, Qty, "2", -1},
        {Receivable, Qt::Key_Down, 2, Qty, 3, Qty, "", -1},
        {Receivable, Qt::Key_Left, 2, Qty, 2, Qty, "7", 0},
        {Receivable, Qt::Key_Home, 2, Qty, 2, Description, "ROUTINE SERVICE", -1},
        {Receivable, Qt::Key_End, 2, ItemCode, 2, Description, "ROUTINE SERVICE", -1},
    };
    int opened = -1;
    EntryGrid* g = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(windows[c.window].name) + ", key " + std::to_string(c.key) + " from " + std::to_string(c.row) + ","
                     + std::to_string(c.col));
        if (c.window != opened) {
            closeWindows();
            g = windows[c.window].open();
            ASSERT_NE(g, nullptr);
            opened = c.window;
        }
        fill(g);
        g->MoveTo(c.row, c.col);
        ASSERT_TRUE(g->txtEntry->isVisible());
        QTest::keyClicks(g->txtEntry, QStringLiteral("7"));
        ASSERT_EQ(g->txtEntry->text(), "7");
        QTest::keyClick(g->txtEntry, c.key);
        EXPECT_EQ(g->Row(), c.toRow);
        EXPECT_EQ(g->Col(), c.toCol);
        EXPECT_EQ(g->txtEntry->text(), QString::fromLatin1(c.box));
        if (c.caret >= 0) EXPECT_EQ(g->txtEntry->cursorPosition(), c.caret);
    }
}

} // namespace
