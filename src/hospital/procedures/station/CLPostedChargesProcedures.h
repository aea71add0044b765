#pragma once
// The STATION routines of the admission's posted charges: the list, what is left of a line, and a
// line's reversal.
#include "platform/db/Routine.h"

#include <QString>
#include <QtGlobal>
#include <optional>

struct ServiceReversal;

namespace StationDb {
// Admission number. The admission's lines posted under the departments the station charges
// (STATION..tbCLChargingCodes), oldest first, reversals included, and the
// returns of their items, each credit under the slip the item came back from (its room and package
// those of its stock-card line), in the columns the list shows: department, item, description,
// quantity, amount ("#,##0.00", a reversal negative), charge slip, date and time, user, stock
// location (the room the line's own stock-card lines moved the item from: blank for services),
// package code (blank for a line that is no package), dosage ID (of the line's issue) and the
// line's key (its BillLineID).
extern const Routine<const QString&> List_All_CLCharges;
// Admission number, item, charge slip, department, and the line when one is chosen: the BillLineID
// of the posted line. One row when lines are posted under them, no row otherwise: Amount and
// Quantity, what is left of the department's line after its reversals and after what came back
// under credit memos into the room the line left from (a return is billed under its memo's number;
// its stock-card line, under the slip, ties it to the charge), and LocationID, that room ('' for a
// service). Given the line (or when the department has only one line of the item on the slip),
// what is left of that line itself (never more than is left of its department's lines), with LogID
// and PackageID, its log-book line and package, and IssueRoom, the room of the issue its save
// recorded under it ('' for none); a reversal line has nothing left, nor has a return's credit that
// the list shows under the slip.
extern const Routine<const QString&, const QString&, const QString&, const QString&, std::optional<qint64>> sp_VerifyCL_Charges;
// The line a text of the list names (its key, as the list shows it) for sp_VerifyCL_Charges; none
// for a blank text.
std::optional<qint64> PostedLineID(const QString& text);
// Posts the reversing line on the account (the amount and quantity as listed, positive) and keeps
// the supervisor and the reason in a bill-adjustment note.
extern const Routine<const ServiceReversal&> Nurse_UpdateCharging;
}
