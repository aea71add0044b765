#pragma once
// The one notice that an admission's ledger (charges, returns, revocations, late charges, cash
// assessments) or its requests changed, given after the commit that changed them: every open view
// of that admission reloads itself from it, whichever window posted. The postings record what they
// change (PostingChanges); the notice hears it from there once the transaction commits.
#include <QObject>
#include <QString>
#include <functional>

class LedgerNotice : public QObject {
    Q_OBJECT
public:
    static LedgerNotice& instance();

    // Whether a notice names the admission a view shows (numbers compared as the lists write them).
    static bool isFor(const QString& noticeIdNum, const QString& viewIdNum);

    // How a view follows the notices while it lives: `heard` gets the admission of each notice.
    // Each view hears on its own: an error it raises shows as the common error notice, the posting
    // stands as made, and the views after it still hear the notice.
    static QMetaObject::Connection followLedger(QObject* view, std::function<void(const QString& idNum)> heard);
    static QMetaObject::Connection followRequests(QObject* view, std::function<void(const QString& idNum)> heard);

Q_SIGNALS:
    // Connected through followLedger and followRequests, which keep one view's failure its own.
    void ledgerChangedFor(const QString& idNum);
    void requestsChangedFor(const QString& idNum);
};
