// The postings record what they change and the commit tells it: a change recorded through the
// posting calls is heard once per admission after the outermost commit, never for what a rollback
// undid; and every window that posts, driven as the nurse does, is heard by the views of the
// admission it posted to.
#include "HeardNotices.h"
#include "LedgerWindows.h"

#include "hospital/ChargePostings.h"
#include "hospital/PostingRoutines.h"

#include <functional>

namespace {

// The two helpers write through the posting calls inside a transaction the caller has opened, and
// neither commits, so the test decides whether the change lasts. The first test puts them and
// other posting calls under an outer transaction it commits or abandons; the second drives the
// windows, which commit for themselves. Both compare the complete list of notices a listener
// collected, so a missing, repeated or extra notice fails as surely as a wrong one.
class PostingChangesTest : public LedgerWindows {
protected:
    // A package item set for return on a slip of the admission: a plain statement, recorded.
    void setForReturn(const OpenTransaction& tx, const QString& idNum)
    {
        // Only the admission varies between calls; slip and item stay the same, so notices can
        // differ only by idNum. One piece at 1000 centavos gives an amount of 1000, that is 10.00.
        AppendReturnedItem(tx, {.idNum = idNum, .slip = QStringLiteral("CS000201"), .revenueID = QStringLiteral("CS"),
                                .itemID = QStringLiteral("100101"), .quantity = 1, .unitPrice = Money::fromCentavos(1000),
                                .amount = Money::fromCentavos(1000), .userID = QStringLiteral("CL001")});
    }
    // A line of the admission's bill, as every charge, revocation and return writes one.
    void billLine(const OpenTransaction& tx, const QString& idNum)
    {
        // A second kind of posting to the same admission, so a case can mix two tables and still
        // expect a single notice. The hospital number is looked up from the admission to keep the
        // two in agreement.
        BillingLine line;
        line.HospNum = hospNumOf(idNum);
        line.IDNum = idNum;
        line.TransDate = conn().serverDateTime();
        line.RevenueID = QStringLiteral("HS");
        line.DrCr = QStringLiteral("D");
        line.ItemID = QStringLiteral("HS001");
        line.Quantity = 1;
        line.RefNum = QStringLiteral("CS009901");
        line.Amount = Money::fromCentavos(45000);
        line.UserID = QStringLiteral("CL001");
        InsertBillingLine(tx, line);
    }
};

// Every case runs through the same loop: post inside an outer transaction, check that nothing was
// heard yet, commit or let it roll back, then compare the notices.
TEST_F(PostingChangesTest, ARecordedChangeIsHeardOncePerAdmissionAfterTheOutermostCommitAndNeverForARollback)
{
    // The case lambdas capture these by reference, so they have to stay in scope until the last
    // case has run.
    const QString a = kInPatient, b = kCashBasis;
    struct Case {
        const char* name;
        std::function<void(const OpenTransaction&)> post; // inside the outer transaction
        bool commit;
        QStringList heard;
    };
    const QList<Case> cases{
        {"two postings to one admission, one to another",
         [&](const OpenTransaction& tx) {
             // Three postings but two notices: the two for the first admission merge into one, and
             // the second admission gets its own, in the order the admissions were first recorded.
             setForReturn(tx, a);
             billLine(tx, a);
             setForReturn(tx, b);
         },
         true,
         {QStringLiteral("ledger ") + a, QStringLiteral("ledger ") + b}},
        {"rolled back", [&](const OpenTransaction& tx) { setForReturn(tx, a); }, false, {}},
        {"a savepoint rolled back drops its own admission only",
         [&](const OpenTransaction& tx) {
             setForReturn(tx, a);
             // This guard is never committed, so it rolls back when the lambda returns, which is
             // before the loop commits the outer transaction. The second admission's change goes
             // with it and the first one's stays.
             TransactionGuard inner(tx.connection());
             setForReturn(inner, b);
         },
         true,
         {QStringLiteral("ledger ") + a}},
        {"a savepoint rolled back does not drop what the transaction records again after it",
         [&](const OpenTransaction& tx) {
             {
                 // The inner braces end the savepoint before the next posting. Without them the
                 // posting below would be made while the savepoint was still open.
                 TransactionGuard inner(tx.connection());
                 setForReturn(inner, a);
             }
             // The same admission was just dropped with the savepoint, so this fresh record is the
             // only reason a notice is due. Remembering the admission as already dealt with would
             // lose it.
             setForReturn(tx, a);
         },
         true,
         {QStringLiteral("ledger ") + a}},
        {"a savepoint committed counts once with its transaction",
         [&](const OpenTransaction& tx) {
             {
                 TransactionGuard inner(tx.connection());
                 setForReturn(inner, a);
                 // Committing the savepoint must not tell anyone yet, as the outer transaction
                 // could still roll back. The loop's check before the outer commit covers this.
                 inner.commit();
             }
             billLine(tx, a);
         },
         true,
         {QStringLiteral("ledger ") + a}},
        {"one visit named in two letter cases is told once, as the views compare numbers",
         [&](const OpenTransaction& tx) {
             // The two spellings differ in the letter case and in a trailing blank, yet count as
             // one visit. The notice carries the spelling recorded first, 500004b.
             setForReturn(tx, QStringLiteral("500004b"));
             setForReturn(tx, QStringLiteral("500004B "));
         },
         true,
         {QStringLiteral("ledger 500004b")}},
    };
    // Each call that once left its recording to a sibling of the same save, made twice: heard once.
    const QString slip = QStringLiteral("CS000201"), item = QStringLiteral("100101"), package = QStringLiteral("CL101");
    const QString user = QStringLiteral("CL001");
    const QDateTime when = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    // The kind ends in a blank because the admission number is appended to it to make the expected
    // notice, as in "ledger " plus the number.
    const struct {
        const char* name;
        std::function<void(const OpenTransaction&)> post;
        const char* kind;
    } alone[] = {
        {"a stock-card line",
         [&](const OpenTransaction& c) {
             AppendStockCardLine(c, {.HospNum = hospNumOf(a), .IDNum = a, .ItemID = item, .TransDate = when, .RefNum = slip,
                                     .Quantity = 1, .Amount = Money::fromCentavos(1000), .UserID = user, .LocationID = QStringLiteral("10"),
                                     .StockSection = QStringLiteral("CS"), .PatientType = QStringLiteral("I")});
         },
         "ledger "},
        {"a bill adjustment",
         [&](const OpenTransaction& c) {
             AppendBillAdjustment(c, {.idNum = a, .revenueID = QStringLiteral("CS"), .itemID = item, .amount = Money::fromCentavos(-1000),
                                      .supervisorID = user, .quantity = -1, .requestNum = slip, .remarks = QStringLiteral("WRONG")});
         },
         "ledger "},
        {"a charge slip line",
         [&](const OpenTransaction& c) {
             SaveChargePrintLine(c, {.itemID = item, .amount = Money::fromCentavos(1000), .quantity = 1, .revenueID = QStringLiteral("CS"),
                                     .description = QStringLiteral("GAUZE"), .slip = slip, .idNum = a});
         },
         "ledger "},
        {"a laboratory STAT request",
         [&](const OpenTransaction& c) {
             // A STAT request is told as a change to the requests, not to the ledger, and so is
             // the transcription note below.
             SaveLabStatRequest(c, {.examID = QStringLiteral("CBC"), .userID = user, .stat = QStringLiteral("Y"), .when = when,
                                    .session = QStringLiteral("S1"), .idNum = a, .requestNum = QStringLiteral("RQ1")});
         },
         "requests "},
        {"a transcription note",
         [&](const OpenTransaction& c) {
             SaveTranscriptionNote(c, {.hospNum = hospNumOf(a), .idNum = a, .itemID = QStringLiteral("20101"),
                                       .amount = Money::fromCentavos(500), .quantity = QStringLiteral("1"), .when = when, .userID = user,
                                       .transcriptionNumber = QStringLiteral("TN1")});
         },
         "requests "},
        {"a stock-card line tagged", [&](const OpenTransaction& c) { TagStockCardLine(c, a, 1, package); }, "ledger "},
        {"a log-book line tagged", [&](const OpenTransaction& c) { TagLogBookLine(c, a, 1, package); }, "ledger "},
        {"a package's item lines tagged", [&](const OpenTransaction& c) { TagPackageItemLines(c, a, slip, item, package); }, "ledger "},
        {"a log-book line revoked", [&](const OpenTransaction& c) { RevokeLogBookLine(c, a, 1, user, when); }, "ledger "},
        {"a cath lab log-book line revoked", [&](const OpenTransaction& c) { RevokeCathLabLogLine(c, a, 1); }, "ledger "},
        {"a package's case revoked", [&](const OpenTransaction& c) { RevokeCathLabCase(c, a, slip, package); }, "ledger "},
        {"a panel's used item",
         [&](const OpenTransaction& c) {
             AppendPanelUsedItem(c, {.slip = slip, .panelKind = QStringLiteral("C"), .revenueID = QStringLiteral("CS"), .itemID = item,
                                     .quantity = 1, .when = when, .userID = user, .idNum = a});
         },
         "ledger "},
        {"a panel's used item returned", [&](const OpenTransaction& c) { ReturnPanelUsedItem(c, a, 1); }, "ledger "},
        {"a return's station on the log book",
         [&](const OpenTransaction& c) { SetLogBookStation(c, a, QStringLiteral("CS"), item, slip, QStringLiteral("CL")); }, "ledger "},
        {"a credit memo's remarks", [&](const OpenTransaction& c) { SetCreditMemoRemarks(c, a, QStringLiteral("CM000001"), QStringLiteral("UNUSED")); },
         "ledger "},
    };
    // The single-call cases are added to a copy of the list, so they pass through the same checks
    // as the hand-written ones.
    QList<Case> each = cases;
    for (const auto& k : alone)
        each.append({k.name,
                     [post = k.post](const OpenTransaction& c) {
                         // Nothing else posts in this transaction, so a notice proves the call
                         // records its own change, and getting just one from two calls proves that
                         // repeats merge.
                         post(c);
                         post(c);
                     },
                     true,
                     {QLatin1String(k.kind) + a}});
    for (const Case& k : each) {
        SCOPED_TRACE(k.name);
        // Delivers events still queued from the preceding case before the listener is created, so
        // they cannot be counted against this one.
        QCoreApplication::sendPostedEvents();
        HeardNotices views;
        {
            // The block matters: an uncommitted guard rolls back at its closing brace, so the
            // comparison below runs after the transaction has ended either way.
            TransactionGuard outer(conn());
            k.post(outer);
            EXPECT_TRUE(views.heard.isEmpty()) << "heard before the commit: " << views.heard.join(QLatin1Char('|')).toStdString();
            if (k.commit) outer.commit();
        }
        // No events are processed between the commit and this check, so the notices have to arrive
        // by the time the transaction ends. A rolled-back case expects an empty list.
        EXPECT_EQ(views.heard, k.heard);
    }
}

// Each window's posting, as the nurse makes it, is heard by its admission's views once it commits.
TEST_F(PostingChangesTest, EveryWindowThatPostsIsHeardByItsAdmission)
{
    const QString ledgerOf = QStringLiteral("ledger ") + kInPatient, requestsOf = QStringLiteral("requests ") + kInPatient;
    // Filled by the cash assessment step and read by the credit memo step, which pays that
    // assessment.
    QString assessed;
    struct Step {
        const char* name;
        std::function<void()> post;
        QStringList heard;
    };
    // The steps run in this order on the same data and lean on one another: the exam is ordered
    // before its request is revoked, and the items and package are charged before they are revoked
    // or returned.
    const QList<Step> steps{
        {"exam ordered", [&] { orderExam(kInPatient, QStringLiteral("CBC")); }, {requestsOf}},
        {"exam request revoked from the workspace's pending requests",
         [&] {
             frmFinal* w = workspace(kInPatient);
             ListGrid* pending = w->mshflexProcessed[1];
             const QString request = DbValue::text(conn().scalar(
                 QStringLiteral("SELECT RequestNum FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND ItemID = 'CBC'"), {kInPatient}));
             // Row 0 stands for "not found", so the search starts at row 1 and stops at the first
             // row whose last column holds the request number. Both sides are trimmed before
             // comparing.
             int row = 0;
             for (int r = 1; r < pending->Rows() && !row; ++r)
                 if (pending->TextMatrix(r, pending->Cols() - 1).trimmed() == request.trimmed()) row = r;
             // A failed ASSERT leaves only this lambda. The step loop goes on to compare the
             // notices and then runs the later steps.
             ASSERT_GT(row, 0) << request.toStdString() << " is not in the pending requests";
             pending->setRow(row);
             // The script is reset before the answers are queued, and both answers are queued
             // before the double-click, since the prompts come up while that call is running.
             UiScript::reset();
             UiScript::queueAnswer(vbYes); // the confirmation
             AccessTest::queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("ENTERED TWICE"));
             w->mshflexProcessed_DblClick(1);
         },
         {requestsOf}},
        {"service, supply and medicine charged",
         [&] {
             // Three charges go into one save and a single ledger notice is expected. Telling the
             // views once per line would make the list too long.
             charging(kInPatient);
             charge(QStringLiteral("SR"), QStringLiteral("100101"), QStringLiteral("1"));
             charge(QStringLiteral("PH"), QStringLiteral("20101"), QStringLiteral("3"));
             charge(QStringLiteral("MD"), QStringLiteral("D001"));
             saveCharges();
         },
         {ledgerOf}},
        {"package charged",
         [&] {
             charging(kInPatient);
             charge(QStringLiteral("CL"), QStringLiteral("CL101"));
             saveCharges();
         },
         {ledgerOf}},
        {"service revoked", [&] {
             charging(kInPatient);
             revoke(QStringLiteral("D001"));
         }, {ledgerOf}},
        {"supply revoked", [&] {
             charging(kInPatient);
             revoke(QStringLiteral("100101"));
         }, {ledgerOf}},
        {"package revoked", [&] {
             charging(kInPatient);
             revoke(QStringLiteral("CL101"));
         }, {ledgerOf}},
        {"medicine returned", [&] { returnMedicine(kInPatient, QStringLiteral("20101"), QStringLiteral("1")); }, {ledgerOf, requestsOf}},
        {"late charge",
         [&] { lateCharge(kDischarged, QStringLiteral("HS"), QStringLiteral("HS001"), QStringLiteral("1")); },
         {QStringLiteral("ledger ") + kDischarged}},
        {"cash assessment",
         [&] { assessed = cashAssessment(kCashBasis, QStringLiteral("HS"), QStringLiteral("HS002")); },
         {QStringLiteral("ledger ") + kCashBasis}},
        {"cash credit memo",
         [&] {
             // The payment has to come first because the credit memo is made against the same
             // receipt number. One notice is expected for the pair.
             payAtTheCashier(assessed, QStringLiteral("OR770001"));
             cashCreditMemo(kCashBasis, QStringLiteral("OR770001"), {QStringLiteral("HS002")});
         },
         {QStringLiteral("ledger ") + kCashBasis}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        QCoreApplication::sendPostedEvents();
        HeardNotices views;
        s.post();
        // On a mismatch the texts the windows showed are printed, which tells a refused posting
        // from one that went through unheard.
        EXPECT_EQ(views.heard, s.heard) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    }
}

} // namespace
