#pragma once
// The patient of the receivable update, apart from the patient the lists select: picked in the
// window's own search and held by the window; its header load adds what the charge slip prints.
#include "shared/modGlobals.h"

#include <QString>

class Connection;
struct PatientContext;

struct ReceivablePatient {
    QString hospNum, idNum;      // as the search listed them
    QString company;             // the account's company; "PERSONAL" for the patient's own account
    QString room;                // the stay's room ("ER/OPD" for a visit), read by the header load
    QString membership, admType; // read by the header load, printed on the charge slip
    // The patient as the main window's patient menus print it while the window lends it to them.
    SelectionState current;
};

// What the window's header shows of the patient picked: the stay or visit read as every window reads
// its patient (PatientContextData::Load), a visit's dates with their time, and nothing of a stay or
// visit not on file (of a visit whose patient record is missing, its dates alone). Database errors
// reach the caller.
PatientContext ReceivableHeader(Connection& c, const ReceivablePatient& patient);
