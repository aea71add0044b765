#pragma once

class Connection;
// Checks an entry window makes before it accepts an exam, medicine or supply, or before it
// revokes a request. True always means stop: the caller takes the item back or does not revoke.
// All run on the connection they are given. Database failures reach the caller, whose action then stops:
// a check that could not be made never answers as if it had passed.
#include <QDateTime>
#include <QList>
#include <QString>


class Recordset;

// The admission's open requests of the item in that section (Requestdate, RequestNum), latest
// first; no row when none is pending. Asks nothing: a save runs it inside its transaction.
Recordset PendingRequests(Connection& c, const QString& idNum, const QString& itemCode, const QString& sectionCode);
// The same item is still pending for the admission: shows the pending-request notice.
bool CheckExamRequestStatus(Connection& c, const QString& idNum, const QString& itemCode, const QString& sectionCode);
// What a repeat question ("... TODAY AT ...! Do you wish to REPEAT it?") rested on when an item was
// entered: the item's latest processing or posting of the day in its section then (invalid: none).
// The entry keeps them; its save checks each again inside its transaction (RepeatedSinceAsked).
struct RepeatQuestionBasis {
    QString section, item;
    QDateTime latest;
};
// The repeat questions asked when an item is entered, over the admission's latest processing (an
// exam or request: "This Request has been PROCCESSED TODAY AT ...") or posting (a charge: "This item
// has been POSTED TODAY AT ...") of the item today: false when the user answers No; else true, and
// what the answer rested on (nothing today: nothing asked) is kept in `kept`, in place of an earlier
// one of the item.
bool ExamProcessedTodayAccepted(Connection& c, const QString& idNum, const QString& itemCode, const QString& sectionCode,
                                QList<RepeatQuestionBasis>& kept);
bool ItemPostedTodayAccepted(Connection& c, const QString& idNum, const QString& itemCode, const QString& sectionCode,
                             QList<RepeatQuestionBasis>& kept);
// The item's latest posting to the admission today in that section (invalid: none). Asks nothing.
QDateTime ItemPostedToday(Connection& c, const QString& idNum, const QString& itemCode, const QString& sectionCode);
// What a requests' save left unrequested because another workstation requested it (still pending) or
// processed it meanwhile, told by name: `exams` for the exam orders (ticked), else items (entered).
void TellLeftUnrequested(bool exams, const QStringList& pending, const QStringList& processed);
// Keeps what an answer about the item rested on, in place of an earlier one of the same item (an
// entry that hands its answers on to the window that saves).
void NoteRepeatBasis(QList<RepeatQuestionBasis>& kept, const RepeatQuestionBasis& basis);
// The item's latest processing or posting of the day when it is later than what the question about it
// rested on (another workstation's, since); invalid when there is none, or no question was asked of it.
QDateTime RepeatedSinceAsked(Connection& c, const QString& idNum, const QList<RepeatQuestionBasis>& kept, const QString& section,
                             const QString& item);
// The request belongs to another station, or was revoked or processed (each with its notice).
bool IsRequestClosed(Connection& c, const QString& refNum);

// What became of a request, as the station stationId sees it.
struct RequestClosure {
    enum Kind { NotFound, Open, OtherStation, Revoked, Processed } kind = NotFound;
    QString station;  // the requesting station, as stored
    QString by, when; // who revoked or processed it, and when ("mm/dd/yyyy hh:mm:ss AM/PM")
};
RequestClosure CheckRequest(Connection& c, const QString& refNum, const QString& stationId);
// The notice of a request of another station, revoked or processed; empty for any other.
QString RequestClosedNotice(const RequestClosure& r);
// Medicines of earlier requests are not yet administered (values sent untrimmed).
bool HasNotAdministeredMeds(Connection& c, const QString& idNum, const QString& itemCode, int mode);
// A department case of the admission under this reference number already has a result (status "D"
// or "W"); another admission's cases under the same number are not looked at.
bool IsCathRequestStatusDOrW(Connection& c, const QString& idNum, const QString& refNum);
