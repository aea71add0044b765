/*
 * Reads the links between admission packages and nurse item codes for the control panel's grid and
 * writes back the lines changed there. ReadPackageLinks loads the rows together with the stored
 * values they rest on, and SavePackageLinks is given those values again for the changed links.
 * Both sides build their statements with PackageLinksBasis, so a change to its columns or order
 * affects the read and the save alike.
 */
#include "shell/settings/ControlPanelData.h"

#include "platform/db/Connection.h"
#include "shared/modGlobals.h"

Recordset LoadPackageLinkRows(Connection& c)
{
    // The outer join keeps a link whose package code has no package row; its Package is then null.
    return c.query(QStringLiteral(
        "SELECT CL.LinkID AS LinkID, CL.PackageCode AS Code, CL.NurseItemCode AS NurseCode, P.Package AS Package, CL.Status AS Status "
        "FROM STATION..tbCLPackage_CodeLink CL "
        "LEFT OUTER JOIN BUILD_FILE..tbCoAdmPackage P ON P.PackageID = CL.PackageCode ORDER BY CL.LinkID"));
}

PackageLinksRead ReadPackageLinks(Connection& c)
{
    PackageLinksRead links;
    // The rows are loaded first because the basis is built from their LinkIDs.
    links.read = ReadWithBasis(c, [&] {
        links.rows = LoadPackageLinkRows(c);
        for (int r = 0; r < links.rows.recordCount(); ++r) links.linkIDs << DbValue::toLong(links.rows.valueAt(r, QStringLiteral("LinkID")));
        return PackageLinksBasis(links.linkIDs);
    });
    return links;
}

QString AdmissionPackageName(Connection& c, const QString& packageCode)
{
    return DbValue::text(c.scalar(
        QStringLiteral("SELECT Package FROM BUILD_FILE..tbCoAdmPackage WHERE PackageID = ?"), {packageCode.trimmed()}));
}

SaveBasis PackageLinksBasis(const QList<qint64>& linkIDs)
{
    SaveBasis basis;
    // The package's name is not part of the basis, so renaming a package does not count as a
    // change to its links.
    for (const qint64 id : linkIDs)
        basis << BasisPart{.select = QStringLiteral("SELECT PackageCode, NurseItemCode, Status FROM STATION..tbCLPackage_CodeLink "
                                                    "WHERE LinkID = ?"),
                           .params = {id}};
    return basis;
}

void SavePackageLinks(Connection& c, const QList<PackageLinkChange>& changes, const BasisValues& read, const QString& userID,
                      const QString& stationID)
{
    if (changes.isEmpty()) return; // the log tells of changes made only
    QList<qint64> loaded;
    // New lines have no stored row to check. Changes with the IDs 7, 0 and 12 give {7, 12}, and
    // `read` must hold the parts of 7 and 12 in that order.
    for (const PackageLinkChange& ch : changes)
        if (ch.linkID != 0) loaded << ch.linkID;
    const auto insert = [&](const CheckedWrite& w, const PackageLink& l) {
        w.appendsTo(QStringLiteral("STATION..tbCLPackage_CodeLink")); // a new line replaces none
        // No LinkID is passed, so a link stored anew does not carry over its old one.
        c.execute(QStringLiteral("INSERT INTO STATION..tbCLPackage_CodeLink (NurseItemCode, PackageCode, Status) VALUES (?, ?, ?)"),
                  {l.nurseCode.trimmed(), l.code.trimmed(), l.status.trimmed()});
    };
    SaveChecked(
        c, PackageLinksBasis(loaded), read,
        [&] {
            for (const qint64 id : loaded) holdRows(c, QStringLiteral("STATION..tbCLPackage_CodeLink"), {QStringLiteral("LinkID")}, {id});
        },
        [&](const CheckedWrite& w) {
            c.nameSave(QStringLiteral("package links of the control panel saved")); // told so if its answer is lost and it was kept
            // One log line for the whole save, however many links it changes.
            c.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID) "
                                     "VALUES ('System', GETDATE(), 'Update Station Settings', ?, HOST_NAME(), ?)"),
                      {userID, stationID});
            for (const PackageLinkChange& ch : changes) {
                const PackageLink& l = ch.link;
                // Codes of spaces count as empty. An incomplete new line is passed over, while an
                // incomplete loaded one is deleted.
                const bool complete = !l.code.trimmed().isEmpty() && !l.nurseCode.trimmed().isEmpty();
                if (ch.linkID == 0) {
                    if (complete) insert(w, l);
                } else if (!complete) {
                    c.execute(QStringLiteral("DELETE FROM STATION..tbCLPackage_CodeLink WHERE LinkID = ?"), {ch.linkID});
                } else if (c.execute(QStringLiteral("UPDATE STATION..tbCLPackage_CodeLink SET NurseItemCode = ?, PackageCode = ?, Status = ? "
                                                    "WHERE LinkID = ?"),
                                     {l.nurseCode.trimmed(), l.code.trimmed(), l.status.trimmed(), ch.linkID})
                           == 0) {
                    insert(w, l); // deleted elsewhere, and the user chose to keep it
                }
            }
        });
}
