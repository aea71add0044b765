// The typed posting calls: each field of a call reaches the column its routine keeps it in. Every
// field gets a value of its own, so two fields of one type sent in each other's place show.
#include "support/TestDatabase.h"

#include "hospital/PostingRoutines.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A date and time of its own for each routine's row.
QDateTime at(int day) { return QDateTime(QDate(2026, 3, day), QTime(9, day, 30)); }

class PostingRoutines : public DbTest {};

TEST_F(PostingRoutines, EachFieldReachesItsColumn)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, IDNum, RevenueID, ItemID, Quantity, Amount, "
                                  "Status, ORNumber) VALUES ('AS1', 'CASH', 'ID01', 'RV01', 'IT01', 3, 100, 'PAID', 'OR01')"));
    const struct {
        const char* routine;
        std::function<void(Connection&)> post;
        const char* select;
        QVariantList expected; // a number compares as a number, a date-time as one, a text trimmed
    } cases[] = {
        {"cash credit memo advice",
         [](Connection& c) {
             CashCMAdviceLine l;
             l.itemID = "IT01";
             l.adviceNumber = "OR77";
             l.orNumber = "OR01";
             l.patientName = "SANTOS, MARIA";
             l.revenueID = "RV01";
             l.unitPrice = 33.3333333333333;
             l.quantity = 3;
             l.amount = Money::fromCentavos(10000);
             l.userID = "US01";
             SaveCashCMAdviceLine(c, l);
         },
         "SELECT ItemID, CMAdviseNum, ORNumber, PatientName, RevenueID, UnitPrice, Quantity, Amount, UserID FROM BILLING..tbCashCMAdvise WHERE ItemID = 'IT01'",
         {"IT01", "OR77", "OR01", "SANTOS, MARIA", "RV01", 33.3333333333333, 3, 100, "US01"}},
        {"bill adjustment",
         [](Connection& c) {
             BillAdjustment n;
             n.idNum = "ID02";
             n.revenueID = "RV02";
             n.itemID = "IT02";
             n.amount = Money::fromCentavos(-82150);
             n.supervisorID = "SV02";
             n.quantity = -2;
             n.requestNum = "RQ02";
             n.remarks = "NOT DONE";
             AppendBillAdjustment(c, n);
         },
         "SELECT IDNum, RevenueID, ItemID, Amount, SupervisorID, Quantity, RequestNum, Remarks FROM STATION..tbBillAdjustInfo WHERE IDNum = 'ID02'",
         {"ID02", "RV02", "IT02", -821.5, "SV02", -2, "RQ02", "NOT DONE"}},
        {"oxygen reading",
         [](Connection& c) {
             OxygenReading o;
             o.idNum = "ID03";
             o.refNum = "RF03";
             o.itemID = "IT03";
             o.initialReading = 2000;
             o.lastReading = 1500;
             o.quantity = "5";
             o.amount = Money::fromCentavos(125050);
             o.tankNumber = "7";
             o.userID = "US03";
             o.stationID = "CL";
             SaveOxygenReading(c, o);
         },
         "SELECT IDNum, RefNum, ItemID, InitialReading, LastReading, Quantity, Amount, TankNum, UserID, StationID "
         "FROM STATION..tbNurseOxygenMonitoring WHERE IDNum = 'ID03'",
         {"ID03", "RF03", "IT03", 2000, 1500, 5, 1250.5, 7, "US03", "CL"}},
        {"unused package item",
         [](Connection& c) {
             UnusedPackageItem i;
             i.idNum = "ID04";
             i.packageID = "PK04";
             i.revenueID = "RV04";
             i.summaryCode = "SC04";
             i.quantity = 4;
             i.amount = Money::fromCentavos(40025);
             i.locationID = "LC04";
             i.userID = "US04";
             i.slip = "SL04";
             i.itemID = "IT04";
             SaveUnusedPackageItem(c, i);
         },
         "SELECT IDNum, PackageID, RevenueID, SummaryCode, Quantity, Amount, LocationID, UserID, ChargeSlip, ItemID "
         "FROM STATION..tbCLPackageItemsUnused WHERE IDNum = 'ID04'",
         {"ID04", "PK04", "RV04", "SC04", 4, 400.25, "LC04", "US04", "SL04", "IT04"}},
        // An out-patient's charge, whose bill line keeps the hospital number. The routine keeps no
        // patient type.
        {"service charge",
         [](Connection& c) {
             ServiceCharge s;
             s.hospNum = "HN05";
             s.idNum = "ID05B";
             s.itemID = "IT05";
             s.amount = Money::fromCentavos(150075);
             s.quantity = 2;
             s.when = at(5);
             s.revenueID = "RV05";
             s.status = "X";
             s.userID = "US05";
             s.description = "ECG TRACING";
             s.patientType = "O";
             s.drCr = "D";
             s.roomID = "RM05";
             s.stationID = "ST05";
             s.requestingDoctorID = "DR05";
             s.slip = "SL05";
             s.arCode = "AR05";
             s.doctorName = "REYES, JOSE";
             s.packageID = "PK05";
             s.requestNum = "RQ05";
             AppendServiceCharge(c, s);
         },
         "SELECT B.HospNum, B.IDNum, B.ItemID, B.Amount, B.Quantity, B.TransDate, B.RevenueID, L.RecordStatus, B.UserID, P.Description, "
         "B.DrCr, B.RoomID, L.StationID, B.requestdocid, B.ChargeSlip, B.Arcode, B.DoctorName, L.PackageID, L.RequestNum "
         "FROM BILLING..tbBillOPDailyOut B, STATION..tbCLChargePrint P, STATION..tbNurseLogbook L "
         "WHERE B.IDNum = 'ID05B' AND P.ChargeSlip = 'SL05' AND L.IDNum = 'ID05B'",
         {"HN05", "ID05B", "IT05", 1500.75, 2, at(5), "RV05", "X", "US05", "ECG TRACING", "D", "RM05", "ST05", "DR05", "SL05", "AR05",
          "REYES, JOSE", "PK05", "RQ05"}},
        // The reversing line goes on the bill with its signs turned; no patient type is kept.
        {"service reversal",
         [](Connection& c) {
             ServiceReversal r;
             r.hospNum = "HN06";
             r.idNum = "ID06B";
             r.itemID = "IT06";
             r.amount = Money::fromCentavos(45000);
             r.quantity = 3;
             r.when = at(6);
             r.revenueID = "RV06";
             r.userID = "US06";
             r.patientType = "O";
             r.roomID = "RM06";
             r.slip = "SL06";
             r.arCode = "AR06";
             r.supervisorID = "SV06";
             r.reason = "WRONG PATIENT";
             ReverseServiceCharge(c, r);
         },
         "SELECT B.HospNum, B.IDNum, B.ItemID, B.Amount, B.Quantity, B.TransDate, B.RevenueID, B.UserID, B.RoomID, B.ChargeSlip, "
         "B.Arcode, A.SupervisorID, A.Remarks FROM BILLING..tbBillOPDailyOut B, STATION..tbBillAdjustInfo A "
         "WHERE B.IDNum = 'ID06B' AND A.IDNum = 'ID06B'",
         {"HN06", "ID06B", "IT06", -450, -3, at(6), "RV06", "US06", "RM06", "SL06", "AR06", "SV06", "WRONG PATIENT"}},
        {"charge slip line",
         [](Connection& c) {
             ChargePrintLine l;
             l.itemID = "IT07";
             l.amount = Money::fromCentavos(9950);
             l.quantity = 4;
             l.revenueID = "RV07";
             l.description = "HOLTER MONITORING";
             l.slip = "SL07";
             SaveChargePrintLine(c, l);
         },
         "SELECT ItemID, Amount, Quantity, RevenueID, Description, ChargeSlip FROM STATION..tbCLChargePrint WHERE ChargeSlip = 'SL07'",
         {"IT07", 99.5, 4, "RV07", "HOLTER MONITORING", "SL07"}},
        {"cath lab log book line",
         [](Connection& c) {
             CathLabLogLine l;
             l.idNum = "ID08";
             l.slip = "SL08";
             l.itemID = "IT08";
             l.quantity = 5;
             l.amount = Money::fromCentavos(25000);
             l.when = at(8);
             l.revenueID = "RV08";
             l.userID = "US08";
             l.locationID = "LC08";
             l.packageAmount = Money::fromCentavos(1000000);
             l.rateOption = "R";
             l.status = "X";
             l.packageID = "PK08";
             l.unitPrice = Money::fromCentavos(5000);
             l.packageQuantity = 6;
             AppendCathLabLogLine(c, l);
         },
         "SELECT IDNum, RefNum, ItemID, Quantity, Amount, TransDate, RevenueID, UserID, LocationID, PackageAmount, RateOption, "
         "RecordStatus, PackageID, UnitPrice, PackageQty FROM CLINICAL_AREA..tbCathLabLogBook WHERE IDNum = 'ID08'",
         {"ID08", "SL08", "IT08", 5, 250, at(8), "RV08", "US08", "LC08", 10000, "R", "X", "PK08", 50, 6}},
        {"cath lab case",
         [](Connection& c) {
             CathLabCase k;
             k.hospNum = "HN09";
             k.idNum = "ID09";
             k.requestNum = "RQ09";
             k.packageID = "PK09";
             k.amount = Money::fromCentavos(8500000);
             k.when = at(9);
             k.requestingDoctorID = "DR09";
             k.status = "X";
             k.patientType = "I";
             k.userID = "US09";
             k.slip = "SL09";
             k.quantity = "2";
             k.packageName = "PTCA PACKAGE";
             k.revenueID = "RV09";
             OpenCathLabCase(c, k);
         },
         "SELECT HospNum, IDNum, RequestNum, ItemID, Amount, RequestDate, RequestDocID, RequestStatus, PatientType, UserID, RefNum, "
         "Quantity, Description, RevenueID FROM CLINICAL_AREA..tbCathLabMaster WHERE IDNum = 'ID09'",
         {"HN09", "ID09", "RQ09", "PK09", 85000, at(9), "DR09", "X", "I", "US09", "SL09", 2, "PTCA PACKAGE", "RV09"}},
        // A clinical line, which also sends its remarks and specimen.
        {"assessment line",
         [](Connection& c) {
             AssessmentLine l;
             l.hospNum = "HN10";
             l.idNum = "ID10";
             l.patientName = "CRUZ, ANA";
             l.when = at(10);
             l.itemID = "IT10";
             l.quantity = "3";
             l.assessmentNumber = "AS10";
             l.amount = Money::fromCentavos(30000);
             l.userID = "US10";
             l.revenueID = "RV10";
             l.requestingDoctorID = "DR10";
             l.requestingDoctorName = "LIM, PAUL";
             l.clinical = true;
             l.remarks = "FASTING";
             l.specimen = "SP10";
             AppendAssessmentLine(c, l);
         },
         "SELECT HospNum, IDNum, PatientName, TransDate, ItemID, Quantity, AssessNum, Amount, UserID, RevenueID, RequestDocID, "
         "RequestDocName, AssessType, Remarks, SpecimenID FROM STATION..tbCLAssessment WHERE IDNum = 'ID10'",
         {"HN10", "ID10", "CRUZ, ANA", at(10), "IT10", 3, "AS10", 300, "US10", "RV10", "DR10", "LIM, PAUL", "CLINICAL", "FASTING", "SP10"}},
        {"assessment package item",
         [](Connection& c) {
             AssessmentPackageItem i;
             i.hospNum = "HN11";
             i.idNum = "ID11";
             i.patientName = "DIAZ, LEO";
             i.when = at(11);
             i.itemID = "IT11";
             i.quantity = "2";
             i.assessmentNumber = "AS11";
             i.amount = Money::fromCentavos(1200);
             i.userID = "US11";
             i.revenueID = "RV11";
             i.packageID = "PK11";
             AppendAssessmentPackageItem(c, i);
         },
         "SELECT HospNum, IDNum, PatientName, TransDate, ItemID, Quantity, AssessNum, Amount, UserID, RevenueID, PackageID "
         "FROM STATION..tbCLAssessPackageItems WHERE IDNum = 'ID11'",
         {"HN11", "ID11", "DIAZ, LEO", at(11), "IT11", 2, "AS11", 12, "US11", "RV11", "PK11"}},
        // The record keeps the quantity returned and the credit memo, not the quantity issued nor
        // the charge slip.
        {"return record",
         [](Connection& c) {
             ReturnRecord l;
             l.hospNum = "HN12";
             l.idNum = "ID12";
             l.revenueID = "RV12";
             l.itemID = "IT12";
             l.quantityIssued = 5;
             l.quantityReturned = 2;
             l.amount = Money::fromCentavos(24000);
             l.chargeSlip = "SL12";
             l.creditMemo = "CM12";
             l.remarks = "UNUSED";
             l.userID = "US12";
             l.stationID = "ST12";
             SaveReturnRecord(c, l);
         },
         "SELECT HospNum, IDNum, RevenueID, ItemID, Quantity, Amount, ReferenceNum, Remarks, UserID, StationID "
         "FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = 'ID12'",
         {"HN12", "ID12", "RV12", "IT12", 2, 240, "CM12", "UNUSED", "US12", "ST12"}},
        // An exam order, which also sends the portable machine and the reason of the procedure.
        {"nurse log book request",
         [](Connection& c) {
             NurseLogBookRequest r;
             r.hospNum = "HN13";
             r.idNum = "ID13";
             r.patientType = "I";
             r.itemID = "IT13";
             r.amount = Money::fromCentavos(75000);
             r.quantity = "4";
             r.dosage = "BID";
             r.sectionID = "SC13";
             r.when = at(13);
             r.revenueID = "RV13";
             r.requestingDoctorID = "DR13";
             r.userID = "US13";
             r.remarks = "HANDLE WITH CARE";
             r.description = "CHEST PA";
             r.stationID = "ST13";
             r.stat = "S";
             r.genericFlag = "G";
             r.specimenID = "SP13";
             r.transplantID = "T1";
             r.dialysisID = "D1";
             r.amPickUp = 1;
             r.requestingDoctorName = "TAN, ROSE";
             r.examOrder = true;
             r.portableMachine = 2;
             r.reasonOfProcedure = "RULE OUT MI";
             AppendNurseLogBook(c, r);
         },
         "SELECT HospNum, IDNum, PatientType, ItemID, Amount, Quantity, Dosage, SectionID, RequestDate, RevenueID, RequestingDoctor, "
         "UserID, Remarks, Description, StationID, Stat, GenericFlag, SpecimenID, TransplantID, DialysisID, AMPickUp, "
         "RequestingDoctorName, PortableMachine, ReasonOfProcedure FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = 'ID13'",
         {"HN13", "ID13", "I", "IT13", 750, 4, "BID", "SC13", at(13), "RV13", "DR13", "US13", "HANDLE WITH CARE", "CHEST PA", "ST13",
          "S", "G", "SP13", "T1", "D1", 1, "TAN, ROSE", 2, "RULE OUT MI"}},
        {"laboratory STAT request",
         [](Connection& c) {
             LabStatRequest r;
             r.examID = "EX14";
             r.specimenID = "SP14";
             r.sectionID = "SC14";
             r.userID = "US14";
             r.stat = "Y";
             r.stationID = "ST14";
             r.when = at(14);
             r.session = "SESSION14";
             r.idNum = "ID14";
             r.requestNum = "RQ14";
             SaveLabStatRequest(c, r);
         },
         "SELECT ExamID, SpecimenID, SectionID, UserID, Stat, StationID, RequestDate, SessionID, IDNum, RequestNum "
         "FROM STATION..tbNurse_StatRequest WHERE IDNum = 'ID14'",
         {"EX14", "SP14", "SC14", "US14", "Y", "ST14", at(14), "SESSION14", "ID14", "RQ14"}},
        {"transcription note",
         [](Connection& c) {
             TranscriptionNote n;
             n.hospNum = "HN15";
             n.idNum = "ID15";
             n.patientType = "I";
             n.itemID = "IT15";
             n.amount = Money::fromCentavos(1575);
             n.quantity = "10";
             n.dosage = "TID";
             n.when = at(15);
             n.revenueID = "PH";
             n.doctorID = "DR15";
             n.userID = "US15";
             n.remarks = "AFTER MEALS";
             n.description = "ASPIRIN 80MG";
             n.stationID = "ST15";
             n.stat = "Y";
             n.genericFlag = "G";
             n.transcriptionNumber = "TN15";
             n.roomID = "RM15";
             SaveTranscriptionNote(c, n);
         },
         "SELECT HospNum, IDNum, PatientType, ItemID, Amount, Quantity, Dosage, TransDate, RevenueID, DoctorID, UserID, Remarks, "
         "Description, StationID, Stat, GenericFlag, AssessNum, RoomID FROM STATION..tbNurseTranscriptionNote WHERE IDNum = 'ID15'",
         {"HN15", "ID15", "I", "IT15", 15.75, 10, "TID", at(15), "PH", "DR15", "US15", "AFTER MEALS", "ASPIRIN 80MG", "ST15", "Y", "G",
          "TN15", "RM15"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.routine);
        k.post(conn());
        const Recordset rs = conn().query(QString::fromLatin1(k.select));
        ASSERT_EQ(rs.recordCount(), 1);
        ASSERT_EQ(rs.fieldCount(), k.expected.size());
        for (int f = 0; f < k.expected.size(); ++f) {
            SCOPED_TRACE(rs.fieldName(f).toStdString());
            const QVariant& want = k.expected[f];
            // compared as standard strings, so that a failure prints the texts
            if (want.typeId() == QMetaType::QString)
                EXPECT_EQ(DbValue::text(rs.valueAt(0, f)).trimmed().toStdString(), want.toString().toStdString());
            else if (want.typeId() == QMetaType::QDateTime)
                EXPECT_EQ(DbValue::toDateTime(rs.valueAt(0, f)).toString(Qt::ISODate).toStdString(),
                          want.toDateTime().toString(Qt::ISODate).toStdString());
            else
                EXPECT_DOUBLE_EQ(DbValue::toDouble(rs.valueAt(0, f)), want.toDouble());
        }
    }
}

} // namespace
