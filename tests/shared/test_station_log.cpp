/*
 * Checks how failures reach the user and the logs: the notice boxes shown for an error, the
 * station log line, the error log that takes over when that line is refused, and the server date
 * kept in Session. Boxes are read back from UiScript, warnings from CapturedWarnings, and rows by
 * querying the tables. Helper objects such as ServerAway or TableOutOfReach break something for
 * the length of a scope, so several tests read the outcome after the closing brace. Two tests need
 * PostgreSQL and skip themselves elsewhere.
 */
#include "support/ListItems.h"
#include "support/CapturedWarnings.h"
#include "support/ServerLink.h"
#include "support/TableOutOfReach.h"
#include "support/TestDatabase.h"

#include "hospital/NumberRefusals.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QLineEdit>
#include <QTest>


class StationLog : public DbTest {
protected:
    // The tests count rows from nothing, for example exactly one row in tbStationLogs after one
    // write, so the log tables have to start empty.
    bool withDemo() const override { return false; }
};

// A failure that escaped every handler of an event (a click whose read failed, uncaught): told as the
// common notice, the event not handled, and the program goes on; an event handled is answered as is.
TEST_F(StationLog, AFailureEscapingAnEventsHandlersIsToldAndTheProgramGoesOn)
{
    struct Failing : QObject {
        // Two event numbers give both outcomes from one receiver: QEvent::User throws, User + 1
        // reports itself handled, and other events go the usual way through QObject.
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::User) throw DbError(QStringLiteral("no such table: station__tbnurseuserrights"));
            return e->type() == QEvent::User + 1 || QObject::event(e);
        }
    } receiver;
    QEvent failing(QEvent::User);
    // The send is passed as a lambda so that the throw happens inside DeliverTellingFailures,
    // which turns it into a box and the answer false.
    EXPECT_FALSE(DeliverTellingFailures([&] { return QCoreApplication::sendEvent(&receiver, &failing); }));
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).text, QStringLiteral("no such table: station__tbnurseuserrights\r\n\r\nPlease notify your IT department."));
    QEvent handled(QEvent::Type(QEvent::User + 1));
    EXPECT_TRUE(DeliverTellingFailures([&] { return QCoreApplication::sendEvent(&receiver, &handled); }));
    // Still the one box from the failing event: a handled event passes its true through and tells
    // nothing.
    EXPECT_EQ(UiScript::shown().size(), 1);
}

TEST_F(StationLog, ErrorNoticeTextAndTitle)
{
    ShowErrorNotice(QStringLiteral("Timeout expired"));
    // An exception with an empty message still gives a notice: the text is then just the line
    // breaks and the closing sentence, as the second box shows.
    ShowErrorNotice(DbError(QString()));
    ASSERT_EQ(UiScript::shown().size(), 2);
    EXPECT_EQ(ShownBox(0).text, QStringLiteral("Timeout expired\r\n\r\nPlease notify your IT department."));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
    EXPECT_EQ(ShownBox(0).style, int(vbOKOnly | vbInformation));
    EXPECT_EQ(ShownBox(1).text, QStringLiteral("\r\n\r\nPlease notify your IT department."));
}

// A save that finds the tables changed under it says so plainly, to the user: it is saved again,
// nothing for IT.
TEST_F(StationLog, TablesChangedUnderASaveAskToSaveAgain)
{
    // The notice depends on the type of the exception: for this one the sentence about the IT
    // department is not appended.
    ShowErrorNotice(DbTablesChanged());
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).text, QStringLiteral("The database's tables were changed while this was being saved, so nothing was "
                                                        "saved. Please save again."));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
}

// A slip or memo number another admission's line took is told in its own words, which say what
// to do: nothing for IT.
TEST_F(StationLog, ANumberAnotherAdmissionHoldsIsToldInItsOwnWords)
{
    // The sentence is put together from the thing numbered, the admissions that hold it, what
    // happened to the save and what to do next. The non-ASCII letter at the end of the slip number
    // has to come through unchanged.
    const QString words = AnotherAdmissionsNumberWords(QStringLiteral("Charge slip C1005\u00C3"), {QStringLiteral("2026000003")},
                                                       QStringLiteral("Nothing was saved."),
                                                       QStringLiteral("Please save the charges again: they take the next slip number."));
    EXPECT_EQ(words, QStringLiteral("Charge slip C1005\u00C3 holds another admission's lines (2026000003): another program posted them "
                                    "under that number. Nothing was saved. Please save the charges again: they take the next slip number."));
    // The box must equal the built words exactly, so anything appended by ShowErrorNotice would
    // fail the comparison.
    ShowErrorNotice(NumberOfAnotherAdmission(words));
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).text, words);
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
}

// The link to the server lost during an action (a save's check, then the save or its reload): the
// first statement that fails says so, the ones after it in the same action are logged, not shown
// again. The user's next key or click is another action, and its failure is told.
TEST_F(StationLog, ALostLinkIsToldOncePerAction)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server that goes away";
    // Catches inside the loop, so a failed statement does not stop the next one: act(3) with the
    // server away makes three separate calls to ShowErrorNotice within one action.
    const auto act = [this](int statements) {
        for (int i = 0; i < statements; ++i) {
            try {
                conn().scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ?"), {QStringLiteral("T1")});
            } catch (const std::exception& e) {
                ShowErrorNotice(e);
            }
        }
    };
    // The box is here to receive key clicks, which mark where one action ends and the next begins.
    QLineEdit box;
    box.show();
    CapturedWarnings warnings;
    {
        ServerAway away(conn());
        act(3);
        // Three failures, one box: the second and third belong to the same action as the first.
        ASSERT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(UiScript::lastText().startsWith(QStringLiteral("The connection to the database server was lost")));
        // The key starts a new action, so the two failures that follow add one box, 1 + 1 = 2, and
        // its wording changes from a lost connection to a server still out of reach.
        QTest::keyClick(&box, Qt::Key_A);
        act(2);
        ASSERT_EQ(UiScript::shown().size(), 2) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(UiScript::lastText().startsWith(QStringLiteral("The database server still cannot be reached.")));
    }
    act(1);
    EXPECT_EQ(UiScript::shown().size(), 2);
    QTest::keyClick(&box, Qt::Key_B); // the next test starts another action
}

TEST_F(StationLog, StationLogLineKeepsQuotes)
{
    // The remark carries an apostrophe and double quotes, characters that could end a literal
    // early if the text were pasted into the statement; it must be read back unchanged.
    WriteStationLog(QStringLiteral("2026000001"), QStringLiteral("Precaution: DON'T LIFT; \"fall\" risk"), QStringLiteral("CL002"),
                    QStringLiteral("CL"));
    Recordset rs = conn().query(QStringLiteral("SELECT Idnum, Remarks, UserID, StationID, Hostname, Transdate FROM STATION..tbStationLogs"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Remarks")), QStringLiteral("Precaution: DON'T LIFT; \"fall\" risk"));
    EXPECT_EQ(rs.text(QStringLiteral("UserID")), QStringLiteral("CL002"));
    // The host name is compared by its first 100 characters, so a machine with a longer name still
    // passes.
    EXPECT_EQ(rs.text(QStringLiteral("Hostname")), QSysInfo::machineHostName().left(100));
    EXPECT_TRUE(rs.toDateTime(QStringLiteral("Transdate")).isValid());

}

TEST_F(StationLog, ARefusedLineGoesOnButToTheErrorLogAndTheWarningOutput)
{
    {
        CapturedWarnings warnings;
        // Just the station log table is out of reach; tbNurseErrLog still takes rows, which is why
        // one warning is expected here and two when the whole connection is gone.
        TableOutOfReach away(conn(), QStringLiteral("STATION..tbStationLogs"));
        WriteStationLog(QStringLiteral("2026000001"), QStringLiteral("Changed RVS"), QStringLiteral("CL002"), QStringLiteral("CL"));
        ASSERT_EQ(warnings.lines().size(), 1);
        EXPECT_TRUE(ItemAt(warnings.lines(), 0).startsWith(QStringLiteral("WriteStationLog: Station log line of 2026000001 (Changed RVS) not written: ")))
            << ItemAt(warnings.lines(), 0).toStdString();
    }
    // A refused log line is not the user's concern: the caller goes on and no box appears.
    EXPECT_TRUE(UiScript::shown().isEmpty());
    Recordset rs = conn().query(QStringLiteral("SELECT ModuleName, UserID, ErrMessage, ErrSource FROM STATION..tbNurseErrLog"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("ErrSource")), QStringLiteral("WriteStationLog"));
    EXPECT_EQ(rs.text(QStringLiteral("UserID")), QStringLiteral("CL002"));
    EXPECT_TRUE(rs.text(QStringLiteral("ErrMessage")).startsWith(QStringLiteral("Station log line of 2026000001 (Changed RVS) not written: ")));
}

TEST_F(StationLog, InsideASaveARefusedLineLeavesTheSaveWholeAndItsTraceCommitted)
{
    {
        // Declared before the transaction guard and so destroyed after it: the table comes back
        // once the transaction has ended, not in the middle of it.
        TableOutOfReach away(conn(), QStringLiteral("STATION..tbStationLogs"));
        CapturedWarnings warnings;
        TransactionGuard tx(conn());
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, Precautions) VALUES ('T1', 'before')"));
        // The refused line falls between two statements of the save. On PostgreSQL a failed
        // statement makes its transaction refuse all others until a rollback, at least to a
        // savepoint, so the UPDATE below works only if the failure was kept apart from the save.
        WriteStationLog(QStringLiteral("T1"), QStringLiteral("inside"), QStringLiteral("CL001"), QStringLiteral("CL"));
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = 'after' WHERE IDNum = 'T1'"));
        tx.commit();
        EXPECT_EQ(warnings.lines().size(), 1);
    }
    // One row reading 'after' needs the INSERT, the UPDATE and the commit all to have held; the
    // error log row was committed too, while the station log stayed empty.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientHistory WHERE Precautions = 'after'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseErrLog WHERE ErrSource = 'WriteStationLog'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")), 0);
}

TEST_F(StationLog, WithTheConnectionGoneBothFailuresAreWarnedAndNothingThrows)
{
    CapturedWarnings warnings;
    // With the connection closed the error log fails as well, so the warning output is the last
    // place left: first the line that was not written, then the error log's own refusal.
    conn().database().close();
    EXPECT_NO_THROW(WriteStationLog(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("CL")));
    EXPECT_TRUE(UiScript::shown().isEmpty());
    ASSERT_EQ(warnings.lines().size(), 2);
    EXPECT_TRUE(ItemAt(warnings.lines(), 0).startsWith(QStringLiteral("WriteStationLog: Station log line of x (y) not written")));
    EXPECT_TRUE(ItemAt(warnings.lines(), 1).startsWith(QStringLiteral("The error log did not take that error either: ")));
}

TEST_F(StationLog, StationLogLineGoesWithTheCallersRollback)
{
    {
        // The guard leaves its scope without commit(), which rolls back; the station log line was
        // written on the same connection inside that transaction and goes with it.
        TransactionGuard tx(conn());
        WriteStationLog(QStringLiteral("1"), QStringLiteral("inside"), QStringLiteral("CL001"), QStringLiteral("CL"));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")), 0);
}

TEST_F(StationLog, ErrorLogStoresTheMessageOnceAndRaisesItsOwnFailure)
{
    WriteErrorLog(QStringLiteral("Nerovia"), QStringLiteral("CL001"), QStringLiteral("Can't read 'licence'"),
                  QStringLiteral("CheckS2License (fn)"));
    Recordset rs = conn().query(QStringLiteral("SELECT ModuleName, UserID, ErrMessage, ErrSource, HostName FROM STATION..tbNurseErrLog"));
    ASSERT_EQ(rs.recordCount(), 1);
    // The apostrophes are stored as given, neither doubled nor stripped.
    EXPECT_EQ(rs.text(QStringLiteral("ErrMessage")), QStringLiteral("Can't read 'licence'"));
    EXPECT_EQ(rs.text(QStringLiteral("ErrSource")), QStringLiteral("CheckS2License (fn)"));
    conn().database().close();
    // Unlike WriteStationLog, which swallows its failures, WriteErrorLog throws, so a direct
    // caller has to be ready for DbError.
    EXPECT_THROW(WriteErrorLog(QStringLiteral("m"), QStringLiteral("u"), QStringLiteral("e"), QStringLiteral("s")), DbError);
}

TEST_F(StationLog, ServerDateIsTheLastValueRead)
{
    // No waiting for the clock: each read replaces whatever the variable held.
    for (const QDateTime& held : {QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), QDateTime()}) {
        // Starts once from a date long past and once from a null one; both must be overwritten, so
        // a value already held is never handed back as the server's date.
        Session.ServerDate = held;
        const QDateTime read = GetServerDate();
        EXPECT_TRUE(read.isValid());
        EXPECT_NE(read, held);
        EXPECT_EQ(Session.ServerDate, read);
        // The second reading is taken a moment later and may fall in the next second, hence the
        // tolerance of one.
        EXPECT_LE(qAbs(read.secsTo(DbValue::toDateTime(conn().scalar(QStringLiteral("SELECT GETDATE()"))))), 1);
    }
}

// A line written on its own whose answer was lost (the server ended the session while the line's
// commit waited) may stand: the error log says its writing is not known, not that it failed.
TEST_F(StationLog, ALineWhoseAnswerWasLostIsLoggedAsNotKnownToBeWritten)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    CapturedWarnings warnings;
    {
        // Outcome::Kept is the case where the commit stands although its answer never arrives, so
        // the writer sees a failure for a row that is in the table.
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        lost.runWhileAStatementCommits([&] {
            WriteStationLog(QStringLiteral("2026000001"), QStringLiteral("Log In: Version: 1.0.0"), QStringLiteral("CL002"), QStringLiteral("CL"));
        });
    }
    // Exactly one row: the line stood and was not written a second time after the lost answer.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks = 'Log In: Version: 1.0.0'")), 1);
    Recordset rs = conn().query(QStringLiteral("SELECT ErrMessage FROM STATION..tbNurseErrLog WHERE ErrSource = 'WriteStationLog'"));
    ASSERT_EQ(rs.recordCount(), 1);
    // The wording differs from the plain refusal, "not known to be written" against "not written",
    // so that a reader of the error log does not take the line for missing.
    EXPECT_TRUE(rs.text(QStringLiteral("ErrMessage"))
                    .startsWith(QStringLiteral("Station log line of 2026000001 (Log In: Version: 1.0.0) not known to be written: ")))
        << rs.text(QStringLiteral("ErrMessage")).toStdString();
}
