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

// A second workstation acts while the first one's transaction (begun by the caller on `first`)
// is open: the first commits once the second has sent its first statement, not after a guessed
// time, and the second is then waited for. An error of the second fails the test with its message.
void CommitOnceAnotherStarts(Connection& first, const std::function<void(Connection& c)>& second);

// Every text of the workstations' lists, once.
QSet<QString> Distinct(const std::vector<QStringList>& lists);
