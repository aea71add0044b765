#include "hospital/PostingRoutines.h"

#include "hospital/PostingChanges.h"
#include "platform/db/Connection.h"

namespace {
QString number(double quantity) { return QString::number(quantity, 'g', 15); }
}

void AppendServiceCharge(Connection& c, const ServiceCharge& s)
{
    const QVariant unused;
    c.call(QStringLiteral("STATION..Nurse_AppendCharging"),
           {s.hospNum, s.idNum, s.itemID, s.amount.plain(), number(s.quantity), s.when, s.revenueID, s.status, s.userID, s.description,
            s.patientType, s.drCr, s.roomID, s.stationID, s.requestingDoctorID, s.slip, s.arCode, s.doctorName, s.packageID, unused,
            unused, unused, s.requestNum});
    if (!s.idNum.trimmed().isEmpty()) PostingChanges::ledger(c, s.idNum); // an item of a package goes to the log book only
}

void ReverseServiceCharge(Connection& c, const ServiceReversal& r)
{
    c.call(QStringLiteral("STATION..Nurse_UpdateCharging"),
           {r.hospNum, r.idNum, r.itemID, r.amount.plain(), number(r.quantity), r.when, r.revenueID, r.userID, r.patientType,
            QStringLiteral("C"), r.roomID, r.slip, r.arCode, r.supervisorID, r.reason});
    PostingChanges::ledger(c, r.idNum);
}

void SaveChargePrintLine(Connection& c, const ChargePrintLine& l)
{
    c.call(QStringLiteral("STATION..sp_CL_SaveChargePrint"),
           {l.itemID, l.amount.plain(), number(l.quantity), l.revenueID, l.description, l.slip});
}

void AppendBillAdjustment(Connection& c, const BillAdjustment& n)
{
    c.call(QStringLiteral("STATION..sp_Nurse_Append_tbBillAdjustInfo"),
           {n.idNum, n.revenueID, n.itemID, n.amount.toStored(), n.supervisorID, n.quantity, n.requestNum, n.remarks});
}

void SaveCashCMAdviceLine(Connection& c, const CashCMAdviceLine& l)
{
    c.call(QStringLiteral("BILLING..spCash_SaveCMAdvise"),
           {l.itemID, l.adviceNumber, l.orNumber, l.patientName, l.revenueID, l.unitPrice, l.quantity, l.amount.toStored(), l.userID});
    PostingChanges::ledger(c, l.idNum);
}

void SaveOxygenReading(Connection& c, const OxygenReading& o)
{
    c.call(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"),
           {o.idNum, o.refNum, o.itemID, o.initialReading, o.lastReading, o.quantity, o.amount.toStored(), o.tankNumber, o.userID,
            o.stationID});
    PostingChanges::ledger(c, o.idNum);
}

void AppendCathLabLogLine(Connection& c, const CathLabLogLine& l)
{
    c.call(QStringLiteral("CLINICAL_AREA..SaveToCathLabLogBook"),
           {l.idNum, l.slip, QString(), l.itemID, number(l.quantity), l.amount.toStored(), l.when, l.revenueID, l.userID, l.locationID,
            l.packageAmount.toStored(), l.rateOption, l.status, l.packageID, l.unitPrice.toStored(), number(l.packageQuantity)});
    PostingChanges::ledger(c, l.idNum);
}

void OpenCathLabCase(Connection& c, const CathLabCase& k)
{
    c.call(QStringLiteral("CLINICAL_AREA..SaveToCathLabMaster"),
           {k.hospNum, k.idNum, k.requestNum, k.packageID, k.amount.toStored(), k.when, k.requestingDoctorID, k.status, k.patientType,
            k.userID, k.slip, k.quantity, k.packageName, k.revenueID});
    PostingChanges::ledger(c, k.idNum);
}

void AppendAssessmentLine(Connection& c, const AssessmentLine& l)
{
    QVariantList args{l.hospNum, l.idNum,  l.patientName, l.when,      l.itemID,             l.quantity,
                      l.assessmentNumber, l.amount.toStored(), l.userID, l.revenueID, l.requestingDoctorID, l.requestingDoctorName};
    if (l.clinical) args << l.remarks << l.specimen;
    c.call(QStringLiteral("STATION..sp_CL_AssessmentEntry"), args);
    PostingChanges::ledger(c, l.idNum);
}

void AppendAssessmentPackageItem(Connection& c, const AssessmentPackageItem& i)
{
    c.call(QStringLiteral("Station..sp_CL_AssessmentEntry_PackageItems"),
           {i.hospNum, i.idNum, i.patientName, i.when, i.itemID, number(i.quantity), i.assessmentNumber, i.amount.toStored(), i.userID,
            i.revenueID, i.packageID});
    PostingChanges::ledger(c, i.idNum);
}

void SaveUnusedPackageItem(Connection& c, const UnusedPackageItem& i)
{
    c.call(QStringLiteral("STATION..sp_Save_PackageItems_Unused"),
           {i.idNum, i.packageID, i.revenueID, i.summaryCode, number(i.quantity), i.amount.toStored(), i.locationID, i.userID, i.slip,
            i.itemID});
    PostingChanges::ledger(c, i.idNum);
}

void SaveReturnRecord(Connection& c, const ReturnRecord& l)
{
    c.call(QStringLiteral("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile"),
           {l.hospNum, l.idNum, l.revenueID, l.itemID, l.quantityIssued, l.quantityReturned, l.amount.toStored(), l.chargeSlip,
            l.creditMemo, l.remarks, l.userID, l.stationID});
    PostingChanges::ledger(c, l.idNum);
    PostingChanges::requests(c, l.idNum); // the return's request record
}

QString AppendNurseLogBook(Connection& c, const NurseLogBookRequest& r)
{
    const QVariant amount = r.amount ? r.amount->toStored() : QVariant();
    QVariantList args{r.hospNum, r.idNum, r.patientType, r.itemID, amount, r.quantity, r.dosage, r.sectionID, r.when, r.revenueID,
                      r.requestingDoctorID, QStringLiteral(" "), r.userID, r.remarks, r.description, r.stationID, r.stat, r.genericFlag,
                      r.specimenID, r.transplantID, r.dialysisID, r.amPickUp, r.requestingDoctorName};
    if (r.examOrder) args << r.portableMachine << r.reasonOfProcedure;
    const Recordset logged = c.call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), args);
    PostingChanges::requests(c, r.idNum);
    return logged.isEmpty() ? QString() : logged.text(QStringLiteral("RequestNum"));
}

void SaveLabStatRequest(Connection& c, const LabStatRequest& r)
{
    c.call(QStringLiteral("STATION..sp_Nurse_SaveStatRequest"),
           {r.examID, r.specimenID, r.sectionID, r.userID, r.stat, r.stationID, r.when, r.session, r.idNum, r.requestNum});
}

void SaveTranscriptionNote(Connection& c, const TranscriptionNote& n)
{
    c.call(QStringLiteral("STATION..sp_Nurse_SaveTranscriptionNote"),
           {n.hospNum, n.idNum, n.patientType, n.itemID, n.amount.toStored(), n.quantity, n.dosage, QStringLiteral(" "), n.when,
            n.revenueID, n.doctorID, QStringLiteral(" "), n.userID, n.remarks, n.description, n.stationID, n.stat, n.genericFlag,
            n.transcriptionNumber, n.roomID});
}

Recordset RevokeNurseRequest(Connection& c, const QString& requestNum, const QString& userID, const QString& reason)
{
    const Recordset answer = c.call(QStringLiteral("STATION..sp_Nurse_Revoke_Request"), {requestNum, userID, reason});
    if (!answer.isEmpty() && answer.toInt(QStringLiteral("Revoked")) > 0) PostingChanges::requestsOf(c, {requestNum});
    return answer;
}

Recordset RevokeAssessmentLine(Connection& c, const QString& idNum, const QString& lineKey, const QString& userID, const QString& reason)
{
    const Recordset answer = c.call(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"), {idNum, lineKey, userID, reason});
    if (!answer.isEmpty() && answer.toInt(QStringLiteral("Revoked")) == 1) PostingChanges::ledger(c, idNum);
    return answer;
}

bool ProcessNurseRequest(Connection& c, const QString& requestNum, const QString& userID, const QDateTime& processDate, bool markPrinted)
{
    // Each request keeps the doctor its station gave it.
    const int n = c.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', CLForCharging = 'Y', "
                                           "Printed = CASE WHEN ? = 1 THEN 'P' ELSE Printed END "
                                           "WHERE RequestNum = ? AND COALESCE(RecordStatus, '') = ''"),
                            {markPrinted ? 1 : 0, requestNum});
    if (n == 0) return false;
    const int logged = c.execute(
        QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = 'X', ProcessBy = ?, ProcessDate = ? WHERE RequestNum = ?"),
        {userID, processDate, requestNum});
    // A request that came without a log-book line (sent by another station's program) gets one,
    // so that who processed it and when are kept and printed.
    if (logged == 0)
        c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus, "
                                 "ProcessBy, ProcessDate, ReferenceNum, StationID) SELECT RequestNum, IDNum, RevenueID, ItemID, "
                                 "Quantity, 'X', ?, ?, ReferenceNum, StationID FROM STATION..TBNURSECOMMUNICATIONFILE "
                                 "WHERE RequestNum = ?"),
                  {userID, processDate, requestNum});
    PostingChanges::requestsOf(c, {requestNum});
    return true;
}

void ClearReturnedItems(Connection& c, const QString& idNum, const QString& slip, const QString& userID)
{
    c.call(QStringLiteral("Clinical_Area..CLDeleteCurrentReturned"), {idNum, slip, userID});
    PostingChanges::ledger(c, idNum);
}

void AppendReturnedItem(Connection& c, const ReturnedItemLine& l)
{
    c.execute(QStringLiteral("INSERT INTO Clinical_Area..tbCLReturnedItems (IDNum, RefNum, RevenueID, ItemID, Quantity, UnitPrice, Amount, "
                             "Transdate, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, GETDATE(), ?)"),
              {l.idNum, l.slip, l.revenueID, l.itemID, l.quantity, l.unitPrice.toStored(), l.amount.toStored(), l.userID});
    PostingChanges::ledger(c, l.idNum);
}
