#pragma once
#include <QString>

// The registration keeps a person's town as a zip code of the address book (BUILD_FILE..tbCoAddress);
// the master's City and Province stand in only for a zip code the book does not know. Every reader
// of a person's address takes the town this one way, so the ledger and the registration agree.
// master: the alias of PATIENT_DATA..tbMaster; book: a free alias for the address book's row.
QString PersonTownJoinSql(const QString& master, const QString& book);
QString PersonTownSql(const QString& master, const QString& book);
QString PersonProvinceSql(const QString& master, const QString& book);
// The same town and province as one value each, for a read meant to give the patient's one row (the
// workspace header): an address book another program keeps without its key may hold a zip code
// twice; the names then read marked with the rows' count (OneRowRead::valueSql), never one row's as
// the only one, and no join of the book to refuse. `book` names the book's row in the subqueries.
QString PersonTownValueSql(const QString& master, const QString& book);
QString PersonProvinceValueSql(const QString& master, const QString& book);
