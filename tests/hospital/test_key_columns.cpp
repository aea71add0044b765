// The key columns declared by table and column name columns the hospital's tables have, and each
// is text on both engines: a misspelt table or column would leave a key outside the rule unseen.
#include "support/TestDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/KeyColumns.h"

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

} // namespace
