#pragma once
#include "shared/CheckedSave.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class Connection;

// The patient profile page's database work.
namespace ProfileData {

struct Allergies {
    QStringList codes; // the five allergy slots as stored, "" when the patient has no row
    QString others;
};
Allergies ReadAllergies(Connection& c, const QString& hospNum);

struct NurseProfile {
    bool found = false;
    QStringList ph, fh, psh; // history slots (4, 4, 3)
    QString briefHistory, pe[9], peOthers, fhOthers;
};
NurseProfile ReadNurseProfile(Connection& c, const QString& hospNum, const QString& idNum);

// The brief history and examination text of an in-patient stay's history row; found false without
// a row (and always for an out-patient visit, which is not read).
struct HistoryTexts {
    bool found = false;
    QString briefHistory, physicalExamination;
};
HistoryTexts ReadHistoryTexts(Connection& c, const QString& idNum);

struct SaveArgs {
    QString hospNum, idNum;
    QStringList allergies, ph, fh, psh; // 5, 4, 4, 3 slots
    QString allergyOthers, briefHistory, pe[9], fhOthers, peOthers, admDiagnosis, chiefComplaint;
    QDateTime serverTime;
    QString employeeCode;
};
// What a profile save rests on: the stored values it replaces (allergies, nursing profile, the
// stay's diagnosis and complaint, its examination row); who and when: the nursing profile's UserID
// and TransDate.
SaveBasis ProfileBasis(const QString& hospNum, const QString& idNum);
// The rows a profile save holds before its check: the person's, then each row its basis reads,
// so that a program writing one of them alone is waited for too.
void HoldProfile(Connection& c, const QString& hospNum, const QString& idNum);
// The profile as the page reads it, for the save to check.
BasisValues ProfileAsRead(Connection& c, const QString& hospNum, const QString& idNum);
// Saves the profile over what the page read (`read`, of ProfileBasis) in one transaction: the rows
// held, the basis checked, then the allergy row, the nursing profile and the stay's history.
// Changed elsewhere since: ChangedElsewhere, nothing written. Answers the profile as saved.
BasisValues SaveProfileChecked(Connection& c, const SaveArgs& a, const BasisValues& read);
// Writes the allergy row and the nursing profile through their procedures.
void SaveProfile(const CheckedWrite& w, const SaveArgs& a);
// For an in-patient, updates the stay's history row (none is made) with the trimmed diagnosis,
// complaint, brief history and examination text; an out-patient visit is left alone.
void UpdateHistory(const CheckedWrite& w, const SaveArgs& a);

// The first `count` codes of the checked boxes, in box order, then "" up to `count`. Throws when
// more boxes are checked than there are slots.
QStringList Slots(const QList<bool>& checked, const QStringList& codes, int count);

} // namespace ProfileData
