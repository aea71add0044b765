/*
 * Tells the user how a save with a lost commit answer ended, and stops the next save until that is
 * told. The state sits in the connection: a failed save first registers its re-read there, then
 * its failure is shown, and a later check learns the outcome and tells it. A check that finds an
 * outcome waiting stops the save that asked.
 */
#include "shared/SaveOutcome.h"

#include "components/login/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QPointer>

bool TellLastSaveOutcome(Connection& c, OutcomeAsked asked)
{
    // Inside a transaction nothing is asked, even with an outcome waiting. An outcome learnt but
    // not yet told also counts as waiting.
    if (c.inTransaction() || (!c.saveOutcomeUnknown() && !c.saveOutcomeUntold())) return true;
    try {
        c.learnSaveOutcome();
    } catch (const SaveOutcomeUnknown& e) {
        if (asked == OutcomeAsked::AtASave) MsgBox(e.description(), vbOKOnly | vbExclamation, QStringLiteral("Notification"));
        return false;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
    // asked at a save: that save was not made, whatever the words say of the last one
    MsgBox(asked == OutcomeAsked::AtASave ? c.takeSaveOutcome() + Connection::kNothingElseSaved : c.takeSaveOutcome(), vbOKOnly | vbInformation,
           QStringLiteral("Notification"));
    // False even when the last save proved kept: the user has just been told that this one was not
    // made.
    return false;
}

QString SlipNotPrinted(const QString& slip, const QString& howToReprint)
{
    return QStringLiteral("; its %1 was not printed: %2").arg(slip, howToReprint);
}

QString SlipLeftToReprint()
{
    return Session.HospitalInfo.IsPrintChargeSlip
               ? SlipNotPrinted(QStringLiteral("slip"), QStringLiteral("choose its line in the list and Reprint it"))
               : QString();
}

bool TellLastSaveOutcomeFirst()
{
    try {
        return TellLastSaveOutcome(SharedConnection(), OutcomeAsked::AtASave);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
}

void TellLastSaveOutcomeAtOnce()
{
    // After a lost link there may be no user or connection to ask, and this must not raise a
    // second error.
    if (!Session.CurrentUser || !Session.CurrentUser->sqlConnection()) return;
    TellLastSaveOutcome(*Session.CurrentUser->sqlConnection(), OutcomeAsked::AfterTheNotice);
}

void ReadAgainIfKept(QObject* window, std::function<void()> readAgain)
{
    if (!readAgain || !Session.CurrentUser || !Session.CurrentUser->sqlConnection()) return;
    Connection& c = *Session.CurrentUser->sqlConnection();
    if (!c.saveOutcomeUnknown()) return;
    // The window may be closed before the answer comes: the QPointer is null then and readAgain is
    // skipped, as it is when the save was not kept.
    c.whenSaveOutcomeLearnt([window = QPointer<QObject>(window), readAgain = std::move(readAgain)](bool kept) {
        if (kept && window) readAgain();
    });
}

void TellSaveFailed(QObject* window, const std::exception& error, const std::function<void()>& tell,
                    std::function<void()> readAgain)
{
    ReadAgainIfKept(window, std::move(readAgain));
    ShowFailureOnce(error, tell);
}
