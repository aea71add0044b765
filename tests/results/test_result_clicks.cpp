/*
 * Checks what the results page shows once a row of one of its result lists is picked. A test opens
 * the page for a stay with show, fills a list through its load method, picks a row by click or
 * key, and then reads the labels, the interpretation box and the View button that belong to that
 * list. The expected texts are seeded rows, so the stay, the list and the row number have to fit
 * together. View is only tested for being enabled, not pressed.
 */
#include "ResultsFixture.h"

#include "results/ResultsData.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

class ResultClicks : public ResultsTest {};

TEST_F(ResultClicks, ImagingRowShowsItsParticularsAndInterpretation)
{
    show(stay(0));
    page->LoadXrayResults();
    clickRow(page->mshflexXray, 1);
    // Labels 6, 7 and 8 are compared with the cells of the clicked row (columns 1, 3 and 4) and
    // not with literals, which ties them to the row whatever the data holds.
    EXPECT_EQ(page->lblXrayInfo[6]->text(), page->mshflexXray->TextMatrix(1, 1));
    EXPECT_EQ(page->lblXrayInfo[9]->text(), "CHEST PA");
    EXPECT_EQ(page->lblXrayInfo[7]->text(), page->mshflexXray->TextMatrix(1, 3));
    EXPECT_EQ(page->lblXrayInfo[8]->text(), page->mshflexXray->TextMatrix(1, 4));
    EXPECT_EQ(page->lblXrayInfo[11]->text(), "VILLANUEVA , CARMELA "); // no middle name in the x-ray list
    EXPECT_TRUE(page->lblXrayInfo[10]->text().isEmpty());
    // Stored as RTF, shown in the plain box as its text.
    EXPECT_EQ(page->txtXrayInterp->toPlainText().toStdString(),
              "The lungs are clear. The heart is mildly enlarged (cardiothoracic ratio 0.56). No pleural effusion.\n\nImpression: Mild cardiomegaly.");
    EXPECT_TRUE(page->cmdResultX[2]->isEnabled());

    // A result with no interpretation: empty box, View still usable.
    clickRow(page->mshflexXray, 2);
    EXPECT_TRUE(page->txtXrayInterp->toPlainText().isEmpty());
    EXPECT_TRUE(page->cmdResultX[2]->isEnabled());
    // The name is joined as last, " , ", first, blank, middle. With all three parts empty only the
    // separators remain: blank, comma, two blanks.
    EXPECT_EQ(page->lblXrayInfo[11]->text(), " ,  ");
}

// A row is shown by keys as by a click: the arrows, then Return (or Space); before, the keys only
// moved the selection and View stayed off, so no result could be read without the mouse.
TEST_F(ResultClicks, EnterOrSpaceOnTheRowTheArrowsReachedShowsIt)
{
    // Member pointers let one body run over both lists; they are resolved against page inside the
    // loop, after show.
    const struct {
        const char* name;
        bool (ResultsPage::*load)();
        FlexGrid* ResultsPage::*grid;
        Qt::Key key;
    } cases[] = {{"x-ray, Return", &ResultsPage::LoadXrayResults, &ResultsPage::mshflexXray, Qt::Key_Return},
                 {"ultrasound, Space", &ResultsPage::LoadUltrasoundResults, &ResultsPage::mshflexUltra, Qt::Key_Space}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(stay(0));
        ASSERT_TRUE(((*page).*(c.load))());
        FlexGrid* grid = (*page).*(c.grid);
        // Rows counts the header, so 3 means two results and gives the Down key a row 2 to reach.
        ASSERT_GE(grid->Rows(), 3);
        grid->setFocus();
        grid->setCurrentCell(1, 1);
        QTest::keyClick(grid, Qt::Key_Down);
        ASSERT_EQ(grid->currentRow(), 2);
        QTest::keyClick(grid, c.key);
        const bool xray = grid == page->mshflexXray;
        // Both lists write into lblXrayInfo: the exam name of column 2 goes to label 9 for x-ray
        // and to label 14 for ultrasound.
        EXPECT_EQ(page->lblXrayInfo[xray ? 9 : 14]->text(), grid->TextMatrix(2, 2));
        EXPECT_TRUE((xray ? page->cmdResultX[2] : page->cmdResultU[2])->isEnabled());
    }
}

TEST_F(ResultClicks, RichBoxesShowStoredRtfFormatted)
{
    show(stay(0));
    page->LoadMRIResults();
    clickRow(page->MSHFlexMRI, 1);
    const QTextDocument* doc = page->txtMRIInterp->document();
    EXPECT_TRUE(doc->toPlainText().contains("No acute infarct on diffusion-weighted images."));
    EXPECT_FALSE(doc->toPlainText().contains("\\rtf"));
    const QTextBlock item = doc->find("Ventricles and sulci").block();
    // If the text is not found, find gives a null cursor and textList a null pointer; the
    // assertion stops the test before count is called on it.
    ASSERT_NE(item.textList(), nullptr);
    EXPECT_EQ(item.textList()->count(), 3);
    EXPECT_TRUE(page->cmdMRIResult[2]->isEnabled());

    page->LoadWomenCentreResults();
    clickRow(page->mshWCResults, 1);
    EXPECT_TRUE(page->txtWCInterpretation->toPlainText().startsWith("BREAST ULTRASOUND"));
    // The curly apostrophe is outside ASCII, so this also checks that such a character survives
    // the conversion from RTF.
    EXPECT_TRUE(page->txtWCInterpretation->toPlainText().contains("10 o\u2019clock"));
    EXPECT_EQ(page->lblXrayInfo[38]->text(), "BREAST ULTRASOUND (BILATERAL)");
    EXPECT_TRUE(page->cmdResultWC[1]->isEnabled());
}

TEST_F(ResultClicks, UltrasoundInterpretationShowsEvenWithoutCatalogueExam)
{
    show(stay(0));
    page->LoadUltrasoundResults();
    // Pins the row: if the seeded order changed, the test would stop here and not judge another
    // exam.
    ASSERT_EQ(page->mshflexUltra->TextMatrix(2, 2), "KUB ULTRASOUND"); // its code is not in the catalogue
    clickRow(page->mshflexUltra, 2);
    EXPECT_EQ(page->txtUltraInterp->toPlainText(), "Both kidneys normal in size and echo pattern. No stone or hydronephrosis.");
    EXPECT_EQ(page->lblXrayInfo[12]->text(), "MAGSAYSAY , ELENA REYES");
    EXPECT_EQ(page->lblXrayInfo[14]->text(), "KUB ULTRASOUND");
}

TEST_F(ResultClicks, EmptyListsDisableViewAndTheOtherVariants)
{
    // No result belongs to this stay, so each load below leaves its list without one.
    show(QStringLiteral("NO-SUCH-STAY"));
    struct Case { const char* name; bool (ResultsPage::*load)(); FlexGrid* ResultsPage::*grid; QPushButton* view; };
    // The table holds button pointers read from page, so it is built after show, and the loop does
    // not call show again.
    const Case cases[] = {{"x-ray", &ResultsPage::LoadXrayResults, &ResultsPage::mshflexXray, page->cmdResultX[2]},
                          {"ultrasound", &ResultsPage::LoadUltrasoundResults, &ResultsPage::mshflexUltra, page->cmdResultU[2]},
                          {"CT", &ResultsPage::LoadCTResults, &ResultsPage::mshflexCT, page->cmdCtexit[2]},
                          {"MRI", &ResultsPage::LoadMRIResults, &ResultsPage::MSHFlexMRI, page->cmdMRIResult[2]},
                          {"centre for women", &ResultsPage::LoadWomenCentreResults, &ResultsPage::mshWCResults, page->cmdResultWC[1]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Switched on by hand, so that the false below has to come from loading or clicking the
        // empty list and not from an earlier state.
        c.view->setEnabled(true);
        ((*page).*(c.load))();
        clickRow((*page).*(c.grid), 1);
        EXPECT_FALSE(c.view->isEnabled());
    }

    show(stay(1));
    page->Get_NuclearResults();
    clickRow(page->mshflexNuclear, 1);
    EXPECT_EQ(page->lblNuclearInfo[8]->text(), "MYOCARDIAL PERFUSION SCAN");
    EXPECT_EQ(page->lblNuclearInfo[9]->text(), "TAN , GRACE LIM");
    EXPECT_TRUE(page->txtNucInterp->toPlainText().startsWith("Reversible perfusion defect"));

    page->Get_HeartResults();
    EXPECT_FALSE(page->cmdExitResultE[2]->isEnabled());
    ASSERT_EQ(page->mshflexHeart->TextMatrix(3, 2), "CAROTID DUPLEX SCAN");
    clickRow(page->mshflexHeart, 3);
    EXPECT_EQ(page->lblHEart[9]->text(), "CAROTID DUPLEX SCAN");
    // The heart list joins its names without a blank before the comma, unlike the x-ray labels.
    EXPECT_EQ(page->lblHEart[10]->text(), "VILLAREAL, ANTONIO CRUZ");
    EXPECT_EQ(page->lblHEart[11]->text(), "QUIMPO, RAFAEL LIM");
    EXPECT_TRUE(page->cmdExitResultE[2]->isEnabled());

    page->Get_PTResults();
    clickRow(page->mshflexPT, 1);
    EXPECT_TRUE(page->txtPT[0]->toPlainText().startsWith("Tolerated ambulation"));
    EXPECT_TRUE(page->txtPT[2]->toPlainText().startsWith("Continue phase I"));

    page->LoadNeurologyResults();
    EXPECT_FALSE(page->cmdNeuro[1]->isEnabled());
    clickRow(page->mshflexNeuro, 1);
    EXPECT_TRUE(page->cmdNeuro[1]->isEnabled());
}
