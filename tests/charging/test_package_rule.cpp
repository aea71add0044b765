// One package per admission as the database's rule keeps it (tr_tbBillDailyBill_OnePackage,
// tr_tbBillOPDailyOut_OnePackage) and as the program's own check asks it (IsPackageAlreadyCharged):
// the same answers, department by department, on both bills.
#include "support/TestDatabase.h"

#include "hospital/Schema.h"
#include "platform/db/DbError.h"
#include "shared/packages/PackageLookups.h"

#include <gtest/gtest.h>

namespace {

class PackageRule : public DbTest {};

// PKG-RHC charged under the Heart Station while the admission has it under the cath lab: the rule of
// one package holds per department, as the program's own check asks it (IsPackageAlreadyCharged: the
// package's lines under the department charged, the cath lab's for the charging entry, the request's
// for Process Requests), and an item linked to a cath lab package is that package only under the
// cath lab's own department. For each line, on both bills, the rule refuses it exactly where that
// check finds its package charged under the line's department; a line the entry charges as a
// service (the Heart Station's HOLTER MONITORING, code CL101) is no package, and the rule takes it.
TEST_F(PackageRule, TheProgramsCheckAndTheDatabasesRuleAgreeDepartmentByDepartment)
{
    const struct {
        const char* standing[2]; // the admission's line: department, item
        const char* line[2];     // the line added
        bool package;            // the entry checks the line's code as a package
        bool refused;
    } cases[] = {
        {{"CL", "PKG-RHC"}, {"HS", "PKG-RHC"}, true, false}, // another department's package line
        {{"CL", "PKG-RHC"}, {"CL", "PKG-RHC"}, true, true},
        {{"CL", "PKG-RHC"}, {"CL", "CL101"}, true, true}, // its linked item, under the cath lab
        {{"CL", "PKG-RHC"}, {"HS", "CL101"}, false, false},
        {{"HS", "PKG-RHC"}, {"HS", "PKG-RHC"}, true, true},
        {{"HS", "PKG-RHC"}, {"CL", "PKG-RHC"}, true, false},
        {{"HS", "CL101"}, {"HS", "CL101"}, false, false},
    };
    const struct {
        const char* table;
        const char* idNum;
        const char* insert; // admission, department, item, slip
    } bills[] = {
        {"BILLING..tbBillDailyBill", "2026000003",
         "INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount) VALUES (?, ?, 'D', ?, 1, ?, 4800)"},
        {"BILLING..tbBillOPDailyOut", "500003B",
         "INSERT INTO BILLING..tbBillOPDailyOut (HospNum, IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, ChargeSlip, Amount) "
         "VALUES ('100003', ?, ?, 'D', ?, 1, ?, ?, 4800)"},
    };
    for (const auto& b : bills) {
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(b.table) + ": " + k.standing[0] + " " + k.standing[1] + ", then " + k.line[0] + " " + k.line[1]);
            const QString idNum = QString::fromLatin1(b.idNum), insert = QString::fromLatin1(b.insert);
            const bool outPatient = insert.contains(QLatin1String("ChargeSlip"));
            const auto add = [&](const char* dept, const char* item, const QString& slip) {
                QVariantList values{idNum, QString::fromLatin1(dept), QString::fromLatin1(item), slip};
                if (outPatient) values << slip;
                return conn().execute(insert, values);
            };
            TestDatabase::removeRows(conn(), QLatin1String(b.table));
            ASSERT_EQ(add(k.standing[0], k.standing[1], QStringLiteral("C3101")), 1);
            if (k.package)
                EXPECT_EQ(IsPackageAlreadyCharged(conn(), QString::fromLatin1(k.line[1]), idNum, QString::fromLatin1(k.line[0])), k.refused);
            try {
                EXPECT_EQ(add(k.line[0], k.line[1], QStringLiteral("C3102")), 1);
                EXPECT_FALSE(k.refused) << "accepted";
            } catch (const DbError& e) {
                EXPECT_TRUE(k.refused) << e.serverText().toStdString();
                EXPECT_TRUE(HospitalSchema::refusedByRule(e, outPatient ? QStringLiteral("tr_tbBillOPDailyOut_OnePackage")
                                                                        : QStringLiteral("tr_tbBillDailyBill_OnePackage")))
                    << e.serverText().toStdString();
            }
        }
    }
}

} // namespace
