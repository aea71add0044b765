#include "access/UserRightsData.h"

#include "hospital/procedures/station/UserRightsProcedures.h"
#include "platform/db/Connection.h"
#include "shared/CheckedSave.h"
#include "shared/KeptReads.h"
#include "shared/UserRights.h"
#include "shared/modGlobals.h"

Recordset LoadRightsItems(Connection& c)
{
    return c.query(
        QStringLiteral("Select Description, ItemID From STATION..tbNurseUserSettings Where Status = 'A'"));
}

Recordset SearchNurseUsers(Connection& c, const QString& stationId, const QString& searchText)
{
    return StationDb::spNurse_SearchNurseUsers(c, stationId, searchText);
}

QString SaveUserRights(Connection& c, const QString& employeeId, const QStringList& tickedIds, const QStringList& listedIds,
                       const QString& loadedText, const QString& validatedUser)
{
    QString rights;
    // A checked save that rests on nothing the window read: it changes only the rights its user
    // ticked or unticked, over whatever stands now.
    SaveChecked(c, {}, {}, {}, [&](const CheckedWrite& w) {
        w.writesOnlyItsUsersChangesTo(QStringLiteral("STATION..tbNurseUserRights"));
        c.nameSave(QStringLiteral("rights of user %1 saved").arg(employeeId.trimmed())); // told so if its answer is lost and it was kept
        // The employee's row, made empty first when there is none, so that there is a row to hold: two
        // workstations saving one employee's rights go one after the other, the second reading the first.
        c.execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, '') "
                                 "ON CONFLICT (EmployeeID) DO NOTHING"),
                  {employeeId});
        holdRows(c, QStringLiteral("STATION..tbNurseUserRights"), {QStringLiteral("EmployeeID")}, {employeeId});
        rights = MergeRightsText(tickedIds, listedIds, loadedText, ReadUserRightsText(c, employeeId));
        StationDb::spNurse_SaveUserRights(c, employeeId, rights, validatedUser);
    });
    KeptReads::forget(); // the workstation user's own rights may be those saved
    return rights;
}

QStringList RightsOfText(const QString& rightsText)
{
    QStringList ids;
    const QStringList elements = rightsText.split(QLatin1Char('|'));
    // What stands before the first "|" is no right (HasUserRight reads it so too).
    for (qsizetype i = 1; i < elements.size(); ++i) {
        const QString id = elements[i].trimmed();
        if (!id.isEmpty() && !ids.contains(id)) ids << id;
    }
    return ids;
}

QString BuildRightsText(const QStringList& tickedIds, const QStringList& listedIds, const QString& storedText)
{
    QStringList ids;
    for (const QString& id : tickedIds) ids << id.trimmed();
    QStringList listed;
    for (const QString& id : listedIds) listed << id.trimmed();
    for (const QString& id : RightsOfText(storedText))
        if (!listed.contains(id) && !ids.contains(id)) ids << id;
    QString text;
    for (const QString& id : ids) text += QLatin1Char('|') + id;
    return text;
}

QString MergeRightsText(const QStringList& tickedIds, const QStringList& listedIds, const QString& loadedText, const QString& storedText)
{
    const QStringList loaded = RightsOfText(loadedText), stored = RightsOfText(storedText);
    QStringList ticked;
    for (const QString& id : tickedIds) ticked << id.trimmed();
    QStringList kept;
    for (const QString& listedId : listedIds) {
        const QString id = listedId.trimmed();
        const bool changedHere = ticked.contains(id) != loaded.contains(id);
        if (changedHere ? ticked.contains(id) : stored.contains(id)) kept << id;
    }
    return BuildRightsText(kept, listedIds, storedText);
}
