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

// Every text of the workstations' lists, once.
QSet<QString> Distinct(const std::vector<QStringList>& lists);
