/*
 * Holds the run's shared state and hands out the station parameters and the database connection,
 * which is reached through Session.CurrentUser.
 */
#include "shared/modGlobals.h"

#include "components/login/clsCurrentuser.h"
#include "platform/db/DbError.h"
#include "shared/KeptReads.h"
#include "shared/MainWindowLinks.h"
#include "shared/clsParameters.h"

SessionState Session;
SelectionState Selection;

namespace {
std::unique_ptr<clsParameters>& parametersHolder()
{
    static std::unique_ptr<clsParameters> p;
    return p;
}
}

clsParameters& StationParameters()
{
    auto& p = parametersHolder();
    if (!p) p = std::make_unique<clsParameters>();
    return *p;
}

bool StationParametersCreated() { return parametersHolder() != nullptr; }

Connection& SharedConnection()
{
    if (!Session.CurrentUser || !Session.CurrentUser->sqlConnection())
        throw DbError(QStringLiteral("There is no connection to the database."));
    return *Session.CurrentUser->sqlConnection();
}

void ResetGlobals()
{
    // Drops the plain pointers without deleting their objects; SharedConnection throws until
    // CurrentUser is set again.
    Session.reset();
    KeptReads::forget();
    Selection.reset();
    MainWindowLinks::EndMenuPatientLoans();
    // Destroys the parameters, so references taken earlier from StationParameters dangle.
    parametersHolder().reset();
}
