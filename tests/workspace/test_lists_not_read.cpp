// A window handed a patient whose reads fail shows nobody's lines: the list the workspace's hand-off
// could not read (held past the lock wait by another session, its session ended, the server gone
// while it waited) is emptied and says it could not be read, the entry grid keeps its columns, and a
// revocation never posts another admission's line under the patient shown. A revocation checks,
// inside its transaction, that the chosen line is its admission's own.
#include "EntryWindowsFixture.h"

#include "support/ServerLink.h"
#include "support/TableOutOfReach.h"

#include "charging/ChargeEntryRow.h"
#include "charging/ChargePostedList.h"
#include "hospital/ChargePostings.h"
#include "platform/db/Connection.h"
#include "platform/text/Money.h"
#include "platform/ui/ListGrid.h"
#include "platform/report/ReportLog.h"
#include "shared/KeptReads.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <QApplication>

namespace {

const QString kShown = QStringLiteral("2026000030");   // the admission whose lines the window shows first
const QString kHanded = QStringLiteral("2026000006");  // the admission handed over next
const QString kSlip = QStringLiteral("C1001\u00C3");
const QString kNotRead = QStringLiteral("The list could not be read");
const QString kCashPatient = QStringLiteral("2026900003"); // whose cash assessment entry opens

} // namespace

class ListsNotRead : public EntryWindowsTest {
protected:
    void SetUp() override
    {
        EntryWindowsTest::SetUp();
        // the validated user may revoke; no supervisor step
        setRights(QStringLiteral("|1|2|3|4|5|6|9|22"));
        conn().execute("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsAllowSupervisorCodeForCancellationOfCharges = 0");
        KeptReads::forget();
        postCharge(kShown);
    }
    // A charge of the admission under the slip, as the save writes it (a slip number is one admission's).
    void postCharge(const QString& id, const QString& slip = kSlip)
    {
        BillingLine l;
        l.HospNum = hospNumOf(id);
        l.IDNum = id;
        l.RevenueID = QStringLiteral("HS");
        l.ItemID = QStringLiteral("HS001");
        l.RefNum = slip;
        l.UserID = QStringLiteral("CL001");
        l.RoomID = QStringLiteral("205");
        l.TransDate = QDateTime(QDate(2026, 12, 10), QTime(9, 15));
        l.Quantity = 1;
        l.Amount = Money::fromText(QStringLiteral("427.50"));
        l.DrCr = QStringLiteral("D");
        TransactionGuard tx(conn());
        InsertBillingLine(tx, l);
        tx.commit();
    }
    // The list's row of the slip's line (0: not listed).
    static int rowOfSlip(const frmCharge* w)
    {
        for (int r = 1; r < w->MSHFlexList->Rows(); ++r)
            if (w->MSHFlexList->TextMatrix(r, PostedChargeRow::ChargeSlip) == kSlip) return r;
        return 0;
    }
    // Lines of the slip's item on an admission's account (reversals: the negative ones).
    int slipLines(const QString& id, bool reversals)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND RefNum = ? AND ItemID = 'HS001' AND %1")
                         .arg(reversals ? QStringLiteral("Amount < 0") : QStringLiteral("Amount > 0")),
                     {id, kSlip});
    }
    // The user chooses the line (Space on it, as a click) and revokes it, answering every step.
    static void revokeRow(frmCharge* w, int row)
    {
        queueCancellationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("WRONG PATIENT"));
        w->MSHFlexList->setRow(row);
        QTest::keyClick(w->MSHFlexList, Qt::Key_Space);
        w->cmdOption[1]->click();
    }
};

// Another session holds the admissions' charges while the charging entry is handed the next
// admission, or the session (or the server) goes away while its reads wait: the window shows the
// new header and no line of the admission before, says the list could not be read (in a read's
// words), keeps its Unit Price and Amount columns, and a Revoke on the line shown before posts
// nothing anywhere. Refresh reads the list again.
TEST_F(ListsNotRead, AChargingEntryHandedAPatientWhoseListCannotBeReadShowsNobodysLinesAndRevokesNothing)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a session that holds a table, ends or loses its server while the reads wait";
    using HandOver = std::function<void()>;
    const struct Case {
        const char* name;
        std::function<void(const HandOver&)> failing;
        QString told; // in the notice
    } cases[] = {
        {"held past the lock wait",
         [this](const HandOver& handOver) {
             auto holder = TestDatabase::openAnother();
             holder->beginTrans();
             holder->execute("LOCK TABLE BILLING..tbBillDailyBill IN ACCESS EXCLUSIVE MODE");
             conn().setLockWait(300);
             handOver();
             conn().setLockWait(10000);
             holder->rollbackTrans();
         },
         QStringLiteral("The reading waited for the records it needs, but another session kept the tables in use for more than 0.3 "
                        "seconds:\n")},
        {"session ended while the reads wait",
         [this](const HandOver& handOver) {
             auto holder = TestDatabase::openAnother();
             holder->beginTrans();
             holder->execute("LOCK TABLE BILLING..tbBillDailyBill IN ACCESS EXCLUSIVE MODE");
             const qint64 session = conn().serverProcess();
             ServerLink::whileWaiting(session, handOver, [session] { ServerLink::endSession(session); });
             holder->rollbackTrans();
         },
         QStringLiteral("The connection to the database server was lost.")},
        {"server restarted while the reads wait",
         [this](const HandOver& handOver) {
             auto holder = TestDatabase::openAnother();
             holder->beginTrans();
             holder->execute("LOCK TABLE BILLING..tbBillDailyBill IN ACCESS EXCLUSIVE MODE");
             // the main window activated again: the hospital's settings are read again at the hand-off
             KeptReads::forget();
             const qint64 session = conn().serverProcess();
             std::optional<ServerAway> away;
             ServerLink::whileWaiting(session, handOver, [&away, session] { away.emplace(session); });
             away.reset();
             holder->rollbackTrans();
         },
         QStringLiteral("The program tries again at your next action.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeWindows();
        throughWorkspace(ChargingEntry)(kShown);
        frmCharge* w = frmCharge::existing();
        ASSERT_NE(w, nullptr);
        const int row = rowOfSlip(w);
        ASSERT_GT(row, 0);
        WorkspaceHandOff::OpenFromList(hospNumOf(kHanded), kHanded);
        UiScript::reset();
        c.failing([] { frmFinal::existing()->cmdNextPatient_Click(ChargingEntry); });

        EXPECT_EQ(w->txtID->text().trimmed(), kHanded);
        EXPECT_EQ(rowOfSlip(w), 0) << "the admission before's line is shown";
        EXPECT_FALSE(w->txtMessage->isHidden());
        EXPECT_EQ(w->txtMessage->text(), kNotRead);
        EXPECT_GT(w->mshflexEntry->ColWidth(ChargeEntryRow::UnitPrice), 0);
        EXPECT_GT(w->mshflexEntry->ColWidth(ChargeEntryRow::Amount), 0);
        ASSERT_FALSE(UiScript::shown().isEmpty());
        EXPECT_TRUE(UiScript::shown().first().text.contains(c.told)) << UiScript::texts().join(" | ").toStdString();
        if (c.told.startsWith(QStringLiteral("The reading")))
            EXPECT_TRUE(UiScript::shown().first().text.contains(QStringLiteral("They could not be read.")));

        revokeRow(w, row);
        EXPECT_EQ(slipLines(kHanded, false) + slipLines(kHanded, true), 0) << "posted under the admission shown";
        EXPECT_EQ(slipLines(kShown, true), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE IDNum = ?", {kHanded}), 0);

        // the next action reads the list again: the handed admission's own
        UiScript::reset();
        w->cmdRefresh->click();
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
        EXPECT_NE(w->txtMessage->text(), kNotRead);
        EXPECT_EQ(rowOfSlip(w), 0);
    }
}

// A list that could not be read is told once per window: the window activated again (each notice
// closing gives it back, and the user goes from window to window) reads nothing and tells nothing
// (each activation waited again and showed the same notice), until the user asks again: the window
// handed the patient again reads it.
TEST_F(ListsNotRead, AListNotReadIsToldOncePerWindowUntilTheUserAsksAgain)
{
    const struct {
        const char* name;
        WorkspaceAction action;
        QString patient; // one the window opens on
        const char* table;
        std::function<QWidget*()> window;
    } cases[] = {
        {"charging entry", ChargingEntry, kShown, "BILLING..tbBillDailyBill", [] { return frmCharge::existing(); }},
        {"cash assessment", CashAssessment, kCashPatient, "STATION..tbCLAssessment", [] { return frmCashAssessment::existing(); }},
        {"clinical assessment", ClinicalAssessment, kCashPatient, "STATION..tbCLAssessment",
         [] { return frmAssessmentClinical::existing(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeWindows();
        WorkspaceHandOff::OpenFromList(hospNumOf(c.patient), c.patient);
        std::optional<TableOutOfReach> away;
        away.emplace(conn(), QString::fromLatin1(c.table));
        UiScript::reset();
        frmFinal::existing()->cmdNextPatient_Click(c.action);
        QWidget* w = c.window();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(" | ").toStdString();
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtMessage"))->text(), kNotRead);
        for (int n = 0; n < 3; ++n) {
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(w, &activate);
        }
        EXPECT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(" | ").toStdString();
        // asked again: read again, and told again
        frmFinal::existing()->cmdNextPatient_Click(c.action);
        EXPECT_EQ(UiScript::shown().size(), 2);
        away.reset();
        frmFinal::existing()->cmdNextPatient_Click(c.action);
        EXPECT_EQ(UiScript::shown().size(), 2);
        EXPECT_NE(w->findChild<QLineEdit*>(QStringLiteral("txtMessage"))->text(), kNotRead);
    }
}

// A save whose records another session holds past the lock wait (taken while the user signs) is told
// once: the window's activations as the notice closes leave its list as it stands, where each read
// it again, froze for the wait once more and told "The reading waited ..." a second time (the keys
// typed meanwhile going into the entry). Nothing was saved.
TEST_F(ListsNotRead, ASaveKeptWaitingIsToldOnceAndTheActivationsAfterItDoNotWaitAgain)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a session that holds a table the list reads";
    const struct {
        const char* name;
        WorkspaceAction action;
        QString patient;
        const char* table; // what the save writes and the list reads
        std::function<QWidget*()> window;
        std::function<EntryGrid*()> grid;
        std::function<QPushButton*()> save;
    } cases[] = {
        {"charging entry", ChargingEntry, kShown, "BILLING..tbBillDailyBill", [] { return frmCharge::existing(); },
         [] { return frmCharge::existing()->mshflexEntry; }, [] { return frmCharge::existing()->Command1[0]; }},
        {"cash assessment", CashAssessment, kCashPatient, "STATION..tbCLAssessment", [] { return frmCashAssessment::existing(); },
         [] { return frmCashAssessment::existing()->mshflexEntry; }, [] { return frmCashAssessment::existing()->Command1[0]; }},
        {"clinical assessment", ClinicalAssessment, kCashPatient, "STATION..tbCLAssessment", [] { return frmAssessmentClinical::existing(); },
         [] { return frmAssessmentClinical::existing()->mshflexEntry; }, [] { return frmAssessmentClinical::existing()->Command1[0]; }},
    };
    const auto told = [](const char* words) {
        int n = 0;
        for (const QString& text : UiScript::texts()) n += text.contains(QString::fromLatin1(words)) ? 1 : 0;
        return n;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeWindows();
        throughWorkspace(c.action)(c.patient);
        QWidget* w = c.window();
        ASSERT_NE(w, nullptr);
        auto* notice = w->findChild<QLineEdit*>(QStringLiteral("txtMessage"));
        const QString listed = notice->text();
        const int rows = count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(c.table)));
        typeHS001(c.grid());
        auto holder = TestDatabase::openAnother();
        UiScript::reset();
        queueValidationAfter(QStringLiteral("CL001"), QStringLiteral("CATH1"), [&](frmTransaction_UserValidation*) {
            holder->beginTrans();
            holder->execute(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(QString::fromLatin1(c.table)));
        });
        UiScript::queueDialog(QStringLiteral("frmRequestingDoctor"), [](QDialog*) {}); // the charging entry's, left without a doctor
        conn().setLockWait(300);
        c.save()->click();
        EXPECT_EQ(told("The save waited for the records it needs"), 1) << UiScript::texts().join(" | ").toStdString();
        for (int n = 0; n < 3; ++n) {
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(w, &activate);
        }
        EXPECT_EQ(told("waited for the records it needs"), 1) << UiScript::texts().join(" | ").toStdString();
        EXPECT_EQ(notice->text(), listed);
        conn().setLockWait(10000);
        holder->rollbackTrans();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(c.table))), rows);
    }
}

// The server gone while the user names the doctor of a charging entry's save: the notice says the
// save was not made ("Nothing was saved."), not the lost link alone; once the server is back the save
// posts once.
TEST_F(ListsNotRead, ASaveWhileTheServerIsAwaySaysNothingWasSaved)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server that goes away";
    throughWorkspace(ChargingEntry)(kShown);
    frmCharge* w = frmCharge::existing();
    ASSERT_NE(w, nullptr);
    typeHS001(w->mshflexEntry);
    const int lines = slipLines(kShown, false) + count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND RefNum <> ?"),
                                                       {kShown, kSlip});
    std::optional<ServerAway> away;
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    UiScript::queueDialog(QStringLiteral("frmRequestingDoctor"), [&](QDialog*) { away.emplace(conn()); }); // the last step asked
    w->Command1[0]->click();
    ASSERT_TRUE(away);
    const QString told = UiScript::lastText();
    EXPECT_TRUE(told.startsWith(QStringLiteral("The connection to the database server was lost, and it cannot be made again now. "
                                               "Nothing was saved.")))
        << UiScript::texts().join(" | ").toStdString();
    away.reset();
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("HS001")); // the row stays to be saved again
    scriptSave();
    w->Command1[0]->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ?"), {kShown}), lines + 1)
        << UiScript::texts().join(" | ").toStdString();
}

// The server gone while the user signs for an assessment's save: the sign-in's check could not be
// made and is told so; the save stops there, never asking again as if the user had typed a wrong
// code ("You have entered invalid user information. ...").
TEST_F(ListsNotRead, ASignInTheServerCouldNotCheckIsNotToldAsInvalid)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server that goes away";
    throughWorkspace(ClinicalAssessment)(kCashPatient);
    frmAssessmentClinical* w = frmAssessmentClinical::existing();
    ASSERT_NE(w, nullptr);
    typeHS001(w->mshflexEntry);
    const int lines = count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment"));
    std::optional<ServerAway> away;
    UiScript::reset();
    queueValidationAfter(QStringLiteral("CL001"), QStringLiteral("CATH1"), [&](frmTransaction_UserValidation*) { away.emplace(conn()); });
    w->Command1[0]->click();
    ASSERT_TRUE(away);
    away.reset();
    EXPECT_TRUE(UiScript::lastText().startsWith(QStringLiteral("The connection to the database server was lost")))
        << UiScript::texts().join(" | ").toStdString();
    EXPECT_FALSE(UiScript::texts().join(" | ").contains(QStringLiteral("invalid user information"))) << UiScript::texts().join(" | ").toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment")), lines);
}

// A reprint whose print rows another workstation holds past the lock wait is told as a print that
// waited and printed nothing ("The save waited ... Nothing was saved." was shown for it).
TEST_F(ListsNotRead, AReprintKeptWaitingIsToldAsAPrint)
{
    setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 1);
    throughWorkspace(ChargingEntry)(kShown);
    frmCharge* w = frmCharge::existing();
    ASSERT_NE(w, nullptr);
    const int row = rowOfSlip(w);
    ASSERT_GT(row, 0);
    w->MSHFlexList->setRow(row);
    QTest::keyClick(w->MSHFlexList, Qt::Key_Space);
    ASSERT_TRUE(w->cmdOption[0]->isEnabled());
    auto holder = TestDatabase::openAnother();
    holder->beginTrans();
    if (holder->engine() == Engine::PostgreSQL) holder->execute("LOCK TABLE STATION..tbCLChargePrint IN ACCESS EXCLUSIVE MODE");
    else holder->execute("DELETE FROM STATION..tbCLChargePrint WHERE ChargeSlip = 'NONE'"); // the file's write lock
    conn().setLockWait(300);
    UiScript::reset();
    ReportLog::clear();
    w->cmdOption[0]->click();
    conn().setLockWait(10000);
    holder->rollbackTrans();
    const QString told = UiScript::lastText();
    EXPECT_TRUE(told.startsWith(QStringLiteral("The print waited for the records it needs, "))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Nothing was printed."))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("saved")));
    EXPECT_TRUE(ReportLog::calls().isEmpty());
}

// The line chosen is moved to another admission by another program while the user answers the
// validation: the revocation, checking the line's admission inside its transaction, refuses in
// words and posts nothing (it reversed the charge "as listed" on the first admission's account).
TEST_F(ListsNotRead, ARevocationRefusesALineThatIsNoLongerItsAdmissions)
{
    throughWorkspace(ChargingEntry)(kShown);
    frmCharge* w = frmCharge::existing();
    ASSERT_NE(w, nullptr);
    const int row = rowOfSlip(w);
    ASSERT_GT(row, 0);
    UiScript::reset();
    UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [this](QDialog* d) {
        conn().execute("UPDATE BILLING..tbBillDailyBill SET IDNum = ? WHERE IDNum = ? AND RefNum = ?", {kHanded, kShown, kSlip});
        auto* v = static_cast<frmTransaction_UserValidation*>(d);
        QTest::keyClicks(v->txtUserID, QStringLiteral("CL001"));
        QTest::keyClicks(v->txtAccessCode, QStringLiteral("CATH1"));
        QTest::keyClicks(v->txtRemarks, QStringLiteral("WRONG PATIENT"));
        QTest::keyClick(v->txtAccessCode, Qt::Key_Return);
    });
    w->MSHFlexList->setRow(row);
    QTest::keyClick(w->MSHFlexList, Qt::Key_Space);
    w->cmdOption[1]->click();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmTransaction_UserValidation")});
    const QString told = UiScript::lastText();
    EXPECT_TRUE(told.contains(QStringLiteral("of charge slip %1 is not a charge of admission %2 as stored now").arg(kSlip, kShown)))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral("Nothing was revoked. Click Refresh and choose the line again."))) << told.toStdString();
    EXPECT_EQ(slipLines(kShown, true) + slipLines(kHanded, true), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbBillAdjustInfo WHERE IDNum IN (?, ?)", {kShown, kHanded}), 0);
    EXPECT_EQ(rowOfSlip(w), 0) << "the list read again shows the admission's own lines";
}

// The workspace handed a patient whose assessments are held past the lock wait, and the cash and
// the clinical assessment entries opened while they are held: each list says it could not be read (never "No
// Assessment Entered" over stored lines), and the notice says a read waited (the server's own
// "canceling statement due to lock timeout" was shown).
TEST_F(ListsNotRead, AnAssessmentListThatCannotBeReadSaysSo)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a session that holds a table";
    const QString withLines =
        conn().scalar("SELECT A.IDNum FROM STATION..tbCLAssessment A JOIN PATIENT_DATA..tbPatient P ON P.IDNum = A.IDNum "
                      "GROUP BY A.IDNum ORDER BY COUNT(*) DESC, A.IDNum LIMIT 1")
            .toString();
    const QString cashPatient = QStringLiteral("2026900003"); // whose cash assessment entry opens
    ASSERT_FALSE(withLines.isEmpty());
    // first a patient with none: the workspace's list says so
    WorkspaceHandOff::OpenFromList(hospNumOf(kHanded), kHanded);
    frmFinal* ws = frmFinal::existing();
    ASSERT_NE(ws, nullptr);
    ASSERT_EQ(count("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE IDNum = ?", {kHanded}), 0);
    EXPECT_EQ(ws->txtMessage->text(), QStringLiteral("No Assessment Entered"));

    auto holder = TestDatabase::openAnother();
    holder->beginTrans();
    holder->execute("LOCK TABLE STATION..tbCLAssessment IN ACCESS EXCLUSIVE MODE");
    conn().setLockWait(300);
    UiScript::reset();
    WorkspaceHandOff::OpenFromList(hospNumOf(withLines), withLines);
    EXPECT_EQ(ws->Patient.IDNum.trimmed(), withLines);
    EXPECT_FALSE(ws->txtMessage->isHidden());
    EXPECT_EQ(ws->txtMessage->text(), kNotRead);
    EXPECT_LE(ws->MSHFlexList->Rows(), 2);
    ASSERT_FALSE(UiScript::shown().isEmpty());
    EXPECT_TRUE(UiScript::lastText().contains(QStringLiteral("The reading waited for the records it needs"))) << UiScript::lastText().toStdString();

    WorkspaceHandOff::OpenFromList(hospNumOf(cashPatient), cashPatient);
    UiScript::reset();
    ws->cmdNextPatient_Click(CashAssessment);
    frmCashAssessment* cash = frmCashAssessment::existing();
    ASSERT_NE(cash, nullptr);
    ASSERT_FALSE(UiScript::shown().isEmpty());
    const QString told = UiScript::shown().first().text;
    EXPECT_TRUE(told.contains(QStringLiteral("The reading waited for the records it needs"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("canceling statement"))) << told.toStdString();
    EXPECT_FALSE(cash->txtMessage->isHidden());
    EXPECT_EQ(cash->txtMessage->text(), kNotRead);
    // the clinical departments' entry the same
    UiScript::reset();
    ws->cmdNextPatient_Click(ClinicalAssessment);
    frmAssessmentClinical* clinical = frmAssessmentClinical::existing();
    conn().setLockWait(10000);
    holder->rollbackTrans();
    ASSERT_NE(clinical, nullptr);
    EXPECT_FALSE(UiScript::shown().isEmpty());
    EXPECT_FALSE(clinical->txtMessage->isHidden());
    EXPECT_EQ(clinical->txtMessage->text(), kNotRead);

    // read again at the next action: the stored lines
    WorkspaceHandOff::OpenFromList(hospNumOf(withLines), withLines);
    UiScript::reset();
    ws->cmdView_Click(0);
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
    EXPECT_GT(ws->MSHFlexList->Rows(), 1);
    EXPECT_TRUE(ws->txtMessage->isHidden());
}

// The charges' table changed under the statements the program keeps (a column the list shows made
// wider by a newer build): the list the hand-off sends ahead is read afresh and shown, and so is
// Refresh's (the server's "cached plan must not change result type" was shown and the list of the
// admission before stayed).
TEST_F(ListsNotRead, AListReadAheadAfterItsTableChangedIsReadAfresh)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "the statements kept on the server and the reads sent ahead";
    throughWorkspace(ChargingEntry)(kShown);
    throughWorkspace(ChargingEntry)(kHanded);
    frmCharge* w = frmCharge::existing();
    ASSERT_NE(w, nullptr);
    for (const int width : {41, 20}) {
        SCOPED_TRACE(width);
        TestDatabase::changeSchema(conn(), QStringLiteral("ALTER TABLE BILLING..tbBillDailyBill ALTER COLUMN UserID TYPE VARCHAR(%1)").arg(width),
                                   width == 20);
        UiScript::reset();
        throughWorkspace(ChargingEntry)(width == 41 ? kShown : kHanded);
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
        EXPECT_EQ(rowOfSlip(w) > 0, width == 41);
        EXPECT_NE(w->txtMessage->text(), kNotRead);
    }
}

// The receivable update's own search picks the next admission while another session holds the
// charges: the list shows no line of the admission before and says it could not be read.
TEST_F(ListsNotRead, TheReceivableUpdatePickingAPatientWhoseListCannotBeReadShowsNobodysLines)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a session that holds a table";
    // admissions the receivable update's search lists
    const QString shown = QStringLiteral("2026900004"), handed = QStringLiteral("2026000016");
    const QString slip = QStringLiteral("C1002\u00C3");
    postCharge(shown, slip);
    pickInReceivableSearch(shown);
    frmRecievable* w = frmRecievable::existing();
    ASSERT_NE(w, nullptr);
    const auto slipListed = [w, slip] {
        for (int r = 1; r < w->MSHFlexList->Rows(); ++r)
            if (w->MSHFlexList->TextMatrix(r, PostedChargeRow::ChargeSlip) == slip) return true;
        return false;
    };
    ASSERT_TRUE(slipListed());
    auto holder = TestDatabase::openAnother();
    holder->beginTrans();
    holder->execute("LOCK TABLE BILLING..tbBillDailyBill IN ACCESS EXCLUSIVE MODE");
    conn().setLockWait(300);
    UiScript::reset();
    pickInReceivableSearch(handed);
    conn().setLockWait(10000);
    holder->rollbackTrans();
    EXPECT_FALSE(slipListed());
    EXPECT_FALSE(w->txtMessage->isHidden());
    EXPECT_EQ(w->txtMessage->text(), kNotRead);
    EXPECT_FALSE(UiScript::shown().isEmpty());
}
