#pragma once
// The routines of the department's procedure schedule (SCHEDULE..TBCLSCHEDULE): one save for the
// three steps of a request and the load of its lists.
#include "hospital/ByFieldName.h"
#include "platform/db/Routine.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The step of a schedule request, as its record status stores it: a new request of the admission
// ("P"), the confirmation of a request still pending ("C"), the revoke of a request not yet revoked
// ("R").
enum class CLScheduleStatus { Requested, Confirmed, Revoked };

// One step of a schedule request.
struct CLScheduleStep {
    [[no_unique_address]] ByFieldName byName;
    CLScheduleStatus status = CLScheduleStatus::Requested;
    QString idNum;              // Requested
    QDateTime day;              // Requested, Confirmed: the schedule date
    QTime start;                // Requested, Confirmed
    QString procedure, remarks; // Requested, Confirmed
    qint64 scheduleKey = 0;     // Confirmed, Revoked: the request (its ScheduleID)
    QDateTime revokedAt;        // Revoked
    QString userID;             // who requests, confirms or revokes
    QString reason;             // Revoked
};

namespace ScheduleDb {
// One row: the rows changed (RowsAffected; 0 when the request was no longer in that state). By name
// an unknown status is refused.
extern const Routine<const CLScheduleStep&> SaveCLScheduleRequest;
// Status ("P" or "C"), date, flag. Pending requests; confirmed schedules of the patients still in
// the hospital (flag "0") or of the schedule date (flag "1"). Columns 1 to 19 by position: station,
// room, admission number, patient name, schedule date, start time, procedure, remarks, requested
// in, requested by, key, hospital number (the stay's when the row has none), confirmed in,
// confirmed by, then revoke date, revoked by, reason, request status and the station code (column
// 0 is empty).
extern const Routine<const QString&, const QDate&, const QString&> LoadCLScheduleRequests;
}
