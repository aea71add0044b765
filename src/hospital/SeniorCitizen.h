#pragma once
#include <QDate>

// A senior citizen, as the hospital's procedure tells one and the workspace's caption names one:
// 60 or older on the day of admission. Without a birth or an admission date on file, not one.
inline bool SeniorOnAdmission(const QDate& birth, const QDate& admitted)
{
    if (!birth.isValid() || !admitted.isValid()) return false;
    int age = admitted.year() - birth.year();
    if (admitted.month() < birth.month() || (admitted.month() == birth.month() && admitted.day() < birth.day())) --age;
    return age >= 60;
}
