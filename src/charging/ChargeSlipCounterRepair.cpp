/*
 * Moves a station's slip counter past numbers already posted: the row is held, read, searched from
 * and written in one transaction, so the value read cannot change before the new one is stored.
 */
#include "charging/ChargeSlipCounterRepair.h"

#include "charging/ChargeSlipNumber.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Recordset.h"

#include <algorithm>

// The empty mask leaves the digits plain, so 125 gives C125Ã.
QString ChargeSlipCandidate(qint64 number) { return ChargeSlipNumberText(number, QString()); }

std::optional<qint64> ReadChargeSlipCounter(Connection& c, const QString& stationID)
{
    const Recordset rs = c.query(QStringLiteral("SELECT Chargeslip FROM STATION..tbCLChargeSlip WHERE StationID = ?"), {stationID.trimmed()});
    if (rs.isEmpty()) return std::nullopt;
    OneRowRead::refuseMore(rs, QStringLiteral("STATION..tbCLChargeSlip"), {stationID.trimmed()});
    return DbValue::toLong(rs.value(0));
}

std::optional<qint64> MoveChargeSlipCounterToFreeNumber(Connection& c, const QString& stationID, qint64 from)
{
    TransactionGuard tx(c);
    // holds the counter row until the commit: a save on another workstation waits for it
    holdRows(c, QStringLiteral("STATION..tbCLChargeSlip"), {QStringLiteral("StationID")}, {stationID.trimmed()});
    const std::optional<qint64> counter = ReadChargeSlipCounter(c, stationID);
    if (!counter) return std::nullopt;
    // Starting from the larger value keeps the counter from going back: with from 100 and a
    // counter of 120, the search begins at 120, and if 120 and 121 are posted, 122 is stored.
    const qint64 number = FirstUnpostedChargeSlip(c, std::max(from, *counter), QString());
    c.execute(QStringLiteral("UPDATE STATION..tbCLChargeSlip SET Chargeslip = ? WHERE StationID = ?"), {number, stationID.trimmed()});
    tx.commit();
    return number;
}
