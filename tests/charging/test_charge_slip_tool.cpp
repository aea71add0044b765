// The charge slip number tool: the counter moved to the first number that no posted charge uses,
// forward only; the refusals; its keys; the station search.
#include "support/ListItems.h"
#include "support/TableOutOfReach.h"
#include "support/TestDatabase.h"
#include "support/Workstations.h"

#include "charging/ChargeSlipCounterRepair.h"
#include "charging/ChargeSlipNumber.h"
#include "charging/frmChargeSlipVerification.h"
#include "components/Component.h"
#include "components/StationComponents.h"
#include "components/code_search/frmCodeSearchList.h"
#include "components/login/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Drives the charge slip tool through its own window and checks two results: the message shown and
// the counter row left in the database. Each test starts with the counter of station CL at 100.
// Tests that need occupied numbers post them first, then hand their steps to runTool(), which runs
// them inside the open window, and read the outcome back with counter(). The test of a save in
// progress skips the window and calls the repair function directly, because it needs a second
// connection holding an open transaction.
class ChargeSlipToolTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Session.CurrentStationID = QStringLiteral("CL");
        Session.CurrentStationName = QStringLiteral("CATH LABORATORY");
        // Empties the table for all stations, so CL has exactly one row and the last test can add
        // ER's without meeting an earlier one.
        conn().execute(QStringLiteral("DELETE FROM STATION..tbCLChargeSlip"));
        conn().execute(QStringLiteral("INSERT INTO STATION..tbCLChargeSlip (StationID, Chargeslip) VALUES ('CL', 100)"));
    }
    void TearDown() override
    {
        delete frmChargeSlipVerification::instance();
        DbTest::TearDown();
    }
    // A missing counter reads as -1, which no test expects, so a lost row fails the comparison
    // instead of passing as a number.
    qint64 counter() { return ReadChargeSlipCounter(conn(), QStringLiteral("CL")).value_or(-1); }
    // Charge slip numbers already posted: one by a billing line, one as an out-patient charge slip,
    // one by a stock card (a service that is no package, which the database keeps to one per admission).
    void post(qint64 bill, qint64 outPatientSlip, qint64 stockCard)
    {
        // ChargeSlipCandidate gives the number in the text form that TakeChargeSlipNumber hands to
        // a save; a bare number here might not match what the tool looks up.
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                      "Amount, UserID) VALUES ('TX0001', GETDATE(), 'CL', 'D', 'CL105', 1, ?, 100, 'CL001')"),
                       {ChargeSlipCandidate(bill)});
        // Here the slip number goes into ChargeSlip while Refnum holds a different reference, so a
        // look-up by Refnum alone would miss it.
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (IDNum, HospNum, TransDate, RevenueID, DrCr, ItemID, Quantity, "
                                      "Refnum, ChargeSlip, Amount, UserID) VALUES ('TX0002B', 'T1', GETDATE(), 'CL', 'D', 'CL105', 1, "
                                      "'OR-1', ?, 100, 'CL001')"),
                       {ChargeSlipCandidate(outPatientSlip)});
        conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RevenueID, TransDate, RefNum, "
                                      "Quantity, Amount, UserID) VALUES ('TX0001', 'SUP0002', '35', 'CL', GETDATE(), ?, -1, 0, 'CL001')"),
                       {ChargeSlipCandidate(stockCard)});
    }
    // Shows the tool; `act` runs while it is open.
    void runTool(const std::function<void(frmChargeSlipVerification*)>& act)
    {
        // The steps are queued first because runModal returns only after the window has closed.
        UiScript::queueDialog(QStringLiteral("frmChargeSlipVerification"),
                              [act](QDialog* d) { act(static_cast<frmChargeSlipVerification*>(d)); });
        runModal(frmChargeSlipVerification::instance());
    }
};

// The box opens already filled with the counter, so it is emptied first. The number then goes in
// as key presses, which pass through the tool's key handling; an empty string leaves the box
// empty.
void type(frmChargeSlipVerification* t, const QString& number)
{
    t->txtChargeSlip->clear();
    QTest::keyClicks(t->txtChargeSlip, number);
}

TEST_F(ChargeSlipToolTest, TheCounterMovesToTheFirstFreeNumberAndOnlyForward)
{
    // One number per table: getting from 100 to 103 takes a look-up in all three, as skipping any
    // one would stop at the number posted there.
    post(100, 101, 102);
    post(200, 250, 251);
    // The order matters, since each case starts from the counter the one before left. In the last,
    // 200 is posted and 201 is free, so the counter goes from 150 to 201.
    struct Case { const char* typed; qint64 counterBefore, counterAfter; } cases[] = {
        {"100", 100, 103},  // 100 to 102 are posted
        {"150", 103, 150},  // free: the counter jumps to it
        {"0150", 150, 150}, // leading zeros are the same number
        {"90", 150, 150},   // behind the counter: never backwards
        {"", 150, 150},     // nothing typed: from the counter
        {"200", 150, 201},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Stops at the first broken link, because the later cases would only repeat its failure.
        ASSERT_EQ(counter(), c.counterBefore);
        UiScript::reset();
        runTool([&](frmChargeSlipVerification* t) {
            EXPECT_EQ(t->txtChargeSlip->text(), QString::number(c.counterBefore));
            type(t, QString::fromLatin1(c.typed));
            QTest::keyClick(t->txtChargeSlip, Qt::Key_Return);
            EXPECT_EQ(t->txtChargeSlip->text(), QString::number(c.counterAfter));
        });
        EXPECT_EQ(counter(), c.counterAfter);
        ASSERT_EQ(UiScript::shown().size(), 1);
        EXPECT_EQ(UiScript::lastText(), QStringLiteral("Available Charge Slip Number : %1").arg(c.counterAfter));
        EXPECT_EQ(LastShown().title, "Message");
    }
}

// The tool run at the moment a charge is saved at another workstation (its slip number taken and
// posted, not yet committed): the tool waits for the save and moves the counter past its number,
// never back onto it.
TEST_F(ChargeSlipToolTest, TheToolWaitsForASaveThatTookANumberAndPassesIt)
{
    // A second connection is needed: on conn() itself the open transaction would be its own and
    // there would be nothing to wait for.
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    const QString slip = TakeChargeSlipNumber(*other, QStringLiteral("CL"), QString());
    ASSERT_EQ(slip, ChargeSlipCandidate(100));
    other->execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                  "Amount, UserID) VALUES ('TX0001', GETDATE(), 'CL', 'D', 'CL101', 1, ?, 100, 'CL002')"),
                   {slip});
    // Stays empty if the move never yields a number, which then reads as -1 below.
    std::optional<qint64> moved;
    CommitOnceWaitedFor(*other, conn(), [&] { moved = MoveChargeSlipCounterToFreeNumber(conn(), QStringLiteral("CL"), 100); });
    // A fatal failure inside the helper ends only the helper, so the test stops here before
    // judging numbers that would mean nothing.
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(moved.value_or(-1), 101);
    EXPECT_EQ(counter(), 101);
}

TEST_F(ChargeSlipToolTest, SaveChecksThenCloses)
{
    // With 100 posted, a check shows itself by moving the counter to 101.
    post(100, 300, 301);
    runTool([](frmChargeSlipVerification* t) {
        t->lblExit[1]->click();
        EXPECT_FALSE(t->isVisible());
    });
    EXPECT_EQ(counter(), 101);
    UiScript::reset();
    // The other button closes without checking. As 101 is free, the counter would stay put either
    // way; the absence of a message is what tells the two apart.
    runTool([](frmChargeSlipVerification* t) { t->lblExit[0]->click(); });
    EXPECT_TRUE(UiScript::shown().isEmpty());
    EXPECT_EQ(counter(), 101);
}

TEST_F(ChargeSlipToolTest, RefusalsLeaveTheCounterAsItWas)
{
    post(100, 300, 301);
    {
        // a look-up of the posted numbers that fails is a failure, not a free number
        TableOutOfReach away(conn(), QStringLiteral("INVENTORY..tbInvStockCard"));
        // The billing line takes 100 and nothing posted uses 101, so a tool that ignored the
        // failed look-up would move to 101.
        runTool([](frmChargeSlipVerification* t) { QTest::keyClick(t->txtChargeSlip, Qt::Key_Return); });
        EXPECT_TRUE(UiScript::lastText().endsWith("Please notify your IT department.")) << UiScript::lastText().toStdString();
    }
    EXPECT_EQ(counter(), 100);

    // Without a row for the station, even a free number such as 500 is refused, and no row is
    // created for it.
    conn().execute(QStringLiteral("DELETE FROM STATION..tbCLChargeSlip"));
    UiScript::reset();
    runTool([](frmChargeSlipVerification* t) {
        type(t, QStringLiteral("500"));
        QTest::keyClick(t->txtChargeSlip, Qt::Key_Return);
    });
    EXPECT_EQ(UiScript::lastText(), "No chargeslip sequence number set for Station CL.");
    EXPECT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLChargeSlip")), 0);
}

TEST_F(ChargeSlipToolTest, OnlyDigitsGoIntoTheBoxAndAnyOtherKeyChecks)
{
    runTool([](frmChargeSlipVerification* t) {
        type(t, QStringLiteral("150"));
        QTest::keyClicks(t->txtChargeSlip, QStringLiteral("a")); // not typed: the number is checked
        EXPECT_EQ(t->txtChargeSlip->text(), "150");
        EXPECT_EQ(UiScript::lastText(), "Available Charge Slip Number : 150");
        QTest::keyClick(t->txtChargeSlip, Qt::Key_Backspace);
        // Backspace leaves 15 and the 5 makes 155. Neither key checks, so the counter stays at 150
        // with a single message.
        QTest::keyClicks(t->txtChargeSlip, QStringLiteral("5"));
        EXPECT_EQ(t->txtChargeSlip->text(), "155");
        t->txtChargeSlip->selectAll();
        // insert() replaces the selection only if the result passes the box's validation, as a
        // paste would; setText() would not test that.
        t->txtChargeSlip->insert(QStringLiteral("7a"));
        EXPECT_EQ(t->txtChargeSlip->text(), "155") << "pasted text that is not a number is refused";
    });
    EXPECT_EQ(counter(), 150);
    EXPECT_EQ(UiScript::shown().size(), 1);
}

TEST_F(ChargeSlipToolTest, OnlyAUserOfAllStationsSearchesTheStations)
{
    std::unique_ptr<clsCodeSearch> search(ComponentFactory::createAs<clsCodeSearch>(QStringLiteral("CodeSearchform.clsCodeSearch")));
    search->setConnection(&conn());
    // The session gets a bare pointer while the unique_ptr keeps ownership, so it is cleared at
    // the end of the test before the object goes.
    Session.CodeSearch = search.get();
    runTool([](frmChargeSlipVerification* t) {
        EXPECT_EQ(t->lblStation[0]->text(), "CL");
        EXPECT_EQ(t->lblStation[1]->text(), "CATH LABORATORY");
        EXPECT_FALSE(t->imgSearch->isEnabled());
    });
    const QString ownStation = Session.CurrentUser->PasswordDeptCode;
    // The code is ALL only during the sign-in and is put back before the window opens. The search
    // is still enabled then, so it rests on what the sign-in took from the code.
    Session.CurrentUser->PasswordDeptCode = QStringLiteral("ALL");
    signIn(QStringLiteral("CL001"));
    Session.CurrentUser->PasswordDeptCode = ownStation;
    UiScript::reset();
    // Queued before the tool opens, because the click on the search button brings up this list
    // while the tool's own steps are still running.
    UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [](QDialog* d) {
        auto* list = static_cast<frmCodeSearchList*>(d);
        list->grdList->setCurrentCell(list->FindRow(QStringLiteral("ER")), 0);
        QTest::keyClick(list->grdList, Qt::Key_Return);
    });
    // each station has its own counter
    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLChargeSlip (StationID, Chargeslip) VALUES ('ER', 250)"));
    runTool([](frmChargeSlipVerification* t) {
        ASSERT_TRUE(t->imgSearch->isEnabled());
        t->imgSearch->click();
        EXPECT_EQ(t->lblStation[0]->text(), "ER");
        EXPECT_EQ(t->lblStation[1]->text(), "EMERGENCY ROOM");
    });
    // The test presses no key in the number box, yet ER's number is announced; CL's counter, read
    // next, has not moved.
    EXPECT_EQ(UiScript::lastText(), "Available Charge Slip Number : 250");
    EXPECT_EQ(counter(), 100);
    Session.CodeSearch = nullptr;
}

} // namespace
