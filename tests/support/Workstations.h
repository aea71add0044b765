#pragma once
#include <QSet>
#include <QStringList>
#include <functional>
#include <vector>

class Connection;

// Runs body on several workstations at once: each in a thread of its own, on a connection of its
// own opened first, all let go together so that their saves interleave. Returns what each
// workstation returned, in order; an error on any of them fails the test with its message (check
// HasFailure() before reading on) and leaves that workstation's list empty.
std::vector<QStringList> RunWorkstationsAtOnce(int workstations, const std::function<QStringList(Connection& c, int workstation)>& body);

// A second workstation acts while the first one's transaction (begun by the caller on `first`,
// its check and write made) is open, and the first commits only once the second is proved to be
// inside the same guarded step: waiting for a lock the first holds (PostgreSQL: the server names
// the first as what the second waits for; SQLite: the second's connection is kept waiting for the
// write lock the first holds), or finished without needing one. No guessed time: a late second can
// not pass for a concurrent one. The second is then waited for; an error of the second, or a
// second that neither waits nor finishes within half a minute, fails the test with its message.
void CommitOnceAnotherWaits(Connection& first, const std::function<void(Connection& c)>& second);
// The same with the second workstation acting here, on this thread, on its own open connection
// (such as a window saving on the run's connection).
void CommitOnceWaitedFor(Connection& first, Connection& second, const std::function<void()>& act);

// The first workstation's open transaction (its change made) commits while the second reads a
// record on this thread: just before the second runs its `nth` statement that names `table` (as
// its engine spells it, letter case aside), or as soon as the second waits for a lock the first
// holds, whichever comes first. A change committed between a window's reads of one record is made so.
void CommitWhileRead(Connection& first, Connection& second, const QString& table, int nth, const std::function<void()>& act);

// Every text of the workstations' lists, once.
QSet<QString> Distinct(const std::vector<QStringList>& lists);
