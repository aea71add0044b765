// Leaving the program with windows still open: they all close while the connection is open, so a
// window that reads its lists again when it comes to the front never meets a closed connection.
#include "shell/ShellTest.h"
#include "support/ScriptedValidation.h"

#include "assessment/frmCashAssessment.h"
#include "platform/ui/FlexGrid.h"
#include "shared/reports/frmReportViewer.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class Shutdown : public ShellTest {};

TEST_F(Shutdown, ExitWithAnAssessmentSlipStillOpenSaysNothingButItsQuestion)
{
    const QString id = QStringLiteral("2026900001");
    conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = ?"), {id});
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = 0 WHERE IDNum = ?"), {id}); // cash basis
    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, IDNum, TransDate, RevenueID, ItemID, "
                                  "Description, Quantity, Amount, UserID, Status) VALUES ('CL0001', 'CASH', ?, ?, 'HS', 'HS001', "
                                  "'PENDING ONE', 1, 300, 'CL001', 'PENDING')"),
                   {id, QDateTime(today(), QTime(9, 0))});
    w->show();
    w->activateWindow();
    settle();
    w->mnuOpen_Click();
    frmFinal* f = openWorkspace(id);
    ASSERT_TRUE(f);
    f->cmdNextPatient_Click(7); // CASH Assessment Entry
    settle();
    frmCashAssessment* entry = frmCashAssessment::existing();
    ASSERT_TRUE(entry) << UiScript::lastText().toStdString();
    ASSERT_GE(entry->MSHFlexList->Rows(), 2);
    entry->MSHFlexList->setCurrentCell(1, 1);
    entry->MSHFlexList_Click();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    entry->cmdOption[0]->click(); // Reprint: the slip in a viewer in front of the entry
    settle();
    ASSERT_TRUE(w->mdiArea->activeSubWindow());
    ASSERT_TRUE(qobject_cast<frmReportViewer*>(w->mdiArea->activeSubWindow()->widget())) << UiScript::lastText().toStdString();

    UiScript::reset();
    UiScript::queueAnswer(vbYes);
    w->mnuExitApps->trigger();
    settle();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Are you sure you want to close Ostrivan?")});
    EXPECT_FALSE(frmCashAssessment::isLoaded());
    EXPECT_EQ(Session.CurrentUser, nullptr);
}

} // namespace
