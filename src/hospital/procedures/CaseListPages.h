#pragma once
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariant>

class Connection;

// The department's case list read a page at a time, in the order and with the rows of the whole
// list (CLINICAL_AREA..CL_LoadPatientList): by the patient's last, first and middle names, then
// the case number from the highest. A hospital's active cases run to the hundred thousand: read
// whole, the sort of them all keeps the first row back until the last is read. A page walks the
// master's name index from where the page before it ended, so that its cost is its own rows'.
// Cases whose patient has no name on file (no master row, or one without any of the three names)
// sort where the engine puts an absent name (first on SQLite, last on PostgreSQL); they are read
// last, in steps over the case numbers, as the name index cannot find them (a step finds none in
// nearly every hospital, and the named cases are not kept waiting for them).
namespace CaseListPages {
// Where the reading stands: the part of the list, and the sort key of the last row read in it.
struct Position {
    int part = 0;
    bool started = false;       // a row of the part was read
    QVariant lastName, firstName, middleName;
    QString caseNum;
    bool done = false;          // the list was read to its end
    // The last page read stands before every named row (SQLite's unnamed cases): its rows go after
    // the unnamed ones read before it, ahead of the rest.
    bool leads = false;
    int stepped = 0;            // the case numbers the last read stepped over (0: it read no step)
    // The rows the next page takes at least: one case held more rows than the last page took.
    int wider = 0;
    // A step over the unnamed cases is two reads, each a turn's: the lowest case number it reaches
    // is found first (null: it reaches the lowest case), then its cases are read.
    bool stepFound = false;
    QVariant stepLowest;
    int stepSpan = 0;
};
// The three search texts as the window's boxes hold them (PatientListFilter): an admission or
// hospital number reads its few rows whole, in one page.
struct Search {
    QString lastName, hospNum, idNum;
};
// The case numbers one step over the unnamed cases passes at most, in pages' worth (of every
// status: the step walks the numbers' own index, and few of them are unnamed).
constexpr int kUnnamedStepPages = 8;
// The whole list at once.
Recordset whole(Connection& c, const Search& search);
// The next rows after `at` (at most about `limit`; a step over the unnamed cases may give none),
// the eight columns of the whole list; `at` moved past them. A step over the unnamed cases passes
// `stepCases` case numbers (0: kUnnamedStepPages pages of `limit`).
Recordset next(Connection& c, const Search& search, Position& at, int limit, int stepCases = 0);
// PostgreSQL: the statement `next` sends first for the same position, limit and step sent now
// (Connection::sendAhead), so that the server reads the page while the window paints; nothing
// where `next` reads a search's few rows whole. False where it gave the connection nothing to send.
bool sendAhead(Connection& c, const Search& search, const Position& at, int limit, int stepCases = 0);
}
