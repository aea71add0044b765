/*
 * Each number comes from a named counter row of one shared table, formatted with its prefix. The
 * public functions differ only in what they hand takeUnused: the row's name, a lambda that makes
 * the text, and the look-ups into the tables that keep such numbers.
 */
#include "hospital/procedures/RequestNumbers.h"

#include "platform/db/Connection.h"

#include <QStringList>
#include <algorithm>

namespace {

// The counter's next number that none of the `stored` look-ups (one bound number each) finds.
QString takeUnused(Connection& c, const QString& counter, const std::function<QString(qint64)>& text, const QStringList& stored)
{
    // The test looks up the finished text, such as RQ15, and not the bare 15, because the tables
    // store it with its prefix. One look-up that finds a row is enough to call the number used.
    const auto used = [&](qint64 n) {
        const QString number = text(n);
        return std::any_of(stored.begin(), stored.end(), [&](const QString& sql) { return !c.query(sql, {number}).isEmpty(); });
    };
    return text(takeUnusedNumber(c, QStringLiteral("STATION..tbNurseRequestCounter"), QStringLiteral("LastNumber"),
                                 QStringLiteral("CounterID"), counter, used));
}

} // namespace

QString TakeRequestNumber(Connection& c)
{
    return takeUnused(c, QStringLiteral("REQUEST"), [](qint64 n) { return QStringLiteral("RQ%1").arg(n); },
                      {QStringLiteral("SELECT 1 AS Used FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = ? LIMIT 1"),
                       QStringLiteral("SELECT 1 AS Used FROM STATION..tbNurseLogbook WHERE RequestNum = ? LIMIT 1")});
}

QString TakeLabReferenceNumber(Connection& c)
{
    return takeUnused(c, QStringLiteral("REFERENCE"), [](qint64 n) { return QStringLiteral("LR%1").arg(n); },
                      {QStringLiteral("SELECT 1 AS Used FROM STATION..TBNURSECOMMUNICATIONFILE WHERE ReferenceNum = ? LIMIT 1"),
                       QStringLiteral("SELECT 1 AS Used FROM STATION..tbNurseLogbook WHERE ReferenceNum = ? LIMIT 1")});
}

QString TakeCaseRequestNumber(Connection& c)
{
    // Zeros fill up to seven digits: 42 gives CL0000042. A number above 9999999 keeps all its
    // digits and so makes a longer text.
    return takeUnused(c, QStringLiteral("CLCASE"), [](qint64 n) { return QStringLiteral("CL%1").arg(n, 7, 10, QLatin1Char('0')); },
                      {QStringLiteral("SELECT 1 AS Used FROM CLINICAL_AREA..tbCathLabMaster WHERE RequestNum = ? LIMIT 1")});
}
