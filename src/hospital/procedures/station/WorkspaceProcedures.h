#pragma once
// The STATION routines behind the procedures workspace: its header, the departments of its entry
// windows, the lists its reports read, the diet and the station log.
#include "platform/db/Routine.h"

#include <QDateTime>
#include <QString>

namespace StationDb {
// Admission number. One row (Membership, ADMType) when the stay exists: the PHIC member type of the
// stay and its admission type.
extern const Routine<const QString&> sp_Get_Patient_ADMTypeMembership;
// Columns: RevenueID, ItemName of the clinical departments that may assess a stay: the departments
// the station charges, and the hospital's examination departments whose catalogues the clinical
// assessment prices (a code the station charges under keeps the station's meaning of it).
extern const Routine<> sp_Nurse_Get_Assess_ClinicalDeparment;
// Station ID, day. The station's patients discharged that day, for the discharge report that
// follows.
extern const Routine<const QString&, const QDate&> Nurse_dischargeList;
// Day, station ID. The station's census on that day.
extern const Routine<const QDate&, const QString&> sp_Adm_CensusByStation;
// Admission number, diet code, date and time (kept to the second), remarks, validated user's name,
// extra meal ("Y" or ""). Makes the stay's diet the new one, in its tbPatient2 row; a stay without
// one gets a row with every section open, which is what no row meant.
extern const Routine<const QString&, const QString&, const QDateTime&, const QString&, const QString&, const QString&> Nurse_AppendDiet;
// Admission number, remarks, user ID, station ID: one line of the station log.
extern const Routine<const QString&, const QString&, const QString&, const QString&> sp_Save_Station_Logs;
}
