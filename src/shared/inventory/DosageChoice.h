#pragma once
// The dosage of a medicine charged from a pharmacy department while the station asks for dosages:
// chosen in the code search's dosage list, its frequency becoming the row's quantity. The charging
// entry and the receivable update ask it alike once the item is on the row.
#include <QString>

class Connection;
struct DrugItem;

struct DosageChoice {
    enum Outcome {
        NotAsked, // no dosage is asked for this department (or the station asks none)
        Chosen,   // dosageID and frequency hold the choice
        Kept,     // nothing chosen; the dosage already on the row stays
        Missing,  // nothing chosen and the row has none: refused, after its message
        NoStock,  // the frequency is more than the stock on hand: refused, after its message
    };
    Outcome outcome = NotAsked;
    QString dosageID, frequency;
    // Whether the row may go on.
    bool accepted() const { return outcome == NotAsked || outcome == Chosen || outcome == Kept; }
};

// Asks for the dosage of the item found for a row of the department, whose dosage cell holds
// currentDosage. A failed department look-up is shown and asks nothing.
DosageChoice AskDosage(Connection& c, const QString& department, const DrugItem& item, const QString& currentDosage);
