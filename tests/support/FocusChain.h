#pragma once
// The Tab chain of a window walked as a person walks it: Tab (or Shift+Tab) pressed on the widget
// that holds the keys, again and again. Every stop must take keys and show that it has them: a
// widget drawn the same with the keys as once they have moved on shows nobody where typing goes.
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QProgressBar>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

// How a stop names itself in a failure: its class, its name and its text or title when it has one.
inline QString StopName(const QWidget* w)
{
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) name += QLatin1Char(' ') + w->objectName();
    const QVariant text = w->property("text");
    if (text.canConvert<QString>() && !text.toString().isEmpty()) name += QStringLiteral(" \"%1\"").arg(text.toString());
    for (const QWidget* p = w->parentWidget(); p && name.count(QLatin1Char('<')) < 2; p = p->parentWidget())
        if (!p->objectName().isEmpty()) name += QStringLiteral(" <") + p->objectName();
    return name;
}

// The pixels that differ between two pictures of a widget by enough to be seen: a light tint on
// white (the style's mark of a list's current cell) is too faint for anyone to find the keys by.
inline int SeenChanges(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return a.width() * a.height();
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int seen = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            seen += qAbs(qRed(p[col]) - qRed(q[col])) + qAbs(qGreen(p[col]) - qGreen(q[col])) + qAbs(qBlue(p[col]) - qBlue(q[col])) >= 200;
    }
    return seen;
}

// Walks `stops` stops from the widget holding the keys (forward, or back with `back`), and gives
// the faults found: a stop hidden, disabled, of no keys (a label, a frame, a scroll bar), or drawn
// the same with the keys as once the next press has moved them on. `walked` (when given) gets every
// stop in order.
inline QStringList FocusChainFaults(int stops, bool back = false, QList<QWidget*>* walked = nullptr)
{
    QStringList faults;
    QWidget* last = nullptr;
    QImage lastWithKeys;
    for (int i = 0; i <= stops; ++i) {
        QWidget* from = QApplication::focusWidget();
        if (!from) {
            faults << QStringLiteral("no widget holds the keys");
            break;
        }
        QTest::keyClick(from, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* at = QApplication::focusWidget();
        // the stop before, as it shows once the keys have moved on
        if (last && last != at) {
            const int seen = SeenChanges(last->grab().toImage(), lastWithKeys);
            if (seen < 8) faults << StopName(last) + QStringLiteral(": no mark of the keys");
        }
        if (i == stops) break;
        if (!at) {
            faults << QStringLiteral("the keys went nowhere from %1").arg(StopName(from));
            break;
        }
        if (walked) walked->append(at);
        const QString name = StopName(at);
        if (!at->isVisible()) faults << name + QStringLiteral(": hidden");
        if (!at->isEnabled()) faults << name + QStringLiteral(": disabled");
        const QString type = QString::fromLatin1(at->metaObject()->className());
        if (qobject_cast<QLabel*>(at) || qobject_cast<QScrollBar*>(at) || qobject_cast<QProgressBar*>(at) || type == QLatin1String("QFrame")
            || type == QLatin1String("QWidget"))
            faults << name + QStringLiteral(": takes no keys");
        last = at;
        lastWithKeys = at->grab().toImage();
    }
    faults.removeDuplicates();
    return faults;
}
