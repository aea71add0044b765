/*
 * Moves stays, department cases and requests from one state to the next inside a transaction the
 * caller has opened. Each call sets up a PostingCall before it touches a row, then takes one of
 * two roads. Direct writes hold the rows first and update them by the identity that came back,
 * with the expected state tested in SQL. The others hand the work to a hospital routine and read
 * the outcome from its answer. A result of zero or false means nothing was changed, which the
 * caller has to tell apart from success before it commits.
 */
#include "hospital/StatusPostings.h"

#include "hospital/PostingChanges.h"
#include "hospital/StayTables.h"
#include "hospital/procedures/billing/DischargeOrderRevokeProcedure.h"
#include "hospital/procedures/patient_data/AdmittingCommunicationProcedures.h"
#include "hospital/procedures/schedule/CathLabScheduleProcedures.h"
#include "hospital/procedures/schedule/ConfirmedScheduleProcedures.h"
#include "hospital/procedures/station/DischargeOrderProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordRow.h"

namespace {
// The rows a routine answers it changed ("RowsAffected"; 0 without an answer).
int rowsChanged(const Recordset& rs, const QString& column = QStringLiteral("RowsAffected"))
{
    // The empty test comes first, so a routine that answers no row counts as nothing changed.
    return rs.isEmpty() ? 0 : rs.toInt(column);
}
} // namespace

int DischargeStay(const OpenTransaction& tx, const QString& idNum, const QDateTime& dischargeAt, const QString& resultCode,
                  const QString& dispositionCode, const QString& dischargedBy)
{
    // The named local lives until the function returns, so it spans the hold and the update below.
    const PostingCall posting(tx, "DischargeStay");
    const QString id = idNum.trimmed();
    // The trimmed number both picks the table and is the key searched, so padding cannot send the
    // two different ways.
    const QString stay = StayTables::Of(id).stay;
    // the stay's one row, by its identity: another program's second row of the number is refused
    const RecordRow row = HoldRecordRow(tx, {.table = stay, .columns = {QStringLiteral("IDNum")}, .values = {id}});
    if (!row.found) return 0;
    // DcrDate IS NULL makes a second discharge change 0 rows and leaves the first one's time,
    // result and user in place. The parameters follow the question marks in the text: the four SET
    // values, then those of row.where.
    return tx.connection().execute(QStringLiteral("UPDATE %1 SET DcrDate = ?, DischargeResult = ?, Disposition = ?, DischargedBy = ? "
                                                  "WHERE %2 AND DcrDate IS NULL")
                                       .arg(stay, row.where),
                                   QVariantList{dischargeAt, resultCode, dispositionCode, dischargedBy} + row.params);
}

int DischargeCathLabCase(const OpenTransaction& tx, const QString& cathLabNum, const QString& userID)
{
    const PostingCall posting(tx, "DischargeCathLabCase");
    // the number's one case, by its identity: another program's case under another spelling of it is refused
    const RecordRow row = HoldRecordRow(tx, {.table = QStringLiteral("CLINICAL_AREA..TBCLPATIENT"), .columns = {QStringLiteral("CathLabNum")},
                                             .values = {cathLabNum}});
    if (!row.found) return 0;
    // Only a case at 'X' moves to 'D'; one already discharged or revoked gives 0. The discharge
    // time is the database's clock, whereas DischargeStay takes its time from the caller.
    return tx.connection().execute(QStringLiteral("UPDATE CLINICAL_AREA..TBCLPATIENT SET RecordStatus = 'D', DateDischarged = GETDATE(), "
                                                  "DischargedBy = ? WHERE %1 AND RecordStatus = 'X'")
                                       .arg(row.where),
                                   QVariantList{userID} + row.params);
}

int RevokeCathLabCases(const OpenTransaction& tx, const QString& idNum, const QString& userID)
{
    const PostingCall posting(tx, "RevokeCathLabCases");
    // a set: every case the admission had is revoked with its registration; each by its case number
    const RecordRows cases = HoldRecordRows(tx, {.table = QStringLiteral("Clinical_Area..tbCLPatient"), .columns = {QStringLiteral("IDNum")},
                                                 .values = {idNum}},
                                            {QStringLiteral("CathLabNum")}, QStringLiteral("RecordStatus <> 'R'"));
    // Cases already at 'R' were left out when the rows were held, so their first RevokedBy and
    // DateRevoked survive. A discharged case is taken too and loses its DateDischarged.
    return UpdateRecordRows(tx, cases, QStringLiteral("DateDischarged = NULL, RecordStatus = 'R', RevokedBy = ?, DateRevoked = GETDATE()"),
                            {userID});
}

int TagVisitForAdmission(const OpenTransaction& tx, const QString& hospNum, const QString& opdIdNum, const QString& userID)
{
    const PostingCall posting(tx, "TagVisitForAdmission");
    // The routine itself decides whether a request is pending already; its RowsAffected is then 0,
    // and that is passed on.
    return rowsChanged(PatientDataDb::sp_ER_Save_Admitting_Communication(tx.connection(), hospNum.trimmed(), opdIdNum.trimmed(), userID));
}

int RevokePendingAdmissionRequests(const OpenTransaction& tx, const QString& opdIdNum)
{
    const PostingCall posting(tx, "RevokePendingAdmissionRequests");
    // a set: a visit tagged again by another program may have more than one pending; each by its number
    const RecordRows pending = HoldRecordRows(tx, {.table = QStringLiteral("PATIENT_DATA..tbER_Admitting_Communication"),
                                                   .columns = {QStringLiteral("OPDIDNum")}, .values = {opdIdNum}},
                                              {QStringLiteral("RequestID")}, QStringLiteral("COALESCE(RecordStatus, '') = ''"));
    // COALESCE in the held set lets a request with a null status count as pending, which a plain
    // comparison would drop. The status is a literal, so there are no SET values to bind.
    return UpdateRecordRows(tx, pending, QStringLiteral("RecordStatus = 'R'"), {});
}

int RevokeDischargeOrder(const OpenTransaction& tx, const QString& idNum, const QString& userID, const QString& reason)
{
    const PostingCall posting(tx, "RevokeDischargeOrder");
    return rowsChanged(BillingDb::sp_Billing_RevokeHBPS(tx.connection(), idNum.trimmed(), userID, reason));
}

Recordset ClearForDischarge(const OpenTransaction& tx, const QString& idNum, const QString& userID, const QString& remarks)
{
    const PostingCall posting(tx, "ClearForDischarge");
    // The whole answer is returned instead of a count, because the caller needs who cleared the
    // stay and when if "Cleared" is 0.
    return StationDb::spCL_ClearPatientForDischarge(tx.connection(), idNum, userID, remarks);
}

int ConfirmScheduleRequest(const OpenTransaction& tx, qint64 scheduleKey, const QString& userID, const QDateTime& day, const QTime& start,
                           const QString& procedure, const QString& remarks)
{
    const PostingCall posting(tx, "ConfirmScheduleRequest");
    // Confirming and revoking share one routine, and the status given tells it which is meant.
    // Designated initializers must keep the order in which the structure declares its fields;
    // those not named take their defaults.
    return rowsChanged(ScheduleDb::SaveCLScheduleRequest(tx.connection(), {.status = CLScheduleStatus::Confirmed, .day = day, .start = start,
                                                                            .procedure = procedure, .remarks = remarks,
                                                                            .scheduleKey = scheduleKey, .userID = userID}));
}

int RevokeScheduleRequest(const OpenTransaction& tx, qint64 scheduleKey, const QDateTime& when, const QString& userID,
                          const QString& reason)
{
    const PostingCall posting(tx, "RevokeScheduleRequest");
    // No day, start or procedure is given here: a revocation passes just the key, the time, the
    // user and the reason.
    return rowsChanged(ScheduleDb::SaveCLScheduleRequest(
        tx.connection(),
        {.status = CLScheduleStatus::Revoked, .scheduleKey = scheduleKey, .revokedAt = when, .userID = userID, .reason = reason}));
}

bool RevokeConfirmedORSchedule(const OpenTransaction& tx, const QString& requestNo, const QString& idNum, const QString& userID)
{
    const PostingCall posting(tx, "RevokeConfirmedORSchedule");
    // This routine reports under "Revoked" and not "RowsAffected", so the column is named; an
    // empty answer reads as 0 and gives false.
    return rowsChanged(ScheduleDb::sp_Revoke_Confirmed_ORSchedule(tx.connection(), requestNo, idNum, userID), QStringLiteral("Revoked"))
           > 0;
}
