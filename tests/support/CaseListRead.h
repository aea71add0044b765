#pragma once
// The case list is read a page a turn of the event loop (on PostgreSQL the first page may come after
// the click on a loaded machine): a test that looks for a case takes the list once it is read whole.
#include "patients/frmCathPatients.h"

#include <QTest>

// Turns the event loop until the list has read its last page; false if it has not within 30 s.
inline bool ReadWhole(frmCathPatients* list)
{
    return QTest::qWaitFor([list] { return !list->isLoading(); }, 30000);
}

// How long the case list's click waits for its first page, for the test's time.
struct FirstAnswerWithin {
    int was = frmCathPatients::firstAnswerMs;
    explicit FirstAnswerWithin(int ms) { frmCathPatients::firstAnswerMs = ms; }
    ~FirstAnswerWithin() { frmCathPatients::firstAnswerMs = was; }
};
// The click waits for its first page as long as the server takes: a test of what the click itself
// shows, on a loaded machine.
struct FirstPageInTheClick : FirstAnswerWithin {
    FirstPageInTheClick() : FirstAnswerWithin(30000) {}
};
// The click waits for no answer: the first page comes on a later turn wherever a server answers
// (PostgreSQL; SQLite reads it in the click).
struct FirstPageAfterTheClick : FirstAnswerWithin {
    FirstPageAfterTheClick() : FirstAnswerWithin(0) {}
};

// The case list read three rows at first and two a turn after, while it stands.
struct FewRowsAPage {
    int first = frmCathPatients::firstRows, later = frmCathPatients::pageRows;
    FewRowsAPage() { frmCathPatients::firstRows = 3, frmCathPatients::pageRows = 2; }
    ~FewRowsAPage() { frmCathPatients::firstRows = first, frmCathPatients::pageRows = later; }
};
