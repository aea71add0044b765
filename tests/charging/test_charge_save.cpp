// The charging save: slip numbers taken forward atomically, every kind of row posted under one slip
// and one time in one transaction, a failure that leaves nothing behind, two workstations at once,
// the slip printed after the commit and reprinted from the posted list; and the save as the nurse
// drives it on the real window, with its refusals.
#include "support/ServerLink.h"
#include "support/ListItems.h"
#include "support/OneRowRule.h"
#include "access/AccessTestSupport.h"
#include "access/UserValidation.h"
#include "support/EntryWindowDriver.h"
#include "support/ScriptedValidation.h"
#include "support/Workstations.h"
#include "support/TableOutOfReach.h"
#include "support/TestDatabase.h"
#include "charging/ChargeWindowTest.h"

#include "charging/ChargingComponents.h"

#include "charging/ChargeEntryRow.h"
#include "charging/ChargePostedList.h"
#include "charging/ChargePricing.h"
#include "charging/ChargeRevocation.h"
#include "charging/ChargeSave.h"
#include "hospital/NumberRefusals.h"
#include "charging/ChargeSlipNumber.h"
#include "charging/ChargeSlipPrint.h"
#include "charging/frmCharge.h"
#include "components/Component.h"
#include "patients/CaseActionsData.h"
#include "components/Drugs.h"
#include "components/StationComponents.h"
#include "components/login/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordRow.h"
#include "platform/report/ReportLog.h"
#include "platform/text/Format.h"
#include "platform/text/NumberMask.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/LedgerNotice.h"
#include "shared/assessment/AssessmentNumbers.h"
#include "shared/clsParameters.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/modGlobals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

using namespace ChargeEntryRow;

namespace {

const QString kSlip1001 = QStringLiteral("C1001") + QChar(0x00C3);

QString slip(int n) { return QStringLiteral("C%1").arg(n) + QChar(0x00C3); }

// A grid row: cells by column, the rest empty.
QStringList chargeRow(std::initializer_list<std::pair<int, const char*>> cells)
{
    QStringList row;
    for (int c = 0; c < ColumnCount; ++c) row << QString();
    for (const auto& [col, text] : cells) row[col] = QString::fromUtf8(text);
    return row;
}

QStringList service(const char* dept, const char* item, const char* description, const char* qty, const char* amount)
{
    return chargeRow({{Dept, dept}, {ItemCode, item}, {Description, description}, {Qty, qty}, {UnitPrice, amount}, {Amount, amount},
                      {ARCode, "1101-CL"}});
}

QStringList stock(const char* item, const char* description, const char* qty, const char* amount)
{
    return chargeRow({{Dept, "CL"}, {ItemCode, item}, {Description, description}, {Qty, qty}, {UnitPrice, amount}, {Amount, amount},
                      {Location, "35"}});
}

QStringList packageItem(QStringList row, const char* package, const char* packageAmount, const char* ownItem = nullptr)
{
    row[PackageCode] = QString::fromLatin1(package);
    row[PackageAmount] = QString::fromLatin1(packageAmount);
    row[PackageQty] = row[Qty];
    row[DosageID] = ownItem ? QString::fromLatin1(ownItem) : row[ItemCode];
    return row;
}

class ChargeSaveTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        StationParameters().LoadParameters();
        UseChargingHospitalSettings(conn());
        setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 1);
        m_components = std::make_unique<ChargingComponents>(conn());
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('T9002', 'SANTOS', 'MARIA')"));
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID, AccountNum) VALUES ('TX0001', 'T9002', '205', 'T9002')"));
        const QString item = QStringLiteral(
            "INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA, RateB, RateC, RateD, "
            "RateE, RateF, RateG, RateH, FixRate, Status) VALUES (?, ?, ?, 100, 200, 300, 400, 500, 600, 700, 800, 'Y', 'A')");
        conn().execute(item, {"HS", "TST01", "TEST PROCEDURE"});
        conn().execute(item, {"HS", "TST02", "TEST PROCEDURE TWO"});
        conn().execute(item, {"HS", "TST03", "TEST PROCEDURE THREE"});
        conn().execute(item, {"HS", "TST04", "TEST PROCEDURE FOUR"});
        conn().execute(item, {"CL", "TPKG1", "TEST PACKAGE ONE"});
        conn().execute(item, {"CL", "TPKG2", "TEST PACKAGE TWO"});
        // the second package opens no case: its form type is stored blank
        conn().execute(QStringLiteral("INSERT INTO STATION..tbCLExamFormTypes (ItemID, FormType, Description) VALUES ('TPKG2', '', 'NONE')"));
    }
    void TearDown() override
    {
        delete frmCharge::existing();
        m_components.reset();
        DbTest::TearDown();
    }

    // The save of `package` while `other` holds its own write open: committed once the save waits
    // for it; the save's refusal as a package charged before (empty when it was not refused so).
    QString packageRefusalOnceCommitted(Connection& other, const ChargeSaveInput& package)
    {
        QString refusal;
        CommitOnceWaitedFor(other, conn(), [&] {
            try {
                SaveChargeRows(conn(), package);
            } catch (const PackageChargedBefore& e) {
                refusal = e.description();
            }
        });
        return refusal;
    }
    ChargeSaveInput input(const QList<QStringList>& rows, const QString& idNum = QStringLiteral("TX0001"))
    {
        ChargeSaveInput in;
        in.hospNum = QStringLiteral("T9002");
        in.idNum = idNum;
        in.room = QStringLiteral("205");
        in.stationCode = QStringLiteral("CL");
        in.patientType = idNum.endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I");
        in.userId = QStringLiteral("CL001");
        in.doctorId = QStringLiteral("D001");
        in.doctorName = QStringLiteral("REYES, JOSE");
        in.rateOption = QStringLiteral("R");
        in.counterStation = QStringLiteral("CL");
        for (const QStringList& row : rows) in.lines << ChargeEntryLine::fromCells(row); // as the window reads its grid
        return in;
    }
    int counter() { return count(QStringLiteral("SELECT Chargeslip FROM STATION..tbCLChargeSlip WHERE StationID = 'CL'")); }
    int linesOf(const QString& table, const QString& slipNumber)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                         .arg(table, table.contains(QLatin1String("STATION..tbCLChargePrint")) ? QStringLiteral("ChargeSlip")
                                     : table.contains(QLatin1String("tbNurseLogbook")) ? QStringLiteral("ReferenceNum")
                                                                                        : QStringLiteral("RefNum")),
                     {slipNumber});
    }
    // Everything a save leaves under a slip number, all tables together.
    int everythingUnder(const QString& slipNumber)
    {
        int n = 0;
        for (const char* t : {"BILLING..tbBillDailyBill", "BILLING..tbBillOPDailyOut", "INVENTORY..tbInvStockCard", "STATION..tbNurseLogbook",
                              "STATION..tbCLChargePrint", "CLINICAL_AREA..tbCathLabLogBook", "CLINICAL_AREA..tbCathLabMaster",
                              "CLINICAL_AREA..tbCLReplacedItems"})
            n += linesOf(QString::fromLatin1(t), slipNumber);
        return n;
    }

    frmCharge* open()
    {
        frmCharge* w = frmCharge::instance();
        for (const char* d : {"CL", "HS", "PH"}) {
            auto* item = new QTreeWidgetItem(w->lvwDepartments);
            item->setText(0, QString::fromLatin1(d));
        }
        w->setPatient({.HospNum = QStringLiteral("T9002"), .IDNum = QStringLiteral("TX0001"), .PatientType = QStringLiteral("I"),
                       .Room = QStringLiteral("205"), .AttendingDoctor = QStringLiteral("DR. CRUZ"), .PatientName = QStringLiteral("SANTOS, MARIA"),
                       .Sex = QStringLiteral("F "), .Age = QStringLiteral(" 54 ")});
        w->lblDeptCode->setText(QStringLiteral("CL"));
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    frmCharge* w() { return frmCharge::instance(); }
    EntryGrid* grid() { return w()->mshflexEntry; }
    // Rows put straight into the grid, as the item entry leaves them, with the empty row behind.
    void fillGrid(const QList<QStringList>& rows)
    {
        grid()->setRows(int(rows.size()) + 2);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 1; c < ColumnCount; ++c) grid()->setTextMatrix(r + 1, c, rows[r][c]);
        for (int c = 1; c < ColumnCount; ++c) grid()->setTextMatrix(int(rows.size()) + 1, c, QString());
    }
    QList<QStringList> gridRows()
    {
        QList<QStringList> rows;
        for (int r = 1; r < grid()->Rows(); ++r) {
            QStringList row;
            for (int c = 1; c < ColumnCount; ++c) row << grid()->TextMatrix(r, c);
            rows << row;
        }
        return rows;
    }
    void save()
    {
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w()->Command1[0]->click();
    }
    // The next validation, typed as CL001 once `meanwhile` (another workstation's act) has run while
    // the dialog is up.
    static void validateAfter(std::function<void()> meanwhile)
    {
        UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [meanwhile = std::move(meanwhile)](QDialog* d) {
            meanwhile();
            auto* v = static_cast<frmTransaction_UserValidation*>(d);
            QTest::keyClicks(v->txtUserID, QStringLiteral("CL001"));
            QTest::keyClick(v->txtUserID, Qt::Key_Return);
            QTest::keyClicks(v->txtAccessCode, QStringLiteral("CATH1"));
            QTest::keyClick(v->txtAccessCode, Qt::Key_Return);
        });
    }

    std::unique_ptr<ChargingComponents> m_components;
};

TEST(ChargeSlipNumbers, FormAndMask)
{
    const struct {
        qint64 n;
        const char *mask, *number;
    } cases[] = {
        {1234, "", "C1234"},
        {1234, "000000", "C001234"},
        {1234567, "000000", "C1234567"}, // digits beyond the mask go in front
        {7, "#", "C7"},
        {7, "CL-0000", "CCL-0007"},
        {1234, "CLChargeSlip", "C1234"},  // no digit placeholder: no number mask
        {0, "000", "C000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(ChargeSlipNumberText(c.n, QString::fromLatin1(c.mask)), QString::fromLatin1(c.number) + QChar(0x00C3));
    }
}

TEST_F(ChargeSaveTest, TheCounterMovesForwardPastNumbersAlreadyPosted)
{
    conn().execute(QStringLiteral("UPDATE STATION..tbCLChargeSlip SET Chargeslip = 1234"));
    // numbers in use: an in-patient reference, an out-patient charge slip, a stock-card reference
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, Refnum, Amount) VALUES ('X', ?, 1)"), {slip(1234)});
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (IDNum, Refnum, ChargeSlip, Amount) VALUES ('XB', 'OR-1', ?, 1)"),
                   {slip(1235)});
    conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, RefNum, Quantity) VALUES ('X', 'I', ?, -1)"),
                   {slip(1236)});
    {
        TransactionGuard tx(conn());
        EXPECT_EQ(TakeChargeSlipNumber(conn(), QStringLiteral("CL"), QString()), slip(1237));
        tx.commit();
    }
    EXPECT_EQ(counter(), 1238);
    {
        TransactionGuard tx(conn());
        EXPECT_EQ(TakeChargeSlipNumber(conn(), QStringLiteral("CL"), QString()), slip(1238));
        // rolled back: the number is not used up
    }
    EXPECT_EQ(counter(), 1238);
}

// A counter set back over hundreds of posted slips: the save passes them in a few look-ups (it
// once checked them one by one, two statements each, holding every workstation's save behind it).
TEST_F(ChargeSaveTest, ACounterSetFarBackPassesThePostedSlipsInAFewStatements)
{
    {
        TransactionGuard tx(conn());
        for (int n = 2000; n <= 2160; ++n)
            if (n != 2012) // one free number among them
                conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, Refnum, Amount) VALUES ('X', ?, 1)"), {slip(n)});
        tx.commit();
    }
    const ChargeSaveInput in = input({service("HS", "TST01", "TEST PROCEDURE", "1", "300")});
    const auto statementsOf = [&] {
        int sent = 0;
        conn().setStatementObserver([&](const QString&, const QVariantList&) { ++sent; });
        const QString number = SaveChargeRows(conn(), in).slipNumber;
        conn().setStatementObserver({});
        return std::pair(number, sent);
    };
    const int plain = statementsOf().second; // the counter on a free number (1001)

    conn().execute(QStringLiteral("UPDATE STATION..tbCLChargeSlip SET Chargeslip = 2000"));
    EXPECT_EQ(statementsOf().first, slip(2012));
    EXPECT_EQ(counter(), 2013);
    const auto [number, sent] = statementsOf(); // 148 posted numbers ahead
    EXPECT_EQ(number, slip(2161));
    EXPECT_EQ(counter(), 2162);
    EXPECT_LE(sent, plain + 5);
    EXPECT_EQ(linesOf(QStringLiteral("BILLING..tbBillDailyBill"), slip(2161)), 1);
}

TEST_F(ChargeSaveTest, AMissingCounterRowOrAFailedCheckPostsNothing)
{
    const ChargeSaveInput in = input({service("HS", "TST01", "TEST PROCEDURE", "1", "300")});
    conn().execute(QStringLiteral("DELETE FROM STATION..tbCLChargeSlip"));
    try {
        SaveChargeRows(conn(), in);
        ADD_FAILURE() << "saved without a counter";
    } catch (const MissingSlipCounter& e) {
        EXPECT_EQ(e.description(), "No chargeslip sequence number set for Station CL.");
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001'")), 0);

    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLChargeSlip (StationID, Chargeslip) VALUES ('CL', 500)"));
    {
        // the number cannot be checked: an error, never a free number
        TableOutOfReach away(conn(), QStringLiteral("INVENTORY..tbInvStockCard"));
        EXPECT_THROW(SaveChargeRows(conn(), in), DbError);
    }
    EXPECT_EQ(counter(), 500);
    EXPECT_EQ(everythingUnder(slip(500)), 0);
    EXPECT_EQ(SaveChargeRows(conn(), in).slipNumber, slip(500));
    EXPECT_EQ(counter(), 501);
}

TEST_F(ChargeSaveTest, PostsServicesAndStockUnderOneSlipAndOneTime)
{
    const double before = conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = '35' "
                                                       "AND ItemID = '100101'")).toDouble();
    const ChargeSaveResult r = SaveChargeRows(conn(), input({service("HS", "TST01", "TEST PROCEDURE", "2", "600"),
                                                             stock("100101", "GUIDE CATHETER JL4 6FR PC", "3", "13500")}));
    EXPECT_EQ(r.slipNumber, kSlip1001);
    EXPECT_EQ(counter(), 1002);
    const Recordset bill = conn().query(QStringLiteral("SELECT IDNum, RevenueID, DrCr, ItemID, Quantity, Amount, UserID, RoomID, requestdocid, "
                                                       "Arcode, DoctorName, TransDate FROM BILLING..tbBillDailyBill WHERE Refnum = ? "
                                                       "ORDER BY BillLineID"),
                                        {kSlip1001});
    ASSERT_EQ(bill.recordCount(), 2);
    EXPECT_EQ(bill.text("IDNum"), "TX0001");
    EXPECT_EQ(bill.text("RevenueID"), "HS");
    EXPECT_EQ(bill.text("DrCr"), "D");
    EXPECT_EQ(bill.toDouble("Quantity"), 2);
    EXPECT_EQ(bill.toDouble("Amount"), 600);
    EXPECT_EQ(bill.text("UserID"), "CL001");
    EXPECT_EQ(bill.text("RoomID"), "205");
    EXPECT_EQ(bill.text("requestdocid"), "D001");
    EXPECT_EQ(bill.text("Arcode"), "1101-CL");
    EXPECT_EQ(bill.text("DoctorName"), "REYES, JOSE");
    EXPECT_EQ(bill.toDateTime("TransDate"), r.serverDate);
    // the supply is on the bill too, under its own department, as the stock card has it
    EXPECT_EQ(bill.textAt(1, "RevenueID"), "CL");
    EXPECT_EQ(bill.textAt(1, "ItemID"), "100101");
    EXPECT_EQ(DbValue::toDouble(bill.valueAt(1, "Quantity")), 3);
    EXPECT_EQ(DbValue::toDouble(bill.valueAt(1, "Amount")), 13500);
    EXPECT_EQ(bill.textAt(1, "UserID"), "CL001");
    EXPECT_EQ(DbValue::toDateTime(bill.valueAt(1, "TransDate")), r.serverDate);
    const Recordset card = conn().query(QStringLiteral("SELECT IDNum, HospNum, ItemID, LocationID, RevenueID, Quantity, Amount, TransDate, "
                                                       "RoomID, RequestDocID, PatientType FROM INVENTORY..tbInvStockCard WHERE RefNum = ?"),
                                        {kSlip1001});
    ASSERT_EQ(card.recordCount(), 1);
    EXPECT_EQ(card.text("IDNum"), "TX0001");
    EXPECT_EQ(card.text("LocationID"), "35");
    EXPECT_EQ(card.text("RevenueID"), "CS"); // the stock room keeps its cards under central supply
    EXPECT_EQ(card.toDouble("Quantity"), -3);
    EXPECT_EQ(card.toDouble("Amount"), 13500);
    EXPECT_EQ(card.toDateTime("TransDate"), r.serverDate);
    EXPECT_EQ(card.text("PatientType"), "I");
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = '35' AND ItemID = '100101'"))
                  .toDouble(),
              before - 3);
    EXPECT_EQ(linesOf(QStringLiteral("STATION..tbNurseLogbook"), kSlip1001), 2);
    const Recordset print = conn().query(QStringLiteral("SELECT ItemID, Description, Quantity, Amount FROM STATION..tbCLChargePrint "
                                                        "WHERE ChargeSlip = ? ORDER BY LineID"),
                                         {kSlip1001});
    ASSERT_EQ(print.recordCount(), 2);
    EXPECT_EQ(print.textAt(0, "ItemID"), "TST01");
    EXPECT_EQ(print.textAt(1, "Description"), "GUIDE CATHETER JL4 6FR PC");

    // an out-patient visit is billed on its own table, with its hospital number and charge slip
    const ChargeSaveResult out = SaveChargeRows(conn(), input({service("HS", "TST02", "TEST PROCEDURE TWO", "1", "200")}, "TX0009B"));
    EXPECT_EQ(out.slipNumber, slip(1002));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE IDNum = 'TX0009B' AND HospNum = 'T9002' "
                                   "AND Refnum = ? AND ChargeSlip = ?"),
                    {out.slipNumber, out.slipNumber}),
              1);
    EXPECT_EQ(linesOf(QStringLiteral("BILLING..tbBillDailyBill"), out.slipNumber), 0);
}

TEST_F(ChargeSaveTest, EachPackageIsBilledOnceWithItsOwnAmount)
{
    const ChargeSaveResult r = SaveChargeRows(
        conn(), input({packageItem(service("HS", "TST01", "TEST PROCEDURE", "1", "300"), "TPKG1", "58000"),
                       packageItem(stock("100101", "GUIDE CATHETER JL4 6FR PC", "2", "9000"), "TPKG1", "58000", "SUP0002"),
                       packageItem(service("HS", "TST02", "TEST PROCEDURE TWO", "1", "200"), "TPKG1", "58000"),
                       packageItem(service("HS", "TST03", "TEST PROCEDURE THREE", "1", "300"), "TPKG2", "12000.456"),
                       service("HS", "TST04", "TEST PROCEDURE FOUR", "1", "400")}));
    const Recordset bill = conn().query(QStringLiteral("SELECT RevenueID, ItemID, Quantity, Amount FROM BILLING..tbBillDailyBill "
                                                       "WHERE Refnum = ? ORDER BY BillLineID"),
                                        {r.slipNumber});
    ASSERT_EQ(bill.recordCount(), 3); // the two packages and the service outside them
    EXPECT_EQ(bill.textAt(0, "ItemID"), "TPKG1");
    EXPECT_EQ(bill.textAt(0, "RevenueID"), "CL");
    EXPECT_EQ(DbValue::toDouble(bill.valueAt(0, "Quantity")), 1);
    EXPECT_EQ(DbValue::toDouble(bill.valueAt(0, "Amount")), 58000);
    EXPECT_EQ(bill.textAt(1, "ItemID"), "TPKG2");
    EXPECT_DOUBLE_EQ(DbValue::toDouble(bill.valueAt(1, "Amount")), 12000.46);
    EXPECT_EQ(bill.textAt(2, "ItemID"), "TST04");
    // the package's items are on no account: stock at amount 0, tagged with their package
    const Recordset card = conn().query(QStringLiteral("SELECT IDNum, Amount, PackageID FROM INVENTORY..tbInvStockCard WHERE RefNum = ?"),
                                        {r.slipNumber});
    ASSERT_EQ(card.recordCount(), 1);
    EXPECT_EQ(card.text("IDNum"), "");
    EXPECT_EQ(card.toDouble("Amount"), 0);
    EXPECT_EQ(card.text("PackageID"), "TPKG1");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE ReferenceNum = ? AND PackageID = 'TPKG1'"),
                    {r.slipNumber}),
              3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCathLabLogBook WHERE RefNum = ? AND PackageID = 'TPKG1' "
                                   "AND PackageAmount = 58000 AND IDNum = 'TX0001'"),
                    {r.slipNumber}),
              3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCathLabLogBook WHERE RefNum = ? AND PackageID = 'TPKG2' "
                                   "AND PackageAmount > 12000.45 AND PackageAmount < 12000.47"),
                    {r.slipNumber}),
              1);
    // the replaced item, and the case of the one package that has a form
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLReplacedItems WHERE RefNum = ? AND PackageID = 'TPKG1' "
                                   "AND PackageItemID = 'SUP0002' AND ItemID = '100101'"),
                    {r.slipNumber}),
              1);
    const Recordset cases = conn().query(QStringLiteral("SELECT ItemID, Amount, PatientType, Description, RequestNum FROM "
                                                        "CLINICAL_AREA..tbCathLabMaster WHERE RefNum = ?"),
                                         {r.slipNumber});
    ASSERT_EQ(cases.recordCount(), 1);
    EXPECT_EQ(cases.text("ItemID"), "TPKG1");
    EXPECT_EQ(cases.text("Description"), "TEST PACKAGE ONE");
    EXPECT_FALSE(cases.text("RequestNum").isEmpty());
    // on the slip: one line per package, and the service outside them
    const Recordset print = conn().query(QStringLiteral("SELECT ItemID, Quantity, Amount FROM STATION..tbCLChargePrint WHERE ChargeSlip = ? "
                                                        "ORDER BY LineID"),
                                         {r.slipNumber});
    ASSERT_EQ(print.recordCount(), 3);
    EXPECT_EQ(print.textAt(0, "ItemID"), "TPKG1");
    EXPECT_EQ(DbValue::toDouble(print.valueAt(0, "Quantity")), 1);
    EXPECT_EQ(print.textAt(1, "ItemID"), "TPKG2");
    EXPECT_EQ(print.textAt(2, "ItemID"), "TST04");
}

TEST_F(ChargeSaveTest, TwoWorkstationsSavingAtOnceGetTheirOwnSlips)
{
    constexpr int saves = 8;
    const auto slipsBy = RunWorkstationsAtOnce(2, [this](Connection& c, int k) {
        const QString tag = QStringLiteral("WS%1").arg(k + 1);
        QStringList slips;
        for (int i = 0; i < saves; ++i) {
            const QByteArray a = (tag + QStringLiteral("-%1-A").arg(i)).toLatin1(), b = (tag + QStringLiteral("-%1-B").arg(i)).toLatin1();
            slips.append(SaveChargeRows(c, input({service("HS", "TST01", a.constData(), "1", "100"),
                                                  service("HS", "TST02", b.constData(), "1", "200")}))
                             .slipNumber);
        }
        return slips;
    });
    ASSERT_FALSE(HasFailure());
    const QStringList &a = slipsBy[0], &b = slipsBy[1];
    EXPECT_EQ(Distinct(slipsBy).size(), 2 * saves);
    EXPECT_EQ(counter(), 1001 + 2 * saves);
    for (const auto& [slips, tag] : {std::pair{a, QStringLiteral("WS1-")}, std::pair{b, QStringLiteral("WS2-")}})
        for (const QString& s : slips) {
            const Recordset lines = conn().query(QStringLiteral("SELECT Description FROM STATION..tbCLChargePrint WHERE ChargeSlip = ?"), {s});
            ASSERT_EQ(lines.recordCount(), 2) << s.toStdString();
            for (int i = 0; i < 2; ++i) EXPECT_TRUE(lines.textAt(i, "Description").startsWith(tag)) << s.toStdString();
        }
    // the slip printed reads its own lines only
    ChargeSlipHeader h;
    PrintChargeSlip(conn(), h, a.first(), QDateTime::currentDateTime(), QStringLiteral("DELA CRUZ, ANA"));
    const QString text = LastReportCall().text;
    EXPECT_TRUE(text.contains(QStringLiteral("WS1-0-A"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("WS1-0-B")));
    EXPECT_FALSE(text.contains(QStringLiteral("WS2-")));
    EXPECT_FALSE(text.contains(QStringLiteral("WS1-1-")));
}

// The registration revoked at another workstation at the moment a department charge is saved: the
// revocation waits for the save, finds its charge and revokes nothing.
TEST_F(ChargeSaveTest, ARevocationOfTheRegistrationAtTheMomentOfASaveWaitsAndFindsTheCharge)
{
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RecordStatus) VALUES ('CL-T1', 'TX0001', 'T9002', 'X')"));
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    ASSERT_FALSE(SaveChargeRows(*other, input({service("CL", "TPKG2", "TEST PACKAGE TWO", "1", "100")})).slipNumber.isEmpty());
    CaseActionsData::RevokeOutcome outcome = CaseActionsData::RevokeOutcome::Revoked;
    CommitOnceWaitedFor(*other, conn(), [&] {
        outcome = CaseActionsData::RevokeRegistration(conn(), QStringLiteral("T9002"), QStringLiteral("TX0001"), QStringLiteral("CL001"));
    });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(outcome, CaseActionsData::RevokeOutcome::HasCharges);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPatient WHERE CathLabNum = 'CL-T1' AND RecordStatus = 'X'")), 1);
}

// The registration revoked at another workstation while the entry stood open (the revocation first,
// the save after it): the department's own charge is refused in words, nothing posted and the rows
// kept; another department's charge, or a registration made again since, is saved.
TEST_F(ChargeSaveTest, ARegistrationRevokedWhileTheEntryStoodOpenTakesNoneOfTheDepartmentsCharges)
{
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RecordStatus) VALUES ('CL-T1', 'TX0001', 'T9002', 'X')"));
    open();
    auto other = TestDatabase::openAnother();
    ASSERT_EQ(CaseActionsData::RevokeRegistration(*other, QStringLiteral("T9002"), QStringLiteral(" tx0001"), QStringLiteral("CL002")),
              CaseActionsData::RevokeOutcome::Revoked);
    const struct {
        const char* name;
        QList<QStringList> rows;
        bool registeredAgain;
        bool saved;
    } cases[] = {
        {"the department's package", {service("HS", "TST01", "TEST PROCEDURE", "1", "100"), service("CL", "TPKG2", "TEST PACKAGE TWO", "1", "500")}, false, false},
        {"a package of another department's rows (billed as the department's)",
         {packageItem(service("HS", "TST01", "TEST PROCEDURE", "1", "100"), "TPKG2", "500")}, false, false},
        {"another department's service", {service("HS", "TST01", "TEST PROCEDURE", "1", "100")}, false, true},
        {"the package, registered again", {service("CL", "TPKG2", "TEST PACKAGE TWO", "1", "500")}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.registeredAgain)
            other->execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RecordStatus) VALUES ('CL-T2', 'TX0001', 'T9002', 'X')"));
        UiScript::reset();
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001'"));
        fillGrid(c.rows);
        const QList<QStringList> shown = gridRows();
        save();
        const int posted = count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001'")) - before;
        if (c.saved) {
            EXPECT_EQ(posted, c.rows.size());
            continue;
        }
        EXPECT_EQ(posted, 0);
        // told before anything is asked
        ASSERT_EQ(UiScript::texts().size(), 1) << UiScript::texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(UiScript::lastText().startsWith(QStringLiteral("This patient's registration with the department was revoked by CL002 on ")))
            << UiScript::lastText().toStdString();
        EXPECT_TRUE(UiScript::lastText().endsWith(QStringLiteral(": the department's charges can't be posted to it. Nothing was saved.")));
        EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
        EXPECT_EQ(gridRows(), shown); // the rows stay on screen
        EXPECT_EQ(counter(), 1001);
    }
}

// The registration revoked at another workstation while this one's save asked for the user (the
// window's own check had passed): the save's check under the stay's row refuses it in words and
// posts nothing.
TEST_F(ChargeSaveTest, ARegistrationRevokedWhileTheSaveAskedForTheUserIsRefusedUnderTheStaysRow)
{
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RecordStatus) VALUES ('CL-T1', 'TX0001', 'T9002', 'X')"));
    open();
    auto other = TestDatabase::openAnother();
    fillGrid({service("CL", "TPKG2", "TEST PACKAGE TWO", "1", "500")});
    validateAfter([&other] {
        EXPECT_EQ(CaseActionsData::RevokeRegistration(*other, QStringLiteral("T9002"), QStringLiteral("TX0001"), QStringLiteral("CL002")),
                  CaseActionsData::RevokeOutcome::Revoked);
    });
    w()->Command1[0]->click();
    EXPECT_TRUE(UiScript::dialogsRun().contains(QStringLiteral("frmTransaction_UserValidation")));
    EXPECT_TRUE(UiScript::lastText().startsWith(QStringLiteral("This patient's registration with the department was revoked by CL002 on ")))
        << UiScript::lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001'")), 0);
    EXPECT_EQ(counter(), 1001);
}

// Another program moved the admission to another person while the save asked for the user: the save
// refuses under the stay's row in words, where it posted the lines under the number the window held
// and printed the slip with the other person's name.
TEST_F(ChargeSaveTest, AnAdmissionMovedToAnotherPersonWhileTheSaveAskedIsRefusedInWords)
{
    open();
    auto other = TestDatabase::openAnother();
    fillGrid({service("HS", "TST01", "TEST PROCEDURE", "1", "100")});
    validateAfter([&other] { other->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET HospNum = 't9003 ' WHERE IDNum = 'TX0001'")); });
    w()->Command1[0]->click();
    EXPECT_TRUE(UiScript::dialogsRun().contains(QStringLiteral("frmTransaction_UserValidation")));
    EXPECT_TRUE(UiScript::lastText().startsWith(QStringLiteral("Admission TX0001 is now kept under hospital number t9003, not under T9002 as "
                                                               "this window read it: another program changed it meanwhile. Nothing was saved.")))
        << UiScript::lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001'")), 0);
    EXPECT_EQ(counter(), 1001);
    // the same number spelt otherwise is the same person: the save goes on
    other->execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET HospNum = ' t9002' WHERE IDNum = 'TX0001'"));
    UiScript::reset();
    save();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001'")), 1)
        << UiScript::texts().join(QLatin1Char('|')).toStdString();
}

// Another program's second counter row of the station, "cl " beside "CL", in a database whose rule of
// one counter per station could not be made: a charge's save is refused in words naming the rows and
// posts nothing, the assessment number is refused alike, and neither counter moves.
TEST_F(ChargeSaveTest, AStationsSecondCounterRowRefusesTheNumbersInWords)
{
    LoseOneRowRule(conn(), QStringLiteral("station"), QStringLiteral("ux_tbCLChargeSlip_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLChargeSlip (StationID, Chargeslip, AssessNum) VALUES ('cl ', 5000, 7000)"));
    const auto counters = [this] {
        const Recordset rs = conn().query(QStringLiteral("SELECT Chargeslip, AssessNum FROM STATION..tbCLChargeSlip ORDER BY Chargeslip"));
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) out << rs.textAt(r, QStringLiteral("Chargeslip")) + QLatin1Char('/') + rs.textAt(r, QStringLiteral("AssessNum"));
        return out;
    };
    const QStringList before = counters();
    ASSERT_EQ(before.size(), 2);
    const QString told = QStringLiteral("The database holds 2 rows for CL in STATION..tbCLChargeSlip, where it keeps one charge slip and "
                                        "assessment counter per station");
    open();
    fillGrid({service("HS", "TST01", "TEST PROCEDURE", "1", "100")});
    save();
    EXPECT_TRUE(UiScript::lastText().startsWith(told)) << UiScript::lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001'")), 0);
    TransactionGuard tx(conn());
    try {
        TakeAssessmentNumber(conn(), QStringLiteral("CL"), QString());
        ADD_FAILURE() << "an assessment number taken";
    } catch (const RowsOfOneKey& e) {
        EXPECT_TRUE(e.description().startsWith(told)) << e.description().toStdString();
    }
    tx.rollback();
    EXPECT_EQ(counters(), before);
}

// Another program's line under the slip number this save takes, written at the same moment (held
// open until the save waits for it at the database's rule): the save is refused in words naming the
// slip and the admission whose line holds it, posts nothing, and the next save passes the number over.
TEST_F(ChargeSaveTest, AnotherProgramsLineUnderTheSlipNumberAtTheSameMomentIsToldByNumberAndAdmission)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "SQLite lets one writer in at a time";
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    other->execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) "
                                  "VALUES ('2026000003', 'HS', 'D', 'HS001', 1, ?, 450)"),
                   {kSlip1001});
    const ChargeSaveInput in = input({service("HS", "TST01", "TEST PROCEDURE", "1", "100")});
    QString told;
    CommitOnceWaitedFor(*other, conn(), [&] {
        try {
            SaveChargeRows(conn(), in);
        } catch (const NumberOfAnotherAdmission& e) {
            told = e.description();
        }
    });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(told, QStringLiteral("Charge slip %1 holds another admission's lines (2026000003): another program posted them under that "
                                   "number. Nothing was saved. Please save the charges again: they take the next slip number.")
                        .arg(kSlip1001));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001'")), 0);
    EXPECT_NE(SaveChargeRows(conn(), in).slipNumber, kSlip1001);
}

// The same package charged at another workstation at the moment this save posts it (the other
// save written, not yet committed): this save waits for it, finds the package charged, is refused
// in the words the entry uses and posts nothing; its slip number is given back.
TEST_F(ChargeSaveTest, APackageChargedElsewhereAtTheSameMomentIsRefusedAndNothingPosted)
{
    const ChargeSaveInput package = input({packageItem(service("HS", "TST03", "TEST PROCEDURE THREE", "1", "300"), "TPKG2", "12000"),
                                           service("HS", "TST04", "TEST PROCEDURE FOUR", "1", "400")});
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    ASSERT_EQ(SaveChargeRows(*other, package).slipNumber, kSlip1001);
    const QString refusal = packageRefusalOnceCommitted(*other, package);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(refusal, QStringLiteral("The same package was previously charged. Please double-check list of charges."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND ItemID IN ('TPKG2', 'TST04')")), 2);
    EXPECT_EQ(counter(), 1002);
    // late charges, once billing has billed the stay, charge every row as it stands
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IDNum = 'TX0001'"),
                   {QDateTime(QDate(2026, 11, 30), QTime(9, 0))});
    ChargeSaveInput late = package;
    late.lateCharges = true;
    EXPECT_EQ(SaveChargeRows(conn(), late).slipNumber, slip(1002));
}

// Another program (no workstation of this station: it holds no stay) writes the same package's line
// in its own spellings and keeps it open while this save posts: the save waits for it at the
// database's rule, and once it is committed is refused in the entry's words, posting nothing.
TEST_F(ChargeSaveTest, AnotherProgramsPackageLineHeldOpenThenCommittedRefusesTheSaveInTheEntrysWords)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "SQLite lets one writer in at a time";
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoAdmPackage (PackageID, Package, CLActive) VALUES ('TPKG2', 'TEST PACKAGE TWO', 'Y')"));
    const ChargeSaveInput package = input({packageItem(service("HS", "TST03", "TEST PROCEDURE THREE", "1", "300"), "TPKG2", "12000")});
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    other->execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount, UserID) "
                                  "VALUES ('TX0001 ', 'cl', 'D', 'tpkg2', 1, 'X3001', 12000, 'OTHER')"));
    const QString refusal = packageRefusalOnceCommitted(*other, package);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(refusal, QStringLiteral("The same package was previously charged. Please double-check list of charges."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum LIKE 'TX0001%'")), 1);
}

// Billing closes the account, or the department clears the patient, at the moment a charge is
// saved or revoked, or a result is saved for its case at the moment it is revoked (the other
// workstation's transaction written, not yet committed): the save or revocation waits for it, is
// refused and writes nothing; a late charge, which is for a closed account, goes through.
TEST_F(ChargeSaveTest, ASaveOrRevocationAtTheMomentOfAClosingClearingOrResultIsRefused)
{
    const QString posted = SaveChargeRows(conn(), input({service("HS", "TST01", "TEST PROCEDURE", "1", "300")})).slipNumber;
    ChargeRevocation::Reversal reversal;
    reversal.hospNum = QStringLiteral("T9002");
    reversal.idNum = QStringLiteral("TX0001");
    reversal.room = QStringLiteral("205");
    reversal.patientType = QStringLiteral("I");
    reversal.userID = QStringLiteral("CL001");
    reversal.reason = QStringLiteral("WRONG PATIENT");
    reversal.when = QDateTime::currentDateTime();
    reversal.charge = {QStringLiteral("HS"), QStringLiteral("TST01"), QStringLiteral("TEST PROCEDURE"), QStringLiteral("1"),
                       QStringLiteral("300"), posted};
    conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, RecordStatus, Noticedate) VALUES ('TX0001', 'F', GETDATE())"));
    const int lines = count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001'"));
    const auto save = [&](Connection& c) { SaveChargeRows(c, input({service("HS", "TST02", "TEST PROCEDURE TWO", "1", "200")})); };
    const auto revoke = [&](Connection& c) { ChargeRevocation::Post(c, reversal); };
    const auto close = [](Connection& c) { c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = 'TX0001'")); };
    const auto clear = [](Connection& c) {
        c.call(QStringLiteral("STATION..spCL_ClearPatientForDischarge"), {QStringLiteral("TX0001"), QStringLiteral("CL002"), QString()});
    };
    const struct {
        const char* what;
        std::function<void(Connection&)> meanwhile, act;
        bool closed; // else cleared
    } cases[] = {{"save, account closed", close, save, true},
                 {"revocation, account closed", close, revoke, true},
                 {"save, patient cleared", clear, save, false},
                 {"revocation, patient cleared", clear, revoke, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto other = TestDatabase::openAnother();
        other->beginTrans();
        c.meanwhile(*other);
        QString refusal;
        CommitOnceWaitedFor(*other, conn(), [&] {
            try {
                c.act(conn());
            } catch (const AccountClosedRefusal&) {
                refusal = QStringLiteral("closed");
            } catch (const DepartmentClearedRefusal&) {
                refusal = QStringLiteral("cleared");
            }
        });
        EXPECT_EQ(refusal, c.closed ? QStringLiteral("closed") : QStringLiteral("cleared"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001'")), lines);
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IDNum = 'TX0001'"));
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = 'TX0001'"));
    }
    // A result saved for a case of the slip at the same moment (its case row written, not yet
    // committed): the revocation waits for it and is refused, nothing posted.
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCathLabMaster (RequestNum, RefNum, IDNum, RequestStatus) "
                                  "VALUES ('CLT0001', ?, 'TX0001', 'X')"),
                   {posted});
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    other->execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabMaster SET RequestStatus = 'D', ResultDate = GETDATE() WHERE RequestNum = 'CLT0001'"));
    ChargeRevocation::Outcome outcome = ChargeRevocation::Outcome::Revoked;
    CommitOnceWaitedFor(*other, conn(), [&] { outcome = ChargeRevocation::Post(conn(), reversal); });
    EXPECT_EQ(outcome, ChargeRevocation::Outcome::ResultExists);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001'")), lines);

    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = 'TX0001'"));
    clear(conn());
    ChargeSaveInput late = input({service("HS", "TST02", "TEST PROCEDURE TWO", "1", "200")});
    late.lateCharges = true;
    EXPECT_FALSE(SaveChargeRows(conn(), late).slipNumber.isEmpty());
}

TEST_F(ChargeSaveTest, TheSlipOfASaveAndItsReprint)
{
    open();
    fillGrid({service("HS", "TST01", "TEST PROCEDURE", "2", "600"), stock("100101", "GUIDE CATHETER JL4 6FR PC", "1", "4500"),
              service("MD", "D001", "VILLAREAL ,ANTONIO", "1", "500")});
    UiScript::queueDialog(QStringLiteral("frmRequestingDoctor"), [](QDialog*) {}); // left without a doctor: saved all the same
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2")); // not the user logged in
    w()->Command1[0]->click();
    ASSERT_EQ(w()->CurrentSlipNumber, kSlip1001);
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const ReportCall& call = LastReportCall();
    EXPECT_EQ(call.fileName(), "Charge_Slip_BlankForm.RPT");
    EXPECT_FALSE(call.openedFile.isEmpty());
    EXPECT_EQ(call.shown, ReportShown::MedicationSheet);
    EXPECT_EQ(call.caption, "Print ChargeSlip");
    ASSERT_EQ(call.params.size(), 16);
    const QString user = QStringLiteral("REYES, JOSE LUNA"); // CL002, who validated
    const QString posted = call.params[8].toString();
    const QVariantList expected{kSlip1001, "SANTOS, MARIA", "T9002", "54 / F", "", "PERSONAL", "205", "TX0001", posted, posted, "DR. CRUZ",
                                "", user, user, user, "ORIGINAL COPY"};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(call.params[i].toString(), expected[i].toString()) << "value " << i + 1;
    EXPECT_EQ(posted, Fmt::serverDateText(Session.ServerDate));
    EXPECT_TRUE(call.text.contains(QStringLiteral("TEST PROCEDURE")));
    EXPECT_TRUE(call.text.contains(QStringLiteral("GUIDE CATHETER JL4 6FR PC")));
    EXPECT_TRUE(call.text.contains(QStringLiteral("VILLAREAL ,ANTONIO")));
    EXPECT_TRUE(call.text.contains(QStringLiteral("5,600.00"))) << call.text.toStdString(); // the total
    EXPECT_EQ(grid()->TextMatrix(1, ItemCode), ""); // a new grid

    // The reprint acts on the posted list's current row: dated as posted, signed by the user who
    // validated the save, whoever is logged in now.
    ListGrid* list = w()->MSHFlexList;
    list->setRows(2);
    list->setCols(8);
    list->setTextMatrix(1, 6, QStringLiteral(" ") + kSlip1001 + QStringLiteral(" "));
    list->setTextMatrix(1, 7, QStringLiteral("2026-12-01 14:05:09"));
    list->setRow(1);
    conn().execute(QStringLiteral("DELETE FROM STATION..tbCLChargePrint")); // the lines are made afresh from the postings
    setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 0);
    w()->ReprintChargeSlip();
    EXPECT_EQ(ReportLog::calls().size(), 1); // a hospital that prints no slips does nothing
    EXPECT_EQ(linesOf(QStringLiteral("STATION..tbCLChargePrint"), kSlip1001), 0);
    setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 1);
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1")); // a later action validated by someone else
    ASSERT_TRUE(ValidateUser());
    w()->ReprintChargeSlip();
    ASSERT_EQ(ReportLog::calls().size(), 2);
    const ReportCall& again = LastReportCall();
    EXPECT_EQ(again.shown, ReportShown::Viewer);
    EXPECT_EQ(again.caption, "Reprint Charge Slip");
    EXPECT_EQ(again.params[0].toString(), kSlip1001);
    EXPECT_EQ(again.params[8].toString(), "12/01/2026 02:05:09 PM");
    EXPECT_EQ(again.params[9].toString(), "12/01/2026 02:05:09 PM");
    ASSERT_NE(Session.CurrentUser->EmployeeName(), user);
    for (int i = 12; i < 15; ++i) EXPECT_EQ(again.params[i].toString(), user);
    EXPECT_EQ(again.params[15].toString(), "REPRINTED COPY");
    EXPECT_TRUE(again.text.contains(QStringLiteral("TEST PROCEDURE")));
    EXPECT_TRUE(again.text.contains(QStringLiteral("GUIDE CATHETER JL4 6FR PC")));
    EXPECT_TRUE(again.text.contains(QStringLiteral("VILLAREAL ,ANTONIO"))) << again.text.toStdString(); // the fee by its doctor
    EXPECT_TRUE(again.text.contains(QStringLiteral("5,600.00")));
}

// A view that fails as it follows the save is its own failure: the save is posted once and goes
// on as posted (its slip printed, a new grid), the view's error shows on its own, and the views
// after it still hear of the save.
TEST_F(ChargeSaveTest, AViewThatFailsOnTheSavesNoticeLeavesItPostedOnce)
{
    open();
    QObject views;
    LedgerNotice::followLedger(&views, [](const QString&) { throw std::runtime_error("The open list could not be read."); });
    QStringList heard;
    LedgerNotice::followLedger(&views, [&](const QString& idNum) { heard << idNum; });
    fillGrid({service("HS", "TST01", "TEST PROCEDURE", "2", "600")});
    save();
    EXPECT_EQ(linesOf(QStringLiteral("BILLING..tbBillDailyBill"), kSlip1001), 1);
    EXPECT_EQ(w()->CurrentSlipNumber, kSlip1001);
    EXPECT_EQ(ReportLog::calls().size(), 1); // the slip of a posted save
    ASSERT_EQ(grid()->TextMatrix(1, ItemCode), "");
    EXPECT_TRUE(w()->Command1[0]->isEnabled());
    EXPECT_EQ(heard, QStringList{QStringLiteral("TX0001")});
    EXPECT_EQ(UiScript::texts().filter(QStringLiteral("The open list could not be read.")).size(), 1);
    // nothing is left on screen to post a second time
    w()->Command1[0]->click();
    EXPECT_EQ(UiScript::lastText(), "Can't save a blank data! Please enter charges first.");
    EXPECT_EQ(linesOf(QStringLiteral("BILLING..tbBillDailyBill"), kSlip1001), 1);
    EXPECT_EQ(counter(), 1002);
}

TEST_F(ChargeSaveTest, AFailureAtTheThirdRowOfFiveLeavesNothingAndTheGridStays)
{
    open();
    const QList<QStringList> rows{service("HS", "TST01", "TEST PROCEDURE", "1", "300"), service("HS", "TST02", "TEST PROCEDURE TWO", "1", "200"),
                                  stock("100101", "GUIDE CATHETER JL4 6FR PC", "1", "4500"),
                                  service("HS", "TST03", "TEST PROCEDURE THREE", "1", "300"),
                                  service("HS", "TST04", "TEST PROCEDURE FOUR", "1", "400")};
    fillGrid(rows);
    const QList<QStringList> before = gridRows();
    {
        // the stock of the third row cannot be moved: its posting fails after the first two
        TableOutOfReach away(conn(), QStringLiteral("INVENTORY..tbInvLocationStock"));
        save();
    }
    EXPECT_EQ(LastShown().title, "Notification");
    EXPECT_TRUE(UiScript::lastText().endsWith(QStringLiteral("Please notify your IT department."))) << UiScript::lastText().toStdString();
    EXPECT_EQ(everythingUnder(kSlip1001), 0);
    EXPECT_EQ(counter(), 1001); // no number used
    EXPECT_EQ(ReportLog::calls().size(), 0);
    EXPECT_EQ(gridRows(), before);
    EXPECT_TRUE(w()->Command1[0]->isEnabled());

    save(); // once more: posted once
    EXPECT_EQ(w()->CurrentSlipNumber, kSlip1001);
    EXPECT_EQ(linesOf(QStringLiteral("BILLING..tbBillDailyBill"), kSlip1001), 5);
    EXPECT_EQ(linesOf(QStringLiteral("INVENTORY..tbInvStockCard"), kSlip1001), 1);
    EXPECT_EQ(linesOf(QStringLiteral("STATION..tbCLChargePrint"), kSlip1001), 5);
    EXPECT_EQ(counter(), 1002);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT TransDate) FROM BILLING..tbBillDailyBill WHERE Refnum = ?"), {kSlip1001}), 1);
}

// A supply charged on the window is on the bill, in the posted list with its location, and its
// revocation takes it off the bill and brings its stock back.
TEST_F(ChargeSaveTest, ASupplyIsBilledListedAndRevokedWithItsStock)
{
    const auto onHand = [this] {
        return DbValue::toDouble(
            conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = '35' AND ItemID = '100101'")));
    };
    const auto billed = [this] {
        return DbValue::toDouble(conn().scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM BILLING..tbBillDailyBill "
                                                              "WHERE IDNum = 'TX0001' AND ItemID = '100101'")));
    };
    const double before = onHand();
    open();
    fillGrid({stock("100101", "GUIDE CATHETER JL4 6FR PC", "2", "9000")});
    save();
    EXPECT_EQ(onHand(), before - 2);
    EXPECT_EQ(billed(), 9000);
    ListGrid* list = w()->MSHFlexList;
    int row = 0;
    for (int r = 1; r < list->Rows(); ++r)
        if (list->TextMatrix(r, PostedChargeRow::ItemCode) == QLatin1String("100101")) row = r;
    ASSERT_GT(row, 0);
    EXPECT_EQ(list->TextMatrix(row, PostedChargeRow::Location), "35");
    EXPECT_EQ(list->TextMatrix(row, PostedChargeRow::ChargeSlip), kSlip1001);
    list->setRow(row);
    AccessTest::queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("NOT USED"));
    w()->cmdOption[1]->click();
    EXPECT_EQ(billed(), 0);
    EXPECT_EQ(onHand(), before);
}

// The revocation's commit is made and its answer lost (the server ends the session under the
// COMMIT): the program asks the database and says the line was revoked, the list shows the
// reversal; nothing is revoked twice.
TEST_F(ChargeSaveTest, ARevocationWhoseCommitAnswerWasLostIsToldKeptAndListed)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    const QString reversals = QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND ItemID = '100101' "
                                             "AND Amount < 0");
    open();
    fillGrid({stock("100101", "GUIDE CATHETER JL4 6FR PC", "2", "9000")});
    save();
    ListGrid* list = w()->MSHFlexList;
    const auto rowOf = [list] {
        QStringList kinds;
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, PostedChargeRow::ItemCode) == QLatin1String("100101")) kinds << list->TextMatrix(r, PostedChargeRow::Amount);
        return kinds;
    };
    ASSERT_EQ(rowOf().size(), 1);
    for (int r = 1; r < list->Rows(); ++r)
        if (list->TextMatrix(r, PostedChargeRow::ItemCode) == QLatin1String("100101")) list->setRow(r);
    UiScript::reset();
    {
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        AccessTest::queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("NOT USED"));
        lost.runWhileCommitting([&] { w()->cmdOption[1]->click(); });
    }
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: GUIDE CATHETER JL4 6FR PC of slip %1 revoked.").arg(kSlip1001));
    EXPECT_EQ(count(reversals), 1);
    EXPECT_EQ(rowOf().size(), 2) << rowOf().join(QLatin1Char('|')).toStdString(); // the charge and its reversal
}

// A stay another program stored with its number padded, handed to the window as stored: the supply's
// stock-card and log-book lines carry the number so, its bill line without the blanks. Its
// revocation finds the issue the save recorded under the line and brings the stock back into its
// room, on the room's own row; the line's log-book line says it was revoked.
TEST_F(ChargeSaveTest, ASupplyOfAStayStoredPaddedGoesBackToItsStock)
{
    const QString padded = QStringLiteral("TX0001  ");
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET IDNum = ? WHERE IDNum = 'TX0001'"), {padded});
    const auto onHand = [this] {
        return DbValue::toDouble(
            conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = '35' AND ItemID = '100101'")));
    };
    const double before = onHand();
    frmCharge* win = frmCharge::instance();
    (new QTreeWidgetItem(win->lvwDepartments))->setText(0, QStringLiteral("CL"));
    win->setPatient({.HospNum = QStringLiteral("T9002"), .IDNum = padded, .PatientType = QStringLiteral("I"), .Room = QStringLiteral("205"),
                     .PatientName = QStringLiteral("SANTOS, MARIA")});
    win->lblDeptCode->setText(QStringLiteral("CL"));
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
    fillGrid({stock("100101", "GUIDE CATHETER JL4 6FR PC", "2", "9000")});
    save();
    ASSERT_EQ(onHand(), before - 2) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    ListGrid* list = win->MSHFlexList;
    int row = 0;
    for (int r = 1; r < list->Rows(); ++r)
        if (list->TextMatrix(r, PostedChargeRow::ItemCode) == QLatin1String("100101")) row = r;
    ASSERT_GT(row, 0);
    list->setRow(row);
    UiScript::reset();
    AccessTest::queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("NOT USED"));
    win->cmdOption[1]->click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Are you sure you want to revoke GUIDE CATHETER JL4 6FR PC?")});
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE ItemID = '100101'")), 0);
    EXPECT_EQ(onHand(), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvLocationStock WHERE ItemID = '100101'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(Quantity) FROM INVENTORY..tbInvStockCard WHERE ItemID = '100101' AND LocationID = '35' AND RefNum = ?"),
                    {kSlip1001}),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE ReferenceNum = ? AND ItemID = '100101' "
                                   "AND COALESCE(RecordStatus, '') <> 'R'"),
                    {kSlip1001}),
              0);
}

// A package adjustment (a department with no item code) is posted under its department's name:
// the slip, the posted list and the revocation's question name it.
TEST_F(ChargeSaveTest, APackageAdjustmentIsPostedUnderItsDepartmentsName)
{
    setStationParameter(QStringLiteral("CLPackageAdjustmentRev"), QStringLiteral("PK"));
    StationParameters().LoadParameters();
    const QString name = conn().scalar(QStringLiteral("SELECT ItemName FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'PK'")).toString().trimmed();
    ASSERT_FALSE(name.isEmpty());
    open();
    auto* pk = new QTreeWidgetItem(w()->lvwDepartments);
    pk->setText(0, QStringLiteral("PK"));
    const auto enter = &EntryWindowDriver<frmCharge>::enter; // typed into the floating box, then Enter
    grid()->MoveTo(1, Dept);
    enter(QStringLiteral("PK"));
    ASSERT_EQ(grid()->TextMatrix(1, Description), name);
    ASSERT_EQ(grid()->Col(), UnitPrice);
    enter(QStringLiteral("1500"));
    ASSERT_EQ(LeadingNumber(grid()->TextMatrix(1, Amount)), 1500);
    save();
    ASSERT_EQ(w()->CurrentSlipNumber, kSlip1001) << UiScript::lastText().toStdString();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_TRUE(LastReportCall().text.contains(name)) << LastReportCall().text.toStdString();

    ListGrid* list = w()->MSHFlexList;
    int row = 0;
    for (int r = 1; r < list->Rows(); ++r)
        if (list->TextMatrix(r, PostedChargeRow::Dept) == QLatin1String("PK")) row = r;
    ASSERT_GT(row, 0);
    EXPECT_EQ(list->TextMatrix(row, PostedChargeRow::Description), name);
    list->setRow(row);
    UiScript::reset();
    UiScript::queueAnswer(vbNo);
    w()->cmdOption[1]->click();
    EXPECT_TRUE(UiScript::texts().contains(QStringLiteral("Are you sure you want to revoke ") + name + QStringLiteral("?")))
        << UiScript::texts().join(QLatin1Char('|')).toStdString();

    // the reprint makes the slip's lines afresh from what was posted
    conn().execute(QStringLiteral("DELETE FROM STATION..tbCLChargePrint"));
    list->setRow(row);
    w()->ReprintChargeSlip();
    ASSERT_EQ(ReportLog::calls().size(), 2);
    EXPECT_TRUE(LastReportCall().text.contains(name)) << LastReportCall().text.toStdString();
}

// The package adjustment's department another program stored a second time (in small letters and
// padded, another name; the rule of one row per revenue code lost): the line takes the department's
// name once, marked as held by two rows, where it took one of the two names as the only one.
TEST_F(ChargeSaveTest, APackageAdjustmentsDepartmentTwoRowsHoldIsNamedMarked)
{
    setStationParameter(QStringLiteral("CLPackageAdjustmentRev"), QStringLiteral("PK"));
    StationParameters().LoadParameters();
    const QString name = conn().scalar(QStringLiteral("SELECT ItemName FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = 'PK'")).toString().trimmed();
    ASSERT_FALSE(name.isEmpty());
    ASSERT_LT(name, QStringLiteral("ZZ OTHER DEPARTMENT"));
    LoseOneRowRule(conn(), QStringLiteral("build_file"), QStringLiteral("ux_tbCoRevenueCode_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, ItemName, Status) VALUES ('pk ', 'ZZ OTHER DEPARTMENT', 'A')"));
    open();
    (new QTreeWidgetItem(w()->lvwDepartments))->setText(0, QStringLiteral("PK"));
    grid()->MoveTo(1, Dept);
    EntryWindowDriver<frmCharge>::enter(QStringLiteral("PK"));
    EXPECT_EQ(grid()->TextMatrix(1, Description), name + QStringLiteral(" (2 rows)"));
}

TEST_F(ChargeSaveTest, RefusalsWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QList<QStringList> rows;
        const char *text, *title;
        int style;
    };
    const QStringList one = service("HS", "TST01", "TEST PROCEDURE", "1", "300");
    const Case cases[] = {
        {"blank grid", [] {}, {}, "Can't save a blank data! Please enter charges first.", "Notification", vbExclamation},
        {"no description", [] {}, {chargeRow({{Dept, "HS"}, {ItemCode, "TST01"}})}, "Can't save a blank data. Please enter charges first.",
         "Notification", vbExclamation},
        {"quantity missing", [] {}, {one, chargeRow({{Dept, "HS"}, {ItemCode, "TST02"}, {Description, "TEST PROCEDURE TWO"}})},
         "Please enter quantity to request for TEST PROCEDURE TWO.", "Notification", vbInformation},
        {"duplicate", [] {}, {one, one}, "Please double-check list for duplicate items.", "Notification", vbInformation},
        // a row that would not be posted is named before anything is asked
        {"zero-priced fee", [] {}, {one, service("MD", "D001", "REYES ,JOSE", "1", "0")}, "Please enter the amount to charge for REYES ,JOSE.",
         "Notification", vbInformation},
        {"no price", [] {}, {chargeRow({{Dept, "HS"}, {ItemCode, "TST02"}, {Description, "TEST PROCEDURE TWO"}, {Qty, "1"}}), one},
         "Please enter the amount to charge for TEST PROCEDURE TWO.", "Notification", vbInformation},
        {"closed account",
         [this] { conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IDNum = 'TX0001'"),
                                 {QDateTime(QDate(2026, 12, 1), QTime(9, 0))}); },
         {one},
         "The patient's account has already been closed. \r\n\r\nIf you have transactions to make, please notify the Billing staff "
         "immediately for further instructions.",
         "Notification", vbExclamation},
        {"no dosage",
         [this] {
             setStationParameter(QStringLiteral("CLShowDosagePostMedicines"), QStringLiteral("1"));
             m_components->drugs->SearchDrug(QStringLiteral("MED0401"), QStringLiteral("20")); // the catalogue's last look-up
         },
         {one, chargeRow({{Dept, "PH"}, {ItemCode, "MED0201"}, {Description, "HEPARIN VIAL"}, {Qty, "1"}, {Amount, "410"}, {Location, "20"}}),
          chargeRow({{Dept, "PH"}, {ItemCode, "MED0401"}, {Description, "LIDOCAINE"}, {Qty, "1"}, {Amount, "85"}, {Location, "20"}})},
         "", "Notification", vbCritical},
        {"no counter row", [this] { conn().execute(QStringLiteral("DELETE FROM STATION..tbCLChargeSlip")); }, {one},
         "No chargeslip sequence number set for Station CL.", "Notification", vbInformation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conn().execute(QStringLiteral("DELETE FROM STATION..tbCLChargeSlip"));
        conn().execute(QStringLiteral("INSERT INTO STATION..tbCLChargeSlip (StationID, Chargeslip) VALUES ('CL', 1001)"));
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IDNum = 'TX0001'"));
        setStationParameter(QStringLiteral("CLShowDosagePostMedicines"), QStringLiteral("0"));
        open();
        c.prepare();
        if (!c.rows.isEmpty()) fillGrid(c.rows);
        const QList<QStringList> before = gridRows();
        UiScript::reset();
        save();
        EXPECT_EQ(gridRows(), before); // what was refused stays on screen
        ASSERT_FALSE(UiScript::shown().isEmpty());
        const ShownMessage& m = LastShown();
        if (QByteArray(c.name) == "no dosage") // named by the row's own item, not the catalogue's last look-up
            EXPECT_EQ(m.text, "DOSAGE ID for HEPARIN 5000IU/ML is empty. The system can't process the specified item.");
        else
            EXPECT_EQ(m.text, QString::fromUtf8(c.text));
        EXPECT_EQ(m.title, c.title);
        EXPECT_EQ(m.style & 0xF0, c.style);
        EXPECT_EQ(everythingUnder(kSlip1001), 0);
        EXPECT_EQ(ReportLog::calls().size(), 0);
        EXPECT_TRUE(w()->Command1[0]->isEnabled());
        delete frmCharge::existing();
    }
}

TEST_F(ChargeSaveTest, OneFilledRowIsSavedWithoutAReasonAsked)
{
    open();
    // one filled row and no empty row behind it (as the package picker can leave the grid)
    fillGrid({service("HS", "TST01", "TEST PROCEDURE", "1", "300")});
    grid()->setRows(2);
    // a revocation before left the validation asking for a reason: a posting asks for none
    frmTransaction_UserValidation::instance()->PostOrCancel = 1;
    int postOrCancel = -1;
    queueValidationNotingMode(QStringLiteral("CL001"), QStringLiteral("CATH1"), &postOrCancel);
    w()->Command1[0]->click();
    EXPECT_EQ(postOrCancel, 0);
    EXPECT_EQ(linesOf(QStringLiteral("BILLING..tbBillDailyBill"), kSlip1001), 1);
    EXPECT_EQ(ReportLog::calls().size(), 1);
}

TEST_F(ChargeSaveTest, AnswersThatStopTheSaveAndASlipThatFailsToPrint)
{
    open();
    fillGrid({service("HS", "TST01", "TEST PROCEDURE", "1", "300")});
    UiScript::queueAnswer(vbNo); // not confirmed
    w()->Command1[0]->click();
    EXPECT_EQ(UiScript::lastText(), "Please verify that the items entered are true and correct. \n\rDo you want to proceed in saving these charges?");
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    // a validation closed without a user, then "No": nothing saved
    UiScript::queueAnswer(vbYes);
    UiScript::queueAnswer(vbNo);
    w()->Command1[0]->click();
    EXPECT_EQ(UiScript::lastText(), "Selected charges will not be saved! \r\nAre you sure you want to save these charges?");
    EXPECT_EQ(everythingUnder(kSlip1001), 0);
    EXPECT_EQ(counter(), 1001);
    EXPECT_EQ(grid()->TextMatrix(1, ItemCode), "TST01");

    // The slip cannot be made after the commit: said so, and the window starts afresh all the same.
    setStationParameter(QStringLiteral("OnlyShowPackageCSlip"), QStringLiteral("1"));
    UiScript::reset();
    {
        TableOutOfReach away(conn(), QStringLiteral("BUILD_FILE..TBCOOTHERREVENUE"));
        save();
    }
    EXPECT_EQ(LastShown().title, "Notification");
    EXPECT_TRUE(UiScript::lastText().endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(linesOf(QStringLiteral("BILLING..tbBillDailyBill"), kSlip1001), 1);
    EXPECT_EQ(w()->CurrentSlipNumber, kSlip1001);
    EXPECT_EQ(grid()->TextMatrix(1, ItemCode), "");
    EXPECT_TRUE(w()->Command1[0]->isEnabled());
}

// Every field of a line lands in its own column: the amounts (unit price, amount and the package's
// amount each different, with centavos), the quantities, the codes and the readings of a service,
// a supply, an oxygen tank read in PSI and an item of a package that stands in for the package's
// own item.
TEST_F(ChargeSaveTest, EachFieldOfALineIsStoredWhereItBelongs)
{
    const ChargeEntryLine service{.dept = QStringLiteral("HS"), .itemCode = QStringLiteral("TST01"), .description = QStringLiteral("TEST PROCEDURE"),
                                  .quantity = 2, .unitPrice = Money::fromCentavos(61728), .amount = Money::fromCentavos(123457),
                                  .arCode = QStringLiteral("1101-CL"), .requestNum = QStringLiteral("RQ-77")};
    const ChargeEntryLine supply{.dept = QStringLiteral("CL"), .itemCode = QStringLiteral("100101"), .description = QStringLiteral("GUIDE CATHETER JL4 6FR PC"),
                                 .quantity = 3, .unitPrice = Money::fromCentavos(450002), .amount = Money::fromCentavos(1350005),
                                 .location = QStringLiteral("35"), .dosageID = QStringLiteral("DOS1")};
    const ChargeEntryLine oxygen{.dept = QStringLiteral("OX"), .itemCode = QStringLiteral("OXY01"), .description = QStringLiteral("OXYGEN"),
                                 .quantity = 30, .amount = Money::fromCentavos(29), .readInPSI = true, .initialReading = 2000, .lastReading = 1970,
                                 .tankText = QStringLiteral("7")};
    const ChargeEntryLine packaged{.dept = QStringLiteral("HS"), .itemCode = QStringLiteral("TST02"), .description = QStringLiteral("TEST PROCEDURE TWO"),
                                   .quantity = 1, .unitPrice = Money::fromCentavos(30025), .amount = Money::fromCentavos(30026),
                                   .packageCode = QStringLiteral("TPKG1"), .packageAmount = Money::fromCentavos(5800005), .packageQty = 2,
                                   .dosageID = QStringLiteral("TST03")};
    ChargeSaveInput in = input({});
    in.lines = {service, supply, oxygen, packaged};
    const QString slip = SaveChargeRows(conn(), in).slipNumber;
    ASSERT_EQ(slip, kSlip1001);

    enum Kind { Text, Number, Amount };
    const struct {
        const char *field, *sql;
        Kind kind;
        const char* stored;
    } cases[] = {
        {"dept", "SELECT RevenueID FROM BILLING..tbBillDailyBill WHERE Refnum = ? AND ItemID = 'TST01'", Text, "HS"},
        {"quantity", "SELECT Quantity FROM BILLING..tbBillDailyBill WHERE Refnum = ? AND ItemID = 'TST01'", Number, "2"},
        {"amount", "SELECT Amount FROM BILLING..tbBillDailyBill WHERE Refnum = ? AND ItemID = 'TST01'", Amount, "1234.57"},
        {"AR code", "SELECT Arcode FROM BILLING..tbBillDailyBill WHERE Refnum = ? AND ItemID = 'TST01'", Text, "1101-CL"},
        {"description", "SELECT Description FROM STATION..tbCLChargePrint WHERE ChargeSlip = ? AND ItemID = 'TST01'", Text, "TEST PROCEDURE"},
        {"request", "SELECT RequestNum FROM STATION..tbNurseLogbook WHERE ReferenceNum = ? AND ItemID = 'TST01'", Text, "RQ-77"},
        {"supply's dept", "SELECT RevenueID FROM BILLING..tbBillDailyBill WHERE Refnum = ? AND ItemID = '100101'", Text, "CL"},
        {"supply's amount", "SELECT Amount FROM BILLING..tbBillDailyBill WHERE Refnum = ? AND ItemID = '100101'", Amount, "13500.05"},
        {"location", "SELECT LocationID FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND ItemID = '100101'", Text, "35"},
        {"stock quantity", "SELECT Quantity FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND ItemID = '100101'", Number, "-3"},
        {"stock amount", "SELECT Amount FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND ItemID = '100101'", Amount, "13500.05"},
        {"dosage", "SELECT DosageID FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND ItemID = '100101'", Text, "DOS1"},
        {"initial reading", "SELECT InitialReading FROM STATION..tbNurseOxygenMonitoring WHERE RefNum = ?", Number, "2000"},
        {"last reading", "SELECT LastReading FROM STATION..tbNurseOxygenMonitoring WHERE RefNum = ?", Number, "1970"},
        {"tank", "SELECT TankNumber FROM STATION..tbNurseOxygenMonitoring WHERE RefNum = ?", Text, "7"},
        {"oxygen quantity", "SELECT Quantity FROM STATION..tbNurseOxygenMonitoring WHERE RefNum = ?", Number, "30"},
        {"oxygen amount", "SELECT Amount FROM STATION..tbNurseOxygenMonitoring WHERE RefNum = ?", Amount, "0.29"},
        {"unit price", "SELECT UnitPrice FROM CLINICAL_AREA..tbCathLabLogBook WHERE RefNum = ? AND ItemID = 'TST02'", Amount, "300.25"},
        {"package item's amount", "SELECT Amount FROM CLINICAL_AREA..tbCathLabLogBook WHERE RefNum = ? AND ItemID = 'TST02'", Amount, "300.26"},
        {"package amount", "SELECT PackageAmount FROM CLINICAL_AREA..tbCathLabLogBook WHERE RefNum = ? AND ItemID = 'TST02'", Amount, "58000.05"},
        {"package quantity", "SELECT PackageQty FROM CLINICAL_AREA..tbCathLabLogBook WHERE RefNum = ? AND ItemID = 'TST02'", Number, "2"},
        {"package billed", "SELECT Amount FROM BILLING..tbBillDailyBill WHERE Refnum = ? AND ItemID = 'TPKG1'", Amount, "58000.05"},
        {"package code", "SELECT PackageID FROM STATION..tbNurseLogbook WHERE ReferenceNum = ? AND ItemID = 'TST02'", Text, "TPKG1"},
        {"package's own item", "SELECT PackageItemID FROM CLINICAL_AREA..tbCLReplacedItems WHERE RefNum = ? AND ItemID = 'TST02'", Text, "TST03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const Recordset rs = conn().query(QString::fromLatin1(c.sql), {slip});
        ASSERT_EQ(rs.recordCount(), 1);
        const QVariant v = rs.value(0);
        const QString stored = c.kind == Amount ? Money::fromStored(v).plain()
                               : c.kind == Number ? QString::number(DbValue::toDouble(v))
                                                  : DbValue::text(v).trimmed();
        EXPECT_EQ(stored, QString::fromLatin1(c.stored));
    }
}

// The window's patient is what the save charges and the slip names, even when its boxes were
// changed after it was given the patient.
TEST_F(ChargeSaveTest, TheSaveChargesTheWindowsPatientWhateverItsBoxesShow)
{
    open();
    w()->txtID->setText(QStringLiteral("TX0009"));
    w()->txtPno->setText(QStringLiteral("T0000"));
    w()->txtRoom->setText(QStringLiteral("999"));
    fillGrid({service("HS", "TST01", "TEST PROCEDURE", "1", "300"), stock("100101", "GUIDE CATHETER JL4 6FR PC", "1", "4500")});
    save();
    ASSERT_EQ(w()->CurrentSlipNumber, kSlip1001);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = ? AND IDNum = 'TX0001' AND RoomID = '205'"),
                    {kSlip1001}),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND IDNum = 'TX0001' "
                                   "AND HospNum = 'T9002' AND RoomID = '205'"),
                    {kSlip1001}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0009'")), 0);
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const QVariantList& printed = LastReportCall().params;
    EXPECT_EQ(printed.value(2).toString(), "T9002");
    EXPECT_EQ(printed.value(6).toString(), "205");
    EXPECT_EQ(printed.value(7).toString(), "TX0001");
}

} // namespace
