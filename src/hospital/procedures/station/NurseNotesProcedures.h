#pragma once
// The STATION routines behind the nurses' notes and the vital signs.
#include "platform/db/Routine.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace StationDb {
// Admission number. Columns: date-time, shift, nurse's name, user ID, TransNum; newest first.
extern const Routine<const QString&> Nurse_GetNotes;
// Admission number, date and time (kept to the second), note, shift, user ID, station ID.
extern const Routine<const QString&, const QDateTime&, const QString&, const QString&, const QString&, const QString&>
    Nurse_SaveNursingNotes;
// Shift, date and time (kept to the second), note, TransNum.
extern const Routine<const QString&, const QDateTime&, const QString&, qint64> sp_Nurse_Update_NurseNotes_New;
// Admission number, date and time (kept to the second), blood pressure, temperature, pulse rate,
// respiratory rate, encoder.
extern const Routine<const QString&, const QDateTime&, const QString&, const QString&, const QString&, const QString&, const QString&>
    Nurse_UpdateVitalSigns;
}
