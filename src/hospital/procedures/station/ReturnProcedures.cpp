// Stand-in of the STATION procedure that records a return in the department's request record.
#include "hospital/procedures/station/ReturnProcedures.h"
#include "hospital/PostingRoutines.h"
#include "hospital/procedures/RequestNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"

namespace {

Recordset saveCreditMemoCommunicationFile(Connection& c, const ReturnRecord& r)
{
    const QString requestNum = TakeRequestNumber(c);
    const QDateTime now = c.serverDateTime();
    const QVariant quantity = r.quantityReturned, amount = r.amount.toStored();
    const QString item = r.itemID.trimmed();
    // by the item's key as a save reads: a second row another program stored of it is refused in words
    const QVariant name = OneRowRead::valueOf(c, QStringLiteral("INVENTORY..TBINVMASTER"), QStringLiteral("ItemName"), {item});
    c.execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, HospNum, IDNum, RevenueID, ItemID, Quantity, "
                             "Amount, RequestDate, StationID, UserID, RecordStatus, ReferenceNum, Remarks, Description) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X', ?, ?, ?)"),
              {requestNum, r.hospNum.trimmed(), r.idNum.trimmed(), r.revenueID.trimmed(), item, quantity, amount, now,
               r.stationID.trimmed(), r.userID.trimmed(), r.creditMemo.trimmed(), r.remarks, name});
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus, "
                             "ProcessBy, ProcessDate, ReferenceNum, StationID) VALUES (?, ?, ?, ?, ?, 'X', ?, ?, ?, ?)"),
              {requestNum, r.idNum.trimmed(), r.revenueID.trimmed(), item, quantity, r.userID.trimmed(), now, r.creditMemo.trimmed(),
               r.stationID.trimmed()});
    return Recordset();
}

} // namespace

const Routine<const ReturnRecord&> StationDb::sp_Nurse_Save_CreditMemo_CommunicationFile{&saveCreditMemoCommunicationFile};

// Arguments: hospital number, admission, revenue code of the return, item, quantity issued,
// quantity returned, amount, charge slip, credit memo, remarks, user, station.
CATHLAB_PROCEDURE("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Nurse_Save_CreditMemo_CommunicationFile.run(
        c, {.hospNum = a.text(0), .idNum = a.text(1), .revenueID = a.text(2), .itemID = a.text(3),
            .quantityIssued = a.number(4), .quantityReturned = a.number(5), .amount = a.money(6),
            .chargeSlip = a.text(7), .creditMemo = a.text(8), .remarks = a.text(9), .userID = a.text(10), .stationID = a.text(11)});
});
