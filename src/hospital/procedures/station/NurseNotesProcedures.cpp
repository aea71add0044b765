// Stand-ins of the STATION procedures behind the nurses' notes.
#include "hospital/procedures/station/NurseNotesProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"

#include <QDateTime>

namespace {

// The date-time a caller by name sends, as the chart writes it ("MM/dd/yyyy hh:mm:ss AM") or in
// another form ProcedureArgs::dateTime reads; a note or a reading without one is refused.
QDateTime noteTimeArg(const ProcedureArgs& a, int i, const char* what)
{
    const QDateTime when = a.dateTime(i);
    // The text as sent is added after arg() has run, so a percent sign in it cannot be taken for a
    // placeholder. The message names the kind of entry through "what".
    if (!when.isValid()) throw DbError(QStringLiteral("Invalid date of the %1: ").arg(QLatin1String(what)) + a.text(i));
    return when;
}

// Lists the notes of an admission without their text; the Notes column is not selected.
Recordset getNotes(Connection& c, const QString& admission)
{
    // The name falls back to the user ID when the user has no password row, and also when either
    // name part is null, since joining a null text gives null. Notes of the same moment are
    // ordered by TransNum, the later number first.
    return c.query(QStringLiteral("SELECT N.Transdate, N.Dayshift, COALESCE(P.LastName || ', ' || P.FirstName, N.UserID) AS EnteredBy, "
                                  "N.UserID, N.TransNum FROM STATION..tbNurseNotes N LEFT OUTER JOIN PASSWORD..tbPasswordMain P "
                                  "ON P.EmployeeID = N.UserID WHERE N.IDNum = ? ORDER BY N.Transdate DESC, N.TransNum DESC"),
                   {admission});
}

// Adds a new note on each call; nothing looks for an equal one, so saving twice gives two notes.
Recordset saveNote(Connection& c, const QString& admission, const QDateTime& when, const QString& note, const QString& shift,
                   const QString& userID, const QString& stationID)
{
    // Callers by name were already checked by noteTimeArg; this check covers those that call the
    // typed routine directly.
    if (!when.isValid()) throw DbError(QStringLiteral("Invalid date of the note."));
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IDNum, Transdate, Notes, Dayshift, UserID, StationID) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {admission, when, note, shift, userID, stationID});
    return {};
}

// Rewrites shift, time and text of one note. Admission, user and station stay as first saved.
Recordset updateNote(Connection& c, const QString& shift, const QDateTime& when, const QString& note, qint64 transNum)
{
    if (!when.isValid()) throw DbError(QStringLiteral("Invalid date of the note."));
    // TransNum alone picks the note. A number that matches none changes nothing and raises no
    // error.
    c.execute(QStringLiteral("UPDATE STATION..tbNurseNotes SET Dayshift = ?, Transdate = ?, Notes = ? WHERE TransNum = ?"),
              {shift, when, note, transNum});
    return {};
}

} // namespace

const Routine<const QString&> StationDb::Nurse_GetNotes{&getNotes};
CATHLAB_PROCEDURE("STATION..Nurse_GetNotes",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::Nurse_GetNotes.run(c, a.text(0)); });
const Routine<const QString&, const QDateTime&, const QString&, const QString&, const QString&, const QString&>
    StationDb::Nurse_SaveNursingNotes{&saveNote};
CATHLAB_PROCEDURE("STATION..Nurse_SaveNursingNotes", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::Nurse_SaveNursingNotes.run(c, a.text(0), noteTimeArg(a, 1, "note"), a.text(2), a.text(3), a.text(4), a.text(5));
});
const Routine<const QString&, const QDateTime&, const QString&, qint64> StationDb::sp_Nurse_Update_NurseNotes_New{&updateNote};
CATHLAB_PROCEDURE("STATION..sp_Nurse_Update_NurseNotes_New", [](Connection& c, const ProcedureArgs& a) {
    // Shift comes first here, whereas saving starts with the admission. A TransNum text that is
    // not a whole number becomes 0.
    return StationDb::sp_Nurse_Update_NurseNotes_New.run(c, a.text(0), noteTimeArg(a, 1, "note"), a.text(2), a.text(3).trimmed().toLongLong());
});

namespace {
// Despite its name it inserts a row per call, so earlier readings of the admission are kept.
Recordset updateVitalSigns(Connection& c, const QString& admission, const QDateTime& when, const QString& bloodPressure,
                           const QString& temperature, const QString& pulseRate, const QString& respiratoryRate, const QString& encoder)
{
    if (!when.isValid()) throw DbError(QStringLiteral("Invalid date of the vital signs."));
    // The readings are passed on as the texts received, with no check or conversion, so a blood
    // pressure such as "120/80" is handed over whole.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseVitalSigns (IDNum, TransDate, BloodPressure, Temperature, PulseRate, "
                             "RespiratoryRate, UserID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {admission, when, bloodPressure, temperature, pulseRate, respiratoryRate, encoder});
    return {};
}
}

const Routine<const QString&, const QDateTime&, const QString&, const QString&, const QString&, const QString&, const QString&>
    StationDb::Nurse_UpdateVitalSigns{&updateVitalSigns};
CATHLAB_PROCEDURE("STATION..Nurse_UpdateVitalSigns", [](Connection& c, const ProcedureArgs& a) {
    // The date goes through the same check as the notes, with "vital signs" named in the error.
    return StationDb::Nurse_UpdateVitalSigns.run(c, a.text(0), noteTimeArg(a, 1, "vital signs"), a.text(2), a.text(3), a.text(4), a.text(5),
                                                 a.text(6));
});
