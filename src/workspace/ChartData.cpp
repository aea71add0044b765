/*
 * Reads and writes nurses' notes and vital signs for a patient's chart. New notes and readings are
 * appended without a basis to compare, while a changed note is saved against the values NoteAsRead
 * took earlier. NoteBasis defines that comparison for both the reading and the saving.
 */
#include "workspace/ChartData.h"

#include "hospital/procedures/station/NurseNotesProcedures.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"

namespace ChartData {

// Works on whole hours, and the hour a shift ends with still belongs to it: 14 gives 6AM-2PM, 15
// gives 2PM-10PM, and 23 and 0 to 5 fall through to 10PM-6AM.
QString ShiftOfHour(int hour)
{
    if (hour >= 6 && hour <= 14) return QStringLiteral("6AM-2PM");
    if (hour >= 15 && hour <= 22) return QStringLiteral("2PM-10PM");
    return QStringLiteral("10PM-6AM");
}

Recordset GetNotes(Connection& c, const QString& idNum)
{
    return StationDb::Nurse_GetNotes(c, idNum);
}

void SaveNote(Connection& c, const QString& idNum, const QDate& date, const QTime& time, const QString& text,
              const QString& shift, const QString& userID, const QString& stationID)
{
    QString note = text;
    // An apostrophe is stored as a backquote, so "patient's" reads back as "patient`s". UpdateNote
    // does the same, which keeps new and edited notes alike.
    note.replace(QLatin1Char('\''), QLatin1Char('`'));
    // a new note rests on nothing stored and replaces nothing
    SaveChecked(c, {}, {}, {}, [&](const CheckedWrite& w) {
        w.appendsTo(QStringLiteral("STATION..tbNurseNotes"));
        c.nameSave(QStringLiteral("nurse's note of admission %1 saved").arg(idNum.trimmed())); // told so if its answer is lost and it was kept
        StationDb::Nurse_SaveNursingNotes(w.connection(), idNum, QDateTime(date, time), note, shift, userID, stationID);
    });
}

// A number that cannot be parsed becomes 0, so the query then looks for TransNum 0.
bool OwnsNote(Connection& c, const QString& transNum, const QString& userID)
{
    return !c.query(QStringLiteral("SELECT 1 FROM STATION..tbNurseNotes WHERE TransNum = ? AND UserID = ? LIMIT 1"),
                    {transNum.trimmed().toLongLong(), userID.trimmed()})
                .isEmpty();
}

Note ReadNote(Connection& c, const QString& transNum)
{
    Note n;
    Recordset rs = c.query(QStringLiteral("SELECT Transdate, Dayshift, Notes FROM STATION..tbNurseNotes WHERE TransNum = ?"),
                           {transNum.trimmed().toLongLong()});
    // found is set only after this test, so a missing note can be told from one whose text is
    // empty.
    if (rs.isEmpty()) return n;
    n.found = true;
    n.when = rs.toDateTime(QStringLiteral("Transdate"));
    n.shift = rs.text(QStringLiteral("Dayshift"));
    n.text = rs.text(QStringLiteral("Notes"));
    return n;
}

// The columns are the ones ReadNote shows. NoteAsRead and UpdateNote must share this basis, or the
// values compared would not correspond.
SaveBasis NoteBasis(const QString& transNum)
{
    const qint64 number = transNum.trimmed().toLongLong();
    // Only its author edits a note: a change was the author's, at another workstation.
    return {{.select = QStringLiteral("SELECT Transdate, Dayshift, Notes FROM STATION..tbNurseNotes WHERE TransNum = ?"),
             .params = {number},
             .lastChange = LastChangeFrom(QStringLiteral("SELECT UserID FROM STATION..tbNurseNotes WHERE TransNum = ?"), {number},
                                          QStringLiteral("UserID"))}};
}

BasisValues NoteAsRead(Connection& c, const QString& transNum) { return ReadBasis(c, NoteBasis(transNum)); }

// The caller passes in read what NoteAsRead returned when the note was opened; reading it just
// before saving would hide a change made in between.
void UpdateNote(Connection& c, const QString& shift, const QDate& date, const QTime& time, const QString& text,
                const QString& transNum, const BasisValues& read)
{
    QString note = text;
    note.replace(QLatin1Char('\''), QLatin1Char('`'));
    const qint64 number = transNum.trimmed().toLongLong();
    SaveChecked(
        c, NoteBasis(transNum), read, [&] { holdRows(c, QStringLiteral("STATION..tbNurseNotes"), {QStringLiteral("TransNum")}, {number}); },
        [&](const CheckedWrite& w) {
            // Names the note by its own date and time; 14:05 is written as 02:05 PM.
            c.nameSave(QStringLiteral("change of the nurse's note of %1 saved").arg(Fmt::shortDate(date) + QLatin1Char(' ') + time.toString(QStringLiteral("hh:mm AP"))));
            StationDb::sp_Nurse_Update_NurseNotes_New(w.connection(), shift.trimmed(), QDateTime(date, time), note, number);
        });
}

} // namespace ChartData

namespace ChartData {

// Returns the question to ask, or an empty string when the value needs none. The limits themselves
// pass: systolic 70 and 200 are accepted, 69 and 201 are asked about. Respiratory has an upper
// limit only, so 0 raises no question.
QString VitalQuestion(VitalBox box, double v)
{
    switch (box) {
    case VitalBox::Systolic: return (v > 200 || v < 70) ? QStringLiteral("Is this entry correct?") : QString();
    case VitalBox::Diastolic: return (v > 150 || v < 50) ? QStringLiteral("Is this entry correct?") : QString();
    case VitalBox::Temperature: return (v > 41 || v < 35) ? QStringLiteral("Is this Entry Correct ?") : QString();
    case VitalBox::Respiratory: return v > 100 ? QStringLiteral("Is this entry correct?") : QString();
    case VitalBox::Pulse: return (v > 110 || v < 50) ? QStringLiteral("Is this entry correct?") : QString();
    }
    return {};
}

void SaveVitalSigns(Connection& c, const QString& idNum, const QDateTime& serverTime, const QString& systolic,
                    const QString& diastolic, const QString& temperature, const QString& pulse, const QString& respiratory,
                    const QString& employeeCode)
{
    // "120" and "80" become "120/80"; with both empty, "/" alone is stored. The other readings are
    // passed on as typed, untrimmed.
    const QString bp = systolic.trimmed() + QStringLiteral("/") + diastolic.trimmed();
    // a new reading rests on nothing stored and replaces nothing
    SaveChecked(c, {}, {}, {}, [&](const CheckedWrite& w) {
        w.appendsTo(QStringLiteral("STATION..tbNurseVitalSigns"));
        c.nameSave(QStringLiteral("vital signs of admission %1 saved").arg(idNum.trimmed())); // told so if its answer is lost and it was kept
        StationDb::Nurse_UpdateVitalSigns(w.connection(), idNum, serverTime, bp, temperature, pulse, respiratory, employeeCode);
    });
}

} // namespace ChartData
