// The user validation dialog driven by keys: who passes, the refusals, the reason of a cancellation.
#include "support/ListItems.h"
#include "access/AccessTestSupport.h"

#include "shared/modGlobals.h"
#include "support/TableOutOfReach.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using namespace AccessTest;

// Drives the real user validation dialog with keystrokes and clicks, then checks the dialog
// result, the answer it leaves behind and the messages it showed. Each test queues a handler first
// and shows the dialog afterwards, because the handler runs while the modal dialog is open. The
// dialog is one shared instance, so the tests also check that an answer, a reason or the
// cancelling mode from one showing does not leak into the next. Several tests therefore begin with
// a successful validation, to have something stale that must disappear.
class UserValidation : public DbTest {};

// The first showing runs in cancelling mode and leaves CL001 with a reason. The second is a plain
// one by CL002, so a leftover user or reason would show up in the checks.
TEST_F(UserValidation, PassingUserIsNamedAndEarlierAnswersAreGone)
{
    // an earlier cancellation by another user
    queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("reason of an earlier action"));
    showValidation(1);
    ASSERT_TRUE(validationAnswer());
    queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    EXPECT_EQ(showValidation(), QDialog::Accepted);
    // ASSERT rather than EXPECT: the lines below dereference the answer, which is only allowed
    // when there is one.
    ASSERT_TRUE(validationAnswer());
    EXPECT_EQ(validationAnswer()->userID, QStringLiteral("CL002"));
    EXPECT_EQ(validationAnswer()->userName, QStringLiteral("REYES, JOSE LUNA"));
    EXPECT_EQ(validationAnswer()->reason, QString());
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(UserValidation, CodesAreTrimmedAndMayHoldLettersBeyondAscii)
{
    // Blanks surround both entries, while the letters beyond ASCII sit inside the code, so
    // trimming must remove the former and leave the latter untouched.
    queueValidation(QStringLiteral("  CL004 "), QStringLiteral(" \u00D1and\u00FA1  "));
    showValidation();
    ASSERT_TRUE(validationAnswer());
    EXPECT_EQ(validationAnswer()->userID, QStringLiteral("CL004"));
    // Trimming applies to what is typed, not to the name that comes back: its trailing blank is
    // kept.
    EXPECT_EQ(validationAnswer()->userName, QStringLiteral("O'BRIEN, PATRICK "));
}

TEST_F(UserValidation, TheApostropheKeyIsSwallowed)
{
    // Typed as keys, CL'001' arrives as CL001 and CA'TH1 as CATH1, so the pair passes. Text set
    // directly into the fields does not go this way, which the refusal test relies on.
    queueValidation(QStringLiteral("CL'001'"), QStringLiteral("CA'TH1"));
    showValidation();
    ASSERT_TRUE(validationAnswer());
    EXPECT_EQ(validationAnswer()->userID, QStringLiteral("CL001"));
}

// Every pair must end the same way: one notice, the dialog closed as rejected and no answer left.
// The wording does not tell an unknown user from a wrong code.
TEST_F(UserValidation, RefusalsLetNobodyIn)
{
    struct Case { const char16_t* user; const char16_t* code; };
    const Case cases[] = {
        {u"CL001", u"CATH2"},          // another user's code
        {u"CL001", u""},
        {u"", u"CATH1"},
        {u"", u""},
        {u"CL009", u"CATH1"},
        {u"cl001", u"CATH1"},          // user IDs are not folded
        {u"CL001", u"cath1"},          // nor codes
        {u"XR001", u"XRAY1"},          // a right code, but not a cath lab user
        {u"CL004", u"Nandu1"},         // the letters beyond ASCII count
        {u"CL001' OR '1'='1", u"x"},
    };
    for (const Case& c : cases) {
        // Clears the messages of the previous pair, so that the count of one below belongs to this
        // pair alone.
        UiScript::reset();
        // Without this successful showing, the missing answer below would prove nothing: it could
        // have been empty all along. The refusal has to remove CL002.
        queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2")); // an earlier answer
        showValidation();
        ASSERT_TRUE(validationAnswer());
        const QString user = QString::fromUtf16(c.user), code = QString::fromUtf16(c.code);
        UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [&](QDialog* d) {
            auto* dlg = static_cast<frmTransaction_UserValidation*>(d);
            // setText bypasses the key handling that drops apostrophes, so the last pair reaches
            // the check with its quotes intact.
            dlg->txtUserID->setText(user);      // pasted, quotes and all
            dlg->txtAccessCode->setText(code);
            QTest::keyClick(dlg->txtAccessCode, Qt::Key_Return);
        });
        EXPECT_EQ(showValidation(), QDialog::Rejected) << user.toStdString();
        EXPECT_FALSE(validationAnswer()) << user.toStdString();
        ASSERT_EQ(UiScript::shown().size(), 1);
        EXPECT_EQ(ShownBox(0).text, kUnauthorized);
        EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
        EXPECT_EQ(ShownBox(0).style, vbOKOnly | vbInformation);
        // One refusal closes the dialog; it does not stay open for another try. Asking again is
        // left to the caller.
        EXPECT_FALSE(frmTransaction_UserValidation::instance()->isVisible());
    }
}

// The user and code typed here would pass, but nothing is checked until Enter is pressed in the
// code field, so leaving earlier must give no answer and no notice.
TEST_F(UserValidation, EscapeOrTheFrameCancels)
{
    for (bool byEscape : {true, false}) {
        queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2")); // an earlier answer
        showValidation();
        ASSERT_TRUE(validationAnswer());
        UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [&](QDialog* d) {
            auto* dlg = static_cast<frmTransaction_UserValidation*>(d);
            QTest::keyClicks(dlg->txtUserID, QStringLiteral("CL001"));
            QTest::keyClicks(dlg->txtAccessCode, QStringLiteral("CATH1"));
            // In the second round the handler returns with the dialog still open, which counts as
            // closing it by its frame.
            if (byEscape) QTest::keyClick(dlg->txtAccessCode, Qt::Key_Escape);
        });
        EXPECT_EQ(showValidation(1), QDialog::Rejected);
        EXPECT_FALSE(validationAnswer());
        // The showing ran with mode 1, so the mode has to fall back to 0 after a cancelled showing
        // as well as after an accepted one.
        EXPECT_EQ(frmTransaction_UserValidation::instance()->PostOrCancel, 0);
    }
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

// The access code is still empty at this point. Had Enter run the check, the pair would have been
// refused with a notice and the dialog closed.
TEST_F(UserValidation, EnterInTheUserIdGoesOnWithoutChecking)
{
    UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [](QDialog* d) {
        auto* dlg = static_cast<frmTransaction_UserValidation*>(d);
        QTest::keyClicks(dlg->txtUserID, QStringLiteral("CL001"));
        QTest::keyClick(dlg->txtUserID, Qt::Key_Return);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->txtUserID->text(), QStringLiteral("CL001"));
    });
    showValidation();
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(UserValidation, ReasonFrameOnlyWhenCancelling)
{
    // The cancelling mode comes first, so the plain showing also proves that the frame and the
    // button are hidden again.
    for (int mode : {1, 0}) {
        bool frameShown = false, okShown = false;
        UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [&](QDialog* d) {
            auto* dlg = static_cast<frmTransaction_UserValidation*>(d);
            // Visibility is recorded inside the handler, since a closed dialog reports its
            // children as not visible.
            frameShown = dlg->fraRemarks->isVisible() && dlg->fraRemarks->isEnabled();
            okShown = dlg->cmdOK->isVisible();
        });
        showValidation(mode);
        EXPECT_EQ(frameShown, mode == 1);
        EXPECT_EQ(okShown, mode == 1);
    }
}

TEST_F(UserValidation, ReasonKeptOnOneLine)
{
    Session.HospitalInfo.IsAllowEntryOfReasonForCancellation = true;
    UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [](QDialog* d) {
        auto* dlg = static_cast<frmTransaction_UserValidation*>(d);
        QTest::keyClicks(dlg->txtUserID, QStringLiteral("CL002"));
        QTest::keyClicks(dlg->txtAccessCode, QStringLiteral("CATH2"));
        // Enter is pressed before, between and after the words. Only the break in the middle
        // survives, as two blanks; those at either end leave nothing in the reason.
        QTest::keyClick(dlg->txtRemarks, Qt::Key_Return);
        QTest::keyClicks(dlg->txtRemarks, QStringLiteral("WRONG \"ITEM\" patient's"));
        QTest::keyClick(dlg->txtRemarks, Qt::Key_Return);
        QTest::keyClicks(dlg->txtRemarks, QStringLiteral("CHARGED"));
        QTest::keyClick(dlg->txtRemarks, Qt::Key_Return);
        // Enter in the remarks does not finish the dialog, so the button is used to submit.
        QTest::mouseClick(dlg->cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(showValidation(1), QDialog::Accepted);
    ASSERT_TRUE(validationAnswer());
    EXPECT_EQ(validationAnswer()->userID, QStringLiteral("CL002"));
    // a line break counts as carriage return and line feed: two blanks; the apostrophe never got in
    EXPECT_EQ(validationAnswer()->reason, QStringLiteral("WRONG \"ITEM\" patients  CHARGED"));
}

TEST_F(UserValidation, MissingReasonKeepsTheDialogOpen)
{
    Session.HospitalInfo.IsAllowEntryOfReasonForCancellation = true;
    // Both flags start at the value the test must not find, so a handler that never ran would fail
    // the checks.
    bool stillOpen = false, answeredWhileOpen = true;
    UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [&](QDialog* d) {
        auto* dlg = static_cast<frmTransaction_UserValidation*>(d);
        QTest::keyClicks(dlg->txtUserID, QStringLiteral("CL002"));
        QTest::keyClicks(dlg->txtAccessCode, QStringLiteral("CATH2"));
        // Blanks alone do not count as a reason.
        QTest::keyClicks(dlg->txtRemarks, QStringLiteral("   "));
        QTest::keyClick(dlg->txtRemarks, Qt::Key_Return);
        QTest::keyClick(dlg->txtAccessCode, Qt::Key_Return);
        stillOpen = dlg->isVisible();
        answeredWhileOpen = validationAnswer().has_value();
        // Escape works from the remarks field too, and ends the showing without a second notice.
        QTest::keyClick(dlg->txtRemarks, Qt::Key_Escape);
    });
    EXPECT_EQ(showValidation(1), QDialog::Rejected);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(answeredWhileOpen); // a user without a reason has not passed yet
    EXPECT_FALSE(validationAnswer());
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).text, QStringLiteral("Please enter reason for cancellation!"));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
    EXPECT_EQ(ShownBox(0).style, vbOKOnly | vbCritical);
}

// The counterpart of the previous test: the mode is still cancelling, but with the flag off the
// missing reason no longer holds the user back.
TEST_F(UserValidation, WithoutTheReasonFlagAnEmptyReasonIsAccepted)
{
    Session.HospitalInfo.IsAllowEntryOfReasonForCancellation = false;
    queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    EXPECT_EQ(showValidation(1), QDialog::Accepted);
    ASSERT_TRUE(validationAnswer());
    EXPECT_EQ(validationAnswer()->userID, QStringLiteral("CL002"));
    EXPECT_EQ(validationAnswer()->reason, QString());
}

TEST_F(UserValidation, CancellingModeLastsOneShowing)
{
    queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("DUPLICATE"));
    showValidation(1);
    ASSERT_TRUE(validationAnswer());
    EXPECT_EQ(validationAnswer()->reason, QStringLiteral("DUPLICATE"));
    EXPECT_EQ(frmTransaction_UserValidation::instance()->PostOrCancel, 0);
    queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("IGNORED"));
    // Shown directly, without the helper that takes a mode, so the mode in force is the one the
    // dialog itself fell back to. The typed reason must then be dropped.
    runModal(frmTransaction_UserValidation::instance());
    ASSERT_TRUE(validationAnswer());
    EXPECT_EQ(validationAnswer()->userID, QStringLiteral("CL002"));
    EXPECT_EQ(validationAnswer()->reason, QString());
}

TEST_F(UserValidation, RemarksFromThePickerAreAddedOnce)
{
    Session.HospitalInfo.IsAllowEntryOfReasonForCancellation = true;
    // the picker lists the active remarks by code: CM01 WRONG PATIENT CHARGED, CM02 DUPLICATE CHARGE, ...
    auto pick = [](int row) {
        // The row is captured by value because the handler runs later, after pick has returned.
        UiScript::queueDialog(QStringLiteral("frmCMRemarks"), [row](QDialog* d) {
            auto* p = static_cast<frmCMRemarks*>(d);
            p->mshFlexCMRemarks->setCurrentCell(row, 2);
            QTest::keyClick(p->mshFlexCMRemarks, Qt::Key_Return);
        });
    };
    QString afterEach[4];
    UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [&](QDialog* d) {
        auto* dlg = static_cast<frmTransaction_UserValidation*>(d);
        // The picker's handler must be queued before the click, since the click opens the picker
        // from within the running validation dialog. Rows count from 0, so row 1 is CM02,
        // DUPLICATE CHARGE.
        pick(1);
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        afterEach[0] = dlg->txtRemarks->toPlainText();
        // The same remark again: the text must stay as it was rather than become DUPLICATE CHARGE,
        // DUPLICATE CHARGE.
        pick(1);
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        afterEach[1] = dlg->txtRemarks->toPlainText();
        pick(5);
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        afterEach[2] = dlg->txtRemarks->toPlainText();
        UiScript::queueDialog(QStringLiteral("frmCMRemarks"), [](QDialog* d) {
            QTest::mouseClick(static_cast<frmCMRemarks*>(d)->imgLegend, Qt::LeftButton);
        });
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);    // closed without a choice
        afterEach[3] = dlg->txtRemarks->toPlainText();
        QTest::keyClicks(dlg->txtUserID, QStringLiteral("CL002"));
        QTest::keyClicks(dlg->txtAccessCode, QStringLiteral("CATH2"));
        QTest::keyClick(dlg->txtAccessCode, Qt::Key_Return);
    });
    showValidation(1);
    EXPECT_EQ(afterEach[0], QStringLiteral("DUPLICATE CHARGE"));
    EXPECT_EQ(afterEach[1], QStringLiteral("DUPLICATE CHARGE"));
    // A different remark is appended after a comma and a blank. Its apostrophe stays, because only
    // the typed key is swallowed.
    EXPECT_EQ(afterEach[2], QStringLiteral("DUPLICATE CHARGE, PATIENT'S REQUEST"));
    EXPECT_EQ(afterEach[3], afterEach[2]);
    ASSERT_TRUE(validationAnswer());
    EXPECT_EQ(validationAnswer()->reason, QStringLiteral("DUPLICATE CHARGE, PATIENT'S REQUEST"));
}

TEST_F(UserValidation, DatabaseErrorIsNoticedAndRefused)
{
    // The guard lives until the end of the test, so the table is missing while the dialog checks.
    // CL001 with this code passes otherwise, which leaves the failed read as the only cause of the
    // refusal.
    TableOutOfReach away(conn(), QStringLiteral("PASSWORD..tbPasswordDepartment"));
    queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    EXPECT_EQ(showValidation(), QDialog::Rejected);
    EXPECT_FALSE(validationAnswer());
    ASSERT_EQ(UiScript::shown().size(), 1);
    // The notice must be the error one, not the usual refusal, and the single message shows that
    // the two are not both given.
    EXPECT_TRUE(isErrorNotice(ShownBox(0))) << ShownBox(0).text.toStdString();
    EXPECT_EQ(ShownBox(0).style, vbOKOnly | vbInformation);
}
