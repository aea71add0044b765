/*
 * Tests how laboratory results are shown: as a list, as a table with a column for each day, in the
 * viewer dialog and as a graph. The table is first tested alone with rows inserted here, then
 * through the results page with the demo patients, where buttons and grid clicks run the page's
 * own handlers. Dialogs and message box answers are queued before the click that needs them, and
 * printed reports are read back from the report log. The graph tests need neither page nor
 * database and work on a series built by hand.
 */
#include "support/ListItems.h"
#include "ResultsFixture.h"

#include "components/StationComponents.h"
#include "results/LabGraph.h"

#include "results/ResultGrids.h"
#include "results/clsLabTabularFormat.h"

#include <QFileInfo>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include "support/TableOutOfReach.h"

#include <QDialog>
#include <QTableWidget>

namespace {
// The stay the inserted results belong to; the table is loaded for this number alone, so its
// contents are known exactly.
const QString kAdm = QStringLiteral("LABTEST-1");
}

class LabResults : public ResultsTest {
protected:
    // Inserts one result for kAdm. The request number comes from the number of rows already in the
    // table, so it differs from call to call as long as rows are only added. The slip is the same
    // for all of them.
    void addResult(const char* exam, const QDateTime& when, const char* result, const QVariant& normal = QStringLiteral("1 - 2"))
    {
        conn().execute("INSERT INTO LABORATORY..tbLabResult (IDNum, RequestNum, Reference, LabExamID, ResultDate, Result, NormalValue) "
                       "VALUES (?, ?, 'SLIP-1', ?, ?, ?, ?)",
                       {kAdm, QStringLiteral("R-%1").arg(count("SELECT COUNT(*) FROM LABORATORY..tbLabResult")), QString::fromLatin1(exam),
                        when, QString::fromLatin1(result), normal});
    }
    // Counts days from December 30, 2026, so that a few days cross into the next year: day(3) is
    // January 2, 2027.
    QDateTime day(int d, int h = 8) { return QDateTime(QDate(2026, 12, 30).addDays(d), QTime(h, 0)); }
};

TEST_F(LabResults, TabularFormatJoinsSameDayValuesGroupsSectionsAndHidesEmptyDays)
{
    // Two results of one examination on one day must share a cell; the two days between day(0) and
    // day(3) get no result at all.
    addResult("CBC", day(0, 6), "13.2");
    addResult("CBC", day(0, 18), "13.5");
    addResult("CREA", day(0), "1.1", QStringLiteral("0.6 - 1.2"));
    addResult("CREA", day(3), "1.3", QStringLiteral(" 0.7 - 1.3 ")); // a later result brings its normal values
    addResult("K", day(3), "4.0");
    clsLabTabularFormat f;
    // The blanks around the number are deliberate: it has to be trimmed before the lookup, or
    // nothing would be found.
    f.AdmissionNumber = QStringLiteral(" ") + kAdm + QStringLiteral(" ");
    FlexGrid grid;
    f.Load_Results(&grid);
    // One column for each calendar day from the first result to the last, plus examination and
    // normal values in front and the examination code at the end. A day's column is 2 + its
    // distance from the first day, so January 2 is column 5.
    ASSERT_EQ(grid.Cols(), 4 + 3); // across the new year: four days
    EXPECT_EQ(grid.FixedCols(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 0), "             EXAMINATION");
    EXPECT_EQ(grid.TextMatrix(0, 1), "NORMAL VALUES");
    EXPECT_EQ(grid.TextMatrix(0, 2), "12/30/26");
    EXPECT_EQ(grid.TextMatrix(0, 3), "12/31/26");
    EXPECT_EQ(grid.TextMatrix(0, 4), "01/01/27");
    EXPECT_EQ(grid.TextMatrix(0, 5), "01/02/27");
    // Section names stand flush and examinations have a leading blank; clicks on the table and the
    // search for a row depend on that difference.
    EXPECT_EQ(column(&grid, 0), (QStringList{"BLOOD CHEMISTRY", " CREATININE", " POTASSIUM", "HEMATOLOGY", " COMPLETE BLOOD COUNT"}));
    EXPECT_EQ(grid.TextMatrix(2, 1), "0.7 - 1.3");
    EXPECT_EQ(grid.TextMatrix(2, 2), "1.1");
    EXPECT_EQ(grid.TextMatrix(2, 5), "1.3");
    // Values of one day are joined in order of time, 6:00 before 18:00.
    EXPECT_EQ(grid.TextMatrix(5, 2), "13.2, 13.5");
    EXPECT_EQ(grid.TextMatrix(5, 6), "CBC");
    EXPECT_EQ(grid.TextMatrix(1, 1), ""); // a section row has no normal values
    EXPECT_GT(grid.columnWidth(2), 0);
    EXPECT_EQ(grid.columnWidth(3), 0); // days without a result keep their column, hidden
    EXPECT_EQ(grid.columnWidth(4), 0);
    EXPECT_GT(grid.columnWidth(5), 0);
    EXPECT_EQ(grid.columnWidth(6), 0); // the code column
    EXPECT_EQ(ItemAt(f.DayColumns(), 0), QDate(2026, 12, 30));

    // No result: three empty rows and only the fixed columns show.
    f.AdmissionNumber = QStringLiteral("NONE");
    // Loads into the same grid again, so headings and columns of the earlier load must be gone.
    f.Load_Results(&grid);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_TRUE(grid.TextMatrix(0, 0).isEmpty());
}

// Walks the page through its states: loaded, row selected, table shown, back to the list, and
// finally a patient without results.
TEST_F(LabResults, ListIsColouredBySectionAndTheToggleFollowsTheTable)
{
    show(stay(0));
    EXPECT_TRUE(page->LoadLabResults());
    EXPECT_EQ(page->mshflexLab->Rows(), 12);
    for (int r = 1; r < page->mshflexLab->Rows(); ++r) {
        // Column 5 holds the section. An invalid colour means a section that has no colour
        // assigned, which is checked first so that the comparison below means something.
        const QColor want = ResultGrids::LabSectionColour(page->mshflexLab->TextMatrix(r, 5));
        ASSERT_TRUE(want.isValid()) << page->mshflexLab->TextMatrix(r, 5).toStdString();
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(page->mshflexLab->item(r, c)->background().color(), want);
    }
    EXPECT_TRUE(page->cmdTabular->isEnabled());
    // The view buttons need a slip to open, so they stay off until a row is clicked and the page
    // has its reference.
    EXPECT_FALSE(page->cmdLabView[0]->isEnabled());
    clickRow(page->mshflexLab, 5);
    EXPECT_EQ(page->SelectedLabReference, page->mshflexLab->TextMatrix(5, 6).trimmed());
    EXPECT_TRUE(page->cmdLabView[0]->isEnabled());

    page->cmdTabular->click();
    EXPECT_FALSE(page->mshflexLabTabular->isHidden());
    EXPECT_TRUE(page->mshflexLab->isHidden());
    EXPECT_EQ(page->cmdTabular->text(), "View Complete List");
    // The table has no selected slip, so viewing is off while it shows. Going back to the list
    // turns it on again without a new click, because the selection was kept.
    EXPECT_FALSE(page->cmdLabView[1]->isEnabled());
    page->cmdTabular->click();
    EXPECT_TRUE(page->mshflexLabTabular->isHidden());
    EXPECT_EQ(page->cmdTabular->text(), "View Tabular Format");
    EXPECT_TRUE(page->cmdLabView[1]->isEnabled());

    // This only changes the patient's data; the page takes up the new patient with the button
    // click on the next line.
    show(QStringLiteral("NONE"));
    page->cmdExitResultL[1]->click();
    EXPECT_FALSE(page->mshflexLab->isEnabled());
    EXPECT_FALSE(page->cmdTabular->isEnabled());
    EXPECT_FALSE(page->cmdLabView[0]->isEnabled());
}

TEST_F(LabResults, ViewerButtonsHandTheSlipAndTheRequestToTheViewer)
{
    show(stay(0));
    page->LoadLabResults();
    clickRow(page->mshflexLab, 5); // a troponin of the second slip
    const QString slip = page->mshflexLab->TextMatrix(5, 6), request = page->mshflexLab->TextMatrix(5, 1);
    int shownRows = -1;
    // Queued before the click, because the dialog opens inside it; the function runs on the open
    // dialog and notes its number of rows.
    UiScript::queueDialog("frmLabResultViewer", [&](QDialog* d) { shownRows = d->findChild<QTableWidget*>("grdResults")->rowCount(); });
    page->cmdLabView[0]->click();
    // The first button shows the one request that was clicked, the second the whole slip with
    // everything that shares its reference.
    EXPECT_EQ(shownRows, 1);
    UiScript::queueDialog("frmLabResultViewer", [&](QDialog* d) { shownRows = d->findChild<QTableWidget*>("grdResults")->rowCount(); });
    page->cmdLabView[1]->click();
    EXPECT_EQ(shownRows, count("SELECT COUNT(*) FROM LABORATORY..tbLabResult WHERE Reference = ?", {slip}));
    EXPECT_GT(shownRows, 1);
    {
        // The table cannot be reached while this object lives. The click must then end in a
        // warning to the user, not in an exception out of the handler.
        TableOutOfReach gone(conn(), QStringLiteral("LABORATORY..tbLabResult"));
        page->cmdLabView[0]->click();
    }
    EXPECT_EQ(LastShown().title, "Warning");
    Q_UNUSED(request);
}

TEST_F(LabResults, TabularRowAsksForTheGraphAndPrintsItWithItsPicture)
{
    show(stay(0));
    // Loading the list fills the tabular grid too, so it can be used without switching the view.
    page->LoadLabResults();
    FlexGrid* t = page->mshflexLabTabular;
    int creatinine = -1;
    for (int r = 1; r < t->Rows(); ++r)
        if (t->TextMatrix(r, 0) == " CREATININE") creatinine = r;
    ASSERT_GT(creatinine, 0);
    clickRow(t, 1, 0); // a section row asks nothing
    EXPECT_TRUE(UiScript::shown().isEmpty());
    // Answering No must leave the report log empty; the same click with Yes then prints exactly
    // one report.
    UiScript::queueAnswer(vbNo);
    clickRow(t, creatinine, 0);
    EXPECT_EQ(UiScript::lastText(), "View Graph?");
    EXPECT_EQ(LastShown().title, "Message");
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    UiScript::queueAnswer(vbYes);
    clickRow(t, creatinine, 0);
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const ReportCall& call = LastReportCall();
    EXPECT_EQ(call.fileName(), "LaboratoryResult_InTabularFormat_Graph.rpt");
    // The report gets the stay and the examination's code, which the grid keeps in its hidden last
    // column, not the name shown in the row.
    EXPECT_EQ(call.params, (QVariantList{stay(0), "CREA"}));
    EXPECT_FALSE(call.picture.isEmpty());
    EXPECT_TRUE(call.text.contains("CREATININE"));
    EXPECT_FALSE(QFileInfo::exists(call.picture)); // the graph's file lived only until the report had it
}

TEST(LabGraph, NormalRangesAndSkippedValues)
{
    double lo = 0, hi = 0;
    // Text after the range, such as a unit, is ignored, and the blanks around the dash are
    // optional, as the next range shows. Text without two numbers gives no range.
    EXPECT_TRUE(LabGraph::NormalRange(QStringLiteral("3.5 - 5.1 mmol/L"), &lo, &hi));
    EXPECT_DOUBLE_EQ(lo, 3.5);
    EXPECT_DOUBLE_EQ(hi, 5.1);
    EXPECT_TRUE(LabGraph::NormalRange(QStringLiteral("150-400"), &lo, &hi));
    EXPECT_FALSE(LabGraph::NormalRange(QStringLiteral("NO GROWTH"), &lo, &hi));
    LabGraph::Series s;
    s.exam = QStringLiteral("CREATININE");
    EXPECT_FALSE(LabGraph::Draw(s).isNull()); // nothing numeric still draws the frame
}

// The chart: the results over their dates, the normal band where the normal values give a range,
// both named in the legend, a date axis spanning the results.
TEST(LabGraph, ChartsTheResultsOverTheNormalBand)
{
    LabGraph::Series s;
    s.exam = QStringLiteral("CREATININE");
    s.unit = QStringLiteral("mg/dL");
    const QDateTime day1(QDate(2026, 11, 20), QTime(8, 0)), day3(QDate(2026, 11, 22), QTime(8, 0));
    // The values do not rise steadily: the highest is in the middle, so the axis limits cannot
    // simply come from the first and last points.
    s.points = {{day1, 1.1}, {day1.addDays(1), 1.6}, {day3, 0.9}};
    struct Case { const char* normal; bool band; };
    for (const Case& c : {Case{"0.6 - 1.3", true}, Case{"NONE", false}}) {
        SCOPED_TRACE(c.normal);
        s.normalValues = QString::fromLatin1(c.normal);
        const std::unique_ptr<QChart> chart = LabGraph::Chart(s);
        EXPECT_EQ(chart->title(), "CREATININE (mg/dL)");
        const QList<QAbstractSeries*> series = chart->series();
        // The band comes first and the line last, so the line is drawn on top of it. Without a
        // normal range there is no band and the line is the only series.
        ASSERT_EQ(series.size(), c.band ? 2 : 1);
        const auto* line = qobject_cast<QLineSeries*>(series.last());
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->count(), 3);
        EXPECT_DOUBLE_EQ(line->at(1).y(), 1.6);
        // The date axis counts in milliseconds since the epoch, so the x values have to be in that
        // unit.
        EXPECT_EQ(line->at(0).x(), double(day1.toMSecsSinceEpoch()));
        if (c.band) {
            const auto* band = qobject_cast<QAreaSeries*>(series.first());
            ASSERT_NE(band, nullptr);
            EXPECT_DOUBLE_EQ(band->upperSeries()->at(0).y(), 1.3);
            EXPECT_DOUBLE_EQ(band->lowerSeries()->at(0).y(), 0.6);
            EXPECT_EQ(band->name(), "Normal 0.6 - 1.3");
        }
        EXPECT_TRUE(chart->legend()->isVisible());
        const auto* dates = qobject_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal).value(0));
        ASSERT_NE(dates, nullptr);
        // The axis reaches a little beyond the results on both sides, so the end points do not sit
        // on the frame, but by less than a day.
        EXPECT_LT(dates->min(), day1);
        EXPECT_GT(dates->max(), day3);
        EXPECT_GT(dates->min(), day1.addDays(-1));
        EXPECT_LT(dates->max(), day3.addDays(1));
        const auto* values = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
        ASSERT_NE(values, nullptr);
        // The value axis must take in the band as well as the results: the lower limit of 0.6 lies
        // below the smallest result, 0.9.
        EXPECT_LE(values->min(), c.band ? 0.6 : 0.9);
        EXPECT_GE(values->max(), 1.6);
    }
    // drawn: the result line's red and the band's green are in the picture
    s.normalValues = QStringLiteral("0.6 - 1.3");
    const QImage img = LabGraph::Draw(s);
    bool red = false, green = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Looks for the exact colours, so at least one pixel of the line has to be free of
            // blending with what lies beneath it.
            red = red || img.pixelColor(x, y) == QColor(200, 40, 40);
            green = green || img.pixelColor(x, y) == QColor(220, 240, 220);
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(green);
}
