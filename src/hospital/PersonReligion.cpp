/*
 * Builds SQL text that looks up a religion's name; `code` is spliced in as an SQL expression.
 */
#include "hospital/PersonReligion.h"

#include "platform/db/OneRowRead.h"

QString ReligionNameSql(const QString& code)
{
    return OneRowRead::valueSql(QStringLiteral("BUILD_FILE..tbCoReligion"), QStringLiteral("Rel"), QStringLiteral("Rel.Religion"),
                                QStringLiteral("Rel.ReligionID = ") + code);
}
