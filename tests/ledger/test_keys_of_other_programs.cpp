// Keys that the hospital's other programs stored padded with blanks or in small letters are the
// same keys here (blanks and letter case aside): the charging entry lists an admission's lines
// whatever spelling of its number their writer used, revokes them once, and charges a service
// whose code the catalogue keeps padded.
#include "LedgerWindows.h"

#include "patients/GridDriver.h"
#include "support/ListItems.h"
#include "support/OneRowRule.h"

#include "charging/ChargeSlipNumber.h"
#include "hospital/StayTables.h"
#include "patients/frmSearch.h"
#include "platform/report/ReportLog.h"
#include "platform/text/AdmissionNumber.h"
#include "shell/mdiCathLabMenu.h"

#include <QAction>

namespace {

class KeysOfOtherPrograms : public LedgerWindows {
protected:
    // A service line another program posted on the bill of the admission spelled as it stored it.
    void postedElsewhere(const QString& storedIdNum, const QString& slip)
    {
        const QDateTime when = conn().serverDateTime().addSecs(-3600);
        if (IsOutPatientNumber(storedIdNum))
            conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IDNum, TransDate, RevenueID, DrCr, ItemID, "
                                          "Quantity, Refnum, ChargeSlip, Amount, UserID, RoomID) "
                                          "VALUES (?, ?, ?, 'HS', 'D', 'HS001', 1, ?, ?, 450, 'BILL01', 'OPD/ER')"),
                           {hospNumOf(storedIdNum.trimmed().toUpper()), storedIdNum, when, slip, slip});
        else
            conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, "
                                          "Refnum, Amount, UserID, RoomID) VALUES (?, ?, 'HS', 'D', 'HS001', 1, ?, 450, 'BILL01', '316')"),
                           {storedIdNum, when, slip});
    }
    // The admission's bill of the medicine MED0401, whatever slip each line is under: its charges,
    // the returns' credits and the reversals.
    Money medicineBilled()
    {
        return Money::fromStored(conn().scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM BILLING..tbBillDailyBill "
                                                              "WHERE UPPER(TRIM(IDNum)) = ? AND UPPER(TRIM(ItemID)) = 'MED0401'"),
                                               {kInPatient}));
    }
    // MED0401 charged to the admission on the charging entry and saved, then its rows respelled by
    // another program's statements (split at ";", each bound to the slip). Gives the slip.
    QString medicineChargedThenRespelled(const QString& quantity, const char* respelling)
    {
        if (!charging(kInPatient)) return QString();
        queueStockPickOf(QStringLiteral("MED0401"));
        charge(QStringLiteral("PH"), QStringLiteral("MED0401"), quantity);
        const QString slip = saveCharges();
        EXPECT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        if (!slip.isEmpty())
            for (const QString& statement : QString::fromUtf8(respelling).split(QLatin1Char(';'))) conn().execute(statement, {slip});
        return slip;
    }
    // The statuses of the nurses' log book lines of the item under the slip, each spelling of
    // either read by the key rule here rather than by the statement.
    QStringList logBookStatuses(const QString& slip, const QString& item)
    {
        const Recordset rs = conn().query(QStringLiteral("SELECT ReferenceNum, ItemID, RecordStatus FROM STATION..tbNurseLogbook ORDER BY LogID"));
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            if (SameKey(rs.textAt(r, QStringLiteral("ReferenceNum")), slip) && SameKey(rs.textAt(r, QStringLiteral("ItemID")), item))
                out << rs.textAt(r, QStringLiteral("RecordStatus")).trimmed();
        return out;
    }
    // The main window's Patient's Ledger of the admission chosen on the hospital's list of
    // in-patients: the text printed ("" when nothing was).
    QString ledgerOf(const QString& id)
    {
        setStationParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("0"));
        StationParameters().LoadParameters();
        mdiCathLabMenu* menu = mdiCathLabMenu::instance();
        menu->show();
        menu->toolbarButton(QStringLiteral("Open"))->trigger();
        EXPECT_TRUE(frmSearch::isLoaded());
        if (!frmSearch::isLoaded()) return QString();
        frmSearch* list = frmSearch::existing();
        list->txtSearch[2]->setFocus();
        QTest::keyClicks(list->txtSearch[2], id);
        QTest::keyClick(list->txtSearch[2], Qt::Key_Return);
        const int row = GridDriver::rowOf(list->MSHFlexList, id);
        EXPECT_GT(row, 0);
        GridDriver::clickRow(list->MSHFlexList, row);
        ReportLog::clear();
        menu->mnuLedger->trigger();
        EXPECT_EQ(ReportLog::calls().size(), 1);
        const QString ledger = ReportLog::calls().isEmpty() ? QString() : LastReportCall().text;
        delete frmSearch::existing();
        delete mdiCathLabMenu::existing();
        return ledger;
    }
    // The slip reprinted from the charging entry's list of charges on the line of the item under
    // it (Reprint): the report's call, none when the line is not listed or nothing was printed.
    static std::optional<ReportCall> reprintOn(frmCharge* w, const QString& item, const QString& slip)
    {
        const int row = postedRow(w->MSHFlexList, item, slip);
        EXPECT_GT(row, 0) << item.toStdString() << " not listed";
        if (row <= 0) return std::nullopt;
        GridDriver::clickRow(w->MSHFlexList, row);
        ReportLog::clear();
        UiScript::reset();
        w->cmdOption[0]->click();
        EXPECT_EQ(ReportLog::calls().size(), 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        if (ReportLog::calls().size() != 1) return std::nullopt;
        return LastReportCall();
    }
    // What the bill holds of the item under the slip, whatever the spelling of the number.
    double billedOnSlip(const QString& id, const QString& slip)
    {
        return DbValue::toDouble(conn().scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM %1 WHERE UPPER(TRIM(IDNum)) = ? "
                                                              "AND ItemID = 'HS001' AND Refnum = ?")
                                                   .arg(StayTables::Of(id).charges),
                                               {id.trimmed().toUpper(), slip}));
    }
};

// The charging entry is opened from the workspace on the admission as the lists spell it; the
// other program's line is in its list of charges entered, revoked there once, and the reversal
// takes the whole line: nothing of it is left to revoke again.
TEST_F(KeysOfOtherPrograms, AnotherProgramsLinesAreListedAndRevokedWhateverItsSpellingOfTheNumber)
{
    const QString visit = registerOutPatient(QStringLiteral("ZAMORA"));
    ASSERT_TRUE(visit.endsWith(QLatin1Char('B'))) << visit.toStdString();
    struct Case {
        const char* what;
        QString admission; // as the lists hand it over
        QString stored;    // as the other program stored it on its line
        QString slip;
    };
    const Case cases[] = {
        {"trailing blanks", kInPatient, kInPatient + QStringLiteral("   "), QStringLiteral("EXT0001")},
        {"blanks around it", kInPatient, QStringLiteral(" ") + kInPatient + QStringLiteral(" "), QStringLiteral("EXT0002")},
        {"a visit in small letters", visit, visit.toLower(), QStringLiteral("EXT0003")},
        {"a visit in small letters, padded", visit, visit.toLower() + QStringLiteral("  "), QStringLiteral("EXT0004")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        postedElsewhere(c.stored, c.slip);
        frmCharge* w = charging(c.admission);
        ASSERT_TRUE(w);
        const int row = postedRow(w->MSHFlexList, QStringLiteral("HS001"), c.slip);
        ASSERT_GT(row, 0) << "not in the list of charges entered";
        EXPECT_EQ(w->MSHFlexList->TextMatrix(row, PostedChargeRow::Amount), QStringLiteral("450.00"));

        revoke(QStringLiteral("HS001"), c.slip);
        EXPECT_EQ(billedOnSlip(c.admission, c.slip), 0) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        // the reversal is on the admission's list beside the line it reversed
        int reversals = 0;
        for (int r = 1; r < w->MSHFlexList->Rows(); ++r)
            if (w->MSHFlexList->TextMatrix(r, PostedChargeRow::ChargeSlip) == c.slip
                && w->MSHFlexList->TextMatrix(r, PostedChargeRow::Amount) == QStringLiteral("-450.00"))
                ++reversals;
        EXPECT_EQ(reversals, 1);
        // nothing is left of the line: a second revocation reverses nothing
        const int rowsBefore = count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(StayTables::Of(c.admission).charges));
        w->MSHFlexList->setRow(postedRow(w->MSHFlexList, QStringLiteral("HS001"), c.slip));
        UiScript::reset();
        AccessTest::queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("NOT USED"));
        AccessTest::queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->cmdOption[1]->click();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(StayTables::Of(c.admission).charges)), rowsBefore)
            << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    }
}

// A service whose code the catalogue keeps padded (as another program entered it) is charged by
// its code, priced by its rate, and listed under its name.
TEST_F(KeysOfOtherPrograms, AServiceWhoseCodeTheCatalogueKeepsPaddedIsCharged)
{
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA, RateB, "
                                  "RateC, RateD, RateE, RateF, RateG, RateH, FixRate, Status) "
                                  "VALUES ('HS', 'HS777   ', 'HOLTER READING', 777, 777, 777, 777, 777, 777, 777, 777, 'Y', 'A')"));
    struct Case {
        const char* typed;
        bool postedToday; // asked whether to repeat it, and repeated
    };
    const Case cases[] = {{"HS777", false}, {"hs777", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        frmCharge* w = charging(kInPatient);
        ASSERT_TRUE(w);
        UiScript::reset();
        if (c.postedToday) UiScript::queueAnswer(vbYes);
        charge(QStringLiteral("HS"), QString::fromLatin1(c.typed));
        EXPECT_EQ(UiScript::texts().size(), c.postedToday ? 1 : 0) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(UiScript::texts().contains(QStringLiteral("Sorry, no items built yet for this revenue.")))
            << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(w->mshflexEntry->TextMatrix(1, ChargeEntryRow::ItemCode), QStringLiteral("HS777"));
        EXPECT_EQ(w->mshflexEntry->TextMatrix(1, ChargeEntryRow::Description), QStringLiteral("HOLTER READING"));
        const QString slip = saveCharges();
        ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        const int row = postedRow(w->MSHFlexList, QStringLiteral("HS777"), slip);
        ASSERT_GT(row, 0);
        EXPECT_EQ(w->MSHFlexList->TextMatrix(row, PostedChargeRow::Description), QStringLiteral("HOLTER READING"));
        EXPECT_EQ(w->MSHFlexList->TextMatrix(row, PostedChargeRow::Amount), QStringLiteral("777.00"));
    }
    EXPECT_EQ(billed(kInPatient, QStringLiteral("HS777")), 2 * 777);
}

// A line whose department code another program stored in small letters or padded is the
// catalogue's item of that department: the list of charges entered names it as the catalogue does.
TEST_F(KeysOfOtherPrograms, AServiceWhoseDepartmentAnotherProgramRespelledIsListedUnderItsName)
{
    const struct { const char* revenue; const char* slip; } cases[] = {{"hs", "EXT0101"}, {"HS  ", "EXT0102"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revenue);
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                      "Amount, UserID, RoomID) VALUES (?, ?, ?, 'D', 'HS001', 1, ?, 450, 'BILL01', '316')"),
                       {kInPatient, conn().serverDateTime().addSecs(-3600), QString::fromLatin1(c.revenue), QString::fromLatin1(c.slip)});
        frmCharge* w = charging(kInPatient);
        ASSERT_TRUE(w);
        const int row = postedRow(w->MSHFlexList, QStringLiteral("HS001"), QString::fromLatin1(c.slip));
        ASSERT_GT(row, 0) << "not in the list of charges entered";
        EXPECT_EQ(w->MSHFlexList->TextMatrix(row, PostedChargeRow::Description), QStringLiteral("ECG 12 LEADS"));
    }
}

// The stock of an item at every location, whatever the spelling of its code there: its rows and
// what they hold.
struct Stock {
    int rows = 0;
    double onHand = 0;
    bool operator==(const Stock&) const = default;
};

// A medicine charged by the nurse, then respelled on its rows by another program (the admission
// number padded, the item code in small letters or padded, the slip in small letters, its "Ã" as
// "ã"), is revoked once: the bill line back, the stock back on the row it came from (never a second
// row of the item), the log book's line revoked, the ledger agreeing.
TEST_F(KeysOfOtherPrograms, ARevocationUndoesAMedicineWhateverSpellingAnotherProgramGaveItsRows)
{
    struct Case {
        const char* what;
        const char* respelling; // statements of the other program, "?" the slip
    };
    const Case cases[] = {
        {"the bill line's admission number padded",
         "UPDATE BILLING..tbBillDailyBill SET IDNum = IDNum || '  ' WHERE Refnum = ?"},
        {"the item in small letters on the location's stock",
         "UPDATE INVENTORY..tbInvLocationStock SET ItemID = 'med0401' WHERE ItemID = 'MED0401' AND ? <> ''"},
        {"both keys padded on the bill, the stock card and the log book",
         "UPDATE BILLING..tbBillDailyBill SET IDNum = IDNum || '  ', ItemID = ItemID || ' ' WHERE Refnum = ?;"
         "UPDATE INVENTORY..tbInvStockCard SET IDNum = IDNum || ' ', ItemID = LOWER(ItemID) || '  ' WHERE RefNum = ?;"
         "UPDATE STATION..tbNurseLogbook SET IDNum = IDNum || ' ', ItemID = LOWER(ItemID) WHERE ReferenceNum = ?"},
        {"the slip in small letters, padded, on the stock card and the log book",
         "UPDATE INVENTORY..tbInvStockCard SET RefNum = LOWER(REPLACE(RefNum, 'Ã', 'ã')) || '  ' WHERE RefNum = ?;"
         "UPDATE STATION..tbNurseLogbook SET ReferenceNum = LOWER(REPLACE(ReferenceNum, 'Ã', 'ã')) || ' ' WHERE ReferenceNum = ?"},
        {"the slip in small letters on the bill",
         "UPDATE BILLING..tbBillDailyBill SET Refnum = LOWER(REPLACE(Refnum, 'Ã', 'ã')) WHERE Refnum = ?"},
        {"the issue's empty credit memo number kept as blanks",
         "UPDATE INVENTORY..tbInvStockCard SET CreditMemoNum = '   ' WHERE RefNum = ?"},
    };
    const auto stock = [&] {
        const Recordset rs = conn().query(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(OnHand), 0) FROM INVENTORY..tbInvLocationStock "
                                                          "WHERE UPPER(TRIM(ItemID)) = 'MED0401'"));
        return Stock{int(DbValue::toLong(rs.valueAt(0, 0))), DbValue::toDouble(rs.valueAt(0, 1))};
    };
    const QStringList ledgerBefore = LedgerCheck::Discrepancies(conn(), kInPatient);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Stock before = stock();
        const Money billedBefore = medicineBilled();
        const QString slip = medicineChargedThenRespelled(QStringLiteral("1"), c.respelling);
        ASSERT_FALSE(slip.isEmpty());
        EXPECT_EQ(stock().onHand, before.onHand - 1);

        frmCharge* w = charging(kInPatient);
        ASSERT_TRUE(w);
        revoke(QStringLiteral("MED0401"), slip);
        EXPECT_EQ(medicineBilled(), billedBefore) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(stock(), before) << "rows " << stock().rows << " (" << before.rows << " before), on hand " << stock().onHand << " ("
                                   << before.onHand << " before)";
        EXPECT_EQ(logBookStatuses(slip, QStringLiteral("MED0401")), QStringList{QStringLiteral("R")});
        expectLedgerAsBefore(kInPatient, ledgerBefore, c.what);
    }
}

// The department's lines another program respelled (the admission number padded) are the
// stay's: the patient's ledger printed from the main window lists the first of two procedures
// charged beside the second, its total the stay's; the cash assessment opened from the workspace
// lists an assessment line respelled so, with its amount.
TEST_F(KeysOfOtherPrograms, TheLedgerAndTheCashAssessmentListShowLinesRespelledByAnotherProgram)
{
    QStringList slips;
    for (const char* procedure : {"CL101", "CL105"}) {
        ASSERT_TRUE(charging(kInPatient));
        charge(QStringLiteral("CL"), QString::fromLatin1(procedure));
        slips << saveCharges();
        ASSERT_FALSE(slips.last().isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        if (slips.size() == 1)
            conn().execute(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET IDNum = IDNum || '  ' WHERE Refnum = ?"), {slips.last()});
    }
    const Money total = Money::fromStored(conn().scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM BILLING..tbBillDailyBill "
                                                                      "WHERE UPPER(TRIM(IDNum)) = ? AND RevenueID = 'CL'"),
                                                         {kInPatient}));

    // the main window's Patient's Ledger, on the admission chosen on the hospital's list of in-patients
    const QString ledger = ledgerOf(kInPatient);
    ASSERT_FALSE(ledger.isEmpty());
    for (const QString& slip : slips) EXPECT_TRUE(ledger.contains(slip)) << slip.toStdString() << " not on the ledger:\n" << ledger.toStdString();
    EXPECT_TRUE(ledger.contains(total.text())) << "the total " << total.text().toStdString() << " not on the ledger:\n" << ledger.toStdString();

    // a cash assessment line respelled, in the list of the cash assessment opened again
    const QString assessed = cashAssessment(kCashBasis, QStringLiteral("HS"), QStringLiteral("HS001"));
    ASSERT_FALSE(assessed.isEmpty());
    conn().execute(QStringLiteral("UPDATE STATION..tbCLAssessment SET IDNum = IDNum || '   ' WHERE AssessNum = ?"), {assessed});
    const QString amount = Money::fromStored(conn().scalar(QStringLiteral("SELECT SUM(Amount) FROM STATION..tbCLAssessment WHERE AssessNum = ?"),
                                                           {assessed}))
                               .text();
    delete frmCashAssessment::existing();
    workspace(kCashBasis)->cmdNextPatient_Click(7);
    ASSERT_TRUE(frmCashAssessment::isLoaded());
    FlexGrid* assessments = frmCashAssessment::existing()->MSHFlexList;
    int listed = 0;
    for (int r = 1; r < assessments->Rows(); ++r)
        if (assessments->TextMatrix(r, 6) == assessed) {
            ++listed;
            EXPECT_EQ(assessments->TextMatrix(r, 4), QStringLiteral("HS001"));
            EXPECT_EQ(Money::fromText(assessments->TextMatrix(r, 5)).text(), amount);
        }
    EXPECT_EQ(listed, 1);
}

// Catalogues another program gave a second row of an item's code ('cl101 ' and 'hs001 ' beside CL101
// and HS001, 'med0401 ' beside MED0401) after a slip of the three was saved: the list of charges,
// the reprinted slip and the ledger show each line once, its name marked as held by two rows, and
// add up to what the bill holds.
TEST_F(KeysOfOtherPrograms, ALineWhoseItemACatalogueHoldsTwiceIsCountedOnce)
{
    setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 1);
    ASSERT_TRUE(charging(kInPatient));
    charge(QStringLiteral("CL"), QStringLiteral("CL101"));
    queueStockPickOf(QStringLiteral("MED0401"));
    charge(QStringLiteral("PH"), QStringLiteral("MED0401"), QStringLiteral("2"));
    charge(QStringLiteral("HS"), QStringLiteral("HS001"));
    const QString slip = saveCharges();
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    LoseOneRowRule(conn(), QStringLiteral("build_file"), QStringLiteral("ux_TBCOOTHERREVENUE_OneRow"));
    LoseOneRowRule(conn(), QStringLiteral("inventory"), QStringLiteral("ux_TBINVMASTER_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA) "
                                  "VALUES ('CL', 'cl101 ', 'ANOTHER PROGRAM''S NAME', 1), ('HS', 'hs001 ', 'ANOTHER PROGRAM''S NAME', 1)"));
    conn().execute(QStringLiteral("INSERT INTO INVENTORY..TBINVMASTER (ItemID, ItemName, UnitOfMeasure) VALUES ('med0401 ', 'ANOTHER NAME', 'VIAL')"));
    const auto billed = [&](const QString& condition, const QVariantList& params) {
        return Money::fromStored(conn().scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM BILLING..tbBillDailyBill "
                                                              "WHERE UPPER(TRIM(IDNum)) = ? AND %1").arg(condition),
                                               QVariantList{kInPatient} + params));
    };
    const Money slipTotal = billed(QStringLiteral("Refnum = ?"), {slip});
    ASSERT_GT(slipTotal, Money());

    // the list of charges: each line once, its name marked
    frmCharge* w = charging(kInPatient);
    ASSERT_TRUE(w);
    QStringList listed;
    for (int r = 1; r < w->MSHFlexList->Rows(); ++r)
        if (SameKey(w->MSHFlexList->TextMatrix(r, PostedChargeRow::ChargeSlip), slip))
            listed << KeyText(w->MSHFlexList->TextMatrix(r, PostedChargeRow::ItemCode)) + QLatin1Char(' ') +
                          QString::number(w->MSHFlexList->TextMatrix(r, PostedChargeRow::Description).endsWith(QStringLiteral(" (2 rows)")));
    listed.sort();
    EXPECT_EQ(listed, QStringList({QStringLiteral("CL101 1"), QStringLiteral("HS001 1"), QStringLiteral("MED0401 1")}));

    // the slip reprinted from the list: its lines once, its total the bill's
    const std::optional<ReportCall> reprinted = reprintOn(w, QStringLiteral("HS001"), slip);
    ASSERT_TRUE(reprinted);
    const QString reprint = reprinted->text;
    EXPECT_TRUE(reprint.contains(slipTotal.text())) << "the total " << slipTotal.text().toStdString() << " not on the slip:\n" << reprint.toStdString();
    EXPECT_FALSE(reprint.contains((slipTotal + slipTotal).text())) << reprint.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLChargePrint WHERE ChargeSlip = ?"), {reprinted->params.value(0)}), 3);
    EXPECT_EQ(reprint.count(QStringLiteral(" (2 rows)")), 3) << reprint.toStdString();

    // the item picker lists both rows of the medicine, each marked
    QStringList picked;
    UiScript::queueDialog(QStringLiteral("frmSearchCodes"), [&picked](QDialog* d) {
        auto* f = static_cast<frmSearchCodes*>(d);
        for (int r = 0; r < f->grdDispWindow->rowCount(); ++r)
            if (f->grdDispWindow->item(r, 1) && SameKey(f->grdDispWindow->item(r, 1)->text(), QStringLiteral("MED0401")))
                picked << f->grdDispWindow->item(r, 2)->text();
        QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
    });
    type(QStringLiteral("PH"));
    type(QStringLiteral("MED"));
    EXPECT_EQ(picked.size(), 2);
    for (const QString& name : picked) EXPECT_TRUE(name.endsWith(QStringLiteral(" (2 rows)"))) << name.toStdString();
    delete frmCharge::existing();
    delete frmFinal::existing();

    // the ledger of the department: the procedure's line once, the total the bill's
    const Money department = billed(QStringLiteral("RevenueID = 'CL'"), {});
    const QString ledger = ledgerOf(kInPatient);
    ASSERT_FALSE(ledger.isEmpty());
    EXPECT_EQ(ledger.count(slip), 1) << ledger.toStdString();
    EXPECT_TRUE(ledger.contains(QStringLiteral(" (2 rows)"))) << ledger.toStdString();
    EXPECT_TRUE(ledger.contains(department.text())) << "the total " << department.text().toStdString() << " not on the ledger:\n" << ledger.toStdString();

    // the returns window offers the medicine issued on the slip once, as much as was issued
    EXPECT_EQ(offeredForReturn(kInPatient).filter(QLatin1Char(' ') + KeyText(slip) + QLatin1Char(' ')),
              QStringList{QStringLiteral("MED0401 %1 2").arg(KeyText(slip))});
}

// A paid item advised for a cash credit memo is not advised again under the same receipt when the
// first advice's receipt number was stored padded by another program.
TEST_F(KeysOfOtherPrograms, APaidItemIsAdvisedOnceWhateverSpellingTheFirstAdviceKeptOfTheReceipt)
{
    const QString receipt = cashAssessmentAndCreditMemo(kCashBasis, QStringLiteral("HS"), QStringLiteral("HS001"));
    conn().execute(QStringLiteral("UPDATE BILLING..tbCashCMAdvise SET ORNumber = LOWER(ORNumber) || ' ' WHERE ORNumber = ?"), {receipt});
    const QStringList shown = cashCreditMemo(kCashBasis, receipt, {QStringLiteral("HS001")});
    EXPECT_NE(shown.isEmpty() ? QString() : shown.last(), QStringLiteral("Item(s) Successfully Saved!")) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashCMAdvise WHERE UPPER(TRIM(ORNumber)) = ? AND UPPER(TRIM(ItemID)) = 'HS001'"),
                    {receipt}),
              1);
}

// An exam still pending under the admission spelled padded by another program is the same
// pending request: ordering it again names it and requests nothing more.
TEST_F(KeysOfOtherPrograms, AnExamPendingUnderAnotherSpellingOfTheAdmissionIsNotRequestedAgain)
{
    orderExam(kInPatient, QStringLiteral("CBC"));
    ASSERT_EQ(ordered(kInPatient, QStringLiteral("CBC")), 1);
    conn().execute(QStringLiteral("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET IDNum = LOWER(IDNum) || '  ', ItemID = LOWER(ItemID) "
                                  "WHERE IDNum = ? AND ItemID = 'CBC'"),
                   {kInPatient});
    orderExamTaken(kInPatient, QStringLiteral("CBC"));
    EXPECT_EQ(ordered(kInPatient, QStringLiteral("CBC")), 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
}

// A medicine whose issue another program respelled (the admission padded, the item in small
// letters on the bill and the stock card, or the slip in small letters, its "Ã" as "ã") is listed
// for return under its code, returned once, the stock back on its own row, and the ledger agrees;
// the slip reprinted lists it once. Revoked after the return, only what is left goes back (on the
// bill, the stock card and the shelf), and the returns window no longer offers it.
TEST_F(KeysOfOtherPrograms, AMedicineRespelledByAnotherProgramIsReturnedAndReprintedOnce)
{
    struct Case {
        const char* what;
        const char* respelling; // statements of the other program, "?" the slip
    };
    const Case cases[] = {
        {"the admission padded, the item in small letters",
         "UPDATE BILLING..tbBillDailyBill SET IDNum = IDNum || '  ', ItemID = LOWER(ItemID) WHERE Refnum = ?;"
         "UPDATE INVENTORY..tbInvStockCard SET IDNum = IDNum || ' ', ItemID = LOWER(ItemID) || ' ' WHERE RefNum = ?"},
        {"the slip in small letters, padded, on the stock card and the log book",
         "UPDATE INVENTORY..tbInvStockCard SET RefNum = LOWER(REPLACE(RefNum, 'Ã', 'ã')) || ' ' WHERE RefNum = ?;"
         "UPDATE STATION..tbNurseLogbook SET ReferenceNum = LOWER(REPLACE(ReferenceNum, 'Ã', 'ã')) || '  ' WHERE ReferenceNum = ?"},
        {"the slip in small letters on the bill",
         "UPDATE BILLING..tbBillDailyBill SET Refnum = LOWER(REPLACE(Refnum, 'Ã', 'ã')) WHERE Refnum = ?"},
    };
    const QStringList ledgerBefore = LedgerCheck::Discrepancies(conn(), kInPatient);
    const auto onHand = [&] {
        return DbValue::toDouble(conn().scalar(QStringLiteral("SELECT COALESCE(SUM(OnHand), 0) FROM INVENTORY..tbInvLocationStock "
                                                              "WHERE UPPER(TRIM(ItemID)) = 'MED0401'")));
    };
    const auto offeredOn = [&](const QString& slip) { return offeredForReturn(kInPatient).filter(QLatin1Char(' ') + KeyText(slip) + QLatin1Char(' ')); };
    const int stockRows = count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvLocationStock WHERE UPPER(TRIM(ItemID)) = 'MED0401'"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double before = onHand();
        const Money billedBefore = medicineBilled();
        const QString slip = medicineChargedThenRespelled(QStringLiteral("2"), c.respelling);
        ASSERT_FALSE(slip.isEmpty());
        const double charged = onHand();
        ASSERT_EQ(charged, before - 2);

        returnIssued(kInPatient, false, QStringLiteral("MED0401"), slip, QStringLiteral("1"));
        EXPECT_EQ(onHand(), charged + 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvLocationStock WHERE UPPER(TRIM(ItemID)) = 'MED0401'")), stockRows);
        expectLedgerAsBefore(kInPatient, ledgerBefore, "returned");
        EXPECT_EQ(offeredOn(slip), QStringList{QStringLiteral("MED0401 %1 1").arg(KeyText(slip))});

        // the slip reprinted from the charging entry's list of charges, on the line of the medicine
        frmCharge* w = charging(kInPatient);
        ASSERT_TRUE(w);
        const int row = postedRow(w->MSHFlexList, QStringLiteral("MED0401"), slip);
        ASSERT_GT(row, 0);
        w->MSHFlexList->setRow(row);
        w->ReprintChargeSlip();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLChargePrint WHERE ChargeSlip = ? AND UPPER(TRIM(ItemID)) = 'MED0401' "
                                       "AND Quantity > 0"),
                        {slip}),
                  1);

        // revoked on the same line: the vial that came back is not reversed again
        revoke(QStringLiteral("MED0401"), slip);
        EXPECT_EQ(medicineBilled(), billedBefore) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(onHand(), before);
        EXPECT_EQ(offeredOn(slip), QStringList());
        expectLedgerAsBefore(kInPatient, ledgerBefore, c.what);
    }
}

// A slip of a medicine and a service whose medicine another program respelled on its rows (the
// slip in small letters, its "Ã" as "ã") is one slip: reprinted from the charging entry's list on
// either line, the report is called once, with every line of the slip and the slip's total.
TEST_F(KeysOfOtherPrograms, ASlipPartlyRespelledByAnotherProgramIsReprintedAsOneSlip)
{
    setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 1);
    ASSERT_TRUE(charging(kInPatient));
    queueStockPickOf(QStringLiteral("MED0401"));
    charge(QStringLiteral("PH"), QStringLiteral("MED0401"), QStringLiteral("2"));
    charge(QStringLiteral("HS"), QStringLiteral("HS001"));
    const QString slip = saveCharges();
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    const QString small = slip.toLower();
    ASSERT_NE(small.right(1), slip.right(1));
    conn().execute(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Refnum = ? WHERE Refnum = ? AND ItemID = 'MED0401'"), {small, slip});
    conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET RefNum = ? WHERE RefNum = ?"), {small + QStringLiteral("  "), slip});
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseLogbook SET ReferenceNum = ? WHERE ReferenceNum = ? AND ItemID = 'MED0401'"),
                   {small, slip});
    // the slip's lines on the bill, each spelling read by the rule here
    Money total;
    QStringList items;
    const Recordset bill = conn().query(QStringLiteral("SELECT Refnum, ItemID, Amount FROM BILLING..tbBillDailyBill WHERE UPPER(TRIM(IDNum)) = ?"),
                                        {kInPatient});
    for (int r = 0; r < bill.recordCount(); ++r)
        if (SameKey(bill.textAt(r, QStringLiteral("Refnum")), slip)) {
            items << KeyText(bill.textAt(r, QStringLiteral("ItemID")));
            total += bill.moneyAt(r, QStringLiteral("Amount"));
        }
    items.sort();
    ASSERT_EQ(items, QStringList({QStringLiteral("HS001"), QStringLiteral("MED0401")}));

    frmCharge* w = charging(kInPatient);
    ASSERT_TRUE(w);
    for (const char* line : {"HS001", "MED0401"}) {
        SCOPED_TRACE(line);
        const std::optional<ReportCall> reprinted = reprintOn(w, QString::fromLatin1(line), slip);
        ASSERT_TRUE(reprinted);
        const ReportCall& call = *reprinted;
        EXPECT_TRUE(SameKey(call.params.value(0).toString(), slip)) << call.params.value(0).toString().toStdString();
        EXPECT_TRUE(call.text.contains(total.text())) << "the total " << total.text().toStdString() << " not on the slip:\n" << call.text.toStdString();
        // the print table's lines under the slip, as the report reads them
        QStringList printed;
        Money printedTotal;
        const Recordset rs = conn().query(QStringLiteral("SELECT ChargeSlip, ItemID, Quantity, Amount FROM STATION..tbCLChargePrint ORDER BY LineID"));
        for (int r = 0; r < rs.recordCount(); ++r) {
            if (!SameKey(rs.textAt(r, QStringLiteral("ChargeSlip")), slip)) continue;
            EXPECT_EQ(rs.textAt(r, QStringLiteral("ChargeSlip")), call.params.value(0).toString());
            printed << KeyText(rs.textAt(r, QStringLiteral("ItemID")));
            printedTotal += rs.moneyAt(r, QStringLiteral("Amount"));
        }
        printed.sort();
        EXPECT_EQ(printed, QStringList({QStringLiteral("HS001"), QStringLiteral("MED0401")}));
        EXPECT_EQ(printedTotal, total);
    }
}

// Lines another program stored with half a centavo under a slip of the program's (3,500.005 and
// 0.005): the reprinted slip and the ledger show each line in whole centavos and total what they
// show, where the totals added the stored amounts and came a centavo short of their own lines.
TEST_F(KeysOfOtherPrograms, HalfCentavoLinesAreTotalledAsTheSlipAndTheLedgerShowThem)
{
    setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 1);
    ASSERT_TRUE(charging(kInPatient));
    charge(QStringLiteral("CL"), QStringLiteral("CL101"));
    const QString slip = saveCharges();
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    for (const auto& [item, amount] : {std::pair{"CL105", 3500.005}, std::pair{"CL106", 0.005}})
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                      "Amount, UserID, RoomID) VALUES (?, ?, 'CL', 'D', ?, 1, ?, ?, 'BILL01', '316')"),
                       {kInPatient, conn().serverDateTime(), QString::fromLatin1(item), slip, amount});
    // what the lines show, each read in whole centavos once
    Money shown;
    const Recordset bill = conn().query(QStringLiteral("SELECT Amount FROM BILLING..tbBillDailyBill WHERE UPPER(TRIM(IDNum)) = ? AND "
                                                       "RevenueID = 'CL'"),
                                        {kInPatient});
    for (int r = 0; r < bill.recordCount(); ++r) shown += bill.moneyAt(r, QStringLiteral("Amount"));
    frmCharge* w = charging(kInPatient);
    ASSERT_TRUE(w);
    const std::optional<ReportCall> reprinted = reprintOn(w, QStringLiteral("CL101"), slip);
    ASSERT_TRUE(reprinted);
    EXPECT_TRUE(reprinted->text.contains(shown.text())) << "the total " << shown.text().toStdString() << " not on the slip:\n"
                                                       << reprinted->text.toStdString();
    const QString ledger = ledgerOf(kInPatient);
    EXPECT_TRUE(ledger.contains(QStringLiteral("TOTAL"))) << ledger.toStdString();
    EXPECT_GE(ledger.count(shown.text()), 2) << "the total " << shown.text().toStdString() << " not on the ledger:\n" << ledger.toStdString();
}

// Another program's lines under a slip of the program's: a charge, its credit written as the bill's
// rules read one ("C", the amount positive), and a line marked "c". The list of charges, the
// reprinted slip and the ledger count each as the bill does: the credit takes its charge off, the
// "c" line is a charge. The reprint printed "D" lines alone and the ledger put the credit under Debit.
TEST_F(KeysOfOtherPrograms, AnotherProgramsCreditCountsOnTheSlipAndTheLedgerAsOnTheBill)
{
    setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 1);
    ASSERT_TRUE(charging(kInPatient));
    charge(QStringLiteral("CL"), QStringLiteral("CL101"));
    const QString slip = saveCharges();
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    const QDateTime when = conn().serverDateTime();
    for (const auto& [drCr, item, amount] : {std::tuple{"D", "CL105", 18000.0}, std::tuple{"C", "CL105", 18000.0}, std::tuple{"c", "CL106", 450.0}})
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                      "Amount, UserID, RoomID) VALUES (?, ?, 'CL', ?, ?, 1, ?, ?, 'BILL01', '316')"),
                       {kInPatient, when, QString::fromLatin1(drCr), QString::fromLatin1(item), slip, amount});
    const Money billed = Money::fromStored(conn().scalar(QStringLiteral("SELECT SUM(CASE WHEN DrCr = 'C' AND Amount > 0 THEN -Amount ELSE Amount END) "
                                                                       "FROM BILLING..tbBillDailyBill WHERE UPPER(TRIM(IDNum)) = ? AND RevenueID = 'CL'"),
                                                        {kInPatient}));

    frmCharge* w = charging(kInPatient);
    ASSERT_TRUE(w);
    Money listed;
    double quantity = 0; // of CL105 on the list: the charge and its credit
    for (int r = 1; r < w->MSHFlexList->Rows(); ++r)
        if (SameKey(w->MSHFlexList->TextMatrix(r, PostedChargeRow::ChargeSlip), slip)) {
            listed += Money::fromText(w->MSHFlexList->TextMatrix(r, PostedChargeRow::Amount));
            if (w->MSHFlexList->TextMatrix(r, PostedChargeRow::ItemCode) == QLatin1String("CL105"))
                quantity += w->MSHFlexList->TextMatrix(r, PostedChargeRow::Qty).toDouble();
        }
    EXPECT_EQ(listed.text(), billed.text());
    EXPECT_EQ(quantity, 0);

    const std::optional<ReportCall> reprinted = reprintOn(w, QStringLiteral("CL101"), slip);
    ASSERT_TRUE(reprinted);
    EXPECT_TRUE(reprinted->text.contains(billed.text())) << "the total " << billed.text().toStdString() << " not on the slip:\n"
                                                        << reprinted->text.toStdString();
    QStringList printed;
    const Recordset rs = conn().query(QStringLiteral("SELECT ChargeSlip, ItemID, Quantity, Amount FROM STATION..tbCLChargePrint ORDER BY LineID"));
    for (int r = 0; r < rs.recordCount(); ++r)
        if (SameKey(rs.textAt(r, QStringLiteral("ChargeSlip")), slip))
            printed << QStringLiteral("%1 %2 %3").arg(rs.textAt(r, QStringLiteral("ItemID")), QString::number(rs.numberAt(r, 2)),
                                                     rs.moneyAt(r, QStringLiteral("Amount")).text());
    printed.sort();
    EXPECT_EQ(printed.mid(1), QStringList({QStringLiteral("CL105 -1 -18,000.00"), QStringLiteral("CL105 1 18,000.00"), QStringLiteral("CL106 1 450.00")}))
        << printed.join(QStringLiteral(" | ")).toStdString();

    const QString ledger = ledgerOf(kInPatient);
    EXPECT_GE(ledger.count(billed.text()), 2) << "the total " << billed.text().toStdString() << " not on the ledger:\n" << ledger.toStdString();
}

// Another program took one of two treadmill tests back by a credit ("C", quantity and amount
// positive): what is left of the charge (one test, 3,500.00) is revoked at the station, the
// reversal of the quantity and amount the bill's rules leave; it took back three (the credit's
// quantity counted as a charge's) and the rules refused it.
TEST_F(KeysOfOtherPrograms, WhatAnotherProgramsCreditLeftOfAChargeIsRevoked)
{
    ASSERT_TRUE(charging(kInPatient));
    charge(QStringLiteral("CL"), QStringLiteral("CL101"));
    const QString slip = saveCharges();
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    const QDateTime when = conn().serverDateTime();
    for (const auto& [drCr, quantity, amount] : {std::tuple{"D", 2, 7000.0}, std::tuple{"C", 1, 3500.0}})
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                      "Amount, UserID, RoomID) VALUES (?, ?, 'HS', ?, 'HS002', ?, ?, ?, 'BILL01', '316')"),
                       {kInPatient, when, QString::fromLatin1(drCr), quantity, slip, amount});
    ASSERT_TRUE(charging(kInPatient));
    revoke(QStringLiteral("HS002"), slip);
    const Recordset back = conn().query(QStringLiteral("SELECT Quantity, Amount FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND ItemID = 'HS002' "
                                                       "AND DrCr = 'D' AND Amount < 0"),
                                        {kInPatient});
    ASSERT_EQ(back.recordCount(), 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(back.toDouble(QStringLiteral("Quantity")), -1);
    EXPECT_EQ(back.moneyAt(0, QStringLiteral("Amount")).text(), QStringLiteral("-3,500.00"));
}

// The slip counter comes to a number another program already wrote, in small letters and padded
// (its "Ã" as "ã"), for another patient: the save passes over it to the next unused number, and
// that patient's line stays theirs alone.
TEST_F(KeysOfOtherPrograms, TheSavePassesOverANumberAnotherProgramWroteInSmallLetters)
{
    struct Case {
        const char* where;
        const char* insert; // "?" the number as the other program wrote it
        const char* table;  // where its line stays, alone under the number
        const char* column;
    };
    const Case cases[] = {
        {"another in-patient's bill",
         "INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) "
         "VALUES ('2026000014', 'HS', 'D', 'HS001', 1, ?, 450)",
         "BILLING..tbBillDailyBill", "Refnum"},
        {"a visit's charge slip",
         "INSERT INTO BILLING..tbBillOPDailyOut (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, ChargeSlip, Amount) "
         "VALUES ('900101B', 'HS', 'D', 'HS001', 1, 'OR-1', ?, 450)",
         "BILLING..tbBillOPDailyOut", "ChargeSlip"},
        {"the stock card", "INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RefNum, Quantity, Amount) "
                           "VALUES ('2026000014', 'MED0401', '20', ?, -1, 85.5)",
         "INVENTORY..tbInvStockCard", "RefNum"},
    };
    const QString mask = StationParameters().NewCSlipFormat();
    qint64 counter = 1010;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        conn().execute(QStringLiteral("UPDATE STATION..tbCLChargeSlip SET Chargeslip = ? WHERE StationID = 'CL'"), {counter});
        const QString used = ChargeSlipNumberText(counter, mask);
        conn().execute(QString::fromLatin1(c.insert), {used.toLower() + QStringLiteral("  ")});

        ASSERT_TRUE(charging(kInPatient));
        queueStockPickOf(QStringLiteral("MED0401"));
        if (&c != cases) UiScript::queueAnswer(vbYes); // charged today by the case before: repeated
        charge(QStringLiteral("PH"), QStringLiteral("MED0401"), QStringLiteral("1"));
        EXPECT_EQ(UiScript::texts().size(), &c != cases ? 1 : 0) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(saveCharges(), ChargeSlipNumberText(counter + 1, mask)) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        // every line of the table under the number, each spelling read by the rule here
        const Recordset rs = conn().query(QStringLiteral("SELECT %2 FROM %1").arg(QString::fromLatin1(c.table), QString::fromLatin1(c.column)));
        int under = 0;
        for (int r = 0; r < rs.recordCount(); ++r)
            if (SameKey(DbValue::text(rs.valueAt(r, 0)), used)) ++under;
        EXPECT_EQ(under, 1);
        counter += 10;
    }
}

} // namespace

