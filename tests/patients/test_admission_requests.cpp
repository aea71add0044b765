// The list of patients for admission and the revoke of a pending request.
#include "support/ListItems.h"
#include "patients/GridDriver.h"
#include "support/PatientsFixture.h"
#include "support/ServerLink.h"

#include "patients/AdmissionRequestData.h"
#include "patients/frmListERAdmission.h"
#include "platform/ui/MessageBox.h"

#include <QPushButton>

using namespace GridDriver;

// Exercises the admission request list and its revoke button through the window, then checks the
// database rows behind it. The window tests open the form, pick a row by its OPD number and press
// cmdOption[0]; UiScript records the message texts and dialogs, and answers to questions are
// queued before the press. Rows changed before open() show up in the list, while a change made
// after it leaves the list stale on purpose. One test calls AdmissionRequestData directly, without
// a window.
class AdmissionRequests : public PatientsTest {
protected:
    // Test data the list should show has to be written before this call, as the empty-list test
    // does with its DELETE.
    frmListERAdmission* open()
    {
        frmListERAdmission* w = frmListERAdmission::instance();
        w->show();
        return w;
    }
    // Reads the request with the highest RequestID of the visit. A pending request comes back as
    // an empty string, whether its status is stored as NULL or as ''.
    QString status(const QString& opd)
    {
        return scalarText(QStringLiteral("SELECT COALESCE(RecordStatus, '') FROM PATIENT_DATA..tbER_Admitting_Communication "
                                         "WHERE OPDIDNum = ? ORDER BY RequestID DESC"), {opd});
    }
    // Must return void, because ASSERT_GT leaves the function with a plain return.
    void chooseRow(frmListERAdmission* w, const QString& opd)
    {
        // The OPD number is in column 3 of this list, not in rowOf's default column 2. A result of
        // 0 means not found, since row 0 holds the captions.
        const int row = rowOf(w->MSHFlexList, opd, 3);
        ASSERT_GT(row, 0) << opd.toStdString();
        clickRow(w->MSHFlexList, row);
    }
};

TEST_F(AdmissionRequests, ListShowsTheRequestsWithTheirStatus)
{
    frmListERAdmission* w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("CathLab Patients for Admission"));
    EXPECT_EQ(w->MSHFlexList->Cols(), 13);
    EXPECT_TRUE(w->MSHFlexList->isEnabled());
    // One visit for each status text; only Pending may leave the revoke button on.
    const struct {
        const char* opd;
        const char* status;
        bool revokeEnabled;
    } cases[] = {{"900101B", "Pending", true}, {"900105B", "Admitted", false}, {"900106B", "Revoked", false}};
    for (const auto& c : cases) {
        const int row = rowOf(w->MSHFlexList, QString::fromLatin1(c.opd), 3);
        ASSERT_GT(row, 0) << c.opd;
        EXPECT_EQ(w->MSHFlexList->TextMatrix(row, 12), QString::fromLatin1(c.status));
        // The button follows the selected row, so the click has to come before its state is read.
        clickRow(w->MSHFlexList, row);
        EXPECT_EQ(w->cmdOption[0]->isEnabled(), c.revokeEnabled) << c.opd;
    }
    // only the exact text enables the button
    w->MSHFlexList->setTextMatrix(1, 12, QStringLiteral("pending"));
    // setRow and the handler are used instead of a mouse click, so the button is worked out again
    // from the cell just overwritten in row 1.
    w->MSHFlexList->setRow(1);
    w->MSHFlexList_Click();
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
}

TEST_F(AdmissionRequests, RevokeRefusesAdmittedAndPassesOverRevoked)
{
    frmListERAdmission* w = open();
    // admitted or revoked rows: the button is off, a click does nothing
    for (const char* opd : {"900105B", "900106B"}) {
        // Clears what the previous visit left, so the two emptiness checks speak for this row
        // alone.
        UiScript::reset();
        chooseRow(w, QString::fromLatin1(opd));
        // QPushButton::click() does nothing on a disabled button, so neither a message nor a
        // dialog may follow.
        w->cmdOption[0]->click();
        EXPECT_TRUE(UiScript::texts().isEmpty()) << opd;
        EXPECT_TRUE(UiScript::dialogsRun().isEmpty()) << opd;
    }
    EXPECT_EQ(status(QStringLiteral("900105B")), QStringLiteral("A"));

    // a pending row that another workstation admitted since the list was read
    UiScript::reset();
    chooseRow(w, QStringLiteral("900101B"));
    ASSERT_TRUE(w->cmdOption[0]->isEnabled());
    // The grid still says Pending and the button stays on, so the refusal can only come from
    // reading the status again at the click.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbER_Admitting_Communication SET RecordStatus = 'A' WHERE OPDIDNum = '900101B'"));
    w->cmdOption[0]->click();
    // The refusal is the only text: the confirmation question is not asked first, which is why no
    // answer is queued.
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Can't revoke this record! Patient is already admitted.")});
    EXPECT_EQ(status(QStringLiteral("900101B")), QStringLiteral("A"));
}

TEST_F(AdmissionRequests, RevokeOnAnEmptyListAsksForARequest)
{
    conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbER_Admitting_Communication"));
    frmListERAdmission* w = open();
    // With no requests the grid keeps two rows, the captions and a blank one, and is disabled. The
    // button still takes the click, so the handler itself has to notice that no request is chosen.
    EXPECT_EQ(w->MSHFlexList->Rows(), 2);
    EXPECT_FALSE(w->MSHFlexList->isEnabled());
    w->cmdOption[0]->click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Please select admission request to revoke.")});
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
}

TEST_F(AdmissionRequests, RevokeChangesOnlyPendingRows)
{
    // an earlier request of the visit was revoked; only the pending one changes
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDNum, RequestedBy, "
                                  "RecordStatus) VALUES ('900006', '900101B', 'CL002', 'R')"));
    frmListERAdmission* w = open();
    chooseRow(w, QStringLiteral("900101B"));
    // The validation outcome and the Yes are both set up beforehand, because click() returns only
    // after the handler has gone through its question and validation.
    validateAs();
    UiScript::queueAnswer(vbYes);
    w->cmdOption[0]->click();
    EXPECT_EQ(UiScript::texts(), (QStringList{QStringLiteral("Are you sure you want to revoke this admission request?"),
                                              QStringLiteral("Admission request successfully revoked.")}));
    EXPECT_EQ(ShownBox(0).style, int(vbYesNo | vbQuestion));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Confirmation"));
    // Counts over all requests of the visit, where status() would look at just one of them.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbER_Admitting_Communication WHERE OPDIDNum = '900101B' "
                                   "AND COALESCE(RecordStatus, '') = ''")),
              0);
    // the list is filled again
    EXPECT_EQ(w->MSHFlexList->TextMatrix(rowOf(w->MSHFlexList, QStringLiteral("900101B"), 3), 12), QStringLiteral("Revoked"));
}

// The pending requests of a visit are a set the revocation changes on purpose, each by its own
// number: another program's pending request of the visit spelled in small letters and padded is
// revoked with this one (one visit by the key rule), and another visit's request is left pending.
TEST_F(AdmissionRequests, ARevocationChangesEachPendingRequestOfTheVisitItRead)
{
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDNum, RequestedBy, "
                                  "RecordStatus) VALUES ('900006', '900101b ', 'ER01', '')"));
    // Taken after the insert and before the revocation. It can stay equal only if <> treats
    // '900101b ' as the same visit as '900101B'; otherwise the inserted row would be counted here
    // and be gone from the second count.
    const int otherVisits = count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbER_Admitting_Communication WHERE OPDIDNum <> '900101B' "
                                                 "AND COALESCE(RecordStatus, '') = ''"));
    frmListERAdmission* w = open();
    chooseRow(w, QStringLiteral("900101B"));
    validateAs();
    UiScript::queueAnswer(vbYes);
    w->cmdOption[0]->click();
    // Text 0 is the confirmation question, so the outcome is text 1; value() gives an empty string
    // rather than failing when there is no second text.
    EXPECT_EQ(UiScript::texts().value(1), QStringLiteral("Admission request successfully revoked."));
    // Both spellings are listed, and the two rows are the visit's own request and the one inserted
    // above.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbER_Admitting_Communication WHERE (OPDIDNum) IN ('900101B', '900101b ') "
                                   "AND RecordStatus = 'R'")),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbER_Admitting_Communication WHERE OPDIDNum <> '900101B' "
                                   "AND COALESCE(RecordStatus, '') = ''")),
              otherVisits);
}

TEST_F(AdmissionRequests, DataRevokeNeverTouchesAdmittedRequests)
{
    // Gives the admitted visit a pending request as well, so one visit holds both states.
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbER_Admitting_Communication (HospNum, OPDIDNum, RequestedBy, "
                                  "RecordStatus) VALUES ('900010', '900105B', 'CL002', '')"));
    // The admitted status is the one answered although a pending request exists too.
    EXPECT_EQ(AdmissionRequestData::RequestStatus(conn(), QStringLiteral("900105B")), std::optional<QString>(QStringLiteral("A")));
    // The result is the number of requests changed: 1 for the pending row, then 0 on the second
    // call below, when none is left.
    EXPECT_EQ(AdmissionRequestData::RevokePendingRequests(conn(), QStringLiteral("900105B")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbER_Admitting_Communication WHERE OPDIDNum = '900105B' "
                                   "AND RecordStatus = 'A'")),
              1);
    EXPECT_EQ(AdmissionRequestData::RevokePendingRequests(conn(), QStringLiteral("900105B")), 0);
    // A visit without requests gives nullopt, which keeps it apart from a pending one, whose
    // status is empty.
    EXPECT_EQ(AdmissionRequestData::RequestStatus(conn(), QStringLiteral("NOSUCH")), std::nullopt);
}

TEST_F(AdmissionRequests, NoAtTheQuestionOrCancelledValidationWritesNothing)
{
    frmListERAdmission* w = open();
    chooseRow(w, QStringLiteral("900101B"));
    UiScript::queueAnswer(vbNo);
    w->cmdOption[0]->click();
    EXPECT_EQ(status(QStringLiteral("900101B")), QString());
    // Validation comes only after a Yes, so a No must leave no dialog run.
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());

    UiScript::reset();
    // This time the question is answered Yes and the validation is what stops the revocation, so
    // the question is the only text expected.
    cancelValidation();
    UiScript::queueAnswer(vbYes);
    w->MSHFlexList->setTextMatrix(1, 1, QStringLiteral("MARK")); // the list is not filled again
    w->cmdOption[0]->click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Are you sure you want to revoke this admission request?")});
    EXPECT_EQ(status(QStringLiteral("900101B")), QString());
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 1), QStringLiteral("MARK"));
}

// A revocation whose commit's answer is lost and that the database kept: the list is read again as
// after it, where it went on showing the request pending.
TEST_F(AdmissionRequests, ARevocationWhoseAnswerWasLostAndThatWasKeptIsListedRevoked)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    frmListERAdmission* w = open();
    chooseRow(w, QStringLiteral("900101B"));
    UiScript::reset();
    UiScript::queueAnswer(vbYes);
    {
        // The block ends this object before the checks below use the same connection.
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        validateAs();
        // The click runs inside the callback so that the commit it makes is the one whose answer
        // is lost.
        lost.runWhileCommitting([w] { w->cmdOption[0]->click(); });
    }
    // Only the last text is compared, since the confirmation question was shown before it.
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: admission request of visit 900101B revoked."));
    EXPECT_EQ(status(QStringLiteral("900101B")), QStringLiteral("R"));
    EXPECT_EQ(w->MSHFlexList->TextMatrix(rowOf(w->MSHFlexList, QStringLiteral("900101B"), 3), 12), QStringLiteral("Revoked"));
}
