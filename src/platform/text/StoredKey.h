#pragma once
#include <QString>

// The one rule for a key that any program may have stored (admission and visit numbers, hospital
// numbers, the codes of the catalogues): the blanks around it and its letter case do not count.
// The hospital's first server compared keys so and other programs still store them padded from
// fixed-width columns or in small letters; these engines compare text exactly. So a comparison of
// keys in the program goes through here, and a statement that must find rows another program
// stored compares the column by KeySql (platform/db/KeySql.h) with KeyText bound.

// The key's one form: without the blanks around it, in capitals. Compare, hash or bind this,
// never the text as typed or stored. (Keys are plain letters and digits: both engines' UPPER
// give the capitals this gives.)
inline QString KeyText(const QString& key) { return key.trimmed().toUpper(); }

// Two texts name the same key; an empty key names none, so it is the same as no other.
inline bool SameKey(const QString& a, const QString& b)
{
    const QString x = KeyText(a);
    return !x.isEmpty() && x == KeyText(b);
}
