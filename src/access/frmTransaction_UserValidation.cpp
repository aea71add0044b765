/*
 * Signs in the person behind a posting or a cancellation and, when cancelling, takes the reason.
 * The caller sets PostOrCancel and ReasonMaxLength before showing; Form_Load reads both to arrange
 * the window, cmdOK_Click checks the user and builds the answer, and done() sets both back to
 * zero. A refusal and a failed check both close without an answer, and m_checkFailed tells them
 * apart.
 */
#include "access/frmTransaction_UserValidation.h"

#include "access/AccessCheck.h"
#include "access/AccessKeys.h"
#include "access/SignInControls.h"
#include "access/frmCMRemarks.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextLimit.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

frmTransaction_UserValidation::frmTransaction_UserValidation()
{
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    setWindowTitle(QStringLiteral("Access Code Entry"));
    setModal(true);

    const char* const captions[4] = {"Access Code Entry", "Please sign in to validate user...", "User Code / ID",
                                     "User Password"};
    QVBoxLayout* layout = BuildSignInControls(this, captions, lblHeading, txtUserID, txtAccessCode);

    fraRemarks = new QGroupBox(QStringLiteral("Reason of Cancellation/Return"), this);
    fraRemarks->setObjectName(QStringLiteral("fraRemarks"));
    txtRemarks = new QPlainTextEdit(fraRemarks);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the reason.
    txtRemarks->setTabChangesFocus(true);
    Command1 = new QToolButton(fraRemarks);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command1->setToolTip(QStringLiteral("Search CM Remarks"));
    auto* remarksLayout = new QHBoxLayout(fraRemarks);
    remarksLayout->addWidget(txtRemarks);
    remarksLayout->addWidget(Command1, 0, Qt::AlignTop);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    layout->addWidget(fraRemarks);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    // The window keeps to its layout's size, so it shrinks when Form_Load hides the reason frame
    // for a posting.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(txtUserID, txtAccessCode);

    connect(cmdOK, &QPushButton::clicked, this, &frmTransaction_UserValidation::cmdOK_Click);
    connect(Command1, &QToolButton::clicked, this, &frmTransaction_UserValidation::Command1_Click);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void frmTransaction_UserValidation::showEvent(QShowEvent* event)
{
    // Shows sent by the window system are passed over: loading again would clear a reason already
    // typed.
    if (!event->spontaneous()) Form_Load();
    QDialog::showEvent(event);
}

void frmTransaction_UserValidation::Form_Load()
{
    // Only answers given during this showing count.
    m_answer.reset();
    m_checkFailed = false;
    txtRemarks->clear();
    // the reason keeps a line break as the two characters the workstation's box holds (each turns
    // into a blank): counted so, what the box shows is what is stored
    SetMaxLength(txtRemarks, ReasonMaxLength, LineBreakLength::Two);
    // Only 1 means cancelling; any other value gives the posting layout.
    const bool cancelling = PostOrCancel == 1;
    fraRemarks->setEnabled(cancelling);
    // In posting mode the reason frame and OK stay out of sight; Enter in the code is the way.
    fraRemarks->setVisible(cancelling);
    cmdOK->setVisible(cancelling);
    StartSignIn(this, txtUserID, txtAccessCode);
}

bool frmTransaction_UserValidation::eventFilter(QObject* watched, QEvent* event)
{
    // The callback runs cmdOK_Click directly rather than clicking the button, so it also works in
    // posting mode, where cmdOK is hidden.
    if (AccessKeys::signInKey(this, watched, event, txtUserID, txtAccessCode, [this] { cmdOK_Click(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

// The user's name when the typed ID and code may act in this department.
std::optional<QString> frmTransaction_UserValidation::ValidateUserAccess()
{
    return SignedInUser(txtUserID, txtAccessCode);
}

void frmTransaction_UserValidation::cmdOK_Click()
{
    // OK can be pressed again after a missing reason, so each try starts without an answer.
    m_answer.reset();
    std::optional<QString> name;
    try {
        name = ValidateUserAccess();
    } catch (const std::exception& e) {
        // a check that could not be made lets nobody in
        ShowErrorNotice(e);
        m_checkFailed = true;
        done(QDialog::Rejected);
        return;
    }
    if (!name) {
        MsgBox(UnauthorizedUserText(), vbOKOnly | vbInformation, QStringLiteral("Notification"));
        done(QDialog::Rejected);
        return;
    }
    // Stays empty for a posting. When cancelling, a blank reason is turned back only if the
    // hospital setting demands one; the dialog then stays open, and the next OK checks the user
    // again.
    QString reason;
    if (PostOrCancel == 1) {
        if (Session.HospitalInfo.IsAllowEntryOfReasonForCancellation && ReasonIsBlank(txtRemarks->toPlainText())) {
            MsgBox(QStringLiteral("Please enter reason for cancellation!"), vbOKOnly | vbCritical, QStringLiteral("Notification"));
            txtRemarks->setFocus();
            return;
        }
        reason = ReasonFromBox(txtRemarks->toPlainText());
    }
    m_answer = ValidatedUser{txtUserID->text().trimmed(), *name, reason};
    // done() sets PostOrCancel to 0, so whatever depends on the mode has to come before this call.
    done(QDialog::Accepted);
}

void frmTransaction_UserValidation::Command1_Click()
{
    if (PostOrCancel != 1) return;
    frmCMRemarks* picker = frmCMRemarks::instance();
    runModal(picker);
    // SelectedRemarks is empty when the list was closed without a choice. The box is rewritten
    // only if the text really changed, because setPlainText moves the cursor to the start and
    // drops the undo history.
    const QString text = AppendRemark(txtRemarks->toPlainText(), picker->SelectedRemarks);
    if (text != txtRemarks->toPlainText()) txtRemarks->setPlainText(text);
}

void frmTransaction_UserValidation::reject()
{
    // QDialog::reject() goes on to the virtual done(), so the mode and the limit are cleared on
    // this way out too.
    m_answer.reset();
    QDialog::reject();
}

void frmTransaction_UserValidation::done(int r)
{
    // The dialog object is kept between showings; without this reset the next caller would inherit
    // the mode and limit of the last one.
    PostOrCancel = 0;
    ReasonMaxLength = 0;
    QDialog::done(r);
}
