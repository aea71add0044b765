#pragma once
// The lines a posted charge leaves in the hospital's tables, written the same way by the charging
// save and by the stand-ins of the charging procedures.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include "hospital/ByFieldName.h"
#include "platform/text/Money.h"

class Connection;
class OpenTransaction;
class Recordset;

// One line of a patient's bill: BILLING..tbBillDailyBill for an admission, tbBillOPDailyOut (with
// the hospital number and the slip as its charge slip) for an out-patient visit. The admission's
// ledger changed (PostingChanges). Posted inside the open transaction it is given, as every posting
// call.
struct BillingLine {
    [[no_unique_address]] ByFieldName byName;
    QString HospNum, IDNum;
    QDateTime TransDate;
    QString RevenueID, DrCr, ItemID;
    double Quantity = 0;
    QString RefNum;
    Money Amount;
    QString UserID, RoomID, RequestDocID, ARCode, DoctorName;
    // The reversal of a line another program stored with more than whole centavos: the amount as
    // written (-100.005), which Amount rounds; null: Amount.
    QVariant ExactAmount;
};
void InsertBillingLine(const OpenTransaction& tx, const BillingLine& line);

// SQL giving the charge slip of a line of the patient's bill under the alias: an out-patient line
// carries it in ChargeSlip (older ones only in Refnum), an in-patient line in Refnum.
QString BillSlipSql(const QString& alias, bool outPatient);

// SQL over a stock-card or log-book line under a slip: the line is the admission's (`column` by the
// key rule, bound to one "?", the admission) or names none, as the lines of a package's items are
// written (the package's line bills them). Another admission's lines under the same slip number
// are not the admission's.
QString OwnOrUnnamedSql(const QString& column);

// SQL giving the stock room the medicine or supply of the bill line `B` (a line of `billTable`)
// left from, '' for a service. A slip may issue one item under two departments, each from its
// own room: the line's room is its department's room where the slip's stock card moved the item,
// else the first room the slip moved it from that is no other department's room of the item on the
// slip, else the first room the slip moved it from.
QString ChargeLineRoomSql(const QString& billTable, bool outPatient);

// SQL true for a line of the patient's bill (alias) that takes back rather than charges: a credit,
// or a line of negative quantity or amount (a revocation).
QString BillReversalSql(const QString& alias);
// SQL: the amount and the quantity of a line of the patient's bill (alias) as the bill counts them
// (its database rules, the list of charges): a credit ("C", in capitals) written positive takes
// them off; any other line counts as written, another program's "c" as a charge.
QString SignedBillAmountSql(const QString& alias);
QString SignedBillQuantitySql(const QString& alias);

// What keys a posted line: its own bill line (BillLineID). The save writes a charge's bill line
// together with its log-book line (STATION..tbNurseLogbook, under the slip) and, for a medicine or
// supply, its issue on the stock card, all of one quantity, so among the charges of one item on one
// slip of an admission a bill line goes with the first log-book line and issue of its quantity not
// yet paired, a line left without with the first left over (each in the order written). What the
// line's own records say of it:
struct PostedLineRecords {
    qint64 logID = 0;    // its log-book line; 0 when it has none of its own
    QString logStatus;   // "R" once the line was revoked
    QString packageID;   // the package the log book tags it with
    QString dosageID;    // of its issue on the stock card
    QString issueRoom;   // the stock room of its issue; "" when nothing was issued under it
};
// The records of each charge line of the admission (only of the slip and item when given), by
// BillLineID; reversals, the lines of credit memos and lines with neither a log-book line nor an
// issue of their own have none (their records read empty). The admission's lines and
// records are found by the key rule (KeySql), whatever spelling of the number their writer stored.
QHash<qint64, PostedLineRecords> PostedLineRecordsOf(Connection& c, const QString& idNum, const QString& slip = QString(),
                                                     const QString& item = QString());

// The admission's stock-card lines found by the key rule, in the order written: RefNum, ItemID,
// LocationID, PackageID, DosageID, Quantity, CreditMemoNum, Remarks (StockCardRead), as stored. What
// the list of charges reads of the stock card, in one statement.
namespace StockCardRead {
enum Field { RefNum, ItemID, LocationID, PackageID, DosageID, Quantity, CreditMemoNum, Remarks };
}
Recordset AdmissionStockCardLines(Connection& c, const QString& idNum);
// The statements of AdmissionStockCardLines and of PostedLineRecordsOf(c, idNum, stockCard) sent to
// the server ahead of them, in that order (Connection::sendAhead).
void SendAdmissionStockCardAndRecordsAhead(Connection& c, const QString& idNum);
// The slip and the item of a result's row as the key rule reads them, in one text ("SLIP\nITEM"):
// the posted lines, their records and their stock-card lines are matched by it.
QString SlipItemKey(const Recordset& rs, int row, int slipField, int itemField);
// A slip's item (SlipItemKey) in a stock room, the room read by the key rule: one key of the three.
QString SlipItemRoomKey(const QString& slipItem, const QString& room);
// The same key for a look-up, written into a buffer of its own and viewed there without a string
// made of it: the key holds until the next one is made; it is never to be kept.
class SlipItemKeyView {
public:
    QString of(const Recordset& rs, int row, int slipField, int itemField);

private:
    char16_t m_buffer[64];
};
// The slip and item of each of the admission's stock-card lines (AdmissionStockCardLines), as
// SlipItemKey reads them, in its order: made once for a list, which pairs and tags by them thrice.
QList<QString> StockCardSlipItems(const Recordset& stockCard);
// A text field of a row without the blanks around it, as DbValue::text(...).trimmed() reads it,
// made from where the result keeps it (no variant in between); a null or blank text gives "".
QString TrimmedTextAt(const Recordset& rs, int row, int field);
// A field of a row as DbValue::toLong reads it, without a variant made of a whole number.
qint64 WholeNumberAt(const Recordset& rs, int row, int field);
// The records of each charge line of the admission, as above, the issues taken from its stock-card
// lines already read (AdmissionStockCardLines) with their slips' items (StockCardSlipItems).
QHash<qint64, PostedLineRecords> PostedLineRecordsOf(Connection& c, const QString& idNum, const Recordset& stockCard,
                                                     const QList<QString>& slipItems);

// A return is credited on the bill under its credit memo's number, and its stock-card line (stock
// back in, under the same memo) carries the slip the item was charged on: among the credits of one
// item under one memo, the n-th goes with the n-th of those lines, in the order written. What those
// lines say of each credit, by memo and item (SlipItemKey), from the admission's stock-card lines
// already read (AdmissionStockCardLines) with their slips' items (StockCardSlipItems):
struct ReturnedStock {
    QString slipItem;  // the slip and item it came back from, as SlipItemKey reads them
    QString slip;      // that slip as stored, without the blanks around it
    QString room;      // the stock room it came back into
    QString packageID; // as its stock-card line is tagged
};
QHash<QString, QList<ReturnedStock>> ReturnsOnStockCard(const Recordset& stockCard, const QList<QString>& slipItems);

// The department a return is credited under on the bill: "PC" for medicines, "CC" for supplies.
QString ReturnDepartment(bool supplies);

// The remark that sets the stock lines of a late charge's package apart from the issues of the
// charge lines of the slip (a package typed as one row issues its items without bill lines).
QString PackageIssueRemark();

// SQL giving the name of a consigned package from the item code a bill line carries for it (the
// consigned packages' own item, billed under the department's code); NULL for any other item.
QString ConsignedPackageNameSql(const QString& itemColumn);

// SQL naming a bill line without an item code (a package adjustment is charged to its department
// alone) by its department's name, `departmentName` (SQL over the revenue codes); NULL for a line
// with an item code.
QString ItemlessLineNameSql(const QString& billAlias, const QString& departmentName);

// One printed line of a charge slip, kept under the slip's number.
void AddChargeSlipLine(Connection& c, const QString& slip, const QString& revenueID, const QString& itemID,
                       const QString& description, double quantity, Money amount);
