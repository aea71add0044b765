// The key columns declared by table and column name columns the hospital's tables have, and each
// is text on both engines: a misspelt table or column would leave a key outside the rule unseen.
#include "support/TestDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/KeyColumns.h"
#include "platform/db/SharedTables.h"
#include "hospital/Schema.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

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

// Every table whose primary key or unique index holds a key column keeps one record per key,
// declared: a table added with such a key and left out of the declaration would take another
// program's second row of a key in another spelling. The rules older builds made by a step are the
// steps' indexes.
TEST(KeyColumnsOneRow, EveryTableKeyedByAKeyColumnIsDeclaredOneRow)
{
    const auto rx = [](const char* p) {
        return QRegularExpression(QString::fromLatin1(p), QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    };
    static const QRegularExpression createTable = rx(R"(^CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+\.\.\w+)\s*\((.*)\))");
    static const QRegularExpression inlineKey = rx(R"((?:^|,)\s*(\w+)\s+(?!IDENTITY)\w+[^,]*\bPRIMARY\s+KEY)");
    static const QRegularExpression keyClause = rx(R"(PRIMARY\s+KEY\s*\(([^)]*)\))");
    static const QRegularExpression uniqueIndex = rx(R"(^CREATE\s+UNIQUE\s+INDEX\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+)\s+ON\s+(\w+\.\.\w+)\s*\((.*?)\)\s*(WHERE)?)");
    static const QRegularExpression dropTable = rx(R"(^DROP\s+TABLE\s+(?:IF\s+EXISTS\s+)?(\w+\.\.\w+))");
    QStringList undeclared;
    QSet<QString> stepIndexes;
    for (const HospitalSchema::Step& s : HospitalSchema::steps()) {
        if (const auto d = dropTable.match(s.sql); d.hasMatch()) undeclared.removeAll(d.captured(1));
        QStringList columns;
        QString table;
        if (const auto m = createTable.match(s.sql); m.hasMatch()) {
            table = m.captured(1);
            for (auto k = inlineKey.globalMatch(m.captured(2)); k.hasNext();) columns << k.next().captured(1);
            if (const auto k = keyClause.match(m.captured(2)); k.hasMatch()) columns << k.captured(1).split(QLatin1Char(','));
        } else if (const auto u = uniqueIndex.match(s.sql); u.hasMatch()) {
            if (!u.captured(4).isEmpty()) continue; // a rule over some rows only (one active case), not one row per key
            stepIndexes.insert(u.captured(1).toLower());
            table = u.captured(2);
            columns = u.captured(3).remove(QStringLiteral("KEYTEXT(")).remove(QLatin1Char(')')).split(QLatin1Char(','));
        }
        const bool keyed = std::any_of(columns.begin(), columns.end(), [&](const QString& c) { return KeyColumns::isKey(table, c.trimmed()); });
        if (keyed && !KeyColumns::oneRowOf(table)) undeclared << table;
    }
    EXPECT_EQ(undeclared.join(QStringLiteral(", ")), QString());
    for (const KeyColumns::OneRow& r : KeyColumns::oneRowTables()) {
        SCOPED_TRACE(r.table.toStdString());
        if (r.byStep) EXPECT_TRUE(stepIndexes.contains(r.index.toLower())) << r.index.toStdString();
        for (const QString& column : r.columns) EXPECT_NO_THROW(HospitalSchema::columnType(r.table, column)) << column.toStdString();
    }
}

// docs/database-rules.md lists every one-row rule as declared, in the declaration's order and words.
TEST(KeyColumnsOneRow, TheDocListsEveryOneRowRule)
{
    QFile f(QDir(qEnvironmentVariable("CATHLAB_SOURCE_DIR")).filePath(QStringLiteral("docs/database-rules.md")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QString doc = QString::fromUtf8(f.readAll());
    const QString start = QStringLiteral("<!-- one-row rules: generated from KeyColumns::oneRowTables() -->\n"), end = QStringLiteral("<!-- end of one-row rules -->");
    const qsizetype from = doc.indexOf(start), to = doc.indexOf(end);
    ASSERT_TRUE(from >= 0 && to > from);
    QStringList want{QStringLiteral("| table | one row per | rule | kept by |"), QStringLiteral("|---|---|---|---|")};
    for (const KeyColumns::OneRow& r : KeyColumns::oneRowTables())
        want << QStringLiteral("| `%1` | %2 | %3 | `%4`, %5 |")
                    .arg(r.table, r.columns.join(QStringLiteral(", ")), r.words, r.index,
                         r.byStep ? QStringLiteral("made by its schema step") : QStringLiteral("made at sign-in from the declaration"));
    const QString listed = doc.mid(from + start.size(), to - from - start.size()).trimmed();
    EXPECT_EQ(listed, want.join(QLatin1Char('\n'))) << "the list as the declaration has it:\n" << want.join(QLatin1Char('\n')).toStdString();
}

} // namespace
