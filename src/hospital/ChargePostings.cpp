#include "hospital/ChargePostings.h"

#include "hospital/PostingChanges.h"
#include "hospital/StayTables.h"
#include "platform/db/Connection.h"
#include "platform/db/KeySql.h"
#include "platform/db/Recordset.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/KeyFold.h"
#include "platform/text/StoredKey.h"

#include <QAnyStringView>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

void InsertBillingLine(const OpenTransaction& tx, const BillingLine& l)
{
    Connection& c = tx.connection();
    const PostingCall posting(tx, "InsertBillingLine");
    const QString id = l.IDNum.trimmed();
    const QVariant amount = l.ExactAmount.isNull() ? l.Amount.toStored() : l.ExactAmount;
    if (IsOutPatientNumber(id)) {
        c.execute(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, "
                                 "Refnum, ChargeSlip, Amount, UserID, RoomID, requestdocid, Arcode, DoctorName) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {l.HospNum.trimmed(), id, l.TransDate, l.RevenueID.trimmed(), l.DrCr, l.ItemID.trimmed(), l.Quantity,
                   l.RefNum.trimmed(), l.RefNum.trimmed(), amount, l.UserID, l.RoomID, l.RequestDocID, l.ARCode, l.DoctorName});
    } else {
        c.execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount, "
                                 "UserID, RoomID, requestdocid, Arcode, DoctorName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, l.TransDate, l.RevenueID.trimmed(), l.DrCr, l.ItemID.trimmed(), l.Quantity, l.RefNum.trimmed(), amount,
                   l.UserID, l.RoomID, l.RequestDocID, l.ARCode, l.DoctorName});
    }
    PostingChanges::ledger(c, l.IDNum);
}

QString BillSlipSql(const QString& alias, bool outPatient)
{
    return outPatient ? QStringLiteral("COALESCE(NULLIF(%1.ChargeSlip, ''), %1.Refnum)").arg(alias) : alias + QStringLiteral(".Refnum");
}

QString OwnOrUnnamedSql(const QString& column)
{
    return QStringLiteral("(%1 = ? OR TRIM(COALESCE(%1, '')) = '')").arg(column);
}

QString ChargeLineRoomSql(const QString& billTable, bool outPatient)
{
    // each choice its own look-up (SQLite lets a subquery's ORDER BY see no outer column); the last
    // two in one, so a service, with no stock line, costs two; the department's room by IN, so that a
    // code another program stored twice is no error of the statement
    const QString lines = QStringLiteral("FROM INVENTORY..tbInvStockCard %1 WHERE %1.IDNum = B.IDNum AND %1.ItemID = B.ItemID AND %1.RefNum = %2");
    const QString slip = BillSlipSql(QStringLiteral("B"), outPatient);
    return QStringLiteral("COALESCE((SELECT RS.LocationID %1 AND RS.LocationID IN (SELECT RR.LocationID FROM BUILD_FILE..tbCoRevenueCode RR "
                          "WHERE RR.RevenueID = B.RevenueID) LIMIT 1), "
                          "(SELECT COALESCE((SELECT RS.LocationID %1 AND NOT EXISTS (SELECT 1 FROM %3 RB JOIN BUILD_FILE..tbCoRevenueCode RR "
                          "ON RR.RevenueID = RB.RevenueID WHERE RB.IDNum = B.IDNum AND RB.ItemID = B.ItemID AND %4 = %5 "
                          "AND RB.RevenueID <> B.RevenueID AND RR.LocationID = RS.LocationID) ORDER BY RS.SequenceNumber LIMIT 1), "
                          "RF.LocationID) %2 ORDER BY RF.SequenceNumber LIMIT 1), '')")
        .arg(lines.arg(QStringLiteral("RS"), slip), lines.arg(QStringLiteral("RF"), slip), billTable, BillSlipSql(QStringLiteral("RB"), outPatient),
             slip);
}

QString BillReversalSql(const QString& alias)
{
    return QStringLiteral("(%1.DrCr = 'C' OR %1.Quantity < 0 OR %1.Amount < 0)").arg(alias);
}

QString SignedBillAmountSql(const QString& alias)
{
    return QStringLiteral("CASE WHEN %1.DrCr = 'C' AND %1.Amount > 0 THEN -%1.Amount ELSE %1.Amount END").arg(alias);
}

QString SignedBillQuantitySql(const QString& alias)
{
    return QStringLiteral("CASE WHEN %1.DrCr = 'C' AND %1.Quantity > 0 THEN -%1.Quantity ELSE %1.Quantity END").arg(alias);
}

QString PackageIssueRemark() { return QStringLiteral("PACKAGE ITEM"); }

QString ReturnDepartment(bool supplies) { return supplies ? QStringLiteral("CC") : QStringLiteral("PC"); }

namespace {
// Writes the text as the key rule reads it (KeyText) to out, from where the result keeps it
// (thousands of lines' slips and items): its length, or -1 when it does not fit in room.
qsizetype writeKey(QAnyStringView text, char16_t* out, qsizetype room)
{
    qsizetype n = -1;
    text.visit([&](auto chars) {
        if constexpr (std::is_same_v<decltype(chars), QUtf8StringView>) {
            return; // results keep no UTF-8: the general reading
        } else {
            const auto at = [&chars](qsizetype i) { return QChar(chars[i]).unicode(); };
            qsizetype begin = 0, end = chars.size();
            while (begin < end && KeyFold::isBlank(at(begin))) ++begin;
            while (end > begin && KeyFold::isBlank(at(end - 1))) --end;
            if (end - begin > room) return;
            for (qsizetype i = begin; i < end; ++i) out[i - begin] = KeyFold::capitalOf(at(i));
            n = end - begin;
        }
    });
    return n;
}

QString keyOf(const Recordset& rs, int row, int field)
{
    return KeyText(DbValue::text(rs.valueAt(row, field)));
}

// Whether a field of a row holds no text but blanks (a null included), as
// DbValue::text(...).trimmed().isEmpty() tells, without a string made of it.
bool blankAt(const Recordset& rs, int row, int field)
{
    QAnyStringView text;
    if (!rs.viewText(row, field, text)) return DbValue::text(rs.valueAt(row, field)).trimmed().isEmpty();
    bool blank = true;
    text.visit([&](auto chars) {
        if constexpr (std::is_same_v<decltype(chars), QUtf8StringView>) blank = chars.toString().trimmed().isEmpty();
        else
            for (qsizetype i = 0; i < chars.size() && blank; ++i) blank = QChar(chars[i]).isSpace();
    });
    return blank;
}
} // namespace

qint64 WholeNumberAt(const Recordset& rs, int row, int field)
{
    qint64 n = 0;
    return rs.wholeNumber(row, field, n) ? n : DbValue::toLong(rs.valueAt(row, field));
}

QString TrimmedTextAt(const Recordset& rs, int row, int field)
{
    QAnyStringView text;
    if (!rs.viewText(row, field, text)) return DbValue::text(rs.valueAt(row, field)).trimmed();
    QString out;
    text.visit([&out](auto chars) {
        if constexpr (std::is_same_v<decltype(chars), QLatin1StringView>) {
            const char* begin = chars.data();
            const char* end = begin + chars.size();
            while (begin < end && QChar::isSpace(uchar(*begin))) ++begin;
            while (end > begin && QChar::isSpace(uchar(end[-1]))) --end;
            if (begin < end) out = QLatin1StringView(begin, end).toString();
        } else {
            out = chars.toString().trimmed();
        }
    });
    return out;
}

namespace {
// Both texts written into one buffer: the key's length, or -1 when they are not kept as texts or do
// not fit.
qsizetype writeSlipItemKey(const Recordset& rs, int row, int slipField, int itemField, char16_t* buffer, qsizetype room)
{
    QAnyStringView slip, item;
    if (!rs.viewText(row, slipField, slip) || !rs.viewText(row, itemField, item)) return -1;
    const qsizetype a = writeKey(slip, buffer, room - 1);
    if (a < 0) return -1;
    buffer[a] = u'\n';
    const qsizetype b = writeKey(item, buffer + a + 1, room - a - 1);
    return b < 0 ? -1 : a + 1 + b;
}
} // namespace

QString SlipItemKey(const Recordset& rs, int row, int slipField, int itemField)
{
    char16_t buffer[64];
    if (const qsizetype n = writeSlipItemKey(rs, row, slipField, itemField, buffer, std::size(buffer)); n >= 0)
        return QString(reinterpret_cast<const QChar*>(buffer), n);
    return keyOf(rs, row, slipField) + QLatin1Char('\n') + keyOf(rs, row, itemField);
}

QString SlipItemRoomKey(const QString& slipItem, const QString& room) { return slipItem + QLatin1Char('\n') + KeyText(room); }

QString SlipItemKeyView::of(const Recordset& rs, int row, int slipField, int itemField)
{
    if (const qsizetype n = writeSlipItemKey(rs, row, slipField, itemField, m_buffer, std::size(m_buffer)); n >= 0)
        return QString::fromRawData(reinterpret_cast<const QChar*>(m_buffer), n);
    return SlipItemKey(rs, row, slipField, itemField);
}

namespace {
// A statement with its values.
struct Statement {
    QString sql;
    QVariantList values;
};

// The admission's values, then the slip's and the item's when one is given: the admission's lines
// whatever spelling of its number their writer stored (the key rule).
QVariantList admissionValues(const QString& id, const QString& slip, const QString& item)
{
    QVariantList values{KeyText(id)};
    if (!slip.trimmed().isEmpty()) values << slip.trimmed() << item.trimmed();
    return values;
}

// The admission's charge lines that are no reversal (only the slip's item when given), in the order posted.
Statement billLinesOf(const QString& id, const QString& slip, const QString& item)
{
    const bool one = !slip.trimmed().isEmpty();
    const QString billSlip = BillSlipSql(QStringLiteral("B"), IsOutPatientNumber(id));
    return {QStringLiteral("SELECT B.BillLineID, %1 AS Slip, B.ItemID, B.Quantity FROM %2 B WHERE %5 %3 AND NOT %4 ORDER BY B.BillLineID")
                .arg(billSlip, StayTables::Of(id).charges, one ? QStringLiteral("AND %1 = ? AND B.ItemID = ?").arg(billSlip) : QString(),
                     BillReversalSql(QStringLiteral("B")), KeySql::is(QStringLiteral("B.IDNum"))),
            admissionValues(id, slip, item)};
}

// The admission's log-book lines of a slip (only the slip's item when given), in the order written.
Statement logLinesOf(const QString& id, const QString& slip, const QString& item)
{
    const bool one = !slip.trimmed().isEmpty();
    return {QStringLiteral("SELECT LogID, ReferenceNum, ItemID, RecordStatus, PackageID, Quantity FROM STATION..tbNurseLogbook "
                           "WHERE %2 AND COALESCE(ReferenceNum, '') <> '' %1 ORDER BY LogID")
                .arg(one ? QStringLiteral("AND ReferenceNum = ? AND ItemID = ?") : QString(), KeySql::is(QStringLiteral("IDNum"))),
            admissionValues(id, slip, item)};
}

// The admission's stock-card lines (only the slip's item when given), in the order written, in the
// fields of StockCardRead.
Statement stockCardLinesOf(const QString& id, const QString& slip, const QString& item)
{
    return {QStringLiteral("SELECT RefNum, ItemID, LocationID, PackageID, DosageID, Quantity, CreditMemoNum, Remarks "
                           "FROM INVENTORY..tbInvStockCard WHERE %1 %2 ORDER BY SequenceNumber")
                .arg(KeySql::is(QStringLiteral("IDNum")), !slip.trimmed().isEmpty() ? QStringLiteral("AND RefNum = ? AND ItemID = ?") : QString()),
            admissionValues(id, slip, item)};
}

// A stock-card line that issued a charge line's item: its slip and item, with its dosage, stock
// room and quantity.
struct Issue {
    QString key, dosage, room;
    double quantity = 0;
};

// The first of a slip's item's records not yet paired (`none` marks a paired one), of the charge
// line's quantity when one is given, marked paired; before `first` every one is paired.
template <typename T, typename QuantityOf>
std::optional<T> takeRecord(QList<T>& records, qsizetype& first, const T& none, std::optional<double> quantity, QuantityOf quantityOf)
{
    while (first < records.size() && records.at(first) == none) ++first;
    for (qsizetype i = first; i < records.size(); ++i) {
        const T record = records.at(i);
        if (record == none || (quantity && std::fabs(quantityOf(record) - *quantity) >= 0.000001)) continue;
        records[i] = none;
        return record;
    }
    return std::nullopt;
}

// The admission's charge lines (only the slip's item when given) and its log-book lines, each
// charge line of a slip's item paired with a log-book line and an issue (issued: the issues in the
// order written). The save writes a charge's three lines together, of one quantity: a line takes
// the first log-book line and issue of its quantity not yet paired, and a line left without one
// takes the first left over, in the order posted. Another program's line stored beside the
// station's under the slip, of another quantity and not issued from stock, so leaves the station's
// issue to the station's line (by order alone it took it, and neither line could be revoked).
QHash<qint64, PostedLineRecords> pairedRecords(Connection& c, const QString& id, const QString& slip, const QString& item,
                                               const QList<Issue>& issued)
{
    const Statement billLines = billLinesOf(id, slip, item), logLines = logLinesOf(id, slip, item);
    const Recordset bill = c.query(billLines.sql, billLines.values);
    const Recordset log = c.query(logLines.sql, logLines.values);
    // each slip's item: its log-book lines and its issues, in the order written, matched to the
    // bill's lines by the key rule (each row spelled as its writer stored it); one look-up a line
    struct SlipItem {
        QList<int> logs;            // -1 once paired
        QList<const Issue*> issues; // null once paired
        qsizetype firstLog = 0, firstIssue = 0;
    };
    QHash<QString, SlipItem> slipItems;
    slipItems.reserve(log.recordCount() + issued.size());
    for (int r = 0; r < log.recordCount(); ++r) slipItems[SlipItemKey(log, r, 1, 2)].logs << r;
    for (const Issue& issue : issued) slipItems[issue.key].issues << &issue;
    const auto logQuantity = [&log](int line) { return log.numberAt(line, 5); };
    const auto issueQuantity = [](const Issue* issue) { return issue->quantity; };
    QHash<qint64, PostedLineRecords> out;
    out.reserve(qMax(log.recordCount(), qsizetype(issued.size())));
    // pairs the line with what it lacks; whether it still lacks one of them while its item has records unpaired
    const auto pair = [&](SlipItem& mine, int r, std::optional<double> quantity, bool wantLog, bool wantIssue) {
        const std::optional<int> line = wantLog ? takeRecord(mine.logs, mine.firstLog, -1, quantity, logQuantity) : std::nullopt;
        const std::optional<const Issue*> issue =
            wantIssue ? takeRecord(mine.issues, mine.firstIssue, static_cast<const Issue*>(nullptr), quantity, issueQuantity) : std::nullopt;
        if (line || issue) {
            PostedLineRecords& own = out[WholeNumberAt(bill, r, 0)];
            if (line) {
                own.logID = WholeNumberAt(log, *line, 0);
                own.logStatus = TrimmedTextAt(log, *line, 3);
                own.packageID = TrimmedTextAt(log, *line, 4);
            }
            if (issue) {
                own.dosageID = (*issue)->dosage;
                own.issueRoom = (*issue)->room;
            }
        }
        return std::pair{wantLog && !line && mine.firstLog < mine.logs.size(), wantIssue && !issue && mine.firstIssue < mine.issues.size()};
    };
    // the lines no record of their quantity was left for, in the order posted, with what they lack
    struct Unpaired {
        SlipItem* slipItem;
        int row;
        bool log, issue;
    };
    QList<Unpaired> rest;
    SlipItemKeyView key;
    for (int r = 0; r < bill.recordCount(); ++r) {
        const auto mine = slipItems.find(key.of(bill, r, 1, 2));
        if (mine == slipItems.end()) continue;
        if (const auto [log, issue] = pair(*mine, r, bill.numberAt(r, 3), true, true); log || issue) rest.append({&*mine, r, log, issue});
    }
    for (const Unpaired& u : std::as_const(rest)) pair(*u.slipItem, u.row, std::nullopt, u.log, u.issue);
    return out;
}
} // namespace

namespace {
Recordset stockCardLines(Connection& c, const QString& id, const QString& slip, const QString& item)
{
    const Statement lines = stockCardLinesOf(id, slip, item);
    return c.query(lines.sql, lines.values);
}

// The charge lines' issues among stock-card lines: stock out under no credit memo, a late charge's
// package items aside.
// Whether a stock-card line is a late charge's package item (PackageIssueRemark), read where the
// result keeps it.
bool packageIssueAt(const Recordset& stockCard, int row)
{
    static const QString remark = PackageIssueRemark();
    QAnyStringView text;
    if (stockCard.viewText(row, StockCardRead::Remarks, text)) return text == remark;
    return DbValue::text(stockCard.valueAt(row, StockCardRead::Remarks)) == remark;
}

QList<Issue> issuesOf(const Recordset& stockCard, const QList<QString>& slipItems)
{
    using namespace StockCardRead;
    QList<Issue> issued;
    for (int r = 0; r < stockCard.recordCount(); ++r)
        if (stockCard.numberAt(r, Quantity) < 0 && blankAt(stockCard, r, CreditMemoNum) && !packageIssueAt(stockCard, r))
            issued.append({slipItems.at(r), TrimmedTextAt(stockCard, r, DosageID), TrimmedTextAt(stockCard, r, LocationID),
                           -stockCard.numberAt(r, Quantity)});
    return issued;
}
} // namespace

QHash<qint64, PostedLineRecords> PostedLineRecordsOf(Connection& c, const QString& idNum, const QString& slip, const QString& item)
{
    const QString id = idNum.trimmed();
    const Recordset stockCard = stockCardLines(c, id, slip, item);
    return pairedRecords(c, id, slip, item, issuesOf(stockCard, StockCardSlipItems(stockCard)));
}

Recordset AdmissionStockCardLines(Connection& c, const QString& idNum) { return stockCardLines(c, idNum.trimmed(), QString(), QString()); }

void SendAdmissionStockCardAndRecordsAhead(Connection& c, const QString& idNum)
{
    const QString id = idNum.trimmed();
    // in the order they are read: the stock card, then the records paired with it
    for (const Statement& s : {stockCardLinesOf(id, {}, {}), billLinesOf(id, {}, {}), logLinesOf(id, {}, {})}) c.sendAhead(s.sql, s.values);
}

QList<QString> StockCardSlipItems(const Recordset& stockCard)
{
    QList<QString> keys;
    keys.reserve(stockCard.recordCount());
    for (int r = 0; r < stockCard.recordCount(); ++r) keys.append(SlipItemKey(stockCard, r, StockCardRead::RefNum, StockCardRead::ItemID));
    return keys;
}

QHash<qint64, PostedLineRecords> PostedLineRecordsOf(Connection& c, const QString& idNum, const Recordset& stockCard,
                                                     const QList<QString>& slipItems)
{
    return pairedRecords(c, idNum.trimmed(), QString(), QString(), issuesOf(stockCard, slipItems));
}

QHash<QString, QList<ReturnedStock>> ReturnsOnStockCard(const Recordset& stockCard, const QList<QString>& slipItems)
{
    using namespace StockCardRead;
    QHash<QString, QList<ReturnedStock>> out;
    for (int r = 0; r < stockCard.recordCount(); ++r) {
        if (stockCard.numberAt(r, Quantity) <= 0 || blankAt(stockCard, r, CreditMemoNum)) continue;
        out[SlipItemKey(stockCard, r, CreditMemoNum, ItemID)].append(
            {slipItems.at(r), TrimmedTextAt(stockCard, r, RefNum), TrimmedTextAt(stockCard, r, LocationID), TrimmedTextAt(stockCard, r, PackageID)});
    }
    return out;
}

QString ConsignedPackageNameSql(const QString& itemColumn)
{
    return QStringLiteral("(SELECT P.OtherRevenue FROM BUILD_FILE..TBCOOTHERREVENUE P JOIN CLINICAL_AREA..tbCLOtherPackageLink K "
                          "ON K.NurseItemCode = P.OtherRevenueID WHERE P.OtherRevenueID = %1 LIMIT 1)")
        .arg(itemColumn);
}

QString ItemlessLineNameSql(const QString& billAlias, const QString& departmentName)
{
    return QStringLiteral("CASE WHEN TRIM(COALESCE(%1.ItemID, '')) = '' THEN %2 END").arg(billAlias, departmentName);
}

void AddChargeSlipLine(Connection& c, const QString& slip, const QString& revenueID, const QString& itemID,
                       const QString& description, double quantity, Money amount)
{
    c.execute(QStringLiteral("INSERT INTO STATION..tbCLChargePrint (ChargeSlip, RevenueID, ItemID, Description, Quantity, Amount) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {slip.trimmed(), revenueID, itemID, description, quantity, amount.toStored()});
}
