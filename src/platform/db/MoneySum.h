#pragma once
// Totals of stored amounts, exact on both engines: SQLite keeps a NUMERIC column as a REAL, so the
// statement adds whole centavos and the program reads them back as a Money.
#include "platform/db/Recordset.h"
#include "platform/text/Money.h"

#include <QString>
#include <cmath>

// SQL adding the amounts of an expression as whole centavos ("SUM(ROUND((B.Amount) * 100))").
inline QString SumOfCentavos(const QString& amountExpression)
{
    return QStringLiteral("SUM(ROUND((%1) * 100))").arg(amountExpression);
}

// A total of SumOfCentavos read back; NULL (no lines) is zero.
inline Money MoneyFromCentavos(const QVariant& total)
{
    return Money::fromCentavos(qint64(std::llround(DbValue::toDouble(total))));
}
