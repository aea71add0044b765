#include "receivables/ReceivablePatient.h"

#include "shared/patient/PatientContext.h"

PatientContext ReceivableHeader(Connection& c, const ReceivablePatient& patient)
{
    const PatientContext read = PatientContextData::Load(c, patient.hospNum, patient.idNum, patient.company);
    if (!read.Found) return {};
    if (read.isInPatient()) return read;
    // a visit whose patient record is missing (no name read) shows its dates alone
    PatientContext shown = read.PatientName.isEmpty() ? PatientContext() : read;
    shown.DateAdmitted = read.AdmissionDate;
    shown.DateDischarged = read.DischargeDate;
    return shown;
}
