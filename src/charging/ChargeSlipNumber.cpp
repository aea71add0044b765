#include "charging/ChargeSlipNumber.h"

#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/text/NumberMask.h"
#include "shared/inventory/InventoryLookups.h"

#include <algorithm>

MissingSlipCounter::MissingSlipCounter(const QString& stationID)
    : DbError(QStringLiteral("No chargeslip sequence number set for Station ") + stationID.trimmed() + QStringLiteral("."))
{
}

QString ChargeSlipNumberText(qint64 counter, const QString& mask)
{
    const QString n = mask.isEmpty() ? QString::number(counter) : FormatWithNumberMask(counter, mask);
    return QStringLiteral("C") + n + QChar(0x00C3);
}

qint64 FirstUnpostedChargeSlip(Connection& c, qint64 from, const QString& mask)
{
    // one number first (the counter is almost always right), then batches: 800 bound values at
    // most, within every engine's limit
    for (int batch = 1;; batch = std::min(batch * 8, 200)) {
        QStringList slips;
        for (int i = 0; i < batch; ++i) slips << ChargeSlipNumberText(from + i, mask);
        const QSet<Key> posted = PostedRefNums(c, slips);
        for (int i = 0; i < batch; ++i)
            if (!posted.contains(Key(slips[i]))) return from + i;
        from += batch;
    }
}

QString TakeChargeSlipNumber(Connection& c, const QString& stationID, const QString& mask)
{
    const QString station = stationID.trimmed();
    const Recordset rs = c.query(QStringLiteral("UPDATE STATION..tbCLChargeSlip SET Chargeslip = Chargeslip + 1 "
                                                "WHERE StationID = ? RETURNING Chargeslip"),
                                 {station});
    if (rs.isEmpty()) throw MissingSlipCounter(stationID);
    // another program's second counter row of the station (its rule not yet made): refused in words
    OneRowRead::refuseMore(rs, QStringLiteral("STATION..tbCLChargeSlip"), {station});
    // the counter's row stays held until the commit, so moving it on past posted numbers is safe
    const qint64 taken = rs.toLong(QStringLiteral("Chargeslip")) - 1;
    const qint64 number = FirstUnpostedChargeSlip(c, taken, mask);
    if (number != taken) // used already (the counter was set back): the counter ends past the one taken
        c.execute(QStringLiteral("UPDATE STATION..tbCLChargeSlip SET Chargeslip = ? WHERE StationID = ?"), {number + 1, station});
    const QString slip = ChargeSlipNumberText(number, mask);
    // The slip tool may have set the counter back over a number whose lines were printed once.
    c.execute(QStringLiteral("DELETE FROM STATION..tbCLChargePrint WHERE ChargeSlip = ?"), {slip});
    return slip;
}
