// Both assessment windows opened from the workspace for FAJARDO (an out-patient of class A) and
// driven as a nurse drives them, the money followed to the stored line and the slip: a stat
// surcharge the user accepted stays when the unit price is entered again, and the clinical
// assessment reaches the examination departments, whose lines keep their names.
#include "support/ListItems.h"
#include "WorkspaceFixture.h"

#include "assessment/SavedAmount.h"
#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmCashAssessment.h"
#include "assessment/frmClinicalAssessmentRemarks.h"
#include "charging/ChargingComponents.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "support/EntryWindowDriver.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

namespace {

const char* const kPatient = "900101B"; // FAJARDO, AMPARO

class AssessmentEntry : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        m_components = std::make_unique<ChargingComponents>(conn());
        setRights("|9|22");
        conn().execute("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsShowAmount = 1, IsPrintChargeSlip = 1, isstat = -1");
        setParameter("CathlabAllowEditAmount", "1"); // the unit price of every row is typed
        ReportLog::clear();
        UiScript::reset();
    }
    void TearDown() override
    {
        delete frmCashAssessment::existing();
        delete frmAssessmentClinical::existing();
        m_components.reset();
        WorkspaceTest::TearDown();
    }
    // The workspace's action opens the window on its patient.
    template <class Window>
    Window* openFromWorkspace(int action)
    {
        frmFinal* w = open(QString::fromLatin1(kPatient));
        UiScript::reset();
        w->cmdNextPatient_Click(action);
        EXPECT_TRUE(Window::isLoaded()) << UiScript::lastText().toStdString();
        if (!Window::isLoaded()) return nullptr;
        Window::existing()->show();
        UiScript::reset();
        return Window::existing();
    }
    // HS001 x 2 with the surcharge accepted, then Enter through the unit price as it stands: the
    // amount keeps the surcharge. A price typed over it is surcharged too, and the line is saved and
    // printed at that amount.
    template <class Window>
    void statLine(Window* w, bool clinical, const char* price, const std::string& amount, const QString& printed)
    {
        using D = EntryWindowDriver<Window>;
        ASSERT_TRUE(w);
        D::enter(QStringLiteral("HS"));
        if (clinical)
            UiScript::queueDialog(QStringLiteral("frmClinicalAssessmentRemarks"),
                                  [](QDialog* d) { static_cast<frmClinicalAssessmentRemarks*>(d)->cmdOption->click(); });
        D::enter(QStringLiteral("HS001"));
        ASSERT_EQ(D::grid()->Col(), 4) << UiScript::lastText().toStdString();
        UiScript::queueAnswer(vbYes); // "Is it Stat/Holiday?"
        D::enter(QStringLiteral("2"));
        ASSERT_EQ(UiScript::lastText(), "Is it Stat/Holiday?");
        const std::string accepted = D::cell(1, 6).toStdString();
        ASSERT_EQ(D::grid()->Col(), 5);
        D::enter(D::cell(1, 5)); // Enter through the unit price
        EXPECT_EQ(D::cell(1, 6).toStdString(), accepted);
        D::grid()->MoveTo(1, 5);
        D::enter(QString::fromLatin1(price));
        EXPECT_EQ(D::cell(1, 6).toStdString(), amount);
        ReportLog::clear();
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->Command1[0]->click();
        ExpectSavedAndPrinted(conn(), amount, printed);
    }
    std::unique_ptr<ChargingComponents> m_components;
};

TEST_F(AssessmentEntry, TheAcceptedStatSurchargeStaysThroughTheUnitPrice)
{
    // cash: (P + P x 0.3) x Q; clinical: P x Q + 0.3 x P
    {
        SCOPED_TRACE("cash");
        statLine(openFromWorkspace<frmCashAssessment>(7), false, "500", "1300", QStringLiteral("1,300.00"));
    }
    delete frmCashAssessment::existing();
    delete frmFinal::existing();
    {
        SCOPED_TRACE("clinical");
        statLine(openFromWorkspace<frmAssessmentClinical>(9), true, "500", "1150", QStringLiteral("1,150.00"));
    }
}

// The clinical assessment offers the examination departments; a line of each kind of catalogue is
// saved, listed and printed under its examination's name.
TEST_F(AssessmentEntry, TheClinicalAssessmentReachesTheExaminationDepartments)
{
    conn().execute("UPDATE PATIENT_DATA..TBHOSPITALINFO SET isstat = 0");
    setParameter("CathlabAllowEditAmount", "0");
    using D = EntryWindowDriver<frmAssessmentClinical>;
    frmAssessmentClinical* w = openFromWorkspace<frmAssessmentClinical>(9);
    ASSERT_TRUE(w);
    QStringList offered;
    for (int i = 0; i < w->lvwDepartments->topLevelItemCount(); ++i) offered << w->lvwDepartments->topLevelItem(i)->text(0);
    for (const char* d : {"LB", "XR", "US", "CT", "PT", "PA", "HS"}) EXPECT_TRUE(offered.contains(QString::fromLatin1(d))) << d;
    const struct {
        const char *dept, *code, *name;
    } lines[] = {{"LB", "CBC", "COMPLETE BLOOD COUNT"}, {"XR", "CXRPA", "CHEST PA"}, {"US", "ECHO2D", "2D ECHO WITH DOPPLER"},
                 {"PT", "PT02", "CHEST PHYSIOTHERAPY"}};
    int row = 1;
    for (const auto& l : lines) {
        SCOPED_TRACE(l.code);
        D::enter(QString::fromLatin1(l.dept));
        if (QString::fromLatin1(l.dept) == QLatin1String("XR")) UiScript::queueAnswer(vbNo); // "Use Portable Machine?"
        UiScript::queueDialog(QStringLiteral("frmClinicalAssessmentRemarks"), [](QDialog* d) {
            auto* r = static_cast<frmClinicalAssessmentRemarks*>(d);
            r->txtRemarks->setPlainText(QStringLiteral("FOR REVIEW"));
            r->cmdOption->click();
        });
        D::enter(QString::fromLatin1(l.code));
        ASSERT_EQ(D::cell(row, 3), QString::fromLatin1(l.name)) << UiScript::lastText().toStdString();
        D::enter(QStringLiteral("1"));
        ASSERT_EQ(D::grid()->Row(), ++row) << UiScript::lastText().toStdString();
    }
    ReportLog::clear();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w->Command1[0]->click();
    ASSERT_FALSE(ReportLog::calls().isEmpty()) << UiScript::lastText().toStdString();
    const ReportCall& slip = LastReportCall();
    const QString number = slip.params.value(0).toString();
    for (const auto& l : lines) {
        SCOPED_TRACE(l.code);
        const QVariantList key{number, QString::fromLatin1(l.code), QString::fromLatin1(l.name)};
        EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE AssessNum = ? AND ItemID = ? AND Description = ?", key), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbCLAssessPrint WHERE AssessNum = ? AND ItemID = ? AND Description = ?", key), 1);
        EXPECT_TRUE(slip.text.contains(QString::fromLatin1(l.name))) << slip.text.toStdString();
        bool listed = false;
        for (int r = 1; r < w->MSHFlexList->Rows(); ++r)
            for (int c = 0; c < w->MSHFlexList->Cols(); ++c)
                listed = listed || w->MSHFlexList->TextMatrix(r, c).trimmed() == QString::fromLatin1(l.name);
        EXPECT_TRUE(listed);
    }
}

} // namespace
