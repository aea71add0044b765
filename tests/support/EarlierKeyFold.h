#pragma once
// PostgreSQL's key fold as builds before the shortcut for keys of ASCII made it: translate on every
// key. What every key folded to then, which the indexes over the fold hold.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/StoredKey.h"

#include <QString>

namespace EarlierKeyFold {

// The earlier body over `argument`, as an expression.
inline QString of(const QString& argument)
{
    QString small, capital;
    for (const auto& [s, c] : KeyFoldLetters()) {
        small += s;
        capital += c;
    }
    return QStringLiteral("translate(upper(btrim(%1, ' ' || chr(9) || chr(10) || chr(11) || chr(12) || chr(13)) COLLATE \"C\"), '%2', '%3')")
        .arg(argument, small, capital);
}

// The earlier function's text in the catalogue (pg_proc.prosrc).
inline QString source() { return QStringLiteral(" SELECT %1 ").arg(of(QStringLiteral("stored"))); }

// The statement that made the earlier function.
inline QString ddl()
{
    return QStringLiteral("CREATE OR REPLACE FUNCTION cathlab.keytext(stored text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE "
                          "AS $fold$%1$fold$")
        .arg(source());
}

// The fold function's text as the database keeps it.
inline QString sourceIn(Connection& c)
{
    return DbValue::text(c.scalar(QStringLiteral("SELECT prosrc FROM pg_proc WHERE oid = to_regprocedure('cathlab.keytext(text)')")));
}

} // namespace EarlierKeyFold
