// The save on the receivable update window as the user drives it: the blank refusal, the rows
// checked first, a failed save keeping the rows, and a save that posts, prints, empties the
// grids and lists the new charges; a revocation from the list, and the list read again after it.
#include "support/FocusMark.h"
#include "support/ListItems.h"
#include "receivables/LateChargeFixture.h"
#include "access/AccessTestSupport.h"
#include "support/ScriptedValidation.h"
#include "support/ServerLink.h"
#include "support/TableOutOfReach.h"
#include "support/TypeKeys.h"

#include "access/frmTransaction_UserValidation.h"
#include "charging/ChargePostedList.h"
#include "charging/ChargeRevocation.h"
#include "charging/ChargeSave.h"
#include "components/login/clsCurrentuser.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"
#include "receivables/ReceivablePackageItems.h"
#include "receivables/frmRecievable.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <tuple>

namespace {

class LateChargeWindowTest : public LateChargeTest {
protected:
    void TearDown() override
    {
        delete frmRecievable::existing();
        LateChargeTest::TearDown();
    }
    frmRecievable* open()
    {
        frmRecievable* w = frmRecievable::instance();
        w->txtPatient->setText(QStringLiteral("SANTOS, MARIA"));
        w->txtPno->setText(QStringLiteral("T9002"));
        w->txtID->setText(QStringLiteral("TX0001"));
        w->txtAge->setText(QStringLiteral("54"));
        w->txtSex->setText(QStringLiteral("F"));
        w->txtRoom->setText(QStringLiteral("205"));
        w->txtDoctor2->setText(QStringLiteral("DR. CRUZ"));
        w->Patient = ReceivablePatient{.hospNum = QStringLiteral("T9002"),
                                       .idNum = QStringLiteral("TX0001"),
                                       .company = QStringLiteral("PERSONAL"),
                                       .room = QStringLiteral("205"),
                                       .membership = QStringLiteral("NON-MEMBER"),
                                       .admType = QStringLiteral("REGULAR")};
        w->Command1[0]->setEnabled(true);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        UiScript::reset(); // only what the save shows counts
        return w;
    }
    // The widget holding the focus; the window activated first, as a window system activates a window shown.
    static QWidget* focused(frmRecievable* w)
    {
        if (!QApplication::focusWidget()) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return QApplication::focusWidget();
    }
    // Rows as the item entry leaves them, with the empty row behind.
    void fill(frmRecievable* w, const ReceivableEntryRows& rows)
    {
        EntryGrid& g = *w->mshflexEntry;
        g.setRows(int(rows.size()) + 2);
        for (int r = 0; r < rows.size(); ++r) {
            const ReceivableEntryRow& e = rows[r];
            const int row = r + 1;
            g.setTextMatrix(row, ReceivableEntryRow::Dept, e.dept);
            g.setTextMatrix(row, ReceivableEntryRow::ItemCode, e.itemCode);
            g.setTextMatrix(row, ReceivableEntryRow::Description, e.description);
            g.setTextMatrix(row, ReceivableEntryRow::Qty, e.qty);
            g.setTextMatrix(row, ReceivableEntryRow::UnitPrice, e.unitPrice);
            g.setTextMatrix(row, ReceivableEntryRow::Amount, e.amount);
            g.setTextMatrix(row, ReceivableEntryRow::Location, e.location);
            g.setTextMatrix(row, ReceivableEntryRow::PackageCode, e.packageCode);
            g.setTextMatrix(row, ReceivableEntryRow::DosageID, e.dosageId);
        }
    }
};


TEST_F(LateChargeWindowTest, ABlankGridAndARowWithoutDosageAreRefusedBeforeAnyQuestion)
{
    frmRecievable* w = open();
    // more rows than one, none complete
    fill(w, lateRows({{"HS", "HS001", "ECG", "1", "0"}}));
    w->Command1[0]->click();
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(UiScript::lastText(), "Can't Save a Blank Charge!! Enter a Charge first.....");
    EXPECT_EQ(LastShown().style, vbExclamation);

    setStationParameter(QStringLiteral("CLShowDosagePostMedicines"), QStringLiteral("1"));
    UiScript::reset();
    fill(w, lateRows({{"HS", "HS001", "ECG", "1", "450"}, {"PH", "MED0201", "HEPARIN", "1", "410", "20"}}));
    w->Command1[0]->click();
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_TRUE(UiScript::lastText().startsWith(QStringLiteral("DOSAGE ID for ")));
    EXPECT_EQ(LastShown().title, "Notification");
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001'")), 0);
}

TEST_F(LateChargeWindowTest, AFailedSaveKeepsTheRowsAndASecondSavePostsOnce)
{
    frmRecievable* w = open();
    fill(w, lateRows({{"HS", "HS001", "ECG", "1", "450"}, {"PH", "MED0201", "HEPARIN", "1", "410", "20", "", "D1"}}));
    {
        TableOutOfReach away(conn(), QStringLiteral("STATION..tbCLChargePrint"));
        queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
        w->Command1[0]->click();
    }
    EXPECT_EQ(LastShown().title, "Notification"); // the common error notice
    EXPECT_EQ(w->mshflexEntry->TextMatrix(2, ReceivableEntryRow::ItemCode), "MED0201");
    EXPECT_EQ(counter(), 700);
    EXPECT_TRUE(w->Command1[0]->isEnabled());

    UiScript::reset();
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w->Command1[0]->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001'")), 2);
}

// The commit of a save is sent and its answer lost (the server ends the session while the COMMIT
// runs): the program asks the database once it connects again and says what became of the save, the
// window reads again (a kept line listed and gone from the entry, a line not kept left to save), and
// a second Save never posts it twice.
TEST_F(LateChargeWindowTest, ASaveWhoseCommitAnswerWasLostIsToldKeptOrNotAndNeverPostedTwice)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    const QString ecgLines = QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND ItemID = 'HS001'");
    struct Case {
        LostCommitAnswer::Outcome outcome;
        QString told;
        int linesAfter;
    };
    const Case cases[] = {{LostCommitAnswer::Outcome::Kept, QStringLiteral("The last save was kept: saved as slip %1; its slip was not printed: choose its line in the list and Reprint it.").arg(slipNo(700)), 1},
                          {LostCommitAnswer::Outcome::NotKept, QStringLiteral("The last save was not kept: nothing of it was saved."), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told.toStdString());
        conn().execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001'"));
        conn().execute(QStringLiteral("UPDATE STATION..tbCLChargeSlip SET Chargeslip = 700 WHERE StationID = 'CL'"));
        frmRecievable* w = open();
        w->Command1[5]->click(); // "Refres&h": no charge listed
        fill(w, lateRows({{"HS", "HS001", "ECG", "1", "360"}}));
        UiScript::reset();
        {
            LostCommitAnswer lost(conn(), c.outcome);
            queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
            lost.runWhileCommitting([&] { w->Command1[0]->click(); });
        }
        const QStringList said = UiScript::texts();
        ASSERT_EQ(said.size(), 3) << said.join(QLatin1Char('|')).toStdString(); // the confirmation, the notice, the outcome
        EXPECT_TRUE(said[1].contains(QLatin1String("Whether it was kept is not known yet"))) << said[1].toStdString();
        EXPECT_EQ(said[2], c.told);
        EXPECT_EQ(count(ecgLines), c.linesAfter);
        const bool kept = c.linesAfter == 1;
        EXPECT_EQ(w->mshflexEntry->TextMatrix(1, ReceivableEntryRow::ItemCode), kept ? QString() : QStringLiteral("HS001"));
        EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 2), kept ? QStringLiteral("HS001") : QString());
        EXPECT_TRUE(w->Command1[0]->isEnabled());

        // Save again: a kept line is no longer on the entry; one not kept is saved now, once
        UiScript::reset();
        if (!kept) queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
        w->Command1[0]->click();
        if (kept) EXPECT_EQ(UiScript::lastText(), "Can't Save a Blank Charge!! Enter a Charge first.....");
        EXPECT_EQ(count(ecgLines), 1);
        delete w;
    }
}

// While the server cannot be reached after the answer was lost, Save is refused in words, with
// nothing asked or posted; once it is back the next Save tells the outcome first and saves nothing.
TEST_F(LateChargeWindowTest, WhileALostSavesOutcomeCannotBeLearntSaveIsRefusedInWords)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    const QString ecgLines = QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND ItemID = 'HS001'");
    frmRecievable* w = open();
    fill(w, lateRows({{"HS", "HS001", "ECG", "1", "360"}}));
    LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    lost.runWhileCommitting([&] { w->Command1[0]->click(); }, true);
    EXPECT_EQ(UiScript::texts().size(), 2); // the confirmation and the notice: the outcome could not be asked yet
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, ReceivableEntryRow::ItemCode), "HS001");

    UiScript::reset();
    w->Command1[0]->click();
    EXPECT_EQ(UiScript::texts(), QStringList{"Whether the last save was kept is not known yet: the database server cannot be reached to "
                                             "ask it. Nothing was saved now; the program asks again at your next save."});
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());

    lost.reachableAgain();
    UiScript::reset();
    w->Command1[0]->click();
    // asked at this Save, which was therefore not made
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("The last save was kept: saved as slip %1; its slip was not printed: choose its line in the list and Reprint it. Nothing else was saved: look at "
                                                            "what the window shows now before saving again.")
                                                 .arg(slipNo(700))});
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    EXPECT_EQ(count(ecgLines), 1);
    EXPECT_TRUE(w->mshflexEntry->TextMatrix(1, ReceivableEntryRow::ItemCode).isEmpty());
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 2), "HS001");
}

TEST_F(LateChargeWindowTest, ASavePostsPrintsEmptiesTheGridsAndListsTheNewCharges)
{
    frmRecievable* w = open();
    Check_If_Package(conn(), QStringLiteral("PK"), QStringLiteral("PKT1"), *w->mshflexPackageItems);
    ASSERT_EQ(PackageGridRows(*w->mshflexPackageItems).size(), 2);
    fill(w, lateRows({{"PK", "PKT1", "PACKAGE ONE", "1", "5000"}, {"PH", "MED0201", "HEPARIN", "1", "410", "20", "", "D1"}}));
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    UiScript::queueAnswer(vbYes); // the confirmation
    UiScript::queueAnswer(vbYes); // the pre-printed form
    w->Command1[0]->click();

    const QStringList texts = UiScript::texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(ShownBox(0).title, "Important Message");
    EXPECT_EQ(texts.last(), "Print Charge Slip! [YES] Pre-printed Form [NO] Blank Paper");
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const ReportCall& slip = ReportCallAt(0);
    EXPECT_EQ(slip.fileName(), "Charge_Slip_New.RPT");
    EXPECT_EQ(slip.caption, "Print ChargeSlip");
    EXPECT_EQ(slip.params.value(0).toString(), slipNo(700));
    EXPECT_EQ(slip.params.value(5).toString(), "PERSONAL");
    EXPECT_EQ(slip.params.value(4).toString(), "NON-MEMBER");
    EXPECT_TRUE(slip.params.value(13).toString().startsWith(QStringLiteral("(CL002) ")));
    EXPECT_EQ(slip.params.value(15).toString(), "ORIGINAL COPY");
    // posted: the package billed, its stock items issued, the medicine on the stock card
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = ?"), {slipNo(700)}), 3);
    // the grids start afresh and the list shows the new charges
    EXPECT_EQ(w->mshflexEntry->Rows(), 2);
    EXPECT_TRUE(w->mshflexEntry->TextMatrix(1, ReceivableEntryRow::ItemCode).isEmpty());
    EXPECT_TRUE(PackageGridRows(*w->mshflexPackageItems).isEmpty());
    EXPECT_TRUE(w->MSHFlexList->isEnabled());
    QStringList listed;
    for (int r = 1; r < w->MSHFlexList->Rows(); ++r) listed << w->MSHFlexList->TextMatrix(r, 2);
    EXPECT_EQ(listed, (QStringList{"PKT1", "MED0201"}));
}

TEST_F(LateChargeWindowTest, ADoubleClickOnAPostedLineRevokesItAndTheListShowsTheReversal)
{
    SaveReceivableRows(conn(), input(lateRows({{"HS", "HS001", "ECG 12 LEADS", "1", "450"}})));
    frmRecievable* w = open();
    w->Command1[5]->click(); // "Refres&h"
    ASSERT_TRUE(w->MSHFlexList->isEnabled());
    ASSERT_EQ(w->MSHFlexList->TextMatrix(1, 2), "HS001");
    w->MSHFlexList->setRow(1);
    w->cmdOption[0]->setEnabled(true);
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false; // the window read the hospital's settings
    AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("ENTERED TWICE"));
    UiScript::queueAnswer(vbYes); // the question
    UiScript::queueAnswer(vbNo);  // a validation that failed would end here
    Q_EMIT w->MSHFlexList->DblClick();
    EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    EXPECT_EQ(UiScript::texts().value(0), "Are you sure you want to revoke this item?");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND Amount < 0")), 1);
    // the reloaded list holds the line and its reversal
    EXPECT_EQ(w->MSHFlexList->Rows(), 3);
    EXPECT_EQ(w->MSHFlexList->TextMatrix(2, 5).left(1), "-");
}

// The list's note: "Use the Arrow Keys to choose and then press the Enter Key or Double Click the
// Charges": a line chosen by the arrows and Space (or Enter) enables Reprint and Revoke as a click
// does, and Revoke acts on it; Enter on the line chosen asks its revocation, as the double-click does.
TEST_F(LateChargeWindowTest, ALineChosenByKeysIsRevokedByKeys)
{
    SaveReceivableRows(conn(), input(lateRows({{"HS", "HS001", "ECG 12 LEADS", "1", "450"}, {"HS", "HS002", "HOLTER", "1", "900"}})));
    frmRecievable* w = open();
    w->Command1[5]->click(); // "Refres&h"
    ListGrid* list = w->MSHFlexList;
    ASSERT_EQ(list->Rows(), 3);
    ASSERT_EQ(list->TextMatrix(2, 2), "HS002");
    ASSERT_TRUE(focused(w));
    ASSERT_TRUE(tabTo(list));
    EXPECT_FALSE(w->cmdOption[1]->isEnabled());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(w->cmdOption[0]->isEnabled(), Session.HospitalInfo.IsPrintChargeSlip);
    EXPECT_TRUE(w->cmdOption[1]->isEnabled());
    EXPECT_TRUE(UiScript::shown().isEmpty());
    ASSERT_TRUE(tabTo(w->cmdOption[1]));
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false; // the window read the hospital's settings
    AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("ENTERED TWICE"));
    UiScript::queueAnswer(vbYes); // the question
    UiScript::queueAnswer(vbNo);  // a validation that failed would end here
    QTest::keyClick(w->cmdOption[1], Qt::Key_Space);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND Amount < 0")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND Amount = -900")), 1);
    // the list read again stands on a line nobody chose: Revoke is off and the keys are back on the
    // list, where the next key revokes nothing
    EXPECT_FALSE(w->cmdOption[1]->isEnabled());
    ExpectKeysOnTheListOnceActive(list);
    int asked = int(UiScript::shown().size());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) QTest::keyClick(list, key); // chooses the line in front, revokes nothing
    EXPECT_EQ(int(UiScript::shown().size()), asked);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND Amount < 0")), 1);

    // a line chosen (Revoke on), the arrows to the first one, Enter: its question at once
    ASSERT_TRUE(w->cmdOption[1]->isEnabled());
    for (int n = 0; n < 3 && list->Row() != 1; ++n) QTest::keyClick(list, list->Row() > 1 ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(list->TextMatrix(list->Row(), 2), "HS001");
    asked = int(UiScript::shown().size());
    UiScript::queueAnswer(vbNo);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(int(UiScript::shown().size()), asked + 1);
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Are you sure you want to revoke this item?"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND Amount < 0")), 1);
}

// A line another workstation revoked is refused as having nothing left, whether that happened before
// the double-click or while this one was being validated; either way the list is read again and
// shows the reversal, so the line no longer looks open.
TEST_F(LateChargeWindowTest, ALineRevokedElsewhereIsRefusedAndTheListShowsItsReversal)
{
    SaveReceivableRows(conn(), input(lateRows({{"HS", "HS001", "ECG 12 LEADS", "1", "450"}, {"HS", "HS002", "TREADMILL STRESS TEST", "1", "3500"}})));
    const auto revokeElsewhere = [this](const PostedCharge& charge) {
        ChargeRevocation::Reversal r;
        r.hospNum = QStringLiteral("T9002");
        r.idNum = QStringLiteral("TX0001");
        r.room = QStringLiteral("205");
        r.patientType = QStringLiteral("I");
        r.userID = QStringLiteral("CL001");
        r.reason = QStringLiteral("ENTERED TWICE");
        r.when = conn().serverDateTime().addSecs(1); // after the save, as the list orders lines by time
        r.charge = charge;
        r.lateCharge = true;
        ASSERT_EQ(ChargeRevocation::Post(conn(), r), ChargeRevocation::Outcome::Revoked);
    };
    const struct {
        const char* item;
        bool duringValidation;
    } cases[] = {{"HS001", false}, {"HS002", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duringValidation ? "revoked while this one was validated" : "revoked before the double-click");
        const auto rowsOf = [&c](const ListGrid& list) {
            QStringList amounts;
            for (int r = 1; r < list.Rows(); ++r)
                if (list.TextMatrix(r, 2) == QLatin1String(c.item)) amounts << list.TextMatrix(r, 5);
            return amounts;
        };
        frmRecievable* w = open();
        w->Command1[5]->click(); // "Refres&h"
        ASSERT_EQ(rowsOf(*w->MSHFlexList).size(), 1);
        int row = 1;
        while (w->MSHFlexList->TextMatrix(row, 2) != QLatin1String(c.item)) ++row;
        w->MSHFlexList->setRow(row);
        const PostedCharge charge = PostedCharge::FromList(*w->MSHFlexList, row);
        Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false;
        if (c.duringValidation) {
            UiScript::queueAnswer(vbYes); // the question
            UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [&](QDialog* d) {
                revokeElsewhere(charge);
                auto* v = static_cast<frmTransaction_UserValidation*>(d);
                QTest::keyClicks(v->txtUserID, QStringLiteral("CL002"));
                QTest::keyClick(v->txtUserID, Qt::Key_Return);
                v->txtRemarks->setPlainText(QStringLiteral("ENTERED TWICE"));
                QTest::keyClicks(v->txtAccessCode, QStringLiteral("CATH2"));
                QTest::keyClick(v->txtAccessCode, Qt::Key_Return);
            });
        } else {
            revokeElsewhere(charge);
        }
        Q_EMIT w->MSHFlexList->DblClick();
        EXPECT_EQ(UiScript::lastText(), "Can't Cancel this Charges. The Total Amount is already Zero!");
        // reversed once, by the other workstation
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND ItemID = ? AND Amount < 0"),
                        {c.item}),
                  1);
        // the list read again: the line and the other workstation's reversal
        const QStringList amounts = rowsOf(*w->MSHFlexList);
        EXPECT_EQ(amounts.size(), 2);
        EXPECT_EQ(amounts.value(1).left(1), "-");
        delete frmRecievable::existing();
    }
}

// A package revoked from the list brings back what its save issued, found in what that save
// recorded, whatever the revenue codes say by then: a package charged here whose department is no
// longer a package revenue, and a package the charging entry charged (its items in the department's
// log book). Each item goes back to the stock room it left, on the room's own row.
TEST_F(LateChargeWindowTest, ARevokedPackageBringsBackWhatItsSaveIssued)
{
    const auto onHand = [this](const char* location, const char* item) {
        return conn().scalar(QStringLiteral("SELECT COALESCE(SUM(OnHand), 0) FROM INVENTORY..tbInvLocationStock WHERE LocationID = ? AND ItemID = ?"),
                             {location, item}).toDouble();
    };
    const struct {
        const char* what;
        std::function<void(frmRecievable*)> charge;
        const char* package;
    } cases[] = {
        {"charged here",
         [this](frmRecievable* w) {
             Check_If_Package(conn(), QStringLiteral("PK"), QStringLiteral("PKT1"), *w->mshflexPackageItems);
             fill(w, lateRows({{"PK", "PKT1", "PACKAGE ONE", "1", "5000"}}));
             queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
             UiScript::queueAnswer(vbYes); // the confirmation
             UiScript::queueAnswer(vbYes); // the pre-printed form
             w->Command1[0]->click();
             // the department is no package revenue any more
             conn().execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRevenueCode SET Ispackage = 0 WHERE RevenueID = 'PK'"));
         },
         "PKT1"},
        {"charged in the charging entry",
         [this](frmRecievable*) {
             ChargeSaveInput in;
             in.hospNum = QStringLiteral("T9002");
             in.idNum = QStringLiteral("TX0001");
             in.room = QStringLiteral("205");
             in.stationCode = in.counterStation = QStringLiteral("CL");
             in.patientType = QStringLiteral("I");
             in.userId = QStringLiteral("CL001");
             for (const auto& [dept, item, location, amount] : {std::tuple{"PH", "MED0201", "20", 96000}, {"CS", "SUP0002", "21", 240000}}) {
                 ChargeEntryLine l;
                 l.dept = QString::fromLatin1(dept);
                 l.itemCode = l.description = l.dosageID = QString::fromLatin1(item);
                 l.quantity = l.packageQty = 2;
                 l.unitPrice = l.amount = Money::fromCentavos(amount);
                 l.location = QString::fromLatin1(location);
                 l.packageCode = QStringLiteral("TPKG1");
                 l.packageAmount = Money::fromCentavos(500000);
                 in.lines << l;
             }
             // charged while the stay was open, before billing closed it for late charges
             const QVariant billed = conn().scalar(QStringLiteral("SELECT BillingDate FROM PATIENT_DATA..tbPatient WHERE IDNum = 'TX0001'"));
             conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IDNum = 'TX0001'"));
             ASSERT_FALSE(SaveChargeRows(conn(), in).slipNumber.isEmpty());
             conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IDNum = 'TX0001'"), {billed});
         },
         "TPKG1"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const double heparin = onHand("20", "MED0201"), sheath = onHand("21", "SUP0002");
        frmRecievable* w = open();
        k.charge(w);
        ASSERT_LT(onHand("20", "MED0201"), heparin) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        UiScript::reset();
        w->Command1[5]->click(); // "Refres&h"
        int row = 1;
        while (row < w->MSHFlexList->Rows() && w->MSHFlexList->TextMatrix(row, 2) != QLatin1String(k.package)) ++row;
        ASSERT_LT(row, w->MSHFlexList->Rows());
        w->MSHFlexList->setRow(row);
        Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false;
        AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("NOT DONE"));
        UiScript::queueAnswer(vbYes); // the question
        Q_EMIT w->MSHFlexList->DblClick();
        EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Are you sure you want to revoke this item?")});
        EXPECT_EQ(count(QStringLiteral("SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND ItemID = ?"), {k.package}), 0);
        EXPECT_DOUBLE_EQ(onHand("20", "MED0201"), heparin);
        EXPECT_DOUBLE_EQ(onHand("21", "SUP0002"), sheath);
        for (const char* item : {"MED0201", "SUP0002"})
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvLocationStock WHERE ItemID = ? AND LocationID IN ('20', '21')"), {item}), 1)
                << item;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCathLabLogBook WHERE IDNum = 'TX0001' AND COALESCE(RecordStatus, '') <> 'R'")), 0);
        delete frmRecievable::existing();
    }
}

// The late charges go to the patient the window holds and its slip names that patient, even when
// the header's boxes were changed after the pick.
TEST_F(LateChargeWindowTest, TheSaveChargesThePatientHeldWhateverTheBoxesShow)
{
    frmRecievable* w = open();
    w->txtID->setText(QStringLiteral("TX0009"));
    w->txtPno->setText(QStringLiteral("T0000"));
    w->txtRoom->setText(QStringLiteral("999"));
    fill(w, lateRows({{"HS", "HS001", "ECG", "1", "450"}, {"PH", "MED0201", "HEPARIN", "1", "410", "20", "", "D1"}}));
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    UiScript::queueAnswer(vbYes); // the confirmation
    UiScript::queueAnswer(vbYes); // the pre-printed form
    w->Command1[0]->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = ? AND IDNum = 'TX0001' AND RoomID = '205'"),
                    {slipNo(700)}),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = ? AND HospNum = 'T9002' AND RoomID = '205'"),
                    {slipNo(700)}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0009'")), 0);
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const QVariantList& printed = ReportCallAt(0).params;
    EXPECT_EQ(printed.value(2).toString(), "T9002");
    EXPECT_EQ(printed.value(6).toString(), "205");
    EXPECT_EQ(printed.value(7).toString(), "TX0001");
}

// The receivable section invoices the account while the window holds it: the save is refused in
// the search's words with nothing posted and no number used, and so is a revocation of a line.
TEST_F(LateChargeWindowTest, AnAccountInvoicedSinceThePickTakesNoLateChargeAndNoRevocation)
{
    SaveReceivableRows(conn(), input(lateRows({{"HS", "HS001", "ECG 12 LEADS", "1", "450"}})));
    frmRecievable* w = open();
    w->Command1[5]->click(); // "Refres&h": the posted line is listed
    ASSERT_EQ(w->MSHFlexList->TextMatrix(1, 2), "HS001");
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET InvoiceDate = ? WHERE IDNum = 'TX0001'"),
                   {QDateTime(QDate(2026, 12, 1), QTime(8, 0))});
    const QString invoiced = QStringLiteral("Record indicates that the Patient's Account was already been invoiced ! \r\n Please contact "
                                            "Accounts Receivable Section......");
    const int slips = counter();

    fill(w, lateRows({{"HS", "HS002", "TREADMILL STRESS TEST", "1", "3500"}}));
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    UiScript::queueAnswer(vbYes); // the confirmation
    w->Command1[0]->click();
    ASSERT_FALSE(UiScript::shown().isEmpty());
    EXPECT_EQ(LastShown().text, invoiced);
    EXPECT_EQ(LastShown().title, "Message");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001'")), 1);
    EXPECT_EQ(counter(), slips);
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, ReceivableEntryRow::ItemCode), "HS002"); // the rows stay
    EXPECT_TRUE(ReportLog::calls().isEmpty());

    UiScript::reset();
    w->MSHFlexList->setRow(1);
    w->cmdOption[0]->setEnabled(true);
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false;
    AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("ENTERED TWICE"));
    UiScript::queueAnswer(vbYes); // the question
    UiScript::queueAnswer(vbNo);  // a validation that failed would end here
    Q_EMIT w->MSHFlexList->DblClick();
    EXPECT_TRUE(UiScript::texts().contains(invoiced));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND Amount < 0")), 0);
}

} // namespace

namespace {

// The Heart Station's HOLTER MONITORING (its code CL101 is also the cath lab's link to a package)
// is a service: charged a second time, it is posted again, never refused as a package charged twice.
TEST_F(LateChargeWindowTest, AServiceWhoseCodeIsAlsoAPackageLinkIsChargedAgain)
{
    frmRecievable* w = open();
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        UiScript::reset();
        fill(w, lateRows({{"HS", "CL101", "HOLTER MONITORING", "1", "4800"}}));
        queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
        UiScript::queueAnswer(vbYes); // the confirmation
        UiScript::queueAnswer(vbYes); // the pre-printed form
        w->Command1[0]->click();
        EXPECT_FALSE(UiScript::texts().join(QLatin1Char('|')).contains(QStringLiteral("previously charged")))
            << UiScript::texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'TX0001' AND RevenueID = 'HS' "
                                       "AND ItemID = 'CL101' AND Amount > 0")),
                  save + 1);
    }
}

} // namespace
