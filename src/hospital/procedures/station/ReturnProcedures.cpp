// Stand-in of the STATION procedure that records a return in the department's request record.
#include "hospital/procedures/RequestNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"

namespace {

// Arguments: hospital number, admission, revenue code of the return, item, quantity issued,
// quantity returned, amount, charge slip, credit memo, remarks, user, station. One communication
// file row and its log-book line under a new request number, both processed ("X"), so the return
// never shows among the open requests; the reference is the credit memo. The row carries the
// item's name, as a requested item carries its description.
Recordset saveCreditMemoCommunicationFile(Connection& c, const ProcedureArgs& a)
{
    const QString requestNum = TakeRequestNumber(c);
    const QDateTime now = c.serverDateTime();
    const QVariant quantity = DbValue::toDouble(a.at(5)), amount = a.money(6).toStored();
    const QString item = a.text(3).trimmed();
    // by the item's key as a save reads: a second row another program stored of it is refused in words
    const QVariant name = OneRowRead::valueOf(c, QStringLiteral("INVENTORY..TBINVMASTER"), QStringLiteral("ItemName"), {item});
    c.execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, HospNum, IDNum, RevenueID, ItemID, Quantity, "
                             "Amount, RequestDate, StationID, UserID, RecordStatus, ReferenceNum, Remarks, Description) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'X', ?, ?, ?)"),
              {requestNum, a.text(0).trimmed(), a.text(1).trimmed(), a.text(2).trimmed(), item, quantity, amount, now,
               a.text(11).trimmed(), a.text(10).trimmed(), a.text(8).trimmed(), a.text(9), name});
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus, "
                             "ProcessBy, ProcessDate, ReferenceNum, StationID) VALUES (?, ?, ?, ?, ?, 'X', ?, ?, ?, ?)"),
              {requestNum, a.text(1).trimmed(), a.text(2).trimmed(), a.text(3).trimmed(), quantity, a.text(10).trimmed(), now,
               a.text(8).trimmed(), a.text(11).trimmed()});
    return Recordset();
}

} // namespace

CATHLAB_PROCEDURE("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile", saveCreditMemoCommunicationFile);
