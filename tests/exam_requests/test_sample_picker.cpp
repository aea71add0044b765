// The specimen picker: one specimen is taken at once, several wait for a double-click.
#include "support/TestDatabase.h"

#include "exam_requests/SamplePicker.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class SpecimenPickerTest : public DbTest {
protected:
    void TearDown() override
    {
        delete frmSpecimenEntry::existing();
        DbTest::TearDown();
    }
    frmSpecimenEntry* load(const QString& exam)
    {
        frmSpecimenEntry* w = frmSpecimenEntry::instance();
        w->ItemID = exam;
        w->LoadData();
        return w;
    }
};

TEST_F(SpecimenPickerTest, LoadDataByNumberOfSpecimens)
{
    struct Case {
        const char *exam, *picked, *shown;
        bool several, readOnly;
    } cases[] = {
        {"CBC", "BLD", "WHOLE BLOOD (EDTA)", false, true},
        {"ESR", "ESRT", "NONE", false, true},      // a code the specimen table does not know
        {"NOSUCH", "", "", false, false},          // no specimen at all
        {"CREA", "", "", true, false},             // two: the user picks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exam);
        frmSpecimenEntry* w = load(QString::fromLatin1(c.exam));
        EXPECT_EQ(w->SpecimenID(), c.picked);
        EXPECT_EQ(w->txtSpecimen->text(), c.shown);
        EXPECT_EQ(w->Morethan1(), c.several);
        EXPECT_EQ(w->txtSpecimen->isReadOnly(), c.readOnly);
        EXPECT_EQ(w->grdSpecimen->isHidden(), !c.several);
        delete w;
    }
}

TEST_F(SpecimenPickerTest, SeveralSpecimensAreListedByNameAndPickedByDoubleClick)
{
    frmSpecimenEntry* w = load(QStringLiteral("CREA"));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    FlexGrid* g = w->grdSpecimen;
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(0, 1), "SERUM");
    EXPECT_EQ(g->TextMatrix(1, 1), "URINE");
    EXPECT_EQ(g->columnWidth(0), 0);
    const QRect urine = g->visualRect(g->model()->index(1, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, urine.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, urine.center());
    EXPECT_EQ(w->SpecimenID(), "URN");
    EXPECT_EQ(w->txtSpecimen->text(), "URINE");
    EXPECT_TRUE(g->isHidden());
    // "..." with a name does nothing; an emptied box brings the list back, the pick still stands.
    w->cmdSearch->click();
    EXPECT_TRUE(g->isHidden());
    w->txtSpecimen->clear();
    EXPECT_FALSE(g->isHidden());
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(w->SpecimenID(), "URN");
    QTest::keyClicks(w->txtSpecimen, "SERUM"); // typed text is never the answer
    EXPECT_EQ(w->SpecimenID(), "URN");
    w->cmdEnter->click();
    EXPECT_FALSE(w->isVisible());
}

// The picker answers each exam afresh: a specimen chosen for one exam never answers the next.
TEST_F(SpecimenPickerTest, PickAnswersEachExamAfresh)
{
    UiScript::setActive(true);
    UiScript::queueDialog(QStringLiteral("frmSpecimenEntry"), [](QDialog* d) {
        auto* w = static_cast<frmSpecimenEntry*>(d);
        w->grdSpecimen->setCurrentCell(1, 1);
        w->grdSpecimen_DblClick();
        w->cmdEnter->click();
    });
    EXPECT_EQ(frmSpecimenEntry::Pick(QStringLiteral("CREA")), "URN");
    EXPECT_EQ(frmSpecimenEntry::Pick(QStringLiteral("CBC")), "BLD"); // one specimen: nothing shown
    EXPECT_EQ(frmSpecimenEntry::Pick(QStringLiteral("NOSUCH")), "");
    UiScript::queueDialog(QStringLiteral("frmSpecimenEntry"), [](QDialog*) {}); // closed without a choice
    EXPECT_EQ(frmSpecimenEntry::Pick(QStringLiteral("CREA")), "");
    EXPECT_EQ(UiScript::dialogsRun(), (QStringList{"frmSpecimenEntry", "frmSpecimenEntry"}));
}

} // namespace
