// The charging entry's list of charges on the user's road: the main window shown, the case list
// brought forward by the toolbar, a row double-clicked, the workspace's Charging Entry clicked. The
// list is read once per click, its first opening included, and what another workstation posted
// meanwhile shows when the main window is activated again and at the next click.
#include "shell/ShellTest.h"
#include "support/ListItems.h"
#include "support/ScriptedValidation.h"

#include "charging/ChargePostedList.h"
#include "charging/ChargingComponents.h"
#include "charging/frmCharge.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/ui/ListGrid.h"
#include "components/login/clsCurrentuser.h"
#include "shared/modGlobals.h"

#include <QApplication>
#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

class ChargingListReads : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        showMainWindow();
    }
    // The statements a step sends that read the admission's bill lines.
    QStringList billReadsOf(const std::function<void()>& step)
    {
        const QRegularExpression bill(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(
                                          Dialect::tableName(conn().engine(), QStringLiteral("BILLING..tbBillDailyBill")))),
                                      QRegularExpression::CaseInsensitiveOption);
        QStringList reads;
        conn().setStatementObserver([&](const QString& sql, const QVariantList&) {
            if (sql.contains(bill)) reads << sql;
        });
        step();
        conn().setStatementObserver({});
        return reads;
    }
    // A charge line of the admission as another workstation posts it: on a connection of its own,
    // unheard by this program's windows.
    void postedElsewhere(const QString& id, const QString& slip)
    {
        const std::unique_ptr<Connection> other = Connection::open(conn().settings());
        other->execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                      "Amount, UserID, RoomID) VALUES (?, ?, 'HS', 'D', 'HS001', 1, ?, 450, 'CL002', '205')"),
                       {id, QDateTime(QDate(2026, 12, 10), QTime(9, 15)), slip});
    }
    // A statement sent on a connection of its own, as another workstation or program sends it.
    void changedElsewhere(const QString& sql, const QVariantList& values = {})
    {
        const std::unique_ptr<Connection> other = Connection::open(conn().settings());
        other->execute(sql, values);
    }
    // The main window left for another window and activated again (the nurse back from another program).
    void activatedAgain()
    {
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        settle();
        ASSERT_FALSE(w->isActiveWindow());
        w->activateWindow();
        settle();
        ASSERT_TRUE(w->isActiveWindow());
    }
    static int rowsListing(const frmCharge* entry, const QString& slip)
    {
        int n = 0;
        for (int r = 1; r < entry->MSHFlexList->Rows(); ++r) n += entry->MSHFlexList->TextMatrix(r, PostedChargeRow::ChargeSlip) == slip;
        return n;
    }
};

TEST_F(ChargingListReads, EachClickReadsTheListOnceAndAPostingElsewhereShowsAtTheNextActivation)
{
    const QString first = QStringLiteral("2026000002"), second = QStringLiteral("2026000003"); // SANTOS, UY
    const ChargingComponents components(conn()); // as the start-up makes them
    postedElsewhere(first, QStringLiteral("C7001"));
    frmFinal* ws = workspaceFromList(first);
    ASSERT_TRUE(ws);
    const auto clickChargingEntry = [&] {
        QTest::mouseClick(ws->cmdNextPatient[5], Qt::LeftButton);
        settle();
    };

    // the first opening: shown, brought forward and activated, one reading of the list
    const QStringList opening = billReadsOf(clickChargingEntry);
    frmCharge* entry = frmCharge::existing();
    ASSERT_TRUE(entry) << UiScript::lastText().toStdString();
    ASSERT_EQ(entry->Patient.IDNum, first);
    EXPECT_EQ(rowsListing(entry, QStringLiteral("C7001")), 1);
    const QStringList oneReading = billReadsOf([&] { entry->cmdRefresh->click(); });
    ASSERT_FALSE(oneReading.isEmpty());
    EXPECT_EQ(opening.size(), oneReading.size()) << opening.join(QStringLiteral("\n")).toStdString();

    // a change of admission: the workspace handed the other one, its Charging Entry clicked
    ASSERT_EQ(workspaceFromList(second), ws);
    ASSERT_EQ(ws->Patient.IDNum, second);
    EXPECT_EQ(billReadsOf(clickChargingEntry).size(), oneReading.size());
    ASSERT_EQ(entry->Patient.IDNum, second);

    // posted at another workstation while the list is in front: the main window activated again
    // (the nurse back from another program) reloads it
    postedElsewhere(second, QStringLiteral("C7002"));
    EXPECT_EQ(rowsListing(entry, QStringLiteral("C7002")), 0);
    activatedAgain();
    EXPECT_EQ(rowsListing(entry, QStringLiteral("C7002")), 1);

    // and the next click on Charging Entry reads it anew, once
    postedElsewhere(second, QStringLiteral("C7003"));
    ASSERT_EQ(workspaceFromList(second), ws);
    EXPECT_EQ(billReadsOf(clickChargingEntry).size(), oneReading.size());
    EXPECT_EQ(rowsListing(entry, QStringLiteral("C7003")), 1);
}

// A click on Charging Entry reads again nothing that does not change with the admission (the
// hospital's record, the nursing settings, the station's set-up, the user's rights, the departments
// the station charges), and the entry's gates (the record's refresh, the clearance, the closed
// account, the cash basis) in one statement.
TEST_F(ChargingListReads, AClickReadsOnlyWhatChangesWithTheAdmission)
{
    const QString first = QStringLiteral("2026000002"), second = QStringLiteral("2026000003");
    const ChargingComponents components(conn());
    frmFinal* ws = workspaceFromList(first);
    ASSERT_TRUE(ws);
    QTest::mouseClick(ws->cmdNextPatient[5], Qt::LeftButton); // the first opening reads them
    settle();
    ASSERT_EQ(workspaceFromList(second), ws);
    QStringList statements;
    conn().setStatementObserver([&](const QString& sql, const QVariantList&) { statements << sql; });
    QTest::mouseClick(ws->cmdNextPatient[5], Qt::LeftButton);
    settle();
    conn().setStatementObserver({});
    ASSERT_TRUE(frmCharge::existing());
    ASSERT_EQ(frmCharge::existing()->Patient.IDNum, second) << UiScript::lastText().toStdString();
    const auto reading = [&](const char* table) {
        const QString name = Dialect::tableName(conn().engine(), QString::fromLatin1(table));
        return statements.filter(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(name)),
                                                    QRegularExpression::CaseInsensitiveOption));
    };
    const struct {
        const char* table;
        int most; // statements that read it
    } tables[] = {
        {"PATIENT_DATA..TBHOSPITALINFO", 0},
        {"STATION..tbNursing_Settings", 0},
        {"STATION..tbNurseSetup", 0},
        {"STATION..tbNurseUserRights", 0},
        {"STATION..tbCLChargingCodes", 1}, // the list of charges' own statement, the lines of the station's departments
        {"STATION..tbNurseDeptClearance", 1},
    };
    for (const auto& t : tables) EXPECT_LE(reading(t.table).size(), t.most) << t.table << ":\n" << reading(t.table).join(QStringLiteral("\n")).toStdString();
    // the gates in the record's statement
    const QStringList gates = reading("STATION..tbNurseDeptClearance");
    ASSERT_EQ(gates.size(), 1);
    for (const char* table : {"PATIENT_DATA..tbPatient", "PATIENT_DATA..tbPatient2"})
        EXPECT_EQ(reading(table).count(gates.first()), 1) << table;
    EXPECT_LE(statements.size(), 5) << statements.join(QStringLiteral("\n")).toStdString();
}

// What another workstation or program changes shows where the program promises it: the entry's
// gates at the next click; what is kept (the user's rights, the hospital's record, the station's
// set-up, the departments it charges) at the first click after the main window is activated again
// (the settings when the entry is handed the next admission, as before they were kept).
TEST_F(ChargingListReads, ChangesMadeElsewhereShowAtTheNextClickOrActivation)
{
    const QString id = QStringLiteral("2026000002");
    const ChargingComponents components(conn());
    frmFinal* ws = workspaceFromList(id);
    ASSERT_TRUE(ws);
    const auto click = [&] {
        UiScript::reset();
        QTest::mouseClick(ws->cmdNextPatient[5], Qt::LeftButton);
        settle();
        return UiScript::lastText();
    };
    ASSERT_EQ(click(), QString());
    ASSERT_TRUE(frmCharge::existing());

    const QString further = QStringLiteral(" immediately for further instructions.");
    const struct {
        const char* gate;
        QString change, undo, refusal;
    } gates[] = {
        {"cleared", QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearDate) VALUES (?, 'CL', '2026-12-10 16:00:00')"),
         QStringLiteral("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = ? AND DepartmentID = 'CL'"),
         QStringLiteral("Patient is already cleared by (Cathlab Department). If you have charges to make, notify the Billing staff") + further},
        {"closed", QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = '2026-12-10 17:00:00' WHERE IDNum = ?"),
         QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IDNum = ?"),
         QStringLiteral("The patient's account has already been closed . If you have charges to make, notify the Billing staff") + further},
        {"cash basis", QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = 0 WHERE IDNum = ?"),
         QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = 1 WHERE IDNum = ?"),
         QStringLiteral("The patient's account has been placed under cash basis for ( Cathlab Charges ) by the Billing Officer. "
                        "Please advice the patient/watcher to see the Billing staff immediately for further instructions.")},
    };
    for (const auto& g : gates) {
        changedElsewhere(g.change, {id});
        EXPECT_EQ(click(), g.refusal) << g.gate;
        changedElsewhere(g.undo, {id});
        EXPECT_EQ(click(), QString()) << g.gate;
    }

    frmCharge* entry = frmCharge::existing();
    ASSERT_TRUE(entry);
    const int departments = entry->lvwDepartments->topLevelItemCount();
    ASSERT_GT(entry->MSHFlexList->ColWidth(PostedChargeRow::Amount), 0); // the demo hospital shows the amounts
    ASSERT_FALSE(entry->Command1[1]->isVisibleTo(entry));
    changedElsewhere(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsShowAmount = 0"));
    changedElsewhere(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('CLEnableOldPackageCharging', '1', '1')"));
    changedElsewhere(QStringLiteral("DELETE FROM STATION..tbCLChargingCodes WHERE RevenueID IN (SELECT MIN(RevenueID) FROM STATION..tbCLChargingCodes)"));
    activatedAgain();
    // the entry follows the settings when it is handed the next admission
    ASSERT_EQ(workspaceFromList(QStringLiteral("2026000003")), ws);
    ASSERT_EQ(click(), QString());
    ASSERT_EQ(entry->Patient.IDNum, QStringLiteral("2026000003"));
    EXPECT_EQ(entry->MSHFlexList->ColWidth(PostedChargeRow::Amount), 0);
    EXPECT_TRUE(entry->Command1[1]->isVisibleTo(entry));
    EXPECT_EQ(entry->lvwDepartments->topLevelItemCount(), departments - 1);

    // the user's right to the entry taken away elsewhere
    changedElsewhere(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|1' WHERE EmployeeID = ?"),
                     {Session.CurrentUser->EmployeeCode()});
    activatedAgain();
    EXPECT_EQ(click(), QStringLiteral("Sorry, you don't have access right to Charging Entry!"));
}

} // namespace

namespace {

// The charging entry opened again from the workspace after a line was revoked by the mouse takes
// the keys where a fresh opening puts them, in the entry box over the first row's department,
// whether it was left open behind the workspace or closed by Exit. (Brought back, it gave them to
// the list of charges, where the revocation had left them, and the codes typed went into the list.)
TEST_F(ChargingListReads, TheEntryOpenedAgainAfterARevocationByTheMouseTakesTheKeysInItsEntryBox)
{
    const ChargingComponents components(conn());
    // a revocation with the user's validation and reason alone, no supervisor's code
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsAllowSupervisorCodeForCancellationOfCharges = 0"));
    LoadHospitalInfo();
    const auto clickChargingEntry = [this] {
        frmFinal* ws = frmFinal::existing();
        w->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(ws->parentWidget()));
        settle();
        QTest::mouseClick(ws->cmdNextPatient[5], Qt::LeftButton);
        settle();
        return frmCharge::existing();
    };
    const struct {
        const char* road;
        const char* stay;
        const char* slip;
        std::function<void(frmCharge*)> leave;
    } roads[] = {
        {"left open behind the workspace", "2026000002", "C7001", [](frmCharge*) {}},
        {"closed by Exit", "2026000003", "C7002", [](frmCharge* entry) {
             UiScript::queueAnswer(vbYes); // "Are you sure to leave Charging Entry?"
             QTest::mouseClick(entry->Command1[2], Qt::LeftButton);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        const QString id = QString::fromLatin1(road.stay), slip = QString::fromLatin1(road.slip);
        postedElsewhere(id, slip);
        delete frmCharge::existing(); // a fresh opening
        settle();
        ASSERT_TRUE(workspaceFromList(id));
        frmCharge* entry = clickChargingEntry();
        ASSERT_TRUE(entry && entry->isVisible()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(QApplication::focusWidget(), entry->txtEntry); // where a fresh opening puts the keys
        ListGrid* list = entry->MSHFlexList;
        int row = 0;
        for (int r = 1; r < list->Rows() && !row; ++r)
            if (list->TextMatrix(r, PostedChargeRow::ChargeSlip) == slip) row = r;
        ASSERT_GT(row, 0);
        // the row in sight where the user clicks it (the admission's other lines may come before it)
        const QModelIndex line = list->model()->index(row - 1, PostedChargeRow::Description); // the list's rows under its heading
        list->scrollTo(line);
        settle();
        const QPoint at = list->visualRect(line).center();
        ASSERT_EQ(list->indexAt(at), line);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        UiScript::reset();
        queueCancellationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("CHARGED TWICE"));
        QTest::mouseClick(entry->cmdOption[1], Qt::LeftButton);
        settle();
        ASSERT_EQ(ItemAt(UiScript::texts(), 0).left(28), QStringLiteral("Are you sure you want to rev"));
        QApplication::setActiveWindow(w); // the main window active again once its questions have closed
        settle();
        ASSERT_EQ(QApplication::focusWidget(), list); // the revocation leaves the keys on the list
        road.leave(entry);
        settle();

        entry = clickChargingEntry();
        ASSERT_TRUE(entry && entry->isVisible());
        ASSERT_EQ(front(), entry);
        EXPECT_EQ(QApplication::focusWidget(), entry->txtEntry) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cl"));
        EXPECT_EQ(entry->txtEntry->text(), QStringLiteral("CL"));
        entry->txtEntry->clear();
    }
}

} // namespace
