#pragma once
// The CLINICAL_AREA routines of the department's registration: a person's registration details by
// admission or by hospital number, and the save of a department case.
#include "hospital/ByFieldName.h"
#include "platform/db/Routine.h"

#include <QString>

// A case of the department as registered.
struct CathLabCaseRecord {
    [[no_unique_address]] ByFieldName byName;
    QString hospNum, idNum, caseNum, status, accountNum, doctorID, patientType, userID;
};

namespace ClinicalAreaDb {
// Patient type ("I" in-patient, else out-patient), hospital number, admission number.
// The person with the stay: the account ("PERSONAL" when the stay is charged to the person), the
// day the department registered the case (the stay's admission when it is no case yet), the
// attending doctor and the chief complaint, under the column names of the patient type.
extern const Routine<const QString&, const QString&, const QString&> CLGetPatientInfo_ByIDNo;
// Hospital number. The person alone; the account is the person's own.
extern const Routine<const QString&> CLGetPatientInfo_by_HospitalNo;
// Creates the case under its number, or saves the case of that number again (one row per number).
extern const Routine<const CathLabCaseRecord&> CLSavetbCLPatient;
}
