#pragma once
#include <QString>

class Connection;
struct HeaderAdmission;
// The package, VIP, senior-citizen, transplant and dialysis data of an admission or visit.
// Database errors reach the caller.

// The workspace's caption before the package notes: "Clinical Procedure", or "Package Type : "
// followed by the admission's package.
QString WorkspaceCaption(const QString& package);

// The caption of an admission and the transplant and dialysis codes on its file; found false
// without its tbPatient2 row (the caption is then the package's alone).
struct PatientOtherInfo {
    bool found = false;
    QString transplantID, dialysisID;
    QString caption;
};
// The workspace's caption of the admission, built afresh from that admission's own package and
// notes, so a hand-off or a reload never keeps or repeats an earlier patient's texts, and the
// admission's transplant and dialysis codes.
PatientOtherInfo LoadPatientPackageInfo(Connection& c, const QString& idNum);
// The same for an admission from what its header's read gave (HeaderAdmission: the tbPatient2
// row's codes, VIP tag and package names, the patient a senior citizen on admission), without
// reading again. For a stay that read found.
PatientOtherInfo PatientPackageInfoOf(const HeaderAdmission& stay);
