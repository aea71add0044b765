/*
 * Prints the charge slip of a late-charge save, or prints an earlier one again. Both paths do
 * nothing when the hospital setting for charge slips is off, ask which paper is used, and pass the
 * same list of values to ShowChargeSlip. They differ in the copy mark, the user named and, for a
 * reprint, a stored procedure call that comes first.
 */
#include "receivables/ReceivableSaveSlip.h"

#include "charging/ChargeSlipPrint.h"
#include "components/login/clsCurrentuser.h"
#include "hospital/procedures/station/ChargePostingProcedures.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"

QVariantList ReceivableSlipValues(const ReceivableSlipHeader& h, const QString& slip, const QString& postedAt,
                                  const QString& userCode, const QString& userName, const QString& copyMark)
{
    // The values carry no names, so their order and repetitions are what the slip form relies on.
    // Age 45 and sex F give "45 / F"; user code 12 is put in brackets before the name.
    return {slip,
            h.patientName,
            h.hospNum,
            h.age.trimmed() + QStringLiteral(" / ") + h.sex.trimmed(),
            h.membership,
            h.company,
            h.room,
            h.idNum,
            postedAt,
            postedAt,
            h.doctor,
            h.admType,
            userName,
            QStringLiteral("(") + userCode.trimmed() + QStringLiteral(") ") + userName,
            userName,
            copyMark};
}

void PrintReceivableSlip(const ReceivableSlipHeader& h, const QString& slip, const QString& postedAt, const QString& userCode,
                         const QString& userName)
{
    if (!Session.HospitalInfo.IsPrintChargeSlip) return;
    // Any answer other than Yes means blank paper.
    const bool preprinted = MsgBox(QStringLiteral("Print Charge Slip! [YES] Pre-printed Form [NO] Blank Paper"),
                                   vbYesNo | vbInformation, QStringLiteral("Message"))
                            == vbYes;
    ShowChargeSlip(preprinted, ReceivableSlipValues(h, slip, postedAt, userCode, userName, QStringLiteral("ORIGINAL COPY")),
                   QStringLiteral("Print ChargeSlip"));
}

void ReprintReceivableSlip(Connection& c, const ReceivableSlipHeader& h, const QString& slip, const QString& postedAt)
{
    if (!Session.HospitalInfo.IsPrintChargeSlip || slip.trimmed().isEmpty()) return;
    StationDb::sp_CL_ReprintChargeSlip(c, slip, h.idNum); // this admission's lines alone
    const bool preprinted = MsgBox(QStringLiteral("Re-print Charge Slip! [YES] Pre-printed Form [NO] Blank Paper"),
                                   vbYesNo | vbInformation, QStringLiteral("Message"))
                            == vbYes;
    // A reprint names the user logged in now, not the one who posted the charge; with nobody
    // logged in, code and name stay blank.
    const QString code = Session.CurrentUser ? Session.CurrentUser->EmployeeCode() : QString();
    const QString name = Session.CurrentUser ? Session.CurrentUser->EmployeeName() : QString();
    ShowChargeSlip(preprinted,
                   ReceivableSlipValues(h, slip.trimmed(), ChargeSlipDateText(postedAt), code, name, QStringLiteral("REPRINTED COPY")),
                   QStringLiteral("RE-Print ChargeSlip"));
}
