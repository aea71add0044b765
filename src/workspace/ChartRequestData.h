#pragma once
#include "shared/CheckedSave.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Connection;

// Saves of the operating-room request, the diet change and the precautions, as plain functions.
// Each runs in one transaction: an error rolls everything back and reaches the caller.
namespace ChartRequestData {

// The starting time typed in the request ("9:00:00 AM", "9:30 AM"); invalid when it does not read
// as a time of day.
QTime ReadStartTime(const QString& typed);

struct ORRequest {
    QDate date;          // day of the operation
    QString startTime;   // as typed
    QString patientName, procedureName, surgeonName, anesthesiologistName;
    QString idNum, employeeCode, procedureCode, surgeonCode, anesthesiologistCode, hospNum, stationID, remarks;
};
// "mm/dd/yyyy " followed by the starting time as typed.
QString ScheduleText(const ORRequest& r);
// "Patient Name :…" description of the request (ends in a blank).
QString ScheduleDescription(const ORRequest& r);

enum class ORSaveResult { Saved, TimeRefused };
// Reads the server time (written to serverTime) and, when the schedule is later than it taken to the
// whole second, sends the request; both inside one transaction, a checked save that only adds the
// request. A refused time sends nothing.
ORSaveResult SaveORRequest(Connection& c, const ORRequest& r, QDateTime& serverTime);

struct CurrentDiet {
    bool found = false;
    QString dietID, remarks;
};
// The admission's diet record.
CurrentDiet ReadCurrentDiet(Connection& c, const QString& idNum);
// True when the catalogue knows this diet name under this code.
bool DietNameMatches(Connection& c, const QString& dietID, const QString& dietName);

// What a diet change rests on: the stay's diet row (who and when: its DietBy and DietDate).
SaveBasis DietBasis(const QString& idNum);
// The diet the window shows and the basis its save checks, in one read (ReadWithBasis): a change
// committed between them cannot be saved over unasked.
struct DietRead {
    CurrentDiet diet;
    BasisValues read;
};
DietRead ReadDiet(Connection& c, const QString& idNum);

struct DietChange {
    QString idNum, hospNum, dietID, remarks, validatedUserName, extraMeal;
    QDateTime when;
    QString logRemarks, validatedUserID, stationID;
    BasisValues read; // the diet as the window read it (ReadDiet)
};
// The new diet and its station-log line in one transaction. The remarks' apostrophes become back-ticks.
// Throws ChangedElsewhere, with nothing written, when the diet is no longer what `read` holds.
void SaveDiet(Connection& c, const DietChange& d);

// The newest precautions line of the admission's station log (its LogID; 0: none), which a
// window keeps as seen when it reads the precautions; none when the log cannot be read.
std::optional<qint64> NewestPrecautionsLine(Connection& c, const QString& idNum);
// What a change of the precautions rests on: the text of the stay's or visit's history row. Who
// and when: the newest precautions line of the station log, when it is newer than `seenLine` and
// records the text stored now; nobody when `seenLine` is none (the log could not be read).
SaveBasis PrecautionsBasis(const QString& idNum, std::optional<qint64> seenLine);
// The precautions as a window read them, for the save to check.
struct PrecautionsRead {
    BasisValues values;
    std::optional<qint64> seenLine; // NewestPrecautionsLine when they were read
};
PrecautionsRead PrecautionsAsRead(Connection& c, const QString& idNum);
// The precautions of the stay's or visit's history row and the station-log line, in one transaction.
// False when the stay or visit has no history row: nothing is changed and nothing logged. Throws
// ChangedElsewhere, with nothing written, when they are no longer what `read` holds.
bool SavePrecautions(Connection& c, const QString& idNum, const QString& text, const PrecautionsRead& read, const QString& userID,
                     const QString& stationID);

} // namespace ChartRequestData
