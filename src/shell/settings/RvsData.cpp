/*
 * Looks up RVS codes and their descriptions, and keeps the list of codes belonging to each
 * department procedure. A caller loads a procedure's codes with LoadProcedureRVSCodes and hands
 * that list back to SaveProcedureRVSCodes beside the edited one. The save works out the difference
 * between the two and writes just that, so it needs the list as it was loaded, not a fresh read.
 * Codes are compared as Key values throughout the save's checks, not as plain text.
 */
#include "shell/settings/RvsData.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/LikePattern.h"
#include "platform/text/Key.h"
#include "shared/CheckedSave.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QSet>

QString GetRVSDescription(Connection& c, const QString& rvsCode)
{
    try {
        // The procedure table leads the join, so a code found only in the scale gives no row.
        // COALESCE turns to the scale's description when the procedure's is null, not when it is
        // merely empty.
        Recordset rs = c.query(
            QStringLiteral("SELECT COALESCE(mp.Description, rvs.Description) AS Description "
                           "FROM MEDICARE..tbmed_procedures mp "
                           "LEFT OUTER JOIN MEDICARE..tbmedrvs rvs ON rvs.node_key = mp.rvscode "
                           "WHERE mp.rvscode = ?"),
            {rvsCode});
        return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Description")).toUpper();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return QString();
    }
}

Recordset SearchPHICProcedures(Connection& c, const QString& key, const QString& procedureCode)
{
    const QString like = Like::contains(key);
    if (procedureCode.trimmed().isEmpty()) {
        const QString select = QStringLiteral(
            "SELECT MP.RVSCODE, MP.DESCRIPTION, MP.PACKAGEID, RVS.UNIT FROM MEDICARE..TBMED_PROCEDURES AS MP "
            "LEFT OUTER JOIN MEDICARE..TBMEDRVS AS RVS ON RVS.NODE_KEY = MP.RVSCODE ");
        // An empty key leaves out the WHERE altogether, because LIKE does not match a null
        // description and would drop such rows from the full list.
        if (key.trimmed().isEmpty()) return c.query(select + QStringLiteral("ORDER BY MP.RVSCODE"));
        return c.query(select + QStringLiteral("WHERE MP.RVSCODE = ? OR UPPER(MP.DESCRIPTION) LIKE UPPER(?) ESCAPE '!' ORDER BY MP.RVSCODE"),
                       {key, like});
    }
    // The procedure's own codes lead the join here. A code missing from the MEDICARE list has a
    // null description, so it can be found by its exact code but not by words.
    return c.query(QStringLiteral(
                       "SELECT RV.RVSCODE, MP.DESCRIPTION, MP.PACKAGEID, RVS.UNIT FROM CLINICAL_AREA..TBCLRVS RV "
                       "LEFT OUTER JOIN MEDICARE..TBMED_PROCEDURES MP ON MP.RVSCODE = RV.RVSCODE "
                       "LEFT OUTER JOIN MEDICARE..TBMEDRVS RVS ON RVS.NODE_KEY = MP.RVSCODE "
                       "WHERE RV.ItemID = ? AND (RV.RVSCODE = ? OR UPPER(MP.DESCRIPTION) LIKE UPPER(?) ESCAPE '!') ORDER BY RV.RVSID"),
                   {procedureCode, key, like});
}

Recordset LoadDepartmentProcedures(Connection& c, const QString& mainRevenueID)
{
    return c.query(
        QStringLiteral("SELECT OtherRevenueID AS Code, OtherRevenue AS ProcedureName FROM BUILD_FILE..TBCOOTHERREVENUE "
                       "WHERE OtherSectionID = ? AND Status = 'A' ORDER BY OtherRevenueID"),
        {mainRevenueID});
}

QStringList LoadProcedureRVSCodes(Connection& c, const QString& itemID)
{
    QStringList codes;
    Recordset rs = c.query(
        QStringLiteral("SELECT RVSCode FROM CLINICAL_AREA..tbCLRVS WHERE ItemID = ? ORDER BY RVSID"), {itemID});
    for (; !rs.eof(); rs.moveNext()) codes << rs.text(QStringLiteral("RVSCode"));
    return codes;
}

QString FirstDuplicateCode(const QStringList& codes)
{
    QSet<Key> seen;
    // Stops at the first code met a second time and answers the later spelling, trimmed. In A, B,
    // B, A that is B, although A comes first in the list.
    for (const QString& code : codes) {
        const Key key(code);
        if (seen.contains(key)) return code.trimmed();
        seen.insert(key);
    }
    return QString();
}

namespace {
QSet<Key> keysOf(const QStringList& codes)
{
    QSet<Key> keys;
    for (const QString& code : codes) keys.insert(Key(code));
    return keys;
}
} // namespace

// With {A, B} read and {B, C} in the grid, A is removed, C is added and B is left alone. The sets
// serve only for the lookup; both results keep the order of the lists they come from.
RvsCodeChanges ChangedRvsCodes(const QStringList& read, const QStringList& codes)
{
    // by the key rule: a code stored in another spelling than the grid shows is the same code
    const QSet<Key> kept = keysOf(codes), had = keysOf(read);
    RvsCodeChanges changes;
    for (const QString& code : read)
        if (!kept.contains(Key(code))) changes.removed << code;
    for (const QString& code : codes)
        if (!had.contains(Key(code))) changes.added << code;
    return changes;
}

void SaveProcedureRVSCodes(Connection& c, const QString& itemID, const QStringList& read, const QStringList& codes, const QString& userID)
{
    // The checks come before SaveChecked, so a refused list leaves neither a log line nor a
    // changed row.
    if (itemID.trimmed().isEmpty()) throw DbError(QStringLiteral("No procedure is chosen."));
    // Without this check a new code typed twice would stand twice in changes.added, and the ON
    // CONFLICT clause below would drop the second without a word.
    const QString duplicate = FirstDuplicateCode(codes);
    if (!duplicate.isEmpty())
        throw DbError(QStringLiteral("The RVS code %1 is entered more than once.").arg(duplicate));
    const RvsCodeChanges changes = ChangedRvsCodes(read, codes);
    if (changes.isEmpty()) return; // the log tells of changes made only
    // A checked save that rests on nothing the window read: each code is its own row, so a removal
    // deletes it if it is still there and an addition stores it unless it is there already (added
    // elsewhere at the same moment too: the unique key); what another supervisor changed stays.
    SaveChecked(c, {}, {}, {}, [&](const CheckedWrite& w) {
        w.writesOnlyItsUsersChangesTo(QStringLiteral("CLINICAL_AREA..tbCLRVS"));
        c.nameSave(QStringLiteral("RVS codes of procedure %1 saved").arg(itemID.trimmed())); // told so if its answer is lost and it was kept
        // Written inside the checked save, beside the changes it tells of.
        WriteStationLog(c, itemID, QStringLiteral("Changed RVS"), userID, QStringLiteral("CL"));
        // each code removed, by its row's identity: another program's second row of the code is refused
        for (const QString& code : changes.removed) {
            const RecordRow row = w.rowOf({.table = QStringLiteral("CLINICAL_AREA..tbCLRVS"), .columns = {QStringLiteral("ItemID"), QStringLiteral("RVSCode")},
                                           .values = {itemID, code}});
            // A row that is not found was already removed elsewhere, which is the result the user
            // wanted, so there is nothing to delete.
            if (row.found) c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLRVS WHERE %1").arg(row.where), row.params);
        }
        // No code can be in both lists: a removed one was among those read, and an added one was
        // not. The order of the two loops therefore does not affect the result.
        for (const QString& code : changes.added)
            c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLRVS (ItemID, RVSCode) VALUES (?, ?) "
                                     "ON CONFLICT (ItemID, RVSCode) DO NOTHING"),
                      {itemID, code});
    });
}

QString RvsUnitText(const QVariant& unit)
{
    if (unit.isNull() || !unit.isValid()) return QString();
    // Two decimals in every case: 7.5 shows as "7.50" and a stored zero as "0.00", which keeps it
    // apart from null.
    return QString::number(DbValue::toDouble(unit), 'f', 2);
}
