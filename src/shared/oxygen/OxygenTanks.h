#pragma once
// The use of oxygen tanks: where the next reading of a tank starts, from its latest recorded use.
#include "shared/CheckedSave.h"

#include <QString>

class Connection;
class OpenTransaction;
struct OxygenReading;

struct OxygenTankUse {
    bool found = false;    // the tank has a recorded use for this item
    QString tankNum;       // as recorded
    double initialR = 0, lastR = 0;
    // A tank used partly: its next use starts at its last reading.
    bool partlyUsed() const { return found && lastR > 0 && initialR - lastR > 0; }
};

// The latest recorded use of the item's tank (the tank number bound as text). Errors reach the caller.
OxygenTankUse LatestTankUse(Connection& c, const QString& itemCode, const QString& tankNum);

// What a reading of a tank rests on: the tank's latest recorded use as the reading dialog read it.
// A use recorded since (the same tank charged at another workstation) is refused in words: the
// reading no longer starts where the tank stands.
SaveBasis TankBasis(const QString& itemCode, const QString& tankNum);
// The tank's latest use, read with its basis in one step (the reading dialog's look-up). `read` is
// what the entry row keeps of it until the save.
struct TankLookup {
    OxygenTankUse use;
    QString read;
};
TankLookup ReadTank(Connection& c, const QString& itemCode, const QString& tankNum);
// Records the reading (SaveOxygenReading) inside the save's transaction, over the tank `tankNum`
// as the dialog read it (`read` of ReadTank): the tank held first (its uses, and the item's catalogue
// row, so that two first uses of a new tank go one after the other too), then checked. A use
// recorded since throws ChangedElsewhere with the tank's refusal; nothing is recorded and the save
// rolls back.
void SaveTankReading(const OpenTransaction& tx, const OxygenReading& reading, const QString& tankNum, const QString& read);

// The consumed pressure of two readings as a whole number of PSI, a half to the even neighbour.
int ConsumedPressure(double initialReading, double lastReading);
