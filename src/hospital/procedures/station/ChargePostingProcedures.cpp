// Stand-ins of the STATION procedures of the charging save: a service charge on the patient's bill
// and the station's log book, the slip lines, and the preparation of a slip's lines for a reprint
// from what was posted under it. The oxygen record is AssessmentProcedures.cpp's.
#include "hospital/ChargePostings.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"
#include "platform/text/Format.h"

namespace {

QDateTime dateArg(const ProcedureArgs& a, int i) { return DbValue::toDateTime(a.at(i)); }
double numberArg(const ProcedureArgs& a, int i) { return Fmt::val(a.text(i)); }

// Arguments: hospital number, admission number, item, amount, quantity, date, department, status,
// user, description, patient type, debit/credit, room, station, requesting doctor, slip, AR code,
// doctor's name, package, three unused, request number. The charge goes on the bill (not for a
// package item, which comes without an admission number: the package is billed once), into the
// station's log book, and onto the slip.
Recordset appendCharging(Connection& c, const ProcedureArgs& a)
{
    const OpenTransaction tx = OpenTransaction::of(c, "STATION..Nurse_AppendCharging"); // its caller's, as a posting routine's
    const QString idNum = a.text(1).trimmed(), slip = a.text(15).trimmed();
    if (!idNum.isEmpty()) {
        BillingLine line;
        line.HospNum = a.text(0);
        line.IDNum = idNum;
        line.TransDate = dateArg(a, 5);
        line.RevenueID = a.text(6);
        line.DrCr = a.text(11);
        line.ItemID = a.text(2);
        line.Quantity = numberArg(a, 4);
        line.RefNum = slip;
        line.Amount = a.money(3);
        line.UserID = a.text(8);
        line.RoomID = a.text(12);
        line.RequestDocID = a.text(14);
        line.ARCode = a.text(16);
        line.DoctorName = a.text(17);
        InsertBillingLine(tx, line);
        AddChargeSlipLine(c, slip, a.text(6), a.text(2), a.text(9), numberArg(a, 4), a.money(3));
    }
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus, "
                             "ProcessBy, ProcessDate, ReferenceNum, PackageID, StationID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {a.text(22).trimmed(), idNum, a.text(6).trimmed(), a.text(2).trimmed(), numberArg(a, 4), a.text(7), a.text(8),
               dateArg(a, 5), slip, a.text(18).trimmed(), a.text(13)});
    return Recordset();
}

// Arguments: item, amount, quantity, department, description, slip. One line of the slip.
Recordset saveChargePrint(Connection& c, const ProcedureArgs& a)
{
    AddChargeSlipLine(c, a.text(5), a.text(3), a.text(0), a.text(4), numberArg(a, 2), a.money(1));
    return Recordset();
}

// SQL giving the department a stock-card line `S` of a charge or of its reversal was billed under:
// the department of the slip's line of the item whose room the line moved (when two departments
// share the room, the bill line of the same quantity and amount, else the one charged first), from
// the bill of `billTable`; NULL when none.
QString stockLineDepartmentSql(const QString& billTable, bool outPatient)
{
    const QString lines = QStringLiteral("SELECT B.RevenueID FROM %1 B WHERE B.IDNum = S.IDNum AND B.ItemID = S.ItemID AND %2 = S.RefNum "
                                         "AND %3 = S.LocationID")
                              .arg(billTable, BillSlipSql(QStringLiteral("B"), outPatient), ChargeLineRoomSql(billTable, outPatient));
    return QStringLiteral("COALESCE((%1 AND B.Amount = S.Amount AND B.Quantity = -S.Quantity ORDER BY B.BillLineID LIMIT 1), "
                          "(%1 ORDER BY B.BillLineID LIMIT 1))")
        .arg(lines);
}

// Arguments: slip, admission. The slip's lines made afresh from what was posted under it for that
// admission alone (another program's line of the same number under another admission is never
// printed on this one's slip): the medicines and
// supplies moved on the stock card for the account, each under the department it was charged under
// (a return under its own code), then the services, packages and doctors' fees (named as the fee
// row names the doctor) on the bill (a medicine's or supply's own bill line is not printed twice).
// A revocation's lines come in with their minus signs, so the slip adds up to what is left of it,
// as the posted list does.
Recordset reprintChargeSlip(Connection& c, const ProcedureArgs& a)
{
    const QString slip = a.text(0).trimmed();
    const QString idNum = a.text(1).trimmed();
    if (idNum.isEmpty()) throw DbError(QStringLiteral("STATION..sp_CL_ReprintChargeSlip needs the slip's admission: nothing was printed."));
    TransactionGuard tx(c); // all the slip's lines or none
    c.execute(QStringLiteral("DELETE FROM STATION..tbCLChargePrint WHERE ChargeSlip = ?"), {slip});
    c.execute(QStringLiteral(
                  "INSERT INTO STATION..tbCLChargePrint (ChargeSlip, RevenueID, ItemID, Description, Quantity, Amount) "
                  "SELECT ?, CASE WHEN COALESCE(S.CreditMemoNum, '') = '' THEN COALESCE(%1, %2, S.RevenueID) ELSE S.RevenueID END, "
                  "S.ItemID, COALESCE(%3, ' '), -S.Quantity, "
                  "S.Amount FROM INVENTORY..tbInvStockCard S "
                  "WHERE S.RefNum = ? AND S.IDNum = ? AND S.Quantity <> 0 ORDER BY S.SequenceNumber")
                  .arg(stockLineDepartmentSql(QStringLiteral("BILLING..tbBillDailyBill"), false),
                       stockLineDepartmentSql(QStringLiteral("BILLING..tbBillOPDailyOut"), true),
                       OneRowRead::valueSql(QStringLiteral("INVENTORY..TBINVMASTER"), QStringLiteral("M"),
                                            QStringLiteral("COALESCE(M.ItemName, '') || ' ' || COALESCE(M.UnitOfMeasure, '')"),
                                            QStringLiteral("M.ItemID = S.ItemID"))),
              {slip, slip, idNum});
    for (const QString& table : {QStringLiteral("BILLING..tbBillDailyBill"), QStringLiteral("BILLING..tbBillOPDailyOut")})
        c.execute(QStringLiteral("INSERT INTO STATION..tbCLChargePrint (ChargeSlip, RevenueID, ItemID, Description, Quantity, Amount) "
                                 "SELECT ?, B.RevenueID, B.ItemID, "
                                 "COALESCE(%4, %2, %5, %3, B.ItemID), B.Quantity, B.Amount FROM %1 B "
                                 "WHERE B.Refnum = ? AND B.IDNum = ? AND B.DrCr = 'D' AND B.Quantity <> 0 AND NOT EXISTS (SELECT 1 FROM "
                                 "INVENTORY..tbInvStockCard S WHERE S.RefNum = B.Refnum AND S.ItemID = B.ItemID AND S.IDNum = B.IDNum) "
                                 "ORDER BY B.BillLineID")
                      .arg(table, ConsignedPackageNameSql(QStringLiteral("B.ItemID")),
                           ItemlessLineNameSql(QStringLiteral("B"), OneRowRead::valueSql(QStringLiteral("BUILD_FILE..tbCoRevenueCode"), QStringLiteral("R"),
                                                                                          QStringLiteral("NULLIF(TRIM(R.ItemName), '')"),
                                                                                          QStringLiteral("R.RevenueID = B.RevenueID"))),
                           OneRowRead::valueSql(QStringLiteral("BUILD_FILE..TBCOOTHERREVENUE"), QStringLiteral("O"), QStringLiteral("O.OtherRevenue"),
                                                QStringLiteral("O.OtherSectionID = B.RevenueID AND O.OtherRevenueID = B.ItemID")),
                           OneRowRead::valueSql(QStringLiteral("BUILD_FILE..tbCoDoctor"), QStringLiteral("D"),
                                                QStringLiteral("TRIM(D.LastName) || ' ,' || TRIM(D.FirstName)"),
                                                QStringLiteral("B.RevenueID = 'MD' AND D.DoctorID = B.ItemID"))),
                  {slip, slip, idNum});
    tx.commit();
    return Recordset();
}

} // namespace

CATHLAB_PROCEDURE("STATION..Nurse_AppendCharging", appendCharging);
CATHLAB_PROCEDURE("STATION..sp_CL_SaveChargePrint", saveChargePrint);
CATHLAB_PROCEDURE("STATION..sp_CL_ReprintChargeSlip", reprintChargeSlip);
