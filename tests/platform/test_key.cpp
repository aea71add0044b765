// A key read back into memory: equal, ordered and hashed by the key rule's fold, its stored text
// kept as written.
#include "platform/db/Recordset.h"
#include "platform/text/Key.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Spellings of one key as other programs store them, each group one key, the groups all distinct.
const QList<QStringList>& spellings()
{
    static const QList<QStringList> groups = {
        {QStringLiteral("SUP0002"), QStringLiteral("sup0002 "), QStringLiteral("  Sup0002\t"), QStringLiteral("\r\nsUP0002\n")},
        {QStringLiteral("C1005Ã"), QStringLiteral("c1005ã"), QStringLiteral(" c1005Ã  ")},
        {QStringLiteral("ÑANDÚ"), QStringLiteral("ñandú"), QStringLiteral("Ñandú ")},
        {QStringLiteral("ŠŒŽŸ"), QStringLiteral("šœžÿ")},
        {QStringLiteral("A B"), QStringLiteral(" a b ")},  // a blank inside counts
        {QStringLiteral("AB")},
        {QStringLiteral("µß")},                            // no capital in the code page: as it is
        {QStringLiteral("ΑΒ"), QStringLiteral("ΑΒ ")},     // another script: only the blanks go
        {QStringLiteral("αβ")},
        {QStringLiteral("SUP0002A")},
        {QString(), QStringLiteral("   "), QStringLiteral("\t")}, // no key
    };
    return groups;
}

} // namespace

TEST(Key, SpellingsOfOneKeyAreEqualAndHashAlikeOthersAreNot)
{
    const QList<QStringList>& groups = spellings();
    for (int g = 0; g < groups.size(); ++g) {
        for (const QString& a : groups[g]) {
            const Key key(a);
            EXPECT_EQ(key.stored(), a);
            EXPECT_EQ(key.folded(), KeyText(a));
            EXPECT_EQ(key.isEmpty(), g == groups.size() - 1) << a.toStdString();
            for (int h = 0; h < groups.size(); ++h) {
                for (const QString& b : groups[h]) {
                    const Key other(b);
                    SCOPED_TRACE("'" + a.toStdString() + "' against '" + b.toStdString() + "'");
                    EXPECT_EQ(key == other, g == h);
                    EXPECT_EQ(key != other, g != h);
                    EXPECT_EQ((key <=> other) == 0, g == h);
                    if (g == h) EXPECT_EQ(qHash(key, 7), qHash(other, 7));
                }
            }
        }
    }
}

// Sorted, keys fall in the order of their folded texts, every spelling of one key together, and
// the order is a strict weak one (antisymmetric, consistent with ==).
TEST(Key, OrderIsTheFoldsOrder)
{
    QList<Key> keys;
    for (const QStringList& group : spellings())
        for (const QString& s : group) keys << Key(s);
    std::sort(keys.begin(), keys.end());
    for (qsizetype i = 1; i < keys.size(); ++i) {
        EXPECT_LE(QString::compare(keys[i - 1].folded(), keys[i].folded()), 0);
        EXPECT_FALSE(keys[i] < keys[i - 1]);
    }
    EXPECT_LT(Key(QStringLiteral("ab")), Key(QStringLiteral("AC ")));
    EXPECT_GT(Key(QStringLiteral(" b")), Key(QStringLiteral("A")));
    EXPECT_LT(Key(QString()), Key(QStringLiteral("0")));
}

// As the key of a hash, a set or a map, each key is one entry whatever its spellings; the entry
// keeps the spelling it was first made with.
TEST(Key, OneEntryPerKeyInTheContainers)
{
    QHash<Key, int> counted;
    QSet<Key> seen;
    QMap<Key, int> ordered;
    for (const QStringList& group : spellings())
        for (const QString& s : group) {
            ++counted[Key(s)];
            seen.insert(Key(s));
            ++ordered[Key(s)];
        }
    EXPECT_EQ(counted.size(), spellings().size());
    EXPECT_EQ(seen.size(), spellings().size());
    EXPECT_EQ(ordered.size(), spellings().size());
    EXPECT_EQ(counted.value(Key(QStringLiteral("SUP0002"))), 4);
    ASSERT_FALSE(ordered.isEmpty());
    EXPECT_EQ(ordered.firstKey().stored(), QString()); // no key sorts first
    // a key found by another spelling: a fold undone shows as a failure here, never as a crash
    const auto found = seen.constFind(Key(QStringLiteral("sup0002")));
    ASSERT_NE(found, seen.cend()) << "no entry for another spelling of a key";
    EXPECT_EQ(found->stored(), QStringLiteral("SUP0002"));
}

// A result gives a key column's value as a key: a null is no key.
TEST(Key, ARecordsetGivesItsKeys)
{
    Recordset rs({QStringLiteral("ItemID"), QStringLiteral("Amount")},
                 {{QStringLiteral("sup0002 "), 700.5}, {QVariant(QMetaType(QMetaType::QString)), 1.0}});
    EXPECT_EQ(rs.keyAt(0, QStringLiteral("itemid")), Key(QStringLiteral("SUP0002")));
    EXPECT_EQ(rs.keyAt(0, 0).stored(), QStringLiteral("sup0002 "));
    EXPECT_TRUE(rs.keyAt(1, QStringLiteral("ItemID")).isEmpty());
    rs.moveFirst();
    EXPECT_EQ(rs.key(QStringLiteral("ItemID")), Key(QStringLiteral(" Sup0002")));
}
