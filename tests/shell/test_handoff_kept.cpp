// The nurse who answers No to the hand-off's question stays on the workspace's patient. Taken the
// user's way: the main window with its child area, the case list brought forward by the toolbar, a
// row clicked and double-clicked while the workspace holds orders for another patient. The main
// window's patient menus then act on the workspace's patient, not on the row chosen, and the case
// list keeps the row the nurse chose for its own actions.
#include "shell/ShellTest.h"
#include "support/QtPrint.h"

#include "patients/GridDriver.h"
#include "charging/ChargingComponents.h"
#include "charging/frmCharge.h"
#include "ordering/OrdersGrid.h"
#include "ordering/PickList.h"
#include "ordering/frmRemarks.h"
#include "platform/ui/EntryGrid.h"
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
        showMainWindow();
    }
    void TearDown() override
    {
        delete frmCharge::existing();
        delete frmRegistration::existing();
        delete frmFinal::existing();
        settle();
        ShellTest::TearDown();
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
    // A row typed into the entry grid and left unsaved: department, item, quantity, each with Enter.
    static void typeRow(EntryGrid* g)
    {
        for (const char* text : {"HS", "HS001", "1"}) {
            g->txtEntry->selectAll();
            QTest::keyClick(g->txtEntry, Qt::Key_Backspace);
            QTest::keyClicks(g->txtEntry, QString::fromLatin1(text));
            QTest::keyClick(g->txtEntry, Qt::Key_Return);
        }
    }
    // What the patient's ledger prints now: admission number and name.
    QPair<QString, QString> ledgerPatient()
    {
        ReportLog::clear();
        w->mnuLedger->trigger();
        if (ReportLog::calls().size() != 1) return {};
        const QVariantList& p = ReportLog::calls().first().params;
        return {p.at(8).toString(), p.at(4).toString()};
    }
};

TEST_F(HandOffKept, AfterNoTheMenusActOnTheWorkspacesPatientAndTheListKeepsTheChosenRow)
{
    const QString kept = QStringLiteral("2026900001"), chosen = QStringLiteral("2026900003"); // ABELLERA, CABRERA
    frmFinal* ws = workspaceFromList(kept);
    ASSERT_TRUE(ws);
    frmCathPatients* list = frmCathPatients::existing();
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

// The workspace went on to another patient (it held nothing), and Charging Entry, still holding a
// row typed for the first, was kept on it by a No: the menus print the patient Charging Entry shows
// while it is open, and the workspace's once it is closed.
TEST_F(HandOffKept, AfterNoInChargingEntryTheMenusActOnItsPatientWhileItIsOpen)
{
    const QString kept = QStringLiteral("2026000002"), chosen = QStringLiteral("2026000003"); // SANTOS, UY
    const ChargingComponents components(conn()); // as the start-up makes them
    frmFinal* ws = workspaceFromList(kept);
    ASSERT_TRUE(ws);
    QTest::mouseClick(ws->cmdNextPatient[5], Qt::LeftButton); // Charging Entry
    settle();
    frmCharge* charging = frmCharge::existing();
    ASSERT_TRUE(charging) << UiScript::lastText().toStdString();
    typeRow(charging->mshflexEntry);
    ASSERT_EQ(charging->mshflexEntry->TextMatrix(1, 2), QStringLiteral("HS001")) << UiScript::texts().join(" | ").toStdString() << charging->mshflexEntry->TextMatrix(1, 1).toStdString();

    UiScript::reset();
    ASSERT_EQ(workspaceFromList(chosen), ws);
    ASSERT_EQ(ws->Patient.IDNum, chosen) << UiScript::lastText().toStdString();
    UiScript::queueAnswer(vbNo);
    QTest::mouseClick(ws->cmdNextPatient[5], Qt::LeftButton);
    settle();
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_TRUE(UiScript::shown().first().text.startsWith(QStringLiteral("What was entered for SANTOS"))) << UiScript::lastText().toStdString();
    ASSERT_EQ(charging->txtID->text().trimmed(), kept);

    const QPair<QString, QString> whileOpen = ledgerPatient();
    EXPECT_EQ(whileOpen.first, kept);
    EXPECT_TRUE(whileOpen.second.startsWith(QStringLiteral("SANTOS"))) << whileOpen.second.toStdString();

    delete charging;
    settle();
    const QPair<QString, QString> afterClose = ledgerPatient();
    EXPECT_EQ(afterClose.first, chosen);
    EXPECT_TRUE(afterClose.second.startsWith(QStringLiteral("UY"))) << afterClose.second.toStdString();
}

} // namespace
