// An item typed into the charging entry and posted at another workstation before this one saves it,
// or its stock issued there.
// The entry asked whether to repeat it (or had nothing to ask) against the day's postings it read
// when the item was typed: the save reads them again under the stay's row, refuses in words and
// posts nothing, where both workstations posted the item and neither nurse was asked.
#include "LedgerWindows.h"

#include "support/ScriptedValidation.h"
#include "shared/orders/RequestChecks.h"

namespace {

class ItemPostedMeanwhileTest : public LedgerWindows {
protected:
    void SetUp() override
    {
        LedgerWindows::SetUp();
        for (const char* item : {"HSX01", "HSX02"})
            conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA, "
                                          "RateB, RateC, RateD, RateE, RateF, RateG, RateH, FixRate, Status) "
                                          "VALUES ('HS', ?, 'HOLTER READING', 777, 777, 777, 777, 777, 777, 777, 777, 'Y', 'A')"),
                           {QString::fromLatin1(item)});
    }
    // A line of the item on the in-patient's bill, as another workstation's save writes it.
    void postedElsewhere(const QString& item, const QDateTime& at, const QString& slip)
    {
        const auto other = TestDatabase::openAnother();
        other->execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                      "Amount, UserID, RoomID) VALUES (?, ?, 'HS', 'D', ?, 1, ?, 777, 'CL002', '316')"),
                       {kInPatient, at, item, slip});
    }
    int linesOf(const QString& item)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND ItemID = ?"), {kInPatient, item});
    }
};

TEST_F(ItemPostedMeanwhileTest, TheSaveRefusesAnItemPostedElsewhereSinceItWasTypedAndAsksAgainWhenRetyped)
{
    const struct {
        const char* what;
        const char* item;
        bool postedBefore; // posted earlier today: asked when typed, and repeated
    } cases[] = {{"nothing posted today when typed", "HSX01", false}, {"posted today and repeated when typed", "HSX02", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString item = QString::fromLatin1(c.item);
        const QDateTime now = conn().serverDateTime();
        if (c.postedBefore) postedElsewhere(item, now.addSecs(-3600), QStringLiteral("EXT0201"));
        frmCharge* w = charging(kInPatient);
        ASSERT_TRUE(w);
        UiScript::reset();
        if (c.postedBefore) UiScript::queueAnswer(vbYes);
        charge(QStringLiteral("HS"), item);
        ASSERT_EQ(UiScript::texts().size(), c.postedBefore ? 1 : 0) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        ASSERT_EQ(w->mshflexEntry->TextMatrix(1, ChargeEntryRow::ItemCode), item);

        // the other workstation posts it while this one's row stands typed
        postedElsewhere(item, now.addSecs(1), QStringLiteral("EXT0202"));
        const int before = linesOf(item);
        UiScript::reset();
        EXPECT_TRUE(saveCharges().isEmpty());
        EXPECT_EQ(linesOf(item), before);
        const QString told = UiScript::texts().join(QStringLiteral(" | "));
        EXPECT_TRUE(told.contains(QStringLiteral("HOLTER READING (%1) was posted to this patient today at ").arg(item))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("Nothing was saved."))) << told.toStdString();
        EXPECT_EQ(w->mshflexEntry->TextMatrix(1, ChargeEntryRow::ItemCode), item); // the row stays

        // typed again: asked about the latest posting, repeated, saved once
        w->mshflexEntry->ClearRow(1, ChargeEntryRow::Dept, w->mshflexEntry->Cols() - 1);
        w->mshflexEntry->MoveTo(1, ChargeEntryRow::Dept);
        UiScript::reset();
        UiScript::queueAnswer(vbYes);
        charge(QStringLiteral("HS"), item);
        EXPECT_EQ(UiScript::texts().size(), 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(saveCharges().isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(linesOf(item), before + 1);
    }
}

// An item typed and saved here, then brought in again by a package (whose items the entry asks no
// repeat question of): the package is posted, where the earlier answer's basis, kept past its save,
// refused it for ever as posted "at another workstation" after it was entered.
TEST_F(ItemPostedMeanwhileTest, AnItemSavedHereThenBroughtInByAPackageIsPosted)
{
    frmCharge* w = charging(kInPatient);
    ASSERT_TRUE(w);
    UiScript::reset();
    if (ItemPostedToday(conn(), kInPatient, QStringLiteral("HS001"), QStringLiteral("HS")).isValid()) UiScript::queueAnswer(vbYes);
    charge(QStringLiteral("HS"), QStringLiteral("HS001"));
    ASSERT_FALSE(saveCharges().isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    const int before = linesOf(QStringLiteral("CL001"));
    UiScript::reset();
    charge(QStringLiteral("CL"), QStringLiteral("CL001"));
    ASSERT_EQ(w->mshflexEntry->TextMatrix(1, ChargeEntryRow::PackageCode).trimmed(), QStringLiteral("CL001"))
        << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(saveCharges().isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(linesOf(QStringLiteral("CL001")), before + 1); // the package's line
}

// The hospital keeps issues within the stock on hand: the quantity typed passed the entry's check,
// then another workstation's issue left less than it; the save, under the stock's held row, refuses in
// the entry's words and posts nothing, where the stock went below zero and no one was told.
TEST_F(ItemPostedMeanwhileTest, AnIssueBeyondTheStockLeftByAnotherWorkstationIsRefused)
{
    setHospitalFlag(QStringLiteral("AllowZeroOnHand"), 1);
    frmCharge* w = charging(kInPatient);
    ASSERT_TRUE(w);
    queueStockPickOf(QStringLiteral("MED0401"));
    charge(QStringLiteral("PH"), QStringLiteral("MED0401"));
    const QString location = w->mshflexEntry->TextMatrix(1, ChargeEntryRow::Location).trimmed();
    ASSERT_FALSE(location.isEmpty());
    conn().execute(QStringLiteral("UPDATE INVENTORY..tbInvLocationStock SET OnHand = 2 WHERE LocationID = ? AND ItemID = 'MED0401'"), {location});
    type(QStringLiteral("2")); // the quantity: within the 2 on hand
    ASSERT_TRUE(UiScript::texts().isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    const int lines = linesOf(QStringLiteral("MED0401"));
    UiScript::reset();
    queueValidationAfter(QStringLiteral("CL001"), QStringLiteral("CATH1"), [&](frmTransaction_UserValidation*) {
        // another workstation's issue of one at this moment
        const auto other = TestDatabase::openAnother();
        other->execute(QStringLiteral("UPDATE INVENTORY..tbInvLocationStock SET OnHand = 1 WHERE LocationID = ? AND ItemID = 'MED0401'"),
                       {location});
    });
    w->Command1[0]->click();
    const QString told = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(told.contains(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: 1 (MED0401)"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Nothing was saved."))) << told.toStdString();
    EXPECT_EQ(linesOf(QStringLiteral("MED0401")), lines);
    EXPECT_DOUBLE_EQ(DbValue::toDouble(conn().scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock WHERE LocationID = ? "
                                                                     "AND ItemID = 'MED0401'"),
                                                     {location})),
                     1);
}

} // namespace
