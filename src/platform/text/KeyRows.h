#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// A list of codes where another program stored one key in two rows (the rule of one row per key
// made after them, or lost): each such code is listed with its rows' count after its description,
// " (2 rows)", the one mark the lists, prints and totals give a key two rows hold.
QString TwinMark(qsizetype rows);
// The TwinMark a text ends with ("" where it ends with none).
QString TwinMarkOf(const QString& text);
// For each code, how many of the codes hold its key (the key rule): 1 for a code listed once.
QList<qsizetype> RowsOfEachKey(const QStringList& codes);
