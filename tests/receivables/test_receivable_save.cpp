// Saving late charges: every row under one slip in one transaction (stock card, bill, slip lines,
// the late-charge flag), the posted list and the ledger showing them, the checks made on every
// row before anything posts, a failure in the middle that leaves nothing, and a tank reading the
// charging entry saves at the same moment elsewhere.
#include "receivables/LateChargeFixture.h"
#include "support/TableOutOfReach.h"
#include "support/Workstations.h"

#include "charging/ChargeSave.h"
#include "charging/ChargeSlipNumber.h"
#include "platform/db/Connection.h"
#include "shared/CheckedSave.h"
#include "shared/oxygen/OxygenTanks.h"

TEST_F(LateChargeTest, MedicinesAndAServiceShareOneSlipAndReachTheBillAndThePostedList)
{
    const ReceivableSaveResult saved = SaveReceivableRows(
        conn(), input(lateRows({{"PH", "MED0201", "HEPARIN VIAL", "2", "820", "20", "", "D1"},
                                {"HS", "HS001", "ECG 12 LEADS", "1", "450"},
                                {"CS", "SUP0002", "SHEATH 6 FR", "1", "2400", "21", "PKG-X"}})));
    const QString slip = slipNo(700);
    EXPECT_EQ(saved.slipNumber, slip);
    EXPECT_EQ(counter(), 701);
    // the stock rows on the stock card, the second tagged with the package it came from
    const Recordset card = conn().query(QStringLiteral("SELECT ItemID, Quantity, Amount, DosageID, COALESCE(PackageID, '') AS PackageID, "
                                                       "PatientType FROM INVENTORY..tbInvStockCard WHERE RefNum = ? ORDER BY SequenceNumber"),
                                        {slip});
    ASSERT_EQ(card.recordCount(), 2);
    EXPECT_EQ(card.textAt(0, "ItemID"), "MED0201");
    EXPECT_EQ(DbValue::toDouble(card.valueAt(0, "Quantity")), -2);
    EXPECT_EQ(card.textAt(0, "DosageID"), "D1");
    EXPECT_EQ(card.textAt(0, "PackageID"), "");
    EXPECT_EQ(card.textAt(1, "PackageID"), "PKG-X");
    EXPECT_EQ(card.textAt(1, "PatientType"), "I");
    // every row on the bill under its own department, and on the slip
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = ? AND IDNum = 'TX0001'"), {slip}), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE Refnum = ?"), {slip}), 820 + 450 + 2400);
    EXPECT_EQ(under("STATION..tbCLChargePrint", "ChargeSlip", slip), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbPatient WHERE IDNum = 'TX0001'")), 0);
    // the charging window's posted list shows them, the stock rows with their location
    const Recordset list = conn().call(QStringLiteral("STATION..List_All_CLCharges"), {"T9002", "TX0001", "CL"});
    QStringList shown;
    for (int r = 0; r < list.recordCount(); ++r)
        if (list.valueAt(r, 5).toString() == slip) shown << list.valueAt(r, 1).toString() + QLatin1Char('@') + list.valueAt(r, 8).toString();
    EXPECT_EQ(shown, (QStringList{"MED0201@20", "HS001@", "SUP0002@21"}));
}

TEST_F(LateChargeTest, AnOutPatientVisitIsChargedAndClearedAsOne)
{
    const ReceivableSaveResult saved =
        SaveReceivableRows(conn(), input(lateRows({{"PH", "MED0201", "HEPARIN VIAL", "1", "410", "20"}, {"HS", "HS001", "ECG", "1", "450"}}),
                                         QStringLiteral("TX0002B")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillOPDailyOut WHERE ChargeSlip = ? AND IDNum = 'TX0002B'"),
                    {saved.slipNumber}),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND PatientType = 'O'"),
                    {saved.slipNumber}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..TBOUTPATIENT WHERE IDNum = 'TX0002B'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbPatient WHERE IDNum = 'TX0001'")), 1);
}

TEST_F(LateChargeTest, NoRowsTakeNoNumberAndAMissingCounterIsAnError)
{
    EXPECT_EQ(SaveReceivableRows(conn(), input({})).slipNumber, "");
    EXPECT_EQ(counter(), 700);
    conn().execute(QStringLiteral("DELETE FROM STATION..tbCLChargeSlip"));
    EXPECT_THROW(SaveReceivableRows(conn(), input(lateRows({{"HS", "HS001", "ECG", "1", "450"}}))), MissingSlipCounter);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001'")), 0);
}

TEST_F(LateChargeTest, AFailureInTheMiddleLeavesNothingAndUsesNoNumber)
{
    ReceivableEntryRows rows = lateRows({{"PH", "MED0201", "HEPARIN VIAL", "1", "410", "20"},
                                         {"OX", "OX001", "OXYGEN", "30", "300"},
                                         {"HS", "HS001", "ECG", "1", "450"}});
    rows[1].psiMark = QStringLiteral("1");
    rows[1].initialReading = QStringLiteral("2000");
    rows[1].lastReading = QStringLiteral("1970");
    rows[1].tankNumber = QStringLiteral("7");
    ReceivableSaveInput in = input(rows);
    in.packageItems = {{.revenueID = "PH", .summaryCode = "PH", .itemID = "MED0201", .quantity = 2, .amount = Money::fromCentavos(48000), .locationID = "20", .packageID = "PKT1"}};
    rows << LateRow{"PK", "PKT1", "PACKAGE ONE", "1", "5000"}.make(4);
    in.rows = rows;
    {
        TableOutOfReach away(conn(), QStringLiteral("STATION..tbNurseOxygenMonitoring"));
        EXPECT_THROW(SaveReceivableRows(conn(), in), DbError);
    }
    EXPECT_EQ(counter(), 700);
    for (const auto& [table, column] : {std::pair{"INVENTORY..tbInvStockCard", "RefNum"}, {"BILLING..tbBillDailyBill", "Refnum"},
                                        {"STATION..tbCLChargePrint", "ChargeSlip"}, {"STATION..tbNurseLogbook", "ReferenceNum"}})
        EXPECT_EQ(under(table, column, slipNo(700)), 0) << table;
    EXPECT_EQ(count(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbPatient WHERE IDNum = 'TX0001'")), 1);
    // the same rows save once the table is back: the oxygen readings and the package's items with them
    const ReceivableSaveResult saved = SaveReceivableRows(conn(), in);
    EXPECT_EQ(saved.slipNumber, slipNo(700));
    EXPECT_EQ(under("STATION..tbNurseOxygenMonitoring", "RefNum", saved.slipNumber), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND PackageID = 'PKT1'"),
                    {saved.slipNumber}),
              1);
}

TEST_F(LateChargeTest, EveryRowIsCheckedBeforeAnythingPosts)
{
    const QString heparin = conn().scalar(QStringLiteral("SELECT ItemName FROM INVENTORY..TBINVMASTER WHERE ItemID = 'MED0201'")).toString().trimmed();
    auto oxygen = [](const char* tank, const char* first) {
        ReceivableEntryRow r = LateRow{"OX", "OX001", "OXYGEN TANK", "30", "300"}.make(2);
        r.psiMark = QStringLiteral("1");
        r.initialReading = QString::fromLatin1(first);
        r.lastReading = QStringLiteral("1970");
        r.tankNumber = QString::fromLatin1(tank);
        return r;
    };
    const ReceivableEntryRow fine = LateRow{"HS", "HS001", "ECG", "1", "450"}.make(1);
    const ReceivableEntryRow noDosage = LateRow{"PH", "MED0201", "TYPED NAME", "1", "410", "20"}.make(3);
    const struct {
        const char* name;
        bool dosageAsked;
        ReceivableEntryRows rows;
        QString refusal;
    } cases[] = {
        {"dosage not asked", false, {fine, noDosage}, ""},
        {"the catalogue's name of the row's item", true, {fine, noDosage},
         "DOSAGE ID for " + heparin + " is empty. The system can't process the specified item."},
        {"a dosage given", true, {fine, LateRow{"PH", "MED0201", "X", "1", "410", "20", "", "D1"}.make(3)}, ""},
        {"a tank number that is no number", false, {fine, oxygen("7A", "2000")},
         "The oxygen tank of row 2 (OXYGEN TANK) has no valid tank number or readings. Please read the tank again."},
        {"an empty reading", false, {fine, oxygen("7", "")},
         "The oxygen tank of row 2 (OXYGEN TANK) has no valid tank number or readings. Please read the tank again."},
        {"a tank read in full", false, {fine, oxygen("7", "2000")}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setStationParameter(QStringLiteral("CLShowDosagePostMedicines"), c.dosageAsked ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(ReceivableRowsRefusal(conn(), c.rows), c.refusal);
    }
}

// Tank 105 stands at 345 PSI, left partly full by its last use. The charging entry and the
// receivable update both read it; at another workstation one of them records a use that empties it
// (345 to 0), written under its own slip counter and not yet committed, at the moment the other
// saves a use from the same reading here (345 to 200). Different counters keep neither save
// waiting for the other's number: the tank's hold does, and the save here, once the other
// commits, is refused in the tank's words with nothing of it posted. One use is recorded from
// that reading: 345 PSI charged, not 490.
TEST_F(LateChargeTest, TheSameTankReadingSavedByTheChargingEntryElsewhereIsNotChargedTwice)
{
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID, AccountNum) VALUES ('TX0003', 'T9002', '206', 'T9002')"));
    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLChargeSlip (StationID, Chargeslip) VALUES ('ER', 50)"));
    const auto slipCounter = [this](const char* station) {
        return count(QStringLiteral("SELECT Chargeslip FROM STATION..tbCLChargeSlip WHERE StationID = ?"), {QString::fromLatin1(station)});
    };
    // the charging entry's save of the active stay, on the emergency room's counter
    const auto charging = [](const QString& user, double last, const QString& read) {
        ChargeSaveInput in;
        in.hospNum = QStringLiteral("T9002");
        in.idNum = QStringLiteral("TX0003");
        in.room = QStringLiteral("206");
        in.stationCode = QStringLiteral("CL");
        in.patientType = QStringLiteral("I");
        in.userId = user;
        in.rateOption = QStringLiteral("R");
        in.counterStation = QStringLiteral("ER");
        in.lines = {ChargeEntryLine{.dept = QStringLiteral("OX"), .itemCode = QStringLiteral("OX001"), .description = QStringLiteral("OXYGEN"),
                                    .quantity = 345 - last, .amount = Money::fromCentavos(150 * qRound(345 - last)),
                                    .arCode = QStringLiteral("1101-CL"), .readInPSI = true, .initialReading = 345, .lastReading = last,
                                    .tankText = QStringLiteral("105"), .tankRead = read}};
        return in;
    };
    // the receivable update's late charges of the billed stay, on the cath lab's counter
    const auto receivable = [this](const QString& user, double last, const QString& read) {
        ReceivableEntryRow r = LateRow{"OX", "OX001", "OXYGEN", "1", "0"}.make(1);
        r.qty = QString::number(345 - last);
        r.unitPrice = r.amount = QString::number(1.5 * (345 - last), 'f', 2);
        r.psiMark = QStringLiteral("1");
        r.initialReading = QStringLiteral("345");
        r.lastReading = QString::number(last);
        r.tankNumber = QStringLiteral("105");
        r.tankRead = read;
        ReceivableSaveInput in = input({r});
        in.userId = user;
        return in;
    };
    enum Window { Charging, Receivable };
    const auto save = [&](Window window, Connection& c, const QString& user, double last, const QString& read) {
        if (window == Charging) SaveChargeRows(c, charging(user, last, read));
        else SaveReceivableRows(c, receivable(user, last, read));
    };
    const struct {
        const char* name;
        Window there, here;
    } cases[] = {
        {"the charging entry at workstation 2, the receivable update here", Charging, Receivable},
        {"the receivable update at workstation 2, the charging entry here", Receivable, Charging},
    };
    const QString fromTheReading = QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbCSROxygen WHERE ItemID = 'OX001' AND TankNum = '105' AND InitialR = 345");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conn().execute(QStringLiteral("DELETE FROM INVENTORY..tbCSROxygen"));
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseOxygenMonitoring"));
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET LateCharges = 1 WHERE IDNum = 'TX0001'"));
        conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR, UserID) "
                                      "VALUES ('OX001', '105', ?, 500, 345, 'CSR01')"),
                       {QDateTime(QDate(2026, 1, 5), QTime(8, 0))});
        const int cl = slipCounter("CL"), er = slipCounter("ER");
        auto other = TestDatabase::openAnother();
        // both read the tank where it stands, each in its own window's reading dialog
        const QString readThere = ReadTank(*other, QStringLiteral("OX001"), QStringLiteral("105")).read;
        const QString readHere = ReadTank(conn(), QStringLiteral("OX001"), QStringLiteral("105")).read;
        ASSERT_FALSE(readHere.isEmpty());
        other->beginTrans();
        save(c.there, *other, QStringLiteral("CL003"), 0, readThere);
        QString said;
        bool saved = false;
        CommitOnceWaitedFor(*other, conn(), [&] {
            try {
                save(c.here, conn(), QStringLiteral("CL002"), 200, readHere);
                saved = true;
            } catch (const ChangedElsewhere& e) {
                said = ChangeWords(e.refusal, e.last);
            }
        });
        ASSERT_FALSE(HasFailure());
        EXPECT_FALSE(saved) << "the second use of the reading was saved";
        EXPECT_TRUE(said.startsWith(QStringLiteral("Oxygen tank 105 was read by CL003 on "))) << said.toStdString();
        EXPECT_TRUE(said.endsWith(QStringLiteral(" at another workstation after you read it. Nothing was saved: please read the tank again.")))
            << said.toStdString();
        EXPECT_FALSE(conn().inTransaction());
        // one use from the reading, workstation 2's, on the tank and on the ward's oxygen sheet
        EXPECT_EQ(count(fromTheReading), 1);
        EXPECT_EQ(count(fromTheReading + QStringLiteral(" AND LastR = 0 AND UserID = 'CL003'")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseOxygenMonitoring")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT SUM(InitialReading - LastReading) FROM STATION..tbNurseOxygenMonitoring")), 345);
        // workstation 2's number taken from its counter, none from the other
        EXPECT_EQ(slipCounter("ER"), er + (c.there == Charging ? 1 : 0));
        EXPECT_EQ(slipCounter("CL"), cl + (c.there == Receivable ? 1 : 0));
        // the late charges stay awaited when the receivable update's save was the one refused
        EXPECT_EQ(count(QStringLiteral("SELECT LateCharges FROM PATIENT_DATA..tbPatient WHERE IDNum = 'TX0001'")), c.here == Receivable ? 1 : 0);
    }
}
