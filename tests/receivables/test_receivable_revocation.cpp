// Revoking and reprinting late charges from the posted list: the refusals and give-ups that post
// nothing, right "22" of the validated user, the supervisor's approval with the typed reason, the
// two ways back (stock card with a bill-adjustment note; the charging update), and the reprint.
#include "support/ListItems.h"
#include "receivables/LateChargeFixture.h"

#include "access/AccessTestSupport.h"
#include "charging/ChargePostedList.h"
#include "components/login/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"
#include "receivables/ReceivableRevocation.h"
#include "receivables/ReceivableSaveSlip.h"

#include <QCoreApplication>

using AccessTest::queueSupervisor;
using AccessTest::showSupervisor;
using AccessTest::queueValidation;

namespace {

// Tests the revoking and reprinting of charges already posted under a slip. Before a test runs,
// SetUp saves one slip with a service and a medicine, fills the patient header and loads the
// posted charges into the grid that a user would pick from. A test queues its answers and dialog
// scripts first, because revoke() runs the whole exchange in one call, and then checks the
// messages shown and the rows left in the database. The grid is a picture of the moment it was
// loaded, so a test that revokes and then picks again calls reload() in between.
class LateChargeRevocationTest : public LateChargeTest {
protected:
    void SetUp() override
    {
        LateChargeTest::SetUp();
        // Session is shared state, so the switch is set here; the tests that need a supervisor
        // turn it on themselves.
        Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false;
        // The two rows come to 450 + 820 = 1,270, the total the reprint test expects. HS001 has no
        // stock location, while MED0201 is charged from location 20, where the medicine test looks
        // for the returned quantity.
        m_slip = SaveReceivableRows(conn(), input(lateRows({{"HS", "HS001", "ECG 12 LEADS", "1", "450"},
                                                             {"PH", "MED0201", "HEPARIN VIAL", "2", "820", "20", "", "D1"}})))
                     .slipNumber;
        m_header.patientName = QStringLiteral("SANTOS, MARIA");
        m_header.hospNum = QStringLiteral("T9002");
        m_header.idNum = QStringLiteral("TX0001");
        // The blanks around the age are deliberate: the reprint must show "54 / F".
        m_header.age = QStringLiteral(" 54 ");
        m_header.sex = QStringLiteral("F");
        m_header.room = QStringLiteral("205");
        m_header.doctor = QStringLiteral("DR. CRUZ");
        m_header.membership = QStringLiteral("MEMBER");
        m_header.company = QStringLiteral("PERSONAL");
        m_header.admType = QStringLiteral("REGULAR");
        reload();
    }
    void reload() { FillPostedChargesGrid(m_list, LoadPostedCharges(conn(), QStringLiteral("TX0001")), true); }
    // Gives the first row whose column 2 holds the item, starting below row 0, or -1 when the item
    // is not listed. revoke() passes that -1 on unchecked, so name an item that SetUp has posted.
    int rowOf(const char* item)
    {
        for (int r = 1; r < m_list.Rows(); ++r)
            if (m_list.TextMatrix(r, 2) == QLatin1String(item)) return r;
        return -1;
    }
    // Every outcome other than Revoked becomes false, so a test that needs to know which refusal
    // it got must look at the last message.
    bool revoke(const char* item) { return RevokeReceivableCharge(conn(), m_header, m_list, rowOf(item)) == ReceivableRevocationOutcome::Revoked; }
    // Adds up the traces a revocation can leave: negative bill lines, positive stock card
    // quantities and adjustment notes. Compare it before and after an action rather than with
    // zero, since some cases insert negative bill lines themselves.
    int reversals()
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND Amount < 0"))
               + count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE IDNum = 'TX0001' AND Quantity > 0"))
               + count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE IDNum = 'TX0001'"));
    }

    QString m_slip;
    ReceivableSlipHeader m_header;
    ListGrid m_list;
};

// Follows the line that says why nothing was revoked, when the user is asked whether to try again.
const QString kAgain = QStringLiteral("\r\nAre you sure you want to revoke this item?");


// The cases share one slip and run in order without a new SetUp between them, so what one case
// does to the bill is still there for the next.
TEST_F(LateChargeRevocationTest, RefusalsAndGiveUpsPostNothing)
{
    const struct {
        const char* name;
        // Runs before reversals() is first counted, so bill lines inserted here are not taken for
        // the work of the revocation.
        std::function<void(LateChargeRevocationTest*, Connection&)> setUp;
        // Empty where the charge must be refused without any answer from the user.
        std::function<void()> script;
        QString text, title;
        int style;
    } cases[] = {
        {"the question answered No", {}, [] { UiScript::queueAnswer(vbNo); }, "Are you sure you want to revoke this item?",
         QCoreApplication::applicationName(), vbYesNo | vbQuestion},
        {"the validation given up",
         {},
         [] {
             UiScript::queueAnswer(vbYes); // the question
             // Closing the window does not end the revocation by itself: the user is asked again,
             // Yes brings the window back and No ends it. The last message is therefore the
             // repeated question, not the first one.
             UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [](QDialog* d) { d->reject(); });
             UiScript::queueAnswer(vbYes); // once more
             UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [](QDialog* d) { d->reject(); });
             UiScript::queueAnswer(vbNo);
         },
         "Item was not revoked! " + kAgain, "Message", vbYesNo | vbInformation},
        // the workstation's user (CL001) holds right 22; the user who revokes does not
        {"no right 22 of the validated user", {}, [] { queueValidation(QStringLiteral("CL003"), QStringLiteral("CATH3"), QStringLiteral("WRONG")); },
         "Sorry, you don't have access right to revoke charges!", "Message", vbInformation},
        {"the supervisor given up",
         [](LateChargeRevocationTest*, Connection&) { Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = true; },
         [] {
             // CL002 passes the check of right 22 that stops CL003 above, so this case gets as far
             // as the supervisor's window.
             queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("WRONG"));
             UiScript::queueDialog(QStringLiteral("frmSupervisorAccessCode"), [](QDialog* d) { d->reject(); });
             UiScript::queueAnswer(vbYes);
             UiScript::queueDialog(QStringLiteral("frmSupervisorAccessCode"), [](QDialog* d) { d->reject(); });
             UiScript::queueAnswer(vbNo);
         },
         "Selected charge(s) will not be cancelled! " + kAgain, "Message", vbYesNo | vbInformation},
        // last two: they leave nothing of the charge for the cases after them
        {"reversed twice, stored before the database kept its rule",
         [](LateChargeRevocationTest*, Connection& c) {
             // The trigger has to go before the second reversal can be inserted. SQLite drops a
             // trigger by its name alone, while the other engine's statement must name the table
             // too.
             c.execute(c.engine() == Engine::SQLite ? QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_Reversals")
                                                    : QStringLiteral("DROP TRIGGER tr_tbBillDailyBill_Reversals ON billing.tbbilldailybill"));
             // Amount > 0 keeps the second pass from copying the reversal made by the first. The
             // lines then add up to 450 - 450 - 450 = -450, the sum quoted in the message.
             for (int k = 0; k < 2; ++k)
                 c.execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, ItemID, Refnum, Quantity, Amount, DrCr) "
                                          "SELECT IDNum, RevenueID, ItemID, Refnum, -Quantity, -Amount, DrCr FROM BILLING..tbBillDailyBill "
                                          "WHERE ItemID = 'HS001' AND IDNum = 'TX0001' AND Amount > 0"));
         },
         {}, "Can't revoke this item. Its lines already take back more than was charged (they add up to -450.00), so it has nothing left "
             "to revoke and nothing was revoked.\n\nPlease ask the Billing staff to put the slip's lines right.",
         "Message", vbOKOnly | vbExclamation},
        {"nothing left of the charge",
         [](LateChargeRevocationTest*, Connection& c) {
             // Takes out the two reversals of the case before, leaving the charge of 450. The
             // insert below then adds a single -450, so the total is exactly zero, which gets a
             // different message from a total below zero.
             c.execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE ItemID = 'HS001' AND IDNum = 'TX0001' AND Amount < 0"));
             c.execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, ItemID, Refnum, Quantity, Amount, DrCr) "
                                      "SELECT IDNum, RevenueID, ItemID, Refnum, -Quantity, -Amount, DrCr FROM BILLING..tbBillDailyBill "
                                      "WHERE ItemID = 'HS001' AND IDNum = 'TX0001'"));
         },
         {}, "Can't Cancel this Charges. The Total Amount is already Zero!", "Message", vbOKOnly | vbCritical},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Clears the messages and queued answers of the case before, so the last message belongs
        // to this case.
        UiScript::reset();
        // The supervisor case turns this on, and the cases after it must not inherit it.
        Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false;
        if (k.setUp) k.setUp(this, conn());
        const int before = reversals();
        if (k.script) k.script();
        EXPECT_FALSE(revoke("HS001"));
        // Stops here if nothing was shown, since the lines below read the last message.
        ASSERT_FALSE(UiScript::shown().isEmpty());
        const ShownMessage& m = LastShown();
        EXPECT_EQ(m.text, k.text);
        EXPECT_EQ(m.title, k.title);
        EXPECT_EQ(m.style, k.style);
        EXPECT_EQ(reversals(), before);
    }
}

// Two people take part: CL002 is validated and types the reason, CL001 approves. The note must
// name the approver and carry the reason.
TEST_F(LateChargeRevocationTest, AServiceGoesBackThroughTheChargingUpdateWithTheSupervisorAndTheTypedReason)
{
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = true;
    queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("WRONG ITEM"));
    queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    ASSERT_TRUE(revoke("HS001"));
    // The charge stays and a reversal joins it under the same slip: 450 - 450 = 0.
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND ItemID = 'HS001' AND Refnum = ?"),
                    {m_slip}),
              0);
    const Recordset note = conn().query(QStringLiteral("SELECT SupervisorID, Remarks, Amount FROM STATION..tbBillAdjustInfo WHERE ItemID = 'HS001'"));
    ASSERT_EQ(note.recordCount(), 1);
    EXPECT_EQ(note.text("SupervisorID"), "CL001");
    // An approved revocation puts "Allowed " before the typed reason; without a supervisor the
    // reason is stored as typed, as the medicine test shows.
    EXPECT_EQ(note.text("Remarks"), "Allowed WRONG ITEM");
    // revoked once: the second try finds nothing left
    reload();
    // Without this the last text could come from the first revocation. No answers are queued
    // again, because the zero total is refused before any are needed.
    UiScript::reset();
    EXPECT_FALSE(revoke("HS001"));
    EXPECT_EQ(UiScript::lastText(), "Can't Cancel this Charges. The Total Amount is already Zero!");
}

TEST_F(LateChargeRevocationTest, AMedicineGoesBackToItsStockCardWithANoteAndNoSupervisor)
{
    // Read after the charge was saved and before it is revoked, so the difference of 2 checked
    // below is the return alone.
    const double onHand = conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = '20' "
                                                       "AND ItemID = 'MED0201'")).toDouble();
    queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1")); // an approval of an earlier action
    ASSERT_EQ(showSupervisor(), QDialog::Accepted);
    queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("NOT USED"));
    ASSERT_TRUE(revoke("MED0201"));
    // A charge lowers the stock card and a return raises it, so Quantity > 0 finds the return and
    // leaves out the original row of -2.
    const Recordset back = conn().query(QStringLiteral("SELECT Quantity, Amount, UserID, LocationID FROM INVENTORY..tbInvStockCard "
                                                       "WHERE RefNum = ? AND Quantity > 0"),
                                        {m_slip});
    ASSERT_EQ(back.recordCount(), 1);
    EXPECT_EQ(back.toDouble("Quantity"), 2);
    // Quantity and amount have opposite signs on the returning row: 2 pieces come back and 820 is
    // taken off.
    EXPECT_EQ(back.toDouble("Amount"), -820);
    EXPECT_EQ(back.text("UserID"), "CL002");
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = '20' AND ItemID = 'MED0201'"))
                  .toDouble(),
              onHand + 2);
    const Recordset note = conn().query(QStringLiteral("SELECT SupervisorID, Remarks, Amount, Quantity FROM STATION..tbBillAdjustInfo "
                                                       "WHERE ItemID = 'MED0201'"));
    ASSERT_EQ(note.recordCount(), 1);
    // Empty although CL001 approved something just before: with the supervisor switch off, an
    // approval left over from an earlier action must not be credited to this one.
    EXPECT_EQ(note.text("SupervisorID"), "");
    EXPECT_EQ(note.text("Remarks"), "NOT USED");
    EXPECT_EQ(note.toDouble("Amount"), -820);
    // Unlike the stock card's +2, the note counts the returned pieces as negative, in step with
    // its amount.
    EXPECT_EQ(note.toDouble("Quantity"), -2);
    // the posted list's line and its reversal add up to nothing
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE ItemID = 'MED0201' AND Refnum = ?"), {m_slip}), 0);
}

TEST_F(LateChargeRevocationTest, TheReprintAsksForTheFormAndSignsWithTheUserLoggedIn)
{
    const int row = rowOf("HS001");
    // Column 7 holds the time of posting and column 6 the slip number; the reprint takes both to
    // find the slip.
    const QString postedAt = m_list.TextMatrix(row, 7);
    // With slip printing switched off the reprint must end quietly, with no report and not even
    // the question about the form.
    Session.HospitalInfo.IsPrintChargeSlip = false;
    ReprintReceivableSlip(conn(), m_header, m_list.TextMatrix(row, 6), postedAt);
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    EXPECT_TRUE(UiScript::shown().isEmpty());

    Session.HospitalInfo.IsPrintChargeSlip = true;
    for (const auto& [answer, file] : {std::pair{vbYes, "Charge_Slip_New.RPT"}, {vbNo, "Charge_Slip_BlankForm.RPT"}}) {
        SCOPED_TRACE(file);
        // Empties the log for each form, so the single call expected at index 0 is the one just
        // made.
        ReportLog::clear();
        UiScript::queueAnswer(answer);
        // The blank put before the slip number must not matter: the first parameter is still
        // expected to equal m_slip.
        ReprintReceivableSlip(conn(), m_header, QStringLiteral(" ") + m_list.TextMatrix(row, 6), postedAt);
        EXPECT_EQ(LastShown().text, "Re-print Charge Slip! [YES] Pre-printed Form [NO] Blank Paper");
        ASSERT_EQ(ReportLog::calls().size(), 1);
        const ReportCall& call = ReportCallAt(0);
        EXPECT_EQ(call.fileName(), file);
        EXPECT_TRUE(call.error.isEmpty()) << call.error.toStdString();
        EXPECT_EQ(call.caption, "RE-Print ChargeSlip");
        const QVariantList& p = call.params;
        ASSERT_EQ(p.size(), 16);
        EXPECT_EQ(p[0].toString(), m_slip);
        EXPECT_EQ(p[3].toString(), "54 / F");
        EXPECT_EQ(p[4].toString(), "MEMBER");
        EXPECT_EQ(p[8].toString(), p[9].toString());
        // Needed beside the comparison above, which two empty texts would also pass.
        EXPECT_FALSE(p[8].toString().isEmpty());
        EXPECT_EQ(p[11].toString(), "REGULAR");
        // The signature comes from the user of the session, as no one is validated for a reprint.
        const QString user = Session.CurrentUser->EmployeeName();
        EXPECT_EQ(p[12].toString(), user);
        EXPECT_EQ(p[13].toString(), "(" + Session.CurrentUser->EmployeeCode().trimmed() + ") " + user);
        EXPECT_EQ(p[15].toString(), "REPRINTED COPY");
        // the slip's lines were made afresh from what was posted under it
        EXPECT_TRUE(call.text.contains(QStringLiteral("HS001")));
        EXPECT_TRUE(call.text.contains(QStringLiteral("MED0201")));
    }
}

// A reprint after a revocation carries the reversing lines under the slip, each item once, and a
// total of what is left; before it, the slip's own lines and their total.
TEST_F(LateChargeRevocationTest, TheReprintOfARevokedSlipShowsTheReversals)
{
    Session.HospitalInfo.IsPrintChargeSlip = true;
    const int row = rowOf("HS001");
    // Taken once, before anything is revoked, so all three reprints ask for the slip by its
    // original posting time.
    const QString postedAt = m_list.TextMatrix(row, 7);
    // the slip's text with its cells on one line
    auto reprint = [&] {
        ReportLog::clear();
        UiScript::queueAnswer(vbNo);
        ReprintReceivableSlip(conn(), m_header, m_list.TextMatrix(row, 6), postedAt);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a lambda that returns a QString. The check for an empty log below then keeps index 0
        // from being read when no report was made.
        EXPECT_EQ(ReportLog::calls().size(), 1);
        return ReportLog::calls().isEmpty() ? QString() : ReportCallAt(0).text.simplified();
    };
    // The row was saved as "HEPARIN VIAL", yet the slip must print this longer name, so the text
    // typed at entry is not what the reprint shows.
    const QString medicine = QStringLiteral("PH MED0201 HEPARIN 5000IU/ML VIAL "), service = QStringLiteral("HS HS001 ECG 12 LEADS ");

    const QString before = reprint();
    EXPECT_EQ(before.count(QStringLiteral("MED0201")), 1) << before.toStdString();
    EXPECT_TRUE(before.contains(QStringLiteral("TOTAL 1,270.00"))) << before.toStdString();

    queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("NOT USED"));
    ASSERT_TRUE(revoke("MED0201"));
    const QString after = reprint();
    // The reversal stands right after its charge, and the medicine comes before the service
    // although it was saved second. The total is 820 - 820 + 450 = 450.
    EXPECT_TRUE(after.contains(medicine + "2.00 820.00 " + medicine + "-2.00 -820.00 " + service + "1.00 450.00 TOTAL 450.00"))
        << after.toStdString();

    // The grid still shows the list from before the medicine was revoked, so it is loaded again
    // before the next row is picked.
    reload();
    queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("WRONG ITEM"));
    ASSERT_TRUE(revoke("HS001"));
    const QString revoked = reprint();
    // With both items taken back the slip still prints its lines, and the total is 0.00 rather
    // than missing.
    EXPECT_TRUE(revoked.contains(service + "1.00 450.00 " + service + "-1.00 -450.00 TOTAL 0.00")) << revoked.toStdString();
}

} // namespace
