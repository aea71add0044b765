// The interpretation template builder: what a save needs, one template per exam, deletes that
// say when there was nothing, and the log lines.
#include "support/ListItems.h"
#include "support/ProcedureReportFixture.h"

#include "procedure_report/TemplateData.h"
#include "procedure_report/frmInterpretBuild.h"

#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "support/RevisionTriggers.h"
#include "support/OneRowRule.h"
#include "support/ScriptedValidation.h"
#include "support/ServerLink.h"
#include "support/Workstations.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>

namespace {

class TemplateBuilder : public ProcedureReportTest {
protected:
    frmInterpretBuild* open()
    {
        auto* w = frmInterpretBuild::instance();
        w->show();
        return w;
    }
    int templates(const QString& exam)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..TBCLINTERPRETATION WHERE ExamID = ?"), {exam});
    }
};

TEST_F(TemplateBuilder, ASaveSaysWhatIsMissingAndWritesNothing)
{
    auto* w = open();
    EXPECT_EQ(w->tabBuild->currentIndex(), 0);
    struct Case { const char* code; const char* exam; const char* description; const char* text; const char* message; const char* title; };
    const Case cases[] = {
        {"", "CL103", "PACEMAKER", "Lead position:", "Nothing to save: click New or Edit first.", "Notification"},
        {"NEW", "  ", "PACEMAKER", "Lead position:", "Please select an exam first.", ""},
        {"NEW", "CL103", " ", "Lead position:", "Please provide description for the template.", "Notification"},
        {"NEW", "CL103", "PACEMAKER", "   ", "Please enter interpretation text.", "Notification"},
    };
    for (const Case& c : cases) {
        UiScript::reset();
        w->txtCode->setText(QString::fromLatin1(c.code));
        w->txtExamID->setText(QString::fromLatin1(c.exam));
        w->txtDescription->setText(QString::fromLatin1(c.description));
        w->txtInterpretation->setPlainText(QString::fromLatin1(c.text));
        w->cmdSave->setEnabled(true);
        w->cmdSave->click();
        ASSERT_EQ(UiScript::shown().size(), 1) << c.message;
        EXPECT_EQ(UiScript::lastText().toStdString(), c.message);
        // no title of its own: the program's name
        EXPECT_EQ(ShownBox(0).title, *c.title ? QString::fromLatin1(c.title) : QCoreApplication::applicationName());
        EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
        EXPECT_EQ(templates(QStringLiteral("CL103")), 0);
    }
}

// A second New of an exam that has a template is refused, the first kept (it replaced it unseen);
// Edit changes it.
TEST_F(TemplateBuilder, EachExamKeepsOneTemplateHoweverItIsSaved)
{
    auto* w = open();
    const auto enterNew = [&](const char* description, const char* text) {
        w->cmdNew->click();
        EXPECT_EQ(w->tabBuild->currentIndex(), 1);
        EXPECT_EQ(w->txtCode->text(), QStringLiteral("NEW"));
        w->txtExamID->setText(QStringLiteral("CL103"));
        w->txtDescription->setText(QString::fromLatin1(description));
        w->txtInterpretation->setPlainText(QString::fromLatin1(text));
    };
    enterNew("PACEMAKER'S CHECK", "First version");
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w->cmdSave->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Interpretation successfully saved."));
    EXPECT_EQ(w->tabBuild->currentIndex(), 0);
    EXPECT_TRUE(w->txtCode->text().isEmpty());

    // typed and not looked up, or looked up by Enter: refused before the validation, the entry kept
    for (const bool lookedUp : {false, true}) {
        SCOPED_TRACE(lookedUp ? "looked up" : "typed");
        enterNew("ANOTHER", "Second template of the same exam");
        if (lookedUp) {
            w->txtExamID->setFocus();
            QTest::keyClick(w->txtExamID, Qt::Key_Return);
        }
        UiScript::reset();
        w->cmdSave->click();
        EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Exam CL103 has an interpretation template already (PACEMAKER'S CHECK). "
                                                                "Please open it with Edit to change it; nothing was saved.")});
        EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
        EXPECT_EQ(w->txtInterpretation->toPlainText(), QStringLiteral("Second template of the same exam"));
        EXPECT_EQ(TemplateData::LoadTemplate(conn(), QStringLiteral("CL103")).text(QStringLiteral("Description")), QStringLiteral("PACEMAKER'S CHECK"));
        UiScript::queueAnswer(vbYes); // "Current entry will not be saved! ..."
        w->cmdCancel->click();
    }

    const auto rowOf = [&] {
        for (int r = 1; r < w->grdTable->Rows(); ++r)
            if (w->grdTable->TextMatrix(r, 1) == QLatin1String("CL103")) return r;
        return -1;
    };
    ASSERT_NE(rowOf(), -1);
    w->grdTable->setCurrentCell(rowOf(), 1);
    w->cmdEdit->click();
    w->txtInterpretation->setPlainText(QStringLiteral("Second version with O'Brien's note"));
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w->cmdSave->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Interpretation successfully saved."));
    EXPECT_EQ(templates(QStringLiteral("CL103")), 1);
    const Recordset t = TemplateData::LoadTemplate(conn(), QStringLiteral("CL103"));
    EXPECT_EQ(t.text(QStringLiteral("Description")), QStringLiteral("PACEMAKER'S CHECK"));
    EXPECT_TRUE(t.text(QStringLiteral("Interpretation")).startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(t.text(QStringLiteral("Interpretation")).contains(QStringLiteral("O'Brien's note")));
    // each save, the first one too, logs the code the template has, not "NEW"
    const QString code = t.text(QStringLiteral("Code"));
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE UserID = 'CL002' AND StationID = 'CL' "
                                   "AND Remarks LIKE ? ESCAPE '!'"),
                    {QStringLiteral("ADD INTERPRETATION TEMPLATE: ") + code + QStringLiteral(":PACEMAKER'S CHECK:{\\rtf1%")}),
              2);

    // Listed, then edited from the list: the exam cannot change while editing.
    w->grdTable->setCurrentCell(rowOf(), 1);
    w->cmdEdit->click();
    EXPECT_EQ(w->tabBuild->currentIndex(), 1);
    EXPECT_TRUE(w->txtExamID->isReadOnly());
    EXPECT_FALSE(w->cmdExam->isEnabled());
    EXPECT_EQ(w->txtInterpretation->toPlainText(), QStringLiteral("Second version with O'Brien's note"));
    EXPECT_EQ(w->txtExamName->text(), QStringLiteral("DUAL CHAMBER PACEMAKER INSERTION"));
}

TEST_F(TemplateBuilder, DeletingNothingIsNotReportedAsDone)
{
    auto* w = open();
    w->cmdNew->click();
    w->txtExamID->setText(QStringLiteral("CL105"));
    UiScript::queueAnswer(vbYes);
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w->cmdDelete->click();
    EXPECT_EQ(ShownBox(0).text, QStringLiteral("Delete intepretation template of exam ?"));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Confirmation"));
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("There is no interpretation template of this exam to delete."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'DELETE CATHLAB TEMPLATE%'")), 0);
    EXPECT_EQ(w->txtExamID->text(), QStringLiteral("CL105"));   // the entry stays
}

TEST_F(TemplateBuilder, DeleteRemovesTheExamsTemplateAndLogsIt)
{
    auto* w = open();
    w->grdTable->setCurrentCell(1, 1);
    const QString exam = w->grdTable->TextMatrix(1, 1);
    ASSERT_FALSE(exam.isEmpty());
    w->cmdEdit->click();
    UiScript::queueAnswer(vbYes);
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w->cmdDelete->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Interpretation template successfully deleted."));
    EXPECT_EQ(templates(exam), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE ? ESCAPE '!' AND UserID = 'CL001'"),
                    {QStringLiteral("DELETE CATHLAB TEMPLATE: ") + exam + QStringLiteral(":{\\rtf1%")}),
              1);
}

TEST_F(TemplateBuilder, ALongTemplateLogsARemarkCutToItsColumn)
{
    const QString remark = TemplateData::LogRemark(QString(3000, QLatin1Char('x')));
    EXPECT_EQ(remark.size(), 1000);
    EXPECT_EQ(TemplateData::LogRemark(QStringLiteral("short")), QStringLiteral("short"));

    auto* w = open();
    w->cmdNew->click();
    w->txtExamID->setText(QStringLiteral("CL106"));
    w->txtDescription->setText(QStringLiteral("IABP"));
    w->txtInterpretation->setPlainText(QString(2000, QLatin1Char('y')));
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w->cmdSave->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Interpretation successfully saved."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE ?"),
                    {QStringLiteral("ADD INTERPRETATION TEMPLATE: ") + TemplateData::LoadTemplate(conn(), QStringLiteral("CL106")).text(QStringLiteral("Code")) +
                     QStringLiteral(":IABP:%")}),
              1);
}

TEST_F(TemplateBuilder, ThePrintTakesTheTemplateOfTheExam)
{
    auto* w = open();
    w->cmdNew->click();
    w->txtExamID->setText(QStringLiteral(" CL101 "));
    w->cmdPrint->click();
    ASSERT_FALSE(ReportLog::calls().isEmpty());
    const ReportCall& call = LastReportCall();
    EXPECT_EQ(call.fileName(), QStringLiteral("CodedInterpretation.rpt"));
    EXPECT_EQ(call.params, QVariantList{QStringLiteral("CL101")});
    EXPECT_EQ(call.caption, QStringLiteral("Sample Interpretation Print-out"));
    EXPECT_EQ(call.shown, ReportShown::MedicationSheet);
    EXPECT_TRUE(call.text.contains(QStringLiteral("CORONARY ANGIOGRAPHY"))) << call.error.toStdString();
}

TEST_F(TemplateBuilder, TheSearchBoxTakesCapitalsAndFiltersTheList)
{
    auto* w = open();
    const int all = w->grdTable->Rows();
    QTest::keyClicks(w->txtSearch, QStringLiteral("ptca"));
    EXPECT_EQ(w->txtSearch->text(), QStringLiteral("PTCA"));
    EXPECT_LT(w->grdTable->Rows(), all);
    EXPECT_EQ(w->grdTable->TextMatrix(1, 1), QStringLiteral("CL102"));
}

// The list is headed by the names its procedure gives its columns, spelled alike on both engines.
TEST_F(TemplateBuilder, TheListIsHeadedByItsColumnsAsTheyAreSpelled)
{
    auto* w = open();
    ASSERT_GT(w->grdTable->Rows(), 1);
    QStringList headings;
    for (int c = 1; c < w->grdTable->Cols(); ++c) headings << w->grdTable->TextMatrix(0, c);
    EXPECT_EQ(headings, QStringList({QStringLiteral("ExamID"), QStringLiteral("Description"), QStringLiteral("ExamName")}));
}

// Another workstation's save of an exam's template, on its own connection, over what it read.
void saveTemplateElsewhere(Connection& c, const QString& exam, const QString& text)
{
    TemplateData::SaveTemplate(c, exam, QStringLiteral("OTHER'S TEMPLATE"), QStringLiteral("{\\rtf1\\ansi ") + text + QStringLiteral("\\par}"),
                               QStringLiteral("CL002"), TemplateData::ReadStoredTemplate(c, exam));
}

const QString kTemplateSaved = QStringLiteral("This interpretation template was saved by CL002 at another workstation since you opened "
                                              "it. Saving now replaces it with what is on your screen. Would you like to proceed?");

const QString kNewOverNew = QStringLiteral("An interpretation template of this exam was saved by CL002 at another workstation meanwhile. "
                                           "Please open it with Edit to change it.");

// Two workstations write a new template of one exam (CL105). This one's Save, after the other's
// (the exam looked up before it: both read none) or at the same moment (the other's written, not
// yet committed: this one waits for it), is refused in words instead of the server's unique-key
// error or a silent replacement; the other's template stands and nothing of this one is logged.
// The other may be another station's program, spelling the exam its own way (" cl105").
TEST_F(TemplateBuilder, ANewTemplateOfAnExamGivenOneElsewhereMeanwhileIsRefusedInWords)
{
    const QString exam = QStringLiteral("CL105");
    const struct {
        const char* name;
        bool atTheSameMoment;
        std::function<void(Connection&)> write;
    } others[] = {
        {"one after the other", false, [&](Connection& c) { saveTemplateElsewhere(c, exam, QStringLiteral("OTHER TEXT")); }},
        {"at the same moment", true, [&](Connection& c) { saveTemplateElsewhere(c, exam, QStringLiteral("OTHER TEXT")); }},
        {"another program at the same moment", true, [](Connection& c) {
             c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..TBCLINTERPRETATION (ExamID, Interpretation, Description, UserID) "
                                      "VALUES (' cl105', 'OTHER TEXT', 'THEIRS', 'CL002')"));
         }},
    };
    for (const auto& o : others) {
        SCOPED_TRACE(o.name);
        const bool atTheSameMoment = o.atTheSameMoment;
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..TBCLINTERPRETATION WHERE ExamID = ?"), {exam});
        auto* w = open();
        w->cmdNew->click();
        w->txtDescription->setText(QStringLiteral("MINE"));
        w->txtExamID->setFocus();
        QTest::keyClicks(w->txtExamID, exam);
        QTest::keyClick(w->txtExamID, Qt::Key_Return);   // looked up
        w->txtInterpretation->setPlainText(QStringLiteral("MY TEMPLATE"));
        UiScript::reset();
        if (atTheSameMoment) {
            auto other = TestDatabase::openAnother();
            other->beginTrans();
            o.write(*other);
            queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            CommitOnceWaitedFor(*other, conn(), [&] { w->cmdSave->click(); });
            ASSERT_FALSE(HasFailure());
        } else {
            o.write(*TestDatabase::openAnother());
            w->cmdSave->click();
            EXPECT_TRUE(UiScript::dialogsRun().isEmpty());   // refused before the validation
        }
        EXPECT_EQ(UiScript::texts(), QStringList{kNewOverNew});
        EXPECT_EQ(LastShown().title, QStringLiteral("Notification"));
        EXPECT_EQ(templates(exam), 1);
        EXPECT_TRUE(TemplateData::LoadTemplate(conn(), exam).text(QStringLiteral("Interpretation")).contains(QStringLiteral("OTHER TEXT")));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE '%MINE%'")), 0);
        EXPECT_EQ(w->txtInterpretation->toPlainText(), QStringLiteral("MY TEMPLATE"));   // the entry stays
        closeAll();
    }
}

// A template opened with Edit and changed or deleted at another workstation before this one's
// Save: asked, naming who; No writes nothing, Yes saves this entry's text.
TEST_F(TemplateBuilder, AnEditOfATemplateChangedElsewhereSinceItWasReadAsks)
{
    const QString exam = QStringLiteral("CL102");
    const struct {
        const char* how;
        bool deletedThere;
        QString question;
    } cases[] = {
        {"changed there", false, kTemplateSaved},
        {"deleted there", true,
         QStringLiteral("This interpretation template was deleted at another workstation since you opened it. Saving now stores "
                        "what is on your screen as a new template. Would you like to proceed?")},
    };
    for (const auto& c : cases) {
        for (const int answer : {vbNo, vbYes}) {
            SCOPED_TRACE(c.how);
            SCOPED_TRACE(answer == vbYes ? "yes" : "no");
            saveTemplateElsewhere(conn(), exam, QStringLiteral("AS READ"));
            auto* w = open();
            w->cmdRefresh->click();
            for (int r = 1; r < w->grdTable->Rows(); ++r)
                if (w->grdTable->TextMatrix(r, 1) == exam) w->grdTable->setCurrentCell(r, 1);
            w->cmdEdit->click();
            ASSERT_EQ(w->txtExamID->text(), exam);
            w->txtInterpretation->setPlainText(QStringLiteral("MY EDIT"));
            {
                auto other = TestDatabase::openAnother();
                if (c.deletedThere) TemplateData::DeleteTemplate(*other, exam, TemplateData::ReadStoredTemplate(*other, exam));
                else saveTemplateElsewhere(*other, exam, QStringLiteral("OTHER EDIT"));
            }
            UiScript::reset();
            UiScript::queueAnswer(answer);
            if (answer == vbYes) queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            w->cmdSave->click();
            QStringList expected{c.question};
            if (answer == vbYes) expected << QStringLiteral("Interpretation successfully saved.");
            EXPECT_EQ(UiScript::texts(), expected);
            const bool keptDeleted = answer == vbNo && c.deletedThere;
            ASSERT_EQ(templates(exam), keptDeleted ? 0 : 1);
            if (!keptDeleted)
                EXPECT_TRUE(TemplateData::LoadTemplate(conn(), exam).text(QStringLiteral("Interpretation"))
                                .contains(answer == vbYes ? QStringLiteral("MY EDIT") : QStringLiteral("OTHER EDIT")));
            closeAll();
        }
    }
}

// The entry opened with Edit on the exam's template, as the list shows it.
frmInterpretBuild* editTemplate(frmInterpretBuild* w, const QString& exam)
{
    w->cmdRefresh->click();
    for (int r = 1; r < w->grdTable->Rows(); ++r)
        if (w->grdTable->TextMatrix(r, 1) == exam) w->grdTable->setCurrentCell(r, 1);
    w->cmdEdit->click();
    EXPECT_EQ(w->txtExamID->text(), exam);
    return w;
}

// A template opened with Edit and saved at another workstation before this entry's Delete: the
// delete asks, naming who; No keeps the other's template, Yes deletes the template as it stands,
// and the log line holds the text deleted, not the text this entry showed.
TEST_F(TemplateBuilder, ADeleteOfATemplateSavedElsewhereSinceItWasReadAsksAndLogsWhatItDeleted)
{
    const QString exam = QStringLiteral("CL102");
    const QString question = QStringLiteral("This interpretation template was saved by CL002 at another workstation since you opened it. "
                                            "Deleting it now removes that template. Would you like to proceed?");
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "yes" : "no");
        saveTemplateElsewhere(conn(), exam, QStringLiteral("AS READ"));
        auto* w = editTemplate(open(), exam);
        saveTemplateElsewhere(*TestDatabase::openAnother(), exam, QStringLiteral("OTHER EDIT"));
        UiScript::reset();
        UiScript::queueAnswer(answer);
        if (answer == vbYes) {
            UiScript::queueAnswer(vbYes);   // "Delete intepretation template of exam ...?"
            queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        }
        w->cmdDelete->click();
        const QStringList texts = UiScript::texts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts[0], question);
        if (answer == vbNo) {
            EXPECT_EQ(texts.size(), 1);
            EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
            ASSERT_EQ(templates(exam), 1);
            EXPECT_TRUE(TemplateData::LoadTemplate(conn(), exam).text(QStringLiteral("Interpretation")).contains(QStringLiteral("OTHER EDIT")));
        } else {
            ASSERT_EQ(texts.size(), 3);
            EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Delete intepretation template of exam "))) << texts[1].toStdString();
            EXPECT_EQ(texts[2], QStringLiteral("Interpretation template successfully deleted."));
            EXPECT_EQ(templates(exam), 0);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE ? AND UserID = 'CL001'"),
                            {QStringLiteral("DELETE CATHLAB TEMPLATE: ") + exam + QStringLiteral(":%OTHER EDIT%:OTHER'S TEMPLATE")}),
                      1);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE '%AS READ%'")), 0);
        }
        closeAll();
    }
}

// A template listed when the window opened and deleted at another workstation since: Edit (Alt+E
// on the chosen row) says so instead of opening an empty entry, and the list is read again.
TEST_F(TemplateBuilder, EditOfATemplateDeletedElsewhereSinceTheListWasReadSaysSo)
{
    const QString exam = QStringLiteral("CL102");
    saveTemplateElsewhere(conn(), exam, QStringLiteral("AS LISTED"));
    auto* w = open();
    w->cmdRefresh->click();
    const auto rowOf = [w](const QString& e) {
        for (int r = 1; r < w->grdTable->Rows(); ++r)
            if (w->grdTable->TextMatrix(r, 1) == e) return r;
        return -1;
    };
    ASSERT_GT(rowOf(exam), 0);
    w->grdTable->setCurrentCell(rowOf(exam), 1);
    {
        auto other = TestDatabase::openAnother();
        ASSERT_TRUE(TemplateData::DeleteTemplate(*other, exam, TemplateData::ReadStoredTemplate(*other, exam)));
    }
    UiScript::reset();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->grdTable->setFocus();
    QTest::keyClick(w->grdTable, Qt::Key_E, Qt::AltModifier);
    // the button shows pressed for a moment before it clicks (Qt's own animation)
    ASSERT_TRUE(QTest::qWaitFor([] { return !UiScript::shown().isEmpty(); }, 2000));
    EXPECT_EQ(UiScript::texts(),
              QStringList{QStringLiteral("This interpretation template was deleted at another workstation since you opened it.")});
    EXPECT_EQ(LastShown().title, QStringLiteral("Notification"));
    EXPECT_EQ(w->tabBuild->currentIndex(), 0);
    EXPECT_TRUE(w->txtCode->text().isEmpty());
    EXPECT_EQ(rowOf(exam), -1);
    EXPECT_EQ(templates(exam), 0);
}

// A restore left the templates' table without its revision trigger. Another workstation's save of
// the template this entry edits (by the same user, so that only the revision tells) still moves the
// revision, by one, and this entry's Save asks; with the trigger there it moves by one too, not two.
TEST_F(TemplateBuilder, ASaveElsewhereMovesTheRevisionByOneWithOrWithoutItsTrigger)
{
    const QString exam = QStringLiteral("CL102");
    const auto revision = [&] {
        return count(QStringLiteral("SELECT COALESCE(Revision, 0) FROM CLINICAL_AREA..TBCLINTERPRETATION WHERE ExamID = ?"), {exam});
    };
    for (const bool triggerLost : {false, true}) {
        SCOPED_TRACE(triggerLost ? "without the trigger" : "with the trigger");
        if (triggerLost) LoseRevisionTrigger(conn(), QStringLiteral("CLINICAL_AREA..TBCLINTERPRETATION"), QStringLiteral("Revision"));
        saveTemplateElsewhere(conn(), exam, QStringLiteral("AS READ"));
        auto* w = editTemplate(open(), exam);
        w->txtInterpretation->setPlainText(QStringLiteral("MY EDIT"));
        const int before = revision();
        saveTemplateElsewhere(*TestDatabase::openAnother(), exam, QStringLiteral("OTHER EDIT"));
        EXPECT_EQ(revision(), before + 1);

        UiScript::reset();
        UiScript::queueAnswer(vbNo);
        w->cmdSave->click();
        EXPECT_EQ(UiScript::texts(), QStringList{kTemplateSaved});
        EXPECT_TRUE(TemplateData::LoadTemplate(conn(), exam).text(QStringLiteral("Interpretation")).contains(QStringLiteral("OTHER EDIT")));
        closeAll();
    }
}

// CL002 at a workstation of an older build (or another program) changes the template with a plain
// UPDATE that names neither its revision nor its user: the database moves the revision all the
// same, and this entry's Save asks before it replaces that text.
TEST_F(TemplateBuilder, ATemplateWrittenWithoutItsRevisionIsSeenAsChanged)
{
    const QString exam = QStringLiteral("CL102");
    saveTemplateElsewhere(conn(), exam, QStringLiteral("AS READ"));
    auto* w = editTemplate(open(), exam);
    w->txtInterpretation->setPlainText(QStringLiteral("MY EDIT"));
    TestDatabase::openAnother()->execute(QStringLiteral("UPDATE CLINICAL_AREA..TBCLINTERPRETATION SET Interpretation = ? WHERE ExamID = ?"),
                                         {QStringLiteral("{\\rtf1\\ansi OLDER BUILD\\par}"), exam});
    UiScript::reset();
    UiScript::queueAnswer(vbNo);
    w->cmdSave->click();
    EXPECT_EQ(UiScript::texts(), QStringList{kTemplateSaved});
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    EXPECT_TRUE(TemplateData::LoadTemplate(conn(), exam).text(QStringLiteral("Interpretation")).contains(QStringLiteral("OLDER BUILD")));
}

// Another program's template of CL101 stored as "cl101 " beside this station's, in a database that
// could not make its rule of one template per exam: Save and Delete of the exam's template refuse
// in words naming the table and both spellings, and neither row changes.
TEST_F(TemplateBuilder, TwoTemplatesOfOneExamAreRefusedInWordsNeverBothWritten)
{
    const QString exam = QStringLiteral("CL101");
    LoseOneRowRule(conn(), QStringLiteral("clinical_area"), QStringLiteral("ux_TBCLINTERPRETATION_OneTemplate"));
    saveTemplateElsewhere(conn(), exam, QStringLiteral("AS READ"));
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..TBCLINTERPRETATION (ExamID, Interpretation, Description, UserID) "
                                  "VALUES ('cl101 ', '{\\rtf1\\ansi FOREIGN TEMPLATE\\par}', 'FOREIGN', 'RAD01')"));
    const auto stored = [&] {
        const Recordset rs = conn().query(QStringLiteral("SELECT ExamID, Interpretation, Description, UserID FROM CLINICAL_AREA..TBCLINTERPRETATION "
                                                         "WHERE UPPER(TRIM(ExamID)) = 'CL101' ORDER BY ExamID"));
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r)
            for (const char* f : {"ExamID", "Interpretation", "Description", "UserID"}) rows << rs.textAt(r, QString::fromLatin1(f));
        return rows;
    };
    const QStringList before = stored();
    ASSERT_EQ(before.size(), 8);
    // the list marks each template of the exam as one of two rows
    {
        frmInterpretBuild* w = open();
        w->cmdRefresh->click();
        QStringList listed;
        for (int r = 1; r < w->grdTable->Rows(); ++r)
            if (SameKey(w->grdTable->TextMatrix(r, 1), exam)) listed << w->grdTable->TextMatrix(r, 2);
        listed.sort();
        EXPECT_EQ(listed, QStringList({QStringLiteral("FOREIGN (2 rows)"), QStringLiteral("OTHER'S TEMPLATE (2 rows)")}));
        closeAll();
    }
    // the rows in either order
    const QString words = QStringLiteral("This record is stored in 2 rows of CLINICAL_AREA..TBCLINTERPRETATION, as %1 and %2: another "
                                         "program wrote one beside the other, and the program cannot tell which of them to change. Nothing "
                                         "was saved. Please ask the IT department to put the rows right (one row for the record), then try again.");
    const QStringList told{words.arg(QStringLiteral("'CL101'"), QStringLiteral("'cl101 '")), words.arg(QStringLiteral("'cl101 '"), QStringLiteral("'CL101'"))};
    for (const bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "delete" : "save");
        auto* w = editTemplate(open(), exam);
        w->txtInterpretation->setPlainText(QStringLiteral("MY EDIT"));
        UiScript::reset();
        if (deleting) UiScript::queueAnswer(vbYes); // "Delete intepretation template of exam ...?"
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        (deleting ? w->cmdDelete : w->cmdSave)->click();
        ASSERT_FALSE(UiScript::texts().isEmpty());
        EXPECT_TRUE(told.contains(UiScript::lastText())) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(stored(), before);
        closeAll();
    }
}

} // namespace

namespace {

// A save or a delete of a template whose commit's answer is lost and that the database kept: the
// builder goes back to the list read again, as after it, where the entry stayed and saving it again
// was refused as another workstation's template (deleting again: as no template to delete).
TEST_F(TemplateBuilder, ASaveOrDeleteWhoseAnswerWasLostAndThatWasKeptGoesBackToTheList)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    auto* w = open();
    const auto listed = [w](const QString& exam) {
        for (int r = 1; r < w->grdTable->Rows(); ++r)
            if (w->grdTable->TextMatrix(r, 1) == exam) return true;
        return false;
    };
    const struct {
        const char* what;
        std::function<QString()> entry; // fills the entry; the exam
        QPushButton* button;
        const char* kept;
        bool listedAfter;
    } cases[] = {
        {"save",
         [w] {
             w->cmdNew->click();
             w->txtExamID->setText(QStringLiteral("CL103"));
             w->txtDescription->setText(QStringLiteral("PACEMAKER CHECK"));
             w->txtInterpretation->setPlainText(QStringLiteral("Lead position:"));
             return QStringLiteral("CL103");
         },
         w->cmdSave, "saved", true},
        {"delete",
         [w] {
             w->grdTable->setCurrentCell(1, 1);
             w->cmdEdit->click();
             UiScript::queueAnswer(vbYes);
             return w->txtExamID->text().trimmed();
         },
         w->cmdDelete, "deleted", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UiScript::reset();
        const QString exam = c.entry();
        ASSERT_FALSE(exam.isEmpty());
        {
            LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
            queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
            lost.runWhileCommitting([&] { c.button->click(); });
        }
        EXPECT_EQ(UiScript::lastText(),
                  QStringLiteral("The last save was kept: interpretation template of exam %1 %2.").arg(exam, QString::fromLatin1(c.kept)));
        EXPECT_EQ(w->tabBuild->currentIndex(), 0);
        EXPECT_TRUE(w->txtCode->text().isEmpty());
        EXPECT_EQ(listed(exam), c.listedAfter);
        EXPECT_EQ(templates(exam), c.listedAfter ? 1 : 0);
    }
}

} // namespace
