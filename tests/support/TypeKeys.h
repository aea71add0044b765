#pragma once
#include <QTest>
#include <QWidget>

// Types the text into the widget key by key, as a keyboard does. QTest::keyClicks knows the
// ASCII keys only; a letter such as "ú" goes as the key of that letter carrying its text, and a
// character of two UTF-16 units (an emoji, as an emoji keyboard sends it) as one key carrying both.
inline void typeKeys(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, 2), Qt::NoModifier);
            ++i;
        } else if (ch.unicode() < 0x80) {
            QTest::keyClick(widget, char(ch.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
        }
    }
}
