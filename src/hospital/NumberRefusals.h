#pragma once
// A bill line refused by the database's rule that a slip number's lines belong to one admission,
// told in words: the number, the admissions whose lines hold it, and what to do.
#include "platform/db/DbError.h"

#include <QStringList>

class Connection;

// Whether `e` is that rule's refusal (of either bill).
bool RefusedAsAnotherAdmissionsNumber(const DbError& e);

// The admissions other than `idNum` whose bill lines hold `number` by the key rule (a few, sorted),
// read once the refused save's transaction is gone.
QStringList AdmissionsHoldingNumber(Connection& c, const QString& number, const QString& idNum);

// "Charge slip C1005Ã holds another admission's lines (2026000003). ...": `what` names the
// number ("Charge slip C1005Ã", "Credit memo number 100501"), `undone` what was not done and
// `todo` what to do.
QString AnotherAdmissionsNumberWords(const QString& what, const QStringList& admissions, const QString& undone, const QString& todo);

// A save refused so, in those words: shown as they are, with nothing for IT to do.
class NumberOfAnotherAdmission : public DbError {
public:
    explicit NumberOfAnotherAdmission(const QString& words) : DbError(words) {}
};
