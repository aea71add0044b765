#pragma once
#include <QList>
#include <QPair>
#include <QString>

// The one rule for a key that any program may have stored (admission and visit numbers, hospital
// numbers, slip numbers, the codes of the catalogues): the blanks around it and its letter case do
// not count. The hospital's first server compared keys so and other programs still store them
// padded from fixed-width columns or in small letters; these engines compare text exactly. So a
// key compared or hashed in the program is a Key (platform/text/Key.h), made from this fold, and a
// statement compares a key column by the same fold in SQL (platform/db/KeySql.h), which gives the
// same text on both engines.

// The key's one form: without the blanks around it (space, tab, line ends), every small letter of
// the hospital's code page (Windows-1252: a-z, the accented letters, "š", "œ", "ž", "ÿ") in
// capitals; any other character as it is. Slip numbers end in "Ã", so the accented letters count.
// The engines' own UPPER folds A-Z only (SQLite; PostgreSQL under the C locale), so the SQL fold
// is built from the same table (platform/text/KeyFold.h) and never from the server's locale.
// Bind this, and compare or hash it as a Key, never the text as typed or stored.
QString KeyText(const QString& key);

// The small letters beyond A-Z that the fold turns into capitals, each with its capital.
const QList<QPair<QChar, QChar>>& KeyFoldLetters();

// The blanks the fold takes off both ends of a key: space, tab and the line ends.
inline bool IsKeyBlank(QChar c) { return c.unicode() == u' ' || (c.unicode() >= 9 && c.unicode() <= 13); }
