/*
 * Takes a supervisor's ID and code and remembers who approved. A fresh showing clears the last
 * outcome; OK, or the sign-in key caught by the event filter, runs approve(), which checks the
 * sign-in, then the supervisor right, and only then stores the ID. Closing in another way leaves
 * m_approvedBy empty, and m_checkFailed tells a check that threw from a refusal.
 */
#include "access/frmSupervisorAccessCode.h"

#include "access/AccessCheck.h"
#include "access/AccessKeys.h"
#include "access/SignInControls.h"
#include "platform/ui/MessageBox.h"
#include "shared/UserRights.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSupervisorAccessCode::frmSupervisorAccessCode()
{
    setObjectName(QStringLiteral("frmSupervisorAccessCode"));
    setWindowTitle(QStringLiteral("Supervisor Access Code Entry"));
    setModal(true);

    const char* const captions[4] = {"Supervisor Access Code Entry", "Please sign in to validate user........",
                                     "User ID/Code", "User Password"};
    QVBoxLayout* layout = BuildSignInControls(this, captions, lblHeading, txtUserID, txtAccessCode);
    const char* const options[2] = {"OK", "Close"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(options[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(txtUserID, txtAccessCode);

    // Runs after the controls are made, since findChildren sees only those that exist; a child
    // added later would bypass eventFilter.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void frmSupervisorAccessCode::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, such as a restore after minimising; loading
    // then would restart the sign-in halfway through a showing.
    if (!event->spontaneous()) Form_Load();
    QDialog::showEvent(event);
}

void frmSupervisorAccessCode::Form_Load()
{
    // Only an approval given during this showing counts.
    m_approvedBy.reset();
    m_checkFailed = false;
    StartSignIn(this, txtUserID, txtAccessCode);
}

bool frmSupervisorAccessCode::eventFilter(QObject* watched, QEvent* event)
{
    if (AccessKeys::signInKey(this, watched, event, txtUserID, txtAccessCode, [this] { cmdOption_Click(0); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool frmSupervisorAccessCode::ValidateUserAccess()
{
    // The name is not needed here: approve() takes the ID from the field.
    return SignedInUser(txtUserID, txtAccessCode).has_value();
}

void frmSupervisorAccessCode::cmdOption_Click(int index)
{
    if (index != 0) {
        reject();
        return;
    }
    approve();
}

void frmSupervisorAccessCode::approve()
{
    m_approvedBy.reset();
    try {
        if (!ValidateUserAccess()) {
            MsgBox(UnauthorizedUserText(), vbOKOnly | vbInformation, QStringLiteral("Notification"));
            // One refused try closes the dialog; there is no second attempt within the same
            // showing.
            done(QDialog::Rejected);
            return;
        }
        // The supervisor who typed the code must be one.
        if (!HasUserRight(SharedConnection(), kSupervisorRight, txtUserID->text().trimmed())) {
            MsgBox(kNoSupervisoryRightsText, vbOKOnly | vbInformation, QStringLiteral("Notification"));
            done(QDialog::Rejected);
            return;
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        // Set before done(), so the caller finds it when the modal showing ends.
        m_checkFailed = true;
        done(QDialog::Rejected);
        return;
    }
    // Trimmed as for the right check, so the ID kept is the one whose right was found.
    m_approvedBy = txtUserID->text().trimmed();
    done(QDialog::Accepted);
}

// The trailing blank parts the word from the reason: "wrong entry" becomes "Allowed wrong entry".
QString SupervisorApprovalWord() { return QStringLiteral("Allowed "); }

void frmSupervisorAccessCode::reject()
{
    m_approvedBy.reset();
    QDialog::reject();
}
