// Stand-ins of the SCHEDULE procedures behind the operating-room schedule request.
#include "hospital/procedures/schedule/ORScheduleProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"

#include <QDateTime>

namespace {

// Serves the operating-room request: the room list, one day's bookings, the server's clock and the
// saving of the request. Bookings are read from tbORSchedule while requests are written to
// tbORRequest, and nothing here copies one to the other, so a saved request does not show in
// daySchedule by this code alone. The by-name registrations turn date text into date values before
// they run the same Routine objects that direct callers use.
Recordset listRooms(Connection& c)
{
    return c.query(QStringLiteral("SELECT RoomName FROM SCHEDULE..tbORRooms ORDER BY SortOrder, RoomName"));
}

Recordset daySchedule(Connection& c, const QDate& day)
{
    // The range is half open: for the 5th it runs from the 5th 00:00 up to, but not including, the
    // 6th 00:00. A booking at 23:59:59 belongs to the 5th and one at midnight only to the 6th.
    return c.query(QStringLiteral("SELECT RoomName, StartTime, Length, Description, CategoryName FROM SCHEDULE..tbORSchedule "
                                  "WHERE StartTime >= ? AND StartTime < ? ORDER BY StartTime, RoomName"),
                   {QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))});
}

Recordset transactionDate(Connection& c)
{
    return c.query(QStringLiteral("SELECT GETDATE() AS Tdate"));
}

Recordset saveRequest(Connection& c, const ORScheduleRequest& r)
{
    // Guards callers that fill the struct themselves. The message quotes scheduleText, the shown
    // text, because the struct holds no other wording of the date.
    if (!r.scheduleDate.isValid()) throw DbError(QStringLiteral("Invalid schedule date: ") + r.scheduleText.trimmed());
    // The values are bound by position, so their order must follow the column list. Columns not
    // named here, RecordStatus and RequestID among them, are left to the table.
    c.execute(QStringLiteral("INSERT INTO SCHEDULE..tbORRequest (ScheduleDate, Description, ScheduleText, IDNum, UserID, ProcedureCode, "
                             "SurgeonCode, AnesthesiologistCode, HospNum, StationID, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {r.scheduleDate, r.description, r.scheduleText, r.idNum, r.userID, r.procedureCode, r.surgeonCode, r.anesthesiologistCode,
               r.hospNum, r.stationID, r.remarks});
    return {};
}

} // namespace

const Routine<> ScheduleDb::sp_List_ORRooms{&listRooms};
const Routine<const QDate&> ScheduleDb::sp_Get_ORSCHEDULE{&daySchedule};
const Routine<> ScheduleDb::sp_Get_TransactionDate{&transactionDate};
const Routine<const ORScheduleRequest&> ScheduleDb::sp_Save_RequestORSchedule{&saveRequest};

CATHLAB_PROCEDURE("SCHEDULE..sp_List_ORRooms", [](Connection& c, const ProcedureArgs&) { return ScheduleDb::sp_List_ORRooms.run(c); });
// By name the day comes as "mm/dd/yyyy", maybe with a trailing blank.
CATHLAB_PROCEDURE("SCHEDULE..sp_Get_ORSCHEDULE", [](Connection& c, const ProcedureArgs& a) {
    // The format wants two digits for month and day, as in "03/05/2024", and a trailing blank
    // would make the parse fail, hence the trim.
    return ScheduleDb::sp_Get_ORSCHEDULE.run(c, QDate::fromString(a.text(0).trimmed(), QStringLiteral("MM/dd/yyyy")));
});
CATHLAB_PROCEDURE("SCHEDULE..sp_Get_TransactionDate",
                  [](Connection& c, const ProcedureArgs&) { return ScheduleDb::sp_Get_TransactionDate.run(c); });
// By name, eleven arguments: schedule date-time text ("mm/dd/yyyy h:mm[:ss] AM"), description, the
// date-time text again (kept as written), admission number, employee code, procedure, surgeon and
// anesthesiologist codes, hospital number, station, remarks.
CATHLAB_PROCEDURE("SCHEDULE..sp_Save_RequestORSchedule", [](Connection& c, const ProcedureArgs& a) {
    const QDateTime dt = a.dateTime(0);
    // Checked here as well as in saveRequest because only this place still has the first
    // argument's raw text; the struct carries the third argument as scheduleText, which may be
    // worded otherwise.
    if (!dt.isValid()) throw DbError(QStringLiteral("Invalid schedule date: ") + a.text(0).trimmed());
    return ScheduleDb::sp_Save_RequestORSchedule.run(
        c, {.scheduleDate = dt, .description = a.text(1), .scheduleText = a.text(2), .idNum = a.text(3), .userID = a.text(4),
            .procedureCode = a.text(5), .surgeonCode = a.text(6), .anesthesiologistCode = a.text(7), .hospNum = a.text(8),
            .stationID = a.text(9), .remarks = a.text(10)});
});
