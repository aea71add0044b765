#pragma once
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

#include <QAnyStringView>
#include <QString>
#include <QVariant>

// The patient-list procedures give their dates as text "mm/dd/yyyy hh:mm:ss AM/PM", the way the
// lists show them; a null date gives an empty text. Fast, because a list can hold thousands of rows.
namespace ListDateText {
QString format(const QVariant& value);
// A stored date and time "yyyy-MM-dd HH:mm:ss" (or with a 'T') of a day and a time that exist,
// written into out as that text (22 characters, no terminating zero); false for any other text.
bool writeStored(QAnyStringView stored, char* out);
// The same rows with the given columns turned into that text.
Recordset withDateColumns(Recordset rs, std::initializer_list<int> dateColumns);
// A date and time column as a list's statement selects it: in its stored text "yyyy-MM-dd HH:mm:ss",
// which writeStored reads. PostgreSQL is asked for that text: its driver's reading of a timestamp
// into a date and time costs more than the rest of a long list.
QString storedSql(Engine engine, const QString& column);
}
