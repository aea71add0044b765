// The nurse who answers No to the hand-off's question stays on the workspace's patient. Taken the
// user's way: the main window with its child area, the case list brought forward by the toolbar, a
// row clicked and double-clicked while the workspace holds orders for another patient. The main
// window's patient menus then act on the workspace's patient, not on the row chosen, and the case
// list keeps the row the nurse chose for its own actions.
#include "support/ListItems.h"
#include "shell/ShellTest.h"

#include "patients/GridDriver.h"
#include "charging/ChargingComponents.h"
#include "charging/frmCharge.h"
#include "ordering/OrdersGrid.h"
#include "ordering/PickList.h"
#include "ordering/frmRemarks.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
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
        delete frmRecievable::existing();
        frmSearchRecievable::Unload();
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
        const QVariantList& p = ReportCallAt(0).params;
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
    EXPECT_TRUE(ShownBox(0).text.startsWith(QStringLiteral("What was entered for ABELLERA"))) << UiScript::lastText().toStdString();
    EXPECT_EQ(ws->Patient.IDNum, kept);

    // the patient's ledger prints the patient of the window in front
    ReportLog::clear();
    w->mnuLedger->trigger();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const QVariantList& ledger = ReportCallAt(0).params;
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
    EXPECT_TRUE(ShownBox(0).text.startsWith(QStringLiteral("What was entered for SANTOS"))) << UiScript::lastText().toStdString();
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

// The Receivable Update picked a discharged stay and holds a row typed for it; the case list then
// chose another patient, and a pick of another stay was answered No: the menus print the stay the
// Receivable Update shows while it is open, and the case list's patient once it is closed.
TEST_F(HandOffKept, AfterNoInTheReceivableUpdateTheMenusActOnItsPatientWhileItIsOpen)
{
    const ChargingComponents components(conn()); // as the start-up makes them
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName, Sex) VALUES "
                                  "('R9001', 'DELAROSA', 'JUAN', 'PONCE', 'M'), ('R9002', 'DELACRUZ', 'ANA', 'REYES', 'F')"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum, BillingDate) "
                                  "VALUES ('RX001', 'R9001', '2026-11-02 08:00:00', '2026-11-09 10:00:00', '205', '', '2026-11-10 09:00:00'), "
                                  "('RX002', 'R9002', '2026-11-03 08:00:00', '2026-11-08 10:00:00', '205', '', '2026-11-09 09:00:00')"));
    // the search, the stay's admission number typed, the row chosen with Enter
    const auto pick = [](frmRecievable* r, const QString& id) {
        UiScript::queueDialog(QStringLiteral("frmSearchRecievable"), [id](QDialog* d) {
            auto* s = static_cast<frmSearchRecievable*>(d);
            s->txtSearch[2]->setText(id);
            s->Command1->click();
            for (int row = 1; row < s->MSHFlexList->Rows(); ++row)
                if (s->MSHFlexList->TextMatrix(row, 2) == id) s->MSHFlexList->setCurrentCell(row, 1);
            QTest::keyClick(s->MSHFlexList, Qt::Key_Return);
        });
        QTest::mouseClick(r->Command1[3], Qt::LeftButton);
        settle();
    };
    frmCathPatients* list = caseListByToolbar();
    ASSERT_TRUE(list);
    clickRow(list->MSHFlexList, rowOf(list->MSHFlexList, QStringLiteral("2026900001"))); // ABELLERA
    w->mnuRecvbles->trigger();
    settle();
    frmRecievable* receivable = frmRecievable::existing();
    ASSERT_TRUE(receivable);
    pick(receivable, QStringLiteral("RX001"));
    ASSERT_EQ(receivable->txtID->text(), QStringLiteral("RX001")) << UiScript::texts().join(" | ").toStdString();
    typeRow(receivable->mshflexEntry);
    ASSERT_EQ(receivable->mshflexEntry->TextMatrix(1, 2), QStringLiteral("HS001")) << UiScript::texts().join(" | ").toStdString();

    // the case list chooses CABRERA: the newer choice, which the menus print
    const QString chosen = QStringLiteral("2026900003");
    ASSERT_EQ(caseListByToolbar(), list);
    clickRow(list->MSHFlexList, rowOf(list->MSHFlexList, chosen));
    ASSERT_EQ(ledgerPatient().first, chosen);

    // back in the Receivable Update another stay is picked, and the question answered No
    UiScript::reset();
    UiScript::queueAnswer(vbNo);
    receivable->activateWindow();
    pick(receivable, QStringLiteral("RX002"));
    EXPECT_TRUE(UiScript::lastText().startsWith(QStringLiteral("What was entered for DELAROSA"))) << UiScript::texts().join(" | ").toStdString();
    ASSERT_EQ(receivable->txtID->text(), QStringLiteral("RX001"));

    const QPair<QString, QString> whileOpen = ledgerPatient();
    EXPECT_EQ(whileOpen.first, QStringLiteral("RX001"));
    EXPECT_TRUE(whileOpen.second.startsWith(QStringLiteral("DELAROSA"))) << whileOpen.second.toStdString();

    // closing it turns the patient menus off; when they act again, it is on the case list's patient
    receivable->close();
    settle();
    EXPECT_EQ(MainWindowLinks::MenuPatient().SelectedIDNum, chosen);
}

} // namespace
