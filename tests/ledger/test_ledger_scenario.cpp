// One admission's ledger followed across every window that posts to it, on the demo hospital: a
// nurse's day driven through the real windows with their dialogs scripted, the ledger checked after
// each step; and two workstations charging and revoking on one admission at once.
#include "LedgerWindows.h"

#include "access/ActionApproval.h"
#include "platform/text/NumberRange.h"
#include "shared/text/TypedNumbers.h"

#include <barrier>
#include <functional>
#include <thread>

namespace {

// Adds nothing to LedgerWindows; it only gives these tests a suite name of their own.
class LedgerScenario : public LedgerWindows {};

// The steps run in order on one database and nothing is rolled back between them, so a later step
// builds on what an earlier one posted: revoking needs the charges, and the return needs 20101
// still standing on the bill. Moving or dropping a step can break those after it.
TEST_F(LedgerScenario, ANursesDayKeepsEveryLedgerConsistent)
{
    // The action and its check are separate functions so that the loop can run every step the same
    // way and follow it with the ledger check.
    struct Step {
        const char* name;
        std::function<void()> act;
        std::function<void()> outcome; // what the step must have posted, beyond a consistent ledger
    };
    // The lambdas below capture these by reference, so a value set by one action, such as the new
    // out-patient's number, is there for later checks and steps. They must be declared before the
    // table and outlive it.
    QString outPatient, cashReceipt;
    double medicineBilled = 0;
    const Step steps[] = {
        {"register an out-patient",
         [&] { outPatient = registerOutPatient(QStringLiteral("ZAMORA")); },
         [&] {
             // A failed ASSERT returns from this lambda alone: the out-patient's ledger check is
             // then skipped, but the loop still goes on to the next step.
             ASSERT_TRUE(outPatient.endsWith(QLatin1Char('B'))) << outPatient.toStdString();
             expectLedger(outPatient, "register an out-patient");
         }},
        {"order exams for an in-patient and the out-patient",
         [&] {
             orderExam(kInPatient, QStringLiteral("CBC"));
             orderExam(outPatient, QStringLiteral("CBC"));
         },
         [&] {
             // The loop at the end checks the ledger of kInPatient only, so a step that posts to
             // another admission has to check that one itself.
             for (const QString& id : {kInPatient, outPatient}) {
                 EXPECT_EQ(ordered(id, QStringLiteral("CBC")), 1) << id.toStdString() << ": " << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
                 expectLedger(id, "order exams");
             }
         }},
        {"charge a package",
         [&] {
             charging(kInPatient);
             charge(QStringLiteral("CL"), QStringLiteral("CL101"));
             saveCharges();
         },
         [&] { EXPECT_GT(billed(kInPatient, QStringLiteral("CL101")), 0); }},
        {"charge a consigned package with its items",
         [&] {
             charging(kInPatient);
             charge(QStringLiteral("CP"), QStringLiteral("CP101"));
             saveCharges();
         },
         [&] { EXPECT_GT(billed(kInPatient, QStringLiteral("CP101")), 0); }},
        {"charge a supply, two medicines and a doctor's fee",
         [&] {
             charging(kInPatient);
             charge(QStringLiteral("SR"), QStringLiteral("100101"), QStringLiteral("1"));
             charge(QStringLiteral("PH"), QStringLiteral("20101"), QStringLiteral("3"));
             charge(QStringLiteral("PH"), QStringLiteral("20102"), QStringLiteral("2"));
             charge(QStringLiteral("MD"), QStringLiteral("D001"));
             saveCharges();
         },
         [&] {
             for (const char* item : {"100101", "20101", "20102", "D001"})
                 EXPECT_GT(billed(kInPatient, QString::fromLatin1(item)), 0) << item;
         }},
        {"revoke one of each kind",
         [&] {
             charging(kInPatient);
             // 20101 is left out on purpose: the next step returns one of its three tablets, and
             // the outcome here checks that revoking its neighbours left it billed.
             for (const char* item : {"CL101", "CP101", "100101", "20102", "D001"}) revoke(QString::fromLatin1(item));
         },
         [&] {
             // A revocation adds a negative line and keeps the charge, so zero here means that the
             // two cancel out, not that the lines are gone.
             for (const char* item : {"CL101", "CP101", "100101", "20102", "D001"})
                 EXPECT_EQ(billed(kInPatient, QString::fromLatin1(item)), 0) << item;
             EXPECT_GT(billed(kInPatient, QStringLiteral("20101")), 0);
         }},
        {"return a medicine",
         [&] {
             // Read before the return is posted, since the outcome compares the bill with this
             // earlier amount.
             medicineBilled = billed(kInPatient, QStringLiteral("20101")); // three charged
             returnMedicine(kInPatient, QStringLiteral("20101"), QStringLiteral("1"));
         },
         [&] {
             EXPECT_EQ(returned(QStringLiteral("20101")), 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
             // One of three tablets came back, so two thirds of the amount must remain: were the
             // three billed at 13.50, 9.00 would be left. The tolerance absorbs floating-point
             // rounding.
             EXPECT_NEAR(billed(kInPatient, QStringLiteral("20101")), medicineBilled * 2 / 3, 0.01);
         }},
        {"a cash assessment and its credit memo",
         [&] { cashReceipt = cashAssessmentAndCreditMemo(kCashBasis, QStringLiteral("HS"), QStringLiteral("HS002")); },
         [&] {
             EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbCashCMAdvise WHERE ORNumber = ? AND ItemID = 'HS002'"), {cashReceipt}), 1);
             expectLedger(kCashBasis, "a cash assessment and its credit memo");
         }},
        {"a late charge after discharge",
         [&] { lateCharge(kDischarged, QStringLiteral("HS"), QStringLiteral("HS001"), QStringLiteral("2")); },
         [&] {
             EXPECT_GT(billed(kDischarged, QStringLiteral("HS001")), 450) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
             expectLedger(kDischarged, "a late charge after discharge");
         }},
    };
    // The step's own outcome is checked before the ledger, because a step that posted nothing at
    // all would still leave the ledger consistent.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        UiScript::reset();
        s.act();
        s.outcome();
        expectLedger(kInPatient, s.name);
    }
}

} // namespace

namespace {

// A charge at the bounds the boxes allow (the largest quantity at the largest unit price) and its
// revocation with the longest reason the reason box takes under a supervisor's approval: both
// saves pass on either engine and the ledger agrees after each.
TEST_F(LedgerScenario, AChargeAndItsRevocationAtTheBoxesLimitsKeepTheLedger)
{
    const QString hospNum = DbValue::text(conn().scalar(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {kInPatient}));
    // The limits come from the range functions and not from literals, so the test follows them if
    // they change.
    const NumberRange qty = QuantityRange(), price = MoneyRange(QStringLiteral("Unit Price"));
    const ChargeEntryLine row = chargeRow(QStringLiteral("HS"), QStringLiteral("HS001"), QStringLiteral("ECG 12 LEADS"),
                                      Fmt::number(qty.max, QStringLiteral("0")), Fmt::number(price.max, QStringLiteral("0.00")));
    const QString slip = SaveChargeRows(conn(), chargeInput(hospNum, QStringLiteral("CL002"), row)).slipNumber;
    ASSERT_FALSE(slip.isEmpty());
    // The comparison is relative to the size of the numbers (four units in the last place), which
    // suits a product this large better than a fixed tolerance.
    EXPECT_DOUBLE_EQ(billed(kInPatient, QStringLiteral("HS001")), qty.max * price.max);
    EXPECT_TRUE(LedgerCheck::Discrepancies(conn(), kInPatient).isEmpty()) << LedgerCheck::Discrepancies(conn(), kInPatient).join(QLatin1Char('\n')).toStdString();

    const int room = ReasonRoom(QStringLiteral("STATION..tbBillAdjustInfo"), QStringLiteral("Remarks"), true);
    // The stored text is eight characters longer than room, because "Allowed " stands in front: a
    // room of 92 would make 100 characters. The column has to hold both parts.
    const QString reason = QStringLiteral("Allowed ") + QString(room, QLatin1Char('R'));
    // The reversal is given the slip number the save returned and the row's own amount, so it
    // takes back exactly what was charged. A different user posts it than the one who charged.
    ChargeRevocation::Post(conn(), reversal(conn(), hospNum, QStringLiteral("CL001"), reason, row, row.amount.plain(), slip));
    EXPECT_EQ(billed(kInPatient, QStringLiteral("HS001")), 0);
    // Matching the whole text shows that the longest reason was stored uncut; a shortened one
    // would count 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE IDNum = ? AND Remarks = ?"), {kInPatient, reason}), 1);
    EXPECT_TRUE(LedgerCheck::Discrepancies(conn(), kInPatient).isEmpty()) << LedgerCheck::Discrepancies(conn(), kInPatient).join(QLatin1Char('\n')).toStdString();
}

// Two workstations charging and revoking on one admission at once: each saves a doctor's fee and
// revokes it, both started together; the ledger stays consistent and each fee is reversed once.
TEST_F(LedgerScenario, TwoWorkstationsChargingAndRevokingAtOnceKeepTheLedger)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "two workstations at once need the server database";
    const QString hospNum = DbValue::text(conn().scalar(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {kInPatient}));
    constexpr int rounds = 5;
    // Each thread arrives only after opening its connection, so the time spent connecting does not
    // let one run ahead of the other.
    std::barrier start(2);
    // Each thread works on a connection of its own and writes only to its own error string, which
    // is read after the join, so no lock is needed.
    auto workstation = [&](const QString& user, QString* error) {
        // An exception leaving a thread's function would end the whole process, so its text is
        // carried out and asserted on the main thread.
        try {
            auto c = TestDatabase::openAnother();
            start.arrive_and_wait();
            for (int i = 0; i < rounds; ++i) {
                const ChargeEntryLine row = chargeRow(QStringLiteral("MD"), QStringLiteral("D001"), QStringLiteral("VILLAREAL ,ANTONIO"),
                                                  QStringLiteral("1"), QStringLiteral("5280"));
                const ChargeSaveInput in = chargeInput(hospNum, user, row);
                // Both threads charge the same item to the same admission; the slip number is what
                // ties each revocation to the charge of its own round.
                const QString slip = SaveChargeRows(*c, in).slipNumber;
                const ChargeRevocation::Reversal r = reversal(*c, hospNum, user, QStringLiteral("WRONG PATIENT"), row, QStringLiteral("5280.00"), slip);
                ChargeRevocation::Post(*c, r);
            }
        } catch (const std::exception& e) {
            *error = QString::fromLocal8Bit(e.what());
        }
    };
    QString errA, errB;
    std::thread a(workstation, QStringLiteral("CL001"), &errA), b(workstation, QStringLiteral("CL002"), &errB);
    // Both joins come before the assertions: a failed ASSERT returns at once, and destroying a
    // thread not yet joined terminates the program.
    a.join();
    b.join();
    ASSERT_TRUE(errA.isEmpty()) << errA.toStdString();
    ASSERT_TRUE(errB.isEmpty()) << errB.toStdString();
    EXPECT_EQ(billed(kInPatient, QStringLiteral("D001")), 0);
    // A zero total would also result if a charge and its reversal were both lost, so the negative
    // lines are counted too: 2 workstations times 5 rounds makes 10. The count spans the whole
    // admission, which must therefore start without negative D001 lines.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND ItemID = 'D001' AND Amount < 0"), {kInPatient}),
              2 * rounds);
    expectLedger(kInPatient, "two workstations at once");
}

} // namespace
