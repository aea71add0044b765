// Keys that the hospital's other programs stored padded with blanks or in small letters are the
// same keys here (blanks and letter case aside): the charging entry lists an admission's lines
// whatever spelling of its number their writer used, revokes them once, and charges a service
// whose code the catalogue keeps padded.
#include "LedgerWindows.h"

#include "patients/GridDriver.h"
#include "support/ListItems.h"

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
// number padded, the item code in small letters or padded), is revoked once: the bill line back,
// the stock back on the row it came from (never a second row of the item), the log book's line
// revoked, the ledger agreeing.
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
        ASSERT_TRUE(charging(kInPatient));
        queueStockPickOf(QStringLiteral("MED0401"));
        charge(QStringLiteral("PH"), QStringLiteral("MED0401"), QStringLiteral("1"));
        const QString slip = saveCharges();
        ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(stock().onHand, before.onHand - 1);
        for (const QString& statement : QString::fromUtf8(c.respelling).split(QLatin1Char(';')))
            conn().execute(statement, {slip});

        frmCharge* w = charging(kInPatient);
        ASSERT_TRUE(w);
        revoke(QStringLiteral("MED0401"), slip);
        EXPECT_EQ(DbValue::toDouble(conn().scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM BILLING..tbBillDailyBill "
                                                                 "WHERE UPPER(TRIM(IDNum)) = ? AND UPPER(TRIM(ItemID)) = 'MED0401' AND Refnum = ?"),
                                                  {kInPatient, slip})),
                  0)
            << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(stock(), before) << "rows " << stock().rows << " (" << before.rows << " before), on hand " << stock().onHand << " ("
                                   << before.onHand << " before)";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE UPPER(TRIM(ReferenceNum)) = ? "
                                       "AND UPPER(TRIM(ItemID)) = 'MED0401' AND RecordStatus = 'X'"),
                        {slip}),
                  0);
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
    setStationParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("0"));
    StationParameters().LoadParameters();
    mdiCathLabMenu* menu = mdiCathLabMenu::instance();
    menu->show();
    menu->toolbarButton(QStringLiteral("Open"))->trigger();
    ASSERT_TRUE(frmSearch::isLoaded());
    frmSearch* list = frmSearch::existing();
    list->txtSearch[2]->setFocus();
    QTest::keyClicks(list->txtSearch[2], kInPatient);
    QTest::keyClick(list->txtSearch[2], Qt::Key_Return);
    const int row = GridDriver::rowOf(list->MSHFlexList, kInPatient);
    ASSERT_GT(row, 0);
    GridDriver::clickRow(list->MSHFlexList, row);
    ReportLog::clear();
    menu->mnuLedger->trigger();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const QString ledger = LastReportCall().text;
    for (const QString& slip : slips) EXPECT_TRUE(ledger.contains(slip)) << slip.toStdString() << " not on the ledger:\n" << ledger.toStdString();
    EXPECT_TRUE(ledger.contains(total.text())) << "the total " << total.text().toStdString() << " not on the ledger:\n" << ledger.toStdString();
    delete frmSearch::existing();
    delete mdiCathLabMenu::existing();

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
// letters on the bill and the stock card) is listed for return under its code, returned once, the
// stock back on its own row, and the ledger agrees; the slip reprinted lists it once.
TEST_F(KeysOfOtherPrograms, AMedicineRespelledByAnotherProgramIsReturnedAndReprintedOnce)
{
    const QStringList ledgerBefore = LedgerCheck::Discrepancies(conn(), kInPatient);
    const auto onHand = [&] {
        return DbValue::toDouble(conn().scalar(QStringLiteral("SELECT COALESCE(SUM(OnHand), 0) FROM INVENTORY..tbInvLocationStock "
                                                              "WHERE UPPER(TRIM(ItemID)) = 'MED0401'")));
    };
    const int stockRows = count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvLocationStock WHERE UPPER(TRIM(ItemID)) = 'MED0401'"));
    ASSERT_TRUE(charging(kInPatient));
    queueStockPickOf(QStringLiteral("MED0401"));
    charge(QStringLiteral("PH"), QStringLiteral("MED0401"), QStringLiteral("2"));
    const QString slip = saveCharges();
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    const double charged = onHand();
    conn().execute(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET IDNum = IDNum || '  ', ItemID = LOWER(ItemID) WHERE Refnum = ?"), {slip});
    conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET IDNum = IDNum || ' ', ItemID = LOWER(ItemID) || ' ' WHERE RefNum = ?"),
                   {slip});

    returnIssued(kInPatient, false, QStringLiteral("MED0401"), slip, QStringLiteral("1"));
    EXPECT_EQ(onHand(), charged + 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvLocationStock WHERE UPPER(TRIM(ItemID)) = 'MED0401'")), stockRows);
    expectLedgerAsBefore(kInPatient, ledgerBefore, "returned");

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
}

} // namespace

