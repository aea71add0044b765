#pragma once
#include "platform/db/DbError.h"

// BILLING..spCash_SaveCMAdvise's refusal of an item of a receipt that already has its advice
// (another workstation's or the cashier's, made since the list was read): a refusal in words, not a
// fault for the IT department. The caller's whole save is rolled back.
class CashCMAdvisedBefore : public DbError {
public:
    CashCMAdvisedBefore(const QString& item, const QString& receipt)
        : DbError(QStringLiteral("Item %1 of receipt %2 already has a credit memo advice. Nothing was saved.").arg(item, receipt)) {}
};
