#pragma once
// A database whose rule of one row per key could not be made (rows another program stored before it
// broke it) or was lost: the rule's unique index dropped, so that a test can store another program's
// second row of a key in another spelling, as such a database holds it.
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

#include <QDateTime>

#include <QString>

inline void LoseOneRowRule(Connection& c, const QString& schema, const QString& index)
{
    c.execute(c.engine() == Engine::SQLite ? QStringLiteral("DROP INDEX IF EXISTS %1").arg(index)
                                           : QStringLiteral("DROP INDEX IF EXISTS %1.%2").arg(schema.toLower(), index));
}

// A catalogue another program made without its primary key (the address book, the room classes),
// so that a test can store a second row of one code as such a database holds it. SQLite keeps a
// table's key for good: the table is made again without it, its rows copied, the views that name it
// left naming it.
inline void LoseTableKey(Connection& c, const QString& houseTable)
{
    const QString table = Dialect::tableName(c.engine(), houseTable);
    if (c.engine() == Engine::PostgreSQL) {
        c.execute(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2_pkey").arg(table, table.section(QLatin1Char('.'), 1)));
        return;
    }
    c.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    c.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %1_keyed").arg(table));
    c.execute(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %1_keyed").arg(table));
    c.execute(QStringLiteral("DROP TABLE %1_keyed").arg(table));
    c.execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
}

// The first active in-patient case of the demo hospital, its stay admitted 03/02/2026 09:15 and the
// stays' rule of one row per admission lost: a test then stores another program's second row of it.
inline QString ActiveCaseWithoutItsStayRule(Connection& c)
{
    const QString id = DbValue::text(c.scalar(QStringLiteral("SELECT IDNum FROM CLINICAL_AREA..TBCLPATIENT WHERE RecordStatus = 'X' "
                                                             "AND IDNum NOT LIKE '%B' ORDER BY CathLabNum LIMIT 1")));
    if (id.isEmpty()) return id;
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AdmDate = ? WHERE IDNum = ?"), {QDateTime(QDate(2026, 3, 2), QTime(9, 15)), id});
    LoseOneRowRule(c, QStringLiteral("patient_data"), QStringLiteral("ux_tbPatient_OneRow"));
    return id;
}
