#include "registration/ScheduleData.h"

#include "hospital/StatusPostings.h"
#include "hospital/procedures/schedule/CathLabScheduleProcedures.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "shared/CheckedSave.h"

namespace ScheduleData {

namespace {
// The request's day and time, as the words told when a save's commit answer is lost and it proves kept.
QString whenWords(const Request& r)
{
    return Fmt::shortDate(r.day.date()) + QLatin1Char(' ') + r.start.toString(QStringLiteral("hh:mm AP"));
}
} // namespace

void SaveRequest(Connection& c, const Request& r)
{
    // a new request rests on nothing stored and replaces nothing
    SaveChecked(c, {}, {}, {}, [&](const CheckedWrite& w) {
        w.appendsTo(QStringLiteral("SCHEDULE..TBCLSCHEDULE"));
        w.connection().nameSave(QStringLiteral("schedule request saved for ") + whenWords(r));
        ScheduleDb::SaveCLScheduleRequest(w.connection(), {.status = CLScheduleStatus::Requested, .idNum = r.idNum.trimmed(), .day = r.day,
                                                           .start = r.start, .procedure = r.procedure, .remarks = r.remarks,
                                                           .userID = r.userID});
    });
}

bool ConfirmRequest(Connection& c, const QString& key, const Request& confirmed)
{
    return InTransaction(c, [&](const OpenTransaction& tx) {
               const int changed = ConfirmScheduleRequest(tx, DbValue::toLong(key), confirmed.userID, confirmed.day, confirmed.start,
                                                          confirmed.procedure, confirmed.remarks);
               if (changed > 0) tx.connection().nameSave(QStringLiteral("schedule request confirmed for ") + whenWords(confirmed));
               return changed;
           }) > 0;
}

Revocation RevokeRequest(Connection& c, const QString& key, bool confirmedList, const QDateTime& when, const QString& userID,
                         const QString& reason)
{
    TransactionGuard tx(c);
    if (!confirmedList) {
        // The pending list revokes only a request still pending: one confirmed meanwhile at another
        // station stays confirmed (its own list revokes it). The row is held first, so a
        // confirmation at the same moment goes before or after this check, never between.
        const QVariant id = key.toLongLong();
        holdRows(c, QStringLiteral("SCHEDULE..TBCLSCHEDULE"), {QStringLiteral("ScheduleID")}, {id});
        if (c.query(QStringLiteral("SELECT 1 AS Found FROM SCHEDULE..TBCLSCHEDULE WHERE ScheduleID = ? AND RECORDSTATUS = 'P'"), {id})
                .isEmpty()) {
            tx.commit();
            return Revocation::NoLongerPending;
        }
    }
    const int changed = RevokeScheduleRequest(tx, DbValue::toLong(key), when, userID, reason);
    if (changed > 0) c.nameSave(QStringLiteral("schedule request revoked"));
    tx.commit();
    return changed == 0 ? Revocation::AlreadyRevoked : Revocation::Revoked;
}

} // namespace ScheduleData
