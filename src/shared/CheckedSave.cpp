#include "shared/CheckedSave.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/SharedTables.h"
#include "platform/db/SqlStatement.h"
#include "platform/ui/MessageBox.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <exception>
#include <utility>

namespace {

// A table as every spelling of house SQL names it: "Station.dbo.tbCLMarkUp" is "station..tbclmarkup".
QString tableKey(const QString& database, const QString& table)
{
    return database.toLower() + QStringLiteral("..") + table.toLower();
}

const QString kName = QStringLiteral("([A-Za-z_][A-Za-z_0-9]*)(?:\\.\\.|\\.dbo\\.)([A-Za-z_][A-Za-z_0-9]*)");

// Every table a basis reads (its FROM and JOIN clauses).
QSet<QString> tablesRead(const SaveBasis& basis)
{
    static const QRegularExpression read(QStringLiteral("\\b(?:FROM|JOIN)\\s+") + kName, QRegularExpression::CaseInsensitiveOption);
    QSet<QString> tables;
    for (const BasisPart& part : basis)
        for (auto it = read.globalMatch(part.select); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            tables.insert(tableKey(m.captured(1), m.captured(2)));
        }
    return tables;
}

// Every value of the rows, in one text: a row mark before each row, so that no row and one empty
// row differ, and a mark for null, so that null and "" differ. Bytes (a picture) as their digest:
// every byte counts, and the text stays short.
QString readPart(Connection& c, const BasisPart& part)
{
    const Recordset rs = c.query(part.select, part.params);
    QString values;
    for (int r = 0; r < rs.recordCount(); ++r) {
        values += QChar(0x1E);
        for (int f = 0; f < rs.fieldCount(); ++f) {
            const QVariant v = rs.valueAt(r, f);
            values += QChar(0x1F);
            if (v.isNull()) values += QStringLiteral("\x01");
            else if (v.typeId() == QMetaType::QByteArray)
                values += QString::fromLatin1(QCryptographicHash::hash(v.toByteArray(), QCryptographicHash::Sha256).toHex());
            else values += DbValue::text(v);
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

// A write that failed once its check had passed: a row another program added at the same moment,
// which one of the database's rules refused once it was waited for, is said as the change it is
// when the basis now reads otherwise; any other failure (or none found) as it came. (A session
// ended under the write never comes here: its callers let it go as it came.)
[[noreturn]] void throwAsChange(Connection& c, const SaveBasis& basis, const BasisValues& read, const std::exception_ptr& failure)
{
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

} // namespace

BasisValues ReadBasis(Connection& c, const SaveBasis& basis)
{
    BasisValues values;
    for (const BasisPart& part : basis) values.parts << readPart(c, part);
    return values;
}

BasisValues ReadWithBasis(Connection& c, const std::function<SaveBasis()>& readRecord)
{
    // inside a save's transaction, the rows it holds are its view
    if (c.inTransaction()) return ReadBasis(c, readRecord());
    // Each statement outside a transaction sees what was committed just before it: one view for both.
    c.beginReadView();
    try {
        const SaveBasis basis = readRecord();
        BasisValues read = ReadBasis(c, basis);
        c.commitTrans();
        return read;
    } catch (...) {
        try {
            c.rollbackTrans();
        } catch (const std::exception& e) {
            qWarning("Ending a read view failed: %s", e.what());
        }
        throw;
    }
}

struct CheckedWrite::Tables {
    QSet<QString> read;     // what the basis reads: any write
    QSet<QString> appended; // declared by the write: rows added only
    QSet<QString> usersOwn; // declared by the write: only what its user changed, any write
    QHash<QString, std::vector<SqlText::Write>> seen; // each statement's text, read once

    // What of the statement's writes this save may not make: rows added to, changed in or deleted
    // from a shared table (SharedTables) the basis does not read and the write did not declare,
    // wherever the write stands in the statement (an upsert's DO UPDATE changes rows). A write of a
    // table not named as DATABASE..table counts as the change of an unknown one; the tables each
    // workstation keeps for itself (the logs, print rows, counters) take any save's rows.
    QString refusalOf(const std::vector<SqlText::Write>& writes) const;
};

QString CheckedWrite::Tables::refusalOf(const std::vector<SqlText::Write>& writes) const
{
    for (const SqlText::Write& w : writes) {
        const bool named = w.table.contains(QLatin1String(".."));
        if (named && (!SharedTables::isShared(w.table) || read.contains(w.table) || usersOwn.contains(w.table))) continue;
        if (named && w.kind == SqlText::Write::Adds && appended.contains(w.table)) continue;
        return QStringLiteral("This save %1 %2, which the record it checked does not include: nothing was saved. Its basis "
                              "must read that table (or, for rows it only adds, the save must declare them).")
            .arg(w.kind == SqlText::Write::Adds ? QStringLiteral("adds rows to") : QStringLiteral("changes"),
                 named ? w.table : QStringLiteral("(a table not named as DATABASE..table)"));
    }
    return QString();
}

// The one place a CheckedWrite is made: inside SaveChecked, once the basis was found as read.
struct CheckedWriteIssuer {
    static BasisValues save(Connection& c, const SaveBasis& basis, const BasisValues& read, const std::function<void()>& hold,
                            const std::function<void(const CheckedWrite&)>& write);
};

CheckedWrite::CheckedWrite(const OpenTransaction& tx, const SaveBasis& basis)
    : m_tx(tx), m_road(tx.connection()), m_tables(std::make_shared<Tables>()), m_outerGuard(tx.connection().statementGuard())
{
    m_tables->read = tablesRead(basis);
    std::shared_ptr<Tables> tables = m_tables;
    std::function<void(const QString&)> outer = m_outerGuard;
    tx.connection().setStatementGuard([tables, outer](const QString& sql) {
        if (outer) outer(sql);
        auto it = tables->seen.constFind(sql);
        if (it == tables->seen.constEnd()) it = tables->seen.insert(sql, SqlText::writes(sql));
        if (const QString refusal = tables->refusalOf(it.value()); !refusal.isEmpty()) throw std::logic_error(refusal.toStdString());
    });
}

CheckedWrite::~CheckedWrite() { m_tx.connection().setStatementGuard(m_outerGuard); }

Connection& CheckedWrite::connection() const { return m_tx.connection(); }

RecordRow CheckedWrite::rowOf(const RecordKey& key) const { return HoldRecordRow(m_tx, key); }

namespace {
QString declaredTable(const QString& table)
{
    static const QRegularExpression name(QStringLiteral("^\\s*") + kName + QStringLiteral("\\s*$"));
    const QRegularExpressionMatch m = name.match(table);
    if (!m.hasMatch()) throw std::logic_error("A checked save declares a table as DATABASE..table.");
    return tableKey(m.captured(1), m.captured(2));
}
} // namespace

const CheckedWrite& CheckedWrite::appendsTo(const QString& table) const
{
    m_tables->appended.insert(declaredTable(table));
    return *this;
}

const CheckedWrite& CheckedWrite::writesOnlyItsUsersChangesTo(const QString& table) const
{
    m_tables->usersOwn.insert(declaredTable(table));
    return *this;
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
                        const std::function<void(const CheckedWrite&)>& write)
{
    return CheckedWriteIssuer::save(c, basis, read, hold, write);
}

BasisValues CheckedWriteIssuer::save(Connection& c, const SaveBasis& basis, const BasisValues& read, const std::function<void()>& hold,
                                     const std::function<void(const CheckedWrite&)>& write)
{
    requireReadOf(basis, read);
    try {
        TransactionGuard tx(c);
        if (hold) hold();
        RequireUnchanged(c, basis, read);
        {
            const CheckedWrite checked(tx, basis);
            write(checked);
        }
        BasisValues saved = ReadBasis(c, basis);
        tx.commit();
        return saved;
    } catch (const ChangedElsewhere&) {
        throw;
    } catch (const DbLinkLost&) {
        // a session ended under the save goes as it came: read again on a new session, the rows of a
        // save whose commit's answer was lost, and kept, looked like another workstation's change
        throw;
    } catch (const DbWaitedTooLong&) {
        // records another session holds past the lock wait: reading them to tell a change would
        // wait as long again before the notice
        throw;
    } catch (const DbError&) {
        throwAsChange(c, basis, read, std::current_exception());
    }
}

void WriteChecked(Connection& c, const SaveBasis& basis, const BasisValues& read, const std::function<void()>& write)
{
    try {
        TransactionGuard one(c); // a savepoint: its failure leaves the save's transaction readable
        write();
        one.commit();
    } catch (const DbLinkLost&) {
        throw; // as a save's (above)
    } catch (const DbWaitedTooLong&) {
        throw; // as a save's (above)
    } catch (const DbError&) {
        throwAsChange(c, basis, read, std::current_exception());
    }
}

std::function<LastChange(Connection& c)> LastChangeFrom(QString select, QVariantList params, QString byColumn, QString whenColumn)
{
    return [select = std::move(select), params = std::move(params), by = std::move(byColumn),
            when = std::move(whenColumn)](Connection& c) -> LastChange {
        const Recordset rs = c.query(select, params);
        if (rs.isEmpty()) return {};
        return {rs.text(by).trimmed(), when.isEmpty() ? QDateTime() : rs.toDateTime(when), {}};
    };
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

bool ShowChangeRefusal(const std::exception& e)
{
    const auto* changed = dynamic_cast<const ChangedElsewhere*>(&e);
    if (!changed || changed->refusal.isEmpty()) return false;
    MsgBox(ChangeWords(changed->refusal, changed->last), vbOKOnly | vbInformation, QStringLiteral("Notification"));
    return true;
}
