// The nurse who answers No to the hand-off's question stays on the workspace's patient. Taken the
// user's way: the main window with its child area, the case list brought forward by the toolbar, a
// row clicked and double-clicked while the workspace holds orders for another patient. The main
// window's patient menus then act on the workspace's patient, not on the row chosen, and the case
// list keeps the row the nurse chose for its own actions.
#include "shell/ShellTest.h"

#include "patients/GridDriver.h"
#include "ordering/OrdersGrid.h"
#include "ordering/PickList.h"
#include "ordering/frmRemarks.h"
#include "platform/ui/FlexGrid.h"
#include "registration/frmRegistration.h"
#include "shared/MainWindowLinks.h"
#include "workspace/frmFinal.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace GridDriver;

namespace {

class HandOffKept : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        connectPatientSearch();
        w->show();
        w->activateWindow();
        settle();
    }
    void TearDown() override
    {
        delete frmRegistration::existing();
        delete frmFinal::existing();
        settle();
        ShellTest::TearDown();
    }
    frmCathPatients* caseListByToolbar()
    {
        w->Toolbar1_ButtonClick(QStringLiteral("Open"));
        settle();
        return frmCathPatients::existing();
    }
    // Creatinine ticked in the workspace's laboratory list, its specimen picked: an order not yet sent.
    static void orderCreatinine(frmFinal* ws)
    {
        UiScript::queueDialog(QStringLiteral("frmRemarks"), [](QDialog* d) {
            auto* r = static_cast<frmRemarks*>(d);
            r->cmdSpecimen_Click();
            for (int row = 1; row < r->mshflexSpecimen->Rows(); ++row)
                if (r->mshflexSpecimen->TextMatrix(row, 1) == QLatin1String("SER")) {
                    r->mshflexSpecimen->setCurrentCell(row, 2);
                    r->mshflexSpecimen_Click();
                }
            QTest::mouseClick(r->Command1, Qt::LeftButton);
        });
        PickList::Find(ws->lstListLaboratory, QStringLiteral("LB"), QStringLiteral("CREA"))->setCheckState(Qt::Checked);
    }
};

TEST_F(HandOffKept, AfterNoTheMenusActOnTheWorkspacesPatientAndTheListKeepsTheChosenRow)
{
    const QString kept = QStringLiteral("2026900001"), chosen = QStringLiteral("2026900003"); // ABELLERA, CABRERA
    frmCathPatients* list = caseListByToolbar();
    ASSERT_TRUE(list);
    doubleClickRow(list->MSHFlexList, rowOf(list->MSHFlexList, kept));
    settle();
    frmFinal* ws = frmFinal::existing();
    ASSERT_TRUE(ws);
    orderCreatinine(ws);
    ASSERT_FALSE(OrdersGrid::IsEmpty(*ws->mshflexOrders));

    ASSERT_EQ(caseListByToolbar(), list);
    const int row = rowOf(list->MSHFlexList, chosen);
    ASSERT_GT(row, 1);
    UiScript::reset();
    UiScript::queueAnswer(vbNo);
    doubleClickRow(list->MSHFlexList, row);
    settle();
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_TRUE(UiScript::shown().first().text.startsWith(QStringLiteral("What was entered for ABELLERA"))) << UiScript::lastText().toStdString();
    EXPECT_EQ(ws->Patient.IDNum, kept);

    // the patient's ledger prints the patient of the window in front
    ReportLog::clear();
    w->mnuLedger->trigger();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const QVariantList& ledger = ReportLog::calls().first().params;
    EXPECT_EQ(ledger.at(8).toString(), kept);
    EXPECT_TRUE(ledger.at(4).toString().startsWith(QStringLiteral("ABELLERA"))) << ledger.at(4).toString().toStdString();

    // back in the list, its actions name the row chosen
    ASSERT_EQ(caseListByToolbar(), list);
    EXPECT_EQ(list->MSHFlexList->Row(), row);
    QString edited;
    UiScript::queueDialog(QStringLiteral("frmRegistration"), [&edited](QDialog* d) {
        edited = static_cast<frmRegistration*>(d)->txtLastName->text();
        static_cast<frmRegistration*>(d)->cmdClose->click();
    });
    QTest::mouseClick(list->lblEdit, Qt::LeftButton);
    settle();
    EXPECT_EQ(edited, QStringLiteral("CABRERA"));
}

} // namespace
