#pragma once
// Oxygen read in PSI: the amount the consumed pressure gives.
#include "platform/text/Money.h"

struct PSIAmount {
    Money amount;
    bool read = true; // false: no reading was saved (the row is then not a PSI row)
};
// Computation type 1 prices per PSI (consumed × unit); otherwise per 100 PSI from 100 PSI up, one
// unit for 1 to 99 PSI, and one unit times the quantity 1 when nothing was read.
PSIAmount OxygenPSIAmount(int computationType, int consumedPSI, Money unitPrice);
