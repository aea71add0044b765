/*
 * Checks the result lists in three layers: the layouts and the fill on a bare grid, the loaders of
 * a results page against the database, and the stale flags that decide when a tab reads again. One
 * grid shape runs through it all: a heading row plus one row per record, or one blank row when
 * there are none, so both an empty list and a list of one record count 2 rows. Failures are staged
 * by putting a table out of reach for the length of a scope. Tab tests move to another tab and
 * back, because setting the index a tab widget already has sends no change signal.
 */
#include "support/ListItems.h"
#include "results/ResultsFixture.h"

#include "platform/db/Recordset.h"
#include "results/ResultGrids.h"
#include "support/TableOutOfReach.h"

#include <QLabel>
#include <QTabWidget>
#include <QTextEdit>

namespace {
// An invalid QVariant, the null of a database column; it differs from the empty QString that the
// first record gets as its number.
const QVariant kNull;

// Builds records whose cells name their own place, so a misplaced value shows at once: record 2,
// field 0 holds "r2c0". Record 0 has an empty number. With nullsInSecond, record 1 keeps its
// number "r1c0" and is null in all its other fields.
Recordset recordsFor(const ResultGridLayout& layout, int rows, bool nullsInSecond)
{
    // A layout marks a column without a field by an empty name; the record gets a field called
    // "unused" in its place, so the positions of the fields after it do not shift.
    QStringList names;
    for (const QString& f : layout.fields) names << (f.isEmpty() ? QStringLiteral("unused") : f);
    names << QStringLiteral("Dr. MiddleName"); // a layout that leaves column 7 empty still gets the field
    Recordset rs(names, {});
    for (int r = 0; r < rows; ++r) {
        QVector<QVariant> row;
        for (int c = 0; c < names.size(); ++c) {
            if (r == 1 && nullsInSecond && c > 0) row << kNull;
            else if (r == 0 && c == 0) row << QString(); // an empty number in the first record
            else row << QStringLiteral("r%1c%2").arg(r).arg(c);
        }
        rs.addRow(row);
    }
    return rs;
}
}

TEST(ResultGrids, EveryLayoutFillsEmptyFirstAppendedAndNullRows)
{
    struct Case { const char* name; ResultGridLayout layout; int cols; QList<int> emptyCols; };
    // emptyCols lists the columns that must stay blank even for a fully filled record; an empty
    // list checks nothing. LayoutA expects a blank column 7 only when its flag is false.
    const Case cases[] = {{"A x-ray", ResultGrids::LayoutA(QStringLiteral("TRANS. NO"), false), 9, {7}},
                          {"A nuclear", ResultGrids::LayoutA(QStringLiteral("TRANS. NO."), true), 9, {}},
                          {"B heart", ResultGrids::LayoutB(), 9, {}},
                          {"C therapy", ResultGrids::LayoutC(), 8, {}},
                          {"D neurology", ResultGrids::LayoutD(), 8, {}},
                          {"laboratory", ResultGrids::LabList(), 7, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlexGrid grid;
        ResultGrids::Reset(grid, c.layout);
        EXPECT_EQ(grid.Cols(), c.cols);
        EXPECT_EQ(grid.Rows(), 2);
        // The format holds one heading per column between bars; its first character is dropped,
        // and spaces are trimmed on both sides, before the heading is compared.
        EXPECT_EQ(grid.TextMatrix(0, 1).trimmed(), c.layout.format.split('|')[1].mid(1).trimmed());
        // With no records Fill returns 0 and leaves the blank row that Reset put under the
        // heading.
        EXPECT_EQ(ResultGrids::Fill(grid, c.layout, recordsFor(c.layout, 0, false)), 0);
        EXPECT_EQ(grid.Rows(), 2);
        EXPECT_TRUE(grid.TextMatrix(1, 1).isEmpty());

        ResultGrids::Reset(grid, c.layout);
        ResultGrids::Fill(grid, c.layout, recordsFor(c.layout, 3, true));
        // Three records and the heading make 4 rows. A fill that took an empty first cell for an
        // unused row would write record 1 over record 0 and end at 3.
        ASSERT_EQ(grid.Rows(), 4); // the record with an empty number keeps row 1
        EXPECT_EQ(grid.TextMatrix(1, 1), "");
        // Grid places run one ahead of the record's: record 0, field 1 lands in row 1, column 2.
        EXPECT_EQ(grid.TextMatrix(1, 2), "r0c1");
        // Starts at column 2, since column 1 holds the number "r1c0", and stops at the last column
        // that has a field, col - 1 being the field's index.
        for (int col = 2; col < c.layout.cols - 0 && col - 1 < c.layout.fields.size(); ++col)
            EXPECT_EQ(grid.TextMatrix(2, col), "") << "null cell, column " << col; // nulls give empty cells, the load goes on
        EXPECT_EQ(grid.TextMatrix(3, 1), "r2c0");
        // Record 2 carries text in its Dr. MiddleName field, so a blank cell here shows that the
        // layout left it out, not that the data lacked it.
        for (int col : c.emptyCols) EXPECT_EQ(grid.TextMatrix(3, col), "") << col;
        // A reload starts afresh.
        ResultGrids::Reset(grid, c.layout);
        EXPECT_EQ(grid.Rows(), 2);
        EXPECT_TRUE(grid.TextMatrix(1, 2).isEmpty());
    }
}

TEST(ResultGrids, CellTextOfDates)
{
    EXPECT_EQ(ResultGrids::CellText(QDateTime(QDate(2026, 3, 4), QTime(14, 5, 6))), "03/04/2026 02:05:06 PM");
    // A time of exactly midnight is dropped, so a moment stored at 00:00:00 reads the same as a
    // plain date.
    EXPECT_EQ(ResultGrids::CellText(QDateTime(QDate(2026, 3, 4), QTime(0, 0))), "03/04/2026");
    EXPECT_EQ(ResultGrids::CellText(QVariant()), "");
}

TEST(ResultGrids, LabSectionColours)
{
    struct Case { const char* section; QColor colour; };
    // Outer spaces are ignored, but case and spelling count: " SEROLOGY " has a colour and
    // "serology" has none, MICBIOLOGY has one and MICROBIOLOGY has none. No match gives an invalid
    // QColor.
    const Case cases[] = {{"BLOOD CHEMISTRY", QColor(255, 192, 192)}, {"HEMATOLOGY", QColor(255, 128, 128)},
                          {" SEROLOGY ", QColor(255, 128, 0)},       {"HISTOPATHOLOGY", QColor(255, 255, 128)},
                          {"MICBIOLOGY", QColor(128, 255, 128)},     {"BLOOD BANK", QColor(128, 255, 255)},
                          {"VIROLOGY", QColor(128, 128, 255)},       {"CLINICAL MICROSCOPY", QColor(255, 128, 255)},
                          {"MICROBIOLOGY", QColor()},                {"serology", QColor()}, {"", QColor()}};
    for (const Case& c : cases) EXPECT_EQ(ResultGrids::LabSectionColour(QString::fromLatin1(c.section)), c.colour) << c.section;
}

class ResultLists : public ResultsTest {};

TEST_F(ResultLists, LoadersFillTheirListsAndEmptyListsAreDisabledWhereTheyShouldBe)
{
    show(stay(0));
    // Member pointers let one table drive both passes, first a stay with results and then one
    // without. rows counts records, not grid rows.
    struct Case { const char* name; bool (ResultsPage::*load)(); FlexGrid* ResultsPage::*grid; int rows; bool disabledWhenEmpty; };
    const Case cases[] = {{"x-ray", &ResultsPage::LoadXrayResults, &ResultsPage::mshflexXray, 2, false},
                          {"ultrasound", &ResultsPage::LoadUltrasoundResults, &ResultsPage::mshflexUltra, 2, false},
                          {"CT", &ResultsPage::LoadCTResults, &ResultsPage::mshflexCT, 1, false},
                          {"heart", &ResultsPage::Get_HeartResults, &ResultsPage::mshflexHeart, 6, true},
                          {"therapy", &ResultsPage::Get_PTResults, &ResultsPage::mshflexPT, 1, true},
                          {"nuclear", &ResultsPage::Get_NuclearResults, &ResultsPage::mshflexNuclear, 1, true},
                          {"pulmonary", &ResultsPage::LoadPulmonaryResults, &ResultsPage::mshflexPulmo, 1, true},
                          {"neurology", &ResultsPage::LoadNeurologyResults, &ResultsPage::mshflexNeuro, 2, true},
                          {"MRI", &ResultsPage::LoadMRIResults, &ResultsPage::MSHFlexMRI, 1, true},
                          {"centre for women", &ResultsPage::LoadWomenCentreResults, &ResultsPage::mshWCResults, 1, true},
                          {"laboratory", &ResultsPage::LoadLabResults, &ResultsPage::mshflexLab, 11, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlexGrid* grid = (*page).*(c.grid);
        EXPECT_TRUE(((*page).*(c.load))());
        EXPECT_EQ(grid->Rows(), c.rows + 1);
        // Guards the second pass: each grid is enabled here, so one found disabled later was
        // switched off by its own empty load.
        EXPECT_TRUE(grid->isEnabled());
    }
    EXPECT_EQ(page->mshflexXray->TextMatrix(1, 2), "CHEST PA");
    EXPECT_EQ(page->mshflexXray->TextMatrix(1, 5), "VILLANUEVA"); // the reading radiologist
    EXPECT_EQ(page->mshflexXray->TextMatrix(1, 7), "");       // the x-ray list leaves the middle name out
    EXPECT_FALSE(page->mshflexUltra->TextMatrix(1, 7).isEmpty());
    EXPECT_EQ(page->mshflexXray->TextMatrix(2, 5), "");       // a result without radiologist keeps its row
    EXPECT_EQ(page->mshflexHeart->TextMatrix(1, 5), "A");

    // A stay without results is no failure: the loaders still return true. As the row count cannot
    // tell a blank list from one record, the cell text is checked as well.
    show(QStringLiteral("NO-SUCH-STAY"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlexGrid* grid = (*page).*(c.grid);
        EXPECT_TRUE(((*page).*(c.load))());
        EXPECT_EQ(grid->Rows(), 2);
        EXPECT_TRUE(grid->TextMatrix(1, 1).isEmpty());
        // The x-ray, ultrasound and CT lists stay enabled when empty; the other eight are
        // disabled.
        EXPECT_EQ(grid->isEnabled(), !c.disabledWhenEmpty);
    }
    EXPECT_FALSE(page->cmdNeuro[1]->isEnabled());
}

// A radiologist's code another program stored in small letters and padded is the doctor's code:
// the result lists name the reading radiologist.
TEST_F(ResultLists, TheRadiologistIsNamedWhateverSpellingHisCodeWasStoredIn)
{
    // Rewrites each stored code in small letters with two trailing spaces, so that "AB1" would
    // become "ab1  ", before the lists are read.
    for (const char* table : {"tbXRResult", "tbUlResult"})
        conn().execute(QStringLiteral("UPDATE RADIOLOGY..%1 SET RadiologistID = LOWER(RadiologistID) || '  ' WHERE RadiologistID IS NOT NULL")
                           .arg(QLatin1String(table)));
    show(stay(0));
    EXPECT_TRUE(page->LoadXrayResults());
    EXPECT_EQ(page->mshflexXray->TextMatrix(1, 5), "VILLANUEVA");
    EXPECT_TRUE(page->LoadUltrasoundResults());
    // A blank cell is what a result without radiologist shows, so text here means the altered code
    // was still matched to a doctor.
    EXPECT_FALSE(page->mshflexUltra->TextMatrix(1, 5).isEmpty());
}

TEST_F(ResultLists, AFailedLoadIsReportedAndKeepsTheGridDrawable)
{
    show(stay(0));
    {
        TableOutOfReach gone(conn(), QStringLiteral("RADIOLOGY..tbMRIResult"));
        EXPECT_FALSE(page->LoadMRIResults());
    }
    // Stops the test if no message came, as the checks below read the last one shown.
    ASSERT_FALSE(UiScript::shown().isEmpty());
    EXPECT_EQ(LastShown().title, "Warning");
    EXPECT_TRUE(LastShown().text.endsWith(" Please notify IT department."));
    // After the failure the grid has the shape of an empty list, 2 rows and all 9 columns.
    EXPECT_EQ(page->MSHFlexMRI->Rows(), 2);
    EXPECT_EQ(page->MSHFlexMRI->Cols(), 9);
    {
        TableOutOfReach gone(conn(), QStringLiteral("STATION..tbHSResult"));
        EXPECT_FALSE(page->Get_HeartResults());
    }
    EXPECT_EQ(LastShown().title, "Notification");
    // The table is back once its scope has ended, and the same page loads normally: a failure
    // leaves nothing behind that blocks the next read.
    EXPECT_TRUE(page->LoadMRIResults());
}

TEST_F(ResultLists, SubTabsLoadOnlyStaleSectionsAndAFailureStaysStale)
{
    show(stay(0));
    pages.markAllStale();
    page->tabSSTab2->setCurrentIndex(9); // MRI
    EXPECT_EQ(page->MSHFlexMRI->Rows(), 2);
    EXPECT_EQ(page->MSHFlexMRI->TextMatrix(1, 2), "MRI OF THE BRAIN (PLAIN)");
    EXPECT_FALSE(pages.MRIResultsStale);
    EXPECT_TRUE(pages.HeartResultsStale); // not visited
    EXPECT_TRUE(pages.XrayResultsStale);  // the x-ray list belongs to the main tab

    // A section whose load fails stays marked, so the next visit loads it.
    {
        TableOutOfReach gone(conn(), QStringLiteral("STATION..tbHSResult"));
        page->tabSSTab2->setCurrentIndex(4);
        // The flag may be cleared only after a load that succeeded; cleared here, the heart list
        // would stay unread on later visits.
        EXPECT_TRUE(pages.HeartResultsStale);
    }
    // Leaves tab 4 first, as choosing it again while it is current would start no load.
    page->tabSSTab2->setCurrentIndex(0);
    page->tabSSTab2->setCurrentIndex(4);
    EXPECT_FALSE(pages.HeartResultsStale);
    EXPECT_EQ(page->mshflexHeart->Rows(), 7);

    // Not stale: nothing is read.
    conn().execute("DELETE FROM STATION..tbHSResult");
    page->tabSSTab2->setCurrentIndex(0);
    page->tabSSTab2->setCurrentIndex(4);
    // The rows are gone from the table, so a fresh read would give 2; the 7 still there show that
    // the visit read nothing.
    EXPECT_EQ(page->mshflexHeart->Rows(), 7);
}

#include "workspace/WorkspaceFixture.h"

class ResultsInWorkspace : public WorkspaceTest {
protected:
    // Makes the row current and then sends the signal by hand, since setting the current cell does
    // not send cellClicked. In this order a handler that asks for the current row finds the
    // clicked one.
    static void clickRow(FlexGrid* grid, int row)
    {
        grid->setCurrentCell(row, 1);
        Q_EMIT grid->cellClicked(row, 1);
    }
};

TEST_F(ResultsInWorkspace, APatientChangeEmptiesEveryListAndReloadsOnTheNextVisit)
{
    const QString first = ResultsStay(conn(), 0), second = ResultsStay(conn(), 1);
    frmFinal* w = open(first);
    ResultsPage* r = w->Results;
    w->tabSSTab1->setCurrentIndex(2); // the results tab loads the x-ray list
    ASSERT_EQ(r->mshflexXray->Rows(), 3);
    const QString firstXray = r->mshflexXray->TextMatrix(1, 1);
    r->tabSSTab2->setCurrentIndex(9);
    ASSERT_EQ(r->MSHFlexMRI->Rows(), 2);
    const QString firstMri = r->MSHFlexMRI->TextMatrix(1, 1);
    r->cmdResultWC[3]->click();
    ASSERT_FALSE(r->mshWCResults->TextMatrix(1, 1).isEmpty());
    clickRow(r->MSHFlexMRI, 1);
    ASSERT_TRUE(r->cmdMRIResult[2]->isEnabled());
    // Leaves the results tab so that the change of patient happens while the page is hidden, and
    // so that choosing tab 2 afterwards counts as a change.
    w->tabSSTab1->setCurrentIndex(0);

    // The hand-off of another patient into the open workspace; the results page, hidden, shows
    // nothing of the first patient when it is shown again.
    w->setPatient(patientOf(second));
    EXPECT_TRUE(w->Pages.allStale());
    w->tabSSTab1->setCurrentIndex(2);
    // Only the x-ray list is read on return to the main tab; these four must be blank rather than
    // still show the first patient's rows.
    for (FlexGrid* g : {r->MSHFlexMRI, r->mshWCResults, r->mshflexLab, r->mshflexHeart}) {
        EXPECT_EQ(g->Rows(), 2) << g->objectName().toStdString();
        EXPECT_TRUE(g->TextMatrix(1, 1).isEmpty()) << g->objectName().toStdString();
    }
    EXPECT_FALSE(r->cmdMRIResult[2]->isEnabled());
    EXPECT_TRUE(r->txtMRIInterp->toPlainText().isEmpty());
    EXPECT_EQ(r->mshflexXray->Rows(), 3);
    // Both patients have two x-ray results, so the row count cannot tell them apart; the first
    // column can.
    EXPECT_NE(r->mshflexXray->TextMatrix(1, 1), firstXray);
    r->tabSSTab2->setCurrentIndex(0);
    r->tabSSTab2->setCurrentIndex(9); // MRI is reloaded too
    EXPECT_NE(r->MSHFlexMRI->TextMatrix(1, 1), firstMri);
    // Needed beside the check above, which a blank cell would pass too.
    EXPECT_FALSE(r->MSHFlexMRI->TextMatrix(1, 1).isEmpty());
    EXPECT_FALSE(w->Pages.MRIResultsStale);
}

TEST_F(ResultsInWorkspace, AFailedXrayLoadLeavesTheTabToLoadAgain)
{
    frmFinal* w = open(ResultsStay(conn(), 0));
    {
        TableOutOfReach gone(conn(), QStringLiteral("RADIOLOGY..tbXRResult"));
        w->tabSSTab1->setCurrentIndex(2);
    }
    // The failed load keeps the flag set, which is what makes the second visit below read the
    // list.
    EXPECT_TRUE(w->Pages.XrayResultsStale);
    EXPECT_EQ(LastShown().title, "Notification");
    w->tabSSTab1->setCurrentIndex(0);
    w->tabSSTab1->setCurrentIndex(2);
    EXPECT_FALSE(w->Pages.XrayResultsStale);
    EXPECT_EQ(w->Results->mshflexXray->Rows(), 3);
}
