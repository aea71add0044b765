#pragma once
// The database work of the discharge dialog, of the discharge order window's revocation and of the
// clearance for discharge: each in one transaction, the rows it rests on held and its check made
// again inside, written through the posting calls of hospital/StatusPostings.h.
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QString>

class Connection;

namespace DischargeData {

// Why the stay may not be discharged on its discharge order as it stands ("" when it may): none
// sent to billing, or its processing sheet not printed yet.
QString DischargeOrderRefusal(Connection& c, const QString& idNum);

struct Discharge {
    QString idNum;
    QDateTime at;
    QString resultCode, dispositionCode, employeeCode, room, doctorCode;
};
struct DischargeOutcome {
    QString orderRefusal; // the order does not let the stay go (DischargeOrderRefusal): nothing written
    bool discharged = false;
    QString refusal;      // not discharged otherwise, and why (pending requests, a stay no longer open)
};
// Discharges the stay in one transaction: the stay and its discharge order held, the order checked
// again as it stands now (the billing may have revoked it since the dialog asked), then the stay's
// discharge with its own checks (clsAdmission::DischargePatient). Nothing is written unless it is
// discharged.
DischargeOutcome DischargeStay(Connection& c, const Discharge& d);

enum class OrderRevocation { Revoked, AlreadyRevoked, Printed };
// Revokes the admission's discharge order in one transaction, its row held and read again: one the
// billing printed the processing sheet of since the window read it is not revoked (Printed).
OrderRevocation RevokeOrder(Connection& c, const QString& idNum, const QString& userID, const QString& reason);

// Clears the admission for discharge on the department's side (hospital/StatusPostings.h,
// ClearForDischarge), in a transaction of its own: the routine's answer.
Recordset ClearPatient(Connection& c, const QString& idNum, const QString& userID, const QString& remarks);

} // namespace DischargeData
