#include "procedure_report/StoredRevision.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <exception>

namespace {
// Found otherwise than it was read: the save is undone, then told what stands.
struct FoundChanged {};
}

StoredRevision SaveOverWhatWasRead(Connection& c, const StoredRevision& read, bool replaceDeleted, const std::function<int()>& update,
                                   const std::function<void()>& insert, const std::function<StoredRevision()>& readNow)
{
    try {
        TransactionGuard tx(c);
        // The update holds the row: another workstation's save of it waits here, then finds it moved on.
        if (update() > 0) {
            const StoredRevision now = readNow();
            if (!read.saved || now.key != read.key || now.revision != read.revision + 1) throw FoundChanged{};
        } else {
            if (read.saved && !replaceDeleted) throw FoundChanged{};
            insert();
        }
        const StoredRevision saved = readNow();
        tx.commit();
        return saved;
    } catch (const FoundChanged&) {
        throw SavedElsewhere(readNow());
    } catch (const DbError&) {
        // A first row added elsewhere at the same moment fails on the unique key: said as what it is.
        const std::exception_ptr failure = std::current_exception();
        StoredRevision now;
        try {
            now = readNow();
        } catch (const std::exception&) {
            std::rethrow_exception(failure);
        }
        if (now.saved && !now.sameAs(read)) throw SavedElsewhere(now);
        std::rethrow_exception(failure);
    }
}
