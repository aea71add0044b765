#pragma once
// What a posting changed: the admission whose ledger (charges, returns, revocations, late charges,
// cash assessments) or whose requests it wrote to. The posting calls record it inside their
// transaction; once that commits, each admission's change goes to the listener once (never for a
// rollback), so a new posting cannot leave the open views of its admission unaware.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

// A posting call running (hospital/PostingRoutines.h, hospital/StatusPostings.h, InsertBillingLine):
// it refuses to begin outside a transaction (a DbError naming the call), before it writes, since
// what it records is told after a commit and a save's postings stand or fall together; and its
// statements are the posting road of the write check (platform/db WriteRoad) for as long as it runs.
// Before it writes, the database's rules are found standing, or made again, inside the transaction
// (HospitalSchema::ensureRulesStand), so that no posting relies on a rule another program dropped.
class PostingCall {
public:
    PostingCall(const OpenTransaction& tx, const char* call);
    PostingCall(const PostingCall&) = delete;
    PostingCall& operator=(const PostingCall&) = delete;

private:
    WriteRoad m_road;
};

namespace PostingChanges {

enum class Kind { Ledger, Requests };

// Hears each committed change; set once by the notice the views follow. A listener that throws is
// warned about and passed over: the commit stands.
using Listener = void (*)(Kind kind, const QString& idNum);
void setListener(Listener listener);

void ledger(Connection& c, const QString& idNum);
void requests(Connection& c, const QString& idNum);
// The requests' own admissions (by their numbers), each once.
void requestsOf(Connection& c, const QStringList& requestNums);

} // namespace PostingChanges
