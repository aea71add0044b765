// Checks before an exam or item is accepted or a request revoked: pending, processed or posted
// today, closed requests, medicines not administered, department cases with a result.
#include "support/ListItems.h"
#include "support/LookupFixture.h"

#include "platform/db/DbError.h"
#include "platform/text/Format.h"
#include "shared/modGlobals.h"
#include "shared/orders/RequestChecks.h"
#include "workspace/frmFinal.h"

// Rows and connection come from the base fixture. Expected times are built from the server's date,
// so that "today" here means the same day as the server's clock, whatever the date of the machine
// that runs the tests.
class RequestChecks : public LookupTest {
protected:
    QDateTime today(int h, int m) { return QDateTime(conn().serverDateTime().date(), QTime(h, m)); }
    // Counts back seven calendar days and keeps the clock time, so lastWeek(9, 0) is 09:00 on the
    // same weekday a week ago.
    QDateTime lastWeek(int h, int m) { return today(h, m).addDays(-7); }
};

// True means that a pending request exists and the caller must stop, the opposite sense of the two
// ...Accepted functions further down. The box and the result go together: one box with true, none
// with false.
TEST_F(RequestChecks, PendingRequestShowsTheWorkspaceNoticeAndStops)
{
    frmFinal::instance();  // the workspace sets the two halves of the notice when it loads
    struct Case { const char* id; const char* item; const char* section; bool pending; };
    // The second case shows that spaces round the three keys do not matter, the third that the
    // section is part of the key: the CBC pending under LB is not found under XR.
    const Case cases[] = {
        {"2026000001", "CBC", "LB", true},
        {" 2026000001 ", " CBC ", " LB ", true},
        {"2026000001", "CBC", "XR", false},
        {"2026000002", "TROPI", "LB", false},  // revoked
        {"2026000002", "CXRPA", "XR", false},  // processed
        {"2026000009", "CL101", "CL", true},
    };
    for (const Case& c : cases) {
        // Clears the boxes of the case before, so that the size checked below counts this call
        // alone.
        UiScript::reset();
        EXPECT_EQ(CheckExamRequestStatus(conn(), QString::fromLatin1(c.id), QString::fromLatin1(c.item), QString::fromLatin1(c.section)),
                  c.pending) << c.item;
        EXPECT_EQ(UiScript::shown().size(), c.pending ? 1 : 0) << c.item;
    }
    UiScript::reset();
    UiScript::queueAnswer(vbCancel);  // whatever the answer, the box has only OK
    EXPECT_TRUE(CheckExamRequestStatus(conn(), QStringLiteral("2026000001"), QStringLiteral("CBC"), QStringLiteral("LB")));
    // ASSERT, not EXPECT: the lines below read box 0, which must exist.
    ASSERT_EQ(UiScript::shown().size(), 1);
    // The request's time stands between the two halves of the notice, here 08:30 today, formatted
    // by the same function that the expected text uses.
    EXPECT_EQ(ShownBox(0).text, QStringLiteral("The same exam had been requested at...") + Fmt::serverDateText(today(8, 30))
                                             + QStringLiteral("   and it is Pending..."));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Message "));
    EXPECT_EQ(ShownBox(0).style, vbOKOnly);
}

// A Yes (or nothing asked) goes on and keeps what it rested on, in place of an earlier basis of the
// item; a No stops and keeps nothing.
TEST_F(RequestChecks, RepeatQuestionsGoOnWithYesAndStopWithNoKeepingWhatTheAnswerRestedOn)
{
    using Ask = bool (*)(Connection&, const QString&, const QString&, const QString&, QList<RepeatQuestionBasis>&);
    // Both functions share one signature, so a pointer picks the one to ask. "stop" is the
    // negation of its result, and "latest" is compared only where the call goes on.
    struct Case { Ask fn; const char* id; const char* item; const char* section; int answer; bool asked; bool stop; QDateTime latest; };
    // Where no question is expected the queued answer is No, so a question asked by mistake would
    // show twice: as a box and as a stop.
    const Case cases[] = {
        {ExamProcessedTodayAccepted, "2026000002", "CXRPA", "XR", vbYes, true, false, today(10, 0)},
        {ExamProcessedTodayAccepted, "2026000002", "CXRPA", "XR", vbNo, true, true, {}},
        {ExamProcessedTodayAccepted, " 2026000002", "CXRPA ", "XR", vbNo, true, true, {}},
        {ExamProcessedTodayAccepted, "2026000009", "LIPID", "LB", vbNo, false, false, {}},   // processed last week
        {ExamProcessedTodayAccepted, "2026000001", "CBC", "LB", vbNo, false, false, {}},     // still open
        {ItemPostedTodayAccepted, "2026000006", "CL101", "CL", vbNo, true, true, {}},        // charged this morning
        {ItemPostedTodayAccepted, "2026000006", "CL101", "CL", vbYes, true, false, today(8, 30)},
        {ItemPostedTodayAccepted, "500003B", "PKG-RHC", "CL", vbNo, true, true, {}},         // out-patient charge
        {ItemPostedTodayAccepted, "2026000003", "PKG-RHC", "CL", vbNo, false, false, {}},    // charged last week
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.item);
        UiScript::reset();
        UiScript::queueAnswer(c.answer);
        // an earlier answer about the item (spelt otherwise) stands until this one replaces it
        QList<RepeatQuestionBasis> kept{{QStringLiteral("zz"), QStringLiteral("OTHER"), QDateTime()},
                                        {QString::fromLatin1(c.section).toLower(), QString::fromLatin1(c.item).trimmed().toLower(),
                                         today(1, 0)}};
        // The functions answer true for "go on", hence the negation against stop.
        EXPECT_EQ(!c.fn(conn(), QString::fromLatin1(c.id), QString::fromLatin1(c.item), QString::fromLatin1(c.section), kept), c.stop);
        EXPECT_EQ(UiScript::shown().size(), c.asked ? 1 : 0);
        // Still two entries: the item's earlier basis was replaced, not joined by another,
        // although it was spelt in lower case. A Yes for CXRPA turns its 01:00 into 10:00, a No
        // leaves 01:00, and LIPID, where nothing was asked, ends with a null time.
        ASSERT_EQ(kept.size(), 2);
        EXPECT_EQ(kept.last().latest, c.stop ? today(1, 0) : c.latest);
    }
    QList<RepeatQuestionBasis> kept;
    UiScript::reset();
    // The result is ignored; these two calls are made for the wording. The texts are compared to
    // the letter, spelling and spacing included: this one has a space before its last question
    // mark, the item's question has none.
    ExamProcessedTodayAccepted(conn(), QStringLiteral("2026000002"), QStringLiteral("CXRPA"), QStringLiteral("XR"), kept);
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("This Request has been PROCCESSED TODAY AT ") + Fmt::serverDateText(today(10, 0))
                                        + QStringLiteral("! Do you wish to REPEAT it ?"));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Message "));
    EXPECT_EQ(ShownBox(0).style, vbYesNo | vbCritical);
    UiScript::reset();
    ItemPostedTodayAccepted(conn(), QStringLiteral("2026000006"), QStringLiteral("CL101"), QStringLiteral("CL"), kept);
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("This item has been POSTED TODAY AT ") + Fmt::serverDateText(today(8, 30))
                                        + QStringLiteral("! Do you wish to REPEAT it?"));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Message "));
}

TEST_F(RequestChecks, ClosedRequestsByStationThenStatus)
{
    // This request has another station as well as a record status. Its expected text names station
    // 3F, which shows that the station is judged before the status.
    conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID, StationID, "
                                  "RecordStatus) VALUES ('RQ0000106', '2026000009', 'LB', 'CBC', '3F', 'R')"));
    struct Case { const char* refNum; bool closed; QString text; };
    // The texts are QStrings, not literals, because two of them hold a time worked out from the
    // server's date when the test runs.
    const QList<Case> cases = {
        {"RQ0000104", true, "You can't revoked item(s)/exam(s) requested from station: 2F"},
        {"RQ0000106", true, "You can't revoked item(s)/exam(s) requested from station: 3F"},
        {"RQ0000103", true, "Item(s)/exam(s) requested has been revoked By: CL002 at " + Fmt::serverDateText(lastWeek(9, 0))},
        {" RQ0000102 ", true, "Item(s)/exam(s) requested has been processed By: XR004 at " + Fmt::serverDateText(today(10, 0))},
        {"RQ0000101", false, ""},
        {"NOSUCH", false, ""},
    };
    // The spaces are deliberate: requests such as RQ0000103 must still get past the station test
    // and be judged by their status.
    Session.CurrentStationID = QStringLiteral(" CL ");
    for (const Case& c : cases) {
        UiScript::reset();
        EXPECT_EQ(IsRequestClosed(conn(), QString::fromLatin1(c.refNum)), c.closed) << c.refNum;
        // An open request and an unknown number look alike to the caller: false and no box. There
        // is then no box to read, so the loop goes on to the next case.
        if (!c.closed) {
            EXPECT_TRUE(UiScript::shown().isEmpty()) << c.refNum;
            continue;
        }
        ASSERT_EQ(UiScript::shown().size(), 1) << c.refNum;
        EXPECT_EQ(ShownBox(0).text, c.text);
        EXPECT_EQ(ShownBox(0).title, QStringLiteral("Message"));
        EXPECT_EQ(ShownBox(0).style, vbInformation | vbOKOnly);
    }
}

TEST_F(RequestChecks, MedicinesNotAdministered)
{
    struct Case { const char* id; const char* item; int mode; bool expected; };
    // True means that something is still to be given. MED0301 for the same admission is false in
    // mode 2 and true in mode 1, so the mode alone can turn the answer.
    const Case cases[] = {
        {"2026000001", "MED0201", 2, true},    // two issued, one given
        {"2026000001", "MED0301", 2, false},   // all given
        {"2026000001", "MED0301", 1, true},    // mode 1 counts the whole admission
        {"2026000002", "MED0401", 2, false},
        {"2026000099", "MED0201", 2, false},
        {" 2026000001", "med0201", 2, true},  // the same admission and item
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasNotAdministeredMeds(conn(), QString::fromLatin1(c.id), QString::fromLatin1(c.item), c.mode), c.expected)
            << c.id << " " << c.item << " " << c.mode;
    // Nothing is reset inside the loop, so this one check covers all six calls: the function
    // answers by its result and leaves any message to the caller.
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(RequestChecks, DepartmentCaseWithAResult)
{
    struct Case { const char* idNum; const char* refNum; bool expected; };
    // Admission and slip number must both match: CS000101 is true for 2026000003 and false for
    // 2026000006. One case with a result is enough for a slip that holds several, as CS000109
    // shows.
    const Case cases[] = {
        {"2026000003", "CS000101", true},     // verified
        {"2026000003", " CS000101 ", true},
        {"2026000006", "CS000104", false},    // no result yet
        {"2026000010", "CS000108", false},    // null status
        {"2026000011", "CS000109", true},     // two cases on one slip, one with a saved result
        {"2026000006", "CS000101", false},    // another admission's case under the number
        {"2026000003", "NOSUCH", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCathRequestStatusDOrW(conn(), QString::fromLatin1(c.idNum), QString::fromLatin1(c.refNum)), c.expected) << c.refNum;
}

// A check that could not be made must not answer "go on": the failure reaches the caller.
TEST_F(RequestChecks, FailuresReachTheCallerAndShowNothing)
{
    // From here on each check meets a dead connection. A plain false from the pending check would
    // read as "nothing pending", so DbError has to come through instead.
    loseConnection();
    const QString id = QStringLiteral("2026000001"), item = QStringLiteral("CBC"), lb = QStringLiteral("LB");
    EXPECT_THROW(CheckExamRequestStatus(conn(), id, item, lb), DbError);
    // Shared by the two calls below; it must still be empty after both, since a question that
    // could not be put leaves no basis to keep.
    QList<RepeatQuestionBasis> kept;
    EXPECT_THROW(ExamProcessedTodayAccepted(conn(), id, item, lb, kept), DbError);
    EXPECT_THROW(ItemPostedTodayAccepted(conn(), id, item, lb, kept), DbError);
    EXPECT_TRUE(kept.isEmpty());
    EXPECT_THROW(IsRequestClosed(conn(), QStringLiteral("RQ0000101")), DbError);
    EXPECT_THROW(HasNotAdministeredMeds(conn(), id, QStringLiteral("MED0201"), 2), DbError);
    EXPECT_THROW(IsCathRequestStatusDOrW(conn(), QStringLiteral("2026000003"), QStringLiteral("CS000101")), DbError);
    EXPECT_TRUE(UiScript::shown().isEmpty());
}
