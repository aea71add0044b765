// The angiography report generator reached by two roads: the main menu shows it modelessly, the
// result inquiry's Select on an exam of format "4" runs it modally.
#include "support/ListItems.h"
#include "support/ProcedureReportFixture.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "procedure_report/frmCoronaryAngiographyVRNK.h"
#include "procedure_report/frmResultInquiry.h"
#include "shell/mdiCathLabMenu.h"

#include <QAction>
#include <QPushButton>

namespace {

class ReportGeneratorRoads : public ProcedureReportTest {
protected:
    static int examRow(FlexGrid* g, const QString& requestNum)
    {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 4) == requestNum) return r;
        return -1;
    }
};

// The generator open from the main menu (modeless) is not run modally as well by Select: the
// road is refused in words and the generator stays as it is.
TEST_F(ReportGeneratorRoads, SelectRefusesTheGeneratorAlreadyOpenFromTheMenu)
{
    UiScript::setStrict(true);
    mdiCathLabMenu::instance()->mnuCoronaryAngiographyVRNK->trigger();
    frmCoronaryAngiographyVRNK* generator = frmCoronaryAngiographyVRNK::existing();
    ASSERT_TRUE(generator && generator->isVisible());
    auto* list = frmResultInquiry::instance();
    list->setIDNum(QStringLiteral("2026000011"));
    list->show();
    const int row = examRow(list->mshFlexExams, QStringLiteral("CL0000055")); // CL104: format "4"
    ASSERT_NE(row, -1);
    list->mshFlexExams->setCurrentCell(row, 2);
    list->cmdSelect->click();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList());
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).text, QStringLiteral("The report generator is already open."));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Message"));
    EXPECT_TRUE(generator->isVisible());
    EXPECT_FALSE(generator->isModal());
    delete generator;
    delete mdiCathLabMenu::existing();
}

} // namespace
