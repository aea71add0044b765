// The ledger check itself: a medicine charged and partly returned is a consistent ledger, and each
// way a ledger can go wrong that the check looks for (a revocation on top of a return, a stock card
// that disagrees, an item revoked back into another stock room, a revocation its line's log-book
// line does not tell, an item billed twice on a slip by one row, half a centavo, a package's item
// returned beyond its slip, two credit memos of one paid item) is said.
#include "LedgerWindows.h"

#include "returns/ReturnPosting.h"

namespace {

class LedgerCheckTest : public LedgerWindows {
protected:
    // Three tablets charged on the in-patient's slip, two of them returned under a credit memo.
    void SetUp() override
    {
        LedgerWindows::SetUp();
        m_hospNum = hospNumOf(kInPatient);
        const ChargeEntryLine row = chargeRow(QStringLiteral("PH"), QStringLiteral("20101"), QStringLiteral("PARACETAMOL 500MG TAB"),
                                          QStringLiteral("3"), QStringLiteral("4.50"), QStringLiteral("20"));
        m_slip = SaveChargeRows(conn(), chargeInput(m_hospNum, QStringLiteral("CL001"), row)).slipNumber;
        ASSERT_FALSE(m_slip.isEmpty());
        ReturnPosting::Return back;
        back.hospNum = m_hospNum;
        back.idNum = kInPatient;
        back.room = QStringLiteral("316");
        back.userID = QStringLiteral("CL001");
        back.reason = QStringLiteral("NOT USED");
        back.stationID = QStringLiteral("CL");
        back.when = conn().serverDateTime();
        back.lines = {{m_slip, QStringLiteral("20101"), QStringLiteral("PARACETAMOL 500MG TAB"), 3, 2, Money::fromCentavos(900),
                       QString()}};
        m_memo = ReturnPosting::Post(conn(), back);
    }
    QString m_hospNum, m_slip, m_memo;
};

TEST_F(LedgerCheckTest, EachFaultOfTheLedgerIsSaid)
{
    // the faults as stored before the database kept its rules over them, which refuse them now
    for (const auto& [trigger, table] : {std::pair{"tr_tbBillDailyBill_Reversals", "billing.tbbilldailybill"},
                                         std::pair{"tr_tbBillDailyBill_OneAdmission", "billing.tbbilldailybill"},
                                         std::pair{"tr_tbInvStockCard_Returns", "inventory.tbinvstockcard"}})
        conn().execute(conn().engine() == Engine::SQLite ? QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(trigger))
                                                          : QStringLiteral("DROP TRIGGER %1 ON %2").arg(QLatin1String(trigger), QLatin1String(table)));
    ASSERT_TRUE(LedgerCheck::Discrepancies(conn(), kInPatient).isEmpty())
        << LedgerCheck::Discrepancies(conn(), kInPatient).join(QLatin1Char('\n')).toStdString();
    struct Statement {
        QString sql;
        QVariantList values;
    };
    struct Case {
        const char* name;
        QString idNum;
        QList<Statement> statements;
        QString said;
    };
    // A revocation of the slip's tablets as the reversal writes it: its bill line and the stock
    // card's line taking them back into a stock room.
    const auto reversal = [this](int quantity, qint64 centavos, const char* room) -> QList<Statement> {
        const QVariant amount = Money::fromCentavos(-centavos).toStored();
        return {{QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) "
                                "VALUES (?, 'PH', 'D', '20101', ?, ?, ?)"),
                 {kInPatient, -quantity, m_slip, amount}},
                {QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RefNum, Quantity, Amount) "
                                "VALUES (?, '20101', ?, ?, ?, ?)"),
                 {kInPatient, QString::fromLatin1(room), m_slip, quantity, amount}}};
    };
    const Case cases[] = {
        {"the whole line revoked after two of it came back",
         kInPatient,
         reversal(3, 1350, "20"),
         QStringLiteral("20101 under slip %1 was charged quantity 3, amount 13.50, but revoked 3 (13.50) and returned 2 (9.00).").arg(m_slip)},
        {"a return's stock line bringing back less than was credited",
         kInPatient,
         {{QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET Quantity = 1 WHERE RefNum = ? AND CreditMemoNum IS NOT NULL"), {m_slip}}},
         QStringLiteral("20101 under slip %1 is 2 out on the stock card, but 3 issued less 2 returned less 0 revoked is 1.").arg(m_slip)},
        {"a revocation's stock line back into another stock room than the one the item left",
         kInPatient,
         reversal(1, 450, "35"),
         QStringLiteral("20101 under slip %1 is 3 out of stock room 20, but 2 is billed under PH.").arg(m_slip)},
        {"the rest of a line revoked with less money than was left of it",
         kInPatient,
         reversal(1, 200, "20"),
         QStringLiteral("Slip %1 has every line revoked or returned, but 2.50 is left of it on the bill (quantity 0).").arg(m_slip)},
        {"a revocation that left its line standing in the log book",
         kInPatient,
         reversal(1, 450, "20"),
         QStringLiteral("20101 under slip %1 has 1 reversal line(s) on the bill but 0 of its 1 line(s) marked revoked in the log book.").arg(m_slip)},
        {"a second line of the item on the slip that no row of the save wrote",
         kInPatient,
         {{QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) "
                          "VALUES (?, 'PH', 'D', '20101', 3, ?, 13.50)"),
           {kInPatient, m_slip}}},
         QStringLiteral("PH 20101 under slip %1 is on the bill 2 times.").arg(m_slip)},
        {"half a centavo on the bill",
         kInPatient,
         {{QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Amount = 13.505 WHERE Refnum = ?"), {m_slip}}},
         QStringLiteral("holds Amount 13.505, not whole centavos.")},
        {"a package's item recorded as returned beyond what its slip issued",
         kInPatient,
         {{QStringLiteral("INSERT INTO CLINICAL_AREA..tbCathLabLogBook (IDNum, RefNum, PackageID, ItemID, Quantity, RecordStatus) "
                          "VALUES (?, 'C9001', 'CL101', 'SUP0003', 1, 'X')"),
           {kInPatient}},
          {QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLReturnedItems (IDNum, RefNum, RevenueID, ItemID, Quantity, UnitPrice, Amount) "
                          "VALUES (?, 'C9001', 'SR', 'SUP0003', 2, 3200, 6400)"),
           {kInPatient}}},
         QStringLiteral("SUP0003 is recorded as returned 2 from the package on slip C9001, which issued 1 of it.")},
        {"two credit memos of one paid service, each within what was paid",
         kCashBasis,
         {{QStringLiteral("INSERT INTO STATION..tbCLAssessment (AssessNum, AssessType, IDNum, RevenueID, ItemID, Quantity, Amount, Status, "
                          "ORNumber) VALUES ('A9001', 'CASH', ?, 'HS', 'HS002', 1, 3500, 'PAID', 'OR9001')"),
           {kCashBasis}},
          // (the database keeps one advice per paid line: these name two lines, only one of which was paid)
          {QStringLiteral("INSERT INTO BILLING..tbCashCMAdvise (CMAdviseNum, ORNumber, ItemID, RevenueID, UnitPrice, Quantity, Amount, "
                          "AssessLineID) VALUES ('CM9001', 'OR9001', 'HS002', 'HS', 3500, 1, 3500, 990001), "
                          "('CM9002', 'OR9001', 'HS002', 'HS', 3500, 1, 3500, 990002)"),
           {}}},
         QStringLiteral("The credit memo advices of HS HS002 on receipt OR9001 credit quantity 2, amount 7000.00 together, where quantity 1, "
                        "amount 3500.00 was paid.")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TransactionGuard undo(conn()); // each fault alone: rolled back at the end of the case
        for (const Statement& statement : k.statements) conn().execute(statement.sql, statement.values);
        const QStringList said = LedgerCheck::Discrepancies(conn(), k.idNum);
        EXPECT_EQ(said.filter(k.said).size(), 1) << "expected: " << k.said.toStdString() << "\nsaid:\n  "
                                                 << said.join(QStringLiteral("\n  ")).toStdString();
    }
}

// A stock room's on hand moved without its stock card, or the card without the room, is said;
// movements that move both are not.
TEST_F(LedgerCheckTest, OnHandThatLeavesItsStockCardIsSaid)
{
    const LedgerCheck::RoomBalances before = LedgerCheck::StockRoomBalances(conn());
    const ChargeEntryLine row = chargeRow(QStringLiteral("CS"), QStringLiteral("30101"), QStringLiteral("GAUZE PAD 4X4 STERILE"),
                                      QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("21"));
    ASSERT_FALSE(SaveChargeRows(conn(), chargeInput(m_hospNum, QStringLiteral("CL001"), row)).slipNumber.isEmpty());
    EXPECT_EQ(LedgerCheck::OnHandDiscrepancies(conn(), before), QStringList());
    conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvLocationStock SET OnHand = OnHand + 1 WHERE LocationID = '21' AND ItemID = '30101'"));
    conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RefNum, Quantity, Amount) "
                                  "VALUES (?, '30102', '21', 'C9002', -3, 25.50)"),
                   {kInPatient});
    EXPECT_EQ(LedgerCheck::OnHandDiscrepancies(conn(), before),
              (QStringList{"Stock room 21 holds 1 of 30101 more than its stock card moved there since the check began.",
                           "Stock room 21 holds 3 of 30102 more than its stock card moved there since the check began."}));
}

} // namespace
