#pragma once
// What a posting changed: the admission whose ledger (charges, returns, revocations, late charges,
// cash assessments) or whose requests it wrote to. The posting calls record it inside their
// transaction; once that commits, each admission's change goes to the listener once (never for a
// rollback), so a new posting cannot leave the open views of its admission unaware.
#include <QString>
#include <QStringList>

class Connection;

namespace PostingChanges {

enum class Kind { Ledger, Requests };

// Hears each committed change; set once by the notice the views follow. A listener that throws is
// warned about and passed over: the commit stands.
using Listener = void (*)(Kind kind, const QString& idNum);
void setListener(Listener listener);

// Refuses a posting call run outside a transaction (a DbError naming the call), before it writes:
// what it records is told after a commit, and a save's postings stand or fall together.
void refuseOutsideTransaction(Connection& c, const char* call);

void ledger(Connection& c, const QString& idNum);
void requests(Connection& c, const QString& idNum);
// The requests' own admissions (by their numbers), each once.
void requestsOf(Connection& c, const QStringList& requestNums);

} // namespace PostingChanges
