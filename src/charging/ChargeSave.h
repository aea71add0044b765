#pragma once
#include "platform/db/DbError.h"
// The posting of a charging save: every complete row of the entry grid charged to one account
// under one new charge slip number, all in one transaction with one server time. Nothing is left
// behind by a save that fails, and no number is used up by it.
#include "charging/ChargeEntryLine.h"
#include "platform/text/Money.h"
#include "shared/orders/RequestChecks.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class Connection;
class OpenTransaction;

// A row of a package item panel as the save posts it: an item used under a consigned package or
// included with an equipment charge, issued from its stock location without a bill of its own.
struct PanelItemLine {
    QString dept, item, description;
    double quantity = 0;
    Money amount;
    QString location; // the stock location of the item's department
};

struct ChargeSaveInput {
    // The account and where it is charged from: the window's own patient, never the lists' choice
    // nor what its boxes show.
    QString hospNum, idNum, room, stationCode;
    QString patientType;              // "I" or "O"
    QString userId;                   // the validated user
    QString doctorId, doctorName;     // the requesting doctor; both may be empty
    QString rateOption;               // "R" Regular, "V" Over Time, "O" On-Call, "" none
    QString counterStation;           // the station whose slip counter is used
    QString slipMask;                 // the station's number mask for slip numbers ("" none)
    QList<ChargeEntryLine> lines;     // the complete rows, in grid order
    // The used items of the consigned package and the items included with equipment: posted once,
    // with the first row of a consigned package or of an equipment package.
    QList<PanelItemLine> ConsignedItems, IncludedItems;
    // Late charges of a discharged, billed account (the receivable update): every row is charged
    // as it stands (a package's rows too, each with its own amount), and the account's late-charge
    // flag is cleared. A medicine or supply goes on the bill under its department in either mode.
    bool lateCharges = false;
    // The items' postings of the day as the entry saw them when they were typed: an item of the rows
    // posted since (at another workstation) refuses the save (ItemPostedMeanwhile).
    QList<RepeatQuestionBasis> postedTodaySeen;
    // The hospital keeps issues within the stock on hand: each stock row is posted only while its
    // location holds enough (StockNotEnough), whatever another workstation issued since the check.
    bool keepWithinStock = false;
    // Posted after the rows, inside the save's transaction, with the save's slip and time.
    std::function<void(const OpenTransaction&, const QString& slip, const QDateTime& at)> AfterRows;
};

struct ChargeSaveResult {
    QString slipNumber;   // "" when no row was posted
    QDateTime serverDate; // the time of every posting of the save
    // Whether the panel items were posted (their panel then starts afresh).
    bool consignedPosted = false, includedPosted = false;
};

// Whether a department is the one a station parameter names, by the key rule; an empty parameter
// names none.
bool IsStationDepartment(const QString& department, const QString& parameter);

// The refusal of a pharmacy row without a dosage while the station asks for dosages, naming the
// row's own item (the catalogue's name, else the description); "" when the row may be posted.
// A failed look-up reaches the caller.
QString DosageRefusal(Connection& c, const QString& dept, const QString& itemCode, const QString& location,
                      const QString& description, const QString& dosageID);

// The refusal of the first package of the lines that would be billed at 0.00 (no rate for the
// rate option chosen), naming the package; "" when every package has its amount. Only the current
// package scheme bills a package line. A failed look-up reaches the caller.
QString ZeroPackageRefusal(Connection& c, const QList<ChargeEntryLine>& lines);

// A package of the rows would be billed at 0.00: the save is refused and nothing is posted.
class PackageWithoutAmount : public DbError {
public:
    explicit PackageWithoutAmount(const QString& refusal);
};

// A package of the rows was charged to the admission since it was entered (at another
// workstation): the save is refused with the entry's own words and nothing is posted.
class PackageChargedBefore : public DbError {
public:
    PackageChargedBefore();
};

// An item of the rows was posted to the admission after the entry asked about the day's postings
// of it (at another workstation): the save is refused in words naming it, and nothing is posted.
class ItemPostedMeanwhile : public DbError {
public:
    explicit ItemPostedMeanwhile(const QString& words);
};

// The department's own charges (a line of its revenue code, or a package, billed under it) go to a
// registration still standing: where the station registers cases and every case of the admission
// is revoked, throws ChangedElsewhere with the refusal in words (who revoked it and when). A
// revocation refuses a registration that has such charges, checking under the stay's row, which a
// save takes too: whichever goes second is refused. The charging entry asks it before its
// questions; the save asks it again under that row. A failed look-up reaches the caller.
void RefuseRevokedRegistration(Connection& c, const QString& idNum, const QList<ChargeEntryLine>& lines);

// Posts the rows (none: nothing is taken or written) in one transaction that holds the stay's row
// first and makes the window's checks again before anything is posted (not for late charges,
// which charge every row of a closed account as it stands): the account closed by billing
// (AccountClosedRefusal), the patient cleared by the department (DepartmentClearedRefusal), a
// package of the rows charged meanwhile (PackageChargedBefore), an item of the rows posted since the
// entry asked about it (ItemPostedMeanwhile); for late charges too, a registration
// revoked since (RefuseRevokedRegistration). Errors reach
// the caller after the transaction has been rolled back; PackageWithoutAmount for a package that
// would be billed at 0.00; MissingSlipCounter when the station has
// no slip counter.
ChargeSaveResult SaveChargeRows(Connection& c, const ChargeSaveInput& in);
