#pragma once
// The items of a charged package recorded as returned, per admission and charge slip: whether the
// package charge is still billed, the package's items with their returned marks, and the save that
// replaces the recorded set.
#include "platform/db/DbError.h"
#include "platform/text/Money.h"
#include "shared/CheckedSave.h"

#include <QList>
#include <QString>

class Connection;

// One item of a charged package, its prices read once as listed (grouping commas ignored);
// `forReturn` is "1" when it is (to be) recorded as returned.
struct ReturnedItem {
    QString mark, revenue, code, description, quantity;
    Money unitPrice, amount;
    QString forReturn;
};

// Whether the admission's billing lines of the slip, department and item still add up to a
// positive quantity. Errors reach the caller.
bool IsChargeStillBilled(Connection& c, const QString& idNum, const QString& refNum, const QString& revenueID, const QString& itemID);
// The package's items as charged on the slip, with the marks recorded so far. Errors reach the caller.
QList<ReturnedItem> ReadReturnedItems(Connection& c, const QString& idNum, const QString& refNum, const QString& packageCode);
// The amount of the items marked "1", summed in centavos.
Money ReturnedTotal(const QList<ReturnedItem>& items);
// What a save of the slip's returned items rests on: the package's line the admission's own (moved
// to another admission since, the save is refused in words), the package's line still on the bill
// (its item under the revenue code; revoked since, the save is refused in words) and the items
// recorded as returned, with who recorded them last and when.
SaveBasis ReturnedItemsBasis(const QString& idNum, const QString& refNum, const QString& revenueID, const QString& packageItem);
// The save refused because the admission's bill holds no line of the package under the slip as
// stored now (the dialog was opened for another admission's line, or the line was moved since),
// with nothing written.
class PackageNotThisAdmission : public DbError {
public:
    PackageNotThisAdmission(const QString& packageItem, const QString& refNum, const QString& idNum);
};

// Replaces the returned items recorded for the admission and slip by the marked ones, in one
// transaction, over what the dialog read (`read`, of ReturnedItemsBasis): the stay and the
// package's bill lines held, a package line that is not the admission's throws
// PackageNotThisAdmission, a revocation or another save of the marks since then throws
// ChangedElsewhere, each with nothing written. Errors reach the caller, with nothing changed. Answers
// the basis as saved.
BasisValues SaveReturnedItems(Connection& c, const QString& idNum, const QString& refNum, const QString& revenueID,
                              const QString& packageItem, const QString& userID, const QList<ReturnedItem>& items, const BasisValues& read);
