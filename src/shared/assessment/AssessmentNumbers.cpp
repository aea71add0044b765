/*
 * Draws numbers from database counters by raising the counter and reading it back in one UPDATE
 * ... RETURNING, then taking one off to get the number drawn. Each taker loops until the number is
 * not in use, so the counter moves past numbers already stored. The station counter yields "CL"
 * numbers, while the billing table's two columns share one routine whose caller supplies the test
 * for use. Everything runs on the caller's connection, and the caller owns the transaction.
 */
#include "shared/assessment/AssessmentNumbers.h"

#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/text/NumberMask.h"

QString AssessmentNumberText(qint64 counter, const QString& mask)
{
    const QString m = mask.trimmed();
    return QStringLiteral("CL") + (m.isEmpty() ? QString::number(counter) : FormatWithNumberMask(counter, m));
}

QString TakeAssessmentNumber(Connection& c, const QString& stationID, const QString& mask)
{
    for (;;) {
        // A counter of 1523 is stored as 1524 and yields 1523; a null one counts as 1, becomes 2
        // and yields 1. With no mask and CL10 and CL11 in use, a counter at 10 yields CL12 and is
        // left at 13.
        const Recordset rs = c.query(QStringLiteral("UPDATE STATION..tbCLChargeSlip SET AssessNum = COALESCE(AssessNum, 1) + 1 "
                                                    "WHERE StationID = ? RETURNING AssessNum"),
                                     {stationID.trimmed()});
        if (rs.isEmpty())
            throw MissingAssessmentCounter(QStringLiteral("No assessment sequence number set for Station ") + stationID.trimmed() +
                                           QStringLiteral("."));
        // another program's second counter row of the station (its rule not yet made): refused in words
        OneRowRead::refuseMore(rs, QStringLiteral("STATION..tbCLChargeSlip"), {stationID.trimmed()});
        const QString number = AssessmentNumberText(rs.toLong(QStringLiteral("AssessNum")) - 1, mask);
        // a counter set back over numbers in use moves on to a free one
        if (!c.query(QStringLiteral("SELECT 1 AS Used FROM STATION..tbCLAssessment WHERE AssessNum = ? LIMIT 1"), {number}).isEmpty())
            continue;
        c.execute(QStringLiteral("DELETE FROM STATION..tbCLAssessPrint WHERE AssessNum = ?"), {number});
        return number;
    }
}

qint64 TakeBillingCounterNumber(Connection& c, BillingCounter counter, const std::function<bool(qint64)>& used)
{
    const bool advice = counter == BillingCounter::CashCMAdvice;
    // one of two column names, never a value
    const QString column = advice ? QStringLiteral("CMAdvisenum") : QStringLiteral("AssessmentNum");
    const QString name = advice ? QStringLiteral("credit memo advice counter") : QStringLiteral("transcription counter");
    for (;;) {
        // There is no WHERE, so each row of the table is raised; the row count is therefore
        // checked afterwards, and undoing the raise is left to the caller's rollback. A null
        // counter becomes 1 and yields 0.
        const Recordset rs =
            c.query(QStringLiteral("UPDATE BILLING..tbAssessmentNum SET %1 = COALESCE(%1, 0) + 1 RETURNING %1").arg(column));
        if (rs.isEmpty())
            throw MissingAssessmentCounter(QStringLiteral("The %1 (BILLING..tbAssessmentNum) has no row; ask the IT department to add it.")
                                               .arg(name));
        if (rs.recordCount() > 1)
            throw DbError(QStringLiteral("The %1 (BILLING..tbAssessmentNum) has more than one row; ask the IT department to keep one.")
                              .arg(name));
        // the number is the counter's value before this take raised it
        const qint64 n = rs.toLong(column) - 1;
        if (!used(n)) return n;
    }
}

QString TakeCashCMAdviceNumber(Connection& c)
{
    // One lambda builds the text both for the lookup and for the result, so the number tested is
    // exactly the number returned.
    const auto text = [](qint64 n) { return QStringLiteral("OR") + QString::number(n); };
    return text(TakeBillingCounterNumber(c, BillingCounter::CashCMAdvice, [&](qint64 n) {
        return !c.query(QStringLiteral("SELECT 1 AS Used FROM BILLING..tbCashCMAdvise WHERE CMAdviseNum = ? LIMIT 1"), {text(n)}).isEmpty();
    }));
}
