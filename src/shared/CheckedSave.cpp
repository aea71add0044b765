#include "shared/CheckedSave.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

#include <exception>
#include <utility>

namespace {

// Every value of the rows, in one text: a row mark before each row, so that no row and one empty
// row differ, and a mark for null, so that null and "" differ.
QString readPart(Connection& c, const BasisPart& part)
{
    const Recordset rs = c.query(part.select, part.params);
    QString values;
    for (int r = 0; r < rs.recordCount(); ++r) {
        values += QChar(0x1E);
        for (int f = 0; f < rs.fieldCount(); ++f) {
            const QVariant v = rs.valueAt(r, f);
            values += QChar(0x1F) + (v.isNull() ? QStringLiteral("\x01") : DbValue::text(v));
        }
    }
    return values;
}

bool partUnchanged(const BasisPart& part, const QString& read, const QString& now)
{
    return now == read || (part.removedIsNoChange && now.isEmpty());
}

// The first part that differs, -1 when none does.
int firstDifference(const SaveBasis& basis, const BasisValues& read, const BasisValues& now)
{
    for (int i = 0; i < basis.size(); ++i)
        if (!partUnchanged(basis[i], read.parts.value(i), now.parts.value(i))) return i;
    return -1;
}

void requireReadOf(const SaveBasis& basis, const BasisValues& read)
{
    if (read.parts.size() != basis.size())
        throw std::logic_error("This window did not read the record it would save over. Please close it and open it again.");
}

[[noreturn]] void throwChanged(Connection& c, const SaveBasis& basis, const BasisValues& read, const BasisValues& now, int part)
{
    LastChange last;
    for (int i = part; i < basis.size(); ++i) {
        if (partUnchanged(basis[i], read.parts.value(i), now.parts.value(i)) || !basis[i].lastChange) continue;
        last = basis[i].lastChange(c);
        break;
    }
    const QString& before = read.parts.value(part);
    const QString& after = now.parts.value(part);
    throw ChangedElsewhere(now, last, basis[part].refusal, part, !before.isEmpty() && after.isEmpty(), before.isEmpty() && !after.isEmpty());
}

} // namespace

BasisValues ReadBasis(Connection& c, const SaveBasis& basis)
{
    BasisValues values;
    for (const BasisPart& part : basis) values.parts << readPart(c, part);
    return values;
}

ChangedElsewhere::ChangedElsewhere(BasisValues now, LastChange change, QString refusalWords, int differing, bool wasRemoved, bool wasAdded)
    : std::runtime_error("The record was changed at another workstation meanwhile."), stored(std::move(now)), last(std::move(change)),
      refusal(std::move(refusalWords)), part(differing), removed(wasRemoved), added(wasAdded)
{
}

void RequireUnchanged(Connection& c, const SaveBasis& basis, const BasisValues& read)
{
    requireReadOf(basis, read);
    const BasisValues now = ReadBasis(c, basis);
    const int part = firstDifference(basis, read, now);
    if (part >= 0) throwChanged(c, basis, read, now, part);
}

BasisValues SaveChecked(Connection& c, const SaveBasis& basis, const BasisValues& read, const std::function<void()>& hold,
                        const std::function<void()>& write)
{
    return SaveChecked(c, basis, read, hold, [&write](const OpenTransaction&) { write(); });
}

BasisValues SaveChecked(Connection& c, const SaveBasis& basis, const BasisValues& read, const std::function<void()>& hold,
                        const std::function<void(const OpenTransaction&)>& write)
{
    requireReadOf(basis, read);
    try {
        TransactionGuard tx(c);
        if (hold) hold();
        RequireUnchanged(c, basis, read);
        write(tx);
        BasisValues saved = ReadBasis(c, basis);
        tx.commit();
        return saved;
    } catch (const ChangedElsewhere&) {
        throw;
    } catch (const DbError&) {
        // A first row added elsewhere at the same moment fails on the unique key: said as what it is.
        const std::exception_ptr failure = std::current_exception();
        BasisValues now;
        try {
            now = ReadBasis(c, basis);
        } catch (const std::exception&) {
            std::rethrow_exception(failure);
        }
        const int part = firstDifference(basis, read, now);
        if (part < 0) std::rethrow_exception(failure);
        throwChanged(c, basis, read, now, part);
    }
}

QString ChangeWords(const QString& text, const LastChange& last)
{
    QString who;
    if (!last.by.isEmpty()) who += QStringLiteral(" by ") + last.by;
    if (last.when.isValid()) who += QStringLiteral(" on ") + last.when.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    return QString(text).replace(QStringLiteral("%1"), who);
}

QString ReplaceChangeQuestion(const QString& changed)
{
    return changed + QStringLiteral("%1 at another workstation after this window read it. Saving now replaces that change with what is "
                                    "on your screen. Would you like to proceed?");
}

bool SaveOverChanges(BasisValues& read, const std::function<ChangeReply(const ChangedElsewhere&)>& reply,
                     const std::function<void(const BasisValues& read)>& save)
{
    for (;;) {
        try {
            save(read);
            return true;
        } catch (const ChangedElsewhere& e) {
            const ChangeReply r = e.refusal.isEmpty() ? reply(e) : ChangeReply{e.refusal, true};
            if (r.refuse) {
                MsgBox(ChangeWords(r.text, e.last), vbOKOnly | vbInformation, QStringLiteral("Notification"));
                return false;
            }
            if (MsgBox(ChangeWords(r.text, e.last), vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Confirmation")) != vbYes)
                return false;
            read = e.stored;
        }
    }
}

bool SaveOverChanges(BasisValues& read, const QString& question, const std::function<void(const BasisValues& read)>& save)
{
    return SaveOverChanges(read, [&](const ChangedElsewhere&) { return ChangeReply{question}; }, save);
}
