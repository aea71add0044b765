#pragma once
#include <QString>
#include <functional>
#include <stdexcept>
#include <utility>

class Connection;

// A record that two workstations can edit (a heart diagram, an interpretation template) as a save
// finds it: its row (key), the revision that every save moves on, and who saved it last.
struct StoredRevision {
    bool saved = false;
    QString key;
    qint64 revision = 0;
    QString savedBy;
    bool sameAs(const StoredRevision& other) const
    {
        return saved == other.saved && (!saved || (key == other.key && revision == other.revision));
    }
};

// Saved or deleted at another workstation since it was read: nothing was written. stored: the
// record as it stands now.
struct SavedElsewhere : std::runtime_error {
    explicit SavedElsewhere(StoredRevision now)
        : std::runtime_error("The record was changed at another workstation meanwhile."), stored(std::move(now)) {}
    StoredRevision stored;
};

// One save of such a record, in one transaction: `update` changes the stored row and moves its
// revision on (the rows changed), `insert` adds the row when there is none, `readNow` reads the
// record. What is found must be what was `read`, else SavedElsewhere with nothing written: a row
// changed or added since (a first row added at the same moment included, which the unique key
// refuses), and, unless a new row may stand in for it, one deleted since. Returns the record saved.
StoredRevision SaveOverWhatWasRead(Connection& c, const StoredRevision& read, bool replaceDeleted, const std::function<int()>& update,
                                   const std::function<void()>& insert, const std::function<StoredRevision()>& readNow);
