// Every stop of Tab and Shift+Tab shows where the keys are: the windows as the program opens them,
// walked from where each opens, both ways round.
#include "EntryWindowsFixture.h"

#include "support/FocusChain.h"

#include "access/UserValidation.h"
#include "access/frmCMRemarks.h"
#include "access/frmTransaction_UserValidation.h"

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
