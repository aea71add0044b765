#pragma once
// Posting calls that change where a stay, a department case or a request stands: each a write whose
// condition is its own check (it changes only a row still in the state it acts on, and answers how
// many it changed), or a routine of the hospital that checks inside. Like the posting calls of the
// ledger (hospital/PostingRoutines.h), each takes the open transaction it posts in (a call with a
// bare connection does not compile), refuses one that has ended, and its statements are the
// posting road of the connection's write check.
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QTime>

class OpenTransaction;

// The stay discharged (its DcrDate, result, disposition and who) while it is still open: the rows
// changed, 0 for a stay discharged meanwhile.
int DischargeStay(const OpenTransaction& tx, const QString& idNum, const QDateTime& dischargeAt, const QString& resultCode,
                  const QString& dispositionCode, const QString& dischargedBy);

// The department's case discharged while it is still active: the rows changed.
int DischargeCathLabCase(const OpenTransaction& tx, const QString& cathLabNum, const QString& userID);
// The admission's department cases revoked, but those revoked already: the rows changed.
int RevokeCathLabCases(const OpenTransaction& tx, const QString& idNum, const QString& userID);

// A visit tagged for admission (PATIENT_DATA..sp_ER_Save_Admitting_Communication): the rows added,
// 0 when one is pending already.
int TagVisitForAdmission(const OpenTransaction& tx, const QString& hospNum, const QString& opdIdNum, const QString& userID);
// The visit's pending admission requests revoked: the rows changed.
int RevokePendingAdmissionRequests(const OpenTransaction& tx, const QString& opdIdNum);

// The admission's discharge order revoked, but one revoked already (Billing..sp_Billing_RevokeHBPS):
// the rows changed.
int RevokeDischargeOrder(const OpenTransaction& tx, const QString& idNum, const QString& userID, const QString& reason);
// The department's clearance of the admission for discharge (STATION..spCL_ClearPatientForDischarge):
// the routine's answer, whose "Cleared" is 0 when it was cleared already (then with who and when).
Recordset ClearForDischarge(const OpenTransaction& tx, const QString& idNum, const QString& userID, const QString& remarks);

// A request of the department's schedule confirmed while it is still pending, with the date, time,
// procedure and remarks the confirmation gives it (Schedule..SaveCLScheduleRequest): the rows changed.
int ConfirmScheduleRequest(const OpenTransaction& tx, qint64 scheduleKey, const QString& userID, const QDateTime& day, const QTime& start,
                           const QString& procedure, const QString& remarks);
// A request of the department's schedule revoked, but one revoked already: the rows changed.
int RevokeScheduleRequest(const OpenTransaction& tx, qint64 scheduleKey, const QDateTime& when, const QString& userID,
                          const QString& reason);
// A confirmed operating-room schedule revoked while its time has not come
// (SCHEDULE..sp_Revoke_Confirmed_ORSchedule): whether it was.
bool RevokeConfirmedORSchedule(const OpenTransaction& tx, const QString& requestNo, const QString& idNum, const QString& userID);
