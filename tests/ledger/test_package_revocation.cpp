// A package and an equipment with its included items charged on the demo hospital through the
// charging window while the station used the newer package charging, then revoked after the
// station went back to the older one: each revocation takes back what its own line issued. And the
// package's own bill line carries its department's receivable code, as its revocation does.
#include "LedgerWindows.h"

#include "support/StockListPick.h"

#include "charging/PackageItemPanel.h"

#include <functional>

namespace {

class PackageRevocationTest : public LedgerWindows {
protected:
    // The net quantity of an item on the slip's stock card, by room: "item room net".
    QStringList stockOfSlip(const QString& slip)
    {
        QStringList out;
        const Recordset rs = conn().query(QStringLiteral("SELECT ItemID, LocationID, SUM(Quantity) AS Net FROM INVENTORY..tbInvStockCard "
                                                         "WHERE RefNum = ? GROUP BY ItemID, LocationID ORDER BY ItemID, LocationID"),
                                          {slip});
        for (int r = 0; r < rs.recordCount(); ++r)
            out << QStringLiteral("%1 %2 %3").arg(rs.textAt(r, QStringLiteral("ItemID")).trimmed(), rs.textAt(r, QStringLiteral("LocationID")).trimmed(),
                                                 QString::number(DbValue::toDouble(rs.valueAt(r, QStringLiteral("Net")))));
        return out;
    }
    // The bill lines of an item on the slip: "amount AR code".
    QStringList billOf(const QString& slip, const QString& item)
    {
        QStringList out;
        const Recordset rs = conn().query(QStringLiteral("SELECT Amount, Arcode FROM BILLING..tbBillDailyBill WHERE Refnum = ? AND ItemID = ? "
                                                         "ORDER BY BillLineID"),
                                          {slip, item});
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.moneyAt(r, QStringLiteral("Amount")).plain() + QLatin1Char(' ') + rs.textAt(r, QStringLiteral("Arcode")).trimmed();
        return out;
    }
};

TEST_F(PackageRevocationTest, ARevocationTakesBackWhatItsLineIssuedWhateverThePackageChargingNow)
{
    struct Case {
        const char* name;
        const char *dept, *item;                // the line charged, then revoked
        std::function<void(frmCharge*)> alongside; // what the save issues with it
        QStringList issued;                     // the slip's stock card after the save: item room net
        int logBook;                            // the package's lines in the department's log book
    };
    const UnconnectedSupplyList supplies;
    QStringList listed;
    const Case cases[] = {
        {"a department package", "CL", "CL101", nullptr, {"MED0201 20 -2", "SUP0002 35 -1", "SUP0003 35 -2"}, 4},
        {"an equipment with an included item", "EQ", "EQ001",
         [&listed](frmCharge* w) {
             w->LoadEquipmentItems();
             typeInto(w->pctEquipment->box, QStringLiteral("NU"));
             queueStockListPick(QStringLiteral("SUP0002"), listed); // the code's letters open the room's list
             for (const char* typed : {"SUP0002", "1"}) typeInto(w->pctEquipment->box, QString::fromLatin1(typed));
         },
         {"SUP0002 21 -1"}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        setStationParameter(QStringLiteral("CLEnableOldPackageCharging"), QStringLiteral("0"));
        const LedgerCheck::RoomBalances rooms = LedgerCheck::StockRoomBalances(conn());
        frmCharge* w = charging(kInPatient);
        ASSERT_TRUE(w);
        charge(QString::fromLatin1(k.dept), QString::fromLatin1(k.item));
        if (k.alongside) k.alongside(w);
        const QString slip = saveCharges();
        ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        ASSERT_EQ(stockOfSlip(slip), k.issued);
        ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCathLabLogBook WHERE RefNum = ? AND RecordStatus = 'X'"), {slip}),
                  k.logBook);

        // the station goes back to the older package charging; the line is revoked in a window opened since
        setStationParameter(QStringLiteral("CLEnableOldPackageCharging"), QStringLiteral("1"));
        charging(kInPatient);
        revoke(QString::fromLatin1(k.item), slip);
        EXPECT_EQ(billed(kInPatient, QString::fromLatin1(k.item)), 0);
        QStringList back;
        for (const QString& line : k.issued) back << line.section(QLatin1Char(' '), 0, 1) + QStringLiteral(" 0");
        EXPECT_EQ(stockOfSlip(slip), back) << "what the line issued is back in the room it left";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCathLabLogBook WHERE RefNum = ? AND RecordStatus = 'R'"), {slip}),
                  k.logBook);
        EXPECT_EQ(LedgerCheck::OnHandDiscrepancies(conn(), rooms), QStringList());
        expectLedger(kInPatient, k.name);
    }
}

// The package's own bill line is billed under the department's receivable code for charges; its
// revocation under the code for revoked charges.
TEST_F(PackageRevocationTest, APackagesBillLineCarriesItsDepartmentsReceivableCode)
{
    setStationParameter(QStringLiteral("CLEnableOldPackageCharging"), QStringLiteral("0"));
    for (const char* package : {"CL101", "CL102"}) {
        SCOPED_TRACE(package);
        const QString item = QString::fromLatin1(package);
        charging(kInPatient);
        charge(QStringLiteral("CL"), item);
        const QString slip = saveCharges();
        ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        const QStringList charged = billOf(slip, item);
        ASSERT_EQ(charged.size(), 1);
        EXPECT_TRUE(charged[0].endsWith(QStringLiteral(" 1101-CL"))) << charged[0].toStdString();
        revoke(item, slip);
        const QStringList both = billOf(slip, item);
        ASSERT_EQ(both.size(), 2);
        EXPECT_TRUE(both[1].startsWith(QLatin1Char('-')) && both[1].endsWith(QStringLiteral(" 1101-CLR"))) << both[1].toStdString();
        expectLedger(kInPatient, package);
    }
}

// A revocation leaves nothing its line posted standing in the nurses' log book: the line of a
// medicine charged by itself, and those of each item a package posted (its stock items and its
// service), are marked revoked there by the revoking user, as the stock goes back.
TEST_F(PackageRevocationTest, TheLogBookLinesOfWhatTheLineIssuedAreRevokedWithIt)
{
    setStationParameter(QStringLiteral("CLEnableOldPackageCharging"), QStringLiteral("0"));
    struct Case {
        const char* name;
        const char *dept, *item, *qty;
        int issued; // its log-book lines under the slip
    };
    const Case cases[] = {{"a medicine charged by itself", "PH", "MED0401", "1", 1}, {"a department package", "CL", "CL101", nullptr, 4}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(charging(kInPatient));
        if (QString::fromLatin1(k.dept) == QStringLiteral("PH")) queueStockPickOf(QString::fromLatin1(k.item));
        charge(QString::fromLatin1(k.dept), QString::fromLatin1(k.item), k.qty ? QString::fromLatin1(k.qty) : QString());
        const QString slip = saveCharges();
        ASSERT_FALSE(slip.isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        const QString lines = QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE ReferenceNum = ? AND RecordStatus = ?");
        ASSERT_EQ(count(lines, {slip, QStringLiteral("X")}), k.issued);

        charging(kInPatient);
        revoke(QString::fromLatin1(k.item), slip);
        EXPECT_EQ(billed(kInPatient, QString::fromLatin1(k.item)), 0);
        EXPECT_EQ(count(lines, {slip, QStringLiteral("X")}), 0) << "an issue of the revoked line still stands in the log book";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE ReferenceNum = ? AND RecordStatus = 'R' "
                                       "AND RevokeBy = 'CL001' AND RevokeDate IS NOT NULL"),
                        {slip}),
                  k.issued);
        expectLedger(kInPatient, k.name);
    }
}

} // namespace
