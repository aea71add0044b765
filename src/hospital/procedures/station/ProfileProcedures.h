#pragma once
// The STATION routines that keep a patient's allergies and nursing profile.
#include "hospital/ByFieldName.h"
#include "platform/db/Routine.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// An admission's nursing profile as the profile page saves it.
struct NursingProfile {
    [[no_unique_address]] ByFieldName byName;
    QString hospNum, idNum, briefHistory;
    QStringList examination;    // nine texts, skin to neurological
    QStringList past;           // four history codes
    QStringList personalSocial; // three
    QStringList family;         // four
    QDateTime when;             // kept to the second
    QString employeeCode, familyOthers, examinationOthers;
};

namespace StationDb {
// Hospital number, five allergy codes, free text. The patient's one allergy record.
extern const Routine<const QString&, const QStringList&, const QString&> Nurse_Save_Allergy;
// The admission's one nursing profile.
extern const Routine<const NursingProfile&> Nurse_Save_Profile;
}
