// "&View Packages" on the receivable update: the package picker's rows land at the window's own
// price class, each at its listed unit price times its quantity, and add up to the gross the
// picker shows; the bill of the save is that gross.
#include "receivables/ReceivableTest.h"
#include "support/ScriptedValidation.h"

#include "charging/pickers/frmListPackage.h"
#include "platform/text/Money.h"
#include "platform/ui/FlexGrid.h"
#include "receivables/ReceivableEntryRow.h"
#include "receivables/ReceivableSave.h"

#include <QLabel>
#include <QPushButton>

using Col = ReceivableEntryRow::Column;

namespace {

class ReceivablePackagePickerTest : public ReceivableTest {
protected:
    void TearDown() override
    {
        if (frmListPackage::isLoaded()) delete frmListPackage::instance();
        ReceivableTest::TearDown();
    }
    // "&View Packages", the package clicked and accepted; gives back what the picker showed as gross.
    QString acceptPackage(const QString& code)
    {
        QString gross;
        UiScript::queueDialog(QStringLiteral("frmListPackage"), [&](QDialog* d) {
            auto* p = static_cast<frmListPackage*>(d);
            for (int r = 1; r < p->mshflexPackage->Rows(); ++r)
                if (p->mshflexPackage->TextMatrix(r, 1) == code) p->mshflexPackage_Click(r);
            gross = p->lblInfo[2]->text();
            p->cmdOption_Click(1);
        });
        w()->Command1[1]->click();
        return gross;
    }
    // The save of the window's patient, as CL002 (the rows left to the caller).
    ReceivableSaveInput saveInput()
    {
        ReceivableSaveInput in;
        in.hospNum = w()->txtPno->text();
        in.idNum = w()->txtID->text();
        in.room = QStringLiteral("205");
        in.userId = QStringLiteral("CL002");
        in.counterStation = QStringLiteral("CL");
        return in;
    }
    int rowOf(const QString& item)
    {
        for (int r = 1; r < grid()->Rows(); ++r)
            if (cell(r, Col::ItemCode) == item) return r;
        return -1;
    }
};

// PKG-CAG: an introducer sheath, a contrast medium, two ampoules of lidocaine and an ECG.
TEST_F(ReceivablePackagePickerTest, TheRowsOfAPackageAddUpToTheGrossThePickerShows)
{
    const struct {
        const char *idNum, *gross, *lidocaineUnit, *lidocaineAmount;
        bool outPatient;
        const char* total;
    } cases[] = {
        {"RX001", "Gross: 5,671.00", "85.5", "171", false, "5,671.00"},
        // a cash out-patient: the package and its rows at the out-patient prices
        {"RX004B", "Gross: 5,156.00", "78", "156", true, "5,156.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idNum);
        open();
        pickThroughSearch(QString::fromLatin1(c.idNum), c.outPatient);
        ASSERT_EQ(w()->txtID->text(), c.idNum);
        UiScript::reset();
        EXPECT_EQ(acceptPackage(QStringLiteral("PKG-CAG")), c.gross);
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
        // the entry waits on an empty row after the package's, for the next item
        EXPECT_EQ(grid()->Row(), grid()->Rows() - 1);
        EXPECT_EQ(grid()->Col(), int(Col::Dept));
        EXPECT_TRUE(cell(grid()->Row(), Col::ItemCode).isEmpty()) << cell(grid()->Row(), Col::ItemCode).toStdString();
        const int lidocaine = rowOf(QStringLiteral("MED0401"));
        ASSERT_GT(lidocaine, 0);
        EXPECT_EQ(cell(lidocaine, Col::Qty), "2");
        EXPECT_EQ(cell(lidocaine, Col::UnitPrice), c.lidocaineUnit);
        EXPECT_EQ(cell(lidocaine, Col::Amount), c.lidocaineAmount);
        Money landed;
        const ReceivableEntryRows rows = w()->CollectEntryRows();
        for (const ReceivableEntryRow& r : rows) {
            EXPECT_EQ(r.packageCode, "PKG-CAG") << r.itemCode.toStdString();
            EXPECT_EQ(Money::fromText(r.amount), Money::fromText(r.unitPrice).times(r.qty.toDouble()));
            landed += Money::fromText(r.amount);
        }
        EXPECT_EQ(rows.size(), 4);
        EXPECT_EQ(landed.text(), c.total);

        // what is billed is what was shown
        ReceivableSaveInput in = saveInput();
        in.rows = rows;
        const QString slip = SaveReceivableRows(conn(), in).slipNumber;
        ASSERT_FALSE(slip.isEmpty());
        Money billed;
        const Recordset bill = conn().query(QStringLiteral("SELECT Amount FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND RefNum = ? "
                                                           "UNION ALL SELECT Amount FROM BILLING..tbBillOPDailyOut WHERE IDNum = ? AND RefNum = ?"),
                                            {in.idNum, slip, in.idNum, slip});
        for (int r = 0; r < bill.recordCount(); ++r) billed += Money::fromStored(bill.valueAt(r, 0));
        EXPECT_EQ(billed.text(), c.total);
        delete frmRecievable::existing();
    }
}

// With a dosage asked for every medicine, a package brought by "&View Packages" is saved as a late
// charge: the items the list gives no dosage carry their own code, as on a package typed by its code.
TEST_F(ReceivablePackagePickerTest, WithDosagesAskedAPickedPackageIsSaved)
{
    setStationParameter(QStringLiteral("CLShowDosagePostMedicines"), QStringLiteral("1"));
    open();
    pickThroughSearch(QStringLiteral("RX001"));
    ASSERT_EQ(w()->txtID->text(), "RX001");
    UiScript::reset();
    acceptPackage(QStringLiteral("PKG-PCI")); // a stent, a guide wire and heparin
    const int heparin = rowOf(QStringLiteral("MED0201"));
    ASSERT_GT(heparin, 0);
    EXPECT_EQ(cell(heparin, Col::DosageID), "MED0201");
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    UiScript::queueAnswer(vbYes); // the confirmation
    UiScript::queueAnswer(vbYes); // the pre-printed form
    w()->Command1[0]->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = 'RX001' AND ItemID = 'MED0201'")), 1)
        << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE IDNum = 'RX001' AND ItemID = 'MED0201' AND Quantity = -3")),
              1);
}

// Rows the picker brings carry no AR code of their own; on the slip every line has the late-charge
// AR code of its own department, as the typed heparin row of the same department has.
TEST_F(ReceivablePackagePickerTest, EveryLineOfTheSlipHasItsDepartmentsLateChargeARCode)
{
    open();
    pickThroughSearch(QStringLiteral("RX001"));
    ASSERT_EQ(w()->txtID->text(), "RX001");
    enter(QStringLiteral("PH"));
    enter(QStringLiteral("MED0201"));
    ASSERT_EQ(cell(1, Col::ARCode), "1141-PHL");
    key(Qt::Key_Return); // the quantity as found
    UiScript::reset();
    acceptPackage(QStringLiteral("PKG-CAG"));
    ASSERT_GT(rowOf(QStringLiteral("MED0401")), 1);
    EXPECT_EQ(cell(rowOf(QStringLiteral("MED0401")), Col::ARCode), "");

    ReceivableSaveInput in = saveInput();
    in.rows = w()->CollectEntryRows();
    ASSERT_EQ(in.rows.size(), 5);
    const QString slip = SaveReceivableRows(conn(), in).slipNumber;
    const Recordset bill = conn().query(QStringLiteral("SELECT B.ItemID, B.RevenueID, COALESCE(B.Arcode, '') AS Arcode, COALESCE(A.ARCode, '') AS Late "
                                                       "FROM BILLING..tbBillDailyBill B LEFT JOIN STATION..tbNurseARCodes A ON "
                                                       "A.RevenueID = B.RevenueID AND A.SystemID = 'CL' AND A.TransMode = '3' "
                                                       "WHERE B.IDNum = 'RX001' AND B.RefNum = ?"),
                                        {slip});
    ASSERT_EQ(bill.recordCount(), 5);
    QStringList departments;
    for (int r = 0; r < bill.recordCount(); ++r) {
        SCOPED_TRACE(bill.textAt(r, QStringLiteral("ItemID")).toStdString());
        EXPECT_FALSE(bill.textAt(r, QStringLiteral("Late")).isEmpty());
        EXPECT_EQ(bill.textAt(r, QStringLiteral("Arcode")), bill.textAt(r, QStringLiteral("Late")));
        departments << bill.textAt(r, QStringLiteral("RevenueID"));
    }
    EXPECT_EQ(departments.count(QStringLiteral("PH")), 3); // the typed heparin, the picked contrast and lidocaine
}

} // namespace
