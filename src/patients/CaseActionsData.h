#pragma once
#include <QString>

class Connection;

// The statements of the department case actions. Each returns the number of rows it changed, so
// that the action reports what really happened. Errors reach the caller as DbError.
namespace CaseActionsData {
// A pending request to admit the patient of an out-patient visit (none when one is pending).
int TagForAdmission(Connection& conn, const QString& hospNum, const QString& idNum, const QString& userId);
// The active case of that number becomes discharged from the department.
int DischargeCase(Connection& conn, const QString& cathLabNum, const QString& userId);
// How a revocation of the admission's registration ended.
enum class RevokeOutcome { Revoked, AlreadyRevoked, HasCharges, HasOpenRequest };
// Every case of the admission that is not yet revoked becomes revoked, in one transaction that
// holds the stay's row (as a charge's save does) and checks again, before it writes, that the
// admission has no department charges and no open request to the department: a charge saved at
// another workstation meanwhile refuses it. Nothing is written unless it is Revoked.
RevokeOutcome RevokeRegistration(Connection& conn, const QString& hospNum, const QString& idNum, const QString& userId);
}
