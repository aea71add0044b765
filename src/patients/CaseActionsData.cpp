#include "patients/CaseActionsData.h"

#include "hospital/RowLocks.h"
#include "hospital/StatusPostings.h"
#include "platform/db/Connection.h"
#include "shared/lookups/AccountChecks.h"

namespace CaseActionsData {

int TagForAdmission(Connection& conn, const QString& hospNum, const QString& idNum, const QString& userId)
{
    return InTransaction(conn, [&](const OpenTransaction& tx) {
        conn.nameSave(QStringLiteral("admission %1 tagged for admission").arg(idNum.trimmed())); // told so if its answer is lost and it was kept
        return TagVisitForAdmission(tx, hospNum, idNum, userId);
    });
}

int DischargeCase(Connection& conn, const QString& cathLabNum, const QString& userId)
{
    // Only an active case: one that another workstation discharged or revoked meanwhile stays so.
    return InTransaction(conn, [&](const OpenTransaction& tx) {
        conn.nameSave(QStringLiteral("case %1 discharged from Cathlab").arg(cathLabNum.trimmed())); // told so if its answer is lost and it was kept
        return DischargeCathLabCase(tx, cathLabNum, userId);
    });
}

RevokeOutcome RevokeRegistration(Connection& conn, const QString& hospNum, const QString& idNum, const QString& userId)
{
    TransactionGuard tx(conn);
    HoldStay(conn, idNum);
    if (HasCathLabCharges(conn, hospNum, idNum)) return RevokeOutcome::HasCharges;
    if (HasOpenCommunication(conn, idNum)) return RevokeOutcome::HasOpenRequest;
    conn.nameSave(QStringLiteral("registration of admission %1 revoked").arg(idNum.trimmed())); // told so if its answer is lost and it was kept
    const int revoked = RevokeCathLabCases(tx, idNum, userId);
    tx.commit();
    return revoked > 0 ? RevokeOutcome::Revoked : RevokeOutcome::AlreadyRevoked;
}

} // namespace CaseActionsData
