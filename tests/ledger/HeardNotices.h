#pragma once
// What the views hear, in order: "ledger <admission>" or "requests <admission>".
#include "shared/LedgerNotice.h"

#include <QObject>
#include <QStringList>

class HeardNotices : public QObject {
public:
    HeardNotices()
    {
        LedgerNotice::followLedger(this, [this](const QString& idNum) { heard << QStringLiteral("ledger ") + idNum; });
        LedgerNotice::followRequests(this, [this](const QString& idNum) { heard << QStringLiteral("requests ") + idNum; });
    }
    QStringList heard;
};
