#pragma once
// The SCHEDULE routines behind the operating-room schedule request.
#include "hospital/ByFieldName.h"
#include "platform/db/Routine.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// An operating-room schedule request: when, as the date-time and as the text shown for it.
struct ORScheduleRequest {
    [[no_unique_address]] ByFieldName byName;
    QDateTime scheduleDate; // invalid: refused
    QString description, scheduleText, idNum, userID, procedureCode, surgeonCode, anesthesiologistCode, hospNum, stationID, remarks;
};

namespace ScheduleDb {
// The operating rooms (RoomName) in their order.
extern const Routine<> sp_List_ORRooms;
// The day's bookings (RoomName, StartTime, Length, Description, CategoryName).
extern const Routine<const QDate&> sp_Get_ORSCHEDULE;
// The server's date and time (Tdate).
extern const Routine<> sp_Get_TransactionDate;
// Records the request.
extern const Routine<const ORScheduleRequest&> sp_Save_RequestORSchedule;
}
