#include "workspace/ChartRequestData.h"

#include "hospital/StayTables.h"
#include "hospital/procedures/schedule/ORScheduleProcedures.h"
#include "hospital/procedures/station/WorkspaceProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/DbError.h"
#include "platform/db/LikePattern.h"
#include "shared/CheckedSave.h"
#include "shared/modGlobalsRoutines.h"

namespace ChartRequestData {

QTime ReadStartTime(const QString& typed)
{
    const QString t = typed.trimmed();
    for (const char* f : {"h:mm:ss AP", "h:mm AP"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(f));
        if (time.isValid()) return time;
    }
    return {};
}

QString ScheduleText(const ORRequest& r)
{
    return r.date.toString(QStringLiteral("MM/dd/yyyy ")) + r.startTime;
}

QString ScheduleDescription(const ORRequest& r)
{
    return QStringLiteral("Patient Name :") + r.patientName + QStringLiteral(" ") + QStringLiteral("Procedure :") + r.procedureName +
           QStringLiteral(" ") + QStringLiteral("Surgeon:") + r.surgeonName + QStringLiteral(" ") + QStringLiteral("Anesthesiologist :") +
           r.anesthesiologistName + QStringLiteral(" ");
}

ORSaveResult SaveORRequest(Connection& c, const ORRequest& r, QDateTime& serverTime)
{
    ORSaveResult result = ORSaveResult::TimeRefused;
    // a new request rests on nothing stored and replaces nothing; the time is checked inside
    SaveChecked(c, {}, {}, {}, [&](const CheckedWrite& w) {
        w.appendsTo(QStringLiteral("SCHEDULE..tbORRequest"));
        Recordset t = ScheduleDb::sp_Get_TransactionDate(c);
        serverTime = t.toDateTime(QStringLiteral("Tdate"));
        const QTime time = ReadStartTime(r.startTime);
        QDateTime now = serverTime;
        now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
        if (!time.isValid() || QDateTime(r.date, time) <= now) return; // nothing sent
        const QString when = ScheduleText(r);
        c.nameSave(QStringLiteral("operating room schedule request saved for ") + when); // told so if its answer is lost and it was kept
        ScheduleDb::sp_Save_RequestORSchedule(
            c, {.scheduleDate = QDateTime(r.date, time), .description = ScheduleDescription(r), .scheduleText = when, .idNum = r.idNum,
                .userID = r.employeeCode, .procedureCode = r.procedureCode, .surgeonCode = r.surgeonCode,
                .anesthesiologistCode = r.anesthesiologistCode, .hospNum = r.hospNum, .stationID = r.stationID, .remarks = r.remarks});
        result = ORSaveResult::Saved;
    });
    return result;
}

CurrentDiet ReadCurrentDiet(Connection& c, const QString& idNum)
{
    // The stay's diet is kept in its tbPatient2 row; the header and the diet list read it there too.
    CurrentDiet d;
    // a second row let show, so that a record two rows hold is refused in words, neither diet taken
    Recordset rs = c.query(QStringLiteral("SELECT DietID, DietRemarks FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ? LIMIT 2"),
                           {idNum.trimmed()});
    OneRowRead::refuseMore(rs, QStringLiteral("PATIENT_DATA..tbPatient2"), {idNum.trimmed()});
    if (rs.isEmpty()) return d;
    d.found = true;
    d.dietID = rs.text(QStringLiteral("DietID"));
    d.remarks = rs.text(QStringLiteral("DietRemarks"));
    return d;
}

bool DietNameMatches(Connection& c, const QString& dietID, const QString& dietName)
{
    return !c.query(QStringLiteral("SELECT 1 FROM BUILD_FILE..tbCoDiet WHERE DietID = ? AND Diet = ?"), {dietID, dietName.trimmed()})
                .isEmpty();
}

SaveBasis DietBasis(const QString& idNum)
{
    const QString id = idNum.trimmed();
    return {{.select = QStringLiteral("SELECT DietID, DietRemarks, ExtraMeal, DietDate, DietBy FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"),
             .params = {id},
             .lastChange = LastChangeFrom(QStringLiteral("SELECT DietBy, DietDate FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"), {id},
                                          QStringLiteral("DietBy"), QStringLiteral("DietDate"))}};
}

DietRead ReadDiet(Connection& c, const QString& idNum)
{
    DietRead d;
    d.read = ReadWithBasis(c, [&] {
        d.diet = ReadCurrentDiet(c, idNum);
        return DietBasis(idNum);
    });
    return d;
}

void SaveDiet(Connection& c, const DietChange& d)
{
    QString remarks = d.remarks;
    remarks.replace(QLatin1Char('\''), QLatin1Char('`'));
    const QString id = d.idNum.trimmed();
    SaveChecked(
        c, DietBasis(id), d.read, [&] { holdRows(c, QStringLiteral("PATIENT_DATA..tbPatient2"), {QStringLiteral("IDNum")}, {id}); },
        [&](const CheckedWrite& w) {
            StationDb::Nurse_AppendDiet(w.connection(), d.idNum, d.dietID, d.when, remarks, d.validatedUserName, d.extraMeal);
            StationDb::sp_Save_Station_Logs(w.connection(), id, d.logRemarks, d.validatedUserID, d.stationID);
            w.connection().nameSave(QStringLiteral("diet of admission %1 saved").arg(id)); // told so if its answer is lost and it was kept
        });
}

namespace {
const QString kPrecautionsLog = QStringLiteral("UPDATE PRECAUTIONS: ");
// The log line of a change of the precautions (the text's column is half the log's: it fits whole).
QString precautionsLogLine(const QString& text) { return kPrecautionsLog + text; }

// The newest precautions line of the admission's station log, columns given.
Recordset newestPrecautionsLine(Connection& c, const QString& id, const QString& columns)
{
    return c.query(QStringLiteral("SELECT %1 FROM STATION..tbStationLogs WHERE Idnum = ? AND Remarks LIKE ? ESCAPE '!' "
                                  "ORDER BY LogID DESC LIMIT 1")
                       .arg(columns),
                   {id, Like::startsWith(kPrecautionsLog)});
}

// Who changed the precautions, as the station log tells it: the newest precautions line, only
// when the window had not seen it when it read them and it records the text stored now. A line
// the log refused, or a change made without one (also one that put back the text of an older
// line), leaves nothing to name: the question then names nobody rather than whoever logged an
// earlier change.
LastChange loggedPrecautionsChange(Connection& c, const QString& id, std::optional<qint64> seenLine)
{
    if (!seenLine) return {};
    const Recordset line = newestPrecautionsLine(c, id, QStringLiteral("LogID, UserID, Transdate, Remarks"));
    if (line.isEmpty() || line.toLong(QStringLiteral("LogID")) <= *seenLine) return {};
    const Recordset stored = c.query(QStringLiteral("SELECT Precautions FROM %1 WHERE IDNum = ?").arg(StayTables::Of(id).history), {id});
    if (stored.isEmpty() || line.text(QStringLiteral("Remarks")) != precautionsLogLine(stored.text(QStringLiteral("Precautions"))))
        return {};
    return {line.text(QStringLiteral("UserID")).trimmed(), line.toDateTime(QStringLiteral("Transdate")), {}};
}
}

std::optional<qint64> NewestPrecautionsLine(Connection& c, const QString& idNum)
{
    try {
        const Recordset line = newestPrecautionsLine(c, idNum.trimmed(), QStringLiteral("LogID"));
        return line.isEmpty() ? 0 : line.toLong(QStringLiteral("LogID"));
    } catch (const DbError&) {
        // The log never stops what it records: unread, its lines name nobody.
        return std::nullopt;
    }
}

SaveBasis PrecautionsBasis(const QString& idNum, std::optional<qint64> seenLine)
{
    const QString id = idNum.trimmed();
    return {{.select = QStringLiteral("SELECT Precautions FROM %1 WHERE IDNum = ?").arg(StayTables::Of(id).history),
             .params = {id},
             .lastChange = [id, seenLine](Connection& c) { return loggedPrecautionsChange(c, id, seenLine); }}};
}

PrecautionsRead PrecautionsAsRead(Connection& c, const QString& idNum)
{
    // The line first: a change logged between the two reads is still named by the save's question.
    const std::optional<qint64> seen = NewestPrecautionsLine(c, idNum);
    return {ReadBasis(c, PrecautionsBasis(idNum, seen)), seen};
}

bool SavePrecautions(Connection& c, const QString& idNum, const QString& text, const PrecautionsRead& read, const QString& userID,
                     const QString& stationID)
{
    const QString id = idNum.trimmed();
    const QString table = StayTables::Of(id).history;
    bool found = false;
    SaveChecked(
        c, PrecautionsBasis(id, read.seenLine), read.values, [&] { holdRows(c, table, {QStringLiteral("IDNum")}, {id}); },
        [&](const CheckedWrite& w) {
            // Bound as typed, so an apostrophe is stored intact; the stay's one history row, by its identity.
            found = UpdateRecordRow(w, {.table = table, .values = {id}}, {.names = {QStringLiteral("Precautions")}, .values = {text}});
            w.connection().nameSave(QStringLiteral("precautions of admission %1 saved").arg(id)); // told so if its answer is lost and it was kept
            // No history row: no change to report or to log. A refused log line is dropped under its
            // own savepoint (and reported to the error log); the update still stands.
            if (found) WriteStationLog(w.connection(), idNum, precautionsLogLine(text), userID, stationID);
        });
    return found;
}

} // namespace ChartRequestData
