#include "shared/LedgerNotice.h"

#include "hospital/PostingChanges.h"
#include "platform/text/AdmissionNumber.h"
#include "shared/modGlobalsRoutines.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {
// Postings of another thread (a second workstation in the tests) reach the views on theirs.
void announce(void (LedgerNotice::*signal)(const QString&), const QString& idNum)
{
    LedgerNotice& n = LedgerNotice::instance();
    QMetaObject::invokeMethod(&n, [&n, signal, idNum] { Q_EMIT(n.*signal)(idNum); }, Qt::AutoConnection);
}

void posted(PostingChanges::Kind kind, const QString& idNum)
{
    announce(kind == PostingChanges::Kind::Ledger ? &LedgerNotice::ledgerChangedFor : &LedgerNotice::requestsChangedFor, idNum);
}
} // namespace

LedgerNotice& LedgerNotice::instance()
{
    // it lives on the views' thread, whichever thread asked for it first; until then no view follows
    // and a committed posting has nobody to tell
    static LedgerNotice* const notice = [] {
        auto* n = new LedgerNotice;
        if (QCoreApplication* app = QCoreApplication::instance()) n->moveToThread(app->thread());
        PostingChanges::setListener(&posted);
        return n;
    }();
    return *notice;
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

bool LedgerNotice::isFor(const QString& noticeIdNum, const QString& viewIdNum)
{
    return SameAdmissionNumber(viewIdNum, noticeIdNum);
}
