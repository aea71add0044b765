#pragma once
#include "platform/db/Recordset.h"
#include "shared/CheckedSave.h"

class Connection;

#include <QList>
#include <QString>

// The control panel's package code links (STATION..tbCLPackage_CodeLink) and its settings log.
// Errors reach the caller as DbError.
struct PackageLink {
    QString code;      // admission package code
    QString nurseCode; // the department's procedure item
    QString status;    // "A" or "I"
};

// A line the save writes: a link the grid loaded (its LinkID) that the user changed, or a new line
// (0). A loaded link left without both codes is removed.
struct PackageLinkChange {
    qint64 linkID = 0;
    PackageLink link;
};

// Every link with its package's name: LinkID, Code, NurseCode, Package, Status.
Recordset LoadPackageLinkRows(Connection& c);
// The links as the grid shows them, read with what a save of each rests on (ReadWithBasis): the
// rows of LoadPackageLinkRows, their LinkIDs in order, and PackageLinksBasis of those read.
struct PackageLinksRead {
    Recordset rows;
    QList<qint64> linkIDs;
    BasisValues read;
};
PackageLinksRead ReadPackageLinks(Connection& c);
// The name of an admission package ("" when there is none).
QString AdmissionPackageName(Connection& c, const QString& packageCode);
// What a save of these loaded links rests on: each one's stored row, one part per link.
SaveBasis PackageLinksBasis(const QList<qint64>& linkIDs);
// Writes only the lines the user changed or added, and the station-log line "Update Station
// Settings" (ID "System") for the validated user, all in one transaction. Each changed link is
// checked against the row as the grid read it (`read`, of PackageLinksBasis of the changed links
// in their order): a link changed or deleted elsewhere since, ChangedElsewhere and nothing
// written. A link the user agreed to save over one deleted elsewhere is stored anew. No change
// writes nothing, not even the log line.
void SavePackageLinks(Connection& c, const QList<PackageLinkChange>& changes, const BasisValues& read, const QString& userID,
                      const QString& stationID);
