// Stand-ins of the department's procedure schedule (SCHEDULE..TBCLSCHEDULE): one save for the
// three steps of a request and the load of its lists.
#include "hospital/procedures/schedule/CathLabScheduleProcedures.h"
#include "hospital/StayTables.h"
#include "hospital/procedures/RowsAffected.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"

#include <QTime>

namespace {

Recordset saveCLScheduleRequest(Connection& c, const CLScheduleStep& r)
{
    const QString start = r.start.isValid() ? r.start.toString(QStringLiteral("HH:mm:ss")) : QString();
    switch (r.status) {
    case CLScheduleStatus::Requested: {
        const QString id = r.idNum.trimmed();
        return RowsAffected(c.execute(
            QStringLiteral("INSERT INTO SCHEDULE..TBCLSCHEDULE (IDNum, HospNum, RequestedBy, ScheduleDate, StartTime, ProcedureName, "
                           "Remarks, RECORDSTATUS, RequestDate, StationID) VALUES (?, ?, ?, ?, ?, ?, ?, 'P', GETDATE(), 'CL')"),
            {id, StayHospNum(c, id), r.userID, r.day, start, r.procedure, r.remarks}));
    }
    case CLScheduleStatus::Confirmed:
        return RowsAffected(c.execute(QStringLiteral("UPDATE SCHEDULE..TBCLSCHEDULE SET ScheduleDate = ?, StartTime = ?, "
                                                    "ProcedureName = ?, Remarks = ?, ConfirmedBy = ?, ConfirmDate = GETDATE(), "
                                                    "RECORDSTATUS = 'C' WHERE ScheduleID = ? AND RECORDSTATUS = 'P'"),
                                     {r.day, start, r.procedure, r.remarks, r.userID, r.scheduleKey}));
    case CLScheduleStatus::Revoked:
        return RowsAffected(c.execute(QStringLiteral("UPDATE SCHEDULE..TBCLSCHEDULE SET RECORDSTATUS = 'R', RevokeDate = ?, "
                                                    "RevokedBy = ?, RevokeReason = ? WHERE ScheduleID = ? AND RECORDSTATUS <> 'R'"),
                                     {r.revokedAt, r.userID, r.reason, r.scheduleKey}));
    }
    throw DbError(QStringLiteral("Unknown schedule request status: nothing was saved."));
}

Recordset loadCLScheduleRequests(Connection& c, const QString& requestStatus, const QDate& day, const QString& flag)
{
    const QString status = requestStatus.trimmed();
    QString sql = QStringLiteral(
        "SELECT '' AS RowHeader, COALESCE(S2.Station, CASE WHEN O.IDNum IS NOT NULL THEN 'OPD' ELSE '' END) AS Station, "
        "COALESCE(P.RoomID, '') AS Room, T.IDNum AS IDNum, "
        "COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') AS PatientName, "
        "T.ScheduleDate AS ScheduleDate, T.StartTime AS StartTime, T.ProcedureName AS ProcedureName, T.Remarks AS Remarks, "
        "T.RequestDate AS RequestDate, T.RequestedBy AS RequestedBy, T.ScheduleID AS ScheduleID, "
        "COALESCE(NULLIF(TRIM(T.HospNum), ''), P.HospNum, O.HospNum) AS HospNum, "
        "T.ConfirmDate AS ConfirmDate, T.ConfirmedBy AS ConfirmedBy, T.RevokeDate AS RevokeDate, T.RevokedBy AS RevokedBy, "
        "T.RevokeReason AS RevokeReason, T.RECORDSTATUS AS RecordStatus, T.StationID AS StationID "
        "FROM SCHEDULE..TBCLSCHEDULE T "
        "LEFT JOIN PATIENT_DATA..tbPatient P ON P.IDNum = T.IDNum "
        "LEFT JOIN PATIENT_DATA..TBOUTPATIENT O ON O.IDNum = T.IDNum "
        "LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = COALESCE(P.HospNum, O.HospNum, T.HospNum) "
        "LEFT JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID "
        "LEFT JOIN STATION..tbNurseStation S2 ON S2.StationID = R.StationID "
        "WHERE T.RECORDSTATUS = ?");
    QVariantList params{status};
    if (status == QLatin1String("C")) {
        if (flag.trimmed() == QLatin1String("1")) {
            sql += QStringLiteral(" AND T.ScheduleDate >= ? AND T.ScheduleDate < ?");
            params << QDateTime(day, QTime(0, 0)) << QDateTime(day.addDays(1), QTime(0, 0));
        } else {
            // by the request, not by the row joined: every row of a stay another program stored twice
            // is kept, so that the request shows each row's room, never the one row left
            sql += QStringLiteral(" AND (EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient Q WHERE Q.IDNum = T.IDNum AND Q.DcrDate IS NULL) "
                                  "OR EXISTS (SELECT 1 FROM PATIENT_DATA..TBOUTPATIENT Q WHERE Q.IDNum = T.IDNum AND Q.DcrDate IS NULL))");
        }
    }
    sql += QStringLiteral(" ORDER BY T.ScheduleDate, T.StartTime, T.ScheduleID");
    // a request once, whatever second row another program stored of its admission or patient: the
    // patient's name then marked, never the request listed under both; the station, room and hospital
    // number read from those rows show each row's where they differ, never the first row's alone
    enum { Station = 1, Room = 2, PatientName = 4, ScheduleID = 11, HospNum = 12 };
    return OneRowRead::oneRowPerLine(c.query(sql, params), ScheduleID, {PatientName, Station, Room, HospNum});
}

} // namespace

const Routine<const CLScheduleStep&> ScheduleDb::SaveCLScheduleRequest{&saveCLScheduleRequest};
const Routine<const QString&, const QDate&, const QString&> ScheduleDb::LoadCLScheduleRequests{&loadCLScheduleRequests};

// By name the arguments come by position, the status in the 8th: "P" (admission number, user, date,
// time, procedure, -, remarks, "P", -, -, user), "C" (-, user, date, time, procedure, -, remarks,
// "C", key, -, -, user), "R" (..., "R", key, -, -, -, date-time, user, reason). A time may come as
// a time, a date-time or the text of either.
CATHLAB_PROCEDURE("Schedule..SaveCLScheduleRequest", [](Connection& c, const ProcedureArgs& a) {
    const QString status = a.text(7).trimmed();
    if (status == QLatin1String("R"))
        return ScheduleDb::SaveCLScheduleRequest.run(c, {.status = CLScheduleStatus::Revoked, .scheduleKey = DbValue::toLong(a.text(8)),
                                                         .revokedAt = a.dateTime(12), .userID = a.text(13), .reason = a.text(14)});
    const bool request = status == QLatin1String("P");
    if (!request && status != QLatin1String("C")) throw DbError(QStringLiteral("Unknown schedule request status '%1'.").arg(status));
    return ScheduleDb::SaveCLScheduleRequest.run(
        c, {.status = request ? CLScheduleStatus::Requested : CLScheduleStatus::Confirmed, .idNum = request ? a.text(0) : QString(),
            .day = a.dateTime(2), .start = a.dateTime(3).time(), .procedure = a.text(4), .remarks = a.text(6),
            .scheduleKey = request ? 0 : DbValue::toLong(a.text(8)), .userID = request ? a.text(10) : a.text(11)});
});
// By name an unused second argument comes between the status and the date.
CATHLAB_PROCEDURE("SCHEDULE..LoadCLScheduleRequests", [](Connection& c, const ProcedureArgs& a) {
    return ScheduleDb::LoadCLScheduleRequests.run(c, a.text(0), a.dateTime(2).date(), a.text(3));
});
