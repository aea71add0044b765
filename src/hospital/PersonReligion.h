#pragma once
#include <QString>

// The name of the religion of code `code` (SQL) as one value: another program's catalogue may hold a
// code twice, and the name then reads marked with the rows' count (OneRowRead::valueSql), never one
// row's as the only one nor the person read once per row. NULL where the catalogue has no such code.
QString ReligionNameSql(const QString& code);
