#pragma once
#include <QString>

// The registration keeps a person's town as a zip code of the address book (BUILD_FILE..tbCoAddress);
// the master's City and Province stand in only for a zip code the book does not know. Every reader
// of a person's address takes the town this one way, so the ledger and the registration agree.
// An address book another program keeps without its key may hold a zip code twice: the names then
// read as one value, marked with the rows' count (OneRowRead::valueSql), never one row's as the only
// one, and the book is never joined, so that no read gives the person once per row of the book.
// master: the alias of PATIENT_DATA..tbMaster; book: a free alias, naming the book's row in the
// subqueries.
QString PersonTownValueSql(const QString& master, const QString& book);
QString PersonProvinceValueSql(const QString& master, const QString& book);
// The book's `bookValue` (SQL over `book`) for the master's zip code as one value, marked the same
// way; `ownValue` (SQL over `master`) where the book does not know the code.
QString PersonBookValueSql(const QString& master, const QString& book, const QString& bookValue, const QString& ownValue);
// The town as the registration entry shows it, "<town>, <province>", of the book's row `book`.
QString TownAndProvinceSql(const QString& book);
