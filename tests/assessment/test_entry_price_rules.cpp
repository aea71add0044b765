// Two entry windows open side by side: the charging entry's per-row price rule is its own.
#include "charging/ChargeWindowTest.h"

#include "assessment/frmCashAssessment.h"
#include "charging/ChargeEntryRow.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryGrid.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

// Opens the charging window and the cash assessment together and checks by cursor position whether
// each lets a price be typed. The set-up stores one patient and one fixed-price HS item; the test
// adds a CL item and then alternates entries between the two windows, so a rule shared by both
// would show as a cursor in the wrong column.
class EntryPriceRuleTest : public ChargeWindowTest {
protected:
    void SetUp() override
    {
        ChargeWindowTest::SetUp();
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, NationalityID) "
                                      "VALUES ('T9002', 'SANTOS', 'MARIA', 'FIL')"));
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID) VALUES ('TX0001', 'T9002', '205')"));
        // FixRate 'Y' matters: the charging entry must pass over this item's price, while the cash
        // assessment stops at it.
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA, "
                                      "RateB, RateC, RateD, RateE, RateF, RateG, RateH, CathOverTimeRate, CathOnCallRate, FixRate, "
                                      "Status) VALUES ('HS', 'TST01', 'TEST PROCEDURE', 100, 200, 300, 400, 500, 600, 700, 800, 150, "
                                      "175, 'Y', 'A')"));
    }
};

// The order is the test: the charging HS row closes its price first, the cash entry follows, and
// the charging CL row comes last.
TEST_F(EntryPriceRuleTest, TheChargingRowsDoNotChangeTheOtherEntryWindowsPriceRule)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsShowAmount = 1, isstat = 0"));
    // Also FixRate 'Y', like TST01, so the different outcome in the charging window comes from the
    // department and not from the item.
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA, RateB, "
                                  "RateC, RateD, RateE, RateF, RateG, RateH, FixRate, Status) "
                                  "VALUES ('CL', 'TST05', 'TEST CATH PROCEDURE', 100, 200, 300, 400, 500, 600, 700, 800, 'Y', 'A')"));
    setStationParameter(QStringLiteral("CathlabAllowEditAmount"), QStringLiteral("1"));
    setStationParameter(QStringLiteral("CLEditAmtMainRev"), QStringLiteral("1"));
    open();
    frmCashAssessment* cash = frmCashAssessment::instance();
    cash->setPatient({.HospNum = QStringLiteral("T9002"), .IDNum = QStringLiteral("TX0001"), .PatientType = QStringLiteral("I"), .Room = QStringLiteral("205")});
    (new QTreeWidgetItem(cash->lvwDepartments))->setText(0, QStringLiteral("HS"));
    cash->show();
    // Clears what the box holds before typing, so each value replaces the last; Return then enters
    // it.
    const auto enterCash = [cash](const QString& text) {
        cash->txtEntry->selectAll();
        QTest::keyClick(cash->txtEntry, Qt::Key_Backspace);
        QTest::keyClicks(cash->txtEntry, text);
        QTest::keyClick(cash->txtEntry, Qt::Key_Return);
    };

    // the charging entry: a row of another department keeps its fixed price
    enterItem(QStringLiteral("HS"), QStringLiteral("TST01"));
    enter(QStringLiteral("1"));
    // Row 1 is finished by its quantity: the cursor skips the price and waits on the next row's
    // department.
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), ChargeEntryRow::Dept);
    // the cash assessment beside it still takes a typed price, as the station allows
    for (const char* typed : {"HS", "TST01", "1"}) enterCash(QString::fromLatin1(typed));
    // Still on row 1: the same item's quantity leads to its price here.
    EXPECT_EQ(cash->mshflexEntry->Row(), 1);
    EXPECT_EQ(cash->mshflexEntry->Col(), int(CashRow::UnitPrice));
    // and the charging entry's main-revenue row takes one, whatever the cash assessment did
    enterItem(QStringLiteral("CL"), QStringLiteral("TST05"));
    enter(QStringLiteral("1"));
    // Row 2 stays current because its price is still awaited.
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), ChargeEntryRow::UnitPrice);
    delete frmCashAssessment::existing();
}

} // namespace
