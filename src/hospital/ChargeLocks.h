#pragma once
// Row locks that make a check of what is still charged or issued and the write it allows one step,
// when two workstations reverse or return the same charge at once: the second waits on the rows
// until the first commits, then reads what the first left. SQLite's write transaction already runs
// them one after the other.
#include <QString>

class Connection;

// The admission's bill lines of an item (the lines a charge, its revocation and its returns write).
void HoldChargeLines(Connection& c, const QString& idNum, const QString& itemID);
// The stock-card lines of an item issued to the admission under one charge slip at one location.
void HoldIssuedLines(Connection& c, const QString& idNum, const QString& chargeSlip, const QString& itemID, const QString& location);
