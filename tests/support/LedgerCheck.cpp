/*
 * Checks one admission's books against each other and returns a sentence for each disagreement.
 * Ledger::read() loads the bill, the stock card and the log book once and derives the lookup
 * tables the checks share; check() then runs the checks in a fixed order, and their findings
 * gather in m_out. Some checks query further tables, such as the printed slips, the posted list
 * and the cash credit memos. Rows are matched in memory through text keys such as slip|dept|item,
 * with amounts in whole hundredths. The stock-room functions at the end work without Ledger, by
 * comparing two snapshots.
 */
#include "support/LedgerCheck.h"

#include "platform/text/Key.h"

#include "hospital/StayTables.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Money.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <cmath>
#include <utility>

namespace {

// Money and quantities compared in hundredths, as the columns keep them.
qint64 hundredths(double v) { return qint64(std::llround(v * 100.0)); }
// Gives two decimals, so 1250 becomes "12.50". The text also serves as a part of keys in slipLines
// and postedList, where both sides must be written by this same function to match.
QString money(qint64 h) { return QString::number(double(h) / 100.0, 'f', 2); }
// Whole quantities lose their decimals: 200 gives "2" and 250 gives "2.50". Like money(), it also
// builds key parts, so a change of format must reach both sides of a comparison.
QString qty(qint64 h) { return h % 100 == 0 ? QString::number(h / 100) : money(h); }

// A line as the bill or the printed slip holds it, in the bill's sign: a charge is positive, a
// reversal or a return's credit negative.
struct BillLine {
    QString dept, item, slip;
    qint64 quantity = 0, amount = 0;
    // The amount decides, and the quantity only where the amount is zero: a free item of quantity
    // 1 is a charge, one of quantity -1 a reversal. A line with both at zero counts as a reversal.
    bool charge() const { return amount > 0 || (amount == 0 && quantity > 0); }
};

// A movement on the stock card. An empty memo marks an issue or a revocation, a filled one a
// return. The checks subtract the quantity but add the amount to reach the bill's sign, so an
// issue of 2 for 50.00 stands here as quantity -200 and amount 5000.
struct StockLine {
    QString item, slip, memo, package, location;
    qint64 quantity = 0, amount = 0; // the stock card's sign: an issue is negative
    bool onAccount = false;          // written under the admission (not an item of a package or panel)
};

// The net of several bill lines under one key, with the charges and reversals also counted: a net
// of zero alone would not tell a line charged and revoked from one that was free.
struct Totals {
    qint64 quantity = 0, amount = 0;
    int charges = 0, reversals = 0;
    void add(const BillLine& l)
    {
        quantity += l.quantity;
        amount += l.amount;
        ++(l.charge() ? charges : reversals);
    }
};

// What the checker reads once per call.
class Ledger {
public:
    // Keeps a reference, so the connection must outlive the object. The number is trimmed once
    // here because the statements compare it with a plain equality.
    Ledger(Connection& c, const QString& idNum) : m_c(c), m_id(idNum.trimmed()) {}
    QStringList check();

private:
    void read();
    void chargesOnceAndReversalsBounded();
    void packagesOnce();
    void linesRevokedOnce();
    void stockAgainstBill();
    void itemsOfRevokedCharges();
    void slipLines();
    void postedList();
    void adjustmentNotes();
    void cashCreditMemos();
    void slipItemsBounded();
    void stockRooms();
    void settledSlipsNetZero();
    void packageReturnedItems();
    void wholeCentavos();
    // Gives "?, ?, ?" for 3 and nothing for 0. Callers with no slips must skip the statement or
    // put NULL in the list, as an empty IN () is not standard SQL.
    QString placeholders(int n) const { return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")); }
    // One parameter for each slip, in the order of m_slips, to go with
    // placeholders(m_slips.size()). Where a statement has other parameters before the list, they
    // must be put in front of these.
    QVariantList slipParams() const
    {
        QVariantList p;
        for (const QString& s : m_slips) p << s;
        return p;
    }
    // The checks split the key again and read its parts by position: 0 is the slip, 1 the
    // department, 2 the item. This holds only while no code contains the bar itself.
    static QString key(const QString& slip, const QString& dept, const QString& item) { return slip + QLatin1Char('|') + dept + QLatin1Char('|') + item; }
    void say(const QString& s) { m_out << s; }

    Connection& m_c;
    const QString m_id;
    QList<BillLine> m_bill;
    QList<StockLine> m_stock;
    // Slips found only on the stock card are added too, so that goods issued without a bill line
    // are still read and compared. Each number stands once.
    QStringList m_slips;           // every slip and memo number the bill carries, in order
    // Filled from the stock lines on the account that carry a memo number. A bill line is taken
    // for a return's credit when its slip number is in this set, and for an ordinary charge or
    // reversal otherwise.
    QSet<QString> m_memos;         // the credit memos of returns
    // A return's credit (under its memo) with the slip and room its stock-card line brought the item
    // back under: the n-th credit of an item under a memo goes with the n-th such line.
    struct Credit {
        // The credit as billed: its slip field holds the memo number, while the slip the item was
        // first charged on is in the member below.
        BillLine line;
        QString slip, room;
        bool listed = false; // a station department's charge of the item on the slip left that room
    };
    QList<Credit> m_credits;
    QSet<QString> m_stationDepts;  // the departments the charging window lists
    // Departments without a stock room are absent, so a lookup must be tested with contains()
    // before the room is used.
    QHash<QString, QString> m_roomOf; // department -> its stock room
    QMap<QString, Totals> m_byCharge; // slip|dept|item, returns left out
    // Counted over all departments together, because the log book's lines are read by slip and
    // item alone.
    QHash<QString, int> m_chargesOf, m_reversalsOf; // slip|item: charge and reversal lines on the bill
    struct LogLines {
        int lines = 0, revoked = 0;
    };
    QHash<QString, LogLines> m_logLines; // slip|item: the log book's lines under the slip
    QStringList m_out;
};

// read() must come first, as the checks work on what it loads. They leave the shared tables
// unchanged, so their order here only sets the order of the messages.
QStringList Ledger::check()
{
    read();
    chargesOnceAndReversalsBounded();
    linesRevokedOnce();
    packagesOnce();
    stockAgainstBill();
    itemsOfRevokedCharges();
    slipLines();
    postedList();
    adjustmentNotes();
    cashCreditMemos();
    slipItemsBounded();
    stockRooms();
    settledSlipsNetZero();
    packageReturnedItems();
    wholeCentavos();
    return m_out;
}

// The order of the steps matters. The bill gives the slip numbers, these select the stock lines,
// those name the credit memos, and only with the memos known can the bill lines be parted into
// charges, reversals and returns.
void Ledger::read()
{
    // An out-patient line goes by its charge slip, or by Refnum where that is null or empty; the
    // lines of other admissions go by Refnum alone.
    const bool out = IsOutPatientNumber(m_id);
    const QString slip = out ? QStringLiteral("COALESCE(NULLIF(B.ChargeSlip, ''), B.Refnum)") : QStringLiteral("B.Refnum");
    // A credit stored with a positive amount is turned negative, so 50.00 with DrCr 'C' reads as
    // -50.00, while one stored negative stays as it is. The order by BillLineID is needed by the
    // checks that pair the n-th line here with the n-th line elsewhere.
    const Recordset bill = m_c.query(QStringLiteral("SELECT B.RevenueID, B.ItemID, %1 AS Slip, B.Quantity, "
                                                    "CASE WHEN B.DrCr = 'C' AND B.Amount > 0 THEN -B.Amount ELSE B.Amount END AS Amount "
                                                    "FROM %2 B WHERE B.IDNum = ? ORDER BY B.BillLineID")
                                         .arg(slip, StayTables::Of(m_id).charges),
                                     {m_id});
    for (int r = 0; r < bill.recordCount(); ++r) {
        BillLine l;
        // Codes and slip numbers pass through KeyText here as they do for the stock card and the
        // log book, so that one key finds the lines of all three.
        l.dept = KeyText(bill.textAt(r, QStringLiteral("RevenueID")));
        l.item = KeyText(bill.textAt(r, QStringLiteral("ItemID")));
        l.slip = KeyText(bill.textAt(r, QStringLiteral("Slip")));
        l.quantity = hundredths(DbValue::toDouble(bill.valueAt(r, QStringLiteral("Quantity"))));
        l.amount = hundredths(DbValue::toDouble(bill.valueAt(r, QStringLiteral("Amount"))));
        m_bill << l;
        if (!m_slips.contains(l.slip)) m_slips << l.slip;
    }
    // The admission's own stock lines, and every line under one of its slips (the items of its
    // packages and panels are issued under the slip without the admission).
    const Recordset own = m_c.query(QStringLiteral("SELECT DISTINCT RefNum FROM INVENTORY..tbInvStockCard WHERE IDNum = ?"), {m_id});
    for (int r = 0; r < own.recordCount(); ++r) {
        const QString s = KeyText(own.textAt(r, QStringLiteral("RefNum")));
        if (!m_slips.contains(s)) m_slips << s;
    }
    if (!m_slips.isEmpty()) {
        // The admission number fills the first placeholder and the slips the rest, so the
        // parameters must keep that order. Rows come in card order, which the pairing of credits
        // with returned lines below depends on.
        const Recordset stock = m_c.query(QStringLiteral("SELECT IDNum, ItemID, RefNum, Quantity, Amount, CreditMemoNum, PackageID, LocationID "
                                                         "FROM INVENTORY..tbInvStockCard WHERE IDNum = ? OR RefNum IN (%1) "
                                                         "ORDER BY SequenceNumber")
                                              .arg(placeholders(int(m_slips.size()))),
                                          QVariantList{m_id} + slipParams());
        for (int r = 0; r < stock.recordCount(); ++r) {
            StockLine l;
            // The statement also selects by slip, so a row may belong to no admission. Only rows
            // with this admission's number are compared with the bill; the others go to
            // itemsOfRevokedCharges.
            l.onAccount = SameKey(stock.textAt(r, QStringLiteral("IDNum")), m_id);
            l.item = KeyText(stock.textAt(r, QStringLiteral("ItemID")));
            l.slip = KeyText(stock.textAt(r, QStringLiteral("RefNum")));
            l.memo = KeyText(stock.textAt(r, QStringLiteral("CreditMemoNum")));
            l.package = KeyText(stock.textAt(r, QStringLiteral("PackageID")));
            l.location = KeyText(stock.textAt(r, QStringLiteral("LocationID")));
            l.quantity = hundredths(DbValue::toDouble(stock.valueAt(r, QStringLiteral("Quantity"))));
            l.amount = hundredths(DbValue::toDouble(stock.valueAt(r, QStringLiteral("Amount"))));
            if (l.onAccount && !l.memo.isEmpty()) m_memos.insert(l.memo);
            m_stock << l;
        }
    }
    // Only departments that name a stock room are kept, and the others are left out of the room
    // checks. If a department came up twice, the later row would replace the earlier.
    const Recordset rooms = m_c.query(QStringLiteral("SELECT RevenueID, LocationID FROM BUILD_FILE..tbCoRevenueCode "
                                                     "WHERE COALESCE(LocationID, '') <> ''"));
    for (int r = 0; r < rooms.recordCount(); ++r)
        m_roomOf.insert(KeyText(rooms.textAt(r, QStringLiteral("RevenueID"))), KeyText(rooms.textAt(r, QStringLiteral("LocationID"))));
    const Recordset depts = m_c.query(QStringLiteral("SELECT RevenueID FROM STATION..tbCLChargingCodes"));
    for (int r = 0; r < depts.recordCount(); ++r) m_stationDepts.insert(KeyText(depts.textAt(r, QStringLiteral("RevenueID"))));
    // The pointers lead into m_stock, which must not grow or change from here until the credits
    // are built.
    QHash<QString, QList<const StockLine*>> back;  // memo|item: the stock lines back in, in order
    QSet<QString> issuedFrom;                       // slip|item|room of every issue on the account
    for (const StockLine& l : std::as_const(m_stock)) {
        if (!l.onAccount) continue;
        if (!l.memo.isEmpty() && l.quantity > 0) back[l.memo + QLatin1Char('|') + l.item] << &l;
        // Remembers which room an item left, so that a return can be told to have come back into a
        // room the slip issued it from.
        if (l.memo.isEmpty() && l.quantity < 0) issuedFrom.insert(l.slip + QLatin1Char('|') + l.item + QLatin1Char('|') + l.location);
    }
    QSet<QString> stationCharged; // slip|item
    QHash<QString, int> creditsSeen;
    for (const BillLine& l : std::as_const(m_bill))
        if (l.charge() && !m_memos.contains(l.slip) && m_stationDepts.contains(l.dept)) stationCharged.insert(l.slip + QLatin1Char('|') + l.item);
    // Gives each credit the slip and room its goods came back under. If a memo credits an item
    // twice and its stock lines name slips S1 and S2 in that order, the first credit goes to S1
    // and the second to S2.
    for (const BillLine& l : std::as_const(m_bill)) {
        if (!m_memos.contains(l.slip) || l.charge()) continue;
        const QList<const StockLine*> lines = back.value(l.slip + QLatin1Char('|') + l.item);
        const int n = creditsSeen[l.slip + QLatin1Char('|') + l.item]++;
        // A credit with no stock line left to pair with gets no entry in m_credits. The memo's
        // totals are still compared in stockAgainstBill and slipItemsBounded.
        if (n >= lines.size()) continue;
        Credit c{l, lines[n]->slip, lines[n]->location};
        const QString slipItem = c.slip + QLatin1Char('|') + l.item;
        // Both must hold: a listed department charged the item on the original slip, and that slip
        // issued it from the room it came back into. postedList counts only such returns.
        c.listed = stationCharged.contains(slipItem) && issuedFrom.contains(slipItem + QLatin1Char('|') + c.room);
        m_credits << c;
    }
    for (const BillLine& l : std::as_const(m_bill))
        if (!m_memos.contains(l.slip)) {
            // Credits under a memo stay out of these sums, so a return does not look like a
            // reversal of a charge that was not on that number.
            m_byCharge[key(l.slip, l.dept, l.item)].add(l);
            if (l.charge()) ++m_chargesOf[l.slip + QLatin1Char('|') + l.item];
            else ++m_reversalsOf[l.slip + QLatin1Char('|') + l.item];
        }
    // One row for each slip and item, with its number of lines and how many of them carry status
    // 'R'. Lines without a reference number cannot be tied to a slip and are left out.
    const Recordset log = m_c.query(QStringLiteral("SELECT UPPER(TRIM(ReferenceNum)) AS ReferenceNum, UPPER(TRIM(ItemID)) AS ItemID, COUNT(*) AS Lines, "
                                                   "SUM(CASE WHEN RecordStatus = 'R' THEN 1 ELSE 0 END) AS Revoked "
                                                   "FROM STATION..tbNurseLogbook WHERE IDNum = ? AND COALESCE(ReferenceNum, '') <> '' "
                                                   "GROUP BY UPPER(TRIM(ReferenceNum)), UPPER(TRIM(ItemID))"),
                                    {m_id});
    // the statement's groups are not the rule's (its UPPER leaves "ã" small): their lines add up
    for (int r = 0; r < log.recordCount(); ++r) {
        LogLines& lines = m_logLines[KeyText(log.textAt(r, QStringLiteral("ReferenceNum"))) + QLatin1Char('|') + KeyText(log.textAt(r, QStringLiteral("ItemID")))];
        lines.lines += int(DbValue::toLong(log.valueAt(r, QStringLiteral("Lines"))));
        lines.revoked += int(DbValue::toLong(log.valueAt(r, QStringLiteral("Revoked"))));
    }
}

// Where every charge of an item on a slip has its own log-book line, each revocation reversed one
// line and marked that line revoked: as many lines marked as reversals, never more than charges.
void Ledger::linesRevokedOnce()
{
    for (auto it = m_chargesOf.cbegin(); it != m_chargesOf.cend(); ++it) {
        const LogLines log = m_logLines.value(it.key());
        if (log.lines < it.value()) continue; // lines known only by their department
        // With three charges, three log lines and one reversal, exactly one log line must be
        // marked. None marked means the revocation missed the log book, two that it marked too
        // many.
        const int reversals = m_reversalsOf.value(it.key());
        if (log.revoked == reversals) continue;
        const QStringList k = it.key().split(QLatin1Char('|'));
        say(QStringLiteral("%1 under slip %2 has %3 reversal line(s) on the bill but %4 of its %5 line(s) marked revoked in the log book.")
                .arg(k[1], k[0])
                .arg(reversals)
                .arg(log.revoked)
                .arg(it.value()));
    }
}

// Works on the net of each slip, department and item, with returns already left out. A charge may
// be reversed in part, but not below zero, nor to zero in only one of quantity and amount.
void Ledger::chargesOnceAndReversalsBounded()
{
    for (auto it = m_byCharge.cbegin(); it != m_byCharge.cend(); ++it) {
        const QStringList k = it.key().split(QLatin1Char('|'));
        const QString what = QStringLiteral("%1 %2 under slip %3").arg(k[1], k[2], k[0]);
        // A repeated charge passes if the log book has a line for each charge of the item on the
        // slip. Two charges with two log lines are two rows entered; two charges with one log line
        // are reported as a double posting.
        const Totals& t = it.value();
        // rows of one save each post their own line, with a log-book line of its own
        if (t.charges > 1 && m_logLines.value(k[0] + QLatin1Char('|') + k[2]).lines < m_chargesOf.value(k[0] + QLatin1Char('|') + k[2]))
            say(QStringLiteral("%1 is on the bill %2 times.").arg(what).arg(t.charges));
        if (t.reversals == 0) continue;
        // Reported once and left, since the tests below would only say the same again through the
        // negative sums.
        if (t.charges == 0) {
            say(QStringLiteral("%1 is reversed but was never charged on that slip.").arg(what));
            continue;
        }
        // Two charged for 100.00 and three reversed for 150.00 leave -1 and -50.00, which is
        // reported. One reversed for 50.00 leaves 1 and 50.00, which passes. The tests are
        // chained, so a key gives at most one of these messages.
        if (t.amount < 0 || t.quantity < 0)
            say(QStringLiteral("%1 is reversed beyond its charge: %2 left in quantity, %3 in amount.").arg(what, qty(t.quantity), money(t.amount)));
        else if (t.amount == 0 && t.quantity != 0)
            say(QStringLiteral("%1 is reversed to no amount but %2 is left in quantity.").arg(what, qty(t.quantity)));
        else if (t.quantity == 0 && t.amount != 0)
            say(QStringLiteral("%1 is reversed to no quantity but %2 is left in amount.").arg(what, money(t.amount)));
    }
}

// Collects the package codes from three link tables, then looks for a package whose charge still
// stands in more than one place on the bill.
void Ledger::packagesOnce()
{
    const Recordset rs = m_c.query(QStringLiteral("SELECT PackageCode FROM STATION..tbCLPackage_CodeLink UNION "
                                                  "SELECT PackageCode FROM CLINICAL_AREA..tbCLOtherPackageLink UNION "
                                                  "SELECT PackageCode FROM CLINICAL_AREA..tbCLEquipmentPackage"));
    QSet<QString> packages;
    for (int r = 0; r < rs.recordCount(); ++r) packages.insert(rs.textAt(r, QStringLiteral("PackageCode")).trimmed());
    QMap<QString, QStringList> standing; // package -> slips it stands charged on
    for (auto it = m_byCharge.cbegin(); it != m_byCharge.cend(); ++it) {
        const QStringList k = it.key().split(QLatin1Char('|'));
        // Judged by the net amount, so a package charged on one slip, revoked there and charged
        // anew on another counts only for the second. A package charged at no amount is not
        // counted.
        if (packages.contains(k[2]) && it.value().amount > 0) standing[k[2]] << k[0];
    }
    for (auto it = standing.cbegin(); it != standing.cend(); ++it)
        if (it.value().size() > 1)
            say(QStringLiteral("The package %1 stands charged on %2 slips (%3).").arg(it.key()).arg(it.value().size()).arg(it.value().join(QStringLiteral(", "))));
}

// Whatever went out of stock on the admission's account is on its bill, under the same slip with
// the same quantity and amount; a return's stock lines and its credit lines agree under the memo.
void Ledger::stockAgainstBill()
{
    // Both sides are held in the bill's sign so that they can be compared directly.
    struct Pair {
        qint64 stockQty = 0, stockAmt = 0, billQty = 0, billAmt = 0;
        bool stock = false;
    };
    QMap<QString, Pair> bySlip, byMemo;      // slip|item, memo|item
    // Taken over issues, revocations and returns alike, whereas the pairs above keep returns apart
    // under their memo number.
    QMap<QString, qint64> left;               // slip|item: what is still out (issues less everything back)
    for (const StockLine& l : std::as_const(m_stock)) {
        if (!l.onAccount) continue;
        const QString k = l.slip + QLatin1Char('|') + l.item;
        // An issue of 2 is -200 on the card and adds 200 here; when both pieces are back the sum
        // is 0.
        left[k] -= l.quantity;
        Pair& p = l.memo.isEmpty() ? bySlip[k] : byMemo[l.memo + QLatin1Char('|') + l.item];
        p.stock = true;
        p.stockQty -= l.quantity;
        p.stockAmt += l.amount;
    }
    for (const BillLine& l : std::as_const(m_bill)) {
        const QString k = l.slip + QLatin1Char('|') + l.item;
        // The same split as for the stock lines: a line whose number is a known memo is compared
        // under the memo, any other under its slip.
        QMap<QString, Pair>& m = m_memos.contains(l.slip) ? byMemo : bySlip;
        // An item with no stock line on the account has nothing to agree with, so its bill line is
        // passed over. The other way round is reported: stock without a bill line meets a billed
        // sum of zero.
        if (!m.contains(k)) continue;
        m[k].billQty += l.quantity;
        m[k].billAmt += l.amount;
    }
    for (auto it = bySlip.cbegin(); it != bySlip.cend(); ++it) {
        const QStringList k = it.key().split(QLatin1Char('|'));
        const Pair& p = it.value();
        if (p.stockQty != p.billQty || p.stockAmt != p.billAmt)
            say(QStringLiteral("%1 under slip %2 is out of stock with quantity %3, amount %4, but billed with quantity %5, amount %6.")
                    .arg(k[1], k[0], qty(p.stockQty), money(p.stockAmt), qty(p.billQty), money(p.billAmt)));
    }
    // A return stands negative on both sides, so the message turns the signs to name the quantity
    // and amount that came back as positive figures.
    for (auto it = byMemo.cbegin(); it != byMemo.cend(); ++it) {
        const QStringList k = it.key().split(QLatin1Char('|'));
        const Pair& p = it.value();
        if (p.stockQty != p.billQty || p.stockAmt != p.billAmt)
            say(QStringLiteral("%1 returned under credit memo %2 is back in stock with quantity %3, amount %4, but credited with quantity %5, amount %6.")
                    .arg(k[1], k[0], qty(-p.stockQty), money(-p.stockAmt), qty(-p.billQty), money(-p.billAmt)));
    }
    // Goods still out are the normal state of a standing charge, so only a negative rest is
    // reported: 2 issued and 3 back leave -100, told as 1 more than was issued.
    for (auto it = left.cbegin(); it != left.cend(); ++it)
        if (it.value() < 0) {
            const QStringList k = it.key().split(QLatin1Char('|'));
            say(QStringLiteral("%1 under slip %2 came back %3 more than was issued.").arg(k[1], k[0], qty(-it.value())));
        }
}

// The items issued under a package or a panel (without the admission) come back whole when what
// they were used for is revoked: the package itself, or every charge of the slip for a panel.
void Ledger::itemsOfRevokedCharges()
{
    // Issues count positive and what came back negative, so a value of zero means that everything
    // is back. The package part is empty for items used under a panel, and split() keeps that
    // empty part in its place.
    QMap<QString, qint64> out; // slip|package|item
    for (const StockLine& l : std::as_const(m_stock))
        if (!l.onAccount) out[l.slip + QLatin1Char('|') + l.package + QLatin1Char('|') + l.item] -= l.quantity;
    for (auto it = out.cbegin(); it != out.cend(); ++it) {
        const QStringList k = it.key().split(QLatin1Char('|'));
        const QString &slip = k[0], &package = k[1], &item = k[2];
        // Looks through all charges because the department, the middle part of their key, is not
        // known here. With a package, only that package's own charge on the slip counts; without
        // one, any charge on the slip does.
        bool charged = false, standing = false;
        for (auto c = m_byCharge.cbegin(); c != m_byCharge.cend(); ++c) {
            const QStringList ck = c.key().split(QLatin1Char('|'));
            if (ck[0] != slip || (!package.isEmpty() && ck[2] != package)) continue;
            charged = true;
            // One charge with an amount left is enough to let the items stay out. Only when the
            // net of each matching charge is zero or less must they have come back.
            standing = standing || c.value().amount > 0;
        }
        const QString what = package.isEmpty() ? QStringLiteral("%1 used under slip %2").arg(item, slip)
                                               : QStringLiteral("%1 issued under package %2 on slip %3").arg(item, package, slip);
        // Too much returned is told first, whatever the state of the charge. After that come items
        // with no charge at all, then items still out although the charge is gone.
        if (it.value() < 0) say(QStringLiteral("%1 came back %2 more than was issued.").arg(what, qty(-it.value())));
        else if (!charged) say(QStringLiteral("%1 belongs to no charge on the bill under that slip.").arg(what));
        else if (!standing && it.value() != 0) say(QStringLiteral("%1 is not back after its charge was revoked: %2 still out.").arg(what, qty(it.value())));
    }
}

// Compares the printed slips with the bill in both directions. Charges are paired line by line in
// order of posting, while lines taken back are compared by how often the same quantity and amount
// occur.
void Ledger::slipLines()
{
    QHash<QString, QList<BillLine>> printed; // slip|dept|item: one item may come from two departments' stock
    QMap<QString, int> printedBack;          // slip|dept|item|quantity|amount of the lines taken back
    if (!m_slips.isEmpty()) {
        const Recordset rs = m_c.query(QStringLiteral("SELECT ChargeSlip, RevenueID, ItemID, Description, Quantity, Amount FROM STATION..tbCLChargePrint "
                                                      "WHERE ChargeSlip IN (%1) ORDER BY LineID")
                                           .arg(placeholders(int(m_slips.size()))),
                                       slipParams());
        for (int r = 0; r < rs.recordCount(); ++r) {
            BillLine l;
            l.slip = KeyText(rs.textAt(r, QStringLiteral("ChargeSlip")));
            l.dept = rs.textAt(r, QStringLiteral("Description")).trimmed(); // the description, for the check below
            l.item = KeyText(rs.textAt(r, QStringLiteral("ItemID")));
            l.quantity = hundredths(DbValue::toDouble(rs.valueAt(r, QStringLiteral("Quantity"))));
            l.amount = hundredths(DbValue::toDouble(rs.valueAt(r, QStringLiteral("Amount"))));
            const QString k = key(l.slip, KeyText(rs.textAt(r, QStringLiteral("RevenueID"))), l.item);
            // Charges keep their order for the pairing below. A line taken back is only counted,
            // under a key ending in its quantity and amount, such as "|-1|-50.00".
            if (l.charge()) printed[k] << l;
            else ++printedBack[k + QLatin1Char('|') + qty(l.quantity) + QLatin1Char('|') + money(l.amount)];
        }
    }
    // a reprint also prints what its lines lost since: each revocation under the slip, each return
    // of its items under its own department
    QMap<QString, int> reversed; // slip|dept|item|quantity|amount
    for (const BillLine& b : std::as_const(m_bill))
        if (!b.charge() && !m_memos.contains(b.slip))
            ++reversed[key(b.slip, b.dept, b.item) + QLatin1Char('|') + qty(b.quantity) + QLatin1Char('|') + money(b.amount)];
    // A return is billed under its memo but printed under the slip the goods were charged on, so
    // the key takes the slip of the credit and not that of its bill line.
    for (const Credit& c : std::as_const(m_credits))
        ++reversed[key(c.slip, c.line.dept, c.line.item) + QLatin1Char('|') + qty(c.line.quantity) + QLatin1Char('|') + money(c.line.amount)];
    // Only a surplus on the slip is reported. A reversal on the bill that is not printed passes,
    // since the slip shows it only once it is printed again.
    for (auto it = printedBack.cbegin(); it != printedBack.cend(); ++it)
        if (it.value() > reversed.value(it.key())) {
            const QStringList k = it.key().split(QLatin1Char('|'));
            say(QStringLiteral("%1 %2 is taken back on charge slip %3 (quantity %4, %5) but not on the bill.").arg(k[1], k[2], k[0], k[3], k[4]));
        }
    // each line of the item billed under the department goes with its own printed line, in order
    QHash<QString, int> billed;
    for (const BillLine& b : std::as_const(m_bill)) {
        // Reversals, returns and departments the charging window does not list are passed over, so
        // the counts in billed stand for the listed departments' charges alone.
        if (!b.charge() || m_memos.contains(b.slip) || !m_stationDepts.contains(b.dept)) continue;
        const QString k = key(b.slip, b.dept, b.item);
        // The count before this line is its place among the printed lines of the same key: the
        // third billed line has n = 2 and is compared with lines[2].
        const int n = billed[k]++;
        const QString what = QStringLiteral("%1 %2 under slip %3").arg(b.dept, b.item, b.slip);
        const QList<BillLine> lines = printed.value(k);
        if (lines.isEmpty()) {
            say(QStringLiteral("%1 is billed but not on its charge slip.").arg(what));
            continue;
        }
        // With three lines billed and two printed, the third finds no partner and the message
        // gives 3 against 2.
        if (n >= lines.size()) {
            say(QStringLiteral("%1 is billed %2 times but on its charge slip %3 times.").arg(what).arg(n + 1).arg(lines.size()));
            continue;
        }
        const BillLine& p = lines[n];
        if (p.quantity != b.quantity || p.amount != b.amount)
            say(QStringLiteral("%1 is billed with quantity %2, amount %3, but its charge slip says quantity %4, amount %5.")
                    .arg(what, qty(b.quantity), money(b.amount), qty(p.quantity), money(p.amount)));
        // The printed line's dept member holds the description. One that only repeats the item
        // code counts as none.
        if (p.dept.isEmpty() || p.dept == b.item) say(QStringLiteral("%1 has no description on its charge slip.").arg(what));
    }
    // The way back: what is printed must be billed. A key absent from billed was not met at all in
    // the loop above; a larger number of printed lines means that the slip repeats one.
    for (auto it = printed.cbegin(); it != printed.cend(); ++it) {
        const QStringList k = it.key().split(QLatin1Char('|'));
        if (!billed.contains(it.key())) say(QStringLiteral("%1 %2 is on charge slip %3 but not billed under it.").arg(k[1], k[2], k[0]));
        else if (it.value().size() > billed.value(it.key()))
            say(QStringLiteral("%1 %2 under slip %3 is on its charge slip %4 times.").arg(k[1], k[2], k[0]).arg(it.value().size()));
    }
}

// Rebuilds from the bill what the posted list should show, then compares the two as counted sets
// of lines and by their totals. Only departments of the charging window take part, apart from the
// returns added below.
void Ledger::postedList()
{
    // The key holds the quantity as well as the amount, as in S1|D1|A|2|50.00, so two equal lines
    // count 2 and a line differing in either figure is a separate key.
    QMap<QString, int> bill, list; // slip|dept|item|amount -> lines
    qint64 billTotal = 0, listTotal = 0;
    for (const BillLine& b : std::as_const(m_bill)) {
        if (!m_stationDepts.contains(b.dept)) continue;
        ++bill[key(b.slip, b.dept, b.item) + QLatin1Char('|') + qty(b.quantity) + QLatin1Char('|') + money(b.amount)];
        billTotal += b.amount;
    }
    // a return of an item the station charged on a slip, from the room it came back into, is listed
    // under that slip (once, whatever its own department)
    for (const Credit& c : std::as_const(m_credits)) {
        if (!c.listed) continue;
        const QString amounts = QLatin1Char('|') + qty(c.line.quantity) + QLatin1Char('|') + money(c.line.amount);
        // A credit of a listed department was already counted above under its memo number. It is
        // taken out there before being entered under the slip, or it would count twice. Other
        // departments' credits were not counted yet and are only added.
        if (m_stationDepts.contains(c.line.dept)) {
            // This may leave a count of zero in the map, which is harmless: the comparison below
            // asks whether the list holds fewer, and zero is not fewer than zero.
            --bill[key(c.line.slip, c.line.dept, c.line.item) + amounts];
            billTotal -= c.line.amount;
        }
        ++bill[key(c.slip, c.line.dept, c.line.item) + amounts];
        billTotal += c.line.amount;
    }
    // The result is read by column position: 0 is the department, 1 the item, 3 the quantity, 4
    // the amount and 5 the slip. A change in the procedure's column order must be followed here.
    const Recordset rs = m_c.call(QStringLiteral("STATION..List_All_CLCharges"), {QString(), m_id, QStringLiteral("CL")});
    for (int r = 0; r < rs.recordCount(); ++r) {
        const qint64 quantity = hundredths(DbValue::text(rs.valueAt(r, 3)).remove(QLatin1Char(',')).toDouble());
        const qint64 amount = Money::fromText(DbValue::text(rs.valueAt(r, 4))).centavos(); // the list's text, thousands separated
        ++list[key(KeyText(DbValue::text(rs.valueAt(r, 5))), KeyText(DbValue::text(rs.valueAt(r, 0))), KeyText(DbValue::text(rs.valueAt(r, 1))))
               + QLatin1Char('|') + qty(quantity) + QLatin1Char('|') + money(amount)];
        listTotal += amount;
    }
    auto line = [](const QString& k) {
        const QStringList p = k.split(QLatin1Char('|'));
        return QStringLiteral("%1 %2 under slip %3 (quantity %4, %5)").arg(p[1], p[2], p[0], p[3], p[4]);
    };
    // One message for each key, however many lines are missing. A line that differs only in amount
    // gives two messages, one from each loop, since its two forms are different keys.
    for (auto it = bill.cbegin(); it != bill.cend(); ++it)
        if (list.value(it.key()) < it.value()) say(QStringLiteral("%1 is on the bill but not in the posted list.").arg(line(it.key())));
    for (auto it = list.cbegin(); it != list.cend(); ++it)
        if (bill.value(it.key()) < it.value()) say(QStringLiteral("%1 is in the posted list but not on the bill.").arg(line(it.key())));
    // Sums the same lines apart from the keys, so the message shows the size of the gap in money.
    if (billTotal != listTotal)
        say(QStringLiteral("The posted list totals %1, the bill's lines of the station's departments and their returns %2.")
                .arg(money(listTotal), money(billTotal)));
}

// Each reversal, and each return, leaves its bill-adjustment note (the reason and the supervisor).
void Ledger::adjustmentNotes()
{
    // Returns are counted as well. Their number is the memo's, so their notes are looked up by the
    // memo number and those of revocations by the slip.
    QMap<QString, int> reversals; // number|item
    for (const BillLine& b : std::as_const(m_bill))
        if (!b.charge()) ++reversals[b.slip + QLatin1Char('|') + b.item];
    for (auto it = reversals.cbegin(); it != reversals.cend(); ++it) {
        const QStringList k = it.key().split(QLatin1Char('|'));
        const int notes = int(DbValue::toLong(m_c.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE IDNum = ? "
                                                                         "AND RequestNum = ? AND ItemID = ?"),
                                                          {m_id, k[0], k[1]})));
        // Notes beyond the number of reversals pass; only too few are reported.
        if (notes < it.value())
            say(QStringLiteral("%1 has %2 reversal line(s) under %3 but %4 adjustment note(s).").arg(k[1]).arg(it.value()).arg(k[0]).arg(notes));
    }
}

// Compares each credit memo advice on the admission's cash receipts with what was paid for that
// item there. The inner sums add up the PAID assessment lines of the same receipt, department and
// item, and are null when there are none.
void Ledger::cashCreditMemos()
{
    const Recordset rs = m_c.query(QStringLiteral(
                                       "SELECT M.CMAdviseNum, M.ORNumber, M.RevenueID, M.ItemID, M.UnitPrice, M.Quantity, M.Amount, "
                                       "(SELECT SUM(D.Quantity) FROM STATION..tbCLAssessment D WHERE D.IDNum = ? AND D.AssessType = 'CASH' "
                                       "AND D.Status = 'PAID' AND D.ORNumber = M.ORNumber AND D.RevenueID = M.RevenueID AND D.ItemID = M.ItemID) AS PaidQty, "
                                       "(SELECT SUM(D.Amount) FROM STATION..tbCLAssessment D WHERE D.IDNum = ? AND D.AssessType = 'CASH' "
                                       "AND D.Status = 'PAID' AND D.ORNumber = M.ORNumber AND D.RevenueID = M.RevenueID AND D.ItemID = M.ItemID) AS PaidAmt "
                                       "FROM BILLING..tbCashCMAdvise M WHERE M.ORNumber IN (SELECT ORNumber FROM STATION..tbCLAssessment "
                                       "WHERE IDNum = ? AND AssessType = 'CASH' AND COALESCE(ORNumber, '') <> '') ORDER BY M.LineID"),
                                   {m_id, m_id, m_id});
    QMap<QString, std::pair<qint64, qint64>> creditedOf, paidOf; // receipt|dept|item: quantity, amount
    for (int r = 0; r < rs.recordCount(); ++r) {
        if (!rs.isNull(QStringLiteral("PaidQty"))) {
            const QString k = key(KeyText(rs.textAt(r, QStringLiteral("ORNumber"))), KeyText(rs.textAt(r, QStringLiteral("RevenueID"))),
                                  KeyText(rs.textAt(r, QStringLiteral("ItemID"))));
            creditedOf[k].first += hundredths(DbValue::toDouble(rs.valueAt(r, QStringLiteral("Quantity"))));
            creditedOf[k].second += hundredths(DbValue::toDouble(rs.valueAt(r, QStringLiteral("Amount"))));
            // Assigned and not added: each advice of the same item carries the same paid total, so
            // adding it would double the limit for two advices.
            paidOf[k] = {hundredths(DbValue::toDouble(rs.valueAt(r, QStringLiteral("PaidQty")))),
                         hundredths(DbValue::toDouble(rs.valueAt(r, QStringLiteral("PaidAmt"))))};
        }
        const QString what = QStringLiteral("Credit memo advice %1 of %2 %3 on receipt %4")
                                 .arg(rs.textAt(r, QStringLiteral("CMAdviseNum")).trimmed(), KeyText(rs.textAt(r, QStringLiteral("RevenueID"))),
                                      KeyText(rs.textAt(r, QStringLiteral("ItemID"))), KeyText(rs.textAt(r, QStringLiteral("ORNumber"))));
        const qint64 q = hundredths(DbValue::toDouble(rs.valueAt(r, QStringLiteral("Quantity"))));
        const qint64 a = hundredths(DbValue::toDouble(rs.valueAt(r, QStringLiteral("Amount"))));
        const double unit = DbValue::toDouble(rs.valueAt(r, QStringLiteral("UnitPrice")));
        // A null sum means that no paid line matches, so there are no figures for the tests below
        // to compare with.
        if (rs.isNull(QStringLiteral("PaidQty"))) {
            say(QStringLiteral("%1 credits an item not paid on that receipt.").arg(what));
            continue;
        }
        const qint64 pq = hundredths(DbValue::toDouble(rs.valueAt(r, QStringLiteral("PaidQty"))));
        const qint64 pa = hundredths(DbValue::toDouble(rs.valueAt(r, QStringLiteral("PaidAmt"))));
        // The quantity must be above zero, and neither figure may exceed what was paid. A smaller
        // credit passes, as an item can be credited in part.
        if (q <= 0 || q > pq || a > pa)
            say(QStringLiteral("%1 credits quantity %2, amount %3, where quantity %4, amount %5 was paid.").arg(what, qty(q), money(a), qty(pq), money(pa)));
        // The quantity is in hundredths, hence the division: 12.50 each for 1.5 is 12.50 * 150 /
        // 100 = 18.75, or 1875. A difference of one centavo is let through for rounding.
        if (std::llabs(hundredths(unit * double(q) / 100.0) - a) > 1)
            say(QStringLiteral("%1 credits %2 for quantity %3 at %4 each.").arg(what, money(a), qty(q), QString::number(unit, 'f', 2)));
    }
    // the credit memos of one paid item together, too
    for (auto it = creditedOf.cbegin(); it != creditedOf.cend(); ++it) {
        // Two advices of 2 against 3 paid each pass the test above, but together they credit 4 and
        // are caught here.
        const auto paid = paidOf.value(it.key());
        if (it.value().first <= paid.first && it.value().second <= paid.second) continue;
        const QStringList k = it.key().split(QLatin1Char('|'));
        say(QStringLiteral("The credit memo advices of %1 %2 on receipt %3 credit quantity %4, amount %5 together, where quantity %6, amount %7 was paid.")
                .arg(k[1], k[2], k[0], qty(it.value().first), money(it.value().second), qty(paid.first), money(paid.second)));
    }
}

// For every item of a slip: what was revoked (reversal lines under the slip) and what came back
// (credit lines under a credit memo, tied to the slip by the memo's stock-card lines) never exceed
// what was charged, and the stock card's net is what was issued less both.
void Ledger::slipItemsBounded()
{
    // What happened to one item on one slip. Each figure is turned so that it is normally
    // positive: reversals and credits, negative on the bill, are subtracted when summed.
    struct Flow {
        qint64 chargedQty = 0, chargedAmt = 0, revokedQty = 0, revokedAmt = 0, returnedQty = 0, returnedAmt = 0;
        qint64 issuedQty = 0, stockOut = 0;
        bool charged = false, stock = false;
    };
    QMap<QString, Flow> flows;                        // slip|item
    QMap<QString, std::pair<qint64, qint64>> credited; // memo|item -> quantity, amount credited
    for (const BillLine& l : std::as_const(m_bill)) {
        // A credit names only its memo, so it is gathered here and shared out to the slips once
        // the stock lines have been read.
        if (m_memos.contains(l.slip)) {
            auto& c = credited[l.slip + QLatin1Char('|') + l.item];
            c.first -= l.quantity;
            c.second -= l.amount;
            continue;
        }
        Flow& f = flows[l.slip + QLatin1Char('|') + l.item];
        if (l.charge()) {
            f.charged = true;
            f.chargedQty += l.quantity;
            f.chargedAmt += l.amount;
        } else {
            f.revokedQty -= l.quantity;
            f.revokedAmt -= l.amount;
        }
    }
    QMap<QString, QMap<QString, qint64>> backBySlip; // memo|item -> slip -> quantity back
    for (const StockLine& l : std::as_const(m_stock)) {
        if (!l.onAccount) continue;
        Flow& f = flows[l.slip + QLatin1Char('|') + l.item];
        f.stock = true;
        f.stockOut -= l.quantity;
        // Only issues count here, while stockOut above takes every movement. The last test sets
        // the two against each other.
        if (l.quantity < 0 && l.memo.isEmpty()) f.issuedQty -= l.quantity;
        if (!l.memo.isEmpty()) backBySlip[l.memo + QLatin1Char('|') + l.item][l.slip] += l.quantity;
    }
    for (auto it = credited.cbegin(); it != credited.cend(); ++it) {
        const QStringList k = it.key().split(QLatin1Char('|'));
        const QMap<QString, qint64> slips = backBySlip.value(it.key());
        // The number is known as a memo from some stock line on the account, but none of its lines
        // is for this item, so no slip can take the credit.
        if (slips.isEmpty()) {
            say(QStringLiteral("%1 credited under credit memo %2 is tied to no charge slip by the stock card.").arg(k[1], k[0]));
            continue;
        }
        // a memo returning the item of several slips: each slip takes what its stock line brought back
        qint64 total = 0;
        for (const qint64 q : slips) total += q;
        qint64 amountLeft = it.value().second;
        int n = 0;
        for (auto s = slips.cbegin(); s != slips.cend(); ++s) {
            Flow& f = flows[s.key() + QLatin1Char('|') + k[1]];
            // The last slip takes whatever amount is left, so the shares add up to the credit
            // exactly despite the rounding of the division.
            const bool last = ++n == slips.size();
            // Shared by quantity: a credit of 100.00 for 1 piece from one slip and 2 from another
            // gives 10000 * 100 / 300 = 3333 and then the remaining 6667. The test for zero avoids
            // a division by zero when the movements cancel out.
            const qint64 share = last ? amountLeft : (total != 0 ? it.value().second * s.value() / total : 0);
            amountLeft -= share;
            // With a single slip the quantity credited on the bill is used. With several, the bill
            // does not say how it divides, so each slip takes the quantity its stock lines brought
            // back.
            f.returnedQty += slips.size() == 1 ? it.value().first : s.value();
            f.returnedAmt += share;
        }
    }
    for (auto it = flows.cbegin(); it != flows.cend(); ++it) {
        const QStringList k = it.key().split(QLatin1Char('|'));
        const Flow& f = it.value();
        // Items with neither a charge nor a return are passed over; a reversal without a charge is
        // already reported by chargesOnceAndReversalsBounded.
        if ((f.charged || f.returnedQty != 0)
            && (f.revokedQty + f.returnedQty > f.chargedQty || f.revokedAmt + f.returnedAmt > f.chargedAmt))
            say(QStringLiteral("%1 under slip %2 was charged quantity %3, amount %4, but revoked %5 (%6) and returned %7 (%8).")
                    .arg(k[1], k[0], qty(f.chargedQty), money(f.chargedAmt), qty(f.revokedQty), money(f.revokedAmt), qty(f.returnedQty),
                         money(f.returnedAmt)));
        // With 5 issued, 1 returned and 2 revoked, the card must show 2 still out. If a revocation
        // stayed off the card it would show 4 and be reported.
        if (f.stock && f.stockOut != f.issuedQty - f.returnedQty - f.revokedQty)
            say(QStringLiteral("%1 under slip %2 is %3 out on the stock card, but %4 issued less %5 returned less %6 revoked is %7.")
                    .arg(k[1], k[0], qty(f.stockOut), qty(f.issuedQty), qty(f.returnedQty), qty(f.revokedQty),
                         qty(f.issuedQty - f.returnedQty - f.revokedQty)));
    }
}

// What is still billed of an item under a department is what is still out of that department's
// stock room: a revocation takes it back into the room it left, even when the slip issued the
// same item from two rooms. Returns are left out on both sides (their memo lines are matched above).
void Ledger::stockRooms()
{
    const QHash<QString, QString>& roomOf = m_roomOf;
    // The quantity billed by the departments of one room against the quantity still out of it, for
    // one item on one slip; the departments are kept for the message.
    struct Room {
        qint64 billed = 0, out = 0;
        QStringList depts;
    };
    QMap<QString, Room> byRoom; // slip|room|item
    QSet<QString> slipItems;    // slip|item with a stock line on the account
    for (const StockLine& l : std::as_const(m_stock)) {
        if (!l.onAccount || !l.memo.isEmpty()) continue;
        byRoom[l.slip + QLatin1Char('|') + l.location + QLatin1Char('|') + l.item].out -= l.quantity;
        slipItems.insert(l.slip + QLatin1Char('|') + l.item);
    }
    for (const BillLine& b : std::as_const(m_bill)) {
        // Without the last condition, a billed item that has no stock lines would stand against
        // zero and be reported. Departments without a room cannot be placed and are left out too.
        if (m_memos.contains(b.slip) || !roomOf.contains(b.dept) || !slipItems.contains(b.slip + QLatin1Char('|') + b.item)) continue;
        Room& room = byRoom[b.slip + QLatin1Char('|') + roomOf.value(b.dept) + QLatin1Char('|') + b.item];
        room.billed += b.quantity;
        if (!room.depts.contains(b.dept)) room.depts << b.dept;
    }
    for (auto it = byRoom.cbegin(); it != byRoom.cend(); ++it) {
        // Say D1 issues 1 from room R1 and D2 issues 2 from R2, then D2's line is revoked but the
        // goods go back into R1. The slip's total agrees, yet R1 has 1 billed with -1 out and R2
        // has 0 billed with 2 out, so both are reported.
        if (it.value().billed == it.value().out) continue;
        const QStringList k = it.key().split(QLatin1Char('|'));
        say(QStringLiteral("%1 under slip %2 is %3 out of stock room %4, but %5 is billed under %6.")
                .arg(k[2], k[0], qty(it.value().out), k[1], qty(it.value().billed),
                     it.value().depts.isEmpty() ? QStringLiteral("no department of that room") : it.value().depts.join(QStringLiteral(", "))));
    }
}

// A slip all of whose lines were revoked or came back whole to stock leaves nothing on the bill:
// its charges, their reversals and the credits of the returns of its items (their memos' stock
// lines, under the slip) add up to nothing, in money and in quantity.
void Ledger::settledSlipsNetZero()
{
    // Two forms of key share the map, one for the item on the slip and a longer one for a single
    // room, so each stock line is entered twice.
    QMap<QString, qint64> out;              // slip|item and slip|item|room: what is still out of stock on the account
    QMap<QString, std::pair<qint64, qint64>> net; // slip: quantity, amount still billed
    for (const StockLine& l : std::as_const(m_stock)) {
        if (!l.onAccount) continue;
        out[l.slip + QLatin1Char('|') + l.item] -= l.quantity;
        out[l.slip + QLatin1Char('|') + l.item + QLatin1Char('|') + l.location] -= l.quantity;
        if (l.memo.isEmpty()) continue;
        net[l.slip].first -= l.quantity; // a return comes back in (positive) with its credit negative
        // A return's amount on the card is negative, like its credit, so it lowers what its slip
        // still has billed. m_byCharge leaves returns out, so the credit is not counted twice.
        net[l.slip].second += l.amount;
    }
    QMap<QString, bool> settled; // slip: every line revoked or back whole
    for (auto it = m_byCharge.cbegin(); it != m_byCharge.cend(); ++it) {
        const QStringList k = it.key().split(QLatin1Char('|'));
        // a line of a department with a stock room came back whole when nothing is out of that room
        const QString item = k[0] + QLatin1Char('|') + k[2];
        // Takes the department's own room when the item moved there, so that goods still out of
        // another room do not hold this line open. Otherwise it falls back on the item's total
        // over the rooms.
        const QString room = m_roomOf.contains(k[1]) && out.contains(item + QLatin1Char('|') + m_roomOf.value(k[1]))
                                 ? item + QLatin1Char('|') + m_roomOf.value(k[1])
                                 : item;
        // The contains() test is needed because value() gives 0 for a missing key: an item that
        // was not in stock at all would pass for one returned whole.
        const bool done = it.value().reversals > 0 || (out.contains(room) && out.value(room) == 0);
        // Starts as true and stays so only while each line of the slip is done; one open line
        // keeps the whole slip out of the test below.
        settled[k[0]] = settled.value(k[0], true) && done;
        net[k[0]].first += it.value().quantity;
        net[k[0]].second += it.value().amount;
    }
    for (auto it = settled.cbegin(); it != settled.cend(); ++it) {
        // A charge of 100.00 with a reversal of only 40.00 counts as done through its reversal,
        // but 60.00 is left in the net, so the slip is reported.
        const auto [quantity, amount] = net.value(it.key());
        if (it.value() && (quantity != 0 || amount != 0))
            say(QStringLiteral("Slip %1 has every line revoked or returned, but %2 is left of it on the bill (quantity %3).")
                    .arg(it.key(), money(amount), qty(quantity)));
    }
}

// What is recorded as returned from a charged package is what its slip issued: an item the slip's
// log book holds (not revoked), never more than it holds.
void Ledger::packageReturnedItems()
{
    // The inner sum needs one value for each group, and MIN gives it; the group's rows share the
    // trimmed upper-case form, so any of them would do. Log lines with no status count as not
    // revoked.
    const Recordset rs = m_c.query(QStringLiteral("SELECT UPPER(TRIM(R.RefNum)) AS RefNum, UPPER(TRIM(R.ItemID)) AS ItemID, SUM(R.Quantity) AS Returned, "
                                                  "(SELECT SUM(L.Quantity) FROM CLINICAL_AREA..tbCathLabLogBook L WHERE UPPER(TRIM(L.IDNum)) = UPPER(TRIM(MIN(R.IDNum))) "
                                                  "AND UPPER(TRIM(L.RefNum)) = UPPER(TRIM(MIN(R.RefNum))) AND UPPER(TRIM(L.ItemID)) = UPPER(TRIM(MIN(R.ItemID))) AND COALESCE(L.RecordStatus, '') <> 'R') "
                                                  "AS Issued FROM CLINICAL_AREA..tbCLReturnedItems R WHERE R.IDNum = ? "
                                                  "GROUP BY UPPER(TRIM(R.IDNum)), UPPER(TRIM(R.RefNum)), UPPER(TRIM(R.ItemID)) ORDER BY 1, 2"),
                                   {m_id});
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString slip = KeyText(rs.textAt(r, QStringLiteral("RefNum"))), item = KeyText(rs.textAt(r, QStringLiteral("ItemID")));
        const qint64 returned = hundredths(DbValue::toDouble(rs.valueAt(r, QStringLiteral("Returned"))));
        const qint64 issued = hundredths(DbValue::toDouble(rs.valueAt(r, QStringLiteral("Issued"))));
        // Returning all that was issued is allowed; only more than that is reported.
        if (returned > issued)
            say(QStringLiteral("%1 is recorded as returned %2 from the package on slip %3, which issued %4 of it.").arg(item, qty(returned), slip, qty(issued)));
    }
}

// Every amount stored for the admission is a whole number of centavos, read as the column holds it
// (SQLite keeps a NUMERIC as a REAL: 12.625 stays 12.625).
void Ledger::wholeCentavos()
{
    // With no slips the list becomes IN (NULL), which matches no row and keeps the statement
    // valid, and slipParams() adds no parameters to go with it.
    const QString slips = m_slips.isEmpty() ? QStringLiteral("NULL") : placeholders(int(m_slips.size()));
    // Each entry names a table, its key column, its amount columns and its filter. The parameters
    // must match the question marks of the filter in number and order, and several amount columns
    // must be parted by exactly a comma and a blank.
    const struct {
        QString table, key, amounts, where;
        QVariantList params;
    } sources[] = {
        {StayTables::Of(m_id).charges, QStringLiteral("BillLineID"), QStringLiteral("Amount"), QStringLiteral("IDNum = ?"), {m_id}},
        {QStringLiteral("INVENTORY..tbInvStockCard"), QStringLiteral("SequenceNumber"), QStringLiteral("Amount"),
         QStringLiteral("IDNum = ? OR RefNum IN (%1)").arg(slips), QVariantList{m_id} + slipParams()},
        {QStringLiteral("STATION..tbCLChargePrint"), QStringLiteral("LineID"), QStringLiteral("Amount"),
         QStringLiteral("ChargeSlip IN (%1)").arg(slips), slipParams()},
        {QStringLiteral("STATION..tbBillAdjustInfo"), QStringLiteral("AdjustID"), QStringLiteral("Amount"), QStringLiteral("IDNum = ?"), {m_id}},
        {QStringLiteral("STATION..tbCLAssessment"), QStringLiteral("LineID"), QStringLiteral("Amount"), QStringLiteral("IDNum = ?"), {m_id}},
        {QStringLiteral("BILLING..tbCashCMAdvise"), QStringLiteral("LineID"), QStringLiteral("Amount"),
         QStringLiteral("ORNumber IN (SELECT ORNumber FROM STATION..tbCLAssessment WHERE IDNum = ?)"), {m_id}},
        {QStringLiteral("CLINICAL_AREA..tbCLReturnedItems"), QStringLiteral("ReturnedID"), QStringLiteral("Amount"), QStringLiteral("IDNum = ?"),
         {m_id}},
        {QStringLiteral("CLINICAL_AREA..tbCathLabLogBook"), QStringLiteral("LogID"), QStringLiteral("Amount, PackageAmount"),
         QStringLiteral("IDNum = ?"), {m_id}},
    };
    for (const auto& s : sources) {
        // The key column comes first and ItemID second, so the amounts start at field 2; the loop
        // below and the column names in the message both count from there.
        const Recordset rs = m_c.query(QStringLiteral("SELECT %1, ItemID, %2 FROM %3 WHERE %4 ORDER BY %1").arg(s.key, s.amounts, s.table, s.where),
                                       s.params);
        const QStringList columns = s.amounts.split(QStringLiteral(", "));
        for (int r = 0; r < rs.recordCount(); ++r)
            for (int f = 2; f < rs.fieldCount(); ++f) {
                const QVariant v = rs.valueAt(r, f);
                // A null amount is no amount and passes.
                if (v.isNull()) continue;
                const double x = DbValue::toDouble(v);
                // 12.625 times 100 is 1262.5, which is 0.5 from the nearest whole number and is
                // reported. 1.15 times 100 comes out a hair under 115 in binary, and the small
                // margin lets it pass. hundredths() would hide this, as it rounds.
                if (std::fabs(std::round(x * 100.0) - x * 100.0) <= 1e-6) continue;
                say(QStringLiteral("%1 line %2 (%3) holds %4 %5, not whole centavos.")
                        .arg(s.table, DbValue::text(rs.valueAt(r, 0)), KeyText(rs.textAt(r, QStringLiteral("ItemID"))), columns.value(f - 2),
                             QString::number(x, 'g', 15)));
            }
    }
}

} // namespace

namespace LedgerCheck {

// A new Ledger for each call, so the figures are read afresh after the data has changed. An empty
// list means that the checks found nothing to report.
QStringList Discrepancies(Connection& c, const QString& idNum) { return Ledger(c, idNum).check(); }

// For each room and item, the stock on hand less the sum of the card's movements. With 10 on hand
// and -2 on the card it is 12; after one more issue, 9 less -3 is 12 again. A booking made on both
// sides leaves it unchanged, whatever the opening stock was.
RoomBalances StockRoomBalances(Connection& c)
{
    RoomBalances balances;
    // the card keeps an issue negative, and the room's on hand moves by the card's quantity
    const Recordset onHand = c.query(QStringLiteral("SELECT UPPER(TRIM(LocationID)) AS LocationID, UPPER(TRIM(ItemID)) AS ItemID, SUM(OnHand) AS OnHand FROM INVENTORY..tbInvLocationStock "
                                                    "GROUP BY UPPER(TRIM(LocationID)), UPPER(TRIM(ItemID))"));
    // Added and not assigned, because two groups of the statement can fold to one key under
    // KeyText.
    for (int r = 0; r < onHand.recordCount(); ++r)
        balances[KeyText(onHand.textAt(r, QStringLiteral("LocationID"))) + QLatin1Char('|') + KeyText(onHand.textAt(r, QStringLiteral("ItemID")))] +=
            DbValue::toDouble(onHand.valueAt(r, QStringLiteral("OnHand")));
    // Card lines without a location cannot be set against a room's stock and are left out.
    const Recordset card = c.query(QStringLiteral("SELECT UPPER(TRIM(LocationID)) AS LocationID, UPPER(TRIM(ItemID)) AS ItemID, SUM(Quantity) AS Moved FROM INVENTORY..tbInvStockCard "
                                                  "WHERE COALESCE(LocationID, '') <> '' GROUP BY UPPER(TRIM(LocationID)), UPPER(TRIM(ItemID))"));
    for (int r = 0; r < card.recordCount(); ++r)
        balances[KeyText(card.textAt(r, QStringLiteral("LocationID"))) + QLatin1Char('|') + KeyText(card.textAt(r, QStringLiteral("ItemID")))] -=
            DbValue::toDouble(card.valueAt(r, QStringLiteral("Moved")));
    return balances;
}

// The earlier balances must come from StockRoomBalances on the same database, taken before the
// work under test. Any change since then means that the stock on hand and the card did not move
// together.
QStringList OnHandDiscrepancies(Connection& c, const RoomBalances& before)
{
    QStringList out;
    const RoomBalances now = StockRoomBalances(c);
    // The keys of both snapshots are joined, so a room and item found in only one of them is
    // compared with zero in the other.
    QSet<QString> keys;
    for (auto it = before.cbegin(); it != before.cend(); ++it) keys.insert(it.key());
    for (auto it = now.cbegin(); it != now.cend(); ++it) keys.insert(it.key());
    // A QSet has no fixed order, so the keys are sorted to give the messages in the same order
    // each time.
    QStringList sorted(keys.cbegin(), keys.cend());
    sorted.sort();
    for (const QString& k : std::as_const(sorted)) {
        // Rounded to hundredths before comparing, so that small differences from adding doubles
        // are not reported.
        const qint64 was = hundredths(before.value(k)), is = hundredths(now.value(k));
        if (was == is) continue;
        const QStringList p = k.split(QLatin1Char('|'));
        // The figure is negative when stock on hand fell without the card: 12 before and 11 now
        // reads as -1 more.
        out << QStringLiteral("Stock room %1 holds %2 of %3 more than its stock card moved there since the check began.")
                   .arg(p[0], qty(is - was), p[1]);
    }
    return out;
}

} // namespace LedgerCheck
