#pragma once
// The lines a posted charge leaves in the hospital's tables, written the same way by the charging
// save and by the stand-ins of the charging procedures.
#include <QDateTime>
#include <QString>

#include "platform/text/Money.h"

class Connection;

// One line of a patient's bill: BILLING..tbBillDailyBill for an admission, tbBillOPDailyOut (with
// the hospital number and the slip as its charge slip) for an out-patient visit.
struct BillingLine {
    QString HospNum, IDNum;
    QDateTime TransDate;
    QString RevenueID, DrCr, ItemID;
    double Quantity = 0;
    QString RefNum;
    Money Amount;
    QString UserID, RoomID, RequestDocID, ARCode, DoctorName;
};
void InsertBillingLine(Connection& c, const BillingLine& line);

// SQL giving the charge slip of a line of the patient's bill under the alias: an out-patient line
// carries it in ChargeSlip (older ones only in Refnum), an in-patient line in Refnum.
QString BillSlipSql(const QString& alias, bool outPatient);

// SQL giving the stock room the medicine or supply of the bill line `B` (a line of `billTable`)
// left from, '' for a service. A slip may issue one item under two departments, each from its
// own room: the line's room is its department's room where the slip's stock card moved the item,
// else the first room the slip moved it from that is no other department's room of the item on the
// slip, else the first room the slip moved it from.
QString ChargeLineRoomSql(const QString& billTable, bool outPatient);

// SQL giving the name of a consigned package from the item code a bill line carries for it (the
// consigned packages' own item, billed under the department's code); NULL for any other item.
QString ConsignedPackageNameSql(const QString& itemColumn);

// SQL naming a bill line without an item code (a package adjustment is charged to its department
// alone) by its department's name from the revenue codes joined under `revenueAlias`; NULL for a
// line with an item code.
QString ItemlessLineNameSql(const QString& billAlias, const QString& revenueAlias);

// One printed line of a charge slip, kept under the slip's number.
void AddChargeSlipLine(Connection& c, const QString& slip, const QString& revenueID, const QString& itemID,
                       const QString& description, double quantity, Money amount);
