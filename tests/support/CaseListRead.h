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

// The click waits for its first page as long as the server takes: a test of what the click itself
// shows, on a loaded machine.
struct FirstPageInTheClick {
    int was = frmCathPatients::firstAnswerMs;
    FirstPageInTheClick() { frmCathPatients::firstAnswerMs = 30000; }
    ~FirstPageInTheClick() { frmCathPatients::firstAnswerMs = was; }
};

// The click waits for no answer: the first page comes on a later turn wherever a server answers
// (PostgreSQL; SQLite reads it in the click).
struct FirstPageAfterTheClick {
    int was = frmCathPatients::firstAnswerMs;
    FirstPageAfterTheClick() { frmCathPatients::firstAnswerMs = 0; }
    ~FirstPageAfterTheClick() { frmCathPatients::firstAnswerMs = was; }
};
