#pragma once
// The STATION routine that records a return in the department's request record.
#include "platform/db/Routine.h"

struct ReturnRecord;

namespace StationDb {
// One communication file row and its log-book line under a new request number, both processed
// ("X"), so the return never shows among the open requests; the reference is the credit memo. The
// row carries the item's name, as a requested item carries its description.
extern const Routine<const ReturnRecord&> sp_Nurse_Save_CreditMemo_CommunicationFile;
}
