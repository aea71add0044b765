#pragma once
// The routines of the cash credit memo: the paid items of a receipt with their credit memo state,
// and the record of one credited item.
#include "platform/db/Routine.h"

#include <QString>

struct CashCMAdviceLine;

namespace PatientDataDb {
// Admission, receipt. One row per paid cash assessment line of the receipt, in the columns
// the credit memo window lays out: state picture (empty), item, department, description, quantity,
// amount, state ("0" none, "1" processed by the cashier, "2" pending), selection mark (empty),
// advice number, and the line's own key. A line's advice is the one that names the line; an advice
// naming none (written before, or by another program) stands for every line of its item on the
// receipt.
extern const Routine<const QString&, const QString&> sp_Get_Patient_CashCM;
}

namespace BillingDb {
// Item, advice number, receipt, patient name, department, unit price, quantity, amount, user, and
// the cash assessment line credited (none: every paid line of the item). An item of the receipt is
// credited once, a line given once: a second advice (another workstation's, made since the list
// was read) is refused (CashCMAdvisedBefore), and the caller's whole save with it. An advice of the
// item naming no line stands for all its lines. The advice's admission is not sent.
extern const Routine<const CashCMAdviceLine&> spCash_SaveCMAdvise;
}
