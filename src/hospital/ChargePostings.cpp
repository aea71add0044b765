#include "hospital/ChargePostings.h"

#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"

void InsertBillingLine(Connection& c, const BillingLine& l)
{
    // admission numbers typed in lower case still belong to an out-patient visit
    const QString id = l.IDNum.trimmed();
    if (IsOutPatientNumber(id.toUpper())) {
        c.execute(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, "
                                 "Refnum, ChargeSlip, Amount, UserID, RoomID, requestdocid, Arcode, DoctorName) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {l.HospNum.trimmed(), id, l.TransDate, l.RevenueID.trimmed(), l.DrCr, l.ItemID.trimmed(), l.Quantity,
                   l.RefNum.trimmed(), l.RefNum.trimmed(), l.Amount.toStored(), l.UserID, l.RoomID, l.RequestDocID, l.ARCode, l.DoctorName});
        return;
    }
    c.execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount, "
                             "UserID, RoomID, requestdocid, Arcode, DoctorName) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {id, l.TransDate, l.RevenueID.trimmed(), l.DrCr, l.ItemID.trimmed(), l.Quantity, l.RefNum.trimmed(), l.Amount.toStored(),
               l.UserID, l.RoomID, l.RequestDocID, l.ARCode, l.DoctorName});
}

QString BillSlipSql(const QString& alias, bool outPatient)
{
    return outPatient ? QStringLiteral("COALESCE(NULLIF(%1.ChargeSlip, ''), %1.Refnum)").arg(alias) : alias + QStringLiteral(".Refnum");
}

QString ChargeLineRoomSql(const QString& billTable, bool outPatient)
{
    // each choice its own look-up (SQLite lets a subquery's ORDER BY see no outer column); the last
    // two in one, so a service, with no stock line, costs two
    const QString lines = QStringLiteral("FROM INVENTORY..tbInvStockCard %1 WHERE %1.IDNum = B.IDNum AND %1.ItemID = B.ItemID AND %1.RefNum = %2");
    const QString slip = BillSlipSql(QStringLiteral("B"), outPatient);
    return QStringLiteral("COALESCE((SELECT RS.LocationID %1 AND RS.LocationID = (SELECT RR.LocationID FROM BUILD_FILE..tbCoRevenueCode RR "
                          "WHERE RR.RevenueID = B.RevenueID) LIMIT 1), "
                          "(SELECT COALESCE((SELECT RS.LocationID %1 AND NOT EXISTS (SELECT 1 FROM %3 RB JOIN BUILD_FILE..tbCoRevenueCode RR "
                          "ON RR.RevenueID = RB.RevenueID WHERE RB.IDNum = B.IDNum AND RB.ItemID = B.ItemID AND %4 = %5 "
                          "AND RB.RevenueID <> B.RevenueID AND RR.LocationID = RS.LocationID) ORDER BY RS.SequenceNumber LIMIT 1), "
                          "RF.LocationID) %2 ORDER BY RF.SequenceNumber LIMIT 1), '')")
        .arg(lines.arg(QStringLiteral("RS"), slip), lines.arg(QStringLiteral("RF"), slip), billTable, BillSlipSql(QStringLiteral("RB"), outPatient),
             slip);
}

QString ConsignedPackageNameSql(const QString& itemColumn)
{
    return QStringLiteral("(SELECT P.OtherRevenue FROM BUILD_FILE..TBCOOTHERREVENUE P JOIN CLINICAL_AREA..tbCLOtherPackageLink K "
                          "ON K.NurseItemCode = P.OtherRevenueID WHERE P.OtherRevenueID = %1 LIMIT 1)")
        .arg(itemColumn);
}

QString ItemlessLineNameSql(const QString& billAlias, const QString& revenueAlias)
{
    return QStringLiteral("CASE WHEN TRIM(COALESCE(%1.ItemID, '')) = '' THEN NULLIF(TRIM(%2.ItemName), '') END").arg(billAlias, revenueAlias);
}

void AddChargeSlipLine(Connection& c, const QString& slip, const QString& revenueID, const QString& itemID,
                       const QString& description, double quantity, Money amount)
{
    c.execute(QStringLiteral("INSERT INTO STATION..tbCLChargePrint (ChargeSlip, RevenueID, ItemID, Description, Quantity, Amount) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {slip.trimmed(), revenueID, itemID, description, quantity, amount.toStored()});
}
