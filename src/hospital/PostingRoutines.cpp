#include "hospital/PostingRoutines.h"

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
}

void ReverseServiceCharge(Connection& c, const ServiceReversal& r)
{
    c.call(QStringLiteral("STATION..Nurse_UpdateCharging"),
           {r.hospNum, r.idNum, r.itemID, r.amount.plain(), number(r.quantity), r.when, r.revenueID, r.userID, r.patientType,
            QStringLiteral("C"), r.roomID, r.slip, r.arCode, r.supervisorID, r.reason});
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

void SaveOxygenReading(Connection& c, const OxygenReading& o)
{
    c.call(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"),
           {o.idNum, o.refNum, o.itemID, o.initialReading, o.lastReading, o.quantity, o.amount.toStored(), o.tankNumber, o.userID,
            o.stationID});
}

void AppendCathLabLogLine(Connection& c, const CathLabLogLine& l)
{
    c.call(QStringLiteral("CLINICAL_AREA..SaveToCathLabLogBook"),
           {l.idNum, l.slip, QString(), l.itemID, number(l.quantity), l.amount.toStored(), l.when, l.revenueID, l.userID, l.locationID,
            l.packageAmount.toStored(), l.rateOption, l.status, l.packageID, l.unitPrice.toStored(), number(l.packageQuantity)});
}

void OpenCathLabCase(Connection& c, const CathLabCase& k)
{
    c.call(QStringLiteral("CLINICAL_AREA..SaveToCathLabMaster"),
           {k.hospNum, k.idNum, k.requestNum, k.packageID, k.amount.toStored(), k.when, k.requestingDoctorID, k.status, k.patientType,
            k.userID, k.slip, k.quantity, k.packageName, k.revenueID});
}

void AppendAssessmentLine(Connection& c, const AssessmentLine& l)
{
    QVariantList args{l.hospNum, l.idNum,  l.patientName, l.when,      l.itemID,             l.quantity,
                      l.assessmentNumber, l.amount.toStored(), l.userID, l.revenueID, l.requestingDoctorID, l.requestingDoctorName};
    if (l.clinical) args << l.remarks << l.specimen;
    c.call(QStringLiteral("STATION..sp_CL_AssessmentEntry"), args);
}
