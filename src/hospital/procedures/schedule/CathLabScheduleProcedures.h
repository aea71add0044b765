#pragma once
// The routines of the department's procedure schedule (SCHEDULE..TBCLSCHEDULE): one save for the
// three steps of a request and the load of its lists.
#include "hospital/ByFieldName.h"
#include "platform/db/Routine.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// One step of a schedule request: "P" a new request of the admission, "C" the confirmation of a
// request still pending, "R" the revoke of a request not yet revoked.
struct CLScheduleStep {
    [[no_unique_address]] ByFieldName byName;
    QString status;
    QString idNum;            // "P"
    QDateTime day;            // "P", "C": the schedule date
    QTime start;              // "P", "C"
    QString procedure, remarks; // "P", "C"
    QString scheduleKey;      // "C", "R": the request
    QDateTime revokedAt;      // "R"
    QString userID;           // who requests, confirms or revokes
    QString reason;           // "R"
};

namespace ScheduleDb {
// One row: the rows changed (RowsAffected; 0 when the request was no longer in that state). An
// unknown status is refused.
extern const Routine<const CLScheduleStep&> SaveCLScheduleRequest;
// Status ("P" or "C"), date, flag. Pending requests; confirmed schedules of the patients still in
// the hospital (flag "0") or of the schedule date (flag "1"). Columns 1 to 19 by position: station,
// room, admission number, patient name, schedule date, start time, procedure, remarks, requested
// in, requested by, key, hospital number (the stay's when the row has none), confirmed in,
// confirmed by, then revoke date, revoked by, reason, request status and the station code (column
// 0 is empty).
extern const Routine<const QString&, const QDate&, const QString&> LoadCLScheduleRequests;
}
