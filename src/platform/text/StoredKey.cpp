#include "platform/text/StoredKey.h"

#include "platform/text/KeyFold.h"

QString KeyText(const QString& key)
{
    qsizetype from = 0, to = key.size();
    while (from < to && IsKeyBlank(key[from])) ++from;
    while (to > from && IsKeyBlank(key[to - 1])) --to;
    QString out = key.mid(from, to - from);
    for (QChar& ch : out) {
        const char16_t big = KeyFold::capitalOf(ch.unicode());
        if (big != ch.unicode()) ch = QChar(big);
    }
    return out;
}

const QList<QPair<QChar, QChar>>& KeyFoldLetters()
{
    static const QList<QPair<QChar, QChar>> letters = [] {
        QList<QPair<QChar, QChar>> out;
        for (char16_t c = 0x80; c < 0x180; ++c)
            if (KeyFold::capitalOf(c) != c) out.append({QChar(c), QChar(KeyFold::capitalOf(c))});
        return out;
    }();
    return letters;
}
