// The department case actions of the case list: their refusals in order, confirmations, user
// validation, what they write and what they report.
#include "support/CaseListRead.h"
#include "support/ListItems.h"
#include "support/CapturedWarnings.h"
#include "support/TableOutOfReach.h"
#include "support/ServerLink.h"
#include "patients/GridDriver.h"
#include "support/PatientsFixture.h"
#include "support/TypeKeys.h"
#include "support/Workstations.h"

#include "access/frmTransaction_UserValidation.h"
#include "components/Component.h"
#include "components/login/clsCurrentuser.h"
#include "patients/CaseActionsData.h"
#include "patients/PatientSelection.h"
#include "patients/frmCathPatients.h"
#include "patients/frmSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/ui/MessageBox.h"
#include "support/OneRowRule.h"
#include "registration/frmRegistration.h"
#include "shared/modGlobals.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace GridDriver;

class CaseActions : public PatientsTest {
protected:
    frmCathPatients* w = nullptr;
    void SetUp() override
    {
        PatientsTest::SetUp();
        w = frmCathPatients::instance();
        w->show();
        ASSERT_TRUE(ReadWhole(w));
    }
    // Finds the case by its admission number and enters its row.
    void choose(const QString& idNum)
    {
        w->txtSearch[2]->setText(idNum);
        w->Command1_Click();
        ASSERT_TRUE(ReadWhole(w));
        ASSERT_EQ(w->MSHFlexList->TextMatrix(1, 2), idNum);
        clickRow(w->MSHFlexList, 1);
        UiScript::reset();
    }
    void chooseNobody()
    {
        w->txtSearch[2]->setText(QStringLiteral("NOSUCH"));
        w->Command1_Click();
        ASSERT_TRUE(ReadWhole(w));
        UiScript::reset();
    }
    QString caseStatus(const QString& num)
    {
        return scalarText(QStringLiteral("SELECT RecordStatus FROM CLINICAL_AREA..TBCLPATIENT WHERE CathLabNum = ?"), {num});
    }
    int requests(const QString& opd)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbER_Admitting_Communication WHERE OPDIDNum = ?"), {opd});
    }
};

TEST_F(CaseActions, EveryActionAsksForAPatientFirst)
{
    struct Case {
        void (frmCathPatients::*action)();
        const char* text;
        const char* title;
        bool searchesAgain;
    };
    const Case cases[] = {
        {&frmCathPatients::lblAdmit_Click, "Please select patient to tag for admission.", "Notification", false},
        {&frmCathPatients::lblDischarge_Click, "Please select patient to discharge from Cathlab.", "Notification", false},
        {&frmCathPatients::lblEdit_Click, "Please select patient to edit.", "Message", true},
        {&frmCathPatients::lblRevoke_Click, "Please select patient to revoke.", "Notification", false},
    };
    for (const Case& c : cases) {
        chooseNobody();
        Selection.SelectedListRow = 7;
        frmCathPatients* const list = w; // gcc 12's -fsanitize=undefined miscompiles (w->*action)() on a member
        (list->*c.action)();
        ASSERT_EQ(UiScript::shown().size(), 1) << c.text;
        EXPECT_EQ(ShownBox(0).text, QString::fromLatin1(c.text));
        EXPECT_EQ(ShownBox(0).title, QString::fromLatin1(c.title));
        EXPECT_EQ(ShownBox(0).style, int(vbOKOnly | vbInformation));
        EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
        // the edit action searches again even after its refusal
        EXPECT_EQ(Selection.SelectedListRow, c.searchesAgain ? 1 : 7) << c.text;
    }
    EXPECT_FALSE(frmRegistration::isLoaded());
}

TEST_F(CaseActions, EveryActionHasItsAltKeyAndATabStopWhereEnterAndSpaceRunIt)
{
    // the labels keep their captions, the key's letter underlined; the key is told in the tool tip
    QApplication::setActiveWindow(w);
    struct Case {
        QLabel* label;
        const char* caption;
        Qt::Key key;
        const char* text; // the refusal without a patient; none: the general list opens
    };
    const Case cases[] = {
        {w->lblRegister, "Cathlab Registration", Qt::Key_C, nullptr},
        {w->lblEdit, "Edit Registration", Qt::Key_I, "Please select patient to edit."},
        {w->lblRevoke, "Revoke Registration", Qt::Key_V, "Please select patient to revoke."},
        {w->lblAdmit, "For Admission", Qt::Key_A, "Please select patient to tag for admission."},
        {w->lblDischarge, "Discharge (Cathlab)", Qt::Key_D, "Please select patient to discharge from Cathlab."},
    };
    // the Tab road: the search buttons, the five labels in their order, then the list
    w->Command2->setFocus(Qt::TabFocusReason);
    QList<QWidget*> passed;
    ASSERT_TRUE(tabTo(w->MSHFlexList, &passed));
    EXPECT_EQ(passed, (QList<QWidget*>{w->Command2, w->lblRegister, w->lblEdit, w->lblRevoke, w->lblAdmit, w->lblDischarge}));
    for (const Case& c : cases) {
        const QString caption = QString::fromLatin1(c.caption);
        SCOPED_TRACE(caption.toStdString());
        EXPECT_EQ(c.label->toolTip(), caption + QStringLiteral(" (") + QKeySequence(Qt::ALT | c.key).toString(QKeySequence::NativeText) +
                                          QStringLiteral(")"));
        // what the label shows: the caption, one letter underlined, its key's
        QTextDocument shown;
        shown.setHtml(c.label->text());
        EXPECT_EQ(shown.toPlainText(), caption);
        QString underlined;
        for (QTextBlock::iterator it = shown.begin().begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().fontUnderline()) underlined += it.fragment().text();
        EXPECT_EQ(underlined.toUpper(), QString(QChar(c.key)));
        const auto run = [&](QWidget* at, Qt::Key key, Qt::KeyboardModifiers modifiers) {
            chooseNobody();
            delete frmSearch::existing();
            at->setFocus(Qt::TabFocusReason);
            QTest::keyClick(at, key, modifiers);
            if (c.text)
                EXPECT_EQ(UiScript::texts(), QStringList{QString::fromLatin1(c.text)});
            else
                EXPECT_TRUE(frmSearch::isLoaded());
        };
        run(w->txtSearch[0], c.key, Qt::AltModifier); // from a search box
        run(w->MSHFlexList, c.key, Qt::AltModifier);  // from the list
        run(c.label, Qt::Key_Return, Qt::NoModifier);
        run(c.label, Qt::Key_Space, Qt::NoModifier);
        // a focused label is lit as the pointer lights it
        w->txtSearch[0]->setFocus(Qt::TabFocusReason);
        c.label->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(w->ShapeColour(static_cast<QFrame*>(c.label->parentWidget())), 0xFF0000);
        w->txtSearch[0]->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(w->ShapeColour(static_cast<QFrame*>(c.label->parentWidget())), 0xBC7200);
    }
}

TEST_F(CaseActions, ACaseIsDischargedByKeysAlone)
{
    QApplication::setActiveWindow(w);
    w->txtSearch[2]->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->txtSearch[2], QStringLiteral("2026900001"));
    QTest::keyClick(w->txtSearch[2], Qt::Key_Return); // the search: the list takes the focus on row 1
    ASSERT_EQ(QApplication::focusWidget(), w->MSHFlexList);
    ASSERT_EQ(w->MSHFlexList->TextMatrix(w->MSHFlexList->Row(), 2), QStringLiteral("2026900001"));
    UiScript::reset();
    UiScript::queueAnswer(vbYes);
    validateAs();
    QTest::keyClick(w->MSHFlexList, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(UiScript::texts(), (QStringList{QStringLiteral("Are you sure you want to discharge ABELLERA, ROMEO SANTOS from Cathlab?"),
                                              QStringLiteral("Patient successfully discharged from Cathlab.")}));
    EXPECT_EQ(caseStatus(QStringLiteral("CL-900001")), QStringLiteral("D"));
}

TEST_F(CaseActions, TagRefusesAnInPatientStayByName)
{
    choose(QStringLiteral("2026900001"));
    w->lblAdmit_Click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Sorry, patient ABELLERA, ROMEO SANTOS is currently confined.")});
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
}

TEST_F(CaseActions, TagRefusesTheVisitOfAConfinedPatient)
{
    choose(QStringLiteral("900104B"));
    w->lblAdmit_Click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Computer record shows that the patient is currently confined!")});
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    EXPECT_EQ(requests(QStringLiteral("900104B")), 0);
}

TEST_F(CaseActions, TagValidatesThenAsksThenRecordsAPendingRequest)
{
    choose(QStringLiteral("900102B"));
    validateAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    UiScript::queueAnswer(vbYes);
    w->lblAdmit_Click();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmTransaction_UserValidation")});
    EXPECT_EQ(UiScript::texts(), (QStringList{QStringLiteral("Are you sure you want to tag GALANG, TEODORO MENDOZA as for admission?"),
                                              QStringLiteral("Patient successfully tagged for admission.")}));
    Recordset rs = conn().query(QStringLiteral("SELECT HospNum, RequestedBy, COALESCE(RecordStatus, '') AS S, RequestDate "
                                               "FROM PATIENT_DATA..tbER_Admitting_Communication WHERE OPDIDNum = '900102B'"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("HospNum")), QStringLiteral("900007"));
    EXPECT_EQ(rs.text(QStringLiteral("RequestedBy")), QStringLiteral("CL002"));
    EXPECT_EQ(rs.text(QStringLiteral("S")), QString());
    EXPECT_TRUE(rs.toDateTime(QStringLiteral("RequestDate")).isValid());
    // the list and the selection are left as they were
    EXPECT_EQ(Selection.SelectedIDNum, QStringLiteral("900102B"));
}

TEST_F(CaseActions, TagEndsQuietlyOnCancelOrNo)
{
    choose(QStringLiteral("900102B"));
    cancelValidation();
    w->lblAdmit_Click();
    EXPECT_TRUE(UiScript::texts().isEmpty());
    UiScript::reset();
    validateAs();
    UiScript::queueAnswer(vbNo);
    w->lblAdmit_Click();
    EXPECT_EQ(UiScript::texts().size(), 1);
    EXPECT_EQ(requests(QStringLiteral("900102B")), 0);
}

TEST_F(CaseActions, TagOfAVisitAlreadyPendingRecordsNothingMore)
{
    choose(QStringLiteral("900101B"));
    validateAs();
    UiScript::queueAnswer(vbYes);
    w->lblAdmit_Click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Patient is already tagged for admission."));
    EXPECT_EQ(requests(QStringLiteral("900101B")), 1);
}

// Two workstations tag one visit for admission at the same moment: the second waits for the first,
// records nothing and is told the visit is tagged already.
TEST_F(CaseActions, TwoWorkstationsTaggingOneVisitAtOnceRecordOneRequest)
{
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    ASSERT_EQ(CaseActionsData::TagForAdmission(*other, QStringLiteral("900007"), QStringLiteral("900102B"), QStringLiteral("CL002")), 1);
    int tagged = -1;
    CommitOnceWaitedFor(*other, conn(), [&] {
        tagged = CaseActionsData::TagForAdmission(conn(), QStringLiteral("900007"), QStringLiteral("900102B"), QStringLiteral("CL001"));
    });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(tagged, 0);
    EXPECT_EQ(requests(QStringLiteral("900102B")), 1);
}

TEST_F(CaseActions, DischargeAsksThenValidatesThenDischargesTheActiveCase)
{
    choose(QStringLiteral("2026900001"));
    UiScript::queueAnswer(vbYes);
    validateAs();
    w->lblDischarge_Click();
    EXPECT_EQ(UiScript::texts(), (QStringList{QStringLiteral("Are you sure you want to discharge ABELLERA, ROMEO SANTOS from Cathlab?"),
                                              QStringLiteral("Patient successfully discharged from Cathlab.")}));
    Recordset rs = conn().query(QStringLiteral("SELECT RecordStatus, DischargedBy, DateDischarged FROM CLINICAL_AREA..TBCLPATIENT "
                                               "WHERE CathLabNum = 'CL-900001'"));
    EXPECT_EQ(rs.text(QStringLiteral("RecordStatus")), QStringLiteral("D"));
    EXPECT_EQ(rs.text(QStringLiteral("DischargedBy")), QStringLiteral("CL001"));
    EXPECT_TRUE(rs.toDateTime(QStringLiteral("DateDischarged")).isValid());
    // the search ran again: nothing selected until the user enters a row
    EXPECT_EQ(Selection.SelectedListRow, 1);
    EXPECT_FALSE(ComponentTrace::calls().contains(QStringLiteral("clsCF4.ValidateRequirements")));
}

// A case action whose commit's answer is lost and that the database kept: the program says what was
// kept, and the list is read again as after the action, where it went on showing the case active
// (a second discharge of it then ended without a word).
TEST_F(CaseActions, AnActionWhoseAnswerWasLostAndThatWasKeptIsNamedAndTheListReadAgain)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    const struct {
        void (frmCathPatients::*action)();
        const char* idNum;
        const char* kept;
        const char* listedAfter; // the admission's row in the list searched by its number
    } cases[] = {
        {&frmCathPatients::lblDischarge_Click, "2026900001", "The last save was kept: case CL-900001 discharged from Cathlab.", "discharged"},
        {&frmCathPatients::lblRevoke_Click, "900106B", "The last save was kept: registration of admission 900106B revoked.", "not listed"},
        {&frmCathPatients::lblAdmit_Click, "900102B", "The last save was kept: admission 900102B tagged for admission.", "active"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idNum);
        choose(QString::fromLatin1(c.idNum));
        UiScript::queueAnswer(vbYes);
        {
            LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
            validateAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
            lost.runWhileCommitting([&] { (w->*c.action)(); });
        }
        EXPECT_EQ(UiScript::lastText(), QString::fromLatin1(c.kept)) << UiScript::texts().join(" | ").toStdString();
        ASSERT_TRUE(ReadWhole(w));
        QString listed = QStringLiteral("not listed");
        for (int r = 1; r < w->MSHFlexList->Rows(); ++r)
            if (w->MSHFlexList->TextMatrix(r, 2).trimmed() == QLatin1String(c.idNum))
                listed = w->MSHFlexList->TextMatrix(r, 5).trimmed().isEmpty() ? QStringLiteral("active") : QStringLiteral("discharged");
        EXPECT_EQ(listed, QString::fromLatin1(c.listedAfter));
    }
    EXPECT_EQ(caseStatus(QStringLiteral("CL-900001")), QStringLiteral("D"));
    EXPECT_EQ(requests(QStringLiteral("900102B")), 1);
}

// Another program's active case of another admission under this case's number in small letters, in a
// database that could not make its rule of one case per number: the discharge refuses in words
// naming the table and both spellings, and neither case is discharged.
TEST_F(CaseActions, ADischargeOfACaseNumberTwoCasesHoldIsRefusedInWords)
{
    LoseOneRowRule(conn(), QStringLiteral("clinical_area"), QStringLiteral("ux_tbCLPatient_OneCaseNumber"));
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RegistryDate, RecordStatus, UserID) "
                                  "VALUES ('cl-900001', '2026900099', (SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = '2026900002'), "
                                  "GETDATE(), 'X', 'ADM01')"));
    choose(QStringLiteral("2026900001"));
    UiScript::queueAnswer(vbYes);
    validateAs();
    w->lblDischarge_Click();
    const QString texts = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(texts.contains(QStringLiteral("This record is stored in 2 rows of CLINICAL_AREA..TBCLPATIENT"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("'cl-900001'")) && texts.contains(QStringLiteral("'CL-900001'"))) << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("successfully"))) << texts.toStdString();
    EXPECT_EQ(caseStatus(QStringLiteral("CL-900001")), QStringLiteral("X"));
    EXPECT_EQ(caseStatus(QStringLiteral("cl-900001")), QStringLiteral("X"));
}

TEST_F(CaseActions, DischargeEndsQuietlyOnNoOrCancel)
{
    choose(QStringLiteral("2026900001"));
    UiScript::queueAnswer(vbNo);
    w->lblDischarge_Click();
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    UiScript::reset();
    UiScript::queueAnswer(vbYes);
    cancelValidation();
    w->lblDischarge_Click();
    EXPECT_EQ(UiScript::texts().size(), 1);
    EXPECT_EQ(caseStatus(QStringLiteral("CL-900001")), QStringLiteral("X"));
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 2), QStringLiteral("2026900001")); // the list is unchanged
}

TEST_F(CaseActions, DischargeChecksTheClaimFormWhenTheStationRequiresIt)
{
    setParameter(QStringLiteral("CLRequireCF4Discharge"), QStringLiteral("1"));
    choose(QStringLiteral("2026900003"));
    UiScript::queueAnswer(vbYes);
    validateAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w->lblDischarge_Click();
    EXPECT_TRUE(ComponentTrace::calls().contains(QStringLiteral("clsCF4.ValidateRequirements")));
    clsCF4* cf4 = Session.CurrentUser->TALVEROClasses()->clsCF4Object();
    EXPECT_EQ(cf4->IDNum, QStringLiteral("2026900003"));
    EXPECT_EQ(cf4->EmployeeCode, QStringLiteral("CL002"));
    EXPECT_EQ(caseStatus(QStringLiteral("CL-900003")), QStringLiteral("D"));
}

TEST_F(CaseActions, DischargeOfACaseNoLongerActiveWritesAndReportsNothing)
{
    choose(QStringLiteral("2026900004")); // discharged from the department already
    UiScript::queueAnswer(vbYes);
    validateAs();
    w->lblDischarge_Click();
    EXPECT_EQ(UiScript::texts().size(), 1); // the question only
    EXPECT_EQ(caseStatus(QStringLiteral("CL-900004")), QStringLiteral("D"));
}

// A case discharged or revoked at another workstation after the list was read: Discharge (Cathlab)
// ends without a word, as the case is no longer active, and the list searches again, so the case
// no longer shows open.
TEST_F(CaseActions, ADischargeOfACaseEndedElsewhereSearchesTheListAgain)
{
    const QString id = QStringLiteral("2026900001");
    for (const char* ended : {"D", "R"}) {
        SCOPED_TRACE(ended);
        chooseNobody();
        w->txtSearch[2]->clear();
        w->Command1_Click(); // every active case
        ASSERT_TRUE(ReadWhole(w));
        const int row = rowOf(w->MSHFlexList, id);
        ASSERT_GT(row, 0);
        clickRow(w->MSHFlexList, row);
        TestDatabase::openAnother()->execute(QStringLiteral("UPDATE CLINICAL_AREA..TBCLPATIENT SET RecordStatus = ? WHERE IDNum = ?"),
                                             {QString::fromLatin1(ended), id});
        UiScript::reset();
        UiScript::queueAnswer(vbYes);
        validateAs();
        QApplication::setActiveWindow(w);
        QTest::keyClick(w->MSHFlexList, Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Are you sure you want to discharge ABELLERA, ROMEO SANTOS from Cathlab?")});
        EXPECT_EQ(rowOf(w->MSHFlexList, id), 0) << "the case still shows open";
        conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..TBCLPATIENT SET RecordStatus = 'X' WHERE IDNum = ?"), {id});
    }
}

// A discharge the database refuses (one of its rules, a database that may not be written) is told
// in words the user can act on; the server's own text goes to the warning output. The discharge is
// a posting in a transaction of its own: a refusal inside it says that what was being saved was
// not (SQLite refuses the transaction's BEGIN itself on a database that may not be written: then
// the change was not made).
TEST_F(CaseActions, ADischargeTheDatabaseRefusesIsToldInWords)
{
    const bool pg = conn().engine() == Engine::PostgreSQL;
    const QString table = Dialect::tableName(conn().engine(), QStringLiteral("CLINICAL_AREA..TBCLPATIENT"));
    struct Case {
        const char* name;
        QString refuse, allow;
        bool schema;
        const char* told;
        const char* logged;
        const char* ending;
    };
    const Case cases[] = {
        {"a rule of the tables",
         pg ? QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT cl_no_discharge CHECK (RecordStatus <> 'D') NOT VALID").arg(table)
            : QStringLiteral("CREATE TRIGGER cl_no_discharge BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'no discharge'); END").arg(table),
         pg ? QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT cl_no_discharge").arg(table) : QStringLiteral("DROP TRIGGER cl_no_discharge"),
         true, "The database refused this change: it breaks a rule the database keeps for its records", pg ? "cl_no_discharge" : "no discharge",
         " What was being saved was not saved."},
        {"a database that may not be written",
         pg ? QStringLiteral("SET default_transaction_read_only = on") : QStringLiteral("PRAGMA query_only = 1"),
         pg ? QStringLiteral("SET default_transaction_read_only = off") : QStringLiteral("PRAGMA query_only = 0"), false,
         "The database refused this change: this workstation may not write to it", pg ? "read-only transaction" : "readonly",
         pg ? " What was being saved was not saved." : " The change was not made."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose(QStringLiteral("2026900001"));
        UiScript::queueAnswer(vbYes);
        validateAs();
        CapturedWarnings warnings;
        if (c.schema) TestDatabase::changeSchema(conn(), c.refuse, false);
        else conn().execute(c.refuse);
        QApplication::setActiveWindow(w);
        QTest::keyClick(w->MSHFlexList, Qt::Key_D, Qt::AltModifier);
        if (c.schema) TestDatabase::changeSchema(conn(), c.allow, true);
        else conn().execute(c.allow);
        const QString told = UiScript::lastText();
        EXPECT_TRUE(told.startsWith(QString::fromLatin1(c.told))) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.ending))) << told.toStdString();
        EXPECT_TRUE(warnings.lines().join(QLatin1Char('\n')).contains(QString::fromLatin1(c.logged), Qt::CaseInsensitive))
            << warnings.lines().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(caseStatus(QStringLiteral("CL-900001")), QStringLiteral("X"));
    }
}

TEST_F(CaseActions, EditOpensTheRegistrationOfTheCaseThenSearchesAgain)
{
    choose(QStringLiteral("900101B"));
    bool framesEnabled = false;
    UiScript::queueDialog(QStringLiteral("frmRegistration"), [&framesEnabled](QDialog* d) {
        auto* reg = static_cast<frmRegistration*>(d);
        EXPECT_TRUE(reg->EditCathLabPatient);
        EXPECT_TRUE(reg->CurrentlyRegistered);
        EXPECT_EQ(reg->Pno, QStringLiteral("900006"));
        EXPECT_EQ(reg->IDNo, QStringLiteral("900101B"));
        framesEnabled = reg->Frame3->isEnabled() && reg->Frame4->isEnabled() && reg->Frame5->isEnabled() &&
                        reg->Frame7->isEnabled() && reg->Frame8->isEnabled() && reg->Frame9->isEnabled();
    });
    Selection.SelectedListRow = 5;
    w->lblEdit_Click();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmRegistration")});
    EXPECT_TRUE(framesEnabled);
    EXPECT_EQ(Selection.SelectedListRow, 1);
}

// A case whose person could not be read is not opened for editing (told): the form showed nobody,
// and Close was held at "Please enter patient's birth date".
TEST_F(CaseActions, EditOfACaseThatCannotBeReadOpensNothing)
{
    choose(QStringLiteral("900101B"));
    TableOutOfReach away(conn(), QStringLiteral("PATIENT_DATA..tbMaster"));
    UiScript::reset();
    w->lblEdit_Click();
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty()) << UiScript::dialogsRun().join(" | ").toStdString();
    EXPECT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(" | ").toStdString(); // told once, not again by the list
    ASSERT_FALSE(UiScript::shown().isEmpty());
    EXPECT_FALSE(UiScript::texts().contains(QStringLiteral("Please enter patient's birth date")));
    away.restore();
    choose(QStringLiteral("900101B"));
    bool named = false;
    UiScript::queueDialog(QStringLiteral("frmRegistration"), [&named](QDialog* d) {
        named = !static_cast<frmRegistration*>(d)->txtLastName->text().isEmpty();
    });
    w->lblEdit_Click();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmRegistration")});
    EXPECT_TRUE(named);
}

// The edit of a case saved with its civil status left alone keeps the column as the person's row
// had it, in whichever coding (the admitting office's words, this entry's list positions); another
// list item chosen by keys is written as its position.
TEST_F(CaseActions, TheEditKeepsTheCivilStatusItWasNotAskedToChange)
{
    const struct {
        const char* stored;
        Qt::Key key; // pressed in the civil status list, or none
        const char* kept;
    } cases[] = {
        {"MARRIED", Qt::Key_unknown, "MARRIED"}, {"married ", Qt::Key_unknown, "married "}, {"2", Qt::Key_unknown, "2"},
        {"WIDOW/ER", Qt::Key_unknown, "WIDOW/ER"}, {"MARRIED", Qt::Key_Up, "1"},           {"2", Qt::Key_Down, "3"},
    };
    // what the checks ask for besides, as another program may have left it
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster2 SET NationalityID = 'FIL', ReligionID = 'INC' WHERE HospNum = '900006'"));
    conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCLPatient SET DoctorID = 'D002' WHERE CathLabNum = 'CL-900006'"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + std::to_string(c.key));
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET CivilStatus = ? WHERE HospNum = '900006'"),
                       {QString::fromLatin1(c.stored)});
        QApplication::setActiveWindow(w);
        w->txtSearch[2]->setFocus(Qt::TabFocusReason);
        w->txtSearch[2]->clear();
        QTest::keyClicks(w->txtSearch[2], QStringLiteral("900101B"));
        QTest::keyClick(w->txtSearch[2], Qt::Key_Return); // the list takes the focus on the case
        ASSERT_TRUE(ReadWhole(w));
        UiScript::reset();
        UiScript::queueDialog(QStringLiteral("frmRegistration"), [&c](QDialog* d) {
            auto* reg = static_cast<frmRegistration*>(d);
            if (c.key != Qt::Key_unknown) {
                reg->cboCivilStatus->setFocus();
                QTest::keyClick(reg->cboCivilStatus, c.key);
            }
            ASSERT_TRUE(reg->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            QTest::qWait(200); // the button's Alt key presses it, then clicks
        });
        QTest::keyClick(w->MSHFlexList, Qt::Key_I, Qt::AltModifier);
        ASSERT_EQ(ItemAt(UiScript::dialogsRun(), 0), QStringLiteral("frmRegistration"));
        EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Registration details updated.")});
        EXPECT_EQ(scalarText(QStringLiteral("SELECT CivilStatus FROM PATIENT_DATA..tbMaster WHERE HospNum = '900006'")),
                  QString::fromLatin1(c.kept));
    }
}

// The edit of a case keeps the names locked: the entry opens on the first box to type in,
// and every Tab stop round the window is a box shown that takes them (a locked box typed into
// lost the text without a word).
TEST_F(CaseActions, EveryTabStopOfTheEditTakesKeys)
{
    QApplication::setActiveWindow(w);
    w->txtSearch[2]->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->txtSearch[2], QStringLiteral("900101B"));
    QTest::keyClick(w->txtSearch[2], Qt::Key_Return);
    UiScript::reset();
    QStringList stops;
    UiScript::queueDialog(QStringLiteral("frmRegistration"), [&stops](QDialog* d) {
        auto* reg = static_cast<frmRegistration*>(d);
        QWidget* first = QApplication::focusWidget();
        ASSERT_TRUE(first && reg->isAncestorOf(first));
        QWidget* at = first;
        for (int i = 0; i < 80; ++i) {
            const auto* box = qobject_cast<QLineEdit*>(at);
            stops << at->objectName() + QLatin1Char('/') + QString::fromLatin1(at->metaObject()->className()) +
                         (box ? (box->isReadOnly() ? QStringLiteral(" locked") : QString()) : QString()) +
                         (at->isVisible() ? QString() : QStringLiteral(" hidden"));
            QTest::keyClick(at, Qt::Key_Tab);
            at = QApplication::focusWidget();
            if (!at || at == first) break;
        }
        EXPECT_EQ(at, first) << "the Tab road does not come round";
        EXPECT_EQ(first, reg->txtBirthDate); // the first box to type in: the names are kept
    });
    QTest::keyClick(w->MSHFlexList, Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(ItemAt(UiScript::dialogsRun(), 0), QStringLiteral("frmRegistration"));
    EXPECT_GT(stops.size(), 20);
    for (const QString& stop : stops) {
        EXPECT_FALSE(stop.endsWith(QStringLiteral(" locked"))) << stop.toStdString();
        EXPECT_FALSE(stop.endsWith(QStringLiteral(" hidden"))) << stop.toStdString();
    }
}

TEST_F(CaseActions, RegisterShowsTheGeneralList)
{
    w->lblRegister_Click();
    ASSERT_TRUE(frmSearch::isLoaded());
    EXPECT_TRUE(frmSearch::existing()->isVisible());
}

TEST_F(CaseActions, RevokeAsksThenValidatesThenRevokesEveryCaseOfTheAdmission)
{
    // a second, discharged case of the same admission is revoked with it
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..TBCLPATIENT (CathLabNum, IDNum, HospNum, RecordStatus, DateDischarged) "
                                  "VALUES ('CL-OLD', '900106B', '900011', 'D', ?)"),
                   {QDateTime(QDate(2026, 11, 20), QTime(10, 0))});
    choose(QStringLiteral("900106B"));
    UiScript::queueAnswer(vbYes);
    validateAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w->lblRevoke_Click();
    EXPECT_EQ(UiScript::texts(), (QStringList{QStringLiteral("Are you sure you want to revoke registration of LACSON, VIRGILIO NAVARRO?"),
                                              QStringLiteral("Patient registration was successfully revoked.")}));
    EXPECT_EQ(UiScript::shown().value(1).title, QStringLiteral("Information"));
    EXPECT_EQ(UiScript::shown().value(1).style, int(vbOKOnly));
    Recordset rs = conn().query(QStringLiteral("SELECT RecordStatus, RevokedBy, DateRevoked, DateDischarged FROM "
                                               "CLINICAL_AREA..TBCLPATIENT WHERE IDNum = '900106B'"));
    ASSERT_EQ(rs.recordCount(), 2);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        EXPECT_EQ(rs.text(QStringLiteral("RecordStatus")), QStringLiteral("R"));
        EXPECT_EQ(rs.text(QStringLiteral("RevokedBy")), QStringLiteral("CL002"));
        EXPECT_TRUE(rs.toDateTime(QStringLiteral("DateRevoked")).isValid());
        EXPECT_TRUE(rs.isNull(QStringLiteral("DateDischarged")));
    }
    // the case is gone from the list after the search
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 2), QString());
}

// The revocation changes every case of the admission, each by its case number: another program's
// discharged case under this case's number in small letters and padded (of the admission as it spells it), in a
// database that could not make its rule of one case per number, is refused in words naming both
// spellings, and neither case is revoked; another program's second case of the admission under its
// own number is revoked with the first.
TEST_F(CaseActions, ARevocationChangesEachCaseItReadByItsNumber)
{
    LoseOneRowRule(conn(), QStringLiteral("clinical_area"), QStringLiteral("ux_tbCLPatient_OneCaseNumber"));
    const auto anotherProgramsCase = [&](const QString& num) {
        conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RegistryDate, RecordStatus, UserID) "
                                      "VALUES (?, '900106b ', '900011', GETDATE(), 'D', 'ADM01')"),
                       {num});
    };
    // the list shows both; the user takes this program's row
    const auto chooseOurs = [this] {
        w->txtSearch[2]->setText(QStringLiteral("900106B"));
        w->Command1_Click();
        ASSERT_TRUE(ReadWhole(w));
        for (int r = 1; r < w->MSHFlexList->Rows(); ++r)
            if (w->MSHFlexList->TextMatrix(r, 2) == QStringLiteral("900106B")) clickRow(w->MSHFlexList, r);
        UiScript::reset();
    };
    anotherProgramsCase(QStringLiteral("cl-900011 "));
    chooseOurs();
    UiScript::queueAnswer(vbYes);
    validateAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w->lblRevoke_Click();
    const QString texts = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(texts.contains(QStringLiteral("This record is stored in 2 rows of Clinical_Area..tbCLPatient"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("'cl-900011 '")) && texts.contains(QStringLiteral("'CL-900011'"))) << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("successfully"))) << texts.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPatient WHERE (IDNum) IN ('900106B', '900106b ') AND RecordStatus <> 'R'")), 2);

    // put right: the second spelling is a case of its own number, which the admission's revocation takes too
    conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCLPatient SET CathLabNum = 'cl-900099 ' WHERE (CathLabNum) = 'cl-900011 '"));
    chooseOurs();
    UiScript::queueAnswer(vbYes);
    validateAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w->lblRevoke_Click();
    EXPECT_TRUE(UiScript::texts().contains(QStringLiteral("Patient registration was successfully revoked."))) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPatient WHERE (CathLabNum) IN ('CL-900011', 'cl-900099 ') "
                                   "AND RecordStatus = 'R' AND RevokedBy = 'CL002'")),
              2);
}

TEST_F(CaseActions, RevokeActsOnTheRowItAskedAboutWhateverIsSelectedMeanwhile)
{
    choose(QStringLiteral("900106B"));
    const QString otherHosp = scalarText(QStringLiteral("SELECT HospNum FROM CLINICAL_AREA..TBCLPATIENT WHERE IDNum = '2026900001'"));
    UiScript::queueAnswer(vbYes);
    UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [&](QDialog* d) {
        // another open list selects its patient while the validation is up
        PatientSelection::SelectRow(otherHosp, QStringLiteral("2026900001"), 1, PatientSelection::Kind::InPatient, false, false);
        auto* v = static_cast<frmTransaction_UserValidation*>(d);
        QTest::keyClicks(v->txtUserID, QStringLiteral("CL002"));
        QTest::keyClick(v->txtUserID, Qt::Key_Return);
        QTest::keyClicks(v->txtAccessCode, QStringLiteral("CATH2"));
        QTest::keyClick(v->txtAccessCode, Qt::Key_Return);
    });
    ASSERT_EQ(Selection.SelectedIDNum, QStringLiteral("900106B"));
    w->lblRevoke_Click();
    EXPECT_EQ(UiScript::texts(), (QStringList{QStringLiteral("Are you sure you want to revoke registration of LACSON, VIRGILIO NAVARRO?"),
                                              QStringLiteral("Patient registration was successfully revoked.")}));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT RecordStatus FROM CLINICAL_AREA..TBCLPATIENT WHERE IDNum = '900106B'")),
              QStringLiteral("R"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT RevokedBy FROM CLINICAL_AREA..TBCLPATIENT WHERE IDNum = '900106B'")),
              QStringLiteral("CL002"));
    EXPECT_EQ(scalarText(QStringLiteral("SELECT RecordStatus FROM CLINICAL_AREA..TBCLPATIENT WHERE IDNum = '2026900001'")),
              QStringLiteral("X"));
}

TEST_F(CaseActions, RevokeEndsQuietlyOnCancel)
{
    choose(QStringLiteral("900106B"));
    UiScript::queueAnswer(vbYes);
    cancelValidation();
    w->lblRevoke_Click();
    EXPECT_EQ(UiScript::texts().size(), 1);
    EXPECT_EQ(caseStatus(QStringLiteral("CL-900011")), QStringLiteral("X"));
}

TEST_F(CaseActions, StatementsReportTheRowsTheyChanged)
{
    EXPECT_EQ(CaseActionsData::DischargeCase(conn(), QStringLiteral("CL-900005"), QStringLiteral("CL001")), 0); // revoked
    EXPECT_EQ(caseStatus(QStringLiteral("CL-900005")), QStringLiteral("R"));
    EXPECT_EQ(CaseActionsData::DischargeCase(conn(), QStringLiteral("CL-900001"), QStringLiteral("CL001")), 1);
    using CaseActionsData::RevokeOutcome;
    EXPECT_EQ(CaseActionsData::RevokeRegistration(conn(), QStringLiteral("900011"), QStringLiteral("900106B"), QStringLiteral("CL001")),
              RevokeOutcome::Revoked);
    EXPECT_EQ(CaseActionsData::RevokeRegistration(conn(), QStringLiteral("900011"), QStringLiteral("900106B"), QStringLiteral("CL001")),
              RevokeOutcome::AlreadyRevoked);
    EXPECT_EQ(CaseActionsData::TagForAdmission(conn(), QStringLiteral("900007"), QStringLiteral("900102B"), QStringLiteral("CL001")), 1);
    EXPECT_EQ(CaseActionsData::TagForAdmission(conn(), QStringLiteral("900007"), QStringLiteral("900102B"), QStringLiteral("CL001")), 0);
}

TEST_F(CaseActions, ALabelLightsItsShapeAndTheSearchPutsThemBack)
{
    QTest::mouseMove(w->lblRevoke);
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->lblRevoke->mapToGlobal(QPointF(2, 2)), Qt::NoButton, {}, {});
    QApplication::sendEvent(w->lblRevoke, &move);
    EXPECT_EQ(w->ShapeColour(w->Shape3), 0xFF0000);
    EXPECT_EQ(w->ShapeColour(w->Shape5), 0xBC7200);
    const int size = w->lblRevoke->font().pointSize();
    QTest::mousePress(w->lblRevoke, Qt::LeftButton);
    EXPECT_EQ(w->lblRevoke->font().pointSize(), size + 1);
    EXPECT_TRUE(w->lblRevoke->font().underline());
    QTest::mouseRelease(w->lblRevoke, Qt::LeftButton, {}, QPoint(-5, -5)); // let go beside it: no action
    EXPECT_EQ(w->lblRevoke->font().pointSize(), size);
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    w->Command1_Click();
    EXPECT_EQ(w->ShapeColour(w->Shape3), 0xBC7200);
}

TEST_F(CaseActions, RevokeRefusesDepartmentChargesBeforeAnOpenRequest)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, HospNum, RevenueID, ItemID, "
                                  "RecordStatus) VALUES ('RQT1', '2026900001', '900001', 'CL', 'CL102', NULL)"));
    choose(QStringLiteral("2026900001"));
    w->lblRevoke_Click();
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).text, QStringLiteral("Cant revoke registration with cathlab charges."));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("information"));
    EXPECT_EQ(ShownBox(0).style, int(vbOKOnly | vbQuestion));
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    EXPECT_EQ(caseStatus(QStringLiteral("CL-900001")), QStringLiteral("X"));
}

TEST_F(CaseActions, RevokeRefusesAnOpenRequestToTheDepartment)
{
    choose(QStringLiteral("2026900003"));
    w->lblRevoke_Click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral(
                                     "There's a pending package request from the stations for this patient, please check the notification.")});
    EXPECT_EQ(UiScript::shown().value(0).title, QStringLiteral("Notification"));
    EXPECT_EQ(caseStatus(QStringLiteral("CL-900003")), QStringLiteral("X"));
}

TEST_F(CaseActions, AConfinementCheckThatFailsShowsTheNoticeAlone)
{
    choose(QStringLiteral("900102B"));
    TableOutOfReach away(conn(), QStringLiteral("PATIENT_DATA..tbPatient"));
    w->lblAdmit_Click();
    const QList<ShownMessage> shown = UiScript::shown();
    away.restore();
    ASSERT_EQ(shown.size(), 1); // the notice, not the confinement box as well
    EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    EXPECT_EQ(requests(QStringLiteral("900102B")), 0);
}

TEST_F(CaseActions, ACheckThatFailsOnTheDatabaseStopsTheAction)
{
    choose(QStringLiteral("900106B"));
    TableOutOfReach away(conn(), QStringLiteral("CLINICAL_AREA..tbCLPatient")); // the case register
    UiScript::queueAnswer(vbYes);
    validateAs();
    w->lblDischarge_Click(); // the case number cannot be read
    const QStringList shown = UiScript::texts();
    away.restore();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(caseStatus(QStringLiteral("CL-900011")), QStringLiteral("X"));
}
