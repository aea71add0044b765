// One item twice on one slip, under the same department and from the same stock room: a row typed
// by hand and a row of a package picked with "&View Packages", in the receivable update and in the
// charging entry (older package charging). Each line is itself: the posted list tags only the
// package's rows with the package, and a revocation, in either order, reverses the line chosen
// only, on the bill, the stock card, the adjustment note and the log book, and leaves the other
// line standing and revocable.
#include "LedgerWindows.h"

#include "charging/pickers/frmListPackage.h"

namespace {

class OneItemTwiceOneSlipTest : public LedgerWindows {
protected:
    static inline const QString kItem = QStringLiteral("MED0401");
    static inline const QString kPackage = QStringLiteral("PKG-CAG");

    void TearDown() override
    {
        if (frmListPackage::isLoaded()) delete frmListPackage::instance();
        LedgerWindows::TearDown();
    }

    // "&View Packages" on the window given, the package chosen and accepted.
    static void acceptPackage(QPushButton* viewPackages)
    {
        UiScript::queueDialog(QStringLiteral("frmListPackage"), [](QDialog* d) {
            auto* p = static_cast<frmListPackage*>(d);
            for (int r = 1; r < p->mshflexPackage->Rows(); ++r)
                if (p->mshflexPackage->TextMatrix(r, 1) == kPackage) p->mshflexPackage_Click(r);
            p->cmdOption_Click(1);
        });
        viewPackages->click();
    }

    // The receivable update of the discharged stay: lidocaine x2 typed, then the package that holds
    // two ampoules of it, saved. Gives the slip.
    QString lateChargeTypedAndPackage()
    {
        UiScript::reset();
        frmRecievable* w = receivable(kDischarged);
        for (const QString& typed : {QStringLiteral("PH"), kItem, QStringLiteral("2")}) typeInto(w->txtEntry, typed);
        acceptPackage(w->Command1[1]);
        queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
        UiScript::queueAnswer(vbYes); // the confirmation
        UiScript::queueAnswer(vbYes); // the pre-printed form
        w->Command1[0]->click();
        return slipOf(kDischarged);
    }
    // The charging entry of the in-patient under the older package charging: the same two rows.
    QString chargeTypedAndPackage()
    {
        setStationParameter(QStringLiteral("CLEnableOldPackageCharging"), QStringLiteral("1"));
        StationParameters().LoadParameters();
        frmCharge* w = charging(kInPatient);
        if (!w) return QString();
        queueStockPickOf(kItem); // the code typed opens the pharmacy's list, where the nurse chooses it
        charge(QStringLiteral("PH"), kItem, QStringLiteral("2"));
        acceptPackage(w->Command1[1]);
        return saveCharges();
    }
    QString slipOf(const QString& id)
    {
        return DbValue::text(conn().scalar(QStringLiteral("SELECT MAX(Refnum) FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND ItemID = ?"),
                                           {id, kItem}));
    }

    // The posted list's line of the item under the slip: the typed one (saved first) or the
    // package's; reversals left aside.
    static int listedLine(const ListGrid* list, const QString& slip, bool packageLine)
    {
        int n = 0;
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, PostedChargeRow::ItemCode) == kItem && list->TextMatrix(r, PostedChargeRow::ChargeSlip) == slip
                && !list->TextMatrix(r, PostedChargeRow::Amount).startsWith(QLatin1Char('-')) && n++ == int(packageLine))
                return r;
        return 0;
    }
    // The package tags of the item's reversals under the slip, as the posted list shows them, in order.
    static QStringList reversalTags(const ListGrid* list, const QString& slip)
    {
        QStringList tags;
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, PostedChargeRow::ItemCode) == kItem && list->TextMatrix(r, PostedChargeRow::ChargeSlip) == slip
                && list->TextMatrix(r, PostedChargeRow::Amount).startsWith(QLatin1Char('-')))
                tags << QStringLiteral("[%1]").arg(list->TextMatrix(r, PostedChargeRow::PackageID).trimmed());
        return tags;
    }
    static QString packageOf(const ListGrid* list, const QString& item, const QString& slip)
    {
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, PostedChargeRow::ItemCode) == item && list->TextMatrix(r, PostedChargeRow::ChargeSlip) == slip)
                return list->TextMatrix(r, PostedChargeRow::PackageID).trimmed();
        return QStringLiteral("(not listed)");
    }

    // The line chosen in the window's posted list, revoked with "Revoke" as a nurse does.
    void revokeOnCharging(int row)
    {
        frmCharge* w = frmCharge::existing();
        w->MSHFlexList->setRow(row);
        UiScript::reset();
        AccessTest::queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("NOT USED"));
        AccessTest::queueSupervisor(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->cmdOption[1]->click();
    }
    void revokeOnReceivable(int row)
    {
        frmRecievable* w = frmRecievable::existing();
        w->MSHFlexList->setRow(row);
        Q_EMIT w->MSHFlexList->Click();
        Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false;
        AccessTest::queueValidation(QStringLiteral("CL002"), QStringLiteral("CATH2"), QStringLiteral("ENTERED TWICE"));
        w->cmdOption[1]->click();
    }

    // The reversals of the item under the slip, each as "item quantity amount", in order: the
    // bill's, the stock card's (quantity back in) or the adjustment notes'.
    enum Book { Bill, StockCard, Notes };
    QStringList reversals(Book book, const QString& id, const QString& slip)
    {
        static const char* const statements[] = {
            "SELECT ItemID, Quantity, Amount FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND Refnum = ? AND ItemID = ? AND Amount < 0 "
            "ORDER BY BillLineID",
            "SELECT ItemID, Quantity, Amount FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND RefNum = ? AND ItemID = ? AND Quantity > 0 "
            "AND CreditMemoNum IS NULL ORDER BY SequenceNumber",
            "SELECT ItemID, Quantity, Amount FROM STATION..tbBillAdjustInfo WHERE IDNum = ? AND RequestNum = ? AND ItemID = ? ORDER BY AdjustID"};
        return linesOf(QString::fromLatin1(statements[book]), {id, slip, kItem});
    }
    // The log book's lines of the item under the slip: package tag and status, in order.
    QStringList logBook(const QString& id, const QString& slip)
    {
        const Recordset rs = conn().query(QStringLiteral("SELECT COALESCE(PackageID, ''), COALESCE(RecordStatus, '') FROM STATION..tbNurseLogbook "
                                                         "WHERE IDNum = ? AND ReferenceNum = ? AND ItemID = ? ORDER BY LogID"),
                                          {id, slip, kItem});
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << QStringLiteral("[%1] %2").arg(DbValue::text(rs.valueAt(r, 0)).trimmed(), DbValue::text(rs.valueAt(r, 1)).trimmed());
        return out;
    }
    QStringList ledgerNow(const QString& id) { return LedgerCheck::Discrepancies(conn(), id); }
};

struct Case {
    const char* name;
    bool late;         // the receivable update; else the charging entry
    bool typedFirst;   // the typed line revoked first; else the package's
};

class OneItemTwiceOneSlip : public OneItemTwiceOneSlipTest, public ::testing::WithParamInterface<Case> {};

TEST_P(OneItemTwiceOneSlip, EachRevocationReversesTheLineChosenOnly)
{
    const Case k = GetParam();
    const QString id = k.late ? kDischarged : kInPatient;
    const QStringList before = ledgerNow(id);
    const QString slip = k.late ? lateChargeTypedAndPackage() : chargeTypedAndPackage();
    ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    auto list = [&]() -> ListGrid* {
        if (k.late) {
            frmRecievable::existing()->Get_Charges();
            return frmRecievable::existing()->MSHFlexList;
        }
        frmCharge::existing()->Get_Charges();
        return frmCharge::existing()->MSHFlexList;
    };
    const auto typedAmount = [&](int row) { return list()->TextMatrix(row, PostedChargeRow::Amount); };
    const int typedRow = listedLine(list(), slip, false), packageRow = listedLine(list(), slip, true);
    auto dump = [&] {
        QStringList rows;
        for (int r = 1; r < list()->Rows(); ++r) {
            QStringList cells;
            for (int c = 1; c < list()->Cols(); ++c) cells << list()->TextMatrix(r, c);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n')).toStdString();
    };
    ASSERT_GT(typedRow, 0) << dump();
    ASSERT_GT(packageRow, 0) << dump();
    EXPECT_EQ(list()->TextMatrix(typedRow, PostedChargeRow::PackageID), QString()) << "the typed line is no package's\n" << dump();
    // the receivable update tags the package's rows with the package, the charging entry with the
    // department's item that stands for it
    const QString tag = k.late ? kPackage : QStringLiteral("CL001");
    EXPECT_EQ(list()->TextMatrix(packageRow, PostedChargeRow::PackageID), tag);
    // the package's service row carries it too
    EXPECT_EQ(packageOf(list(), QStringLiteral("HS001"), slip), tag);
    const QString tagged = QStringLiteral("[%1] ").arg(tag);
    EXPECT_EQ(logBook(id, slip), QStringList({"[] X", tagged + "X"}));
    const QString typed = typedAmount(typedRow), packaged = typedAmount(packageRow);
    // both bill lines carry the department's receivable code, the package's as the typed one's
    const Recordset codes = conn().query(QStringLiteral("SELECT COALESCE(Arcode, '') FROM BILLING..tbBillDailyBill WHERE IDNum = ? "
                                                        "AND Refnum = ? AND ItemID = ? ORDER BY BillLineID"),
                                         {id, slip, kItem});
    QStringList arCodes;
    for (int r = 0; r < codes.recordCount(); ++r) arCodes << DbValue::text(codes.valueAt(r, 0)).trimmed();
    ASSERT_EQ(arCodes.size(), 2);
    EXPECT_FALSE(arCodes[0].isEmpty());
    EXPECT_EQ(arCodes[1], arCodes[0]);
    expectLedgerAsBefore(id, before, "the save");

    // first revocation: the line chosen only
    const bool typedFirst = k.typedFirst;
    const QString first = typedFirst ? typed : packaged, second = typedFirst ? packaged : typed;
    if (k.late) revokeOnReceivable(typedFirst ? typedRow : packageRow);
    else revokeOnCharging(typedFirst ? typedRow : packageRow);
    EXPECT_EQ(reversals(Bill, id, slip), QStringList{QStringLiteral("MED0401 -2 -") + first}) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(reversals(StockCard, id, slip), QStringList{QStringLiteral("MED0401 2 -") + first});
    EXPECT_EQ(reversals(Notes, id, slip), QStringList{QStringLiteral("MED0401 -2 -") + first});
    EXPECT_EQ(logBook(id, slip), typedFirst ? QStringList({"[] R", tagged + "X"}) : QStringList({"[] X", tagged + "R"}));
    // the reversal is listed under the package of the line it reversed, never the other line's
    const QString firstTag = typedFirst ? QStringLiteral("[]") : QStringLiteral("[%1]").arg(tag);
    const QString secondTag = typedFirst ? QStringLiteral("[%1]").arg(tag) : QStringLiteral("[]");
    EXPECT_EQ(reversalTags(list(), slip), QStringList{firstTag});
    expectLedgerAsBefore(id, before, "the first revocation");

    // the other line still stands, and is revoked by itself
    const int other = listedLine(list(), slip, typedFirst);
    ASSERT_GT(other, 0);
    UiScript::reset();
    if (k.late) revokeOnReceivable(other);
    else revokeOnCharging(other);
    EXPECT_FALSE(UiScript::texts().contains(QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!")));
    EXPECT_FALSE(UiScript::texts().contains(QStringLiteral("Can't revoke this item. The Total Amount is already zero (0)!")));
    EXPECT_EQ(reversals(Bill, id, slip), QStringList({QStringLiteral("MED0401 -2 -") + first, QStringLiteral("MED0401 -2 -") + second}));
    EXPECT_EQ(reversals(StockCard, id, slip), QStringList({QStringLiteral("MED0401 2 -") + first, QStringLiteral("MED0401 2 -") + second}));
    EXPECT_EQ(reversals(Notes, id, slip), QStringList({QStringLiteral("MED0401 -2 -") + first, QStringLiteral("MED0401 -2 -") + second}));
    EXPECT_EQ(logBook(id, slip), QStringList({"[] R", tagged + "R"}));
    EXPECT_EQ(reversalTags(list(), slip), QStringList({firstTag, secondTag}));
    expectLedgerAsBefore(id, before, "the second revocation");

    // a line revoked is refused, whichever is chosen
    for (bool packageLine : {false, true}) {
        UiScript::reset();
        const int row = listedLine(list(), slip, packageLine);
        ASSERT_GT(row, 0);
        if (k.late) revokeOnReceivable(row);
        else revokeOnCharging(row);
        EXPECT_EQ(UiScript::texts().value(0), k.late ? QStringLiteral("Can't Cancel this Charges. The Total Amount is already Zero!")
                                                     : QStringLiteral("Can't revoke this item. The Total Amount is already zero (0)!"));
    }
    EXPECT_EQ(reversals(Bill, id, slip).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, OneItemTwiceOneSlip,
                         ::testing::Values(Case{"receivable_typed_first", true, true}, Case{"receivable_package_first", true, false},
                                           Case{"charging_typed_first", false, true}, Case{"charging_package_first", false, false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// What a revocation put back on the stock card, written by another program in other letters or
// padded, still tags its reversal in the list with the package of the line it reversed: the
// typed line's reversal with none, the package line's with the package.
TEST_F(OneItemTwiceOneSlipTest, AReversalPutBackInOtherLettersKeepsItsLinesPackage)
{
    const struct {
        const char* name;
        const char* respelling; // of the slip's put-back lines
    } cases[] = {{"item in small letters", "ItemID = LOWER(ItemID)"}, {"slip in small letters and padded", "RefNum = LOWER(RefNum) || '  '"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QString slip = lateChargeTypedAndPackage();
        ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        frmRecievable* w = frmRecievable::existing();
        w->Command1[5]->click(); // "Refres&h"
        for (bool packageLine : {false, true}) {
            const int row = listedLine(w->MSHFlexList, slip, packageLine);
            ASSERT_GT(row, 0);
            revokeOnReceivable(row);
        }
        ASSERT_EQ(reversals(StockCard, kDischarged, slip).size(), 2) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvStockCard SET %1 WHERE IDNum = ? AND RefNum = ? AND ItemID = ? AND Quantity > 0")
                           .arg(QString::fromLatin1(k.respelling)),
                       {kDischarged, slip, kItem});
        w->Command1[5]->click();
        EXPECT_EQ(reversalTags(w->MSHFlexList, slip), QStringList({QStringLiteral("[]"), QStringLiteral("[%1]").arg(kPackage)}));
    }
}

} // namespace
