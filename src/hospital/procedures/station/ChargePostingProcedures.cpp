// Stand-ins of the STATION procedures of the charging save: a service charge on the patient's bill
// and the station's log book, the slip lines, and the preparation of a slip's lines for a reprint
// from what was posted under it. The oxygen record is AssessmentProcedures.cpp's.
#include "hospital/procedures/station/ChargePostingProcedures.h"
#include "hospital/ChargePostings.h"
#include "hospital/PostingRoutines.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/MoneySum.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"

namespace {

Recordset appendCharging(Connection& c, const ServiceCharge& s)
{
    const OpenTransaction tx = OpenTransaction::of(c, "STATION..Nurse_AppendCharging"); // its caller's, as a posting routine's
    const QString idNum = s.idNum.trimmed(), slip = s.slip.trimmed();
    const double quantity = StoredQuantity(s.quantity);
    if (!idNum.isEmpty()) {
        BillingLine line;
        line.HospNum = s.hospNum;
        line.IDNum = idNum;
        line.TransDate = s.when;
        line.RevenueID = s.revenueID;
        line.DrCr = s.drCr;
        line.ItemID = s.itemID;
        line.Quantity = quantity;
        line.RefNum = slip;
        line.Amount = s.amount;
        line.UserID = s.userID;
        line.RoomID = s.roomID;
        line.RequestDocID = s.requestingDoctorID;
        line.ARCode = s.arCode;
        line.DoctorName = s.doctorName;
        InsertBillingLine(tx, line);
        AddChargeSlipLine(c, slip, s.revenueID, s.itemID, s.description, quantity, s.amount);
    }
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus, "
                             "ProcessBy, ProcessDate, ReferenceNum, PackageID, StationID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {s.requestNum.trimmed(), idNum, s.revenueID.trimmed(), s.itemID.trimmed(), quantity, s.status, s.userID, s.when, slip,
               s.packageID.trimmed(), s.stationID});
    return Recordset();
}

Recordset saveChargePrint(Connection& c, const ChargePrintLine& l)
{
    AddChargeSlipLine(c, l.slip, l.revenueID, l.itemID, l.description, StoredQuantity(l.quantity), l.amount);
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

// SQL, true where the bill line `B` of `billTable` is not one of its slip's item's lines that the
// stock card's lines print: a stock-card line stands for a line of its quantity and amount as the
// bill counts them (a charge for an issue, a revocation or a credit for the movement back; a return
// under a credit memo and a package's own items aside), the n-th such line for the n-th. Another
// program's line beside the station's is printed too, whichever was written first.
QString billLineWithoutStockLineSql(const QString& billTable)
{
    return QStringLiteral("(SELECT COUNT(*) FROM %1 B2 WHERE B2.Refnum = B.Refnum AND B2.IDNum = B.IDNum AND B2.ItemID = B.ItemID "
                          "AND ABS(%3 - %4) < 0.000001 "
                          "AND ABS(COALESCE(%5, 0) - COALESCE(%6, 0)) < 0.005 AND B2.BillLineID <= B.BillLineID) > "
                          "(SELECT COUNT(*) FROM INVENTORY..tbInvStockCard S WHERE S.RefNum = B.Refnum AND S.ItemID = B.ItemID "
                          "AND S.IDNum = B.IDNum AND COALESCE(S.CreditMemoNum, '') = '' AND COALESCE(S.Remarks, '') <> '%2' "
                          "AND ABS(S.Quantity + %4) < 0.000001 AND ABS(COALESCE(S.Amount, 0) - COALESCE(%6, 0)) < 0.005)")
        .arg(billTable, PackageIssueRemark(), SignedBillQuantitySql(QStringLiteral("B2")), SignedBillQuantitySql(QStringLiteral("B")),
             SignedBillAmountSql(QStringLiteral("B2")), SignedBillAmountSql(QStringLiteral("B")));
}

// SQL, true where the stock-card line `S` stands for a line the bill holds: one of its slip's item's
// lines of its quantity and amount, the n-th for the n-th, in either bill (the other side of the
// pairing above). A line another program changed on the bill is printed as the bill holds it, not
// also as it was issued. A return under a credit memo and a package's own items print from the card.
QString stockLineOnTheBillSql()
{
    const auto billed = [](const QString& table) {
        return QStringLiteral("(SELECT COUNT(*) FROM %1 B WHERE B.Refnum = S.RefNum AND B.IDNum = S.IDNum AND B.ItemID = S.ItemID "
                              "AND ABS(S.Quantity + %2) < 0.000001 AND ABS(COALESCE(S.Amount, 0) - COALESCE(%3, 0)) < 0.005)")
            .arg(table, SignedBillQuantitySql(QStringLiteral("B")), SignedBillAmountSql(QStringLiteral("B")));
    };
    return QStringLiteral("(COALESCE(S.CreditMemoNum, '') <> '' OR COALESCE(S.Remarks, '') = '%1' OR "
                          "(SELECT COUNT(*) FROM INVENTORY..tbInvStockCard S2 WHERE S2.RefNum = S.RefNum AND S2.IDNum = S.IDNum "
                          "AND S2.ItemID = S.ItemID AND COALESCE(S2.CreditMemoNum, '') = '' AND COALESCE(S2.Remarks, '') <> '%1' "
                          "AND ABS(S2.Quantity - S.Quantity) < 0.000001 AND ABS(COALESCE(S2.Amount, 0) - COALESCE(S.Amount, 0)) < 0.005 "
                          "AND S2.SequenceNumber <= S.SequenceNumber) <= %2 + %3)")
        .arg(PackageIssueRemark(), billed(QStringLiteral("BILLING..tbBillDailyBill")), billed(QStringLiteral("BILLING..tbBillOPDailyOut")));
}

// SQL: a medicine's or supply's name and unit, from the inventory's one row of the item of line `line`.
QString itemName(const QString& line)
{
    return OneRowRead::valueSql(QStringLiteral("INVENTORY..TBINVMASTER"), QStringLiteral("M"),
                                QStringLiteral("COALESCE(M.ItemName, '') || ' ' || COALESCE(M.UnitOfMeasure, '')"),
                                QStringLiteral("M.ItemID = %1.ItemID").arg(line));
}

// Another program's line of the same number under another admission is never printed on this
// one's slip; a fee is named as its row names the doctor, and a medicine's or supply's own bill
// line is not printed twice.
Recordset reprintChargeSlip(Connection& c, const QString& slipNumber, const QString& admission)
{
    const QString slip = slipNumber.trimmed();
    const QString idNum = admission.trimmed();
    if (idNum.isEmpty()) throw DbError(QStringLiteral("STATION..sp_CL_ReprintChargeSlip needs the slip's admission: nothing was printed."));
    TransactionGuard tx(c); // all the slip's lines or none
    c.execute(QStringLiteral("DELETE FROM STATION..tbCLChargePrint WHERE ChargeSlip = ?"), {slip});
    c.execute(QStringLiteral(
                  "INSERT INTO STATION..tbCLChargePrint (ChargeSlip, RevenueID, ItemID, Description, Quantity, Amount) "
                  "SELECT ?, CASE WHEN COALESCE(S.CreditMemoNum, '') = '' THEN COALESCE(%1, %2, S.RevenueID) ELSE S.RevenueID END, "
                  "S.ItemID, COALESCE(%3, ' '), -S.Quantity, "
                  "%4 FROM INVENTORY..tbInvStockCard S "
                  "WHERE S.RefNum = ? AND S.IDNum = ? AND S.Quantity <> 0 AND %5 ORDER BY S.SequenceNumber")
                  .arg(stockLineDepartmentSql(QStringLiteral("BILLING..tbBillDailyBill"), false),
                       stockLineDepartmentSql(QStringLiteral("BILLING..tbBillOPDailyOut"), true),
                       itemName(QStringLiteral("S")),
                       AmountInCentavos(QStringLiteral("S.Amount")), stockLineOnTheBillSql()),
              {slip, slip, idNum});
    for (const QString& table : {QStringLiteral("BILLING..tbBillDailyBill"), QStringLiteral("BILLING..tbBillOPDailyOut")})
        c.execute(QStringLiteral("INSERT INTO STATION..tbCLChargePrint (ChargeSlip, RevenueID, ItemID, Description, Quantity, Amount) "
                                 "SELECT ?, B.RevenueID, B.ItemID, "
                                 "COALESCE(%4, %2, %5, %3, %8, B.ItemID), %9, %6 FROM %1 B "
                                 "WHERE B.Refnum = ? AND B.IDNum = ? AND B.Quantity <> 0 AND %7 ORDER BY B.BillLineID")
                      .arg(table, ConsignedPackageNameSql(QStringLiteral("B.ItemID")),
                           ItemlessLineNameSql(QStringLiteral("B"), OneRowRead::valueSql(QStringLiteral("BUILD_FILE..tbCoRevenueCode"), QStringLiteral("R"),
                                                                                          QStringLiteral("NULLIF(TRIM(R.ItemName), '')"),
                                                                                          QStringLiteral("R.RevenueID = B.RevenueID"))),
                           OneRowRead::valueSql(QStringLiteral("BUILD_FILE..TBCOOTHERREVENUE"), QStringLiteral("O"), QStringLiteral("O.OtherRevenue"),
                                                QStringLiteral("O.OtherSectionID = B.RevenueID AND O.OtherRevenueID = B.ItemID")),
                           OneRowRead::valueSql(QStringLiteral("BUILD_FILE..tbCoDoctor"), QStringLiteral("D"),
                                                QStringLiteral("TRIM(D.LastName) || ' ,' || TRIM(D.FirstName)"),
                                                QStringLiteral("B.RevenueID = 'MD' AND D.DoctorID = B.ItemID")),
                           AmountInCentavos(SignedBillAmountSql(QStringLiteral("B"))), billLineWithoutStockLineSql(table), itemName(QStringLiteral("B")),
                           SignedBillQuantitySql(QStringLiteral("B"))),
                  {slip, slip, idNum});
    tx.commit();
    return Recordset();
}

} // namespace

const Routine<const ServiceCharge&> StationDb::Nurse_AppendCharging{&appendCharging};
const Routine<const ChargePrintLine&> StationDb::sp_CL_SaveChargePrint{&saveChargePrint};
const Routine<const QString&, const QString&> StationDb::sp_CL_ReprintChargeSlip{&reprintChargeSlip};

// Arguments: hospital number, admission number, item, amount, quantity, date, department, status,
// user, description, patient type, debit/credit, room, station, requesting doctor, slip, AR code,
// doctor's name, package, three unused, request number.
CATHLAB_PROCEDURE("STATION..Nurse_AppendCharging", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::Nurse_AppendCharging.run(
        c, {.hospNum = a.text(0), .idNum = a.text(1), .itemID = a.text(2), .amount = a.money(3), .quantity = a.number(4),
            .when = a.dateTime(5), .revenueID = a.text(6), .status = a.text(7), .userID = a.text(8), .description = a.text(9),
            .patientType = a.text(10), .drCr = a.text(11), .roomID = a.text(12), .stationID = a.text(13), .requestingDoctorID = a.text(14),
            .slip = a.text(15), .arCode = a.text(16), .doctorName = a.text(17), .packageID = a.text(18), .requestNum = a.text(22)});
});
// Arguments: item, amount, quantity, department, description, slip.
CATHLAB_PROCEDURE("STATION..sp_CL_SaveChargePrint", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_CL_SaveChargePrint.run(c, {.itemID = a.text(0), .amount = a.money(1), .quantity = a.number(2),
                                                    .revenueID = a.text(3), .description = a.text(4), .slip = a.text(5)});
});
CATHLAB_PROCEDURE("STATION..sp_CL_ReprintChargeSlip",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_CL_ReprintChargeSlip.run(c, a.text(0), a.text(1)); });
