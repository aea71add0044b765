/*
 * Writes the charges, returns, requests, cath lab records and stock movements of a save, partly
 * through the database procedures and partly with SQL of its own. A posting first makes a
 * PostingCall, which throws outside a transaction, then writes, and then in most cases records
 * whose ledger or requests it changed. The listener hears of that only after the commit, so the
 * caller owns the transaction and must roll it back when a posting throws. Numbers handed back by
 * one posting, such as a stock card sequence or a log line's number, are what the later tagging
 * and revoking calls take.
 */
#include "hospital/PostingRoutines.h"

#include "hospital/ChargePostings.h"
#include "hospital/PostingChanges.h"
#include "hospital/StayTables.h"
#include "hospital/procedures/billing/CashCMProcedures.h"
#include "hospital/procedures/clinical_area/CLReturnedItemsProcedures.h"
#include "hospital/procedures/clinical_area/CathLabPostingProcedures.h"
#include "hospital/procedures/laboratory/LabRequestFormProcedures.h"
#include "hospital/procedures/station/AssessmentProcedures.h"
#include "hospital/procedures/station/CLPostedChargesProcedures.h"
#include "hospital/procedures/station/ChargePostingProcedures.h"
#include "hospital/procedures/station/ExamOrderingProcedures.h"
#include "hospital/procedures/station/MedicationRequestProcedures.h"
#include "hospital/procedures/station/ReceivablePackageProcedures.h"
#include "hospital/procedures/station/ReturnProcedures.h"
#include "hospital/procedures/station/SharedLookupProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordRow.h"
#include "platform/text/Format.h"

double StoredQuantity(double quantity) { return QString::number(quantity, 'g', 15).toDouble(); }

void AppendServiceCharge(const OpenTransaction& tx, const ServiceCharge& s)
{
    Connection& c = tx.connection();
    // The guard has to be a named object made before the write: its constructor does the refusing,
    // and its write road lasts only until it goes out of scope at the end of the function.
    const PostingCall posting(tx, "AppendServiceCharge");
    StationDb::Nurse_AppendCharging(c, s);
    if (!s.idNum.trimmed().isEmpty()) PostingChanges::ledger(c, s.idNum); // an item of a package goes to the log book only
}

void ReverseServiceCharge(const OpenTransaction& tx, const ServiceReversal& r)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "ReverseServiceCharge");
    StationDb::Nurse_UpdateCharging(c, r);
    // No test for a blank admission is needed here, because the recording itself drops one.
    PostingChanges::ledger(c, r.idNum);
}

void SaveChargePrintLine(const OpenTransaction& tx, const ChargePrintLine& l)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "SaveChargePrintLine");
    StationDb::sp_CL_SaveChargePrint(c, l);
    // Several lines of one admission in the same save record the same key, so its ledger is told
    // once, however many lines were written.
    PostingChanges::ledger(c, l.idNum);
}

void AppendBillAdjustment(const OpenTransaction& tx, const BillAdjustment& n)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "AppendBillAdjustment");
    StationDb::sp_Nurse_Append_tbBillAdjustInfo(c, n);
    PostingChanges::ledger(c, n.idNum);
}

void SaveCashCMAdviceLine(const OpenTransaction& tx, const CashCMAdviceLine& l)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "SaveCashCMAdviceLine");
    BillingDb::spCash_SaveCMAdvise(c, l);
    // Recorded after the write, so a procedure that throws leaves no record of a change.
    PostingChanges::ledger(c, l.idNum);
}

void SaveOxygenReading(const OpenTransaction& tx, const OxygenReading& o)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "SaveOxygenReading");
    StationDb::sp_Save_Oxygen_Monitoring(c, o);
    PostingChanges::ledger(c, o.idNum);
}

void AppendCathLabLogLine(const OpenTransaction& tx, const CathLabLogLine& l)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "AppendCathLabLogLine");
    ClinicalAreaDb::SaveToCathLabLogBook(c, l);
    PostingChanges::ledger(c, l.idNum);
}

void OpenCathLabCase(const OpenTransaction& tx, const CathLabCase& k)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "OpenCathLabCase");
    ClinicalAreaDb::SaveToCathLabMaster(c, k);
    PostingChanges::ledger(c, k.idNum);
}

void AppendAssessmentLine(const OpenTransaction& tx, const AssessmentLine& l)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "AppendAssessmentLine");
    StationDb::sp_CL_AssessmentEntry(c, l);
    PostingChanges::ledger(c, l.idNum);
}

void AppendAssessmentPackageItem(const OpenTransaction& tx, const AssessmentPackageItem& i)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "AppendAssessmentPackageItem");
    StationDb::sp_CL_AssessmentEntry_PackageItems(c, i);
    PostingChanges::ledger(c, i.idNum);
}

void SaveUnusedPackageItem(const OpenTransaction& tx, const UnusedPackageItem& i)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "SaveUnusedPackageItem");
    StationDb::sp_Save_PackageItems_Unused(c, i);
    PostingChanges::ledger(c, i.idNum);
}

void SaveReturnRecord(const OpenTransaction& tx, const ReturnRecord& l)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "SaveReturnRecord");
    StationDb::sp_Nurse_Save_CreditMemo_CommunicationFile(c, l);
    // Ledger and requests are recorded under separate keys, so the views of both kinds hear of the
    // one return.
    PostingChanges::ledger(c, l.idNum);
    PostingChanges::requests(c, l.idNum); // the return's request record
}

QString AppendNurseLogBook(const OpenTransaction& tx, const NurseLogBookRequest& r)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "AppendNurseLogBook");
    const Recordset logged = StationDb::Nurse_AppendNurseLogBook(c, r);
    PostingChanges::requests(c, r.idNum);
    // The procedure answers with the row it logged. An empty string tells the caller that it gave
    // no row, and so no request number.
    return logged.isEmpty() ? QString() : logged.text(QStringLiteral("RequestNum"));
}

// Gives the connection the words for this save, as in "saved as requests 12, 13" for two numbers.
// It writes no row, so it needs no PostingCall, and an empty list leaves the save's name as it
// was.
void NameRequestSave(const OpenTransaction& tx, const QStringList& requestNums)
{
    if (requestNums.isEmpty()) return;
    tx.connection().nameSave((requestNums.size() == 1 ? QStringLiteral("saved as request ") : QStringLiteral("saved as requests "))
                             + requestNums.join(QStringLiteral(", ")));
}

void SaveLabStatRequest(const OpenTransaction& tx, const LabStatRequest& r)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "SaveLabStatRequest");
    StationDb::sp_Nurse_SaveStatRequest(c, r);
    PostingChanges::requests(c, r.idNum);
}

void SaveTranscriptionNote(const OpenTransaction& tx, const TranscriptionNote& n)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "SaveTranscriptionNote");
    StationDb::sp_Nurse_SaveTranscriptionNote(c, n);
    PostingChanges::requests(c, n.idNum);
}

Recordset RevokeNurseRequest(const OpenTransaction& tx, const QString& requestNum, const QString& userID, const QString& reason)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "RevokeNurseRequest");
    const Recordset answer = StationDb::sp_Nurse_Revoke_Request(c, requestNum, userID, reason);
    // The caller gives only a request number, so the admission is looked up from the request's
    // row. An answer that revoked nothing records no change, but still goes back to the caller,
    // who can read why from it.
    if (!answer.isEmpty() && answer.toInt(QStringLiteral("Revoked")) > 0) PostingChanges::requestsOf(c, {requestNum});
    return answer;
}

Recordset RevokeAssessmentLine(const OpenTransaction& tx, const QString& idNum, const QString& lineKey, const QString& userID, const QString& reason)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "RevokeAssessmentLine");
    const Recordset answer = StationDb::sp_Nurse_Revoke_Assessment(c, idNum, lineKey, userID, reason);
    // Only an answer of exactly 1 counts as a change to the ledger; any other goes back to the
    // caller without a record.
    if (!answer.isEmpty() && answer.toInt(QStringLiteral("Revoked")) == 1) PostingChanges::ledger(c, idNum);
    return answer;
}

// Marks an open request as processed and keeps who did it and when on its log-book line. It
// returns false when the request is not found or its status is already set; in both cases the log
// book is untouched and no change is recorded.
bool ProcessNurseRequest(const OpenTransaction& tx, const QString& requestNum, const QString& userID, const QDateTime& processDate, bool markPrinted)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "ProcessNurseRequest");
    // Each request keeps the doctor its station gave it. The request's one row, by its identity.
    const RecordRow request = HoldRecordRow(tx, {.table = QStringLiteral("STATION..tbNurseCommunicationFile"),
                                                 .columns = {QStringLiteral("RequestNum")}, .values = {requestNum}});
    if (!request.found) return false;
    // The test for a blank status sits in the UPDATE itself, so a request that already has one
    // matches no row and the call stops below. The print flag comes first in the list because its
    // placeholder comes before those of the row's condition; a flag of 0 keeps Printed as it
    // stands.
    const int n = c.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', CLForCharging = 'Y', "
                                           "Printed = CASE WHEN ? = 1 THEN 'P' ELSE Printed END "
                                           "WHERE %1 AND COALESCE(RecordStatus, '') = ''")
                                .arg(request.where),
                            QVariantList{markPrinted ? 1 : 0} + request.params);
    if (n == 0) return false;
    // The request's one log-book line, by its identity (another program's second line of the number
    // is refused). A request that came without one (sent by another station's program) gets one,
    // so that who processed it and when are kept and printed.
    const RecordRow line = HoldRecordRow(tx, {.table = QStringLiteral("STATION..tbNurseLogbook"), .columns = {QStringLiteral("RequestNum")},
                                              .values = {requestNum}});
    // Both branches leave the line with status 'X', the user and the time. The inserted line
    // copies admission, item, quantity, reference and station from the request's own row, so the
    // two agree.
    if (line.found)
        c.execute(QStringLiteral("UPDATE STATION..tbNurseLogbook SET RecordStatus = 'X', ProcessBy = ?, ProcessDate = ? WHERE %1").arg(line.where),
                  QVariantList{userID, processDate} + line.params);
    else
        c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus, "
                                 "ProcessBy, ProcessDate, ReferenceNum, StationID) SELECT RequestNum, IDNum, RevenueID, ItemID, "
                                 "Quantity, 'X', ?, ?, ReferenceNum, StationID FROM STATION..TBNURSECOMMUNICATIONFILE "
                                 "WHERE RequestNum = ?"),
                  {userID, processDate, requestNum});
    PostingChanges::requestsOf(c, {requestNum});
    return true;
}

// Sets the print mark alone and leaves the request's status as it is, unlike ProcessNurseRequest.
// A request that is not found is passed over without an error.
void MarkRequestPrinted(const OpenTransaction& tx, const QString& requestNum)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "MarkRequestPrinted");
    const RecordRow request = HoldRecordRow(tx, {.table = QStringLiteral("STATION..tbNurseCommunicationFile"),
                                                 .columns = {QStringLiteral("RequestNum")}, .values = {requestNum}});
    if (request.found) c.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET Printed = 'P' WHERE %1").arg(request.where), request.params);
    PostingChanges::requestsOf(c, {requestNum});
}

void ClearReturnedItems(const OpenTransaction& tx, const QString& idNum, const QString& slip)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "ClearReturnedItems");
    ClinicalAreaDb::CLDeleteCurrentReturned(c, idNum, slip);
    PostingChanges::ledger(c, idNum);
}

void AppendReturnedItem(const OpenTransaction& tx, const ReturnedItemLine& l)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "AppendReturnedItem");
    // The line is dated by the database's clock, not by a time from the caller. Unit price and
    // amount are both stored as given; neither is worked out from the other here.
    c.execute(QStringLiteral("INSERT INTO Clinical_Area..tbCLReturnedItems (IDNum, RefNum, RevenueID, ItemID, Quantity, UnitPrice, Amount, "
                             "Transdate, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, GETDATE(), ?)"),
              {l.idNum, l.slip, l.revenueID, l.itemID, l.quantity, l.unitPrice.toStored(), l.amount.toStored(), l.userID});
    PostingChanges::ledger(c, l.idNum);
}

// Writes one movement to the stock card, to the location's stock on hand and, unless it is a
// reversal, to the nurse log book. `Quantity` is what leaves the stock: 3 is stored on the card as
// -3 and takes 10 on hand to 7, while -3 puts 3 back. It returns the stock card's sequence number.
qint64 AppendStockCardLine(const OpenTransaction& tx, const StockCardLine& line, qint64* logID)
{
    // Cleared before anything can throw or return early, so the caller never reads a number left
    // from an earlier line.
    if (logID) *logID = 0;
    Connection& c = tx.connection();
    const PostingCall posting(tx, "AppendStockCardLine");
    // The insert returns its own sequence number, which TagStockCardLine later needs.
    // `ExactAmount` is stored in place of `Amount` when it is given, and a blank credit memo
    // number is stored as NULL, not as an empty text.
    const Recordset made = c.query(
        QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, LocationID, RevenueID, TransDate, RefNum, "
                       "Quantity, Amount, UserID, DosageID, RequestDocID, RoomID, PatientType, CreditMemoNum) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING SequenceNumber"),
        {line.HospNum, line.IDNum, line.ItemID.trimmed(), line.LocationID.trimmed(), line.StockSection, line.TransDate,
         line.RefNum.trimmed(), -line.Quantity, line.ExactAmount.isNull() ? line.Amount.toStored() : line.ExactAmount, line.UserID, line.DosageID, line.RequestDocID, line.RoomID,
         line.PatientType, line.CreditMemoNum.trimmed().isEmpty() ? QVariant() : QVariant(line.CreditMemoNum.trimmed())});
    // Thrown before the stock on hand is touched. Without the number the caller could not tag this
    // line later.
    if (made.isEmpty()) throw DbError(QStringLiteral("The stock card gave no number for the line it wrote."));
    const qint64 sequence = made.toLong(QStringLiteral("SequenceNumber"));
    // The stock on hand follows the movement; an item the location never held starts below zero.
    // The room's one row of the item, by its identity: another program's second row of it is
    // refused in words, never taken down with it.
    const QVariantList stock{-line.Quantity, line.TransDate, line.LocationID.trimmed(), line.ItemID.trimmed()};
    // The stock row is held before its quantity is read, and the same row condition then serves
    // both the check and the update.
    const RecordRow onHand = HoldRecordRow(tx, {.table = QStringLiteral("INVENTORY..tbInvLocationStock"),
                                                .columns = {QStringLiteral("LocationID"), QStringLiteral("ItemID")},
                                                .values = {line.LocationID.trimmed(), line.ItemID.trimmed()}});
    // The check applies only to an issue whose caller asked for it; a reversal or a negative
    // quantity passes, as it need not find stock. A location without a row counts as holding 0.
    // Without `KeepWithinStock` the stock on hand may go below zero.
    if (line.KeepWithinStock && !line.Reversal && line.Quantity > 0) {
        const double held = onHand.found ? DbValue::toDouble(c.scalar(QStringLiteral("SELECT COALESCE(OnHand, 0) FROM "
                                                                                     "INVENTORY..tbInvLocationStock WHERE %1")
                                                                          .arg(onHand.where),
                                                                      onHand.params))
                                         : 0.0;
        // An equal quantity passes: 5 out of 5 is issued and leaves 0, while 6 out of 5 throws.
        // The stock card line is already written by then, so it is the rollback of the save that
        // makes the message's last sentence true.
        if (line.Quantity > held)
            throw StockNotEnough(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: %1 (%2): it was issued "
                                                "at another workstation meanwhile. Nothing was saved.")
                                     .arg(Fmt::shortNumber(held), line.ItemID.trimmed()));
    }
    // The change is added to the stored figure inside the UPDATE, with a NULL counted as 0. For an
    // item new to the location the insert takes the same negative quantity as its opening figure,
    // so an issue of 3 starts it at -3.
    if (onHand.found)
        c.execute(QStringLiteral("UPDATE INVENTORY..tbInvLocationStock SET OnHand = COALESCE(OnHand, 0) + ?, LastUpdated = ? WHERE %1")
                      .arg(onHand.where),
                  QVariantList{-line.Quantity, line.TransDate} + onHand.params);
    else
        c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvLocationStock (OnHand, LastUpdated, LocationID, ItemID) "
                                 "VALUES (?, ?, ?, ?)"),
                  stock);
    if (!line.IDNum.trimmed().isEmpty()) PostingChanges::ledger(c, line.IDNum);
    // A reversal ends here: it gets no log-book line, and `logID` stays at 0.
    if (line.Reversal) return sequence;
    // The request number is blank because this line is not written for a request. The quantity
    // keeps its sign here, so an issue of 3 reads 3 in the log book and -3 on the stock card.
    const Recordset logged = c.query(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, "
                                                    "RecordStatus, ProcessBy, ProcessDate, ReferenceNum) VALUES ('', ?, ?, ?, ?, 'X', ?, ?, ?) "
                                                    "RETURNING LogID"),
                                     {line.IDNum, line.StockSection, line.ItemID.trimmed(), line.Quantity, line.UserID, line.TransDate,
                                      line.RefNum.trimmed()});
    if (logID && !logged.isEmpty()) *logID = logged.toLong(QStringLiteral("LogID"));
    return sequence;
}

// The line is found by `sequence` alone. `idNum` only says whose ledger is told, so it has to be
// the admission the line belongs to, or the wrong views are refreshed.
void TagStockCardLine(const OpenTransaction& tx, const QString& idNum, qint64 sequence, const QString& packageID, const QString& remarks)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "TagStockCardLine");
    // Empty remarks are passed as NULL, and COALESCE then keeps the remarks already there. This
    // call can therefore replace remarks but not clear them.
    c.execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET PackageID = ?, Remarks = COALESCE(?, Remarks) WHERE SequenceNumber = ?"),
              {packageID, remarks.isEmpty() ? QVariant() : QVariant(remarks), sequence});
    PostingChanges::ledger(c, idNum);
}

// Takes the number that AppendStockCardLine puts in `logID`. As with the stock card, `idNum` does
// not take part in finding the line.
void TagLogBookLine(const OpenTransaction& tx, const QString& idNum, qint64 logID, const QString& packageID)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "TagLogBookLine");
    c.execute(QStringLiteral("UPDATE STATION..tbNurseLogbook SET PackageID = ? WHERE LogID = ?"), {packageID, logID});
    PostingChanges::ledger(c, idNum);
}

void TagPackageItemLines(const OpenTransaction& tx, const QString& idNum, const QString& slip, const QString& itemID, const QString& packageID)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "TagPackageItemLines");
    // a set: every line of the item the slip issued to the admission (or to none) without a
    // package, each by its own number; another admission's lines under the same number keep theirs
    const QString untagged = QStringLiteral("COALESCE(PackageID, '') = '' AND ") + OwnOrUnnamedSql(QStringLiteral("IDNum"));
    // The rows are found and held first, then each is updated by its sequence number. Since only
    // lines without a package match, a second call for the same slip and item leaves the earlier
    // package in place. The trimmed admission fills the placeholder in the ownership condition.
    UpdateRecordRows(tx,
                     HoldRecordRows(tx, {.table = QStringLiteral("INVENTORY..tbInvStockCard"), .columns = {QStringLiteral("RefNum"), QStringLiteral("ItemID")},
                                         .values = {slip, itemID}},
                                    {QStringLiteral("SequenceNumber")}, untagged, {idNum.trimmed()}),
                     QStringLiteral("PackageID = ?"), {packageID});
    // The same filter is used on the log book, where the slip number stands in ReferenceNum, so
    // that the stock card and the log book name the same package for the item.
    UpdateRecordRows(tx,
                     HoldRecordRows(tx, {.table = QStringLiteral("STATION..tbNurseLogbook"), .columns = {QStringLiteral("ReferenceNum"), QStringLiteral("ItemID")},
                                         .values = {slip, itemID}},
                                    {QStringLiteral("LogID")}, untagged, {idNum.trimmed()}),
                     QStringLiteral("PackageID = ?"), {packageID});
    PostingChanges::ledger(c, idNum);
}

// The line is kept and marked 'R' with who revoked it and when. No stock moves here: putting the
// quantity back takes a separate stock card line.
void RevokeLogBookLine(const OpenTransaction& tx, const QString& idNum, qint64 logID, const QString& userID, const QDateTime& when)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "RevokeLogBookLine");
    c.execute(QStringLiteral("UPDATE STATION..tbNurseLogbook SET RecordStatus = 'R', RevokeBy = ?, RevokeDate = ? WHERE LogID = ?"),
              {userID, when, logID});
    PostingChanges::ledger(c, idNum);
}

// Only the status changes; the user and the time are not kept on this line, and the case it
// belongs to is left as it is.
void RevokeCathLabLogLine(const OpenTransaction& tx, const QString& idNum, qint64 logID)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "RevokeCathLabLogLine");
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabLogBook SET RecordStatus = 'R' WHERE LogID = ?"), {logID});
    PostingChanges::ledger(c, idNum);
}

// The case carries its mark in RequestStatus, whereas the log lines carry theirs in RecordStatus.
// The log lines are not touched here and are revoked one by one with RevokeCathLabLogLine.
void RevokeCathLabCase(const OpenTransaction& tx, const QString& idNum, const QString& slip, const QString& packageID)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "RevokeCathLabCase");
    // the package's one case on the admission's slip, by its identity
    UpdateRecordRow(tx, {.table = QStringLiteral("CLINICAL_AREA..tbCathLabMaster"),
                         .columns = {QStringLiteral("RefNum"), QStringLiteral("ItemID"), QStringLiteral("IDNum")},
                         .values = {slip.trimmed(), packageID.trimmed(), idNum.trimmed()}},
                    {.names = {QStringLiteral("RequestStatus")}, .values = {QStringLiteral("R")}});
    PostingChanges::ledger(c, idNum);
}

void AppendPanelUsedItem(const OpenTransaction& tx, const PanelUsedItem& i)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "AppendPanelUsedItem");
    // The status starts as 'X' and ReturnPanelUsedItem later turns it to 'R'. A `logID` of 0,
    // which is what AppendStockCardLine leaves when there is no log line, is stored as NULL so
    // that the item points at no line. The admission is not among the columns; it serves only to
    // record the ledger's change.
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPanelUsedItems (RefNum, PanelKind, RevenueID, ItemID, Description, "
                             "Quantity, Amount, LocationID, StockSection, TransDate, UserID, RecordStatus, ChargeRevenueID, ChargeItemID, LogID) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X', ?, ?, ?)"),
              {i.slip, i.panelKind, i.revenueID, i.itemID, i.description, i.quantity, i.amount.toStored(), i.locationID, i.stockSection,
               i.when, i.userID, i.chargeRevenueID.trimmed(), i.chargeItemID.trimmed(), i.logID > 0 ? QVariant(i.logID) : QVariant()});
    PostingChanges::ledger(c, i.idNum);
}

void ReturnPanelUsedItem(const OpenTransaction& tx, const QString& idNum, qint64 usedID)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "ReturnPanelUsedItem");
    // The row and its quantity stay as a record of what was used. The stock on hand is not changed
    // by this statement.
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCLPanelUsedItems SET RecordStatus = 'R' WHERE UsedID = ?"), {usedID});
    PostingChanges::ledger(c, idNum);
}

// A line has to match on admission, department, item and slip together. There is no filter on
// status or on a station already set, so revoked lines are included and an earlier station is
// overwritten.
void SetLogBookStation(const OpenTransaction& tx, const QString& idNum, const QString& revenueID, const QString& itemID, const QString& slip,
                       const QString& stationID)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "SetLogBookStation");
    // a set: every line the slip logged of the item under its department, each by its own number
    UpdateRecordRows(tx,
                     HoldRecordRows(tx, {.table = QStringLiteral("STATION..tbNurseLogbook"),
                                         .columns = {QStringLiteral("IDNum"), QStringLiteral("RevenueID"), QStringLiteral("ItemID"),
                                                     QStringLiteral("ReferenceNum")},
                                         .values = {idNum, revenueID, itemID, slip}},
                                    {QStringLiteral("LogID")}),
                     QStringLiteral("StationID = ?"), {stationID});
    PostingChanges::ledger(c, idNum);
}

// Empty remarks are written as they are and so clear the old ones, unlike in TagStockCardLine,
// where they keep them.
void SetCreditMemoRemarks(const OpenTransaction& tx, const QString& idNum, const QString& creditMemo, const QString& remarks)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "SetCreditMemoRemarks");
    // a set: every stock-card line the credit memo wrote, each by its own number
    UpdateRecordRows(tx,
                     HoldRecordRows(tx, {.table = QStringLiteral("INVENTORY..tbInvStockCard"), .columns = {QStringLiteral("CreditMemoNum")},
                                         .values = {creditMemo}},
                                    {QStringLiteral("SequenceNumber")}),
                     QStringLiteral("Remarks = ?"), {remarks});
    PostingChanges::ledger(c, idNum);
}

void SaveReplacedItem(const OpenTransaction& tx, const ReplacedItem& i)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "SaveReplacedItem");
    ClinicalAreaDb::SaveToCathReplacedItems(c, i);
    PostingChanges::ledger(c, i.idNum);
}

void ClearLateCharges(const OpenTransaction& tx, const QString& idNum)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "ClearLateCharges");
    // The admission number decides which table holds the stay, so the name is taken once and used
    // for both the held row and the update.
    const QString stay = StayTables::Of(idNum).stay;
    const RecordRow row = HoldRecordRow(tx, {.table = stay, .columns = {QStringLiteral("IDNum")}, .values = {idNum.trimmed()}});
    // An admission without a stay row is passed over without an error, and its ledger is still
    // recorded as changed.
    if (row.found) c.execute(QStringLiteral("UPDATE %1 SET LateCharges = 0 WHERE %2").arg(stay, row.where), row.params);
    PostingChanges::ledger(c, idNum);
}

// Runs under the same guard as the other postings, but records nothing, as it posts no charge and
// no request; the listener is not told.
void UpdatePatientOtherInfo(const OpenTransaction& tx, const QString& idNum, const QString& transplantID, const QString& dialysisID)
{
    const PostingCall posting(tx, "UpdatePatientOtherInfo");
    StationDb::sp_Nurse_Update_OtherInfo(tx.connection(), idNum, transplantID, dialysisID);
}

// Works on a station and a time, not on one admission, so there is no admission number to record a
// change for.
void MarkRequestsPrintedToWard(const OpenTransaction& tx, const QDateTime& when, const QString& stationID)
{
    const PostingCall posting(tx, "MarkRequestsPrintedToWard");
    StationDb::spNurse_PrintToWard(tx.connection(), when, stationID);
}

void ChargeLabRequests(const OpenTransaction& tx, const QString& idNum)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "ChargeLabRequests");
    LaboratoryDb::Lab_NurseCharging2(c, idNum.trimmed());
    // What is recorded is a change to the admission's requests; the ledger's views are not told by
    // this call.
    PostingChanges::requests(c, idNum);
}

QString GiveLabReferenceNumber(const OpenTransaction& tx, const QString& idNum, const QString& userID)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "GiveLabReferenceNumber");
    const Recordset ref = StationDb::sp_Nurse_Get_RequestNum_ReferenceNum(c, idNum, userID, QStringLiteral("X"));
    PostingChanges::requests(c, idNum);
    // An empty string means the procedure gave no row. The requests are recorded as changed in
    // either case.
    return ref.isEmpty() ? QString() : ref.text(QStringLiteral("REFERENCENUM"));
}

// The caller passes in the section's own charging routine, so one function gives them all the same
// guard and the same record. The routine runs inside the PostingCall and must not be called around
// it, or its writes lose the posting road.
void MarkSectionRequestsForCharging(const OpenTransaction& tx, const Routine<const QString&>& charging, const QString& idNum)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "MarkSectionRequestsForCharging");
    charging(c, idNum.trimmed());
    PostingChanges::requests(c, idNum);
}

// Only the admission number is passed on, trimmed. No change is recorded, so the listener hears
// nothing of the new medicines from this call.
void AppendPatientMedicines(const OpenTransaction& tx, const QString& idNum)
{
    const PostingCall posting(tx, "AppendPatientMedicines");
    StationDb::sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines(tx.connection(), idNum.trimmed());
}

// Admission, item and number go to the procedure untrimmed, as the caller gave them. Like
// AppendPatientMedicines, it records no change for the listener.
void RevokeTranscriptionNotes(const OpenTransaction& tx, const QString& idNum, const QString& itemID, const QString& number)
{
    const PostingCall posting(tx, "RevokeTranscriptionNotes");
    StationDb::sp_Nurse_RevokeTranscriptionNotes(tx.connection(), idNum, itemID, number);
}
