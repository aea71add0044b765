/*
 * Answers two yes/no questions, about a doctor's S2 number and an item's classification, by seeing
 * whether a query returns a row. Both run inside one wrapper that catches a failure, logs it,
 * shows it and returns the answer its caller chose for that case. The two fallbacks are opposite
 * on purpose: no licence, but regulated, so a failed read leans towards the restriction.
 */
#include "shared/doctors/DoctorChecks.h"

#include "platform/db/Connection.h"
#include "shared/clsParameters.h"
#include "shared/doctors/DoctorFees.h"
#include "shared/lookups/LookupSupport.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QDebug>

namespace {
// A check of the charging entry's save whose failure goes to the station error log first.
template <typename Fn>
bool loggedCheck(const QString& source, const QString& actingUserID, bool onError, Fn&& fn)
{
    // Only exceptions derived from std::exception take the fallback; another type would pass on to
    // the caller.
    try {
        return fn();
    } catch (const std::exception& e) {
        const QString description = ErrorDescription(e);
        try {
            WriteErrorLog(QStringLiteral("Nerovia"), actingUserID, description, source);
        } catch (const std::exception& logError) {
            // the notice below still tells the user; a failed log line must not end the save's checks
            qWarning().noquote() << source + QStringLiteral(": the error log did not take \"") + description +
                                        QStringLiteral("\": ") + ErrorDescription(logError);
        }
        // Shown after the log attempt whether or not that succeeded, with the text of the first
        // error and not that of the log's own failure.
        ShowErrorNotice(description);
        return onError;
    }
}
}

bool DoctorHasS2License(Connection& c, const QString& doctorID, const QString& actingUserID)
{
    return loggedCheck(QStringLiteral("CheckS2License (fn)"), actingUserID, false, [&] {
        return c
                   .query(QStringLiteral("SELECT 1 AS Found FROM BUILD_FILE..tbCoDoctor "
                                         "WHERE DoctorID = ? AND COALESCE(S2Number, '') <> '' LIMIT 1"),
                          {doctorID})
                   .recordCount() > 0;
    });
}

bool IsRegulatedDrug(Connection& c, const QString& itemID, const QString& actingUserID)
{
    return loggedCheck(QStringLiteral("CheckRegulatedDrug (fn)"), actingUserID, true, [&] {
        // Read inside the guarded function, so a failure to get the station's class also answers
        // True.
        const QString classID = StationParameters().RegulatedDrugsClassID();
        // The test for a non-empty classification matters when the station's class is itself
        // empty: without it an unclassified item would compare '' = '' and count as regulated.
        return c
                   .query(QStringLiteral("SELECT 1 AS Found FROM INVENTORY..TBINVMASTER WHERE ItemID = ? "
                                         "AND COALESCE(ItemClassificationID, '') <> '' "
                                         "AND COALESCE(ItemClassificationID, '') = ? LIMIT 1"),
                          {itemID, classID})
                   .recordCount() > 0;
    });
}
