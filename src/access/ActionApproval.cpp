/*
 * Works out the room a cancellation reason has and obtains a supervisor's approval for it.
 * ReasonRoom reserves the length of the same word that ApproveBySupervisor puts in front of the
 * reason, so a change to one must be matched in the other.
 */
#include "access/ActionApproval.h"

#include "access/frmSupervisorAccessCode.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/text/ColumnFit.h"

int ReasonRoom(const QString& houseTable, const QString& column, bool supervisorApproves)
{
    return ColumnRoom(houseTable, column, supervisorApproves ? SupervisorApprovalWord().size() : 0);
}

std::optional<Approval> ApproveBySupervisor(const QString& typedReason, const QString& question, int questionStyle, const QString& title)
{
    if (!Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges) return Approval{QString(), typedReason};
    for (;;) {
        frmSupervisorAccessCode* dialog = frmSupervisorAccessCode::instance();
        runModal(dialog);
        // An approver that is present but empty counts as no approval, just like an absent one.
        if (dialog->approvedBy() && !dialog->approvedBy()->isEmpty())
            return Approval{*dialog->approvedBy(), SupervisorApprovalWord() + typedReason};
        // a check the database could not answer was told by its notice: nobody was refused
        if (dialog->checkFailed() || MsgBox(question, vbYesNo | questionStyle, title) != vbYes) return std::nullopt;
    }
}
