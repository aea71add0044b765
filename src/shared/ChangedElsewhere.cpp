/*
 * Guards a save against overwriting a change made since the window read the record, by comparing
 * two text snapshots. The window keeps the text from ReadStoredValues, and its save passes that
 * and a fresh one to RequireUnchanged. The exception thrown there carries the newer text out to
 * SaveOverChanges, which asks the user and may run the save again.
 */
#include "shared/ChangedElsewhere.h"

#include "platform/db/Connection.h"
#include "platform/db/LikePattern.h"
#include "platform/ui/MessageBox.h"

#include <utility>

QString ReadStoredValues(Connection& c, const QString& select, const QVariantList& params)
{
    // Rows are joined in the order they arrive, so a select that can find several needs a fixed
    // ORDER BY, or unchanged data could compare as different.
    const Recordset rs = c.query(select, params);
    QString values;
    for (int r = 0; r < rs.recordCount(); ++r) {
        values += QChar(0x1E); // a row, so that no row and one empty row differ
        for (int f = 0; f < rs.fieldCount(); ++f) {
            const QVariant v = rs.valueAt(r, f);
            // Null gets its own mark so that it differs from "": a row of "A" and null becomes 1E
            // 1F A 1F 01.
            values += QChar(0x1F) + (v.isNull() ? QStringLiteral("\x01") : DbValue::text(v));
        }
    }
    return values;
}

LastChange LastLoggedChange(Connection& c, const QString& idNum, const QString& remarksStart)
{
    const Recordset rs = c.query(QStringLiteral("SELECT UserID, Transdate FROM STATION..tbStationLogs WHERE Idnum = ? AND "
                                                "Remarks LIKE ? ESCAPE '!' ORDER BY LogID DESC LIMIT 1"),
                                 {idNum.trimmed(), Like::startsWith(remarksStart)});
    if (rs.isEmpty()) return {};
    return {rs.text(QStringLiteral("UserID")).trimmed(), rs.toDateTime(QStringLiteral("Transdate"))};
}

ChangedElsewhere::ChangedElsewhere(QString storedValues, LastChange change)
    : std::runtime_error("The record was changed at another workstation meanwhile."), stored(std::move(storedValues)),
      last(std::move(change))
{
}

void RequireUnchanged(const QString& read, const QString& now, const std::function<LastChange()>& lastChange)
{
    if (now != read) throw ChangedElsewhere(now, lastChange ? lastChange() : LastChange{});
}

bool AskReplaceChanged(const QString& changed, const LastChange& last)
{
    QString who;
    if (!last.by.isEmpty()) who += QStringLiteral(" by ") + last.by;
    if (last.when.isValid()) who += QStringLiteral(" on ") + last.when.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    // No is the default button, so a stray Enter does not replace the other change.
    return MsgBox(changed + who +
                      QStringLiteral(" at another workstation after this window read it. Saving now replaces that change with "
                                     "what is on your screen. Would you like to proceed?"),
                  vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Confirmation"))
           == vbYes;
}

bool SaveOverChanges(QString& read, const QString& changed, const std::function<void(const QString& read)>& save)
{
    for (;;) {
        try {
            save(read);
            return true;
        } catch (const ChangedElsewhere& e) {
            if (!AskReplaceChanged(changed, e.last)) return false;
            // The next pass compares against these values, so a further change made while the
            // question was open asks again.
            read = e.stored;
        }
    }
}
