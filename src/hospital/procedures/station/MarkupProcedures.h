#pragma once
// The STATION routines behind the mark-up settings.
#include "platform/db/Routine.h"

#include <QString>

namespace StationDb {
// A MarkupID; answers that row (MarkupID, Markup, Description, Status, Operation).
extern const Routine<const QString&> SearchCLMarkup;
// Code ("NEW" for a new row, else the row's MarkupID), value as typed (refused when it is no number),
// description, status, operation. A new row takes the next three-digit code; an existing code is
// updated. Answers nothing.
extern const Routine<const QString&, const QString&, const QString&, const QString&, const QString&> SaveCLMarkupValues;
}
