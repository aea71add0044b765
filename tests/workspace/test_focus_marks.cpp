// Every stop of Tab and Shift+Tab shows where the keys are: the windows as the program opens them,
// walked from where each opens, both ways round.
#include "EntryWindowsFixture.h"

#include "support/FocusChain.h"

#include "access/UserValidation.h"
#include "access/frmCMRemarks.h"
#include "access/frmTransaction_UserValidation.h"
#include "platform/ui/FlexGrid.h"
#include "shell/settings/frmControlPanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

class FocusMarks : public EntryWindowsTest {
protected:
    // The window in front, as the window system gives it the keys.
    static void inFront(QWidget* window)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Twice round the chain each way from where the keys are, the first Shift+Tab first.
    static QStringList walk()
    {
        QStringList faults = FocusChainFaults(40, true);
        faults << FocusChainFaults(40, false);
        faults.removeDuplicates();
        return faults;
    }
};

TEST_F(FocusMarks, EveryStopOfTabAndShiftTabShowsTheKeys)
{
    struct Window {
        const char* name;
        // opens the window and walks it where the program runs it (a modal one inside its own loop)
        std::function<QStringList()> openAndWalk;
    };
    const Window windows[] = {
        {"Cash Assessment Entry",
         [this] {
             throughWorkspace(CashAssessment)(QStringLiteral("2026900003"));
             inFront(frmCashAssessment::existing());
             return walk();
         }},
        {"Assessment Entry For Clinical Department",
         [this] {
             throughWorkspace(ClinicalAssessment)(QStringLiteral("2026900003"));
             inFront(frmAssessmentClinical::existing());
             return walk();
         }},
        {"Station - Control Panel, RVS codes in Edit",
         [] {
             QStringList faults;
             frmControlPanel* cp = frmControlPanel::instance();
             UiScript::queueDialog(QStringLiteral("frmControlPanel"), [&faults, cp](QDialog*) {
                 inFront(cp);
                 cp->SSTab1->setCurrentIndex(2);
                 cp->cmdSaveRVS->setFocus(Qt::TabFocusReason);
                 QTest::keyClick(cp->cmdSaveRVS, Qt::Key_Space); // Edit: the procedures' list takes the keys
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // the first procedure chosen
                 faults = walk();
                 UiScript::queueAnswer(vbYes);
                 cp->cmdCloseRVS->click(); // Cancel
                 cp->reject();
             });
             runModal(cp);
             delete frmControlPanel::existing();
             return faults;
         }},
        {"List of CM Remarks, from a revocation's validation",
         [] {
             QStringList faults;
             UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [&faults](QDialog* d) {
                 auto* v = static_cast<frmTransaction_UserValidation*>(d);
                 UiScript::queueDialog(QStringLiteral("frmCMRemarks"), [&faults](QDialog* picker) {
                     inFront(picker);
                     faults = walk();
                 });
                 QTest::keyClick(v->Command1, Qt::Key_Space);
             });
             ValidateUser({.postOrCancel = 1});
             return faults;
         }},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        const QStringList faults = w.openAndWalk();
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        closeWindows();
    }
}

} // namespace
