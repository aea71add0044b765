#pragma once
#include "platform/db/Connection.h"

#include <QString>

// A table whose revision the database moves, as a restore without triggers leaves it: its revision
// trigger (named as the schema steps name it) dropped, or on PostgreSQL there but disabled.
inline void LoseRevisionTrigger(Connection& c, const QString& houseTable, const QString& revision, bool disable = false)
{
    const QString table = Dialect::tableName(c.engine(), houseTable);
    const QString trigger = QStringLiteral("tr_%1_%2").arg(table.section(QLatin1Char('.'), -1), revision.toLower());
    if (c.engine() == Engine::SQLite) {
        c.execute(QStringLiteral("DROP TRIGGER %1").arg(trigger));
    } else if (disable) {
        c.execute(QStringLiteral("ALTER TABLE %1 DISABLE TRIGGER %2").arg(table, trigger));
    } else {
        c.execute(QStringLiteral("DROP TRIGGER %1 ON %2").arg(trigger, table));
        c.execute(QStringLiteral("DROP FUNCTION %1()").arg(table.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.') + trigger));
    }
}
