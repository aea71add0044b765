#pragma once
#include "platform/text/StoredKey.h"

#include <QHashFunctions>
#include <QString>
#include <compare>

// A key read back from the database, compared in memory by the key rule (StoredKey.h): equal,
// ordered and hashed by its fold, so "sup0002 " and "SUP0002" are one key in a QHash, a QSet, a
// sort or an ==. It keeps the text as its row spelled it, for showing and for writing back. It
// neither comes from nor turns into a QString by itself: a comparison by spelling is then a
// choice the code makes in words (stored() == ...), never one it makes by accident.
class Key {
public:
    Key() = default;
    explicit Key(const QString& stored) : m_stored(stored), m_folded(KeyText(stored)) {}

    // The text as its writer stored it.
    const QString& stored() const { return m_stored; }
    // The key's one form: what it is compared, hashed and bound by.
    const QString& folded() const { return m_folded; }
    // No key: empty or only blanks.
    bool isEmpty() const { return m_folded.isEmpty(); }

    friend bool operator==(const Key& a, const Key& b) { return a.m_folded == b.m_folded; }
    friend std::strong_ordering operator<=>(const Key& a, const Key& b)
    {
        return QString::compare(a.m_folded, b.m_folded) <=> 0;
    }
    friend size_t qHash(const Key& key, size_t seed = 0) { return qHash(key.m_folded, seed); }

private:
    QString m_stored, m_folded;
};

// Two texts name the same key (Key's equality); an empty key names none, so it is the same as no
// other: a window that shows no admission shows another than any.
inline bool SameKey(const QString& a, const QString& b)
{
    const Key x(a);
    return !x.isEmpty() && x == Key(b);
}
