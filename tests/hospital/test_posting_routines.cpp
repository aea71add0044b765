// The typed posting calls: each field of a call reaches the column its routine keeps it in. Every
// field gets a value of its own, so two fields of one type sent in each other's place show.
#include "support/TestDatabase.h"

#include "hospital/PostingRoutines.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class PostingRoutines : public DbTest {};

TEST_F(PostingRoutines, EachFieldReachesItsColumn)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, IDNum, RevenueID, ItemID, Quantity, Amount, "
                                  "Status, ORNumber) VALUES ('AS1', 'CASH', 'ID01', 'RV01', 'IT01', 3, 100, 'PAID', 'OR01')"));
    const struct {
        const char* routine;
        std::function<void(Connection&)> post;
        const char* select;
        QVariantList expected; // a number compares as a number, a text trimmed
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
            if (want.typeId() == QMetaType::QString)
                EXPECT_EQ(DbValue::text(rs.valueAt(0, f)).trimmed(), want.toString());
            else
                EXPECT_DOUBLE_EQ(DbValue::toDouble(rs.valueAt(0, f)), want.toDouble());
        }
    }
}

} // namespace
