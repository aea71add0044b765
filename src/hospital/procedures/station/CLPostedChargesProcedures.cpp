// Stand-ins of the STATION procedures behind the charging window's list of posted charges and its
// revocation: the list, the remaining amount of a posted charge, and the reversal of a service.
// A revocation is posted as a negative line of the same department, item and charge slip, so
// the lines of a charge add up to what is left of it.
#include "hospital/ChargePostings.h"
#include "hospital/PostingRoutines.h"
#include "hospital/StayTables.h"
#include "hospital/procedures/ListDateText.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/MoneySum.h"
#include "platform/db/Procedures.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace {

// A credit line counts against the charge whatever the sign it was written with.
const char* const kSignedAmount = "CASE WHEN B.DrCr = 'C' AND B.Amount > 0 THEN -B.Amount ELSE B.Amount END";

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

// A whole quantity as a whole number, any other with two decimals.
void putQuantity(Recordset::Filler& fill, int column, double q)
{
    if (std::fabs(q) < 1e15 && q == double(qint64(q))) {
        char text[24];
        const auto end = std::to_chars(text, text + sizeof text, qint64(q)).ptr;
        return fill.ascii(column, text, int(end - text));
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

// Arguments: hospital number, admission number, station. The admission's lines posted under the
// departments the station charges (STATION..tbCLChargingCodes), oldest first, reversals included,
// in the columns the list shows: department, item, description, quantity, amount ("#,##0.00", a
// reversal negative), charge slip, date and time, user, stock location (the room the line's own
// stock-card lines moved the item from: blank for services), package code (blank for a line that
// is no package).
Recordset listAllCLCharges(Connection& c, const ProcedureArgs& a)
{
    const QString idNum = a.text(1).trimmed();
    const bool outPatient = IsOutPatientNumber(idNum);
    const QString slip = BillSlipSql(QStringLiteral("B"), outPatient);
    const QString table = StayTables::Of(idNum).charges;
    const QString sql = QStringLiteral(
        "SELECT B.RevenueID, B.ItemID, "
        "COALESCE(O.OtherRevenue, A.Package, M.ItemName || ' ' || COALESCE(M.UnitOfMeasure, ''), D.LastName || ', ' || D.FirstName, "
        "%4, %7, B.ItemID) "
        "AS Description, B.Quantity, %2 AS Amount, %1 AS ChargeSlip, %5 AS TransDate, B.UserID, "
        "%6 AS LocationID, "
        "COALESCE((SELECT S.PackageID FROM INVENTORY..tbInvStockCard S WHERE S.IDNum = B.IDNum AND S.ItemID = B.ItemID "
        "AND S.RefNum = %1 AND COALESCE(S.PackageID, '') <> '' LIMIT 1), "
        "CASE WHEN EXISTS (SELECT 1 FROM STATION..tbCLPackage_CodeLink K WHERE B.ItemID IN (K.PackageCode, K.NurseItemCode)) "
        "OR EXISTS (SELECT 1 FROM CLINICAL_AREA..tbCLOtherPackageLink K WHERE B.ItemID IN (K.PackageCode, K.NurseItemCode)) "
        "OR EXISTS (SELECT 1 FROM CLINICAL_AREA..tbCLEquipmentPackage K WHERE K.PackageCode = B.ItemID) THEN B.ItemID END, '') "
        "AS PackageID "
        "FROM %3 B "
        "LEFT OUTER JOIN BUILD_FILE..TBCOOTHERREVENUE O ON O.OtherSectionID = B.RevenueID AND O.OtherRevenueID = B.ItemID "
        "LEFT OUTER JOIN BUILD_FILE..tbCoAdmPackage A ON A.PackageID = B.ItemID "
        "LEFT OUTER JOIN INVENTORY..TBINVMASTER M ON M.ItemID = B.ItemID "
        "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor D ON B.RevenueID = 'MD' AND D.DoctorID = B.ItemID "
        "LEFT OUTER JOIN BUILD_FILE..tbCoRevenueCode R ON R.RevenueID = B.RevenueID "
        "WHERE B.IDNum = ? AND B.RevenueID IN (SELECT RevenueID FROM STATION..tbCLChargingCodes) "
        "ORDER BY B.TransDate, B.BillLineID")
                              .arg(slip, QString::fromLatin1(kSignedAmount), table, ConsignedPackageNameSql(QStringLiteral("B.ItemID")),
                                   // PostgreSQL sends the date as its stored text: its driver's reading of a timestamp costs more
                                   // than writing the text
                                   c.engine() == Engine::PostgreSQL ? QStringLiteral("to_char(B.TransDate, 'YYYY-MM-DD HH24:MI:SS')")
                                                                    : QStringLiteral("B.TransDate"),
                                   ChargeLineRoomSql(table, outPatient), ItemlessLineNameSql(QStringLiteral("B"), QStringLiteral("R")));
    const Recordset rs = c.query(sql, {idNum});
    Recordset list;
    Recordset::Filler fill(list, rs.fieldNames(), rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        // every column in its order, as a result is filled
        for (int f = 0; f < rs.fieldCount(); ++f) {
            if (f == 3) putQuantity(fill, f, DbValue::toDouble(rs.valueAt(r, f)));
            else if (f == 4) putAmount(fill, f, DbValue::toDouble(rs.valueAt(r, f)));
            else if (f == 6) putServerDate(fill, f, rs, r);
            else putTrimmed(fill, f, rs, r);
        }
        fill.endRow();
    }
    return list;
}

// What the returns from one stock room took back of each department's line of an item on a slip
// (several departments may share a room): the lines in the order they were first charged, each
// taking what came back up to what it still holds, the money with its quantity (all of it with the
// last of the quantity), so the lines together take exactly what came back.
struct SlipItemLine {
    QString dept, room;
    double quantity = 0; // charged less revoked
    Money amount;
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

// Arguments: admission number, item, charge slip, department. One row when lines are posted under
// them, no row otherwise: Amount and Quantity, what is left of the department's line after its
// reversals and after what came back under credit memos into the room the line left from (a
// return is billed under its memo's number; its stock-card line, under the slip, ties it to the
// charge), and LocationID, that room ('' for a service).
Recordset verifyCLCharges(Connection& c, const ProcedureArgs& a)
{
    const QString idNum = a.text(0).trimmed(), item = a.text(1).trimmed(), slip = a.text(2).trimmed(), dept = a.text(3).trimmed();
    const bool outPatient = IsOutPatientNumber(idNum);
    const QString table = StayTables::Of(idNum).charges;
    const Recordset rs = c.query(QStringLiteral("SELECT B.RevenueID, B.Quantity, %1 AS Amount, %2 AS Room FROM %3 B "
                                                "WHERE B.IDNum = ? AND B.ItemID = ? AND %4 = ? ORDER BY B.BillLineID")
                                     .arg(QString::fromLatin1(kSignedAmount), ChargeLineRoomSql(table, outPatient), table,
                                          BillSlipSql(QStringLiteral("B"), outPatient)),
                                 {idNum, item, slip});
    QList<SlipItemLine> lines; // one per department, in the order first charged
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString d = rs.textAt(r, QStringLiteral("RevenueID")).trimmed();
        auto l = std::find_if(lines.begin(), lines.end(), [&d](const SlipItemLine& x) { return x.dept == d; });
        if (l == lines.end()) l = lines.insert(lines.end(), {d, rs.textAt(r, QStringLiteral("Room")).trimmed()});
        l->quantity += DbValue::toDouble(rs.valueAt(r, QStringLiteral("Quantity")));
        l->amount += rs.moneyAt(r, QStringLiteral("Amount"));
    }
    const auto line = std::find_if(lines.begin(), lines.end(), [&dept](const SlipItemLine& x) { return x.dept == dept; });
    if (line == lines.end()) return Recordset();
    if (!line->room.isEmpty()) {
        // the stock card keeps a return as quantity back in (positive) and its amount negative
        const Recordset back = c.query(QStringLiteral("SELECT %1 AS Centavos, SUM(S.Quantity) AS Quantity FROM INVENTORY..tbInvStockCard S "
                                                      "WHERE S.IDNum = ? AND S.ItemID = ? AND S.RefNum = ? AND S.LocationID = ? "
                                                      "AND COALESCE(S.CreditMemoNum, '') <> ''")
                                           .arg(SumOfCentavos(QStringLiteral("S.Amount"))),
                                       {idNum, item, slip, line->room});
        QList<SlipItemLine*> sameRoom;
        for (SlipItemLine& l : lines)
            if (l.room == line->room) sameRoom << &l;
        shareReturns(sameRoom, DbValue::toDouble(back.value(QStringLiteral("Quantity"))), -MoneyFromCentavos(back.value(QStringLiteral("Centavos"))));
    }
    const Money left = line->amount - line->returnedAmount;
    const double quantity = line->quantity - line->returnedQuantity;
    return Recordset({QStringLiteral("Amount"), QStringLiteral("Quantity"), QStringLiteral("LocationID")},
                     {{left.toStored(), quantity, line->room}});
}

// Arguments: hospital number, admission number, item, amount and quantity as listed (positive),
// date, department, user, patient type, mode ("C" reverses), room, charge slip, AR code,
// supervisor, reason. Posts the reversing line on the account and keeps the supervisor and the
// reason in a bill-adjustment note.
Recordset updateCharging(Connection& c, const ProcedureArgs& a)
{
    if (a.text(9).trimmed() != QLatin1String("C"))
        throw DbError(QStringLiteral("STATION..Nurse_UpdateCharging: unknown mode '%1'.").arg(a.text(9)));
    BillingLine line;
    line.HospNum = a.text(0).trimmed();
    line.IDNum = a.text(1).trimmed();
    line.ItemID = a.text(2).trimmed();
    const Money amount = a.money(3);
    const double quantity = Fmt::val(a.text(4));
    line.Amount = -amount;
    line.Quantity = -quantity;
    line.TransDate = DbValue::toDateTime(a.at(5));
    line.RevenueID = a.text(6).trimmed();
    line.UserID = a.text(7).trimmed();
    line.RoomID = a.text(10).trimmed();
    line.RefNum = a.text(11).trimmed();
    line.ARCode = a.text(12).trimmed();
    line.DrCr = QStringLiteral("D");
    InsertBillingLine(c, line);
    BillAdjustment note;
    note.idNum = line.IDNum;
    note.revenueID = line.RevenueID;
    note.itemID = line.ItemID;
    note.amount = -amount;
    note.supervisorID = a.text(13).trimmed();
    note.quantity = -quantity;
    note.requestNum = line.RefNum;
    note.remarks = a.text(14).trimmed();
    AppendBillAdjustment(c, note);
    return Recordset();
}

} // namespace

CATHLAB_PROCEDURE("STATION..List_All_CLCharges", listAllCLCharges);
CATHLAB_PROCEDURE("STATION..sp_VerifyCL_Charges", verifyCLCharges);
CATHLAB_PROCEDURE("STATION..Nurse_UpdateCharging", updateCharging);
