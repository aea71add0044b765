#pragma once
// A database whose rule of one row per key could not be made (rows another program stored before it
// broke it) or was lost: the rule's unique index dropped, so that a test can store another program's
// second row of a key in another spelling, as such a database holds it.
#include "platform/db/Connection.h"

#include <QString>

inline void LoseOneRowRule(Connection& c, const QString& schema, const QString& index)
{
    c.execute(c.engine() == Engine::SQLite ? QStringLiteral("DROP INDEX IF EXISTS %1").arg(index)
                                           : QStringLiteral("DROP INDEX IF EXISTS %1.%2").arg(schema.toLower(), index));
}
