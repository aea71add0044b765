#pragma once
// The discharge order of an admission (STATION..TBNURSEDISCHARGENOTICE, one record per admission),
// the checks the discharge asks, and the department's notice list and clearance.
#include "hospital/ByFieldName.h"
#include "platform/db/Routine.h"

#include <QDateTime>
#include <QString>

// The discharge order as the ward's order window sends it to billing.
struct DischargeNotice {
    [[no_unique_address]] ByFieldName byName;
    QString idNum, userID;
    QDateTime sent, ordered, billUpTo;
    QDateTime operation; // invalid: an order without an operation (no operation date stored)
    QString diagnosis, procedures, medicalFees, remarks;
    QString status; // "S" saved (preliminary), "F" the final order sent to billing
    QString patientName, patientType;
};

namespace StationDb {
// Admission number. The status of the admission's discharge order (no row: none).
extern const Routine<const QString&> Nurse_CheckDischargeNotice;
// Admission number. The stay's requests still waiting for their section.
extern const Routine<const QString&> List_PendingRequest;
// Admission number. The admission's discharge order.
extern const Routine<const QString&> Nurse_CheckDcrNotice;
// Writes the admission's one order.
extern const Routine<const DischargeNotice&> Nurse_SendDcrNotice;
// The orders sent to billing ("F", "P"), cleared by the department or not.
extern const Routine<> spCL_LoadDischargeNotice;
// Admission number. The notice with the patient and the department's clearance.
extern const Routine<const QString&> spCL_LoadDischargeNoticePatient;
// Admission number, user, remarks. Clears the admission for discharge on the department's side; an
// admission without a notice sent to billing cannot be cleared. One row: Cleared (1 when this call
// cleared it, 0 when it was cleared already, then nothing is written), and who cleared it and when.
extern const Routine<const QString&, const QString&, const QString&> spCL_ClearPatientForDischarge;
}
