// The key rule's fold: one result in the program, in SQL on both engines whatever the server's
// locale, in the indexes, and for another program that writes the SQLite file.
#include "hospital/Schema.h"
#include "platform/db/KeySql.h"
#include "platform/text/Cp1252.h"
#include "platform/text/KeyFold.h"
#include "platform/text/StoredKey.h"
#include "support/EarlierKeyFold.h"
#include "support/TestDatabase.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Every character the fold may meet in a key: the code page's, the rest of Latin-1 and Latin
// Extended-A, and a few of other scripts that must come back as they are.
QList<QChar> lettersToTry()
{
    QList<QChar> out;
    for (char16_t c = 1; c < 0x180; ++c) out << QChar(c);
    for (int code = 128; code < 160; ++code) out << Cp1252::toChar(code);
    for (char16_t c : {u'α', u'Ω', u'я', u'Ā', u'ā', u'ẞ', u'€'}) out << QChar(c);
    return out;
}

// What the SQL fold gives for each letter, between other letters and inside blanks, against KeyText.
void expectSqlFoldIsKeyText(Connection& c)
{
    for (const QChar letter : lettersToTry()) {
        const QString stored = QStringLiteral("  c1") + letter + QStringLiteral("ã\t");
        const QString folded = DbValue::text(c.scalar(QStringLiteral("SELECT KEYTEXT(?)"), {stored}));
        EXPECT_EQ(folded, KeyText(stored)) << "U+" << QString::number(letter.unicode(), 16).toStdString();
    }
}

class KeyFoldDb : public DbTest {
protected:
    bool withDemo() const override { return false; }
};


// The fold's table is the hospital's code page: each small letter whose capital is in the page too.
TEST(KeyFold, FoldsTheSmallLettersOfTheCodePageWhoseCapitalsItHas)
{
    QString page;
    for (int code = 0; code < 256; ++code) page += Cp1252::toChar(code);
    for (const QChar ch : std::as_const(page)) {
        const QChar capital = ch.toUpper();
        const QChar expected = page.contains(capital) ? capital : ch;
        EXPECT_EQ(QChar(KeyFold::capitalOf(ch.unicode())), expected) << "U+" << QString::number(ch.unicode(), 16).toStdString();
    }
    struct Case { const char* stored; const char* key; };
    const Case cases[] = {
        {"  c1002ã  ", "C1002Ã"}, {"\tñandú\r\n", "ÑANDÚ"}, {"šœžÿ", "ŠŒŽŸ"}, {"µß÷", "µß÷"},
        {"αя", "αя"},             {"   ", ""},             {"A B", "A B"},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyText(QString::fromUtf8(c.stored)), QString::fromUtf8(c.key)) << c.stored;
}

// The SQL fold is KeyText letter by letter, on the engine of the run.
TEST_F(KeyFoldDb, TheStatementsFoldEveryLetterAsTheProgramDoes) { expectSqlFoldIsKeyText(conn()); }

// A key column compared by the rule is found through its index on the fold (PostgreSQL inlines its
// function into the index's expression and the statement's alike), the value bound in its folded
// form or folded by the engine.
TEST_F(KeyFoldDb, AKeyComparedByTheRuleIsLookedUpByItsIndex)
{
    for (const QString& statement : {QStringLiteral("SELECT Amount FROM BILLING..tbBillDailyBill WHERE Refnum = ?"),
                                     QStringLiteral("SELECT Amount FROM BILLING..tbBillDailyBill WHERE KEYTEXT(Refnum) = KEYTEXT(?)")}) {
        QString plan;
        if (TestDatabase::usingPostgres()) {
            conn().execute(QStringLiteral("SET enable_seqscan = off"));
            const Recordset rs = conn().query(QStringLiteral("EXPLAIN ") + statement, {QStringLiteral("c1002ã")});
            for (int r = 0; r < rs.recordCount(); ++r) plan += DbValue::text(rs.valueAt(r, 0)) + QLatin1Char('\n');
            conn().execute(QStringLiteral("SET enable_seqscan = on"));
        } else {
            const Recordset rs = conn().query(QStringLiteral("EXPLAIN QUERY PLAN ") + statement, {QStringLiteral("c1002ã")});
            for (int r = 0; r < rs.recordCount(); ++r) plan += rs.textAt(r, QStringLiteral("detail")) + QLatin1Char('\n');
        }
        EXPECT_TRUE(plan.contains(QLatin1String("ix_tbBillDailyBill_RefNum_K"), Qt::CaseInsensitive)) << statement.toStdString() << "\n" << plan.toStdString();
    }
}

// A database made under the C locale, where the server's UPPER changes A-Z only: the hospital's
// tables made there fold keys as the program does, and their indexes hold the fold.
TEST_F(KeyFoldDb, ADatabaseOfTheCLocaleFoldsEveryLetterAsTheProgramDoes)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a PostgreSQL locale";
    auto c = TestDatabase::createBlankInLocale(QStringLiteral("C"));
    ASSERT_EQ(DbValue::text(c->scalar(QStringLiteral("SELECT upper('ã')"))), QStringLiteral("ã")); // the server's own fold
    HospitalSchema::create(*c);
    expectSqlFoldIsKeyText(*c);
    c->execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, Refnum, Amount) VALUES ('9001', ' c1002ã ', 12)"));
    EXPECT_EQ(DbValue::toLong(c->scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = ?"),
                                        {QStringLiteral("C1002Ã")})),
              1);
    EXPECT_TRUE(DbValue::text(c->scalar(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = 'ix_tbbilldailybill_refnum_k'")))
                    .contains(QLatin1String("keytext(")));
}

// The fold's body on this server gives every key what the earlier body gave, which the indexes
// over the fold hold: keys of ASCII (the shortcut), blanks about them, each accented letter of the
// fold, the two mixed, other letters, empty, blanks alone and NULL; compared in SQL with that body.
TEST_F(KeyFoldDb, EveryKeyFoldsAsUnderTheEarlierBody)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "PostgreSQL's fold function";
    QStringList keys{QStringLiteral("C1002"), QStringLiteral("c1002"), QStringLiteral("  c1002\t"), QStringLiteral("\n\r\v\f abc-12/x \t"),
                     QStringLiteral("a b"), QStringLiteral("~!@#$%^&*()_+{}|:<>?`-=[]\\;',./"), QStringLiteral(""), QStringLiteral("   "),
                     QStringLiteral("\t\n\r"), QStringLiteral(" c1002ã "), QStringLiteral("ÑANDÚ"), QStringLiteral("µß÷€αяĀ"),
                     QStringLiteral("slip 7 ÿ"), QStringLiteral("\u00a0x\u00a0")};
    for (const auto& [small, capital] : KeyFoldLetters())
        keys << QString(small) << QStringLiteral(" x%1y\t").arg(small) << QString(capital);
    QStringList rows{QStringLiteral("(CAST(NULL AS text))")};
    QVariantList params;
    for (const QString& key : std::as_const(keys)) {
        rows << QStringLiteral("(CAST(? AS text))");
        params << key;
    }
    const Recordset differ = conn().query(QStringLiteral("SELECT k, cathlab.keytext(k) AS now, %1 AS earlier FROM (VALUES %2) AS x (k) "
                                                         "WHERE cathlab.keytext(k) IS DISTINCT FROM %1")
                                              .arg(EarlierKeyFold::of(QStringLiteral("k")), rows.join(QStringLiteral(", "))),
                                          params);
    for (int r = 0; r < differ.recordCount(); ++r)
        ADD_FAILURE() << "\"" << differ.textAt(r, QStringLiteral("k")).toStdString() << "\" folds to \""
                      << differ.textAt(r, QStringLiteral("now")).toStdString() << "\", was \""
                      << differ.textAt(r, QStringLiteral("earlier")).toStdString() << "\"";
    EXPECT_TRUE(conn().scalar(QStringLiteral("SELECT cathlab.keytext(NULL)")).isNull());
}

// The planner writes the fold's body into each statement and index expression that calls it, which
// is what makes it cheap (and lets an index over the fold serve the statement): no plan calls it.
TEST_F(KeyFoldDb, TheFoldIsWrittenIntoTheStatementsThatUseIt)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "PostgreSQL's fold function";
    const QString statements[] = {
        QStringLiteral("SELECT KEYTEXT(Refnum), Amount FROM BILLING..tbBillDailyBill WHERE Refnum = ?"),
        QStringLiteral("SELECT COUNT(DISTINCT KEYTEXT(Refnum)) FROM BILLING..tbBillDailyBill WHERE KEYTEXT(IDNum) IN (?, 'X')"),
    };
    for (const QString& statement : statements) {
        const Recordset rs = conn().query(QStringLiteral("EXPLAIN (VERBOSE) ") + statement, {QStringLiteral("c1002ã")});
        QString plan;
        for (int r = 0; r < rs.recordCount(); ++r) plan += DbValue::text(rs.valueAt(r, 0)) + QLatin1Char('\n');
        EXPECT_TRUE(plan.contains(QLatin1String("refnum"), Qt::CaseInsensitive)) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QLatin1String("keytext"), Qt::CaseInsensitive)) << plan.toStdString();
    }
}

// A server of a single-byte encoding, where the shortcut's test of ASCII (a byte a character) holds
// for an accented letter too: its hospital folds the accented letters all the same.
TEST_F(KeyFoldDb, ADatabaseOfASingleByteEncodingFoldsTheAccentedLettersToo)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a PostgreSQL encoding";
    auto c = TestDatabase::createBlankInLocale(QStringLiteral("C"), QStringLiteral("WIN1252"));
    ASSERT_EQ(DbValue::text(c->scalar(QStringLiteral("SELECT current_setting('server_encoding')"))), QStringLiteral("WIN1252"));
    HospitalSchema::create(*c);
    for (const auto& [small, capital] : KeyFoldLetters()) {
        const QString stored = QStringLiteral("  c1") + small + QStringLiteral("ã\t");
        EXPECT_EQ(DbValue::text(c->scalar(QStringLiteral("SELECT KEYTEXT(?)"), {stored})), KeyText(stored)) << QString(small).toStdString();
    }
    c->execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, Refnum, Amount) VALUES ('9001', ' c1002ã ', 12)"));
    EXPECT_EQ(DbValue::toLong(c->scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = ?"),
                                        {QStringLiteral("C1002Ã")})),
              1);
}

// Another program that writes the SQLite file needs the function its indexes hold: without it the
// write is refused, with the module it is made and folded as the program folds.
TEST_F(KeyFoldDb, AnotherProgramWritesTheSqliteFileWithTheKeyModule)
{
    if (TestDatabase::usingPostgres()) GTEST_SKIP() << "the SQLite file";
    ASSERT_TRUE(QFile::exists(QStringLiteral(CATHLAB_KEYTEXT_MODULE)));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(conn().settings().sqlitePath).constData(), &other), SQLITE_OK);
    const char* insert = "INSERT INTO billing__tbbilldailybill (IDNum, Refnum, Amount) VALUES ('9001', 'c1002ã  ', 12)";
    char* error = nullptr;
    EXPECT_NE(sqlite3_exec(other, insert, nullptr, nullptr, &error), SQLITE_OK);
    EXPECT_TRUE(QString::fromUtf8(error ? error : "").contains(QLatin1String("keytext"))) << (error ? error : "");
    sqlite3_free(error);
    error = nullptr;
    ASSERT_EQ(sqlite3_db_config(other, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_load_extension(other, CATHLAB_KEYTEXT_MODULE, nullptr, &error), SQLITE_OK) << (error ? error : "");
    EXPECT_EQ(sqlite3_exec(other, insert, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_close(other);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE Refnum = ?"), {QStringLiteral("C1002Ã")}), 1);
}

} // namespace
