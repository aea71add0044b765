#pragma once
// The write check of the tests (Connection::setWriteRuleCheck, set in every test binary's main): a
// statement of the program that writes a shared record outside a checked save or a posting call
// fails the running test. What the tests send themselves (the rows they set up, what they write as
// another program or workstation would) is theirs, not the program's.
#include <QString>

// Whether the source file a statement was sent from is one of the tests' own (under tests/).
bool SentByTheTests(const char* sentFrom);
// Fails the running test for a statement of the program that wrote `table` outside the two roads.
void FailUncheckedWrite(const QString& houseSql, const QString& table, const char* sentFrom);
