#pragma once
// The CLINICAL_AREA routines behind the department's communication file: the open requests other
// stations sent it, one patient's requests for processing, and the searches of the request and
// census reprints.
#include "platform/db/Routine.h"

#include <QString>

namespace ClinicalAreaDb {
// The department's revenue code. Its open requests (a null status is open), oldest
// first. Columns by position: 0 admission, 1-3 last, first and middle name, 4 the item, 5 when it
// was requested, 6 the requesting station, 7 quantity, 8 revenue code, 9 item code, 10 request
// number, 11 printed mark, 12 STAT mark.
extern const Routine<const QString&> CLRequestsCommunication;
// Admission, the department's revenue code. The admission's open requests to the
// department. Columns by position: 0 item code, 1 description, 2 quantity, 3 amount to process,
// 4 request number, 5 revenue code, 6 requesting doctor, 7 when requested, 8 the requested amount.
extern const Routine<const QString&, const QString&> GetCLForProcessing;
// Search letter, key. The department's posted packages (its cases), latest first.
// Columns by position: 0 patient name, 1 hospital number, 2 admission number, 3 when posted,
// 4 the package, 5 the package's reference number.
extern const Routine<const QString&, const QString&> CLSearchCases;
// Search letter, key, the department's revenue code. Every request to the department,
// whatever its state, latest first. Columns by position: 0 patient name, 1 hospital number,
// 2 admission number, 3 when requested, 4 item code, 5 description, 6 remarks, 7 requested by,
// 8 charge slip, 9 status ("" open, "X" processed, "R" revoked), 10 request number.
extern const Routine<const QString&, const QString&, const QString&> CLSearchRequest;
}
