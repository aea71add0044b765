#pragma once
#include "platform/db/Recordset.h"

class Connection;

#include <QString>
#include <QStringList>

// The database work of the user rights window. Errors reach the caller as DbError.

// The rights items that can be granted (Description, ItemID), active ones only, as they come.
Recordset LoadRightsItems(Connection& c);
// Users of the station to choose from: employee code, employee name, position. The search text
// goes as typed.
Recordset SearchNurseUsers(Connection& c, const QString& stationId, const QString& searchText);
// Saves the changes the window made to the rights it loaded as `loadedText`, recording who made
// them, in one transaction: the employee's rights row is held and read again, and the changes are
// made to what it holds now (MergeRightsText), so that rights changed meanwhile at another
// workstation stay. Returns the rights text stored.
QString SaveUserRights(Connection& c, const QString& employeeId, const QStringList& tickedIds, const QStringList& listedIds,
                       const QString& loadedText, const QString& validatedUser);

// The item IDs of a stored rights text ("|1|99| 3|10" gives 1, 99, 3, 10), trimmed, empty and
// repeated elements left out.
QStringList RightsOfText(const QString& rightsText);
// The rights text to store: "|" before each ID, the ticked IDs first in list order, then the
// stored rights that the list does not show, kept in their order (IDs compared and written trimmed).
QString BuildRightsText(const QStringList& tickedIds, const QStringList& listedIds, const QString& storedText);
// The rights text to store when the window loaded `loadedText` and the row holds `storedText` now:
// a listed right the window ticked or unticked since it loaded is as the window has it, every other
// right as stored now (BuildRightsText's order). With nothing changed meanwhile it is
// BuildRightsText of the ticks.
QString MergeRightsText(const QStringList& tickedIds, const QStringList& listedIds, const QString& loadedText, const QString& storedText);
