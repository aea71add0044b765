// Rendering a report over the hospital's tables, painting it to PDF, printing it directly and
// showing it in the viewer control.
#include "support/FailingWrites.h"
#include "support/TestDatabase.h"

#include "components/login/clsCurrentuser.h"
#include "platform/db/DbError.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportHost.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportViewer.h"
#include "shared/modGlobals.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {
// Sections 1 to 3 make up one HTML table: the first opens it, the second adds a row for each
// record, the third closes it. They only form valid markup together and in this order. Section 4
// appears only when the data set has no rows.
const char* const kRooms = R"([report]
title = ROOMS BY STATION

[parameters]
FromStation = text
MaxRate = number
AsOf = date

[data rooms]
@bind FromStation, MaxRate
SELECT RoomID, StationID, RoomClass, RoomRate FROM BUILD_FILE..tbCoRoom
 WHERE StationID >= ? AND RoomRate <= ? ORDER BY StationID, RoomID

[section 1]
<p>As of {?AsOf:MM/dd/yyyy}: {#count rooms} rooms, {#sum rooms.RoomRate} in all; asked {?FromStation}</p>
<table width="100%" border="1" cellspacing="0">

[section 2]
@repeat rooms
@group StationID
{#group}<tr><td colspan="3"><b>Station {rooms.StationID}</b></td></tr>{/group}
<tr><td>{@RowNumber}</td><td>{rooms.RoomID} class {rooms.RoomClass}</td><td align="right">{rooms.RoomRate:#,##0.00}</td></tr>

[section 3]
</table>

[section 4]
@empty rooms
<p>No rooms.</p>
)";

// Builds on DbTest, whose connection the reports are logged on to, and adds a ready report and a
// way to read back the text of a PDF.
class ReportRenderTest : public DbTest {
protected:
    // Makes a report from kRooms that is ready to render. The values go to the parameters by
    // position: FromStation, MaxRate, AsOf. A shorter list leaves the later fields without a
    // value, which some tests rely on; a list longer than the three fields would index past the
    // end.
    std::shared_ptr<Report> rooms(const QVariantList& params)
    {
        auto r = Report::fromText(QString::fromUtf8(kRooms), QStringLiteral("Rooms.RPT"));
        r->setHospitalName(QStringLiteral("ST. BRIGID MEDICAL CENTER"));
        r->setHospitalAddress(QStringLiteral("1450 Rizal Avenue, San Isidro City"));
        // Rendering refuses a table that has no connection, so this must be done before the report
        // is handed to the renderer.
        for (ReportTable& t : r->tables()) t.setLogOnInfo({}, &conn());
        for (int i = 0; i < params.size(); ++i) r->parameterFields()[i].addCurrentValue(params[i]);
        return r;
    }

    // Needs the pdftotext program on the path; "-" sends the text to standard output, and -layout
    // keeps it placed as on the page. If the program cannot start or takes over 30 seconds the
    // result is empty, so a check for expected text fails instead of hanging.
    static QString pdfText(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!p.waitForFinished(30000)) return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(ReportRenderTest, FillsTheLayoutFromItsDataSets)
{
    auto r = rooms({QStringLiteral("3F"), 3000, QStringLiteral("12/03/2026")});
    const auto out = ReportRenderer::render(*r);
    // 3F rooms 301..316, two to a class, from 4,500 (A) down to 1,350 (H); at 3,000 or less: E to H
    EXPECT_TRUE(out->html.contains(QStringLiteral("As of 12/03/2026: 8 rooms, 16,200.00 in all; asked 3F"))) << out->html.toStdString();
    EXPECT_TRUE(out->html.contains(QStringLiteral("<b>Station 3F</b>")));
    // Eight rows but one heading: the {#group} part is written only on the first row of a group.
    EXPECT_EQ(out->html.count(QStringLiteral("<b>Station")), 1);
    // Two rooms to a class puts 301 to 308 in A to D, so 309 is the first of class E and gets row
    // number 1.
    EXPECT_TRUE(out->html.contains(QStringLiteral("<td>1</td><td>309 class E</td><td align=\"right\">2,700.00</td>")));
    EXPECT_TRUE(out->html.contains(QStringLiteral("<td>8</td><td>316 class H</td>")));
    EXPECT_FALSE(out->html.contains(QStringLiteral("No rooms.")));
    ASSERT_EQ(out->groups.size(), 1);
    EXPECT_EQ(out->groups[0].label, QStringLiteral("3F"));
    EXPECT_EQ(out->hospitalName, QStringLiteral("ST. BRIGID MEDICAL CENTER"));
}

// The station condition is "from", not "equal to": asking for 2F brings 3F as well. The limit of
// 1,500 leaves only the cheapest class, so both groups are short, and each still gets its heading
// and its entry in the group list.
TEST_F(ReportRenderTest, GroupsStartWhereTheGroupFieldChanges)
{
    const auto out = ReportRenderer::render(*rooms({QStringLiteral("2F"), 1500}));
    ASSERT_EQ(out->groups.size(), 2);
    EXPECT_EQ(out->groups[0].label, QStringLiteral("2F"));
    EXPECT_EQ(out->groups[1].label, QStringLiteral("3F"));
    EXPECT_EQ(out->html.count(QStringLiteral("<b>Station")), 2);
}

TEST_F(ReportRenderTest, FieldsWithoutValuesBindNullAndShowNothing)
{
    // no parameter values at all: the statement gets nulls and finds nothing
    const auto out = ReportRenderer::render(*rooms({}));
    // A comparison with NULL is never true in SQL, hence no rows. The count and the sum then show
    // as zeros, while the unset date and text show as nothing at all, even with a date format
    // given.
    EXPECT_TRUE(out->html.contains(QStringLiteral("As of : 0 rooms, 0.00 in all; asked </p>"))) << out->html.toStdString();
    EXPECT_TRUE(out->html.contains(QStringLiteral("No rooms.")));
}

// Values from parameters and from columns both end up inside HTML, so both must be escaped; one of
// each is tried.
TEST_F(ReportRenderTest, DataAreTextNeverMarkup)
{
    conn().execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClass = ? WHERE RoomID = '316'"), {QStringLiteral("<")});
    // "2F<b>" sorts after "2F" and before "3F", so it still works as a starting station. The rate
    // of 1,350 keeps class H, to which room 316 belongs.
    const auto out = ReportRenderer::render(*rooms({QStringLiteral("2F<b>"), 1350}));
    EXPECT_TRUE(out->html.contains(QStringLiteral("asked 2F&lt;b&gt;"))) << out->html.toStdString();
    EXPECT_TRUE(out->html.contains(QStringLiteral("316 class &lt;</td>"))) << out->html.toStdString();
}

// Covers what can go wrong between a definition that parses and a finished rendering: no
// connection, an unknown column, and a statement the database rejects.
TEST_F(ReportRenderTest, TablesMustBeLoggedOnAndColumnsMustExist)
{
    auto r = Report::fromText(QString::fromUtf8(kRooms), QStringLiteral("Rooms.RPT"));
    EXPECT_THROW(ReportRenderer::render(*r), ReportError);
    EXPECT_THROW(r->tables()[0].setLogOnInfo({}, nullptr), ReportError);

    // Parsing cannot know the columns of a data set, so {d.Rate} is accepted here and is only
    // found to be wrong once the rows are there.
    auto bad = Report::fromText(QStringLiteral("[data d]\nSELECT RoomID FROM BUILD_FILE..tbCoRoom\n[section 1]\n{d.Rate}"),
                                QStringLiteral("Bad.rpt"));
    bad->tables()[0].setLogOnInfo({}, &conn());
    try {
        ReportRenderer::render(*bad);
        FAIL() << "an unknown column rendered";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("has no column \"Rate\""))) << e.what();
    }
    auto broken = Report::fromText(QStringLiteral("[data d]\nSELECT Nope FROM BUILD_FILE..tbCoRoom\n"), QStringLiteral("Bad.rpt"));
    broken->tables()[0].setLogOnInfo({}, &conn());
    // The database's own error comes through as DbError and is not wrapped in a ReportError, so
    // callers have to expect both types. The statement runs although no section uses it.
    EXPECT_THROW(ReportRenderer::render(*broken), DbError);
}

// Follows a picture from file to HTML. Sizes and offsets in the report are in twips, 1440 to the
// inch, while the HTML has pixels at 96 to the inch, so 15 twips make one pixel.
TEST_F(ReportRenderTest, APictureSitsInItsSectionWithItsOffsetAndRoomBelow)
{
    QTemporaryDir dir;
    QImage image(192, 96, QImage::Format_RGB32); // 2 x 1 inches at 96 dots to the inch
    image.fill(Qt::red);
    // 96 dots to the inch is about 3780 to the metre, the unit QImage uses. The density has to be
    // set, because the picture's size in twips comes from it: 192 / 96 x 1440 = 2880.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    const QString file = dir.filePath(QStringLiteral("diagram.png"));
    ASSERT_TRUE(image.save(file));

    auto r = Report::fromText(QStringLiteral("[section 1]\n<p>one</p>\n[section 2]\n<p>two</p>"), QStringLiteral("Pic.rpt"));
    const ReportPicture p = ReportPicture::load(file);
    EXPECT_EQ(p.width, 2880);
    EXPECT_EQ(p.height, 1440);
    // addPicture returns a reference to the picture the section holds. Setting left on it moves
    // the placed picture; with a copy in its place, the change would be lost.
    ReportPicture& placed = r->section(2).addPicture(p, 0, 0);
    placed.left = 500;
    // 1440 + 500 = 1940 twips, so the section is taller than its picture and the rest must appear
    // as space beneath it.
    r->section(2).height = placed.height + 500;
    const auto out = ReportRenderer::render(*r);
    ASSERT_EQ(out->images.size(), 1);
    EXPECT_EQ(out->images[0].second.size(), QSize(192, 96));
    // The picture belongs to section 2, so it must come after the text of section 1 and ahead of
    // the text of its own section.
    const int one = int(out->html.indexOf(QStringLiteral("one"))), pic = int(out->html.indexOf(QStringLiteral("<img"))),
              two = int(out->html.indexOf(QStringLiteral("two")));
    EXPECT_TRUE(one < pic && pic < two) << out->html.toStdString();
    // 500 twips / 15 = 33.3, cut to whole pixels.
    EXPECT_TRUE(out->html.contains(QStringLiteral("margin-left:33px"))) << out->html.toStdString();
    EXPECT_TRUE(out->html.contains(QStringLiteral("width=\"192\" height=\"96\"")));
    EXPECT_TRUE(out->html.contains(QStringLiteral("margin-top:32px"))); // 500 twips of room below it

    // A file that exists but does not decode must be refused just like one that is missing;
    // neither may give an empty picture.
    QFile junk(dir.filePath(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    EXPECT_THROW(ReportPicture::load(junk.fileName()), ReportError);
    EXPECT_THROW(ReportPicture::load(dir.filePath(QStringLiteral("none.png"))), ReportError);
}

TEST_F(ReportRenderTest, APdfCarriesTheHeaderTheDataAndThePageNumbers)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rooms.pdf"));
    // The limit of 5,000 lies above the dearest class at 4,500, so all 16 rooms of each station
    // are in: 32 rows.
    ReportOutput::exportPdf(*ReportRenderer::render(*rooms({QStringLiteral("2F"), 5000, QStringLiteral("12/03/2026")})), pdf);
    const QString text = pdfText(pdf);
    // The total after "Page 1 of" is left open, since it depends on how the text is laid out.
    for (const char* expected : {"ST. BRIGID MEDICAL CENTER", "1450 Rizal Avenue, San Isidro City", "ROOMS BY STATION",
                                 "As of 12/03/2026: 32 rooms", "Station 2F", "Station 3F", "316 class H", "1,350.00",
                                 "Page 1 of"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(ReportRenderTest, ALongReportRunsOverPagesEachWithItsHeader)
{
    // Two sections repeat over the same data set, so the rows are listed twice and the report is
    // sure to need more than one page.
    auto r = Report::fromText(QStringLiteral("[data m]\nSELECT HospNum, LastName FROM PATIENT_DATA..tbMaster ORDER BY HospNum\n"
                                             "[section 1]\n@repeat m\n<p>{m.HospNum} {m.LastName}</p>\n"
                                             "[section 2]\n@repeat m\n<p>again {m.HospNum}</p>"),
                              QStringLiteral("Long.rpt"));
    r->title = QStringLiteral("LONG LIST");
    r->setHospitalName(QStringLiteral("ST. BRIGID MEDICAL CENTER"));
    r->tables()[0].setLogOnInfo({}, &conn());
    const auto out = ReportRenderer::render(*r);
    QPrinter printer(QPrinter::HighResolution);
    // The document is laid out on the report's own page settings, as the export does, so its page
    // count can be compared with the PDF's.
    printer.setPageLayout(ReportOutput::pageLayout(out->page));
    const ReportDocument doc(*out, printer.pageLayout());
    ASSERT_GE(doc.pageCount(), 2);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    ReportOutput::exportPdf(*out, pdf);
    const QString text = pdfText(pdf);
    // The hospital name occurs once in each page's header and nowhere in the body, so counting it
    // counts the pages.
    EXPECT_EQ(text.count(QStringLiteral("ST. BRIGID MEDICAL CENTER")), doc.pageCount());
    // arg replaces both %1 marks with the same number: for three pages this looks for "Page 3 of
    // 3", the footer of the last page.
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %1").arg(doc.pageCount())));
    EXPECT_TRUE(text.contains(QStringLiteral("again 100060")));
}

// With no printer to print to, printDirect writes a PDF in the documents folder, returns its path
// and puts a notice in the status bar.
TEST_F(ReportRenderTest, DirectPrintWithoutAPrinterWritesAPdfAndTellsTheStatusBar)
{
    QTemporaryDir docs;
    // Points the output at a temporary folder, so the test does not write into the user's
    // documents. The subfolder does not exist yet and has to be made by the print.
    ReportOutput::setDocumentsFolder(docs.filePath(QStringLiteral("Documents")));
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    ReportHost::attach(area, main.statusBar());

    const QString where = ReportOutput::printDirect(*ReportRenderer::render(*rooms({QStringLiteral("3F"), 3000})));
    // The file name starts with the report's name without its extension, followed by an
    // underscore.
    EXPECT_TRUE(where.startsWith(docs.filePath(QStringLiteral("Documents/Rooms_")))) << where.toStdString();
    EXPECT_TRUE(where.endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(pdfText(where).contains(QStringLiteral("309 class E")));
    EXPECT_TRUE(ReportHost::lastNotice().contains(QDir::toNativeSeparators(where)));
    auto* notice = main.statusBar()->findChild<QLabel*>(QStringLiteral("ReportNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->text().contains(QStringLiteral("No printer is set up")));
    // The window is never shown, so isVisible would be false in any case; isHidden tells whether
    // the label itself was hidden.
    EXPECT_FALSE(notice->isHidden());

    // a second print of the same second gets a name of its own
    const QString again = ReportOutput::printDirect(*ReportRenderer::render(*rooms({QStringLiteral("3F"), 3000})));
    EXPECT_NE(again, where);
    // The host and the folder are set through static calls and outlast this test. The window is a
    // local, so the host must let go of the status bar before it is destroyed.
    ReportHost::attach(nullptr, nullptr);
    ReportOutput::setDocumentsFolder(QString());
}

// Both ways of writing must report a path that cannot be written as a ReportError, the direct
// print as well as the export.
TEST_F(ReportRenderTest, APrintThatCannotBeWrittenIsAnErrorNotACrash)
{
    QTemporaryDir docs;
    QFile blocker(docs.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // the documents "folder" lies below a file: it can be neither made nor written
    ReportOutput::setDocumentsFolder(docs.filePath(QStringLiteral("file/Documents")));
    EXPECT_THROW(ReportOutput::printDirect(*ReportRenderer::render(*rooms({QStringLiteral("3F"), 3000}))), ReportError);
    EXPECT_THROW(ReportOutput::exportPdf(*ReportRenderer::render(*rooms({})), docs.filePath(QStringLiteral("file/x.pdf"))),
                 ReportError);
    ReportOutput::setDocumentsFolder(QString());
}

// A PDF the disk cannot hold (here every write past 2 KB fails) is an error, never "saved as": no file
// cut short is left for the report, and a file written over stays as it was.
TEST_F(ReportRenderTest, APdfTheDiskCannotHoldIsAnErrorAndLeavesNoFileCutShort)
{
    QTemporaryDir docs;
    ReportOutput::setDocumentsFolder(docs.filePath(QStringLiteral("Documents")));
    // The folder is made beforehand, so that the only thing left to fail is the writing itself.
    ASSERT_TRUE(QDir().mkpath(docs.filePath(QStringLiteral("Documents"))));
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    ReportHost::attach(area, main.statusBar());
    const QString earlier = docs.filePath(QStringLiteral("earlier.pdf"));
    // Written while the disk still works: this is the good file that the failing export below
    // tries to replace.
    ReportOutput::exportPdf(*ReportRenderer::render(*rooms({QStringLiteral("2F"), 5000})), earlier);
    const QByteArray before = [&] { QFile f(earlier); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); }();
    // Shows that a report like this is larger than the 2048 bytes allowed below; otherwise the
    // failure might never be reached.
    ASSERT_GT(before.size(), 2048);
    const QString notice = ReportHost::lastNotice();
    {
        // The limit holds only inside this block. The checks after it, and the other tests, need
        // writing to work again.
        const FailingWrites full(2048);
        EXPECT_THROW(ReportOutput::printDirect(*ReportRenderer::render(*rooms({QStringLiteral("3F"), 3000}))), ReportError);
        try {
            ReportOutput::exportPdf(*ReportRenderer::render(*rooms({QStringLiteral("3F"), 3000})), earlier);
            ADD_FAILURE() << "the export was told as written";
        } catch (const ReportError& e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(QStringLiteral("The report \"Rooms.RPT\" could not be written on the file \"%1\" (")
                                                                         .arg(QDir::toNativeSeparators(earlier))))
                << e.what();
        }
    }
    // The direct print must take its unfinished file away again, or a damaged PDF would look like
    // a saved report.
    EXPECT_EQ(QDir(docs.filePath(QStringLiteral("Documents"))).entryList(QDir::Files), QStringList());
    EXPECT_EQ(ReportHost::lastNotice(), notice) << "no \"saved as\" told";
    QFile f(earlier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte for byte: the old file may be replaced only once the new one is complete.
    EXPECT_EQ(f.readAll(), before);
    ReportHost::attach(nullptr, nullptr);
    ReportOutput::setDocumentsFolder(QString());
}

// Drives the viewer as a form would: source and options first, then show, then viewReport, which
// renders the pages and fills the group tree.
TEST_F(ReportRenderTest, TheViewerShowsPagesZoomAndTheGroupTree)
{
    ReportViewer viewer;
    viewer.resize(800, 600);
    viewer.setReportSource(rooms({QStringLiteral("2F"), 5000}));
    viewer.setDisplayGroupTree(true);
    viewer.setEnableGroupTree(true);
    // isVisible on the group tree further down is true only if the window around it is shown.
    viewer.show();
    viewer.viewReport();
    viewer.zoom(100);
    EXPECT_EQ(viewer.zoomPercent(), 100);
    EXPECT_GE(viewer.pageCount(), 1);
    EXPECT_EQ(viewer.currentPage(), 1);
    EXPECT_TRUE(viewer.text().contains(QStringLiteral("316 class H")));
    EXPECT_TRUE(viewer.groupTree->isVisible());
    ASSERT_EQ(viewer.groupTree->topLevelItemCount(), 2);
    EXPECT_EQ(viewer.groupTree->topLevelItem(1)->text(0), QStringLiteral("3F"));
    // Each node keeps the page its group starts on as user data of column 0; a click on the node
    // goes to that page.
    const int page3F = viewer.groupTree->topLevelItem(1)->data(0, Qt::UserRole).toInt();
    EXPECT_GE(page3F, 1);
    // Goes to the last page first, so that the click has somewhere to come back from when the
    // report has several pages.
    viewer.showPage(viewer.pageCount());
    EXPECT_EQ(viewer.currentPage(), viewer.pageCount());
    Q_EMIT viewer.groupTree->itemClicked(viewer.groupTree->topLevelItem(1), 0);
    EXPECT_EQ(viewer.currentPage(), page3F);

    viewer.setDisplayGroupTree(false);
    viewer.setEnableGroupTree(false);
    EXPECT_FALSE(viewer.groupTree->isVisible());
    EXPECT_FALSE(viewer.enableGroupTree());
    EXPECT_FALSE(viewer.enableExportButton());
    // A null source is refused at once instead of failing later when the report is viewed.
    EXPECT_THROW(viewer.setReportSource(nullptr), ReportError);
}

TEST_F(ReportRenderTest, GroupTreeNodesPointAtThePagesTheirGroupsStartOn)
{
    // enough rows that the second station's rooms start on a later page
    auto r = Report::fromText(QStringLiteral("[data rooms]\nSELECT RoomID, StationID FROM BUILD_FILE..tbCoRoom ORDER BY StationID, RoomID\n"
                                             "[section 1]\n@repeat rooms\n@group StationID\n"
                                             "<p style=\"margin-bottom:60px\">{#group}<b>{rooms.StationID}</b> {/group}{rooms.RoomID}</p>"),
                              QStringLiteral("Pages.rpt"));
    // The paragraph margin spreads the rows out: the 16 rooms of the first station alone take 16 x
    // 60 = 960 pixels of spacing, plus their text lines.
    r->tables()[0].setLogOnInfo({}, &conn());
    ReportViewer viewer;
    viewer.setReportSource(r);
    viewer.setDisplayGroupTree(true);
    // The window is not shown in this test; laying out the pages and filling the tree does not
    // depend on it.
    viewer.viewReport();
    ASSERT_EQ(viewer.groupTree->topLevelItemCount(), 2);
    EXPECT_EQ(viewer.groupTree->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 1);
    // Checked as "later than 1" and not as a fixed page, because the exact break depends on the
    // fonts. If page numbers were not worked out from the layout, both nodes would point at page
    // 1.
    EXPECT_GT(viewer.groupTree->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 1);
}

} // namespace
