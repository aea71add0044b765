// Stand-ins of the STATION procedures behind the medicine and supply requests: the patient's
// medicine list, the request transactions of the reprint, and the pharmacy transcription notes
// with their status and revocation.
#include "hospital/procedures/station/MedicationRequestProcedures.h"
#include "hospital/PostingRoutines.h"
#include "hospital/RowLocks.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"

#include <QDateTime>

namespace {

// A quantity that does not parse becomes null instead of 0, so "no usable number" stays distinct
// from a real zero: " 2.5 " gives 2.5, while "" and "2 tabs" give null.
QVariant numberOrNull(const QString& s)
{
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

// Copies the admission's issued pharmacy requests into the patient's medicine list with one INSERT
// ... SELECT. It can be run again at any time: requests already listed are passed over.
Recordset insertPatientMedicines(Connection& c, const QString& admission)
{
    // The stay's row first: the same list made at another workstation at the same moment is
    // committed, or waits, before the look for lines already made below.
    TransactionGuard tx(c);
    HoldStay(c, admission);
    // RequestNum alone decides whether a line was already made. With requests 10 and 11 issued and
    // 10 listed, only 11 is added, with QtyAdministered 0; the line of request 10 keeps its
    // quantities. DateIssued takes the date of the request.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNursePatientMedicines (IDNum, ItemID, RequestNum, QtyIssued, QtyAdministered, "
                             "DateIssued) SELECT f.IDNum, f.ItemID, f.RequestNum, f.Quantity, 0, f.RequestDate "
                             "FROM STATION..TBNURSECOMMUNICATIONFILE f WHERE f.IDNum = ? AND f.RevenueID = 'PH' "
                             "AND f.RecordStatus = 'X' AND NOT EXISTS (SELECT 1 FROM STATION..tbNursePatientMedicines m "
                             "WHERE m.RequestNum = f.RequestNum)"),
              {admission.trimmed()});
    // The stay is held until this commit, so the look for existing lines and the insert count as
    // one step for another workstation listing the same stay.
    tx.commit();
    return Recordset();
}

// Writes a date-time in twelve-hour form, since AP in the format makes hh run from 01 to 12:
// 14:07:09 becomes "02:07:09 PM". A value that holds no valid date-time becomes null.
QVariant dateTimeText(const QVariant& v)
{
    const QDateTime when = DbValue::toDateTime(v);
    return when.isValid() ? QVariant(when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))) : QVariant();
}

// Answers two different column sets, depending on whether a transaction key is given: the list of
// transactions without one, the items of a single transaction with one.
Recordset requestsByRevenue(Connection& c, const QString& revenueID, const QString& admission,
                            const std::optional<QString>& transactionKey)
{
    const QString revenue = revenueID.trimmed(), id = admission.trimmed();
    // Only a missing key selects the list. An empty key is still a key and goes to the item query
    // below.
    if (!transactionKey) {
        // Requests without a key are left out. Grouping is by key and user, so a key shared by two
        // users gives two rows. Each row shows its earliest request date, and the sort runs on the
        // stored date, before it is turned into text whose order would put the month first.
        const Recordset rs = c.query(
            QStringLiteral("SELECT MIN(f.RequestDate) AS RequestDate, f.UserID, COUNT(*) AS Items, f.TransactionKey "
                           "FROM STATION..TBNURSECOMMUNICATIONFILE f WHERE f.IDNum = ? AND f.RevenueID = ? "
                           "AND f.TransactionKey IS NOT NULL GROUP BY f.TransactionKey, f.UserID "
                           "ORDER BY MIN(f.RequestDate) DESC, f.TransactionKey DESC"),
            {id, revenue});
        // The rows are copied into a new recordset because the date has to be reformatted. The
        // values are read by position, so the order of the SELECT above and of these column names
        // must change together.
        Recordset out({QStringLiteral("DateRequested"), QStringLiteral("RequestingNurse"), QStringLiteral("NoOfItems"),
                       QStringLiteral("TransactionKey")},
                      {});
        for (int r = 0; r < rs.recordCount(); ++r)
            out.addRow({dateTimeText(rs.valueAt(r, 0)), rs.valueAt(r, 1), rs.valueAt(r, 2), rs.valueAt(r, 3)});
        return out;
    }
    // Both the admission and the department must match as well as the key, so a key belonging to
    // another stay answers no rows. Items come in the order of their request numbers.
    return c.query(QStringLiteral("SELECT ItemID AS Code, Description, COALESCE(Dosage, '') AS Frequency, Quantity, "
                                  "COALESCE(Remarks, '') AS Remarks FROM STATION..TBNURSECOMMUNICATIONFILE "
                                  "WHERE IDNum = ? AND RevenueID = ? AND TransactionKey = ? ORDER BY RequestNum"),
                   {id, revenue, transactionKey->trimmed()});
}

// Stores one note as pending, which is expressed by an empty Status; the status list and the
// revocation below both rely on that.
Recordset saveTranscriptionNote(Connection& c, const TranscriptionNote& n)
{
    // Nineteen columns take eighteen bound values, because Status is the literal '' at the end.
    // The transcription number is stored in AssessNum. Remarks and description are kept as typed,
    // while the codes are trimmed so that later lookups by trimmed text find them.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseTranscriptionNote (HospNum, IDNum, PatientType, ItemID, Amount, Quantity, "
                             "Dosage, TransDate, RevenueID, DoctorID, UserID, Remarks, Description, StationID, Stat, GenericFlag, "
                             "AssessNum, RoomID, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
              {n.hospNum.trimmed(), n.idNum.trimmed(), n.patientType.trimmed(), n.itemID.trimmed(), n.amount.toStored(),
               numberOrNull(n.quantity), n.dosage.trimmed(), n.when, n.revenueID.trimmed(), n.doctorID.trimmed(), n.userID.trimmed(),
               n.remarks, n.description, n.stationID.trimmed(), n.stat.trimmed(), n.genericFlag.trimmed(), n.transcriptionNumber.trimmed(),
               n.roomID.trimmed()});
    return Recordset();
}

Recordset transcriptionStatus(Connection& c, const QString& admission)
{
    // An empty or null Status is shown as PENDING, any other as stored. The left join keeps notes
    // whose hospital number has no master row; their patient name is then just ", ".
    return c.query(QStringLiteral("SELECT n.NoteID AS TRANSNUM, COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') "
                                  "AS PATIENTNAME, n.ItemID AS CODE, n.Description AS DESCRIPTION, n.AssessNum AS ASSESSNUM, "
                                  "n.Amount AS AMOUNT, CASE WHEN COALESCE(n.Status, '') = '' THEN 'PENDING' ELSE n.Status END "
                                  "AS STATUS FROM STATION..tbNurseTranscriptionNote n "
                                  "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = n.HospNum "
                                  "WHERE n.IDNum = ? ORDER BY n.NoteID"),
                   {admission.trimmed()});
}

Recordset revokeTranscriptionNotes(Connection& c, const QString& admission, const QString& itemID, const QString& transcriptionNumber)
{
    // a set: every pending note of the medicine under the number, each by its own number
    TransactionGuard tx(c);
    // The matching notes are held first and then updated by NoteID. Of three notes with the
    // statuses '', 'REVOKED' and 'OR15', only the first changes: the second keeps its earlier
    // RevokeDate and the third is already with pharmacy. A note with a null AssessNum is matched
    // by an empty transcription number.
    UpdateRecordRows(tx,
                     HoldRecordRows(tx, {.table = QStringLiteral("STATION..tbNurseTranscriptionNote"),
                                         .columns = {QStringLiteral("IDNum"), QStringLiteral("ItemID")},
                                         .values = {admission.trimmed(), itemID.trimmed()}},
                                    {QStringLiteral("NoteID")},
                                    QStringLiteral("COALESCE(AssessNum, '') = ? AND COALESCE(Status, '') <> 'REVOKED' "
                                                   "AND COALESCE(Status, '') NOT LIKE 'OR%'"),
                                    {transcriptionNumber.trimmed()}),
                     QStringLiteral("Status = 'REVOKED', RevokeDate = ?"), {c.serverDateTime()});
    // All notes of the set are revoked together with this commit. When none is pending, nothing
    // changes and the caller gets no error.
    tx.commit();
    return Recordset();
}

} // namespace

const Routine<const QString&> StationDb::sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines{&insertPatientMedicines};
CATHLAB_PROCEDURE("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines.run(c, a.text(0));
});
const Routine<const QString&, const QString&, const std::optional<QString>&> StationDb::GetRequestByRevenueID{&requestsByRevenue};
// By name a mode comes third: "1" lists the transactions (a key after it is not read), any other
// the requests of the transaction whose key follows (none given: an empty key).
CATHLAB_PROCEDURE("STATION..GetRequestByRevenueID", [](Connection& c, const ProcedureArgs& a) {
    // The mode exists only for callers by name; it is turned here into the missing or present key
    // that the typed routine expects.
    const bool transactions = a.text(2).trimmed() == QLatin1String("1");
    return StationDb::GetRequestByRevenueID.run(c, a.text(0), a.text(1),
                                                transactions ? std::nullopt : std::optional<QString>(DbValue::text(a.optional(3))));
});
const Routine<const TranscriptionNote&> StationDb::sp_Nurse_SaveTranscriptionNote{&saveTranscriptionNote};
// The twenty values of one transcribed medicine: hospital number, admission, patient type, code,
// amount, quantity, dosage, (blank), date-time, department, doctor, (blank), user, remarks,
// description, station, STAT, generic flag, transcription number, room.
CATHLAB_PROCEDURE("STATION..sp_Nurse_SaveTranscriptionNote", [](Connection& c, const ProcedureArgs& a) {
    // The arguments are read by position, so a list of another length is refused before values can
    // land in the wrong columns.
    if (a.count() != 20)
        throw DbError(QStringLiteral("sp_Nurse_SaveTranscriptionNote expects 20 arguments, got %1.").arg(a.count()));
    // Positions 7 and 11 are the blanks and are skipped. The named members must stay in the order
    // the struct declares them, as C++ requires of designated initialisers.
    return StationDb::sp_Nurse_SaveTranscriptionNote.run(
        c, {.hospNum = a.text(0), .idNum = a.text(1), .patientType = a.text(2), .itemID = a.text(3), .amount = a.money(4),
            .quantity = a.text(5), .dosage = a.text(6), .when = a.dateTime(8), .revenueID = a.text(9),
            .doctorID = a.text(10), .userID = a.text(12), .remarks = a.text(13), .description = a.text(14), .stationID = a.text(15),
            .stat = a.text(16), .genericFlag = a.text(17), .transcriptionNumber = a.text(18), .roomID = a.text(19)});
});
const Routine<const QString&> StationDb::sp_Nurse_TranscriptionStatus{&transcriptionStatus};
CATHLAB_PROCEDURE("STATION..sp_Nurse_TranscriptionStatus",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_Nurse_TranscriptionStatus.run(c, a.text(0)); });
const Routine<const QString&, const QString&, const QString&> StationDb::sp_Nurse_RevokeTranscriptionNotes{&revokeTranscriptionNotes};
// The order is admission, medicine code, transcription number. All three are texts, so a swap
// would compile and simply match no notes.
CATHLAB_PROCEDURE("STATION..sp_Nurse_RevokeTranscriptionNotes", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Nurse_RevokeTranscriptionNotes.run(c, a.text(0), a.text(1), a.text(2));
});
