#pragma once
#include <QString>

// The registration keeps a person's nationality in the master's further details
// (PATIENT_DATA..tbMaster2); the master's own NationalityID, which the hospital's other programs
// keep, stands in where those hold none. Every reader of a person's nationality takes the code this
// one way, so the registration, the patient's header and the angiogram's race agree.
// master, details: the aliases of PATIENT_DATA..tbMaster and of its tbMaster2 row.
QString PersonNationalityIDSql(const QString& master, const QString& details);
// The name of the nationality of code `code` (SQL, as PersonNationalityIDSql gives it) as one value,
// marked where two rows of the catalogue hold the code (OneRowRead::valueSql). NULL where the
// catalogue has no such code.
QString NationalityNameSql(const QString& code);
