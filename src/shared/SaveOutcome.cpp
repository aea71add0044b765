#include "shared/SaveOutcome.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobalsRoutines.h"

bool TellLastSaveOutcome(Connection& c, bool quietWhileUnknown)
{
    if (c.inTransaction() || (!c.saveOutcomeUnknown() && !c.saveOutcomeUntold())) return true;
    try {
        c.learnSaveOutcome();
    } catch (const SaveOutcomeUnknown& e) {
        if (!quietWhileUnknown) MsgBox(e.description(), vbOKOnly | vbExclamation, QStringLiteral("Notification"));
        return false;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
    MsgBox(c.takeSaveOutcome(), vbOKOnly | vbInformation, QStringLiteral("Notification"));
    return false;
}
