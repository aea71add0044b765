#pragma once
// The procedure report's routines: the angiogram result (read, save), the generic result row, the
// result inquiry's patient and exam lists, and the interpretation template list.
#include "hospital/ByFieldName.h"
#include "platform/db/Routine.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// A request's angiogram result as saved: mode "D" a draft, "W" verified by the user.
struct AngiogramResult {
    [[no_unique_address]] ByFieldName byName;
    QString requestNum, mode;
    QDateTime datePerformed, timeStarted, timeEnded, resultDate; // the times on 01/01/1900
    QString bsa, height, weight, race, userID;
    QDateTime outOfCCL;
    QString referringID, referring, interventionistID, interventionist, radTechID, radTech, scrubID, scrub, cathLabRoom, resultRtf,
            rvsCode, circID, circ, physioID, physio, anesID, anes, caseNo, rvsCode2, rvsCode3;
};

// A request's row of the generic results.
struct GenericResult {
    [[no_unique_address]] ByFieldName byName;
    QString resultID; // the request number
    QString refNum, hospNum, idNum, revenueID, examID, remarks, userID, interpretation, interpretationRtf, formatCode;
};

namespace ClinicalAreaDb {
// Saves the result under its request (the database moves the request's result revision on with its
// result columns); an unknown mode is refused.
extern const Routine<const AngiogramResult&> CLSaveAngiogram;
// The request number. The saved result with the request's verification date; two rows of the result
// or the request refused in words.
extern const Routine<const QString&> GetAngiogramResult;
// Admission number, revenue code. The department's requests of the stay:
// charge slip, item code, description, request number, process date, processed by, date
// verified, verified by, result date (a result exists), format code, doctor code and name.
extern const Routine<const QString&, const QString&> GetCLPatientExams;
// The search text. The templates whose exam ID or description contain it: exam ID,
// description, exam name.
extern const Routine<const QString&> CL_GetInterpretations;
// Saves the request's result row (one per request and revenue code).
extern const Routine<const GenericResult&> spGeneric_SaveResult;
// Last name (its start), hospital number, admission number, request date (none: all dates),
// status ("X": every request of the department with or
// without a result; another letter: the requests in that state). The patients of the matching
// requests: hospital number, admission number, name, admission date, sex, civil status, birth
// date, age, room.
extern const Routine<const QString&, const QString&, const QString&, const QDate&, const QString&> GetCL_ResultList;
}
