// The remarks and specimen of a clinical line: the specimen asked only for a laboratory exam, taken
// at once when the exam has one, chosen from the list when it has several; the remarks on one line.
#include "support/ListItems.h"
#include "support/TestDatabase.h"

#include "assessment/frmCdfViewing.h"
#include "assessment/frmClinicalAssessmentRemarks.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/orders/SamplePanel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <optional>

namespace {

class ClinicalRemarksTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, Status) VALUES ('TRI3', 'THREE SPECIMENS', 'A'), "
                                      "('NOSP', 'NO SPECIMEN', 'A')"));
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoLabExamSpecimen (LabExamID, SpecimenID) VALUES ('TRI3', 'SER'), "
                                      "('TRI3', 'URN'), ('TRI3', 'PLS')"));
    }
    // Shows the dialog for a line; the script runs while it is open. What "&Ok" accepted.
    std::optional<AssessmentLineRemarks> run(const char* dept, const char* exam, std::function<void(frmClinicalAssessmentRemarks*)> script)
    {
        frmClinicalAssessmentRemarks dlg;
        dlg.DeptID = QString::fromLatin1(dept);
        dlg.ExamID = QString::fromLatin1(exam);
        UiScript::queueDialog(QStringLiteral("frmClinicalAssessmentRemarks"),
                              [script](QDialog* d) { script(static_cast<frmClinicalAssessmentRemarks*>(d)); });
        return dlg.ShowModal();
    }
};

TEST_F(ClinicalRemarksTest, SpecimenByDepartmentAndExam)
{
    struct Case {
        const char *dept, *exam;
        bool frameOn, listShown;
        const char *shown, *specimen;
    } cases[] = {
        {"XR", "CXRPA", false, false, "", ""},
        {"LB", "CBC", true, false, "WHOLE BLOOD (EDTA)", "BLD"},
        {"LB", "NOSP", true, false, "None", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exam);
        const std::optional<AssessmentLineRemarks> ok = run(c.dept, c.exam, [&](frmClinicalAssessmentRemarks* d) {
            EXPECT_EQ(d->fraSpecimen->isEnabled(), c.frameOn);
            EXPECT_EQ(d->Picture1->isVisible(), c.listShown);
            EXPECT_EQ(d->lblSpecimen[1]->text(), QString::fromLatin1(c.shown));
            d->cmdOption->click();
        });
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->specimen, QString::fromLatin1(c.specimen));
        EXPECT_TRUE(UiScript::shown().isEmpty());
    }
}

TEST_F(ClinicalRemarksTest, SeveralSpecimensMustBeChosenFromTheList)
{
    QString chosen;
    const std::optional<AssessmentLineRemarks> ok = run("LB", "TRI3", [&chosen](frmClinicalAssessmentRemarks* d) {
        ASSERT_TRUE(d->Picture1->isVisible());
        ASSERT_EQ(d->mshflexSpecimen->Rows(), 4);
        d->cmdOption->click();
        EXPECT_EQ(UiScript::lastText(), "Please Select Specimen!");
        EXPECT_EQ(LastShown().title, "Notification");
        EXPECT_TRUE(d->isVisible());
        const QString code = d->mshflexSpecimen->TextMatrix(2, 1), name = d->mshflexSpecimen->TextMatrix(2, 2);
        d->mshflexSpecimen->setCurrentCell(2, 2);
        d->mshflexSpecimen_Click();
        EXPECT_FALSE(d->Picture1->isVisible());
        EXPECT_EQ(d->lblSpecimen[1]->text(), name);
        chosen = code;
        d->cmdOption->click();
    });
    ASSERT_TRUE(ok);
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(ok->specimen, chosen);
}

// By keys alone: the dialog opens with the focus in the specimen list while it is shown (in the
// remarks otherwise); the arrows and Enter choose, the focus goes to Ok, and a remark typed there
// goes into the remarks, its blanks too; Tab on to Ok and Enter accept.
TEST_F(ClinicalRemarksTest, TheRemarksAndTheSpecimenAreGivenByKeys)
{
    QString chosen;
    const std::optional<AssessmentLineRemarks> ok = run("LB", "TRI3", [&chosen](frmClinicalAssessmentRemarks* d) {
        const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        ASSERT_TRUE(d->Picture1->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), d->mshflexSpecimen);
        press(Qt::Key_Down);
        chosen = d->mshflexSpecimen->TextMatrix(d->mshflexSpecimen->currentRow(), 1);
        press(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), d->cmdOption);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("fasting 8 hrs"));
        ASSERT_TRUE(d->isVisible()) << "the blank pressed Ok";
        ASSERT_EQ(QApplication::focusWidget(), d->txtRemarks);
        // the keys and their mark went together: Ok is not drawn as the one holding them
        EXPECT_FALSE(d->cmdOption->isDefault());
        press(Qt::Key_Tab);
        EXPECT_EQ(d->txtRemarks->toPlainText(), QStringLiteral("fasting 8 hrs")); // no tab typed
        ASSERT_EQ(QApplication::focusWidget(), d->cmdOption);
        press(Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->remarks, QStringLiteral("fasting 8 hrs"));
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(ok->specimen, chosen);
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();

    // one specimen: no list, and the remarks have the focus
    const std::optional<AssessmentLineRemarks> one = run("LB", "CBC", [](frmClinicalAssessmentRemarks* d) {
        EXPECT_FALSE(d->Picture1->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), d->txtRemarks);
        QTest::keyClicks(d->txtRemarks, QStringLiteral("stat"));
        QTest::keyClick(d->txtRemarks, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    ASSERT_TRUE(one);
    EXPECT_EQ(one->remarks, QStringLiteral("stat"));
}

TEST_F(ClinicalRemarksTest, RemarksComeBackOnOneLineWithoutQuotes)
{
    struct Case {
        const char *typed, *result;
    } cases[] = {{"fasting since 10 pm\npatient's own request", "fasting since 10 pm patient`s own request"},
                 {"   \n  ", ""},
                 {"  bedside  ", "bedside"}};
    for (const Case& c : cases) {
        const std::optional<AssessmentLineRemarks> ok = run("XR", "CXRPA", [&](frmClinicalAssessmentRemarks* d) {
            d->txtRemarks->setPlainText(QString::fromUtf8(c.typed));
            d->cmdOption->click();
        });
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->remarks, QString::fromUtf8(c.result));
    }
    // at most 100 characters, and a dialog closed by its frame gives nothing
    const std::optional<AssessmentLineRemarks> ok = run("LB", "CBC", [](frmClinicalAssessmentRemarks* d) {
        d->txtRemarks->setPlainText(QString(120, QLatin1Char('X')));
        EXPECT_EQ(d->txtRemarks->toPlainText().size(), 100);
    });
    EXPECT_FALSE(ok);
}

TEST(CdfFigures, TwoDecimalsGroupedAndNegativesInParentheses)
{
    EXPECT_EQ(frmCdfViewing::FigureText(Money()), "0.00");
    EXPECT_EQ(frmCdfViewing::FigureText(Money::fromCentavos(-700)), "(7.00)");
    EXPECT_EQ(frmCdfViewing::FigureText(Money::fromDouble(1234567.891)), "1,234,567.89");
    EXPECT_EQ(frmCdfViewing::FigureText(Money::fromCentavos(50)), "0.50");
}

} // namespace
