// Both assessment windows as the workspace opens them in the main window: a line reprinted or
// revoked by keys, the slip's viewer closed by Escape, leaves the window in front with the keys on
// its list, where the next Tab stays. (After a reprint the window came back holding no keys, and Tab
// brought the case list forward with the keys in its last-name box.)
#include "shell/ShellTest.h"

#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmCashAssessment.h"
#include "platform/ui/FlexGrid.h"
#include "support/ScriptedValidation.h"
#include "support/TypeKeys.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>

namespace {

struct AssessmentWindow {
    const char* name;
    int action;       // the workspace's action button
    const char* type; // the lines' assessment type
    std::function<QWidget*()> window;
    std::function<FlexGrid*()> list;
    std::function<QPushButton*(int)> option; // 0 "Reprint", 1 "Revoke"
};

const AssessmentWindow kWindows[] = {
    {"cash", 7, "CASH", [] { return static_cast<QWidget*>(frmCashAssessment::existing()); },
     [] { return frmCashAssessment::existing()->MSHFlexList; }, [](int i) { return frmCashAssessment::existing()->cmdOption[i]; }},
    {"clinical", 9, "CLINICAL", [] { return static_cast<QWidget*>(frmAssessmentClinical::existing()); },
     [] { return frmAssessmentClinical::existing()->MSHFlexList; },
     [](int i) { return frmAssessmentClinical::existing()->cmdOption[i]; }},
};

class AssessmentListKeys : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        showMainWindow();
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsShowAmount = 1, IsPrintChargeSlip = 1"));
        LoadHospitalInfo();
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = ?"), {kPatient});
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = 0 WHERE IDNum = ?"), {kPatient});
    }
    void TearDown() override
    {
        for (QWidget* viewer : QApplication::allWidgets())
            if (viewer->objectName() == QLatin1String("frmReportViewer")) viewer->close();
        delete frmCashAssessment::existing();
        delete frmAssessmentClinical::existing();
        settle();
        ShellTest::TearDown();
    }
    void addLines(const char* type)
    {
        conn().execute(QStringLiteral("DELETE FROM STATION..tbCLAssessment WHERE IDNum = ?"), {kPatient});
        for (int n = 1; n <= 3; ++n)
            conn().execute(QStringLiteral("INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, IDNum, TransDate, RevenueID, ItemID, "
                                          "Description, Quantity, Amount, UserID, Status) VALUES (?, ?, ?, ?, 'HS', 'HS001', ?, 1, 300, 'CL001', 'PENDING')"),
                           {QStringLiteral("CL000%1").arg(n), QString::fromLatin1(type), kPatient, QDateTime(QDate(2026, 12, 1), QTime(9, n)),
                            QStringLiteral("LINE %1").arg(n)});
    }
    static inline const QString kPatient = QStringLiteral("2026900001");
};

TEST_F(AssessmentListKeys, AfterAReprintOrARevocationTheKeysAreOnTheListOfTheWindowInFront)
{
    w->mnuOpen_Click();
    for (const AssessmentWindow& win : kWindows)
        for (int button : {0, 1}) {
            SCOPED_TRACE(std::string(win.name) + (button ? " revocation" : " reprint"));
            addLines(win.type);
            frmFinal* f = openWorkspace(kPatient);
            ASSERT_TRUE(f);
            f->cmdNextPatient_Click(win.action);
            settle();
            QWidget* window = win.window();
            ASSERT_TRUE(window && front() == window) << UiScript::texts().join(QLatin1Char('|')).toStdString();
            FlexGrid* list = win.list();
            ASSERT_TRUE(tabTo(list));
            for (int n = 0; n < 5 && list->currentRow() != 2; ++n) QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
            ASSERT_EQ(list->currentRow(), 2);
            QPushButton* press = win.option(button);
            ASSERT_TRUE(tabTo(press));
            if (button == 1) {
                UiScript::queueAnswer(vbYes);
                queueCancellationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("WRONG ITEM"));
            } else {
                queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            }
            QTest::keyClick(press, Qt::Key_Return);
            settle();
            if (button == 0) {
                // the slip in front, closed by its Escape
                QWidget* viewer = front();
                ASSERT_TRUE(viewer && viewer->objectName() == QLatin1String("frmReportViewer"))
                    << UiScript::texts().join(QLatin1Char('|')).toStdString();
                ASSERT_TRUE(viewer->isAncestorOf(QApplication::focusWidget()));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                settle();
            }
            // the main window active again, as the window manager makes it when the last question closes
            if (!QApplication::activeWindow()) QApplication::setActiveWindow(w);
            settle();
            EXPECT_EQ(front(), window);
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(list));
            // Tab goes on inside the window, never to the case list behind it
            QWidget* keys = QApplication::focusWidget();
            QTest::keyClick(keys ? keys : static_cast<QWidget*>(w), Qt::Key_Tab);
            settle();
            EXPECT_EQ(front(), window);
            EXPECT_TRUE(window->isAncestorOf(QApplication::focusWidget()));
            delete window;
            delete frmFinal::existing();
            settle();
        }
}

} // namespace
