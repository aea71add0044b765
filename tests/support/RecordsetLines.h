#pragma once
// A recordset as text lines, for comparing two answers whole: its column names, then each row's
// values, each line's cells joined by "|".
#include "platform/db/Recordset.h"

#include <QStringList>

inline QStringList RecordsetLines(const Recordset& rs)
{
    QStringList lines{rs.fieldNames().join(QLatin1Char('|'))};
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList row;
        for (int f = 0; f < rs.fieldCount(); ++f) row << DbValue::text(rs.valueAt(r, f));
        lines << row.join(QLatin1Char('|'));
    }
    return lines;
}
