#pragma once
// The professional fee of a doctor entered on a charge row (charging, receivable update, cash
// assessment): the doctor's rate for the patient's class when amounts are shown and the doctor has
// no fee items, else the item picked from the doctor's fee list.
#include "platform/text/Money.h"

#include <QString>
#include <functional>
#include <optional>

struct ProfessionalFeePick {
    QString doctorCode, doctorName;
    // The window's own rate class of its patient; asked only when the fee comes from the rate.
    std::function<QString()> rateClass;
    // The notice when the doctor has no fee items to list, in each window's own words.
    QString noRecordText, noRecordTitle;
    // The cash assessment's ways, kept because its save guards the fee again: a picker closed
    // without a pick is a fee of 0 for its price check to judge (elsewhere nothing is charged), and
    // a failed look-up of the fee items or the rate shows the error notice and counts as none / 0
    // (elsewhere the failure reaches the caller).
    bool closedIsZero = false;
    bool noticeFailedLookUp = false;
};

struct ProfessionalFeeAnswer {
    std::optional<Money> fee; // none: nothing to charge
    bool noRecord = false;    // the doctor had no fee items: the notice was shown, the caller empties its row
};

// The doctor typed in an entry box, found through the code search (a failed search shows its
// warning): the code, and the name as a fee row shows it ("LAST ,FIRST"). None without a code
// search or a pick.
struct FeeDoctor {
    QString code, name;
};
std::optional<FeeDoctor> SearchFeeDoctor(const QString& typed);

// Settles the fee before the caller's row changes. A database error of the picker reaches the caller.
ProfessionalFeeAnswer PickProfessionalFee(const ProfessionalFeePick& pick);
