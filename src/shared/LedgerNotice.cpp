#include "shared/LedgerNotice.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/modGlobalsRoutines.h"

#include <QCoreApplication>
#include <QMetaObject>

LedgerNotice& LedgerNotice::instance()
{
    // it lives on the views' thread, whichever thread asked for it first
    static LedgerNotice* const notice = [] {
        auto* n = new LedgerNotice;
        if (QCoreApplication* app = QCoreApplication::instance()) n->moveToThread(app->thread());
        return n;
    }();
    return *notice;
}

namespace {
// Postings of another thread (a second workstation in the tests) reach the views on theirs.
void announce(void (LedgerNotice::*signal)(const QString&), const QString& idNum)
{
    LedgerNotice& n = LedgerNotice::instance();
    QMetaObject::invokeMethod(&n, [&n, signal, idNum] { Q_EMIT(n.*signal)(idNum); }, Qt::AutoConnection);
}
} // namespace

void LedgerNotice::ledgerChanged(Connection& c, const QString& idNum)
{
    const QString id = idNum.trimmed();
    c.afterCommit([id] { announce(&LedgerNotice::ledgerChangedFor, id); });
}

void LedgerNotice::requestsChanged(Connection& c, const QString& idNum)
{
    const QString id = idNum.trimmed();
    c.afterCommit([id] { announce(&LedgerNotice::requestsChangedFor, id); });
}

namespace {
QMetaObject::Connection followNotice(void (LedgerNotice::*signal)(const QString&), QObject* view, std::function<void(const QString&)> heard)
{
    return QObject::connect(&LedgerNotice::instance(), signal, view, [heard = std::move(heard)](const QString& idNum) {
        try {
            heard(idNum);
        } catch (const std::exception& e) {
            ShowErrorNotice(e);
        } catch (...) {
            ShowErrorNotice(QStringLiteral("A window could not show what was just posted to admission %1.").arg(idNum));
        }
    });
}
} // namespace

QMetaObject::Connection LedgerNotice::followLedger(QObject* view, std::function<void(const QString&)> heard)
{
    return followNotice(&LedgerNotice::ledgerChangedFor, view, std::move(heard));
}

QMetaObject::Connection LedgerNotice::followRequests(QObject* view, std::function<void(const QString&)> heard)
{
    return followNotice(&LedgerNotice::requestsChangedFor, view, std::move(heard));
}

void LedgerNotice::requestsChangedOf(Connection& c, const QStringList& requestNums)
{
    QStringList admissions;
    for (const QString& n : requestNums) {
        const QString idNum = DbValue::text(
            c.scalar(QStringLiteral("SELECT IDNum FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = ?"), {n.trimmed()})).trimmed();
        if (!admissions.contains(idNum)) admissions << idNum;
    }
    for (const QString& idNum : admissions) requestsChanged(c, idNum);
}

bool LedgerNotice::isFor(const QString& noticeIdNum, const QString& viewIdNum)
{
    const QString view = viewIdNum.trimmed();
    return !view.isEmpty() && noticeIdNum.compare(view, Qt::CaseInsensitive) == 0;
}
