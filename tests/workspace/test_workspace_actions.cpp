// The workspace's action bar and function keys beyond their rights refusals.
#include "support/ListItems.h"
#include "WorkspaceFixture.h"

#include "components/StationComponents.h"
#include "components/icd10/frmICD10Validation.h"
#include "platform/report/ReportLog.h"
#include "workspace/frmPostDiet.h"
#include "support/TableOutOfReach.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

class WorkspaceActions : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        setRights("|1|3|6|9|19");
    }
    void TearDown() override
    {
        delete Session.ICDCodeSearch;
        Session.ICDCodeSearch = nullptr;
        WorkspaceTest::TearDown();
    }
    // Another program drops the rule of one credit memo advice per paid line; the window's reload
    // (F5) makes it again and says so in the first box it shows.
    void reloadAfterTheAdviceRuleIsDropped(frmFinal* w)
    {
        TestDatabase::openAnother()->execute(conn().engine() == Engine::SQLite
                                                 ? QStringLiteral("DROP TRIGGER tr_tbCashCMAdvise_OneAdvice")
                                                 : QStringLiteral("DROP TRIGGER tr_tbCashCMAdvise_OneAdvice ON billing.tbcashcmadvise"));
        UiScript::reset();
        QTest::keyClick(w->txtRoom, Qt::Key_F5);
        QTRY_VERIFY(!w->Timer1->isActive());
        ASSERT_FALSE(UiScript::shown().isEmpty());
        EXPECT_EQ(UiScript::shown().first().text,
                  "While you were signed in, another program dropped or changed the database's rule that keeps one credit memo advice "
                  "per paid line. It was made again now, and what is saved from here on meets it again.\n\nIf this happens again, tell "
                  "your IT department.");
    }
};

TEST_F(WorkspaceActions, PharmacyButtonTellsOfPatientsMedicineAndGoesOn)
{
    const QString id = admission(0);
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET PatientsMed = 1 WHERE IDNum = ?", {id});
    frmFinal* w = open(id);
    UiScript::reset();
    w->cmdNextPatient_Click(1);
    ASSERT_EQ(UiScript::texts().size(), 1);
    EXPECT_EQ(ShownBox(0).text, "Records indicate that this Patient is under patients medicine.");
    EXPECT_EQ(ShownBox(0).title, "Message");
    EXPECT_EQ(UiScript::dialogsRun(), QStringList({"frmPharmacyRequest"}));
    // The central-supply button does not look at the mark.
    UiScript::reset();
    w->cmdNextPatient_Click(2);
    EXPECT_TRUE(UiScript::texts().isEmpty());
    EXPECT_EQ(UiScript::dialogsRun(), QStringList({"frmPharmacyRequest"}));
    // A cleared pharmacy stops the button before the notice.
    conn().execute("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearDate, ClearedBy) "
                   "VALUES (?, 'PH', ?, 'BL001')", {id, QDateTime::currentDateTime()});
    UiScript::reset();
    w->cmdNextPatient_Click(1);
    EXPECT_EQ(UiScript::texts(), QStringList({"Patient is already cleared by (Pharmacy Department). If you have requests to "
                                              "make, notify the Billing staff immediately for further instructions."}));
}

TEST_F(WorkspaceActions, AFailedLookUpIsReportedNotThrown)
{
    frmFinal* w = open(admission(0));
    TableOutOfReach away(conn(), QStringLiteral("STATION..tbNurseDeptClearance"));
    for (int element : {1, 2, 5}) {
        UiScript::reset();
        w->cmdNextPatient[element]->click();
        ASSERT_EQ(UiScript::shown().size(), 1) << element;
        EXPECT_TRUE(UiScript::lastText().endsWith("\r\n\r\nPlease notify your IT department.")) << element;
        EXPECT_EQ(LastShown().title, "Notification");
    }
    for (int key : {117, 118}) {
        UiScript::reset();
        w->Form_KeyDown(key);
        EXPECT_TRUE(UiScript::lastText().endsWith("Please notify your IT department.")) << key;
    }
}

TEST_F(WorkspaceActions, ChangeDietReadsTheDietAgainAfterTheDialog)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    UiScript::queueDialog("frmPostDiet", [&](QDialog*) {
        conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET DietID = 'NPO' WHERE IDNum = ?", {id});
    });
    w->cmdNextPatient_Click(3);
    EXPECT_EQ(UiScript::dialogsRun(), QStringList({"frmPostDiet"}));
    EXPECT_EQ(w->txtAdiet->text(), "NOTHING PER OREM");
    UiScript::queueDialog("frmPostDiet", [&](QDialog*) {
        conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET DietID = NULL WHERE IDNum = ?", {id});
    });
    w->cmdNextPatient_Click(3);
    EXPECT_EQ(w->txtAdiet->text(), "");
    // An empty code is no diet either, as is a stay without a tbPatient2 row.
    for (const char* change : {"UPDATE PATIENT_DATA..tbPatient2 SET DietID = '' WHERE IDNum = ?",
                               "DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"}) {
        UiScript::queueDialog("frmPostDiet", [&](QDialog*) {
            conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET DietID = 'NPO' WHERE IDNum = ?", {id});
        });
        w->cmdNextPatient_Click(3);
        ASSERT_EQ(w->txtAdiet->text(), "NOTHING PER OREM");
        UiScript::queueDialog("frmPostDiet", [&](QDialog*) { conn().execute(QString::fromLatin1(change), {id}); });
        w->cmdNextPatient_Click(3);
        EXPECT_EQ(w->txtAdiet->text(), "") << change;
    }
}

TEST_F(WorkspaceActions, FunctionKeysThroughTheWindow)
{
    frmFinal* w = open(admission(0));
    w->show();
    // Keys the window does not use do nothing, whatever has the focus.
    for (Qt::Key key : {Qt::Key_F1, Qt::Key_F8, Qt::Key_F9, Qt::Key_F12}) {
        UiScript::reset();
        QTest::keyClick(w->txtRoom, key);
        EXPECT_TRUE(UiScript::shown().isEmpty()) << key;
    }
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    // Shift does not change F11.
    QTest::keyClick(w->txtRoom, Qt::Key_F11, Qt::ShiftModifier);
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(ReportCallAt(0).caption, "Statement Of Accounts");
    // F5 arms the reload.
    QTest::keyClick(w->txtRoom, Qt::Key_F5);
    EXPECT_TRUE(w->Timer1->isActive());
}

// Another program drops a rule of the database while the user stays signed in: the workspace's
// reload (F5) reads it again with the patient, makes it again and says so.
TEST_F(WorkspaceActions, TheReloadMakesAgainARuleAnotherProgramDropped)
{
    frmFinal* w = open(admission(0));
    w->show();
    QTest::keyClick(w->txtRoom, Qt::Key_F5);
    QTRY_VERIFY(!w->Timer1->isActive());
    reloadAfterTheAdviceRuleIsDropped(w);
    EXPECT_EQ(count(conn().engine() == Engine::SQLite
                        ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name = 'tr_tbCashCMAdvise_OneAdvice'")
                        : QStringLiteral("SELECT COUNT(*) FROM pg_trigger WHERE tgname = 'tr_tbcashcmadvise_oneadvice'")),
              1);
}

// Another program drops a declared table's one-row index while the user stays signed in, and stores
// a twin of a doctor code beside it: the reload (F5) cannot make the rule again, and says so with its
// rows at once (before, only the next sign-in named it).
TEST_F(WorkspaceActions, TheReloadSaysNotMadeForAOneRowRuleThatATwinRowBreaks)
{
    frmFinal* w = open(admission(0));
    w->show();
    QTest::keyClick(w->txtRoom, Qt::Key_F5);
    QTRY_VERIFY(!w->Timer1->isActive());
    {
        auto other = TestDatabase::openAnother();
        other->execute(other->engine() == Engine::SQLite ? QStringLiteral("DROP INDEX ux_tbCoDoctor_OneRow")
                                                         : QStringLiteral("DROP INDEX build_file.ux_tbCoDoctor_OneRow"));
        for (const char* id : {"TD901", "td901 "})
            other->execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName) VALUES (?, 'TWIN')"), {QString::fromLatin1(id)});
    }
    UiScript::reset();
    QTest::keyClick(w->txtRoom, Qt::Key_F5);
    QTRY_VERIFY(!w->Timer1->isActive());
    ASSERT_FALSE(UiScript::shown().isEmpty());
    EXPECT_EQ(UiScript::shown().first().text,
              "While you were signed in, another program dropped or changed the database's rule that keeps one doctor per doctor code. "
              "It could not be made again: rows stored since then break it: TD901 (2 rows). Until they are put right, this workstation's own "
              "check stands alone, and another program's row may be added beside one of these.\n\nAsk your IT department to put those "
              "rows right (one row for each; the next sign-in then makes the rule it could not make), and tell them that this "
              "happened.\n\nFor your IT department: the index ux_tbCoDoctor_OneRow of BUILD_FILE..tbCoDoctor.");
    // told once: the next reload finds nothing new, and the one after another program's change tells
    // only that change (the rule left unmade by this program's own attempt is no other program's)
    UiScript::reset();
    QTest::keyClick(w->txtRoom, Qt::Key_F5);
    QTRY_VERIFY(!w->Timer1->isActive());
    EXPECT_TRUE(UiScript::shown().isEmpty());
    reloadAfterTheAdviceRuleIsDropped(w);
}

// Another program drops the key function with all that stands on it (the rules' indexes over it)
// and stores meanwhile a second request under one request number and a second pending exam of one
// admission: the reload (F5) makes the function and the indexes again, and names each request rule
// it could not make, with its rows, each by what it keeps, the indexes' names only in the last line
// (before, the rule of one request per request number went untold).
TEST_F(WorkspaceActions, TheReloadNamesEveryRuleItCouldNotMakeOnceTheKeyFunctionWasDroppedWithItsIndexes)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "SQLite's fold is the connection's own";
    frmFinal* w = open(admission(0));
    w->show();
    QTest::keyClick(w->txtRoom, Qt::Key_F5);
    QTRY_VERIFY(!w->Timer1->isActive());
    {
        auto other = TestDatabase::openAnother();
        other->execute(QStringLiteral("DROP FUNCTION cathlab.keytext(text) CASCADE"));
        const QString request = QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID, RecordStatus) "
                                               "VALUES (?, ?, ?, ?, ?)");
        for (const QVariantList& row : {QVariantList{"TQ9000101", "2026000006", "LB", "NA", "X"}, QVariantList{"tq9000101 ", "2026000007", "LB", "K", "X"},
                                        QVariantList{"TQ9000102", "2026000006", "LB", "CBC", ""},
                                        QVariantList{"TQ9000103", "2026000006 ", "lb", "cbc", ""}})
            other->execute(request, row);
    }
    UiScript::reset();
    QTest::keyClick(w->txtRoom, Qt::Key_F5);
    QTRY_VERIFY(!w->Timer1->isActive());
    ASSERT_FALSE(UiScript::shown().isEmpty());
    const QString told = UiScript::shown().first().text;
    for (const char* rows : {"TQ9000101 (2 rows)", "2026000006 / CBC / LB (2 rows)"})
        EXPECT_TRUE(told.contains(QString::fromLatin1(rows))) << rows << "\n" << told.toStdString();
    for (const char* notMade : {"The rule that keeps one request per request number could not be made again: rows stored since then break it: "
                                "TQ9000101 (2 rows).",
                                "The rule that keeps one pending request of an exam per admission could not be made again: rows stored "
                                "since then break it: 2026000006 / CBC / LB (2 rows)."})
        EXPECT_TRUE(told.contains(QString::fromLatin1(notMade))) << notMade << "\n" << told.toStdString();
    EXPECT_TRUE(told.startsWith(QStringLiteral("While you were signed in, another program dropped or changed the function by which the program "
                                               "compares keys (cathlab.keytext) and the database's rules that keep ")))
        << told.toStdString();
    // each rule said once: what was made is not listed again
    EXPECT_EQ(told.count(QStringLiteral("one active case per admission")), 1) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral(" Everything else was made again now, and what is saved from here on meets it again.")))
        << told.toStdString();
    const QString forIT = QStringLiteral("\n\nFor your IT department: ");
    ASSERT_TRUE(told.contains(forIT)) << told.toStdString();
    EXPECT_FALSE(told.section(forIT, 0, 0).contains(QStringLiteral("ux_"), Qt::CaseInsensitive)) << told.toStdString();
    EXPECT_EQ(told.section(forIT, 1), QStringLiteral("the index ux_tbNurseCommunicationFile_Pending of STATION..TBNURSECOMMUNICATIONFILE; the "
                                                     "index ux_TBNURSECOMMUNICATIONFILE_OneRow of STATION..TBNURSECOMMUNICATIONFILE."))
        << told.toStdString();
}

TEST_F(WorkspaceActions, F10RunsTheIcdValidation)
{
    frmFinal* w = open(admission(0));
    EXPECT_EQ(w->Form_KeyDown(121), 0); // no component: nothing happens
    Session.ICDCodeSearch = ComponentFactory::createAs<clsICDCodeSearch>("ICD10.ICDCodeSearch");
    ASSERT_TRUE(Session.ICDCodeSearch);
    Session.ICDCodeSearch->setActiveConnection(&conn());
    int listed = -1;
    UiScript::queueDialog("frmICD10Validation", [&](QDialog* d) {
        listed = static_cast<frmICD10Validation*>(d)->lstCodes->rowCount();
    });
    EXPECT_EQ(w->Form_KeyDown(121), 0);
    EXPECT_EQ(UiScript::dialogsRun(), QStringList({"frmICD10Validation"}));
    EXPECT_GT(listed, 0);
}

TEST_F(WorkspaceActions, SendClearanceOpensTheDischargeOrderUnlessRequestsArePending)
{
    // The first demo stay has an open laboratory request; the fourth has none.
    struct Case { int stay; QStringList texts; QStringList dialogs; };
    const Case cases[] = {{0, {"You can`t send discharge order at this time.There are still pending requests."}, {}},
                          {3, {}, {"frmHBPS"}}};
    for (const Case& c : cases) {
        frmFinal* w = open(admission(c.stay));
        UiScript::reset();
        w->cmdNextPatient_Click(6);
        EXPECT_EQ(UiScript::texts(), c.texts) << c.stay;
        EXPECT_EQ(UiScript::dialogsRun(), c.dialogs) << c.stay;
        delete frmFinal::existing();
    }
}
