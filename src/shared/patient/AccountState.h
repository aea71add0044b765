#pragma once
#include <QString>


// What the workspace's gates and action bar read of the open patient's account.
namespace AccountState {

// Re-reads the patient search's record of that kind (the admission for an in-patient, else the
// out-patient visit), so that what the billing office changed meanwhile is seen.
void RefreshPatientRecord(bool inPatient);

// The gates in front of a station's charging entry for the open patient.
struct EntryGates {
    bool cleared = false;   // the section cleared the stay (IsDepartmentCleared)
    bool closed = false;    // billing closed the account (AccountClosed)
    bool cashBasis = false; // the account is under cash basis for the station's charges (GetOkeyCL)
};
// The patient record refreshed (RefreshPatientRecord) and the gates read, as each of those
// look-ups reads them. An admission's gates are read in one statement: the refresh's own when the
// patient search holds that admission (one round trip to a server, where there were four).
EntryGates RefreshWithEntryGates(const QString& idNum, const QString& patientType, const QString& section);

} // namespace AccountState
