/*
 * Finds a doctor through the code search, and settles a doctor's fee either from the class rate or
 * from the modal fee list.
 */
#include "shared/doctors/ProfessionalFeePick.h"

#include "components/StationComponents.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/doctors/DoctorFees.h"
#include "shared/doctors/frmDoctorsFee.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

std::optional<FeeDoctor> SearchFeeDoctor(const QString& typed)
{
    clsCodeSearch* search = Session.CodeSearch;
    if (!search) return std::nullopt;
    const auto found = OrSearchWarning([&] { return search->SearchDoctors(typed); });
    if (!found) return std::nullopt;
    return FeeDoctor{.code = found->ResultCode, .name = found->LastName.trimmed() + QStringLiteral(" ,") + found->FirstName.trimmed()};
}

ProfessionalFeeAnswer PickProfessionalFee(const ProfessionalFeePick& pick)
{
    Connection& c = SharedConnection();
    // The fallback is used only when notices were asked for; otherwise the exception passes
    // straight through.
    const auto lookUp = [&](auto fallback, auto&& fn) { return pick.noticeFailedLookUp ? OrErrorNotice(fallback, fn) : fn(); };
    ProfessionalFeeAnswer answer;
    // With amounts hidden the rate is never consulted and the fee list decides. With notices on, a
    // failed item look-up answers false here, so the flow goes on to the class rate.
    if (Session.HospitalInfo.IsShowAmount && !lookUp(false, [&] { return DoctorHasFeeItems(c, pick.doctorCode); })) {
        answer.fee = lookUp(Money(), [&] { return DoctorRateForClass(c, pick.doctorCode, pick.rateClass()); });
        return answer;
    }
    if (!DoctorHasFeeItems(c, pick.doctorCode)) {
        MsgBox(pick.noRecordText, vbCritical, pick.noRecordTitle);
        answer.noRecord = true;
        return answer;
    }
    answer.fee = frmDoctorsFee::instance()->ShowModal({pick.doctorCode, pick.doctorName});
    if (!answer.fee && pick.closedIsZero) answer.fee = Money();
    return answer;
}
