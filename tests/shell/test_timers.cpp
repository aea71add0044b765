// The requests button with its blink and the discharge-notice announcer, their timers driven by
// calling the tick handlers.
#include "support/ListItems.h"
#include "shell/ShellTest.h"

#include "hospital/Schema.h"
#include "platform/agent/Agent.h"
#include "shell/ShellData.h"
#include "support/ServerLink.h"
#include "support/TableOutOfReach.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScreen>
#include <QPushButton>
#include <QTimer>

namespace {

class Timers : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        w->LoadAgentCharacter();
    }
    void closeOpenRequests()
    {
        conn().execute(QStringLiteral("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RecordStatus = 'X'"));
        conn().execute(QStringLiteral("UPDATE SCHEDULE..TBCLSCHEDULE SET RECORDSTATUS = 'C'"));
    }
    void clearNotices() { conn().execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RecordStatus = 'R'")); }
};

TEST_F(Timers, RequestsFromTheCommunicationFileOfTheMainRevenue)
{
    closeOpenRequests();
    EXPECT_FALSE(QueryPendingRequests(conn()));
    // an open request to another section does not count, nor one already processed
    conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID, "
                                  "RecordStatus) VALUES ('T1', '2026000001', 'LB', 'CBC', ''), ('T2', '2026000001', 'CL', 'CL001', 'X')"));
    EXPECT_FALSE(QueryPendingRequests(conn()));
    // an open one of the department: empty or null status
    for (const char* status : std::initializer_list<const char*>{"", nullptr}) {
        conn().execute(QStringLiteral("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'T3'"));
        conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID, "
                                      "RecordStatus) VALUES ('T3', '2026000001', 'CL', 'CL001', ?)"),
                       {status ? QVariant(QString::fromLatin1(status)) : QVariant()});
        EXPECT_TRUE(QueryPendingRequests(conn()));
    }
    // the main revenue code follows the station parameter
    setParameter(QStringLiteral("CathLabMainRevenueID"), QStringLiteral("HS"));
    EXPECT_FALSE(QueryPendingRequests(conn()));
    // a pending schedule request does not count without EnableCLSched
    conn().execute(QStringLiteral("UPDATE SCHEDULE..TBCLSCHEDULE SET RECORDSTATUS = 'P'"));
    EXPECT_FALSE(QueryPendingRequests(conn()));
}

TEST_F(Timers, RequestsFromTheScheduleWithEnableCLSched)
{
    setParameter(QStringLiteral("EnableCLSched"), QStringLiteral("1"));
    closeOpenRequests();
    conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID, "
                                  "RecordStatus) VALUES ('T3', '2026000001', 'CL', 'CL001', '')"));
    EXPECT_FALSE(QueryPendingRequests(conn())); // only the schedule counts now
    conn().execute(QStringLiteral("UPDATE SCHEDULE..TBCLSCHEDULE SET RECORDSTATUS = 'P' WHERE ProcedureName = 'CORONARY ANGIOGRAPHY'"));
    EXPECT_TRUE(QueryPendingRequests(conn()));
}

TEST_F(Timers, TheCheckShowsOrHidesTheButtonAndRestartsItsTimer)
{
    w->tmrRequests_Timer(); // the demo has open requests for the department
    EXPECT_TRUE(w->cmdRequests->isVisibleTo(w));
    EXPECT_TRUE(w->tmrButton->isActive());
    EXPECT_TRUE(w->tmrRequests->isActive());
    EXPECT_EQ(w->tmrRequests->interval(), 60000);

    closeOpenRequests();
    w->tmrRequests_Timer();
    EXPECT_FALSE(w->cmdRequests->isVisibleTo(w));
    EXPECT_TRUE(w->tmrButton->isActive()); // the blink stays on; it paints only a visible button
    EXPECT_TRUE(w->tmrRequests->isActive());
}

// A timed check nobody asked for gives up quietly: logged under its timer, never shown (every tick
// while a table was held showed the notice again), and the next tick tries again.
TEST_F(Timers, AFailingCheckIsLoggedNotShownAndHidesTheButton)
{
    w->tmrRequests_Timer();
    TableOutOfReach away(conn(), QStringLiteral("STATION..TBNURSECOMMUNICATIONFILE"));
    UiScript::reset();
    for (int minute = 0; minute < 3; ++minute) w->tmrRequests_Timer();
    EXPECT_FALSE(w->cmdRequests->isVisibleTo(w));
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseErrLog WHERE ErrSource = 'tmrRequests_Timer'")), 3);
    EXPECT_TRUE(w->tmrRequests->isActive()); // it tries again in a minute
}

// A table another session holds: the timed check waits a short time, not the lock wait (the idle
// screen froze for it every minute), and the connection keeps its own wait afterwards.
TEST_F(Timers, ACheckOnAHeldTableGivesUpSoon)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a session that holds a table";
    ASSERT_EQ(conn().lockWait(), Connection::kDefaultLockWait);
    auto holder = TestDatabase::openAnother();
    holder->beginTrans();
    holder->execute("LOCK TABLE STATION..TBNURSECOMMUNICATIONFILE IN ACCESS EXCLUSIVE MODE");
    UiScript::reset();
    QElapsedTimer clock;
    clock.start();
    w->tmrRequests_Timer();
    const qint64 waited = clock.elapsed();
    holder->rollbackTrans();
    EXPECT_LT(waited, 5000);
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
    EXPECT_EQ(conn().lockWait(), Connection::kDefaultLockWait);
    EXPECT_EQ(conn().scalar(QStringLiteral("SHOW lock_timeout")).toString(), QStringLiteral("10s"));
    EXPECT_TRUE(w->tmrRequests->isActive());
}

TEST_F(Timers, TheBlinkWalksThePaletteAndKeepsCountingWhileHidden)
{
    w->cmdRequests->setVisible(true);
    const QList<QColor> expected = {{255, 255, 192}, {255, 255, 128}, {255, 255, 0}, {192, 192, 0}, {128, 128, 0},
                                    {64, 64, 0},     {64, 64, 0},     {128, 128, 0}, {192, 192, 0}, {255, 255, 0},
                                    {255, 255, 128}, {255, 255, 192}, {255, 255, 192}};
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(w->blinkStep(), i % 12);
        w->tmrButton_Timer();
        EXPECT_EQ(w->requestsBackColor(), expected[i]) << i;
    }
    EXPECT_EQ(w->blinkStep(), 1);
    w->cmdRequests->setVisible(false);
    const QColor kept = w->requestsBackColor();
    w->tmrButton_Timer();
    w->tmrButton_Timer();
    EXPECT_EQ(w->blinkStep(), 3);
    EXPECT_EQ(w->requestsBackColor(), kept); // nothing painted while hidden
    w->cmdRequests->setVisible(true);
    w->tmrButton_Timer();
    EXPECT_EQ(w->requestsBackColor(), QColor(192, 192, 0)); // goes on from step 3
    EXPECT_EQ(w->tmrButton->interval(), 50);
}

TEST_F(Timers, TheButtonOpensTheRequestsOrSaysThereAreNone)
{
    w->tmrRequests_Timer();
    w->cmdRequests_Click();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList(QStringLiteral("frmCommunication")));
    EXPECT_TRUE(w->cmdRequests->isVisibleTo(w));

    setParameter(QStringLiteral("EnableCLSched"), QStringLiteral("1"));
    UiScript::reset();
    w->cmdRequests_Click();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList(QStringLiteral("frmCathlabSched")));

    // handled meanwhile: the click says so and hides the button at once
    closeOpenRequests();
    UiScript::reset();
    w->cmdRequests_Click();
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).text, QStringLiteral("No pending requests."));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
    EXPECT_EQ(ShownBox(0).style & 0x70, int(vbInformation));
    EXPECT_FALSE(w->cmdRequests->isVisibleTo(w));
    EXPECT_TRUE(w->tmrRequests->isActive());
}

TEST_F(Timers, ANoticeIsAnnouncedAndRepeatedUntilCleared)
{
    ASSERT_EQ(LoadDischargeNoticeCount(conn()), 1); // the demo's final notice, not cleared by the department
    ASSERT_TRUE(w->Agent1->isLoaded());
    EXPECT_FALSE(w->Agent1->speechAvailable()); // tests are silent
    w->tmrNotice_Timer();
    EXPECT_EQ(w->Agent1->requests(), (QStringList{QStringLiteral("Show"), QStringLiteral("Play announce"),
                                                  QStringLiteral("Speak You have discharge notice.")}));
    EXPECT_TRUE(w->Agent1->isVisible());
    EXPECT_TRUE(w->Agent1->balloonVisible());
    EXPECT_EQ(w->Agent1->balloonText(), QStringLiteral("You have discharge notice."));
    EXPECT_TRUE(w->tmrMerlin->isActive());
    EXPECT_EQ(w->tmrMerlin->interval(), 15000);
    EXPECT_TRUE(w->tmrNotice->isActive());

    // the repeat
    w->Agent1->clearRequests();
    w->tmrMerlin_Timer();
    EXPECT_EQ(w->Agent1->requests().size(), 3);

    // the department clears the patient: the next check hides the character and stops the repeat
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearDate, ClearedBy) "
                                  "SELECT IDNum, 'CL', ?, 'CL001' FROM STATION..TBNURSEDISCHARGENOTICE WHERE RecordStatus = 'F' "
                                  "AND IDNum NOT IN (SELECT IDNum FROM STATION..tbNurseDeptClearance)"),
                   {Session.ServerDate});
    EXPECT_EQ(LoadDischargeNoticeCount(conn()), 0);
    w->Agent1->clearRequests();
    w->tmrNotice_Timer();
    EXPECT_EQ(w->Agent1->requests(), (QStringList{QStringLiteral("Stop"), QStringLiteral("Hide")}));
    EXPECT_FALSE(w->Agent1->isVisible());
    EXPECT_FALSE(w->tmrMerlin->isActive());
    EXPECT_TRUE(w->tmrNotice->isActive());

    // a later notice starts it again
    conn().execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RecordStatus = 'P' WHERE RecordStatus = 'S'"));
    w->tmrNotice_Timer();
    EXPECT_TRUE(w->Agent1->isVisible());
    EXPECT_TRUE(w->tmrMerlin->isActive());
}

// The character never stands over a dialog the user answers, whether it was open before the
// announcement or opened while the character shows.
TEST_F(Timers, TheAnnouncerStandsClearOfAnOpenDialog)
{
    ASSERT_EQ(LoadDischargeNoticeCount(conn()), 1);
    w->show();
    const QRect area = w->screen()->availableGeometry();
    struct Case { const char* what; bool dialogFirst; };
    const Case cases[] = {{"a dialog open before the announcement", true}, {"a dialog opened while it shows", false}};
    for (const Case& c : cases) {
        w->Agent1->hide();
        w->Agent1->moveTo(area.right() - w->Agent1->width(), area.bottom() - w->Agent1->height());
        QDialog dialog(w);
        dialog.setWindowModality(Qt::ApplicationModal);
        auto* edit = new QLineEdit(&dialog);
        dialog.setGeometry(area.right() - 420, area.bottom() - 380, 400, 360);
        if (c.dialogFirst) dialog.show();
        w->tmrNotice_Timer();
        if (!c.dialogFirst) dialog.show();
        dialog.activateWindow();
        edit->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(w->Agent1->isVisible()) << c.what;
        EXPECT_FALSE(w->Agent1->geometry().intersects(dialog.frameGeometry())) << c.what;
        EXPECT_TRUE(area.contains(w->Agent1->geometry())) << c.what;
    }
}

TEST_F(Timers, AFailedNoticeCheckKeepsRetryingOnItsTimer)
{
    w->tmrNotice_Timer();
    ASSERT_TRUE(w->tmrMerlin->isActive());
    UiScript::reset();
    {
        TableOutOfReach away(conn(), QStringLiteral("STATION..tbNurseDeptClearance"));
        // each failure is logged, none shown
        for (int tick = 0; tick < 3; ++tick) w->tmrNotice_Timer();
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
        EXPECT_TRUE(w->tmrNotice->isActive()); // the next tick checks again
        EXPECT_TRUE(w->tmrMerlin->isActive()); // keeps its state
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseErrLog WHERE ErrSource = 'tmrNotice_Timer'")), 3);
    }
    // the table is back: the next tick announces again, with no list opened meanwhile
    w->Agent1->clearRequests();
    w->tmrNotice_Timer();
    EXPECT_TRUE(w->Agent1->requests().contains(QStringLiteral("Speak You have discharge notice.")));
    EXPECT_TRUE(w->tmrNotice->isActive());
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(Timers, TheListOfNoticesHidesTheCharacterThenChecksAgain)
{
    w->tmrNotice_Timer();
    w->Agent1->clearRequests();
    UiScript::reset();
    w->mnuListDischargeNotice->trigger();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList(QStringLiteral("frmDischargeNotice")));
    // stopped and hidden first, then the check at once announces the waiting notice again
    ASSERT_GE(w->Agent1->requests().size(), 3);
    EXPECT_EQ(w->Agent1->requests().mid(0, 2), (QStringList{QStringLiteral("Stop"), QStringLiteral("Hide")}));
    EXPECT_TRUE(w->Agent1->requests().contains(QStringLiteral("Speak You have discharge notice.")));

    // a double-click on the character opens the same list; another character's does nothing
    UiScript::reset();
    Q_EMIT w->Agent1->doubleClicked(QStringLiteral("merlin"));
    EXPECT_EQ(UiScript::dialogsRun(), QStringList(QStringLiteral("frmDischargeNotice")));
    UiScript::reset();
    w->Agent1_DblClick(QStringLiteral("genie"));
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
}

TEST_F(Timers, TheFirstTickShowsTheSplashThenTheListThenChecks)
{
    w->Timer1->start();
    clearNotices();
    w->Timer1_Timer();
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(UiScript::dialogsRun().value(0), QStringLiteral("frmSplash"));
    EXPECT_TRUE(w->tmrNotice->isActive());
    EXPECT_FALSE(w->tmrMerlin->isActive());
    EXPECT_TRUE(w->cmdRequests->isVisibleTo(w));
    EXPECT_TRUE(w->tmrRequests->isActive());
}

// Another program drops the key function under an idle screen: the timers' checks, which fail
// on it every tick, open no box (they log it and try again on their timers), and the user's own
// click on the requests button says plainly what the database lacks and what to do, not the
// server's text, nor that no request is pending.
TEST_F(Timers, WithoutTheKeyFunctionTheTimersOpenNoBoxAndTheUsersReadSaysWhatIsMissing)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "SQLite's fold is the connection's own";
    w->tmrRequests_Timer();
    w->tmrNotice_Timer();
    ASSERT_TRUE(w->cmdRequests->isVisibleTo(w));
    UiScript::reset();
    TestDatabase::openAnother()->execute(QStringLiteral("DROP FUNCTION cathlab.keytext(text) CASCADE"));
    for (int minute = 0; minute < 3; ++minute) {
        w->tmrRequests_Timer();
        w->tmrNotice_Timer();
    }
    EXPECT_EQ(UiScript::texts(), QStringList());
    EXPECT_TRUE(w->tmrRequests->isActive());
    EXPECT_TRUE(w->tmrNotice->isActive());
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseErrLog WHERE ErrSource = 'tmrRequests_Timer'")), 3);

    w->cmdRequests_Click();
    ASSERT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(UiScript::lastText().startsWith(QStringLiteral(
        "The database lacks the function by which the program compares keys (cathlab.keytext): another program dropped it, and "
        "nothing can be read or saved by its keys until it is made again.\n\nPress Refresh (F5), or sign in again")))
        << UiScript::lastText().toStdString();
    EXPECT_FALSE(UiScript::lastText().contains(QStringLiteral("does not exist")));
    HospitalSchema::prepare(conn(), false); // made again, as the next sign-in does
}

TEST_F(Timers, WithoutACharacterTheChecksStillRun)
{
    delete mdiCathLabMenu::existing();
    w = mdiCathLabMenu::instance(); // LoadAgentCharacter not run: no character
    w->tmrNotice_Timer();
    EXPECT_TRUE(UiScript::shown().isEmpty());
    EXPECT_TRUE(w->tmrMerlin->isActive());
    w->tmrMerlin_Timer();
    EXPECT_FALSE(w->Agent1->isVisible());
}

} // namespace

namespace {
// The server goes away under an idle screen: the checks nobody asked for give up quietly (the
// user's next action tells it), keep their timers, and once the server is back the next ticks work.
TEST_F(Timers, WhileTheServerIsAwayTheChecksGiveUpQuietlyThenGoOnWhenItIsBack)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server that goes away";
    w->tmrRequests_Timer();
    w->tmrNotice_Timer();
    ASSERT_TRUE(w->cmdRequests->isVisibleTo(w));
    ASSERT_TRUE(UiScript::shown().isEmpty());
    {
        ServerAway away(conn());
        for (int minute = 0; minute < 3; ++minute) {
            w->tmrRequests_Timer();
            w->tmrNotice_Timer();
        }
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(w->tmrRequests->isActive());
        EXPECT_TRUE(w->tmrNotice->isActive());
    }
    w->Agent1->clearRequests();
    w->tmrRequests_Timer();
    w->tmrNotice_Timer();
    EXPECT_TRUE(UiScript::shown().isEmpty());
    EXPECT_TRUE(w->cmdRequests->isVisibleTo(w));
    EXPECT_TRUE(w->Agent1->requests().contains(QStringLiteral("Speak You have discharge notice.")));
    EXPECT_EQ(conn().lockWait(), Connection::kDefaultLockWait);
}
} // namespace
