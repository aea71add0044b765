#pragma once
// Readable Qt values in failure messages: texts as text, not as the bytes of their characters.
// Every file of the tests gets this first (tests/CMakeLists.txt), so that one printer serves every
// test binary, whatever the order in which a unity batch meets the types.
#include <QByteArray>
#include <QDateTime>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (const QString& s : l) *os << " \"" << s.toStdString() << '"';
    *os << " }";
}
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }
inline void PrintTo(const QDate& d, std::ostream* os) { *os << d.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QTime& t, std::ostream* os) { *os << t.toString(Qt::ISODateWithMs).toStdString(); }
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
inline void PrintTo(const QDateTime& t, std::ostream* os) { *os << t.toString(Qt::ISODateWithMs).toStdString(); }
// Its type, then its value as text (a null as null).
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << (v.metaType().isValid() ? v.metaType().name() : "invalid") << ' ';
    if (v.isNull()) *os << "null";
    else *os << '"' << v.toString().toStdString() << '"';
}
