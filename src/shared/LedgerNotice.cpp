#include "shared/LedgerNotice.h"

#include "platform/db/Connection.h"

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

bool LedgerNotice::isFor(const QString& noticeIdNum, const QString& viewIdNum)
{
    const QString view = viewIdNum.trimmed();
    return !view.isEmpty() && noticeIdNum.compare(view, Qt::CaseInsensitive) == 0;
}
