// One item charged on one slip under two departments, each from its own stock room, driven through
// the windows: the return of one line and the revocation of the other each act on their own line
// only, in quantity, money and stock, into the line's own room; the posted list, the stock card,
// the list of posted medicines and the reprinted slip keep each line's department and room.
#include "support/ListItems.h"
#include "LedgerWindows.h"

#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"
#include "returns/frmListPosted.h"

#include <QLabel>

namespace {

class TwoRoomsOneSlipTest : public LedgerWindows {
protected:
    static inline const QString kGalang = QStringLiteral("900102B");
    static inline const QString kSantos = QStringLiteral("2026000002");
    static inline const QString kNothingLeft = QStringLiteral("Can't revoke this item. The Total Amount is already zero (0)!");

    void SetUp() override
    {
        LedgerWindows::SetUp();
        setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 1);
    }

    // A row of a consigned department, its amount marked up by the factor offered for it.
    void chargeMarkedUp(const QString& dept, const QString& item, const QString& qty, double factor)
    {
        frmCharge* w = frmCharge::existing();
        type(dept);
        queueStockPickOf(item);
        type(item);
        type(qty);
        ASSERT_TRUE(w->pctMarkup->isVisible()) << "the mark-up panel after the quantity of " << dept.toStdString();
        for (int r = 1; r < w->grdMarkup->Rows(); ++r)
            if (qAbs(Fmt::val(w->grdMarkup->TextMatrix(r, 3)) - factor) < 1e-9) {
                w->grdMarkup->setCurrentCell(r, 2);
                w->grdMarkup_DblClick();
            }
        ASSERT_FALSE(w->pctMarkup->isVisible());
        EntryGrid* grid = w->mshflexEntry;
        grid->MoveTo(grid->Row() + 1, ChargeEntryRow::Dept); // on to the next row with a click
    }
    // Lines of one slip returned under one credit memo: each picked in the list of the slip's
    // issued items, its quantity typed; then posted, validated with a reason.
    void returnLines(const QString& id, bool supplies, const QString& slip, const QList<std::pair<QString, QString>>& lines)
    {
        UiScript::reset();
        openReturns(id, supplies, [&](frmReturn* r) {
            for (const auto& [item, quantity] : lines) {
                queuePick(item, slip);
                QTest::keyClick(r->txtEntry, Qt::Key_Return);
                r->txtEntry->selectAll();
                QTest::keyClicks(r->txtEntry, quantity);
                QTest::keyClick(r->txtEntry, Qt::Key_Return);
            }
            queueValidationWithReason(QStringLiteral("NOT USED"));
            AccessTest::queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            r->cmdPrintSave->click();
        });
    }
    // What the posted list shows of the department's lines of an item under the slip: quantity,
    // amount and stock room of each, in order.
    QStringList listed(const QString& dept, const QString& item, const QString& slip)
    {
        ListGrid* list = frmCharge::existing()->MSHFlexList;
        QStringList out;
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, PostedChargeRow::Dept) == dept && list->TextMatrix(r, PostedChargeRow::ItemCode) == item
                && list->TextMatrix(r, PostedChargeRow::ChargeSlip) == slip)
                out << QStringLiteral("%1 %2 @%3")
                           .arg(list->TextMatrix(r, PostedChargeRow::Qty), list->TextMatrix(r, PostedChargeRow::Amount),
                                list->TextMatrix(r, PostedChargeRow::Location));
        return out;
    }
    // The stock card's lines of the admission's item under the slip: room, movement (an issue
    // negative) and amount, in order.
    QStringList stockCard(const QString& id, const QString& item, const QString& slip)
    {
        return linesOf(QStringLiteral("SELECT LocationID, Quantity, Amount FROM INVENTORY..tbInvStockCard "
                                      "WHERE IDNum = ? AND ItemID = ? AND RefNum = ? ORDER BY SequenceNumber"),
                       {id, item, slip});
    }
    // The totals posted and returned of the pharmacy's list of posted medicines of the admission.
    static std::pair<Money, Money> pharmacyTotals(const QString& id)
    {
        frmListPosted list;
        list.setIDNum(id);
        list.show();
        auto amount = [](const QLabel* l) { return Money::fromText(l->text().remove(QLatin1Char(',')).trimmed()); };
        return {amount(list.lblTotalPosted), amount(list.lblTotalReturn)};
    }
};

TEST_F(TwoRoomsOneSlipTest, SuppliesReturnedFromOneRoomAndRevokedFromTheOther)
{
    const double central = onHand(QStringLiteral("21"), QStringLiteral("SUP0002")), stockRoom = onHand(QStringLiteral("35"), QStringLiteral("SUP0002"));
    const QStringList before = LedgerCheck::Discrepancies(conn(), kGalang);
    ASSERT_TRUE(charging(kGalang));
    charge(QStringLiteral("CS"), QStringLiteral("30102"), QStringLiteral("5"));
    chargeItem(QStringLiteral("CS"), QStringLiteral("SUP0002"), QStringLiteral("1"));
    chargeItem(QStringLiteral("SR"), QStringLiteral("SUP0002"), QStringLiteral("2"));
    const QString slip = saveCharges();
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(listed(QStringLiteral("CS"), QStringLiteral("SUP0002"), slip), QStringList{"1 2,400.00 @21"});
    EXPECT_EQ(listed(QStringLiteral("SR"), QStringLiteral("SUP0002"), slip), QStringList{"2 4,800.00 @35"});

    returnLines(kGalang, true, slip, {{QStringLiteral("30102"), QStringLiteral("5")}, {QStringLiteral("SUP0002"), QStringLiteral("1")}});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT CreditMemoNum) FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND RefNum = ? "
                                   "AND CreditMemoNum IS NOT NULL"),
                    {kGalang, slip}),
              1)
        << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(onHand(QStringLiteral("21"), QStringLiteral("SUP0002")), central);

    ASSERT_TRUE(charging(kGalang));
    revoke(QStringLiteral("SUP0002"), slip, QStringLiteral("SR"));
    EXPECT_EQ(listed(QStringLiteral("SR"), QStringLiteral("SUP0002"), slip), (QStringList{"2 4,800.00 @35", "-2 -4,800.00 @35"}));
    EXPECT_EQ(stockCard(kGalang, QStringLiteral("SUP0002"), slip), (QStringList{"21 -1 2400.00", "35 -2 4800.00", "21 1 -2400.00", "35 2 -4800.00"}));
    EXPECT_EQ(onHand(QStringLiteral("21"), QStringLiteral("SUP0002")), central);
    EXPECT_EQ(onHand(QStringLiteral("35"), QStringLiteral("SUP0002")), stockRoom);
    EXPECT_EQ(slipNet(kGalang, slip), Money()) << "everything on the slip came back or was revoked";

    UiScript::reset();
    frmCharge* w = frmCharge::existing();
    w->MSHFlexList->setRow(postedRow(w->MSHFlexList, QStringLiteral("SUP0002"), slip, QStringLiteral("SR")));
    w->cmdOption[1]->click();
    EXPECT_EQ(UiScript::texts(), QStringList{kNothingLeft});

    expectLedgerAsBefore(kGalang, before, "supplies returned from one room and revoked from the other");

    // the reprint names each line's own department, as the original slip and the bill do
    reprint(QStringLiteral("SUP0002"), slip, QStringLiteral("SR"));
    EXPECT_EQ(reprintedLines(slip, QStringLiteral("SUP0002")),
              (QStringList{"CS 1 2400.00", "SR 2 4800.00", "CC -1 -2400.00", "SR -2 -4800.00"}));
}

TEST_F(TwoRoomsOneSlipTest, MedicineReturnedToThePharmacyAndItsMarkedUpConsignedLineRevoked)
{
    const double pharmacy = onHand(QStringLiteral("20"), QStringLiteral("MED0201")), consigned = onHand(QStringLiteral("36"), QStringLiteral("MED0201"));
    const auto [postedBefore, returnedBefore] = pharmacyTotals(kGalang);
    const QStringList before = LedgerCheck::Discrepancies(conn(), kGalang);
    ASSERT_TRUE(charging(kGalang));
    chargeItem(QStringLiteral("PH"), QStringLiteral("MED0201"), QStringLiteral("2"));
    chargeMarkedUp(QStringLiteral("CM"), QStringLiteral("MED0201"), QStringLiteral("2"), 1.1);
    const QString slip = saveCharges();
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(listed(QStringLiteral("PH"), QStringLiteral("MED0201"), slip), QStringList{"2 821.50 @20"});
    EXPECT_EQ(listed(QStringLiteral("CM"), QStringLiteral("MED0201"), slip), QStringList{"2 903.65 @36"});

    returnLines(kGalang, false, slip, {{QStringLiteral("MED0201"), QStringLiteral("2")}});
    ASSERT_TRUE(charging(kGalang));
    revoke(QStringLiteral("MED0201"), slip, QStringLiteral("CM"));
    EXPECT_EQ(listed(QStringLiteral("CM"), QStringLiteral("MED0201"), slip), (QStringList{"2 903.65 @36", "-2 -903.65 @36"}));
    EXPECT_EQ(onHand(QStringLiteral("20"), QStringLiteral("MED0201")), pharmacy);
    EXPECT_EQ(onHand(QStringLiteral("36"), QStringLiteral("MED0201")), consigned);
    EXPECT_EQ(slipNet(kGalang, slip), Money());

    UiScript::reset();
    frmCharge* w = frmCharge::existing();
    w->MSHFlexList->setRow(postedRow(w->MSHFlexList, QStringLiteral("MED0201"), slip, QStringLiteral("CM")));
    w->cmdOption[1]->click();
    EXPECT_EQ(UiScript::texts(), QStringList{kNothingLeft});

    // the pharmacy's list holds what left the pharmacy and came back to it, the consigned line not
    const auto [posted, returned] = pharmacyTotals(kGalang);
    EXPECT_EQ(posted - postedBefore, Money::fromText(QStringLiteral("821.50")));
    EXPECT_EQ(returned - returnedBefore, Money::fromText(QStringLiteral("821.50")));

    expectLedgerAsBefore(kGalang, before, "medicine returned to the pharmacy, its consigned line revoked");

    reprint(QStringLiteral("MED0201"), slip, QStringLiteral("CM"));
    EXPECT_EQ(reprintedLines(slip, QStringLiteral("MED0201")), (QStringList{"PH 2 821.50", "CM 2 903.65", "PC -2 -821.50", "CM -2 -903.65"}));
}

TEST_F(TwoRoomsOneSlipTest, BothLinesRevokedGoBackEachIntoItsOwnRoom)
{
    const double central = onHand(QStringLiteral("21"), QStringLiteral("SUP0002")), stockRoom = onHand(QStringLiteral("35"), QStringLiteral("SUP0002"));
    const QStringList before = LedgerCheck::Discrepancies(conn(), kSantos); // the demo's own stay carries older lines
    ASSERT_TRUE(charging(kSantos));
    chargeItem(QStringLiteral("CS"), QStringLiteral("SUP0002"), QStringLiteral("1"));
    chargeItem(QStringLiteral("SR"), QStringLiteral("SUP0002"), QStringLiteral("1"));
    const QString slip = saveCharges();
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(onHand(QStringLiteral("21"), QStringLiteral("SUP0002")), central - 1);
    EXPECT_EQ(onHand(QStringLiteral("35"), QStringLiteral("SUP0002")), stockRoom - 1);
    EXPECT_EQ(listed(QStringLiteral("SR"), QStringLiteral("SUP0002"), slip), QStringList{"1 2,400.00 @35"});
    revoke(QStringLiteral("SUP0002"), slip, QStringLiteral("CS"));
    revoke(QStringLiteral("SUP0002"), slip, QStringLiteral("SR"));
    EXPECT_EQ(onHand(QStringLiteral("21"), QStringLiteral("SUP0002")), central);
    EXPECT_EQ(onHand(QStringLiteral("35"), QStringLiteral("SUP0002")), stockRoom);
    EXPECT_EQ(listed(QStringLiteral("SR"), QStringLiteral("SUP0002"), slip), (QStringList{"1 2,400.00 @35", "-1 -2,400.00 @35"}));
    EXPECT_EQ(slipNet(kSantos, slip), Money());
    expectLedgerAsBefore(kSantos, before, "both lines revoked");
}

// Two departments whose stock is kept in one room, the same item charged under both on one slip:
// what came back into that room is taken from the line charged first, so each line leaves what is
// still out of it, and the revocation reverses exactly that into the room, whatever room the list
// it was chosen in gave.
TEST_F(TwoRoomsOneSlipTest, TwoDepartmentsOfOneRoomShareWhatCameBack)
{
    conn().execute(QStringLiteral("INSERT INTO STATION..tbCLChargingCodes (RevenueID, Description, Status) VALUES ('OR', 'OPERATING ROOM', 'A')"));
    const QString hospNum = hospNumOf(kInPatient);
    const ChargeEntryLine central = chargeRow(QStringLiteral("CS"), QStringLiteral("SUP0002"), QStringLiteral("INTRODUCER SHEATH 6FR"),
                                          QStringLiteral("1"), QStringLiteral("2400"), QStringLiteral("21"));
    const ChargeEntryLine theatre = chargeRow(QStringLiteral("OR"), QStringLiteral("SUP0002"), QStringLiteral("INTRODUCER SHEATH 6FR"),
                                          QStringLiteral("1"), QStringLiteral("2400"), QStringLiteral("21"));
    ChargeSaveInput in = chargeInput(hospNum, QStringLiteral("CL001"), central);
    in.lines << theatre;
    const QString slip = SaveChargeRows(conn(), in).slipNumber;
    ASSERT_FALSE(slip.isEmpty());
    ReturnPosting::Return back = returnOf(true, kInPatient, {{slip, QStringLiteral("SUP0002"), QString(), 2, 1, Money::fromCentavos(240000), QString()}});
    back.hospNum = hospNum;
    ReturnPosting::Post(conn(), back);

    auto left = [&](const ChargeEntryLine& row) {
        const std::optional<ChargeRevocation::Remaining> r =
            ChargeRevocation::RemainingOf(conn(), kInPatient, reversal(conn(), hospNum, QStringLiteral("CL001"), QString(), row, "2,400.00", slip).charge);
        return r ? QStringLiteral("%1 %2 @%3").arg(r->quantity).arg(r->amount.plain(), r->location) : QStringLiteral("none");
    };
    EXPECT_EQ(left(central), QStringLiteral("0 0.00 @21")) << "the line charged first took the return";
    EXPECT_EQ(left(theatre), QStringLiteral("1 2400.00 @21"));

    ChargeRevocation::Reversal r = reversal(conn(), hospNum, QStringLiteral("CL001"), QStringLiteral("NOT USED"), theatre, "2,400.00", slip);
    r.charge.location = QStringLiteral("35"); // a list read before would not send it elsewhere
    ASSERT_EQ(ChargeRevocation::Post(conn(), r), ChargeRevocation::Outcome::Revoked);
    EXPECT_EQ(stockCard(kInPatient, QStringLiteral("SUP0002"), slip), (QStringList{"21 -1 2400.00", "21 -1 2400.00", "21 1 -2400.00", "21 1 -2400.00"}));
    EXPECT_EQ(left(theatre), QStringLiteral("0 0.00 @21"));
    EXPECT_EQ(ChargeRevocation::Post(conn(), r), ChargeRevocation::Outcome::NothingLeft);
    EXPECT_EQ(slipNet(kInPatient, slip), Money());
    expectLedger(kInPatient, "one room's return shared by two departments' lines");
}

} // namespace
