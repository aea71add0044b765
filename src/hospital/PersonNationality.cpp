#include "hospital/PersonNationality.h"

QString PersonNationalityIDSql(const QString& master, const QString& details)
{
    return QStringLiteral("COALESCE(NULLIF(TRIM(%2.NationalityID), ''), %1.NationalityID)").arg(master, details);
}
