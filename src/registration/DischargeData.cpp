#include "registration/DischargeData.h"

#include "components/patient_search/clsPatientSearch.h"
#include "hospital/RowLocks.h"
#include "hospital/StatusPostings.h"
#include "hospital/procedures/station/DischargeOrderProcedures.h"
#include "platform/db/Connection.h"

namespace DischargeData {

QString DischargeOrderRefusal(Connection& c, const QString& idNum)
{
    const Recordset notice = StationDb::Nurse_CheckDischargeNotice(c, idNum);
    if (notice.isEmpty())
        return QStringLiteral("You are not allowed to discharge this patient. Please process/send first the Discharge Order to Billing "
                              "Dept.");
    if (notice.text(QStringLiteral("RecordStatus")).trimmed() != QLatin1String("P"))
        return QStringLiteral("You are not allowed to discharge this patient. Wait for the Billing to print the Processing Sheet.");
    return QString();
}

DischargeOutcome DischargeStay(Connection& c, const Discharge& d)
{
    const QString id = d.idNum.trimmed();
    DischargeOutcome out;
    TransactionGuard tx(c);
    HoldStay(c, id);
    holdRows(c, QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"), {QStringLiteral("IDNum")}, {id});
    out.orderRefusal = DischargeOrderRefusal(c, id);
    if (!out.orderRefusal.isEmpty()) return out; // nothing written: the guard rolls back the holds
    clsAdmission stay; // the dialog's patient, whatever stay a list has the component hold
    stay.setConnection(&c);
    out.discharged = stay.DischargePatient(id, d.at, d.resultCode, d.dispositionCode, d.employeeCode, d.room, d.doctorCode);
    if (!out.discharged) {
        out.refusal = stay.DischargeRefusal;
        return out;
    }
    c.nameSave(QStringLiteral("discharge of admission %1 saved").arg(id)); // told so if its answer is lost and it was kept
    tx.commit();
    return out;
}

OrderRevocation RevokeOrder(Connection& c, const QString& idNum, const QString& userID, const QString& reason)
{
    const QString id = idNum.trimmed();
    TransactionGuard tx(c);
    // The order as it stands now, its row held: the billing may have printed its processing sheet
    // since the window read it, and the window offers no revocation of such an order.
    holdRows(c, QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"), {QStringLiteral("IDNum")}, {id});
    const Recordset now = StationDb::Nurse_CheckDcrNotice(c, id);
    if (!now.isEmpty() && now.text(QStringLiteral("RecordStatus")).trimmed() == QLatin1String("P")) return OrderRevocation::Printed;
    const int changed = RevokeDischargeOrder(tx, id, userID, reason);
    if (changed > 0) c.nameSave(QStringLiteral("discharge order of admission %1 revoked").arg(id)); // told so if its answer is lost and it was kept
    tx.commit();
    return changed == 0 ? OrderRevocation::AlreadyRevoked : OrderRevocation::Revoked;
}

Recordset ClearPatient(Connection& c, const QString& idNum, const QString& userID, const QString& remarks)
{
    return InTransaction(c, [&](const OpenTransaction& tx) {
        const Recordset answer = ClearForDischarge(tx, idNum, userID, remarks);
        // told so if its answer is lost and it was kept
        if (answer.isEmpty() || answer.toInt(QStringLiteral("Cleared")) != 0)
            c.nameSave(QStringLiteral("admission %1 cleared for discharge").arg(idNum.trimmed()));
        return answer;
    });
}

} // namespace DischargeData
