#pragma once
// The LABORATORY routines behind the ward's laboratory request form and the direct charging of its
// laboratory requests.
#include "hospital/ByFieldName.h"
#include "platform/db/Routine.h"

#include <QDateTime>
#include <QString>

// One line of a session's laboratory request form.
struct LabRequestFormLine {
    [[no_unique_address]] ByFieldName byName;
    QString formType, examID, specimenID, employeeID, sectionID, encodedBy, stat, accountNum, requestNum, doctorID;
    QDateTime requestDate; // invalid: none
    QString userID, session;
};

namespace LaboratoryDb {
// Session. Empties the session's request-form lines.
extern const Routine<const QString&> Lab_CleanUp_tbLabRequestForm;
// One line of the session's request form.
extern const Routine<const LabRequestFormLine&> Lab_SaveRequestForm;
// Admission. Charges the laboratory requests of the order being saved for the admission: its rows
// in the STAT scratch table (the latest ones: a session empties its own rows as it saves, another
// session's stay behind), still open and not yet charged. A request saved while direct charging
// was off is the laboratory's to charge when it processes it.
extern const Routine<const QString&> Lab_NurseCharging2;
}
