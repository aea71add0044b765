/*
 * Checks against the database whether an item may be ordered again for an admission and whether a
 * request may still be revoked. The repeat questions share one path: a procedure is asked, its
 * first row is taken as the latest, and the time an accepted answer rested on goes into the
 * caller's list. At save time that list comes back to RepeatedSinceAsked, which asks the procedure
 * again and reports a posting later than the one kept. Revocation goes through CheckRequest, which
 * sorts the request into a kind, and RequestClosedNotice, which turns the kind into words.
 */
#include "shared/orders/RequestChecks.h"

#include "hospital/procedures/station/OrderCheckProcedures.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "platform/text/Key.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"

#include <algorithm>

namespace {

// A date the procedure answers, in the text the notices show.
QString dateText(const Recordset& rs, const QString& field)
{
    // A value that does not read as a date is shown as the text the database gave, so the notice
    // does not end in a blank.
    const QDateTime dt = rs.toDateTime(field);
    return dt.isValid() ? Fmt::serverDateText(dt) : rs.text(field).trimmed();
}

// The keys are trimmed here for every check by section, and `check` picks the procedure. Going
// through one function keeps the order of the three keys the same for all of them.
Recordset repeatCheck(Connection& c, const Routine<const QString&, const QString&, const QString&>& check, const QString& idNum,
                      const QString& itemCode, const QString& sectionCode)
{
    return check(c, idNum.trimmed(), itemCode.trimmed(), sectionCode.trimmed());
}

// The repeat question over the admission's latest posting or processing of the item today; what a
// Yes (or no question: nothing today) rested on is kept.
bool askRepeat(Connection& c, const QString& idNum, const QString& itemCode, const QString& sectionCode, const QString& head,
               const QString& tail, QList<RepeatQuestionBasis>& kept)
{
    const Recordset rs = repeatCheck(c, StationDb::Nurse_CheckExam_Posted, idNum, itemCode, sectionCode); // latest first
    // Stays invalid when the procedure gives no row. RepeatedSinceAsked reads an invalid time as
    // "nothing was there", so that any posting found later counts as new.
    QDateTime latest;
    if (!rs.isEmpty()) {
        // A No leaves before the list is touched: an earlier basis of the same item stays as it
        // was.
        if (MsgBox(head + dateText(rs, QStringLiteral("ProcessDate")) + tail, vbYesNo | vbCritical, QStringLiteral("Message ")) == vbNo)
            return false;
        latest = rs.toDateTime(QStringLiteral("ProcessDate"));
    }
    // Noted even when no question was asked. Without an entry RepeatedSinceAsked would answer
    // "none" for this item, and a posting made between the entry and the save would go unnoticed.
    NoteRepeatBasis(kept, {sectionCode, itemCode, latest});
    return true;
}

} // namespace

Recordset PendingRequests(Connection& c, const QString& idNum, const QString& itemCode, const QString& sectionCode)
{
    return repeatCheck(c, StationDb::Nurse_CheckExamStatus, idNum, itemCode, sectionCode);
}

// True means a pending request was found and the notice shown, the opposite sense of the two
// Accepted functions below, where true means go on. With several pending requests the date is that
// of the first row.
bool CheckExamRequestStatus(Connection& c, const QString& idNum, const QString& itemCode, const QString& sectionCode)
{
    Recordset rs = PendingRequests(c, idNum, itemCode, sectionCode);
    if (rs.isEmpty()) return false;
    MsgBox(Session.PendingExamMessageHead + dateText(rs, QStringLiteral("Requestdate")) + Session.PendingExamMessageTail, vbOKOnly,
           QStringLiteral("Message "));
    return true;
}

// Differs from ItemPostedTodayAccepted in its wording only. Both ask Nurse_CheckExam_Posted, so
// RepeatedSinceAsked can check the basis of either without knowing which question was put.
bool ExamProcessedTodayAccepted(Connection& c, const QString& idNum, const QString& itemCode, const QString& sectionCode,
                                QList<RepeatQuestionBasis>& kept)
{
    return askRepeat(c, idNum, itemCode, sectionCode, QStringLiteral("This Request has been PROCCESSED TODAY AT "),
                     QStringLiteral("! Do you wish to REPEAT it ?"), kept);
}

bool ItemPostedTodayAccepted(Connection& c, const QString& idNum, const QString& itemCode, const QString& sectionCode,
                             QList<RepeatQuestionBasis>& kept)
{
    return askRepeat(c, idNum, itemCode, sectionCode, QStringLiteral("This item has been POSTED TODAY AT "),
                     QStringLiteral("! Do you wish to REPEAT it?"), kept);
}

QDateTime ItemPostedToday(Connection& c, const QString& idNum, const QString& itemCode, const QString& sectionCode)
{
    const Recordset rs = repeatCheck(c, StationDb::Nurse_CheckExam_Posted, idNum, itemCode, sectionCode); // latest first
    return rs.isEmpty() ? QDateTime() : rs.toDateTime(QStringLiteral("ProcessDate"));
}

void TellLeftUnrequested(bool exams, const QStringList& pending, const QStringList& processed)
{
    const QString kind = exams ? QStringLiteral("exams") : QStringLiteral("items");
    // The two notices are independent: both lists filled give two boxes one after the other, both
    // empty give none.
    if (!pending.isEmpty())
        MsgBox(QStringLiteral("These %1 were requested meanwhile and are still pending; they were not requested again:").arg(kind) +
                   QStringLiteral("\r\n") + pending.join(QStringLiteral("\r\n")),
               vbInformation, QStringLiteral("Message"));
    // The names are joined on after arg() has run, so a percent sign in a name is not taken for a
    // placeholder.
    if (!processed.isEmpty())
        MsgBox(QStringLiteral("These %1 were processed today after they were %2, at another workstation; they were not requested again "
                              "(%3 them again to repeat them):")
                       .arg(kind, exams ? QStringLiteral("ticked") : QStringLiteral("entered"), exams ? QStringLiteral("tick") : QStringLiteral("enter")) +
                   QStringLiteral("\r\n") + processed.join(QStringLiteral("\r\n")),
               vbInformation, QStringLiteral("Message"));
}

void NoteRepeatBasis(QList<RepeatQuestionBasis>& kept, const RepeatQuestionBasis& basis)
{
    // Removing before appending keeps at most one basis for an item and section, which is why a
    // search may stop at its first match. `basis` must not refer to an element of `kept`, since
    // the removal could destroy it before it is appended.
    kept.removeIf([&](const RepeatQuestionBasis& b) { return Key(b.item) == Key(basis.item) && Key(b.section) == Key(basis.section); });
    kept.append(basis);
}

QDateTime RepeatedSinceAsked(Connection& c, const QString& idNum, const QList<RepeatQuestionBasis>& kept, const QString& section,
                             const QString& item)
{
    // Compares by Key on both fields, as NoteRepeatBasis does, so an entry replaced under one
    // spelling is found under the same rule.
    const auto basis = std::find_if(kept.cbegin(), kept.cend(), [&](const RepeatQuestionBasis& b) {
        return Key(b.item) == Key(item) && Key(b.section) == Key(section);
    });
    if (basis == kept.cend()) return QDateTime();
    const QDateTime latest = ItemPostedToday(c, idNum, basis->item, basis->section);
    // With 09:10 kept, a latest posting of 09:10 gives an invalid time and one of 11:30 gives
    // 11:30. With nothing kept for the day, a posting of 08:00 is returned, as there was none when
    // the user answered.
    return latest.isValid() && (!basis->latest.isValid() || latest > basis->latest) ? latest : QDateTime();
}

bool IsRequestClosed(Connection& c, const QString& refNum)
{
    // A number without a request gives an empty text just as an open request does, so both answer
    // false here. A caller that must tell them apart needs the kind from CheckRequest.
    const QString text = RequestClosedNotice(CheckRequest(c, refNum, DbValue::text(Session.CurrentStationID)));
    if (text.isEmpty()) return false;
    MsgBox(text, vbInformation | vbOKOnly, QStringLiteral("Message"));
    return true;
}

RequestClosure CheckRequest(Connection& c, const QString& refNum, const QString& stationId)
{
    RequestClosure r;
    const Recordset rs = StationDb::sp_Nurse_Check_Request(c, refNum.trimmed());
    // The kind is still NotFound here, its default.
    if (rs.isEmpty()) return r;
    r.station = rs.text(QStringLiteral("StationID"));
    // Compared as it stands, without trimming, unlike the station. Whatever is neither "R" nor
    // "X", an empty status included, ends as Open.
    const QString status = rs.text(QStringLiteral("RecordStatus"));
    // the station comes first: another station's request is refused whatever its status
    if (stationId.trimmed() != r.station.trimmed()) {
        r.kind = RequestClosure::OtherStation;
    } else if (status == QLatin1String("R")) {
        r.kind = RequestClosure::Revoked;
        r.by = rs.text(QStringLiteral("RevokeBy"));
        r.when = dateText(rs, QStringLiteral("RevokeDate"));
    } else if (status == QLatin1String("X")) {
        r.kind = RequestClosure::Processed;
        r.by = rs.text(QStringLiteral("ProcessBy"));
        r.when = dateText(rs, QStringLiteral("ProcessDate"));
    } else {
        r.kind = RequestClosure::Open;
    }
    return r;
}

QString RequestClosedNotice(const RequestClosure& r)
{
    switch (r.kind) {
    case RequestClosure::OtherStation: return QStringLiteral("You can't revoked item(s)/exam(s) requested from station: ") + r.station;
    case RequestClosure::Revoked:
        return QStringLiteral("Item(s)/exam(s) requested has been revoked By: ") + r.by + QStringLiteral(" at ") + r.when;
    case RequestClosure::Processed:
        return QStringLiteral("Item(s)/exam(s) requested has been processed By: ") + r.by + QStringLiteral(" at ") + r.when;
    case RequestClosure::NotFound:
    case RequestClosure::Open: break;
    }
    return QString();
}

bool HasNotAdministeredMeds(Connection& c, const QString& idNum, const QString& itemCode, int mode)
{
    Recordset rs = StationDb::Check_NotAdministeredMeds(c, idNum, itemCode, mode);
    // One row is read: no row or an Unused of 0 answers false, while a part such as 0.5 already
    // answers true.
    return !rs.isEmpty() && rs.toDouble(QStringLiteral("Unused")) > 0;
}

bool IsCathRequestStatusDOrW(Connection& c, const QString& idNum, const QString& refNum)
{
    // A slip can carry several cases: any one with a result stops the revocation.
    Recordset rs = c.query(
        QStringLiteral("SELECT 1 AS HasResult FROM Clinical_Area..tbCathLabMaster "
                       "WHERE IDNum = ? AND RefNum = ? AND COALESCE(RequestStatus,'') IN ('D','W') LIMIT 1"),
        {idNum.trimmed(), refNum.trimmed()});
    // The query selects a constant, so only the presence of a row counts. A case without a status
    // does not match and does not stop the revocation.
    return !rs.isEmpty();
}
