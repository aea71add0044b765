// Stand-ins of the STATION procedures behind the charging window's list of posted charges and its
// revocation: the list, the remaining amount of a posted charge, and the reversal of a service.
// A revocation is posted as a negative line of the same department, item and charge slip, so
// the lines of a charge add up to what is left of it.
#include "hospital/procedures/station/CLPostedChargesProcedures.h"
#include "hospital/ChargePostings.h"
#include "hospital/PostingRoutines.h"
#include "hospital/StayTables.h"
#include "hospital/procedures/ListDateText.h"
#include "hospital/procedures/ListsAhead.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/KeySql.h"
#include "platform/db/MoneySum.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Format.h"
#include "platform/text/Key.h"
#include "platform/text/Money.h"
#include "platform/text/StoredKey.h"

#include <QSet>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace {

// The list's texts are written straight into its result, a thousand lines at a time: the usual
// values by hand, any other through the general formatting, to the same text.

// The value with two decimals, its thousands separated by commas when grouped (as Money::text
// writes it; else as Money::plain), when it is a whole number of hundredths below a trillion (then
// the typed value is those hundredths and nothing rounds): the text's length, or -1 for any other
// value.
int writeHundredths(double value, char* out, bool grouped)
{
    if (!(std::fabs(value) < 1e12)) return -1;
    const qint64 hundredths = std::llround(value * 100);
    if (double(hundredths) / 100 != value) return -1;
    quint64 rest = quint64(hundredths < 0 ? -hundredths : hundredths);
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest > 0 || n < 3); // at least "0.0x"
    int length = 0;
    if (hundredths < 0) out[length++] = '-';
    while (n > 2) {
        out[length++] = digits[--n];
        if (grouped && n > 2 && (n - 2) % 3 == 0) out[length++] = ',';
    }
    out[length++] = '.';
    out[length++] = digits[1];
    out[length++] = digits[0];
    return length;
}

// An amount as every money text is shown: "#,##0.00".
void putAmount(Recordset::Filler& fill, int column, double value)
{
    char text[32];
    const int length = writeHundredths(value, text, true);
    if (length >= 0) fill.ascii(column, text, length);
    else fill.value(column, Money::fromDouble(value).text());
}

// A whole number's text, as QString::number writes it.
void putWhole(Recordset::Filler& fill, int column, qint64 n)
{
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, n).ptr;
    fill.ascii(column, text, int(end - text));
}

// A whole quantity as a whole number, any other with two decimals.
void putQuantity(Recordset::Filler& fill, int column, double q)
{
    if (std::fabs(q) < 1e15 && q == double(qint64(q))) {
        return putWhole(fill, column, qint64(q));
    }
    if (std::fabs(q) < 9.2e18 && q == double(qint64(q))) return fill.value(column, QString::number(qint64(q)));
    char text[32];
    const int length = writeHundredths(q, text, false);
    if (length >= 0) fill.ascii(column, text, length);
    else fill.value(column, Fmt::number(q, QStringLiteral("0.00")));
}

// A text without the blanks around it, as QString::trimmed leaves it.
void putTrimmed(Recordset::Filler& fill, int column, const Recordset& rs, int row)
{
    QAnyStringView text;
    if (!rs.viewText(row, column, text)) return fill.value(column, DbValue::text(rs.valueAt(row, column)).trimmed());
    text.visit([&](auto chars) {
        if constexpr (std::is_same_v<decltype(chars), QLatin1StringView>) {
            const char* begin = chars.data();
            const char* end = begin + chars.size();
            while (begin < end && QChar::isSpace(uchar(*begin))) ++begin;
            while (end > begin && QChar::isSpace(uchar(end[-1]))) --end;
            fill.text(column, QLatin1StringView(begin, end));
        } else {
            fill.value(column, chars.toString().trimmed());
        }
    });
}

// The date and time in the server's form, "MM/dd/yyyy hh:mm:ss AP"; blank when there is none.
void putServerDate(Recordset::Filler& fill, int column, const Recordset& rs, int row)
{
    QAnyStringView text;
    char stored[22];
    if (rs.viewText(row, column, text) && ListDateText::writeStored(text, stored)) return fill.ascii(column, stored, 22);
    const QDateTime when = DbValue::toDateTime(rs.valueAt(row, column));
    fill.value(column, when.isValid() ? Fmt::serverDateText(when) : QString());
}

// What the stock card says of each slip's item (its lines matched by the key rule, SlipItemKey):
// the package its first tagged line names, and the room its lines moved it from when they name one.
struct SlipStock {
    QString package;      // without the blanks around it; empty when no line is tagged
    QString room;         // the first line's room, as stored
    QString roomShown;    // and as the list shows it, without the blanks around it
    bool roomNull = true; // the first line names no room at all
    bool oneRoom = true;  // every line names that room (the same key, or none)
};
// A field of a row as DbValue::text reads it, made from where the result keeps its text.
QString storedTextAt(const Recordset& rs, int row, int field)
{
    QAnyStringView text;
    return rs.viewText(row, field, text) ? text.toString() : DbValue::text(rs.valueAt(row, field));
}
// Whether a field of a row holds the text as spelled, compared where the result keeps it.
bool sameTextAt(const Recordset& rs, int row, int field, const QString& spelled)
{
    QAnyStringView text;
    return rs.viewText(row, field, text) ? text == spelled : DbValue::text(rs.valueAt(row, field)) == spelled;
}
// Whether a field of a row is null, read where the result keeps it.
bool nullAt(const Recordset& rs, int row, int field)
{
    QAnyStringView text;
    qint64 number;
    return !rs.viewText(row, field, text) && !rs.wholeNumber(row, field, number) && rs.valueAt(row, field).isNull();
}
QHash<QString, SlipStock> slipStockOf(const Recordset& stockCard, const QList<QString>& slipItems)
{
    using namespace StockCardRead;
    QHash<QString, SlipStock> out;
    out.reserve(stockCard.recordCount());
    for (int r = 0; r < stockCard.recordCount(); ++r) {
        // one look-up: a slip's item met first is added by it
        const qsizetype before = out.size();
        SlipStock& slip = out[slipItems.at(r)];
        const bool added = out.size() != before;
        const bool roomNull = nullAt(stockCard, r, LocationID);
        if (added) {
            slip.room = storedTextAt(stockCard, r, LocationID);
            slip.roomNull = roomNull;
        } else if (roomNull != slip.roomNull) {
            slip.oneRoom = false;
        } else if (slip.oneRoom && !sameTextAt(stockCard, r, LocationID, slip.room)) {
            if (Key(storedTextAt(stockCard, r, LocationID)) != Key(slip.room)) slip.oneRoom = false;
        }
        if (slip.package.isEmpty()) slip.package = storedTextAt(stockCard, r, PackageID);
    }
    for (SlipStock& slip : out) {
        slip.package = slip.package.trimmed();
        slip.roomShown = slip.room.trimmed();
    }
    return out;
}

// The statements of the list of an admission's charges, in parts: the list's own, and what the
// list of its returns' credits shares with it.
struct PostedChargesSql {
    QString slip, table, description, itemPackage, catalogues, reversal;
    std::function<QString(const QString& slipOf)> lineOf;
    QString list; // the admission's lines of the station's departments; its one value: the admission (KeyText)
};
PostedChargesSql postedChargesSql(const Connection& c, const QString& idNum)
{
    PostedChargesSql q;
    const bool outPatient = IsOutPatientNumber(idNum);
    q.slip = BillSlipSql(QStringLiteral("B"), outPatient);
    q.table = StayTables::Of(idNum).charges;

    // a package code of the package links (as stored) or of the equipment packages (by the key
    // rule): each catalogue read once for the whole list
    const QString packageCodes = QStringLiteral(
        "(B.ItemID) IN (SELECT PackageCode FROM STATION..tbCLPackage_CodeLink UNION ALL SELECT NurseItemCode FROM STATION..tbCLPackage_CodeLink "
        "UNION ALL SELECT PackageCode FROM CLINICAL_AREA..tbCLOtherPackageLink UNION ALL SELECT NurseItemCode FROM CLINICAL_AREA..tbCLOtherPackageLink) "
        "OR B.ItemID IN (SELECT PackageCode FROM CLINICAL_AREA..tbCLEquipmentPackage)");
    // what the catalogues name a line's item (B: its department and item): its description and
    // its package code
    q.description =
        QStringLiteral("COALESCE(O.OtherRevenue, A.Package, M.ItemName || ' ' || COALESCE(M.UnitOfMeasure, ''), D.LastName || ', ' || "
                       "D.FirstName, %1, %2, %3, B.ItemID) AS Description")
            .arg(ConsignedPackageNameSql(QStringLiteral("B.ItemID")), ItemlessLineNameSql(QStringLiteral("B"), QStringLiteral("NULLIF(TRIM(R.ItemName), '')")),
                 // a service whose code the catalogue keeps in another spelling (the key rule), looked up
                 // only for a line nothing else named
                 QStringLiteral("(SELECT SV.OtherRevenue FROM BUILD_FILE..TBCOOTHERREVENUE SV WHERE SV.OtherSectionID = "
                                "B.RevenueID AND %1 = %2 LIMIT 1)")
                     .arg(KeySql::of(QStringLiteral("SV.OtherRevenueID")), KeySql::of(QStringLiteral("B.ItemID"))));
    q.itemPackage = QStringLiteral("CASE WHEN %1 THEN B.ItemID END AS ItemPackageID").arg(packageCodes);
    q.catalogues = QStringLiteral(
        "LEFT OUTER JOIN BUILD_FILE..TBCOOTHERREVENUE O ON O.OtherSectionID = B.RevenueID AND O.OtherRevenueID = B.ItemID "
        "LEFT OUTER JOIN BUILD_FILE..tbCoAdmPackage A ON A.PackageID = B.ItemID "
        "LEFT OUTER JOIN INVENTORY..TBINVMASTER M ON M.ItemID = B.ItemID "
        "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor D ON B.RevenueID = 'MD' AND D.DoctorID = B.ItemID "
        "LEFT OUTER JOIN BUILD_FILE..tbCoRevenueCode R ON R.RevenueID = B.RevenueID");
    // the admission's lines of the station's departments, whatever spelling of its number their
    // writer stored (the key rule)
    const QString admissionLines = KeySql::is(QStringLiteral("B.IDNum"));
    const QString stationDept = QStringLiteral("B.RevenueID IN (SELECT RevenueID FROM STATION..tbCLChargingCodes)");
    // a line's columns after its department, item and description, its slip written by slipOf
    const Engine engine = c.engine();
    q.lineOf = [engine](const QString& slipOf) {
        return QStringLiteral("%4 AS Quantity, %1 AS Amount, %2 AS ChargeSlip, %3 AS TransDate, B.UserID")
            .arg(SignedBillAmountSql(QStringLiteral("B")), slipOf, ListDateText::storedSql(engine, QStringLiteral("B.TransDate")),
                 SignedBillQuantitySql(QStringLiteral("B")));
    };
    q.reversal = QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS Reversal").arg(BillReversalSql(QStringLiteral("B")));
    // PostgreSQL names each item of the list once (the admission's items, a set of their own), where
    // looking the catalogues up for every line took twice as long; the station's departments are
    // told on that set too (folding every line's department was a third of the statement), and the
    // texts of a line are written for the lines listed alone. SQLite's look-ups for every line cost
    // less than the set.
    q.list =
        c.engine() == Engine::PostgreSQL
            ? QStringLiteral("WITH L AS (SELECT B.RevenueID, B.ItemID, B.Quantity, B.Amount, B.DrCr, %1 AS SlipNum, B.TransDate, B.UserID, "
                             "B.BillLineID, B.RevenueID AS LineDept, COALESCE(B.ItemID, '') AS LineItem FROM %2 B WHERE %3), "
                             "N AS MATERIALIZED (SELECT B.RevenueID AS LineDept, B.ItemID AS LineItem, %4, %5 "
                             "FROM (SELECT DISTINCT LineDept AS RevenueID, LineItem AS ItemID FROM L) B %6 WHERE %7) "
                             "SELECT B.RevenueID, B.ItemID, N.Description, %8, N.ItemPackageID, B.BillLineID, %9 "
                             "FROM L B JOIN N ON N.LineDept = B.LineDept AND N.LineItem = B.LineItem ORDER BY B.TransDate, B.BillLineID")
                  .arg(q.slip, q.table, admissionLines, q.description, q.itemPackage, q.catalogues, stationDept,
                       q.lineOf(QStringLiteral("B.SlipNum")), q.reversal)
            : QStringLiteral("SELECT B.RevenueID, B.ItemID, %1, %2, %3, B.BillLineID, %4 FROM %5 B %6 WHERE %7 AND %8 ORDER BY B.TransDate, B.BillLineID")
                  .arg(q.description, q.lineOf(q.slip), q.itemPackage, q.reversal, q.table, q.catalogues, admissionLines, stationDept);
    return q;
}

// The lines, the admission's stock card and the records of its lines are each read once: what the
// stock card says of a line is looked up among its lines, not read again for every line.
Recordset listAllCLCharges(Connection& c, const QString& admission)
{
    const QString idNum = admission.trimmed();
    const bool outPatient = IsOutPatientNumber(idNum);
    const PostedChargesSql q = postedChargesSql(c, idNum);
    // the admission's lines whatever spelling of its number their writer stored (the key rule)
    enum { Description = 2, Slip = 5, ItemPackage = 8, LineID, Reversal }; // fields of the statement
    // each line once, whatever a catalogue another program wrote twice gives it (its name marked)
    const Recordset rs = OneRowRead::oneRowPerLine(c.query(q.list, {KeyText(idNum)}), LineID, {Description});
    // the list's columns after the statement's first eight
    enum { ListRoom = 8, ListPackage, ListDosage, ListLineID };
    const Recordset stockCard = AdmissionStockCardLines(c, idNum);
    const QList<QString> stockSlipItems = StockCardSlipItems(stockCard);
    const QHash<QString, SlipStock> stock = slipStockOf(stockCard, stockSlipItems);
    // each line's own records: its package and dosage from its log book and stock-card lines
    const QHash<qint64, PostedLineRecords> records = PostedLineRecordsOf(c, idNum, stockCard, stockSlipItems);
    // what the revocations of each slip's item put back on the stock card, in the order written: the
    // n-th reversal of the item is the n-th of them, tagged with the package of the line it reversed;
    // the reversals and their stock-card lines matched by the key rule, as the rest of the list is
    QHash<QString, QStringList> putBackTags;
    for (int r = 0; r < stockCard.recordCount(); ++r)
        if (stockCard.numberAt(r, StockCardRead::Quantity) > 0 && TrimmedTextAt(stockCard, r, StockCardRead::CreditMemoNum).isEmpty())
            putBackTags[stockSlipItems.at(r)] << TrimmedTextAt(stockCard, r, StockCardRead::PackageID);
    // each line's slip's item on the stock card (none for a service), and the room of each line whose
    // slip moved its item from two rooms, told by the rule of ChargeLineRoomSql for those lines alone
    QList<const SlipStock*> moved(rs.recordCount(), nullptr);
    QVariantList twoRooms;
    SlipItemKeyView key;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const auto at = stock.constFind(key.of(rs, r, Slip, 1));
        if (at == stock.cend()) continue;
        moved[r] = &*at;
        if (!at->oneRoom) twoRooms << WholeNumberAt(rs, r, LineID);
    }
    QHash<qint64, QString> roomOf;
    if (!twoRooms.isEmpty()) {
        QStringList marks;
        marks.fill(QStringLiteral("?"), twoRooms.size());
        const Recordset rooms = c.query(QStringLiteral("SELECT B.BillLineID, %1 AS LocationID FROM %2 B WHERE B.BillLineID IN (%3)")
                                            .arg(ChargeLineRoomSql(q.table, outPatient), q.table, marks.join(QLatin1Char(','))),
                                        twoRooms);
        for (int r = 0; r < rooms.recordCount(); ++r) roomOf.insert(DbValue::toLong(rooms.valueAt(r, 0)), DbValue::text(rooms.valueAt(r, 1)));
    }
    // each line's stock room: the one its slip's item moved from, else the one told for it alone
    QList<QString> lineRoom(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        if (const SlipStock* stockOf = moved[r])
            lineRoom[r] = stockOf->oneRoom ? stockOf->roomShown : roomOf.value(WholeNumberAt(rs, r, LineID)).trimmed();
    // A return is credited under its memo's number, in its own department (PC, CC); it is listed
    // under the slip its stock-card line brought the item back under, as the reprinted slip prints
    // it, when a charge listed of the slip's item left the room it came back into: the very returns
    // the remaining amount takes off that charge, so a slip's lines on the list add up to the bill.
    const QHash<QString, QList<ReturnedStock>> back = ReturnsOnStockCard(stockCard, stockSlipItems);
    struct Credit {
        int row;                     // of `credits`
        const ReturnedStock* stock;  // its stock-card line
    };
    Recordset credits;
    QList<Credit> listedCredits;
    QSet<qint64> creditIDs;
    if (!back.isEmpty()) {
        QSet<QString> charged; // slip, item and room of every charge listed
        for (int r = 0; r < rs.recordCount(); ++r)
            if (!lineRoom[r].isEmpty() && WholeNumberAt(rs, r, Reversal) == 0)
                charged.insert(SlipItemRoomKey(SlipItemKey(rs, r, Slip, 1), lineRoom[r]));
        if (!charged.isEmpty()) {
            const QString memos = QStringLiteral("SELECT %1 FROM INVENTORY..tbInvStockCard S WHERE %2 AND COALESCE(S.CreditMemoNum, '') <> ''")
                                      .arg(KeySql::of(QStringLiteral("S.CreditMemoNum")), KeySql::is(QStringLiteral("S.IDNum")));
            credits = OneRowRead::oneRowPerLine(
                c.query(QStringLiteral("SELECT B.RevenueID, B.ItemID, %1, %2, %3, B.BillLineID, %4 FROM %5 B %6 WHERE %7 AND %8 "
                                       "ORDER BY B.TransDate, B.BillLineID")
                            .arg(q.description, q.lineOf(q.slip), q.itemPackage, q.reversal, q.table, q.catalogues,
                                 KeySql::is(QStringLiteral("B.IDNum")) + QStringLiteral(" AND ") + BillReversalSql(QStringLiteral("B")),
                                 QStringLiteral("%1 IN (%2)").arg(KeySql::of(q.slip), memos)),
                        {KeyText(idNum), KeyText(idNum)}),
                LineID, {Description});
            QHash<QString, int> seen; // the credits of each memo's item so far
            for (int r = 0; r < credits.recordCount(); ++r) {
                const QString memoItem = SlipItemKey(credits, r, Slip, 1);
                const int n = seen[memoItem]++;
                const auto lines = back.constFind(memoItem);
                if (lines == back.cend() || n >= lines->size()) continue;
                const ReturnedStock& stock = lines->at(n);
                if (!charged.contains(SlipItemRoomKey(stock.slipItem, stock.room))) continue;
                listedCredits.append({r, &stock});
                creditIDs.insert(DbValue::toLong(credits.valueAt(r, LineID)));
            }
        }
    }
    QHash<QString, int> reversalsSeen;
    QStringList names = rs.fieldNames().mid(0, ListRoom);
    names << QStringLiteral("LocationID") << QStringLiteral("PackageID") << QStringLiteral("DosageID") << QStringLiteral("LineID");
    Recordset list;
    Recordset::Filler fill(list, names, rs.recordCount() + listedCredits.size());
    // every column in its order, as a result is filled; a return under the slip it came back from
    const auto putLine = [&fill](const Recordset& from, int r, const QString* slipShown) {
        for (int f = 0; f < ListRoom; ++f) {
            if (f == 3) putQuantity(fill, f, from.numberAt(r, f));
            else if (f == 4) putAmount(fill, f, from.numberAt(r, f));
            else if (f == 6) putServerDate(fill, f, from, r);
            else if (f == Slip && slipShown) fill.value(f, *slipShown);
            else putTrimmed(fill, f, from, r);
        }
    };
    const auto putCredit = [&](const Credit& credit) {
        putLine(credits, credit.row, &credit.stock->slip);
        fill.string(ListRoom, credit.stock->room);
        const QString package = credit.stock->packageID;
        fill.string(ListPackage, !package.isEmpty() ? package : DbValue::text(credits.valueAt(credit.row, ItemPackage)).trimmed());
        fill.string(ListDosage, QString());
        putWhole(fill, ListLineID, DbValue::toLong(credits.valueAt(credit.row, LineID)));
        fill.endRow();
    };
    // the credits among the lines in the order posted, as the statement orders the lines
    const auto postedAfter = [&](int r, const Credit& credit) {
        const QDateTime posted = DbValue::toDateTime(rs.valueAt(r, 6)), credited = DbValue::toDateTime(credits.valueAt(credit.row, 6));
        if (posted != credited) return posted > credited;
        return DbValue::toLong(rs.valueAt(r, LineID)) > DbValue::toLong(credits.valueAt(credit.row, LineID));
    };
    qsizetype nextCredit = 0;
    for (int r = 0; r < rs.recordCount(); ++r) {
        while (nextCredit < listedCredits.size() && postedAfter(r, listedCredits[nextCredit])) putCredit(listedCredits[nextCredit++]);
        const qint64 id = WholeNumberAt(rs, r, LineID);
        if (creditIDs.contains(id)) continue; // a department the station charges returns too: listed under its slip
        putLine(rs, r, nullptr);
        const SlipStock* slip = moved[r];
        fill.string(ListRoom, lineRoom[r]);
        const auto own = records.constFind(id);
        // a line with a log-book line of its own is tagged by it, a reversal as what it put back on the
        // stock card; any other as the slip's stock card tags the item
        const QStringList* tags = nullptr;
        int nthReversal = 0;
        if (WholeNumberAt(rs, r, Reversal) != 0) {
            const QString slipItem = SlipItemKey(rs, r, Slip, 1);
            tags = &putBackTags[slipItem];
            nthReversal = reversalsSeen[slipItem]++;
        }
        QString package = own != records.cend() && own->logID > 0 ? own->packageID
                          : tags && nthReversal < tags->size()     ? tags->at(nthReversal)
                          : slip                                   ? slip->package
                                                                   : QString();
        if (package.isEmpty()) package = TrimmedTextAt(rs, r, ItemPackage);
        fill.string(ListPackage, package);
        fill.string(ListDosage, own != records.cend() ? own->dosageID : QString());
        putWhole(fill, ListLineID, id);
        fill.endRow();
    }
    while (nextCredit < listedCredits.size()) putCredit(listedCredits[nextCredit++]);
    return list;
}

// What the returns from one stock room took back of each department's line of an item on a slip
// (several departments may share a room): the lines in the order they were first charged, each
// taking what came back up to what it still holds, the money with its quantity (all of it with the
// last of the quantity), so the lines together take exactly what came back.
struct SlipItemLine {
    Key dept, room; // by the key rule: another program's line may spell them otherwise
    double quantity = 0; // charged less revoked
    Money amount;
    double stored = 0; // the amount as its lines store it
    double returnedQuantity = 0;
    Money returnedAmount;
};
void shareReturns(QList<SlipItemLine*> lines, double quantity, Money amount)
{
    for (SlipItemLine* l : lines) {
        const double taken = qBound(0.0, quantity, qMax(0.0, l->quantity));
        Money money = taken >= quantity ? amount : amount.share(taken, quantity);
        money = qBound(Money(), money, qMax(Money(), l->amount));
        l->returnedQuantity = taken;
        l->returnedAmount = money;
        quantity -= taken;
        amount -= money;
    }
}

// A bill line of an item on a slip, as the remaining amount reads it.
struct BillOfSlipItem {
    qint64 id = 0;
    Key dept, room;
    double quantity = 0;
    Money amount;
    bool reversal = false;
    double stored = 0; // the amount as stored
};

// What is left of one line among the item's lines on the slip: nothing once its log book says it
// was revoked; else its charge less its share of what came back into its room. A revocation
// reverses all that is left of a line, so what the revoked lines of the room did not reverse is
// what came back of them; the rest of the returns falls on the lines still standing that an issue
// stands for, the line charged first taking them first (a line no issue stands for, another
// program's beside the station's, took nothing out of the room).
std::pair<Money, double> leftOfLine(const QList<BillOfSlipItem>& bill, const BillOfSlipItem& line,
                                    const QHash<qint64, PostedLineRecords>& records, double backQuantity, Money backAmount)
{
    auto revoked = [&records](const BillOfSlipItem& b) { return records.value(b.id).logStatus == QLatin1String("R"); };
    if (revoked(line)) return {Money(), 0};
    if (line.room.isEmpty()) return {line.amount, line.quantity};
    // the revoked lines' charges less their reversals: what came back of them before they were revoked
    double absorbedQuantity = 0;
    Money absorbedAmount;
    QList<SlipItemLine> standing;
    int mine = -1;
    for (const BillOfSlipItem& b : bill) {
        if (b.room != line.room) continue;
        if (b.reversal || revoked(b)) {
            absorbedQuantity += b.quantity;
            absorbedAmount += b.amount;
            continue;
        }
        if (records.value(b.id).issueRoom.isEmpty()) continue;
        if (b.id == line.id) mine = int(standing.size());
        standing.append({b.dept, b.room, b.quantity, b.amount});
    }
    QList<SlipItemLine*> shares;
    for (SlipItemLine& l : standing) shares << &l;
    shareReturns(shares, qMax(0.0, backQuantity - qMax(0.0, absorbedQuantity)), qMax(Money(), backAmount - qMax(Money(), absorbedAmount)));
    if (mine < 0) return {line.amount, line.quantity};
    return {line.amount - standing[mine].returnedAmount, line.quantity - standing[mine].returnedQuantity};
}

// The one row of sp_VerifyCL_Charges. The quantity left, summed and taken away over the lines, as
// the postings keep one (the revocation posts it): without the noise of the doubles' arithmetic.
Recordset remainingRow(Money amount, double quantity, const QString& room, qint64 logID, const QString& package, const QString& issueRoom,
                       const QVariant& stored = QVariant())
{
    return Recordset({QStringLiteral("Amount"), QStringLiteral("Quantity"), QStringLiteral("LocationID"), QStringLiteral("LogID"),
                      QStringLiteral("PackageID"), QStringLiteral("IssueRoom"), QStringLiteral("StoredAmount")},
                     {{amount.toStored(), StoredQuantity(quantity), room, logID, package, issueRoom, stored}});
}

Recordset verifyCLCharges(Connection& c, const QString& admission, const QString& itemID, const QString& chargeSlip,
                          const QString& department, std::optional<qint64> lineID)
{
    const QString idNum = admission.trimmed(), item = itemID.trimmed(), slip = chargeSlip.trimmed();
    const Key dept(department);
    qint64 chosen = lineID.value_or(0);
    const bool outPatient = IsOutPatientNumber(idNum);
    const QString table = StayTables::Of(idNum).charges;
    const Recordset rs = c.query(QStringLiteral("SELECT B.BillLineID, B.RevenueID, %7 AS Quantity, %1 AS Amount, %2 AS Room, "
                                                "CASE WHEN %5 THEN 1 ELSE 0 END AS Reversal FROM %3 B "
                                                "WHERE %6 AND B.ItemID = ? AND %4 = ? ORDER BY B.BillLineID")
                                     .arg(SignedBillAmountSql(QStringLiteral("B")), ChargeLineRoomSql(table, outPatient), table,
                                          BillSlipSql(QStringLiteral("B"), outPatient), BillReversalSql(QStringLiteral("B")),
                                          KeySql::is(QStringLiteral("B.IDNum")), SignedBillQuantitySql(QStringLiteral("B"))),
                                 {KeyText(idNum), item, slip});
    QList<SlipItemLine> lines; // one per department, in the order first charged
    QList<BillOfSlipItem> bill;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const Key d = rs.keyAt(r, QStringLiteral("RevenueID"));
        const Key room = rs.keyAt(r, QStringLiteral("Room"));
        const double quantity = DbValue::toDouble(rs.valueAt(r, QStringLiteral("Quantity")));
        const Money amount = rs.moneyAt(r, QStringLiteral("Amount"));
        const double stored = DbValue::toDouble(rs.valueAt(r, QStringLiteral("Amount")));
        bill.append({DbValue::toLong(rs.valueAt(r, QStringLiteral("BillLineID"))), d, room, quantity, amount,
                     DbValue::toLong(rs.valueAt(r, QStringLiteral("Reversal"))) != 0, stored});
        auto l = std::find_if(lines.begin(), lines.end(), [&d](const SlipItemLine& x) { return x.dept == d; });
        if (l == lines.end()) l = lines.insert(lines.end(), {d, room});
        l->quantity += quantity;
        l->amount += amount;
        l->stored += stored;
    }
    // A line the list gave that is not under the slip: a return's credit, listed under the slip its
    // item came back from but billed under its memo. A credit is nothing to revoke.
    if (chosen > 0 && std::none_of(bill.cbegin(), bill.cend(), [chosen](const BillOfSlipItem& b) { return b.id == chosen; })) {
        const Recordset other = c.query(QStringLiteral("SELECT B.BillLineID FROM %1 B WHERE B.BillLineID = ? AND %2 AND B.ItemID = ? AND %3")
                                            .arg(table, KeySql::is(QStringLiteral("B.IDNum")), BillReversalSql(QStringLiteral("B"))),
                                        {chosen, KeyText(idNum), item});
        if (!other.isEmpty()) return remainingRow(Money(), 0, QString(), 0, QString(), QString());
    }
    const auto line = std::find_if(lines.begin(), lines.end(), [&dept](const SlipItemLine& x) { return x.dept == dept; });
    if (line == lines.end()) return Recordset();
    if (chosen <= 0) {
        // no line named: the department's one charge of the item on the slip, when it has only one
        int charges = 0;
        for (const BillOfSlipItem& b : std::as_const(bill))
            if (b.dept == dept && !b.reversal && ++charges == 1) chosen = b.id;
        if (charges != 1) chosen = 0;
    }
    const auto own = std::find_if(bill.begin(), bill.end(), [chosen](const BillOfSlipItem& b) { return b.id == chosen; });
    const bool ownLine = chosen > 0 && own != bill.end() && own->dept == dept;
    // the line's own records, where its save wrote them (a line without a log-book line of its own
    // is known only with its department's lines)
    QHash<qint64, PostedLineRecords> records;
    PostedLineRecords mine;
    if (ownLine && !own->reversal) {
        records = PostedLineRecordsOf(c, idNum, slip, item);
        mine = records.value(chosen);
    }
    const bool recorded = mine.logID > 0;
    // The room comes from the stock-card lines that carry the bill line's own spelling of the
    // admission and item; an issue the save recorded under the line is its room all the same.
    if (recorded && own->room.isEmpty() && !mine.issueRoom.isEmpty()) {
        own->room = Key(mine.issueRoom);
        if (line->room.isEmpty()) line->room = own->room;
    }
    double backQuantity = 0;
    Money backAmount;
    if (!line->room.isEmpty()) {
        // the stock card keeps a return as quantity back in (positive) and its amount negative
        const Recordset back = c.query(QStringLiteral("SELECT %1 AS Centavos, SUM(S.Quantity) AS Quantity FROM INVENTORY..tbInvStockCard S "
                                                      "WHERE %2 AND S.ItemID = ? AND S.RefNum = ? AND S.LocationID = ? "
                                                      "AND COALESCE(S.CreditMemoNum, '') <> ''")
                                           .arg(SumOfCentavos(QStringLiteral("S.Amount")), KeySql::is(QStringLiteral("S.IDNum"))),
                                       {KeyText(idNum), item, slip, line->room.folded()});
        backQuantity = DbValue::toDouble(back.value(QStringLiteral("Quantity")));
        backAmount = -MoneyFromCentavos(back.value(QStringLiteral("Centavos")));
        QList<SlipItemLine*> sameRoom;
        for (SlipItemLine& l : lines)
            if (l.room == line->room) sameRoom << &l;
        shareReturns(sameRoom, backQuantity, backAmount);
    }
    Money left = line->amount - line->returnedAmount;
    double quantity = line->quantity - line->returnedQuantity;
    QString room = line->room.stored().trimmed();
    qint64 logID = 0;
    QString package, issueRoom;
    if (ownLine) {
        room = own->room.stored().trimmed();
        if (own->reversal) {
            left = Money();
            quantity = 0;
        } else if (recorded) {
            const auto [lineLeft, lineQuantity] = leftOfLine(bill, *own, records, backQuantity, backAmount);
            left = qMin(left, lineLeft);
            quantity = qMin(quantity, lineQuantity);
            logID = mine.logID;
            package = mine.packageID;
            issueRoom = mine.issueRoom;
        } else if (mine.issueRoom.isEmpty() && !own->room.isEmpty() && left >= Money()) {
            // Another program's line that no issue stands for, beside issues of the item under the
            // slip: none of it left the room. Known by its department, as such a line is, it reverses
            // on the bill alone what is left of the department beyond what the room's issues still
            // hold out (brought back to stock, it was more than was issued, and the stock card's rule
            // refused it); once that is reversed, nothing is left of it.
            const Recordset out = c.query(QStringLiteral("SELECT SUM(S.Quantity) AS Quantity, %1 AS Centavos FROM INVENTORY..tbInvStockCard S "
                                                         "WHERE %2 AND S.ItemID = ? AND S.RefNum = ? AND S.LocationID = ? "
                                                         "AND COALESCE(S.Remarks, '') <> ?")
                                              .arg(SumOfCentavos(QStringLiteral("CASE WHEN S.Quantity < 0 THEN ABS(S.Amount) ELSE -ABS(S.Amount) END")),
                                                   KeySql::is(QStringLiteral("S.IDNum"))),
                                          {KeyText(idNum), item, slip, own->room.folded(), PackageIssueRemark()});
            left = qMax(Money(), left - qMax(Money(), MoneyFromCentavos(out.value(QStringLiteral("Centavos")))));
            quantity = qMax(0.0, quantity - qMax(0.0, -DbValue::toDouble(out.value(QStringLiteral("Quantity")))));
            room.clear();
        }
    }
    // What is left as its lines store it, where they hold more than whole centavos and nothing came
    // back: all the department's lines, or the line alone as charged. Its reversal then nets exactly zero.
    QVariant stored;
    if (line->returnedAmount.isZero() && left > Money()) {
        if (left == line->amount) stored = StoredBeyondCentavos(line->stored);
        else if (ownLine && !own->reversal && left == own->amount) stored = StoredBeyondCentavos(own->stored);
    }
    return remainingRow(left, quantity, room, logID, package, issueRoom, stored);
}

Recordset updateCharging(Connection& c, const ServiceReversal& r)
{
    const OpenTransaction tx = OpenTransaction::of(c, "STATION..Nurse_UpdateCharging"); // its caller's, as a posting routine's
    BillingLine line;
    line.HospNum = r.hospNum.trimmed();
    line.IDNum = r.idNum.trimmed();
    line.ItemID = r.itemID.trimmed();
    const Money amount = r.exactAmount.isNull() ? r.amount : Money::fromStored(r.exactAmount);
    const double quantity = StoredQuantity(r.quantity);
    line.Amount = -amount;
    // an amount given with more than whole centavos (what stands of a line another program stored
    // so) is reversed as given: the line nets exactly zero
    if (!r.exactAmount.isNull()) line.ExactAmount = -r.exactAmount.toDouble();
    line.Quantity = -quantity;
    line.TransDate = r.when;
    line.RevenueID = r.revenueID.trimmed();
    line.UserID = r.userID.trimmed();
    line.RoomID = r.roomID.trimmed();
    line.RefNum = r.slip.trimmed();
    line.ARCode = r.arCode.trimmed();
    line.DrCr = QStringLiteral("D");
    InsertBillingLine(tx, line);
    BillAdjustment note;
    note.idNum = line.IDNum;
    note.revenueID = line.RevenueID;
    note.itemID = line.ItemID;
    note.amount = -amount;
    note.supervisorID = r.supervisorID.trimmed();
    note.quantity = -quantity;
    note.requestNum = line.RefNum;
    note.remarks = r.reason.trimmed();
    AppendBillAdjustment(tx, note);
    return Recordset();
}

} // namespace

void SendPostedChargesAhead(Connection& c, const QString& idNum)
{
    const QString id = idNum.trimmed();
    c.sendAhead(postedChargesSql(c, id).list, {KeyText(id)});
    SendAdmissionStockCardAndRecordsAhead(c, id);
}

std::optional<qint64> StationDb::PostedLineID(const QString& text)
{
    const QString line = text.trimmed();
    return line.isEmpty() ? std::nullopt : std::optional<qint64>(line.toLongLong());
}

const Routine<const QString&> StationDb::List_All_CLCharges{&listAllCLCharges};
const Routine<const QString&, const QString&, const QString&, const QString&, std::optional<qint64>> StationDb::sp_VerifyCL_Charges{
    &verifyCLCharges};
const Routine<const ServiceReversal&> StationDb::Nurse_UpdateCharging{&updateCharging};

// By name: hospital number, admission number, station (may be left out); the admission's lines are
// those of the departments the station charges, whichever station is named.
CATHLAB_PROCEDURE("STATION..List_All_CLCharges", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::List_All_CLCharges.run(c, a.text(1));
});
// The line, when given, by its BillLineID in a number or a text.
CATHLAB_PROCEDURE("STATION..sp_VerifyCL_Charges", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_VerifyCL_Charges.run(c, a.text(0), a.text(1), a.text(2), a.text(3),
                                              StationDb::PostedLineID(DbValue::text(a.optional(4))));
});
// Arguments: hospital number, admission number, item, amount and quantity as listed (positive),
// date, department, user, patient type, mode ("C" reverses), room, charge slip, AR code,
// supervisor, reason.
CATHLAB_PROCEDURE("STATION..Nurse_UpdateCharging", [](Connection& c, const ProcedureArgs& a) {
    if (a.text(9).trimmed() != QLatin1String("C"))
        throw DbError(QStringLiteral("STATION..Nurse_UpdateCharging: unknown mode '%1'.").arg(a.text(9)));
    return StationDb::Nurse_UpdateCharging.run(
        c, {.hospNum = a.text(0), .idNum = a.text(1), .itemID = a.text(2), .amount = a.money(3), .quantity = a.number(4),
            .when = a.dateTime(5), .revenueID = a.text(6), .userID = a.text(7), .patientType = a.text(8),
            .roomID = a.text(10), .slip = a.text(11), .arCode = a.text(12), .supervisorID = a.text(13), .reason = a.text(14),
            .exactAmount = StoredBeyondCentavos(a.number(3))});
});
