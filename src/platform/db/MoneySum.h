#pragma once
// Totals of stored amounts, exact on both engines: SQLite keeps a NUMERIC column as a REAL, so the
// statement adds whole centavos and the program reads them back as a Money.
#include "platform/db/Recordset.h"
#include "platform/text/Money.h"

#include <QString>
#include <cmath>

// SQL adding the amounts of an expression as whole centavos. A REAL that SQLite keeps for an
// older 39.585 reads 39.58499..., so a ten-thousandth of a centavo away from zero makes it round
// as written (to 3959), as Money::fromStored reads it; exact values round the same either way.
inline QString CentavosOf(const QString& amountExpression)
{
    return QStringLiteral("ROUND((%1) * 100 + CASE WHEN (%1) < 0 THEN -0.0001 ELSE 0.0001 END)").arg(amountExpression);
}
inline QString SumOfCentavos(const QString& amountExpression)
{
    return QStringLiteral("SUM(%1)").arg(CentavosOf(amountExpression));
}

// One stored amount rounded to whole centavos as the program reads it, for a line that a print
// shows and totals: the total of such lines is the total of what they show.
inline QString AmountInCentavos(const QString& amountExpression)
{
    return QStringLiteral("(%1 / 100.0)").arg(CentavosOf(amountExpression));
}

// The same total as an amount, for a result column that callers read as an amount.
inline QString SumOfAmounts(const QString& amountExpression)
{
    return QStringLiteral("(%1 / 100.0)").arg(SumOfCentavos(amountExpression));
}

// An amount as another program stored it where it holds more than whole centavos (100.005): the
// value a reversal writes, negated, so that the line nets exactly zero, where the centavos (100.01)
// would take back half a centavo more than stands. Null where the centavos say it all.
inline QVariant StoredBeyondCentavos(double stored)
{
    const double centavos = stored * 100;
    return std::abs(centavos - std::round(centavos)) > 1e-6 ? QVariant(stored) : QVariant();
}

// A total of SumOfCentavos read back; NULL (no lines) is zero.
inline Money MoneyFromCentavos(const QVariant& total)
{
    return Money::fromCentavos(qint64(std::llround(DbValue::toDouble(total))));
}
