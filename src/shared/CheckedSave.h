#pragma once
#include "platform/db/Connection.h"
#include "platform/db/RecordRow.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <stdexcept>

// A save that checks what it read: a record that another workstation, an older build or another
// program may write is saved only over what its window read, or over what the user agreed to
// replace. The save names what its decision rests on (its basis: one or more queries), the window
// reads it when it reads the record, and the save reads it again inside its transaction, after it
// holds the rows, before it writes. A revision column is no special case: it is one more value of
// a query (the database moves it on every write of its row).
//
//   const SaveBasis basis{{.select = "SELECT Revision, UserID FROM CLINICAL_AREA..tbCLImage WHERE ...",
//                          .params = {idNum, requestNo}, .lastChange = savedBy}};
//   BasisValues read = ReadWithBasis(c, [&] { shown = /* the record */; return basis; }); // when the window loads
//   ...
//   SaveOverChanges(read, question, [&](const BasisValues& r) {   // Save
//       read = SaveChecked(c, basis, r, hold, [&](const CheckedWrite& w) { /* the writes, through w */ });
//   });

// Who made the last change of a record and when, as far as the record knows (either may be
// unknown); state: what the change left, in words a window's question picks its text by
// (e.g. "verified", "deleted"); empty when the window needs none.
struct LastChange {
    QString by;
    QDateTime when;
    QString state;
};

// The last change as the first row of a query names it: its user in `byColumn` and, when named,
// its date in `whenColumn`; unknown when the query finds no row.
std::function<LastChange(Connection& c)> LastChangeFrom(QString select, QVariantList params, QString byColumn,
                                                        QString whenColumn = {});

// One thing a save rests on: every value of the rows a query finds.
struct BasisPart {
    QString select;        // house SQL, values bound
    QVariantList params;
    // Who made a change of this part and when, read inside the save when the part differs; none:
    // unknown (the question then names nobody).
    std::function<LastChange(Connection& c)> lastChange;
    // Not empty: a difference in this part is refused in these words ("%1": who and when), never
    // asked about (a case revoked meanwhile).
    QString refusal;
    // Rows read and none now count as unchanged: the save stores anew what was removed, replacing
    // nobody's work.
    bool removedIsNoChange = false;
};
using SaveBasis = QList<BasisPart>;

// What was read of a basis, one text per part. Empty: nothing read yet.
struct BasisValues {
    QStringList parts;
    bool operator==(const BasisValues& other) const = default;
};

// Reads every part of the basis: after a save's writes inside its transaction (what the window
// holds as read from then on), and where a save checks a basis no window showed.
BasisValues ReadBasis(Connection& c, const SaveBasis& basis);

// Reads the record a window shows and the basis its save will check, as one step: `readRecord`
// reads the record into the caller's variables (nothing else: no question, no window) and answers
// the basis of what it read; both reads see the database as it stood at one moment (one read view,
// Connection::beginReadView), so that a change committed between them can never be saved over
// unasked. Inside a transaction, both are read in it.
BasisValues ReadWithBasis(Connection& c, const std::function<SaveBasis()>& readRecord);

// Proof that a save's basis was read again inside its open transaction and found as its window
// read it. Only SaveChecked hands one out, to its write; the functions that write a shared record
// take one (as the posting calls take an OpenTransaction), so such a write made without its check
// does not compile. While the write runs, its connection refuses (std::logic_error, the save rolled
// back) a statement that changes or deletes rows of a shared table (platform/db/SharedTables.h) the
// basis does not read, and one that adds rows to such a table unless the write declared it
// (appendsTo, writesOnlyItsUsersChangesTo): a save writes nothing it did not check. Its statements
// are also the checked road of the connection's write check (WriteRoad).
class CheckedWrite {
public:
    Connection& connection() const;
    operator const OpenTransaction&() const { return m_tx; }
    // Rows this save adds to `table` ("DATABASE..table") that replace nothing stored, such as the
    // history of what it deleted. A change or deletion of the table's rows stays refused. (The
    // station log and the error log take a line from any save.)
    const CheckedWrite& appendsTo(const QString& table) const;
    // In `table` this save writes only the values its user changed, each whatever stands there
    // now: another's change of the rest stays, so the save needs no basis there (the measurements
    // taken with a result).
    const CheckedWrite& writesOnlyItsUsersChangesTo(const QString& table) const;
    // The one row of a record this save changes or deletes, held and named by its identity
    // (platform/db/RecordRow.h): the write goes by `where`, never by the key, which another
    // program's row of another spelling shares. Two or more rows of the key refuse the save in words
    // (RowsOfOneKey), never a silent merge.
    RecordRow rowOf(const RecordKey& key) const;

    CheckedWrite(const CheckedWrite&) = delete;
    CheckedWrite& operator=(const CheckedWrite&) = delete;
    ~CheckedWrite();

private:
    friend struct CheckedWriteIssuer;
    struct Tables;
    CheckedWrite(const OpenTransaction& tx, const SaveBasis& basis);
    const OpenTransaction& m_tx;
    WriteRoad m_road; // its statements are a checked save's
    std::shared_ptr<Tables> m_tables;
    std::function<void(const QString&)> m_outerGuard; // a guard set before this write, back when it ends
};

// The record is no longer what the save read: nothing was written.
struct ChangedElsewhere : std::runtime_error {
    ChangedElsewhere(BasisValues now, LastChange change, QString refusal, int part, bool removed, bool added);
    BasisValues stored; // the basis as it stands now: a save the user agrees to goes on from it
    LastChange last;    // of the first differing part that knows it
    QString refusal;    // not empty: refused in these words, never asked about
    int part;           // the first part that differs
    bool removed;       // that part found rows when read and finds none now (deleted elsewhere)
    bool added;         // that part found none when read and finds rows now (added elsewhere)
};

// Inside the save's transaction, after the save holds the rows and before it writes: throws
// ChangedElsewhere when the basis read now is not `read`. Outside a transaction it is the
// window's early check, made before its questions and the validation.
void RequireUnchanged(Connection& c, const SaveBasis& basis, const BasisValues& read);

// Inside a save that runs its own transaction, after RequireUnchanged: runs `write` in a savepoint.
// A write the database refuses by one of its rules (a row another program added at the same moment,
// which the check could not see yet and the rule waited for) throws ChangedElsewhere when the basis
// now reads otherwise, never the server's error; nothing of `write` is left on any failure.
void WriteChecked(Connection& c, const SaveBasis& basis, const BasisValues& read, const std::function<void()>& write);

// One checked save in one transaction: `hold` takes the rows (may be empty), the basis is checked
// against `read`, `write` writes (given the CheckedWrite); returns the basis as the save left it. An
// empty basis (and `read`) is a save that rests on nothing stored: it only adds rows or writes only
// what its user changed, and its write declares which (appendsTo, writesOnlyItsUsersChangesTo). A
// failed write whose basis is found changed afterwards (a first row added elsewhere at the same
// moment, which a unique key refuses) throws ChangedElsewhere, not the server's error. Nothing is
// left written on any failure; other errors reach the caller.
BasisValues SaveChecked(Connection& c, const SaveBasis& basis, const BasisValues& read, const std::function<void()>& hold,
                        const std::function<void(const CheckedWrite&)>& write);

// The words a change made elsewhere is met with: "%1" becomes who and when, as far as known
// (" by CL002 on 12/04/2026 10:15 AM", " by CL002", or nothing).
QString ChangeWords(const QString& text, const LastChange& last);

// How a window meets a change made elsewhere: asks `text` (Yes saves over it, No keeps it) or,
// when refuse, shows it and saves nothing.
struct ChangeReply {
    QString text; // "%1": who and when
    bool refuse = false;
};
// The question of a window that saves over "what is on your screen": `changed` opens it ("The
// precautions of this patient were changed"); who and when and the rest follow.
QString ReplaceChangeQuestion(const QString& changed);

// The one answer loop of a window's save: runs save(read) until it goes through. A
// ChangedElsewhere is refused in its part's words, or met as reply(e) says: asked (Yes: what
// stands now becomes `read` and the save runs again; No: false, nothing written) or refused
// (shown, false). Refusals are shown with the title "Notification", questions with
// "Confirmation" (Yes/No, No by default). Other errors reach the caller.
bool SaveOverChanges(BasisValues& read, const std::function<ChangeReply(const ChangedElsewhere&)>& reply,
                     const std::function<void(const BasisValues& read)>& save);
// The same, always asking `question`.
bool SaveOverChanges(BasisValues& read, const QString& question, const std::function<void(const BasisValues& read)>& save);

// Shows a ChangedElsewhere that its basis refuses, in its words ("Notification"), as the answer
// loop would; whether e was one. For the saves that check a basis without asking anything.
bool ShowChangeRefusal(const std::exception& e);
