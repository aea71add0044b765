// The charging window's list of posted charges and the revocation of a posted charge, driven on the
// real window: what the list shows after lines are written, every refusal with its text and title,
// the reversal lines a revocation posts, and a failure inside a revocation that leaves nothing
// reversed.
#include "support/EventCounter.h"
#include "support/FocusMark.h"
#include "support/ListItems.h"
#include "support/TestDatabase.h"
#include "support/TypeKeys.h"
#include "charging/ChargeWindowTest.h"

#include "patients/GridDriver.h"
#include "access/AccessTestSupport.h"
#include "charging/ChargePackageItems.h"
#include "charging/ChargePostedList.h"
#include "charging/ChargeSave.h"
#include "charging/ChargeRevocation.h"
#include "charging/frmCharge.h"
#include "hospital/ChargePostings.h"
#include "hospital/Schema.h"
#include "platform/report/ReportLog.h"
#include "platform/db/Connection.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/KeptReads.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "support/TableOutOfReach.h"
#include "support/Workstations.h"

#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace PostedCol = PostedChargeRow;

namespace {

const QString kInPatient = QStringLiteral("TX0001");
const QString kOutPatient = QStringLiteral("TX0005B");
const QString kSlip = QStringLiteral("C5001\u00C3");

class PostedChargesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        StationParameters().LoadParameters();
        for (const char* field : {"NoPackageItemExclude", "CLCheckRevokePackageRight", "CLEnableOldPackageCharging"})
            setStationParameter(QString::fromLatin1(field), QStringLiteral("0"));
        setStationParameter(QStringLiteral("CLConsignedPackagesRevenueID"), QStringLiteral("CO"));
        setStationParameter(QStringLiteral("CLEquipmentRev"), QStringLiteral("EQ"));
        UseChargingHospitalSettings(conn());
        setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 1);
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('T9002', 'SANTOS', 'MARIA')"));
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID) VALUES (?, 'T9002', '205')"), {kInPatient});
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..TBOUTPATIENT (IDNum, HospNum) VALUES (?, 'T9002')"), {kOutPatient});
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA, "
                                      "FixRate, Status) VALUES ('HS', 'TST01', 'TEST PROCEDURE', 1500, 'Y', 'A'), "
                                      "('CO', 'TPK01', 'TEST CONSIGNED PACKAGE', 9000, 'Y', 'A'), "
                                      "('EQ', 'TEQ01', 'TEST EQUIPMENT PACKAGE', 7000, 'Y', 'A')"));
        conn().execute(QStringLiteral("INSERT INTO STATION..tbCLChargingCodes (RevenueID, Description, Status) VALUES ('CO', 'CONSIGNED', 'A')"));
        conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvLocation (LocationID, Location, InventoryType) VALUES "
                                      "('T1', 'TEST CENTRAL SUPPLY', 'C'), ('T2', 'TEST PHARMACY', 'P')"));
        conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvLocationStock (LocationID, ItemID, OnHand) VALUES ('T1', 'SUP0002', 5), "
                                      "('T2', 'MED0201', 40)"));
    }
    void TearDown() override
    {
        delete frmCharge::existing();
        DbTest::TearDown();
    }

    // A posted line as the save writes it; a stock line also gets its stock-card line.
    void post(const QString& idNum, const QString& dept, const QString& item, double qty, double amount,
              const QString& slip = kSlip, const QString& location = QString(), int minutes = 0)
    {
        BillingLine l;
        l.HospNum = QStringLiteral("T9002");
        l.IDNum = idNum;
        l.RevenueID = dept;
        l.ItemID = item;
        l.RefNum = slip;
        l.UserID = QStringLiteral("CL002");
        l.RoomID = QStringLiteral("205");
        l.TransDate = QDateTime(QDate(2026, 12, 10), QTime(9, 15)).addSecs(minutes * 60);
        l.Quantity = qty;
        l.Amount = Money::fromDouble(amount);
        l.DrCr = QStringLiteral("D");
        TransactionGuard tx(conn());
        InsertBillingLine(tx, l);
        tx.commit();
        if (!location.isEmpty())
            conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, LocationID, RevenueID, TransDate, "
                                          "RefNum, Quantity, Amount, UserID) VALUES ('T9002', ?, ?, ?, ?, ?, ?, ?, ?, 'CL002')"),
                           {idNum, item, location, dept, l.TransDate, slip, -qty, amount});
    }

    // A return as the returns posting stores it: the stock-card line back in under the slip and the
    // memo, the credit on the bill under the memo, in the return's own department.
    void credit(const QString& memo, const QString& slip, const QString& item, double qty, double amount, const QString& room, int minutes)
    {
        const QDateTime when = QDateTime(QDate(2026, 12, 10), QTime(9, 15)).addSecs(minutes * 60);
        conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, LocationID, RevenueID, TransDate, "
                                      "RefNum, Quantity, Amount, UserID, CreditMemoNum) VALUES ('T9002', ?, ?, ?, 'PC', ?, ?, ?, ?, 'CL002', ?)"),
                       {kInPatient, item, room, when, slip, qty, -amount, memo});
        post(kInPatient, QStringLiteral("PC"), item, -qty, -amount, memo, QString(), minutes);
    }
    frmCharge* open(const QString& idNum = kInPatient)
    {
        frmCharge* w = frmCharge::instance();
        w->setPatient({.HospNum = QStringLiteral("T9002"), .IDNum = idNum, .Room = QStringLiteral("205")});
        w->resize(1200, 700);
        w->show();
        return w;
    }
    // The list row of an item (0 when not listed).
    static int rowOf(frmCharge* w, const QString& item, bool reversal = false)
    {
        for (int r = 1; r < w->MSHFlexList->Rows(); ++r)
            if (w->MSHFlexList->TextMatrix(r, PostedCol::ItemCode) == item && w->MSHFlexList->TextMatrix(r, PostedCol::Amount).startsWith('-') == reversal)
                return r;
        return 0;
    }
    static QStringList rowTexts(frmCharge* w, int row, int to = PostedCol::PackageID)
    {
        QStringList t;
        for (int c = PostedCol::Dept; c <= to; ++c) t << w->MSHFlexList->TextMatrix(row, c);
        return t;
    }
    // Revokes the list row with the Revoke button.
    void revoke(frmCharge* w, int row)
    {
        w->MSHFlexList->setRow(row);
        w->cmdOption[1]->click();
    }
    // A revocation of the in-patient's line as the window hands it over, by CL002.
    static ChargeRevocation::Reversal reversalOf(const QString& dept, const QString& item, const QString& amount, const QString& slip)
    {
        ChargeRevocation::Reversal r;
        r.hospNum = QStringLiteral("T9002");
        r.idNum = kInPatient;
        r.room = QStringLiteral("205");
        r.patientType = QStringLiteral("I");
        r.userID = QStringLiteral("CL002");
        r.reason = QStringLiteral("TEST");
        r.when = QDateTime(QDate(2026, 12, 10), QTime(10, 0));
        r.charge = {dept, item, QStringLiteral("X"), QStringLiteral("1"), amount, slip, QString(), QString()};
        return r;
    }
    int billingLines(const QString& idNum = kInPatient)
    {
        return count(idNum.endsWith('B') ? QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE IDNum = ?")
                                         : QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ?"),
                     {idNum});
    }
    // TEST PROCEDURE charged twice (3,000.00) under the slip, and the window open on it, refreshed
    // once: the rules as the workstation found them.
    frmCharge* chargedAndRefreshed()
    {
        post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 2, 3000);
        frmCharge* w = open();
        UiScript::reset();
        w->cmdRefresh->click();
        EXPECT_EQ(UiScript::texts(), QStringList());
        return w;
    }
    // Another program's reversal of all of it, under the slip as that program spells it.
    void anotherProgramReverses(Connection& c, const QString& slip)
    {
        c.execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount, "
                                 "UserID) VALUES (?, ?, 'HS', 'D', 'TST01', -2, ?, -3000, 'BL001')"),
                  {kInPatient, QDateTime(QDate(2026, 12, 10), QTime(9, 30)), slip});
    }
    // The reversal rule as another program leaves it: dropped, or made to refuse nothing.
    struct RuleLost {
        const char* what;
        QStringList statements;
    };
    QList<RuleLost> reversalRuleLost()
    {
        const bool pg = conn().engine() == Engine::PostgreSQL;
        const QString drop = pg ? QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_Reversals ON billing.tbbilldailybill")
                                : QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_Reversals");
        const QString replace = pg ? QStringLiteral("CREATE OR REPLACE FUNCTION billing.tr_tbbilldailybill_reversals() RETURNS trigger "
                                                    "LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$")
                                   : QStringLiteral("CREATE TRIGGER tr_tbBillDailyBill_Reversals AFTER INSERT ON billing__tbbilldailybill "
                                                    "BEGIN SELECT 1; END");
        return {{"dropped", {drop}}, {"replaced", pg ? QStringList{replace} : QStringList{drop, replace}}};
    }
    int postings()
    {
        return billingLines(kInPatient) + billingLines(kOutPatient) + count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard")) +
               count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo"));
    }
};

TEST_F(PostedChargesTest, ListsTheAdmissionsLinesOfTheStationsDepartmentsWithReversalsInRed)
{
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500);
    post(kInPatient, QStringLiteral("CS"), QStringLiteral("SUP0002"), 2, 4800, kSlip, QStringLiteral("T1"), 1);
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), -1, -1500, kSlip, QString(), 2);
    post(kInPatient, QStringLiteral("LB"), QStringLiteral("CBC"), 1, 350);   // a department the station does not charge
    post(QStringLiteral("TX0002"), QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500, QStringLiteral("C5003")); // another admission
    // another program's lines, their departments padded and in small letters: the station's is listed
    const QString insert = QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                          "Amount, UserID) VALUES (?, ?, ?, 'D', ?, 1, ?, ?, 'BL001')");
    const QDateTime later(QDate(2026, 12, 10), QTime(9, 20));
    conn().execute(insert, {kInPatient, later, QStringLiteral(" hs "), QStringLiteral("TST01"), kSlip, 1500});
    conn().execute(insert, {kInPatient, later, QStringLiteral(" lb"), QStringLiteral("CBC"), kSlip, 350});
    frmCharge* w = open();

    ASSERT_EQ(w->MSHFlexList->Rows(), 5);
    EXPECT_EQ(rowTexts(w, 4, PostedCol::ChargeSlip).mid(1), QStringList({"TST01", "TEST PROCEDURE", "1", "1,500.00", kSlip}));
    EXPECT_TRUE(w->MSHFlexList->isEnabled());
    EXPECT_TRUE(w->txtMessage->isHidden());
    const QStringList headers = {"Dept. ", "Item. #", " Item   Description    ", "QTY", "Amount ", "ChargeSlip #"};
    for (int c = 0; c < headers.size(); ++c) EXPECT_EQ(w->MSHFlexList->TextMatrix(0, c + 1), headers[c]);
    EXPECT_EQ(rowTexts(w, 1, PostedCol::PostedAt),
              QStringList({"HS", "TST01", "TEST PROCEDURE", "1", "1,500.00", kSlip, "12/10/2026 09:15:00 AM"}));
    EXPECT_EQ(rowTexts(w, 2), QStringList({"CS", "SUP0002", "INTRODUCER SHEATH 6FR PC", "2", "4,800.00", kSlip, "12/10/2026 09:16:00 AM",
                                           "CL002", "T1", ""}));
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, PostedCol::Location), QString()); // a service has no stock location
    EXPECT_EQ(w->MSHFlexList->TextMatrix(3, PostedCol::Amount), "-1,500.00");
    const qint64 red = 0x0000FF;
    for (int c = 1; c < w->MSHFlexList->Cols(); ++c) {
        EXPECT_EQ(w->MSHFlexList->CellForeColor(3, c), red) << c;
        EXPECT_NE(w->MSHFlexList->CellForeColor(1, c), red) << c;
        EXPECT_NE(w->MSHFlexList->CellForeColor(2, c), red) << c;
    }
    // Selected, the reversal stays red; another line takes the usual selection colour again.
    GridDriver::clickRow(w->MSHFlexList, 3);
    EXPECT_EQ(w->MSHFlexList->ForeColorSel(), red);
    GridDriver::clickRow(w->MSHFlexList, 1);
    EXPECT_NE(w->MSHFlexList->ForeColorSel(), red);

    // Another admission's list starts on its first line, highlighted in that line's colour.
    GridDriver::clickRow(w->MSHFlexList, 3);
    w->setPatient({.HospNum = QStringLiteral("T9002"), .IDNum = QStringLiteral("TX0002"), .Room = QStringLiteral("205")});
    w->cmdRefresh->click();
    ASSERT_EQ(w->MSHFlexList->Rows(), 2);
    EXPECT_EQ(w->MSHFlexList->Row(), 1);
    EXPECT_NE(w->MSHFlexList->ForeColorSel(), red);
}

// The list's own texts of odd lines (signs, fractions, rounding, dates at the day's edges or none,
// codes with blanks around them), in a short list and in a long one, which the data layer keeps
// otherwise.
TEST_F(PostedChargesTest, TheListWritesQuantitiesAmountsDatesAndCodesAsTheServerDoes)
{
    struct Line {
        const char* slip; // stored; each line's own, blanks around it left out in the list
        QVariant quantity, amount, when;
        const char* user;
        QStringList listed; // quantity, amount, charge slip, date and time, user
    };
    const QDateTime morning(QDate(2026, 12, 10), QTime(9, 15));
    const QList<Line> lines = {
        {"L01", 1, 1500, morning, "CL002", {"1", "1,500.00", "L01", "12/10/2026 09:15:00 AM", "CL002"}},
        {"L02", -1, -1500, morning, "CL002", {"-1", "-1,500.00", "L02", "12/10/2026 09:15:00 AM", "CL002"}},
        {"L03", 2.5, 0.1 + 0.2, QDateTime(QDate(2026, 1, 5), QTime(0, 0)), "CL002", {"2.50", "0.30", "L03", "01/05/2026 12:00:00 AM", "CL002"}},
        {"L04", 0.333333, 2.675, QDateTime(QDate(2026, 2, 28), QTime(12, 30, 5)), "CL002", {"0.33", "2.68", "L04", "02/28/2026 12:30:05 PM", "CL002"}},
        {"L05", -0.5, -0.004, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), "CL002", {"-0.50", "0.00", "L05", "12/31/2026 11:59:59 PM", "CL002"}},
        {"L06", 0, -0.005, morning, "CL002", {"0", "-0.01", "L06", "12/10/2026 09:15:00 AM", "CL002"}},
        {"L07", 1.005, 0.05, morning, "CL002", {"1.01", "0.05", "L07", "12/10/2026 09:15:00 AM", "CL002"}},
        {"L08", 3, 1234567.891, morning, "CL002", {"3", "1,234,567.89", "L08", "12/10/2026 09:15:00 AM", "CL002"}},
        {"L09", 1, 99999999999.99, morning, "CL002", {"1", "99,999,999,999.99", "L09", "12/10/2026 09:15:00 AM", "CL002"}},
        {"L10", 1, 5e12, morning, "CL002", {"1", "5,000,000,000,000.00", "L10", "12/10/2026 09:15:00 AM", "CL002"}},
        {"L11", 1, 410.75, QVariant(), "CL002", {"1", "410.75", "L11", "", "CL002"}},
        {"L12", 1, 450, QStringLiteral("2026-12-10T21:05:09"), "CL002", {"1", "450.00", "L12", "12/10/2026 09:05:09 PM", "CL002"}},
        {"L13", 1, 450, QStringLiteral("2026-12-10"), "CL002", {"1", "450.00", "L13", "12/10/2026 12:00:00 AM", "CL002"}},
        {"  L14 \t", 1, 450, morning, " CL002  ", {"1", "450.00", "L14", "12/10/2026 09:15:00 AM", "CL002"}},
        {"L15\u00C3 ", 1, 450, morning, "CL\u00C9", {"1", "450.00", "L15\u00C3", "12/10/2026 09:15:00 AM", "CL\u00C9"}},
        {" L16\u20AC\u00A0", 1, 450, morning, "\u00A0CL\u0160 ", {"1", "450.00", "L16\u20AC", "12/10/2026 09:15:00 AM", "CL\u0160"}},
        // thousands separated in amounts only, never a separator in front
        {"L17", 1234.5, 100000, morning, "CL002", {"1234.50", "100,000.00", "L17", "12/10/2026 09:15:00 AM", "CL002"}},
        {"L18", 1, -999.99, morning, "CL002", {"1", "-999.99", "L18", "12/10/2026 09:15:00 AM", "CL002"}},
    };
    const QString insert = QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                          "Amount, UserID, RoomID) VALUES (?, ?, ?, 'D', ?, ?, ?, ?, ?, '205')");
    // as another program stored them before the database kept its rule of reversals: a negative line
    // under a slip of its own, which no charge backs, is listed as it stands
    const QString bill = Dialect::tableName(conn().engine(), QStringLiteral("BILLING..tbBillDailyBill"));
    conn().execute(conn().engine() == Engine::SQLite ? QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_Reversals")
                                                      : QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_Reversals ON %1").arg(bill));
    for (const Line& l : lines)
        conn().execute(insert, {kInPatient, l.when, QStringLiteral("HS"), QStringLiteral("\u00A0TST01\t "), l.quantity, QString::fromUtf8(l.slip), l.amount,
                                QString::fromUtf8(l.user)});
    // a short list keeps its values as they came, a long one packs them by column
    for (const int more : {0, 70}) {
        for (int i = 0; i < more; ++i)
            conn().execute(insert, {kInPatient, morning, QStringLiteral("CS"), QStringLiteral("SUP0002"), 1, QStringLiteral("M%1").arg(i), 2400,
                                    QStringLiteral("CL003")});
        const Recordset list = LoadPostedCharges(conn(), kInPatient);
        ASSERT_EQ(list.recordCount(), lines.size() + more);
        for (const Line& l : lines) {
            const QString slip = l.listed[2];
            int row = -1;
            for (int r = 0; r < list.recordCount(); ++r)
                if (list.textAt(r, QStringLiteral("ChargeSlip")) == slip) row = r;
            ASSERT_GE(row, 0) << slip.toStdString() << " with " << more << " more";
            QStringList got;
            for (const char* field : {"Quantity", "Amount", "ChargeSlip", "TransDate", "UserID"}) got << list.textAt(row, QString::fromLatin1(field));
            EXPECT_EQ(got, l.listed) << slip.toStdString() << " with " << more << " more";
            EXPECT_EQ(list.textAt(row, QStringLiteral("RevenueID")), QStringLiteral("HS"));
            EXPECT_EQ(list.textAt(row, QStringLiteral("ItemID")), QStringLiteral("TST01"));
            EXPECT_EQ(list.textAt(row, QStringLiteral("LocationID")), QString());
        }
    }
}

TEST_F(PostedChargesTest, AnOutPatientVisitListsItsChargeSlipsFromTheOutPatientLines)
{
    post(kOutPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500);
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, "
                                  "Refnum, Amount, UserID) VALUES ('T9002', ?, ?, 'PH', 'D', 'MED0201', 3, 'C4999\u00C3', 1232.25, 'CL002')"),
                   {kOutPatient, QDateTime(QDate(2026, 12, 9), QTime(14, 5))});
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500);
    frmCharge* w = open(kOutPatient);

    ASSERT_EQ(w->MSHFlexList->Rows(), 3);
    EXPECT_EQ(rowTexts(w, 1, PostedCol::PostedAt),
              QStringList({QStringLiteral("PH"), QStringLiteral("MED0201"), w->MSHFlexList->TextMatrix(1, PostedCol::Description), QStringLiteral("3"),
                           QStringLiteral("1,232.25"), QStringLiteral("C4999\u00C3"), QStringLiteral("12/09/2026 02:05:00 PM")}));
    EXPECT_EQ(rowTexts(w, 2, PostedCol::ChargeSlip), QStringList({"HS", "TST01", "TEST PROCEDURE", "1", "1,500.00", kSlip}));
}

// A return's credit, billed under its memo in its own department, is listed under the slip its
// stock-card line names, among that slip's lines in the order posted, where a charge listed of the
// slip's item left the room it came back into; one memo returning the item of two slips gives
// each slip its own credit. Whether the station charges under the return's department or not.
TEST_F(PostedChargesTest, AReturnsCreditIsListedUnderTheSlipItCameBackFrom)
{
    const QString slipB = QStringLiteral("C5002\u00C3");
    post(kInPatient, QStringLiteral("PH"), QStringLiteral("MED0201"), 3, 1200, kSlip, QStringLiteral("T2"));
    post(kInPatient, QStringLiteral("PH"), QStringLiteral("MED0201"), 2, 800, slipB, QStringLiteral("T2"), 1);
    post(kInPatient, QStringLiteral("CS"), QStringLiteral("SUP0002"), 2, 4800, kSlip, QStringLiteral("T1"), 2);
    credit(QStringLiteral("CM0001"), kSlip, QStringLiteral("MED0201"), 1, 400, QStringLiteral("T2"), 3);
    credit(QStringLiteral("CM0001"), slipB, QStringLiteral("MED0201"), 2, 800, QStringLiteral("T2"), 3);
    // back into a room no listed charge of the item left: another department's return (of its issue,
    // which the station's list does not show)
    conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, LocationID, RevenueID, TransDate, RefNum, "
                                  "Quantity, Amount, UserID) VALUES ('T9002', ?, 'SUP0002', 'T2', 'CS', ?, ?, -1, 2400, 'OR001')"),
                   {kInPatient, QDateTime(QDate(2026, 12, 10), QTime(9, 18)), kSlip});
    credit(QStringLiteral("CM0002"), kSlip, QStringLiteral("SUP0002"), 1, 2400, QStringLiteral("T2"), 4);
    post(kInPatient, QStringLiteral("PH"), QStringLiteral("MED0201"), -2, -800, kSlip, QStringLiteral("T2"), 5); // what was left, revoked
    const QStringList expected = {"PH MED0201 3 1,200.00 " + kSlip + " T2", "PH MED0201 2 800.00 " + slipB + " T2",
                                  "CS SUP0002 2 4,800.00 " + kSlip + " T1", "PC MED0201 -1 -400.00 " + kSlip + " T2",
                                  "PC MED0201 -2 -800.00 " + slipB + " T2", "PH MED0201 -2 -800.00 " + kSlip + " T2"};
    for (const bool stationReturns : {false, true}) {
        SCOPED_TRACE(stationReturns ? "the station charges under PC" : "PC is no department of the station");
        QStringList shown = expected;
        if (stationReturns) {
            conn().execute(QStringLiteral("INSERT INTO STATION..tbCLChargingCodes (RevenueID, Description, Status) VALUES ('PC', 'PHARMACY CREDITS', 'A')"));
            shown.insert(5, QStringLiteral("PC SUP0002 -1 -2,400.00 CM0002 ")); // a line of the station's, under its own number
        }
        frmCharge* w = open();
        w->cmdRefresh->click();
        QStringList listed;
        for (int r = 1; r < w->MSHFlexList->Rows(); ++r) {
            QStringList t = rowTexts(w, r, PostedCol::ChargeSlip);
            t.removeAt(PostedCol::Description - 1);
            listed << t.join(QLatin1Char(' ')) + QLatin1Char(' ') + w->MSHFlexList->TextMatrix(r, PostedCol::Location);
        }
        EXPECT_EQ(listed, shown);
    }
}

TEST_F(PostedChargesTest, NothingPostedShowsTheNoticeAndRefreshShowsWhatWasPostedSince)
{
    frmCharge* w = open();
    EXPECT_EQ(w->MSHFlexList->Rows(), 2);
    EXPECT_FALSE(w->MSHFlexList->isEnabled());
    EXPECT_TRUE(w->txtMessage->isVisible());
    EXPECT_EQ(w->txtMessage->text(), "No Charges Entered");
    EXPECT_EQ(w->MSHFlexList->TextMatrix(0, PostedCol::ChargeSlip), "ChargeSlip #");

    // Revoke on the blank line does nothing at all.
    w->cmdOption[1]->click();
    EXPECT_TRUE(UiScript::shown().isEmpty());
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());

    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500);
    w->cmdRefresh->click();
    EXPECT_EQ(w->MSHFlexList->Rows(), 2);
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, PostedCol::ItemCode), "TST01");
    EXPECT_TRUE(w->MSHFlexList->isEnabled());
    EXPECT_TRUE(w->txtMessage->isHidden());
}

TEST_F(PostedChargesTest, WidthsFollowTheGridAndTheAmountIsHiddenButStillListed)
{
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500);
    setHospitalFlag(QStringLiteral("IsShowAmount"), 0);
    frmCharge* w = open();
    w->cmdRefresh->click();
    const int width = w->MSHFlexList->width() * 15;
    EXPECT_EQ(w->MSHFlexList->ColWidth(PostedCol::Dept), width / 15);
    EXPECT_EQ(w->MSHFlexList->ColWidth(PostedCol::Amount), 0);
    EXPECT_TRUE(w->MSHFlexList->isColumnHidden(PostedCol::Amount));
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, PostedCol::Amount), "1,500.00");
    setHospitalFlag(QStringLiteral("IsShowAmount"), 1);
    w->cmdRefresh->click();
    EXPECT_GT(w->MSHFlexList->ColWidth(PostedCol::Amount), 0);
    EXPECT_FALSE(w->MSHFlexList->isColumnHidden(PostedCol::Amount));
}

TEST_F(PostedChargesTest, AClickEnablesReprintOnlyWhereSlipsArePrinted)
{
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500);
    frmCharge* w = open();
    for (bool prints : {false, true}) {
        setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), int(prints));
        w->cmdOption[1]->setEnabled(false);
        GridDriver::clickRow(w->MSHFlexList, 1);
        EXPECT_EQ(w->cmdOption[0]->isEnabled(), prints);
        EXPECT_TRUE(w->cmdOption[1]->isEnabled());
    }
    // the slip of the clicked line, printed again as a reprint
    ReportLog::clear();
    w->cmdOption[0]->click();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(LastReportCall().fileName(), "Charge_Slip_BlankForm.RPT");
    EXPECT_EQ(LastReportCall().params.value(0).toString(), kSlip);
    EXPECT_EQ(LastReportCall().params.value(15).toString(), "REPRINTED COPY");
}

// Another program wrote the slip's number under another admission too (stored before the database
// kept a slip to one admission, in small letters): the reprint prints this admission's lines only,
// not the other's (TOTAL 24.00 for a 12.00 slip).
TEST_F(PostedChargesTest, TheReprintPrintsTheAdmissionsOwnLinesOfItsSlipOnly)
{
    conn().execute(conn().engine() == Engine::SQLite ? QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_OneAdmission")
                                                      : QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_OneAdmission ON billing.tbbilldailybill"));
    const QString slip = QStringLiteral("C1005\u00C3");
    // the admission's line and another admission's under the number in small letters, stored while
    // the rule was away (a posting makes it again first)
    for (const auto& [idNum, refnum] : {std::pair{kInPatient, slip}, std::pair{QStringLiteral("TX7002"), QStringLiteral("c1005\u00E3")}}) {
        const QDateTime when(QDate(2026, 12, 10), QTime(9, 15));
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                      "Amount, UserID, RoomID) VALUES (?, ?, 'CS', 'D', 'SUP0002', 1, ?, 12, 'CL002', '205')"),
                       {idNum, when, refnum});
        conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, LocationID, RevenueID, TransDate, "
                                      "RefNum, Quantity, Amount, UserID) VALUES ('T9002', ?, 'SUP0002', '21', 'CS', ?, ?, -1, 12, 'CL002')"),
                       {idNum, when, refnum});
    }
    setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 1);
    frmCharge* w = open();
    GridDriver::clickRow(w->MSHFlexList, 1);
    ReportLog::clear();
    w->cmdOption[0]->click();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLChargePrint WHERE ChargeSlip = ?"), {slip}), 1);
    EXPECT_DOUBLE_EQ(conn().scalar(QStringLiteral("SELECT SUM(Amount) FROM STATION..tbCLChargePrint WHERE ChargeSlip = ?"), {slip}).toDouble(), 12);
}

// A reprint prints each line of the slip once: the stock card's lines, and the bill's lines no
// stock-card line stands for (one of its quantity and amount, the n-th for the n-th). Another
// program's line of an item the station charged from stock on the slip was left off (TOTAL 2,195.33
// where the bill held 3,016.83).
TEST_F(PostedChargesTest, TheReprintPrintsEveryLineOfAnItemOnceWhateverWroteIt)
{
    struct Line {
        double qty, amount;
        bool stock; // written with its stock-card line, as the station's save writes it
        double billedQty = 0, billedAmount = 0; // another program's change of the bill line afterwards, where given
    };
    const struct {
        const char* name;
        QList<Line> lines;
        int printed;
        double total;
    } cases[] = {
        {"the station's charge and another program's", {{1, 12, true}, {2, 24, false}}, 2, 36},
        {"another program's first", {{2, 24, false}, {1, 12, true}}, 2, 36},
        {"two charges from stock", {{1, 12, true}, {1, 12, true}}, 2, 24},
        {"a charge and its revocation", {{1, 12, true}, {-1, -12, true}}, 2, 0},
        {"a revocation beside another program's line", {{1, 12, true}, {-1, -12, true}, {3, 36, false}}, 3, 36},
        {"another program's lines only", {{1, 12, false}, {1, 12, false}}, 2, 24},
        // printed as the bill holds it, not also as it was issued (TOTAL 1,410.74 for one line of 999.99)
        {"a charge whose amount another program changed on the bill", {{1, 12, true, 1, 20}}, 1, 20},
        {"a charge whose quantity another program changed on the bill", {{1, 12, true, 2, 12}}, 1, 12},
        {"one of two charges changed", {{1, 12, true}, {1, 12, true, 1, 15}}, 2, 27},
    };
    int slipNo = 6001;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // each case its own slip of the admission
        const QString slip = QStringLiteral("C%1\u00C3").arg(slipNo++);
        int minutes = 0;
        for (const Line& l : c.lines) {
            // a revocation's stock comes back before its line is billed, as the reversal rule wants
            if (l.stock && l.qty < 0)
                conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, ItemID, LocationID, RevenueID, TransDate, "
                                              "RefNum, Quantity, Amount, UserID) VALUES ('T9002', ?, 'SUP0002', 'T1', 'CS', ?, ?, ?, ?, 'CL002')"),
                               {kInPatient, QDateTime(QDate(2026, 12, 10), QTime(9, 15 + minutes)), slip, -l.qty, l.amount});
            post(kInPatient, QStringLiteral("CS"), QStringLiteral("SUP0002"), l.qty, l.amount, slip,
                 l.stock && l.qty > 0 ? QStringLiteral("T1") : QString(), minutes++);
            if (l.billedQty != 0)
                conn().execute(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Quantity = ?, Amount = ? WHERE BillLineID = "
                                              "(SELECT MAX(BillLineID) FROM BILLING..tbBillDailyBill WHERE Refnum = ?)"),
                               {l.billedQty, l.billedAmount, slip});
        }
        delete frmCharge::existing();
        frmCharge* w = open();
        int row = 1;
        while (row < w->MSHFlexList->Rows() && w->MSHFlexList->TextMatrix(row, PostedCol::ChargeSlip) != slip) ++row;
        ASSERT_LT(row, w->MSHFlexList->Rows());
        GridDriver::clickRow(w->MSHFlexList, row);
        ReportLog::clear();
        w->cmdOption[0]->click();
        ASSERT_EQ(ReportLog::calls().size(), 1);
        EXPECT_EQ(LastReportCall().params.value(0).toString(), slip);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLChargePrint WHERE ChargeSlip = ?"), {slip}), c.printed);
        // each line named as the inventory names the item, whichever side it was printed from
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLChargePrint P WHERE ChargeSlip = ? AND Description = "
                                       "(SELECT ItemName || ' ' || UnitOfMeasure FROM INVENTORY..TBINVMASTER WHERE ItemID = 'SUP0002')"),
                        {slip}),
                  c.printed);
        EXPECT_DOUBLE_EQ(conn().scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM STATION..tbCLChargePrint WHERE ChargeSlip = ?"), {slip})
                             .toDouble(),
                         c.total);
    }
}

// Another program's line of a medicine under the slip (of 2, not issued from stock) beside the
// station's line issued from stock (of 1, with its log-book line): each line is revoked for what its
// own issue took, the station's back into the room it left, the other's on the bill alone, in either
// order of writing and of revoking, and after a return of the station's issue; the bill, the list
// and the stock card agree after every step. Both lines were given the station's issue by order,
// and the stock card's rule refused either revocation. Twin lines of one quantity cannot be told
// apart: whichever is revoked, one of them brings the one issue back.
TEST_F(PostedChargesTest, EachLineOfAnItemUnderASlipIsRevokedForWhatItsOwnIssueTook)
{
    enum Step { RevokeStations, RevokeOthers, ReturnStations };
    const QString nothingLeft = QStringLiteral("Can't revoke this item. The Total Amount is already zero (0)!");
    struct After {
        Step step;
        bool revoked;                    // a reversal posted (else "nothing left" is told and nothing written)
        double billQuantity, billAmount; // the item's lines on the bill, the return's credit included
        double issuedOut;                // what the stock card holds issued of it from T2 under the slip
    };
    const struct {
        const char* name;
        bool stationsFirst; // the station's line written before the other program's
        double othersQuantity;
        QList<After> steps;
    } cases[] = {
        {"the station's line revoked first", false, 2, {{RevokeStations, true, 2, 800, 0}, {RevokeOthers, true, 0, 0, 0}}},
        {"the other's line revoked first, then again",
         false,
         2,
         {{RevokeOthers, true, 1, 400, 1}, {RevokeOthers, false, 1, 400, 1}, {RevokeStations, true, 0, 0, 0}}},
        {"the station's line written first, revoked first", true, 2, {{RevokeStations, true, 2, 800, 0}, {RevokeOthers, true, 0, 0, 0}}},
        {"the station's line written first, revoked last", true, 2, {{RevokeOthers, true, 1, 400, 1}, {RevokeStations, true, 0, 0, 0}}},
        {"twin lines", false, 1, {{RevokeStations, true, 1, 400, 1}, {RevokeOthers, true, 0, 0, 0}}},
        {"returned, then the station's line",
         false,
         2,
         {{ReturnStations, false, 2, 800, 0}, {RevokeStations, false, 2, 800, 0}, {RevokeOthers, true, 0, 0, 0}}},
        {"returned, then the other's line",
         false,
         2,
         {{ReturnStations, false, 2, 800, 0}, {RevokeOthers, true, 0, 0, 0}, {RevokeStations, false, 0, 0, 0}}},
    };
    int slipNo = 7001;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // each case its own slip and memo
        const QString slip = QStringLiteral("C%1\u00C3").arg(slipNo), memo = QStringLiteral("M%1").arg(slipNo++);
        const auto stations = [&](int minutes) {
            post(kInPatient, QStringLiteral("PH"), QStringLiteral("MED0201"), 1, 400, slip, QStringLiteral("T2"), minutes);
            conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus, "
                                          "ReferenceNum, StationID) VALUES ('', ?, 'PH', 'MED0201', 1, 'X', ?, 'CL')"),
                           {kInPatient, slip});
        };
        const auto others = [&](int minutes) {
            post(kInPatient, QStringLiteral("PH"), QStringLiteral("MED0201"), k.othersQuantity, 400 * k.othersQuantity, slip, QString(), minutes);
        };
        if (k.stationsFirst) stations(0), others(1);
        else others(0), stations(1);
        const QList<qint64> written = [&] {
            QList<qint64> ids;
            const Recordset rs = conn().query(QStringLiteral("SELECT BillLineID FROM BILLING..tbBillDailyBill WHERE Refnum = ? ORDER BY BillLineID"), {slip});
            for (int r = 0; r < rs.recordCount(); ++r) ids << DbValue::toLong(rs.valueAt(r, 0));
            return ids;
        }();
        ASSERT_EQ(written.size(), 2);
        const qint64 stationsLine = written.at(k.stationsFirst ? 0 : 1), othersLine = written.at(k.stationsFirst ? 1 : 0);
        delete frmCharge::existing();
        frmCharge* w = open();
        for (const After& a : k.steps) {
            SCOPED_TRACE(a.step);
            const int before = postings();
            if (a.step == ReturnStations) {
                credit(memo, slip, QStringLiteral("MED0201"), 1, 400, QStringLiteral("T2"), 5);
                w->cmdRefresh->click();
            } else {
                const QString line = QString::number(a.step == RevokeStations ? stationsLine : othersLine);
                int row = 1;
                while (row < w->MSHFlexList->Rows() && w->MSHFlexList->TextMatrix(row, PostedCol::LineID) != line) ++row;
                ASSERT_LT(row, w->MSHFlexList->Rows());
                const QString question = QStringLiteral("Are you sure you want to revoke %1?").arg(w->MSHFlexList->TextMatrix(row, PostedCol::Description));
                GridDriver::clickRow(w->MSHFlexList, row);
                UiScript::reset();
                if (a.revoked) AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("NOT USED"));
                w->cmdOption[1]->click();
                EXPECT_EQ(UiScript::texts(), a.revoked ? QStringList{question} : QStringList{nothingLeft});
                if (!a.revoked) EXPECT_EQ(postings(), before);
            }
            const Recordset bill = conn().query(QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) AS Quantity, COALESCE(SUM(Amount), 0) AS Amount "
                                                               "FROM BILLING..tbBillDailyBill WHERE ItemID = 'MED0201' AND Refnum IN (?, ?)"),
                                                {slip, memo});
            EXPECT_DOUBLE_EQ(bill.toDouble("Quantity"), a.billQuantity);
            EXPECT_DOUBLE_EQ(bill.toDouble("Amount"), a.billAmount);
            EXPECT_DOUBLE_EQ(-conn().scalar(QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? "
                                                           "AND ItemID = 'MED0201' AND LocationID = 'T2'"),
                                            {slip}).toDouble(),
                             a.issuedOut);
            // the list, read again, adds up to the bill under the slip
            double listed = 0;
            for (int r = 1; r < w->MSHFlexList->Rows(); ++r)
                if (w->MSHFlexList->TextMatrix(r, PostedCol::ChargeSlip) == slip)
                    listed += w->MSHFlexList->TextMatrix(r, PostedCol::Amount).remove(QLatin1Char(',')).toDouble();
            EXPECT_DOUBLE_EQ(listed, a.billAmount);
        }
    }
}

// The station's line of 2 whose issue on the stock card is of 1 only (another program changed it):
// its revocation would bring back more than the stock card issued under the slip, which the stock
// card's rule refuses. It is told in the revocation's words (it was the database's general
// refusal), and nothing is written.
TEST_F(PostedChargesTest, ARevocationBringingBackMoreThanWasIssuedIsRefusedInWords)
{
    post(kInPatient, QStringLiteral("PH"), QStringLiteral("MED0201"), 2, 800, kSlip, QStringLiteral("T2"), 0);
    conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET Quantity = -1, Amount = 400 WHERE RefNum = ?"), {kSlip});
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus, "
                                  "ReferenceNum, StationID) VALUES ('', ?, 'PH', 'MED0201', 2, 'X', ?, 'CL')"),
                   {kInPatient, kSlip});
    const int lines = billingLines(), cardLines = count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard"));
    frmCharge* w = open();
    ASSERT_EQ(w->MSHFlexList->Rows(), 2);
    UiScript::reset();
    AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("NOT USED"));
    revoke(w, 1);
    const QString told = UiScript::lastText();
    EXPECT_TRUE(told.startsWith(QStringLiteral("The records of HEPARIN 5000IU/ML VIAL (MED0201) of charge slip C5001\u00C3 do not agree: "
                                               "its revocation would bring back to stock more")))
        << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(billingLines(), lines);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard")), cardLines);
}

// The keys choose a line as the click does: the arrows, then Enter or Space set Reprint and Revoke
// for it (after a revocation, which turns Reprint off, the slip can be reprinted by keys); neither
// key revokes anything.
TEST_F(PostedChargesTest, EnterOrSpaceOnTheListChooseTheLineAsAClickDoes)
{
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500);
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST02"), 1, 900);
    setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 1);
    frmCharge* w = open();
    w->cmdRefresh->click();
    ASSERT_EQ(w->MSHFlexList->Rows(), 3);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_TRUE(tabTo(w->MSHFlexList));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        w->cmdOption[0]->setEnabled(false); // as a revocation leaves it
        UiScript::reset();
        QTest::keyClick(w->MSHFlexList, Qt::Key_Down);
        QTest::keyClick(w->MSHFlexList, key);
        EXPECT_TRUE(w->cmdOption[0]->isEnabled()) << key;
        EXPECT_TRUE(w->cmdOption[1]->isEnabled()) << key;
        EXPECT_TRUE(UiScript::shown().isEmpty()) << key;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND Amount < 0"), {kInPatient}), 0);
}

// The buttons under the list follow the line the user moves to, by the arrows as by a click:
// "Package Returned Items" shows on the department's own lines only, Reprint (where slips are
// printed) and Revoke come back on every line, a reversal's too (after a click on a line of the
// department the button stayed on the lines the arrows went to, and Reprint stayed as it was).
TEST_F(PostedChargesTest, TheButtonsFollowTheLineTheArrowsMoveTo)
{
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500);
    post(kInPatient, QStringLiteral("CL"), QStringLiteral("TPK01"), 1, 9000, kSlip, QString(), 1);
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), -1, -1500, kSlip, QString(), 2);
    frmCharge* w = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ListGrid* list = w->MSHFlexList;
    ASSERT_EQ(list->Rows(), 4);
    ASSERT_EQ(list->TextMatrix(2, PostedCol::Dept), "CL");
    ASSERT_TRUE(list->TextMatrix(3, PostedCol::Amount).startsWith('-'));
    GridDriver::clickRow(list, 2);
    ASSERT_TRUE(w->cmdReturned->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(list));
    const struct {
        Qt::Key key;
        int row;
        bool returned;
    } moves[] = {{Qt::Key_Down, 3, false}, {Qt::Key_Up, 2, true}, {Qt::Key_Up, 1, false}, {Qt::Key_Down, 2, true}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.row);
        for (QPushButton* b : w->cmdOption) b->setEnabled(false); // as a revocation or a list not read leaves them
        QTest::keyClick(list, m.key);
        ASSERT_EQ(list->Row(), m.row);
        EXPECT_EQ(w->cmdReturned->isVisible(), m.returned);
        EXPECT_TRUE(w->cmdOption[0]->isEnabled());
        EXPECT_TRUE(w->cmdOption[1]->isEnabled());
    }
    // where slips are not printed, Reprint stays off whatever line the arrows reach
    setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 0);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    EXPECT_TRUE(UiScript::shown().isEmpty()); // no arrow revokes anything
    // another admission handed over: its first line, not the department's line chosen before
    setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 1);
    GridDriver::clickRow(list, 2);
    ASSERT_TRUE(w->cmdReturned->isVisible());
    post(QStringLiteral("TX0002"), QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500, QStringLiteral("C5003"));
    w->setPatient({.HospNum = QStringLiteral("T9002"), .IDNum = QStringLiteral("TX0002"), .Room = QStringLiteral("205")});
    w->cmdRefresh->click();
    ASSERT_EQ(list->Rows(), 2);
    ASSERT_EQ(list->Row(), 1);
    EXPECT_FALSE(w->cmdReturned->isVisible());
}

// Another admission's list starts at its first column and line: the list scrolled to its end for the
// admission before (Ctrl+End goes to the last column too) kept its sideways scroll, the new
// admission's department, item and description out of view.
TEST_F(PostedChargesTest, AnotherAdmissionsListStartsAtItsFirstColumn)
{
    for (int i = 1; i <= 40; ++i) post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500, kSlip, QString(), i);
    post(QStringLiteral("TX0002"), QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500, QStringLiteral("C5003"));
    frmCharge* w = open();
    w->resize(500, 500); // the list narrower than its columns
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ListGrid* list = w->MSHFlexList;
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
    ASSERT_GT(list->horizontalScrollBar()->value(), 0);
    ASSERT_GT(list->verticalScrollBar()->value(), 0);
    w->setPatient({.HospNum = QStringLiteral("T9002"), .IDNum = QStringLiteral("TX0002"), .Room = QStringLiteral("205")});
    w->cmdRefresh->click();
    ASSERT_EQ(list->Rows(), 2);
    EXPECT_EQ(list->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    EXPECT_EQ(list->Row(), 1);
}

// The list reloads whenever the window is activated, the click into an inactive window included:
// a click on a line of a scrolled list selects that line, the list stays put, and the revocation
// asks about that line.
TEST_F(PostedChargesTest, AClickOnAScrolledListSelectsTheLineUnderThePointerAndRevokeAsksAboutIt)
{
    const QString item = QStringLiteral("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA, "
                                        "FixRate, Status) VALUES ('HS', ?, ?, 100, 'Y', 'A')");
    for (int i = 1; i <= 40; ++i) {
        const QString code = QStringLiteral("TL%1").arg(i, 2, 10, QLatin1Char('0'));
        conn().execute(item, {code, QStringLiteral("LISTED SERVICE %1").arg(i)});
        post(kInPatient, QStringLiteral("HS"), code, 1, 100, kSlip, QString(), i);
    }
    frmCharge* w = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ListGrid* list = w->MSHFlexList;
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    const int scrolled = list->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    // a line in the middle of what is in view
    const int row = list->dataRowAt(QPoint(0, list->viewport()->height() / 2));
    ASSERT_GT(row, 1);
    const QString chosen = list->TextMatrix(row, PostedCol::Description);
    const QPoint at = list->visualRect(list->model()->index(row - 1, PostedCol::Description)).center();

    struct Case {
        const char* name;
        std::function<void()> click;
    } cases[] = {
        {"activated, then clicked",
         [&] {
             QEvent activate(QEvent::WindowActivate);
             QApplication::sendEvent(w, &activate);
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
         }},
        {"clicked, then activated",
         [&] {
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
             QEvent activate(QEvent::WindowActivate);
             QApplication::sendEvent(w, &activate);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->setRow(1);
        list->verticalScrollBar()->setValue(scrolled);
        c.click();
        EXPECT_EQ(list->Row(), row);
        EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);
        UiScript::reset();
        UiScript::queueAnswer(vbNo);
        w->cmdOption[1]->click();
        EXPECT_EQ(UiScript::lastText(), QStringLiteral("Are you sure you want to revoke ") + chosen + QStringLiteral("?"));
    }
}

// Every activation reads the list again: read unchanged, it is left as it is (the model not reset,
// nothing measured or drawn again, the line chosen and the reversal's red kept); a line posted
// meanwhile, or the list made wider, lays it out anew.
TEST_F(PostedChargesTest, AnActivationThatReadsTheListUnchangedLeavesItAsItIs)
{
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500);
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), -1, -1500, kSlip, QString(), 1);
    frmCharge* w = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ListGrid* list = w->MSHFlexList;
    ASSERT_EQ(list->Rows(), 3);
    int resets = 0;
    QObject::connect(list->model(), &QAbstractItemModel::modelAboutToBeReset, list, [&resets] { ++resets; });
    const auto activate = [w] {
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activation);
    };
    GridDriver::clickRow(list, 2);
    QApplication::processEvents();
    resets = 0;

    activate();
    EXPECT_EQ(resets, 0);
    // nor is it drawn again when the user asks for it again (Refresh)
    QApplication::processEvents();
    EventCounter paints;
    list->viewport()->installEventFilter(&paints);
    w->cmdRefresh->click();
    QApplication::processEvents();
    list->viewport()->removeEventFilter(&paints);
    EXPECT_EQ(paints.count, 0);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(list->Rows(), 3);
    EXPECT_EQ(list->Row(), 2);
    EXPECT_EQ(list->CellForeColor(2, PostedCol::Amount), 0x0000FF);

    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 2, 3000, kSlip, QString(), 2);
    activate();
    EXPECT_GT(resets, 0);
    ASSERT_EQ(list->Rows(), 4);
    EXPECT_EQ(list->TextMatrix(3, PostedCol::Amount), "3,000.00");
    EXPECT_EQ(list->Row(), 2); // the same admission's list keeps the line chosen
    EXPECT_EQ(list->CellForeColor(2, PostedCol::Amount), 0x0000FF);

    resets = 0;
    const int descriptionWidth = list->ColWidth(PostedCol::Description);
    w->resize(w->width() + 300, w->height());
    QApplication::processEvents();
    ASSERT_GT(list->width(), 0);
    activate();
    EXPECT_GT(resets, 0);
    EXPECT_GT(list->ColWidth(PostedCol::Description), descriptionWidth);
}

// A revocation by the mouse gives the keys back to the list, as one by keys does: Down moves to the
// next line, and no other box keeps the focus (and its frame) where the keys do not go.
TEST_F(PostedChargesTest, AfterARevocationByTheMouseTheKeysAreOnTheList)
{
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500);
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST02"), 1, 900, kSlip, QString(), 1);
    frmCharge* w = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ListGrid* list = w->MSHFlexList;
    ASSERT_EQ(list->Rows(), 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, PostedCol::Description)).center());
    ASSERT_EQ(list->Row(), 1);
    AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("CHARGED TWICE"));
    QTest::mouseClick(w->cmdOption[1], Qt::LeftButton);
    ASSERT_EQ(UiScript::texts(), QStringList{"Are you sure you want to revoke TEST PROCEDURE?"});
    ASSERT_EQ(list->Rows(), 4) << "the reversal is listed";

    const auto keysOnTheList = [&] {
        QWidget* keys = QApplication::focusWidget();
        ASSERT_EQ(keys, static_cast<QWidget*>(list)) << (keys ? keys->objectName().toStdString() + " " + keys->metaObject()->className() : "none");
        for (QWidget* other : w->findChildren<QWidget*>())
            if (other != list && other->focusProxy() != list) EXPECT_FALSE(other->hasFocus()) << other->objectName().toStdString() << " " << other->metaObject()->className();
        const int row = list->Row();
        QTest::keyClick(keys, Qt::Key_Down);
        EXPECT_EQ(list->Row(), row + 1);
        QTest::keyClick(keys, Qt::Key_Up);
    };
    EXPECT_EQ(w->focusWidget(), static_cast<QWidget*>(list)) << "the window keeps the keys elsewhere";
    ExpectKeysOnTheListOnceActive(list); // the window active again, as when its last question closes
    keysOnTheList();
}

// ---- refusals ----

struct Refusal {
    const char* name;
    std::function<void(PostedChargesTest*, Connection&)> setUp;
    std::function<void()> script; // dialogs and answers before the refusal
    QString text;
    QString title;
    int style;
    bool packageLine;
};

class RevocationRefusalTest : public PostedChargesTest {
public:
    void setParameter(const QString& f, const QString& v) { setStationParameter(f, v); }
};

TEST_F(RevocationRefusalTest, EachRefusalShowsItsMessageAndPostsNothing)
{
    using namespace AccessTest;
    const QString yesNo = QStringLiteral("\r\nAre you sure you want to revoke this charge?");
    const Refusal cases[] = {
        {"account closed", [](PostedChargesTest*, Connection& c) {
             c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IDNum = ?"),
                       {QDateTime(QDate(2026, 12, 10), QTime(17, 0)), kInPatient});
         }, {}, QStringLiteral("The patient's account has already been closed. \r\n\r\nIf you have transactions to make, please notify the "
                               "Billing staff immediately for further instructions."), "Notification", vbExclamation, false},
        {"department cleared", [](PostedChargesTest*, Connection& c) {
             c.execute(QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearDate) VALUES (?, 'CL', ?)"),
                       {kInPatient, QDateTime(QDate(2026, 12, 10), QTime(16, 0))});
         }, {}, QStringLiteral("Patient is already cleared by (Cathlab Department). If you have charges to make, notify the Billing staff "
                               "immediately for further instructions."), "Notification", vbInformation, false},
        {"package items may not be excluded", [](PostedChargesTest* t, Connection&) {
             static_cast<RevocationRefusalTest*>(t)->setParameter(QStringLiteral("NoPackageItemExclude"), QStringLiteral("1"));
         }, {}, QStringLiteral("Sorry, you are not allowed to revoke package items."), "Notification", vbInformation, true},
        {"result exists", [](PostedChargesTest*, Connection& c) {
             c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCathLabMaster (RequestNum, RefNum, IDNum, ItemID, RevenueID, "
                                      "RequestStatus) VALUES ('TRQ01', ?, ?, 'TST01', 'HS', 'D')"), {kSlip, kInPatient});
         }, {}, QStringLiteral("Can't proceed to revoke exam. Result already exist."), "Notification", vbInformation, false},
        {"confirmation answered No", {}, [] { UiScript::queueAnswer(vbNo); },
         QStringLiteral("Are you sure you want to revoke TEST PROCEDURE?"), "Confirmation", vbYesNo | vbQuestion, false},
        {"validation given up", {}, [] {
             UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [](QDialog* d) { d->reject(); });
             UiScript::queueAnswer(vbYes);
             UiScript::queueAnswer(vbNo);
         }, QStringLiteral("Selected charge(s) will not be revoked! ") + yesNo, "Confirmation", vbYesNo | vbInformation, false},
        {"no right to revoke charges", {}, [] { queueValidation(QStringLiteral("CL003"), QStringLiteral("CATH3"), QStringLiteral("WRONG ITEM")); },
         QStringLiteral("Sorry, you don't have access right to revoke charges."), "Notification", vbInformation, false},
        // The workstation's user (CL001) holds right 38; the user who revokes does not.
        {"no right to revoke packages", [](PostedChargesTest* t, Connection& c) {
             static_cast<RevocationRefusalTest*>(t)->setParameter(QStringLiteral("CLCheckRevokePackageRight"), QStringLiteral("1"));
             c.execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|22|2' WHERE EmployeeID = 'CL002'"));
         }, [] { queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("WRONG ITEM")); },
         QStringLiteral("Sorry, you are not allowed to revoke packages."), "Notification", vbInformation, true},
        {"supervisor given up", [](PostedChargesTest*, Connection& c) {
             // where the window reads it when it opens, once the program learns of it (the main window activated again)
             c.execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsAllowSupervisorCodeForCancellationOfCharges = 1"));
             KeptReads::forget();
         }, [] {
             queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("WRONG ITEM"));
             UiScript::queueDialog(QStringLiteral("frmSupervisorAccessCode"), [](QDialog* d) { d->reject(); });
             UiScript::queueAnswer(vbYes);
             UiScript::queueAnswer(vbNo);
         }, QStringLiteral("Selected charge was not revoked! ") + yesNo, "Confirmation", vbYesNo | vbInformation, false},
    };
    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLPackage_CodeLink (PackageCode, NurseItemCode, Status) VALUES ('TPK01', 'CL901', 'A')"));
    for (const Refusal& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case on an admission of its own, from the usual settings.
        delete frmCharge::existing();
        UiScript::reset();
        setParameter(QStringLiteral("NoPackageItemExclude"), QStringLiteral("0"));
        setParameter(QStringLiteral("CLCheckRevokePackageRight"), QStringLiteral("0"));
        setHospitalFlag(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 0);
        conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {kInPatient});
        conn().execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE IDNum = ?"), {kInPatient});
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = ?"), {kInPatient});
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCathLabMaster WHERE IDNum = ?"), {kInPatient});
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID) VALUES (?, 'T9002', '205')"), {kInPatient});
        if (k.packageLine) post(kInPatient, QStringLiteral("CO"), QStringLiteral("TPK01"), 1, 9000);
        else post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500);
        if (k.setUp) k.setUp(this, conn());
        frmCharge* w = open();
        ASSERT_EQ(w->MSHFlexList->Rows(), 2);
        if (k.packageLine) ASSERT_EQ(w->MSHFlexList->TextMatrix(1, PostedCol::PackageID), "TPK01");
        const int before = postings();
        if (k.script) k.script();
        revoke(w, 1);
        ASSERT_FALSE(UiScript::shown().isEmpty());
        const ShownMessage& m = LastShown();
        EXPECT_EQ(m.text, k.text);
        EXPECT_EQ(m.title, k.title);
        EXPECT_EQ(m.style, k.style);
        EXPECT_EQ(postings(), before);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND Amount < 0"), {kInPatient}), 0);
    }
}

TEST_F(RevocationRefusalTest, AQoltaPackageLineWithoutAmountIsAlreadyRevokedElsewhereItGoesOn)
{
    post(kInPatient, QStringLiteral("CO"), QStringLiteral("TPK01"), 1, 0);
    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLPackage_CodeLink (PackageCode, NurseItemCode, Status) VALUES ('TPK01', 'CL901', 'A')"));
    frmCharge* w = open();
    setHospitalFlag(QStringLiteral("clientname"), QStringLiteral("QOLTA"));
    revoke(w, 1);
    EXPECT_EQ(UiScript::lastText(), "Sorry, this package is already revoked.");
    // Elsewhere the line goes on to the remaining amount, which is nothing.
    setHospitalFlag(QStringLiteral("clientname"), QStringLiteral("OTHER"));
    revoke(w, 1);
    EXPECT_EQ(UiScript::lastText(), "Can't revoke this item. The Total Amount is already zero (0)!");
    EXPECT_EQ(LastShown().title, "Message");
    EXPECT_EQ(LastShown().style, vbOKOnly | vbCritical);
    EXPECT_FALSE(w->cmdOption[0]->isEnabled()); // the refusal came after the buttons were set
}

// A line stored before the database kept its rule, reversed twice (one charge of 6,175.00, two
// reversals): Revoke says what is wrong with it, not "already zero", and posts nothing.
TEST_F(RevocationRefusalTest, ALineReversedBeyondItsChargeSaysSoAndPostsNothing)
{
    conn().execute(conn().engine() == Engine::SQLite ? QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_Reversals")
                                                      : QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_Reversals ON billing.tbbilldailybill"));
    // as another program stored them while the rule was away (a posting makes it again first)
    for (const int quantity : {1, -1, -1})
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                      "Amount, UserID, RoomID) VALUES (?, ?, 'CL', 'D', 'CL105', ?, ?, ?, 'CL002', '205')"),
                       {kInPatient, QDateTime(QDate(2026, 12, 10), QTime(9, 15)), quantity, kSlip, 6175 * quantity});
    frmCharge* w = open();
    const int row = rowOf(w, QStringLiteral("CL105"));
    ASSERT_GT(row, 0);
    revoke(w, row);
    EXPECT_EQ(UiScript::lastText(), "Can't revoke this item. Its lines already take back more than was charged (they add up to -6,175.00), "
                                    "so it has nothing left to revoke and nothing was revoked.\n\nPlease ask the Billing staff to put the "
                                    "slip's lines right.");
    EXPECT_EQ(LastShown().style, vbOKOnly | vbExclamation);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ?"), {kInPatient}), 3);
}

// Another program drops the reversal rule, or replaces its function with one that refuses
// nothing, while the user stays signed in: the window's Refresh finds it, makes it again and says
// so, and a second reversal of the line is refused again.
TEST_F(PostedChargesTest, ARuleDroppedOrReplacedWhileSignedInIsMadeAgainAtRefresh)
{
    for (const auto& k : reversalRuleLost()) {
        SCOPED_TRACE(k.what);
        delete frmCharge::existing();
        TestDatabase::removeRows(conn(), QStringLiteral("BILLING..tbBillDailyBill"));
        post(kInPatient, QStringLiteral("CL"), QStringLiteral("CL105"), 1, 6175);
        post(kInPatient, QStringLiteral("CL"), QStringLiteral("CL105"), -1, -6175);
        frmCharge* w = open();
        UiScript::reset();
        w->cmdRefresh->click();
        EXPECT_EQ(UiScript::texts(), QStringList());
        {
            auto other = TestDatabase::openAnother();
            for (const QString& sql : k.statements) other->execute(sql);
        }
        w->cmdRefresh->click();
        EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral(
                                         "While you were signed in, another program dropped or changed the database's rule that keeps "
                                         "the reversals of a charge slip's item within what was charged. It was made again now, and what "
                                         "is saved from here on meets it again.\n\nIf this happens again, tell your IT department.")});
        EXPECT_THROW(post(kInPatient, QStringLiteral("CL"), QStringLiteral("CL105"), -1, -6175), DbError);
    }
}

// The key function dropped by another program (with every index and view over it) while the user
// stays signed in: Refresh makes it again with the indexes and the views, says so, and lists the
// line; without that the list failed with the server's text.
TEST_F(PostedChargesTest, TheKeyFunctionDroppedWhileSignedInIsMadeAgainWithWhatStandsOnIt)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "SQLite's fold is the connection's own";
    const QString views = QStringLiteral("SELECT COUNT(*) FROM pg_views WHERE schemaname NOT IN ('pg_catalog', 'information_schema')");
    const QString indexes = QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexdef LIKE '%keytext(%'");
    const int viewsBefore = count(views), indexesBefore = count(indexes);
    post(kInPatient, QStringLiteral("CL"), QStringLiteral("CL105"), 1, 6175);
    frmCharge* w = open();
    UiScript::reset();
    w->cmdRefresh->click();
    TestDatabase::openAnother()->execute(QStringLiteral("DROP FUNCTION cathlab.keytext(text) CASCADE"));
    w->cmdRefresh->click();
    ASSERT_EQ(UiScript::texts().size(), 1) << UiScript::texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(UiScript::texts().first().contains(QStringLiteral("the function by which the program compares keys (cathlab.keytext)")));
    EXPECT_EQ(count(views), viewsBefore);
    EXPECT_EQ(count(indexes), indexesBefore);
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, PostedCol::ItemCode), QStringLiteral("CL105"));
}

// Another program drops the reversal rule, or makes it refuse nothing, while the user stays signed
// in and no Refresh comes, and reverses meanwhile another admission's slip item twice: the next
// revocation finds the rule gone inside its own transaction and makes it again before it posts, so
// that what anyone reverses from then on meets it, and the user hears it in the revocation's window
// in a Refresh's words, with the rows written while it was gone (before, nothing was said, and only
// the next Refresh named those rows).
TEST_F(PostedChargesTest, APostingMadeWhileARuleIsDroppedOrReplacedMakesItAgainFirstAndSaysSo)
{
    for (const auto& k : reversalRuleLost()) {
        SCOPED_TRACE(k.what);
        delete frmCharge::existing();
        TestDatabase::removeRows(conn(), QStringLiteral("BILLING..tbBillDailyBill"));
        frmCharge* w = chargedAndRefreshed();
        {
            auto other = TestDatabase::openAnother();
            for (const QString& sql : k.statements) other->execute(sql);
            for (const int quantity : {1, -1, -1})
                other->execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount, "
                                              "UserID) VALUES ('TX0002', 'HS', 'D', 'TST01', ?, 'C5001', ?, 'BL001')"),
                               {quantity, 1500 * quantity});
        }
        AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("CHARGED TWICE"));
        revoke(w, 1);
        EXPECT_EQ(UiScript::texts(),
                  (QStringList{"Are you sure you want to revoke TEST PROCEDURE?",
                               "While you were signed in, another program dropped or changed the database's rule that keeps the reversals of a "
                               "charge slip's item within what was charged. It was made again now, and what is saved from here on meets it "
                               "again. Rows written while it was gone break it: C5001 (2 rows). The rule refuses every new row that would "
                               "break it further, but what those rows hold stands as it was stored.\n\nAsk your IT department to put those "
                               "rows right, and tell them that this happened.\n\nFor your IT department: the trigger "
                               "tr_tbBillDailyBill_Reversals of BILLING..tbBillDailyBill."}));
        EXPECT_EQ(billingLines(), 2);
        // the rule stands again for every writer: another program's second reversal is refused
        EXPECT_THROW(anotherProgramReverses(*TestDatabase::openAnother(), kSlip), DbError);
        EXPECT_EQ(billingLines(), 2);
    }
}

// The rule made again inside a revocation that is then refused (the adjustments' table out of
// reach): the rule stands all the same, made again by itself once the revocation was taken back,
// and the user hears that in the window before the refusal; nothing is revoked (before, the
// rollback took the rule away again, and another program's second reversal went in).
TEST_F(PostedChargesTest, ARuleARefusedPostingMadeAgainStandsAndIsTold)
{
    frmCharge* w = chargedAndRefreshed();
    {
        auto other = TestDatabase::openAnother();
        const QList<RuleLost> lost = reversalRuleLost();
        for (const QString& sql : lost.first().statements) other->execute(sql);
    }
    {
        TableOutOfReach away(conn(), QStringLiteral("STATION..tbBillAdjustInfo"));
        AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("CHARGED TWICE"));
        revoke(w, 1);
    }
    EXPECT_EQ(billingLines(), 1);
    EXPECT_TRUE(HospitalSchema::rulesStand(conn(), {QStringLiteral("tr_tbBillDailyBill_Reversals")}));
    // another program's reversal of the whole charge goes in once; a second is refused
    anotherProgramReverses(*TestDatabase::openAnother(), kSlip);
    EXPECT_THROW(anotherProgramReverses(*TestDatabase::openAnother(), kSlip), DbError);
    EXPECT_EQ(billingLines(), 2);
    // told between the question and the refusal
    const QStringList texts = UiScript::texts();
    EXPECT_EQ(texts.size(), 3) << texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(texts.value(1), QStringLiteral("While you were signed in, another program dropped or changed the database's rule that keeps the "
                                             "reversals of a charge slip's item within what was charged. It was made again now, and what is "
                                             "saved from here on meets it again.\n\nIf this happens again, tell your IT department."));
}

// The key function replaced by another program with one that folds nothing, and a reversal of the
// line written meanwhile under the slip in small letters: the window's own reading (by that
// function) still finds the line charged, but the revocation puts the function back inside its
// transaction, the rule then reads the other reversal, and nothing is reversed twice.
TEST_F(PostedChargesTest, ARevocationWhileTheKeyFunctionIsReplacedReversesNothingTwice)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "SQLite's fold is the connection's own";
    frmCharge* w = chargedAndRefreshed();
    {
        auto other = TestDatabase::openAnother();
        other->execute(QStringLiteral("CREATE OR REPLACE FUNCTION cathlab.keytext(stored text) RETURNS text LANGUAGE sql IMMUTABLE "
                                      "AS $$ SELECT stored $$"));
        // its reversal goes in past the rules (the replaced fold would take it for a reversal of nothing)
        other->execute(QStringLiteral("SET session_replication_role = replica"));
        anotherProgramReverses(*other, kSlip.toLower());
        other->execute(QStringLiteral("SET session_replication_role = origin"));
    }
    AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("CHARGED TWICE"));
    revoke(w, 1);
    EXPECT_EQ(billingLines(), 2) << UiScript::texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND UserID = 'CL002' AND Amount < 0"),
                    {kInPatient}),
              0);
    ASSERT_FALSE(UiScript::texts().isEmpty());
    EXPECT_TRUE(UiScript::lastText().contains(QStringLiteral("Nothing was revoked")) ||
                UiScript::lastText().contains(QStringLiteral("already zero")))
        << UiScript::lastText().toStdString();
}

// ---- postings ----

TEST_F(PostedChargesTest, AServiceIsReversedOnTheAccountWithTheReasonKept)
{
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 2, 3000);
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLReturnedItems (IDNum, RefNum, ItemID) VALUES (?, ?, 'SUP0001'), "
                                  "(?, 'C0001\u00C3', 'SUP0001')"),
                   {kInPatient, kSlip, kInPatient});
    frmCharge* w = open();
    AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("CHARGED TWICE"));
    revoke(w, 1);
    ASSERT_EQ(UiScript::texts(), QStringList{"Are you sure you want to revoke TEST PROCEDURE?"});

    const Recordset rs = conn().query(QStringLiteral("SELECT RevenueID, ItemID, Quantity, Amount, Refnum, UserID, RoomID, Arcode, DrCr "
                                                     "FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND Amount < 0"),
                                      {kInPatient});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("RevenueID"), "HS");
    EXPECT_EQ(rs.text("ItemID"), "TST01");
    EXPECT_DOUBLE_EQ(rs.toDouble("Quantity"), -2);
    EXPECT_DOUBLE_EQ(rs.toDouble("Amount"), -3000);
    EXPECT_EQ(rs.text("Refnum"), kSlip);
    EXPECT_EQ(rs.text("UserID"), "CL002");
    EXPECT_EQ(rs.text("RoomID"), "205");
    EXPECT_EQ(rs.text("Arcode"), "1131-HSR"); // the revocation's AR code (mode 2)
    const Recordset note = conn().query(QStringLiteral("SELECT RevenueID, ItemID, Amount, Quantity, RequestNum, Remarks, SupervisorID "
                                                       "FROM STATION..tbBillAdjustInfo"));
    ASSERT_EQ(note.recordCount(), 1);
    EXPECT_EQ(note.text("Remarks"), "CHARGED TWICE");
    EXPECT_EQ(note.text("SupervisorID"), "");
    EXPECT_DOUBLE_EQ(note.toDouble("Amount"), -3000);
    EXPECT_EQ(note.text("RequestNum"), kSlip);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE IDNum = ?"), {kInPatient}), 0);
    // The items returned under this slip are cleared, another slip's stay.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLReturnedItems WHERE RefNum = ?"), {kSlip}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLReturnedItems")), 1);

    // The list shows the reversal in red, and the same line cannot be revoked again.
    ASSERT_EQ(w->MSHFlexList->Rows(), 3);
    EXPECT_EQ(w->MSHFlexList->TextMatrix(2, PostedCol::Amount), "-3,000.00");
    UiScript::reset();
    revoke(w, 1);
    EXPECT_EQ(UiScript::texts(), QStringList{"Can't revoke this item. The Total Amount is already zero (0)!"});
    EXPECT_EQ(billingLines(), 2);
}

// Another program's reversal of part of a line, its department in small letters and padded, is a
// reversal of that department's line: the revocation reverses what is left, not the whole charge.
TEST_F(PostedChargesTest, AReversalWhoseDepartmentAnotherProgramSpelledOtherwiseCounts)
{
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 2, 3000);
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, "
                                  "Refnum, Amount, UserID) VALUES (?, ?, 'hs ', 'D', 'TST01', -1, ?, -1500, 'BL001')"),
                   {kInPatient, QDateTime(QDate(2026, 12, 10), QTime(9, 30)), kSlip});
    frmCharge* w = open();
    ASSERT_EQ(rowOf(w, QStringLiteral("TST01")), 1);
    AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("CHARGED TWICE"));
    revoke(w, 1);
    EXPECT_EQ(UiScript::texts(), QStringList{"Are you sure you want to revoke TEST PROCEDURE?"});
    const Recordset rs = conn().query(QStringLiteral("SELECT Quantity, Amount FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND UserID = 'CL002' "
                                                     "AND Amount < 0"),
                                      {kInPatient});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rs.toDouble("Quantity"), -1);
    EXPECT_DOUBLE_EQ(rs.toDouble("Amount"), -1500);
}

TEST_F(PostedChargesTest, AnOutPatientServiceIsReversedForTheOpdRoom)
{
    post(kOutPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500);
    frmCharge* w = open(kOutPatient);
    AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("WRONG PATIENT"));
    revoke(w, 1);
    const Recordset rs = conn().query(QStringLiteral("SELECT HospNum, RoomID, ChargeSlip, Refnum, Amount FROM BILLING..tbBillOPDailyOut "
                                                     "WHERE IDNum = ? AND Amount < 0"),
                                      {kOutPatient});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("RoomID"), "OPD/ER");
    EXPECT_EQ(rs.text("HospNum"), "T9002");
    EXPECT_EQ(rs.text("ChargeSlip"), kSlip);
    EXPECT_EQ(rs.text("Refnum"), kSlip);
    EXPECT_EQ(billingLines(kInPatient), 0);
}

TEST_F(PostedChargesTest, AStockItemGoesBackToItsLocationByTheLocationsKind)
{
    struct Case { const char* location; const char* item; const char* dept; const char* kind; double onHand; };
    for (const Case& k : {Case{"T1", "SUP0002", "CS", "CS", 5}, Case{"T2", "MED0201", "PH", "PH", 40}}) {
        SCOPED_TRACE(k.location);
        delete frmCharge::existing();
        TestDatabase::removeRows(conn(), QStringLiteral("BILLING..tbBillDailyBill"));
        TestDatabase::removeRows(conn(), QStringLiteral("INVENTORY..tbInvStockCard"));
        conn().execute(QStringLiteral("DELETE FROM STATION..tbBillAdjustInfo"));
        post(kInPatient, QString::fromLatin1(k.dept), QString::fromLatin1(k.item), 2, 800, kSlip, QString::fromLatin1(k.location));
        frmCharge* w = open();
        ASSERT_EQ(w->MSHFlexList->TextMatrix(1, PostedCol::Location), k.location);
        AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("NOT USED"));
        revoke(w, 1);
        const Recordset card = conn().query(QStringLiteral("SELECT LocationID, RevenueID, Quantity, Amount, RefNum, UserID "
                                                           "FROM INVENTORY..tbInvStockCard WHERE Amount < 0"));
        ASSERT_EQ(card.recordCount(), 1);
        EXPECT_EQ(card.text("LocationID"), k.location);
        EXPECT_EQ(card.text("RevenueID"), k.kind);
        EXPECT_DOUBLE_EQ(card.toDouble("Quantity"), 2); // back into stock
        EXPECT_DOUBLE_EQ(card.toDouble("Amount"), -800);
        EXPECT_EQ(card.text("UserID"), "CL002");
        EXPECT_DOUBLE_EQ(conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = ? AND ItemID = ?"),
                                       {k.location, k.item}).toDouble(), k.onHand + 2);
        // One reversing line on the account, under the charge's own department.
        const Recordset bill = conn().query(QStringLiteral("SELECT RevenueID, Quantity, Amount FROM BILLING..tbBillDailyBill WHERE Amount < 0"));
        ASSERT_EQ(bill.recordCount(), 1);
        EXPECT_EQ(bill.text("RevenueID"), k.dept);
        EXPECT_DOUBLE_EQ(bill.toDouble("Quantity"), -2);
        const Recordset note = conn().query(QStringLiteral("SELECT RevenueID, ItemID, Quantity, Amount, Remarks FROM STATION..tbBillAdjustInfo"));
        ASSERT_EQ(note.recordCount(), 1);
        EXPECT_EQ(note.text("RevenueID"), k.kind);
        EXPECT_DOUBLE_EQ(note.toDouble("Quantity"), -2);
        EXPECT_DOUBLE_EQ(note.toDouble("Amount"), -800);
        EXPECT_EQ(note.text("Remarks"), "NOT USED");
    }
}

// Two charges of one medicine on one slip, each with its own log-book line, and one issue on the
// stock card: the first line's. The second line's records say nothing was issued under it while
// the slip's stock card gives the item a room: revoked into that room, stock that never left would
// come back. It is refused in words and nothing is written; the first line goes back as issued.
TEST_F(PostedChargesTest, ALineWhoseRecordsDisagreeIsRefusedInWords)
{
    post(kInPatient, QStringLiteral("PH"), QStringLiteral("MED0201"), 2, 800, kSlip, QStringLiteral("T2"));
    post(kInPatient, QStringLiteral("PH"), QStringLiteral("MED0201"), 1, 400, kSlip, QString(), 1);
    for (int quantity : {2, 1})
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus, "
                                      "ReferenceNum) VALUES ('', ?, 'PH', 'MED0201', ?, 'X', ?)"),
                       {kInPatient, quantity, kSlip});
    const auto onHand = [this] {
        return conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = 'T2' AND ItemID = 'MED0201'")).toDouble();
    };
    const double before = onHand();
    frmCharge* w = open();
    ASSERT_EQ(w->MSHFlexList->Rows(), 3);
    const int lines = postings();
    GridDriver::clickRow(w->MSHFlexList, 2);
    UiScript::reset();
    w->cmdOption[1]->click();
    ASSERT_EQ(UiScript::shown().size(), 1); // before the question and the validation
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("The records of %1 (MED0201) of charge slip %2 do not agree: the stock card holds no issue "
                                                   "of it under this line, but the slip reads it as taken from stock room T2. Nothing was "
                                                   "revoked. Please have the slip's stock card checked.")
                                        .arg(w->MSHFlexList->TextMatrix(2, PostedCol::Description), kSlip));
    EXPECT_EQ(LastShown().title, QStringLiteral("Notification"));
    EXPECT_EQ(postings(), lines);
    EXPECT_DOUBLE_EQ(onHand(), before);
    // the same inside the revocation, for a line whose records came apart after the window's check
    ChargeRevocation::Reversal r = reversalOf(QStringLiteral("PH"), QStringLiteral("MED0201"), QStringLiteral("400.00"), kSlip);
    r.charge.lineID = w->MSHFlexList->TextMatrix(2, PostedCol::LineID);
    EXPECT_THROW(ChargeRevocation::Post(conn(), r), ChargeRevocation::RecordsDisagree);
    EXPECT_EQ(postings(), lines);
    // the first line's issue is its own: it goes back into T2
    GridDriver::clickRow(w->MSHFlexList, 1);
    UiScript::reset();
    AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("NOT USED"));
    w->cmdOption[1]->click();
    EXPECT_DOUBLE_EQ(onHand(), before + 2);
}

TEST_F(PostedChargesTest, WithTheSupervisorTheReasonTypedIsKeptAfterAllowed)
{
    setHospitalFlag(QStringLiteral("IsAllowSupervisorCodeForCancellationOfCharges"), 1);
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500);
    frmCharge* w = open();
    AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("DUPLICATE ENTRY"));
    AccessTest::queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    revoke(w, 1);
    const Recordset note = conn().query(QStringLiteral("SELECT SupervisorID, Remarks FROM STATION..tbBillAdjustInfo"));
    ASSERT_EQ(note.recordCount(), 1);
    EXPECT_EQ(note.text("SupervisorID"), "CL001");
    EXPECT_EQ(note.text("Remarks"), "Allowed DUPLICATE ENTRY");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND Amount < 0 AND UserID = 'CL002'"), {kInPatient}), 1);
}

TEST_F(PostedChargesTest, AFailingLookUpLeavesNothingReversed)
{
    post(kInPatient, QStringLiteral("CS"), QStringLiteral("SUP0002"), 1, 2400, kSlip, QStringLiteral("T1"));
    // The result check comes before the questions; the look-ups of what the line's save used under
    // it (the package's log book, the panel items) after the stock card, the account line and the note.
    for (const char* table : {"CLINICAL_AREA..tbCathLabMaster", "CLINICAL_AREA..tbCathLabLogBook", "CLINICAL_AREA..tbCLPanelUsedItems"}) {
        SCOPED_TRACE(table);
        delete frmCharge::existing();
        UiScript::reset();
        frmCharge* w = open();
        const int before = postings();
        AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("NOT USED"));
        {
            TableOutOfReach away(conn(), QString::fromLatin1(table));
            revoke(w, 1);
        }
        ASSERT_FALSE(UiScript::shown().isEmpty());
        EXPECT_TRUE(AccessTest::isErrorNotice(LastShown())) << UiScript::lastText().toStdString();
        EXPECT_EQ(postings(), before);
        EXPECT_DOUBLE_EQ(conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = 'T1' AND "
                                                      "ItemID = 'SUP0002'")).toDouble(), 5);
        EXPECT_EQ(w->MSHFlexList->Rows(), 2);
    }
}

TEST_F(PostedChargesTest, AListThatCannotBeLoadedIsReportedOnceUntilRefreshAsksAgain)
{
    frmCharge* w = open();
    UiScript::reset();
    TableOutOfReach away(conn(), QStringLiteral("BILLING..tbBillDailyBill"));
    w->Form_Activate();
    w->Form_Activate(); // the notice itself gives the window back its focus
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_TRUE(AccessTest::isErrorNotice(LastShown()));
    w->cmdRefresh->click();
    EXPECT_EQ(UiScript::shown().size(), 2);
    away.restore();
    w->cmdRefresh->click();
    w->Form_Activate();
    EXPECT_EQ(UiScript::shown().size(), 2);
}

// ---- the reversal of packages ----

// Every revocation is given to each package reversal, which finds what the revoked line's own save
// recorded under the slip: the items included with the equipment go back with the equipment's line
// only, not with another line of the same slip; items recorded without their line (by an earlier
// build) go back with the line the station's codes name. The slip's returned items are cleared.
TEST_F(PostedChargesTest, EachPackageReversalFindsWhatTheRevokedLineRecorded)
{
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLEquipmentPackage (PackageCode, Description) VALUES ('TEQ01', 'TEST')"));
    const QString slipA = QStringLiteral("C6001\u00C3"), slipB = QStringLiteral("C6002\u00C3");
    auto issue = [this](const QString& slip, const QString& chargeDept, const QString& chargeItem) {
        PanelPosting at;
        at.slip = slip;
        at.idNum = kInPatient;
        at.when = QDateTime(QDate(2026, 12, 10), QTime(9, 15));
        at.chargeRevenueID = chargeDept;
        at.chargeItemID = chargeItem;
        PanelItemLine item;
        item.dept = QStringLiteral("CS");
        item.item = QStringLiteral("SUP0002");
        item.quantity = 1;
        item.location = QStringLiteral("T1");
        TransactionGuard tx(conn());
        PostPanelItems(tx, PanelKind::Included, {item}, at);
        tx.commit();
    };
    post(kInPatient, QStringLiteral("EQ"), QStringLiteral("TEQ01"), 1, 7000, slipA);
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500, slipA);
    issue(slipA, QStringLiteral("EQ"), QStringLiteral("TEQ01"));
    post(kInPatient, QStringLiteral("EQ"), QStringLiteral("TEQ01"), 1, 7000, slipB);
    issue(slipB, QString(), QString()); // the line not recorded
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLReturnedItems (IDNum, RefNum, ItemID) VALUES (?, ?, 'SUP0001')"), {kInPatient, slipA});
    auto onHand = [this] {
        return conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = 'T1' AND ItemID = 'SUP0002'")).toDouble();
    };
    const struct {
        const char *dept, *item;
        QString slip;
        double back; // what comes back into T1
    } cases[] = {{"HS", "TST01", slipA, 0}, {"EQ", "TEQ01", slipA, 1}, {"EQ", "TEQ01", slipB, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.dept) + " " + k.slip.toStdString());
        const double before = onHand();
        ASSERT_EQ(ChargeRevocation::Post(conn(), reversalOf(QString::fromLatin1(k.dept), QString::fromLatin1(k.item), QStringLiteral("1"), k.slip)),
                  ChargeRevocation::Outcome::Revoked);
        EXPECT_DOUBLE_EQ(onHand(), before + k.back);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLReturnedItems WHERE RefNum = ?"), {k.slip}), 0);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPanelUsedItems WHERE COALESCE(RecordStatus, '') <> 'R'")), 0);
    // nothing goes back twice
    const double after = onHand();
    EXPECT_EQ(ChargeRevocation::Post(conn(), reversalOf(QStringLiteral("EQ"), QStringLiteral("TEQ01"), QStringLiteral("1"), slipA)),
              ChargeRevocation::Outcome::NothingLeft);
    EXPECT_DOUBLE_EQ(onHand(), after);
}

// The billing office's program reverses the slip's gauze (1 of it, 12.00) at the moment this window
// revokes it: its reversal line written, not yet committed, when the revocation reads what is left.
// The database keeps a slip's item from being reversed beyond its charge: the revocation waits for
// the other's line and is refused in the words of the check it makes, with nothing posted, so the
// slip nets nothing, not -12.00. The other program spells the keys as it likes, or as here.
TEST_F(PostedChargesTest, ALineTheBillingOfficeReversesAtTheSameMomentIsNotReversedTwice)
{
    const QString slip = QStringLiteral("C1004\u00C3");
    const struct {
        const char* spelling;
        QString idNum, item, slip;
    } cases[] = {{"as this station spells them", kInPatient, QStringLiteral("SUP0002"), slip},
                 {"padded and in small letters", QStringLiteral(" tx0001  "), QStringLiteral("sup0002 "), QStringLiteral("c1004\u00C3 ")}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.spelling);
        delete frmCharge::existing();
        for (const char* table : {"BILLING..tbBillDailyBill", "INVENTORY..tbInvStockCard", "STATION..tbBillAdjustInfo"})
            TestDatabase::removeRows(conn(), QLatin1String(table));
        post(kInPatient, QStringLiteral("CS"), QStringLiteral("SUP0002"), 1, 12, slip, QStringLiteral("T1"));
        frmCharge* w = open();
        ASSERT_EQ(w->MSHFlexList->TextMatrix(1, PostedCol::ItemCode), QStringLiteral("SUP0002"));
        auto other = TestDatabase::openAnother();
        other->beginTrans();
        other->execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                      "Amount, UserID) VALUES (?, GETDATE(), 'CS', 'D', ?, -1, ?, -12, 'BL001')"),
                       {k.idNum, k.item, k.slip});
        UiScript::reset();
        AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("NOT USED"));
        CommitOnceWaitedFor(*other, conn(), [&] { revoke(w, 1); });
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(UiScript::lastText(), QStringLiteral("Can't revoke this item. The Total Amount is already zero (0)!"));
        EXPECT_DOUBLE_EQ(conn().scalar(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE UPPER(TRIM(Refnum)) = ?"),
                                       {slip}).toDouble(),
                         0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard")), 1); // nothing back into stock twice
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo")), 0);
        EXPECT_FALSE(conn().inTransaction());
    }
}

TEST_F(PostedChargesTest, TwoWorkstationsRevokingOneChargeReverseItOnce)
{
    post(kInPatient, QStringLiteral("HS"), QStringLiteral("TST01"), 1, 1500);
    const ChargeRevocation::Reversal r = reversalOf(QStringLiteral("HS"), QStringLiteral("TST01"), QStringLiteral("1500.00"), kSlip);
    // The first workstation's revocation is posted but not yet committed when the second starts.
    auto first = TestDatabase::openAnother();
    first->beginTrans();
    ASSERT_EQ(ChargeRevocation::Post(*first, r), ChargeRevocation::Outcome::Revoked);
    ChargeRevocation::Outcome second = ChargeRevocation::Outcome::Revoked;
    // The first commits once the second waits for the lines it holds.
    CommitOnceAnotherWaits(*first, [&](Connection& c) { second = ChargeRevocation::Post(c, r); });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(second, ChargeRevocation::Outcome::NothingLeft);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND Amount < 0"), {kInPatient}), 1);
}

} // namespace
