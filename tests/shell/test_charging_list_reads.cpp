// The charging entry's list of charges on the user's road: the main window shown, the case list
// brought forward by the toolbar, a row double-clicked, the workspace's Charging Entry clicked. The
// list is read once per click, its first opening included, and what another workstation posted
// meanwhile shows when the main window is activated again and at the next click.
#include "shell/ShellTest.h"

#include "charging/ChargePostedList.h"
#include "charging/ChargingComponents.h"
#include "charging/frmCharge.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/ui/ListGrid.h"

#include <QDateTime>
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
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    settle();
    ASSERT_FALSE(w->isActiveWindow());
    w->activateWindow();
    settle();
    ASSERT_TRUE(w->isActiveWindow());
    EXPECT_EQ(rowsListing(entry, QStringLiteral("C7002")), 1);

    // and the next click on Charging Entry reads it anew, once
    postedElsewhere(second, QStringLiteral("C7003"));
    ASSERT_EQ(workspaceFromList(second), ws);
    EXPECT_EQ(billReadsOf(clickChargingEntry).size(), oneReading.size());
    EXPECT_EQ(rowsListing(entry, QStringLiteral("C7003")), 1);
}

} // namespace
