// Stand-ins of the CLINICAL_AREA procedures of the charging save: the department's log book of
// package items, the package items replaced by others, and the case a charged package opens.
#include "hospital/procedures/clinical_area/CathLabPostingProcedures.h"
#include "hospital/PostingRoutines.h"
#include "hospital/procedures/RequestNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/text/Format.h"

namespace {

// Adds one row per call and looks for no earlier one, so a repeated call records the item again.
// The codes are trimmed before they are stored; the user, rate option and status are kept as
// given.
Recordset saveToLogBook(Connection& c, const CathLabLogLine& l)
{
    // The values are bound by position, so a column added to the list needs its mark and its value
    // at the same place. The money amounts go through toStored and both quantities through
    // StoredQuantity.
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCathLabLogBook (IDNum, RefNum, ItemID, Quantity, Amount, TransDate, RevenueID, "
                             "UserID, LocationID, PackageAmount, RateOption, RecordStatus, PackageID, UnitPrice, PackageQty) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {l.idNum.trimmed(), l.slip.trimmed(), l.itemID.trimmed(), StoredQuantity(l.quantity), l.amount.toStored(), l.when, l.revenueID.trimmed(),
               l.userID, l.locationID.trimmed(), l.packageAmount.toStored(), l.rateOption, l.status, l.packageID.trimmed(),
               l.unitPrice.toStored(), StoredQuantity(l.packageQuantity)});
    return Recordset();
}

// The time of the replacement is read from the server through the connection, so the caller gives
// none and the workstation's clock plays no part.
Recordset saveReplacedItem(Connection& c, const ReplacedItem& i)
{
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLReplacedItems (IDNum, RefNum, PackageID, PackageItemID, ItemID, TransDate) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {i.idNum.trimmed(), i.slip.trimmed(), i.packageID.trimmed(), i.packageItemID.trimmed(), i.itemID.trimmed(),
               c.serverDateTime()});
    return Recordset();
}

// Opens the case with one insert. The answer is an empty Recordset, so a number drawn here is not
// told to the caller.
Recordset saveToMaster(Connection& c, const CathLabCase& k)
{
    QString requestNum = k.requestNum.trimmed();
    // A request number of blanks counts as none, as it is trimmed first. The draw and the insert
    // below belong in one transaction of the caller, so that a rollback undoes both.
    if (requestNum.isEmpty()) requestNum = TakeCaseRequestNumber(c);
    // The quantity arrives as text and is turned into a number by Fmt::val here, unlike the log
    // book's, which are numbers already.
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCathLabMaster (RequestNum, HospNum, IDNum, ItemID, Amount, RequestDate, "
                             "RequestDocID, RequestStatus, PatientType, UserID, RefNum, Quantity, Description, RevenueID) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {requestNum, k.hospNum.trimmed(), k.idNum.trimmed(), k.packageID.trimmed(), k.amount.toStored(), k.when,
               k.requestingDoctorID, k.status, k.patientType, k.userID, k.slip.trimmed(), Fmt::val(k.quantity), k.packageName,
               k.revenueID.trimmed()});
    return Recordset();
}

} // namespace

const Routine<const CathLabLogLine&> ClinicalAreaDb::SaveToCathLabLogBook{&saveToLogBook};
const Routine<const ReplacedItem&> ClinicalAreaDb::SaveToCathReplacedItems{&saveReplacedItem};
const Routine<const CathLabCase&> ClinicalAreaDb::SaveToCathLabMaster{&saveToMaster};

// By name the arguments come in the routines' order, the amounts and quantities as shown texts;
// the third of the log book's is not used.
CATHLAB_PROCEDURE("CLINICAL_AREA..SaveToCathLabLogBook", [](Connection& c, const ProcedureArgs& a) {
    // The index steps from 1 to 3, so from the item on each field's index is one higher than its
    // place in the list. The designated initializers must keep the order in which the struct
    // declares its members.
    return ClinicalAreaDb::SaveToCathLabLogBook.run(
        c, {.idNum = a.text(0), .slip = a.text(1), .itemID = a.text(3), .quantity = a.number(4), .amount = a.money(5),
            .when = a.dateTime(6), .revenueID = a.text(7), .userID = a.text(8), .locationID = a.text(9),
            .packageAmount = a.money(10), .rateOption = a.text(11), .status = a.text(12), .packageID = a.text(13),
            .unitPrice = a.money(14), .packageQuantity = a.number(15)});
});
CATHLAB_PROCEDURE("Clinical_Area..SaveToCathReplacedItems", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::SaveToCathReplacedItems.run(
        c, {.idNum = a.text(0), .slip = a.text(1), .packageID = a.text(2), .packageItemID = a.text(3), .itemID = a.text(4)});
});
// The hospital number leads here, whereas the two procedures above begin with the admission. The
// request number at index 2 may be blank, and the case then draws its own.
CATHLAB_PROCEDURE("CLINICAL_AREA..SaveToCathLabMaster", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::SaveToCathLabMaster.run(
        c, {.hospNum = a.text(0), .idNum = a.text(1), .requestNum = a.text(2), .packageID = a.text(3), .amount = a.money(4),
            .when = a.dateTime(5), .requestingDoctorID = a.text(6), .status = a.text(7), .patientType = a.text(8),
            .userID = a.text(9), .slip = a.text(10), .quantity = a.text(11), .packageName = a.text(12), .revenueID = a.text(13)});
});
