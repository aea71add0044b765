#pragma once
// The STATION routines of the cash and clinical assessments, and of the oxygen a row consumed.
#include "platform/db/Routine.h"

#include <QString>

struct AssessmentLine;
struct AssessmentPackageItem;
struct OxygenReading;

namespace StationDb {
// One pending line of the assessment (a clinical line with its remarks and specimen).
extern const Routine<const AssessmentLine&> sp_CL_AssessmentEntry;
// One stock item of an assessed package.
extern const Routine<const AssessmentPackageItem&> sp_CL_AssessmentEntry_PackageItems;
// Assessment number. The slip's lines made afresh from the assessment's lines that are not
// revoked; the rows of other assessments are left alone. A line kept with more decimals than
// centavos prints rounded to the centavo.
extern const Routine<const QString&> sp_CL_PrintAssessment;
// Admission. The admission's cash assessment lines; a paid line shows its receipt.
extern const Routine<const QString&> sp_CL_AssessmentStatus;
// Admission, and whether the clinical window asks. For it: the admission's clinical assessment lines;
// for the workspace's request page: every assessment line of the admission, cash ones included, and
// the assessments kept from before lines were recorded. A paid line shows "Given".
extern const Routine<const QString&, bool> sp_Nurse_Clinical_AssessmentStatus;
// Admission, the line's key (from the status lists), user, reason. Revokes that one line, with the
// stock items of the package it brought, only while the line is still pending; the other lines of
// its assessment keep their status, paid or pending. Answers Revoked (1 or 0) and the Status the
// line had when it was not revoked.
extern const Routine<const QString&, const QString&, const QString&, const QString&> sp_Nurse_Revoke_Assessment;
// The consumption record, and the tank's use from which its next reading starts.
extern const Routine<const OxygenReading&> sp_Save_Oxygen_Monitoring;
}
