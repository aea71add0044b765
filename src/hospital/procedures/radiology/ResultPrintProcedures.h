#pragma once
// The RADIOLOGY routines that stage a result for its print: one row of RADIOLOGY..tbRadioResult per
// print, keyed by the user and the admission that printed it.
#include "hospital/ByFieldName.h"
#include "platform/db/Routine.h"

#include <QString>

// A result as its print shows it, each text as the row keeps it.
struct RadioResultPrint {
    [[no_unique_address]] ByFieldName byName;
    QString patientName, hospNum, attendingDoctor, examName, civilStatus, age, sex, admNum, resultNum, room, transDate;
    QString interpretation; // as stored (a result kept as RTF prints its text)
    QString resultDoctor, patientAddress, telNum, resultNum2, controlNum, userID, radiologist2, remarks, extra, radCode, radiologist3,
            radiologist4;
};

namespace RadiologyDb {
// The print of an x-ray, ultrasound or CT result: every text of the print.
extern const Routine<const RadioResultPrint&> SPRADIO_ResultPrint;
// The MRI and centre-for-women prints: the texts up to the user, the radiology code and the remarks
// (the second radiologist, extra, third and fourth radiologists are left empty); the row replaces
// the user's earlier row of the admission.
extern const Routine<const RadioResultPrint&> spMRI_ResultPrint;
extern const Routine<const RadioResultPrint&> spWC_ResultPrint;
}
