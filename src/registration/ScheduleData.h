#pragma once
// The database work of the department's procedure schedule (SCHEDULE..TBCLSCHEDULE): a new
// request, its confirmation and its revocation, each in a transaction of its own. A new request
// only adds its row; a confirmation and a revocation are posting calls that change only a request
// still in the state they act on (hospital/StatusPostings.h).
#include <QDateTime>
#include <QString>
#include <QTime>

class Connection;

namespace ScheduleData {

struct Request {
    QString idNum, userID;
    QDateTime day;
    QTime start;
    QString procedure, remarks;
};
// A new pending request of the admission.
void SaveRequest(Connection& c, const Request& r);
// Confirms the request of that key while it is still pending, with the request's date, time,
// procedure and remarks as confirmed: false when another station confirmed or revoked it meanwhile
// (nothing changed).
bool ConfirmRequest(Connection& c, const QString& key, const Request& confirmed);

enum class Revocation { Revoked, NoLongerPending, AlreadyRevoked };
// Revokes the request of that key. From the pending list only a request still pending, its row held
// and read first (one confirmed meanwhile stays confirmed: NoLongerPending); from the confirmed list
// any not revoked yet.
Revocation RevokeRequest(Connection& c, const QString& key, bool confirmedList, const QDateTime& when, const QString& userID,
                         const QString& reason);

} // namespace ScheduleData
