#pragma once
#include "access/frmTransaction_UserValidation.h"
#include "platform/ui/MessageBox.h"

#include <QTest>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

// The next user validation is answered by typing this user ID and access code and pressing Enter,
// after `meanwhile` ran on the dialog as shown: what another session or the server does at that
// moment (a table held, the server gone), or a look at the dialog.
inline void queueValidationAfter(const QString& user, const QString& code, std::function<void(frmTransaction_UserValidation*)> meanwhile)
{
    UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [user, code, meanwhile](QDialog* d) {
        auto* v = static_cast<frmTransaction_UserValidation*>(d);
        meanwhile(v);
        QTest::keyClicks(v->txtUserID, user);
        QTest::keyClick(v->txtUserID, Qt::Key_Return);
        QTest::keyClicks(v->txtAccessCode, code);
        QTest::keyClick(v->txtAccessCode, Qt::Key_Return);
    });
}

// The same; the dialog's PostOrCancel as it was shown goes to modeSeen when given (it must outlive
// the showing).
inline void queueValidationNotingMode(const QString& user, const QString& code, int* modeSeen)
{
    queueValidationAfter(user, code, [modeSeen](frmTransaction_UserValidation* v) {
        if (modeSeen) *modeSeen = v->PostOrCancel;
    });
}

inline void queueValidationAs(const QString& user, const QString& code) { queueValidationNotingMode(user, code, nullptr); }

// The next user validation of a cancellation: the user ID, the code and the reason typed, then Enter.
inline void queueCancellationAs(const QString& user, const QString& code, const QString& reason)
{
    UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [user, code, reason](QDialog* d) {
        auto* v = static_cast<frmTransaction_UserValidation*>(d);
        QTest::keyClicks(v->txtUserID, user);
        QTest::keyClicks(v->txtAccessCode, code);
        QTest::keyClicks(v->txtRemarks, reason);
        QTest::keyClick(v->txtAccessCode, Qt::Key_Return);
    });
}
