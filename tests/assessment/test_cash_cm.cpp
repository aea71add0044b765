// The cash credit memo: the paid lines of a receipt with their state, selection, one advice number
// per save taken from the billing counter, the unit price of each item, and the printed slip.
#include "support/ServerLink.h"
#include "support/ListItems.h"
#include "support/TestDatabase.h"

#include "assessment/CashCMData.h"
#include "assessment/frmCashCM.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportLog.h"
#include "platform/text/Money.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "support/ScriptedValidation.h"
#include "support/TableOutOfReach.h"
#include "support/Workstations.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

namespace CM = CashCMColumn;

class CashCMTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        const QString sql = QStringLiteral("INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, IDNum, RevenueID, ItemID, Description, "
                                           "Quantity, Amount, Status, ORNumber) VALUES ('CL7001', 'CASH', 'TX0041', ?, ?, ?, ?, ?, 'PAID', 'OR9001')");
        conn().execute(sql, {"HS", "HS001", "ECG 12 LEADS", 2, 301});
        conn().execute(sql, {"HS", "HS002", "TREADMILL STRESS TEST", 3, 100});
        conn().execute(sql, {"CS", "SUP0001", "GUIDEWIRE", 1, 50});
        conn().execute(sql, {"LB", "CBC", "COMPLETE BLOOD COUNT", 1, 350});
        // the last two already credited: one processed by the cashier, one pending
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbCashCMAdvise (CMAdviseNum, ORNumber, ItemID, RevenueID, Quantity, Amount, Processed) "
                                      "VALUES ('OR40', 'OR9001', 'SUP0001', 'CS', 1, 50, 1), ('OR41', 'OR9001', 'CBC', 'LB', 1, 350, 0)"));
        conn().execute(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET CMAdvisenum = 57"));
        ReportLog::clear();
        cm.IDNum = QStringLiteral("TX0041");
        cm.Patient = QStringLiteral("REYES, ANA");
        cm.ORNumber = QStringLiteral("OR9001");
        cm.LoadPaidItems();
    }
    void click(int row)
    {
        cm.mshFlexCashCM->setCurrentCell(row, 2);
        cm.mshFlexCashCM_Click();
    }
    int advices(const QString& where)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashCMAdvise WHERE ") + where);
    }
    frmCashCM cm;
};

TEST_F(CashCMTest, StatesPicturesAndSelection)
{
    FlexGrid& g = *cm.mshFlexCashCM;
    ASSERT_EQ(g.Rows(), 5);
    const struct {
        const char* state;
        int picture;
    } rows[] = {{"0", frmCashCM::Unselected}, {"0", frmCashCM::Unselected}, {"1", frmCashCM::Processed}, {"2", frmCashCM::Pending}};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(g.TextMatrix(r, CM::State), rows[r - 1].state) << r;
        EXPECT_EQ(cm.RowPicture(r), rows[r - 1].picture) << r;
    }
    click(1);
    EXPECT_EQ(g.TextMatrix(1, CM::Mark), "1");
    EXPECT_EQ(cm.RowPicture(1), frmCashCM::Selected);
    EXPECT_EQ(g.item(1, 4)->foreground().color(), QColor(0, 128, 0));
    click(1);
    EXPECT_EQ(g.TextMatrix(1, CM::Mark), "");
    EXPECT_EQ(cm.RowPicture(1), frmCashCM::Unselected);
    click(3); // processed: nothing to select
    EXPECT_EQ(g.TextMatrix(3, CM::Mark), "");
    EXPECT_EQ(g.item(3, 4)->foreground().color(), QColor(255, 0, 0));
    // a pending advice is reprinted, nothing written
    click(4);
    cm.mnuReprintCM->trigger();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(ReportCallAt(0).params, (QVariantList{"OR9001", "OR41"}));
    EXPECT_EQ(cm.lblPatient[0]->text(), "REYES, ANA ");
}

TEST_F(CashCMTest, OneAdviceNumberForTheSelectedItemsWithTheirUnitPrices)
{
    cm.lblExit[1]->click();
    EXPECT_EQ(UiScript::lastText(), "Please select item(s) to Process Cash Credit Memo!");
    click(1);
    click(2);
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    cm.lblExit[1]->click();
    EXPECT_EQ(UiScript::lastText(), "Item(s) Successfully Saved!");
    EXPECT_EQ(cm.LastAdviceNumber, "OR57");
    EXPECT_EQ(count(QStringLiteral("SELECT CMAdvisenum FROM BILLING..tbAssessmentNum")), 58);
    EXPECT_EQ(advices(QStringLiteral("CMAdviseNum = 'OR57' AND ORNumber = 'OR9001' AND UserID = 'CL001' AND PatientName = 'REYES, ANA'")), 2);
    EXPECT_DOUBLE_EQ(conn().scalar(QStringLiteral("SELECT UnitPrice FROM BILLING..tbCashCMAdvise WHERE ItemID = 'HS001'")).toDouble(), 150.5);
    EXPECT_EQ(CashCMNumberText(CashCMUnitPrice(Money::fromText(QStringLiteral("100")), 3)), "33.3333333333333");
    // printed straight to the printer, and the list shows both as pending
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(ReportCallAt(0).params, (QVariantList{"OR9001", "OR57"}));
    EXPECT_EQ(ReportCallAt(0).caption, "CASH CREDIT MEMO PRINTING");
    EXPECT_FALSE(ReportCallAt(0).printedTo.isEmpty());
    EXPECT_EQ(cm.mshFlexCashCM->TextMatrix(1, CM::State), "2");
    EXPECT_EQ(cm.mshFlexCashCM->TextMatrix(1, CM::Mark), "");
}

// The advice's commit is made and its answer lost (the server ends the session under the COMMIT):
// the program asks the database and says it was kept under its number, the list shows the items as
// pending and nothing stays selected to credit twice.
TEST_F(CashCMTest, AnAdviceWhoseCommitAnswerWasLostIsToldKeptAndTheListShowsItPending)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    click(1);
    UiScript::reset();
    {
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        lost.runWhileCommitting([&] { cm.lblExit[1]->click(); });
    }
    EXPECT_EQ(UiScript::lastText(), "The last save was kept: saved as credit memo advice OR57; its slip was not printed: choose its line "
                                    "and Re-print CM.");
    EXPECT_EQ(advices(QStringLiteral("CMAdviseNum = 'OR57'")), 1);
    EXPECT_EQ(cm.mshFlexCashCM->TextMatrix(1, CM::State), "2");
    EXPECT_EQ(cm.mshFlexCashCM->TextMatrix(1, CM::Mark), "");
    cm.lblExit[1]->click();
    EXPECT_EQ(UiScript::lastText(), "Please select item(s) to Process Cash Credit Memo!");
    EXPECT_EQ(advices(QStringLiteral("ItemID = 'HS001'")), 1);
}

// The advice credits what was paid, as stored and rounded to the centavo, whatever the list's text
// says; its unit price follows from that amount.
TEST_F(CashCMTest, TheAdviceCreditsThePaidAmountAsStored)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, IDNum, RevenueID, ItemID, Description, "
                                  "Quantity, Amount, Status, ORNumber) VALUES ('CL7001', 'CASH', 'TX0041', 'HS', 'HS003', 'HOLTER', 3, 12.625, "
                                  "'PAID', 'OR9001')"));
    cm.LoadPaidItems();
    FlexGrid& g = *cm.mshFlexCashCM;
    ASSERT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.TextMatrix(5, CM::Amount).toStdString(), "12.63");
    g.setTextMatrix(1, CM::Amount, QStringLiteral("999")); // a list text that no longer says what was paid
    click(1);
    click(5);
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    cm.lblExit[1]->click();
    ASSERT_EQ(UiScript::lastText(), "Item(s) Successfully Saved!");
    const struct {
        const char *item, *amount;
        double unit;
    } cases[] = {{"HS001", "301", 150.5}, {"HS003", "12.63", 4.21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const Recordset rs = conn().query(QStringLiteral("SELECT Amount, UnitPrice FROM BILLING..tbCashCMAdvise WHERE CMAdviseNum = 'OR57' AND ItemID = ?"),
                                          {QString::fromLatin1(c.item)});
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(QStringLiteral("Amount")).toStdString(), c.amount);
        EXPECT_DOUBLE_EQ(rs.toDouble(QStringLiteral("UnitPrice")), c.unit);
    }
}

// Two workstations credit the same item of a receipt at the same moment: the second waits for the
// first's advice number, finds the item credited and records nothing.
TEST_F(CashCMTest, TwoWorkstationsCreditingOneItemAtOnceCreditItOnce)
{
    // the line as the list names it, as the window hands it over
    const QList<CashCMItem> item{{QStringLiteral("HS001"), QStringLiteral("HS"), QStringLiteral("ECG 12 LEADS"), QStringLiteral("2"),
                                  QStringLiteral("301"), cm.mshFlexCashCM->TextMatrix(1, CM::Line)}};
    ASSERT_FALSE(item.first().line.isEmpty());
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    EXPECT_EQ(SaveCashCMAdvice(*other, QStringLiteral("TX0041"), QStringLiteral("OR9001"), QStringLiteral("REYES, ANA"), QStringLiteral("CL002"), item),
              QStringLiteral("OR57"));
    QString refusal;
    CommitOnceWaitedFor(*other, conn(), [&] {
        try {
            SaveCashCMAdvice(conn(), QStringLiteral("TX0041"), QStringLiteral("OR9001"), QStringLiteral("REYES, ANA"), QStringLiteral("CL001"), item);
        } catch (const DbError& e) {
            refusal = e.description();
        }
    });
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(refusal.contains(QStringLiteral("already has a credit memo advice"))) << refusal.toStdString();
    EXPECT_EQ(advices(QStringLiteral("ORNumber = 'OR9001' AND ItemID = 'HS001'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT CMAdvisenum FROM BILLING..tbAssessmentNum")), 58);
}

// The cashier's program writes an advice of 450.00 for the paid ECG line (its receipt and item
// spelled its own way, and no line named: for every line of the item) at the moment this window
// saves one: written, not yet committed, when the save looks for an advice of the line. The
// database keeps one advice per paid line: the save waits for the other's and is refused in the
// words of its look, with nothing of it stored and its number given back.
TEST_F(CashCMTest, AnAdviceTheCashierWritesAtTheSameMomentIsNotWrittenTwice)
{
    click(1);
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    other->execute(QStringLiteral("INSERT INTO BILLING..tbCashCMAdvise (CMAdviseNum, ORNumber, ItemID, RevenueID, Quantity, Amount, UserID, "
                                  "Processed) VALUES ('CA900', 'or9001 ', 'hs001', 'HS', 2, 450, 'CASH01', 0)"));
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    CommitOnceWaitedFor(*other, conn(), [&] { cm.lblExit[1]->click(); });
    ASSERT_FALSE(HasFailure());
    // a refusal in the window's words, as its others: no fault for the IT department
    ASSERT_FALSE(UiScript::shown().isEmpty());
    EXPECT_EQ(UiScript::shown().last().text, QStringLiteral("Item HS001 of receipt OR9001 already has a credit memo advice. Nothing was saved."));
    EXPECT_EQ(UiScript::shown().last().title, QStringLiteral("Message"));
    EXPECT_EQ(advices(QStringLiteral("UPPER(TRIM(ORNumber)) = 'OR9001' AND UPPER(TRIM(ItemID)) = 'HS001'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT CMAdvisenum FROM BILLING..tbAssessmentNum")), 57);
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    // the items read again: the line advised elsewhere shows pending, no longer chosen
    EXPECT_EQ(cm.RowPicture(1), frmCashCM::Pending);
    EXPECT_TRUE(cm.mshFlexCashCM->TextMatrix(1, CM::Mark).isEmpty());
}

TEST_F(CashCMTest, AFailureOrAMissingCounterLeavesNothing)
{
    click(1);
    click(2);
    {
        // the second item cannot be recorded: the first goes back with it, and the number
        TableOutOfReach gone(conn(), QStringLiteral("BILLING..tbCashCMAdvise"), QStringLiteral("UnitPrice"));
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        cm.lblExit[1]->click();
    }
    EXPECT_TRUE(UiScript::lastText().contains(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(advices(QStringLiteral("ORNumber = 'OR9001'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT CMAdvisenum FROM BILLING..tbAssessmentNum")), 57);
    EXPECT_EQ(cm.mshFlexCashCM->TextMatrix(1, CM::Mark), "1"); // the selection stays
    conn().execute(QStringLiteral("DELETE FROM BILLING..tbAssessmentNum"));
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    cm.lblExit[1]->click();
    EXPECT_TRUE(UiScript::lastText().contains(QStringLiteral("BILLING..tbAssessmentNum")));
    EXPECT_EQ(advices(QStringLiteral("ORNumber = 'OR9001'")), 2);
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    // an item without quantity has no unit price: refused before anything is asked
    EXPECT_FALSE(CashCMItemRefusal({"HS001", "HS", "ECG", "0", "301"}).isEmpty());
    EXPECT_EQ(CashCMUnitPrice(Money::fromText(QStringLiteral("301")), 0), 0);
}

// An advice stored without its line (by an earlier build, or another program) credited the item
// on the whole receipt: every line of the item reads as advised and none is credited again.
TEST_F(CashCMTest, AnAdviceWithoutItsLineStandsForEveryLineOfTheItem)
{
    const QString sql = QStringLiteral("INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, IDNum, RevenueID, ItemID, Description, "
                                       "Quantity, Amount, Status, ORNumber) VALUES (?, 'CASH', 'TX0041', 'HS', 'HS005', 'HOLTER', 1, 900, 'PAID', 'OR9001')");
    conn().execute(sql, {"CL7002"});
    conn().execute(sql, {"CL7003"});
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbCashCMAdvise (CMAdviseNum, ORNumber, ItemID, RevenueID, Quantity, Amount, Processed) "
                                  "VALUES ('OR42', 'OR9001', 'HS005', 'HS', 2, 1800, 0)"));
    cm.LoadPaidItems();
    FlexGrid& g = *cm.mshFlexCashCM;
    ASSERT_EQ(g.Rows(), 7);
    for (int r : {5, 6}) {
        EXPECT_EQ(g.TextMatrix(r, CM::State), "2") << r;
        EXPECT_EQ(g.TextMatrix(r, CM::Advice), "OR42") << r;
    }
    const QList<CashCMItem> line{{QStringLiteral("HS005"), QStringLiteral("HS"), QStringLiteral("HOLTER"), QStringLiteral("1"), QStringLiteral("900"),
                                  g.TextMatrix(6, CM::Line)}};
    ASSERT_FALSE(line.first().line.isEmpty());
    EXPECT_THROW(SaveCashCMAdvice(conn(), QStringLiteral("TX0041"), QStringLiteral("OR9001"), QStringLiteral("REYES, ANA"), QStringLiteral("CL001"), line),
                 DbError);
    EXPECT_EQ(advices(QStringLiteral("ItemID = 'HS005'")), 1);
}

// A counter set back over advices on file (OR40 and OR41) moves past them: no advice number is
// given twice.
TEST_F(CashCMTest, ACounterSetBackPassesOverTheAdvicesOnFile)
{
    conn().execute(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET CMAdvisenum = 40"));
    click(1);
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    cm.lblExit[1]->click();
    ASSERT_EQ(UiScript::lastText(), "Item(s) Successfully Saved!");
    EXPECT_EQ(cm.LastAdviceNumber, "OR42");
    EXPECT_EQ(advices(QStringLiteral("CMAdviseNum = 'OR42' AND ItemID = 'HS001'")), 1);
    EXPECT_EQ(advices(QStringLiteral("CMAdviseNum IN ('OR40', 'OR41')")), 2); // those on file keep their one item each
    EXPECT_EQ(count(QStringLiteral("SELECT CMAdvisenum FROM BILLING..tbAssessmentNum")), 43);
}

} // namespace
