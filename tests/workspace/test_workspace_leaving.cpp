/*
 * Checks what happens when the workspace is left through its exit button or closed as a window,
 * and what its report labels run. Dialog handlers and answers are queued in UiScript before the
 * click that uses them, because the click works through its prompts before it returns; the
 * recorded texts and dialogs are compared afterwards. The EnableCathLabRegistration parameter
 * decides which list the exit returns to: 1 gives frmCathPatients, 0 gives frmSearch. Closed
 * windows are deleted late, so deferred deletes are flushed before a test asks which windows
 * remain.
 */
#include "support/ListItems.h"
#include "WorkspaceFixture.h"

#include "patients/frmCathPatients.h"
#include "patients/frmSearch.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"
#include "shared/frmMessage.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QCoreApplication>
#include <QEvent>

namespace {

class WorkspaceLeaving : public WorkspaceTest {
protected:
    // The windows have to be gone before the base fixture tears down. close() on a delete-on-close
    // window only posts its deletion, and no event loop runs here to deliver it, so the posted
    // deletions are sent by hand; the null receiver means those of all objects.
    void TearDown() override
    {
        for (QWidget* w : WindowRegistry::loaded()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WorkspaceTest::TearDown();
    }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // A window of the ordering page that the workspace is to close.
    static QWidget* picker(const char* name)
    {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        // With this attribute a close ends in deletion, which lets a QPointer to the picker show
        // whether it was closed.
        w->setAttribute(Qt::WA_DeleteOnClose, true);
        WindowRegistry::add(w);
        return w;
    }
};

TEST_F(WorkspaceLeaving, UnsentOrderAsksFirstAndYesSendsIt)
{
    frmFinal* w = open(admission(0));
    // Text in row 1, the first below the headings, turns the blank order row into an unsent order.
    w->mshflexOrders->setTextMatrix(1, 1, QStringLiteral("LAB"));
    w->tabSSTab1->setCurrentIndex(6);
    UiScript::queueDialog(QStringLiteral("frmMessage"), [](QDialog* d) { static_cast<frmMessage*>(d)->cmdOption_Click(0); });
    // Answers are taken in the order queued: the first No goes to the retry question after the
    // validation, the second to the exit question.
    UiScript::queueAnswer(vbNo);  // the save's validation is left: not to try again
    UiScript::queueAnswer(vbNo);  // "Do you want to exit?"
    w->cmdExit->click();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList({"frmMessage", "frmTransaction_UserValidation"}));
    // Sending moved the workspace from page 6 to page 0, although the save itself was given up.
    EXPECT_EQ(w->tabSSTab1->currentIndex(), 0);
    ASSERT_GE(UiScript::texts().size(), 2);
    EXPECT_EQ(ItemAt(UiScript::texts(), -1), "Do you want to exit?");
    EXPECT_TRUE(frmFinal::isLoaded()) << "No to the exit question keeps the workspace even after the save";
}

TEST_F(WorkspaceLeaving, UnsentOrderAnsweredNoSendsNothing)
{
    frmFinal* w = open(admission(0));
    // No cell is filled in: the extra row alone, three rows against the two of a blank grid, has
    // to bring up the question.
    w->mshflexOrders->setRows(3);
    w->tabSSTab1->setCurrentIndex(6);
    UiScript::queueDialog(QStringLiteral("frmMessage"), [](QDialog* d) { static_cast<frmMessage*>(d)->cmdOption_Click(1); });
    UiScript::queueAnswer(vbNo);
    w->cmdExit->click();
    EXPECT_EQ(UiScript::texts(), QStringList{"Do you want to exit?"});
    // Declining to send leaves the user on the page they were on, unlike the Yes case, which ends
    // on page 0.
    EXPECT_EQ(w->tabSSTab1->currentIndex(), 6);
}

TEST_F(WorkspaceLeaving, BlankOrderRowAsksOnlyTheExitQuestion)
{
    frmFinal* w = open(admission(0));
    UiScript::queueAnswer(vbNo);
    w->cmdExit->click();
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    EXPECT_EQ(UiScript::texts(), QStringList{"Do you want to exit?"});
}

TEST_F(WorkspaceLeaving, ExitReturnsToTheCaseListAndClosesTheGeneralList)
{
    setParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("1"));
    // The general list is loaded beforehand so that its absence at the end shows the exit closed
    // it.
    frmSearch::instance();
    frmFinal* w = open(admission(0));
    UiScript::queueAnswer(vbYes);
    w->cmdExit->click();
    flushDeletes();
    EXPECT_FALSE(frmFinal::isLoaded());
    EXPECT_TRUE(frmCathPatients::isLoaded());
    EXPECT_FALSE(frmSearch::isLoaded());
}

TEST_F(WorkspaceLeaving, ExitReturnsToTheGeneralListWithItsHandOffLabelsOff)
{
    setParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("0"));
    frmSearch* list = frmSearch::instance();
    // The labels are switched on first, so finding them off later can only come from the exit.
    for (QLabel* l : list->lblProcedures) l->setEnabled(true);
    frmFinal* w = open(admission(0));
    UiScript::queueAnswer(vbYes);
    w->cmdExit->click();
    flushDeletes();
    ASSERT_TRUE(frmSearch::isLoaded());
    for (QLabel* l : frmSearch::existing()->lblProcedures) EXPECT_FALSE(l->isEnabled());
    EXPECT_FALSE(frmCathPatients::isLoaded());
}

TEST_F(WorkspaceLeaving, ExitClosesEveryPickerTheFrameLeavesTheNeurologyOne)
{
    // QPointer turns null when its widget is destroyed, so each pointer tells whether its picker
    // is gone without touching a deleted object.
    QPointer<QWidget> pt = picker("frmPTFile"), neuro = picker("frmNeuRoExams");
    frmFinal* w = open(admission(0));
    // Closing the window directly takes frmPTFile with it but leaves frmNeuRoExams. The exit
    // button further down closes both.
    w->close();
    flushDeletes();
    EXPECT_TRUE(pt.isNull());
    EXPECT_FALSE(neuro.isNull());

    // The first frmPTFile picker no longer exists, so the second half needs a new one; the
    // neurology picker is still the one from the start.
    pt = picker("frmPTFile");
    w = open(admission(0));
    UiScript::queueAnswer(vbYes);
    w->cmdExit->click();
    flushDeletes();
    EXPECT_TRUE(pt.isNull());
    EXPECT_TRUE(neuro.isNull());
}

TEST_F(WorkspaceLeaving, HiddenReportLabelsRunTheirReportsAtOnce)
{
    frmFinal* w = open(admission(0));
    const QString id = w->txtID->text();
    for (QLabel* l : w->lblReports) {
        EXPECT_TRUE(l->isHidden());
        EXPECT_FALSE(l->isEnabled());
    }
    // One row for each label: the report file, its parameters in the order the report takes them,
    // the window caption and whether the group tree shows. Only label 3 shows the tree.
    struct Case { int index; const char* file; QVariantList params; const char* caption; bool tree; };
    const Case cases[] = {
        {0, "Diet_List.Rpt", {"CL", Session.HospName.trimmed(), Session.HospAddress.trimmed(), Session.CurrentStationName.toString().trimmed() + " - Diet List"}, "Diet List", false},
        {1, "CensusByStation_QZV.rpt", {Session.ServerDate.toString("MM/dd/yyyy")}, "Census Report by Station", false},
        {2, "NurseDischargeReport.rpt", {Session.CurrentStationName.toString().trimmed(), Session.HospName.trimmed(), Session.HospAddress.trimmed()}, "Discharged List", false},
        {3, "List_of_RequestOrders.Rpt", {id}, "", true},
        {4, "Posted Medicines.RPT", {id}, "", false},
        {5, "Posted Supplies.RPT", {id}, "", false},
        {6, "List_Of_Proccess_Request_New.rpt", {id, "CL"}, "List of Processed Request", false},
    };
    for (const Case& c : cases) {
        // Clearing the log for each label makes the count of 1 mean this label's single report,
        // not a running total.
        ReportLog::clear();
        w->lblReports_Click(c.index);
        ASSERT_EQ(ReportLog::calls().size(), 1) << c.index;
        const ReportCall& call = ReportCallAt(0);
        EXPECT_EQ(call.fileName(), c.file);
        EXPECT_EQ(call.params, c.params) << c.index;
        EXPECT_EQ(call.caption, c.caption);
        EXPECT_EQ(call.showGroupTree, c.tree);
        EXPECT_TRUE(call.error.isEmpty()) << c.index << ' ' << call.error.toStdString();
    }
    EXPECT_TRUE(UiScript::shown().isEmpty()) << "no right and no date prompt on the labels";
}

TEST_F(WorkspaceLeaving, PointerOverAReportLabelColoursItYellowAndTheOthersBlue)
{
    frmFinal* w = open(admission(0));
    w->lblReports_MouseMove(2);
    // With the pointer over label 2, that one is yellow and the other six have the dark blue.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(w->lblReports[i]->palette().color(QPalette::WindowText), i == 2 ? QColor(255, 255, 0) : QColor(0, 0, 0xC0));
}

TEST_F(WorkspaceLeaving, ThePostedMedicinesHaveTheirColumnHeadings)
{
    frmFinal* w = open(admission(0));
    ReportLog::clear();
    w->lblReports_Click(4);
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const QString text = ReportCallAt(0).text;
    const QString medicine = conn().query("SELECT I.ItemName FROM BILLING..tbBillDailyBill B JOIN INVENTORY..TBINVMASTER I "
                                          "ON I.ItemID = B.ItemID WHERE B.IDNum = ? AND B.RevenueID = 'PH'", {admission(0)})
                                 .text("ItemName").trimmed();
    // An empty name would be found at position 0 and prove nothing about the order of the text, so
    // the test stops here without a posted medicine.
    ASSERT_FALSE(medicine.isEmpty());
    const qsizetype headings = text.indexOf(QStringLiteral("Date\nMedicine\nQuantity\nAmount"));
    EXPECT_GE(headings, 0) << text.toStdString();
    // A medicine missing from the report gives -1, which is below any heading position found, so
    // this fails for a missing name as well as for one printed above the headings.
    EXPECT_GT(text.indexOf(medicine), headings);
    // The report opened a viewer as a window of its own; it is closed here so that it does not
    // outlive the test.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("frmReportViewer")) top->close();
}

} // namespace
