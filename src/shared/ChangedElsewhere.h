#pragma once
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <functional>
#include <stdexcept>

class Connection;

// A record that windows edit in place, as a window read it: every value of the rows a query finds,
// in one text. The save reads the same query again inside its transaction, after it holds the rows,
// so that no save replaces a change it has not seen. No column is added for it: the other station
// programs that write these records keep working.
QString ReadStoredValues(Connection& c, const QString& select, const QVariantList& params);

// Who made the last change of a record and when, as the record or the station log keeps it (either
// may be unknown).
struct LastChange {
    QString by;
    QDateTime when;
};
// The newest station-log line of the admission whose remarks begin with this text.
LastChange LastLoggedChange(Connection& c, const QString& idNum, const QString& remarksStart);

// The record was changed at another workstation since the window read it: nothing was written.
// stored: its values now, which a save the user agrees to may replace.
struct ChangedElsewhere : std::runtime_error {
    ChangedElsewhere(QString storedValues, LastChange change);
    QString stored;
    LastChange last;
};

// Throws ChangedElsewhere when the record's values read now (inside the save, its rows held) are no
// longer `read`; lastChange (run only then) names who made the change.
void RequireUnchanged(const QString& read, const QString& now, const std::function<LastChange()>& lastChange);

// The question asked before a save replaces a change made at another workstation. `changed` opens
// it ("The precautions were changed"); who and when follow. True: replace it.
bool AskReplaceChanged(const QString& changed, const LastChange& last);

// Runs save with what the window read until it goes through: a change made elsewhere meanwhile
// asks, and Yes saves again over what is stored now (read becomes it); No returns false with
// nothing written. Other errors reach the caller.
bool SaveOverChanges(QString& read, const QString& changed, const std::function<void(const QString& read)>& save);
