// Supervisor approval: the supervisor who types the code must hold right 29, and the reason typed
// in the user validation survives the approval.
#include "support/ListItems.h"
#include "access/AccessTestSupport.h"
#include "access/ActionApproval.h"

#include "shared/modGlobals.h"
#include "support/TableOutOfReach.h"

#include <QPushButton>

using namespace AccessTest;

// Checks that a cancellation goes ahead only with an approval from someone who holds the
// supervisor right, and what happens on refusal, closing or a database error. Dialog input and
// message answers are queued first, then `ApproveBySupervisor` or the dialog itself is run, and
// the answer and the recorded messages are compared. The dialogs are shared instances that keep
// their last answer, so several tests first make a good approval to prove that a later failure
// clears it.
class SupervisorApproval : public DbTest {};

TEST_F(SupervisorApproval, SupervisorApprovesWithTheTypedReason)
{
    // The typed reason needs this setting and the cancelling mode passed as `postOrCancel` 1
    // below.
    Session.HospitalInfo.IsAllowEntryOfReasonForCancellation = true;
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = true;
    queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("DUPLICATE CHARGE"));
    const std::optional<ValidatedUser> user = ValidateUser({.postOrCancel = 1});
    ASSERT_TRUE(user);
    queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    const std::optional<Approval> approval = ApproveBySupervisor(user->reason, QStringLiteral("Revoke?"), vbInformation);
    ASSERT_TRUE(approval);
    EXPECT_EQ(approval->supervisorID, QStringLiteral("CL001"));
    // The approval puts "Allowed " before the reason passed in, so the stored text shows that a
    // supervisor agreed to it.
    EXPECT_EQ(approval->reason, QStringLiteral("Allowed DUPLICATE CHARGE"));
    EXPECT_EQ(supervisorAnswer(), QStringLiteral("CL001"));
    // the acting user's answer is not the supervisor's
    ASSERT_TRUE(validationAnswer());
    EXPECT_EQ(validationAnswer()->userID, QStringLiteral("CL002"));
    EXPECT_EQ(validationAnswer()->userName, QStringLiteral("REYES, JOSE LUNA"));
    // The question "Revoke?" is put only after a failed approval, so a first-time success shows no
    // message at all.
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(SupervisorApproval, WithoutSupervisorCodesTheTypedReasonStandsAndNoneIsAsked)
{
    // With the setting off the approval succeeds at once: the reason comes back without the
    // "Allowed " prefix and the supervisor ID stays empty.
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false;
    const std::optional<Approval> approval = ApproveBySupervisor(QStringLiteral("WRONG ITEM"), QStringLiteral("Revoke?"), vbInformation);
    ASSERT_TRUE(approval);
    EXPECT_EQ(approval->supervisorID, QString());
    EXPECT_EQ(approval->reason, QStringLiteral("WRONG ITEM"));
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(SupervisorApproval, TheRightIsTheSupervisorsNotTheWorkstationUsers)
{
    // a workstation user without right 29 may still be approved by a supervisor
    signIn(QStringLiteral("CL003"));
    queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    showSupervisor();
    EXPECT_EQ(supervisorAnswer(), QStringLiteral("CL001"));

    // and a user without it cannot approve, even at a supervisor's workstation
    signIn(QStringLiteral("CL001"));
    // Clears what the first approval recorded, so the count of one message below belongs to the
    // refused attempt alone.
    UiScript::reset();
    queueSupervisor(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    EXPECT_EQ(showSupervisor(), QDialog::Rejected);
    // CL002 typed a correct code, so this refusal comes from the missing right 29 and not from the
    // sign-in.
    EXPECT_EQ(supervisorAnswer(), std::nullopt);
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).text, QStringLiteral("Sorry, you don't have supervisory rights."));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
    EXPECT_EQ(ShownBox(0).style, vbOKOnly | vbInformation);
}

TEST_F(SupervisorApproval, WrongCodeIsUnauthorized)
{
    queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1")); // an earlier approval
    showSupervisor();
    ASSERT_EQ(supervisorAnswer(), QStringLiteral("CL001"));
    queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH2"));
    EXPECT_EQ(showSupervisor(), QDialog::Rejected);
    // The earlier approval by CL001 must be gone; if it stayed, a caller reading the answer after
    // a refusal would take the old supervisor as having approved.
    EXPECT_EQ(supervisorAnswer(), std::nullopt);
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).text, kUnauthorized);
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
}

TEST_F(SupervisorApproval, AskingAgainAfterARefusalKeepsTheReason)
{
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = true;
    const QString question = QStringLiteral("Selected charge was not revoked! \r\nAre you sure you want to revoke this charge?");
    // refused (no right 29), Yes to the question, approved
    queueSupervisor(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    // Answers are used in the order queued: OK closes the refusal notice, then Yes answers the
    // question and opens the supervisor dialog a second time.
    UiScript::queueAnswer(vbOK);
    UiScript::queueAnswer(vbYes);
    queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    std::optional<Approval> approval = ApproveBySupervisor(QStringLiteral("ITEM NOT USED"), question, vbQuestion, QStringLiteral("Message"));
    ASSERT_TRUE(approval);
    EXPECT_EQ(approval->supervisorID, QStringLiteral("CL001"));
    EXPECT_EQ(approval->reason, QStringLiteral("Allowed ITEM NOT USED"));
    // Message 0 is the refusal notice and message 1 the question, which is why the checks below
    // look at index 1.
    ASSERT_EQ(UiScript::shown().size(), 2);
    EXPECT_EQ(ShownBox(1).text, question);
    // The caller passes only the icon, `vbQuestion`; the Yes and No buttons are added by
    // `ApproveBySupervisor`.
    EXPECT_EQ(ShownBox(1).style, vbYesNo | vbQuestion);
    EXPECT_EQ(ShownBox(1).title, QStringLiteral("Message"));

    // closed, then No: no approval, and the action stops
    UiScript::reset();
    // The handler does nothing, so the dialog ends without an answer. Closing shows no notice,
    // which is why the single queued No goes straight to the question.
    UiScript::queueDialog(QStringLiteral("frmSupervisorAccessCode"), [](QDialog*) {});
    UiScript::queueAnswer(vbNo);
    approval = ApproveBySupervisor(QStringLiteral("ITEM NOT USED"), question, vbQuestion);
    EXPECT_FALSE(approval);
    // One dialog only: after No the supervisor is not asked again.
    EXPECT_EQ(UiScript::dialogsRun().size(), 1);
}

TEST_F(SupervisorApproval, CloseEscapeAndTheFrameCancel)
{
    // An unscoped enum, so `<< how` prints a failing case as its number: 0 for the button, 1 for
    // Escape, 2 for the frame.
    enum How { CloseButton, Escape, Frame };
    for (How how : {CloseButton, Escape, Frame}) {
        queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1")); // an earlier approval
        showSupervisor();
        ASSERT_EQ(supervisorAnswer(), QStringLiteral("CL001"));
        UiScript::queueDialog(QStringLiteral("frmSupervisorAccessCode"), [how](QDialog* d) {
            auto* dlg = static_cast<frmSupervisorAccessCode*>(d);
            // A valid ID and code are typed but not submitted, so a rejection here can come only
            // from the way the dialog was left. `Frame` has no branch below: the handler just
            // returns with the dialog still open.
            QTest::keyClicks(dlg->txtUserID, QStringLiteral("CL001"));
            QTest::keyClicks(dlg->txtAccessCode, QStringLiteral("CATH1"));
            if (how == CloseButton) QTest::mouseClick(dlg->cmdOption[1], Qt::LeftButton);
            if (how == Escape) QTest::keyClick(dlg->txtUserID, Qt::Key_Escape);
        });
        EXPECT_EQ(showSupervisor(), QDialog::Rejected) << how;
        EXPECT_EQ(supervisorAnswer(), std::nullopt) << how;
    }
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(SupervisorApproval, OkButtonAndSwallowedApostrophe)
{
    UiScript::queueDialog(QStringLiteral("frmSupervisorAccessCode"), [](QDialog* d) {
        auto* dlg = static_cast<frmSupervisorAccessCode*>(d);
        // An apostrophe stands before the ID and after the code; approval succeeds only if both
        // are dropped as they are typed.
        QTest::keyClicks(dlg->txtUserID, QStringLiteral("'CL001"));
        QTest::keyClicks(dlg->txtAccessCode, QStringLiteral("CATH1'"));
        QTest::mouseClick(dlg->cmdOption[0], Qt::LeftButton);
    });
    showSupervisor();
    EXPECT_EQ(supervisorAnswer(), QStringLiteral("CL001"));
}

// A check the database could not answer (told by the error notice) refuses nobody: the action
// stops after the notice, never asking again as if the supervisor had typed a wrong code; the same
// for the acting user's sign-in.
TEST_F(SupervisorApproval, ACheckTheDatabaseCouldNotAnswerIsNotAskedAgainAsARefusal)
{
    // Needed for this test, since with the setting off no supervisor would be asked and the rights
    // table would not be read.
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = true;
    TableOutOfReach away(conn(), QStringLiteral("STATION..tbNurseUserRights"));
    const QString question = QStringLiteral("Selected transaction(s) will not be saved. \r\nAre you sure you want to save/continue this transaction(s)?");
    // Only one supervisor entry is queued, and no answer to the question, because neither a second
    // dialog nor the question may appear.
    queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    EXPECT_FALSE(ApproveBySupervisor(QStringLiteral("ITEM NOT USED"), question, vbQuestion));
    // A single message means the error notice came alone; asking again would add the question as a
    // second one.
    ASSERT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(isErrorNotice(ShownBox(0))) << ShownBox(0).text.toStdString();
    // Puts the rights table back before the second half, so the next error comes from the password
    // table alone.
    away.restore();

    UiScript::reset();
    TableOutOfReach users(conn(), QStringLiteral("PASSWORD..tbPasswordMain"));
    queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QString());
    // A retry question is supplied on purpose: it belongs to wrong user details, and must not
    // follow a sign-in that could not be checked.
    EXPECT_FALSE(ValidateUser({.retryQuestion = QStringLiteral("You have entered invalid user information. Try again?")}));
    ASSERT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(isErrorNotice(ShownBox(0))) << ShownBox(0).text.toStdString();
}

TEST_F(SupervisorApproval, DatabaseErrorIsNoticedAndRefused)
{
    TableOutOfReach away(conn(), QStringLiteral("STATION..tbNurseUserRights"));
    queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    // The same database error seen from the dialog itself: it ends as rejected and holds no
    // supervisor, which alone looks like a refusal. Only the kind of message tells the two apart.
    EXPECT_EQ(showSupervisor(), QDialog::Rejected);
    EXPECT_EQ(supervisorAnswer(), std::nullopt);
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_TRUE(isErrorNotice(ShownBox(0))) << ShownBox(0).text.toStdString();
}
