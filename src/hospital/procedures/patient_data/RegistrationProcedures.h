#pragma once
// The admitting office's routines that the department's registration and master patient search
// call: the search of the master file, similar persons, new hospital numbers, old accounts, the
// last-name check, and the room transfer of a stay.
#include "hospital/ByFieldName.h"
#include "platform/db/Routine.h"

#include <QDateTime>
#include <QString>

// The master patient search's criteria.
struct MasterPatientSearch {
    [[no_unique_address]] ByFieldName byName;
    QString lastName, firstName, middleName, sex, hospNum;
    QString birthDate; // "yyyy", "yyyy.mm" or "yyyy.mm.dd"
    int lowerAge = 0, upperAge = 0;
};

namespace PatientDataDb {
// A hospital number finds that person alone;
// otherwise the names find persons whose names begin with them, narrowed by the sex, the birth
// date's given parts and, when the upper age is above 0, the ages. Columns: last, first and middle
// name, hospital number, birth date ("mm/dd/yyyy"), age, address.
extern const Routine<const MasterPatientSearch&> sp_Adm_MasterPatientSearch;
// Last name, first name, age. One row per person of the master file with those names
// (any case) and that age.
extern const Routine<const QString&, const QString&, int> sp_AOPD_SearchSimilarRecords;
// A hospital number no person holds yet (HospNum), taken from the counter row inside the
// caller's transaction (numbers already on file, such as those of older systems, are passed over).
extern const Routine<> sp_adm_GetNewHospNum;
// Hospital number. One row (Amount) when the person left balances unpaid.
extern const Routine<const QString&> sp_Adm_ComputePatientsOldAccounts;
// A last name. A row when some person of the master file bears it.
extern const Routine<const QString&> sp_Adm_ValidateLastName;
// Admission number, new room, transfer date-time, user, room rate, flag. Moves the open
// in-patient stay to the room and records the transfer; a stay that is not open is an error.
extern const Routine<const QString&, const QString&, const QDateTime&, const QString&, double, const QString&> sp_Adm_RoomTransfer;
}
