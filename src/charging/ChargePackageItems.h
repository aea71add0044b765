#pragma once
// The items used under a package charge: the panel items a save issues from stock, and the lists
// of used items that the revocation of a package, consigned package or equipment charge returns
// (ChargeRevocation::RevokePackage, RevokeConsignedItems, RevokeIncludedItems).
#include "platform/text/Money.h"

#include <QDateTime>
#include <QList>
#include <QString>

class Connection;
class OpenTransaction;
struct PanelItemLine;

enum class PanelKind { Consigned, Included };

// Where and when a save issues panel items: its slip, validated user, the window's room and
// patient type, the save's one server time, and the charge line they are used under (its
// department and item as billed).
struct PanelPosting {
    QString slip, idNum, userId, room, patientType;
    QDateTime when;
    QString chargeRevenueID, chargeItemID;
};

// "CS" for a location whose inventory type is "C", else "PH". Failures reach the caller.
QString StockSectionOf(Connection& c, const QString& location);

// Issues every item from its location under the slip (a stock-card line on no account and of no
// amount) and records it as used under the charge line, with its issue's log-book line, for that
// line's revocation to return. Errors reach the caller, inside whose transaction this runs.
void PostPanelItems(const OpenTransaction& tx, PanelKind kind, const QList<PanelItemLine>& items, const PanelPosting& at);

// An item used under a charge, as the used-items procedures list it.
struct UsedItem {
    QString usedID, revenue, item, description;
    double quantity = 0;
    Money amount;
    QString sequenceNo; // the item's line in the department's log book ("" for panel items)
    QString location;   // the location the save issued it from; "" when it was no stock item
    // Panel items: the charge line they were used under ("" when the save did not record it) and
    // the log-book line of the issue (0 for none).
    QString chargeRevenueID, chargeItemID;
    qint64 logID = 0;
};

// CLINICAL_AREA..Get_PackageUsedItems, Get_UsedConsignedItems and Get_UsedEquipmentItems: what
// the slip used under the admission's own charges, never another admission's under the same number.
QList<UsedItem> LoadPackageUsedItems(Connection& c, const QString& idNum, const QString& slip, const QString& packageItem);
QList<UsedItem> LoadUsedConsignedItems(Connection& c, const QString& idNum, const QString& slip);
QList<UsedItem> LoadUsedIncludedItems(Connection& c, const QString& idNum, const QString& slip);
