#pragma once
// The check of one admission's ledger across every window that posts to it: the bill, the stock
// card, the charge slips, the charging window's posted list, the bill-adjustment notes and the cash
// assessments with their credit memos. It answers what disagrees, in plain words, so a failing
// test says what is wrong; an empty list is a consistent ledger.
#include <QMap>
#include <QString>
#include <QStringList>

class Connection;

namespace LedgerCheck {

// What disagrees in the ledger of the admission (in-patient or out-patient visit):
// - every charge is on the bill once (one debit line per slip, department and item, unless each
//   line of the item has a log-book line of its own, the rows of one save; a package charged to
//   the admission on one slip only until it is revoked), on its slip with the same quantity and
//   amount and a description, and in the posted list;
// - where each line of an item on a slip has its own log-book line, each revocation reversed one
//   line and marked it revoked there: as many lines marked as reversal lines on the bill;
// - every medicine or supply issued to the admission is billed on its slip with the quantity and
//   amount issued, and every slip line is billed (a reprint's lines of what came back, with their
//   minus signs, only of an item charged under the slip);
// - a revocation or return brings back exactly what it reverses: a reversal reverses a charge of
//   its slip and never more than was charged, a charge reversed to nothing has nothing left of its
//   quantity, what went back to stock is what left the bill, each reversal has its adjustment
//   note, and the items issued under a revoked package are all back;
// - the posted list holds the bill's lines of the station's departments, and its total is theirs;
// - for every item of a slip, what was revoked plus what came back under credit memos (tied to
//   the slip by the memo's stock-card lines) never exceeds what was charged, and the stock card's
//   net is what was issued less what was returned less what was revoked;
// - what is still billed of an item under a department is what is still out of that department's
//   stock room, and a slip all of whose lines were revoked or came back leaves nothing on the bill;
// - a package's items recorded as returned were issued under its slip, no more than it issued;
// - every stored amount (bill, stock card, slip lines, adjustment notes, assessments, credit memo
//   advices, the package log book and returned items) is a whole number of centavos;
// - the posted list holds the bill's lines, quantity and amount alike;
// - a cash credit memo credits only paid items of its receipt, and the memos of an item together
//   never more than was paid.
QStringList Discrepancies(Connection& c, const QString& idNum);

// What each stock room holds of each item beside what its stock card moved there (on hand less the
// card's net movements), by room and item: every movement changes both, so it stays as it was.
using RoomBalances = QMap<QString, double>; // room|item
RoomBalances StockRoomBalances(Connection& c);
// The rooms whose on hand of an item no longer follows their stock card since `before` was taken.
QStringList OnHandDiscrepancies(Connection& c, const RoomBalances& before);

} // namespace LedgerCheck
