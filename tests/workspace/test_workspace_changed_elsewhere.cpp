// The chart's records that two workstations edit in place: a save that finds the record changed at
// another workstation since its window read it asks, naming who changed it, before it replaces
// that change; No keeps the other workstation's change.
#include "support/ListItems.h"
#include "WorkspaceFixture.h"

#include "support/Workstations.h"

#include "platform/ui/FlexGrid.h"
#include "workspace/ChartData.h"
#include "workspace/ChartRequestData.h"
#include "workspace/frmPostDiet.h"
#include "workspace/frmPrecautions.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

namespace {

const QString kReplaceEnd = QStringLiteral(" at another workstation after this window read it. Saving now replaces that change with "
                                           "what is on your screen. Would you like to proceed?");

class ChangedElsewhere : public WorkspaceTest {
protected:
    QString precautions(const QString& id)
    {
        return conn().query("SELECT Precautions FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = ?", {id}).text("Precautions");
    }
    // The workspace opened on the admission, whose precautions read `text`.
    frmFinal* openShowing(const QString& id, const QString& text)
    {
        conn().execute("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = ? WHERE IDNum = ?", {text, id});
        return open(id);
    }
    // A save of the precautions on a workstation's own connection, over what it read, with its log line.
    static void savePrecautionsAs(Connection& c, const QString& id, const QString& text, const QString& user = "CL002")
    {
        ASSERT_TRUE(ChartRequestData::SavePrecautions(c, id, text, ChartRequestData::PrecautionsAsRead(c, id), user, "CL"));
    }
};

// Workstation 1 saves " + LATEX ALLERGY" while workstation 2, showing "FALL RISK", saves " + NPO":
// the second waits for the first, then asks instead of dropping the allergy unseen.
TEST_F(ChangedElsewhere, PrecautionsSavedElsewhereAtTheSameMomentAreNotReplacedUnasked)
{
    const QString id = QStringLiteral("2026000002"); // SANTOS, CORAZON
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "yes" : "no");
        frmFinal* w = openShowing(id, "FALL RISK");
        auto other = TestDatabase::openAnother();
        other->beginTrans();
        savePrecautionsAs(*other, id, "FALL RISK + LATEX ALLERGY");
        UiScript::reset();
        UiScript::queueDialog("frmPrecautions", [](QDialog* d) {
            auto* p = static_cast<frmPrecautions*>(d);
            EXPECT_EQ(p->txtPrecautions->toPlainText(), "FALL RISK");
            p->cmdBtn[1]->click();
            p->txtPrecautions->setPlainText("FALL RISK + NPO");
            p->cmdBtn[1]->click();
            if (p->isVisible()) p->cmdBtn[0]->click();
        });
        UiScript::queueAnswer(vbYes); // "You are about to save the changes made..."
        queueValidationAs("CL001", "CATH1");
        UiScript::queueAnswer(answer);
        CommitOnceWaitedFor(*other, conn(), [&] { w->cmdPrecautions->click(); });
        ASSERT_FALSE(HasFailure());
        const QStringList texts = UiScript::texts();
        ASSERT_EQ(texts.size(), answer == vbYes ? 3 : 2) << texts.join('\n').toStdString();
        EXPECT_TRUE(texts[1].startsWith("The precautions of this patient were changed by CL002 on ")) << texts[1].toStdString();
        EXPECT_TRUE(texts[1].endsWith(kReplaceEnd)) << texts[1].toStdString();
        if (answer == vbNo) {
            EXPECT_EQ(precautions(id), "FALL RISK + LATEX ALLERGY");
        } else {
            EXPECT_EQ(texts[2], "Successfully updated precautions for the patient.");
            EXPECT_EQ(precautions(id), "FALL RISK + NPO");
        }
        EXPECT_FALSE(conn().inTransaction());
    }
}

// The precautions changed at another workstation after the window read them: Save asks at once,
// before "You are about to save..." and the user validation. No writes nothing and leaves the
// window in editing with the text as typed; Yes goes on to the question and the validation and
// saves, without asking again.
TEST_F(ChangedElsewhere, PrecautionsChangedElsewhereAreAskedBeforeTheSaveQuestionAndTheValidation)
{
    const QString id = QStringLiteral("2026000002"); // SANTOS, CORAZON
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "yes" : "no");
        frmFinal* w = openShowing(id, "FALL RISK");
        UiScript::reset();
        bool validated = false, editing = false;
        UiScript::queueDialog("frmPrecautions", [&](QDialog* d) {
            auto* p = static_cast<frmPrecautions*>(d);
            p->cmdBtn[1]->click();
            p->txtPrecautions->setPlainText("FALL RISK + MINE");
            savePrecautionsAs(*TestDatabase::openAnother(), id, "FALL RISK + NPO");
            UiScript::queueAnswer(answer);
            if (answer == vbYes) {
                UiScript::queueAnswer(vbYes); // "You are about to save the changes made..."
                queueValidationAs("CL001", "CATH1");
            }
            p->cmdBtn[1]->click();
            validated = UiScript::dialogsRun().contains("frmTransaction_UserValidation");
            editing = p->isVisible() && p->cmdBtn[1]->text() == "Save" && p->txtPrecautions->toPlainText() == "FALL RISK + MINE";
            if (p->isVisible()) p->cmdBtn[0]->click();
        });
        w->cmdPrecautions->click();
        ASSERT_FALSE(HasFatalFailure());
        const QStringList texts = UiScript::texts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts[0].startsWith("The precautions of this patient were changed by CL002 on ")) << texts[0].toStdString();
        EXPECT_TRUE(texts[0].endsWith(kReplaceEnd)) << texts[0].toStdString();
        EXPECT_EQ(ShownBox(0).title, "Confirmation");
        if (answer == vbNo) {
            EXPECT_EQ(texts.size(), 1) << texts.join('\n').toStdString();
            EXPECT_FALSE(validated);
            EXPECT_TRUE(editing);
            EXPECT_EQ(precautions(id), "FALL RISK + NPO");
        } else {
            EXPECT_EQ(texts.mid(1), (QStringList{"You are about to save the changes made. Do you want to continue?",
                                                 "Successfully updated precautions for the patient."}));
            EXPECT_TRUE(validated);
            EXPECT_EQ(precautions(id), "FALL RISK + MINE");
        }
        EXPECT_FALSE(conn().inTransaction());
    }
}

// The precautions' question names who changed them as the station log tells it: a precautions
// line written since the window read them, and only when it records the text stored now. Changed
// by another program without a line (or by a save whose line the log refused), it names nobody,
// not the user of an older line (here the asking user's own), also when the program put back that
// older line's text; another workstation's save with its line is named.
TEST_F(ChangedElsewhere, ThePrecautionsQuestionNamesOnlyWhoTheLogShowsMadeTheChange)
{
    const QString id = QStringLiteral("2026000002"); // SANTOS, CORAZON
    const auto byProgram = [id](const QString& text) {
        return [id, text](Connection& c) { c.execute("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = ? WHERE IDNum = ?", {text, id}); };
    };
    const auto byWorkstation = [id](const QString& text) {
        return [id, text](Connection& c) { savePrecautionsAs(c, id, text); };
    };
    const QString nobody = "The precautions of this patient were changed" + kReplaceEnd;
    const QString byCL002 = "The precautions of this patient were changed by CL002 on ";
    const struct {
        const char* how;
        std::function<void(Connection&)> beforeOpening; // after the asking user's own change
        std::function<void(Connection&)> elsewhere;
        QString opening; // of the question
        QString stored;
    } cases[] = {
        {"another program, without a log line", {}, byProgram("FALL RISK + LATEX ALLERGY"), nobody, "FALL RISK + LATEX ALLERGY"},
        {"another program, putting back the text of the line the window saw", byProgram("FALL RISK + LATEX ALLERGY"), byProgram("FALL RISK"),
         nobody, "FALL RISK"},
        {"another workstation, with its line", {}, byWorkstation("FALL RISK + NPO"), byCL002, "FALL RISK + NPO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        conn().execute("DELETE FROM STATION..tbStationLogs WHERE Idnum = ?", {id});
        conn().execute("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = 'NONE' WHERE IDNum = ?", {id});
        // the asking user's own change, some time ago, with its line
        savePrecautionsAs(conn(), id, "FALL RISK", "CL001");
        ASSERT_FALSE(HasFatalFailure());
        if (c.beforeOpening) c.beforeOpening(conn());
        frmFinal* w = open(id);
        UiScript::reset();
        UiScript::queueDialog("frmPrecautions", [&](QDialog* d) {
            auto* p = static_cast<frmPrecautions*>(d);
            p->cmdBtn[1]->click();
            p->txtPrecautions->setPlainText("FALL RISK + MINE");
            c.elsewhere(*TestDatabase::openAnother());
            UiScript::queueAnswer(vbNo); // keeps the other change
            p->cmdBtn[1]->click();
            if (p->isVisible()) p->cmdBtn[0]->click();
        });
        w->cmdPrecautions->click();
        ASSERT_FALSE(HasFatalFailure());
        const QStringList texts = UiScript::texts();
        ASSERT_EQ(texts.size(), 1) << texts.join('\n').toStdString();
        EXPECT_TRUE(texts[0].startsWith(c.opening)) << texts[0].toStdString();
        EXPECT_TRUE(texts[0].endsWith(kReplaceEnd)) << texts[0].toStdString();
        EXPECT_EQ(precautions(id), c.stored);
    }
}

// A Yes to the question takes the precautions as they stood, and the log lines written until then
// as seen: CL002 saved "+ NPO" with its line and another program added "+ X" without one; the user
// agrees to replace that. While the access code is typed the program puts back CL002's text: the
// save's own check asks again and names nobody, not CL002, whose line the user was already past.
TEST_F(ChangedElsewhere, AfterAYesThePrecautionsQuestionNamesOnlyLinesWrittenSince)
{
    const QString id = QStringLiteral("2026000002"); // SANTOS, CORAZON
    const QString nobody = "The precautions of this patient were changed" + kReplaceEnd;
    const auto byProgram = [id](const QString& text) {
        TestDatabase::openAnother()->execute("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = ? WHERE IDNum = ?", {text, id});
    };
    frmFinal* w = openShowing(id, "FALL RISK");
    UiScript::reset();
    UiScript::queueDialog("frmPrecautions", [&](QDialog* d) {
        auto* p = static_cast<frmPrecautions*>(d);
        p->cmdBtn[1]->click();
        p->txtPrecautions->setPlainText("FALL RISK + MINE");
        savePrecautionsAs(*TestDatabase::openAnother(), id, "FALL RISK + NPO");
        byProgram("FALL RISK + NPO + X");
        UiScript::queueAnswer(vbYes); // replace "+ X"
        UiScript::queueAnswer(vbYes); // "You are about to save the changes made..."
        UiScript::queueDialog("frmTransaction_UserValidation", [&](QDialog* v) {
            auto* validation = static_cast<frmTransaction_UserValidation*>(v);
            QTest::keyClicks(validation->txtUserID, "CL001");
            QTest::keyClick(validation->txtUserID, Qt::Key_Return);
            byProgram("FALL RISK + NPO");
            QTest::keyClicks(validation->txtAccessCode, "CATH1");
            QTest::keyClick(validation->txtAccessCode, Qt::Key_Return);
        });
        UiScript::queueAnswer(vbNo); // keeps the text put back
        p->cmdBtn[1]->click();
        if (p->isVisible()) p->cmdBtn[0]->click();
    });
    w->cmdPrecautions->click();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(UiScript::texts(), (QStringList{nobody, "You are about to save the changes made. Do you want to continue?", nobody}))
        << UiScript::texts().join('\n').toStdString();
    EXPECT_EQ(precautions(id), "FALL RISK + NPO");
    EXPECT_FALSE(conn().inTransaction());
}

// Each chart entry edited in place, changed at another workstation after its window read it.
TEST_F(ChangedElsewhere, ChartEntriesChangedElsewhereAskBeforeTheSaveReplacesThem)
{
    struct Case {
        const char* name;
        const char* question;                                              // the question's opening
        std::function<void(frmFinal*, const std::function<void()>&)> edit; // reads, lets the other act, saves
        std::function<void(Connection&, int round)> elsewhere; // a change of its own in each round
        std::function<QString()> stored;
        const char *theirs, *mine;
    };
    const QString stay = admission(1);
    const QString notesStay = admission(0);
    qint64 note = 0;
    const Case cases[] = {
        {"diet", "The diet of this patient was changed by CRUZ, MARIA on ",
         [&](frmFinal* w, const std::function<void()>& elsewhere) {
             setRights("|6");
             UiScript::queueDialog("frmPostDiet", [elsewhere](QDialog* d) {
                 auto* dlg = static_cast<frmPostDiet*>(d);
                 elsewhere();
                 dlg->txtNewDiet->setText("LOW SALT, LOW FAT DIET");
                 dlg->txtDietCode->setText("LSLF");
                 dlg->txtRemarks->setText("MINE");
                 queueValidationAs("CL001", "CATH1");
                 dlg->Command1_Click(0);
                 if (dlg->isVisible()) dlg->reject();
             });
             w->cmdNextPatient_Click(3);
         },
         [&](Connection& c, int round) {
             ChartRequestData::DietChange d;
             d.idNum = stay;
             d.hospNum = hospNumOf(stay);
             d.dietID = "SOFT";
             d.remarks = "THEIRS";
             d.validatedUserName = "CRUZ, MARIA";
             d.when = QDateTime(QDate(2026, 12, 12), QTime(9, 30 + round));
             d.logRemarks = "OTHER WORKSTATION";
             d.validatedUserID = "CL002";
             d.stationID = "CL";
             d.read = ChartRequestData::ReadDiet(c, stay).read;
             ChartRequestData::SaveDiet(c, d);
         },
         [&] { return conn().query("SELECT DietRemarks FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {stay}).text("DietRemarks"); },
         "THEIRS", "MINE"},
        {"nurse's note", "This note was changed by CL002",
         [&](frmFinal* w, const std::function<void()>& elsewhere) {
             ChartData::SaveNote(conn(), notesStay, QDate::currentDate(), QTime(8, 0), "FIRST NOTE", "6AM-2PM", "CL002", "CL");
             note = conn().query("SELECT MAX(TransNum) AS N FROM STATION..tbNurseNotes").toLong("N");
             w->LoadNursesNotes();
             w->mshflexPrevNotes->setCurrentCell(1, 1);
             w->mshflexPrevNotes_Click();
             validateAs("CL002", "CATH2");
             w->cmdSaveNotes_Click(1);
             w->txtPrevNotes->setPlainText("MINE");
             elsewhere();
             w->cmdSaveNotes_Click(2);
         },
         [&](Connection& c, int) {
             const QString n = QString::number(note);
             ChartData::UpdateNote(c, "6AM-2PM", QDate::currentDate(), QTime(8, 0), "THEIRS", n, ChartData::NoteAsRead(c, n));
         },
         [&] { return conn().query("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?", {note}).text("Notes"); }, "THEIRS",
         "MINE"},
        {"patient profile", "The patient profile was changed by CL002 on ",
         [&](frmFinal* w, const std::function<void()>& elsewhere) {
             w->LoadPatientProfile();
             w->cmdUpdate_Click();
             w->txtSkin->setPlainText("MINE");
             elsewhere();
             validateAs("CL001", "CATH1");
             w->cmdSaveprofile_Click();
         },
         [&](Connection& c, int round) {
             c.call("STATION..Nurse_Save_Profile", {hospNumOf(stay), stay, "BRIEF", "THEIRS", "", "", "", "", "", "", "", "", "", "", "",
                                                    "", "", "", "", "", "", "", "", QString("12/12/2026 09:3%1:00 AM").arg(round),
                                                    "CL002", "", ""});
         },
         [&] {
             return conn().query("SELECT PEskin FROM STATION..tbNurseProfile WHERE IDNum = ?", {stay}).text("PEskin");
         },
         "THEIRS", "MINE"},
    };
    for (const Case& c : cases) {
        for (const int answer : {vbNo, vbYes}) {
            const int round = answer == vbYes ? 1 : 0;
            SCOPED_TRACE(std::string(c.name) + (answer == vbYes ? " yes" : " no"));
            frmFinal* w = open(QString::fromLatin1(c.name) == "nurse's note" ? notesStay : stay);
            UiScript::reset();
            bool acted = false;
            c.edit(w, [&] {
                auto other = TestDatabase::openAnother();
                c.elsewhere(*other, round);
                acted = true;
                UiScript::queueAnswer(answer);
            });
            ASSERT_TRUE(acted);
            const QStringList texts = UiScript::texts();
            ASSERT_FALSE(texts.isEmpty());
            int asked = -1;
            for (int i = 0; i < texts.size() && asked < 0; ++i)
                if (texts[i].startsWith(QString::fromLatin1(c.question))) asked = i;
            ASSERT_GE(asked, 0) << texts.join('\n').toStdString();
            EXPECT_TRUE(texts[asked].endsWith(kReplaceEnd)) << texts[asked].toStdString();
            EXPECT_EQ(texts.size(), answer == vbYes ? asked + 2 : asked + 1) << texts.join('\n').toStdString();
            EXPECT_EQ(c.stored(), QString::fromLatin1(answer == vbYes ? c.mine : c.theirs));
            EXPECT_FALSE(conn().inTransaction());
            conn().execute("DELETE FROM STATION..tbNurseNotes");
        }
    }
}

// Another program writes one row of the patient profile alone (its own statement, no check), after
// the page read the profile or at the same moment as the page's save (which then waits for it): the
// save asks before it replaces that row; No keeps it. The save holds each row its check reads, so
// that on PostgreSQL the check reads what the other program left.
TEST_F(ChangedElsewhere, AProfileRowAnotherProgramWritesAloneIsNotReplacedUnasked)
{
    const QString stay = admission(1), hosp = hospNumOf(stay);
    struct Row {
        const char* name;
        std::function<void()> prepare;
        const char* theirs; // the other program's statement
        const char* stored; // the row's value now
        const char *before, *other, *mine;
    };
    const Row rows[] = {
        {"the allergy row",
         [&] {
             conn().execute("DELETE FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = ?", {hosp});
             conn().execute("INSERT INTO PATIENT_DATA..tbMasterAllergies (Hospnum, AllergyID1) VALUES (?, 'F1')", {hosp});
         },
         "UPDATE PATIENT_DATA..tbMasterAllergies SET AllergyID1 = 'M3' WHERE Hospnum = ?",
         "SELECT AllergyID1 AS V FROM PATIENT_DATA..tbMasterAllergies WHERE Hospnum = ?", "F1", "M3", "F1"},
        {"the stay's examination row",
         [&] {
             conn().execute("DELETE FROM PATIENT_DATA..tbPatientHistoryExam WHERE IDNum = ?", {stay});
             conn().execute("INSERT INTO PATIENT_DATA..tbPatientHistoryExam (IDNum, BriefHistory, PhysicalExamination) VALUES (?, 'BRIEF', 'AS READ')",
                            {stay});
         },
         "UPDATE PATIENT_DATA..tbPatientHistoryExam SET PhysicalExamination = 'THEIRS' WHERE IDNum = ?",
         "SELECT PhysicalExamination AS V FROM PATIENT_DATA..tbPatientHistoryExam WHERE IDNum = ?", "AS READ", "THEIRS", "AS READ"},
    };
    for (const Row& row : rows) {
        const QString key = QString::fromLatin1(row.name) == "the allergy row" ? hosp : stay;
        for (const bool sameMoment : {false, true}) {
            for (const int answer : {vbNo, vbYes}) {
                SCOPED_TRACE(std::string(row.name) + (sameMoment ? ", at the same moment" : ", before the save") + (answer == vbYes ? ", Yes" : ", No"));
                row.prepare();
                frmFinal* w = open(stay);
                w->LoadPatientProfile();
                w->cmdUpdate_Click();
                w->txtSkin->setPlainText("MINE");
                UiScript::reset();
                validateAs("CL001", "CATH1");
                UiScript::queueAnswer(answer);
                auto other = TestDatabase::openAnother();
                if (sameMoment) {
                    other->beginTrans();
                    other->execute(QString::fromLatin1(row.theirs), {key});
                    CommitOnceWaitedFor(*other, conn(), [&] { w->cmdSaveprofile_Click(); });
                } else {
                    other->execute(QString::fromLatin1(row.theirs), {key});
                    w->cmdSaveprofile_Click();
                }
                const QStringList texts = UiScript::texts();
                ASSERT_FALSE(texts.isEmpty());
                EXPECT_TRUE(texts[0].startsWith("The patient profile was changed")) << texts.join('\n').toStdString();
                EXPECT_TRUE(texts[0].endsWith(kReplaceEnd)) << texts[0].toStdString();
                EXPECT_EQ(conn().query(QString::fromLatin1(row.stored), {key}).text("V"),
                          QString::fromLatin1(answer == vbYes ? row.mine : row.other));
                EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseProfile WHERE IDNum = ? AND PEskin = 'MINE'", {stay}),
                          answer == vbYes ? 1 : 0);
                EXPECT_FALSE(conn().inTransaction());
                conn().execute("DELETE FROM STATION..tbNurseProfile WHERE IDNum = ?", {stay});
            }
        }
    }
}

} // namespace
