// The key columns declared by table and column name columns the hospital's tables have, and each
// is text on both engines: a misspelt table or column would leave a key outside the rule unseen.
#include "support/TestDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/KeyColumns.h"
#include "platform/db/SharedTables.h"

#include <gtest/gtest.h>

namespace {

class KeyColumnsDeclared : public DbTest {};

TEST_F(KeyColumnsDeclared, EveryDeclaredKeyIsATextColumnOfItsTable)
{
    const auto declared = KeyColumns::tableKeys();
    ASSERT_FALSE(declared.isEmpty());
    for (const auto& [table, columns] : declared) {
        for (const QString& column : columns) {
            SCOPED_TRACE((table + QLatin1Char('.') + column).toStdString());
            EXPECT_TRUE(KeyColumns::isKey(table, column));
            // the rule's fold takes only text: it fails on a number column on PostgreSQL
            EXPECT_NO_THROW(conn().query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ? LIMIT 1").arg(column, table), {QStringLiteral(" x ")}));
        }
    }
}

// The tables each workstation keeps for itself are tables of the schema, named as the write check
// reads names; every other table of the hospital's databases is a shared record, the program's own
// bookkeeping none.
TEST_F(KeyColumnsDeclared, TheStationsOwnTablesAreTablesOfTheSchemaAndTheRestIsShared)
{
    const QStringList own = SharedTables::stationsOwn();
    ASSERT_FALSE(own.isEmpty());
    for (const QString& table : own) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_NO_THROW(conn().query(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(table)));
        EXPECT_FALSE(SharedTables::isShared(table));
        EXPECT_FALSE(SharedTables::isShared(table.toLower().replace(QStringLiteral(".."), QStringLiteral(".dbo."))));
    }
    for (const char* shared : {"STATION..TBNURSECOMMUNICATIONFILE", "Patient_Data.dbo.tbPatient", "hemodialysis..tbanything"})
        EXPECT_TRUE(SharedTables::isShared(QString::fromLatin1(shared))) << shared;
    for (const char* notShared : {"CATHLAB..tbSchemaSteps", "tbPatient", ""})
        EXPECT_FALSE(SharedTables::isShared(QString::fromLatin1(notShared))) << notShared;
}

} // namespace
