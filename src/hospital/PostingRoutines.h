#pragma once
// The program's calls of the hospital's posting routines. Each calls its routine by its C++ name
// with one of the structs below (amounts as Money); the routine stays in the procedure registry
// under its house name for what calls it by name. Each records the admission whose ledger or
// requests it changed (PostingChanges), so the views of that admission hear of it once the
// transaction commits; the postings made by plain statements are here for the same reason. Each
// takes the open transaction it posts in (OpenTransaction: a call with a bare connection does not
// compile) and still refuses, before it sends a statement, one that has ended (a DbError naming
// it); each struct is filled by field name only.
#include "hospital/ByFieldName.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/text/Money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class OpenTransaction;
template <class... Args>
struct Routine;

// A quantity or a meter's reading as the posting routines store it, whether called by their C++
// names or by name: to 15 significant digits, so that the noise of adding or taking away doubles
// (0.1 + 0.2, 3 - 2.9) is never stored with the number.
double StoredQuantity(double quantity);

// A service, package or doctor's fee on the account, in the station's log book and on its slip
// (STATION..Nurse_AppendCharging). Without an admission number (an item of a package) only the log
// book gets the line.
struct ServiceCharge {
    [[no_unique_address]] ByFieldName byName;
    QString hospNum, idNum, itemID;
    Money amount;
    double quantity = 0;
    QDateTime when;
    QString revenueID, status = QStringLiteral("X"), userID, description, patientType, drCr = QStringLiteral("D"), roomID, stationID,
            requestingDoctorID, slip, arCode, doctorName, packageID, requestNum;
};
void AppendServiceCharge(const OpenTransaction& tx, const ServiceCharge& charge);

// The reversal of a service on the account, with its bill-adjustment note
// (STATION..Nurse_UpdateCharging, mode "C").
struct ServiceReversal {
    [[no_unique_address]] ByFieldName byName;
    QString hospNum, idNum, itemID;
    Money amount;       // what is reversed, positive
    double quantity = 0; // positive
    QDateTime when;
    QString revenueID, userID, patientType, roomID, slip, arCode, supervisorID, reason;
    QVariant exactAmount; // a line stored with more than whole centavos: what stands, positive, as written; null: amount
};
void ReverseServiceCharge(const OpenTransaction& tx, const ServiceReversal& reversal);

// One printed line of a charge slip (STATION..sp_CL_SaveChargePrint).
struct ChargePrintLine {
    [[no_unique_address]] ByFieldName byName;
    QString itemID;
    Money amount;
    double quantity = 0;
    QString revenueID, description, slip;
    QString idNum; // the slip's admission: not sent, it names whose ledger changed
};
void SaveChargePrintLine(const OpenTransaction& tx, const ChargePrintLine& line);

// A bill-adjustment note: who allowed a reversal, a return or a by-pass, and why
// (STATION..sp_Nurse_Append_tbBillAdjustInfo). Amount and quantity carry the sign of the change.
struct BillAdjustment {
    [[no_unique_address]] ByFieldName byName;
    QString idNum, revenueID, itemID;
    Money amount;
    QString supervisorID;
    double quantity = 0;
    QString requestNum, remarks;
};
void AppendBillAdjustment(const OpenTransaction& tx, const BillAdjustment& note);

// One line of a cash credit memo advice: the paid quantity and amount of the assessment line
// credited (BILLING..spCash_SaveCMAdvise).
struct CashCMAdviceLine {
    [[no_unique_address]] ByFieldName byName;
    QString itemID, adviceNumber, orNumber, patientName, revenueID;
    double unitPrice = 0; // the amount over the quantity, a rate kept to 15 significant digits
    double quantity = 0;
    Money amount;
    QString userID;
    QString assessLineID; // the assessment line credited; empty: every paid line of the item on the receipt
    QString idNum; // the admission the receipt paid for: not sent, it names whose ledger changed
};
void SaveCashCMAdviceLine(const OpenTransaction& tx, const CashCMAdviceLine& line);

// The oxygen a row consumed, read in PSI (STATION..sp_Save_Oxygen_Monitoring).
struct OxygenReading {
    [[no_unique_address]] ByFieldName byName;
    QString idNum, refNum, itemID;
    double initialReading = 0, lastReading = 0;
    QString quantity;
    Money amount;
    QString tankNumber, userID, stationID = QStringLiteral("CL");
};
void SaveOxygenReading(const OpenTransaction& tx, const OxygenReading& reading);

// An item charged under a package, in the cath lab's log book (CLINICAL_AREA..SaveToCathLabLogBook).
struct CathLabLogLine {
    [[no_unique_address]] ByFieldName byName;
    QString idNum, slip, itemID;
    double quantity = 0;
    Money amount;
    QDateTime when;
    QString revenueID, userID, locationID;
    Money packageAmount;
    QString rateOption, status = QStringLiteral("X"), packageID;
    Money unitPrice;
    double packageQuantity = 0;
};
void AppendCathLabLogLine(const OpenTransaction& tx, const CathLabLogLine& line);

// A package's case, opened when the package is billed (CLINICAL_AREA..SaveToCathLabMaster).
struct CathLabCase {
    [[no_unique_address]] ByFieldName byName;
    QString hospNum, idNum, requestNum, packageID;
    Money amount;
    QDateTime when;
    QString requestingDoctorID, status = QStringLiteral("X"), patientType, userID, slip, quantity = QStringLiteral("1"), packageName,
            revenueID;
};
void OpenCathLabCase(const OpenTransaction& tx, const CathLabCase& kase);

// One pending line of a cash or clinical assessment (STATION..sp_CL_AssessmentEntry); a clinical
// line carries its remarks and specimen.
struct AssessmentLine {
    [[no_unique_address]] ByFieldName byName;
    QString hospNum, idNum, patientName;
    QDateTime when;
    QString itemID, quantity, assessmentNumber;
    Money amount;
    QString userID, revenueID, requestingDoctorID, requestingDoctorName;
    bool clinical = false;
    QString remarks, specimen;
};
void AppendAssessmentLine(const OpenTransaction& tx, const AssessmentLine& line);

// One stock item of a package entered in an assessment, kept pending with it
// (STATION..sp_CL_AssessmentEntry_PackageItems). The package carries the price; its items none.
struct AssessmentPackageItem {
    [[no_unique_address]] ByFieldName byName;
    QString hospNum, idNum, patientName;
    QDateTime when;
    QString itemID;
    double quantity = 0;
    QString assessmentNumber;
    Money amount;
    QString userID, revenueID, packageID;
};
void AppendAssessmentPackageItem(const OpenTransaction& tx, const AssessmentPackageItem& item);

// A stock item of a package that a late charge left unused, kept with its charge slip
// (STATION..sp_Save_PackageItems_Unused).
struct UnusedPackageItem {
    [[no_unique_address]] ByFieldName byName;
    QString idNum, packageID, revenueID, summaryCode;
    double quantity = 0;
    Money amount;
    QString locationID, userID, slip, itemID;
};
void SaveUnusedPackageItem(const OpenTransaction& tx, const UnusedPackageItem& item);

// One line of a return, in the department's request record under its credit memo
// (STATION..sp_Nurse_Save_CreditMemo_CommunicationFile).
struct ReturnRecord {
    [[no_unique_address]] ByFieldName byName;
    QString hospNum, idNum, revenueID, itemID;
    double quantityIssued = 0, quantityReturned = 0;
    Money amount; // the credit, positive
    QString chargeSlip, creditMemo, remarks, userID, stationID;
};
void SaveReturnRecord(const OpenTransaction& tx, const ReturnRecord& line);

// One request to a department through the ward's log book (STATION..Nurse_AppendNurseLogBook);
// gives the request number the log book took. An exam order also sends whether a portable machine
// is needed and why the procedure is asked for; a medicine or supply request does not.
struct NurseLogBookRequest {
    [[no_unique_address]] ByFieldName byName;
    QString hospNum, idNum, patientType, itemID;
    std::optional<Money> amount; // none when the item has no price (kept without one)
    QString quantity, dosage = QStringLiteral(" "), sectionID = QStringLiteral(" ");
    QDateTime when;
    QString revenueID, requestingDoctorID, userID, remarks, description, stationID, stat, genericFlag = QStringLiteral("0"),
            specimenID = QStringLiteral("0"), transplantID = QStringLiteral("0"), dialysisID = QStringLiteral("0");
    int amPickUp = 0;
    QString requestingDoctorName;
    bool examOrder = false;
    int portableMachine = 0;
    QString reasonOfProcedure;
};
QString AppendNurseLogBook(const OpenTransaction& tx, const NurseLogBookRequest& request);
// The requests a save sent, named for the words told when its commit's answer is lost and it proves
// kept ("saved as request 1234" / "saved as requests 1234, 1235"); none sent, nothing named.
void NameRequestSave(const OpenTransaction& tx, const QStringList& requestNums);

// A laboratory exam of an order, kept under the workstation's session for its STAT handling and
// request form (STATION..sp_Nurse_SaveStatRequest).
struct LabStatRequest {
    [[no_unique_address]] ByFieldName byName;
    QString examID, specimenID, sectionID, userID, stat, stationID;
    QDateTime when;
    QString session, idNum, requestNum;
};
void SaveLabStatRequest(const OpenTransaction& tx, const LabStatRequest& request);

// One medicine transcribed for the pharmacy under a transcription number
// (STATION..sp_Nurse_SaveTranscriptionNote).
struct TranscriptionNote {
    [[no_unique_address]] ByFieldName byName;
    QString hospNum, idNum, patientType = QStringLiteral("I"), itemID;
    Money amount;
    QString quantity, dosage;
    QDateTime when;
    QString revenueID = QStringLiteral("PH"), doctorID, userID, remarks, description, stationID, stat = QStringLiteral("Y"),
            genericFlag, transcriptionNumber, roomID;
};
void SaveTranscriptionNote(const OpenTransaction& tx, const TranscriptionNote& note);

// Revokes a request still open (STATION..sp_Nurse_Revoke_Request): the routine's answer, whose
// "Revoked" is above 0 when it was.
Recordset RevokeNurseRequest(const OpenTransaction& tx, const QString& requestNum, const QString& userID, const QString& reason);

// Revokes a pending line of an assessment (STATION..sp_Nurse_Revoke_Assessment): the routine's
// answer, whose "Revoked" is 1 when it was and whose "Status" says what the line is otherwise.
Recordset RevokeAssessmentLine(const OpenTransaction& tx, const QString& idNum, const QString& lineKey, const QString& userID, const QString& reason);

// Takes a request still open for processing: its request record and its log-book line (one made
// when another station's program sent it without) marked processed by whom and when. False, and
// nothing written, for a request processed or revoked since.
bool ProcessNurseRequest(const OpenTransaction& tx, const QString& requestNum, const QString& userID, const QDateTime& processDate, bool markPrinted);

// A request's form printed: its request record marked so ("P").
void MarkRequestPrinted(const OpenTransaction& tx, const QString& requestNum);

// The package items set for return on a charge slip, dropped before they are set again
// (Clinical_Area..CLDeleteCurrentReturned), and one set for return.
void ClearReturnedItems(const OpenTransaction& tx, const QString& idNum, const QString& slip);
struct ReturnedItemLine {
    [[no_unique_address]] ByFieldName byName;
    QString idNum, slip, revenueID, itemID;
    double quantity = 0;
    Money unitPrice, amount;
    QString userID;
};
void AppendReturnedItem(const OpenTransaction& tx, const ReturnedItemLine& line);

// One stock-card line of a charge or of its reversal: the stock-card line (its quantity the
// movement, so an issue is negative), the stock on hand at the location, and for a charge the
// station's log-book line under the slip. Returns the sequence number of the stock-card line it
// wrote, so a caller tags that very line. A line without an admission (an item of a package) is on
// no patient's ledger.
struct StockCardLine {
    [[no_unique_address]] ByFieldName byName;
    QString HospNum, IDNum; // both empty for the items of a package
    QString ItemID;
    QDateTime TransDate;
    QString RefNum;         // the charge slip
    double Quantity = 0;    // negative for a reversal
    Money Amount;           // 0 for the items of a package; negative for a reversal
    QVariant ExactAmount;   // a reversal of a line stored with more than whole centavos: as written; null: Amount
    QString UserID, DosageID, RequestDocID;
    QString LocationID;     // the stock location the items leave (or return to)
    QString RoomID;
    QString StockSection;   // "CS" or "PH"
    bool Reversal = false;
    QString PatientType;    // "I" or "O"
    QString CreditMemoNum;  // a return: the credit memo it came back under
    // The hospital keeps issues within the stock on hand (its stock checks on): an issue beyond what
    // the location holds now, under its held row, is refused (StockNotEnough).
    bool KeepWithinStock = false;
};
// An issue beyond the location's stock on hand, found under the stock's held row (another
// workstation's issue of the same item since the entry's check): refused in words, nothing posted.
class StockNotEnough : public DbError {
public:
    explicit StockNotEnough(const QString& words) : DbError(words) {}
};
// `logID`, when given, receives the number of the log-book line a charge's line got (0 for a reversal).
qint64 AppendStockCardLine(const OpenTransaction& tx, const StockCardLine& line, qint64* logID = nullptr);

// The tags a charge, a package's issue or a revocation puts on what the admission's charge wrote.
// The stock-card line of that number gets the package; and the remark when one is given.
void TagStockCardLine(const OpenTransaction& tx, const QString& idNum, qint64 sequence, const QString& packageID,
                      const QString& remarks = QString());
// The log-book line of that number (the one AppendStockCardLine wrote) gets the package.
void TagLogBookLine(const OpenTransaction& tx, const QString& idNum, qint64 logID, const QString& packageID);
// The item's stock-card and log-book lines on the slip that carry no package yet get this one (a
// package's items, which carry no admission of their own).
void TagPackageItemLines(const OpenTransaction& tx, const QString& idNum, const QString& slip, const QString& itemID, const QString& packageID);
// A log-book line of the admission revoked, by whom and when.
void RevokeLogBookLine(const OpenTransaction& tx, const QString& idNum, qint64 logID, const QString& userID, const QDateTime& when);
// A package item's line in the cath lab's log book, and the package's case on the slip, revoked.
void RevokeCathLabLogLine(const OpenTransaction& tx, const QString& idNum, qint64 logID);
void RevokeCathLabCase(const OpenTransaction& tx, const QString& idNum, const QString& slip, const QString& packageID);

// An item used under a consigned or an included-items panel of a charge, kept under its slip for
// the revocation to return (CLINICAL_AREA..tbCLPanelUsedItems); and one marked returned.
struct PanelUsedItem {
    [[no_unique_address]] ByFieldName byName;
    QString slip, panelKind, revenueID, itemID, description;
    double quantity = 0;
    Money amount;
    QString locationID, stockSection;
    QDateTime when;
    QString userID;
    QString idNum; // the slip's admission: not kept, it names whose ledger changed
    QString chargeRevenueID, chargeItemID; // the charge line it was used under, as billed
    qint64 logID = 0;                      // the log-book line of its issue
};
void AppendPanelUsedItem(const OpenTransaction& tx, const PanelUsedItem& item);
void ReturnPanelUsedItem(const OpenTransaction& tx, const QString& idNum, qint64 usedID);

// A return's lines: the log-book lines of the item on the slip take the returning station, and
// the stock-card lines of the credit memo the return's reason.
void SetLogBookStation(const OpenTransaction& tx, const QString& idNum, const QString& revenueID, const QString& itemID, const QString& slip,
                       const QString& stationID);
void SetCreditMemoRemarks(const OpenTransaction& tx, const QString& idNum, const QString& creditMemo, const QString& remarks);

// A package's own item replaced on the slip by the item charged in its place
// (Clinical_Area..SaveToCathReplacedItems).
struct ReplacedItem {
    [[no_unique_address]] ByFieldName byName;
    QString idNum, slip, packageID, packageItemID, itemID;
};
void SaveReplacedItem(const OpenTransaction& tx, const ReplacedItem& item);
// The stay's late charges posted: its mark of late charges cleared.
void ClearLateCharges(const OpenTransaction& tx, const QString& idNum);

// The stay's transplant and dialysis tags as an exam order leaves them (STATION..sp_Nurse_Update_OtherInfo);
// no view follows them.
void UpdatePatientOtherInfo(const OpenTransaction& tx, const QString& idNum, const QString& transplantID, const QString& dialysisID);
// The station's requests of that moment marked as sent to the ward's printer (STATION..spNurse_PrintToWard);
// no view follows the mark.
void MarkRequestsPrintedToWard(const OpenTransaction& tx, const QDateTime& when, const QString& stationID);
// The laboratory's direct charging of the order being saved (LABORATORY..Lab_NurseCharging2).
void ChargeLabRequests(const OpenTransaction& tx, const QString& idNum);
// The laboratory requests the direct charging charged get their reference number
// (STATION..sp_Nurse_Get_RequestNum_ReferenceNum, flag "X"): the number, empty when none was given.
QString GiveLabReferenceNumber(const OpenTransaction& tx, const QString& idNum, const QString& userID);
// A section's open requests of the admission marked for its direct charging by the section's own
// routine (StationDb::sp_Nurse_Save_XRCharging, _USCharging, _CTCharging or _HSCharging).
void MarkSectionRequestsForCharging(const OpenTransaction& tx, const Routine<const QString&>& charging, const QString& idNum);

// The medicines issued to the admission and not yet listed, added to its medicine list
// (STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines); the window that lists them reads it.
void AppendPatientMedicines(const OpenTransaction& tx, const QString& idNum);
// The pending notes of an item under a transcription number revoked (STATION..sp_Nurse_RevokeTranscriptionNotes);
// the window that revokes them reads them again.
void RevokeTranscriptionNotes(const OpenTransaction& tx, const QString& idNum, const QString& itemID, const QString& number);
