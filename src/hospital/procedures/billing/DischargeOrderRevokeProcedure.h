#pragma once
// The billing office's routine that revokes a discharge order.
#include "platform/db/Routine.h"

#include <QString>

namespace BillingDb {
// Admission number, user, reason. Revokes the order unless it is revoked already; one row with the
// number revoked (RowsAffected).
extern const Routine<const QString&, const QString&, const QString&> sp_Billing_RevokeHBPS;
}
