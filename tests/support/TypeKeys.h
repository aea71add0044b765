#pragma once
#include <QApplication>
#include <QMouseEvent>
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

// Presses Tab (Shift+Tab with `back`) on the focused widget until `target` has the focus, at most
// `most` times, as a person moving through a window does; each widget the focus stops at on the
// way goes to `passed` when given. True when the focus got there.
inline bool tabTo(QWidget* target, QList<QWidget*>* passed = nullptr, bool back = false, int most = 40)
{
    for (int i = 0; i < most && QApplication::focusWidget() != target; ++i) {
        QWidget* at = QApplication::focusWidget();
        if (!at) return false;
        if (passed) passed->append(at);
        QTest::keyClick(at, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return QApplication::focusWidget() == target;
}

// One mouse event at a point of the widget, as the window system delivers it.
inline void sendMouse(QWidget* on, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
{
    QMouseEvent e(type, QPointF(at), QPointF(on->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(on, &e);
}

// A drag with the button held from one point to another, as a hand makes it.
inline void dragMouse(QWidget* on, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(on, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, from);
    sendMouse(on, QEvent::MouseButtonPress, button, button, from);
    sendMouse(on, QEvent::MouseMove, Qt::NoButton, button, (from + to) / 2);
    sendMouse(on, QEvent::MouseMove, Qt::NoButton, button, to);
    sendMouse(on, QEvent::MouseButtonRelease, button, Qt::NoButton, to);
}
