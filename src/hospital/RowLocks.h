#pragma once
// The rows that a check reads and the write it allows are taken under, when two workstations act
// on the same thing at once: the second waits on the rows until the first commits, then reads what
// the first left (platform/db holdRows). SQLite's write transaction already runs them one after
// the other. Take them first in the transaction, before the check.
#include <QString>

class Connection;

// The admission's bill lines of an item (the lines a charge, its revocation and its returns write).
void HoldChargeLines(Connection& c, const QString& idNum, const QString& itemID);
// The stock-card lines of an item issued to the admission under one charge slip at one location.
void HoldIssuedLines(Connection& c, const QString& idNum, const QString& chargeSlip, const QString& itemID, const QString& location);
// The row of the stay or visit (tbPatient, tbOutPatient): its requests, its discharge, its room.
// Two rows of the number (another program's, stored before the one-row rule) refuse in words.
void HoldStay(Connection& c, const QString& idNum);
// The person's row of the master file: the person's department cases and registration details.
void HoldPerson(Connection& c, const QString& hospNum);
