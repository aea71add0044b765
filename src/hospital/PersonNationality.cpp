/*
 * Builds SQL text for a person's nationality code and its name, for callers to put in their own
 * queries.
 */
#include "hospital/PersonNationality.h"

#include "platform/db/OneRowRead.h"

QString PersonNationalityIDSql(const QString& master, const QString& details)
{
    // A blank code counts as none: NULLIF turns it to NULL and the master's is taken.
    return QStringLiteral("COALESCE(NULLIF(TRIM(%2.NationalityID), ''), %1.NationalityID)").arg(master, details);
}

QString NationalityNameSql(const QString& code)
{
    return OneRowRead::valueSql(QStringLiteral("BUILD_FILE..tbCoNationality"), QStringLiteral("Nat"), QStringLiteral("Nat.Nationality"),
                                QStringLiteral("Nat.NationalityID = ") + code);
}
