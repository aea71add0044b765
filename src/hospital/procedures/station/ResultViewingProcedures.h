#pragma once
// The STATION routines behind the workspace's results tab: the section lists, the result rows its
// prints read, the laboratory's day table, the heart station's packages and reports.
#include "platform/db/Routine.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace StationDb {
// Admission. The heart station's results, a package as one row (its exams are not listed), with
// the report code that marks an ECG ("E") or pulmonary ("R") result.
extern const Routine<const QString&> Nurse_GetHrt;
// Admission. Physical-therapy results with their evaluation and endorsement.
extern const Routine<const QString&> Nurse_GetPT;
// Admission. Nuclear medicine and pulmonary results.
extern const Routine<const QString&> Nurse_GetNuclear;
extern const Routine<const QString&> Nurse_GetPulmo;
// Admission. Neurology studies with their section code and file number.
extern const Routine<const QString&> Nurse_GetNeuro;
// Admission. MRI and women's centre results.
extern const Routine<const QString&> Nurse_GetMRI;
extern const Routine<const QString&> Nurse_GetWC;
// Transaction number, section (1 x-ray, 2 CT, 3 ultrasound). The result row a print stages.
extern const Routine<const QString&, int> sp_Nurse_Get_RadiologyResults;
// Transaction number. The MRI or women's centre result row a print stages.
extern const Routine<const QString&> sp_Nurse_GetMRI_Result;
extern const Routine<const QString&> sp_Nurse_GetWC_Result;
// Admission. One row (maxcol, StartDate): the days from the first to the last result date; no row
// when the admission has no laboratory result.
extern const Routine<const QString&> sp_Nurse_GetPatient_LabResult_MaxCol;
// Admission. Every result by section, examination and date, with its normal values.
extern const Routine<const QString&> sp_Nurse_GetPatient_LabResult_NormalValues;
// Admission, package row's request number. The examinations of the package.
extern const Routine<const QString&, const QString&> sp_Nurse_HS_Result_PackageExams;
// Admission, station, charge slip (none: every posted laboratory examination of the admission).
// Processed laboratory requests of the station.
extern const Routine<const QString&, const QString&, const std::optional<QString>&> sp_Nurse_Get_LaboratoryExamPosted;
// The heart station's own routines, called without a database name.
// Report code ("E" or "R"), request number. The measured values of the result.
extern const Routine<const QString&, const QString&> sp_hrtsearchresult;
// Twenty-one values in the order of the ECG report form; twelve in the order of the pulmonary one.
extern const Routine<const QStringList&> Nurse_addecg_rep;
extern const Routine<const QStringList&> Nurse_addpulmo_rep;
// Hospital number. Every x-ray, ultrasound or CT result of the patient's stays and visits.
extern const Routine<const QString&> Nurse_GetXray;
extern const Routine<const QString&> Nurse_GetUltra;
extern const Routine<const QString&> Nurse_GetCT;
}
