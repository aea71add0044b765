#include "hospital/PostingChanges.h"

#include "hospital/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/text/StoredKey.h"

#include <atomic>

namespace {
Connection& refuseOutsideTransaction(const OpenTransaction& tx, const char* call)
{
    if (!tx.connection().inTransaction())
        throw DbError(QStringLiteral("%1 posts only inside its save's transaction: nothing was posted.").arg(QLatin1String(call)));
    return tx.connection();
}
} // namespace

PostingCall::PostingCall(const OpenTransaction& tx, const char* call) : m_road(refuseOutsideTransaction(tx, call))
{
    // the rules the posting relies on stand, or are made again, before it writes
    HospitalSchema::ensureRulesStand(tx.connection());
}

namespace PostingChanges {

namespace {
// Postings of another thread (a second workstation in the tests) read it as it is set.
std::atomic<Listener> g_listener{nullptr};

void record(Connection& c, Kind kind, const QString& idNum)
{
    const QString id = idNum.trimmed();
    if (id.isEmpty()) return; // a line on no admission (an item of a package) is on no one's ledger
    // keyed as the views compare numbers (the key rule), so one admission is told once
    const QString key = (kind == Kind::Ledger ? QStringLiteral("ledger ") : QStringLiteral("requests ")) + KeyText(id);
    c.afterCommit(key, [kind, id] {
        if (const Listener heard = g_listener.load()) heard(kind, id);
    });
}
} // namespace

void setListener(Listener listener) { g_listener.store(listener); }

void ledger(Connection& c, const QString& idNum) { record(c, Kind::Ledger, idNum); }

void requests(Connection& c, const QString& idNum) { record(c, Kind::Requests, idNum); }

void requestsOf(Connection& c, const QStringList& requestNums)
{
    for (const QString& n : requestNums)
        requests(c, DbValue::text(c.scalar(QStringLiteral("SELECT IDNum FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = ?"),
                                           {n.trimmed()})));
}

} // namespace PostingChanges
