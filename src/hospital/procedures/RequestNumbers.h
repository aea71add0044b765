#pragma once
#include <QString>

class Connection;

// The numbers the request record gives out, each from its row of STATION..tbNurseRequestCounter
// inside the caller's transaction; a number already stored (the counter set back, or rows made
// before it) is passed over.
// A request: "RQ" and the number (kept in the communication file and the log book).
QString TakeRequestNumber(Connection& c);
// A laboratory request's reference: "LR" and the number.
QString TakeLabReferenceNumber(Connection& c);
// The case a charged package opens without a request of its own: "CL" and the number in 7 digits.
QString TakeCaseRequestNumber(Connection& c);
