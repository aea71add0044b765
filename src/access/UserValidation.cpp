/*
 * Shows the user validation dialog until it yields a user or the action gives up, then checks the
 * right the request names. ValidateUser runs the loop, and withRight has the last word on a
 * validated user: its answer is returned either way, so a missing right does not lead to the retry
 * question.
 */
#include "access/UserValidation.h"

#include "access/frmTransaction_UserValidation.h"
#include "platform/ui/MessageBox.h"
#include "shared/UserRights.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

namespace {
// The validated user when the request's right, if any, is theirs.
std::optional<ValidatedUser> withRight(const ValidationRequest& request, const ValidatedUser& user)
{
    if (request.right.isEmpty()) return user;
    try {
        // The right is looked up for the user just validated, by the ID the dialog gave.
        if (HasUserRight(SharedConnection(), request.right, user.userID)) return user;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return std::nullopt;
    }
    MsgBox(request.rightRefusal, vbOKOnly | vbInformation, QStringLiteral("Notification"));
    return std::nullopt;
}
} // namespace

std::optional<ValidatedUser> ValidateUser(const ValidationRequest& request)
{
    for (;;) {
        frmTransaction_UserValidation* v = frmTransaction_UserValidation::instance();
        // Set before every showing: the mode of an earlier caller never carries over.
        v->PostOrCancel = request.postOrCancel;
        v->ReasonMaxLength = request.reasonMaxLength;
        runModal(v);
        if (const std::optional<ValidatedUser> user = v->answer()) return withRight(request, *user);
        // A check that failed ends here without the question, as does a request that has none.
        if (request.retryQuestion.isEmpty() || v->checkFailed()) return std::nullopt;
        if (MsgBox(request.retryQuestion, vbYesNo | request.retryStyle, request.retryTitle) != vbYes) return std::nullopt;
    }
}
