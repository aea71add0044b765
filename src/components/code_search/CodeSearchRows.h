#pragma once
// The record a code search list answers, made from the chosen row; a list closed without a choice
// stays cancelled.
#include "components/StationComponents.h"

#include <QStringList>

template <class Record, class Make>
CodeSearchPick<Record> PickAs(const CodeSearchPick<QStringList>& row, Make&& make)
{
    CodeSearchPick<Record> pick;
    pick.cancelled = row.cancelled;
    if (row) pick.emplace(make(*row));
    return pick;
}
