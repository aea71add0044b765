/*
 * Writes and reads a stay's medicine and supply requests and its pharmacy transcription notes,
 * through database routines and a few direct queries. Saving requests and revoking a note first
 * hold the rows concerned, then read their present state, and write last, so that a change made at
 * another workstation is seen before anything is stored. A save is named just before its commit.
 * Leaving early or by an exception drops the transaction guard uncommitted, and nothing is kept.
 * The functions share no state beyond the connection passed in.
 */
#include "medication_requests/MedicationRequestData.h"

#include "hospital/PostingRoutines.h"
#include "hospital/RowLocks.h"
#include "hospital/procedures/inventory/RequestPricingProcedures.h"
#include "hospital/procedures/station/MedicationRequestProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Format.h"
#include "shared/assessment/AssessmentNumbers.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/orders/RequestChecks.h"

namespace MedicationRequestData {

// The hold on the stay, both repeat checks and all the writes share one transaction. A row left
// out does not stop the others: of three rows with one already pending, two are written and two
// numbers come back. The result can therefore be shorter than `rows`, and its positions need not
// match them.
QStringList SaveRequests(Connection& c, const RequestSave& in, const QList<RequestRow>& rows, QStringList* alreadyPending,
                         QStringList* processedMeanwhile)
{
    QStringList numbers;
    TransactionGuard tx(c);
    // The stay first: the window's check of the account, made again under it.
    HoldStay(c, in.idNum);
    // No result is looked at here, so a refusal has to arrive as an exception; it leaves before
    // the first write.
    RefuseClosedAccount(c, in.idNum);
    // Every row of one save carries the same request date-time.
    const QDateTime now = c.serverDateTime();
    for (const RequestRow& r : rows) {
        // Nothing was pending when the item was entered; one requested since (from another
        // workstation) is not asked for twice.
        if (!PendingRequests(c, in.idNum, r.code, in.revenue).isEmpty()) {
            // Both lists are optional. Without one the row is still left out, only its description
            // goes unreported.
            if (alreadyPending) *alreadyPending << r.description.trimmed();
            continue;
        }
        // nor one processed today since its repeat was asked (or with none asked)
        if (RepeatedSinceAsked(c, in.idNum, in.processedTodaySeen, in.revenue, r.code).isValid()) {
            if (processedMeanwhile) *processedMeanwhile << r.description.trimmed();
            continue;
        }
        const Money amount = r.amount;
        NurseLogBookRequest request;
        request.hospNum = in.hospNum;
        request.idNum = in.idNum;
        request.patientType = in.patientType;
        request.itemID = r.code;
        request.amount = amount;
        request.quantity = r.quantity;
        request.dosage = r.dosage;
        request.when = now;
        request.revenueID = in.revenue;
        request.requestingDoctorID = in.doctorId;
        request.userID = in.userId;
        request.remarks = r.remarks;
        request.description = r.description;
        request.stationID = in.stationId;
        request.stat = r.stat;
        request.genericFlag = r.genericFlag.trimmed();
        request.requestingDoctorName = in.doctorName;
        const QString number = AppendNurseLogBook(tx, request).trimmed();
        numbers << number;
        // The note carries the number the log book has just given, so it can only be written after
        // the request itself.
        if (!in.supervisorUserId.trimmed().isEmpty())
            AppendBillAdjustment(tx, {.idNum = in.idNum.trimmed(), .revenueID = in.revenue, .itemID = r.code.trimmed(), .amount = amount,
                                      .supervisorID = in.supervisorUserId.trimmed(), .quantity = Fmt::val(r.quantity), .requestNum = number,
                                      .remarks = in.cancelReason.trimmed()
                                                 + QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request.")});
    }
    // Named before the commit, because the name serves when the commit's own answer is lost;
    // afterwards would be too late.
    NameRequestSave(tx, numbers);
    tx.commit();
    return numbers;
}

bool HasCompanyAccount(Connection& c, const QString& idNum)
{
    // The form of the admission number picks the table. Only this fixed table name is put into the
    // SQL text; the number itself is bound as a parameter.
    const QString table = IsOutPatientNumber(idNum) ? QStringLiteral("Patient_data..tboutpatient") : QStringLiteral("Patient_data..tbpatient");
    const Recordset rs = c.query(QStringLiteral("SELECT COALESCE(HospNum, '') AS HospNum, COALESCE(AccountNum, '') AS AccountNum "
                                                "FROM %1 WHERE IDNum = ?")
                                     .arg(table),
                                 {idNum});
    // An account number equal to the hospital number means the patient's own account: hospital
    // number 1001 with account 1001 gives false, with account C20 true. A stay that is not found
    // gives false.
    return !rs.isEmpty() && rs.text(QStringLiteral("AccountNum")) != rs.text(QStringLiteral("HospNum"));
}

std::optional<Money> CompanyPrice(Connection& c, const QString& code, const QString& location)
{
    const Recordset rs = InventoryDb::sp_Get_CompanyPrice(c, code.trimmed(), location);
    // Only a missing row counts as no price; a company price of zero is still a price and is
    // returned.
    if (rs.isEmpty()) return std::nullopt;
    return rs.moneyAt(0, QStringLiteral("CompanyPrice"));
}

QString HighAlertNotice(Connection& c, const QString& code)
{
    const Recordset rs = InventoryDb::CheckHAlertRefrigerated(c, code);
    if (rs.isEmpty()) return QString();
    const bool highAlert = DbValue::toLong(rs.value(QStringLiteral("HighAlert"))) != 0;
    const bool refrigerated = DbValue::toLong(rs.value(QStringLiteral("Refrigerated"))) != 0;
    // Both tags are tested together first, otherwise an item with both would be announced as high
    // alert only.
    if (highAlert && refrigerated) return QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED!");
    if (highAlert) return QStringLiteral("ITEM IS TAGGED AS HIGH ALERT!");
    if (refrigerated) return QStringLiteral("ITEM IS TAGGED AS REFRIGERATED!");
    return QString();
}

void InsertPatientMedicines(Connection& c, const QString& idNum)
{
    InTransaction(c, [&](const OpenTransaction& tx) { AppendPatientMedicines(tx, idNum); });
}

Recordset RequestTransactions(Connection& c, const QString& revenue, const QString& idNum)
{
    // Without a transaction key the routine lists the transactions; RequestItems passes a key to
    // the same routine for the lines of one.
    return StationDb::GetRequestByRevenueID(c, revenue, idNum, std::nullopt);
}

Recordset RequestItems(Connection& c, const QString& revenue, const QString& idNum, const QString& transactionKey)
{
    return StationDb::GetRequestByRevenueID(c, revenue, idNum, transactionKey);
}

// All rows share one number and one server time. An empty list takes no number and names no save,
// and its empty transaction is still committed.
QString SaveTranscriptionNotes(Connection& c, const TranscriptionSave& in, const QList<TranscriptionRow>& rows)
{
    TransactionGuard tx(c);
    const QDateTime now = c.serverDateTime();
    QString number;
    if (!rows.isEmpty()) {
        const auto text = [](qint64 n) { return QStringLiteral("AS") + QString::number(n); };
        // The callback answers whether a note already carries the candidate number. If AS501 is in
        // use and AS502 is not, the notes get AS502. The same function builds the text for the
        // check and for the result, so the two cannot differ in form.
        number = text(TakeBillingCounterNumber(c, BillingCounter::Transcription, [&](qint64 n) {
            return !c.query(QStringLiteral("SELECT 1 AS Used FROM STATION..tbNurseTranscriptionNote WHERE AssessNum = ? LIMIT 1"), {text(n)})
                        .isEmpty();
        }));
    }
    for (const TranscriptionRow& r : rows) {
        TranscriptionNote note;
        note.hospNum = in.hospNum;
        note.idNum = in.idNum;
        note.itemID = r.code;
        note.amount = r.amount;
        note.quantity = r.quantity;
        note.dosage = r.dosage;
        note.when = now;
        note.doctorID = in.doctorCode;
        note.userID = in.userCode;
        note.remarks = r.remarks;
        note.description = r.description;
        note.stationID = in.stationId;
        note.genericFlag = r.genericFlag.trimmed();
        note.transcriptionNumber = number;
        note.roomID = in.room;
        SaveTranscriptionNote(tx, note);
    }
    if (!number.isEmpty()) c.nameSave(QStringLiteral("saved as transcription %1").arg(number)); // told so if its answer is lost and it was kept
    tx.commit();
    return number;
}

Recordset TranscriptionStatus(Connection& c, const QString& idNum)
{
    return StationDb::sp_Nurse_TranscriptionStatus(c, idNum.trimmed());
}

QString RevokeTranscriptionNote(Connection& c, const QString& idNum, const QString& code, const QString& number)
{
    // Trimmed once and kept in the order of the query's placeholders: admission number, item,
    // transcription number. The first two also choose the rows to hold.
    const QVariantList key{idNum.trimmed(), code.trimmed(), number.trimmed()};
    TransactionGuard tx(c);
    // The hold covers this medicine's notes of the stay under whatever number, and comes before
    // the read: a status read first could change before the update.
    holdRows(c, QStringLiteral("STATION..tbNurseTranscriptionNote"), {QStringLiteral("IDNum"), QStringLiteral("ItemID")}, {key[0], key[1]});
    // What the notes are now: a pending one is revoked; else the first that is not tells why.
    const Recordset rs = c.query(QStringLiteral("SELECT COALESCE(Status, '') AS Status FROM STATION..tbNurseTranscriptionNote "
                                                "WHERE IDNum = ? AND ItemID = ? AND COALESCE(AssessNum, '') = ? ORDER BY NoteID"),
                                 key);
    // Stands when the query finds no note; otherwise the first note's own refusal replaces it.
    QString refusal = QStringLiteral("This transcription is no longer on file. Nothing was revoked.");
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString now = TranscriptionRevokeRefusal(rs.textAt(r, QStringLiteral("Status")));
        if (now.isEmpty()) {
            // One call revokes by the whole key, so the loop ends at the first pending note. With
            // the statuses REVOKED and blank, the second leads here and the refusal kept from the
            // first is dropped.
            RevokeTranscriptionNotes(tx, key[0].toString(), key[1].toString(), key[2].toString());
            c.nameSave(QStringLiteral("transcription of %1 revoked").arg(code.trimmed())); // told so if its answer is lost and it was kept
            tx.commit();
            return QString();
        }
        if (r == 0) refusal = now;
    }
    return refusal; // nothing written: the guard rolls back the hold
}

QString TranscriptionRevokeRefusal(const QString& status)
{
    const QString s = status.trimmed();
    if (s == QLatin1String("REVOKED")) return QStringLiteral("Can't Revoke this Transcription! It is already been REVOKED..");
    // Only the beginning is compared, so a status such as OR123 is refused too. A blank status, or
    // one matching neither test, may be revoked.
    if (s.startsWith(QLatin1String("OR"))) return QStringLiteral("Can't Revoke this Transcription! It is already been PROCESSED BY the PHARMACY..");
    return QString();
}

} // namespace MedicationRequestData
